/*
 * Shows help pages in a read-only pane from three sources: the help number of a control the mouse
 * enters in the watched window, the number of a tab page when it becomes current, and a page
 * number linked in any tooltip of the application. One application-wide event filter catches all
 * of these. m_shown keeps a page that is already on screen from being reloaded. A double click on
 * the pane's viewport switches its height between the designed one and nearly the whole window.
 */
#include "admin/ui/helppane.h"

#include <QApplication>
#include <QEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

#include "admin/helppages.h"

namespace {

const char *const HelpNumberProperty = "helpNumber";
// Room left to the window's other controls when the pane is enlarged.
constexpr int EnlargedMargin = 120;

} // namespace

int HelpNumberOf(const QWidget *w)
{
    // Walks up from the control and stops at its window, so a number on the window itself counts
    // but nothing above it does; -1 when no widget on the way has one.
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(HelpNumberProperty);
        if (v.isValid())
            return v.toInt();
        if (w->isWindow())
            break;
    }
    return -1;
}

THelpPane::THelpPane(QWidget *window, QTextEdit *pane, const QString &helpName, QTabWidget *pages)
    : QObject(window), m_window(window), m_pane(pane), m_name(helpName)
{
    m_pane->setReadOnly(true);
    // The designed maximum height is kept as the normal size that toggleEnlarged goes back to.
    m_normalHeight = m_pane->maximumHeight();
    // One filter on the application: the window's controls (also those made
    // later) and the tooltips of every window, which link help pages while
    // this window exists.
    qApp->installEventFilter(this);
    if (pages)
        connect(pages, &QTabWidget::currentChanged, this, [this, pages](int index) {
            if (QWidget *page = pages->widget(index))
                showPage(HelpNumberOf(page));
        });
}

THelpPane::~THelpPane()
{
    qApp->removeEventFilter(this);
}

void THelpPane::showPage(int number)
{
    // Negative numbers (no help number) and the page already shown are ignored, so moving across
    // controls that share a page does not reload it.
    if (number < 0 || number == m_shown)
        return;
    const QString text = ReadHelpPage(m_name, number);
    if (text.isEmpty())
        return;
    // The first line of a page is its title.
    const QString title = text.section(QLatin1Char('\n'), 0, 0);
    const QString body = text.section(QLatin1Char('\n'), 1);
    m_pane->setHtml(QStringLiteral("<b>") + title.toHtmlEscaped() + QStringLiteral("</b><br>")
                    + body.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    m_shown = number;
}

void THelpPane::toggleEnlarged()
{
    m_enlarged = !m_enlarged;
    // Minimum and maximum are both set to fix the height; a 700-pixel window enlarges the pane to
    // 580 unless the normal height is larger.
    const int h = m_enlarged ? qMax(m_normalHeight, m_window->height() - EnlargedMargin) : m_normalHeight;
    m_pane->setMinimumHeight(h);
    m_pane->setMaximumHeight(h);
}

QString THelpPane::linkTooltip(int number) const
{
    const QString first = ReadHelpPage(m_name, number).section(QLatin1Char('\n'), 0, 0);
    return first + QStringLiteral(" \u00A7") + QString::number(number);
}

bool THelpPane::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Enter counts only for controls of this window, while tooltips of any window can switch
        // the page below.
        if (auto *w = qobject_cast<QWidget *>(watched); w && w->window() == m_window)
            showPage(HelpNumberOf(w));
        break;
    case QEvent::ToolTip:
        if (auto *w = qobject_cast<QWidget *>(watched)) {
            const int n = HelpLinkNumber(w->toolTip());
            if (n >= 0)
                showPage(n);
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == m_pane->viewport()) {
            toggleEnlarged();
            // Returning true consumes the double click, so the text edit never receives it.
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
