/*
 * Builds each access-log line from the date, the time, the workstation number of the global
 * settings and the entry, and appends it to MixLog.dat in the working folder, stamped when the
 * call is made.
 */
#include "admin/accesslog.h"

#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "mix/mixglobal.h"

QString AccessLogPath()
{
    return InWorkingFolder(QStringLiteral("MixLog.dat"));
}

QString AccessLogLine(const QString &entry, const QDateTime &when)
{
    const QDate d = when.date();
    return DateText(d.day(), d.month(), d.year()) + QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm"))
        + QStringLiteral(" - [") + FormatNumber(1, true, MixGlobal().local.workstationNumber) + QStringLiteral("] ")
        + entry;
}

void AppendAccessLog(const QString &entry)
{
    AppendLogLine(AccessLogLine(entry, QDateTime::currentDateTime()), AccessLogPath(), false);
}
