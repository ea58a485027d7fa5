/*
 * Reads and writes line-per-value files entirely in memory. The reader takes the whole file, up to
 * MaxReadBytes, at open and then hands out lines through a cursor. Numbers that fail to read raise
 * a sticky flag, which reportErrors shows once. The writer gathers encoded bytes and touches the
 * disk only in commit, after the backups. Scrambling works on bytes: on reading it is applied
 * before decoding, and on writing after encoding.
 */
#include "mix/paramfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "mix/mixglobal.h"
#include "mix/scramble.h"
#include "platform/fileread.h"
#include "platform/filewrite.h"

namespace {

// The unscrambling is done on each raw line before Windows-1252 decoding, mirroring
// ParamWriter::writeLine, which scrambles after encoding.
QStringList decodeLines(const QByteArray &bytes, bool scrambled)
{
    QStringList out;
    const QList<QByteArray> raw = SplitFileLines(bytes);
    out.reserve(raw.size());
    for (const QByteArray &b : raw)
        out.append(DecodeAnsi(scrambled ? ScrambleBytes(b) : b));
    return out;
}

// A short pause between tries gives a busy network share time to answer.
constexpr int RetryPauseMs = 100;

// At worst, with OpenAttempts at 4, this makes four tries separated by three pauses of 100 ms. A
// path that exists but is not a regular file gives up after the first try.
bool tryOpen(QFile &f)
{
    for (int i = 0; i < OpenAttempts; ++i) {
        if (i > 0)
            QThread::msleep(RetryPauseMs);
        if (OpenRegularFile(f))
            return true;
        // A missing file will not appear by retrying, nor a pipe become a file.
        if (!QFileInfo(f.fileName()).isFile())
            return false;
    }
    return false;
}

} // namespace

// "x/f.dat" with "Old" gives "x/f.Old". For "C:/a.b/MixSys", the last dot lies in a folder name,
// so dot ≤ sep and the result is "C:/a.b/MixSys.Old". With no separator, sep is -1, so ".dat"
// still loses its extension and becomes ".Old".
QString BackupName(const QString &path, const QString &extension)
{
    // Only the last element's extension counts; a dot in a folder name does not.
    qsizetype sep = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= sep)
        dot = -1;
    const QString base = dot < 0 ? path : path.left(dot);
    return base + QLatin1Char('.') + extension;
}

// ---------------------------------------------------------------------------

ParamReader::ParamReader(bool scrambled)
    : m_scrambled(scrambled)
{
}

// Both ways of opening end here. The cursor restarts at the first line, and the reader counts as
// open even when there are no bytes.
void ParamReader::load(const QByteArray &bytes)
{
    m_lines = decodeLines(bytes, m_scrambled);
    m_next = 0;
    m_open = true;
}

// All state is cleared first, so a failed open leaves isOpen false, no lines and no error from an
// earlier file. Opening through the ".Old" fallback leaves mainOpened false. Bytes beyond
// MaxReadBytes are not read, so those lines are simply absent.
bool ParamReader::open(const QString &path)
{
    m_path = path;
    m_open = false;
    m_mainOpened = false;
    m_error = false;
    m_reported = false;
    m_lines.clear();
    m_next = 0;

    QFile f(path);
    if (tryOpen(f)) {
        m_mainOpened = true;
        m_openedPath = path;
        load(f.read(MaxReadBytes));
        return true;
    }
    const QString old = BackupName(path, QStringLiteral("Old"));
    QFile o(old);
    if (tryOpen(o)) {
        m_openedPath = old;
        load(o.read(MaxReadBytes));
        return true;
    }
    m_openedPath.clear();
    return false;
}

void ParamReader::openBytes(const QByteArray &bytes, const QString &displayName)
{
    m_path = displayName;
    m_openedPath = displayName;
    m_mainOpened = true;
    m_error = false;
    m_reported = false;
    load(bytes);
}

// Past the end, the cursor still advances and an empty string comes back. A record shorter than
// its reader therefore yields empty fields, while lineNumber keeps counting the lines requested.
QString ParamReader::readLine()
{
    if (m_next >= m_lines.size()) {
        ++m_next;
        return QString();
    }
    return m_lines[m_next++];
}

bool ParamReader::readBool()
{
    // This goes through readInt, so an unreadable line both reads as false and raises the error
    // flag.
    return readInt() > 0;
}

int ParamReader::readInt()
{
    return ParseStoredInt(readLine(), m_error);
}

double ParamReader::readReal()
{
    return ParseStoredReal(readLine(), m_error);
}

bool ParamReader::skipToEndMarker()
{
    const QLatin1String marker(EndMarkerLine);
    // The comparison is exact on the decoded line (readLine, not readText). A marker line with
    // stray blanks does not count as the marker.
    return SkipToEndMarkerWith([this] { return atEnd(); }, [this, marker] { return readLine() == marker; });
}

// m_reported keeps the message to one showing per opening; open and openBytes clear it again.
void ParamReader::reportErrors()
{
    if (m_error && !m_reported) {
        m_reported = true;
        ReportBadNumbers(true, m_path);
    }
}

// ---------------------------------------------------------------------------

ParamWriter::ParamWriter(bool scrambled)
    : m_scrambled(scrambled)
{
}

// The line is cleaned before encoding, so the stored text is what readText returns on the next
// read. Every line, the last included, ends with CR LF.
void ParamWriter::writeLine(const QString &line)
{
    QByteArray b = EncodeAnsi(TrimThenClean(line));
    if (m_scrambled)
        b = ScrambleBytes(b);
    m_bytes.append(b);
    m_bytes.append("\r\n", 2);
}

void ParamWriter::writeBool(bool value)
{
    writeLine(value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ParamWriter::writeInt(int value)
{
    writeLine(FormatNumber(0, false, double(value)));
}

void ParamWriter::writeReal(double value)
{
    writeLine(FormatStoredReal(value));
}

// Empty lines are appended raw rather than through writeLine. In a scrambled file they are
// therefore not passed through ScrambleBytes.
void ParamWriter::writeEmptyLines(int count)
{
    for (int i = 0; i < count; ++i)
        m_bytes.append("\r\n", 2);
}

void ParamWriter::writeEndMarker()
{
    writeLine(QLatin1String(EndMarkerLine));
}

// The backups are taken once, before the first try. r keeps the last attempt's result, so
// lastError holds the reason from the final failure and is cleared on success.
bool ParamWriter::commit(const QString &path, bool makeBackups, bool showError)
{
    if (makeBackups)
        MakeBackupCopies(path);
    WriteResult r;
    for (int i = 0; i < OpenAttempts; ++i) {
        if (i > 0)
            QThread::msleep(RetryPauseMs);
        r = WriteFileWhole(path, m_bytes);
        if (r.ok)
            break;
    }
    m_lastError = r.ok ? QString() : r.error;
    if (!r.ok && showError)
        ShowError(QStringLiteral("Nella scrittura del file: "), path);
    return r.ok;
}

// When the file does not exist, there is nothing to back up. ".Old" is replaced on every save. The
// digit comes from 0 to 9, so up to ten ".Sv" copies build up, each overwritten at random.
void MakeBackupCopies(const QString &path)
{
    if (!QFile::exists(path))
        return;
    CopyFileReporting(path, BackupName(path, QStringLiteral("Old")));
    const int digit = int(QRandomGenerator::global()->bounded(10));
    CopyFileReporting(path, BackupName(path, QStringLiteral("Sv") + QString(QChar(u'0' + digit))));
}

// Unlike ParamReader::open, this makes no retries and has no ".Old" fallback. On failure, lines is
// left as it was.
bool ReadTextLines(const QString &path, bool scrambled, QStringList &lines, QString *error)
{
    const ReadResult r = ReadFileWhole(path, MaxReadBytes);
    if (!r.ok) {
        if (error)
            *error = r.error;
        return false;
    }
    lines = decodeLines(r.bytes, scrambled);
    return true;
}

// Building the bytes through ParamWriter makes them identical to what commit would write for the
// same lines.
QByteArray EncodeLines(const QStringList &lines, bool scrambled)
{
    ParamWriter w(scrambled);
    for (const QString &l : lines)
        w.writeLine(l);
    return w.bytes();
}
