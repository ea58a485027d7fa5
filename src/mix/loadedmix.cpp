/*
 * Holds the loaded-mix model of the entry window and the fixed choice lists it offers. It turns
 * "|"-separated class-name lists into combo items, resets a record or just its tests to defaults,
 * and lists every stored field as name and text through the record field tables. The current
 * record is a single static instance. It is registered with the program-state reset, so tests can
 * bring it back to defaults.
 */
#include "mix/loadedmix.h"

#include "foundation/numbers.h"
#include "mix/mixrecordfields.h"
#include "foundation/programstate.h"

// The trailing "|" yields no extra item: ClassNameItems stops at the end of the text, so each list
// gives nine items.
const QString kDefaultStrengthNames = QStringLiteral("R15|R20|R25|R30|R35|R40|R45|R50|R55|");
const QString kDefaultDosageNames = QStringLiteral("D150|D200|D250|D300|D350|D400|D450|D500|D550|");

LoadedMix &CurrentLoadedMix()
{
    // A function-local static is created on first use, so every caller shares the one record.
    static LoadedMix m;
    return m;
}

void ResetCurrentLoadedMix()
{
    CurrentLoadedMix() = LoadedMix();
}

// Runs at static initialisation, so ResetCurrentLoadedMix joins the state resets before main
// starts.
[[maybe_unused]] static const bool resetCurrentLoadedMixRegistered = RegisterStateReset(&ResetCurrentLoadedMix);

QStringList ConsistencyClassItems()
{
    return {QStringLiteral(" S1 (1-4)"), QStringLiteral(" S2 (5-9)"), QStringLiteral(" S3 (10-15)"),
            QStringLiteral(" S4 (16-21)"), QStringLiteral(" S5 ( > 21)")};
}

QStringList ExposureClassItems()
{
    return {QStringLiteral("X0"),  QStringLiteral("XC1"), QStringLiteral("XC2"), QStringLiteral("XC3"),
            QStringLiteral("XC4"), QStringLiteral("XD1"), QStringLiteral("XD2"), QStringLiteral("XD3"),
            QStringLiteral("XS1"), QStringLiteral("XS2"), QStringLiteral("XS3"), QStringLiteral("XF1"),
            QStringLiteral("XF2"), QStringLiteral("XF3"), QStringLiteral("XF4"), QStringLiteral("XA1"),
            QStringLiteral("XA2"), QStringLiteral("XA3")};
}

QStringList CementClassItems()
{
    return {QStringLiteral("CEM 32,5"), QStringLiteral("CEM 42,5"), QStringLiteral("CEM 52,5")};
}

// Splits on "|", trimming each field and showing an empty one as "-". A missing last bar still
// closes the last field. For example, "R15||R25|" gives "R15", "-" and "R25"; an empty list gives
// no items; "|" gives a single "-".
QStringList ClassNameItems(const QString &list)
{
    QStringList items;
    qsizetype start = 0;
    while (start < list.size()) {
        qsizetype bar = list.indexOf(QLatin1Char('|'), start);
        if (bar < 0)
            bar = list.size();
        const QString field = list.mid(start, bar - start).trimmed();
        items.append(field.isEmpty() ? QStringLiteral("-") : field);
        start = bar + 1;
    }
    return items;
}

static QStringList classItems(const QString &names, bool custom, const QString &defaults)
{
    // A list of only spaces or bars counts as blank here only when it is all spaces. "|" is not
    // blank and gives one "-" item.
    if (custom && !names.trimmed().isEmpty())
        return ClassNameItems(names);
    return ClassNameItems(defaults);
}

QStringList StrengthClassItems(const LoadedMix &m, bool custom)
{
    return classItems(m.strengthNames, custom, kDefaultStrengthNames);
}

QStringList DosageClassItems(const LoadedMix &m, bool custom)
{
    return classItems(m.dosageNames, custom, kDefaultDosageNames);
}

static double dayNumberOf(const QDateTime &dt)
{
    // Day number counted from 30 December 1899, with the time as a fraction of a day. For example,
    // 1 January 1900 at 12:00 gives 2 + 43200000 / 86400000 = 2.5.
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(dt.date());
    const int ms = dt.time().msecsSinceStartOfDay();
    return double(days) + double(ms) / 86400000.0;
}

void ResetMixTests(LoadedMix &m)
{
    m.CheckBox_6 = m.CheckBox_7 = m.CheckBox_8 = m.CheckBox_9 = false;
    m.CheckBox_10 = m.CheckBox_11 = m.CheckBox_12 = false;
    for (QString *f : {&m.Edit_6, &m.Edit_7, &m.Edit_8a, &m.Edit_8s, &m.Edit_8c, &m.Edit_9, &m.Edit_10,
                       &m.Edit_11p, &m.Edit_11v, &m.Edit_12s1, &m.Edit_12s2, &m.Edit_12q1, &m.Edit_12q2,
                       &m.Edit_12v1, &m.Edit_12v2})
        f->clear();
    // These are the default ages that LoadStrengthAt compares with the age being assessed.
    m.SpinEdit_12s = 7;
    m.SpinEdit_12q = 14;
    m.SpinEdit_12v = 28;
    m.testRatio = 0;
    m.testDensity = 0;
    m.testMean = {};
    m.Label_8rp.clear();
    m.Label_11d.clear();
    m.Label_12r1.clear();
    m.Label_12r2.clear();
    m.Label_12r3.clear();
}

void ClearUntickedTests(LoadedMix &m)
{
    // Each test's fields are cleared only when its box is unticked. Computed values and labels are
    // left as they are.
    if (!m.CheckBox_6)
        m.Edit_6.clear();
    if (!m.CheckBox_7)
        m.Edit_7.clear();
    if (!m.CheckBox_8) {
        m.Edit_8a.clear();
        m.Edit_8s.clear();
        m.Edit_8c.clear();
    }
    if (!m.CheckBox_9)
        m.Edit_9.clear();
    if (!m.CheckBox_10)
        m.Edit_10.clear();
    if (!m.CheckBox_11) {
        m.Edit_11p.clear();
        m.Edit_11v.clear();
    }
    if (!m.CheckBox_12) {
        for (QString *f : {&m.Edit_12s1, &m.Edit_12s2, &m.Edit_12q1, &m.Edit_12q2, &m.Edit_12v1, &m.Edit_12v2})
            f->clear();
    }
}

void ResetLoadedMix(LoadedMix &m, const QString &revisionNumber, double revisionDate,
                    const QString &strengthNames, const QString &dosageNames, const QDateTime &now)
{
    m.Edit_Rev = revisionNumber;
    m.DateTimePicker_Rev = revisionDate;
    m.strengthNames = strengthNames;
    m.dosageNames = dosageNames;
    // Percentages and moistures restart as "0.0", while the loaded weights restart empty.
    for (auto &t : m.Edit_Mix)
        t = QStringLiteral("0.0");
    for (auto &t : m.Edit_Um)
        t = QStringLiteral("0.0");
    for (auto &t : m.Edit_Ps)
        t.clear();
    for (QString *f : {&m.Edit_DosR, &m.Edit_Dim, &m.Edit1, &m.Edit2, &m.Edit3, &m.Edit7, &m.Edit8,
                       &m.Edit_TotForn, &m.Edit_MixMod, &m.Edit_InsDa, &m.Edit_ModDa, &m.Edit_Cli,
                       &m.Edit_Targa, &m.Edit_Cantiere, &m.Edit_NOrd, &m.ComboBox_ClsClor, &m.ComboBox_ClsEspo2,
                       &m.ComboBox_ClsEspo3, &m.ComboBox_ClsRes})
        f->clear();
    // One cubic metre, trip 1 of 1, and gauge 100 are the defaults of a new load.
    m.Edit_TotMc = QStringLiteral("1");
    m.Edit4 = QStringLiteral("1");
    m.Edit5 = QStringLiteral("1");
    m.Edit6 = QStringLiteral("100");
    m.ComboBox_R15 = 0;
    m.ComboBox_ClsCons = 0;
    m.ComboBox_ClsEspo = 0;
    m.ComboBox_D150 = 0;
    // Resetting to "a prestazione garantita" makes LoadClassCode read the strength list at index
    // 0.
    m.RadioButton_Pgar = true;
    m.RadioButton_Crich = false;
    m.ComboBox_325 = 0;
    m.ComboBox_Dim = 0;
    m.RadioButton_TsAcon = true;
    m.RadioButton_TsAsenza = false;
    // The load date and time are taken from `now` as a day number. The hour and minute edit fields
    // repeat the time as text.
    m.DateTimePicker1 = dayNumberOf(now);
    m.Edit_Ore = FormatNumber(0, false, now.time().hour());
    m.Edit_Min = FormatNumber(0, false, now.time().minute());
    // The tests are reset last, so the ages and computed values always return to their defaults,
    // whatever was stored.
    ResetMixTests(m);
}

QList<QPair<QString, QString>> LoadedMixFieldList(const LoadedMix &m)
{
    QList<QPair<QString, QString>> out;
    LoadedMix &mm = const_cast<LoadedMix &>(m); // read only
    // The ordinary fields come first, then the reserved fields, in the order of the two field
    // tables.
    for (const RecordField &f : RecordFields())
        out.append({QLatin1String(f.name), RecordFieldText(f, mm)});
    for (const RecordField &f : RecordReservedFields())
        out.append({QLatin1String(f.name), RecordFieldText(f, mm)});
    return out;
}

QStringList ChlorideClassItems()
{
    return {QString(), QStringLiteral("Cl 1,0"), QStringLiteral("Cl 0,40"), QStringLiteral("Cl 0,20"),
            QStringLiteral("Cl 0,10")};
}

QStringList ConcreteStrengthClassItems()
{
    return {QString(),
            QStringLiteral("C8/10"),   QStringLiteral("C12/15"),  QStringLiteral("C16/20"),  QStringLiteral("C20/25"),
            QStringLiteral("C25/30"),  QStringLiteral("C28/35"),  QStringLiteral("C30/37"),  QStringLiteral("C32/40"),
            QStringLiteral("C35/45"),  QStringLiteral("C40/50"),  QStringLiteral("C45/55"),  QStringLiteral("C50/60"),
            QStringLiteral("C55/67"),  QStringLiteral("C60/75"),  QStringLiteral("C70/85"),  QStringLiteral("C80/95"),
            QStringLiteral("C90/105"), QStringLiteral("C100/115")};
}

QString ExposureClassesText(const LoadedMix &m)
{
    const QStringList items = ExposureClassItems();
    QStringList out;
    // An index outside the list adds no first class, so only the extra classes are joined.
    if (m.ComboBox_ClsEspo >= 0 && m.ComboBox_ClsEspo < items.size())
        out.append(items[m.ComboBox_ClsEspo].trimmed());
    for (const QString *extra : {&m.ComboBox_ClsEspo2, &m.ComboBox_ClsEspo3}) {
        const QString t = extra->trimmed();
        // Extra classes that are blank or repeat one already listed are skipped. For example,
        // "XC1", "XC1" and "XD1" give "XC1, XD1".
        if (!t.isEmpty() && !out.contains(t))
            out.append(t);
    }
    out.removeAll(QString());
    return out.join(QStringLiteral(", "));
}
