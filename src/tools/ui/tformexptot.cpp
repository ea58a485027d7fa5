/*
 * Runs the export window over a copy of a grid whose row 0 holds the field names. ExportGrid cuts
 * the requested rows and columns into a new grid, padding short rows, and calls setup. setup shows
 * the copy on the data page through a read-only model, adds a tick box for each of the first 101
 * columns, and restores the remembered choices. Each edit or tick re-checks whether export may
 * run. EsportaClick saves the choices and writes the file, closing the window only on success. A
 * test hook lets PickExportFolder return a preset folder once instead of opening a dialog.
 */
#include "tools/ui/tformexptot.h"

#include "ui_tformexptot.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <optional>

#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "tableprint/ui/dialoghooks.h"
#include "tools/export.h"

namespace {

// Upper bounds that ExportGrid applies to the columns and rows it copies.
constexpr int MaxExportGridColumns = 999;
constexpr int MaxExportGridRows = 9999999;
constexpr int ExportableColumns = 101; // the export writes columns 0…100
// The first time the data page is shown, at most this many columns are sized to their contents,
// however wide the grid is.
constexpr int FittedDataColumns = 8;

// A function-local static. An empty optional means no preset answer, while a preset empty string
// is returned as it is and reads as a cancel.
std::optional<QString> &nextFolder()
{
    static std::optional<QString> f;
    return f;
}

// The copy of the data on the page "Dati": row 0 (the names) as the header.
class ExportDataModel : public QAbstractTableModel
{
public:
    // Keeps a reference to the grid, not a copy, so the grid must outlive the model; setup passes
    // the window's own m_data. The column count is read once here and does not follow later
    // changes to the grid.
    explicit ExportDataModel(const TextGrid &grid, QObject *parent) : QAbstractTableModel(parent), m_grid(grid)
    {
        m_columns = grid.columnCount();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // Row 0 is the header, so the view shows rowCount - 1 rows and view row i reads grid row i
        // + 1. An empty grid gives 0 rows, not -1.
        return parent.isValid() ? 0 : std::max(0, m_grid.rowCount() - 1);
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return m_grid.cell(index.row() + 1, index.column());
        // Shades view rows 1, 3, 5 and so on, which are grid rows 2, 4, 6.
        if (role == Qt::BackgroundRole && index.row() % 2 == 1)
            return GridOddRowColour();
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (orientation == Qt::Horizontal)
            return m_grid.cell(0, section);
        // Row numbers start at 1: view row 0, which is grid row 1, is labelled 1.
        return section + 1;
    }

private:
    const TextGrid &m_grid;
    int m_columns = 0;
};

} // namespace

QString PickExportFolder(QWidget *parent, const QString &start)
{
    // A preset answer is used once and then cleared, so the next call opens the real dialog.
    if (nextFolder()) {
        const QString f = *nextFolder();
        nextFolder().reset();
        return f;
    }
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Cartella dove esportare i dati"), start);
}

void SetNextExportFolder(const QString &folder)
{
    nextFolder() = folder;
}

void ClearExportFolderHook()
{
    nextFolder().reset();
}

TFormExpTot::TFormExpTot(QWidget *parent) : QDialog(parent), ui(new Ui::TFormExpTot)
{
    ui->setupUi(this);
    FillBackground(this, WindowColour());
    ui->StringGrid1->verticalHeader()->setDefaultSectionSize(ui->StringGrid1->fontMetrics().height() + 6);

    // Button ids are list indexes: 0 is delimited and 1 is fixed width. restoreChoices and
    // rememberChoices use this mapping for fixedWidth.
    m_layout = new QButtonGroup(this);
    const QStringList layouts = {QStringLiteral("Delimitata. I campi sono separati con un carattere (tabulazione ecc.)"),
                                 QStringLiteral("A larghezza fissa. I campi sono allineati in colonne utilizzando spazi.")};
    for (int i = 0; i < layouts.size(); ++i) {
        auto *b = new QRadioButton(layouts[i], ui->RadioGroup1);
        b->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        ui->RadioGroup1->layout()->addWidget(b);
        m_layout->addButton(b, i);
    }
    m_delimiter = new QButtonGroup(this);
    const QStringList delimiters = ExportDelimiterItems();
    auto *grid = static_cast<QGridLayout *>(ui->RadioGroup3->layout());
    for (int i = 0; i < delimiters.size(); ++i) {
        auto *b = new QRadioButton(delimiters[i], ui->RadioGroup3);
        b->setObjectName(QStringLiteral("RadioGroup3_%1").arg(i));
        // Delimiters fill the grid one column at a time, six to a column, so index 6 starts the
        // second column.
        grid->addWidget(b, i % 6, i / 6);
        m_delimiter->addButton(b, i);
    }
    m_qualifier = new QButtonGroup(this);
    const QStringList qualifiers = ExportQualifierItems();
    for (int i = 0; i < qualifiers.size(); ++i) {
        auto *b = new QRadioButton(qualifiers[i], ui->RadioGroup2);
        b->setObjectName(QStringLiteral("RadioGroup2_%1").arg(i));
        ui->RadioGroup2->layout()->addWidget(b);
        m_qualifier->addButton(b, i);
    }

    connect(ui->Edit1, &QLineEdit::textChanged, this, [this] { updateExportButton(); });
    connect(ui->CheckListBox1, &QListWidget::itemChanged, this, [this] { updateExportButton(); });
    // Qualifiers apply only to the delimited layout, so their group is enabled only while id 0 is
    // checked. restoreChoices also sets this state directly, because the signal fires only when
    // the check changes.
    connect(m_layout, &QButtonGroup::idToggled, this,
            [this](int, bool) { ui->RadioGroup2->setEnabled(m_layout->checkedId() == 0); });
    connect(ui->Button1, &QPushButton::clicked, this, [this] { SfogliaNomeClick(); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { SfogliaCartellaClick(); });
    connect(ui->Button3, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(ui->Button4, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { EsportaClick(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { reject(); });
    // Sizes the columns the first time the data page is shown after each setup. m_dataPageFitted
    // blocks later resizes on tab switches and is reset by setup.
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (ui->PageControl1->currentWidget() != ui->TabSheet2 || m_dataPageFitted)
            return;
        m_dataPageFitted = true;
        const int columns = std::min(FittedDataColumns, ui->StringGrid1->model()->columnCount());
        for (int c = 0; c < columns; ++c)
            ui->StringGrid1->resizeColumnToContents(c);
    });
}

TFormExpTot::~TFormExpTot()
{
    // ui is a raw pointer made in the constructor, so it is deleted by hand here.
    delete ui;
}

void TFormExpTot::setup(const TextGrid &data, const QString &title)
{
    // The model keeps a reference to m_data, so it is built after this copy, and each setup
    // replaces the previous model.
    m_data = data;
    m_dataPageFitted = false;
    setWindowTitle(QStringLiteral("Esporta dati: ") + title);
    delete ui->StringGrid1->model();
    ui->StringGrid1->setModel(new ExportDataModel(m_data, this));

    ui->CheckListBox1->clear();
    // Only columns 0…100 get a tick box, matching what the export writes. Wider grids still show
    // all their columns on the data page.
    const int columns = std::min(m_data.columnCount(), ExportableColumns);
    for (int c = 0; c < columns; ++c) {
        auto *item = new QListWidgetItem(TrimText(m_data.cell(0, c)), ui->CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // Runs after the items exist, so the remembered column mask can tick or untick them; mask
    // position i belongs to item i.
    restoreChoices();
    const ExportChoices &c = RememberedExportChoices();
    // The last file name is reused only when the same-name box was ticked and the name is not
    // blank. Otherwise the name is the title run through FileNameSafe, plus .txt.
    ui->Edit1->setText(c.sameFileName && NotBlank(c.lastFileName) ? c.lastFileName
                                                                  : FileNameSafe(title) + QStringLiteral(".txt"));
    ui->PageControl1->setCurrentWidget(ui->TabSheet1);
    updateExportButton();
}

void TFormExpTot::restoreChoices()
{
    const ExportChoices &c = RememberedExportChoices();
    // A delimiter or qualifier is checked only if a button with the remembered id exists. An
    // out-of-range id leaves that group as it was.
    m_layout->button(c.fixedWidth ? 1 : 0)->setChecked(true);
    if (QAbstractButton *b = m_delimiter->button(c.delimiter))
        b->setChecked(true);
    if (QAbstractButton *b = m_qualifier->button(c.qualifier))
        b->setChecked(true);
    ui->RadioGroup2->setEnabled(!c.fixedWidth);
    ui->CheckBox2->setChecked(c.fieldNames);
    ui->CheckBox1->setChecked(c.sameFileName);
    ui->Edit2->setText(c.folder);
    for (int i = 0; i < ui->CheckListBox1->count(); ++i)
        ui->CheckListBox1->item(i)->setCheckState(ExportColumnTicked(c.columnMask, i) ? Qt::Checked : Qt::Unchecked);
}

QString TFormExpTot::columnMask() const
{
    QString mask;
    // Adds one FlagSN character per list item, in list order, so the mask is as long as the list.
    for (int i = 0; i < ui->CheckListBox1->count(); ++i)
        mask += FlagSN(ui->CheckListBox1->item(i)->checkState() == Qt::Checked);
    return mask;
}

void TFormExpTot::rememberChoices()
{
    ExportChoices &c = RememberedExportChoices();
    c.fixedWidth = m_layout->checkedId() == 1;
    // checkedId is -1 when nothing is checked, and max turns that into 0, so the stored index is
    // never negative.
    c.delimiter = std::max(0, m_delimiter->checkedId());
    c.qualifier = std::max(0, m_qualifier->checkedId());
    c.fieldNames = ui->CheckBox2->isChecked();
    c.sameFileName = ui->CheckBox1->isChecked();
    c.lastFileName = TrimText(ui->Edit1->text());
    c.folder = TrimText(ui->Edit2->text());
    // An empty list keeps the last mask instead of storing an empty one, so a grid with no columns
    // does not wipe the ticks for the next export.
    if (ui->CheckListBox1->count() > 0)
        c.columnMask = columnMask();
}

void TFormExpTot::updateExportButton()
{
    bool anyTicked = false;
    // Stops at the first ticked item. Export needs at least one ticked column and a file name that
    // is not blank.
    for (int i = 0; i < ui->CheckListBox1->count() && !anyTicked; ++i)
        anyTicked = ui->CheckListBox1->item(i)->checkState() == Qt::Checked;
    ui->BitBtn2->setEnabled(anyTicked && NotBlank(ui->Edit1->text()));
}

void TFormExpTot::selectAll(bool on)
{
    for (int i = 0; i < ui->CheckListBox1->count(); ++i)
        ui->CheckListBox1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    updateExportButton();
}

void TFormExpTot::SfogliaNomeClick()
{
    const QString folder = FolderOrProgramFolder(TrimText(ui->Edit2->text()));
    const QString chosen = PickOpenFile(this, ui->Label1->text(), folder,
                                        QStringLiteral("File Dati (*.txt *.csv);;File testo (*.txt);;File csv "
                                                       "(*.csv);;Tutti i file (*)"));
    if (chosen.isEmpty())
        return;
    // Choosing a file sets the name, passed through DefaultExtension with txt. The folder is
    // replaced only when the chosen path yields a parent.
    ui->Edit1->setText(DefaultExtension(FileNameOf(chosen), QStringLiteral("txt")));
    const QString parent = ParentFolder(SlashPath(chosen));
    if (!parent.isEmpty())
        ui->Edit2->setText(parent);
}

void TFormExpTot::SfogliaCartellaClick()
{
    const QString start = FolderOrProgramFolder(TrimText(ui->Edit2->text()));
    const QString chosen = PickExportFolder(this, start);
    if (!chosen.isEmpty())
        ui->Edit2->setText(chosen);
}

void TFormExpTot::EsportaClick()
{
    // Re-checks because EsportaClick is public and may be called directly, not only from the
    // enabled button.
    updateExportButton();
    if (!ui->BitBtn2->isEnabled())
        return;
    // Choices are saved first because the export reads the name, folder and format from
    // RememberedExportChoices. They stay saved even if writing fails.
    rememberChoices();
    const ExportChoices &c = RememberedExportChoices();
    const QString path = ExportFilePath(c.folder, c.lastFileName);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WriteResult w = ExportGridToFile(m_data, c, path);
    // The cursor is restored before either message box opens.
    QApplication::restoreOverrideCursor();
    if (!w.ok) {
        // The user chooses another name or folder: the window stays open.
        ShowError(QStringLiteral("Esportazione non riuscita nel file ") + path, QStringLiteral(" (") + w.error + u')');
        return;
    }
    ShowInfo(QStringLiteral("Esportazione dati terminata"));
    accept();
}

void TFormExpTot::done(int r)
{
    // Saves on every close, Cancel included, so choices made without exporting carry over to the
    // next window in this run.
    rememberChoices();
    QDialog::done(r);
}

void ExportGrid(const TextGrid &grid, int columnCount, int firstRow, int lastRow, const QString &title, QWidget *parent)
{
    TextGrid data;
    const int columns = std::clamp(columnCount, 0, MaxExportGridColumns);
    firstRow = std::max(0, firstRow);
    // Rows are capped at the grid's last row and at MaxExportGridRows past firstRow. For example,
    // firstRow 5 and lastRow 100 on a 50-row grid gives rows 5…49, with row 5 becoming the field
    // names.
    lastRow = std::min({lastRow, grid.rowCount() - 1, firstRow + MaxExportGridRows});
    // When lastRow falls before firstRow, no rows are copied, and max keeps the reserve count from
    // going negative.
    data.rows.reserve(std::max(0, lastRow - firstRow + 1));
    for (int r = firstRow; r <= lastRow; ++r) {
        // Each row is cut to the column count and padded with empty strings, so every copied row
        // has exactly columns cells.
        QStringList row = grid.rows[r].mid(0, columns);
        while (row.size() < columns)
            row.append(QString());
        data.rows.append(row);
    }
    TFormExpTot form(parent);
    form.setup(data, title);
    CentreWindowOver(&form, parent);
    form.exec();
}

void ExportGrid(const TextGrid &grid, const QString &title, QWidget *parent)
{
    // Passes every column and rows 0 to the last.
    ExportGrid(grid, grid.columnCount(), 0, grid.rowCount() - 1, title, parent);
}
