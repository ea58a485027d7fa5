#pragma once
// Mix Design SSA tables: for every strength class and cement dosage, the
// composition of one cubic metre with the aggregates saturated surface-dry.
// One table is in memory at a time (the current SSA table); a selection of
// cement class, consistency, aggregate type and admixture names its file.
#include <QString>
#include <QStringList>

#include <array>

#include "mix/loadedmix.h"

// Which table: cement class 0–2 ("CEM 32,5" … "CEM 52,5"), consistency 0–4
// (S1…S5), aggregate type 0–4 (D1…D5), admixture 0 with / 1 without.
struct SsaSelection
{
    int cement = 0;
    int consistency = 0;
    int aggregate = 0;
    int admixture = 0;
    bool operator==(const SsaSelection &) const = default;
};

// The four system switches telling the tables apart (all on by default).
struct SsaPartitioning
{
    bool byCement = true;
    bool byConsistency = true;
    bool byAggregate = true;
    bool byAdmixture = true;
    bool any() const { return byCement || byConsistency || byAggregate || byAdmixture; }
};

// Every index whose switch is off forced to 0 (indices are also kept in range).
SsaSelection ApplyPartitioning(const SsaSelection &s, const SsaPartitioning &p);

// Format codes the table's columns are rounded and read with.
struct MixNumberCodes
{
    int cubic = 10;       // "Metri cubi"
    int weights = 0;      // "Pesate"
    int admixWeights = 10; // "Pesate Additivi"
    int percentages = 22; // "Percentuali"
};

// Grid geometry and positions.
constexpr int kSsaRows = 14;
constexpr int kSsaCols = 39;
constexpr int kSsaTotalsRow = 7;
constexpr int kSsaGrandTotalRow = 13;
// Grid row of component i (1..11 in file order: aggregates 1–5, cement,
// water, admixtures 1–3, grand total).
constexpr int SsaComponentRow(int i) { return i <= 5 ? i + 1 : i + 2; }
// Percentage ("Mix") column of class k (0..8) of a family; the mass column follows it.
constexpr int SsaPercentColumn(int classIndex, bool strength) { return 2 * classIndex + (strength ? 3 : 21); }
bool IsSsaMixColumn(int col);   // 3, 5, …, 19 and 21, 23, …, 37

extern const QString kSsaEndMarker; // "ScNfilVx9Ukj"

struct SsaTable
{
    double revisionDate = 0;        // day number
    QString revisionNumber = QStringLiteral("1");
    bool customStrength = false;
    bool customDosage = false;
    QString strengthList;           // "|"-separated custom names
    QString dosageList;
    std::array<QString, 3> notes;
    // cells[row][col], 14 × 39 texts.
    std::array<std::array<QString, kSsaCols>, kSsaRows> cells;

    QString &cell(int row, int col) { return cells[size_t(row)][size_t(col)]; }
    const QString &cell(int row, int col) const { return cells[size_t(row)][size_t(col)]; }
};

// Empties every cell and writes headers and row labels (rows 10–12 read "-"
// when the tables are told apart by admixture and the selection is without).
void ResetSsaGrid(SsaTable &t, const SsaSelection &sel, const SsaPartitioning &p);
// Row-0 headers of the mass columns from the custom lists (or the defaults).
void ApplySsaClassHeaders(SsaTable &t);
// A new, empty table: revision `today`, number "1", notes empty, grid reset.
void ResetSsaTable(SsaTable &t, double today, const SsaSelection &sel, const SsaPartitioning &p);

// Derived rows (column totals and the grand total). Returns false when a cell
// was not a number (counted as 0); the caller reports "nel calcolo dei totali ".
bool ComputeSsaTotalsOf(SsaTable &t, const MixNumberCodes &codes);

// "TabellaSSA_425_S4_D2_N.TbS" for a selection (switches applied).
QString SsaFileNameOf(const SsaSelection &sel, const SsaPartitioning &p);
// The human description ("CEM 42,5 - S4 - D.max 18 mm - senza Additivo").
// `labels` are the five aggregate-type labels D1–D5.
QString SsaTableDescriptionOf(const SsaSelection &sel, const SsaPartitioning &p, const QStringList &labels);

// Reading a table file into `t` (the layout and every reading rule). A missing
// or unreadable file gives an empty table and returns false, silently. Header
// numbers that do not read set `badNumbers` and are reported with the path
// once the file is read; the totals are then computed with their own report.
bool ReadSsaTableFile(const QString &path, SsaTable &t, const SsaSelection &sel, const SsaPartitioning &p,
                      const MixNumberCodes &codes, double today, bool &badNumbers);
// The bytes of a table file (rows 8–12 of column 2 and of the "Mix" columns
// are emptied in `t` first, as they have no meaning there).
QByteArray SsaTableBytes(SsaTable &t);
// Writes the file whole; returns false with the system's reason.
bool WriteSsaTableFile(const QString &path, SsaTable &t, QString &error);

// The column of one class as the calculation reads it. Returns false when the
// class lies beyond the grid ("Indice fuori intervallo": everything cleared);
// `badNumbers` is raised for cells that are not numbers (read as 0).
bool ReadSsaColumnOf(const SsaTable &t, int classIndex, bool strength, const MixNumberCodes &codes,
                     SsaColumnData &out, bool &badNumbers);

// ---- the current SSA table (process-wide) --------------------------------

SsaTable &CurrentSsaTable();
SsaSelection CurrentSsaSelection();
void SetCurrentSsaSelection(const SsaSelection &sel); // switches applied
// The switches, the format codes and the size/type labels D1–D5 in force,
// from the settings; the switches can be fixed by a test.
SsaPartitioning CurrentSsaPartitioning();
MixNumberCodes CurrentMixNumberCodes();
QStringList CurrentAggregateLabels();
void SetSsaPartitioningOverride(const SsaPartitioning &p);
// Forgets the table, the selection and the overrides; for tests.
void ResetSsaState();

// The working folder the tables live in (from the settings; overridable).
QString SsaFolder();
void SetSsaFolderOverride(const QString &folder);

// Loads the table of a selection into the current table (switches applied).
void LoadSsaTable(int cement, int consistency, int aggregate, int admixture);
// Loads an explicit file into the current table (the editor's import).
void LoadSsaTableFromFile(const QString &path);
// Saves the current table to the file of the current selection; on failure
// shows "Errore: ..." and returns false.
bool SaveSsaTable();
// Totals of the current table, with the warning on cells that are not numbers.
void ComputeSsaTotals();
// Reads one class column of the current table, after setting the selection.
SsaColumnData ReadSsaColumn(int classIndex, bool strength, int cement, int admixture, int aggregate,
                            int consistency);
QString SsaTableFileName();
QString SsaTableDescription();
// Header texts of the class columns in use (default or custom lists).
QString SsaStrengthNamesInUse();
QString SsaDosageNamesInUse();

// Start-up copy of the older single-table files into their new names.
void MigrateSsaFiles(const QString &workingFolder);
void MigrateSsaFiles();
