/*
 * Decides which folder the program works in and fills a new one from the shipped data.
 * SetUpProgramFolder passes the command-line option, the program file's folder and
 * UserProgramFolder to ChooseProgramFolder. When the choice names shipped data, FillProgramFolder
 * copies it in before the folder becomes the program folder. No state is kept here: the choice
 * comes back as a value, and the folder goes to SetProgramFolder at the end.
 */
#include "app/programfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "foundation/paths.h"
#include "platform/filewrite.h"

namespace {

// Where the install puts the shipped data, relative to the program file.
const QString kShippedDataRelative = QStringLiteral("../share/quarzandiro");
// Shipped files are small; this only guards against a damaged installation.
constexpr qint64 kMaxShippedFileBytes = 16 * 1024 * 1024;

// Paths come from QDir::relativeFilePath, which always uses "/", so "Manuale/x.html" matches on
// every platform.
bool isDocumentation(const QString &relative)
{
    return relative.startsWith(QLatin1String("Manuale/")) || relative.startsWith(QLatin1String("Help/"))
        || relative == QLatin1String("MixAggior.rtf");
}

// Sizes are compared first, so files of different size are never read. A file that cannot be
// opened counts as different, so a documentation file is then copied again. Only the first 16 MiB
// are compared, the same limit the copy uses.
bool sameContent(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.read(kMaxShippedFileBytes) == fb.read(kMaxShippedFileBytes);
}

} // namespace

// Empty unless "../share/quarzandiro" from programDir is an existing folder. cleanPath folds the
// "..", so "/usr/bin" gives "/usr/share/quarzandiro".
QString ShippedDataBeside(const QString &programDir)
{
    const QString d = QDir::cleanPath(QDir(programDir).absoluteFilePath(kShippedDataRelative));
    return QFileInfo(d).isDir() ? d : QString();
}

// Falls back to the home folder when the system gives no generic data place.
QString UserProgramFolder()
{
    QString d = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (d.isEmpty())
        d = QDir::homePath();
    return QDir(d).filePath(QStringLiteral("Quarzandiro"));
}

// A command-line option wins outright and is never filled. The program file's folder is used only
// with no shipped data beside it and when it is writable. Every other case gets the user folder,
// filled only when shipped data exists: a read-only folder without shipped data gives an empty
// shippedData.
ProgramFolderChoice ChooseProgramFolder(const QString &option, const QString &programDir,
                                        const QString &userFolder)
{
    ProgramFolderChoice c;
    if (!option.isEmpty()) {
        c.folder = QDir(option).absolutePath();
        return c;
    }
    const QString shipped = ShippedDataBeside(programDir);
    const QFileInfo dir(programDir);
    if (shipped.isEmpty() && dir.isDir() && dir.isWritable()) {
        c.folder = QDir(programDir).absolutePath();
        return c;
    }
    c.folder = QDir(userFolder).absolutePath();
    c.shippedData = shipped;
    return c;
}

// Walks every file below the shipped data. An existing target is kept unless it is documentation
// whose content differs. A failure does not stop the walk: the file is skipped, ok turns false,
// and copied counts only the files written.
FillResult FillProgramFolder(const QString &shippedData, const QString &target)
{
    FillResult r;
    const QDir from(shippedData);
    QDirIterator it(shippedData, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = from.relativeFilePath(src);
        const QString dst = QDir(target).filePath(rel);
        const bool exists = QFileInfo::exists(dst);
        if (exists && (!isDocumentation(rel) || sameContent(src, dst)))
            continue;
        QFile in(src);
        QString error;
        // A file over the limit is refused rather than copied cut short at the read limit.
        if (!QFileInfo(src).isFile() || in.size() > kMaxShippedFileBytes || !in.open(QIODevice::ReadOnly)) {
            error = in.errorString();
        } else if (!QDir().mkpath(QFileInfo(dst).absolutePath())) {
            error = QStringLiteral("cartella non creata");
        } else {
            const WriteResult w = WriteFileWhole(dst, in.read(kMaxShippedFileBytes));
            if (!w.ok)
                error = w.error;
        }
        if (!error.isEmpty()) {
            // r.ok is still true only before the first failure, so error keeps that first one.
            if (r.ok)
                r.error = dst + QStringLiteral(" (") + error + QLatin1Char(')');
            r.ok = false;
            continue;
        }
        ++r.copied;
    }
    return r;
}

// mkpath runs before filling, so the folder exists even when nothing is shipped. The folder
// becomes the program folder even when filling failed, so the program can still start and report
// the error.
QString SetUpProgramFolder(const QString &option, const QString &programDir, QString *error)
{
    const ProgramFolderChoice c = ChooseProgramFolder(option, programDir, UserProgramFolder());
    QDir().mkpath(c.folder);
    if (!c.shippedData.isEmpty()) {
        const FillResult r = FillProgramFolder(c.shippedData, c.folder);
        if (!r.ok && error)
            *error = r.error;
    }
    SetProgramFolder(c.folder);
    return c.folder;
}
