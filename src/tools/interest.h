#pragma once
// Simple and annually compounded interest on a capital between two dates.
#include <QString>

struct InterestInput
{
    QString capital;   // read with the amounts format code
    QString rate;      // percent, read with code 17
    int fromKey = 0;   // date keys
    int toKey = 0;
    bool compound = false;
    int amountCode = 12;
};

// The texts the interest calculator shows.
struct InterestResult
{
    int days = 0;
    double years = 0;
    QString daysLabel;            // "731 giorni"
    QString yearsLabel;           // "(2 anni)"
    QString totalInterest;        // "Totale interessi"
    QString capitalPlusInterest;  // "Capitale più interessi"
    bool badNumbers = false;      // a field could not be read ("Dati numerici errati")
};

InterestResult ComputeInterest(const InterestInput &in);
