/*
 * Reads and writes a window's remembered bounds as five text lines, and turns such a record into
 * on-screen bounds relative to the main window and the screen size. ReadPlacementFile and
 * WritePlacementFile carry a PlacementRecord to and from disk. ComputePlacement picks the window's
 * rectangle from that record, and FitOnScreen keeps a framed window inside the available area. Two
 * file-level values, the main window's bounds and the inside-main flag, are set from outside and
 * cleared by ResetPlacementState, which registers itself with the program-state resets at static
 * initialisation.
 */
#include "foundation/placement.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

#include "foundation/programstate.h"
#include "platform/filewrite.h"

namespace {

// Stays an empty QRect until SetMainWindowBounds runs; ResetPlacementState returns it to that.
QRect g_mainBounds;
bool g_insideMain = false;

// lo wins when the range is empty: a window never starts off the top-left edge.
int ClampInt(int v, int lo, int hi)
{
    return std::max(lo, std::min(v, hi));
}

} // namespace

QString PlacementFilePath(const QString &folder, const QString &windowName)
{
    QString f = folder;
    // A separator is added only when the folder has none at its end, so "dir" and "dir/" both give
    // "dir/name.pos". An empty folder gives a bare "name.pos", which QFile resolves against the
    // working directory.
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')) && !f.endsWith(QLatin1Char('\\')))
        f += QLatin1Char('/');
    return f + windowName + QStringLiteral(".pos");
}

PlacementRecord ReadPlacementFile(const QString &path)
{
    PlacementRecord rec;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rec;
    const QByteArray bytes = file.readAll();
    QStringDecoder decode("windows-1252");
    const QString text = decode(bytes);
    // Splitting on LF alone leaves the CR of CR LF lines in place; the trimmed() below removes it.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int values[5] = {0, 0, 0, 0, 0};
    // Only the first five lines count: extra lines are ignored and missing ones leave their value
    // at 0.
    for (int i = 0; i < 5 && i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue; // a short file reads as far as it goes
        bool ok = false;
        const int v = line.toInt(&ok);
        if (!ok)
            return PlacementRecord(); // unreadable: default placement
        values[i] = v;
    }
    rec.width = values[0];
    rec.height = values[1];
    rec.top = values[2];
    rec.left = values[3];
    rec.spare = values[4];
    return rec;
}

bool WritePlacementFile(const QString &path, const PlacementRecord &rec)
{
    QByteArray out;
    // The fifth value is always written as 0, whatever rec.spare holds.
    for (int v : {rec.width, rec.height, rec.top, rec.left, 0}) {
        out += QByteArray::number(v);
        out += "\r\n";
    }
    return WriteFileWhole(path, out).ok;
}

QRect ComputePlacement(const PlacementRecord &stored, const PlacementFrame &frame)
{
    int width = stored.width;
    int height = stored.height;
    int top = stored.top;
    int left = stored.left;
    const QRect &m = frame.mainWindow;
    const int sw = frame.screen.width();
    const int sh = frame.screen.height();
    // A main window of at least 640×480 is treated as large enough to host a window in its inset
    // area.
    const bool mainLarge = m.width() >= 640 && m.height() >= 480;
    // Inset area: 24 in from the main window's top-left corner, 30 narrower and 30 shorter; main
    // (0,0,800,600) gives (24,24,770,570).
    const QRect insideMain(m.left() + 24, m.top() + 24, m.width() - 30, m.height() - 30);

    if (frame.insideMain) {
        const bool fits = width <= m.width() && height <= m.height();
        // When the stored size fits, an axis whose edge falls outside the main window is
        // re-centred. For example, with main top 100 and height 500, a window of height 200 at top
        // 450 ends at 650 > 600, so top becomes 100 + 150 = 250. The adjusted values then go on to
        // the checks below.
        if (fits) {
            if (top < m.top() || top + height > m.top() + m.height())
                top = m.top() + (m.height() - height) / 2;
            if (left < m.left() || left + width > m.left() + m.width())
                left = m.left() + (m.width() - width) / 2;
        } else if (mainLarge) {
            // Too large for the main window: the window takes the whole inset area.
            return insideMain;
        }
    }

    // A stored width of 300 or more counts as a remembered placement, so a zero record from a
    // missing file falls through to the defaults. The size is clamped to at least 300×150 and the
    // position to at least 1 from the top-left.
    if (width > 299) {
        const int w = (m.left() + m.width() > sw) ? 2 * sw + m.left() + m.width() : sw;
        const int h = (m.top() + m.height() > sh) ? 2 * sh + m.top() + m.height() : sh;
        width = ClampInt(width, 300, w);
        height = ClampInt(height, 150, h);
        // 30 is kept free below the window before top is clamped; with h 768 and height 700, top
        // is capped at 38.
        top = ClampInt(top, 1, h - height - 30);
        left = ClampInt(left, 1, w - width);
        return QRect(left, top, width, height);
    }

    // No stored placement and a small main window: 99% × 87% of the screen, capped at 1024×768, a
    // third of the spare height down and centred across. A 1280×1024 screen gives 1024×768 at top
    // 75, left 128.
    if (m.width() < 640 || m.height() < 480) {
        width = std::min(int(std::lround(sw * 0.99)), 1024);
        height = std::min(int(std::lround(sh * 0.87)), 768);
        top = (sh - height - 30) / 3;
        left = (sw - width) / 2;
        return QRect(ClampInt(left, 1, 3000), ClampInt(top, 1, 3000), ClampInt(width, 1, 3000),
                     ClampInt(height, 1, 3000));
    }
    // No stored placement and a large main window: the inset area.
    return insideMain;
}

QRect FitOnScreen(const QRect &client, const QMargins &frame, const QRect &available)
{
    // An empty available area leaves the client bounds unchanged.
    if (available.isEmpty())
        return client;
    // Frame margins come off the area first, so client plus frame fits. Sizes never drop below 1.
    // When the frame alone exceeds the area, the left/top ranges below invert and ClampInt keeps
    // the minimum edge.
    const int maxWidth = std::max(1, available.width() - frame.left() - frame.right());
    const int maxHeight = std::max(1, available.height() - frame.top() - frame.bottom());
    const int width = std::clamp(client.width(), 1, maxWidth);
    const int height = std::clamp(client.height(), 1, maxHeight);
    const int minLeft = available.left() + frame.left();
    const int minTop = available.top() + frame.top();
    // Area (0,0,1920,1040), frame 8 on the sides and client 800 wide at left 1500: the highest
    // left is 1920 - 8 - 800 = 1112.
    const int left = ClampInt(client.left(), minLeft, available.left() + available.width() - frame.right() - width);
    const int top = ClampInt(client.top(), minTop, available.top() + available.height() - frame.bottom() - height);
    return QRect(left, top, width, height);
}

bool PlacementNeedsSaving(const QRect &opened, const QRect &now)
{
    // A window opened smaller than 300×150 never saves; these are the same minimums
    // ComputePlacement clamps a stored size to.
    if (opened.width() < 300 || opened.height() < 150)
        return false;
    return opened != now;
}

QRect MainWindowBounds()
{
    return g_mainBounds;
}

void SetMainWindowBounds(const QRect &bounds)
{
    g_mainBounds = bounds;
}

bool WindowsInsideMainWindow()
{
    return g_insideMain;
}

void SetWindowsInsideMainWindow(bool on)
{
    g_insideMain = on;
}

void ResetPlacementState()
{
    g_mainBounds = QRect();
    g_insideMain = false;
}

// The variable exists only so that the registration call runs at static initialisation.
[[maybe_unused]] static const bool resetPlacementRegistered = RegisterStateReset(&ResetPlacementState);
