#pragma once
// Loaded-mix record files: one scrambled text file per delivery-note number and
// year, "MixCar_" + filtered number + ".Rmc" in the year folder, and the
// numbering of the records of a year. Also "MixUltm.dat", the last-used values.
#include <QByteArray>
#include <QString>

#include "mix/loadedmix.h"
#include "mix/mixglobal.h"

// "DdT " + number + " / " + year; "N. " + number + " / " + year.
QString RecordTitleOf(const QString &number, int year);
QString RecordCaptionOf(const QString &number, int year);
// "MixCar_" + FileNameSafe(number) + ".Rmc".
QString RecordFileBaseName(const QString &number);
// Full path in the year folder (the folder is not created).
QString RecordFilePath(const QString &number, int year);

// The record file's bytes (every line cleaned and scrambled, CR LF).
QByteArray RecordBytes(const LoadedMix &m);
// Reads record bytes into `m` with every reading rule. Numbers that do not
// read give 0 and raise `badNumbers`. The identity lines (number, year) go to
// m.number / m.year. What the file does not hold (grid cells beyond its
// block, a blank design ratio) keeps the value `m` had.
void ParseRecordBytes(const QByteArray &bytes, LoadedMix &m, bool &badNumbers);

// Reads a record file into `m`: prepares the grid first, reports "Dati
// numerici errati -> " + path once after reading, then empties the fields of
// every unticked test and computes the tests. A missing file leaves `m` as it
// is and returns false.
bool LoadRecord(const QString &path, LoadedMix &m);
// Writes the record whole (a crash never leaves half a record). Empties the
// fields of unticked tests first. On failure shows the error "Errore: Mix [" +
// title + "] non salvato ..." and returns false.
bool SaveRecord(const QString &path, LoadedMix &m);
// Before a save, when the size/type list is shown (tables told apart by
// aggregate type): its text becomes the size text. `labels` are D1–D5.
void CopySizeListText(LoadedMix &m, bool sizeListShown, const QStringList &labels);
// Same, without any message: the system's reason in `error`.
bool WriteRecordFile(const QString &path, const LoadedMix &m, QString &error);

bool RecordExists(const QString &number, int year);
// Deletes the record file; false when it could not be deleted.
bool DeleteRecordFile(const QString &number, int year);

// Highest record number of a year folder ("MixCar_*.Rmc", the rest of the base
// name read as an integer, non-numeric → 0), plus 1 for a new record.
int NextRecordNumber(int year, bool forNew);
int NextRecordNumberIn(const QString &folder, bool forNew);
// The number of a record file name ("MixCar_12.Rmc" → 12); a rest that is not
// a plain integer (spaces of an older grouped number aside) reads as 0.
int RecordNumberOfFileName(const QString &fileName);
// A record number as proposed and stepped: plain digits, never grouped.
QString RecordNumberText(int n);
// Longest delivery-note number accepted: its record file name stays far
// below the file systems' 255-character limit.
constexpr int kMaxRecordNumberLength = 40;

// ---- "MixUltm.dat" ---------------------------------------------------------
struct MixLastUsed
{
    QString lastUser;                 //  1
    QString lastPrintConfiguration;   //  2
    int configurationFontSize = 0;    //  3 (outside 6 … 32 read as 10)
    int dateCalcOption2 = 0;          //  4
    int dateCalcOption3 = 0;          //  5
    bool interestCheck = false;       //  6
    bool calculatorCheck = false;     //  7
    QString template1 = QStringLiteral("MixDef001"); // 8
    QString template2 = QStringLiteral("MixDef002"); // 9
    QString template3 = QStringLiteral("MixDef003"); // 10
    double interestRate = 5;          // 11
    int calculatorDecimals = 0;       // 12
    int backupDate1 = 0;              // 13 date keys
    int backupDate2 = 0;              // 14
    int backupDate3 = 0;              // 15
    int summaryColumns = 20;          // 16 (below 5 read as 20)
};

// The process-wide last-used values.
MixLastUsed &LastUsed();
void ResetLastUsed();
// Reads "MixUltm.dat" of the program folder (defaults first; a bad number
// gives "Dati numerici errati -> " + file name).
void ReadLastUsed();
// Writes it (backups when the last read of the local files succeeded). A
// failure goes to the error log only, without a dialog.
bool WriteLastUsed();
// Pure forms for tests and the command-line companion.
MixLastUsed ParseLastUsed(const QStringList &lines, bool &badNumbers);
QStringList LastUsedLines(const MixLastUsed &u);

// The start-up steps of the mix data owned here: clearing the SSA row of the
// current load, reading "MixUltm.dat", and the first-run copy of the older SSA
// table files in the working folder. Pass to RunGlobalStartup.
StartupSteps MixDataStartupSteps();
