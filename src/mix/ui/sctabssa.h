#pragma once
// The choice of the SSA table to edit: cement class, consistency, aggregate
// type and admixture, each shown only when the tables are told apart by it.
#include <QDialog>
#include <QList>

#include "mix/ssatable.h"

namespace Ui {
class TFormScTabSSA;
}
class QRadioButton;

class TFormScTabSSA : public QDialog
{
    Q_OBJECT
public:
    explicit TFormScTabSSA(QWidget *parent = nullptr);
    ~TFormScTabSSA() override;

    // The selection the four groups show.
    SsaSelection chosen() const;
    // Selection from the groups, then the labels.
    void refreshLabel();

private:
    QList<QRadioButton *> fill(QWidget *group, const QStringList &items, int current, int columns = 1);
    static int checkedIndex(const QList<QRadioButton *> &buttons);

    Ui::TFormScTabSSA *ui;
    QList<QRadioButton *> m_r, m_s, m_d, m_a;
};

// Shows the choice (skipped when the tables are not told apart at all). True
// when a table was chosen; the current selection then holds it.
bool ChooseSsaTable(QWidget *parent = nullptr);
