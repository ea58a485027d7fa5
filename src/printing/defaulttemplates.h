#pragma once
// The three templates the program ships ("MixDef001" delivery note,
// "MixDef002" weighing sheet, "MixDef003" test report), built here so that
// they can be restored and checked against the shipped files.
#include <QString>
#include <QStringList>

#include "printing/template.h"

QStringList DefaultTemplateNames();
// which = 1, 2, 3; any other number gives an empty template.
PrintTemplate BuildDefaultTemplate(int which);
// Writes the three files into a folder (with the "Pmp" extension); false and
// the failing path when one cannot be written.
bool WriteDefaultTemplates(const QString &folder, QString *failedPath = nullptr);
