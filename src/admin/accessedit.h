#pragma once
// The editing rules of the access-control window, kept apart from the window:
// the cells of the "Utente" grid, the module states of the "Accessi" page and
// the administrator password change of the " Vari " page.
#include <QList>
#include <QString>
#include <QStringList>

#include "admin/access.h"

// Columns of the "Utente" grid.
enum UserGridColumn {
    UserColNumber = 0,
    UserColName,
    UserColPassword,
    UserColActive,
    UserColNotes,
    UserColAccess,
    UserColumnCount
};
QStringList UserGridHeaders();

// "01" … "99", "100".
QString SlotNumberText(int slot);
// The cells of a slot's row ("Attivo S/": "S" for active, blank otherwise).
QStringList UserRowTexts(int slot, const UserSlot &s);
// The slot a row stands for: name and password trimmed and upper case, active
// when "Attivo S/" starts with "S" or "s", notes and access string trimmed.
UserSlot SlotFromRowTexts(const QStringList &cells);

// A cell committed with Enter or Tab: "+" alone takes the cell above (rows
// below the first only: pass `above` null for the first row); otherwise the
// text is cleaned. Name, password and access string are upper-cased, "Attivo
// S/" becomes "S" or "N" by its first letter, or empty.
QString CommitUserCell(int column, const QString &typed, const QString *above);

// The modules offered on the "Accessi" page, in order (the reserved one is not).
QList<int> OfferedModules();
// "Libero", "Protetto", "No modifica", "Bloccato" for "L", "P", "N" and
// anything else (a blank or missing position too).
QString StateTextForLetter(QChar letter);
// A state as typed: only its first letter counts; an empty state is free.
QString NormaliseStateText(const QString &typed);
// The states of the offered modules from an access string.
QStringList StatesFromAccessString(const QString &access);
// The access string from the states of the offered modules: the first letter
// of each state ("L" for an empty one) at the module's own position. The
// reserved position keeps the letter it had ("L" when it had none), so that
// the modules after it stay where the rights look for them.
QString AccessStringFromStates(const QString &previous, const QStringList &states);

// The administrator password change: empty when the change may be made, else
// the error text ("Password non riconosciuta", "Le nuove password non
// coincidono", "Inserire la nuova password"). Texts are compared trimmed.
QString PasswordChangeError(const QString &administratorPassword, const QString &oldPassword,
                            const QString &new1, const QString &new2);
