/*
 * Builds the four status-bar texts from the global mix state, the program folder and the program
 * file date. It sizes panels 0 … 2 from measured text widths and leaves panel 3 to take the rest.
 */
#include "app/statuspanels.h"

#include "app/shellservices.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/mixglobal.h"

QStringList StatusPanelTexts()
{
    const MixGlobalState &g = MixGlobal();
    const QString mode = g.multiUser()
        ? QStringLiteral("Multiutente ") + IntText(g.workstations) + QStringLiteral(" utenti")
        : QStringLiteral("Monoutente");
    return {QStringLiteral(" Versione: ") + mode + QStringLiteral(" del ") + ProgramFileDate(),
            QStringLiteral(" Origine: ") + ProgramFolder(),
            QStringLiteral(" Lavoro: ") + g.dir.workingFolder,
            QStringLiteral("1.0")};
}

QList<int> StatusPanelWidths(const QList<int> &textWidths, int barWidth)
{
    QList<int> w;
    int used = 0;
    // Missing widths count as 0, so each of the three panels is at least 6 pixels.
    for (int i = 0; i < 3; ++i) {
        const int v = (i < textWidths.size() ? textWidths[i] : 0) + 6;
        w << v;
        used += v;
    }
    const int last = textWidths.size() > 3 ? textWidths[3] : 0;
    const int left = barWidth - used - last;
    // Example: texts 100, 200, 100 and 50 on a 600-pixel bar give panels 106, 206 and 106, with
    // 132 pixels left. They grow by 23, 45 and 23, to 129, 251 and 129.
    if (left > 15 && barWidth > 0) {
        for (int i = 0; i < 3; ++i)
            w[i] += left * w[i] / barWidth;
    }
    return w;
}
