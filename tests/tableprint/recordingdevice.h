/*
 * QPainter draws on RecordingDevice through its RecordingEngine. Each drawTextItem, drawLines and
 * drawRects call appends to the last RecordedPage, and newPage() appends another, so a test draws
 * page after page and then reads pages(). Pixmaps and polygons are discarded. metric() gives the
 * device the size of an A4 sheet, portrait or landscape, at Dpi.
 */
#pragma once
// A paint device that records what is drawn on it (texts with their font size
// and position, lines, rectangles), one list per page, so that tests read a
// printed page as data. It stands for an A4 sheet at 100 dots per inch.
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QTextItem>

struct RecordedText
{
    QString text;
    double pointSize;
    bool bold;
    QPointF at; // baseline start, device units
    // True when the painter had clipping on at the last state update before this text was drawn.
    bool clipped;
};

struct RecordedPage
{
    QList<RecordedText> texts;
    QList<QLineF> lines;
    QList<QRectF> rects;

    QStringList allTexts() const
    {
        QStringList out;
        for (const RecordedText &t : texts)
            out << t.text;
        return out;
    }
    // Returns the first text equal to `text`, pointing into `texts`; the pointer lasts only while
    // the page list is unchanged.
    const RecordedText *find(const QString &text) const
    {
        for (const RecordedText &t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    // Horizontal lines at least `minLength` long.
    int horizontalLines(double minLength = 0) const
    {
        int n = 0;
        // A line counts when both its ends share the same y, as qFuzzyCompare judges. A sloped
        // line counts neither here nor in verticalLines().
        for (const QLineF &l : lines)
            if (qFuzzyCompare(l.y1(), l.y2()) && l.length() >= minLength)
                ++n;
        return n;
    }
    int verticalLines() const
    {
        int n = 0;
        for (const QLineF &l : lines)
            if (qFuzzyCompare(l.x1(), l.x2()))
                ++n;
        return n;
    }
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // Starts with one empty page, so drawing done before any newPage() lands on page one.
    QList<RecordedPage> pages{RecordedPage()};

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        // Only the clipping flag is taken from the state; font size and boldness are read later
        // from each text item.
        m_clip = painter()->hasClipping();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // Mapped through the painter's transform, so a translated or scaled text is recorded in
        // device units. Lines and rectangles are stored as passed, without this mapping.
        const QPointF at = painter()->transform().map(p);
        pages.last().texts.append({item.text(), item.font().pointSizeF(), item.font().bold(), at, m_clip});
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            pages.last().lines.append(lines[i]);
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            pages.last().rects.append(rects[i]);
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    bool m_clip = false;
};

class RecordingDevice : public QPaintDevice
{
public:
    static constexpr int Dpi = 100;
    explicit RecordingDevice(bool landscape = false) : m_landscape(landscape) {}
    // The engine is mutable, so this const method can return it for QPainter to draw through.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<RecordedPage> &pages() { return m_engine.pages; }
    // Everything drawn afterwards goes to the page appended here; callers call it between pages.
    void newPage() { m_engine.pages.append(RecordedPage()); }
    // Not rounded: about 3.937 units per mm, while metric() truncates the page size.
    double pxPerMm() const { return Dpi / 25.4; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        // For example, portrait width 210 mm × 100 / 25.4 = 826.77 is truncated to 826 units, and
        // height 297 mm becomes 1169.
        const double wmm = m_landscape ? 297 : 210, hmm = m_landscape ? 210 : 297;
        switch (m) {
        case PdmWidth: return int(wmm * Dpi / 25.4);
        case PdmHeight: return int(hmm * Dpi / 25.4);
        case PdmWidthMM: return int(wmm);
        case PdmHeightMM: return int(hmm);
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return Dpi;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    bool m_landscape;
    mutable RecordingEngine m_engine;
};
