#pragma once
// The print template: where and how every printable value of a load goes on the
// sheet, the lines and boxes of the form, up to four pictures and the sheet
// settings. One template is held in memory at a time (CurrentTemplate); the
// routines below also work on any PrintTemplate value.
#include <QString>
#include <QStringList>

#include <array>

// Placement of one printable value: two independent positions and a bar code.
struct RecParDoc2
{
    QString Cart1, Cart2;   // font names
    int Alln1 = 0, Alln2 = 0;   // alignment code: %100 → 0 default, 1 left, 2 centre, 3 right; +100 caption
    int Styl1t = 0, Styl2t = 0; // font style 0..15: bold 1, italic 2, underline 4, strike-out 8
    int Size1 = 0, Size2 = 0;   // points
    int Colr1 = 0, Colr2 = 0;   // 0x00BBGGRR
    double Lung1 = 0, Lung2 = 0; // box length; 0 = position not used
    double x1 = 0, x2 = 0;
    double y1 = 0, y2 = 0;       // centre line of the text
    double xCodBar = 0, yCodBar = 0, hCodBar = 0, sCodBar = 0;
    bool DisCodBarOk = false;
    bool DisParamOk = false;
    QString Prefisso, Suffisso;

    bool isActive() const { return !DisParamOk && (Lung1 > 0 || Lung2 > 0); }
    bool operator==(const RecParDoc2 &) const = default;
};

enum FigureKind {
    FigureNone = 0,
    FigureRectangle = 1,
    FigureLine = 2,
    FigureRoundRect = 3,
    FigureEllipse = 4,
    FigureFilledRect = 5,
    FigureFilledRoundRect = 6,
};

// The texts the editor shows for a figure kind ("1-Rettangolo" …); empty for 0.
QString FigureKindText(int kind);

struct TemplateFigure
{
    int kind = FigureNone;
    int lineColour = 0;
    int backColour = 0;
    int thickness = 1; // device pixels; 0 = row not drawn
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    QString note;
    bool operator==(const TemplateFigure &) const = default;
};

struct TemplateImage
{
    bool insert = false;
    QString fileName;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0; // x2 or y2 = 0: derived from the picture's aspect ratio
    bool centreX = true, centreY = true;
    bool operator==(const TemplateImage &) const = default;
};

struct TemplatePage
{
    int sheetHeight = 0;          // 1  below 2: width × 297 / 210
    int sheetWidth = 0;           // 2
    int detailStep = 0;           // 3
    int topSpace = 0;             // 4
    int leftSpace = 0;            // 5
    bool placeImprint = false;    // 6
    int imprintX = 1;             // 7
    int imprintY = 279;           // 8
    bool twoVertical = false;     // 9
    bool stretchDraw = false;     // 10
    bool twoHorizontal = false;   // 11
    int fontSizeChange = 0;       // 12 printer only
    int barModuleReduction = 0;   // 13 percent
    bool autoShrink = true;       // 14 stored inverted
    double barModuleWidth = 0;    // 15
    int barMaxLength = 0;         // 16
    bool detailColumns = false;   // 17 stored and edited, not drawn
    int detailColumnCount = 0;    // 18
    double detailColumnWidth = 0; // 19
    bool suppressImprint = false; // 20

    // The height every drawing step uses.
    int effectiveHeight() const;
    bool operator==(const TemplatePage &) const = default;
};

struct TemplateConstant
{
    QString text;
    RecParDoc2 place;
    bool operator==(const TemplateConstant &) const = default;
};

enum DetailTable { DetailAggregati = 0, DetailCemento = 1, DetailAcqua = 2, DetailAdditivo = 3 };

struct PrintTemplate
{
    static constexpr int HeaderRows = 240;
    static constexpr int DetailRows = 60;
    static constexpr int ConstantRows = 240;
    static constexpr int FigureRows = 180;
    static constexpr int ImageSlots = 4;

    QString description;
    TemplatePage page;
    std::array<RecParDoc2, HeaderRows> header;                     // index n-1 prints header value n
    std::array<std::array<RecParDoc2, DetailRows>, 4> detail;      // [DetailTable][n-1]
    std::array<TemplateConstant, ConstantRows> constants;
    std::array<TemplateFigure, FigureRows> figures;
    std::array<TemplateImage, ImageSlots> images;

    bool operator==(const PrintTemplate &) const = default;
};

// The first line of every template file.
QString TemplateSignature();
// Number of lines of a complete file.
constexpr int TemplateFileLines = 17754;

struct TemplateLoadResult
{
    bool opened = false;      // the file could be opened
    bool signatureOk = false; // its first line is the signature
    bool badNumbers = false;  // some numeric line did not convert (reported already)
};

// Defaults of a new template.
void ResetTemplate(PrintTemplate &t);
// Resets, then reads the file. A missing file leaves the defaults without a
// message; a wrong first line shows "File parametri errato"; unconvertible
// numbers give 0 and one "Dati numerici errati -> path" after reading.
TemplateLoadResult LoadTemplateFile(PrintTemplate &t, const QString &path);
// Parses the file's bytes (same rules; `path` only names the file in messages).
TemplateLoadResult ParseTemplate(PrintTemplate &t, const QByteArray &bytes, const QString &path);
// The file's bytes (Windows-1252, CR LF).
QByteArray SerializeTemplate(const PrintTemplate &t);
// Writes the whole file; on failure shows an error and returns false.
bool SaveTemplateFile(const PrintTemplate &t, const QString &path);

// The process-wide template in memory and the routines that work on it.
PrintTemplate &CurrentTemplate();
bool LoadTemplate(const QString &path);
bool SaveTemplate(const QString &path);
void ResetTemplate();
// Restores the defaults of the process-wide template; for tests.
void ResetTemplateState();

// Names of the PDF duplicates of a template base name: the editor's form
// (base + "_Pdf") and the two forms the renderer looks for ("_PDF", "PDF").
QString PdfDuplicateBaseName(const QString &baseName);
QStringList PdfLookupBaseNames(const QString &baseName);
