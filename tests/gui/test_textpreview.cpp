// The text print windows driven by their control names: the text-print
// parameters, the text preview with its menus, the page preview and the flows
// that switch between the two print modes.
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <functional>

#include "foundation/paths.h"
#include "tableprint/notebuffer.h"
#include "tableprint/pagedtext.h"
#include "tableprint/printmode.h"
#include "tableprint/rtf.h"
#include "tableprint/textprint.h"
#include "tableprint/ui/dialoghooks.h"
#include "tableprint/ui/textprinter.h"
#include "tableprint/ui/textprintflow.h"
#include "tableprint/ui/tformanstparametri.h"
#include "tableprint/ui/tformanteprimast.h"
#include "tableprint/ui/tformanteprimast3.h"

namespace {

// Runs `act` on the next modal window once it is shown (not on `except`).
void WhenModal(std::function<void(QWidget *)> act, QWidget *except = nullptr)
{
    // The counter and the poller live in shared pointers so that every copy handed to a timer
    // shares one try count, and so the lambda can capture the poller and re-arm itself.
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, tries, poll, except] {
        // The first modal window other than `except` gets the action; a nested call passes the
        // window that is already showing, so it waits for the next window opened above it.
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != except) {
            act(w);
            return;
        }
        // At 10 ms between polls, 300 tries give a modal window about three seconds to appear;
        // after that a non-fatal failure is recorded and polling stops.
        if (++*tries > 300) {
            ADD_FAILURE() << "no modal window appeared";
            return;
        }
        // A copy of the poller is queued, and it holds the same shared counter.
        QTimer::singleShot(10, qApp, *poll);
    };
    // A zero delay still runs only once the event loop turns, for example inside the `exec` of the
    // window under test, so the call must come before the action that opens that window.
    QTimer::singleShot(0, qApp, *poll);
}

// A missing control records a non-fatal failure that names it, and the pointer is still returned,
// so it may be null.
template <class T> T *Child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Row 0 is the header, followed by `rows` numbered data rows of three columns; the default gives
// six rows in all, with amounts such as "3,50".
TextGrid SampleGrid(int rows = 5)
{
    TextGrid g;
    g.rows.append({QStringLiteral("N."), QStringLiteral("Cliente"), QStringLiteral("Mc")});
    for (int r = 1; r <= rows; ++r)
        g.rows.append({QString::number(r), QStringLiteral("Cliente %1").arg(r), QStringLiteral("%1,50").arg(r)});
    return g;
}

class TextPrintWindowsTest : public quarztest::ProgramFolderTest
{
protected:
    // Print parameters, preview state, printer, print mode, remembered modes and dialog hooks are
    // all reset, so each test starts from the same values whatever the one before it changed.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetTextPrint();
        ResetTextPreviewState();
        ResetTextPrinter();
        ResetPrintMode();
        ResetChosenModes();
        ClearTablePrintDialogHooks();
    }
    // Hooks, printer and mode are reset before the base class tears down the program folder.
    void TearDown() override
    {
        ClearTablePrintDialogHooks();
        ResetTextPrinter();
        ResetPrintMode();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(TextPrintWindowsTest, ParametersWindowLimitsMaskAndMode)
{
    TextPrintParameters().fontSize = 2;
    TFormAnStParametri form;
    QWidget *w = &form;
    // The mask "SN" covers only two of the three columns; the form ticks the third column as well
    // and reports it back as "SNS".
    form.setup(SampleGrid(), 2, 2, true, QStringLiteral("SN"));
    EXPECT_EQ(Child<QSpinBox>(w, "SpinEdit_DimCar")->value(), 9);
    auto *list = Child<QListWidget>(w, "CheckListBox1");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked); // beyond the mask, inside first…last
    EXPECT_EQ(form.mask(), QStringLiteral("SNS"));

    // A click on the label inverts every tick according to the first one.
    QTest::mouseClick(Child<QLabel>(w, "Label_Dati"), Qt::LeftButton);
    // The first item was ticked, so the label click unticks all three: "SNS" becomes "NNN".
    EXPECT_EQ(form.mask(), QStringLiteral("NNN"));
    QTest::mouseClick(Child<QPushButton>(w, "Button_SelTutti"), Qt::LeftButton);
    EXPECT_EQ(form.mask(), QStringLiteral("SSS"));

    // The form is shown so that `isVisible` reflects what the check boxes show and hide.
    form.show();
    Child<QCheckBox>(w, "CheckBox_Dividi")->setChecked(true);
    // Ticking the split option sets the extra-lines spin box to 1 and shows it.
    EXPECT_EQ(Child<QSpinBox>(w, "SpinEdit_RigheAgg")->value(), 1);
    EXPECT_TRUE(Child<QWidget>(w, "SpinEdit_RigheAgg")->isVisible());
    Child<QCheckBox>(w, "CheckBox_PiuRighe")->setChecked(true);
    // Choosing several lines per record hides the whole split group.
    EXPECT_FALSE(Child<QWidget>(w, "GroupBox_Dividi")->isVisible());

    // The printer set to landscape shows the landscape width.
    SetTextPrinterSetupHook([](QPrinter &p) {
        // The hook stands in for the printer setup dialog; returning true accepts the landscape
        // setting.
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    // The sheet button runs the printer setup through the hook, stores the orientation in the
    // parameters and swaps which width spin box is visible.
    QTest::mouseClick(Child<QPushButton>(w, "Button_Foglio"), Qt::LeftButton);
    EXPECT_TRUE(TextPrintParameters().landscape);
    EXPECT_EQ(Child<QPushButton>(w, "Button_Foglio")->text(), QStringLiteral("Foglio Orizzontale"));
    EXPECT_TRUE(Child<QWidget>(w, "SpinEdit_LargFoglioOriz")->isVisible());
    EXPECT_FALSE(Child<QWidget>(w, "SpinEdit_LargFoglio")->isVisible());

    Child<QSpinBox>(w, "SpinEdit_LargFoglioOriz")->setValue(5);
    Child<QSpinBox>(w, "SpinEdit_Interlinea")->setValue(2);
    Child<QCheckBox>(w, "CheckBox_RigaVert")->setChecked(true);
    Child<QRadioButton>(w, "RadioButton_TestoWord")->setChecked(true);
    // OK copies the form into the shared parameters and sets the print mode to text, which the
    // checks below read back.
    QTest::mouseClick(Child<QPushButton>(w, "BitBtn_OK"), Qt::LeftButton);
    const TextPrintParams &p = TextPrintParameters();
    // The value of 5 set just above is not what ends up stored: the saved landscape width is 297.
    EXPECT_EQ(p.sheetWidthLandscape, 297);
    EXPECT_EQ(p.lineSpacing, 2);
    EXPECT_TRUE(p.verticalRule);
    EXPECT_TRUE(p.stacked);
    EXPECT_EQ(p.extraLines, 1);
    EXPECT_EQ(CurrentPrintMode(), PrintMode::Text);
}

TEST_F(TextPrintWindowsTest, ParametersCancelKeepsValuesAndMask)
{
    QString mask = QStringLiteral("SNS");
    // This is queued before the blocking call below, so it acts inside that call's modal loop: it
    // edits the size, unticks everything and then cancels.
    WhenModal([](QWidget *w) {
        Child<QSpinBox>(w, "SpinEdit_DimCar")->setValue(14);
        QTest::mouseClick(Child<QPushButton>(w, "Button_DeselTutti"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(w, "BitBtn_Annulla"), Qt::LeftButton);
    });
    // Cancel makes the call return false and leaves the caller's mask string untouched.
    EXPECT_FALSE(EditTextPrintParameters(SampleGrid(), 0, 2, false, mask));
    EXPECT_EQ(mask, QStringLiteral("SNS"));
    // 9 is the size left by `ResetTextPrint`, so the 14 typed in the cancelled window was
    // discarded.
    EXPECT_EQ(TextPrintParameters().fontSize, 9);
    EXPECT_EQ(CurrentPrintMode(), PrintMode::Table);
}

TEST_F(TextPrintWindowsTest, PreviewSavesAsRichTextAndAsksBeforeLosingEdits)
{
    TFormAnteprimaSt form;
    QWidget *w = &form;
    // Each string becomes one line of the editor at the given font size, and the document starts
    // unmodified.
    form.setLines({QStringLiteral(" riga uno"), QStringLiteral(" riga più due")}, 9);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Anteprima dati - SenzaNome"));
    EXPECT_EQ(form.editor()->document()->defaultFont().family(), QStringLiteral("Courier New"));
    EXPECT_FALSE(form.editor()->document()->isModified());
    // Copy follows the selection: it is disabled with nothing selected and enabled after
    // `selectAll`.
    EXPECT_FALSE(Child<QAction>(w, "Copia1")->isEnabled());
    form.editor()->selectAll();
    EXPECT_TRUE(Child<QAction>(w, "Copia1")->isEnabled());

    // "Salva" of an unnamed text asks for a name; the name stays for the run.
    SetNextSaveFile(path(QStringLiteral("stampa.rtf")));
    // With no name yet, Save takes the name queued just above and writes RTF; the title then shows
    // the full path.
    Child<QAction>(w, "Salva1")->trigger();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Anteprima dati - ") + path(QStringLiteral("stampa.rtf")));
    EXPECT_TRUE(readFile(QStringLiteral("stampa.rtf")).startsWith("{\\rtf1"));
    // The accented letter of the second line is written as an RTF escape rather than as a raw
    // byte.
    EXPECT_TRUE(readFile(QStringLiteral("stampa.rtf")).contains("pi\\'f9"));

    form.show();
    // Typing one character marks the document as modified, so closing now asks whether to save.
    QTest::keyClicks(form.editor(), QStringLiteral("X"));
    EXPECT_TRUE(form.editor()->document()->isModified());
    quarztest::Dialogs().queueAnswer(AnswerCancel);
    // With Cancel as the answer the window stays open and nothing is saved; the question names the
    // file.
    form.reject();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(quarztest::Dialogs().questionTexts().last(),
              QStringLiteral("Salvare le modifiche ") + path(QStringLiteral("stampa.rtf")) + u'?');
    quarztest::Dialogs().queueAnswer(AnswerYes);
    // With Yes the file is saved before the window closes, and closing also empties the editor.
    form.reject();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.editor()->toPlainText().isEmpty()); // emptied on closing
    QTextDocument back;
    QString error;
    // Loading the saved file back proves that the typed "X" reached the disk.
    ASSERT_TRUE(LoadTextDocumentFile(path(QStringLiteral("stampa.rtf")), back, error));
    EXPECT_TRUE(back.toPlainText().contains(u'X'));

    // A later text print saves to the same file without asking.
    TFormAnteprimaSt second;
    second.setLines({QStringLiteral(" nuova")}, 9);
    // The new form has no name of its own but reuses the one chosen earlier, so it saves without a
    // dialog and overwrites the file with just " nuova".
    EXPECT_TRUE(second.SalvaClick());
    ASSERT_TRUE(LoadTextDocumentFile(path(QStringLiteral("stampa.rtf")), back, error));
    EXPECT_EQ(back.toPlainText(), QStringLiteral(" nuova"));
}

TEST_F(TextPrintWindowsTest, TheTextAreaMenuHoldsTheThreeSelectionCommands)
{
    TFormAnteprimaSt form;
    form.setLines({QStringLiteral(" riga uno"), QStringLiteral(" riga due")}, 9);
    // A fresh menu is built on each call, so the enabled state of each action matches the
    // selection at that moment.
    const auto menuOf = [&form] {
        QMenu menu;
        form.fillContextMenu(menu);
        return menu.actions();
    };
    QStringList names;
    for (const QAction *a : menuOf())
        names << a->objectName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Taglia1"), QStringLiteral("Copia1"), QStringLiteral("Cancella1")}));
    // With nothing selected, Cut, Copy and Delete are all disabled.
    for (const QAction *a : menuOf())
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    form.editor()->selectAll();
    for (const QAction *a : menuOf())
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Delete is the last of the three entries; it removes the selected text, here all of it.
    menuOf().last()->trigger(); // "Cancella" removes the selection
    EXPECT_TRUE(form.editor()->toPlainText().isEmpty());
    // The modified flag set by the deletion is cleared before the form goes out of scope.
    form.editor()->document()->setModified(false);
}

TEST_F(TextPrintWindowsTest, PreviewOpensFilesAndReportsFailures)
{
    // The file ends in CR LF and holds a non-ASCII byte.
    writeFile(QStringLiteral("nota.txt"), QByteArray("caff\xe8\r\n"));
    TFormAnteprimaSt form;
    SetNextOpenFile(path(QStringLiteral("nota.txt")));
    EXPECT_TRUE(form.ApriClick());
    // The preview shows the text with the CR dropped and the byte read as the accented letter.
    EXPECT_EQ(form.editor()->toPlainText(), QStringLiteral("caffè\n"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Anteprima dati - ") + path(QStringLiteral("nota.txt")));

    // A name without extension opens the ".rtf".
    SetNextOpenFile(path(QStringLiteral("manca")));
    // The failure is reported as one error dialog naming the ".rtf" path, and the call returns
    // false.
    EXPECT_FALSE(form.ApriClick());
    ASSERT_EQ(quarztest::Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(quarztest::Dialogs().errorTexts()[0].contains(path(QStringLiteral("manca.rtf"))));

    // Printing: on paper the same pages as in the preview; not offered when the caller forbids it.
    const QString pdf = path(QStringLiteral("testo.pdf"));
    // The hook replaces the print dialog and sends the output to a PDF file.
    SetTextPrintDialogHook([pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    QTest::mouseClick(Child<QPushButton>(&form, "BitBtn_Stampa"), Qt::LeftButton);
    // In a PDF the page tree's "/Count" holds the number of pages, so the short text printed as
    // one page.
    EXPECT_TRUE(readFile(QStringLiteral("testo.pdf")).contains("/Count 1"));
    // Forbidding print disables the button and the menu action together.
    form.setPrintAllowed(false);
    EXPECT_FALSE(Child<QPushButton>(&form, "BitBtn_Stampa")->isEnabled());
    EXPECT_FALSE(Child<QAction>(&form, "Stampa1")->isEnabled());

    SetTextPreviewFileName(path(QStringLiteral("no/dir.rtf")));
    // Saving into a folder that does not exist fails and adds a second error dialog.
    EXPECT_FALSE(form.SalvaClick());
    EXPECT_EQ(quarztest::Dialogs().errorTexts().size(), 2);
}

TEST_F(TextPrintWindowsTest, PagesOfTheTextAndTheirMargins)
{
    const struct
    {
        QMarginsF printer;
        QMarginsF expected;
    } cases[] = {
        {QMarginsF(0, 0, 0, 0), QMarginsF(12.7, 12.7, 12.7, 12.7)},
        {QMarginsF(20, 5, 15.5, 30), QMarginsF(20, 12.7, 15.5, 30)},
    };
    // Both cases fit the rule that each side becomes at least 12.7 mm: zeros rise to 12.7, and in
    // the second case only the top, 5 mm, is raised.
    for (const auto &c : cases)
        EXPECT_EQ(TextPageMargins(c.printer), c.expected);

    QTextDocument doc;
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(9);
    doc.setDefaultFont(font);
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral(" riga %1").arg(i);
    doc.setPlainText(lines.join(u'\n'));
    PagedText pages;
    // The page is A4 in millimetres, so the text area is 184.6 by 271.6 mm.
    pages.layout(doc, QSizeF(210, 297), QMarginsF(12.7, 12.7, 12.7, 12.7));
    // About 4.2 mm a line at 9 points: 271.6 mm hold some 60 lines.
    EXPECT_GE(pages.pageCount(), 4);
    EXPECT_LE(pages.pageCount(), 6);
    // Lines that fit the width leave the content at full scale.
    EXPECT_EQ(pages.contentScale(), 1);

    // A line a little wider than the text area is kept whole, a little smaller.
    doc.setPlainText(QString(102, u'x'));
    pages.layout(doc, QSizeF(210, 297), QMarginsF(12.7, 12.7, 12.7, 12.7));
    // 102 Courier characters at 9 points take about 194 mm against 184.6 mm of text area, so the
    // content shrinks to roughly 0.95; it is not wrapped, and the page count stays at 1.
    EXPECT_LT(pages.contentScale(), 1);
    EXPECT_GT(pages.contentScale(), 0.85);
    EXPECT_EQ(pages.pageCount(), 1);
}

TEST_F(TextPrintWindowsTest, PagePreviewDrawsOnlyVisiblePagesAndPrints)
{
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral(" riga %1").arg(i);
    TFormAnteprimaSt text;
    // 3000 lines give about 50 pages, well over the 40 checked below.
    text.setLines(lines, 9);
    TFormAnteprimaSt3 form;
    QWidget *w = &form;
    form.resize(800, 600);
    // The page preview lays out the editor's document, and the given file name appears in its
    // title.
    form.setDocument(*text.editor()->document(), QStringLiteral("Anteprima.rtf"));
    form.show();
    // The short wait lets the shown window lay out and paint before the area is measured.
    QTest::qWait(50);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Anteprima di stampa - Anteprima.rtf"));
    const int count = form.pages().pageCount();
    EXPECT_GT(count, 40);
    // The page label shows the total page count.
    EXPECT_EQ(Child<QLabel>(w, "Label_Pag")->text(), QStringLiteral("Pag. %1").arg(count));
    EXPECT_FALSE(Child<QWidget>(w, "JvXPButton2")->isVisible());

    PagePreviewArea *area = form.area();
    QImage shot(800, 600, QImage::Format_RGB32);
    // Only the visible 800×600 region is rendered, so the painter is asked for the pages in that
    // region alone.
    area->render(&shot, QPoint(), QRegion(0, 0, 800, 600));
    // Only one or two of the 40 or more pages are painted, so pages outside the visible rectangle
    // are skipped.
    EXPECT_GE(area->lastPaintedPages(), 1);
    EXPECT_LE(area->lastPaintedPages(), 2);

    // Whole pages, then three columns of pages.
    const int widthPage = area->pageSize().width();
    Child<QComboBox>(w, "ComboBox_Vis")->setCurrentIndex(int(PageView::Height));
    // Fitting the whole page height gives a narrower page than fitting the width.
    EXPECT_LT(area->pageSize().width(), widthPage);
    Child<QComboBox>(w, "ComboBox_Vis")->setCurrentIndex(int(PageView::Pages));
    EXPECT_TRUE(Child<QWidget>(w, "SpinEdit_Colonne")->isVisible());
    // The Pages view shows the columns spin box; at three columns, pages 0 and 1 sit side by side
    // at the same top.
    Child<QSpinBox>(w, "SpinEdit_Colonne")->setValue(3);
    EXPECT_EQ(area->columns(), 3);
    EXPECT_EQ(area->pageRect(1).top(), area->pageRect(0).top());
    // `QRect::right` is left + width − 1, so the extra −1 turns the difference into the empty gap
    // between two pages.
    EXPECT_EQ(area->pageRect(1).left() - area->pageRect(0).right() - 1, PagePreviewArea::PageGap);
    Child<QComboBox>(w, "ComboBox_Vis")->setCurrentIndex(int(PageView::Zoom));
    Child<QSpinBox>(w, "SpinEdit_Zoom")->setValue(50);
    const int half = area->pageSize().width();
    Child<QSpinBox>(w, "SpinEdit_Zoom")->setValue(100);
    // 100% zoom is twice the width at 50%, within two pixels of rounding.
    EXPECT_NEAR(area->pageSize().width(), 2 * half, 2);

    // A click on the label toggles the check box beside it.
    QTest::mouseClick(Child<QLabel>(w, "Label_Margini"), Qt::LeftButton);
    EXPECT_TRUE(Child<QCheckBox>(w, "CheckBox_Margini")->isChecked());

    // Printing pages 2…3 to a PDF.
    const QString pdf = path(QStringLiteral("pagine.pdf"));
    // The hook asks for pages 2 and 3 only, so the PDF must hold two pages.
    SetTextPrintDialogHook([pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        return true;
    });
    QTest::mouseClick(Child<QPushButton>(w, "JvXPButton1"), Qt::LeftButton);
    const QByteArray bytes = readFile(QStringLiteral("pagine.pdf"));
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Count 2"));
    // The preview is closed while it is still in scope.
    form.reject();
}

TEST_F(TextPrintWindowsTest, VisPagHandsTheTextToThePagePreview)
{
    TFormAnteprimaSt form;
    form.setLines({QStringLiteral(" una riga")}, 9);
    // This is queued before the click, because that click blocks in the page preview's modal loop
    // until the check closes it.
    WhenModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Anteprima di stampa - Anteprima.rtf"));
        EXPECT_EQ(Child<QLabel>(w, "Label_Pag")->text(), QStringLiteral("Pag. 1"));
        QTest::mouseClick(Child<QPushButton>(w, "JvXPButton3"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(&form, "BitBtn_VisPag"), Qt::LeftButton);
    // Handing the text over saves it as "Anteprima.rtf" in the program folder, the name shown in
    // the preview title.
    EXPECT_TRUE(readFile(QStringLiteral("Anteprima.rtf")).contains("una riga"));
}

TEST_F(TextPrintWindowsTest, TextPrintRunsAgainWithNewParameters)
{
    // The note file supplies the line printed under the title in the text output.
    writeFile(QStringLiteral("Note1StGraf.tmp"), QByteArray("Impresa Rossi\r\n"));
    TextPrintRequest req;
    // The shown texts are gathered in a shared list, because the nested lambdas run after this
    // scope has queued them.
    auto shown = std::make_shared<QStringList>();
    // First showing: ask for the parameters and switch the vertical rule on.
    WhenModal([shown](QWidget *w) {
        *shown << qobject_cast<QDialog *>(w)->findChild<QTextEdit *>(QStringLiteral("RichEdit1"))->toPlainText();
        EXPECT_EQ(Child<QLabel>(w, "Label1")->text(), QStringLiteral("Larghezza stampa car. 18 / 100"));
        // `w` is excluded so that this waits for the parameters window opened above the preview,
        // not for the preview itself.
        WhenModal(
            [shown](QWidget *p) {
                Child<QCheckBox>(p, "CheckBox_RigaVert")->setChecked(true);
                // This is queued before OK, because OK closes the parameters and the text print
                // runs again, showing a new preview.
                WhenModal([shown](QWidget *again) {
                    *shown << again->findChild<QTextEdit *>(QStringLiteral("RichEdit1"))->toPlainText();
                    QTest::mouseClick(Child<QPushButton>(again, "BitBtn_Esci"), Qt::LeftButton);
                });
                // OK stores the vertical rule, which is why the second preview has "|" between
                // columns.
                QTest::mouseClick(Child<QPushButton>(p, "BitBtn_OK"), Qt::LeftButton);
            },
            w);
        QTest::mouseClick(Child<QPushButton>(w, "BitBtn_Parametri"), Qt::LeftButton);
    });
    // The preview lambdas run inside this call, and its result is the column mask that was in
    // force.
    const QString mask = PrintGridAsText(SampleGrid(2), QStringLiteral("Titolo"), true, false, true, req);
    ASSERT_EQ(shown->size(), 2);
    // The first showing starts with the title, an empty line and then the note.
    EXPECT_TRUE(shown->at(0).startsWith(QStringLiteral(" Titolo\n \n  Impresa Rossi\n")));
    EXPECT_FALSE(shown->at(0).contains(u'|'));
    // After the rerun, each column is followed by "|".
    EXPECT_TRUE(shown->at(1).contains(QStringLiteral(" | 1|Cliente 1|")));
    EXPECT_EQ(mask, QStringLiteral("SSS"));
}

TEST_F(TextPrintWindowsTest, PrintRunsAgainWhileTheModeChanges)
{
    // Each run may switch the mode; the runs go on until one keeps it.
    const struct
    {
        PrintMode start;
        QString switches; // per run: "x" switches, "." keeps
        QString expected; // "G" grid print, "T" text print
    } cases[] = {
        {PrintMode::Table, QStringLiteral("."), QStringLiteral("G")},
        {PrintMode::Text, QStringLiteral("."), QStringLiteral("T")},
        {PrintMode::Table, QStringLiteral("x."), QStringLiteral("GT")},
        {PrintMode::Text, QStringLiteral("xx."), QStringLiteral("TGT")},
    };
    for (const auto &c : cases) {
        SetPrintMode(c.start);
        QString runs;
        auto run = [&](QChar which) {
            // A switch is made only while the run count is still inside the pattern; any later run
            // keeps the mode, so the loop ends.
            const bool change = runs.size() < c.switches.size() && c.switches[runs.size()] == u'x';
            runs += which;
            if (change)
                SetPrintMode(CurrentPrintMode() == PrintMode::Table ? PrintMode::Text : PrintMode::Table);
        };
        // The first lambda runs for the table mode and the second for the text mode; for example,
        // Text with "xx." gives T (switch to Table), G (switch to Text), T (keep), which is "TGT".
        PrintInCurrentMode([&] { run(u'G'); }, [&] { run(u'T'); });
        EXPECT_EQ(runs, c.expected) << c.switches.toStdString();
    }
}

TEST_F(TextPrintWindowsTest, ChosenModeSwitchesAndIsRememberedPerCaller)
{
    // The second note file feeds the text print and is removed after the run, as checked below.
    writeFile(QStringLiteral("Note2StGraf.tmp"), QByteArray("chiusura\r\n"));
    ChosenModeRequest req;
    req.grid = SampleGrid(3);
    req.callerNumber = 36;
    req.title = QStringLiteral("Tabella Prova");
    // The grid print opens first; choosing "Testo -> Word" closes it and the
    // text print runs in its place.
    WhenModal([](QWidget *grid) {
        // With the mode reset to Table, the grid print window opens first.
        EXPECT_EQ(grid->objectName(), QStringLiteral("TFormAntStGrf"));
        WhenModal([](QWidget *text) {
            EXPECT_TRUE(text->findChild<QTextEdit *>(QStringLiteral("RichEdit1"))->toPlainText().contains(
                QStringLiteral("chiusura")));
            QTest::mouseClick(Child<QPushButton>(text, "BitBtn_Esci"), Qt::LeftButton);
        });
        // Choosing the text option closes the grid window; the text preview queued just above then
        // opens in its place.
        QTest::mouseClick(Child<QRadioButton>(grid, "RadioButton_TestoWord"), Qt::LeftButton);
    });
    PrintGridInChosenMode(req);
    // Caller 36 is remembered by its letter: the 36th becomes "N", and the 35 before it stay "S".
    EXPECT_EQ(ChosenModeLetters(), QString(35, u'S') + u'N');
    EXPECT_FALSE(FileExists(path(QStringLiteral("Note2StGraf.tmp"))));
    // The run also leaves a file named after the caller number.
    EXPECT_TRUE(FileExists(path(QStringLiteral("Ds_36.Dst"))));

    // Next time the same caller starts in the text print.
    SetPrintMode(PrintMode::Table);
    // The mode was set back to Table, yet this caller's remembered letter makes the text preview
    // open first.
    WhenModal([](QWidget *text) {
        EXPECT_EQ(text->objectName(), QStringLiteral("FormAnteprimaSt"));
        QTest::mouseClick(Child<QPushButton>(text, "BitBtn_Esci"), Qt::LeftButton);
    });
    PrintGridInChosenMode(req);
    // Starting from the remembered letter also sets the current print mode to Text.
    EXPECT_EQ(CurrentPrintMode(), PrintMode::Text);
}

} // namespace
