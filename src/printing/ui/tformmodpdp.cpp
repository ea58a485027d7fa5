/*
 * Edits one print template in a dialog made of grid pages plus page, image and preference
 * controls. openTemplate reads the file into m_t, and fillAll copies m_t into the widgets. The
 * user then edits the widgets directly. collect reads the widgets back into a copy of m_t, which
 * save writes to m_paths.current and only then adopts. Whole-template operations (Trasla, Centra,
 * image presets) also collect first, so they act on what is typed. m_cursor (grid, row, column) is
 * shared by the cell delegate, updateButtons and every row action. m_filling makes normaliseCell
 * skip text written by the code itself.
 */
#include "printing/ui/tformmodpdp.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>

#include "foundation/placement.h"
#include "foundation/ui/windowplacement.h"
#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "foundation/gridfit.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "platform/fileread.h"
#include "printing/renderer.h"
#include "printing/ui/tformscallineam.h"
#include "printing/ui/tformsctipo.h"
#include "tableprint/ui/choosefile.h"
#include "tableprint/ui/dialoghooks.h"
#include "tools/ui/tformcalc.h"
#include "tools/ui/tformtabell.h"
#include "ui_tformmodpdp.h"

namespace {

// Key under which the window's last position and size are stored and restored.
const QString PlacementName = QStringLiteral("TFormModPdP");
// Character limit handed to FitColumnWidths when column widths are measured from cell text.
constexpr int kFitCharLimit = 45;
// Dialog width in pixels from which fitted columns may stretch to fill the grid.
constexpr int kStretchFromWidth = 1200;
// Number format code used to both parse and format every real-valued field, so a valid value
// round-trips unchanged.
constexpr int kRealCode = 11;

// Grids GridHeader through GridConstants share the placement column layout (Pc columns). The
// figure grid uses the Fc layout and is outside this range.
bool isPlacementGrid(int g)
{
    return g >= GridHeader && g <= GridConstants;
}

// Colours and alignments of the editor's cells.
class EditorCellDelegate : public QStyledItemDelegate
{
public:
    EditorCellDelegate(TFormModPdP *window, int grid, QObject *parent)
        : QStyledItemDelegate(parent), m_window(window), m_grid(grid)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.row();
        const int col = index.column();
        const QStringList heads = EditorGridHeadings(m_grid);
        const QString head = col < heads.size() ? heads[col] : QString();

        // Rows alternate colours: row 0 gives (0+1)%2 == 1 and is white, row 1 takes the
        // configured table row colour, and so on.
        QColor bg = (row + 1) % 2 == 1 ? QColor(Qt::white) : ColourFromInt(MixGlobal().local.tableRowColour);
        // Font, offset, bar and prefix columns of placement grids are darkened more than column 1
        // of other grids. The else means a column gets only one of the two shades.
        if (isPlacementGrid(m_grid)
            && (col == PcFont1 || col == PcOff || col == PcFont2 || col == PcBarH || col == PcPrefix))
            bg = ShadeColour(bg, -12);
        else if (col == 1)
            bg = ShadeColour(bg, -6);
        // Later steps override earlier ones: the cursor-row highlight replaces the column shading,
        // and a selected cell replaces both.
        const EditorCursor c = m_window->cursor();
        if (MixGlobal().local.highlightActiveRow && c.grid == m_grid && c.row == row)
            bg = GridCurrentRowColour();
        if (option.state & QStyle::State_Selected)
            bg = option.palette.color(QPalette::Highlight);
        p->fillRect(option.rect, bg);

        // The heading letter sets the text colour, tested in order L, X, Y. A heading containing
        // both L and X is therefore red.
        QColor fg = Qt::black;
        if (head.contains(QLatin1Char('L')))
            fg = Qt::red;
        else if (head.contains(QLatin1Char('X')))
            fg = QColor(128, 0, 0);
        else if (head.contains(QLatin1Char('Y')))
            fg = QColor(0, 0, 128);
        if (option.state & QStyle::State_Selected)
            fg = option.palette.color(QPalette::HighlightedText);
        p->save();
        p->setPen(fg);
        p->setFont(option.font);
        const QString text = index.data(Qt::DisplayRole).toString();
        // Text columns and column 1 are left-aligned with a small left margin. All other columns
        // are right-aligned.
        if (IsTextColumn(m_grid, col) || col == 1)
            p->drawText(option.rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        else
            p->drawText(option.rect.adjusted(1, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        p->restore();
    }

    // The editor's text is committed first, so normaliseCell reads the new value from the item.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        QStyledItemDelegate::setModelData(editor, model, index);
        // Leaving the cell after typing (Tab, Enter or a click elsewhere) tidies it;
        // only Enter follows the line notes.
        m_window->normaliseCell(m_grid, index.row(), index.column(), m_enter);
        // The flag is cleared after each commit. A later commit caused by a click elsewhere is
        // then not taken for Enter.
        m_enter = false;
    }

protected:
    // Watches keys in the cell editor. Return or Enter sets m_enter; any other key clears it, so
    // only an Enter that ends the edit counts.
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            m_enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    TFormModPdP *m_window;
    int m_grid;
    // Mutable because setModelData, which reads and clears it, is const.
    mutable bool m_enter = false;
};

// Builds a font from a row's name, style bits and size. The style bits are 1 bold, 2 italic, 4
// underline and 8 strike-out. The size is clamped to 6..72, so 0 becomes 6 and 100 becomes 72.
QFont fontFromRow(const QString &name, int style, int size)
{
    QFont f(name);
    f.setBold(style & 1);
    f.setItalic(style & 2);
    f.setUnderline(style & 4);
    f.setStrikeOut(style & 8);
    f.setPointSize(std::clamp(size, 6, 72));
    return f;
}

// Inverse of fontFromRow's style bits: a bold italic font gives 1|2 = 3.
int styleOf(const QFont &f)
{
    return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
}

// Reads a template file for the editor. A file that is there but cannot be read
// is reported and refused: shown as an empty template, "OK" would replace it.
bool readTemplateFile(PrintTemplate &t, const QString &path, bool missingIsNew, TemplateLoadResult &result)
{
    // Both outputs are reset first, so every return leaves them in a defined state.
    ResetTemplate(t);
    result = TemplateLoadResult();
    const ReadResult file = ReadFileWhole(path);
    if (!file.ok) {
        if (missingIsNew && !QFileInfo::exists(path))
            return true;
        ShowError(QStringLiteral("Impossibile leggere il file ") + path, QStringLiteral(" (") + file.error + u')');
        return false;
    }
    result = ParseTemplate(t, file.bytes, path);
    return true;
}

} // namespace

// Builds the grids, styles the labels, wires every button to its action, then sets the first
// button state. Each grid is set up before any signal can reach the cursor logic.
TFormModPdP::TFormModPdP(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TFormModPdP>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    FillBackground(this, WindowColour());
    m_grids = {ui->StringGrid1, ui->StringGrid2, ui->StringGrid3, ui->StringGrid4,
               ui->StringGrid5, ui->StringGrid6, ui->StringGrid7};
    for (int n = 1; n <= kEditorGridCount; ++n)
        setupGrid(n);
    for (QLabel *l : {ui->Label_Nota1, ui->Label_Nota2, ui->Label_Nota3})
        l->setStyleSheet(QStringLiteral("color: blue;"));
    for (int n = 1; n <= kEditorGridCount; ++n)
        findChild<QLabel *>(QStringLiteral("Label_Tit%1").arg(n))->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // No button is default or auto-default. Return typed in a grid or field therefore never
    // presses OK or another button of the dialog.
    ui->BitBtn1->setDefault(false);
    ui->BitBtn1->setAutoDefault(false);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    // Opening a page forgets the grid cell last clicked.
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        // Page index n shows grid n, because page 0 is Dimensioni. Only grid pages get their
        // columns refitted.
        if (page >= GridHeader && page <= GridFigures)
            fitGrid(page);
        m_cursor = EditorCursor();
        updateButtons();
    });

    connect(ui->BitBtn4_car, &QPushButton::clicked, this, &TFormModPdP::CarattereClick);
    connect(ui->BitBtn6_dis, &QPushButton::clicked, this, &TFormModPdP::DisegnoClick);
    connect(ui->BitBtn7_Col, &QPushButton::clicked, this, &TFormModPdP::ColoreClick);
    connect(ui->BitBtn7_All, &QPushButton::clicked, this, &TFormModPdP::AllineaClick);
    connect(ui->Button_Att, &QPushButton::clicked, this, &TFormModPdP::AttivaClick);
    connect(ui->Button_Dis, &QPushButton::clicked, this, &TFormModPdP::DisattivaClick);
    connect(ui->BitBtn5_dupl, &QPushButton::clicked, this, &TFormModPdP::DuplicaClick);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TFormModPdP::CancellaClick);
    // false replaces the grid's clipboard file with the row; true (next line) appends to it.
    connect(ui->BitBtn13, &QPushButton::clicked, this, [this] { CopiaClick(false); });
    connect(ui->BitBtn14, &QPushButton::clicked, this, [this] { CopiaClick(true); });
    connect(ui->BitBtn15, &QPushButton::clicked, this, &TFormModPdP::IncollaClick);
    connect(ui->CheckBox_Taglia, &QCheckBox::toggled, this, &TFormModPdP::updateButtons);
    connect(ui->Button_OptCol, &QPushButton::clicked, this, &TFormModPdP::AdattaColonneClick);
    connect(ui->Button_Tab, &QPushButton::clicked, this, &TFormModPdP::TabellaClick);
    connect(ui->Button_calc, &QPushButton::clicked, this, &TFormModPdP::CalcolatriceClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormModPdP::ImportaClick);
    // The dialog closes only when the file was written. A failed save keeps it open with the
    // edits.
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Dimensioni.
    for (QRadioButton *r : {ui->RadioButton_Azzera, ui->RadioButton_Trasla, ui->RadioButton_Riduci})
        connect(r, &QRadioButton::toggled, this, &TFormModPdP::updateOperationControls);
    for (QCheckBox *c : {ui->CheckBox_X, ui->CheckBox_Y})
        connect(c, &QCheckBox::toggled, this, &TFormModPdP::updateOperationControls);
    connect(ui->Button_Trasla, &QPushButton::clicked, this, &TFormModPdP::TraslaClick);
    connect(ui->JvXPButton1, &QPushButton::clicked, this, &TFormModPdP::CentraClick);
    connect(ui->Button_Car, &QPushButton::clicked, this, &TFormModPdP::CarattereTuttiClick);
    connect(ui->Button_AssCar, &QPushButton::clicked, this, &TFormModPdP::AssegnaCarattereClick);
    ui->Button_AssCar->setVisible(false);
    // The assign button is offered only while a font name is typed.
    connect(ui->Edit_Car, &QLineEdit::textChanged, this, [this] { ui->Button_AssCar->setVisible(NotBlank(ui->Edit_Car->text())); });

    // Immagini.
    for (int s = 1; s <= PrintTemplate::ImageSlots; ++s) {
        // Image slot widgets are found by name with the slot number appended, from 1 to
        // ImageSlots.
        connect(findChild<QCheckBox *>(QStringLiteral("CheckBox_Ins%1").arg(s)), &QCheckBox::toggled, this,
                &TFormModPdP::updateImageControls);
        connect(findChild<QPushButton *>(QStringLiteral("Button_Sfoglia%1").arg(s)), &QPushButton::clicked, this,
                [this, s] { SfogliaImmagineClick(s); });
    }
    connect(ui->ButtonDefIm1sx, &QPushButton::clicked, this, [this] { PresetClick(ImagePreset::LogoLeft); });
    connect(ui->ButtonDefIm1dx, &QPushButton::clicked, this, [this] { PresetClick(ImagePreset::LogoRight); });
    connect(ui->ButtonDefIm2, &QPushButton::clicked, this, [this] { PresetClick(ImagePreset::Watermark); });
    connect(ui->Button_Int, &QPushButton::clicked, this, [this] { PresetClick(ImagePreset::FullPage); });
    connect(ui->Button_Pdf, &QPushButton::clicked, this, &TFormModPdP::PdfClick);

    // Preferenze.
    connect(ui->CheckBox_Col, &QCheckBox::toggled, this, &TFormModPdP::updatePreferenceControls);
    // A valid number is rewritten in its canonical format when editing ends. Invalid text is left
    // as typed so collect can report it.
    for (QLineEdit *e : {ui->Edit_SpessCb, ui->Edit_LargCol})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            bool bad = false;
            const double v = ParseNumberFlag(e->text(), kRealCode, bad);
            if (!bad)
                e->setText(FormatNumber(kRealCode, false, v));
        });
    // Catches double-clicks on the description field (see eventFilter).
    ui->Edit_Desc->installEventFilter(this);

    // Sets the initial visibility and enabling before any template is loaded.
    updateOperationControls();
    updateButtons();
}

TFormModPdP::~TFormModPdP() = default;

// Grids are numbered from 1. Out-of-range numbers give nullptr, which most callers do not check.
QTableWidget *TFormModPdP::grid(int n) const
{
    return n >= 1 && n <= kEditorGridCount ? m_grids[n - 1] : nullptr;
}

void TFormModPdP::setupGrid(int n)
{
    QTableWidget *g = grid(n);
    g->setColumnCount(EditorGridColumns(n));
    g->setRowCount(EditorGridRows(n));
    g->setHorizontalHeaderLabels(EditorGridHeadings(n));
    g->verticalHeader()->setVisible(false);
    // Row height is the font height plus 4 pixels.
    g->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The grid is given as parent and so owns its delegate.
    g->setItemDelegate(new EditorCellDelegate(this, n, g));
    // Editing starts only by typing or the edit key. Double-clicks are left to cellDoubleClicked,
    // which opens pickers.
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setTabKeyNavigation(true);
    g->horizontalHeader()->setStretchLastSection(false);
    // Lets eventFilter see Return, Enter and Tab on the grid itself.
    g->installEventFilter(this);
    connect(g, &QTableWidget::cellPressed, this, [this, n](int row, int col) { setCursor(n, row, col); });
    // Qt reports -1 when the current cell is cleared; that case does not move the cursor.
    connect(g, &QTableWidget::currentCellChanged, this, [this, n](int row, int col, int, int) {
        if (row >= 0 && col >= 0)
            setCursor(n, row, col);
    });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this, n](int row, int col) { cellDoubleClicked(n, row, col); });
}

// Records the cursor, moves the grid's current row to match, and repaints when the row changed.
// The delegate reads the cursor to highlight the active row.
void TFormModPdP::setCursor(int n, int row, int col)
{
    const EditorCursor before = m_cursor;
    m_cursor = {n, row, col};
    if (QTableWidget *g = grid(n); g && g->currentRow() != row && row >= 0)
        g->setCurrentCell(row, std::max(0, col));
    // Only a change of grid or row needs a repaint; a column change leaves the row highlight where
    // it is.
    if (before.grid != n || before.row != row)
        if (QTableWidget *g = grid(n))
            g->viewport()->update();
    updateButtons();
}

QString TFormModPdP::cellText(int n, int row, int col) const
{
    const QTableWidgetItem *it = grid(n)->item(row, col);
    return it ? it->text() : QString();
}

// Creates the item when the cell has none. m_filling is raised for the write and then restored, so
// a call made inside setGridCells leaves it raised.
void TFormModPdP::setCellText(int n, int row, int col, const QString &text)
{
    QTableWidget *g = grid(n);
    QTableWidgetItem *it = g->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        g->setItem(row, col, it);
    }
    const bool filling = m_filling;
    m_filling = true;
    it->setText(text);
    m_filling = filling;
}

// Snapshot of a grid as rowCount rows of columnCount strings. Cells with no item read as empty.
GridCells TFormModPdP::gridCells(int n) const
{
    QTableWidget *g = grid(n);
    GridCells cells;
    cells.reserve(g->rowCount());
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList row;
        row.reserve(g->columnCount());
        for (int c = 0; c < g->columnCount(); ++c) {
            const QTableWidgetItem *it = g->item(r, c);
            row.append(it ? it->text() : QString());
        }
        cells.append(row);
    }
    return cells;
}

// Writes cells into a grid row by row. Only rows present in both the grid and the data are
// written. Short data rows blank the remaining columns. Items created here in fixed columns are
// read-only; existing items keep their flags.
void TFormModPdP::setGridCells(int n, const GridCells &cells)
{
    QTableWidget *g = grid(n);
    m_filling = true;
    // Repainting is suspended while every cell is written and resumed once at the end.
    g->setUpdatesEnabled(false);
    for (int r = 0; r < g->rowCount() && r < cells.size(); ++r)
        for (int c = 0; c < g->columnCount(); ++c) {
            const QString text = c < cells[r].size() ? cells[r][c] : QString();
            QTableWidgetItem *it = g->item(r, c);
            if (!it) {
                it = new QTableWidgetItem(text);
                if (IsFixedColumn(n, c))
                    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
                g->setItem(r, c, it);
            } else {
                it->setText(text);
            }
        }
    g->setUpdatesEnabled(true);
    m_filling = false;
}

void TFormModPdP::fillGrid(int n)
{
    setGridCells(n, TemplateGridCells(m_t, n));
}

// Copies the page settings and the description from m_t into the preference controls.
void TFormModPdP::fillPageSettings()
{
    const TemplatePage &p = m_t.page;
    ui->SpinEdit_Alt->setValue(p.sheetHeight);
    ui->SpinEdit_Larg->setValue(p.sheetWidth);
    ui->SpinEdit_Passo->setValue(p.detailStep);
    ui->SpinEdit_SpIn->setValue(p.topSpace);
    ui->SpinEdit_SpSx->setValue(p.leftSpace);
    ui->CheckBox_PosCopy->setChecked(p.placeImprint);
    ui->SpinEdit_CopyX->setValue(p.imprintX);
    ui->SpinEdit_CopyY->setValue(p.imprintY);
    // If both two-up flags are set, vertical wins. With neither set, the "No" button is checked.
    ui->RadioButton_2Vert->setChecked(p.twoVertical);
    ui->RadioButton_2Oriz->setChecked(p.twoHorizontal && !p.twoVertical);
    ui->RadioButton_No->setChecked(!p.twoVertical && !p.twoHorizontal);
    ui->CheckBox_Stretch->setChecked(p.stretchDraw);
    ui->SpinEdit_AumCar->setValue(p.fontSizeChange);
    ui->SpinEdit_RidCb->setValue(p.barModuleReduction);
    ui->CheckBox_RidCar->setChecked(p.autoShrink);
    ui->Edit_SpessCb->setText(FormatNumber(kRealCode, false, p.barModuleWidth));
    ui->SpinEdit_LungCb->setValue(p.barMaxLength);
    ui->CheckBox_Col->setChecked(p.detailColumns);
    ui->SpinEdit_NCol->setValue(p.detailColumnCount);
    ui->Edit_LargCol->setText(FormatNumber(kRealCode, false, p.detailColumnWidth));
    ui->CheckBox_NoCopy->setChecked(p.suppressImprint);
    ui->Edit_Desc->setText(m_t.description);
    // Called even when the columns checkbox did not change state, which emits no toggled signal.
    updatePreferenceControls();
}

void TFormModPdP::fillImages()
{
    for (int s = 0; s < PrintTemplate::ImageSlots; ++s) {
        const TemplateImage &im = m_t.images[s];
        const int n = s + 1;
        findChild<QCheckBox *>(QStringLiteral("CheckBox_Ins%1").arg(n))->setChecked(im.insert);
        findChild<QLineEdit *>(QStringLiteral("Edit_Im%1").arg(n))->setText(im.fileName);
        findChild<QSpinBox *>(QStringLiteral("SpinEdit_X1_%1").arg(n))->setValue(im.x1);
        findChild<QSpinBox *>(QStringLiteral("SpinEdit_X2_%1").arg(n))->setValue(im.x2);
        findChild<QSpinBox *>(QStringLiteral("SpinEdit_Y1_%1").arg(n))->setValue(im.y1);
        findChild<QSpinBox *>(QStringLiteral("SpinEdit_Y2_%1").arg(n))->setValue(im.y2);
        findChild<QCheckBox *>(QStringLiteral("CheckBox_CentraX%1").arg(n))->setChecked(im.centreX);
        findChild<QCheckBox *>(QStringLiteral("CheckBox_CentraY%1").arg(n))->setChecked(im.centreY);
    }
    updateImageControls();
}

// Refreshes every page from m_t, including the size label, which is computed from m_t and not from
// the widgets.
void TFormModPdP::fillAll()
{
    for (int n = 1; n <= kEditorGridCount; ++n)
        fillGrid(n);
    fillPageSettings();
    fillImages();
    m_extents = ComputeExtents(m_t);
    ui->Label_Dimensioni->setText(ExtentsText(m_extents));
    updateButtons();
}

QString TFormModPdP::extentsText() const
{
    return ui->Label_Dimensioni->text();
}

// Reads the page controls into t. Real fields are clamped to 0..kMaxTemplateCoordinate. Their
// parse flag is ignored here because collect rechecks both fields.
void TFormModPdP::collectPage(PrintTemplate &t) const
{
    TemplatePage &p = t.page;
    bool bad = false;
    p.sheetHeight = ui->SpinEdit_Alt->value();
    p.sheetWidth = ui->SpinEdit_Larg->value();
    p.detailStep = ui->SpinEdit_Passo->value();
    p.topSpace = ui->SpinEdit_SpIn->value();
    p.leftSpace = ui->SpinEdit_SpSx->value();
    // Under a design with figures the imprint goes below it: no position of its own.
    p.placeImprint = !designHasFigureBelow() && ui->CheckBox_PosCopy->isChecked();
    p.imprintX = ui->SpinEdit_CopyX->value();
    p.imprintY = ui->SpinEdit_CopyY->value();
    p.twoVertical = ui->RadioButton_2Vert->isChecked();
    p.twoHorizontal = ui->RadioButton_2Oriz->isChecked();
    p.stretchDraw = ui->CheckBox_Stretch->isChecked();
    p.fontSizeChange = ui->SpinEdit_AumCar->value();
    p.barModuleReduction = ui->SpinEdit_RidCb->value();
    p.autoShrink = ui->CheckBox_RidCar->isChecked();
    p.barModuleWidth = std::clamp(ParseNumberFlag(ui->Edit_SpessCb->text(), kRealCode, bad), 0.0, kMaxTemplateCoordinate);
    p.barMaxLength = ui->SpinEdit_LungCb->value();
    p.detailColumns = ui->CheckBox_Col->isChecked();
    p.detailColumnCount = ui->SpinEdit_NCol->value();
    p.detailColumnWidth = std::clamp(ParseNumberFlag(ui->Edit_LargCol->text(), kRealCode, bad), 0.0, kMaxTemplateCoordinate);
    p.suppressImprint = ui->CheckBox_NoCopy->isChecked();
    // Control characters are removed and the text trimmed before storing.
    t.description = TrimText(RemoveControlChars(ui->Edit_Desc->text()));
}

void TFormModPdP::collectImages(PrintTemplate &t) const
{
    for (int s = 0; s < PrintTemplate::ImageSlots; ++s) {
        TemplateImage &im = t.images[s];
        const int n = s + 1;
        im.insert = findChild<QCheckBox *>(QStringLiteral("CheckBox_Ins%1").arg(n))->isChecked();
        im.fileName = TrimText(findChild<QLineEdit *>(QStringLiteral("Edit_Im%1").arg(n))->text());
        im.x1 = findChild<QSpinBox *>(QStringLiteral("SpinEdit_X1_%1").arg(n))->value();
        im.x2 = findChild<QSpinBox *>(QStringLiteral("SpinEdit_X2_%1").arg(n))->value();
        im.y1 = findChild<QSpinBox *>(QStringLiteral("SpinEdit_Y1_%1").arg(n))->value();
        im.y2 = findChild<QSpinBox *>(QStringLiteral("SpinEdit_Y2_%1").arg(n))->value();
        im.centreX = findChild<QCheckBox *>(QStringLiteral("CheckBox_CentraX%1").arg(n))->isChecked();
        im.centreY = findChild<QCheckBox *>(QStringLiteral("CheckBox_CentraY%1").arg(n))->isChecked();
    }
}

// Fills t from every page even when some value is bad. It returns false if any grid cell or either
// real field fails to parse.
bool TFormModPdP::collect(PrintTemplate &t) const
{
    bool bad = false;
    for (int n = 1; n <= kEditorGridCount; ++n)
        ReadTemplateGridCells(t, n, gridCells(n), bad);
    collectPage(t);
    collectImages(t);
    bool realsBad = false;
    // These parses exist only to set realsBad; their values were stored by collectPage.
    ParseNumberFlag(ui->Edit_SpessCb->text(), kRealCode, realsBad);
    ParseNumberFlag(ui->Edit_LargCol->text(), kRealCode, realsBad);
    return !bad && !realsBad;
}

// True when any figure row has Y2 parsing above 0 and a thickness above 0. For example, Y2 "12"
// with thickness "0" does not count.
bool TFormModPdP::designHasFigureBelow() const
{
    // Read from the figure grid as it stands, so the page follows the edits.
    const GridCells cells = gridCells(GridFigures);
    for (const QStringList &row : cells) {
        bool bad = false;
        if (row.size() > FcY2 && ParseNumberFlag(row[FcY2], kRealCode, bad) > 0 && !bad
            && ParseIntQuiet(row[FcThickness]) > 0)
            return true;
    }
    return false;
}

// A numeric error is reported but does not stop the write. m_t takes the collected values only
// after the file was written.
bool TFormModPdP::save()
{
    PrintTemplate t = m_t;
    const bool ok = collect(t);
    if (!ok)
        ShowError(QStringLiteral("Dati numerici errati -> ") + m_paths.current);
    if (!SaveTemplateFile(t, m_paths.current))
        return false;
    m_t = t;
    return true;
}

// Sets the file paths for name and extension, loads the file and fills the pages. It returns false
// only when the file exists but cannot be read. A missing file opens as a new template.
bool TFormModPdP::openTemplate(const QString &name, const QString &extension)
{
    m_extension = extension;
    m_paths = TemplateEditorPaths(WorkingFolder(), name, extension);
    m_baseName = BaseNameSafe(name);
    TemplateLoadResult loaded;
    const bool readable = readTemplateFile(m_t, m_paths.current, true, loaded);
    fillAll();
    setWindowTitle(QStringLiteral("Modifica File Parametri ") + m_baseName);
    ui->Edit_Desc->setPlaceholderText(FirstWord(m_baseName));
    ui->CheckBox_Cornice->setChecked(ShowFieldFrames());
    ui->PageControl1->setCurrentIndex(0);
    m_cursor = EditorCursor();
    updateButtons();
    return readable;
}

// Opens the page and row of the element at template point (x, y). Nothing happens when no row is
// there.
void TFormModPdP::showPointAt(double x, double y)
{
    const PickedRow hit = FindRowAtPoint(m_t, x, y);
    if (hit.grid == GridNone)
        return;
    const int page = hit.grid; // pages: 0 Dimensioni, then the grids in order
    ui->PageControl1->setCurrentIndex(page);
    QTableWidget *g = grid(hit.grid);
    const int col = hit.grid == GridFigures ? int(FcX1) : int(PcX1);
    // FindRowAtPoint's row is 1-based, and grid rows are 0-based.
    g->setCurrentCell(hit.row - 1, col);
    g->scrollToItem(g->item(hit.row - 1, col), QAbstractItemView::PositionAtCenter);
    // The row's number and name stay in view.
    g->horizontalScrollBar()->setValue(0);
    setCursor(hit.grid, hit.row - 1, col);
}

// ---- availability -----------------------------------------------------------------

void TFormModPdP::updateButtons()
{
    // Enables each action only where it applies. Font needs a placement row outside the two
    // alignment columns. Figure kind needs a figure column before FcLineColour. Colour needs a
    // line or background colour column. Attiva and Disattiva follow the row's off flag: a row
    // whose Off cell reads yes enables only Attiva.
    const int g = m_cursor.grid;
    const int col = m_cursor.col;
    const bool rowSelected = g >= GridHeader && g <= GridFigures && m_cursor.row >= 0;
    const bool placement = isPlacementGrid(g) && m_cursor.row >= 0;
    const bool font = placement && col != PcAlign1 && col != PcAlign2;
    const bool kind = g == GridFigures && m_cursor.row >= 0 && col < FcLineColour;
    const bool colour = g == GridFigures && m_cursor.row >= 0 && (col == FcLineColour || col == FcBackColour);
    const bool off = placement && IsYes(cellText(g, m_cursor.row, PcOff));
    ui->BitBtn4_car->setEnabled(font);
    ui->BitBtn6_dis->setEnabled(kind);
    ui->BitBtn7_Col->setEnabled(colour);
    ui->BitBtn7_All->setEnabled(placement);
    ui->Button_Att->setEnabled(placement && off);
    ui->Button_Dis->setEnabled(placement && !off);
    for (QPushButton *b : {ui->BitBtn5_dupl, ui->BitBtn8, ui->BitBtn13, ui->BitBtn14, ui->BitBtn15, ui->Button_OptCol})
        b->setEnabled(rowSelected);
    ui->CheckBox_Taglia->setVisible(rowSelected);
    // With "cut" checked, the two copy buttons remove the row after writing it, and their texts
    // say so.
    const bool cut = ui->CheckBox_Taglia->isChecked();
    ui->BitBtn13->setText(cut ? QStringLiteral("Taglia riga") : QStringLiteral("Copia riga in appunti"));
    ui->BitBtn14->setText(cut ? QStringLiteral("Taglia e aggiungi riga") : QStringLiteral("Aggiungi riga in appunti"));
    ui->BitBtn13->setToolTip(ui->BitBtn13->text());
    ui->BitBtn14->setToolTip(ui->BitBtn14->text());
    ui->Button_Tab->setVisible(g == GridConstants);
}

// Azzera hides the amounts. Riduci uses only the X amount, as a percentage. Trasla uses both X and
// Y amounts. The action button needs Azzera or at least one checked axis.
void TFormModPdP::updateOperationControls()
{
    const bool clear = ui->RadioButton_Azzera->isChecked();
    const bool reduce = ui->RadioButton_Riduci->isChecked();
    ui->CheckBox_X->setVisible(!clear);
    ui->CheckBox_Y->setVisible(!clear);
    ui->Label_xDi->setVisible(!clear);
    ui->SpinEdit_xDi->setVisible(!clear);
    ui->Label_yDi->setVisible(!clear && !reduce);
    ui->SpinEdit_yDi->setVisible(!clear && !reduce);
    ui->Label_xDi->setText(reduce ? QStringLiteral("riduci in % di") : QStringLiteral("trasla la X di"));
    ui->Button_Trasla->setText(clear ? QStringLiteral("Azzera") : reduce ? QStringLiteral("Riduci") : QStringLiteral("Trasla"));
    ui->Button_Trasla->setEnabled(clear || ui->CheckBox_X->isChecked() || ui->CheckBox_Y->isChecked());
}

void TFormModPdP::updateImageControls()
{
    for (int s = 1; s <= PrintTemplate::ImageSlots; ++s)
        findChild<QWidget *>(QStringLiteral("Panel_Im%1").arg(s))
            ->setVisible(findChild<QCheckBox *>(QStringLiteral("CheckBox_Ins%1").arg(s))->isChecked());
    const bool slot1 = ui->CheckBox_Ins1->isChecked();
    ui->Button_Int->setVisible(slot1);
    // The PDF button shows only while the duplicate path differs from the current one. After
    // PdfClick they match, so it hides.
    ui->Button_Pdf->setVisible(slot1 && m_paths.duplicate.compare(m_paths.current, Qt::CaseInsensitive) != 0);
}

void TFormModPdP::updatePreferenceControls()
{
    const bool columns = ui->CheckBox_Col->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Label_NCol, ui->SpinEdit_NCol, ui->Label_LargCol, ui->Edit_LargCol})
        w->setVisible(columns);
    // The imprint position group hides while the design has a figure below, matching collectPage.
    ui->GroupBox_Copy->setVisible(!designHasFigureBelow());
}

// ---- buttons ------------------------------------------------------------------------

void TFormModPdP::CarattereClick()
{
    if (!ui->BitBtn4_car->isEnabled())
        return;
    const int g = m_cursor.grid, r = m_cursor.row;
    if (m_cursor.col == PcOff) {
        setCellText(g, r, PcOff, IsYes(cellText(g, r, PcOff)) ? QString() : QStringLiteral("S"));
        updateButtons();
        return;
    }
    const bool second = m_cursor.col > PcOff;
    const int cName = second ? PcFont2 : PcFont1;
    const int cStyle = second ? PcStyle2 : PcStyle1;
    const int cSize = second ? PcSize2 : PcSize1;
    const int cColour = second ? PcColour2 : PcColour1;
    QFont f = QApplication::font();
    const QString name = TrimText(cellText(g, r, cName));
    // The dialog starts from the row's font, or the application font when the name cell is blank.
    if (!name.isEmpty())
        f = fontFromRow(name, ParseIntQuiet(cellText(g, r, cStyle)), ParseIntQuiet(cellText(g, r, cSize)));
    if (!PickFont(this, f))
        return;
    // The font dialog has no colour: the colour dialog follows, and cancelling it keeps the colour.
    QColor colour = ColourFromInt(std::max(0, ParseIntQuiet(cellText(g, r, cColour))));
    const bool colourPicked = PickColour(this, colour);
    setCellText(g, r, cName, f.family());
    setCellText(g, r, cStyle, IntTextBlank(styleOf(f)));
    // A font with no positive point size, such as one sized in pixels, is stored as 0.
    setCellText(g, r, cSize, IntTextBlank(f.pointSize() > 0 ? f.pointSize() : 0));
    if (colourPicked)
        setCellText(g, r, cColour, IntTextBlank(std::max(0, ColourToInt(colour))));
    else
        setCellText(g, r, cColour, IntTextBlank(std::max(0, ParseIntQuiet(cellText(g, r, cColour)))));
}

void TFormModPdP::DisegnoClick()
{
    if (!ui->BitBtn6_dis->isEnabled())
        return;
    const QString cell = TrimText(cellText(GridFigures, m_cursor.row, FcKind));
    // The kind is the cell's first digit, so "3 ..." gives 3. A blank cell or one not starting
    // with a digit gives 0.
    int kind = !cell.isEmpty() && cell[0].isDigit() ? ParseIntQuiet(cell.left(1)) : 0;
    if (PickFigureKind(kind, this))
        setCellText(GridFigures, m_cursor.row, FcKind, FigureKindText(kind));
}

void TFormModPdP::ColoreClick()
{
    if (!ui->BitBtn7_Col->isEnabled())
        return;
    const int col = m_cursor.col;
    // Negative stored colours open the picker as 0.
    QColor c = ColourFromInt(std::max(0, ParseIntQuiet(cellText(GridFigures, m_cursor.row, col))));
    if (PickColour(this, c))
        setCellText(GridFigures, m_cursor.row, col, IntTextBlank(ColourToInt(c)));
}

void TFormModPdP::AllineaClick()
{
    if (!ui->BitBtn7_All->isEnabled())
        return;
    // Columns up to PcAlign1 edit the first alignment, later columns the second.
    const int col = m_cursor.col <= PcAlign1 ? PcAlign1 : PcAlign2;
    int code = ParseIntQuiet(cellText(m_cursor.grid, m_cursor.row, col));
    if (PickAlignment(code, m_cursor.grid <= GridAdditivo, this))
        setCellText(m_cursor.grid, m_cursor.row, col, IntTextBlank(code));
}

void TFormModPdP::AttivaClick()
{
    if (!ui->Button_Att->isEnabled())
        return;
    setCellText(m_cursor.grid, m_cursor.row, PcOff, QString());
    updateButtons();
}

void TFormModPdP::DisattivaClick()
{
    if (!ui->Button_Dis->isEnabled())
        return;
    setCellText(m_cursor.grid, m_cursor.row, PcOff, QStringLiteral("S"));
    updateButtons();
}

// Writes the changed grid back and keeps the cursor on the same row index and column.
void TFormModPdP::applyRowChange(int n, const GridCells &cells, int row)
{
    setGridCells(n, cells);
    setCursor(n, row, m_cursor.col);
}

void TFormModPdP::DuplicaClick()
{
    if (!ui->BitBtn5_dupl->isEnabled())
        return;
    GridCells cells = gridCells(m_cursor.grid);
    DuplicateGridRow(cells, m_cursor.grid, m_cursor.row);
    applyRowChange(m_cursor.grid, cells, m_cursor.row);
}

void TFormModPdP::CancellaClick()
{
    if (!ui->BitBtn8->isEnabled())
        return;
    GridCells cells = gridCells(m_cursor.grid);
    DeleteGridRow(cells, m_cursor.grid, m_cursor.row);
    applyRowChange(m_cursor.grid, cells, m_cursor.row);
}

// Writes the cursor row to the grid's clipboard file in the working folder. A row is cut only
// after the write succeeded, so a failed write never loses it.
void TFormModPdP::CopiaClick(bool append)
{
    if (!ui->BitBtn13->isEnabled())
        return;
    GridCells cells = gridCells(m_cursor.grid);
    QString error;
    if (!WriteTemplateClipboard(WorkingFolder(), m_cursor.grid, cells[m_cursor.row], append, error)) {
        ShowError(QStringLiteral("Scrittura non riuscita: ") + TemplateClipboardPath(WorkingFolder(), m_cursor.grid),
                  error);
        return;
    }
    if (ui->CheckBox_Taglia->isChecked()) {
        DeleteGridRow(cells, m_cursor.grid, m_cursor.row);
        applyRowChange(m_cursor.grid, cells, m_cursor.row);
    }
}

// Reads the grid's clipboard file and inserts its lines at the cursor row. An empty or missing
// clipboard leaves the grid unchanged.
void TFormModPdP::IncollaClick()
{
    if (!ui->BitBtn15->isEnabled())
        return;
    const QStringList lines = ReadTemplateClipboard(WorkingFolder(), m_cursor.grid);
    if (lines.isEmpty())
        return;
    GridCells cells = gridCells(m_cursor.grid);
    PasteGridRows(cells, m_cursor.grid, m_cursor.row, lines);
    applyRowChange(m_cursor.grid, cells, m_cursor.row);
}

// Sets column widths from their content. The headings take part as an extra first row, padded with
// two spaces. Columns may stretch only when the dialog is at least kStretchFromWidth wide.
void TFormModPdP::fitGrid(int n)
{
    QTableWidget *g = grid(n);
    // The headings are the grid's first row, as they are measured with the cells.
    const QStringList heads = EditorGridHeadings(n);
    GridForFit fit;
    fit.rowCount = g->rowCount() + 1;
    fit.columnCount = g->columnCount();
    // Hidden pages have no size yet: they fit as the page shown.
    QWidget *shown = ui->PageControl1->currentWidget();
    // 24 pixels are taken off the shown page's width for the grid's frame and margins.
    fit.clientWidth = g->isVisible() ? g->viewport()->width() : shown->width() - 24;
    fit.cell = [g, heads](int r, int c) {
        if (r == 0)
            return c < heads.size() ? heads[c] + QStringLiteral("  ") : QString();
        const QTableWidgetItem *it = g->item(r - 1, c);
        return it ? it->text() : QString();
    };
    for (int c = 0; c < fit.columnCount; ++c)
        fit.widths.append(g->columnWidth(c));
    FitColumnWidths(fit, QFontMetrics(g->font()), 0, fit.columnCount - 1, width() >= kStretchFromWidth, kFitCharLimit, 0,
                    fit.rowCount - 1, 0);
    g->horizontalHeader()->setMinimumSectionSize(8);
    for (int c = 0; c < fit.columnCount; ++c)
        g->setColumnWidth(c, fit.widths[c]);
}

void TFormModPdP::fitAllColumns()
{
    for (int n = 1; n <= kEditorGridCount; ++n)
        fitGrid(n);
}

void TFormModPdP::AdattaColonneClick()
{
    fitAllColumns();
}

// Picks a description for the field cell of the constants row under the cursor. Any other cursor
// does nothing.
void TFormModPdP::TabellaClick()
{
    if (m_cursor.grid != GridConstants || m_cursor.row < 0)
        return;
    const ValueTableChoice c = OpenValueTable(QStringLiteral("delle Descrizioni"), QStringLiteral("Descrizione"),
                                              QStringLiteral("DescPdP.tab"), cellText(GridConstants, m_cursor.row, PcField));
    if (c.ok)
        setCellText(GridConstants, m_cursor.row, PcField, c.text);
}

void TFormModPdP::CalcolatriceClick()
{
    OpenCalculator(QString(), false);
}

// Loads the fields of another template file into the pages. The target path is unchanged, so OK
// writes them to the file being edited. The extension defaults to "Pmp".
void TFormModPdP::ImportaClick()
{
    QString path;
    const QString ext = m_extension.isEmpty() ? QStringLiteral("Pmp") : m_extension;
    // A setting chooses between the system file dialog and the program's own chooser.
    if (MixGlobal().local.systemFileDialogs) {
        path = PickOpenFile(this, QStringLiteral("Parametri da copiare"), WorkingFolder(),
                            QStringLiteral("File parametri (*.") + ext + QStringLiteral(");;Tutti *.* (*)"));
        if (path.isEmpty())
            return;
    } else {
        ChooseFileRequest r;
        r.caption = QStringLiteral("Parametri da copiare");
        r.actionCaption = QStringLiteral("Copia");
        r.extension = ext;
        r.folder = WorkingFolder();
        if (!ChooseFile(r, path, this))
            return;
    }
    // A file that is not a template leaves the pages as they are.
    PrintTemplate imported;
    TemplateLoadResult r;
    if (!readTemplateFile(imported, path, false, r) || !r.signatureOk)
        return;
    // The import replaces m_t entirely, discarding edits not yet saved.
    m_t = imported;
    fillAll();
}

// Clears, shifts or scales the coordinates of the whole template within the given X and Y ranges.
// A failure leaves both m_t and the pages as they were.
void TFormModPdP::TraslaClick()
{
    if (!ui->Button_Trasla->isEnabled())
        return;
    WholeTemplateRequest r;
    r.mode = ui->RadioButton_Azzera->isChecked()   ? WholeTemplateMode::Azzera
             : ui->RadioButton_Riduci->isChecked() ? WholeTemplateMode::Riduci
                                                   : WholeTemplateMode::Trasla;
    r.xFrom = ui->SpinEdit_xDa->value();
    r.xTo = ui->SpinEdit_xA->value();
    r.yFrom = ui->SpinEdit_yDa->value();
    r.yTo = ui->SpinEdit_yA->value();
    r.x = ui->CheckBox_X->isChecked();
    r.y = ui->CheckBox_Y->isChecked();
    r.amountX = ui->SpinEdit_xDi->value();
    // Only Trasla moves along Y by its own amount. Riduci and Azzera pass 0.
    r.amountY = r.mode == WholeTemplateMode::Trasla ? ui->SpinEdit_yDi->value() : 0;
    // The operation sees what is typed in the pages, not only what was loaded.
    PrintTemplate t = m_t;
    collect(t);
    QString error;
    if (!ApplyWholeTemplateOperation(t, r, error)) {
        ShowError(error);
        return;
    }
    m_t = t;
    fillAll();
    ShowInfo(QStringLiteral("Operazione terminata"));
}

// Sets the left space that centres the edited design on the sheet. It changes only that control;
// m_t is untouched.
void TFormModPdP::CentraClick()
{
    PrintTemplate t = m_t;
    collect(t);
    ui->SpinEdit_SpSx->setValue(CentredLeftSpace(t, ComputeExtents(t)));
}

// Only picks a family name into the field. AssegnaCarattereClick applies it.
void TFormModPdP::CarattereTuttiClick()
{
    QFont f = NotBlank(ui->Edit_Car->text()) ? QFont(ui->Edit_Car->text()) : QApplication::font();
    if (PickFont(this, f))
        ui->Edit_Car->setText(f.family());
}

// Replaces the name in both font columns of every placement grid. Blank font cells stay blank, so
// rows using the default font keep it.
void TFormModPdP::AssegnaCarattereClick()
{
    const QString name = TrimText(ui->Edit_Car->text());
    if (name.isEmpty())
        return;
    for (int n = GridHeader; n <= GridConstants; ++n) {
        QTableWidget *g = grid(n);
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c : {int(PcFont1), int(PcFont2)})
                if (NotBlank(cellText(n, r, c)))
                    setCellText(n, r, c, name);
    }
    ShowInfo(QStringLiteral("Operazione (Assegna caratteri) terminata"));
}

// Makes later saves go to the duplicate path instead. The edited data stays as it is.
void TFormModPdP::PdfClick()
{
    m_paths.current = m_paths.duplicate;
    setWindowTitle(QStringLiteral("Modifica File Parametri ") + BaseNameSafe(m_paths.current));
    updateImageControls();
}

// Applies the preset to the edited copy but takes back only images, page and figures into m_t.
// Only the image controls are refilled.
void TFormModPdP::PresetClick(ImagePreset preset)
{
    PrintTemplate t = m_t;
    collect(t);
    ApplyImagePreset(t, preset);
    m_t.images = t.images;
    m_t.page = t.page;
    m_t.figures = t.figures;
    fillImages();
}

// Puts a chosen image file into the slot's name field. With no extension, "bmp" is added. The full
// path is kept only when the slot's path checkbox is checked; otherwise only the file name is
// kept.
void TFormModPdP::SfogliaImmagineClick(int slot)
{
    QString path = PickOpenFile(this, QStringLiteral("File Immagine da inserire"), WorkingFolder(),
                                QStringLiteral("File Immagine (*.jpg *.jpeg *.bmp *.png);;File jpeg (*.jpg *.jpeg);;"
                                               "File PNG (*.png);;File BitMap (*.bmp)"));
    if (path.isEmpty())
        return;
    path = DefaultExtension(path, QStringLiteral("bmp"));
    if (!findChild<QCheckBox *>(QStringLiteral("CheckBox_Perc%1").arg(slot))->isChecked())
        path = FileNameOf(path);
    findChild<QLineEdit *>(QStringLiteral("Edit_Im%1").arg(slot))->setText(path);
}

// Double-clicking a constant's field or a figure's note opens a value table. Any other cell runs
// the first enabled action among font, kind, colour and alignment.
void TFormModPdP::cellDoubleClicked(int n, int row, int col)
{
    setCursor(n, row, col);
    if (n == GridConstants && col == PcField) {
        const ValueTableChoice c = OpenValueTable(QStringLiteral("Nome dato"), QString(), QStringLiteral("TabPdpCostanti.tab"),
                                                  cellText(n, row, col));
        if (c.ok)
            setCellText(n, row, col, c.text);
        return;
    }
    if (n == GridFigures && col == FcNote) {
        const ValueTableChoice c = OpenValueTable(QStringLiteral("Tipo Figura"), QStringLiteral("Descrizione"),
                                                  QStringLiteral("TpFigura.tab"), cellText(n, row, col));
        if (c.ok)
            setCellText(n, row, col, c.text);
        return;
    }
    if (ui->BitBtn4_car->isEnabled())
        CarattereClick();
    else if (ui->BitBtn6_dis->isEnabled())
        DisegnoClick();
    else if (ui->BitBtn7_Col->isEnabled())
        ColoreClick();
    else if (ui->BitBtn7_All->isEnabled())
        AllineaClick();
}

// Normalises a typed cell using the 1-based row number and the cell above. It is skipped during
// programmatic fills, in column 0 and in fixed columns.
void TFormModPdP::normaliseCell(int n, int row, int col, bool enter)
{
    if (m_filling || row < 0 || col <= 0 || IsFixedColumn(n, col))
        return;
    const QString above = row > 0 ? cellText(n, row - 1, col) : QString();
    bool bad = false;
    const QString text = NormaliseEditorCell(n, col, row + 1, cellText(n, row, col), above, bad);
    setCellText(n, row, col, text);
    // On the figure grid, an Enter that gives a valid value copies X1 to X2 for a note containing
    // VERTICALE. It copies Y1 to Y2 for ORIZZONTALE. For example, 50 typed in X1 of a vertical
    // line also sets X2 to 50.
    if (n == GridFigures && enter && !bad) {
        const QString note = UpperText(cellText(n, row, FcNote));
        if (col == FcX1 && note.contains(QStringLiteral("VERTICALE")))
            setCellText(n, row, FcX2, text);
        if (col == FcY1 && note.contains(QStringLiteral("ORIZZONTALE")))
            setCellText(n, row, FcY2, text);
    }
    // A figure edit can change designHasFigureBelow, so the imprint group's visibility is
    // refreshed.
    if (n == GridFigures)
        updatePreferenceControls();
    updateButtons();
}

// ---- window events --------------------------------------------------------------------

bool TFormModPdP::eventFilter(QObject *watched, QEvent *event)
{
    // Double-clicking a blank description fills it with the placeholder, which is the first word
    // of the template name. The event still goes on to the field.
    if (watched == ui->Edit_Desc && event->type() == QEvent::MouseButtonDblClick) {
        if (IsBlank(ui->Edit_Desc->text()))
            ui->Edit_Desc->setText(ui->Edit_Desc->placeholderText());
        return false;
    }
    // Return, Enter or Tab on a grid normalises its current cell. Tab does not trigger the line
    // notes. The event is not consumed, so navigation continues.
    if (event->type() == QEvent::KeyPress) {
        auto *table = qobject_cast<QTableWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (table && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab)) {
            // The grid number is the table's position in m_grids plus one.
            const int n = int(std::find(m_grids.begin(), m_grids.end(), table) - m_grids.begin()) + 1;
            normaliseCell(n, table->currentRow(), table->currentColumn(), key->key() != Qt::Key_Tab);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormModPdP::showEvent(QShowEvent *event)
{
    // Places the window only on its first show. A stored placement is used only if at least
    // 300×150. Otherwise the window takes the available size capped at 1240×900, less 40 pixels of
    // height. For example, 1366×728 available gives 1240×688.
    if (!m_placed) {
        m_placed = true;
        // Placed as last left when that was stored; else the window's own first size.
        const PlacementRecord stored = ReadPlacementFile(PlacementFilePath(ProgramFolder(), PlacementName));
        if (stored.width >= 300 && stored.height >= 150) {
            m_opened = RestoreWindowPlacement(this, PlacementName);
        } else {
            const QScreen *s = screen();
            const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
            resize(std::min(avail.width(), 1240), std::min(avail.height() - 40, 900));
            CentreWindowOver(this, parentWidget());
            // The opening bounds are kept so done can store the placement against them.
            m_opened = WindowBounds(this);
        }
    }
    QDialog::showEvent(event);
    // Columns are refitted after every show, once the grids have their real sizes.
    fitAllColumns();
}

void TFormModPdP::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitAllColumns();
    // Tab width is one twelfth of the window less 1. A 1240-pixel window gives 102, so tabs get a
    // minimum of 78 pixels; a 720-pixel window gives 59 and no sheet.
    const int tab = width() / 12 - 1;
    // Wide tabs must never widen the window in turn.
    ui->PageControl1->tabBar()->setUsesScrollButtons(true);
    const QString sheet = tab > 60 ? QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(tab - 24) : QString();
    // The sheet is set only when it changes, so each resize does not restyle the tab bar.
    if (ui->PageControl1->tabBar()->styleSheet() != sheet)
        ui->PageControl1->tabBar()->setStyleSheet(sheet);
}

// Runs for both OK and Cancel. It keeps the frames setting and stores the window placement if the
// window was shown.
void TFormModPdP::done(int r)
{
    SetShowFieldFrames(ui->CheckBox_Cornice->isChecked());
    if (m_placed)
        SaveWindowPlacement(this, PlacementName, m_opened);
    QDialog::done(r);
}

// Opens the editor on a template. If x and y are positive, it first jumps to the element at that
// point. Returns true only when OK was pressed, which happens only after a successful save.
bool EditTemplate(const QString &name, const QString &extension, int x, int y, QWidget *parent)
{
    // No name, no file: nothing to edit (and no hidden ".Pmp" to write).
    if (IsBlank(BaseNameSafe(name))) {
        ShowError(QStringLiteral("File parametri documento non definito"));
        return false;
    }
    // The dialog is parented to the given widget, or else to the active window.
    TFormModPdP w(parent ? parent : QApplication::activeWindow());
    // An unreadable existing file is not opened, so an empty template cannot replace it.
    if (!w.openTemplate(name, extension))
        return false;
    if (x > 0 && y > 0)
        w.showPointAt(x, y);
    return w.exec() == QDialog::Accepted;
}
