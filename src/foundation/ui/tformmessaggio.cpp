/*
 * Shows a single non-modal wait window, with a title, a message and a gradient progress bar,
 * driven through static calls. showWait creates the window on first use, sets the wait cursor once
 * and shows the window once. updateWait rewrites the text and the bar, and closeWait hides the
 * window and restores the cursor. The three calls share the instance pointer and two flags, and
 * any click, the close box or Esc leads to closeWait.
 */
#include "foundation/ui/tformmessaggio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

#include "foundation/colours.h"
#include "foundation/ui/windowsetup.h"

namespace {

// Becomes null again if the window is destroyed, so instance() builds a new one.
QPointer<TFormMessaggio> g_instance;
bool g_shown = false;
// The override cursor is pushed at most once per showing, so the single restore in closeWait
// balances it.
bool g_cursorSet = false;

} // namespace

TGradientProgressBar::TGradientProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
}

void TGradientProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, WindowColour());
    p.setPen(QColor(160, 160, 160));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const int span = maximum() - minimum();
    if (span <= 0)
        return;
    // For example, width 477 and value 50 in 0..100 give 475 * 50 / 100 = 237 filled pixels inside
    // the border. An empty range, or a value at the minimum, leaves only the frame and the
    // background.
    const int w = int(double(r.width() - 2) * (value() - minimum()) / span);
    if (w <= 0)
        return;
    // The gradient spans the filled part, so its leading edge is always the dark blue.
    QLinearGradient g(r.left() + 1, 0, r.left() + 1 + w, 0);
    g.setColorAt(0.0, QColor(170, 195, 235));
    g.setColorAt(1.0, ProgressEndColour());
    p.fillRect(QRect(r.left() + 1, r.top() + 1, w, r.height() - 2), g);
}

TFormMessaggio::TFormMessaggio(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormMessaggio"));
    setWindowTitle(QStringLiteral("Messaggio"));
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(FormWidth, FormHeight);
    setCursor(Qt::WaitCursor);
    FillBackground(this, WindowColour());

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("LabelTitolo"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    QPalette blue = m_title->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    m_title->setPalette(blue);
    m_title->setGeometry(8, 6, FormWidth - 16, 20);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("LabelMessaggio"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setGeometry(8, 28, FormWidth - 16, FormHeight - BarHeight - 32);

    m_bar = new TGradientProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setGeometry(0, FormHeight - BarHeight, FormWidth, BarHeight);

    // Presses on the labels and the bar are filtered, so they close the window like a press on its
    // background.
    m_title->installEventFilter(this);
    m_message->installEventFilter(this);
    m_bar->installEventFilter(this);
}

TFormMessaggio *TFormMessaggio::instance()
{
    if (!g_instance)
        g_instance = new TFormMessaggio;
    return g_instance;
}

bool TFormMessaggio::isShown()
{
    return g_shown && g_instance;
}

void TFormMessaggio::showWait(const QString &text, bool withProgress)
{
    TFormMessaggio *w = instance();
    if (!g_cursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        g_cursorSet = true;
    }
    w->m_title->setText(QStringLiteral("Attendere ..."));
    w->m_message->setText(text);
    w->m_bar->setVisible(withProgress);
    w->m_bar->setValue(0);
    // Centred and shown only on the first call of a showing; later calls just replace the text and
    // reset the bar.
    if (!g_shown) {
        CentreWindowOver(w, QApplication::activeWindow());
        w->show();
        g_shown = true;
    }
    // repaint paints at once, since the long operation may not return to the event loop.
    w->repaint();
}

void TFormMessaggio::updateWait(const QString &text, int done, int total)
{
    // A hidden window is shown afresh, its bar at the start; the steps that
    // follow move the bar.
    if (!isShown()) {
        showWait(text, total > 0);
        return;
    }
    TFormMessaggio *w = instance();
    w->m_message->setText(text);
    if (total > 0) {
        const int max = w->m_bar->maximum();
        // For example, done 1 of total 3 on the 0..100 bar gives lround(33.3) = 33, and results
        // outside the range are clamped. A total of 0 or less leaves the bar as it is.
        const int pos = qBound(0, int(std::lround(double(done) * max / double(total))), max);
        if (pos != w->m_bar->value())
            w->m_bar->setValue(pos);
    }
    w->repaint();
}

void TFormMessaggio::closeWait()
{
    if (g_instance && g_shown)
        g_instance->hide();
    if (g_cursorSet) {
        QApplication::restoreOverrideCursor();
        g_cursorSet = false;
    }
    g_shown = false;
    // Lets the hide and the cursor change take effect before the caller continues.
    QCoreApplication::processEvents();
}

void TFormMessaggio::mousePressEvent(QMouseEvent *event)
{
    closeWait();
    event->accept();
}

bool TFormMessaggio::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        closeWait();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormMessaggio::closeEvent(QCloseEvent *event)
{
    // The close box hides the window like a click on it.
    event->ignore();
    closeWait();
}

void TFormMessaggio::reject()
{
    // Esc goes through closeWait instead of QDialog::reject, so the shown flag and the cursor stay
    // in step with the window.
    closeWait();
}
