#pragma once
// The files of the grid print parameters: the caller's configuration file
// (name + ".Dst", 34 lines) and the named configurations stored by the user
// (name + ".~01", 158 lines), both in the program folder.
#include <QString>
#include <QStringList>

#include "tableprint/gridprint.h"

// What a named configuration holds besides the print parameters.
struct GridPrintConfiguration
{
    GridPrintParams params;
    bool editFirstRowColumn = false; // "Mod. dati 1° riga/colonna"
    QString mask;                    // one "S"/"N" per entry of " Dati da stampare "
    QString lineSpacingText = QStringLiteral(" 1.00"); // as displayed
    QString title;
    int printMode = 1; // " Prossima stampa " index
};

// Path of the caller's ".Dst" file: a blank name is "Default".
QString GridPrintDstPath(const QString &configName);

QStringList GridPrintDstLines(const GridPrintParams &p);
// Reads what the lines hold over `p` (a short file leaves the rest as it was);
// bad numbers read as 0 and raise badNumbers.
void ParseGridPrintDst(const QStringList &lines, GridPrintParams &p, bool &badNumbers);
// A missing file leaves `p` alone; bad numbers are reported with the file name.
void ReadGridPrintDst(const QString &path, GridPrintParams &p);
// Reports a failed write; returns whether the file was written.
bool WriteGridPrintDst(const QString &path, const GridPrintParams &p);

inline constexpr int GridConfigurationLineCount = 158;
QString GridConfigurationExtension(); // "~01"
QStringList GridConfigurationLines(const GridPrintConfiguration &c);
void ParseGridConfiguration(const QStringList &lines, GridPrintConfiguration &c, bool &badNumbers);
// False when the file cannot be read (nothing changes).
bool ReadGridConfiguration(const QString &path, GridPrintConfiguration &c);
bool WriteGridConfiguration(const QString &path, const GridPrintConfiguration &c);
