#pragma once
// Qt's own texts (file, print and colour dialogs, standard buttons) in Italian.

// Loads Qt's Italian translations from Qt's translations folder and installs
// them on the running application. False when they are not installed (the
// dialogs then stay in English); safe to call more than once.
bool InstallQtItalianTranslations();
