/*
 * Holds the print mode in one file-local variable that starts as Table.
 */
#include "tableprint/printmode.h"

namespace {
PrintMode g_mode = PrintMode::Table;
}

PrintMode CurrentPrintMode()
{
    return g_mode;
}

void SetPrintMode(PrintMode mode)
{
    g_mode = mode;
}

void ResetPrintMode()
{
    g_mode = PrintMode::Table;
}
