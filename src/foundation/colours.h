#pragma once
// The program's standard colours, shared by its windows and printouts.
#include <QColor>

// Window background.
inline QColor WindowColour() { return QColor(255, 255, 232); }
// Button panels are shaded from the window colour to this one.
inline QColor ButtonPanelEndColour() { return QColor(220, 167, 44); }
// Plain panels.
inline QColor PlainPanelColour() { return QColor(101, 135, 193); }
// Grids: odd rows, totals rows, the current row.
inline QColor GridOddRowColour() { return QColor(255, 252, 234); }
inline QColor GridTotalsRowColour() { return QColor(255, 210, 210); }
inline QColor GridCurrentRowColour() { return QColor(234, 241, 244); }
// End of the wait window's progress gradient.
inline QColor ProgressEndColour() { return QColor(13, 62, 147); }
