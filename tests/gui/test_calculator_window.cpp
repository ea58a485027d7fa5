// The calculator window driven by its keys.
#include "gui/test_tools_support.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>

#include "app/ui/shellwindows.h"
#include "tools/ui/tformcalc.h"

using namespace toolstest;

namespace {

// Fixture helpers that drive TFormCalc by object name. The expression lives in the edit text of
// ComboBox1, so reading or writing it bypasses the keys entirely.
class CalculatorWindow : public ToolWindowTest
{
protected:
    // Clicks each named widget in the order given, so the list reads as the keystroke sequence
    // that builds the expression.
    static void press(QWidget *w, std::initializer_list<const char *> keys)
    {
        for (const char *k : keys)
            Click(w, QLatin1String(k));
    }
    static QString expression(QWidget *w) { return Combo(w, QStringLiteral("ComboBox1"))->currentText(); }
    // Writes the edit text directly, for cases where the keystrokes that would type the expression
    // do not matter to the test.
    static void setExpression(QWidget *w, const QString &e)
    {
        Combo(w, QStringLiteral("ComboBox1"))->setEditText(e);
    }
};

TEST_F(CalculatorWindow, OpensWithMemoryKeysOffAndTheRememberedChoices)
{
    // The remembered check opens the extended layout, which is why Button24 and ComboBox_fa are
    // expected visible below.
    LastUsed().calculatorCheck = true;
    LastUsed().calculatorDecimals = 9; // beyond the list: the last item
    TFormCalc w(QString(), false);
    EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("SpeedButton4"))->isEnabled());
    EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("SpeedButton5"))->isEnabled());
    EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("BitBtn2"))->isVisibleTo(&w));
    EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("Memo1"))->isVisibleTo(&w)); // no tape yet
    EXPECT_TRUE(Child<QCheckBox>(&w, QStringLiteral("CheckBox1"))->isChecked());
    EXPECT_TRUE(Child<QWidget>(&w, QStringLiteral("Button24"))->isVisibleTo(&w));
    EXPECT_TRUE(Child<QWidget>(&w, QStringLiteral("ComboBox_fa"))->isVisibleTo(&w));
    EXPECT_EQ(Combo(&w, QStringLiteral("ComboBox_dec"))->currentText(), QStringLiteral(" 6 cifre"));
    EXPECT_EQ(Combo(&w, QStringLiteral("ComboBox_fa"))->currentIndex(), 0);

    // Each item in this list is visible before the click, so the loop checks that unticking hides
    // all of them.
    Click(&w, QStringLiteral("CheckBox1")); // plain layout
    for (const char *n : {"Button16", "Button24", "Button36", "Button_Rip", "ComboBox_fa"})
        EXPECT_FALSE(Child<QWidget>(&w, QLatin1String(n))->isVisibleTo(&w)) << n;
    Click(&w, QStringLiteral("CheckBox2")); // decimals off
    // Closing through BitBtn3 is what stores the remembered choices checked next, including the
    // decimals unticked just before.
    Click(&w, QStringLiteral("BitBtn3"));
    EXPECT_FALSE(LastUsed().calculatorCheck);
    EXPECT_EQ(LastUsed().calculatorDecimals, 0); // not ticked: stored as 0
}

TEST_F(CalculatorWindow, KeysMemoryAndDecimals)
{
    TFormCalc w(QString(), false);
    press(&w, {"Button1", "Button10", "Button12", "Button4"});
    EXPECT_EQ(expression(&w), QStringLiteral("10/4"));
    // With the fixture's default settings the result is shown without decimals, so 10/4 = 2,5
    // appears in Edit2 as 3.
    Click(&w, QStringLiteral("Button38"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("3"));
    // The memory takes the full 2,5 rather than the rounded 3 on display, as the recalls below
    // show.
    Click(&w, QStringLiteral("SpeedButton2")); // M+
    // Storing a value enables the clear and recall keys that the window opened with disabled.
    EXPECT_TRUE(Child<QWidget>(&w, QStringLiteral("SpeedButton4"))->isEnabled());
    EXPECT_TRUE(Child<QWidget>(&w, QStringLiteral("SpeedButton5"))->isEnabled());

    // "Rm" after an operator appends, after a digit replaces; the memory keeps 2,5.
    press(&w, {"Button15", "SpeedButton5"});
    EXPECT_EQ(expression(&w), QStringLiteral("10/4+2,5"));
    Click(&w, QStringLiteral("SpeedButton5"));
    EXPECT_EQ(expression(&w), QStringLiteral("2,5"));
    // These keys take the recalled 2,5 to a result of 5; Button36 produces a result in Edit2 just
    // as Button38 does.
    press(&w, {"Button13", "Button2", "Button36"});
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("5"));

    // Ticking the decimals reformats the last result.
    setExpression(&w, QStringLiteral("1/3"));
    Click(&w, QStringLiteral("Button38"));
    // With decimals off, 1/3 shows as 0. Choosing index 2 of ComboBox_dec redisplays the same
    // result with two decimals, 0,33, without another evaluation.
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("0"));
    Click(&w, QStringLiteral("CheckBox2"));
    EXPECT_TRUE(Child<QWidget>(&w, QStringLiteral("ComboBox_dec"))->isVisibleTo(&w));
    Combo(&w, QStringLiteral("ComboBox_dec"))->setCurrentIndex(2);
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("0,33"));

    // The result into the expression, thousands points dropped.
    MixGlobal().shared.thousandsSeparatorSpace = false;
    // Both the shared flag and the formatter are switched, so 1234 × 1000 = 1234000 is grouped
    // with points as 1.234.000.
    SetThousandsSeparatorSpace(false);
    setExpression(&w, QStringLiteral("1234*1000"));
    Click(&w, QStringLiteral("Button38"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("1.234.000"));
    setExpression(&w, QStringLiteral("2*"));
    // SpeedButton1 appends the last result after "2*" with its grouping points stripped, giving
    // 2*1234000.
    Click(&w, QStringLiteral("SpeedButton1"));
    EXPECT_EQ(expression(&w), QStringLiteral("2*1234000"));

    Click(&w, QStringLiteral("SpeedButton4")); // Mc
    EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("SpeedButton5"))->isEnabled());
    Click(&w, QStringLiteral("SpeedButton6"));
    // SpeedButton6 empties the expression.
    EXPECT_EQ(expression(&w), QString());
    Click(&w, QStringLiteral("BitBtn3"));
    // The ticked decimals with index 2 chosen are stored as 2 when the window closes.
    EXPECT_EQ(LastUsed().calculatorDecimals, 2);
}

TEST_F(CalculatorWindow, FunctionKeysAndTheFunctionList)
{
    // Ticking the remembered check brings up the function keys and the function list used in this
    // test.
    LastUsed().calculatorCheck = true;
    TFormCalc w(QString(), false);
    press(&w, {"Button31", "Button9", "Button17", "Button15"});
    EXPECT_EQ(expression(&w), QStringLiteral("SQRT(9)+"));
    Combo(&w, QStringLiteral("ComboBox_fa"))->setCurrentIndex(4); // TRN
    // Button_Rip inserts the function chosen in ComboBox_fa. Since SQRT(9) is 3 and the total is
    // 6, TRN(PI) evaluates to 3.
    press(&w, {"Button_Rip", "Button23", "Button17"});
    EXPECT_EQ(expression(&w), QStringLiteral("SQRT(9)+TRN(PI)"));
    Click(&w, QStringLiteral("Button36"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("6"));
}

TEST_F(CalculatorWindow, TapeIsKeptAcrossOpeningsAndClearingWritesAnEmptyFile)
{
    {
        // Each window lives in its own block, so the tape file is read only after the window has
        // been closed and destroyed.
        TFormCalc w(QString(), false);
        setExpression(&w, QStringLiteral("2+2"));
        Click(&w, QStringLiteral("Button38"));
        setExpression(&w, QStringLiteral("2/0"));
        Click(&w, QStringLiteral("Button38"));
        // A division by zero is reported once and still recorded: the tape gets "2/0=0" followed
        // by its own error line.
        EXPECT_EQ(quarztest::Dialogs().errorTexts(),
                  QStringList({QStringLiteral("Errore: Formula.\r\ndivisione per 0")}));
        // Both evaluated expressions, including the failing one, enter the ComboBox1 history.
        EXPECT_EQ(Combo(&w, QStringLiteral("ComboBox1"))->count(), 2); // history
        EXPECT_TRUE(Child<QWidget>(&w, QStringLiteral("Memo1"))->isVisibleTo(&w));
        Click(&w, QStringLiteral("BitBtn3"));
    }
    // The file uses CRLF line ends, including after the last line. Loading it back below gives the
    // same lines joined by plain newlines, with no trailing one.
    EXPECT_EQ(readFile(QStringLiteral("RotoloCalcolatrice.txt")),
              QByteArray("2+2=4\r\n2/0=0\r\n>>> Errore >>> divisione per 0\r\n"));
    {
        TFormCalc w(QString(), false);
        EXPECT_EQ(Child<QPlainTextEdit>(&w, QStringLiteral("Memo1"))->toPlainText(),
                  QStringLiteral("2+2=4\n2/0=0\n>>> Errore >>> divisione per 0"));
        // Clicking Label3 clears and hides the tape, so the next close writes it out empty.
        QTest::mouseClick(Child<QWidget>(&w, QStringLiteral("Label3")), Qt::LeftButton);
        EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("Memo1"))->isVisibleTo(&w));
        Click(&w, QStringLiteral("BitBtn3"));
    }
    // After clearing, the file must still exist, with zero bytes.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("RotoloCalcolatrice.txt"))));
    EXPECT_EQ(readFile(QStringLiteral("RotoloCalcolatrice.txt")), QByteArray());
}

TEST_F(CalculatorWindow, ATapeThatCannotBeWrittenIsReported)
{
    // A folder in the tape's place: nothing can be written there.
    QDir().mkpath(path(QStringLiteral("RotoloCalcolatrice.txt")));
    TFormCalc w(QString(), false);
    // Clearing the recorded dialogs after construction means the count below covers only the
    // evaluation and the close.
    quarztest::Dialogs().clear();
    setExpression(&w, QStringLiteral("1+1"));
    Click(&w, QStringLiteral("Button38"));
    Click(&w, QStringLiteral("BitBtn3"));
    ASSERT_EQ(quarztest::Dialogs().errorTexts().size(), 1);
    // Only the fixed prefix is checked; the rest of the message is not pinned down by the test.
    EXPECT_TRUE(quarztest::Dialogs().errorTexts()[0].startsWith(QStringLiteral("Errore: Nella scrittura del file: ")));
}

TEST_F(CalculatorWindow, RiportaReturnsTheResultAndAsksOnAnError)
{
    // OnModal runs the handler when the named window is shown modally. With true as its second
    // argument, OpenCalculator evaluates the expression on opening and offers BitBtn2, which
    // returns the result 36.
    OnModal(QStringLiteral("FormCalc"), [](QWidget *w) {
        EXPECT_EQ(Text(w, QStringLiteral("Edit2")), QStringLiteral("36")); // calculated at once
        Click(w, QStringLiteral("BitBtn2"));
    });
    EXPECT_EQ(OpenCalculator(QStringLiteral("12*3"), true), QStringLiteral("36"));

    // Leaving through BitBtn3 returns the expression exactly as it was passed in.
    OnModal(QStringLiteral("FormCalc"), [](QWidget *w) { Click(w, QStringLiteral("BitBtn3")); });
    EXPECT_EQ(OpenCalculator(QStringLiteral("12*3"), true), QStringLiteral("12*3"));

    // An expression in error: "No" keeps the window open, "Si" leaves.
    OnModal(QStringLiteral("FormCalc"), [](QWidget *w) {
        Combo(w, QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("(2"));
        // Each answer is queued before the click that asks for it, so the first question gets No
        // and the second gets Yes; both record the same question text.
        quarztest::Dialogs().queueAnswer(AnswerNo);
        Click(w, QStringLiteral("BitBtn2"));
        EXPECT_TRUE(w->isVisible());
        quarztest::Dialogs().queueAnswer(AnswerYes);
        Click(w, QStringLiteral("BitBtn2"));
    });
    // The return value is not checked here, only the two questions.
    OpenCalculator(QStringLiteral("7"), true);
    EXPECT_EQ(quarztest::Dialogs().questionTexts(),
              QStringList(2, QStringLiteral("Errore formula: manca \")\" Confermi uscita")));
}

TEST_F(CalculatorWindow, InterestReturnedThroughTheCalculator)
{
    OnModal(QStringLiteral("FormCalc"), [](QWidget *w) {
        // The interest handler is registered inside the calculator's handler because that window
        // opens from there. Its capital starts from the calculator's 1000, grouped as "1 000".
        OnModal(QStringLiteral("FormCalcIn"), [](QWidget *in) {
            EXPECT_EQ(Text(in, QStringLiteral("Edit1_Cap")), QStringLiteral("1 000"));
            Child<QDateEdit>(in, QStringLiteral("DateTimePicker1"))->setDate(QDate(2020, 1, 1));
            Child<QDateEdit>(in, QStringLiteral("DateTimePicker2"))->setDate(QDate(2022, 1, 1));
            Type(in, QStringLiteral("Edit2_Int"), QStringLiteral("10"));
            Click(in, QStringLiteral("JvXPButton1"));
        });
        Click(w, QStringLiteral("JvXPButton4"));
    });
    // Without the check box, 1000 at 10% for two years gives 1000 + 1000 × 0,10 × 2 = 1200. The
    // calculator returns that total formatted as "1 200,00" with no BitBtn2 click.
    EXPECT_EQ(OpenCalculator(QStringLiteral("1000"), true), QStringLiteral("1 200,00"));
}

} // namespace

namespace {

TEST_F(CalculatorWindow, TheMainWindowsCommandOpensTheCalculator)
{
    // InstallToolWindows fills in ShellWindows().openCalculator, and the assert stops the test if
    // that hook is still empty.
    InstallToolWindows();
    ASSERT_TRUE(bool(ShellWindows().openCalculator));
    // The flag proves the handler ran at all; otherwise its expectations would be skipped without
    // notice.
    bool opened = false;
    OnModal(QStringLiteral("FormCalc"), [&opened](QWidget *w) {
        opened = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Calcolatrice"));
        EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("BitBtn2"))->isVisibleTo(w)); // no "Riporta"
        Click(w, QStringLiteral("BitBtn3"));
    });
    ShellWindows().openCalculator();
    EXPECT_TRUE(opened);
}

} // namespace
