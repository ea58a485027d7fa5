/*
 * A single program-wide entry set; ResetShellWindows empties it and is registered with the
 * program-state resets.
 */
#include "app/ui/shellwindows.h"

#include "foundation/programstate.h"

namespace {
ShellWindowEntries g_entries;
}

ShellWindowEntries &ShellWindows()
{
    return g_entries;
}

void ResetShellWindows()
{
    g_entries = ShellWindowEntries();
}
[[maybe_unused]] static const bool resetShellWindowsRegistered = RegisterStateReset(&ResetShellWindows);
