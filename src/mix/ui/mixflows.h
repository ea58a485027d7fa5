#pragma once
// The record commands: open a load in the entry window (new, view, modify)
// and delete a load, on the current number and year chosen with the picker.
#include "mix/ui/eddati.h"
#include "mix/ui/legnum.h"

// Opens the current record in the entry window; returns whether it was saved.
bool OpenMixRecord(int mode);
// Asks and deletes the current record.
void DeleteMixRecord();
