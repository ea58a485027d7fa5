#include "admin/roundingcodes.h"

#include "foundation/numbers.h"

namespace {

// Codes the dialog shows on the "Decimali" page; every other code is an integer one.
constexpr int FirstDecimalCode = 10;
constexpr int LastDecimalCode = 30;

bool IsDecimalCode(int code)
{
    return code >= FirstDecimalCode && code <= LastDecimalCode;
}

// Texts of the description, by the same indexes as the dialog's items.
const char *const IntegerDescriptions[9] = {
    "Senza punti migliaia", "Unità", "Decine", "Centinaia", "Migliaia",
    "Unità,00", "Decine,00", "Centinaia,00", "Migliaia,00",
};
const char *const DigitsDescriptions[RoundingDigitsItemCount] = {
    "una cifra/", "due cifre/", "tre cifre/", "quattro cifre/", "sei cifre/",
};
// Mode texts of the description: the three common modes, "minimo due", and
// the one-digit "se serve".
enum ModeText { ModeNonZero = 0, ModeAsNeeded, ModeAlways, ModeMinTwo, ModeIfNeeded };
const char *const ModeDescriptions[] = {
    "se diverse da zero", "quante ne servono", "sempre", "minimo due", "se serve",
};

QString plain(int n)
{
    return FormatNumber(0, false, double(n));
}

QString utf8(const char *s)
{
    return QString::fromUtf8(s);
}

// Digits item and mode item of a decimal code as the dialog selects them.
void DecimalItems(int code, int &digits, int &mode)
{
    if (code <= 20) {
        digits = (code - FirstDecimalCode) / 3 + 1;
        mode = (code - FirstDecimalCode) % 3;
    } else if (code == 21 || code == 22) {
        digits = DigitsOne;
        mode = code - 21;
    } else if (code == 23 || code == 24) {
        digits = code == 23 ? DigitsThree : DigitsFour;
        mode = ModeAtLeastTwo;
    } else if (code <= 28) {
        digits = DigitsSix;
        mode = code - 25;
    } else {
        // 29 and 30 are never produced by the dialog.
        digits = DigitsSix;
        mode = 0;
    }
}

} // namespace

QStringList RoundingIntegerItems()
{
    return {utf8("Senza punti migliaia"), utf8("Unità"), utf8("Decine"), utf8("Centinaia"), utf8("Migliaia"),
            utf8("Altro")};
}

QStringList RoundingDigitsItems()
{
    return {utf8("uno"), utf8("due "), utf8("tre  "), utf8("quattro"), utf8("sei")};
}

QStringList ModeItemsForDigits(int digitsItem)
{
    if (digitsItem == DigitsOne)
        return {utf8("se serve"), utf8("sempre")};
    QStringList items = {utf8("se diverse da zero"), utf8("quante ne servono"), utf8("sempre")};
    if (digitsItem != DigitsTwo)
        items.append(utf8("minimo due"));
    return items;
}

RoundingChoice ChoiceForCode(int code)
{
    RoundingChoice c;
    if (IsDecimalCode(code)) {
        c.page = RoundingPage::Decimals;
        DecimalItems(code, c.digitsItem, c.modeItem);
        return c;
    }
    c.page = RoundingPage::Integers;
    if (code < 0) {
        c.integerItem = IntOther;
        c.otherText = plain(-code);
        return c;
    }
    // Codes 5 … 8 are Unità … Migliaia with ",00": the dialog opens on them
    // as they are, so that confirming without a change keeps the code.
    const int r = code % 9;
    c.integerItem = r <= IntThousands ? r : r - 4;
    c.twoZeros = r > IntThousands;
    return c;
}

int CodeForChoice(const RoundingChoice &c, bool *badOther)
{
    if (c.page == RoundingPage::Integers) {
        switch (c.integerItem) {
        case IntNoSeparators:
            return 0;
        case IntOther: {
            bool bad = false;
            const int n = ParseIntFlag(c.otherText, bad);
            if (badOther)
                *badOther = bad;
            // A multiple is a size: "-5" means 5 as well.
            return -qAbs(n);
        }
        default:
            return c.integerItem + (c.twoZeros ? 4 : 0);
        }
    }
    switch (c.digitsItem) {
    case DigitsOne:
        return c.modeItem == 0 ? 21 : 22;
    case DigitsSix:
        return 25 + c.modeItem;
    default:
        if (c.modeItem == ModeAtLeastTwo)
            return c.digitsItem == DigitsTwo ? 12 : c.digitsItem == DigitsThree ? 23 : 24;
        return 7 + 3 * c.digitsItem + c.modeItem;
    }
}

QString DescribeFormatCode(int code)
{
    if (!IsDecimalCode(code)) {
        if (code < 0)
            return utf8("Intero/di ") + plain(-code);
        return utf8("Intero/") + utf8(IntegerDescriptions[code % 9]);
    }
    if (code > 28)
        return QString();
    int digits = 0, mode = 0;
    DecimalItems(code, digits, mode);
    int text = mode;
    if (digits == DigitsOne)
        text = mode == 0 ? ModeIfNeeded : ModeAlways;
    return utf8("Decimale/") + utf8(DigitsDescriptions[digits]) + utf8(ModeDescriptions[text]);
}
