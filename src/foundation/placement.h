#pragma once
// Window placement store: windows that remember where they were keep width,
// height, top, left and a spare 0 in "<window name>.pos" in the program folder.
// The placing rules are pure functions so that they can be checked without a
// screen; the main window's bounds are the frame every other window is placed in.
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

struct PlacementRecord
{
    int width = 0;
    int height = 0;
    int top = 0;
    int left = 0;
    int spare = 0;
};

// "<folder>/<windowName>.pos".
QString PlacementFilePath(const QString &folder, const QString &windowName);
// Reads the five integers; a missing or unreadable file (or line) gives zeros.
PlacementRecord ReadPlacementFile(const QString &path);
// Writes width, height, top, left, 0 (CR LF lines).
bool WritePlacementFile(const QString &path, const PlacementRecord &rec);

struct PlacementFrame
{
    QRect mainWindow;      // bounds of the main window (left, top, width, height)
    QSize screen;          // available screen size
    bool insideMain = false; // "Aprire tutte le finestre nella finestra principale"
};

// Bounds (left, top, width, height) a window takes from its stored record.
QRect ComputePlacement(const PlacementRecord &stored, const PlacementFrame &frame);

// Client bounds moved and, when larger, shrunk so that the whole window (the
// client and its frame: title bar, borders) lies on the available screen area.
QRect FitOnScreen(const QRect &client, const QMargins &frame, const QRect &available);

// Whether a window opened with `opened` and now at `now` saves its placement.
bool PlacementNeedsSaving(const QRect &opened, const QRect &now);

// The main window's bounds as last remembered (by the start-up and by every
// post-command refresh).
QRect MainWindowBounds();
void SetMainWindowBounds(const QRect &bounds);
// "Aprire tutte le finestre nella finestra principale", given by the settings.
bool WindowsInsideMainWindow();
void SetWindowsInsideMainWindow(bool on);
void ResetPlacementState();
