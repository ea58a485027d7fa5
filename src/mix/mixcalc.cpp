/*
 * Computes one concrete load from a class column of the SSA table and the values typed for the
 * load, writing every result as text into the LoadedMix grid and captions. CalculateMix is the
 * entry point: CalculateMixFull clears the grid, fills the SSA, dry, wet, target, loaded, error,
 * share and water columns, and keeps the numbers in m.calc. CalculateMixSummary then reads those
 * grid cells and m.calc back to build the labels, so it shows whatever the last full run left.
 * ComputeMixTests and ConvertTestVolume handle the separate concrete test fields.
 */
#include "mix/mixcalc.h"

#include <QFileInfo>

#include <cmath>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "mix/mixglobal.h"
#include "mix/tolerance.h"

namespace {

// Limit for accepting a percentage total as 100.
constexpr double kTolerance = 9e-7;

// Components 1–7 (five aggregates, cement, water) use the weight format; 8–10 (admixtures) use the
// admixture format.
int componentCode(const MixNumberCodes &c, int k) // k 1..10
{
    return k <= 7 ? c.weights : c.admixWeights;
}

QString percentText(const MixNumberCodes &c, double x, bool blankIfZero = true)
{
    const QString t = FormatNumber(c.percentages, blankIfZero, x);
    // The "%" is added only to non-empty text, so a zero shown blank stays blank.
    return t.isEmpty() ? t : t + QLatin1Char('%');
}

// The rounding step: with hidden decimals not considered and truncation on,
// the value is rounded to what its code shows and the rounded value is used
// from here on; otherwise it keeps its full precision. Zero shows empty.
QString roundStep(double &v, int code, const MixCalcContext &ctx)
{
    // v is a reference, so a rounded value replaces the caller's number: SSA weights rounded in
    // step 7 are what step 8 divides.
    if (!ctx.considerHiddenDecimals && TruncateHiddenDecimals())
        v = RoundToFormat(code, v);
    return FormatNumber(code, true, v);
}

} // namespace

MixCalcContext CurrentMixCalcContext()
{
    MixCalcContext ctx;
    ctx.table = &CurrentSsaTable();
    ctx.codes = CurrentMixNumberCodes();
    ctx.considerHiddenDecimals = MixGlobal().shared.considerHiddenDecimals;
    ctx.partitioning = CurrentSsaPartitioning();
    ctx.tableDescription = SsaTableDescription();
    // Checked on disk when the context is built; step 22 uses it to mark the table caption red.
    ctx.tableFileExists = QFileInfo::exists(SsaTableFileName());
    return ctx;
}

QStringList MixGridColumnHeadings()
{
    // PrepareMixGrid indexes this list by column, so it needs one entry per grid column; column 0
    // heads the row titles and column 1 the names.
    return {QStringLiteral("Componenti"),   QStringLiteral("Componenti"),    QStringLiteral("% Mix"),
            QStringLiteral("Assorbimento"), QStringLiteral("Peso SSA"),      QStringLiteral("Peso secco"),
            QStringLiteral("Tot. P. secco"), QStringLiteral("Tot. P. SSA"),  QStringLiteral("Umidità"),
            QStringLiteral("Inerti Umidi"), QStringLiteral("P.Progressive"), QStringLiteral("P.Caricata"),
            QStringLiteral("Errore %"),     QStringLiteral("% Caricata"),    QStringLiteral("Acqua")};
}

QStringList MixGridRowHeadings()
{
    // Row r of the grid takes entry r-1, so row 1 is aggregate 1 and row 10 is admixture 3.
    return {QStringLiteral("Aggregato n° 1"), QStringLiteral("Aggregato n° 2"), QStringLiteral("Aggregato n° 3"),
            QStringLiteral("Aggregato n° 4"), QStringLiteral("Aggregato n° 5"), QStringLiteral("Cemento"),
            QStringLiteral("Acqua"),          QStringLiteral("Additivo 1"),     QStringLiteral("Additivo 2"),
            QStringLiteral("Additivo 3")};
}

void PrepareMixGrid(LoadedMix &m)
{
    // Every cell is emptied, including previous results, before the headings go back in.
    for (auto &row : m.grid)
        for (auto &c : row)
            c.clear();
    const QStringList cols = MixGridColumnHeadings();
    for (int c = 0; c < kMixGridCols; ++c)
        m.cell(c, 0) = cols[c];
    const QStringList rows = MixGridRowHeadings();
    for (int r = 1; r < kMixGridRows; ++r)
        m.cell(0, r) = rows[r - 1];
}

SsaSelection MixSelectionOf(const LoadedMix &m)
{
    SsaSelection s;
    s.cement = m.ComboBox_325;
    s.consistency = m.ComboBox_ClsCons;
    s.aggregate = m.ComboBox_Dim;
    // Admixture is 1 only when RadioButton_TsAsenza is set and RadioButton_TsAcon is not; any
    // other combination gives 0.
    s.admixture = m.RadioButton_TsAsenza && !m.RadioButton_TsAcon ? 1 : 0;
    return s;
}

bool MixIsStrengthFamily(const LoadedMix &m)
{
    // With neither button set the record still counts as strength family.
    return m.RadioButton_Pgar || !m.RadioButton_Crich;
}

int MixClassIndexOf(const LoadedMix &m)
{
    return MixIsStrengthFamily(m) ? m.ComboBox_R15 : m.ComboBox_D150;
}

bool UserPercentagesApply(const LoadedMix &m)
{
    // The stored class indices must both match the current combo boxes; after a class change the
    // table percentages are used instead.
    return m.mixClassR == m.ComboBox_R15 && m.mixClassD == m.ComboBox_D150;
}

MixErrorColour MixErrorColourOf(int component, double error)
{
    // A zero error is normal for any component, before the tolerance is looked at.
    if (IsZeroError(error))
        return MixErrorColour::Normal;
    return IsOutOfTolerance(component, error) ? MixErrorColour::Red : MixErrorColour::Green;
}

void CalculateMixFull(LoadedMix &m, const MixCalcContext &ctx)
{
    const MixNumberCodes &codes = ctx.codes;
    // Results kept here are read again by CalculateMixSummary (design ratio, error colours).
    MixResults &r = m.calc;
    // Values that do not read give one message per calculation, shown where
    // the first of them is met (inputs, then table, then user percentages).
    bool bad = false;
    bool badReported = false;
    // bad only accumulates, so after the first report later calls do nothing even when new values
    // fail.
    const auto reportBad = [&bad, &badReported] {
        if (bad && !badReported) {
            badReported = true;
            ReportBadNumbers(true, QStringLiteral("nei dati inseriti"));
        }
    };

    // 1. Inputs.
    const double V = ParseNumberFlag(m.Edit_TotMc, codes.cubic, bad);
    std::array<double, kMixAggregates> moist{};
    for (int i = 0; i < kMixAggregates; ++i)
        moist[i] = ParseNumberFlag(m.Edit_Um[i], codes.percentages, bad);
    std::array<double, kMixComponents> L{};
    for (int k = 0; k < kMixComponents; ++k)
        L[k] = ParseNumberFlag(m.Edit_Ps[k], componentCode(codes, k + 1), bad);
    reportBad();

    // 2. The SSA row of the class.
    SsaColumnData &ssa = r.ssa;
    // A missing table or failed read leaves a default-constructed column, and the steps below
    // still run on it.
    if (!ctx.table
        || !ReadSsaColumnOf(*ctx.table, MixClassIndexOf(m), MixIsStrengthFamily(m), codes, ssa, bad)) {
        ShowError(QStringLiteral("Indice fuori intervallo"));
        ssa = SsaColumnData();
    }
    reportBad();
    auto &p = ssa.percentage;
    auto &a = ssa.absorption;
    auto &W = ssa.mass;

    // 3. Aggregates in use.
    int s = 1;
    // s is the highest aggregate from 5 down to 2 that has a name or a non-zero percentage;
    // aggregate 1 always counts. Example: aggregates 1–3 named, 4 and 5 blank gives s = 3.
    for (int i = 5; i >= 2; --i) {
        if (!ssa.name[i - 1].trimmed().isEmpty() || IsNonZero(p[i - 1])) {
            s = i;
            break;
        }
    }
    r.used = s;

    // The grid is cleared only after the table read, so an error above still leaves the previous
    // grid visible while the message shows.
    PrepareMixGrid(m);
    // 4. Names.
    for (int k = 1; k <= 10; ++k)
        m.cell(MixColName, k) = ssa.name[k - 1];

    // 5. Percentages.
    const bool userPercentages = UserPercentagesApply(m);
    // p refers into r.ssa, so the user percentages replace the table ones in the stored results
    // too.
    if (userPercentages)
        for (int i = 0; i < kMixAggregates; ++i)
            p[i] = ParseNumberFlag(m.Edit_Mix[i], codes.percentages, bad);
    reportBad();
    if (userPercentages) {
        // The total SSA weight of the aggregates in use is kept and shared again by the user
        // percentages. Example: W = 600 and 400 (S = 1000) with p = 55 and 45 gives 550 and 450. A
        // total other than 100 only shows an error; the calculation goes on.
        double S = 0, sumP = 0;
        for (int i = 0; i < s; ++i) {
            S += W[i];
            sumP += p[i];
        }
        for (int i = 0; i < s; ++i)
            W[i] = S * p[i] / 100.0;
        if (std::fabs(sumP - 100.0) > kTolerance)
            ShowError(QStringLiteral("Totali percentuali Mix non pari a 100%"));
    } else {
        // Without user percentages, all five fields show the table percentages.
        for (int i = 0; i < kMixAggregates; ++i)
            m.Edit_Mix[i] = FormatNumber(codes.percentages, true, p[i]);
    }

    // 6. Percentages and absorptions.
    for (int i = 1; i <= s; ++i) {
        m.cell(MixColPercent, i) = percentText(codes, p[i - 1]);
        m.cell(MixColAbsorption, i) = percentText(codes, a[i - 1]);
    }
    // 7. SSA weights.
    for (int k = 1; k <= 10; ++k)
        m.cell(MixColSsa, k) = roundStep(W[k - 1], componentCode(codes, k), ctx);

    // 8. Dry weights per m³.
    auto &D = r.dry;
    D = {};
    double waterFromAbsorption = 0;
    for (int i = 0; i < s; ++i) {
        // Dry weight is the SSA weight without its absorbed water. Example: W = 1030 with a = 3 %
        // gives D = 1000 and 30 of water. Aggregates beyond s stay zero from the reset above.
        D[i] = W[i] / (1.0 + a[i] / 100.0);
        waterFromAbsorption += W[i] - D[i];
    }
    D[5] = W[5];
    // The water row carries the water absorbed by the aggregates in use.
    D[6] = W[6] + waterFromAbsorption;
    for (int k = 7; k < 10; ++k)
        D[k] = W[k];
    for (int k = 1; k <= 10; ++k)
        m.cell(MixColDry, k) = roundStep(D[k - 1], componentCode(codes, k), ctx);

    // 9., 10. Totals for the load.
    for (int k = 1; k <= 10; ++k)
        m.cell(MixColTotDry, k) = FormatNumber(componentCode(codes, k), true, D[k - 1] * V);
    for (int i = 1; i <= s; ++i)
        m.cell(MixColTotSsa, i) = FormatNumber(codes.weights, true, W[i - 1] * V);

    // 11. Moisture, a zero shown as a zero.
    for (int i = 1; i <= s; ++i)
        m.cell(MixColMoisture, i) = percentText(codes, moist[i - 1], false);

    // 12. Wet aggregates.
    auto &U = r.wet;
    U = {};
    for (int i = 0; i < s; ++i) {
        // Wet weight for the whole load. Example: D = 1000, V = 2, moisture 5 % gives 2100.
        U[i] = (1.0 + moist[i] / 100.0) * (D[i] * V);
        m.cell(MixColWet, i + 1) = roundStep(U[i], codes.weights, ctx);
    }

    // 13. Targets: progressive aggregate readings (a zero wet weight restarts
    // the running sum), cement, water to add, admixtures.
    auto &T = r.target;
    T = {};
    // Loaded weights are read as a running scale reading. Example: U = 2100, 0, 1500 gives T =
    // 2100, 0, 1500, since the zero restarts the sum.
    T[0] = U[0];
    for (int i = 1; i < s; ++i)
        T[i] = IsZero(U[i]) ? 0.0 : T[i - 1] + U[i];
    T[5] = D[5] * V;
    // Water to add is the SSA water for the load, corrected by the gap between SSA and wet weight
    // of each aggregate. Example: W = 1030, V = 2, U = 2100 takes 40 off the water.
    double water = V * W[6];
    for (int i = 0; i < s; ++i)
        water += W[i] * V - U[i];
    T[6] = water;
    for (int k = 7; k < 10; ++k)
        T[k] = D[k] * V;
    for (int k = 1; k <= 10; ++k)
        m.cell(MixColTarget, k) = roundStep(T[k - 1], componentCode(codes, k), ctx);

    // 14. Loaded weights.
    for (int k = 1; k <= 10; ++k)
        m.cell(MixColLoaded, k) = roundStep(L[k - 1], componentCode(codes, k), ctx);

    // 15. Errors.
    auto &E = r.error;
    for (int k = 0; k < 10; ++k) {
        // Deviation in percent of the target; an exact zero target gives 0. Example: T = 2000, L =
        // 2060 gives 3 %.
        E[k] = T[k] == 0.0 ? 0.0 : (L[k] - T[k]) * 100.0 / T[k];
        m.cell(MixColError, k + 1) = percentText(codes, E[k]);
        m.errorColour[k] = MixErrorColourOf(k + 1, E[k]);
    }

    // 16. Share of each aggregate in what was loaded.
    int j = 1;
    // j is the highest aggregate in use with a non-zero loaded weight; with none, j stays 1 and
    // Lmax is L[0].
    for (int i = s; i >= 1; --i)
        if (IsNonZero(L[i - 1])) {
            j = i;
            break;
        }
    const double Lmax = L[j - 1];
    // Shares come from differences of progressive readings over the last one. Example: L = 1000,
    // 1600, 2000 gives 50 %, 30 %, 20 %.
    m.cell(MixColShare, 1) = percentText(codes, SafeDivide(L[0] * 100.0, Lmax));
    for (int i = 2; i <= s; ++i)
        m.cell(MixColShare, i) = IsZero(L[i - 1]) ? QString()
                                               : percentText(codes, SafeDivide((L[i - 1] - L[i - 2]) * 100.0, Lmax));

    // 17. Water brought by moisture.
    for (int i = 1; i <= s; ++i)
        m.cell(MixColWater, i) = FormatNumber(codes.admixWeights, true, U[i - 1] - W[i - 1] * V);

    // 18. Aggregate rows not in use.
    for (int i = s + 1; i <= 5; ++i)
        for (int c = 1; c < kMixGridCols; ++c)
            m.cell(c, i).clear();
}

void RefreshPercentTotal(LoadedMix &m, const SsaPartitioning &p)
{
    // Reads the typed texts rather than m.calc, so it reflects edits made after the last
    // calculation.
    const MixNumberCodes codes = CurrentMixNumberCodes();
    double sum = 0;
    for (int i = 0; i < kMixAggregates; ++i)
        if (MixRowVisible(m, i + 1, codes, p))
            sum += ParseNumberQuiet(m.Edit_Mix[i], codes.percentages);
    m.Label_Mix03 = FormatNumber(codes.percentages, false, sum) + QLatin1Char('%');
    m.percentTotalOk = std::fabs(sum - 100.0) <= kTolerance;
}

bool MixRowVisible(const LoadedMix &m, int k, const MixNumberCodes &codes, const SsaPartitioning &p)
{
    // Cement and water rows are always shown.
    if (k == 6 || k == 7)
        return true;
    const bool named = !m.Label_Cp[k - 1].trimmed().isEmpty();
    const bool loaded = IsNonZero(ParseNumberQuiet(m.Edit_Ps[k - 1], componentCode(codes, k)));
    if (k >= 8) {
        // Admixture rows are hidden under the same button condition that gives admixture 1 in
        // MixSelectionOf, when the table is split by admixture.
        if (p.byAdmixture && m.RadioButton_TsAsenza && !m.RadioButton_TsAcon)
            return false;
        return named || loaded;
    }
    // An aggregate row shows when any of its name, loaded weight, percentage or moisture is set.
    return named || loaded || IsNonZero(ParseNumberQuiet(m.Edit_Mix[k - 1], codes.percentages))
           || IsNonZero(ParseNumberQuiet(m.Edit_Um[k - 1], codes.percentages));
}

void CalculateMixSummary(LoadedMix &m, const MixCalcContext &ctx)
{
    const MixNumberCodes &codes = ctx.codes;
    // 19. Water brought by moisture, from the texts shown.
    double water = 0;
    for (int i = 1; i <= 5; ++i)
        water += ParseNumberQuiet(m.cell(MixColWater, i), codes.admixWeights);
    m.Label_Acqua = FormatNumber(codes.admixWeights, true, water);
    // 20. Design water/cement ratio.
    m.Label49 = FormatNumber(10, true, SafeDivide(m.calc.ssa.mass[6], m.calc.ssa.mass[5]));
    // 21. Captions.
    for (int k = 1; k <= 10; ++k) {
        // Label_Cp must be filled before step 23, because MixRowVisible reads the names from it.
        m.Label_Cp[k - 1] = m.cell(MixColName, k);
        m.Label_Pp[k - 1] = m.cell(MixColTarget, k);
        m.Label_Er[k - 1] = m.cell(MixColError, k);
        m.errorColour[k - 1] = MixErrorColourOf(k, m.calc.error[k - 1]);
    }
    // 22. Table caption.
    m.Label1Visible = ctx.partitioning.any();
    if (m.Label1Visible) {
        m.Label1 = QStringLiteral("Tabella SSA: ") + ctx.tableDescription;
        m.Label1Red = !ctx.tableFileExists;
        if (m.Label1Red)
            m.Label1 += QStringLiteral(" (") + QStringLiteral("DA DEFINIRE") + QStringLiteral(")");
    } else {
        m.Label1.clear();
        m.Label1Red = false;
    }
    // 23. Percentage total (row visibility is read through MixRowVisible).
    RefreshPercentTotal(m, ctx.partitioning);
}

void CalculateMix(LoadedMix &m, const MixCalcContext &ctx, bool prepared, bool isNewRecord, bool recalcRequest)
{
    // Without the full run the summary works on the grid and m.calc left by an earlier
    // calculation.
    if (prepared && (isNewRecord || !recalcRequest))
        CalculateMixFull(m, ctx);
    CalculateMixSummary(m, ctx);
}

void ComputeMixTests(LoadedMix &m)
{
    bool bad = false;
    // Every test field is read in format code 26; failures are collected and reported once at the
    // end.
    auto rd = [&bad](const QString &t) { return ParseNumberFlag(t, 26, bad); };
    if (m.CheckBox_8) {
        const double water = rd(m.Edit_8a), absorption = rd(m.Edit_8s), cement = rd(m.Edit_8c);
        // Absorption is subtracted from the water before dividing by cement.
        m.testRatio = SafeDivide(water - absorption, cement);
        m.Label_8rp = QStringLiteral("Rapporto Acqua/Cemento ") + FormatNumber(10, true, m.testRatio);
    } else {
        m.testRatio = 0;
        m.Label_8rp.clear();
    }
    if (m.CheckBox_11) {
        const double weight = rd(m.Edit_11p), volume = rd(m.Edit_11v);
        m.testDensity = SafeDivide(weight, volume);
        m.Label_11d = QStringLiteral("Densità ") + FormatNumber(1, false, m.testDensity) + QStringLiteral(" Kg/mc");
    } else {
        m.testDensity = 0;
        m.Label_11d.clear();
    }
    const std::array<const QString *, 6> specimens = {&m.Edit_12s1, &m.Edit_12s2, &m.Edit_12q1,
                                                      &m.Edit_12q2, &m.Edit_12v1, &m.Edit_12v2};
    const std::array<QString *, 3> labels = {&m.Label_12r1, &m.Label_12r2, &m.Label_12r3};
    for (int i = 0; i < 3; ++i) {
        if (m.CheckBox_12) {
            // Each mean takes one pair of fields: s1 and s2, q1 and q2, v1 and v2.
            m.testMean[i] = (rd(*specimens[2 * i]) + rd(*specimens[2 * i + 1])) / 2.0;
            *labels[i] = FormatNumber(10, false, m.testMean[i]) + QStringLiteral(" N/mmq");
        } else {
            m.testMean[i] = 0;
            labels[i]->clear();
        }
    }
    ReportBadNumbers(bad, QStringLiteral("nei dati relativi alle prove sul calcestruzzo"));
}

void ConvertTestVolume(LoadedMix &m)
{
    bool bad = false;
    // On a bad value the text is left as typed; the tests are recomputed either way.
    const double v = ParseNumberFlag(m.Edit_11v, 26, bad);
    if (bad)
        ReportBadNumbers(true, QStringLiteral("nel volume del calcestruzzo"));
    else
        m.Edit_11v = FormatNumber(26, false, v / 1000000.0);
    ComputeMixTests(m);
}

void ClearSsaRow(LoadedMix &m)
{
    // Resets only the SSA part of the results; the grid is untouched.
    m.calc.ssa = SsaColumnData();
}
