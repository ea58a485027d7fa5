#pragma once
// Runs the built quarzandiro-cli as a separate process, as a user or a script would.
#include <QString>
#include <QStringList>

namespace quarztest {

struct CliRun
{
    int exitCode = -1; // -1 when the process crashed or did not finish in time
    QString out;       // stdout, UTF-8
    QString err;       // stderr, UTF-8

    // stdout line by line, without the empty line after the last newline.
    QStringList lines() const
    {
        QString o = out;
        if (o.endsWith(QLatin1Char('\n')))
            o.chop(1);
        return o.split(QLatin1Char('\n'));
    }
};

CliRun RunCli(const QStringList &args, const QString &workingDir = QString());

} // namespace quarztest
