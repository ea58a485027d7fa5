#pragma once
// The yearly summary of loads: one row per record file of a year, the sort by
// date and delivery-note number, the totals row and the searches. No widgets:
// the window and the command-line companion show what these build.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "foundation/textgrid.h"
#include "mix/loadedmix.h"
#include "mix/ssatable.h"

// Columns of the summary grids.
enum SummaryColumn : int {
    SumColNumber = 0,
    SumColDdt = 1,
    SumColDate = 2,
    SumColTime = 3,
    SumColCubic = 4,
    SumColCode = 5,
    SumColAggregate1 = 6, // aggregates 1–5: 6…10
    SumColAggregate5 = 10,
    SumColCement = 11,
    SumColWater = 12,
    SumColAdmixture1 = 13, // admixtures 1–3: 13…15
    SumColAdmixture3 = 15,
    SumColClass = 16,
    SumColConsistency = 17,
    SumColMaxSize = 18,
    SumColTrips = 19,
    SumColRatio = 20,
    SumColCustomer = 21,
    SumColMixModified = 22,
    SumColMixModifiedBy = 23,
    SumColTestConsistency = 24,
    SumColTestDensity = 25,
    SumColTestRatio = 26,
    SumColTestAir = 27,
    SumColTestTemperature = 28,
    SumColTestHardDensity = 29,
    SumColTestStrength7 = 30, // 30…32: the three ages
    SumColTestStrength28 = 32,
    SumColYear = 33,
    SumColFile = 34,
    SummaryColumnCount = 35
};

// "Visualizza fino alla colonna": default, lowest and highest choice.
constexpr int kSummaryDefaultLastColumn = 20;
constexpr int kSummaryMinLastColumn = 5;
constexpr int kSummaryMaxLastColumn = SumColFile;
// A stored choice below 5 becomes 20; above 34 becomes 34.
int SummaryLastColumnOf(int stored);

// What the headers depend on.
struct SummaryHeaderInfo
{
    bool singleTable = false;                       // no partition switch on
    bool byCement = true;                           // tables told apart by cement class
    std::array<QString, kMixComponents> names;      // component names of the single table
    QString tripCaption = QStringLiteral("Sequenza Viaggi");
};
QStringList SummaryHeaders(const SummaryHeaderInfo &info);
// The header information of the installation: the single table's component
// names are read from the table of selection 0,0,0,0 (loaded here).
SummaryHeaderInfo CurrentSummaryHeaderInfo();

// The cells of columns 0…33 for a loaded record (column 0 left empty).
QStringList SummaryRowOf(const LoadedMix &m, const MixNumberCodes &codes, const SsaPartitioning &p);

// The full grid of a year: headers, one row per record file in file-name
// order, one spare row. `progress` (when set) is called every few records.
struct SummaryBuild
{
    TextGrid grid;
    int fileCount = 0;
    int year = 0;
};
SummaryBuild BuildSummary(int year, const QStringList &headers,
                          const std::function<void(int done, int total)> &progress = {});
// The record file names of a folder, "MixCar_*.Rmc", sorted by name.
QStringList SummaryRecordFiles(const QString &folder);

// The last row whose delivery-note cell is not blank (0 when none).
int SummaryLastDataRow(const TextGrid &grid);
// Sorts the data rows (number, then date; stable) and adds the totals row.
// Returns the row of the totals (0 when none was made).
int FinishSummaryGrid(TextGrid &grid, const MixNumberCodes &codes);
bool IsSummaryTotalsRow(const TextGrid &grid, int row);

// The search kinds of "seleziona le righe", in the list's order.
enum class SummarySearch { Contains = 0, Equals, BeginsWith, NotContains, Differs, NotBeginsWith };
QStringList SummarySearchItems();
// Whether a cell matches (both trimmed and upper-cased here).
bool SummaryCellMatches(const QString &cell, SummarySearch kind, const QString &text);
// The rows of the full grid that match, renumbered, in a new grid (headers
// kept). `matches` counts the records among them.
TextGrid SearchSummary(const TextGrid &full, int column, SummarySearch kind, const QString &text, int &matches);

// Bottom label texts.
QString SummaryCountText(int files, int year);          // "12 documenti trovati per l'anno 2026"
QString SummarySearchCountText(int matches, int files); // "3/12 documenti trovati"
QString SummaryCaption(int year);                       // "Riepilogo Carichi Mix relativi all’anno 2026"
