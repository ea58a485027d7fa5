#pragma once
// "Parametri di Stampa" of the text print: sheet width, font size, spacing,
// rules, the layout of tables too wide for the line, the columns to print and
// the next print mode.
#include <QDialog>

#include "foundation/textgrid.h"

namespace Ui {
class TFormAnStParametri;
}

class TFormAnStParametri : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAnStParametri(QWidget *parent = nullptr);
    ~TFormAnStParametri() override;

    void setup(const TextGrid &grid, int firstColumn, int lastColumn, bool showPrintMode, const QString &mask);
    // The mask rebuilt from the ticks.
    QString mask() const;
    // The text-print parameters take the window's values (limits applied).
    void takeValues();

    void ImpostaStampanteClick();
    void invertTicks();
    void selectAll(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int r) override;

private:
    void showValues();
    void showLandscapeState();
    void updateGroups();

    Ui::TFormAnStParametri *ui;
};

// Edits the text-print parameters and the column mask; true on "OK".
bool EditTextPrintParameters(const TextGrid &grid, int firstColumn, int lastColumn, bool showPrintMode, QString &mask,
                             QWidget *parent = nullptr);
