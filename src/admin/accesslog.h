#pragma once
// The access log "MixLog.dat" of the working folder: program starts, logins,
// failed logins, pauses and exits, one line each.
#include <QDateTime>
#include <QString>

QString AccessLogPath();

// The line as it is written: date text + " " + time of day + " - [" +
// workstation number (blank when zero) + "] " + entry.
QString AccessLogLine(const QString &entry, const QDateTime &when);

// Appends one line (the file is created when missing); a log that cannot be
// written loses the line silently, as the program must start all the same.
void AppendAccessLog(const QString &entry);
