// The marker files of a multi-user installation: their layout, the presence
// check, record occupation, the reset, damaged files and the lock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QtEndian>

#include <memory>
#include <random>

#include "admin/multiuser.h"
#include "mix/occupation.h"
#include "support/mixfixtures.h"

using quarztest::Dialogs;

namespace {

// Short waits: a test that asks the network questions should not take seconds.
constexpr MarkerTimings kFast{60, 150, 0.005};

// Shown while the folder cannot be reached; a Yes answer tries again.
const QString kRetry = QStringLiteral("Rete non disponibile, riprovare");
// Asked once a retry is declined; a Yes answer sets the exit request.
const QString kGiveUp = QStringLiteral("La rete potrebbe essere non attiva. Vuoi uscire dal programma");

// Four bytes of v, low byte first, the form of each presence-file record.
QByteArray Int32Le(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// A 200-byte entry built by hand from the layout: flag, workstation byte,
// name and key each as a length byte followed by the characters, rest zero.
QByteArray HandEntry(char flag, char station, const QByteArray &name, const QByteArray &key)
{
    QByteArray r(200, '\0');
    r[0] = flag;
    r[1] = station;
    // Byte 2 is the name length, bytes 3-100 the 98-byte name field, byte 101 the key length and
    // bytes 102-199 the key field; callers keep both texts within 98 bytes.
    r[2] = char(name.size());
    r.replace(3, name.size(), name);
    r[101] = char(key.size());
    r.replace(102, key.size(), key);
    return r;
}

class MultiUserTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        // Three workstations make this a multi-user installation; the process-wide ThisWorkstation
        // also gets the short timings.
        MixGlobal().workstations = 3;
        work = WorkingFolder();
        QDir().mkpath(work);
        ThisWorkstation().setTimings(kFast);
    }
    void TearDown() override
    {
        // ResetOccupation runs before the base teardown so that no occupation state carries over
        // to the next test.
        ResetOccupation();
        MixFolderTest::TearDown();
    }

    // A workstation of this installation on the working folder.
    std::unique_ptr<MarkerWorkstation> station(int number, const QString &name = QString(), QString folder = {})
    {
        if (folder.isEmpty())
            folder = work;
        // The identity is captured by value and handed over as a callable, which the workstation
        // may call again at later checks.
        auto w = std::make_unique<MarkerWorkstation>([number, name, folder] {
            WorkstationIdentity id;
            id.multiUser = true;
            id.number = number;
            id.count = 3;
            id.name = name;
            id.folder = folder;
            return id;
        });
        w->setTimings(kFast);
        return w;
    }

    QByteArray fileBytes(const char *name) const
    {
        QFile f(work + QLatin1Char('/') + QLatin1String(name));
        // A missing or unreadable file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeBytes(const char *name, const QByteArray &bytes) const
    {
        QFile f(work + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray occupation() const { return fileBytes(OccupationFileName); }
    QByteArray presence() const { return fileBytes(PresenceFileName); }
    qint32 presenceRecord(int r) const
    {
        const QByteArray b = presence();
        // Record r sits at byte r * 4; a file too short for it gives -1.
        return b.size() >= (r + 1) * 4 ? qFromLittleEndian<qint32>(b.constData() + r * 4) : -1;
    }
    void setPresenceRecord(int r, qint32 v) const
    {
        QByteArray b = presence();
        b.replace(r * 4, 4, Int32Le(v));
        writeBytes(PresenceFileName, b);
    }

    QString work;
};

// ---------------------------------------------------------------------------
// Layout

TEST_F(MultiUserTest, EntriesAreWrittenByteForByteAsLaidOut)
{
    const QByteArray pesa("Pesa \xe0", 6); // "à" in Windows-1252
    const QByteArray first = HandEntry(1, 2, pesa, "12-2015");
    // Occupied flag 1, workstation 2, and both texts as length-prefixed single-byte text.
    EXPECT_EQ(EncodeOccupationEntry({true, 2, QStringLiteral("Pesa à"), QStringLiteral("12-2015")}), first);

    auto w2 = station(2, QStringLiteral("Pesa à"));
    // The key is trimmed before it is stored, so the bytes match the hand-made entry for
    // "12-2015".
    ASSERT_EQ(w2->markRecord(QStringLiteral(" 12-2015 "), true), MarkOutcome::Done);
    EXPECT_EQ(occupation(), first);
    // A second key is appended; releasing rewrites the entry in place.
    ASSERT_EQ(w2->markRecord(QStringLiteral("a7-2016"), true), MarkOutcome::Done);
    ASSERT_EQ(w2->markRecord(QStringLiteral("12-2015"), false), MarkOutcome::Done);
    // The second key is stored upper-cased as "A7-2016", after the first entry, which was
    // rewritten with flag 0.
    EXPECT_EQ(occupation(), HandEntry(0, 2, pesa, "12-2015") + HandEntry(1, 2, pesa, "A7-2016"));

    // Names longer than the field are cut to 98 characters; the workstation is its low byte.
    const QString longName(150, QLatin1Char('n'));
    // 258 = 256 + 2, so only its low byte, 2, is stored.
    EXPECT_EQ(EncodeOccupationEntry({false, 258, longName, QStringLiteral("K")}),
              HandEntry(0, 2, QByteArray(98, 'n'), "K"));
}

TEST_F(MultiUserTest, PresenceFileIsWrittenByteForByteAsLaidOut)
{
    // A fresh presence file is 404 bytes: record 0 holds 1 and records 1-100 hold 0.
    QByteArray fresh = Int32Le(1) + QByteArray(400, '\0');
    EXPECT_EQ(FreshPresenceFile(), fresh);

    auto w2 = station(2);
    // The draw in 0..4 returns 0 and the token draw returns 0x12345678, so record 2, at bytes
    // 8-11, must hold that token low byte first.
    w2->setRandom([](qint32, qint32 hi) { return hi == 4 ? 0 : 0x12345678; });
    EXPECT_FALSE(w2->presenceConflict());
    QByteArray claimed = fresh;
    claimed.replace(8, 4, QByteArray("\x78\x56\x34\x12", 4));
    EXPECT_EQ(presence(), claimed);
    EXPECT_EQ(w2->connectedWorkstations(), QStringLiteral("2"));

    w2->signOff();
    // Signing off writes 0 back into the record, which restores the fresh file.
    EXPECT_EQ(presence(), fresh);
    EXPECT_EQ(w2->connectedWorkstations(), QString());
}

TEST_F(MultiUserTest, ConnectedWorkstationsListsTheInstallationsNumbers)
{
    QByteArray b = FreshPresenceFile();
    // Records 1, 3 and 7 are made nonzero. Only numbers up to the installation's three are listed,
    // joined as shown, and record 0, which holds 1, is not listed.
    for (int r : {1, 3, 7}) // 7 lies beyond the three workstations of the installation
        b.replace(r * 4, 4, Int32Le(1000 + r));
    writeBytes(PresenceFileName, b);
    EXPECT_EQ(station(1)->connectedWorkstations(), QStringLiteral("1  - 3"));
    // A file cut short lists the records it has.
    writeBytes(PresenceFileName, b.left(3 * 4));
    EXPECT_EQ(station(1)->connectedWorkstations(), QStringLiteral("1"));
    EXPECT_EQ(ConnectedWorkstations(), QStringLiteral("1"));
    MixGlobal().workstations = 1;
    EXPECT_EQ(ConnectedWorkstations(), QString());
}

// ---------------------------------------------------------------------------
// Damaged "InfoMuCf.dat"

TEST_F(MultiUserTest, DamagedEntriesDecodeWithinTheirRecord)
{
    struct Case
    {
        const char *what;
        QByteArray record;
        OccupationEntry expected;
    };
    QByteArray longLengths = HandEntry(1, 3, "Pesa", "12-2015");
    // The name length 255 and the key length 99 exceed the 98-byte fields, so each whole field is
    // read with its trailing zeros: 4 + 94 and 7 + 91 characters.
    longLengths[2] = char(255);
    longLengths[101] = char(99);
    QByteArray filled(200, 'x');
    // A flag of 7 decodes as not occupied, and the station byte 200 reads as an unsigned 200.
    filled[0] = 7; // neither 0 nor 1
    filled[1] = char(200);
    filled[2] = char(250);
    filled[101] = char(250);
    // In the cut case the 105-byte record keeps only key bytes 102-104, "12-", and the four
    // missing characters of the declared length 7 read as zeros.
    const Case cases[] = {
        {"lengths beyond 98 read the whole field",
         longLengths,
         {true, 3, QStringLiteral("Pesa") + QString(94, QChar(0)), QStringLiteral("12-2015") + QString(91, QChar(0))}},
        {"a field full of characters",
         filled,
         {false, 200, QString(98, QLatin1Char('x')), QString(98, QLatin1Char('x'))}},
        {"a record cut short reads zeros",
         HandEntry(1, 2, "Pesa", "12-2015").left(105),
         {true, 2, QStringLiteral("Pesa"), QStringLiteral("12-") + QString(4, QChar(0))}},
        {"an empty record", QByteArray(), {false, 0, QString(), QString()}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodeOccupationEntry(c.record), c.expected) << c.what;

    // A cut last record is absent.
    const QByteArray two = HandEntry(1, 2, "A", "1-2015") + HandEntry(0, 3, "B", "2-2015");
    // Two whole entries plus 150 bytes decode as two entries; 199 bytes hold no whole entry.
    EXPECT_EQ(DecodeOccupationFile(two + two.left(150)).size(), 2);
    EXPECT_EQ(DecodeOccupationFile(two.left(199)).size(), 0);
}

TEST_F(MultiUserTest, ACutLastEntryIsOverwrittenSoTheEntriesStayInStep)
{
    // The key in the cut entry is ignored, so the new entry is written at offset 200 over the cut
    // bytes, leaving exactly two whole entries.
    const QByteArray first = HandEntry(1, 2, "Pesa", "1-2015");
    // The cut entry holds the key that is then marked: it does not count.
    writeBytes(OccupationFileName, first + HandEntry(1, 3, "Ufficio", "2-2015").left(150));
    auto w1 = station(1, QStringLiteral("Capo"));
    EXPECT_EQ(w1->markRecord(QStringLiteral("2-2015"), true), MarkOutcome::Done);
    EXPECT_EQ(occupation(), first + HandEntry(1, 1, "Capo", "2-2015"));
}

// Whatever the file holds, a marking changes only the one record it writes.
TEST_F(MultiUserTest, MarkingADamagedFileWritesOnlyItsOwnRecord)
{
    const QString key = QStringLiteral("77-2020");
    auto w2 = station(2, QStringLiteral("Pesa"));
    // 150 seeded runs over random files of up to 1399 bytes; some hold the key entry at a 200-byte
    // boundary with a random flag.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        QByteArray bytes(pick(1400), '\0');
        for (char &c : bytes)
            c = char(pick(256));
        // Some files hold the key, free or occupied, among the noise.
        if (pick(3) == 0 && bytes.size() >= 200) {
            const int at = pick(int(bytes.size()) / 200) * 200;
            bytes.replace(at, 200, HandEntry(char(pick(2)), 5, "X", key.toLatin1()));
        }
        writeBytes(OccupationFileName, bytes);
        // whole counts complete entries. A new key goes at whole * 200, which overwrites a cut
        // tail instead of appending after it.
        const qsizetype whole = bytes.size() / 200;
        qsizetype found = -1;
        const QList<OccupationEntry> before = DecodeOccupationFile(bytes);
        // found is the first whole entry whose normalised key equals the key: the entry markRecord
        // must reuse.
        for (qsizetype i = 0; i < before.size() && found < 0; ++i)
            if (NormalisedOccupationKey(before[i].key) == key)
                found = i;

        const MarkOutcome o = w2->markRecord(key, true);
        const QByteArray after = occupation();
        // An occupied match is refused, and the file is left exactly as it was.
        if (found >= 0 && before[found].occupied) {
            EXPECT_EQ(o, MarkOutcome::Occupied) << seed;
            EXPECT_EQ(after, bytes) << seed;
            continue;
        }
        ASSERT_EQ(o, MarkOutcome::Done) << seed;
        const qsizetype at = (found >= 0 ? found : whole) * 200;
        EXPECT_EQ(after.mid(at, 200), EncodeOccupationEntry({true, 2, QStringLiteral("Pesa"), key})) << seed;
        EXPECT_EQ(after.left(at), bytes.left(at)) << seed;
        EXPECT_EQ(after.mid(at + 200), bytes.mid(at + 200)) << seed;
        // The file grows only when the entry is written past its old end.
        EXPECT_EQ(after.size(), qMax(bytes.size(), at + 200)) << seed;
    }
}

// ---------------------------------------------------------------------------
// Record occupation through the entry window's routine

TEST_F(MultiUserTest, SingleUserModeTouchesNoFile)
{
    // With one workstation the routines run without any file: every marking succeeds, nothing is
    // created and no dialog appears.
    MixGlobal().workstations = 1;
    InstallMultiUserRecordMarker();
    MixGlobal().currentNumber = QStringLiteral("12");
    MixGlobal().currentYear = 2015;
    MarkerWorkstation &w = ThisWorkstation();
    EXPECT_TRUE(OccupyCurrentRecord());
    EXPECT_TRUE(OccupyCurrentRecord());
    ReleaseCurrentRecord();
    EXPECT_EQ(w.markRecord(QStringLiteral("12-2015"), true), MarkOutcome::Done);
    EXPECT_FALSE(w.presenceConflict());
    w.signOff();
    EXPECT_EQ(w.connectedWorkstations(), QString());
    EXPECT_TRUE(w.resetMarkers());
    EXPECT_TRUE(QDir(work).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

TEST_F(MultiUserTest, RecordOccupiedElsewhereWarnsOrOffersTheOverride)
{
    // The entry window's routine builds the key "12-2015" from currentNumber and currentYear and
    // marks it for the workstation named in MixGlobal().local.
    InstallMultiUserRecordMarker();
    MixGlobalState &g = MixGlobal();
    g.currentNumber = QStringLiteral("12");
    g.currentYear = 2015;
    auto at = [&g](int number, const QString &name) {
        g.local.workstationNumber = number;
        g.local.workstationName = name;
    };
    const QString occupied =
        QStringLiteral("Il Mix relativo al documento 12 risulta occupato dalla postazione N° 2 - Pesa");

    at(2, QStringLiteral("Pesa"));
    // Workstation 2 takes the record first.
    ASSERT_TRUE(OccupyCurrentRecord());
    at(3, QStringLiteral("Ufficio"));
    // Workstation 3 finds the entry held by workstation 2 and is refused with a warning.
    EXPECT_FALSE(OccupyCurrentRecord());
    EXPECT_EQ(Dialogs().boxTexts(), QStringList(QStringLiteral("Attenzione: ") + occupied));

    // The principal workstation is asked; the entry stays with workstation 2.
    Dialogs().clear();
    at(1, QStringLiteral("Capo"));
    // Workstation 1 is asked instead. No refuses; Yes lets it go on without rewriting the entry,
    // which still names workstation 2.
    Dialogs().queueAnswer(AnswerNo);
    EXPECT_FALSE(OccupyCurrentRecord());
    Dialogs().queueAnswer(AnswerYes);
    EXPECT_TRUE(OccupyCurrentRecord());
    EXPECT_EQ(Dialogs().questionTexts(), QStringList(2, occupied + QStringLiteral(". Lo sblocco")));
    EXPECT_EQ(DecodeOccupationFile(occupation()),
              QList<OccupationEntry>({{true, 2, QStringLiteral("Pesa"), QStringLiteral("12-2015")}}));

    // Its own occupied record is refused to a workstation too (after a crash, say).
    Dialogs().clear();
    at(2, QStringLiteral("Pesa"));
    EXPECT_FALSE(OccupyCurrentRecord());
    EXPECT_EQ(Dialogs().boxTexts(), QStringList(QStringLiteral("Attenzione: ") + occupied));

    // Closing the entry window at 2 frees it for 3.
    Dialogs().clear();
    // Releasing writes the entry as free, so workstation 3 then takes it over in place and the
    // file still holds a single entry.
    ReleaseCurrentRecord();
    at(3, QStringLiteral("Ufficio"));
    EXPECT_TRUE(OccupyCurrentRecord());
    EXPECT_TRUE(Dialogs().all().isEmpty());
    EXPECT_EQ(DecodeOccupationFile(occupation()),
              QList<OccupationEntry>({{true, 3, QStringLiteral("Ufficio"), QStringLiteral("12-2015")}}));
}

TEST_F(MultiUserTest, KeysCompareTrimmedAndUpperCased)
{
    auto w2 = station(2, QStringLiteral("Pesa"));
    auto w3 = station(3);
    ASSERT_EQ(w2->markRecord(QStringLiteral("12a-2015"), true), MarkOutcome::Done);
    // The padded lower-case key matches the stored upper-case one, and occupiedBy names the holder
    // as "number - name".
    EXPECT_EQ(w3->markRecord(QStringLiteral("  12A-2015 "), true), MarkOutcome::Occupied);
    EXPECT_EQ(w3->occupiedBy(), QStringLiteral("2 - Pesa"));
    // A key with another year is a different record, and a successful mark clears occupiedBy.
    EXPECT_EQ(w3->markRecord(QStringLiteral("12A-2016"), true), MarkOutcome::Done);
    EXPECT_EQ(w3->occupiedBy(), QString());
    // A blank key is no record: nothing is marked.
    EXPECT_EQ(w3->markRecord(QStringLiteral("  "), true), MarkOutcome::Done);
    EXPECT_EQ(DecodeOccupationFile(occupation()).size(), 2);
}

// ---------------------------------------------------------------------------
// Presence

TEST_F(MultiUserTest, TwoWorkstationsWithOneNumberAreFound)
{
    auto a = station(2, QStringLiteral("A"));
    auto b = station(2, QStringLiteral("B"));
    // a claims number 2, and its second check finds its own token.
    EXPECT_FALSE(a->presenceConflict());
    EXPECT_FALSE(a->presenceConflict());
    // The first check of a run claims the number whoever holds it.
    EXPECT_FALSE(b->presenceConflict());
    EXPECT_EQ(presenceRecord(2), b->token());
    a->forceNextCheck();
    // Forced to check, a finds another token in its record and reports the conflict, while b still
    // sees its own.
    EXPECT_TRUE(a->presenceConflict());
    b->forceNextCheck();
    EXPECT_FALSE(b->presenceConflict());
    // The loser leaves the winner's claim alone when it closes.
    a->signOff();
    // a's signOff leaves the record alone because it holds b's token; only b's signOff writes 0.
    EXPECT_EQ(presenceRecord(2), b->token());
    b->signOff();
    EXPECT_EQ(presenceRecord(2), 0);
}

TEST_F(MultiUserTest, TokensAreDrawnInTheirRange)
{
    auto w = station(1);
    std::vector<std::pair<qint32, qint32>> asked;
    w->setRandom([&asked](qint32 lo, qint32 hi) {
        asked.emplace_back(lo, hi);
        return hi == 4 ? 0 : hi;
    });
    EXPECT_FALSE(w->presenceConflict());
    EXPECT_EQ(presenceRecord(1), PresenceTokenMax);
    // The first draw is in 0..4 and the token draw in 1..PresenceTokenMax, so a token never equals
    // the 0 of a free record; returning the upper bound puts PresenceTokenMax itself in the
    // record.
    EXPECT_EQ(asked, (std::vector<std::pair<qint32, qint32>>{{0, 4}, {1, PresenceTokenMax}}));
}

TEST_F(MultiUserTest, ChecksAreThrottledToOneEveryFiveMinutes)
{
    auto w = station(2);
    // The clock gives milliseconds since midnight, so 10 h is 36,000,000.
    int clock = 10 * 3600 * 1000;
    qint32 draw = 0;
    w->setClock([&clock] { return clock; });
    w->setRandom([&draw](qint32, qint32 hi) { return hi == 4 ? draw : 4242; });
    EXPECT_FALSE(w->presenceConflict()); // first check: claims
    EXPECT_FALSE(w->presenceConflict()); // second: next check at 10:05
    setPresenceRecord(2, 999);            // another workstation takes the number

    clock += 60 * 1000;
    draw = 3; // throttled: the file is not looked at before 10:05
    // One minute later the check is still throttled: draws 3 and 4 leave the file unread, so the
    // foreign 999 goes unnoticed until the draw of 2.
    EXPECT_FALSE(w->presenceConflict());
    draw = 4;
    EXPECT_FALSE(w->presenceConflict());
    draw = 2; // the random early check
    EXPECT_TRUE(w->presenceConflict());
    draw = 3;
    w->forceNextCheck();
    EXPECT_TRUE(w->presenceConflict());

    // Near midnight the next check wraps to 0: every check reaches the file.
    clock = 24 * 3600 * 1000 - 2 * 60 * 1000;
    w->forceNextCheck();
    EXPECT_TRUE(w->presenceConflict());
    clock += 60 * 1000;
    EXPECT_TRUE(w->presenceConflict());
}

TEST_F(MultiUserTest, AChangedNumberIsClaimedAndTheOldOneGivenBack)
{
    int number = 3;
    MarkerWorkstation w([&number, this] {
        WorkstationIdentity id;
        id.multiUser = true;
        id.number = number;
        id.count = 3;
        id.folder = work;
        return id;
    });
    w.setTimings(kFast);
    EXPECT_FALSE(w.presenceConflict());
    // The identity callable is read again at each check, so moving from 3 to 1 claims record 1 and
    // frees record 3.
    number = 1;
    w.forceNextCheck();
    EXPECT_FALSE(w.presenceConflict());
    EXPECT_EQ(w.connectedWorkstations(), QStringLiteral("1"));
    EXPECT_EQ(presenceRecord(1), w.token());
    // Numbers beyond the installation are limited to it.
    number = 9;
    w.forceNextCheck();
    EXPECT_FALSE(w.presenceConflict());
    EXPECT_EQ(w.connectedWorkstations(), QStringLiteral("3"));
    w.signOff();
    // After signOff the file equals a fresh one, so both earlier records, 3 and 1, were given
    // back.
    EXPECT_EQ(presence(), FreshPresenceFile());
}

TEST_F(MultiUserTest, AMissingPresenceFileIsCreatedWhereTheFolderIsThere)
{
    auto w = station(3);
    EXPECT_FALSE(w->presenceConflict());
    // The working folder exists but the file does not, so it is created as a fresh 404-byte file
    // and then claimed, without any question.
    EXPECT_EQ(presence().size(), 404);
    EXPECT_EQ(presenceRecord(0), 1);
    EXPECT_EQ(presenceRecord(3), w->token());
    EXPECT_TRUE(Dialogs().all().isEmpty());
    // The lock file is gone once the check is over.
    EXPECT_FALSE(QFile::exists(work + QStringLiteral("/InfoMu.lck")));
}

TEST_F(MultiUserTest, AnUnreachableFolderAsksAndMayEndTheProgram)
{
    struct Case
    {
        const char *what;
        QList<int> answers;
        QStringList questions;
        bool exitRequested;
    };
    // First case: No to the retry, then No to leaving. Second case: Yes to the first retry, No to
    // the second, then Yes to leaving.
    const Case cases[] = {
        {"no retry, stay", {AnswerNo, AnswerNo}, {kRetry, kGiveUp}, false},
        {"retry once, then give up and leave",
         {AnswerYes, AnswerNo, AnswerYes},
         {kRetry, kRetry, kGiveUp},
         true},
    };
    // This folder is never created, so every presence check and marking fails to reach it.
    const QString gone = folder() + QStringLiteral("/Rete/Archivi");
    for (const Case &c : cases) {
        MixGlobal().exitRequested = false;
        Dialogs().clear();
        for (int a : c.answers)
            Dialogs().queueAnswer(a);
        auto w = station(2, QString(), gone);
        // An unreachable folder counts as a conflict, whatever the answers.
        EXPECT_TRUE(w->presenceConflict()) << c.what;
        EXPECT_EQ(Dialogs().questionTexts(), c.questions) << c.what;
        EXPECT_EQ(ExitRequested(), c.exitRequested) << c.what;
    }
    // Marking asks at once after its silent tries.
    MixGlobal().exitRequested = false;
    Dialogs().clear();
    Dialogs().queueAnswer(AnswerNo);
    Dialogs().queueAnswer(AnswerNo);
    EXPECT_EQ(station(2, QString(), gone)->markRecord(QStringLiteral("1-2015"), true), MarkOutcome::Unavailable);
    EXPECT_EQ(Dialogs().questionTexts(), QStringList({kRetry, kGiveUp}));
    // The retries do not create the folder.
    EXPECT_FALSE(QDir(gone).exists());
}

TEST_F(MultiUserTest, AnExitingProgramReportsAConflictAndMarksNothing)
{
    auto w = station(2);
    RequestExit();
    // Once an exit is requested, the check reports a conflict and markRecord returns Done without
    // touching any file.
    EXPECT_TRUE(w->presenceConflict());
    EXPECT_EQ(w->markRecord(QStringLiteral("1-2015"), true), MarkOutcome::Done);
    EXPECT_TRUE(QDir(work).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// ---------------------------------------------------------------------------
// "Sblocca Archivi"

TEST_F(MultiUserTest, ResetLeavesOneInizioEntryOfTheResettingWorkstation)
{
    auto w1 = station(1, QStringLiteral("Capo"));
    auto w2 = station(2, QStringLiteral("Pesa"));
    ASSERT_FALSE(w1->presenceConflict());
    ASSERT_FALSE(w1->presenceConflict()); // the next regular check is now five minutes away
    ASSERT_FALSE(w2->presenceConflict());
    ASSERT_EQ(w2->markRecord(QStringLiteral("5-2015"), true), MarkOutcome::Done);
    ASSERT_EQ(w2->markRecord(QStringLiteral("6-2015"), true), MarkOutcome::Done);

    EXPECT_TRUE(w1->resetMarkers());
    EXPECT_EQ(presence(), FreshPresenceFile());
    // The reset leaves presence fresh and occupation as one occupied entry of workstation 1 with
    // the key "INIZIO", dropping w2's two records.
    EXPECT_EQ(occupation(), HandEntry(1, 1, "Capo", "INIZIO"));
    EXPECT_EQ(Dialogs().boxTexts(), QStringList(QStringLiteral("Archivi multiutenza sbloccati")));

    // The resetting workstation claims its number again at once, though its
    // checks are throttled; every other one at its next check, without a conflict.
    w1->setRandom([](qint32 lo, qint32 hi) { return hi == 4 ? 3 : 77; });
    // The draw of 3 would keep a throttled check away from the file, yet the new token 77 is
    // written at once.
    EXPECT_FALSE(w1->presenceConflict());
    EXPECT_EQ(presenceRecord(1), 77);
    w2->forceNextCheck();
    EXPECT_FALSE(w2->presenceConflict());
    EXPECT_EQ(presenceRecord(2), w2->token());
    // The reset freed 5-2015, so w2 can mark it again.
    EXPECT_EQ(w2->markRecord(QStringLiteral("5-2015"), true), MarkOutcome::Done);
}

TEST_F(MultiUserTest, AFailedResetSaysSoAndAsksAboutTheNetwork)
{
    const QString gone = folder() + QStringLiteral("/Rete/Archivi");
    Dialogs().queueAnswer(AnswerNo);
    // The missing folder makes the reset fail with two errors, the first naming the presence file,
    // and then only the give-up question is asked.
    EXPECT_FALSE(station(1, QString(), gone)->resetMarkers());
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList({QStringLiteral("Errore: Apertura file ") + gone + QStringLiteral("/InfoMu.dat"),
                           QStringLiteral("Errore: Impossibile sbloccare gli archivi")}));
    EXPECT_EQ(Dialogs().questionTexts(), QStringList(kGiveUp));
}

// ---------------------------------------------------------------------------
// The lock

TEST_F(MultiUserTest, ALiveHolderOfTheLockIsWaitedForNeverPushedAside)
{
    QLockFile held(work + QStringLiteral("/InfoMu.lck"));
    // This process holds the lock, so markRecord can only wait, ask the two network questions and
    // give up with Unavailable.
    ASSERT_TRUE(held.tryLock(0));
    Dialogs().queueAnswer(AnswerNo);
    Dialogs().queueAnswer(AnswerNo);
    auto w = station(2);
    // Waited for far longer than the stale time: a lock of this machine whose
    // process lives is never taken over.
    EXPECT_EQ(w->markRecord(QStringLiteral("1-2015"), true), MarkOutcome::Unavailable);
    EXPECT_EQ(Dialogs().questionTexts(), QStringList({kRetry, kGiveUp}));
    // No occupation file is created while the lock is held.
    EXPECT_FALSE(QFile::exists(work + QStringLiteral("/InfoMuCf.dat")));
    held.unlock();
    EXPECT_EQ(w->markRecord(QStringLiteral("1-2015"), true), MarkOutcome::Done);
}

TEST_F(MultiUserTest, ALockLeftByAnotherMachineIsTakenOverOnceStale)
{
    struct Case
    {
        const char *what;
        QByteArray content;
        int staleMs;
        MarkOutcome outcome;
    };
    // With a stale time of 150 ms, another host's lock is taken over, and so is an empty lock
    // file; with 60 s the wait gives up before the lock goes stale.
    const Case cases[] = {
        {"another machine's lock, seen for the stale time", "4242\nquarzandiro\naltra-postazione\n", 150,
         MarkOutcome::Done},
        {"a lock cut short while it was being made", QByteArray(), 150, MarkOutcome::Done},
        {"another machine's lock, younger than the stale time", "4242\nquarzandiro\naltra-postazione\n", 60000,
         MarkOutcome::Unavailable},
    };
    const QString lockPath = work + QStringLiteral("/InfoMu.lck");
    for (const Case &c : cases) {
        Dialogs().clear();
        QFile::remove(lockPath);
        QFile::remove(work + QStringLiteral("/InfoMuCf.dat"));
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(c.content);
        lock.close();
        auto w = station(2);
        // Only the stale time changes between the cases; the other two timing values stay fixed.
        w->setTimings({100, c.staleMs, 0.005});
        if (c.outcome == MarkOutcome::Unavailable) {
            Dialogs().queueAnswer(AnswerNo);
            Dialogs().queueAnswer(AnswerNo);
        }
        EXPECT_EQ(w->markRecord(QStringLiteral("1-2015"), true), c.outcome) << c.what;
        // The occupation file exists exactly when the lock was taken over.
        EXPECT_EQ(QFile::exists(work + QStringLiteral("/InfoMuCf.dat")), c.outcome == MarkOutcome::Done) << c.what;
    }
}

TEST_F(MultiUserTest, ALockOfAProcessOfThisMachineThatEndedIsTakenOverAtOnce)
{
    // The lock exactly as a workstation of this machine leaves it when it dies:
    // QLockFile's own content, with the number of a process that has ended.
    const QString lockPath = work + QStringLiteral("/InfoMu.lck");
    QByteArray content;
    {
        // A real lock, taken and then dropped at the end of this block, yields QLockFile's own
        // content for this machine.
        QLockFile probe(lockPath);
        ASSERT_TRUE(probe.tryLock(0));
        QFile f(lockPath);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = f.readAll();
    }
    QProcess ended;
    // Running this test binary with a filter that excludes every test starts a process that ends
    // at once, so its process number belongs to a process that has ended.
    ended.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=-*")});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const qsizetype eol = content.indexOf('\n');
    ASSERT_GT(eol, 0);
    // The first line of the lock content is its process number, which is replaced with the ended
    // process's number.
    content.replace(0, eol, QByteArray::number(pid));
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    lock.close();

    auto w = station(2);
    w->setTimings({100, 60000, 0.005});
    // A lock of this machine whose process has ended is taken over at once, well within the 60 s
    // stale time, and without any question.
    EXPECT_EQ(w->markRecord(QStringLiteral("1-2015"), true), MarkOutcome::Done);
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

} // namespace
