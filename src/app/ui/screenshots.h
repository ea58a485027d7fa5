#pragma once
// Pictures of the main window and of the first two pages of the entry window
// on a sample load, for the documentation ("--screenshot DIR").
#include <QString>

class TForm1;

// Writes main-window.png, entry-page1.png and entry-page2.png into `dir`;
// returns 0 on success.
int TakeScreenshots(TForm1 &mainWindow, const QString &dir);
