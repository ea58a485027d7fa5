#include <gtest/gtest.h>

#include "mix/paramfile.h"
#include "mix/scramble.h"

namespace {

// Every code from 32 to 255 at every key position comes back unchanged, and
// the scrambled form holds no character below 32 (it stays on its line).
TEST(ScrambleText, RoundTripsEveryCodeAtEveryKeyPosition)
{
    for (int offset = 0; offset < 8; ++offset) {
        QByteArray bytes(offset, 'a');
        for (int c = 32; c <= 255; ++c)
            bytes.append(char(c));
        const QByteArray once = ScrambleBytes(bytes);
        ASSERT_EQ(once.size(), bytes.size());
        for (char b : once)
            EXPECT_GE(uchar(b), 32u);
        EXPECT_EQ(ScrambleBytes(once), bytes) << "offset " << offset;

        const QString text = DecodeAnsi(bytes);
        const QString scrambled = ScrambleText(text);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_EQ(ScrambleText(scrambled), text) << "offset " << offset;
    }
}

TEST(ScrambleText, KnownValues)
{
    struct Case
    {
        QString plain;
        QString scrambled;
    };
    // 'A' (65) ^ 'k' (107) = 42 '*'; '1' (49) ^ '7' (55) = 6 is below 32, so '1'
    // stays; the ninth character uses the key's first character again.
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("A"), QStringLiteral("*")},
        {QStringLiteral("A1"), QStringLiteral("*1")},
        {QStringLiteral("AAAAAAAAA"), QStringLiteral("*v,r1x%s*")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ScrambleText(c.plain), c.scrambled) << c.plain.toStdString();
        EXPECT_EQ(ScrambleText(c.scrambled), c.plain) << c.plain.toStdString();
    }
}

TEST(ScrambleText, AccentedLettersUseTheirCodePageCode)
{
    // "à" is 0xE0 in the code page and "€" is 0x80: both survive the round trip
    // and scramble like those codes.
    const QString text = QStringLiteral("Capacità €");
    EXPECT_EQ(ScrambleText(ScrambleText(text)), text);
    EXPECT_EQ(EncodeAnsi(ScrambleText(text)), ScrambleBytes(EncodeAnsi(text)));
}

TEST(ScrambleText, CharactersOutsideTheCodePageAreTakenAsQuestionMarks)
{
    const QString text = QStringLiteral("a\u4e2db");
    EXPECT_EQ(ScrambleText(ScrambleText(text)), QStringLiteral("a?b"));
}

} // namespace
