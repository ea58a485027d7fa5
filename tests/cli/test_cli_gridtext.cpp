// quarzandiro-cli grid text | export | sort, run as a separate process.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/cliprocess.h"

namespace {

// Each test gets its own temporary folder, which is removed when the fixture is destroyed.
class CliGridTest : public ::testing::Test
{
protected:
    // Returns the full path even if the open failed; the failure is reported through EXPECT_TRUE.
    // The QFile closes on return, so the bytes are on disk before the CLI reads them.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QByteArray read(const QString &name)
    {
        QFile f(m_dir.filePath(name));
        // "<missing>" stands in for a file that cannot be opened, so a comparison against empty
        // expected content still fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString grid()
    {
        // The rows are out of order, and the second name contains ';', which export must deal
        // with. The dates are in dd/MM/yyyy form for the sort test.
        return write(QStringLiteral("g.txt"), "N\tNome\tData\n2\tghiaia\t15/01/2019\n1\tsabbia;fine\t01/02/2019\n");
    }
    QTemporaryDir m_dir;
};

TEST_F(CliGridTest, TextPrintsTheLinesAndTheStatus)
{
    // With --left 1 each line starts with one space. With the two-character mask only the first
    // two columns are printed. The last line reports the width used against the width available,
    // in characters.
    const quarztest::CliRun r = quarztest::RunCli(
        {QStringLiteral("grid"), QStringLiteral("text"), grid(), QStringLiteral("--vertical-rule"), QStringLiteral("--left"),
         QStringLiteral("1"), QStringLiteral("--mask"), QStringLiteral("SS")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{QStringLiteral(" _______________"), QStringLiteral(" |N|Nome       |"),
                                      QStringLiteral(" _______________"), QStringLiteral(" |2|ghiaia     |"),
                                      QStringLiteral(" |1|sabbia;fine|"), QStringLiteral(" _______________"),
                                      QStringLiteral("Larghezza stampa car. 14 / 100")}));

    // A sheet width of 30 at font size 9 leaves 13 characters for a 25-character print, so the
    // status line carries the warning.
    const quarztest::CliRun narrow = quarztest::RunCli({QStringLiteral("grid"), QStringLiteral("text"), grid(),
                                                        QStringLiteral("--sheet-width"), QStringLiteral("30"),
                                                        QStringLiteral("--font-size"), QStringLiteral("9")});
    EXPECT_EQ(narrow.exitCode, 0);
    EXPECT_EQ(narrow.lines().last(), QStringLiteral("Larghezza stampa car. 25 / 13 (Attenzione st. troppo larga)"));
}

TEST_F(CliGridTest, ExportWritesTheFile)
{
    // The output is named without an extension, and the file the test reads is "out.txt". With
    // delimiter 3 and qualifier 1 each field is wrapped in single quotes and followed by ';'.
    // --names writes the header row, --columns NS keeps only the second column, lines end in CRLF,
    // and the ';' inside "sabbia;fine" becomes a space.
    const QString out = m_dir.filePath(QStringLiteral("out"));
    const quarztest::CliRun r =
        quarztest::RunCli({QStringLiteral("grid"), QStringLiteral("export"), grid(), out, QStringLiteral("--delimiter"),
                           QStringLiteral("3"), QStringLiteral("--qualifier"), QStringLiteral("1"),
                           QStringLiteral("--names"), QStringLiteral("--columns"), QStringLiteral("NS")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(read(QStringLiteral("out.txt")), QByteArray("'Nome';\r\n'ghiaia';\r\n'sabbia fine';\r\n"));

    // An unwritable output path exits 1, and the message names that path.
    const quarztest::CliRun bad = quarztest::RunCli(
        {QStringLiteral("grid"), QStringLiteral("export"), grid(), m_dir.filePath(QStringLiteral("no/x.csv"))});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("no/x.csv")));
}

TEST_F(CliGridTest, SortPrintsTheSortedGrid)
{
    // The header line stays first and only the data rows move. The grid goes to stdout in the same
    // tab-separated form as the input.
    const quarztest::CliRun r = quarztest::RunCli({QStringLiteral("grid"), QStringLiteral("sort"), grid(),
                                                   QStringLiteral("--column"), QStringLiteral("2"),
                                                   QStringLiteral("--dates"), QStringLiteral("2"),
                                                   QStringLiteral("--order"), QStringLiteral("0")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("N\tNome\tData\n1\tsabbia;fine\t01/02/2019\n2\tghiaia\t15/01/2019\n"));
}

TEST_F(CliGridTest, BadArgumentsAndMissingFiles)
{
    // Exit 2 is a usage error and exit 1 an input that cannot be read. The first case names a
    // relative path that was never written, yet expects 2, because the missing --column is
    // reported first. A delimiter of 12 is out of range. A folder given as the input file exits 1.
    const struct
    {
        QStringList args;
        int rc;
    } cases[] = {
        {{QStringLiteral("grid"), QStringLiteral("sort"), QStringLiteral("g.txt")}, 2},
        {{QStringLiteral("grid"), QStringLiteral("sort"), grid(), QStringLiteral("--column"), QStringLiteral("x")}, 2},
        {{QStringLiteral("grid"), QStringLiteral("export"), grid(), QStringLiteral("o"), QStringLiteral("--delimiter"),
          QStringLiteral("12")},
         2},
        {{QStringLiteral("grid"), QStringLiteral("text"), grid(), QStringLiteral("--left"), QStringLiteral("a")}, 2},
        {{QStringLiteral("grid"), QStringLiteral("text"), m_dir.filePath(QStringLiteral("none.txt"))}, 1},
        {{QStringLiteral("grid"), QStringLiteral("text"), m_dir.path()}, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quarztest::RunCli(c.args).exitCode, c.rc) << c.args.join(u' ').toStdString();
}

} // namespace
