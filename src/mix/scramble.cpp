/*
 * Each byte is XORed with the cycling key and replaced only when the result is 32 or more; the key
 * advances on every byte regardless.
 */
#include "mix/scramble.h"

#include "mix/paramfile.h"

namespace {

constexpr char Key[] = "k7m3p9d2";
constexpr int KeyLength = 8;

} // namespace

QByteArray ScrambleBytes(const QByteArray &bytes)
{
    QByteArray out = bytes;
    int p = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const unsigned x = unsigned(uchar(Key[p])) ^ unsigned(uchar(out[i]));
        if (x >= 32)
            out[i] = char(x);
        p = (p + 1) % KeyLength;
    }
    return out;
}

QString ScrambleText(const QString &text)
{
    return DecodeAnsi(ScrambleBytes(EncodeAnsi(text)));
}
