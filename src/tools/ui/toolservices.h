#pragma once
// Services of other subsystems that the tool windows call, installed by the
// program when those subsystems are part of it. A button whose service is
// missing is shown disabled.
#include <QColor>
#include <QString>

#include <functional>

class QTableWidget;
class QWidget;

struct ToolServices
{
    // The help browser on a manual page ("vendite\calcolatrice.html").
    std::function<void(const QString &page)> showHelp;
    // Sorts rows first…last (grid rows, header excluded) by a column, as text, ascending.
    std::function<void(QTableWidget *grid, int column, int firstRow, int lastRow)> sortGridRows;
    // Prints grid rows 1…lastRow, every column, with a title, in the print mode
    // last chosen for the caller number.
    std::function<void(QTableWidget *grid, const QString &title, int lastRow, int caller)> printGridInChosenMode;
};

ToolServices &Tools();
void ResetToolServices();

// The colour dialog: the chosen colour, or an invalid colour when cancelled.
QColor ChooseColour(QWidget *parent, const QColor &start);
// The next ChooseColour answers with this colour (invalid: cancelled) instead
// of showing the dialog; for tests.
void SetNextChosenColour(const QColor &colour);

// Paints a button panel with the program's shading, from the window colour to
// the panel colour.
void ShadeButtonPanel(QWidget *panel);

// Makes the main window's tool commands live ("Calcolatrice").
void InstallToolWindows();
