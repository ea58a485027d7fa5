#pragma once
// Test support: the scripted dialog backend and a fixture that gives each test a
// fresh program folder.
#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "foundation/messages.h"

namespace quarztest {

struct RecordedMessage
{
    enum Kind { Question, Box, Beep, Wait, WaitUpdate, WaitClose, FileDialog } kind;
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Information;
};

// Records every message and answers each question from a queue; a question with
// no queued answer fails the running test (and is answered "&Annulla"). File
// dialogs are answered the same way from their own queue (an empty path is
// "cancelled"); an answer left unused at the end of a test fails it.
class ScriptedDialogs : public DialogBackend
{
public:
    int askQuestion(const QString &caption, const QString &text, bool showAll, bool showCancel) override;
    void showMessageBox(const QString &caption, const QString &text, MessageIcon icon, bool requireRead) override;
    void beep() override;
    void showWait(const QString &text, bool withProgress) override;
    void updateWait(const QString &text, int done, int total) override;
    void closeWait() override;
    bool answerFileDialog(const QString &caption, QString &path) override;

    void queueAnswer(int answer) { m_answers.append(answer); }
    // The path the next file dialog answers with (empty: cancelled).
    void queueFileAnswer(const QString &path) { m_fileAnswers.append(path); }
    // Captions of the file dialogs asked, in order.
    QStringList fileDialogCaptions() const;
    void clear();

    // Texts of the message boxes (not questions), in order.
    QStringList boxTexts() const;
    // Texts of the questions asked, in order.
    QStringList questionTexts() const;
    // Texts of errors shown ("Errore: " prefix included).
    QStringList errorTexts() const;
    int beeps() const;
    const QList<RecordedMessage> &all() const { return m_messages; }
    int pendingAnswers() const { return int(m_answers.size() + m_fileAnswers.size()); }

private:
    QList<RecordedMessage> m_messages;
    QList<int> m_answers;
    QStringList m_fileAnswers;
};

// The one scripted backend of the test run.
ScriptedDialogs &Dialogs();

// Installs the scripted backend for the whole run and clears it before every test.
class ScriptedDialogsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
};

// A fixture with a fresh program folder per test: ProgramFolder() (and so the
// error log) points into it until the test ends.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Writes a file in the program folder (creating sub-folders).
    void writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const;

    QTemporaryDir m_dir;
};

} // namespace quarztest
