#pragma once
// The fixed part of a record file (lines 1–98) as one table: each line's
// field, its kind and its reading limits. Writer, reader and the field list
// of the command-line companion walk the same table, so they cannot disagree.
#include <QString>

#include <vector>

#include "mix/loadedmix.h"

struct RecordField
{
    enum Kind { Text, Int, Bool, Real, Age };
    const char *name; // the entry window's control name (or the model member)
    Kind kind;
    int limit;        // Int: number of list entries (0 = unlimited); Age: default
    void *(*at)(LoadedMix &m);
};

// Lines 1–98 in file order.
const std::vector<RecordField> &RecordFields();
// Texts kept at the head of the reserved lines (99 on), in file order; a
// record written before they existed reads them as empty.
const std::vector<RecordField> &RecordReservedFields();
// The stored text of a field (booleans "1"/"0", integers decimal, reals FormatStoredReal).
QString RecordFieldText(const RecordField &f, LoadedMix &m);
