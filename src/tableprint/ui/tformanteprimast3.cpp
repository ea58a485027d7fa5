/*
 * Lays a rich text document out on pages that match the text printer's paper and margins, and
 * shows those pages in a scrollable widget. The widget works out one on-screen page size from the
 * view mode and paints only the pages inside the exposed area. The dialog owns a clone of the
 * document and the PagedText. The area holds only a pointer to the PagedText, which relayoutPages
 * sets and done() clears. View controls, window resizes and viewport resizes all lead to
 * refresh(), which passes the viewport size and the view settings to the area. Printing draws the
 * same pages over the page range the printer reports.
 */
#include "tableprint/ui/tformanteprimast3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>

#include "foundation/ui/windowplacement.h"
#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/ui/windowsetup.h"
#include "tableprint/rtf.h"
#include "tableprint/ui/textprinter.h"

namespace {

const QString PlacementName = QStringLiteral("TFormAnteprimaSt3");

} // namespace

// ---------------------------------------------------------------------------

PagePreviewArea::PagePreviewArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PagePreview"));
    // paintEvent fills every exposed rectangle itself, so Qt does not need to clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PagePreviewArea::setView(PageView view, int zoomPercent, int columns, int rows)
{
    m_view = view;
    // The zoom is kept to the spin box range. Columns and rows count only in the "Pages" view;
    // every other view uses a single column.
    m_zoom = std::clamp(zoomPercent, 1, 500);
    m_columns = view == PageView::Pages ? std::max(1, columns) : 1;
    m_rowsWanted = view == PageView::Pages ? std::max(1, rows) : 1;
    relayout();
}

void PagePreviewArea::relayout()
{
    // With no pages an A4 portrait sheet in millimetres is assumed. The ratio is height over
    // width, with the width floored at 1 so it never divides by zero: 210×297 gives 1.414.
    const QSizeF paper = m_pages ? m_pages->paperMm() : QSizeF(210, 297);
    const double ratio = paper.height() / std::max(1.0, paper.width());
    // The viewport minus a gap on each side, never less than 50 pixels.
    const int availW = std::max(50, m_viewport.width() - 2 * PageGap);
    const int availH = std::max(50, m_viewport.height() - 2 * PageGap);
    int w = availW;
    switch (m_view) {
    case PageView::Height:
        // Fits one whole page into the height. A 600-pixel viewport gives availH 540, so w = 540 /
        // 1.414 = 381.
        w = int(availH / ratio);
        break;
    case PageView::Width:
        w = availW;
        break;
    case PageView::Zoom:
        // Paper width in inches times screen DPI times the percentage. At 96 DPI and 100%, 210 mm
        // gives 793 pixels.
        w = int(paper.width() / 25.4 * logicalDpiX() * m_zoom / 100.0);
        break;
    case PageView::Pages: {
        // Takes the widest page that lets the wanted columns fit across and the wanted rows fit
        // down. For an 800×600 viewport with 2 columns, 1 row and A4: byWidth = (800−90)/2 = 355
        // and byHeight = 540/1.414 = 381, so w = 355.
        const int byWidth = (m_viewport.width() - (m_columns + 1) * PageGap) / m_columns;
        const int byHeight = int(((m_viewport.height() - (m_rowsWanted + 1) * PageGap) / m_rowsWanted) / ratio);
        w = std::min(byWidth, byHeight);
        break;
    }
    }
    // Each side is at least 20 pixels.
    w = std::max(20, w);
    m_page = QSize(w, std::max(20, int(w * ratio)));
    const int pages = m_pages ? m_pages->pageCount() : 0;
    // Rows round up, so 5 pages in 2 columns take 3 rows. With no pages there are 0 rows, and the
    // height is a single gap.
    const int rows = (pages + m_columns - 1) / m_columns;
    const int width = m_columns * (m_page.width() + PageGap) + PageGap;
    const int height = rows * (m_page.height() + PageGap) + PageGap;
    // The widget is never smaller than the viewport, so the grey background fills it and pageRect
    // can centre the pages across it.
    setFixedSize(std::max(width, m_viewport.width()), std::max(height, m_viewport.height()));
    update();
}

QRect PagePreviewArea::pageRect(int page) const
{
    // Pages fill the grid row by row: page 3 with 2 columns goes in row 1, column 1. When the
    // widget is wider than the grid, the grid is centred.
    const int col = page % m_columns;
    const int row = page / m_columns;
    const int totalWidth = m_columns * (m_page.width() + PageGap) + PageGap;
    const int left = std::max(0, (width() - totalWidth) / 2);
    return QRect(left + PageGap + col * (m_page.width() + PageGap), PageGap + row * (m_page.height() + PageGap),
                 m_page.width(), m_page.height());
}

void PagePreviewArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // m_lastPainted starts again at 0, so it counts only this paint.
    painter.fillRect(event->rect(), QColor(128, 128, 128));
    m_lastPainted = 0;
    if (!m_pages)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < m_pages->pageCount(); ++i) {
        const QRect r = pageRect(i);
        const QRect withShadow = r.adjusted(0, 0, ShadowWidth, ShadowWidth);
        // A page that does not touch the exposed area, its shadow included, is skipped. Row
        // numbers only grow with the index, so the first page whose top is below the area ends the
        // loop.
        if (!withShadow.intersects(event->rect())) {
            if (r.top() > event->rect().bottom())
                break;
            continue;
        }
        // The shadow is drawn first, offset down and right, and the white page then covers the
        // part they share.
        painter.fillRect(r.translated(ShadowWidth, ShadowWidth), QColor(60, 60, 60));
        painter.fillRect(r, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        // The margins checkbox state is passed on to drawPage.
        m_pages->drawPage(painter, i, QRectF(r), m_margins);
        ++m_lastPainted;
    }
}

// ---------------------------------------------------------------------------

void LayoutOnTextPrinter(PagedText &pages, const QTextDocument &doc)
{
    QPrinter &printer = TextPrintPrinter();
    const QPageLayout layout = printer.pageLayout();
    // The page layout gives points, which are converted to millimetres at 25.4 mm per 72 points
    // before the layout.
    const QSizeF paper = layout.fullRectPoints().size() * (25.4 / 72.0);
    const QMarginsF margins = TextPageMargins(layout.marginsPoints() * (25.4 / 72.0));
    pages.layout(doc, paper, margins);
}

bool PrintPagedText(const PagedText &pages, QPrinter &printer)
{
    // With a full page the painter's origin is the paper corner, so drawPage's rectangle covers
    // the whole sheet.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // A page number of 0 means no range was picked. Pages count from 1, and the end is clamped to
    // the page count, so a 2–9 range on 5 pages prints pages 2 to 5.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? printer.toPage() : pages.pageCount();
    to = std::min(to, pages.pageCount());
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    for (int p = from; p <= to; ++p) {
        // A new page starts only between pages, so no blank sheet comes first.
        if (p > from)
            printer.newPage();
        // PagedText numbers its pages from 0.
        pages.drawPage(painter, p - 1, QRectF(QPointF(0, 0), paper.size()));
    }
    return painter.end();
}

TFormAnteprimaSt3::TFormAnteprimaSt3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAnteprimaSt3"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - "));
    FillBackground(this, WindowColour());
    resize(900, 700);

    auto *top = new QHBoxLayout;
    auto *visLabel = new QLabel(QStringLiteral("Visualizzare: "), this);
    m_view = new QComboBox(this);
    m_view->setObjectName(QStringLiteral("ComboBox_Vis"));
    m_view->addItems({QStringLiteral("Altezza"), QStringLiteral("Larghezza"), QStringLiteral("Zoom"),
                      QStringLiteral("Più pagine")});
    // The combo's item order matches PageView, so its index converts straight to the enum.
    m_view->setCurrentIndex(int(PageView::Width));
    m_zoomLabel = new QLabel(QStringLiteral("Zoom"), this);
    m_zoom = new QSpinBox(this);
    m_zoom->setObjectName(QStringLiteral("SpinEdit_Zoom"));
    m_zoom->setRange(1, 500);
    m_zoom->setValue(100);
    m_zoom->setSuffix(QStringLiteral(" %"));
    m_columnsLabel = new QLabel(QStringLiteral("Colonne"), this);
    m_columns = new QSpinBox(this);
    m_columns->setObjectName(QStringLiteral("SpinEdit_Colonne"));
    m_columns->setRange(1, 20);
    m_rowsLabel = new QLabel(QStringLiteral("Righe"), this);
    m_rows = new QSpinBox(this);
    m_rows->setObjectName(QStringLiteral("SpinEdit_Righe"));
    m_rows->setRange(1, 20);
    m_margins = new QCheckBox(this);
    m_margins->setObjectName(QStringLiteral("CheckBox_Margini"));
    m_marginsLabel = new QLabel(QStringLiteral("Margini"), this);
    m_marginsLabel->setObjectName(QStringLiteral("Label_Margini"));
    // Through the event filter, a click on the label toggles the checkbox.
    m_marginsLabel->installEventFilter(this);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("Label_Pag"));
    m_print = MakeButton(this, QStringLiteral("JvXPButton1"), QStringLiteral("&Stampa"));
    m_setup = MakeButton(this, QStringLiteral("JvXPButton2"), QStringLiteral("Imposta"));
    // The button stays hidden; ImpostaClick can still be called directly.
    m_setup->hide();
    auto *exit = MakeButton(this, QStringLiteral("JvXPButton3"), QStringLiteral("&Esci"));
    top->addWidget(visLabel);
    top->addWidget(m_view);
    top->addWidget(m_zoomLabel);
    top->addWidget(m_zoom);
    top->addWidget(m_columnsLabel);
    top->addWidget(m_columns);
    top->addWidget(m_rowsLabel);
    top->addWidget(m_rows);
    top->addSpacing(12);
    top->addWidget(m_margins);
    top->addWidget(m_marginsLabel);
    top->addSpacing(12);
    top->addWidget(m_count);
    top->addStretch();
    top->addWidget(m_print);
    top->addWidget(m_setup);
    top->addWidget(exit);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    // setWidget reparents the parentless area into the scroll area, which then owns it.
    m_area = new PagePreviewArea;
    m_scroll->setWidget(m_area);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Viewport resizes reach eventFilter from here.
    m_scroll->viewport()->installEventFilter(this);

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_scroll, 1);

    auto changed = [this] { refresh(); };
    connect(m_view, &QComboBox::currentIndexChanged, this, changed);
    connect(m_zoom, &QSpinBox::valueChanged, this, changed);
    connect(m_columns, &QSpinBox::valueChanged, this, changed);
    connect(m_rows, &QSpinBox::valueChanged, this, changed);
    connect(m_margins, &QCheckBox::toggled, this, [this](bool on) { m_area->setShowMargins(on); });
    connect(m_print, &QPushButton::clicked, this, [this] { StampaClick(); });
    connect(m_setup, &QPushButton::clicked, this, [this] { ImpostaClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { reject(); });
    // The returned rectangle is kept so that done() can pass it back when saving.
    m_opened = RestoreWindowPlacement(this, PlacementName);
    updateControls();
}

TFormAnteprimaSt3::~TFormAnteprimaSt3() = default;

bool TFormAnteprimaSt3::openFile(const QString &path)
{
    QTextDocument doc;
    QString error;
    if (!LoadTextDocumentFile(path, doc, error)) {
        ShowError(QStringLiteral("Impossibile leggere il file ") + path, QStringLiteral(" (") + error + u')');
        return false;
    }
    setDocument(doc, FileNameOf(path));
    return true;
}

void TFormAnteprimaSt3::setDocument(const QTextDocument &doc, const QString &fileName)
{
    setWindowTitle(QStringLiteral("Anteprima di stampa - ") + fileName);
    // The clone keeps the preview apart from the caller's document, which can be a short-lived
    // local such as the one in openFile.
    m_doc.reset(doc.clone());
    relayoutPages();
}

void TFormAnteprimaSt3::relayoutPages()
{
    if (!m_doc)
        return;
    LayoutOnTextPrinter(m_pages, *m_doc);
    m_area->setPages(&m_pages);
    refresh();
}

void TFormAnteprimaSt3::refresh()
{
    // Each setter lays the area out again, so the viewport size has to arrive before the view
    // settings.
    m_area->setViewport(m_scroll->viewport()->size());
    m_area->setView(PageView(m_view->currentIndex()), m_zoom->value(), m_columns->value(), m_rows->value());
    updateControls();
}

void TFormAnteprimaSt3::updateControls()
{
    const PageView view = PageView(m_view->currentIndex());
    m_zoomLabel->setVisible(view == PageView::Zoom);
    m_zoom->setVisible(view == PageView::Zoom);
    const bool several = view == PageView::Pages;
    m_columnsLabel->setVisible(several);
    m_columns->setVisible(several);
    m_rowsLabel->setVisible(several);
    m_rows->setVisible(several);
    m_count->setText(QStringLiteral("Pag. %1").arg(m_doc ? m_pages.pageCount() : 0));
}

void TFormAnteprimaSt3::StampaClick()
{
    if (!m_doc)
        return;
    QPrinter &printer = TextPrintPrinter();
    // The document name is the title without its prefix, which is the file name passed to
    // setDocument.
    printer.setDocName(windowTitle().mid(QStringLiteral("Anteprima di stampa - ").size()));
    if (!AskTextPrintDialog(this, m_pages.pageCount()))
        return;
    if (!PrintPagedText(m_pages, printer))
        ShowError(QStringLiteral("Durante la stampa"));
    // The dialog may have changed the paper or the margins.
    relayoutPages();
}

void TFormAnteprimaSt3::ImpostaClick()
{
    if (RunTextPrinterSetup(this))
        relayoutPages();
}

void TFormAnteprimaSt3::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Guards against a resize that comes before the area exists.
    if (m_area)
        refresh();
}

bool TFormAnteprimaSt3::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_marginsLabel && event->type() == QEvent::MouseButtonRelease) {
        m_margins->toggle();
        return true;
    }
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        // A scroll bar that comes and goes with the page size would resize the
        // viewport back and forth: a size seen just before is not laid out again.
        const QSize now = m_scroll->viewport()->size();
        // Traced with sizes A, B, A: at B, before becomes A and last becomes B; when A comes back
        // it equals before and is ignored, which stops the flip-flop. The refresh is queued, so it
        // runs after the resize has finished.
        if (now != m_viewportBefore) {
            m_viewportBefore = m_viewportLast;
            m_viewportLast = now;
            QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAnteprimaSt3::done(int r)
{
    // The area's pointer is cleared so that it paints nothing after the dialog closes.
    SaveWindowPlacement(this, PlacementName, m_opened);
    m_doc.reset();
    m_area->setPages(nullptr);
    QDialog::done(r);
}

void ShowPagePreview(const QString &path, QWidget *parent)
{
    // Shows the dialog modally on the stack. When the file cannot be read, openFile has already
    // reported the error and no window is shown.
    TFormAnteprimaSt3 form(parent);
    if (!form.openFile(path))
        return;
    form.exec();
}
