#pragma once
// Command registry of quarzandiro-cli: each cmd_*.cpp registers its commands
// with a static CliRegistration. Exit codes: 0 success, 1 a file could not be
// read (message on stderr), 2 bad arguments (usage on stderr).
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

struct CliCommand
{
    QString name;        // first word on the command line
    QString usage;       // one line, printed on bad arguments
    std::function<int(const QStringList &args)> run; // args after the name
};

struct CliRegistration
{
    explicit CliRegistration(CliCommand command);
};

// Output helpers (UTF-8, "\n" line ends).
void CliOut(const QString &line);
void CliErr(const QString &line);
// Prints the usage of a command on stderr and returns 2.
int CliUsage(const QString &usage);
// Report a file that could not be read or written on stderr, with the
// system's reason in brackets when there is one, and return 1.
int CliCannotRead(const QString &path, const QString &reason = QString());
int CliCannotWrite(const QString &path, const QString &reason = QString());

// Splits arguments into options and positionals. Only names listed in
// `valueOptions` (taking a value) and `flagOptions` are options; anything else,
// even when it begins with "-", is a positional argument.
struct CliArgs
{
    QStringList positional;
    QStringList flags;                     // flags given
    QList<QPair<QString, QString>> values; // options given with their value
    bool ok = true;                        // false on an option missing its value
    bool has(const QString &flag) const { return flags.contains(flag); }
    bool hasValue(const QString &name) const;
    QString value(const QString &name) const;
};
CliArgs ParseCliArgs(const QStringList &args, const QStringList &valueOptions, const QStringList &flagOptions);

// The option that names the program folder to work on.
inline const QString CliProgramFolderOption = QStringLiteral("--program-folder");
// Makes the folder given with the option the program folder (nothing when the
// option is absent). Returns 1 after reporting a folder that does not exist, else 0.
int UseCliProgramFolder(const CliArgs &args);

// A subcommand ("record show", "ssa demo", ...), chosen by the first positional argument.
struct CliSubcommand
{
    const char *name;
    int (*run)(const CliArgs &args);
};
// Runs the subcommand named by the first positional argument; the usage (exit 2)
// when the arguments are bad or the subcommand is missing or unknown.
int RunCliSubcommand(const CliArgs &args, const QString &usage, std::initializer_list<CliSubcommand> subcommands);
