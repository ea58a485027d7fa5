/*
 * Points the shell's "Dati Sistema" and "Dati Impresa" entries at the settings windows. It also
 * photographs every visible tab of the system data window (in two forms), the company window and
 * the rounding dialog. Each window is built, centred, shot tab by tab and destroyed in its own
 * block before the next one is made. The result is 0 only when every picture was saved, and 1
 * otherwise.
 */
#include "admin/ui/settingswindows.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTabWidget>

#include "admin/ui/tformarrosc.h"
#include "admin/ui/tformdatsys.h"
#include "admin/ui/tformsysazi.h"
#include "app/ui/shellwindows.h"
#include "foundation/ui/windowsetup.h"

void InstallSettingsWindows()
{
    ShellWindowEntries &w = ShellWindows();
    // The main window asks for "Multiutenza" alone (status bar, duplicate
    // workstation number) or for the whole window on "Personalizza".
    w.editSystemData = [](const QString &, bool onlyThatPage) {
        // The page name is not used; the flag alone decides whether only one page is shown, and
        // the window is parented to the active window.
        EditSystemData(onlyThatPage, true, QApplication::activeWindow());
    };
    w.editCompanyData = [] { EditCompanyData(QApplication::activeWindow()); };
}

namespace {

// The whole screen, so that a window that does not fit shows as such.
bool SaveScreen(const QString &path)
{
    // Pending events are processed ten times, so the tab just selected is laid out and painted
    // before the grab.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    QScreen *screen = QGuiApplication::primaryScreen();
    // Grabbing window 0 takes the whole primary screen; a missing screen or a failed save counts
    // as one failure.
    return screen && screen->grabWindow(0).save(path);
}

template <class Window>
int ShootPages(Window &window, const QString &dir, const QString &prefix)
{
    int failures = 0;
    window.show();
    // The window must have a tab widget named PageControl1, because the pointer is used without a
    // check.
    auto *pages = window.template findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    for (int page = 0; page < pages->count(); ++page) {
        if (!pages->isTabVisible(page))
            continue;
        pages->setCurrentIndex(page);
        // The name is the prefix plus the lowercased tab text: prefix "rounding-" and a tab
        // "Colori" give "rounding-colori.png".
        const QString name = prefix + pages->tabText(page).toLower() + QStringLiteral(".png");
        if (!SaveScreen(QDir(dir).filePath(name)))
            ++failures;
    }
    window.hide();
    return failures;
}

} // namespace

int TakeSettingsScreenshots(const QString &dir)
{
    QDir().mkpath(dir);
    int failures = 0;
    {
        TFormDatSys window(false, true);
        CentreWindowOver(&window, nullptr);
        failures += ShootPages(window, dir, QStringLiteral("system-data-"));
    }
    {
        TFormDatSys window(true, true);
        CentreWindowOver(&window, nullptr);
        failures += ShootPages(window, dir, QStringLiteral("system-data-workstation-"));
    }
    {
        TFormSysAzi window;
        CentreWindowOver(&window, nullptr);
        failures += ShootPages(window, dir, QStringLiteral("company-data-"));
    }
    {
        TFormArroSc window(QStringLiteral("Pesate"), 2);
        CentreWindowOver(&window, nullptr);
        failures += ShootPages(window, dir, QStringLiteral("rounding-"));
    }
    return failures == 0 ? 0 : 1;
}
