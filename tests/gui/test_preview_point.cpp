// "Coordinate punto" reports the point the context menu was opened on.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "printing/renderer.h"
#include "printing/ui/tformantpst.h"
#include "support/testenv.h"

using quarztest::Dialogs;

namespace {

// Fixture with the preview window built directly on a white 600x400 picture, offset 3 and scale 4.
// It keeps handles to the window's image label and its coordinates item.
class PreviewPointTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetPreviewWindowState();
        picture = QImage(600, 400, QImage::Format_RGB32);
        picture.fill(Qt::white);
        mapping.pixelOffset = 3;
        mapping.sx = mapping.sy = 4;
        window.setup(true, QString(), mapping, picture);
        image = window.findChild<QLabel *>(QStringLiteral("Image1"));
        coordinates = window.findChild<QAction *>(QStringLiteral("CoordinatePunto1"));
    }

    // Sends a mouse context-menu event straight to the image at the given pixel, then hides the
    // popup if it opened, so each call starts with no menu showing.
    void openMenuAt(QPoint pixel)
    {
        QContextMenuEvent e(QContextMenuEvent::Mouse, pixel, image->mapToGlobal(pixel));
        QApplication::sendEvent(image, &e);
        if (auto *menu = window.findChild<QMenu *>(QStringLiteral("PopupMenu1")))
            menu->hide();
    }

    QImage picture;
    PreviewMapping mapping;
    TFormAntpSt window;
    QLabel *image = nullptr;
    QAction *coordinates = nullptr;
};

TEST_F(PreviewPointTest, RightClickReportsThePointUnderTheMouse)
{
    ASSERT_NE(image, nullptr);
    ASSERT_NE(coordinates, nullptr);
    // A left click elsewhere first: the menu must not report that one.
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(43, 43));
    // (403, 203) gives ((403-3)/4, (203-3)/4) = 100, 50, not the 10, 10 of the earlier left click
    // at (43, 43).
    openMenuAt(QPoint(403, 203));
    coordinates->trigger();
    // (83, 123) gives (80/4, 120/4) = 20, 30.
    openMenuAt(QPoint(83, 123)); // and again, with no left click between
    coordinates->trigger();
    EXPECT_EQ(Dialogs().boxTexts(),
              QStringList({QStringLiteral("Le coordinate del punto sono: x = 100     y = 50"),
                           QStringLiteral("Le coordinate del punto sono: x = 20     y = 30")}));
    // The tooltip follows the last menu point too.
    EXPECT_EQ(image->toolTip(), QStringLiteral("20,30"));
}

} // namespace
