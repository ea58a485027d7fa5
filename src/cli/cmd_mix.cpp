// Commands over the mix data: the load calculation on an SSA table, record
// files, record numbering and SSA tables.
#include "cli/commands.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/mixcalc.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/ssatable.h"

// In cmd_summary.cpp.
int RunSsaRecalc(const CliArgs &a);

namespace {

const QString CalcUsage = QStringLiteral(
    "calc TABLE.TbS (--strength-class K | --dosage-class K) --volume TEXT [--moisture \"m1;...;m5\"] "
    "[--loaded \"L1;...;L10\"] [--percentages \"p1;...;p5\"] [--program-folder DIR]");
const QString RecordUsage = QStringLiteral(
    "record show FILE.Rmc [--program-folder DIR] | record next-number --year Y [--new] [--program-folder DIR] | "
    "record copy SOURCE.Rmc TARGET.Rmc [--repeat N]");
const QString SsaUsage = QStringLiteral(
    "ssa show FILE.TbS [--program-folder DIR] | ssa demo FOLDER | ssa recalc TABLE.TbS OUT.TbS [--program-folder DIR]");

// Settings from the program folder's parameter files when one is given, else
// the defaults. Returns 1 when the folder does not exist.
int applyProgramFolder(const CliArgs &a)
{
    // Global and SSA state are always reset. The two parameter files are read, folder settings
    // first, only when --program-folder is given. ApplySettingsToFoundation then runs in both
    // cases.
    ResetMixGlobal();
    ResetSsaState();
    if (a.hasValue(CliProgramFolderOption)) {
        if (const int rc = UseCliProgramFolder(a))
            return rc;
        ReadDirSettings();
        ReadSharedSettings();
    }
    ApplySettingsToFoundation();
    return 0;
}

// "a;b;c" → exactly n texts (missing ones empty).
QStringList splitValues(const QString &text, int n)
{
    // For example, "1;2" with n = 5 gives "1", "2" and three empty texts. "1;2;3;4;5;6" keeps the
    // first five, and empty text gives n empty texts.
    QStringList v = text.isEmpty() ? QStringList() : text.split(QLatin1Char(';'));
    while (v.size() < n)
        v << QString();
    return v.mid(0, n);
}

bool parseClassIndex(const QString &text, int &k)
{
    // The trimmed text must be a whole number from 0 to 8.
    bool ok = false;
    k = text.trimmed().toInt(&ok);
    return ok && k >= 0 && k <= 8;
}

void printGrid(const LoadedMix &m)
{
    // Prints kMixGridRows lines. Note that cell takes the column first and the row second.
    for (int r = 0; r < kMixGridRows; ++r) {
        QStringList cells;
        for (int c = 0; c < kMixGridCols; ++c)
            cells << m.cell(c, r);
        CliOut(cells.join(QLatin1Char('\t')));
    }
}

double todayDayNumber()
{
    // Today's date as the day number MakeDate builds; the table readers receive it as an argument.
    return MakeDate(TodayDay(), TodayMonth(), TodayYear());
}

int runCalc(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args,
                                   {QStringLiteral("--strength-class"), QStringLiteral("--dosage-class"),
                                    QStringLiteral("--volume"), QStringLiteral("--moisture"),
                                    QStringLiteral("--loaded"), QStringLiteral("--percentages"),
                                    CliProgramFolderOption},
                                   {});
    // strength == dosage rejects both classes at once as well as neither, so exactly one must be
    // given.
    const bool strength = a.hasValue(QStringLiteral("--strength-class"));
    const bool dosage = a.hasValue(QStringLiteral("--dosage-class"));
    int k = 0;
    if (!a.ok || a.positional.size() != 1 || strength == dosage || !a.hasValue(QStringLiteral("--volume"))
        || !parseClassIndex(a.value(strength ? QStringLiteral("--strength-class") : QStringLiteral("--dosage-class")), k))
        return CliUsage(CalcUsage);
    // Settings are applied before the context is taken, so CurrentMixCalcContext reflects the
    // program folder's parameters.
    if (const int rc = applyProgramFolder(a))
        return rc;

    const QString tablePath = a.positional[0];
    // This only checks that the path is a readable file; the temporary QFile is closed at the end
    // of the expression, and ReadSsaTableFile does the actual reading.
    if (!QFileInfo(tablePath).isFile() || !QFile(tablePath).open(QIODevice::ReadOnly))
        return CliCannotRead(tablePath);
    MixCalcContext ctx = CurrentMixCalcContext();
    SsaTable table;
    bool bad = false;
    ReadSsaTableFile(tablePath, table, {}, ctx.partitioning, ctx.codes, todayDayNumber(), bad);
    // ctx.table points at the local table, so it is valid only within this function, which is
    // where CalculateMix uses it.
    ctx.table = &table;
    ctx.tableFileExists = true;
    ctx.tableDescription = SsaTableDescriptionOf({}, ctx.partitioning, CurrentAggregateLabels());

    LoadedMix m;
    // The two radio fields mirror the chosen family. Only that family's class field receives k;
    // the other keeps its LoadedMix default.
    m.RadioButton_Pgar = strength;
    m.RadioButton_Crich = !strength;
    if (strength)
        m.ComboBox_R15 = k;
    else
        m.ComboBox_D150 = k;
    m.Edit_TotMc = a.value(QStringLiteral("--volume"));
    // Moisture fills kMixAggregates fields and loaded amounts fill kMixComponents fields. Missing
    // entries stay empty and extra ones are dropped by splitValues.
    const QStringList moist = splitValues(a.value(QStringLiteral("--moisture")), kMixAggregates);
    for (int i = 0; i < kMixAggregates; ++i)
        m.Edit_Um[i] = moist[i];
    const QStringList loaded = splitValues(a.value(QStringLiteral("--loaded")), kMixComponents);
    for (int i = 0; i < kMixComponents; ++i)
        m.Edit_Ps[i] = loaded[i];
    // With --percentages, the given shares fill Edit_Mix, and mixClassR and mixClassD receive the
    // current class fields.
    if (a.hasValue(QStringLiteral("--percentages"))) {
        const QStringList p = splitValues(a.value(QStringLiteral("--percentages")), kMixAggregates);
        for (int i = 0; i < kMixAggregates; ++i)
            m.Edit_Mix[i] = p[i];
        m.mixClassR = m.ComboBox_R15;
        m.mixClassD = m.ComboBox_D150;
    }
    // After the calculation, the grid is printed followed by two labelled lines for the moisture
    // water and the water/cement ratio.
    CalculateMix(m, ctx, true, true, false);
    printGrid(m);
    CliOut(QStringLiteral("Totale acqua dovuta all’umidità\t") + m.Label_Acqua);
    CliOut(QStringLiteral("Rapporto Acqua/Cemento\t") + m.Label49);
    return 0;
}

int recordShow(const CliArgs &a)
{
    if (a.positional.size() != 2)
        return CliUsage(RecordUsage);
    if (const int rc = applyProgramFolder(a))
        return rc;
    const QString path = a.positional[1];
    LoadedMix m;
    // A directory, a missing file or a LoadRecord failure are all reported as unreadable.
    if (!QFileInfo(path).isFile() || !LoadRecord(path, m))
        return CliCannotRead(path);
    for (const auto &field : LoadedMixFieldList(m))
        CliOut(field.first + QLatin1Char('\t') + field.second);
    printGrid(m);
    return 0;
}

int recordNextNumber(const CliArgs &a)
{
    bool ok = false;
    // The year must convert as an integer after trimming; no range is checked here.
    const int year = a.value(QStringLiteral("--year")).trimmed().toInt(&ok);
    if (a.positional.size() != 1 || !ok)
        return CliUsage(RecordUsage);
    if (const int rc = applyProgramFolder(a))
        return rc;
    CliOut(QString::number(NextRecordNumber(year, a.has(QStringLiteral("--new")))));
    return 0;
}

// Copies a record through the program's own reader and writer, as a save does;
// with --repeat the save runs N times (used to check that an interrupted save
// never leaves half a record).
int recordCopy(const CliArgs &a)
{
    // --repeat must be a whole number of at least 1, and it is checked before the positional
    // count.
    int repeat = 1;
    if (a.hasValue(QStringLiteral("--repeat"))) {
        bool ok = false;
        repeat = a.value(QStringLiteral("--repeat")).toInt(&ok);
        if (!ok || repeat < 1)
            return CliUsage(RecordUsage);
    }
    if (a.positional.size() != 3)
        return CliUsage(RecordUsage);
    if (const int rc = applyProgramFolder(a))
        return rc;
    LoadedMix m;
    if (!QFileInfo(a.positional[1]).isFile() || !LoadRecord(a.positional[1], m))
        return CliCannotRead(a.positional[1]);
    // Each pass saves to the same target. The first failed save returns 1 without a message.
    for (int i = 0; i < repeat; ++i)
        if (!SaveRecord(a.positional[2], m))
            return 1;
    return 0;
}

int runRecord(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(
        args, {QStringLiteral("--year"), QStringLiteral("--repeat"), CliProgramFolderOption}, {QStringLiteral("--new")});
    return RunCliSubcommand(a, RecordUsage,
                            {{"show", recordShow}, {"next-number", recordNextNumber}, {"copy", recordCopy}});
}

int ssaShow(const CliArgs &a)
{
    if (a.positional.size() != 2)
        return CliUsage(SsaUsage);
    if (const int rc = applyProgramFolder(a))
        return rc;
    const QString path = a.positional[1];
    if (!QFileInfo(path).isFile() || !QFile(path).open(QIODevice::ReadOnly))
        return CliCannotRead(path);
    SsaTable t;
    bool bad = false;
    ReadSsaTableFile(path, t, {}, CurrentSsaPartitioning(), CurrentMixNumberCodes(), todayDayNumber(), bad);
    // The custom flags print as 1 or 0.
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // The revision date is printed twice: as a number formatted with code 17, then as date text.
    CliOut(QStringLiteral("revisionDate=") + FormatNumber(17, false, t.revisionDate));
    CliOut(QStringLiteral("revisionDateText=") + DateToText(t.revisionDate));
    CliOut(QStringLiteral("revisionNumber=") + t.revisionNumber);
    CliOut(QStringLiteral("customStrength=") + flag(t.customStrength));
    CliOut(QStringLiteral("customDosage=") + flag(t.customDosage));
    CliOut(QStringLiteral("strengthList=") + t.strengthList);
    CliOut(QStringLiteral("dosageList=") + t.dosageList);
    for (int i = 0; i < 3; ++i)
        CliOut(QStringLiteral("note%1=").arg(i + 1) + t.notes[size_t(i)]);
    for (int r = 0; r < kSsaRows; ++r) {
        QStringList cells;
        for (int c = 0; c < kSsaCols; ++c)
            cells << t.cell(r, c);
        CliOut(cells.join(QLatin1Char('\t')));
    }
    return 0;
}

// ---- example tables ------------------------------------------------------

struct DemoAggregate
{
    // The aggregate's name as written into column 1 of the table.
    const char *name;
    double absorption; // %
    double share;      // % of the aggregate mass
};

// One example table of the demo plant.
SsaTable demoTable(const SsaSelection &sel)
{
    const MixNumberCodes codes;
    const SsaPartitioning parts;
    const DemoAggregate fine[] = {
        {"Sabbia 0/2", 1.5, 35},
        {"Sabbia 0/4 lavata", 1.2, 65},
    };
    const DemoAggregate graded[] = {
        {"Sabbia 0/4 lavata", 1.2, 45},
        {"Pietrischetto 4/8", 0.9, 15},
        {"Pietrisco 8/12", 0.8, 20},
        {"Ghiaietto 12/18", 0.7, 20},
    };
    // Strength classes R15 … R55 and dosages D150 … D550: cement per m³.
    const double strengthCement[9] = {270, 290, 310, 330, 350, 370, 395, 420, 450};
    // Nine dosage values, one per class index k, the same 0..8 range that parseClassIndex accepts.
    const double dosageCement[9] = {150, 200, 250, 300, 350, 400, 450, 500, 550};
    // More fluid concrete: more water, or admixture instead.
    const double consistencyWater[5] = {165, 172, 178, 190, 200};
    // Aggregate index 0 selects the two fine aggregates, and admixture index 0 means with
    // admixture.
    const bool fineOnly = sel.aggregate == 0;
    const bool withAdmixture = sel.admixture == 0;
    const DemoAggregate *aggregates = fineOnly ? fine : graded;
    const int count = fineOnly ? 2 : 4;

    SsaTable t;
    // The revision date is fixed, so the demo tables do not depend on today's date.
    ResetSsaTable(t, MakeDate(2, 9, 2026), sel, parts);
    t.revisionNumber = QStringLiteral("3");
    t.notes[0] = QStringLiteral("Tabella di esempio dell'impianto dimostrativo");
    t.notes[1] = SsaTableDescriptionOf(sel, parts, {QStringLiteral("4 mm"), QStringLiteral("18 mm"),
                                                     QStringLiteral("30 mm"), QStringLiteral("Speciali"),
                                                     QStringLiteral("Alleggeriti")});
    for (int i = 0; i < count; ++i) {
        // Aggregate rows start at table row 2. Row 8 holds the cement, row 9 the water and row 10
        // the admixture.
        t.cell(i + 2, 1) = QString::fromUtf8(aggregates[i].name);
        t.cell(i + 2, 2) = FormatNumber(codes.percentages, true, aggregates[i].absorption);
    }
    t.cell(8, 1) = sel.cement == 0 ? QStringLiteral("CEM II/A-LL 32,5 R") : QStringLiteral("CEM II/A-LL 42,5 R");
    t.cell(9, 1) = QStringLiteral("Acqua di rete");
    if (withAdmixture)
        t.cell(10, 1) = QStringLiteral("Superfluidificante PCE");
    for (int family = 0; family < 2; ++family) {
        for (int k = 0; k < 9; ++k) {
            // Class k of each family uses column p for percentages and column p + 1 for weights.
            const int p = SsaPercentColumn(k, family == 0);
            // The stronger cement needs a little less of itself for a class.
            const double cem = family == 0 ? strengthCement[k] - (sel.cement == 1 ? 20 : 0) : dosageCement[k];
            // Finer aggregates: more water and entrapped air.
            double water = consistencyWater[sel.consistency] + (cem - 300) * 0.04 + (fineOnly ? 22 : 0);
            if (withAdmixture)
                water -= 12;
            // Admixture is 1% of the cement mass. For example, 350 kg of cement gives 3.5.
            const double admix = withAdmixture ? cem * 0.01 : 0;
            // Aggregates fill the rest of one cubic metre (densities 2,65 / 3,1 / 1,0).
            const double volume = 1000 - cem / 3.1 - water - (fineOnly ? 30 : 20) - admix / 1.1;
            const double aggregate = volume * 2.65;
            for (int i = 0; i < count; ++i) {
                t.cell(i + 2, p) = FormatNumber(codes.percentages, true, aggregates[i].share);
                t.cell(i + 2, p + 1) = FormatNumber(codes.weights, true, aggregate * aggregates[i].share / 100.0);
            }
            t.cell(8, p + 1) = FormatNumber(codes.weights, true, cem);
            t.cell(9, p + 1) = FormatNumber(codes.weights, true, water);
            t.cell(10, p + 1) = FormatNumber(codes.admixWeights, true, admix);
        }
    }
    // Totals are computed once every cell has been filled.
    ComputeSsaTotalsOf(t, codes);
    return t;
}

// Writes the example tables of a plant: CEM 32,5 and 42,5, consistency S1, S3
// and S4, maximum size D1 (4 mm) and D2 (18 mm), with and without admixture.
int ssaDemo(const CliArgs &a)
{
    // Demo tables use the default settings only; no program folder is read.
    if (a.positional.size() != 2)
        return CliUsage(SsaUsage);
    ResetMixGlobal();
    ResetSsaState();
    ApplySettingsToFoundation();
    const QString folder = a.positional[1];
    if (!EnsureFolder(folder)) {
        CliErr(QStringLiteral("Impossibile creare la cartella: ") + folder);
        return 1;
    }
    int written = 0;
    // 2 cements × 3 consistencies × 2 sizes × 2 admixture choices give 24 tables. Consistency
    // indexes 0, 2 and 3 pick entries of consistencyWater.
    for (int cement : {0, 1})
        for (int consistency : {0, 2, 3})
            for (int size : {0, 1})
                for (int admixture : {0, 1}) {
                    const SsaSelection sel{cement, consistency, size, admixture};
                    SsaTable t = demoTable(sel);
                    QString error;
                    // The file name comes from the selection under the default partitioning. Each
                    // path is printed after it is written, and the first failed write stops the
                    // loop.
                    const QString path = CombinePath(folder, SsaFileNameOf(sel, SsaPartitioning()));
                    if (!WriteSsaTableFile(path, t, error))
                        return CliCannotWrite(path, error);
                    CliOut(path);
                    ++written;
                }
    return written > 0 ? 0 : 1;
}

int runSsa(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {CliProgramFolderOption}, {});
    // recalc is handled by RunSsaRecalc, which is declared at the top of this file.
    return RunCliSubcommand(a, SsaUsage, {{"show", ssaShow}, {"demo", ssaDemo}, {"recalc", RunSsaRecalc}});
}

const CliRegistration calcCommand({QStringLiteral("calc"), CalcUsage, runCalc});
const CliRegistration recordCommand({QStringLiteral("record"), RecordUsage, runRecord});
const CliRegistration ssaCommand({QStringLiteral("ssa"), SsaUsage, runSsa});

} // namespace
