#include "mix/mixlines.h"

#include <cstring>

#include "foundation/numbers.h"
#include "mix/paramfile.h"
#include "mix/scramble.h"

namespace {

// The scrambling key, taken from ScrambleBytes itself so that the key lives in
// one place: a byte of 0x80 always scrambles (the result is above 31), so the
// key character is the result with 0x80 removed.
struct Key
{
    uchar k[64];
    int length = 0;
    Key()
    {
        QByteArray s = ScrambleBytes(QByteArray(64, char(0x80)));
        for (int i = 0; i < 64; ++i)
            k[i] = uchar(s[i]) ^ 0x80;
        length = 64;
        for (int n = 1; n <= 32; ++n) {
            bool periodic = true;
            for (int i = n; i < 64 && periodic; ++i)
                periodic = k[i] == k[i - n];
            if (periodic) {
                length = n;
                break;
            }
        }
    }
};

const Key &key()
{
    static const Key k;
    return k;
}

inline void unscramble(const uchar *key, int keyLength, const char *in, qsizetype n, char *out)
{
    int p = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = uchar(in[i]);
        const unsigned x = unsigned(key[p]) ^ c;
        out[i] = char(x >= 32 ? x : c);
        if (++p == keyLength)
            p = 0;
    }
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

QString slowText(const char *s, qsizetype n)
{
    return DecodeAnsi(QByteArray(s, n));
}

} // namespace

int ReadStoredInt(const char *s, qsizetype n, bool &bad)
{
    qsizetype i = 0;
    const bool neg = n > 0 && s[0] == '-';
    if (neg)
        i = 1;
    if (n - i >= 1 && n - i <= 9) {
        int v = 0;
        qsizetype j = i;
        for (; j < n && isDigit(s[j]); ++j)
            v = v * 10 + (s[j] - '0');
        if (j == n)
            return neg ? -v : v;
    }
    return ParseIntFlag(slowText(s, n), bad);
}

double ReadStoredReal(const char *s, qsizetype n, bool &bad)
{
    // Plain form: [-]digits in groups of three separated by one space, then
    // optionally "," and 1–4 digits (what the formatter writes with code 17).
    qsizetype i = 0;
    const bool neg = n > 0 && s[0] == '-';
    if (neg)
        i = 1;
    qsizetype comma = -1;
    for (qsizetype j = i; j < n; ++j)
        if (s[j] == ',') {
            comma = j;
            break;
        }
    const qsizetype intEnd = comma < 0 ? n : comma;
    bool plain = ThousandsSeparatorSpace() && intEnd > i && intEnd - i <= 15;
    double integer = 0;
    if (plain) {
        // Groups counted from the right: a space exactly after every three digits.
        int digitsInGroup = 0;
        for (qsizetype j = intEnd - 1; j >= i && plain; --j) {
            if (isDigit(s[j])) {
                if (digitsInGroup == 3)
                    plain = false;
                ++digitsInGroup;
            } else if (s[j] == ' ' && digitsInGroup == 3 && j > i) {
                digitsInGroup = 0;
            } else {
                plain = false;
            }
        }
        if (plain && !isDigit(s[i]))
            plain = false;
        for (qsizetype j = i; j < intEnd && plain; ++j)
            if (isDigit(s[j]))
                integer = integer * 10 + (s[j] - '0');
    }
    double fraction = 0;
    if (plain && comma >= 0) {
        const qsizetype k = n - comma - 1;
        if (k < 1 || k > 4)
            plain = false;
        long long f = 0;
        for (qsizetype j = comma + 1; j < n && plain; ++j) {
            if (!isDigit(s[j]))
                plain = false;
            else
                f = f * 10 + (s[j] - '0');
        }
        static const double powers[] = {1, 10, 100, 1000, 10000};
        if (plain)
            fraction = double(f) / powers[k];
    }
    if (!plain)
        return ParseStoredReal(slowText(s, n), bad);
    const double v = RoundToFormat(17, integer + fraction);
    return neg ? -v : v;
}

ScrambledLines::ScrambledLines(const QByteArray &bytes) : m_bytes(bytes), m_key(key().k), m_keyLength(key().length)
{
    // No LF at all but CRs: an editor saved the file with old Mac line ends,
    // and its CRs are its line ends (scrambling never makes a CR).
    if (!m_bytes.contains('\n') && m_bytes.contains('\r'))
        m_bytes.replace('\r', '\n');
}

void ScrambledLines::take(qsizetype &start, qsizetype &length)
{
    // Lines are short (many are empty): a plain scan beats a memchr call per line.
    const char *base = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    start = m_pos;
    qsizetype end = m_pos;
    while (end < n && base[end] != '\n')
        ++end;
    m_pos = end < n ? end + 1 : end;
    // A file cut between CR and LF still ends its last line with the CR.
    if (end > start && base[end - 1] == '\r')
        --end;
    length = end - start;
}

bool ScrambledLines::nextShort(char *buf, qsizetype cap, qsizetype &length, qsizetype &start)
{
    take(start, length);
    if (length > cap)
        return false;
    unscramble(m_key, m_keyLength, m_bytes.constData() + start, length, buf);
    return true;
}

QString ScrambledLines::next()
{
    QString out;
    nextInto(out);
    return out;
}

void ScrambledLines::nextInto(QString &dst)
{
    const char *base = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    if (m_pos >= n) {
        dst.clear();
        return;
    }
    // One pass: find the line end while unscrambling into a small buffer.
    constexpr qsizetype Cap = 256;
    char16_t buf[Cap];
    qsizetype len = 0;
    qsizetype i = m_pos;
    const uchar *k = m_key;
    const int kl = m_keyLength;
    int p = 0;
    bool high = false;
    while (i < n && base[i] != '\n') {
        if (len == Cap)
            break;
        const uchar c = uchar(base[i]);
        const unsigned x = unsigned(k[p]) ^ c;
        const uchar u = uchar(x >= 32 ? x : c);
        high |= u >= 0x80;
        buf[len++] = u;
        if (++p == kl)
            p = 0;
        ++i;
    }
    if (len == Cap && i < n && base[i] != '\n') {
        // A long line: the general path.
        qsizetype start, length;
        take(start, length);
        QByteArray plain(length, Qt::Uninitialized);
        unscramble(m_key, m_keyLength, base + start, length, plain.data());
        dst = DecodeAnsi(plain);
        return;
    }
    if (len > 0 && base[i - 1] == '\r')
        --len;
    m_pos = i < n ? i + 1 : i;
    if (high) {
        QByteArray plain(len, Qt::Uninitialized);
        for (qsizetype j = 0; j < len; ++j)
            plain[j] = char(buf[j]);
        dst = DecodeAnsi(plain);
        return;
    }
    if (len == 0) {
        dst.clear();
        return;
    }
    dst.resize(len);
    std::memcpy(dst.data(), buf, size_t(len) * sizeof(char16_t));
}

int ScrambledLines::nextInt(bool &bad)
{
    char buf[64];
    qsizetype length, start;
    if (nextShort(buf, sizeof buf, length, start))
        return ReadStoredInt(buf, length, bad);
    m_pos = start;
    return ParseStoredInt(next(), bad);
}

double ScrambledLines::nextReal(bool &bad)
{
    char buf[64];
    qsizetype length, start;
    if (nextShort(buf, sizeof buf, length, start))
        return ReadStoredReal(buf, length, bad);
    m_pos = start;
    return ParseStoredReal(next(), bad);
}

bool ScrambledLines::nextIsOne()
{
    char buf[4];
    qsizetype length, start;
    return nextShort(buf, sizeof buf, length, start) && length == 1 && buf[0] == '1';
}

bool ScrambledLines::nextIsMarker()
{
    const qsizetype markerLength = qsizetype(std::strlen(EndMarkerLine));
    qsizetype start, length;
    take(start, length);
    if (length != markerLength)
        return false;
    char buf[16];
    unscramble(m_key, m_keyLength, m_bytes.constData() + start, length, buf);
    return std::memcmp(buf, EndMarkerLine, size_t(length)) == 0;
}

bool ScrambledLines::skipToMarker()
{
    return SkipToEndMarkerWith([this] { return atEnd(); }, [this] { return nextIsMarker(); });
}

bool ScrambledLines::skipToMarkerWithin(int limit)
{
    for (int i = 0; i < limit && !atEnd(); ++i)
        if (nextIsMarker())
            return true;
    return false;
}
