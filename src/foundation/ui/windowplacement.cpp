/*
 * Restores and saves window geometry through per-window placement files in the program folder.
 * RestoreWindowPlacement computes a rectangle from the stored record, the main window bounds and
 * the screen, fits it on the window's screen with its frame, and returns the bounds it got.
 * SaveWindowPlacement takes those bounds back and writes the current ones only when
 * PlacementNeedsSaving reports a change.
 */
#include "foundation/ui/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "foundation/placement.h"
#include "foundation/paths.h"

namespace {

QSize ScreenSize()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry().size();
    // Fallback size when no screen is available.
    return QSize(1024, 768);
}

} // namespace

QRect StoredWindowPlacement(const QString &windowName)
{
    const PlacementRecord rec = ReadPlacementFile(PlacementFilePath(ProgramFolder(), windowName));
    PlacementFrame frame;
    frame.mainWindow = MainWindowBounds();
    frame.screen = ScreenSize();
    frame.insideMain = WindowsInsideMainWindow();
    return ComputePlacement(rec, frame);
}

QRect RestoreWindowPlacement(QWidget *window, const QString &windowName)
{
    PlaceWindowOnScreen(window, StoredWindowPlacement(windowName));
    // The bounds after fitting, which differ from the stored rectangle when it had to be moved
    // onto the screen.
    return WindowBounds(window);
}

QRect WindowBounds(const QWidget *window)
{
    return window->geometry();
}

QMargins WindowFrameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // The client and frame rectangles differ only once the window has been shown with its
    // decoration.
    if (window->isVisible() && frame != client)
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    // Not framed yet: a usual title bar and border.
    return QMargins(8, 32, 8, 8);
}

QRect AvailableScreenArea(const QWidget *window)
{
    if (QScreen *s = window->screen())
        return s->availableGeometry();
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

void PlaceWindowOnScreen(QWidget *window, const QRect &client)
{
    window->setGeometry(FitOnScreen(client, WindowFrameMargins(window), AvailableScreenArea(window)));
}

void SaveWindowPlacement(QWidget *window, const QString &windowName, const QRect &opened)
{
    const QRect now = WindowBounds(window);
    // opened is normally the value RestoreWindowPlacement returned, so an unchanged window writes
    // nothing.
    if (!PlacementNeedsSaving(opened, now))
        return;
    PlacementRecord rec;
    rec.width = now.width();
    rec.height = now.height();
    rec.top = now.top();
    rec.left = now.left();
    WritePlacementFile(PlacementFilePath(ProgramFolder(), windowName), rec);
}
