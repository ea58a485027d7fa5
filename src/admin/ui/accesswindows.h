#pragma once
// Access control and the log windows joined to the program: the login dialog,
// the real rights in place of free access, "Gestione Accessi" and the log
// viewer of "Lista Errori".
void InstallAccessControl();
