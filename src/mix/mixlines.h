#pragma once
// Reading the lines of a scrambled file (SSA tables, records) held in memory:
// lines are split on LF (a CR before it is dropped), unscrambled and decoded
// only when asked for, so skipping reserved lines costs almost nothing.
#include <QByteArray>
#include <QString>

class ScrambledLines
{
public:
    explicit ScrambledLines(const QByteArray &bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // The next line unscrambled and decoded; empty past the end.
    QString next();
    // The next line unscrambled, still 8-bit.
    QByteArray nextRaw();
    // Reads lines until one is the end marker (that line included); gives up
    // after `limit` lines. True when the marker was met.
    bool skipToMarker(int limit = 1001);

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};
