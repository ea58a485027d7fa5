/*
 * Lets the user choose a rounding format code with radio groups on two tabs and an "Altro" text
 * field, and shows an example number formatted with the code as the choice changes. The controls
 * hold all the state: choice() reads them into a RoundingChoice, CodeForChoice turns that into a
 * code, and showChoice sets the controls from the code given. m_filling silences the toggled
 * handlers while the dialog sets buttons itself, so refreshes run only for the user's changes.
 * m_result starts as the given code and changes only on OK.
 */
#include "admin/ui/tformarrosc.h"

#include <QKeyEvent>
#include <QRadioButton>

#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/ui/windowsetup.h"
#include "ui_tformarrosc.h"

namespace {

// The example is read with four decimals, whatever code is being tried.
constexpr int ExampleReadCode = 16;
// The "Altro" field: grouped on Enter, stored form when left.
constexpr int OtherEnterCode = 1;
constexpr int OtherLeaveCode = 17;

template <size_t N>
int CheckedIndex(QRadioButton *const (&buttons)[N])
{
    // Gives the index of the first checked button, or -1 when none is checked; callers raise that
    // to 0.
    for (size_t i = 0; i < N; ++i)
        if (buttons[i]->isChecked())
            return int(i);
    return -1;
}

} // namespace

TFormArroSc::TFormArroSc(const QString &quantity, int code, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormArroSc), m_given(code), m_result(code)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Arrotondamento: ") + quantity);
    FillBackground(this, WindowColour());
    // Neither button is a default button, so Enter in the edit fields is handled by the event
    // filter rather than closing the dialog.
    ui->BitBtn_OK->setDefault(false);
    ui->BitBtn_OK->setAutoDefault(false);
    ui->BitBtn_Annulla->setAutoDefault(false);

    const QList<QRadioButton *> all = findChildren<QRadioButton *>();
    for (QRadioButton *b : all)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (!on || m_filling)
                return;
            updateVisibility();
            refreshExample();
        });
    for (QRadioButton *b : {ui->RadioButton_Cifre0, ui->RadioButton_Cifre1, ui->RadioButton_Cifre2,
                            ui->RadioButton_Cifre3, ui->RadioButton_Cifre4})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_filling) {
                fillModeItems(choice().modeItem);
                refreshExample();
            }
        });
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!m_filling)
            refreshExample();
    });
    ui->Edit_Altro->installEventFilter(this);
    ui->Edit_Esempio->installEventFilter(this);
    ui->Edit_Risultato->installEventFilter(this);
    connect(ui->BitBtn_OK, &QPushButton::clicked, this, [this] {
        // A bad "Altro" value is reported here, but the dialog still accepts and the result
        // becomes 0.
        m_result = currentCode(true);
        accept();
    });
    connect(ui->BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);

    showChoice(ChoiceForCode(code));
    refreshExample();
}

TFormArroSc::~TFormArroSc()
{
    delete ui;
}

void TFormArroSc::showChoice(const RoundingChoice &c)
{
    // Buttons are set with m_filling on, so no handler runs halfway; the mode items and visibility
    // are done once all the groups hold the new choice.
    m_filling = true;
    ui->PageControl1->setCurrentIndex(c.page == RoundingPage::Integers ? 0 : 1);
    QRadioButton *const ints[] = {ui->RadioButton_Int0, ui->RadioButton_Int1, ui->RadioButton_Int2,
                                  ui->RadioButton_Int3, ui->RadioButton_Int4, ui->RadioButton_Int5};
    // Out-of-range items are clamped: integerItem 9 checks "Altro" (index 5), and -1 checks the
    // first button.
    ints[qBound(0, c.integerItem, RoundingIntegerItemCount - 1)]->setChecked(true);
    (c.twoZeros ? ui->RadioButton_Zeri1 : ui->RadioButton_Zeri0)->setChecked(true);
    ui->Edit_Altro->setText(c.otherText);
    QRadioButton *const digits[] = {ui->RadioButton_Cifre0, ui->RadioButton_Cifre1, ui->RadioButton_Cifre2,
                                    ui->RadioButton_Cifre3, ui->RadioButton_Cifre4};
    digits[qBound(0, c.digitsItem, RoundingDigitsItemCount - 1)]->setChecked(true);
    m_filling = false;
    fillModeItems(c.modeItem);
    updateVisibility();
}

void TFormArroSc::fillModeItems(int keepMode)
{
    m_filling = true;
    const QStringList items = ModeItemsForDigits(choice().digitsItem);
    QRadioButton *const modes[] = {ui->RadioButton_Vis0, ui->RadioButton_Vis1, ui->RadioButton_Vis2,
                                   ui->RadioButton_Vis3};
    // A mode index that the new list lacks falls back to 0; mode 3 with a two-item list checks the
    // first mode.
    const int keep = keepMode >= 0 && keepMode < items.size() ? keepMode : 0;
    // There are four mode buttons; those beyond the list are hidden.
    for (int i = 0; i < 4; ++i) {
        modes[i]->setVisible(i < items.size());
        if (i < items.size())
            modes[i]->setText(items[i]);
    }
    modes[keep]->setChecked(true);
    m_filling = false;
}

void TFormArroSc::updateVisibility()
{
    const int item = choice().integerItem;
    ui->Panel_Altro->setVisible(item == IntOther);
    // The two-zeros group applies only to Unità through Migliaia, and the "Altro" field shows only
    // for "Altro".
    ui->RadioGroup_Zeri->setVisible(item >= IntUnits && item <= IntThousands);
}

RoundingChoice TFormArroSc::choice() const
{
    RoundingChoice c;
    c.page = ui->PageControl1->currentIndex() == 0 ? RoundingPage::Integers : RoundingPage::Decimals;
    QRadioButton *const ints[] = {ui->RadioButton_Int0, ui->RadioButton_Int1, ui->RadioButton_Int2,
                                  ui->RadioButton_Int3, ui->RadioButton_Int4, ui->RadioButton_Int5};
    c.integerItem = qMax(0, CheckedIndex(ints));
    c.twoZeros = ui->RadioButton_Zeri1->isChecked();
    c.otherText = ui->Edit_Altro->text();
    QRadioButton *const digits[] = {ui->RadioButton_Cifre0, ui->RadioButton_Cifre1, ui->RadioButton_Cifre2,
                                    ui->RadioButton_Cifre3, ui->RadioButton_Cifre4};
    c.digitsItem = qMax(0, CheckedIndex(digits));
    QRadioButton *const modes[] = {ui->RadioButton_Vis0, ui->RadioButton_Vis1, ui->RadioButton_Vis2,
                                   ui->RadioButton_Vis3};
    c.modeItem = qMax(0, CheckedIndex(modes));
    return c;
}

int TFormArroSc::currentCode(bool report) const
{
    bool bad = false;
    const RoundingChoice c = choice();
    const int code = CodeForChoice(c, &bad);
    // The error is shown only when asked for, so the live example stays silent about a bad "Altro"
    // text.
    if (bad && report)
        ShowError(QStringLiteral("Valore numerico errato (") + c.otherText + QLatin1Char(')'));
    return code;
}

void TFormArroSc::refreshExample()
{
    double x = 0;
    // The example is always read with its own fixed code; a bad number is reported and the result
    // field is cleared.
    if (!ParseNumber(ui->Edit_Esempio->text(), ExampleReadCode, x)) {
        ShowError(QStringLiteral("Il numero dell'esempio è errato"));
        ui->Edit_Risultato->clear();
        return;
    }
    // The result is the example formatted with the code that the controls give now.
    ui->Edit_Risultato->setText(FormatNumber(currentCode(false), false, x));
}

bool TFormArroSc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Edit_Esempio && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter, Return and Space refresh the example and are consumed; Tab refreshes it but is
        // passed on, so focus still moves.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Tab) {
            refreshExample();
            return key != Qt::Key_Tab;
        }
    } else if (watched == ui->Edit_Risultato && event->type() == QEvent::MouseButtonPress) {
        // A click on the result field refreshes it, and the click then goes on to the field.
        refreshExample();
    } else if (watched == ui->Edit_Altro && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter regroups the "Altro" text and is consumed; leaving the field rewrites the text
            // in its stored form.
            ui->Edit_Altro->setText(ReformatNumber(ui->Edit_Altro->text(), OtherEnterCode));
            refreshExample();
            return true;
        }
    } else if (watched == ui->Edit_Altro && event->type() == QEvent::FocusOut) {
        ui->Edit_Altro->setText(ReformatNumber(ui->Edit_Altro->text(), OtherLeaveCode));
        refreshExample();
    }
    return QDialog::eventFilter(watched, event);
}

int EditRoundingCode(const QString &quantity, int code, QWidget *parent)
{
    TFormArroSc dialog(quantity, code, parent);
    CentreWindowOver(&dialog, parent);
    dialog.exec();
    // Cancelling or closing the dialog leaves m_result at the code given.
    return dialog.resultCode();
}
