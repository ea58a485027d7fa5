/*
 * Holds the program's small text helpers and its one text setting, g_sortAlnumOnly, which SortKey
 * reads and ResetTextSettings restores. Windows-1252 conversion uses tables built once, on first
 * use, from Qt's decoder, so encoding maps characters the code page lacks to "?" itself. Most
 * helpers are pure and build on each other: CleanLine and its variants chain TrimText,
 * RemoveControlChars and CollapseDoubleSpaces, field reading builds on SplitAt, and TitleCase ends
 * in LowerArticles, which uses ReplaceAll. Blank means every character has a code below 33.
 */
#include "foundation/text.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

#include "foundation/numbers.h"

namespace {

// SortKey reads this at every call. SortGridRows computes its keys once per sort, so a change
// takes effect from the next sort.
bool g_sortAlnumOnly = true;

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The code page as two tables built once from Qt's own decoder, so that
// encoding can tell a missing character from a real one (Qt's encoder turns
// missing characters into a control code).
struct AnsiTables
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, uchar> fromUnicode;

    AnsiTables()
    {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        QStringDecoder dec("windows-1252");
        const QString s = dec.decode(all);
        // When two bytes decode to the same character, the later insert wins, so encoding gives
        // the higher byte. A byte beyond the decoded length keeps 0 in toUnicode.
        for (int i = 0; i < 256 && i < s.size(); ++i) {
            toUnicode[size_t(i)] = s[i].unicode();
            fromUnicode.insert(s[i].unicode(), uchar(i));
        }
    }
};

const AnsiTables &ansi()
{
    // Built on the first call only; the language makes this initialisation run once even across
    // threads.
    static const AnsiTables t;
    return t;
}

// A file with no LF at all but CRs was saved with old Mac line ends by some
// editor: its CRs are its line ends (read otherwise, it is one long line and
// every value is lost). The program never writes a CR inside a line.
QByteArray withLineFeeds(const QByteArray &bytes)
{
    // A file with any LF is returned unchanged; CRs before LFs are then dropped by SplitFileLines.
    if (bytes.contains('\n') || !bytes.contains('\r'))
        return bytes;
    QByteArray out = bytes;
    out.replace('\r', '\n');
    return out;
}

} // namespace

QByteArray EncodeAnsi(const QString &text)
{
    const auto &t = ansi();
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const auto it = t.fromUnicode.constFind(c.unicode());
        // Works one QChar at a time, so each half of a surrogate pair becomes its own "?".
        out.append(it == t.fromUnicode.constEnd() ? '?' : char(it.value()));
    }
    return out;
}

QString DecodeAnsi(const QByteArray &bytes)
{
    const auto &t = ansi();
    QString out;
    // One QChar per byte, so the decoded length always equals the byte count.
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(t.toUnicode[uchar(bytes[i])]);
    return out;
}

QList<QByteArray> SplitFileLines(const QByteArray &input)
{
    const QByteArray bytes = withLineFeeds(input);
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    // An empty input gives an empty list, while "a\n\nb" gives three lines with an empty one in
    // the middle.
    while (start < n) {
        const qsizetype nl = bytes.indexOf('\n', start);
        const qsizetype end = nl < 0 ? n : nl;
        qsizetype len = end - start;
        // Only one CR right before the LF is dropped; "a\r\r\n" keeps one CR.
        if (len > 0 && bytes[start + len - 1] == '\r')
            --len;
        lines.append(bytes.mid(start, len));
        start = nl < 0 ? n : nl + 1;
    }
    return lines;
}

bool SortAlphanumericOnly()
{
    return g_sortAlnumOnly;
}

void SetSortAlphanumericOnly(bool on)
{
    g_sortAlnumOnly = on;
}

void ResetTextSettings()
{
    g_sortAlnumOnly = true;
}

QString TrimText(const QString &text)
{
    qsizetype b = 0, e = text.size();
    // Codes below 33 are space and the control characters; other Unicode spaces, such as the
    // no-break space, are kept.
    while (b < e && text[b].unicode() < 33)
        ++b;
    while (e > b && text[e - 1].unicode() < 33)
        --e;
    return text.mid(b, e - b);
}

bool NotBlank(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 33)
            return true;
    return false;
}

bool IsBlank(const QString &text)
{
    return !NotBlank(text);
}

QString UpperText(const QString &text)
{
    return text.toUpper();
}

QString LowerText(const QString &text)
{
    return text.toLower();
}

QString TrimUpper(const QString &text)
{
    return UpperText(TrimText(text));
}

QString CapitaliseFirst(const QString &text)
{
    QString s = LowerText(text);
    if (!s.isEmpty() && s[0] >= u'a' && s[0] <= u'z')
        s[0] = s[0].toUpper();
    return s;
}

QString FirstWord(const QString &text)
{
    const QString s = TrimText(text);
    const qsizetype p = s.indexOf(u' ');
    return p < 0 ? s : s.left(p);
}

QString RemoveSpaces(const QString &text)
{
    QString s = TrimText(text);
    s.remove(u' ');
    return s;
}

QString CollapseDoubleSpaces(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Checks against the last character written, so "a   b" gives "a b"; tabs are not
        // collapsed.
        if (text[i] == u' ' && !out.isEmpty() && out.back() == u' ')
            continue;
        out.append(text[i]);
    }
    return out;
}

QString RemoveDots(const QString &text)
{
    QString s = text;
    s.remove(u'.');
    return s;
}

QString RemoveControlChars(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 32)
            out.append(c);
    return out;
}

QString TextUpToControl(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() < 32)
            return text.left(i);
    return text;
}

QString CleanLine(const QString &text)
{
    return TrimText(CollapseDoubleSpaces(RemoveControlChars(text)));
}

QString CleanThenTrim(const QString &text)
{
    return TrimText(RemoveControlChars(text));
}

QString TrimThenClean(const QString &text)
{
    return RemoveControlChars(TrimText(text));
}

QString DigitsOnly(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (isAsciiDigit(c))
            out.append(c);
    return out;
}

bool AllDigits(const QString &text)
{
    for (QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

QString UpperAlnum(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (isAsciiDigit(c))
            out.append(c);
        else if (isAsciiLetter(c))
            out.append(c.toUpper());
    }
    return out;
}

QString FilterBySet(const QString &text, const QString &allowed)
{
    QString out;
    for (QChar c : text)
        if (allowed.contains(c))
            out.append(c);
    return out;
}

QString ReplaceChar(const QString &text, QChar from, QChar to)
{
    QString s = text;
    s.replace(from, to);
    return s;
}

QString ReplaceAll(const QString &text, const QString &from, const QString &to)
{
    if (from.isEmpty())
        return text;
    QString s = text;
    qsizetype pos = s.indexOf(from);
    if (pos < 0)
        return s;
    // Replacing repeatedly here would never run out of occurrences, so only the first one is
    // replaced.
    if (to.contains(from)) {
        s.replace(pos, from.size(), to);
        return s;
    }
    // Each round replaces the first occurrence in the whole text, so an
    // occurrence formed by a replacement is replaced too; it can only start
    // within the replaced span's reach.
    int count = 0;
    while (pos >= 0 && count < 1001) {
        s.replace(pos, from.size(), to);
        ++count;
        // The search restarts from.size() - 1 characters before the replaced spot. With from "aa"
        // and to "a", "aaaa" goes to "aaa", then "aa", then "a". The 1001 cap bounds the number of
        // rounds.
        pos = s.indexOf(from, qMax<qsizetype>(0, pos - from.size() + 1));
    }
    return s;
}

QString PadLeft(const QString &text, int width)
{
    // Only PadLeft caps the width at 252; PadRight takes any width.
    width = qMin(width, 252);
    if (width <= 0)
        return QString();
    // A trimmed text longer than the width loses its right end: PadLeft("abcdef", 4) gives "abcd".
    const QString s = TrimText(text).left(width);
    return QString(width - s.size(), u' ') + s;
}

QString PadRight(const QString &text, int width)
{
    if (width <= 0)
        return QString();
    const QString s = TrimText(text).left(width);
    return s + QString(width - s.size(), u' ');
}

QString Interleave(const QString &text, const QString &separator)
{
    QString out;
    out.reserve(text.size() * (1 + separator.size()));
    for (QChar c : text) {
        out.append(c);
        out.append(separator);
    }
    return out;
}

QString WrapTake(QString &text, int width)
{
    // A width below 1 would take nothing and leave callers looping forever.
    width = qMax(width, 1);
    text = TrimText(text);
    if (text.size() <= width) {
        QString line = text;
        text.clear();
        return line;
    }
    // Looks for the last space among the first width characters; that space ends the line taken,
    // and the next call trims the rest. For "ab cd ef" with width 5, the space at 2 is chosen, so
    // "ab " is taken. With no space the text is cut at the width.
    const qsizetype space = text.lastIndexOf(u' ', width - 1);
    const qsizetype take = space >= 0 ? space + 1 : width;
    QString line = text.left(take);
    text = text.mid(take);
    return line;
}

QString DoubleAmpersand(const QString &text)
{
    QString s = text;
    const qsizetype p = s.indexOf(u'&');
    // Only the first "&" is doubled; any later one stays single.
    if (p >= 0)
        s.insert(p, u'&');
    return s;
}

QString JoinWithSpace(const QString &a, const QString &b)
{
    return NotBlank(a) ? a + u' ' + b : QString();
}

QString JoinWithSpaceIfSecond(const QString &a, const QString &b)
{
    return NotBlank(b) ? a + u' ' + b : QString();
}

QString DefaultIfBlank(const QString &text, const QString &defaultText)
{
    return IsBlank(text) ? defaultText : text;
}

QString SuffixIfNotBlank(const QString &text, const QString &suffix)
{
    return NotBlank(text) ? text + suffix : QString();
}

QString TextIf(bool flag, const QString &text)
{
    return flag ? text : QString();
}

int Clamp(int x, int lo, int hi)
{
    // An inverted range gives lo, and so does x equal to lo: Clamp(5, 10, 3) is 10.
    if (x <= lo || hi <= lo)
        return lo;
    return qMin(x, hi);
}

int MaxOf(int a, int b)
{
    return a > b ? a : b;
}

int ClampBelow(int a, int n)
{
    if (a <= 0)
        return 0;
    if (a < n)
        return a;
    return n - 1;
}

int CentreOffset(int a, int b, int c)
{
    return qMax(1, a + (b - c) / 2);
}

int ShadeColour(int colour, int delta)
{
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    const int mean = (r + g + b) / 3;
    const int target = qBound(0, mean + delta, 255);
    auto scale = [&](int c) {
        // Black has no proportion to keep: every channel moves to the target.
        if (mean == 0)
            return target;
        // For (100, 50, 30) with delta 30, mean is 60 and target is 90, so each channel scales by
        // 1.5 to (150, 75, 45). Bits above the low 24 are ignored.
        return qBound(0, int(double(c) * target / mean + 0.5), 255);
    };
    return scale(r) | (scale(g) << 8) | (scale(b) << 16);
}

QColor ShadeColour(const QColor &colour, int delta)
{
    // Goes through the integer form, so the result is opaque whatever the input's alpha.
    return ColourFromInt(ShadeColour(ColourToInt(colour), delta));
}

QColor ColourFromInt(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int ColourToInt(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QString SplitAt(QString &text, QChar separator)
{
    const qsizetype p = text.indexOf(separator);
    QString head;
    if (p < 0) {
        head = text;
        text.clear();
    } else {
        head = text.left(p);
        // Only the first separator is consumed: "a||b" gives "a" and leaves "|b".
        text = text.mid(p + 1);
    }
    return head;
}

QString NextField(QString &text)
{
    return SplitAt(text, u'|');
}

QString NextFieldOrDash(QString &text)
{
    const QString f = NextField(text);
    return IsBlank(f) ? QStringLiteral("-") : f;
}

int NextIntField(QString &text)
{
    return ParseIntQuiet(NextField(text));
}

QString FieldText(const QString &value)
{
    // Pairs with NextField: a value written this way reads back as one field, with its "|" turned
    // into spaces.
    return ReplaceChar(value, u'|', u' ') + u'|';
}

QString FlagS(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral(" ");
}

QString FlagSN(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

QString NormaliseSN(const QString &text)
{
    const QString t = TrimText(text);
    if (t.isEmpty())
        return QString();
    // Leading blanks are trimmed first, so " s" gives "S"; IsYes instead looks at the raw first
    // character.
    const QChar c = t[0].toUpper();
    if (c == u'S')
        return QStringLiteral("S");
    if (c == u'N')
        return QStringLiteral("N");
    return QString();
}

bool IsYes(const QString &text)
{
    return !text.isEmpty() && (text[0] == u'S' || text[0] == u's');
}

bool IsYesOrBlank(const QString &text)
{
    // Only a leading space counts as yes; a leading tab goes on to IsYes and gives false.
    if (text.isEmpty() || text[0] == u' ')
        return true;
    return IsYes(text);
}

QString TitleCase(const QString &text)
{
    QString s = LowerText(text);
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    // A letter after a space is raised only when another character follows it,
    // so one-letter words ("e", "o", "a") stay lower case.
    for (qsizetype i = 1; i + 1 < s.size(); ++i)
        if (s[i - 1] == u' ' && s[i + 1] != u' ')
            s[i] = s[i].toUpper();
    // Runs after capitalising: "casa di mario" becomes "Casa Di Mario", and then " Di " is lowered
    // again, giving "Casa di Mario".
    return LowerArticles(s);
}

QString LowerArticles(const QString &text)
{
    // A word matches only with a space on each side, so the first and last words of the text keep
    // their capital.
    static const char *const words[] = {"Il", "Lo", "La", "I", "Gli", "Le", "Di", "A", "Da", "In", "In",
                                        "Con", "Su", "Per", "Tra", "Fra", "Un", "Una", "Uno", "E", "O",
                                        "U", "Dal", "Dai", "Del", "Dagli", "Degli"};
    QString s = text;
    for (const char *w : words) {
        const QString word = QLatin1Char(' ') + QLatin1String(w) + QLatin1Char(' ');
        s = ReplaceAll(s, word, word.toLower());
    }
    return s;
}

QString TextBeforeHash(const QString &text)
{
    const qsizetype p = text.lastIndexOf(u'#');
    const QString s = TrimText(p < 0 ? text : text.left(p));
    // A part that is only digits counts as no name: "123 #4" gives empty, and so does "#5", since
    // AllDigits is true for the empty text.
    return AllDigits(s) ? QString() : s;
}

QString NameWithNumber(const QString &text, int n)
{
    // With no name, JoinWithSpace gives empty, so the result is only the formatted number.
    return JoinWithSpace(TextBeforeHash(text), QStringLiteral(" #")) + FormatNumber(0, true, n);
}

QString SortKey(const QString &text)
{
    QString s = text;
    // With the setting on, any letter outside A–Z, such as "é", is dropped from the key.
    if (SortAlphanumericOnly()) {
        QString kept;
        for (QChar c : s)
            if (isAsciiDigit(c) || isAsciiLetter(c))
                kept.append(c);
        s = kept;
    }
    return UpperText(s);
}

bool CompareForSort(bool numeric, bool less, const QString &a, const QString &b)
{
    // If either side does not read as a number, both compare by their text keys, as KeyBefore does
    // in the grid sort.
    if (numeric) {
        bool errA = false, errB = false;
        const double x = ParseNumberFlag(a, 17, errA);
        const double y = ParseNumberFlag(b, 17, errB);
        if (!errA && !errB)
            return less ? x < y : x > y;
    }
    const int c = QString::compare(SortKey(a), SortKey(b), Qt::CaseSensitive);
    return less ? c < 0 : c > 0;
}
