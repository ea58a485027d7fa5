#pragma once
// Every warning, error, notice and question of the program goes through these
// helpers. They put the standard prefixes on the text, beep, suppress an error
// repeated within three seconds and log every error; the showing itself is done
// by the installed DialogBackend (windows in the desktop program, a script in
// tests, stderr in the command-line companion).
#include <QString>

// Dialog result values of the question dialog.
enum DialogAnswer { AnswerCancel = 0, AnswerYes = 1, AnswerNo = 2, AnswerAll = 3 };

enum class MessageIcon { Question, Information, Warning, Error };

class DialogBackend
{
public:
    virtual ~DialogBackend() = default;
    // Question with "&Si" and "&No", optionally "&Tutti" and "&Annulla"; returns a DialogAnswer.
    virtual int askQuestion(const QString &caption, const QString &text, bool showAll, bool showCancel) = 0;
    // Notice with one "&Ok" button; the icon is already chosen from the text.
    virtual void showMessageBox(const QString &caption, const QString &text, MessageIcon icon,
                                bool requireRead) = 0;
    virtual void beep() {}
    // Non-modal "Attendere ..." window.
    virtual void showWait(const QString &text, bool withProgress) {}
    virtual void updateWait(const QString &text, int done, int total) {}
    virtual void closeWait() {}
    // A file dialog (open or save) about to be shown: true with the answer
    // (empty: cancelled) when the backend answers it itself, as the tests'
    // backend does; false lets the window show the dialog.
    virtual bool answerFileDialog(const QString &caption, QString &path) { return false; }
};

// The installed backend (never null: a silent one answering "&No" until one is set).
DialogBackend &CurrentDialogBackend();
// Installs a backend (not owned); null restores the silent one.
void SetDialogBackend(DialogBackend *backend);

// Caption used when a dialog's caption is empty.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);

// Icon chosen from the text: "ERROR" → error, "ATTENZION" → warning, else information.
MessageIcon IconForText(const QString &text);

int AskQuestion(const QString &caption, const QString &text, bool showAll, bool showCancel);
void ShowMessageBox(const QString &caption, const QString &text, bool requireRead);

void ShowWarning(const QString &text);
void ShowWarning(const QString &a, const QString &b);
void ShowInfo(const QString &text);
void ShowInfo(const QString &a, const QString &b);
void ShowInfo(const QString &a, const QString &b, const QString &c);
void ShowError(const QString &text);
void ShowError(const QString &a, const QString &b);
void ShowError(const QString &a, const QString &b, const QString &c);
// An error written to the error log only, without a dialog: for failures the
// user can do nothing about at that moment and would otherwise meet every time.
void LogError(const QString &text);
bool AskYesNo(const QString &text);
bool AskYesNo(const QString &a, const QString &b);
bool AskYesNo(const QString &a, const QString &b, const QString &c);
// "Salvare le modifiche": 0 cancel, 1 yes, 2 no.
int AskSaveChanges();

// Every file dialog asks this first: true with the answer (empty: cancelled)
// when the installed backend answers instead of a dialog being shown.
bool FileDialogAnsweredByBackend(const QString &caption, QString &path);

void ShowWait(const QString &text, bool withProgress);
void ShowWait(const QString &text);
void UpdateWait(const QString &text, int done, int total);
void UpdateWait(const QString &text);
void CloseWait();

// Appends one line (dated: date-time + " - " + text) to a text file; failures are silent.
void AppendLogLine(const QString &text, const QString &fileName, bool dated);
// Full path of the error log "ErrorNumGlobal.tmp" in the program folder.
QString ErrorLog();
// The error log follows ProgramFolder(); this only sets the program folder
// (when not blank) for callers that still name the log's folder.
void SetErrorLogFolder(const QString &folder);

// Forgets the last error (the 3-second suppression) and restores the real
// clock; for tests.
void ResetMessageState();
// Replaces the clock of the suppression (milliseconds); for tests.
void SetMessageClock(qint64 (*nowMs)());
