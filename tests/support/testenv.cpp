#include "support/testenv.h"

#include "foundation/numbers.h"

#include "foundation/dates.h"
#include "foundation/paths.h"
#include "foundation/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quarztest {

int ScriptedDialogs::askQuestion(const QString &caption, const QString &text, bool, bool)
{
    m_messages.append({RecordedMessage::Question, caption, text, MessageIcon::Question});
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return AnswerCancel;
    }
    return m_answers.takeFirst();
}

void ScriptedDialogs::showMessageBox(const QString &caption, const QString &text, MessageIcon icon, bool)
{
    m_messages.append({RecordedMessage::Box, caption, text, icon});
}

void ScriptedDialogs::beep()
{
    m_messages.append({RecordedMessage::Beep, QString(), QString()});
}

void ScriptedDialogs::showWait(const QString &text, bool)
{
    m_messages.append({RecordedMessage::Wait, QString(), text});
}

void ScriptedDialogs::updateWait(const QString &text, int, int)
{
    m_messages.append({RecordedMessage::WaitUpdate, QString(), text});
}

void ScriptedDialogs::closeWait()
{
    m_messages.append({RecordedMessage::WaitClose, QString(), QString()});
}

bool ScriptedDialogs::answerFileDialog(const QString &caption, QString &path)
{
    m_messages.append({RecordedMessage::FileDialog, caption, QString()});
    if (m_fileAnswers.isEmpty()) {
        ADD_FAILURE() << "unexpected file dialog: " << caption.toStdString();
        path.clear();
        return true;
    }
    path = m_fileAnswers.takeFirst();
    return true;
}

void ScriptedDialogs::clear()
{
    m_messages.clear();
    m_answers.clear();
    m_fileAnswers.clear();
}

QStringList ScriptedDialogs::fileDialogCaptions() const
{
    QStringList out;
    for (const auto &m : m_messages)
        if (m.kind == RecordedMessage::FileDialog)
            out << m.caption;
    return out;
}

QStringList ScriptedDialogs::boxTexts() const
{
    QStringList out;
    for (const auto &m : m_messages)
        if (m.kind == RecordedMessage::Box)
            out << m.text;
    return out;
}

QStringList ScriptedDialogs::questionTexts() const
{
    QStringList out;
    for (const auto &m : m_messages)
        if (m.kind == RecordedMessage::Question)
            out << m.text;
    return out;
}

QStringList ScriptedDialogs::errorTexts() const
{
    QStringList out;
    for (const auto &m : m_messages)
        if (m.kind == RecordedMessage::Box && m.text.startsWith(QLatin1String("Errore: ")))
            out << m.text;
    return out;
}

int ScriptedDialogs::beeps() const
{
    int n = 0;
    for (const auto &m : m_messages)
        n += m.kind == RecordedMessage::Beep;
    return n;
}

ScriptedDialogs &Dialogs()
{
    static ScriptedDialogs dialogs;
    return dialogs;
}

namespace {
class ClearBetweenTests : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        Dialogs().clear();
        ResetMessageState();
        ResetTextSettings();
        ResetDateSettings();
        ResetToday();
        ResetNumberSettings();
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (Dialogs().pendingAnswers() > 0)
            ADD_FAILURE() << Dialogs().pendingAnswers() << " queued answer(s) never asked for";
    }
};
} // namespace

void ScriptedDialogsEnvironment::SetUp()
{
    SetDialogBackend(&Dialogs());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearBetweenTests);
}

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    SetProgramFolder(m_dir.path());
}

void ProgramFolderTest::TearDown()
{
    ResetProgramFolder();
}

void ProgramFolderTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString p = path(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
    f.write(bytes);
}

QByteArray ProgramFolderTest::readFile(const QString &name) const
{
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace quarztest
