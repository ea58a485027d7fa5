/*
 * Lets the user pick one SSA table by radio groups for cement class, consistency, aggregate and
 * admixture. The constructor fills each group from the current selection and shows only the groups
 * by which the current partitioning tells tables apart. Every click writes the groups' selection
 * back as the current selection and refreshes the labels, so the description and the missing-file
 * warning follow each click. ChooseSsaTable skips the dialog when no partitioning applies and
 * stores the chosen selection on accept.
 */
#include "mix/ui/sctabssa.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLayout>
#include <QRadioButton>

#include "foundation/colours.h"
#include "ui_sctabssa.h"

TFormScTabSSA::TFormScTabSSA(QWidget *parent) : QDialog(parent), ui(new Ui::TFormScTabSSA)
{
    ui->setupUi(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowColour());
    setPalette(pal);
    setAutoFillBackground(true);
    QFont bold = ui->Label2->font();
    bold.setBold(true);
    ui->Label2->setFont(bold);
    ui->Label2->setStyleSheet(QStringLiteral("color: red;"));
    ui->Label1->setFont(bold);

    const SsaPartitioning p = CurrentSsaPartitioning();
    const SsaSelection sel = CurrentSsaSelection();
    // A negative cement index starts on the first class; fill clamps any index anyway.
    m_r = fill(ui->RadioGroup_R, {QStringLiteral("32,5"), QStringLiteral("42,5"), QStringLiteral("52,5")},
               std::max(0, sel.cement));
    m_s = fill(ui->RadioGroup_S, ConsistencyClassItems(), sel.consistency);
    m_d = fill(ui->RadioGroup_D, CurrentAggregateLabels(), sel.aggregate);
    m_a = fill(ui->RadioGroup_A, {QStringLiteral("Con additivo"), QStringLiteral("Senza additivo")}, sel.admixture);
    ui->RadioGroup_R->setVisible(p.byCement);
    ui->RadioGroup_S->setVisible(p.byConsistency);
    ui->RadioGroup_D->setVisible(p.byAggregate);
    // The admixture panel and its group are shown or hidden together.
    ui->Panel_A->setVisible(p.byAdmixture);
    ui->RadioGroup_A->setVisible(p.byAdmixture);

    for (const auto *list : {&m_r, &m_s, &m_d, &m_a})
        for (QRadioButton *b : *list)
            connect(b, &QRadioButton::clicked, this, &TFormScTabSSA::refreshLabel);
    connect(ui->BitBtn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
    refreshLabel();
}

TFormScTabSSA::~TFormScTabSSA()
{
    delete ui;
}

QList<QRadioButton *> TFormScTabSSA::fill(QWidget *group, const QStringList &items, int current, int)
{
    QList<QRadioButton *> buttons;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], group);
        // Each button is named after its group and its index, e.g. RadioGroup_R_0.
        b->setObjectName(group->objectName() + QLatin1Char('_') + QString::number(i));
        group->layout()->addWidget(b);
        buttons << b;
    }
    if (!buttons.isEmpty())
        buttons[std::clamp(current, 0, int(buttons.size()) - 1)]->setChecked(true);
    return buttons;
}

int TFormScTabSSA::checkedIndex(const QList<QRadioButton *> &buttons)
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    // A group with no button checked counts as its first item.
    return 0;
}

SsaSelection TFormScTabSSA::chosen() const
{
    return {checkedIndex(m_r), checkedIndex(m_s), checkedIndex(m_d), checkedIndex(m_a)};
}

void TFormScTabSSA::refreshLabel()
{
    SetCurrentSsaSelection(chosen());
    ui->Label1->setText(QStringLiteral("Tabella SSA: ") + SsaTableDescription());
    // When the selected table's file is not a regular file, the warning label shows and the
    // description turns red.
    const bool missing = !QFileInfo(SsaTableFileName()).isFile();
    ui->Label2->setVisible(missing);
    ui->Label1->setStyleSheet(missing ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

bool ChooseSsaTable(QWidget *parent)
{
    if (!CurrentSsaPartitioning().any())
        return true;
    TFormScTabSSA form(parent);
    const bool ok = form.exec() == QDialog::Accepted;
    if (ok)
        SetCurrentSsaSelection(form.chosen());
    return ok;
}
