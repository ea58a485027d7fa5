// quarzandiro-cli code describe, run as a process.
#include <gtest/gtest.h>

#include <QStringList>

#include "support/cliprocess.h"

namespace {

using quarztest::CliRun;
using quarztest::RunCli;

TEST(CliCode, Describe)
{
    const struct
    {
        const char *code;
        const char *out;
    } cases[] = {
        {"2", "Intero/Decine\n"},
        {"-25", "Intero/di 25\n"},
        {"22", "Decimale/una cifra/sempre\n"},
        {"30", "\n"},
    };
    // Each code is described on one line; code 30 gives an empty line, yet it still exits 0.
    for (const auto &c : cases) {
        const CliRun r = RunCli({QStringLiteral("code"), QStringLiteral("describe"), QString::fromUtf8(c.code)});
        EXPECT_EQ(r.exitCode, 0) << c.code;
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.code;
    }
    // A code that is not a number, or no code at all, is a bad argument and exits 2.
    EXPECT_EQ(RunCli({QStringLiteral("code"), QStringLiteral("describe"), QStringLiteral("x")}).exitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("code")}).exitCode, 2);
}

} // namespace
