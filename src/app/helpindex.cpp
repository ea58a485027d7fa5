/*
 * Reads the help index "IndiceHelp.txt" from the manual folder into a flat list of HelpTopic
 * entries, whose leading tabs give each entry's level. It also turns page names into files of the
 * manual folder. ResolveHelpPage normalises the name, refuses any path that leads outside the
 * folder, and for a missing page logs a timestamped line and falls back to the introduction page.
 */
#include "app/helpindex.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/text.h"

namespace {

// The topic file is a few kilobytes; a huge file in its place is damage.
constexpr qint64 kMaxIndexBytes = 16 * 1024 * 1024;
// Topic numbers outside 1..900, or ones that do not parse, are stored as 0.
constexpr int kMaxTopicNumber = 900;

} // namespace

QList<HelpTopic> ParseHelpIndex(const QStringList &lines)
{
    QList<HelpTopic> topics;
    for (const QString &raw : lines) {
        int tabs = 0;
        while (tabs < raw.size() && raw[tabs] == u'\t')
            ++tabs;
        QString rest = raw.mid(tabs);
        if (IsBlank(rest))
            continue;
        HelpTopic t;
        // A level can rise by at most one over the previous topic, and the first topic is always
        // level 0. Example: three tabs after a level-0 topic give level 1.
        const int deepest = topics.isEmpty() ? 0 : topics.last().level + 1;
        t.level = std::min(tabs, deepest);
        // A line with "|" is read through two SplitAt calls as number, title and page, in that
        // order; a line without one gives only a title.
        if (rest.contains(u'|')) {
            bool ok = false;
            const int n = TrimText(SplitAt(rest, u'|')).toInt(&ok);
            t.number = ok && n >= 1 && n <= kMaxTopicNumber ? n : 0;
            t.title = TrimText(SplitAt(rest, u'|'));
            // Placeholder pages such as "..." are stored as empty.
            t.page = HelpPageIsBlank(rest) ? QString() : TrimText(rest);
        } else {
            t.title = TrimText(rest);
        }
        topics << t;
    }
    return topics;
}

QList<HelpTopic> ReadHelpIndex(const QString &manualFolder)
{
    QFile f(QDir(manualFolder).filePath(QStringLiteral("IndiceHelp.txt")));
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray &l : SplitFileLines(f.read(kMaxIndexBytes)))
        lines << DecodeAnsi(l);
    return ParseHelpIndex(lines);
}

QString HelpManualFolder()
{
    return InProgramFolder(QStringLiteral("Manuale/"));
}

QString HelpIntroductionPage()
{
    return QStringLiteral("introduzione.html");
}

bool HelpPageIsBlank(const QString &page)
{
    // Blank text, "  ...  " and anything that trims to "..." all count as no page.
    return IsBlank(page) || page == QLatin1String("  ...  ") || TrimText(page) == QLatin1String("...");
}

QString NormaliseHelpPage(const QString &page)
{
    if (HelpPageIsBlank(page))
        return HelpIntroductionPage();
    QString p = SlashPath(TrimText(page));
    // Leading "/" and "./" are stripped repeatedly: "/./guida" becomes "guida", and then
    // "guida.html".
    while (p.startsWith(u'/') || p.startsWith(QLatin1String("./")))
        p.remove(0, p.startsWith(u'/') ? 1 : 2);
    // The extension is looked for in the file name only ("cartella.x/pagina").
    const QString name = p.mid(p.lastIndexOf(u'/') + 1);
    if (!name.contains(u'.'))
        p += QStringLiteral(".html");
    return p;
}

QString MissingHelpLog()
{
    return InProgramFolder(QStringLiteral("Arg_Help.dat"));
}

QString ResolveHelpPage(const QString &manualFolder, const QString &page, bool *missing)
{
    const QString name = NormaliseHelpPage(page);
    const QDir dir(manualFolder);
    // A page is a file of the manual: ".." cannot lead out of it.
    const QString path = QDir::cleanPath(dir.absoluteFilePath(name));
    // cleanPath resolves ".." first, so "../x.html" ends up outside the folder and counts as
    // missing. The trailing "/" stops a sibling folder with a longer name from matching.
    const bool inside = path.startsWith(QDir::cleanPath(dir.absolutePath()) + u'/');
    const bool found = inside && QFileInfo(path).isFile();
    if (missing)
        *missing = !found;
    if (found)
        return path;
    AppendLogLine(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" -> ")
                      + TrimText(page),
                  MissingHelpLog(), false);
    // The introduction page's path is returned whether or not that file exists.
    return QDir::cleanPath(dir.absoluteFilePath(HelpIntroductionPage()));
}
