#pragma once
// Reading the lines of a scrambled file (SSA tables, records) held in memory.
// Each line is unscrambled only when it is asked for (the key restarts at
// every line), straight into its text or number; skipping reserved lines only
// looks for line ends. Reading a year of records is dominated by this.
#include <QByteArray>
#include <QString>

class ScrambledLines
{
public:
    explicit ScrambledLines(const QByteArray &bytes);

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // The next line unscrambled and decoded; empty past the end.
    QString next();
    // The same into an existing text, reusing its storage (a model read again
    // and again does not allocate for every field).
    void nextInto(QString &dst);
    // The next line read as an integer / a stored real (format code 17 or the
    // exponent form) / a boolean ("1" only), with the program's number reader;
    // a line that does not read gives 0 and raises `bad`.
    int nextInt(bool &bad);
    double nextReal(bool &bad);
    bool nextIsOne();
    // Reads lines until one is the end marker (that line included), by the
    // shared rule SkipToEndMarkerWith: the search gives up after 1,001 lines
    // and reading goes on from there. True when the marker was met.
    bool skipToMarker();
    // The same search giving up after `limit` lines (a reader that took some
    // reserved lines itself keeps the shared limit counted from its start).
    bool skipToMarkerWithin(int limit);

private:
    // Consumes one line; true when it is the end marker (only lines of the
    // marker's length are unscrambled).
    bool nextIsMarker();
    // Bounds of the next line (CR before LF excluded); advances past it.
    void take(qsizetype &start, qsizetype &length);
    // The next line unscrambled into `buf` (at most `cap` bytes); false when longer.
    bool nextShort(char *buf, qsizetype cap, qsizetype &length, qsizetype &start);

    QByteArray m_bytes; // shared, never written
    qsizetype m_pos = 0;
    const unsigned char *m_key; // one period of the scrambling key
    int m_keyLength;
};

// The integer and stored-real readers' fast paths, exposed for tests: plain
// forms ("-12", "45 001,125") are read directly, anything else by the
// program's number reader. Results are the same as ParseIntFlag(text) and
// ParseNumberAuto(text).
int ReadStoredInt(const char *s, qsizetype n, bool &bad);
double ReadStoredReal(const char *s, qsizetype n, bool &bad);
