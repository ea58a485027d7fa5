/*
 * Lets the user pick one existing file matching prefix*.extension in the given folder. The dialog
 * backend answers first when it can; the result is a full path, or empty when cancelled.
 */
#include "mix/ui/recordfiledialog.h"

#include <QDir>
#include <QFileDialog>

#include "foundation/messages.h"

QString ChooseRecordFile(QWidget *parent, const RecordFileChoice &c)
{
    QString answer;
    // A backend answer is returned as it is, and no dialog is shown.
    if (FileDialogAnsweredByBackend(c.caption, answer))
        return answer;
    QFileDialog dlg(parent, c.caption, c.folder);
    dlg.setObjectName(QStringLiteral("OpenDialog1"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setNameFilter(c.prefix + QStringLiteral("*.") + c.extension);
    dlg.setLabelText(QFileDialog::Accept, c.actionCaption);
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
    if (!c.defaultName.isEmpty())
        dlg.selectFile(c.prefix + c.defaultName + QLatin1Char('.') + c.extension);
    // Both a cancel and an accepted dialog with no selection give an empty path.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}
