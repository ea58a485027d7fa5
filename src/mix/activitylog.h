#pragma once
// The two activity logs of the program folder: "Reg-DtMix" (loads) and
// "Reg-Param" (tables and parameters). A window collects its lines as pending
// text while it is open and appends them when it closes.
#include <QDateTime>
#include <QString>

enum ActivityLogKind { ActivityLogMix = 1, ActivityLogParam = 2 };

// Program folder + "Quarzandiro1_Reg-DtMix.dat" (or "_Reg-Param"): the product
// name and version with every character but space, "-", digits, letters and
// "_" removed, "_", the kind word, ".dat". Empty for an unknown kind.
QString ActivityLogPath(int kind);

// Who did it: the logged-in user name when access control is active, else the
// user label.
QString ActivityLogWho();

// Appends to pending: date and time + " -> " + " - [" + who + "] " + text, any
// "|" in the line turned into a space, followed by "|".
void AddActivityLine(QString &pending, const QString &text);
// The same with a given moment and who (for tests and replays).
void AddActivityLine(QString &pending, const QString &text, const QDateTime &when, const QString &who);

// Appends every "|"-separated line of pending to the log of that kind (created
// when missing) and empties pending; nothing when pending is empty. Returns
// false when the log could not be opened (pending is kept).
bool AppendActivityLog(int kind, QString &pending);
