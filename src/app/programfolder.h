#pragma once
// Which folder is the program folder, and filling a new one from the data the
// program ships.
//
// The program folder is the one named on the command line, else the folder of
// the program file. An installed program (its shipped data in
// "../share/quarzandiro" beside the program file) or one whose folder cannot
// be written uses the user's application data folder instead, filled from the
// shipped data at its first start.
#include <QString>

struct ProgramFolderChoice
{
    QString folder;
    // Shipped data to fill the folder from (empty when there is nothing to fill).
    QString shippedData;
};

// The shipped data beside a program file in `programDir` (installed layout), or
// an empty text when there is none.
QString ShippedDataBeside(const QString &programDir);
// The user's application data folder ("Quarzandiro" in the system's place for it).
QString UserProgramFolder();

ProgramFolderChoice ChooseProgramFolder(const QString &option, const QString &programDir,
                                        const QString &userFolder);

struct FillResult
{
    bool ok = true;
    int copied = 0;
    QString error; // the first file that could not be copied, with the reason
};

// Copies into `target` every shipped file it lacks; files of the documentation
// (the manual, the "Help" documents, "MixAggior.rtf") are replaced as well
// when the shipped copy differs, so that a newer program brings its own
// manual. Files the user has (settings, tables, templates, records) are never
// overwritten.
FillResult FillProgramFolder(const QString &shippedData, const QString &target);

// Chooses the folder, creates and fills it, makes it the program folder.
// Returns the folder; `error` is set when filling failed.
QString SetUpProgramFolder(const QString &option, const QString &programDir, QString *error = nullptr);
