#pragma once
// Damaged inputs for the robustness tests: a file the program wrote itself,
// spoilt the way files on a shared folder get spoilt (cut short, edited by
// hand, bytes flipped, line ends changed), plus fully random bytes. Every
// generator takes a fixed seed so that a failing case can be replayed.
#include <QByteArray>
#include <QList>

#include <functional>
#include <random>

namespace quarztest {

// Lines somebody might leave in a file by hand, or that a broken copy leaves.
inline QList<QByteArray> HostileLines()
{
    return {
        QByteArray(),
        QByteArray("0"),
        QByteArray("-0"),
        QByteArray("1e308"),
        QByteArray("-1e308"),
        QByteArray("1e999"),
        QByteArray("-1e999"),
        QByteArray("4,9e-324"),
        QByteArray("NaN"),
        QByteArray("INF"),
        QByteArray("-INF"),
        QByteArray("2147483647"),
        QByteArray("2147483648"),
        QByteArray("-2147483648"),
        QByteArray("-2147483649"),
        QByteArray("99999999999999999999999999999999"),
        QByteArray("123 456 789 012 345 678,9999"),
        QByteArray("1,2,3"),
        QByteArray("- 5"),
        QByteArray("ScNfilVx9Ukj"),
        QByteArray(" ScNfilVx9Ukj "),
        QByteArray("\0\0\0", 3),
        QByteArray("\x81\x8d\x8f\x90\x9d"),
        QByteArray("\xff\xfe\xfd"),
        QByteArray("\xef\xbb\xbf"),
        QByteArray(100000, 'x'),
        QByteArray(300, '9'),
        QByteArray(257, ' '),
    };
}

// One damage applied to `bytes`. `encodeLine` turns a plain line into the
// file's form (scrambled files scramble it), so that inserted values reach the
// reader as values and not as noise.
class Damager
{
public:
    using Encode = std::function<QByteArray(const QByteArray &)>;

    explicit Damager(unsigned seed, Encode encodeLine = {})
        : m_rng(seed), m_encode(std::move(encodeLine))
    {
    }

    int pick(int n) { return n <= 0 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(m_rng)); }

    QByteArray randomBytes(int maxLength)
    {
        QByteArray out(pick(maxLength + 1), '\0');
        for (char &c : out)
            c = char(pick(256));
        return out;
    }

    // Random bytes biased towards what makes lines: digits, commas, spaces, CR, LF.
    QByteArray randomLines(int maxLength)
    {
        static const char alphabet[] = "0123456789,.- \r\n\n\nEe+ScNfilVx9Ukj";
        QByteArray out(pick(maxLength + 1), '\0');
        for (char &c : out)
            c = pick(8) == 0 ? char(pick(256)) : alphabet[pick(int(sizeof alphabet) - 1)];
        return out;
    }

    QByteArray damage(const QByteArray &bytes)
    {
        QList<QByteArray> lines = bytes.split('\n');
        const QList<QByteArray> hostile = HostileLines();
        QByteArray out = bytes;
        switch (pick(11)) {
        case 0: // a few bytes flipped
            for (int i = 0, n = 1 + pick(8); i < n && !out.isEmpty(); ++i)
                out[pick(int(out.size()))] = char(pick(256));
            return out;
        case 1: // cut short anywhere
            return out.left(pick(int(out.size()) + 1));
        case 2: // a line deleted
            if (!lines.isEmpty())
                lines.removeAt(pick(int(lines.size())));
            break;
        case 3: { // a line duplicated
            if (!lines.isEmpty()) {
                const int i = pick(int(lines.size()));
                lines.insert(i, lines[i]);
            }
            break;
        }
        case 4: // a hostile line replaces one
        case 5: { // or is inserted
            const QByteArray h = encode(hostile[pick(int(hostile.size()))]) + '\r';
            const int i = pick(int(lines.size()) + 1);
            if (pick(2) == 0 && i < lines.size())
                lines[i] = h;
            else
                lines.insert(i, h);
            break;
        }
        case 6: // old Mac line ends
            out.replace("\r\n", "\r");
            return out;
        case 7: // NUL bytes spread in
            for (int i = 0, n = 1 + pick(5); i < n; ++i)
                out.insert(pick(int(out.size()) + 1), '\0');
            return out;
        case 8: // a block of lines moved
        {
            if (lines.size() > 2) {
                const int from = pick(int(lines.size()));
                const int count = 1 + pick(int(lines.size()) - from);
                const QList<QByteArray> block = lines.mid(from, count);
                lines.remove(from, count);
                const int to = pick(int(lines.size()) + 1);
                for (int k = 0; k < block.size(); ++k)
                    lines.insert(to + k, block[k]);
            }
            break;
        }
        case 9: // random garbage in the middle
            out.insert(pick(int(out.size()) + 1), randomBytes(64));
            return out;
        default: // several damages at once
            out = damage(damage(bytes));
            return out;
        }
        return lines.join('\n');
    }

private:
    QByteArray encode(const QByteArray &line) const { return m_encode ? m_encode(line) : line; }

    std::mt19937 m_rng;
    Encode m_encode;
};

} // namespace quarztest
