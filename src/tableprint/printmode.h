#pragma once
// The process-wide print mode: which of the two table prints runs next. It is
// "Tabellare" at start-up, is never stored, and is set whenever one of the two
// print-parameter windows closes.
enum class PrintMode { Text = 0, Table = 1 }; // the index of " Prossima stampa "

PrintMode CurrentPrintMode();
void SetPrintMode(PrintMode mode);
// Back to "Tabellare"; for tests.
void ResetPrintMode();
