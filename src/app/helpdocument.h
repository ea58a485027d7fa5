#pragma once
// Reading the documents the information windows show: rich text (".rtf"),
// HTML pages and plain text files.
#include <QByteArray>
#include <QString>

class QTextDocument;

// Fills `doc` from a file: ".rtf" through ReadRtfIntoDocument, ".htm" and
// ".html" as HTML, anything else as plain Windows-1252 text. False (and `doc`
// left empty) when the file is missing, not a regular file or larger than 16 MB.
bool LoadDocumentFile(const QString &path, QTextDocument &doc);

// The documents' rich text: paragraphs, line breaks, tabs, font names and
// sizes, bold, italic, underline, paragraph alignment and left indent, characters escaped as
// \'hh (Windows-1252) or \uN; font, colour and style tables and any other
// destination are skipped. Replaces the document's content.
void ReadRtfIntoDocument(const QByteArray &rtf, QTextDocument &doc);
