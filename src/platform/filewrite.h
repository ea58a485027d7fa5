#pragma once
// Writing a file whole: the old content stays intact until the new one is
// complete on disk (a crash or a full disk never leaves half a file).
#include <QByteArray>
#include <QString>

struct WriteResult
{
    bool ok = false;
    QString error; // the system's reason when not ok
};

WriteResult WriteFileWhole(const QString &path, const QByteArray &bytes);
