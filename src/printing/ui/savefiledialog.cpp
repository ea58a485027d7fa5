/*
 * Wraps the save dialog. Each call records the folder and proposed name it was given in
 * process-wide state, lets the dialog backend answer if it can, and otherwise opens Qt's save
 * dialog on the proposal inside the folder.
 */
#include "printing/ui/savefiledialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "foundation/messages.h"

namespace {

struct DialogState
{
    QString lastFolder;
    QString lastProposal;
};

DialogState &state()
{
    static DialogState s;
    return s;
}

} // namespace

QString AskSaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &proposed,
                        const QString &filter)
{
    // These are recorded before the backend answers, so they are kept even when no dialog is
    // shown.
    state().lastFolder = folder;
    state().lastProposal = proposed;
    QString answer;
    if (FileDialogAnsweredByBackend(caption, answer))
        return answer;
    const QString start = proposed.isEmpty() ? folder : QDir(folder).filePath(proposed);
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}

void ClearSaveDialogState()
{
    state() = DialogState();
}

QString LastSaveDialogFolder()
{
    return state().lastFolder;
}

QString LastSaveDialogProposal()
{
    return state().lastProposal;
}
