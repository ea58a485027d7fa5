// quarzandiro-cli grid text | export | sort: the text print, the export and the
// row sort over a grid file.
#include <QFileInfo>

#include "cli/cmd_grid.h"
#include "cli/commands.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "tableprint/textprint.h"
#include "tools/export.h"
#include "foundation/sortgrid.h"

namespace {

const QString TextUsage = QStringLiteral(
    "grid text GRID [--mask M] [--left I,J,...] [--last-table-row N] [--last-row N] [--first-row N] "
    "[--sheet-width MM] [--landscape-width MM] [--landscape] [--font-size N] [--line-spacing N] "
    "[--horizontal-rule] [--vertical-rule] [--stacked] [--extra-lines N] [--truncate-words]");
const QString ExportUsage =
    QStringLiteral("grid export GRID OUT [--fixed] [--delimiter 0..11] [--qualifier 0..2] [--names] [--columns M]");
const QString SortUsage = QStringLiteral(
    "grid sort GRID --column C [--first R] [--last R] [--dates 0|1|2] [--numbers 0|1|2] [--order 0|1|2]");

// A whole number written out in digits (the numeric reader would also take
// expressions and blanks, which an option never means).
bool ReadWholeNumber(const QString &text, int &value)
{
    // Accepts only trimmed text made of digits with at most one leading minus. "12" and "-3" pass,
    // while "+3", "1.5", "" and "-" fail. Only then does ParseIntFlag convert the text, and its
    // error flag decides the final result.
    const QString t = TrimText(text);
    const QString digits = t.startsWith(u'-') ? t.mid(1) : t;
    if (digits.isEmpty() || !AllDigits(digits))
        return false;
    bool error = false;
    value = ParseIntFlag(t, error);
    return !error;
}

// An integer option: absent keeps `value`; false when given but not a whole number in range.
bool IntOption(const CliArgs &args, const QString &name, int &value, int lo = INT_MIN, int hi = INT_MAX)
{
    // An absent option leaves the caller's value untouched, so the value each variable held before
    // the call acts as the default.
    if (!args.hasValue(name))
        return true;
    int v = 0;
    if (!ReadWholeNumber(args.value(name), v) || v < lo || v > hi)
        return false;
    value = v;
    return true;
}

// On a failed read, rc receives what CliCannotRead returns, and the caller returns it as the exit
// code.
bool ReadGridArg(const QString &path, TextGrid &grid, int &rc)
{
    QString error;
    if (!ReadGridFile(path, grid, error)) {
        rc = CliCannotRead(path, error);
        return false;
    }
    return true;
}

int RunGridText(const QStringList &raw)
{
    const CliArgs args = ParseCliArgs(
        raw,
        {QStringLiteral("--mask"), QStringLiteral("--left"), QStringLiteral("--last-table-row"),
         QStringLiteral("--last-row"), QStringLiteral("--first-row"), QStringLiteral("--sheet-width"),
         QStringLiteral("--landscape-width"), QStringLiteral("--font-size"), QStringLiteral("--line-spacing"),
         QStringLiteral("--extra-lines")},
        {QStringLiteral("--landscape"), QStringLiteral("--horizontal-rule"), QStringLiteral("--vertical-rule"),
         QStringLiteral("--stacked"), QStringLiteral("--truncate-words")});
    if (!args.ok || args.positional.size() != 1)
        return CliUsage(TextUsage);

    // req holds this run's choices, while p refers to the object TextPrintParameters returns. The
    // width, font, spacing, extra-line and flag options are written straight into that object.
    TextPrintRequest req;
    TextPrintParams &p = TextPrintParameters();
    // The && chain stops at the first bad option. Any options checked before it keep their new
    // values, but the command then returns the usage. --last-table-row and --last-row have no
    // bounds here.
    bool ok = IntOption(args, QStringLiteral("--last-table-row"), req.lastTableRow)
              && IntOption(args, QStringLiteral("--last-row"), req.lastRow)
              && IntOption(args, QStringLiteral("--first-row"), req.firstRow, 0)
              && IntOption(args, QStringLiteral("--sheet-width"), p.sheetWidthPortrait, 0, 100000)
              && IntOption(args, QStringLiteral("--landscape-width"), p.sheetWidthLandscape, 0, 100000)
              && IntOption(args, QStringLiteral("--font-size"), p.fontSize, 0, 1000)
              && IntOption(args, QStringLiteral("--line-spacing"), p.lineSpacing, 0, 100000)
              && IntOption(args, QStringLiteral("--extra-lines"), p.extraLines, 0, 99);
    // --left is a comma list. Empty pieces are skipped, so "1,,3" inserts 1 and 3. Each number
    // must be 0..255, and the first bad piece fails the whole command.
    if (args.hasValue(QStringLiteral("--left"))) {
        for (const QString &part : args.value(QStringLiteral("--left")).split(u',', Qt::SkipEmptyParts)) {
            int c = 0;
            if (!ReadWholeNumber(part, c) || c < 0 || c > 255) {
                ok = false;
                break;
            }
            req.leftColumns.insert(c);
        }
    }
    if (!ok)
        return CliUsage(TextUsage);
    req.mask = args.value(QStringLiteral("--mask"));
    // Every flag is assigned on each run; an absent flag writes false rather than leaving the
    // previous value in place.
    p.landscape = args.has(QStringLiteral("--landscape"));
    p.horizontalRule = args.has(QStringLiteral("--horizontal-rule"));
    p.verticalRule = args.has(QStringLiteral("--vertical-rule"));
    p.stacked = args.has(QStringLiteral("--stacked"));
    p.truncateWords = args.has(QStringLiteral("--truncate-words"));

    // The grid file is read only after all options have been checked, so bad options print the
    // usage without opening the file.
    int rc = 0;
    if (!ReadGridArg(args.positional[0], req.grid, rc))
        return rc;
    // TextPrintBegin runs before TextPrintGrid. The lines come out first, and the status line is
    // always printed last.
    TextPrintBegin();
    TextPrintGrid(req);
    for (const QString &line : TextPrintLines())
        CliOut(line);
    CliOut(TextPrintStatusLine().text);
    return 0;
}

int RunGridExport(const QStringList &raw)
{
    const CliArgs args = ParseCliArgs(
        raw, {QStringLiteral("--delimiter"), QStringLiteral("--qualifier"), QStringLiteral("--columns")},
        {QStringLiteral("--fixed"), QStringLiteral("--names")});
    // Exactly two positionals are required, GRID and OUT.
    if (!args.ok || args.positional.size() != 2)
        return CliUsage(ExportUsage);
    ExportChoices choices;
    // --delimiter is limited to 0..11 and --qualifier to 0..2. When an option is absent, the value
    // in a fresh ExportChoices is used.
    if (!IntOption(args, QStringLiteral("--delimiter"), choices.delimiter, 0, 11)
        || !IntOption(args, QStringLiteral("--qualifier"), choices.qualifier, 0, 2))
        return CliUsage(ExportUsage);
    choices.fixedWidth = args.has(QStringLiteral("--fixed"));
    choices.fieldNames = args.has(QStringLiteral("--names"));
    choices.columnMask = args.value(QStringLiteral("--columns"));

    TextGrid grid;
    int rc = 0;
    if (!ReadGridArg(args.positional[0], grid, rc))
        return rc;
    // As the window does: a name without an extension gets ".txt".
    const QString out = DefaultExtension(args.positional[1], QStringLiteral("txt"));
    // Errors are reported against the name with its extension added, since that is the file
    // actually written.
    const WriteResult w = ExportGridToFile(grid, choices, out);
    if (!w.ok)
        return CliCannotWrite(out, w.error);
    return 0;
}

int RunGridSort(const QStringList &raw)
{
    const CliArgs args = ParseCliArgs(raw,
                                      {QStringLiteral("--column"), QStringLiteral("--first"), QStringLiteral("--last"),
                                       QStringLiteral("--dates"), QStringLiteral("--numbers"), QStringLiteral("--order")},
                                      {});
    // --column is the only required option; all the others fall back to the defaults set below.
    if (!args.ok || args.positional.size() != 1 || !args.hasValue(QStringLiteral("--column")))
        return CliUsage(SortUsage);
    TextGrid grid;
    int rc = 0;
    if (!ReadGridArg(args.positional[0], grid, rc))
        return rc;
    // By default rows 1 through the last are sorted, so row 0, the titles, stays in place. For
    // example, a 5-row grid sorts rows 1..4. An empty grid gives last = -1.
    int column = 0, first = 1, last = grid.rowCount() - 1, dates = 0, numbers = 0, order = 1;
    // Only --dates, --numbers and --order are range-checked here; column, first and last go to
    // SortGridRows exactly as given.
    if (!IntOption(args, QStringLiteral("--column"), column) || !IntOption(args, QStringLiteral("--first"), first)
        || !IntOption(args, QStringLiteral("--last"), last) || !IntOption(args, QStringLiteral("--dates"), dates, 0, 2)
        || !IntOption(args, QStringLiteral("--numbers"), numbers, 0, 2)
        || !IntOption(args, QStringLiteral("--order"), order, 0, 2))
        return CliUsage(SortUsage);
    SortGridRows(grid, column, first, last, dates, numbers, order);
    // The whole grid is printed, title row and any rows outside first..last included, one
    // TAB-joined line per row.
    for (const QStringList &row : grid.rows)
        CliOut(row.join(u'\t'));
    return 0;
}

const GridSubcommandRegistration textReg{{QStringLiteral("text"), TextUsage, &RunGridText}};
const GridSubcommandRegistration exportReg{{QStringLiteral("export"), ExportUsage, &RunGridExport}};
const GridSubcommandRegistration sortReg{{QStringLiteral("sort"), SortUsage, &RunGridSort}};

} // namespace
