/*
 * Checks the three built-in print templates and the shipped demo letterhead.
 * BuildDefaultTemplate(1 to 3) must serialise byte for byte to the MixDef files under
 * data/Archivi. Each document must switch on the header fields, component columns and constant
 * texts it needs, and every figure must stay on the sheet. The demo letterhead, copied into a test
 * program folder, must read back as eight non-empty lines and expand [RigaInd1] to the first one.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "foundation/numbers.h"
#include "mix/mixglobal.h"
#include "printing/catalogue.h"
#include "printing/defaulttemplates.h"
#include "printing/renderer.h"
#include "printing/template.h"
#include "support/testenv.h"

namespace {

// Reads from the source tree's data folder. A file that cannot be opened gives an empty array,
// which then fails the comparison instead of stopping the test.
QByteArray shippedFile(const QString &name)
{
    QFile f(QStringLiteral(QUARZ_SOURCE_DIR "/data/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QByteArray shipped(int which)
{
    // which = 1, 2 or 3 gives MixDef001.Pmp, MixDef002.Pmp or MixDef003.Pmp.
    return shippedFile(QStringLiteral("Archivi/MixDef00%1.Pmp").arg(which));
}

TEST(DefaultTemplates, ShippedFilesAreTheBuiltOnes)
{
    // Reset first so the byte comparison does not depend on number settings changed by other
    // tests.
    ResetNumberSettings();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(shipped(i), SerializeTemplate(BuildDefaultTemplate(i))) << "MixDef00" << i;
}

TEST(DefaultTemplates, WhatEachDocumentPrints)
{
    const PrintTemplate note = BuildDefaultTemplate(1);
    EXPECT_TRUE(TemplateIsUsable(note));
    EXPECT_EQ(note.page.sheetWidth, 210);
    EXPECT_EQ(note.page.effectiveHeight(), 297);
    // Number with its bar code, customer, concrete, cement, volume, truck, loading time.
    // ... and the delivery-note data the standard asks for: plate, site, order, chloride,
    // exposure and strength classes.
    for (int n : {1, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 17, 42, 73, 74, 75, 76, 79, 80})
        EXPECT_TRUE(note.header[size_t(n - 1)].isActive()) << n;
    EXPECT_GT(note.header[0].hCodBar, 0);
    // Field 1 carries a bar code: a non-zero height and not switched off.
    EXPECT_FALSE(note.header[0].DisCodBarOk);
    // Component table: names, targets, loaded weights and errors for every table.
    for (int table = 0; table < 4; ++table)
        for (int n : {1, 10, 11, 12, kComponentToleranceRow})
            EXPECT_TRUE(note.detail[size_t(table)][size_t(n - 1)].isActive()) << table << " " << n;
    // Each flag needs a constant with the given text whose place is active. An inactive copy of
    // the text does not count.
    bool letterhead = false, conformity = false, tolerances = false;
    for (const auto &c : note.constants) {
        letterhead = letterhead || (c.text == QStringLiteral("[RigaInd1]") && c.place.isActive());
        conformity = conformity || (c.text.contains(QStringLiteral("UNI EN 206")) && c.place.isActive());
        tolerances = tolerances || (c.text.contains(QString::fromUtf8("±5 % additivi")) && c.place.isActive());
    }
    EXPECT_TRUE(letterhead);
    EXPECT_TRUE(conformity);
    EXPECT_TRUE(tolerances);
    // header[16] is field 17, the truck capacity.
    EXPECT_EQ(note.header[16].Suffisso, QString::fromUtf8("m³")); // the capacity, with its unit

    const PrintTemplate sheet = BuildDefaultTemplate(2);
    for (int n : {4, 5, 8, 9, 10, 11, 12, 13, 14, kComponentToleranceRow})
        EXPECT_TRUE(sheet.detail[DetailAggregati][size_t(n - 1)].isActive()) << n;
    for (int n : {81, 82, 83, 84}) // out-of-tolerance components and the totals row
        EXPECT_TRUE(sheet.header[size_t(n - 1)].isActive()) << n;

    const PrintTemplate report = BuildDefaultTemplate(3);
    for (int n = 43; n <= 72; ++n)
        EXPECT_TRUE(report.header[size_t(n - 1)].isActive()) << n;
    for (int n : {80, 85, 86})
        EXPECT_TRUE(report.header[size_t(n - 1)].isActive()) << n;

    // Every box of every document lies on the sheet.
    for (int i = 1; i <= 3; ++i) {
        const PrintTemplate t = BuildDefaultTemplate(i);
        for (const auto &f : t.figures)
            if (f.kind > 0) {
                EXPECT_GE(f.x1, 5);
                EXPECT_LE(f.x2, 205);
                EXPECT_LE(f.y2, 285);
            }
    }
}

class ShippedLetterheadTest : public quarztest::ProgramFolderTest
{
};

TEST_F(ShippedLetterheadTest, DemoPlantHasALetterheadForTheDocuments)
{
    // The demo folder as the build prepares it: the letterhead in the working folder.
    ResetMixGlobal();
    // Places the shipped letterhead where the program folder expects it. The next check requires
    // the copy at the data root to be identical.
    writeFile(QStringLiteral("Archivi/MixIntestazione.dat"), shippedFile(QStringLiteral("Archivi/MixIntestazione.dat")));
    EXPECT_EQ(shippedFile(QStringLiteral("MixIntestazione.dat")),
              shippedFile(QStringLiteral("Archivi/MixIntestazione.dat")));
    // Directory settings are read before the letterhead file itself.
    ReadDirSettings();
    ReadLetterhead();
    const QStringList lines = MixGlobal().letterhead;
    ASSERT_EQ(lines.size(), 8);
    for (const QString &l : lines)
        EXPECT_FALSE(l.trimmed().isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("Calcestruzzi Esempio S.r.l."));
    EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("P. IVA")));
    EXPECT_EQ(ExpandLetterheadPlaceholders(QStringLiteral("[RigaInd1]")), lines[0]);
    // No dialog may appear, so reading the demo files raised no error.
    EXPECT_TRUE(quarztest::Dialogs().all().isEmpty());
    ResetMixGlobal();
}

} // namespace
