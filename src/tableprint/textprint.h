#pragma once
// Fixed-pitch text print of a grid ("Testo -> Word"): the text-print
// parameters held for the run, and the building of the text lines that the
// text preview shows. Every line starts with one blank.
#include <QSet>
#include <QString>
#include <QStringList>

#include "foundation/textgrid.h"

struct TextPrintParams
{
    int sheetWidthPortrait = 210;  // mm, "Larghezza foglio mm"
    int sheetWidthLandscape = 297; // mm
    bool landscape = false;        // read from the printer after its set-up
    int fontSize = 9;              // "Dimensione carattere"
    int lineSpacing = 1;           // "Interlinea": value - 1 empty lines between rows
    bool horizontalRule = false;   // "Riga separatrice orizzontale"
    bool verticalRule = false;     // "Riga separatrice verticale"
    bool stacked = false;          // "Stampare i dati su più righe"
    int extraLines = 0;            // "Righe aggiuntive" (split layout when above 0; at most 10 used)
    bool truncateWords = false;    // "Troncare le parole"
};

TextPrintParams &TextPrintParameters();
// Widths of 10 or less become 210 and 297, a size below 4 becomes 9, a spacing above 300 becomes 1.
void ApplyTextPrintLimits(TextPrintParams &p);
// Back to the start-up values and an empty text; for tests.
void ResetTextPrint();

// The text font: "Courier New" at the text-print size.
QString TextPrintFontName();

struct TextPrintRequest
{
    TextGrid grid;            // row 0: column titles
    QString mask;             // "S"/"N" per column; empty = "SSSSSSSSS"
    QSet<int> leftColumns;    // left-aligned columns (0…255)
    int lastTableRow = 0;     // 0 or -3: the last row; -3 also: no rule under the titles
    int lastRow = -1;         // below 0: the grid's last row
    int firstRow = 0;         // first row measured for the column widths
};

// The status line of the text preview after a layout ("Larghezza stampa car. …").
struct TextPrintStatus
{
    QString text;
    bool tooWide = false; // shown red, else blue
};

// Limits applied, text emptied, font size taken.
void TextPrintBegin();
// Appends to the pending line and adds it to the text; a new pending line " " starts.
void TextPrintLine(const QString &text);
void TextPrintGrid(const TextPrintRequest &request);

// The text built since TextPrintBegin (the pending line not included).
const QStringList &TextPrintLines();
// The font size of the text as set by TextPrintBegin.
int TextPrintFontSize();
const TextPrintStatus &TextPrintStatusLine();

// Line length in characters for a sheet width and font size:
// rnd(width * 0.91 / (size * 0.21)) - 1.
int TextPrintLineChars(int sheetWidthMm, int fontSize);
