// Loaded-mix record files, record numbering and "MixUltm.dat".
#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QFile>

#include "foundation/numbers.h"
#include "mix/mixcalc.h"
#include "mix/mixglobal.h"
#include "mix/mixlines.h"
#include "mix/mixrecord.h"
#include "mix/mixrecordfields.h"
#include "mix/paramfile.h"
#include "support/mixfixtures.h"

using quarztest::Dialogs;

namespace {

// Every field set to a distinct value that survives the file (clean texts,
// reals with at most four decimals).
LoadedMix filledRecord()
{
    // Each field gets a value derived from its position n in RecordFields, so a field written to
    // or read from the wrong line shows up when lists are compared.
    LoadedMix m;
    int n = 0;
    // RecordFields describes the stored fields: at(m) returns the address of that member in m, and
    // kind tells which type to cast it to.
    for (const RecordField &f : RecordFields()) {
        ++n;
        void *p = f.at(m);
        switch (f.kind) {
        case RecordField::Text:
            *static_cast<QString *>(p) = QStringLiteral("%1 v%2 «è»").arg(QLatin1String(f.name)).arg(n);
            break;
        case RecordField::Int:
            *static_cast<int *>(p) = f.limit > 0 ? (n % f.limit) : n * 7;
            break;
        case RecordField::Age:
            *static_cast<int *>(p) = n;
            break;
        case RecordField::Bool:
            *static_cast<bool *>(p) = (n % 2) == 0;
            break;
        case RecordField::Real:
            *static_cast<double *>(p) = 45000 + n + 0.125;
            break;
        }
    }
    // Reserved fields continue the count n, so their texts differ from those of the main fields.
    for (const RecordField &f : RecordReservedFields())
        *static_cast<QString *>(f.at(m)) = QStringLiteral("%1 v%2").arg(QLatin1String(f.name)).arg(++n);
    // Exactly one admixture choice is set, and it is not the one chosen when a record has neither
    // set.
    m.RadioButton_TsAcon = false;
    m.RadioButton_TsAsenza = true;
    // Each grid cell holds "column/row", so a cell read into the wrong place is easy to spot.
    for (int c = 0; c < kMixGridCols; ++c)
        for (int r = 0; r < kMixGridRows; ++r)
            m.cell(c, r) = QStringLiteral("%1/%2").arg(c).arg(r);
    return m;
}

QStringList linesOf(const QByteArray &bytes)
{
    // Decodes scrambled record bytes line by line with ScrambledLines until the data ends.
    QStringList out;
    ScrambledLines in(bytes);
    while (!in.atEnd())
        out << in.next();
    return out;
}

class RecordTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        // Last-used values are global; resetting them keeps one test's values out of the next.
        ResetLastUsed();
    }

    // Encodes the lines as a scrambled record and parses them over a copy of start, so fields the
    // lines do not reach keep start's values. bad, when given, receives the parser's error flag.
    LoadedMix parse(const QStringList &lines, bool *bad = nullptr, LoadedMix start = LoadedMix())
    {
        bool b = false;
        ParseRecordBytes(EncodeLines(lines, true), start, b);
        if (bad)
            *bad = b;
        return start;
    }
};

TEST_F(RecordTest, EveryFieldAndTheGridRoundTrip)
{
    const LoadedMix m = filledRecord();
    const QByteArray bytes = RecordBytes(m);
    const QStringList lines = linesOf(bytes);
    // 98 fixed lines, 120 reserved lines, the marker, the row and column counts, then 14 grid
    // columns of 21 lines each: 98 + 120 + 1 + 2 + 294 = 515 lines.
    ASSERT_EQ(lines.size(), 98 + 120 + 1 + 2 + 14 * 21);
    EXPECT_EQ(lines[218], QStringLiteral("ScNfilVx9Ukj"));
    // Index 219 holds the row count 10, and index 220 the column count 14.
    EXPECT_EQ(lines[219], QStringLiteral("10"));
    EXPECT_EQ(lines[220], QStringLiteral("14"));
    EXPECT_EQ(lines[14], m.Edit_Ps[7]); // line 15: admixture 1
    EXPECT_EQ(lines[16], m.Edit_Ps[5]); // line 17: cement
    EXPECT_EQ(lines[0], FormatStoredReal(m.DateTimePicker1));
    // Lines are scrambled on disk.
    EXPECT_FALSE(bytes.contains("Edit_Ore"));

    // Parsing into a default LoadedMix must give the same field list and grid, with no bad number.
    bool bad = false;
    LoadedMix r;
    ParseRecordBytes(bytes, r, bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(LoadedMixFieldList(r), LoadedMixFieldList(m));
    for (int c = 1; c < kMixGridCols; ++c)
        for (int row = 1; row < kMixGridRows; ++row)
            EXPECT_EQ(r.cell(c, row), m.cell(c, row)) << c << "," << row;
}

// Where each value sits in the file: stored records depend on it.
TEST_F(RecordTest, EveryValueOnItsLine)
{
    // Field names in the order of the 98 fixed lines, as LoadedMixFieldList names them.
    const char *const layout[98] = {
        "DateTimePicker1", "DateTimePicker_Rev", "Edit_Ore", "Edit_Min",                     // 1–4
        "Edit_Um1", "Edit_Um2", "Edit_Um3", "Edit_Um4", "Edit_Um5",                           // 5–9
        "Edit_Ps1", "Edit_Ps2", "Edit_Ps3", "Edit_Ps4", "Edit_Ps5",                           // 10–14
        "Edit_Ps8", "Edit_Ps7", "Edit_Ps6",                                                   // 15–17
        "Edit_DosR", "Edit_Dim", "Edit_TotMc", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", // 18–25
        "Edit6", "Edit7", "Edit8", "Edit_Rev",                                                // 26–29
        "ComboBox_R15", "ComboBox_ClsCons", "ComboBox_ClsEspo", "ComboBox_D150",              // 30–33
        "RadioButton_Pgar", "RadioButton_Crich",                                              // 34, 35
        "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10",                          // 36–45
        "number", "year", "Edit_TotForn",                                                     // 46–48
        "Edit_Mix1", "Edit_Mix2", "Edit_Mix3", "Edit_Mix4", "Edit_Mix5",                      // 49–53
        "mixClassR", "mixClassD", "Edit_InsDa", "Edit_ModDa", "Edit_MixMod",                  // 54–58
        "Edit_Ps9", "Edit_Ps10", "strengthNames", "dosageNames", "Edit_Cli",                  // 59–63
        "ComboBox_325", "Label49",                                                            // 64, 65
        "CheckBox_6", "CheckBox_7", "CheckBox_8", "CheckBox_9", "CheckBox_10", "CheckBox_11",
        "CheckBox_12",                                                                        // 66–72
        "Edit_6", "Edit_7", "Edit_8a", "Edit_8c", "Edit_9", "Edit_10", "Edit_11p", "Edit_11v", // 73–80
        "Edit_12s1", "Edit_12q1", "Edit_12v1", "Edit_12s2", "Edit_12q2", "Edit_12v2",         // 81–86
        "SpinEdit_12s", "SpinEdit_12q", "SpinEdit_12v",                                       // 87–89
        "testRatio", "testDensity", "testMean1", "testMean2", "testMean3",                    // 90–94
        "Edit_8s", "ComboBox_Dim", "RadioButton_TsAcon", "RadioButton_TsAsenza",              // 95–98
    };
    const LoadedMix m = filledRecord();
    // Maps each field name to the text written for it, so each line can be compared with its
    // field.
    QHash<QString, QString> stored;
    for (const auto &f : LoadedMixFieldList(m))
        stored.insert(f.first, f.second);
    // The head of the reserved lines holds the delivery-note data.
    const char *const reserved[] = {"Edit_Targa", "Edit_Cantiere", "Edit_NOrd", "ComboBox_ClsClor",
                                    "ComboBox_ClsEspo2", "ComboBox_ClsEspo3", "ComboBox_ClsRes"}; // 99–105
    // The field list has exactly the 98 fixed fields and the 7 reserved ones; the grid is not part
    // of it.
    ASSERT_EQ(stored.size(), 98 + 7);
    const QStringList lines = linesOf(RecordBytes(m));
    for (int i = 0; i < 98; ++i) {
        ASSERT_TRUE(stored.contains(QLatin1String(layout[i]))) << layout[i];
        EXPECT_EQ(lines[i], stored.value(QLatin1String(layout[i]))) << "line " << i + 1 << " " << layout[i];
    }
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(stored.contains(QLatin1String(reserved[i]))) << reserved[i];
        // filledRecord gives each reserved field non-empty text, so an empty line here means the
        // value was not written.
        EXPECT_FALSE(lines[98 + i].isEmpty());
        EXPECT_EQ(lines[98 + i], stored.value(QLatin1String(reserved[i]))) << "line " << 99 + i;
    }
    // The remaining reserved lines, up to index 217, are written empty.
    for (int i = 98 + 7; i < 218; ++i)
        EXPECT_TRUE(lines[i].isEmpty()) << "line " << i + 1;
    // Grid: column by column, rows 1–10, ten empty lines and the marker.
    for (int c = 1; c < kMixGridCols; ++c) {
        // Column c's block starts at index 221 + (c - 1) * 21, so column 1 starts at 221 and
        // column 2 at 242. The block's 21st line is its marker.
        const int first = 221 + (c - 1) * 21;
        for (int r = 1; r < kMixGridRows; ++r)
            EXPECT_EQ(lines[first + r - 1], m.cell(c, r)) << c << "," << r;
        EXPECT_EQ(lines[first + 20], QStringLiteral("ScNfilVx9Ukj")) << c;
    }
}

TEST_F(RecordTest, ReadingRules)
{
    const QStringList base = linesOf(RecordBytes(filledRecord()));
    // Each case changes one line of a full record. Combo-box indexes out of range are clamped (-4
    // gives 0, 25 gives 8, 99 gives 17), while mixClassR keeps -3. SpinEdit_12s and SpinEdit_12q
    // turn 1500 and 0 into 7 and 14, while SpinEdit_12v keeps 999. A check box reads "true" as
    // unticked, and an empty Label49 line leaves the previous text.
    struct Case
    {
        int line; // 1-based
        const char *text;
        std::function<bool(const LoadedMix &)> check;
    } cases[] = {
        {30, "-4", [](const LoadedMix &m) { return m.ComboBox_R15 == 0; }},
        {30, "25", [](const LoadedMix &m) { return m.ComboBox_R15 == 8; }},
        {32, "99", [](const LoadedMix &m) { return m.ComboBox_ClsEspo == 17; }},
        {64, "3", [](const LoadedMix &m) { return m.ComboBox_325 == 2; }},
        {96, "-1", [](const LoadedMix &m) { return m.ComboBox_Dim == 0; }},
        {54, "-3", [](const LoadedMix &m) { return m.mixClassR == -3; }},
        {87, "1500", [](const LoadedMix &m) { return m.SpinEdit_12s == 7; }},
        {88, "0", [](const LoadedMix &m) { return m.SpinEdit_12q == 14; }},
        {89, "999", [](const LoadedMix &m) { return m.SpinEdit_12v == 999; }},
        {66, "true", [](const LoadedMix &m) { return !m.CheckBox_6; }},
        {34, "0", [](const LoadedMix &m) { return !m.RadioButton_Pgar; }},
        {35, "1", [](const LoadedMix &m) { return m.RadioButton_Crich; }},
        {65, "", [](const LoadedMix &m) { return m.Label49 == QStringLiteral("0,55"); }},
        {65, "0,48", [](const LoadedMix &m) { return m.Label49 == QStringLiteral("0,48"); }},
        {46, "12/A", [](const LoadedMix &m) { return m.number == QStringLiteral("12/A"); }},
    };
    for (const Case &c : cases) {
        QStringList lines = base;
        lines[c.line - 1] = QLatin1String(c.text);
        LoadedMix start;
        // Label49 is preset in start so the empty-line case can show that the old text is kept.
        start.Label49 = QStringLiteral("0,55");
        EXPECT_TRUE(c.check(parse(lines, nullptr, start))) << "line " << c.line << " = " << c.text;
    }

    // Neither admixture choice: "con".
    QStringList lines = base;
    // Indexes 96 and 97 hold the two admixture choices; with both at 0 the reader picks
    // RadioButton_TsAcon.
    lines[96] = QStringLiteral("0");
    lines[97] = QStringLiteral("0");
    const LoadedMix m = parse(lines);
    EXPECT_TRUE(m.RadioButton_TsAcon);
    EXPECT_FALSE(m.RadioButton_TsAsenza);
}

TEST_F(RecordTest, GridBlockLimitsAndMissingMarker)
{
    QStringList lines = linesOf(RecordBytes(filledRecord()));
    // A grid block claiming 12 rows and 20 columns: 10 rows and 14 columns are
    // read, and each column's surplus is skipped up to its marker.
    lines[219] = QStringLiteral("12");
    lines[220] = QStringLiteral("20");
    LoadedMix m = parse(lines);
    EXPECT_EQ(m.cell(1, 10), QStringLiteral("1/10"));
    // Column 14, row 10 still reads correctly, so skipping the surplus kept the later columns
    // aligned.
    EXPECT_EQ(m.cell(14, 10), QStringLiteral("14/10"));

    // Fewer columns: the rest keeps what it held.
    lines[219] = QStringLiteral("10");
    lines[220] = QStringLiteral("3");
    LoadedMix start;
    start.cell(4, 1) = QStringLiteral("kept");
    m = parse(lines, nullptr, start);
    EXPECT_EQ(m.cell(3, 1), QStringLiteral("3/1"));
    EXPECT_EQ(m.cell(4, 1), QStringLiteral("kept"));

    // A file cut short inside the grid: the cells it no longer holds keep theirs.
    lines[220] = QStringLiteral("14");
    start.cell(2, 5) = QStringLiteral("kept too");
    // 221 lines of fixed part and counts, column 1's full 21-line block and 4 lines of column 2:
    // rows 1 to 4 of column 2 are read, and row 5 keeps its start value.
    m = parse(lines.mid(0, 221 + 21 + 4), nullptr, start);
    EXPECT_EQ(m.cell(2, 4), QStringLiteral("2/4"));
    EXPECT_EQ(m.cell(2, 5), QStringLiteral("kept too"));
    EXPECT_EQ(m.cell(4, 1), QStringLiteral("kept"));

    // No marker after the fixed part: skipping stops after 1001 lines.
    QStringList noMarker = lines.mid(0, 98);
    for (int i = 0; i < 1001; ++i)
        noMarker << QStringLiteral("riserva");
    noMarker << QStringLiteral("10") << QStringLiteral("1");
    for (int r = 1; r <= 10; ++r)
        noMarker << QStringLiteral("r%1").arg(r);
    m = parse(noMarker);
    EXPECT_EQ(m.cell(1, 1), QStringLiteral("r1"));
    EXPECT_EQ(m.cell(1, 10), QStringLiteral("r10"));
}

TEST_F(RecordTest, DeliveryNoteDataInTheReservedLines)
{
    const LoadedMix full = filledRecord();
    const QStringList lines = linesOf(RecordBytes(full));

    // A record written before these values existed: 120 empty reserved lines.
    QStringList older = lines;
    // Indexes 98 to 217 are emptied, as in a record with no delivery-note data.
    for (int i = 98; i < 218; ++i)
        older[i].clear();
    LoadedMix start = full; // values of the record shown before do not linger
    LoadedMix m = parse(older, nullptr, start);
    // Empty reserved lines clear these fields even though start held values.
    for (const QString *v : {&m.Edit_Targa, &m.Edit_Cantiere, &m.Edit_NOrd, &m.ComboBox_ClsClor,
                             &m.ComboBox_ClsEspo2, &m.ComboBox_ClsEspo3, &m.ComboBox_ClsRes})
        EXPECT_TRUE(v->isEmpty()) << v->toStdString();
    EXPECT_EQ(m.Edit_Cli, full.Edit_Cli);
    EXPECT_EQ(m.cell(14, 10), QStringLiteral("14/10"));

    // A shorter layout whose marker follows line 98 at once: nothing is taken
    // for the new values and the grid still reads.
    QStringList shorter = lines.mid(0, 98) + lines.mid(218);
    m = parse(shorter, nullptr, start);
    EXPECT_TRUE(m.Edit_Targa.isEmpty());
    EXPECT_TRUE(m.ComboBox_ClsRes.isEmpty());
    EXPECT_EQ(m.cell(1, 1), QStringLiteral("1/1"));
    EXPECT_EQ(m.cell(14, 10), QStringLiteral("14/10"));

    // Written and read back through a record file.
    const QString path = RecordFilePath(QStringLiteral("5"), 2024);
    QString error;
    // The year folder is made first; the record then goes through WriteRecordFile and LoadRecord.
    ASSERT_TRUE(QDir().mkpath(YearFolder(2024)));
    ASSERT_TRUE(WriteRecordFile(path, full, error)) << error.toStdString();
    LoadedMix back;
    ASSERT_TRUE(LoadRecord(path, back));
    EXPECT_EQ(back.Edit_Targa, full.Edit_Targa);
    EXPECT_EQ(back.ComboBox_ClsRes, full.ComboBox_ClsRes);
}

TEST_F(RecordTest, NumberedFileInTheYearFolderKeepsTheTypedNumber)
{
    LoadedMix m = filledRecord();
    m.number = QStringLiteral("12/A");
    m.year = 2015;
    const QString p = RecordFilePath(m.number, m.year);
    // The '/' of the number is left out of the file name, which goes under Archivi/<year>, while
    // the record and both titles keep "12/A".
    EXPECT_EQ(p, folder() + QStringLiteral("/Archivi/2015/MixCar_12A.Rmc"));
    EXPECT_EQ(RecordTitleOf(m.number, m.year), QStringLiteral("DdT 12/A / 2015"));
    EXPECT_EQ(RecordCaptionOf(m.number, m.year), QStringLiteral("N. 12/A / 2015"));
    ASSERT_TRUE(SaveRecord(p, m));
    EXPECT_TRUE(RecordExists(QStringLiteral("12/A"), 2015));

    LoadedMix r;
    ASSERT_TRUE(LoadRecord(p, r));
    EXPECT_EQ(r.number, QStringLiteral("12/A"));
    EXPECT_EQ(r.year, 2015);
    EXPECT_EQ(r.cell(0, 0), QStringLiteral("Componenti")); // grid prepared before reading
    EXPECT_TRUE(DeleteRecordFile(QStringLiteral("12/A"), 2015));
    EXPECT_FALSE(RecordExists(QStringLiteral("12/A"), 2015));

    // After the file is deleted, LoadRecord fails and leaves the target's values as they were.
    LoadedMix untouched;
    untouched.Edit_Cli = QStringLiteral("rimane");
    EXPECT_FALSE(LoadRecord(p, untouched));
    EXPECT_EQ(untouched.Edit_Cli, QStringLiteral("rimane"));
}

TEST_F(RecordTest, SaveEmptiesUntickedTestsAndLoadRefreshesThem)
{
    LoadedMix m;
    m.number = QStringLiteral("5");
    m.year = 2026;
    // CheckBox_7 is unticked, so SaveRecord empties Edit_7 in the record passed to it as well as
    // on disk. CheckBox_12 is ticked, so its values are kept.
    m.CheckBox_7 = false;
    m.Edit_7 = QStringLiteral("2400");
    m.CheckBox_12 = true;
    m.Edit_12s1 = QStringLiteral("30");
    m.Edit_12s2 = QStringLiteral("32");
    const QString p = RecordFilePath(m.number, m.year);
    ASSERT_TRUE(SaveRecord(p, m));
    EXPECT_TRUE(m.Edit_7.isEmpty());
    LoadedMix r;
    ASSERT_TRUE(LoadRecord(p, r));
    EXPECT_TRUE(r.Edit_7.isEmpty());
    EXPECT_EQ(r.Edit_12s1, QStringLiteral("30"));
    // Label_12r1 is not among the stored lines but is filled on load from Edit_12s1 and Edit_12s2:
    // 30 and 32 give "31 N/mmq".
    EXPECT_EQ(r.Label_12r1, QStringLiteral("31 N/mmq"));
}

TEST_F(RecordTest, BadNumbersAreReportedOnceWithThePath)
{
    QStringList lines = linesOf(RecordBytes(LoadedMix()));
    // Two bad numbers, the date at index 0 and ComboBox_R15 at index 29, read as 0. LoadRecord
    // still succeeds, and one message with the path covers both.
    lines[0] = QStringLiteral("ieri");
    lines[29] = QStringLiteral("uno");
    writeFile(QStringLiteral("r.Rmc"), EncodeLines(lines, true));
    LoadedMix m;
    ASSERT_TRUE(LoadRecord(path(QStringLiteral("r.Rmc")), m));
    EXPECT_DOUBLE_EQ(m.DateTimePicker1, 0);
    EXPECT_EQ(m.ComboBox_R15, 0);
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList{QStringLiteral("Errore: Dati numerici errati -> ") + path(QStringLiteral("r.Rmc"))});
}

TEST_F(RecordTest, SaveFailureIsReportedNotSilent)
{
    // blocco is a file, so the record cannot be created below it; the failure is reported once,
    // with the record's title.
    writeFile(QStringLiteral("blocco"), QByteArray("un file, non una cartella"));
    LoadedMix m;
    m.number = QStringLiteral("9");
    m.year = 2026;
    EXPECT_FALSE(SaveRecord(path(QStringLiteral("blocco/MixCar_9.Rmc")), m));
    ASSERT_EQ(Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(Dialogs().errorTexts()[0].startsWith(QStringLiteral("Errore: Mix [DdT 9 / 2026] non salvato -> ")));
}

TEST_F(RecordTest, NextNumberOfAYear)
{
    const QString year = folder() + QStringLiteral("/Archivi/2015");
    // true asks for the next free number and false for the highest one used; with no year folder
    // these are 1 and 0.
    EXPECT_EQ(NextRecordNumber(2015, true), 1); // no folder yet
    EXPECT_EQ(NextRecordNumber(2015, false), 0);
    QDir().mkpath(year);
    for (const char *name : {"MixCar_3.Rmc", "MixCar_12.Rmc", "MixCar_B7.Rmc", "Altro_40.Rmc", "MixCar_30.Tmp"})
        writeFile(QStringLiteral("Archivi/2015/") + QLatin1String(name), QByteArray());
    // Only MixCar_3.Rmc and MixCar_12.Rmc count: a non-numeric number, another prefix or another
    // extension is ignored, so 12 is the highest and 13 the next.
    EXPECT_EQ(NextRecordNumber(2015, true), 13);
    EXPECT_EQ(NextRecordNumber(2015, false), 12);
}

TEST_F(RecordTest, LastUsedValues)
{
    ReadLastUsed(); // no file: defaults
    EXPECT_EQ(LastUsed().template1, QStringLiteral("MixDef001"));
    EXPECT_EQ(LastUsed().summaryColumns, 20);
    EXPECT_DOUBLE_EQ(LastUsed().interestRate, 5);

    // LastUsedLines turns a MixLastUsed into the file's lines and ParseLastUsed reads them back. A
    // text at index 0 is taken as is, and "3,75" reads as 3.75.
    QStringList lines = LastUsedLines(MixLastUsed());
    lines[0] = QStringLiteral("mario");
    lines[2] = QStringLiteral("40");
    lines[10] = QStringLiteral("3,75");
    lines[15] = QStringLiteral("3");
    bool bad = false;
    MixLastUsed u = ParseLastUsed(lines, bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(u.lastUser, QStringLiteral("mario"));
    EXPECT_EQ(u.configurationFontSize, 10);
    EXPECT_DOUBLE_EQ(u.interestRate, 3.75);
    EXPECT_EQ(u.summaryColumns, 20);

    // The changed values go through WriteLastUsed, a reset to defaults and ReadLastUsed, and must
    // come back from the file.
    LastUsed() = u;
    LastUsed().template2 = QStringLiteral("Bolla");
    LastUsed().summaryColumns = 12;
    ASSERT_TRUE(WriteLastUsed());
    ResetLastUsed();
    ReadLastUsed();
    EXPECT_EQ(LastUsed().template2, QStringLiteral("Bolla"));
    EXPECT_EQ(LastUsed().summaryColumns, 12);
    EXPECT_EQ(LastUsed().lastUser, QStringLiteral("mario"));

    // A non-numeric text at index 11 sets bad.
    lines[11] = QStringLiteral("due");
    ParseLastUsed(lines, bad);
    EXPECT_TRUE(bad);
}

TEST_F(RecordTest, LastUsedValuesThatCannotBeWrittenGoToTheLogOnly)
{
    // Written at every exit: a program folder where it cannot be written must
    // not show the same dialog each time; the error log keeps the failure.
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("MixUltm.dat/x")));
    EXPECT_FALSE(WriteLastUsed());
    EXPECT_TRUE(Dialogs().boxTexts().isEmpty()) << Dialogs().boxTexts().join(QLatin1Char('\n')).toStdString();
    // The failure is written to ErrorNumGlobal.tmp in the program folder, together with the path
    // of MixUltm.dat.
    EXPECT_TRUE(QString::fromLatin1(readFile(QStringLiteral("ErrorNumGlobal.tmp")))
                    .contains(QStringLiteral("Nella scrittura del file: ") + path(QStringLiteral("MixUltm.dat"))));
}

TEST_F(RecordTest, StoredNumberReadersAgreeWithTheProgramsReader)
{
    // Hand-picked texts cover space grouping, a trailing or leading comma, five decimals, signs,
    // exponents, points and empty text. On each, the stored-number readers must agree with the
    // general parsers on both the value and the bad flag.
    QStringList texts = {QStringLiteral("0"),        QStringLiteral("-12"),       QStringLiteral("007"),
                         QStringLiteral("123456789"), QStringLiteral("1234567890"), QStringLiteral("46 000"),
                         QStringLiteral("46 000,25"), QStringLiteral("46000"),     QStringLiteral("1 234 567,1234"),
                         QStringLiteral("-3,5"),     QStringLiteral("12,"),       QStringLiteral(",5"),
                         QStringLiteral("1,23456"),  QStringLiteral("1 23,5"),    QStringLiteral("abc"),
                         QString(),                  QStringLiteral("1e5"),       QStringLiteral("5++"),
                         QStringLiteral("1.5"),      QStringLiteral("-"),         QStringLiteral("12 345 678 901 234,5"),
                         QStringLiteral("0,00005"),  QStringLiteral("999 999,99995"), QStringLiteral("4 6000")};
    for (int i = 0; i < 400; ++i) {
        // Signs alternate and magnitudes vary: i = 1 gives -7919.123457 / 2 = -3959.5617285, then
        // formatted by FormatNumber(17, false, x).
        const double x = (i % 2 ? -1 : 1) * (double(i) * 7919.123457 / (i % 7 + 1));
        texts << FormatNumber(17, false, x);
    }
    // Each text is read with space grouping on and with it off.
    for (bool space : {true, false}) {
        SetThousandsSeparatorSpace(space);
        for (const QString &t : texts) {
            const QByteArray b = t.toLatin1();
            bool badFast = false, badSlow = false;
            const double fast = ReadStoredReal(b.constData(), b.size(), badFast);
            const double slow = ParseNumberAuto(t, badSlow);
            EXPECT_EQ(fast, slow) << t.toStdString();
            EXPECT_EQ(badFast, badSlow) << t.toStdString();
            badFast = badSlow = false;
            EXPECT_EQ(ReadStoredInt(b.constData(), b.size(), badFast), ParseIntFlag(t, badSlow)) << t.toStdString();
            EXPECT_EQ(badFast, badSlow) << t.toStdString();
        }
    }
    // Number settings are global, so they are put back for the following tests.
    ResetNumberSettings();
}

TEST_F(RecordTest, RealsReadBackAfterTheGroupingSettingChanges)
{
    // Saved with "." grouping in force, read after the switch to space grouping.
    SetThousandsSeparatorSpace(false);
    LoadedMix m;
    PrepareMixGrid(m);
    m.DateTimePicker1 = 46267;
    m.testDensity = 2345.5;
    const QByteArray bytes = RecordBytes(m);
    // The date is written as 46267 with no grouping character even while '.' grouping is on, so it
    // still reads after the switch.
    EXPECT_EQ(linesOf(bytes).value(0), QStringLiteral("46267"));
    SetThousandsSeparatorSpace(true);
    bool bad = false;
    LoadedMix back;
    PrepareMixGrid(back);
    ParseRecordBytes(bytes, back, bad);
    EXPECT_FALSE(bad);
    EXPECT_DOUBLE_EQ(back.DateTimePicker1, 46267);
    EXPECT_DOUBLE_EQ(back.testDensity, 2345.5);

    // A record an earlier version wrote grouped with points still reads so.
    const LoadedMix old = parse({QStringLiteral("46.267"), QStringLiteral("1.234,5")}, &bad);
    EXPECT_FALSE(bad);
    EXPECT_DOUBLE_EQ(old.DateTimePicker1, 46267);
    EXPECT_DOUBLE_EQ(old.DateTimePicker_Rev, 1234.5);
}

} // namespace
