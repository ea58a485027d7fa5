/*
 * Checks the path helpers against the fixture's program folder: combining a folder with a name,
 * extensions, safe names, CRLF text copies, file and folder operations, and the update-folder
 * warning. Expected paths written with a leading "+" are rebuilt on pf(), so the cases hold
 * wherever the fixture's folder lies. Warnings raised by the helpers are read back as texts
 * through Dialogs().boxTexts(), so a test can assert both that a call warned and what it said.
 */
#include "support/testenv.h"

#include <QDir>
#include <QFile>

#include "foundation/paths.h"

using quarztest::Dialogs;

class Paths : public quarztest::ProgramFolderTest
{
protected:
    // Every expected absolute path is built as pf() plus a relative tail. That works only while
    // the program folder ends in '/', as the first test checks.
    QString pf() const { return ProgramFolder(); }
};

TEST_F(Paths, ProgramFolderEndsWithSeparatorAndFollowsTheFixture)
{
    EXPECT_TRUE(pf().endsWith(u'/'));
    // canonicalPath resolves links and drops the trailing slash, so two forms of the same folder
    // compare equal.
    EXPECT_EQ(QDir(pf()).canonicalPath(), QDir(folder()).canonicalPath());
    // Stored folders get '/' for '\' and keep their trailing separator, so "C:\Quarz\" reads back
    // as "C:/Quarz/". This replaces the fixture's folder, so it comes after the checks on it.
    SetProgramFolder(QStringLiteral("C:\\Quarz\\"));
    EXPECT_EQ(ProgramFolder(), QStringLiteral("C:/Quarz/"));
}

TEST_F(Paths, ResolveDotPathAndCombine)
{
    struct Case
    {
        const char *folder, *name, *expected; // expected after the program folder when it starts with "+"
    } cases[] = {
        {".Archivi", "x.dat", "+Archivi/x.dat"},
        {".\\Archivi\\", "x.dat", "+Archivi/x.dat"},
        {"./Archivi", "x.dat", "+Archivi/x.dat"},
        {"/dati/mix", "x.dat", "/dati/mix/x.dat"},
        {"/dati/mix/", "x.dat", "/dati/mix/x.dat"},
        {"D:\\Dati", "x.dat", "D:/Dati/x.dat"},
        {"", "x.dat", "+x.dat"},
        {"  ", "sub\\x.dat", "+sub/x.dat"},
        {"", "/abs/x.dat", "/abs/x.dat"},
        {"", "\\abs\\x.dat", "/abs/x.dat"},
        {"", "C:\\x.dat", "C:/x.dat"},
    };
    // A leading '.', with or without a separator after it, means under the program folder. A blank
    // or all-space folder means the program folder itself. A name that is already absolute ignores
    // the folder. In every case the separators come out as '/' and are not doubled.
    for (const auto &c : cases) {
        QString expected = QString::fromUtf8(c.expected);
        // For example "+Archivi/x.dat" becomes pf() + "Archivi/x.dat".
        if (expected.startsWith(u'+'))
            expected = pf() + expected.mid(1);
        EXPECT_EQ(CombinePath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)), expected)
            << c.folder << " + " << c.name;
    }
    // None of the names above is blank, so no warning may have been raised.
    EXPECT_TRUE(Dialogs().boxTexts().isEmpty());
    // Without a leading dot the text is returned unchanged, not made relative.
    EXPECT_EQ(ResolveDotPath(QStringLiteral("Archivi")), QStringLiteral("Archivi"));
    EXPECT_EQ(FolderOrProgramFolder(QStringLiteral(" ")), pf());
}

TEST_F(Paths, BlankNameWarnsAndBecomesTemp)
{
    // A blank name is replaced by "Temp" and raises a warning. The message quotes the folder as
    // passed, so the second warning shows ".Archivi", not its resolved path.
    EXPECT_EQ(CombinePath(QString(), QString()), pf() + QStringLiteral("Temp"));
    EXPECT_EQ(CombinePath(QStringLiteral(".Archivi"), QStringLiteral("  ")), pf() + QStringLiteral("Archivi/Temp"));
    EXPECT_EQ(Dialogs().boxTexts(),
              (QStringList{QStringLiteral("Attenzione: Nome File Vuoto \"\""),
                           QStringLiteral("Attenzione: Nome File Vuoto \".Archivi\"")}));
}

TEST_F(Paths, CombineKeepLeavesNamesWithAFolder)
{
    // A name that carries its own folder keeps it, with only its separators changed, and the given
    // folder is ignored. A bare name is combined as CombinePath would combine it.
    EXPECT_EQ(CombinePathKeep(QStringLiteral(".Archivi"), QStringLiteral("altro\\x.dat")), QStringLiteral("altro/x.dat"));
    EXPECT_EQ(CombinePathKeep(QStringLiteral(".Archivi"), QStringLiteral("x.dat")), pf() + QStringLiteral("Archivi/x.dat"));
}

TEST_F(Paths, ExtensionPositions)
{
    struct Case
    {
        const char *name;
        int pos;
        const char *ext, *replaced, *defaulted;
    } cases[] = {
        {"a.b.txt", 4, "txt", "a.b.Rmc", "a.b.txt"},
        {"report.longextension", 0, "", "report.longextension.Rmc", "report.longextension.Rmc"},
        {"report.1234567", 7, "1234567", "report.Rmc", "report.1234567"},
        {"noext", 0, "", "noext.Rmc", "noext.Rmc"},
        {"dir.v2/file", 0, "", "dir.v2/file.Rmc", "dir.v2/file.Rmc"},
        {"dir.v2\\file.dat", 12, "dat", "dir.v2\\file.Rmc", "dir.v2\\file.dat"},
        {"name.", 5, "", "name.Rmc", "name."},
    };
    // ExtensionDotPos is the 1-based position of the last dot, or 0 when there is no extension: in
    // "a.b.txt" that dot is the 4th character. Only a dot after the last separator counts, and a
    // 7-character extension is accepted while a 13-character one is not, so ReplaceExtension
    // appends to "report.longextension". A trailing dot counts as an empty extension, which
    // DefaultExtension leaves alone. ReplaceExtension takes the extension without its dot,
    // DefaultExtension with it.
    for (const auto &c : cases) {
        const QString n = QString::fromUtf8(c.name);
        EXPECT_EQ(ExtensionDotPos(n), c.pos) << c.name;
        EXPECT_EQ(ExtensionOf(n), QString::fromUtf8(c.ext)) << c.name;
        EXPECT_EQ(ReplaceExtension(n, QStringLiteral("Rmc")), QString::fromUtf8(c.replaced)) << c.name;
        EXPECT_EQ(DefaultExtension(n, QStringLiteral(".Rmc")), QString::fromUtf8(c.defaulted)) << c.name;
    }
    EXPECT_EQ(ReplaceExtension(QStringLiteral(" "), QStringLiteral("x")), QString());
    // Unlike ReplaceExtension, ChangeExtension swaps even an overlong extension.
    EXPECT_EQ(ChangeExtension(QStringLiteral("a/report.longextension"), QStringLiteral("pos")), QStringLiteral("a/report.pos"));
}

TEST_F(Paths, NamesAndFolders)
{
    // Either separator ends a folder part. ParentFolder returns the folder with '/' separators and
    // its trailing '/', or an empty string for a bare name.
    EXPECT_EQ(FileNameOf(QStringLiteral("C:\\a\\b/c.txt")), QStringLiteral("c.txt"));
    EXPECT_EQ(FileNameOf(QStringLiteral("c.txt")), QStringLiteral("c.txt"));
    EXPECT_EQ(ParentFolder(QStringLiteral("a\\b\\c.txt")), QStringLiteral("a/b/"));
    EXPECT_EQ(ParentFolder(QStringLiteral("c.txt")), QString());
    // FileNameSafe drops '/', ':', '*' and the accented letter but keeps spaces, '_' and '-',
    // trailing space included. BaseNameSafe also strips the folder and the extension.
    EXPECT_EQ(FileNameSafe(QStringLiteral("a/b:c*d è_1-2 ")), QStringLiteral("abcd _1-2 "));
    EXPECT_EQ(BaseNameSafe(QStringLiteral("x\\Tab:ella.TbS")), QStringLiteral("Tabella"));
    // Words get an initial capital and lower case after it, except "DI", which becomes all lower
    // case.
    EXPECT_EQ(TitleFromFileName(QStringLiteral("/x/SABBIA DI FIUME.tab")), QStringLiteral("Sabbia di Fiume"));
    // The name's own "../" part is dropped, the given extension takes the place of ".x", and the
    // dotted folder is resolved.
    EXPECT_EQ(BuildFileName(QStringLiteral(".Archivi"), QStringLiteral("../MixCar_12.x"), QStringLiteral("Rmc")),
              pf() + QStringLiteral("Archivi/MixCar_12.Rmc"));
}

TEST_F(Paths, CopyTextFileWritesEveryLineWithCrLf)
{
    struct Case
    {
        const char *name;
        QByteArray in;
        QByteArray out;
    };
    const Case cases[] = {
        {"LF", "uno\ndue\n", "uno\r\ndue\r\n"},
        {"CR LF, last line open", "uno\r\ndue", "uno\r\ndue\r\n"},
        // An old table saved by a Mac editor: its CRs end its lines.
        {"CR alone", "uno\rdue\r\rtre\r", "uno\r\ndue\r\n\r\ntre\r\n"},
        {"empty", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("a.txt"), c.in);
        // Removing b first means each case's result comes only from its own copy, not from the
        // previous case's file.
        DeleteFileIfExists(path(QStringLiteral("b.txt")));
        CopyTextFile(path(QStringLiteral("a.txt")), path(QStringLiteral("b.txt")));
        EXPECT_EQ(readFile(QStringLiteral("b.txt")), c.out);
    }
}

TEST_F(Paths, FileOperations)
{
    writeFile(QStringLiteral("a.txt"), "uno\ndue\r\ntre");
    const QString a = path(QStringLiteral("a.txt")), b = path(QStringLiteral("b.txt"));
    EXPECT_TRUE(FileExists(a));
    EXPECT_FALSE(FileExists(folder()));
    EXPECT_TRUE(FolderExists(folder()));

    CopyTextFile(a, b);
    EXPECT_EQ(readFile(QStringLiteral("b.txt")), QByteArray("uno\r\ndue\r\ntre\r\n"));
    // The next line checks that the earlier b survives the failed copy unchanged.
    CopyTextFile(QStringLiteral("/nonexistent/zz"), b); // silent
    EXPECT_EQ(readFile(QStringLiteral("b.txt")), QByteArray("uno\r\ndue\r\ntre\r\n"));

    // Refused because the target differs from the source only in letter case. The file a stays in
    // place for the next rename.
    EXPECT_FALSE(RenameFileReplacing(a, a.toUpper()));
    EXPECT_TRUE(RenameFileReplacing(a, b)); // replaces b
    EXPECT_FALSE(FileExists(a));
    EXPECT_EQ(readFile(QStringLiteral("b.txt")), QByteArray("uno\ndue\r\ntre"));
    EXPECT_FALSE(RenameFileReplacing(a, b)); // source gone

    DeleteFileIfExists(b);
    EXPECT_FALSE(FileExists(b));
    // A second delete of a missing file must pass without error.
    DeleteFileIfExists(b);

    EXPECT_TRUE(EnsureFolder(path(QStringLiteral("x/y/z"))));
    EXPECT_TRUE(FolderExists(path(QStringLiteral("x/y/z"))));
    // A blank path gives false.
    EXPECT_FALSE(EnsureFolder(QStringLiteral("  ")));
}

TEST_F(Paths, UpdateFolderCheck)
{
    // No warning is raised when the folder matches the program folder, with or without its
    // trailing '/' and in any letter case. Any other folder warns once, naming the program folder.
    CheckUpdateFolder(pf());
    QString noSlash = pf();
    noSlash.chop(1);
    CheckUpdateFolder(noSlash.toUpper());
    EXPECT_TRUE(Dialogs().boxTexts().isEmpty());
    CheckUpdateFolder(QStringLiteral("/altrove"));
    EXPECT_EQ(Dialogs().boxTexts(),
              QStringList{QStringLiteral("Attenzione: Selezionare la seguente cartella durante l’aggiornamento: ") + pf()});
}
