#pragma once
// The list of the program's own file chooser: the files of one kind in one
// folder, shown by a cleaned, title-case name.
#include <QList>
#include <QString>
#include <QStringList>

struct ChooseFileRequest
{
    QString caption = QStringLiteral("Gestione configurazioni");
    QString actionCaption; // blank: "Memorizza" in store mode, "Seleziona" otherwise
    QString defaultName;
    bool storeMode = false;
    bool deleteAllowed = false;
    bool explorerAllowed = false; // never in store mode
    QString prefix;
    QString filter; // blank: "File  |*." + extension
    QString extension;
    QString folder; // blank: the program folder
};

struct ChooserEntry
{
    QString shown; // title case, digits-only names right-aligned
    QString path;  // the file itself
};

// Folder of a request with a trailing "/".
QString ChooserFolder(const ChooseFileRequest &request);
// Every regular file prefix + … + "." + extension of the folder, sorted by shown name.
QList<ChooserEntry> ChooserEntries(const ChooseFileRequest &request);
// The entries whose shown name contains the text, ignoring case.
QList<ChooserEntry> FilterChooserEntries(const QList<ChooserEntry> &entries, const QString &search);
// The shown form of a name typed or chosen: trimmed, cleaned to file-name characters, title case.
QString ChooserCleanName(const QString &name);
// Folder + prefix + cleaned name + "." + extension; an existing file of the
// list with the same shown name is returned instead (file names differ only in
// case on some systems).
QString ChooserPathFor(const ChooseFileRequest &request, const QString &name);

// The chooser's text size (line 3 of "MixUltm.dat"), 6 … 32, else 10.
int ChooserTextSize();
void SetChooserTextSize(int size);
