// The SSA table choice and the SSA editor driven through their object names.
#include "gui/test_entry_support.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "mix/activitylog.h"
#include "mix/mixdatsys.h"
#include "mix/ui/mixdatsys.h"
#include "mix/ui/sctabssa.h"
#include "tableprint/printmode.h"
#include "tableprint/textprint.h"
#include "tableprint/ui/dialoghooks.h"

using namespace entrytest;

namespace {

// Each test starts and ends with empty SSA copy buffers and no table-print dialog hooks. The
// fixture also remembers the path and bytes of the table file for the empty selection, so tests
// can check whether the file changed.
class SsaEditorTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        ResetSsaBuffers();
        ClearTablePrintDialogHooks();
        // Both the path and the byte snapshot are taken before any test edits, from an empty
        // selection and the current partitioning.
        tablePath = SsaFolder() + QLatin1Char('/') + SsaFileNameOf({}, CurrentSsaPartitioning());
        before = fileBytes(tablePath);
        // The selection is reset to empty so that it matches the file named by tablePath.
        SetCurrentSsaSelection({});
    }
    void TearDown() override
    {
        ResetSsaBuffers();
        ClearTablePrintDialogHooks();
        RecordWindowTest::TearDown();
    }
    static QByteArray fileBytes(const QString &p)
    {
        QFile f(p);
        // A missing or unreadable file gives an empty array, so it compares equal to an empty
        // file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QTableWidget *grid(QWidget *w) { return Child<QTableWidget>(w, QStringLiteral("StringGrid1")); }
    // Types into a cell of the table (grid coordinates) and leaves it with a key.
    static void enter(TFormMixDatSys *w, int row, int col, const QString &text, int key = Qt::Key_Return)
    {
        // The key pressed after typing decides where the cursor goes: the tests show that Return
        // moves down and Tab stays in place.
        w->setCurrentCell(row, col);
        w->typeIntoCell(row, col, text);
        QTest::keyClick(grid(w), Qt::Key(key));
    }
    QString logText() const { return QString::fromLatin1(fileBytes(ActivityLogPath(ActivityLogParam))); }

    QString tablePath;
    QByteArray before;
};

TEST_F(SsaEditorTest, CancelLeavesTheFileTheLogAndTheNextLoadUntouched)
{
    OnModal(QStringLiteral("TFormMixDatSys"), [](QWidget *win) {
        auto *w = static_cast<TFormMixDatSys *>(win);
        // "+" copies the value above; Enter moves down.
        enter(w, 2, 4, QStringLiteral("1000"));
        EXPECT_EQ(w->cellText(2, 4), QStringLiteral("1000"));
        EXPECT_EQ(w->currentRow(), 3);
        // "+" copies the value above, 1000, so the totals row of column 4 reads 1000 + 1000 =
        // 2000.
        enter(w, 3, 4, QStringLiteral("+"));
        EXPECT_EQ(w->cellText(3, 4), QStringLiteral("1000"));
        EXPECT_EQ(w->cellText(kSsaTotalsRow, 4), QStringLiteral("2000"));
        EXPECT_EQ(w->currentRow(), 4);
        // Tab leaves the cell where it is.
        enter(w, 13, 20, QStringLiteral("5"), Qt::Key_Tab);
        EXPECT_EQ(w->currentRow(), 13);
        // Return from row 12 lands on row 13. On row 13, Return wraps to row 2 of the next column,
        // which is 21 here.
        enter(w, 12, 20, QStringLiteral(""));
        EXPECT_EQ(w->currentRow(), 13);
        enter(w, 13, 20, QString());
        EXPECT_EQ(w->currentRow(), 2);
        EXPECT_EQ(w->currentColumn(), 21);
        // Typed through the cell editor, as a user does.
        w->setCurrentCell(5, 6);
        QTableWidget *g = grid(w);
        g->editItem(g->currentItem());
        // The cell editor is taken from the focus widget, or else from any QLineEdit under the
        // grid.
        QWidget *editor = QApplication::focusWidget();
        auto *line = qobject_cast<QLineEdit *>(editor ? editor : g->findChild<QLineEdit *>());
        if (!line)
            line = g->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        // A leading space and a decimal comma: " 812,4" is stored as "812", with no decimals.
        line->setText(QStringLiteral(" 812,4"));
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_EQ(w->cellText(5, 6), QStringLiteral("812"));
        EXPECT_EQ(w->currentRow(), 6);
        Click(w, QStringLiteral("BitBtn_Ric"));
        Click(w, QStringLiteral("BitBtn_Annulla"));
    });
    // Cancelling makes EditSsaTables return false, leaves the table bytes unchanged, and creates
    // no activity log file.
    EXPECT_FALSE(EditSsaTables());
    EXPECT_EQ(fileBytes(tablePath), before);
    EXPECT_FALSE(QFileInfo::exists(ActivityLogPath(ActivityLogParam)));
    // The next load reads the table as it is on disk.
    EXPECT_EQ(CurrentSsaTable().cell(2, 4), QStringLiteral("900"));
    window->prepare(MixModeNew);
    EXPECT_DOUBLE_EQ(window->mix().calc.ssa.mass[0], 900);
}

TEST_F(SsaEditorTest, SaveWritesTheTableTheRevisionAndTheLog)
{
    OnModal(QStringLiteral("TFormMixDatSys"), [](QWidget *win) {
        auto *w = static_cast<TFormMixDatSys *>(win);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Paramenti del programma"));
        auto *label = Child<QLabel>(w, QStringLiteral("Label1"));
        EXPECT_TRUE(label->isVisibleTo(w));
        EXPECT_EQ(label->text(), SsaTableDescription());
        enter(w, 2, 4, QStringLiteral("950"));
        Type(w, QStringLiteral("Edit_Rev"), QStringLiteral("4"));
        Type(w, QStringLiteral("Edit_Note1"), QStringLiteral("Rivista"));
        // Copy row 2 (the aggregate) into row 8 (the cement).
        w->setCurrentCell(7, 4);
        EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("BitBtn_CopiaRiga"))->isEnabled());
        EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("BitBtn_IncollaRiga"))->isEnabled());
        w->setCurrentCell(2, 4);
        Click(w, QStringLiteral("BitBtn_CopiaRiga"));
        EXPECT_TRUE(Child<QWidget>(w, QStringLiteral("BitBtn_IncollaRiga"))->isEnabled());
        w->setCurrentCell(8, 4);
        Click(w, QStringLiteral("BitBtn_IncollaRiga"));
        EXPECT_EQ(w->cellText(8, 1), QStringLiteral("Sabbia"));
        EXPECT_EQ(w->cellText(8, 4), QStringLiteral("950"));
        // Column buffer: column 1 cannot be copied.
        w->setCurrentCell(2, 1);
        EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("BitBtn_CopiaCol"))->isEnabled());
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    EXPECT_TRUE(EditSsaTables());
    SsaTable t;
    bool bad = false;
    // The saved file is read back independently of the editor; bad is set by the reader and is not
    // checked here.
    ReadSsaTableFile(tablePath, t, {}, CurrentSsaPartitioning(), CurrentMixNumberCodes(), 46000, bad);
    EXPECT_EQ(t.cell(2, 4), QStringLiteral("950"));
    EXPECT_EQ(t.cell(8, 1), QStringLiteral("Sabbia"));
    // Even though row 2 was pasted here, the cement row keeps column 3 empty.
    EXPECT_EQ(t.cell(8, 3), QString()); // no percentage for the cement row
    EXPECT_EQ(t.revisionNumber, QStringLiteral("4"));
    EXPECT_EQ(t.notes[0], QStringLiteral("Rivista"));
    const QString log = logText();
    // The log starts with the revision found when editing began (1) and ends with the revision
    // typed in Edit_Rev (4).
    EXPECT_TRUE(log.contains(QStringLiteral("Inizio Parametrizzazione. Relise N. 1 del ")));
    EXPECT_TRUE(log.contains(QStringLiteral(" Tab: TabellaSSA_325_S1_D1")));
    EXPECT_TRUE(log.contains(QStringLiteral("Copia Riga 2-Aggregato n")));
    EXPECT_TRUE(log.contains(QStringLiteral("Incolla nella Riga N. 8-Cemento")));
    EXPECT_TRUE(log.contains(QStringLiteral("Fine Parametrizzazione. Relise N. 4 del ")));
}

TEST_F(SsaEditorTest, ASaveThatCannotWriteKeepsTheEditsOnScreenAndWritesNoLog)
{
    // The table's name taken by a folder: no file can be written there.
    ASSERT_TRUE(QFile::remove(tablePath));
    ASSERT_TRUE(QDir().mkdir(tablePath));
    // Clearing the dialogs first means the error count below covers only this save.
    quarztest::Dialogs().clear();
    bool stillOpen = false;
    OnModal(QStringLiteral("TFormMixDatSys"), [&stillOpen](QWidget *win) {
        auto *w = static_cast<TFormMixDatSys *>(win);
        enter(w, 2, 4, QStringLiteral("950"));
        Click(w, QStringLiteral("BitBtn_Sav"));
        // Read right after the failed save: the window is still open and the typed 950 is still in
        // its cell.
        stillOpen = w->isVisible();
        EXPECT_EQ(w->cellText(2, 4), QStringLiteral("950"));
        Click(w, QStringLiteral("BitBtn_Annulla"));
    });
    EXPECT_FALSE(EditSsaTables());
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(quarztest::Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(quarztest::Dialogs().errorTexts()[0].contains(QStringLiteral("Tabella SSA non salvata")));
    EXPECT_FALSE(QFileInfo::exists(ActivityLogPath(ActivityLogParam)));
}

TEST_F(SsaEditorTest, ImportThenCancelLeavesTheTableFileAlone)
{
    SsaTable other;
    // A separate table file, Altra.TbS, is written into the SSA folder to act as the import
    // source.
    ResetSsaTable(other, 46000, {}, CurrentSsaPartitioning());
    other.cell(2, 1) = QStringLiteral("Ghiaia");
    other.cell(2, 4) = QStringLiteral("1234");
    QString error;
    const QString otherPath = SsaFolder() + QStringLiteral("/Altra.TbS");
    ASSERT_TRUE(WriteSsaTableFile(otherPath, other, error));
    // With system file dialogs on, the open dialog is answered by the file queued with
    // SetNextOpenFile.
    MixGlobal().local.systemFileDialogs = true;
    SetNextOpenFile(otherPath);
    QString logged;
    OnModal(QStringLiteral("TFormMixDatSys"), [&](QWidget *win) {
        auto *w = static_cast<TFormMixDatSys *>(win);
        Click(w, QStringLiteral("BitBtn_Imp"));
        EXPECT_EQ(w->cellText(2, 1), QStringLiteral("Ghiaia"));
        EXPECT_EQ(w->cellText(2, 4), QStringLiteral("1234"));
        // The editing log is read before cancelling; it records the imported path even though
        // nothing is saved.
        logged = w->editingLog();
        Click(w, QStringLiteral("BitBtn_Annulla"));
    });
    EXPECT_FALSE(EditSsaTables());
    EXPECT_TRUE(logged.contains(QStringLiteral("Importazione tabella: ") + otherPath));
    EXPECT_EQ(fileBytes(tablePath), before);
    // The in-memory current table also still holds the original name.
    EXPECT_EQ(CurrentSsaTable().cell(2, 1), QStringLiteral("Sabbia"));

    // The program's own chooser, listing the tables of the working folder.
    MixGlobal().local.systemFileDialogs = false;
    OnModal(QStringLiteral("TFormMixDatSys"), [&](QWidget *win) {
        auto *w = static_cast<TFormMixDatSys *>(win);
        OnModal(QStringLiteral("TFormScNfil"), [](QWidget *c) {
            EXPECT_EQ(c->windowTitle(), QStringLiteral("Tabella SSA da copiare"));
            EXPECT_EQ(Child<QPushButton>(c, QStringLiteral("BitBtn_Ok"))->text(), QStringLiteral("Copia"));
            auto *list = Child<QListWidget>(c, QStringLiteral("ListBox1"));
            const auto found = list->findItems(QStringLiteral("Altra"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found[0]);
            Child<QPushButton>(c, QStringLiteral("BitBtn_Ok"))->click();
        });
        Click(w, QStringLiteral("BitBtn_Imp"));
        EXPECT_EQ(w->cellText(2, 1), QStringLiteral("Ghiaia"));
        // Saving writes the imported content to tablePath, not to Altra.
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    EXPECT_TRUE(EditSsaTables());
    SsaTable saved;
    bool bad = false;
    ReadSsaTableFile(tablePath, saved, {}, CurrentSsaPartitioning(), CurrentMixNumberCodes(), 46000, bad);
    EXPECT_EQ(saved.cell(2, 1), QStringLiteral("Ghiaia")); // written to the file of the selection
    EXPECT_TRUE(logText().contains(QStringLiteral("Importazione tabella: ")));
}

TEST_F(SsaEditorTest, CustomHeadersRenameTheMassColumns)
{
    // Built and prepared directly, without a modal loop.
    TFormMixDatSys w;
    w.prepare();
    auto *pages = Child<QTabWidget>(&w, QStringLiteral("PageControl1"));
    pages->setCurrentIndex(1);
    // With the checkbox on, name rows 0 and 1 become the headers of grid columns 3 and 5, and a
    // column without a name shows "-". The headers update when the first page is shown again.
    Child<QCheckBox>(&w, QStringLiteral("CheckBox_R15"))->setChecked(true);
    auto *names = Child<QTableWidget>(&w, QStringLiteral("StringGrid_R15"));
    names->item(0, 0)->setText(QStringLiteral("C25/30"));
    names->item(1, 0)->setText(QStringLiteral("C28/35"));
    pages->setCurrentIndex(0);
    EXPECT_EQ(grid(&w)->horizontalHeaderItem(3)->text(), QStringLiteral("C25/30\nKg")); // column 4
    EXPECT_EQ(grid(&w)->horizontalHeaderItem(5)->text(), QStringLiteral("C28/35\nKg"));
    EXPECT_EQ(grid(&w)->horizontalHeaderItem(7)->text(), QStringLiteral("-\nKg"));
    // Filling the D150 grid puts "D550" in row 8.
    Click(&w, QStringLiteral("BitBtn_IniD150"));
    EXPECT_EQ(Child<QTableWidget>(&w, QStringLiteral("StringGrid_D150"))->item(8, 0)->text(), QStringLiteral("D550"));
    // The strength names are joined with '|', with a trailing '|' after the last one.
    EXPECT_EQ(CurrentSsaTable().strengthList, QStringLiteral("C25/30|C28/35|"));
}

TEST_F(SsaEditorTest, TextPrintCarriesTheTableAndItsRevision)
{
    // Text print mode makes the preview read its output from TextPrintLines; the mode is put back
    // with ResetPrintMode at the end.
    SetPrintMode(PrintMode::Text);
    bool shown = false;
    OnModal(QStringLiteral("TFormMixDatSys"), [&](QWidget *win) {
        OnModal(QStringLiteral("FormAnteprimaSt"), [&](QWidget *t) {
            shown = true;
            const QStringList lines = TextPrintLines();
            ASSERT_GE(lines.size(), 8);
            EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Tabella valori SSA"));
            EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Sabbia")));
            // The last printed line carries the revision, which is 1 in the shipped table.
            EXPECT_TRUE(lines.last().trimmed().startsWith(QStringLiteral("Revisione N. 1   del ")));
            t->close();
        });
        Click(win, QStringLiteral("BitBtn_Stampa"));
        Click(win, QStringLiteral("BitBtn_Annulla"));
    });
    EXPECT_FALSE(EditSsaTables());
    EXPECT_TRUE(shown);
    ResetPrintMode();
}

TEST_F(SsaEditorTest, CellColours)
{
    // Worked examples of the colour rules by (row, column): column 3 is green in rows 3 and 7, row
    // 13 is red, and row 9 is black.
    EXPECT_EQ(TFormMixDatSys::textColour(3, 2), QColor(Qt::blue));
    EXPECT_EQ(TFormMixDatSys::textColour(3, 4), QColor(128, 0, 0));
    EXPECT_EQ(TFormMixDatSys::textColour(3, 3), QColor(0, 128, 0));
    EXPECT_EQ(TFormMixDatSys::textColour(7, 3), QColor(0, 128, 0));
    EXPECT_EQ(TFormMixDatSys::textColour(13, 4), QColor(Qt::red));
    EXPECT_EQ(TFormMixDatSys::textColour(9, 4), QColor(Qt::black));
    EXPECT_EQ(TFormMixDatSys::backgroundColour(3, 4), QColor(255, 252, 234));
    EXPECT_EQ(TFormMixDatSys::backgroundColour(4, 4), QColor(Qt::white));
    EXPECT_EQ(TFormMixDatSys::backgroundColour(9, 4), QColor(228, 239, 252));
    EXPECT_EQ(TFormMixDatSys::backgroundColour(7, 4), QColor(254, 233, 211));
    // Columns 0 and 1 take the row's background, shaded by 12 and 6 respectively.
    EXPECT_EQ(TFormMixDatSys::backgroundColour(3, 0), ShadeColour(QColor(255, 252, 234), 12));
    EXPECT_EQ(TFormMixDatSys::backgroundColour(3, 1), ShadeColour(QColor(255, 252, 234), 6));
}

TEST_F(SsaEditorTest, TheChoiceShowsWhetherATableIsDefined)
{
    // The choice form starts on a defined table, so Label2 is hidden. Picking S index 3 reaches an
    // undefined table and shows the "DA DEFINIRE" marker.
    TFormScTabSSA form;
    auto *label1 = Child<QLabel>(&form, QStringLiteral("Label1"));
    auto *label2 = Child<QLabel>(&form, QStringLiteral("Label2"));
    EXPECT_EQ(label1->text(), QStringLiteral("Tabella SSA: CEM 32,5 - S1 - D.max 4 mm - con Additivo"));
    EXPECT_FALSE(label2->isVisibleTo(&form));
    Child<QRadioButton>(&form, QStringLiteral("RadioGroup_S_3"))->click();
    EXPECT_EQ(label1->text(), QStringLiteral("Tabella SSA: CEM 32,5 - S4 - D.max 4 mm - con Additivo"));
    EXPECT_TRUE(label2->isVisibleTo(&form));
    EXPECT_EQ(label2->text(), QStringLiteral(">>> DA DEFINIRE <<<"));
    EXPECT_EQ(form.chosen(), (SsaSelection{0, 3, 0, 0}));

    // ChooseSsaTable stores the modal form's choice only on OK; cancelling returns false.
    OnModal(QStringLiteral("TFormScTabSSA"), [](QWidget *w) {
        Child<QRadioButton>(w, QStringLiteral("RadioGroup_R_1"))->click();
        Child<QRadioButton>(w, QStringLiteral("RadioGroup_A_1"))->click();
        Click(w, QStringLiteral("BitBtn_OK"));
    });
    EXPECT_TRUE(ChooseSsaTable());
    EXPECT_EQ(CurrentSsaSelection(), (SsaSelection{1, 3, 0, 1}));
    OnModal(QStringLiteral("TFormScTabSSA"), [](QWidget *w) { Click(w, QStringLiteral("BitBtn_Annulla")); });
    EXPECT_FALSE(ChooseSsaTable());
}

TEST_F(SsaEditorTest, WithEveryPartitionOffThereIsNothingToChoose)
{
    // With all four partitions off, ChooseSsaTable returns true without a dialog, and the editor
    // hides Label1.
    SetSsaPartitioningOverride({false, false, false, false});
    // No dialog is shown: the call returns at once.
    EXPECT_TRUE(ChooseSsaTable());
    TFormMixDatSys w;
    w.prepare();
    EXPECT_FALSE(Child<QLabel>(&w, QStringLiteral("Label1"))->isVisibleTo(&w));
}

} // namespace
