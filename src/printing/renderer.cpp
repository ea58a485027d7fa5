/*
 * Draws a print template (pictures, figures, header, detail and constant placements with their
 * barcodes, and the imprint line) onto a preview bitmap, a printer or a PDF file. TemplateRenderer
 * turns template units into device pixels through the scale factors and pixel offset in
 * RenderOptions, and caches font state between placements. drawPage sets the base font, frames the
 * sheet on a preview, then draws each layer in a fixed order, repeating it for the second form of
 * a split sheet. PrintDocument resolves and loads the template and checks it is usable. It then
 * either stores a preview bitmap with a pixel-to-template mapping in process-wide state, or draws
 * the copies as pages of one PrintJobTarget job.
 */
#include "printing/renderer.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "platform/fileread.h"
#include "printing/code128.h"
#include "foundation/programstate.h"

namespace {

// Process-wide renderer settings: the last preview bitmap and its mapping, the field-frame flag
// and a screen width override. ResetRendererState replaces the whole struct with a default one.
struct RendererState
{
    std::optional<QImage> bitmap;
    PreviewMapping mapping;
    bool fieldFrames = false;
    // Zero or negative means no override, so ScreenWidthForPreview asks the screen instead.
    int screenWidthOverride = 0;
};

RendererState &state()
{
    static RendererState s;
    return s;
}

// Colours are stored as ints with red in the low byte, green in the next and blue in the third.
// For example 0x0000FF gives red 255. Negative values become black.
QColor colourOf(int c)
{
    if (c < 0)
        c = 0;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

constexpr int kMaxFontPoints = 720;

// Sets the wait cursor for its lifetime, but only when a GUI application exists, so it does
// nothing in non-GUI runs. The destructor restores the cursor only if it set one.
class WaitCursor
{
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_on = true;
        }
    }
    ~WaitCursor()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_on = false;
};

} // namespace

// ---- process-wide state ---------------------------------------------------------

const QImage *PreviewBitmap()
{
    // The pointer refers to the stored image. SetPreviewBitmap replaces its contents and
    // ResetRendererState empties it, so callers must not keep it across those calls.
    return state().bitmap ? &*state().bitmap : nullptr;
}

PreviewMapping PreviewBitmapMapping()
{
    return state().mapping;
}

void SetPreviewBitmap(const QImage &image, const PreviewMapping &mapping)
{
    state().bitmap = image;
    state().mapping = mapping;
}

bool ShowFieldFrames()
{
    return state().fieldFrames;
}

void SetShowFieldFrames(bool on)
{
    state().fieldFrames = on;
}

void ResetRendererState()
{
    state() = RendererState();
}

// Registers ResetRendererState with RegisterStateReset during static initialisation.
[[maybe_unused]] static const bool resetRendererStateRegistered = RegisterStateReset(&ResetRendererState);

QString ImprintWebAddress()
{
    return QStringLiteral("www.quarzandiro.it");
}

QString ImprintText()
{
    return QStringLiteral("Stampato con Quarzandiro - ") + ImprintWebAddress();
}

// std::nearbyint uses the current rounding mode, which by default rounds halves to even: 2.5 gives
// 2 and 3.5 gives 4.
int RoundEven(double v)
{
    // Values read from a template file may be absurd (1E300): device
    // coordinates stay within a range any surface can take.
    if (std::isnan(v))
        return 0;
    return int(std::nearbyint(std::clamp(v, -1.0e8, 1.0e8)));
}

QPoint PreviewPointToTemplate(const PreviewMapping &mapping, QPoint pixel)
{
    // With the preview's pixelOffset of 3, kept is 1. For example, sx 2, leftSpace 10 and pixel x
    // 50 give 50/2 - 10 - 1 = 14. Scales of zero are read as 1 so the division cannot fail.
    const int kept = mapping.pixelOffset <= 1 ? mapping.pixelOffset : mapping.pixelOffset - 2;
    const double sx = mapping.sx != 0 ? mapping.sx : 1;
    const double sy = mapping.sy != 0 ? mapping.sy : 1;
    return QPoint(RoundEven(pixel.x() / sx - mapping.leftSpace - kept),
                  RoundEven(pixel.y() / sy - mapping.topSpace - kept));
}

void SetPreviewScreenWidthOverride(int width)
{
    state().screenWidthOverride = width;
}

// The override comes first, then the primary screen's width when a GUI application exists, and
// 1024 otherwise.
int ScreenWidthForPreview()
{
    if (state().screenWidthOverride > 0)
        return state().screenWidthOverride;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (QScreen *s = QGuiApplication::primaryScreen())
            return s->size().width();
    return 1024;
}

// A worked example: a 1920-pixel screen caps W at 1024, and an A4 page (210 by 297) gives b = 942
// and f = 1332, before the size bound. With the 2% extra this becomes 961 by 1359, and sx =
// 961*0.98/210, about 4.48 pixels per unit. The sheet therefore fills 98% of the width, leaving
// room for the offset and the drop shadow.
PreviewGeometry PreviewGeometryFor(const TemplatePage &page, int screenWidth)
{
    PreviewGeometry g;
    if (page.sheetWidth <= 0)
        return g;
    const double W = std::min(screenWidth > 0 ? screenWidth : 1024, 1024);
    double b = std::nearbyint(W * 0.92 * page.sheetWidth / 210.0);
    // A height of 0 or 1 means no height was given, so A4 proportions are used.
    const double ratio = page.sheetHeight < 2 ? 297.0 / 210.0 : double(page.sheetHeight) / page.sheetWidth;
    double f = std::nearbyint(b * ratio);
    // The bound: the image keeps its proportions within the maximum size.
    const double scale = std::min({1.0, kPreviewMaxImageWidth / std::max(b, 1.0),
                                   kPreviewMaxImageHeight / std::max(f, 1.0)});
    if (scale < 1.0) {
        // f may floor to 0, in which case the height falls back to the width.
        b = std::max(1.0, std::floor(b * scale));
        f = std::floor(f * scale);
    }
    const int bw = std::max(1, RoundEven(b * 1.02));
    const int bh = f > 0 ? RoundEven(f * 1.02) : bw;
    g.size = QSize(bw, std::max(1, bh));
    g.sx = bw * 0.98 / page.sheetWidth;
    // sy equals sx so that circles and text keep their proportions.
    g.sy = g.sx;
    return g;
}

// ---- TemplateRenderer --------------------------------------------------------------

TemplateRenderer::TemplateRenderer(const PrintTemplate &t, const LoadedMix *mix, QPainter &painter,
                                   const RenderOptions &o)
    : m_t(t), m_mix(mix), m_p(painter), m_o(o)
{
    // A sheet may carry two copies of the form. The form size is then halved in one direction, and
    // the half sizes are also the offsets of the second copy used by secondForm.
    const TemplatePage &pg = t.page;
    const int sheetHeight = pg.effectiveHeight();
    m_formWidth = pg.sheetWidth;
    m_formHeight = sheetHeight;
    m_halfWidth = pg.sheetWidth / 2;
    m_halfHeight = sheetHeight / 2;
    if (pg.twoHorizontal)
        m_formWidth = m_halfWidth;
    if (pg.twoVertical)
        m_formHeight = m_halfHeight;
    // Sizes from damaged files stay within what a sheet can show (and their
    // sum within an int).
    m_sizeDelta = o.surface == RenderSurface::Printer ? std::clamp(pg.fontSizeChange, -kMaxFontPoints, kMaxFontPoints) : 0;
    m_baseSize = std::clamp((o.baseFontSize > 0 ? std::min(o.baseFontSize, kMaxFontPoints) : 9) + m_sizeDelta, 1,
                            kMaxFontPoints);
}

int TemplateRenderer::devX(double x) const
{
    // A worked example: leftSpace 10, x 20, sx 4.48 and offset 3 give RoundEven(134.4) + 3 = 137.
    return RoundEven((m_t.page.leftSpace + x) * m_o.sx) + m_o.pixelOffset;
}

int TemplateRenderer::devY(double y) const
{
    return RoundEven((m_t.page.topSpace + y) * m_o.sy) + m_o.pixelOffset;
}

int TemplateRenderer::devLen(double l) const
{
    // Lengths take neither the page margin nor the pixel offset, and always use the horizontal
    // scale.
    return RoundEven(l * m_o.sx);
}

// The vertical split wins when both flags are set; dx and dy receive the second copy's offset.
bool TemplateRenderer::secondForm(double &dx, double &dy) const
{
    dx = dy = 0;
    if (m_t.page.twoVertical) {
        dy = m_halfHeight;
        return true;
    }
    if (m_t.page.twoHorizontal) {
        dx = m_halfWidth;
        return true;
    }
    return false;
}

// Style -1 forces the next applyFont to set the style again, and the colour goes back to black.
// The font name and size are kept.
void TemplateRenderer::resetFontCache()
{
    m_fontStyle = -1;
    m_fontColour = 0;
    m_p.setPen(Qt::black);
}

// Style bits are 1 bold, 2 italic, 4 underline and 8 strikeout. setFont runs only when the style,
// size or family changed. The colour is only stored, and drawBoxedText later sets it on the pen.
void TemplateRenderer::applyFont(const QString &name, int size, int style, int colour)
{
    bool changed = false;
    if (style != m_fontStyle) {
        m_font.setBold(style & 1);
        m_font.setItalic(style & 2);
        m_font.setUnderline(style & 4);
        m_font.setStrikeOut(style & 8);
        m_fontStyle = style;
        changed = true;
    }
    if (size != m_fontSize) {
        m_font.setPointSize(size);
        m_fontSize = size;
        changed = true;
    }
    if (colour < 0)
        colour = 0;
    if (colour != m_fontColour) {
        m_fontColour = colour;
    }
    if (name != m_fontName) {
        m_font.setFamily(name);
        m_fontName = name;
        changed = true;
    }
    if (changed)
        m_p.setFont(m_font);
}

// x is the left edge, y the vertical centre of the text line and length the box width, all in
// template units. The function returns the clip box, or an empty rect when nothing is drawn.
// finalSize and textStart optionally report the size used and the pixel where the text begins.
QRect TemplateRenderer::drawBoxedText(const QString &textIn, int alignment, const QString &fontName, int colour,
                                      int size, int style, double length, double y, double x, int *finalSize,
                                      int *textStart)
{
    QString text = TrimText(textIn);
    // With field frames shown, an empty field prints "..." so that its box stays visible.
    if (m_o.fieldFrames && text.isEmpty())
        text = QStringLiteral("...");
    if (text.isEmpty() || length < 1 || y < 1)
        return QRect();

    // Sizes beyond any sheet are taken as the largest sensible one. A size of
    // 0 or an empty font name in a placement means the page's font (the print
    // font size, "Arial"), not whatever the previous value left in force: a
    // value shrunk to fit its box must not shrink the ones after it.
    const int applied = size > 0 ? std::max(1, std::min(size, kMaxFontPoints) + m_sizeDelta) : m_baseSize;
    applyFont(NotBlank(fontName) ? fontName : QStringLiteral("Arial"), applied, std::clamp(style, 0, 15), colour);

    const int left = devX(x);
    const int centre = devY(y);
    const int w = devLen(length);
    const int right = left + w;

    QFontMetrics fm(m_font, m_p.device());
    int t = fm.horizontalAdvance(text);
    // The reduced size stays in m_font and m_fontSize, so the next placement's applyFont sees a
    // size change and sets its own size.
    if (m_t.page.autoShrink && w < t) {
        int sz = m_fontSize;
        // Widths grow about in proportion to the size, so sizes well above the
        // proportional estimate cannot fit: the search starts just above it. A
        // long value in a huge font and a small box (a damaged template) would
        // otherwise load and measure hundreds of fonts for every placement.
        if (sz > 6 && t > 0) {
            // A worked example: size 72, a 100-pixel box and text 1000 pixels wide give an
            // estimate of 7.2, so the search starts at floor(9)+3 = 12. The first size tried is
            // 11.
            const double estimate = double(sz) * w / t;
            const double from = std::floor(estimate * 1.25) + 3;
            if (from < sz)
                sz = std::max(6, int(from));
        }
        do {
            if (sz <= 1)
                break;
            --sz;
            m_font.setPointSize(sz);
            fm = QFontMetrics(m_font, m_p.device());
            t = fm.horizontalAdvance(text);
        } while (w < t && sz > 5);
        m_fontSize = sz;
        m_p.setFont(m_font);
    }
    if (finalSize)
        *finalSize = m_fontSize;

    const int h = fm.height();
    const int top = centre - h / 2;
    const int bottom = top + h;

    int start;
    // Right alignment leaves up to 3 pixels free at the right edge, centring splits the spare
    // width, and anything else starts up to 2 pixels in. Text wider than its box starts at the
    // left edge. For example, w 100 and t 60 aligned right give start = right - 63.
    if (t < w && alignment == AlignRightText)
        start = right - t - std::min(3, w - t);
    else if (t < w && alignment == AlignCentreText)
        start = left + (w - t) / 2;
    else
        start = (w - t > 0) ? left + std::min(2, w - t) : left;
    if (textStart)
        *textStart = start;

    // The corners are inclusive, so the box is exactly w pixels wide and one line high.
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    m_p.save();
    m_p.setClipRect(box);
    m_p.setPen(colourOf(m_fontColour));
    // The baseline lies one ascent below the top of the line box.
    m_p.drawText(QPoint(start, top + fm.ascent()), text);
    m_p.restore();

    if (m_o.fieldFrames) {
        m_fontColour = 0;
        m_p.save();
        m_p.setPen(QPen(Qt::black, 1));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(box);
        m_p.restore();
    }
    return box;
}

// Codes of 100 and above also ask for the caption. The last two digits give alignment 1 to 3, so
// 102 gives 2, while 0 or 105 fall back to the default.
int TemplateRenderer::EffectiveAlignment(int alignmentCode, int defaultAlignment)
{
    const int a = alignmentCode % 100;
    if (a >= 1 && a <= 3)
        return a;
    return defaultAlignment;
}

QString TemplateRenderer::ComposeText(const QString &value, const QString &caption, int alignmentCode,
                                      const QString &prefix, const QString &suffix)
{
    QString text;
    // A blank value prints nothing even when a caption is set. For example, caption "Peso" and
    // value "12" give "Peso 12".
    if (alignmentCode >= 100 && NotBlank(caption))
        text = IsBlank(value) ? QString() : caption + QStringLiteral(" ") + value;
    else
        text = value;
    text = TrimText(text);
    // The prefix and suffix are added only around text that is not empty, so empty fields stay
    // empty.
    if (!text.isEmpty()) {
        if (NotBlank(prefix))
            text = prefix + QStringLiteral(" ") + text;
        if (NotBlank(suffix))
            text = text + QStringLiteral(" ") + suffix;
    }
    return text;
}

// Each placement has two independent text slots, each with its own alignment, font, colour, size,
// style, width and position. Both are drawn for the first form and again, shifted, for the second.
void TemplateRenderer::drawPlacement(const RecParDoc2 &p, const QString &value, const QString &caption,
                                     int defaultAlignment)
{
    const int a1 = EffectiveAlignment(p.Alln1, defaultAlignment);
    const int a2 = EffectiveAlignment(p.Alln2, defaultAlignment);
    const QString t1 = ComposeText(value, caption, p.Alln1, p.Prefisso, p.Suffisso);
    const QString t2 = ComposeText(value, caption, p.Alln2, p.Prefisso, p.Suffisso);
    auto draw = [&](double dx, double dy) {
        drawBoxedText(t1, a1, p.Cart1, p.Colr1, p.Size1, p.Styl1t, p.Lung1, p.y1 + dy, p.x1 + dx);
        drawBoxedText(t2, a2, p.Cart2, p.Colr2, p.Size2, p.Styl2t, p.Lung2, p.y2 + dy, p.x2 + dx);
    };
    draw(0, 0);
    double dx, dy;
    if (secondForm(dx, dy))
        draw(dx, dy);
}

// The modules string holds '1' and '0' characters. Each run of equal characters is drawn as one
// bar, narrowed by barModuleReduction percent of a module. For example, module 0.3 and reduction
// 20 give shrink 0.06, so a two-module bar at pos 5 spans xCodBar+1.5 to xCodBar+2.04. The barcode
// is drawn once, with no second-form copy.
void TemplateRenderer::drawBarcode(const RecParDoc2 &p, const QString &valueIn)
{
    if (p.DisCodBarOk || p.hCodBar <= 0 || IsBlank(valueIn))
        return;
    // A module width of 0.01 or less in the placement means the page's default width.
    const double m = p.sCodBar > 0.01 ? p.sCodBar : m_t.page.barModuleWidth;
    if (m <= 0)
        return;
    QString value = valueIn;
    if (m_t.page.barMaxLength > 0)
        value = value.left(m_t.page.barMaxLength);
    const QString modules = Code128Modules(value);
    const double shrink = m * m_t.page.barModuleReduction / 100.0;
    const int top = devY(p.yCodBar);
    const int bottom = devY(p.yCodBar + p.hCodBar);

    m_p.save();
    m_p.setPen(Qt::NoPen);
    m_p.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    qsizetype pos = 0;
    while (pos < modules.size()) {
        const QChar c = modules.at(pos);
        qsizetype k = 1;
        while (pos + k < modules.size() && modules.at(pos + k) == c)
            ++k;
        if (c == QLatin1Char('1')) {
            const double start = p.xCodBar + pos * m;
            const int x1 = devX(start);
            const int x2 = devX(start + k * m - shrink) - 1;
            // Both edges are filled, as a polygon outlined with a one-pixel pen is.
            m_p.drawRect(QRect(QPoint(x1, top), QPoint(std::max(x1, x2), bottom)));
        }
        pos += k;
    }
    m_p.restore();
    // The brush and font cache are reset so that the next text starts from a black pen.
    m_p.setBrush(Qt::NoBrush);
    resetFontCache();
}

// Figures with kind, x2, y2 or thickness of zero or less are skipped. Thumbnails without field
// frames thicken every line by 2 pixels.
void TemplateRenderer::drawFigures(double dx, double dy)
{
    for (const TemplateFigure &f : m_t.figures) {
        if (f.kind <= 0 || f.x2 <= 0 || f.y2 <= 0 || f.thickness <= 0)
            continue;
        int width = std::max(1, f.thickness);
        if (m_o.thumbnail && !m_o.fieldFrames)
            width += 2;
        int X1 = devX(f.x1 + dx), X2 = devX(f.x2 + dx);
        int Y1 = devY(f.y1 + dy), Y2 = devY(f.y2 + dy);
        if (X1 > X2)
            std::swap(X1, X2);
        if (Y1 > Y2)
            std::swap(Y1, Y2);
        QPen pen(colourOf(f.lineColour), width);
        pen.setJoinStyle(Qt::MiterJoin);
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
        const QRect r(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1));
        // The corner size is a quarter of the shorter side and the radius is half of it. For
        // example, a 100 by 60 pixel box gives c = 15 and a radius of 7.5.
        const int c = std::min(RoundEven((Y2 - Y1) / 4.0), RoundEven((X2 - X1) / 4.0));
        switch (f.kind) {
        case FigureRectangle: m_p.drawRect(r); break;
        case FigureLine: m_p.drawLine(X1, Y1, X2, Y2); break;
        case FigureRoundRect: m_p.drawRoundedRect(r, c / 2.0, c / 2.0); break;
        case FigureEllipse: m_p.drawEllipse(r); break;
        case FigureFilledRect:
            m_p.setBrush(QBrush(colourOf(f.backColour), Qt::SolidPattern));
            m_p.drawRect(r);
            break;
        case FigureFilledRoundRect:
            m_p.setBrush(QBrush(colourOf(f.backColour), Qt::SolidPattern));
            m_p.drawRoundedRect(r, c / 2.0, c / 2.0);
            break;
        default: break;
        }
        m_p.setBrush(Qt::NoBrush);
    }
    m_p.setPen(colourOf(0));
}

// When neither x2 nor y2 is set, the box is 15 units high. A missing side is derived from the
// picture's proportions. For example, a 200 by 100 picture at (10, 20) gives Y2 = 35 and X2 = 10 +
// 30 = 40.
PictureBox FitPictureBox(const TemplateImage &slot, QSize picture)
{
    double X1 = slot.x1, X2 = slot.x2, Y1 = slot.y1, Y2 = slot.y2;
    const double pw = std::max(1, picture.width());
    const double ph = std::max(1, picture.height());
    if (X2 < 1 && Y2 < 1)
        Y2 = Y1 + 15;
    if (X2 < 1)
        X2 = X1 + RoundEven(pw * (Y2 - Y1) / ph);
    else if (Y2 < 1)
        Y2 = Y1 + RoundEven(ph * (X2 - X1) / pw);
    PictureBox b;
    b.x1 = X1;
    b.y1 = Y1;
    b.w = X2 - X1;
    b.h = Y2 - Y1;
    // The picture is fitted inside the box keeping its proportions. For a 40 by 15 box and a 200
    // by 100 picture, rx 0.2 exceeds ry 0.15, so the picture is drawn 30 by 15 and, centred
    // horizontally, moves 5 units right.
    if (slot.centreX || slot.centreY) {
        const double bw = std::fabs(X2 - X1), bh = std::fabs(Y2 - Y1);
        const double rx = bw / pw, ry = bh / ph;
        double dw, dh;
        if (rx > ry) {
            dw = std::trunc(pw * ry);
            dh = bh;
        } else {
            dw = bw;
            dh = std::trunc(ph * rx);
        }
        b.w = dw;
        b.h = dh;
        if (slot.centreX)
            b.x1 = X1 + std::trunc((bw - dw) / 2);
        if (slot.centreY)
            b.y1 = Y1 + std::trunc((bh - dh) / 2);
    }
    return b;
}

void TemplateRenderer::drawPictures()
{
    double sdx, sdy;
    const bool second = secondForm(sdx, sdy);
    for (const TemplateImage &slot : m_t.images) {
        if (!slot.insert || IsBlank(slot.fileName))
            continue;
        // Picture names in templates are written in any case.
        const QString path = ExistingPathIgnoringCase(CombinePathKeep(m_o.workingFolder, slot.fileName));
        // A missing or empty picture is reported and skipped; the other slots are still drawn.
        if (!QFileInfo::exists(path)) {
            ShowError(QStringLiteral("File immagine \"") + slot.fileName + QStringLiteral("\" non trovato"));
            continue;
        }
        // JPEG and PNG pictures are decoded in memory (no temporary bitmap file).
        const QImage img = LoadImageFile(path);
        if (img.isNull() || img.width() == 0 || img.height() == 0) {
            ShowError(QStringLiteral("Attenzione immagine vuota"));
            continue;
        }
        const PictureBox b = FitPictureBox(slot, img.size());
        auto draw = [&](double dx, double dy) {
            const int l = devX(b.x1 + dx), t = devY(b.y1 + dy);
            const int r = devX(b.x1 + b.w + dx), bo = devY(b.y1 + b.h + dy);
            // The corners are normalised so that boxes given in reverse still draw.
            const QRect target(QPoint(std::min(l, r), std::min(t, bo)), QPoint(std::max(l, r) - 1, std::max(t, bo) - 1));
            if (target.width() > 0 && target.height() > 0)
                m_p.drawImage(target, img);
        };
        m_p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        draw(0, 0);
        if (second)
            draw(sdx, sdy);
    }
}

// Unless placeImprint is set, the imprint goes below the lowest figure that has a line. If
// placeImprint is set, or that position is missing or lies below 97.5% of the form height, the
// page's own imprint position is used instead, falling back to 95/99 of the height. For example, a
// form 297 high with no figures and imprintY 0 gives 285, plus 2 = 287.
ImprintPlacement ComputeImprintPlacement(const PrintTemplate &t, int formWidth, int formHeight)
{
    ImprintPlacement ip;
    double X = 0, Y = 0;
    if (!t.page.placeImprint) {
        for (const TemplateFigure &f : t.figures)
            if (f.thickness > 0)
                Y = std::max(Y, f.y2);
    }
    const double limit = formHeight * 0.975;
    if (t.page.placeImprint || Y <= 0 || Y > limit) {
        X = t.page.imprintX;
        Y = t.page.imprintY;
        if (Y <= 0 || Y > limit)
            Y = formHeight * 95.0 / 99.0;
    }
    Y += formHeight * 2.0 / 297.0;
    // Without an X position, the text is centred in a box 18.6/21 of the form width starting at 1,
    // which is 186 units on a 210-unit form. Otherwise it runs left-aligned from X to the form's
    // right edge, over at least 60 units.
    if (X <= 0) {
        ip.x = 1;
        ip.length = formWidth * 18.6 / 21.0;
        ip.alignment = AlignCentreText;
    } else {
        ip.x = X;
        ip.length = std::clamp(double(RoundEven(formWidth - X)), 60.0, 99999.0);
        ip.alignment = AlignLeftText;
    }
    ip.y = Y;
    return ip;
}

void TemplateRenderer::drawImprint(double dx, double dy)
{
    if (m_t.page.suppressImprint)
        return;
    const ImprintPlacement ip = ComputeImprintPlacement(m_t, m_formWidth, m_formHeight);
    drawBoxedText(ImprintText(), ip.alignment, QStringLiteral("Arial"), 0, 6, 0, ip.length, ip.y + dy, ip.x + dx);
}

void TemplateRenderer::drawHeaderRows()
{
    static const LoadedMix empty;
    // Without a mix, a shared empty one is used, so the header values come out empty.
    const LoadedMix &mix = m_mix ? *m_mix : empty;
    for (int n = 1; n <= PrintTemplate::HeaderRows; ++n) {
        const RecParDoc2 &p = m_t.header[size_t(n - 1)];
        // A row is skipped only when neither text slot is active and it has no enabled barcode.
        if (!p.isActive() && (p.DisCodBarOk || p.hCodBar <= 0))
            continue;
        const QString value = HeaderValue(n, mix);
        if (p.isActive())
            drawPlacement(p, value, HeaderCaption(n), HeaderDefaultAlignment(n));
        drawBarcode(p, value);
    }
}

void TemplateRenderer::drawDetailRows()
{
    static const LoadedMix empty;
    const LoadedMix &mix = m_mix ? *m_mix : empty;
    // Each of the four tables covers a range of rows. When shiftBase is positive, each row moves
    // down (row - shiftBase) times detailStep. For example, step 6, shiftBase 1 and row 3 give a
    // shift of 12.
    const int step = m_t.page.detailStep;
    for (int table = 0; table < 4; ++table) {
        const DetailRowSpan span = DetailTableRows(table);
        for (int row = span.first; row <= span.last; ++row) {
            const double shift = span.shiftBase > 0 ? double(row - span.shiftBase) * step : 0.0;
            for (int n = 1; n <= PrintTemplate::DetailRows; ++n) {
                // The placement is copied so that the row shift does not change the template.
                RecParDoc2 p = m_t.detail[size_t(table)][size_t(n - 1)];
                if (!p.isActive() && (p.DisCodBarOk || p.hCodBar <= 0))
                    continue;
                const QString value = ComponentValue(n, row, mix);
                p.y1 += shift;
                p.y2 += shift;
                if (p.isActive())
                    drawPlacement(p, value, ComponentCaption(n), ComponentDefaultAlignment(n));
                // The barcode uses the template's own placement, without the row shift.
                drawBarcode(m_t.detail[size_t(table)][size_t(n - 1)], value);
            }
        }
    }
}

void TemplateRenderer::drawConstants()
{
    for (const TemplateConstant &c : m_t.constants) {
        const RecParDoc2 &p = c.place;
        if (!p.isActive() && (p.DisCodBarOk || p.hCodBar <= 0))
            continue;
        // Constants take no caption and default to left alignment; their text has its letterhead
        // placeholders expanded first.
        const QString text = ExpandLetterheadPlaceholders(c.text);
        if (p.isActive())
            drawPlacement(p, text, QString(), AlignLeftText);
        drawBarcode(p, text);
    }
}

// Pictures go first so that figures and text are drawn over them. The imprint comes last, once per
// form.
void TemplateRenderer::drawPage()
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSize(m_baseSize);
    m_fontName = QStringLiteral("Arial");
    m_fontSize = m_font.pointSize();
    m_p.setFont(m_font);
    m_p.setBrush(Qt::NoBrush);
    m_p.setRenderHint(QPainter::TextAntialiasing, true);

    // On a preview, the sheet gets a grey outline and a black drop shadow along its right and
    // bottom edges, 6 pixels deep and starting 6 pixels in from the corners.
    if (m_o.surface == RenderSurface::Preview) {
        const int left = m_o.pixelOffset, top = m_o.pixelOffset;
        const int right = RoundEven(m_t.page.sheetWidth * m_o.sx) + m_o.pixelOffset;
        const int bottom = RoundEven(m_t.page.effectiveHeight() * m_o.sy) + m_o.pixelOffset;
        m_p.setPen(QColor(128, 128, 128));
        m_p.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        m_p.setPen(Qt::black);
        for (int i = 0; i <= 5; ++i) {
            m_p.drawLine(right + i, top + 6, right + i, bottom + i);
            m_p.drawLine(left + 6, bottom + i, right + i, bottom + i);
        }
    }

    resetFontCache();

    drawPictures();
    drawFigures(0, 0);
    double dx, dy;
    if (secondForm(dx, dy))
        drawFigures(dx, dy);
    drawHeaderRows();
    drawDetailRows();
    drawConstants();
    drawImprint(0, 0);
    if (secondForm(dx, dy))
        drawImprint(dx, dy);
}

// ---- jobs ---------------------------------------------------------------------------

bool PrintJobTarget::begin(QPainter &painter)
{
    // Subclasses supply the device; end and abort can add their own clean-up.
    return painter.begin(device());
}

bool PrintJobTarget::end(QPainter &painter)
{
    return painter.end();
}

void PrintJobTarget::abort(QPainter &painter)
{
    if (painter.isActive())
        painter.end();
}

struct PdfJobTarget::Impl
{
    QString path;
    std::unique_ptr<QPdfWriter> writer;
};

// The writer works at 300 dpi, and template units are converted to millimetres. For example,
// sheetWidth 2100 in tenths gives 210 mm. Sizes within half a millimetre of 210 by 297 become the
// standard A4 size. Zero margins keep template coordinates on the page edge.
PdfJobTarget::PdfJobTarget(const QString &path, const TemplatePage &page) : d(std::make_unique<Impl>())
{
    d->path = path;
    d->writer = std::make_unique<QPdfWriter>(path);
    d->writer->setResolution(300);
    const double unit = MillimetresPerTemplateUnit(page);
    const double w = page.sheetWidth * unit;
    const double h = page.effectiveHeight() * unit;
    // Page sizes are given upright; a sheet wider than high is a landscape page.
    QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter, QString(),
                   QPageSize::FuzzyMatch);
    if (std::fabs(w - 210) < 0.5 && std::fabs(h - 297) < 0.5)
        size = QPageSize(QPageSize::A4);
    d->writer->setPageLayout(QPageLayout(size, w > h ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
    d->writer->setCreator(QStringLiteral("Quarzandiro"));
}

PdfJobTarget::~PdfJobTarget() = default;

QPaintDevice *PdfJobTarget::device()
{
    return d->writer.get();
}

bool PdfJobTarget::end(QPainter &painter)
{
    const bool ok = painter.end();
    // Destroying the writer finishes the file. The job succeeds only if the painter ended and the
    // file is not empty.
    d->writer.reset();
    return ok && QFileInfo(d->path).size() > 0;
}

// An aborted job deletes whatever part of the file was written.
void PdfJobTarget::abort(QPainter &painter)
{
    if (painter.isActive())
        painter.end();
    d->writer.reset();
    QFile::remove(d->path);
}

// ---- documents -----------------------------------------------------------------------

bool TemplateIsUsable(const PrintTemplate &t)
{
    // A template is usable only when both sheetWidth and detailStep are positive.
    return t.page.sheetWidth > 0 && t.page.detailStep > 0;
}

// When the exact path does not exist, the first file in the same folder whose name matches
// ignoring case is returned. If none matches, the path comes back unchanged.
QString ExistingPathIgnoringCase(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return path;
    const QDir dir = fi.dir();
    const QString wanted = fi.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (QString::compare(entry, wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return path;
}

// For a PDF request, each candidate base name is tried with the "Pmp" extension. The first one
// that exists and loads as a usable template wins; otherwise the name is looked up in the working
// folder.
QString TemplatePathForRequest(const QString &name, bool pdfRequest)
{
    const QString folder = WorkingFolder();
    if (pdfRequest) {
        for (const QString &base : PdfLookupBaseNames(BaseNameSafe(name))) {
            // The editor names its duplicates "_Pdf", the lookup asks for "_PDF".
            const QString path =
                ExistingPathIgnoringCase(CombinePath(folder, ReplaceExtension(base, QStringLiteral("Pmp"))));
            if (!QFileInfo::exists(path))
                continue;
            PrintTemplate probe;
            LoadTemplateFile(probe, path);
            if (TemplateIsUsable(probe))
                return path;
        }
    }
    return ExistingPathIgnoringCase(CombinePath(folder, name));
}

static RenderOptions baseOptions()
{
    RenderOptions o;
    o.fieldFrames = ShowFieldFrames();
    o.baseFontSize = MixGlobal().local.printFontSize;
    o.workingFolder = WorkingFolder();
    return o;
}

// A sheet width above 1000 is read as tenths of a millimetre, so 2100 means 210 mm.
double MillimetresPerTemplateUnit(const TemplatePage &page)
{
    // Templates are in millimetres or in tenths of a millimetre.
    return page.sheetWidth > 1000 ? 0.1 : 1.0;
}

QImage NewPreviewImage(const TemplatePage &page, const PreviewGeometry &g)
{
    QImage img(g.size, QImage::Format_RGB32);
    // The bitmap's resolution is the scale the sheet is drawn at, so that
    // fonts, their shrinking and their clipping are those of the paper.
    const int dotsPerMetre = std::max(1, int(std::lround(g.sx / MillimetresPerTemplateUnit(page) * 1000.0)));
    img.setDotsPerMeterX(dotsPerMetre);
    img.setDotsPerMeterY(dotsPerMetre);
    return img;
}

void RenderPreviewBitmap(const PrintTemplate &t, const LoadedMix &mix, bool thumbnail, int screenWidth)
{
    const PreviewGeometry g = PreviewGeometryFor(t.page, screenWidth > 0 ? screenWidth : ScreenWidthForPreview());
    QImage img = NewPreviewImage(t.page, g);
    img.fill(Qt::white);
    RenderOptions o = baseOptions();
    o.surface = RenderSurface::Preview;
    o.sx = g.sx;
    o.sy = g.sy;
    o.pixelOffset = 3;
    o.thumbnail = thumbnail;
    {
        QPainter p(&img);
        TemplateRenderer r(t, &mix, p, o);
        r.drawPage();
    }
    PreviewMapping m;
    // The mapping records the same offset of 3 that the drawing used.
    m.pixelOffset = 3;
    m.topSpace = t.page.topSpace;
    m.leftSpace = t.page.leftSpace;
    m.sx = g.sx;
    m.sy = g.sy;
    SetPreviewBitmap(img, m);
}

bool RenderOnJob(const PrintTemplate &t, const LoadedMix &mix, PrintJobTarget &job, int copies)
{
    QPainter p;
    bool ok = job.begin(p);
    if (ok) {
        QPaintDevice *dev = job.device();
        RenderOptions o = baseOptions();
        o.surface = RenderSurface::Printer;
        o.pixelOffset = 0;
        // The scale maps the sheet onto the whole device. A sheet height of 0 or 1 reuses the
        // horizontal scale.
        o.sx = double(dev->width()) / t.page.sheetWidth;
        o.sy = t.page.sheetHeight > 1 ? double(dev->height()) / t.page.sheetHeight : o.sx;
        // The copies are pages of one job: a job (and a PDF writer) ends once.
        for (int i = 0; ok && i < std::max(1, copies); ++i) {
            if (i > 0) {
                // Further copies need a paged device; any other device fails the job.
                auto *paged = dynamic_cast<QPagedPaintDevice *>(dev);
                ok = paged && paged->newPage();
                if (!ok)
                    break;
            }
            TemplateRenderer r(t, &mix, p, o);
            r.drawPage();
        }
        if (ok)
            ok = job.end(p);
    }
    // On any failure the job is aborted, which deletes a partial PDF, and an error is shown.
    if (!ok) {
        job.abort(p);
        ShowError(QStringLiteral("Durante la stampa"));
    }
    return ok;
}

bool PrintDocument(const QString &templateName, bool toPreview, bool pdfRequest, bool reportErrors,
                   const LoadedMix &mix, PrintJobTarget *job, int copies, bool thumbnail)
{
    // Errors are shown only when reportErrors is set; the result is false either way.
    if (IsBlank(templateName)) {
        if (reportErrors)
            ShowError(QStringLiteral("File parametri documento non definito"));
        return false;
    }
    const QString path = TemplatePathForRequest(templateName, pdfRequest);
    // The template is loaded as the current one, which later code reads through CurrentTemplate.
    LoadTemplate(path);
    const PrintTemplate &t = CurrentTemplate();
    if (!TemplateIsUsable(t)) {
        if (reportErrors)
            ShowError(QStringLiteral("Parametri foglio non definiti (") + templateName + QStringLiteral(")"));
        return false;
    }
    WaitCursor wait;
    // A preview always reports success once the template is usable.
    if (toPreview) {
        RenderPreviewBitmap(t, mix, thumbnail);
        return true;
    }
    // Without a job nothing is printed, and no message is shown.
    if (!job)
        return false;
    return RenderOnJob(t, mix, *job, copies);
}
