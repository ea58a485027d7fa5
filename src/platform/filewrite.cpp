#include "platform/filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool g_saveFileRefused = false;

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The data on the disk itself before the rename makes them the file: after a
// power cut the target is the old file or the new one.
bool syncToDisk(QFile &f)
{
#ifdef Q_OS_WIN
    return _commit(f.handle()) == 0;
#else
    return ::fsync(f.handle()) == 0;
#endif
}

// Anything short of every byte written and flushed is a failure: Qt 6.4's
// QSaveFile::commit() does not report a failed flush of its last buffer, and
// would rename an empty or cut temporary file over the target.
bool writeAll(QFileDevice &f, const QByteArray &bytes)
{
    return f.write(bytes) == bytes.size() && f.flush() && f.error() == QFileDevice::NoError;
}

// Some network mounts refuse QSaveFile's temporary file: a named one in the
// same folder instead, synced, then renamed over the target in one step (a
// delete first would leave no file at all if the program died in between).
WriteResult writeViaNamedTemporary(const QString &path, const QByteArray &bytes)
{
    QFile f;
    QString tmp;
    for (int attempt = 0; attempt < 8 && !f.isOpen(); ++attempt) {
        tmp = path + QStringLiteral(".tmp") + QString::number(QRandomGenerator::global()->bounded(1000000));
        f.setFileName(tmp);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
    }
    if (!f.isOpen())
        return {false, f.errorString()};
    if (!writeAll(f, bytes) || !syncToDisk(f)) {
        const QString err = f.errorString();
        f.close();
        QFile::remove(tmp);
        return {false, err.isEmpty() ? QStringLiteral("scrittura non completata") : err};
    }
    f.close();
    if (QFileInfo::exists(path))
        QFile::setPermissions(tmp, QFile::permissions(path));
    std::error_code ec;
    std::filesystem::rename(nativePath(tmp), nativePath(path), ec);
    if (ec) {
        QFile::remove(tmp);
        return {false, QString::fromLocal8Bit(ec.message())};
    }
    return {true, QString()};
}

// Read-only by its permission bits even for an administrator, whom the system
// lets write anything: a record someone protected stays as it is. (The "User"
// permissions are what the running user may do, so they are not asked.)
bool isReadOnly(const QString &path, const QFileInfo &info)
{
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(QFile::permissions(path) & anyWrite);
}

} // namespace

void SetSaveFileRefusedForTests(bool refused)
{
    g_saveFileRefused = refused;
}

WriteResult WriteFileWhole(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return {false, QStringLiteral("non è un file: ") + path};
    if (target.exists() && isReadOnly(path, target))
        return {false, QStringLiteral("file in sola lettura: ") + path};
    if (!target.absoluteDir().exists())
        return {false, QStringLiteral("cartella inesistente: ") + target.absolutePath()};

    QSaveFile f(path);
    if (g_saveFileRefused || !f.open(QIODevice::WriteOnly))
        return writeViaNamedTemporary(path, bytes);
    if (!writeAll(f, bytes)) {
        const QString err = f.errorString();
        f.cancelWriting();
        return {false, err.isEmpty() ? QStringLiteral("scrittura non completata") : err};
    }
    if (!f.commit())
        return {false, f.errorString()};
    return {true, QString()};
}
