/*
 * Lays out a clone of a rich-text document once, at 300 dots per inch, on the text area of a
 * sheet. It then draws any single page by mapping that layout onto a rectangle standing for the
 * sheet. layout must run before drawPage, which draws nothing until then. The shrink scale chosen
 * in layout applies to both the margin outline and the text.
 */
#include "tableprint/pagedtext.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

namespace {

// The layout is made at a fixed resolution, independent of the screen, so a
// page breaks at the same line on the screen, on paper and in a PDF.
constexpr double LayoutDpi = 300;
// How much smaller the text may be printed to keep its lines whole.
constexpr double MaxShrink = 1.15;

double MmToPx(double mm)
{
    // 25.4 mm is 300 px, and an A4 width of 210 mm is about 2480 px.
    return mm / 25.4 * LayoutDpi;
}

QPaintDevice *LayoutDevice()
{
    // The 1×1 image only carries the resolution: 300 / 0.0254 rounds to 11811 dots per metre.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(LayoutDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}

} // namespace

QMarginsF TextPageMargins(const QMarginsF &m)
{
    // Printer margins of 5 mm become 12.7 mm on each side; a margin of 20 mm stays 20.
    return QMarginsF(std::max(m.left(), MinTextMarginMm), std::max(m.top(), MinTextMarginMm),
                     std::max(m.right(), MinTextMarginMm), std::max(m.bottom(), MinTextMarginMm));
}

PagedText::PagedText() = default;
PagedText::~PagedText() = default;

void PagedText::layout(const QTextDocument &doc, const QSizeF &paperMm, const QMarginsF &marginsMm)
{
    m_paperMm = paperMm;
    m_marginsMm = marginsMm;
    m_doc.reset(doc.clone());
    m_doc->documentLayout()->setPaintDevice(LayoutDevice());
    // With no document margin, the page size set below is exactly the text area.
    m_doc->setDocumentMargin(0);

    // At least 1 px, even when the margins leave no room on the paper.
    const double marginWidth = std::max(1.0, MmToPx(paperMm.width() - marginsMm.left() - marginsMm.right()));
    const double marginHeight = std::max(1.0, MmToPx(paperMm.height() - marginsMm.top() - marginsMm.bottom()));

    // First without wrapping, to see how wide the longest line is.
    QTextOption option = m_doc->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    m_doc->setDefaultTextOption(option);
    m_doc->setPageSize(QSizeF(marginWidth, marginHeight));
    const double needed = m_doc->documentLayout()->documentSize().width();
    m_scale = 1;
    // With 12.7 mm margins on A4 the text area is 184.6 mm, about 2180 px. A longest line of 2400
    // px is within 1.15 times that, so the scale becomes about 0.908 and the layout stays 2400 px
    // wide. A line of 2600 px wraps at 2180 px instead.
    if (needed <= marginWidth) {
        m_textWidthPx = marginWidth;
    } else if (needed <= marginWidth * MaxShrink) {
        m_scale = marginWidth / needed;
        m_textWidthPx = needed;
    } else {
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_doc->setDefaultTextOption(option);
        m_textWidthPx = marginWidth;
    }
    // Dividing by the scale lets a shrunk page hold proportionally more layout height: a scale of
    // 0.908 fits about 1.1 times the lines.
    m_textHeightPx = marginHeight / m_scale;
    m_doc->setPageSize(QSizeF(m_textWidthPx, m_textHeightPx));
    m_pages = std::max(1, m_doc->pageCount());
}

void PagedText::drawPage(QPainter &painter, int page, const QRectF &paper, bool showMargins) const
{
    if (!m_doc || page < 0 || page >= m_pages || m_paperMm.isEmpty())
        return;
    // Painter units per layout pixel: a paper rectangle 600 units wide for 210 mm gives about 600
    // / 2480 ≈ 0.242.
    const double scale = paper.width() / MmToPx(m_paperMm.width());
    painter.save();
    painter.translate(paper.topLeft());
    painter.scale(scale, scale);
    const QPointF origin(MmToPx(m_marginsMm.left()), MmToPx(m_marginsMm.top()));
    if (showMargins) {
        QPen pen(Qt::gray);
        pen.setStyle(Qt::DashLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawRect(QRectF(origin, QSizeF(m_textWidthPx, m_textHeightPx) * m_scale));
    }
    painter.translate(origin);
    painter.scale(m_scale, m_scale);
    const QRectF clip(0, 0, m_textWidthPx, m_textHeightPx);
    painter.setClipRect(clip, Qt::IntersectClip);
    // Shifts the document up by whole pages so that page n's slice sits at the text origin. The
    // clip rectangle hides the rest, and ctx.clip limits the layout drawing to that slice in
    // document coordinates.
    painter.translate(0, -page * m_textHeightPx);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, page * m_textHeightPx, m_textWidthPx, m_textHeightPx);
    ctx.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(&painter, ctx);
    painter.restore();
}
