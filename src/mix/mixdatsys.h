#pragma once
// Editing of the current SSA table: cell entry, the recalculation of the
// aggregate masses from the percentages, the row and column buffers and the
// custom class headers. No widgets: the editor window calls these on the
// current table (or a test on its own table).
#include <QString>
#include <QStringList>

#include "mix/ssatable.h"

// The grid's first editable row and column (rows 0–1 and column 0 are headers).
constexpr int kSsaFirstDataRow = 2;
constexpr int kSsaLastRow = kSsaRows - 1;
constexpr int kSsaLastCol = kSsaCols - 1;
bool IsSsaMassColumn(int col); // 4, 6, …, 38

// A cell left with Enter or Tab: cleaned, "+" takes the value above, numbers
// reformatted with the column's setting (text that is not a number stays, with
// "Valore numerico errato (…)"), then the totals. Returns whether the cell was
// reformatted (so the totals ran).
bool SsaCellEntered(SsaTable &t, int row, int col, const MixNumberCodes &codes);
// Where Enter moves from a cell: one row down; from the last row back to row 2
// of the next column (of the same column when it is the last one).
void SsaCellAfterEnter(int &row, int &col);

// "Ricalcola": for every class, the aggregate masses shared by its
// percentages. Returns the warnings shown (one per class whose percentages do
// not total 100); a cell that is not a number raises `badNumbers`.
QStringList RecalculateSsaOf(SsaTable &t, const MixNumberCodes &codes, bool &badNumbers);
// The same on the current table, with the warnings and the report shown.
void RecalculateSsa();

// Program-wide copy buffers (fields each followed by "|"), kept until exit.
QString &SsaColumnBuffer();
QString &SsaRowBuffer();
void ResetSsaBuffers();
// The buffer of rows 2–13 of a column, and of columns 1–38 of a row.
QString CopySsaColumn(const SsaTable &t, int col);
QString CopySsaRow(const SsaTable &t, int row);
// Pastes a buffer (missing fields empty); the totals are recomputed.
void PasteSsaColumn(SsaTable &t, int col, const QString &buffer, const MixNumberCodes &codes);
void PasteSsaRow(SsaTable &t, int row, const QString &buffer, const MixNumberCodes &codes);
bool CanCopySsaColumn(int col);
bool CanCopySsaRow(int row);
bool CanPasteSsaBuffer(const QString &buffer);

// Log entries of the editing log.
QString SsaColumnLogText(bool paste, const SsaTable &t, int col);
QString SsaRowLogText(bool paste, const SsaTable &t, int row);
QString SsaEditStartLogText(const SsaTable &t, const QString &fileName);
QString SsaEditEndLogText(const SsaTable &t);

// The nine default names of a family, "R15" … "R55" or "D150" … "D550".
QStringList DefaultSsaClassNames(bool strength);
// A list of names as stored ("|" after every name, "|" inside a name a blank).
QString SsaClassListOf(const QStringList &names);
// The custom headers taken into the table and the row-0 headers rewritten.
void SetSsaCustomHeaders(SsaTable &t, bool strengthOn, const QStringList &strength, bool dosageOn,
                         const QStringList &dosage);
