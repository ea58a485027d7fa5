#pragma once
// Reading the program's files: only regular files (a pipe or a device named by
// a damaged setting would block the program or never end), and at most
// MaxFileReadBytes of them (a huge file picked by mistake must not take all
// the memory; it reads as a file cut short).
#include <QByteArray>
#include <QFile>
#include <QString>

inline constexpr qint64 MaxFileReadBytes = 16 * 1024 * 1024;

// Opens `f` (its file name set) for reading when it names a regular file.
bool OpenRegularFile(QFile &f);

struct ReadResult
{
    bool ok = false;
    QByteArray bytes; // at most the limit asked for
    QString error;    // the reason when not ok
};

ReadResult ReadFileWhole(const QString &path, qint64 maxBytes = MaxFileReadBytes);

class QImage;
// A picture decoded from a regular file (a null image when it cannot be read).
QImage LoadImageFile(const QString &path);
