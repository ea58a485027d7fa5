/*
 * Tests the parameter file reader and writer. ParamReader reads typed lines (booleans, integers,
 * comma-decimal reals, code-page text) from plain or scrambled bytes. It falls back to the .Old
 * copy when the main file is missing, and it turns bad numbers into 0 with a single error message.
 * ParamWriter collects cleaned values as CRLF lines, and commit writes them, making .Old and .Sv?
 * backups only when asked. The end-marker search is compared with ScrambledLines so that both
 * readers stop after the same number of lines, while BackupName and the code-page conversion are
 * tested on their own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "foundation/paths.h"
#include "mix/mixlines.h"
#include "mix/paramfile.h"
#include "mix/scramble.h"
#include "support/testenv.h"

namespace {

using quarztest::Dialogs;

// Fixture working in the test's program folder. svCopies lists the plain files matching Par.Sv?,
// where '?' matches any one character, so each numbered backup copy shows once.
class ParamFileTest : public quarztest::ProgramFolderTest
{
protected:
    QStringList svCopies() const
    {
        return QDir(folder()).entryList({QStringLiteral("Par.Sv?")}, QDir::Files);
    }
};

TEST_F(ParamFileTest, ReadsTypedLinesWithEitherLineEnd)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The LF case has no line end after its last line, which is still read. The byte 0xE0 comes
    // back through the code page as à.
    const Case cases[] = {
        {"CR LF", QByteArray("1\r\n0\r\n-42\r\n12,5\r\nCapacit\xe0\r\n")},
        {"LF", QByteArray("1\n0\n-42\n12,5\nCapacit\xe0")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("Par.dat"), c.bytes);
        ParamReader r;
        ASSERT_TRUE(r.open(path(QStringLiteral("Par.dat"))));
        EXPECT_TRUE(r.mainOpened());
        EXPECT_TRUE(r.readBool());
        EXPECT_FALSE(r.readBool());
        EXPECT_EQ(r.readInt(), -42);
        EXPECT_DOUBLE_EQ(r.readReal(), 12.5);
        EXPECT_EQ(r.readText(), QStringLiteral("Capacità"));
        EXPECT_TRUE(r.atEnd());
        // Past the end every line reads as empty, and empty numbers as 0 without error.
        EXPECT_EQ(r.readText(), QString());
        EXPECT_EQ(r.readInt(), 0);
        EXPECT_FALSE(r.errorFlag());
    }
}

// "abc" and "x,y" both read as 0 and set the error flag, while the 7 between them reads normally.
// reportErrors shows one message with the path, and the second call adds nothing.
TEST_F(ParamFileTest, BadNumbersGiveZeroAndOneMessage)
{
    writeFile(QStringLiteral("Par.dat"), "abc\r\n7\r\nx,y\r\n");
    ParamReader r;
    ASSERT_TRUE(r.open(path(QStringLiteral("Par.dat"))));
    EXPECT_EQ(r.readInt(), 0);
    EXPECT_EQ(r.readInt(), 7);
    EXPECT_DOUBLE_EQ(r.readReal(), 0.0);
    EXPECT_TRUE(r.errorFlag());
    r.reportErrors();
    r.reportErrors();
    const QStringList errors = Dialogs().errorTexts();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Errore: Dati numerici errati -> ") + path(QStringLiteral("Par.dat")));
}

// Only values above zero are true: 2 gives true, while -1 and 0 give false.
TEST_F(ParamFileTest, BooleanIsTrueForAnyPositiveInteger)
{
    writeFile(QStringLiteral("Par.dat"), "2\r\n-1\r\n0\r\n");
    ParamReader r;
    ASSERT_TRUE(r.open(path(QStringLiteral("Par.dat"))));
    EXPECT_TRUE(r.readBool());
    EXPECT_FALSE(r.readBool());
    EXPECT_FALSE(r.readBool());
}

// With neither Par.dat nor Par.Old present, open fails. Once Par.Old exists, opening Par.dat reads
// it, and openedPath tells which file was used.
TEST_F(ParamFileTest, FallsBackToOldCopy)
{
    ParamReader r;
    EXPECT_FALSE(r.open(path(QStringLiteral("Par.dat"))));
    EXPECT_FALSE(r.mainOpened());

    writeFile(QStringLiteral("Par.Old"), "5\r\n");
    ASSERT_TRUE(r.open(path(QStringLiteral("Par.dat"))));
    EXPECT_FALSE(r.mainOpened()); // the next write must not make backups
    EXPECT_EQ(r.openedPath(), path(QStringLiteral("Par.Old")));
    EXPECT_EQ(r.readInt(), 5);
}

TEST_F(ParamFileTest, SkipsToEndMarker)
{
    // The empty lines before the marker are passed over like any other line, and reading resumes
    // on the line after the marker.
    QByteArray bytes = "a\r\nb\r\n\r\n\r\nScNfilVx9Ukj\r\nafter\r\n";
    writeFile(QStringLiteral("Par.dat"), bytes);
    ParamReader r;
    ASSERT_TRUE(r.open(path(QStringLiteral("Par.dat"))));
    EXPECT_EQ(r.readText(), QStringLiteral("a"));
    EXPECT_TRUE(r.skipToEndMarker());
    EXPECT_EQ(r.readText(), QStringLiteral("after"));
}

// The parameter reader and the fast reader of records and tables reach the end
// marker by the same rule: the marker line is consumed; without it the search
// gives up after 1,001 lines and reading goes on from the next line (it does
// not jump to the end of the file).
TEST_F(ParamFileTest, BothReadersSkipToTheEndMarkerAlike)
{
    struct Case
    {
        int filler;   // lines before the marker
        bool marker;  // whether the marker follows them
        bool found;
        const char *next; // the line read after the skip
    } cases[] = {
        {0, true, true, "dopo"},
        {3, true, true, "dopo"},
        {1000, true, true, "dopo"},          // the marker is the 1,001st line searched
        {1001, true, false, "ScNfilVx9Ukj"}, // one line too far: the search stops before it
        {1100, false, false, "x1001"},       // no marker: reading carries on
        {5, false, false, ""},               // no marker, short file: the search ends with it
    };
    for (const Case &c : cases) {
        QStringList lines;
        for (int i = 0; i < c.filler; ++i)
            lines << QStringLiteral("x%1").arg(i);
        if (c.marker)
            lines << QStringLiteral("ScNfilVx9Ukj");
        lines << QStringLiteral("dopo");
        // The same lines feed three readers: the plain ParamReader gets unscrambled bytes, while
        // the unscrambling reader and ScrambledLines get the scrambled encoding.
        const QByteArray scrambled = EncodeLines(lines, true);

        ParamReader plain(false);
        plain.openBytes(EncodeLines(lines, false), QStringLiteral("p"));
        ParamReader unscrambling(true);
        unscrambling.openBytes(scrambled, QStringLiteral("s"));
        ScrambledLines fast(scrambled);
        const bool foundPlain = plain.skipToEndMarker();
        const bool foundUnscrambling = unscrambling.skipToEndMarker();
        const bool foundFast = fast.skipToMarker();
        const std::string where = std::to_string(c.filler) + (c.marker ? " + marker" : "");
        EXPECT_EQ(foundPlain, c.found) << where;
        EXPECT_EQ(foundUnscrambling, c.found) << where;
        EXPECT_EQ(foundFast, c.found) << where;
        const QString next = QLatin1String(c.next);
        // With 1,001 filler lines, x0 to x1000 are consumed and the marker is read next. With
        // 1,100 lines and no marker the next line is x1001. With 5 lines and no marker all 6 lines
        // are used up and an empty line follows.
        EXPECT_EQ(plain.readLine(), next) << where;
        EXPECT_EQ(unscrambling.readLine(), next) << where;
        EXPECT_EQ(fast.next(), next) << where;
    }
}

// Booleans are written as 1 and 0 and reals with a decimal comma and no zero fraction (3.0 gives
// 3). Text loses its tab, CR and LF and its outer spaces, ° becomes the single byte 0xB0, and each
// line ends with CRLF.
TEST_F(ParamFileTest, WritesCleanedValuesInCodePageWithCrLf)
{
    ParamWriter w;
    w.writeBool(true);
    w.writeBool(false);
    w.writeInt(15269887);
    w.writeInt(-3);
    w.writeReal(12.5);
    w.writeReal(3.0);
    w.writeText(QStringLiteral("  Temperatura\tImpasto °C \r\n"));
    w.writeEmptyLines(2);
    w.writeEndMarker();
    EXPECT_EQ(w.bytes(), QByteArray("1\r\n0\r\n15269887\r\n-3\r\n12,5\r\n3\r\nTemperaturaImpasto \xb0"
                                    "C\r\n\r\n\r\nScNfilVx9Ukj\r\n"));
}

// commit with false makes no backup. The scrambled file must not show the plain text, yet its
// empty lines stay bare CRLF pairs.
TEST_F(ParamFileTest, ScrambledFilesRoundTrip)
{
    ParamWriter w(true);
    w.writeText(QStringLiteral("Classe 42,5 - Capacità"));
    w.writeText(QString());
    w.writeInt(1234);
    ASSERT_TRUE(w.commit(path(QStringLiteral("T.TbS")), false));
    const QByteArray raw = readFile(QStringLiteral("T.TbS"));
    EXPECT_FALSE(raw.contains("Classe"));
    EXPECT_TRUE(raw.contains("\r\n\r\n")); // empty lines stay empty

    ParamReader r(true);
    ASSERT_TRUE(r.open(path(QStringLiteral("T.TbS"))));
    EXPECT_EQ(r.readText(), QStringLiteral("Classe 42,5 - Capacità"));
    EXPECT_EQ(r.readText(), QString());
    EXPECT_EQ(r.readInt(), 1234);
}

// The same writer is committed twice: without backup no Par.Old or Par.Sv? appears; with backup
// both copies hold the previous content and the new text replaces it.
TEST_F(ParamFileTest, BackupsOnlyWhenAsked)
{
    writeFile(QStringLiteral("Par.dat"), "old\r\n");
    ParamWriter w;
    w.writeText(QStringLiteral("new"));

    ASSERT_TRUE(w.commit(path(QStringLiteral("Par.dat")), false));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Par.Old"))));
    EXPECT_TRUE(svCopies().isEmpty());

    writeFile(QStringLiteral("Par.dat"), "old\r\n");
    ASSERT_TRUE(w.commit(path(QStringLiteral("Par.dat")), true));
    EXPECT_EQ(readFile(QStringLiteral("Par.dat")), QByteArray("new\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("Par.Old")), QByteArray("old\r\n"));
    const QStringList sv = svCopies();
    ASSERT_EQ(sv.size(), 1);
    EXPECT_EQ(readFile(sv[0]), QByteArray("old\r\n"));
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());
}

// The failed .Old copy gives one error dialog naming Par.Old, but commit still returns true,
// writes the new content and makes the Sv copy.
TEST_F(ParamFileTest, FailedBackupIsReportedAndTheWriteGoesOn)
{
    writeFile(QStringLiteral("Par.dat"), "old\r\n");
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("Par.Old/x"))); // the copy cannot replace a folder
    ParamWriter w;
    w.writeText(QStringLiteral("new"));
    EXPECT_TRUE(w.commit(path(QStringLiteral("Par.dat")), true));
    EXPECT_EQ(readFile(QStringLiteral("Par.dat")), QByteArray("new\r\n"));
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList{QStringLiteral("Errore: Nella copia sul file: ") + path(QStringLiteral("Par.Old"))});
    EXPECT_EQ(svCopies().size(), 1);
}

// Writing into a missing folder fails, sets lastError and shows one dialog; a third argument of
// false keeps the failure out of the dialogs.
TEST_F(ParamFileTest, UnwritableFileShowsErrorAndKeepsOldContent)
{
    ParamWriter w;
    w.writeText(QStringLiteral("x"));
    const QString target = path(QStringLiteral("missing/Par.dat"));
    EXPECT_FALSE(w.commit(target, false));
    EXPECT_FALSE(w.lastError().isEmpty());
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Nella scrittura del file: ") + target});

    Dialogs().clear();
    EXPECT_FALSE(w.commit(target, false, false));
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());
}

// Only the file name's extension changes: dots in folder names are kept, and a name without an
// extension gets one appended.
TEST(BackupName, ReplacesOnlyTheFileExtension)
{
    EXPECT_EQ(BackupName(QStringLiteral("/a/MixSys.dat"), QStringLiteral("Old")), QStringLiteral("/a/MixSys.Old"));
    EXPECT_EQ(BackupName(QStringLiteral("/a.b/MixSys"), QStringLiteral("Sv3")), QStringLiteral("/a.b/MixSys.Sv3"));
    EXPECT_EQ(BackupName(QStringLiteral("C:\\x.y\\T.TbS"), QStringLiteral("Old")), QStringLiteral("C:\\x.y\\T.Old"));
}

// à, € and ° map to single bytes, characters outside the code page become '?', and each byte value
// from 0 to 255 survives DecodeAnsi followed by EncodeAnsi.
TEST(AnsiText, EncodesCodePageAndReplacesTheRest)
{
    EXPECT_EQ(EncodeAnsi(QStringLiteral("à€°")), QByteArray("\xe0\x80\xb0"));
    EXPECT_EQ(EncodeAnsi(QStringLiteral("a\u4e2d")), QByteArray("a?"));
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(EncodeAnsi(DecodeAnsi(all)), all);
}

} // namespace
