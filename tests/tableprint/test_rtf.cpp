// The rich text subset: writing, reading back, files written elsewhere, plain text files.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "tableprint/rtf.h"
#include "support/testenv.h"

// Lets failure messages show QString values as quoted text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// What the round trip compares for one fragment: its text, first font family, point size, bold and
// italic.
struct TextRun
{
    QString text;
    QString family;
    double size;
    bool bold;
    bool italic;
};

// Walks each block fragment by fragment and appends a "¶" run after each block, so empty
// paragraphs and paragraph breaks take part in the comparison; a weight of DemiBold or more counts
// as bold.
QList<TextRun> Runs(const QTextDocument &doc)
{
    QList<TextRun> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            out.append({it.fragment().text(), f.fontFamilies().toStringList().value(0), f.fontPointSize(),
                        f.fontWeight() >= QFont::DemiBold, f.fontItalic()});
        }
        out.append({QStringLiteral("¶"), QString(), 0, false, false});
    }
    return out;
}

// Sets family, size, weight and italic on every inserted run, so each run carries its own font
// rather than the document's.
void Insert(QTextCursor &c, const QString &text, const QString &family, double size, bool bold, bool italic)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    c.insertText(text, f);
}

TEST(Rtf, RoundTripKeepsTextFontsAndStyles)
{
    // The text mixes RTF's own characters ({, } and \), accented letters, the euro sign, a tab and
    // a character outside the code page, over four blocks of which the third is empty.
    QTextDocument doc;
    QTextCursor c(&doc);
    Insert(c, QStringLiteral(" Riepilogo più {bello} \\ €"), QStringLiteral("Courier New"), 9, false, false);
    Insert(c, QStringLiteral(" grassetto"), QStringLiteral("Courier New"), 9, true, false);
    c.insertBlock();
    Insert(c, QStringLiteral("Arial corsivo\tdopo tab ☃"), QStringLiteral("Arial"), 13.5, false, true);
    c.insertBlock();
    c.insertBlock();
    Insert(c, QStringLiteral("fine"), QStringLiteral("Arial"), 10, true, true);

    const QByteArray rtf = RtfFromDocument(doc);
    // Only 7-bit bytes: accents and the euro as code-page escapes, the rest as \u.
    for (char ch : rtf)
        ASSERT_LT(uchar(ch), 128);
    EXPECT_TRUE(rtf.contains("pi\\'f9"));
    EXPECT_TRUE(rtf.contains("\\'80"));
    EXPECT_TRUE(rtf.contains("\\u9731?"));

    QTextDocument back;
    DocumentFromRtf(rtf, back);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    // Compared fragment by fragment, block markers included, so a lost paragraph or a merged run
    // shows up as a size or field mismatch.
    const QList<TextRun> a = Runs(doc), b = Runs(back);
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].text, a[i].text);
        EXPECT_EQ(b[i].family, a[i].family) << a[i].text.toStdString();
        EXPECT_EQ(b[i].size, a[i].size) << a[i].text.toStdString();
        EXPECT_EQ(b[i].bold, a[i].bold) << a[i].text.toStdString();
        EXPECT_EQ(b[i].italic, a[i].italic) << a[i].text.toStdString();
    }
}

TEST(Rtf, ReadsWhatOtherProgramsWrite)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern "
        "Courier New;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Riched20 10.0;}"
        "{\\stylesheet{\\s0 Normal;}}\\viewkind4\\uc1 \r\n\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang16 "
        "Citt\\'e0 \\b grassetto\\b0  e \\i corsivo\\i0\\par\r\n\\f1\\fs18 caff\\u232?\\line a capo\\par\r\n"
        "{\\pict\\wmetafile8 0102030405}\\par\r\n}\r\n";
    QTextDocument doc;
    DocumentFromRtf(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Città grassetto e corsivo\ncaffè\na capo\n"));
    const QList<TextRun> runs = Runs(doc);
    // Runs 0 to 3 are the plain, bold, plain and italic parts of the first paragraph, run 4 is its
    // block marker and run 5 the first text in Courier New.
    ASSERT_GE(runs.size(), 6);
    EXPECT_EQ(runs[0].family, QStringLiteral("Arial"));
    EXPECT_EQ(runs[0].size, 11);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_TRUE(runs[3].italic);
    EXPECT_EQ(runs[5].family, QStringLiteral("Courier New"));
    EXPECT_EQ(runs[5].size, 9);
}

TEST(Rtf, DamagedFilesStillRead)
{
    // Deep nesting, an unclosed group, escapes cut at the end.
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "a" + QByteArray(100000, '}') + "b\\par}";
    const QByteArray cases[] = {deep, "{\\rtf1 testo \\b grassetto", "{\\rtf1 x\\'", "{\\rtf1 x\\u", "{\\rtf1 \\u65"};
    const QString expected[] = {QStringLiteral("ab"), QStringLiteral("testo grassetto"), QStringLiteral("x"),
                                QStringLiteral("x"), QStringLiteral("A")};
    for (int i = 0; i < 5; ++i) {
        QTextDocument doc;
        DocumentFromRtf(cases[i], doc);
        EXPECT_EQ(doc.toPlainText(), expected[i]) << i;
    }
}

// Gives the test the program folder helpers path, readFile, writeFile and folder.
class RtfFileTest : public quarztest::ProgramFolderTest
{
};

TEST_F(RtfFileTest, SavesAndOpensRichAndPlainText)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral(" riga 1\n riga più 2"));
    const WriteResult w = SaveRtfFile(path(QStringLiteral("a.rtf")), doc);
    ASSERT_TRUE(w.ok) << w.error.toStdString();
    EXPECT_TRUE(readFile(QStringLiteral("a.rtf")).startsWith("{\\rtf1"));

    QTextDocument back;
    QString error;
    ASSERT_TRUE(LoadTextDocumentFile(path(QStringLiteral("a.rtf")), back, error));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());

    // A one-byte code-page file with CR LF and a UTF-8 file with LF must both load as the same
    // text, with '\n' line ends.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } plain[] = {
        {"ansi.txt", QByteArray("caff\xe8\r\nriga 2\r\n")},
        {"utf8.txt", QByteArray("caff\xc3\xa8\nriga 2\n")},
    };
    for (const auto &p : plain) {
        writeFile(QString::fromLatin1(p.name), p.bytes);
        QTextDocument t;
        ASSERT_TRUE(LoadTextDocumentFile(path(QString::fromLatin1(p.name)), t, error)) << p.name;
        EXPECT_EQ(t.toPlainText(), QStringLiteral("caffè\nriga 2\n")) << p.name;
    }

    // A missing file and a folder both fail to load and fill error; a save into a subfolder that
    // does not exist fails too.
    EXPECT_FALSE(LoadTextDocumentFile(path(QStringLiteral("manca.rtf")), back, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(LoadTextDocumentFile(folder(), back, error));
    EXPECT_FALSE(SaveRtfFile(path(QStringLiteral("no/a.rtf")), doc).ok);
}

} // namespace
