/*
 * GridPreviewView lays the document out once through GridPrintLayout, measuring against an image
 * that has the preview page's resolution. It stacks the pages in vertical slots of 1.02 page
 * heights. paintEvent draws only the slots that meet the exposed rectangle. It gets each page from
 * pageImage, which renders on demand and keeps the few most recently used images.
 * GridPreviewWindow puts the view in a scroll area and filters its mouse events to record the
 * clicked point and page. That page is the one the popup menu copies to the clipboard or saves as
 * a bitmap. The window placement is restored on first show and saved whenever the dialog closes.
 */
#include "tableprint/ui/gridpreview.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/ui/windowplacement.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/mixglobal.h"
#include "printing/bmpwriter.h"
#include "tableprint/ui/dialoghooks.h"

namespace {
// Pixels by which the dark shadow behind each page is shifted right and down.
constexpr int ShadowWidth = 6;
const QString PlacementName = QStringLiteral("FormAntStGrfAnteprima");
// Lasts for the whole run and is shared by every preview window; the next save dialog proposes it.
QString &lastSavedPicture()
{
    static QString name;
    return name;
}
} // namespace

GridPreviewView::GridPreviewView(const GridPrintDocument &doc, int orientation, int pageWidth, QWidget *parent)
    : QWidget(parent), m_doc(doc), m_orientation(orientation)
{
    // First layout at the requested width; the loop below only runs when the stack is too tall.
    layOut(pageWidth);
    // A widget is at most QWIDGETSIZE_MAX pixels high: a stack of thousands of
    // large pages is laid out on narrower pages so that the last ones stay in reach.
    for (int attempt = 0; attempt < 8 && stackHeight() > QWIDGETSIZE_MAX && m_pageSize.width() > 16; ++attempt) {
        // The width shrinks by the ratio of the limit to the current stack height, with 2% to
        // spare. A stack twice the limit gets about 0.49 of the width. There are at most 8
        // attempts, and the width never goes below 16 pixels.
        const double scale = double(QWIDGETSIZE_MAX) / double(stackHeight()) * 0.98;
        layOut(std::max(16, int(m_pageSize.width() * scale)));
    }
    // The width of 1.02 pages leaves a 1% gap on each side. The height is clamped in case the
    // attempts did not get under the limit.
    setFixedSize(int(m_pageSize.width() * 1.02), int(std::min<qint64>(stackHeight(), QWIDGETSIZE_MAX)));
}

void GridPreviewView::layOut(int pageWidth)
{
    // Only the size and the dots-per-metre are taken from this full page image before it is
    // replaced.
    m_metrics = NewPreviewPage(pageWidth, m_orientation);
    m_pageSize = m_metrics.size();
    // Only the resolution matters for measuring: keep a 1-pixel image of it.
    const int dpmX = m_metrics.dotsPerMeterX(), dpmY = m_metrics.dotsPerMeterY();
    // A 1×1 image with the same resolution measures text the same way without holding a whole page
    // in memory.
    m_metrics = QImage(1, 1, QImage::Format_RGB32);
    m_metrics.setDotsPerMeterX(dpmX);
    m_metrics.setDotsPerMeterY(dpmY);
    GridPrintDevice dev;
    dev.device = &m_metrics;
    const QSizeF sheet = SheetSizeMm(m_orientation);
    // Pixels per millimetre come from page pixels over sheet millimetres. The origin is then moved
    // in by the document's left and top margins.
    dev.pxPerMmX = m_pageSize.width() / sheet.width();
    dev.pxPerMmY = m_pageSize.height() / sheet.height();
    dev.originX = m_doc.params.marginLeft * dev.pxPerMmX;
    dev.originY = m_doc.params.marginTop * dev.pxPerMmY;
    m_layout = std::make_unique<GridPrintLayout>(m_doc, dev, m_orientation);
    // The counting pass gives the page count and the start of each page (starts). pageImage uses
    // those starts to draw any page on its own.
    m_result = m_layout->count();
}

qint64 GridPreviewView::stackHeight() const
{
    // At least one slot, so an empty document still gets the height of one page.
    return qint64(m_pageSize.height() * 1.02 * std::max(1, m_result.pages));
}

QRect GridPreviewView::pageRect(int page) const
{
    // Each slot is 1.02 page heights, leaving 1% above and 1% below the page. With 1000-pixel
    // pages the slot is 1020, so page 3 starts at 2040 + 10 = 2050.
    const int gapX = int(m_pageSize.width() * 0.01);
    const int slot = int(m_pageSize.height() * 1.02);
    const int gapY = int(m_pageSize.height() * 0.01);
    return QRect(QPoint(gapX, (page - 1) * slot + gapY), m_pageSize);
}

int GridPreviewView::pageAt(QPoint point) const
{
    const int slot = int(m_pageSize.height() * 1.02);
    // Integer division picks the slot, so the gaps count as part of the neighbouring page. With a
    // slot of 1020, y = 2049 gives 2049 / 1020 + 1 = page 3.
    const int page = point.y() / std::max(1, slot) + 1;
    return (page >= 1 && page <= m_result.pages) ? page : 0;
}

QImage GridPreviewView::pageImage(int page)
{
    // A hit is moved to the end, keeping the list in order of last use.
    for (qsizetype i = 0; i < m_cache.size(); ++i)
        if (m_cache[i].page == page) {
            Cached c = m_cache.takeAt(i);
            m_cache.append(c);
            return c.image;
        }
    QImage img = NewPreviewPage(m_pageSize.width(), m_orientation);
    // A page number outside the counted starts gives a blank page image.
    if (page >= 1 && page <= m_result.starts.size()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        m_layout->drawPage(p, m_result.starts[page - 1], page, m_result.pages);
    }
    m_cache.append({page, img});
    // The oldest images are at the front and are dropped first.
    while (m_cache.size() > MaxCachedPages)
        m_cache.removeFirst();
    return img;
}

void GridPreviewView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), QColor(200, 200, 200));
    const int slot = int(m_pageSize.height() * 1.02);
    // Only the slots touching the exposed rectangle are drawn, clamped to pages 1 through the page
    // count. Scrolling through a long document therefore renders only the pages coming into view.
    const int first = std::max(1, event->rect().top() / std::max(1, slot) + 1);
    const int last = std::min(m_result.pages, event->rect().bottom() / std::max(1, slot) + 1);
    for (int page = first; page <= last; ++page) {
        const QRect r = pageRect(page);
        // The shadow is drawn first and the page over it, so only its right and bottom strips
        // show.
        p.fillRect(r.translated(ShadowWidth, ShadowWidth), QColor(90, 90, 90));
        p.drawImage(r.topLeft(), pageImage(page));
        p.setPen(QColor(128, 128, 128));
        // Shrunk by one pixel so the frame falls inside the page rectangle.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------------------

GridPreviewWindow::GridPreviewWindow(const GridPrintDocument &doc, int orientation, int zoom, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormAntpSt"));
    setWindowTitle(QStringLiteral("Anteprima di Stampa"));
    // Created without a parent; setWidget below makes the scroll area its owner.
    m_view = new GridPreviewView(doc, orientation, PreviewPageWidth(zoom));
    m_view->setObjectName(QStringLiteral("Image1"));
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_scroll);
    // Lets the window see the view's clicks and context menu requests through eventFilter.
    m_view->installEventFilter(this);

    m_menu = new QMenu(this);
    connect(m_menu->addAction(QStringLiteral("Coordinate punto")), &QAction::triggered, this,
            [this] { CoordinatePuntoClick(); });
    connect(m_menu->addAction(QStringLiteral("Copia in appunti")), &QAction::triggered, this,
            [this] { CopiaAppuntiClick(); });
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("Salva immagine monocromatica")), &QAction::triggered, this,
            [this] { SaveImage(1); });
    connect(m_menu->addAction(QStringLiteral("Salva immagine a colori (8 bit)")), &QAction::triggered, this,
            [this] { SaveImage(8); });
    connect(m_menu->addAction(QStringLiteral("Salva immagine a colori (16 bit)")), &QAction::triggered, this,
            [this] { SaveImage(16); });
    connect(m_menu->addAction(QStringLiteral("Salva immagine a colori (32 bit)")), &QAction::triggered, this,
            [this] { SaveImage(32); });
    // At most 1000 pixels wide, otherwise the view width plus room for the scroll bar and frame.
    resize(std::min(m_view->width() + 40, 1000), 700);
}

void GridPreviewWindow::pointAt(QPoint pixel)
{
    // Pixel offset 0, spaces 1, one unit per pixel: the point is the pixel less one.
    m_point = QPoint(pixel.x() - 1, pixel.y() - 1);
    // A click below the last page (pageAt gives 0) falls back to page 1, so copy and save always
    // have a page.
    m_pointPage = std::max(1, m_view->pageAt(pixel));
    m_view->setToolTip(IntText(m_point.x()) + QStringLiteral(",") + IntText(m_point.y()));
}

void GridPreviewWindow::CoordinatePuntoClick()
{
    ShowInfo(QStringLiteral("Le coordinate del punto sono"),
             QStringLiteral(": x = ") + IntText(m_point.x()) + QStringLiteral("     y = ") + IntText(m_point.y()));
}

void GridPreviewWindow::CopiaAppuntiClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The clicked page, taken from the cache or rendered again if it has been dropped.
    QApplication::clipboard()->setImage(m_view->pageImage(m_pointPage));
    QApplication::restoreOverrideCursor();
}

void GridPreviewWindow::SaveImage(int bitsPerPixel)
{
    // Proposes the name of the last successful save in this run.
    QString name = PickSaveFile(this, QStringLiteral("Salva immagine"), WorkingFolder(), lastSavedPicture(),
                                QStringLiteral("All (*.jpg *.bmp);;JPEG Image File (*.jpg);;Bitmaps (*.bmp)"),
                                QStringLiteral("bmp"));
    if (name.isEmpty())
        return;
    // Whatever extension was chosen, a Windows bitmap is written.
    name = ChangeExtension(name, QStringLiteral("bmp"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = SaveBitmapFile(name, m_view->pageImage(m_pointPage), bitsPerPixel, &error);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ShowError(QStringLiteral("Nella scrittura del file: "), name);
        return;
    }
    // Remembered only when the write succeeded.
    lastSavedPicture() = name;
}

bool GridPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The release only records the point; the event still goes on to the view.
            pointAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        } else if (event->type() == QEvent::ContextMenu) {
            auto *ce = static_cast<QContextMenuEvent *>(event);
            pointAt(ce->pos());
            m_menu->popup(ce->globalPos());
            // Consumed after the menu opens, so the view does not handle the request as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GridPreviewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restored only on the first show. m_opened keeps the placement found then and is handed back
    // when saving.
    if (m_opened.isNull())
        m_opened = RestoreWindowPlacement(this, PlacementName);
}

void GridPreviewWindow::done(int r)
{
    // Saved on accept and on reject alike.
    SaveWindowPlacement(this, PlacementName, m_opened);
    QDialog::done(r);
}
