// The marker files through quarzandiro-cli, and several workstations (each a
// separate process) contending for the same records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <vector>

#include "support/cliprocess.h"
#include "support/testenv.h"

namespace {

using quarztest::CliRun;
using quarztest::RunCli;

// The lock files live in the Archivi folder, so SetUp creates it before any test writes there.
class CliLockTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QDir().mkpath(path(QStringLiteral("Archivi")));
    }
    // An installation of `n` workstations sharing the working folder.
    void installation(int n) { writeFile(QStringLiteral("Archivi/MixPostazioni.dat"), QByteArray::number(n) + "\r\n"); }

    // Takes the list by value, so prepending the "lock" verb changes only the copy. Every run gets
    // the fixture's program folder.
    QStringList args(QStringList a) const
    {
        a.prepend(QStringLiteral("lock"));
        a << QStringLiteral("--program-folder") << folder();
        return a;
    }
    CliRun lock(const QStringList &a) const { return RunCli(args(a)); }
    // --name is added only when one is given; otherwise the name comes from elsewhere, as the
    // settings test shows.
    static QStringList at(int station, const QString &name = QString())
    {
        QStringList a{QStringLiteral("--station"), QString::number(station)};
        if (!name.isEmpty())
            a << QStringLiteral("--name") << name;
        return a;
    }
    // The record number goes right after the verb and the year is fixed at 2015. release has the
    // same shape.
    static QStringList occupy(const QString &number) { return {QStringLiteral("occupy"), number, QStringLiteral("--year"), QStringLiteral("2015")}; }
    static QStringList release(const QString &number) { return {QStringLiteral("release"), number, QStringLiteral("--year"), QStringLiteral("2015")}; }
};

TEST_F(CliLockTest, OccupyReleaseListAndReset)
{
    installation(3);
    CliRun r = lock(occupy(QStringLiteral("12")) + at(2, QStringLiteral("Pesa")));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("ok\n"));

    // " 12 " is the same record as "12" once the spaces are trimmed. The second workstation is
    // refused with exit 1 and told the holder's station and name.
    r = lock(occupy(QStringLiteral(" 12 ")) + at(3));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("occupied 2 - Pesa\n"));
    // List fields are a flag (1 while held, 0 once released), the station, the name, and
    // number-year.
    EXPECT_EQ(lock({QStringLiteral("list")}).out, QStringLiteral("1\t2\tPesa\t12-2015\n"));

    r = lock(release(QStringLiteral("12")) + at(2, QStringLiteral("Pesa")));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("ok\n"));
    // Several numbers in one run, each marked on its own.
    r = lock(occupy(QStringLiteral("12")) + QStringList{QStringLiteral("13")} + at(3, QStringLiteral("Ufficio")));
    EXPECT_EQ(r.out, QStringLiteral("ok\nok\n"));
    EXPECT_EQ(lock({QStringLiteral("list")}).out,
              QStringLiteral("1\t3\tUfficio\t12-2015\n1\t3\tUfficio\t13-2015\n"));

    // Reset clears every entry and leaves one INIZIO entry for the resetting station. InfoMu.dat
    // is compared byte for byte, and the stations list becomes an empty line.
    r = lock(QStringList{QStringLiteral("reset")} + at(1, QStringLiteral("Capo")));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("ok\n"));
    EXPECT_EQ(lock({QStringLiteral("list")}).out, QStringLiteral("1\t1\tCapo\tINIZIO\n"));
    EXPECT_EQ(readFile(QStringLiteral("Archivi/InfoMu.dat")), QByteArray("\1\0\0\0", 4) + QByteArray(400, '\0'));
    EXPECT_EQ(lock({QStringLiteral("stations")}).out, QStringLiteral("\n"));
}

TEST_F(CliLockTest, TheWorkstationComesFromTheInstallationsSettings)
{
    installation(3);
    // "MixSys.dat" of this program folder: workstation 2, "Pesa" (lines 28 and 29).
    QByteArray sys;
    for (int line = 1; line <= 27; ++line)
        sys += "0\r\n";
    sys += "2\r\nPesa\r\n";
    writeFile(QStringLiteral("MixSys.dat"), sys);
    // No --station or --name is given, so both come from MixSys.dat.
    ASSERT_EQ(lock(occupy(QStringLiteral("7"))).exitCode, 0);
    EXPECT_EQ(lock({QStringLiteral("list")}).out, QStringLiteral("1\t2\tPesa\t7-2015\n"));
    // The options override it for one run.
    ASSERT_EQ(lock(release(QStringLiteral("7")) + at(3, QStringLiteral("Ufficio"))).exitCode, 0);
    // The release by station 3 succeeds although station 2 held the record; the entry stays listed
    // with flag 0 and the releasing station.
    EXPECT_EQ(lock({QStringLiteral("list")}).out, QStringLiteral("0\t3\tUfficio\t7-2015\n"));
}

TEST_F(CliLockTest, SingleUserInstallationsWriteNothing)
{
    // With no MixPostazioni.dat the same record can be occupied twice, and neither the marks nor
    // the reset leave any file in Archivi.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(lock(occupy(QStringLiteral("12")) + at(2)).out, QStringLiteral("ok\n"));
    EXPECT_EQ(lock({QStringLiteral("reset")}).exitCode, 0);
    EXPECT_EQ(lock({QStringLiteral("list")}).out, QString());
    EXPECT_TRUE(QDir(path(QStringLiteral("Archivi"))).entryList(QDir::Files).isEmpty());
}

TEST_F(CliLockTest, BadArguments)
{
    installation(3);
    // In order: no verb, an unknown verb, a missing --year, a missing number, stations 0 and 11, a
    // non-numeric year, and list with an extra argument. Each must exit 2.
    const QStringList cases[] = {
        {},
        {QStringLiteral("unlock")},
        {QStringLiteral("occupy"), QStringLiteral("12")},
        {QStringLiteral("occupy"), QStringLiteral("--year"), QStringLiteral("2015")},
        occupy(QStringLiteral("12")) + at(0),
        occupy(QStringLiteral("12")) + at(11),
        {QStringLiteral("occupy"), QStringLiteral("12"), QStringLiteral("--year"), QStringLiteral("anno")},
        {QStringLiteral("list"), QStringLiteral("extra")},
    };
    for (const QStringList &c : cases)
        EXPECT_EQ(lock(c).exitCode, 2) << c.join(QLatin1Char(' ')).toStdString();
    // A rejected command line creates no marker file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Archivi/InfoMuCf.dat"))));
}

// Workstations racing for the same fresh records, in the same order: every
// record goes to exactly one of them.
TEST_F(CliLockTest, ContendingWorkstationsNeverShareARecord)
{
    constexpr int kStations = 3;
    constexpr int kKeys = 500;
    installation(kStations);
    QStringList numbers;
    for (int k = 1; k <= kKeys; ++k)
        numbers << QString::number(k);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the processes start without a display. The environment is set on
    // each QProcess because these runs bypass RunCli.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int s = 1; s <= kStations; ++s) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        // All three processes start before any is awaited, so they race over the same 500 numbers
        // in the same order.
        p->start(QStringLiteral(QUARZ_CLI), args(QStringList{QStringLiteral("occupy")} + numbers
                                                  + QStringList{QStringLiteral("--year"), QStringLiteral("2030")}
                                                  + at(s, QStringLiteral("P") + QString::number(s))));
        procs.push_back(std::move(p));
    }
    std::vector<QStringList> lines;
    for (auto &p : procs) {
        // The timeout is 300000 ms, five minutes per process.
        ASSERT_TRUE(p->waitForFinished(300000));
        QString out = QString::fromUtf8(p->readAllStandardOutput());
        // Drops the final newline, so the split gives exactly one line per number instead of an
        // extra empty one.
        out.chop(1);
        lines.push_back(out.split(QLatin1Char('\n')));
        ASSERT_EQ(lines.back().size(), kKeys) << p->readAllStandardError().toStdString();
    }

    QStringList expectedList;
    for (int k = 0; k < kKeys; ++k) {
        // winner stays 0 when nobody got the record. The EXPECT below then fails, and the expected
        // list entry cannot match.
        int winners = 0;
        int winner = 0;
        for (int s = 0; s < kStations; ++s) {
            if (lines[s][k] == QLatin1String("ok")) {
                ++winners;
                winner = s + 1;
            }
        }
        EXPECT_EQ(winners, 1) << "record " << k + 1;
        for (int s = 0; s < kStations; ++s)
            if (s + 1 != winner)
                EXPECT_EQ(lines[s][k], QStringLiteral("occupied %1 - P%1").arg(winner)) << "record " << k + 1;
        expectedList << QStringLiteral("1\t%1\tP%1\t%2-2030").arg(winner).arg(k + 1);
    }
    // One entry per record, in the order the records were first marked.
    EXPECT_EQ(lock({QStringLiteral("list")}).lines(), expectedList);
}

} // namespace
