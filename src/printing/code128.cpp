/*
 * Encodes text as a Code 128 symbol in code set B with FNC1 ahead of the data. Code128Values
 * builds the symbol values with their modulo-103 check value. Code128Modules expands each value
 * through the width table into runs of bar and space modules.
 */
#include "printing/code128.h"

namespace {

// The element widths of the 107 symbols (bar first, alternating).
const char *const kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr int kStartB = 104;
constexpr int kFnc1 = 102;
constexpr int kStop = 106;

} // namespace

QString Code128Pattern(int value)
{
    if (value < 0 || value > 106)
        return QString();
    return QString::fromLatin1(kPatterns[value]);
}

QList<int> Code128Values(const QString &text)
{
    QList<int> out;
    out.reserve(text.size() + 4);
    out.append(kStartB);
    out.append(kFnc1);
    // Kept reduced so that long texts cannot overflow.
    int sum = (kStartB + kFnc1 * 1) % 103;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = text.at(i).unicode();
        // Characters outside printable ASCII, including each half of a surrogate pair, become
        // value 31. For example, "A" (65) gives value 33 and the sum becomes (0 + 33 × 2) % 103 =
        // 66.
        const int v = (code >= 32 && code <= 126) ? code - 32 : 31;
        out.append(v);
        sum = int((sum + qint64(v) * (i + 2)) % 103);
    }
    out.append(sum);
    out.append(kStop);
    return out;
}

QString Code128Modules(const QString &text)
{
    QString out;
    for (int v : Code128Values(text)) {
        // Values from Code128Values stay within 0..106, so the table is indexed directly. Each
        // digit is a run width, starting with a bar and alternating.
        const char *p = kPatterns[v];
        bool bar = true;
        for (; *p; ++p) {
            out += QString(*p - '0', bar ? QLatin1Char('1') : QLatin1Char('0'));
            bar = !bar;
        }
    }
    return out;
}
