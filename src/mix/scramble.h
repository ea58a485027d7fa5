#pragma once
// The keyed line scrambling of the record, table and access-control files.
// Works on the Windows-1252 code of each character: the key character is
// exclusive-or'ed into the code, and the result replaces the character when it
// is 32 or more. The same call scrambles and unscrambles any text without
// characters below 32; writers clean their lines first for that reason.
#include <QByteArray>
#include <QString>

// Characters outside the code page are taken as "?", as they would be written.
QString ScrambleText(const QString &text);
// The same on 8-bit codes.
QByteArray ScrambleBytes(const QByteArray &bytes);
