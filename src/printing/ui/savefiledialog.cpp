#include "printing/ui/savefiledialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace {

struct DialogState
{
    QStringList queued;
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
    state().lastFolder = folder;
    state().lastProposal = proposed;
    if (!state().queued.isEmpty())
        return state().queued.takeFirst();
    const QString start = proposed.isEmpty() ? folder : QDir(folder).filePath(proposed);
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}

void SetNextSaveFileName(const QString &name)
{
    state().queued.append(name);
}

void ClearNextSaveFileNames()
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
