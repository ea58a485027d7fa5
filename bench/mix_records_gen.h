/*
 * Builds test data for the mix benchmarks. SampleRecord fills one loaded-mix model whose fields
 * vary with its number n. WriteYearFolder writes count such records into a folder as files named
 * by their numbers. FillSampleTable fills an SSA table in memory and computes its totals. The
 * year-folder benchmarks call WriteYearFolder once and then read the files back, and the
 * calculation benchmark points its context at the table from FillSampleTable.
 */
#pragma once
// Generates a year folder of plausible loaded-mix records and an SSA table for
// the mix benchmarks.
#include <QDir>
#include <QFile>
#include <QString>

#include "foundation/numbers.h"
#include "mix/mixcalc.h"
#include "mix/mixrecord.h"
#include "mix/ssatable.h"

namespace mixbench {

inline LoadedMix SampleRecord(int n)
{
    LoadedMix m;
    m.number = QString::number(n);
    m.year = 2026;
    m.DateTimePicker1 = 46000 + n % 300 + 0.3125;
    m.DateTimePicker_Rev = 45900;
    // Hours and minutes vary with n; for example n = 5 gives "11" and "5".
    m.Edit_Ore = QString::number(6 + n % 12);
    m.Edit_Min = QString::number(n % 60);
    const char *moist[] = {"5,5", "3,0", "2,0", "1,5", "0,0"};
    // Ten loaded-quantity texts, four of them empty, the same in every record.
    const char *loaded[] = {"4830", "6480", "8660", "10830", "", "2480", "1120", "24,80", "", ""};
    for (int i = 0; i < 5; ++i) {
        m.Edit_Um[i] = QLatin1String(moist[i]);
        // Four mix percentages of "25,0" and an empty fifth.
        m.Edit_Mix[i] = i < 4 ? QStringLiteral("25,0") : QString();
    }
    for (int k = 0; k < 10; ++k)
        m.Edit_Ps[k] = QLatin1String(loaded[k]);
    m.Edit_DosR = QStringLiteral("Rck 30");
    m.Edit_Dim = QStringLiteral("18 mm");
    m.Edit_TotMc = QStringLiteral("8");
    m.Edit1 = QStringLiteral("10 mc");
    m.Edit2 = QStringLiteral("CEM II/A-LL 42,5 R");
    m.Edit3 = QStringLiteral("C25/30");
    m.Edit4 = QString::number(1 + n % 4);
    m.Edit5 = QStringLiteral("4");
    m.Edit7 = QStringLiteral("18");
    m.Edit8 = QStringLiteral("12");
    m.Edit_Rev = QStringLiteral("3");
    m.ComboBox_R15 = 4;
    m.ComboBox_ClsCons = 3;
    m.ComboBox_ClsEspo = 2;
    m.ComboBox_Dim = 1;
    m.ComboBox_325 = 1;
    m.Edit_TotForn = QStringLiteral("32");
    m.Edit_InsDa = QStringLiteral("Mario -> 12/12/2026 08:15");
    m.Edit_Cli = QStringLiteral("Edilizia Rossi S.r.l. - cantiere via Roma %1").arg(n % 97);
    m.strengthNames = kDefaultStrengthNames;
    m.dosageNames = kDefaultDosageNames;
    m.Label49 = QStringLiteral("0,54");
    m.CheckBox_6 = true;
    m.Edit_6 = QStringLiteral("18");
    m.CheckBox_12 = true;
    m.Edit_12v1 = QStringLiteral("34,5");
    m.Edit_12v2 = QStringLiteral("35,1");
    for (int k = 0; k < 10; ++k)
        m.calc.error[k] = (k % 3) * 0.75;
    // PrepareMixGrid runs before the cells are filled. Rows 1 to 4 then hold 100 × column + row
    // (column 2, row 3 gives "203"), and later rows are empty.
    PrepareMixGrid(m);
    for (int c = 1; c < kMixGridCols; ++c)
        for (int r = 1; r < kMixGridRows; ++r)
            m.cell(c, r) = r <= 4 ? QString::number(100 * c + r) : QString();
    return m;
}

// Writes `count` records into `folder` (plain writes: this is test data).
inline bool WriteYearFolder(const QString &folder, int count)
{
    QDir().mkpath(folder);
    for (int n = 1; n <= count; ++n) {
        QFile f(folder + QStringLiteral("/") + RecordFileBaseName(QString::number(n)));
        // Stops at the first file that cannot be opened and returns false; the records written so
        // far stay in the folder.
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(RecordBytes(SampleRecord(n)));
    }
    return true;
}

// The table of the demo plant's CEM 42,5 S4 class R35, in memory.
inline void FillSampleTable(SsaTable &t)
{
    ResetSsaTable(t, 45900, {1, 3, 1, 0}, {});
    const char *names[] = {"Sabbia 0/4", "Pietrischetto 4/8", "Pietrisco 8/12", "Ghiaietto 12/18"};
    // For each of the nine percent columns p, rows 2 to 5 get an aggregate name, "1,0" in column
    // 2, 25 in p and 460 in p + 1. Row 8 gets 250 + 20k in p + 1, so k = 8 gives 410.
    for (int k = 0; k < 9; ++k) {
        const int p = SsaPercentColumn(k, true);
        for (int i = 0; i < 4; ++i) {
            t.cell(i + 2, 1) = QLatin1String(names[i]);
            t.cell(i + 2, 2) = QStringLiteral("1,0");
            t.cell(i + 2, p) = QStringLiteral("25,0");
            t.cell(i + 2, p + 1) = QStringLiteral("460");
        }
        t.cell(8, p + 1) = QString::number(250 + 20 * k);
        t.cell(9, p + 1) = QStringLiteral("180");
        t.cell(10, p + 1) = QStringLiteral("3,30");
    }
    // Totals are computed once, after all nine columns are filled.
    ComputeSsaTotalsOf(t, MixNumberCodes());
}

} // namespace mixbench
