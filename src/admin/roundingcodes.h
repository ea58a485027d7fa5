#pragma once
// Format codes as the rounding dialog offers them: a choice of page, radio
// items and the "Altro" multiple, turned into a code and back, and the text
// that describes a code in the system data window.
#include <QString>
#include <QStringList>

enum class RoundingPage { Integers, Decimals };

// Items of the "Interi" radio group.
enum RoundingIntegerItem {
    IntNoSeparators = 0, // "Senza punti migliaia"
    IntUnits,            // "Unità"
    IntTens,             // "Decine"
    IntHundreds,         // "Centinaia"
    IntThousands,        // "Migliaia"
    IntOther,            // "Altro"
};
inline constexpr int RoundingIntegerItemCount = 6;

// Items of the " Cifre " radio group.
enum RoundingDigitsItem { DigitsOne = 0, DigitsTwo, DigitsThree, DigitsFour, DigitsSix };
inline constexpr int RoundingDigitsItemCount = 5;

// Index of the "minimo due" mode, offered from three digits up.
inline constexpr int ModeAtLeastTwo = 3;

struct RoundingChoice
{
    RoundingPage page = RoundingPage::Integers;
    int integerItem = IntNoSeparators;
    bool twoZeros = false;    // "Con due zeri (...,00)" (Unità … Migliaia)
    QString otherText;        // the "Arrotondare esattamente di" field
    int digitsItem = DigitsTwo;
    int modeItem = 0;         // index in ModeItemsForDigits(digitsItem)
};

QStringList RoundingIntegerItems();
QStringList RoundingDigitsItems();
// The " Visualizzare le cifre decimali " items for a number of digits.
QStringList ModeItemsForDigits(int digitsItem);

// The choice the dialog opens on for a code.
RoundingChoice ChoiceForCode(int code);

// The code of a choice. An "Altro" multiple that is no number gives 0 and
// sets *badOther (the caller reports it).
int CodeForChoice(const RoundingChoice &choice, bool *badOther = nullptr);

// "Intero/Decine", "Decimale/due cifre/sempre", "Intero/di 25", … ; codes
// without a description (29, 30) give an empty text.
QString DescribeFormatCode(int code);
