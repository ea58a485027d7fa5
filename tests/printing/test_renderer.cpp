/*
 * Tests of TemplateRenderer and the print entry points. They cover rounding to device pixels,
 * boxed text alignment, shrinking and clipping, figures, Code 128 bars, two forms per sheet,
 * detail rows and pictures. They also cover imprint placement, preview geometry, template lookup
 * for PDF requests and the failures PrintDocument reports. Most draw a template onto a white
 * 96-dpi image at 4 pixels per template unit with no pixel offset, then look for dark pixels in
 * rectangles worked out as units × 4.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "printing/renderer.h"
#include "support/testenv.h"

namespace {

using quarztest::Dialogs;

bool isDark(QRgb c)
{
    // Mid-grey and lighter count as blank, so anti-aliased edges on white are not always dark.
    return qGray(c) < 128;
}

// Dark pixels inside a device rectangle.
int darkPixels(const QImage &img, const QRect &r)
{
    int n = 0;
    // Clipping first lets callers pass rectangles that reach past the image.
    const QRect rr = r.intersected(img.rect());
    for (int y = rr.top(); y <= rr.bottom(); ++y)
        for (int x = rr.left(); x <= rr.right(); ++x)
            if (isDark(img.pixel(x, y)))
                ++n;
    return n;
}

bool darkNear(const QImage &img, int x, int y)
{
    // A 3 × 3 neighbourhood, so a line drawn one pixel off by rounding still counts.
    return darkPixels(img, QRect(x - 1, y - 1, 3, 3)) > 0;
}

PrintTemplate a4Template()
{
    PrintTemplate t;
    t.page.sheetWidth = 210;
    t.page.sheetHeight = 297;
    t.page.detailStep = 5;
    t.page.suppressImprint = true;
    return t;
}

// Places text at position 1: Arial, `size` points, `len` units long at (x, y). The other positions
// stay unset.
RecParDoc2 textAt(double x, double y, double len, int size = 10)
{
    RecParDoc2 p;
    p.Cart1 = QStringLiteral("Arial");
    p.Size1 = size;
    p.Lung1 = len;
    p.x1 = x;
    p.y1 = y;
    return p;
}

// Renders onto a white 96-dpi image, 4 pixels per unit, no pixel offset.
class RenderTest : public quarztest::ProgramFolderTest
{
protected:
    // 3780 dots per metre is 96 dpi. The Archivi folder exists so the renderer finds the folders
    // it reads.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetNumberSettings();
        ResetMixGlobal();
        ResetRendererState();
        ResetTemplateState();
        QDir(folder()).mkpath(QStringLiteral("Archivi"));
        img = QImage(900, 1300, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        img.fill(Qt::white);
        // The printer surface draws no sheet outline, so only the template's own marks are dark.
        opts.surface = RenderSurface::Printer; // no sheet outline
        opts.sx = 4;
        opts.sy = 4;
        opts.pixelOffset = 0;
        opts.workingFolder = WorkingFolder();
    }

    // The painter is destroyed when the helper returns, so drawing is finished before the test
    // reads pixels.
    void render(const PrintTemplate &t, const LoadedMix *mix = nullptr)
    {
        QPainter p(&img);
        TemplateRenderer r(t, mix, p, opts);
        r.drawPage();
    }

    QImage img;
    RenderOptions opts;
};

// ComposeText trims the value, and an empty or blank value gives an empty result whatever the
// other parts are. Codes 100 and 101 put the caption and a space before the value, and 102 and 103
// do not. A prefix and a suffix are joined with single spaces.
TEST(ValueComposition, CaptionPrefixAndSuffix)
{
    struct Case
    {
        const char *value, *caption;
        int code;
        const char *prefix, *suffix, *expected;
    } cases[] = {
        {"25", "Classe", 1, "", "", "25"},
        {"25", "Classe", 101, "", "", "Classe 25"},
        {"", "Classe", 102, "", "", ""},
        {"25", "", 103, "", "", "25"},
        {" 25 ", "Classe", 0, "N.", "mc", "N. 25 mc"},
        {"25", "Totale mc", 100, "", "mc", "Totale mc 25 mc"},
        {"", "", 0, "N.", "mc", ""},
        {"  ", "Classe", 100, "N.", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TemplateRenderer::ComposeText(QString::fromUtf8(c.value), QString::fromUtf8(c.caption), c.code,
                                                QString::fromUtf8(c.prefix), QString::fromUtf8(c.suffix)),
                  QString::fromUtf8(c.expected))
            << c.value << "|" << c.caption << "|" << c.code;
}

// Each row is {code, default, result}. A code whose last two digits are 1, 2 or 3 picks that
// alignment. Any other code, such as 0, 4, 100 or 199, keeps the default.
TEST(ValueComposition, EffectiveAlignment)
{
    const int cases[][3] = {{0, 3, 3}, {1, 3, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 1},
                            {100, 3, 3}, {102, 1, 2}, {103, 1, 3}, {199, 3, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(TemplateRenderer::EffectiveAlignment(c[0], c[1]), c[2]) << c[0];
}

TEST_F(RenderTest, CoordinateFormulas)
{
    PrintTemplate t = a4Template();
    t.page.leftSpace = 5;
    t.page.topSpace = 2;
    opts.pixelOffset = 3;
    opts.sx = 2.5;
    opts.sy = 3;
    QPainter p(&img);
    TemplateRenderer r(t, nullptr, p, opts);
    // (10 + 5 left space) × 2.5 = 37.5 rounds to 38, and the 3-pixel offset makes 41.
    EXPECT_EQ(r.devX(10), RoundEven(15 * 2.5) + 3); // 37.5 → 38 (ties to even)
    // (10,2 + 5) × 2.5 = 38 exactly, plus 3 is also 41.
    EXPECT_EQ(r.devX(10.2), 41);
    // (10 + 2 top space) × 3 + 3 = 39.
    EXPECT_EQ(r.devY(10), 39);
    EXPECT_EQ(r.devLen(3), 8);                      // 7.5 → 8
    // Ties go to the even neighbour in both directions.
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(3.5), 4);
}

// A box at X 10, 40 units long, covers pixels 40 to 200. Left text starts 2 pixels inside and
// right text ends 3 pixels before the right edge. Centred text starts at half the spare width.
TEST_F(RenderTest, BoxedTextAlignment)
{
    PrintTemplate t = a4Template();
    QPainter p(&img);
    TemplateRenderer r(t, nullptr, p, opts);
    const QString text = QStringLiteral("MMMM");
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    const int tw = QFontMetrics(f, &img).horizontalAdvance(text);
    const int left = 40, right = 40 + 160;
    int start = 0;
    r.drawBoxedText(text, AlignLeftText, QStringLiteral("Arial"), 0, 10, 0, 40, 20, 10, nullptr, &start);
    EXPECT_EQ(start, left + 2);
    r.drawBoxedText(text, AlignRightText, QStringLiteral("Arial"), 0, 10, 0, 40, 20, 10, nullptr, &start);
    EXPECT_EQ(start, right - tw - 3);
    r.drawBoxedText(text, AlignCentreText, QStringLiteral("Arial"), 0, 10, 0, 40, 20, 10, nullptr, &start);
    EXPECT_EQ(start, left + (160 - tw) / 2);
    // A right-aligned text that does not fit starts at the left edge.
    t.page.autoShrink = false;
    // A new renderer is needed because the page flags are read when it is built.
    TemplateRenderer r2(t, nullptr, p, opts);
    r2.drawBoxedText(text, AlignRightText, QStringLiteral("Arial"), 0, 10, 0, 2, 20, 10, nullptr, &start);
    // Two units are too narrow for "MMMM", so the right-aligned text falls back to the exact left
    // edge, without the 2-pixel margin.
    EXPECT_EQ(start, left);
}

// Each call returns a null rectangle and draws nothing: a blank text, a box 0,5 units long, or a Y
// of 0,5.
TEST_F(RenderTest, NothingIsDrawnForBlankTextShortBoxOrTopRow)
{
    PrintTemplate t = a4Template();
    QPainter p(&img);
    TemplateRenderer r(t, nullptr, p, opts);
    EXPECT_TRUE(r.drawBoxedText(QStringLiteral("  "), 1, QString(), 0, 10, 0, 40, 20, 10).isNull());
    EXPECT_TRUE(r.drawBoxedText(QStringLiteral("x"), 1, QString(), 0, 10, 0, 0.5, 20, 10).isNull());
    EXPECT_TRUE(r.drawBoxedText(QStringLiteral("x"), 1, QString(), 0, 10, 0, 40, 0.5, 10).isNull());
    p.end();
    EXPECT_EQ(darkPixels(img, img.rect()), 0);
}

// A text too wide for a 10-unit box shrinks, but never below 5 points. Starting at 5 or less it is
// reduced just once, to 4. A text that fits keeps its size.
TEST_F(RenderTest, AutomaticReductionStopsAtFivePoints)
{
    PrintTemplate t = a4Template();
    QPainter p(&img);
    TemplateRenderer r(t, nullptr, p, opts);
    const QString longText = QStringLiteral("Calcestruzzo a prestazione garantita con additivo");
    int size = 0;
    r.drawBoxedText(longText, 1, QStringLiteral("Arial"), 0, 12, 0, 10, 20, 10, &size);
    EXPECT_EQ(size, 5);
    r.drawBoxedText(longText, 1, QStringLiteral("Arial"), 0, 5, 0, 10, 40, 10, &size);
    EXPECT_EQ(size, 4); // 5 or less: reduced once
    r.drawBoxedText(QStringLiteral("ok"), 1, QStringLiteral("Arial"), 0, 12, 0, 40, 60, 10, &size);
    EXPECT_EQ(size, 12);
    // A 40-unit box and a text a little too wide: a smaller size that fits.
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(14);
    const QString mid = QStringLiteral("Resistenza caratteristica");
    // Pixels over 4 give the width in template units. A box at 80 % of it needs a smaller size,
    // but not the 5-point floor.
    const double needed = QFontMetrics(f, &img).horizontalAdvance(mid) / 4.0;
    r.drawBoxedText(mid, 1, QStringLiteral("Arial"), 0, 14, 0, needed * 0.8, 80, 10, &size);
    EXPECT_LT(size, 14);
    EXPECT_GT(size, 5);
}

// Each case first shrinks a Courier New text to 5 points or less. It then draws with an empty
// family and a size given in c.size. The second text must take Arial and the page font size, not
// what the first call left behind. A print font size of 0 falls back to 9. fontSizeChange is added
// only on the printer surface, and never below 1 point, so 3 − 5 gives 1.
TEST_F(RenderTest, EmptyFontFieldsTakeThePageFont)
{
    const QString longText = QStringLiteral("Calcestruzzo a prestazione garantita con additivo");
    const struct
    {
        int printFontSize, sizeChange;
        RenderSurface surface;
        int size;
        int expectedSize;
    } cases[] = {
        {9, 0, RenderSurface::Printer, 0, 9},    // after a value shrunk to 5 points
        {11, 0, RenderSurface::Preview, 0, 11},
        {9, 2, RenderSurface::Printer, 0, 11},   // the printer's size change applies to the page font too
        {9, 2, RenderSurface::Preview, 0, 9},
        {0, 0, RenderSurface::Printer, 0, 9},    // no print font size set: the usual 9
        {9, -5, RenderSurface::Printer, 3, 1},   // a change below zero never asks for less than 1 point
        {9, 1, RenderSurface::Printer, 10, 11},
    };
    for (const auto &c : cases) {
        PrintTemplate t = a4Template();
        t.page.fontSizeChange = c.sizeChange;
        opts.surface = c.surface;
        opts.baseFontSize = c.printFontSize;
        QPainter p(&img);
        TemplateRenderer r(t, nullptr, p, opts);
        int size = 0;
        r.drawBoxedText(longText, 1, QStringLiteral("Courier New"), 0, 12, 0, 10, 20, 10, &size);
        ASSERT_LE(size, 5);
        // The empty family takes the page font, and c.size is the size asked for this field.
        r.drawBoxedText(QStringLiteral("ok"), 1, QString(), 0, c.size, 0, 40, 40, 10, &size);
        EXPECT_EQ(size, c.expectedSize) << c.printFontSize << " " << c.sizeChange << " " << c.size;
        EXPECT_EQ(p.font().family(), QStringLiteral("Arial"));
    }
}

// With shrinking off, a 12-point text stays at 12 and is clipped to the box. X 10 and length 20
// give pixels 40 to 119, and nothing is dark from 120 on.
TEST_F(RenderTest, WithoutReductionTheTextIsClippedAtTheBox)
{
    PrintTemplate t = a4Template();
    t.page.autoShrink = false;
    int size = 0;
    QRect box;
    {
        QPainter p(&img);
        TemplateRenderer r(t, nullptr, p, opts);
        box = r.drawBoxedText(QStringLiteral("MMMMMMMMMMMMMMMMMMMM"), 1, QStringLiteral("Arial"), 0, 12, 0, 20, 20, 10,
                              &size);
    }
    EXPECT_EQ(size, 12);
    EXPECT_EQ(box.left(), 40);
    EXPECT_EQ(box.right(), 119);
    EXPECT_GT(darkPixels(img, box), 50);
    EXPECT_EQ(darkPixels(img, QRect(120, box.top() - 5, 400, box.height() + 10)), 0);
}

// With field frames on, header[41] (field 42, the customer) shows its 40-unit frame even though
// the value is empty. A "..." is drawn at the right, the customer field's default alignment.
TEST_F(RenderTest, FieldFramesShowEmptyValuesAndBoxes)
{
    PrintTemplate t = a4Template();
    t.header[41] = textAt(10, 20, 40); // customer, empty
    opts.fieldFrames = true;
    render(t);
    EXPECT_TRUE(darkNear(img, 40, 80));   // left edge of the frame
    EXPECT_TRUE(darkNear(img, 199, 80));  // right edge
    EXPECT_GT(darkPixels(img, QRect(150, 74, 48, 12)), 0); // the "...", right-aligned as the customer row
}

// The corners are given as (100, 20) and (20, 80). The drawn line runs from the smaller X and Y to
// the larger, so the slope changes sign.
TEST_F(RenderTest, LineIsDrawnFromSmallerToLargerCorner)
{
    PrintTemplate t = a4Template();
    t.figures[0].kind = FigureLine;
    t.figures[0].x1 = 100;
    t.figures[0].y1 = 20;
    t.figures[0].x2 = 20;
    t.figures[0].y2 = 80;
    render(t);
    // From (20, 20) to (100, 80): at X 40 the line is at Y 35, not at 65.
    EXPECT_TRUE(darkNear(img, 160, 140));
    EXPECT_FALSE(darkNear(img, 160, 260));
    // Both ends are checked: (20, 20) gives pixel (80, 80), and (100, 80) gives (400, 320).
    EXPECT_TRUE(darkNear(img, 80, 80));
    EXPECT_TRUE(darkNear(img, 400, 320));
}

TEST_F(RenderTest, FiguresOfEveryKind)
{
    PrintTemplate t = a4Template();
    // Colours are stored with red in the low byte, so this value draws pure red.
    const int red = 0x0000FF;
    // Kinds 1 to 6 sit in 24-unit boxes 30 units apart. Kind 1 is an outline, kind 4 has its top
    // at the middle of its box, and kinds 5 and 6 are filled red.
    for (int k = 1; k <= 6; ++k) {
        TemplateFigure &f = t.figures[size_t(k - 1)];
        f.kind = k;
        f.x1 = 10 + (k - 1) * 30;
        f.x2 = f.x1 + 24;
        f.y1 = 10;
        f.y2 = 40;
        f.backColour = red;
        f.thickness = 2;
    }
    // Rows not drawn: thickness 0, X2 or Y2 zero.
    t.figures[10] = {FigureFilledRect, 0, red, 0, 10, 30, 100, 120, QString()};
    t.figures[11] = {FigureFilledRect, 0, red, 1, 10, 0, 130, 150, QString()};
    render(t);
    const QColor inside5 = img.pixelColor(4 * (130 + 12), 4 * 25);
    EXPECT_EQ(inside5, QColor(255, 0, 0));
    const QColor inside6 = img.pixelColor(4 * (160 + 12), 4 * 25);
    EXPECT_EQ(inside6, QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(4 * 22, 4 * 25), QColor(Qt::white)); // rectangle outline: empty inside
    EXPECT_TRUE(darkNear(img, 40, 100));                          // its left edge
    EXPECT_TRUE(darkNear(img, 4 * 112, 4 * 10));                  // ellipse top
    EXPECT_EQ(darkPixels(img, QRect(40, 400, 80, 100)), 0);
    EXPECT_EQ(img.pixelColor(60, 4 * 140), QColor(Qt::white));
}

// Field 42 has only position 2 set, at X 100, Y 30 and 60 long, so nothing is drawn at position 1.
// Field 11 is switched off by DisParamOk, yet its bar code at (10, 80) is still drawn.
TEST_F(RenderTest, PlacementPositionsAndSwitchedOffRows)
{
    PrintTemplate t = a4Template();
    LoadedMix m;
    m.Edit_Cli = QStringLiteral("Impresa Rossi");
    // Customer row: position 1 unused, position 2 drawn.
    RecParDoc2 &c = t.header[41];
    c.Lung2 = 60;
    c.x2 = 100;
    c.y2 = 30;
    c.Cart2 = QStringLiteral("Arial");
    c.Size2 = 12;
    // Cement type: switched off but with a bar code.
    RecParDoc2 &ct = t.header[10];
    ct = textAt(10, 60, 50);
    ct.DisParamOk = true;
    ct.hCodBar = 10;
    ct.sCodBar = 0.5;
    ct.xCodBar = 10;
    ct.yCodBar = 80;
    m.Edit2 = QStringLiteral("CEM II/A-LL");
    render(t, &m);
    EXPECT_GT(darkPixels(img, QRect(400, 100, 240, 40)), 0);  // position 2
    EXPECT_EQ(darkPixels(img, QRect(0, 0, 390, 200)), 0);     // nothing at position 1's place
    EXPECT_EQ(darkPixels(img, QRect(40, 220, 200, 40)), 0);   // switched-off text
    EXPECT_GT(darkPixels(img, QRect(40, 320, 200, 40)), 200); // its bar code
}

TEST_F(RenderTest, BarCodeModulesAndReduction)
{
    PrintTemplate t = a4Template();
    RecParDoc2 &p = t.constants[0].place;
    t.constants[0].text = QStringLiteral("A");
    p.hCodBar = 10;
    p.xCodBar = 10;
    p.yCodBar = 20;
    // With sCodBar at 0 the module width comes from the page, 1 unit = 4 pixels.
    t.page.barModuleWidth = 1; // from the template, sCodBar left 0
    render(t);
    // Start B begins with a bar of two modules (8 pixels) and a one-module space.
    const int y = 4 * 25;
    for (int x = 40; x < 48; ++x)
        EXPECT_TRUE(isDark(img.pixel(x, y))) << x;
    for (int x = 48; x < 52; ++x)
        EXPECT_FALSE(isDark(img.pixel(x, y))) << x;
    EXPECT_FALSE(isDark(img.pixel(39, y)));
    // Whole symbol: the last bar ends at module 57.
    EXPECT_TRUE(isDark(img.pixel(40 + 57 * 4 - 1, y)));
    EXPECT_FALSE(isDark(img.pixel(40 + 57 * 4, y)));
    // The bars are 10 units high from Y 20, so rows 80 to 120 are dark and row 122 is white.
    EXPECT_TRUE(isDark(img.pixel(44, 80)));
    EXPECT_TRUE(isDark(img.pixel(44, 120)));
    EXPECT_FALSE(isDark(img.pixel(44, 122)));

    img.fill(Qt::white);
    // Each bar becomes narrower by a quarter of a module. The first two-module bar covers 7 pixels
    // instead of 8.
    t.page.barModuleReduction = 25;
    render(t);
    for (int x = 40; x < 47; ++x)
        EXPECT_TRUE(isDark(img.pixel(x, y))) << x;
    EXPECT_FALSE(isDark(img.pixel(47, y)));

    // Maximum length cuts the value; a switched-off bar code draws nothing.
    img.fill(Qt::white);
    t.page.barModuleReduction = 0;
    t.constants[0].text = QStringLiteral("ABCDEF");
    // Only the first character of "ABCDEF" is encoded, so the symbol again ends at module 57.
    t.page.barMaxLength = 1;
    render(t);
    EXPECT_FALSE(isDark(img.pixel(40 + 57 * 4 + 2, y)));
    img.fill(Qt::white);
    p.DisCodBarOk = true;
    render(t);
    EXPECT_EQ(darkPixels(img, img.rect()), 0);
}

// With twoVertical set, figures and texts repeat one form height (148 units) lower, while the bar
// code is drawn on the first form only.
TEST_F(RenderTest, TwoFormsOneBelowTheOther)
{
    PrintTemplate t = a4Template();
    t.page.twoVertical = true;
    t.figures[0] = {FigureFilledRect, 0, 0x0000FF, 1, 10, 30, 10, 20, QString()};
    t.constants[0].text = QStringLiteral("Bolla");
    t.constants[0].place = textAt(50, 15, 40, 14);
    t.constants[1].text = QStringLiteral("X");
    t.constants[1].place.hCodBar = 10;
    t.constants[1].place.sCodBar = 0.5;
    t.constants[1].place.xCodBar = 100;
    t.constants[1].place.yCodBar = 50;
    render(t);
    EXPECT_EQ(img.pixelColor(4 * 20, 4 * 15), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(4 * 20, 4 * (15 + 148)), QColor(255, 0, 0));
    EXPECT_GT(darkPixels(img, QRect(200, 40, 160, 40)), 0);
    EXPECT_GT(darkPixels(img, QRect(200, 40 + 4 * 148, 160, 40)), 0);
    EXPECT_GT(darkPixels(img, QRect(400, 200, 100, 40)), 0);           // bar code once
    EXPECT_EQ(darkPixels(img, QRect(400, 200 + 4 * 148, 100, 40)), 0); // not on the second form
}

// With twoHorizontal set, a 200-unit sheet repeats its figures 100 units to the right.
TEST_F(RenderTest, TwoFormsSideBySide)
{
    PrintTemplate t = a4Template();
    t.page.sheetWidth = 200;
    t.page.twoHorizontal = true;
    t.figures[0] = {FigureFilledRect, 0, 0x0000FF, 1, 10, 30, 10, 20, QString()};
    render(t);
    EXPECT_EQ(img.pixelColor(4 * 20, 4 * 15), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(4 * 120, 4 * 15), QColor(255, 0, 0));
}

// A height of 0 is taken from the width, 211 × 297 / 210 = 298,4, kept as 298. With both flags
// set, each side is halved on its own.
TEST_F(RenderTest, FormSizeOfOneAndTwoForms)
{
    const struct
    {
        int width, height;
        bool vertical, horizontal;
        int formWidth, formHeight, halfWidth, halfHeight;
    } cases[] = {
        {210, 297, false, false, 210, 297, 105, 148},
        {210, 297, true, false, 210, 148, 105, 148},
        {211, 0, false, true, 105, 298, 105, 149}, // height from the width: 298.4 → 298
        {210, 297, true, true, 105, 148, 105, 148}, // a file with both: each halves its own side
    };
    QPainter p(&img);
    for (const auto &c : cases) {
        PrintTemplate t = a4Template();
        t.page.sheetWidth = c.width;
        t.page.sheetHeight = c.height;
        t.page.twoVertical = c.vertical;
        t.page.twoHorizontal = c.horizontal;
        TemplateRenderer r(t, nullptr, p, opts);
        EXPECT_EQ(r.formWidth(), c.formWidth) << c.width << " " << c.vertical << c.horizontal;
        EXPECT_EQ(r.formHeight(), c.formHeight) << c.width << " " << c.vertical << c.horizontal;
        EXPECT_EQ(r.halfWidth(), c.halfWidth);
        EXPECT_EQ(r.halfHeight(), c.halfHeight);
    }
}

// Row n of a detail table is drawn at its Y plus (n − 1) steps. Grid columns 1 and 3 land at Y 50
// and 70, and column 2 is empty. Column 9 is the second admixture row, so it lands one step below
// 150.
TEST_F(RenderTest, DetailRowsShiftByTheStep)
{
    PrintTemplate t = a4Template();
    t.page.detailStep = 10;
    LoadedMix m;
    m.cell(1, 1) = QStringLiteral("Sabbia");
    m.cell(1, 3) = QStringLiteral("Ghiaia");
    m.cell(1, 9) = QStringLiteral("Fluidificante");
    t.detail[DetailAggregati][0] = textAt(10, 50, 40);
    t.detail[DetailAdditivo][0] = textAt(10, 150, 40);
    render(t, &m);
    EXPECT_GT(darkPixels(img, QRect(40, 190, 160, 20)), 0);  // aggregate 1 at Y 50
    EXPECT_EQ(darkPixels(img, QRect(40, 230, 160, 20)), 0);  // aggregate 2 empty at Y 60
    EXPECT_GT(darkPixels(img, QRect(40, 270, 160, 20)), 0);  // aggregate 3 at Y 70
    EXPECT_GT(darkPixels(img, QRect(40, 630, 160, 20)), 0);  // admixture 2 at Y 160
    EXPECT_EQ(darkPixels(img, QRect(40, 590, 160, 20)), 0);  // admixture 1 empty at Y 150
}

// FitPictureBox fills in a zero X2 or Y2 from the picture's aspect ratio, and a box with both zero
// is 15 units high. When either centre flag is set, the picture keeps its aspect inside the box
// and is centred only along the flagged axis. With neither flag it is stretched to the box.
TEST(PictureBox, AutomaticSidesAndFitting)
{
    auto slot = [](int x1, int x2, int y1, int y2, bool cx, bool cy) {
        TemplateImage s;
        s.insert = true;
        s.x1 = x1;
        s.x2 = x2;
        s.y1 = y1;
        s.y2 = y2;
        s.centreX = cx;
        s.centreY = cy;
        return s;
    };
    struct Case
    {
        TemplateImage s;
        QSize pic;
        double x, y, w, h;
    } cases[] = {
        {slot(10, 0, 20, 0, true, true), {200, 100}, 10, 20, 30, 15},     // 15 high, width by aspect
        {slot(10, 0, 20, 40, false, false), {100, 50}, 10, 20, 40, 20},   // X2 from the height
        {slot(10, 110, 20, 0, false, false), {100, 50}, 10, 20, 100, 50}, // Y2 from the width
        {slot(0, 100, 0, 50, true, true), {100, 100}, 25, 0, 50, 50},     // wider box: centred across
        {slot(0, 100, 0, 50, false, true), {100, 25}, 0, 12, 100, 25},    // centred down only
        {slot(0, 100, 0, 50, true, false), {100, 100}, 25, 0, 50, 50},
        {slot(0, 100, 0, 50, false, false), {100, 100}, 0, 0, 100, 50},   // stretched
    };
    for (const Case &c : cases) {
        const PictureBox b = FitPictureBox(c.s, c.pic);
        EXPECT_DOUBLE_EQ(b.x1, c.x);
        EXPECT_DOUBLE_EQ(b.y1, c.y);
        EXPECT_DOUBLE_EQ(b.w, c.w);
        EXPECT_DOUBLE_EQ(b.h, c.h);
    }
}

// A 40 × 20 red logo in a slot with both far corners zero is drawn 30 × 15 from (10, 10). Its name
// is matched whatever the letter case. A missing file and an empty file each raise one error, and
// a slot not marked for insertion is skipped silently.
TEST_F(RenderTest, PicturesDrawnMissingAndEmpty)
{
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(WorkingFolder() + QStringLiteral("/Logo.png")));
    QFile empty(WorkingFolder() + QStringLiteral("/Vuota.jpg"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    PrintTemplate t = a4Template();
    t.images[0] = {true, QStringLiteral("logo.PNG"), 10, 0, 10, 0, true, true}; // found whatever the case
    t.images[1] = {true, QStringLiteral("Manca.bmp"), 10, 0, 60, 0, true, true};
    t.images[2] = {true, QStringLiteral("Vuota.jpg"), 10, 0, 80, 0, true, true};
    t.images[3] = {false, QStringLiteral("Manca2.bmp"), 10, 0, 90, 0, true, true};
    render(t);
    // 15 high, 30 wide from the aspect ratio.
    EXPECT_EQ(img.pixelColor(4 * 12, 4 * 12), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(4 * 38, 4 * 23), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(4 * 41, 4 * 17), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(4 * 20, 4 * 26), QColor(Qt::white));
    EXPECT_EQ(Dialogs().errorTexts(),
              (QStringList{QStringLiteral("Errore: File immagine \"Manca.bmp\" non trovato"),
                           QStringLiteral("Errore: Attenzione immagine vuota")}));
}

// ComputeImprintPlacement(template, form width, form height). In every case below Y is the chosen
// position plus 2. Without figures, the settings position is used, left-aligned. Below the lowest
// figure, Y is that figure's Y2 + 2, centred over 18,6/21 of the width. A figure past the limit
// sends it back to the settings. A settings Y that is too low becomes 95/99 of the height.
TEST(Imprint, PlacementRules)
{
    PrintTemplate t;
    t.page.sheetWidth = 210;
    t.page.sheetHeight = 297;
    // No figure: the imprint position of the settings.
    ImprintPlacement ip = ComputeImprintPlacement(t, 210, 297);
    EXPECT_DOUBLE_EQ(ip.x, 1);
    EXPECT_DOUBLE_EQ(ip.y, 281);
    EXPECT_DOUBLE_EQ(ip.length, 209);
    EXPECT_EQ(ip.alignment, AlignLeftText);
    // Below the lowest figure, centred.
    t.figures[5].y2 = 250;
    ip = ComputeImprintPlacement(t, 210, 297);
    EXPECT_DOUBLE_EQ(ip.y, 252);
    EXPECT_DOUBLE_EQ(ip.x, 1);
    EXPECT_DOUBLE_EQ(ip.length, 210 * 18.6 / 21);
    EXPECT_EQ(ip.alignment, AlignCentreText);
    // A figure below the limit: back to the settings; a position too low: 95/99 of the height.
    t.figures[6].y2 = 295;
    t.page.imprintY = 0;
    t.page.imprintX = 200;
    ip = ComputeImprintPlacement(t, 210, 297);
    EXPECT_DOUBLE_EQ(ip.y, 297 * 95.0 / 99 + 2);
    EXPECT_DOUBLE_EQ(ip.length, 60);
    EXPECT_EQ(ip.alignment, AlignLeftText);
    // "Posizionare copyright" ignores the figures.
    t.figures[6].y2 = 0;
    // Placing the imprint by hand ignores the figures, and the length runs from X 20 to the 210
    // edge.
    t.page.placeImprint = true;
    t.page.imprintY = 200;
    t.page.imprintX = 20;
    ip = ComputeImprintPlacement(t, 210, 297);
    EXPECT_DOUBLE_EQ(ip.y, 202);
    EXPECT_DOUBLE_EQ(ip.length, 190);
    // Half a sheet ("2 vert."): the limit follows the form height.
    t.page.placeImprint = false;
    t.figures[5].y2 = 0;
    t.page.imprintY = 279;
    ip = ComputeImprintPlacement(t, 210, 148);
    // On a 148-unit form both the 95/99 limit and the 2-unit gap scale with the form height.
    EXPECT_DOUBLE_EQ(ip.y, 148 * 95.0 / 99 + 148 * 2.0 / 297);
}

TEST_F(RenderTest, ImprintLineIsPrintedUnlessSuppressed)
{
    PrintTemplate t = a4Template();
    t.page.suppressImprint = false;
    render(t);
    // With the imprint on, marks appear in the band from Y 278 to 284.
    EXPECT_GT(darkPixels(img, QRect(0, 4 * 278, 900, 4 * 6)), 0);
    img.fill(Qt::white);
    t.page.suppressImprint = true;
    render(t);
    EXPECT_EQ(darkPixels(img, img.rect()), 0);
}

// The preview image keeps the sheet's proportions, 961 × 1359 for a 210-wide sheet on a 1280
// screen. Width × 0,98 is spread over the sheet width. Large units or tall, narrow sheets are
// capped at 1,02 times the maximum image size.
TEST(PreviewGeometry, SizeRuleAndBound)
{
    TemplatePage pg;
    pg.sheetWidth = 210;
    PreviewGeometry g = PreviewGeometryFor(pg, 1280);
    EXPECT_EQ(g.size, QSize(961, 1359));
    EXPECT_DOUBLE_EQ(g.sx, 961 * 0.98 / 210);
    EXPECT_DOUBLE_EQ(g.sy, g.sx);
    g = PreviewGeometryFor(pg, 800);
    EXPECT_EQ(g.size.width(), 751);
    // A template in tenths of a millimetre stays within the bound.
    pg.sheetWidth = 2100;
    g = PreviewGeometryFor(pg, 1280);
    EXPECT_LE(g.size.width(), RoundEven(kPreviewMaxImageWidth * 1.02));
    EXPECT_LE(g.size.height(), RoundEven(kPreviewMaxImageHeight * 1.02));
    EXPECT_DOUBLE_EQ(g.sx, g.size.width() * 0.98 / 2100);
    // A long narrow roll is bounded by its height.
    pg.sheetWidth = 80;
    pg.sheetHeight = 2000;
    g = PreviewGeometryFor(pg, 1024);
    EXPECT_LE(g.size.height(), RoundEven(kPreviewMaxImageHeight * 1.02));
}

TEST(PreviewGeometry, PointUnderTheMouse)
{
    PreviewMapping m;
    m.pixelOffset = 3;
    m.sx = m.sy = 4;
    // (403 − 3) / 4 = 100 and (203 − 3) / 4 = 50.
    EXPECT_EQ(PreviewPointToTemplate(m, QPoint(403, 203)), QPoint(100, 50));
    // The grid print engine's previews: offset 0, spaces 1, one pixel per unit.
    PreviewMapping g;
    g.pixelOffset = 0;
    g.topSpace = g.leftSpace = 1;
    // With offset 0 and one pixel per unit only the spaces are taken off: 10 − 1 and 20 − 1.
    EXPECT_EQ(PreviewPointToTemplate(g, QPoint(10, 20)), QPoint(9, 19));
}

class PrintDocumentTest : public RenderTest
{
};

// A blank name and a missing template each give their own error. A template with a detail step of
// 0 also fails, but without a dialog, and leaves no preview bitmap behind.
TEST_F(PrintDocumentTest, ErrorsOfTheRequest)
{
    LoadedMix m;
    EXPECT_FALSE(PrintDocument(QStringLiteral("  "), true, false, true, m));
    EXPECT_FALSE(PrintDocument(QStringLiteral("Manca.Pmp"), true, false, true, m));
    EXPECT_EQ(Dialogs().errorTexts(), (QStringList{QStringLiteral("Errore: File parametri documento non definito"),
                                                   QStringLiteral("Errore: Parametri foglio non definiti (Manca.Pmp)")}));
    Dialogs().clear();
    PrintTemplate t = a4Template();
    t.page.detailStep = 0;
    ASSERT_TRUE(SaveTemplateFile(t, WorkingFolder() + QStringLiteral("/Passo.Pmp")));
    EXPECT_FALSE(PrintDocument(QStringLiteral("Passo.Pmp"), true, false, false, m));
    EXPECT_TRUE(Dialogs().all().isEmpty());
    EXPECT_EQ(PreviewBitmap(), nullptr);
}

// A preview run keeps the bitmap and the mapping used to draw it: a 3-pixel offset and the
// template's left and top spaces. This lets a point on the bitmap be mapped back to template
// units. The sheet outline is grey, and a dark shadow lies past its right edge.
TEST_F(PrintDocumentTest, PreviewReplacesTheBitmap)
{
    PrintTemplate t = a4Template();
    t.page.leftSpace = 4;
    t.page.topSpace = 6;
    t.figures[0] = {FigureFilledRect, 0, 0, 1, 10, 50, 10, 30, QString()};
    ASSERT_TRUE(SaveTemplateFile(t, WorkingFolder() + QStringLiteral("/Bolla.Pmp")));
    LoadedMix m;
    ASSERT_TRUE(PrintDocument(QStringLiteral("Bolla.Pmp"), true, false, true, m));
    const QImage *bmp = PreviewBitmap();
    ASSERT_NE(bmp, nullptr);
    const PreviewMapping map = PreviewBitmapMapping();
    EXPECT_EQ(bmp->size(), PreviewGeometryFor(t.page, ScreenWidthForPreview()).size);
    EXPECT_EQ(map.pixelOffset, 3);
    EXPECT_EQ(map.leftSpace, 4);
    EXPECT_EQ(map.topSpace, 6);
    // The filled box is dark, its centre maps back to template units.
    const int px = RoundEven((4 + 30) * map.sx) + 3, py = RoundEven((6 + 20) * map.sy) + 3;
    EXPECT_TRUE(isDark(bmp->pixel(px, py)));
    EXPECT_EQ(PreviewPointToTemplate(map, QPoint(px, py)), QPoint(30, 20)); // the kept offset counts as 1 unit
    // The sheet outline is grey, the shadow black.
    const int right = RoundEven(210 * map.sx) + 3;
    EXPECT_EQ(bmp->pixelColor(3, 100), QColor(128, 128, 128));
    EXPECT_TRUE(isDark(bmp->pixel(right + 3, 400)));
}

// TemplatePathForRequest prefers the "PDF" duplicate of a template for PDF output and compares
// names without regard to case. A duplicate that is not usable, here one with sheet width 0, is
// passed over. A name with no file comes back as given in the working folder.
TEST_F(PrintDocumentTest, PdfOutputAndTheDuplicate)
{
    PrintTemplate t = a4Template();
    ASSERT_TRUE(SaveTemplateFile(t, WorkingFolder() + QStringLiteral("/Bolla.Pmp")));
    t.description = QStringLiteral("pdf");
    ASSERT_TRUE(SaveTemplateFile(t, WorkingFolder() + QStringLiteral("/BollaPDF.Pmp")));
    EXPECT_EQ(TemplatePathForRequest(QStringLiteral("Bolla.Pmp"), true),
              WorkingFolder() + QStringLiteral("/BollaPDF.Pmp"));
    EXPECT_EQ(TemplatePathForRequest(QStringLiteral("Bolla.Pmp"), false),
              WorkingFolder() + QStringLiteral("/Bolla.Pmp"));
    // File names are compared without regard to case: the editor's "_Pdf"
    // duplicate is the one a PDF request looks for as "_PDF", and a name typed
    // in another case finds its template.
    {
        PrintTemplate d = a4Template();
        d.description = QStringLiteral("editor");
        ASSERT_TRUE(SaveTemplateFile(d, WorkingFolder() + QStringLiteral("/Scheda_Pdf.Pmp")));
        ASSERT_TRUE(SaveTemplateFile(d, WorkingFolder() + QStringLiteral("/Scheda.Pmp")));
        d.page.sheetWidth = 0;
        ASSERT_TRUE(SaveTemplateFile(d, WorkingFolder() + QStringLiteral("/Vuoto_pdf.Pmp")));
        ASSERT_TRUE(SaveTemplateFile(a4Template(), WorkingFolder() + QStringLiteral("/Vuoto.Pmp")));
        const struct
        {
            const char *name;
            bool pdf;
            const char *expected;
        } cases[] = {
            {"Scheda.Pmp", true, "Scheda_Pdf.Pmp"},
            {"SCHEDA.pmp", true, "Scheda_Pdf.Pmp"},
            {"scheda.pmp", false, "Scheda.Pmp"},
            {"Vuoto.Pmp", true, "Vuoto.Pmp"},      // an unusable duplicate is passed over
            {"Assente.Pmp", false, "Assente.Pmp"}, // no such file: the name as given
        };
        for (const auto &c : cases)
            EXPECT_EQ(TemplatePathForRequest(QString::fromUtf8(c.name), c.pdf),
                      WorkingFolder() + QLatin1Char('/') + QString::fromUtf8(c.expected))
                << c.name << " " << c.pdf;
    }
    LoadedMix m;
    PdfJobTarget job(path(QStringLiteral("bolla.pdf")), t.page);
    // A PDF request loads the duplicate, as its "pdf" description shows, and writes a file
    // starting with the PDF header.
    ASSERT_TRUE(PrintDocument(QStringLiteral("Bolla.Pmp"), false, true, true, m, &job));
    EXPECT_EQ(CurrentTemplate().description, QStringLiteral("pdf"));
    EXPECT_TRUE(readFile(QStringLiteral("bolla.pdf")).startsWith("%PDF"));
}

} // namespace

namespace {

// The PDF page follows the sheet's size and orientation, to within 1 mm. A width of 2100 with no
// height gives an A4 page.
TEST(PdfOutput, PageFollowsTheSheet)
{
    const struct
    {
        int width, height;
        double mmW, mmH;
    } cases[] = {{210, 297, 210, 297}, {297, 210, 297, 210}, {2100, 0, 210, 297}, {148, 105, 148, 105}};
    for (const auto &c : cases) {
        QTemporaryDir dir;
        TemplatePage pg;
        pg.sheetWidth = c.width;
        pg.sheetHeight = c.height;
        PdfJobTarget job(dir.filePath(QStringLiteral("p.pdf")), pg);
        QPaintDevice *dev = job.device();
        EXPECT_NEAR(dev->widthMM(), c.mmW, 1.0) << c.width << "x" << c.height;
        EXPECT_NEAR(dev->heightMM(), c.mmH, 1.0) << c.width << "x" << c.height;
    }
}

} // namespace

namespace {

// A job that fails where asked, counting what was tried.
class FailingJob : public PrintJobTarget
{
public:
    // The job draws into a small private image instead of a printer.
    explicit FailingJob(bool failBegin) : m_failBegin(failBegin), m_image(200, 300, QImage::Format_RGB32) {}
    QPaintDevice *device() override { return &m_image; }
    bool begin(QPainter &p) override
    {
        ++begins;
        // Counts every attempt. When failBegin is set it refuses before the painter starts.
        return !m_failBegin && p.begin(&m_image);
    }
    bool end(QPainter &p) override
    {
        p.end();
        // Always reports failure after the first page is drawn.
        return false; // the spooler refused the page
    }
    void abort(QPainter &p) override
    {
        ++aborts;
        PrintJobTarget::abort(p);
    }
    int begins = 0;
    int aborts = 0;

private:
    bool m_failBegin;
    QImage m_image;
};

// Whether the job fails at the start or at the end of the first page, it is tried once and aborted
// once. Only one error is shown, and the other two of the three copies are never attempted.
TEST_F(PrintDocumentTest, AFailingJobIsAbortedAndStopsTheCopies)
{
    PrintTemplate t = a4Template();
    ASSERT_TRUE(SaveTemplateFile(t, WorkingFolder() + QStringLiteral("/Bolla.Pmp")));
    LoadedMix m;
    for (bool failBegin : {true, false}) {
        Dialogs().clear();
        // Message state is cleared as well as the dialog log, so each pass starts with no earlier
        // error recorded.
        ResetMessageState();
        FailingJob job(failBegin);
        EXPECT_FALSE(PrintDocument(QStringLiteral("Bolla.Pmp"), false, false, true, m, &job, 3));
        EXPECT_EQ(job.begins, 1);
        EXPECT_EQ(job.aborts, 1);
        EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Durante la stampa")});
    }
}

// An aggregate column holds a bar code and every row has a value. The bar code is not moved by the
// 20-unit detail step, so it stays at Y 100 (pixel 400) and nothing is dark below pixel 440.
TEST_F(RenderTest, DetailBarCodesStayAtTheirPlace)
{
    PrintTemplate t = a4Template();
    t.page.detailStep = 20;
    t.page.barModuleWidth = 0.5;
    LoadedMix m;
    for (int r = 1; r <= 5; ++r)
        m.cell(3, r) = QStringLiteral("%1,5%").arg(r);
    RecParDoc2 &p = t.detail[DetailAggregati][2];
    p.hCodBar = 8;
    p.xCodBar = 10;
    p.yCodBar = 100;
    render(t, &m);
    EXPECT_GT(darkPixels(img, QRect(40, 400, 300, 32)), 0);
    // Not shifted by the detail step: nothing below the first bar code.
    EXPECT_EQ(darkPixels(img, QRect(0, 440, 900, 800)), 0);
}

} // namespace

namespace {

// Coordinates and lengths of 1e300 and font sizes of 100000 must render without crashing.
// RoundEven turns NaN into 0 and caps 1e300 at 100000000, which keeps such values within int
// range.
TEST_F(RenderTest, AbsurdNumbersFromAFileAreHarmless)
{
    PrintTemplate t = a4Template();
    t.header[41] = textAt(1e300, 20, 40, 100000);
    t.header[42] = textAt(10, 20, 1e300, 100000);
    t.figures[0] = {FigureRectangle, 0, 0, 1, -1e300, 1e300, 10, 1e300, QString()};
    t.constants[0].text = QStringLiteral("Testo");
    t.constants[0].place = textAt(10, 40, 30, 100000);
    LoadedMix m;
    m.Edit_Cli = QStringLiteral("Impresa");
    render(t, &m);
    EXPECT_EQ(RoundEven(std::nan("")), 0);
    EXPECT_EQ(RoundEven(1e300), 100000000);
    SUCCEED();
}

} // namespace
