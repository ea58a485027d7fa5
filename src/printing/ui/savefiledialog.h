#pragma once
// The save dialog of the printing windows (answered by the dialog backend in
// tests).
#include <QString>

class QWidget;

// Shows the system's save dialog (unless the dialog backend answers); an
// empty result means cancelled.
QString AskSaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &proposed,
                        const QString &filter);
// Forgets the folder and proposal below; for tests.
void ClearSaveDialogState();
// The folder and proposed name the last dialog was opened with (for tests).
QString LastSaveDialogFolder();
QString LastSaveDialogProposal();
