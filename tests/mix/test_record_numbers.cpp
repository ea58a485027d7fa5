// Record numbers read back from file names.
#include <gtest/gtest.h>

#include "mix/mixrecord.h"

// Checks that RecordNumberOfFileName reads the number after "MixCar_" in a record file name.
TEST(RecordNumberOfFileName, ReadsWhatTheProgramWrites)
{
    // Blanks between digits are skipped; a letter, no digits, a minus sign or a value beyond int
    // range gives 0.
    const struct
    {
        const char *name;
        int number;
    } cases[] = {
        {"MixCar_12.Rmc", 12},     {"MixCar_1000.Rmc", 1000},  {"MixCar_1 000.Rmc", 1000},
        {"MixCar_12 345 678.Rmc", 12345678}, {"MixCar_B7.Rmc", 0}, {"MixCar_.Rmc", 0},
        {"MixCar_-5.Rmc", 0},      {"MixCar_99999999999.Rmc", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecordNumberOfFileName(QLatin1String(c.name)), c.number) << c.name;
}
