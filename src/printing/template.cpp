#include "printing/template.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/filewrite.h"

namespace {

const QString kSignature = QStringLiteral("File parametri documento per Vel win");

// Reads values strictly by position; lines past the end read as empty and give
// neutral values without raising the error flag.
class LineReader
{
public:
    explicit LineReader(QStringList lines) : m_lines(std::move(lines)) {}

    bool atEnd() const { return m_pos >= m_lines.size(); }
    QString line()
    {
        if (m_pos >= m_lines.size()) {
            ++m_pos;
            return QString();
        }
        return m_lines[m_pos++];
    }
    // In the form the writer stores it, so that a hand-edited line with stray
    // control characters reads as what the next save keeps.
    QString text() { return TrimThenClean(line()); }
    int integer()
    {
        const bool past = atEnd();
        const QString s = line();
        if (past)
            return 0;
        if (tooLong(s))
            return 0;
        return ParseIntFlag(s, m_bad);
    }
    bool flag() { return integer() > 0; }
    double real()
    {
        const bool past = atEnd();
        const QString s = line();
        if (past)
            return 0;
        if (tooLong(s))
            return 0;
        return ParseNumberAuto(s, m_bad);
    }
    bool bad() const { return m_bad; }

private:
    // No number the program writes is this long (the largest double at code
    // 17 is about 420 characters): a longer line is damage, read as a bad
    // number instead of being handed to the evaluator, whose work grows with
    // the square of the text.
    bool tooLong(const QString &s)
    {
        if (s.size() <= 1000)
            return false;
        m_bad = true;
        return true;
    }

    QStringList m_lines;
    qsizetype m_pos = 0;
    bool m_bad = false;
};

class LineWriter
{
public:
    void line(const QString &s)
    {
        m_out += s;
        m_out += QStringLiteral("\r\n");
    }
    void text(const QString &s) { line(TrimThenClean(s)); }
    void integer(int v) { line(QString::number(v)); }
    void flag(bool v) { line(v ? QStringLiteral("1") : QStringLiteral("0")); }
    void real(double v) { line(FormatNumber(17, false, v)); }
    const QString &out() const { return m_out; }

private:
    QString m_out;
};

void readPlacement(LineReader &r, RecParDoc2 &p)
{
    p.Lung1 = r.real();
    p.Lung2 = r.real();
    p.Cart1 = r.text();
    p.Cart2 = r.text();
    const int packed1 = r.integer();
    const int packed2 = r.integer();
    p.Alln1 = packed1 / 100;
    p.Styl1t = packed1 % 100;
    p.Alln2 = packed2 / 100;
    p.Styl2t = packed2 % 100;
    p.Size1 = r.integer();
    p.Size2 = r.integer();
    p.Colr1 = r.integer();
    p.Colr2 = r.integer();
    p.x1 = r.real();
    p.x2 = r.real();
    p.y1 = r.real();
    p.y2 = r.real();
    p.xCodBar = r.real();
    p.yCodBar = r.real();
    p.hCodBar = r.real();
    p.sCodBar = r.real();
    p.DisCodBarOk = r.flag();
    p.DisParamOk = r.flag();
    p.Prefisso = r.text();
    p.Suffisso = r.text();
}

void writePlacement(LineWriter &w, const RecParDoc2 &p)
{
    w.real(p.Lung1);
    w.real(p.Lung2);
    w.text(p.Cart1);
    w.text(p.Cart2);
    w.integer(p.Alln1 * 100 + p.Styl1t);
    w.integer(p.Alln2 * 100 + p.Styl2t);
    w.integer(p.Size1);
    w.integer(p.Size2);
    w.integer(p.Colr1);
    w.integer(p.Colr2);
    w.real(p.x1);
    w.real(p.x2);
    w.real(p.y1);
    w.real(p.y2);
    w.real(p.xCodBar);
    w.real(p.yCodBar);
    w.real(p.hCodBar);
    w.real(p.sCodBar);
    w.flag(p.DisCodBarOk);
    w.flag(p.DisParamOk);
    w.text(p.Prefisso);
    w.text(p.Suffisso);
}

void readFigure(LineReader &r, TemplateFigure &f)
{
    f.kind = r.integer();
    f.lineColour = r.integer();
    f.thickness = r.integer();
    f.x1 = r.real();
    f.x2 = r.real();
    f.y1 = r.real();
    f.y2 = r.real();
    f.backColour = r.integer();
    f.note = r.text();
    // Notes help the user find lines in the editor's grid; they are never printed.
    if (IsBlank(f.note) && f.thickness > 0 && f.x1 > 0 && f.y1 > 0) {
        if (f.x1 == f.x2)
            f.note = QStringLiteral("Verticale");
        else if (f.y1 == f.y2)
            f.note = QStringLiteral("Orizzontale");
    }
}

void writeFigure(LineWriter &w, const TemplateFigure &f)
{
    w.integer(f.kind);
    w.integer(f.lineColour);
    w.integer(f.thickness);
    w.real(f.x1);
    w.real(f.x2);
    w.real(f.y1);
    w.real(f.y2);
    w.integer(f.backColour);
    w.text(f.note);
}

void readImage(LineReader &r, TemplateImage &im)
{
    im.insert = r.flag();
    im.fileName = r.text();
    im.x1 = r.integer();
    im.x2 = r.integer();
    im.y1 = r.integer();
    im.y2 = r.integer();
    im.centreX = r.flag();
    im.centreY = r.flag();
}

void writeImage(LineWriter &w, const TemplateImage &im)
{
    w.flag(im.insert);
    w.text(im.fileName);
    w.integer(im.x1);
    w.integer(im.x2);
    w.integer(im.y1);
    w.integer(im.y2);
    w.flag(im.centreX);
    w.flag(im.centreY);
}

void readPage(LineReader &r, TemplatePage &pg)
{
    pg.sheetHeight = r.integer();
    pg.sheetWidth = r.integer();
    pg.detailStep = r.integer();
    pg.topSpace = r.integer();
    pg.leftSpace = r.integer();
    pg.placeImprint = r.flag();
    pg.imprintX = r.integer();
    pg.imprintY = r.integer();
    pg.twoVertical = r.flag();
    pg.stretchDraw = r.flag();
    pg.twoHorizontal = r.flag();
    pg.fontSizeChange = r.integer();
    pg.barModuleReduction = r.integer();
    // Stored inverted: a missing line (0) therefore means "on".
    pg.autoShrink = !r.flag();
    pg.barModuleWidth = r.real();
    pg.barMaxLength = r.integer();
    pg.detailColumns = r.flag();
    pg.detailColumnCount = r.integer();
    pg.detailColumnWidth = r.real();
    pg.suppressImprint = r.flag();
}

void writePage(LineWriter &w, const TemplatePage &pg)
{
    w.integer(pg.sheetHeight);
    w.integer(pg.sheetWidth);
    w.integer(pg.detailStep);
    w.integer(pg.topSpace);
    w.integer(pg.leftSpace);
    w.flag(pg.placeImprint);
    w.integer(pg.imprintX);
    w.integer(pg.imprintY);
    w.flag(pg.twoVertical);
    w.flag(pg.stretchDraw);
    w.flag(pg.twoHorizontal);
    w.integer(pg.fontSizeChange);
    w.integer(pg.barModuleReduction);
    w.flag(!pg.autoShrink);
    w.real(pg.barModuleWidth);
    w.integer(pg.barMaxLength);
    w.flag(pg.detailColumns);
    w.integer(pg.detailColumnCount);
    w.real(pg.detailColumnWidth);
    w.flag(pg.suppressImprint);
}

QStringList splitLines(const QByteArray &bytes)
{
    QStringDecoder dec("windows-1252");
    QString all = dec.decode(bytes);
    // No LF at all but CRs: an editor saved the file with old Mac line ends.
    if (!all.contains(QLatin1Char('\n')))
        all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = all.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // A final line end does not open one more line.
    if (!lines.isEmpty() && lines.last().isEmpty() && all.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

} // namespace

QString FigureKindText(int kind)
{
    switch (kind) {
    case FigureRectangle: return QStringLiteral("1-Rettangolo");
    case FigureLine: return QStringLiteral("2-Linea");
    case FigureRoundRect: return QStringLiteral("3-Rettangolo arrotondato");
    case FigureEllipse: return QStringLiteral("4-Ellisse");
    case FigureFilledRect: return QStringLiteral("5-Rettangolo pieno");
    case FigureFilledRoundRect: return QStringLiteral("6-Rettangolo arrotondato pieno");
    default: return QString();
    }
}

int TemplatePage::effectiveHeight() const
{
    if (sheetHeight < 2)
        // A damaged file's width can be any integer: the height stays an int.
        return int(std::clamp(std::nearbyint(double(sheetWidth) * 297.0 / 210.0), double(INT_MIN), double(INT_MAX)));
    return sheetHeight;
}

QString TemplateSignature()
{
    return kSignature;
}

void ResetTemplate(PrintTemplate &t)
{
    t = PrintTemplate();
}

TemplateLoadResult ParseTemplate(PrintTemplate &t, const QByteArray &bytes, const QString &path)
{
    ResetTemplate(t);
    TemplateLoadResult res;
    res.opened = true;
    LineReader r(splitLines(bytes));
    if (r.line() != kSignature) {
        ShowError(QStringLiteral("File parametri errato"));
        return res;
    }
    res.signatureOk = true;
    t.description = r.text();
    for (int i = 0; i < 60; ++i) {
        readPlacement(r, t.header[size_t(i)]);
        for (auto &table : t.detail)
            readPlacement(r, table[size_t(i)]);
    }
    for (auto &c : t.constants) {
        readPlacement(r, c.place);
        c.text = r.text();
    }
    for (auto &f : t.figures)
        readFigure(r, f);
    for (auto &im : t.images)
        readImage(r, im);
    readPage(r, t.page);
    for (int i = 60; i < PrintTemplate::HeaderRows; ++i)
        readPlacement(r, t.header[size_t(i)]);
    res.badNumbers = r.bad();
    ReportBadNumbers(r.bad(), path);
    return res;
}

TemplateLoadResult LoadTemplateFile(PrintTemplate &t, const QString &path)
{
    ResetTemplate(t);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A complete template is about 200 KB: a huge file picked by mistake must
    // not take all the memory (it reads as a file cut short).
    const QByteArray bytes = f.read(16 * 1024 * 1024);
    f.close();
    return ParseTemplate(t, bytes, path);
}

QByteArray SerializeTemplate(const PrintTemplate &t)
{
    LineWriter w;
    w.line(kSignature);
    w.text(t.description);
    for (int i = 0; i < 60; ++i) {
        writePlacement(w, t.header[size_t(i)]);
        for (const auto &table : t.detail)
            writePlacement(w, table[size_t(i)]);
    }
    for (const auto &c : t.constants) {
        writePlacement(w, c.place);
        w.text(c.text);
    }
    for (const auto &f : t.figures)
        writeFigure(w, f);
    for (const auto &im : t.images)
        writeImage(w, im);
    writePage(w, t.page);
    for (int i = 60; i < PrintTemplate::HeaderRows; ++i)
        writePlacement(w, t.header[size_t(i)]);
    QStringEncoder enc("windows-1252");
    return enc.encode(w.out());
}

bool SaveTemplateFile(const PrintTemplate &t, const QString &path)
{
    const WriteResult wr = WriteFileWhole(path, SerializeTemplate(t));
    if (!wr.ok) {
        // A template the user spent time on must not vanish in silence.
        ShowError(QStringLiteral("Modello di stampa non salvato (") + path + QStringLiteral(")"),
                  QStringLiteral(" - ") + wr.error);
        return false;
    }
    return true;
}

PrintTemplate &CurrentTemplate()
{
    static PrintTemplate t;
    return t;
}

bool LoadTemplate(const QString &path)
{
    return LoadTemplateFile(CurrentTemplate(), path).opened;
}

bool SaveTemplate(const QString &path)
{
    return SaveTemplateFile(CurrentTemplate(), path);
}

void ResetTemplate()
{
    ResetTemplate(CurrentTemplate());
}

void ResetTemplateState()
{
    ResetTemplate(CurrentTemplate());
}

QString PdfDuplicateBaseName(const QString &baseName)
{
    return baseName + QStringLiteral("_Pdf");
}

QStringList PdfLookupBaseNames(const QString &baseName)
{
    return {baseName + QStringLiteral("_PDF"), baseName + QStringLiteral("PDF")};
}
