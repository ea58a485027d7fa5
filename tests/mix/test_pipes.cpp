// A record, a table or a parameter file named by a pipe (a damaged setting, a
// hand-made link) is not read, and reading it never blocks the program; every
// reader stops at the same size limit.
#include <gtest/gtest.h>

#include "mix/mixrecord.h"
#include "mix/paramfile.h"
#include "mix/ssatable.h"
#include "support/mixfixtures.h"
#include "support/pipes.h"

namespace {

using quarztest::FinishesWithoutAWriter;

class PipeReadTest : public quarztest::MixFolderTest
{
};

TEST_F(PipeReadTest, ReadersRefuseAPipeWithoutWaiting)
{
    quarztest::Pipe pipe(QStringLiteral("MixCar_1.Rmc"));
    if (!pipe.made())
        GTEST_SKIP() << "no named pipes here";
    const QString p = pipe.path();
    const struct
    {
        const char *name;
        std::function<void()> read;
    } readers[] = {
        {"record", [p] { LoadedMix m; EXPECT_FALSE(LoadRecord(p, m)); }},
        {"SSA table",
         [p] {
             SsaTable t;
             bool bad = false;
             EXPECT_FALSE(ReadSsaTableFile(p, t, SsaSelection{}, SsaPartitioning(), CurrentMixNumberCodes(), 46000,
                                           bad));
         }},
        {"parameter file", [p] { ParamReader r; EXPECT_FALSE(r.open(p)); }},
        {"lines of a file", [p] { QStringList lines; EXPECT_FALSE(ReadTextLines(p, true, lines)); }},
    };
    for (const auto &r : readers) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(FinishesWithoutAWriter(pipe, r.read));
    }
}

TEST_F(PipeReadTest, LinesOfAHugeFileStopAtTheReadersLimit)
{
    // 17 MB of short lines: read as a file cut at 16 MB, like every reader does.
    const QByteArray line = "abcdefghijklm\r\n";
    QByteArray big;
    big.reserve(17 * 1024 * 1024);
    while (big.size() < 17 * 1024 * 1024)
        big += line;
    writeFile(QStringLiteral("grande.TbS"), big);
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path(QStringLiteral("grande.TbS")), true, lines));
    EXPECT_LE(qint64(lines.size()) * line.size(), MaxReadBytes + line.size());
    EXPECT_GE(qint64(lines.size()) * line.size(), MaxReadBytes - line.size());
}

} // namespace
