#pragma once
// The formula calculator without its window: the expression evaluated, the
// result formatted by the chosen decimals, the memory register, the history of
// expressions and the paper tape kept in "RotoloCalcolatrice.txt".
#include <QString>
#include <QStringList>

// The decimals list of the calculator (" nessuna" … " 6 cifre").
QStringList CalculatorDecimalsItems();
// Format code of the result: not ticked or index 0 → 1, then 21, 10, 13, 16, 25.
int CalculatorResultCode(bool decimalsTicked, int index);
// The function list, first word the function's name.
QStringList CalculatorFunctionItems();

// The text inserted into the expression: every "." removed; appended after an
// operator or an opening bracket, otherwise it replaces the expression.
QString InsertIntoExpression(const QString &expression, const QString &text);

// The tape file of the program folder.
QString CalculatorTapePath();
// Reads the tape (a missing file is an empty tape). False with the reason when
// an existing file cannot be read.
bool ReadCalculatorTape(const QString &path, QStringList &lines, QString &error);
// Writes the tape whole (Windows-1252, CR LF). False with the reason on failure.
bool WriteCalculatorTape(const QString &path, const QStringList &lines, QString &error);

class CalculatorModel
{
public:
    struct Outcome
    {
        double value = 0;
        int errorCode = 0;
        QString resultText;    // the result field
        QString errorMessage;  // "Formula." + CR LF + the evaluator's text, empty without error
        QStringList tapeAdded; // lines appended to the tape
    };

    // Calculates, appends to the tape and the history (unless the expression is blank).
    Outcome calculate(const QString &expression);

    void setDecimals(bool ticked, int index);
    bool decimalsTicked() const { return m_ticked; }
    int decimalsIndex() const { return m_index; }
    int resultCode() const { return CalculatorResultCode(m_ticked, m_index); }
    // The last result formatted with the current code.
    QString resultText() const;

    double lastResult() const { return m_lastResult; }
    // A result brought in from elsewhere (the interest calculator).
    void setLastResult(double value) { m_lastResult = value; }
    int lastError() const { return m_lastError; }

    double memory() const { return m_memory; }
    void memoryAdd() { m_memory += m_lastResult; }
    void memorySubtract() { m_memory -= m_lastResult; }
    void memoryClear() { m_memory = 0; }
    bool memoryInUse() const;
    // The memory as "Rm" inserts it: four decimals at most, trailing zeros
    // dropped (six with the six-digit choice).
    QString memoryText() const;

    const QStringList &history() const { return m_history; }

    // The tape; loadTape remembers the count to tell a cleared tape on closing.
    const QStringList &tape() const { return m_tape; }
    void loadTape(const QStringList &lines);
    void setTape(const QStringList &lines); // edited by the user
    void clearTape() { setTape({}); }
    // Whether closing has to write the tape back.
    bool tapeNeedsWriting() const;

private:
    double m_memory = 0;
    double m_lastResult = 0;
    int m_lastError = 0;
    bool m_ticked = false;
    int m_index = 0;
    QStringList m_history;
    QStringList m_tape;
    qsizetype m_loadedCount = 0;
    bool m_tapeChanged = false;
};
