// Window placement store: the placing rules and the ".pos" file.
#include <gtest/gtest.h>

#include "foundation/placement.h"
#include "support/testenv.h"

namespace {

struct PlacementCase
{
    const char *what;
    // Fields in order width, height, top, left, spare: {800, 600, 20, 10, 0} places the window at
    // left 10, top 20.
    PlacementRecord stored;
    QRect main;
    bool insideMain;
    QRect expected; // left, top, width, height
};

TEST(Placement, Rules)
{
    const QSize screen(1280, 1024);
    const PlacementCase cases[] = {
        {"stored bounds used as they are", {800, 600, 20, 10, 0}, QRect(0, 0, 1024, 700), false, QRect(10, 20, 800, 600)},
        {"clamped to the screen", {5000, 5000, -5, -5, 0}, QRect(0, 0, 1024, 700), false, QRect(1, 1, 1280, 1024)},
        {"too small: 300 x 150 at least", {310, 100, 10, 10, 0}, QRect(0, 0, 1024, 700), false, QRect(10, 10, 310, 150)},
        {"left beyond the right edge", {800, 600, 10, 900, 0}, QRect(0, 0, 1024, 700), false, QRect(480, 10, 800, 600)},
        {"width 250: inside the main window", {250, 600, 20, 10, 0}, QRect(0, 0, 1024, 700), false,
         QRect(24, 24, 994, 670)},
        {"no file, small main window: from the screen", {0, 0, 0, 0, 0}, QRect(), false, QRect(128, 75, 1024, 768)},
        {"inside main: centred when above it", {400, 300, 50, 200, 0}, QRect(100, 100, 1000, 700), true,
         QRect(200, 300, 400, 300)},
        {"inside main: centred when beyond its right edge", {400, 300, 150, 900, 0}, QRect(100, 100, 1000, 700), true,
         QRect(400, 150, 400, 300)},
        {"inside main: too big for it", {1200, 300, 150, 200, 0}, QRect(100, 100, 1000, 700), true,
         QRect(124, 124, 970, 670)},
        {"main window beyond the screen widens the limits", {800, 600, 20, 1500, 0}, QRect(1000, 0, 1024, 700), false,
         QRect(1500, 20, 800, 600)},
    };
    // Worked cases: a left of 900 with width 800 passes the 1280 screen, so left becomes 1280 -
    // 800 = 480. A height of 100 is raised to the 150 minimum. Negative top and left become 1, and
    // an oversize window is cut to the screen. Inside the main window at (100, 100, 1000, 700), a
    // top of 50 above it is centred to 100 + (700 - 300) / 2 = 300. A left of 900, whose right
    // edge passes 1100, is centred to 100 + (1000 - 400) / 2 = 400.
    for (const PlacementCase &c : cases) {
        PlacementFrame frame;
        frame.mainWindow = c.main;
        frame.screen = screen;
        frame.insideMain = c.insideMain;
        EXPECT_EQ(ComputePlacement(c.stored, frame), c.expected) << c.what;
    }
}

TEST(Placement, SavedOnlyWhenOpenedLargeEnoughAndChanged)
{
    // The first rectangle is the one opened, the second the current one. Moving by one pixel needs
    // a save and an unchanged window does not. A window opened below 300 x 150 is not saved even
    // though it changed.
    EXPECT_TRUE(PlacementNeedsSaving(QRect(0, 0, 300, 150), QRect(1, 0, 300, 150)));
    EXPECT_FALSE(PlacementNeedsSaving(QRect(0, 0, 300, 150), QRect(0, 0, 300, 150)));
    EXPECT_FALSE(PlacementNeedsSaving(QRect(0, 0, 299, 150), QRect(0, 0, 500, 400)));
    EXPECT_FALSE(PlacementNeedsSaving(QRect(0, 0, 300, 149), QRect(0, 0, 500, 400)));
}

class PlacementFileTest : public quarztest::ProgramFolderTest
{
};

TEST_F(PlacementFileTest, FileRoundTripAndUnreadableFiles)
{
    // A missing file reads as an all-zero record.
    const QString p = PlacementFilePath(folder(), QStringLiteral("Form1"));
    EXPECT_TRUE(p.endsWith(QStringLiteral("/Form1.pos")));
    PlacementRecord none = ReadPlacementFile(p);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.left, 0);

    PlacementRecord r;
    r.width = 640;
    r.height = 480;
    r.top = 12;
    r.left = 34;
    r.spare = 9;
    ASSERT_TRUE(WritePlacementFile(p, r));
    // Five CRLF lines in width, height, top, left order. The spare field is written as 0, not as
    // its value 9.
    EXPECT_EQ(readFile(QStringLiteral("Form1.pos")), QByteArray("640\r\n480\r\n12\r\n34\r\n0\r\n"));
    const PlacementRecord back = ReadPlacementFile(p);
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 480);
    EXPECT_EQ(back.top, 12);
    EXPECT_EQ(back.left, 34);

    // A line that is not a number rejects the whole record. A short file keeps the values it has
    // and leaves the rest 0. Bare LF line ends are read too.
    writeFile(QStringLiteral("Form1.pos"), "640\nabc\n12\n34\n0\n");
    EXPECT_EQ(ReadPlacementFile(p).width, 0);
    writeFile(QStringLiteral("Form1.pos"), "640\n480\n");
    EXPECT_EQ(ReadPlacementFile(p).width, 640);
    EXPECT_EQ(ReadPlacementFile(p).top, 0);
}

} // namespace
