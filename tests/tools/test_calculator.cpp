// The calculator without its window: results, memory, insertion, tape.
#include <gtest/gtest.h>

#include <QFile>

#include "support/testenv.h"
#include "tools/calculator.h"

namespace {

// Every case uses a fresh CalculatorModel, so no decimals choice carries over from the one before.
// Unticked, or ticked with index 0, 10/4 shows as 3: the text is rounded to a whole number.
TEST(Calculator, ResultTextFollowsTheDecimalsChoice)
{
    // ticked and index go straight to setDecimals. Indexes 1 to 4 give that many decimals, but
    // index 5 gives six (0,333333).
    struct Case
    {
        const char *expression;
        bool ticked;
        int index;
        const char *result;
    } cases[] = {
        {"10/4", false, 0, "3"},
        {"10/4", true, 0, "3"},
        {"1/3", true, 2, "0,33"},
        {"2/1", true, 2, "2"},
        {"1/3", true, 1, "0,3"},
        {"1/3", true, 3, "0,333"},
        {"1/3", true, 4, "0,3333"},
        {"1/3", true, 5, "0,333333"},
        {"1234*1000", false, 0, "1 234 000"},
        {"", false, 0, "0"},
    };
    for (const Case &c : cases) {
        CalculatorModel calc;
        calc.setDecimals(c.ticked, c.index);
        // The text uses a decimal comma and groups thousands with spaces (1 234 000). Trailing
        // zeros are not padded: 2/1 at two decimals is 2, not 2,00. An empty expression gives 0.
        EXPECT_EQ(calc.calculate(QString::fromUtf8(c.expression)).resultText, QString::fromUtf8(c.result))
            << c.expression << " index " << c.index;
    }
}

// The memory takes the unrounded value. The text of 10/4 reads 3, yet memoryAdd stores 2.5, and
// memoryText shows it as 2,5.
TEST(Calculator, MemoryKeepsTheFullValue)
{
    CalculatorModel calc;
    EXPECT_FALSE(calc.memoryInUse());
    EXPECT_EQ(calc.calculate(QStringLiteral("10/4")).resultText, QStringLiteral("3"));
    calc.memoryAdd();
    EXPECT_DOUBLE_EQ(calc.memory(), 2.5);
    EXPECT_TRUE(calc.memoryInUse());
    EXPECT_EQ(calc.memoryText(), QStringLiteral("2,5"));
    // resultText is read without a new calculate, so the last value is kept and formatted again
    // under the new choice: 2,5 at one decimal.
    calc.setDecimals(true, 1);
    EXPECT_EQ(calc.resultText(), QStringLiteral("2,5"));
    // Each subtraction takes the last result again, not the memory: 2.5 − 2.5 − 2.5 = −2.5.
    calc.memorySubtract();
    calc.memorySubtract();
    EXPECT_DOUBLE_EQ(calc.memory(), -2.5);
    calc.memoryClear();
    EXPECT_FALSE(calc.memoryInUse());
}

// Text is appended after an operator or an open parenthesis ("12+", "SQRT(", "2^", "5*"). It
// replaces an expression that ends in a digit or a closing parenthesis ("12", "(1+2)"). An empty
// expression simply takes the text.
TEST(Calculator, InsertingIntoTheExpression)
{
    struct Case
    {
        const char *expression, *text, *result;
    } cases[] = {
        {"12+", "2,5", "12+2,5"},
        {"12", "2,5", "2,5"},
        {"", "7", "7"},
        {"SQRT(", "9", "SQRT(9"},
        {"2^", "3", "2^3"},
        {"5*", "1.234.567", "5*1234567"},   // grouping points dropped
        {"5*", "1 234 567", "5*1 234 567"}, // spaces kept (the evaluator ignores them)
        {"(1+2)", "4", "4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InsertIntoExpression(QString::fromUtf8(c.expression), QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.result))
            << c.expression;
}

// loadTape does not mark the tape for writing, but each calculate that runs does.
TEST(Calculator, TapeLinesHistoryAndErrors)
{
    CalculatorModel calc;
    calc.loadTape({QStringLiteral("1+1=2")});
    EXPECT_FALSE(calc.tapeNeedsWriting());
    // On an error resultText falls back to 0. The message joins "Formula." and the reason with
    // CRLF, and the tape gets the "expr=result" line plus an error line.
    CalculatorModel::Outcome o = calc.calculate(QStringLiteral("2/0"));
    EXPECT_NE(o.errorCode, 0);
    EXPECT_EQ(o.resultText, QStringLiteral("0"));
    EXPECT_EQ(o.errorMessage, QStringLiteral("Formula.\r\ndivisione per 0"));
    EXPECT_EQ(o.tapeAdded,
              QStringList({QStringLiteral("2/0=0"), QStringLiteral(">>> Errore >>> divisione per 0")}));
    calc.calculate(QStringLiteral("3*3"));
    calc.calculate(QStringLiteral("2/0"));
    calc.calculate(QStringLiteral("  "));
    // History lists the newest first and keeps 2/0 once although it ran twice. The blank
    // expression adds nothing.
    EXPECT_EQ(calc.history(), QStringList({QStringLiteral("2/0"), QStringLiteral("3*3")}));
    // 1 loaded line + 2 for the first 2/0 + 1 for 3*3 + 2 for the second 2/0 = 6. The blank
    // expression added no line.
    EXPECT_EQ(calc.tape().size(), 6);
    EXPECT_TRUE(calc.tapeNeedsWriting());

    // Clearing a loaded tape marks it for writing, so the emptied tape is saved too.
    CalculatorModel cleared;
    cleared.loadTape({QStringLiteral("1+1=2")});
    cleared.clearTape();
    EXPECT_TRUE(cleared.tapeNeedsWriting());
}

class CalculatorTape : public quarztest::ProgramFolderTest
{
};

TEST_F(CalculatorTape, WrittenAndReadBackAndAnEmptyTapeIsAnEmptyFile)
{
    QString error;
    QStringList lines;
    // A missing tape file is not a failure; it reads as no lines.
    EXPECT_TRUE(ReadCalculatorTape(CalculatorTapePath(), lines, error)); // missing: empty tape
    EXPECT_TRUE(lines.isEmpty());
    const QStringList tape = {QStringLiteral("1/3=0,33"), QStringLiteral("città=0")};
    ASSERT_TRUE(WriteCalculatorTape(CalculatorTapePath(), tape, error)) << error.toStdString();
    // Each line ends in CRLF, and à is a single byte rather than UTF-8.
    EXPECT_EQ(readFile(QStringLiteral("RotoloCalcolatrice.txt")), QByteArray("1/3=0,33\r\ncitt\xe0=0\r\n"));
    ASSERT_TRUE(ReadCalculatorTape(CalculatorTapePath(), lines, error));
    EXPECT_EQ(lines, tape);
    // Writing an empty tape keeps the file and leaves it with zero bytes, rather than removing it.
    ASSERT_TRUE(WriteCalculatorTape(CalculatorTapePath(), {}, error));
    EXPECT_TRUE(QFile::exists(CalculatorTapePath()));
    EXPECT_EQ(readFile(QStringLiteral("RotoloCalcolatrice.txt")), QByteArray());
    // A folder where the tape should be cannot be written over: reported.
    EXPECT_FALSE(WriteCalculatorTape(path(QStringLiteral("sub/none/x.txt")), tape, error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
