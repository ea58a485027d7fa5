/*
 * Reads and writes the grid print parameters as text files holding one value per line, in two
 * layouts: the 34-line ".Dst" file and the 158-line named configuration. Each layout is a single
 * template that calls a fixed sequence of field operations. It is instantiated once with
 * LineReader and once with LineWriter, so reading and writing follow the same order. The parse
 * functions fill an existing struct over its current values and then bring the zoom into range.
 * The read functions add the file load and the bad-number report; the write functions add the
 * read-only check and the commit.
 */
#include "tableprint/gridprintconfig.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/paramfile.h"
#include "tableprint/textfile.h"

namespace {

// Written as the first line of every ".Dst" file. The reader consumes that line without comparing
// it, so a file with any first line is still read.
const QString DstFirstLine = QStringLiteral("Vesione291203");

// Each file layout is listed once; a reader and a writer walk it. The reader
// stops at the end of a short file so that what is missing keeps its value.
struct LineReader
{
    const QStringList &lines;
    // Passed to the number parsers; the callers start it false and report it once, after the whole
    // layout has been read.
    bool &bad;
    bool zeroIsFalseOnly; // "~01": true unless the line is exactly "0"
    // Index of the next line to take. empty() may move it past the end, after which every take
    // fails.
    qsizetype next = 0;

    // When the lines run out it returns false and the caller leaves its field unchanged; this is
    // how a short file keeps the remaining values.
    bool take(QString &line)
    {
        if (next >= lines.size())
            return false;
        line = lines[next++];
        return true;
    }
    void fixed(const QString &) { QString s; take(s); }
    void text(QString &v) { QString s; if (take(s)) v = TrimThenClean(s); }
    void integer(int &v) { QString s; if (take(s)) v = ParseStoredInt(s, bad); }
    void real(double &v) { QString s; if (take(s)) v = ParseStoredReal(s, bad); }
    // In a ".Dst" file "2" reads true, while "-1" and "0" read false. With zeroIsFalseOnly, "-1",
    // "2" and even an empty line read true, and only "0" reads false.
    void boolean(bool &v)
    {
        QString s;
        if (!take(s))
            return;
        if (zeroIsFalseOnly)
            v = s != QLatin1String("0");
        else
            v = ParseStoredInt(s, bad) > 0;
    }
    // A blank stored name becomes "Arial". A missing name line leaves the previous name, which is
    // replaced only if it too is blank.
    void font(PrintFont &f)
    {
        text(f.name);
        if (IsBlank(f.name))
            f.name = QStringLiteral("Arial");
        integer(f.style);
        integer(f.size);
        integer(f.colour);
    }
    void empty(int n) { next += n; }
};

// Collects the lines in out in call order; the layout templates hand it the params by const
// reference.
struct LineWriter
{
    QStringList out;
    void fixed(const QString &s) { out << s; }
    void text(const QString &v) { out << TrimThenClean(v); }
    void integer(int v) { out << FormatNumber(0, false, double(v)); }
    void real(double v) { out << FormatNumber(17, false, v); }
    // Writes "1" or "0", which both reader modes read back as the same value.
    void boolean(bool v) { out << (v ? QStringLiteral("1") : QStringLiteral("0")); }
    void font(const PrintFont &f)
    {
        text(f.name);
        integer(f.style);
        integer(f.size);
        integer(f.colour);
    }
    // Writes n empty lines so that the marker after them lands on its fixed line.
    void empty(int n)
    {
        for (int i = 0; i < n; ++i)
            out << QString();
    }
};

// The sequence of calls is the file format: the n-th call reads or writes line n. Moving, adding
// or removing a call shifts every later field of existing files.
template <class IO, class P>
void DstLayout(IO &io, P &p)
{
    io.fixed(DstFirstLine);                        // 1
    io.integer(p.marginLeft);                      // 2
    io.integer(p.marginRight);                     // 3
    io.integer(p.marginTop);                       // 4
    io.integer(p.marginBottom);                    // 5
    io.integer(p.copies);                          // 6
    io.integer(p.lineColour);                      // 7
    io.real(p.lineSpacing);                        // 8
    io.integer(p.blockSpacing);                    // 9
    io.integer(p.fontSizeChange);                  // 10
    io.integer(p.previewOrientation);              // 11
    io.font(p.tableFont);                          // 12..15
    io.font(p.headingFont);                        // 16..19
    io.font(p.closingFont);                        // 20..23
    io.boolean(p.closingPrint);                    // 24
    io.boolean(p.headingPrint);                    // 25
    io.boolean(p.headingEveryPage);                // 26
    io.boolean(p.headingBorder);                   // 27
    io.boolean(p.closingBorder);                   // 28
    io.boolean(p.printGrid);                       // 29
    io.boolean(p.averageColumns);                  // 30
    io.integer(p.previewZoom);                     // 31
    io.integer(p.maxColumnChars);                  // 32
    io.boolean(p.truncate);                        // 33
    bool reserved = false;
    io.boolean(reserved);                          // 34
}

// 37 value lines, 120 empty lines and the end marker give the 158 of GridConfigurationLineCount.
// The field order differs from DstLayout even for the shared parameters, so neither file can be
// read with the other's layout.
template <class IO, class C>
void ConfigurationLayout(IO &io, C &c)
{
    auto &p = c.params;
    io.boolean(c.editFirstRowColumn);              // 1
    io.boolean(p.closingPrint);                    // 2
    io.boolean(p.headingPrint);                    // 3
    io.boolean(p.headingEveryPage);                // 4
    io.boolean(p.headingBorder);                   // 5
    io.boolean(p.closingBorder);                   // 6
    io.boolean(p.printGrid);                       // 7
    io.boolean(p.averageColumns);                  // 8
    io.text(c.mask);                               // 9
    io.text(c.lineSpacingText);                    // 10
    io.text(c.title);                              // 11
    io.integer(p.lineColour);                      // 12
    io.integer(c.printMode);                       // 13
    io.integer(p.previewOrientation);              // 14
    io.integer(p.maxColumnChars);                  // 15
    io.integer(p.copies);                          // 16
    io.integer(p.marginLeft);                      // 17
    io.integer(p.marginRight);                     // 18
    io.integer(p.marginTop);                       // 19
    io.integer(p.marginBottom);                    // 20
    io.integer(p.blockSpacing);                    // 21
    io.integer(p.fontSizeChange);                  // 22
    io.integer(p.previewZoom);                     // 23
    io.font(p.tableFont);                          // 24..27
    io.font(p.headingFont);                        // 28..31
    io.font(p.closingFont);                        // 32..35
    io.boolean(p.truncate);                        // 36
    bool reserved = false;
    io.boolean(reserved);                          // 37
    // Reading skips these lines without looking at them; writing fills them with empty strings.
    io.empty(120);                                 // 38..157
    io.fixed(QLatin1String(EndMarkerLine));        // 158
}

bool ReadLinesOfFile(const QString &path, QStringList &lines)
{
    return ReadAnsiTextLines(path, lines);
}

// A read-only file is refused with a message before anything is written. Otherwise the lines go
// through ParamWriter and the result of its commit is returned.
bool WriteLinesReporting(const QString &path, const QStringList &lines)
{
    if (IsReadOnlyFile(path)) {
        ShowError(QStringLiteral("Nella scrittura del file: "), path + QStringLiteral(" (file di sola lettura)"));
        return false;
    }
    ParamWriter w;
    for (const QString &l : lines)
        w.writeLine(l);
    return w.commit(path, false, true);
}

} // namespace

// " Sales " gives "Sales.Dst"; an empty or all-blank name gives "Default.Dst". Both are resolved
// by InProgramFolder.
QString GridPrintDstPath(const QString &configName)
{
    const QString name = IsBlank(configName) ? QStringLiteral("Default") : TrimText(configName);
    return InProgramFolder(name + QStringLiteral(".Dst"));
}

QStringList GridPrintDstLines(const GridPrintParams &p)
{
    LineWriter w;
    DstLayout(w, p);
    return w.out;
}

void ParseGridPrintDst(const QStringList &lines, GridPrintParams &p, bool &badNumbers)
{
    // Kept so that a stored spacing that is not a finite positive number (0, a negative value or
    // NaN) can be undone after the layout has overwritten it.
    const double spacingBefore = p.lineSpacing;
    LineReader r{lines, badNumbers, false};
    DstLayout(r, p);
    // A spacing of 0 or below would print every row on top of the previous one.
    if (!(std::isfinite(p.lineSpacing) && p.lineSpacing > 0))
        p.lineSpacing = spacingBefore;
    // A zoom outside PreviewZoomMin..PreviewZoomMax is pulled to the nearer bound.
    p.previewZoom = std::clamp(p.previewZoom, PreviewZoomMin, PreviewZoomMax);
}

void ReadGridPrintDst(const QString &path, GridPrintParams &p)
{
    QStringList lines;
    // A missing or unreadable file changes nothing and reports nothing.
    if (!ReadLinesOfFile(path, lines))
        return;
    bool bad = false;
    ParseGridPrintDst(lines, p, bad);
    ReportBadNumbers(bad, path);
}

bool WriteGridPrintDst(const QString &path, const GridPrintParams &p)
{
    return WriteLinesReporting(path, GridPrintDstLines(p));
}

QString GridConfigurationExtension()
{
    return QStringLiteral("~01");
}

QStringList GridConfigurationLines(const GridPrintConfiguration &c)
{
    LineWriter w;
    ConfigurationLayout(w, c);
    return w.out;
}

void ParseGridConfiguration(const QStringList &lines, GridPrintConfiguration &c, bool &badNumbers)
{
    // In the named configuration a boolean is false only for the exact line "0". Unlike the ".Dst"
    // parse, the line spacing is not checked here.
    LineReader r{lines, badNumbers, true};
    ConfigurationLayout(r, c);
    c.params.previewZoom = std::clamp(c.params.previewZoom, PreviewZoomMin, PreviewZoomMax);
}

bool ReadGridConfiguration(const QString &path, GridPrintConfiguration &c)
{
    QStringList lines;
    if (!ReadLinesOfFile(path, lines))
        return false;
    bool bad = false;
    ParseGridConfiguration(lines, c, bad);
    ReportBadNumbers(bad, path);
    // Returns true even when some numbers were bad; those are reported and the file still counts
    // as read.
    return true;
}

bool WriteGridConfiguration(const QString &path, const GridPrintConfiguration &c)
{
    return WriteLinesReporting(path, GridConfigurationLines(c));
}
