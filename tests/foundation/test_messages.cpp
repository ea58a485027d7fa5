#include "support/testenv.h"

#include "foundation/messages.h"

using quarztest::Dialogs;

class Messages : public quarztest::ProgramFolderTest {};

TEST_F(Messages, ErrorIsPrefixedBeepedAndLogged)
{
    ShowError(QStringLiteral("Disco pieno"));
    ASSERT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Disco pieno")});
    EXPECT_EQ(Dialogs().beeps(), 1);
    const QByteArray log = readFile(QStringLiteral("ErrorNumGlobal.tmp"));
    EXPECT_TRUE(log.endsWith(" - Disco pieno\r\n")) << log.constData();
}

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

TEST_F(Messages, AskYesNoIsTrueOnlyForYes)
{
    Dialogs().queueAnswer(AnswerYes);
    Dialogs().queueAnswer(AnswerNo);
    Dialogs().queueAnswer(AnswerCancel);
    EXPECT_TRUE(AskYesNo(QStringLiteral("Cancellare?")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("Cancellare?")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("Cancellare?")));
}
