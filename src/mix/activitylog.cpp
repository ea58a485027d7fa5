/*
 * Builds the paths of the two activity logs, formats timestamped lines into a caller-held pending
 * string with "|" as separator, and appends that text to the log file. Pending is emptied only
 * after a complete write. Callers add lines with AddActivityLine while a window is open and call
 * AppendActivityLog once when it closes.
 */
#include "mix/activitylog.h"

#include <QFile>

#include "foundation/dates.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/mixglobal.h"
#include "mix/paramfile.h"

namespace {

const QString ProductName = QStringLiteral("Quarzandiro");
const QString ProductVersion = QStringLiteral("1");

QString kindWord(int kind)
{
    switch (kind) {
    case ActivityLogMix:
        return QStringLiteral("Reg-DtMix");
    case ActivityLogParam:
        return QStringLiteral("Reg-Param");
    default:
        return QString();
    }
}

} // namespace

QString ActivityLogPath(int kind)
{
    const QString word = kindWord(kind);
    if (word.isEmpty())
        return QString();
    return InProgramFolder(FileNameSafe(ProductName + ProductVersion) + QLatin1Char('_') + word + QStringLiteral(".dat"));
}

QString ActivityLogWho()
{
    if (MixGlobal().shared.accessControl) {
        const QString user = TrimText(LoggedInUserName());
        if (!user.isEmpty())
            return user;
    }
    return UserLabel();
}

void AddActivityLine(QString &pending, const QString &text, const QDateTime &when, const QString &who)
{
    const QDate d = when.date();
    QString line = DateText(d.day(), d.month(), d.year()) + QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm"))
                   + QStringLiteral(" -> ") + QStringLiteral(" - [") + who + QStringLiteral("] ") + text;
    // A "|" left in the text would split this entry in two when AppendActivityLog splits pending,
    // so it becomes a space first.
    line.replace(QLatin1Char('|'), QLatin1Char(' '));
    pending += line + QLatin1Char('|');
}

void AddActivityLine(QString &pending, const QString &text)
{
    AddActivityLine(pending, text, QDateTime::currentDateTime(), ActivityLogWho());
}

bool AppendActivityLog(int kind, QString &pending)
{
    if (pending.isEmpty())
        return true;
    const QString path = ActivityLogPath(kind);
    if (path.isEmpty())
        return false;
    QStringList lines = pending.split(QLatin1Char('|'));
    // Text built by AddActivityLine ends in "|", so split yields an empty last item; dropping it
    // keeps a blank line out of the log.
    if (pending.endsWith(QLatin1Char('|')))
        lines.removeLast();
    QByteArray bytes;
    for (const QString &l : lines) {
        bytes += EncodeAnsi(RemoveControlChars(l));
        bytes += "\r\n";
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // On a short write false is returned and pending stays as it was.
    if (f.write(bytes) != bytes.size())
        return false;
    pending.clear();
    return true;
}
