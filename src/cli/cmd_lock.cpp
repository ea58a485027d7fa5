// Commands over the multi-user marker files of the working folder.
#include "cli/commands.h"

#include <QFile>
#include <QFileInfo>

#include "admin/multiuser.h"
#include "foundation/numbers.h"
#include "mix/mixglobal.h"
#include "mix/occupation.h"

namespace {

const QString LockUsage = QStringLiteral(
    "lock occupy|release NUMBER... --year Y | list | stations | reset "
    "[--station N] [--name NAME] [--program-folder DIR]");
const QString YearOption = QStringLiteral("--year");
const QString StationOption = QStringLiteral("--station");
const QString NameOption = QStringLiteral("--name");

// The installation as at start-up, with the workstation number and name of the options.
int startWorkstation(const CliArgs &a)
{
    if (const int rc = UseCliProgramFolder(a))
        return rc;
    ResetMixGlobal();
    RunGlobalStartup();
    if (a.hasValue(StationOption)) {
        bool bad = false;
        const int n = ParseIntFlag(a.value(StationOption), bad);
        // The station number must be 1..MaxWorkstations; a bad value prints the usage and stops
        // start-up at this point.
        if (bad || n < 1 || n > MaxWorkstations)
            return CliUsage(LockUsage);
        MixGlobal().local.workstationNumber = n;
    }
    if (a.hasValue(NameOption))
        MixGlobal().local.workstationName = a.value(NameOption);
    ResetThisWorkstation();
    return 0;
}

int runMark(const CliArgs &a, bool occupy)
{
    // positional[0] is the subcommand word, so at least one NUMBER must follow it. Year 1..9999 is
    // checked before start-up, so bad input leaves the installation untouched.
    if (a.positional.size() < 2 || !a.hasValue(YearOption))
        return CliUsage(LockUsage);
    bool bad = false;
    const int year = ParseIntFlag(a.value(YearOption), bad);
    if (bad || year < 1 || year > 9999)
        return CliUsage(LockUsage);
    if (const int rc = startWorkstation(a))
        return rc;
    int rc = 0;
    // Several numbers in one run mark one after the other, each as its own marking.
    for (qsizetype i = 1; i < a.positional.size(); ++i) {
        // ThisWorkstation is fetched on each pass, and the key combines the number's text with the
        // year.
        MarkerWorkstation &w = ThisWorkstation();
        switch (w.markRecord(RecordOccupationKey(a.positional[i], year), occupy)) {
        case MarkOutcome::Done:
            CliOut(QStringLiteral("ok"));
            break;
        // An occupied record prints who holds it and sets the exit code to 1, but the remaining
        // numbers are still tried. For example, "occupy 5 6" with 5 taken prints "occupied …",
        // then "ok", and exits 1.
        case MarkOutcome::Occupied:
            CliOut(QStringLiteral("occupied ") + w.occupiedBy());
            rc = 1;
            break;
        case MarkOutcome::Unavailable:
            // An unavailable marker file stops at once: later numbers are not tried, and the error
            // names the occupation file.
            return CliCannotWrite(OccupationFilePath(WorkingFolder()));
        }
    }
    return rc;
}

int runOccupy(const CliArgs &a)
{
    return runMark(a, true);
}

int runRelease(const CliArgs &a)
{
    return runMark(a, false);
}

int runList(const CliArgs &a)
{
    if (a.positional.size() != 1)
        return CliUsage(LockUsage);
    if (const int rc = startWorkstation(a))
        return rc;
    const QString path = OccupationFilePath(WorkingFolder());
    // No occupation file means empty output with exit code 0.
    if (!QFileInfo::exists(path))
        return 0; // no record was ever marked
    QFile f(path);
    // A directory at that path, or a file that will not open, is reported as unreadable.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return CliCannotRead(path, f.errorString());
    const QChar tab(QLatin1Char('\t'));
    for (;;) {
        // The file is read as consecutive fixed-size records. Each one prints its occupied flag (0
        // or 1), workstation, name and key, separated by TAB.
        const QByteArray record = f.read(OccupationRecordSize);
        if (record.size() < OccupationRecordSize)
            break; // a cut last entry is absent
        const OccupationEntry e = DecodeOccupationEntry(record);
        CliOut(IntText(e.occupied ? 1 : 0) + tab + IntText(e.workstation) + tab + e.name + tab + e.key);
    }
    return 0;
}

int runStations(const CliArgs &a)
{
    if (a.positional.size() != 1)
        return CliUsage(LockUsage);
    if (const int rc = startWorkstation(a))
        return rc;
    CliOut(ConnectedWorkstations());
    return 0;
}

int runReset(const CliArgs &a)
{
    if (a.positional.size() != 1)
        return CliUsage(LockUsage);
    if (const int rc = startWorkstation(a))
        return rc;
    // A failed reset is reported against the presence file of the working folder.
    if (!ThisWorkstation().resetMarkers())
        return CliCannotWrite(PresenceFilePath(WorkingFolder()));
    CliOut(QStringLiteral("ok"));
    return 0;
}

int runLock(const QStringList &args)
{
    // Every option is parsed once for all subcommands, so for example --year is accepted alongside
    // list, which does not read it.
    const CliArgs a =
        ParseCliArgs(args, {CliProgramFolderOption, YearOption, StationOption, NameOption}, {});
    return RunCliSubcommand(a, LockUsage,
                            {{"occupy", runOccupy},
                             {"release", runRelease},
                             {"list", runList},
                             {"stations", runStations},
                             {"reset", runReset}});
}

const CliRegistration lockCommand({QStringLiteral("lock"), LockUsage, runLock});

} // namespace
