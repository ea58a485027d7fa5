/*
 * A dialog edits the installation and workstation settings held in MixGlobal(): the constructor
 * reads the parameter files again, fill copies their values into the widgets, and save copies them
 * back and writes the files. Three binding tables pair widget object names with member pointers
 * into LocalSettings or SharedSettings, so fill and save run the same loops over them. The
 * rounding codes and the row colour live in m_rounding and m_colour while the window is open. On
 * cancel, done reads files again, so values a failed save left in the global state do not stay in
 * force. The constructor's two flags choose which tabs are shown.
 */
#include "admin/ui/tformdatsys.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>

#include "admin/multiuser.h"
#include "admin/roundingcodes.h"
#include "admin/ui/helppane.h"
#include "admin/ui/settingsdialogs.h"
#include "admin/ui/tformarrosc.h"
#include "app/shellservices.h"
#include "foundation/colours.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "ui_tformdatsys.h"

namespace {

// Module of the right "Parametri".
constexpr int ParametersModule = 10;
// Help page of the three last-backup dates, linked from their tooltips.
constexpr int BackupDateHelp = 29;
// The folder "BitBtn_CartDef" puts back.
const QString DefaultWorkingFolder = QStringLiteral(".Archivi");
// A packed colour in the layout ColourOf reads, given back by "BitBtn_ColDef".
constexpr int DefaultRowColour = 15269887;

// Pages in the order of the window. "Salvataggi" keeps the backup settings of
// "MixSys.dat", which nothing in the program acts on: it is never shown.
enum Page { PagePersonalizza = 0, PageArrotondamenti, PageMultiutenza, PageIntestatario, PageVari, PageSalvataggi };

// Titles of the rounding editor, indexed by Rounding.
const char *const RoundingCaptions[TFormDatSys::RoundingCount] = {"Metri cubi", "Pesate", "Pesate Additivi",
                                                                 "Percentuali"};

// Formats n through FormatNumber; used for the whole-number fields and to build the object names
// of the letterhead lines.
QString plain(int n)
{
    return FormatNumber(0, false, double(n));
}

// The low byte is red, the next green, the third blue, and the top byte is ignored: 0x0000FF gives
// pure red, 0xFF0000 pure blue.
QColor ColourOf(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The check boxes and the setting each one shows.
struct CheckBinding
{
    // control is the object name found with findChild; in every entry exactly one of the two
    // member pointers is set, and fill and save use local whenever it is not null.
    const char *control;
    bool LocalSettings::*local;
    bool SharedSettings::*shared;
};

// Settings shared by the installation come first, this workstation's after; fill and save both
// loop over all of them.
const CheckBinding Checks[] = {
    {"CheckBox_CifNonVis", nullptr, &SharedSettings::considerHiddenDecimals},
    {"CheckBox_SpMig", nullptr, &SharedSettings::thousandsSeparatorSpace},
    {"CheckBox_Tronca", nullptr, &SharedSettings::truncateHiddenDecimals},
    {"CheckBox_Anno2", nullptr, &SharedSettings::twoDigitYear},
    {"CheckBox_DivRes", nullptr, &SharedSettings::ssaByStrengthClass},
    {"CheckBox_DivCons", nullptr, &SharedSettings::ssaByConsistency},
    {"CheckBox_DivAdd", nullptr, &SharedSettings::ssaByAdmixture},
    {"CheckBox_DivAggr", nullptr, &SharedSettings::ssaByAggregate},
    {"CheckBox_Scala", &LocalSettings::scaleMixWindow, nullptr},
    {"CheckBox_DataOggi", &LocalSettings::printToday, nullptr},
    {"CheckBox_FileDlg", &LocalSettings::systemFileDialogs, nullptr},
    {"CheckBox_Ordina", &LocalSettings::sortAlphanumericOnly, nullptr},
    {"CheckBox_FinPrinc", &LocalSettings::windowsInMainWindow, nullptr},
    {"CheckBox_Evidenzia", &LocalSettings::highlightActiveRow, nullptr},
    {"CheckBox_Salva", &LocalSettings::backupEnabled, nullptr},
    {"CheckBox_SalvaConf", &LocalSettings::backupConfirm, nullptr},
    {"CheckBox_SalvaOttim", &LocalSettings::backupCheckDate, nullptr},
    {"CheckBox_Cart1", &LocalSettings::backupFolder1On, nullptr},
    {"CheckBox_Cart2", &LocalSettings::backupFolder2On, nullptr},
    {"CheckBox_Cart3", &LocalSettings::backupFolder3On, nullptr},
    {"CheckBox_AllAvvio", &LocalSettings::backupAtStart, nullptr},
    {"CheckBox_AllUscita", &LocalSettings::backupAtExit, nullptr},
    {"CheckBox_AllOra", &LocalSettings::backupAtTime, nullptr},
    {"CheckBox_SalvaFoto", &LocalSettings::backupPhotos, nullptr},
    {"CheckBox_Cart3Mens", &LocalSettings::backupFolder3Monthly, nullptr},
};

// Text fields shown as they stand: captions, size and type labels, backup folders.
struct TextBinding
{
    // Same rule as CheckBinding: one member pointer per entry, local taken when set.
    const char *control;
    QString LocalSettings::*local;
    QString SharedSettings::*shared;
};

// Order matters: resetCaptions takes the first CaptionCount entries and reads their shared
// pointer, so those fifteen must all be shared settings.
const TextBinding Texts[] = {
    {"Edit_RifDdT", nullptr, &SharedSettings::captionDeliveryNote},
    {"Edit_Man1", nullptr, &SharedSettings::captionGauge},
    {"Edit_Man2", nullptr, &SharedSettings::unitGauge},
    {"Edit_Seq", nullptr, &SharedSettings::captionTripSequence},
    {"Edit_Ab1", nullptr, &SharedSettings::captionTruck},
    {"Edit_Ab2", nullptr, &SharedSettings::captionTruckCapacity},
    {"Edit_Timp1", nullptr, &SharedSettings::captionMixTemperature},
    {"Edit_Timp2", nullptr, &SharedSettings::unitMixTemperature},
    {"Edit_Tamb1", nullptr, &SharedSettings::captionAirTemperature},
    {"Edit_Tamb2", nullptr, &SharedSettings::unitAirTemperature},
    {"Edit_Tot1", nullptr, &SharedSettings::captionTotalOrder},
    {"Edit_Tot2", nullptr, &SharedSettings::unitTotalOrder},
    {"Edit_Dosg", nullptr, &SharedSettings::captionDosage},
    {"Edit_TpCe", nullptr, &SharedSettings::captionCementType},
    {"Edit_Clas", nullptr, &SharedSettings::captionClass},
    {"Edit_D1", nullptr, &SharedSettings::labelD1},
    {"Edit_D2", nullptr, &SharedSettings::labelD2},
    {"Edit_D3", nullptr, &SharedSettings::labelD3},
    {"Edit_Tp1", nullptr, &SharedSettings::labelTp1},
    {"Edit_Tp2", nullptr, &SharedSettings::labelTp2},
    {"Edit_Cart1", &LocalSettings::backupFolder1, nullptr},
    {"Edit_Cart2", &LocalSettings::backupFolder2, nullptr},
    {"Edit_Cart3", &LocalSettings::backupFolder3, nullptr},
};

// The fifteen captions (the first fifteen text bindings).
constexpr int CaptionCount = 15;

// Whole numbers of this workstation.
struct IntBinding
{
    // Only workstation settings are whole numbers, so there is no shared pointer.
    const char *control;
    int LocalSettings::*local;
};

// Parsed all together in save before any of them is stored.
const IntBinding Ints[] = {
    {"Edit_FontStampa", &LocalSettings::printFontSize},
    {"Edit_Ora", &LocalSettings::backupHour},
    {"Edit_Min", &LocalSettings::backupMinute},
    {"Edit_Giorni1", &LocalSettings::backupDays1},
    {"Edit_Giorni2", &LocalSettings::backupDays2},
    {"Edit_Giorni3", &LocalSettings::backupDays3},
    {"Edit_CodUtente", &LocalSettings::workstationNumber},
};

} // namespace

TFormDatSys::TFormDatSys(bool workstationPage, bool settingsFlag, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormDatSys)
{
    ui->setupUi(this);
    FillBackground(this, WindowColour());
    // Buttons never become the default, so Enter in a field does not press one.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    // The help pane follows PageControl1; the three backup-date fields get a tooltip linking to
    // help page BackupDateHelp.
    m_help = new THelpPane(this, ui->RichEdit_Help, SystemDataHelpName, ui->PageControl1);
    const QString dateTip = m_help->linkTooltip(BackupDateHelp);
    for (QLineEdit *e : {ui->Edit_DataSalv1, ui->Edit_DataSalv2, ui->Edit_DataSalv3})
        e->setToolTip(dateTip);

    connect(ui->CheckBox_DivAggr, &QCheckBox::toggled, this, &TFormDatSys::updateLabelFields);
    // A true return gives a new colour; failed tells an error apart from a plain cancel, which
    // changes nothing.
    connect(ui->Panel_Colore, &QPushButton::clicked, this, [this] {
        int chosen = m_colour;
        bool failed = false;
        if (AskColourValue(this, m_colour, chosen, &failed)) {
            m_colour = chosen;
            showColour();
        } else if (failed) {
            ShowError(QStringLiteral("Colore selezionato errato"));
        }
    });
    connect(ui->BitBtn_ColDef, &QPushButton::clicked, this, [this] {
        m_colour = DefaultRowColour;
        showColour();
    });
    // Each rounding button and its field open the editor for the same Rounding; the field is
    // watched so that a click on it does the same.
    QPushButton *const roundButtons[RoundingCount] = {ui->BitBtn_ArrMc, ui->BitBtn_ArrPes, ui->BitBtn_ArrAdd,
                                                      ui->BitBtn_ArrPerc};
    QLineEdit *const roundFields[RoundingCount] = {ui->Edit_ArrMc, ui->Edit_ArrPes, ui->Edit_ArrAdd,
                                                   ui->Edit_ArrPerc};
    for (int r = 0; r < RoundingCount; ++r) {
        connect(roundButtons[r], &QPushButton::clicked, this, [this, r] { editRounding(Rounding(r)); });
        roundFields[r]->installEventFilter(this);
    }
    connect(ui->BitBtn_Seleziona, &QPushButton::clicked, this, &TFormDatSys::chooseFolder);
    connect(ui->BitBtn_CartDef, &QPushButton::clicked, this,
            [this] { ui->Edit_Cartella->setText(DefaultWorkingFolder); });
    connect(ui->BitBtn_Inizializza, &QPushButton::clicked, this, &TFormDatSys::resetCaptions);
    // The window closes only when save succeeds.
    connect(ui->BitBtn_OK, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(ui->BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);

    // The files are read again: another workstation may have changed the shared ones.
    ReadInstallation();
    ReadLastUsed();
    ReadSharedSettings();
    ReadLocalSettings();
    ReadLetterhead();
    fill();

    // Example: workstationPage true with settingsFlag true shows only "Multiutenza" and "Vari" and
    // opens on "Multiutenza"; settingsFlag false shows only "Vari", and as the first page is then
    // hidden it opens there.
    const bool full = settingsFlag && !workstationPage;
    ui->PageControl1->setTabVisible(PagePersonalizza, full);
    ui->PageControl1->setTabVisible(PageArrotondamenti, full);
    ui->PageControl1->setTabVisible(PageIntestatario, full);
    ui->PageControl1->setTabVisible(PageMultiutenza, settingsFlag);
    ui->PageControl1->setTabVisible(PageVari, true);
    ui->PageControl1->setTabVisible(PageSalvataggi, false);
    const int first = workstationPage ? PageMultiutenza : PagePersonalizza;
    ui->PageControl1->setCurrentIndex(ui->PageControl1->isTabVisible(first) ? first : PageVari);
    // The help pane shows the page of the tab that is open.
    m_help->showPage(HelpNumberOf(ui->PageControl1->currentWidget()));
}

TFormDatSys::~TFormDatSys()
{
    delete ui;
}

// Copies the global settings into the widgets. A backup date of 0 or less shows empty, and
// letterhead lines beyond those stored show empty, as value(i) gives an empty string.
void TFormDatSys::fill()
{
    const MixGlobalState &g = MixGlobal();
    for (const CheckBinding &b : Checks)
        findChild<QCheckBox *>(QLatin1String(b.control))
            ->setChecked(b.local ? g.local.*(b.local) : g.shared.*(b.shared));
    for (const TextBinding &b : Texts)
        findChild<QLineEdit *>(QLatin1String(b.control))
            ->setText(b.local ? g.local.*(b.local) : g.shared.*(b.shared));
    for (const IntBinding &b : Ints)
        findChild<QLineEdit *>(QLatin1String(b.control))->setText(plain(g.local.*(b.local)));
    ui->Edit_NomeUtente->setText(g.local.workstationName);
    const MixLastUsed &u = LastUsed();
    const int dates[] = {u.backupDate1, u.backupDate2, u.backupDate3};
    QLineEdit *const dateFields[] = {ui->Edit_DataSalv1, ui->Edit_DataSalv2, ui->Edit_DataSalv3};
    for (int i = 0; i < 3; ++i)
        dateFields[i]->setText(dates[i] > 0 ? DateKeyText(dates[i]) : QString());
    for (int i = 0; i < LetterheadLineCount; ++i)
        findChild<QLineEdit *>(QStringLiteral("Edit_Riga") + plain(i + 1))->setText(g.letterhead.value(i));

    // Working copies: the shared settings change only in save.
    m_rounding[RoundCubicMetres] = g.shared.cubicMetresCode;
    m_rounding[RoundWeights] = g.shared.weightsCode;
    m_rounding[RoundAdmixtures] = g.shared.admixtureWeightsCode;
    m_rounding[RoundPercentages] = g.shared.percentagesCode;
    showRounding();
    m_colour = g.local.tableRowColour;
    showColour();

    ui->Label_Origine->setText(QStringLiteral("Origine : ") + ProgramFolder());
    ui->Edit_Cartella->setText(g.dir.workingFolder);
    // Workstation number and name can be edited, and the connected workstations are listed, only
    // in multi-user mode.
    ui->Edit_CodUtente->setEnabled(g.multiUser());
    ui->Edit_NomeUtente->setEnabled(g.multiUser());
    ui->Label_Collegati->setVisible(g.multiUser());
    if (g.multiUser())
        ui->Label_Collegati->setText(QStringLiteral("Codici Utenti collegati: ") + ConnectedWorkstations());
    updateLabelFields();
}

// Stores the code and shows its description at once.
void TFormDatSys::setRoundingCode(Rounding r, int code)
{
    m_rounding[r] = code;
    showRounding();
}

void TFormDatSys::showRounding()
{
    QLineEdit *const fields[RoundingCount] = {ui->Edit_ArrMc, ui->Edit_ArrPes, ui->Edit_ArrAdd, ui->Edit_ArrPerc};
    for (int r = 0; r < RoundingCount; ++r)
        fields[r]->setText(DescribeFormatCode(m_rounding[r]));
}

// Whatever EditRoundingCode returns becomes the working code.
void TFormDatSys::editRounding(Rounding r)
{
    setRoundingCode(r, EditRoundingCode(QString::fromUtf8(RoundingCaptions[r]), m_rounding[r], this));
}

void TFormDatSys::showColour()
{
    // The button itself shows the colour through its style sheet.
    ui->Panel_Colore->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                                        .arg(ColourOf(m_colour).name()));
}

// A file-open dialog picks the folder: the chosen name's parent folder is kept, and trailing
// slashes are cut unless only one character is left, so "/data/" gives "/data" while "/" stays.
void TFormDatSys::chooseFolder()
{
    const QString chosen = AskOpenName(this, QStringLiteral("Cartella di Lavoro"), ProgramFolder(),
                                       QStringLiteral("Nome"),
                                       QStringLiteral("Tutti i file *.* (*);;Solo le Cartelle (*.)"), false);
    if (chosen.isEmpty())
        return;
    QString folder = ParentFolder(SlashPath(chosen));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    ui->Edit_Cartella->setText(folder);
}

// Defaults come from a default-built SharedSettings; only the fields change until save.
void TFormDatSys::resetCaptions()
{
    const SharedSettings defaults;
    for (int i = 0; i < CaptionCount; ++i)
        findChild<QLineEdit *>(QLatin1String(Texts[i].control))->setText(defaults.*(Texts[i].shared));
}

void TFormDatSys::updateLabelFields()
{
    ui->Panel_Etichette->setVisible(ui->CheckBox_DivAggr->isChecked());
}

// A mouse release on a rounding field opens its editor and consumes the event; every other event
// goes on to QDialog.
bool TFormDatSys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        QLineEdit *const fields[RoundingCount] = {ui->Edit_ArrMc, ui->Edit_ArrPes, ui->Edit_ArrAdd,
                                                  ui->Edit_ArrPerc};
        for (int r = 0; r < RoundingCount; ++r)
            if (watched == fields[r]) {
                editRounding(Rounding(r));
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// Order: check the numbers, move every widget value into the global state, then write the files.
bool TFormDatSys::save()
{
    MixGlobalState &g = MixGlobal();

    // Numbers first: a field that does not read changes nothing.
    bool bad = false;
    // ParseIntFlag sets bad on any field that does not read; one such field reports and returns
    // before any setting changes.
    int numbers[std::size(Ints)];
    for (size_t i = 0; i < std::size(Ints); ++i)
        numbers[i] = ParseIntFlag(findChild<QLineEdit *>(QLatin1String(Ints[i].control))->text(), bad);
    if (bad) {
        ReportBadNumbers(true);
        return false;
    }

    QStringList letterhead;
    for (int i = 0; i < LetterheadLineCount; ++i)
        letterhead.append(findChild<QLineEdit *>(QStringLiteral("Edit_Riga") + plain(i + 1))->text());
    // Compared line by line so that the letterhead is written only when a line changed.
    bool letterheadChanged = false;
    for (int i = 0; i < LetterheadLineCount; ++i)
        letterheadChanged = letterheadChanged || letterhead[i] != g.letterhead.value(i);
    if (letterheadChanged)
        g.letterhead = letterhead;

    for (const CheckBinding &b : Checks) {
        const bool on = findChild<QCheckBox *>(QLatin1String(b.control))->isChecked();
        if (b.local)
            g.local.*(b.local) = on;
        else
            g.shared.*(b.shared) = on;
    }
    for (const TextBinding &b : Texts) {
        const QString text = findChild<QLineEdit *>(QLatin1String(b.control))->text();
        // Workstation texts are stored trimmed, shared ones just as typed.
        if (b.local)
            g.local.*(b.local) = TrimText(text);
        else
            g.shared.*(b.shared) = text;
    }
    for (size_t i = 0; i < std::size(Ints); ++i)
        g.local.*(Ints[i].local) = numbers[i];
    // The workstation number is held to 1 through the number of workstations, or exactly 1 when
    // single-user: 7 with 4 workstations gives 4, and 0 gives 1.
    const int n = g.multiUser() ? g.workstations : 1;
    g.local.workstationNumber = qBound(1, g.local.workstationNumber, n);
    g.local.workstationName = ui->Edit_NomeUtente->text();
    g.local.tableRowColour = m_colour;
    g.shared.cubicMetresCode = m_rounding[RoundCubicMetres];
    g.shared.weightsCode = m_rounding[RoundWeights];
    g.shared.admixtureWeightsCode = m_rounding[RoundAdmixtures];
    g.shared.percentagesCode = m_rounding[RoundPercentages];
    ApplyCaptionDefaults(g.shared);
    ApplySettingsToFoundation();

    bool ok = true;
    // The letterhead belongs to the working folder it was edited in.
    if (letterheadChanged)
        ok = WriteLetterhead() && ok;

    // Trimmed texts are compared, but the folder is stored as typed.
    const QString folder = ui->Edit_Cartella->text();
    if (TrimText(folder) != TrimText(g.dir.workingFolder)) {
        ShowInfo(QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati"));
        g.dir.workingFolder = folder;
        // After the new folder is stored, the shared files are read from it.
        ok = WriteDirSettings() && ok;
        // The shared files of the new folder; this workstation's own settings
        // keep the values just confirmed.
        ReadInstallation();
        ReadSharedSettings();
        ReadLetterhead();
    }

    // Writing the call before "&& ok" makes every write run even after an earlier one failed.
    ok = WriteLocalSettings() && ok;
    ok = WriteSharedSettings() && ok;
    ok = WriteLastUsed() && ok;
    // Remembered so that a later cancel reads the shared files again.
    m_unsaved = !ok;
    return ok;
}

// Any result but Accepted reads the last-used and workstation files again; the installation,
// shared and letterhead files are read again only after a save whose writes failed, since only
// save changes those values.
void TFormDatSys::done(int result)
{
    if (result != QDialog::Accepted) {
        // Nothing edited survives a cancel.
        ReadLastUsed();
        ReadLocalSettings();
        if (m_unsaved) {
            ReadInstallation();
            ReadSharedSettings();
            ReadLetterhead();
        }
    }
    QDialog::done(result);
}

// The window opens only when ShellCheckRight grants the right of module ParametersModule, and it
// runs modally over parent.
void EditSystemData(bool workstationPage, bool settingsFlag, QWidget *parent)
{
    if (!ShellCheckRight(ParametersModule, true, true))
        return;
    TFormDatSys window(workstationPage, settingsFlag, parent);
    CentreWindowOver(&window, parent);
    window.exec();
}
