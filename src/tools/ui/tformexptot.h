#pragma once
// The export window "Esporta": writes the rows of a grid to a text file,
// delimited or in fixed-width columns, with the choices remembered for the run.
#include <QDialog>
#include <QList>

#include "foundation/textgrid.h"

namespace Ui {
class TFormExpTot;
}
class QButtonGroup;
class QRadioButton;

class TFormExpTot : public QDialog
{
    Q_OBJECT
public:
    explicit TFormExpTot(QWidget *parent = nullptr);
    ~TFormExpTot() override;

    // `data` row 0 holds the field names.
    void setup(const TextGrid &data, const QString &title);
    const TextGrid &data() const { return m_data; }

    void EsportaClick();
    void SfogliaNomeClick();
    void SfogliaCartellaClick();
    void selectAll(bool on);
    // Whether "Esporta" can run now.
    void updateExportButton();

protected:
    void done(int r) override;

private:
    void restoreChoices();
    void rememberChoices();
    QString columnMask() const;

    Ui::TFormExpTot *ui;
    TextGrid m_data;
    QButtonGroup *m_layout = nullptr;    // RadioGroup1
    QButtonGroup *m_delimiter = nullptr; // RadioGroup3
    QButtonGroup *m_qualifier = nullptr; // RadioGroup2
    bool m_dataPageFitted = false;
};

// Shows the window on rows firstRow…lastRow of the grid (firstRow gives the
// field names) and columns 0…columnCount - 1.
void ExportGrid(const TextGrid &grid, int columnCount, int firstRow, int lastRow, const QString &title,
                QWidget *parent = nullptr);
// The whole grid, row 0 the field names.
void ExportGrid(const TextGrid &grid, const QString &title, QWidget *parent = nullptr);

// The folder dialog of "Sfoglia ..." with a "next answer" hook for tests
// (an empty answer cancels).
QString PickExportFolder(QWidget *parent, const QString &start);
void SetNextExportFolder(const QString &folder);
void ClearExportFolderHook();
