#include <gtest/gtest.h>

#include <QFile>

#include "foundation/numbers.h"
#include "printing/catalogue.h"
#include "printing/defaulttemplates.h"
#include "printing/renderer.h"
#include "printing/template.h"

namespace {

QByteArray shipped(int which)
{
    QFile f(QStringLiteral(QUARZ_SOURCE_DIR "/data/Archivi/MixDef00%1.Pmp").arg(which));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

TEST(DefaultTemplates, ShippedFilesAreTheBuiltOnes)
{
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
    for (int n : {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 17, 42})
        EXPECT_TRUE(note.header[size_t(n - 1)].isActive()) << n;
    EXPECT_GT(note.header[0].hCodBar, 0);
    EXPECT_FALSE(note.header[0].DisCodBarOk);
    // Component table: names, targets, loaded weights and errors for every table.
    for (int table = 0; table < 4; ++table)
        for (int n : {1, 10, 11, 12})
            EXPECT_TRUE(note.detail[size_t(table)][size_t(n - 1)].isActive()) << table << " " << n;
    bool letterhead = false;
    for (const auto &c : note.constants)
        letterhead = letterhead || (c.text == QStringLiteral("[RigaInd1]") && c.place.isActive());
    EXPECT_TRUE(letterhead);

    const PrintTemplate sheet = BuildDefaultTemplate(2);
    for (int n : {4, 5, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_TRUE(sheet.detail[DetailAggregati][size_t(n - 1)].isActive()) << n;

    const PrintTemplate report = BuildDefaultTemplate(3);
    for (int n = 43; n <= 72; ++n)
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

} // namespace
