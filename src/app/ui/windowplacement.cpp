/*
 * Combines a window's placement file with the main window's bounds, the available screen size and
 * the windows-inside-main setting to place it, and writes the file back only when the bounds
 * warrant saving.
 */
#include "app/ui/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/placement.h"
#include "foundation/paths.h"
#include "mix/mixglobal.h"

namespace {

// Available geometry leaves out task bars; with no primary screen 1024 × 768 is assumed.
QSize ScreenSize()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry().size();
    return QSize(1024, 768);
}

} // namespace

QRect StoredWindowPlacement(const QString &windowName)
{
    const PlacementRecord rec = ReadPlacementFile(PlacementFilePath(ProgramFolder(), windowName));
    PlacementFrame frame;
    frame.mainWindow = MainWindowBounds();
    frame.screen = ScreenSize();
    frame.insideMain = MixGlobal().local.windowsInMainWindow;
    return ComputePlacement(rec, frame);
}

QRect RestoreWindowPlacement(QWidget *window, const QString &windowName)
{
    const QRect r = StoredWindowPlacement(windowName);
    window->resize(r.size());
    window->move(r.topLeft());
    // The bounds read back after resize and move, not the computed rectangle, become the baseline
    // for saving.
    return WindowBounds(window);
}

QRect WindowBounds(const QWidget *window)
{
    return QRect(window->pos(), window->size());
}

void SaveWindowPlacement(QWidget *window, const QString &windowName, const QRect &opened)
{
    const QRect now = WindowBounds(window);
    if (!PlacementNeedsSaving(opened, now))
        return;
    PlacementRecord rec;
    rec.width = now.width();
    rec.height = now.height();
    rec.top = now.top();
    rec.left = now.left();
    WritePlacementFile(PlacementFilePath(ProgramFolder(), windowName), rec);
}
