// The manual's worked example of the load calculation shows what the program shows.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "mix/mixcalc.h"
#include "support/mixfixtures.h"

namespace {

// The "Risultato" column of the example's table, by step: the value the
// program shows (after "→" when the page shows the unrounded value first).
QMap<QString, QString> ManualExampleResults()
{
    QFile f(QStringLiteral(QUARZ_SOURCE_DIR) + QStringLiteral("/data/Manuale/tabelle/calcolo.html"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString page = QString::fromUtf8(f.readAll());
    QMap<QString, QString> results;
    static const QRegularExpression row(QStringLiteral("<tr><td>([^<]*)</td><td>[^<]*</td><td>(.*?)</td></tr>"));
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    for (auto it = row.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString shown = m.captured(2).remove(tags);
        if (const qsizetype arrow = shown.indexOf(QChar(0x2192)); arrow >= 0)
            shown = shown.mid(arrow + 1);
        results.insert(m.captured(1), shown.trimmed().section(QLatin1Char(' '), 0, 0));
    }
    return results;
}

using ManualExampleTest = quarztest::MixFolderTest;

TEST_F(ManualExampleTest, ManualWorkedExampleMatchesTheCalculation)
{
    SsaTable table;
    ResetSsaTable(table, 46000, {}, {});
    MixCalcContext ctx;
    ctx.table = &table;
    LoadedMix mix;
    mix.mixClassR = mix.mixClassD = -3;
    quarztest::SetWorkedExample(table);
    quarztest::SetWorkedExampleLoad(mix);
    CalculateMix(mix, ctx, true, true, false);

    const QMap<QString, QString> manual = ManualExampleResults();
    // Step of the page → what the result grid (column, row) or the summary shows.
    const struct
    {
        const char *step;
        QString shown;
    } steps[] = {
        {"Peso secco inerte", mix.cell(5, 1)},
        {"Acqua totale al mc", mix.cell(5, 7)},
        {"Inerte umido per il carico", mix.cell(9, 1)},
        {"Cemento", mix.cell(10, 6)},
        {"Acqua da aggiungere", mix.cell(10, 7)},
        {"Additivo", mix.cell(10, 8)},
        {"Errore inerte", mix.cell(12, 1)},
        {"Errore acqua", mix.cell(12, 7)},
        {"Acqua dall'umidità", mix.cell(14, 1)},
        {"Rapporto acqua/cemento di progetto", mix.Label49},
    };
    ASSERT_EQ(manual.size(), int(std::size(steps)));
    for (const auto &s : steps) {
        const QString step = QString::fromUtf8(s.step);
        ASSERT_TRUE(manual.contains(step)) << s.step;
        EXPECT_EQ(manual.value(step).toStdString(), s.shown.toStdString()) << s.step;
    }
}

} // namespace
