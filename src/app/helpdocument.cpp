/*
 * A small RTF reader fills a QTextDocument in one pass over the bytes. Braces push and pop a copy
 * of RtfState, control words change that state or insert breaks, and plain bytes are decoded as
 * ANSI and gathered into a pending run. Before any change that affects formatting, the run is
 * flushed into the document, so each piece of text carries the format it was written with. Text
 * inside the font table is collected as names keyed by font number instead of being shown.
 * LoadDocumentFile picks RTF, HTML or plain text and caps the size read.
 */
#include "app/helpdocument.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

#include "foundation/text.h"

namespace {

constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;

// A copy is saved on "{" and restored on "}", so formatting set inside a group ends with it. A
// halfPoints of 24 gives 12 pt in flush, and a font of -1 matches no table entry, so no family is
// set.
struct RtfState
{
    bool skip = false;      // inside a destination that is not text
    bool fontTable = false; // inside the font table
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;
    int font = -1;
    int unicodeSkip = 1;
    Qt::Alignment align = Qt::AlignLeft;
    qreal indent = 0; // left indent in points
};

class RtfReader
{
public:
    RtfReader(const QByteArray &rtf, QTextDocument &doc)
        : m_in(rtf)
        , m_cursor(&doc)
    {
    }

    void run()
    {
        std::vector<RtfState> stack;
        RtfState st;
        int pendingSkip = 0; // characters still to drop after a \uN
        qsizetype i = 0;
        while (i < m_in.size()) {
            const char c = m_in[i];
            if (c == '{') {
                // The run is written before the group opens, so text ahead of it keeps the outer
                // format.
                flush(st);
                stack.push_back(st);
                ++i;
            } else if (c == '}') {
                flush(st);
                // A font name without a closing ";" is still stored when its group ends.
                if (st.fontTable && !m_fontName.isEmpty())
                    storeFont();
                // A "}" with no saved state ends reading, and the rest of the input is ignored.
                if (stack.empty())
                    break;
                st = stack.back();
                stack.pop_back();
                ++i;
            } else if (c == '\\') {
                i = control(i + 1, st, pendingSkip);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                if (pendingSkip > 0)
                    --pendingSkip;
                else
                    text(st, DecodeAnsi(QByteArray(1, c)));
                ++i;
            }
        }
        // The last paragraph has no closing \par, so its run and block format are applied here.
        flush(st);
        m_cursor.mergeBlockFormat(blockFormat(st));
    }

private:
    // Reads one control after a backslash: a symbol, a \'hh byte, or a word with an optional
    // signed number followed by one swallowed space. It returns the index after the control.
    // Example: "\fs28 Hi" gives word "fs" and parameter 28, and returns the index of "H".
    qsizetype control(qsizetype i, RtfState &st, int &pendingSkip)
    {
        if (i >= m_in.size())
            return i;
        const char c = m_in[i];
        if (!isLetter(c)) {
            switch (c) {
            case '\'': {
                bool ok = false;
                // A pair that is not valid hex adds no text, but three characters are still
                // consumed.
                const int byte = m_in.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    if (pendingSkip > 0)
                        --pendingSkip;
                    else
                        text(st, DecodeAnsi(QByteArray(1, char(byte))));
                }
                return i + 3;
            }
            case '*':
                // "\*" marks a destination to ignore: the rest of the group is skipped, and a font
                // table in progress stops collecting names.
                flush(st);
                st.skip = true;
                st.fontTable = false;
                break;
            case '~':
                text(st, QString(QChar(0x00A0)));
                break;
            case '\\':
            case '{':
            case '}':
                text(st, QString(QLatin1Char(c)));
                break;
            default: // \- \_ and line ends after a backslash
                break;
            }
            return i + 1;
        }
        qsizetype j = i;
        while (j < m_in.size() && isLetter(m_in[j]))
            ++j;
        const QByteArray word = m_in.mid(i, j - i);
        qsizetype k = j;
        if (k < m_in.size() && (m_in[k] == '-' || isDigit(m_in[k])))
            ++k;
        while (k < m_in.size() && isDigit(m_in[k]))
            ++k;
        const bool hasParam = k > j;
        const int param = hasParam ? m_in.mid(j, k - j).toInt() : 0;
        if (k < m_in.size() && m_in[k] == ' ')
            ++k;
        word_(word, hasParam, param, st, pendingSkip);
        return k;
    }

    void word_(const QByteArray &w, bool hasParam, int param, RtfState &st, int &pendingSkip)
    {
        // In these groups skip stays set until the "}" that restores the saved state, so none of
        // their text reaches the document.
        static const QList<QByteArray> skipped = {"colortbl", "stylesheet", "info",   "pict",    "header",
                                                  "footer",   "headerl",    "headerr", "footerl", "footerr",
                                                  "object",   "listtable",  "listoverridetable", "generator"};
        // Both flags are set: text() checks fontTable first and gathers names, while skip keeps
        // anything else out of the run.
        if (w == "fonttbl") {
            flush(st);
            st.fontTable = true;
            st.skip = true;
        } else if (skipped.contains(w)) {
            flush(st);
            st.skip = true;
        } else if (w == "par") {
            flush(st);
            // A \par inside a skipped group inserts no block.
            if (!st.skip) {
                // The format is merged before insertBlock, so it applies to the paragraph being
                // closed.
                m_cursor.mergeBlockFormat(blockFormat(st));
                m_cursor.insertBlock();
            }
        } else if (w == "line") {
            text(st, QString(QChar::LineSeparator));
        } else if (w == "tab") {
            text(st, QStringLiteral("\t"));
        } else if (w == "pard") {
            st.align = Qt::AlignLeft;
            st.indent = 0;
        } else if (w == "li") {
            // Converts twips to points within a clamp: \li720 gives 36 pt, a negative value gives
            // 0, and anything over 20000 gives 1000.
            st.indent = std::clamp(param, 0, 20000) / 20.0; // twips
        } else if (w == "ql" || w == "qc" || w == "qr" || w == "qj") {
            st.align = w == "qc" ? Qt::AlignHCenter : w == "qr" ? Qt::AlignRight : w == "qj" ? Qt::AlignJustify
                                                                                             : Qt::AlignLeft;
        } else if (w == "plain") {
            flush(st);
            st.bold = st.italic = st.underline = false;
            st.halfPoints = 24;
        } else if (w == "b" || w == "i" || w == "ul" || w == "ulnone") {
            flush(st);
            const bool on = w != "ulnone" && (!hasParam || param != 0);
            (w == "b" ? st.bold : w == "i" ? st.italic : st.underline) = on;
        } else if (w == "fs") {
            flush(st);
            // Sizes outside 1..400 half-points keep the previous size.
            if (hasParam && param > 0 && param <= 400)
                st.halfPoints = param;
        } else if (w == "f") {
            flush(st);
            // Inside the font table, \fN starts a new entry after storing any name still collected
            // under the previous number.
            if (st.fontTable) {
                if (!m_fontName.isEmpty())
                    storeFont();
                m_fontNumber = param;
            } else {
                st.font = param;
            }
        } else if (w == "deff") {
            st.font = param;
        } else if (w == "uc") {
            st.unicodeSkip = std::max(0, param);
        } else if (w == "u") {
            const int code = param < 0 ? param + 65536 : param;
            text(st, QString(QChar(char16_t(code))));
            pendingSkip = st.unicodeSkip;
        }
    }

    void text(const RtfState &st, const QString &t)
    {
        // Font-table text is handled here even while skip is set, because fontTable is tested
        // first; a ";" ends one name.
        if (st.fontTable) {
            for (QChar ch : t) {
                if (ch == u';')
                    storeFont();
                else
                    m_fontName += ch;
            }
            return;
        }
        if (st.skip)
            return;
        m_run += t;
    }

    void storeFont()
    {
        // Surrounding spaces are trimmed, and a repeated font number replaces the earlier name.
        m_fonts.insert(m_fontNumber, TrimText(m_fontName));
        m_fontName.clear();
    }

    void flush(const RtfState &st)
    {
        if (m_run.isEmpty())
            return;
        QTextCharFormat f;
        f.setFontWeight(st.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(st.italic);
        f.setFontUnderline(st.underline);
        f.setFontPointSize(st.halfPoints / 2.0);
        // A font number missing from the table leaves the family to the document default.
        if (m_fonts.contains(st.font))
            f.setFontFamilies({m_fonts.value(st.font)});
        m_cursor.insertText(m_run, f);
        m_run.clear();
    }

    static QTextBlockFormat blockFormat(const RtfState &st)
    {
        QTextBlockFormat b;
        b.setAlignment(st.align);
        b.setLeftMargin(st.indent);
        return b;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    const QByteArray &m_in;
    QTextCursor m_cursor;
    QString m_run;
    QHash<int, QString> m_fonts;
    QString m_fontName;
    int m_fontNumber = 0;
};

} // namespace

void ReadRtfIntoDocument(const QByteArray &rtf, QTextDocument &doc)
{
    doc.clear();
    RtfReader(rtf, doc).run();
}

bool LoadDocumentFile(const QString &path, QTextDocument &doc)
{
    // Clearing comes first, so every false return leaves the document empty. The size check before
    // opening and the capped read both bound memory, even if the file grows between them.
    doc.clear();
    QFile f(path);
    const QFileInfo info(f);
    if (!info.isFile() || info.size() > kMaxDocumentBytes || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.read(kMaxDocumentBytes);
    const QString ext = info.suffix().toLower();
    // The signature also catches RTF saved under another extension: a ".txt" file starting with
    // "{\rtf" is read as RTF.
    if (ext == QLatin1String("rtf") || bytes.startsWith("{\\rtf"))
        ReadRtfIntoDocument(bytes, doc);
    else if (ext == QLatin1String("html") || ext == QLatin1String("htm"))
        doc.setHtml(QString::fromUtf8(bytes));
    else
        doc.setPlainText(DecodeAnsi(bytes));
    return true;
}
