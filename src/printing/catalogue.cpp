/*
 * Maps the numbered rows of a print template to a caption, a value and a default alignment. Values
 * are read from a LoadedMix, and the customisable captions and units come from the shared settings
 * in MixGlobal(). Header rows pass through two switches with the compressive-strength block 61..72
 * computed between them, and any row above kHeaderCatalogueRows up to 240 ends as "-". Component
 * rows read the mix grid by catalogue row and grid row, with the tolerance row handed to
 * ToleranceMark. Rows 85 and 86 go through a one-entry cache of the year's class conformity, and
 * the letterhead helpers replace the "[RigaIndN]" placeholders with installation lines.
 */
#include "printing/catalogue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/conformity.h"
#include "mix/ssatable.h"
#include "mix/tolerance.h"

namespace {

// Decodes a UTF-8 literal. The captions that hold accented letters or typographic signs are built
// through it.
QString q(const char *s)
{
    return QString::fromUtf8(s);
}

// Wraps a caption as Nome "X", so quoted("Dosaggio") gives Nome "Dosaggio". Rows 27..41 caption
// the shared-setting names this way, and HeaderValue returns the setting itself for those rows.
QString quoted(const QString &s)
{
    return QStringLiteral("Nome \"") + s + QStringLiteral("\"");
}

// Bounds-checked lookup. A negative combo index, or one past the list's end, yields an empty
// string instead of reaching QList::operator[].
QString itemAt(const QStringList &items, int index)
{
    if (index < 0 || index >= items.size())
        return QString();
    return items[index];
}

// Parses a field without reporting errors. Every numeric reading in this file goes through it with
// the same second argument.
double num(const QString &s)
{
    return ParseNumberQuiet(s, 26);
}

// Mean of two specimens, two decimals, empty when zero.
QString meanText(const QString &a, const QString &b)
{
    // Both fields are parsed before averaging, e.g. "31.2" and "32.8" give (31.2 + 32.8) / 2 = 32.
    return FormatNumber(10, true, (num(a) + num(b)) / 2.0);
}

// The mark printed in a test's "S/" row when that test's checkbox is set.
QString testFlag(bool made)
{
    return made ? QStringLiteral("S") : QString();
}

// Keeps a test's readings off the page unless the test is marked as made, whatever its fields
// hold.
QString ifMade(bool made, const QString &s)
{
    return made ? s : QString();
}

// The source of the captions and units that header rows such as 7, 15..19, 23 and 27..41 take from
// the installation.
const SharedSettings &labels()
{
    return MixGlobal().shared;
}

} // namespace

// Rows 1..60 and 73..86 come from the two switches and rows 61..72 are generated between them.
// Rows 87..240 caption "-", and any other n gives an empty caption.
QString HeaderCaption(int n)
{
    const SharedSettings &s = labels();
    switch (n) {
    case 1: return s.captionDeliveryNote + QStringLiteral(" di riferimento");
    case 2: return QStringLiteral("Anno");
    case 3: return QStringLiteral("Data");
    case 4: return QStringLiteral("Ora");
    case 5: return QStringLiteral("Calcestruzzo a prest...");
    case 6: return QStringLiteral("Codice R../D...");
    case 7: return s.captionDosage;
    case 8: return QStringLiteral("Classe di consistenza");
    case 9: return QStringLiteral("Classe di esposizione");
    case 10: return QStringLiteral("D.max aggregati");
    case 11: return QStringLiteral("Tipo di cemento");
    case 12: return QStringLiteral("Classe");
    case 13: return QStringLiteral("Totale mc");
    case 14: return QStringLiteral("Rapporto Acqua/Cemento");
    case 15: return s.captionGauge;
    case 16: return s.captionTripSequence;
    case 17: return s.captionTruck;
    case 18: return s.captionMixTemperature;
    case 19: return s.captionAirTemperature;
    case 20: return QStringLiteral("Revisione N.");
    case 21: return QStringLiteral("Revisione del");
    case 22: return q("Totale acqua dovuta all’umidità ");
    case 23: return s.captionTotalOrder;
    case 24: return QStringLiteral("Inserito da ... ");
    case 25: return QStringLiteral("Ultima modifica effettuata da ... ");
    case 26: return QStringLiteral("Percentuali Mix modificate da ... ");
    case 27: return quoted(QStringLiteral("Doc. di Riferimento Mix"));
    case 28: return quoted(QStringLiteral("Manometro Auto - Betoniera"));
    case 29: return quoted(QStringLiteral("Manometro... bar"));
    case 30: return quoted(QStringLiteral("Sequenza Viaggi"));
    case 31: return quoted(QStringLiteral("Auto - Betoniera"));
    case 32: return quoted(q("Capacità Betoniera"));
    case 33: return quoted(QStringLiteral("Temperatura Impasto"));
    case 34: return quoted(q("Temperatura Imp... °C"));
    case 35: return quoted(QStringLiteral("Temperatura Ambiente"));
    case 36: return quoted(q("Temperatura Amb... °C"));
    case 37: return quoted(QStringLiteral("Totale Ordine"));
    case 38: return quoted(QStringLiteral("Totale Ord... mc"));
    case 39: return quoted(QStringLiteral("Dosaggio"));
    case 40: return quoted(QStringLiteral("Tipo di cemento"));
    case 41: return quoted(QStringLiteral("Classe"));
    case 42: return QStringLiteral("Cliente");
    case 43: return QStringLiteral("Prova di Consistenza S/");
    case 44: return QStringLiteral("... valore in cm");
    case 45: return q("Prova di Densità S/");
    case 46: return QStringLiteral("... valore in Kg/mc");
    case 47: return QStringLiteral("Prova: Rapporto Acqua/Cemento S/");
    case 48: return QStringLiteral("... Acqua");
    case 49: return QStringLiteral("... Assorbimento");
    case 50: return QStringLiteral("... Cemento:");
    case 51: return QStringLiteral("... Rapporto Acqua/Cemento:");
    case 52: return QStringLiteral("Prova: Contenuto d'aria");
    case 53: return QStringLiteral("... valore in %");
    case 54: return QStringLiteral("Prova: Temperatura calcestruzzo S/");
    case 55: return q("... valore in °C");
    case 56: return q("Prova: Densità calcestruzzo Indurito");
    case 57: return QStringLiteral("... peso Kg");
    case 58: return QStringLiteral("... volume");
    case 59: return q("... Densità Kg/mc");
    case 60: return QStringLiteral("Prova: Resistenza alla compressione");
    default: break;
    }
    // Twelve rows in three groups of four: k / 4 picks the age and k % 4 the part. For example, n
    // = 70 gives k = 9, so ages[2] and parts[1] make "... (28) valore 1".
    if (n >= 61 && n <= 72) {
        static const char *const ages[3] = {"(7)", "(14)", "(28)"};
        static const char *const parts[4] = {" N. giorni", " valore 1", " valore 2", " Media"};
        const int k = n - 61;
        return QStringLiteral("... ") + QLatin1String(ages[k / 4]) + QLatin1String(parts[k % 4]);
    }
    switch (n) {
    case 73: return QStringLiteral("Targa automezzo");
    case 74: return QStringLiteral("Cantiere");
    case 75: return QStringLiteral("N. ordine");
    case 76: return QStringLiteral("Classe di contenuto di cloruri");
    case 77: return QStringLiteral("Classe di esposizione 2");
    case 78: return QStringLiteral("Classe di esposizione 3");
    case 79: return QStringLiteral("Classi di esposizione");
    case 80: return QStringLiteral("Classe di resistenza (UNI EN 206)");
    case 81: return QStringLiteral("Componenti fuori tolleranza");
    case 82: return QStringLiteral("Totale pesate previste");
    case 83: return QStringLiteral("Totale pesate caricate");
    case 84: return QStringLiteral("Errore % sul totale");
    case 85: return q("Conformità resistenza della classe");
    case 86: return q("Conformità: criteri della classe");
    default: break;
    }
    // Rows past the catalogue but inside the 240-row header range print a dash. Rows outside
    // 1..240 fall through to an empty caption.
    if (n > kHeaderCatalogueRows && n <= 240)
        return QStringLiteral("-");
    return QString();
}

// Left for the identifying and text rows, right for the remaining rows up to 240, which hold
// numbers, flags and dashes. Row 31 and rows 35..72 are right-aligned, while n outside 1..240 is
// left-aligned.
TextAlignment HeaderDefaultAlignment(int n)
{
    if ((n >= 1 && n <= 15) || (n >= 27 && n <= 30) || (n >= 32 && n <= 34) || (n >= 73 && n <= 81)
        || n == 85 || n == 86)
        return AlignLeftText;
    if (n >= 16 && n <= 240)
        return AlignRightText;
    return AlignLeftText;
}

namespace {

// A page asks for both conformity rows, and the preview draws a page again at
// every zoom: the year is read once while its record files stay as they were.
const YearConformity &classConformityOfYear(int year, int age, double upToDate, const QString &code)
{
    // One key/result pair, so only the last request is remembered. Alternating between two years
    // or two codes reassesses the year on every call.
    struct Cache
    {
        QString key;
        YearConformity result;
    };
    // Function-local static. The reference returned below points into it and is overwritten by the
    // next call with a different key, so a caller uses it before asking again.
    static Cache cache;
    const QString folder = YearFolder(year);
    // The fractional part of upToDate does not enter the key, e.g. 45123.25 and 45123.9 both give
    // 45123.
    QString key = folder + QLatin1Char('|') + QString::number(age) + QLatin1Char('|') +
                  QString::number(qint64(std::floor(upToDate))) + QLatin1Char('|') + code;
    // A change to the MixCar_*.Rmc files of the year folder alters their count, newest
    // modification time or total size. That changes the key and makes AssessYearConformity run
    // again.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("MixCar_*.Rmc")}, QDir::Files);
    qint64 newest = 0, bytes = 0;
    for (const QFileInfo &f : files) {
        newest = std::max(newest, f.lastModified().toMSecsSinceEpoch());
        bytes += f.size();
    }
    key += QLatin1Char('|') + QString::number(files.size()) + QLatin1Char('|') + QString::number(newest) +
           QLatin1Char('|') + QString::number(bytes);
    // The year is reassessed only when the key differs, and the key is stored after the
    // assessment.
    if (cache.key != key) {
        cache.result = AssessYearConformity(year, age, upToDate, code);
        cache.key = key;
    }
    return cache.result;
}

} // namespace

// With criteria false this returns the verdict line printed on row 85, and with true the criteria
// line of row 86. A load with no class code, or with a year of zero or less, prints nothing on
// either row.
QString ClassConformityAtLoad(const LoadedMix &m, bool criteria)
{
    // The load's class over the year up to the load's day, at the load's last age.
    const QString code = LoadClassCode(m);
    if (code.isEmpty() || m.year <= 0)
        return QString();
    const YearConformity &y = classConformityOfYear(m.year, m.SpinEdit_12v, m.DateTimePicker1, code);
    // If there are no results at the last age, the verdict row says so with the age in days and
    // the criteria row stays empty.
    if (y.classes.isEmpty())
        return criteria ? QString() : q("Nessun risultato a ") + QString::number(m.SpinEdit_12v) + QStringLiteral(" giorni");
    // Only the first class is read, since the assessment was asked for this single code.
    const ClassConformity &c = y.classes.front();
    if (!criteria)
        return ConformitySummaryText(c);
    // Criteria are printed only when the class has a characteristic strength and at least
    // kConformityMinResults results. Below that, the verdict line stands alone.
    if (!c.hasFck || c.count < kConformityMinResults)
        return QString();
    // The initial stage is stated as the minimum mean of the groups of three, and any other stage
    // as a plain mean. Both are followed by the required mean, the minimum and its requirement,
    // and the age.
    const QString mean = c.stage == ProductionStage::Initial ? QStringLiteral(": media minima dei gruppi di 3 ")
                                                               : QStringLiteral(": media ");
    return QStringLiteral("Produzione ") + ProductionStageText(c.stage).toLower() + mean
           + FormatNumber(10, false, c.meanAssessed) + q(" (richiesta ≥ ") + FormatNumber(10, false, c.meanRequired)
           + QStringLiteral("), minimo ") + FormatNumber(10, false, c.minimum) + q(" (richiesto ≥ ")
           + FormatNumber(10, false, c.individualRequired) + QStringLiteral(") N/mmq a ")
           + QString::number(m.SpinEdit_12v) + QStringLiteral(" giorni");
}

// Fills v through three switches, the 61..72 block and the dash override, then trims it. Later
// steps can overwrite earlier ones: any n above kHeaderCatalogueRows ends as "-" whatever the
// switches set.
QString HeaderValue(int n, const LoadedMix &m)
{
    const SharedSettings &s = labels();
    QString v;
    switch (n) {
    case 1: v = RecordCaptionOf(m.number, m.year); break;
    case 2: v = QString::number(m.year); break;
    case 3: v = DateToText(m.DateTimePicker1); break;
    case 4: {
        // The minutes field holds a plain number ("5" after 14:05); on a
        // delivery note "14:5" would read as ten past two or as fifty.
        const QString hour = TrimText(m.Edit_Ore);
        QString minutes = TrimText(m.Edit_Min);
        // Only a lone digit is padded: "5" becomes "05", while "05" or "30" pass unchanged, so 14
        // and 5 print 14:05.
        if (minutes.size() == 1 && minutes.at(0).isDigit())
            minutes.prepend(QLatin1Char('0'));
        // With both fields empty the row stays empty rather than showing a bare colon.
        if (!hour.isEmpty() || !minutes.isEmpty())
            v = hour + QStringLiteral(":") + minutes;
        break;
    }
    case 5:
        v = m.RadioButton_Pgar ? QStringLiteral("a prestazione garantita") : QStringLiteral("a composizione richiesta");
        break;
    case 6:
        // The class names the entry window lists: the record's own names only
        // while the table in use customises them.
        v = m.RadioButton_Pgar ? itemAt(StrengthClassItems(m, CurrentSsaTable().customStrength), m.ComboBox_R15)
                               : itemAt(DosageClassItems(m, CurrentSsaTable().customDosage), m.ComboBox_D150);
        break;
    case 7: v = m.Edit_DosR; break;
    case 8: v = itemAt(ConsistencyClassItems(), m.ComboBox_ClsCons); break;
    case 9: v = itemAt(ExposureClassItems(), m.ComboBox_ClsEspo); break;
    case 10: v = m.Edit_Dim; break;
    case 11: v = m.Edit2; break;
    case 12: v = m.Edit3; break;
    case 13: v = m.Edit_TotMc; break;
    case 14: v = m.Label49; break;
    case 15: v = m.Edit6; break;
    case 16:
        v = m.Edit4;
        // Edit5 is appended after " di " only when NotBlank accepts it; otherwise Edit4 stands
        // alone.
        if (NotBlank(m.Edit5))
            v += QStringLiteral(" di ") + QStringLiteral(" ") + m.Edit5;
        break;
    case 17: v = m.Edit1; break;
    case 18: v = m.Edit7; break;
    case 19: v = m.Edit8; break;
    case 20: v = m.Edit_Rev; break;
    case 21: v = DateToText(m.DateTimePicker_Rev); break;
    case 22: v = m.Label_Acqua; break;
    case 23: v = m.Edit_TotForn; break;
    case 24: v = m.Edit_InsDa; break;
    case 25: v = m.Edit_ModDa; break;
    case 26: v = m.Edit_MixMod; break;
    case 27: v = s.captionDeliveryNote; break;
    case 28: v = s.captionGauge; break;
    case 29: v = s.unitGauge; break;
    case 30: v = s.captionTripSequence; break;
    case 31: v = s.captionTruck; break;
    case 32: v = s.captionTruckCapacity; break;
    case 33: v = s.captionMixTemperature; break;
    case 34: v = s.unitMixTemperature; break;
    case 35: v = s.captionAirTemperature; break;
    case 36: v = s.unitAirTemperature; break;
    case 37: v = s.captionTotalOrder; break;
    case 38: v = s.unitTotalOrder; break;
    case 39: v = s.captionDosage; break;
    case 40: v = s.captionCementType; break;
    case 41: v = s.captionClass; break;
    case 42: v = m.Edit_Cli; break;
    // Rows 43..60 pair each test's "S" flag with its readings. Each reading is gated by the same
    // checkbox as its flag.
    case 43: v = testFlag(m.CheckBox_6); break;
    case 44: v = ifMade(m.CheckBox_6, m.Edit_6); break;
    case 45: v = testFlag(m.CheckBox_7); break;
    case 46: v = ifMade(m.CheckBox_7, m.Edit_7); break;
    case 47: v = testFlag(m.CheckBox_8); break;
    case 48: v = ifMade(m.CheckBox_8, m.Edit_8a); break;
    case 49: v = ifMade(m.CheckBox_8, m.Edit_8s); break;
    case 50: v = ifMade(m.CheckBox_8, m.Edit_8c); break;
    case 51:
        // The water/cement ratio is computed from the fields as (water − absorption) / cement,
        // e.g. 180, 10 and 340 give 170 / 340 = 0.5.
        v = ifMade(m.CheckBox_8,
                   FormatNumber(10, true, SafeDivide(num(m.Edit_8a) - num(m.Edit_8s), num(m.Edit_8c))));
        break;
    case 52: v = testFlag(m.CheckBox_9); break;
    case 53: v = ifMade(m.CheckBox_9, m.Edit_9); break;
    case 54: v = testFlag(m.CheckBox_10); break;
    case 55: v = ifMade(m.CheckBox_10, m.Edit_10); break;
    case 56: v = testFlag(m.CheckBox_11); break;
    case 57: v = ifMade(m.CheckBox_11, m.Edit_11p); break;
    case 58: v = ifMade(m.CheckBox_11, m.Edit_11v); break;
    // Hardened density is weight over volume, e.g. 8.1 over 0.003375 gives 2400. It is formatted
    // with first argument 1, where the other computed rows use 10.
    case 59: v = ifMade(m.CheckBox_11, FormatNumber(1, true, SafeDivide(num(m.Edit_11p), num(m.Edit_11v)))); break;
    case 60: v = testFlag(m.CheckBox_12); break;
    default: break;
    }
    // Filled only when the compressive-strength test is marked; otherwise rows 61..72 stay empty.
    // For example, n = 66 gives age 1 and part 1, so Edit_12q1, and part 3 averages the two
    // specimens with meanText.
    if (n >= 61 && n <= 72 && m.CheckBox_12) {
        const int age = (n - 61) / 4;
        const int part = (n - 61) % 4;
        const int days[3] = {m.SpinEdit_12s, m.SpinEdit_12q, m.SpinEdit_12v};
        const QString *first[3] = {&m.Edit_12s1, &m.Edit_12q1, &m.Edit_12v1};
        const QString *second[3] = {&m.Edit_12s2, &m.Edit_12q2, &m.Edit_12v2};
        switch (part) {
        case 0: v = QString::number(days[age]); break;
        case 1: v = *first[age]; break;
        case 2: v = *second[age]; break;
        default: v = meanText(*first[age], *second[age]); break;
        }
    }
    switch (n) {
    case 73: v = m.Edit_Targa; break;
    case 74: v = m.Edit_Cantiere; break;
    case 75: v = m.Edit_NOrd; break;
    case 76: v = m.ComboBox_ClsClor; break;
    case 77: v = m.ComboBox_ClsEspo2; break;
    case 78: v = m.ComboBox_ClsEspo3; break;
    case 79: v = ExposureClassesText(m); break;
    case 80: v = m.ComboBox_ClsRes; break;
    case 81: v = OutOfToleranceComponents(m); break;
    case 82:
    case 83:
    case 84: {
        // Target, loaded total and error come from one WeighingTotalsOf call and are formatted
        // with the installation's weight or percentage codes. An error that IsZeroError accepts
        // leaves row 84 empty rather than printing 0%.
        const MixNumberCodes codes = CurrentMixNumberCodes();
        const WeighingTotals t = WeighingTotalsOf(m, codes);
        if (n == 82)
            v = FormatNumber(codes.weights, true, t.target);
        else if (n == 83)
            v = FormatNumber(codes.weights, true, t.loaded);
        else if (!IsZeroError(t.errorPercent))
            v = FormatNumber(codes.percentages, false, t.errorPercent) + QStringLiteral("%");
        break;
    }
    case 85:
    // Row 85 gets the verdict and row 86 the criteria; both share the year cache above.
    case 86: v = ClassConformityAtLoad(m, n == 86); break;
    default: break;
    }
    // Applied after all switches so that rows 87..240 can never show a real value.
    if (n > kHeaderCatalogueRows && n <= 240)
        v = QStringLiteral("-");
    return TrimText(v);
}

// Captions indexed n − 1; any n outside 1..kComponentCatalogueRows gives empty text.
QString ComponentCaption(int n)
{
    static const char *const caps[kComponentCatalogueRows] = {
        "Componenti", "% Mix", "Assorbimento", "Peso SSA", "Peso secco", "Tot. P. secco", "Tot. P. SSA",
        "Umidità", "Inerti Umidi", "P.Progressive", "P.Caricata", "Errore %", "% Caricata", "Acqua da umidità",
        "Fuori tolleranza"};
    if (n < 1 || n > kComponentCatalogueRows)
        return QString();
    return QString::fromUtf8(caps[n - 1]);
}

QString ComponentValue(int n, int row, const LoadedMix &m)
{
    // Grid row 0 and rows from kMixGridRows up are refused along with out-of-range n. The
    // tolerance row is computed by ToleranceMark, and every other row is the grid cell (n, row),
    // trimmed.
    if (n < 1 || n > kComponentCatalogueRows || row < 1 || row >= kMixGridRows)
        return QString();
    if (n == kComponentToleranceRow)
        return ToleranceMark(row, m);
    return TrimText(m.cell(n, row));
}

TextAlignment ComponentDefaultAlignment(int n)
{
    // Name, % Mix and SSA weight are left-aligned. Every other n, including out-of-range ones, is
    // right-aligned.
    return (n == 1 || n == 2 || n == 4) ? AlignLeftText : AlignRightText;
}

// For example, grid row 9 in table 3 lies 9 − 8 = 1 step below the table's placement, and grid row
// 1 in table 0 lies 0 steps below. Tables 1 and 2 are single rows and are not shifted, and any
// index above 2 is treated as table 3.
DetailRowSpan DetailTableRows(int table)
{
    switch (table) {
    case 0: return {1, 5, 1};
    case 1: return {6, 6, -1};
    case 2: return {7, 7, -1};
    default: return {8, 10, 8};
    }
}

// Names follow the same indices, and any index above 2 gives the admixture table.
QString DetailTableName(int table)
{
    switch (table) {
    case 0: return QStringLiteral("Aggregati");
    case 1: return QStringLiteral("Cemento");
    case 2: return QStringLiteral("Acqua");
    default: return QStringLiteral("Additivo");
    }
}

// Each placeholder is replaced at its first occurrence by lines[i − 1], or by empty text when the
// list is shorter, so a three-line letterhead blanks placeholders 4..8. Replacement runs from 1 to
// 8 on the string as it changes.
QString ExpandLetterheadPlaceholders(const QString &text, const QStringList &lines)
{
    if (!text.contains(QLatin1String("[RigaInd")))
        return text;
    QString out = text;
    for (int i = 1; i <= 8; ++i) {
        const QString ph = QStringLiteral("[RigaInd") + QString::number(i) + QStringLiteral("]");
        const qsizetype at = out.indexOf(ph);
        if (at >= 0)
            out.replace(at, ph.size(), i - 1 < lines.size() ? lines[i - 1] : QString());
    }
    return out;
}

QString ExpandLetterheadPlaceholders(const QString &text)
{
    // Uses the letterhead lines kept in MixGlobal().
    return ExpandLetterheadPlaceholders(text, MixGlobal().letterhead);
}
