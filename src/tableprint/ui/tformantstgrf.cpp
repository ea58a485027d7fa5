/*
 * Runs the grid print window. setup fills the controls from the caller's request and its
 * configuration file, and loads a working copy of the table into WorkingGridModel, where the user
 * can edit, reorder, sort, renumber and tick the columns. Parameters live partly in the controls
 * and partly in m_params (fonts, line colour), and paramsFromWindow merges the two.
 * documentFromWindow adds the title, heading, closing and print table for the preview and the
 * printer. Closing through done saves the print mode and parameters and rebuilds the column mask
 * that PrintGrid returns.
 */
#include "tableprint/ui/tformantstgrf.h"

#include "ui_tformantstgrf.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "tableprint/notebuffer.h"
#include "tableprint/printmode.h"
#include "tableprint/ui/choosefile.h"
#include "tableprint/ui/dialoghooks.h"
#include "tableprint/ui/gridpreview.h"
#include "tableprint/ui/workinggridmodel.h"
#include "foundation/sortgrid.h"

#if __has_include("tools/ui/tformexptot.h")
#include "tools/ui/tformexptot.h"
#define QUARZ_HAVE_EXPORT 1
#endif

namespace {

// The choices offered for line spacing, each with a leading space; LineSpacingText maps a stored
// value back to one of these texts so the combo shows the matching entry.
const QStringList LineSpacings = {QStringLiteral(" 1.00"), QStringLiteral(" 1.05"), QStringLiteral(" 1,10"),
                                  QStringLiteral(" 1,20"), QStringLiteral(" 1,50"), QStringLiteral(" 1,80"),
                                  QStringLiteral(" 2,00"), QStringLiteral(" 2,20"), QStringLiteral(" 2,50"),
                                  QStringLiteral(" 3,00"), QStringLiteral(" 3,50")};

// Sorting a long table row by row takes a while: ask first from this row on.
constexpr int LongSortRows = 1500;

// Trims the text before reading it, and fails when the number does not parse or is zero or
// negative, so " 0" gives false just like text with no number.
bool ParseLineSpacing(const QString &text, double &value)
{
    bool bad = false;
    value = ParseNumberAuto(TrimText(text), bad);
    return !bad && value > 0;
}

// Returns the entry whose parsed value matches within 1e-6, so a stored value from the list is
// shown with that entry's own text; any other value is formatted and given the same leading space.
QString LineSpacingText(double value)
{
    for (const QString &s : LineSpacings) {
        double v = 0;
        if (ParseLineSpacing(s, v) && std::abs(v - value) < 1e-6)
            return s;
    }
    return QStringLiteral(" ") + FormatNumber(12, false, value);
}

// Titles longer than 12 characters become 11 characters plus a dot: "Descrizione lunga" becomes
// "Descrizione.", which is 12 characters.
QString ShortTitle(const QString &title)
{
    return title.size() > 12 ? title.left(11) + QLatin1Char('.') : title;
}

} // namespace

TFormAntStGrf::TFormAntStGrf(QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormAntStGrf)
{
    ui->setupUi(this);
    FillBackground(this, WindowColour());
    m_model = new WorkingGridModel(this);
    ui->StringGrid1->setModel(m_model);
    ui->StringGrid1->horizontalHeader()->setSectionsMovable(true);
    ui->StringGrid1->verticalHeader()->setSectionsMovable(true);
    // Row height follows the grid font with 6 pixels of room.
    ui->StringGrid1->verticalHeader()->setDefaultSectionSize(ui->StringGrid1->fontMetrics().height() + 6);
    ui->ComboBox_Interlinea->addItems(LineSpacings);
    for (QSpinBox *mm : {ui->SpinEdit_MargineSx, ui->SpinEdit_MargineDx, ui->SpinEdit_MargineSup,
                         ui->SpinEdit_MargineInf, ui->SpinEdit_SpazioBlocchi})
        mm->setSuffix(QStringLiteral(" mm"));
    ui->SpinEdit_AumentoCar->setSuffix(QStringLiteral(" pt"));
    ui->PageControl1->setCurrentWidget(ui->TabSheet_Parametri);
    // No button becomes the default, so Enter pressed in an edit or in the grid does not trigger a
    // button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    connect(ui->BitBtn_Anteprima, &QPushButton::clicked, this, [this] { AnteprimaClick(); });
    connect(ui->BitBtn_Stampa, &QPushButton::clicked, this, [this] { StampaClick(); });
    connect(ui->BitBtn_Esporta, &QPushButton::clicked, this, [this] { EsportaClick(); });
    connect(ui->BitBtn_InsIntestaz, &QPushButton::clicked, this, [this] { InsIntestazClick(); });
    connect(ui->BitBtn_Memorizza, &QPushButton::clicked, this, [this] { MemorizzaClick(); });
    connect(ui->BitBtn_Carica, &QPushButton::clicked, this, [this] { CaricaClick(); });
    connect(ui->BitBtn_Chiudi, &QPushButton::clicked, this, [this] { accept(); });
#ifndef QUARZ_HAVE_EXPORT
    ui->BitBtn_Esporta->setEnabled(false);
#endif
    // Choosing the next print's kind ends the window: the caller runs that kind.
    connect(ui->RadioButton_TestoWord, &QRadioButton::clicked, this, [this] { accept(); });
    connect(ui->RadioButton_Tabellare, &QRadioButton::clicked, this, [this] { accept(); });

    connect(ui->Button_SelTutti, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < ui->CheckListBox_Dati->count(); ++i)
            ui->CheckListBox_Dati->item(i)->setCheckState(Qt::Checked);
    });
    connect(ui->Button_DeselTutti, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < ui->CheckListBox_Dati->count(); ++i)
            ui->CheckListBox_Dati->item(i)->setCheckState(Qt::Unchecked);
    });
    // Presses on the frame of the column list reach eventFilter, which inverts the ticks.
    ui->GroupBox_DatiDaStampare->installEventFilter(this);

    connect(ui->Button_ColoreLinee, &QPushButton::clicked, this, [this] {
        QColor c = ColourFromInt(m_params.lineColour);
        if (PickColour(this, c)) {
            m_params.lineColour = ColourToInt(c);
            updateLineColourButton();
        }
    });
    // Each "Carattere" offers the typeface and, as the font files keep it, the text colour.
    const auto fontMenu = [this](QPushButton *button, PrintFont GridPrintParams::*member) {
        auto *menu = new QMenu(button);
        connect(menu->addAction(QStringLiteral("Carattere ...")), &QAction::triggered, this,
                [this, member] { pickFont(m_params.*member); });
        connect(menu->addAction(QStringLiteral("Colore del carattere ...")), &QAction::triggered, this,
                [this, member] { pickFontColour(m_params.*member); });
        button->setMenu(menu);
    };
    // Both table buttons edit tableFont. Each lambda keeps a member pointer, so a pick writes into
    // m_params at click time.
    fontMenu(ui->Button_CarattereTab, &GridPrintParams::tableFont);
    fontMenu(ui->Button_CarattereDati, &GridPrintParams::tableFont);
    fontMenu(ui->Button_CarattereInt, &GridPrintParams::headingFont);
    fontMenu(ui->Button_CarattereChiu, &GridPrintParams::closingFont);

    connect(ui->Button_OrdCresc, &QPushButton::clicked, this, [this] { OrdinaClick(true); });
    connect(ui->Button_OrdDecr, &QPushButton::clicked, this, [this] { OrdinaClick(false); });
    connect(ui->Button_InsRiga, &QPushButton::clicked, this, [this] { InsRigaClick(); });
    connect(ui->Button_CancRiga, &QPushButton::clicked, this, [this] { CancRigaClick(); });
    connect(ui->CheckBox_ModDati, &QCheckBox::toggled, this, [this](bool on) { m_model->setEditHeaders(on); });
    connect(ui->StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { currentColumnChanged(); });

    // Moving a column or a row on screen moves it in the working grid, so the
    // print follows what the user sees.
    QHeaderView *hh = ui->StringGrid1->horizontalHeader();
    // The view's own move is undone with signals blocked, so it does not fire again, and the move
    // is applied to the model's data instead. The visual order thus stays equal to the logical
    // order, which printTable relies on when it passes the columns in index order.
    connect(hh, &QHeaderView::sectionMoved, this, [this, hh](int, int oldVisual, int newVisual) {
        const QSignalBlocker block(hh);
        hh->moveSection(newVisual, oldVisual);
        m_model->moveGridColumn(oldVisual, newVisual);
    });
    QHeaderView *vh = ui->StringGrid1->verticalHeader();
    connect(vh, &QHeaderView::sectionMoved, this, [this, vh](int, int oldVisual, int newVisual) {
        const QSignalBlocker block(vh);
        vh->moveSection(newVisual, oldVisual);
        // Rows go through gridRow to turn a view row into a working grid row; columns are used as
        // they come.
        m_model->moveGridRow(WorkingGridModel::gridRow(oldVisual), WorkingGridModel::gridRow(newVisual));
    });
    // Sets the sort tooltips and title for the starting column.
    currentColumnChanged();
}

TFormAntStGrf::~TFormAntStGrf()
{
    delete ui;
}

void TFormAntStGrf::setup(const PrintGridRequest &request)
{
    m_leftColumns = request.leftColumns;
    m_separatorRow = request.separatorRow;
    m_configPath = GridPrintDstPath(request.configName);
    GridPrintParams p;
    ReadGridPrintDst(m_configPath, p);
    // An orientation of 0 or 1 in the request overrides the file; any other value keeps the stored
    // one.
    if (request.orientation == 0 || request.orientation == 1)
        p.previewOrientation = request.orientation;
    // Mode 2 turns printing on, 1 turns it off, and 0 keeps the file's choice; the closing follows
    // the same rule.
    if (request.headingMode == 1 || request.headingMode == 2)
        p.headingPrint = request.headingMode == 2;
    if (request.closingMode == 1 || request.closingMode == 2)
        p.closingPrint = request.closingMode == 2;
    paramsToWindow(p);
    ui->Edit_Titolo->setText(request.title);
    // The heading and closing texts come from note files 1 and 2, and only when their mode is
    // above 0.
    ui->Memo_Intestazione->setPlainText(request.headingMode > 0 ? ReadNoteFile(1).join(QLatin1Char('\n')) : QString());
    ui->Memo_Chiusura->setPlainText(request.closingMode > 0 ? ReadNoteFile(2).join(QLatin1Char('\n')) : QString());

    const TextGrid working = BuildWorkingGrid(request);
    m_model->setLeftColumns(request.leftColumns);
    m_model->setGrid(working);
    ui->CheckListBox_Dati->clear();
    for (int c = 0; c < working.columnCount(); ++c) {
        // Each list entry is the trimmed title in working row 1, ticked as the request's mask says
        // for that column.
        auto *item = new QListWidgetItem(TrimText(working.cell(1, c)), ui->CheckListBox_Dati);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(MaskTicks(request.mask, c) ? Qt::Checked : Qt::Unchecked);
    }
    // Until done runs, resultMask returns the request's mask rebuilt for the working columns.
    m_mask = MaskFromTicks([&] {
        QList<bool> t;
        for (int c = 0; c < working.columnCount(); ++c)
            t.append(MaskTicks(request.mask, c));
        return t;
    }());

    // Column widths fitted to the titles and the first rows (a long table is not measured whole).
    const QFontMetrics fm(ui->StringGrid1->font());
    // Rows 1 to 301 are measured: the titles and up to 300 data rows under them.
    const int sampleRows = std::min(working.rowCount(), 302);
    for (int c = 0; c < working.columnCount(); ++c) {
        // Each column is at least 24 and at most 320 pixels wide, with 12 pixels added to the
        // widest text; a 100 pixel text gives 112.
        int width = 24;
        for (int r = 1; r < sampleRows; ++r)
            width = std::max(width, fm.horizontalAdvance(working.cell(r, c)) + 12);
        ui->StringGrid1->setColumnWidth(c, std::min(width, 320));
    }
    ui->PageControl1->setCurrentWidget(ui->TabSheet_Parametri);
    currentColumnChanged();
}

void TFormAntStGrf::paramsToWindow(const GridPrintParams &p)
{
    // m_params keeps the fields that have no control, so paramsFromWindow can carry them back.
    m_params = p;
    ui->SpinEdit_Copie->setValue(p.copies);
    ui->SpinEdit_MargineSx->setValue(p.marginLeft);
    ui->SpinEdit_MargineDx->setValue(p.marginRight);
    ui->SpinEdit_MargineSup->setValue(p.marginTop);
    ui->SpinEdit_MargineInf->setValue(p.marginBottom);
    ui->ComboBox_Interlinea->setCurrentText(LineSpacingText(p.lineSpacing));
    ui->SpinEdit_SpazioBlocchi->setValue(p.blockSpacing);
    ui->SpinEdit_AumentoCar->setValue(p.fontSizeChange);
    // The zoom is clamped to the slider range, so an out-of-range stored value is not passed to
    // the control.
    ui->TrackBar_Zoom->setValue(std::clamp(p.previewZoom, PreviewZoomMin, PreviewZoomMax));
    (p.previewOrientation == 1 ? ui->RadioButton_Orizzontale : ui->RadioButton_Verticale)->setChecked(true);
    ui->CheckBox_StampaChiu->setChecked(p.closingPrint);
    ui->CheckBox_StampaInt->setChecked(p.headingPrint);
    ui->CheckBox_OgniPagina->setChecked(p.headingEveryPage);
    ui->CheckBox_BordoInt->setChecked(p.headingBorder);
    ui->CheckBox_BordoChiu->setChecked(p.closingBorder);
    ui->CheckBox_Griglia->setChecked(p.printGrid);
    ui->CheckBox_Media->setChecked(p.averageColumns);
    ui->SpinEdit_MaxCar->setValue(p.maxColumnChars);
    ui->CheckBox_Tronca->setChecked(p.truncate);
    (CurrentPrintMode() == PrintMode::Text ? ui->RadioButton_TestoWord : ui->RadioButton_Tabellare)->setChecked(true);
    updateLineColourButton();
}

bool TFormAntStGrf::paramsFromWindow(GridPrintParams &p) const
{
    // Starts from m_params so fonts and colour pass through unchanged. The spacing is read last,
    // so on failure p still holds every other control's value together with m_params' spacing.
    p = m_params;
    p.copies = ui->SpinEdit_Copie->value();
    p.marginLeft = ui->SpinEdit_MargineSx->value();
    p.marginRight = ui->SpinEdit_MargineDx->value();
    p.marginTop = ui->SpinEdit_MargineSup->value();
    p.marginBottom = ui->SpinEdit_MargineInf->value();
    p.blockSpacing = ui->SpinEdit_SpazioBlocchi->value();
    p.fontSizeChange = ui->SpinEdit_AumentoCar->value();
    p.previewZoom = ui->TrackBar_Zoom->value();
    p.previewOrientation = ui->RadioButton_Orizzontale->isChecked() ? 1 : 0;
    p.closingPrint = ui->CheckBox_StampaChiu->isChecked();
    p.headingPrint = ui->CheckBox_StampaInt->isChecked();
    p.headingEveryPage = ui->CheckBox_OgniPagina->isChecked();
    p.headingBorder = ui->CheckBox_BordoInt->isChecked();
    p.closingBorder = ui->CheckBox_BordoChiu->isChecked();
    p.printGrid = ui->CheckBox_Griglia->isChecked();
    p.averageColumns = ui->CheckBox_Media->isChecked();
    p.maxColumnChars = ui->SpinEdit_MaxCar->value();
    p.truncate = ui->CheckBox_Tronca->isChecked();
    double spacing = 0;
    if (!ParseLineSpacing(ui->ComboBox_Interlinea->currentText(), spacing))
        return false;
    p.lineSpacing = spacing;
    return true;
}

// The column order is the identity because header moves are applied to the model itself; the ticks
// follow the list, which is in the same column order.
PrintTable TFormAntStGrf::printTable() const
{
    const TextGrid &g = m_model->grid();
    QList<int> order;
    for (int c = 0; c < g.columnCount(); ++c)
        order.append(c);
    QList<bool> ticks;
    for (int i = 0; i < ui->CheckListBox_Dati->count(); ++i)
        ticks.append(ui->CheckListBox_Dati->item(i)->checkState() == Qt::Checked);
    return BuildPrintTable(g, order, ticks, m_leftColumns, g.rowCount() - 1, m_separatorRow);
}

bool TFormAntStGrf::documentFromWindow(GridPrintDocument &doc) const
{
    if (!paramsFromWindow(doc.params)) {
        ShowError(QStringLiteral("interlinea errata"));
        return false;
    }
    doc.title = ui->Edit_Titolo->text();
    const QString heading = ui->Memo_Intestazione->toPlainText();
    const QString closing = ui->Memo_Chiusura->toPlainText();
    // An empty memo gives no lines rather than one empty line.
    doc.heading = heading.isEmpty() ? QStringList() : heading.split(QLatin1Char('\n'));
    doc.closing = closing.isEmpty() ? QStringList() : closing.split(QLatin1Char('\n'));
    doc.table = printTable();
    return true;
}

GridPrintConfiguration TFormAntStGrf::configurationFromWindow() const
{
    GridPrintConfiguration c;
    // A spacing that does not parse falls back to the held one, while the raw combo text is still
    // stored in lineSpacingText.
    if (!paramsFromWindow(c.params))
        c.params.lineSpacing = m_params.lineSpacing;
    c.editFirstRowColumn = ui->CheckBox_ModDati->isChecked();
    QList<bool> ticks;
    for (int i = 0; i < ui->CheckListBox_Dati->count(); ++i)
        ticks.append(ui->CheckListBox_Dati->item(i)->checkState() == Qt::Checked);
    c.mask = MaskFromTicks(ticks);
    c.lineSpacingText = ui->ComboBox_Interlinea->currentText();
    c.title = ui->Edit_Titolo->text();
    // The print mode is stored as 0 for text and 1 for table.
    c.printMode = ui->RadioButton_TestoWord->isChecked() ? 0 : 1;
    return c;
}

void TFormAntStGrf::configurationToWindow(const GridPrintConfiguration &c)
{
    GridPrintParams p = c.params;
    double spacing = 0;
    // The saved text sets the spacing when it parses; afterwards the combo is set to the saved
    // text itself, replacing the text paramsToWindow derived from the number.
    if (ParseLineSpacing(c.lineSpacingText, spacing))
        p.lineSpacing = spacing;
    paramsToWindow(p);
    ui->ComboBox_Interlinea->setCurrentText(c.lineSpacingText);
    ui->CheckBox_ModDati->setChecked(c.editFirstRowColumn);
    for (int i = 0; i < ui->CheckListBox_Dati->count(); ++i) {
        // An empty mask ticks all; entries the stored mask does not reach stay unticked.
        const bool tick = c.mask.isEmpty() || (i < c.mask.size() && c.mask.at(i) == QLatin1Char('S'));
        // With mask "SN" and three columns, the ticks are on, off, off.
        ui->CheckListBox_Dati->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    }
    ui->Edit_Titolo->setText(c.title);
    (c.printMode == 0 ? ui->RadioButton_TestoWord : ui->RadioButton_Tabellare)->setChecked(true);
}

void TFormAntStGrf::updateLineColourButton()
{
    const QColor c = ColourFromInt(m_params.lineColour);
    // The line colour is shown as the button's 3 pixel border.
    ui->Button_ColoreLinee->setStyleSheet(QStringLiteral("QPushButton { border: 3px solid %1; padding: 3px; }")
                                              .arg(c.name()));
}

void TFormAntStGrf::pickFont(PrintFont &pf)
{
    QFont f = pf.font();
    // The picked font replaces the old one while pf.colour is kept.
    if (PickFont(this, f))
        pf = PrintFont::fromFont(f, pf.colour);
}

void TFormAntStGrf::pickFontColour(PrintFont &pf)
{
    QColor c = ColourFromInt(pf.colour);
    if (PickColour(this, c))
        pf.colour = ColourToInt(c);
}

// ---------------------------------------------------------------------------
// Output

void TFormAntStGrf::AnteprimaClick()
{
    GridPrintDocument doc;
    if (!documentFromWindow(doc))
        return;
    // The wait cursor covers only building the preview, not its modal run.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    GridPreviewWindow preview(doc, doc.params.previewOrientation, doc.params.previewZoom, this);
    QApplication::restoreOverrideCursor();
    // The page check is done while the preview is built, so the warning appears before the preview
    // opens.
    if (preview.view()->pageTooSmall())
        ShowWarning(QStringLiteral("Pagina troppo piccola per i dati: ridurre i margini o i caratteri"));
    preview.exec();
}

bool TFormAntStGrf::printOn(QPrinter &printer)
{
    GridPrintDocument doc;
    if (!documentFromWindow(doc))
        return false;
    // The orientation is read from the printer after the print dialog, so the user's choice there
    // wins over the window's setting.
    const int orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    // A4 with zero margins and full page gives the layout the whole sheet; it receives the
    // window's parameters through PagedDevice.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      orientation ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    // The loop below makes the copies, so the driver is asked for one.
    printer.setCopyCount(1);
    const QString title = doc.title.isEmpty() ? QStringLiteral("Stampa") : doc.title;
    printer.setDocName(title);
    bool tooSmall = false;
    // Each copy is its own job; the first that fails ends the loop.
    for (int copy = 0; copy < std::max(1, doc.params.copies); ++copy) {
        QPainter painter;
        if (!painter.begin(&printer)) {
            ShowError(QStringLiteral("Durante la stampa"));
            return false;
        }
        // A new layout for each copy starts that copy from the first page; newPage is the callback
        // it uses between pages.
        GridPrintLayout layout(doc, PagedDevice(&printer, doc.params, true), orientation);
        const GridLayoutResult r = layout.drawAll(painter, [&] { return printer.newPage(); });
        // Only the last copy's flag is kept, as every copy draws the same document.
        tooSmall = r.pageTooSmall;
        const bool ended = painter.end();
        // If end fails or the printer is in error or aborted state, the job is cancelled and no
        // further copies are made.
        if (!ended || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
            printer.abort();
            ShowError(QStringLiteral("Durante la stampa"));
            return false;
        }
    }
    if (tooSmall)
        ShowWarning(QStringLiteral("Pagina troppo piccola per i dati: ridurre i margini o i caratteri"));
    return true;
}

void TFormAntStGrf::StampaClick()
{
    GridPrintParams p;
    // The parameters are read here only to set the dialog's starting orientation; printOn reads
    // them again.
    if (!paramsFromWindow(p)) {
        ShowError(QStringLiteral("interlinea errata"));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      p.previewOrientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    // A cancelled dialog prints nothing.
    if (!AskPrintDialog(this, printer))
        return;
    printOn(printer);
}

void TFormAntStGrf::EsportaClick()
{
#ifdef QUARZ_HAVE_EXPORT
    TextGrid data = m_model->grid();
    // Only the copy is trimmed, not the working grid, so the titles row becomes the first exported
    // row.
    if (!data.rows.isEmpty())
        data.rows.removeFirst(); // the source column numbers are not data
    ExportGrid(data, ui->Edit_Titolo->text(), this);
#endif
}

void TFormAntStGrf::InsIntestazClick()
{
    // The button works once per opening: it ticks heading printing and disables itself.
    ui->CheckBox_StampaInt->setChecked(true);
    ui->BitBtn_InsIntestaz->setEnabled(false);
    const QString first = MixGlobal().letterhead.value(0);
    const QString heading = ui->Memo_Intestazione->toPlainText();
    // When the first letterhead line is not blank and is already in the heading, the letterhead is
    // not added again.
    if (NotBlank(first) && heading.contains(first))
        return;
    const QStringList lines = LetterheadLines();
    if (lines.isEmpty())
        return;
    // The letterhead goes on top, and any existing heading follows on a new line.
    ui->Memo_Intestazione->setPlainText(lines.join(QLatin1Char('\n')) +
                                        (heading.isEmpty() ? QString() : QStringLiteral("\n") + heading));
}

void TFormAntStGrf::MemorizzaClick()
{
    StoreGridPrintConfiguration(configurationFromWindow(), this);
}

void TFormAntStGrf::CaricaClick()
{
    // Starts from the current window values, so any field the file lacks keeps its present value.
    GridPrintConfiguration c = configurationFromWindow();
    if (LoadGridPrintConfiguration(c, this))
        configurationToWindow(c);
}

namespace {
ChooseFileRequest ConfigurationChoice(bool store)
{
    ChooseFileRequest r;
    r.storeMode = store;
    r.deleteAllowed = true;
    r.extension = GridConfigurationExtension();
    // The chooser proposes the name last stored or loaded.
    r.defaultName = LastUsed().lastPrintConfiguration;
    return r;
}
} // namespace

bool StoreGridPrintConfiguration(const GridPrintConfiguration &c, QWidget *parent)
{
    QString path;
    if (!ChooseFile(ConfigurationChoice(true), path, parent))
        return false;
    // The name is remembered before writing, so it is kept even when the write fails.
    LastUsed().lastPrintConfiguration = BaseNameSafe(path);
    return WriteGridConfiguration(path, c);
}

bool LoadGridPrintConfiguration(GridPrintConfiguration &c, QWidget *parent)
{
    QString path;
    if (!ChooseFile(ConfigurationChoice(false), path, parent))
        return false;
    if (!ReadGridConfiguration(path, c))
        return false;
    // Here the name is remembered only after the file has been read.
    LastUsed().lastPrintConfiguration = BaseNameSafe(path);
    return true;
}

// ---------------------------------------------------------------------------
// " Dati " page

void TFormAntStGrf::currentColumnChanged()
{
    const QModelIndex cur = ui->StringGrid1->currentIndex();
    // With no current cell the first column is used; its title is the trimmed text in working row
    // 1.
    const int column = cur.isValid() ? cur.column() : 0;
    const QString title = TrimText(m_model->grid().cell(1, column));
    const QString quoted = QLatin1Char('"') + title + QLatin1Char('"');
    ui->Button_OrdCresc->setToolTip(QStringLiteral("Ordinamento Crescente rispetto alla colonna ") + quoted);
    ui->Button_OrdDecr->setToolTip(QStringLiteral("Ordinamento Decrescente rispetto alla colonna ") + quoted);
    ui->GroupBox_Ordina->setTitle(QStringLiteral("Ordina x ") + ShortTitle(title));
    ui->GroupBox_Ordina->setToolTip(QStringLiteral("Ordina rispetto alla colonna ") + quoted);
}

void TFormAntStGrf::OrdinaClick(bool ascending)
{
    TextGrid &g = m_model->grid();
    const QModelIndex cur = ui->StringGrid1->currentIndex();
    const int column = cur.isValid() ? cur.column() : 0;
    const int last = g.lastNonEmptyRow();
    // Data starts at row 2, so when the last filled row is below 3 there is at most one data row
    // to sort.
    if (last < 3)
        return;
    // When the last filled row reaches LongSortRows the user is asked first; answering no leaves
    // the grid unchanged.
    if (last >= LongSortRows && !AskYesNo(QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?")))
        return;
    // Only rows 2 to last are sorted, so the two header rows and any empty rows at the end stay
    // where they are.
    SortGridRows(g, column, 2, last, 2, 2, ascending ? 1 : 0);
    m_model->refresh();
    // The cursor returns to the same view row in the sort column; with no current cell it goes to
    // row 0.
    ui->StringGrid1->setCurrentIndex(m_model->index(std::max(0, cur.row()), column));
}

int TFormAntStGrf::dataRowCount() const
{
    // Counts the rows below the two header rows, never below 0.
    return std::max(0, m_model->grid().rowCount() - 2);
}

void TFormAntStGrf::InsRigaClick()
{
    const QModelIndex cur = ui->StringGrid1->currentIndex();
    if (!cur.isValid())
        return;
    const int row = WorkingGridModel::gridRow(cur.row());
    // Insertion is refused on the two header rows: column numbers and titles.
    if (row < 2)
        return;
    m_model->insertGridRow(row);
    renumber();
    // The cursor is put back at the same view position.
    ui->StringGrid1->setCurrentIndex(m_model->index(cur.row(), cur.column()));
}

void TFormAntStGrf::CancRigaClick()
{
    const QModelIndex cur = ui->StringGrid1->currentIndex();
    if (!cur.isValid())
        return;
    const int row = WorkingGridModel::gridRow(cur.row());
    // Deletion is refused on the two header rows.
    if (row < 2)
        return;
    // Fewer than 4 rows means only row 2 holds data, so it is cleared instead of removed and the
    // grid keeps one data row.
    if (m_model->grid().rowCount() < 4)
        m_model->clearGridRow(m_model->grid().rowCount() - 1);
    else
        m_model->removeGridRow(row);
    renumber();
}

void TFormAntStGrf::renumber()
{
    // Renumbering happens only while the checkbox is ticked; column 0 of each data row then gets
    // its position, so row 2 becomes 1.
    if (!ui->CheckBox_Rinumera->isChecked())
        return;
    TextGrid &g = m_model->grid();
    for (int r = 2; r < g.rowCount(); ++r)
        g.setCell(r, 0, FormatNumber(1, false, r - 1));
    m_model->refresh();
}

void TFormAntStGrf::InvertTicks()
{
    QListWidget *list = ui->CheckListBox_Dati;
    if (list->count() == 0)
        return;
    // Every entry takes the opposite of the first entry's state, so a mixed list becomes uniform:
    // if the first is ticked, all become unticked.
    const Qt::CheckState state = list->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(state);
}

bool TFormAntStGrf::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->GroupBox_DatiDaStampare && event->type() == QEvent::MouseButtonPress) {
        InvertTicks();
        // The press is consumed, so the group box does not handle it further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString TFormAntStGrf::resultMask() const
{
    return m_mask;
}

void TFormAntStGrf::done(int r)
{
    // done runs for accept and reject alike; the flag keeps the saving to one pass if done is
    // reached again.
    if (!m_closed) {
        m_closed = true;
        SetPrintMode(ui->RadioButton_TestoWord->isChecked() ? PrintMode::Text : PrintMode::Table);
        GridPrintParams p;
        // An unreadable spacing falls back to the held value, so the file is still written.
        if (!paramsFromWindow(p))
            p.lineSpacing = m_params.lineSpacing;
        WriteGridPrintDst(m_configPath, p);
        QList<bool> ticks;
        for (int i = 0; i < ui->CheckListBox_Dati->count(); ++i)
            ticks.append(ui->CheckListBox_Dati->item(i)->checkState() == Qt::Checked);
        // The mask is rebuilt from the final ticks, so the caller gets the user's column choice.
        m_mask = MaskFromTicks(ticks);
    }
    QDialog::done(r);
}

QString PrintGrid(const PrintGridRequest &request, QWidget *parent)
{
    TFormAntStGrf form(parent);
    form.setup(request);
    form.exec();
    // The mask is read after exec, when done has rebuilt it from the ticks.
    return form.resultMask();
}
