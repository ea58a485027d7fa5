/*
 * Implements the scripted dialog backend and the lifecycle of each test. The backend records every
 * call as a RecordedMessage and takes answers to questions and file dialogs from two queues. SetUp
 * installs the one backend and appends a listener that runs at the start and end of each test. At
 * each start the listener replaces the temporary program folder, points the program at it, resets
 * the program state and clears the backend. At each end it reports unused answers.
 * ProgramFolderTest reads and writes files relative to that folder.
 */
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "foundation/paths.h"
#include "foundation/programstate.h"

namespace quarztest {

int ScriptedDialogs::askQuestion(const QString &caption, const QString &text, bool, bool)
{
    // The question is recorded before it is answered, so questionTexts() also lists an unexpected
    // question.
    m_messages.append({RecordedMessage::Question, caption, text, MessageIcon::Question});
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        // The test has already failed; answering Cancel lets the code under test carry on as if
        // the user cancelled.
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
        // Both branches return true, so the caller can tell a cancel only by the empty path.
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
    // A function-local static: one backend for the whole run, built on first use.
    static ScriptedDialogs dialogs;
    return dialogs;
}

namespace {

std::unique_ptr<QTemporaryDir> &testFolder()
{
    // Owns the running test's folder; it is replaced only when the next test starts, or reset in
    // TearDown.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// Every test starts in a fresh program folder with the whole program state at
// its start, and its scripted answers all used. The folder stays in force until
// the next test starts, so that nothing a test leaves behind (a window closing
// late, an error log line) is written beside the test programs.
class FreshProgramBetweenTests : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        // Assigning destroys the previous QTemporaryDir, which removes the previous test's folder
        // along with its files.
        testFolder() = std::make_unique<QTemporaryDir>();
        if (!testFolder()->isValid())
            ADD_FAILURE() << "no temporary program folder: " << testFolder()->errorString().toStdString();
        SetProgramFolder(testFolder()->path());
        ResetProgramState();
        // Drops the messages and any answers the previous test left behind, which its OnTestEnd
        // has already reported.
        Dialogs().clear();
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        // Checked here because clear() runs only at the next start. For example, two queued
        // answers with only one asked for reports 1.
        if (Dialogs().pendingAnswers() > 0)
            ADD_FAILURE() << Dialogs().pendingAnswers() << " queued answer(s) never asked for";
        ResetProgramState();
    }
};

} // namespace

QString TestProgramFolder()
{
    return testFolder() ? testFolder()->path() : QString();
}

void ScriptedDialogsEnvironment::SetUp()
{
    // Runs once per run; GoogleTest takes ownership of the appended listener.
    SetDialogBackend(&Dialogs());
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramBetweenTests);
}

void ScriptedDialogsEnvironment::TearDown()
{
    // Deletes the last test's folder before pointing the program away from it with
    // ResetProgramFolder.
    testFolder().reset();
    ResetProgramFolder();
}

QString ProgramFolderTest::folder() const
{
    return TestProgramFolder();
}

QString ProgramFolderTest::path(const QString &name) const
{
    // The name is appended as given, so "a/b" reaches a sub-folder. With no test running, the
    // result is "/" followed by the name.
    return TestProgramFolder() + QLatin1Char('/') + name;
}

void ProgramFolderTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString p = path(name);
    // Creates any missing parent folders first, so a name with sub-folders can be written.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // On failure ASSERT_TRUE returns from this void method, so nothing is written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
    f.write(bytes);
}

QByteArray ProgramFolderTest::readFile(const QString &name) const
{
    QFile f(path(name));
    // A missing or unreadable file reads as empty, exactly like an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace quarztest
