#pragma once
// The open and colour dialogs of the settings windows. The open dialog is
// answered by the dialog backend first; the colour dialog has a "next answer"
// hook so that tests choose a colour (or cancel) without a dialog.
#include <QString>

class QWidget;

// Open dialog for a file that need not exist (the working-folder choice names
// a file in the wanted folder). Filter in Qt form. Empty when cancelled.
QString AskOpenName(QWidget *parent, const QString &title, const QString &folder, const QString &proposed,
                    const QString &filter, bool mustExist);

// Colour dialog on a colour value (red in the low byte). False when
// cancelled; *failed is set when the dialog gave no valid colour.
bool AskColourValue(QWidget *parent, int current, int &chosen, bool *failed = nullptr);
// Queues the answer of the next colour dialog; -1 answers "cancel", -2 a failure.
void SetNextColourValue(int value);

// Forgets queued answers; for tests.
void ClearSettingsDialogAnswers();
