/*
 * Editor for the current SSA table. The table is shown in a QTableWidget, each typed cell is
 * written back into the table, and revision data, notes and two custom class-name lists are edited
 * on other widgets. SsaEditorWindow creates one window and reuses it. EditSsaTables calls
 * prepare(), which reloads the table of the current selection and fills every widget, then runs
 * the dialog modally. Enter or Tab, in an open cell editor or on the grid itself, leads to
 * cellEntered: SsaCellEntered recalculates, and showTable redraws the whole grid with m_showing
 * set, so the redraw is not copied back into the table. An unsaved session reloads the selection's
 * table, which drops the edits.
 */
#include "mix/ui/mixdatsys.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "foundation/ui/windowplacement.h"
#include "foundation/colours.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "mix/activitylog.h"
#include "mix/mixdatsys.h"
#include "mix/mixglobal.h"
#include "mix/ui/riepilprint.h"
#include "tableprint/ui/choosefile.h"
#include "tableprint/ui/dialoghooks.h"
#include "ui_mixdatsys.h"

namespace {

// Key under which the window's placement is restored and saved.
const QString kWindowName = QStringLiteral("FormMixDatSys");
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
// Background of the two totals rows; row 9 takes the next colour.
const QColor kTotalsBackground(254, 233, 211);
const QColor kWaterBackground(228, 239, 252);

// The widget shows grid rows 2…13 and columns 1…38: the two header rows are
// its column headers and column 0 its row headers, so they stay in view.
int WidgetRow(int row) { return row - kSsaFirstDataRow; }
// Table column 0 is shown as the vertical header, so table column c sits at widget column c-1; for
// example table column 1 is widget column 0.
int WidgetCol(int col) { return col - 1; }

bool IsTotalsRow(int row)
{
    return row == kSsaTotalsRow || row == kSsaGrandTotalRow;
}

// If the stored day number cannot be split into a date, today's date is shown instead, so the date
// picker always gets a valid date.
QDate DateOfDayNumber(double day)
{
    int d = 0, m = 0, y = 0;
    if (!SplitDateTime(day, d, m, y))
        return QDate::currentDate();
    return QDate(y, m, d);
}

} // namespace

// The editor's data is committed and the editor closed before entered() is called. The typed text
// therefore reaches the table through itemChanged before cellEntered recalculates from it.
bool SsaCellDelegate::eventFilter(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter || key->key() == Qt::Key_Tab) {
            auto *w = qobject_cast<QWidget *>(editor);
            emit commitData(w);
            emit closeEditor(w, QAbstractItemDelegate::NoHint);
            if (entered)
                entered(enter);
            // Consuming the key stops the view from moving to another cell on its own; cellEntered
            // decides where the cursor goes.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

TFormMixDatSys::TFormMixDatSys(QWidget *parent) : QDialog(parent), ui(new Ui::TFormMixDatSys)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TFormMixDatSys"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowColour());
    setPalette(pal);
    setAutoFillBackground(true);
    ui->Panel_Bot->setAttribute(Qt::WA_StyledBackground, true);
    ui->Panel_Bot->setStyleSheet(QStringLiteral("#Panel_Bot { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                                "stop:0 rgb(255,255,232), stop:1 rgb(220,167,44)); }"));
    QFont big = ui->Label1->font();
    big.setBold(true);
    big.setPixelSize(24);
    ui->Label1->setFont(big);
    ui->Label1->setStyleSheet(QStringLiteral("color: red;"));
    // Watched so that a double click copies the label's text (see eventFilter).
    ui->Label1->installEventFilter(this);

    QTableWidget *g = ui->StringGrid1;
    // Only the data rows and the non-label columns get cells; the header rows and column 0 become
    // the header items created below.
    g->setRowCount(kSsaRows - kSsaFirstDataRow);
    g->setColumnCount(kSsaCols - 1);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    // Every cell and header item exists before the first showTable, which sets texts on them
    // without checking for null.
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            g->setItem(r, c, new QTableWidgetItem);
    for (int c = 0; c < g->columnCount(); ++c)
        g->setHorizontalHeaderItem(c, new QTableWidgetItem);
    for (int r = 0; r < g->rowCount(); ++r)
        g->setVerticalHeaderItem(r, new QTableWidgetItem);
    m_delegate = new SsaCellDelegate(g);
    m_delegate->entered = [this](bool enter) { cellEntered(enter); };
    g->setItemDelegate(m_delegate);
    g->installEventFilter(this);
    // Writes each edited cell into the table at its table coordinates (widget row plus
    // kSsaFirstDataRow, widget column plus 1). Changes made by showTable are skipped through
    // m_showing, so a redraw never writes itself back.
    connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_showing)
            return;
        CurrentSsaTable().cell(item->row() + kSsaFirstDataRow, item->column() + 1) = item->text();
    });
    connect(g, &QTableWidget::currentCellChanged, this, [this] { refreshButtons(); });

    // Both class-name lists have 9 fixed rows of one column each.
    for (QTableWidget *list : {ui->StringGrid_R15, ui->StringGrid_D150}) {
        list->setRowCount(9);
        list->setColumnCount(1);
        list->horizontalHeader()->hide();
        list->horizontalHeader()->setStretchLastSection(true);
        for (int r = 0; r < 9; ++r)
            list->setItem(r, 0, new QTableWidgetItem);
    }

    // Returning to the grid page takes the header-page lists first, so the redrawn column headers
    // follow what was typed there.
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0) {
            takeHeaderPage();
            showTable();
        }
    });
    connect(ui->BitBtn_Sav, &QPushButton::clicked, this, &TFormMixDatSys::BitBtn_SavClick);
    connect(ui->BitBtn_Ric, &QPushButton::clicked, this, &TFormMixDatSys::BitBtn_RicClick);
    connect(ui->BitBtn_Stampa, &QPushButton::clicked, this, &TFormMixDatSys::BitBtn_StampaClick);
    connect(ui->BitBtn_Imp, &QPushButton::clicked, this, &TFormMixDatSys::BitBtn_ImpClick);
    connect(ui->BitBtn_CopiaRiga, &QPushButton::clicked, this, &TFormMixDatSys::CopiaRigaClick);
    connect(ui->BitBtn_IncollaRiga, &QPushButton::clicked, this, &TFormMixDatSys::IncollaRigaClick);
    connect(ui->BitBtn_CopiaCol, &QPushButton::clicked, this, &TFormMixDatSys::CopiaColClick);
    connect(ui->BitBtn_IncollaCol, &QPushButton::clicked, this, &TFormMixDatSys::IncollaColClick);
    connect(ui->BitBtn_IniR15, &QPushButton::clicked, this, &TFormMixDatSys::IniR15Click);
    connect(ui->BitBtn_IniD150, &QPushButton::clicked, this, &TFormMixDatSys::IniD150Click);
    connect(ui->BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
}

TFormMixDatSys::~TFormMixDatSys()
{
    delete ui;
}

void TFormMixDatSys::addLog(const QString &text)
{
    AddActivityLine(m_log, text);
}

// The log and saved flag are reset on every call because the same window is reused for each edit.
void TFormMixDatSys::prepare()
{
    m_log.clear();
    m_saved = false;
    const SsaSelection sel = CurrentSsaSelection();
    LoadSsaTable(sel.cement, sel.consistency, sel.aggregate, sel.admixture);
    const SsaTable &t = CurrentSsaTable();
    addLog(SsaEditStartLogText(t, QFileInfo(SsaTableFileName()).completeBaseName()));

    ui->Edit_Rev->setText(t.revisionNumber);
    ui->DateTimePicker_Rev->setDate(DateOfDayNumber(t.revisionDate));
    ui->Edit_Note1->setText(t.notes[0]);
    ui->Edit_Note2->setText(t.notes[1]);
    ui->Edit_Note3->setText(t.notes[2]);
    // Showing the lists and then taking them back stores them in the table in the form listOf
    // reads them (trimmed, trailing blanks dropped), before any drawing.
    showHeaderPage();
    takeHeaderPage();
    // The red label appears only when the current partitioning has any part set.
    ui->Label1->setVisible(CurrentSsaPartitioning().any());
    ui->Label1->setText(SsaTableDescription());
    ui->PageControl1->setCurrentIndex(0);
    showTable();
    ui->StringGrid1->resizeColumnsToContents();
    // Starts on the first data row and first editable column, which is widget cell (0, 0).
    setCurrentCell(kSsaFirstDataRow, 1);
}

void TFormMixDatSys::showHeaderPage()
{
    const SsaTable &t = CurrentSsaTable();
    ui->CheckBox_R15->setChecked(t.customStrength);
    ui->CheckBox_D150->setChecked(t.customDosage);
    // An empty stored list gives no names. r.value(i) returns an empty string past the end, so all
    // 9 rows are still set and old names are cleared.
    const QStringList r = t.strengthList.isEmpty() ? QStringList() : ClassNameItems(t.strengthList);
    const QStringList d = t.dosageList.isEmpty() ? QStringList() : ClassNameItems(t.dosageList);
    for (int i = 0; i < 9; ++i) {
        ui->StringGrid_R15->item(i, 0)->setText(r.value(i));
        ui->StringGrid_D150->item(i, 0)->setText(d.value(i));
    }
}

// Each name is trimmed; blank rows inside the list are kept as empty names, only trailing ones go.
// For example "A", "", "B", "", "" gives "A", "", "B".
QStringList TFormMixDatSys::listOf(QTableWidget *grid) const
{
    QStringList names;
    for (int i = 0; i < grid->rowCount(); ++i)
        names << grid->item(i, 0)->text().trimmed();
    // Trailing blank names are no names.
    while (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

void TFormMixDatSys::takeHeaderPage()
{
    SsaTable &t = CurrentSsaTable();
    SetSsaCustomHeaders(t, ui->CheckBox_R15->isChecked(), listOf(ui->StringGrid_R15), ui->CheckBox_D150->isChecked(),
                        listOf(ui->StringGrid_D150));
}

// The revision fields and notes are only read here, so anything that prints or saves must call
// this first.
void TFormMixDatSys::takeRevision()
{
    SsaTable &t = CurrentSsaTable();
    t.revisionNumber = ui->Edit_Rev->text().trimmed();
    const QDate d = ui->DateTimePicker_Rev->date();
    t.revisionDate = MakeDate(d.day(), d.month(), d.year());
    t.notes[0] = ui->Edit_Note1->text();
    t.notes[1] = ui->Edit_Note2->text();
    t.notes[2] = ui->Edit_Note3->text();
}

// Totals rows are checked first, so they are never black even though they may lie at row 8 or
// beyond. Other rows from 8 on are black, and above that columns 0 and 1 are black, column 2 blue,
// mix columns green and the rest maroon. For example, row 5, column 2 gives blue.
QColor TFormMixDatSys::textColour(int row, int col)
{
    if (IsTotalsRow(row))
        return IsSsaMixColumn(col) ? kGreen : QColor(Qt::red);
    if (row >= 8)
        return Qt::black;
    if (col <= 1)
        return Qt::black;
    if (col == 2)
        return Qt::blue;
    return IsSsaMixColumn(col) ? kGreen : kMaroon;
}

// The row chooses the base colour: totals rows, row 9, or the odd rows 3 and 5 (all other rows
// white). Header rows and column 0 are then darkened by 12 and column 1 by 6. For example, row 3,
// column 0 gives GridOddRowColour darkened by 12.
QColor TFormMixDatSys::backgroundColour(int row, int col)
{
    QColor bg = Qt::white;
    if (IsTotalsRow(row))
        bg = kTotalsBackground;
    else if (row == 9)
        bg = kWaterBackground;
    else if (row >= 2 && row <= 6 && row % 2 == 1)
        bg = GridOddRowColour();
    if (col == 0 || row < kSsaFirstDataRow)
        return ShadeColour(bg, 12);
    if (col == 1)
        return ShadeColour(bg, 6);
    return bg;
}

void TFormMixDatSys::showTable()
{
    const SsaTable &t = CurrentSsaTable();
    QTableWidget *g = ui->StringGrid1;
    // Set for the whole redraw so that itemChanged ignores the texts written here.
    m_showing = true;
    for (int c = 1; c < kSsaCols; ++c) {
        QTableWidgetItem *h = g->horizontalHeaderItem(WidgetCol(c));
        // Each column header shows the table's two header rows as two lines.
        h->setText(t.cell(0, c) + QLatin1Char('\n') + t.cell(1, c));
        h->setForeground(textColour(0, c));
        h->setBackground(backgroundColour(0, c));
    }
    for (int r = kSsaFirstDataRow; r < kSsaRows; ++r) {
        QTableWidgetItem *h = g->verticalHeaderItem(WidgetRow(r));
        h->setText(QStringLiteral(" ") + t.cell(r, 0));
        h->setBackground(backgroundColour(r, 0));
        for (int c = 1; c < kSsaCols; ++c) {
            QTableWidgetItem *item = g->item(WidgetRow(r), WidgetCol(c));
            // Only cells whose text differs from the table are rewritten.
            if (item->text() != t.cell(r, c))
                item->setText(t.cell(r, c));
            item->setForeground(textColour(r, c));
            item->setBackground(backgroundColour(r, c));
            item->setTextAlignment(Qt::AlignCenter);
            // The totals are computed: they are not typed.
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (!IsTotalsRow(r))
                f |= Qt::ItemIsEditable;
            item->setFlags(f);
        }
    }
    m_showing = false;
    // A redraw may change what can be copied or pasted, so the buttons are refreshed after it.
    refreshButtons();
}

// With no current cell the first data row is reported, so callers always get a valid table row.
int TFormMixDatSys::currentRow() const
{
    const int r = ui->StringGrid1->currentRow();
    return r < 0 ? kSsaFirstDataRow : r + kSsaFirstDataRow;
}

// With no current cell the first editable column, 1, is reported.
int TFormMixDatSys::currentColumn() const
{
    const int c = ui->StringGrid1->currentColumn();
    return c < 0 ? 1 : c + 1;
}

void TFormMixDatSys::setCurrentCell(int row, int col)
{
    ui->StringGrid1->setCurrentCell(WidgetRow(row), WidgetCol(col));
    refreshButtons();
}

// Header rows and column 0 have no grid items, so their text comes straight from the table.
QString TFormMixDatSys::cellText(int row, int col) const
{
    if (row < kSsaFirstDataRow || col < 1)
        return CurrentSsaTable().cell(row, col);
    return ui->StringGrid1->item(WidgetRow(row), WidgetCol(col))->text();
}

// Going through the item fires itemChanged, so the text also reaches the table, as typing would.
void TFormMixDatSys::typeIntoCell(int row, int col, const QString &text)
{
    ui->StringGrid1->item(WidgetRow(row), WidgetCol(col))->setText(text);
}

// SsaCellEntered recalculates the table from the cell just left, then everything is redrawn. Only
// on Enter is the current cell set again, from the coordinates SsaCellAfterEnter was given; on Tab
// it stays where it is.
void TFormMixDatSys::cellEntered(bool enter)
{
    int row = currentRow();
    int col = currentColumn();
    SsaCellEntered(CurrentSsaTable(), row, col, CurrentMixNumberCodes());
    showTable();
    if (enter) {
        SsaCellAfterEnter(row, col);
        setCurrentCell(row, col);
    }
}

bool TFormMixDatSys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Label1 && event->type() == QEvent::MouseButtonDblClick) {
        // A double click on the description label copies its text to the clipboard.
        QApplication::clipboard()->setText(ui->Label1->text());
        return true;
    }
    // While a cell is being typed into, its keys reach the editor, not the grid.
    if (watched == ui->StringGrid1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter || key->key() == Qt::Key_Tab) {
            cellEntered(enter);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Copy buttons depend on the current row or column; paste buttons depend only on whether the
// shared buffer holds something that can be pasted.
void TFormMixDatSys::refreshButtons()
{
    const int row = currentRow();
    const int col = currentColumn();
    ui->BitBtn_CopiaCol->setEnabled(CanCopySsaColumn(col));
    ui->BitBtn_IncollaCol->setEnabled(CanPasteSsaBuffer(SsaColumnBuffer()));
    ui->BitBtn_CopiaRiga->setEnabled(CanCopySsaRow(row));
    ui->BitBtn_IncollaRiga->setEnabled(CanPasteSsaBuffer(SsaRowBuffer()));
}

void TFormMixDatSys::BitBtn_SavClick()
{
    // The revision fields and header page are not written back as they are typed, so they are
    // taken before saving.
    takeRevision();
    takeHeaderPage();
    if (!SaveSsaTable())
        return; // the error is shown; the edits stay on screen
    // Read by EditSsaTables after exec() to decide between logging the session and reloading the
    // table.
    m_saved = true;
    accept();
}

void TFormMixDatSys::BitBtn_RicClick()
{
    // Recalculates the whole table, logs it, and redraws with the new values.
    RecalculateSsa();
    addLog(QStringLiteral("Ricalcola SSA"));
    showTable();
}

void TFormMixDatSys::CopiaColClick()
{
    const int col = currentColumn();
    if (!CanCopySsaColumn(col))
        return;
    // The buffer comes from SsaColumnBuffer(), not from this window; refreshing the buttons then
    // enables paste.
    SsaColumnBuffer() = CopySsaColumn(CurrentSsaTable(), col);
    addLog(SsaColumnLogText(false, CurrentSsaTable(), col));
    refreshButtons();
}

void TFormMixDatSys::IncollaColClick()
{
    const int col = currentColumn();
    PasteSsaColumn(CurrentSsaTable(), col, SsaColumnBuffer(), CurrentMixNumberCodes());
    addLog(SsaColumnLogText(true, CurrentSsaTable(), col));
    showTable();
    // Focus goes back to the grid so keyboard entry can go on after clicking the button.
    ui->StringGrid1->setFocus();
}

void TFormMixDatSys::CopiaRigaClick()
{
    const int row = currentRow();
    if (!CanCopySsaRow(row))
        return;
    // As with columns, the row goes into the buffer from SsaRowBuffer(), and the paste button
    // follows its content.
    SsaRowBuffer() = CopySsaRow(CurrentSsaTable(), row);
    addLog(SsaRowLogText(false, CurrentSsaTable(), row));
    refreshButtons();
}

void TFormMixDatSys::IncollaRigaClick()
{
    const int row = currentRow();
    PasteSsaRow(CurrentSsaTable(), row, SsaRowBuffer(), CurrentMixNumberCodes());
    addLog(SsaRowLogText(true, CurrentSsaTable(), row));
    showTable();
    ui->StringGrid1->setFocus();
}

void TFormMixDatSys::IniR15Click()
{
    // Fills only the widgets. The table gets these names when the grid page is shown again or on
    // save, through takeHeaderPage. Rows past the end of the default list become blank.
    const QStringList names = DefaultSsaClassNames(true);
    for (int i = 0; i < 9; ++i)
        ui->StringGrid_R15->item(i, 0)->setText(names.value(i));
}

void TFormMixDatSys::IniD150Click()
{
    const QStringList names = DefaultSsaClassNames(false);
    for (int i = 0; i < 9; ++i)
        ui->StringGrid_D150->item(i, 0)->setText(names.value(i));
}

void TFormMixDatSys::BitBtn_ImpClick()
{
    const QString caption = QStringLiteral("Tabella SSA da copiare");
    QString path;
    // The setting chooses between the system open dialog and the program's own file chooser; in
    // the latter a refused choice clears the path.
    if (MixGlobal().local.systemFileDialogs) {
        path = PickOpenFile(this, caption, WorkingFolder(), QStringLiteral("File parametri (*.TbS)"));
    } else {
        ChooseFileRequest req;
        req.caption = caption;
        req.actionCaption = QStringLiteral("Copia");
        req.filter = QStringLiteral("File parametri|*.TbS");
        req.extension = QStringLiteral("TbS");
        req.folder = WorkingFolder();
        if (!ChooseFile(req, path, this))
            path.clear();
    }
    // No file chosen: the table and every widget are left unchanged.
    if (path.isEmpty())
        return;
    LoadSsaTableFromFile(path);
    addLog(QStringLiteral("Importazione tabella: ") + path);
    const SsaTable &t = CurrentSsaTable();
    ui->Edit_Note1->setText(t.notes[0]);
    ui->Edit_Note2->setText(t.notes[1]);
    ui->Edit_Note3->setText(t.notes[2]);
    // After the import the header lists are shown and taken back as in prepare(), then the grid is
    // redrawn and resized to the new texts.
    showHeaderPage();
    takeHeaderPage();
    showTable();
    ui->StringGrid1->resizeColumnsToContents();
}

void TFormMixDatSys::BitBtn_StampaClick()
{
    // Taken first so the printed revision line matches the widgets, even when they have not been
    // saved.
    takeRevision();
    const SsaTable &t = CurrentSsaTable();
    MixTablePrint p;
    // Every table cell is printed, including both header rows and the label column, which is why
    // columns 0 and 1 are listed as left columns.
    for (int r = 0; r < kSsaRows; ++r) {
        QStringList row;
        for (int c = 0; c < kSsaCols; ++c)
            row << t.cell(r, c);
        p.grid.rows.append(row);
    }
    const QString revision = QStringLiteral("Revisione N. ") + t.revisionNumber + QStringLiteral("   del ")
                             + DateToText(t.revisionDate);
    p.title = QStringLiteral("MIX DESIGN SSA - ") + MixGlobal().letterhead.value(0);
    p.configName = QStringLiteral("DsDatSys");
    p.footer = {QString(), revision};
    p.textBefore = {QStringLiteral("Tabella valori SSA"), QString(), QString()};
    p.textAfter = {QString(), revision};
    p.leftColumns = {0, 1};
    PrintMixTable(p, this);
}

void TFormMixDatSys::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The bounds at opening are kept so done() can save the placement relative to them.
    m_openedBounds = RestoreWindowPlacement(this, kWindowName);
}

void TFormMixDatSys::done(int r)
{
    // done() is reached by accept and reject alike, so the placement is saved however the window
    // closes.
    SaveWindowPlacement(this, kWindowName, m_openedBounds);
    QDialog::done(r);
}

// Created on the first call; every later call returns the same window, so its widgets and sizes
// carry over between edits.
TFormMixDatSys *SsaEditorWindow()
{
    static TFormMixDatSys *w = nullptr;
    if (!w)
        w = new TFormMixDatSys;
    return w;
}

bool EditSsaTables(QWidget *)
{
    TFormMixDatSys *w = SsaEditorWindow();
    w->prepare();
    w->exec();
    // Copied before the end line is added; the log is written to the parameter activity log only
    // when the table was saved.
    QString log = w->editingLog();
    if (w->saved()) {
        AddActivityLine(log, SsaEditEndLogText(CurrentSsaTable()));
        AppendActivityLog(ActivityLogParam, log);
        return true;
    }
    // What was typed and not saved must not reach the next load's calculation.
    const SsaSelection sel = CurrentSsaSelection();
    LoadSsaTable(sel.cement, sel.consistency, sel.aggregate, sel.admixture);
    return false;
}
