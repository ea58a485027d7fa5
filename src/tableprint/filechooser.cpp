/*
 * Builds the file chooser's list: the files in the request's folder whose names start with the
 * prefix and end with "." plus the extension, case ignored. Each file is shown by the cleaned,
 * title-case part between prefix and extension. When every shown name is made of digits only, the
 * names are padded with leading blanks to one width, so the plain string sort orders them by
 * number. A typed name goes through the same cleaning, and ChooserPathFor reuses a listed file
 * whose shown name matches it. The text size is kept in the last-used settings record; a value
 * outside 6…32 becomes 10.
 */
#include "tableprint/filechooser.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/mixrecord.h"

QString ChooserFolder(const ChooseFileRequest &request)
{
    QString f = FolderOrProgramFolder(request.folder);
    f = SlashPath(f);
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString ChooserCleanName(const QString &name)
{
    return TitleCase(FileNameSafe(TrimText(name)));
}

QList<ChooserEntry> ChooserEntries(const ChooseFileRequest &request)
{
    const QString folder = ChooserFolder(request);
    // The dot is part of the suffix, so a file named only prefix + extension, without the dot, is
    // not listed.
    const QString suffix = QLatin1Char('.') + request.extension;
    QList<ChooserEntry> out;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &fi : files) {
        const QString name = fi.fileName();
        if (!name.startsWith(request.prefix, Qt::CaseInsensitive) || !name.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        // Prefix and suffix may overlap: with prefix "a." and extension "b", the name "a.b" passes
        // both tests but is 3 characters long, less than 2 + 2, so it is skipped.
        if (name.size() < request.prefix.size() + suffix.size())
            continue;
        // The shown name is the text between prefix and suffix, cleaned just as ChooserCleanName
        // cleans a typed name, so the two can be compared.
        const QString base = name.mid(request.prefix.size(), name.size() - request.prefix.size() - suffix.size());
        out.append({TitleCase(FileNameSafe(base)), fi.filePath()});
    }
    // Starts false for an empty list. It stays true only if every shown name is non-empty and all
    // digits.
    bool digits = !out.isEmpty();
    qsizetype longest = 0;
    for (const ChooserEntry &e : out) {
        digits = digits && !e.shown.isEmpty() && AllDigits(e.shown);
        longest = std::max(longest, e.shown.size());
    }
    if (digits)
        for (ChooserEntry &e : out)
            e.shown = QString(longest + 1 - e.shown.size(), QLatin1Char(' ')) + e.shown;
    // The stable sort keeps the by-name order of the directory listing for entries whose shown
    // names are equal.
    std::stable_sort(out.begin(), out.end(),
                     [](const ChooserEntry &a, const ChooserEntry &b) { return a.shown < b.shown; });
    return out;
}

QList<ChooserEntry> FilterChooserEntries(const QList<ChooserEntry> &entries, const QString &search)
{
    if (search.isEmpty())
        return entries;
    QList<ChooserEntry> out;
    for (const ChooserEntry &e : entries)
        if (e.shown.contains(search, Qt::CaseInsensitive))
            out.append(e);
    return out;
}

QString ChooserPathFor(const ChooseFileRequest &request, const QString &name)
{
    const QString clean = ChooserCleanName(name);
    for (const ChooserEntry &e : ChooserEntries(request))
        if (TrimText(e.shown) == clean)
            return e.path;
    return ChooserFolder(request) + request.prefix + clean + QLatin1Char('.') + request.extension;
}

int ChooserTextSize()
{
    const int s = LastUsed().configurationFontSize;
    // The same clamp is applied when storing, so an out-of-range value read from the file still
    // yields 10.
    return (s < 6 || s > 32) ? 10 : s;
}

void SetChooserTextSize(int size)
{
    LastUsed().configurationFontSize = (size < 6 || size > 32) ? 10 : size;
}
