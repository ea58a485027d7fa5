// quarzandiro-cli grid ...: the table prints over a grid file (UTF-8, one row per
// line, cells separated by TAB, row 0 the column titles).
#include "cli/cmd_grid.h"

#include <map>

#include "cli/commands.h"

namespace {

std::map<QString, GridSubcommand> &gridRegistry()
{
    static std::map<QString, GridSubcommand> r;
    return r;
}

QString gridUsage()
{
    QStringList names;
    for (const auto &[name, sub] : gridRegistry())
        names << name;
    return QStringLiteral("grid ") + names.join(QLatin1Char('|')) + QStringLiteral(" GRID ...");
}

int runGrid(const QStringList &args)
{
    if (args.isEmpty()) {
        for (const auto &[name, sub] : gridRegistry())
            CliErr(QStringLiteral("uso: quarzandiro-cli ") + sub.usage);
        return 2;
    }
    auto it = gridRegistry().find(args.first());
    if (it == gridRegistry().end())
        return CliUsage(gridUsage());
    return it->second.run(args.mid(1));
}

const CliRegistration reg{{QStringLiteral("grid"), QStringLiteral("grid print|text|export|sort GRID ..."), &runGrid}};

} // namespace

GridSubcommandRegistration::GridSubcommandRegistration(GridSubcommand subcommand)
{
    gridRegistry().emplace(subcommand.name, std::move(subcommand));
}
