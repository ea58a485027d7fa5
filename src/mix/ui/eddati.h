#pragma once
// The mix entry window: one load entered, viewed or modified. It is a view of
// a LoadedMix model: every edit is written into the model, the calculation
// runs on the model, and the window shows the model again.
#include <QDialog>
#include <QRect>
#include <QStyledItemDelegate>

#include <array>
#include <functional>
#include <memory>

#include "mix/loadedmix.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace Ui {
class TForm_EdDati;
}

enum MixMode { MixModeNew = 1, MixModeView = 2, MixModeModify = 3 };

class TForm_EdDati;

// Printing of the load, connected by the printing module. While an entry is
// empty its buttons are shown disabled.
struct MixEntryPrintHooks
{
    // Renders the load with a template (name without extension) and shows the preview.
    std::function<void(TForm_EdDati &window, const QString &templateName)> preview;
    // Shows the print dialog and prints; true when printed.
    std::function<bool(TForm_EdDati &window, const QString &templateName)> print;
    // Template chooser starting from a name; returns the chosen name (empty: none).
    std::function<QString(const QString &startName)> chooseTemplate;
    // Template editor on a template.
    std::function<void(const QString &templateName)> editTemplate;
};
MixEntryPrintHooks &MixPrintHooks();

// Cells of the result grid: alignment, text colours by column and the shading.
class MixGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    MixGridDelegate(const LoadedMix &mix, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Colours a cell is drawn with (for tests and the printout of the grid).
    static QColor textColour(const LoadedMix &mix, int col, int row);
    static QColor backgroundColour(int col, int row);

private:
    const LoadedMix &m_mix;
};

class TForm_EdDati : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_EdDati(QWidget *parent = nullptr);
    ~TForm_EdDati() override;

    // Prepares the window for a mode on the current number and year; returns
    // whether the record file existed (and was loaded).
    bool prepare(int mode);
    int mode() const { return m_mode; }
    bool saved() const { return m_saved; }

    LoadedMix &mix() { return m_mix; }
    const LoadedMix &mix() const { return m_mix; }

    // Pending lines of the "Reg-DtMix" log.
    QString &pendingLog() { return m_pending; }
    void addLog(const QString &text);

    // Fields → model, model → fields.
    void readFields();
    void showModel();

    void calculate(bool recalcRequest);
    // Before the record is written: fields read, unticked tests emptied, the
    // size list copied into the size text.
    void beforeSave();
    void resetAll();
    void resetTests();

    // Scale of the contents (in percent) for a placement of this size when
    // the window scales itself: 0.96 × the smaller of width/800 and height/600,
    // applied only above 1; 0 means no scaling.
    static int scalePercent(int width, int height);

    // Template of the selected "Modulo" row, and the three names.
    int selectedTemplateRow() const;
    QString templateName(int row) const;
    std::array<QString, 3> templateNames() const;

    // Buttons.
    void BitBtn_SavClick();
    void BitBtn_RicClick();
    void BitBtn_AzzClick();
    void BitBtn_AzzProveClick();
    void BitBtn_ModMixClick();
    void BitBtn_SClick();
    void BitBtn_AnteprimaClick();
    void BitBtn_StampaClick();
    void Label_CodiceDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int r) override;

public:
    // Esc, "Annulla" and closing: asks to save a changed load first.
    void reject() override;

private:
    bool changedSinceOpened();

private:
    struct FieldRule
    {
        int code = -1;      // format code of the rewrite; -1 none
        int action = 0;     // 0 nothing, 1 calculate, 2 compute the tests
        bool onEnter = false;
        double limit = 0;   // largest value accepted in either sign (hours, minutes: 0 … limit); 0 none
    };
    static int fieldCode(const FieldRule &rule);
    // Whether a field's value is within its bounds; when not, says so and
    // puts the focus back on it.
    bool inputAcceptable(QLineEdit *field);
    bool inputsAcceptable();

    void setUpPage1();
    void setUpPage2();
    void setUpPage4();
    void setUpPage5();
    void setUpButtons();

    void fieldLeft(QLineEdit *field);
    void applyCaptions();
    void fillClassLists();
    void refreshVisibility();
    void refreshPageButtons();
    // The size text from the size list, when the tables are told apart by size.
    void refreshSizeText();
    void updateCaption();
    void tableSelectionChanged();
    void classChanged();
    void applyLayoutRules();
    void setEditingEnabled(bool on);
    void showGrid();
    QString stamp() const;
    // Whether the record carries percentages of the user (for its class pair).
    bool hasUserPercent() const;

    // The record being entered, viewed or modified: the program's current loaded mix.
    LoadedMix &m_mix;
    // The controls, laid out in the form "eddati.ui".
    std::unique_ptr<Ui::TForm_EdDati> m_ui;
    QString m_pending;
    int m_mode = MixModeView;
    bool m_saved = false;
    bool m_everPrepared = false;
    bool m_prepared = false;
    bool m_updating = false;
    bool m_inFieldExit = false;
    bool m_shownOnce = false;
    QRect m_openedBounds;
    // The record as it was when the window was prepared, to tell a changed load.
    QByteArray m_openedRecord;
    // The percentages the user gave for the class pair of the record: the
    // fields show the table's percentages while another class is selected, so
    // they are kept here to come back with their class.
    std::array<QString, 5> m_userPercent;

    QTabWidget *m_pages = nullptr;
    QTableWidget *m_grid = nullptr;
    QHash<QLineEdit *, FieldRule> m_rules;
    std::array<QLineEdit *, 5> m_editMix{};
    std::array<QLineEdit *, 5> m_editUm{};
    std::array<QLineEdit *, 10> m_editPs{};
    std::array<QLabel *, 10> m_labelHead{};
    std::array<QLabel *, 10> m_labelCp{};
    std::array<QLabel *, 10> m_labelPp{};
    std::array<QLabel *, 10> m_labelEr{};
    std::array<QLabel *, 5> m_labelPct{};
    std::array<QLineEdit *, 3> m_templateEdits{};
    std::array<QRadioButton *, 3> m_templateRows{};
    QGridLayout *m_componentsGrid = nullptr;
    std::array<QWidget *, 3> m_panels{};
};

// The one entry window of the program (created at start-up).
TForm_EdDati *MixEntryWindow();
void SetMixEntryWindow(TForm_EdDati *window);
