// Format codes of the rounding dialog: descriptions, the choice a code opens
// on and the code a choice gives; the plain text of the help pages.
#include <gtest/gtest.h>

#include "admin/helppages.h"
#include "admin/roundingcodes.h"

namespace {

// Pairs a format code with the description DescribeFormatCode must return for it; the text is read
// as UTF-8 so the accented letters compare equal.
struct Described
{
    int code;
    const char *text;
};

// Expected descriptions for codes 0 to 30. Codes 0 and 9 share one text, as do 19 and 25, and 20
// and 26, while 29 and 30 must give an empty string.
const Described DescribedCodes[] = {
    {0, "Intero/Senza punti migliaia"}, {1, "Intero/Unità"}, {2, "Intero/Decine"}, {3, "Intero/Centinaia"},
    {4, "Intero/Migliaia"}, {5, "Intero/Unità,00"}, {6, "Intero/Decine,00"}, {7, "Intero/Centinaia,00"},
    {8, "Intero/Migliaia,00"}, {9, "Intero/Senza punti migliaia"},
    {10, "Decimale/due cifre/se diverse da zero"}, {11, "Decimale/due cifre/quante ne servono"},
    {12, "Decimale/due cifre/sempre"}, {13, "Decimale/tre cifre/se diverse da zero"},
    {14, "Decimale/tre cifre/quante ne servono"}, {15, "Decimale/tre cifre/sempre"},
    {16, "Decimale/quattro cifre/se diverse da zero"}, {17, "Decimale/quattro cifre/quante ne servono"},
    {18, "Decimale/quattro cifre/sempre"}, {19, "Decimale/sei cifre/se diverse da zero"},
    {20, "Decimale/sei cifre/quante ne servono"}, {21, "Decimale/una cifra/se serve"},
    {22, "Decimale/una cifra/sempre"}, {23, "Decimale/tre cifre/minimo due"},
    {24, "Decimale/quattro cifre/minimo due"}, {25, "Decimale/sei cifre/se diverse da zero"},
    {26, "Decimale/sei cifre/quante ne servono"}, {27, "Decimale/sei cifre/sempre"},
    {28, "Decimale/sei cifre/minimo due"}, {29, ""}, {30, ""},
};

// Walks the table, then every negative code from -1 to -100, whose description names the absolute
// value; for example, -25 must give "Intero/di 25".
TEST(DescribeFormatCode, EveryCodeFromMinus100To30)
{
    for (const Described &d : DescribedCodes)
        EXPECT_EQ(DescribeFormatCode(d.code), QString::fromUtf8(d.text)) << d.code;
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(DescribeFormatCode(-n), QStringLiteral("Intero/di ") + QString::number(n)) << -n;
}

// Every code the dialog can produce opens on a choice that gives it back.
TEST(RoundingChoice, EveryProducibleCodeRoundTrips)
{
    // Negative codes carry the multiple itself, so -1000 checks a value beyond the -100 reached by
    // the description test.
    QList<int> codes = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1, -25, -100, -1000};
    // Codes 9, 19, 20, 29 and 30 are not in this list; 9, 19 and 20 are checked only one way, code
    // to choice, in ItemsChosenByTheCode.
    for (int c = 10; c <= 18; ++c)
        codes.append(c);
    for (int c = 21; c <= 28; ++c)
        codes.append(c);
    for (int code : codes) {
        const RoundingChoice choice = ChoiceForCode(code);
        // Codes from 10 up open on the decimals page, and all lower ones, negatives included, open
        // on the integers page.
        EXPECT_EQ(choice.page, code >= 10 ? RoundingPage::Decimals : RoundingPage::Integers) << code;
        bool bad = false;
        // The flag reports a choice that cannot be turned into a code, so every round trip here
        // must leave it false.
        EXPECT_EQ(CodeForChoice(choice, &bad), code) << code;
        EXPECT_FALSE(bad) << code;
    }
}

TEST(RoundingChoice, ItemsChosenByTheCode)
{
    // One expected dialog state per code; only the fields of the page the code opens on are
    // compared.
    struct Case
    {
        int code;
        RoundingPage page;
        int integerItem;
        bool twoZeros;
        const char *other;
        int digits;
        int mode;
    };
    // Code 6 selects the same tens item as 2 but with the two-zeros box set. Codes 19 and 20 open
    // on six digits with modes 0 and 1, the same pattern as 21 and 22 for one digit. Codes 24 and
    // 28 pick the "at least two" mode.
    const Case cases[] = {
        {-25, RoundingPage::Integers, IntOther, false, "25", DigitsTwo, 0},
        {2, RoundingPage::Integers, IntTens, false, "", DigitsTwo, 0},
        {6, RoundingPage::Integers, IntTens, true, "", DigitsTwo, 0},
        {9, RoundingPage::Integers, IntNoSeparators, false, "", DigitsTwo, 0},
        {14, RoundingPage::Decimals, IntNoSeparators, false, "", DigitsThree, 1},
        {19, RoundingPage::Decimals, IntNoSeparators, false, "", DigitsSix, 0},
        {20, RoundingPage::Decimals, IntNoSeparators, false, "", DigitsSix, 1},
        {21, RoundingPage::Decimals, IntNoSeparators, false, "", DigitsOne, 0},
        {22, RoundingPage::Decimals, IntNoSeparators, false, "", DigitsOne, 1},
        {24, RoundingPage::Decimals, IntNoSeparators, false, "", DigitsFour, ModeAtLeastTwo},
        {28, RoundingPage::Decimals, IntNoSeparators, false, "", DigitsSix, ModeAtLeastTwo},
    };
    for (const Case &c : cases) {
        const RoundingChoice r = ChoiceForCode(c.code);
        EXPECT_EQ(r.page, c.page) << c.code;
        // Fields of the page the code does not open on are not compared, so the values a row gives
        // for them do not matter.
        if (c.page == RoundingPage::Integers) {
            EXPECT_EQ(r.integerItem, c.integerItem) << c.code;
            EXPECT_EQ(r.twoZeros, c.twoZeros) << c.code;
            EXPECT_EQ(r.otherText, QLatin1String(c.other)) << c.code;
        } else {
            EXPECT_EQ(r.digitsItem, c.digits) << c.code;
            EXPECT_EQ(r.modeItem, c.mode) << c.code;
        }
    }
}

TEST(RoundingChoice, OtherMultipleThatIsNoNumber)
{
    RoundingChoice c;
    c.integerItem = IntOther;
    c.otherText = QStringLiteral("abc");
    bool bad = false;
    // Text that is not a number gives code 0 and sets the flag.
    EXPECT_EQ(CodeForChoice(c, &bad), 0);
    EXPECT_TRUE(bad);
    c.otherText = QStringLiteral("-5");
    // The flag pointer is optional. The text "-5" gives -5, and the -25 row above shows that the
    // text "25" gives -25, so a typed sign does not flip the result.
    EXPECT_EQ(CodeForChoice(c), -5);
    // Once the units item is chosen, the other text is no longer used: units with two zeros gives
    // 5.
    c.integerItem = IntUnits;
    c.twoZeros = true;
    EXPECT_EQ(CodeForChoice(c), 5);
}

TEST(RoundingChoice, ModeItemsDependOnTheDigits)
{
    // One digit offers two modes and two digits three. Three, four and six digits end with "minimo
    // due", the mode behind codes 23, 24 and 28.
    EXPECT_EQ(ModeItemsForDigits(DigitsOne), QStringList({QStringLiteral("se serve"), QStringLiteral("sempre")}));
    EXPECT_EQ(ModeItemsForDigits(DigitsTwo).size(), 3);
    for (int d : {DigitsThree, DigitsFour, DigitsSix})
        EXPECT_EQ(ModeItemsForDigits(d).last(), QStringLiteral("minimo due")) << d;
}

TEST(HelpPages, PlainTextOfTheRichTextSubset)
{
    // The font, colour and generator groups must add no text to the result.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                           "{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Writer;}\r\n"
                           "\\f0\\fs18{\\b Titolo}\\par\r\nUna riga \\'e8 qui\\line e \\{graffe\\}\\tab\\u8364?\\par\r\n}";
    EXPECT_EQ(RtfToPlainText(rtf),
              QString::fromUtf8("Titolo\nUna riga è qui\ne {graffe}\t€"));
    // The number after § is returned; with no § at all, or with no digits after it, the result is
    // -1.
    EXPECT_EQ(HelpLinkNumber(QString::fromUtf8("Data dell'ultimo salvataggio §29")), 29);
    EXPECT_EQ(HelpLinkNumber(QStringLiteral("senza collegamento")), -1);
    EXPECT_EQ(HelpLinkNumber(QString::fromUtf8("§ e basta")), -1);
}

} // namespace
