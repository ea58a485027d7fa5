// Damaged template files and templates with absurd values: reading never
// crashes or hangs, what is read survives a save, and drawing such a template
// on the preview bitmap finishes with a bitmap of bounded size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <climits>
#include <cmath>

#include "foundation/numbers.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "printing/defaulttemplates.h"
#include "printing/renderer.h"
#include "printing/template.h"
#include "support/damage.h"
#include "support/testenv.h"

using quarztest::Damager;
using quarztest::Dialogs;

namespace {

// Parses the bytes into a fresh template, optionally copies out the load result, and serializes
// what was read. Calling it twice and comparing the two outputs checks that whatever a first read
// keeps is stable from then on.
QByteArray readThenWrite(const QByteArray &bytes, TemplateLoadResult *res = nullptr)
{
    PrintTemplate t;
    const TemplateLoadResult r = ParseTemplate(t, bytes, QStringLiteral("x.Pmp"));
    if (res)
        *res = r;
    return SerializeTemplate(t);
}

// Empty when both files hold the same lines, else the first that differs.
std::string difference(const QByteArray &a, const QByteArray &b)
{
    // Splitting only on '\n' leaves each line's trailing '\r' in place, so line-ending differences
    // also count as differing lines.
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return "line " + std::to_string(i + 1) + ": [" + la.value(i).left(80).toStdString() + "] then ["
                   + lb.value(i).left(80).toStdString() + "]";
    // An empty string means no line differs; callers compare against "".
    return {};
}

class RobustTemplateTest : public quarztest::ProgramFolderTest
{
protected:
    // Globals are reset before the working folder is set, so the reset cannot wipe that setting.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetMixGlobal();
        ResetRendererState();
        MixGlobal().dir.workingFolder = QStringLiteral(".");
    }
    void TearDown() override
    {
        // Renderer and mix state are reset before the base teardown, so nothing left by a drawing
        // test reaches the next test.
        ResetRendererState();
        ResetMixGlobal();
        ProgramFolderTest::TearDown();
    }

    // Draws on the preview bitmap and checks the bitmap's bounds.
    void preview(const PrintTemplate &t)
    {
        LoadedMix mix;
        RenderPreviewBitmap(t, mix, false, 1024);
        const QImage *img = PreviewBitmap();
        ASSERT_NE(img, nullptr);
        // The bound allows 2% plus 2 pixels over the maximum; a maximum of 1000 allows up to 1022.
        EXPECT_LE(img->width(), int(kPreviewMaxImageWidth * 1.02) + 2);
        EXPECT_LE(img->height(), int(kPreviewMaxImageHeight * 1.02) + 2);
    }
};

} // namespace

// One case in ten (i = 9, 19, …, 119, so 12 of the 120) is the signature line followed by 20000
// random lines. The other cases are damaged copies of a valid serialized default template. The
// Damager has a fixed seed. The check does not compare the first save with the damaged input. It
// only requires the second read-and-save to reproduce the first.
TEST(RobustTemplate, DamagedFilesReadAndSurviveASave)
{
    const QByteArray good = SerializeTemplate(BuildDefaultTemplate(1));
    Damager d(31u);
    for (int i = 0; i < 120; ++i) {
        const QByteArray bad = i % 10 == 9 ? TemplateSignature().toLatin1() + "\r\n" + d.randomLines(20000)
                                           : d.damage(good);
        const QByteArray once = readThenWrite(bad);
        const QByteArray twice = readThenWrite(once);
        ASSERT_EQ(difference(once, twice), "") << "case " << i;
    }
    // Clears whatever Dialogs() collected while reading damaged input.
    Dialogs().clear();
}

TEST(RobustTemplate, FileCutShortReadsWhatItHolds)
{
    const QByteArray good = SerializeTemplate(BuildDefaultTemplate(2));
    // The step is size/97 + 1, so a 970-byte file is cut at 0, 11, …, 968 (89 cuts). Cut 0 is an
    // empty file, and the last cut may stop short of the full size.
    for (qsizetype n = 0; n <= good.size(); n += good.size() / 97 + 1) {
        TemplateLoadResult r;
        const QByteArray once = readThenWrite(good.left(n), &r);
        ASSERT_EQ(difference(once, readThenWrite(once)), "") << "cut at " << n;
    }
    Dialogs().clear();
}

TEST(RobustTemplate, BytesOutsideTheCodePageSurviveASave)
{
    // Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252;
    // a description holding them must not turn into control characters.
    QByteArray bytes = SerializeTemplate(PrintTemplate());
    // Inserts at the start of the second line, which is read back below as index 1 of the saved
    // file.
    const qsizetype second = bytes.indexOf('\n') + 1;
    bytes.insert(second, QByteArray("A\x81\x8d\x8f\x90\x9dZ"));
    const QByteArray once = readThenWrite(bytes);
    const QByteArray twice = readThenWrite(once);
    EXPECT_EQ(difference(once, twice), "");
    const QByteArray line2 = once.split('\n').value(1);
    // chopped(1) drops the line's trailing '\r', which would otherwise fail the check for bytes of
    // at least 32.
    for (char c : line2.chopped(1))
        EXPECT_GE(uchar(c), 32) << "in [" << line2.toStdString() << "]";
}

TEST_F(RobustTemplateTest, AbsurdValuesDrawOnThePreview)
{
    PrintTemplate t = BuildDefaultTemplate(1);
    const double reals[] = {1e308, -1e308, 1e9, -1e9, 0, 0.5, 4.9e-324, -0.0};
    const int ints[] = {INT_MAX, INT_MIN, -1, 0, 1, 100000};
    int k = 0;
    for (auto &p : t.header) {
        // Both arrays are cycled by k; reals has 8 entries and ints has 6, so successive
        // placements get different pairs.
        const double r = reals[k % std::size(reals)];
        const int n = ints[k % std::size(ints)];
        ++k;
        // Lung1 stays 50 when |r| < 1, so 0, 0.5, the subnormal and -0.0 give no zero-length box;
        // huge magnitudes pass through.
        p.Lung1 = std::fabs(r) < 1 ? 50 : r;
        p.Lung2 = r;
        p.x1 = r;
        // k has already been incremented, so each placement gets its own row: 11, 12, ….
        p.y1 = 10 + k;
        p.x2 = 5;
        p.y2 = r;
        p.Size1 = n;
        // Negating INT_MIN would overflow, so INT_MIN maps to INT_MAX instead.
        p.Size2 = n == INT_MIN ? INT_MAX : -n;
        p.Styl1t = n;
        p.Alln1 = n;
        p.Colr1 = n;
        // Two placements in three get a 5000-character text; the third gets an empty one.
        p.Cart1 = k % 3 ? QString(5000, QLatin1Char('Z')) : QString();
        p.hCodBar = r;
        // Uses the next real in the cycle, so sCodBar differs from hCodBar.
        p.sCodBar = reals[(k + 1) % std::size(reals)];
        p.xCodBar = r;
        p.yCodBar = 5;
        p.Prefisso = QString(2000, QLatin1Char('P'));
    }
    for (auto &f : t.figures) {
        ++k;
        f.kind = k % 8;
        // C++ remainder keeps the sign, so thickness is 47 for INT_MAX, -48 for INT_MIN, -1 for -1
        // and 0 for 100000.
        f.thickness = ints[k % std::size(ints)] % 50;
        f.x1 = reals[k % std::size(reals)];
        // The offsets 3, 5 and 2 make each corner take a different real from the same cycle.
        f.x2 = reals[(k + 3) % std::size(reals)];
        f.y1 = reals[(k + 5) % std::size(reals)];
        f.y2 = reals[(k + 2) % std::size(reals)];
        f.lineColour = ints[k % std::size(ints)];
    }
    t.page.barModuleReduction = INT_MIN;
    t.page.barMaxLength = INT_MAX;
    t.page.fontSizeChange = INT_MAX;
    t.page.imprintX = INT_MIN;
    t.page.imprintY = INT_MAX;
    t.page.twoHorizontal = true;
    preview(t);
    Dialogs().clear();
}

TEST_F(RobustTemplateTest, AbsurdSheetSizesDrawOnThePreview)
{
    // Each row holds sheetWidth, sheetHeight, detailStep and topSpace, in that order.
    const int sizes[][4] = {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {1, INT_MAX, 1, INT_MIN},
                            {INT_MAX, 1, INT_MIN, INT_MAX},      {2000000000, 0, 1, 0},
                            {1, -5, INT_MAX, INT_MAX},           {3, 1, -100000, 100000}};
    for (const auto &s : sizes) {
        PrintTemplate t = BuildDefaultTemplate(2);
        t.page.sheetWidth = s[0];
        t.page.sheetHeight = s[1];
        t.page.detailStep = s[2];
        t.page.topSpace = s[3];
        // Halving before negating keeps INT_MIN in range: -(INT_MIN / 2) is 1073741824, whereas
        // -INT_MIN would overflow.
        t.page.leftSpace = -(s[3] / 2);
        t.page.twoVertical = true;
        preview(t);
    }
    Dialogs().clear();
}

TEST_F(RobustTemplateTest, PicturesThatAreMissingFoldersOrNotPictures)
{
    // Sets up a folder named like a picture, a file with only a PNG signature, and an empty BMP;
    // manca.png is never created.
    QDir(folder()).mkpath(QStringLiteral("cartella.png"));
    writeFile(QStringLiteral("rotta.png"), QByteArrayLiteral("\x89PNG\r\n\x1a\nnot really"));
    writeFile(QStringLiteral("vuota.bmp"), QByteArray());
    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::black);
    tiny.save(path(QStringLiteral("punto.png")));
    PrintTemplate t = BuildDefaultTemplate(1);
    const char *names[] = {"manca.png", "cartella.png", "rotta.png", "vuota.bmp"};
    for (const char *name : names) {
        for (auto &im : t.images) {
            im.insert = true;
            im.fileName = QLatin1String(name);
            im.x1 = 10;
            im.y1 = 10;
            // Zero as the second corner gives each missing or broken picture a box from (10,10)
            // back to the origin.
            im.x2 = 0;
            im.y2 = 0;
        }
        preview(t);
    }
    // A real picture stretched to absurd boxes.
    const int corners[][4] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, INT_MAX, 0}, {0, INT_MAX, 0, 0},
                              {5, 5, 5, 5}, {INT_MAX, 0, INT_MIN, 0}};
    // The 1×1 picture is drawn into boxes that span the whole int range, collapse to a line or
    // point, or run backwards.
    for (const auto &c : corners) {
        for (auto &im : t.images) {
            im.insert = true;
            im.fileName = QStringLiteral("punto.png");
            im.x1 = c[0];
            im.y1 = c[1];
            im.x2 = c[2];
            im.y2 = c[3];
        }
        preview(t);
    }
    Dialogs().clear();
}

TEST_F(RobustTemplateTest, DamagedFilesDrawOnThePreview)
{
    const QByteArray good = SerializeTemplate(BuildDefaultTemplate(1));
    // Each case applies damage twice on top of the valid file. Only templates that
    // TemplateIsUsable accepts go on to be drawn.
    Damager d(77u);
    for (int i = 0; i < 25; ++i) {
        PrintTemplate t;
        ParseTemplate(t, d.damage(d.damage(good)), QStringLiteral("x.Pmp"));
        if (TemplateIsUsable(t))
            preview(t);
    }
    Dialogs().clear();
}

TEST(RobustRenderer, HugeFontInASmallBoxShrinksToTheSizeThatFits)
{
    // A damaged template asks for the largest font in boxes far too small: the
    // size found is still the largest that fits (at least 5), found quickly.
    QImage img(800, 400, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 dpi, so the fonts are measured at a fixed screen resolution.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter painter(&img);
    PrintTemplate t;
    t.page.sheetWidth = 210;
    t.page.detailStep = 5;
    RenderOptions o;
    const QString text = QStringLiteral("Calcestruzzo C25/30 XC2 S4 Dmax 31,5");
    for (const int box : {1, 3, 40, 150, 300, 700}) {
        for (const int size : {720, 300, 40, 12}) {
            // A fresh renderer per case, with drawPage called first, keeps cases from sharing
            // renderer state.
            TemplateRenderer r(t, nullptr, painter, o);
            r.drawPage();
            int finalSize = 0;
            r.drawBoxedText(text, 1, QStringLiteral("Arial"), 0, size, 0, box, 100, 10, &finalSize);
            QFont f(QStringLiteral("Arial"));
            // The reference drops one point at a time until the text's advance fits the box or the
            // size reaches 5. For example, box 1 with size 720 ends at 5, and a starting size that
            // already fits is kept.
            int expected = size;
            f.setPointSize(expected);
            // Metrics are taken on img, so widths come out in the same pixels the renderer draws
            // into.
            if (box < QFontMetrics(f, &img).horizontalAdvance(text)) {
                do {
                    --expected;
                    f.setPointSize(expected);
                } while (box < QFontMetrics(f, &img).horizontalAdvance(text) && expected > 5);
            }
            EXPECT_EQ(finalSize, expected) << "box " << box << " size " << size;
        }
    }
}

TEST(RobustTemplate, OldMacLineEndsReadLikeCrLf)
{
    const QByteArray crlf = SerializeTemplate(BuildDefaultTemplate(3));
    QByteArray cr = crlf;
    // Every CRLF becomes a lone CR; both reads must give equal templates with a good signature and
    // no bad numbers.
    cr.replace("\r\n", "\r");
    PrintTemplate a, b;
    ParseTemplate(a, crlf, QStringLiteral("crlf.Pmp"));
    const TemplateLoadResult res = ParseTemplate(b, cr, QStringLiteral("cr.Pmp"));
    EXPECT_TRUE(res.signatureOk);
    EXPECT_FALSE(res.badNumbers);
    EXPECT_TRUE(a == b);
}

TEST(RobustTemplate, SheetHeightFromAHugeWidthStaysInRange)
{
    TemplatePage pg;
    // A zero height is derived from the width, and 210 gives 297. For extreme widths the derived
    // height saturates at INT_MAX or INT_MIN instead of wrapping.
    pg.sheetHeight = 0;
    pg.sheetWidth = INT_MAX;
    EXPECT_EQ(pg.effectiveHeight(), INT_MAX);
    pg.sheetWidth = INT_MIN;
    EXPECT_EQ(pg.effectiveHeight(), INT_MIN);
    pg.sheetWidth = 210;
    EXPECT_EQ(pg.effectiveHeight(), 297);
}

TEST_F(RobustTemplateTest, HugeFilePickedByMistakeReadsWithBoundedMemory)
{
    // A file of gigabytes (a film renamed, a disk image): read as a file cut
    // short, without loading it whole. The file is sparse, so it costs no disk.
    const QString big = path(QStringLiteral("grande.Pmp"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SerializeTemplate(BuildDefaultTemplate(1)));
        // qint64(6) << 30 is 6 GiB; the resize extends the file past the serialized template with
        // a hole.
        ASSERT_TRUE(f.resize(qint64(6) << 30));
    }
    PrintTemplate t;
    // Only the leading template text has to be recognised: the file opens and its signature is
    // accepted.
    const TemplateLoadResult r = LoadTemplateFile(t, big);
    EXPECT_TRUE(r.opened);
    EXPECT_TRUE(r.signatureOk);
    Dialogs().clear();
}

TEST_F(RobustTemplateTest, LongValuesOfADamagedRecordDrawOnThePreview)
{
    // A record edited by hand can hold very long texts; every template value
    // box then gets one.
    LoadedMix mix;
    // The same 20000-character text fills the number, client, edit fields and every grid cell,
    // while the total holds "1e308".
    const QString longText = QString(20000, QLatin1Char('W'));
    mix.number = longText;
    mix.Edit_Cli = longText;
    mix.Edit1 = longText;
    mix.Edit_TotMc = QStringLiteral("1e308");
    for (auto &row : mix.grid)
        for (auto &cell : row)
            cell = longText;
    for (int which = 1; which <= 3; ++which) {
        RenderPreviewBitmap(BuildDefaultTemplate(which), mix, false, 1024);
        ASSERT_NE(PreviewBitmap(), nullptr);
    }
    Dialogs().clear();
}

TEST_F(RobustTemplateTest, AbsurdFontSizeSettingsOnPreviewAndPdf)
{
    // "Dimensioni carattere di stampa" from a damaged "MixSys.dat" and a
    // template's printer size change from a damaged file.
    for (const int base : {INT_MAX, 100000, -5, 0}) {
        for (const int change : {INT_MAX, INT_MIN, -100000, 0}) {
            MixGlobal().local.printFontSize = base;
            PrintTemplate t = BuildDefaultTemplate(1);
            t.page.fontSizeChange = change;
            RenderPreviewBitmap(t, LoadedMix(), false, 1024);
            ASSERT_NE(PreviewBitmap(), nullptr);
            PdfJobTarget pdf(path(QStringLiteral("out.pdf")), t.page);
            EXPECT_TRUE(RenderOnJob(t, LoadedMix(), pdf)) << base << " " << change;
        }
    }
    Dialogs().clear();
}

TEST(RobustTemplate, HandEditedTextsReadAsTheyWillBeSaved)
{
    PrintTemplate t;
    t.description = QStringLiteral("Bolla");
    t.constants[0].text = QStringLiteral("Via Roma");
    QByteArray bytes = SerializeTemplate(t);
    // Explicit lengths keep the embedded bytes; without the 9, the NUL would end "Via\0 Roma" at
    // "Via". The read drops the control byte, the tab and the NUL.
    bytes.replace("Bolla", QByteArray("Bol\x01la\t", 7));
    bytes.replace("Via Roma", QByteArray("Via\0 Roma", 9));
    PrintTemplate r;
    ParseTemplate(r, bytes, QStringLiteral("x.Pmp"));
    EXPECT_EQ(r.description, QStringLiteral("Bolla"));
    EXPECT_EQ(r.constants[0].text, QStringLiteral("Via Roma"));
}

TEST(RobustTemplate, CharactersOutsideTheCodePageAreSavedAsQuestionMarks)
{
    PrintTemplate t;
    // U+4E2D has no Windows-1252 byte, so it is saved as '?'. The euro sign does have one and
    // survives.
    t.description = QStringLiteral("Bolla \u4e2d \u20ac");
    PrintTemplate r;
    ParseTemplate(r, SerializeTemplate(t), QStringLiteral("x.Pmp"));
    EXPECT_EQ(r.description, QStringLiteral("Bolla ? \u20ac"));
}

TEST(RobustTemplate, HugeExpressionLinesReadAsBadNumbers)
{
    QByteArray expression;
    // 250000 copies of "1,5+" make a 1,000,000-byte line that ends in '+'.
    for (int i = 0; i < 250000; ++i)
        expression += "1,5+";
    PrintTemplate t;
    t.header[0].Lung1 = 40;
    t.header[0].Size1 = 11;
    QList<QByteArray> lines = SerializeTemplate(t).split('\n');
    // The trailing '\r' keeps the CRLF ending of the serialized line that is replaced.
    lines[2] = expression + '\r'; // Lung1 of the first placement
    lines[8] = expression + '\r'; // its Size1
    PrintTemplate r;
    const TemplateLoadResult res = ParseTemplate(r, lines.join('\n'), QStringLiteral("x.Pmp"));
    // Both overlong lines are flagged as bad numbers, and their fields are read as 0.
    EXPECT_TRUE(res.badNumbers);
    EXPECT_EQ(r.header[0].Lung1, 0);
    EXPECT_EQ(r.header[0].Size1, 0);
    Dialogs().clear();
}
