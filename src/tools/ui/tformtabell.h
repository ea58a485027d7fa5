#pragma once
// The value-table window: a table of values with comments shown as a picker
// (view mode, with a filter) or edited (edit mode).
#include <QDialog>

#include <memory>

#include "tools/valuetable.h"

class QTableWidgetItem;

namespace Ui {
class TFormTabell;
}

class TFormTabell : public QDialog
{
    Q_OBJECT
public:
    // Loads the table file; an empty or missing table opens in edit mode.
    TFormTabell(const QString &fieldLabel, const QString &columnCaption, const QString &path,
                QWidget *parent = nullptr);
    ~TFormTabell() override;

    bool editMode() const { return m_editMode; }
    bool commentsOnly() const { return m_commentsOnly; }
    bool confirmed() const { return m_okPressed; }
    // The text the confirmed row gives back.
    QString chosenText() const;
    // The rows of the grid as they stand (blank rows included, up to the last non-blank one).
    ValueRows gridRows() const;
    // Last grid row (0-based) with a value or a comment, -1 when none.
    int lastFilledRow() const;

    void Button1_ModClick(); // edit mode
    void BitBtn1Click();     // "OK"
    void moveRow(int delta);
    void Button_azzClick();
    void Button_ScambioClick();
    void Button_copyClick();
    void Button_IncClick();
    void BitBtn6Click();     // "Importa"
    void Button1_colrClick();
    void search(bool continueSearch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showRows(const ValueRows &rows);
    void setEditMode(bool on);
    void applyDisplayMode();
    void filterChanged(const QString &text);
    void cellChanged(QTableWidgetItem *item);
    void refreshRowButtons();
    void ensureSpareRows(int lastFilled);
    QString cellText(int row, int column) const;

    std::unique_ptr<Ui::TFormTabell> ui;
    QString m_path;
    ValueRows m_read; // the full table behind the filter
    bool m_editMode = false;
    bool m_okPressed = false;
    bool m_commentsOnly = false;
    bool m_showBoth = false;
    bool m_filling = false;
    int m_lastSearchColumn = 0;
};

struct ValueTableChoice
{
    QString text;
    bool ok = false;
};
// Opens a value table as a picker. The column caption defaults to "Valore da
// inserire nel campo " + field label. Returns the initial value unless a row
// is confirmed; nothing happens for a blank table name or one starting with ".".
ValueTableChoice OpenValueTable(const QString &fieldLabel, const QString &columnCaption, const QString &tableName,
                                const QString &initialValue);
