#pragma once
// The Mix Design SSA editor: the current SSA table edited in place, with its
// revision data, custom class headers and notes; recalculation, row and
// column buffers, import, print, and the editing log written on save.
#include <QDialog>
#include <QRect>
#include <QStyledItemDelegate>

#include "mix/ssatable.h"

namespace Ui {
class TFormMixDatSys;
}
class QTableWidget;

// Enter and Tab inside a cell editor end the entry and go to the window.
class SsaCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<void(bool enter)> entered;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;
};

class TFormMixDatSys : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMixDatSys(QWidget *parent = nullptr);
    ~TFormMixDatSys() override;

    // Loads the table of the current selection and starts the editing log.
    void prepare();
    bool saved() const { return m_saved; }
    const QString &editingLog() const { return m_log; }

    // Grid coordinates of the table (0-based, header rows and label column counted).
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int col);
    // The text of a table cell as the grid shows it, and typing into one.
    QString cellText(int row, int col) const;
    void typeIntoCell(int row, int col, const QString &text);
    // A cell left with Enter (true) or Tab (false).
    void cellEntered(bool enter);

    // Colours of a table cell.
    static QColor textColour(int row, int col);
    static QColor backgroundColour(int row, int col);

    // Buttons.
    void BitBtn_SavClick();
    void BitBtn_RicClick();
    void BitBtn_StampaClick();
    void BitBtn_ImpClick();
    void CopiaRigaClick();
    void IncollaRigaClick();
    void CopiaColClick();
    void IncollaColClick();
    void IniR15Click();
    void IniD150Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void showTable();
    void showHeaderPage();
    void takeHeaderPage();
    void takeRevision();
    void refreshButtons();
    void addLog(const QString &text);
    QStringList listOf(QTableWidget *grid) const;

    Ui::TFormMixDatSys *ui;
    SsaCellDelegate *m_delegate = nullptr;
    QString m_log;
    bool m_saved = false;
    bool m_showing = false;
    QRect m_openedBounds;
};

// Edits the table of the current selection; true when it was saved.
bool EditSsaTables(QWidget *parent = nullptr);
// The editor of the program (created on first use).
TFormMixDatSys *SsaEditorWindow();
