// The date and interest calculator windows.
#include "gui/test_tools_support.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>

#include "tools/ui/tformcalcdate.h"

using namespace toolstest;

namespace {

// Helpers for the date window. The calendar grid keeps day names in column 0 and one week per
// later column, with Monday in row 0 and Sunday in row 6.
class DateWindow : public ToolWindowTest
{
protected:
    static void choose(QWidget *w, const QString &radio) { Child<QRadioButton>(w, radio)->click(); }
    // Adds one to skip the day-name column, so week 0 is grid column 1.
    static QString weekCell(QWidget *w, int row, int week)
    {
        return Cell(w, QStringLiteral("StringGrid1"), row, week + 1);
    }
};

TEST_F(DateWindow, CalendarFollowsTheDateAndTheArrows)
{
    TFormCalcDate w(QStringLiteral("10/03/2024"), false, false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Calcola date"));
    EXPECT_EQ(Text(&w, QStringLiteral("Panel1")), QStringLiteral("Marzo"));
    EXPECT_EQ(Text(&w, QStringLiteral("Panel2")), QStringLiteral("2024"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1"), 6, 0), QStringLiteral("Dom"));
    // March 2024 begins in row 4, so earlier rows of that first week stay blank; the 31st, a
    // Sunday, lands in row 6 of week 4.
    EXPECT_EQ(weekCell(&w, 4, 0), QStringLiteral("1")); // Friday the 1st
    EXPECT_EQ(weekCell(&w, 0, 0), QString());
    EXPECT_EQ(weekCell(&w, 6, 4), QStringLiteral("31"));

    // Ten steps forward from March 2024 cross the year end to January 2025; one step back returns
    // to December 2024.
    for (int i = 0; i < 10; ++i)
        Click(&w, QStringLiteral("UpDown2Up"));
    EXPECT_EQ(w.shownMonth(), 1);
    EXPECT_EQ(w.shownYear(), 2025);
    EXPECT_EQ(weekCell(&w, 2, 0), QStringLiteral("1")); // Wednesday
    Click(&w, QStringLiteral("UpDown2Down"));
    EXPECT_EQ(w.shownMonth(), 12);
    EXPECT_EQ(w.shownYear(), 2024);

    // A date that is not accepted is reported and leaves the calendar blank. A date written in
    // words is accepted and rewritten as dd/mm/yyyy in both Edit1 and Panel3.
    Type(&w, QStringLiteral("Edit1"), QStringLiteral("1/10/1582"));
    EXPECT_EQ(quarztest::Dialogs().errorTexts(), QStringList({QStringLiteral("Errore: Periodo indefinito")}));
    EXPECT_EQ(weekCell(&w, 0, 0), QString());
    Type(&w, QStringLiteral("Edit1"), QStringLiteral("5 gennaio 2024"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit1")), QStringLiteral("05/01/2024"));
    EXPECT_EQ(Text(&w, QStringLiteral("Panel3")), QStringLiteral("05/01/2024"));
    EXPECT_EQ(weekCell(&w, 0, 0), QStringLiteral("1")); // January 2024 starts on Monday
}

TEST_F(DateWindow, AddingInEveryUnitAndTheQuickQuantities)
{
    TFormCalcDate w(QStringLiteral("31/01/2024"), false, false);
    // In add mode Edit2 holds the quantity, which starts at 0.
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("0"));
    EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("BitBtn2"))->isVisibleTo(&w));
    choose(&w, QStringLiteral("RadioGroup2_2"));
    EXPECT_EQ(Text(&w, QStringLiteral("Label2")), QStringLiteral("+ Mesi"));
    EXPECT_EQ(Child<QGroupBox>(&w, QStringLiteral("RadioGroup3"))->title(), QStringLiteral(" Somma Mesi "));
    choose(&w, QStringLiteral("RadioGroup3_0"));
    // Choosing a quick quantity writes its value into Edit2.
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("1"));
    Click(&w, QStringLiteral("Button1n"));
    // 31 January plus one month would be 31 February. February 2024 has 29 days, so the date rolls
    // two days on to 2 March.
    EXPECT_EQ(Text(&w, QStringLiteral("Edit3")), QStringLiteral("02/03/2024"));
    EXPECT_EQ(w.shownMonth(), 3); // the calendar follows the result

    choose(&w, QStringLiteral("RadioGroup2_1"));
    Type(&w, QStringLiteral("Edit1"), QStringLiteral("10/03/2024"));
    Type(&w, QStringLiteral("Edit2"), QStringLiteral("1,5"));
    Click(&w, QStringLiteral("Button1n"));
    // 1,5 weeks is 10,5 days, and 10 March plus 10 days gives 20 March.
    EXPECT_EQ(Text(&w, QStringLiteral("Edit3")), QStringLiteral("20/03/2024"));

    Type(&w, QStringLiteral("Edit2"), QStringLiteral("tre"));
    quarztest::Dialogs().clear();
    Click(&w, QStringLiteral("Button1n"));
    // A quantity that is not a number is rejected with an error.
    EXPECT_TRUE(quarztest::Dialogs().errorTexts().contains(QStringLiteral("Errore: N° di giorni/mesi errato")));

    choose(&w, QStringLiteral("RadioGroup3_12")); // "18"
    // Closing with BitBtn1n stores the unit and quick-quantity choices. The next window, opened
    // with an empty date, restores the weeks unit and starts on the fixture's today.
    Click(&w, QStringLiteral("BitBtn1n"));
    EXPECT_EQ(LastUsed().dateCalcOption2, 1);
    EXPECT_EQ(LastUsed().dateCalcOption3, 12);
    TFormCalcDate again(QString(), false, false);
    EXPECT_EQ(again.unit(), DateUnit::Weeks);
    EXPECT_EQ(Text(&again, QStringLiteral("Edit1")), QStringLiteral("15/03/2024")); // today
}

TEST_F(DateWindow, DistanceModeAndDayClicks)
{
    TFormCalcDate w(QStringLiteral("01/03/2024"), false, false);
    choose(&w, QStringLiteral("RadioGroup1_1"));
    // Distance mode hides the quick quantities and turns Edit2 into a second date, prefilled with
    // today.
    EXPECT_FALSE(Child<QWidget>(&w, QStringLiteral("RadioGroup3"))->isVisibleTo(&w));
    EXPECT_EQ(Text(&w, QStringLiteral("Label2")), QStringLiteral("alla Data"));
    EXPECT_EQ(Text(&w, QStringLiteral("Label3")), QStringLiteral("Giorni"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("15/03/2024"));
    Type(&w, QStringLiteral("Edit2"), QStringLiteral("1/2/2024"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("01/02/2024"));
    Click(&w, QStringLiteral("Button1n"));
    // The count runs from Edit1 to Edit2, and 1 February lies 29 days before 1 March in 2024, so
    // the result is -29.
    EXPECT_EQ(Text(&w, QStringLiteral("Edit3")), QStringLiteral("-29"));

    // The second date was left last: a day click goes into it.
    w.dayClicked(0, 3); // Monday of the third week of March 2024: the 11th
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("11/03/2024"));
    choose(&w, QStringLiteral("RadioGroup2_2"));
    EXPECT_EQ(Text(&w, QStringLiteral("Edit2")), QStringLiteral("11/03/2024")); // a unit change keeps it
    EXPECT_EQ(Child<QAbstractButton>(&w, QStringLiteral("Button1n"))->text(), QStringLiteral("Calcola N° Mesi"));
    Type(&w, QStringLiteral("Edit2"), QStringLiteral("31/12/2024"));
    Click(&w, QStringLiteral("Button1n"));
    // The month count from 11 March to 31 December is shown with two decimals.
    EXPECT_EQ(Text(&w, QStringLiteral("Edit3")), QStringLiteral("9,97"));

    // Typing into Edit1 makes it the last edited date, so the next day click fills the first date
    // instead.
    Type(&w, QStringLiteral("Edit1"), QStringLiteral("01/03/2024"));
    w.dayClicked(6, 1); // Sunday the 3rd: into the first date now
    EXPECT_EQ(Text(&w, QStringLiteral("Edit1")), QStringLiteral("03/03/2024"));
    Type(&w, QStringLiteral("Edit2"), QStringLiteral("99/99/2024"));
    quarztest::Dialogs().clear();
    Click(&w, QStringLiteral("Button1n"));
    EXPECT_TRUE(quarztest::Dialogs().errorTexts().contains(QStringLiteral("Errore: Data errata")));
    // A bad second date clears the earlier result as well as reporting the error.
    EXPECT_EQ(Text(&w, QStringLiteral("Edit3")), QString());
}

TEST_F(DateWindow, PickModeReturnsTheChosenDateOrNothing)
{
    OnModal(QStringLiteral("FormCalcDate"), [](QWidget *w) {
        // True as the third argument opens the picker: the calculation panel is hidden and BitBtn2
        // returns a date.
        EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("Panel_calc"))->isVisibleTo(w));
        EXPECT_EQ(Child<QAbstractButton>(w, QStringLiteral("BitBtn2"))->text(), QStringLiteral("Riporta data"));
        // A picker: the calendar and its buttons; no help, no copy.
        for (const char *shown : {"JvXPButton1", "Button_Canc", "BitBtn2"})
            EXPECT_TRUE(Child<QWidget>(w, QString::fromLatin1(shown))->isVisibleTo(w)) << shown;
        for (const char *hidden : {"BitBtn2n", "JvXPButton3"})
            EXPECT_FALSE(Child<QWidget>(w, QString::fromLatin1(hidden))->isVisibleTo(w)) << hidden;
        auto *g = Child<QTableWidget>(w, QStringLiteral("StringGrid1"));
        // Double-clicking a day returns it at once: row 2 is Wednesday and column 3 is the week of
        // 11 March, so the date is the 13th.
        emit g->cellDoubleClicked(2, 3); // Wednesday the 13th of March 2024
    });
    EXPECT_EQ(OpenDateCalculator(QStringLiteral("05/03/2024"), false, true), QStringLiteral("13/03/2024"));

    OnModal(QStringLiteral("FormCalcDate"), [](QWidget *w) {
        // Button_Canc empties the date, so the picker returns an empty string.
        Click(w, QStringLiteral("Button_Canc"));
        Click(w, QStringLiteral("BitBtn2"));
    });
    EXPECT_EQ(OpenDateCalculator(QStringLiteral("05/03/2024"), false, true), QString());

    // BitBtn1n leaves with the starting date unchanged.
    OnModal(QStringLiteral("FormCalcDate"), [](QWidget *w) { Click(w, QStringLiteral("BitBtn1n")); });
    EXPECT_EQ(OpenDateCalculator(QStringLiteral("05/03/2024"), false, true), QStringLiteral("05/03/2024"));

    OnModal(QStringLiteral("FormCalcDate"), [](QWidget *w) {
        // With the second argument true, BitBtn2 calculates before returning: 10 added to 5 March
        // gives 15 March.
        Type(w, QStringLiteral("Edit2"), QStringLiteral("10"));
        Click(w, QStringLiteral("BitBtn2")); // "Calcola e riporta"
    });
    EXPECT_EQ(OpenDateCalculator(QStringLiteral("05/03/2024"), true, false), QStringLiteral("15/03/2024"));
}

class InterestWindow : public ToolWindowTest
{
};

TEST_F(InterestWindow, CalculatesAndRemembers)
{
    {
        TFormCalcIn w(QStringLiteral("1000"));
        // A fresh interest window opens at a rate of 5 and on the fixture's today.
        EXPECT_EQ(Text(&w, QStringLiteral("Edit2_Int")), QStringLiteral("5"));
        EXPECT_EQ(Child<QDateEdit>(&w, QStringLiteral("DateTimePicker1"))->date(), QDate(2024, 3, 15));
        Child<QDateEdit>(&w, QStringLiteral("DateTimePicker1"))->setDate(QDate(2020, 1, 1));
        Child<QDateEdit>(&w, QStringLiteral("DateTimePicker2"))->setDate(QDate(2022, 1, 1));
        Type(&w, QStringLiteral("Edit2_Int"), QStringLiteral("10"));
        Click(&w, QStringLiteral("CheckBox1"));
        Click(&w, QStringLiteral("Button36"));
        // From 2020-01-01 to 2022-01-01 is 731 days because 2020 has 366. With CheckBox1 ticked
        // the interest is 210, matching 1000 × 1,1 × 1,1 = 1210, against the 200 that the unticked
        // calculator case gives.
        EXPECT_EQ(Text(&w, QStringLiteral("Label5_NumGG")), QStringLiteral("731 giorni"));
        EXPECT_EQ(Text(&w, QStringLiteral("Label5_NumAA")), QStringLiteral("(2 anni)"));
        EXPECT_EQ(Text(&w, QStringLiteral("Edit3_TotInt")), QStringLiteral("210,00"));
        EXPECT_EQ(Text(&w, QStringLiteral("Edit4_TotCap")), QStringLiteral("1 210,00"));
        Type(&w, QStringLiteral("Edit1_Cap"), QStringLiteral("mille"));
        Click(&w, QStringLiteral("Button36"));
        // A capital that is not a number is reported, yet closing still stores the rate of 10
        // entered before it.
        EXPECT_TRUE(quarztest::Dialogs().errorTexts().contains(QStringLiteral("Errore: Dati numerici errati")));
        Click(&w, QStringLiteral("BitBtn2"));
    }
    // Closing with BitBtn2 stored the ticked box, the rate and the start date, and the next window
    // reopens with that date.
    EXPECT_TRUE(LastUsed().interestCheck);
    EXPECT_DOUBLE_EQ(LastUsed().interestRate, 10);
    TFormCalcIn again(QStringLiteral("5"));
    EXPECT_EQ(Child<QDateEdit>(&again, QStringLiteral("DateTimePicker1"))->date(), QDate(2020, 1, 1));
}

} // namespace
