#pragma once
// Rich text laid out on printer pages: one layout that the page preview draws
// page by page on the screen and the printing draws on paper, so both show the
// same lines on the same pages. Only the page drawn is painted; nothing keeps
// a picture of the pages, whatever their number.
#include <QMarginsF>
#include <QSizeF>

#include <memory>

class QPainter;
class QRectF;
class QTextDocument;

// Margins of the text pages: the printer's, but at least half an inch.
inline constexpr double MinTextMarginMm = 12.7;
QMarginsF TextPageMargins(const QMarginsF &printerMarginsMm);

class PagedText
{
public:
    PagedText();
    ~PagedText();

    // Lays out a copy of the document on pages of `paperMm` with `marginsMm`.
    // Lines a little too wide for the text area (a fixed-pitch table laid out
    // for a narrower margin) are printed slightly smaller instead of broken;
    // longer lines wrap.
    void layout(const QTextDocument &doc, const QSizeF &paperMm, const QMarginsF &marginsMm);

    int pageCount() const { return m_pages; }
    QSizeF paperMm() const { return m_paperMm; }
    QMarginsF marginsMm() const { return m_marginsMm; }
    // Below 1 when the text was made smaller to keep its lines whole.
    double contentScale() const { return m_scale; }

    // Draws page `page` (0-based) on `paper`, a rectangle in the painter's
    // coordinates that stands for the whole sheet. With `showMargins` the text
    // area is outlined.
    void drawPage(QPainter &painter, int page, const QRectF &paper, bool showMargins = false) const;

private:
    std::unique_ptr<QTextDocument> m_doc;
    QSizeF m_paperMm;
    QMarginsF m_marginsMm;
    double m_textWidthPx = 0;  // layout units
    double m_textHeightPx = 0;
    int m_pages = 0;
    double m_scale = 1;
};
