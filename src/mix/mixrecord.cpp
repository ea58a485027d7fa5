/*
 * Stores one loaded mix as a record file and reads it back, and keeps the last-used values of
 * "MixUltm.dat". RecordFields and RecordReservedFields give the record's line order, and each
 * entry carries a kind and an accessor into LoadedMix. RecordBytes writes those lines through
 * ParamWriter, and ParseRecordBytes reads them back through ScrambledLines in the same order. Both
 * sides then handle a reserved block that ends in the end marker, the two grid counts, and one
 * block per grid column that also ends in the marker. The last-used values live in one
 * process-wide store, and a single template lists their lines for both reading and writing.
 */
#include "mix/mixrecord.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/mixcalc.h"
#include "mix/mixglobal.h"
#include "mix/mixlines.h"
#include "mix/mixrecordfields.h"
#include "mix/paramfile.h"
#include "mix/ssatable.h"
#include "platform/fileread.h"
#include "platform/filewrite.h"
#include "foundation/programstate.h"

namespace {

// Lines in the reserved block before its end marker: the reserved texts first, then empty lines up
// to this count.
constexpr int kReservedLines = 120;
// Empty lines written after each grid column's cells, before that column's end marker.
constexpr int kGridReserved = 10;

// Each macro builds a RecordField with a label, a kind, a limit and a captureless lambda returning
// the field's address inside a LoadedMix. TEXT, INT, BOOL, REAL and AGE turn the member name into
// the label. The array forms take an explicit label because one member yields several lines.
#define TEXT(member) RecordField{#member, RecordField::Text, 0, [](LoadedMix &m) -> void * { return &m.member; }}
#define TEXTA(label, member, i)                                                                              \
    RecordField{label, RecordField::Text, 0, [](LoadedMix &m) -> void * { return &m.member[i]; }}
// A positive limit clamps the value read to 0 … limit-1 in ParseRecordBytes. A limit of 0 leaves
// the value as read.
#define INT(member, limit) RecordField{#member, RecordField::Int, limit, [](LoadedMix &m) -> void * { return &m.member; }}
#define BOOL(member) RecordField{#member, RecordField::Bool, 0, [](LoadedMix &m) -> void * { return &m.member; }}
#define REAL(member) RecordField{#member, RecordField::Real, 0, [](LoadedMix &m) -> void * { return &m.member; }}
#define REALA(label, member, i)                                                                              \
    RecordField{label, RecordField::Real, 0, [](LoadedMix &m) -> void * { return &m.member[i]; }}
// Here the limit slot holds the default age, used when the value read lies outside 1 … 999.
#define AGE(member, def) RecordField{#member, RecordField::Age, def, [](LoadedMix &m) -> void * { return &m.member; }}

} // namespace

const std::vector<RecordField> &RecordFields()
{
    static const std::vector<RecordField> fields = {
        REAL(DateTimePicker1),                 // 1
        REAL(DateTimePicker_Rev),              // 2
        TEXT(Edit_Ore), TEXT(Edit_Min),        // 3, 4
        TEXTA("Edit_Um1", Edit_Um, 0), TEXTA("Edit_Um2", Edit_Um, 1), TEXTA("Edit_Um3", Edit_Um, 2),
        TEXTA("Edit_Um4", Edit_Um, 3), TEXTA("Edit_Um5", Edit_Um, 4), // 5–9
        TEXTA("Edit_Ps1", Edit_Ps, 0), TEXTA("Edit_Ps2", Edit_Ps, 1), TEXTA("Edit_Ps3", Edit_Ps, 2),
        TEXTA("Edit_Ps4", Edit_Ps, 3), TEXTA("Edit_Ps5", Edit_Ps, 4), // 10–14
        TEXTA("Edit_Ps8", Edit_Ps, 7),         // 15 admixture 1
        TEXTA("Edit_Ps7", Edit_Ps, 6),         // 16 water
        TEXTA("Edit_Ps6", Edit_Ps, 5),         // 17 cement
        TEXT(Edit_DosR),                       // 18
        TEXT(Edit_Dim),                        // 19
        TEXT(Edit_TotMc),                      // 20
        TEXT(Edit1), TEXT(Edit2), TEXT(Edit3), // 21–23
        TEXT(Edit4), TEXT(Edit5),              // 24, 25
        TEXT(Edit6), TEXT(Edit7), TEXT(Edit8), // 26–28
        TEXT(Edit_Rev),                        // 29
        INT(ComboBox_R15, 9),                  // 30
        INT(ComboBox_ClsCons, 5),              // 31
        INT(ComboBox_ClsEspo, 18),             // 32
        INT(ComboBox_D150, 9),                 // 33
        BOOL(RadioButton_Pgar), BOOL(RadioButton_Crich), // 34, 35
        REALA("E1", calc.error, 0), REALA("E2", calc.error, 1), REALA("E3", calc.error, 2),
        REALA("E4", calc.error, 3), REALA("E5", calc.error, 4), REALA("E6", calc.error, 5),
        REALA("E7", calc.error, 6), REALA("E8", calc.error, 7), REALA("E9", calc.error, 8),
        REALA("E10", calc.error, 9),           // 36–45
        TEXT(number),                          // 46
        INT(year, 0),                          // 47
        TEXT(Edit_TotForn),                    // 48
        TEXTA("Edit_Mix1", Edit_Mix, 0), TEXTA("Edit_Mix2", Edit_Mix, 1), TEXTA("Edit_Mix3", Edit_Mix, 2),
        TEXTA("Edit_Mix4", Edit_Mix, 3), TEXTA("Edit_Mix5", Edit_Mix, 4), // 49–53
        INT(mixClassR, 0), INT(mixClassD, 0), // 54, 55
        TEXT(Edit_InsDa), TEXT(Edit_ModDa), TEXT(Edit_MixMod), // 56–58
        TEXTA("Edit_Ps9", Edit_Ps, 8), TEXTA("Edit_Ps10", Edit_Ps, 9), // 59, 60
        TEXT(strengthNames), TEXT(dosageNames), // 61, 62
        TEXT(Edit_Cli),                        // 63
        INT(ComboBox_325, 3),                  // 64
        TEXT(Label49),                         // 65
        BOOL(CheckBox_6), BOOL(CheckBox_7), BOOL(CheckBox_8), BOOL(CheckBox_9), BOOL(CheckBox_10),
        BOOL(CheckBox_11), BOOL(CheckBox_12), // 66–72
        TEXT(Edit_6), TEXT(Edit_7), TEXT(Edit_8a), TEXT(Edit_8c), TEXT(Edit_9), TEXT(Edit_10),
        TEXT(Edit_11p), TEXT(Edit_11v),        // 73–80
        TEXT(Edit_12s1), TEXT(Edit_12q1), TEXT(Edit_12v1), // 81–83
        TEXT(Edit_12s2), TEXT(Edit_12q2), TEXT(Edit_12v2), // 84–86
        AGE(SpinEdit_12s, 7), AGE(SpinEdit_12q, 14), AGE(SpinEdit_12v, 28), // 87–89
        REAL(testRatio), REAL(testDensity),    // 90, 91
        REALA("testMean1", testMean, 0), REALA("testMean2", testMean, 1), REALA("testMean3", testMean, 2), // 92–94
        TEXT(Edit_8s),                         // 95
        INT(ComboBox_Dim, 5),                  // 96
        BOOL(RadioButton_TsAcon), BOOL(RadioButton_TsAsenza), // 97, 98
    };
    return fields;
}

// Stored as text lines at the head of the reserved block. Both sides cast every accessor here to
// QString, so each entry must be of Text kind.
const std::vector<RecordField> &RecordReservedFields()
{
    static const std::vector<RecordField> fields = {
        TEXT(Edit_Targa),        // 99
        TEXT(Edit_Cantiere),     // 100
        TEXT(Edit_NOrd),         // 101
        TEXT(ComboBox_ClsClor),  // 102
        TEXT(ComboBox_ClsEspo2), // 103
        TEXT(ComboBox_ClsEspo3), // 104
        TEXT(ComboBox_ClsRes),   // 105
    };
    return fields;
}

// Gives a field's value in the form its stored line takes: integers as decimal, booleans as
// "1"/"0", reals through FormatStoredReal. The final return is reached only for a kind value
// outside the enum.
QString RecordFieldText(const RecordField &f, LoadedMix &m)
{
    void *p = f.at(m);
    switch (f.kind) {
    case RecordField::Text:
        return *static_cast<QString *>(p);
    case RecordField::Int:
    case RecordField::Age:
        return QString::number(*static_cast<int *>(p));
    case RecordField::Bool:
        return *static_cast<bool *>(p) ? QStringLiteral("1") : QStringLiteral("0");
    case RecordField::Real:
        return FormatStoredReal(*static_cast<double *>(p));
    }
    return QString();
}

QString RecordTitleOf(const QString &number, int year)
{
    return QStringLiteral("DdT ") + number + QStringLiteral(" / ") + QString::number(year);
}

QString RecordCaptionOf(const QString &number, int year)
{
    return QStringLiteral("N. ") + number + QStringLiteral(" / ") + QString::number(year);
}

// RecordNumberOfFileName reads the number back by dropping the first seven characters, the length
// of "MixCar_".
QString RecordFileBaseName(const QString &number)
{
    return QStringLiteral("MixCar_") + FileNameSafe(number) + QStringLiteral(".Rmc");
}

QString RecordFilePath(const QString &number, int year)
{
    return InYearFolder(year, RecordFileBaseName(number));
}

// The const_cast exists because accessors take a non-const LoadedMix. Row and column 0 of the grid
// are never written. Columns are written from 1, each with rows 1 … kMixGridRows-1.
QByteArray RecordBytes(const LoadedMix &cm)
{
    LoadedMix &m = const_cast<LoadedMix &>(cm); // fields are only read
    ParamWriter w(true);
    for (const RecordField &f : RecordFields()) {
        void *p = f.at(m);
        switch (f.kind) {
        case RecordField::Text:
            w.writeText(*static_cast<QString *>(p));
            break;
        case RecordField::Int:
        case RecordField::Age:
            w.writeInt(*static_cast<int *>(p));
            break;
        case RecordField::Bool:
            w.writeBool(*static_cast<bool *>(p));
            break;
        case RecordField::Real:
            w.writeReal(*static_cast<double *>(p));
            break;
        }
    }
    const auto &reserved = RecordReservedFields();
    for (const RecordField &f : reserved)
        w.writeText(*static_cast<QString *>(f.at(m)));
    // With the seven reserved fields this writes 113 empty lines, so the marker is the 121st line
    // after field 98.
    w.writeEmptyLines(kReservedLines - int(reserved.size()));
    w.writeEndMarker();
    // The counts stored are the highest row and column index, and the reader loops up to them
    // inclusively.
    w.writeInt(kMixGridRows - 1);
    w.writeInt(kMixGridCols - 1);
    for (int c = 1; c < kMixGridCols; ++c) {
        for (int r = 1; r < kMixGridRows; ++r)
            w.writeText(m.cell(c, r));
        w.writeEmptyLines(kGridReserved);
        w.writeEndMarker();
    }
    return w.bytes();
}

void ParseRecordBytes(const QByteArray &bytes, LoadedMix &m, bool &bad)
{
    ScrambledLines in(bytes);
    for (const RecordField &f : RecordFields()) {
        void *p = f.at(m);
        switch (f.kind) {
        case RecordField::Text:
            // The stored design ratio is blank when none was kept, and then Label49 keeps the
            // value it had.
            if (p == &m.Label49) {
                // The design ratio as shown replaces the current one only when stored.
                QString line = in.next();
                if (!line.trimmed().isEmpty())
                    m.Label49 = line.left(MaxFieldLength);
            } else {
                QString &field = *static_cast<QString *>(p);
                // Reuses the field's storage; the length cap applies after decoding.
                in.nextInto(field);
                if (field.size() > MaxFieldLength)
                    field.truncate(MaxFieldLength);
            }
            break;
        case RecordField::Int: {
            int v = in.nextInt(bad);
            if (f.limit > 0)
                v = v < 0 ? 0 : (v >= f.limit ? f.limit - 1 : v);
            *static_cast<int *>(p) = v;
            break;
        }
        case RecordField::Age: {
            const int v = in.nextInt(bad);
            *static_cast<int *>(p) = (v < 1 || v > 999) ? f.limit : v;
            break;
        }
        case RecordField::Bool:
            *static_cast<bool *>(p) = in.nextIsOne();
            break;
        case RecordField::Real:
            *static_cast<double *>(p) = in.nextReal(bad);
            break;
        }
    }
    // At least one of the two radio buttons ends up set, with TsAcon as the fallback.
    if (!m.RadioButton_TsAcon && !m.RadioButton_TsAsenza)
        m.RadioButton_TsAcon = true;

    // The reserved lines: the texts kept at their head (a shorter layout's
    // marker may come first), then the skip to the marker, which still gives
    // up 1,001 lines after line 98.
    bool markerMet = false;
    int consumed = 0;
    for (const RecordField &f : RecordReservedFields()) {
        QString &field = *static_cast<QString *>(f.at(m));
        field.clear();
        if (markerMet || in.atEnd())
            continue;
        const QString line = in.next();
        ++consumed;
        // Once the marker appears among the reserved texts, the remaining reserved fields stay
        // empty and no skip follows. Compared as decoded text, unlike nextIsMarker.
        if (line == QLatin1String(EndMarkerLine))
            markerMet = true;
        else
            field = line.left(MaxFieldLength);
    }
    if (!markerMet)
        in.skipToMarkerWithin(EndMarkerSearchLimit - consumed);
    int rows = in.nextInt(bad);
    int cols = in.nextInt(bad);
    // Negative or oversized counts are clamped to the grid. When a file holds more rows than the
    // grid, skipToMarker discards the extra cells along with the column's blank lines.
    rows = qBound(0, rows, kMixGridRows - 1);
    cols = qBound(0, cols, kMixGridCols - 1);
    // Columns and rows beyond the stored counts, and cells left unread at the end of the data,
    // keep their previous contents.
    for (int c = 1; c <= cols && !in.atEnd(); ++c) {
        for (int r = 1; r <= rows && !in.atEnd(); ++r) {
            in.nextInto(m.cell(c, r));
            if (m.cell(c, r).size() > MaxFieldLength)
                m.cell(c, r).truncate(MaxFieldLength);
        }
        in.skipToMarker();
    }
}

bool LoadRecord(const QString &path, LoadedMix &m)
{
    // Only a failed read returns false; parsing itself never fails, and bad numbers are reported
    // once, after the whole parse.
    const ReadResult file = ReadFileWhole(path, MaxReadBytes);
    if (!file.ok)
        return false;
    const QByteArray &bytes = file.bytes;
    PrepareMixGrid(m);
    bool bad = false;
    ParseRecordBytes(bytes, m, bad);
    ReportBadNumbers(bad, path);
    ClearUntickedTests(m);
    ComputeMixTests(m);
    return true;
}

bool WriteRecordFile(const QString &path, const LoadedMix &m, QString &error)
{
    const QString folder = QFileInfo(path).absolutePath();
    // The year folder is created on demand, and a failure to create it returns false with a fixed
    // message.
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cartella non disponibile");
        return false;
    }
    const WriteResult r = WriteFileWhole(path, RecordBytes(m));
    error = r.error;
    return r.ok;
}

bool SaveRecord(const QString &path, LoadedMix &m)
{
    // The unticked tests are emptied in `m` itself, and they stay emptied even when the write
    // fails.
    ClearUntickedTests(m);
    QString error;
    if (WriteRecordFile(path, m, error))
        return true;
    ShowError(QStringLiteral("Mix [") + RecordTitleOf(m.number, m.year) + QStringLiteral("] non salvato -> ")
              + path + (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QStringLiteral(")")));
    return false;
}

void CopySizeListText(LoadedMix &m, bool sizeListShown, const QStringList &labels)
{
    // An index outside `labels` yields an empty size text.
    if (sizeListShown)
        m.Edit_Dim = labels.value(m.ComboBox_Dim);
}

bool RecordExists(const QString &number, int year)
{
    return QFileInfo::exists(RecordFilePath(number, year));
}

bool DeleteRecordFile(const QString &number, int year)
{
    const QString path = RecordFilePath(number, year);
    // A file that is already absent counts as deleted.
    if (!QFileInfo::exists(path))
        return true;
    return QFile::remove(path);
}

int RecordNumberOfFileName(const QString &fileName)
{
    // Worked example: "MixCar_1 000.Rmc" gives "MixCar_1 000", then "1 000", and without spaces
    // 1000. A name without a dot is used whole. Signs and other characters give 0, and more than
    // nine digits give 0 so that toInt stays within int.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    QString rest = fileName.left(dot < 0 ? fileName.size() : dot).mid(7);
    // Numbers proposed with thousands grouping were saved as "MixCar_1 000.Rmc".
    rest.remove(QLatin1Char(' '));
    if (rest.isEmpty() || rest.size() > 9)
        return 0;
    for (const QChar c : rest)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return rest.toInt();
}

int NextRecordNumberIn(const QString &folder, bool forNew)
{
    int best = 0;
    // Names that do not read as numbers add 0. An empty or missing folder gives 0, or 1 for a new
    // record.
    const QStringList names = QDir(folder).entryList({QStringLiteral("MixCar_*.Rmc")}, QDir::Files);
    for (const QString &name : names)
        best = std::max(best, RecordNumberOfFileName(name));
    return forNew ? best + 1 : best;
}

QString RecordNumberText(int n)
{
    // Never grouped: the number becomes a file name that the scan reads back.
    return FormatNumber(0, false, n);
}

int NextRecordNumber(int year, bool forNew)
{
    return NextRecordNumberIn(YearFolder(year), forNew);
}

// ---- "MixUltm.dat" ---------------------------------------------------------

namespace {
MixLastUsed &lastUsedStore()
{
    // Created on first use and shared by LastUsed, ResetLastUsed and the read/write functions.
    static MixLastUsed u;
    return u;
}
const char *const kLastUsedFile = "MixUltm.dat";
} // namespace

MixLastUsed &LastUsed()
{
    return lastUsedStore();
}

void ResetLastUsed()
{
    lastUsedStore() = MixLastUsed();
}

// Registered during static initialisation; the bool itself is never read.
[[maybe_unused]] static const bool resetLastUsedRegistered = RegisterStateReset(&ResetLastUsed);

namespace {

// The lines of "MixUltm.dat", listed once in file order for reading (IO reads
// into the values, `u` non-const) and writing (IO writes them, `u` const).
template <class IO, class U>
void lastUsedFields(IO &io, U &u)
{
    // Serves both directions, so adding, removing or moving a call here changes the reading and
    // the writing of every line after it alike.
    io.text(u.lastUser);               //  1
    io.text(u.lastPrintConfiguration); //  2
    io.integer(u.configurationFontSize);
    io.integer(u.dateCalcOption2);
    io.integer(u.dateCalcOption3);     //  5
    io.flag(u.interestCheck);
    io.flag(u.calculatorCheck);
    io.text(u.template1);
    io.text(u.template2);
    io.text(u.template3);              // 10
    io.real(u.interestRate);
    io.integer(u.calculatorDecimals);
    io.integer(u.backupDate1);
    io.integer(u.backupDate2);
    io.integer(u.backupDate3);         // 15
    io.integer(u.summaryColumns);
}

struct LastUsedReader
{
    // Holds a reference to the reader, so it must not outlive `r`.
    ParamReader &r;
    void text(QString &v) { v = r.readText(); }
    void integer(int &v) { v = r.readInt(); }
    void flag(bool &v) { v = r.readBool(); }
    void real(double &v) { v = r.readReal(); }
};

struct LastUsedWriter
{
    // Uses the same line forms as record fields: decimal integers, "1"/"0" flags, reals through
    // FormatStoredReal.
    QStringList lines;
    void text(const QString &v) { lines << v; }
    void integer(int v) { lines << QString::number(v); }
    void flag(bool v) { lines << (v ? QStringLiteral("1") : QStringLiteral("0")); }
    void real(double v) { lines << FormatStoredReal(v); }
};

void readLastUsedFrom(ParamReader &r, MixLastUsed &u)
{
    // Starts from defaults, then fixes out-of-range values. A stored font size of 0 or 40 becomes
    // 10, and summary columns of 3 become 20.
    u = MixLastUsed();
    LastUsedReader in{r};
    lastUsedFields(in, u);
    if (u.configurationFontSize < 6 || u.configurationFontSize > 32)
        u.configurationFontSize = 10;
    if (u.summaryColumns < 5)
        u.summaryColumns = 20;
}

} // namespace

MixLastUsed ParseLastUsed(const QStringList &lines, bool &badNumbers)
{
    ParamReader r(false);
    // Encodes the lines into bytes and reads them with the same rules as the file. `badNumbers` is
    // only ever set to true, never cleared.
    r.openBytes(EncodeLines(lines, false), QString::fromLatin1(kLastUsedFile));
    MixLastUsed u;
    readLastUsedFrom(r, u);
    if (r.errorFlag())
        badNumbers = true;
    return u;
}

void ReadLastUsed()
{
    MixLastUsed &u = lastUsedStore();
    // Resets the store before opening, so a missing file leaves the defaults in place.
    u = MixLastUsed();
    ParamReader r(false);
    const bool opened = r.open(InProgramFolder(QString::fromLatin1(kLastUsedFile)));
    // Recorded even when opening fails; WriteLastUsed passes this flag to commit.
    MixGlobal().localReadOk = r.mainOpened();
    if (!opened)
        return;
    readLastUsedFrom(r, u);
    r.reportErrors();
}

QStringList LastUsedLines(const MixLastUsed &u)
{
    LastUsedWriter out;
    lastUsedFields(out, u);
    return out.lines;
}

bool WriteLastUsed()
{
    ParamWriter w(false);
    for (const QString &line : LastUsedLines(lastUsedStore()))
        w.writeLine(line);
    const QString path = InProgramFolder(QString::fromLatin1(kLastUsedFile));
    // Written at every exit: a program folder the user may not write would
    // otherwise greet every exit with the same dialog. The log keeps it.
    if (w.commit(path, MixGlobal().localReadOk, false))
        return true;
    LogError(QStringLiteral("Nella scrittura del file: ") + path + QStringLiteral(" (") + w.lastError()
             + QStringLiteral(")"));
    return false;
}

// Each step is a lambda, so nothing runs until the caller invokes it.
StartupSteps MixDataStartupSteps()
{
    StartupSteps steps;
    steps.clearSsaRow = [] { ClearSsaRow(CurrentLoadedMix()); };
    steps.readLastUsed = [] { ReadLastUsed(); };
    steps.firstRunSsaCopy = [] { MigrateSsaFiles(WorkingFolder()); };
    return steps;
}
