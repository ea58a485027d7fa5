#pragma once
// The grid print window "Parametri di Stampa": the columns to print, the
// working copy of the rows (edit, move, sort), heading and closing texts,
// margins, spacing, fonts and colours; then the preview or the printer.
#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>

#include "tableprint/gridprint.h"
#include "tableprint/gridprintconfig.h"
#include "tableprint/gridprintrequest.h"

namespace Ui {
class TFormAntStGrf;
}
class WorkingGridModel;
class QPrinter;

class TFormAntStGrf : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAntStGrf(QWidget *parent = nullptr);
    ~TFormAntStGrf() override;

    // Opening: the configuration file, the switches by the modes, the working grid.
    void setup(const PrintGridRequest &request);
    // The mask rebuilt from the ticks (valid after the window closed).
    QString resultMask() const;

    // The window's parameters; false after "interlinea errata".
    bool paramsFromWindow(GridPrintParams &params) const;
    void paramsToWindow(const GridPrintParams &params);
    // The document the output draws; false when the parameters do not read.
    bool documentFromWindow(GridPrintDocument &doc) const;
    GridPrintConfiguration configurationFromWindow() const;
    void configurationToWindow(const GridPrintConfiguration &c);

    WorkingGridModel *model() const { return m_model; }
    // The print table the output would use now.
    PrintTable printTable() const;

    // Buttons.
    void AnteprimaClick();
    void StampaClick();
    void EsportaClick();
    void InsIntestazClick();
    void MemorizzaClick();
    void CaricaClick();
    void OrdinaClick(bool ascending);
    void InsRigaClick();
    void CancRigaClick();
    void InvertTicks();
    // The parameters held outside the controls (fonts, line colour).
    const GridPrintParams &heldParams() const { return m_params; }
    // Prints on an already set-up printer (after the print dialog).
    bool printOn(QPrinter &printer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int r) override;

private:
    void currentColumnChanged();
    void renumber();
    int dataRowCount() const;
    void pickFont(PrintFont &font);
    void pickFontColour(PrintFont &font);
    void updateLineColourButton();

    Ui::TFormAntStGrf *ui;
    WorkingGridModel *m_model = nullptr;
    QSet<int> m_leftColumns;
    int m_separatorRow = 0;
    GridPrintParams m_params; // fonts and colour held between the controls
    QString m_configPath;
    QString m_mask;
    bool m_closed = false;
};

// The named configurations of the window, through the file chooser in the
// program folder (extension "~01", deleting allowed). Store: false when
// cancelled or not written. Load: `c` is read over (what the file lacks stays).
bool StoreGridPrintConfiguration(const GridPrintConfiguration &c, QWidget *parent = nullptr);
bool LoadGridPrintConfiguration(GridPrintConfiguration &c, QWidget *parent = nullptr);

// Opens the window for a request and returns the updated column mask. On
// closing, the print mode takes " Prossima stampa " and the parameters go back
// into the caller's configuration file.
QString PrintGrid(const PrintGridRequest &request, QWidget *parent = nullptr);
