#include "platform/filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

// Some network mounts refuse QSaveFile's unnamed temporary file: fall back to a
// named one in the same folder, flushed and renamed over the target.
WriteResult writeViaNamedTemporary(const QString &path, const QByteArray &bytes)
{
    const QString tmp = path + QStringLiteral(".tmp") + QString::number(QRandomGenerator::global()->bounded(100000));
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {false, f.errorString()};
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const QString err = f.errorString();
        f.close();
        QFile::remove(tmp);
        return {false, err};
    }
    f.close();
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(tmp);
        return {false, QStringLiteral("impossibile sostituire il file")};
    }
    if (!QFile::rename(tmp, path)) {
        QFile::remove(tmp);
        return {false, QStringLiteral("impossibile rinominare il file temporaneo")};
    }
    return {true, QString()};
}

} // namespace

WriteResult WriteFileWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (QFileInfo(path).absoluteDir().exists())
            return writeViaNamedTemporary(path, bytes);
        return {false, f.errorString()};
    }
    if (f.write(bytes) != bytes.size()) {
        const QString err = f.errorString();
        f.cancelWriting();
        return {false, err};
    }
    if (!f.commit())
        return {false, f.errorString()};
    return {true, QString()};
}
