/*
 * Shows the preview bitmap at full size in a scroll area and turns each click, through the
 * PreviewMapping, into a template point that is kept in the result and shown as a tooltip. A
 * context menu offers four things: editing the template at that point, showing the point's
 * coordinates, copying the picture, and saving it as a bitmap at 1, 8, 16 or 32 bits. Process-wide
 * state records whether template editing is available and which file was saved last; the next save
 * proposes that file. ShowPreview builds the window from the current preview bitmap, runs it
 * modally and returns its result.
 */
#include "printing/ui/tformantpst.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/ui/windowplacement.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/mixglobal.h"
#include "printing/bmpwriter.h"
#include "printing/ui/savefiledialog.h"

namespace {

const QString kWindowName = QStringLiteral("TFormAntpSt");

// Shared by every preview window of the process. ResetPreviewWindowState restores the defaults:
// editing unavailable and no saved file.
struct WindowState
{
    bool editingAvailable = false;
    QString lastSaved;
};

WindowState &state()
{
    static WindowState s;
    return s;
}

// The override cursor is restored in the destructor, so it is undone on every way out of the
// block.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void SetTemplateEditingAvailable(bool on)
{
    state().editingAvailable = on;
}

bool TemplateEditingAvailable()
{
    return state().editingAvailable;
}

QString LastSavedPreviewPicture()
{
    return state().lastSaved;
}

void ResetPreviewWindowState()
{
    state() = WindowState();
}

TFormAntpSt::TFormAntpSt(QWidget *parent) : QDialog(parent)
{
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Anteprima di Stampa"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("Image1"));
    // The picture sits at the label's top-left corner and the label is sized to the picture, so
    // label positions are picture pixels.
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_image->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The label's events come through eventFilter, which reads clicks in label coordinates.
    m_image->installEventFilter(this);
    m_scroll->setWidget(m_image);
    lay->addWidget(m_scroll);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    auto add = [this](const char *name, const QString &text) {
        QAction *a = m_menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_edit = add("ModificaModulo1", QStringLiteral("Modifica Modulo"));
    QAction *coords = add("CoordinatePunto1", QStringLiteral("Coordinate punto"));
    QAction *copy = add("CopiaAppunti1", QStringLiteral("Copia in appunti"));
    m_menu->addSeparator();
    QAction *mono = add("SalvaMono1", QStringLiteral("Salva immagine monocromatica"));
    QAction *s8 = add("Salva8bit1", QStringLiteral("Salva immagine a colori (8 bit)"));
    QAction *s16 = add("Salva16bit1", QStringLiteral("Salva immagine a colori (16 bit)"));
    QAction *s32 = add("Salva32bit1", QStringLiteral("Salva immagine a colori (32 bit)"));
    connect(m_edit, &QAction::triggered, this, &TFormAntpSt::ModificaModuloClick);
    connect(coords, &QAction::triggered, this, &TFormAntpSt::CoordinatePuntoClick);
    connect(copy, &QAction::triggered, this, &TFormAntpSt::CopiaAppuntiClick);
    connect(mono, &QAction::triggered, this, [this] { SaveImage(1); });
    connect(s8, &QAction::triggered, this, [this] { SaveImage(8); });
    connect(s16, &QAction::triggered, this, [this] { SaveImage(16); });
    connect(s32, &QAction::triggered, this, [this] { SaveImage(32); });
    resize(800, 600);
}

void TFormAntpSt::setup(bool editable, const QString &caption, const PreviewMapping &mapping, const QImage &image)
{
    // The result is reset so that a point or an edit request from an earlier setup does not carry
    // over.
    m_result = PreviewResult();
    m_mapping = mapping;
    m_picture = image;
    m_image->setPixmap(QPixmap::fromImage(image));
    m_image->resize(image.size());
    m_image->setToolTip(QString());
    m_edit->setVisible(editable);
    // The template editor arrives later: until then the item is there but disabled.
    m_edit->setEnabled(editable && TemplateEditingAvailable());
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Anteprima di Stampa") : caption);
}

void TFormAntpSt::pointAt(QPoint pixel)
{
    // The pixel is mapped to template units; for example, a click mapped to 120,340 becomes the
    // result's point and the tooltip "120,340".
    const QPoint p = PreviewPointToTemplate(m_mapping, pixel);
    m_result.x = p.x();
    m_result.y = p.y();
    m_image->setToolTip(QString::number(p.x()) + QStringLiteral(",") + QString::number(p.y()));
}

bool TFormAntpSt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            // The point is taken on button release, whichever button was used.
            pointAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonDblClick:
            if (m_edit->isVisible() && m_edit->isEnabled())
                ModificaModuloClick();
            // A double click is always consumed. It requests editing only when the item is both
            // shown and enabled.
            return true;
        case QEvent::ContextMenu: {
            // The menu takes the button's release: the point is the one under
            // the mouse when the menu opened.
            auto *menuEvent = static_cast<QContextMenuEvent *>(event);
            if (menuEvent->reason() == QContextMenuEvent::Mouse)
                pointAt(menuEvent->pos());
            // A menu opened from the keyboard keeps the point clicked last.
            m_menu->popup(menuEvent->globalPos());
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAntpSt::ModificaModuloClick()
{
    // The same check runs here because the method is public and can be called without going
    // through the menu.
    if (!m_edit->isVisible() || !m_edit->isEnabled())
        return;
    m_result.editRequested = true;
    // Accepting closes the modal loop in ShowPreview, which then returns editRequested together
    // with the last point.
    accept();
}

void TFormAntpSt::CoordinatePuntoClick()
{
    ShowInfo(QStringLiteral("Le coordinate del punto sono") + QStringLiteral(": x = ") + IntText(m_result.x) +
             QStringLiteral("     y = ") + IntText(m_result.y));
}

void TFormAntpSt::CopiaAppuntiClick()
{
    WaitCursor wait;
    QApplication::clipboard()->setImage(m_picture);
}

void TFormAntpSt::SaveImage(int bitsPerPixel)
{
    const QString filter =
        QStringLiteral("All (*.jpg *.bmp);;JPEG Image File (*.jpg);;Bitmaps (*.bmp)");
    // The proposal is the file saved last. It is empty the first time, so the dialog opens on the
    // working folder.
    QString name = AskSaveFileName(this, QStringLiteral("Salva immagine"), WorkingFolder(), state().lastSaved, filter);
    if (name.isEmpty())
        return;
    // Whatever extension was chosen, a Windows bitmap is written.
    name = ChangeExtension(name, QStringLiteral("bmp"));
    WaitCursor wait;
    QImage picture = m_picture;
    if (bitsPerPixel != 32) {
        // Drawn first onto a new picture of the displayed size, then converted.
        QImage drawn(m_picture.size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter p(&drawn);
        p.drawImage(0, 0, m_picture);
        p.end();
        picture = drawn;
    }
    QString error;
    if (!SaveBitmapFile(name, picture, bitsPerPixel, &error)) {
        ShowError(QStringLiteral("Nel salvataggio dell'immagine: ") + name, QStringLiteral(" - ") + error);
        return;
    }
    // The name is remembered only after a successful write, so a failed save does not change the
    // next proposal.
    state().lastSaved = name;
}

void TFormAntpSt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The restored bounds are kept so that done can pass them back when the placement is saved.
    m_opened = RestoreWindowPlacement(this, kWindowName);
}

void TFormAntpSt::done(int r)
{
    // done runs on accept and on reject alike, so the placement is saved however the window
    // closes.
    SaveWindowPlacement(this, kWindowName, m_opened);
    QDialog::done(r);
}

PreviewResult ShowPreview(bool editable, const QString &caption, const PreviewMapping &mapping, QWidget *parent)
{
    const QImage *bitmap = PreviewBitmap();
    // No preview drawn yet: the default result is returned and no window opens.
    if (!bitmap)
        return PreviewResult();
    TFormAntpSt window(parent);
    window.setup(editable, caption, mapping, *bitmap);
    window.exec();
    return window.result();
}
