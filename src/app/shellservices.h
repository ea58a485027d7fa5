#pragma once
// What the shell asks of access control and of the multi-user markers. Until
// those modules install themselves, the program runs with free access and in
// single-user mode: every login succeeds (the start is written to the access
// log), every right is granted, no workstation conflicts.
#include <QString>

#include <functional>

// The access log ("Inizio:", "Fine:" …) belongs to access control.
#include "admin/accesslog.h"

struct AccessHooks
{
    // Start-up login (pause false) or the login of "Metti in Pausa" (pause true).
    std::function<bool(bool pause)> loginAtStart;
    // Right of module 1 … 10 (modifies flag, message flag). A check without
    // message only decides whether a command is offered: it never asks.
    std::function<bool(int module, bool modifies, bool message)> checkRight;
    // Whether access control is active (controls "Metti in Pausa").
    std::function<bool()> controlled;
};

struct PresenceHooks
{
    // True when another workstation uses this workstation's number.
    std::function<bool()> conflict;
    // Gives back this workstation's presence record (exit).
    std::function<void()> signOff;
    // Forgets the time of the next check so that the next check is made at once.
    std::function<void()> forceNextCheck;
};

void InstallAccessHooks(const AccessHooks &hooks);
void InstallPresenceHooks(const PresenceHooks &hooks);
// Back to free access and no presence checks; for tests.
void ResetShellServices();

bool ShellLoginAtStart(bool pause);
bool ShellCheckRight(int module, bool modifies, bool message);
bool AccessControlActive();

// Presence check of this workstation (multi-user mode only; false otherwise).
bool PresenceConflict();
void PresenceSignOff();
void PresenceForceNextCheck();

// Product identity shown in captions, the status bar and the logs.
QString ProductName();        // "Quarzandiro"
QString ProductVersion();     // "1"
QString ProductDescription(); // "Gestione Miscele di Calcestruzzo"
// Date of the program file (short date text); set at start-up from the executable.
QString ProgramFileDate();
void SetProgramFileDate(const QString &dateText);
