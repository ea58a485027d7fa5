// The tools without their windows: calculator, date and interest calculators,
// value tables.
#include "cli/commands.h"

#include <QFileInfo>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "mix/mixglobal.h"
#include "tools/calculator.h"
#include "tools/datecalc.h"
#include "tools/interest.h"
#include "tools/valuetable.h"

namespace {

const QString CalculatorUsage = QStringLiteral("calculator EXPR [--decimals 0..5]");
const QString DateCalcUsage = QStringLiteral(
    "datecalc add DATE N --unit giorni|settimane|mesi|anni | diff DATE1 DATE2 --unit ... | weekday MONTH YEAR");
const QString InterestUsage = QStringLiteral("interest CAPITAL FROM TO RATE [--compound]");
const QString TableUsage = QStringLiteral("table show FILE.tab");

// Prints the result field after calculating EXPR, then the tape lines added.
int runCalculator(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {QStringLiteral("--decimals")}, {});
    if (!a.ok || a.positional.size() != 1)
        return CliUsage(CalculatorUsage);
    CalculatorModel calc;
    if (a.hasValue(QStringLiteral("--decimals"))) {
        bool bad = false;
        // The decimals index must be an integer from 0 to 5; anything else prints usage.
        const int index = ParseIntFlag(a.value(QStringLiteral("--decimals")), bad);
        if (bad || index < 0 || index > 5)
            return CliUsage(CalculatorUsage);
        calc.setDecimals(true, index);
    }
    // The result field prints first, then one line for each tape line this calculation added.
    const CalculatorModel::Outcome o = calc.calculate(a.positional[0]);
    CliOut(o.resultText);
    for (const QString &line : o.tapeAdded)
        CliOut(line);
    return 0;
}

bool unitOption(const CliArgs &a, DateUnit &unit)
{
    // The unit is required and must be a known name.
    return a.hasValue(QStringLiteral("--unit")) && DateUnitFromName(a.value(QStringLiteral("--unit")), unit);
}

int dateAdd(const CliArgs &a)
{
    DateUnit unit;
    if (a.positional.size() != 3 || !unitOption(a, unit))
        return CliUsage(DateCalcUsage);
    // positional[1] is the date and [2] the amount; on failure the error text goes to stdout and
    // the exit status is still 0.
    const DateCalcResult r = AddToDateText(a.positional[1], a.positional[2], unit);
    CliOut(r.ok ? r.text : r.error);
    return 0;
}

int dateDiff(const CliArgs &a)
{
    DateUnit unit;
    if (a.positional.size() != 3 || !unitOption(a, unit))
        return CliUsage(DateCalcUsage);
    const DateCalcResult r = DateDistanceText(a.positional[1], a.positional[2], unit);
    CliOut(r.ok ? r.text : r.error);
    return 0;
}

int dateWeekday(const CliArgs &a)
{
    bool bad = false;
    if (a.positional.size() != 3)
        return CliUsage(DateCalcUsage);
    // Both values share one bad flag, so either one failing to parse rejects the call; the month
    // must be 1..12 and the year 1..2899.
    const int m = ParseIntFlag(a.positional[1], bad);
    const int y = ParseIntFlag(a.positional[2], bad);
    if (bad || m < 1 || m > 12 || y < 1 || y > 2899)
        return CliUsage(DateCalcUsage);
    const int w = WeekdayOfFirst(m, y);
    // A weekday of 0 prints as "undefined".
    CliOut(w == 0 ? QStringLiteral("undefined") : QString::number(w));
    return 0;
}

int runDateCalc(const QStringList &args)
{
    // This is called first, before any date text is read.
    CaptureToday();
    const CliArgs a = ParseCliArgs(args, {QStringLiteral("--unit")}, {});
    return RunCliSubcommand(a, DateCalcUsage,
                            {{"add", dateAdd}, {"diff", dateDiff}, {"weekday", dateWeekday}});
}

// Four lines: days, years, "Totale interessi", "Capitale più interessi".
int runInterest(const QStringList &args)
{
    CaptureToday();
    const CliArgs a = ParseCliArgs(args, {}, {QStringLiteral("--compound")});
    if (!a.ok || a.positional.size() != 4)
        return CliUsage(InterestUsage);
    InterestInput in;
    in.capital = a.positional[0];
    in.fromKey = DateKeyOfText(a.positional[1]);
    in.toKey = DateKeyOfText(a.positional[2]);
    // A key of 0 means the date text could not be read; that gives exit 2 and nothing is computed.
    if (in.fromKey == 0 || in.toKey == 0) {
        CliErr(QStringLiteral("Data errata"));
        return 2;
    }
    in.rate = a.positional[3];
    in.compound = a.has(QStringLiteral("--compound"));
    // The amount format code comes from the shared part of MixGlobal.
    in.amountCode = MixGlobal().shared.amountsCode;
    const InterestResult r = ComputeInterest(in);
    // Bad numbers are reported on stderr, but the four lines are still printed and the exit status
    // stays 0.
    if (r.badNumbers)
        CliErr(QStringLiteral("Dati numerici errati"));
    CliOut(r.daysLabel);
    CliOut(r.yearsLabel);
    CliOut(r.totalInterest);
    CliOut(r.capitalPlusInterest);
    return 0;
}

int tableShow(const CliArgs &a)
{
    if (a.positional.size() != 2)
        return CliUsage(TableUsage);
    const QString path = a.positional[1];
    ValueRows rows;
    QString error;
    if (!ReadValueTable(path, rows, error))
        return CliCannotRead(path, error);
    // A mode line comes before the rows: "comments-only" or "two-columns".
    CliOut(ShowsCommentsOnly(rows) ? QStringLiteral("comments-only") : QStringLiteral("two-columns"));
    // Each row prints as value, tab, comment.
    for (const ValueRow &r : rows)
        CliOut(r.value + QLatin1Char('\t') + r.comment);
    return 0;
}

int runTable(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {}, {});
    return RunCliSubcommand(a, TableUsage, {{"show", tableShow}});
}

CliRegistration calculatorCommand({QStringLiteral("calculator"), CalculatorUsage, runCalculator});
CliRegistration dateCalcCommand({QStringLiteral("datecalc"), DateCalcUsage, runDateCalc});
CliRegistration interestCommand({QStringLiteral("interest"), InterestUsage, runInterest});
CliRegistration tableCommand({QStringLiteral("table"), TableUsage, runTable});

} // namespace
