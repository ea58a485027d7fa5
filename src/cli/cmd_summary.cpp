// The yearly summary as the window lists it, the recalculation of an SSA
// table, and a demo year of loads for trying the summary out.
#include "cli/commands.h"

#include <QFileInfo>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/mixcalc.h"
#include "mix/mixdatsys.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/riepil.h"
#include "mix/ssatable.h"

// Declared here and defined outside the anonymous namespace at the end of the file, so code
// outside this file can call it.
int RunSsaRecalc(const CliArgs &a);

namespace {

const QString SummaryUsage = QStringLiteral(
    "summary --year Y [--search-column C --select K --text T] [--program-folder DIR]");
const QString DemoYearUsage =
    QStringLiteral("demo-year [--year Y] [--count N] [--if-empty] [--program-folder DIR]");

// The folder is switched only when --program-folder is given, and fewer settings are read than for
// rendering.
int useFolder(const CliArgs &a)
{
    ResetMixGlobal();
    ResetSsaState();
    if (a.hasValue(CliProgramFolderOption))
        if (const int rc = UseCliProgramFolder(a))
            return rc;
    ReadDirSettings();
    ReadSharedSettings();
    ApplySettingsToFoundation();
    return 0;
}

bool intOption(const CliArgs &a, const QString &name, int &value)
{
    bool ok = false;
    value = a.value(name).toInt(&ok);
    return ok;
}

int runSummary(const QStringList &args)
{
    const QString column = QStringLiteral("--search-column");
    const QString select = QStringLiteral("--select");
    const QString text = QStringLiteral("--text");
    const CliArgs a = ParseCliArgs(args, {QStringLiteral("--year"), column, select, text, CliProgramFolderOption}, {});
    int year = 0;
    if (!a.ok || !a.positional.isEmpty() || !intOption(a, QStringLiteral("--year"), year))
        return CliUsage(SummaryUsage);
    // Any one of the three options turns on searching; the others then keep their defaults below.
    const bool search = a.hasValue(column) || a.hasValue(select) || a.hasValue(text);
    // Without --search-column the search uses SumColDdt, and without --select it uses kind 0.
    int col = SumColDdt;
    int kind = 0;
    // The column must lie in 0..SummaryColumnCount-1 and the kind in 0..5; a value that does not
    // parse as an integer is rejected too.
    if (search && ((a.hasValue(column) && (!intOption(a, column, col) || col < 0 || col >= SummaryColumnCount))
                   || (a.hasValue(select) && (!intOption(a, select, kind) || kind < 0 || kind > 5))))
        return CliUsage(SummaryUsage);
    if (const int rc = useFolder(a))
        return rc;

    const SummaryBuild b = BuildSummary(year, SummaryHeaders(CurrentSummaryHeaderInfo()));
    TextGrid grid = b.grid;
    QString label = SummaryCountText(b.fileCount, year);
    if (search) {
        int matches = 0;
        // Searching replaces the grid and the count label, and matches receives the number of rows
        // found.
        grid = SearchSummary(b.grid, col, SummarySearch(kind), a.value(text), matches);
        label = SummarySearchCountText(matches, b.fileCount);
    }
    // Finishing is applied to whichever grid will be printed, searched or not.
    FinishSummaryGrid(grid, CurrentMixNumberCodes());
    // Rows as shown: up to the totals row, or the last record.
    grid.rows = grid.rows.mid(0, std::max(1, grid.lastNonEmptyRow() + 1));
    for (const QStringList &row : grid.rows)
        CliOut(row.join(QLatin1Char('\t')));
    // The count label always comes last, after the rows.
    CliOut(label);
    return 0;
}

// ---- a demo year -----------------------------------------------------------

LoadedMix demoLoad(int n, int count, int year)
{
    // Customers repeat in a cycle of six, indexed by n % 6.
    static const char *const customers[] = {"Edilizia Rossi S.r.l.", "Costruzioni Bianchi S.p.A.",
                                            "Impresa Verdi & Figli", "Comune di Valdora - ufficio tecnico",
                                            "Geom. Luca Neri", "Cooperativa Edile Alpina"};
    LoadedMix m;
    PrepareMixGrid(m);
    m.number = QString::number(n);
    m.year = year;
    // Spread over the year, a few loads on some days.
    const int day = 2 + (n - 1) * 355 / std::max(1, count);
    m.DateTimePicker1 = MakeDate(1, 1, year) + day + 0.3;
    m.DateTimePicker_Rev = MakeDate(2, 9, year - 1);
    m.Edit_Rev = QStringLiteral("3");
    // The hour runs from 7 to 16 and the minute is (n*13) % 60.
    m.Edit_Ore = QString::number(7 + (n * 5) % 10);
    m.Edit_Min = QString::number((n * 13) % 60);
    // Every fifth load flips the two radio choices.
    m.RadioButton_Pgar = n % 5 != 0;
    m.RadioButton_Crich = !m.RadioButton_Pgar;
    m.ComboBox_325 = n % 3 == 0 ? 0 : 1;
    m.ComboBox_R15 = 3 + n % 4;
    m.ComboBox_D150 = 3 + n % 3;
    m.ComboBox_ClsCons = (n % 4 == 0) ? 2 : 3;
    m.ComboBox_Dim = 1;
    m.Edit_Dim = QStringLiteral("18 mm");
    m.Edit2 = m.ComboBox_325 == 0 ? QStringLiteral("CEM II/A-LL 32,5 R") : QStringLiteral("CEM II/A-LL 42,5 R");
    m.Edit3 = QStringLiteral("C25/30");
    // The volume runs from 4 to 10 and scales every weighing below.
    const double mc = 4 + (n * 3) % 7;
    m.Edit_TotMc = FormatNumber(10, true, mc);
    m.Edit4 = QString::number(1 + n % 3);
    m.Edit5 = QStringLiteral("3");
    m.Edit_Cli = QString::fromUtf8(customers[n % 6]);
    m.strengthNames = kDefaultStrengthNames;
    m.dosageNames = kDefaultDosageNames;
    m.Label49 = FormatNumber(22, false, 0.5 + (n % 5) * 0.02);
    // Progressive weighings of four aggregates, cement, water, one admixture.
    const double per[] = {790, 280, 375, 375};
    double progressive = 0;
    for (int k = 0; k < 4; ++k) {
        // The weighings add up, each scaled by 1 + d*0.004 with d from -2 to 2: for n = 1, k = 0
        // and mc = 7 that is 790*7*0.996 = 5507.88.
        progressive += per[k] * mc * (1 + ((n + k) % 5 - 2) * 0.004);
        m.Edit_Ps[size_t(k)] = FormatNumber(0, true, progressive);
        m.Edit_Mix[size_t(k)] = FormatNumber(22, true, per[k] / 18.2);
        m.Edit_Um[size_t(k)] = FormatNumber(22, true, 4.5 - k);
    }
    // Slots 5, 6 and 7 are filled here and slot 4 is not; the admixture is left out when n % 4 ==
    // 1.
    m.Edit_Ps[5] = FormatNumber(0, true, 330 * mc);
    m.Edit_Ps[6] = FormatNumber(0, true, 140 * mc);
    if (n % 4 != 1)
        m.Edit_Ps[7] = FormatNumber(10, true, 3.3 * mc);
    // Every eleventh load gets class values and a modified-by line.
    if (n % 11 == 0) {
        m.mixClassR = m.ComboBox_R15;
        m.mixClassD = m.ComboBox_D150;
        m.Edit_MixMod = QStringLiteral("Mario -> ") + DateToText(m.DateTimePicker1) + QStringLiteral(" 08:12:00");
    }
    // The optional tests are switched on by n modulo 3, 4 and 6, and their values are filled only
    // when switched on.
    m.CheckBox_6 = n % 3 == 0;
    if (m.CheckBox_6)
        m.Edit_6 = QString::number(14 + n % 6);
    m.CheckBox_10 = n % 4 == 0;
    if (m.CheckBox_10)
        m.Edit_10 = QString::number(12 + n % 9);
    m.CheckBox_12 = n % 6 == 0;
    if (m.CheckBox_12) {
        m.Edit_12v1 = FormatNumber(26, false, 33.5 + n % 4);
        m.Edit_12v2 = FormatNumber(26, false, 34.1 + n % 3);
    }
    m.Edit_InsDa = QStringLiteral("P.1 -> ") + DateToText(m.DateTimePicker1) + QStringLiteral(" 07:30:00");
    return m;
}

int runDemoYear(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {QStringLiteral("--year"), QStringLiteral("--count"), CliProgramFolderOption},
                                   {QStringLiteral("--if-empty")});
    int year = 0;
    int count = 120;
    // The count defaults to 120 and must be at least 1; the year is checked only when given and
    // otherwise defaults to the current year.
    if (!a.ok || !a.positional.isEmpty()
        || (a.hasValue(QStringLiteral("--year")) && !intOption(a, QStringLiteral("--year"), year))
        || (a.hasValue(QStringLiteral("--count")) && (!intOption(a, QStringLiteral("--count"), count) || count < 1)))
        return CliUsage(DemoYearUsage);
    if (const int rc = useFolder(a))
        return rc;
    if (!a.hasValue(QStringLiteral("--year")))
        year = TodayYear();
    // The demo folder is prepared at every build: loads already there stay.
    if (a.has(QStringLiteral("--if-empty")) && !SummaryRecordFiles(YearFolder(year)).isEmpty())
        return 0;
    if (!EnsureYearFolder(year)) {
        CliErr(QStringLiteral("Impossibile creare la cartella: ") + YearFolder(year));
        return 1;
    }
    for (int n = 1; n <= count; ++n) {
        LoadedMix m = demoLoad(n, count, year);
        // Tests are computed on each load before it is written.
        ComputeMixTests(m);
        QString error;
        const QString path = RecordFilePath(m.number, year);
        // The first failed write stops the run with an error, and files already written remain.
        if (!WriteRecordFile(path, m, error))
            return CliCannotWrite(path, error);
    }
    CliOut(QString::number(count) + QStringLiteral(" Mix in ") + YearFolder(year));
    return 0;
}

const CliRegistration summaryCommand({QStringLiteral("summary"), SummaryUsage, runSummary});
const CliRegistration demoYearCommand({QStringLiteral("demo-year"), DemoYearUsage, runDemoYear});

} // namespace

// "ssa recalc TABLE OUT": the table's aggregate masses shared by their
// percentages, the warnings on stderr as the editor shows them.
int RunSsaRecalc(const CliArgs &a)
{
    // positional[0] is the subcommand word, [1] the input table and [2] the output.
    if (a.positional.size() != 3)
        return CliUsage(QStringLiteral("ssa recalc TABLE.TbS OUT.TbS [--program-folder DIR]"));
    if (const int rc = useFolder(a))
        return rc;
    const QString in = a.positional[1];
    // Opening the file here makes sure it is readable before the table is loaded.
    if (!QFileInfo(in).isFile() || !QFile(in).open(QIODevice::ReadOnly))
        return CliCannotRead(in);
    LoadSsaTableFromFile(in);
    // The recalculated current table is what gets written, so the load, the recalculation and the
    // write must come in this order.
    RecalculateSsa();
    QString error;
    if (!WriteSsaTableFile(a.positional[2], CurrentSsaTable(), error))
        return CliCannotWrite(a.positional[2], error);
    return 0;
}
