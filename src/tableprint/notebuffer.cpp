/*
 * Keeps one process-wide NoteBuffer and moves its lines to and from numbered note files. save
 * encodes each line in ANSI with CRLF endings, and load replaces the buffer with the file's lines.
 * letterheadHeading builds a heading from the global letterhead and saves it.
 */
#include "tableprint/notebuffer.h"

#include <QFileInfo>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/mixglobal.h"
#include "mix/paramfile.h"
#include "platform/filewrite.h"
#include "tableprint/textfile.h"

NoteBuffer &Notes()
{
    // Function-local static, created on first use and shared by every caller for the whole run.
    static NoteBuffer buffer;
    return buffer;
}

QString NoteFile(int n)
{
    return NoteFilePath(FormatNumber(0, false, n));
}

QStringList ReadNoteFile(int n)
{
    QStringList lines;
    const QString path = NoteFile(n);
    if (!ReadAnsiTextLines(path, lines))
        return {};
    return lines;
}

bool NoteBuffer::save(int n) const
{
    // Lines keep their leading blanks: a heading may be indented on purpose.
    QByteArray bytes;
    for (const QString &l : m_lines) {
        // Control characters are removed so that each buffer line stays a single line in the file.
        bytes += EncodeAnsi(RemoveControlChars(l));
        bytes += "\r\n";
    }
    const QString path = NoteFile(n);
    const WriteResult r = WriteFileWhole(path, bytes);
    if (!r.ok)
        ShowError(QStringLiteral("Nella scrittura del file: "), path);
    return r.ok;
}

void NoteBuffer::load(int n)
{
    m_lines = ReadNoteFile(n);
}

QStringList LetterheadLines()
{
    QStringList out;
    for (const QString &l : MixGlobal().letterhead)
        if (NotBlank(l))
            out.append(l);
    return out;
}

bool NoteBuffer::letterheadHeading(int count)
{
    // With count 2 and letterhead lines "A", "", "B", the saved lines are "", "", "A", "B". With
    // count 0 and no non-blank letterhead line, a single empty line is saved.
    clear();
    for (int i = 0; i < count; ++i)
        addLine(QString());
    m_lines.append(LetterheadLines());
    if (m_lines.isEmpty())
        addLine(QString());
    return save(1);
}

void DeleteNoteFiles()
{
    DeleteFileIfExists(NoteFile(1));
    DeleteFileIfExists(NoteFile(2));
}
