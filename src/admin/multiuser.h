#pragma once
// Coordination of the workstations of a multi-user installation through two
// small binary files of the working folder:
//   "InfoMu.dat"   which workstation numbers are in use (presence tokens);
//   "InfoMuCf.dat" which loaded-mix records are being created or modified.
// There is no server: every workstation reads and writes the files itself.
// Every read-then-write of either file happens while this workstation holds
// the lock file "InfoMu.lck" beside them (QLockFile: an exclusively created
// file, which also works on SMB shares where byte-range locks do not), so two
// workstations can never both mark one record. The lock is held only for one
// scan and one write and every wait for it is bounded; a lock left by a
// workstation that died is taken over once it is stale.
// In single-user mode nothing here touches a file and everything succeeds.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

inline constexpr const char *PresenceFileName = "InfoMu.dat";
inline constexpr const char *OccupationFileName = "InfoMuCf.dat";
inline constexpr const char *MarkerLockFileName = "InfoMu.lck";

// "InfoMu.dat": record 0 is a header (1 when created), records 1 … 100 the
// presence tokens; 4-byte little-endian signed integers.
inline constexpr int PresenceRecordCount = 100;
inline constexpr int PresenceRecordSize = 4;
inline constexpr qint32 PresenceTokenMax = 2147482647;

// "InfoMuCf.dat": 200-byte records.
inline constexpr int OccupationRecordSize = 200;
// Longest name or key stored in an entry (one length byte, then the characters).
inline constexpr int OccupationTextMax = 98;

// One entry of "InfoMuCf.dat".
struct OccupationEntry
{
    bool occupied = false;
    int workstation = 0; // as stored: the low byte of the number
    QString name;
    QString key;
    bool operator==(const OccupationEntry &) const = default;
};

// The 200 bytes of an entry: flag, workstation byte, name and key each as a
// length byte + Windows-1252 characters (cut to 98), unused bytes zero.
QByteArray EncodeOccupationEntry(const OccupationEntry &entry);
// Reads one record (missing bytes read as zero; a length byte beyond 98 reads as 98).
OccupationEntry DecodeOccupationEntry(const QByteArray &record);
// The whole entries of a file's content; a cut last record is absent.
QList<OccupationEntry> DecodeOccupationFile(const QByteArray &bytes);
// Header 1 followed by 100 free records.
QByteArray FreshPresenceFile();
// A record key as stored and compared: trimmed, upper-cased, cut to 98 characters.
QString NormalisedOccupationKey(const QString &key);

// Who a workstation is; by default taken from the settings of the mix data.
struct WorkstationIdentity
{
    bool multiUser = false;
    int number = 1;   // this workstation's number ("Codice identificativo utente")
    int count = 1;    // workstations of the installation, N
    QString name;     // "Nome"
    QString folder;   // the working folder holding the marker files
};
WorkstationIdentity IdentityFromSettings();

// Waits of the lock; tests shorten them.
struct MarkerTimings
{
    int lockWaitMs = 3000;     // longest wait for the lock in one try
    int staleLockMs = 20000;   // a lock older than this is taken as left by a dead workstation
    double retryStepSeconds = 0.5; // the unit of the waits between tries
};
MarkerTimings DefaultMarkerTimings();

enum class MarkOutcome
{
    Done,        // marked (or nothing to mark)
    Occupied,    // occupied by a workstation (see occupiedBy)
    Unavailable, // the file could not be reached and the user gave up
};

// The markers as one workstation sees them. The program has one (see
// ThisWorkstation); tests make several on one folder.
class MarkerWorkstation
{
public:
    using IdentitySource = std::function<WorkstationIdentity()>;
    explicit MarkerWorkstation(IdentitySource identity = IdentityFromSettings);

    // Presence check: true when another workstation uses this number. The
    // first check of the run claims the number; later checks (throttled to one
    // every five minutes, with a random early check) compare the token.
    bool presenceConflict();
    // The next presence check goes to the file whatever the throttle says.
    void forceNextCheck();
    // Gives back this workstation's number (only while it still holds its own token).
    void signOff();
    // The numbers whose presence record is set, separated by "  - ".
    QString connectedWorkstations();

    // Marks a record key occupied or free; on Occupied, occupiedBy() names
    // the holder (number + " - " + name).
    MarkOutcome markRecord(const QString &key, bool occupy);
    QString occupiedBy() const { return m_occupiedBy; }

    // "Sblocca Archivi" after its right and confirmation: "InfoMu.dat" afresh,
    // "InfoMuCf.dat" holding only INIZIO of this workstation, then
    // "Archivi multiutenza sbloccati". False (after the errors) when it failed.
    bool resetMarkers();

    qint32 token() const { return m_token; }

    // Tests: timings, the random source (integer in [lo, hi]) and the time of day (ms).
    void setTimings(const MarkerTimings &t) { m_timings = t; }
    void setRandom(std::function<qint32(qint32 lo, qint32 hi)> random);
    void setClock(std::function<int()> msecsOfDay);

private:
    WorkstationIdentity identity() const;

    IdentitySource m_identity;
    MarkerTimings m_timings;
    std::function<qint32(qint32, qint32)> m_random;
    std::function<int()> m_clock;
    qint32 m_token = 0;
    int m_claimedNumber = 0; // the record that holds m_token
    bool m_firstCheck = true;
    int m_nextCheckMs = 0;
    QString m_occupiedBy;
};

// The workstation of this program run.
MarkerWorkstation &ThisWorkstation();
// A fresh one (first check pending, no token); for tests.
void ResetThisWorkstation();

// Text of "Codici Utenti collegati: " of the system data window; empty in single-user mode.
QString ConnectedWorkstations();

// Makes the record occupation of the mix data mark "InfoMuCf.dat" through ThisWorkstation().
void InstallMultiUserRecordMarker();

// Paths of the marker files in a working folder.
QString PresenceFilePath(const QString &folder);
QString OccupationFilePath(const QString &folder);
