#pragma once
// The system dialogs the table-print windows open (colour, font, text files,
// print), each with a "next answer" hook so that tests drive the windows
// without a dialog.
#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// False when cancelled. An invalid colour from the dialog is reported
// ("Colore selezionato errato") and leaves the colour alone.
bool PickColour(QWidget *parent, QColor &colour);
bool PickFont(QWidget *parent, QFont &font);
// Empty when cancelled.
QString PickOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
QString PickSaveFile(QWidget *parent, const QString &caption, const QString &folder, const QString &proposed,
                     const QString &filter, const QString &defaultSuffix);
// The print dialog (printing to a file allowed); false when cancelled.
bool AskPrintDialog(QWidget *parent, QPrinter &printer);

// Hooks for tests: the next answers (an empty optional/hook = show the real dialog).
void SetNextColour(const QColor &colour);       // invalid colour: the dialog failed
void SetNextColourCancelled();
void SetNextFont(const QFont &font);
void SetNextFontCancelled();
void SetNextOpenFile(const QString &path);      // empty: cancelled
void SetNextSaveFile(const QString &path);      // empty: cancelled
void SetTablePrintDialogHook(std::function<bool(QPrinter &)> hook);
void ClearTablePrintDialogHooks();
