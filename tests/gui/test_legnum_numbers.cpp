// Delivery-note numbers past 999: what the picker proposes, what the record is
// saved as and what the next proposal reads back must agree.
#include "gui/test_entry_support.h"

#include <QDir>

#include "mix/ui/legnum.h"

using namespace entrytest;
using quarztest::Dialogs;

namespace {

class PickerNumbersTest : public RecordWindowTest
{
protected:
    void touchRecord(const QString &number)
    {
        writeFile(QStringLiteral("Archivi/2015/") + RecordFileBaseName(number), "x");
    }
    QString proposal()
    {
        TForm_LegNum p(QString(), true, true);
        return p.number();
    }
};

TEST_F(PickerNumbersTest, ProposalsCountOnPast999)
{
    touchRecord(QStringLiteral("998"));
    QStringList proposed;
    for (int i = 0; i < 3; ++i) {
        const QString n = proposal();
        proposed << n;
        touchRecord(n); // saved as the picker proposed it
    }
    EXPECT_EQ(proposed, QStringList({QStringLiteral("999"), QStringLiteral("1000"), QStringLiteral("1001")}));
    EXPECT_TRUE(QFile::exists(recordPath(QStringLiteral("1000"))));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/Archivi/2015/MixCar_1001.Rmc")));

    // "Prec" / "Succ" step in the same plain form.
    MixGlobal().currentNumber = QStringLiteral("999");
    TForm_LegNum p(QString(), true, false);
    Click(&p, QStringLiteral("BitBtn_Succ"));
    EXPECT_EQ(p.number(), QStringLiteral("1000"));
    Click(&p, QStringLiteral("BitBtn_Succ"));
    Click(&p, QStringLiteral("BitBtn_Prec"));
    EXPECT_EQ(p.number(), QStringLiteral("1000"));
}

TEST_F(PickerNumbersTest, TypedAndOlderGroupedNumbersAreRead)
{
    // A number typed as "1000", and one an older picker saved grouped.
    touchRecord(QStringLiteral("1000"));
    EXPECT_EQ(proposal(), QStringLiteral("1001"));
    writeFile(QStringLiteral("Archivi/2015/MixCar_1 204.Rmc"), "x");
    EXPECT_EQ(proposal(), QStringLiteral("1205"));
}

TEST_F(PickerNumbersTest, OverlongNumberIsRefusedWhereTyped)
{
    OnModal(QStringLiteral("Form_LegNum"), [](QWidget *w) {
        auto *number = Child<QLineEdit>(w, QStringLiteral("Edit_DdT"));
        number->setText(QString(kMaxRecordNumberLength + 1, QLatin1Char('7')));
        Click(w, QStringLiteral("BitBtn_Ok"));
        EXPECT_TRUE(w->isVisible()); // still asking
        number->setText(QString(kMaxRecordNumberLength, QLatin1Char('7')));
        Click(w, QStringLiteral("BitBtn_Ok"));
    });
    EXPECT_TRUE(PickDeliveryNote(QString(), true, false));
    EXPECT_EQ(MixGlobal().currentNumber, QString(kMaxRecordNumberLength, QLatin1Char('7')));
    ASSERT_EQ(Dialogs().boxTexts().size(), 1);
    EXPECT_EQ(Dialogs().boxTexts().first(),
              QStringLiteral("Attenzione: Numero DdT troppo lungo: al massimo 40 caratteri"));
}

} // namespace
