/*
 * A dialog that edits the text-print parameters and the column selection. setup applies the limits
 * to the shared TextPrintParameters, shows them, and lists the column titles from row 0 with ticks
 * taken from the mask. The page set-up button writes the landscape state straight into the shared
 * parameters as soon as it is confirmed. On closing, done sets the print mode whenever the mode
 * choice is shown, cancel included. Only on acceptance does it copy the controls back and apply
 * the limits again. EditTextPrintParameters wraps the dialog and hands back the new mask only when
 * it is accepted.
 */
#include "tableprint/ui/tformanstparametri.h"

#include "ui_tformanstparametri.h"

#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>

#include "foundation/colours.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "tableprint/printmode.h"
#include "tableprint/textprint.h"
#include "tableprint/ui/textprinter.h"

TFormAnStParametri::TFormAnStParametri(QWidget *parent) : QDialog(parent), ui(new Ui::TFormAnStParametri)
{
    ui->setupUi(this);
    FillBackground(this, WindowColour());
    // A click on this label inverts all column ticks (see eventFilter).
    ui->Label_Dati->installEventFilter(this);
    connect(ui->CheckBox_PiuRighe, &QCheckBox::toggled, this, [this] { updateGroups(); });
    // Keeps the extra-line count consistent with the split box: at least 1 while splitting, 0
    // otherwise.
    connect(ui->CheckBox_Dividi, &QCheckBox::toggled, this, [this](bool on) {
        // At least one extra line while splitting, none otherwise.
        if (on && ui->SpinEdit_RigheAgg->value() < 1)
            ui->SpinEdit_RigheAgg->setValue(1);
        if (!on)
            ui->SpinEdit_RigheAgg->setValue(0);
        updateGroups();
    });
    connect(ui->Button_Stampante, &QPushButton::clicked, this, [this] { ImpostaStampanteClick(); });
    // Both buttons open the same printer set-up.
    connect(ui->Button_Foglio, &QPushButton::clicked, this, [this] { ImpostaStampanteClick(); });
    connect(ui->Button_SelTutti, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(ui->Button_DeselTutti, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(ui->BitBtn_OK, &QPushButton::clicked, this, [this] { accept(); });
    connect(ui->BitBtn_Annulla, &QPushButton::clicked, this, [this] { reject(); });
}

TFormAnStParametri::~TFormAnStParametri()
{
    delete ui;
}

void TFormAnStParametri::setup(const TextGrid &grid, int firstColumn, int lastColumn, bool showPrintMode,
                               const QString &mask)
{
    // Limits are applied to the stored values first, so the controls show the corrected values.
    ApplyTextPrintLimits(TextPrintParameters());
    showValues();
    ui->CheckListBox1->clear();
    for (int c = 0; c < grid.columnCount(); ++c) {
        auto *item = new QListWidgetItem(TrimText(grid.cell(0, c)), ui->CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Mask character 'S' ticks a column. Columns past the end of the mask are ticked when they
        // lie within firstColumn..lastColumn. With mask "SN", five columns, first 0 and last 4,
        // the ticks are column 0, then not column 1, then columns 2 to 4.
        const bool ticked = c < mask.size() ? mask[c] == u'S' : (c >= firstColumn && c <= lastColumn);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    ui->RadioGroup_ProssimaStampa->setVisible(showPrintMode);
    (CurrentPrintMode() == PrintMode::Text ? ui->RadioButton_TestoWord : ui->RadioButton_Tabellare)->setChecked(true);
}

void TFormAnStParametri::showValues()
{
    const TextPrintParams &p = TextPrintParameters();
    ui->SpinEdit_LargFoglio->setValue(p.sheetWidthPortrait);
    ui->SpinEdit_LargFoglioOriz->setValue(p.sheetWidthLandscape);
    ui->SpinEdit_DimCar->setValue(p.fontSize);
    ui->SpinEdit_Interlinea->setValue(p.lineSpacing);
    ui->CheckBox_RigaOriz->setChecked(p.horizontalRule);
    ui->CheckBox_RigaVert->setChecked(p.verticalRule);
    ui->CheckBox_PiuRighe->setChecked(p.stacked);
    ui->SpinEdit_RigheAgg->setValue(p.extraLines);
    // The split box is derived from the count. Clearing it fires the toggled handler, which sets
    // the count to 0; ticking it leaves a count of 1 or more unchanged.
    ui->CheckBox_Dividi->setChecked(p.extraLines > 0);
    ui->CheckBox_Tronca->setChecked(p.truncateWords);
    showLandscapeState();
    updateGroups();
}

void TFormAnStParametri::showLandscapeState()
{
    const bool landscape = TextPrintParameters().landscape;
    // Only the width for the current orientation is shown, but both widths are taken back on
    // acceptance.
    ui->SpinEdit_LargFoglio->setVisible(!landscape);
    ui->SpinEdit_LargFoglioOriz->setVisible(landscape);
    ui->Button_Foglio->setText(landscape ? QStringLiteral("Foglio Orizzontale") : QStringLiteral("Foglio Verticale"));
}

void TFormAnStParametri::updateGroups()
{
    // The split group is hidden while lines are stacked; its values are still taken back on
    // acceptance.
    ui->GroupBox_Dividi->setVisible(!ui->CheckBox_PiuRighe->isChecked());
    const bool split = ui->CheckBox_Dividi->isChecked();
    ui->Label_RigheAgg->setVisible(split);
    ui->SpinEdit_RigheAgg->setVisible(split);
    ui->CheckBox_Tronca->setVisible(split);
}

void TFormAnStParametri::ImpostaStampanteClick()
{
    if (!RunTextPrinterSetup(this))
        return;
    // Written to the shared parameters at once, so a later cancel of this dialog keeps the new
    // orientation.
    TextPrintParameters().landscape = TextPrintPrinter().pageLayout().orientation() == QPageLayout::Landscape;
    showLandscapeState();
}

QString TFormAnStParametri::mask() const
{
    QString m;
    for (int i = 0; i < ui->CheckListBox1->count(); ++i)
        m += FlagSN(ui->CheckListBox1->item(i)->checkState() == Qt::Checked);
    return m;
}

void TFormAnStParametri::takeValues()
{
    TextPrintParams &p = TextPrintParameters();
    p.sheetWidthPortrait = ui->SpinEdit_LargFoglio->value();
    p.sheetWidthLandscape = ui->SpinEdit_LargFoglioOriz->value();
    p.fontSize = ui->SpinEdit_DimCar->value();
    p.lineSpacing = ui->SpinEdit_Interlinea->value();
    p.horizontalRule = ui->CheckBox_RigaOriz->isChecked();
    p.verticalRule = ui->CheckBox_RigaVert->isChecked();
    p.stacked = ui->CheckBox_PiuRighe->isChecked();
    // At least one extra line while splitting; 0 when the split box is clear, whatever the spin
    // box holds.
    p.extraLines = ui->CheckBox_Dividi->isChecked() ? std::max(1, ui->SpinEdit_RigheAgg->value()) : 0;
    p.truncateWords = ui->CheckBox_Tronca->isChecked();
    // The limits are applied again after the values are stored.
    ApplyTextPrintLimits(p);
}

void TFormAnStParametri::selectAll(bool on)
{
    for (int i = 0; i < ui->CheckListBox1->count(); ++i)
        ui->CheckListBox1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TFormAnStParametri::invertTicks()
{
    if (ui->CheckListBox1->count() == 0)
        return;
    // The first item alone decides the direction: if it is ticked every item is cleared, otherwise
    // every item is ticked.
    selectAll(ui->CheckListBox1->item(0)->checkState() != Qt::Checked);
}

bool TFormAnStParametri::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Label_Dati && event->type() == QEvent::MouseButtonRelease) {
        invertTicks();
        // Consumed so that the label does nothing else with the click.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAnStParametri::done(int r)
{
    // isVisibleTo checks the group against the dialog itself, so the check holds while the dialog
    // is closing. The mode is set on cancel as well.
    if (ui->RadioGroup_ProssimaStampa->isVisibleTo(this))
        SetPrintMode(ui->RadioButton_TestoWord->isChecked() ? PrintMode::Text : PrintMode::Table);
    if (r == QDialog::Accepted)
        takeValues();
    QDialog::done(r);
}

bool EditTextPrintParameters(const TextGrid &grid, int firstColumn, int lastColumn, bool showPrintMode, QString &mask,
                             QWidget *parent)
{
    TFormAnStParametri form(parent);
    form.setup(grid, firstColumn, lastColumn, showPrintMode, mask);
    // Centred over the parent before it is shown.
    CentreWindowOver(&form, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The caller's mask is replaced only when the dialog was accepted.
    mask = form.mask();
    return true;
}
