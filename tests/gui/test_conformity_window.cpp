// The "Conformità resistenze" window: tables, chart, age and the print grid.
#include <QPushButton>
#include <QSpinBox>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include "gui/test_tools_support.h"
#include "mix/mixrecord.h"
#include "tools/ui/conformitywindow.h"

namespace {

using namespace toolstest;

// Before each test the fixture writes four 2025 records. Three use strength index 3 with cubes 36,
// 25 and 41, and one uses index 4 with 40; the tests see these as classes R30 and R35.
class ConformityWindowTest : public ToolWindowTest
{
protected:
    // Fills in the number, the year, the class index, a day offset and one ticked cube result,
    // then writes the record file for 2025.
    void store(int number, int strengthIndex, int day, const char *cube)
    {
        LoadedMix r;
        r.number = QString::number(number);
        r.year = 2025;
        r.ComboBox_R15 = strengthIndex;
        r.DateTimePicker1 = 45658 + day;
        r.CheckBox_12 = true;
        r.Edit_12v1 = QString::fromUtf8(cube);
        QString error;
        ASSERT_TRUE(WriteRecordFile(RecordFilePath(r.number, 2025), r, error));
    }
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        // The year folder must exist before any record file can be written into it.
        ASSERT_TRUE(EnsureYearFolder(2025));
        store(1, 3, 10, "36");
        store(2, 3, 20, "25");
        store(3, 3, 30, "41");
        store(4, 4, 40, "40");
    }
    // Returns nullptr when no series has that name, or when the named series is not a line series.
    static QLineSeries *lineNamed(QChart *c, const QString &name)
    {
        for (QAbstractSeries *s : c->series())
            if (s->name() == name)
                return qobject_cast<QLineSeries *>(s);
        return nullptr;
    }
};

TEST_F(ConformityWindowTest, ClassesFailingLoadsAndTheChart)
{
    TFormConformita w(2025);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Conformità resistenze"));
    auto *classes = Child<QTableWidget>(&w, QStringLiteral("StringGrid1"));
    // The three index-3 records form R30. The single R35 record is too few to judge, hence
    // "Risultati insufficienti".
    ASSERT_EQ(classes->rowCount(), 2);
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1"), 0, ConfColClass), QStringLiteral("R30"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1"), 0, ConfColVerdict), QStringLiteral("Non conforme"));
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid1"), 1, ConfColVerdict), QStringLiteral("Risultati insufficienti"));
    // Only record 2, whose 25 is under the R30 fck of 30, is listed among the failing loads.
    ASSERT_EQ(Child<QTableWidget>(&w, QStringLiteral("StringGrid2"))->rowCount(), 1);
    EXPECT_EQ(Cell(&w, QStringLiteral("StringGrid2"), 0, 1), QStringLiteral("2"));
    EXPECT_EQ(Text(&w, QStringLiteral("Label_Letti")), QStringLiteral("Mix letti: 4"));

    // The chart of R30: three results, the failing one apart, fck and fck + 4 across the year.
    QChart *c = w.chart();
    EXPECT_TRUE(c->title().startsWith(QStringLiteral("R30")));
    QLineSeries *fck = lineNamed(c, QStringLiteral("fck"));
    QLineSeries *fck4 = lineNamed(c, QStringLiteral("fck + 4"));
    ASSERT_TRUE(fck && fck4);
    EXPECT_EQ(fck->at(0).y(), 30);
    EXPECT_EQ(fck4->at(1).y(), 34);
    // Scatter series named "Risultati" hold the passing points (36 and 41); any other scatter
    // series counts as failing (25).
    int points = 0, failing = 0;
    for (QAbstractSeries *s : c->series())
        if (auto *sc = qobject_cast<QScatterSeries *>(s))
            (sc->name() == QStringLiteral("Risultati") ? points : failing) += sc->count();
    EXPECT_EQ(points, 2);
    EXPECT_EQ(failing, 1);

    // Choosing the other class redraws the chart for it.
    classes->setCurrentCell(1, 0);
    EXPECT_TRUE(c->title().startsWith(QStringLiteral("R35")));
    EXPECT_EQ(lineNamed(c, QStringLiteral("fck"))->at(0).y(), 35);

    // What "Stampa" prints: the classes, then the failing loads.
    const TextGrid g = w.printGrid();
    // Seven rows: the class section in rows 0 to 2, the failing-load heading at row 4, and record
    // 2 in the last row.
    ASSERT_EQ(g.rowCount(), 3 + 1 + 1 + 2);
    EXPECT_EQ(g.cell(4, 0), QStringLiteral("Carichi non conformi"));
    EXPECT_EQ(g.cell(6, 1), QStringLiteral("2"));
}

TEST_F(ConformityWindowTest, AnotherAgeWithoutResults)
{
    TFormConformita w(2025);
    // None of the stored records has a result at 7 days, so no class is formed and printing and
    // export are disabled.
    Child<QSpinBox>(&w, QStringLiteral("SpinEdit_Eta"))->setValue(7);
    Click(&w, QStringLiteral("BitBtn_Calcola"));
    EXPECT_EQ(Child<QTableWidget>(&w, QStringLiteral("StringGrid1"))->rowCount(), 0);
    EXPECT_FALSE(Child<QPushButton>(&w, QStringLiteral("BitBtn_Stampa"))->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&w, QStringLiteral("BitBtn_Esporta"))->isEnabled());
    EXPECT_EQ(w.chart()->title(), QStringLiteral("Nessun risultato a 7 giorni"));
    EXPECT_TRUE(w.chart()->series().isEmpty());

    // Another year, read when asked.
    Child<QSpinBox>(&w, QStringLiteral("SpinEdit_Eta"))->setValue(28);
    // 2024 has no records, so the result reports zero read for that year. Setting 2025 again and
    // recalculating brings both classes back.
    Child<QSpinBox>(&w, QStringLiteral("SpinEdit_Anno"))->setValue(2024);
    Click(&w, QStringLiteral("BitBtn_Calcola"));
    EXPECT_EQ(w.result().year, 2024);
    EXPECT_EQ(w.result().records, 0);
    Child<QSpinBox>(&w, QStringLiteral("SpinEdit_Anno"))->setValue(2025);
    Click(&w, QStringLiteral("BitBtn_Calcola"));
    EXPECT_EQ(w.result().classes.size(), 2);
}

TEST_F(ConformityWindowTest, PrintsThroughTheGridPrintWindow)
{
    TFormConformita w(2025);
    bool shown = false;
    // The handler closes the print window so the modal call returns and the flag can be checked.
    OnModal(QStringLiteral("TFormAntStGrf"), [&](QWidget *p) {
        shown = true;
        p->close();
    });
    Click(&w, QStringLiteral("BitBtn_Stampa"));
    EXPECT_TRUE(shown);
}

} // namespace
