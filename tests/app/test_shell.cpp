// Free access, single-user occupation and the access log of the shell.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "app/shellservices.h"
#include "app/statuspanels.h"
#include "foundation/paths.h"
#include "mix/mixglobal.h"
#include "mix/occupation.h"
#include "support/testenv.h"

using quarztest::Dialogs;

namespace {

// The shell's globals are reset both before and after each test, so what one test installs or sets
// cannot leak into the next.
class ShellTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetMixGlobal();
        ResetShellServices();
        ResetOccupation();
        EnsureFolder(WorkingFolder());
    }
    void TearDown() override
    {
        ResetShellServices();
        ResetOccupation();
        ProgramFolderTest::TearDown();
    }
    // The log is read as Latin-1, and an empty string stands for a log that does not exist.
    QString accessLog() const
    {
        QFile f(AccessLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_F(ShellTest, FreeAccessLogsTheStartAndGrantsEveryRight)
{
    // With false, login at start succeeds and access control stays off.
    EXPECT_TRUE(ShellLoginAtStart(false));
    EXPECT_FALSE(AccessControlActive());
    // Modules 1 to 10 each pass with both flags set.
    for (int module = 1; module <= 10; ++module)
        EXPECT_TRUE(ShellCheckRight(module, true, true)) << module;
    const QString log = accessLog();
    // The whole log must be exactly one line: date, time, workstation [1], Inizio followed by two
    // spaces and P.1, ending in CR LF.
    static const QRegularExpression line(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d - \\[1\\] Inizio:  P\\.1\\r\\n$"));
    EXPECT_TRUE(line.match(log).hasMatch()) << log.toStdString();
    // The workstation name is the user label when nobody logged in.
    MixGlobal().local.workstationName = QStringLiteral("Pesa");
    AppendAccessLog(QStringLiteral("Fine:  ") + UserLabel());
    EXPECT_TRUE(accessLog().contains(QStringLiteral("] Fine:  Pesa")));
    // No dialog was shown anywhere along the way.
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

TEST_F(ShellTest, OccupationKeys)
{
    // The number is trimmed, loses its slash and is upper-cased, then it is joined to the year
    // with a hyphen: " 12/a " and 2015 give 12A-2015.
    EXPECT_EQ(RecordOccupationKey(QStringLiteral("12"), 2015), QStringLiteral("12-2015"));
    EXPECT_EQ(RecordOccupationKey(QStringLiteral(" 12/a "), 2015), QStringLiteral("12A-2015"));
}

TEST_F(ShellTest, SingleUserOccupationSucceedsWithoutMarking)
{
    int marks = 0;
    // The marker counts its calls and reports failure; the occupation still succeeds, which shows
    // that with the settings as reset the marker is never asked.
    InstallRecordMarker([&marks](const QString &, bool, QString &) {
        ++marks;
        return false;
    });
    MixGlobal().currentNumber = QStringLiteral("12");
    EXPECT_TRUE(OccupyCurrentRecord());
    ReleaseCurrentRecord();
    EXPECT_EQ(marks, 0);
    EXPECT_FALSE(PresenceConflict());
}

TEST_F(ShellTest, RecordOccupiedElsewhere)
{
    MixGlobal().workstations = 3;
    MixGlobal().currentNumber = QStringLiteral("12");
    MixGlobal().currentYear = 2015;
    QStringList calls;
    // Occupying always fails and releasing always succeeds, and each call names 2 - Pesa as the
    // holder.
    InstallRecordMarker([&calls](const QString &key, bool occupy, QString &by) {
        calls << key + (occupy ? QStringLiteral("+") : QStringLiteral("-"));
        by = QStringLiteral("2 - Pesa");
        return !occupy;
    });
    // Any workstation but the first is warned and does not go on.
    MixGlobal().local.workstationNumber = 3;
    EXPECT_FALSE(OccupyCurrentRecord());
    EXPECT_EQ(Dialogs().boxTexts(),
              QStringList(QStringLiteral("Attenzione: Il Mix relativo al documento 12 risulta occupato dalla postazione N° 2 - Pesa")));
    // The principal workstation may take it over.
    MixGlobal().local.workstationNumber = 1;
    Dialogs().queueAnswer(AnswerYes);
    // After the yes answer the occupation succeeds without marking again; the call list below
    // holds one occupy per attempt and one release.
    EXPECT_TRUE(OccupyCurrentRecord());
    EXPECT_EQ(Dialogs().questionTexts(),
              QStringList(QStringLiteral("Il Mix relativo al documento 12 risulta occupato dalla postazione N° 2 - Pesa. Lo sblocco")));
    ReleaseCurrentRecord();
    EXPECT_EQ(calls, QStringList({QStringLiteral("12-2015+"), QStringLiteral("12-2015+"), QStringLiteral("12-2015-")}));
}

TEST_F(ShellTest, StatusPanelTextsInMultiUserMode)
{
    SetProgramFileDate(QStringLiteral("01/02/2026"));
    MixGlobal().workstations = 4;
    // The workstation count appears only when there is more than one.
    EXPECT_EQ(StatusPanelTexts().first(), QStringLiteral(" Versione: Multiutente 4 utenti del 01/02/2026"));
    MixGlobal().workstations = 1;
    EXPECT_EQ(StatusPanelTexts().first(), QStringLiteral(" Versione: Monoutente del 01/02/2026"));
}

} // namespace
