// quarzandiro-cli format / parse / eval: the number formatter, the numeric
// field parser and the expression evaluator from the command line.
#include <charconv>
#include <cmath>

#include "cli/commands.h"
#include "foundation/evaluator.h"
#include "foundation/numbers.h"

namespace {

// Machine-readable value: 17 significant digits, point decimal, whatever the locale.
QString MachineNumber(double v)
{
    // The 64-byte buffer is room for 17 significant digits plus sign, point and exponent; if
    // to_chars still fails, an empty string is returned and the value field comes out blank.
    char buf[64];
    // Seventeen significant digits let any double be read back exactly, and the general format
    // picks fixed or exponent form, so 1234.5 prints as "1234.5", 0.1 as "0.10000000000000001" and
    // 1e18 as "1e+18".
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    return ec == std::errc() ? QString::fromLatin1(buf, ptr - buf) : QString();
}

bool ReadCode(const QString &text, int &code)
{
    bool ok = false;
    // On failure toInt leaves code at 0 and the caller shows usage.
    code = text.toInt(&ok);
    return ok;
}

// A C-locale number such as 1234.5, -0.001 or 1e18.
bool ReadValue(const QString &text, double &value)
{
    // toLatin1 turns characters outside Latin-1 into '?', which from_chars then rejects.
    const QByteArray b = text.toLatin1();
    const char *first = b.constData();
    const char *last = first + b.size();
    // from_chars does not accept a leading plus sign, so one is skipped here: "+5" reads as 5,
    // while "++5" still fails.
    if (first != last && *first == '+')
        ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // All three conditions must hold: text left after the optional sign, a successful parse and
    // every character used. "12abc" fails because ptr stops at 'a', "+" alone fails as empty, and
    // an out-of-range value fails on ec.
    return first != last && ec == std::errc() && ptr == last;
}

const QString kFormatUsage = QStringLiteral("format CODICE VALORE [--blank-if-zero] [--point-grouping]");
const QString kParseUsage = QStringLiteral("parse TESTO CODICE [--point-grouping] [--keep-hidden-decimals]");
const QString kEvalUsage = QStringLiteral("eval ESPRESSIONE");

int RunFormat(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {}, {QStringLiteral("--blank-if-zero"), QStringLiteral("--point-grouping")});
    int code = 0;
    double value = 0;
    if (!a.ok || a.positional.size() != 2 || !ReadCode(a.positional[0], code) || !ReadValue(a.positional[1], value))
        return CliUsage(kFormatUsage);
    // Number settings are reset on every run, so only this call's flags apply; --point-grouping
    // turns off the space thousands separator.
    ResetNumberSettings();
    if (a.has(QStringLiteral("--point-grouping")))
        SetThousandsSeparatorSpace(false);
    CliOut(FormatNumber(code, a.has(QStringLiteral("--blank-if-zero")), value));
    return 0;
}

int RunParse(const QStringList &args)
{
    const CliArgs a =
        ParseCliArgs(args, {}, {QStringLiteral("--point-grouping"), QStringLiteral("--keep-hidden-decimals")});
    int code = 0;
    if (!a.ok || a.positional.size() != 2 || !ReadCode(a.positional[1], code))
        return CliUsage(kParseUsage);
    ResetNumberSettings();
    if (a.has(QStringLiteral("--point-grouping")))
        SetThousandsSeparatorSpace(false);
    if (a.has(QStringLiteral("--keep-hidden-decimals")))
        SetTruncateHiddenDecimals(false);
    double value = 0;
    // The exit status is 0 whether or not parsing succeeds; the outcome is only in the printed "ok
    // <value>" or "error" line.
    if (ParseNumber(a.positional[0], code, value))
        CliOut(QStringLiteral("ok ") + MachineNumber(value));
    else
        CliOut(QStringLiteral("error"));
    return 0;
}

int RunEval(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {}, {});
    if (!a.ok || a.positional.size() != 1)
        return CliUsage(kEvalUsage);
    const EvalResult r = Evaluate(a.positional[0]);
    // A single line holds value, error code and stop position, separated by spaces.
    CliOut(MachineNumber(r.value) + QLatin1Char(' ') + QString::number(r.errorCode) + QLatin1Char(' ') +
           QString::number(r.stopPosition));
    const QString text = EvalErrorText(r.errorCode);
    // A second line appears only when the error code has a non-empty text.
    if (!text.isEmpty())
        CliOut(text);
    return 0;
}

const CliRegistration kFormat({QStringLiteral("format"), kFormatUsage, RunFormat});
const CliRegistration kParse({QStringLiteral("parse"), kParseUsage, RunParse});
const CliRegistration kEval({QStringLiteral("eval"), kEvalUsage, RunEval});

} // namespace
