#pragma once
// Puts the multi-user markers into the program: the record occupation of the
// entry window, the presence check and sign off of the main window, and
// "Sblocca Archivi".
void InstallMultiUser();

// "Sblocca Archivi": the right (module 9), the confirmation, then the reset of the markers.
void UnlockArchives();
