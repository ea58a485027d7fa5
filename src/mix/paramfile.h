#pragma once
// Line-oriented parameter and record files: 8-bit Windows-1252 text, one value
// per line, CR LF (LF alone accepted on reading), optionally every line passed
// through ScrambleText. Opening for reading retries and falls back to the ".Old"
// copy; writing makes the ".Old" and ".Sv" + digit backups first and then
// replaces the file whole.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "foundation/text.h"
#include "platform/fileread.h"

// The end marker that closes the fixed part of the longer files; readers skip
// to it, giving up after this many lines.
inline constexpr const char *EndMarkerLine = "ScNfilVx9Ukj";
inline constexpr int EndMarkerSearchLimit = 1001;
inline constexpr int OpenAttempts = 4;
// The most any reader of these files takes in: the largest file the program
// writes is far smaller, and a huge file picked by mistake (or a damaged one)
// must not take all the memory. Readers see a longer file as cut short.
inline constexpr qint64 MaxReadBytes = MaxFileReadBytes;
// No field of a record or cell of an SSA table is ever this long; a
// longer one (damage) is cut here, as those texts are later read as numbers.
inline constexpr qsizetype MaxFieldLength = 1000;

// The one rule every reader of these files follows to reach the end marker:
// lines are read until one is the marker (that line included); after
// EndMarkerSearchLimit lines the search gives up and reading carries on from
// the next line, so a file whose marker is lost still yields what follows.
// `atEnd()` tells whether no line is left; `readIsMarker()` consumes one line
// and tells whether it is the marker. Returns whether the marker was met.
template <class AtEnd, class ReadIsMarker>
bool SkipToEndMarkerWith(AtEnd &&atEnd, ReadIsMarker &&readIsMarker)
{
    for (int i = 0; i < EndMarkerSearchLimit && !atEnd(); ++i)
        if (readIsMarker())
            return true;
    return false;
}

// The name with its extension replaced: BackupName("a/MixSys.dat", "Old") is
// "a/MixSys.Old".
QString BackupName(const QString &path, const QString &extension);

class ParamReader
{
public:
    // scrambled: every line read is passed through ScrambleText.
    explicit ParamReader(bool scrambled = false);

    // Up to 4 tries on the file, then up to 4 on its ".Old" copy. True when
    // either opened (the lines are then in memory); mainOpened() tells whether
    // the file itself opened (the read-succeeded flag).
    bool open(const QString &path);
    // Reads from bytes already in memory (no retries, no fallback).
    void openBytes(const QByteArray &bytes, const QString &displayName);
    bool isOpen() const { return m_open; }
    bool mainOpened() const { return m_mainOpened; }
    // The file actually read (the main file or its ".Old" copy).
    QString openedPath() const { return m_openedPath; }
    // The name used in the bad-number message: the path given to open().
    QString path() const { return m_path; }

    // Lines past the end read as empty.
    bool atEnd() const { return m_next >= m_lines.size(); }
    int lineNumber() const { return int(m_next); } // lines consumed so far
    QString readLine();
    // A text value in the form the writer stores it (TrimThenClean), so that a
    // hand-edited line with stray control characters or blanks reads as what
    // the next save keeps.
    QString readText() { return TrimThenClean(readLine()); }
    // Integer > 0 is true.
    bool readBool();
    int readInt();
    // Format code 17 (grouped or not), or the exponent form.
    double readReal();
    // Skips lines up to and including the end marker (SkipToEndMarkerWith);
    // false when it is not met within EndMarkerSearchLimit lines, reading then
    // going on from the line after the last one searched.
    bool skipToEndMarker();

    // Raised by a number that did not read (the value read is 0).
    bool errorFlag() const { return m_error; }
    void raiseError() { m_error = true; }
    // Shows "Dati numerici errati -> " + path once when the flag is raised.
    void reportErrors();

    const QStringList &lines() const { return m_lines; }

private:
    void load(const QByteArray &bytes);

    bool m_scrambled;
    bool m_open = false;
    bool m_mainOpened = false;
    bool m_error = false;
    bool m_reported = false;
    QString m_path;
    QString m_openedPath;
    QStringList m_lines;
    qsizetype m_next = 0;
};

class ParamWriter
{
public:
    explicit ParamWriter(bool scrambled = false);

    void writeLine(const QString &line); // cleaned (TrimThenClean) before writing
    void writeText(const QString &text) { writeLine(text); }
    void writeBool(bool value);
    void writeInt(int value);    // plain decimal, no separators
    void writeReal(double value); // FormatStoredReal: code 17, never grouped
    void writeEmptyLines(int count);
    void writeEndMarker();

    // The bytes that would be written (Windows-1252, CR LF, scrambled if asked).
    QByteArray bytes() const { return m_bytes; }

    // Writes the file: when makeBackups, the current file is first copied to
    // ".Old" and to ".Sv" + a random digit (a failed copy shows its error, the
    // write goes on); then the file is replaced whole, with up to 4 tries.
    // When the write fails and showError is set, the error "Nella scrittura del
    // file: " + path is shown. Returns whether the file was written.
    bool commit(const QString &path, bool makeBackups, bool showError = true);
    // The system's reason for the last failed commit.
    QString lastError() const { return m_lastError; }

private:
    bool m_scrambled;
    QByteArray m_bytes;
    QString m_lastError;
};

// The backups made before rewriting a file: ".Old", then ".Sv" + a random digit.
void MakeBackupCopies(const QString &path);

// Reads every line of a file (Windows-1252, CR LF or LF), unscrambled when
// asked; no retries; at most MaxReadBytes, of a regular file only. False when
// it cannot be read.
bool ReadTextLines(const QString &path, bool scrambled, QStringList &lines, QString *error = nullptr);
// The bytes of lines written the program's way (cleaned, scrambled when asked,
// Windows-1252, CR LF after every line).
QByteArray EncodeLines(const QStringList &lines, bool scrambled);
