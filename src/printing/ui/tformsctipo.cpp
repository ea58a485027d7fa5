/*
 * Builds the figure-kind picker, whose six radio buttons carry group ids 0–5 for the one-based
 * kinds 1–6. setKind and kind() convert between the two numberings. PickFigureKind runs the dialog
 * modally and writes the kind back only after "OK".
 */
#include "printing/ui/tformsctipo.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/ui/windowsetup.h"

namespace {
// The names are in kind order, so index 0 is kind 1, "Rettangolo".
const char *const kKindNames[] = {"Rettangolo", "Linea", "Rettangolo arrotondato", "Ellisse", "Rettangolo pieno",
                                  "Rettangolo arrotondato pieno"};
// The loop reads kKindNames by this count, so it must match the number of names above.
constexpr int kKindCount = 6;
} // namespace

TFormScTipo::TFormScTipo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormScTipo"));
    setWindowTitle(QStringLiteral("Tipo di disegno"));
    auto *lay = new QVBoxLayout(this);
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto *grid = new QGridLayout(group);
    m_kinds = new QButtonGroup(this);
    for (int i = 0; i < kKindCount; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(kKindNames[i]), group);
        // Object names count from 1 like the kinds, while the group id i counts from 0.
        r->setObjectName(QStringLiteral("RadioKind%1").arg(i + 1));
        m_kinds->addButton(r, i);
        // Two columns, filled column by column.
        grid->addWidget(r, i % 3, i / 3);
    }
    lay->addWidget(group);
    auto *buttons = new QHBoxLayout;
    auto *ok = MakeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    auto *cancel = MakeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("Annulla"));
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Preselects kind 1, so a button is checked even when setKind is never called.
    setKind(1);
}

void TFormScTipo::setKind(int kind)
{
    // Kind 4 checks id 3, "Ellisse". Out-of-range kinds clamp: 0 or less gives kind 1, and 7 or
    // more gives kind 6.
    m_kinds->button(std::clamp(kind - 1, 0, kKindCount - 1))->setChecked(true);
}

int TFormScTipo::kind() const
{
    // With no button checked, checkedId() is −1, which becomes 0 and so kind 1.
    return std::max(0, m_kinds->checkedId()) + 1;
}

bool PickFigureKind(int &kind, QWidget *parent)
{
    TFormScTipo w(parent);
    w.setKind(kind);
    if (w.exec() != QDialog::Accepted)
        return false;
    kind = w.kind();
    return true;
}
