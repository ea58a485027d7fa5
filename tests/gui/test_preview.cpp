/*
 * Tests the print preview window and the mix printing that feeds it. The fixture installs a
 * 600x400 white picture with a red box at columns 50 to 199 and rows 100 to 139 as the preview
 * bitmap, with offset 3 and scale 4 on both axes. Pixel (403, 203) therefore reports (403-3)/4 =
 * 100 and (203-3)/4 = 50. Most tests queue a handler with OnPreview, then call ShowPreview, which
 * returns the point and whether an edit was asked for. MixPrintingTest adds the default templates
 * and a loaded mix and goes through PreviewLoadedMix and PrintLoadedMix.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <memory>

#include "foundation/paths.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "printing/bmpwriter.h"
#include "printing/defaulttemplates.h"
#include "printing/renderer.h"
#include "printing/template.h"
#include "printing/ui/mixprinting.h"
#include "printing/ui/savefiledialog.h"
#include "printing/ui/tformantpst.h"
#include "support/modal.h"
#include "support/testenv.h"

namespace {

using quarztest::Dialogs;

// Runs `act` on the preview window once it is the active modal window.
void OnPreview(std::function<void(TFormAntpSt *)> act)
{
    // Queued before the window opens, because ShowPreview does not return until the modal window
    // is closed.
    quarztest::OnNextModalOf<TFormAntpSt>(std::move(act));
}

// Finds an item of the window's popup menu by object name; a missing item is reported with its
// name and comes back null.
QAction *action(TFormAntpSt *w, const char *name)
{
    auto *a = w->popupMenu()->findChild<QAction *>(QLatin1String(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
}

// Reads the bits per pixel of a BMP file, the 16-bit little-endian field at byte 28, which sits
// after the 14-byte file header and 14 bytes into the info header. Anything shorter than 30 bytes
// or not starting with "BM" gives -1.
int bitmapDepth(const QByteArray &bytes)
{
    if (bytes.size() < 30 || !bytes.startsWith("BM"))
        return -1;
    return qFromLittleEndian<quint16>(bytes.constData() + 28);
}

class PreviewWindowTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        // Global state left by earlier tests is reset before this test's picture is installed: mix
        // settings, renderer, preview window and save dialog.
        ProgramFolderTest::SetUp();
        ResetMixGlobal();
        ResetRendererState();
        ResetPreviewWindowState();
        ClearSaveDialogState();
        QDir(folder()).mkpath(QStringLiteral("Archivi"));
        picture = QImage(600, 400, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 100; y < 140; ++y)
            for (int x = 50; x < 200; ++x)
                picture.setPixel(x, y, qRgb(200, 30, 30));
        // With offset 3 and scale 4, pixel 43 maps to (43-3)/4 = 10 and pixel 83 maps to 20.
        mapping.pixelOffset = 3;
        mapping.sx = mapping.sy = 4;
        SetPreviewBitmap(picture, mapping);
    }
    void TearDown() override
    {
        // Template editing is global and one test turns it on, so it is turned off for the next
        // test.
        SetTemplateEditingAvailable(false);
        ProgramFolderTest::TearDown();
    }

    QImage picture;
    PreviewMapping mapping;
};

TEST_F(PreviewWindowTest, NothingIsShownWithoutAPreview)
{
    // Clearing the renderer again drops the bitmap that SetUp installed. With nothing to show,
    // ShowPreview returns no edit request and the point 0, 0.
    ResetRendererState();
    const PreviewResult r = ShowPreview(true, QString(), mapping);
    EXPECT_FALSE(r.editRequested);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
}

TEST_F(PreviewWindowTest, PointUnderTheMouseAndItsMessage)
{
    OnPreview([](TFormAntpSt *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Anteprima di Stampa"));
        auto *image = w->findChild<QLabel *>(QStringLiteral("Image1"));
        ASSERT_NE(image, nullptr);
        // A click at pixel (403, 203) maps to (100, 50), which is shown as the image tooltip.
        QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(403, 203));
        EXPECT_EQ(image->toolTip(), QStringLiteral("100,50"));
        // The point survives the window being rejected and is returned by ShowPreview.
        action(w, "CoordinatePunto1")->trigger();
        w->reject();
    });
    const PreviewResult r = ShowPreview(true, QString(), mapping);
    EXPECT_FALSE(r.editRequested);
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, 50);
    EXPECT_EQ(Dialogs().boxTexts(), QStringList{QStringLiteral("Le coordinate del punto sono: x = 100     y = 50")});
}

// The window is shown three times: not editable, editable with no editor, and editable with an
// editor. The shown counter proves each handler ran.
TEST_F(PreviewWindowTest, EditItemOnlyWhenEditableAndAnEditorExists)
{
    int shown = 0;
    OnPreview([&shown](TFormAntpSt *w) {
        ++shown;
        // When not editable, the edit item is hidden and the given title replaces the default one.
        EXPECT_FALSE(action(w, "ModificaModulo1")->isVisible());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pagine"));
        w->reject();
    });
    ShowPreview(false, QStringLiteral("Pagine"), mapping);

    // Editable, no editor yet: the item is there, disabled; a double click does nothing.
    OnPreview([&shown](TFormAntpSt *w) {
        ++shown;
        QAction *edit = action(w, "ModificaModulo1");
        EXPECT_TRUE(edit->isVisible());
        EXPECT_FALSE(edit->isEnabled());
        QTest::mouseDClick(w->findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        w->reject();
    });
    // Nothing in the handler asks for an edit, so the result has no edit request.
    EXPECT_FALSE(ShowPreview(true, QString(), mapping).editRequested);

    SetTemplateEditingAvailable(true);
    OnPreview([&shown](TFormAntpSt *w) {
        ++shown;
        auto *image = w->findChild<QLabel *>(QStringLiteral("Image1"));
        QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(43, 83));
        // Pixel (43, 83) maps to (10, 20). With an editor, the double click itself closes the
        // window, since this handler never rejects it, and the point comes back with the edit
        // request.
        QTest::mouseDClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(43, 83));
    });
    const PreviewResult r = ShowPreview(true, QString(), mapping);
    EXPECT_TRUE(r.editRequested);
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(shown, 3);
}

// For each depth, the extension of the answered name (".jpg" or none) is replaced by or completed
// to ".bmp". The written file is then read back for its header depth, size and pixel shades.
TEST_F(PreviewWindowTest, SavingWritesBitmapsOfEachDepth)
{
    TFormAntpSt w;
    w.setup(true, QString(), mapping, picture);
    const QString base = WorkingFolder() + QStringLiteral("/copia");
    const struct
    {
        int bpp;
        const char *asked;
    } cases[] = {{1, ".jpg"}, {8, ".bmp"}, {16, ""}, {32, ".jpg"}};
    for (const auto &c : cases) {
        Dialogs().queueFileAnswer(base + QString::number(c.bpp) + QLatin1String(c.asked));
        w.SaveImage(c.bpp);
        const QString written = base + QString::number(c.bpp) + QStringLiteral(".bmp");
        EXPECT_TRUE(QFile::exists(written)) << c.bpp;
        EXPECT_FALSE(QFile::exists(base + QString::number(c.bpp) + QStringLiteral(".jpg")));
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bitmapDepth(bytes), c.bpp);
        const QImage back = QImage::fromData(bytes, "BMP");
        ASSERT_FALSE(back.isNull()) << c.bpp;
        EXPECT_EQ(back.size(), picture.size());
        // Red box dark in every depth, white around it.
        EXPECT_LT(qGray(back.pixel(100, 120)), 128) << c.bpp;
        EXPECT_GT(qGray(back.pixel(300, 300)), 200) << c.bpp;
        EXPECT_EQ(LastSavedPreviewPicture(), written);
    }
    // The dialog opens in the working folder proposing the last name; cancelling writes nothing.
    Dialogs().queueFileAnswer(QString());
    // An empty answer is a cancel. The dialog still opened in the working folder proposing the
    // last file saved, the 32-bit one, and that name stays the last saved.
    w.SaveImage(8);
    EXPECT_EQ(LastSaveDialogFolder(), WorkingFolder());
    EXPECT_EQ(LastSaveDialogProposal(), base + QStringLiteral("32.bmp"));
    EXPECT_EQ(LastSavedPreviewPicture(), base + QStringLiteral("32.bmp"));
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());
}

// In 16-bit output each pixel has 5 bits per channel with red highest: full red is 31 << 10 =
// 0x7C00, green is 31 << 5 = 0x03E0 and blue is 31 = 0x001F.
TEST_F(PreviewWindowTest, SixteenBitPixelsAreFiveFiveFive)
{
    QImage img(3, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 255, 0));
    img.setPixel(2, 0, qRgb(0, 0, 255));
    const QByteArray b = EncodeBitmap(img, 16);
    // The pixel data offset is the 32-bit field at byte 10 of the BMP file header.
    const int offset = qFromLittleEndian<quint32>(b.constData() + 10);
    EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + offset), 0x7C00);
    EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + offset + 2), 0x03E0);
    EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + offset + 4), 0x001F);
    EXPECT_EQ(b.size(), offset + 8); // one row padded to four bytes
}

TEST_F(PreviewWindowTest, CopyPutsThePictureOnTheClipboard)
{
    TFormAntpSt w;
    w.setup(false, QString(), mapping, picture);
    w.CopiaAppuntiClick();
    EXPECT_EQ(QApplication::clipboard()->image().size(), picture.size());
}

class MixPrintingTest : public PreviewWindowTest
{
protected:
    // Adds the default templates in the working folder and a mix, number 12 of 2026 for a named
    // customer, for the preview and print calls.
    void SetUp() override
    {
        PreviewWindowTest::SetUp();
        ResetRendererState();
        ASSERT_TRUE(WriteDefaultTemplates(WorkingFolder()));
        mix.number = QStringLiteral("12");
        mix.year = 2026;
        mix.Edit_Cli = QStringLiteral("Impresa Rossi");
    }
    void TearDown() override
    {
        // The print dialog hook is global, so it is removed before the next test.
        SetPrintDialogHook(nullptr);
        PreviewWindowTest::TearDown();
    }
    LoadedMix mix;
};

TEST_F(MixPrintingTest, PreviewDrawsAndShowsTheLoad)
{
    bool seen = false;
    OnPreview([&seen](TFormAntpSt *w) {
        seen = true;
        // The shown bitmap is wider than 500 pixels, so a page was drawn rather than an empty
        // label.
        EXPECT_GT(w->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().width(), 500);
        w->reject();
    });
    const MixPreviewOutcome r = PreviewLoadedMix(mix, QStringLiteral("MixDef001"), nullptr);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(r.shown);
    EXPECT_FALSE(r.editRequested);
    ASSERT_NE(PreviewBitmap(), nullptr);

    // A template that does not exist: the error and no window.
    const MixPreviewOutcome none = PreviewLoadedMix(mix, QStringLiteral("Manca"), nullptr);
    // A template name with no file gives an error naming "Manca.Pmp" and opens no window.
    EXPECT_FALSE(none.shown);
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Parametri foglio non definiti (Manca.Pmp)")});
}

TEST_F(MixPrintingTest, PrintingAfterTheDialog)
{
    const QString pdf = path(QStringLiteral("stampa.pdf"));
    // The hook takes the place of the print dialog: it sends the printer to a PDF file and returns
    // true, as an accepted dialog would.
    SetPrintDialogHook([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    EXPECT_TRUE(PrintLoadedMix(mix, QStringLiteral("MixDef002"), nullptr));
    EXPECT_TRUE(readFile(QStringLiteral("stampa.pdf")).startsWith("%PDF"));

    // Returning false acts as a cancelled dialog: nothing is printed, PrintLoadedMix returns false
    // and no error is shown.
    SetPrintDialogHook([](QPrinter &) { return false; });
    EXPECT_FALSE(PrintLoadedMix(mix, QStringLiteral("MixDef002"), nullptr));
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());
}

} // namespace
