#pragma once
// Texts and widths of the four panels of the main window's status bar.
#include <QList>
#include <QStringList>

// " Versione: …", " Origine: …", " Lavoro: …", "1.0".
QStringList StatusPanelTexts();

// Widths of panels 0 … 2 (panel 3 takes the rest): each its text width + 6;
// when more than 15 pixels are left over after panel 3's text, each grows by
// the left-over times its own width divided by the bar width (whole pixels).
QList<int> StatusPanelWidths(const QList<int> &textWidths, int barWidth);
