#pragma once
// The template renderer: draws a loaded mix through a print template onto the
// preview bitmap, a printer or a PDF file. Everything here paints on a
// QPainter; the printer dialogs live in printing/ui.
#include <QFont>
#include <QImage>
#include <QString>

#include <memory>

#include "printing/catalogue.h"
#include "printing/template.h"

class QPainter;
class QPaintDevice;
struct LoadedMix;

// What the bitmap preview needs to turn a pixel back into template units.
struct PreviewMapping
{
    int pixelOffset = 3;
    int topSpace = 0;
    int leftSpace = 0;
    double sx = 1;
    double sy = 1;
};

// ---- process-wide state ----------------------------------------------------

// The preview bitmap of the last preview run (null when none was drawn yet).
const QImage *PreviewBitmap();
PreviewMapping PreviewBitmapMapping();
// Replaces the preview bitmap (the grid print engine draws its previews here too).
void SetPreviewBitmap(const QImage &image, const PreviewMapping &mapping);
// Draw a frame around every value box and "..." for empty values.
bool ShowFieldFrames();
void SetShowFieldFrames(bool on);
// Forgets the preview bitmap and the switch; for tests.
void ResetRendererState();

// The web address printed in the imprint line.
QString ImprintWebAddress();
// "Stampato con Quarzandiro - " + the web address.
QString ImprintText();

// Bounds of the preview bitmap: a sheet asking for more (a template in tenths
// of a millimetre, a very long roll) is drawn at a smaller scale.
constexpr int kPreviewMaxImageWidth = 1920;
constexpr int kPreviewMaxImageHeight = 3840;

// Size and scale of the preview bitmap of a sheet, for a screen `screenWidth`
// pixels wide (the rule uses at most 1024).
struct PreviewGeometry
{
    QSize size;
    double sx = 0;
    double sy = 0;
};
PreviewGeometry PreviewGeometryFor(const TemplatePage &page, int screenWidth);
// Millimetres in one template unit (a sheet wider than 1000 units is in tenths).
double MillimetresPerTemplateUnit(const TemplatePage &page);
// A blank preview bitmap of that geometry whose resolution matches the scale
// the sheet is drawn at (text keeps its printed size relative to the sheet).
QImage NewPreviewImage(const TemplatePage &page, const PreviewGeometry &g);
// Width of the primary screen, 1024 when there is none (or the override).
int ScreenWidthForPreview();
// Fixes the screen width the preview rule uses (0 = the real screen); the
// command-line companion draws as on a screen 1024 pixels wide.
void SetPreviewScreenWidthOverride(int width);

// Round to nearest, ties to even.
int RoundEven(double v);

// The template point (whole units) under a pixel of a preview: the pixel
// offset is kept when it is 1 or less, otherwise reduced by 2, and subtracted
// as if it were in template units.
QPoint PreviewPointToTemplate(const PreviewMapping &mapping, QPoint pixel);

// ---- one drawing run ----------------------------------------------------------

enum class RenderSurface { Preview, Printer };

struct RenderOptions
{
    RenderSurface surface = RenderSurface::Preview;
    double sx = 1;
    double sy = 1;
    int pixelOffset = 3;
    bool fieldFrames = false;
    bool thumbnail = false;
    int baseFontSize = 9;      // "Dimensioni carattere di stampa"
    QString workingFolder;     // where bare picture names are looked up
};

// Draws one page of a template; holds the state of one run (font cache, scale).
class TemplateRenderer
{
public:
    TemplateRenderer(const PrintTemplate &t, const LoadedMix *mix, QPainter &painter, const RenderOptions &o);

    // Steps 2 to 5 of a page: font, sheet outline (preview), pictures, figures,
    // header rows, detail tables, constants, imprint.
    void drawPage();

    // Pieces, exposed for tests.
    int devX(double x) const;
    int devY(double y) const;
    int devLen(double l) const;
    // Returns the rectangle of the text box drawn (null when nothing was drawn)
    // and, through `finalSize`, the point size used after any reduction.
    QRect drawBoxedText(const QString &text, int alignment, const QString &fontName, int colour, int size,
                        int style, double length, double y, double x, int *finalSize = nullptr,
                        int *textStart = nullptr);
    // Value composition of one active placement (both positions, second form).
    void drawPlacement(const RecParDoc2 &p, const QString &value, const QString &caption, int defaultAlignment);
    void drawBarcode(const RecParDoc2 &p, const QString &value);
    void drawFigures(double dx, double dy);
    void drawPictures();
    void drawImprint(double dx, double dy);
    void drawHeaderRows();
    void drawDetailRows();
    void drawConstants();

    int formWidth() const { return m_formWidth; }
    int formHeight() const { return m_formHeight; }
    int halfWidth() const { return m_halfWidth; }
    int halfHeight() const { return m_halfHeight; }

    // Text of one position after caption, prefix and suffix.
    static QString ComposeText(const QString &value, const QString &caption, int alignmentCode,
                               const QString &prefix, const QString &suffix);
    static int EffectiveAlignment(int alignmentCode, int defaultAlignment);

private:
    void resetFontCache();
    void applyFont(const QString &name, int size, int style, int colour);
    bool secondForm(double &dx, double &dy) const;

    const PrintTemplate &m_t;
    const LoadedMix *m_mix;
    QPainter &m_p;
    RenderOptions m_o;
    int m_formWidth = 0, m_formHeight = 0, m_halfWidth = 0, m_halfHeight = 0;
    int m_sizeDelta = 0;
    int m_baseSize = 9; // the page's font size on this surface

    // Font cache: properties last applied to the surface.
    QFont m_font;
    QString m_fontName;
    int m_fontSize = -1;
    int m_fontStyle = -1;
    int m_fontColour = -1;
};

// Fitted box of a picture in template units (steps 3 and 4 of the picture rule).
struct PictureBox
{
    double x1 = 0, y1 = 0, w = 0, h = 0;
};
PictureBox FitPictureBox(const TemplateImage &slot, QSize picture);

// Where the imprint line goes, in template units of the first form.
struct ImprintPlacement
{
    double x = 0;
    double y = 0;
    double length = 0;
    int alignment = AlignCentreText;
};
ImprintPlacement ComputeImprintPlacement(const PrintTemplate &t, int formWidth, int formHeight);

// ---- whole documents -----------------------------------------------------------

// A printing surface: a printer job or a PDF file. begin() starts the job,
// end() finishes it, abort() throws it away.
class PrintJobTarget
{
public:
    virtual ~PrintJobTarget() = default;
    virtual QPaintDevice *device() = 0;
    virtual bool begin(QPainter &painter);
    virtual bool end(QPainter &painter);
    virtual void abort(QPainter &painter);
};

// PDF output: one page of the sheet's size (A4 for 210 × 297), 300 dpi.
class PdfJobTarget : public PrintJobTarget
{
public:
    PdfJobTarget(const QString &path, const TemplatePage &page);
    ~PdfJobTarget() override;
    QPaintDevice *device() override;
    bool end(QPainter &painter) override;
    void abort(QPainter &painter) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The path itself when it exists, else the file of its folder whose name
// differs only in case (template names are typed by users and the editor
// writes its PDF duplicates as "_Pdf"), else the path unchanged.
QString ExistingPathIgnoringCase(const QString &path);

// Path of the template a request draws: the working folder + name, or for a
// PDF request the "_PDF" / "PDF" duplicate when it is usable.
QString TemplatePathForRequest(const QString &name, bool pdfRequest);

// Whether a template can be drawn (sheet width and detail step above 0).
bool TemplateIsUsable(const PrintTemplate &t);

// Draws one page of `t` onto the preview bitmap (which it replaces).
void RenderPreviewBitmap(const PrintTemplate &t, const LoadedMix &mix, bool thumbnail = false,
                         int screenWidth = 0);
// Draws `copies` pages (at least one) on one print job; false (job aborted,
// "Durante la stampa" shown) when drawing failed.
bool RenderOnJob(const PrintTemplate &t, const LoadedMix &mix, PrintJobTarget &job, int copies = 1);

// The renderer's entry point: loads the named template (the extension already
// put on) into the template in memory and draws the load on the preview
// bitmap, or `copies` times on the print job. Returns whether something was
// drawn without failure.
bool PrintDocument(const QString &templateName, bool toPreview, bool pdfRequest, bool reportErrors,
                   const LoadedMix &mix, PrintJobTarget *job = nullptr, int copies = 1,
                   bool thumbnail = false);
