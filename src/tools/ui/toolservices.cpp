/*
 * Holds the process-wide ToolServices table and a pending test colour, and wires the tool windows
 * into the shell. ResetToolServices empties both and is registered with RegisterStateReset during
 * static initialization. InstallToolWindows fills the sort and print services with adapters that
 * copy a QTableWidget into a TextGrid under a title row, so widget row r is grid row r+1.
 */
#include "tools/ui/toolservices.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QLinearGradient>
#include <QTableWidget>
#include <QWidget>

#include <optional>

#include "app/ui/shellwindows.h"
#include "foundation/colours.h"
#include "foundation/programstate.h"
#include "foundation/sortgrid.h"
#include "foundation/textgrid.h"
#include "mix/mixglobal.h"
#include "tableprint/ui/textprintflow.h"
#include "tools/ui/conformitywindow.h"
#include "tools/ui/tformcalc.h"

namespace {
ToolServices g_services;
// Set by SetNextChosenColour and consumed by the next ChooseColour call only.
std::optional<QColor> g_nextColour;
} // namespace

ToolServices &Tools()
{
    return g_services;
}

void ResetToolServices()
{
    g_services = ToolServices();
    g_nextColour.reset();
}
[[maybe_unused]] static const bool resetToolServicesRegistered = RegisterStateReset(&ResetToolServices);

QColor ChooseColour(QWidget *parent, const QColor &start)
{
    // A pending colour is returned once and cleared, so only one call skips the dialog.
    if (g_nextColour) {
        const QColor c = *g_nextColour;
        g_nextColour.reset();
        return c;
    }
    return QColorDialog::getColor(start, parent);
}

void SetNextChosenColour(const QColor &colour)
{
    g_nextColour = colour;
}

void ShadeButtonPanel(QWidget *panel)
{
    QLinearGradient shade(0, 0, 1, 0);
    // ObjectMode makes 0 to 1 span the panel's own width from left to right, whatever its size.
    shade.setCoordinateMode(QGradient::ObjectMode);
    shade.setColorAt(0, WindowColour());
    shade.setColorAt(1, ButtonPanelEndColour());
    QPalette pal = panel->palette();
    pal.setBrush(QPalette::Window, QBrush(shade));
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
}

namespace {

// The widget's rows become grid rows 1…n under a row 0 of column titles, as the
// sort and the print routines count them.
TextGrid GridOfTable(const QTableWidget *table, int lastRow)
{
    TextGrid grid;
    const int columns = table->columnCount();
    // Rows 0 to lastRow plus the title row; a negative lastRow still gives two rows.
    grid.resize(qMax(0, lastRow) + 2, columns);
    for (int c = 0; c < columns; ++c) {
        const QTableWidgetItem *h = table->horizontalHeaderItem(c);
        grid.setCell(0, c, h ? h->text() : QString());
    }
    // Stops at the widget's row count even when lastRow goes past it.
    for (int r = 0; r <= lastRow && r < table->rowCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            const QTableWidgetItem *item = table->item(r, c);
            grid.setCell(r + 1, c, item ? item->text() : QString());
        }
    return grid;
}

} // namespace

void InstallToolWindows()
{
    ShellWindows().openCalculator = [] { OpenCalculator(QString(), false); };
    ShellWindows().strengthConformity = [] { OpenConformityWindow(MixGlobal().currentYear); };
    Tools().sortGridRows = [](QTableWidget *table, int column, int firstRow, int lastRow) {
        TextGrid grid = GridOfTable(table, lastRow);
        // Sorts grid rows firstRow+1 to lastRow+1, so the title row stays in place; the remaining
        // arguments are passed as they stand.
        SortGridRows(grid, column, firstRow + 1, lastRow + 1, 0, 0, 1);
        // Only the sorted range is written back; an empty cell that had no item is left without
        // one.
        for (int r = firstRow; r <= lastRow && r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) {
                QTableWidgetItem *item = table->item(r, c);
                const QString text = grid.cell(r + 1, c);
                if (item)
                    item->setText(text);
                else if (!text.isEmpty())
                    table->setItem(r, c, new QTableWidgetItem(text));
            }
    };
    Tools().printGridInChosenMode = [](QTableWidget *table, const QString &title, int lastRow, int caller) {
        ChosenModeRequest request;
        request.grid = GridOfTable(table, lastRow);
        request.callerNumber = caller;
        request.title = title;
        request.rowCount = lastRow + 1;
        PrintGridInChosenMode(request, table->window());
    };
}
