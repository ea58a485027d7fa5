// The yearly summary window driven through its object names.
#include "gui/test_entry_support.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "foundation/dates.h"
#include "mix/mixcalc.h"
#include "mix/riepil.h"
#include "mix/ui/riepil.h"
#include "tableprint/notebuffer.h"
#include "tableprint/printmode.h"
#include "tableprint/textprint.h"
#include "tableprint/ui/dialoghooks.h"
#include "tableprint/ui/textprintflow.h"

using namespace entrytest;

namespace {

// Fixture with three loads of March 2015 in the record files: delivery notes 1, 2 and 12, on days
// 4, 5 and 5, for "Rossi", "Bianchi" and "Rossi e Figli". Print mode and print dialog hooks are
// global, so they are reset at both ends.
class SummaryWindowTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        ResetPrintMode();
        ClearTablePrintDialogHooks();
        for (const auto &[number, day, customer] :
             {std::tuple{"1", 4, "Rossi"}, std::tuple{"2", 5, "Bianchi"}, std::tuple{"12", 5, "Rossi e Figli"}})
            writeLoad(QString::fromLatin1(number), day, QString::fromLatin1(customer));
    }
    void TearDown() override
    {
        ResetPrintMode();
        ClearTablePrintDialogHooks();
        RecordWindowTest::TearDown();
    }

    // Writes one load as a record file for 2015. Only the delivery note, day and customer vary
    // between loads, so every sum is three times one load: the cement total checked below, 1800
    // Kg, is 3 × 600.
    void writeLoad(const QString &number, int day, const QString &customer)
    {
        LoadedMix m;
        PrepareMixGrid(m);
        m.number = number;
        m.year = 2015;
        m.DateTimePicker1 = MakeDate(day, 3, 2015) + 0.5;
        m.Edit_TotMc = QStringLiteral("2");
        m.Edit_Ps[0] = QStringLiteral("1850");
        m.Edit_Ps[5] = QStringLiteral("600");
        m.Edit_Ps[6] = QStringLiteral("300");
        m.Edit_Cli = customer;
        QString error;
        // A failed write stops the fixture, so no test runs on fewer loads.
        ASSERT_TRUE(WriteRecordFile(RecordFilePath(number, 2015), m, error));
    }

    // Collects one column from grid row 1 onward, skipping header row 0; the last value collected
    // comes from the totals row.
    static QStringList column(const TFormRiepil &w, int col)
    {
        QStringList out;
        const TextGrid &g = w.visibleGrid();
        for (int r = 1; r < g.rowCount(); ++r)
            out << g.cell(r, col);
        return out;
    }
};

TEST_F(SummaryWindowTest, ListsSearchesAndKeepsTheLastColumnShown)
{
    LastUsed().summaryColumns = 3; // below 5: shown as 20
    TFormRiepil w;
    w.prepare(2015);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Riepilogo Carichi Mix relativi all’anno 2015"));
    EXPECT_EQ(Text(&w, QStringLiteral("Label_Tot")), QStringLiteral("3 documenti trovati per l'anno 2015"));
    EXPECT_EQ(w.lastColumnShown(), 20);
    // The fourth entry is empty because the last grid row holds totals rather than a load.
    EXPECT_EQ(column(w, SumColDdt), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12"), QString()}));
    EXPECT_EQ(w.visibleGrid().cell(4, SumColCement), QStringLiteral("1800 Kg"));
    auto *view = Child<QTableView>(&w, QStringLiteral("StringGrid_Vis"));
    // The view shows four rows: the grid's five less its header.
    EXPECT_EQ(view->model()->rowCount(), 4);
    EXPECT_EQ(view->model()->headerData(SumColDdt, Qt::Horizontal).toString(), QStringLiteral("DdT N."));

    // "uguali a" 12 on the delivery note, then "che contengono" ROSSI on the customer.
    Child<QComboBox>(&w, QStringLiteral("ComboBox_Col"))->setCurrentIndex(SumColDdt);
    Child<QComboBox>(&w, QStringLiteral("ComboBox_Tp"))->setCurrentIndex(1);
    QTest::keyClicks(Child<QLineEdit>(&w, QStringLiteral("Edit_Ric")), QStringLiteral("12"));
    Click(&w, QStringLiteral("BitBtn_Ric"));
    // "1/3" is matches over loads in the year. The one match, note 12, is numbered 1 in the
    // filtered list.
    EXPECT_EQ(Text(&w, QStringLiteral("Label_Tot")), QStringLiteral("1/3 documenti trovati"));
    EXPECT_EQ(w.visibleGrid().cell(1, SumColDdt), QStringLiteral("12"));
    EXPECT_EQ(w.visibleGrid().cell(1, SumColNumber), QStringLiteral("1"));

    Child<QComboBox>(&w, QStringLiteral("ComboBox_Col"))->setCurrentIndex(SumColCustomer);
    Child<QComboBox>(&w, QStringLiteral("ComboBox_Tp"))->setCurrentIndex(0);
    auto *text = Child<QLineEdit>(&w, QStringLiteral("Edit_Ric"));
    text->clear();
    QTest::keyClicks(text, QStringLiteral("rossi"));
    EXPECT_EQ(text->text(), QStringLiteral("ROSSI")); // typed in upper case
    Click(&w, QStringLiteral("BitBtn_Ric"));
    EXPECT_EQ(Text(&w, QStringLiteral("Label_Tot")), QStringLiteral("2/3 documenti trovati"));
    // "ROSSI" matches both "Rossi" and "Rossi e Figli" regardless of case, so notes 1 and 12
    // remain and the totals row moves up to grid row 3.
    EXPECT_EQ(column(w, SumColDdt).mid(0, 3), (QStringList{QStringLiteral("1"), QStringLiteral("12"), QString()}));
    EXPECT_EQ(w.visibleGrid().cell(3, SumColDate), QStringLiteral("Totali"));

    // Showing all restores the full count and the unfiltered grid.
    Click(&w, QStringLiteral("BitBtn_VisTutti"));
    EXPECT_EQ(Text(&w, QStringLiteral("Label_Tot")), QStringLiteral("3 documenti trovati per l'anno 2015"));

    auto *last = Child<QComboBox>(&w, QStringLiteral("ComboBox_Col2"));
    last->setCurrentIndex(last->findData(12));
    Click(&w, QStringLiteral("BitBtn_Chiudi"));
    EXPECT_EQ(LastUsed().summaryColumns, 12);
    const QList<QByteArray> lines = readFile(QStringLiteral("MixUltm.dat")).split('\n');
    ASSERT_GT(lines.size(), 16);
    EXPECT_EQ(lines[15].trimmed(), QByteArray("12"));
}

TEST_F(SummaryWindowTest, RowColoursFollowTheTotalsAndTheCurrentRow)
{
    TFormRiepil w;
    w.prepare(2015);
    auto *view = Child<QTableView>(&w, QStringLiteral("StringGrid_Vis"));
    QAbstractItemModel *m = view->model();
    // bg and fg read the model's background and foreground roles for a view cell.
    const auto bg = [&](int row, int col) { return m->data(m->index(row, col), Qt::BackgroundRole).value<QColor>(); };
    const auto fg = [&](int row, int col) { return m->data(m->index(row, col), Qt::ForegroundRole).value<QColor>(); };
    // View row r is grid row r + 1 (the grid's row 0 is the header).
    view->setCurrentIndex(m->index(1, SumColCubic));
    EXPECT_EQ(bg(1, SumColCubic), QColor(234, 241, 244)); // current row
    EXPECT_EQ(bg(0, SumColCubic), QColor(255, 252, 234)); // odd rows shaded
    EXPECT_EQ(bg(2, SumColCubic), QColor(255, 252, 234));
    EXPECT_EQ(bg(3, SumColCubic), QColor(255, 210, 210)); // totals
    // Aggregate columns take the row shade passed through ShadeColour with 12 rather than the
    // plain shade.
    EXPECT_EQ(bg(0, SumColAggregate1), ShadeColour(QColor(255, 252, 234), 12));
    EXPECT_EQ(fg(0, SumColDdt), QColor(Qt::red));
    EXPECT_EQ(fg(0, SumColAggregate1), QColor(Qt::blue));
    EXPECT_EQ(fg(0, SumColCustomer), QColor(0, 128, 0));
    EXPECT_EQ(fg(0, SumColAdmixture1), QColor(128, 0, 0));
    EXPECT_TRUE(m->data(m->index(0, SumColCustomer), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
    EXPECT_TRUE(m->data(m->index(0, SumColCubic), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter);

    view->setCurrentIndex(m->index(2, SumColCubic));
    // Moving the current row to view row 2 returns view row 1 (grid row 2, an even row) to white.
    // Only the current row and the odd grid rows are tinted.
    EXPECT_EQ(bg(1, SumColCubic), QColor(Qt::white));
    EXPECT_EQ(bg(2, SumColCubic), QColor(234, 241, 244));
}

TEST_F(SummaryWindowTest, ButtonsFollowTheRights)
{
    AccessHooks hooks;
    // Every right is granted except module 3, which hides the "Mod" button while "Vis" stays.
    hooks.checkRight = [](int module, bool, bool) { return module != 3; };
    InstallAccessHooks(hooks);
    TFormRiepil w;
    w.prepare(2015);
    EXPECT_TRUE(Child<QWidget>(&w, QStringLiteral("BitBtn_Vis"))->isVisibleTo(&w));
    EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("BitBtn_Mod"))->isVisibleTo(&w));
}

TEST_F(SummaryWindowTest, ASavedModificationIsListedAtTheNextShowing)
{
    TFormRiepil w;
    w.prepare(2015);
    auto *view = Child<QTableView>(&w, QStringLiteral("StringGrid_Vis"));
    view->setCurrentIndex(view->model()->index(1, SumColDdt)); // delivery note 2

    // Viewing opens the entry window on the selected load, and the summary records its number and
    // year as the current record.
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *e) {
        EXPECT_EQ(Text(e, QStringLiteral("Edit_Cli")), QStringLiteral("Bianchi"));
        e->close();
    });
    Click(&w, QStringLiteral("BitBtn_Vis"));
    EXPECT_EQ(MixGlobal().currentNumber, QStringLiteral("2"));
    EXPECT_EQ(MixGlobal().currentYear, 2015);

    // Modifying: a new customer is typed and saved to the record file.
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *e) {
        Type(e, QStringLiteral("Edit_Cli"), QStringLiteral("Verdi"));
        Click(e, QStringLiteral("BitBtn_Sav"));
    });
    Click(&w, QStringLiteral("BitBtn_Mod"));
    EXPECT_EQ(readRecord(QStringLiteral("2")).Edit_Cli, QStringLiteral("Verdi"));
    // Shown as before until the next showing, which reads the files again.
    EXPECT_EQ(w.visibleGrid().cell(2, SumColCustomer), QStringLiteral("Bianchi"));
    Click(&w, QStringLiteral("BitBtn_VisTutti"));
    EXPECT_EQ(w.visibleGrid().cell(2, SumColCustomer), QStringLiteral("Verdi"));
}

// Printing goes through the grid print window first. Inside it, the text preview's handler is
// queued before the mode switch, because clicking the text option runs the text print at once.
TEST_F(SummaryWindowTest, PrintsInEitherModeAndSwitchesBetweenThem)
{
    MixGlobal().letterhead[0] = QStringLiteral("Calcestruzzi Valdora");
    TFormRiepil w;
    w.prepare(2015);
    const QString pdf = path(QStringLiteral("riepilogo.pdf"));
    int printDialogs = 0;
    // Counts print dialogs and sends the grid print to a PDF. Only the grid print asks, so the
    // count ends at 1.
    SetTablePrintDialogHook([&](QPrinter &printer) {
        ++printDialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    bool gridShown = false;
    bool textShown = false;
    OnModal(QStringLiteral("TFormAntStGrf"), [&](QWidget *g) {
        gridShown = true;
        EXPECT_EQ(Text(g, QStringLiteral("Edit_Titolo")), QStringLiteral("MIX DESIGN SSA - Calcestruzzi Valdora"));
        EXPECT_TRUE(Child<QPlainTextEdit>(g, QStringLiteral("Memo_Chiusura"))
                        ->toPlainText()
                        .contains(QStringLiteral("Riepilogo Carichi Mix relativi all’anno 2015")));
        Click(g, QStringLiteral("BitBtn_Stampa"));
        // Then the text print, run at once in the other mode.
        OnModal(QStringLiteral("FormAnteprimaSt"), [&](QWidget *t) {
            textShown = true;
            // The text lines start with the table title and two blank lines, contain a weight from
            // the loads (1850) and end with the closing text from the grid window.
            const QStringList lines = TextPrintLines();
            ASSERT_GE(lines.size(), 6);
            EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Tabella valori SSA"));
            EXPECT_TRUE(lines[1].trimmed().isEmpty());
            EXPECT_TRUE(lines[2].trimmed().isEmpty());
            EXPECT_TRUE(lines.join(QLatin1Char(0x0a)).contains(QStringLiteral("1850")));
            EXPECT_EQ(lines.last().trimmed(), QStringLiteral("Riepilogo Carichi Mix relativi all’anno 2015"));
            t->close();
        });
        Child<QRadioButton>(g, QStringLiteral("RadioButton_TestoWord"))->click();
    });
    Click(&w, QStringLiteral("BitBtn_Stampa"));
    EXPECT_TRUE(gridShown);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_TRUE(textShown);
    EXPECT_TRUE(readFile(QStringLiteral("riepilogo.pdf")).startsWith("%PDF"));
    // The switch is kept: the print mode is text after the print.
    EXPECT_EQ(CurrentPrintMode(), PrintMode::Text);
    // The note files are only for the print.
    EXPECT_FALSE(QFileInfo::exists(NoteFile(2)));
}

} // namespace
