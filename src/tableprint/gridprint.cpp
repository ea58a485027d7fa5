/*
 * Lays out a table of texts, with optional heading lines above and closing lines below, on A4
 * pages and draws it with a QPainter on a printer, a PDF or a preview image. Every data cell is
 * measured with the table font, and ComputeColumnWidths shares the usable width among the columns
 * from those measurements. GridPrintLayout::run steps through the phases heading, table, closing
 * and done, starting a page whenever the next block does not fit. With no painter it only counts
 * pages and records each page's start state; drawPage later replays one of these states to draw
 * that page alone. The device helpers turn margins and millimetres into device pixels, and
 * WriteGridPdf renders into memory before writing the file in one piece.
 */
#include "tableprint/gridprint.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/filewrite.h"

QFont PrintFont::font(int sizeChange) const
{
    // A blank family name falls back to Arial.
    QFont f(IsBlank(name) ? QStringLiteral("Arial") : name);
    // A damaged parameter file may hold any size; beyond a few thousand points
    // the font engine measures nothing and the pages would come out blank.
    f.setPointSizeF(std::clamp(size + sizeChange, 1, MaxPrintFontSize));
    // The style bits: 1 bold, 2 italic, 4 underline, 8 strike-out; fromFont packs them back the
    // same way.
    f.setBold(style & 1);
    f.setItalic(style & 2);
    f.setUnderline(style & 4);
    f.setStrikeOut(style & 8);
    return f;
}

PrintFont PrintFont::fromFont(const QFont &font, int colour)
{
    PrintFont s;
    s.name = font.family();
    s.style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
    // When the integer point size is not positive, the fractional size is rounded instead.
    s.size = font.pointSize() > 0 ? font.pointSize() : int(std::lround(font.pointSizeF()));
    s.colour = colour;
    return s;
}

int EffectiveMaxColumnChars(int maxColumnChars)
{
    // Zero or negative means the default of 75 characters.
    return maxColumnChars < 1 ? DefaultMaxColumnChars : maxColumnChars;
}

QSizeF SheetSizeMm(int orientation)
{
    // Orientation 1 is landscape; any other value is portrait.
    return orientation == 1 ? QSizeF(297, 210) : QSizeF(210, 297);
}

// ---------------------------------------------------------------------------
// Column widths

bool IsNumericPrintColumn(const PrintTable &table, int column)
{
    bool any = false;
    // Starts at row 2. Row 0 holds the titles, and row 1, the first data row, is not examined.
    for (int r = 2; r < table.rows.size(); ++r) {
        const QStringList &row = table.rows[r];
        if (column >= row.size())
            continue;
        bool blank = true;
        for (QChar ch : row[column]) {
            if (ch.unicode() < 33)
                continue; // blanks (and what trimming drops) are allowed anywhere
            blank = false;
            if (!(ch.isDigit() || ch == QLatin1Char(',') || ch == QLatin1Char('-') || ch == QLatin1Char('.') ||
                  ch == QLatin1Char('/')))
                return false;
        }
        // A column whose examined cells are all blank is not numeric. Cells "12,5", "3-4" and
        // "1/2" keep the column numeric; a single "1a" makes it textual.
        any = any || !blank;
    }
    return any;
}

ColumnLayout ComputeColumnWidths(const QList<QList<double>> &cellWidths, const QList<bool> &numeric, double unitMm,
                                 double usableWidthMm, bool averageColumns)
{
    const qsizetype n = cellWidths.size();
    ColumnLayout out;
    if (n == 0)
        return out;
    // M is each column's widest cell plus 3 units, at least 6. A is its average cell width,
    // counted the same way.
    QList<qint64> M(n, 6), A(n, 0);
    qint64 T = 0;
    for (qsizetype c = 0; c < n; ++c) {
        qint64 S = 0;
        for (double w : cellWidths[c]) {
            const qint64 units = qint64(w);
            // Cells narrower than 3 units count as 6. For widths 10.7, 2 and 20 the units are 10,
            // 2 and 20: S = 13 + 6 + 23 = 42, so M = 23 and A = 14.
            if (units >= 3) {
                S += units + 3;
                M[c] = std::max(M[c], units + 3);
            } else {
                S += 6;
            }
        }
        A[c] = cellWidths[c].isEmpty() ? 0 : S / cellWidths[c].size();
        T += M[c];
    }
    // B is the width shared among the columns: the usable width less 1.3 mm.
    const double B = usableWidthMm - 1.3;
    QList<double> width(n, 0);
    // When the maxima fit, or averaging is off, widths are proportional to M and scaled to B,
    // stretching or shrinking. For M = 30 and 10 with B = 187.7, the widths are 140.775 and 46.925
    // mm.
    if (double(T) * unitMm <= B || !averageColumns) {
        for (qsizetype c = 0; c < n; ++c)
            width[c] = B * double(M[c]) / double(T);
    } else {
        double numericMm = 0;
        for (qsizetype c = 0; c < n; ++c)
            if (c < numeric.size() && numeric[c])
                numericMm += double(M[c]) * unitMm;
        // The numeric columns alone are wider than B, so they weigh M + M and the others M + A,
        // all scaled to B.
        if (numericMm > B) {
            qint64 sumA = 0;
            for (qsizetype c = 0; c < n; ++c) {
                if (c < numeric.size() && numeric[c])
                    A[c] = M[c];
                sumA += A[c];
            }
            for (qsizetype c = 0; c < n; ++c)
                width[c] = B * double(M[c] + A[c]) / double(T + sumA);
        } else {
            // Numeric columns keep their full widest width. The others share what is left, less
            // one more unit, by M + A.
            const double rest = std::max(0.0, B - (numericMm + unitMm));
            double shares = 0;
            for (qsizetype c = 0; c < n; ++c)
                if (!(c < numeric.size() && numeric[c]))
                    shares += double(M[c] + A[c]);
            for (qsizetype c = 0; c < n; ++c) {
                if (c < numeric.size() && numeric[c])
                    width[c] = double(M[c]) * unitMm;
                else
                    width[c] = shares > 0 ? rest * double(M[c] + A[c]) / shares : 0;
            }
        }
    }
    // Columns start 1 mm inside the margin, where the frame is drawn.
    double x = 1;
    for (qsizetype c = 0; c < n; ++c) {
        out.left.append(x);
        out.width.append(width[c]);
        x += width[c];
    }
    // The last column always closes on the frame, whatever the share gave it.
    out.width[n - 1] = usableWidthMm - 0.3 - out.left[n - 1];
    return out;
}

PrintTable BuildPrintTable(const TextGrid &working, const QList<int> &order, const QList<bool> &ticked,
                           const QSet<int> &leftColumns, int lastRow, int separatorRow)
{
    PrintTable t;
    QList<int> cols; // working-grid columns printed, in order
    for (int c : order) {
        bool bad = false;
        // Row 0 of the working grid names each column's source column. A cell that does not parse
        // falls back to the working column's own index.
        const int source = ParseIntFlag(TrimText(working.cell(0, c)), bad);
        const int src = bad ? c : source;
        // Source numbers outside `ticked` are dropped like unticked ones. Alignment follows the
        // source column, not the working column.
        if (src >= 0 && src < ticked.size() && ticked[src]) {
            cols.append(c);
            t.leftAligned.append(leftColumns.contains(src));
        }
    }
    // Working rows 1…lastRow become print rows 0…, so working row 1 (the titles) becomes print row
    // 0. A lastRow below 1 gives no rows at all.
    lastRow = std::min(lastRow, working.rowCount() - 1);
    for (int r = 1; r <= lastRow; ++r) {
        QStringList row;
        row.reserve(cols.size());
        for (int c : cols)
            row.append(working.cell(r, c));
        t.rows.append(row);
    }
    // Kept as given: the caller numbers it in print-table data rows.
    t.separatorRow = separatorRow;
    return t;
}

// ---------------------------------------------------------------------------
// Layout

GridPrintLayout::GridPrintLayout(const GridPrintDocument &doc, const GridPrintDevice &device, int orientation)
    : m_doc(doc), m_dev(device)
{
    const GridPrintParams &p = doc.params;
    const QSizeF sheet = SheetSizeMm(orientation);
    // In portrait with 10 mm margins this gives 210 − 20 − 1 = 189 mm wide and 297 − 20 − 10 = 267
    // mm high.
    m_usableW = sheet.width() - p.marginLeft - p.marginRight - 1;
    m_usableH = sheet.height() - p.marginTop - p.marginBottom - 10;
    m_tableFont = deviceFont(p.tableFont);
    m_headingFont = deviceFont(p.headingFont);
    m_closingFont = deviceFont(p.closingFont);
    const double spacing = p.lineSpacing;
    // Row height is the text height times the line spacing; title lines are 5% taller. The fonts
    // and heights must be set before computeColumns runs.
    m_h = textHeightMm(m_tableFont);
    m_R = m_h * spacing;
    m_T = m_R * 1.05;
    m_headingL = textHeightMm(m_headingFont) * spacing;
    m_closingH = textHeightMm(m_closingFont);
    m_closingL = m_closingH * spacing;
    computeColumns();
}

double GridPrintLayout::unitPx() const
{
    // The small paddings of the rules are screen pixels (1/96 inch): on a
    // 1200 dpi printer a device dot would leave no room at all, and the paper
    // would differ from the preview.
    return std::max(1.0, m_dev.pxPerMmX * 25.4 / 96);
}

QFont GridPrintLayout::deviceFont(const PrintFont &pf) const
{
    // The configured size change applies only on devices marked as printers (the printer and the
    // PDF). The preview always uses the stored size.
    return pf.font(m_dev.printer ? m_doc.params.fontSizeChange : 0);
}

double GridPrintLayout::textHeightMm(const QFont &font) const
{
    const QFontMetricsF fm(font, m_dev.device);
    // The sample has capitals and descenders, so the box spans the full text height. It is
    // converted to millimetres with the vertical scale.
    return fm.boundingRect(QStringLiteral("QWjgp")).height() / m_dev.pxPerMmY;
}

void GridPrintLayout::computeColumns()
{
    const PrintTable &t = m_doc.table;
    const int n = t.columnCount();
    if (n == 0)
        return;
    const int maxChars = EffectiveMaxColumnChars(m_doc.params.maxColumnChars);
    const QFontMetricsF fm(m_tableFont, m_dev.device);
    // A year of loads is hundreds of thousands of cells: the width of a text
    // in the first 256 code points is the sum of its characters' advances
    // (kerning ignored), anything else is measured whole.
    double advance[256];
    for (int ch = 0; ch < 256; ++ch)
        advance[ch] = fm.horizontalAdvance(QChar(ch));
    const auto measure = [&](const QString &text) {
        // Only the first maxChars characters count, so one long cell cannot claim the whole page.
        const qsizetype len = std::min<qsizetype>(text.size(), maxChars);
        double w = 0;
        for (qsizetype i = 0; i < len; ++i) {
            const char16_t u = text[i].unicode();
            if (u >= 256)
                return fm.horizontalAdvance(text.left(maxChars));
            w += advance[u];
        }
        return w;
    };
    QList<QList<double>> widths(n);
    QList<bool> numeric(n);
    for (int c = 0; c < n; ++c) {
        widths[c].reserve(t.dataRowCount());
        numeric[c] = IsNumericPrintColumn(t, c);
    }
    // Only data rows are measured. A column title wider than its column is shrunk or clipped by
    // drawCellText.
    for (int r = 1; r < t.rows.size(); ++r) {
        const QStringList &row = t.rows[r];
        for (int c = 0; c < n; ++c)
            widths[c].append(c < row.size() ? measure(row[c]) / unitPx() : 0.0);
    }
    m_columns = ComputeColumnWidths(widths, numeric, unitPx() / m_dev.pxPerMmX, m_usableW, m_doc.params.averageColumns);
}

void GridPrintLayout::drawCellText(QPainter &p, const QString &text, const QFont &font, int colour, double leftMm,
                                   double widthMm, double centreYmm, int align) const
{
    if (text.isEmpty())
        return;
    const double cellL = m_dev.originX + leftMm * m_dev.pxPerMmX;
    const double cellW = widthMm * m_dev.pxPerMmX;
    QFont f = font;
    QFontMetricsF fm(f, m_dev.device);
    double textW = fm.horizontalAdvance(text);
    // Without truncation the size drops one point at a time until the text fits, down to half the
    // size and never below 3. A 10 pt text tries 9, 8, 7, 6 and 5.
    if (!m_doc.params.truncate && textW > cellW) {
        // Smaller type before clipping, but never below half the size.
        const double size = f.pointSizeF();
        const double floorSize = std::max(3.0, size / 2);
        double s = size;
        while (textW > cellW && s - 1 >= floorSize) {
            s -= 1;
            f.setPointSizeF(s);
            fm = QFontMetricsF(f, m_dev.device);
            textW = fm.horizontalAdvance(text);
        }
    }
    const double room = cellW - textW;
    double x = cellL;
    bool clip = false;
    // Still too wide: the text starts at the cell's left edge and is clipped to the cell.
    if (room < 0) {
        clip = true;
    } else if (align == Qt::AlignLeft) {
        // Left-aligned text gets a 2-unit inset and right-aligned text a 3-unit inset, each no
        // larger than the free room; any other alignment centres.
        x = cellL + std::min(2 * unitPx(), room);
    } else if (align == Qt::AlignRight) {
        x = cellL + room - std::min(3 * unitPx(), room);
    } else {
        x = cellL + room / 2;
    }
    const double centreY = m_dev.originY + centreYmm * m_dev.pxPerMmY;
    // Puts the middle between ascent and descent on the requested centre line.
    const double baseline = centreY + (fm.ascent() - fm.descent()) / 2;
    p.setFont(f);
    p.setPen(ColourFromInt(colour));
    if (clip) {
        p.save();
        // The clip spans the cell's width and one font height above and below the centre, so only
        // the horizontal overflow is cut.
        p.setClipRect(QRectF(cellL, centreY - fm.height(), cellW, 2 * fm.height()));
        p.drawText(QPointF(x, baseline), text);
        p.restore();
    } else {
        p.drawText(QPointF(x, baseline), text);
    }
}

void GridPrintLayout::drawHeading(QPainter *p, double y)
{
    const QStringList &lines = m_doc.heading;
    const double L = m_headingL;
    // The box is the lines plus 0.3 of a line; run advances by the same height.
    const double height = (lines.size() + 0.3) * L;
    if (!p)
        return;
    const auto X = [&](double mm) { return m_dev.originX + mm * m_dev.pxPerMmX; };
    const auto Y = [&](double mm) { return m_dev.originY + mm * m_dev.pxPerMmY; };
    if (m_doc.params.headingBorder) {
        p->setPen(QPen(ColourFromInt(m_doc.params.lineColour), 0));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(QPointF(X(1), Y(y)), QPointF(X(m_usableW), Y(y + height))));
    }
    // The first line is centred 0.7 of a line below the top, inset 2 mm from the margin.
    for (int i = 0; i < lines.size(); ++i)
        drawCellText(*p, lines[i], m_headingFont, m_doc.params.headingFont.colour, 2, m_usableW - 3,
                     y + 0.7 * L + i * L, Qt::AlignLeft);
}

GridLayoutResult GridPrintLayout::count()
{
    // No painter and no single page, so the layout walks every page. Page numbers are not known
    // yet, so pages is 0.
    return run(nullptr, GridPageStart{}, 1, 0, 0, [] { return true; });
}

void GridPrintLayout::drawPage(QPainter &painter, const GridPageStart &start, int page, int pages)
{
    // Passing the page as onlyPage makes nextPage refuse, so drawing stops at the end of this
    // page.
    run(&painter, start, page, page, pages, [] { return true; });
}

GridLayoutResult GridPrintLayout::drawAll(QPainter &painter, const std::function<bool()> &newPage)
{
    // pages is 0, so no "Pag." text is drawn; pages are counted in the result as they are drawn.
    return run(&painter, GridPageStart{}, 1, 0, 0, newPage);
}

GridLayoutResult GridPrintLayout::run(QPainter *painter, GridPageStart start, int firstPage, int onlyPage, int pages,
                                      const std::function<bool()> &newPage)
{
    const GridPrintParams &prm = m_doc.params;
    const PrintTable &t = m_doc.table;
    const bool headingOn = prm.headingPrint && !m_doc.heading.isEmpty();
    const bool closingOn = prm.closingPrint && !m_doc.closing.isEmpty();
    const bool tableOn = t.columnCount() > 0 && t.dataRowCount() > 0;
    const double headingHeight = (m_doc.heading.size() + 0.3) * m_headingL;
    // The rules are 0.15 mm wide, but never under one device pixel.
    const QPen rulePen(ColourFromInt(prm.lineColour), std::max(1.0, 0.15 * m_dev.pxPerMmX));
    const auto X = [&](double mm) { return m_dev.originX + mm * m_dev.pxPerMmX; };
    const auto Y = [&](double mm) { return m_dev.originY + mm * m_dev.pxPerMmY; };

    GridLayoutResult res;
    int page = firstPage;
    double y = 0;
    bool content = false; // something besides a repeated heading is on the page
    GridPageStart st = start;
    // Each page's start state is appended when the page begins, so starts[i] belongs to page
    // firstPage + i.
    res.starts.append(st);
    QPainter *p = painter;

    const auto hline = [&](double x1, double x2, double yy) {
        p->setPen(rulePen);
        p->drawLine(QPointF(X(x1), Y(yy)), QPointF(X(x2), Y(yy)));
    };

    // The first heading counts as content. A heading repeated on later pages does not, so a page
    // holding only that heading, with nothing else fitting, is reported as too small.
    const auto beginPage = [&] {
        y = 0;
        content = false;
        if (st.phase == 0) {
            if (headingOn) {
                drawHeading(p, y);
                y += headingHeight + prm.blockSpacing;
                content = true;
            }
            st.phase = 1;
        } else if (headingOn && prm.headingEveryPage) {
            drawHeading(p, y);
            y += headingHeight + prm.blockSpacing;
        }
    };
    // False when the output ends here.
    const auto nextPage = [&]() -> bool {
        if (onlyPage != 0)
            return false;
        if (!newPage())
            return false;
        ++page;
        res.starts.append(st);
        beginPage();
        return true;
    };

    beginPage();
    const int lastRow = t.dataRowCount();
    const int ncols = t.columnCount();
    while (st.phase != 3) {
        if (st.phase == 1) {
            if (!tableOn || st.nextRow > lastRow) {
                st.phase = 2;
                continue;
            }
            const int f = st.nextRow;
            int l = lastRow;
            // A frame holds its rows plus 2.5 row heights for the title and column titles. With
            // m_R = 5 mm, y = 0 and 267 mm of height, 50 rows fit: 52.5 × 5 = 262.5 mm, while 51
            // rows would need 267.5 mm.
            while (l >= f && y + (l - f + 3.5) * m_R > m_usableH)
                --l;
            if (l < f) {
                if (!content) { // not even one row fits on an empty page
                    res.pageTooSmall = true;
                    st.phase = 3;
                    break;
                }
                // When no further page is allowed, the loop leaves without reaching phase 3, and
                // the page count stops here.
                if (!nextPage())
                    break;
                continue;
            }
            const double frameTop = y;
            const double frameBottom = y + (l - f + 3.5) * m_R;
            if (p) {
                p->setPen(rulePen);
                p->setBrush(Qt::NoBrush);
                p->drawRect(QRectF(QPointF(X(1), Y(frameTop)), QPointF(X(m_usableW), Y(frameBottom))));
                QString title = Interleave(m_doc.title, QStringLiteral(" "));
                // Page numbers appear only when the total is known, that is when drawPage is
                // called after a counting pass.
                if (pages >= 2)
                    title += QStringLiteral("   Pag. ") + IntText(page) + QLatin1Char('/') + IntText(pages);
                QFont tf = m_tableFont;
                tf.setBold(true);
                tf.setPointSizeF(tf.pointSizeF() + 1);
                drawCellText(*p, title, tf, prm.tableFont.colour, 2, m_usableW - 0.5 - 2, frameTop + 0.5 * m_T,
                             Qt::AlignHCenter);
                // The first rule closes the title line. The second closes the column titles, which
                // occupy the next title-line height.
                hline(1, m_usableW, frameTop + 1.2 * m_T);
                hline(1, m_usableW, frameTop + 2.2 * m_T);
            }
            y = frameTop + 1.2 * m_T;
            if (p) {
                p->setPen(rulePen);
                // Vertical rules at the start of every column but the first run from below the
                // title to the frame bottom; the frame itself gives the outer edges.
                for (int c = 1; c < ncols; ++c) {
                    const double xb = m_columns.left[c];
                    p->drawLine(QPointF(X(xb), Y(y)), QPointF(X(xb), Y(frameBottom)));
                }
                QFont hf = m_tableFont;
                hf.setBold(true);
                // Column titles are bold and 2 points smaller, never below 1 point.
                hf.setPointSizeF(std::max(1.0, hf.pointSizeF() - 2));
                const QStringList &titles = t.rows[0];
                for (int c = 0; c < ncols; ++c)
                    drawCellText(*p, c < titles.size() ? titles[c] : QString(), hf, prm.tableFont.colour,
                                 m_columns.left[c] + 0.5, m_columns.width[c] - 0.9, y + 0.5 * m_T,
                                 t.leftAligned[c] ? Qt::AlignLeft : Qt::AlignRight);
                const double gridL = m_columns.left[0];
                const double gridR = m_columns.left[ncols - 1] + m_columns.width[ncols - 1];
                for (int k = f; k <= l; ++k) {
                    // Row k is centred one row height per row below the column-title centre, so
                    // row f sits at y + 0.5 T + R.
                    const double cy = y + 0.5 * m_T + (k - f + 1) * m_R;
                    const QStringList &row = t.rows[k];
                    for (int c = 0; c < ncols; ++c)
                        drawCellText(*p, c < row.size() ? row[c] : QString(), m_tableFont, prm.tableFont.colour,
                                     m_columns.left[c] + 0.5, m_columns.width[c] - 0.9, cy,
                                     t.leftAligned[c] ? Qt::AlignLeft : Qt::AlignRight);
                    // The separator rule is drawn even without the grid and even under the page's
                    // last row. Grid rules skip the last row, whose bottom is the frame.
                    const bool separator = t.separatorRow > 0 && k == t.separatorRow;
                    if (separator || (prm.printGrid && k < l))
                        hline(gridL, gridR, cy + 0.5 * m_R);
                }
            }
            content = true;
            // Rows remain, so the next page resumes at row l + 1, still in the table phase.
            if (l < lastRow) {
                st.nextRow = l + 1;
                if (!nextPage())
                    break;
                continue;
            }
            st.nextRow = lastRow + 1;
            // The closing block starts one block spacing below the frame.
            y = frameBottom + prm.blockSpacing;
            st.phase = 2;
        } else if (st.phase == 2) {
            const int total = int(m_doc.closing.size());
            if (!closingOn || st.nextClosing >= total) {
                st.phase = 3;
                break;
            }
            int k = total - st.nextClosing;
            // k closing lines need k + 1.1 line heights, the extra tenth matching the box drawn
            // below.
            while (k > 0 && y + (k + 1.1) * m_closingL > m_usableH)
                --k;
            if (k == 0) {
                if (!content) {
                    res.pageTooSmall = true;
                    st.phase = 3;
                    break;
                }
                if (!nextPage())
                    break;
                continue;
            }
            const double height = (k + 1.1) * m_closingL;
            if (p) {
                if (prm.closingBorder) {
                    p->setPen(rulePen);
                    p->setBrush(Qt::NoBrush);
                    p->drawRect(QRectF(QPointF(X(1), Y(y)), QPointF(X(m_usableW), Y(y + height))));
                }
                for (int i = 0; i < k; ++i)
                    drawCellText(*p, m_doc.closing[st.nextClosing + i], m_closingFont, prm.closingFont.colour, 2,
                                 m_usableW - 2.5, y + 0.75 * m_closingH + i * m_closingL, Qt::AlignLeft);
            }
            content = true;
            st.nextClosing += k;
            y += height + prm.blockSpacing;
            // The remaining closing lines continue on the next page.
            if (st.nextClosing < total) {
                if (!nextPage())
                    break;
                continue;
            }
            st.phase = 3;
        }
    }
    // The number of the last page reached; from page 1 this is the page count.
    res.pages = page;
    return res;
}

// ---------------------------------------------------------------------------
// Devices

namespace {
// The screen-based width that the preview zoom multiplies.
constexpr int PreviewBaseWidth = 800;
} // namespace

int PreviewPageWidth(int zoom)
{
    zoom = std::clamp(zoom, PreviewZoomMin, PreviewZoomMax);
    // Zoom 0 gives 800 × 0.92 = 736 px, and zoom 20 three times that, 2208 px.
    return int(std::lround(PreviewBaseWidth * 0.92 * (zoom / 10.0 + 1)));
}

QImage NewPreviewPage(int widthPx, int orientation)
{
    const QSizeF sheet = SheetSizeMm(orientation);
    // Keeps the sheet's proportions: a 736 px portrait page is 736 × 297 / 210 ≈ 1041 px high.
    const int heightPx = int(std::lround(widthPx * sheet.height() / sheet.width()));
    QImage img(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_RGB32);
    const double pxPerMm = widthPx / sheet.width();
    // A 736 px portrait page has 3.505 px per mm, or 3505 dots per metre. Point sizes then keep
    // their size relative to the sheet.
    img.setDotsPerMeterX(int(std::lround(pxPerMm * 1000)));
    img.setDotsPerMeterY(int(std::lround(pxPerMm * 1000)));
    img.fill(Qt::white);
    return img;
}

GridPrintDevice PreviewPageDevice(QImage &page, const GridPrintParams &params, int orientation)
{
    const QSizeF sheet = SheetSizeMm(orientation);
    GridPrintDevice d;
    d.device = &page;
    d.printer = false;
    d.pxPerMmX = page.width() / sheet.width();
    d.pxPerMmY = page.height() / sheet.height();
    // The image covers the whole sheet, so the origin is just the margins.
    d.originX = params.marginLeft * d.pxPerMmX;
    d.originY = params.marginTop * d.pxPerMmY;
    return d;
}

GridPrintDevice PagedDevice(QPaintDevice *device, const GridPrintParams &params, bool printer)
{
    GridPrintDevice d;
    d.device = device;
    d.printer = printer;
    // Logical dpi is used, so millimetres map the same way as the font measurements.
    d.pxPerMmX = device->logicalDpiX() / 25.4;
    d.pxPerMmY = device->logicalDpiY() / 25.4;
    d.originX = params.marginLeft * d.pxPerMmX;
    d.originY = params.marginTop * d.pxPerMmY;
    return d;
}

bool WriteGridPdf(const GridPrintDocument &doc, int orientation, const QString &path, GridLayoutResult &result,
                  QString &error)
{
    // The PDF is built in memory and written to the file only once it is complete.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // Zero page margins match PagedDevice, whose origin is the sheet corner plus the print
        // margins.
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
        pdf.setTitle(doc.title);
        pdf.setCreator(QStringLiteral("Quarzandiro"));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            error = QStringLiteral("impossibile creare il documento PDF");
            return false;
        }
        GridPrintLayout layout(doc, PagedDevice(&pdf, doc.params, true), orientation);
        // Every page break asks the writer for a new page; if it refuses, the drawing stops.
        result = layout.drawAll(painter, [&] { return pdf.newPage(); });
        painter.end();
    }
    // The inner block has ended, so the writer is gone and the buffer holds the finished document.
    const WriteResult w = WriteFileWhole(path, buffer.data());
    if (!w.ok) {
        error = w.error;
        return false;
    }
    return true;
}
