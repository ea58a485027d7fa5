#pragma once
// The manual: HTML pages in the folder "Manuale" of the program folder, their
// topic tree "IndiceHelp.txt" and the log of pages asked for but missing.
#include <QList>
#include <QString>

struct HelpTopic
{
    int level = 0;  // 0 for a top topic, one more per leading tab
    int number = 0; // the topic's link number, 1 … 900 (0 when the line has none)
    QString title;
    QString page;   // manual page name, empty when the topic has no page

    bool operator==(const HelpTopic &) const = default;
};

// The topic file's lines: leading tabs give the nesting, then
// number "|" title "|" page. A level deeper than the previous topic's + 1 is
// taken as one level below it. Blank lines are skipped.
QList<HelpTopic> ParseHelpIndex(const QStringList &lines);
// "IndiceHelp.txt" of the manual folder (Windows-1252); empty when missing.
QList<HelpTopic> ReadHelpIndex(const QString &manualFolder);

// "Manuale/" in the program folder.
QString HelpManualFolder();
// The page that opens when none is asked for.
QString HelpIntroductionPage();
// True for a blank page name or the placeholder "  ...  ".
bool HelpPageIsBlank(const QString &page);
// A page name as a relative path: "\" becomes "/", a leading "/" or "./" is
// dropped, ".html" is added to a name without extension; blank gives the
// introduction page.
QString NormaliseHelpPage(const QString &page);

// The file to show for a page of the manual folder. A page that does not
// exist (or would lead outside the folder) is logged in "Arg_Help.dat" of the
// program folder and the introduction page is given instead; `missing` tells.
QString ResolveHelpPage(const QString &manualFolder, const QString &page, bool *missing = nullptr);
// "Arg_Help.dat" in the program folder.
QString MissingHelpLog();
