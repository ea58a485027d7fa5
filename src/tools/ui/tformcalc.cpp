/*
 * A formula calculator window built around a CalculatorModel (m_calc). The model holds the result,
 * the memory, the decimals setting and the paper tape; the window only edits the expression in
 * ComboBox1 and shows what the model returns. Key buttons append text to the expression.
 * Calculating fills Edit2, the tape view and the expression history. The tape is loaded from its
 * file when the window opens, and user edits to it are copied back to the model. Closing writes
 * the tape when the model asks for it and saves the scientific and decimals choices for the next
 * opening.
 */
#include "tools/ui/tformcalc.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include "foundation/colours.h"
#include "foundation/evaluator.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixrecord.h"
#include "tools/ui/tformcalcdate.h"
#include "tools/ui/tformcalcin.h"
#include "tools/ui/toolservices.h"
#include "ui_tformcalc.h"

namespace {
// Key widths of the two layouts: the scientific one has room for more keys.
constexpr int NarrowKeyWidth = 38;
// The scientific layout shows more keys, so it gets the narrow width and the plain layout the wide
// one.
constexpr int WideKeyWidth = 58;
} // namespace

TFormCalc::TFormCalc(const QString &initial, bool allowReturn, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormCalc>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormCalc"));
    FillBackground(this, WindowColour());
    ShadeButtonPanel(ui->Panel_bar);
    QFont big = ui->Edit2->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    ui->Edit2->setFont(big);
    ui->ComboBox1->setFont(big);
    ui->Label3->setCursor(Qt::PointingHandCursor);
    ui->Label3->installEventFilter(this);

    // Every key appends its text; function keys their name and "(".
    const auto keys = findChildren<QPushButton *>();
    // Only buttons named "Button" followed by a number are connected here. mid(6) takes the number
    // after "Button", so "Button12" gives 12. Button36 and Button38 are left out because they
    // calculate instead, and buttons 24 to 35 append their text followed by "(".
    for (QPushButton *b : keys) {
        const QString name = b->objectName();
        if (!name.startsWith(QStringLiteral("Button")) || name == QStringLiteral("Button_Rip"))
            continue;
        bool isNumber = false;
        const int n = name.mid(6).toInt(&isNumber);
        if (!isNumber || n == 36 || n == 38)
            continue;
        const QString text = (n >= 24 && n <= 35) ? b->text() + QStringLiteral("(") : b->text();
        connect(b, &QPushButton::clicked, this, [this, text] { appendToExpression(text); });
    }
    connect(ui->Button36, &QPushButton::clicked, this, &TFormCalc::Button36Click);
    connect(ui->Button38, &QPushButton::clicked, this, &TFormCalc::Button36Click);
    connect(ui->ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, &TFormCalc::Button36Click);
    connect(ui->Button_Rip, &QPushButton::clicked, this,
            [this] { appendToExpression(FirstWord(ui->ComboBox_fa->currentText()) + QStringLiteral("(")); });

    connect(ui->SpeedButton2, &QPushButton::clicked, this, [this] {
        m_calc.memoryAdd();
        refreshMemoryKeys();
    });
    connect(ui->SpeedButton3, &QPushButton::clicked, this, [this] {
        m_calc.memorySubtract();
        refreshMemoryKeys();
    });
    connect(ui->SpeedButton4, &QPushButton::clicked, this, [this] {
        m_calc.memoryClear();
        refreshMemoryKeys();
    });
    // Memory and result are inserted through InsertIntoExpression rather than appended like the
    // keys.
    connect(ui->SpeedButton5, &QPushButton::clicked, this, [this] { insertIntoExpression(m_calc.memoryText()); });
    connect(ui->SpeedButton1, &QPushButton::clicked, this, [this] { insertIntoExpression(ui->Edit2->text()); });
    connect(ui->SpeedButton6, &QPushButton::clicked, this, [this] {
        ui->ComboBox1->setEditText(QString());
        ui->ComboBox1->setFocus();
    });
    connect(ui->JvXPButton3, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(ui->Edit2->text()); });
    connect(ui->JvXPButton2, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(ui->Edit2->text());
        accept();
    });
    connect(ui->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormCalc::BitBtn2Click);
    connect(ui->JvXPButton1, &QPushButton::clicked, this, [this] {
        OpenDateCalculator(QString(), false, false);
        ui->ComboBox1->setFocus();
    });
    connect(ui->JvXPButton4, &QPushButton::clicked, this, &TFormCalc::JvXPButton4Click);
    // Help is enabled only when a help handler is set, and the click checks again before calling
    // it.
    ui->BitBtn1->setEnabled(bool(Tools().showHelp));
    connect(ui->BitBtn1, &QPushButton::clicked, this, [] {
        if (Tools().showHelp)
            Tools().showHelp(QStringLiteral("vendite\\calcolatrice.html"));
    });

    // Remembered choices.
    ui->ComboBox_dec->addItems(CalculatorDecimalsItems());
    ui->ComboBox_fa->addItems(CalculatorFunctionItems());
    // The longest description must not widen the window: the list shows it whole.
    ui->ComboBox_fa->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui->ComboBox_fa->setMinimumContentsLength(24);
    ui->ComboBox_fa->view()->setMinimumWidth(ui->ComboBox_fa->view()->sizeHintForColumn(0) + 24);
    ui->ComboBox_fa->setCurrentIndex(0);
    // A remembered index outside the list is clamped. For example, 9 with six entries gives 5.
    // Index 0 means no fixed decimals, so the check box and the list follow it.
    const int decimals = Clamp(LastUsed().calculatorDecimals, 0, int(CalculatorDecimalsItems().size()) - 1);
    ui->CheckBox2->setChecked(decimals > 0);
    ui->ComboBox_dec->setCurrentIndex(decimals);
    ui->ComboBox_dec->setVisible(decimals > 0);
    m_calc.setDecimals(decimals > 0, decimals);
    ui->CheckBox1->setChecked(LastUsed().calculatorCheck);
    connect(ui->CheckBox2, &QCheckBox::toggled, this, &TFormCalc::decimalsChanged);
    connect(ui->ComboBox_dec, &QComboBox::currentIndexChanged, this, &TFormCalc::decimalsChanged);
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TFormCalc::applyScientificLayout);
    // Called once by hand, because the toggled signal fires only on a change.
    applyScientificLayout();

    // The tape of earlier sessions.
    QStringList tape;
    QString error;
    // A failed read is reported, but the window still opens with whatever tape list it has.
    if (!ReadCalculatorTape(CalculatorTapePath(), tape, error))
        ShowError(QStringLiteral("Nella lettura del file: "), CalculatorTapePath() + QStringLiteral(" - ") + error);
    m_calc.loadTape(tape);
    showTape();
    // Only edits that leave the document modified reach the model. showTape clears the flag after
    // refilling the text itself.
    connect(ui->Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (ui->Memo1->document()->isModified())
            takeTapeEdits();
    });

    ui->BitBtn2->setVisible(allowReturn);
    refreshMemoryKeys();
    ui->ComboBox1->setFocus();
    // Return mode places the initial expression and calculates it at once.
    if (allowReturn) {
        ui->ComboBox1->setEditText(initial);
        Button36Click();
    }
}

TFormCalc::~TFormCalc() = default;

QString TFormCalc::resultText() const
{
    return ui->Edit2->text();
}

void TFormCalc::appendToExpression(const QString &text)
{
    ui->ComboBox1->setEditText(ui->ComboBox1->currentText() + text);
    ui->ComboBox1->setFocus();
}

void TFormCalc::insertIntoExpression(const QString &text)
{
    ui->ComboBox1->setEditText(InsertIntoExpression(ui->ComboBox1->currentText(), text));
    ui->ComboBox1->setFocus();
}

// Shows the result text even when there is an error. When the model added a tape line, the tape
// view is refreshed and the expression is added to the history once, with no duplicates.
void TFormCalc::Button36Click()
{
    const QString expression = ui->ComboBox1->currentText();
    const CalculatorModel::Outcome o = m_calc.calculate(expression);
    ui->Edit2->setText(o.resultText);
    if (!o.errorMessage.isEmpty())
        ShowError(o.errorMessage);
    if (!o.tapeAdded.isEmpty()) {
        showTape();
        if (ui->ComboBox1->findText(expression, Qt::MatchExactly) < 0)
            ui->ComboBox1->addItem(expression);
        ui->ComboBox1->setEditText(expression);
    }
    // Typing starts a new expression; the keys still add to this one.
    ui->ComboBox1->lineEdit()->selectAll();
    ui->ComboBox1->setFocus();
}

void TFormCalc::BitBtn2Click()
{
    // Evaluates the expression directly instead of going through the model, so no tape line is
    // added. The value is formatted with the model's result code.
    const EvalResult r = Evaluate(ui->ComboBox1->currentText());
    if (r.errorCode == 0)
        ui->Edit2->setText(FormatNumber(m_calc.resultCode(), false, r.value));
    // On a formula error Edit2 keeps its previous text, and the window closes only if the user
    // confirms.
    if (r.errorCode != 0 && !AskYesNo(QStringLiteral("Errore formula: ") + EvalErrorText(r.errorCode) +
                                      QStringLiteral(" Confermi uscita")))
        return;
    // Makes OpenCalculator return Edit2's text.
    m_returned = true;
    accept();
}

void TFormCalc::JvXPButton4Click()
{
    // The interest calculator's text always replaces Edit2. The model's last result changes only
    // when that calculator returned a value and the value can be read.
    const InterestOutcome o = OpenInterestCalculator(ui->Edit2->text());
    ui->Edit2->setText(o.text);
    double value = 0;
    if (o.returned && ParseNumber(o.text, 17, value))
        m_calc.setLastResult(value); // "M+" takes what is shown
    ui->ComboBox1->setFocus();
    // Riporta is visible only in return mode, so a returned interest also closes this window as a
    // returned result.
    if (o.returned && ui->BitBtn2->isVisibleTo(this)) {
        m_returned = true;
        accept();
    }
}

void TFormCalc::applyScientificLayout()
{
    const bool sci = ui->CheckBox1->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(ui->Panel_sci), static_cast<QWidget *>(ui->Button36),
                       static_cast<QWidget *>(ui->Button_Rip), static_cast<QWidget *>(ui->Label_fa),
                       static_cast<QWidget *>(ui->ComboBox_fa)})
        w->setVisible(sci);
    const int width = sci ? NarrowKeyWidth : WideKeyWidth;
    for (QPushButton *b : ui->Panel_keys->findChildren<QPushButton *>())
        b->setMinimumWidth(width);
    fitToContents();
}

void TFormCalc::decimalsChanged()
{
    // Unchecking keeps the list index but passes false, and done() then saves 0.
    m_calc.setDecimals(ui->CheckBox2->isChecked(), ui->ComboBox_dec->currentIndex());
    ui->ComboBox_dec->setVisible(ui->CheckBox2->isChecked());
    // Re-formats the shown result with the new decimals, but only when there is one.
    if (!ui->Edit2->text().isEmpty())
        ui->Edit2->setText(m_calc.resultText());
}

void TFormCalc::refreshMemoryKeys()
{
    ui->SpeedButton4->setEnabled(m_calc.memoryInUse());
    ui->SpeedButton5->setEnabled(m_calc.memoryInUse());
}

void TFormCalc::showTape()
{
    const bool any = !m_calc.tape().isEmpty();
    ui->Memo1->setPlainText(m_calc.tape().join(QLatin1Char('\n')));
    ui->Memo1->document()->setModified(false);
    ui->Memo1->verticalScrollBar()->setValue(ui->Memo1->verticalScrollBar()->maximum());
    // Compared before the visibility changes, so the window is resized only when the tape appears
    // or disappears.
    const bool changed = ui->Memo1->isVisibleTo(this) != any;
    ui->Memo1->setVisible(any);
    ui->Label3->setVisible(any);
    ui->Label_tape->setVisible(any);
    if (changed)
        fitToContents();
}

void TFormCalc::fitToContents()
{
    // The window follows what is shown: the tape and the scientific keys.
    layout()->activate();
    resize(sizeHint());
    // Still whole on the screen when the wider layout comes in.
    if (const QScreen *screen = this->screen(); screen && isVisible()) {
        const QRect area = screen->availableGeometry();
        QRect g = frameGeometry();
        if (g.right() > area.right())
            g.moveRight(area.right());
        if (g.bottom() > area.bottom())
            g.moveBottom(area.bottom());
        move(qMax(area.left(), g.left()), qMax(area.top(), g.top()));
    }
}

void TFormCalc::takeTapeEdits()
{
    QString text = ui->Memo1->toPlainText();
    // Empty text gives an empty tape instead of one empty line.
    QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    m_calc.setTape(lines);
}

void TFormCalc::clearTape()
{
    m_calc.clearTape();
    showTape();
    ui->ComboBox1->setFocus();
}

bool TFormCalc::eventFilter(QObject *watched, QEvent *event)
{
    // A click on Label3 clears the tape and the event goes no further.
    if (watched == ui->Label3 && event->type() == QEvent::MouseButtonRelease) {
        clearTape();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormCalc::done(int r)
{
    // m_closing makes the tape write and the settings save happen only once, even if done() is
    // reached again.
    if (!m_closing) {
        m_closing = true;
        if (m_calc.tapeNeedsWriting()) {
            QString error;
            if (!WriteCalculatorTape(CalculatorTapePath(), m_calc.tape(), error))
                ShowError(QStringLiteral("Nella scrittura del file: "),
                          CalculatorTapePath() + QStringLiteral(" - ") + error);
        }
        LastUsed().calculatorCheck = ui->CheckBox1->isChecked();
        // Stored as 0 when fixed decimals are off, which the constructor reads as unchecked.
        LastUsed().calculatorDecimals = ui->CheckBox2->isChecked() ? ui->ComboBox_dec->currentIndex() : 0;
    }
    QDialog::done(r);
}

QString OpenCalculator(const QString &initial, bool allowReturn)
{
    TFormCalc w(initial, allowReturn, QApplication::activeWindow());
    w.exec();
    // Without a return, or when the user leaves any other way, the caller gets back its own text.
    if (allowReturn && w.resultReturned())
        return w.resultText();
    return initial;
}
