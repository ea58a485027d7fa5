/*
 * Supports editing of the SSA table: each entered cell is cleaned, reformatted and the totals
 * recomputed, and the mass columns can be rebuilt from the percentage column to their left.
 * Columns and rows are copied into two static buffers as "|"-terminated fields and pasted back
 * from them, with blanks for missing fields. It also builds the log texts of these edits and sets
 * the custom class-name headers of a table.
 */
#include "mix/mixdatsys.h"

#include <cmath>

#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace {

// Characters below 32 removed, blanks trimmed.
QString CleanCell(const QString &text)
{
    // Control characters are dropped one by one before the blanks are trimmed.
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (ch.unicode() >= 32)
            out.append(ch);
    return out.trimmed();
}

QStringList BufferFields(const QString &buffer)
{
    QStringList fields = buffer.split(QLatin1Char('|'));
    // Every field is followed by "|": the text after the last one is no field.
    if (!fields.isEmpty())
        fields.removeLast();
    return fields;
}

QString BufferField(const QString &cell)
{
    QString c = cell;
    // A "|" inside a cell becomes a blank so it cannot split the field on paste.
    c.replace(QLatin1Char('|'), QLatin1Char(' '));
    return c + QLatin1Char('|');
}

} // namespace

bool IsSsaMassColumn(int col)
{
    // Mass columns are the even ones from 4; the column before each holds its percentages.
    return col >= 4 && col <= kSsaLastCol && col % 2 == 0;
}

bool SsaCellEntered(SsaTable &t, int row, int col, const MixNumberCodes &codes)
{
    if (row < 0 || row > kSsaLastRow || col < 0 || col > kSsaLastCol)
        return false;
    QString &cell = t.cell(row, col);
    // A "+" in a data row repeats the cell above.
    if (row >= kSsaFirstDataRow && cell == QStringLiteral("+"))
        cell = t.cell(row - 1, col);
    else
        cell = CleanCell(cell);
    // Names and heading rows are only cleaned: no number format and no totals.
    if (col < 2 || row < kSsaFirstDataRow)
        return false;
    int code = codes.percentages;
    if (IsSsaMassColumn(col))
        code = row >= 10 && row <= 12 ? codes.admixWeights : codes.weights;
    cell = ReformatNumber(cell, code);
    ReportBadNumbers(!ComputeSsaTotalsOf(t, codes), QStringLiteral("nel calcolo dei totali "));
    return true;
}

void SsaCellAfterEnter(int &row, int &col)
{
    // Moves down; past the last row it returns to the first data row of the next column, staying
    // in the last column at the end.
    if (row < kSsaLastRow) {
        ++row;
        return;
    }
    row = kSsaFirstDataRow;
    if (col < kSsaLastCol)
        ++col;
}

QStringList RecalculateSsaOf(SsaTable &t, const MixNumberCodes &codes, bool &badNumbers)
{
    QStringList warnings;
    ComputeSsaTotalsOf(t, codes);
    for (int mass = 4; mass <= kSsaLastCol; mass += 2) {
        const int mix = mass - 1;
        // Each mass column's total is spread over rows 2–6 by the percentages in the column before
        // it. Example: total 2000 and 40 % gives 800.
        const double total = ParseNumberFlag(t.cell(kSsaTotalsRow, mass), codes.weights, badNumbers);
        double sum = 0;
        for (int r = 2; r <= 6; ++r) {
            const double p = ParseNumberFlag(t.cell(r, mix), codes.percentages, badNumbers);
            t.cell(r, mass) = FormatNumber(codes.weights, true, total * p / 100.0);
            sum += p;
        }
        // A class without any percentage is not in use: no warning for it.
        if (std::fabs(sum - 100.0) > 0.0000009 && std::fabs(sum) > 0.0000009)
            warnings << QStringLiteral("Percentuale non pari a 100 nella colonna ") + t.cell(0, mass);
    }
    return warnings;
}

void RecalculateSsa()
{
    ComputeSsaTotals();
    bool bad = false;
    const QStringList warnings = RecalculateSsaOf(CurrentSsaTable(), CurrentMixNumberCodes(), bad);
    for (const QString &w : warnings)
        ShowWarning(w);
    ReportBadNumbers(bad, QStringLiteral("nel ricalcolo del Pesato SSA"));
}

QString &SsaColumnBuffer()
{
    // Both buffers live for the whole program, so a copy stays available for later pastes.
    static QString buffer;
    return buffer;
}

QString &SsaRowBuffer()
{
    static QString buffer;
    return buffer;
}

void ResetSsaBuffers()
{
    SsaColumnBuffer().clear();
    SsaRowBuffer().clear();
}

QString CopySsaColumn(const SsaTable &t, int col)
{
    QString b;
    if (col < 0 || col > kSsaLastCol)
        return b;
    for (int r = kSsaFirstDataRow; r <= kSsaLastRow; ++r)
        b += BufferField(t.cell(r, col));
    return b;
}

QString CopySsaRow(const SsaTable &t, int row)
{
    QString b;
    if (row < 0 || row > kSsaLastRow)
        return b;
    for (int c = 1; c <= kSsaLastCol; ++c)
        b += BufferField(t.cell(row, c));
    return b;
}

void PasteSsaColumn(SsaTable &t, int col, const QString &buffer, const MixNumberCodes &codes)
{
    if (col < 1 || col > kSsaLastCol)
        return;
    const QStringList f = BufferFields(buffer);
    for (int r = kSsaFirstDataRow; r <= kSsaLastRow; ++r) {
        const int i = r - kSsaFirstDataRow;
        // Fields missing from a short buffer leave the cell blank.
        t.cell(r, col) = i < f.size() ? f[i] : QString();
    }
    ReportBadNumbers(!ComputeSsaTotalsOf(t, codes), QStringLiteral("nel calcolo dei totali "));
}

void PasteSsaRow(SsaTable &t, int row, const QString &buffer, const MixNumberCodes &codes)
{
    if (row < kSsaFirstDataRow || row > kSsaLastRow)
        return;
    const QStringList f = BufferFields(buffer);
    for (int c = 1; c <= kSsaLastCol; ++c) {
        const int i = c - 1;
        t.cell(row, c) = i < f.size() ? f[i] : QString();
    }
    ReportBadNumbers(!ComputeSsaTotalsOf(t, codes), QStringLiteral("nel calcolo dei totali "));
}

bool CanCopySsaColumn(int col)
{
    return col >= 2;
}

bool CanCopySsaRow(int row)
{
    // The two totals rows cannot be copied.
    return row >= kSsaFirstDataRow && row != kSsaTotalsRow && row != kSsaGrandTotalRow;
}

bool CanPasteSsaBuffer(const QString &buffer)
{
    return !buffer.trimmed().isEmpty();
}

QString SsaColumnLogText(bool paste, const SsaTable &t, int col)
{
    return (paste ? QStringLiteral("Incolla in Colonna ") : QStringLiteral("Copia Colonna ")) + IntText(col)
           + QLatin1Char('-') + t.cell(0, col);
}

QString SsaRowLogText(bool paste, const SsaTable &t, int row)
{
    return (paste ? QStringLiteral("Incolla nella Riga N. ") : QStringLiteral("Copia Riga ")) + IntText(row)
           + QLatin1Char('-') + t.cell(row, 0);
}

QString SsaEditStartLogText(const SsaTable &t, const QString &fileName)
{
    // The revision number and date come from the table; the file name is the caller's.
    return QStringLiteral("Inizio Parametrizzazione. Relise N. ") + t.revisionNumber + QStringLiteral(" del ")
           + DateToText(t.revisionDate) + QStringLiteral(" Tab: ") + fileName;
}

QString SsaEditEndLogText(const SsaTable &t)
{
    return QStringLiteral("Fine Parametrizzazione. Relise N. ") + t.revisionNumber + QStringLiteral(" del ")
           + DateToText(t.revisionDate);
}

QStringList DefaultSsaClassNames(bool strength)
{
    return ClassNameItems(strength ? kDefaultStrengthNames : kDefaultDosageNames);
}

QString SsaClassListOf(const QStringList &names)
{
    QString list;
    for (const QString &n : names)
        list += BufferField(n);
    return list;
}

void SetSsaCustomHeaders(SsaTable &t, bool strengthOn, const QStringList &strength, bool dosageOn,
                         const QStringList &dosage)
{
    t.customStrength = strengthOn;
    t.customDosage = dosageOn;
    t.strengthList = SsaClassListOf(strength);
    t.dosageList = SsaClassListOf(dosage);
    ApplySsaClassHeaders(t);
}
