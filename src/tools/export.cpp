/*
 * Turns a TextGrid into the bytes of a text file for export, guided by ExportChoices kept for the
 * whole run. Index tables map the window's list positions to delimiter and qualifier texts.
 * ExportGridBytes picks the ticked columns (at most 101), optionally writes row 0, and pads each
 * field to a fixed width or wraps it in qualifiers. Each record ends with CR LF, and the text is
 * encoded as ANSI. ExportGridToFile refuses a read-only target and otherwise writes the file
 * whole.
 */
#include "tools/export.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/paths.h"
#include "foundation/text.h"

namespace {

constexpr int MaxExportColumns = 101; // columns 0…100

ExportChoices &choices()
{
    // A function-local static, built on first use and kept until the program ends;
    // ResetExportChoices assigns fresh defaults to it.
    static ExportChoices c;
    return c;
}

const QString &crlf()
{
    static const QString s = QStringLiteral("\r\n");
    return s;
}

// A line break inside a cell would split its record in two.
QString SingleLine(const QString &text)
{
    QString s = text;
    for (QChar &c : s)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return s;
}

} // namespace

ExportChoices &RememberedExportChoices()
{
    return choices();
}

void ResetExportChoices()
{
    choices() = ExportChoices();
}

QStringList ExportDelimiterItems()
{
    return {QStringLiteral("niente"),
            QStringLiteral(", virgola"),
            QStringLiteral("  tabulazione"),
            QStringLiteral("; punto e virgola"),
            QStringLiteral(": due punti"),
            QStringLiteral("  spazio"),
            QStringLiteral("$ dollaro"),
            QStringLiteral("# cancelletto"),
            QStringLiteral("@ chiocciola"),
            QStringLiteral("|  barra"),
            QStringLiteral("* asterisco"),
            QStringLiteral("invio")};
}

QStringList ExportQualifierItems()
{
    return {QStringLiteral("   {niente}"), QStringLiteral("'  {singolo apice}"), QStringLiteral("\" {doppio apice}")};
}

QString ExportDelimiterText(int index)
{
    static const QStringList texts = {QString(),         QStringLiteral(","), QStringLiteral("\t"),
                                      QStringLiteral(";"), QStringLiteral(":"), QStringLiteral(" "),
                                      QStringLiteral("$"), QStringLiteral("#"), QStringLiteral("@"),
                                      QStringLiteral("|"), QStringLiteral("*"), QString()};
    // An index outside the table gives no delimiter, the same as "niente" (0) and "invio" (11).
    return index >= 0 && index < texts.size() ? texts[index] : QString();
}

bool ExportDelimiterIsLineBreak(int index)
{
    // "invio" puts every field on its own line instead of separating fields.
    return index == 11;
}

QString ExportQualifierText(int index)
{
    if (index == 1)
        return QStringLiteral("'");
    if (index == 2)
        return QStringLiteral("\"");
    return QString();
}

bool ExportColumnTicked(const QString &mask, int column)
{
    if (mask.isEmpty())
        return true;
    // Any character other than 'S' unticks a column: mask "SNS" ticks columns 0 and 2, and column
    // 3 lies beyond the mask.
    return column >= 0 && column < mask.size() && mask[column] == u'S';
}

QString ExportFilePath(const QString &folder, const QString &fileName)
{
    return CombinePath(folder, DefaultExtension(fileName, QStringLiteral("txt")));
}

QByteArray ExportGridBytes(const TextGrid &data, const ExportChoices &c)
{
    const int columns = std::min(data.columnCount(), MaxExportColumns);
    QList<int> ticked;
    for (int col = 0; col < columns; ++col)
        if (ExportColumnTicked(c.columnMask, col))
            ticked.append(col);
    const int firstRow = c.fieldNames ? 0 : 1;
    const int lastRow = data.rowCount() - 1;

    // Widths start at 3 and grow to the longest trimmed cell of the written rows, but only for
    // ticked columns.
    QList<int> widths(columns, 3);
    if (c.fixedWidth)
        for (int col : ticked)
            for (int r = firstRow; r <= lastRow; ++r)
                widths[col] = std::max(widths[col], int(TrimText(data.cell(r, col)).size()));

    const bool lineBreak = ExportDelimiterIsLineBreak(c.delimiter);
    const QString delimiter = ExportDelimiterText(c.delimiter);
    // A delimiter found inside a field becomes a space so it cannot split the field; the empty and
    // space delimiters need no replacing.
    const bool replaceDelimiter = !delimiter.isEmpty() && delimiter != QStringLiteral(" ");
    // Fixed width writes no qualifiers.
    const QString qualifier = c.fixedWidth ? QString() : ExportQualifierText(c.qualifier);

    QString out;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int col : ticked) {
            const QString cell = SingleLine(data.cell(r, col));
            QString text = c.fixedWidth ? PadRight(cell, widths[col]) : qualifier + cell + qualifier;
            if (replaceDelimiter)
                text.replace(delimiter, QStringLiteral(" "));
            out += text;
            // Every field, the last included, is followed by the delimiter; with "invio", each
            // field ends with CR LF and no extra record end is added.
            out += lineBreak ? crlf() : delimiter;
        }
        if (!lineBreak)
            out += crlf();
    }
    return EncodeAnsi(out);
}

WriteResult ExportGridToFile(const TextGrid &data, const ExportChoices &choices, const QString &path)
{
    // A file marked read-only is kept: the whole-file writer would replace it.
    const QFileInfo target(path);
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Refused only when no write bit at all is set for owner, group or others.
    if (target.exists() && !(target.permissions() & anyWrite))
        return {false, QStringLiteral("file di sola lettura")};
    return WriteFileWhole(path, ExportGridBytes(data, choices));
}
