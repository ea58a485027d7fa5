#pragma once
// The help, information, document and version windows, as the rest of the
// program calls them. Each window is created when asked for, shown modal and
// destroyed when it closes.
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The manual on a page ("utilita\arrotondamenti.html", "anagrafica/visualizza_tabella";
// blank for the introduction).
void ShowHelp(const QString &page, QWidget *parent = nullptr);

// A document of the "Help" folder (or any path) in the information window.
// When the file is missing: the message as an error (path + " non trovato"
// when the message is empty) and false, the window is not opened.
bool ShowInformation(const QString &file, const QString &missingMessage, bool printAllowed,
                     const QString &title = QString(), QWidget *parent = nullptr);

// A document in the document viewer; a missing file is reported and the
// viewer opens empty.
void ShowDocument(const QString &title, const QString &file, bool printAllowed, QWidget *parent = nullptr);

// The version window.
void ShowVersion(QWidget *parent = nullptr);

// Makes the Help menu's commands of the main window live.
void InstallHelpWindows();

// The system print dialog of these windows; a hook answers it in tests
// (true prints, with the printer as the hook left it).
void SetHelpPrintDialogHook(std::function<bool(QPrinter &printer)> hook);
bool AskHelpPrinter(QPrinter &printer, QWidget *parent);
// Opening a file or address in the system's browser; a hook records it in tests.
void SetHelpOpenHook(std::function<void(const QString &target)> hook);
void OpenInSystemBrowser(const QString &target);

// The program's icon (window icon, version window, desktop entry).
class QIcon;
QIcon ProgramIcon();

// Moves a window placed partly off the screen back onto it (first openings are
// centred over their owner, which may sit at the screen's edge).
void KeepOnScreen(QWidget *window);

// Places a help window: from its stored placement when there is one, else at
// its default size (bounded by the screen) centred over its owner and kept on
// the screen. Returns the placement to store when the window closes.
class QRect;
class QSize;
QRect PlaceHelpWindow(QWidget *window, const QString &placementName, const QSize &defaultSize);
