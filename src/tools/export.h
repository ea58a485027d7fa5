#pragma once
// Export of a grid of texts to a text file for other programs: delimited (a
// chosen character after every field, optional quotes) or fixed width. Files
// are Windows-1252 with CR LF line ends, whatever the extension (".csv" too:
// that is what Italian spreadsheet programs open by default).
#include <QByteArray>
#include <QString>

#include "foundation/textgrid.h"
#include "platform/filewrite.h"

// The export window's choices, remembered for the rest of the run.
struct ExportChoices
{
    bool fixedWidth = false;
    int qualifier = 0;      // 0 none, 1 "'", 2 double quote
    int delimiter = 2;      // index of " Delimitatore di campo " (2 tabulation)
    bool fieldNames = false; // "Esportare anche i nomi dei campi"
    bool sameFileName = false;
    QString lastFileName;
    QString columnMask;     // "S"/"N" per column; empty: all ticked
    QString folder;         // empty: the program folder
};

ExportChoices &RememberedExportChoices();
// Back to the initial choices; for tests.
void ResetExportChoices();

// Items of " Delimitatore di campo " and " Separatore di testo ", in order.
QStringList ExportDelimiterItems();
QStringList ExportQualifierItems();
// The text written after a field (empty for "niente" and "invio").
QString ExportDelimiterText(int index);
bool ExportDelimiterIsLineBreak(int index);
QString ExportQualifierText(int index);
// A column beyond the end of the mask is not ticked; an empty mask ticks all.
bool ExportColumnTicked(const QString &mask, int column);

// CombinePath(folder, DefaultExtension(name, "txt")).
QString ExportFilePath(const QString &folder, const QString &fileName);

// The file's content: `data` row 0 holds the field names, written only with
// fieldNames; columns 0…min(columnCount, 101) - 1 that the mask ticks.
QByteArray ExportGridBytes(const TextGrid &data, const ExportChoices &choices);
// Writes the file whole; the result says why it failed.
WriteResult ExportGridToFile(const TextGrid &data, const ExportChoices &choices, const QString &path);
