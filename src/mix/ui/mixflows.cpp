/*
 * Runs the record commands on the current number and year: OpenMixRecord shows the entry window on
 * that record file, and DeleteMixRecord removes the file after asking. New and modify first occupy
 * the record, and fail at once if that is refused. They release it before returning on every later
 * path. After a failed save the window is shown again, until a save works or the user leaves
 * without saving.
 */
#include "mix/ui/mixflows.h"

#include "foundation/dates.h"
#include "foundation/messages.h"
#include "mix/activitylog.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/occupation.h"

namespace {

// Builds the stamp stored in the insert or modify field: the user label, " -> ", today's date and
// the time as HH:mm:ss, for example "<user> -> <date> 14:05:09".
QString StampNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return UserLabel() + QStringLiteral(" -> ") + DateText(now.date().day(), now.date().month(), now.date().year())
        + QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

bool OpenMixRecord(int mode)
{
    TForm_EdDati *w = MixEntryWindow();
    if (!w)
        return false;
    const MixGlobalState &g = MixGlobal();
    const QString path = RecordFilePath(g.currentNumber, g.currentYear);
    // Only new and modify write the record, so only they lock it; view does not.
    const bool occupies = mode == MixModeNew || mode == MixModeModify;
    if (occupies && !OccupyCurrentRecord())
        return false;

    // prepare() reports whether the record already exists. A new record that exists, or a view or
    // modify of one that does not, is refused with an error.
    const bool existed = w->prepare(mode);
    bool saved = false;
    if (mode == MixModeNew && existed) {
        ShowError(QStringLiteral("Mix [") + RecordTitle() + QStringLiteral("] già Inserito"));
    } else if (mode != MixModeNew && !existed) {
        ShowError(QStringLiteral("Mix [") + RecordTitle() + QStringLiteral("] non trovato"));
    } else {
        for (;;) {
            w->exec();
            if (!w->saved()) {
                if (mode == MixModeView)
                    w->addLog(QStringLiteral("Fine visualizzazione del Mix :") + RecordCaption());
                break;
            }
            LoadedMix &m = w->mix();
            // beforeSave runs first. New records then get the insert stamp and modified ones the
            // modify stamp; view stamps neither.
            w->beforeSave();
            if (mode == MixModeNew)
                m.Edit_InsDa = StampNow();
            else if (mode == MixModeModify)
                m.Edit_ModDa = StampNow();
            // The stamped model is shown again before it is written.
            w->showModel();
            if (SaveRecord(path, m)) {
                saved = true;
                w->addLog(QStringLiteral("Fine e salvataggio del Mix :") + RecordCaption());
                break;
            }
            // Not written: the entry goes back on screen so that nothing typed is lost.
        }
        // Reached after the window was shown, saved or not: the pending log is written and the
        // three template names are remembered.
        AppendActivityLog(ActivityLogMix, w->pendingLog());
        const auto names = w->templateNames();
        MixLastUsed &last = LastUsed();
        last.template1 = names[0];
        last.template2 = names[1];
        last.template3 = names[2];
    }
    // Released on every path after a successful occupation, including the error branches above.
    if (occupies)
        ReleaseCurrentRecord();
    return saved;
}

void DeleteMixRecord()
{
    const MixGlobalState &g = MixGlobal();
    const QString title = RecordTitle();
    // A missing record is reported and nothing is asked.
    if (!RecordExists(g.currentNumber, g.currentYear)) {
        ShowError(QStringLiteral("Mix non trovato [") + title + QLatin1Char(']'));
        return;
    }
    if (!AskYesNo(QStringLiteral("Confermi cancellazione Mix [") + title + QLatin1Char(']')))
        return;
    // The result of the file deletion chooses between the confirmation and the error message.
    if (DeleteRecordFile(g.currentNumber, g.currentYear))
        ShowInfo(QStringLiteral("Mix [") + title + QStringLiteral("] cancellato."));
    else
        ShowError(QStringLiteral("Mix [") + title + QStringLiteral("] non cancellato."));
}
