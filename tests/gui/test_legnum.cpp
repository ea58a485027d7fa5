// The delivery-note picker: proposals, steps, the list and the outcome.
#include "gui/test_entry_support.h"

#include <QSpinBox>

#include "mix/ui/legnum.h"

using namespace entrytest;

namespace {

// Fixture with 2015 records numbered 3, 12 and B7 and one 2016 record numbered 40; currentNumber
// is cleared so the picker has to propose from the files.
class PickerTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        for (const char *name : {"MixCar_3.Rmc", "MixCar_12.Rmc", "MixCar_B7.Rmc"})
            writeFile(QStringLiteral("Archivi/2015/") + QLatin1String(name), "x");
        writeFile(QStringLiteral("Archivi/2016/MixCar_40.Rmc"), "x");
        MixGlobal().currentNumber.clear();
    }
};

TEST_F(PickerTest, ProposalOnOpeningAndOnEveryYearChange)
{
    {
        // The last argument asks for a proposal: 12, the highest in 2015, plus 1 gives 13.
        TForm_LegNum newRecord(QStringLiteral("DdT a cui associare il Nuovo Mix"), true, true);
        EXPECT_EQ(newRecord.windowTitle(), QStringLiteral("DdT a cui associare il Nuovo Mix"));
        EXPECT_EQ(Text(&newRecord, QStringLiteral("Edit_DdT")), QStringLiteral("13"));
        EXPECT_EQ(Text(&newRecord, QStringLiteral("Label2")), QStringLiteral(" Rif. DdT N."));
        // Each year change proposes again: 40 + 1 = 41 for 2016, and 1 for 2017, which has no
        // records.
        Child<QSpinBox>(&newRecord, QStringLiteral("SpinEdit_Anno"))->setValue(2016);
        EXPECT_EQ(Text(&newRecord, QStringLiteral("Edit_DdT")), QStringLiteral("41"));
        Child<QSpinBox>(&newRecord, QStringLiteral("SpinEdit_Anno"))->setValue(2017);
        EXPECT_EQ(Text(&newRecord, QStringLiteral("Edit_DdT")), QStringLiteral("1"));
    }
    {
        // View with an empty field: the highest number, without adding 1.
        TForm_LegNum view(QString(), true, false);
        // An empty title becomes "Mix Caricato".
        EXPECT_EQ(view.windowTitle(), QStringLiteral("Mix Caricato"));
        EXPECT_EQ(Text(&view, QStringLiteral("Edit_DdT")), QStringLiteral("12"));
    }
    {
        // A number already in the field is kept when not proposing.
        MixGlobal().currentNumber = QStringLiteral("5");
        TForm_LegNum view(QString(), true, false);
        EXPECT_EQ(Text(&view, QStringLiteral("Edit_DdT")), QStringLiteral("5"));
    }
}

TEST_F(PickerTest, PrecSuccWorkOnTheDigits)
{
    // Prec and Succ keep only the digits: A17 steps down to 16, then twice up to 18.
    MixGlobal().currentNumber = QStringLiteral("A17");
    TForm_LegNum p(QString(), true, false);
    Click(&p, QStringLiteral("BitBtn_Prec"));
    EXPECT_EQ(p.number(), QStringLiteral("16"));
    Click(&p, QStringLiteral("BitBtn_Succ"));
    Click(&p, QStringLiteral("BitBtn_Succ"));
    EXPECT_EQ(p.number(), QStringLiteral("18"));
}

TEST_F(PickerTest, YearOnlyPickerHidesTheNumber)
{
    // With false as second argument the picker asks only for the year, and every number control is
    // hidden.
    TForm_LegNum p(QStringLiteral("Anno da riepilogare"), false, false);
    for (const char *n : {"Edit_DdT", "Label2", "BitBtn_Prec", "BitBtn_Succ", "BitBtn_Elenco"})
        EXPECT_FALSE(Child<QWidget>(&p, QLatin1String(n))->isVisibleTo(&p)) << n;
    EXPECT_TRUE(Child<QWidget>(&p, QStringLiteral("SpinEdit_Anno"))->isVisibleTo(&p));
    TForm_LegNum q(QString(), true, false);
    EXPECT_TRUE(Child<QWidget>(&q, QStringLiteral("BitBtn_Elenco"))->isVisibleTo(&q));
}

TEST_F(PickerTest, ElencoTakesTheChosenRecordsNumber)
{
    TForm_LegNum p(QString(), true, false);
    // queueFileAnswer sets the next file dialog's answer; the number comes from the file name,
    // MixCar_B7.Rmc giving B7.
    quarztest::Dialogs().queueFileAnswer(path(QStringLiteral("Archivi/2015/MixCar_B7.Rmc")));
    Click(&p, QStringLiteral("BitBtn_Elenco"));
    EXPECT_EQ(p.number(), QStringLiteral("B7"));
    quarztest::Dialogs().queueFileAnswer(QString()); // cancelled
    Click(&p, QStringLiteral("BitBtn_Elenco"));
    EXPECT_EQ(p.number(), QStringLiteral("B7"));
}

TEST_F(PickerTest, ConfirmedSetsTheCurrentRecordCancelledRestoresTheYear)
{
    OnModal(QStringLiteral("Form_LegNum"), [](QWidget *w) {
        Child<QSpinBox>(w, QStringLiteral("SpinEdit_Anno"))->setValue(2016);
        Child<QLineEdit>(w, QStringLiteral("Edit_DdT"))->setText(QStringLiteral("12/A"));
        Click(w, QStringLiteral("BitBtn_Ok"));
    });
    // OK stores the chosen year and the number as typed; the file name drops the slash, so 12/A
    // maps to MixCar_12A.Rmc.
    EXPECT_TRUE(PickDeliveryNote(QString(), true, false));
    EXPECT_EQ(MixGlobal().currentYear, 2016);
    EXPECT_EQ(MixGlobal().currentNumber, QStringLiteral("12/A"));
    EXPECT_TRUE(RecordFilePath(MixGlobal().currentNumber, 2016).endsWith(QStringLiteral("/2016/MixCar_12A.Rmc")));

    OnModal(QStringLiteral("Form_LegNum"), [](QWidget *w) {
        Child<QSpinBox>(w, QStringLiteral("SpinEdit_Anno"))->setValue(2015);
        Click(w, QStringLiteral("BitBtn_Annulla"));
    });
    // Annulla returns false and the year changed in the window, 2015, is not kept.
    EXPECT_FALSE(PickDeliveryNote(QString(), true, false));
    EXPECT_EQ(MixGlobal().currentYear, 2016);
    EXPECT_EQ(MixGlobal().currentNumber, QStringLiteral("12/A"));
}

} // namespace

namespace {

TEST_F(PickerTest, NumberWithoutFileNameCharactersIsRefused)
{
    OnModal(QStringLiteral("Form_LegNum"), [](QWidget *w) {
        // "//" leaves no characters usable in a file name, so OK is refused with a warning and the
        // window stays open.
        Child<QLineEdit>(w, QStringLiteral("Edit_DdT"))->setText(QStringLiteral("//"));
        Click(w, QStringLiteral("BitBtn_Ok"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(quarztest::Dialogs().boxTexts(), QStringList(QStringLiteral("Attenzione: Numero DdT non valido")));
        Click(w, QStringLiteral("BitBtn_Annulla"));
    });
    EXPECT_FALSE(PickDeliveryNote(QString(), true, true));
}

} // namespace
