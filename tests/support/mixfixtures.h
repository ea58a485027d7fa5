#pragma once
// Mix tests: a program folder with the mix state at its defaults, and SSA
// tables written into it. Header only: quarz_testsupport does not link the mix
// library, the test programs that include this do.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "mix/ssatable.h"
#include "support/testenv.h"

namespace quarztest {

// The program folder of a mix test (the global set-up has reset the mix
// settings and the SSA state with the rest of the program state).
class MixFolderTest : public ProgramFolderTest
{
};

// Lines as a plain file of the program: Windows-1252, CR LF, each line as given
// (not cleaned the way the writers clean values).
inline QByteArray CrLfLines(const QStringList &lines)
{
    QByteArray b;
    for (const QString &l : lines)
        b += EncodeAnsi(l) + "\r\n";
    return b;
}

// Sets a component's cells of class R15 (percentage column 3, mass column 4);
// only aggregates (1..5) have a percentage and an absorption.
inline void SetR15Component(SsaTable &t, int component, const QString &name, const QString &mass,
                            const QString &pct = QString(), const QString &absorption = QString())
{
    const int row = SsaComponentRow(component);
    t.cell(row, 1) = name;
    t.cell(row, 4) = mass;
    if (component <= 5) {
        t.cell(row, 3) = pct;
        t.cell(row, 2) = absorption;
    }
}

// The worked example of class R15: one aggregate, cement, water and one admixture.
inline void SetWorkedExample(SsaTable &t)
{
    SetR15Component(t, 1, QStringLiteral("Sabbia"), QStringLiteral("900"), QStringLiteral("100"),
                    QStringLiteral("1,5"));
    SetR15Component(t, 6, QStringLiteral("CEM II"), QStringLiteral("300"));
    SetR15Component(t, 7, QStringLiteral("Acqua"), QStringLiteral("180"));
    SetR15Component(t, 8, QStringLiteral("Fluidificante"), QStringLiteral("3"));
}

// The worked example's load: 2 m³, the first aggregate at 4 % moisture, and
// the masses loaded (aggregate 1850, cement 600, water 300, admixture 6).
inline void SetWorkedExampleLoad(LoadedMix &m)
{
    m.Edit_TotMc = QStringLiteral("2");
    m.Edit_Um[0] = QStringLiteral("4");
    m.Edit_Ps[0] = QStringLiteral("1850");
    m.Edit_Ps[5] = QStringLiteral("600");
    m.Edit_Ps[6] = QStringLiteral("300");
    m.Edit_Ps[7] = QStringLiteral("6");
}

// Writes `t` as the table file of selection `sel` in the SSA folder.
inline bool WriteSsaTableOf(SsaTable &t, const SsaSelection &sel, QString &error)
{
    EnsureFolder(SsaFolder());
    return WriteSsaTableFile(SsaFolder() + QLatin1Char('/') + SsaFileNameOf(sel, CurrentSsaPartitioning()), t, error);
}

} // namespace quarztest
