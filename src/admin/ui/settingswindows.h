#pragma once
// Makes "Dati Sistema", "Dati Impresa" and the status-bar double click of the
// main window open the settings windows.
void InstallSettingsWindows();

class QString;
// Pictures of every page of the two settings windows as the screen shows
// them ("system-data-<page>.png", "company-data-<page>.png"); 0 on success.
int TakeSettingsScreenshots(const QString &dir);
