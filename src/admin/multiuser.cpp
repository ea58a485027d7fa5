#include "admin/multiuser.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <QTime>
#include <QtEndian>

#include <memory>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/programstate.h"
#include "foundation/text.h"
#include "mix/mixglobal.h"
#include "mix/occupation.h"
#include "platform/filewrite.h"

namespace {

constexpr int kMsPerDay = 24 * 60 * 60 * 1000;
constexpr int kCheckIntervalMs = 5 * 60 * 1000;
constexpr int kTries = 4;
// Offsets inside an entry of "InfoMuCf.dat".
constexpr int kFlagAt = 0;
constexpr int kWorkstationAt = 1;
constexpr int kNameAt = 2;
constexpr int kKeyAt = 101;
constexpr int kTextField = 1 + OccupationTextMax;
// Entries read at once while scanning.
constexpr int kScanChunkRecords = 512;

const QString kRetryQuestion = QStringLiteral("Rete non disponibile, riprovare");
const QString kGiveUpQuestion = QStringLiteral("La rete potrebbe essere non attiva. Vuoi uscire dal programma");

QString folderFile(const QString &folder, const char *name)
{
    QString f = SlashPath(folder);
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f + QLatin1Char('/') + QLatin1String(name);
}

QByteArray lengthPrefixed(const QString &text)
{
    QByteArray b = EncodeAnsi(text).left(OccupationTextMax);
    QByteArray field(kTextField, '\0');
    field[0] = char(b.size());
    field.replace(1, b.size(), b);
    return field;
}

QString readLengthPrefixed(const QByteArray &record, int at)
{
    // A length byte beyond the field (damage) reads the whole field, never past it.
    const int length = qMin(int(quint8(record[at])), OccupationTextMax);
    return DecodeAnsi(record.mid(at + 1, length));
}

// The hourglass while the share is retried; it is taken away while a question is asked.
class BusyCursor
{
public:
    ~BusyCursor() { off(); }
    void on()
    {
        if (!m_on && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_on = true;
        }
    }
    void off()
    {
        if (m_on) {
            QGuiApplication::restoreOverrideCursor();
            m_on = false;
        }
    }

private:
    bool m_on = false;
};

bool askRetry(BusyCursor &cursor)
{
    cursor.off();
    return AskYesNo(kRetryQuestion);
}

// The network give-up question; a yes makes the main window close at its next refresh.
void askGiveUp(BusyCursor &cursor)
{
    cursor.off();
    if (AskYesNo(kGiveUpQuestion))
        RequestExit();
}

// ---------------------------------------------------------------------------
// The lock file. QLockFile's own age test compares the file's time, set by the
// file server's clock, with this machine's clock: with clocks a little apart
// every lock would look stale. Its age test is therefore off; a lock on this
// machine whose process is gone is still taken over at once by QLockFile, and a
// lock of another machine is taken over once this workstation has seen the
// very same lock file (content and time) for the stale time on its own clock.

// What a lock file says (holder, machine) and its time; a lock file cut short
// by a crash while it was being made counts too.
struct LockSighting
{
    QByteArray content;
    QDateTime modified;
    QElapsedTimer seen;
    bool same(const LockSighting &o) const { return content == o.content && modified == o.modified; }
};

QHash<QString, LockSighting> &sightings()
{
    static QHash<QString, LockSighting> s;
    return s;
}

bool lookAtLock(const QString &path, LockSighting &out)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    out.content = f.read(4096);
    out.modified = QFileInfo(path).lastModified();
    return true;
}

// True when the lock now on the file has been seen unchanged for the stale time.
// A lock of this machine is QLockFile's to judge: it is stale exactly when its
// process is gone, however long a live holder keeps it.
bool seenStale(QLockFile &lock, const QString &path, int staleMs)
{
    qint64 pid = 0;
    QString host;
    if (lock.getLockInfo(&pid, &host, nullptr) && host == QSysInfo::machineHostName())
        return false;
    LockSighting now;
    if (!lookAtLock(path, now))
        return false;
    LockSighting &known = sightings()[path];
    if (!known.seen.isValid() || !known.same(now)) {
        known = now;
        known.seen.start();
        return false;
    }
    return known.seen.elapsed() >= staleMs;
}

void breakStaleLock(QLockFile &lock, const QString &path)
{
    // Two workstations must not both remove it (the second would remove the
    // first one's fresh lock): removal is serialised by a second lock file, and
    // the lock is looked at again under it.
    QLockFile removal(path + QStringLiteral(".rmlock"));
    if (removal.tryLock(0)) {
        LockSighting again;
        if (lookAtLock(path, again) && sightings().value(path).same(again))
            lock.removeStaleLockFile();
    }
    sightings().remove(path);
}

// Holds "InfoMu.lck" for one scan-and-write.
class MarkerLock
{
public:
    MarkerLock(const QString &folder, const MarkerTimings &t)
        : m_path(folderFile(folder, MarkerLockFileName)), m_lock(m_path)
    {
        m_lock.setStaleLockTime(0);
        QDeadlineTimer deadline(t.lockWaitMs);
        for (;;) {
            if (m_lock.tryLock(0)) {
                m_held = true;
                sightings().remove(m_path);
                return;
            }
            if (m_lock.error() != QLockFile::LockFailedError)
                return; // folder unreachable or not writable
            if (seenStale(m_lock, m_path, t.staleLockMs)) {
                breakStaleLock(m_lock, m_path);
                continue;
            }
            if (deadline.hasExpired())
                return;
            // A short random pause: holders keep the lock for milliseconds.
            QThread::msleep(quint32(QRandomGenerator::global()->bounded(2, 13)));
        }
    }
    explicit operator bool() const { return m_held; }

private:
    QString m_path;
    QLockFile m_lock;
    bool m_held = false;
};

// ---------------------------------------------------------------------------
// "InfoMu.dat"

bool isUsableFile(const QString &path)
{
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

qint32 readPresence(QFile &f, int record)
{
    if (!f.seek(qint64(record) * PresenceRecordSize))
        return 0;
    const QByteArray b = f.read(PresenceRecordSize);
    return b.size() == PresenceRecordSize ? qFromLittleEndian<qint32>(b.constData()) : 0;
}

// Writes one record and reads it back; false when it did not stick.
bool writePresence(QFile &f, int record, qint32 value)
{
    char bytes[PresenceRecordSize];
    qToLittleEndian<qint32>(value, bytes);
    const qint64 at = qint64(record) * PresenceRecordSize;
    if (!f.seek(at) || f.write(bytes, PresenceRecordSize) != PresenceRecordSize || !f.flush())
        return false;
    return readPresence(f, record) == value;
}

// Opens "InfoMu.dat" for one operation under the lock. A working folder that
// is there but has no "InfoMu.dat" yet (first start of a multi-user
// installation) gets a fresh one when `create` is set.
bool openPresence(QFile &f, const QString &folder, bool create)
{
    const QString path = PresenceFilePath(folder);
    if (!QFileInfo::exists(path)) {
        if (!create || !FolderExists(folder) || !WriteFileWhole(path, FreshPresenceFile()).ok)
            return false;
    }
    if (!isUsableFile(path))
        return false;
    f.setFileName(path);
    return f.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

} // namespace

// ---------------------------------------------------------------------------

QString PresenceFilePath(const QString &folder)
{
    return folderFile(folder, PresenceFileName);
}

QString OccupationFilePath(const QString &folder)
{
    return folderFile(folder, OccupationFileName);
}

QByteArray EncodeOccupationEntry(const OccupationEntry &entry)
{
    QByteArray r(OccupationRecordSize, '\0');
    r[kFlagAt] = entry.occupied ? 1 : 0;
    r[kWorkstationAt] = char(entry.workstation & 0xFF);
    r.replace(kNameAt, kTextField, lengthPrefixed(entry.name));
    r.replace(kKeyAt, kTextField, lengthPrefixed(entry.key));
    return r;
}

OccupationEntry DecodeOccupationEntry(const QByteArray &record)
{
    QByteArray r = record.left(OccupationRecordSize);
    if (r.size() < OccupationRecordSize)
        r.append(OccupationRecordSize - r.size(), '\0');
    OccupationEntry e;
    e.occupied = r[kFlagAt] == 1;
    e.workstation = quint8(r[kWorkstationAt]);
    e.name = readLengthPrefixed(r, kNameAt);
    e.key = readLengthPrefixed(r, kKeyAt);
    return e;
}

QList<OccupationEntry> DecodeOccupationFile(const QByteArray &bytes)
{
    QList<OccupationEntry> out;
    for (qsizetype at = 0; at + OccupationRecordSize <= bytes.size(); at += OccupationRecordSize)
        out.append(DecodeOccupationEntry(bytes.mid(at, OccupationRecordSize)));
    return out;
}

QByteArray FreshPresenceFile()
{
    QByteArray b((PresenceRecordCount + 1) * PresenceRecordSize, '\0');
    qToLittleEndian<qint32>(1, b.data());
    return b;
}

QString NormalisedOccupationKey(const QString &key)
{
    return TrimUpper(key).left(OccupationTextMax);
}

WorkstationIdentity IdentityFromSettings()
{
    const MixGlobalState &g = MixGlobal();
    WorkstationIdentity id;
    id.multiUser = g.multiUser();
    id.count = g.multiUser() ? g.workstations : 1;
    id.number = g.local.workstationNumber;
    id.name = g.local.workstationName;
    id.folder = WorkingFolder();
    return id;
}

MarkerTimings DefaultMarkerTimings()
{
    return MarkerTimings();
}

// ---------------------------------------------------------------------------

MarkerWorkstation::MarkerWorkstation(IdentitySource identity)
    : m_identity(std::move(identity))
{
    setRandom({});
    setClock({});
}

void MarkerWorkstation::setRandom(std::function<qint32(qint32, qint32)> random)
{
    if (random)
        m_random = std::move(random);
    else
        m_random = [](qint32 lo, qint32 hi) { return qint32(QRandomGenerator::global()->bounded(lo, hi + 1)); };
}

void MarkerWorkstation::setClock(std::function<int()> msecsOfDay)
{
    if (msecsOfDay)
        m_clock = std::move(msecsOfDay);
    else
        m_clock = [] { return QTime::currentTime().msecsSinceStartOfDay(); };
}

WorkstationIdentity MarkerWorkstation::identity() const
{
    return m_identity ? m_identity() : IdentityFromSettings();
}

void MarkerWorkstation::forceNextCheck()
{
    m_nextCheckMs = 0;
}

bool MarkerWorkstation::presenceConflict()
{
    const WorkstationIdentity id = identity();
    if (!id.multiUser)
        return false;
    const int now = m_clock();
    if (m_random(0, 4) >= 3 && now <= m_nextCheckMs)
        return false;
    if (!m_firstCheck) {
        m_nextCheckMs = now + kCheckIntervalMs;
        if (m_nextCheckMs >= kMsPerDay)
            m_nextCheckMs = 0;
    }
    if (ExitRequested())
        return true;
    const int r = qBound(1, id.number, qBound(1, id.count, PresenceRecordCount));

    // One try: true when the file was reached (the outcome is in `conflict`).
    bool conflict = false;
    auto attempt = [&]() -> bool {
        MarkerLock lock(id.folder, m_timings);
        if (!lock)
            return false;
        QFile f;
        if (!openPresence(f, id.folder, true))
            return false;
        const qint32 held = readPresence(f, r);
        if (m_firstCheck || held == 0) {
            const qint32 token = m_random(1, PresenceTokenMax);
            if (!writePresence(f, r, token))
                return false;
            // The number changed since the last claim: give the old one back.
            if (m_claimedNumber > 0 && m_claimedNumber != r && readPresence(f, m_claimedNumber) == m_token)
                writePresence(f, m_claimedNumber, 0);
            m_token = token;
            m_claimedNumber = r;
            m_firstCheck = false;
            conflict = false;
        } else {
            conflict = held != m_token;
        }
        return true;
    };

    BusyCursor cursor;
    int failures = 0;
    for (;;) {
        if (attempt())
            return conflict;
        ++failures;
        cursor.on();
        WaitSeconds(failures * m_timings.retryStepSeconds);
        if (failures < kTries)
            continue;
        if (askRetry(cursor)) {
            failures = 0;
            continue;
        }
        askGiveUp(cursor);
        return true;
    }
}

void MarkerWorkstation::signOff()
{
    const WorkstationIdentity id = identity();
    if (!id.multiUser || m_claimedNumber <= 0 || m_token == 0)
        return;
    for (int failure = 1; failure <= kTries; ++failure) {
        {
            MarkerLock lock(id.folder, m_timings);
            QFile f;
            if (lock && openPresence(f, id.folder, false)) {
                // Only while the record is still this workstation's: a workstation
                // that lost its number to another must not clear the other's claim.
                if (m_claimedNumber < f.size() / PresenceRecordSize && readPresence(f, m_claimedNumber) == m_token)
                    writePresence(f, m_claimedNumber, 0);
                m_claimedNumber = 0;
                return;
            }
        }
        WaitSeconds(failure * m_timings.retryStepSeconds);
    }
}

QString MarkerWorkstation::connectedWorkstations()
{
    const WorkstationIdentity id = identity();
    if (!id.multiUser)
        return QString();
    const QString path = PresenceFilePath(id.folder);
    for (int failure = 1; failure <= kTries; ++failure) {
        QFile f(path);
        if (isUsableFile(path) && f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.read(qint64(PresenceRecordCount + 1) * PresenceRecordSize);
            QStringList numbers;
            for (int r = 1; r <= id.count && (r + 1) * PresenceRecordSize <= b.size(); ++r)
                if (qFromLittleEndian<qint32>(b.constData() + r * PresenceRecordSize) != 0)
                    numbers.append(IntText(r));
            return numbers.join(QStringLiteral("  - "));
        }
        WaitSeconds(failure * m_timings.retryStepSeconds);
    }
    return QString();
}

MarkOutcome MarkerWorkstation::markRecord(const QString &rawKey, bool occupy)
{
    m_occupiedBy.clear();
    const WorkstationIdentity id = identity();
    if (!id.multiUser || ExitRequested() || id.number <= 0 || IsBlank(rawKey))
        return MarkOutcome::Done;
    const QString key = NormalisedOccupationKey(rawKey);
    const QString path = OccupationFilePath(id.folder);

    // One try under the lock: true when the file was reached (the outcome is in `outcome`).
    MarkOutcome outcome = MarkOutcome::Unavailable;
    auto attempt = [&]() -> bool {
        MarkerLock lock(id.folder, m_timings);
        if (!lock)
            return false;
        if (QFileInfo::exists(path) && !isUsableFile(path))
            return false;
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return false;
        // Only whole entries count: a cut last entry is absent and a new entry
        // goes over it, so the entries after it stay in step.
        const qint64 whole = f.size() / OccupationRecordSize;
        qint64 found = -1;
        OccupationEntry holder;
        for (qint64 first = 0; first < whole && found < 0; first += kScanChunkRecords) {
            const qint64 n = qMin<qint64>(kScanChunkRecords, whole - first);
            if (!f.seek(first * OccupationRecordSize))
                return false;
            const QByteArray chunk = f.read(n * OccupationRecordSize);
            if (chunk.size() != n * OccupationRecordSize)
                return false;
            for (qint64 i = 0; i < n; ++i) {
                const OccupationEntry e = DecodeOccupationEntry(chunk.mid(i * OccupationRecordSize, OccupationRecordSize));
                if (NormalisedOccupationKey(e.key) == key) {
                    found = first + i;
                    holder = e;
                    break;
                }
            }
        }
        if (found >= 0) {
            m_occupiedBy = IntText(holder.workstation) + QStringLiteral(" - ") + holder.name;
            if (holder.occupied && occupy) {
                outcome = MarkOutcome::Occupied;
                return true;
            }
        }
        OccupationEntry mine;
        mine.occupied = occupy;
        mine.workstation = id.number;
        mine.name = id.name;
        mine.key = key;
        const QByteArray bytes = EncodeOccupationEntry(mine);
        const qint64 at = (found >= 0 ? found : whole) * OccupationRecordSize;
        if (!f.seek(at) || f.write(bytes) != bytes.size() || !f.flush())
            return false;
        if (!f.seek(at) || f.read(OccupationRecordSize) != bytes)
            return false;
        outcome = MarkOutcome::Done;
        return true;
    };

    BusyCursor cursor;
    for (int i = 0; i < kTries; ++i) {
        WaitSeconds(i * m_timings.retryStepSeconds);
        if (i > 0)
            cursor.on();
        if (attempt())
            return outcome;
    }
    for (int failures = 0;; ++failures) {
        if (failures % kTries == 0) {
            if (!askRetry(cursor)) {
                askGiveUp(cursor);
                return MarkOutcome::Unavailable;
            }
            cursor.on();
        } else {
            WaitSeconds((failures % kTries) * m_timings.retryStepSeconds);
        }
        if (ExitRequested())
            return MarkOutcome::Unavailable;
        if (attempt())
            return outcome;
    }
}

bool MarkerWorkstation::resetMarkers()
{
    const WorkstationIdentity id = identity();
    if (!id.multiUser)
        return true;
    m_occupiedBy.clear();
    const QString presence = PresenceFilePath(id.folder);
    const QString occupation = OccupationFilePath(id.folder);
    OccupationEntry start;
    start.occupied = true;
    start.workstation = id.number;
    start.name = id.name;
    start.key = NormalisedOccupationKey(QStringLiteral("Inizio"));

    bool presenceMade = false;
    bool occupationMade = false;
    for (int failure = 1; failure <= kTries && !presenceMade; ++failure) {
        {
            MarkerLock lock(id.folder, m_timings);
            if (lock && WriteFileWhole(presence, FreshPresenceFile()).ok) {
                presenceMade = true;
                // Both files change under one lock, so no marking of another
                // workstation slips in between: the new "InfoMuCf.dat" holds INIZIO only.
                occupationMade = WriteFileWhole(occupation, EncodeOccupationEntry(start)).ok;
                if (!occupationMade)
                    QFile::remove(occupation);
                break;
            }
        }
        WaitSeconds(failure * m_timings.retryStepSeconds);
    }
    BusyCursor cursor;
    if (!presenceMade || (!occupationMade && QFileInfo::exists(occupation))) {
        ShowError(QStringLiteral("Apertura file ") + (presenceMade ? occupation : presence));
        ShowError(QStringLiteral("Impossibile sbloccare gli archivi"));
        askGiveUp(cursor);
        return false;
    }
    // Its own number was cleared too: claim it again at the refresh after this command.
    forceNextCheck();
    ShowInfo(QStringLiteral("Archivi multiutenza sbloccati"));
    return true;
}

// ---------------------------------------------------------------------------

namespace {
std::unique_ptr<MarkerWorkstation> &thisWorkstation()
{
    static std::unique_ptr<MarkerWorkstation> w = std::make_unique<MarkerWorkstation>();
    return w;
}
} // namespace

MarkerWorkstation &ThisWorkstation()
{
    return *thisWorkstation();
}

void ResetThisWorkstation()
{
    thisWorkstation() = std::make_unique<MarkerWorkstation>();
}

namespace {
// The workstation's markers and the locks seen so far, as at a program start.
void ResetMultiUserState()
{
    ResetThisWorkstation();
    sightings().clear();
}
} // namespace
[[maybe_unused]] static const bool resetMultiUserRegistered = RegisterStateReset(&ResetMultiUserState);

QString ConnectedWorkstations()
{
    return ThisWorkstation().connectedWorkstations();
}

void InstallMultiUserRecordMarker()
{
    InstallRecordMarker([](const QString &key, bool occupy, QString &occupiedBy) {
        const MarkOutcome o = ThisWorkstation().markRecord(key, occupy);
        occupiedBy = ThisWorkstation().occupiedBy();
        return o == MarkOutcome::Done;
    });
}
