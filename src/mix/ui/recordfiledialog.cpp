#include "mix/ui/recordfiledialog.h"

#include <QDir>
#include <QFileDialog>
#include <optional>

namespace {
std::optional<QString> g_next;
}

void SetNextChosenFile(const QString &path)
{
    g_next = path;
}

void ClearNextChosenFile()
{
    g_next.reset();
}

QString ChooseRecordFile(QWidget *parent, const RecordFileChoice &c)
{
    if (g_next) {
        const QString answer = *g_next;
        g_next.reset();
        return answer;
    }
    QFileDialog dlg(parent, c.caption, c.folder);
    dlg.setObjectName(QStringLiteral("OpenDialog1"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setNameFilter(c.prefix + QStringLiteral("*.") + c.extension);
    dlg.setLabelText(QFileDialog::Accept, c.actionCaption);
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
    if (!c.defaultName.isEmpty())
        dlg.selectFile(c.prefix + c.defaultName + QLatin1Char('.') + c.extension);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}
