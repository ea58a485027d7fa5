#pragma once
// The load calculation: from one class column of the SSA table and the values
// entered for a load (volume, moistures, loaded weights) it computes dry and
// wet aggregate weights, the progressive weighings, cement, the water to add
// after the moisture correction, admixtures, the deviation of each loaded
// weight and the share of each aggregate. It works on the LoadedMix model
// alone: the entry window only shows what it writes there.
#include <QString>
#include <QStringList>

#include "mix/loadedmix.h"
#include "mix/ssatable.h"

// Everything the calculation needs besides the record.
struct MixCalcContext
{
    const SsaTable *table = nullptr; // the table of the record's selection (already loaded)
    MixNumberCodes codes;
    // "Considerare le cifre decimali non visualizzate nel Mix" (default off).
    // The rounding step also needs "Troncare la parte non visualizzata dei
    // decimali", which is the foundation's TruncateHiddenDecimals().
    bool considerHiddenDecimals = false;
    SsaPartitioning partitioning;
    QString tableDescription; // SsaTableDescription of the selection
    bool tableFileExists = true;
};

// The context of the running program: the current SSA table, the settings,
// the description and file of the current selection.
MixCalcContext CurrentMixCalcContext();

// Columns of the result grid (column 0 holds the row headings).
enum MixGridColumn {
    MixColName = 1, MixColPercent, MixColAbsorption, MixColSsa, MixColDry, MixColTotDry, MixColTotSsa,
    MixColMoisture, MixColWet, MixColTarget, MixColLoaded, MixColError, MixColShare, MixColWater
};
// Rows of the result grid: row k is component k (aggregates 1–5, cement, water, admixtures).
constexpr int kMixWaterRow = 7;

// Headings of the result grid, columns 0–14, and of its rows 1–10.
QStringList MixGridColumnHeadings();
QStringList MixGridRowHeadings();
// Result grid emptied and its headings written.
void PrepareMixGrid(LoadedMix &m);

// The SSA selection the record asks for.
SsaSelection MixSelectionOf(const LoadedMix &m);
// Class index of the chosen concrete kind (R list or D list) and whether it is the strength family.
int MixClassIndexOf(const LoadedMix &m);
bool MixIsStrengthFamily(const LoadedMix &m);
// Whether the user percentages apply to the class selected now.
bool UserPercentagesApply(const LoadedMix &m);

// The error colour rule: |E| ≤ 9e-7 normal; components 1–7 red beyond 3 %,
// 8–10 red beyond 5 %; green otherwise. `component` is 1–10.
MixErrorColour MixErrorColourOf(int component, double error);

// Full calculation (steps 1–18) followed by the summary. Messages: "Dati
// numerici errati -> nei dati inseriti", "Indice fuori intervallo",
// "Totali percentuali Mix non pari a 100%".
void CalculateMixFull(LoadedMix &m, const MixCalcContext &ctx);
// Summary only (moisture water total, design ratio, captions and colours,
// table caption, percentage total).
void CalculateMixSummary(LoadedMix &m, const MixCalcContext &ctx);
// The entry point the window calls: the full calculation when the window has
// been prepared and the record is new or no recalculation is requested,
// otherwise only the summary.
void CalculateMix(LoadedMix &m, const MixCalcContext &ctx, bool prepared, bool isNewRecord, bool recalcRequest);

// Total of the percentage fields shown (aggregate lines visible), its text with
// "%", and whether it equals 100.
void RefreshPercentTotal(LoadedMix &m, const SsaPartitioning &p);
// Row visibility of component k (1–10) in the entry window.
bool MixRowVisible(const LoadedMix &m, int k, const MixNumberCodes &codes, const SsaPartitioning &p);

// Tests on fresh and hardened concrete: ratio, density and mean strengths,
// with their captions; "Dati numerici errati -> nei dati relativi alle prove sul calcestruzzo".
void ComputeMixTests(LoadedMix &m);
// "cmc -> mc": the volume divided by 1 000 000 and rewritten in format code 26,
// then the tests again; "Dati numerici errati -> nel volume del calcestruzzo".
void ConvertTestVolume(LoadedMix &m);

// The in-memory SSA row of the current load, cleared at start-up.
void ClearSsaRow(LoadedMix &m);
