/*
 * Converts between QTextDocument and a small subset of RTF, and loads text files of either kind.
 * RtfFromDocument walks blocks and fragments, writing a control word only when family, size,
 * weight or slant changes, then prepends the font table it gathered. RtfReader reads byte by byte.
 * It keeps the formatting in a state saved on '{' and restored on '}', and collects text into a
 * run that it inserts through a cursor when the format changes or a paragraph or group boundary
 * comes. LoadTextDocumentFile picks RTF by its opening bytes and otherwise decodes plain text,
 * trying UTF-8 first.
 */
#include "tableprint/rtf.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "foundation/text.h"

namespace {

// 16 MiB: larger files are refused before opening, and at most this much is read.
constexpr qint64 MaxTextFileBytes = 16 * 1024 * 1024;
// Groups deeper than this are only counted, so formatting set inside them lasts until a kept group
// closes.
constexpr qsizetype MaxGroupDepth = 256;

// The only character attributes carried across the conversion in either direction.
struct RunFormat
{
    QString family;
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
};

QString FamilyOf(const QTextCharFormat &f, const QFont &fallback)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return fallback.family();
}

// Each attribute falls back to the document's default font when the fragment does not set it; a
// size that neither sets becomes 12 pt. Weights from DemiBold up count as bold.
RunFormat FormatOf(const QTextCharFormat &f, const QFont &fallback)
{
    RunFormat r;
    r.family = FamilyOf(f, fallback);
    r.pointSize = f.fontPointSize() > 0 ? f.fontPointSize() : (fallback.pointSizeF() > 0 ? fallback.pointSizeF() : 12);
    r.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : fallback.bold();
    r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : fallback.italic();
    return r;
}

// Escapes text for an RTF body or font name. ASCII goes through as is, except that backslash and
// braces get a backslash. Tab, line break and no-break space become control words, and other
// control characters are dropped.
void AppendEscaped(QByteArray &out, const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == u'\n') {
            out += "\\line ";
        } else if (u == QChar::Nbsp) {
            out += "\\~";
        } else if (u >= 32 && u < 128) {
            out += char(u);
        } else if (u < 32) {
            // control characters carry nothing printable
        } else {
            const QByteArray ansi = EncodeAnsi(QString(c));
            // A literal '?' is ASCII and is handled above, so "?" here means EncodeAnsi found no
            // byte for the character.
            if (ansi != "?") {
                out += "\\'";
                // Two lowercase hex digits per byte: byte 0xe9 is written \'e9.
                out += QByteArray::number(uchar(ansi[0]), 16).rightJustified(2, '0');
            } else {
                // Outside the code page: the Unicode escape, "?" for readers without it.
                out += "\\u";
                out += QByteArray::number(qint16(u));
                out += '?';
            }
        }
    }
}

} // namespace

bool LooksLikeRtf(const QByteArray &bytes)
{
    return bytes.startsWith("{\\rtf");
}

// A fragment "A" in bold 12 pt followed by "B" in normal weight and the same family gives
// "\f0\fs24\b A\b0 B". The first fragment states every attribute; later ones state only what
// changed. Font numbers are indices into the list built here, in order of first use.
QByteArray RtfFromDocument(const QTextDocument &doc)
{
    const QFont fallback = doc.defaultFont();
    QStringList fonts;
    QByteArray body;
    RunFormat current;
    bool first = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // \par goes between blocks. The \par after the body ends the last block, and the reader
        // opens no paragraph for it.
        if (block != doc.begin())
            body += "\\par\n";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const RunFormat f = FormatOf(frag.charFormat(), fallback);
            QByteArray words;
            if (first || f.family != current.family) {
                qsizetype index = fonts.indexOf(f.family);
                if (index < 0) {
                    fonts.append(f.family);
                    index = fonts.size() - 1;
                }
                words += "\\f" + QByteArray::number(index);
            }
            if (first || f.pointSize != current.pointSize)
                words += "\\fs" + QByteArray::number(qRound(f.pointSize * 2));
            if (first || f.bold != current.bold)
                words += f.bold ? "\\b" : "\\b0";
            if (first || f.italic != current.italic)
                words += f.italic ? "\\i" : "\\i0";
            if (!words.isEmpty())
                body += words + ' ';
            current = f;
            first = false;
            AppendEscaped(body, frag.text());
        }
    }
    // An empty document still gets font 0, which the header's \deff0 names.
    if (fonts.isEmpty())
        fonts.append(fallback.family());
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        AppendEscaped(out, fonts[i]);
        out += ";}";
    }
    out += "}\n\\viewkind4\\uc1\\pard ";
    out += body;
    out += "\\par\n}\n";
    return out;
}

namespace {

// Single-pass reader. The input is held by reference and must outlive the reader. run clears the
// document first and then fills it through m_cursor.
class RtfReader
{
public:
    RtfReader(const QByteArray &rtf, QTextDocument &doc) : m_in(rtf), m_doc(doc), m_cursor(&doc) {}

    void run()
    {
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        m_state.format.family = m_doc.defaultFont().family();
        m_state.format.pointSize = 12;
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            if (c == '{') {
                // Text collected before the brace is flushed first, so it keeps the format of the
                // group it was written in.
                flush();
                // A damaged file of nested groups must not take memory for each.
                if (m_stack.size() < MaxGroupDepth)
                    m_stack.append(m_state);
                else
                    ++m_deeper;
            } else if (c == '}') {
                flush();
                // Closing braces of groups beyond the depth limit only count down; a '}' with no
                // open group is ignored.
                if (m_deeper > 0)
                    --m_deeper;
                else if (!m_stack.isEmpty())
                    m_state = m_stack.takeLast();
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                // line ends in the file are not text
            } else {
                // Any other byte is text, decoded on its own through DecodeAnsi.
                text(QChar(DecodeAnsi(QByteArray(1, c)).at(0)));
            }
        }
        flush();
        // A final \par ends the last paragraph; it opens no empty one after it.
    }

private:
    struct State
    {
        RunFormat format;
        bool skip = false;
        bool inFontTable = false;
        int ucSkip = 1;
    };

    void text(QChar c)
    {
        // Text in skipped groups is dropped, and so are control characters other than tab.
        if (m_state.skip || (c.unicode() < 32 && c != u'\t'))
            return;
        // Inside the font table, characters build the name of the font numbered by the last \f; a
        // ';' stores that name trimmed.
        if (m_state.inFontTable) {
            if (c == u';') {
                m_fonts.insert(m_fontIndex, TrimText(m_fontName));
                m_fontName.clear();
            } else {
                m_fontName.append(c);
            }
            return;
        }
        // A pending \par opens its block only when more text comes, so a trailing \par leaves no
        // empty paragraph at the end.
        if (m_pendingPar) {
            flush();
            m_cursor.insertBlock();
            m_pendingPar = false;
        }
        if (m_runText.isEmpty())
            m_runFormat = m_state.format;
        else if (!sameFormat(m_runFormat, m_state.format)) {
            flush();
            m_runFormat = m_state.format;
        }
        m_runText.append(c);
    }

    static bool sameFormat(const RunFormat &a, const RunFormat &b)
    {
        return a.family == b.family && a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic;
    }

    // Inserts the collected run with its four attributes set explicitly, then empties it.
    void flush()
    {
        if (m_runText.isEmpty())
            return;
        QTextCharFormat f;
        f.setFontFamilies({m_runFormat.family});
        f.setFontPointSize(m_runFormat.pointSize);
        f.setFontWeight(m_runFormat.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(m_runFormat.italic);
        m_cursor.insertText(m_runText, f);
        m_runText.clear();
    }

    // For "A\par\par B", the first \par flushes "A". The second inserts the block the first asked
    // for, and "B" opens a third, giving blocks "A", "" and "B".
    void paragraph()
    {
        if (m_state.skip || m_state.inFontTable)
            return;
        if (m_pendingPar) {
            flush();
            m_cursor.insertBlock();
        }
        flush();
        m_pendingPar = true;
    }

    void skipFallback(int units)
    {
        // After \uN the next `units` characters (an escape counts as one) are the fallback.
        while (units > 0 && m_pos < m_in.size()) {
            const char c = m_in[m_pos];
            if (c == '{' || c == '}')
                break;
            if (c == '\\') {
                if (m_pos + 1 < m_in.size() && m_in[m_pos + 1] == '\'')
                    m_pos += 4;
                else {
                    ++m_pos;
                    while (m_pos < m_in.size() && std::isalpha(uchar(m_in[m_pos])))
                        ++m_pos;
                    while (m_pos < m_in.size() && (std::isdigit(uchar(m_in[m_pos])) || m_in[m_pos] == '-'))
                        ++m_pos;
                    if (m_pos < m_in.size() && m_in[m_pos] == ' ')
                        ++m_pos;
                }
            } else {
                ++m_pos;
            }
            --units;
        }
    }

    // Reads what follows a backslash: either a single symbol, or a word of letters with an
    // optional signed number and one delimiting space. "\fs24 B" gives word fs and param 24,
    // consumes the space, and leaves "B" as text.
    void controlWord()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (!std::isalpha(uchar(c))) {
            ++m_pos;
            switch (c) {
            case '\\': case '{': case '}': text(QChar(QLatin1Char(c))); break;
            case '~': text(QChar(QChar::Nbsp)); break;
            case '_': text(u'-'); break;
            case '*': m_state.skip = true; break;
            case '\'': {
                bool ok = false;
                // The two hex digits are consumed even when they do not parse, in which case
                // nothing is inserted.
                const int v = m_in.mid(m_pos, 2).toInt(&ok, 16);
                m_pos += 2;
                if (ok)
                    text(DecodeAnsi(QByteArray(1, char(v))).at(0));
                break;
            }
            // A backslash before a line end is a paragraph mark.
            case '\r': case '\n': paragraph(); break;
            default: break;
            }
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && std::isalpha(uchar(m_in[m_pos])))
            ++m_pos;
        const QByteArray word = m_in.mid(start, m_pos - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype numStart = m_pos;
        if (m_pos < m_in.size() && (m_in[m_pos] == '-' || std::isdigit(uchar(m_in[m_pos])))) {
            ++m_pos;
            while (m_pos < m_in.size() && std::isdigit(uchar(m_in[m_pos])))
                ++m_pos;
            // At most nine characters are parsed, so the number fits an int. A lone "-" fails to
            // parse and leaves hasParam false.
            param = m_in.mid(numStart, m_pos - numStart).left(9).toInt(&hasParam);
        }
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;

        // Destinations whose whole group is dropped. The flag sits in the group state, so it lasts
        // until that group's '}'.
        static const QSet<QByteArray> skipped = {"colortbl", "stylesheet", "info", "pict", "header", "footer",
                                                 "headerl", "headerr", "headerf", "footerl", "footerr", "footerf",
                                                 "object", "fldinst", "xmlnstbl", "listtable", "listoverridetable",
                                                 "rsidtbl", "generator", "themedata", "latentstyles", "datastore"};
        if (skipped.contains(word)) {
            m_state.skip = true;
            return;
        }
        if (word == "fonttbl") {
            flush();
            m_state.inFontTable = true;
        } else if (word == "f") {
            // Inside the font table, \fN starts entry N. Elsewhere it selects font N, and an index
            // the table never defined keeps the current family.
            if (m_state.inFontTable) {
                m_fontIndex = param;
                m_fontName.clear();
            } else {
                m_state.format.family = m_fonts.value(param, m_state.format.family);
            }
        } else if (word == "fs") {
            // \fs21 is 10.5 pt; a missing or non-positive size is ignored.
            if (hasParam && param > 0)
                m_state.format.pointSize = param / 2.0;
        } else if (word == "b") {
            // \b and \b1 turn bold on and \b0 turns it off; \i works the same way.
            m_state.format.bold = !hasParam || param != 0;
        } else if (word == "i") {
            m_state.format.italic = !hasParam || param != 0;
        } else if (word == "plain") {
            // Resets to 12 pt regular in font 0 of the table, or in the document's default family
            // when the table has no font 0.
            m_state.format.bold = m_state.format.italic = false;
            m_state.format.pointSize = 12;
            m_state.format.family = m_fonts.value(0, m_doc.defaultFont().family());
        } else if (word == "par") {
            paragraph();
        } else if (word == "line") {
            text(QChar(QChar::LineSeparator));
        } else if (word == "tab") {
            text(u'\t');
        } else if (word == "uc") {
            // A negative count becomes 0, so no fallback is skipped.
            m_state.ucSkip = std::max(0, param);
        } else if (word == "u" && hasParam) {
            // A negative parameter wraps to the upper half of the range: -3 becomes U+FFFD. The
            // fallback characters after it are then skipped.
            text(QChar(char16_t(param < 0 ? param + 65536 : param)));
            skipFallback(m_state.ucSkip);
        } else if (word == "emdash") {
            text(QChar(0x2014));
        } else if (word == "endash") {
            text(QChar(0x2013));
        } else if (word == "lquote") {
            text(QChar(0x2018));
        } else if (word == "rquote") {
            text(QChar(0x2019));
        } else if (word == "ldblquote") {
            text(QChar(0x201C));
        } else if (word == "rdblquote") {
            text(QChar(0x201D));
        } else if (word == "bullet") {
            text(QChar(0x2022));
        }
    }

    const QByteArray &m_in;
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    qsizetype m_pos = 0;
    State m_state;
    QList<State> m_stack;
    QHash<int, QString> m_fonts;
    int m_fontIndex = 0;
    QString m_fontName;
    QString m_runText;
    RunFormat m_runFormat;
    bool m_pendingPar = false;
    qsizetype m_deeper = 0; // groups opened beyond MaxGroupDepth
};

} // namespace

void DocumentFromRtf(const QByteArray &rtf, QTextDocument &doc)
{
    RtfReader(rtf, doc).run();
}

// A missing, non-regular or oversized file sets a message in error and returns false; a file that
// fails to open gives QFile's error text. Any other file loads, as RTF when it begins with "{\rtf"
// and as plain text otherwise.
bool LoadTextDocumentFile(const QString &path, QTextDocument &doc, QString &error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("File non trovato");
        return false;
    }
    if (!info.isFile() || info.size() > MaxTextFileBytes) {
        error = QStringLiteral("Non è un file di testo leggibile");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.read(MaxTextFileBytes);
    if (LooksLikeRtf(bytes)) {
        DocumentFromRtf(bytes, doc);
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are decoded again as ANSI.
    if (utf8.hasError())
        text = DecodeAnsi(bytes);
    // CRLF is replaced first; replacing single CRs first would turn each CRLF into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    doc.setPlainText(text);
    return true;
}

// Returns the result of the whole-file write as it is; no message is shown here.
WriteResult SaveRtfFile(const QString &path, const QTextDocument &doc)
{
    return WriteFileWhole(path, RtfFromDocument(doc));
}
