#include "foundation/numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/evaluator.h"
#include "foundation/text.h"
#include "foundation/messages.h"

namespace {

bool g_thousandsSeparatorSpace = true;
bool g_truncateHiddenDecimals = true;

// Working text of the parser: on the stack unless it grows beyond what a
// field holds.
class Chars
{
public:
    Chars() = default;
    Chars(const Chars &) = delete;
    Chars &operator=(const Chars &) = delete;

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    char16_t *data() { return m_data; }
    const char16_t *constData() const { return m_data; }
    char16_t &operator[](qsizetype i) { return m_data[i]; }
    char16_t operator[](qsizetype i) const { return m_data[i]; }
    char16_t *begin() { return m_data; }
    char16_t *end() { return m_data + m_size; }
    const char16_t *begin() const { return m_data; }
    const char16_t *end() const { return m_data + m_size; }

    [[gnu::noinline]] void reserve(qsizetype capacity)
    {
        if (capacity <= m_capacity)
            return;
        std::vector<char16_t> grown(static_cast<size_t>(capacity));
        std::copy(m_data, m_data + m_size, grown.begin());
        m_heap.swap(grown);
        m_data = m_heap.data();
        m_capacity = capacity;
    }
    void resize(qsizetype n)
    {
        if (n > m_capacity) [[unlikely]]
            reserve(qMax(n, m_capacity * 2));
        m_size = n;
    }
    void clear() { m_size = 0; }
    void append(char16_t c)
    {
        resize(m_size + 1);
        m_data[m_size - 1] = c;
    }
    void append(const char16_t *s, qsizetype n)
    {
        const qsizetype at = m_size;
        resize(m_size + n);
        std::copy(s, s + n, m_data + at);
    }
    void prepend(char16_t c)
    {
        resize(m_size + 1);
        std::copy_backward(m_data, m_data + m_size - 1, m_data + m_size);
        m_data[0] = c;
    }
    void removeFirst()
    {
        std::copy(m_data + 1, m_data + m_size, m_data);
        --m_size;
    }

private:
    static constexpr qsizetype kLocal = 128;
    char16_t m_local[kLocal];
    char16_t *m_data = m_local;
    qsizetype m_size = 0;
    qsizetype m_capacity = kLocal;
    std::vector<char16_t> m_heap;
};

constexpr double kPow10[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};

double Trunc(double x)
{
    return std::trunc(x);
}

// Round to nearest, ties to even (the default rounding of the arithmetic itself:
// adding and removing 2^52 leaves no fraction bits).
double RoundNearest(double x)
{
    constexpr double kTwo52 = 4503599627370496.0;
    if (!(std::fabs(x) < kTwo52))
        return x; // already whole, or not a number
    if (x >= 0)
        return (x + kTwo52) - kTwo52;
    return -((-x + kTwo52) - kTwo52);
}

// The program's rounding to an integer: half up by a small nudge inside the
// range of a 32-bit integer, exact halves toward zero outside it.
inline double HalfUp(double x)
{
    if (x < 2147483648.0 && x > -2147483647.0)
        return RoundNearest(x + 0.00001);
    // Int(x ± 0.49999) taken on the fraction alone: added to a large x the
    // 0.49999 would round with it (x.5 + 0.49999 becomes x + 1 from 2^49 up).
    const double whole = Trunc(x);
    const double fraction = x - whole;
    if (x > 0)
        return fraction + 0.49999 >= 1 ? whole + 1 : whole;
    return fraction - 0.49999 <= -1 ? whole - 1 : whole;
}

// HalfUp to a multiple of unit, and HalfUp to 1/scale. Near the top of the
// range the scaled value can overflow: the value is then kept as it is.
inline double HalfUpToMultiple(double x, double unit)
{
    const double r = HalfUp(unit == 0 ? 0.0 : x / unit) * unit;
    return std::isfinite(r) || !std::isfinite(x) ? r : x;
}

inline double HalfUpToDecimals(double x, double scale)
{
    // From 2^52 up a double has no fraction left to round; scaling there and
    // back would only lose the last bit.
    if (std::fabs(x) >= 4503599627370496.0)
        return x;
    const double scaled = x * scale;
    if (scaled < 2147483648.0 && scaled > -2147483647.0)
        return HalfUp(scaled) / scale;
    // Beyond the 32-bit range, where exact halves go toward zero, the whole part
    // and the decimals are scaled apart: the product of a twelve-digit value by
    // 10000 no longer holds its last decimal, and a stored value would drift by
    // one in it at every save.
    const double magnitude = std::fabs(x);
    const double whole = std::floor(magnitude);
    const double r = whole + Trunc((magnitude - whole) * scale + 0.49999) / scale;
    return x < 0 ? -r : r;
}

bool IsDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

qsizetype IndexOf(const Chars &t, char16_t c, qsizetype from = 0)
{
    for (qsizetype i = from; i < t.size(); ++i)
        if (t[i] == c)
            return i;
    return -1;
}

bool Contains(const Chars &t, char16_t c)
{
    return IndexOf(t, c) >= 0;
}

void Replace(Chars &t, qsizetype at, qsizetype count, const char16_t *with, qsizetype withLen)
{
    const qsizetype oldSize = t.size();
    const qsizetype newSize = oldSize - count + withLen;
    if (withLen > count) {
        t.resize(newSize);
        std::memmove(t.data() + at + withLen, t.data() + at + count, size_t(oldSize - at - count) * sizeof(char16_t));
    } else {
        std::memmove(t.data() + at + withLen, t.data() + at + count, size_t(oldSize - at - count) * sizeof(char16_t));
        t.resize(newSize);
    }
    if (withLen > 0)
        std::memcpy(t.data() + at, with, size_t(withLen) * sizeof(char16_t));
}

QString ToQString(const Chars &t)
{
    return QString(reinterpret_cast<const QChar *>(t.constData()), t.size());
}

void FromQString(const QString &s, Chars &t)
{
    t.clear();
    t.append(reinterpret_cast<const char16_t *>(s.constData()), s.size());
}

// Plain decimal text of an integer (no grouping).
int WriteInt(char *out, long long n)
{
    char tmp[24];
    int len = 0;
    const bool neg = n < 0;
    unsigned long long u = neg ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    do {
        tmp[len++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    int k = 0;
    if (neg)
        out[k++] = '-';
    while (len)
        out[k++] = tmp[--len];
    return k;
}

void TimeRangeInPlace(Chars &t)
{
    if (!Contains(t, ':') || !Contains(t, '-'))
        return;
    const qsizetype c1 = IndexOf(t, ':');
    const qsizetype d = IndexOf(t, '-', c1 + 1);
    if (d < 0)
        return;
    const qsizetype c2 = IndexOf(t, ':', d + 1);
    if (c2 < 0)
        return;
    auto piece = [&t](qsizetype from, qsizetype to) {
        return QString(reinterpret_cast<const QChar *>(t.constData()) + from, to - from);
    };
    bool bad = false;
    const int h1 = ParseIntFlag(piece(0, c1), bad);
    const int m1 = ParseIntFlag(piece(c1 + 1, d), bad);
    const int h2 = ParseIntFlag(piece(d + 1, c2), bad);
    const int m2 = ParseIntFlag(piece(c2 + 1, t.size()), bad);
    if (bad)
        return;
    // A range that ends on an earlier hour passes midnight.
    const long long hEnd = h2 < h1 ? static_cast<long long>(h2) + 24 : h2;
    auto minutes = [](int m, char *out) {
        const long long v = static_cast<long long>(RoundNearest(double(m) * 100.0 / 60.0));
        int k = 0;
        if (v >= 0 && v < 10)
            out[k++] = '0';
        return k + WriteInt(out + k, v);
    };
    char buf[96];
    int k = WriteInt(buf, hEnd);
    buf[k++] = ',';
    k += minutes(m2, buf + k);
    buf[k++] = '-';
    k += WriteInt(buf + k, h1);
    buf[k++] = ',';
    k += minutes(m1, buf + k);
    t.clear();
    for (int i = 0; i < k; ++i)
        t.append(char16_t(buf[i]));
}

void PercentInPlace(Chars &t)
{
    if (!Contains(t, '%'))
        return;
    // A leading minus is the sign of the number, not an operator: "-5%" is -0,05.
    for (qsizetype i = t[0] == '-' ? 1 : 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (c == '+' || c == '-' || c == '/' || c == '*')
            return;
    }
    for (qsizetype i = t.size() - 1; i >= 0; --i)
        if (t[i] == '%')
            Replace(t, i, 1, u"/100", 4);
}

void NormaliseInPlace(Chars &t)
{
    if (g_thousandsSeparatorSpace || !Contains(t, '.'))
        return;
    const qsizetype n = t.size();
    if (!Contains(t, ',')) {
        if (t[0] == '.') {
            t[0] = ',';
            t.prepend(u'0');
        } else if (n >= 2 && t[0] == '0' && t[1] == '.') {
            t[1] = ',';
        } else if (n >= 3 && t[0] == '-' && t[1] == '0' && t[2] == '.') {
            t[2] = ',';
        } else if (n > 2 && t[n - 2] == '.') {
            t[n - 2] = ',';
        } else if (n > 3 && t[n - 3] == '.') {
            t[n - 3] = ',';
        }
    }
    qsizetype w = 0;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] != '.')
            t[w++] = t[i];
    t.resize(w);
}

// Steps 1-4 of the parser: trim, keep printable ASCII, time ranges, percentages.
void Prepare(const QString &text, Chars &t)
{
    const QChar *s = text.constData();
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && s[b].unicode() < 33)
        ++b;
    while (e > b && s[e - 1].unicode() < 33)
        --e;
    t.resize(e - b);
    char16_t *out = t.data();
    bool colon = false;
    bool minus = false;
    bool percent = false;
    for (qsizetype i = b; i < e; ++i) {
        const char16_t u = s[i].unicode();
        if (u >= 32 && u <= 128) {
            const char16_t c = u;
            colon |= c == ':';
            minus |= c == '-';
            percent |= c == '%';
            *out++ = c;
        }
    }
    t.resize(out - t.data());
    if (colon && minus)
        TimeRangeInPlace(t);
    if (percent)
        PercentInPlace(t);
}

inline double ToFormat(int code, double x)
{
    if (!g_truncateHiddenDecimals)
        return x;
    switch (code) {
    case 0:
    case 1:
    case 5:
        return HalfUp(x);
    case 2:
    case 6:
        return HalfUpToMultiple(x, 10);
    case 3:
    case 7:
        return HalfUpToMultiple(x, 100);
    case 4:
    case 8:
        return HalfUpToMultiple(x, 1000);
    case 10:
    case 11:
    case 12:
    case 20:
        return HalfUpToDecimals(x, 100);
    case 13:
    case 14:
    case 15:
    case 23:
        return HalfUpToDecimals(x, 1000);
    case 16:
    case 17:
    case 18:
    case 24:
        return HalfUpToDecimals(x, 10000);
    case 21:
    case 22:
        return HalfUpToDecimals(x, 10);
    case 25:
    case 26:
    case 27:
    case 28:
        return HalfUpToDecimals(x, 1000000);
    default:
        break;
    }
    if (code < 0)
        return HalfUpToMultiple(x, -double(code));
    return x;
}

// Steps 6-12 on the prepared text; false when the text is not a plain number.
bool ParsePlain(Chars &t, int code, double &value)
{
    bool neg = false;
    if (!t.isEmpty() && t[0] == '-') {
        neg = true;
        t.removeFirst();
    }
    // "5+" is 5000: each trailing "+" stands for three zeros.
    qsizetype plus = 0;
    while (plus < t.size() && t[t.size() - 1 - plus] == '+')
        ++plus;
    if (plus) {
        t.resize(t.size() - plus);
        for (qsizetype i = 0; i < plus; ++i)
            t.append(u"000", 3);
    }
    if (code == 20)
        for (char16_t &c : t)
            if (c == ':')
                c = ',';
    if (code >= 0)
        NormaliseInPlace(t);

    const qsizetype len = t.size();
    // Decimal separator: among the last seven characters, never the last one.
    qsizetype sep = -1;
    for (qsizetype p = len - 1; p >= 1 && p >= len - 6; --p) {
        const char16_t c = t[p - 1];
        if (c == ',' || c == '.') {
            sep = p - 1;
            break;
        }
    }
    double fraction = 0;
    qsizetype intEnd = len;
    if (sep >= 0) {
        const qsizetype k = len - 1 - sep;
        long long f = 0;
        for (qsizetype i = sep + 1; i < len; ++i) {
            if (!IsDigit(t[i]))
                return false;
            f = f * 10 + (t[i] - '0');
        }
        double fd = double(f);
        if (code == 20)
            fd = RoundNearest(fd * 100.0 / 60.0);
        fraction = fd / kPow10[k];
        intEnd = sep;
    }

    // Integer part, right to left, one group separator allowed after every three digits.
    std::uint64_t exact = 0;
    int digits = 0;
    bool lastWasDigit = false;
    static constexpr std::uint64_t kPow10u[] = {1ULL,
                                                10ULL,
                                                100ULL,
                                                1000ULL,
                                                10000ULL,
                                                100000ULL,
                                                1000000ULL,
                                                10000000ULL,
                                                100000000ULL,
                                                1000000000ULL,
                                                10000000000ULL,
                                                100000000000ULL,
                                                1000000000000ULL,
                                                10000000000000ULL,
                                                100000000000000ULL,
                                                1000000000000000ULL,
                                                10000000000000000ULL,
                                                100000000000000000ULL,
                                                1000000000000000000ULL};
    for (qsizetype i = intEnd - 1; i >= 0; --i) {
        const char16_t c = t[i];
        if (IsDigit(c)) {
            const int dgt = c - '0';
            if (digits < 19)
                exact += std::uint64_t(dgt) * kPow10u[digits];
            ++digits;
            lastWasDigit = true;
        } else if ((c == ' ' || c == '.') && lastWasDigit && digits % 3 == 0 && i > 0) {
            lastWasDigit = false;
        } else {
            return false;
        }
    }
    double whole = double(exact);
    if (digits > 19) {
        // Past 19 digits: the correctly rounded value of all of them.
        std::string all;
        all.reserve(size_t(digits));
        for (qsizetype i = 0; i < intEnd; ++i)
            if (IsDigit(t[i]))
                all.push_back(char(t[i]));
        const auto [ptr, ec] = std::from_chars(all.data(), all.data() + all.size(), whole);
        if (ec != std::errc())
            return false; // beyond the range of a double
    }
    value = whole + fraction;
    if (!std::isfinite(value))
        return false;
    value = ToFormat(code, value);
    if (neg)
        value = -value;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Settings

bool ThousandsSeparatorSpace()
{
    return g_thousandsSeparatorSpace;
}

void SetThousandsSeparatorSpace(bool on)
{
    g_thousandsSeparatorSpace = on;
}

bool TruncateHiddenDecimals()
{
    return g_truncateHiddenDecimals;
}

void SetTruncateHiddenDecimals(bool on)
{
    g_truncateHiddenDecimals = on;
}

void ResetNumberSettings()
{
    g_thousandsSeparatorSpace = true;
    g_truncateHiddenDecimals = true;
}

// ---------------------------------------------------------------------------
// Rounding

double RoundHalfUp(double x)
{
    return HalfUp(x);
}

double RoundToFormat(int code, double x)
{
    return ToFormat(code, x);
}

bool IsZero(double x)
{
    return x >= -9e-7 && x <= 9e-7;
}

bool IsNonZero(double x)
{
    return !IsZero(x);
}

double FracPart(double x)
{
    const double r = x - Trunc(x);
    return r > 0.9999999 ? 0.0 : r;
}

double SafeDivide(double numerator, double denominator)
{
    return denominator == 0 ? 0.0 : numerator / denominator;
}

int SafeIntDivide(int a, int b)
{
    if (b == 0)
        return 0;
    if (a == INT_MIN && b == -1)
        return INT_MAX; // the true quotient does not fit
    return a / b;
}

// ---------------------------------------------------------------------------
// Formatting

namespace {

struct DecimalCode
{
    int digits;        // decimals shown
    double half;       // half a unit of the last decimal
    double threshold;  // below this the decimals round to zero
    int stripDownTo;   // trailing zeros removed while longer than this (0: kept)
    const char *zero;  // text when the decimals round to zero
};

const DecimalCode *DecimalFormat(int code)
{
    static const DecimalCode k1 = {1, 0.05, 0.1, 1, ""};
    static const DecimalCode k1z = {1, 0.05, 0.1, 0, ",0"};
    static const DecimalCode k2 = {2, 0.005, 0.01, 0, ""};
    static const DecimalCode k2s = {2, 0.005, 0.01, 1, ""};
    static const DecimalCode k2z = {2, 0.005, 0.01, 0, ",00"};
    static const DecimalCode k3 = {3, 0.0005, 0.001, 0, ""};
    static const DecimalCode k3s = {3, 0.0005, 0.001, 1, ""};
    static const DecimalCode k3z = {3, 0.0005, 0.001, 0, ",000"};
    static const DecimalCode k3m = {3, 0.0005, 0.001, 3, ",00"};
    static const DecimalCode k4 = {4, 0.00005, 0.0001, 0, ""};
    static const DecimalCode k4s = {4, 0.00005, 0.0001, 1, ""};
    static const DecimalCode k4z = {4, 0.00005, 0.0001, 0, ",0000"};
    static const DecimalCode k4m = {4, 0.00005, 0.0001, 3, ",00"};
    static const DecimalCode k6 = {6, 0.0000005, 0.000001, 0, ""};
    static const DecimalCode k6s = {6, 0.0000005, 0.000001, 1, ""};
    static const DecimalCode k6z = {6, 0.0000005, 0.000001, 0, ",000000"};
    static const DecimalCode k6m = {6, 0.0000005, 0.000001, 3, ",00"};
    switch (code) {
    case 10: return &k2;
    case 11: return &k2s;
    case 12: return &k2z;
    case 13: return &k3;
    case 14: return &k3s;
    case 15: return &k3z;
    case 16: return &k4;
    case 17: return &k4s;
    case 18: return &k4z;
    case 21: return &k1;
    case 22: return &k1z;
    case 23: return &k3m;
    case 24: return &k4m;
    case 25: return &k6;
    case 26: return &k6s;
    case 27: return &k6z;
    case 28: return &k6m;
    default: return nullptr;
    }
}

// The decimals of a (a >= 0), exactly. The half unit is added to them rather
// than to a: on a large value a + 0.00005 falls back onto a, the half unit is
// lost and a stored value would lose one in its last decimal at every save.
inline double FractionOf(double a)
{
    return a - std::floor(a);
}

// Integer digits in front of the decimals, written right to left. The units
// digit is a rounded half up; grouping stops when, before a digit, the text
// measures exactly 24 characters.
// The digits are those of the exact value: integer arithmetic below 2^64, the
// exact decimal expansion above.
int WriteIntegerDigits(char *end, int decLen, double a, bool grouping, char sep)
{
    char *p = end - decLen;
    int len = decLen;
    int count = 0;
    auto dropSeparators = [&]() {
        char *w = end - decLen;
        for (char *r = end - decLen; r-- > p;)
            if (*r != sep)
                *--w = *r;
        len -= int(w - p);
        p = w;
        grouping = false;
    };
    auto afterDigit = [&](bool more) {
        if (grouping && ++count == 3 && more) {
            *--p = sep;
            ++len;
            count = 0;
        }
    };
    if (a < 18446744073709549568.0) {
        double whole = std::floor(a);
        if (a - whole >= 0.5)
            whole += 1;
        std::uint64_t n = whole > 0 ? std::uint64_t(whole) : 0;
        do {
            if (grouping && len == 24)
                dropSeparators();
            *--p = char('0' + n % 10);
            ++len;
            n /= 10;
            afterDigit(n > 0);
        } while (n > 0);
    } else {
        // Whole at this size: its exact decimal digits, so that the text reads
        // back as the same value (repeated division by 10 drifts in the 16th digit).
        char digits[320];
        const auto [last, ec] = std::to_chars(digits, digits + sizeof digits, a, std::chars_format::fixed, 0);
        const int n = ec == std::errc() ? int(last - digits) : 0;
        for (int i = n - 1; i >= 0; --i) {
            if (grouping && len == 24)
                dropSeparators();
            *--p = digits[i];
            ++len;
            afterDigit(i > 0);
        }
    }
    return len;
}

QString formatNumber(int code, bool blankIfZero, double x, bool grouping)
{
    if (blankIfZero && IsZero(x))
        return QString();
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const bool neg = x < 0;
    double a = std::fabs(x);
    // Largest text: 309 integer digits, 102 separators (a text that passes 24
    // characters between two checks stays grouped: four decimals, ",0000"),
    // 7 decimals, a sign.
    char buf[432];
    char *const end = buf + sizeof buf - 4; // room for ",00" of codes 5-8
    int decLen = 0;
    char dec[12];

    switch (code) {
    case 2:
    case 6:
        a = HalfUpToMultiple(a, 10);
        break;
    case 3:
    case 7:
        a = HalfUpToMultiple(a, 100);
        break;
    case 4:
    case 8:
        a = HalfUpToMultiple(a, 1000);
        break;
    case 20: {
        const double d = FracPart(FractionOf(a) + 0.005);
        const int minutes = int(Trunc(d * 60 + 0.0017));
        if (d < 0.01 || minutes >= 60) {
            // Minutes that round up to 60 make a whole hour: ":00", and the
            // hours, left as they are, round up with the units digit.
            std::memcpy(dec, ":00", 3);
            decLen = 3;
        } else {
            dec[0] = ':';
            dec[1] = char('0' + minutes / 10);
            dec[2] = char('0' + minutes % 10);
            decLen = 3;
            a -= d;
        }
        break;
    }
    default:
        if (const DecimalCode *dc = DecimalFormat(code)) {
            const double d = FracPart(FractionOf(a) + dc->half);
            long long digits = static_cast<long long>(Trunc(d * kPow10[dc->digits] + 0.001));
            // Decimals that round up to a whole unit (1,99499 at two decimals)
            // make the next integer: the text of zero decimals, and a left as it
            // is so that its units digit rounds up.
            if (d < dc->threshold || digits >= static_cast<long long>(kPow10[dc->digits])) {
                decLen = int(std::strlen(dc->zero));
                std::memcpy(dec, dc->zero, size_t(decLen));
            } else {
                dec[0] = ',';
                for (int i = dc->digits; i >= 1; --i) {
                    dec[i] = char('0' + digits % 10);
                    digits /= 10;
                }
                decLen = dc->digits + 1;
                if (dc->stripDownTo)
                    while (decLen > dc->stripDownTo && dec[decLen - 1] == '0')
                        --decLen;
                a -= d;
            }
        } else if (code < 0) {
            a = HalfUpToMultiple(a, -double(code));
        }
        break;
    }

    std::memcpy(end - decLen, dec, size_t(decLen));
    int len;
    if (code == 20 && a < 10 && RoundNearest(a) < 10) {
        const double r = RoundNearest(a);
        const int digit = r > 0 ? int(r) : 0;
        char *p = end - decLen;
        *--p = char('0' + digit);
        *--p = '0';
        len = decLen + 2;
    } else {
        len = WriteIntegerDigits(end, decLen, a, grouping, g_thousandsSeparatorSpace ? ' ' : '.');
    }
    char *start = end - len;
    if (neg && !(len == 1 && *start == '0')) {
        *--start = '-';
        ++len;
    }
    if (blankIfZero && len == 1 && *start == '0')
        len = 0;
    if (code >= 5 && code <= 8) {
        std::memcpy(start + len, ",00", 3);
        len += 3;
    }
    return QString::fromLatin1(start, len);
}

} // namespace

QString FormatNumber(int code, bool blankIfZero, double x)
{
    return formatNumber(code, blankIfZero, x, code != 0);
}

QString FormatStoredReal(double x)
{
    return formatNumber(17, false, x, false);
}

// ---------------------------------------------------------------------------
// Parsing

QString TimeRangeToExpression(const QString &text)
{
    Chars t;
    FromQString(text, t);
    TimeRangeInPlace(t);
    return ToQString(t);
}

QString PercentToExpression(const QString &text)
{
    Chars t;
    FromQString(text, t);
    PercentInPlace(t);
    return ToQString(t);
}

QString NormaliseDecimalPoint(const QString &text)
{
    Chars t;
    FromQString(text, t);
    NormaliseInPlace(t);
    return ToQString(t);
}

bool ParseNumber(const QString &text, int code, double &value)
{
    Chars t;
    Prepare(text, t);
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    if (ParsePlain(t, code, value))
        return true;
    if (EvaluatorAvailable()) {
        // The evaluator reads the text as it stood before the plain read.
        Prepare(text, t);
        const EvalResult r = Evaluate(ToQString(t));
        if (r.errorCode == 0) {
            value = r.value;
            return true;
        }
    }
    value = 0;
    return false;
}

double ParseNumberFlag(const QString &text, int code, bool &errorFlag)
{
    double v = 0;
    if (ParseNumber(text, code, v))
        return v;
    errorFlag = true;
    return 0;
}

double ParseNumberQuiet(const QString &text, int code)
{
    double v = 0;
    return ParseNumber(text, code, v) ? v : 0.0;
}

double ParseNumberOrWarn(const QString &text, int code)
{
    double v = 0;
    if (ParseNumber(text, code, v))
        return v;
    ShowError(QStringLiteral("Valore numerico errato (") + text + QLatin1Char(')'));
    return 0;
}

namespace {

// The value at code 0, rounded to the nearest integer (ties to even); a value
// outside the range of an integer is a failure rather than a wrapped number.
bool ParseInt(const QString &text, int &out)
{
    double v = 0;
    out = 0;
    if (!ParseNumber(text, 0, v))
        return false;
    const double r = RoundNearest(v);
    if (!(r >= double(INT_MIN) && r <= double(INT_MAX)))
        return false;
    out = int(r);
    return true;
}

} // namespace

int ParseIntFlag(const QString &text, bool &errorFlag)
{
    int n = 0;
    if (ParseInt(text, n))
        return n;
    errorFlag = true;
    return 0;
}

int ParseIntQuiet(const QString &text)
{
    int n = 0;
    return ParseInt(text, n) ? n : 0;
}

int ParseIntOrWarn(const QString &text)
{
    int n = 0;
    if (ParseInt(text, n))
        return n;
    ShowError(QStringLiteral("Valore numerico errato (") + text + QLatin1Char(')'));
    return 0;
}

double ParseNumberAuto(const QString &text, bool &errorFlag)
{
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e < 10)
        return ParseNumberFlag(text, 17, errorFlag);
    // Written by a general-purpose conversion: point decimal, exponent.
    const QByteArray b = text.trimmed().toLatin1();
    const char *first = b.constData();
    const char *last = first + b.size();
    if (first != last && *first == '+')
        ++first;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last || first == last || !std::isfinite(v)) {
        errorFlag = true;
        return 0;
    }
    return v;
}

// No number the program writes is longer (the largest double at format code 17
// is about 420 characters); the evaluator's work grows with the square of the
// text, so a megabyte-long damaged line must not reach it.
constexpr qsizetype MaxNumberLineLength = 1000;

int ParseStoredInt(const QString &line, bool &errorFlag)
{
    if (line.size() > MaxNumberLineLength) {
        errorFlag = true;
        return 0;
    }
    return ParseIntFlag(line, errorFlag);
}

// Reals written before files dropped the grouping: with "." as the separator
// a whole 46267 was stored "46.267", which reads as a decimal point once the
// setting is a space. The program's decimal separator in files is always the
// comma, so points standing exactly where groups of three digits start are
// group separators ("1.234.567", "46.267,5"); anything else is left to the
// number reader (a hand-typed "2.5" stays two and a half).
static bool ungroupStoredPoints(const QString &line, QString &out)
{
    const QString t = line.trimmed();
    qsizetype end = t.indexOf(QLatin1Char(','));
    if (end < 0)
        end = t.size();
    const qsizetype begin = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (!t.left(end).contains(QLatin1Char('.')))
        return false;
    int digits = 0;
    bool sawPoint = false;
    for (qsizetype i = end - 1; i >= begin; --i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
        } else if (c == QLatin1Char('.') && digits == 3 && i > begin) {
            digits = 0;
            sawPoint = true;
        } else {
            return false;
        }
    }
    // A grouped number never starts with a zero ("0.267" is not grouping).
    if (!sawPoint || digits == 0 || digits > 3 || t[begin] == QLatin1Char('0'))
        return false;
    out = t;
    out.remove(QLatin1Char('.'));
    return true;
}

double ParseStoredReal(const QString &line, bool &errorFlag)
{
    if (line.size() > MaxNumberLineLength) {
        errorFlag = true;
        return 0;
    }
    QString ungrouped;
    if (ungroupStoredPoints(line, ungrouped))
        return ParseNumberAuto(ungrouped, errorFlag);
    return ParseNumberAuto(line, errorFlag);
}

void ReportBadNumbers(bool flag, const QString &place)
{
    if (!flag)
        return;
    if (place.isEmpty())
        ShowError(QStringLiteral("Dati numerici errati"));
    else
        ShowError(QStringLiteral("Dati numerici errati -> ") + place);
}

QString ReformatNumber(const QString &text, int code)
{
    double v = 0;
    if (ParseNumber(text, code, v))
        return FormatNumber(code, true, v);
    ShowError(QStringLiteral("Valore numerico errato (") + text + QLatin1Char(')'));
    return text;
}

QString ReformatNumberField(const QString &text, int code, bool blankIfZero)
{
    bool bad = false;
    const double v = ParseNumberFlag(text, code, bad);
    if (bad) {
        ShowError(QStringLiteral("dati numerici errati"));
        return text;
    }
    return FormatNumber(code, blankIfZero, v);
}

QString RoundAndFormat(double &stored, int code, bool blankIfZero)
{
    stored = RoundToFormat(code, stored);
    return FormatNumber(code, blankIfZero, stored);
}

QString DifferenceText(const QString &a, const QString &b, int code)
{
    return FormatNumber(code, true, ParseNumberQuiet(a, code) - ParseNumberQuiet(b, code));
}

QString IntText(int n)
{
    return FormatNumber(1, false, n);
}

QString IntTextBlank(int n)
{
    return FormatNumber(1, true, n);
}

QString TwoDigitInt(int n)
{
    const QString s = IntText(n);
    return n >= 0 && n <= 9 ? QLatin1Char('0') + s : s;
}

QString TwoDigits(int n)
{
    if (n <= 0)
        return QStringLiteral("00");
    char buf[16];
    int k = 0;
    if (n < 10)
        buf[k++] = '0';
    k += WriteInt(buf + k, n);
    return QString::fromLatin1(buf, k);
}

QString ZeroPadLeft(const QString &text, int width)
{
    const qsizetype missing = width - text.size();
    if (missing <= 0)
        return text;
    return QString(qMin<qsizetype>(missing, 30), QLatin1Char('0')) + text;
}

QString ZeroPadExact(const QString &text, int width)
{
    return ZeroPadLeft(text, width).left(qMax(width, 0));
}

QString IntZeroPad(int n, int width)
{
    return ZeroPadExact(FormatNumber(0, false, n), width);
}

QString BlankIfZeroText(const QString &text)
{
    const QString t = TrimText(text);
    if (t == QLatin1String("0"))
        return QString();
    double v = 0;
    if (ParseNumber(t, 17, v) && IsZero(v))
        return QString();
    return t;
}

bool IsNonZeroText(const QString &text)
{
    return !BlankIfZeroText(text).isEmpty();
}
