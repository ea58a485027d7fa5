/*
 * Holds the single process-wide MixGlobalState and reads and writes the parameter files it is
 * loaded from. Each settings struct has a field table of member pointers in file-line order, which
 * readFields, writeFields and listFields walk, picking the reader or writer call from the member's
 * type. Files of the working folder are read with a fallback to the program folder and written to
 * both. RunGlobalStartup fixes the order: the folder setting first (it decides where the others
 * live), then installation before local settings, whose workstation number is clamped to the
 * installation's count. After each settings read, ApplySettingsToFoundation pushes the formatting
 * flags on, and small file helpers close the file.
 */
#include "mix/mixglobal.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include <variant>

#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/placement.h"
#include "foundation/text.h"
#include "mix/paramfile.h"
#include "platform/fileread.h"
#include "platform/filewrite.h"
#include "foundation/programstate.h"

namespace {

// Returned by MixGlobal() and rebuilt from defaults by ResetMixGlobal.
MixGlobalState g_state;
// Empty until SetLoggedInUserSource installs a source; while empty, LoggedInUserName gives an
// empty string.
std::function<QString()> g_loggedInUser;

// Declared ahead because listFields, defined above it, calls it.
QString plainInt(int n);

// One line of a parameter file: its name (for the command-line companion) and
// the member it fills. The order of a table is the order of the lines.
template <class S>
struct Field
{
    // Used only by listFields, appended to a file prefix to name the setting.
    const char *name;
    // The alternative held decides, at compile time, whether a line is read and written as a
    // boolean, an integer or a text.
    std::variant<bool S::*, int S::*, QString S::*> member;
};

// Entries must stay in file-line order: reading walks this table line by line, so moving an entry
// shifts every later value read from an existing file.
const Field<LocalSettings> LocalFields[] = {
    {"scaleMixWindow", &LocalSettings::scaleMixWindow},
    {"printToday", &LocalSettings::printToday},
    {"backupEnabled", &LocalSettings::backupEnabled},
    {"backupConfirm", &LocalSettings::backupConfirm},
    {"backupCheckDate", &LocalSettings::backupCheckDate},
    {"backupFolder1On", &LocalSettings::backupFolder1On},
    {"backupFolder2On", &LocalSettings::backupFolder2On},
    {"backupFolder3On", &LocalSettings::backupFolder3On},
    {"backupAtStart", &LocalSettings::backupAtStart},
    {"backupAtExit", &LocalSettings::backupAtExit},
    {"backupAtTime", &LocalSettings::backupAtTime},
    {"backupPhotos", &LocalSettings::backupPhotos},
    {"systemFileDialogs", &LocalSettings::systemFileDialogs},
    {"backupFolder3Monthly", &LocalSettings::backupFolder3Monthly},
    {"sortAlphanumericOnly", &LocalSettings::sortAlphanumericOnly},
    {"windowsInMainWindow", &LocalSettings::windowsInMainWindow},
    {"highlightActiveRow", &LocalSettings::highlightActiveRow},
    {"backupFolder1", &LocalSettings::backupFolder1},
    {"backupFolder2", &LocalSettings::backupFolder2},
    {"backupFolder3", &LocalSettings::backupFolder3},
    {"backupHour", &LocalSettings::backupHour},
    {"backupMinute", &LocalSettings::backupMinute},
    {"backupDays1", &LocalSettings::backupDays1},
    {"backupDays2", &LocalSettings::backupDays2},
    {"backupDays3", &LocalSettings::backupDays3},
    {"printFontSize", &LocalSettings::printFontSize},
    {"tableRowColour", &LocalSettings::tableRowColour},
    {"workstationNumber", &LocalSettings::workstationNumber},
    {"workstationName", &LocalSettings::workstationName},
};
// Pins the table at the 29 lines of the file, so adding or dropping an entry fails to compile
// until the count is updated as well.
static_assert(std::size(LocalFields) == 29);

// Same rule as the local table: order is line order, counted by the static_assert below.
const Field<SharedSettings> SharedFields[] = {
    {"accessControl", &SharedSettings::accessControl},
    {"considerHiddenDecimals", &SharedSettings::considerHiddenDecimals},
    {"thousandsSeparatorSpace", &SharedSettings::thousandsSeparatorSpace},
    {"truncateHiddenDecimals", &SharedSettings::truncateHiddenDecimals},
    {"twoDigitYear", &SharedSettings::twoDigitYear},
    {"amountsCode", &SharedSettings::amountsCode},
    {"cubicMetresCode", &SharedSettings::cubicMetresCode},
    {"weightsCode", &SharedSettings::weightsCode},
    {"admixtureWeightsCode", &SharedSettings::admixtureWeightsCode},
    {"percentagesCode", &SharedSettings::percentagesCode},
    {"captionDeliveryNote", &SharedSettings::captionDeliveryNote},
    {"captionGauge", &SharedSettings::captionGauge},
    {"unitGauge", &SharedSettings::unitGauge},
    {"captionTripSequence", &SharedSettings::captionTripSequence},
    {"captionTruck", &SharedSettings::captionTruck},
    {"captionTruckCapacity", &SharedSettings::captionTruckCapacity},
    {"captionMixTemperature", &SharedSettings::captionMixTemperature},
    {"unitMixTemperature", &SharedSettings::unitMixTemperature},
    {"captionAirTemperature", &SharedSettings::captionAirTemperature},
    {"unitAirTemperature", &SharedSettings::unitAirTemperature},
    {"captionTotalOrder", &SharedSettings::captionTotalOrder},
    {"unitTotalOrder", &SharedSettings::unitTotalOrder},
    {"captionDosage", &SharedSettings::captionDosage},
    {"captionCementType", &SharedSettings::captionCementType},
    {"captionClass", &SharedSettings::captionClass},
    {"ssaByStrengthClass", &SharedSettings::ssaByStrengthClass},
    {"ssaByConsistency", &SharedSettings::ssaByConsistency},
    {"ssaByAggregate", &SharedSettings::ssaByAggregate},
    {"labelD1", &SharedSettings::labelD1},
    {"labelD2", &SharedSettings::labelD2},
    {"labelD3", &SharedSettings::labelD3},
    {"labelTp1", &SharedSettings::labelTp1},
    {"labelTp2", &SharedSettings::labelTp2},
    {"ssaByAdmixture", &SharedSettings::ssaByAdmixture},
};
static_assert(std::size(SharedFields) == 34);

// Captions 11 to 25 of the shared settings: blank ones take their default.
QString SharedSettings::*const CaptionMembers[] = {
    &SharedSettings::captionDeliveryNote, &SharedSettings::captionGauge,
    &SharedSettings::unitGauge, &SharedSettings::captionTripSequence,
    &SharedSettings::captionTruck, &SharedSettings::captionTruckCapacity,
    &SharedSettings::captionMixTemperature, &SharedSettings::unitMixTemperature,
    &SharedSettings::captionAirTemperature, &SharedSettings::unitAirTemperature,
    &SharedSettings::captionTotalOrder, &SharedSettings::unitTotalOrder,
    &SharedSettings::captionDosage, &SharedSettings::captionCementType,
    &SharedSettings::captionClass,
};

// Reads one line per table entry, in table order, into the matching member; the member's type
// picks readBool, readInt or readText.
template <class S, size_t N>
void readFields(ParamReader &r, S &s, const Field<S> (&fields)[N])
{
    for (const auto &f : fields) {
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(s.*member)>;
                // T has its reference stripped because s.*member is an lvalue of the member type.
                if constexpr (std::is_same_v<T, bool>)
                    s.*member = r.readBool();
                else if constexpr (std::is_same_v<T, int>)
                    s.*member = r.readInt();
                else
                    s.*member = r.readText();
            },
            f.member);
    }
}

// Mirror of readFields; remove_cvref is needed here because s is const, so s.*member is a const
// lvalue.
template <class S, size_t N>
void writeFields(ParamWriter &w, const S &s, const Field<S> (&fields)[N])
{
    for (const auto &f : fields) {
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(s.*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    w.writeBool(s.*member);
                else if constexpr (std::is_same_v<T, int>)
                    w.writeInt(s.*member);
                else
                    w.writeText(s.*member);
            },
            f.member);
    }
}

// Appends one name/value pair per entry, for example prefix "MixSys." with printFontSize 9 gives
// "MixSys.printFontSize" = "9"; booleans become "1" or "0".
template <class S, size_t N>
void listFields(QList<SettingValue> &out, const QString &prefix, const S &s, const Field<S> (&fields)[N])
{
    for (const auto &f : fields) {
        QString value;
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(s.*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    value = (s.*member) ? QStringLiteral("1") : QStringLiteral("0");
                else if constexpr (std::is_same_v<T, int>)
                    value = plainInt(s.*member);
                else
                    value = s.*member;
            },
            f.member);
        out.append({prefix + QLatin1String(f.name), value});
    }
}

// Integers as the files hold them: plain decimal, no separators.
QString plainInt(int n)
{
    return FormatNumber(0, false, double(n));
}

// The file-name constants are plain char strings, taken as Latin-1.
QString fileName(const char *name)
{
    return QString::fromLatin1(name);
}

// Same folder whatever the spelling: separators, a final separator, case.
QString folderKey(const QString &folder)
{
    // For example "c:\Mix\" and "C:/mix" both end as "C:/MIX"; the loop drops trailing slashes but
    // leaves a lone "/".
    QString k = QDir::cleanPath(SlashPath(folder));
    while (k.size() > 1 && k.endsWith(QLatin1Char('/')))
        k.chop(1);
    return k.toUpper();
}

// Reads a file of the working folder, else (not exiting, different folder) the
// copy in the program folder. True when one opened.
bool openWorkingOrProgram(ParamReader &r, const char *name)
{
    // The program-folder copy is tried only when it is a different file and the program is not
    // exiting; otherwise a failed open stays failed.
    if (r.open(InWorkingFolder(fileName(name))))
        return true;
    if (!WorkingFolderIsProgramFolder() && !g_state.exitRequested)
        return r.open(InProgramFolder(fileName(name)));
    return false;
}

// Writes a file of the working folder (backups when asked), then the copy in
// the program folder the reader falls back to.
bool writeWorkingAndProgram(const ParamWriter &w, const char *name, bool makeBackups)
{
    // Created first so the first write into a new working folder can succeed.
    EnsureFolder(WorkingFolder());
    // commit runs on a local copy because w is received as const.
    ParamWriter copy = w;
    bool ok = copy.commit(InWorkingFolder(fileName(name)), makeBackups);
    // The copy is committed even when the first commit failed, since the call comes before "&&
    // ok"; the result is false if either write failed, and the program-folder copy is never backed
    // up.
    if (!WorkingFolderIsProgramFolder())
        ok = copy.commit(InProgramFolder(fileName(name)), false) && ok;
    return ok;
}

} // namespace

// Captions and units take the values of a default-constructed SharedSettings; blank D1 to D3
// labels take the fixed texts below instead.
void ApplyCaptionDefaults(SharedSettings &s)
{
    const SharedSettings defaults;
    for (auto member : CaptionMembers)
        if (IsBlank(s.*member))
            s.*member = defaults.*member;
    if (IsBlank(s.labelD1))
        s.labelD1 = QStringLiteral("1,8");
    if (IsBlank(s.labelD2))
        s.labelD2 = QStringLiteral("2,5");
    if (IsBlank(s.labelD3))
        s.labelD3 = QStringLiteral("3,2");
}

// ---------------------------------------------------------------------------

MixGlobalState &MixGlobal()
{
    return g_state;
}

// The date is captured before currentYear is copied from it; the foundation flags are then pushed
// from the default settings.
void ResetMixGlobal()
{
    g_state = MixGlobalState();
    g_loggedInUser = nullptr;
    RefreshToday();
    g_state.currentYear = g_state.todayYear;
    ApplySettingsToFoundation();
}

// Runs during static initialisation, so the state-reset registry knows ResetMixGlobal before any
// test uses it.
[[maybe_unused]] static const bool resetMixGlobalRegistered = RegisterStateReset(&ResetMixGlobal);

// CaptureToday comes first so that TodayDay, TodayMonth and TodayYear all read the same captured
// date.
void RefreshToday()
{
    CaptureToday();
    g_state.todayDay = TodayDay();
    g_state.todayMonth = TodayMonth();
    g_state.todayYear = TodayYear();
}

void RequestExit()
{
    g_state.exitRequested = true;
}

bool ExitRequested()
{
    return g_state.exitRequested;
}

QString RecordTitle()
{
    return QStringLiteral("DdT ") + g_state.currentNumber + QStringLiteral(" / ") + plainInt(g_state.currentYear);
}

QString RecordCaption()
{
    return QStringLiteral("N. ") + g_state.currentNumber + QStringLiteral(" / ") + plainInt(g_state.currentYear);
}

void SetLoggedInUserSource(std::function<QString()> source)
{
    g_loggedInUser = std::move(source);
}

QString LoggedInUserName()
{
    return g_loggedInUser ? g_loggedInUser() : QString();
}

// Each candidate is trimmed first; with no user, a blank name and workstation 3 the label is
// "P.3".
QString UserLabel()
{
    const QString user = TrimText(LoggedInUserName());
    if (!user.isEmpty())
        return user;
    const QString name = TrimText(g_state.local.workstationName);
    if (!name.isEmpty())
        return name;
    return QStringLiteral("P.") + plainInt(g_state.local.workstationNumber);
}

// ---------------------------------------------------------------------------

QString WorkingFolder()
{
    // Trailing slashes are chopped so joining with "/" never doubles it; a lone "/" is kept.
    QString f = SlashPath(FolderOrProgramFolder(TrimText(g_state.dir.workingFolder)));
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

bool WorkingFolderIsProgramFolder()
{
    // Compared through folderKey, so spelling, separators and case do not count.
    return folderKey(WorkingFolder()) == folderKey(ProgramFolder());
}

QString InWorkingFolder(const QString &name)
{
    // A blank setting joins the name straight to the program folder; otherwise the trimmed setting
    // is passed to CombinePath.
    if (IsBlank(g_state.dir.workingFolder))
        return CombinePath(ProgramFolder(), name);
    return CombinePath(TrimText(g_state.dir.workingFolder), name);
}

QString YearFolder(int year)
{
    // The year goes through plainInt so a thousands separator can never enter the folder name.
    return WorkingFolder() + QLatin1Char('/') + plainInt(year);
}

QString InYearFolder(int year, const QString &name)
{
    return CombinePath(YearFolder(year), name);
}

bool EnsureYearFolder(int year)
{
    return EnsureFolder(YearFolder(year));
}

// ---------------------------------------------------------------------------

void ReadDirSettings()
{
    ParamReader r;
    // Read only from the program folder, since this file decides where the working folder is; when
    // it does not open, the setting keeps whatever value was already in g_state.dir.
    if (r.open(InProgramFolder(fileName(DirSettingsFile))))
        g_state.dir.workingFolder = r.readText();
}

bool WriteDirSettings()
{
    ParamWriter w;
    w.writeText(g_state.dir.workingFolder);
    return w.commit(InProgramFolder(fileName(DirSettingsFile)), false);
}

void ReadLocalSettings()
{
    // Defaults are set first, so an unopened file leaves every member at its default.
    g_state.local = LocalSettings();
    ParamReader r;
    const bool opened = r.open(InProgramFolder(fileName(LocalSettingsFile)));
    // Taken from mainOpened rather than from the open result; it decides whether
    // WriteLocalSettings makes backups.
    g_state.localReadOk = r.mainOpened();
    if (opened)
        readFields(r, g_state.local, LocalFields);
    // The installation count must already be read: with one workstation the number becomes 1, with
    // four a stored 7 becomes 4.
    const int n = g_state.multiUser() ? g_state.workstations : 1;
    g_state.local.workstationNumber = qBound(1, g_state.local.workstationNumber, n);
    r.reportErrors();
    // Pushed again so the foundation formats by the settings just read.
    ApplySettingsToFoundation();
}

bool WriteLocalSettings()
{
    ParamWriter w;
    writeFields(w, g_state.local, LocalFields);
    // Backups are asked for only when the last read opened the main file.
    return w.commit(InProgramFolder(fileName(LocalSettingsFile)), g_state.localReadOk);
}

bool ReadSharedSettings()
{
    // sharedLoaded is set only when a file opened, so RetrySharedSettingsIfNeeded keeps retrying
    // after a failed read.
    g_state.shared = SharedSettings();
    ParamReader r;
    const bool opened = openWorkingOrProgram(r, SharedSettingsFile);
    g_state.sharedReadOk = r.mainOpened();
    if (opened) {
        readFields(r, g_state.shared, SharedFields);
        g_state.sharedLoaded = true;
    }
    // Applied even when no file opened, so the captions of the defaults pass through the same
    // rule.
    ApplyCaptionDefaults(g_state.shared);
    r.reportErrors();
    ApplySettingsToFoundation();
    return opened;
}

bool WriteSharedSettings()
{
    // No file is written after exit has been requested; the call reports false.
    if (g_state.exitRequested)
        return false;
    ParamWriter w;
    writeFields(w, g_state.shared, SharedFields);
    return writeWorkingAndProgram(w, SharedSettingsFile, g_state.sharedReadOk);
}

void RetrySharedSettingsIfNeeded()
{
    if (!g_state.sharedLoaded && !g_state.exitRequested)
        ReadSharedSettings();
}

void ReadInstallation()
{
    g_state.workstations = 1;
    ParamReader r;
    if (openWorkingOrProgram(r, InstallationFile))
        g_state.workstations = qBound(1, r.readInt(), MaxWorkstations);
    r.reportErrors();
}

bool WriteInstallation()
{
    ParamWriter w;
    // Clamped again on writing, so the file never holds a count the reader would change.
    w.writeInt(qBound(1, g_state.workstations, MaxWorkstations));
    w.writeEndMarker();
    return writeWorkingAndProgram(w, InstallationFile, false);
}

void ReadLetterhead()
{
    // Reset to eight empty lines before reading, so an unopened file leaves a blank letterhead.
    g_state.letterhead = QStringList(LetterheadLineCount, QString());
    ParamReader r;
    const bool opened = openWorkingOrProgram(r, LetterheadFile);
    g_state.letterheadReadOk = r.mainOpened();
    if (opened)
        for (int i = 0; i < LetterheadLineCount; ++i)
            g_state.letterhead[i] = r.readText();
}

bool WriteLetterhead()
{
    ParamWriter w;
    for (int i = 0; i < LetterheadLineCount; ++i)
        w.writeText(i < g_state.letterhead.size() ? g_state.letterhead[i] : QString());
    w.writeEndMarker();
    return writeWorkingAndProgram(w, LetterheadFile, g_state.letterheadReadOk);
}

void ApplySettingsToFoundation()
{
    SetThousandsSeparatorSpace(g_state.shared.thousandsSeparatorSpace);
    SetTruncateHiddenDecimals(g_state.shared.truncateHiddenDecimals);
    SetTwoDigitYear(g_state.shared.twoDigitYear);
    SetSortAlphanumericOnly(g_state.local.sortAlphanumericOnly);
    SetWindowsInsideMainWindow(g_state.local.windowsInMainWindow);
}

// Order: the folder setting, the 29 local and 34 shared fields, the workstation count, then the
// eight letterhead lines numbered from 1.
QList<SettingValue> AllSettings()
{
    QList<SettingValue> out;
    out.append({QStringLiteral("3Dir_Sys.workingFolder"), g_state.dir.workingFolder});
    listFields(out, QStringLiteral("MixSys."), g_state.local, LocalFields);
    listFields(out, QStringLiteral("MixSysMulti."), g_state.shared, SharedFields);
    out.append({QStringLiteral("MixPostazioni.workstations"), plainInt(g_state.workstations)});
    for (int i = 0; i < LetterheadLineCount; ++i)
        out.append({QStringLiteral("MixIntestazione.line") + plainInt(i + 1),
                    i < g_state.letterhead.size() ? g_state.letterhead[i] : QString()});
    return out;
}

// ---------------------------------------------------------------------------

void RunGlobalStartup(const StartupSteps &steps)
{
    if (g_state.exitRequested)
        return;
    // Makes relative paths resolve against the program folder for the rest of the run.
    QDir::setCurrent(ProgramFolder());

    // Reset first, so a missing "3Dir_Sys.dat" leaves the default working folder.
    g_state.dir = DirSettings();
    ReadDirSettings();

    // The random generator (backup copy digits) is Qt's, seeded by the system.
    RefreshToday();
    g_state.currentYear = g_state.todayYear;

    if (steps.clearSsaRow)
        steps.clearSsaRow();
    if (steps.readLastUsed)
        steps.readLastUsed();

    // Installation before local settings, whose workstation number is clamped to its count; shared
    // settings also read before local ones.
    ReadInstallation();
    ReadSharedSettings();
    ReadLocalSettings();
    ReadLetterhead();

    if (steps.firstRunSsaCopy)
        steps.firstRunSsaCopy();
}

// ---------------------------------------------------------------------------

bool CopyFileReporting(const QString &source, const QString &target)
{
    // Same name after trimming and upper-casing, or a missing source, returns false with no
    // message.
    if (TrimUpper(source) == TrimUpper(target) || !QFile::exists(source))
        return false;
    QFile in(source);
    if (!OpenRegularFile(in)) {
        ShowError(QStringLiteral("Nell'apertura del file: ") + source);
        return false;
    }
    QByteArray bytes;
    // Reads 512-byte blocks until an empty one; the error check after tells the end of the file
    // from a failed read.
    for (;;) {
        const QByteArray block = in.read(512);
        if (block.isEmpty())
            break;
        bytes.append(block);
    }
    if (in.error() != QFileDevice::NoError) {
        ShowError(QStringLiteral("Nell'apertura del file: ") + source);
        return false;
    }
    // Written whole, so a failed copy never leaves a truncated target.
    if (!WriteFileWhole(target, bytes).ok) {
        ShowError(QStringLiteral("Nella copia sul file: ") + target);
        return false;
    }
    return true;
}

void WaitSeconds(double seconds)
{
    // Zero or negative waits return at once.
    if (seconds <= 0)
        return;
    // A monotonic deadline: the time of day jumps at midnight and when the clock is set.
    QDeadlineTimer deadline(qint64(seconds * 1000.0));
    // Sleeps in slices of at most 50 ms until the deadline: 0.12 s gives 50, 50 and 20 ms.
    while (!deadline.hasExpired())
        QThread::msleep(quint64(qMin<qint64>(deadline.remainingTime(), 50)));
}

QString ImageForDrawing(const QString &fileName)
{
    const QString ext = ExtensionOf(fileName).toLower();
    // The extension is lower-cased, so "PNG" and "Jpg" are converted too.
    if (ext != QLatin1String("jpg") && ext != QLatin1String("jpeg") && ext != QLatin1String("png"))
        return fileName;
    const QImage image = LoadImageFile(fileName);
    if (image.isNull())
        return fileName;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded to BMP in memory, then written whole; any failure along the way returns the original
    // name, and each call reuses the same Tmp.bmp.
    if (!image.save(&buffer, "BMP"))
        return fileName;
    const QString tmp = InProgramFolder(QStringLiteral("Tmp.bmp"));
    if (!WriteFileWhole(tmp, bytes).ok)
        return fileName;
    return tmp;
}

QString NoteFilePath(const QString &which)
{
    // For example which "1" gives "Note1StGraf.tmp" in the program folder.
    return InProgramFolder(QStringLiteral("Note") + which + QStringLiteral("StGraf.tmp"));
}
