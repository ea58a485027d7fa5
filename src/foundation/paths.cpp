/*
 * Builds and checks file names relative to a program folder that can be set, and wraps the few
 * file operations the program needs: existence checks, copying, renaming and opening things with
 * the system. Local paths are run through SlashPath before Qt sees them, so a stored name with "\"
 * behaves like one with "/". The only shared state is the program folder override. ProgramFolder
 * falls back to the executable's folder while the override is empty. CombinePath and its variants
 * resolve a leading "." or a missing folder through ProgramFolder, so their results follow
 * SetProgramFolder.
 */
#include "foundation/paths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

#include "foundation/messages.h"
#include "foundation/text.h"
#include "platform/fileread.h"
#include "platform/filewrite.h"

namespace {

// Empty means unset. When set, it always ends with "/", because SetProgramFolder stores it through
// withSlash.
QString g_programFolder;

// An empty folder stays empty rather than becoming "/", so joining onto it gives a relative name.
// For example "C:\Data" becomes "C:/Data/", and "C:/Data\" becomes "C:/Data/" with no second
// slash.
QString withSlash(const QString &folder)
{
    if (folder.isEmpty() || IsPathSeparator(folder.back()))
        return SlashPath(folder);
    return SlashPath(folder) + u'/';
}

// Returns -1 when there is no separator of either kind. Callers use that as "no folder part";
// FileNameOf adds 1 to it and takes the whole string.
qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsPathSeparator(path[i]))
            return i;
    return -1;
}

bool hasSeparator(const QString &name)
{
    return lastSeparator(name) >= 0;
}

// A name that needs no folder in front: a drive ("C:"), a root, a home.
bool isAbsoluteName(const QString &name)
{
    // A colon anywhere counts, not only after a drive letter.
    return name.contains(u':') || (!name.isEmpty() && IsPathSeparator(name[0]));
}

QString joinFolder(const QString &folder, const QString &name)
{
    // Leading slashes are stripped, so "/x" joined to "D:/f/" gives "D:/f/x" rather than
    // "D:/f//x".
    QString n = SlashPath(name);
    while (!n.isEmpty() && n[0] == u'/')
        n.remove(0, 1);
    return withSlash(folder) + n;
}

// The checks run in this order. A name holding a separator is kept only in the Keep variant.
// Otherwise a non-blank folder takes precedence over an absolute name: folder "D:/f" with name
// "x/y" gives "D:/f/x/y".
QString combine(const QString &folder, const QString &name, bool keepNameWithFolder)
{
    QString n = name;
    // After the warning the blank name is replaced, so callers still get a usable path.
    if (IsBlank(n)) {
        ShowWarning(QStringLiteral("Nome File Vuoto \"") + folder + u'"');
        n = QStringLiteral("Temp");
    }
    if (keepNameWithFolder && hasSeparator(n))
        return SlashPath(n);
    if (NotBlank(folder))
        return joinFolder(ResolveDotPath(folder), n);
    if (isAbsoluteName(n))
        return SlashPath(n);
    return InProgramFolder(n);
}

} // namespace

QString ProgramFolder()
{
    // Derived again on each call while unset, so nothing is cached before SetProgramFolder runs.
    if (g_programFolder.isEmpty())
        return withSlash(QCoreApplication::applicationDirPath());
    return g_programFolder;
}

void SetProgramFolder(const QString &folder)
{
    // cleanPath removes ".." and the trailing slash, and withSlash adds one back. For example
    // "C:\a\..\b\" is stored as "C:/b/".
    g_programFolder = folder.isEmpty() ? QString() : withSlash(QDir::cleanPath(SlashPath(folder)));
}

void ResetProgramFolder()
{
    g_programFolder.clear();
}

bool IsPathSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

QString SlashPath(const QString &path)
{
    QString s = path;
    s.replace(u'\\', u'/');
    return s;
}

QString InProgramFolder(const QString &name)
{
    return joinFolder(ProgramFolder(), name);
}

QString ResolveDotPath(const QString &path)
{
    // Only the dot is dropped. "./data" and ".data" both give ProgramFolder + "data", because
    // joinFolder strips the leading slash.
    if (!path.startsWith(u'.'))
        return path;
    return joinFolder(ProgramFolder(), path.mid(1));
}

QString FolderOrProgramFolder(const QString &folder)
{
    return NotBlank(folder) ? ResolveDotPath(folder) : ProgramFolder();
}

QString ParentFolder(const QString &path)
{
    const qsizetype p = lastSeparator(path);
    if (p < 0)
        return QString();
    // The separator is kept: "a/b/c.txt" gives "a/b/", and "a\b" gives "a/".
    return SlashPath(path.left(p + 1));
}

QString CombinePath(const QString &folder, const QString &name)
{
    return combine(folder, name, false);
}

QString CombinePathKeep(const QString &folder, const QString &name)
{
    return combine(folder, name, true);
}

QString BuildFileName(const QString &folder, const QString &name, const QString &extension)
{
    return CombinePath(folder, ReplaceExtension(BaseNameSafe(name), extension));
}

int ExtensionDotPos(const QString &name)
{
    // "a.txt" has its dot at index 1 and returns 2, so ExtensionOf takes mid(2) = "txt" and
    // withoutExtension takes left(1) = "a".
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot before the last separator belongs to a folder, not to the file.
    if (dot < 0 || dot < lastSeparator(name))
        return 0;
    // "x.longext1" has 8 characters after the dot, so it counts as having no extension.
    if (name.size() - dot - 1 > 7)
        return 0;
    return int(dot + 1);
}

QString ExtensionOf(const QString &name)
{
    const int p = ExtensionDotPos(name);
    return p == 0 ? QString() : name.mid(p);
}

namespace {
QString withoutExtension(const QString &name)
{
    const int p = ExtensionDotPos(name);
    return p == 0 ? name : name.left(p - 1);
}

QString dotted(const QString &extension)
{
    return extension.startsWith(u'.') ? extension : u'.' + extension;
}
} // namespace

QString ReplaceExtension(const QString &name, const QString &extension)
{
    if (IsBlank(name))
        return QString();
    return withoutExtension(name) + dotted(extension);
}

QString DefaultExtension(const QString &name, const QString &extension)
{
    if (ExtensionDotPos(name) != 0)
        return name;
    return name + dotted(extension);
}

QString ChangeExtension(const QString &name, const QString &extension)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // Unlike ExtensionDotPos there is no length limit, and an empty extension just strips the old
    // one.
    const QString base = (dot < 0 || dot < lastSeparator(name)) ? name : name.left(dot);
    if (extension.isEmpty())
        return base;
    return base + dotted(extension);
}

QString FileNameOf(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString FileNameSafe(const QString &name)
{
    QString out;
    // Only ASCII is kept, so accented letters and dots vanish: "Città.v2" gives "Cittv2".
    for (QChar c : name)
        if (c == u' ' || c == u'-' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')
            || (c >= u'a' && c <= u'z'))
            out.append(c);
    return out;
}

QString BaseNameSafe(const QString &path)
{
    return FileNameSafe(withoutExtension(FileNameOf(path)));
}

QString TitleFromFileName(const QString &path)
{
    return TitleCase(BaseNameSafe(path));
}

bool FileExists(const QString &path)
{
    const QFileInfo fi(SlashPath(path));
    return fi.exists() && !fi.isDir();
}

bool FolderExists(const QString &path)
{
    return NotBlank(path) && QFileInfo(SlashPath(path)).isDir();
}

void DeleteFileIfExists(const QString &path)
{
    if (FileExists(path))
        QFile::remove(SlashPath(path));
}

bool EnsureFolder(const QString &path)
{
    if (IsBlank(path))
        return false;
    const QString p = SlashPath(path);
    // An existing folder returns true without calling mkpath. mkpath also creates any missing
    // parent folders.
    return QFileInfo(p).isDir() || QDir().mkpath(p);
}

void CopyTextFile(const QString &source, const QString &target)
{
    const QString src = SlashPath(source), dst = SlashPath(target);
    // Identical names, compared after slashing, are skipped so the file is not rewritten onto
    // itself.
    if (src == dst)
        return;
    const ReadResult in = ReadFileWhole(src);
    if (!in.ok)
        return;
    // The readers' own line splitting, so that a file with CR alone (an old
    // Mac editor) is copied line by line rather than as one line.
    QByteArray out;
    // The extra sixteenth leaves room for the CR LF added after every line.
    out.reserve(in.bytes.size() + in.bytes.size() / 16);
    for (const QByteArray &line : SplitFileLines(in.bytes)) {
        out += line;
        out += "\r\n";
    }
    WriteFileWhole(dst, out);
}

bool RenameFileReplacing(const QString &oldName, const QString &newName)
{
    // Checked before any file is touched. Otherwise DeleteFileIfExists(to) could remove the very
    // file being renamed when the names differ only in case.
    if (QString::compare(oldName, newName, Qt::CaseInsensitive) == 0)
        return false;
    const QString from = SlashPath(oldName), to = SlashPath(newName);
    if (!QFileInfo::exists(from))
        return false;
    // QFile::rename fails when the target exists, so the target is deleted first.
    DeleteFileIfExists(to);
    return QFile::rename(from, to);
}

bool OpenWithShell(const QString &fileName)
{
    // The current folder changes even when the name turns out to be empty.
    QDir::setCurrent(ProgramFolder());
    const QString name = TrimText(fileName);
    if (name.isEmpty())
        return false;
    const QString lower = name.toLower();
    // Text that looks like a web or mail address goes to the system as a URL. Anything else is
    // treated as a local file, and a relative name is placed in the program folder through
    // CombinePath.
    if (lower.contains(QLatin1String("://")) || lower.startsWith(QLatin1String("www."))
        || lower.startsWith(QLatin1String("mailto:")))
        return QDesktopServices::openUrl(QUrl::fromUserInput(name));
    const QString path = QFileInfo(SlashPath(name)).isAbsolute() ? SlashPath(name) : CombinePath(QString(), name);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool ExploreFolder(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(SlashPath(ResolveDotPath(path))));
}

void CheckUpdateFolder(const QString &folder)
{
    // Trailing slashes are removed, but a lone "/" root is kept so it still compares as a folder.
    auto norm = [](const QString &f) {
        QString s = SlashPath(TrimText(f));
        while (s.size() > 1 && s.endsWith(u'/'))
            s.chop(1);
        return s;
    };
    if (QString::compare(norm(folder), norm(ProgramFolder()), Qt::CaseInsensitive) == 0)
        return;
    ShowWarning(QStringLiteral("Selezionare la seguente cartella durante l’aggiornamento: ") + ProgramFolder());
}
