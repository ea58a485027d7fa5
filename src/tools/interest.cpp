/*
 * Works out simple or annually compounded interest on a capital between two date keys and returns
 * it as display texts. The day count comes from the keys. Years are whole when the day and month
 * match, and otherwise days / 365. Any unreadable figure, a non-positive compound base or a
 * non-finite total sets badNumbers.
 */
#include "tools/interest.h"

#include <cmath>

#include "foundation/dates.h"
#include "foundation/numbers.h"

InterestResult ComputeInterest(const InterestInput &in)
{
    InterestResult r;
    bool bad = false;
    const double capital = ParseNumberFlag(in.capital, in.amountCode, bad);
    const double rate = ParseNumberFlag(in.rate, 17, bad) / 100;

    r.days = DaysBetween(in.fromKey, in.toKey);
    r.daysLabel = IntText(r.days) + QStringLiteral(" giorni");

    int d1, m1, y1, d2, m2, y2;
    SplitDateKey(in.fromKey, d1, m1, y1);
    SplitDateKey(in.toKey, d2, m2, y2);
    // A span that ends on the same day and month counts whole years, so a 731-day span across a
    // leap day gives 2 years, not 2.003.
    if (r.days > 0 && d1 == d2 && m1 == m2)
        r.years = y2 - y1;
    else
        r.years = r.days / 365.0;
    r.yearsLabel = QStringLiteral("(") + FormatNumber(10, false, r.years) + QStringLiteral(" anni)");

    double factor = 1 + rate * r.years;
    if (in.compound && r.years > 1) {
        // A rate of −100 % or less has no compound growth to speak of.
        if (1 + rate > 0)
            factor = std::exp(r.years * std::log(1 + rate));
        else
            bad = true;
    }
    double total = capital * factor;
    if (!std::isfinite(total)) {
        bad = true;
        total = 0;
    }
    r.capitalPlusInterest = RoundAndFormat(total, in.amountCode, true);
    double interest = total - capital;
    r.totalInterest = RoundAndFormat(interest, in.amountCode, true);
    r.badNumbers = bad;
    return r;
}
