#pragma once
// The rich text the program writes and reads: a small subset of RTF (plain
// paragraphs, font name and size, bold and italic) over QTextDocument, in the
// Windows-1252 code page with \u escapes for the characters it lacks. Plain
// ".txt" files open too.
#include <QByteArray>
#include <QString>

#include "platform/filewrite.h"

class QTextDocument;

// The document as RTF.
QByteArray RtfFromDocument(const QTextDocument &doc);
// Replaces the document's text with the RTF. Unknown control words and
// destinations ({\*...}, pictures, style sheets, headers…) are skipped.
void DocumentFromRtf(const QByteArray &rtf, QTextDocument &doc);
// True when the bytes start like an RTF file.
bool LooksLikeRtf(const QByteArray &bytes);

// Reads a rich text or plain text file (a regular file, at most 16 MB) into the
// document. Plain text keeps the document's default font; it is read as UTF-8
// when it is valid UTF-8, else as Windows-1252. False with the reason.
bool LoadTextDocumentFile(const QString &path, QTextDocument &doc, QString &error);
// Writes the document as RTF, whole.
WriteResult SaveRtfFile(const QString &path, const QTextDocument &doc);
