/*
 * Builds the fixed-pitch text of a grid print as a list of lines, in one process-wide state shared
 * by every function here. TextPrintBegin applies the limits and empties the text. TextPrintLine
 * and TextPrintGrid fill a pending line that starts as one blank, and move it into the list when
 * it closes; the getters then read the result. TextPrintGrid fits the chosen columns to the
 * characters the sheet allows, by narrowing them, stacking cells on several lines or splitting
 * cell text onto extra lines.
 */
#include "tableprint/textprint.h"

#include <cmath>

#include "foundation/numbers.h"
#include "foundation/text.h"

namespace {

constexpr int MaxPrintedColumn = 100; // columns above are never measured or printed
// The split layout never writes more continuation lines than this, though ApplyTextPrintLimits
// lets extraLines reach 99.
constexpr int MaxExtraLines = 10;
constexpr int MaxNarrowingSteps = 100;

// One text print from one TextPrintBegin to the next; separator is '|' with the vertical rule,
// else a blank.
struct TextPrintState
{
    TextPrintParams params;
    QStringList lines;
    QString pending = QStringLiteral(" ");
    QChar separator = u' ';
    int fontSize = 9;
    TextPrintStatus status;
    qsizetype lineReserve = 0; // length of a table line, so that lines grow once
};

TextPrintState &state()
{
    static TextPrintState s;
    return s;
}

// The cell as PadLeft/PadRight see it: without leading and trailing characters below 33.
QStringView Trimmed(const QString &text)
{
    // Characters below 33 are the space and the control characters, so tabs and line ends are
    // trimmed too.
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() < 33)
        ++b;
    while (e > b && text[e - 1].unicode() < 33)
        --e;
    return QStringView(text).mid(b, e - b);
}

// Appends the trimmed text cut and padded to `width` (spaces after it when
// left-aligned, before it otherwise). The same as PadRight/PadLeft, written in
// place because a year of loads is hundreds of thousands of cells.
void AppendPadded(QString &line, const QString &text, int width, bool left)
{
    // A width of 0 can come from the proportional narrowing, and the cell then takes no room.
    // Example at width 5: "  abc " gives "abc  " left-aligned and "  abc" otherwise, while
    // "abcdefg" gives "abcde".
    if (width <= 0)
        return;
    const QStringView s = Trimmed(text).left(width);
    const qsizetype fill = width - s.size();
    if (left) {
        line.append(s);
        line.resize(line.size() + fill, u' ');
    } else {
        line.resize(line.size() + fill, u' ');
        line.append(s);
    }
}

// Separator rule: a pending line that is still " " gets a separator in front
// of a text that holds one, so that table lines start with " |".
void AppendPending(TextPrintState &st, QString &line, const QString &text)
{
    // Only a fresh pending line qualifies. With '|' as separator, "a|b" gives " |a|b", while a
    // rule of '_' gets nothing.
    if (line.size() == 1 && line[0] == u' ' && text.contains(st.separator))
        line.append(st.separator);
    line.append(text);
}

// Appending a padded cell and its separator: the text always holds the separator.
void AppendCell(TextPrintState &st, QString &line, const QString &cell, int width, bool left)
{
    // Only the first cell of a line writes the opening separator, and each cell then closes with
    // one: " |a  |b |".
    if (line.size() == 1 && line[0] == u' ')
        line.append(st.separator);
    AppendPadded(line, cell, width, left);
    line.append(st.separator);
}

// Reserving the table line length keeps the appends of a row from reallocating.
void ClosePending(TextPrintState &st)
{
    st.lines.append(st.pending);
    st.pending = QString();
    st.pending.reserve(st.lineReserve);
    st.pending.append(u' ');
}

int Rnd(double x)
{
    return int(std::lround(x));
}

bool BlankAfterSeparators(const QString &line, QChar separator)
{
    for (QChar c : line)
        if (c != u' ' && c != separator)
            return false;
    return true;
}

} // namespace

TextPrintParams &TextPrintParameters()
{
    return state().params;
}

void ApplyTextPrintLimits(TextPrintParams &p)
{
    if (p.sheetWidthPortrait <= 10)
        p.sheetWidthPortrait = 210;
    if (p.sheetWidthLandscape <= 10)
        p.sheetWidthLandscape = 297;
    if (p.fontSize < 4)
        p.fontSize = 9;
    if (p.lineSpacing > 300)
        p.lineSpacing = 1;
    p.extraLines = std::clamp(p.extraLines, 0, 99);
}

void ResetTextPrint()
{
    state() = TextPrintState();
}

QString TextPrintFontName()
{
    return QStringLiteral("Courier New");
}

int TextPrintLineChars(int sheetWidthMm, int fontSize)
{
    // Example: 210 mm at size 9 gives 191.1 / 1.89, about 101.11, which rounds to 101; minus 1
    // leaves 100 characters.
    return Rnd(sheetWidthMm * 0.91 / (fontSize * 0.21)) - 1;
}

void TextPrintBegin()
{
    TextPrintState &st = state();
    ApplyTextPrintLimits(st.params);
    st.lines.clear();
    st.pending = QStringLiteral(" ");
    st.separator = st.params.verticalRule ? u'|' : u' ';
    st.fontSize = st.params.fontSize;
    st.status = TextPrintStatus();
    st.lineReserve = 0;
}

void TextPrintLine(const QString &text)
{
    TextPrintState &st = state();
    AppendPending(st, st.pending, text);
    ClosePending(st);
}

const QStringList &TextPrintLines()
{
    return state().lines;
}

int TextPrintFontSize()
{
    return state().fontSize;
}

const TextPrintStatus &TextPrintStatusLine()
{
    return state().status;
}

void TextPrintGrid(const TextPrintRequest &req)
{
    TextPrintState &st = state();
    const TextPrintParams &p = st.params;
    // Set again because a previous grid leaves the separator a blank after its last table row.
    st.separator = p.verticalRule ? u'|' : u' ';

    const QString mask = req.mask.isEmpty() ? QStringLiteral("SSSSSSSSS") : req.mask;
    // Only columns marked 'S' within the grid's columns print; columns past the mask's end are
    // left out.
    const int gridColumns = std::min(req.grid.columnCount(), MaxPrintedColumn + 1);
    QList<int> printed;
    for (int c = 0; c < gridColumns && c < mask.size(); ++c)
        if (mask[c] == u'S')
            printed.append(c);
    if (printed.isEmpty())
        return;

    const int lastRow = req.lastRow < 0 ? req.grid.rowCount() - 1 : std::min(req.lastRow, req.grid.rowCount() - 1);
    const int lastTableRow = (req.lastTableRow == 0 || req.lastTableRow == -3) ? lastRow : req.lastTableRow;
    const bool titlesSeparated = req.lastTableRow != -3;

    // 1. Line length.
    const int chars = TextPrintLineChars(p.landscape ? p.sheetWidthLandscape : p.sheetWidthPortrait, p.fontSize);

    // 2. Column widths.
    QList<int> widths(gridColumns, 1);
    auto measure = [&](int fromRow) {
        for (int c : printed)
            widths[c] = 1;
        for (int r = std::max(0, fromRow); r <= lastRow; ++r) {
            const QStringList &row = req.grid.rows[r];
            for (int c : printed)
                if (c < row.size())
                    widths[c] = std::max(widths[c], int(Trimmed(row[c]).size()));
        }
    };
    auto sumWidths = [&]() {
        int t = 0;
        for (int c : printed)
            t += widths[c];
        return t;
    };
    measure(req.firstRow);
    int total = sumWidths();
    const int count = int(printed.size());
    // The line is too wide with the titles included. Measuring again from row 1 keeps long titles
    // from widening their columns; the titles are then cut to the data width.
    if (chars < total && req.firstRow == 0 && !p.stacked) {
        measure(1);
        total = sumWidths();
    }
    // One character per column is kept for its separator. Example: 100 characters and 8 columns
    // leave 92 for the cell text.
    const int available = chars - count;
    const bool fits = available >= total;

    st.status.text = QStringLiteral("Larghezza stampa car. ") + TwoDigitInt(count + total) + QStringLiteral(" / ")
                     + TwoDigitInt(chars);
    st.status.tooWide = !fits;
    if (!fits)
        st.status.text += (p.stacked || p.extraLines > 0) ? QStringLiteral(" (Dati divisi su più righe)")
                                                          : QStringLiteral(" (Attenzione st. troppo larga)");

    // A grid that fits takes one line per row whatever the options; stacked wins over split when
    // both are set.
    const bool stacked = !fits && p.stacked;
    const bool split = !fits && !stacked && p.extraLines > 0;
    const int extraLines = split ? std::min(p.extraLines, MaxExtraLines) : 0;

    if (!stacked && total > available) {
        // Narrowing: the widest column not yet narrowed in this pass gives up
        // the excess, at most half its width.
        QSet<int> narrowed;
        // Example: widths 10 and 10, available 8. The first gives 5 (total 15), then the second
        // gives 5 (total 10). Both are now narrowed, so the pass restarts, and the first, winning
        // the tie, gives the remaining 2: widths 3 and 5.
        for (int step = 0; step < MaxNarrowingSteps && total > available; ++step) {
            if (narrowed.size() == printed.size())
                narrowed.clear();
            int pick = -1;
            for (int c : printed)
                if (!narrowed.contains(c) && (pick < 0 || widths[c] > widths[pick]))
                    pick = c;
            const int cut = std::min(total - available, widths[pick] / 2);
            widths[pick] -= cut;
            total -= cut;
            narrowed.insert(pick);
        }
        // Reached when widths of 1 can no longer be halved or the steps ran out; scaling by
        // available/total and rounding may leave a width of 0.
        if (total > available) {
            const int before = total;
            for (int c : printed)
                widths[c] = std::max(0, Rnd(double(widths[c]) * available / before));
            total = sumWidths();
        }
    }

    // The rule length is one more than the cells and separators, standing in for the opening
    // separator, so the rules printed after the pending blank match the table lines.
    int lineLength = 1;
    for (int c : printed)
        lineLength += widths[c] + 1;
    st.lineReserve = stacked ? available + 8 : lineLength + 2;
    const QString solidRule(lineLength, u'_');
    const QString dashedRule(lineLength, u'-');

    // 3. Rows.
    QList<QString> continuation(extraLines);
    for (int r = 0; r <= lastRow; ++r) {
        // A solid rule goes above the titles and, unless lastTableRow is -3, under them. Every
        // other row gets lineSpacing - 1 blank lines and, inside the table, a dashed rule.
        if (r == 0 || (r == 1 && titlesSeparated)) {
            TextPrintLine(solidRule);
        } else {
            for (int i = 1; i < p.lineSpacing; ++i)
                TextPrintLine(QString());
            if (p.horizontalRule && r <= lastTableRow)
                TextPrintLine(dashedRule);
        }

        const QStringList &row = r < req.grid.rowCount() ? req.grid.rows[r] : QStringList();
        auto cellOf = [&row](int c) { return c < row.size() ? row[c] : QString(); };

        // Cells are padded to width + 5. A new line starts before a cell that would pass the
        // available width, but the first cell of a line is always written.
        if (stacked) {
            bool firstOfLine = true;
            for (int c : printed) {
                const int w = widths[c];
                if (!firstOfLine && st.pending.size() + w + 6 > available) {
                    ClosePending(st);
                    firstOfLine = true;
                }
                AppendCell(st, st.pending, cellOf(c), w + 5, req.leftColumns.contains(c));
                firstOfLine = false;
            }
            ClosePending(st);
        } else if (split) {
            for (QString &line : continuation)
                line = QStringLiteral(" ");
            for (int c : printed) {
                const int w = widths[c];
                const bool left = req.leftColumns.contains(c);
                QString rest = cellOf(c);
                auto takePiece = [&]() {
                    if (p.truncateWords) {
                        const QString t = rest.left(std::max(w, 1));
                        rest = rest.mid(std::max(w, 1));
                        return t;
                    }
                    return WrapTake(rest, w);
                };
                AppendCell(st, st.pending, takePiece(), w, left);
                for (QString &line : continuation)
                    AppendCell(st, line, rest.isEmpty() ? QString() : takePiece(), w, left);
            }
            ClosePending(st);
            // Continuation lines are kept up to the first one holding nothing but blanks and
            // separators; that line and all later ones are dropped.
            for (const QString &line : continuation) {
                if (BlankAfterSeparators(line, st.separator))
                    break;
                st.lines.append(line);
            }
        } else {
            for (int c : printed)
                AppendCell(st, st.pending, cellOf(c), widths[c], req.leftColumns.contains(c));
            ClosePending(st);
        }

        // Rows after this one print with blanks for separators and without dashed rules.
        if (r == lastTableRow) {
            TextPrintLine(solidRule);
            st.separator = u' ';
        }
    }
}
