// quarzandiro-cli: headless commands over the program's files.
#include "cli/commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <memory>

#include "app/programfolder.h"
#include "foundation/messages.h"
#include "foundation/paths.h"

namespace {

// Function-local static, so it is built on first use; the static CliRegistration objects in other
// files can register into it before main runs, whatever order statics are initialised in. Being a
// std::map, it keeps commands sorted by name.
std::map<QString, CliCommand> &registry()
{
    static std::map<QString, CliCommand> r;
    return r;
}

// Messages go to stderr; every question is answered "&No".
class StderrBackend : public DialogBackend
{
public:
    // Answering No at once means a command never waits for input that a headless run cannot give.
    int askQuestion(const QString &, const QString &text, bool, bool) override
    {
        CliErr(text);
        return AnswerNo;
    }
    void showMessageBox(const QString &, const QString &text, MessageIcon, bool) override { CliErr(text); }
};

// Prints one usage line per registered command, in name order, and returns the bad-arguments code
// 2.
int usageAll()
{
    CliErr(QStringLiteral("uso: quarzandiro-cli COMANDO [argomenti]"));
    for (const auto &[name, cmd] : registry())
        CliErr(QStringLiteral("  ") + cmd.usage);
    return 2;
}

} // namespace

CliRegistration::CliRegistration(CliCommand command)
{
    // emplace inserts nothing when the name is already stored, so a second command with the same
    // name is dropped.
    registry().emplace(command.name, std::move(command));
}

void CliOut(const QString &line)
{
    // The text is encoded to UTF-8 here and written as raw bytes, so the C locale does not
    // re-encode it.
    const QByteArray b = line.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fputc('\n', stdout);
}

void CliErr(const QString &line)
{
    const QByteArray b = line.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fputc('\n', stderr);
}

int CliUsage(const QString &usage)
{
    CliErr(QStringLiteral("uso: quarzandiro-cli ") + usage);
    return 2;
}

static int cannot(const QString &what, const QString &path, const QString &reason)
{
    // Example: path "a.txt" and reason "denied" give "Impossibile leggere il file: a.txt
    // (denied)"; an empty reason adds no brackets.
    CliErr(what + path + (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')')));
    return 1;
}

int CliCannotRead(const QString &path, const QString &reason)
{
    return cannot(QStringLiteral("Impossibile leggere il file: "), path, reason);
}

int CliCannotWrite(const QString &path, const QString &reason)
{
    return cannot(QStringLiteral("Impossibile scrivere il file: "), path, reason);
}

int UseCliProgramFolder(const CliArgs &args)
{
    // Without the option, the folder chosen at start-up in main stays in use.
    if (!args.hasValue(CliProgramFolderOption))
        return 0;
    const QString folder = args.value(CliProgramFolderOption);
    if (!FolderExists(folder)) {
        CliErr(QStringLiteral("Cartella del programma inesistente: ") + folder);
        return 1;
    }
    // Absolute: the start-up makes the program folder the current one.
    SetProgramFolder(QDir(folder).absolutePath());
    return 0;
}

int RunCliSubcommand(const CliArgs &args, const QString &usage, std::initializer_list<CliSubcommand> subcommands)
{
    // A parse failure skips the lookup and prints the usage. The chosen subcommand gets the whole
    // args, so its own name is still positional[0].
    if (args.ok && !args.positional.isEmpty())
        for (const CliSubcommand &s : subcommands)
            if (args.positional[0] == QLatin1String(s.name))
                return s.run(args);
    return CliUsage(usage);
}

bool CliArgs::hasValue(const QString &name) const
{
    // With a repeated option, both hasValue and value use its first occurrence.
    for (const auto &p : values)
        if (p.first == name)
            return true;
    return false;
}

QString CliArgs::value(const QString &name) const
{
    for (const auto &p : values)
        if (p.first == name)
            return p.second;
    return QString();
}

CliArgs ParseCliArgs(const QStringList &args, const QStringList &valueOptions, const QStringList &flagOptions)
{
    CliArgs out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Value options are tested first, so a name in both lists acts as a value option. The next
        // argument is taken as the value even when it starts with "-". With no next argument,
        // parsing stops and earlier results are kept.
        if (valueOptions.contains(a)) {
            if (i + 1 >= args.size()) {
                out.ok = false;
                break;
            }
            out.values.append({a, args[++i]});
        } else if (flagOptions.contains(a)) {
            out.flags.append(a);
        } else {
            out.positional.append(a);
        }
    }
    return out;
}

int main(int argc, char **argv)
{
    // Rendering commands need fonts and painting: a GUI application on the
    // offscreen platform, so no display is ever needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is picked when the application object is built, so the variable must be set
    // before this line.
    QGuiApplication app(argc, argv);
    StderrBackend backend;
    // backend lives until main returns, which is after any command has run.
    SetDialogBackend(&backend);

    // Drops the program's own path.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usageAll();
    // Without --program-folder: the folder of the program file, or for an
    // installed program the user's folder, as the desktop program chooses it.
    if (!args.contains(CliProgramFolderOption)) {
        // The check matches the option anywhere in the arguments. A copy error is only reported;
        // the command still runs.
        QString error;
        SetUpProgramFolder(QString(), QCoreApplication::applicationDirPath(), &error);
        if (!error.isEmpty())
            CliErr(QStringLiteral("Impossibile copiare i dati del programma: ") + error);
    }
    // Removing the name leaves run with only the command's own arguments; an unknown name gives
    // the full usage and exit 2.
    const QString name = args.takeFirst();
    auto it = registry().find(name);
    if (it == registry().end())
        return usageAll();
    const int rc = it->second.run(args);
    // Flushes output before the return code goes back to the shell.
    std::fflush(stdout);
    return rc;
}
