#include "mix/mixlines.h"

#include "mix/paramfile.h"
#include "mix/scramble.h"

QByteArray ScrambledLines::nextRaw()
{
    if (m_pos >= m_bytes.size())
        return QByteArray();
    qsizetype end = m_bytes.indexOf('\n', m_pos);
    qsizetype next = end + 1;
    if (end < 0) {
        end = m_bytes.size();
        next = end;
    }
    qsizetype stop = end;
    if (stop > m_pos && m_bytes[stop - 1] == '\r')
        --stop;
    QByteArray line = m_bytes.mid(m_pos, stop - m_pos);
    m_pos = next;
    return line.isEmpty() ? line : ScrambleBytes(line);
}

QString ScrambledLines::next()
{
    const QByteArray raw = nextRaw();
    if (raw.isEmpty())
        return QString();
    bool ascii = true;
    for (char c : raw)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    return ascii ? QString::fromLatin1(raw) : DecodeAnsi(raw);
}

bool ScrambledLines::skipToMarker(int limit)
{
    // Only a line of the marker's length is unscrambled and compared.
    static const QByteArray marker(EndMarkerLine);
    for (int i = 0; i < limit && m_pos < m_bytes.size(); ++i) {
        qsizetype end = m_bytes.indexOf('\n', m_pos);
        qsizetype next = end + 1;
        if (end < 0) {
            end = m_bytes.size();
            next = end;
        }
        qsizetype stop = end;
        if (stop > m_pos && m_bytes[stop - 1] == '\r')
            --stop;
        const bool hit = (stop - m_pos == marker.size()) && ScrambleBytes(m_bytes.mid(m_pos, stop - m_pos)) == marker;
        m_pos = next;
        if (hit)
            return true;
    }
    return false;
}
