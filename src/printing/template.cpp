#include "printing/template.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/fileread.h"
#include "platform/filewrite.h"
#include "foundation/programstate.h"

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
        return past ? 0 : ParseStoredInt(s, m_bad);
    }
    bool flag() { return integer() > 0; }
    double real()
    {
        const bool past = atEnd();
        const QString s = line();
        return past ? 0 : ParseStoredReal(s, m_bad);
    }
    bool bad() const { return m_bad; }

    // The shared field lists below read through these.
    void operator()(int &v) { v = integer(); }
    void operator()(double &v) { v = real(); }
    void operator()(bool &v) { v = flag(); }
    void operator()(QString &v) { v = text(); }
    void packed(int &hundreds, int &units)
    {
        const int v = integer();
        hundreds = v / 100;
        units = v % 100;
    }
    void inverted(bool &v) { v = !flag(); }

private:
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
    void real(double v) { line(FormatStoredReal(v)); }
    const QString &out() const { return m_out; }

    // The shared field lists below write through these.
    void operator()(int v) { integer(v); }
    void operator()(double v) { real(v); }
    void operator()(bool v) { flag(v); }
    void operator()(const QString &v) { text(v); }
    void packed(int hundreds, int units) { integer(hundreds * 100 + units); }
    void inverted(bool v) { flag(!v); }

private:
    QString m_out;
};

// Each block of the file is listed once, in file order, for reading (IO is a
// LineReader, the block non-const) and writing (a LineWriter, the block const):
// io(value) reads or writes a value by its type.
template <class IO, class Placement>
void placementFields(IO &io, Placement &p)
{
    io(p.Lung1);
    io(p.Lung2);
    io(p.Cart1);
    io(p.Cart2);
    io.packed(p.Alln1, p.Styl1t);
    io.packed(p.Alln2, p.Styl2t);
    io(p.Size1);
    io(p.Size2);
    io(p.Colr1);
    io(p.Colr2);
    io(p.x1);
    io(p.x2);
    io(p.y1);
    io(p.y2);
    io(p.xCodBar);
    io(p.yCodBar);
    io(p.hCodBar);
    io(p.sCodBar);
    io(p.DisCodBarOk);
    io(p.DisParamOk);
    io(p.Prefisso);
    io(p.Suffisso);
}

template <class IO, class Figure>
void figureFields(IO &io, Figure &f)
{
    io(f.kind);
    io(f.lineColour);
    io(f.thickness);
    io(f.x1);
    io(f.x2);
    io(f.y1);
    io(f.y2);
    io(f.backColour);
    io(f.note);
}

template <class IO, class Image>
void imageFields(IO &io, Image &im)
{
    io(im.insert);
    io(im.fileName);
    io(im.x1);
    io(im.x2);
    io(im.y1);
    io(im.y2);
    io(im.centreX);
    io(im.centreY);
}

template <class IO, class Page>
void pageFields(IO &io, Page &pg)
{
    io(pg.sheetHeight);
    io(pg.sheetWidth);
    io(pg.detailStep);
    io(pg.topSpace);
    io(pg.leftSpace);
    io(pg.placeImprint);
    io(pg.imprintX);
    io(pg.imprintY);
    io(pg.twoVertical);
    io(pg.stretchDraw);
    io(pg.twoHorizontal);
    io(pg.fontSizeChange);
    io(pg.barModuleReduction);
    // Stored inverted: a missing line (0) therefore means "on".
    io.inverted(pg.autoShrink);
    io(pg.barModuleWidth);
    io(pg.barMaxLength);
    io(pg.detailColumns);
    io(pg.detailColumnCount);
    io(pg.detailColumnWidth);
    io(pg.suppressImprint);
}

// Everything after the signature line.
template <class IO, class Template>
void templateFields(IO &io, Template &t)
{
    io(t.description);
    for (int i = 0; i < 60; ++i) {
        placementFields(io, t.header[size_t(i)]);
        for (auto &table : t.detail)
            placementFields(io, table[size_t(i)]);
    }
    for (auto &c : t.constants) {
        placementFields(io, c.place);
        io(c.text);
    }
    for (auto &f : t.figures)
        figureFields(io, f);
    for (auto &im : t.images)
        imageFields(io, im);
    pageFields(io, t.page);
    for (int i = 60; i < PrintTemplate::HeaderRows; ++i)
        placementFields(io, t.header[size_t(i)]);
}

// Notes help the user find lines in the editor's grid; they are never printed.
void nameUnnamedLine(TemplateFigure &f)
{
    if (IsBlank(f.note) && f.thickness > 0 && f.x1 > 0 && f.y1 > 0) {
        if (f.x1 == f.x2)
            f.note = QStringLiteral("Verticale");
        else if (f.y1 == f.y2)
            f.note = QStringLiteral("Orizzontale");
    }
}

QStringList decodeLines(const QByteArray &bytes)
{
    QStringList lines;
    for (const QByteArray &line : SplitFileLines(bytes))
        lines.append(DecodeAnsi(line));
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
    LineReader r(decodeLines(bytes));
    if (r.line() != kSignature) {
        ShowError(QStringLiteral("File parametri errato"));
        return res;
    }
    res.signatureOk = true;
    templateFields(r, t);
    for (auto &f : t.figures)
        nameUnnamedLine(f);
    res.badNumbers = r.bad();
    ReportBadNumbers(r.bad(), path);
    return res;
}

TemplateLoadResult LoadTemplateFile(PrintTemplate &t, const QString &path)
{
    ResetTemplate(t);
    // A complete template is about 200 KB: a huge file picked by mistake
    // reads as a file cut short.
    const ReadResult file = ReadFileWhole(path);
    if (!file.ok)
        return {};
    return ParseTemplate(t, file.bytes, path);
}

QByteArray SerializeTemplate(const PrintTemplate &t)
{
    LineWriter w;
    w.line(kSignature);
    templateFields(w, t);
    // Characters the code page lacks are stored as "?", as every other file.
    return EncodeAnsi(w.out());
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

[[maybe_unused]] static const bool resetTemplateStateRegistered = RegisterStateReset(&ResetTemplateState);

QString PdfDuplicateBaseName(const QString &baseName)
{
    return baseName + QStringLiteral("_Pdf");
}

QStringList PdfLookupBaseNames(const QString &baseName)
{
    return {baseName + QStringLiteral("_PDF"), baseName + QStringLiteral("PDF")};
}
