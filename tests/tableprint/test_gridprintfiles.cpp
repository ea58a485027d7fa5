// Files of the grid print: the caller's ".Dst" parameters, the named "~01"
// configurations, the note files and the chooser's list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include "foundation/paths.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "support/testenv.h"
#include "tableprint/filechooser.h"
#include "tableprint/gridprintconfig.h"
#include "tableprint/notebuffer.h"

namespace {

// Gives many fields values that stand out from a default GridPrintParams, among them three fonts
// with different names and a fractional line spacing, so a round trip that drops or swaps a field
// fails the equality checks below.
GridPrintParams Unusual()
{
    GridPrintParams p;
    p.copies = 3;
    p.marginLeft = 12;
    p.marginRight = 7;
    p.marginTop = 15;
    p.marginBottom = 9;
    p.lineColour = 255;
    // A fractional value shows how the decimal is written: the .Dst file holds it as "1,5", with a
    // comma.
    p.lineSpacing = 1.5;
    p.blockSpacing = 4;
    p.fontSizeChange = -2;
    p.previewZoom = 7;
    p.previewOrientation = 1;
    p.tableFont = {QStringLiteral("Courier New"), 3, 9, 128};
    p.headingFont = {QStringLiteral("Arial"), 1, 14, 0};
    p.closingFont = {QStringLiteral("Times New Roman"), 2, 8, 65280};
    p.closingPrint = true;
    p.headingPrint = true;
    p.headingEveryPage = true;
    p.headingBorder = true;
    p.closingBorder = true;
    p.printGrid = false;
    p.averageColumns = false;
    p.maxColumnChars = 30;
    p.truncate = true;
    return p;
}

// Each test starts from the program folder set up by the base fixture, then resets the shared mix
// record and the last-used settings, so a letterhead or a chooser font size set by one test cannot
// reach the next.
class GridPrintFiles : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetMixGlobal();
        ResetLastUsed();
    }
};

TEST_F(GridPrintFiles, DstRoundTripAndLayout)
{
    const GridPrintParams p = Unusual();
    // The file is the caller's name plus ".Dst" in the program folder; a name made only of blanks
    // falls back to "Default.Dst".
    const QString file = GridPrintDstPath(QStringLiteral("DsDatSys"));
    EXPECT_EQ(file, path(QStringLiteral("DsDatSys.Dst")));
    EXPECT_EQ(GridPrintDstPath(QStringLiteral("  ")), path(QStringLiteral("Default.Dst")));
    ASSERT_TRUE(WriteGridPrintDst(file, p));

    // Splitting on '\n' leaves the '\r' on each line and one empty piece after the last CR LF,
    // hence 35 pieces for 34 lines.
    const QList<QByteArray> lines = readFile(QStringLiteral("DsDatSys.Dst")).split('\n');
    ASSERT_EQ(lines.size(), 35); // 34 lines, each closed by CR LF
    EXPECT_EQ(lines[0], "Vesione291203\r");
    EXPECT_EQ(lines[7], "1,5\r");          // line spacing, format code 17
    EXPECT_EQ(lines[11], "Courier New\r"); // table font name
    EXPECT_EQ(lines[33], "0\r");           // reserved

    // Reading the written file must give back every field unchanged and show no error dialog.
    GridPrintParams back;
    ReadGridPrintDst(file, back);
    EXPECT_EQ(back, p);
    EXPECT_TRUE(quarztest::Dialogs().errorTexts().isEmpty());
}

TEST_F(GridPrintFiles, DstShortBadAndMissing)
{
    // A short file sets what it holds; the rest keeps the window's defaults.
    const GridPrintParams defaults;
    GridPrintParams p;
    bool bad = false;
    // Index 0 is not read as a value. Then "20" sets the left margin, "abc" is not a number so the
    // right margin becomes 0 and bad is raised, and "5" sets the top margin; the list ends there,
    // so the bottom margin and the fonts keep their defaults.
    ParseGridPrintDst({QStringLiteral("qualsiasi"), QStringLiteral("20"), QStringLiteral("abc"),
                       QStringLiteral("5")},
                      p, bad);
    EXPECT_EQ(p.marginLeft, 20);
    EXPECT_EQ(p.marginRight, 0); // bad number → 0
    EXPECT_TRUE(bad);
    EXPECT_EQ(p.marginTop, 5);
    EXPECT_EQ(p.marginBottom, defaults.marginBottom);
    EXPECT_EQ(p.tableFont, defaults.tableFont);

    // Blank font name reads as Arial; the zoom is kept inside the slider.
    QStringList lines = GridPrintDstLines(Unusual());
    lines[11] = QStringLiteral("  ");
    lines[30] = QStringLiteral("99");
    bad = false;
    ParseGridPrintDst(lines, p, bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(p.tableFont.name, QStringLiteral("Arial"));
    EXPECT_EQ(p.previewZoom, PreviewZoomMax);

    // Reading reports bad numbers with the file name; a missing file changes nothing.
    writeFile(QStringLiteral("Bad.Dst"), "Vesione291203\r\nabc\r\n");
    GridPrintParams q;
    ReadGridPrintDst(path(QStringLiteral("Bad.Dst")), q);
    ASSERT_EQ(quarztest::Dialogs().boxTexts().size(), 1);
    EXPECT_TRUE(quarztest::Dialogs().boxTexts().first().contains(QStringLiteral("Bad.Dst")));
    // A missing file is not reported: the parameters passed in come back equal to Unusual().
    GridPrintParams r = Unusual();
    ReadGridPrintDst(path(QStringLiteral("Nessuno.Dst")), r);
    EXPECT_EQ(r, Unusual());
}

TEST_F(GridPrintFiles, ALineSpacingThatIsNotAPositiveNumberKeepsTheDefault)
{
    // Rows would be drawn on top of one another (0) or upwards (negative).
    for (const QString &bad : {QStringLiteral("0"), QStringLiteral("-1,5"), QStringLiteral("abc"),
                               QStringLiteral("NaN"), QStringLiteral("1e999")}) {
        QStringList lines = GridPrintDstLines(Unusual());
        lines[7] = bad;
        GridPrintParams p;
        bool flag = false;
        ParseGridPrintDst(lines, p, flag);
        EXPECT_DOUBLE_EQ(p.lineSpacing, GridPrintParams().lineSpacing) << bad.toStdString();
        EXPECT_EQ(p.marginLeft, Unusual().marginLeft) << bad.toStdString(); // the rest still reads
    }
}

TEST_F(GridPrintFiles, DstWriteFailureIsReported)
{
    // A folder with the file's name cannot be opened for writing, so the write returns false and
    // shows one error text holding the write-failure message.
    QDir().mkpath(path(QStringLiteral("Cartella.Dst")));
    EXPECT_FALSE(WriteGridPrintDst(path(QStringLiteral("Cartella.Dst")), GridPrintParams()));
    ASSERT_EQ(quarztest::Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(quarztest::Dialogs().errorTexts().first().contains(QStringLiteral("Nella scrittura del file")));
}

TEST_F(GridPrintFiles, ReadOnlyParameterFilesAreKept)
{
    // A caller's parameters or a named configuration marked read-only (an
    // office locking the plant's layout) stay as they are, and the user is told.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    GridPrintConfiguration c;
    c.title = QStringLiteral("vecchio");
    ASSERT_TRUE(WriteGridPrintDst(path(QStringLiteral("Fisso.Dst")), Unusual()));
    ASSERT_TRUE(WriteGridConfiguration(path(QStringLiteral("Fisso.~01")), c));
    const QByteArray dst = readFile(QStringLiteral("Fisso.Dst"));
    const QByteArray conf = readFile(QStringLiteral("Fisso.~01"));
    // Both files are first written normally and their bytes kept, then made readable but not
    // writable for owner, group and others.
    QFile::setPermissions(path(QStringLiteral("Fisso.Dst")), readOnly);
    QFile::setPermissions(path(QStringLiteral("Fisso.~01")), readOnly);

    c.title = QStringLiteral("nuovo");
    // Each refused write returns false, leaves the bytes as they were and adds one error text, two
    // in all; the attempt does not change the permissions either.
    EXPECT_FALSE(WriteGridPrintDst(path(QStringLiteral("Fisso.Dst")), GridPrintParams()));
    EXPECT_FALSE(WriteGridConfiguration(path(QStringLiteral("Fisso.~01")), c));
    EXPECT_EQ(readFile(QStringLiteral("Fisso.Dst")), dst);
    EXPECT_EQ(readFile(QStringLiteral("Fisso.~01")), conf);
    EXPECT_EQ(quarztest::Dialogs().errorTexts().size(), 2);
    for (const QString &name : {QStringLiteral("Fisso.Dst"), QStringLiteral("Fisso.~01")}) {
        EXPECT_FALSE(QFileInfo(path(name)).permissions() & QFile::WriteOwner) << name.toStdString();
        // Gives the owner write access back once the check is done.
        QFile::setPermissions(path(name), readOnly | QFile::WriteOwner);
    }
}

TEST_F(GridPrintFiles, ConfigurationRoundTripAndLayout)
{
    GridPrintConfiguration c;
    c.params = Unusual();
    c.editFirstRowColumn = true;
    c.mask = QStringLiteral("SNS");
    c.lineSpacingText = QStringLiteral(" 1,50");
    c.title = QStringLiteral("Riepilogo è 2019");
    c.printMode = 0;
    const QStringList lines = GridConfigurationLines(c);
    ASSERT_EQ(lines.size(), GridConfigurationLineCount);
    EXPECT_EQ(lines[0], QStringLiteral("1"));
    EXPECT_EQ(lines[8], QStringLiteral("SNS"));
    EXPECT_EQ(lines[9], QStringLiteral("1,50")); // cleaned as every text line
    EXPECT_EQ(lines[12], QStringLiteral("0"));
    EXPECT_EQ(lines[23], QStringLiteral("Courier New"));
    EXPECT_EQ(lines[35], QStringLiteral("1")); // "Tronca dati"
    EXPECT_TRUE(lines[37].isEmpty());
    EXPECT_EQ(lines[157], QStringLiteral("ScNfilVx9Ukj"));

    const QString file = path(QStringLiteral("Mia.~01"));
    ASSERT_TRUE(WriteGridConfiguration(file, c));
    GridPrintConfiguration back;
    ASSERT_TRUE(ReadGridConfiguration(file, back));
    // The line spacing travels as the text shown.
    GridPrintParams expected = c.params;
    expected.lineSpacing = back.params.lineSpacing;
    EXPECT_EQ(back.params, expected);
    EXPECT_EQ(back.mask, c.mask);
    EXPECT_EQ(back.title, c.title);
    EXPECT_EQ(back.lineSpacingText, QStringLiteral("1,50"));
    EXPECT_EQ(back.printMode, 0);
    EXPECT_TRUE(back.editFirstRowColumn);

    // Booleans are true unless exactly "0"; a short file leaves the rest.
    GridPrintConfiguration d;
    bool bad = false;
    // "x" is not exactly "0", so editFirstRowColumn stays true; "0" clears closingPrint; the empty
    // third line is not "0" either and gives headingPrint true. Copies, past the three lines,
    // keeps its default, and none of this counts as bad.
    ParseGridConfiguration({QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("")}, d, bad);
    EXPECT_TRUE(d.editFirstRowColumn);
    EXPECT_FALSE(d.params.closingPrint);
    EXPECT_TRUE(d.params.headingPrint);
    EXPECT_EQ(d.params.copies, GridPrintParams().copies);
    EXPECT_FALSE(bad);

    // A configuration file that does not exist makes the read return false.
    EXPECT_FALSE(ReadGridConfiguration(path(QStringLiteral("Nessuna.~01")), d));
}

TEST_F(GridPrintFiles, NoteBufferAndLetterheadHeading)
{
    // Only three of the eight letterhead entries hold text.
    MixGlobal().letterhead = {QStringLiteral("Impresa Rossi"), QString(), QStringLiteral("Via Roma 1"),
                              QString(), QString(), QString(), QString(), QStringLiteral("P.IVA 123")};
    // With 2, note file 1 starts with two empty lines and then holds the non-empty letterhead
    // entries in their order, skipping the empty ones.
    ASSERT_TRUE(Notes().letterheadHeading(2));
    EXPECT_EQ(ReadNoteFile(1), (QStringList{QString(), QString(), QStringLiteral("Impresa Rossi"),
                                            QStringLiteral("Via Roma 1"), QStringLiteral("P.IVA 123")}));

    // With every entry empty and 0, the file still holds one empty line rather than none.
    MixGlobal().letterhead = QStringList(8, QString());
    ASSERT_TRUE(Notes().letterheadHeading(0));
    EXPECT_EQ(ReadNoteFile(1), QStringList{QString()}); // one empty line when nothing else

    Notes().clear();
    Notes().addLine(QStringLiteral("  rientrata"));
    Notes().addLine(QStringLiteral("però"));
    // The saved file ends each line with CR LF, keeps leading blanks and stores "ò" as the single
    // byte 0xF2, a one-byte code page rather than UTF-8; loading decodes it back.
    ASSERT_TRUE(Notes().save(2));
    EXPECT_EQ(readFile(QStringLiteral("Note2StGraf.tmp")), QByteArray("  rientrata\r\nper\xF2\r\n"));
    Notes().clear();
    Notes().load(2);
    EXPECT_EQ(Notes().lines(), (QStringList{QStringLiteral("  rientrata"), QStringLiteral("però")}));

    // After the note files are deleted, loading number 2 clears the lines left by the earlier load
    // instead of keeping them.
    DeleteNoteFiles();
    Notes().load(2);
    EXPECT_TRUE(Notes().lines().isEmpty());

    // Only regular files are read: a folder of that name reads as no note.
    QDir().mkpath(path(QStringLiteral("Note1StGraf.tmp")));
    EXPECT_TRUE(ReadNoteFile(1).isEmpty());
    // The same holds for configurations: reading that folder as one returns false.
    GridPrintConfiguration c;
    EXPECT_FALSE(ReadGridConfiguration(path(QStringLiteral("Note1StGraf.tmp")), c));
}

TEST_F(GridPrintFiles, ChooserList)
{
    // One row of the table: the empty files to create, the request's prefix and search text, and
    // the shown names expected, in order.
    struct Case
    {
        const char *name;
        std::vector<const char *> files;
        const char *prefix;
        const char *search;
        std::vector<const char *> shown;
    };
    // Converts a case's UTF-8 literals to a QStringList, used both for creating files and for the
    // expected list.
    const auto list = [](const std::vector<const char *> &v) {
        QStringList out;
        for (const char *s : v)
            out << QString::fromUtf8(s);
        return out;
    };
    // Names are title-cased and sorted; files of another extension or without the prefix are left
    // out and the prefix is removed; names made of digits only are padded on the left to one
    // width; the search "ENS" keeps only "Mensile", whatever the case; and "a+b (2)" loses its
    // punctuation to become "Ab 2".
    const Case cases[] = {
        {"titleCase", {"mio report.~01", "ALTRO.~01", "nota.txt", "zeta uno.~01"}, "", "",
         {"Altro", "Mio Report", "Zeta Uno"}},
        {"prefix", {"Ds_prova.~01", "Ds_altra.~01", "prova.~01"}, "Ds_", "", {"Altra", "Prova"}},
        {"digitsRightAligned", {"7.~01", "12.~01", "105.~01"}, "", "", {"   7", "  12", " 105"}},
        {"search", {"Mensile.~01", "Annuale.~01", "semestrale.~01"}, "", "ENS", {"Mensile"}},
        {"cleaned", {"a+b (2).~01"}, "", "", {"Ab 2"}},
    };
    for (const Case &c : cases) {
        // A fresh temporary folder per case keeps the files of one case out of the next.
        QTemporaryDir dir;
        for (const QString &f : list(c.files)) {
            QFile file(dir.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ChooseFileRequest r;
        r.folder = dir.path();
        r.prefix = QString::fromUtf8(c.prefix);
        r.extension = QStringLiteral("~01");
        QStringList shown;
        // ChooserEntries builds the list from the folder, then FilterChooserEntries keeps the
        // entries matching the search; an empty search keeps them all.
        for (const ChooserEntry &e : FilterChooserEntries(ChooserEntries(r), QString::fromUtf8(c.search)))
            shown << e.shown;
        EXPECT_EQ(shown, list(c.shown)) << c.name;
    }
}

TEST_F(GridPrintFiles, ChooserNamesAndTextSize)
{
    // No folder is set, so the paths below land in the program folder.
    ChooseFileRequest r;
    r.extension = QStringLiteral("~01");
    // A new name typed in lower case is stored in title case in the program folder.
    EXPECT_EQ(ChooserPathFor(r, QStringLiteral("  stampa mensile ")), path(QStringLiteral("Stampa Mensile.~01")));
    // An existing file is found by its shown name whatever its case on disk.
    writeFile(QStringLiteral("vecchia.~01"), "x");
    EXPECT_EQ(ChooserPathFor(r, QStringLiteral("VECCHIA")), path(QStringLiteral("vecchia.~01")));

    // Stored sizes from 6 to 32 are used as they are; 0, 5 and 33 lie outside that range and give
    // 10.
    for (const auto &[stored, shown] : {std::pair{0, 10}, {5, 10}, {6, 6}, {32, 32}, {33, 10}}) {
        LastUsed().configurationFontSize = stored;
        EXPECT_EQ(ChooserTextSize(), shown) << stored;
    }
}

} // namespace
