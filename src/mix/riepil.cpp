/*
 * Builds the yearly summary of loads. BuildSummary makes one row per record file of the year's
 * folder, with row 0 holding the headers from SummaryHeaders. FinishSummaryGrid then sorts the
 * data rows by delivery-note number and then by date, and writes a totals row after the last
 * numbered row. SearchSummary copies the matching rows into a new grid with its own spare row,
 * which FinishSummaryGrid can total in the same way. Column SumColNumber holds the running number
 * and SumColFile the file name; the cell formats use the MixNumberCodes passed in, so the totals
 * parse back what the rows show.
 */
#include "mix/riepil.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "mix/mixcalc.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "foundation/sortgrid.h"

namespace {

// IsSummaryTotalsRow recognizes the totals row only by this text in its date cell.
const QString kTotalsText = QStringLiteral("Totali");

QString Blank(double x, int code)
{
    return FormatNumber(code, true, x);
}

// A negative or too large index gives an empty cell rather than an out-of-range access.
QString ItemOf(const QStringList &items, int index)
{
    return index >= 0 && index < items.size() ? items[index] : QString();
}

// These are the same codes SummaryRowOf formats with: cubic for the volume, admixture weights for
// admixtures 1–3, and plain weights for aggregates, cement and water. This lets each column's sum
// parse its cells correctly.
int TotalsCode(int col, const MixNumberCodes &codes)
{
    if (col == SumColCubic)
        return codes.cubic;
    if (col >= SumColAdmixture1 && col <= SumColAdmixture3)
        return codes.admixWeights;
    return codes.weights;
}

QString TotalsUnit(int col)
{
    if (col == SumColCubic)
        return QStringLiteral("mc");
    if (col == SumColWater)
        return QStringLiteral("Lt");
    return QStringLiteral("Kg");
}

// Puts rows first…last in the order the shared sort gives them, with the same
// keys, in n·log n: the shared sort's exchange passes then find nothing to
// swap, so a year of loads is not sorted in quadratic time. Should the two
// ever disagree, the shared sort still has the last word.
void PreorderRows(TextGrid &grid, int column, int first, int last, bool dates)
{
    // Fewer than two rows, or a column the grid lacks, leaves nothing to order.
    if (last <= first || column >= grid.columnCount())
        return;
    // Dates are always compared as numbers. Other columns are compared as numbers only when
    // ColumnLooksNumeric judges them numeric.
    const bool numeric = dates || ColumnLooksNumeric(grid, column, first, last);
    struct Key
    {
        bool isNumber = false;
        double number = 0;
        QString text;
    };
    QList<Key> keys(last - first + 1);
    for (int r = first; r <= last; ++r) {
        Key &k = keys[r - first];
        if (dates) {
            // What the shared sort compares: the date key, as a number when there is one.
            const int key = DateKeyOfText(grid.cell(r, column));
            k.isNumber = key > 0;
            k.number = key;
            // A cell without a date gets key 0, so it is no number, and its text key is that of an
            // empty string. All such rows therefore compare equal and keep their order.
            k.text = SortKey(key == 0 ? QString() : FormatNumber(0, true, key));
            continue;
        }
        const QString cell = grid.cell(r, column);
        if (numeric) {
            bool error = false;
            // Cells are read in code 17. A cell that fails to read stays a non-number and falls
            // back to the text comparison below.
            k.number = ParseNumberFlag(cell, 17, error);
            k.isNumber = !error;
        }
        k.text = SortKey(cell);
    }
    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps rows with equal keys in their current order. That is why the date pass
    // leaves one day's loads in the number order of the pass before it. A number compared with a
    // non-number is compared by text.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Key &ka = keys[a];
        const Key &kb = keys[b];
        if (numeric && ka.isNumber && kb.isNumber)
            return ka.number < kb.number;
        return QString::compare(ka.text, kb.text, Qt::CaseSensitive) < 0;
    });
    QList<QStringList> rows;
    rows.reserve(order.size());
    // All rows of the range are moved out before any is written back, so no row is overwritten
    // while it is still to be read.
    for (int i : order)
        rows.append(std::move(grid.rows[first + i]));
    for (int i = 0; i < int(rows.size()); ++i)
        grid.rows[first + i] = std::move(rows[i]);
}

} // namespace

// A stored value below kSummaryMinLastColumn means the default. A value above the maximum is
// clamped to kSummaryMaxLastColumn.
int SummaryLastColumnOf(int stored)
{
    if (stored < kSummaryMinLastColumn)
        return kSummaryDefaultLastColumn;
    return std::min(stored, kSummaryMaxLastColumn);
}

QStringList SummaryHeaders(const SummaryHeaderInfo &info)
{
    QStringList h(SummaryColumnCount);
    h[SumColNumber] = QStringLiteral("N.");
    h[SumColDdt] = QStringLiteral("DdT N.");
    h[SumColDate] = QStringLiteral("Data");
    h[SumColTime] = QStringLiteral("Ora");
    h[SumColCubic] = QStringLiteral("Peso mc");
    h[SumColCode] = QStringLiteral("Codice");
    // Component columns: the names of the one table, or generic names when
    // every load may come from a different table.
    const int componentCols[] = {6, 7, 8, 9, 10, 11, -1, 13, 14, 15};
    // Entry k = 6 is -1 and is skipped here; its column gets the fixed "Acqua" header below.
    // Generic names follow k: k = 0–4 give "Aggregato n° 1"–"5", k = 5 gives "Cemento", and k = 7,
    // 8, 9 give "Additivo n° 1", "2", "3".
    for (int k = 0; k < kMixComponents; ++k) {
        if (componentCols[k] < 0)
            continue;
        QString name;
        if (info.singleTable)
            name = info.names[size_t(k)];
        else if (k < 5)
            name = QStringLiteral("Aggregato n° ") + IntText(k + 1);
        else if (k == 5)
            name = QStringLiteral("Cemento");
        else
            name = QStringLiteral("Additivo n° ") + IntText(k - 6);
        h[componentCols[k]] = name;
    }
    h[SumColWater] = QStringLiteral("Acqua");
    // The class column gets a header only when tables are partitioned by cement, matching
    // SummaryRowOf, which fills it only then.
    h[SumColClass] = info.byCement ? QStringLiteral("Classe") : QString();
    h[SumColConsistency] = QStringLiteral("Cons");
    h[SumColMaxSize] = QStringLiteral("D.Max");
    h[SumColTrips] = info.tripCaption;
    h[SumColRatio] = QStringLiteral("Rapporto");
    h[SumColCustomer] = QStringLiteral("Cliente");
    h[SumColMixModified] = QStringLiteral("Mix Mod.");
    h[SumColMixModifiedBy] = QStringLiteral("Nome Mod. Perc. Mix");
    h[SumColTestConsistency] = QStringLiteral("Prova Consistenza");
    h[SumColTestDensity] = QStringLiteral("Prova Densità");
    h[SumColTestRatio] = QStringLiteral("Prova Rapp A/C");
    h[SumColTestAir] = QStringLiteral("Prova Aria");
    h[SumColTestTemperature] = QStringLiteral("Prova Temp °C");
    h[SumColTestHardDensity] = QStringLiteral("Prova Densità Ind.");
    h[SumColTestStrength7] = QStringLiteral("Prova Compr 7g");
    // The 14-day column sits right after the 7-day one. SummaryRowOf fills the three strength
    // columns from SumColTestStrength7 onwards.
    h[SumColTestStrength7 + 1] = QStringLiteral("Prova Compr 14g");
    h[SumColTestStrength28] = QStringLiteral("Prova Compr 28g");
    h[SumColYear] = QStringLiteral("Anno");
    h[SumColFile] = QStringLiteral("Nome File");
    return h;
}

// When no partitioning is in force, every load uses the one table. Its component names come from
// column 1 as read after LoadSsaTable(0, 0, 0, 0). The trip header is replaced only by a shared
// caption that is not blank.
SummaryHeaderInfo CurrentSummaryHeaderInfo()
{
    SummaryHeaderInfo info;
    const SsaPartitioning p = CurrentSsaPartitioning();
    info.singleTable = !p.any();
    info.byCement = p.byCement;
    LoadSsaTable(0, 0, 0, 0);
    const SsaColumnData col = ReadSsaColumn(1, true, 0, 0, 0, 0);
    info.names = col.name;
    const QString trip = MixGlobal().shared.captionTripSequence;
    if (!trip.trimmed().isEmpty())
        info.tripCaption = trip;
    return info;
}

// The list stops short of SumColFile, and SumColNumber is left empty. BuildSummary copies columns
// 1 to SumColFile − 1 and sets the running number and file name itself.
QStringList SummaryRowOf(const LoadedMix &m, const MixNumberCodes &codes, const SsaPartitioning &p)
{
    QStringList r(SumColFile);
    r[SumColDdt] = m.number;
    r[SumColDate] = DateToText(m.DateTimePicker1);
    r[SumColTime] = m.Edit_Ore;
    if (!m.Edit_Min.trimmed().isEmpty())
        r[SumColTime] += QStringLiteral(": ") + m.Edit_Min;
    // The stored volume text is parsed and formatted again in the cubic code, so the cell has the
    // form the totals read back.
    r[SumColCubic] = Blank(ParseNumberQuiet(m.Edit_TotMc, codes.cubic), codes.cubic);
    r[SumColCode] = m.RadioButton_Pgar ? ItemOf(StrengthClassItems(m, true), m.ComboBox_R15)
                                       : ItemOf(DosageClassItems(m, true), m.ComboBox_D150);

    std::array<double, kMixComponents> ps{};
    for (int k = 0; k < kMixComponents; ++k)
        ps[size_t(k)] = ParseNumberQuiet(m.Edit_Ps[size_t(k)], k >= 7 ? codes.admixWeights : codes.weights);
    r[SumColAggregate1] = Blank(ps[0], codes.weights);
    // The scale shows progressive weighings: each further aggregate's own mass
    // is the step from the weighing before it.
    for (int k = 1; k < kMixAggregates; ++k) {
        // For example, scale readings of 1000, 1800 and 2500 for aggregates 1–3 give cells of
        // 1000, 800 and 700. An aggregate whose row is hidden, or whose reading is zero, leaves
        // its cell empty.
        if (!MixRowVisible(m, k + 1, codes, p) || IsZero(ps[size_t(k)]))
            continue;
        r[SumColAggregate1 + k] = Blank(RoundToFormat(codes.weights, ps[size_t(k)] - ps[size_t(k - 1)]), codes.weights);
    }
    r[SumColCement] = Blank(ps[5], codes.weights);
    r[SumColWater] = Blank(ps[6], codes.weights);
    for (int k = 0; k < 3; ++k)
        r[SumColAdmixture1 + k] = Blank(ps[size_t(7 + k)], codes.admixWeights);

    if (p.byCement)
        r[SumColClass] = ItemOf(CementClassItems(), m.ComboBox_325);
    r[SumColConsistency] = ItemOf(ConsistencyClassItems(), m.ComboBox_ClsCons).trimmed();
    r[SumColMaxSize] = m.Edit_Dim;
    r[SumColTrips] = m.Edit4 + QStringLiteral(" di ") + m.Edit5;
    r[SumColRatio] = m.Label49;
    r[SumColCustomer] = m.Edit_Cli;
    if (m.mixClassR != -3 || m.mixClassD != -3) {
        r[SumColMixModified] = QStringLiteral("S");
        r[SumColMixModifiedBy] = m.Edit_MixMod;
    }
    r[SumColTestConsistency] = m.Edit_6;
    r[SumColTestDensity] = m.Edit_7;
    r[SumColTestRatio] = Blank(m.testRatio, 10);
    r[SumColTestAir] = m.Edit_9;
    r[SumColTestTemperature] = m.Edit_10;
    r[SumColTestHardDensity] = Blank(m.testDensity, 1);
    // The three test means go to the 7-, 14- and 28-day columns, in that order.
    for (int i = 0; i < 3; ++i)
        r[SumColTestStrength7 + i] = Blank(m.testMean[size_t(i)], 10);
    r[SumColYear] = QString::number(m.year);
    return r;
}

namespace {

// The record entries of a folder by name, with what the listing already knows
// of each (so that no entry needs a second look at the disk).
QFileInfoList RecordEntries(const QString &folder)
{
    // Entries that are no regular file (a dangling link, a pipe) are listed
    // too: they show as records that cannot be read.
    QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("MixCar_*.Rmc")},
                                                       QDir::Files | QDir::System | QDir::Hidden, QDir::NoSort);
    // Sorting by name with a case-sensitive comparison makes the order independent of the file
    // system's listing. BuildSummary's rows and SummaryRecordFiles therefore agree.
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
    return entries;
}

} // namespace

// Names come in BuildSummary's order, so the name at index i is the file of grid row i + 1.
QStringList SummaryRecordFiles(const QString &folder)
{
    QStringList names;
    for (const QFileInfo &e : RecordEntries(folder))
        names << e.fileName();
    return names;
}

// The grid holds a header row, one row per file and a spare row, with at least two rows in all.
// For example, three files give five rows.
SummaryBuild BuildSummary(int year, const QStringList &headers, const std::function<void(int, int)> &progress)
{
    SummaryBuild b;
    b.year = year;
    const QString folder = YearFolder(year);
    const QFileInfoList files = RecordEntries(folder);
    b.fileCount = int(files.size());
    b.grid.resize(std::max(2, b.fileCount + 2), SummaryColumnCount);
    for (int c = 0; c < SummaryColumnCount && c < headers.size(); ++c)
        b.grid.rows[0][c] = headers[c];

    const MixNumberCodes codes = CurrentMixNumberCodes();
    const SsaPartitioning p = CurrentSsaPartitioning();
    for (int i = 0; i < b.fileCount; ++i) {
        const int row = i + 1;
        QStringList &cells = b.grid.rows[row];
        cells[SumColFile] = files[i].fileName();
        LoadedMix m;
        // An entry that is not a regular file, or does not load, keeps only its file name. Its
        // number and delivery-note cells stay empty.
        if (files[i].isFile() && LoadRecord(files[i].filePath(), m)) {
            const QStringList filled = SummaryRowOf(m, codes, p);
            for (int c = 1; c < SumColFile; ++c)
                cells[c] = filled[c];
            cells[SumColNumber] = QString::number(row);
        }
        // Progress is reported every 64 files and on the last one. With 130 files, the calls are
        // (1, 130), (65, 130), (129, 130) and (130, 130).
        if (progress && (i % 64 == 0 || i + 1 == b.fileCount))
            progress(i + 1, b.fileCount);
    }
    return b;
}

// Rows are scanned from the bottom. Rows without a delivery-note number below the last numbered
// one are not counted, and the result is 0 when no row is numbered.
int SummaryLastDataRow(const TextGrid &grid)
{
    for (int r = grid.rowCount() - 1; r >= 1; --r)
        if (!grid.cell(r, SumColDdt).trimmed().isEmpty())
            return r;
    return 0;
}

bool IsSummaryTotalsRow(const TextGrid &grid, int row)
{
    return row > 0 && grid.cell(row, SumColDate) == kTotalsText;
}

int FinishSummaryGrid(TextGrid &grid, const MixNumberCodes &codes)
{
    int last = SummaryLastDataRow(grid);
    // Two passes of the stable sort: by number, then by date, so that one
    // day's loads stay in delivery-note order.
    PreorderRows(grid, SumColDdt, 1, last, false);
    SortGridRows(grid, SumColDdt, 1, last, 0, 2, 1);
    PreorderRows(grid, SumColDate, 1, last, true);
    SortGridRows(grid, SumColDate, 1, last, 1, 0, 1);
    // The last row is found again because sorting may have moved rows without a number within the
    // range.
    last = SummaryLastDataRow(grid);
    // With fewer than two data rows, no totals row is written, and 0 tells the caller so.
    if (last < 2)
        return 0;
    const int totals = last + 1;
    // A record without a delivery-note number (damaged, or not readable) may
    // sit right after the last numbered one: the totals go in a row of their
    // own before it instead of over it.
    if (totals < grid.rowCount()) {
        const QStringList &next = grid.rows[totals];
        if (std::any_of(next.begin(), next.end(), [](const QString &c) { return !c.isEmpty(); }))
            grid.rows.insert(totals, QStringList(std::max(grid.columnCount(), int(SummaryColumnCount))));
    }
    // When the grid has no row after the last numbered one, it grows by one to hold the totals.
    if (grid.rowCount() <= totals)
        grid.resize(totals + 1, std::max(grid.columnCount(), int(SummaryColumnCount)));
    QStringList &row = grid.rows[totals];
    // The row may still hold an earlier totals row, so it is cleared first and padded to full
    // width.
    for (QString &c : row)
        c.clear();
    while (row.size() < SummaryColumnCount)
        row.append(QString());
    row[SumColDate] = kTotalsText;
    // Only data rows 1 to last are summed. Each column is parsed in its own code, and the code
    // column is skipped.
    for (int col = SumColCubic; col <= SumColAdmixture3; ++col) {
        if (col == SumColCode)
            continue;
        const int code = TotalsCode(col, codes);
        double sum = 0;
        for (int r = 1; r <= last; ++r)
            sum += ParseNumberQuiet(grid.cell(r, col), code);
        const QString text = FormatNumber(code, true, sum);
        // A sum that formats as empty stays empty, without its unit.
        row[col] = text.isEmpty() ? QString() : text + QLatin1Char(' ') + TotalsUnit(col);
    }
    return totals;
}

QStringList SummarySearchItems()
{
    return {QStringLiteral("che contengono"),     QStringLiteral("uguali a"),
            QStringLiteral("che iniziano con"),   QStringLiteral("che NON contengono"),
            QStringLiteral("DIVERSI da"),         QStringLiteral("che NON iniziano con")};
}

// Both texts are trimmed and upper-cased, so matching ignores case. With an empty search text,
// "contains" matches nothing and "does not contain" matches everything, while "begins with"
// matches every cell.
bool SummaryCellMatches(const QString &cellText, SummarySearch kind, const QString &searchText)
{
    const QString cell = cellText.trimmed().toUpper();
    const QString text = searchText.trimmed().toUpper();
    // An empty text is never contained in anything, but every text begins with it.
    const bool contains = !text.isEmpty() && cell.contains(text);
    const bool begins = cell.left(int(text.size())) == text;
    switch (kind) {
    case SummarySearch::Contains:
        return contains;
    case SummarySearch::Equals:
        return cell == text;
    case SummarySearch::BeginsWith:
        return begins;
    case SummarySearch::NotContains:
        return !contains;
    case SummarySearch::Differs:
        return cell != text;
    case SummarySearch::NotBeginsWith:
        return !begins;
    }
    return false;
}

// Row 0 is copied as the header. Matching rows are padded to full width, and renumbering from 1
// covers only rows with a file name and a delivery-note number. matches counts only the rows with
// a file name.
TextGrid SearchSummary(const TextGrid &full, int column, SummarySearch kind, const QString &text, int &matches)
{
    matches = 0;
    int numbered = 0;
    TextGrid out;
    out.rows.append(full.rowCount() > 0 ? full.rows[0] : QStringList(SummaryColumnCount));
    for (int r = 1; r < full.rowCount(); ++r) {
        if (!SummaryCellMatches(full.cell(r, column), kind, text))
            continue;
        QStringList row = full.rows[r];
        while (row.size() < SummaryColumnCount)
            row.append(QString());
        // The spare row matches like any other but is no record: it is neither
        // numbered nor counted.
        if (!row[SumColFile].isEmpty()) {
            ++matches;
            if (!row[SumColDdt].isEmpty())
                row[SumColNumber] = QString::number(++numbered);
        }
        out.rows.append(row);
    }
    // Room for the totals row.
    out.resize(std::max(2, out.rowCount() + 1), SummaryColumnCount);
    return out;
}

QString SummaryCountText(int files, int year)
{
    return QString::number(files) + QStringLiteral(" documenti trovati per l'anno ") + QString::number(year);
}

// Shows the number of matches over all files, for example "3/120".
QString SummarySearchCountText(int matches, int files)
{
    return QString::number(matches) + QLatin1Char('/') + QString::number(files) + QStringLiteral(" documenti trovati");
}

QString SummaryCaption(int year)
{
    return QStringLiteral("Riepilogo Carichi Mix relativi all’anno ") + QString::number(year);
}
