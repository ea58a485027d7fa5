/*
 * Builds the three templates shipped with the program: a delivery note, a weighing sheet and a
 * test report, each on an A4 page. It can also write them as .Pmp files. Builder fills a
 * PrintTemplate in call order: header() and detail() position catalogue rows, text() takes the
 * next constant slot, and the figure helpers take the next figure slot, so the order of calls
 * fixes the order of constants and figures. Each page is laid out top to bottom by advancing a
 * running y, with cell() returning the line on which its value goes. BuildDefaultTemplate maps
 * 1..3 to the three builders, and WriteDefaultTemplates serialises each under its name.
 */
#include "printing/defaulttemplates.h"

#include <QDir>

#include "platform/filewrite.h"
#include "printing/catalogue.h"

namespace {

constexpr int rgb(int r, int g, int b)
{
    // Red goes in the low byte and blue in bits 16..23, e.g. rgb(20, 20, 20) = 20 + 20 × 256 + 20
    // × 65536 = 1315860.
    return r | (g << 8) | (b << 16);
}

// Colours of the shipped documents.
constexpr int kInk = rgb(20, 20, 20);
constexpr int kCaption = rgb(85, 85, 85);
constexpr int kRule = rgb(60, 60, 60);
constexpr int kBand = rgb(221, 229, 238);
constexpr int kBandText = rgb(24, 52, 92);
constexpr int kTitle = rgb(31, 70, 116);
constexpr int kWhite = rgb(255, 255, 255);
constexpr int kStripe = rgb(244, 246, 248);
constexpr int kAlert = rgb(176, 24, 24);

// Values stored in a placement's style field.
constexpr int Bold = 1;
constexpr int Italic = 2;

// Fills placements, constants and figures of one template.
class Builder
{
public:
    // Keeps a reference, so the template must outlive the builder. Its slot counters start at
    // zero, so a second Builder on the same template would write from the first constant and
    // figure slots again.
    explicit Builder(PrintTemplate &t) : t(t) {}

    // One position of a placement.
    static void at(RecParDoc2 &p, double x, double y, double len, int size, int style = 0, int align = 1,
                   int colour = kInk)
    {
        // Sets only the first position of a placement, the fields ending in 1, and always Arial. A
        // second position is set field by field where needed, as for the ratio on the weighing
        // sheet.
        p.Cart1 = QStringLiteral("Arial");
        p.x1 = x;
        p.y1 = y;
        p.Lung1 = len;
        p.Size1 = size;
        p.Styl1t = style;
        p.Alln1 = align;
        p.Colr1 = colour;
    }

    RecParDoc2 &header(int n, double x, double y, double len, int size, int style = 0, int align = 1,
                       int colour = kInk)
    {
        // n is the 1-based header catalogue row, so row 1 lands at index 0. The placement is
        // returned so callers can add Prefisso, Suffisso, a changed alignment or bar-code fields.
        RecParDoc2 &p = t.header[size_t(n - 1)];
        at(p, x, y, len, size, style, align, colour);
        return p;
    }

    RecParDoc2 &detail(DetailTable table, int n, double x, double y, double len, int size, int style = 0,
                       int align = 0)
    {
        // Indexed by table and 1-based component catalogue row. Alignment defaults to 0 here,
        // where header placements default to 1.
        RecParDoc2 &p = t.detail[size_t(table)][size_t(n - 1)];
        at(p, x, y, len, size, style, align, kInk);
        return p;
    }

    RecParDoc2 &text(const QString &s, double x, double y, double len, int size, int style = 0, int align = 1,
                     int colour = kInk)
    {
        // Each call takes the next constant slot; slots are never reused.
        TemplateConstant &c = t.constants[size_t(m_constant++)];
        c.text = s;
        at(c.place, x, y, len, size, style, align, colour);
        return c.place;
    }

    void figure(int kind, double x1, double y1, double x2, double y2, int line, int back, int thickness,
                const QString &note = QString())
    {
        // Each call takes the next figure slot, so figures are stored in the order they are
        // requested.
        TemplateFigure &f = t.figures[size_t(m_figure++)];
        f.kind = kind;
        f.x1 = x1;
        f.y1 = y1;
        f.x2 = x2;
        f.y2 = y2;
        f.lineColour = line;
        f.backColour = back;
        f.thickness = thickness;
        f.note = note;
    }
    void box(double x1, double y1, double x2, double y2, int thickness = 1)
    {
        figure(FigureRectangle, x1, y1, x2, y2, kRule, 0, thickness);
    }
    void hline(double x1, double x2, double y, int thickness = 1, int colour = kRule)
    {
        // A horizontal rule repeats y for both points, and vline below repeats x.
        figure(FigureLine, x1, y, x2, y, colour, 0, thickness);
    }
    void vline(double x, double y1, double y2, int thickness = 1)
    {
        figure(FigureLine, x, y1, x, y2, kRule, 0, thickness);
    }
    void fill(double x1, double y1, double x2, double y2, int colour)
    {
        // Line and back colour are the same, so the filled area shows no border of another colour.
        figure(FigureFilledRect, x1, y1, x2, y2, colour, colour, 1);
    }
    // A section heading: a tinted band with its title.
    void band(const QString &title, double y, double x1 = 10, double x2 = 200)
    {
        // The band is 5.5 high and its title sits at y + 2.9, about its middle, inset 2 on each
        // side.
        fill(x1, y, x2, y + 5.5, kBand);
        text(title, x1 + 2, y + 2.9, x2 - x1 - 4, 8, Bold, 1, kBandText);
    }
    // A cell: frame, small caption at the top, the value's centre line returned.
    double cell(double x1, double y1, double x2, double y2, const QString &caption)
    {
        // For example, cell(10, 50, 140, 61) frames the area, puts the caption at 52.4 and returns
        // 50 + 11 × 0.64 = 57.04 as the value line below the caption.
        box(x1, y1, x2, y2);
        if (!caption.isEmpty())
            text(caption, x1 + 0.8, y1 + 2.4, x2 - x1 - 1.6, 6, 0, 1, kCaption);
        return y1 + (y2 - y1) * 0.64;
    }
    // The caption of a cell taken from one of the label rows of the system data.
    double cellLabel(double x1, double y1, double x2, double y2, int labelRow)
    {
        // The caption is the placement of header row labelRow, whose value is a shared-settings
        // caption. For example, row 37 gives captionTotalOrder, so the installation's own wording
        // appears.
        box(x1, y1, x2, y2);
        header(labelRow, x1 + 0.8, y1 + 2.4, x2 - x1 - 1.6, 6, 0, 1, kCaption);
        return y1 + (y2 - y1) * 0.64;
    }
    // The letterhead lines from the installation data.
    void letterhead(double x, double y, double width, int lines, double pitch, int nameSize)
    {
        // Writes placeholders, which ExpandLetterheadPlaceholders turns into the installation's
        // letterhead lines. Line i after the first sits at y + 2.5 + (i − 1) × pitch, so the
        // delivery note's eighth line is at 12 + 2.5 + 7 × 4 = 42.5.
        text(QStringLiteral("[RigaInd1]"), x, y, width, nameSize, Bold, 1, kTitle);
        for (int i = 2; i <= lines; ++i)
            text(QStringLiteral("[RigaInd%1]").arg(i), x, y + 2.5 + (i - 1) * pitch, width, 8, 0, 1, kInk);
    }

    PrintTemplate &t;

private:
    // Next free constant and figure slots.
    int m_constant = 0;
    int m_figure = 0;
};

void a4Page(PrintTemplate &t)
{
    // An A4 sheet of 210 by 297 with 5 per detail step; the weighing sheet raises the step
    // afterwards.
    t.page.sheetWidth = 210;
    t.page.sheetHeight = 297;
    t.page.detailStep = 5;
    t.page.autoShrink = true;
    t.page.barModuleWidth = 0.3;
}

// The document number box at the top right, with the bar code of the number.
void numberBox(Builder &b, const QString &title, bool barcode)
{
    // The box ends at 46 instead of 34 when room is needed for a bar code under the number.
    b.fill(120, 8, 200, 14, kTitle);
    b.text(title, 121, 11, 78, 9, Bold, 2, kWhite);
    b.box(120, 8, 200, barcode ? 46 : 34);
    b.text(QStringLiteral("Documento di trasporto (D.P.R. 472/1996)"), 121, 16.8, 78, 6, Italic, 2, kCaption);
    // Header row 1 is the record caption of the load. When barcode is set, the bar-code fields
    // hCodBar, xCodBar, yCodBar and sCodBar go on this same placement.
    RecParDoc2 &num = b.header(1, 121, 22.5, 78, 14, Bold, 2, kInk);
    // Row 3, the load's date, gets "del" before it.
    b.header(3, 121, 29, 78, 10, 0, 2).Prefisso = QStringLiteral("del");
    if (barcode) {
        num.hCodBar = 9;
        num.xCodBar = 130;
        num.yCodBar = 33.5;
        num.sCodBar = 0;
    }
}

// Delivery note: letterhead and numbered box with bar code, then customer cells, three banded
// sections of 11-high cells, the component table, signatures, and the insert/modify rows at the
// foot. The y positions are chained through r, so moving a section shifts everything below it.
PrintTemplate deliveryNote()
{
    PrintTemplate t;
    a4Page(t);
    t.description = QStringLiteral("Documento di trasporto del calcestruzzo (A4)");
    // The imprint goes centred at the foot of the sheet.
    t.page.placeImprint = true;
    t.page.imprintX = 0;
    t.page.imprintY = 282;
    Builder b(t);

    // Eight letterhead lines at a pitch of 4, the first in size 14.
    b.letterhead(10, 12, 105, 8, 4, 14);
    numberBox(b, QStringLiteral("DOCUMENTO DI TRASPORTO"), true);

    // Customer, site and order.
    double v = b.cell(10, 50, 140, 61, QStringLiteral("Cliente / Destinatario"));
    b.header(42, 12, v, 126, 11, Bold, 1);
    v = b.cell(140, 50, 200, 61, QStringLiteral("N. ordine"));
    b.header(75, 142, v, 56, 11, Bold, 1);
    v = b.cell(10, 61, 140, 72, QStringLiteral("Cantiere (luogo di consegna)"));
    b.header(74, 12, v, 126, 10, 0, 1);
    // The total-order cell takes its caption from label row 37, its value from row 23,
    // right-aligned, and its unit from row 38 just to the right, lowered by 0.25.
    v = b.cellLabel(140, 61, 200, 72, 37);
    b.header(23, 142, v, 38, 11, Bold, 3);
    b.header(38, 181, v + 0.25, 17, 9, 0, 1);

    // Concrete: five cells a row.
    const double c[] = {10, 48, 86, 124, 162, 200};
    const double h = 11;
    double r = 76;
    b.band(QStringLiteral("CALCESTRUZZO"), r);
    // 6.5 past a band: 5.5 of band and 1 of gap.
    r += 6.5;
    v = b.cell(c[0], r, c[1], r + h, QStringLiteral("Tipo di calcestruzzo"));
    b.header(5, c[0] + 1.5, v, c[1] - c[0] - 3, 8, 0, 1);
    // The class as the standard writes it, beside the table's class code.
    v = b.cell(c[1], r, c[2], r + h, QStringLiteral("Classe di resistenza / Codice"));
    b.header(80, c[1] + 1.5, v, 21, 12, Bold, 1);
    b.header(6, c[1] + 22.5, v, c[2] - c[1] - 24, 9, 0, 3);
    v = b.cellLabel(c[2], r, c[3], r + h, 39);
    b.header(7, c[2] + 1.5, v, c[3] - c[2] - 3, 10, 0, 1);
    v = b.cell(c[3], r, c[4], r + h, QStringLiteral("Classe di consistenza"));
    b.header(8, c[3] + 1.5, v, c[4] - c[3] - 3, 11, Bold, 1);
    v = b.cell(c[4], r, c[5], r + h, QStringLiteral("Dimensione max aggregati"));
    b.header(10, c[4] + 1.5, v, c[5] - c[4] - 3, 10, 0, 1);
    r += h;
    v = b.cell(c[0], r, c[2], r + h, QStringLiteral("Classi di esposizione"));
    b.header(79, c[0] + 1.5, v, c[2] - c[0] - 3, 11, Bold, 1);
    v = b.cell(c[2], r, c[3], r + h, QStringLiteral("Classe di cloruri"));
    b.header(76, c[2] + 1.5, v, c[3] - c[2] - 3, 11, Bold, 1);
    v = b.cellLabel(c[3], r, c[4], r + h, 40);
    b.header(11, c[3] + 1.5, v, c[4] - c[3] - 3, 10, 0, 1);
    v = b.cellLabel(c[4], r, c[5], r + h, 41);
    b.header(12, c[4] + 1.5, v, c[5] - c[4] - 3, 10, 0, 1);
    r += h;
    v = b.cell(c[0], r, c[1], r + h, QStringLiteral("Volume trasportato"));
    b.header(13, c[0] + 1.5, v, c[1] - c[0] - 3, 12, Bold, 1).Suffisso = QString::fromUtf8("m³");
    v = b.cell(c[1], r, c[2], r + h, QStringLiteral("Rapporto acqua/cemento"));
    b.header(14, c[1] + 1.5, v, c[2] - c[1] - 3, 10, 0, 1);
    v = b.cellLabel(c[2], r, c[3], r + h, 33);
    // Value right-aligned in a width of 18, with its unit from row 34 at +20.5. The gauge and
    // air-temperature cells below repeat this value/unit pairing.
    b.header(18, c[2] + 1.5, v, 18, 10, 0, 3);
    b.header(34, c[2] + 20.5, v + 0.25, 15, 8, 0, 1);
    v = b.cell(c[3], r, c[5], r + h, QStringLiteral("Revisione tabella di miscela"));
    b.header(20, c[3] + 1.5, v, 20, 10, 0, 1).Prefisso = QStringLiteral("N.");
    b.header(21, c[3] + 23, v, c[5] - c[3] - 24.5, 10, 0, 1).Prefisso = QStringLiteral("del");
    r += h;

    // Transport and delivery times (the site fills in the empty cells).
    r += 4;
    b.band(QStringLiteral("TRASPORTO E CONSEGNA"), r);
    r += 6.5;
    v = b.cell(c[0], r, c[1], r + h, QStringLiteral("Targa automezzo"));
    b.header(73, c[0] + 1.5, v, c[1] - c[0] - 3, 11, Bold, 1);
    // The truck value is the mixer's capacity: say so, with its unit.
    v = b.cell(c[1], r, c[2], r + h, QString::fromUtf8("Capacità autobetoniera"));
    b.header(17, c[1] + 1.5, v, c[2] - c[1] - 3, 11, Bold, 1).Suffisso = QString::fromUtf8("m³");
    v = b.cellLabel(c[2], r, c[3], r + h, 30);
    b.header(16, c[2] + 1.5, v, c[3] - c[2] - 3, 10, 0, 1);
    v = b.cellLabel(c[3], r, c[4], r + h, 28);
    b.header(15, c[3] + 1.5, v, 18, 10, 0, 3);
    b.header(29, c[3] + 20.5, v + 0.25, 15, 8, 0, 1);
    v = b.cellLabel(c[4], r, c[5], r + h, 35);
    b.header(19, c[4] + 1.5, v, 18, 10, 0, 3);
    b.header(36, c[4] + 20.5, v + 0.25, 15, 8, 0, 1);
    r += h;
    v = b.cell(c[0], r, c[1], r + h, QStringLiteral("Ora di carico in impianto"));
    b.header(4, c[0] + 1.5, v, c[1] - c[0] - 3, 11, Bold, 1);
    b.cell(c[1], r, c[2], r + h, QStringLiteral("Arrivo in cantiere (ora)"));
    b.cell(c[2], r, c[3], r + h, QStringLiteral("Inizio scarico (ora)"));
    b.cell(c[3], r, c[4], r + h, QStringLiteral("Fine scarico (ora)"));
    b.cell(c[4], r, c[5], r + h, QStringLiteral("Tempo di attesa (min)"));
    r += h;

    // Composition of the load.
    r += 4;
    b.band(QStringLiteral("COMPOSIZIONE DEL CARICO"), r);
    // Worked through: the band is at r = 152, so the column heads run from 158.5 to 166.5. rowsTop
    // is 166.5, and ten steps of 5 plus 1 put bottom at 217.5.
    const double top = r + 6.5;
    const double x0 = 10, xName = 74, xMix = 90, xUm = 106, xTarget = 132, xLoaded = 158, xError = 178,
                 xEnd = 200;
    b.fill(x0, top, xEnd, top + 8, kStripe);
    const double hy = top + 4;
    b.text(QStringLiteral("Componente"), x0 + 1.5, hy, xName - x0 - 3, 7, Bold, 1, kCaption);
    b.text(QStringLiteral("% Mix"), xName, hy, xMix - xName - 1.5, 7, Bold, 3, kCaption);
    b.text(QString::fromUtf8("Umidità %"), xMix, hy, xUm - xMix - 1.5, 7, Bold, 3, kCaption);
    b.text(QStringLiteral("Pesata prevista kg"), xUm, hy, xTarget - xUm - 1.5, 7, Bold, 3, kCaption);
    b.text(QStringLiteral("Pesata caricata kg"), xTarget, hy, xLoaded - xTarget - 1.5, 7, Bold, 3, kCaption);
    b.text(QStringLiteral("Errore %"), xLoaded, hy, xError - xLoaded - 1.5, 7, Bold, 3, kCaption);
    b.text(QStringLiteral("Tolleranza"), xError, hy, xEnd - xError, 7, Bold, 2, kCaption);
    const double step = t.page.detailStep;
    const double rowsTop = top + 8;
    // With step 5 this is 166.5 + 2.5 + 0.5 = 169.5.
    const double row1 = rowsTop + step / 2 + 0.5; // centre line of the first component row
    const double bottom = rowsTop + 10 * step + 1;
    // Odd i tints the second, fourth, up to the tenth component row. The 0.3 inset keeps the tint
    // inside the frame, and the +0.5 matches the half-unit offset of row1.
    for (int i = 1; i < 10; i += 2)
        b.fill(x0 + 0.3, rowsTop + i * step + 0.5, xEnd - 0.3, rowsTop + (i + 1) * step + 0.5, kStripe);
    b.hline(x0, xEnd, rowsTop);
    b.box(x0, top, xEnd, bottom);
    for (double x : {xName, xMix, xUm, xTarget, xLoaded, xError})
        b.vline(x, top, bottom);
    // Places one table's columns on a shared y. Only aggregates get % Mix (row 2) and humidity
    // (row 8). Rows 10, 11 and 12 are the progressive weight, the loaded weight and the error, and
    // the tolerance mark is recoloured kAlert after placement.
    auto columns = [&](DetailTable table, double y, bool aggregates) {
        b.detail(table, 1, x0 + 1.5, y, xName - x0 - 3, 9, 0, 1);
        if (aggregates) {
            b.detail(table, 2, xName, y, xMix - xName - 1.5, 9, 0, 3);
            b.detail(table, 8, xMix, y, xUm - xMix - 1.5, 9, 0, 3);
        }
        b.detail(table, 10, xUm, y, xTarget - xUm - 1.5, 9, 0, 3);
        b.detail(table, 11, xTarget, y, xLoaded - xTarget - 1.5, 9, Bold, 3);
        b.detail(table, 12, xLoaded, y, xError - xLoaded - 1.5, 9, 0, 3);
        b.detail(table, kComponentToleranceRow, xError + 0.8, y, xEnd - xError - 1.6, 8, Bold, 2).Colr1 = kAlert;
    };
    // The y values follow DetailTableRows. Aggregates start at row1 and shift from grid row 1.
    // Cement sits 5 steps down at grid row 6 and water 6 steps down at row 7. Admixtures start 7
    // steps down and shift from row 8.
    columns(DetailAggregati, row1, true);
    columns(DetailCemento, row1 + 5 * step, false);
    columns(DetailAcqua, row1 + 6 * step, false);
    columns(DetailAdditivo, row1 + 7 * step, false);
    // 3.2 below the table, that is 220.7.
    r = bottom + 3.2;
    b.text(QString::fromUtf8("Tolleranze di dosaggio: ±3 % cemento, acqua e aggregati; ±5 % additivi. "
                             "Pesate degli aggregati progressive."),
           x0, r, 110, 6, Italic, 1, kCaption);
    b.text(QString::fromUtf8("Acqua apportata dall’umidità degli aggregati kg"), 122, r, 60, 6, 0, 3, kCaption);
    b.header(22, 182, r, 16.5, 8, Bold, 3);
    r += 4.2;
    // The conformity statement is a constant: the plant edits it with its own certificate.
    b.text(QString::fromUtf8("Calcestruzzo prodotto e controllato secondo UNI EN 206 e UNI 11104, con sistema di "
                             "controllo della produzione in fabbrica certificato."),
           x0, r, 190, 7, Bold, 1, kBandText);

    // Signatures and notes.
    r += 3.8;
    b.band(QStringLiteral("CONSEGNA"), r);
    r += 6.5;
    const double s1 = 10, s2 = 73.3, s3 = 136.6, s4 = 200;
    b.cell(s1, r, s2, r + 22, QStringLiteral("Firma del conducente"));
    b.cell(s2, r, s3, r + 22, QStringLiteral("Acqua aggiunta in cantiere (litri) e firma"));
    b.cell(s3, r, s4, r + 22, QStringLiteral("Firma del cliente per ricevuta"));
    b.text(QStringLiteral("Il cliente dichiara di aver ricevuto il calcestruzzo descritto sopra."), s3 + 0.8,
           r + 20, s4 - s3 - 1.6, 5, Italic, 1, kCaption);
    r += 24;
    b.cell(10, r, 200, 272, QStringLiteral("Annotazioni"));
    // Rows 24 and 25, who inserted and who last modified the record, go in small type under the
    // annotations. Their Alln1 values are replaced after placement.
    b.header(24, 10, 276, 95, 6, 0, 1, kCaption).Alln1 = 101;
    b.header(25, 105, 276, 95, 6, 0, 3, kCaption).Alln1 = 103;
    return t;
}

// Weighing sheet: a ten-column table of every component row with totals, notes on progressive
// weighing and tolerance, the out-of-tolerance list and a registration block fixed at 232.
PrintTemplate weighingSheet()
{
    PrintTemplate t;
    a4Page(t);
    // A step of 8 leaves room for the tolerance mark drawn 2.9 below each error.
    t.page.detailStep = 8;
    t.page.placeImprint = true;
    t.page.imprintX = 0;
    t.page.imprintY = 282;
    t.description = QStringLiteral("Scheda di pesatura con le pesate progressive e gli errori (A4)");
    Builder b(t);

    // Four letterhead lines, the first in size 12.
    b.letterhead(10, 12, 105, 4, 4, 12);
    b.fill(120, 8, 200, 14, kTitle);
    b.text(QStringLiteral("SCHEDA DI PESATURA"), 121, 11, 78, 9, Bold, 2, kWhite);
    b.box(120, 8, 200, 34);
    b.text(QStringLiteral("riferita al documento di trasporto"), 121, 16.8, 78, 6, Italic, 2, kCaption);
    b.header(1, 121, 22.5, 78, 14, Bold, 2);
    // Date and time share the line under the number: the date is right-aligned after "del" and the
    // time left-aligned after "ore".
    b.header(3, 121, 29, 38, 9, 0, 3).Prefisso = QStringLiteral("del");
    b.header(4, 161, 29, 38, 9, 0, 1).Prefisso = QStringLiteral("ore");

    double v = b.cell(10, 38, 105, 50, QStringLiteral("Cliente"));
    b.header(42, 11.5, v, 92, 10, Bold, 1);
    v = b.cell(105, 38, 145, 50, QStringLiteral("Classe / Codice"));
    b.header(80, 106.5, v, 20, 12, Bold, 1);
    b.header(6, 126.5, v, 17, 9, 0, 3);
    v = b.cell(145, 38, 172, 50, QStringLiteral("Consistenza"));
    b.header(8, 146.5, v, 24, 10, 0, 1);
    v = b.cell(172, 38, 200, 50, QStringLiteral("Volume"));
    b.header(13, 173.5, v, 25, 12, Bold, 1).Suffisso = QStringLiteral("mc");
    v = b.cell(10, 50, 57.5, 62, QStringLiteral("Tipo di calcestruzzo"));
    b.header(5, 11.5, v, 44, 8, 0, 1);
    v = b.cellLabel(57.5, 50, 105, 62, 40);
    b.header(11, 59, v, 44, 10, 0, 1);
    v = b.cell(105, 50, 145, 62, QStringLiteral("D. max aggregati"));
    b.header(10, 106.5, v, 37, 10, 0, 1);
    v = b.cell(145, 50, 172, 62, QStringLiteral("Rapporto A/C"));
    b.header(14, 146.5, v, 24, 10, 0, 1);
    v = b.cell(172, 50, 200, 62, QStringLiteral("Esposizione"));
    b.header(79, 173.5, v, 25, 10, 0, 1);

    b.band(QStringLiteral("PESATE DEL CARICO"), 67);
    const double top = 74;
    // Eleven x edges for ten columns; heads[c] holds the two caption lines of column c.
    const double xs[] = {10, 46, 62, 78, 92, 110, 130, 150, 166, 183, 200};
    const char *const heads[][2] = {{"Componente", ""},     {"Peso SSA", "kg/mc"},    {"Peso secco", "kg/mc"},
                                    {"Umidità", "%"},       {"Inerti umidi", "kg"},   {"Pesata", "prevista kg"},
                                    {"Pesata", "caricata kg"}, {"Errore", "%"},       {"Quota", "caricata %"},
                                    {"Acqua da", "umidità kg"}};
    b.fill(10, top, 200, top + 10, kStripe);
    for (int c = 0; c < 10; ++c) {
        // The first column is left-aligned and the numeric ones right-aligned. Caption lines sit
        // at top + 3.2 and top + 7.2 in the 10-high head.
        const int align = c == 0 ? 1 : 3;
        b.text(QString::fromUtf8(heads[c][0]), xs[c] + 1, top + 3.2, xs[c + 1] - xs[c] - 2, 7, Bold, align, kCaption);
        b.text(QString::fromUtf8(heads[c][1]), xs[c] + 1, top + 7.2, xs[c + 1] - xs[c] - 2, 6, 0, align, kCaption);
    }
    const double step = t.page.detailStep;
    const double rowsTop = top + 10;
    // Worked through: rowsTop is 84, rowsBottom is 84 + 80 = 164, and the totals row ends at 172.
    const double rowsBottom = rowsTop + 10 * step;
    const double bottom = rowsBottom + step; // the totals row
    for (int i = 1; i < 10; i += 2)
        b.fill(10.3, rowsTop + i * step, 199.7, rowsTop + (i + 1) * step, kStripe);
    // The totals row is tinted with the band colour, inset 0.3 from the frame.
    b.fill(10.3, rowsBottom, 199.7, bottom - 0.3, kBand);
    // Rules between aggregates, cement and water, admixtures, and above the totals.
    b.hline(10, 200, rowsTop + 5 * step, 1);
    b.hline(10, 200, rowsTop + 7 * step, 1);
    b.hline(10, 200, rowsBottom, 2);
    b.box(10, top, 200, bottom);
    b.hline(10, 200, rowsTop, 1);
    // The separators for columns 5..8 run down into the totals row. The others stop at rowsBottom,
    // so the totals caption spans the first five columns.
    for (int c = 1; c < 10; ++c)
        b.vline(xs[c], top, c >= 5 && c <= 8 ? bottom : rowsBottom);
    // Component catalogue rows in the order of heads: 1 name, 4 SSA weight, 5 dry weight, 8
    // humidity, 9 wet aggregates, then 10..14 progressive, loaded, error, loaded share and
    // humidity water.
    const int cols[] = {1, 4, 5, 8, 9, 10, 11, 12, 13, 14};
    const int errorColumn = 7;
    const double y1 = rowsTop + step / 2;
    auto rowOf = [&](DetailTable table, double y) {
        for (int c = 0; c < 10; ++c) {
            const int n = cols[c];
            // Progressive and loaded weights are set in bold.
            const bool bold = n == 10 || n == 11;
            b.detail(table, n, xs[c] + 1.2, y, xs[c + 1] - xs[c] - 2.4, 9, bold ? Bold : 0, c == 0 ? 1 : 3);
        }
        // The tolerance mark in small type under the error.
        b.detail(table, kComponentToleranceRow, xs[errorColumn] + 0.6, y + 2.9,
                 xs[errorColumn + 1] - xs[errorColumn] - 1.2, 5, Bold, 3).Colr1 = kAlert;
    };
    // The same step offsets as on the delivery note, here with a step of 8.
    rowOf(DetailAggregati, y1);
    rowOf(DetailCemento, y1 + 5 * step);
    rowOf(DetailAcqua, y1 + 6 * step);
    rowOf(DetailAdditivo, y1 + 7 * step);
    // Totals: targets and loads of every component, and the error on the whole.
    const double yt = rowsBottom + step / 2;
    b.text(QStringLiteral("Totale del carico (kg)"), 11.2, yt, xs[5] - 12.4, 9, Bold, 1, kBandText);
    // Rows 82, 83 and 84 sit under the target, loaded and error columns.
    b.header(82, xs[5] + 1.2, yt, xs[6] - xs[5] - 2.4, 9, Bold, 3);
    b.header(83, xs[6] + 1.2, yt, xs[7] - xs[6] - 2.4, 9, Bold, 3);
    b.header(84, xs[7] + 1.2, yt, xs[8] - xs[7] - 2.4, 9, 0, 3);

    double r = bottom + 6;
    b.text(QString::fromUtf8("Totale acqua dovuta all’umidità degli aggregati (kg)"), 10, r, 120, 9, 0, 1);
    b.header(22, 150, r, 48.5, 11, Bold, 3);
    r += 6;
    b.text(QStringLiteral("Rapporto acqua/cemento di progetto"), 10, r, 120, 9, 0, 1);
    // The ratio is shown in the heading cells too: here its second position.
    {
        // Index 13 is header row 14, the water/cement ratio, accessed directly and so not through
        // the 1-based header(). Only its second position is filled, which leaves the first
        // position untouched.
        RecParDoc2 &ratio = t.header[13];
        ratio.Cart2 = QStringLiteral("Arial");
        ratio.x2 = 150;
        ratio.y2 = r;
        ratio.Lung2 = 48.5;
        ratio.Size2 = 11;
        ratio.Styl2t = Bold;
        ratio.Alln2 = 3;
        ratio.Colr2 = kInk;
    }
    r += 7;
    b.text(QStringLiteral("Le pesate degli aggregati sono progressive: ciascuna comprende gli aggregati "
                          "pesati prima."), 10, r, 190, 7, Italic, 1, kCaption);
    r += 4;
    b.text(QString::fromUtf8("Tolleranze: aggregati, cemento e acqua ±3 %, additivi ±5 % rispetto alla pesata "
                             "prevista; le pesate oltre tolleranza sono segnate «fuori toll.»."),
           10, r, 190, 7, Italic, 1, kCaption);
    r += 4;
    v = b.cell(10, r, 200, r + 9, QStringLiteral("Componenti fuori tolleranza"));
    // Row 81 lists the out-of-tolerance components in kAlert.
    b.header(81, 11.5, v, 187, 9, Bold, 1, kAlert);
    r += 10;
    // Reaching here r is 209, so the annotations end at 228, just above the registration band
    // fixed at 232.
    b.cell(10, r, 200, 228, QStringLiteral("Annotazioni dell'impianto"));

    r = 232;
    b.band(QStringLiteral("REGISTRAZIONE"), r);
    r += 6.5;
    v = b.cell(10, r, 105, r + 11, QStringLiteral("Inserito da"));
    b.header(24, 11.5, v, 92, 9, 0, 1);
    v = b.cell(105, r, 200, r + 11, QStringLiteral("Ultima modifica"));
    b.header(25, 106.5, v, 92, 9, 0, 1);
    r += 11;
    v = b.cell(10, r, 105, r + 11, QStringLiteral("Percentuali della miscela modificate da"));
    b.header(26, 11.5, v, 92, 9, 0, 1);
    // The signature cell is 22 high, beside both the mix-change cell and the revision cell.
    b.cell(105, r, 200, r + 22, QStringLiteral("L'operatore dell'impianto (firma)"));
    v = b.cell(10, r + 11, 105, r + 22, QStringLiteral("Revisione della tabella di miscela"));
    b.header(20, 11.5, v, 20, 9, 0, 1).Prefisso = QStringLiteral("N.");
    b.header(21, 33, v, 70, 9, 0, 1).Prefisso = QStringLiteral("del");
    return t;
}

// Test report: the fresh-concrete table with flag and result per test, the hardened density, the
// compressive-strength table by age, the class conformity rows 85 and 86, and the signatures.
PrintTemplate testReport()
{
    PrintTemplate t;
    a4Page(t);
    t.description = QStringLiteral("Rapporto delle prove sul calcestruzzo fresco e indurito (A4)");
    t.page.placeImprint = true;
    t.page.imprintX = 0;
    t.page.imprintY = 282;
    Builder b(t);

    b.letterhead(10, 12, 105, 4, 4, 12);
    b.fill(120, 8, 200, 14, kTitle);
    b.text(QStringLiteral("RAPPORTO DI PROVA"), 121, 11, 78, 9, Bold, 2, kWhite);
    b.box(120, 8, 200, 34);
    b.text(QStringLiteral("prove sul calcestruzzo del documento"), 121, 16.8, 78, 6, Italic, 2, kCaption);
    b.header(1, 121, 22.5, 78, 14, Bold, 2);
    b.header(3, 121, 29, 38, 9, 0, 3).Prefisso = QStringLiteral("del");
    b.header(4, 161, 29, 38, 9, 0, 1).Prefisso = QStringLiteral("ore");

    double v = b.cell(10, 38, 105, 49, QStringLiteral("Cliente"));
    b.header(42, 11.5, v, 92, 10, Bold, 1);
    v = b.cell(105, 38, 145, 49, QStringLiteral("Classe / Codice"));
    b.header(80, 106.5, v, 20, 11, Bold, 1);
    b.header(6, 126.5, v, 17, 9, 0, 3);
    v = b.cell(145, 38, 172, 49, QStringLiteral("Consistenza"));
    b.header(8, 146.5, v, 24, 10, 0, 1);
    v = b.cell(172, 38, 200, 49, QStringLiteral("Esposizione"));
    b.header(79, 173.5, v, 25, 10, 0, 1);
    v = b.cellLabel(10, 49, 57.5, 60, 40);
    b.header(11, 11.5, v, 44, 10, 0, 1);
    v = b.cellLabel(57.5, 49, 105, 60, 41);
    b.header(12, 59, v, 44, 10, 0, 1);
    v = b.cell(105, 49, 145, 60, QStringLiteral("D. max aggregati"));
    b.header(10, 106.5, v, 37, 10, 0, 1);
    v = b.cell(145, 49, 172, 60, QStringLiteral("Volume"));
    b.header(13, 146.5, v, 24, 10, 0, 1).Suffisso = QStringLiteral("mc");
    v = b.cell(172, 49, 200, 60, QStringLiteral("A/C di progetto"));
    b.header(14, 173.5, v, 25, 10, 0, 1);

    // Fresh concrete: one row per test, "S" when it was made.
    b.band(QStringLiteral("PROVE SUL CALCESTRUZZO FRESCO"), 65);
    const double top = 72;
    const double xa = 10, xb = 90, xc = 110, xd = 170, xe = 200;
    b.fill(xa, top, xe, top + 7, kStripe);
    b.text(QStringLiteral("Prova"), xa + 1.5, top + 3.5, xb - xa - 3, 7, Bold, 1, kCaption);
    b.text(QStringLiteral("Eseguita"), xb, top + 3.5, xc - xb, 7, Bold, 2, kCaption);
    b.text(QStringLiteral("Risultato"), xc + 1.5, top + 3.5, xd - xc - 3, 7, Bold, 3, kCaption);
    b.text(QString::fromUtf8("Unità"), xd + 1.5, top + 3.5, xe - xd - 3, 7, Bold, 1, kCaption);
    // Each row pairs a flag header row with a value header row. The water/cement row takes row 51,
    // the computed ratio, as its value.
    struct Row
    {
        const char *name;
        int flag, value;
        const char *unit;
    } rows[] = {
        {"Consistenza (abbassamento al cono)", 43, 44, "cm"},
        {"Massa volumica del calcestruzzo fresco", 45, 46, "kg/mc"},
        {"Contenuto d'aria", 52, 53, "%"},
        {"Temperatura del calcestruzzo", 54, 55, "°C"},
        {"Rapporto acqua/cemento", 47, 51, ""},
    };
    double y = top + 7;
    const double h = 8;
    // Rows 8 high from top + 7, each closed by a light grey rule.
    for (const Row &row : rows) {
        const double cy = y + h / 2;
        b.text(QString::fromUtf8(row.name), xa + 1.5, cy, xb - xa - 3, 9, 0, 1);
        b.header(row.flag, xb, cy, xc - xb, 10, Bold, 2);
        b.header(row.value, xc + 1.5, cy, xd - xc - 3, 10, Bold, 3);
        b.text(QString::fromUtf8(row.unit), xd + 1.5, cy, xe - xd - 3, 9, 0, 1);
        y += h;
        b.hline(xa, xe, y, 1, rgb(190, 190, 190));
    }
    // Details of the water/cement test.
    const double cy = y + h / 2;
    b.text(QStringLiteral("acqua"), xa + 1.5, cy, 12, 8, Italic, 1, kCaption);
    b.header(48, xa + 13, cy, 18, 9, 0, 1).Alln1 = 1;
    b.text(QStringLiteral("assorbimento"), xa + 33, cy, 20, 8, Italic, 1, kCaption);
    b.header(49, xa + 53, cy, 18, 9, 0, 1).Alln1 = 1;
    b.text(QStringLiteral("cemento"), xc + 1.5, cy, 14, 8, Italic, 1, kCaption);
    b.header(50, xc + 16, cy, 18, 9, 0, 1).Alln1 = 1;
    b.text(QStringLiteral("rapporto = (acqua - assorbimento) / cemento"), xc + 36, cy, 52.5, 7, Italic, 3, kCaption);
    y += h;
    b.box(xa, top, xe, y);
    b.hline(xa, xe, top + 7, 1);
    // The separators stop at y − h, so the detail line runs across the whole width.
    for (double x : {xb, xc, xd})
        b.vline(x, top, y - h);

    // Hardened concrete.
    double r = y + 6;
    b.band(QStringLiteral("PROVE SUL CALCESTRUZZO INDURITO"), r);
    r += 6.5;
    v = b.cell(10, r, 50, r + 11, QString::fromUtf8("Massa volumica: eseguita"));
    b.header(56, 11.5, v, 37, 10, Bold, 1);
    v = b.cell(50, r, 100, r + 11, QStringLiteral("Peso del provino kg"));
    b.header(57, 51.5, v, 47, 10, 0, 3);
    v = b.cell(100, r, 150, r + 11, QStringLiteral("Volume del provino mc"));
    b.header(58, 101.5, v, 47, 10, 0, 3);
    v = b.cell(150, r, 200, r + 11, QStringLiteral("Massa volumica kg/mc"));
    b.header(59, 151.5, v, 47, 11, Bold, 3);
    r += 15;
    b.text(QStringLiteral("Resistenza a compressione: eseguita"), 10, r, 60, 9, 0, 1);
    b.header(60, 70, r, 10, 10, Bold, 1);
    r += 4;
    const double cx[] = {10, 57.5, 105, 152.5, 200};
    const char *const heads[] = {"Stagionatura (giorni)", "Provino 1 N/mmq", "Provino 2 N/mmq", "Media N/mmq"};
    b.fill(10, r, 200, r + 7, kStripe);
    for (int c = 0; c < 4; ++c)
        b.text(QString::fromUtf8(heads[c]), cx[c] + 1.5, r + 3.5, cx[c + 1] - cx[c] - 3, 7, Bold, c == 0 ? 1 : 3,
               kCaption);
    const double tTop = r;
    r += 7;
    // Three age rows use header row 61 + age × 4 + c, so age 2 and c 3 give row 72, the 28-day
    // mean, in bold.
    for (int age = 0; age < 3; ++age) {
        const double yy = r + 4;
        for (int c = 0; c < 4; ++c)
            b.header(61 + age * 4 + c, cx[c] + 1.5, yy, cx[c + 1] - cx[c] - 3, 10, c == 3 ? Bold : 0,
                     c == 0 ? 1 : 3);
        r += 8;
        // Grey rules go between ages only; the box closes the last one.
        if (age < 2)
            b.hline(10, 200, r, 1, rgb(190, 190, 190));
    }
    b.box(10, tTop, 200, r);
    b.hline(10, 200, tTop + 7, 1);
    for (int c = 1; c < 4; ++c)
        b.vline(cx[c], tTop, r);

    // The class's conformity over the year up to this load, at its last age.
    r += 5;
    b.band(QString::fromUtf8("CONFORMITÀ DELLA CLASSE DI RESISTENZA (UNI EN 206)"), r);
    r += 6.5;
    v = b.cell(10, r, 200, r + 17, QString::fromUtf8("Risultati della classe nell'anno fino alla data del carico"));
    // Rows 85 and 86 share one 17-high cell: the verdict 2.2 above the value line and the criteria
    // 3 below it in smaller type.
    b.header(85, 11.5, v - 2.2, 187, 10, Bold, 1);
    b.header(86, 11.5, v + 3, 187, 8, 0, 1);
    r += 21;
    b.band(QStringLiteral("FIRME"), r);
    r += 6;
    b.cell(10, r, 105, r + 24, QStringLiteral("Il tecnico che ha eseguito le prove"));
    b.cell(105, r, 200, r + 24, QStringLiteral("Il direttore dei lavori"));
    r += 24;
    b.cell(10, r, 200, 272, QStringLiteral("Annotazioni"));
    return t;
}

} // namespace

QStringList DefaultTemplateNames()
{
    // Index i in this list is template i + 1 in BuildDefaultTemplate.
    return {QStringLiteral("MixDef001"), QStringLiteral("MixDef002"), QStringLiteral("MixDef003")};
}

PrintTemplate BuildDefaultTemplate(int which)
{
    switch (which) {
    case 1: return deliveryNote();
    case 2: return weighingSheet();
    case 3: return testReport();
    // Any other number yields an empty default template.
    default: return PrintTemplate();
    }
}

bool WriteDefaultTemplates(const QString &folder, QString *failedPath)
{
    const QStringList names = DefaultTemplateNames();
    // Stops at the first failed write, leaving the files written before it on disk. failedPath,
    // when given, names the file that failed.
    for (int i = 0; i < names.size(); ++i) {
        const QString path = QDir(folder).filePath(names[i] + QStringLiteral(".Pmp"));
        if (!WriteFileWhole(path, SerializeTemplate(BuildDefaultTemplate(i + 1))).ok) {
            if (failedPath)
                *failedPath = path;
            return false;
        }
    }
    return true;
}
