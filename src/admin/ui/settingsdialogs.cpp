/*
 * Runs the open and colour dialogs with Qt's own widgets instead of native ones. Colour answers
 * queued in g_colours are used one per call, before any dialog is shown. The program's state reset
 * empties that queue.
 */
#include "admin/ui/settingsdialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QList>

#include "foundation/messages.h"
#include "foundation/programstate.h"

namespace {

QList<int> g_colours;

} // namespace

QString AskOpenName(QWidget *parent, const QString &title, const QString &folder, const QString &proposed,
                    const QString &filter, bool mustExist)
{
    QString answer;
    // When the backend answers for this title, its answer is returned and no dialog is shown.
    if (FileDialogAnsweredByBackend(title, answer))
        return answer;
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    // Cancelling, or accepting with nothing selected, gives an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool AskColourValue(QWidget *parent, int current, int &chosen, bool *failed)
{
    if (failed)
        *failed = false;
    if (!g_colours.isEmpty()) {
        // Queued answers are used first in, first out: -1 cancels, and -2 cancels and also sets
        // *failed.
        const int v = g_colours.takeFirst();
        if (v == -2 && failed)
            *failed = true;
        if (v < 0)
            return false;
        chosen = v;
        return true;
    }
    // The value holds red in the low byte, green in the next and blue in the third, so 0x0000FF is
    // pure red.
    const QColor initial(current & 0xFF, (current >> 8) & 0xFF, (current >> 16) & 0xFF);
    QColorDialog dialog(initial, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor c = dialog.selectedColor();
    if (!c.isValid()) {
        if (failed)
            *failed = true;
        return false;
    }
    chosen = c.red() | (c.green() << 8) | (c.blue() << 16);
    return true;
}

void SetNextColourValue(int value)
{
    g_colours.append(value);
}

void ClearSettingsDialogAnswers()
{
    g_colours.clear();
}
// This registration runs at static initialisation, so every state reset also clears the queued
// answers.
[[maybe_unused]] static const bool resetSettingsDialogAnswersRegistered = RegisterStateReset(&ClearSettingsDialogAnswers);
