#pragma once
// Writing a file whole: the old content stays intact until the new one is
// complete on disk (a crash, a kill or a full disk never leaves an empty, cut
// or missing file). A read-only target is a write error, never replaced.
#include <QByteArray>
#include <QString>

struct WriteResult
{
    bool ok = false;
    QString error; // the system's reason when not ok
};

WriteResult WriteFileWhole(const QString &path, const QByteArray &bytes);

// For tests: write as on a network share that refuses QSaveFile's temporary
// file, so that the named-temporary path is taken.
void SetSaveFileRefusedForTests(bool refused);
