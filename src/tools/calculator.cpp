/*
 * Provides the formula calculator's helpers and its model. The helpers give the decimals choice's
 * list items and format codes, insert picked text into the expression, and read and write the tape
 * file. CalculatorModel holds the last result, the memory, the expression history and the tape.
 * calculate evaluates the expression, formats the result with the current code and extends the
 * tape and the history. loadTape records the loaded line count, so tapeNeedsWriting can tell when
 * the tape was edited, grown or cleared.
 */
#include "tools/calculator.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/evaluator.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "platform/filewrite.h"

namespace {
// The tape is a few thousand lines at most; a bigger file is not the tape.
constexpr qint64 MaxTapeBytes = 16 * 1024 * 1024;
} // namespace

QStringList CalculatorDecimalsItems()
{
    return {QStringLiteral(" nessuna"), QStringLiteral(" 1 cifra"), QStringLiteral(" 2 cifre"),
            QStringLiteral(" 3 cifre"), QStringLiteral(" 4 cifre"), QStringLiteral(" 6 cifre")};
}

int CalculatorResultCode(bool decimalsTicked, int index)
{
    // Without the tick the code is 1 whatever the index.
    if (!decimalsTicked)
        return 1;
    static const int codes[] = {1, 21, 10, 13, 16, 25};
    // An out-of-range index picks the first or last code: index 9 gives 25.
    return codes[Clamp(index, 0, 5)];
}

QStringList CalculatorFunctionItems()
{
    return {QStringLiteral("ARR    valore arrotondato all'intero più vicino"),
            QStringLiteral("ARS    valore arrotondato all'intero successivo"),
            QStringLiteral("DCM    restituisce solo i decimali"),
            QStringLiteral("POS    restituisce il valore positivo o zero"),
            QStringLiteral("TRN    restituisce solo il valore intero eliminando i decimali"),
            QStringLiteral("UZ     restituisce 1 se il valore è positivo, 0 altrimenti"),
            QStringLiteral("SIN    seno in radianti"),
            QStringLiteral("COS    coseno in radianti"),
            QStringLiteral("SSIN   seno in gradi sessagesimali"),
            QStringLiteral("SCOS   coseno in gradi sessagesimali"),
            QStringLiteral("ARCTAN arcotangente in radianti"),
            QStringLiteral("ABS    valore assoluto"),
            QStringLiteral("SQR    elevazione al quadrato"),
            QStringLiteral("SQRT   radice quadrata"),
            QStringLiteral("LOG    logaritmo in base dieci"),
            QStringLiteral("LN     logaritmo neperiano"),
            QStringLiteral("EXP    esponenziale"),
            QStringLiteral("FATT   fattoriale")};
}

QString InsertIntoExpression(const QString &expression, const QString &text)
{
    const QString inserted = RemoveDots(text);
    static const QString openers = QStringLiteral("(*+-/[^{");
    // After an operator or an opening bracket the text is appended, otherwise it replaces the
    // expression: "3+" with "12" gives "3+12", while "3" with "12" gives "12".
    if (!expression.isEmpty() && openers.contains(expression.back()))
        return expression + inserted;
    return inserted;
}

QString CalculatorTapePath()
{
    return InProgramFolder(QStringLiteral("RotoloCalcolatrice.txt"));
}

bool ReadCalculatorTape(const QString &path, QStringList &lines, QString &error)
{
    lines.clear();
    const QFileInfo info(path);
    // A missing file counts as an empty tape: true, with `error` left untouched.
    if (!info.exists())
        return true;
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        // A path that exists but is not a regular file gets its own message; otherwise the open
        // failure's text is used.
        error = info.isFile() ? f.errorString() : QStringLiteral("non è un file");
        return false;
    }
    // At most MaxTapeBytes are read, and anything past them is ignored.
    for (const QByteArray &line : SplitFileLines(f.read(MaxTapeBytes)))
        lines.append(DecodeAnsi(line));
    return true;
}

bool WriteCalculatorTape(const QString &path, const QStringList &lines, QString &error)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        // Control characters are dropped, so a line cannot split into more lines when read back;
        // every line, the last included, ends with CR LF.
        bytes += EncodeAnsi(RemoveControlChars(line));
        bytes += "\r\n";
    }
    const WriteResult w = WriteFileWhole(path, bytes);
    error = w.error;
    return w.ok;
}

CalculatorModel::Outcome CalculatorModel::calculate(const QString &expression)
{
    Outcome o;
    const EvalResult r = Evaluate(expression);
    // On error the last result becomes 0, so the memory keys and the result field never use a
    // stale value.
    m_lastResult = r.errorCode == 0 ? r.value : 0;
    m_lastError = r.errorCode;
    o.value = m_lastResult;
    o.errorCode = r.errorCode;
    o.resultText = resultText();
    if (r.errorCode != 0)
        o.errorMessage = QStringLiteral("Formula.\r\n") + EvalErrorText(r.errorCode);
    // A blank expression leaves the tape, the history and the changed flag alone.
    if (NotBlank(expression)) {
        o.tapeAdded.append(expression + QStringLiteral("=") + o.resultText);
        if (r.errorCode != 0)
            o.tapeAdded.append(QStringLiteral(">>> Errore >>> ") + EvalErrorText(r.errorCode));
        m_tape += o.tapeAdded;
        // The history keeps each expression once, in order of first use.
        if (!m_history.contains(expression))
            m_history.append(expression);
        m_tapeChanged = true;
    }
    return o;
}

void CalculatorModel::setDecimals(bool ticked, int index)
{
    m_ticked = ticked;
    // Clamped to the list, so 0…5 with the six items.
    m_index = Clamp(index, 0, int(CalculatorDecimalsItems().size()) - 1);
}

QString CalculatorModel::resultText() const
{
    return FormatNumber(resultCode(), false, m_lastResult);
}

bool CalculatorModel::memoryInUse() const
{
    return IsNonZero(m_memory);
}

QString CalculatorModel::memoryText() const
{
    // Recalled with its decimals even when the result shows none: 10/4 in
    // memory is 2,5 for the next calculation, not the 3 on display.
    const int code = resultCode() == 25 ? 25 : 17;
    return FormatNumber(code, false, m_memory);
}

void CalculatorModel::loadTape(const QStringList &lines)
{
    m_tape = lines;
    m_loadedCount = lines.size();
    m_tapeChanged = false;
}

void CalculatorModel::setTape(const QStringList &lines)
{
    // Only a real difference marks the tape changed, and the mark stays set until loadTape.
    if (lines != m_tape)
        m_tapeChanged = true;
    m_tape = lines;
}

bool CalculatorModel::tapeNeedsWriting() const
{
    // A count different from the loaded one also needs writing, for example after calculations
    // have added lines.
    return m_tapeChanged || m_tape.size() != m_loadedCount;
}
