#pragma once
// Applying and saving the placement of a window that remembers it
// ("<window name>.pos" in the program folder).
#include <QMargins>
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
// Bounds of a window as the placement store sees them: the client area
// (position and size), which is what restoring gives back, so that a window
// opened and closed again stays where it was.
QRect WindowBounds(const QWidget *window);
// Gives a window client bounds, fitted so that the window with its title bar
// and borders lies on its screen's available area.
void PlaceWindowOnScreen(QWidget *window, const QRect &client);
// The frame around a window's client area: the real one once the window
// manager has framed it, else a usual title bar and border.
QMargins WindowFrameMargins(const QWidget *window);
// Available area of the screen a window is on (or the primary screen).
QRect AvailableScreenArea(const QWidget *window);
