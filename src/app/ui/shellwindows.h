#pragma once
// Windows of other modules that the main window opens. A module installs its
// entry when it is part of the program; a command whose entry is missing is
// shown disabled.
#include <QString>

#include <functional>

struct ShellWindowEntries
{
    // System data window on a page ("Personalizza", "Multiutenza", …); with
    // onlyThatPage only that page is visible.
    std::function<void(const QString &page, bool onlyThatPage)> editSystemData;
    std::function<void()> editCompanyData;
    // Chooses an SSA table and, when one was chosen, opens the SSA editor.
    std::function<void()> chooseAndEditSsa;
    std::function<void()> openCalculator;
    // Log viewer on a file with a title.
    std::function<void(const QString &file, const QString &title)> showLog;
    // "Gestione Accessi": the administrator gate, then the access-control window.
    std::function<void()> manageAccess;
    // "Sblocca Archivi".
    std::function<void()> resetMarkers;
    // Yearly summary of the current year.
    std::function<void()> yearlySummary;
    // "Conformità resistenze" on the current year.
    std::function<void()> strengthConformity;
    // Help document "InfoMix" + key + ".rtf" (or a named file of "Help/") in the
    // information window, with its caption; false when the file is missing.
    std::function<bool(const QString &fileName, const QString &caption)> showHelpDocument;
    // Rich-text manual viewer on a file with a title.
    std::function<void(const QString &file, const QString &title)> showManual;
    std::function<void()> showVersion;
    // The manual on a page (blank for the introduction).
    std::function<void(const QString &page)> showHelp;
};

ShellWindowEntries &ShellWindows();
void ResetShellWindows();
