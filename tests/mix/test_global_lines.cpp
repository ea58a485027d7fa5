// Every line of "MixSys.dat" and "MixSysMulti.dat" lands in its own setting,
// and the writers put each setting back on the line it was read from.
#include <gtest/gtest.h>

#include <vector>

#include "mix/mixglobal.h"
#include "mix/paramfile.h"
#include "support/mixfixtures.h"

namespace {

using quarztest::Dialogs;

using quarztest::CrLfLines;

// Reuses the mix folder fixture unchanged.
class SettingsLines : public quarztest::MixFolderTest {};

// The yes/no lines of "MixSys.dat", lines 1 to 17 in file order.
const std::vector<bool LocalSettings::*> LocalFlags = {
    &LocalSettings::scaleMixWindow,       &LocalSettings::printToday,         &LocalSettings::backupEnabled,
    &LocalSettings::backupConfirm,        &LocalSettings::backupCheckDate,    &LocalSettings::backupFolder1On,
    &LocalSettings::backupFolder2On,      &LocalSettings::backupFolder3On,    &LocalSettings::backupAtStart,
    &LocalSettings::backupAtExit,         &LocalSettings::backupAtTime,       &LocalSettings::backupPhotos,
    &LocalSettings::systemFileDialogs,    &LocalSettings::backupFolder3Monthly,
    &LocalSettings::sortAlphanumericOnly, &LocalSettings::windowsInMainWindow, &LocalSettings::highlightActiveRow,
};

// Lines 18 to 29: three folders, seven integers, the workstation number and name.
QStringList localTail()
{
    // F18..F20 and N29 name their lines, 21..27 equal their line numbers, and 4 is a workstation
    // number that stays as written when ten are installed.
    return {QStringLiteral("F18"), QStringLiteral("F19"), QStringLiteral("F20"), QStringLiteral("21"),
            QStringLiteral("22"),  QStringLiteral("23"),  QStringLiteral("24"),  QStringLiteral("25"),
            QStringLiteral("26"),  QStringLiteral("27"),  QStringLiteral("4"),   QStringLiteral("N29")};
}

TEST_F(SettingsLines, LocalSettingsEachLineItsOwnSetting)
{
    MixGlobal().workstations = 10; // so that line 28 is kept as written
    // One pass per flag, with only line k + 1 set to 1, so a swapped or shifted line shows up as a
    // wrong flag.
    for (size_t k = 0; k < LocalFlags.size(); ++k) {
        SCOPED_TRACE(k + 1);
        QStringList lines(int(LocalFlags.size()), QStringLiteral("0"));
        lines[int(k)] = QStringLiteral("1");
        lines << localTail();
        ASSERT_EQ(lines.size(), 29);
        writeFile(QStringLiteral("MixSys.dat"), CrLfLines(lines));

        ReadLocalSettings();
        const LocalSettings &l = MixGlobal().local;
        for (size_t j = 0; j < LocalFlags.size(); ++j)
            EXPECT_EQ(l.*LocalFlags[j], j == k) << "line " << j + 1;
        const struct
        {
            QString got, expected;
        } texts[] = {
            {l.backupFolder1, QStringLiteral("F18")},
            {l.backupFolder2, QStringLiteral("F19")},
            {l.backupFolder3, QStringLiteral("F20")},
            {l.workstationName, QStringLiteral("N29")},
        };
        for (const auto &t : texts)
            EXPECT_EQ(t.got, t.expected);
        // Each pair is the value read and the number written on its line.
        const int ints[][2] = {{l.backupHour, 21},  {l.backupMinute, 22},  {l.backupDays1, 23},
                               {l.backupDays2, 24}, {l.backupDays3, 25},   {l.printFontSize, 26},
                               {l.tableRowColour, 27}, {l.workstationNumber, 4}};
        for (const auto &i : ints)
            EXPECT_EQ(i[0], i[1]);

        // Written back line for line.
        ASSERT_TRUE(WriteLocalSettings());
        // The writer must give back the input byte for byte, line order included.
        EXPECT_EQ(readFile(QStringLiteral("MixSys.dat")), CrLfLines(lines));
    }
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

// The yes/no lines of "MixSysMulti.dat" with their line numbers.
const struct
{
    // Line numbers are 1-based as in the file, so the lines are indexed as line - 1.
    int line;
    bool SharedSettings::*member;
} SharedFlags[] = {
    {1, &SharedSettings::accessControl},       {2, &SharedSettings::considerHiddenDecimals},
    {3, &SharedSettings::thousandsSeparatorSpace}, {4, &SharedSettings::truncateHiddenDecimals},
    {5, &SharedSettings::twoDigitYear},        {26, &SharedSettings::ssaByStrengthClass},
    {27, &SharedSettings::ssaByConsistency},   {28, &SharedSettings::ssaByAggregate},
    {34, &SharedSettings::ssaByAdmixture},
};

// Lines 6 to 10 (format codes) and the texts of lines 11 to 25 and 29 to 33.
const struct
{
    int line;
    int SharedSettings::*member;
} SharedCodes[] = {
    {6, &SharedSettings::amountsCode},          {7, &SharedSettings::cubicMetresCode},
    {8, &SharedSettings::weightsCode},          {9, &SharedSettings::admixtureWeightsCode},
    {10, &SharedSettings::percentagesCode},
};

const struct
{
    int line;
    QString SharedSettings::*member;
} SharedTexts[] = {
    {11, &SharedSettings::captionDeliveryNote},   {12, &SharedSettings::captionGauge},
    {13, &SharedSettings::unitGauge},             {14, &SharedSettings::captionTripSequence},
    {15, &SharedSettings::captionTruck},          {16, &SharedSettings::captionTruckCapacity},
    {17, &SharedSettings::captionMixTemperature}, {18, &SharedSettings::unitMixTemperature},
    {19, &SharedSettings::captionAirTemperature}, {20, &SharedSettings::unitAirTemperature},
    {21, &SharedSettings::captionTotalOrder},     {22, &SharedSettings::unitTotalOrder},
    {23, &SharedSettings::captionDosage},         {24, &SharedSettings::captionCementType},
    {25, &SharedSettings::captionClass},          {29, &SharedSettings::labelD1},
    {30, &SharedSettings::labelD2},               {31, &SharedSettings::labelD3},
    {32, &SharedSettings::labelTp1},              {33, &SharedSettings::labelTp2},
};

TEST_F(SettingsLines, SharedSettingsEachLineItsOwnSetting)
{
    // One pass per shared flag, with only that flag set to 1.
    for (const auto &flag : SharedFlags) {
        SCOPED_TRACE(flag.line);
        QStringList lines(34, QString());
        for (const auto &f : SharedFlags)
            lines[f.line - 1] = f.line == flag.line ? QStringLiteral("1") : QStringLiteral("0");
        for (const auto &c : SharedCodes)
            lines[c.line - 1] = QString::number(c.line + 100);
        for (const auto &t : SharedTexts)
            lines[t.line - 1] = QStringLiteral("Riga ") + QString::number(t.line);
        writeFile(QStringLiteral("Archivi/MixSysMulti.dat"), CrLfLines(lines));

        ASSERT_TRUE(ReadSharedSettings());
        const SharedSettings &s = MixGlobal().shared;
        for (const auto &f : SharedFlags)
            EXPECT_EQ(s.*f.member, f.line == flag.line) << "line " << f.line;
        for (const auto &c : SharedCodes)
            EXPECT_EQ(s.*c.member, c.line + 100) << "line " << c.line;
        for (const auto &t : SharedTexts)
            EXPECT_EQ(s.*t.member, QStringLiteral("Riga ") + QString::number(t.line)) << "line " << t.line;

        ASSERT_TRUE(WriteSharedSettings());
        // Writing back must give the same 34 lines byte for byte.
        EXPECT_EQ(readFile(QStringLiteral("Archivi/MixSysMulti.dat")), CrLfLines(lines));
    }
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

} // namespace
