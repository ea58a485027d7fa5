#pragma once
// The program's process-wide state (settings in force, today, the current
// table, record and template, ...) lives with the module that owns it. Each
// module registers the reset of its state here, so that tests put the whole
// program back to its start in one call, whichever modules they link.
using StateReset = void (*)();

// Registers a reset (at static initialisation: only modules that are linked
// in have state to reset). Returns true, for use in an initialiser.
bool RegisterStateReset(StateReset reset);
// Runs every registered reset. Does not change the program folder.
void ResetProgramState();
