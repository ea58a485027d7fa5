#pragma once
// The template editor "Modifica Parametri": the sheet and whole-template
// operations, one grid per placement table, the figures, the four pictures and
// the preferences of a print template. It edits its own copy of the template;
// only "OK" writes the file, so nothing changes the template that prints until then.
#include <QDialog>
#include <QRect>

#include <array>
#include <memory>

#include "printing/templateops.h"

class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class TFormModPdP;
}

// The grid, row and column last clicked (grid 0: none).
struct EditorCursor
{
    int grid = GridNone;
    int row = -1; // table row: template row − 1
    int col = -1;
};

class TFormModPdP : public QDialog
{
    Q_OBJECT
public:
    explicit TFormModPdP(QWidget *parent = nullptr);
    ~TFormModPdP() override;

    // Loads the template (defaults when the file is missing) and fills every page;
    // false (and said) when the file is there but cannot be read.
    bool openTemplate(const QString &name, const QString &extension);
    // Shows the row drawn at a template point, when there is an active one.
    void showPointAt(double x, double y);

    QTableWidget *grid(int n) const;
    EditorCursor cursor() const { return m_cursor; }
    void setCursor(int grid, int row, int col);
    QString currentPath() const { return m_paths.current; }
    QString duplicatePath() const { return m_paths.duplicate; }
    const PrintTemplate &editedTemplate() const { return m_t; }
    QString extentsText() const;

    // Every page into the template; true when every number could be read.
    bool collect(PrintTemplate &t) const;
    void fillAll();
    // Saves to the current path ("Dati numerici errati" shown first when some
    // number could not be read); false when the file could not be written.
    bool save();

    // Buttons.
    void CarattereClick();
    void DisegnoClick();
    void ColoreClick();
    void AllineaClick();
    void AttivaClick();
    void DisattivaClick();
    void DuplicaClick();
    void CancellaClick();
    void CopiaClick(bool append);
    void IncollaClick();
    void AdattaColonneClick();
    void TabellaClick();
    void CalcolatriceClick();
    void ImportaClick();
    void TraslaClick();
    void CentraClick();
    void CarattereTuttiClick();
    void AssegnaCarattereClick();
    void PdfClick();
    void PresetClick(ImagePreset preset);
    void SfogliaImmagineClick(int slot);
    void cellDoubleClicked(int grid, int row, int col);
    // Tab or Enter on the current cell.
    void normaliseCell(int grid, int row, int col, bool enter);
    void updateButtons();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int r) override;

private:
    void setupGrid(int n);
    void fillGrid(int n);
    GridCells gridCells(int n) const;
    void setGridCells(int n, const GridCells &cells);
    void fillPageSettings();
    void fillImages();
    void collectPage(PrintTemplate &t) const;
    void collectImages(PrintTemplate &t) const;
    void updateOperationControls();
    void updateImageControls();
    void updatePreferenceControls();
    void fitAllColumns();
    void fitGrid(int n);
    void applyRowChange(int n, const GridCells &cells, int row);
    QString cellText(int n, int row, int col) const;
    void setCellText(int n, int row, int col, const QString &text);
    bool designHasFigureBelow() const;

    std::unique_ptr<Ui::TFormModPdP> ui;
    std::array<QTableWidget *, kEditorGridCount> m_grids{};
    PrintTemplate m_t;
    EditorPaths m_paths;
    TemplateExtents m_extents;
    EditorCursor m_cursor;
    QString m_baseName;
    QString m_extension;
    QRect m_opened;
    bool m_placed = false;
    bool m_filling = false;
};

// Opens the editor on a template of the working folder; with x and y above 0
// (a point picked in the preview, in template units) on the row drawn there.
// Returns whether the user left with "OK" (and the template was saved).
bool EditTemplate(const QString &name, const QString &extension, int x = 0, int y = 0, QWidget *parent = nullptr);
