/*
 * Produces PNG pictures for the documentation: the main window, each page of the mix entry window
 * on a sample load, the settings windows, two help pages, an information document and the version
 * window. Every picture goes through Save, which lets pending events run before grabbing the
 * widget. TakeScreenshots counts failed saves and returns 0 when none failed, 1 otherwise.
 */
#include "app/ui/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

#include "admin/ui/settingswindows.h"
#include "app/ui/help/documentviewer.h"
#include "app/ui/help/taboutbox.h"
#include "app/ui/help/tformhelphtml.h"
#include "app/ui/mainwindow.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/mixcalc.h"
#include "mix/mixglobal.h"
#include "mix/ssatable.h"
#include "mix/ui/eddati.h"

namespace {

// Several rounds are run because handling one event can post others, such as a layout after a
// resize, before the grab.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Returns false when the grabbed pixmap can't be written; callers count each false as one failure.
bool Save(QWidget *w, const QString &path)
{
    Settle();
    return w->grab().save(path);
}

} // namespace

int TakeScreenshots(TForm1 &mainWindow, const QString &dir)
{
    QDir().mkpath(dir);
    int failures = 0;
    if (!Save(&mainWindow, QDir(dir).filePath(QStringLiteral("main-window.png"))))
        ++failures;

    // Without an entry window the function ends here with 1, and none of the later pictures are
    // taken.
    TForm_EdDati *entry = MixEntryWindow();
    if (!entry)
        return 1;
    // A sample load (the demo folder copy holds no records).
    MixGlobal().currentNumber = QStringLiteral("125");
    // New mode first; when the combo indices change below, prepare runs again so the new-load
    // setup sees that selection.
    entry->prepare(MixModeNew);
    LoadedMix &m = entry->mix();
    // A selection the demo plant has a table for: S3, second size, when present.
    const QStringList probe = {QStringLiteral("TabellaSSA_325_S3_D2.TbS")};
    // The combo indices change only when the probe table file is in the SSA folder; otherwise the
    // defaults of the first prepare stay.
    if (FileExists(SsaFolder() + QLatin1Char('/') + probe.first())) {
        m.ComboBox_ClsCons = 2;
        m.ComboBox_Dim = 1;
        m.ComboBox_R15 = 4;
        entry->prepare(MixModeNew);
    }
    // Values as the window shows them once typed and left.
    const MixNumberCodes codes = CurrentMixNumberCodes();
    m.Edit_TotMc = ReformatNumber(QStringLiteral("8"), codes.cubic);
    const char *moistures[] = {"4,5", "2", "1,5", "1", "0"};
    for (int i = 0; i < 5; ++i)
        m.Edit_Um[size_t(i)] = ReformatNumber(QLatin1String(moistures[i]), codes.percentages);
    m.Edit_DosR = QStringLiteral("30");
    m.CheckBox_6 = true;
    m.Edit_6 = ReformatNumber(QStringLiteral("14"), 26);
    m.CheckBox_7 = true;
    m.Edit_7 = ReformatNumber(QStringLiteral("2380"), 26);
    m.CheckBox_8 = true;
    m.Edit_8a = ReformatNumber(QStringLiteral("1,45"), 26);
    m.Edit_8s = ReformatNumber(QStringLiteral("0,12"), 26);
    m.Edit_8c = ReformatNumber(QStringLiteral("2,8"), 26);
    m.CheckBox_9 = true;
    m.Edit_9 = ReformatNumber(QStringLiteral("2,5"), 26);
    m.CheckBox_10 = true;
    m.Edit_10 = ReformatNumber(QStringLiteral("21"), 26);
    m.CheckBox_11 = true;
    m.Edit_11p = ReformatNumber(QStringLiteral("8,05"), 26);
    m.Edit_11v = ReformatNumber(QStringLiteral("0,003375"), 26);
    m.CheckBox_12 = true;
    m.Edit_12s1 = ReformatNumber(QStringLiteral("24,1"), 26);
    m.Edit_12s2 = ReformatNumber(QStringLiteral("23,6"), 26);
    m.Edit_12v1 = ReformatNumber(QStringLiteral("31,5"), 26);
    m.Edit_12v2 = ReformatNumber(QStringLiteral("32,7"), 26);
    m.Edit_Cli = QStringLiteral("Impresa Edile Rossi");
    m.Edit2 = QStringLiteral("CEM II/A-LL");
    m.Edit3 = QStringLiteral("C25/30");
    entry->showModel();
    entry->calculate(false);
    entry->readFields();
    const auto &grid = m.grid;
    // Loaded weights close to their targets, so that the colours show.
    const int cols10 = 10;
    // Column 10 of grid rows 1 to 10 is copied into Edit_Ps[0] to Edit_Ps[9]; an empty cell leaves
    // that weight unchanged.
    for (int k = 0; k < 10; ++k) {
        const QString target = grid[size_t(k + 1)][size_t(cols10)];
        if (!target.isEmpty())
            m.Edit_Ps[size_t(k)] = target;
    }
    // The last character of the first weight becomes '0', e.g. "1234" turns into "1230", so that
    // weight usually sits a little off its target.
    if (!m.Edit_Ps[0].isEmpty())
        m.Edit_Ps[0] = m.Edit_Ps[0].left(m.Edit_Ps[0].size() - 1) + QLatin1Char('0');
    ComputeMixTests(m);
    entry->showModel();
    entry->calculate(false);

    // The window is shown first; each tab is then made current and grabbed in turn.
    entry->show();
    auto *pages = entry->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    pages->setCurrentIndex(0);
    if (!Save(entry, QDir(dir).filePath(QStringLiteral("entry-page1.png"))))
        ++failures;
    for (int page = 1; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // File numbers are one more than the tab index: index 1 is saved as entry-page2.png.
        if (!Save(entry, QDir(dir).filePath(QStringLiteral("entry-page%1.png").arg(page + 1))))
            ++failures;
    }
    entry->hide();
    failures += TakeSettingsScreenshots(dir);

    // The manual in the help browser, an information document, the version window.
    {
        // Each of the three windows lives on the stack in its own block and is hidden and
        // destroyed before the next is built.
        TFormHelpHtml help(&mainWindow);
        help.loadTopics();
        help.resize(1000, 700);
        if (auto *expand = help.findChild<QAction *>(QStringLiteral("Espandi1")))
            expand->trigger();
        help.showPage(QString());
        help.show();
        if (!Save(&help, QDir(dir).filePath(QStringLiteral("help-introduzione.png"))))
            ++failures;
        help.showPage(QStringLiteral("tabelle\\calcolo.html"));
        if (!Save(&help, QDir(dir).filePath(QStringLiteral("help-calcolo.png"))))
            ++failures;
        help.hide();
    }
    {
        TFormVisMes info(QString(), &mainWindow);
        info.loadFile(InProgramFolder(QStringLiteral("Help/InfoMixAsst.rtf")));
        info.resize(700, 500);
        info.show();
        if (!Save(&info, QDir(dir).filePath(QStringLiteral("info-assistenza.png"))))
            ++failures;
        info.hide();
    }
    {
        TAboutBox about(&mainWindow);
        about.show();
        if (!Save(&about, QDir(dir).filePath(QStringLiteral("version.png"))))
            ++failures;
        about.hide();
    }
    return failures == 0 ? 0 : 1;
}
