#pragma once
// The loaded-mix record as a plain model: every field as the text the entry
// window shows (members are named after the window's controls), the SSA row
// and results of the last load calculation, and the 15 × 11 result grid with
// its error colours. The entry window binds to it, the record file is read
// into it and written from it, printing and the command-line companion read it.
//
// Numbered controls live in 0-based arrays: Edit_Um[0] is the control
// Edit_Um1, Edit_Ps[9] is Edit_Ps10, Label_Er[5] is Label_Er6 (cement).
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>

// Components, in order: aggregates 1–5, cement, water, admixtures 1–3.
constexpr int kMixComponents = 10;
constexpr int kMixAggregates = 5;

// Load result grid: 15 columns × 11 rows (row 0 headings, column 0 row headings).
constexpr int kMixGridCols = 15;
constexpr int kMixGridRows = 11;

// Colour of an error value (error captions and grid column 12).
enum class MixErrorColour { Normal, Red, Green };

// One class column of an SSA table, as the calculation reads it.
struct SsaColumnData
{
    std::array<double, kMixAggregates> absorption{};       // a1…a5, %
    std::array<double, kMixAggregates> percentage{};       // p1…p5, working copy, %
    std::array<double, kMixAggregates> designPercentage{}; // p1…p5 as the table has them
    std::array<double, kMixComponents> mass{};             // W1…W10, kg per m³ (SSA)
    std::array<QString, kMixComponents> name;              // N1…N10
};

// Results of the last full calculation (kept until the next one).
struct MixResults
{
    SsaColumnData ssa;                               // the SSA row in use (after user percentages)
    std::array<double, kMixComponents> dry{};        // D1…D10 per m³
    std::array<double, kMixAggregates> wet{};        // U1…U5 for the load
    std::array<double, kMixComponents> target{};     // T1…T10
    std::array<double, kMixComponents> error{};      // E1…E10, % (stored in the record)
    int used = 1;                                    // s, aggregates in use (1–5)
};

struct LoadedMix
{
    // Identity: the delivery-note number (as typed) and year of the record.
    QString number;
    int year = 0;

    // ---- "Dati da inserire" ----
    double DateTimePicker1 = 0;  // date and time of the load, day number
    QString Edit_Ore, Edit_Min;
    bool RadioButton_Pgar = true;   // "a prestazione garantita"
    bool RadioButton_Crich = false; // "a composizione richiesta"
    int ComboBox_325 = 0;       // cement class index 0–2
    bool RadioButton_TsAcon = true;
    bool RadioButton_TsAsenza = false;
    int ComboBox_R15 = 0;       // strength class index 0–8
    int ComboBox_D150 = 0;      // dosage class index 0–8
    QString Edit_DosR;          // "Dosaggio / Rck"
    int ComboBox_ClsCons = 0;   // consistency index 0–4
    int ComboBox_Dim = 0;       // maximum size / type index 0–4
    QString Edit_Dim;           // maximum aggregate size as text
    int ComboBox_ClsEspo = 0;   // exposure class index 0–17
    QString Edit_TotMc = QStringLiteral("1");
    QString Edit2;              // cement type
    QString Edit3;              // class
    QString Label49;            // design water/cement ratio as shown
    std::array<QString, kMixAggregates> Edit_Mix;   // aggregate percentages
    std::array<QString, kMixAggregates> Edit_Um;    // aggregate moistures
    std::array<QString, kMixComponents> Edit_Ps;    // loaded weights
    // Captions written by the calculation.
    std::array<QString, kMixComponents> Label_Cp;   // component names
    std::array<QString, kMixComponents> Label_Pp;   // targets
    std::array<QString, kMixComponents> Label_Er;   // errors
    std::array<MixErrorColour, kMixComponents> errorColour{}; // colour of Label_Er and grid column 12
    QString Label_Mix03;        // total of the percentages, with "%"
    bool percentTotalOk = true; // Label_Mix03 green (else red)
    QString Label1;             // SSA table caption
    bool Label1Visible = false;
    bool Label1Red = false;

    // ---- "Altri dati" ----
    QString Edit6 = QStringLiteral("100"); // pressure gauge
    QString Edit4 = QStringLiteral("1");   // trip number
    QString Edit5 = QStringLiteral("1");   // of how many trips
    QString Edit1;              // truck-mixer capacity
    QString Edit7;              // mix temperature
    QString Edit8;              // air temperature
    QString Edit_Rev;           // SSA table revision number
    double DateTimePicker_Rev = 0; // SSA table revision date, day number
    QString Label_Acqua;        // water brought by moisture
    QString Edit_TotForn;       // "Totale Ordine"

    // ---- "Info" ----
    QString Edit_MixMod;        // "Percentuali Mix modificate da …"
    QString Edit_InsDa;         // "Inserito da ..."
    QString Edit_ModDa;         // "Ultima modifica effettuata da …"
    QString Edit_Cli;           // customer

    // ---- "Prove" ----
    bool CheckBox_6 = false;    // consistency
    bool CheckBox_7 = false;    // density
    bool CheckBox_8 = false;    // water/cement ratio
    bool CheckBox_9 = false;    // air content
    bool CheckBox_10 = false;   // concrete temperature
    bool CheckBox_11 = false;   // hardened density
    bool CheckBox_12 = false;   // compressive strength
    QString Edit_6, Edit_7, Edit_8a, Edit_8s, Edit_8c, Edit_9, Edit_10, Edit_11p, Edit_11v;
    QString Edit_12s1, Edit_12s2, Edit_12q1, Edit_12q2, Edit_12v1, Edit_12v2;
    int SpinEdit_12s = 7, SpinEdit_12q = 14, SpinEdit_12v = 28;
    QString Label_8rp, Label_11d, Label_12r1, Label_12r2, Label_12r3;
    // Computed test values (stored in the record).
    double testRatio = 0;
    double testDensity = 0;
    std::array<double, 3> testMean{};

    // ---- Delivery-note data kept in the record's reserved lines (older
    // records read them as empty) ----
    QString Edit_Targa;         // truck plate
    QString Edit_Cantiere;      // site name and address
    QString Edit_NOrd;          // order number
    QString ComboBox_ClsClor;   // chloride content class as shown ("Cl 0,20"), empty = not stated
    QString ComboBox_ClsEspo2;  // second and third exposure class as shown, empty = none
    QString ComboBox_ClsEspo3;
    QString ComboBox_ClsRes;    // strength class as the standard writes it ("C25/30"), empty = not stated

    // Class names in use ("|"-separated lists) and the class pair the user
    // percentages belong to (−3/−3: the table's percentages are used).
    QString strengthNames;
    QString dosageNames;
    int mixClassR = -3;
    int mixClassD = -3;

    // ---- results ----
    MixResults calc;
    // Load result grid, grid[row][col]; row 0 headings.
    std::array<std::array<QString, kMixGridCols>, kMixGridRows> grid;

    QString &cell(int col, int row) { return grid[size_t(row)][size_t(col)]; }
    const QString &cell(int col, int row) const { return grid[size_t(row)][size_t(col)]; }
};

// The loaded mix of the entry window (the record being entered, viewed or
// modified), with the SSA row and result grid of its last calculation.
LoadedMix &CurrentLoadedMix();
// Back to a default record; for tests.
void ResetCurrentLoadedMix();

// Fixed lists of the entry window.
QStringList ConsistencyClassItems();  // " S1 (1-4)" … " S5 ( > 21)"
QStringList ExposureClassItems();     // "X0" … "XA3"
QStringList CementClassItems();       // "CEM 32,5", "CEM 42,5", "CEM 52,5"
QStringList ChlorideClassItems();      // "", "Cl 1,0", "Cl 0,40", "Cl 0,20", "Cl 0,10"
QStringList ConcreteStrengthClassItems(); // "", "C8/10" … "C100/115"
// The exposure classes of the load: the listed one and the two further ones, ", "-separated.
QString ExposureClassesText(const LoadedMix &m);
extern const QString kDefaultStrengthNames; // "R15|R20|…|R55|"
extern const QString kDefaultDosageNames;   // "D150|…|D550|"
// Items of a "|"-separated class list: one per field, an empty field as "-".
QStringList ClassNameItems(const QString &list);
// Items of ComboBox_R15 / ComboBox_D150 for this record (custom names when the
// record carries a non-blank list and `custom` is on, else the defaults).
QStringList StrengthClassItems(const LoadedMix &m, bool custom);
QStringList DosageClassItems(const LoadedMix &m, bool custom);

// The whole record as it is reset ("Azzera"): revision number and date from
// the SSA table in use, class lists from the table, defaults elsewhere, date
// and time `now`; then the tests reset.
void ResetLoadedMix(LoadedMix &m, const QString &revisionNumber, double revisionDate,
                    const QString &strengthNames, const QString &dosageNames, const QDateTime &now);
// Tests reset: check boxes cleared, fields emptied, ages 7/14/28, computed 0.
void ResetMixTests(LoadedMix &m);
// Before a save: empties the fields of every test whose box is not ticked.
void ClearUntickedTests(LoadedMix &m);

// Every stored field in record order as (name, text): texts as they are,
// booleans "1"/"0", integers in decimal, reals in format code 17.
QList<QPair<QString, QString>> LoadedMixFieldList(const LoadedMix &m);
