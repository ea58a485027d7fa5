#pragma once
// Code 128 bar codes as the renderer draws them: code set B only, FNC1 in the
// first data position, modulo-103 check symbol, no quiet zone.
#include <QList>
#include <QString>

// Element widths (bar, space, …) of symbol value 0..106 (103 Start A, 104
// Start B, 105 Start C, 106 Stop); empty outside that range.
QString Code128Pattern(int value);

// Symbol values of a text: Start B, FNC1, one value per character (code − 32;
// characters outside 32..126 as 31, the "?"), the check value, Stop.
QList<int> Code128Values(const QString &text);

// The whole symbol as modules: "1" for a bar module, "0" for a space module.
QString Code128Modules(const QString &text);
