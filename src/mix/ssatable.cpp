/*
 * Reads and writes SSA table files and keeps one process-wide current table with its selection,
 * switch override and folder override in a lazily built static state. A selection is first passed
 * through ApplyPartitioning, then turned into a file name in SsaFolder. ReadSsaTableFile fills the
 * grid and recomputes the totals. SaveSsaTable writes through SsaTableBytes, whose layout must
 * stay in step with the reader. The state is registered with RegisterStateReset, so a program-wide
 * reset also clears it.
 */
#include "mix/ssatable.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/mixglobal.h"
#include "mix/mixlines.h"
#include "mix/paramfile.h"
#include "platform/fileread.h"
#include "platform/filewrite.h"
#include "foundation/programstate.h"

const QString kSsaEndMarker = QLatin1String(EndMarkerLine);

namespace {

// Blank lines written after the header and after each column block; the reader jumps to the next
// marker, so it never depends on these counts.
constexpr int kHeaderReserved = 120;
constexpr int kBlockReserved = 10;
// Grid rows stored in each column block, in file order.
constexpr int kStoredRows[] = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};
// 11 entries. Row 7 (aggregate totals) is not stored because the reader recomputes it. The reader
// maps stored index i back to row i+1 for i≤5 and to row i+2 after that, e.g. i=6 → row 8
// (cement).
constexpr int kStoredRowCount = int(sizeof(kStoredRows) / sizeof(kStoredRows[0]));

// Clamps into 0..hi, e.g. 7 with hi 4 gives 4 and -1 gives 0.
int clampIndex(int v, int hi)
{
    return v < 0 ? 0 : (v > hi ? hi : v);
}

// loadedOnce stops the first CurrentSsaTable call from wiping a table already filled by
// LoadSsaTableFromFile.
struct SsaState
{
    SsaTable table;
    SsaSelection selection;
    bool loadedOnce = false;
    bool partitioningOverridden = false;
    SsaPartitioning partitioning;
    QString folderOverride;
};

// Built on the first call; ResetSsaState replaces it with a fresh default.
SsaState &state()
{
    static SsaState s;
    return s;
}

// Used as the revision date of new tables and of files whose stored date is below 10.
double todayDayNumber()
{
    return MakeDate(TodayDay(), TodayMonth(), TodayYear());
}

} // namespace

// Odd columns 3–37 hold percentages; the even column after each one holds that class's mass.
bool IsSsaMixColumn(int col)
{
    return col >= 3 && col <= 37 && col % 2 == 1;
}

// Ranges are cement 0–2, consistency 0–4, aggregate 0–4, admixture 0–1. For example, cement 5 with
// its switch on becomes 2, and any index whose switch is off becomes 0.
SsaSelection ApplyPartitioning(const SsaSelection &s, const SsaPartitioning &p)
{
    SsaSelection out;
    out.cement = p.byCement ? clampIndex(s.cement, 2) : 0;
    out.consistency = p.byConsistency ? clampIndex(s.consistency, 4) : 0;
    out.aggregate = p.byAggregate ? clampIndex(s.aggregate, 4) : 0;
    out.admixture = p.byAdmixture ? clampIndex(s.admixture, 1) : 0;
    return out;
}

// Names go over the mass column (percent column + 1). Strength class k uses mass column 2k+4 and
// dosage class k uses 2k+22, so k=8 reaches columns 20 and 38. Classes beyond the list's length
// get "-".
void ApplySsaClassHeaders(SsaTable &t)
{
    const QStringList r = ClassNameItems(t.customStrength ? t.strengthList : kDefaultStrengthNames);
    const QStringList d = ClassNameItems(t.customDosage ? t.dosageList : kDefaultDosageNames);
    for (int k = 0; k < 9; ++k) {
        t.cell(0, SsaPercentColumn(k, true) + 1) = k < r.size() ? r[k] : QStringLiteral("-");
        t.cell(0, SsaPercentColumn(k, false) + 1) = k < d.size() ? d[k] : QStringLiteral("-");
    }
}

// Row layout: 1 headers, 2–6 aggregates, 7 totals, 8 cement, 9 water, 10–12 admixtures, 13 grand
// total. Column 1 holds names and column 2 holds absorption. Cells outside these labels stay
// empty.
void ResetSsaGrid(SsaTable &t, const SsaSelection &sel, const SsaPartitioning &p)
{
    for (auto &row : t.cells)
        for (auto &c : row)
            c.clear();
    t.cell(0, 1) = QStringLiteral("Componenti");
    t.cell(1, 1) = QStringLiteral("Nome");
    t.cell(0, 2) = QStringLiteral("Assorb.");
    t.cell(1, 2) = QStringLiteral("  %");
    for (int col = 3; col < kSsaCols; ++col) {
        if (IsSsaMixColumn(col)) {
            t.cell(0, col) = QStringLiteral("Mix");
            t.cell(1, col) = QStringLiteral(" %");
        } else {
            t.cell(1, col) = QStringLiteral("Kg");
        }
    }
    ApplySsaClassHeaders(t);
    for (int i = 1; i <= 5; ++i)
        t.cell(i + 1, 0) = QStringLiteral("Aggregato n° ") + QString::number(i);
    t.cell(kSsaTotalsRow, 0) = QStringLiteral("Totali");
    t.cell(8, 0) = QStringLiteral("Cemento");
    t.cell(9, 0) = QStringLiteral("Acqua");
    const bool without = p.byAdmixture && sel.admixture == 1;
    for (int i = 1; i <= 3; ++i)
        t.cell(9 + i, 0) = without ? QStringLiteral("-") : QStringLiteral("Additivo ") + QString::number(i);
    t.cell(kSsaGrandTotalRow, 0) = QStringLiteral("Totale CLS Kg/mc");
}

void ResetSsaTable(SsaTable &t, double today, const SsaSelection &sel, const SsaPartitioning &p)
{
    t.revisionDate = today;
    t.revisionNumber = QStringLiteral("1");
    t.customStrength = false;
    t.customDosage = false;
    t.strengthList.clear();
    t.dosageList.clear();
    for (auto &n : t.notes)
        n.clear();
    ResetSsaGrid(t, sel, p);
}

// For each of the 18 classes, aggregate rows 2–6 are summed into row 7, both mass and percent. The
// grand total adds rows 8–12 to the aggregate mass, e.g. 1700+300+180+3 = 2183. Admixture rows
// 10–12 are read with the admixture code. One unreadable cell anywhere makes the result false.
bool ComputeSsaTotalsOf(SsaTable &t, const MixNumberCodes &codes)
{
    bool bad = false;
    for (int k = 0; k < 18; ++k) {
        const int mix = k < 9 ? SsaPercentColumn(k, true) : SsaPercentColumn(k - 9, false);
        const int mass = mix + 1;
        double sum = 0;
        double pct = 0;
        for (int row = 2; row <= 6; ++row) {
            sum += ParseNumberFlag(t.cell(row, mass), codes.weights, bad);
            pct += ParseNumberFlag(t.cell(row, mix), codes.percentages, bad);
        }
        t.cell(kSsaTotalsRow, mass) = FormatNumber(codes.weights, true, sum);
        t.cell(kSsaTotalsRow, mix) = FormatNumber(codes.percentages, true, pct);
        double total = sum;
        for (int row = 8; row <= 12; ++row)
            total += ParseNumberFlag(t.cell(row, mass), row >= 10 ? codes.admixWeights : codes.weights, bad);
        t.cell(kSsaGrandTotalRow, mass) = FormatNumber(codes.weights, true, total);
    }
    return !bad;
}

// Every switch that is off collapses its index to 0, so all switches off give
// "TabellaSSA_325_S1_D1.TbS" for any selection. The "_N" suffix appears only with the admixture
// switch on and index 1.
QString SsaFileNameOf(const SsaSelection &selIn, const SsaPartitioning &p)
{
    static const char *const cementCodes[] = {"325", "425", "525"};
    const SsaSelection sel = ApplyPartitioning(selIn, p);
    QString name = QStringLiteral("TabellaSSA_") + QLatin1String(cementCodes[sel.cement]) + QStringLiteral("_S")
                   + QString::number(sel.consistency + 1) + QStringLiteral("_D") + QString::number(sel.aggregate + 1);
    if (p.byAdmixture && sel.admixture == 1)
        name += QStringLiteral("_N");
    return name + QStringLiteral(".TbS");
}

// Parts whose switch is off stay empty but are still joined by spaces. Aggregate types 0–2 get the
// "D.max" prefix, while types 3–4 show only their label.
QString SsaTableDescriptionOf(const SsaSelection &selIn, const SsaPartitioning &p, const QStringList &labels)
{
    const SsaSelection sel = ApplyPartitioning(selIn, p);
    QString cement, consistency, aggregate, admixture;
    if (p.byCement)
        cement = CementClassItems().value(sel.cement);
    if (p.byConsistency)
        consistency = QStringLiteral("- S") + QString::number(sel.consistency + 1);
    if (p.byAggregate) {
        const QString label = labels.value(sel.aggregate);
        aggregate = sel.aggregate <= 2 ? QStringLiteral("- D.max ") + label : QStringLiteral("- ") + label;
    }
    if (p.byAdmixture)
        admixture = sel.admixture == 0 ? QStringLiteral("- con Additivo") : QStringLiteral("- senza Additivo");
    return cement + QLatin1Char(' ') + consistency + QLatin1Char(' ') + aggregate + QLatin1Char(' ') + admixture;
}

// The custom lists are cleared before the read, so a failed read (which resets) and a short file
// both leave them empty rather than stale.
bool ReadSsaTableFile(const QString &path, SsaTable &t, const SsaSelection &sel, const SsaPartitioning &p,
                      const MixNumberCodes &codes, double today, bool &badNumbers)
{
    t.customStrength = false;
    t.customDosage = false;
    t.strengthList.clear();
    t.dosageList.clear();

    const ReadResult file = ReadFileWhole(path, MaxReadBytes);
    if (!file.ok) {
        ResetSsaTable(t, today, sel, p);
        return false;
    }
    const QByteArray &bytes = file.bytes;

    bool bad = false;
    ScrambledLines in(bytes);
    const double date = in.nextReal(bad);
    // A stored date below 10 counts as missing and takes today's date.
    t.revisionDate = date < 10 ? today : date;
    t.revisionNumber = in.next();
    t.customStrength = in.next() != QLatin1String("0");
    t.customDosage = in.next() != QLatin1String("0");
    t.strengthList = in.next();
    t.dosageList = in.next();
    for (auto &n : t.notes)
        n = in.next();
    // Skips the reserved blank header lines up to the marker.
    in.skipToMarker();
    const int rows = in.nextInt(bad);
    const int cols = in.nextInt(bad);
    // Must follow the reading of the custom lists, because ApplySsaClassHeaders inside it takes
    // the row-0 headers from them.
    ResetSsaGrid(t, sel, p);
    // Columns beyond the stored count or the grid are left empty. Each block ends at its marker,
    // so extra stored rows or blank lines in a block are skipped. The atEnd check stops a
    // truncated file without reading past its end.
    for (int c = 1; c < kSsaCols && c <= cols; ++c) {
        for (int i = 1; i <= rows && !in.atEnd(); ++i) {
            const QString line = in.next();
            const int row = i <= 5 ? i + 1 : i + 2;
            if (row < kSsaRows)
                t.cell(row, c) = line.left(MaxFieldLength);
        }
        in.skipToMarker();
    }
    // Only the header numbers (date, row and column counts) can set this flag, since cells are
    // read as text.
    badNumbers = bad;
    ReportBadNumbers(bad, path);
    ReportBadNumbers(!ComputeSsaTotalsOf(t, codes), QStringLiteral("nel calcolo dei totali "));
    return true;
}

// Clears rows 8–12 in place, which changes the caller's table too.
QByteArray SsaTableBytes(SsaTable &t)
{
    for (int row = 8; row <= 12; ++row)
        for (int col = 2; col < kSsaCols; ++col)
            if (col == 2 || IsSsaMixColumn(col))
                t.cell(row, col).clear();
    // Layout mirrored by ReadSsaTableFile: header fields, reserved blanks, marker, counts 11 and
    // 38, then columns 1–38, each with its 11 stored rows, blanks and a marker.
    ParamWriter w(true);
    w.writeReal(t.revisionDate);
    w.writeText(t.revisionNumber);
    w.writeBool(t.customStrength);
    w.writeBool(t.customDosage);
    w.writeText(t.strengthList);
    w.writeText(t.dosageList);
    for (const auto &n : t.notes)
        w.writeText(n);
    w.writeEmptyLines(kHeaderReserved);
    w.writeEndMarker();
    w.writeInt(kSsaRows - 3);
    w.writeInt(kSsaCols - 1);
    for (int c = 1; c < kSsaCols; ++c) {
        for (int i = 0; i < kStoredRowCount; ++i)
            w.writeText(t.cell(kStoredRows[i], c));
        w.writeEmptyLines(kBlockReserved);
        w.writeEndMarker();
    }
    return w.bytes();
}

bool WriteSsaTableFile(const QString &path, SsaTable &t, QString &error)
{
    const WriteResult r = WriteFileWhole(path, SsaTableBytes(t));
    error = r.error;
    return r.ok;
}

// Returns false only for a negative class or a mass column past 38. badNumbers is only raised
// here, never cleared, so it adds to the caller's flag. Absorption comes from column 2, and the
// percentage is also copied into designPercentage.
bool ReadSsaColumnOf(const SsaTable &t, int classIndex, bool strength, const MixNumberCodes &codes,
                     SsaColumnData &out, bool &badNumbers)
{
    out = SsaColumnData();
    const int p = SsaPercentColumn(classIndex, strength);
    if (classIndex < 0 || p + 1 >= kSsaCols)
        return false;
    for (int k = 0; k < 5; ++k) {
        out.absorption[k] = ParseNumberFlag(t.cell(k + 2, 2), codes.percentages, badNumbers);
        out.percentage[k] = ParseNumberFlag(t.cell(k + 2, p), codes.percentages, badNumbers);
        out.designPercentage[k] = out.percentage[k];
    }
    // Components 1–10 map through SsaComponentRow, e.g. 6 → row 8 (cement) and 8–10 → rows 10–12,
    // read with the admixture code.
    for (int j = 1; j <= 10; ++j) {
        const int row = SsaComponentRow(j);
        out.mass[j - 1] = ParseNumberFlag(t.cell(row, p + 1), j >= 8 ? codes.admixWeights : codes.weights, badNumbers);
        out.name[j - 1] = t.cell(row, 1);
    }
    return true;
}

// ---- the current SSA table -------------------------------------------------

SsaTable &CurrentSsaTable()
{
    // On first access without a prior load, the table starts empty, dated today, labelled for the
    // stored selection.
    SsaState &s = state();
    if (!s.loadedOnce) {
        s.loadedOnce = true;
        ResetSsaTable(s.table, todayDayNumber(), s.selection, CurrentSsaPartitioning());
    }
    return s.table;
}

SsaSelection CurrentSsaSelection()
{
    return state().selection;
}

void SetCurrentSsaSelection(const SsaSelection &sel)
{
    state().selection = ApplyPartitioning(sel, CurrentSsaPartitioning());
}

// The test override wins; otherwise the switches are read from the shared settings on every call.
SsaPartitioning CurrentSsaPartitioning()
{
    const SsaState &s = state();
    if (s.partitioningOverridden)
        return s.partitioning;
    const SharedSettings &g = MixGlobal().shared;
    SsaPartitioning p;
    p.byCement = g.ssaByStrengthClass;
    p.byConsistency = g.ssaByConsistency;
    p.byAggregate = g.ssaByAggregate;
    p.byAdmixture = g.ssaByAdmixture;
    return p;
}

MixNumberCodes CurrentMixNumberCodes()
{
    const SharedSettings &g = MixGlobal().shared;
    MixNumberCodes c;
    c.cubic = g.cubicMetresCode;
    c.weights = g.weightsCode;
    c.admixWeights = g.admixtureWeightsCode;
    c.percentages = g.percentagesCode;
    return c;
}

QStringList CurrentAggregateLabels()
{
    const SharedSettings &g = MixGlobal().shared;
    return {g.labelD1, g.labelD2, g.labelD3, g.labelTp1, g.labelTp2};
}

void SetSsaPartitioningOverride(const SsaPartitioning &p)
{
    state().partitioningOverridden = true;
    state().partitioning = p;
}

void ResetSsaState()
{
    state() = SsaState();
}

// Registered during static initialisation, so the program-wide state reset also clears this file's
// state.
[[maybe_unused]] static const bool resetSsaStateRegistered = RegisterStateReset(&ResetSsaState);

QString SsaFolder()
{
    const QString &o = state().folderOverride;
    return o.isEmpty() ? WorkingFolder() : o;
}

void SetSsaFolderOverride(const QString &folder)
{
    state().folderOverride = folder;
}

// Adds the separator only when the folder lacks one.
static QString inSsaFolder(const QString &name)
{
    QString folder = SsaFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name;
}

QString SsaTableFileName()
{
    return inSsaFolder(SsaFileNameOf(state().selection, CurrentSsaPartitioning()));
}

QString SsaTableDescription()
{
    return SsaTableDescriptionOf(state().selection, CurrentSsaPartitioning(), CurrentAggregateLabels());
}

// Marks the table loaded so CurrentSsaTable will not reset it. A failed read leaves an empty
// table. The flag is dropped here because ReadSsaTableFile reports bad numbers itself.
void LoadSsaTableFromFile(const QString &path)
{
    SsaState &s = state();
    s.loadedOnce = true;
    bool bad = false;
    ReadSsaTableFile(path, s.table, s.selection, CurrentSsaPartitioning(), CurrentMixNumberCodes(),
                     todayDayNumber(), bad);
}

// The selection is stored first, clamped and switched, so the file name is built from it.
void LoadSsaTable(int cement, int consistency, int aggregate, int admixture)
{
    SetCurrentSsaSelection({cement, consistency, aggregate, admixture});
    LoadSsaTableFromFile(SsaTableFileName());
}

bool SaveSsaTable()
{
    QString error;
    const QString path = SsaTableFileName();
    if (WriteSsaTableFile(path, CurrentSsaTable(), error))
        return true;
    // The system's reason is appended in parentheses only when one was given.
    ShowError(QStringLiteral("Tabella SSA non salvata -> ") + path
              + (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QStringLiteral(")")));
    return false;
}

void ComputeSsaTotals()
{
    ReportBadNumbers(!ComputeSsaTotalsOf(CurrentSsaTable(), CurrentMixNumberCodes()),
                     QStringLiteral("nel calcolo dei totali "));
}

// The parameter order (cement, admixture, aggregate, consistency) differs from LoadSsaTable. Only
// the selection changes; the column is read from the table already in memory, without loading its
// file.
SsaColumnData ReadSsaColumn(int classIndex, bool strength, int cement, int admixture, int aggregate,
                            int consistency)
{
    SetCurrentSsaSelection({cement, consistency, aggregate, admixture});
    SsaColumnData out;
    bool bad = false;
    if (!ReadSsaColumnOf(CurrentSsaTable(), classIndex, strength, CurrentMixNumberCodes(), out, bad)) {
        ShowError(QStringLiteral("Indice fuori intervallo"));
        return out;
    }
    ReportBadNumbers(bad, QStringLiteral("nei dati inseriti"));
    return out;
}

QString SsaStrengthNamesInUse()
{
    const SsaTable &t = CurrentSsaTable();
    return t.customStrength ? t.strengthList : kDefaultStrengthNames;
}

QString SsaDosageNamesInUse()
{
    const SsaTable &t = CurrentSsaTable();
    return t.customDosage ? t.dosageList : kDefaultDosageNames;
}

// Runs only when the new CEM 42,5 file is absent and the old one exists. The CEM 32,5 file is
// copied only after the first copy produced its file, and only if its new name is still free.
void MigrateSsaFiles(const QString &workingFolder)
{
    QString folder = workingFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString new425 = folder + QStringLiteral("TabellaSSA_425_S1_D1.TbS");
    const QString old425 = folder + QStringLiteral("MixDatiSSA.Dat");
    if (QFileInfo::exists(new425) || !QFileInfo::exists(old425))
        return;
    CopyTextFile(old425, new425);
    if (!QFileInfo::exists(new425))
        return;
    const QString new325 = folder + QStringLiteral("TabellaSSA_325_S1_D1.TbS");
    const QString old325 = folder + QStringLiteral("MixDatiSSA_325.Dat");
    if (!QFileInfo::exists(new325) && QFileInfo::exists(old325))
        CopyTextFile(old325, new325);
}

void MigrateSsaFiles()
{
    MigrateSsaFiles(SsaFolder());
}
