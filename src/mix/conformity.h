#pragma once
// Conformity of compressive strength over a year, class by class: the results
// at one age (each load's mean of its specimens), their statistics and the
// criteria for initial and continuous production, with the verdict and the
// loads that fail. No windows: the command-line companion, the conformity
// window and the test report's header values all read it.
#include <QList>
#include <QString>

#include "foundation/textgrid.h"

struct LoadedMix;

// One load's compressive result at the age assessed.
struct StrengthResult
{
    QString number;    // delivery-note number
    double date = 0;   // load date, day number
    double value = 0;  // N/mm²
};

// Criteria (cube strength, N/mm²).
constexpr int kConformityMinResults = 3;         // below: not assessed
constexpr int kConformityContinuousResults = 15; // from here: continuous production
constexpr double kConformityMargin = 4.0;        // fck + 4 (mean, initial), fck − 4 (every result)
constexpr double kConformitySigmaFactor = 1.48;  // fck + 1,48·σ (mean, continuous)
constexpr double kConformityMinSigma = 3.0;      // σ is not taken below this

enum class ProductionStage { Initial, Continuous };
enum class ConformityVerdict { Conforming, NotConforming, TooFewResults, NoStrength };

struct FailingLoad
{
    StrengthResult result;
    QString reason;
};

struct ClassConformity
{
    QString code;                  // class code as listed ("R30", "D300", ...)
    bool hasFck = false;
    double fck = 0;                // characteristic cube strength
    QList<StrengthResult> results; // in date order
    int count = 0;
    double mean = 0;
    double sigma = 0;              // sample standard deviation (n − 1), 0 below two results
    double sigmaUsed = 0;          // continuous production: max(sigma, 3)
    double minimum = 0;
    ProductionStage stage = ProductionStage::Initial;
    double meanRequired = 0;       // fck + 4, or fck + 1,48·σ
    double individualRequired = 0; // fck − 4
    double meanAssessed = 0;       // initial: lowest mean of a group of three; continuous: the mean
    bool meanOk = false;
    bool individualOk = false;
    ConformityVerdict verdict = ConformityVerdict::TooFewResults;
    QList<FailingLoad> failing;
};

// The characteristic cube strength named by a class code: the number after a
// leading "R" or "Rck" ("R30", "Rck 30" → 30), or the cube figure of a class
// written "C25/30" (→ 30). False for any other code (dosages "D300", names
// without a number).
bool CharacteristicStrengthOf(const QString &code, double &fck);

// The class code of a load as its delivery note prints it: the strength code
// for "a prestazione garantita", else the dosage code (the record's own class
// names when it has them).
QString LoadClassCode(const LoadedMix &m);
// The load's result at `age` days: the compressive test must be ticked and one
// of its three ages equal `age`; the mean of the specimens given there (one
// specimen alone counts by itself). False when there is none.
bool LoadStrengthAt(const LoadedMix &m, int age, double &value);

// Assesses one class from its results (any order).
ClassConformity AssessClassConformity(const QString &code, QList<StrengthResult> results);

struct YearConformity
{
    int year = 0;
    int age = 28;
    int records = 0;     // record files read
    int unreadable = 0;  // record files that could not be read
    QList<ClassConformity> classes; // by class code
};
// Reads the year's records ("MixCar_*.Rmc" of the year folder) and assesses
// every class that has a result at `age`. With `upToDate` > 0 only loads of
// that day or before count; with `onlyClass` not empty only that class.
YearConformity AssessYearConformity(int year, int age, double upToDate = 0, const QString &onlyClass = QString());
// The same over records already read (for tests and callers holding them).
YearConformity AssessConformityOf(const QList<LoadedMix> &records, int year, int age, double upToDate = 0,
                                  const QString &onlyClass = QString());

QString ConformityVerdictText(ConformityVerdict v); // "Conforme", "Non conforme", ...
QString ProductionStageText(ProductionStage s);     // "Iniziale", "Continua"
// One line for a document: verdict, count, mean and σ.
QString ConformitySummaryText(const ClassConformity &c);

// Grids (row 0 titles): one row per class; one row per failing load.
TextGrid ConformityClassGrid(const YearConformity &y);
TextGrid ConformityFailingGrid(const YearConformity &y);
// Column numbers of the class grid.
enum ConformityClassColumn {
    ConfColClass, ConfColFck, ConfColCount, ConfColMean, ConfColSigma, ConfColMin, ConfColStage,
    ConfColMeanRequired, ConfColMeanAssessed, ConfColMinRequired, ConfColVerdict, ConfColCount_
};
