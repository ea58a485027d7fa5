/*
 * Runs quarzandiro-cli as a separate process for the template transform and template list
 * subcommands, using the built-in templates. The fixture writes those templates into an Archivi
 * folder inside the program folder. Each test then works on the copies there, either transforming
 * one into a new file or renaming some before listing them. The checks cover exit codes, messages
 * on standard error and the values saved in the output template.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "printing/defaulttemplates.h"
#include "printing/template.h"
#include "support/cliprocess.h"
#include "support/testenv.h"

namespace {

using quarztest::CliRun;
using quarztest::RunCli;

class CliTemplateOpsTest : public quarztest::ProgramFolderTest
{
protected:
    // ASSERT in SetUp stops the test before its body runs if the folder or the templates cannot be
    // written.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        archive = path(QStringLiteral("Archivi"));
        ASSERT_TRUE(QDir().mkpath(archive));
        ASSERT_TRUE(WriteDefaultTemplates(archive));
    }
    // Path of the Archivi folder, kept so the tests can reach and rename the template files in it.
    QString archive;
};

TEST_F(CliTemplateOpsTest, TransformReducesAndRefusesBadRegions)
{
    const QString in = archive + QStringLiteral("/MixDef001.Pmp");
    const QString out = path(QStringLiteral("ridotto.Pmp"));
    // Mode riduci with --x, --y and an amount of 10. The tool first prints the figure dimensions,
    // and the saved sheet must be 189 × 267.
    CliRun r = RunCli({QStringLiteral("template"), QStringLiteral("transform"), in, out, QStringLiteral("--mode"),
                       QStringLiteral("riduci"), QStringLiteral("--x"), QStringLiteral("--y"), QStringLiteral("--amount-x"),
                       QStringLiteral("10")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Dimensioni Schema: - Orizzontali Min ")));
    PrintTemplate t;
    ASSERT_TRUE(LoadTemplateFile(t, out).opened);
    EXPECT_EQ(t.page.sheetWidth, 189);
    EXPECT_EQ(t.page.sheetHeight, 267);

    // Nothing to move: the message, exit 1, no file.
    const QString none = path(QStringLiteral("nulla.Pmp"));
    // The message goes to standard error, and the output path must not be written.
    r = RunCli({QStringLiteral("template"), QStringLiteral("transform"), in, none, QStringLiteral("--mode"),
                QStringLiteral("trasla"), QStringLiteral("--x")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Valori impostati non corretti")));
    EXPECT_FALSE(QFile::exists(none));

    // An unknown mode is a usage error with code 2, while a missing input file fails the run with
    // code 1.
    EXPECT_EQ(RunCli({QStringLiteral("template"), QStringLiteral("transform"), in, none, QStringLiteral("--mode"),
                      QStringLiteral("ruota")})
                  .exitCode,
              2);
    EXPECT_EQ(RunCli({QStringLiteral("template"), QStringLiteral("transform"), path(QStringLiteral("manca.Pmp")), none})
                  .exitCode,
              1);
}

TEST_F(CliTemplateOpsTest, ListShowsTheChooserEntriesAndCategories)
{
    // After the renames, the folder holds names with and without spaces.
    ASSERT_TRUE(QFile::rename(archive + QStringLiteral("/MixDef002.Pmp"), archive + QStringLiteral("/mix-lg.Pmp")));
    ASSERT_TRUE(QFile::rename(archive + QStringLiteral("/MixDef003.Pmp"), archive + QStringLiteral("/Ddt-cb   prova.Pmp")));
    CliRun r = RunCli({QStringLiteral("template"), QStringLiteral("list"), QStringLiteral("--program-folder"), folder()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Names are listed with the first letter upper case and the rest lower case, in sorted order.
    // Each line gives the part before the spaces, then the full name; "--" and "Logo Azienda"
    // follow.
    EXPECT_EQ(r.lines(), (QStringList{QStringLiteral("Ddt-cb\tDdt-cb   prova"), QStringLiteral("Mix-lg\tMix-lg"),
                                      QStringLiteral("Mixdef001\tMixdef001"), QStringLiteral("--"),
                                      QStringLiteral("Logo Azienda")}));
    // --category "-lg-" with --not drops Mix-lg, so the other two lead the list, while "lg" alone
    // puts Mix-lg first.
    r = RunCli({QStringLiteral("template"), QStringLiteral("list"), QStringLiteral("--program-folder"), folder(),
                QStringLiteral("--category"), QStringLiteral("-lg-"), QStringLiteral("--not")});
    EXPECT_EQ(r.lines().mid(0, 2), (QStringList{QStringLiteral("Ddt-cb\tDdt-cb   prova"), QStringLiteral("Mixdef001\tMixdef001")}));
    r = RunCli({QStringLiteral("template"), QStringLiteral("list"), QStringLiteral("--program-folder"), folder(),
                QStringLiteral("--category"), QStringLiteral("lg")});
    EXPECT_EQ(r.lines().first(), QStringLiteral("Mix-lg\tMix-lg"));
}

} // namespace
