/*
 * Builds the alignment picker from four radio buttons and a check box. The radio group's id is the
 * alignment part of the code and the box is the +100 caption flag. setCode splits an incoming code
 * between the two, code() adds them back together, and PickAlignment runs the dialog modally,
 * writing the code back only when it is accepted.
 */
#include "printing/ui/tformscallineam.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/ui/windowsetup.h"

TFormScAllineam::TFormScAllineam(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormScAllineam"));
    setWindowTitle(QStringLiteral("Scelta Allineamento"));
    auto *lay = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral(" Allinemanto "), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto *gl = new QVBoxLayout(group);
    m_choices = new QButtonGroup(this);
    const QStringList names = {QStringLiteral("default"), QStringLiteral("a sinistra"), QStringLiteral("centrato"),
                               QStringLiteral("a destra")};
    for (int i = 0; i < names.size(); ++i) {
        auto *r = new QRadioButton(names[i], group);
        r->setObjectName(QStringLiteral("RadioAlign%1").arg(i));
        // The button id is the alignment value itself: id 0 is "default" and id 2 is "centrato".
        m_choices->addButton(r, i);
        gl->addWidget(r);
    }
    lay->addWidget(group);
    m_caption = new QCheckBox(QStringLiteral("Stampare ache il nome del campo"), this);
    m_caption->setObjectName(QStringLiteral("CheckBox1"));
    lay->addWidget(m_caption);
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
    // Checks "default" with the box shown, so one button is already checked before any caller sets
    // a code.
    setCode(0, true);
}

void TFormScAllineam::setCode(int code, bool offerCaption)
{
    // Any code from 100 up sets the flag, whether or not the box is shown. For example, 102 checks
    // it.
    m_caption->setChecked(code >= 100);
    m_caption->setVisible(offerCaption);
    // The remainder picks the button and is clamped into 0–3. For example, 102 gives 2,
    // "centrato"; 250 gives 50 and so 3, "a destra"; −5 gives −5 and so 0.
    m_choices->button(std::clamp(code % 100, 0, 3))->setChecked(true);
}

// checkedId() is −1 when no button is checked, and max turns that into 0, "default".
int TFormScAllineam::code() const
{
    // A caption flag the box does not offer (constants) is kept as it was, not dropped unseen.
    return (m_caption->isChecked() ? 100 : 0) + std::max(0, m_choices->checkedId());
}

bool PickAlignment(int &code, bool offerCaption, QWidget *parent)
{
    // The dialog lives on the stack and is destroyed when this returns, whichever button closed
    // it.
    TFormScAllineam w(parent);
    w.setCode(code, offerCaption);
    if (w.exec() != QDialog::Accepted)
        return false;
    code = w.code();
    return true;
}
