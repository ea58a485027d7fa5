/*
 * Dialog answers for the table-print windows: each picker first looks in one shared static Hooks
 * record and, when an answer is stored there, uses it in place of the Qt dialog. Colour, font,
 * open and save answers are one-shot: reading one resets it, so the following call shows the real
 * dialog again. The print hook stays in place and answers every call until it is replaced or
 * ClearTablePrintDialogHooks empties the whole record.
 */
#include "tableprint/ui/dialoghooks.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <optional>

#include "foundation/messages.h"

namespace {
struct Hooks
{
    // The outer optional empty means no hook is set. An engaged outer optional holding an empty
    // inner one means the next call answers as cancelled. The font field works the same way.
    std::optional<std::optional<QColor>> colour; // inner empty: cancelled
    std::optional<std::optional<QFont>> font;
    std::optional<QString> openFile;
    std::optional<QString> saveFile;
    // Unlike the fields above, this hook is never reset after use.
    std::function<bool(QPrinter &)> print;
};
// Function-local static, built on first use and shared by every picker and setter in this file.
Hooks &hooks()
{
    static Hooks h;
    return h;
}
} // namespace

bool PickColour(QWidget *parent, QColor &colour)
{
    std::optional<QColor> answer;
    if (hooks().colour) {
        answer = *hooks().colour;
        // Reset right after reading, so the stored answer serves one call only.
        hooks().colour.reset();
    } else {
        QColorDialog dlg(colour, parent);
        if (dlg.exec() == QDialog::Accepted)
            answer = dlg.selectedColor();
    }
    // Empty both when the hook said cancelled and when the dialog was rejected; the colour is left
    // unchanged.
    if (!answer)
        return false;
    // Only a hooked answer can carry an invalid colour (SetNextColour with one). It is reported
    // and the caller's colour stays as it was.
    if (!answer->isValid()) {
        ShowError(QStringLiteral("Colore selezionato errato"));
        return false;
    }
    colour = *answer;
    return true;
}

bool PickFont(QWidget *parent, QFont &font)
{
    if (hooks().font) {
        const auto answer = *hooks().font;
        hooks().font.reset();
        if (!answer)
            return false;
        font = *answer;
        return true;
    }
    bool ok = false;
    // The chosen font is only copied back when the dialog was accepted.
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok)
        font = chosen;
    return ok;
}

QString PickOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    if (hooks().openFile) {
        const QString p = *hooks().openFile;
        hooks().openFile.reset();
        // Returned as stored, so an empty stored path reaches the caller as a cancel.
        return p;
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString PickSaveFile(QWidget *parent, const QString &caption, const QString &folder, const QString &proposed,
                     const QString &filter, const QString &defaultSuffix)
{
    if (hooks().saveFile) {
        const QString p = *hooks().saveFile;
        hooks().saveFile.reset();
        return p;
    }
    QFileDialog dlg(parent, caption, folder, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(defaultSuffix);
    if (!proposed.isEmpty())
        dlg.selectFile(proposed);
    // A rejected dialog or an empty selection both give an empty path.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

bool AskPrintDialog(QWidget *parent, QPrinter &printer)
{
    // Called on every print request while set; the printer is passed for the hook to inspect or
    // change.
    if (hooks().print)
        return hooks().print(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

void SetNextColour(const QColor &colour) { hooks().colour = std::optional<QColor>(colour); }
// Stores an engaged outer optional around an empty inner one, so the next PickColour returns false
// without showing a dialog.
void SetNextColourCancelled() { hooks().colour = std::optional<QColor>(); }
void SetNextFont(const QFont &font) { hooks().font = std::optional<QFont>(font); }
void SetNextFontCancelled() { hooks().font = std::optional<QFont>(); }
void SetNextOpenFile(const QString &path) { hooks().openFile = path; }
void SetNextSaveFile(const QString &path) { hooks().saveFile = path; }
void SetTablePrintDialogHook(std::function<bool(QPrinter &)> hook) { hooks().print = std::move(hook); }
// Replaces the whole record with an empty one, so every picker shows its real dialog again.
void ClearTablePrintDialogHooks() { hooks() = Hooks{}; }
