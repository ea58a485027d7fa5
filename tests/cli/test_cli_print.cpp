// quarzandiro-cli render, barcode and template, run as separate processes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/ssatable.h"
#include "printing/defaulttemplates.h"
#include "printing/template.h"
#include "support/cliprocess.h"
#include "support/mixfixtures.h"

namespace {

using quarztest::CliRun;
using quarztest::RunCli;

// "ABC" is encoded in Code 128 set B after a leading FNC1. The check symbol is the weighted sum
// mod 103: 104 + 1·102 + 2·33 + 3·34 + 4·35 = 514, and 514 mod 103 = 102, which is why the FNC1
// pattern appears again.
TEST(CliBarcode, ModuleStringOfAbc)
{
    const CliRun r = RunCli({QStringLiteral("barcode"), QStringLiteral("ABC")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("11010010000"   // Start B
                                    "11110101110"   // FNC1
                                    "10100011000"   // A
                                    "10001011000"   // B
                                    "10001000110"   // C
                                    "11110101110"   // check 102
                                    "1100011101011" // Stop
                                    "\n"));
    // Exactly one text argument is required, so none or two give exit code 2.
    EXPECT_EQ(RunCli({QStringLiteral("barcode")}).exitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("barcode"), QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
    // A text that starts with "-" is a value, not an option.
    EXPECT_EQ(RunCli({QStringLiteral("barcode"), QStringLiteral("-1")}).exitCode, 0);
}

// Fixture on a mix folder that also has an Archivi subfolder; renders run through RunCli with
// --program-folder pointing at folder().
class CliPrintTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        QDir(folder()).mkpath(QStringLiteral("Archivi"));
    }

    // One table (the default selection) and record 7 of 2026 on it.
    void writeLoad()
    {
        // Saves an SSA table with sand, cement and water in rows 1, 6 and 7. It then creates the
        // 2026 year folder and writes record 7 to its RecordFilePath. Each write is checked with
        // ASSERT, so a failure stops the test before any render runs.
        SsaTable t;
        const SsaSelection sel{};
        ResetSsaTable(t, 46000, sel, CurrentSsaPartitioning());
        quarztest::SetR15Component(t, 1, QStringLiteral("Sabbia"), QStringLiteral("900"), QStringLiteral("100"),
                                   QStringLiteral("1,5"));
        quarztest::SetR15Component(t, 6, QStringLiteral("CEM II"), QStringLiteral("300"));
        quarztest::SetR15Component(t, 7, QStringLiteral("Acqua"), QStringLiteral("180"));
        QString error;
        ASSERT_TRUE(quarztest::WriteSsaTableOf(t, sel, error));
        LoadedMix m;
        m.number = QStringLiteral("7");
        m.year = 2026;
        m.Edit_TotMc = QStringLiteral("2");
        m.Edit_Cli = QStringLiteral("Impresa Rossi");
        m.Edit_Ps[0] = QStringLiteral("1850");
        ASSERT_TRUE(EnsureYearFolder(2026));
        ASSERT_TRUE(WriteRecordFile(RecordFilePath(m.number, m.year), m, error));
    }

    // RenderFailures depends on these positions: index 2 is the year, 4 the record number, and 7
    // and 8 the output kind and its path.
    QStringList renderArgs(const QString &tpl, const QString &kind, const QString &out)
    {
        return {QStringLiteral("render"), QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--number"),
                QStringLiteral("7"), QStringLiteral("--template"), tpl, kind, out,
                QStringLiteral("--program-folder"), folder()};
    }
};

// The first run names the template without an extension and the second with ".Pmp", and both must
// succeed.
TEST_F(CliPrintTest, RenderPngAndPdf)
{
    writeLoad();
    ASSERT_TRUE(WriteDefaultTemplates(WorkingFolder()));
    CliRun r = RunCli(renderArgs(QStringLiteral("MixDef001"), QStringLiteral("--png"), path(QStringLiteral("d.png"))));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage img(path(QStringLiteral("d.png")));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(961, 1359)); // the preview bitmap of an A4 sheet on a 1024-pixel screen
    // The target of the sand (1845, calculated) is printed in the composition table.
    int dark = 0;
    // Counts pixels darker than gray level 100; more than 5000 shows that text and lines were
    // drawn rather than a blank page.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 5000);

    r = RunCli(renderArgs(QStringLiteral("MixDef002.Pmp"), QStringLiteral("--pdf"), path(QStringLiteral("d.pdf"))));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // "%PDF" is the signature that PDF files start with.
    EXPECT_TRUE(readFile(QStringLiteral("d.pdf")).startsWith("%PDF"));
}

TEST_F(CliPrintTest, RenderFailures)
{
    writeLoad();
    // Missing template: the renderer's error, exit 1.
    CliRun r = RunCli(renderArgs(QStringLiteral("Nessuno"), QStringLiteral("--png"), path(QStringLiteral("x.png"))));
    EXPECT_EQ(r.exitCode, 1);
    // The message names the file with .Pmp appended to the given name, and no PNG may be left
    // behind after the failure.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Parametri foglio non definiti (Nessuno.Pmp)"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.png"))));
    // Missing record.
    ASSERT_TRUE(WriteDefaultTemplates(WorkingFolder()));
    QStringList args = renderArgs(QStringLiteral("MixDef001"), QStringLiteral("--pdf"), path(QStringLiteral("x.pdf")));
    // Index 4 is the value after --number, and record 8 was never written.
    args[4] = QStringLiteral("8");
    EXPECT_EQ(RunCli(args).exitCode, 1);
    // Bad arguments: both outputs, none, a year that is not a number.
    args = renderArgs(QStringLiteral("MixDef001"), QStringLiteral("--pdf"), path(QStringLiteral("x.pdf")));
    // Giving a second output kind, dropping the kind and its path, or giving a year that is not a
    // number is each rejected as a usage error with code 2.
    EXPECT_EQ(RunCli(args + QStringList{QStringLiteral("--png"), path(QStringLiteral("y.png"))}).exitCode, 2);
    QStringList noOut = args;
    // Removing index 7 twice drops the output kind and then the path that moved into its place.
    noOut.removeAt(7);
    noOut.removeAt(7);
    EXPECT_EQ(RunCli(noOut).exitCode, 2);
    args[2] = QStringLiteral("duemila");
    EXPECT_EQ(RunCli(args).exitCode, 2);
}

TEST_F(CliPrintTest, TemplateShowListsWhatPrints)
{
    // Fills a few header, detail, constant, figure and image slots and checks how "template show"
    // lists them. Indices are shown counting from 1, so header[41] appears as "Testata 42",
    // figures[2] as "Schema 3" and images[1] as "Immagine 2".
    PrintTemplate t;
    t.page.sheetWidth = 210;
    t.page.detailStep = 5;
    t.description = QStringLiteral("Prova");
    t.header[41].Lung1 = 60;
    t.header[41].x1 = 10;
    t.header[41].y1 = 12.5;
    t.header[41].Cart1 = QStringLiteral("Arial");
    t.header[41].Size1 = 10;
    t.header[41].Alln1 = 101;
    // With DisParamOk set, the entry is listed as "disattivato", and with hCodBar 8 it is listed
    // as a barcode of height 8.
    t.header[10].DisParamOk = true;
    t.header[10].Lung1 = 30;
    t.header[10].hCodBar = 8;
    t.header[12].Lung1 = 0; // not printed: not listed
    // Setting Lung2 makes the water detail print its second position, which is listed as "pos.2".
    t.detail[DetailAcqua][9].Lung2 = 20;
    t.constants[0].text = QStringLiteral("[RigaInd1]");
    t.constants[0].place.Lung1 = 100;
    t.figures[2] = {FigureLine, 0, 0, 2, 10, 200, 50, 50, QString()};
    t.images[1] = {true, QStringLiteral("Logo1.bmp"), 10, 0, 5, 20, true, false};
    ASSERT_TRUE(SaveTemplateFile(t, path(QStringLiteral("t.Pmp"))));
    const CliRun r = RunCli({QStringLiteral("template"), QStringLiteral("show"), path(QStringLiteral("t.Pmp"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("Annotazioni\tProva")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Larghezza foglio\t210")));
    // 297 is expected even though the test never sets sheetHeight.
    EXPECT_TRUE(lines.contains(QStringLiteral("Altezza usata\t297")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Ridurre i caratteri in modo automatico\tS")));
    // Y 12.5 is printed with the decimal comma, as "12,5".
    EXPECT_TRUE(lines.contains(QStringLiteral("Testata 42 \"Cliente\" | pos.1 X 10 Y 12,5 L 60 carattere \"Arial\" "
                                              "dim 10 stile 0 colore 0 allinea 101")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Testata 11 \"Tipo di cemento\" | disattivato | codice a barre X 0 Y 0 "
                                              "H 8 modulo 0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Schema 3 2-Linea (10; 50)-(200; 50) spessore 2 linee 0 nota "
                                              "\"Orizzontale\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Immagine 2 \"Logo1.bmp\" (10; 5)-(0; 20) centra X S centra Y N")));
    bool water = false, constant = false, cement = false;
    // The test does not fix every value on these lines, so only their prefixes are matched; header
    // 13, with Lung1 0, must be absent.
    for (const QString &l : lines) {
        water = water || l.startsWith(QStringLiteral("Acqua 10 \"P.Progressive\" | pos.2 X 0"));
        constant = constant || l.startsWith(QStringLiteral("Costanti 1 \"[RigaInd1]\" | pos.1"));
        cement = cement || l.startsWith(QStringLiteral("Testata 13 "));
    }
    EXPECT_TRUE(water);
    EXPECT_TRUE(constant);
    EXPECT_FALSE(cement);

    // A file whose content is not a template and a file that does not exist both give exit code 1,
    // while an unknown subcommand is a usage error with code 2.
    QFile bad(path(QStringLiteral("bad.Pmp")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("altro\r\n");
    bad.close();
    EXPECT_EQ(RunCli({QStringLiteral("template"), QStringLiteral("show"), path(QStringLiteral("bad.Pmp"))}).exitCode, 1);
    EXPECT_EQ(RunCli({QStringLiteral("template"), QStringLiteral("show"), path(QStringLiteral("none.Pmp"))}).exitCode, 1);
    EXPECT_EQ(RunCli({QStringLiteral("template"), QStringLiteral("mostra")}).exitCode, 2);
}

TEST_F(CliPrintTest, DefaultTemplatesAreWritten)
{
    // The "modelli" folder is not created beforehand, so the command must create it. Each of the
    // three files must equal SerializeTemplate of the matching built-in template.
    const CliRun r = RunCli({QStringLiteral("template"), QStringLiteral("defaults"), path(QStringLiteral("modelli"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(readFile(QStringLiteral("modelli/MixDef00%1.Pmp").arg(i)), SerializeTemplate(BuildDefaultTemplate(i)));
}

} // namespace
