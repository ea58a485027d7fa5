/*
 * Tests of the Code 128 encoder in set B. Code128Pattern gives the six bar and space widths of a
 * symbol value, or seven widths for the stop symbol. Code128Values turns text into start B, FNC1,
 * the character values, a mod-103 check and stop. Code128Modules expands that sequence into a
 * string of '1' bar modules and '0' space modules.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "printing/code128.h"

namespace {

// Values 0 to 105 must each have six widths from 1 to 4, summing to 11 modules with an even total
// bar width, and no two may share a pattern. Value 106 (stop) has seven widths, and 107 lies
// outside the table and gives an empty string.
TEST(Code128, EveryPatternIsElevenModulesWithEvenBars)
{
    QSet<QString> seen;
    for (int v = 0; v <= 105; ++v) {
        const QString p = Code128Pattern(v);
        // The whole symbol loop stops at the first malformed pattern, since later checks index six
        // digits.
        ASSERT_EQ(p.size(), 6) << v;
        int sum = 0, bars = 0;
        for (int i = 0; i < 6; ++i) {
            const int w = p.at(i).digitValue();
            ASSERT_GE(w, 1) << v;
            ASSERT_LE(w, 4) << v;
            sum += w;
            if (i % 2 == 0)
                bars += w;
        }
        EXPECT_EQ(sum, 11) << v;
        EXPECT_EQ(bars % 2, 0) << v; // the symbol set's parity rule
        EXPECT_FALSE(seen.contains(p)) << v;
        seen.insert(p);
    }
    EXPECT_EQ(Code128Pattern(104), QStringLiteral("211214"));
    EXPECT_EQ(Code128Pattern(102), QStringLiteral("411131"));
    EXPECT_EQ(Code128Pattern(106), QStringLiteral("2331112"));
    EXPECT_TRUE(Code128Pattern(107).isEmpty());
}

TEST(Code128, ValuesOfAbc)
{
    // Start B, FNC1, 33, 34, 35, check (104 + 102 + 33×2 + 34×3 + 35×4) mod 103, Stop.
    EXPECT_EQ(Code128Values(QStringLiteral("ABC")), (QList<int>{104, 102, 33, 34, 35, 102, 106}));
}

// The tab and "è" are not in set B and are encoded as '?', value 31. The letter 'a' is value 65.
// The check still weights each value by its position, starting from 1 at FNC1.
TEST(Code128, CharactersOutsideSetBBecomeQuestionMarks)
{
    const QList<int> v = Code128Values(QString::fromUtf8("a\tè"));
    ASSERT_EQ(v.size(), 7);
    EXPECT_EQ(v[2], 65);
    EXPECT_EQ(v[3], 31);
    EXPECT_EQ(v[4], 31);
    EXPECT_EQ(v[5], (104 + 102 + 65 * 2 + 31 * 3 + 31 * 4) % 103);
}

TEST(Code128, ModuleStringOfOneCharacter)
{
    // "A": Start B 211214, FNC1 411131, value 33 111323, check (104+102+66) mod 103 = 66 → 121421, Stop 2331112.
    const QString expected = QStringLiteral("11010010000") + QStringLiteral("11110101110") +
                             QStringLiteral("10100011000") + QStringLiteral("10010000110") +
                             QStringLiteral("1100011101011");
    EXPECT_EQ(Code128Modules(QStringLiteral("A")), expected);
    // Digits are not packed into set C. "1234" gives seven symbols of 11 modules (start, FNC1,
    // four characters, check) plus the 13-module stop.
    EXPECT_EQ(Code128Modules(QStringLiteral("1234")).size(), 11 * 7 + 13);
}

// 200 000 copies of '~' (value 94) push the weighted sum to about 1,9 × 10¹², beyond a 32-bit int.
// The expected check is computed in 64 bits, so the encoder has to reduce or widen its sum to
// match.
TEST(Code128, LongTextsDoNotOverflowTheCheck)
{
    const QString text(200000, QLatin1Char('~'));
    const QList<int> v = Code128Values(text);
    long long sum = 104 + 102;
    for (int i = 0; i < text.size(); ++i)
        sum += 94LL * (i + 2);
    EXPECT_EQ(v[v.size() - 2], int(sum % 103));
}

} // namespace
