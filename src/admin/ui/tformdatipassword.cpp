/*
 * A modal dialog edits a copy of a UserTable: one grid holds a row per user slot, and the
 * "Accessi" grid holds one state per offered module for a single user. Changing tabs moves data
 * between the two: entering "Accessi" decodes the current user's access cell into the state grid,
 * and leaving it encodes the states back into that cell. Leaving "Vari" checks any password
 * change. m_filling is raised around the dialog's own cell writes so that the cellChanged slots
 * skip them. "OK" folds the grids into a table through editedTable, saves it and brings the shared
 * access-control flag in line.
 */
#include "admin/ui/tformdatipassword.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>

#include "admin/accessedit.h"
#include "admin/accesslog.h"
#include "admin/ui/tformagg.h"
#include "admin/ui/tformpassword.h"
#include "admin/ui/tformvislog.h"
#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "mix/activitylog.h"
#include "mix/mixglobal.h"
#include "ui_tformdatipassword.h"

namespace {

// Columns of the "Accessi" grid.
enum StateGridColumn { StateColModule = 0, StateColState, StateColumnCount };

// Indices of the PageControl1 tabs, compared with the tab index in pageChanged and BitBtn_OkClick.
enum Page { PageUsers = 0, PageAccess = 1, PageVarious = 2 };

// A read-only cell in the odd-row colour, used for user numbers and module names; the grid given
// it through setItem takes ownership.
QTableWidgetItem *fixedItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setBackground(GridOddRowColour());
    return item;
}

// A cell with no item reads as an empty string, so callers never test for null.
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

// An existing item is reused through setText, which emits cellChanged, so callers raise m_filling
// around this call.
void setCellText(QTableWidget *grid, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

// Everything is edited on m_table, the copy taken here; the grids are filled before any slot is
// connected.
TFormDatiPassword::TFormDatiPassword(const UserTable &table, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormDatiPassword>())
    , m_table(table)
{
    ui->setupUi(this);
    setModal(true);
    FillBackground(this, WindowColour());
    FillBackground(ui->Panel1, PlainPanelColour());

    // All three password fields type in upper case and are shown masked.
    for (QLineEdit *e : {ui->Edit_PwdVecchia, ui->Edit_PwdNuova1, ui->Edit_PwdNuova2}) {
        TypeInUpperCase(e);
        MaskWithStars(e);
    }

    QTableWidget *users = ui->StringGridUtente;
    users->setColumnCount(UserColumnCount);
    users->setHorizontalHeaderLabels(UserGridHeaders());
    users->verticalHeader()->hide();
    // Rows are as tall as the font plus 8 pixels.
    users->verticalHeader()->setDefaultSectionSize(users->fontMetrics().height() + 8);
    users->horizontalHeader()->setStretchLastSection(true);
    users->setColumnWidth(UserColNumber, 44);
    users->setColumnWidth(UserColName, 170);
    users->setColumnWidth(UserColPassword, 120);
    users->setColumnWidth(UserColActive, 70);
    users->setColumnWidth(UserColNotes, 220);
    fillUsers();

    QTableWidget *states = ui->StringGridStato;
    states->setColumnCount(StateColumnCount);
    states->setHorizontalHeaderLabels({QStringLiteral("Accesso al modulo"), QStringLiteral("Stato")});
    states->verticalHeader()->hide();
    states->verticalHeader()->setDefaultSectionSize(states->fontMetrics().height() + 8);
    states->horizontalHeader()->setStretchLastSection(true);
    states->setColumnWidth(StateColModule, 200);
    // One row per offered module: the module name is fixed, and the state cell starts empty until
    // enterAccessPage fills it for a user.
    const QList<int> modules = OfferedModules();
    states->setRowCount(int(modules.size()));
    for (int r = 0; r < modules.size(); ++r) {
        states->setItem(r, StateColModule, fixedItem(ModuleName(modules[r])));
        states->setItem(r, StateColState, new QTableWidgetItem);
    }

    (m_table.controlled ? ui->RadioButton_AccControllato : ui->RadioButton_AccLibero)->setChecked(true);
    // Brings the password fields in line with the check box before its toggled signal is
    // connected.
    showPasswordFields();

    connect(users, &QTableWidget::cellChanged, this, &TFormDatiPassword::userCellChanged);
    connect(states, &QTableWidget::cellChanged, this, &TFormDatiPassword::stateCellChanged);
    // Moving to a cell or clicking one both set the radio buttons from that module's state; the
    // column argument is dropped.
    connect(states, &QTableWidget::currentCellChanged, this, [this](int row) { selectModule(row); });
    connect(states, &QTableWidget::cellClicked, this, [this](int row) { selectModule(row); });
    // Any of the three state buttons writes its own text into the current state cell.
    for (QRadioButton *b : {ui->RadioButton_Libero, ui->RadioButton_Protetto, ui->RadioButton_Bloccato})
        connect(b, &QRadioButton::clicked, this, &TFormDatiPassword::setStateFromRadio);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TFormDatiPassword::pageChanged);
    connect(ui->BitBtn_TuttiLiberi, &QPushButton::clicked, this, &TFormDatiPassword::BitBtn_TuttiLiberiClick);
    connect(ui->BitBtn_TuttiBloccati, &QPushButton::clicked, this, &TFormDatiPassword::BitBtn_TuttiBloccatiClick);
    connect(ui->CheckBox_ModPwd, &QCheckBox::toggled, this, &TFormDatiPassword::showPasswordFields);
    connect(ui->BitBtn_VisAccessi, &QPushButton::clicked, this,
            [] { ShowLog(QStringLiteral("File Accessi"), AccessLogPath()); });
    connect(ui->BitBtn_ModAccessi, &QPushButton::clicked, this, [] {
        EditTextFile(QStringLiteral("File Accessi"), AccessLogPath(), true, true, false, true);
    });
    connect(ui->BitBtn_CancAccessi, &QPushButton::clicked, this, &TFormDatiPassword::BitBtn_CancAccessiClick);
    connect(ui->BitBtn_LogParametri, &QPushButton::clicked, this, [] {
        ShowLog(QStringLiteral("Log Parametri Programma"), ActivityLogPath(ActivityLogParam));
    });
    connect(ui->BitBtn_LogDatiMix, &QPushButton::clicked, this,
            [] { ShowLog(QStringLiteral("Log accessi Dati Mix"), ActivityLogPath(ActivityLogMix)); });
    connect(ui->BitBtn_Ok, &QPushButton::clicked, this, &TFormDatiPassword::BitBtn_OkClick);
    connect(ui->BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);

    // Gives the users grid a current row, so that enterAccessPage has a user even when the grid
    // was never touched.
    users->setCurrentCell(0, UserColName);
    ui->PageControl1->setCurrentIndex(PageUsers);
    CentreWindowOver(this, parentWidget());
}

TFormDatiPassword::~TFormDatiPassword() = default;

// UserRowTexts takes the 1-based slot number and the slot, and returns the cell texts indexed by
// column; m_filling keeps userCellChanged out of the fill.
void TFormDatiPassword::fillUsers()
{
    m_filling = true;
    QTableWidget *users = ui->StringGridUtente;
    users->setRowCount(UserSlotCount);
    for (int i = 0; i < UserSlotCount; ++i) {
        const QStringList cells = UserRowTexts(i + 1, m_table.userSlots[size_t(i)]);
        users->setItem(i, UserColNumber, fixedItem(cells[UserColNumber]));
        for (int c = UserColName; c < UserColumnCount; ++c)
            users->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    m_filling = false;
}

// Hands the typed text to CommitUserCell, with the same column of the row above as context (null
// on row 0), and writes back its result only when it differs, so that the write does not recurse.
void TFormDatiPassword::userCellChanged(int row, int column)
{
    if (m_filling || column == UserColNumber)
        return;
    QTableWidget *users = ui->StringGridUtente;
    const QString above = row > 0 ? cellText(users, row - 1, column) : QString();
    const QString text = CommitUserCell(column, cellText(users, row, column), row > 0 ? &above : nullptr);
    if (text == cellText(users, row, column))
        return;
    m_filling = true;
    setCellText(users, row, column, text);
    m_filling = false;
}

// Typed state text is normalised in place; when the edited row is the current one the radio
// buttons follow it.
void TFormDatiPassword::stateCellChanged(int row, int column)
{
    if (m_filling || column != StateColState)
        return;
    QTableWidget *states = ui->StringGridStato;
    m_filling = true;
    setCellText(states, row, column, NormaliseStateText(cellText(states, row, column)));
    m_filling = false;
    if (row == states->currentRow())
        selectModule(row);
}

// m_page is still the tab being left. Leaving "Vari" only reports a bad password change; the
// switch is not stopped.
void TFormDatiPassword::pageChanged(int page)
{
    if (m_page == PageAccess)
        leaveAccessPage();
    else if (m_page == PageVarious)
        checkPasswordChange();
    // Updated before entering "Accessi", so the next change knows which tab it leaves.
    m_page = page;
    if (page == PageAccess)
        enterAccessPage();
}

void TFormDatiPassword::enterAccessPage()
{
    QTableWidget *users = ui->StringGridUtente;
    // qMax turns "no current row" (-1) into row 0; the row is kept so that leaveAccessPage writes
    // back into the same user.
    m_accessRow = qMax(0, users->currentRow());
    ui->Label_NomeUtente->setText(QStringLiteral("Nome Utente: ") + cellText(users, m_accessRow, UserColName));
    // One state per entry, written row by row; rows past the list's length keep the text they had.
    const QStringList states = StatesFromAccessString(cellText(users, m_accessRow, UserColAccess));
    m_filling = true;
    for (int r = 0; r < states.size(); ++r)
        setCellText(ui->StringGridStato, r, StateColState, states[r]);
    m_filling = false;
    ui->StringGridStato->setCurrentCell(0, StateColState);
    selectModule(0);
}

// Does nothing before "Accessi" has been entered once. The states are read in row order and merged
// with the user's present access text by AccessStringFromStates.
void TFormDatiPassword::leaveAccessPage()
{
    if (m_accessRow < 0)
        return;
    QStringList states;
    for (int r = 0; r < ui->StringGridStato->rowCount(); ++r)
        states << cellText(ui->StringGridStato, r, StateColState);
    QTableWidget *users = ui->StringGridUtente;
    const QString access = AccessStringFromStates(cellText(users, m_accessRow, UserColAccess), states);
    m_filling = true;
    setCellText(users, m_accessRow, UserColAccess, access);
    m_filling = false;
}

// Rows outside the grid, such as -1 when the current cell is cleared, are ignored; the cell is
// normalised before it is compared with the button texts.
void TFormDatiPassword::selectModule(int row)
{
    QTableWidget *states = ui->StringGridStato;
    if (row < 0 || row >= states->rowCount())
        return;
    const QString state = NormaliseStateText(cellText(states, row, StateColState));
    m_filling = true;
    setCellText(states, row, StateColState, state);
    m_filling = false;
    // "No modifica" has no button of its own: none is shown pressed.
    const QList<QRadioButton *> buttons = {ui->RadioButton_Libero, ui->RadioButton_Protetto,
                                           ui->RadioButton_Bloccato};
    // With auto-exclusive on, Qt will not uncheck the only checked button, so it is turned off
    // while all three are set and turned back on after.
    for (QRadioButton *b : buttons)
        b->setAutoExclusive(false);
    for (QRadioButton *b : buttons)
        b->setChecked(b->text() == state);
    for (QRadioButton *b : buttons)
        b->setAutoExclusive(true);
}

// Copies the text of the checked button into the current module's state; with no current row
// nothing changes.
void TFormDatiPassword::setStateFromRadio()
{
    QTableWidget *states = ui->StringGridStato;
    const int row = states->currentRow();
    if (row < 0)
        return;
    for (QRadioButton *b : {ui->RadioButton_Libero, ui->RadioButton_Protetto, ui->RadioButton_Bloccato})
        if (b->isChecked()) {
            m_filling = true;
            setCellText(states, row, StateColState, b->text());
            m_filling = false;
        }
}

// Every module gets the same state, then the buttons are set from the current row, or row 0 when
// there is none.
void TFormDatiPassword::setAllStates(const QString &state)
{
    QTableWidget *states = ui->StringGridStato;
    m_filling = true;
    for (int r = 0; r < states->rowCount(); ++r)
        setCellText(states, r, StateColState, state);
    m_filling = false;
    selectModule(qMax(0, states->currentRow()));
}

void TFormDatiPassword::BitBtn_TuttiLiberiClick()
{
    setAllStates(QStringLiteral("Libero"));
}

void TFormDatiPassword::BitBtn_TuttiBloccatiClick()
{
    setAllStates(QStringLiteral("Bloccato"));
}

void TFormDatiPassword::showPasswordFields()
{
    const bool on = ui->CheckBox_ModPwd->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Label_PwdVecchia, ui->Label_PwdNuova, ui->Edit_PwdVecchia,
                                                       ui->Edit_PwdNuova1, ui->Edit_PwdNuova2})
        w->setVisible(on);
}

// An unticked box always passes; otherwise PasswordChangeError weighs the old, new and repeated
// entries against the stored administrator password, and an empty result means no error.
bool TFormDatiPassword::checkPasswordChange()
{
    if (!ui->CheckBox_ModPwd->isChecked())
        return true;
    const QString error = PasswordChangeError(m_table.administratorPassword, ui->Edit_PwdVecchia->text(),
                                              ui->Edit_PwdNuova1->text(), ui->Edit_PwdNuova2->text());
    if (error.isEmpty())
        return true;
    ShowError(error);
    return false;
}

// A log file that does not exist counts as deleted; an error is shown only when removing an
// existing file fails.
void TFormDatiPassword::BitBtn_CancAccessiClick()
{
    if (!AskYesNo(QStringLiteral("Confermi cancellazione archivio Accessi")))
        return;
    const QString path = AccessLogPath();
    if (QFile::exists(path) && !QFile::remove(path))
        ShowError(QStringLiteral("Nella cancellazione del file: ") + path);
}

// Starting from m_table keeps what no grid shows, such as the administrator password. Each row's
// cells go to SlotFromRowTexts in column order. States still on "Accessi" are included only after
// leaveAccessPage.
UserTable TFormDatiPassword::editedTable() const
{
    UserTable t = m_table;
    QTableWidget *users = ui->StringGridUtente;
    for (int i = 0; i < UserSlotCount; ++i) {
        QStringList cells;
        for (int c = 0; c < UserColumnCount; ++c)
            cells << cellText(users, i, c);
        t.userSlots[size_t(i)] = SlotFromRowTexts(cells);
    }
    t.controlled = ui->RadioButton_AccControllato->isChecked();
    return t;
}

// On "Accessi" no tab change has folded the states in yet, so it is done here. The password is
// checked before anything is saved, and a failed save also leaves the window open.
void TFormDatiPassword::BitBtn_OkClick()
{
    if (ui->PageControl1->currentIndex() == PageAccess)
        leaveAccessPage();
    // A password change that cannot be made is not dropped in silence: the
    // window stays open to mend it or untick it.
    if (!checkPasswordChange())
        return;
    UserTable t = editedTable();
    // The new password is stored trimmed.
    if (ui->CheckBox_ModPwd->isChecked())
        t.administratorPassword = TrimText(ui->Edit_PwdNuova1->text());
    if (!SaveAccessFile(t))
        return;
    MixGlobalState &g = MixGlobal();
    // The shared settings are written only when the access mode really changed.
    if (t.controlled != g.shared.accessControl) {
        g.shared.accessControl = t.controlled;
        WriteSharedSettings();
    }
    // Warns only when this session turns access control on while the administrator password is
    // still the default one.
    if (t.controlled && !m_table.controlled && t.administratorPassword == DefaultAdministratorPassword())
        ShowWarning(QStringLiteral("La password dell'amministratore è ancora quella iniziale: chi la conosce può "
                                   "entrare come Amministratore. Cambiarla con \"Modifica password "
                                   "amministratore\" nella pagina \"Vari\"."));
    accept();
}

// Runs the window modally over the active window; saving is done by its "OK", so the result of
// exec is not needed.
void EditAccessControl()
{
    TFormDatiPassword dlg(Users(), QApplication::activeWindow());
    dlg.exec();
}
