#pragma once
// The save dialog of the printing windows, with a "next answer" hook so that
// tests can choose a file (or cancel) without a dialog.
#include <QString>

class QWidget;

// Shows the system's save dialog (or takes the next queued answer); an empty
// result means cancelled.
QString AskSaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &proposed,
                        const QString &filter);
// Queues the answer of the next dialog; an empty name answers "cancel".
void SetNextSaveFileName(const QString &name);
// Forgets queued answers; for tests.
void ClearNextSaveFileNames();
// The folder and proposed name the last dialog was opened with (for tests).
QString LastSaveDialogFolder();
QString LastSaveDialogProposal();
