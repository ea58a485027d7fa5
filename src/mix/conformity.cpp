/*
 * Turns a year's record files into strength-conformity verdicts per class. AssessYearConformity
 * reads each record file of the year folder into a LoadedMix and hands the list to
 * AssessConformityOf. That function keeps loads up to the given day and of the chosen class, takes
 * each load's result at the requested age through LoadClassCode and LoadStrengthAt, groups them by
 * class code and assesses each group with AssessClassConformity. The statistics and verdict held
 * in each ClassConformity then feed the text helpers and the two grids, whose rows follow the
 * sorted class list.
 */
#include "mix/conformity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/paramfile.h"
#include "platform/fileread.h"

namespace {

// Strengths and σ as the entry window shows the test means (two decimals).
QString strengthText(double v)
{
    return FormatNumber(10, false, v);
}

// Orders results by whole day, ignoring the time part, then by note number as an integer when both
// parse. Otherwise it orders by plain text. For example, "9" comes before "10" on the same day,
// while "9a" and "10" compare as text.
bool resultBefore(const StrengthResult &a, const StrengthResult &b)
{
    const double da = std::floor(a.date), db = std::floor(b.date);
    if (da != db)
        return da < db;
    bool okA = false, okB = false;
    const qlonglong na = a.number.toLongLong(&okA), nb = b.number.toLongLong(&okB);
    if (okA && okB && na != nb)
        return na < nb;
    return a.number < b.number;
}

} // namespace

bool CharacteristicStrengthOf(const QString &code, double &fck)
{
    // The first pattern takes "R30", "Rck 30" or "r 27,5". The second takes a class written
    // "C25/30" or "LC25/30", and its capture is the figure after the slash.
    static const QRegularExpression rck(QStringLiteral("^\\s*R(?:ck)?\\s*(\\d+(?:[.,]\\d+)?)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cls(QStringLiteral("^\\s*L?C\\s*\\d+(?:[.,]\\d+)?\\s*/\\s*(\\d+(?:[.,]\\d+)?)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = rck.match(code);
    if (!m.hasMatch())
        m = cls.match(code);
    if (!m.hasMatch())
        return false;
    QString digits = m.captured(1);
    // A decimal comma is accepted: "27,5" parses as 27.5.
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = digits.toDouble(&ok);
    // A zero figure such as "R0" counts as no strength, so a class never gets fck 0.
    if (!ok || v <= 0)
        return false;
    fck = v;
    return true;
}

QString LoadClassCode(const LoadedMix &m)
{
    // The strength list is used unless only "a composizione richiesta" is chosen. A record with
    // neither radio button set therefore still reads its strength class.
    const bool strength = m.RadioButton_Pgar || !m.RadioButton_Crich;
    const QStringList items = strength ? StrengthClassItems(m, NotBlank(m.strengthNames))
                                       : DosageClassItems(m, NotBlank(m.dosageNames));
    const int index = strength ? m.ComboBox_R15 : m.ComboBox_D150;
    // An index outside the list gives an empty code, and all such loads fall into one class with
    // no fck.
    if (index < 0 || index >= items.size())
        return QString();
    return items[index].trimmed();
}

bool LoadStrengthAt(const LoadedMix &m, int age, double &value)
{
    if (!m.CheckBox_12)
        return false;
    // Position i pairs each test age with its two specimen fields (7, 14 and 28 days by default).
    // The loop below checks every position, so a duplicated age takes the first one that has a
    // usable specimen.
    const int days[3] = {m.SpinEdit_12s, m.SpinEdit_12q, m.SpinEdit_12v};
    const QString *first[3] = {&m.Edit_12s1, &m.Edit_12q1, &m.Edit_12v1};
    const QString *second[3] = {&m.Edit_12s2, &m.Edit_12q2, &m.Edit_12v2};
    for (int i = 0; i < 3; ++i) {
        if (days[i] != age)
            continue;
        double sum = 0;
        int n = 0;
        for (const QString *t : {first[i], second[i]}) {
            if (IsBlank(*t))
                continue;
            const double v = ParseNumberQuiet(*t, 26);
            // Blank, unparsable or non-positive specimens are skipped. With specimens 31.0 and
            // blank, value is 31.0; with 31.0 and 33.0 it is 32.0.
            if (v > 0) {
                sum += v;
                ++n;
            }
        }
        if (n > 0) {
            value = sum / n;
            return true;
        }
    }
    return false;
}

ClassConformity AssessClassConformity(const QString &code, QList<StrengthResult> results)
{
    ClassConformity c;
    c.code = code;
    // The results are sorted so that the groups of three used for initial production are
    // consecutive loads in date order.
    std::stable_sort(results.begin(), results.end(), resultBefore);
    c.results = results;
    c.count = int(results.size());
    c.hasFck = CharacteristicStrengthOf(code, c.fck);
    if (c.count > 0) {
        double sum = 0;
        c.minimum = results.front().value;
        for (const StrengthResult &r : results) {
            sum += r.value;
            c.minimum = std::min(c.minimum, r.value);
        }
        c.mean = sum / c.count;
        if (c.count >= 2) {
            double ss = 0;
            for (const StrengthResult &r : results)
                ss += (r.value - c.mean) * (r.value - c.mean);
            // Sample deviation with n − 1. For results 30, 32 and 34 the mean is 32, ss is 8 and
            // sigma is sqrt(8 / 2) = 2.
            c.sigma = std::sqrt(ss / (c.count - 1));
        }
    }
    // The stage depends only on the count, and it is set even when the class cannot be assessed.
    c.stage = c.count >= kConformityContinuousResults ? ProductionStage::Continuous : ProductionStage::Initial;
    if (!c.hasFck) {
        c.verdict = ConformityVerdict::NoStrength;
        return c;
    }
    // Example with fck 30: every result must be at least 26. Initial production needs a mean of
    // 34. In continuous production with sigma 2.5, sigma is raised to 3, so 30 + 1.48 · 3 = 34.44.
    c.individualRequired = c.fck - kConformityMargin;
    if (c.stage == ProductionStage::Continuous) {
        c.sigmaUsed = std::max(c.sigma, kConformityMinSigma);
        c.meanRequired = c.fck + kConformitySigmaFactor * c.sigmaUsed;
    } else {
        c.meanRequired = c.fck + kConformityMargin;
    }
    // The required values are already filled in here, but meanOk and individualOk stay false for
    // too few results.
    if (c.count < kConformityMinResults) {
        c.verdict = ConformityVerdict::TooFewResults;
        return c;
    }

    // Criterion 2: every result at least fck − 4.
    c.individualOk = true;
    for (const StrengthResult &r : results) {
        if (r.value < c.individualRequired) {
            c.individualOk = false;
            c.failing.append({r, QStringLiteral("risultato ") + strengthText(r.value) + QStringLiteral(" < ") +
                                     strengthText(c.individualRequired)});
        }
    }
    // Criterion 1: the mean. Initial production judges each group of three
    // consecutive results (results of an incomplete last group only face
    // criterion 2); continuous production the mean of all results.
    if (c.stage == ProductionStage::Continuous) {
        c.meanAssessed = c.mean;
        c.meanOk = c.mean >= c.meanRequired;
    } else {
        c.meanOk = true;
        c.meanAssessed = -1;
        // Groups start at 0, 3, 6, and so on. With 7 results the groups are 0–2 and 3–5, and
        // result 6 is judged only by the individual criterion.
        for (int g = 0; g + kConformityMinResults <= c.count; g += kConformityMinResults) {
            double sum = 0;
            for (int i = g; i < g + kConformityMinResults; ++i)
                sum += results[i].value;
            const double groupMean = sum / kConformityMinResults;
            // meanAssessed starts at −1 as a marker for "no group yet", then keeps the lowest
            // group mean, which is the figure the grid shows.
            if (c.meanAssessed < 0 || groupMean < c.meanAssessed)
                c.meanAssessed = groupMean;
            if (groupMean < c.meanRequired) {
                c.meanOk = false;
                // A load that also failed the individual criterion appears twice in failing, once
                // for each reason.
                for (int i = g; i < g + kConformityMinResults; ++i)
                    c.failing.append({results[i], QStringLiteral("media del gruppo ") + strengthText(groupMean) +
                                                      QStringLiteral(" < ") + strengthText(c.meanRequired)});
            }
        }
    }
    // The two criteria append in different orders, so re-sorting brings the failing list back into
    // date order. The stable sort keeps a load's individual reason before its group reason.
    std::stable_sort(c.failing.begin(), c.failing.end(),
                     [](const FailingLoad &a, const FailingLoad &b) { return resultBefore(a.result, b.result); });
    c.verdict = c.meanOk && c.individualOk ? ConformityVerdict::Conforming : ConformityVerdict::NotConforming;
    return c;
}

YearConformity AssessConformityOf(const QList<LoadedMix> &records, int year, int age, double upToDate,
                                  const QString &onlyClass)
{
    YearConformity y;
    y.year = year;
    y.age = age;
    y.records = int(records.size());
    std::map<QString, QList<StrengthResult>> byClass;
    for (const LoadedMix &m : records) {
        // Only the day parts are compared, so a load at any time on the cut-off day still counts.
        if (upToDate > 0 && std::floor(m.DateTimePicker1) > std::floor(upToDate))
            continue;
        const QString code = LoadClassCode(m);
        if (!onlyClass.isEmpty() && code != onlyClass)
            continue;
        double v = 0;
        // Loads without compressive tests or without a specimen at this age are left out, but they
        // still count in records.
        if (!LoadStrengthAt(m, age, v))
            continue;
        byClass[code].append({m.number, m.DateTimePicker1, v});
    }
    // std::map yields the classes in code order. The stable sort below keeps that order among
    // classes with equal fck.
    for (auto &[code, results] : byClass)
        y.classes.append(AssessClassConformity(code, results));
    // Classes with an fck come first, by rising fck and then by code. Classes with no fck follow,
    // by code.
    std::stable_sort(y.classes.begin(), y.classes.end(), [](const ClassConformity &a, const ClassConformity &b) {
        if (a.hasFck != b.hasFck)
            return a.hasFck;
        if (a.hasFck && a.fck != b.fck)
            return a.fck < b.fck;
        return a.code < b.code;
    });
    return y;
}

YearConformity AssessYearConformity(int year, int age, double upToDate, const QString &onlyClass)
{
    QList<LoadedMix> records;
    int unreadable = 0;
    const QDir dir(YearFolder(year));
    // Files are listed by name, which only affects the order in which the records are appended.
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("MixCar_*.Rmc")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &fi : files) {
        const ReadResult file = ReadFileWhole(fi.absoluteFilePath(), MaxReadBytes);
        if (!file.ok) {
            ++unreadable;
            continue;
        }
        LoadedMix m;
        bool bad = false;
        ParseRecordBytes(file.bytes, m, bad); // a damaged number reads as 0, as in the yearly lists
        records.append(m);
    }
    YearConformity y = AssessConformityOf(records, year, age, upToDate, onlyClass);
    // Unreadable files count among the record files, so records covers every matching file in the
    // folder.
    y.records += unreadable;
    y.unreadable = unreadable;
    return y;
}

QString ConformityVerdictText(ConformityVerdict v)
{
    switch (v) {
    case ConformityVerdict::Conforming: return QStringLiteral("Conforme");
    case ConformityVerdict::NotConforming: return QStringLiteral("Non conforme");
    case ConformityVerdict::TooFewResults: return QStringLiteral("Risultati insufficienti");
    case ConformityVerdict::NoStrength: return QStringLiteral("Non valutabile (classe senza resistenza)");
    }
    return QString();
}

QString ProductionStageText(ProductionStage s)
{
    return s == ProductionStage::Continuous ? QStringLiteral("Continua") : QStringLiteral("Iniziale");
}

QString ConformitySummaryText(const ClassConformity &c)
{
    // For example, "Conforme - risultati 3, media 32,00, σ 2,00 N/mmq". The unit is left out when
    // there are no results.
    QString s = ConformityVerdictText(c.verdict) + QStringLiteral(" - risultati ") + QString::number(c.count);
    if (c.count > 0)
        s += QStringLiteral(", media ") + strengthText(c.mean);
    if (c.count >= 2)
        s += QString::fromUtf8(", σ ") + strengthText(c.sigma);
    if (c.count > 0)
        s += QStringLiteral(" N/mmq");
    return s;
}

TextGrid ConformityClassGrid(const YearConformity &y)
{
    TextGrid g;
    g.rows.append({QStringLiteral("Classe"), QStringLiteral("fck N/mmq"), QStringLiteral("Risultati"),
                   QStringLiteral("Media"), QStringLiteral("Scarto q.m."), QStringLiteral("Minimo"),
                   QStringLiteral("Produzione"), QStringLiteral("Media richiesta"), QStringLiteral("Media valutata"),
                   QStringLiteral("Minimo richiesto"), QStringLiteral("Esito")});
    for (const ClassConformity &c : y.classes) {
        QStringList row(ConfColCount_);
        row[ConfColClass] = c.code;
        row[ConfColFck] = c.hasFck ? strengthText(c.fck) : QString();
        row[ConfColCount] = QString::number(c.count);
        row[ConfColMean] = c.count > 0 ? strengthText(c.mean) : QString();
        row[ConfColSigma] = c.count >= 2 ? strengthText(c.sigma) : QString();
        row[ConfColMin] = c.count > 0 ? strengthText(c.minimum) : QString();
        // Stage and required or assessed values are shown only for classes that reached a verdict
        // from the criteria, which avoids printing the placeholders of unassessed classes.
        const bool assessed = c.hasFck && c.count >= kConformityMinResults;
        row[ConfColStage] = assessed ? ProductionStageText(c.stage) : QString();
        row[ConfColMeanRequired] = assessed ? strengthText(c.meanRequired) : QString();
        row[ConfColMeanAssessed] = assessed ? strengthText(c.meanAssessed) : QString();
        row[ConfColMinRequired] = assessed ? strengthText(c.individualRequired) : QString();
        row[ConfColVerdict] = ConformityVerdictText(c.verdict);
        g.rows.append(row);
    }
    return g;
}

TextGrid ConformityFailingGrid(const YearConformity &y)
{
    TextGrid g;
    g.rows.append({QStringLiteral("Classe"), QStringLiteral("DdT"), QStringLiteral("Data"),
                   QStringLiteral("Risultato"), QStringLiteral("Motivo")});
    // Failing loads are listed class by class in the class grid's order, and by date within each
    // class.
    for (const ClassConformity &c : y.classes)
        for (const FailingLoad &f : c.failing)
            g.rows.append({c.code, f.result.number, DateToText(f.result.date), strengthText(f.result.value),
                           f.reason});
    return g;
}
