#pragma once
// Occupation of a loaded-mix record while it is being created or modified, so
// that two workstations do not edit one record at once. In single-user mode
// every occupation succeeds at once and nothing is written; in multi-user mode
// the marker module installs the routine that marks a key in the shared file.
#include <QString>

#include <functional>

// Key of a record: the number filtered as in its file name, trimmed and
// upper-cased, "-" and the year ("12" of 2015 → "12-2015").
QString RecordOccupationKey(const QString &number, int year);

// Marks (occupy true) or releases a key. On failure `occupiedBy` names the
// holder: workstation number + " - " + workstation name.
using RecordMarker = std::function<bool(const QString &key, bool occupy, QString &occupiedBy)>;
void InstallRecordMarker(const RecordMarker &marker);
void ResetOccupation();

// Occupies the current record (number and year of the globals). Refused
// elsewhere: the principal workstation (number 1) is asked whether to take it
// over; any other workstation is warned and does not proceed.
bool OccupyCurrentRecord();
// Releases the current record; the result is not used.
void ReleaseCurrentRecord();
