// The main window: start-up, commands, refresh, background, status bar,
// placement and exit.
#include "gui/test_entry_support.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

#include "app/statuspanels.h"
#include "app/ui/mainwindow.h"
#include "app/ui/shellwindows.h"
#include "foundation/paths.h"

using namespace entrytest;
using quarztest::Dialogs;

namespace {

// Fixture: each test builds a main window and an entry window owned by it, registered with
// SetMixEntryWindow; TearDown unregisters it before destroying the windows in reverse order.
class MainWindowTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        window.reset();
        main = std::make_unique<TForm1>();
        window = std::make_unique<TForm_EdDati>(main.get());
        SetMixEntryWindow(window.get());
    }

    void TearDown() override
    {
        SetMixEntryWindow(nullptr);
        window.reset();
        main.reset();
        RecordWindowTest::TearDown();
    }

    void start()
    {
        // Pending events are processed after showing, so the window's start-up work is done before
        // the checks.
        main->show();
        QApplication::processEvents();
    }

    QAction *action(const char *name) { return Child<QAction>(main.get(), QLatin1String(name)); }

    // Read as Latin-1; a missing file gives an empty string, so contains() checks simply fail.
    QString file(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    void writePicture(const QString &name, QSize size)
    {
        // A solid picture of the given size; only its size matters to the background tests.
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        // ASSERT in a void helper ends only the helper, not the test.
        ASSERT_TRUE(img.save(path(name)));
    }

    std::unique_ptr<TForm1> main;
};

TEST_F(MainWindowTest, StartUpWithFreeAccessInSingleUserMode)
{
    start();
    EXPECT_FALSE(main->closing());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Quarzandiro 1 - Gestione Miscele di Calcestruzzo"));
    for (const char *n : {"Nuovo1", "Visualizza1", "Modifica1", "Cancella1", "Esci1"})
        EXPECT_TRUE(action(n)->isEnabled()) << n;
    for (const char *n : {"ToolButton_Ins", "ToolButton_Vis", "ToolButton_Mod", "ToolButton_Esci"})
        EXPECT_TRUE(Child<QToolButton>(main.get(), QLatin1String(n))->isEnabled()) << n;
    EXPECT_TRUE(Child<QMenu>(main.get(), QStringLiteral("Utilita1"))->menuAction()->isEnabled());
    // Pause and Sblocca are hidden in single-user mode with free access.
    EXPECT_FALSE(action("MettiinPausa1")->isVisible());
    EXPECT_FALSE(action("SbloccaArchivi1")->isVisible());
    // Windows of modules not yet in the program are visibly disabled.
    EXPECT_FALSE(action("Riepilogo1")->isEnabled());
    EXPECT_FALSE(Child<QToolButton>(main.get(), QStringLiteral("ToolButton_Riepl"))->isEnabled());
    // The two data commands are enabled or disabled together.
    EXPECT_EQ(action("DatiImpresa1")->isEnabled(), action("DatiSistema1")->isEnabled());
    // The folders and parameter files were set up; the start is in the access log.
    EXPECT_TRUE(FolderExists(WorkingFolder()));
    // MixLog.dat is the access log; the start line holds "Inizio:".
    EXPECT_TRUE(file(QStringLiteral("Archivi/MixLog.dat")).contains(QStringLiteral("] Inizio:  P.1")));
    const QStringList texts = Child<TStatusPanels>(main.get(), QStringLiteral("StatusBar1"))->texts();
    // Four panels: version, program folder, working folder and a number.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral(" Versione: Monoutente del ")));
    EXPECT_EQ(texts[1], QStringLiteral(" Origine: ") + ProgramFolder());
    EXPECT_EQ(texts[2], QStringLiteral(" Lavoro: .Archivi"));
    EXPECT_EQ(texts[3], QStringLiteral("1.0"));
}

TEST_F(MainWindowTest, ExitWritesTheAccessLogLineTheLastUsedValuesAndThePlacement)
{
    start();
    // The placement is the client area, as restoring gives it back.
    main->setGeometry(40, 30, 700, 500);
    main->close();
    const QString log = file(QStringLiteral("Archivi/MixLog.dat"));
    EXPECT_TRUE(log.contains(QStringLiteral("] Fine:  P.1 Quarzandiro1-"))) << log.toStdString();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("MixUltm.dat"))));
    // Saved as width 700, height 500, top 30 and left 40, then 0, each ending in CRLF.
    EXPECT_EQ(file(QStringLiteral("Form1.pos")), QStringLiteral("700\r\n500\r\n30\r\n40\r\n0\r\n"));
}

TEST_F(MainWindowTest, PlacementFileIsUsedUnlessTooNarrow)
{
    writeFile(QStringLiteral("Form1.pos"), "700\r\n500\r\n20\r\n10\r\n0\r\n");
    start();
    // The file's third and fourth lines give y 20 and x 10.
    EXPECT_EQ(main->geometry(), QRect(10, 20, 700, 500));
    main->close();

    // Width 250: ignored, the default placement is used.
    writeFile(QStringLiteral("Form1.pos"), "250\r\n560\r\n20\r\n10\r\n0\r\n");
    TForm1 second;
    second.show();
    QApplication::processEvents();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Default size: 99% of the usable width capped at 1024 and 87% of the height capped at 768; on
    // a 1280x720 area that is 1024 x 626 (720 * 0.87 = 626.4).
    const int w = std::min(int(std::lround(screen.width() * 0.99)), 1024);
    const int h = std::min(int(std::lround(screen.height() * 0.87)), 768);
    EXPECT_EQ(second.size(), QSize(w, h));
    EXPECT_NE(second.width(), 250);
    second.close();
}

TEST_F(MainWindowTest, BackgroundPictureByHeight)
{
    writePicture(QStringLiteral("BMP-1.png"), QSize(100, 60));
    writePicture(QStringLiteral("BMP-3.png"), QSize(50, 30));
    start();
    auto *area = Child<TBackgroundArea>(main.get(), QStringLiteral("Image1"));
    main->resize(900, 800);
    QApplication::processEvents();
    // Taller than 544 pixels, the area shows BMP-1; at window height 500 it drops to BMP-3, the
    // smaller picture.
    ASSERT_GT(area->height(), 544);
    EXPECT_EQ(area->pictureFile(), QStringLiteral("BMP-1.png"));
    main->resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(area->pictureFile(), QStringLiteral("BMP-3.png"));
    // A missing picture keeps what was shown.
    QFile::remove(path(QStringLiteral("BMP-1.png")));
    // Growing back would choose BMP-1, which is gone, so BMP-3 stays.
    main->resize(900, 800);
    QApplication::processEvents();
    EXPECT_EQ(area->pictureFile(), QStringLiteral("BMP-3.png"));
    EXPECT_TRUE(area->hasPicture());
}

TEST_F(MainWindowTest, MultiUserCaptionAndDuplicateWorkstation)
{
    start();
    // Three workstations make the program multi-user, which adds "Utente number-count name" to the
    // caption and shows Sblocca.
    MixGlobal().workstations = 3;
    MixGlobal().local.workstationNumber = 2;
    MixGlobal().local.workstationName = QStringLiteral("Pesa");
    // No conflict hook yet, so the refresh returns false and the window stays open.
    EXPECT_FALSE(main->postCommandRefresh());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Quarzandiro 1 - Gestione Miscele di Calcestruzzo - Utente 2-3 Pesa"));
    EXPECT_TRUE(action("SbloccaArchivi1")->isVisible());

    int checks = 0;
    PresenceHooks presence;
    presence.conflict = [&checks] {
        ++checks;
        return true;
    };
    InstallPresenceHooks(presence);
    // The conflict hook always answers true: the refresh reports it, checks a second time, shows
    // the duplicate-code error and closes the window.
    EXPECT_TRUE(main->postCommandRefresh());
    EXPECT_EQ(checks, 2); // checked again after the user had the chance to change the number
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Codice identificativo utente duplicato")));
    QApplication::processEvents();
    EXPECT_FALSE(main->isVisible());
    // Restores the default hooks so later tests don't see this conflict hook.
    ResetShellServices();
}

TEST_F(MainWindowTest, ExitRequestedClosesAtTheNextRefresh)
{
    start();
    // RequestExit only marks the exit; the window closes at the next refresh, which returns true.
    RequestExit();
    EXPECT_TRUE(main->postCommandRefresh());
    QApplication::processEvents();
    EXPECT_FALSE(main->isVisible());
}

TEST_F(MainWindowTest, NewFromTheToolBarThroughPickerAndEntryWindow)
{
    start();
    MixGlobal().currentYear = 2015;
    // The entry window's handler is registered inside the picker's, so it is armed only once the
    // picker is open and fires when OK opens the entry window.
    OnModal(QStringLiteral("Form_LegNum"), [](QWidget *picker) {
        Child<QSpinBox>(picker, QStringLiteral("SpinEdit_Anno"))->setValue(2015);
        // No 2015 record exists in this test, so the proposal is 1.
        EXPECT_EQ(Text(picker, QStringLiteral("Edit_DdT")), QStringLiteral("1"));
        OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
            Type(w, QStringLiteral("Edit_TotMc"), QStringLiteral("2"));
            Type(w, QStringLiteral("Edit_Ps1"), QStringLiteral("1850"));
            Click(w, QStringLiteral("BitBtn_Sav"));
        });
        Click(picker, QStringLiteral("BitBtn_Ok"));
    });
    Child<QToolButton>(main.get(), QStringLiteral("ToolButton_Ins"))->click();
    // Saved as record 1 of 2015 with 1850 in the first Ps field.
    EXPECT_TRUE(QFile::exists(recordPath(QStringLiteral("1"), 2015)));
    EXPECT_EQ(readRecord().Edit_Ps[0], QStringLiteral("1850"));
    EXPECT_FALSE(main->closing());
}

TEST_F(MainWindowTest, CancellaOfAMissingNumber)
{
    start();
    OnModal(QStringLiteral("Form_LegNum"), [](QWidget *picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Mix da Cancellare"));
        Child<QSpinBox>(picker, QStringLiteral("SpinEdit_Anno"))->setValue(2015);
        Child<QLineEdit>(picker, QStringLiteral("Edit_DdT"))->setText(QStringLiteral("7"));
        Click(picker, QStringLiteral("BitBtn_Ok"));
    });
    action("Cancella1")->trigger();
    // The error names the number and year that were asked for.
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Mix non trovato [DdT 7 / 2015]")));
}

TEST_F(MainWindowTest, InstalledWindowsEnableTheirCommands)
{
    int opened = 0;
    QString page;
    // Installed before start, so the commands are enabled when the window sets them up.
    ShellWindows().editSystemData = [&](const QString &p, bool) {
        ++opened;
        page = p;
    };
    ShellWindows().editCompanyData = [&] { ++opened; };
    start();
    EXPECT_TRUE(action("DatiSistema1")->isEnabled());
    EXPECT_TRUE(action("DatiImpresa1")->isEnabled());
    action("DatiSistema1")->trigger();
    // DatiSistema opens the system data on the Personalizza page.
    EXPECT_EQ(page, QStringLiteral("Personalizza"));
    // A double click on the status bar opens the "Multiutenza" page.
    auto *bar = Child<TStatusPanels>(main.get(), QStringLiteral("StatusBar1"));
    QTest::mouseDClick(bar, Qt::LeftButton);
    EXPECT_EQ(page, QStringLiteral("Multiutenza"));
    EXPECT_EQ(opened, 2);

    // Blocked by the rights: the command and its tool button are disabled.
    AccessHooks access;
    // Only module 1 is refused; enableCommands(true) asks every right again.
    access.checkRight = [](int module, bool, bool) { return module != 1; };
    InstallAccessHooks(access);
    main->enableCommands(true);
    EXPECT_FALSE(action("Nuovo1")->isEnabled());
    EXPECT_FALSE(Child<QToolButton>(main.get(), QStringLiteral("ToolButton_Ins"))->isEnabled());
    EXPECT_TRUE(action("Visualizza1")->isEnabled());
    ResetShellServices();
}

// "Conformità resistenze" reads the year's loads: it needs its window and the summary's right.
TEST_F(MainWindowTest, ConformityCommandNeedsItsWindowAndTheSummaryRight)
{
    start();
    // No strengthConformity window is installed yet, so the command starts disabled.
    EXPECT_FALSE(action("ConformitaResistenze1")->isEnabled());
    int opened = 0;
    ShellWindows().strengthConformity = [&] { ++opened; };
    // The command is enabled only after enableCommands runs again with the window installed.
    main->enableCommands(true);
    ASSERT_TRUE(action("ConformitaResistenze1")->isEnabled());
    action("ConformitaResistenze1")->trigger();
    EXPECT_EQ(opened, 1);

    AccessHooks access;
    // Refusing module 5 alone is enough to disable it again.
    access.checkRight = [](int module, bool, bool) { return module != 5; };
    InstallAccessHooks(access);
    main->enableCommands(true);
    EXPECT_FALSE(action("ConformitaResistenze1")->isEnabled());
    ResetShellServices();
}

// Each command asks its own right; "Modifica" asks it as a change. The
// windows the commands open hide what the rights refuse.
TEST_F(MainWindowTest, RightsAskedByTheCommandsAndTheirWindows)
{
    QList<QPair<int, bool>> asked;
    AccessHooks access;
    access.checkRight = [&asked](int module, bool modifies, bool message) {
        // No right is asked with its message flag set.
        EXPECT_FALSE(message);
        asked << qMakePair(module, modifies);
        // Modules 5 and 8 are refused, every other one granted.
        return module != 5 && module != 8;
    };
    InstallAccessHooks(access);
    main->enableCommands(true);
    // Module 3 is the only one asked as a change.
    for (const auto &[module, modifies] : {qMakePair(1, false), qMakePair(2, false), qMakePair(3, true),
                                           qMakePair(4, false), qMakePair(5, false), qMakePair(6, false),
                                           qMakePair(10, false)})
        EXPECT_TRUE(asked.contains(qMakePair(module, modifies))) << module;

    // The picker's list needs the right 5; "Modifica Mix" the right 8.
    TForm_LegNum picker(QString(), true, false);
    EXPECT_FALSE(Child<QWidget>(&picker, QStringLiteral("BitBtn_Elenco"))->isVisibleTo(&picker));
    EXPECT_TRUE(Child<QWidget>(&picker, QStringLiteral("BitBtn_Prec"))->isVisibleTo(&picker));
    window->prepare(MixModeNew);
    EXPECT_FALSE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_ModMix"))->isVisibleTo(window.get()));
    EXPECT_TRUE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_Sav"))->isVisibleTo(window.get()));
    ResetShellServices();
}

TEST_F(MainWindowTest, PauseWithControlledAccess)
{
    QList<bool> logins;
    bool answer = true;
    AccessHooks access;
    // Controlled access makes Metti in Pausa visible.
    access.controlled = [] { return true; };
    // Each login records its pause flag and returns `answer`, which the test changes between
    // pauses.
    access.loginAtStart = [&logins, &answer](bool pause) {
        logins << pause;
        return answer;
    };
    InstallAccessHooks(access);
    start();
    EXPECT_TRUE(action("MettiinPausa1")->isVisible());
    action("MettiinPausa1")->trigger();
    EXPECT_TRUE(action("Nuovo1")->isEnabled());
    answer = false;
    // The failed login after the pause disables the commands and the Utilità menu and closes the
    // window.
    action("MettiinPausa1")->trigger();
    EXPECT_FALSE(action("Nuovo1")->isEnabled());
    EXPECT_FALSE(Child<QMenu>(main.get(), QStringLiteral("Utilita1"))->menuAction()->isEnabled());
    QApplication::processEvents();
    EXPECT_FALSE(main->isVisible());
    // One login at start with false, then one per pause with true.
    EXPECT_EQ(logins, QList<bool>({false, true, true}));
    ResetShellServices();
}

TEST_F(MainWindowTest, FailedLoginClosesWithoutCommands)
{
    AccessHooks access;
    // Every login fails, so the window comes up without commands and closes.
    access.loginAtStart = [](bool) { return false; };
    InstallAccessHooks(access);
    start();
    EXPECT_FALSE(action("Nuovo1")->isEnabled());
    QApplication::processEvents();
    EXPECT_FALSE(main->isVisible());
    ResetShellServices();
}

// A long folder name is cut at the bar's edge; the window does not grow for it.
TEST_F(MainWindowTest, StatusPanelsWithALongFolderName)
{
    TStatusPanels bar;
    // 300 characters is far wider than the 800-pixel bar.
    const QString longFolder = QStringLiteral(" Origine: ") + QString(300, QLatin1Char('a'));
    bar.setTexts({QStringLiteral(" Versione: Monoutente del 01/02/2026"), longFolder, QStringLiteral(" Lavoro: .Archivi"),
                  QStringLiteral("1.0")});
    // The bar's minimum width hint stays below 50, so its text never forces the window wider.
    EXPECT_LT(bar.minimumSizeHint().width(), 50);
    bar.resize(800, bar.sizeHint().height());
    const QList<int> widths = bar.panelWidths();
    // Panel 1 as wide as its text + 6, even beyond the bar.
    auto *panel1 = Child<QLabel>(&bar, QStringLiteral("StatusPanel1"));
    // Panel 1 keeps its text width + 6 even past the bar's edge; the panels follow one another
    // from x 0.
    EXPECT_EQ(widths[1], panel1->fontMetrics().horizontalAdvance(longFolder) + 6);
    EXPECT_EQ(Child<QLabel>(&bar, QStringLiteral("StatusPanel0"))->x(), 0);
    EXPECT_EQ(panel1->x(), widths[0]);

    start();
    // The main window's minimum width stays under 640 with the bar in it.
    EXPECT_LT(main->minimumSizeHint().width(), 640);
}

TEST_F(MainWindowTest, StatusPanelsWidthRule)
{
    // Panels 0-2: text + 6; leftover over 15 px spread in proportion to width / bar width.
    EXPECT_EQ(StatusPanelWidths({100, 50, 30, 10}, 200), QList<int>({106, 56, 36}));
    // 1000 - (106 + 56 + 36) - 10 = 792 left over.
    EXPECT_EQ(StatusPanelWidths({100, 50, 30, 10}, 1000),
              QList<int>({106 + 792 * 106 / 1000, 56 + 792 * 56 / 1000, 36 + 792 * 36 / 1000}));
    // Exactly 15 left over: no growth.
    EXPECT_EQ(StatusPanelWidths({100, 50, 30, 10}, 213), QList<int>({106, 56, 36}));
}

} // namespace
