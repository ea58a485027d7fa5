// quarzandiro-cli grid print, run as a separate process.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/cliprocess.h"
#include "support/testenv.h"
#include "tableprint/gridprint.h"
#include "tableprint/gridprintconfig.h"

namespace {

using quarztest::CliRun;
using quarztest::RunCli;

class CliGridPrint : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // A header row, then 150 data rows. For r = 3 the row is "3\tCliente è 3\t3,5\n", with a
        // decimal comma and a non-ASCII letter in the client name. The first test needs this many
        // rows so that the portrait print spans at least two pages.
        QByteArray grid = "N.\tCliente\tMc\n";
        for (int r = 1; r <= 150; ++r)
            grid += QByteArray::number(r) + "\tCliente è " + QByteArray::number(r) + "\t" + QByteArray::number(r) +
                    ",5\n";
        writeFile(QStringLiteral("g.tsv"), grid);
    }
    CliRun print(const QStringList &extra)
    {
        // The extra options go after the fixed ones. Every run writes the same out.pdf in the
        // program folder, so each call replaces the previous PDF.
        return RunCli(QStringList{QStringLiteral("grid"), QStringLiteral("print"), path(QStringLiteral("g.tsv")),
                                  QStringLiteral("--pdf"), path(QStringLiteral("out.pdf")),
                                  QStringLiteral("--program-folder"), folder()} +
                      extra);
    }
    QStringList pageBoxes()
    {
        // Latin-1 maps every byte to one character, so the binary parts of the PDF cannot break
        // the text scan.
        const QString pdf = QString::fromLatin1(readFile(QStringLiteral("out.pdf")));
        QStringList boxes;
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 (\\d+)\\S* (\\d+)")).globalMatch(pdf);
        while (it.hasNext()) {
            const auto m = it.next();
            boxes << m.captured(1) + QLatin1Char('x') + m.captured(2);
        }
        return boxes;
    }
};

TEST_F(CliGridPrint, WritesThePagesWithTheConfigurationsParameters)
{
    // Only a title is added, so the page layout comes from the defaults of the program folder.
    const CliRun r = print({QStringLiteral("--title"), QStringLiteral("Riepilogo")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(readFile(QStringLiteral("out.pdf")).startsWith("%PDF"));
    const QStringList portrait = pageBoxes();
    ASSERT_GE(portrait.size(), 2);
    // The first sheet is taller than it is wide.
    EXPECT_EQ(portrait.first(), QStringLiteral("595x842"));

    // A named configuration in landscape with larger type: landscape sheets, more of them.
    GridPrintParams p;
    // Orientation 1 is landscape, as the swapped box checked below shows.
    p.previewOrientation = 1;
    p.tableFont.size = 16;
    // The file is named after the configuration, and --config takes that name without the ".Dst"
    // extension.
    ASSERT_TRUE(WriteGridPrintDst(path(QStringLiteral("Grande.Dst")), p));
    ASSERT_EQ(print({QStringLiteral("--config"), QStringLiteral("Grande")}).exitCode, 0);
    const QStringList landscape = pageBoxes();
    EXPECT_EQ(landscape.first(), QStringLiteral("842x595"));
    // Landscape sheets and 16-point type fit fewer rows per page, so the same 150 rows need more
    // pages.
    EXPECT_GT(landscape.size(), portrait.size());
}

TEST_F(CliGridPrint, PageTooSmallAndErrors)
{
    GridPrintParams p;
    // These margins leave too little height for any row. The run still exits 0, warns on stderr
    // and stops after one page.
    p.marginTop = 140;
    p.marginBottom = 145;
    ASSERT_TRUE(WriteGridPrintDst(path(QStringLiteral("Default.Dst")), p));
    const CliRun small = print({});
    EXPECT_EQ(small.exitCode, 0);
    EXPECT_TRUE(small.err.contains(QStringLiteral("pagina troppo piccola")));
    EXPECT_EQ(pageBoxes().size(), 1); // ended, never an endless run of pages

    // Without --pdf the command line is a usage error and exits 2. A missing input file or an
    // output folder that does not exist exits 1.
    EXPECT_EQ(RunCli({QStringLiteral("grid"), QStringLiteral("print"), path(QStringLiteral("g.tsv"))}).exitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("grid"), QStringLiteral("print"), path(QStringLiteral("nessuno.tsv")),
                      QStringLiteral("--pdf"), path(QStringLiteral("x.pdf"))})
                  .exitCode,
              1);
    const CliRun unwritable = RunCli({QStringLiteral("grid"), QStringLiteral("print"), path(QStringLiteral("g.tsv")),
                                      QStringLiteral("--pdf"), path(QStringLiteral("manca/x.pdf"))});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.contains(QStringLiteral("Impossibile scrivere il file")));
}

} // namespace
