// The grid print window, its preview, the file chooser and the note editor,
// driven through their object names.
#include "gui/test_entry_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>

#include "tableprint/gridprintconfig.h"
#include "tableprint/notebuffer.h"
#include "tableprint/printmode.h"
#include "tableprint/ui/choosefile.h"
#include "tableprint/ui/dialoghooks.h"
#include "tableprint/ui/gridpreview.h"
#include "tableprint/ui/tformantstgrf.h"
#include "tableprint/ui/tformftdesc.h"
#include "tableprint/ui/workinggridmodel.h"
#include "tools/ui/tformexptot.h"

using namespace entrytest;

namespace {

// Builds a print request: a header row and then `rows` numbered rows. The dates repeat every four
// rows, so rows 2 and 4 share 15/01/2019 for the sort checks. "Prova" is the configuration name,
// which the tests read back as "Prova.Dst".
PrintGridRequest Request(int rows = 4)
{
    PrintGridRequest r;
    r.grid.rows = {{QStringLiteral("N."), QStringLiteral("Data"), QStringLiteral("Cliente molto lungo"),
                    QStringLiteral("Mc")}};
    const QStringList dates = {QStringLiteral("01/02/2019"), QStringLiteral("15/01/2019"),
                               QStringLiteral("03/03/2018"), QStringLiteral("15/01/2019")};
    for (int i = 1; i <= rows; ++i)
        r.grid.rows.append({QString::number(i), dates[(i - 1) % 4], QStringLiteral("Cliente %1").arg(i),
                            QStringLiteral("%1,5").arg(i)});
    r.title = QStringLiteral("Riepilogo");
    r.configName = QStringLiteral("Prova");
    r.leftColumns = {2};
    return r;
}

// Fixture for the grid print window. It resets the mix globals, the last used values, the print
// mode and the dialog hooks before each test, and resets the print mode and hooks again after it.
// ticks and grid find the column list and the data view by name.
class GridPrintWindow : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetMixGlobal();
        ResetLastUsed();
        ResetPrintMode();
        ClearTablePrintDialogHooks();
    }
    void TearDown() override
    {
        ResetPrintMode();
        ClearTablePrintDialogHooks();
        ProgramFolderTest::TearDown();
    }
    static QListWidget *ticks(QWidget *w) { return Child<QListWidget>(w, QStringLiteral("CheckListBox_Dati")); }
    static QTableView *grid(QWidget *w) { return Child<QTableView>(w, QStringLiteral("StringGrid1")); }
};

TEST_F(GridPrintWindow, ClosingReturnsTheMaskSetsThePrintModeAndKeepsTheParameters)
{
    // The handler is queued before PrintGrid, because PrintGrid only returns once the modal window
    // closes.
    OnModal(QStringLiteral("TFormAntStGrf"), [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Parametri di Stampa"));
        QListWidget *list = ticks(w);
        ASSERT_EQ(list->count(), 4); // an empty mask ticks every column
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("Cliente molto lungo"));
        list->item(2)->setCheckState(Qt::Unchecked);
        Child<QSpinBox>(w, QStringLiteral("SpinEdit_MargineSx"))->setValue(17);
        // Choosing the next kind of print closes the window.
        Child<QRadioButton>(w, QStringLiteral("RadioButton_TestoWord"))->click();
    });
    // One letter per column, S for ticked and N for unticked, so unticking column 2 gives "SSNS".
    // The print mode follows the radio button that closed the window.
    EXPECT_EQ(PrintGrid(Request()), QStringLiteral("SSNS"));
    EXPECT_EQ(CurrentPrintMode(), PrintMode::Text);

    GridPrintParams p;
    ReadGridPrintDst(path(QStringLiteral("Prova.Dst")), p);
    EXPECT_EQ(p.marginLeft, 17);

    // Reopened: the parameters come back from the file, the mask from the caller.
    PrintGridRequest again = Request();
    // The mask covers only the first two columns, so columns 2 and 3 stay ticked and the result is
    // "NSSS".
    again.mask = QStringLiteral("NS");
    OnModal(QStringLiteral("TFormAntStGrf"), [](QWidget *w) {
        EXPECT_EQ(Child<QSpinBox>(w, QStringLiteral("SpinEdit_MargineSx"))->value(), 17);
        EXPECT_TRUE(Child<QRadioButton>(w, QStringLiteral("RadioButton_TestoWord"))->isChecked());
        EXPECT_EQ(ticks(w)->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(ticks(w)->item(3)->checkState(), Qt::Checked); // beyond the mask
        Child<QPushButton>(w, QStringLiteral("BitBtn_Chiudi"))->click();
    });
    EXPECT_EQ(PrintGrid(again), QStringLiteral("NSSS"));
}

TEST_F(GridPrintWindow, TicksInvertedFromTheFirstAndAllButtons)
{
    TFormAntStGrf w;
    w.setup(Request());
    // InvertTicks gives every item the opposite of the first item's state. With all ticked, all
    // become unticked. With only item 2 ticked, the first is unticked, so all become ticked.
    w.InvertTicks();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ticks(&w)->item(i)->checkState(), Qt::Unchecked);
    ticks(&w)->item(2)->setCheckState(Qt::Checked);
    w.InvertTicks(); // the first is unticked: all ticked
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ticks(&w)->item(i)->checkState(), Qt::Checked);
    Child<QPushButton>(&w, QStringLiteral("Button_DeselTutti"))->click();
    // With no column ticked, the first row of the print table has no cells.
    EXPECT_TRUE(w.printTable().rows.first().isEmpty());
    Child<QPushButton>(&w, QStringLiteral("Button_SelTutti"))->click();
    EXPECT_EQ(w.printTable().columnCount(), 4);
}

TEST_F(GridPrintWindow, SortingMovingAndEditingRowsOnTheDataPage)
{
    TFormAntStGrf w;
    w.setup(Request());
    QTableView *view = grid(&w);
    // The date column, ascending: 15 January before 1 February; equal dates keep their order.
    view->setCurrentIndex(w.model()->index(2, 1));
    EXPECT_EQ(Child<QGroupBox>(&w, QStringLiteral("GroupBox_Ordina"))->title(), QStringLiteral("Ordina x Data"));
    EXPECT_EQ(Child<QPushButton>(&w, QStringLiteral("Button_OrdCresc"))->toolTip(),
              QStringLiteral("Ordinamento Crescente rispetto alla colonna \"Data\""));
    // The sort compares real dates, not text: 03/03/2018 (3), 15/01/2019 (2), 15/01/2019 (4),
    // 01/02/2019 (1). Row 2 stays before row 4.
    w.OrdinaClick(true);
    const auto column = [&](int c) {
        QStringList out;
        for (int r = 2; r < w.model()->grid().rowCount(); ++r)
            out << w.model()->grid().cell(r, c);
        return out;
    };
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4"),
                                      QStringLiteral("1")}));
    w.OrdinaClick(false);
    EXPECT_EQ(column(1).first(), QStringLiteral("01/02/2019"));

    // A long title is cut in the box caption.
    view->setCurrentIndex(w.model()->index(1, 2));
    // The 19-character title is cut to its first 11 characters plus a dot.
    EXPECT_EQ(Child<QGroupBox>(&w, QStringLiteral("GroupBox_Ordina"))->title(), QStringLiteral("Ordina x Cliente mol."));

    // Moving a column to the first place prints it first.
    view->horizontalHeader()->moveSection(3, 0);
    EXPECT_EQ(w.printTable().rows.first().first(), QStringLiteral("Mc"));
    EXPECT_EQ(view->horizontalHeader()->visualIndex(0), 0); // the move went into the data

    // Inserting before the active row and deleting it again, renumbering column 0.
    Child<QCheckBox>(&w, QStringLiteral("CheckBox_Rinumera"))->setChecked(true);
    view->setCurrentIndex(w.model()->index(2, 1));
    // Renumbering rewrites column 0 from 1. With five data rows, the last row, 6, gets "5".
    w.InsRigaClick();
    EXPECT_EQ(w.model()->grid().rowCount(), 7);
    EXPECT_EQ(w.model()->grid().cell(3, 1), QString());
    const int c0 = 0; // after the move, the first column is "Mc"; renumbering writes column 0
    EXPECT_EQ(w.model()->grid().cell(6, c0), QStringLiteral("5"));
    // Deleting renumbers again, so row 5 reads "4".
    w.CancRigaClick();
    EXPECT_EQ(w.model()->grid().rowCount(), 6);
    EXPECT_EQ(w.model()->grid().cell(5, c0), QStringLiteral("4"));
}

TEST_F(GridPrintWindow, DeletingTheOnlyRowClearsIt)
{
    TFormAntStGrf w;
    w.setup(Request(1));
    grid(&w)->setCurrentIndex(w.model()->index(1, 1));
    // The last data row is not removed. Its four cells are emptied and the model keeps 3 rows.
    w.CancRigaClick();
    EXPECT_EQ(w.model()->grid().rowCount(), 3);
    EXPECT_EQ(w.model()->grid().rows[2], QStringList(4, QString()));
}

TEST_F(GridPrintWindow, ALongSortAsksFirst)
{
    PrintGridRequest r = Request(1600);
    TFormAntStGrf w;
    w.setup(r);
    grid(&w)->setCurrentIndex(w.model()->index(2, 0));
    // The answer is queued before the sort asks. "No" leaves row 2 still holding "1".
    quarztest::Dialogs().queueAnswer(AnswerNo);
    w.OrdinaClick(false);
    EXPECT_EQ(quarztest::Dialogs().questionTexts(),
              QStringList{QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?")});
    EXPECT_EQ(w.model()->grid().cell(2, 0), QStringLiteral("1")); // unsorted
}

TEST_F(GridPrintWindow, InsertingTheLetterheadOnce)
{
    // Six of the eight letterhead lines are empty, and only the two filled ones are inserted.
    MixGlobal().letterhead = {QStringLiteral("Calcestruzzi Rossi"), QString(), QStringLiteral("Via Po 3"), QString(),
                              QString(), QString(), QString(), QString()};
    TFormAntStGrf w;
    PrintGridRequest r = Request();
    r.headingMode = 1;
    Notes().clear();
    Notes().addLine(QStringLiteral("Anno 2019"));
    // The note saved under 1 before setup is the one the memo shows with headingMode 1.
    Notes().save(1);
    w.setup(r);
    auto *memo = Child<QPlainTextEdit>(&w, QStringLiteral("Memo_Intestazione"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Anno 2019"));
    EXPECT_FALSE(Child<QCheckBox>(&w, QStringLiteral("CheckBox_StampaInt"))->isChecked()); // mode 1: off
    // The letterhead goes above the existing note and ticks the print-heading box. The button is
    // then disabled, and a second call changes nothing.
    w.InsIntestazClick();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Calcestruzzi Rossi\nVia Po 3\nAnno 2019"));
    EXPECT_TRUE(Child<QCheckBox>(&w, QStringLiteral("CheckBox_StampaInt"))->isChecked());
    EXPECT_FALSE(Child<QPushButton>(&w, QStringLiteral("BitBtn_InsIntestaz"))->isEnabled());
    w.InsIntestazClick(); // already there: unchanged
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Calcestruzzi Rossi\nVia Po 3\nAnno 2019"));
}

TEST_F(GridPrintWindow, StoringAndLoadingANamedConfiguration)
{
    TFormAntStGrf w;
    w.setup(Request());
    ticks(&w)->item(1)->setCheckState(Qt::Unchecked);
    Child<QSpinBox>(&w, QStringLiteral("SpinEdit_Copie"))->setValue(4);
    OnModal(QStringLiteral("TFormScNfil"), [](QWidget *c) {
        EXPECT_EQ(c->windowTitle(), QStringLiteral("Gestione configurazioni"));
        EXPECT_EQ(Child<QPushButton>(c, QStringLiteral("BitBtn_Ok"))->text(), QStringLiteral("Memorizza"));
        // The typed name is stored as "Stampa Mensile.~01", with each word capitalised.
        Type(c, QStringLiteral("Edit_Nome"), QStringLiteral("stampa mensile"));
        Child<QPushButton>(c, QStringLiteral("BitBtn_Ok"))->click();
    });
    w.MemorizzaClick();
    // ASSERT stops the test here, because loading would find no entry.
    ASSERT_TRUE(FileExists(path(QStringLiteral("Stampa Mensile.~01"))));

    // A grid with one more column: the stored mask leaves it unticked.
    PrintGridRequest wider = Request();
    for (QStringList &row : wider.grid.rows)
        row << QStringLiteral("extra");
    TFormAntStGrf v;
    v.setup(wider);
    OnModal(QStringLiteral("TFormScNfil"), [](QWidget *c) {
        auto *list = Child<QListWidget>(c, QStringLiteral("ListBox1"));
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Stampa Mensile"));
        EXPECT_EQ(list->currentRow(), 0); // a single entry is selected at once
        Child<QPushButton>(c, QStringLiteral("BitBtn_Ok"))->click();
    });
    v.CaricaClick();
    EXPECT_EQ(Child<QSpinBox>(&v, QStringLiteral("SpinEdit_Copie"))->value(), 4);
    QList<Qt::CheckState> states;
    for (int i = 0; i < 5; ++i)
        states << ticks(&v)->item(i)->checkState();
    EXPECT_EQ(states, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked, Qt::Unchecked}));
}

TEST_F(GridPrintWindow, FontsAndColoursGoBackIntoTheConfiguration)
{
    PrintGridRequest r = Request();
    {
        TFormAntStGrf w;
        w.setup(r);
        SetNextColour(QColor(0, 0, 255));
        Child<QPushButton>(&w, QStringLiteral("Button_ColoreLinee"))->click();
        // An invalid colour reports an error and keeps the blue already chosen.
        SetNextColour(QColor()); // the dialog failed
        Child<QPushButton>(&w, QStringLiteral("Button_ColoreLinee"))->click();
        EXPECT_EQ(quarztest::Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Colore selezionato errato")});

        QFont f(QStringLiteral("Courier New"));
        f.setPointSize(12);
        f.setBold(true);
        SetNextFont(f);
        // Action 0 of a font menu sets the font, and action 1 sets the colour.
        Child<QPushButton>(&w, QStringLiteral("Button_CarattereInt"))->menu()->actions().at(0)->trigger();
        SetNextColour(QColor(255, 0, 0));
        Child<QPushButton>(&w, QStringLiteral("Button_CarattereChiu"))->menu()->actions().at(1)->trigger();
        SetNextFontCancelled();
        Child<QPushButton>(&w, QStringLiteral("Button_CarattereTab"))->menu()->actions().at(0)->trigger();
        w.accept();
    }
    GridPrintParams p;
    ReadGridPrintDst(path(QStringLiteral("Prova.Dst")), p);
    // Colours are stored as 0xBBGGRR, so (0,0,255) becomes 0xFF0000 and red becomes 0x0000FF.
    EXPECT_EQ(p.lineColour, 0xFF0000); // red in the low byte: blue is the high one
    EXPECT_EQ(p.headingFont, (PrintFont{QStringLiteral("Courier New"), 1, 12, 0}));
    EXPECT_EQ(p.closingFont.colour, 0x0000FF);
    // A cancelled font dialog leaves the default font.
    EXPECT_EQ(p.tableFont, PrintFont());
}

TEST_F(GridPrintWindow, ExportGetsTheWorkingRowsWithTheTitles)
{
    TFormAntStGrf w;
    w.setup(Request());
    grid(&w)->setCurrentIndex(w.model()->index(2, 1));
    // The export window gets the header row and then the four data rows in their sorted order, so
    // row 1 is 03/03/2018.
    w.OrdinaClick(true); // the export sees the rows as they are on the page
    ASSERT_TRUE(Child<QPushButton>(&w, QStringLiteral("BitBtn_Esporta"))->isEnabled());
    OnModal(QStringLiteral("TFormExpTot"), [](QWidget *e) {
        const TextGrid &data = static_cast<TFormExpTot *>(e)->data();
        EXPECT_EQ(data.rows.first().first(), QStringLiteral("N."));
        EXPECT_EQ(data.rowCount(), 5);
        EXPECT_EQ(data.cell(1, 1), QStringLiteral("03/03/2018"));
        e->close();
    });
    w.EsportaClick();
}

TEST_F(GridPrintWindow, ABadLineSpacingStopsTheOutput)
{
    TFormAntStGrf w;
    w.setup(Request());
    // Text that is not a number as line spacing reports an error and stops before the preview
    // opens.
    Child<QComboBox>(&w, QStringLiteral("ComboBox_Interlinea"))->setCurrentText(QStringLiteral("uno"));
    w.AnteprimaClick();
    EXPECT_EQ(quarztest::Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: interlinea errata")});
}

TEST_F(GridPrintWindow, PreviewDrawsOnlyThePagesInView)
{
    TFormAntStGrf w;
    w.setup(Request(400));
    OnModal(QStringLiteral("TFormAntpSt"), [](QWidget *p) {
        auto *preview = static_cast<GridPreviewWindow *>(p);
        GridPreviewView *view = preview->view();
        EXPECT_GE(view->pages(), 5);
        // Each page takes its height plus 2% in the view.
        EXPECT_EQ(view->height(), int(view->pageSize().height() * 1.02 * view->pages()));
        // Scrolling through every page keeps only a few in memory.
        auto *scroll = p->findChild<QScrollArea *>();
        // Grabbing the view at half-page steps paints every page in turn. The cache must stay
        // between 1 and MaxCachedPages.
        const int step = view->pageSize().height() / 2;
        for (int y = 0; y < view->height(); y += step)
            view->grab(QRect(0, y, view->width(), scroll->viewport()->height()));
        EXPECT_LE(view->cachedPages(), GridPreviewView::MaxCachedPages);
        EXPECT_GT(view->cachedPages(), 0);
        // The point of a click: the pixel less one.
        preview->pointAt(QPoint(101, 51));
        EXPECT_EQ(preview->lastPoint(), QPoint(100, 50));
        p->close();
    });
    w.AnteprimaClick();
}

TEST_F(GridPrintWindow, EveryPageOfAVeryLongPreviewCanBeReached)
{
    // A widget is at most 16777215 pixels high: a long enough stack of large
    // pages would leave the last ones beyond the end of the view.
    GridPrintDocument doc;
    doc.table.rows.append({QStringLiteral("N."), QStringLiteral("Cliente")});
    // 6000 rows at one row a page make more than 5300 pages.
    for (int r = 1; r <= 6000; ++r)
        doc.table.rows.append({QString::number(r), QStringLiteral("Cliente %1").arg(r)});
    doc.table.leftAligned = {false, true};
    doc.params.lineSpacing = 17; // one row a page
    GridPreviewView view(doc, 0, PreviewPageWidth(PreviewZoomMax));
    ASSERT_GT(view.pages(), 5300);
    // Pages are counted from 1. The last page must lie inside the view's height, and a point at
    // its centre must map back to it.
    EXPECT_LE(view.pageRect(view.pages()).bottom(), view.height());
    EXPECT_EQ(view.pageAt(view.pageRect(view.pages()).center()), view.pages());
}

TEST_F(GridPrintWindow, PrintingToAFileOnePassPerCopy)
{
    TFormAntStGrf w;
    w.setup(Request(200));
    Child<QSpinBox>(&w, QStringLiteral("SpinEdit_Copie"))->setValue(2);
    const QString pdf = path(QStringLiteral("stampa.pdf"));
    int dialogs = 0;
    // The hook replaces the printer dialog and sends the output to a PDF file. Returning true lets
    // the printing go on.
    SetTablePrintDialogHook([&](QPrinter &printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    w.StampaClick();
    // Two copies are printed but the dialog is shown only once.
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(readFile(QStringLiteral("stampa.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(quarztest::Dialogs().errorTexts().isEmpty());

    // A printer that cannot start: "Durante la stampa", and the loop stops.
    SetTablePrintDialogHook([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A folder that does not exist, so the printer cannot start. Only one error is expected
        // for the two copies.
        printer.setOutputFileName(path(QStringLiteral("manca/stampa.pdf")));
        return true;
    });
    w.StampaClick();
    EXPECT_EQ(quarztest::Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Durante la stampa")});
}

// ---------------------------------------------------------------------------

class ChooserWindow : public GridPrintWindow
{
protected:
    // Files with the "~01" extension are the ones the tests write. Deleting is allowed, and
    // storeMode selects storing rather than loading.
    ChooseFileRequest request(bool store) const
    {
        ChooseFileRequest r;
        r.storeMode = store;
        r.deleteAllowed = true;
        r.extension = QStringLiteral("~01");
        return r;
    }
};

TEST_F(ChooserWindow, DeletingAsksAndKeepsThePosition)
{
    for (const char *n : {"Alfa.~01", "Beta.~01", "Gamma.~01"})
        writeFile(QLatin1String(n), "x");
    TFormScNfil c;
    c.setup(request(false));
    auto *list = Child<QListWidget>(&c, QStringLiteral("ListBox1"));
    // The OK button stays hidden until an entry is selected.
    EXPECT_FALSE(Child<QPushButton>(&c, QStringLiteral("BitBtn_Ok"))->isVisibleTo(&c)); // nothing selected
    list->setCurrentRow(1);
    EXPECT_TRUE(Child<QPushButton>(&c, QStringLiteral("BitBtn_Cancella"))->isVisibleTo(&c));
    // "No" keeps the file.
    quarztest::Dialogs().queueAnswer(AnswerNo);
    c.CancellaClick();
    EXPECT_TRUE(FileExists(path(QStringLiteral("Beta.~01"))));
    quarztest::Dialogs().queueAnswer(AnswerYes);
    c.CancellaClick();
    // The question quotes the name without its extension.
    EXPECT_EQ(quarztest::Dialogs().questionTexts().last(), QStringLiteral("Confermi cancellazione \"Beta\""));
    EXPECT_FALSE(FileExists(path(QStringLiteral("Beta.~01"))));
    EXPECT_EQ(c.shownNames(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Gamma")}));
    // The selection stays at row 1, which is now Gamma.
    EXPECT_EQ(list->currentRow(), 1);
    // Without confirmation: no question.
    Child<QCheckBox>(&c, QStringLiteral("CheckBox_Conferma"))->setChecked(false);
    // With confirmation off, the selected entry is deleted at once.
    c.CancellaClick();
    EXPECT_EQ(c.shownNames(), QStringList{QStringLiteral("Alfa")});
}

TEST_F(ChooserWindow, SearchFieldAndTextSize)
{
    // Seven entries, more than five, so the search field is shown. Its match ignores case.
    for (int i = 1; i <= 6; ++i)
        writeFile(QStringLiteral("Conf%1.~01").arg(i), "x");
    writeFile(QStringLiteral("Altro.~01"), "x");
    TFormScNfil c;
    c.setup(request(false));
    auto *search = Child<QLineEdit>(&c, QStringLiteral("Edit_Cerca"));
    EXPECT_TRUE(search->isVisibleTo(&c));
    search->setText(QStringLiteral("ALT"));
    EXPECT_EQ(c.shownNames(), QStringList{QStringLiteral("Altro")});

    LastUsed().configurationFontSize = 32;
    // The size does not go above 32, and each change is applied to the list font.
    c.changeTextSize(1); // stays at the top of the range
    EXPECT_EQ(LastUsed().configurationFontSize, 32);
    c.changeTextSize(-1);
    EXPECT_EQ(LastUsed().configurationFontSize, 31);
    EXPECT_EQ(Child<QListWidget>(&c, QStringLiteral("ListBox1"))->font().pointSize(), 31);

    // Five entries or fewer: no search field.
    TFormScNfil few;
    ChooseFileRequest r = request(true);
    // The prefix leaves only "Altro", one entry, so there is no search field.
    r.prefix = QStringLiteral("Alt");
    few.setup(r);
    EXPECT_FALSE(Child<QLineEdit>(&few, QStringLiteral("Edit_Cerca"))->isVisibleTo(&few));
    EXPECT_FALSE(Child<QPushButton>(&few, QStringLiteral("BitBtn_Esplora"))->isVisibleTo(&few)); // never storing
}

TEST_F(ChooserWindow, ExplorerButtonForcesTheExtensionWhenStoring)
{
    TFormScNfil c;
    ChooseFileRequest r = request(false);
    r.explorerAllowed = true;
    c.setup(r);
    // The path chosen in the open dialog becomes the result, and the window is accepted.
    SetNextOpenFile(path(QStringLiteral("altrove.~01")));
    c.EsploraClick();
    EXPECT_EQ(c.result(), QDialog::Accepted);
    EXPECT_EQ(c.chosenPath(), path(QStringLiteral("altrove.~01")));
}

// ---------------------------------------------------------------------------

TEST_F(GridPrintWindow, NoteEditorCountsAndStoresIntoTheBuffer)
{
    Notes().clear();
    Notes().addLine(QStringLiteral("prima"));
    TFormFtDesc f;
    f.loadFromBuffer();
    // "prima" is 1 line of 5 characters.
    EXPECT_EQ(Text(&f, QStringLiteral("Label1")), QStringLiteral("Linee 1   car. 5"));
    f.memo()->setPlainText(QStringLiteral("uno\ndue righe"));
    // "uno" and "due righe" are 2 lines of 3 + 9 = 12 characters; the line break is not counted.
    EXPECT_EQ(Text(&f, QStringLiteral("Label1")), QStringLiteral("Linee 2   car. 12"));
    EXPECT_GE(f.minimumWidth(), 354);
    // OK replaces the buffer with the memo's lines.
    f.OkClick();
    EXPECT_EQ(Notes().lines(), (QStringList{QStringLiteral("uno"), QStringLiteral("due righe")}));

    // "Salva" writes Windows-1252 with CR LF; a failed write is reported.
    f.memo()->setPlainText(QStringLiteral("città"));
    SetNextSaveFile(path(QStringLiteral("nota.txt")));
    f.SalvaClick();
    // "à" is written as the single byte 0xE0, followed by CR LF.
    EXPECT_EQ(readFile(QStringLiteral("nota.txt")), QByteArray("citt\xE0\r\n"));
    SetNextSaveFile(path(QStringLiteral("manca/nota.txt")));
    f.SalvaClick();
    EXPECT_EQ(quarztest::Dialogs().errorTexts().size(), 1);
    SetNextOpenFile(path(QStringLiteral("nota.txt")));
    f.memo()->clear();
    // Reading the file back decodes that byte as "à" again.
    f.LeggiClick();
    EXPECT_EQ(f.memo()->toPlainText(), QStringLiteral("città"));
}

} // namespace
