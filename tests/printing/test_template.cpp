/*
 * Checks the print template's text file. SaveTemplateFile and SerializeTemplate write it,
 * LoadTemplateFile and ParseTemplate read it back, and LoadTemplate fills the process-wide
 * CurrentTemplate through the same routines. Most tests build a template, turn its bytes into
 * lines with fileLines, check or change lines at fixed places, and rebuild bytes with joinLines to
 * parse them again. Reports go to the Dialogs recorder, so each test also checks which messages
 * were raised, if any.
 */
#include <gtest/gtest.h>

#include <QStringDecoder>

#include "foundation/numbers.h"
#include "printing/template.h"
#include "support/fulldisk.h"
#include "support/pipes.h"
#include "support/testenv.h"

namespace {

using quarztest::Dialogs;

// Line numbers (1-based) inside a complete file.
constexpr int kHeaderBlockStart = 3;                       // header row 1
constexpr int kPageStart = 2 + 60 * 5 * 22 + 240 * 23 + 180 * 9 + 4 * 8 + 1;
constexpr int kAutoShrinkLine = kPageStart + 13;

// Splits raw file bytes the way the files are written: the bytes are decoded as Windows-1252 and
// cut at CRLF.
QStringList fileLines(const QByteArray &bytes)
{
    QString s = QStringDecoder("windows-1252").decode(bytes);
    QStringList l = s.split(QStringLiteral("\r\n"));
    // The closing CRLF leaves one empty element after the split; dropping it makes the list length
    // equal to the file's line count, which the tests compare with TemplateFileLines.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Inverse of fileLines: joins with CRLF, adds back the closing CRLF that fileLines drops, and
// encodes to Windows-1252 so that edited lines can be parsed or written as a real file.
QByteArray joinLines(const QStringList &lines)
{
    return QStringEncoder("windows-1252").encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Fills every field of one placement with values that shift with seed, so neighbouring rows differ
// and a row read into the wrong slot shows up as a mismatch.
RecParDoc2 fullPlacement(int seed)
{
    RecParDoc2 p;
    p.Cart1 = QStringLiteral("Arial");
    // The accented letter here and the degree sign in the suffix are Windows-1252 characters, so
    // the round trip also checks the code page.
    p.Cart2 = QString::fromUtf8("Courier New è");
    // Alignment stays in 100..103 and 0..3 and style in 0..15, which are the ranges the file packs
    // as alignment × 100 + style on one line. Seed 0 gives Alln1 100 and Styl1t 0, hence the
    // "10000" expected in RoundTripKeepsEveryValue.
    p.Alln1 = 100 + seed % 4;
    p.Alln2 = seed % 4;
    p.Styl1t = seed % 16;
    p.Styl2t = 15 - seed % 16;
    p.Size1 = 8 + seed % 5;
    p.Size2 = 12;
    p.Colr1 = 255 + seed;
    p.Colr2 = 16777215;
    p.Lung1 = 12.5;
    // Lung2 is above one thousand, so the file shows whether large numbers are written without
    // digit grouping ("1234,5").
    p.Lung2 = 1234.5 + seed;
    p.x1 = 10.25;
    p.x2 = 2000;
    // A value with four decimals checks that the file keeps more than the two decimals the editor
    // grids show.
    p.y1 = 0.0625;
    p.y2 = 297;
    p.xCodBar = 15;
    p.yCodBar = 40.5;
    p.hCodBar = 10;
    p.sCodBar = 0.33;
    // DisCodBarOk and DisParamOk are always opposite for one seed, so across rows each flag is
    // written both true and false.
    p.DisCodBarOk = seed % 2;
    p.DisParamOk = !(seed % 2);
    p.Prefisso = QStringLiteral("N.");
    p.Suffisso = QString::fromUtf8("°C");
    return p;
}

// Builds a template with non-default values in every block: all header rows, each of the four
// detail kinds, constants, figures, pictures and page settings. A round trip can then compare it
// whole with operator==.
PrintTemplate fullTemplate()
{
    PrintTemplate t;
    t.description = QString::fromUtf8("Bolla di consegna – prova");
    for (int i = 0; i < PrintTemplate::HeaderRows; ++i)
        t.header[size_t(i)] = fullPlacement(i);
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < PrintTemplate::DetailRows; ++i)
            t.detail[size_t(k)][size_t(i)] = fullPlacement(i + 7 * k);
    for (int i = 0; i < PrintTemplate::ConstantRows; ++i) {
        t.constants[size_t(i)].place = fullPlacement(i + 3);
        t.constants[size_t(i)].text = QStringLiteral("[RigaInd1] riga ") + QString::number(i);
    }
    for (int i = 0; i < PrintTemplate::FigureRows; ++i) {
        TemplateFigure &f = t.figures[size_t(i)];
        // Kinds cycle through 1..6 and thickness through 1..3, so no figure is left with kind 0 or
        // thickness 0.
        f.kind = 1 + i % 6;
        f.lineColour = i * 1000;
        f.backColour = 0xE8FFFF;
        f.thickness = 1 + i % 3;
        f.x1 = 10;
        f.x2 = 200.5;
        f.y1 = 20;
        f.y2 = 1500.75;
        f.note = QStringLiteral("nota ") + QString::number(i);
    }
    for (int i = 0; i < 4; ++i) {
        TemplateImage &im = t.images[size_t(i)];
        im.insert = true;
        im.fileName = QStringLiteral("Logo%1.png").arg(i);
        im.x1 = 5 + i;
        im.x2 = 60;
        im.y1 = 7;
        im.y2 = 0;
        im.centreX = i % 2;
        im.centreY = !(i % 2);
    }
    TemplatePage &pg = t.page;
    pg.sheetHeight = 297;
    pg.sheetWidth = 210;
    pg.detailStep = 6;
    pg.topSpace = 3;
    // The negative left space and, below, the negative font size change check that signed page
    // values survive the file.
    pg.leftSpace = -2;
    pg.placeImprint = true;
    pg.imprintX = 12;
    pg.imprintY = 280;
    pg.twoVertical = true;
    pg.stretchDraw = true;
    pg.twoHorizontal = false;
    pg.fontSizeChange = -2;
    pg.barModuleReduction = 15;
    // Auto-shrink off is the case the file stores as "1", checked at kAutoShrinkLine.
    pg.autoShrink = false;
    pg.barModuleWidth = 0.375;
    pg.barMaxLength = 20;
    pg.detailColumns = true;
    pg.detailColumnCount = 3;
    pg.detailColumnWidth = 62.5;
    pg.suppressImprint = true;
    return t;
}

class TemplateFileTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Number formatting and the shared template state are reset after the base setup, so a
        // test that changes either cannot alter the next one's results.
        ResetNumberSettings();
        ResetTemplateState();
    }
};

TEST_F(TemplateFileTest, DefaultsOfANewTemplate)
{
    PrintTemplate t;
    // Width and one figure's thickness are changed first, so ResetTemplate must overwrite earlier
    // edits and not only fill an untouched template.
    t.page.sheetWidth = 99;
    t.figures[3].thickness = 7;
    ResetTemplate(t);
    EXPECT_EQ(t.page.sheetWidth, 0);
    EXPECT_EQ(t.page.imprintX, 1);
    EXPECT_EQ(t.page.imprintY, 279);
    EXPECT_TRUE(t.page.autoShrink);
    for (const auto &im : t.images) {
        EXPECT_TRUE(im.centreX);
        EXPECT_TRUE(im.centreY);
        EXPECT_FALSE(im.insert);
    }
    for (const auto &f : t.figures)
        EXPECT_EQ(f.thickness, 1);
    // A reset header row counts as inactive.
    EXPECT_FALSE(t.header[0].isActive());
}

TEST_F(TemplateFileTest, RoundTripKeepsEveryValue)
{
    const PrintTemplate t = fullTemplate();
    // Saves to a real file, then checks raw lines at known places before reading the file back.
    ASSERT_TRUE(SaveTemplateFile(t, path(QStringLiteral("Prova.Pmp"))));
    const QStringList lines = fileLines(readFile(QStringLiteral("Prova.Pmp")));
    ASSERT_EQ(lines.size(), TemplateFileLines);
    // The first line is the signature that loading checks; see WrongSignatureKeepsTheDefaults for
    // a mismatch.
    EXPECT_EQ(lines[0], QStringLiteral("File parametri documento per Vel win"));
    // Header row 1: Lung1 twelve and a half, Lung2 past a thousand (never grouped in files).
    EXPECT_EQ(lines[kHeaderBlockStart - 1], QStringLiteral("12,5"));
    EXPECT_EQ(lines[kHeaderBlockStart], QStringLiteral("1234,5"));
    // Packed alignment and style: 100 × 100 + style.
    EXPECT_EQ(lines[kHeaderBlockStart + 3], QStringLiteral("10000"));
    EXPECT_EQ(lines[kAutoShrinkLine - 1], QStringLiteral("1")); // reduction off is stored as 1

    PrintTemplate back;
    // A good load reports the file opened, the signature matched and no bad numbers.
    const TemplateLoadResult r = LoadTemplateFile(back, path(QStringLiteral("Prova.Pmp")));
    EXPECT_TRUE(r.opened);
    EXPECT_TRUE(r.signatureOk);
    EXPECT_FALSE(r.badNumbers);
    // Whole-template equality shows that every field came back, including the four-decimal y1 and
    // the non-Latin-1 description.
    EXPECT_TRUE(back == t);
    // Any message box raised during save or load fails the test and prints its texts.
    EXPECT_TRUE(Dialogs().boxTexts().isEmpty()) << Dialogs().boxTexts().join(QStringLiteral("\n")).toStdString();

    // The process-wide template goes through the same routines.
    EXPECT_TRUE(LoadTemplate(path(QStringLiteral("Prova.Pmp"))));
    EXPECT_TRUE(CurrentTemplate() == t);
}

TEST_F(TemplateFileTest, EveryBlockAtItsPlaceInTheFile)
{
    // Distinct marks in each kind of block, then the lines where the layout
    // puts them (1-based), so that reader and writer cannot agree on a wrong
    // order between themselves.
    PrintTemplate t;
    t.description = QStringLiteral("descrizione");
    t.header[0].Cart1 = QStringLiteral("testata1");
    t.detail[DetailAggregati][0].Cart1 = QStringLiteral("aggregati1");
    t.detail[DetailCemento][0].Cart1 = QStringLiteral("cemento1");
    t.detail[DetailAcqua][0].Cart1 = QStringLiteral("acqua1");
    t.detail[DetailAdditivo][0].Cart1 = QStringLiteral("additivo1");
    t.header[1].Cart1 = QStringLiteral("testata2");
    t.detail[DetailAdditivo][59].Suffisso = QStringLiteral("additivo60");
    t.constants[0].place.Cart1 = QStringLiteral("costante1");
    t.constants[0].text = QStringLiteral("testo1");
    t.constants[239].text = QStringLiteral("testo240");
    // The brace order is kind, line colour, background, thickness, X1, X2, Y1, Y2, note. In the
    // file the background moves after Y2, as the cases at 12123–12131 show; FigureFilledRect is
    // written as "5".
    t.figures[0] = {FigureFilledRect, 111, 555, 3, 11, 22, 33, 44, QStringLiteral("nota1")};
    // Picture fields in file order: insert, name, X1, X2, Y1, Y2, centre X, centre Y. True is
    // written "1" and false "0".
    t.images[0] = {true, QStringLiteral("logo.bmp"), 5, 6, 7, 8, false, true};
    // The fourth picture's name is at 13768, that is 13743 + 3 × 8 + 1.
    t.images[3].fileName = QStringLiteral("foto4.jpg");
    t.page.sheetHeight = 297;
    t.page.suppressImprint = true;
    t.header[60].Cart1 = QStringLiteral("testata61");
    t.header[239].Suffisso = QStringLiteral("testata240");
    // SerializeTemplate yields the same lines as a save without touching a file. In each 22-line
    // placement Cart1 is the third line and Suffisso the last.
    const QStringList lines = fileLines(SerializeTemplate(t));
    ASSERT_EQ(lines.size(), TemplateFileLines);
    // Each case gives a 1-based file line and its expected text; the loop below indexes with line
    // − 1.
    const struct
    {
        int line;
        const char *text;
    } cases[] = {
        {2, "descrizione"},
        {3 + 2, "testata1"},
        {25 + 2, "aggregati1"},
        {47 + 2, "cemento1"},
        {69 + 2, "acqua1"},
        {91 + 2, "additivo1"},
        {113 + 2, "testata2"},
        {6602, "additivo60"},        // last line of the 60 groups
        {6603 + 2, "costante1"},
        {6625, "testo1"},
        {12122, "testo240"},
        {12123, "5"},                 // figure 1: kind, line colour, thickness, X1, X2, Y1, Y2, background, note
        {12124, "111"},
        {12125, "3"},
        {12126, "11"},
        {12127, "22"},
        {12128, "33"},
        {12129, "44"},
        {12130, "555"},
        {12131, "nota1"},
        {13743, "1"},                 // picture 1: insert, name, X1, X2, Y1, Y2, centre X, centre Y
        {13744, "logo.bmp"},
        {13745, "5"},
        {13746, "6"},
        {13747, "7"},
        {13748, "8"},
        {13749, "0"},
        {13750, "1"},
        {13768, "foto4.jpg"},
        {13775, "297"},               // page setting 1
        {13794, "1"},                 // page setting 20
        {13795 + 2, "testata61"},
        {17754, "testata240"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lines[c.line - 1], QString::fromUtf8(c.text)) << "line " << c.line;
}

TEST_F(TemplateFileTest, AutoShrinkOnIsStoredInverted)
{
    // A default PrintTemplate has auto-shrink on, written as "0". Its imprint position 1, 279 is
    // written as the sixth and seventh page settings.
    PrintTemplate t;
    const QStringList lines = fileLines(SerializeTemplate(t));
    EXPECT_EQ(lines[kAutoShrinkLine - 1], QStringLiteral("0"));
    EXPECT_EQ(lines[kPageStart + 6 - 1], QStringLiteral("1"));   // imprint X
    EXPECT_EQ(lines[kPageStart + 7 - 1], QStringLiteral("279")); // imprint Y
}

TEST_F(TemplateFileTest, PackedAlignmentAndStyleAreSplit)
{
    QStringList lines = fileLines(SerializeTemplate(PrintTemplate()));
    lines[kHeaderBlockStart + 3] = QStringLiteral("10203");
    lines[kHeaderBlockStart + 4] = QStringLiteral("309");
    PrintTemplate t;
    ParseTemplate(t, joinLines(lines), QStringLiteral("x"));
    EXPECT_EQ(t.header[0].Alln1, 102);
    EXPECT_EQ(t.header[0].Styl1t, 3);
    EXPECT_EQ(t.header[0].Alln2, 3);
    EXPECT_EQ(t.header[0].Styl2t, 9);
}

TEST_F(TemplateFileTest, FileEndingAfterThePageSettingsReadsWithoutComplaint)
{
    PrintTemplate t = fullTemplate();
    QStringList lines = fileLines(SerializeTemplate(t));
    lines = lines.mid(0, kPageStart + 19); // up to the 20th page setting
    PrintTemplate back;
    const TemplateLoadResult r = ParseTemplate(back, joinLines(lines), QStringLiteral("corto.Pmp"));
    // A file that stops there still counts as fully read: the signature is fine, no bad numbers
    // are reported and no dialog opens.
    EXPECT_TRUE(r.signatureOk);
    EXPECT_FALSE(r.badNumbers);
    EXPECT_TRUE(Dialogs().boxTexts().isEmpty());
    EXPECT_TRUE(back.page == t.page);
    EXPECT_TRUE(back.header[59] == t.header[59]);
    // Header rows past the cut stay at the RecParDoc2 defaults, while header index 59, the last
    // one written before the page settings, is read.
    EXPECT_TRUE(back.header[60] == RecParDoc2());
    EXPECT_TRUE(back.header[239] == RecParDoc2());
}

TEST_F(TemplateFileTest, WrongSignatureKeepsTheDefaults)
{
    QStringList lines = fileLines(SerializeTemplate(fullTemplate()));
    // Only the signature line changes; everything after it is still valid.
    lines[0] = QStringLiteral("File parametri qualunque");
    writeFile(QStringLiteral("Errato.Pmp"), joinLines(lines));
    // t starts filled, so the expectation below shows that a wrong signature resets it to the
    // defaults and reads none of the following lines.
    PrintTemplate t = fullTemplate();
    const TemplateLoadResult r = LoadTemplateFile(t, path(QStringLiteral("Errato.Pmp")));
    EXPECT_TRUE(r.opened);
    EXPECT_FALSE(r.signatureOk);
    EXPECT_TRUE(t == PrintTemplate());
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: File parametri errato")});
}

TEST_F(TemplateFileTest, MissingFileIsSilent)
{
    // A missing file also leaves t at the defaults but, unlike a wrong signature, opens no dialog
    // at all.
    PrintTemplate t = fullTemplate();
    EXPECT_FALSE(LoadTemplateFile(t, path(QStringLiteral("Manca.Pmp"))).opened);
    EXPECT_TRUE(t == PrintTemplate());
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

TEST_F(TemplateFileTest, PipeIsNotReadAndNeverBlocks)
{
    // Puts a named pipe where the template file would be. Loading it must report not opened
    // instead of waiting for a writer.
    quarztest::Pipe pipe(QStringLiteral("Bolla.Pmp"));
    if (!pipe.made())
        GTEST_SKIP() << "no named pipes here";
    EXPECT_TRUE(quarztest::FinishesWithoutAWriter(pipe, [&] {
        PrintTemplate t;
        EXPECT_FALSE(LoadTemplateFile(t, pipe.path()).opened);
    }));
}

TEST_F(TemplateFileTest, BadNumbersGiveZeroAndOneReport)
{
    QStringList lines = fileLines(SerializeTemplate(fullTemplate()));
    lines[kHeaderBlockStart - 1] = QStringLiteral("dodici");   // Lung1 of header 1
    lines[kHeaderBlockStart + 5] = QStringLiteral("grande");   // Size1 of header 1
    lines[kPageStart] = QStringLiteral("ventuno");             // sheet width
    writeFile(QStringLiteral("Numeri.Pmp"), joinLines(lines));
    PrintTemplate t;
    const TemplateLoadResult r = LoadTemplateFile(t, path(QStringLiteral("Numeri.Pmp")));
    // Each unreadable number becomes 0 and reading carries on to the end. One error report names
    // the file.
    EXPECT_TRUE(r.badNumbers);
    EXPECT_EQ(t.header[0].Lung1, 0);
    EXPECT_EQ(t.header[0].Size1, 0);
    EXPECT_EQ(t.page.sheetWidth, 0);
    // Lung2, on the line right after the first bad one, still holds its saved value.
    EXPECT_EQ(t.header[0].Lung2, fullTemplate().header[0].Lung2); // reading went on
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList{QStringLiteral("Errore: Dati numerici errati -> ") + path(QStringLiteral("Numeri.Pmp"))});
}

TEST_F(TemplateFileTest, FigureNotesFromTheirDirection)
{
    PrintTemplate t;
    // The lambda takes x1, x2, y1, y2 in that order, unlike the figure helper of the ops tests,
    // which takes x1, y1, x2, y2.
    auto fig = [&](int i, double x1, double x2, double y1, double y2, int thick, const char *note) {
        TemplateFigure &f = t.figures[size_t(i)];
        // Every figure here is kind 2, the line kind that the grids show as "2-Linea".
        f.kind = 2;
        f.x1 = x1;
        f.x2 = x2;
        f.y1 = y1;
        f.y2 = y2;
        f.thickness = thick;
        f.note = QString::fromUtf8(note);
    };
    fig(0, 50, 50, 10, 200, 1, "");          // vertical
    fig(1, 10, 190, 40, 40, 2, "");          // horizontal
    fig(2, 10, 190, 40, 80, 1, "");          // slanted: no note
    fig(3, 50, 50, 10, 200, 0, "");          // not drawn: no note
    fig(4, 0, 0, 10, 200, 1, "");            // X1 not above 0: no note
    fig(5, 50, 50, 10, 200, 1, "mia");       // the user's note stays
    PrintTemplate back;
    // After a write and a read, an empty note of a drawn line with X1 above 0 becomes "Verticale"
    // when X1 equals X2, or "Orizzontale" when Y1 equals Y2. Slanted lines, lines of thickness 0,
    // lines with X1 at 0 and notes already set are left alone.
    ParseTemplate(back, SerializeTemplate(t), QStringLiteral("x"));
    EXPECT_EQ(back.figures[0].note, QStringLiteral("Verticale"));
    EXPECT_EQ(back.figures[1].note, QStringLiteral("Orizzontale"));
    EXPECT_EQ(back.figures[2].note, QString());
    EXPECT_EQ(back.figures[3].note, QString());
    EXPECT_EQ(back.figures[4].note, QString());
    EXPECT_EQ(back.figures[5].note, QStringLiteral("mia"));
}

TEST_F(TemplateFileTest, TextsAreTrimmedAndCleanedOnWriting)
{
    PrintTemplate t;
    // Outer blanks are trimmed and the tab and newline removed, so "  due\tparole \n" comes back
    // as "dueparole"; a constant's text is trimmed the same way.
    t.description = QStringLiteral("  due\tparole \n");
    t.constants[0].text = QStringLiteral(" [RigaInd2] ");
    PrintTemplate back;
    ParseTemplate(back, SerializeTemplate(t), QStringLiteral("x"));
    EXPECT_EQ(back.description, QStringLiteral("dueparole"));
    EXPECT_EQ(back.constants[0].text, QStringLiteral("[RigaInd2]"));
}

TEST_F(TemplateFileTest, SheetHeightBelowTwoFollowsTheWidth)
{
    // effectiveHeight returns the stored height when it is at least 2. Below that it derives a
    // height from the width: 210 gives 297, and 148 gives 209, matching 148 × 297 / 210 ≈ 209.31.
    TemplatePage pg;
    pg.sheetWidth = 210;
    for (int h : {0, 1}) {
        pg.sheetHeight = h;
        EXPECT_EQ(pg.effectiveHeight(), 297);
    }
    pg.sheetHeight = 2;
    // Height 2 is the smallest height that is kept as stored.
    EXPECT_EQ(pg.effectiveHeight(), 2);
    pg.sheetWidth = 148;
    pg.sheetHeight = 0;
    EXPECT_EQ(pg.effectiveHeight(), 209); // 209.31
}

TEST_F(TemplateFileTest, SaveFailureIsShown)
{
    // The target lies in subfolders the test never creates, so the save fails with one error whose
    // text starts as below.
    EXPECT_FALSE(SaveTemplateFile(PrintTemplate(), path(QStringLiteral("manca/dentro/x.Pmp"))));
    ASSERT_EQ(Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(Dialogs().errorTexts()[0].startsWith(QStringLiteral("Errore: Modello di stampa non salvato (")));
}

TEST_F(TemplateFileTest, SaveOnAFullDiskKeepsTheOldTemplate)
{
    PrintTemplate t = fullTemplate();
    // The first save succeeds; its bytes are kept to compare after the failing save.
    ASSERT_TRUE(SaveTemplateFile(t, path(QStringLiteral("Bolla.Pmp"))));
    const QByteArray before = readFile(QStringLiteral("Bolla.Pmp"));
    t.description = QStringLiteral("cambiato");
    {
        // While in scope, FullDisk limits written file size to 4096 bytes, far below a full
        // template of over 17000 lines. Where no such limit exists the test is skipped.
        quarztest::FullDisk disk(4096);
        if (!disk.active())
            GTEST_SKIP() << "no file-size limit here";
        EXPECT_FALSE(SaveTemplateFile(t, path(QStringLiteral("Bolla.Pmp"))));
    }
    // The failed save must leave the earlier file byte for byte as it was, with exactly one
    // report.
    EXPECT_EQ(readFile(QStringLiteral("Bolla.Pmp")), before);
    ASSERT_EQ(Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(Dialogs().errorTexts()[0].startsWith(QStringLiteral("Errore: Modello di stampa non salvato (")));
}

TEST(TemplateNames, PdfDuplicates)
{
    // The PDF duplicate appends "_Pdf" to the base name; lookups try the name with "_PDF" and then
    // with "PDF" appended, in that order.
    EXPECT_EQ(PdfDuplicateBaseName(QStringLiteral("MixDef001")), QStringLiteral("MixDef001_Pdf"));
    EXPECT_EQ(PdfLookupBaseNames(QStringLiteral("MixDef001")),
              (QStringList{QStringLiteral("MixDef001_PDF"), QStringLiteral("MixDef001PDF")}));
}

} // namespace
