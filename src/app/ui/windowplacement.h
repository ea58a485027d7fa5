#pragma once
// Applying and saving the placement of a window that remembers it
// ("<window name>.pos" in the program folder).
#include <QRect>
#include <QString>

class QWidget;

// Reads the window's file and places it (rules of the placement store).
// Returns the bounds given, which the window keeps to decide on saving.
QRect RestoreWindowPlacement(QWidget *window, const QString &windowName);
// Placement the file asks for, without applying it.
QRect StoredWindowPlacement(const QString &windowName);
// Writes the placement when the bounds it opened with were at least 300 × 150
// and it has moved or changed size since.
void SaveWindowPlacement(QWidget *window, const QString &windowName, const QRect &opened);
// Bounds of a window as the placement store sees them (frame position, client size).
QRect WindowBounds(const QWidget *window);
