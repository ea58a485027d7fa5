// Pages of a print job and the preview's likeness to paper.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>

#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "printing/renderer.h"
#include "printing/template.h"
#include "support/testenv.h"

using quarztest::Dialogs;

namespace {

// Each test gets a fresh program folder, default number, mix, renderer and template state, and a
// working folder where templates are saved and looked up by name.
class PrintPagesTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetNumberSettings();
        ResetMixGlobal();
        ResetRendererState();
        ResetTemplateState();
        QDir().mkpath(WorkingFolder());
    }

    // An A4 template in millimetres with a 5-unit detail step. The imprint line is suppressed so
    // it adds nothing to the page.
    static PrintTemplate a4()
    {
        PrintTemplate t;
        t.page.sheetWidth = 210;
        t.page.sheetHeight = 297;
        t.page.detailStep = 5;
        t.page.suppressImprint = true;
        return t;
    }

    // Counts "/Type /Page" entries but not "/Type /Pages", the tree node, so the result equals the
    // number of pages in the file.
    int pdfPages(const QString &name) const
    {
        const QByteArray pdf = readFile(name);
        return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    }
};

// Each copy must be one more page of the same PDF job, not a separate file.
TEST_F(PrintPagesTest, CopiesArePagesOfOneJob)
{
    ASSERT_TRUE(SaveTemplateFile(a4(), WorkingFolder() + QStringLiteral("/Bolla.Pmp")));
    LoadedMix m;
    for (int copies : {1, 2, 3}) {
        const QString name = QStringLiteral("copie%1.pdf").arg(copies);
        PdfJobTarget job(path(name), a4().page);
        ASSERT_TRUE(PrintDocument(QStringLiteral("Bolla.Pmp"), false, false, true, m, &job, copies)) << copies;
        EXPECT_EQ(pdfPages(name), copies);
    }
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());
}

// Right-aligned text starts at the box's left edge exactly when it does not fit.
bool ClippedOn(QImage &surface, const PrintTemplate &t, double sx, const QString &text, double length)
{
    QPainter p(&surface);
    RenderOptions o;
    o.surface = RenderSurface::Printer;
    o.pixelOffset = 0;
    o.sx = o.sy = sx;
    // No mix is given: only the text passed to drawBoxedText is drawn.
    TemplateRenderer r(t, nullptr, p, o);
    int start = 0;
    // A 12-point right-aligned text in a box `length` long at X 10 and Y 50. start returns where
    // the text begins, so start at or left of the box's left edge means it did not fit.
    const QRect box = r.drawBoxedText(text, AlignRightText, QStringLiteral("Arial"), 0, 12, 0, length, 50, 10,
                                      nullptr, &start);
    return start <= box.left();
}

TEST_F(PrintPagesTest, TextClippedOnPaperIsClippedOnThePreview)
{
    PrintTemplate t = a4();
    // Without automatic shrinking a long text is clipped, which is what the comparison needs.
    t.page.autoShrink = false;
    // Paper at 300 dots per inch.
    const double paperScale = 300 / 25.4;
    QImage paper(int(210 * paperScale), int(297 * paperScale), QImage::Format_RGB32);
    // The image's resolution is set to 300 dpi in dots per metre (dots per mm × 1000), so font
    // metrics follow paper.
    paper.setDotsPerMeterX(int(std::lround(paperScale * 1000)));
    paper.setDotsPerMeterY(int(std::lround(paperScale * 1000)));
    const PreviewGeometry g = PreviewGeometryFor(t.page, 1024);
    QImage preview = NewPreviewImage(t.page, g);

    const QString name = QStringLiteral("Impresa Costruzioni Generali Rossi S.p.A.");
    // The box length (mm) at which the name just fits on paper.
    double fits = 10;
    // Starts at 10 mm and grows by 1 mm until the name fits on paper. The comparison then uses
    // lengths 3 and 8 mm either side of that point.
    while (ClippedOn(paper, t, paperScale, name, fits))
        fits += 1;
    for (const double length : {fits - 8, fits - 3, fits + 3, fits + 8}) {
        EXPECT_EQ(ClippedOn(preview, t, g.sx, name, length), ClippedOn(paper, t, paperScale, name, length))
            << "box of " << length << " mm";
    }
}

} // namespace
