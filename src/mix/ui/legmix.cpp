/*
 * Edits the five aggregate percentages carried in a MixPercentEdit through a modal dialog. The
 * constructor builds one row per aggregate from the struct's names, texts and visible flags.
 * Leaving a field reformats it with percentCode and refreshes the total. Ok, or Progetto (which
 * first fills the design values), marks the edit confirmed. EditMixPercentages clears the outcome
 * flags, runs the dialog and copies the field texts back into the struct only when it was
 * confirmed.
 */
#include "mix/ui/legmix.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/ui/windowsetup.h"

TForm_LegMix::TForm_LegMix(MixPercentEdit &edit, QWidget *parent)
    : QDialog(parent)
    , m_edit(edit)
{
    setObjectName(QStringLiteral("Form_LegMix"));
    setWindowTitle(QStringLiteral("Percentuali Mix Inerti"));
    setModal(true);
    FillBackground(this, WindowColour());

    auto *grid = new QGridLayout;
    // Hidden rows are still created and stored in m_fields, so later loops can index all five
    // fields; only their visibility differs.
    for (int i = 0; i < 5; ++i) {
        auto *name = new QLabel(edit.names[i], this);
        name->setObjectName(QStringLiteral("Label_Cp%1").arg(i + 1));
        auto *field = new QLineEdit(edit.texts[i], this);
        field->setObjectName(QStringLiteral("Edit_Mix%1").arg(i + 1));
        field->setAlignment(Qt::AlignRight);
        field->setMaximumWidth(90);
        // The dialog filters its own fields, so leaving any of them goes through eventFilter,
        // which reformats the text and updates the total.
        field->installEventFilter(this);
        auto *unit = new QLabel(QStringLiteral("%"), this);
        name->setVisible(edit.visible[i]);
        field->setVisible(edit.visible[i]);
        unit->setVisible(edit.visible[i]);
        grid->addWidget(name, i, 0);
        grid->addWidget(field, i, 1);
        grid->addWidget(unit, i, 2);
        m_fields[i] = field;
    }
    auto *totalCaption = new QLabel(QStringLiteral("Totale"), this);
    totalCaption->setObjectName(QStringLiteral("Label_Tot"));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("Label_Mix03"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_total->font();
    bold.setBold(true);
    m_total->setFont(bold);
    grid->addWidget(totalCaption, 5, 0);
    grid->addWidget(m_total, 5, 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    FillBackground(panel, PlainPanelColour());
    auto *buttons = new QHBoxLayout(panel);
    auto *ok = MakeButton(panel, QStringLiteral("BitBtn_Ok"), QStringLiteral("Ok"));
    auto *cancel = MakeButton(panel, QStringLiteral("BitBtn_Annulla"), QStringLiteral("Annulla"));
    auto *design = MakeButton(panel, QStringLiteral("BitBtn_Progetto"), QStringLiteral("Progetto"));
    design->setToolTip(QStringLiteral("Assegna le percentuali Standard di Progetto"));
    buttons->addWidget(design);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addWidget(panel);

    connect(ok, &QPushButton::clicked, this, &TForm_LegMix::BitBtn_OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(design, &QPushButton::clicked, this, &TForm_LegMix::BitBtn_ProgettoClick);

    if (edit.visible[0])
        m_fields[0]->setFocus();
    resize(360, sizeHint().height());
}

void TForm_LegMix::showSum(bool message)
{
    double sum = 0;
    // Only visible rows count toward the total; text in a hidden field is ignored.
    for (int i = 0; i < 5; ++i)
        if (m_edit.visible[i])
            sum += ParseNumberQuiet(m_fields[i]->text(), m_edit.percentCode);
    m_total->setText(FormatNumber(m_edit.percentCode, false, sum) + QLatin1Char('%'));
    // The tolerance only absorbs floating-point rounding: a sum of 99.9999999 (off by 1e-7) shows
    // green, while 99.999 shows red.
    const bool ok = std::fabs(sum - 100.0) <= 9e-7;
    QPalette p = m_total->palette();
    p.setColor(QPalette::WindowText, ok ? QColor(0, 128, 0) : QColor(255, 0, 0));
    m_total->setPalette(p);
    if (!ok && message)
        ShowError(QStringLiteral("La somma non è uguale a 100%"));
}

bool TForm_LegMix::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        for (QLineEdit *f : m_fields) {
            if (f == watched) {
                f->setText(ReformatNumber(f->text(), m_edit.percentCode));
                showSum(false);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_LegMix::BitBtn_OkClick()
{
    // A field still being edited is taken as left.
    for (QLineEdit *f : m_fields)
        if (f->hasFocus())
            f->setText(ReformatNumber(f->text(), m_edit.percentCode));
    // This is set before accept() so that EditMixPercentages copies the field texts back after
    // exec returns.
    m_edit.confirmed = true;
    accept();
}

void TForm_LegMix::BitBtn_ProgettoClick()
{
    // All five fields are overwritten with the class's design percentages, hidden ones included,
    // and the dialog closes without showing the new sum.
    for (int i = 0; i < 5; ++i)
        m_fields[i]->setText(FormatNumber(m_edit.percentCode, true, m_edit.design[i]));
    m_edit.confirmed = true;
    m_edit.designChosen = true;
    accept();
}

bool EditMixPercentages(MixPercentEdit &edit, QWidget *parent)
{
    // Both flags are cleared first, so closing with Annulla, Esc or the window's close leaves
    // confirmed false and edit.texts unchanged.
    edit.confirmed = false;
    edit.designChosen = false;
    TForm_LegMix dlg(edit, parent);
    dlg.showSum(true);
    dlg.exec();
    if (!edit.confirmed)
        return false;
    for (int i = 0; i < 5; ++i)
        edit.texts[i] = dlg.findChild<QLineEdit *>(QStringLiteral("Edit_Mix%1").arg(i + 1))->text();
    // A total other than 100% brings up the error message here, but the function still returns
    // true.
    dlg.showSum(true);
    return true;
}
