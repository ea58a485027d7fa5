#include "foundation/evaluator.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

#include "foundation/numbers.h"
#include "foundation/text.h"

namespace {

bool g_evaluatorAvailable = true;

constexpr char16_t kEnd = 13; // the current character past the end of the text

// Deeper nesting than any typed formula; beyond it the parse simply stops, so a
// pathological text cannot exhaust the stack.
constexpr int kMaxDepth = 400;

// Point-decimal conversion with optional exponent; the whole text must be a number.
bool StandardConversion(const QString &token, double &value)
{
    if (token.isEmpty())
        return false;
    char local[128];
    QByteArray wide; // a token longer than any typed number
    char *buf = local;
    if (token.size() > qsizetype(sizeof local)) {
        wide.resize(token.size());
        buf = wide.data();
    }
    qsizetype n = 0;
    for (QChar c : token) {
        const char16_t u = c.unicode();
        if (u > 127)
            return false;
        buf[n++] = char(u);
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(buf, buf + n, v);
    if (ec == std::errc::result_out_of_range && ptr == buf + n) {
        // Too small for a double («1E-400») is a value of 0; too large is an error.
        long double wide = 0;
        const auto [wptr, wec] = std::from_chars(buf, buf + n, wide);
        if (wec == std::errc() && wptr == buf + n) {
            if (!(std::fabs(wide) < 1))
                return false;
            v = static_cast<double>(wide);
        } else if (std::string_view(buf, size_t(n)).find("E-") != std::string_view::npos) {
            v = 0; // beyond even the wider type, on the small side
        } else {
            return false;
        }
    } else if (ec != std::errc() || ptr != buf + n || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

bool IsPercentOperand(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || u == ',' || u == '.';
}

// A factor written in full (no grouping, every decimal kept, decimal comma) so
// that the rewritten text still reads as one number whatever its size.
QString FactorText(double factor)
{
    char buf[400];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, factor, std::chars_format::fixed);
    if (ec != std::errc())
        return FormatNumber(17, false, factor);
    QString s = QString::fromLatin1(buf, ptr - buf);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// One application of the percent rule; true when the text changed.
bool ApplyPercentRule(QString &s)
{
    const qsizetype pct = s.indexOf(QLatin1Char('%'));
    if (pct < 0)
        return false;
    qsizetype start = pct;
    while (start - 1 > 0 && IsPercentOperand(s[start - 1]))
        --start;
    const qsizetype opAt = start - 1;
    if (opAt < 0)
        return false;
    const QChar op = s[opAt];
    if (op != QLatin1Char('*') && op != QLatin1Char('+') && op != QLatin1Char('-'))
        return false;
    // The percentage is of the value on the operator's left; with none there
    // («-10%», «2*-10%», «(+5%)») the "%" stays and the parse stops at it,
    // rather than the rewriting turning the text into a silent 0.
    if (opAt == 0)
        return false;
    const char16_t left = s[opAt - 1].unicode();
    if (!((left >= '0' && left <= '9') || left == '.' || left == ',' || left == ')'))
        return false;
    const QString p = s.mid(start, pct - start);
    // The pass before has already turned a decimal comma into a point, so the
    // operand is first read the way the parser reads numbers.
    double pv = 0;
    if (!StandardConversion(p, pv) && !ParseNumber(p, 17, pv))
        return false;
    const double q = pv / 100;
    const double factor = op == QLatin1Char('+') ? 1 + q : op == QLatin1Char('-') ? 1 - q : q;
    s.replace(opAt, pct - opAt + 1, QLatin1Char('*') + FactorText(factor));
    return true;
}

bool ReplaceFirst(QString &s, QLatin1StringView what, QLatin1StringView with)
{
    const qsizetype i = s.indexOf(what);
    if (i < 0)
        return false;
    s.replace(i, what.size(), with);
    return true;
}

bool IsAllowed(QChar c)
{
    static const QLatin1StringView allowed("%()*+-./0123456789^ABCDEFGILMNOPQRSTUXZ");
    return allowed.contains(c);
}

enum class Fn { Arr, Uz, Dcm, Ars, Trn, Pos, Abs, Sqrt, Sqr, Sin, Cos, Arctan, Ln, Esp, Fatt, Log, Ssin, Scos };

struct FnName
{
    const char *name;
    int length;
    Fn fn;
};

// Tried in this order: a longer name that begins like a shorter one comes first.
constexpr FnName kFunctions[] = {
    {"ARR", 3, Fn::Arr},   {"UZ", 2, Fn::Uz},       {"DCM", 3, Fn::Dcm},    {"ARS", 3, Fn::Ars},
    {"TRN", 3, Fn::Trn},   {"POS", 3, Fn::Pos},     {"ABS", 3, Fn::Abs},    {"SQRT", 4, Fn::Sqrt},
    {"SQR", 3, Fn::Sqr},   {"SIN", 3, Fn::Sin},     {"COS", 3, Fn::Cos},    {"ARCTAN", 6, Fn::Arctan},
    {"LN", 2, Fn::Ln},     {"ESP", 3, Fn::Esp},     {"FATT", 4, Fn::Fatt},  {"LOG", 3, Fn::Log},
    {"SSIN", 4, Fn::Ssin}, {"SCOS", 4, Fn::Scos},
};

double Factorial(double v)
{
    const double n = std::trunc(v);
    if (std::isnan(n))
        return n;
    if (n <= 0)
        return 1;
    if (n > 170)
        return HUGE_VAL; // 171! is beyond a double
    double r = n;
    for (double k = n - 1; k >= 1; --k)
        r *= k;
    return r;
}

double Apply(Fn fn, double v)
{
    switch (fn) {
    case Fn::Arr: return std::nearbyint(v);
    case Fn::Uz: return v > 0 && IsNonZero(v) ? 1 : 0;
    case Fn::Dcm: return FracPart(v);
    case Fn::Ars: return std::nearbyint(v + 0.499999);
    case Fn::Trn: return std::trunc(v);
    case Fn::Pos: return v >= 0 ? v : 0;
    case Fn::Abs: return std::fabs(v);
    case Fn::Sqrt: return std::sqrt(v);
    case Fn::Sqr: return v * v;
    case Fn::Sin: return std::sin(v);
    case Fn::Cos: return std::cos(v);
    case Fn::Arctan: return std::atan(v);
    case Fn::Ln: return std::log(v);
    case Fn::Esp: return std::exp(v);
    case Fn::Fatt: return Factorial(v);
    case Fn::Log: return std::log(v) / std::log(10.0);
    case Fn::Ssin: return std::sin(v * std::numbers::pi / 180);
    case Fn::Scos: return std::cos(v * std::numbers::pi / 180);
    }
    return 0;
}

// Recursive-descent parser over the rewritten text.
class Parser
{
public:
    explicit Parser(const QString &text) : m_text(text) {}

    EvalResult run()
    {
        advance();
        EvalResult r;
        r.value = expression();
        if (m_ch != kEnd)
            m_code = 10;
        r.errorCode = m_code;
        r.stopPosition = int(m_pos + 1);
        return r;
    }

private:
    void advance()
    {
        do {
            ++m_pos;
        } while (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char(' '));
        m_ch = m_pos < m_text.size() ? m_text[m_pos].unicode() : kEnd;
    }

    // A result that is not a finite number (outside a function's domain, or
    // too large for a double) is reported as a wrong numeric value.
    double checked(double v)
    {
        if (!std::isfinite(v))
            m_code = 6;
        return v;
    }

    double expression()
    {
        double v = term();
        while (m_ch == u'+' || m_ch == u'-') {
            const char16_t op = m_ch;
            advance();
            const double r = term();
            v = checked(op == u'+' ? v + r : v - r);
        }
        return v;
    }

    double term()
    {
        double v = power();
        while (m_ch == u'*' || m_ch == u'/') {
            const char16_t op = m_ch;
            advance();
            const double r = power();
            if (op == u'*') {
                v = checked(v * r);
            } else if (r == 0) {
                m_code = 8;
            } else {
                v = checked(v / r);
            }
        }
        return v;
    }

    double power()
    {
        double v = unary();
        while (m_ch == u'^') {
            advance();
            const double e = unary();
            // e^(b ln a), in extended precision so that small integer powers come out exact.
            const long double r = std::exp(static_cast<long double>(e) * std::log(static_cast<long double>(v)));
            v = checked(static_cast<double>(r));
        }
        return v;
    }

    double unary()
    {
        if (m_ch == u'-') {
            advance();
            return -factor();
        }
        return factor();
    }

    double factor()
    {
        if (m_depth >= kMaxDepth)
            return 0;
        ++m_depth;
        const double v = factorInner();
        --m_depth;
        return v;
    }

    double factorInner()
    {
        if ((m_ch >= u'0' && m_ch <= u'9') || m_ch == u'.')
            return number();
        if (m_ch == u'(') {
            advance();
            const double v = expression();
            if (m_ch == u')')
                advance();
            return v;
        }
        if (m_ch == kEnd)
            return 0;
        for (const FnName &f : kFunctions) {
            if (QStringView(m_text).mid(m_pos, f.length) == QLatin1StringView(f.name, f.length)) {
                m_pos += f.length - 1;
                advance();
                return checked(Apply(f.fn, factor()));
            }
        }
        return 0;
    }

    double number()
    {
        const qsizetype start = m_pos;
        qsizetype i = m_pos;
        auto run = [this, &i]() {
            while (i < m_text.size() && (m_text[i].isDigit() || m_text[i] == QLatin1Char('.')))
                ++i;
        };
        run();
        if (i < m_text.size() && m_text[i] == QLatin1Char('E')) {
            i += 2; // the "E" and whatever single character follows it
            if (i > m_text.size())
                i = m_text.size();
            run();
        }
        const QString token = m_text.mid(start, i - start);
        m_pos = i - 1;
        advance();
        double v = 0;
        if (StandardConversion(token, v) || ParseNumber(token, 16, v))
            return v;
        m_code = 6;
        return 0;
    }

    const QString &m_text;
    qsizetype m_pos = -1;
    char16_t m_ch = kEnd;
    int m_code = 0;
    int m_depth = 0;
};

// Turns the availability flag off for the length of an evaluation.
struct Unavailable
{
    Unavailable() { g_evaluatorAvailable = false; }
    ~Unavailable() { g_evaluatorAvailable = true; }
};

} // namespace

bool EvaluatorAvailable()
{
    return g_evaluatorAvailable;
}

QString ExpandCurrencySymbols(const QString &text)
{
    QString s = text;
    const QString rate = FormatNumber(10, false, LireEuroRate);
    const qsizetype euro = s.indexOf(QChar(0x20AC));
    if (euro >= 0)
        s.replace(euro, 1, rate);
    const qsizetype word = s.indexOf(QLatin1StringView("EURO"), 0, Qt::CaseInsensitive);
    if (word >= 0)
        s.replace(word, 4, rate);
    return s;
}

QString EvalErrorText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("coppia di parentesi nulla \"()\"");
    case 2: return QStringLiteral(" \")\" inattesa");
    case 3: return QStringLiteral("manca \")\"");
    case 4: return QStringLiteral("manca \"(\"");
    case 5: return QStringLiteral("carattere non riconosciuto");
    case 6: return QStringLiteral("valore numerico non corretto");
    case 7:
    case 9: return QStringLiteral("espressione errata");
    case 8: return QStringLiteral("divisione per 0");
    case 10: return QStringLiteral("nell'espressione");
    default: return QString();
    }
}

EvalResult Evaluate(const QString &text)
{
    const Unavailable guard;
    EvalResult result;

    // Trimmed of control characters and spaces only, as numeric fields are.
    QString s = TrimText(ExpandCurrencySymbols(text));
    s.remove(QLatin1Char(' '));
    if (s.isEmpty())
        return result;

    s = s.toUpper();
    s.replace(QLatin1StringView("EXP"), QLatin1StringView("ESP"));
    s.replace(QLatin1Char(':'), QLatin1Char('/'));
    s.replace(QLatin1Char('X'), QLatin1Char('*'));

    for (bool changed = true; changed;) {
        changed = false;
        changed |= ReplaceFirst(s, QLatin1StringView("PI"), QLatin1StringView("3.1415926536"));
        changed |= ReplaceFirst(s, QLatin1StringView("["), QLatin1StringView("("));
        changed |= ReplaceFirst(s, QLatin1StringView("]"), QLatin1StringView(")"));
        changed |= ReplaceFirst(s, QLatin1StringView("{"), QLatin1StringView("("));
        changed |= ReplaceFirst(s, QLatin1StringView("}"), QLatin1StringView(")"));
        changed |= ReplaceFirst(s, QLatin1StringView(","), QLatin1StringView("."));
        changed |= ApplyPercentRule(s);
    }

    if (s.contains(QLatin1StringView("()"))) {
        result.errorCode = 1;
    } else {
        int depth = 0;
        for (QChar c : std::as_const(s)) {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            if (depth < 0)
                result.errorCode = 2;
        }
        if (depth > 0)
            result.errorCode = 3;
        else if (depth < 0)
            result.errorCode = 4;
    }
    if (result.errorCode == 0) {
        for (QChar c : std::as_const(s)) {
            if (!IsAllowed(c)) {
                result.errorCode = 5;
                break;
            }
        }
    }
    if (result.errorCode == 0) {
        if (s.startsWith(QLatin1Char('.')))
            s.prepend(QLatin1Char('0'));
        if (s.startsWith(QLatin1Char('+')))
            s.remove(0, 1);
        result = Parser(s).run();
    }
    if (result.errorCode != 0)
        result.value = 0;
    return result;
}
