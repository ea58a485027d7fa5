// Commands over the program's own text files: scrambled lines and settings.
#include "cli/commands.h"

#include <QFile>

#include "foundation/paths.h"
#include "mix/mixglobal.h"
#include "mix/paramfile.h"
#include "platform/filewrite.h"

namespace {

// FILE is read back through ReadTextLines with its second argument true, the same flag runScramble
// passes to EncodeLines when it writes.
const QString UnscrambleUsage = QStringLiteral("unscramble FILE");
const QString ScrambleUsage = QStringLiteral("scramble FILE OUT");
const QString SettingsUsage = QStringLiteral("settings [--program-folder DIR]");

int runUnscramble(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {}, {});
    if (!a.ok || a.positional.size() != 1)
        return CliUsage(UnscrambleUsage);
    QStringList lines;
    QString error;
    // A read failure is reported by CliCannotRead with the reader's error text, and its result
    // becomes the exit code.
    if (!ReadTextLines(a.positional[0], true, lines, &error))
        return CliCannotRead(a.positional[0], error);
    for (const QString &l : lines)
        CliOut(l);
    return 0;
}

// Turns a plain UTF-8 text file into lines for EncodeLines. For example, "a\r\nb\r\n" splits into
// "a\r", "b\r" and "". The trailing "" is dropped and the CRs are chopped, which gives "a" and
// "b". CRLF and LF input therefore give the same output.
int runScramble(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {}, {});
    if (!a.ok || a.positional.size() != 2)
        return CliUsage(ScrambleUsage);
    QFile in(a.positional[0]);
    if (!in.open(QIODevice::ReadOnly))
        return CliCannotRead(a.positional[0], in.errorString());
    QString text = QString::fromUtf8(in.readAll());
    // Only a single byte-order mark at the very start is removed; any later U+FEFF stays in the
    // text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not an extra line
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // The encoded lines are handed to WriteFileWhole in one call; a failure reports r.error
    // against OUT.
    const WriteResult r = WriteFileWhole(a.positional[1], EncodeLines(lines, true));
    if (!r.ok)
        return CliCannotWrite(a.positional[1], r.error);
    return 0;
}

int runSettings(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {CliProgramFolderOption}, {});
    if (!a.ok || !a.positional.isEmpty())
        return CliUsage(SettingsUsage);
    // Any nonzero result of UseCliProgramFolder is passed on as the exit code, before any settings
    // are read.
    if (const int rc = UseCliProgramFolder(a))
        return rc;
    // The global state is reset before start-up runs, so the listing shows what start-up alone
    // produces. Each entry of AllSettings is then printed as name=value.
    ResetMixGlobal();
    RunGlobalStartup();
    for (const SettingValue &s : AllSettings())
        CliOut(s.name + QLatin1Char('=') + s.value);
    return 0;
}

const CliRegistration unscrambleCommand({QStringLiteral("unscramble"), UnscrambleUsage, runUnscramble});
const CliRegistration scrambleCommand({QStringLiteral("scramble"), ScrambleUsage, runScramble});
const CliRegistration settingsCommand({QStringLiteral("settings"), SettingsUsage, runSettings});

} // namespace
