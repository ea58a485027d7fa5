/*
 * Shows a value table (rows of a value and a comment read from a table file) in a two-column grid
 * that works either as a picker or as an editor. The constructor reads the file into m_read and
 * fills the grid through showRows. In view mode, m_read is filtered into the grid as the user
 * types, and the current row is confirmed. In edit mode, all of m_read is shown and every cell can
 * change. m_filling is raised around writes made by the code itself so that cellChanged leaves
 * them alone. OK in edit mode writes gridRows back to the file before accepting. OpenValueTable
 * sizes and places the window, runs it modally and returns chosenText of the confirmed row.
 */
#include "tools/ui/tformtabell.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStyledItemDelegate>

#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "tools/ui/tformleggitab.h"
#include "tools/ui/toolservices.h"
#include "ui_tformtabell.h"

namespace {

// Column indexes of the grid; the value sits to the left of its comment.
constexpr int ValueColumn = 0;
constexpr int CommentColumn = 1;
constexpr int InitialRows = 300;   // data rows below the header
constexpr int SpareRows = 30;      // empty rows kept below the last loaded one
// Also the header's minimum section size, so applyDisplayMode can shrink the value column this
// far.
constexpr int NarrowValueWidth = 3; // comments-only display
// Caller number handed to the print service, which keeps the last print mode chosen per caller.
constexpr int TablePrintCaller = 36;
// Least number of rows OpenValueTable makes room for when the table opens in edit mode.
constexpr int EmptyTableRows = 12;

// The size of the last table shown, kept while the same table opens again.
QString g_lastPath;
// Invalid until a first table closes; OpenValueTable reuses it only when the path matches
// g_lastPath.
QSize g_lastSize;

// Enter in a cell editor commits and goes on to the next cell, as Tab does.
class NextCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Returning true swallows the key, so the editor never sees Enter. commitData writes the text
    // to the item before closeEditor with EditNextItem moves the current cell on. Other events
    // fall through to the base filter, which keeps its Escape and Tab handling.
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto *w = static_cast<QWidget *>(editor);
                emit commitData(w);
                emit closeEditor(w, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

} // namespace

TFormTabell::TFormTabell(const QString &fieldLabel, const QString &columnCaption, const QString &path,
                         QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormTabell>())
    , m_path(path)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormTabell"));
    setWindowTitle(QStringLiteral("Tabella ") + fieldLabel);
    FillBackground(this, WindowColour());
    ShadeButtonPanel(ui->Panel_tool);
    ShadeButtonPanel(ui->Panel_bar);

    QTableWidget *g = ui->StringGrid1_Vis;
    g->setColumnCount(2);
    g->setHorizontalHeaderLabels({DefaultIfBlank(columnCaption, QStringLiteral("Valore da inserire nel campo ") +
                                                                    fieldLabel),
                                  QStringLiteral("Commento")});
    // The comment column takes the rest of the width, so applyDisplayMode only has to set the
    // value column.
    g->horizontalHeader()->setStretchLastSection(true);
    // Without this the header would refuse a section as narrow as NarrowValueWidth.
    g->horizontalHeader()->setMinimumSectionSize(NarrowValueWidth);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Row height follows the grid font plus a little padding; OpenValueTable reads it back to size
    // the window.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->verticalHeader()->setMinimumWidth(32);
    // The delegate is parented to the grid, which deletes it.
    g->setItemDelegate(new NextCellDelegate(g));
    QPalette pal = g->palette();
    pal.setColor(QPalette::AlternateBase, GridOddRowColour());
    g->setPalette(pal);
    // The dialog sees the grid's key presses so that Enter confirms a row in view mode (see
    // eventFilter).
    g->installEventFilter(this);
    // Every item change, including those made by showRows and moveRow, reaches cellChanged;
    // m_filling tells them apart.
    connect(g, &QTableWidget::itemChanged, this, &TFormTabell::cellChanged);
    connect(g, &QTableWidget::currentCellChanged, this, [this] { refreshRowButtons(); });
    // A double click confirms the row in view mode; in edit mode the edit triggers open the cell
    // editor instead.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!m_editMode)
            BitBtn1Click();
    });

    // filterChanged ignores changes made in edit mode, where the filter is cleared.
    connect(ui->Edit_Cerca, &QLineEdit::textChanged, this, &TFormTabell::filterChanged);
    ui->Edit_Cerca->installEventFilter(this);
    connect(ui->Edit_Cerca, &QLineEdit::returnPressed, this, &TFormTabell::BitBtn1Click);
    connect(ui->Button_2col, &QPushButton::clicked, this, [this] {
        m_showBoth = true;
        applyDisplayMode();
    });
    connect(ui->Button1_Mod, &QPushButton::clicked, this, &TFormTabell::Button1_ModClick);
    connect(ui->JvXPButton_su, &QPushButton::clicked, this, [this] { moveRow(-1); });
    connect(ui->JvXPButton_giu, &QPushButton::clicked, this, [this] { moveRow(1); });
    connect(ui->Button_azz, &QPushButton::clicked, this, &TFormTabell::Button_azzClick);
    connect(ui->Button_Scambio, &QPushButton::clicked, this, &TFormTabell::Button_ScambioClick);
    connect(ui->Button_copy, &QPushButton::clicked, this, &TFormTabell::Button_copyClick);
    connect(ui->Button_Inc, &QPushButton::clicked, this, &TFormTabell::Button_IncClick);
    connect(ui->Button1_colr, &QPushButton::clicked, this, &TFormTabell::Button1_colrClick);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TFormTabell::BitBtn6Click);
    // Typing in the search box restarts the search from the first cell; the search button
    // continues after the current row.
    connect(ui->ComboBox_Ric, &QComboBox::editTextChanged, this, [this] { search(false); });
    connect(ui->JvXPButton_Ric, &QPushButton::clicked, this, [this] { search(true); });
    // Enter in the search box takes the row found, as "OK" does.
    connect(ui->ComboBox_Ric->lineEdit(), &QLineEdit::returnPressed, this, &TFormTabell::BitBtn1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormTabell::BitBtn1Click);
    // Rejecting leaves m_okPressed false, so OpenValueTable returns the initial value.
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Sorting and printing belong to the tabular printing; shown disabled until it is there.
    ui->BitBtn7->setEnabled(bool(Tools().sortGridRows));
    connect(ui->BitBtn7, &QPushButton::clicked, this, [this] {
        // Only rows up to the last filled one are sorted, by the current column, or by the first
        // column when none is current.
        const int last = lastFilledRow();
        if (Tools().sortGridRows && last >= 0)
            Tools().sortGridRows(ui->StringGrid1_Vis, qMax(0, ui->StringGrid1_Vis->currentColumn()), 0, last);
    });
    ui->BitBtn3->setEnabled(bool(Tools().printGridInChosenMode));
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] {
        if (Tools().printGridInChosenMode)
            Tools().printGridInChosenMode(ui->StringGrid1_Vis, windowTitle(), lastFilledRow(), TablePrintCaller);
    });
    ui->BitBtn5_Help->setEnabled(bool(Tools().showHelp));
    connect(ui->BitBtn5_Help, &QPushButton::clicked, this, [] {
        if (Tools().showHelp)
            Tools().showHelp(QStringLiteral("anagrafica\\visualizza_tabella.html"));
    });

    QString error;
    // A missing file returns false with an empty error and is not reported; it opens as an empty
    // table.
    if (!ReadValueTable(m_path, m_read, error) && !error.isEmpty())
        ShowError(QStringLiteral("Nella lettura del file: "), m_path + QStringLiteral(" - ") + error);
    // Decided from the whole table read, before any filter applies.
    m_commentsOnly = ShowsCommentsOnly(m_read);
    showRows(m_read);
    // An empty or missing table opens straight into edit mode.
    setEditMode(m_read.isEmpty());
    // In the comments-only view the cursor starts on the comment column, since the value column is
    // then only a few pixels wide.
    if (g->rowCount() > 0)
        g->setCurrentCell(0, m_commentsOnly && !m_editMode ? CommentColumn : ValueColumn);
}

TFormTabell::~TFormTabell() = default;

QString TFormTabell::cellText(int row, int column) const
{
    // Cells never set have no item and read as empty text.
    const QTableWidgetItem *it = ui->StringGrid1_Vis->item(row, column);
    return it ? it->text() : QString();
}

// Never shrinks the grid. It grows to at least InitialRows, or to SpareRows empty rows past
// lastFilled. E.g. lastFilled 299 gives max(300, 330) = 330 rows; lastFilled -1 gives 300.
void TFormTabell::ensureSpareRows(int lastFilled)
{
    QTableWidget *g = ui->StringGrid1_Vis;
    const int wanted = qMax(InitialRows, lastFilled + 1 + SpareRows);
    if (g->rowCount() < wanted)
        g->setRowCount(wanted);
}

void TFormTabell::showRows(const ValueRows &rows)
{
    QTableWidget *g = ui->StringGrid1_Vis;
    // Remembered so that the cursor stays where it was, clamped to the new row count.
    const int row = qMax(0, g->currentRow()), column = qMax(0, g->currentColumn());
    // Raised so that cellChanged does not take the setItem calls below for user edits.
    m_filling = true;
    g->clearContents();
    // Dropping every row first resets the count to exactly what ensureSpareRows asks for, so rows
    // left from a longer table go.
    g->setRowCount(0);
    // n rows put the last filled index at n-1; an empty list passes -1 and still gets InitialRows.
    ensureSpareRows(int(rows.size()) - 1);
    for (int r = 0; r < rows.size(); ++r) {
        g->setItem(r, ValueColumn, new QTableWidgetItem(rows[r].value));
        g->setItem(r, CommentColumn, new QTableWidgetItem(rows[r].comment));
    }
    m_filling = false;
    g->setCurrentCell(qMin(row, g->rowCount() - 1), column);
    refreshRowButtons();
}

ValueRows TFormTabell::gridRows() const
{
    // Blank rows between filled ones are kept here; ValueTableBytes drops them when writing.
    ValueRows rows;
    const int last = lastFilledRow();
    for (int r = 0; r <= last; ++r)
        rows.append({cellText(r, ValueColumn), cellText(r, CommentColumn)});
    return rows;
}

int TFormTabell::lastFilledRow() const
{
    // Scans upward from the bottom, so the spare rows below the data cost one pass at most.
    for (int r = ui->StringGrid1_Vis->rowCount() - 1; r >= 0; --r)
        if (NotBlank(cellText(r, ValueColumn)) || NotBlank(cellText(r, CommentColumn)))
            return r;
    return -1;
}

void TFormTabell::setEditMode(bool on)
{
    m_editMode = on;
    QTableWidget *g = ui->StringGrid1_Vis;
    if (on && !ui->Edit_Cerca->text().isEmpty()) {
        ui->Edit_Cerca->clear(); // the whole table is edited, never a filtered part
        showRows(m_read);
    }
    ui->Panel_vis->setVisible(!on);
    ui->Panel_mod->setVisible(on);
    // In edit mode any key starts editing the current cell; in view mode cells are read-only and
    // whole rows are selected.
    g->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed
                          : QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    applyDisplayMode();
    refreshRowButtons();
    if (on)
        ui->ComboBox_Ric->setFocus();
    else
        ui->Edit_Cerca->setFocus();
}

void TFormTabell::applyDisplayMode()
{
    QTableWidget *g = ui->StringGrid1_Vis;
    // Narrow only when the table looks like numeric codes with comments, the window is in view
    // mode and the user has not asked for both columns; Button_2col is enabled only then, as the
    // way out.
    const bool narrow = m_commentsOnly && !m_editMode && !m_showBoth;
    ui->Button_2col->setEnabled(narrow);
    if (narrow) {
        g->setColumnWidth(ValueColumn, NarrowValueWidth);
        return;
    }
    // The values as wide as the widest of them (and the caption), within half the grid.
    const QFontMetrics fm = g->fontMetrics();
    // The 16 pixels leave room for cell padding. E.g. a widest text of 200 px gives 216, which is
    // then bounded between 60 and half the grid.
    int widest = fm.horizontalAdvance(g->horizontalHeaderItem(ValueColumn)->text()) + 16;
    const int last = lastFilledRow();
    for (int r = 0; r <= last; ++r)
        widest = qMax(widest, fm.horizontalAdvance(cellText(r, ValueColumn)) + 16);
    // Before the dialog is shown the viewport has no real size, so half of the window width less
    // 60 is used, at least 80; showEvent calls this again once the dialog is visible.
    const int room = qMax(80, (isVisible() ? g->viewport()->width() : width() - 60) / 2);
    g->setColumnWidth(ValueColumn, qBound(60, widest, room));
}

void TFormTabell::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyDisplayMode();
}

void TFormTabell::filterChanged(const QString &text)
{
    if (m_editMode)
        return;
    // The filtered rows replace the grid contents while m_read stays whole, so clearing the filter
    // brings every row back; the cursor goes to the first row, keeping its column.
    showRows(FilterValueRows(m_read, text));
    ui->StringGrid1_Vis->setCurrentCell(0, ui->StringGrid1_Vis->currentColumn() < 0 ? 0
                                                                                    : ui->StringGrid1_Vis->currentColumn());
}

// Runs on each user edit in edit mode and normalizes the text through CellTextOnLeaving. E.g.
// typing "+" alone in row 3 of the comment column puts row 2's comment there. The rewrite is
// wrapped in m_filling so that it does not re-enter this method.
void TFormTabell::cellChanged(QTableWidgetItem *item)
{
    if (m_filling || !m_editMode)
        return;
    const int r = item->row();
    const QString above = r > 0 ? cellText(r - 1, item->column()) : QString();
    const QString text = CellTextOnLeaving(item->text(), above, r == 0);
    if (text != item->text()) {
        m_filling = true;
        item->setText(text);
        m_filling = false;
    }
    // Keeps SpareRows empty rows below the last filled one as the user types further down.
    ensureSpareRows(lastFilledRow());
}

void TFormTabell::refreshRowButtons()
{
    const int r = ui->StringGrid1_Vis->currentRow();
    // Up needs a row above and down a row below, and both need edit mode.
    ui->JvXPButton_su->setEnabled(m_editMode && r > 0);
    ui->JvXPButton_giu->setEnabled(m_editMode && r >= 0 && r < ui->StringGrid1_Vis->rowCount() - 1);
}

void TFormTabell::Button1_ModClick()
{
    setEditMode(true);
}

QString TFormTabell::chosenText() const
{
    const int r = ui->StringGrid1_Vis->currentRow();
    if (r < 0)
        return QString();
    // With CheckBox_RipComm ticked in edit mode the comment is returned; ChosenRowText also falls
    // back to the comment when the value is blank.
    return ChosenRowText({cellText(r, ValueColumn), cellText(r, CommentColumn)},
                         m_editMode && ui->CheckBox_RipComm->isChecked());
}

void TFormTabell::BitBtn1Click()
{
    if (m_editMode) {
        // Close an open cell editor so that its text is in the grid.
        ui->StringGrid1_Vis->setCurrentCell(ui->StringGrid1_Vis->currentRow(), ui->StringGrid1_Vis->currentColumn());
        QString error;
        // Only the rows up to the last filled one are written, and ValueTableBytes drops the blank
        // ones among them.
        if (!WriteValueTable(m_path, gridRows(), error)) {
            ShowError(QStringLiteral("Tabella non salvata -> ") + m_path, QStringLiteral(" - ") + error);
            return; // the window stays open: the edits are not lost
        }
    }
    // This flag is what confirmed() reports and what OpenValueTable checks.
    m_okPressed = true;
    accept();
}

void TFormTabell::moveRow(int delta)
{
    QTableWidget *g = ui->StringGrid1_Vis;
    // Swaps the current row with the row delta away. E.g. row 4 with delta -1 swaps with row 3,
    // and the cursor follows to row 3.
    const int r = g->currentRow(), other = r + delta;
    // At the top or the bottom of the grid nothing moves.
    if (r < 0 || other < 0 || other >= g->rowCount())
        return;
    m_filling = true;
    for (int c = 0; c < g->columnCount(); ++c) {
        // takeItem detaches both items first, so each can be set into the other's place without
        // either being deleted.
        QTableWidgetItem *a = g->takeItem(r, c);
        QTableWidgetItem *b = g->takeItem(other, c);
        g->setItem(r, c, b);
        g->setItem(other, c, a);
    }
    m_filling = false;
    g->setCurrentCell(other, qMax(0, g->currentColumn()));
    refreshRowButtons();
}

void TFormTabell::Button_azzClick()
{
    if (!AskYesNo(QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella")))
        return;
    // Only the grid is cleared; the file changes only when OK writes it.
    showRows({});
}

void TFormTabell::Button_ScambioClick()
{
    // Value and comment trade places in every row up to the last filled one.
    ValueRows rows = gridRows();
    for (ValueRow &r : rows)
        std::swap(r.value, r.comment);
    showRows(rows);
}

void TFormTabell::Button_copyClick()
{
    QString error;
    // Writes to the fixed clipboard table of the working folder, which Button_IncClick reads back
    // in this or another table window.
    if (!WriteValueTable(ValueTableClipboardPath(), gridRows(), error))
        ShowError(QStringLiteral("Tabella non copiata -> ") + ValueTableClipboardPath(), QStringLiteral(" - ") + error);
}

void TFormTabell::Button_IncClick()
{
    ValueRows rows;
    QString error;
    // A missing clipboard file, or one that cannot be opened, gives the warning; otherwise the
    // pasted rows replace the whole grid.
    if (!ReadValueTable(ValueTableClipboardPath(), rows, error)) {
        ShowWarning(QStringLiteral("Nessuna tabella copiata da incollare"));
        return;
    }
    showRows(rows);
}

void TFormTabell::BitBtn6Click()
{
    const TableFileChoice c = ChooseTableFile(QStringLiteral("File tabella da copiare"), m_path, QStringLiteral("tab"));
    if (!c.ok)
        return;
    ValueRows rows;
    QString error;
    // Unlike the constructor, a read error stops the import; a missing file gives an empty error
    // and imports an empty table.
    if (!ReadValueTable(c.path, rows, error) && !error.isEmpty()) {
        ShowError(QStringLiteral("Nella lettura del file: "), c.path + QStringLiteral(" - ") + error);
        return;
    }
    showRows(rows);
}

void TFormTabell::Button1_colrClick()
{
    QTableWidget *g = ui->StringGrid1_Vis;
    const int r = g->currentRow(), c = g->currentColumn();
    if (r < 0 || c < 0)
        return;
    const QString text = cellText(r, c);
    // The colour already in the cell: the number after its last "#", else its digits.
    const qsizetype hash = text.lastIndexOf(QLatin1Char('#'));
    bool ok = false;
    // At most nine digits are parsed, so toLongLong cannot overflow. Anything outside 0 to
    // 0xFFFFFF starts the dialog at 0. E.g. "Red #255" starts at 255.
    long long start = DigitsOnly(hash >= 0 ? text.mid(hash + 1) : text).left(9).toLongLong(&ok);
    if (!ok || start < 0 || start > 0xFFFFFF)
        start = 0;
    const QColor chosen = ChooseColour(this, ColourFromInt(int(start)));
    if (!chosen.isValid())
        return;
    const int colour = ColourToInt(chosen);
    if (colour < 0 || colour > 0xFFFFFF) {
        ShowError(QStringLiteral("Colore selezionato errato"));
        return;
    }
    if (!g->item(r, c))
        g->setItem(r, c, new QTableWidgetItem);
    // The new text bypasses cellChanged, so it is not cleaned or copied from the row above.
    m_filling = true;
    g->item(r, c)->setText(NameWithNumber(text, colour));
    m_filling = false;
}

void TFormTabell::search(bool continueSearch)
{
    QTableWidget *g = ui->StringGrid1_Vis;
    const QString needle = ui->ComboBox_Ric->currentText();
    // Every cell, spare rows included, is copied column by column for FindCell.
    QList<QStringList> columns;
    for (int c = 0; c < g->columnCount(); ++c) {
        QStringList cells;
        for (int r = 0; r < g->rowCount(); ++r)
            cells.append(cellText(r, c));
        columns.append(cells);
    }
    CellHit hit;
    // A fresh search starts at the top-left. Continuing starts in the column of the last hit at
    // the row after the current one, then moves on to later columns from their first row.
    const bool found = continueSearch ? FindCell(columns, needle, m_lastSearchColumn, g->currentRow() + 1, hit)
                                      : FindCell(columns, needle, 0, 0, hit);
    QPalette pal = ui->ComboBox_Ric->palette();
    // Red only when a non-blank needle has no match; the continue button works only after a hit.
    pal.setColor(QPalette::Base, found || IsBlank(needle) ? Qt::white : QColor(255, 128, 128));
    ui->ComboBox_Ric->setPalette(pal);
    ui->JvXPButton_Ric->setEnabled(found);
    if (found) {
        m_lastSearchColumn = hit.column;
        g->setCurrentCell(hit.row, hit.column);
        const QString t = TrimText(needle);
        // A needle that found a cell is kept in the drop-down list; the blocker stops addItem and
        // setEditText from starting another search.
        if (ui->ComboBox_Ric->findText(t) < 0) {
            const QSignalBlocker block(ui->ComboBox_Ric);
            ui->ComboBox_Ric->addItem(t);
            ui->ComboBox_Ric->setEditText(needle);
        }
    }
}

bool TFormTabell::eventFilter(QObject *watched, QEvent *event)
{
    // Up and down in the filter choose the row, so the keyboard never leaves it.
    if (watched == ui->Edit_Cerca && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            QTableWidget *g = ui->StringGrid1_Vis;
            // Bounded to the first and last grid row, so pressing Up on row 0 stays there.
            const int r = qBound(0, g->currentRow() + (key == Qt::Key_Down ? 1 : -1), g->rowCount() - 1);
            g->setCurrentCell(r, qMax(0, g->currentColumn()));
            return true;
        }
    }
    // Enter on the grid in view mode confirms the row.
    if (watched == ui->StringGrid1_Vis && event->type() == QEvent::KeyPress && !m_editMode) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtn1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

ValueTableChoice OpenValueTable(const QString &fieldLabel, const QString &columnCaption, const QString &tableName,
                                const QString &initialValue)
{
    ValueTableChoice choice{initialValue, false};
    if (IsBlank(tableName) || TrimText(tableName).startsWith(QLatin1Char('.')))
        return choice;
    const QString path = ValueTablePath(tableName);
    TFormTabell w(fieldLabel, columnCaption, path, QApplication::activeWindow());

    // Reopening the same table keeps the size the user left it at; any other table is sized to its
    // rows.
    if (path == g_lastPath && g_lastSize.isValid()) {
        w.resize(g_lastSize);
    } else {
        // Sized to the rows, within the screen.
        QTableWidget *g = w.findChild<QTableWidget *>(QStringLiteral("StringGrid1_Vis"));
        QWidget *toolbar = w.findChild<QWidget *>(QStringLiteral("Panel_tool"));
        const int rowHeight = g->verticalHeader()->defaultSectionSize();
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int screenHeight = screen ? screen->availableGeometry().height() : 768;
        // An empty table opens for editing: room for some rows to type.
        const int rows = w.editMode() ? qMax(w.lastFilledRow() + 1, EmptyTableRows) : w.lastFilledRow() + 1;
        const int h = (rows + 2) * (rowHeight + 1) + toolbar->sizeHint().height() + 42 +
                      g->horizontalHeader()->height() + 40;
        w.resize(w.width(), qBound(223, h, screenHeight * 9 / 10));
    }
    CentreWindowOver(&w, QApplication::activeWindow());
    // Centred from top to bottom on the screen: a long table opens whole
    // wherever the field that asks for it sits.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QRect frame = w.frameGeometry();
        // Keeps the horizontal place chosen by CentreWindowOver but pulls the frame inside the
        // screen.
        const int left = qBound(area.left(), frame.left(), qMax(area.left(), area.right() + 1 - frame.width()));
        const int top = area.top() + qMax(0, (area.height() - frame.height()) / 2);
        // The frame and pos() differ by the window decoration, so the move is applied as an
        // offset.
        w.move(w.pos() + QPoint(left - frame.left(), top - frame.top()));
    }
    w.exec();
    // Remembered once the dialog closes, whether it was confirmed or cancelled.
    g_lastPath = path;
    g_lastSize = w.size();
    if (w.confirmed()) {
        choice.text = w.chosenText();
        choice.ok = true;
    }
    return choice;
}
