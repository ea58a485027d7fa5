#pragma once
// Test support: the scripted dialog backend, the fresh program folder of every
// test and a fixture for its files.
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

// The global set-up of every test program: installs the scripted backend for
// the whole run; before every test, makes a fresh temporary program folder
// (ProgramFolder(), and so the error log, point into it) and resets the whole
// program state (ResetProgramState); after every test, fails it when a queued
// answer was never used.
class ScriptedDialogsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;
};

// The running test's program folder (without a final "/").
QString TestProgramFolder();

// A fixture with helpers for files of the running test's program folder.
class ProgramFolderTest : public ::testing::Test
{
protected:
    QString folder() const;
    QString path(const QString &name) const;
    // Writes a file in the program folder (creating sub-folders).
    void writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const;
};

} // namespace quarztest
