#pragma once
// The "grid" command of quarzandiro-cli: each subcommand ("print", "text", ...)
// registers itself here from its own file.
#include <QString>
#include <QStringList>

#include <functional>

struct GridSubcommand
{
    QString name;  // the word after "grid"
    QString usage; // one line, "grid NAME ..."
    std::function<int(const QStringList &args)> run; // the arguments after the word
};

struct GridSubcommandRegistration
{
    explicit GridSubcommandRegistration(GridSubcommand subcommand);
};
