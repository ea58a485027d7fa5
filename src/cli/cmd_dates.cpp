// Date reading as the program's date fields do it.
#include "cli/commands.h"

#include "foundation/dates.h"
#include "foundation/numbers.h"

namespace {

const QString DateUsage = QStringLiteral("date TEXT");

// Prints the date read from TEXT and its date key, or "error" when TEXT is
// not a calendar date. Missing parts come from today's date.
int runDate(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {}, {});
    if (!a.ok || a.positional.isEmpty())
        return CliUsage(DateUsage);
    CaptureToday();
    int d, m, y;
    const bool ok = ParseDate(a.positional.join(QLatin1Char(' ')), d, m, y);
    const QString text = ok ? DateText(d, m, y) : QString();
    if (text.isEmpty()) {
        CliOut(QStringLiteral("error"));
        return 0;
    }
    CliOut(text + QLatin1Char(' ') + FormatNumber(0, false, DateKey(d, m, y)));
    return 0;
}

CliRegistration dateCommand({QStringLiteral("date"), DateUsage, runDate});

} // namespace
