// The value-table window as a picker and as an editor.
#include "gui/test_tools_support.h"

#include <QApplication>
#include <QScreen>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>

#include "tools/ui/tformleggitab.h"
#include "tools/ui/tformtabell.h"
#include "tools/valuetable.h"

using namespace toolstest;

namespace {

// Each test gets a working folder holding "TpFigura", whose codes are all numbers.
class TableWindow : public ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        // The working folder is created before any table file is written into it.
        QDir().mkpath(WorkingFolder());
        writeTable(QStringLiteral("TpFigura"), {{QStringLiteral("1"), QStringLiteral("Rettangolo")},
                                                {QStringLiteral("2"), QStringLiteral("Cerchio")}});
    }
    // `ASSERT_TRUE` only leaves this helper, so the test goes on after a failed write with the
    // error already reported.
    void writeTable(const QString &name, const ValueRows &rows)
    {
        QString error;
        ASSERT_TRUE(WriteValueTable(ValueTablePath(name), rows, error)) << error.toStdString();
    }
    // The result of the read is not checked, so a failed read returns the rows read so far,
    // possibly none, and a comparison with it fails.
    ValueRows readTable(const QString &name)
    {
        ValueRows rows;
        QString error;
        ReadValueTable(ValueTablePath(name), rows, error);
        return rows;
    }
    // All the tests use this one grid, which has two columns: value, then comment.
    static QTableWidget *grid(QWidget *w) { return Child<QTableWidget>(w, QStringLiteral("StringGrid1_Vis")); }
    // Types into a cell as the user does: the text, then Enter.
    static void typeCell(QWidget *w, int row, int column, const QString &text)
    {
        QTableWidget *g = grid(w);
        g->setCurrentCell(row, column);
        // Rows that were never typed in have no item, so one is created before the text is set.
        if (!g->item(row, column))
            g->setItem(row, column, new QTableWidgetItem);
        // Setting the text runs the window's cell-editing rules, such as trimming and "+" copying,
        // which the tests below check.
        g->item(row, column)->setText(text);
    }
};

TEST_F(TableWindow, NumericCodesShowOnlyTheCommentsAndReturnTheCode)
{
    // `OnModal` is set up before `OpenValueTable`, which blocks while the window is shown.
    OnModal(QStringLiteral("FormTabell"), [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabella Tipo Figura"));
        auto *t = static_cast<TFormTabell *>(w);
        EXPECT_TRUE(t->commentsOnly());
        EXPECT_FALSE(t->editMode());
        // With numeric codes, the value column shrinks to 3 pixels and only the comments show.
        EXPECT_EQ(grid(w)->columnWidth(0), 3);
        EXPECT_EQ(grid(w)->horizontalHeaderItem(0)->text(), QStringLiteral("Descrizione"));
        // The import button appears only in edit mode.
        EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("BitBtn6"))->isVisibleTo(w)); // edit mode only
        grid(w)->setCurrentCell(1, 1);
        // OK returns the code of the current row, "2", rather than its comment.
        Click(w, QStringLiteral("BitBtn1"));
    });
    // The file name may carry ".tab" or leave it out; both open the same table.
    const ValueTableChoice c =
        OpenValueTable(QStringLiteral("Tipo Figura"), QStringLiteral("Descrizione"), QStringLiteral("TpFigura.tab"),
                       QStringLiteral("x"));
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.text, QStringLiteral("2"));

    OnModal(QStringLiteral("FormTabell"), [](QWidget *w) {
        Click(w, QStringLiteral("Button1_Mod"));
        // In edit mode the filter box is hidden and both columns are full width.
        EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("Edit_Cerca"))->isVisibleTo(w));
        EXPECT_GT(grid(w)->columnWidth(0), 3); // both columns while editing
        // With this box ticked, the chosen row returns its comment, "Cerchio", rather than the
        // code.
        Child<QCheckBox>(w, QStringLiteral("CheckBox_RipComm"))->setChecked(true);
        grid(w)->setCurrentCell(1, 0);
        Click(w, QStringLiteral("BitBtn1"));
    });
    EXPECT_EQ(OpenValueTable(QStringLiteral("Tipo Figura"), QString(), QStringLiteral("TpFigura"), QString()).text,
              QStringLiteral("Cerchio"));

    OnModal(QStringLiteral("FormTabell"), [](QWidget *w) {
        // With an empty column name, the header reads "Valore da inserire nel campo" plus the
        // title.
        EXPECT_EQ(grid(w)->horizontalHeaderItem(0)->text(), QStringLiteral("Valore da inserire nel campo Tipo Figura"));
        Click(w, QStringLiteral("BitBtn2"));
    });
    const ValueTableChoice cancelled =
        OpenValueTable(QStringLiteral("Tipo Figura"), QString(), QStringLiteral("TpFigura"), QStringLiteral("x"));
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.text, QStringLiteral("x"));

    // No window at all for a blank name or one starting with ".".
    EXPECT_EQ(OpenValueTable(QStringLiteral("A"), QString(), QStringLiteral(" "), QStringLiteral("y")).text,
              QStringLiteral("y"));
    // No window opens for these names; the default text comes back and ok is false.
    EXPECT_FALSE(OpenValueTable(QStringLiteral("A"), QString(), QStringLiteral(".x"), QStringLiteral("y")).ok);
}

TEST_F(TableWindow, FilterAndBlankValues)
{
    // A code that is not a number turns comments-only off, and the second row has a blank value.
    writeTable(QStringLiteral("Descr"), {{QStringLiteral("DdT"), QStringLiteral("Documento di trasporto")},
                                         {QString(), QStringLiteral("Solo commento")},
                                         {QStringLiteral("Firma"), QStringLiteral("Autista")}});
    TFormTabell w(QStringLiteral("Descrizioni"), QString(), ValueTablePath(QStringLiteral("Descr")));
    EXPECT_FALSE(w.commentsOnly());
    // The filter matches regardless of case: only "Solo commento" matches, and it moves up to row
    // 0.
    Type(&w, QStringLiteral("Edit_Cerca"), QStringLiteral("COMMENTO"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 0, 1), QStringLiteral("Solo commento"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 1, 1), QString());
    // The value is blank, so the chosen text falls back to the comment.
    EXPECT_EQ(w.chosenText(), QStringLiteral("Solo commento")); // blank value: its comment
    Child<QLineEdit>(&w, QStringLiteral("Edit_Cerca"))->clear();
    // Clearing the filter brings back all three rows in their file order.
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 2, 0), QStringLiteral("Firma"));
}

TEST_F(TableWindow, OpensCentredVerticallyOnTheScreen)
{
    // Opened from a small window low on the screen, a long table still opens
    // whole, centred from top to bottom.
    ValueRows rows;
    // 80 rows make the table taller than it can be next to the owner window.
    for (int i = 1; i <= 80; ++i)
        rows.append({QString::number(i), QStringLiteral("Riga ") + QString::number(i)});
    writeTable(QStringLiteral("Lunga"), rows);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    // The owner sits 120 pixels above the bottom of the screen, so a window placed below it would
    // go off screen.
    owner.setGeometry(screen.left() + 20, screen.bottom() - 120, 300, 100);
    owner.show();
    owner.activateWindow();
    QApplication::processEvents();
    // The table window is placed against the active window, so the owner must really be active.
    ASSERT_EQ(QApplication::activeWindow(), &owner);
    QRect opened;
    OnModal(QStringLiteral("FormTabell"), [&](QWidget *w) {
        opened = w->frameGeometry();
        Click(w, QStringLiteral("BitBtn2"));
    });
    OpenValueTable(QStringLiteral("Lunga"), QString(), QStringLiteral("Lunga"), QString());
    // The frame stays on screen, and its centre lies within 8 pixels of the screen's vertical
    // centre.
    EXPECT_TRUE(screen.contains(opened)) << opened.top() << " " << opened.bottom();
    // Within a few pixels: the layout settles the height when the window shows.
    EXPECT_LE(std::abs(opened.center().y() - screen.center().y()), 8);
}

TEST_F(TableWindow, EditingKeysRowsAndSavingOnOk)
{
    TFormTabell w(QStringLiteral("Note"), QString(), ValueTablePath(QStringLiteral("Nuova")));
    // A table with no file opens in edit mode with 300 empty rows.
    EXPECT_TRUE(w.editMode()); // a missing table opens for editing
    EXPECT_EQ(grid(&w)->rowCount(), 300);
    typeCell(&w, 0, 0, QStringLiteral("A"));
    // Surrounding spaces and tabs are trimmed, leaving "B".
    typeCell(&w, 1, 0, QStringLiteral(" B\t"));
    // "+" copies the cell above, so row 2 also becomes "B".
    typeCell(&w, 2, 0, QStringLiteral("+"));
    typeCell(&w, 0, 1, QStringLiteral("+")); // first row: no cell above, kept
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 1, 0), QStringLiteral("B"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 2, 0), QStringLiteral("B"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 0, 1), QStringLiteral("+"));
    typeCell(&w, 4, 0, QStringLiteral("E"));
    typeCell(&w, 290, 1, QStringLiteral("in fondo"));
    // Typing in row 290 grows the grid to keep 30 empty rows after it: 290 + 1 + 30 = 321.
    EXPECT_GE(grid(&w)->rowCount(), 321); // 30 empty rows below the last one

    // Row moves and the column swap.
    grid(&w)->setCurrentCell(0, 0);
    // On row 0 the up button is disabled.
    EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("JvXPButton_su"))->isEnabled());
    // Down swaps rows 0 and 1, and the current row follows the moved row.
    Click(&w, QStringLiteral("JvXPButton_giu"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 1, 0), QStringLiteral("A"));
    EXPECT_EQ(grid(&w)->currentRow(), 1);
    Click(&w, QStringLiteral("JvXPButton_su"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 0, 0), QStringLiteral("A"));
    // The swap exchanges the value and the comment of the current row; the second swap restores
    // them.
    Click(&w, QStringLiteral("Button_Scambio"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 0, 0), QStringLiteral("+"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 0, 1), QStringLiteral("A"));
    Click(&w, QStringLiteral("Button_Scambio"));

    // OK saves the grid and confirms the window.
    Click(&w, QStringLiteral("BitBtn1"));
    EXPECT_TRUE(w.confirmed());
    // Blank rows are dropped, the others keep their order.
    const ValueRows expected = {{QStringLiteral("A"), QStringLiteral("+")},
                                {QStringLiteral("B"), QString()},
                                {QStringLiteral("B"), QString()},
                                {QStringLiteral("E"), QString()},
                                {QString(), QStringLiteral("in fondo")}};
    // Row 3 and rows 5 to 289 are blank and dropped; row 290 is kept because its comment is
    // filled.
    EXPECT_EQ(readTable(QStringLiteral("Nuova")), expected);
}

TEST_F(TableWindow, ATableThatCannotBeSavedKeepsTheWindowOpen)
{
    // The working folder holds a folder where the table file should be.
    QDir().mkpath(ValueTablePath(QStringLiteral("Bloccata")));
    // A folder sits where the table file goes, so the save must fail.
    TFormTabell w(QStringLiteral("Note"), QString(), ValueTablePath(QStringLiteral("Bloccata")));
    typeCell(&w, 0, 0, QStringLiteral("A"));
    // Dialogs are cleared first, so only the save error is counted.
    quarztest::Dialogs().clear();
    Click(&w, QStringLiteral("BitBtn1"));
    // A failed save leaves the window unconfirmed.
    EXPECT_FALSE(w.confirmed());
    ASSERT_EQ(quarztest::Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(quarztest::Dialogs().errorTexts()[0].startsWith(QStringLiteral("Errore: Tabella non salvata -> ")));
}

TEST_F(TableWindow, ClearCopyPasteImportAndColour)
{
    TFormTabell w(QStringLiteral("Figure"), QString(), ValueTablePath(QStringLiteral("TpFigura")));
    Click(&w, QStringLiteral("Button1_Mod"));
    // Copy writes the current rows to the "AppTabTmp" table in the working folder.
    Click(&w, QStringLiteral("Button_copy"));
    EXPECT_EQ(readTable(QStringLiteral("AppTabTmp")), readTable(QStringLiteral("TpFigura")));

    quarztest::Dialogs().queueAnswer(AnswerNo);
    // Answering No keeps the data, and the last filled row stays at 1.
    Click(&w, QStringLiteral("Button_azz"));
    EXPECT_EQ(w.lastFilledRow(), 1);
    quarztest::Dialogs().queueAnswer(AnswerYes);
    // Yes empties the grid, and -1 then means no filled row.
    Click(&w, QStringLiteral("Button_azz"));
    EXPECT_EQ(w.lastFilledRow(), -1);
    EXPECT_EQ(quarztest::Dialogs().questionTexts().last(),
              QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella"));
    // Paste reloads the rows copied to "AppTabTmp".
    Click(&w, QStringLiteral("Button_Inc"));
    EXPECT_EQ(w.gridRows(), readTable(QStringLiteral("TpFigura")));

    // The comment is empty, so the colour test below works on the value cell alone.
    writeTable(QStringLiteral("Colori"), {{QStringLiteral("Rosso #255"), QStringLiteral("")}});
    OnModal(QStringLiteral("FormLeggiTab"), [](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("File tabella da copiare"));
        auto *list = Child<QListWidget>(d, QStringLiteral("ListBox1"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        // The list shows the tables of the working folder by name, without extension, in
        // alphabetical order.
        EXPECT_EQ(names, QStringList({QStringLiteral("AppTabTmp"), QStringLiteral("Colori"),
                                      QStringLiteral("TpFigura")}));
        // Selecting a table shows its name and rows in the preview before it is imported.
        list->setCurrentRow(1);
        EXPECT_EQ(Child<QGroupBox>(d, QStringLiteral("GroupBox1"))->title(), QStringLiteral(" Anteprima: Colori "));
        EXPECT_EQ(Cell(d, QStringLiteral("StringGrid1"), 0, 0), QStringLiteral("Rosso #255"));
        Click(d, QStringLiteral("BitBtn1"));
    });
    // The import button opens the list above, and OK there replaces the grid with the chosen
    // table.
    Click(&w, QStringLiteral("BitBtn6"));
    EXPECT_EQ(w.gridRows(), readTable(QStringLiteral("Colori")));

    // The colour dialog starts from the cell's colour and writes the chosen one.
    grid(&w)->setCurrentCell(0, 0);
    SetNextChosenColour(QColor(0, 0, 255));
    Click(&w, QStringLiteral("Button1_colr"));
    // The chosen colour replaces the number after "#", and the text gains a second space before
    // it.
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 0, 0), QStringLiteral("Rosso  #16711680"));
    // An invalid colour stands for a cancelled dialog and leaves the cell as it was.
    SetNextChosenColour(QColor()); // cancelled
    Click(&w, QStringLiteral("Button1_colr"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1_Vis"), 0, 0), QStringLiteral("Rosso  #16711680"));
}

TEST_F(TableWindow, SearchAndContinue)
{
    writeTable(QStringLiteral("Cerca"), {{QStringLiteral("A1"), QStringLiteral("rosso")},
                                         {QStringLiteral("B2"), QStringLiteral("verde")},
                                         {QStringLiteral("C3"), QStringLiteral("Rosso scuro")}});
    TFormTabell w(QStringLiteral("Colori"), QString(), ValueTablePath(QStringLiteral("Cerca")));
    Click(&w, QStringLiteral("Button1_Mod"));
    // Typing into the search box jumps at once to the first hit, ignoring case: row 0, comment
    // column.
    Combo(&w, QStringLiteral("ComboBox_Ric"))->setEditText(QStringLiteral("ROSSO"));
    EXPECT_EQ(grid(&w)->currentRow(), 0);
    EXPECT_EQ(grid(&w)->currentColumn(), 1);
    EXPECT_TRUE(Child<QWidget>(&w, QStringLiteral("JvXPButton_Ric"))->isEnabled());
    // Each click moves to the next hit; "Rosso scuro" is on row 2.
    Click(&w, QStringLiteral("JvXPButton_Ric"));
    EXPECT_EQ(grid(&w)->currentRow(), 2);
    Click(&w, QStringLiteral("JvXPButton_Ric"));
    // With no further hit, the button is disabled and the box turns light red.
    EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("JvXPButton_Ric"))->isEnabled());
    EXPECT_EQ(Combo(&w, QStringLiteral("ComboBox_Ric"))->palette().color(QPalette::Base), QColor(255, 128, 128));
    // Enter in the search box takes the row of the last hit.
    QTest::keyClick(Combo(&w, QStringLiteral("ComboBox_Ric"))->lineEdit(), Qt::Key_Return);
    // Enter confirms the window with the value of the last hit's row, "C3".
    EXPECT_TRUE(w.confirmed());
    EXPECT_EQ(w.chosenText(), QStringLiteral("C3"));
}

TEST_F(TableWindow, SortAndPrintWaitForTheirServices)
{
    {
        // Without the print, sort and help services, the window disables their buttons.
        TFormTabell w(QStringLiteral("Figure"), QString(), ValueTablePath(QStringLiteral("TpFigura")));
        EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("BitBtn3"))->isEnabled());
        EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("BitBtn7"))->isEnabled());
        EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("BitBtn5_Help"))->isEnabled());
    }
    QString printedTitle;
    int printedLast = -1, printedCaller = 0, sortedColumn = -1, sortedLast = -1;
    // The print service is called with the title "Tabella" plus the table name, the last filled
    // row and caller number 36.
    Tools().printGridInChosenMode = [&](QTableWidget *, const QString &title, int last, int caller) {
        printedTitle = title;
        printedLast = last;
        printedCaller = caller;
    };
    // The sort service receives the current column and the last filled row.
    Tools().sortGridRows = [&](QTableWidget *, int column, int, int last) {
        sortedColumn = column;
        sortedLast = last;
    };
    // The services are set before this window is built, so its buttons are enabled.
    TFormTabell w(QStringLiteral("Figure"), QString(), ValueTablePath(QStringLiteral("TpFigura")));
    Click(&w, QStringLiteral("BitBtn3"));
    EXPECT_EQ(printedTitle, QStringLiteral("Tabella Figure"));
    EXPECT_EQ(printedLast, 1);
    EXPECT_EQ(printedCaller, 36);
    Click(&w, QStringLiteral("Button1_Mod"));
    grid(&w)->setCurrentCell(0, 1);
    Click(&w, QStringLiteral("BitBtn7"));
    EXPECT_EQ(sortedColumn, 1);
    EXPECT_EQ(sortedLast, 1);
}

TEST_F(TableWindow, OrdinaSortsTheRowsByTheCurrentColumn)
{
    // The codes are out of order, and so are the comments.
    writeTable(QStringLiteral("Sabbie"), {{QStringLiteral("3"), QStringLiteral("Sabbia fine")},
                                          {QStringLiteral("1"), QStringLiteral("Ghiaietto")},
                                          {QStringLiteral("2"), QStringLiteral("Pietrisco")}});
    // The real tool services are installed, which enables the sort button.
    InstallToolWindows();
    TFormTabell w(QStringLiteral("Sabbie"), QString(), ValueTablePath(QStringLiteral("Sabbie")));
    Click(&w, QStringLiteral("Button1_Mod"));
    ASSERT_TRUE(Child<QWidget>(&w, QStringLiteral("BitBtn7"))->isEnabled());
    grid(&w)->setCurrentCell(0, 1);
    // Sorting by comment column 1 puts Ghiaietto, Pietrisco and Sabbia fine in order, and the
    // codes move with their rows.
    Click(&w, QStringLiteral("BitBtn7"));
    // Rows move whole: each value stays beside its comment.
    const QStringList expected[] = {{QStringLiteral("1"), QStringLiteral("Ghiaietto")},
                                    {QStringLiteral("2"), QStringLiteral("Pietrisco")},
                                    {QStringLiteral("3"), QStringLiteral("Sabbia fine")}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(grid(&w)->item(r, c)->text(), expected[r][c]) << r << "," << c;
}

} // namespace
