#pragma once
// File names relative to the program folder. Paths are written with "/"; a
// stored name holding "\" is accepted, and every rule that looks for a folder
// separator accepts either. A leading "." means "inside the program folder".
#include <QString>

// --- the program folder ---------------------------------------------------
// The folder of the program, always ending with "/". Until set, the folder of
// the executable.
QString ProgramFolder();
// Set at start-up (and by tests). Does not change the current folder.
void SetProgramFolder(const QString &folder);
// Back to the folder of the executable; for tests.
void ResetProgramFolder();

// True for "/" and "\".
bool IsPathSeparator(QChar c);
// Every "\" turned into "/".
QString SlashPath(const QString &path);

// ProgramFolder + name.
QString InProgramFolder(const QString &name);
// A path starting with "." → the rest of it inside the program folder; other paths unchanged.
QString ResolveDotPath(const QString &path);
// ResolveDotPath of a non-blank folder, else ProgramFolder.
QString FolderOrProgramFolder(const QString &folder);
// The folder containing the last element, with a trailing "/"; empty when there is no separator.
QString ParentFolder(const QString &path);
// Folder + "/" + name (folder resolved); without a folder, an absolute name
// stays, else it goes into the program folder. A blank name warns and becomes "Temp".
QString CombinePath(const QString &folder, const QString &name);
// As CombinePath, but a name that already holds a folder separator is kept.
QString CombinePathKeep(const QString &folder, const QString &name);
// CombinePath(folder, ReplaceExtension(BaseNameSafe(name), extension)).
QString BuildFileName(const QString &folder, const QString &name, const QString &extension);
// 1-based position of the last "." of the last element when at most 7
// characters follow it, else 0.
int ExtensionDotPos(const QString &name);
// The characters after that ".", without it; empty when none.
QString ExtensionOf(const QString &name);
// Name without its extension + "." + extension; empty for a blank name.
QString ReplaceExtension(const QString &name, const QString &extension);
// Adds "." + extension only when the name has none.
QString DefaultExtension(const QString &name, const QString &extension);
// The usual change of extension: everything from the last "." of the last
// element replaced by "." + extension.
QString ChangeExtension(const QString &name, const QString &extension);
// The last element of a path.
QString FileNameOf(const QString &path);
// Keeps only space, "-", digits, A–Z, a–z and "_".
QString FileNameSafe(const QString &name);
// Without extension and folders, then FileNameSafe.
QString BaseNameSafe(const QString &path);
// TitleCase(BaseNameSafe(path)).
QString TitleFromFileName(const QString &path);

bool FileExists(const QString &path);
bool FolderExists(const QString &path);
void DeleteFileIfExists(const QString &path);
// True when the path is not blank and the folder exists or could be created.
bool EnsureFolder(const QString &path);
// Line-by-line copy (CR LF line ends) when the names differ; failures are silent.
void CopyTextFile(const QString &source, const QString &target);
// False when the names are equal ignoring case; else replaces any existing
// target, renames, and returns whether the rename worked.
bool RenameFileReplacing(const QString &oldName, const QString &newName);
// Makes the program folder current and opens the file (or web address) with
// its associated program. Returns whether the system accepted it.
bool OpenWithShell(const QString &fileName);
// Shows the folder (a leading "." resolved) in the system's file manager.
bool ExploreFolder(const QString &path);
// Warns unless the folder is the program folder (ignoring case and the final separator).
void CheckUpdateFolder(const QString &folder);
