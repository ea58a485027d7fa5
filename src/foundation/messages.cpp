/*
 * Routes every question, notice, wait window and file-dialog query to the installed DialogBackend,
 * or to a silent fallback while none is installed. The Show and Ask helpers add the standard
 * prefixes, choose the icon from the text and use the application title when the caption is empty.
 * ShowError keeps the last error text and the time its box returned, read through a replaceable
 * clock, to drop the same error repeated within three seconds. Shown errors and LogError append
 * dated lines to the error log in the program folder.
 */
#include "foundation/messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "foundation/paths.h"
#include "foundation/text.h"

namespace {

// Fallback used while no backend is installed: every question returns AnswerNo, notices show
// nothing, and file dialogs count as answered and cancelled, so no window dialog appears either.
class SilentBackend : public DialogBackend
{
public:
    int askQuestion(const QString &, const QString &, bool, bool) override { return AnswerNo; }
    void showMessageBox(const QString &, const QString &, MessageIcon, bool) override {}
    bool answerFileDialog(const QString &, QString &path) override
    {
        path.clear(); // cancelled, as every question is answered "&No"
        return true;
    }
};

SilentBackend g_silent;
// Not owned; null means g_silent is used.
DialogBackend *g_backend = nullptr;
QString g_title = QStringLiteral("Quarzandiro");

QString g_lastError;
// Clock time when the last error's box returned; zero until an error has been shown.
qint64 g_lastErrorClosedMs = 0;

qint64 realClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}
qint64 (*g_clock)() = realClock;

QString joined(const QString &a, const QString &b, const QString &c = QString())
{
    return a + b + c;
}

} // namespace

DialogBackend &CurrentDialogBackend()
{
    return g_backend ? *g_backend : g_silent;
}

void SetDialogBackend(DialogBackend *backend)
{
    g_backend = backend;
}

QString ApplicationTitle()
{
    return g_title;
}

void SetApplicationTitle(const QString &title)
{
    g_title = title;
}

MessageIcon IconForText(const QString &text)
{
    const QString up = text.toUpper();
    // "ERROR" is tested first, so a text holding both words gets the error icon; the "Errore: "
    // prefix of ShowError also matches it once upper-cased.
    if (up.contains(QLatin1String("ERROR")))
        return MessageIcon::Error;
    if (up.contains(QLatin1String("ATTENZION")))
        return MessageIcon::Warning;
    return MessageIcon::Information;
}

int AskQuestion(const QString &caption, const QString &text, bool showAll, bool showCancel)
{
    const QString cap = caption.isEmpty() ? ApplicationTitle() : caption;
    return CurrentDialogBackend().askQuestion(cap, text, showAll, showCancel);
}

void ShowMessageBox(const QString &caption, const QString &text, bool requireRead)
{
    const QString cap = caption.isEmpty() ? ApplicationTitle() : caption;
    CurrentDialogBackend().showMessageBox(cap, text, IconForText(text), requireRead);
}

void ShowWarning(const QString &text)
{
    CurrentDialogBackend().beep();
    ShowMessageBox(QString(), QStringLiteral("Attenzione: ") + text, false);
}

void ShowWarning(const QString &a, const QString &b)
{
    ShowWarning(a + b);
}

void ShowInfo(const QString &text)
{
    ShowMessageBox(QString(), text, false);
}

void ShowInfo(const QString &a, const QString &b)
{
    ShowInfo(joined(a, b));
}

void ShowInfo(const QString &a, const QString &b, const QString &c)
{
    ShowInfo(joined(a, b, c));
}

void ShowError(const QString &text)
{
    // Milliseconds since the epoch rather than the time of day, so that the
    // suppression also holds across midnight.
    const qint64 now = g_clock();
    // Same text only: closed at 10000 ms, now 12999 gives 9999 < 10000 and it is dropped (not
    // logged either); at 13000 it is shown again.
    if (text == g_lastError && now - 3000 < g_lastErrorClosedMs)
        return;
    CurrentDialogBackend().beep();
    ShowMessageBox(QStringLiteral("Errore"), QStringLiteral("Errore: ") + text, false);
    AppendLogLine(text, ErrorLog(), true);
    g_lastError = text;
    // Read again after the box returns, so the three seconds count from its closing, not its
    // opening.
    g_lastErrorClosedMs = g_clock();
}

void LogError(const QString &text)
{
    AppendLogLine(text, ErrorLog(), true);
}

void ShowError(const QString &a, const QString &b)
{
    ShowError(joined(a, b));
}

void ShowError(const QString &a, const QString &b, const QString &c)
{
    ShowError(joined(a, b, c));
}

bool AskYesNo(const QString &text)
{
    // Only AnswerYes gives true; with the silent backend this is always false.
    return AskQuestion(QString(), text, false, false) == AnswerYes;
}

bool AskYesNo(const QString &a, const QString &b)
{
    return AskYesNo(joined(a, b));
}

bool AskYesNo(const QString &a, const QString &b, const QString &c)
{
    return AskYesNo(joined(a, b, c));
}

bool FileDialogAnsweredByBackend(const QString &caption, QString &path)
{
    return CurrentDialogBackend().answerFileDialog(caption, path);
}

int AskSaveChanges()
{
    // The cancel button is offered, so all three answers can come back.
    return AskQuestion(QString(), QStringLiteral("Salvare le modifiche"), false, true);
}

void ShowWait(const QString &text, bool withProgress)
{
    CurrentDialogBackend().showWait(text, withProgress);
}

void ShowWait(const QString &text)
{
    ShowWait(text, false);
}

void UpdateWait(const QString &text, int done, int total)
{
    CurrentDialogBackend().updateWait(text, done, total);
}

void UpdateWait(const QString &text)
{
    UpdateWait(text, 0, 0);
}

void CloseWait()
{
    CurrentDialogBackend().closeWait();
}

void AppendLogLine(const QString &text, const QString &fileName, bool dated)
{
    QFile f(fileName);
    // If appending fails, opening write-only is tried; if both fail the line is dropped.
    if (!f.open(QIODevice::Append) && !f.open(QIODevice::WriteOnly))
        return;
    QString line = dated ? QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                               + QStringLiteral(" - ") + text
                         : text;
    // Each line ends in CR LF.
    line += QStringLiteral("\r\n");
    f.write(EncodeAnsi(line));
}

QString ErrorLog()
{
    return InProgramFolder(QStringLiteral("ErrorNumGlobal.tmp"));
}

void SetErrorLogFolder(const QString &folder)
{
    if (!folder.trimmed().isEmpty())
        SetProgramFolder(folder);
}

void ResetMessageState()
{
    g_lastError.clear();
    g_lastErrorClosedMs = 0;
    // The clock is restored too, so a test clock does not outlive the test.
    g_clock = realClock;
}

void SetMessageClock(qint64 (*nowMs)())
{
    // A null clock brings back the real one rather than leaving none.
    g_clock = nowMs ? nowMs : realClock;
}
