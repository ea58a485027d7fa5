// The manual's topic file, page names, the missing-page log and the rich text
// of the information documents.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include "app/helpdocument.h"
#include "app/helpindex.h"
#include "foundation/paths.h"
#include "support/testenv.h"

// gtest prints a topic that differs.
void PrintTo(const HelpTopic &t, std::ostream *os)
{
    *os << t.level << " " << t.number << " [" << t.title.toStdString() << "] [" << t.page.toStdString() << "]";
}

namespace {

// One parse scenario: the input lines and the topics ParseHelpIndex must return, compared in
// order.
struct IndexCase
{
    const char *name;
    QStringList lines;
    QList<HelpTopic> topics; // level, number, title, page
};

// Each line reads number|title|page, and its leading tabs give the nesting level.
TEST(HelpIndex, TopicLines)
{
    const QString tab = QStringLiteral("\t");
    // These rows cover the following rules. A page of only dots and spaces counts as no page, and
    // backslashes in a page are kept. A jump of several tabs lands one level below the previous
    // topic, and a first line always lands at level 0. Blank lines are dropped. A number of 901 or
    // a non-number becomes 0, but the topic is kept. A line without bars is only a title. Spaces
    // around fields are trimmed.
    const IndexCase cases[] = {
        {"nested and page-less topics",
         {QStringLiteral("10|Impostazioni|  ...  "), tab + QStringLiteral("12|Arrotondamenti|utilita\\arrotondamenti.html"),
          tab + tab + QStringLiteral("13|Esempio|"), QStringLiteral("20|Calcolo|tabelle/calcolo.html")},
         {{0, 10, QStringLiteral("Impostazioni"), QString()},
          {1, 12, QStringLiteral("Arrotondamenti"), QStringLiteral("utilita\\arrotondamenti.html")},
          {2, 13, QStringLiteral("Esempio"), QString()},
          {0, 20, QStringLiteral("Calcolo"), QStringLiteral("tabelle/calcolo.html")}}},
        {"a deeper jump hangs below the previous topic",
         {QStringLiteral("1|Uno|uno.html"), tab + tab + tab + QStringLiteral("2|Due|due.html")},
         {{0, 1, QStringLiteral("Uno"), QStringLiteral("uno.html")}, {1, 2, QStringLiteral("Due"), QStringLiteral("due.html")}}},
        {"the first line cannot be a sub-topic",
         {tab + QStringLiteral("5|Primo|p.html")}, {{0, 5, QStringLiteral("Primo"), QStringLiteral("p.html")}}},
        {"blank lines, numbers out of range, a line without fields",
         {QString(), QStringLiteral("   "), QStringLiteral("901|Troppo|t.html"), QStringLiteral("x|Lettera|l.html"),
          QStringLiteral("Solo titolo"), QStringLiteral(" 7 | Spazi | s.html ")},
         {{0, 0, QStringLiteral("Troppo"), QStringLiteral("t.html")},
          {0, 0, QStringLiteral("Lettera"), QStringLiteral("l.html")},
          {0, 0, QStringLiteral("Solo titolo"), QString()},
          {0, 7, QStringLiteral("Spazi"), QStringLiteral("s.html")}}},
    };
    for (const IndexCase &c : cases)
        EXPECT_EQ(ParseHelpIndex(c.lines), c.topics) << c.name;
}

TEST(HelpIndex, PageNames)
{
    // Backslashes become slashes and spaces are trimmed. A leading separator or "./" is dropped.
    // ".html" is appended unless the name already ends in .htm or .html; the dot in "cartella.v2"
    // shows that a dot inside a folder name does not count. Empty or dots-only names give
    // introduzione.html.
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"anagrafica\\visualizza_tabella", "anagrafica/visualizza_tabella.html"},
        {"utilita/calcola_date.html", "utilita/calcola_date.html"},
        {"  vendite\\calcolatrice.html ", "vendite/calcolatrice.html"},
        {"\\introduzione", "introduzione.html"},
        {"./pagina.htm", "pagina.htm"},
        {"cartella.v2\\pagina", "cartella.v2/pagina.html"},
        {"", "introduzione.html"},
        {"  ...  ", "introduzione.html"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormaliseHelpPage(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The fixture provides the path, readFile and writeFile helpers for a program folder; manual is
// the Manuale folder inside it.
class HelpPageTest : public quarztest::ProgramFolderTest
{
protected:
    QString manual() const { return path(QStringLiteral("Manuale")); }
    // Reads the missing-page log as Latin-1 and splits it on CRLF. The empty piece after the last
    // line end is removed, so the count equals the number of entries.
    QStringList logLines() const
    {
        const QString text = QString::fromLatin1(readFile(QStringLiteral("Arg_Help.dat")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};

TEST_F(HelpPageTest, AMissingPageFallsBackToTheIntroductionAndIsLoggedOnce)
{
    // The introduction must exist to serve as the fallback. segreto.html sits beside the manual
    // folder, so "../segreto.html" names a real file, yet the test expects the fallback for it.
    writeFile(QStringLiteral("Manuale/introduzione.html"), "<p>intro</p>");
    writeFile(QStringLiteral("Manuale/anagrafica/visualizza_tabella.html"), "<p>tabella</p>");
    writeFile(QStringLiteral("segreto.html"), "<p>fuori</p>");
    // The manual folder is reported with a trailing slash.
    EXPECT_EQ(HelpManualFolder(), path(QStringLiteral("Manuale/")));

    // missing starts true to show that a found page clears it; nothing is logged in that case.
    bool missing = true;
    EXPECT_EQ(ResolveHelpPage(manual(), QStringLiteral("anagrafica\\visualizza_tabella"), &missing),
              path(QStringLiteral("Manuale/anagrafica/visualizza_tabella.html")));
    EXPECT_FALSE(missing);
    EXPECT_FALSE(QFile::exists(MissingHelpLog()));

    // There are three misses: a page that does not exist, a page outside the manual, and
    // "anagrafica", which normalises to anagrafica.html, a file that is absent.
    for (const char *page : {"vendite\\nessuna.html", "../segreto.html", "anagrafica"}) {
        EXPECT_EQ(ResolveHelpPage(manual(), QString::fromUtf8(page), &missing),
                  path(QStringLiteral("Manuale/introduzione.html")))
            << page;
        EXPECT_TRUE(missing) << page;
    }
    // Each miss adds exactly one log line.
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3);
    // An entry is a date of two, two and four digits, a time, " -> " and the page as the caller
    // passed it; the backslash is not normalised.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d -> vendite\\\\nessuna\\.html$"))
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" -> ../segreto.html")));
}

TEST_F(HelpPageTest, TopicFileIsReadInTheProgramsCodePage)
{
    // The titles are stored as single-byte accented letters rather than UTF-8, with CRLF line
    // ends; they must still come out as the accented strings checked below.
    writeFile(QStringLiteral("Manuale/IndiceHelp.txt"), "1|Umidit\xe0|a.html\r\n\t2|Pi\xf9 postazioni|b.html\r\n");
    const QList<HelpTopic> topics = ReadHelpIndex(manual());
    ASSERT_EQ(topics.size(), 2);
    EXPECT_EQ(topics[0].title, QStringLiteral("Umidità"));
    EXPECT_EQ(topics[1].title, QStringLiteral("Più postazioni"));
    EXPECT_EQ(topics[1].level, 1);
    // A folder without a topic file gives an empty list.
    EXPECT_TRUE(ReadHelpIndex(path(QStringLiteral("nessuna"))).isEmpty());
}

// --- rich text --------------------------------------------------------------

TEST(HelpRichText, ParagraphsFontsStylesAndEscapes)
{
    QTextDocument doc;
    // The info group carries a title that must not appear in the document text.
    ReadRtfIntoDocument("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                        "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Prova;}{\\info{\\title Nascosto}}\r\n"
                        "\\pard\\qc\\b\\fs32 Titolo\\b0\\fs22\\par\r\n"
                        "\\pard Umidit\\'e0 e \\i corsivo\\i0 , {\\f1 fisso} \\u8364? e \\{graffe\\}\\line a capo\\tab x\\par\r\n"
                        "}",
                        doc);
    // The final \par leaves an empty third block, which is checked below.
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks << b.text();
    ASSERT_EQ(blocks.size(), 3) << doc.toPlainText().toStdString();
    EXPECT_EQ(blocks[0], QStringLiteral("Titolo"));
    // \line becomes a Unicode line separator inside the block, not a new block, unlike
    // RtfToPlainText, which gives a newline.
    EXPECT_EQ(blocks[1], QStringLiteral("Umidità e corsivo, fisso € e {graffe}") + QChar(QChar::LineSeparator)
                             + QStringLiteral("a capo\tx"));
    EXPECT_TRUE(blocks[2].isEmpty());

    const QTextBlock title = doc.begin();
    // \qc centres the title, and the second \pard resets the body to left alignment.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat tf = title.begin().fragment().charFormat();
    EXPECT_EQ(tf.fontWeight(), QFont::Bold);
    // \fs counts half-points, so \fs32 gives 16 points and \fs22 gives 11.
    EXPECT_EQ(tf.fontPointSize(), 16);

    const QTextBlock body = title.next();
    EXPECT_EQ(body.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    bool sawItalic = false, sawCourier = false;
    for (auto it = body.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // \b0 before the first \par ends bold, so no body fragment may still be bold.
        EXPECT_NE(f.charFormat().fontWeight(), QFont::Bold) << f.text().toStdString();
        EXPECT_EQ(f.charFormat().fontPointSize(), 11) << f.text().toStdString();
        if (f.text() == QStringLiteral("corsivo"))
            sawItalic = f.charFormat().fontItalic();
        if (f.text() == QStringLiteral("fisso"))
            sawCourier = f.charFormat().fontFamilies().toStringList().contains(QStringLiteral("Courier New"));
    }
    EXPECT_TRUE(sawItalic);
    EXPECT_TRUE(sawCourier);
}

TEST(HelpRichText, DamagedTextStillReads)
{
    // Unbalanced groups, a cut escape, an unknown control word.
    const QByteArray damaged[] = {"{\\rtf1 uno}} due", "{\\rtf1 {{{ tre", "{\\rtf1 quattro\\'4", "{\\rtf1 \\zzz cinque\\"};
    const char *expected[] = {"uno", "tre", "quattro", "cinque"};
    // Only checks that the text is present somewhere, since damaged input may add or lose
    // characters around it.
    for (int i = 0; i < 4; ++i) {
        QTextDocument doc;
        ReadRtfIntoDocument(damaged[i], doc);
        EXPECT_TRUE(doc.toPlainText().contains(QString::fromUtf8(expected[i]))) << damaged[i].constData();
    }
}

class HelpDocumentFileTest : public quarztest::ProgramFolderTest
{
};

TEST_F(HelpDocumentFileTest, FilesByKind)
{
    writeFile(QStringLiteral("a.rtf"), "{\\rtf1 \\b Nota\\b0\\par}");
    writeFile(QStringLiteral("b.html"), "<h1>Pagina</h1>");
    // The single byte must be read as à, the same as in the topic file.
    writeFile(QStringLiteral("c.txt"), "Umidit\xe0");
    // A folder with an .rtf name, used to check that loading a directory fails.
    QDir().mkpath(path(QStringLiteral("cartella.rtf")));
    QTextDocument doc;
    EXPECT_TRUE(LoadDocumentFile(path(QStringLiteral("a.rtf")), doc));
    EXPECT_EQ(doc.toPlainText().trimmed(), QStringLiteral("Nota"));
    EXPECT_TRUE(LoadDocumentFile(path(QStringLiteral("b.html")), doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Pagina"));
    EXPECT_TRUE(LoadDocumentFile(path(QStringLiteral("c.txt")), doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Umidità"));
    // A missing file and a directory both return false.
    EXPECT_FALSE(LoadDocumentFile(path(QStringLiteral("manca.rtf")), doc));
    EXPECT_FALSE(LoadDocumentFile(path(QStringLiteral("cartella.rtf")), doc));
    // After the failed loads the document is empty and no longer holds the text from c.txt.
    EXPECT_TRUE(doc.isEmpty());
}

} // namespace
