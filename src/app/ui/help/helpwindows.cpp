/*
 * Opens the help, information, document and version windows as modal dialogs and wires them into
 * the shell's window entries. Printing and opening in the system browser go through optional hooks
 * held in function-local statics. Tests can set these hooks, and RegisterStateReset clears them.
 * Without a hook, the Qt print dialog or the shell is used. Each window is owned by the caller's
 * parent, else by the active window, and runs with exec.
 */
#include "app/ui/help/helpwindows.h"

#include <QApplication>
#include <QIcon>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "app/helpindex.h"
#include "app/ui/help/documentviewer.h"
#include "app/ui/help/taboutbox.h"
#include "app/ui/help/tformhelphtml.h"
#include "app/ui/shellwindows.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/programstate.h"
#include "foundation/ui/windowplacement.h"
#include "foundation/ui/windowsetup.h"

namespace {

// Function-local statics are built on first use, so they do not depend on the order of static
// initialisation.
std::function<bool(QPrinter &)> &printHook()
{
    static std::function<bool(QPrinter &)> hook;
    return hook;
}

std::function<void(const QString &)> &openHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

void ResetHelpHooks()
{
    printHook() = nullptr;
    openHook() = nullptr;
}
[[maybe_unused]] const bool resetHelpHooksRegistered = RegisterStateReset(&ResetHelpHooks);

QWidget *ownerOr(QWidget *parent)
{
    // With no parent and no active window this is null, and the dialog has no owner.
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

void SetHelpPrintDialogHook(std::function<bool(QPrinter &printer)> hook)
{
    printHook() = std::move(hook);
}

bool AskHelpPrinter(QPrinter &printer, QWidget *parent)
{
    // A set hook replaces the dialog entirely, and its result counts as the user's accept or
    // cancel.
    if (printHook())
        return printHook()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SetHelpOpenHook(std::function<void(const QString &target)> hook)
{
    openHook() = std::move(hook);
}

void OpenInSystemBrowser(const QString &target)
{
    if (openHook())
        openHook()(target);
    else
        OpenWithShell(target);
}

void ShowHelp(const QString &page, QWidget *parent)
{
    // The window lives only for the modal exec and is destroyed when the call returns.
    TFormHelpHtml w(ownerOr(parent));
    w.loadTopics();
    w.showPage(page);
    w.place();
    w.exec();
}

bool ShowInformation(const QString &file, const QString &missingMessage, bool printAllowed, const QString &title,
                     QWidget *parent)
{
    if (!FileExists(file)) {
        ShowError(missingMessage.isEmpty() ? file + QStringLiteral(" non trovato") : missingMessage);
        return false;
    }
    TFormVisMes w(title, ownerOr(parent));
    w.setPrintAllowed(printAllowed);
    w.loadFile(file);
    w.place();
    w.exec();
    return true;
}

void ShowDocument(const QString &title, const QString &file, bool printAllowed, QWidget *parent)
{
    TFormVisMan w(title, ownerOr(parent));
    w.setPrintAllowed(printAllowed);
    // Unlike ShowInformation, a missing file still opens the window, empty, after the error.
    if (!FileExists(file))
        ShowError(file + QStringLiteral(" non trovato"));
    else
        w.loadFile(file);
    w.place();
    w.exec();
}

void ShowVersion(QWidget *parent)
{
    TAboutBox w(ownerOr(parent));
    w.exec();
}

void InstallHelpWindows()
{
    ShellWindowEntries &w = ShellWindows();
    // The main window reports a missing document itself, naming the command.
    w.showHelpDocument = [](const QString &fileName, const QString &) {
        // Documents are looked up in "Help/" of the program folder; the second argument is not
        // used here.
        const QString path = InProgramFolder(QStringLiteral("Help/") + fileName);
        if (!FileExists(path))
            return false;
        return ShowInformation(path, QString(), true);
    };
    w.showManual = [](const QString &file, const QString &title) { ShowDocument(title, file, true); };
    w.showVersion = [] { ShowVersion(); };
    w.showHelp = [](const QString &page) { ShowHelp(page); };
}

QIcon ProgramIcon()
{
    // The picture is in a static library: its resource is registered here.
    Q_INIT_RESOURCE(quarzandiro_icon);
    return QIcon(QStringLiteral(":/quarzandiro/quarzandiro.png"));
}

// Clamps the frame into the screen's available area. Example: an area 1920 wide and a frame 800
// wide at left 1500 give a limit of 1920 − 800 = 1120, so left becomes 1120. A frame larger than
// the area is pinned to the area's top-left.
void KeepOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The offset between pos() and the frame is added back, so the frame, not the client area,
    // lands at the clamped point.
    const QPoint frameOffset = window->pos() - frame.topLeft();
    const int left = qMax(area.left(), qMin(frame.left(), area.right() + 1 - frame.width()));
    const int top = qMax(area.top(), qMin(frame.top(), area.bottom() + 1 - frame.height()));
    window->move(QPoint(left, top) + frameOffset);
}

QRect PlaceHelpWindow(QWidget *window, const QString &placementName, const QSize &defaultSize)
{
    // A stored ".pos" file wins, and its restored rectangle is returned.
    if (FileExists(InProgramFolder(placementName + QStringLiteral(".pos"))))
        return RestoreWindowPlacement(window, placementName);
    // The default size is cut to the primary screen: 760×620 on a 1280×600 area becomes 760×600.
    // The window is then centred over the parent's window and kept on screen.
    QSize size = defaultSize;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        size = size.boundedTo(s->availableGeometry().size());
    window->resize(size);
    CentreWindowOver(window, window->parentWidget() ? window->parentWidget()->window() : nullptr);
    KeepOnScreen(window);
    return WindowBounds(window);
}
