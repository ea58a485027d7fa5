// "conformity": strength conformity of a year's loads, class by class, as TSV;
// "conformity demo" fills an empty year with example loads to look at.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cmath>

#include "cli/commands.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "mix/conformity.h"
#include "mix/loadedmix.h"
#include "mix/mixcalc.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/ssatable.h"

namespace {

const QString ConformityUsage = QStringLiteral(
    "conformity --year Y [--age 28] [--program-folder DIR] | conformity demo --year Y [--program-folder DIR]");

// Unlike the access commands, the program folder is switched only when the option is given;
// settings are then read from the folder in use, directory settings before shared ones, and
// applied.
int useProgramFolder(const CliArgs &a)
{
    ResetMixGlobal();
    ResetSsaState();
    if (a.hasValue(CliProgramFolderOption)) {
        if (const int rc = UseCliProgramFolder(a))
            return rc;
    }
    ReadDirSettings();
    ReadSharedSettings();
    ApplySettingsToFoundation();
    return 0;
}

void printGrid(const TextGrid &g)
{
    for (const QStringList &row : g.rows)
        CliOut(row.join(QLatin1Char('\t')));
}

// Example loads: two classes over the year, every load with its 28-day cubes.
int writeDemoYear(int year)
{
    // A positive next record number means the year already has loads; demo data goes only into a
    // year with none.
    if (NextRecordNumber(year, false) > 0) {
        CliErr(QStringLiteral("L'anno ") + QString::number(year) + QStringLiteral(" contiene già dei Mix"));
        return 1;
    }
    if (!EnsureYearFolder(year)) {
        CliErr(QStringLiteral("Impossibile creare la cartella: ") + YearFolder(year));
        return 1;
    }
    // The plant's first table, when the folder has it, gives every load its batch.
    MixCalcContext ctx = CurrentMixCalcContext();
    SsaTable table;
    const SsaSelection sel = ApplyPartitioning({1, 2, 0, 0}, ctx.partitioning); // CEM 42,5, S3, D1, with admixture
    const QString tablePath = InWorkingFolder(SsaFileNameOf(sel, ctx.partitioning));
    bool haveTable = false;
    // Without the table file ctx keeps no table, and the loads are written without weights or
    // calculation.
    if (QFileInfo(tablePath).isFile()) {
        bool bad = false;
        haveTable = ReadSsaTableFile(tablePath, table, sel, ctx.partitioning, ctx.codes, 46000, bad);
        ctx.table = &table;
        ctx.tableFileExists = true;
        ctx.tableDescription = SsaTableDescriptionOf(sel, ctx.partitioning, CurrentAggregateLabels());
    }
    const char *const plates[] = {"AB 123 CD", "VR 562 KT", "EF 908 GH"};
    const QDate first(year, 1, 15);
    // Forty loads eight days apart, the last 312 days after the first.
    for (int i = 0; i < 40; ++i) {
        LoadedMix m;
        m.number = QString::number(i + 1);
        m.year = year;
        m.strengthNames = kDefaultStrengthNames;
        m.dosageNames = kDefaultDosageNames;
        // i % 5 == 4 picks i = 4, 9, … 39, so 8 of the 40 loads are R35.
        const bool r30 = i % 5 != 4; // four loads in five R30, the others R35
        m.ComboBox_R15 = r30 ? 3 : 4; // R30, R35
        m.ComboBox_ClsRes = r30 ? QStringLiteral("C25/30") : QStringLiteral("C28/35");
        m.Edit_Cli = QStringLiteral("Impresa dimostrativa");
        m.Edit_TotMc = QStringLiteral("8");
        const QDate day = first.addDays(i * 8);
        // Stored as a day count from the epoch date in the code plus 0.375 of a day, which is
        // 09:00.
        m.DateTimePicker1 = QDate(1899, 12, 30).daysTo(day) + 0.375;
        m.CheckBox_12 = true;
        // A deterministic spread around the target with one weak load per class.
        const double base = r30 ? 37.5 : 42.0;
        // For i = 0 the wave is 3.2·sin 0 + 1.4·cos 0 = 1.4, so v = 38.9 and the two cubes read
        // 39.5 and 38.3.
        const double wave = 3.2 * std::sin(i * 1.7) + 1.4 * std::cos(i * 0.9);
        double v = base + wave;
        // i = 13 is an R30 load, so the low value lands in that class.
        if (i == 13)
            v = 25.5; // below fck − 4 for R30
        m.Edit_12v1 = FormatNumber(10, false, v + 0.6);
        m.Edit_12v2 = FormatNumber(10, false, v - 0.6);
        // The second pair is 70 % of v less a step: 27.23 and 26.83 for i = 0.
        m.Edit_12s1 = FormatNumber(10, false, v * 0.7);
        m.Edit_12s2 = FormatNumber(10, false, v * 0.7 - 0.4);
        m.Edit_Targa = QString::fromLatin1(plates[i % 3]);
        m.Edit_Cantiere = QStringLiteral("Nuova scuola media, via dei Tigli 12, Verona");
        // Four loads share an order number: i = 0…3 give 101, i = 36…39 give 110.
        m.Edit_NOrd = QStringLiteral("OR-") + QString::number(year) + QStringLiteral("/") + QString::number(101 + i / 4);
        m.ComboBox_ClsClor = QStringLiteral("Cl 0,40");
        m.ComboBox_ClsEspo = 3; // XC3
        m.ComboBox_ClsEspo2 = r30 ? QString() : QStringLiteral("XF1");
        m.ComboBox_ClsCons = 2;
        m.ComboBox_325 = 1;
        m.Edit1 = QStringLiteral("9");
        m.Edit2 = QStringLiteral("CEM II/A-LL");
        m.Edit3 = QStringLiteral("42,5 R");
        m.Edit_Dim = QStringLiteral("31,5");
        m.Edit7 = QStringLiteral("18");
        m.Edit8 = QStringLiteral("14");
        m.Edit_Ore = QStringLiteral("7");
        m.Edit_Min = QString::number((i * 7) % 60);
        m.Edit_InsDa = QStringLiteral("Demo -> ") + DateToText(m.DateTimePicker1);
        if (haveTable) {
            for (int a = 0; a < kMixAggregates; ++a)
                m.Edit_Um[a] = QStringLiteral("3,5");
            // The first calculation supplies the targets the weights are derived from; the second
            // works on the filled-in weights.
            CalculateMix(m, ctx, true, true, false);
            // Loaded weights near their targets; one load with too much water.
            for (int k = 0; k < kMixComponents; ++k) {
                double target = m.calc.target[size_t(k)];
                // Each weight stays within ±1.2 % of its target; only load 6, component 6, gets
                // 4.5 % over. Components below 7 use the weight code, the rest the admixture code.
                double off = 1 + 0.012 * std::sin(i * 2.3 + k);
                if (i == 6 && k == 6)
                    off = 1.045;
                m.Edit_Ps[size_t(k)] = FormatNumber(k < 7 ? ctx.codes.weights : ctx.codes.admixWeights, true, target * off);
            }
            CalculateMix(m, ctx, true, true, false);
        }
        QString error;
        const QString path = RecordFilePath(m.number, year);
        // The first failed write ends the command; records written before it stay on disk.
        if (!WriteRecordFile(path, m, error))
            return CliCannotWrite(path, error);
    }
    CliOut(YearFolder(year));
    return 0;
}

int runConformity(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {QStringLiteral("--year"), QStringLiteral("--age"), CliProgramFolderOption}, {});
    bool ok = false;
    // --year must be an integer from 1900 to 9999; a failed parse of the option list also gives
    // the usage.
    const int year = a.value(QStringLiteral("--year")).trimmed().toInt(&ok);
    if (!a.ok || !ok || year < 1900 || year > 9999)
        return CliUsage(ConformityUsage);
    // The only accepted positional is demo; any other word, or more than one, is a usage error.
    const bool demo = a.positional.size() == 1 && a.positional[0] == QLatin1String("demo");
    if (!a.positional.isEmpty() && !demo)
        return CliUsage(ConformityUsage);
    int age = 28;
    // The age is checked only when given: 1 to 999, default 28.
    if (a.hasValue(QStringLiteral("--age"))) {
        age = a.value(QStringLiteral("--age")).trimmed().toInt(&ok);
        if (!ok || age < 1 || age > 999)
            return CliUsage(ConformityUsage);
    }
    if (const int rc = useProgramFolder(a))
        return rc;
    if (demo)
        return writeDemoYear(year);
    // The class grid and the failing-load grid are separated by an empty line; unreadable files
    // are reported on the error stream but the exit code stays 0.
    const YearConformity y = AssessYearConformity(year, age);
    printGrid(ConformityClassGrid(y));
    CliOut(QString());
    printGrid(ConformityFailingGrid(y));
    if (y.unreadable > 0)
        CliErr(QStringLiteral("File non leggibili: ") + QString::number(y.unreadable));
    return 0;
}

const CliRegistration conformityCommand({QStringLiteral("conformity"), ConformityUsage, runConformity});

} // namespace
