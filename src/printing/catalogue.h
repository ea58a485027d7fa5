#pragma once
// What each row of a template prints: the header catalogue (rows 1..240), the
// component catalogue (rows 1..60 of the detail tables) and the constants with
// their letterhead placeholders. Values are read from the loaded-mix model as
// the entry window shows them at the moment of printing.
#include <QString>
#include <QStringList>

struct LoadedMix;

enum TextAlignment { AlignLeftText = 1, AlignCentreText = 2, AlignRightText = 3 };

// Header catalogue, n = 1..240 (other n: empty caption and value, left).
QString HeaderCaption(int n);
QString HeaderValue(int n, const LoadedMix &m);
TextAlignment HeaderDefaultAlignment(int n);
constexpr int kHeaderCatalogueRows = 86; // rows beyond print "-"
// Rows 85/86: the conformity of the load's strength class over its year up to
// the load's day, at the load's last test age (verdict line, criteria line).
QString ClassConformityAtLoad(const LoadedMix &m, bool criteria);

// Component catalogue, n = 1..60; `row` is the grid row of the component 1..10.
QString ComponentCaption(int n);
QString ComponentValue(int n, int row, const LoadedMix &m);
TextAlignment ComponentDefaultAlignment(int n);
constexpr int kComponentCatalogueRows = 15;
// Row 15: the out-of-tolerance mark of the component (empty within tolerance).
constexpr int kComponentToleranceRow = 15;

// Component grid rows a detail table covers, and the Y shift of each row in
// detail steps.
struct DetailRowSpan
{
    int first;
    int last;
    int shiftBase; // row − shiftBase steps; −1 for no shift
};
DetailRowSpan DetailTableRows(int table);
QString DetailTableName(int table);

// "[RigaInd1]" … "[RigaInd8]" replaced by the letterhead lines (first
// occurrence of each; only looked for when the text holds "[RigaInd").
QString ExpandLetterheadPlaceholders(const QString &text, const QStringList &lines);
// The same with the installation's letterhead lines.
QString ExpandLetterheadPlaceholders(const QString &text);
