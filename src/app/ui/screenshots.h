#pragma once
// Pictures of the main window and of the pages of the entry window
// on a sample load, for the documentation ("--screenshot DIR").
#include <QString>

class TForm1;

// Writes main-window.png and entry-page1.png … entry-page5.png into `dir`;
// returns 0 on success.
int TakeScreenshots(TForm1 &mainWindow, const QString &dir);
