#pragma once
// The short help pages of the settings windows: rich-text files named window
// name + two-digit number + ".rtf" in the "Help" folder of the program folder.
// Until the program has a full rich-text reader they are shown as plain text.
#include <QByteArray>
#include <QString>

// "Help/FormDatSys07.rtf" in the program folder for ("FormDatSys", 7).
QString HelpPagePath(const QString &windowName, int number);

// The text of a page; empty when the file is missing or cannot be read.
QString ReadHelpPage(const QString &windowName, int number);

// The plain text of a rich-text document of the subset the program's pages
// use: paragraphs, line breaks, tabs, escaped characters (\'hh in
// Windows-1252, \uN), and groups; font and colour tables and other
// destinations are skipped.
QString RtfToPlainText(const QByteArray &rtf);

// The number after the first "§" of a text (a tooltip link), or -1.
int HelpLinkNumber(const QString &text);
