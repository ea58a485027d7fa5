#pragma once
// The rounding dialog: a format code chosen by page, radio items and the
// "Altro" multiple, with an example of the result.
#include <QDialog>

#include "admin/roundingcodes.h"

namespace Ui {
class TFormArroSc;
}

class TFormArroSc : public QDialog
{
    Q_OBJECT

public:
    TFormArroSc(const QString &quantity, int code, QWidget *parent = nullptr);
    ~TFormArroSc() override;

    // The choice the controls show, and its code (an "Altro" text that is no
    // number reports "Valore numerico errato (…)" and gives 0).
    RoundingChoice choice() const;
    int currentCode(bool report) const;
    int givenCode() const { return m_given; }

    // "OK" gives the current code, anything else the code given.
    int resultCode() const { return m_result; }

    // Recomputes the example's result.
    void refreshExample();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showChoice(const RoundingChoice &c);
    void updateVisibility();
    void fillModeItems(int keepMode);

    Ui::TFormArroSc *ui;
    int m_given;
    int m_result;
    bool m_filling = false;
};

// Runs the dialog; the new code, or `code` when cancelled.
int EditRoundingCode(const QString &quantity, int code, QWidget *parent = nullptr);
