// The help browser, the information and document windows, the version window
// and the Help menu of the main window.
#include "gui/test_entry_support.h"

#include <QAction>
#include <QDirIterator>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/helpindex.h"
#include "app/ui/help/documentviewer.h"
#include "app/ui/help/helpwindows.h"
#include "app/ui/help/taboutbox.h"
#include "app/ui/help/tformhelphtml.h"
#include "app/ui/mainwindow.h"
#include "app/ui/shellwindows.h"

using namespace entrytest;
using quarztest::Dialogs;

namespace {

// Fixture for the help windows: it swaps the hooks for opening addresses and for the print dialog,
// so nothing leaves the test, every address the window hands out is kept in `opened`, and printing
// writes a PDF into the test folder.
class HelpWindowTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Addresses are appended in the order they are handed out; LinksHistoryPrintAndExplore
        // expects the outside link first and the Esplora file second.
        SetHelpOpenHook([this](const QString &t) { opened << t; });
        // Returning true lets printing go ahead; the printer is first set to write a PDF named
        // stampa.pdf in the test folder, whose size the print tests check.
        SetHelpPrintDialogHook([this](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path(QStringLiteral("stampa.pdf")));
            return true;
        });
    }
    void TearDown() override
    {
        // Both hooks capture `this`, so they are cleared before the fixture goes away; a later
        // test would otherwise call into a destroyed fixture.
        SetHelpOpenHook({});
        SetHelpPrintDialogHook({});
        ProgramFolderTest::TearDown();
    }

    // A small manual: an introduction, two pages, a topic tree with a
    // page-less group and a sub-topic.
    void writeManual()
    {
        // The introduction links to a page with a fragment, to a page that does not exist and to
        // an outside address; the second page links on with "../", so links can be resolved
        // relative to the page shown.
        writeFile(QStringLiteral("Manuale/introduzione.html"),
                  "<html><body><h1>Introduzione</h1><a href=\"utilita/arrotondamenti.html#dec\">arr</a> "
                  "<a href=\"manca.html\">rotto</a> <a href=\"https://esempio.invalid/x\">fuori</a></body></html>");
        writeFile(QStringLiteral("Manuale/utilita/arrotondamenti.html"),
                  "<html><body><h1>Arrotondamenti</h1><p id=\"dec\">decimali</p>"
                  "<a href=\"../anagrafica/visualizza_tabella.html\">tab</a></body></html>");
        writeFile(QStringLiteral("Manuale/anagrafica/visualizza_tabella.html"),
                  "<html><body><h1>Tabelle di valori</h1></body></html>");
        // Index lines are number|title|page, each ending in CRLF. The "  ...  " page makes
        // Impostazioni a topic without a page, the tab-indented line ends up as its only child,
        // and the last two pages use a backslash or no ".html" to test how names are resolved.
        writeFile(QStringLiteral("Manuale/IndiceHelp.txt"),
                  "1|Introduzione|introduzione.html\r\n"
                  "10|Impostazioni|  ...  \r\n"
                  "\t12|Arrotondamenti|utilita\\arrotondamenti.html\r\n"
                  "20|Tabelle|anagrafica/visualizza_tabella\r\n");
    }

    // Each test page starts with an h1, so the first block of the browser's document is the page's
    // heading.
    static QString heading(TFormHelpHtml &w)
    {
        return Child<QTextBrowser>(&w, QStringLiteral("WebBrowser1"))->document()->begin().text();
    }
    static QPushButton *button(QWidget *w, const char *name) { return Child<QPushButton>(w, QLatin1String(name)); }
    int missingLogLines() const
    {
        // Each request for a missing page adds one CRLF-ended line to Arg_Help.dat, so counting
        // CRLFs counts the logged requests.
        return int(readFile(QStringLiteral("Arg_Help.dat")).count("\r\n"));
    }

    QStringList opened;
};

TEST_F(HelpWindowTest, TopicTreeWithNestedAndPagelessTopics)
{
    writeManual();
    TFormHelpHtml w;
    w.loadTopics();
    // The name uses a backslash and no extension, yet it resolves to the .html file under Manuale,
    // as the shownFile check confirms.
    w.showPage(QStringLiteral("anagrafica\\visualizza_tabella"));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(heading(w), QStringLiteral("Tabelle di valori"));
    EXPECT_EQ(w.shownFile(), path(QStringLiteral("Manuale/anagrafica/visualizza_tabella.html")));

    auto *tree = Child<QTreeWidget>(&w, QStringLiteral("TreeView1"));
    // Only Introduzione, Impostazioni and Tabelle are top-level; the tab-indented Arrotondamenti
    // line is not counted here.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    QTreeWidgetItem *group = tree->topLevelItem(1);
    EXPECT_EQ(group->text(0), QStringLiteral("Impostazioni"));
    ASSERT_EQ(group->childCount(), 1);
    QTreeWidgetItem *sub = group->child(0);
    EXPECT_EQ(sub->text(0), QStringLiteral("Arrotondamenti"));
    // The shown page's topic is selected.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(2));

    // "Espandi" from the tree's pop-up menu opens every topic.
    EXPECT_FALSE(group->isExpanded());
    // The Espandi action is looked up as a child of the tree, where the pop-up menu's actions are
    // found.
    Child<QAction>(tree, QStringLiteral("Espandi1"))->trigger();
    EXPECT_TRUE(group->isExpanded());

    // A topic without a page leaves the page as it is; a sub-topic opens its page.
    const QRect groupRect = tree->visualItemRect(group);
    // Impostazioni has no page, so clicking it keeps Tabelle di valori on screen.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, groupRect.center());
    EXPECT_EQ(heading(w), QStringLiteral("Tabelle di valori"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(sub).center());
    EXPECT_EQ(heading(w), QStringLiteral("Arrotondamenti"));
    // Neither the pageless topic nor any indexed page counts as missing, so the log file is never
    // created.
    EXPECT_FALSE(QFile::exists(MissingHelpLog()));
}

TEST_F(HelpWindowTest, MissingPageShowsTheIntroductionAndIsLoggedOncePerRequest)
{
    writeManual();
    TFormHelpHtml w;
    w.loadTopics();
    // The missing page falls back to the introduction, and the log line ends with " -> " and the
    // name exactly as requested, backslash included.
    w.showPage(QStringLiteral("vendite\\nessuna.html"));
    w.show();
    EXPECT_EQ(heading(w), QStringLiteral("Introduzione"));
    EXPECT_EQ(missingLogLines(), 1);
    EXPECT_TRUE(readFile(QStringLiteral("Arg_Help.dat")).endsWith(" -> vendite\\nessuna.html\r\n"));

    // A topic whose page is missing, clicked once: one more line.
    writeFile(QStringLiteral("Manuale/IndiceHelp.txt"), "1|Introduzione|introduzione.html\r\n2|Persa|persa.html\r\n");
    // loadTopics rebuilds the tree from the rewritten index, so item 1 is now Persa, whose page
    // does not exist.
    w.loadTopics();
    auto *tree = Child<QTreeWidget>(&w, QStringLiteral("TreeView1"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center());
    EXPECT_EQ(missingLogLines(), 2);
    EXPECT_EQ(heading(w), QStringLiteral("Introduzione"));

    // A link to a missing page inside the manual: logged too.
    auto *view = Child<QTextBrowser>(&w, QStringLiteral("WebBrowser1"));
    // Emitting anchorClicked drives the window's own link handling as a user's click would,
    // without locating the link on screen.
    emit view->anchorClicked(QUrl(QStringLiteral("manca.html")));
    EXPECT_EQ(missingLogLines(), 3);
    EXPECT_TRUE(readFile(QStringLiteral("Arg_Help.dat")).endsWith(" -> manca.html\r\n"));
}

TEST_F(HelpWindowTest, LinksHistoryPrintAndExplore)
{
    writeManual();
    TFormHelpHtml w;
    w.loadTopics();
    // Before any page is shown there is no file to hand out, so Esplora starts disabled.
    EXPECT_FALSE(button(&w, "BitBtn_Esplora")->isEnabled());
    // An empty name shows the introduction.
    w.showPage(QString());
    w.show();
    EXPECT_EQ(heading(w), QStringLiteral("Introduzione"));
    EXPECT_TRUE(button(&w, "BitBtn_Esplora")->isEnabled());
    EXPECT_FALSE(button(&w, "BitBtn_Indietro")->isEnabled());
    EXPECT_FALSE(button(&w, "BitBtn_Avanti")->isEnabled());

    auto *view = Child<QTextBrowser>(&w, QStringLiteral("WebBrowser1"));
    // The fragment after # stays in the browser's source, so the page can scroll to the element
    // with id dec.
    emit view->anchorClicked(QUrl(QStringLiteral("utilita/arrotondamenti.html#dec")));
    EXPECT_EQ(heading(w), QStringLiteral("Arrotondamenti"));
    EXPECT_EQ(view->source().fragment(), QStringLiteral("dec"));
    // Relative to the page shown now.
    emit view->anchorClicked(QUrl(QStringLiteral("../anagrafica/visualizza_tabella.html")));
    EXPECT_EQ(heading(w), QStringLiteral("Tabelle di valori"));
    EXPECT_TRUE(button(&w, "BitBtn_Indietro")->isEnabled());
    EXPECT_FALSE(button(&w, "BitBtn_Avanti")->isEnabled());

    // History is Introduzione, Arrotondamenti, Tabelle: two steps back reach the first entry,
    // where Indietro turns off and Avanti on.
    button(&w, "BitBtn_Indietro")->click();
    button(&w, "BitBtn_Indietro")->click();
    EXPECT_EQ(heading(w), QStringLiteral("Introduzione"));
    EXPECT_FALSE(button(&w, "BitBtn_Indietro")->isEnabled());
    EXPECT_TRUE(button(&w, "BitBtn_Avanti")->isEnabled());
    button(&w, "BitBtn_Avanti")->click();
    EXPECT_EQ(heading(w), QStringLiteral("Arrotondamenti"));

    // Addresses outside the manual go to the system's browser, as does "Esplora".
    emit view->anchorClicked(QUrl(QStringLiteral("https://esempio.invalid/x")));
    // Esplora hands out the absolute path of the file now shown, not the topic name.
    button(&w, "BitBtn_Esplora")->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QStringLiteral("https://esempio.invalid/x"));
    EXPECT_EQ(opened[1], path(QStringLiteral("Manuale/utilita/arrotondamenti.html")));
    EXPECT_EQ(heading(w), QStringLiteral("Arrotondamenti"));

    button(&w, "BitBtn_Stampa")->click();
    // The 500-byte bound only shows that the print run wrote a real PDF rather than an empty file.
    EXPECT_GT(QFileInfo(path(QStringLiteral("stampa.pdf"))).size(), 500);
}

TEST_F(HelpWindowTest, NoManualAtAll)
{
    // No Manuale folder is written here: the browser shows a message, the tree stays empty,
    // Esplora stays off and the request is still logged once.
    TFormHelpHtml w;
    w.loadTopics();
    w.showPage(QStringLiteral("utilita\\arrotondamenti.html"));
    EXPECT_TRUE(Child<QTextBrowser>(&w, QStringLiteral("WebBrowser1"))->toPlainText().startsWith(QStringLiteral("Manuale non trovato")));
    EXPECT_EQ(Child<QTreeWidget>(&w, QStringLiteral("TreeView1"))->topLevelItemCount(), 0);
    EXPECT_FALSE(button(&w, "BitBtn_Esplora")->isEnabled());
    EXPECT_EQ(missingLogLines(), 1);
}

TEST_F(HelpWindowTest, PlacementIsRemembered)
{
    writeManual();
    {
        // The block ends the window's life before the file is read, so the check comes after both
        // accept and destruction.
        TFormHelpHtml w;
        w.place();
        w.show();
        w.resize(820, 600);
        w.move(30, 40);
        w.accept();
    }
    // The first two lines are width and height, 820 and 600, each ending in CRLF.
    EXPECT_TRUE(readFile(QStringLiteral("FormHelpHtml.pos")).startsWith("820\r\n600\r\n"));
}

TEST_F(HelpWindowTest, FirstOpeningStaysOnTheScreenOverAWindowAtItsEdge)
{
    // Opened from a small window in the screen's bottom right corner (the
    // calculator, say): centred over it, the window would run off the screen.
    writeManual();
    // availableGeometry leaves out task bars, so the owner sits in the usable corner.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.resize(300, 200);
    // Subtracting the owner's size from the right and bottom edges puts it flush in the corner.
    owner.move(screen.right() - 300, screen.bottom() - 200);
    owner.show();
    const auto inside = [&](QWidget *w) {
        // frameGeometry includes title bar and border, so the whole window must fit; the object
        // name tells which window failed.
        EXPECT_TRUE(screen.contains(w->frameGeometry())) << w->objectName().toStdString();
    };
    {
        TFormHelpHtml w(&owner);
        w.place();
        inside(&w);
    }
    {
        // The information window, here with no file, is placed by the same rule.
        TFormVisMes w(QString(), &owner);
        w.place();
        inside(&w);
    }
}

TEST_F(HelpWindowTest, InformationWindowZoomPrintAndMissingFile)
{
    // RTF \fs is in half-points, so \fs24 is 12 points at zoom 100.
    writeFile(QStringLiteral("Help/InfoMixAsst.rtf"), "{\\rtf1\\ansi \\fs24 Assistenza\\par}");

    // Missing: the given message, or the path + " non trovato"; no window.
    EXPECT_FALSE(ShowInformation(path(QStringLiteral("Help/InfoMixManca.rtf")), QStringLiteral("File mancante"), true));
    EXPECT_FALSE(ShowInformation(path(QStringLiteral("Help/InfoMixManca.rtf")), QString(), true));
    // Both errors are recorded in order, one per failed call.
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList({QStringLiteral("Errore: File mancante"),
                           QStringLiteral("Errore: ") + path(QStringLiteral("Help/InfoMixManca.rtf")) + QStringLiteral(" non trovato")}));

    bool seen = false;
    // OnModal registers a handler that runs when the modal window named FormVisMes appears; `seen`
    // proves it ran before ShowInformation returned.
    OnModal(QStringLiteral("FormVisMes"), [&](QWidget *w) {
        seen = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Informazioni"));
        // Printing is hidden in the information window, unlike the document viewer.
        EXPECT_TRUE(button(w, "BitBtn_Stampa")->isHidden());
        auto *edit = Child<QTextEdit>(w, QStringLiteral("RichEdit1"));
        EXPECT_EQ(edit->toPlainText().trimmed(), QStringLiteral("Assistenza"));
        auto *win = static_cast<TDocumentWindow *>(w);
        // The size is read from the edit's own document, i.e. what is on screen, while
        // win->document() further down is the loaded document.
        auto shownSize = [edit] { return edit->document()->begin().begin().fragment().charFormat().fontPointSize(); };
        EXPECT_EQ(win->zoom(), 100);
        EXPECT_EQ(shownSize(), 12);
        // Down by 20 while above 40, then no further.
        for (int expected : {80, 60, 40, 40}) {
            button(w, "BitBtn_ZoomMeno")->click();
            EXPECT_EQ(win->zoom(), expected);
        }
        // At zoom 40 the shown size is 12 * 0.4 = 4.8 points.
        EXPECT_DOUBLE_EQ(shownSize(), 12 * 0.4);
        // Zoom in adds 20: 40 becomes 60.
        button(w, "BitBtn_ZoomPiu")->click();
        EXPECT_EQ(win->zoom(), 60);
        // The document itself keeps its sizes.
        EXPECT_EQ(win->document()->begin().begin().fragment().charFormat().fontPointSize(), 12);
        Click(w, QStringLiteral("BitBtn_Chiudi"));
    });
    // Returns true once the window was shown and closed.
    EXPECT_TRUE(ShowInformation(path(QStringLiteral("Help/InfoMixAsst.rtf")), QString(), false));
    EXPECT_TRUE(seen);
}

TEST_F(HelpWindowTest, DocumentViewerOpensEmptyOnAMissingFileAndPrints)
{
    writeFile(QStringLiteral("MixAggior.rtf"), "{\\rtf1 Versione 1.0\\par}");
    // Registered before ShowDocument because the viewer is modal and the handler must be waiting
    // when it opens.
    OnModal(QStringLiteral("FormVisMan"), [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Manuale programma"));
        EXPECT_TRUE(Child<QTextEdit>(w, QStringLiteral("RichEdit1"))->toPlainText().isEmpty());
        Click(w, QStringLiteral("BitBtn_Chiudi"));
    });
    // With an empty title the window is called "Manuale programma"; a missing file still opens it,
    // empty, after the error.
    ShowDocument(QString(), path(QStringLiteral("manca.rtf")), true);
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList(QStringLiteral("Errore: ") + path(QStringLiteral("manca.rtf")) + QStringLiteral(" non trovato")));

    OnModal(QStringLiteral("FormVisMan"), [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Aggiornamenti"));
        EXPECT_TRUE(Child<QTextEdit>(w, QStringLiteral("RichEdit1"))->toPlainText().contains(QStringLiteral("Versione 1.0")));
        EXPECT_FALSE(button(w, "BitBtn_Stampa")->isHidden());
        Click(w, QStringLiteral("BitBtn_Stampa"));
        Click(w, QStringLiteral("BitBtn_Chiudi"));
    });
    ShowDocument(QStringLiteral("Aggiornamenti"), path(QStringLiteral("MixAggior.rtf")), true);
    // The viewer prints through the same hook, so stampa.pdf is written.
    EXPECT_GT(QFileInfo(path(QStringLiteral("stampa.pdf"))).size(), 500);
}

TEST_F(HelpWindowTest, VersionWindow)
{
    // The date set here comes out unchanged after "Aggiornata al ".
    SetProgramFileDate(QStringLiteral("13/12/2026"));
    TAboutBox w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Versione"));
    EXPECT_EQ(Text(&w, QStringLiteral("ProductName")), QStringLiteral("Quarzandiro 1"));
    EXPECT_EQ(Text(&w, QStringLiteral("Version")), QStringLiteral("Aggiornata al 13/12/2026"));
}

// The shipped manual read in the browser: every topic opens its own page.
TEST_F(HelpWindowTest, ShippedManualInTheBrowser)
{
    // The shipped manual is copied from the source tree into the test folder, subfolders included.
    const QString data = QStringLiteral(QUARZ_SOURCE_DIR) + QStringLiteral("/data/Manuale");
    QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QStringLiteral("Manuale/") + QDir(data).relativeFilePath(src);
        // QFile::copy does not create folders, so each target's folder is made first.
        QDir().mkpath(QFileInfo(path(rel)).absolutePath());
        ASSERT_TRUE(QFile::copy(src, path(rel)));
    }
    TFormHelpHtml w;
    w.loadTopics();
    w.showPage(QString());
    w.show();
    auto *tree = Child<QTreeWidget>(&w, QStringLiteral("TreeView1"));
    Child<QAction>(tree, QStringLiteral("Espandi1"))->trigger();
    int pages = 0;
    // QTreeWidgetItemIterator visits every item, children included.
    for (QTreeWidgetItemIterator i(tree); *i; ++i) {
        // Making an item current loads its page; the title of whatever page is then shown must not
        // be empty.
        tree->setCurrentItem(*i);
        const QString title = Child<QTextBrowser>(&w, QStringLiteral("WebBrowser1"))->documentTitle();
        EXPECT_FALSE(title.isEmpty()) << (*i)->text(0).toStdString();
        ++pages;
    }
    // More than 10 items proves the shipped index was really read.
    EXPECT_GT(pages, 10);
    // No topic of the shipped index points to a missing page.
    EXPECT_FALSE(QFile::exists(MissingHelpLog()));
}

// Fixture for the main window's Help menu: shell windows are reset and the help windows installed
// before TForm1 is built, so its help commands come up enabled.
class HelpMenuTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        ResetShellWindows();
        InstallHelpWindows();
        // The \'e0 escape must come back as the à of "Novità", which the ElencoAggiornamenti1 step
        // checks.
        writeFile(QStringLiteral("MixAggior.rtf"), "{\\rtf1 Novit\\'e0\\par}");
        main = std::make_unique<TForm1>();
        main->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Torn down in reverse: the main window goes before the shell windows are reset.
        main.reset();
        ResetShellWindows();
        RecordWindowTest::TearDown();
    }
    QAction *action(const char *name) { return Child<QAction>(main.get(), QLatin1String(name)); }
    std::unique_ptr<TForm1> main;
};

TEST_F(HelpMenuTest, CommandsOpenTheirWindows)
{
    // All six commands must be enabled once the help windows are installed.
    for (const char *name : {"Manuale1", "ComeutilizzarlosuunachiavettaUSB1", "ComedisinstallareilProgramma1",
                             "AssistenzaTelefonica1", "Versione1", "ElencoAggiornamenti1"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;

    // A document that is not there: the command's own message.
    action("AssistenzaTelefonica1")->trigger();
    // No file was written for this command, so it shows its own message naming the document.
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: File \"Assistenza Telefonica\" non trovato")));

    // Written before the trigger, so this command finds its file and opens the information window.
    writeFile(QStringLiteral("Help/InfoMixPortable.rtf"), "{\\rtf1 Chiavetta\\par}");
    OnModal(QStringLiteral("FormVisMes"), [](QWidget *w) {
        EXPECT_TRUE(Child<QTextEdit>(w, QStringLiteral("RichEdit1"))->toPlainText().contains(QStringLiteral("Chiavetta")));
        Click(w, QStringLiteral("BitBtn_Chiudi"));
    });
    action("ComeutilizzarlosuunachiavettaUSB1")->trigger();

    OnModal(QStringLiteral("AboutBox"), [](QWidget *w) { Click(w, QStringLiteral("OKButton")); });
    action("Versione1")->trigger();

    // A single introduzione.html is enough: Manuale1 shows the introduction even without an index
    // file.
    writeFile(QStringLiteral("Manuale/introduzione.html"), "<h1>Benvenuti</h1>");
    OnModal(QStringLiteral("FormHelpHtml"), [](QWidget *w) {
        EXPECT_EQ(Child<QTextBrowser>(w, QStringLiteral("WebBrowser1"))->document()->begin().text(),
                  QStringLiteral("Benvenuti"));
        Click(w, QStringLiteral("BitBtn_Chiudi"));
    });
    action("Manuale1")->trigger();

    OnModal(QStringLiteral("FormVisMan"), [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Aggiornamenti"));
        EXPECT_EQ(Child<QTextEdit>(w, QStringLiteral("RichEdit1"))->toPlainText().trimmed(), QStringLiteral("Novità"));
        Click(w, QStringLiteral("BitBtn_Chiudi"));
    });
    action("ElencoAggiornamenti1")->trigger();
    // Only the Assistenza error was raised; every later command found its file.
    EXPECT_EQ(Dialogs().errorTexts().size(), 1);
}

} // namespace
