#pragma once
// The note buffer: a list of text lines held for the whole run through which
// the callers of the grid print compose its heading and closing texts, saved
// as the note files "Note1StGraf.tmp" (heading) and "Note2StGraf.tmp" (closing)
// of the program folder.
#include <QString>
#include <QStringList>

class NoteBuffer
{
public:
    void clear() { m_lines.clear(); }
    void addLine(const QString &line) { m_lines.append(line); }
    const QStringList &lines() const { return m_lines; }
    void setLines(const QStringList &lines) { m_lines = lines; }

    // Writes the buffer as note file n (1 heading, 2 closing); a failed write
    // is reported. Returns whether it was written.
    bool save(int n) const;
    // Loads note file n; a missing file leaves the buffer empty.
    void load(int n);
    // Clears, adds `count` empty lines, then the non-blank letterhead lines in
    // order (one empty line when the buffer is still empty), and saves it as
    // the heading note file.
    bool letterheadHeading(int count);

private:
    QStringList m_lines;
};

// The buffer of the run.
NoteBuffer &Notes();
// Path of note file n.
QString NoteFile(int n);
// The lines of note file n (empty when it is missing or unreadable).
QStringList ReadNoteFile(int n);
// The non-blank letterhead lines, in order.
QStringList LetterheadLines();
// Deletes both note files (after a print).
void DeleteNoteFiles();
