/*
 * Shows every record of a year in one table whose grid keeps the column titles in row 0, so view
 * row r is grid row r+1 throughout the model and the window. prepare sets the year, headers and
 * combos, then rebuild reads the whole year into m_full once. finishVisible puts either all of
 * m_full or a search result into the model, which recolours by column, totals row, stripes and
 * current row, and then the widths are fitted. A saved modification only marks the full grid
 * stale; it is read again at the next show-all or search. The last column chosen is saved when the
 * dialog closes by any path.
 */
#include "mix/ui/riepil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include "app/shellservices.h"
#include "app/ui/shellwindows.h"
#include "foundation/colours.h"
#include "foundation/gridfit.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/ui/eddati.h"
#include "mix/ui/mixdatsys.h"
#include "mix/ui/mixflows.h"
#include "mix/ui/riepilprint.h"
#include "mix/ui/sctabssa.h"
#include "tools/ui/tformexptot.h"
#include "ui_riepil.h"

namespace {

const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);

} // namespace

// ---- model -----------------------------------------------------------------

void SummaryGridModel::setGrid(const TextGrid &grid)
{
    // The grid is resized to at least the header row and SummaryColumnCount columns, so data and
    // headerData can index any column; the old current row is dropped because row numbers no
    // longer name the same records.
    beginResetModel();
    m_grid = grid;
    m_grid.resize(std::max(1, m_grid.rowCount()), SummaryColumnCount);
    m_current = -1;
    endResetModel();
}

void SummaryGridModel::setCurrentRow(int row)
{
    if (row == m_current)
        return;
    const int old = m_current;
    m_current = row;
    // Both the old and the new row repaint their background; -1, 0 (the headers) and rows past the
    // grid are skipped. E.g. moving from grid row 3 to 5 repaints view rows 2 and 4.
    for (int r : {old, row})
        if (r >= 1 && r < m_grid.rowCount())
            emit dataChanged(index(r - 1, 0), index(r - 1, SummaryColumnCount - 1), {Qt::BackgroundRole});
}

int SummaryGridModel::rowCount(const QModelIndex &parent) const
{
    // A grid holding only the header row gives no view rows; max keeps an empty grid at 0.
    return parent.isValid() ? 0 : std::max(0, m_grid.rowCount() - 1);
}

int SummaryGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(SummaryColumnCount);
}

QColor SummaryGridModel::textColour(int col) const
{
    if (col == SumColDdt)
        return Qt::red;
    if (col >= SumColAggregate1 && col <= SumColAggregate5)
        return Qt::blue;
    if (col == SumColCement || col == SumColCustomer)
        return kGreen;
    if (col >= SumColAdmixture1 && col <= SumColAdmixture3)
        return kMaroon;
    return Qt::black;
}

QColor SummaryGridModel::backgroundColour(int gridRow, int col) const
{
    if (col == SumColNumber)
        return ShadeColour(WindowColour(), 24);
    QColor bg;
    // Totals row first, then the current row only while highlighting is on, then stripes: odd grid
    // rows (view rows 0, 2, ...) take the odd colour. The aggregate and DDT columns then shade
    // whichever background was chosen, so stripes and highlight still show in them.
    if (IsSummaryTotalsRow(m_grid, gridRow))
        bg = GridTotalsRowColour();
    else if (m_highlight && gridRow == m_current)
        bg = GridCurrentRowColour();
    else
        bg = gridRow % 2 == 1 ? GridOddRowColour() : QColor(Qt::white);
    if (col >= SumColAggregate1 && col <= SumColAggregate5)
        return ShadeColour(bg, 12);
    if (col == SumColDdt)
        return ShadeColour(bg, 6);
    return bg;
}

bool SummaryGridModel::leftAligned(int col)
{
    // Also decides the left-aligned columns of the print in BitBtn_StampaClick, so screen and
    // paper align alike.
    return col == SumColDate || col == SumColTime || col == SumColCode
           || (col >= SumColClass && col <= SumColMixModifiedBy) || col == SumColYear || col == SumColFile;
}

QVariant SummaryGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return m_grid.cell(row, col);
    case Qt::ForegroundRole:
        return textColour(col);
    case Qt::BackgroundRole:
        return backgroundColour(row, col);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (leftAligned(col) ? Qt::AlignLeft : Qt::AlignHCenter));
    default:
        return {};
    }
}

QVariant SummaryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_grid.cell(0, section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- window ----------------------------------------------------------------

TFormRiepil::TFormRiepil(QWidget *parent) : QDialog(parent), ui(new Ui::TFormRiepil)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowColour());
    setPalette(pal);
    setAutoFillBackground(true);
    ui->Panel_Bot->setAttribute(Qt::WA_StyledBackground, true);
    ui->Panel_Bot->setStyleSheet(QStringLiteral("#Panel_Bot { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                                "stop:0 rgb(255,255,232), stop:1 rgb(220,167,44)); }"));

    m_model = new SummaryGridModel(this);
    ui->StringGrid_Vis->setModel(m_model);
    ui->StringGrid_Vis->verticalHeader()->hide();
    ui->StringGrid_Vis->setTextElideMode(Qt::ElideNone);
    ui->StringGrid_Vis->setWordWrap(false);
    // Row height follows the font, with a few pixels of padding.
    ui->StringGrid_Vis->verticalHeader()->setDefaultSectionSize(ui->StringGrid_Vis->fontMetrics().height() + 6);
    ui->StringGrid_Vis->horizontalHeader()->setSectionsMovable(false);
    ui->StringGrid_Vis->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click moves the active-row colour with the cursor.
    connect(ui->StringGrid_Vis->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &cur) { m_model->setCurrentRow(cur.isValid() ? cur.row() + 1 : -1); });
    ui->ComboBox_Tp->addItems(SummarySearchItems());
    ui->Edit_Ric->setValidator(nullptr);

    connect(ui->Edit_Ric, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Typed in upper case.
        const int pos = ui->Edit_Ric->cursorPosition();
        // setText moves the cursor to the end; putting back the saved position lets typing in
        // mid-text go on in place. textEdited is not emitted by setText, so this does not recurse.
        ui->Edit_Ric->setText(t.toUpper());
        ui->Edit_Ric->setCursorPosition(pos);
    });
    connect(ui->Edit_Ric, &QLineEdit::returnPressed, this, &TFormRiepil::BitBtn_RicClick);
    connect(ui->BitBtn_Ric, &QPushButton::clicked, this, &TFormRiepil::BitBtn_RicClick);
    connect(ui->BitBtn_VisTutti, &QPushButton::clicked, this, &TFormRiepil::BitBtn_VisTuttiClick);
    connect(ui->BitBtn_Stampa, &QPushButton::clicked, this, &TFormRiepil::BitBtn_StampaClick);
    connect(ui->BitBtn_Esporta, &QPushButton::clicked, this, &TFormRiepil::BitBtn_EsportaClick);
    connect(ui->BitBtn_Vis, &QPushButton::clicked, this, &TFormRiepil::BitBtn_VisClick);
    connect(ui->BitBtn_Mod, &QPushButton::clicked, this, &TFormRiepil::BitBtn_ModClick);
    connect(ui->BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
    // A double click opens the record only when the view button is visible, which prepare sets
    // from the user's rights.
    connect(ui->StringGrid_Vis, &QAbstractItemView::doubleClicked, this, [this] {
        if (ui->BitBtn_Vis->isVisible())
            BitBtn_VisClick();
    });
    // Choosing another last column refits the widths; prepare blocks this signal while it refills
    // the combo.
    connect(ui->ComboBox_Col2, &QComboBox::currentIndexChanged, this, [this] { fitColumns(); });
}

TFormRiepil::~TFormRiepil()
{
    delete ui;
}

void TFormRiepil::prepare(int year)
{
    m_year = year;
    // The component names of the single table head the weighing columns.
    m_headers = SummaryHeaders(CurrentSummaryHeaderInfo());
    setWindowTitle(SummaryCaption(year));

    QStringList columns;
    for (int c = 0; c < SummaryColumnCount; ++c)
        columns << (m_headers[c].isEmpty() ? IntText(c) : m_headers[c]);
    ui->ComboBox_Col->clear();
    ui->ComboBox_Col->addItems(columns);
    ui->ComboBox_Col->setCurrentIndex(SumColDdt);
    // The combo is cleared and refilled without refitting on every change.
    ui->ComboBox_Col2->blockSignals(true);
    ui->ComboBox_Col2->clear();
    // Each item's data holds its column index, which lastColumnShown reads back; the combo index
    // is offset by kSummaryMinLastColumn.
    for (int c = kSummaryMinLastColumn; c <= kSummaryMaxLastColumn; ++c)
        ui->ComboBox_Col2->addItem(columns[c], c);
    ui->ComboBox_Col2->setCurrentIndex(SummaryLastColumnOf(LastUsed().summaryColumns) - kSummaryMinLastColumn);
    ui->ComboBox_Col2->blockSignals(false);

    ui->BitBtn_Mod->setVisible(ShellCheckRight(3, true, false));
    ui->BitBtn_Vis->setVisible(ShellCheckRight(2, false, false));
    m_model->setHighlightCurrent(MixGlobal().local.highlightActiveRow);
    // rebuild leaves m_rebuildPending false, so the show-all that follows does not read the year
    // again.
    rebuild();
    BitBtn_VisTuttiClick();
}

int TFormRiepil::lastColumnShown() const
{
    return ui->ComboBox_Col2->currentData().toInt();
}

QString TFormRiepil::countText() const
{
    return ui->Label_Tot->text();
}

void TFormRiepil::rebuild()
{
    ShowWait(QStringLiteral("Lettura dei Mix dell'anno ") + QString::number(m_year), true);
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    const SummaryBuild b = BuildSummary(m_year, m_headers, [&](int done, int total) {
        UpdateWait(QStringLiteral("Lettura dei Mix dell'anno ") + QString::number(m_year), done, total);
        // A large year takes a while: the windows keep repainting meanwhile.
        if (sinceRepaint.elapsed() > 200) {
            // User input is excluded, so no click or key is handled while the grid is half built;
            // the repaint runs at most once every 200 ms.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceRepaint.restart();
        }
    });
    CloseWait();
    m_full = b.grid;
    m_fileCount = b.fileCount;
    m_rebuildPending = false;
}

void TFormRiepil::finishVisible(const TextGrid &grid)
{
    // FinishSummaryGrid changes its grid, so it works on a copy and m_full stays unfinished for
    // later searches.
    TextGrid g = grid;
    FinishSummaryGrid(g, CurrentMixNumberCodes());
    m_model->setGrid(g);
    fitColumns();
    if (m_model->rowCount() > 0)
        ui->StringGrid_Vis->setCurrentIndex(m_model->index(0, SumColDdt));
    // With no rows this clears the current row to -1.
    m_model->setCurrentRow(m_model->rowCount() > 0 ? 1 : -1);
}

void TFormRiepil::BitBtn_VisTuttiClick()
{
    // A modification saved since the last read is picked up here.
    if (m_rebuildPending)
        rebuild();
    ui->Label_Tot->setText(SummaryCountText(m_fileCount, m_year));
    finishVisible(m_full);
}

void TFormRiepil::BitBtn_RicClick()
{
    if (m_rebuildPending)
        rebuild();
    int matches = 0;
    // The search always runs on the full grid, in the column from ComboBox_Col with the mode from
    // ComboBox_Tp; matches receives the count shown in the label.
    const TextGrid found = SearchSummary(m_full, ui->ComboBox_Col->currentIndex(),
                                         SummarySearch(ui->ComboBox_Tp->currentIndex()), ui->Edit_Ric->text(), matches);
    ui->Label_Tot->setText(SummarySearchCountText(matches, m_fileCount));
    finishVisible(found);
}

void TFormRiepil::fitColumns()
{
    QTableView *view = ui->StringGrid_Vis;
    const TextGrid &g = m_model->grid();
    GridForFit fit;
    fit.rowCount = g.rowCount();
    fit.columnCount = SummaryColumnCount;
    fit.clientWidth = view->viewport()->width();
    fit.cell = [&g](int r, int c) { return g.cell(r, c); };
    // The fit starts from the view's present widths and changes fit.widths in place against the
    // viewport width, up to the column chosen in ComboBox_Col2; the results are written back
    // below.
    for (int c = 0; c < SummaryColumnCount; ++c)
        fit.widths.append(view->columnWidth(c));
    FitColumnWidths(fit, view->fontMetrics(), 0, SummaryColumnCount - 1, true, 60, lastColumnShown(),
                    g.rowCount() - 1, 0);
    view->horizontalHeader()->setMinimumSectionSize(8);
    for (int c = 0; c < SummaryColumnCount; ++c)
        view->setColumnWidth(c, fit.widths[c]);
}

void TFormRiepil::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A year of loads wants the whole screen.
    if (const QScreen *screen = this->screen(); screen && !m_sized) {
        const QRect free = screen->availableGeometry();
        resize(free.width() * 96 / 100, free.height() * 92 / 100);
        move(free.x() + (free.width() - frameGeometry().width()) / 2,
             free.y() + (free.height() - frameGeometry().height()) / 2);
        m_sized = true;
    }
    // The widths fill the grid's visible width, known once it is laid out.
    QTimer::singleShot(0, this, [this] { fitColumns(); });
}

void TFormRiepil::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // m_model is null until the constructor creates it after setupUi, and an empty grid has
    // nothing to fit.
    if (m_model && m_model->rowCount() > 0)
        fitColumns();
}

void TFormRiepil::openCurrent(int mode)
{
    const QModelIndex cur = ui->StringGrid_Vis->currentIndex();
    if (!cur.isValid())
        return;
    // The DDT column of the current row names the record; a row with nothing there opens nothing.
    const QString number = m_model->grid().cell(cur.row() + 1, SumColDdt).trimmed();
    if (number.isEmpty())
        return;
    MixGlobalState &g = MixGlobal();
    // The record to open is handed over through the global current number and year before
    // OpenMixRecord.
    g.currentNumber = number;
    g.currentYear = m_year;
    const bool saved = OpenMixRecord(mode);
    // Only a saved modification marks the full grid stale; the visible rows stay as they are until
    // the next show-all or search.
    if (mode == MixModeModify && saved)
        m_rebuildPending = true;
}

void TFormRiepil::BitBtn_VisClick()
{
    openCurrent(MixModeView);
}

void TFormRiepil::BitBtn_ModClick()
{
    openCurrent(MixModeModify);
}

void TFormRiepil::BitBtn_StampaClick()
{
    MixTablePrint p;
    // The print takes the visible grid, so a search result prints as shown.
    p.grid = m_model->grid();
    p.title = QStringLiteral("MIX DESIGN SSA - ") + MixGlobal().letterhead.value(0);
    p.configName = QStringLiteral("DsDatSys");
    p.footer = {QString(), windowTitle()};
    p.textBefore = {QStringLiteral("Tabella valori SSA"), QString(), QString()};
    p.textAfter = {QString(), windowTitle()};
    for (int c = 0; c < SummaryColumnCount; ++c)
        if (SummaryGridModel::leftAligned(c))
            p.leftColumns.insert(c);
    PrintMixTable(p, this);
}

void TFormRiepil::BitBtn_EsportaClick()
{
    TextGrid g = m_model->grid();
    // Trailing empty rows are cut but the header row is always kept: a last non-empty row of 10
    // keeps rows 0 to 10, and -1 keeps row 0 alone.
    g.rows = g.rows.mid(0, std::max(1, g.lastNonEmptyRow() + 1));
    ExportGrid(g, windowTitle(), this);
}

void TFormRiepil::done(int r)
{
    // done runs for accept and reject alike, so the chosen last column is saved however the dialog
    // closes.
    LastUsed().summaryColumns = lastColumnShown();
    WriteLastUsed();
    QDialog::done(r);
}

void OpenYearlySummary(QWidget *parent)
{
    TFormRiepil form(parent);
    // prepare must run before exec: it reads the year and fills the grid.
    form.prepare(MixGlobal().currentYear);
    form.exec();
}

void InstallYearlySummary()
{
    ShellWindows().yearlySummary = [] { OpenYearlySummary(QApplication::activeWindow()); };
    ShellWindows().chooseAndEditSsa = [] {
        // ChooseSsaTable returns true without a dialog when the tables are not told apart, so the
        // editor then opens at once.
        if (ChooseSsaTable(QApplication::activeWindow()))
            EditSsaTables(QApplication::activeWindow());
    };
}
