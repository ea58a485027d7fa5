#include "platform/fileread.h"

#include <QFileInfo>
#include <QImage>

bool OpenRegularFile(QFile &f)
{
    // Checked before opening: opening a pipe for reading waits for a writer.
    if (!QFileInfo(f.fileName()).isFile())
        return false;
    return f.open(QIODevice::ReadOnly);
}

ReadResult ReadFileWhole(const QString &path, qint64 maxBytes)
{
    QFile f(path);
    const QFileInfo info(path);
    if (!info.exists())
        return {false, QByteArray(), QStringLiteral("file inesistente")};
    if (!info.isFile())
        return {false, QByteArray(), QStringLiteral("non è un file")};
    if (!f.open(QIODevice::ReadOnly))
        return {false, QByteArray(), f.errorString()};
    ReadResult r;
    r.bytes = f.read(maxBytes);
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
