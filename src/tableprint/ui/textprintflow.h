#pragma once
// The text print flow around the text preview, and the print of a grid in the
// mode the user chose last for that window (grid print or text print), run
// again whenever the user switches mode during the run.
#include <QSet>
#include <QString>

#include <functional>

#include "foundation/textgrid.h"
#include "tableprint/textprint.h"

class QWidget;

// Shows the text built so far in the text preview. False when the user asked
// for the parameters and confirmed them: the caller builds the text again.
bool ShowTextPrint(const TextGrid &grid, bool printAllowed, QString &mask, QWidget *parent = nullptr);

// Title, an empty line, the heading note, the grid, the closing note; shown
// until the preview is closed without new parameters. Returns the mask.
QString PrintGridAsText(const TextGrid &grid, const QString &title, bool heading, bool closing, bool printAllowed,
                     TextPrintRequest request, QWidget *parent = nullptr);

// Runs the print of the current mode and, while a run changes the mode (the
// user chose the other print in its window), runs again in the new mode.
void PrintInCurrentMode(const std::function<void()> &gridPrint, const std::function<void()> &textPrint);

struct ChosenModeRequest
{
    TextGrid grid;        // row 0: column titles
    int callerNumber = 0; // position of the caller's letter in the mode text
    QString title;
    QString mask;
    QSet<int> leftColumns;
    int rowCount = 0;     // grid print: data rows (below 1: up to the last non-empty row)
    int separatorRow = 0;
    int lastTableRow = 0; // text print
    int lastRow = -1;
    int firstRow = 0;
};

// Prints in the caller's remembered mode; returns the mask after the print.
QString PrintGridInChosenMode(const ChosenModeRequest &request, QWidget *parent = nullptr);

// The mode letters of the callers ("S" or blank: grid print, "N": text print).
QString ChosenModeLetters();
void ResetChosenModes();

// The text preview shown by ShowTextPrint, while it is open (for tests).
class TFormAnteprimaSt;
TFormAnteprimaSt *OpenTextPreview();
