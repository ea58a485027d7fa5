#pragma once
// The formula calculator window: keys, functions, memory, decimals and the
// paper tape.
#include <QDialog>

#include <memory>

#include "tools/calculator.h"

namespace Ui {
class TFormCalc;
}

class TFormCalc : public QDialog
{
    Q_OBJECT
public:
    // With allowReturn "Riporta" is shown and the initial expression calculated at once.
    TFormCalc(const QString &initial, bool allowReturn, QWidget *parent = nullptr);
    ~TFormCalc() override;

    // Whether the user left with "Riporta" (or with the interest calculator's).
    bool resultReturned() const { return m_returned; }
    QString resultText() const;
    const CalculatorModel &model() const { return m_calc; }

    void Button36Click(); // calculate: "C a l c o l a", "=", Enter
    void BitBtn2Click();  // "Riporta"
    void JvXPButton4Click(); // "Interessi"

    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void appendToExpression(const QString &text);
    void insertIntoExpression(const QString &text);
    void applyScientificLayout();
    void decimalsChanged();
    void refreshMemoryKeys();
    void showTape();
    void fitToContents();
    void takeTapeEdits();
    void clearTape();

    std::unique_ptr<Ui::TFormCalc> ui;
    CalculatorModel m_calc;
    bool m_returned = false;
    bool m_closing = false;
};

// Opens the calculator modally. Without allowReturn the expression starts
// empty and the initial text is returned; with it, the result text when the
// user leaves with "Riporta", else the initial text.
QString OpenCalculator(const QString &initial, bool allowReturn);
