// The system data window, the rounding dialog and the company data window,
// driven through their controls on a temporary program folder.
#include "gui/test_entry_support.h"

#include <QCheckBox>
#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include "admin/multiuser.h"
#include "admin/ui/helppane.h"
#include "admin/ui/settingsdialogs.h"
#include "admin/ui/tformarrosc.h"
#include "admin/ui/tformdatsys.h"
#include "admin/ui/tformsysazi.h"
#include "mix/paramfile.h"

using namespace entrytest;
using quarztest::Dialogs;

namespace {

// Fixture for the settings window tests. MixFolderTest::SetUp runs first so the temporary folder
// exists before Archivi is created inside it. Shell services, last-used values and queued settings
// dialog answers are then reset, so values left by one test cannot reach the next.
class SettingsWindowTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        ResetShellServices();
        ResetLastUsed();
        // Queued answers are cleared here and again in TearDown, so an answer a test queued but
        // never used is dropped on both sides of the test.
        ClearSettingsDialogAnswers();
        QDir(folder()).mkpath(QStringLiteral("Archivi"));
    }
    void TearDown() override
    {
        ClearSettingsDialogAnswers();
        MixFolderTest::TearDown();
    }

    // These helpers find a control by object name and set its state directly, without a click or
    // typing. setChecked emits toggled only when the state really changes, so setting a box to the
    // value it already has triggers nothing in the window.
    static bool Checked(QWidget *w, const char *name) { return Child<QAbstractButton>(w, QLatin1String(name))->isChecked(); }
    static void SetChecked(QWidget *w, const char *name, bool on)
    {
        Child<QAbstractButton>(w, QLatin1String(name))->setChecked(on);
    }
    static void SetText(QWidget *w, const char *name, const QString &text)
    {
        Child<QLineEdit>(w, QLatin1String(name))->setText(text);
    }
    // Reads a file under the test folder as a list of lines through ReadTextLines. The tests below
    // index into the result, so they assert its size first.
    QStringList fileLines(const QString &name) const
    {
        QStringList lines;
        ReadTextLines(path(name), false, lines);
        return lines;
    }
    // Writes the lines joined by quarztest::CrLfLines. This is the layout the settings files are
    // read back from.
    void writeLines(const QString &name, const QStringList &lines) { writeFile(name, quarztest::CrLfLines(lines)); }
    // A small picture of one colour.
    QString writePicture(const QString &name, const QColor &colour, const char *format) const
    {
        // An 8×6 RGB32 image filled with one colour, so any pixel tells which picture ended up in
        // a file. The save is checked here, so an unsupported format fails at the point of writing
        // rather than at a later comparison.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        const QString p = path(name);
        EXPECT_TRUE(image.save(p, format));
        return p;
    }
    // Reads pixel (0,0) with the alpha byte masked off by 0xFFFFFF. The tests compare it with
    // QColor::rgb() masked the same way, for example red gives 0xFF0000. A file that does not load
    // records a failure and yields 0.
    static QRgb PixelOf(const QString &file)
    {
        const QImage image(file);
        EXPECT_FALSE(image.isNull()) << file.toStdString();
        return image.isNull() ? 0 : image.pixel(0, 0) & 0xFFFFFF;
    }
};

// ---- rounding dialog -----------------------------------------------------------

TEST_F(SettingsWindowTest, RoundingDialogOpensOnTheCodeAndGivesItBack)
{
    // The codes cover 0–8, three negatives, 10–18 and 21–28. Each code must come back unchanged
    // from currentCode(false). Codes of 10 and above must open on tab index 1 and all others on
    // tab 0; for example 12 gives tab 1 and -25 gives tab 0.
    QList<int> codes = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1, -25, -500};
    for (int c = 10; c <= 18; ++c)
        codes.append(c);
    for (int c = 21; c <= 28; ++c)
        codes.append(c);
    for (int code : codes) {
        TFormArroSc d(QStringLiteral("Pesate"), code);
        EXPECT_EQ(d.currentCode(false), code) << code;
        const auto *pages = Child<QTabWidget>(&d, QStringLiteral("PageControl1"));
        EXPECT_EQ(pages->currentIndex(), code >= 10 ? 1 : 0) << code;
    }
    // A negative code selects RadioButton_Int5 and shows its absolute value in Edit_Altro, so -25
    // shows "25". Panel_Altro is shown and RadioGroup_Zeri is hidden.
    TFormArroSc other(QStringLiteral("Pesate"), -25);
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Arrotondamento: Pesate"));
    EXPECT_TRUE(Checked(&other, "RadioButton_Int5"));
    EXPECT_EQ(Text(&other, QStringLiteral("Edit_Altro")), QStringLiteral("25"));
    // The dialog is never shown, so isVisibleTo is used: it tells whether the widget would be
    // visible once its parent is.
    EXPECT_TRUE(Child<QWidget>(&other, QStringLiteral("Panel_Altro"))->isVisibleTo(&other));
    EXPECT_FALSE(Child<QWidget>(&other, QStringLiteral("RadioGroup_Zeri"))->isVisibleTo(&other));
}

TEST_F(SettingsWindowTest, RoundingDialogChoicesMakeTheirCodes)
{
    TFormArroSc d(QStringLiteral("Pesate"), 0);
    // Choosing RadioButton_Int1 is what reveals RadioGroup_Zeri. With RadioButton_Zeri1 also
    // chosen, the code reads 5.
    Click(&d, QStringLiteral("RadioButton_Int1"));
    EXPECT_TRUE(Child<QWidget>(&d, QStringLiteral("RadioGroup_Zeri"))->isVisibleTo(&d));
    Click(&d, QStringLiteral("RadioButton_Zeri1"));
    EXPECT_EQ(d.currentCode(false), 5);
    // Decimals: the mode items follow the digits.
    Child<QTabWidget>(&d, QStringLiteral("PageControl1"))->setCurrentIndex(1);
    // With RadioButton_Cifre0, RadioButton_Vis2 is hidden and RadioButton_Vis1 gives 22.
    // RadioButton_Cifre3 makes RadioButton_Vis3 available, and that choice gives 24.
    Click(&d, QStringLiteral("RadioButton_Cifre0"));
    EXPECT_FALSE(Child<QWidget>(&d, QStringLiteral("RadioButton_Vis2"))->isVisibleTo(&d));
    Click(&d, QStringLiteral("RadioButton_Vis1"));
    EXPECT_EQ(d.currentCode(false), 22);
    Click(&d, QStringLiteral("RadioButton_Cifre3"));
    EXPECT_TRUE(Child<QWidget>(&d, QStringLiteral("RadioButton_Vis3"))->isVisibleTo(&d));
    Click(&d, QStringLiteral("RadioButton_Vis3"));
    EXPECT_EQ(d.currentCode(false), 24);
    // The expected text is computed by FormatNumber for the same code on the example value, so
    // this checks that the dialog formats through FormatNumber rather than pinning a rounded
    // literal.
    EXPECT_EQ(Text(&d, QStringLiteral("Edit_Risultato")), FormatNumber(24, false, 1263.4264));
}

TEST_F(SettingsWindowTest, RoundingDialogOkAndCancel)
{
    // OnModal is armed before EditRoundingCode, because that call blocks inside the modal dialog.
    // The queued clicks run while it waits.
    OnModal(QStringLiteral("TFormArroSc"), [](QWidget *w) {
        Click(w, QStringLiteral("RadioButton_Int2"));
        Click(w, QStringLiteral("BitBtn_Annulla"));
    });
    // BitBtn_Annulla throws away the RadioButton_Int2 choice and returns the starting code 0. The
    // same choice confirmed with BitBtn_OK returns 2.
    EXPECT_EQ(EditRoundingCode(QStringLiteral("Pesate"), 0), 0);
    OnModal(QStringLiteral("TFormArroSc"), [](QWidget *w) {
        Click(w, QStringLiteral("RadioButton_Int2"));
        Click(w, QStringLiteral("BitBtn_OK"));
    });
    EXPECT_EQ(EditRoundingCode(QStringLiteral("Pesate"), 0), 2);
    // An "Altro" multiple that is no number: reported, and the code is 0.
    OnModal(QStringLiteral("TFormArroSc"), [](QWidget *w) {
        Child<QLineEdit>(w, QStringLiteral("Edit_Altro"))->setText(QStringLiteral("xy"));
        Click(w, QStringLiteral("BitBtn_OK"));
    });
    // Starting from -10 opens the dialog on the Edit_Altro choice, as the -25 case above shows.
    // Overwriting the multiple with "xy" makes OK report the value and return 0 instead of -10.
    EXPECT_EQ(EditRoundingCode(QStringLiteral("Pesate"), -10), 0);
    EXPECT_TRUE(Dialogs().errorTexts().contains(QStringLiteral("Errore: Valore numerico errato (xy)")));
}

TEST_F(SettingsWindowTest, RoundingDialogExample)
{
    // The example field starts with a comma as decimal separator. The result is recomputed when
    // Return is pressed in Edit_Esempio. "0" gives "0", while a non-number empties the result and
    // reports an error.
    TFormArroSc d(QStringLiteral("Pesate"), 2);
    EXPECT_EQ(Text(&d, QStringLiteral("Edit_Esempio")), QStringLiteral("1263,4264"));
    EXPECT_EQ(Text(&d, QStringLiteral("Edit_Risultato")), FormatNumber(2, false, 1263.4264));
    auto *example = Child<QLineEdit>(&d, QStringLiteral("Edit_Esempio"));
    example->setText(QStringLiteral("0"));
    QTest::keyClick(example, Qt::Key_Return);
    EXPECT_EQ(Text(&d, QStringLiteral("Edit_Risultato")), QStringLiteral("0"));
    example->setText(QStringLiteral("dodici"));
    QTest::keyClick(example, Qt::Key_Return);
    EXPECT_EQ(Text(&d, QStringLiteral("Edit_Risultato")), QString());
    EXPECT_TRUE(Dialogs().errorTexts().contains(QString::fromUtf8("Errore: Il numero dell'esempio è errato")));
}

// ---- system data window --------------------------------------------------------------

TEST_F(SettingsWindowTest, PagesShownByTheTwoFlags)
{
    // workstationPage and settings are passed to the TFormDatSys constructor. visible lists the
    // expected state of each of the five tabs, and current is the tab that must open. For example,
    // both flags true show only tabs 2 and 4 and open on 2, while both false leave only tab 4.
    struct Case
    {
        bool workstationPage;
        bool settings;
        bool visible[5];
        int current;
    };
    const Case cases[] = {
        {false, true, {true, true, true, true, true}, 0},
        {true, true, {false, false, true, false, true}, 2},
        {false, false, {false, false, false, false, true}, 4},
    };
    for (const Case &c : cases) {
        TFormDatSys w(c.workstationPage, c.settings);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Dati di Sistema"));
        auto *pages = Child<QTabWidget>(&w, QStringLiteral("PageControl1"));
        // isTabVisible reports each tab's own visibility flag, so this check works although the
        // window is never shown.
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(pages->isTabVisible(p), c.visible[p]) << c.workstationPage << c.settings << p;
        EXPECT_EQ(pages->currentIndex(), c.current);
    }
}

// Nothing in the program makes backups: their settings stay in the file but
// sit on the page "Salvataggi", which no opening of the window shows.
TEST_F(SettingsWindowTest, BackupSettingsSitOnAPageNeverShown)
{
    // The same three flag pairs as the table above. Each backup control is traced to its tab by
    // isAncestorOf. That tab must be titled "Salvataggi" and must be hidden for every pair.
    const bool flags[][2] = {{false, true}, {true, true}, {false, false}};
    for (const auto &f : flags) {
        TFormDatSys w(f[0], f[1]);
        auto *pages = Child<QTabWidget>(&w, QStringLiteral("PageControl1"));
        for (const char *name : {"CheckBox_Salva", "CheckBox_Cart1", "Edit_Cart1", "Edit_Giorni1", "Edit_DataSalv1",
                                 "CheckBox_AllOra", "Edit_Ora", "Edit_Min", "CheckBox_Cart3Mens"}) {
            auto *control = Child<QWidget>(&w, QLatin1String(name));
            int page = -1;
            for (int p = 0; p < pages->count(); ++p)
                if (pages->widget(p)->isAncestorOf(control))
                    page = p;
            // The assertion stops here if a control is on no tab, since -1 would then be passed to
            // tabText.
            ASSERT_GE(page, 0) << name;
            EXPECT_EQ(pages->tabText(page), QStringLiteral("Salvataggi")) << name;
            EXPECT_FALSE(pages->isTabVisible(page)) << name << f[0] << f[1];
        }
    }
}

TEST_F(SettingsWindowTest, OkWritesTheFilesAndTheSettingsTakeEffect)
{
    // Several edits are made across pages and then confirmed with BitBtn_OK. The test then checks
    // the in-memory state, the number codes used for formatting, and each settings file on disk.
    TFormDatSys w(false, true);
    SetChecked(&w, "CheckBox_SpMig", false);
    SetChecked(&w, "CheckBox_Evidenzia", false);
    w.setRoundingCode(TFormDatSys::RoundWeights, 2);
    // setRoundingCode updates both the stored code and the Edit_ArrPes description, which for code
    // 2 is the text checked here.
    EXPECT_EQ(Text(&w, QStringLiteral("Edit_ArrPes")), QStringLiteral("Intero/Decine"));
    SetText(&w, "Edit_Man2", QStringLiteral("kPa"));
    // The surrounding spaces must not survive: backupFolder1 is expected to be ".Copie".
    SetText(&w, "Edit_Cart1", QStringLiteral("  .Copie  "));
    SetText(&w, "Edit_FontStampa", QStringLiteral("11"));
    Click(&w, QStringLiteral("BitBtn_OK"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // A joined error list is printed on failure, so an unexpected message appears in the test
    // output.
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty()) << Dialogs().errorTexts().join(QLatin1Char('|')).toStdString();

    const MixGlobalState &g = MixGlobal();
    EXPECT_EQ(g.shared.weightsCode, 2);
    // The load calculation formats by the new code at once.
    EXPECT_EQ(CurrentMixNumberCodes().weights, 2);
    // CheckBox_SpMig was unchecked above, and the thousands separator space is expected to be off
    // as a result.
    EXPECT_FALSE(ThousandsSeparatorSpace());
    EXPECT_EQ(g.shared.unitGauge, QStringLiteral("kPa"));
    EXPECT_EQ(g.local.backupFolder1, QStringLiteral(".Copie"));
    EXPECT_EQ(g.local.printFontSize, 11);
    EXPECT_FALSE(g.local.highlightActiveRow);
    // Shared lines 3 and 8, local line 18, in the files.
    const QStringList shared = fileLines(QStringLiteral("Archivi/MixSysMulti.dat"));
    // The size assertions keep the fixed indexes below in range: the shared file needs at least 34
    // lines and the local one at least 29.
    ASSERT_GE(shared.size(), 34);
    EXPECT_EQ(shared[2], QStringLiteral("0"));
    EXPECT_EQ(shared[7], QStringLiteral("2"));
    // The shared file under Archivi and the copy in the program folder must match line for line.
    EXPECT_EQ(fileLines(QStringLiteral("MixSysMulti.dat")), shared); // the program folder's copy
    const QStringList local = fileLines(QStringLiteral("MixSys.dat"));
    ASSERT_GE(local.size(), 29);
    EXPECT_EQ(local[17], QStringLiteral(".Copie"));
    EXPECT_TRUE(FileExists(path(QStringLiteral("MixUltm.dat"))));
    // Read back as a restart would.
    ReadSharedSettings();
    EXPECT_EQ(MixGlobal().shared.weightsCode, 2);
}

TEST_F(SettingsWindowTest, CancelWritesNothingAndNoEditSurvives)
{
    {
        // The scope destroys the window before the checks. After BitBtn_Annulla none of the five
        // files may exist, and the globals keep their defaults: scaleMixWindow true, printFontSize
        // 9 and weightsCode 0.
        TFormDatSys w(false, true);
        SetChecked(&w, "CheckBox_Scala", false);
        SetText(&w, "Edit_FontStampa", QStringLiteral("14"));
        w.setRoundingCode(TFormDatSys::RoundWeights, 3);
        Click(&w, QStringLiteral("BitBtn_Annulla"));
    }
    for (const char *f : {"MixSys.dat", "MixUltm.dat", "MixSysMulti.dat", "Archivi/MixSysMulti.dat", "3Dir_Sys.dat"})
        EXPECT_FALSE(FileExists(path(QLatin1String(f)))) << f;
    EXPECT_TRUE(MixGlobal().local.scaleMixWindow);
    EXPECT_EQ(MixGlobal().local.printFontSize, 9);
    EXPECT_EQ(MixGlobal().shared.weightsCode, 0);
}

TEST_F(SettingsWindowTest, LabelFieldsFollowTheLastPartitionBox)
{
    TFormDatSys w(false, true);
    // Panel_Etichette follows CheckBox_DivAggr. Edit_D1 is changed while the panel is hidden, yet
    // save() still stores it. A new window then opens with the panel hidden and shows the stored
    // text once the box is checked again.
    auto *labels = Child<QWidget>(&w, QStringLiteral("Panel_Etichette"));
    EXPECT_TRUE(labels->isVisibleTo(&w));
    SetChecked(&w, "CheckBox_DivAggr", false);
    EXPECT_FALSE(labels->isVisibleTo(&w));
    SetText(&w, "Edit_D1", QStringLiteral("8 mm"));
    // save() is called directly instead of clicking OK. It returns whether the save succeeded and
    // leaves the window open.
    ASSERT_TRUE(w.save());
    EXPECT_FALSE(MixGlobal().shared.ssaByAggregate);
    ReadSharedSettings();
    EXPECT_EQ(MixGlobal().shared.labelD1, QStringLiteral("8 mm"));
    TFormDatSys again(false, true);
    EXPECT_FALSE(Child<QWidget>(&again, QStringLiteral("Panel_Etichette"))->isVisibleTo(&again));
    SetChecked(&again, "CheckBox_DivAggr", true);
    EXPECT_EQ(Text(&again, QStringLiteral("Edit_D1")), QStringLiteral("8 mm"));
}

TEST_F(SettingsWindowTest, LetterheadReplacedOnlyWhenALineChanged)
{
    // Two text lines, six blank lines and the end marker make up the letterhead file the window
    // reads.
    const QStringList lines = {QStringLiteral("Calcestruzzi Rossi"), QStringLiteral("Via Roma 1"),
                               QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                               QStringLiteral(""), QStringLiteral(""), QString::fromLatin1(EndMarkerLine)};
    writeLines(QStringLiteral("Archivi/MixIntestazione.dat"), lines);
    const QByteArray before = readFile(QStringLiteral("Archivi/MixIntestazione.dat"));
    {
        TFormDatSys w(false, true);
        EXPECT_EQ(Text(&w, QStringLiteral("Edit_Riga2")), QStringLiteral("Via Roma 1"));
        ASSERT_TRUE(w.save());
    }
    EXPECT_EQ(readFile(QStringLiteral("Archivi/MixIntestazione.dat")), before);
    EXPECT_FALSE(FileExists(path(QStringLiteral("Archivi/MixIntestazione.Old"))));
    {
        TFormDatSys w(false, true);
        SetText(&w, "Edit_Riga3", QStringLiteral("Tel. 045 123"));
        ASSERT_TRUE(w.save());
    }
    EXPECT_EQ(fileLines(QStringLiteral("Archivi/MixIntestazione.dat")).value(2), QStringLiteral("Tel. 045 123"));
    EXPECT_EQ(MixGlobal().letterhead.value(2), QStringLiteral("Tel. 045 123"));
}

TEST_F(SettingsWindowTest, WorkingFolderChangeAsksForARestartAndReadsTheNewFolder)
{
    // A 34-line shared file in folder Altro whose eighth line is "3". Reading it therefore shows
    // up as weightsCode 3 instead of the default 0.
    QStringList other(34, QString());
    other[7] = QStringLiteral("3");
    writeLines(QStringLiteral("Altro/MixSysMulti.dat"), other);
    {
        TFormDatSys w(false, true);
        // Edit_Cartella holds the working folder in the dotted form seen here, and ".Altro" names
        // the folder written above.
        EXPECT_EQ(Text(&w, QStringLiteral("Edit_Cartella")), QStringLiteral(".Archivi"));
        SetText(&w, "Edit_Cartella", QStringLiteral(".Altro"));
        ASSERT_TRUE(w.save());
    }
    // Changing the folder shows the restart message and writes 3Dir_Sys.dat with the single new
    // name. It also loads the shared settings of the new folder at once, which is where
    // weightsCode 3 comes from.
    EXPECT_TRUE(Dialogs().boxTexts().contains(
        QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati")));
    EXPECT_EQ(fileLines(QStringLiteral("3Dir_Sys.dat")), QStringList({QStringLiteral(".Altro")}));
    EXPECT_EQ(MixGlobal().shared.weightsCode, 3);
    // Messages are cleared so the following check sees only what the unchanged save produced.
    Dialogs().clear();
    {
        // Unchanged folder: no message.
        TFormDatSys w(false, true);
        ASSERT_TRUE(w.save());
    }
    EXPECT_TRUE(Dialogs().boxTexts().isEmpty());
}

TEST_F(SettingsWindowTest, WorkingFolderButtons)
{
    TFormDatSys w(true, true);
    // SetNextOpenName queues the name the file dialog returns. BitBtn_Seleziona keeps only the
    // folder part, so Dati/Nome gives Dati, written in SlashPath form. An empty answer leaves the
    // field unchanged, and BitBtn_CartDef puts back ".Archivi".
    SetNextOpenName(path(QStringLiteral("Dati/Nome")));
    Click(&w, QStringLiteral("BitBtn_Seleziona"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit_Cartella")), SlashPath(path(QStringLiteral("Dati"))));
    SetNextOpenName(QString());
    Click(&w, QStringLiteral("BitBtn_Seleziona"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit_Cartella")), SlashPath(path(QStringLiteral("Dati"))));
    Click(&w, QStringLiteral("BitBtn_CartDef"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit_Cartella")), QStringLiteral(".Archivi"));
}

TEST_F(SettingsWindowTest, WorkstationNumberLimitedToTheInstallation)
{
    {
        // Without MixPostazioni.dat, Edit_CodUtente is disabled and Label_Collegati is hidden.
        TFormDatSys single(true, true);
        EXPECT_FALSE(Child<QWidget>(&single, QStringLiteral("Edit_CodUtente"))->isEnabled());
        EXPECT_FALSE(Child<QWidget>(&single, QStringLiteral("Label_Collegati"))->isVisibleTo(&single));
    }
    // The installation file declares 3 workstations. The local file is 27 lines of "1" followed by
    // "2", so the workstation number read back is 2.
    writeLines(QStringLiteral("Archivi/MixPostazioni.dat"), {QStringLiteral("3")});
    writeLines(QStringLiteral("MixSys.dat"), QStringList(27, QStringLiteral("1")) << QStringLiteral("2"));
    // This workstation (number 2) signs in on the markers.
    ReadInstallation();
    ReadLocalSettings();
    ResetThisWorkstation();
    EXPECT_FALSE(ThisWorkstation().presenceConflict());
    TFormDatSys w(true, true);
    EXPECT_EQ(Text(&w, QStringLiteral("Label_Collegati")), QStringLiteral("Codici Utenti collegati: 2"));
    EXPECT_TRUE(Child<QWidget>(&w, QStringLiteral("Edit_CodUtente"))->isEnabled());
    EXPECT_EQ(Text(&w, QStringLiteral("Edit_CodUtente")), QStringLiteral("2"));
    // 7 is above the installation's 3 and is saved as 3; 0 is saved as 1. The number is expected
    // to be clamped into 1..3.
    SetText(&w, "Edit_CodUtente", QStringLiteral("7"));
    SetText(&w, "Edit_NomeUtente", QStringLiteral("Pesa"));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(MixGlobal().local.workstationNumber, 3);
    EXPECT_EQ(MixGlobal().local.workstationName, QStringLiteral("Pesa"));
    SetText(&w, "Edit_CodUtente", QStringLiteral("0"));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(MixGlobal().local.workstationNumber, 1);
    // Signing off and resetting keeps this workstation's presence markers from affecting the tests
    // that follow.
    ThisWorkstation().signOff();
    ResetThisWorkstation();
}

TEST_F(SettingsWindowTest, BadNumberOrUnwritableFileKeepsTheWindowOpen)
{
    TFormDatSys w(false, true);
    // "nove" is not a number. save() fails, reports an error, writes no MixSys.dat and leaves
    // printFontSize at 9.
    SetText(&w, "Edit_FontStampa", QStringLiteral("nove"));
    EXPECT_FALSE(w.save());
    EXPECT_FALSE(Dialogs().errorTexts().isEmpty());
    EXPECT_FALSE(FileExists(path(QStringLiteral("MixSys.dat"))));
    EXPECT_EQ(MixGlobal().local.printFontSize, 9);

    // A folder where the file should be: the write fails and is reported.
    Dialogs().clear();
    // A directory named MixSys.dat makes writing the file fail. OK then leaves the result not
    // Accepted, the first error names the file, and the typed value stays in the edit.
    QDir(folder()).mkpath(QStringLiteral("MixSys.dat"));
    SetText(&w, "Edit_FontStampa", QStringLiteral("12"));
    Click(&w, QStringLiteral("BitBtn_OK"));
    EXPECT_NE(w.result(), QDialog::Accepted);
    ASSERT_FALSE(Dialogs().errorTexts().isEmpty());
    EXPECT_TRUE(Dialogs().errorTexts().first().contains(QStringLiteral("MixSys.dat")));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit_FontStampa")), QStringLiteral("12"));
}

TEST_F(SettingsWindowTest, ColourSwatchAndCaptionDefaults)
{
    TFormDatSys w(false, true);
    // SetNextColourValue queues the value the colour dialog returns. The -2 that follows is
    // rejected with an error, and the later save shows that 0x123456 was kept.
    SetNextColourValue(0x123456);
    Click(&w, QStringLiteral("Panel_Colore"));
    SetNextColourValue(-2);
    Click(&w, QStringLiteral("Panel_Colore"));
    EXPECT_TRUE(Dialogs().errorTexts().contains(QStringLiteral("Errore: Colore selezionato errato")));
    SetText(&w, "Edit_Man2", QStringLiteral("psi"));
    SetText(&w, "Edit_RifDdT", QStringLiteral("Bolla"));
    // BitBtn_Inizializza puts back the default captions, "bar" and "DdT", in place of the typed
    // ones.
    Click(&w, QStringLiteral("BitBtn_Inizializza"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit_Man2")), QStringLiteral("bar"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit_RifDdT")), QStringLiteral("DdT"));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(MixGlobal().local.tableRowColour, 0x123456);
    // BitBtn_ColDef restores the row colour to the default that the save below is expected to
    // store.
    Click(&w, QStringLiteral("BitBtn_ColDef"));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(MixGlobal().local.tableRowColour, 15269887);
}

TEST_F(SettingsWindowTest, HelpPaneFollowsPagesControlsAndTooltipLinks)
{
    // Builds a minimal RTF page with a bold title followed by one line of text. The files are
    // named FormDatSys plus a two-digit page number.
    auto page = [](const char *title) {
        return QByteArray("{\\rtf1\\ansi{\\b ") + title + "}\\par testo\\par}";
    };
    writeFile(QStringLiteral("Help/FormDatSys03.rtf"), page("Multiutenza"));
    writeFile(QStringLiteral("Help/FormDatSys29.rtf"), page("Ultimo salvataggio"));
    writeFile(QStringLiteral("Help/FormDatSys47.rtf"), page("Codice"));
    TFormDatSys w(true, true);
    auto *pane = Child<QTextEdit>(&w, QStringLiteral("RichEdit_Help"));
    EXPECT_TRUE(pane->isReadOnly());
    // Opened with both flags true, the pane starts on page 03.
    EXPECT_TRUE(pane->toPlainText().startsWith(QStringLiteral("Multiutenza")));
    // The backup dates link their page from the tooltip.
    EXPECT_EQ(Child<QWidget>(&w, QStringLiteral("Edit_DataSalv1"))->toolTip(),
              QString::fromUtf8("Ultimo salvataggio §29"));
    // Entering Edit_CodUtente switches the pane to page 47. A tooltip event on a widget outside
    // the window, whose tooltip ends in §29, switches it to 29, so the pane also reacts to
    // tooltips from other widgets.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Child<QWidget>(&w, QStringLiteral("Edit_CodUtente")), &enter);
    EXPECT_EQ(w.helpPane()->shownPage(), 47);
    QWidget elsewhere;
    elsewhere.setToolTip(QString::fromUtf8("altro §29"));
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&elsewhere, &tip);
    EXPECT_EQ(w.helpPane()->shownPage(), 29);
    // A double click on the viewport toggles enlarged(). The maximum height grows, then returns
    // exactly to its first value.
    const int normal = pane->maximumHeight();
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton);
    EXPECT_TRUE(w.helpPane()->enlarged());
    EXPECT_GT(pane->maximumHeight(), normal);
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton);
    EXPECT_FALSE(w.helpPane()->enlarged());
    EXPECT_EQ(pane->maximumHeight(), normal);
}

TEST_F(SettingsWindowTest, DeniedRightOpensNothing)
{
    // Every rights check answers false. Neither entry point may open its window; had one opened,
    // it would block with no OnModal armed. Reaching SUCCEED is the pass condition.
    AccessHooks access;
    access.checkRight = [](int, bool, bool) { return false; };
    InstallAccessHooks(access);
    EditSystemData(false, true); // a window would wait for an answer here
    EditCompanyData();
    SUCCEED();
}

// ---- company data window ---------------------------------------------------------

TEST_F(SettingsWindowTest, LogosReplacedTwiceKeepTheLatestAndItsPredecessor)
{
    // The first import converts the PNG into the header bitmap Logo1.bmp and stages Tmp.bmp in the
    // folder root. No Logo1sav.bmp is made, since there was no earlier logo to keep.
    const QString logo = path(QStringLiteral("Archivi/Logo1.bmp"));
    const QString saved = path(QStringLiteral("Archivi/Logo1sav.bmp"));
    SetNextOpenName(writePicture(QStringLiteral("rosso.png"), Qt::red, "PNG"));
    {
        TFormSysAzi w;
        w.importLogo(TFormSysAzi::HeaderLogo);
        EXPECT_EQ(w.pendingMark(TFormSysAzi::HeaderLogo), QStringLiteral("Logo1"));
        EXPECT_TRUE(FileExists(path(QStringLiteral("Tmp.bmp"))));
        ASSERT_TRUE(w.save());
    }
    EXPECT_EQ(PixelOf(logo), QColor(Qt::red).rgb() & 0xFFFFFF);
    EXPECT_FALSE(FileExists(saved));
    // A name without extension is a bitmap.
    writePicture(QStringLiteral("blu.bmp"), Qt::blue, "BMP");
    // A name without extension is looked up as blu.bmp. After this second replacement, Logo1.bmp
    // is blue and Logo1sav.bmp keeps the red logo it replaced. The watermark file stays absent.
    SetNextOpenName(path(QStringLiteral("blu")));
    {
        TFormSysAzi w;
        w.importLogo(TFormSysAzi::HeaderLogo);
        Click(&w, QStringLiteral("BitBtn_OK"));
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(PixelOf(logo), QColor(Qt::blue).rgb() & 0xFFFFFF);
    EXPECT_EQ(PixelOf(saved), QColor(Qt::red).rgb() & 0xFFFFFF);
    EXPECT_FALSE(FileExists(path(QStringLiteral("Archivi/Logo1-f.bmp"))));
}

TEST_F(SettingsWindowTest, LogosUntouchedByOkWithoutChangesAndByCancel)
{
    // A green header and a yellow watermark already exist. Saving with nothing pending must leave
    // both files byte-identical.
    writePicture(QStringLiteral("Archivi/Logo1.bmp"), Qt::green, "BMP");
    writePicture(QStringLiteral("Archivi/Logo1-f.bmp"), Qt::yellow, "BMP");
    const QByteArray header = readFile(QStringLiteral("Archivi/Logo1.bmp"));
    const QByteArray watermark = readFile(QStringLiteral("Archivi/Logo1-f.bmp"));
    {
        TFormSysAzi w;
        EXPECT_FALSE(w.logoImage(TFormSysAzi::WatermarkLogo).isNull());
        ASSERT_TRUE(w.save());
    }
    {
        TFormSysAzi w;
        // BitBtn_Nessuno2 sets a pending mark on the watermark. Importing a missing file sets none
        // on the header. BitBtn_Annulla then discards everything, so no file and no sav copy
        // changes.
        Click(&w, QStringLiteral("BitBtn_Nessuno2"));
        EXPECT_EQ(w.pendingMark(TFormSysAzi::WatermarkLogo), QStringLiteral("Logo1-f"));
        // A file that does not exist changes nothing.
        SetNextOpenName(path(QStringLiteral("manca.png")));
        Click(&w, QStringLiteral("BitBtn_Leggi1"));
        EXPECT_TRUE(w.pendingMark(TFormSysAzi::HeaderLogo).isEmpty());
        Click(&w, QStringLiteral("BitBtn_Annulla"));
    }
    EXPECT_EQ(readFile(QStringLiteral("Archivi/Logo1.bmp")), header);
    EXPECT_EQ(readFile(QStringLiteral("Archivi/Logo1-f.bmp")), watermark);
    EXPECT_FALSE(FileExists(path(QStringLiteral("Archivi/Logo1sav.bmp"))));
    EXPECT_FALSE(FileExists(path(QStringLiteral("Archivi/Logo1-fsav.bmp"))));
}

TEST_F(SettingsWindowTest, ALogoThatCannotBeSavedLeavesTheGoodOne)
{
    writePicture(QStringLiteral("Archivi/Logo1.bmp"), Qt::green, "BMP");
    const QByteArray good = readFile(QStringLiteral("Archivi/Logo1.bmp"));
    // A folder where the "sav" copy goes: the copy fails.
    QDir(folder()).mkpath(QStringLiteral("Archivi/Logo1sav.bmp"));
    TFormSysAzi w;
    Click(&w, QStringLiteral("BitBtn_Nessuno1"));
    Click(&w, QStringLiteral("BitBtn_OK"));
    EXPECT_NE(w.result(), QDialog::Accepted);
    ASSERT_FALSE(Dialogs().errorTexts().isEmpty());
    EXPECT_TRUE(Dialogs().errorTexts().first().contains(QStringLiteral("Logo1sav.bmp")));
    EXPECT_EQ(readFile(QStringLiteral("Archivi/Logo1.bmp")), good);
    EXPECT_EQ(w.pendingMark(TFormSysAzi::HeaderLogo), QStringLiteral("Logo1"));
}

TEST_F(SettingsWindowTest, PasteNeedsAPictureOnTheClipboard)
{
    TFormSysAzi w;
    // Text on the clipboard is refused with a warning box and sets no mark. An image pasted with
    // BitBtn_Incolla2 marks the watermark, and save writes it as a magenta bitmap.
    QApplication::clipboard()->setText(QStringLiteral("solo testo"));
    Click(&w, QStringLiteral("BitBtn_Incolla1"));
    EXPECT_TRUE(w.pendingMark(TFormSysAzi::HeaderLogo).isEmpty());
    EXPECT_TRUE(Dialogs().boxTexts().contains(
        QString::fromUtf8("Attenzione: L’immagine contenuta negli appunti non è compatibile")));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QApplication::clipboard()->setImage(image);
    Click(&w, QStringLiteral("BitBtn_Incolla2"));
    EXPECT_EQ(w.pendingMark(TFormSysAzi::WatermarkLogo), QStringLiteral("Logo1-f"));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(PixelOf(path(QStringLiteral("Archivi/Logo1-f.bmp"))), QColor(Qt::magenta).rgb() & 0xFFFFFF);
}

// Logos are often large pictures with a transparent background: the preview
// keeps its place in the window and the saved bitmap shows paper, not black.
TEST_F(SettingsWindowTest, ImportedOrPastedLogosFitThePreviewOnWhite)
{
    // A 1200×900 transparent picture with a red block from (400,300) to (800,600). Pixel (0,0) is
    // transparent and (600,450) is red.
    QImage picture(1200, 900, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 300; y < 600; ++y)
        for (int x = 400; x < 800; ++x)
            picture.setPixel(x, y, qRgb(200, 0, 0));
    ASSERT_TRUE(picture.save(path(QStringLiteral("marchio.png")), "PNG"));

    TFormSysAzi w;
    // The window is shown and events are processed before the sizes are taken, so the layout has
    // settled. After an import and a paste of this large picture, neither the preview nor the
    // window may change size.
    Child<QTabWidget>(&w, QStringLiteral("PageControl1"))->setCurrentIndex(1);
    w.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    auto *preview = Child<QLabel>(&w, QStringLiteral("Image_Logo1"));
    const QSize previewBefore = preview->size();
    const QSize windowBefore = w.size();

    SetNextOpenName(path(QStringLiteral("marchio.png")));
    w.importLogo(TFormSysAzi::HeaderLogo);
    QApplication::clipboard()->setImage(picture);
    Click(&w, QStringLiteral("BitBtn_Incolla2"));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(preview->size(), previewBefore);
    EXPECT_EQ(w.size(), windowBefore);

    ASSERT_TRUE(w.save());
    // In both saved bitmaps the transparent area must read white and the centre red, so the
    // transparent area is filled with white rather than black.
    for (const char *name : {"Archivi/Logo1.bmp", "Archivi/Logo1-f.bmp"}) {
        const QImage saved(path(QLatin1String(name)));
        ASSERT_FALSE(saved.isNull()) << name;
        EXPECT_EQ(saved.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << name;
        EXPECT_EQ(saved.pixel(600, 450) & 0xFFFFFF, qRgb(200, 0, 0) & 0xFFFFFFu) << name;
    }
}

TEST_F(SettingsWindowTest, CompanyLetterheadSharedWithTheSystemData)
{
    {
        // The letterhead typed in the company window must appear in Edit_Riga1 of the system data
        // window opened afterwards.
        TFormSysAzi w;
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Dati globali relativi all'attività che si vuole gestire"));
        SetText(&w, "Edit_Riga1", QStringLiteral("Beton Sud"));
        ASSERT_TRUE(w.save());
    }
    TFormDatSys s(false, true);
    EXPECT_EQ(Text(&s, QStringLiteral("Edit_Riga1")), QStringLiteral("Beton Sud"));
}

} // namespace
