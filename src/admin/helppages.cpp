/*
 * Finds a settings window's help page by name and number in the program folder, reads it whole and
 * turns its rich text into plain text with a single-pass scanner. HelpLinkNumber pulls a page
 * number out of a tooltip text, so that page can then be read.
 */
#include "admin/helppages.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"

namespace {

// The pages are a few hundred bytes; anything larger is not one of them.
constexpr qint64 MaxHelpPageBytes = 1024 * 1024;

// Destinations whose text is not part of the document.
bool SkippedDestination(const QByteArray &word)
{
    static const char *const names[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                        "footer", "generator", "listtable", "listoverridetable"};
    for (const char *n : names)
        if (word == n)
            return true;
    return false;
}

} // namespace

QString HelpPagePath(const QString &windowName, int number)
{
    return InProgramFolder(QStringLiteral("Help/") + windowName + TwoDigitInt(number) + QStringLiteral(".rtf"));
}

QString ReadHelpPage(const QString &windowName, int number)
{
    const QString path = HelpPagePath(windowName, number);
    const QFileInfo info(path);
    // The size is checked before opening, so an oversized file is never read into memory and gives
    // the same empty text as a missing one.
    if (!info.isFile() || info.size() > MaxHelpPageBytes)
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return RtfToPlainText(f.readAll());
}

QString RtfToPlainText(const QByteArray &rtf)
{
    QString out;
    // Depth at which a skipped destination began; -1 when text is kept.
    int depth = 0;
    int skipFrom = -1;
    int ucSkip = 0; // characters after \uN that stand in for it
    // True while nothing but newlines has followed the last "{", so a destination is recognised
    // only as the group's first control.
    bool groupStart = false;
    const qsizetype n = rtf.size();
    auto put = [&](const QString &s) {
        if (skipFrom < 0)
            out += s;
    };
    for (qsizetype i = 0; i < n;) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            groupStart = true;
            ++i;
            continue;
        }
        if (c == '}') {
            // Nested groups inside a skipped one don't end the skipping; only the brace that
            // returns to the depth where it began does.
            if (skipFrom == depth)
                skipFrom = -1;
            --depth;
            groupStart = false;
            ++i;
            continue;
        }
        // Line breaks in the source carry no meaning; output newlines come only from \par and
        // \line.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (ucSkip > 0)
                --ucSkip;
            else
                put(DecodeAnsi(QByteArray(1, c)));
            groupStart = false;
            ++i;
            continue;
        }
        // A control word, symbol or escape.
        ++i;
        if (i >= n)
            break;
        const char s = rtf[i];
        if (s == '\\' || s == '{' || s == '}') {
            put(QString(QLatin1Char(s)));
            ++i;
        } else if (s == '\'') {
            const QByteArray hex = rtf.mid(i + 1, 2);
            bool ok = false;
            const int code = hex.toInt(&ok, 16);
            if (ok) {
                if (ucSkip > 0)
                    --ucSkip;
                else
                    put(DecodeAnsi(QByteArray(1, char(code))));
            }
            // Skips the quote and both hex digits even when they don't parse, and in that case
            // nothing is emitted.
            i += 3;
        } else if (s == '*') {
            if (groupStart && skipFrom < 0)
                skipFrom = depth;
            ++i;
        } else if (s == '~') {
            put(QString(QChar(0xA0)));
            ++i;
        } else if ((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z')) {
            qsizetype j = i;
            while (j < n && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z')))
                ++j;
            const QByteArray word = rtf.mid(i, j - i);
            qsizetype k = j;
            // The parameter is an optional sign or digit followed by digits, then one space that
            // belongs to the word and is consumed; e.g. "\fs24 x" gives word "fs" and param 24,
            // and scanning resumes at "x".
            if (k < n && (rtf[k] == '-' || (rtf[k] >= '0' && rtf[k] <= '9')))
                ++k;
            while (k < n && rtf[k] >= '0' && rtf[k] <= '9')
                ++k;
            const int param = rtf.mid(j, k - j).toInt();
            if (k < n && rtf[k] == ' ')
                ++k;
            i = k;
            if (groupStart && skipFrom < 0 && SkippedDestination(word))
                skipFrom = depth;
            else if (word == "par" || word == "line")
                put(QStringLiteral("\n"));
            else if (word == "tab")
                put(QStringLiteral("\t"));
            else if (word == "u") {
                put(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
                ucSkip = 1;
            }
        } else {
            ++i;
        }
        groupStart = false;
    }
    return TrimText(out);
}

int HelpLinkNumber(const QString &text)
{
    // Example: "vedi § 12" gives 12, because spaces after § are skipped; "§ x" and a run of five
    // or more digits give -1.
    const qsizetype at = text.indexOf(QChar(0x00A7));
    if (at < 0)
        return -1;
    qsizetype j = at + 1;
    while (j < text.size() && text[j] == QLatin1Char(' '))
        ++j;
    qsizetype k = j;
    while (k < text.size() && text[k].isDigit())
        ++k;
    if (k == j || k - j > 4)
        return -1;
    return text.mid(j, k - j).toInt();
}
