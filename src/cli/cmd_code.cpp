// quarzandiro-cli code describe CODE: the description of a format code as the
// system data window shows it.
#include "admin/roundingcodes.h"
#include "cli/commands.h"

namespace {

const QString kCodeUsage = QStringLiteral("code describe CODICE");

int RunDescribe(const CliArgs &a)
{
    bool ok = false;
    const int code = a.positional.size() == 2 ? a.positional[1].toInt(&ok) : 0;
    if (!ok)
        return CliUsage(kCodeUsage);
    CliOut(DescribeFormatCode(code));
    return 0;
}

int RunCode(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {}, {});
    return RunCliSubcommand(a, kCodeUsage, {{"describe", RunDescribe}});
}

const CliRegistration kCode({QStringLiteral("code"), kCodeUsage, RunCode});

} // namespace
