/*
 * Checks the message helpers through the recording Dialogs() object and the ErrorNumGlobal.tmp log
 * that errors append to inside the fixture's program folder. Each test calls ShowError,
 * ShowWarning, ShowInfo, AskYesNo, AskSaveChanges, AskQuestion, IconForText or AppendLogLine. It
 * then reads back the recorded texts, icons, captions, beeps and answers, and the bytes of the
 * log. Repeat suppression is timed by a clock that SetMessageClock replaces, so a test can step
 * time by hand.
 */
#include "support/testenv.h"

#include <QRegularExpression>

#include "foundation/messages.h"
#include "foundation/paths.h"

using quarztest::Dialogs;

// path() and readFile() come from ProgramFolderTest and name files inside the folder where the
// error log is written.
class Messages : public quarztest::ProgramFolderTest {};

TEST_F(Messages, ErrorIsPrefixedBeepedAndLogged)
{
    ShowError(QStringLiteral("Disco pieno"));
    ASSERT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Disco pieno")});
    EXPECT_EQ(Dialogs().beeps(), 1);
    const QByteArray log = readFile(QStringLiteral("ErrorNumGlobal.tmp"));
    EXPECT_TRUE(log.endsWith(" - Disco pieno\r\n")) << log.constData();
}

// Only a repeat of the last error is dropped. A, A, B, A gives three dialogs and three log lines,
// because B in between makes the final A new again.
TEST_F(Messages, SameErrorWithinThreeSecondsIsShownAndLoggedOnce)
{
    ShowError(QStringLiteral("A"));
    ShowError(QStringLiteral("A"));
    ShowError(QStringLiteral("B"));
    ShowError(QStringLiteral("A"));
    EXPECT_EQ(Dialogs().errorTexts(),
              (QStringList{QStringLiteral("Errore: A"), QStringLiteral("Errore: B"), QStringLiteral("Errore: A")}));
    EXPECT_EQ(readFile(QStringLiteral("ErrorNumGlobal.tmp")).count('\n'), 3);
}

TEST_F(Messages, IconFollowsText)
{
    EXPECT_EQ(IconForText(QStringLiteral("un eRRoRe")), MessageIcon::Error);
    EXPECT_EQ(IconForText(QStringLiteral("Attenzione: x")), MessageIcon::Warning);
    EXPECT_EQ(IconForText(QStringLiteral("fatto")), MessageIcon::Information);
}

// Answers are used in queue order, and both No and Cancel make AskYesNo false.
TEST_F(Messages, AskYesNoIsTrueOnlyForYes)
{
    Dialogs().queueAnswer(AnswerYes);
    Dialogs().queueAnswer(AnswerNo);
    Dialogs().queueAnswer(AnswerCancel);
    EXPECT_TRUE(AskYesNo(QStringLiteral("Cancellare?")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("Cancellare?")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("Cancellare?")));
}

namespace {
qint64 g_fakeNow = 0;
// Returns g_fakeNow, so the test can move the message clock by exact amounts.
qint64 fakeClock()
{
    return g_fakeNow;
}
} // namespace

TEST_F(Messages, SuppressionEndsThreeSecondsAfterTheDialogClosed)
{
    // Traced: the first A at 1 000 000 is shown. At +2999 the repeat is still suppressed. At +3000
    // it is shown again, which gives two dialogs and two log lines.
    g_fakeNow = 1'000'000;
    SetMessageClock(fakeClock);
    ShowError(QStringLiteral("A"));
    g_fakeNow += 2999;
    ShowError(QStringLiteral("A"));
    g_fakeNow += 1;
    ShowError(QStringLiteral("A"));
    EXPECT_EQ(Dialogs().errorTexts().size(), 2);
    EXPECT_EQ(readFile(QStringLiteral("ErrorNumGlobal.tmp")).count('\n'), 2);
}

TEST_F(Messages, WarningsBeepNoticesDoNot)
{
    // The expected records are the warning's beep, the warning box with its Attenzione prefix,
    // then the two info boxes, which do not beep. The pieces of each call are joined without added
    // spaces.
    ShowWarning(QStringLiteral("Peso "), QStringLiteral("alto"));
    ShowInfo(QStringLiteral("Fatto"), QStringLiteral(" "), QStringLiteral("bene"));
    // An info whose text contains Errore still gets the error icon, because IconForText decides by
    // the text.
    ShowInfo(QStringLiteral("Errore di lettura"));
    ASSERT_EQ(Dialogs().all().size(), 4);
    EXPECT_EQ(Dialogs().all()[0].kind, quarztest::RecordedMessage::Beep);
    EXPECT_EQ(Dialogs().all()[1].text, QStringLiteral("Attenzione: Peso alto"));
    EXPECT_EQ(Dialogs().all()[1].icon, MessageIcon::Warning);
    EXPECT_EQ(Dialogs().all()[1].caption, ApplicationTitle());
    EXPECT_EQ(Dialogs().all()[2].text, QStringLiteral("Fatto bene"));
    EXPECT_EQ(Dialogs().all()[2].icon, MessageIcon::Information);
    EXPECT_EQ(Dialogs().all()[3].icon, MessageIcon::Error);
    // Notices are not errors: nothing is logged.
    EXPECT_TRUE(readFile(QStringLiteral("ErrorNumGlobal.tmp")).isEmpty());
}

TEST_F(Messages, ErrorCaptionAndLogLineFormat)
{
    ShowError(QStringLiteral("Lettura di "), QStringLiteral("Mix.dat"), QStringLiteral(" non riuscita"));
    ASSERT_EQ(Dialogs().boxTexts().size(), 1);
    const auto &box = Dialogs().all().last();
    // The error box caption is Errore, while warnings carry the application title.
    EXPECT_EQ(box.caption, QStringLiteral("Errore"));
    const QString log = QString::fromLatin1(readFile(QStringLiteral("ErrorNumGlobal.tmp")));
    static const QRegularExpression line(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d - Lettura di Mix\\.dat non riuscita\\r\\n$"));
    EXPECT_TRUE(line.match(log).hasMatch()) << log.toStdString();
}

TEST_F(Messages, AppendLogLineAppendsAndEncodes)
{
    const QString file = path(QStringLiteral("log.txt"));
    // Each call appends one line ending in CR LF, with each character written as a single byte.
    AppendLogLine(QStringLiteral("Densità"), file, false);
    AppendLogLine(QStringLiteral("°C"), file, false);
    EXPECT_EQ(readFile(QStringLiteral("log.txt")), QByteArray("Densit\xe0\r\n\xb0" "C\r\n"));
    // A character the code page lacks is written as "?", never as a control code.
    AppendLogLine(QStringLiteral("a\u4e2d\u20acb"), file, false);
    EXPECT_TRUE(readFile(QStringLiteral("log.txt")).endsWith(QByteArray("a?\x80" "b\r\n")));
    // An unwritable place loses the line silently.
    AppendLogLine(QStringLiteral("x"), path(QStringLiteral("no/such/folder/log.txt")), true);
    // With the program folder pointed at a missing directory the log write fails, yet the error
    // dialog still appears.
    SetProgramFolder(path(QStringLiteral("missing")));
    ShowError(QStringLiteral("perso"));
    EXPECT_EQ(Dialogs().errorTexts().size(), 1);
}

// AskSaveChanges uses the application title as caption. AskQuestion takes its caption as first
// argument and returns the queued answer as it is, AnswerAll included.
TEST_F(Messages, QuestionsCarryTheirCaption)
{
    Dialogs().queueAnswer(AnswerCancel);
    EXPECT_EQ(AskSaveChanges(), AnswerCancel);
    Dialogs().queueAnswer(AnswerAll);
    EXPECT_EQ(AskQuestion(QStringLiteral("Copia"), QStringLiteral("Sovrascrivere?"), true, true), AnswerAll);
    ASSERT_EQ(Dialogs().all().size(), 2);
    EXPECT_EQ(Dialogs().all()[0].text, QStringLiteral("Salvare le modifiche"));
    EXPECT_EQ(Dialogs().all()[0].caption, ApplicationTitle());
    EXPECT_EQ(Dialogs().all()[1].caption, QStringLiteral("Copia"));
}
