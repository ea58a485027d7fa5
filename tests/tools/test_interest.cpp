// Simple and compound interest between two dates.
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "tools/interest.h"

namespace {

// Labels use a decimal comma and spaces between thousands, and years drop trailing zeros ("(2
// anni)"). Simple: 1000 × 10% × 2 = 200. Compound: 1000 × 1,1² − 1000 = 210. Within the year both
// give 1000 × 0,10 × 180/365 = 49,32. Reversed dates give 0 days, an empty interest and a total
// equal to the capital.
TEST(Interest, SimpleAndCompoundAsTheWindowShowsThem)
{
    struct Case
    {
        const char *capital;
        int d1, m1, y1, d2, m2, y2;
        const char *rate;
        bool compound;
        const char *days, *years, *interest, *total;
    } cases[] = {
        {"1000", 1, 1, 2020, 1, 1, 2022, "10", false, "731 giorni", "(2 anni)", "200,00", "1 200,00"},
        {"1000", 1, 1, 2020, 1, 1, 2022, "10", true, "731 giorni", "(2 anni)", "210,00", "1 210,00"},
        // Within a year the compound flag changes nothing.
        {"1000", 1, 1, 2021, 30, 6, 2021, "10", true, "180 giorni", "(0,49 anni)", "49,32", "1 049,32"},
        {"1000", 1, 1, 2021, 30, 6, 2021, "10", false, "180 giorni", "(0,49 anni)", "49,32", "1 049,32"},
        // "To" before "from": no days, no interest.
        {"1000", 1, 1, 2022, 1, 1, 2020, "10", false, "0 giorni", "(0 anni)", "", "1 000,00"},
        {"2 500,50", 15, 3, 2021, 15, 3, 2024, "3,5", true, "1 096 giorni", "(3 anni)", "271,85", "2 772,35"},
    };
    for (const Case &c : cases) {
        InterestInput in;
        in.capital = QString::fromUtf8(c.capital);
        in.rate = QString::fromUtf8(c.rate);
        in.fromKey = DateKey(c.d1, c.m1, c.y1);
        in.toKey = DateKey(c.d2, c.m2, c.y2);
        in.compound = c.compound;
        // Dates enter as DateKey values, capital and rate as the text typed in.
        const InterestResult r = ComputeInterest(in);
        const std::string what = std::string(c.capital) + (c.compound ? " compound" : " simple");
        EXPECT_FALSE(r.badNumbers) << what;
        EXPECT_EQ(r.daysLabel, QString::fromUtf8(c.days)) << what;
        EXPECT_EQ(r.yearsLabel, QString::fromUtf8(c.years)) << what;
        EXPECT_EQ(r.totalInterest, QString::fromUtf8(c.interest)) << what;
        EXPECT_EQ(r.capitalPlusInterest, QString::fromUtf8(c.total)) << what;
    }
}

// A capital that cannot be read sets badNumbers.
TEST(Interest, UnreadableFieldsAreReported)
{
    InterestInput in;
    in.capital = QStringLiteral("mille");
    in.rate = QStringLiteral("5");
    in.fromKey = DateKey(1, 1, 2020);
    in.toKey = DateKey(1, 1, 2021);
    EXPECT_TRUE(ComputeInterest(in).badNumbers);
    in.capital = QStringLiteral("1000");
    // A rate of −150 with compound set is rejected too; here the yearly factor 1 + rate would be
    // −0,5.
    in.rate = QStringLiteral("-150");
    in.compound = true;
    in.toKey = DateKey(1, 1, 2023);
    EXPECT_TRUE(ComputeInterest(in).badNumbers);
}

} // namespace
