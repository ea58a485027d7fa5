#pragma once
// Process-wide state of the mix data: the working folder and the year folders,
// today's date, the current delivery note, the exit-requested flag, the
// installation (multi-user mode, number of workstations, letterhead) and the
// settings of the three parameter files "3Dir_Sys.dat", "MixSys.dat" and
// "MixSysMulti.dat". The program folder itself belongs to the foundation path
// helpers; everything here is resolved against it.
#include <QString>
#include <QStringList>

#include <functional>

// ---------------------------------------------------------------------------
// Settings. The default member values ARE the defaults of the files; the
// members are listed in file-line order. The line layout itself (order, names
// shown by the command-line companion) is the field table in mixglobal.cpp.

// "3Dir_Sys.dat" (program folder), one line.
struct DirSettings
{
    QString workingFolder = QStringLiteral(".Archivi"); // a leading "." is inside the program folder
};

// "MixSys.dat" (program folder): the parameters of this workstation, 29 lines.
struct LocalSettings
{
    bool scaleMixWindow = true;          //  1 "Scalare la finestra Mix in modo automatico"
    bool printToday = false;             //  2 "Stampare la data odiena nelle stampe"
    bool backupEnabled = false;          //  3 "Effettuare il salvataggio dei dati"
    bool backupConfirm = true;           //  4 "Chiedere conferma prima di effettuare il salvataggio "
    bool backupCheckDate = true;         //  5 "Ottimizzare controllando la data di archiviazione"
    bool backupFolder1On = true;         //  6 "Cartella 1"
    bool backupFolder2On = true;         //  7 "Cartella 2"
    bool backupFolder3On = true;         //  8 "Cartella 3"
    bool backupAtStart = false;          //  9 "All'avvio del programma"
    bool backupAtExit = true;            // 10 "All'uscita del programma"
    bool backupAtTime = false;           // 11 "Ad una determinata ora della giornata"
    bool backupPhotos = false;           // 12 "Effettuare anche il salvataggio delle foto"
    bool systemFileDialogs = false;      // 13 "Gestire le finestre di dialogo per i file"
    bool backupFolder3Monthly = true;    // 14 "Cartella 3 mensile"
    bool sortAlphanumericOnly = true;    // 15 "Nell’ordinamento considerare solo i caratteri alfanumerici"
    bool windowsInMainWindow = false;    // 16 "Aprire tutte le finestre nella finestra principale"
    bool highlightActiveRow = true;      // 17 "Evidenziare la riga attiva nelle tabelle"
    QString backupFolder1 = QStringLiteral(".Salva1"); // 18
    QString backupFolder2 = QStringLiteral(".Salva2"); // 19
    QString backupFolder3 = QStringLiteral(".Salva3"); // 20
    int backupHour = 13;                 // 21 "Alle:   ore"
    int backupMinute = 30;               // 22
    int backupDays1 = 7;                 // 23 "ogni quanti giorni salvare", folder 1
    int backupDays2 = 19;                // 24
    int backupDays3 = 2;                 // 25
    int printFontSize = 9;               // 26 "Dimensioni carattere di stampa" (points)
    int tableRowColour = 15269887;       // 27 "Colore righe tabelle" (RGB(255,255,232), red in the low byte)
    int workstationNumber = 1;           // 28 "Codice identificativo utente", 1 … N
    QString workstationName;             // 29 "Nome"
};

// "MixSysMulti.dat" (working folder, copy in the program folder): the parameters
// shared by all workstations, 34 lines.
struct SharedSettings
{
    bool accessControl = false;            //  1 "Controllato con nome utente e password"
    bool considerHiddenDecimals = false;   //  2 "Considerare le cifre decimali non visualizzate nel Mix"
    bool thousandsSeparatorSpace = true;   //  3 "Utilizzare lo spazio per separare le migliaia"
    bool truncateHiddenDecimals = true;    //  4 "Troncare la parte non visualizzata dei decimali"
    bool twoDigitYear = false;             //  5 "Anno a due cifre (Es. 04/10/08)"
    int amountsCode = 12;                  //  6 format code "Importi"
    int cubicMetresCode = 10;              //  7 format code "Metri cubi"
    int weightsCode = 0;                   //  8 format code "Pesate"
    int admixtureWeightsCode = 10;         //  9 format code "Pesate Additivi"
    int percentagesCode = 22;              // 10 format code "Percentuali"
    QString captionDeliveryNote = QStringLiteral("DdT");                       // 11
    QString captionGauge = QStringLiteral("Manometro Auto - Betoniera");       // 12
    QString unitGauge = QStringLiteral("bar");                                 // 13
    QString captionTripSequence = QStringLiteral("Sequenza Viaggi");           // 14
    QString captionTruck = QStringLiteral("Auto - Betoniera");                 // 15
    QString captionTruckCapacity = QStringLiteral("Capacità");                 // 16
    QString captionMixTemperature = QStringLiteral("Temperatura Impasto");     // 17
    QString unitMixTemperature = QStringLiteral("°C");                         // 18
    QString captionAirTemperature = QStringLiteral("Temperatura Ambiente");    // 19
    QString unitAirTemperature = QStringLiteral("°C");                         // 20
    QString captionTotalOrder = QStringLiteral("Totale Ordine");               // 21
    QString unitTotalOrder = QStringLiteral("mc");                             // 22
    QString captionDosage = QStringLiteral("Dosaggio");                        // 23
    QString captionCementType = QStringLiteral("Tipo di cemento");             // 24
    QString captionClass = QStringLiteral("Classe");                           // 25
    bool ssaByStrengthClass = true;        // 26 separate SSA tables by cement strength class
    bool ssaByConsistency = true;          // 27 … by consistency class
    bool ssaByAggregate = true;            // 28 … by maximum aggregate size or type
    QString labelD1 = QStringLiteral("4 mm");         // 29
    QString labelD2 = QStringLiteral("18 mm");        // 30
    QString labelD3 = QStringLiteral("30 mm");        // 31
    QString labelTp1 = QStringLiteral("Speciali");    // 32
    QString labelTp2 = QStringLiteral("Alleggeriti"); // 33
    bool ssaByAdmixture = true;            // 34 … by admixture (with or without)
};

// Applies the caption defaults to blank captions (11 to 25) and the size-captions
// rule (blank D1, D2, D3 become "1,8", "2,5", "3,2").
void ApplyCaptionDefaults(SharedSettings &s);

// One setting as the command-line companion and the generic reader/writer see it.
struct SettingValue
{
    QString name;  // for example "MixSys.printFontSize"
    QString value; // booleans 1/0, integers in decimal, texts as they stand
};

// ---------------------------------------------------------------------------
// Global state.

inline constexpr int MaxWorkstations = 10;
inline constexpr int LetterheadLineCount = 8;

struct MixGlobalState
{
    DirSettings dir;
    LocalSettings local;
    SharedSettings shared;

    // Installation: number of workstations N (1 single user, 2 … 10 multi-user).
    int workstations = 1;
    bool multiUser() const { return workstations > 1; }
    // The eight letterhead lines ("Riga 1°" … "8°"), always 8 entries.
    QStringList letterhead = QStringList(LetterheadLineCount, QString());

    // Today, captured at start-up and at every post-command refresh.
    int todayDay = 0;
    int todayMonth = 0;
    int todayYear = 0;

    // Current delivery note: number as typed (may hold non-digits) and year.
    QString currentNumber;
    int currentYear = 0;

    bool exitRequested = false;

    // Read-succeeded flags: they decide whether backups are made on the next write.
    bool localReadOk = false;   // shared by "MixSys.dat" and "MixUltm.dat"
    bool sharedReadOk = false;  // "MixSysMulti.dat"
    bool letterheadReadOk = false;
    // Set when "MixSysMulti.dat" was read; while false every post-command refresh retries.
    bool sharedLoaded = false;
};

// The one state of the process.
MixGlobalState &MixGlobal();
// Back to the state before start-up (defaults, today captured, current year =
// this year, no logged-in user source); the program folder is left alone. For tests.
void ResetMixGlobal();

// Today's date into the globals (and the foundation's captured date).
void RefreshToday();
void RequestExit();
bool ExitRequested();

// "DdT " + number + " / " + year, and "N. " + number + " / " + year.
QString RecordTitle();
QString RecordCaption();

// The user label: the logged-in user name, else the workstation name, else
// "P." + the workstation number. The logged-in user belongs to access control,
// which installs its source here.
void SetLoggedInUserSource(std::function<QString()> source);
QString LoggedInUserName();
QString UserLabel();

// ---------------------------------------------------------------------------
// Folders and paths. All returned paths use "/" and no trailing separator
// unless stated.

// The working folder setting resolved: a leading "." is inside the program
// folder, a blank setting is the program folder, anything else unchanged.
QString WorkingFolder();
// Whether the working folder is the program folder itself.
bool WorkingFolderIsProgramFolder();
// A file of the working folder (a blank name warns "Nome File Vuoto" and gives "Temp").
QString InWorkingFolder(const QString &name);
// Working folder + "/" + year.
QString YearFolder(int year);
// A file of a year folder; the folder is not created.
QString InYearFolder(int year, const QString &name);
// Creates the year folder when missing; false when it cannot be created.
bool EnsureYearFolder(int year);

// ---------------------------------------------------------------------------
// Parameter files of the system.

inline constexpr const char *DirSettingsFile = "3Dir_Sys.dat";
inline constexpr const char *LocalSettingsFile = "MixSys.dat";
inline constexpr const char *SharedSettingsFile = "MixSysMulti.dat";
inline constexpr const char *InstallationFile = "MixPostazioni.dat";
inline constexpr const char *LetterheadFile = "MixIntestazione.dat";

// "3Dir_Sys.dat": the first line replaces the working folder setting when the file opens.
void ReadDirSettings();
// Writes "3Dir_Sys.dat" (no backups); shows an error when it cannot be written.
bool WriteDirSettings();

// "MixSys.dat": defaults, then the 29 lines; the workstation number is clamped to 1 … N.
void ReadLocalSettings();
bool WriteLocalSettings();

// "MixSysMulti.dat": defaults, then the working folder's file, else (when the
// working folder is not the program folder and the program is not exiting) the
// program folder's copy; caption defaults after. Returns whether a file was read.
bool ReadSharedSettings();
// Working folder's file (backups when the last read succeeded), then the copy in
// the program folder. Skipped while exiting.
bool WriteSharedSettings();
// Post-command refresh: reads "MixSysMulti.dat" again while it has not been loaded.
void RetrySharedSettingsIfNeeded();

// Installation file: number of workstations (working folder, else program folder).
void ReadInstallation();
bool WriteInstallation();

// Letterhead lines (working folder, copy in the program folder, like the shared settings).
void ReadLetterhead();
bool WriteLetterhead();

// Pushes the settings the foundation formats by (thousands separator, hidden
// decimals, two-digit year, alphanumeric sorting) into the foundation.
void ApplySettingsToFoundation();

// Every setting of the parameter files as name/value pairs, in file order:
// "3Dir_Sys.", "MixSys.", "MixSysMulti." then the installation and letterhead.
QList<SettingValue> AllSettings();

// ---------------------------------------------------------------------------
// Start-up.

// Steps of the start-up owned by other modules of the mix data.
struct StartupSteps
{
    std::function<void()> clearSsaRow;      // the in-memory SSA row of the load calculation
    std::function<void()> readLastUsed;     // "MixUltm.dat"
    std::function<void()> firstRunSsaCopy;  // default SSA tables copied on first run / migration
};

// The global start-up initialisation; does nothing when exit was already
// requested. The program folder must be set before (foundation).
void RunGlobalStartup(const StartupSteps &steps = {});

// ---------------------------------------------------------------------------
// Small file services.

// Copies source to target in blocks; nothing when the names (trimmed,
// upper-cased) are equal or the source is missing. Errors are shown:
// "Nell'apertura del file: " + source, "Nella copia sul file: " + target.
bool CopyFileReporting(const QString &source, const QString &target);

// Waits the given seconds (monotonic clock; the user interface stays frozen as
// in a busy wait, but no processor time is burnt).
void WaitSeconds(double seconds);

// A ".jpg"/".jpeg"/".png" picture is converted to "Tmp.bmp" in the program
// folder and that path returned; any other name (or a picture that cannot be
// read) is returned unchanged.
QString ImageForDrawing(const QString &fileName);

// "Note" + which ("1" or "2") + "StGraf.tmp" in the program folder.
QString NoteFilePath(const QString &which);
