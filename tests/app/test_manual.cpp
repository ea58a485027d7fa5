// The shipped manual and documents: every page that the program asks for
// exists, every link inside the manual leads somewhere, every document reads.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QUrl>

#include "app/helpdocument.h"
#include "app/helpindex.h"

namespace {

const QString kData = QStringLiteral(QUARZ_SOURCE_DIR) + QStringLiteral("/data");
const QString kManual = kData + QStringLiteral("/Manuale");

// Returns an empty string when the file cannot be opened, so a missing file reads as text that
// contains nothing.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Collects the matching files in every subfolder; sorting gives a fixed order, so failures are
// reported in the same order on every run.
QStringList filesUnder(const QString &folder, const QStringList &patterns)
{
    QStringList out;
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// The page name goes through NormaliseHelpPage before it is looked up under the manual folder, so
// names written with backslashes, as several below are, must still find their file; a folder of
// that name does not count.
bool pageExists(const QString &page)
{
    return QFileInfo(QDir(kManual).filePath(NormaliseHelpPage(page))).isFile();
}

TEST(ShippedManual, EveryPageTheProgramNamesExists)
{
    // Pages the windows' help buttons ask for; the source is searched too, so a
    // window that names a new page cannot ship without it.
    QSet<QString> pages = {
        QStringLiteral("introduzione.html"),
        QStringLiteral("utilita\\arrotondamenti.html"),
        QStringLiteral("utilita\\parametri_dati_utente.html"),
        QStringLiteral("utilita\\controlla_accessi.html"),
        QStringLiteral("utilita/calcola_date.html"),
        QStringLiteral("vendite\\calcolatrice.html"),
        QStringLiteral("vendite\\stampa_ddt.html"),
        QStringLiteral("anagrafica\\visualizza_tabella.html"),
        QStringLiteral("utilita/parametri_modulo_schema.html"),
    };
    // Captures any double-quoted literal made only of letters, digits, underscores, slashes,
    // backslashes, dots and hyphens that ends in .htm or .html; a page name inside longer text
    // with spaces is not caught.
    static const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_\\\\/.-]+\\.html?)\""));
    for (const QString &file : filesUnder(QStringLiteral(QUARZ_SOURCE_DIR) + QStringLiteral("/src"),
                                          {QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
        auto it = literal.globalMatch(readAll(file));
        while (it.hasNext()) {
            QString page = it.next().captured(1);
            // A backslash in a C++ literal is written doubled, so the captured text holds two
            // where the page name has one.
            page.replace(QStringLiteral("\\\\"), QStringLiteral("\\")); // as written in C++
            pages.insert(page);
        }
    }
    // The set keeps each name once, so a page named by several windows is checked once.
    for (const QString &page : pages)
        EXPECT_TRUE(pageExists(page)) << page.toStdString();
}

TEST(ShippedManual, TopicTreeLeadsToPages)
{
    const QList<HelpTopic> topics = ReadHelpIndex(kManual);
    // More than ten topics, so an index that reads only partly, or not at all, fails here instead
    // of passing with nothing checked.
    ASSERT_GT(topics.size(), 10);
    // Only the topic's page is normalised; it must then equal HelpIntroductionPage exactly.
    EXPECT_EQ(NormaliseHelpPage(topics.first().page), HelpIntroductionPage());
    QSet<int> numbers;
    bool nested = false;
    for (const HelpTopic &t : topics) {
        EXPECT_FALSE(t.title.isEmpty());
        EXPECT_GE(t.number, 1) << t.title.toStdString();
        // Topic numbers must be unique and at least 1; the set holds the numbers seen so far.
        EXPECT_FALSE(numbers.contains(t.number)) << "number used twice: " << t.number;
        numbers.insert(t.number);
        nested = nested || t.level > 0;
        // A topic without a page is allowed, and only its title and number are checked.
        if (!t.page.isEmpty()) {
            EXPECT_TRUE(pageExists(t.page)) << t.title.toStdString() << " -> " << t.page.toStdString();
        }
    }
    // At least one topic must sit below the top level, so a tree read back flat fails.
    EXPECT_TRUE(nested);
}

TEST(ShippedManual, EveryLinkResolves)
{
    // Finds every href or src value in double quotes, matching the attribute name
    // case-insensitively; single-quoted or unquoted values are not seen.
    static const QRegularExpression ref(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                        QRegularExpression::CaseInsensitiveOption);
    // Matched case-sensitively and exactly, spacing and quotes included.
    static const QRegularExpression charset(QStringLiteral("<meta charset=\"utf-8\">"));
    const QStringList pages = filesUnder(kManual, {QStringLiteral("*.html"), QStringLiteral("*.htm")});
    ASSERT_FALSE(pages.isEmpty());
    QSet<QString> linked;
    for (const QString &page : pages) {
        const QByteArray bytes = [&] {
            QFile f(page);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const QString text = QString::fromUtf8(bytes);
        const QString name = QDir(kManual).relativeFilePath(page);
        // Decoding bytes that are not valid UTF-8 changes them, so encoding the text again no
        // longer gives the same bytes.
        EXPECT_EQ(text.toUtf8(), bytes) << name.toStdString() << ": not UTF-8";
        EXPECT_TRUE(charset.match(text).hasMatch()) << name.toStdString();
        auto it = ref.globalMatch(text);
        while (it.hasNext()) {
            const QString target = it.next().captured(1);
            const QUrl url(target);
            // An empty href or src aborts the whole test at the first one found.
            ASSERT_FALSE(target.isEmpty()) << name.toStdString();
            // Any scheme, such as http or mailto, counts as a link out of the manual.
            if (!url.scheme().isEmpty()) {
                ADD_FAILURE() << name.toStdString() << ": the manual leaves the program: " << target.toStdString();
                continue;
            }
            // A link with only a fragment, such as #sezione, has an empty path and points at the
            // page itself; any other path is resolved against the page's folder and cleaned, so
            // ../ segments collapse before the prefix check catches a target outside the manual.
            const QString file = url.path().isEmpty()
                ? page
                : QDir::cleanPath(QFileInfo(page).absoluteDir().filePath(url.path()));
            EXPECT_TRUE(file.startsWith(kManual + u'/') && QFileInfo(file).isFile())
                << name.toStdString() << " -> " << target.toStdString();
            if (url.hasFragment()) {
                // Only an anchor written exactly as id="name" counts; a name attribute does not.
                const QString anchor = QStringLiteral("id=\"") + url.fragment() + u'"';
                EXPECT_TRUE(readAll(file).contains(anchor)) << name.toStdString() << " -> " << target.toStdString();
            }
            // Linked targets are kept as cleaned absolute paths, so they can be compared with the
            // paths that filesUnder returns.
            linked.insert(file);
        }
    }
    // Every page and picture is reachable from some other page.
    for (const QString &file : filesUnder(kManual, {QStringLiteral("*.html"), QStringLiteral("*.png")}))
        if (!file.endsWith(QStringLiteral("/introduzione.html"))) {
            // Only .html and .png files are checked here, not .htm, and introduzione.html is
            // exempt.
            EXPECT_TRUE(linked.contains(file)) << "nothing links to " << file.toStdString();
        }
}

TEST(ShippedDocuments, InformationDocumentsRead)
{
    // Four documents under Help, and MixAggior.rtf directly in the data folder.
    const QStringList names = {QStringLiteral("Help/InfoMixAsst.rtf"), QStringLiteral("Help/InfoMixPortable.rtf"),
                               QStringLiteral("Help/InfoMixFunz.rtf"), QStringLiteral("Help/InfoDisinstallaSoftware.rtf"),
                               QStringLiteral("MixAggior.rtf")};
    for (const QString &name : names) {
        QTextDocument doc;
        // The first document that fails to load stops the test and leaves the rest unchecked.
        ASSERT_TRUE(LoadDocumentFile(kData + u'/' + name, doc)) << name.toStdString();
        const QString text = doc.toPlainText();
        // More than 200 characters of plain text, so a file that loads as next to nothing still
        // fails.
        EXPECT_GT(text.size(), 200) << name.toStdString();
        // Nothing of the rich-text markup shows through.
        for (const char *markup : {"\\", "{", "}", "fonttbl", "Arial;"})
            EXPECT_FALSE(text.contains(QLatin1String(markup))) << name.toStdString() << ": " << markup;
    }
}

} // namespace
