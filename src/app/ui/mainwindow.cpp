/*
 * Builds and drives the main window: a painted background area with its picture, a four-panel
 * status line, the menus and tool bar, and the commands behind them. Start-up runs once, on the
 * first show: global set-up, placement, login, then a first refresh. Most command handlers end
 * with postCommandRefresh, which stops when an exit is asked for and otherwise checks for a
 * duplicate workstation and brings caption, picture and title up to date. Windows of other modules
 * are reached through ShellWindows() entries that may be empty, so each use is guarded and
 * enableCommands greys the missing ones. Closing goes through requestClose, which defers close()
 * to the event loop, and closeEvent runs the exit sequence only once.
 */
#include "app/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "foundation/placement.h"
#include "app/shellservices.h"
#include "app/statuspanels.h"
#include "app/ui/shellwindows.h"
#include "foundation/ui/windowplacement.h"
#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "mix/mixcalc.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/ssatable.h"
#include "mix/ui/mixflows.h"
#include "platform/fileread.h"

namespace {

// Addresses of the maker's pages.
const QString kAssistanceDownloadUrl = QStringLiteral("https://www.quarzandiro.example/teleassistenza");
const QString kUpdateUrl = QStringLiteral("https://aggiornamenti.quarzandiro.example/Quarzandiro-setup.exe");
// The remote-assistance client kept in the "Help" folder.
const QString kAssistanceClient = QStringLiteral("Help/Teleassistenza.exe");
// Default installation folder the update installer proposes.
const QString kDefaultInstallFolder = QStringLiteral("C:\\Tavoresi\\Quarzandiro");

// Above this height the large picture fits: 472 plus twice the 36-pixel text line.
constexpr int kTextLineHeight = 36;
// 472 + 2 × 36 = 544: a taller area loads BMP-1.png, one of 544 or less BMP-3.png.
constexpr int kLargePictureHeight = 472 + 2 * kTextLineHeight;

} // namespace

// ---------------------------------------------------------------------------

TBackgroundArea::TBackgroundArea(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    // paintEvent fills the whole area with its gradient, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TBackgroundArea::reloadPicture(bool force)
{
    // Loads only when the height changed since the last load, unless forced; the return tells
    // whether a load was tried.
    if (!force && height() == m_loadedHeight)
        return false;
    m_loadedHeight = height();
    // E.g. height 600 > 544 picks BMP-1.png, height 500 picks BMP-3.png.
    const QString name = height() > kLargePictureHeight ? QStringLiteral("BMP-1.png") : QStringLiteral("BMP-3.png");
    const QString path = InProgramFolder(name);
    const QImage pic = LoadImageFile(path);
    // An unreadable file keeps the previous picture and name; m_loadedHeight is updated anyway, so
    // the same height is not tried again unless forced.
    if (!pic.isNull()) {
        m_picture = QPixmap::fromImage(pic);
        m_file = name;
        update();
    }
    return true;
}

void TBackgroundArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Vertical gradient from the window colour at the top to the button-panel end colour at the
    // bottom.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, WindowColour());
    g.setColorAt(1, ButtonPanelEndColour());
    p.fillRect(rect(), g);
    // The text line at the top of the area.
    QFont f = font();
    f.setPointSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(60, 74, 99));
    p.drawText(QRect(0, 0, width(), kTextLineHeight), Qt::AlignCenter, QStringLiteral("Gestione della Miscela di Carico"));
    if (!m_picture.isNull()) {
        // The device-independent size centres a high-density picture by its logical size, not its
        // pixel count.
        const QSize s = m_picture.deviceIndependentSize().toSize();
        p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, m_picture);
    }
}

void TBackgroundArea::resizeEvent(QResizeEvent *)
{
    // No reload while the main window is closing, an exit is asked for or the window is not yet
    // shown; startUp forces the first load.
    auto *main = qobject_cast<TForm1 *>(window());
    if (main && (main->closing() || ExitRequested()))
        return;
    if (main && !main->isVisible())
        return;
    reloadPicture();
}

void TBackgroundArea::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

// ---------------------------------------------------------------------------

TStatusPanels::TStatusPanels(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    // The panels are placed by hand: a long folder name is cut at the window's
    // edge instead of making the window wider than the screen.
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        m_panels << l;
    }
}

QSize TStatusPanels::sizeHint() const
{
    // The width is only a hint; the height is the first panel's.
    return QSize(400, m_panels[0]->sizeHint().height());
}

QSize TStatusPanels::minimumSizeHint() const
{
    // A zero minimum width lets the status line shrink below its texts; relayout then cuts panels
    // at the edge.
    return QSize(0, m_panels[0]->sizeHint().height());
}

void TStatusPanels::setTexts(const QStringList &texts)
{
    // Texts beyond four are ignored and missing ones leave their panels empty; the widths are
    // worked out again for the new texts.
    for (int i = 0; i < 4; ++i)
        m_panels[i]->setText(i < texts.size() ? texts[i] : QString());
    relayout();
}

QStringList TStatusPanels::texts() const
{
    QStringList out;
    for (auto *l : m_panels)
        out << l->text();
    return out;
}

QList<int> TStatusPanels::panelWidths() const
{
    QList<int> out;
    for (auto *l : m_panels)
        out << l->width();
    return out;
}

void TStatusPanels::relayout()
{
    QList<int> textWidths;
    for (auto *l : m_panels)
        textWidths << l->fontMetrics().horizontalAdvance(l->text());
    // StatusPanelWidths turns the measured text widths and the available width into panel widths;
    // only the first three are used.
    const QList<int> w = StatusPanelWidths(textWidths, width());
    int x = 0;
    for (int i = 0; i < 4; ++i) {
        // The last panel takes what remains, at least 0: e.g. width 800 with 200, 150 and 300
        // gives the fourth 150; if the first three already pass the width it gets 0 and they run
        // past the edge.
        const int pw = i < 3 ? w[i] : std::max(0, width() - x);
        m_panels[i]->setGeometry(x, 0, pw, height());
        x += pw;
    }
}

void TStatusPanels::resizeEvent(QResizeEvent *)
{
    relayout();
}

void TStatusPanels::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

// ---------------------------------------------------------------------------

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProductName() + QLatin1Char(' ') + ProductVersion() + QStringLiteral(" - ") + ProductDescription());
    resize(1024, 700);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowColour());
    setPalette(pal);

    buildMenus();
    buildToolBar();

    m_area = new TBackgroundArea(this);
    setCentralWidget(m_area);
    // A double-click on the background opens the version window when its entry exists.
    connect(m_area, &TBackgroundArea::doubleClicked, this, [this] {
        if (ShellWindows().showVersion)
            ShellWindows().showVersion();
    });

    m_status = new TStatusPanels(this);
    statusBar()->setObjectName(QStringLiteral("StatusBarHost"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_status, 1);
    connect(m_status, &TStatusPanels::doubleClicked, this, [this] {
        // After the system data window opens on "Multiutenza" the panels are rebuilt, so changed
        // values show at once.
        if (ShellWindows().editSystemData) {
            ShellWindows().editSystemData(QStringLiteral("Multiutenza"), true);
            buildStatusBar();
        }
    });
    // Commands stay greyed until startUp's login succeeds.
    enableCommands(false);
}

// The object name is how enableCommands, buildToolBar and the refresh find the action again with
// findChild, so names must stay unique.
QAction *TForm1::addCommand(QMenu *menu, const QString &name, const QString &caption)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    menu->addAction(a);
    return a;
}

void TForm1::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *mix = bar->addMenu(QStringLiteral("Mix Calcestruzzo"));
    mix->setObjectName(QStringLiteral("MixCalcestruzzo1"));
    connect(addCommand(mix, QStringLiteral("Nuovo1"), QStringLiteral("Nuovo")), &QAction::triggered, this,
            &TForm1::Nuovo1Click);
    connect(addCommand(mix, QStringLiteral("Visualizza1"), QStringLiteral("Visualizza")), &QAction::triggered,
            this, &TForm1::Visualizza1Click);
    connect(addCommand(mix, QStringLiteral("Modifica1"), QStringLiteral("Modifica")), &QAction::triggered, this,
            &TForm1::Modifica1Click);
    connect(addCommand(mix, QStringLiteral("Cancella1"), QStringLiteral("Cancella")), &QAction::triggered, this,
            &TForm1::Cancella1Click);
    mix->addSeparator();
    connect(addCommand(mix, QStringLiteral("Riepilogo1"), QStringLiteral("Riepilogo")), &QAction::triggered,
            this, &TForm1::Riepilogo1Click);
    mix->addSeparator();
    // Esci closes the window, which runs closeEvent and the exit sequence.
    connect(addCommand(mix, QStringLiteral("Esci1"), QStringLiteral("Esci")), &QAction::triggered, this,
            &TForm1::close);

    QMenu *util = bar->addMenu(QStringLiteral("Utilità"));
    util->setObjectName(QStringLiteral("Utilita1"));
    connect(addCommand(util, QStringLiteral("DatiSistema1"), QStringLiteral("Dati Sistema")), &QAction::triggered,
            this, &TForm1::DatiSistema1Click);
    connect(addCommand(util, QStringLiteral("DatiImpresa1"), QStringLiteral("Dati Impresa")), &QAction::triggered,
            this, &TForm1::DatiImpresa1Click);
    connect(addCommand(util, QStringLiteral("MixDesignSSA3251"), QStringLiteral("Mix Design SSA")),
            &QAction::triggered, this, &TForm1::MixDesignSSA3251Click);
    // Reads the year's loads as the yearly summary does, under the same right.
    connect(addCommand(util, QStringLiteral("ConformitaResistenze1"), QStringLiteral("Conformità resistenze")),
            &QAction::triggered, this, [this] {
                // Checked with the same arguments as Riepilogo1Click before the window opens.
                if (!ShellCheckRight(5, false, true) || !ShellWindows().strengthConformity)
                    return;
                ShellWindows().strengthConformity();
                postCommandRefresh();
            });
    util->addSeparator();
    connect(addCommand(util, QStringLiteral("Calcolatrice1"), QStringLiteral("Calcolatrice")), &QAction::triggered,
            this, [] {
                if (ShellWindows().openCalculator)
                    ShellWindows().openCalculator();
            });
    connect(addCommand(util, QStringLiteral("ListaErrori1"), QStringLiteral("Lista Errori")), &QAction::triggered,
            this, [] {
                if (ShellWindows().showLog)
                    ShellWindows().showLog(ErrorLog(), QStringLiteral("Lista Errori"));
            });
    util->addSeparator();
    connect(addCommand(util, QStringLiteral("GestioneAccessi1"), QStringLiteral("Gestione Accessi")),
            &QAction::triggered, this, [this] {
                if (!ShellWindows().manageAccess)
                    return;
                ShellWindows().manageAccess();
                // The switch and the rights may have changed: "Metti in Pausa" and the greying follow.
                enableCommands(m_commandsEnabled);
                postCommandRefresh();
            });
    connect(addCommand(util, QStringLiteral("SbloccaArchivi1"), QStringLiteral("Sblocca Archivi")),
            &QAction::triggered, this, [this] {
                if (ShellWindows().resetMarkers)
                    ShellWindows().resetMarkers();
                postCommandRefresh();
            });
    QMenu *folders = util->addMenu(QStringLiteral("Apri Cartella ..."));
    folders->setObjectName(QStringLiteral("ApriCartella1"));
    connect(addCommand(folders, QStringLiteral("Livellosuperiore1"), QStringLiteral("Livello superiore")),
            &QAction::triggered, this, [] {
                // Trailing separators are cut so ParentFolder sees the folder itself, e.g.
                // "/opt/prog/" becomes "/opt/prog"; a one-character path is left as it is.
                QString f = ProgramFolder();
                while (f.size() > 1 && IsPathSeparator(f.back()))
                    f.chop(1);
                ExploreFolder(ParentFolder(f));
            });
    connect(addCommand(folders, QStringLiteral("Programma1"), QStringLiteral("Programma")), &QAction::triggered,
            this, [] { ExploreFolder(ProgramFolder()); });
    connect(addCommand(folders, QStringLiteral("Archivi1"), QStringLiteral("Archivi")), &QAction::triggered, this,
            [] { ExploreFolder(WorkingFolder()); });
    util->addSeparator();
    connect(addCommand(util, QStringLiteral("MettiinPausa1"), QStringLiteral("Metti in Pausa")),
            &QAction::triggered, this, &TForm1::MettiinPausa1Click);

    QMenu *help = bar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("Help1"));
    // The manual opens from here too (F1), not only from the windows' help buttons.
    QAction *manual = addCommand(help, QStringLiteral("Manuale1"), QStringLiteral("Manuale"));
    manual->setShortcut(QKeySequence::HelpContents);
    connect(manual, &QAction::triggered, this, [] {
        if (ShellWindows().showHelp)
            ShellWindows().showHelp(QString());
    });
    help->addSeparator();
    connect(addCommand(help, QStringLiteral("AvviaTeleassistenza1"), QStringLiteral("Avvia Teleassistenza")),
            &QAction::triggered, this, [] { OpenWithShell(InProgramFolder(kAssistanceClient)); });
    connect(addCommand(help, QStringLiteral("ScaricasoftwareperTeleassistenza1"),
                       QStringLiteral("Scarica software per Teleassistenza")),
            &QAction::triggered, this, [] { OpenWithShell(kAssistanceDownloadUrl); });
    help->addSeparator();
    // A false return from the entry means the document was not found; the error names the text
    // passed as missingName, not the file.
    auto helpDoc = [](const QString &file, const QString &missingName) {
        if (!ShellWindows().showHelpDocument)
            return;
        if (!ShellWindows().showHelpDocument(file, missingName))
            ShowError(QStringLiteral("File \"") + missingName + QStringLiteral("\" non trovato"));
    };
    connect(addCommand(help, QStringLiteral("ComeutilizzarlosuunachiavettaUSB1"),
                       QStringLiteral("Come utilizzarlo su una chiavetta USB")),
            &QAction::triggered, this, [helpDoc] {
                helpDoc(QStringLiteral("InfoMixPortable.rtf"), QStringLiteral("Come utilizzarlo su una chiavetta USB"));
            });
    connect(addCommand(help, QStringLiteral("ComedisinstallareilProgramma1"),
                       QStringLiteral("Come disinstallare il Programma")),
            &QAction::triggered, this, [helpDoc] {
                helpDoc(QStringLiteral("InfoDisinstallaSoftware.rtf"), QStringLiteral("Come disinstallare"));
            });
    help->addSeparator();
    connect(addCommand(help, QStringLiteral("Versione1"), QStringLiteral("&Versione")), &QAction::triggered, this,
            [] {
                if (ShellWindows().showVersion)
                    ShellWindows().showVersion();
            });
    connect(addCommand(help, QStringLiteral("Aggiornamentionline1"), QStringLiteral("Aggiornamenti online")),
            &QAction::triggered, this, &TForm1::AggiornamentiOnline1Click);
    connect(addCommand(help, QStringLiteral("AssistenzaTelefonica1"), QStringLiteral("Assistenza Telefonica")),
            &QAction::triggered, this,
            [helpDoc] { helpDoc(QStringLiteral("InfoMixAsst.rtf"), QStringLiteral("Assistenza Telefonica")); });
    connect(addCommand(help, QStringLiteral("ElencoAggiornamenti1"), QStringLiteral("Elenco Aggiornamenti")),
            &QAction::triggered, this, [] {
                if (ShellWindows().showManual)
                    ShellWindows().showManual(InProgramFolder(QStringLiteral("MixAggior.rtf")),
                                              QStringLiteral("Aggiornamenti"));
            });
}

void TForm1::buildToolBar()
{
    QToolBar *tb = addToolBar(QStringLiteral("Comandi"));
    tb->setObjectName(QStringLiteral("ToolBar1"));
    tb->setMovable(false);
    tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tb->setIconSize(QSize(32, 32));
    struct Button
    {
        const char *name;
        const char *action;
        QStyle::StandardPixmap icon;
    };
    const Button buttons[] = {
        {"ToolButton_Ins", "Nuovo1", QStyle::SP_FileIcon},
        {"ToolButton_Vis", "Visualizza1", QStyle::SP_FileDialogContentsView},
        {"ToolButton_Mod", "Modifica1", QStyle::SP_FileDialogDetailedView},
        {"ToolButton_Riepl", "Riepilogo1", QStyle::SP_FileDialogListView},
        {"ToolButton_Esci", "Esci1", QStyle::SP_DialogCloseButton},
    };
    for (const Button &b : buttons) {
        // findChild must find every action: buildMenus runs before this in the constructor and
        // creates all five names.
        auto *action = findChild<QAction *>(QLatin1String(b.action));
        action->setIcon(style()->standardIcon(b.icon));
        // A separator sets the exit button apart from the others.
        if (QLatin1String(b.name) == QLatin1String("ToolButton_Esci"))
            tb->addSeparator();
        auto *btn = new QToolButton(tb);
        btn->setObjectName(QLatin1String(b.name));
        btn->setDefaultAction(action);
        btn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        btn->setIconSize(QSize(32, 32));
        btn->setMinimumWidth(72);
        tb->addWidget(btn);
    }
}

// ---------------------------------------------------------------------------

void TForm1::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Runs only on the first show; later shows skip start-up.
    if (!m_started) {
        m_started = true;
        startUp();
    }
}

bool TForm1::startUp()
{
    // 2. folders, parameter files, first-run copy of the SSA tables
    RunGlobalStartup(MixDataStartupSteps());
    ApplySettingsToFoundation();
    SetErrorLogFolder(ProgramFolder());

    // 3. placement of the main window itself: no frame yet but the screen
    SetMainWindowBounds(QRect());
    RestoreWindowPlacement(this, QStringLiteral("Form1"));
    SetMainWindowBounds(WindowBounds(this));

    enableCommands(false);
    // A false login result closes the window, deferred, before any command is enabled.
    if (!ShellLoginAtStart(false)) {
        requestClose();
        return false;
    }
    enableCommands(true);
    if (ExitRequested()) {
        requestClose();
        return false;
    }
    // postCommandRefresh returns true when the window is closing; then the status line, the help
    // items and the picture are not built.
    if (postCommandRefresh())
        return false;
    buildStatusBar();
    updateHelpVisibility();
    // Forced because resize events before the first show loaded nothing.
    m_area->reloadPicture(true);
    return true;
}

void TForm1::enableCommands(bool enabled)
{
    // Kept so Gestione Accessi can apply the same state again after switch or rights change.
    m_commandsEnabled = enabled;
    auto action = [this](const char *name) { return findChild<QAction *>(QLatin1String(name)); };
    const ShellWindowEntries &w = ShellWindows();

    // Metti in Pausa is visible only while access control is active; the whole Utilità menu
    // follows enabled.
    action("MettiinPausa1")->setVisible(AccessControlActive());
    action("MettiinPausa1")->setEnabled(enabled);
    findChild<QMenu *>(QStringLiteral("Utilita1"))->menuAction()->setEnabled(enabled);

    // Each mix command needs both the enabled state and its right; these checks pass false as
    // third argument, while the handlers pass true when the command runs.
    action("Nuovo1")->setEnabled(enabled && ShellCheckRight(1, false, false));
    action("Visualizza1")->setEnabled(enabled && ShellCheckRight(2, false, false));
    action("Modifica1")->setEnabled(enabled && ShellCheckRight(3, true, false));
    action("Cancella1")->setEnabled(enabled && ShellCheckRight(4, false, false));
    // Commands backed by a ShellWindows entry also need that entry set.
    action("Riepilogo1")->setEnabled(enabled && ShellCheckRight(5, false, false) && bool(w.yearlySummary));
    action("MixDesignSSA3251")->setEnabled(enabled && ShellCheckRight(6, false, false) && bool(w.chooseAndEditSsa));
    const bool system = enabled && ShellCheckRight(10, false, false);
    action("DatiSistema1")->setEnabled(system && bool(w.editSystemData));
    action("DatiImpresa1")->setEnabled(system && bool(w.editCompanyData));

    // Windows of modules that are not part of the program yet stay disabled.
    action("Calcolatrice1")->setEnabled(bool(w.openCalculator));
    action("ConformitaResistenze1")->setEnabled(enabled && ShellCheckRight(5, false, false) &&
                                               bool(w.strengthConformity));
    // These follow only their entry, not enabled; those under Utilità still cannot be reached
    // while that whole menu is disabled.
    action("ListaErrori1")->setEnabled(bool(w.showLog));
    action("GestioneAccessi1")->setEnabled(bool(w.manageAccess));
    action("SbloccaArchivi1")->setEnabled(bool(w.resetMarkers));
    action("ComeutilizzarlosuunachiavettaUSB1")->setEnabled(bool(w.showHelpDocument));
    action("ComedisinstallareilProgramma1")->setEnabled(bool(w.showHelpDocument));
    action("AssistenzaTelefonica1")->setEnabled(bool(w.showHelpDocument));
    action("Versione1")->setEnabled(bool(w.showVersion));
    action("ElencoAggiornamenti1")->setEnabled(bool(w.showManual));
    action("Manuale1")->setEnabled(bool(w.showHelp));
}

bool TForm1::postCommandRefresh()
{
    // Returns true when the caller should stop because the window is closing or will close.
    if (m_closing)
        return true;
    SetMainWindowBounds(WindowBounds(this));
    if (ExitRequested()) {
        requestClose();
        return true;
    }
    // The check can itself ask to close, so closing and exit are tested again after it.
    duplicateWorkstationCheck();
    if (m_closing || ExitRequested()) {
        requestClose();
        return true;
    }
    RefreshToday();
    updateCaption();
    // Sblocca Archivi is shown only in multi-user mode.
    findChild<QAction *>(QStringLiteral("SbloccaArchivi1"))->setVisible(MixGlobal().multiUser());
    m_area->reloadPicture();
    // In multi-user mode the application title carries the workstation name.
    if (MixGlobal().multiUser())
        SetApplicationTitle(ProductName() + QLatin1Char(' ') + MixGlobal().local.workstationName);
    RetrySharedSettingsIfNeeded();
    return false;
}

void TForm1::duplicateWorkstationCheck()
{
    if (!MixGlobal().multiUser())
        return;
    // Nothing to do without a presence conflict or when an exit is already asked for.
    if (!PresenceConflict() || ExitRequested())
        return;
    ShowError(QStringLiteral("Codice identificativo utente duplicato"));
    // The user is sent to the multi-user data, the status line is rebuilt, and the presence check
    // is forced to run again; a conflict that remains closes the program.
    if (ShellWindows().editSystemData)
        ShellWindows().editSystemData(QStringLiteral("Multiutenza"), true);
    buildStatusBar();
    PresenceForceNextCheck();
    if (PresenceConflict())
        requestClose();
}

void TForm1::updateCaption()
{
    QString caption = ProductName() + QLatin1Char(' ') + ProductVersion() + QStringLiteral(" - ")
        + ProductDescription();
    const MixGlobalState &g = MixGlobal();
    if (g.multiUser())
        caption += QStringLiteral(" - Utente ") + QString::number(g.local.workstationNumber) + QLatin1Char('-')
            + QString::number(g.workstations) + QLatin1Char(' ') + g.local.workstationName;
    setWindowTitle(caption);
}

void TForm1::updateHelpVisibility()
{
    // Whether the assistance client sits in the program folder decides which of the two assistance
    // commands shows.
    const bool client = FileExists(InProgramFolder(kAssistanceClient));
    findChild<QAction *>(QStringLiteral("AvviaTeleassistenza1"))->setVisible(client);
    findChild<QAction *>(QStringLiteral("ScaricasoftwareperTeleassistenza1"))->setVisible(!client);
    findChild<QAction *>(QStringLiteral("ElencoAggiornamenti1"))
        ->setVisible(FileExists(InProgramFolder(QStringLiteral("MixAggior.rtf"))));
}

void TForm1::buildStatusBar()
{
    m_status->setTexts(StatusPanelTexts());
}

void TForm1::requestClose()
{
    // A second request while closing does nothing, so one deferred close() is queued at most.
    if (m_closing)
        return;
    m_closing = true;
    // Closing from inside a show or a command handler: let it return first.
    QTimer::singleShot(0, this, [this] { close(); });
}

// ---------------------------------------------------------------------------

void TForm1::Nuovo1Click()
{
    if (!ShellCheckRight(1, false, true))
        return;
    // The record window opens only when a delivery note was picked; the refresh runs either way.
    if (PickDeliveryNote(QStringLiteral("DdT a cui associare il Nuovo Mix"), true, true))
        OpenMixRecord(MixModeNew);
    // duplicateWorkstationCheck already ran inside the refresh; here it runs once more, as after
    // Visualizza and Modifica.
    if (!postCommandRefresh())
        duplicateWorkstationCheck();
}

void TForm1::Visualizza1Click()
{
    if (!ShellCheckRight(2, false, true))
        return;
    if (PickDeliveryNote(QStringLiteral("DdT di cui si vuole Visualizzare il Mix"), true, false))
        OpenMixRecord(MixModeView);
    if (!postCommandRefresh())
        duplicateWorkstationCheck();
}

void TForm1::Modifica1Click()
{
    if (!ShellCheckRight(3, true, true))
        return;
    if (PickDeliveryNote(QStringLiteral("DdT di cui si vuole Modificare il Mix"), true, false))
        OpenMixRecord(MixModeModify);
    if (!postCommandRefresh())
        duplicateWorkstationCheck();
}

void TForm1::Cancella1Click()
{
    if (!ShellCheckRight(4, false, true))
        return;
    if (PickDeliveryNote(QStringLiteral("Mix da Cancellare"), true, false))
        DeleteMixRecord();
    // Unlike the three commands above, only the refresh's own duplicate check runs here.
    postCommandRefresh();
}

void TForm1::Riepilogo1Click()
{
    if (!ShellCheckRight(5, false, true) || !ShellWindows().yearlySummary)
        return;
    if (PickDeliveryNote(QStringLiteral("Anno da riepilogare"), false, false))
        ShellWindows().yearlySummary();
    postCommandRefresh();
}

void TForm1::DatiSistema1Click()
{
    if (!ShellWindows().editSystemData)
        return;
    // Opens on "Personalizza" with false, whereas the status line and the duplicate check open
    // "Multiutenza" with true.
    ShellWindows().editSystemData(QStringLiteral("Personalizza"), false);
    postCommandRefresh();
}

void TForm1::DatiImpresa1Click()
{
    if (!ShellWindows().editCompanyData)
        return;
    ShellWindows().editCompanyData();
    // The status line is rebuilt only when the refresh did not stop.
    if (!postCommandRefresh())
        buildStatusBar();
}

void TForm1::MixDesignSSA3251Click()
{
    if (!ShellCheckRight(6, false, true) || !ShellWindows().chooseAndEditSsa)
        return;
    ShellWindows().chooseAndEditSsa();
    postCommandRefresh();
}

void TForm1::MettiinPausa1Click()
{
    // Pausing greys every command and asks for a login again; success enables them, failure closes
    // the program.
    enableCommands(false);
    if (ShellLoginAtStart(true))
        enableCommands(true);
    else
        requestClose();
}

void TForm1::AggiornamentiOnline1Click()
{
    // The answer is taken before the update page opens; the program closes only on yes, after the
    // page has been handed to the shell.
    const bool closeAfter = AskYesNo(QStringLiteral("Chiudo il programma per poter effettuare gli aggiornamenti"));
    CheckUpdateFolder(kDefaultInstallFolder);
    OpenWithShell(kUpdateUrl);
    if (closeAfter)
        requestClose();
}

// ---------------------------------------------------------------------------

void TForm1::closeEvent(QCloseEvent *e)
{
    // Set before the exit sequence so resize events during closing skip the picture reload and
    // postCommandRefresh stops.
    m_closing = true;
    runExitSequence();
    QMainWindow::closeEvent(e);
}

void TForm1::runExitSequence()
{
    // closeEvent can run more than once; sign-off, log line, last-used data and placement file are
    // written only the first time.
    if (m_exitDone)
        return;
    m_exitDone = true;
    PresenceSignOff();
    AppendAccessLog(QStringLiteral("Fine:  ") + UserLabel() + QLatin1Char(' ') + ProductName() + ProductVersion()
                    + QLatin1Char('-') + ProgramFileDate());
    WriteLastUsed();
    // The client area, as restoring places it (the frame would creep upwards).
    const QRect bounds = WindowBounds(this);
    PlacementRecord rec;
    rec.width = bounds.width();
    rec.height = bounds.height();
    rec.top = bounds.top();
    rec.left = bounds.left();
    // Stored under "Form1", the same name startUp passes to RestoreWindowPlacement.
    WritePlacementFile(PlacementFilePath(ProgramFolder(), QStringLiteral("Form1")), rec);
}
