// Damaged and random files fed to every reader of the mix data: records,
// SSA tables, the parameter files and "MixUltm.dat". Readers must never crash,
// hang or throw, and what they make of a damaged file must survive a save: a
// model read, written and read again is the model first read.
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "mix/mixcalc.h"
#include "mix/mixglobal.h"
#include "mix/mixlines.h"
#include "mix/mixrecord.h"
#include "mix/mixrecordfields.h"
#include "mix/paramfile.h"
#include "mix/scramble.h"
#include "mix/ssatable.h"
#include "support/damage.h"
#include "support/mixfixtures.h"

using quarztest::Damager;
using quarztest::Dialogs;

namespace {

// Each round-trip test reads damaged bytes, writes the model back with the matching writer, then
// reads and writes that output again; the two written forms must match, which shows that a single
// save settles whatever a damaged file gave. Damager makes its damage from a fixed seed, so each
// case number can be rerun. Record and SSA table tests also hand it scrambleLine, since those
// files hold scrambled lines. sampleRecord gives fields and grid cells differing values, so a
// dropped or shifted value shows up in difference. RobustMixTest runs in a test folder with a
// fixed today and the SSA folder set to it.
QByteArray scrambleLine(const QByteArray &line)
{
    return ScrambleBytes(line);
}

// Values come from each field's position n in RecordFields(). Text carries n and accented
// characters. Int is n modulo its limit, or 2026 when there is no limit. Age is n, Bool
// alternates, and Real is 1000·n + 0.125.
LoadedMix sampleRecord()
{
    LoadedMix m;
    PrepareMixGrid(m);
    int n = 0;
    for (const RecordField &f : RecordFields()) {
        ++n;
        // f.at gives the address of the field inside m, and f.kind says which type to cast it to.
        void *p = f.at(m);
        switch (f.kind) {
        case RecordField::Text:
            *static_cast<QString *>(p) = QStringLiteral("testo %1 «è»").arg(n);
            break;
        case RecordField::Int:
            *static_cast<int *>(p) = f.limit > 0 ? n % f.limit : 2026;
            break;
        case RecordField::Age:
            *static_cast<int *>(p) = n;
            break;
        case RecordField::Bool:
            *static_cast<bool *>(p) = n % 2 == 0;
            break;
        case RecordField::Real:
            *static_cast<double *>(p) = 1000 * n + 0.125;
            break;
        }
    }
    // Loops start at 1, leaving row and column 0 as PrepareMixGrid set them; every other cell
    // holds its own coordinates, such as "3,4".
    for (int c = 1; c < kMixGridCols; ++c)
        for (int r = 1; r < kMixGridRows; ++r)
            m.cell(c, r) = QStringLiteral("%1,%2").arg(c).arg(r);
    return m;
}

// The model a record file gives, seen through the writer.
QByteArray readThenWrite(const QByteArray &bytes, bool *bad = nullptr)
{
    // The grid is prepared before parsing, so cells a short file never reaches start from the same
    // values on every call.
    LoadedMix m;
    PrepareMixGrid(m);
    bool b = false;
    ParseRecordBytes(bytes, m, b);
    if (bad)
        *bad = b;
    return RecordBytes(m);
}

// Empty when two files hold the same values, else the first line that differs,
// unscrambled, for the failure message.
std::string difference(const QByteArray &a, const QByteArray &b, bool scrambled = true)
{
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    // Different line counts are reported first, because the lines could not be paired.
    if (la.size() != lb.size())
        return "line counts " + std::to_string(la.size()) + " and " + std::to_string(lb.size());
    for (qsizetype i = 0; i < la.size(); ++i) {
        const QByteArray x = la.value(i), y = lb.value(i);
        if (x != y)
            return "line " + std::to_string(i + 1) + ": [" + (scrambled ? ScrambleBytes(x) : x).left(80).toStdString()
                   + "] then [" + (scrambled ? ScrambleBytes(y) : y).left(80).toStdString() + "]";
    }
    return {};
}

class RobustMixTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        // A fixed today and the SSA folder set to the test folder make date-dependent results and
        // table lookups repeat on every run.
        SetToday(12, 12, 2026);
        SetSsaFolderOverride(folder());
    }
};

} // namespace

TEST(RobustRecord, DamagedRecordsReadAndSurviveASave)
{
    const QByteArray good = RecordBytes(sampleRecord());
    // The same seed gives the same 600 damaged copies, so the failing case number is enough to
    // reproduce it.
    Damager d(20261212u, scrambleLine);
    for (int i = 0; i < 600; ++i) {
        const QByteArray bad = d.damage(good);
        // The first save may change the damaged file; the second must give back exactly what the
        // first wrote.
        const QByteArray once = readThenWrite(bad);
        const QByteArray twice = readThenWrite(once);
        ASSERT_EQ(difference(once, twice), "") << "case " << i;
    }
}

TEST(RobustRecord, RecordCutAtEveryLengthReadsWhatItHolds)
{
    const QByteArray good = RecordBytes(sampleRecord());
    // Steps of 7 bytes from 0 to the full length, so cuts fall inside lines as well as at their
    // ends.
    for (qsizetype n = 0; n <= good.size(); n += 7) {
        const QByteArray once = readThenWrite(good.left(n));
        ASSERT_EQ(difference(once, readThenWrite(once)), "") << "cut at " << n;
    }
}

TEST(RobustRecord, RandomBytesAndLines)
{
    Damager d(7u);
    for (int i = 0; i < 300; ++i) {
        // Odd cases are raw bytes, even cases byte lines.
        const QByteArray bytes = i % 2 ? d.randomBytes(4000) : d.randomLines(4000);
        const QByteArray once = readThenWrite(bytes);
        ASSERT_EQ(difference(once, readThenWrite(once)), "") << "case " << i;
    }
}

TEST(RobustRecord, HostileValueInEveryFieldLine)
{
    const QByteArray good = RecordBytes(sampleRecord());
    const QList<QByteArray> lines = good.split('\n');
    const qsizetype fieldLines = qsizetype(RecordFields().size());
    for (const QByteArray &h : quarztest::HostileLines()) {
        for (qsizetype i = 0; i < fieldLines; ++i) {
            QList<QByteArray> l = lines;
            // One field line at a time is replaced, scrambled as stored and ended with CR; the LF
            // comes back from the join.
            l[i] = ScrambleBytes(h) + '\r';
            const QByteArray once = readThenWrite(l.join('\n'));
            ASSERT_EQ(difference(once, readThenWrite(once)), "") << "line " << i << " value " << h.left(40).toStdString();
        }
    }
}

TEST_F(RobustMixTest, DamagedSsaTablesReadAndSurviveASave)
{
    SsaTable t;
    ResetSsaTable(t, 46000, {}, {});
    // Cells from row 2 and column 1 get distinct numbers, such as 203 at row 2 column 3, so any
    // shifted cell changes the output.
    for (int r = 2; r < kSsaRows; ++r)
        for (int c = 1; c < kSsaCols; ++c)
            t.cell(r, c) = QString::number(r * 100 + c);
    const QByteArray good = SsaTableBytes(t);
    const QString file = path(QStringLiteral("t.TbS"));
    // Writes the bytes over one file and reads it with the same arguments each time, so only the
    // bytes vary between cases.
    auto readThenWriteSsa = [&](const QByteArray &bytes) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        SsaTable r;
        bool bad = false;
        ReadSsaTableFile(file, r, {}, {}, MixNumberCodes(), 46000, bad);
        return SsaTableBytes(r);
    };
    Damager d(42u, scrambleLine);
    for (int i = 0; i < 200; ++i) {
        // Every tenth case uses random lines instead of damage to the good table.
        const QByteArray bytes = i % 10 == 9 ? d.randomLines(3000) : d.damage(good);
        const QByteArray once = readThenWriteSsa(bytes);
        const QByteArray twice = readThenWriteSsa(once);
        ASSERT_EQ(difference(once, twice), "") << "case " << i;
    }
}

TEST_F(RobustMixTest, SsaBlockCountsOutOfRangeKeepTheGrid)
{
    // Row and column counts from a hand-edited file: negative, huge, not numbers.
    for (const char *count : {"-1", "0", "2147483647", "-2147483648", "99999999999", "1e308", "abc"}) {
        // A table header up to the end marker, then the two count lines, then fifty numbered lines
        // after them.
        QStringList l = {QStringLiteral("46000"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                         QString(), QString(), QString(), QString(), QString(), QLatin1String(EndMarkerLine),
                         QLatin1String(count), QLatin1String(count)};
        for (int i = 0; i < 50; ++i)
            l << QString::number(i);
        writeFile(QStringLiteral("c.TbS"), EncodeLines(l, true));
        SsaTable t;
        bool bad = false;
        // The read succeeds and row 0 keeps its "Componenti" caption for each of these counts.
        EXPECT_TRUE(ReadSsaTableFile(path(QStringLiteral("c.TbS")), t, {}, {}, MixNumberCodes(), 46000, bad));
        EXPECT_EQ(t.cell(0, 1), QStringLiteral("Componenti")) << count;
    }
}

TEST_F(RobustMixTest, DamagedParameterFilesReadWithinTheirRanges)
{
    // The program's own files first, then damaged copies.
    MixGlobal().workstations = 3;
    MixGlobal().local.workstationName = QStringLiteral("Pesa «1»");
    ASSERT_TRUE(WriteLocalSettings());
    ASSERT_TRUE(WriteSharedSettings());
    ASSERT_TRUE(WriteDirSettings());
    const QByteArray local = readFile(QLatin1String(LocalSettingsFile));
    const QByteArray shared = readFile(QLatin1String(SharedSettingsFile));
    Damager d(1234u);
    for (int i = 0; i < 150; ++i) {
        writeFile(QLatin1String(LocalSettingsFile), i % 10 == 9 ? d.randomBytes(2000) : d.damage(local));
        writeFile(QLatin1String(SharedSettingsFile), i % 10 == 9 ? d.randomLines(2000) : d.damage(shared));
        // The directory file is damaged too. The working folder is reset to "." after reading it,
        // so the other settings are read from the test folder.
        writeFile(QLatin1String(DirSettingsFile), d.damage(QByteArrayLiteral(".Archivi\r\n")));
        ReadDirSettings();
        MixGlobal().dir.workingFolder = QStringLiteral(".");
        ReadSharedSettings();
        ReadLocalSettings();
        const LocalSettings &s = MixGlobal().local;
        // Whatever the damage, the workstation number stays between 1 and 3.
        ASSERT_GE(s.workstationNumber, 1);
        ASSERT_LE(s.workstationNumber, 3);
        // Written and read again, the settings stay what was read.
        const QList<SettingValue> before = AllSettings();
        ASSERT_TRUE(WriteLocalSettings());
        ASSERT_TRUE(WriteSharedSettings());
        ReadSharedSettings();
        ReadLocalSettings();
        const QList<SettingValue> after = AllSettings();
        // The same settings in the same order are compared value by value, with the setting's name
        // in the message.
        ASSERT_EQ(before.size(), after.size());
        for (qsizetype k = 0; k < before.size(); ++k)
            ASSERT_EQ(before[k].value, after[k].value) << "case " << i << " " << before[k].name.toStdString();
    }
}

TEST(RobustLastUsed, DamagedLinesKeepTheRanges)
{
    MixLastUsed u;
    // The good lines come from a default MixLastUsed.
    const QByteArray good = EncodeLines(LastUsedLines(u), false);
    Damager d(99u);
    for (int i = 0; i < 300; ++i) {
        const QByteArray bytes = i % 5 == 4 ? d.randomLines(1000) : d.damage(good);
        QStringList lines;
        // DecodeAnsi turns each byte line into text, since ParseLastUsed takes decoded lines.
        for (const QByteArray &b : bytes.split('\n'))
            lines << DecodeAnsi(b);
        bool bad = false;
        const MixLastUsed r = ParseLastUsed(lines, bad);
        // Every parse keeps the font size within 6 to 32 and at least 5 summary columns.
        ASSERT_GE(r.configurationFontSize, 6);
        ASSERT_LE(r.configurationFontSize, 32);
        ASSERT_GE(r.summaryColumns, 5);
        bool bad2 = false;
        const MixLastUsed again = ParseLastUsed(LastUsedLines(r), bad2);
        // scrambled is false because these lines are plain, so the message shows them as they are.
        ASSERT_EQ(difference(EncodeLines(LastUsedLines(again), false), EncodeLines(LastUsedLines(r), false), false), "")
            << "case " << i;
    }
}

TEST(RobustLines, ScrambledLineReaderOnOddLineEnds)
{
    // Line ends of every kind, a line of exactly the reader's buffer size, a
    // final line without its end.
    const QList<QByteArray> inputs = {
        QByteArray(), QByteArray("\n"), QByteArray("\r"), QByteArray("\r\n"), QByteArray("\n\r"),
        QByteArray(256, 'a') + "\r\n", QByteArray(255, 'a') + "\r\n", QByteArray(256, 'a'),
        QByteArray(257, 'a') + "\r", QByteArray("\0\r\n\0", 4), QByteArray(64, '1') + "\n" + QByteArray(65, '2'),
    };
    for (const QByteArray &in : inputs) {
        ScrambledLines lines(in);
        int guard = 0;
        // guard caps the loop at 1000 rounds, so a reader that stops advancing fails on atEnd
        // instead of hanging.
        while (!lines.atEnd() && guard++ < 1000) {
            bool bad = false;
            lines.nextInt(bad);
            lines.nextReal(bad);
            lines.nextIsOne();
            lines.next();
            lines.skipToMarker();
        }
        EXPECT_TRUE(lines.atEnd());
    }
}

TEST_F(RobustMixTest, HandEditedTextSettingsReadAsTheyWillBeSaved)
{
    // A caption with a stray control character and blanks around it, and a
    // working folder with a trailing blank: read in the form the next save keeps.
    ASSERT_TRUE(WriteSharedSettings());
    QList<QByteArray> lines = readFile(QLatin1String(SharedSettingsFile)).split('\n');
    // The line read as captionTripSequence; it keeps its CR, so only the content is hand-edited.
    lines[13] = QByteArrayLiteral("\x0b  Viaggi\t\r");
    writeFile(QLatin1String(SharedSettingsFile), lines.join('\n'));
    writeFile(QLatin1String(DirSettingsFile), QByteArrayLiteral(" .Archivi \x01\r\n"));
    ReadDirSettings();
    // Blanks and the control character are dropped, leaving ".Archivi".
    EXPECT_EQ(MixGlobal().dir.workingFolder, QStringLiteral(".Archivi"));
    MixGlobal().dir.workingFolder = QStringLiteral(".");
    ReadSharedSettings();
    // The leading vertical tab and blanks and the trailing tab are removed.
    EXPECT_EQ(MixGlobal().shared.captionTripSequence, QStringLiteral("Viaggi"));
}

TEST_F(RobustMixTest, OldMacLineEndsReadLikeCrLf)
{
    // An editor that saves with CR alone: every value still reads, instead of
    // the whole file becoming one line.
    auto crOnly = [](QByteArray b) {
        b.replace("\r\n", "\r");
        return b;
    };
    const LoadedMix sample = sampleRecord();
    const QByteArray record = RecordBytes(sample);
    // The CR-only record must save the same model as the original.
    EXPECT_EQ(difference(readThenWrite(crOnly(record)), readThenWrite(record)), "");

    MixGlobal().local.printFontSize = 14;
    MixGlobal().local.workstationName = QStringLiteral("Pesa 2");
    ASSERT_TRUE(WriteLocalSettings());
    writeFile(QLatin1String(LocalSettingsFile), crOnly(readFile(QLatin1String(LocalSettingsFile))));
    ReadLocalSettings();
    // Both a number and a text from the local file survive CR-only endings.
    EXPECT_EQ(MixGlobal().local.printFontSize, 14);
    EXPECT_EQ(MixGlobal().local.workstationName, QStringLiteral("Pesa 2"));

    SsaTable t;
    ResetSsaTable(t, 46000, {}, {});
    t.cell(2, 4) = QStringLiteral("512");
    t.notes[1] = QStringLiteral("nota");
    writeFile(QStringLiteral("cr.TbS"), crOnly(SsaTableBytes(t)));
    SsaTable r;
    bool bad = false;
    ReadSsaTableFile(path(QStringLiteral("cr.TbS")), r, {}, {}, MixNumberCodes(), 46000, bad);
    // No damage is reported, and a cell and a note read back unchanged.
    EXPECT_FALSE(bad);
    EXPECT_EQ(r.cell(2, 4), QStringLiteral("512"));
    EXPECT_EQ(r.notes[1], QStringLiteral("nota"));
}

TEST_F(RobustMixTest, HugeFilesPickedByMistakeReadWithBoundedMemory)
{
    // Files of gigabytes where a record, a table or a parameter file should
    // be: read as files cut short, without loading them whole. The files are
    // sparse, so they cost no disk.
    auto huge = [&](const QString &name, const QByteArray &start) {
        writeFile(name, start);
        QFile f(path(name));
        // qint64(6) << 30 is 6 GiB; the tail past the written start is sparse.
        EXPECT_TRUE(f.resize(qint64(6) << 30));
        return path(name);
    };
    LoadedMix m;
    // LoadRecord succeeds and takes the sample's values from the start of the file.
    EXPECT_TRUE(LoadRecord(huge(QStringLiteral("MixCar_1.Rmc"), RecordBytes(sampleRecord())), m));
    EXPECT_EQ(m.Edit_Ore, sampleRecord().Edit_Ore);
    SsaTable t;
    bool bad = false;
    // A table whose start holds nothing still reads as a success.
    EXPECT_TRUE(ReadSsaTableFile(huge(QStringLiteral("g.TbS"), QByteArray()), t, {}, {}, MixNumberCodes(), 46000, bad));
    MixGlobal().local.printFontSize = 12;
    ASSERT_TRUE(WriteLocalSettings());
    huge(QLatin1String(LocalSettingsFile), readFile(QLatin1String(LocalSettingsFile)));
    ReadLocalSettings();
    // The font size written before resizing is read back.
    EXPECT_EQ(MixGlobal().local.printFontSize, 12);
    Dialogs().clear();
}

TEST_F(RobustMixTest, CalculationOnDamagedRecordsAndTables)
{
    // What damaged files hold goes straight into the load calculation.
    SsaTable table;
    ResetSsaTable(table, 46000, {}, {});
    for (int r = 2; r < kSsaRows; ++r)
        for (int c = 2; c < kSsaCols; ++c)
            table.cell(r, c) = QString::number(r * 10 + c);
    const QByteArray tableBytes = SsaTableBytes(table);
    const QByteArray recordBytes = RecordBytes(sampleRecord());
    Damager d(555u, scrambleLine);
    QStringList odd;
    for (int i = 0; i < 150; ++i) {
        writeFile(QStringLiteral("d.TbS"), d.damage(tableBytes));
        SsaTable t;
        bool bad = false;
        ReadSsaTableFile(path(QStringLiteral("d.TbS")), t, {}, {}, MixNumberCodes(), 46000, bad);
        LoadedMix m;
        PrepareMixGrid(m);
        ParseRecordBytes(d.damage(recordBytes), m, bad);
        MixCalcContext ctx;
        ctx.table = &t;
        CalculateMixFull(m, ctx);
        // The check covers the output of the full calculation, of clearing unticked tests and of
        // computing the tests, in that order.
        ClearUntickedTests(m);
        ComputeMixTests(m);
        // Every cell whose text contains NAN is collected, so one run lists all such cases.
        for (int c = 0; c < kMixGridCols; ++c)
            for (int r = 0; r < kMixGridRows; ++r)
                if (m.cell(c, r).contains(QLatin1String("NAN")))
                    odd << m.cell(c, r);
    }
    EXPECT_TRUE(odd.isEmpty()) << odd.join(QLatin1Char(' ')).toStdString();
    Dialogs().clear();
}

TEST(RobustRecord, RecordCutBetweenCrAndLfKeepsItsLastValue)
{
    // A copy that stopped between the CR and the LF of a line: that line's
    // value still reads as written, not with the CR taken for a character.
    LoadedMix sample = sampleRecord();
    sample.Edit_TotMc = QStringLiteral("12,5");
    sample.DateTimePicker_Rev = 46001.5;
    const QByteArray full = RecordBytes(sample);
    // Returns the bytes up to and including the CR of the given line, without its LF. indexOf
    // finds the nth CRLF, and left(at + 1) stops one byte after it.
    auto cutAfterLine = [&](int line) {
        qsizetype at = -1;
        for (int i = 0; i < line; ++i)
            at = full.indexOf("\r\n", at + 1);
        return full.left(at + 1);
    };
    LoadedMix m;
    PrepareMixGrid(m);
    bool bad = false;
    // Cut after the second line, the value must read as 46001.5, with no damage reported despite
    // the trailing CR.
    ParseRecordBytes(cutAfterLine(2), m, bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(m.DateTimePicker_Rev, 46001.5);
    // Cut after the twentieth line, Edit_TotMc still reads "12,5".
    ParseRecordBytes(cutAfterLine(20), m, bad);
    EXPECT_EQ(m.Edit_TotMc, QStringLiteral("12,5"));
}

TEST_F(RobustMixTest, HugeExpressionLinesReadAsBadNumbers)
{
    // A number line that became a megabyte of "1,5+1,5+…" (a paste gone
    // wrong): a bad number, read at once.
    QByteArray expression;
    // 250000 repeats of "1,5+" make about a million bytes.
    for (int i = 0; i < 250000; ++i)
        expression += "1,5+";
    expression += "1";

    MixGlobal().local.printFontSize = 12;
    ASSERT_TRUE(WriteLocalSettings());
    QList<QByteArray> lines = readFile(QLatin1String(LocalSettingsFile)).split('\n');
    // The line read as printFontSize. The bad number leaves it at 0 and raises one error dialog.
    lines[25] = expression + '\r';
    writeFile(QLatin1String(LocalSettingsFile), lines.join('\n'));
    ReadLocalSettings();
    EXPECT_EQ(MixGlobal().local.printFontSize, 0);
    EXPECT_EQ(Dialogs().errorTexts().size(), 1);

    QList<QByteArray> record = RecordBytes(sampleRecord()).split('\n');
    // The lines read as DateTimePicker1 and ComboBox_R15 get the expression, scrambled as stored;
    // both fall back to 0, and bad is set.
    record[0] = ScrambleBytes(expression) + '\r';
    record[29] = ScrambleBytes(expression) + '\r';
    LoadedMix m;
    PrepareMixGrid(m);
    bool bad = false;
    ParseRecordBytes(record.join('\n'), m, bad);
    EXPECT_TRUE(bad);
    EXPECT_EQ(m.DateTimePicker1, 0);
    EXPECT_EQ(m.ComboBox_R15, 0);
    Dialogs().clear();
}

TEST_F(RobustMixTest, HugeExpressionFieldsAndCellsAreCut)
{
    // Record fields and table cells are read as numbers by the calculation: a
    // megabyte-long one from a damaged file is cut to a field's length.
    QString expression;
    for (int i = 0; i < 250000; ++i)
        expression += QStringLiteral("1,5+");
    LoadedMix sample = sampleRecord();
    sample.Edit_TotMc = expression;
    sample.cell(3, 4) = expression;
    LoadedMix m;
    PrepareMixGrid(m);
    bool bad = false;
    ParseRecordBytes(RecordBytes(sample), m, bad);
    // Both a text field and a grid cell keep only the first MaxFieldLength characters.
    EXPECT_EQ(m.Edit_TotMc, expression.left(MaxFieldLength));
    EXPECT_EQ(m.cell(3, 4), expression.left(MaxFieldLength));

    SsaTable t;
    ResetSsaTable(t, 46000, {}, {});
    t.cell(2, 4) = expression;
    writeFile(QStringLiteral("x.TbS"), SsaTableBytes(t));
    SsaTable r;
    ReadSsaTableFile(path(QStringLiteral("x.TbS")), r, {}, {}, MixNumberCodes(), 46000, bad);
    // A table cell is cut to the same length when the table is read.
    EXPECT_EQ(r.cell(2, 4), expression.left(MaxFieldLength));
    MixCalcContext ctx;
    ctx.table = &r;
    // The calculation then runs on the cut record with the cut table.
    CalculateMixFull(m, ctx);
    Dialogs().clear();
}
