/*
 * Checks the text helpers one group per test, mostly through tables of input and expected output
 * that a loop runs, echoing the input on failure. Most checks look only at the returned value. The
 * field readers and WrapTake also shorten the string passed to them, so their tests check both the
 * result and what is left. The sort key follows a global setting that TextSort switches and then
 * puts back with ResetTextSettings, so later tests see the default.
 */
#include "support/testenv.h"

#include "foundation/text.h"

namespace {

// One padding case: the text, the width, and the results expected from PadLeft and PadRight.
struct PadCase
{
    const char *text;
    int width;
    const char *left;
    const char *right;
};

} // namespace

TEST(TextPadding, LeftAndRightCutAndFill)
{
    // Both pads cut a longer text to its first characters and drop the blanks and tab around it
    // before filling, so "  ab \t" at width 4 becomes "  ab" and "ab  ". A width of zero or below
    // gives an empty text.
    const PadCase cases[] = {
        {"abc", 5, "  abc", "abc  "},
        {"abcdef", 3, "abc", "abc"},
        {"  ab \t", 4, "  ab", "ab  "},
        {"", 2, "  ", "  "},
        {"abc", 0, "", ""},
        {"abc", -3, "", ""},
    };
    for (const auto &c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(PadLeft(t, c.width), QString::fromUtf8(c.left)) << c.text << " " << c.width;
        EXPECT_EQ(PadRight(t, c.width), QString::fromUtf8(c.right)) << c.text << " " << c.width;
    }
    // Very wide requests are capped: asking for 400 yields 252 characters.
    EXPECT_EQ(PadLeft(QStringLiteral("x"), 400).size(), 252);
}

TEST(TextReplaceAll, LimitsAndSelfContainingReplacement)
{
    struct Case
    {
        // A replacement that contains the text it replaces stops after the first occurrence. Yet
        // "aab" with "ab"→"b" goes aab → ab → b, because each result is searched again. An empty
        // search text leaves the input as it is.
        const char *text, *from, *to, *expected;
    } cases[] = {
        {"aaa", "a", "aa", "aaaa"},       // new text contains the old: first only
        {"aaa", "a", "a", "aaa"},
        {"a.b.c", ".", "", "abc"},
        {"aab", "ab", "b", "b"},          // an occurrence formed by a replacement is replaced too
        {"x", "", "y", "x"},
        {"Il Il", "Il", "il", "il il"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceAll(QString::fromUtf8(c.text), QString::fromUtf8(c.from), QString::fromUtf8(c.to)),
                  QString::fromUtf8(c.expected))
            << c.text;

    // No more than 1001 replacements.
    const QString many(1500, u'x');
    const QString out = ReplaceAll(many, QStringLiteral("x"), QStringLiteral("y"));
    // The cap leaves the rest in place: 1001 of the 1500 x become y and the other 499 stay x.
    EXPECT_EQ(out.count(u'y'), 1001);
    EXPECT_EQ(out.count(u'x'), 499);
}

TEST(TextWrapTake, BreaksAfterLastSpaceThatFits)
{
    QString t = QStringLiteral("  uno due tre  ");
    // Leading blanks go, and the line keeps the space that ends it ("uno due " is 8 characters).
    // The remainder is trimmed to "tre".
    EXPECT_EQ(WrapTake(t, 8), QStringLiteral("uno due "));
    EXPECT_EQ(t, QStringLiteral("tre"));
    // A remainder no longer than the width is taken whole, leaving the source empty.
    EXPECT_EQ(WrapTake(t, 8), QStringLiteral("tre"));
    EXPECT_TRUE(t.isEmpty());

    t = QStringLiteral("calcestruzzo pronto");
    // With no space within the width, the word is cut hard at 5 characters.
    EXPECT_EQ(WrapTake(t, 5), QStringLiteral("calce"));
    EXPECT_EQ(t, QStringLiteral("struzzo pronto"));

    // A space exactly at the width is kept with the line.
    t = QStringLiteral("abcd efg");
    EXPECT_EQ(WrapTake(t, 5), QStringLiteral("abcd "));
    EXPECT_EQ(t, QStringLiteral("efg"));

    // A width below 1 still makes progress.
    t = QStringLiteral("ab");
    EXPECT_EQ(WrapTake(t, 0), QStringLiteral("a"));
    EXPECT_EQ(t, QStringLiteral("b"));
}

TEST(TextTitleCase, CapitalisesWordsAndLowersArticles)
{
    // Only some short words are lowered: "per", "di", "e" and "in" stay small after the first
    // word, while "Della", "Degli" and "Dagli" are raised. Runs of blanks pass through as they
    // are, and an accented first letter is raised.
    struct Case
    {
        const char *in, *out;
    } cases[] = {
        {"CALCESTRUZZO PER FONDAZIONI", "Calcestruzzo per Fondazioni"},
        {"sabbia di fiume e ghiaia", "Sabbia di Fiume e Ghiaia"},
        {"il getto in in opera", "Il Getto in in Opera"},
        {"via  della   cava", "Via  Della   Cava"},
        {"àncora", "Àncora"},
        {"degli dagli", "Degli Dagli"},
        // One-letter words are not raised, wherever they stand; the first character always is.
        {"classe b", "Classe b"},
        {"tipo x ghiaia", "Tipo x Ghiaia"},
        {"a b", "A b"},
        {"x", "X"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TextCleaning, Table)
{
    EXPECT_EQ(TrimText(QStringLiteral("\t\x01 a b \r\n")), QStringLiteral("a b"));
    EXPECT_TRUE(IsBlank(QStringLiteral(" \t\r\n")));
    EXPECT_TRUE(NotBlank(QStringLiteral(" x ")));
    EXPECT_EQ(CapitaliseFirst(QStringLiteral("CEMENTO")), QStringLiteral("Cemento"));
    EXPECT_EQ(CapitaliseFirst(QStringLiteral("ÈCCO")), QStringLiteral("ècco"));
    EXPECT_EQ(FirstWord(QStringLiteral("  R325 extra")), QStringLiteral("R325"));
    EXPECT_EQ(RemoveSpaces(QStringLiteral(" a b  c ")), QStringLiteral("abc"));
    EXPECT_EQ(CollapseDoubleSpaces(QStringLiteral("a   b  c ")), QStringLiteral("a b c "));
    EXPECT_EQ(RemoveDots(QStringLiteral("1.234.5")), QStringLiteral("12345"));
    EXPECT_EQ(TextUpToControl(QStringLiteral("abc\tdef")), QStringLiteral("abc"));
    EXPECT_EQ(CleanLine(QStringLiteral(" a\t  b\r ")), QStringLiteral("a b"));
    // Unlike CleanLine, which turns the tab between words into one space, TrimThenClean drops it:
    // " a\tb " gives "ab".
    EXPECT_EQ(TrimThenClean(QStringLiteral(" a\tb ")), QStringLiteral("ab"));
    EXPECT_EQ(DigitsOnly(QStringLiteral("N. 12/3a")), QStringLiteral("123"));
    // An empty text counts as all digits.
    EXPECT_TRUE(AllDigits(QString()));
    EXPECT_FALSE(AllDigits(QStringLiteral("12 ")));
    EXPECT_EQ(UpperAlnum(QStringLiteral("Rck-30 è")), QStringLiteral("RCK30"));
    EXPECT_EQ(FilterBySet(QStringLiteral("a1b2"), QStringLiteral("12")), QStringLiteral("12"));
    // The separator follows every character, the last one included.
    EXPECT_EQ(Interleave(QStringLiteral("abc"), QStringLiteral("-")), QStringLiteral("a-b-c-"));
    EXPECT_EQ(DoubleAmpersand(QStringLiteral("A&B&C")), QStringLiteral("A&&B&C"));
    // A blank first part makes the join empty even when a second part is given; at 259 a blank
    // second part does the same.
    EXPECT_EQ(JoinWithSpace(QStringLiteral(" "), QStringLiteral("b")), QString());
    EXPECT_EQ(JoinWithSpace(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a b"));
    EXPECT_EQ(JoinWithSpaceIfSecond(QStringLiteral("a"), QStringLiteral(" ")), QString());
    EXPECT_EQ(SuffixIfNotBlank(QStringLiteral(""), QStringLiteral(" kg")), QString());
    EXPECT_EQ(DefaultIfBlank(QStringLiteral(" "), QStringLiteral("-")), QStringLiteral("-"));
}

TEST(TextIntegers, ClampFamily)
{
    EXPECT_EQ(Clamp(5, 1, 10), 5);
    EXPECT_EQ(Clamp(0, 1, 10), 1);
    EXPECT_EQ(Clamp(20, 1, 10), 10);
    EXPECT_EQ(Clamp(5, 3, 3), 3); // hi <= lo
    EXPECT_EQ(ClampBelow(-1, 5), 0);
    EXPECT_EQ(ClampBelow(4, 5), 4);
    // ClampBelow keeps a value between 0 and one less than the limit: 5 with limit 5 gives 4, and
    // -1 gives 0.
    EXPECT_EQ(ClampBelow(5, 5), 4);
    EXPECT_EQ(CentreOffset(10, 100, 20), 50);
    EXPECT_EQ(CentreOffset(0, 10, 100), 1);
}

TEST(TextShadeColour, LightensAndDarkensWithinRange)
{
    // The comment's RGB reading puts red in the low byte: 0xDC is 220.
    const int base = 0x2CA7DC; // RGB(220,167,44)
    const QColor lighter = ColourFromInt(ShadeColour(base, 40));
    const QColor darker = ColourFromInt(ShadeColour(base, -40));
    EXPECT_GT(lighter.green(), 167);
    EXPECT_LT(darker.green(), 167);
    EXPECT_LE(lighter.red(), 255);
    EXPECT_EQ(ShadeColour(base, 0), base);
    EXPECT_EQ(ShadeColour(0xFFFFFF, 50), 0xFFFFFF);
    // Each channel of black raised by 30 becomes 0x1E, a plain grey. At 288, -500 on mid grey
    // stops at 0 rather than going below.
    EXPECT_EQ(ShadeColour(0, 30), 0x1E1E1E); // black has no proportions: grey
    EXPECT_EQ(ShadeColour(0x808080, -500), 0);
}

TEST(TextFields, SplitAndBuild)
{
    // NextField takes the text before the first "|" and removes it, with the separator, from the
    // record. NextFieldOrDash gives "-" when that field is blank.
    QString rec = QStringLiteral("uno| |3|");
    EXPECT_EQ(NextField(rec), QStringLiteral("uno"));
    EXPECT_EQ(NextFieldOrDash(rec), QStringLiteral("-"));
    EXPECT_EQ(rec, QStringLiteral("3|"));
    QString last = QStringLiteral("senza");
    // A last field without a separator is taken whole and leaves the record empty; reading again
    // gives an empty text.
    EXPECT_EQ(NextField(last), QStringLiteral("senza"));
    EXPECT_TRUE(last.isEmpty());
    EXPECT_EQ(NextField(last), QString());

    // FieldText turns a "|" inside the value into a space and appends the separator, so what it
    // builds reads back field by field.
    const QString built = FieldText(QStringLiteral("a|b")) + FieldText(QStringLiteral("c"));
    EXPECT_EQ(built, QStringLiteral("a b|c|"));
    QString back = built;
    EXPECT_EQ(NextField(back), QStringLiteral("a b"));
    EXPECT_EQ(NextField(back), QStringLiteral("c"));
}

TEST(TextFlags, SAndN)
{
    EXPECT_EQ(FlagS(false), QStringLiteral(" "));
    EXPECT_EQ(FlagSN(false), QStringLiteral("N"));
    EXPECT_EQ(NormaliseSN(QStringLiteral("  si")), QStringLiteral("S"));
    EXPECT_EQ(NormaliseSN(QStringLiteral("no")), QStringLiteral("N"));
    EXPECT_EQ(NormaliseSN(QStringLiteral("x")), QString());
    EXPECT_TRUE(IsYes(QStringLiteral("s")));
    // A leading blank stops " S" from counting as yes. For IsYesOrBlank, though, a leading blank
    // counts as blank: " N" passes and "N" does not.
    EXPECT_FALSE(IsYes(QStringLiteral(" S")));
    EXPECT_TRUE(IsYesOrBlank(QString()));
    EXPECT_TRUE(IsYesOrBlank(QStringLiteral(" N")));
    EXPECT_FALSE(IsYesOrBlank(QStringLiteral("N")));
}

TEST(TextNames, HashNumbers)
{
    EXPECT_EQ(TextBeforeHash(QStringLiteral(" Pompa #3")), QStringLiteral("Pompa"));
    // The text before the last "#" is trimmed, and a part made of digits only gives an empty text.
    // "a#b#2" shows that only the last "#" splits.
    EXPECT_EQ(TextBeforeHash(QStringLiteral("12 #3")), QString());
    EXPECT_EQ(TextBeforeHash(QStringLiteral("Pompa")), QStringLiteral("Pompa"));
    EXPECT_EQ(TextBeforeHash(QStringLiteral("a#b#2")), QStringLiteral("a#b"));

    // The number replaces the old one; a name of digits only keeps just the number.
    EXPECT_EQ(NameWithNumber(QStringLiteral("Pompa #3"), 4), QStringLiteral("Pompa  #4"));
    // A number of 0 leaves the "#" with nothing after it. The two spaces before "#" still come off
    // with TextBeforeHash, as 334 shows.
    EXPECT_EQ(NameWithNumber(QStringLiteral("Pompa"), 0), QStringLiteral("Pompa  #"));
    EXPECT_EQ(NameWithNumber(QStringLiteral("12"), 5), QStringLiteral("5"));
    EXPECT_EQ(TextBeforeHash(NameWithNumber(QStringLiteral("Pompa #3"), 4)), QStringLiteral("Pompa"));
}

TEST(TextSort, KeysFollowTheSetting)
{
    // By default only letters and digits are kept, in upper case: "r-32,5 b" gives "R325B".
    EXPECT_EQ(SortKey(QStringLiteral("r-32,5 b")), QStringLiteral("R325B"));
    SetSortAlphanumericOnly(false);
    EXPECT_EQ(SortKey(QStringLiteral("r-3")), QStringLiteral("R-3"));
    // Puts the default back so later tests do not run with punctuation kept.
    ResetTextSettings();
    EXPECT_TRUE(CompareForSort(false, true, QStringLiteral("a-b"), QStringLiteral("AC")));
    // The same pair gives opposite answers with the second argument true and false. At 348 the
    // false case puts 1000.5 before 999.
    EXPECT_FALSE(CompareForSort(false, false, QStringLiteral("a-b"), QStringLiteral("AC")));
    // As texts "9" sorts after "10"; as numbers it does not.
    EXPECT_FALSE(CompareForSort(false, true, QStringLiteral("9"), QStringLiteral("10")));
    EXPECT_TRUE(CompareForSort(true, true, QStringLiteral("9"), QStringLiteral("10")));
    EXPECT_TRUE(CompareForSort(true, false, QStringLiteral("1 000,5"), QStringLiteral("999")));
    // One side not a number: both compared as texts.
    EXPECT_TRUE(CompareForSort(true, true, QStringLiteral("10"), QStringLiteral("9a")));
}
