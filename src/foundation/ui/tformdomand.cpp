/*
 * Builds the modal question and notice dialog, draws its four icons and keeps the pressed button's
 * result in a process-wide value. A caller constructs the form, calls prepareQuestion or
 * prepareMessage to set the title, text, buttons and icon, then runs exec(). Each button stores
 * its result and accepts the dialog, so askQuestion can read the result after the form is gone.
 * fitHeight sizes the window to the wrapped text, and layoutControls places the icon, label, check
 * box and button panel from the current size, again on every resize.
 */
#include "foundation/ui/tformdomand.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include "foundation/colours.h"
#include "foundation/ui/windowsetup.h"

namespace {

// This value outlives each dialog, so the static helpers can return it after the stack form is
// destroyed.
int g_domandResult = 0;

constexpr int kClientWidth = 420;
// The layout constants are in pixels; the label gets whatever height is left between the icon and
// the check box.
constexpr int kPanelHeight = 41;
constexpr int kMargin = 12;
constexpr int kIconTop = 10;
constexpr int kCheckHeight = 20;
constexpr int kMinLabelHeight = 36;

// Gives the slot in m_icons and in the constructor's name and kind tables. Any other value falls
// back to the Information slot.
int iconIndex(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Question:
        return 0;
    case MessageIcon::Information:
        return 1;
    case MessageIcon::Warning:
        return 2;
    case MessageIcon::Error:
        return 3;
    }
    return 1;
}

} // namespace

int DomandResult()
{
    return g_domandResult;
}

void SetDomandResult(int result)
{
    g_domandResult = result;
}

QPixmap MessageIconPixmap(MessageIcon icon)
{
    // Warning draws a triangle with "!" and returns early. The other three kinds share the shaded
    // circle with a centred white mark that is drawn after the switch.
    const int s = TFormDomand::IconSize;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(30);
    p.setFont(f);
    const QRectF box(3, 3, s - 6, s - 6);
    QString mark;
    QColor fill, ink = Qt::white;
    switch (icon) {
    case MessageIcon::Question:
        fill = QColor(40, 110, 200);
        mark = QStringLiteral("?");
        break;
    case MessageIcon::Information:
        fill = QColor(30, 150, 70);
        mark = QStringLiteral("i");
        break;
    case MessageIcon::Warning: {
        QPainterPath tri;
        tri.moveTo(s / 2.0, 3);
        tri.lineTo(s - 3, s - 5);
        tri.lineTo(3, s - 5);
        tri.closeSubpath();
        p.setPen(QPen(QColor(120, 90, 0), 1.5));
        p.setBrush(QColor(250, 200, 30));
        p.drawPath(tri);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 10, s, s - 14), Qt::AlignCenter, QStringLiteral("!"));
        return pm;
    }
    case MessageIcon::Error:
        fill = QColor(200, 30, 30);
        mark = QStringLiteral("X");
        break;
    }
    p.setPen(QPen(fill.darker(140), 1.5));
    p.setBrush(fill);
    p.drawEllipse(box);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, mark);
    return pm;
}

TFormDomand::TFormDomand(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormDomand"));
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FillBackground(this, WindowColour());

    // These tables use the same Question, Information, Warning, Error order that iconIndex
    // returns.
    static const char *const iconNames[4] = {"Image1_pi", "Image_Ok", "Image_fr", "Image_Er"};
    static const MessageIcon kinds[4] = {MessageIcon::Question, MessageIcon::Information, MessageIcon::Warning,
                                         MessageIcon::Error};
    for (int i = 0; i < 4; ++i) {
        m_icons[i] = new QLabel(this);
        m_icons[i]->setObjectName(QLatin1String(iconNames[i]));
        m_icons[i]->setFixedSize(IconSize, IconSize);
        m_icons[i]->setPixmap(MessageIconPixmap(kinds[i]));
        m_icons[i]->setVisible(false);
    }

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);

    m_check = new QCheckBox(QStringLiteral("Messaggio letto"), this);
    m_check->setObjectName(QStringLiteral("CheckBox1"));
    m_check->setChecked(true);
    // clicked is not emitted by setChecked, so the prepare routines call updateOkEnabled
    // themselves after setting the box.
    connect(m_check, &QCheckBox::clicked, this, &TFormDomand::updateOkEnabled);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel1n"));
    m_panel->setFrameShape(QFrame::NoFrame);

    // Each button stores its result through answer() and closes the form. autoDefault is off, so
    // only the button made default below answers Enter.
    auto makeButton = [this](const char *name, const QString &caption, int place, int result) {
        auto *b = new QPushButton(caption, m_panel);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place, 8, ButtonWidth, 25);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, result] { answer(result); });
        return b;
    };
    m_si = makeButton("Button1_si", QStringLiteral("&Si"), PlaceSi, AnswerYes);
    m_no = makeButton("Button2_no", QStringLiteral("&No"), PlaceNo, AnswerNo);
    m_tutti = makeButton("Button3_tutti", QStringLiteral("&Tutti"), PlaceTutti, AnswerAll);
    m_annulla = makeButton("Button4_annulla", QStringLiteral("&Annulla"), PlaceAnnulla, AnswerCancel);
    m_si->setDefault(true);

    // From here on width() is 420, which prepareMessage relies on to centre the Ok button.
    resize(kClientWidth, 180);
    layoutControls();
}

void TFormDomand::setCaptionAndText(const QString &caption, const QString &text)
{
    // An empty caption falls back to the application title.
    setWindowTitle(caption.isEmpty() ? ApplicationTitle() : caption);
    m_label->setText(text);
    fitHeight();
}

void TFormDomand::showOnlyIcon(MessageIcon icon)
{
    const int shown = iconIndex(icon);
    for (int i = 0; i < 4; ++i)
        m_icons[i]->setVisible(i == shown);
}

MessageIcon TFormDomand::visibleIcon() const
{
    static const MessageIcon kinds[4] = {MessageIcon::Question, MessageIcon::Information, MessageIcon::Warning,
                                         MessageIcon::Error};
    // isHidden is tested because isVisible stays false for every child until the dialog itself is
    // shown.
    for (int i = 0; i < 4; ++i)
        if (!m_icons[i]->isHidden())
            return kinds[i];
    return MessageIcon::Information;
}

void TFormDomand::prepareQuestion(const QString &caption, const QString &text, bool showAll, bool showCancel)
{
    m_isNotice = false;
    setCaptionAndText(caption, text);
    m_tutti->setVisible(showAll);
    m_annulla->setVisible(showCancel);
    // Closes the gaps left by hidden buttons. With only Si and No, No goes to 316. With Annulla
    // alone or Tutti alone, No moves to 182 and the extra button sits at 316. With all four
    // buttons nothing moves.
    if (!showAll && !showCancel) {
        m_no->move(PlaceAnnulla, m_no->y());
    } else if (!showAll && showCancel) {
        m_no->move(PlaceTutti - 38, m_no->y());
    } else if (showAll && !showCancel) {
        m_no->move(PlaceTutti - 38, m_no->y());
        m_tutti->move(PlaceAnnulla, m_tutti->y());
    }
    showOnlyIcon(MessageIcon::Question);
    // Questions hide the check box but keep it checked, so Si stays enabled.
    m_check->setVisible(false);
    m_check->setChecked(true);
    m_si->setEnabled(true);
    layoutControls();
    // Set last, so closing with the close box or Esc leaves the cancel result.
    SetDomandResult(AnswerCancel);
}

void TFormDomand::prepareMessage(const QString &caption, const QString &text, MessageIcon icon, bool requireRead)
{
    m_isNotice = true;
    setCaptionAndText(caption, text);
    m_si->setText(QStringLiteral("&Ok"));
    m_no->setVisible(false);
    m_tutti->setVisible(false);
    m_annulla->setVisible(false);
    // A notice never shows the question icon; Question is replaced by Information.
    showOnlyIcon(icon == MessageIcon::Question ? MessageIcon::Information : icon);
    // For example, a 420-pixel panel and an 81-pixel button put Ok at x = 169.
    m_si->move((m_panel->width() - m_si->width()) / 2, m_si->y());
    m_check->setVisible(requireRead);
    // When reading is required the box starts unchecked, so Ok stays disabled until the user ticks
    // it.
    m_check->setChecked(!requireRead);
    updateOkEnabled();
    layoutControls();
    SetDomandResult(AnswerCancel);
}

void TFormDomand::updateOkEnabled()
{
    m_si->setEnabled(m_check->isChecked());
}

void TFormDomand::answer(int result)
{
    SetDomandResult(result);
    accept();
}

void TFormDomand::fitHeight()
{
    const int labelWidth = kClientWidth - 2 * kMargin;
    const int labelHeight = qMax(kMinLabelHeight, m_label->heightForWidth(labelWidth));
    // The fixed parts add up to 139 pixels, so the shortest text (36) gives 175. layoutControls
    // later gives the label exactly h − 139.
    const int h = kIconTop + IconSize + 8 + labelHeight + 6 + kCheckHeight + 6 + kPanelHeight;
    // Very long texts are limited to the screen; the label keeps what fits.
    int maxH = 2000;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        maxH = qMax(240, screen->availableGeometry().height() - 80);
    resize(kClientWidth, qMin(h, maxH));
}

void TFormDomand::layoutControls()
{
    const int w = width(), h = height();
    for (QLabel *icon : m_icons)
        icon->move((w - IconSize) / 2, kIconTop);
    m_panel->setGeometry(0, h - kPanelHeight, w, kPanelHeight);
    // The check box row is reserved even while the box is hidden, so the label height does not
    // depend on requireRead.
    const int checkTop = h - kPanelHeight - 6 - kCheckHeight;
    m_check->setGeometry(kMargin, checkTop, w - 2 * kMargin, kCheckHeight);
    const int labelTop = kIconTop + IconSize + 8;
    m_label->setGeometry(kMargin, labelTop, w - 2 * kMargin, qMax(10, checkTop - 6 - labelTop));
}

void TFormDomand::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

void TFormDomand::showEvent(QShowEvent *event)
{
    // The read requirement is applied again each time the notice appears.
    if (m_isNotice)
        updateOkEnabled();
    // Centred over the parent's top-level window, or over the active window when there is no
    // parent.
    CentreWindowOver(this, parentWidget() ? parentWidget()->window() : QApplication::activeWindow());
    QDialog::showEvent(event);
}

int TFormDomand::askQuestion(const QString &caption, const QString &text, bool showAll, bool showCancel)
{
    // The form lives on the stack, parented to the active window; exec() blocks until a button,
    // Esc or the close box ends it.
    TFormDomand form(QApplication::activeWindow());
    form.prepareQuestion(caption, text, showAll, showCancel);
    form.exec();
    return DomandResult();
}

void TFormDomand::showMessageBox(const QString &caption, const QString &text, MessageIcon icon, bool requireRead)
{
    TFormDomand form(QApplication::activeWindow());
    form.prepareMessage(caption, text, icon, requireRead);
    form.exec();
}
