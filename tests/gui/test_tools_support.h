#pragma once
// Support for the tests of the tool windows: a program folder with the
// last-used values, the tool services and today's date reset.
#include "gui/test_entry_support.h"

#include <QComboBox>
#include <QTableWidget>

#include "foundation/dates.h"
#include "tools/ui/tformcalcin.h"
#include "tools/ui/toolservices.h"

namespace toolstest {

using entrytest::Child;
using entrytest::Click;
using entrytest::OnModal;
using entrytest::Text;
using entrytest::Type;

class ToolWindowTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        ResetLastUsed();
        SetToday(15, 3, 2024);
    }
    void TearDown() override
    {
        ResetToday();
        MixFolderTest::TearDown();
    }
};

inline QComboBox *Combo(QWidget *w, const QString &name)
{
    return Child<QComboBox>(w, name);
}

inline QString Cell(QWidget *w, const QString &grid, int row, int column)
{
    auto *g = Child<QTableWidget>(w, grid);
    const QTableWidgetItem *it = g ? g->item(row, column) : nullptr;
    return it ? it->text() : QString();
}

} // namespace toolstest
