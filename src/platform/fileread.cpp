#include "platform/fileread.h"

#include <QFileInfo>
#include <QImage>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool OpenRegularFile(QFile &f)
{
#ifdef Q_OS_UNIX
    // Opened without waiting (a pipe opened for reading waits for a writer),
    // then kept only when what was opened is a regular file: no window in
    // which a file could be replaced by a pipe between a check and the open.
    const int fd = ::open(QFile::encodeName(f.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // Reads of a regular file never wait, so O_NONBLOCK changes nothing more.
    if (f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
#else
    if (!QFileInfo(f.fileName()).isFile())
        return false;
    return f.open(QIODevice::ReadOnly);
#endif
}

ReadResult ReadFileWhole(const QString &path, qint64 maxBytes)
{
    QFile f(path);
    const QFileInfo info(path);
    if (!info.exists())
        return {false, QByteArray(), QStringLiteral("file inesistente")};
    if (!info.isFile())
        return {false, QByteArray(), QStringLiteral("non è un file")};
    if (!OpenRegularFile(f))
        return {false, QByteArray(), QStringLiteral("impossibile aprire il file")};
    ReadResult r;
    // Asked for the file's own size: a read of the whole limit would allocate
    // (and clear) that much for every record of a year.
    r.bytes = f.read(qMin(f.size(), maxBytes));
    r.ok = f.error() == QFileDevice::NoError;
    if (!r.ok) {
        r.error = f.errorString();
        r.bytes.clear();
    }
    return r;
}

QImage LoadImageFile(const QString &path)
{
    const ReadResult r = ReadFileWhole(path);
    return r.ok ? QImage::fromData(r.bytes) : QImage();
}
