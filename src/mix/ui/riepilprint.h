#pragma once
// The print of the summary and of the SSA editor: the grid print or the text
// print by the print mode, produced again in the other mode whenever the user
// switches mode from inside it.
#include <QSet>
#include <QString>
#include <QStringList>

#include "foundation/textgrid.h"

class QWidget;

struct MixTablePrint
{
    TextGrid grid;            // row 0 the column titles
    QString title;            // grid print title
    QString configName;       // saved configuration of the grid print
    QStringList footer;       // closing lines of the grid print
    QStringList textBefore;   // text print: lines before the grid
    QStringList textAfter;    // text print: lines after the grid
    QSet<int> leftColumns;
};

// Runs the print; afterwards the two note files are deleted.
void PrintMixTable(const MixTablePrint &print, QWidget *parent = nullptr);
