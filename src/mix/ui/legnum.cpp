/*
 * Modal dialog that picks the year and, when asked, the number of a delivery note;
 * PickDeliveryNote runs it and writes the chosen values into the global mix state. The year starts
 * from the global current year, and the number from the global current number. propose() may
 * replace the number with a next record number, at start and whenever the year changes. Prec and
 * Succ step the number's digits, and Elenco puts in the name of an existing record file from the
 * year's folder, without its prefix. Ok accepts only a number that passes two checks.
 */
#include "mix/ui/legnum.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/shellservices.h"
#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/ui/recordfiledialog.h"

TForm_LegNum::TForm_LegNum(const QString &title, bool showNumber, bool proposeNext, QWidget *parent)
    : QDialog(parent)
    , m_showNumber(showNumber)
    , m_proposeNext(proposeNext)
{
    setObjectName(QStringLiteral("Form_LegNum"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Mix Caricato") : title);
    setModal(true);
    FillBackground(this, WindowColour());

    auto *grid = new QGridLayout;
    auto *label1 = new QLabel(QStringLiteral("Anno"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("SpinEdit_Anno"));
    // QSpinBox clamps any value outside 1900…2899, so a stored year out of that range shows as the
    // nearest bound.
    m_year->setRange(1900, 2899);
    // A current year of zero or less means none has been chosen yet, so today's year is used.
    m_year->setValue(MixGlobal().currentYear > 0 ? MixGlobal().currentYear : MixGlobal().todayYear);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_year, 0, 1);

    auto *label2 = new QLabel(QStringLiteral(" Rif. ") + MixGlobal().shared.captionDeliveryNote + QStringLiteral(" N."),
                              this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_number = new QLineEdit(MixGlobal().currentNumber, this);
    m_number->setObjectName(QStringLiteral("Edit_DdT"));
    auto *prec = MakeButton(this, QStringLiteral("BitBtn_Prec"), QStringLiteral("Prec"));
    auto *succ = MakeButton(this, QStringLiteral("BitBtn_Succ"), QStringLiteral("Succ"));
    auto *list = MakeButton(this, QStringLiteral("BitBtn_Elenco"), QStringLiteral("Elenco"));
    grid->addWidget(label2, 1, 0);
    grid->addWidget(m_number, 1, 1);
    auto *steps = new QHBoxLayout;
    steps->addWidget(prec);
    steps->addWidget(succ);
    steps->addWidget(list);
    grid->addLayout(steps, 2, 1);

    // With showNumber false only the year is asked; propose() and both Ok checks then skip the
    // number, and PickDeliveryNote leaves the current number alone.
    label2->setVisible(showNumber);
    m_number->setVisible(showNumber);
    prec->setVisible(showNumber);
    succ->setVisible(showNumber);
    // This rights check is quiet, so the button is only hidden when the right is missing; the
    // click repeats the check and may ask for the password.
    list->setVisible(showNumber && ShellCheckRight(5, false, false));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    FillBackground(panel, PlainPanelColour());
    auto *buttons = new QHBoxLayout(panel);
    auto *ok = MakeButton(panel, QStringLiteral("BitBtn_Ok"), QStringLiteral("Ok"));
    auto *cancel = MakeButton(panel, QStringLiteral("BitBtn_Annulla"), QStringLiteral("Annulla"));
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addStretch();
    lay->addWidget(panel);

    connect(ok, &QPushButton::clicked, this, [this] {
        // A number that leaves nothing for the file name would share one file with every such number.
        if (m_showNumber && IsBlank(FileNameSafe(m_number->text()))) {
            ShowWarning(QStringLiteral("Numero ") + MixGlobal().shared.captionDeliveryNote + QStringLiteral(" non valido"));
            m_number->setFocus();
            return;
        }
        // The number names the record file: a very long one cannot be saved.
        if (m_showNumber && TrimText(m_number->text()).size() > kMaxRecordNumberLength) {
            ShowWarning(QStringLiteral("Numero ") + MixGlobal().shared.captionDeliveryNote
                        + QStringLiteral(" troppo lungo: al massimo ") + IntText(kMaxRecordNumberLength)
                        + QStringLiteral(" caratteri"));
            m_number->setFocus();
            // Selecting the whole text lets the user retype the number at once.
            m_number->selectAll();
            return;
        }
        // Reached only when both checks pass, or when the number is hidden.
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(prec, &QPushButton::clicked, this, &TForm_LegNum::BitBtn_PrecClick);
    connect(succ, &QPushButton::clicked, this, &TForm_LegNum::BitBtn_SuccClick);
    connect(list, &QPushButton::clicked, this, &TForm_LegNum::BitBtn_ElencoClick);
    // Every year change proposes again; with proposeNext false this only fills a blank field, so a
    // typed number survives a year change.
    connect(m_year, &QSpinBox::valueChanged, this, [this] { propose(); });

    // The year was set before this signal was connected, so the first proposal is made here by
    // hand.
    propose();
    if (showNumber) {
        m_number->setFocus();
        m_number->selectAll();
    }
    // The height comes from the layout after the hidden rows are taken out, so a year-only dialog
    // is shorter; the width is fixed at 360.
    resize(360, sizeHint().height());
}

int TForm_LegNum::year() const
{
    return m_year->value();
}

QString TForm_LegNum::number() const
{
    return m_number->text();
}

// With proposeNext the field is always overwritten by NextRecordNumber for the shown year;
// otherwise it is filled only when blank. For example, with proposeNext false a field holding "12"
// keeps "12".
void TForm_LegNum::propose()
{
    if (!m_showNumber)
        return;
    if (m_proposeNext || IsBlank(m_number->text()))
        m_number->setText(RecordNumberText(NextRecordNumber(m_year->value(), m_proposeNext)));
}

void TForm_LegNum::stepNumber(int delta)
{
    // Only the digits of the field are parsed, then the step is added and the result is formatted
    // with RecordNumberText; for example "12" with Prec gives RecordNumberText(11).
    const int n = ParseIntQuiet(DigitsOnly(m_number->text()));
    m_number->setText(RecordNumberText(n + delta));
}

void TForm_LegNum::BitBtn_PrecClick()
{
    stepNumber(-1);
}

void TForm_LegNum::BitBtn_SuccClick()
{
    stepNumber(1);
}

void TForm_LegNum::BitBtn_ElencoClick()
{
    // Shown by a quiet check; a protected right asks for the password here.
    if (!ShellCheckRight(5, false, true))
        return;
    RecordFileChoice c;
    // The list offers the record files of the year shown in the spin box, not of the current
    // global year.
    c.folder = YearFolder(m_year->value());
    c.prefix = QStringLiteral("MixCar_");
    c.extension = QStringLiteral("Rmc");
    c.caption = windowTitle();
    c.actionCaption = QStringLiteral("Seleziona");
    c.defaultName = m_number->text();
    const QString path = ChooseRecordFile(this, c);
    // Cancelling leaves the number field unchanged.
    if (path.isEmpty())
        return;
    // completeBaseName drops the extension, and the prefix is removed regardless of case; for
    // example ".../mixcar_42.Rmc" gives "42".
    QString base = QFileInfo(path).completeBaseName();
    if (base.startsWith(c.prefix, Qt::CaseInsensitive))
        base = base.mid(c.prefix.size());
    m_number->setText(base);
}

bool PickDeliveryNote(const QString &title, bool showNumber, bool proposeNext)
{
    MixGlobalState &g = MixGlobal();
    // Kept so a cancelled pick leaves the current year as it was before the dialog ran.
    const int savedYear = g.currentYear;
    TForm_LegNum dlg(title, showNumber, proposeNext);
    if (dlg.exec() == QDialog::Accepted) {
        g.currentYear = dlg.year();
        if (showNumber)
            g.currentNumber = TrimText(dlg.number());
        return true;
    }
    g.currentYear = savedYear;
    return false;
}
