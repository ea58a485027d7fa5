#pragma once
// Reading the small text files of the table prints (configurations, notes,
// texts loaded into the note editor): only a regular file, at most 16 MB,
// Windows-1252, lines ended by CR LF or LF.
#include <QString>
#include <QStringList>

bool ReadAnsiTextLines(const QString &path, QStringList &lines);

// An existing file that nobody may write: the read-only mark of a shared
// folder. The whole-file writer would replace it with a new, writable file.
bool IsReadOnlyFile(const QString &path);
