#pragma once
// Reading the small text files of the table prints (configurations, notes,
// texts loaded into the note editor): only a regular file, at most 16 MB,
// Windows-1252, lines ended by CR LF or LF.
#include <QString>
#include <QStringList>

bool ReadAnsiTextLines(const QString &path, QStringList &lines);
