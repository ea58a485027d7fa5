/*
 * Builds the shared read-only document window: a gradient button panel over a text editor.
 * TFormVisMes and TFormVisMan only choose the name and the caption. The loaded document stays
 * unscaled in m_base. Each zoom change gives the editor a fresh clone with every size scaled,
 * while printing uses m_base at its own sizes. place() reads the stored placement, and done()
 * saves it only after place() gave a valid rectangle.
 */
#include "app/ui/help/documentviewer.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "app/helpdocument.h"
#include "app/ui/help/helpwindows.h"
#include "foundation/ui/windowplacement.h"
#include "foundation/colours.h"
#include "foundation/paths.h"
#include "foundation/ui/windowsetup.h"

namespace {

// Size of a window with no stored placement (limited to the screen).
constexpr int kDefaultWidth = 760;
constexpr int kDefaultHeight = 620;
// Point size of text whose size the document does not give.
constexpr qreal kDefaultPointSize = 11;

} // namespace

TGradientPanel::TGradientPanel(QWidget *parent)
    : QWidget(parent)
{
}

// The gradient runs from the window colour at the top to the panel colour at the bottom. It is
// rebuilt at each paint, so it follows resizes.
void TGradientPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, WindowColour());
    g.setColorAt(1, ButtonPanelEndColour());
    p.fillRect(rect(), g);
}

// The name sets both the object name and, through mid(1), the placement name, so "TFormVisMes"
// places as "FormVisMes".
TDocumentWindow::TDocumentWindow(const QString &name, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_name(name)
    , m_base(std::make_unique<QTextDocument>())
{
    setObjectName(QStringLiteral("Form") + name.mid(5)); // "TFormVisMes" → "FormVisMes"
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    FillBackground(this, WindowColour());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *panel = new TGradientPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(8, 6, 8, 6);
    m_print = MakeButton(panel, QStringLiteral("BitBtn_Stampa"), QStringLiteral("Stampa"));
    auto *zoomOut = MakeButton(panel, QStringLiteral("BitBtn_ZoomMeno"), QStringLiteral("Zoom -"));
    auto *zoomIn = MakeButton(panel, QStringLiteral("BitBtn_ZoomPiu"), QStringLiteral("Zoom +"));
    auto *close = MakeButton(panel, QStringLiteral("BitBtn_Chiudi"), QStringLiteral("Chiudi"));
    buttons->addWidget(m_print);
    buttons->addWidget(zoomOut);
    buttons->addWidget(zoomIn);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addWidget(panel);

    m_view = new QTextEdit(this);
    m_view->setObjectName(QStringLiteral("RichEdit1"));
    m_view->setReadOnly(true);
    // Text can be selected for copying, but the editor neither edits nor follows links.
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(m_view, 1);

    // The base font is set before the first applyZoom, so runs without their own size start from
    // 11 points.
    m_base->setDefaultFont(QFont(QStringLiteral("Arial"), int(kDefaultPointSize)));
    connect(m_print, &QPushButton::clicked, this, &TDocumentWindow::BitBtn_StampaClick);
    connect(zoomOut, &QPushButton::clicked, this, &TDocumentWindow::BitBtn_ZoomMenoClick);
    connect(zoomIn, &QPushButton::clicked, this, &TDocumentWindow::BitBtn_ZoomPiuClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The first clone replaces the editor's own empty document, even before any file is loaded.
    applyZoom();
}

// applyZoom runs whether or not the load worked, so the editor always shows the current base at
// the current zoom.
bool TDocumentWindow::loadFile(const QString &path)
{
    const bool ok = LoadDocumentFile(path, *m_base);
    applyZoom();
    return ok;
}

// Besides hiding the button, this blocks BitBtn_StampaClick, so calling the slot directly prints
// nothing either.
void TDocumentWindow::setPrintAllowed(bool allowed)
{
    m_printAllowed = allowed;
    m_print->setVisible(allowed);
}

// From 100 the steps are 80, 60, 40, after which pressing changes nothing.
void TDocumentWindow::BitBtn_ZoomMenoClick()
{
    if (m_zoom > kZoomMin) {
        m_zoom = std::max(kZoomMin, m_zoom - kZoomStep);
        applyZoom();
    }
}

// Rises by 20 up to 500, so 20 presses take 100 to the top.
void TDocumentWindow::BitBtn_ZoomPiuClick()
{
    if (m_zoom < kZoomMax) {
        m_zoom = std::min(kZoomMax, m_zoom + kZoomStep);
        applyZoom();
    }
}

// Prints m_base, so the zoom never changes the printout. A cancelled dialog prints nothing.
void TDocumentWindow::BitBtn_StampaClick()
{
    if (!m_printAllowed)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    if (!AskHelpPrinter(printer, this))
        return;
    m_base->print(&printer);
}

// The shown copy of the document with every font size scaled; the document
// itself (printed as it is) is left alone.
void TDocumentWindow::applyZoom()
{
    // The clone is parented to the editor, so every copy goes with the window.
    auto *shown = m_base->clone(m_view);
    QFont base = m_base->defaultFont();
    // A default font given in pixels has no point size, so 11 points is assumed.
    const qreal basePoints = base.pointSizeF() > 0 ? base.pointSizeF() : kDefaultPointSize;
    const qreal factor = m_zoom / 100.0;
    base.setPointSizeF(basePoints * factor);
    shown->setDefaultFont(base);

    // Runs and their new formats are collected first and applied after the walk, so the walk does
    // not pass over fragments it has just changed.
    struct Run
    {
        int pos, len;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock b = shown->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid())
                continue;
            QTextCharFormat cf = f.charFormat();
            // At zoom 120, a 10-point run becomes 12 points, and a run without its own size
            // becomes 11 × 1.2 = 13.2.
            const qreal pt = cf.fontPointSize() > 0 ? cf.fontPointSize() : basePoints;
            cf.setFontPointSize(pt * factor);
            runs.append({f.position(), f.length(), cf});
        }
    QTextCursor c(shown);
    for (const Run &r : runs) {
        c.setPosition(r.pos);
        c.setPosition(r.pos + r.len, QTextCursor::KeepAnchor);
        c.setCharFormat(r.format);
    }
    // The editor deletes its own first document when it is replaced; the
    // earlier zoomed copies are ours.
    QTextDocument *old = m_view->document();
    // Only an earlier copy parented to the editor is deleted. deleteLater waits until the editor
    // has switched to the new copy.
    const bool ours = old && old->parent() == m_view;
    m_view->setDocument(shown);
    if (ours)
        old->deleteLater();
}

// Keeps the rectangle as placed, which done() hands on when saving.
void TDocumentWindow::place()
{
    m_opened = PlaceHelpWindow(this, m_name.mid(1), QSize(kDefaultWidth, kDefaultHeight));
}

void TDocumentWindow::done(int r)
{
    // A window closed without place() keeps an invalid m_opened and saves nothing.
    if (m_opened.isValid())
        SaveWindowPlacement(this, m_name.mid(1), m_opened);
    QDialog::done(r);
}

TFormVisMes::TFormVisMes(const QString &title, QWidget *parent)
    : TDocumentWindow(QStringLiteral("TFormVisMes"), title.isEmpty() ? QStringLiteral("Informazioni") : title,
                      parent)
{
}

TFormVisMan::TFormVisMan(const QString &title, QWidget *parent)
    : TDocumentWindow(QStringLiteral("TFormVisMan"), title.isEmpty() ? QStringLiteral("Manuale programma") : title,
                      parent)
{
}
