#pragma once
// "Dati di Sistema": the settings of the installation and of this
// workstation, over the parameter files "MixSys.dat", "MixSysMulti.dat",
// "3Dir_Sys.dat", the letterhead and "MixUltm.dat".
#include <QDialog>

class THelpPane;

namespace Ui {
class TFormDatSys;
}

// The help pages of both settings windows.
inline const QString SystemDataHelpName = QStringLiteral("FormDatSys");

class TFormDatSys : public QDialog
{
    Q_OBJECT

public:
    // workstationPage: opens on "Multiutenza" and hides "Personalizza",
    // "Arrotondamenti" and "Intestatario". settingsFlag false leaves only "Vari".
    TFormDatSys(bool workstationPage, bool settingsFlag, QWidget *parent = nullptr);
    ~TFormDatSys() override;

    // The working copies of the rounding settings shown on "Arrotondamenti".
    enum Rounding { RoundCubicMetres = 0, RoundWeights, RoundAdmixtures, RoundPercentages, RoundingCount };
    int roundingCode(Rounding r) const { return m_rounding[r]; }
    void setRoundingCode(Rounding r, int code);

    // "OK": takes the values and writes the files; false (window stays open)
    // when a number does not read or a file could not be written.
    bool save();

    THelpPane *helpPane() const { return m_help; }

    void done(int result) override;

private:
    void fill();
    void showRounding();
    void editRounding(Rounding r);
    void showColour();
    void chooseFolder();
    void resetCaptions();
    void updateLabelFields();

    bool eventFilter(QObject *watched, QEvent *event) override;

    Ui::TFormDatSys *ui;
    THelpPane *m_help = nullptr;
    int m_rounding[RoundingCount] = {};
    int m_colour = 0;
    // An "OK" whose files were not all written: "Annulla" then reads every
    // parameter file again, so that nothing unsaved stays in force.
    bool m_unsaved = false;
};

// Opens the window after asking the right "Parametri".
void EditSystemData(bool workstationPage, bool settingsFlag, QWidget *parent = nullptr);
