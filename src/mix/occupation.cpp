/*
 * Coordinates editing of the current record between workstations through one installed marker
 * routine, keyed on the number and year held in the global state. Mark reports success without
 * calling anything when coordination does not apply: not multi-user, exit requested, a workstation
 * number not above zero, a blank key, or no marker installed. OccupyCurrentRecord turns a refusal
 * into a question on workstation 1 and a warning elsewhere. ReleaseCurrentRecord ignores the
 * result. The registered state reset drops the marker.
 */
#include "mix/occupation.h"

#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/mixglobal.h"
#include "foundation/programstate.h"

namespace {
RecordMarker g_marker;

bool Mark(bool occupy, QString &occupiedBy)
{
    occupiedBy.clear();
    const MixGlobalState &g = MixGlobal();
    const QString key = RecordOccupationKey(g.currentNumber, g.currentYear);
    // Single user: nothing to coordinate.
    if (!g.multiUser() || g.exitRequested || g.local.workstationNumber <= 0 || IsBlank(key) || !g_marker)
        return true;
    return g_marker(key, occupy, occupiedBy);
}
} // namespace

QString RecordOccupationKey(const QString &number, int year)
{
    return TrimUpper(FileNameSafe(number)) + QLatin1Char('-') + QString::number(year);
}

void InstallRecordMarker(const RecordMarker &marker)
{
    g_marker = marker;
}

void ResetOccupation()
{
    g_marker = RecordMarker();
}

// Registered during static initialization, so a program-state reset also clears any marker
// installed before it.
[[maybe_unused]] static const bool resetOccupationRegistered = RegisterStateReset(&ResetOccupation);

bool OccupyCurrentRecord()
{
    QString by;
    if (Mark(true, by))
        return true;
    const QString text = QStringLiteral("Il Mix relativo al documento ") + MixGlobal().currentNumber
        + QStringLiteral(" risulta occupato dalla postazione N° ") + by;
    // Only workstation 1 may override a holder; the answer to the question becomes the result, so
    // a yes proceeds as if the occupation had succeeded.
    if (MixGlobal().local.workstationNumber == 1)
        return AskYesNo(text + QStringLiteral(". Lo sblocco"));
    ShowWarning(text);
    return false;
}

void ReleaseCurrentRecord()
{
    QString by;
    Mark(false, by);
}
