/*
 * Runs the dialog where one mix record (a LoadedMix) is entered, viewed, recalculated and printed.
 * Tables of member pointers tie the form's widgets, found by object name, to fields of the record.
 * readFields copies widgets into the record and showModel copies the record back while m_updating
 * is set, so the change handlers it wakes return at once. prepare must run before each showing: it
 * loads the record file for the current number and year, loads the table of its selection, sets
 * what the mode allows and calculates. After that, a watched edit field is checked, reformatted
 * and handled when it is left (through eventFilter), and buttons, lists and ticks recalculate,
 * reload the table or only read fields. A painting delegate colours the result grid, print actions
 * go through hooks set from outside, and window placement and scaling are handled when the window
 * is shown and closed.
 */
#include "mix/ui/eddati.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "app/shellservices.h"
#include "foundation/ui/windowplacement.h"
#include "foundation/colours.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "foundation/ui/gradientpanel.h"
#include "foundation/ui/windowsetup.h"
#include "mix/activitylog.h"
#include "mix/mixcalc.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/ssatable.h"
#include "mix/ui/legmix.h"
#include "ui_eddati.h"

namespace {

// The window handed out by MixEntryWindow; nullptr until SetMixEntryWindow stores one.
TForm_EdDati *g_window = nullptr;
// Print and template callbacks; any of them may be empty, so every use below tests it first, and
// prepare disables the buttons whose callback is missing.
MixEntryPrintHooks g_printHooks;

// Base colour of a watched edit field while it has the focus; eventFilter sets it on FocusIn and
// drops it on FocusOut.
const QColor kEditingColour(255, 210, 210);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kMaroon(128, 0, 0);

// Format code given to ParseNumber and ReformatNumber for test readings; being non-negative,
// fieldCode passes it through unchanged.
constexpr int kFormatTests = 26;

// Largest values accepted (in either sign): a truck mixer carries some 12 m³
// and 30 t, so these are far beyond any real load yet keep a mistyped or
// damaged number off the record and the paper.
constexpr double kLimitVolume = 100;      // m³ of one load
constexpr double kLimitWeight = 100000;   // kg of one component
constexpr double kLimitPercent = 100;     // percentages and moistures
constexpr double kLimitSize = 1000;       // maximum aggregate size, mm
constexpr double kLimitTest = 100000;     // test readings (kg, kg/m³, cm, %, °C, N/mm²)
// Object name of the dialog and the key under which showEvent reads and done writes its placement.
const QString kWindowName = QStringLiteral("Form_EdDati");

// Pairs a widget's object name with a LoadedMix member, so readFields and showModel can walk a
// table instead of naming each field; the name must match the form's object name, and a widget
// that findChild cannot find is skipped in both directions.
struct TextBinding
{
    const char *name;
    QString LoadedMix::*member;
};

// Edit fields bound one to one to a text of the record.
const TextBinding kTextFields[] = {
    {"Edit_Ore", &LoadedMix::Edit_Ore},       {"Edit_Min", &LoadedMix::Edit_Min},
    {"Edit_DosR", &LoadedMix::Edit_DosR},     {"Edit_Dim", &LoadedMix::Edit_Dim},
    {"Edit_TotMc", &LoadedMix::Edit_TotMc},   {"Edit2", &LoadedMix::Edit2},
    {"Edit3", &LoadedMix::Edit3},             {"Edit6", &LoadedMix::Edit6},
    {"Edit4", &LoadedMix::Edit4},             {"Edit5", &LoadedMix::Edit5},
    {"Edit1", &LoadedMix::Edit1},             {"Edit7", &LoadedMix::Edit7},
    {"Edit8", &LoadedMix::Edit8},             {"Edit_Rev", &LoadedMix::Edit_Rev},
    {"Edit_TotForn", &LoadedMix::Edit_TotForn}, {"Edit_MixMod", &LoadedMix::Edit_MixMod},
    {"Edit_InsDa", &LoadedMix::Edit_InsDa},   {"Edit_ModDa", &LoadedMix::Edit_ModDa},
    {"Edit_Cli", &LoadedMix::Edit_Cli},       {"Edit_6", &LoadedMix::Edit_6},
    {"Edit_Targa", &LoadedMix::Edit_Targa},   {"Edit_Cantiere", &LoadedMix::Edit_Cantiere},
    {"Edit_NOrd", &LoadedMix::Edit_NOrd},
    {"Edit_7", &LoadedMix::Edit_7},           {"Edit_8a", &LoadedMix::Edit_8a},
    {"Edit_8s", &LoadedMix::Edit_8s},         {"Edit_8c", &LoadedMix::Edit_8c},
    {"Edit_9", &LoadedMix::Edit_9},           {"Edit_10", &LoadedMix::Edit_10},
    {"Edit_11p", &LoadedMix::Edit_11p},       {"Edit_11v", &LoadedMix::Edit_11v},
    {"Edit_12s1", &LoadedMix::Edit_12s1},     {"Edit_12s2", &LoadedMix::Edit_12s2},
    {"Edit_12q1", &LoadedMix::Edit_12q1},     {"Edit_12q2", &LoadedMix::Edit_12q2},
    {"Edit_12v1", &LoadedMix::Edit_12v1},     {"Edit_12v2", &LoadedMix::Edit_12v2},
};

// Captions written by the calculation and the tests.
const TextBinding kLabelFields[] = {
    {"Label49", &LoadedMix::Label49},       {"Label_Mix03", &LoadedMix::Label_Mix03},
    {"Label1", &LoadedMix::Label1},         {"Label_Acqua", &LoadedMix::Label_Acqua},
    {"Label_8rp", &LoadedMix::Label_8rp},   {"Label_11d", &LoadedMix::Label_11d},
    {"Label_12r1", &LoadedMix::Label_12r1}, {"Label_12r2", &LoadedMix::Label_12r2},
    {"Label_12r3", &LoadedMix::Label_12r3},
};

// Like TextBinding, for the checked state of radio buttons and check boxes, reached through
// QAbstractButton.
struct BoolBinding
{
    const char *name;
    bool LoadedMix::*member;
};

// Each radio button has its own member, so both of a pair are stored and restored separately.
const BoolBinding kBoolFields[] = {
    {"RadioButton_Pgar", &LoadedMix::RadioButton_Pgar},     {"RadioButton_Crich", &LoadedMix::RadioButton_Crich},
    {"RadioButton_TsAcon", &LoadedMix::RadioButton_TsAcon}, {"RadioButton_TsAsenza", &LoadedMix::RadioButton_TsAsenza},
    {"CheckBox_6", &LoadedMix::CheckBox_6},   {"CheckBox_7", &LoadedMix::CheckBox_7},
    {"CheckBox_8", &LoadedMix::CheckBox_8},   {"CheckBox_9", &LoadedMix::CheckBox_9},
    {"CheckBox_10", &LoadedMix::CheckBox_10}, {"CheckBox_11", &LoadedMix::CheckBox_11},
    {"CheckBox_12", &LoadedMix::CheckBox_12},
};

// Lists whose shown text is kept in the record (empty: not stated).
const TextBinding kComboTextFields[] = {
    {"ComboBox_ClsRes", &LoadedMix::ComboBox_ClsRes},     {"ComboBox_ClsClor", &LoadedMix::ComboBox_ClsClor},
    {"ComboBox_ClsEspo2", &LoadedMix::ComboBox_ClsEspo2}, {"ComboBox_ClsEspo3", &LoadedMix::ComboBox_ClsEspo3},
};

// Like TextBinding, for list indices and spin box values.
struct IntBinding
{
    const char *name;
    int LoadedMix::*member;
};

// Lists kept by index: readFields stores max(0, index), so an empty list (index -1) is stored as
// 0, and showModel clamps the stored index back into the list's range.
const IntBinding kComboFields[] = {
    {"ComboBox_325", &LoadedMix::ComboBox_325},       {"ComboBox_R15", &LoadedMix::ComboBox_R15},
    {"ComboBox_D150", &LoadedMix::ComboBox_D150},     {"ComboBox_ClsCons", &LoadedMix::ComboBox_ClsCons},
    {"ComboBox_Dim", &LoadedMix::ComboBox_Dim},       {"ComboBox_ClsEspo", &LoadedMix::ComboBox_ClsEspo},
};

// Spin box values, stored and restored as they are.
const IntBinding kSpinFields[] = {
    {"SpinEdit_12s", &LoadedMix::SpinEdit_12s},
    {"SpinEdit_12q", &LoadedMix::SpinEdit_12q},
    {"SpinEdit_12v", &LoadedMix::SpinEdit_12v},
};

// Day 0 of the record's day numbers: the whole part counts days from this date, the fraction is
// the time of day.
const QDate kDayZero(1899, 12, 30);

// Drops the time fraction with floor, so 2.75 gives kDayZero plus 2 days, and -0.5 gives one day
// before kDayZero rather than kDayZero itself.
QDate DateOfDayNumber(double day)
{
    return kDayZero.addDays(qint64(std::floor(day)));
}

// Keeps the fraction of the old value, so picking another date does not lose the stored time: a
// date 3 days after kDayZero with keepFraction 10.25 gives 3.25.
double DayNumberOfDate(const QDate &d, double keepFraction)
{
    const double frac = keepFraction - std::floor(keepFraction);
    return double(kDayZero.daysTo(d)) + frac;
}

// Whole days since kDayZero plus milliseconds since midnight over the 86400000 of a day; at noon
// the fraction is 0.5.
double DayNumberNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return double(kDayZero.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// Sets both WindowText, used by labels, and Text, used by edit fields, so one call colours either
// kind of widget.
void SetTextColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// Maps the calculation's error colour to a paint colour; Normal gives back the caller's own
// colour.
QColor ErrorQColor(MixErrorColour c, const QColor &normal)
{
    switch (c) {
    case MixErrorColour::Red:
        return kRed;
    case MixErrorColour::Green:
        return kGreen;
    case MixErrorColour::Normal:
        break;
    }
    return normal;
}

// Widths given in pixels at the normal type size (dynamic properties of the
// form); they grow with the type when the window scales its contents.
const char *const kBaseMaximumWidth = "baseMaximumWidth";
const char *const kBaseMinimumWidth = "baseMinimumWidth";

// Every widget carrying a base width property gets base × percent / 100 in integer arithmetic: a
// base of 120 at 125 % gives 150. The result is always worked out from the base, so scaling again
// does not compound.
void ScaleWidths(QWidget *window, int percent)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (const QVariant v = w->property(kBaseMaximumWidth); v.isValid())
            w->setMaximumWidth(v.toInt() * percent / 100);
        if (const QVariant v = w->property(kBaseMinimumWidth); v.isValid())
            w->setMinimumWidth(v.toInt() * percent / 100);
    }
}

} // namespace

// ---------------------------------------------------------------------------

MixEntryPrintHooks &MixPrintHooks()
{
    // Returned by reference, so callers fill in the hooks in place.
    return g_printHooks;
}

TForm_EdDati *MixEntryWindow()
{
    return g_window;
}

void SetMixEntryWindow(TForm_EdDati *window)
{
    g_window = window;
}

// ---------------------------------------------------------------------------

MixGridDelegate::MixGridDelegate(const LoadedMix &mix, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_mix(mix)
{
}

// The colour follows the column alone, except in the error column, where data rows 1 to
// kMixComponents take the colour the calculation gave component row-1; that column's heading row
// stays black.
QColor MixGridDelegate::textColour(const LoadedMix &mix, int col, int row)
{
    switch (col) {
    case MixColName:
    case MixColLoaded:
        return kBlue;
    case MixColSsa:
    case MixColDry:
        return kGreen;
    case MixColTotDry:
    case MixColTotSsa:
        return kMaroon;
    case MixColError:
        if (row >= 1 && row <= kMixComponents)
            return ErrorQColor(mix.errorColour[size_t(row - 1)], Qt::black);
        return Qt::black;
    default:
        return Qt::black;
    }
}

// The water row is tested first, so it never takes the odd-row colour even if it lies among the
// aggregate rows; the shading is then applied on top of whichever background was chosen.
QColor MixGridDelegate::backgroundColour(int col, int row)
{
    QColor bg = Qt::white;
    if (row == kMixWaterRow)
        bg = QColor(228, 239, 252);
    else if (row >= 1 && row <= kMixAggregates && row % 2 == 1)
        bg = GridOddRowColour();
    // The heading row and the row headings darkest, the component names less.
    if (row == 0 || col == 0)
        return ShadeColour(bg, -12);
    if (col == MixColName)
        return ShadeColour(bg, -6);
    return bg;
}

// Paints each cell itself: background, then light grey lines on the bottom and right edges only,
// which together with their neighbours draw the grid that setShowGrid(false) turns off. Headings
// are centred and may wrap, column 0 is left-aligned with a 2-pixel inset, the rest are centred.
void MixGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int col = index.column();
    const int row = index.row();
    // save and restore keep the pen and font set here from leaking into the next cell's painting.
    painter->save();
    painter->fillRect(option.rect, backgroundColour(col, row));
    painter->setPen(QColor(192, 192, 192));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    // The headings take their column's colour too, so that a colour reads as its column.
    painter->setPen(textColour(m_mix, col, row));
    painter->setFont(option.font);
    const QString text = index.data().toString();
    if (row == 0 && col > 0)
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
    else if (col == 0)
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    else
        painter->drawText(option.rect, Qt::AlignCenter, text);
    painter->restore();
}

// Used by resizeColumnsToContents and resizeRowsToContents in showGrid. For a heading of words A B
// C, the cuts give max(w(A), w(B C)) and max(w(A B), w(C)); the smallest of these and the one-line
// width, plus 8, becomes the column width, two lines high. A one-word heading has no cut and keeps
// its full width.
QSize MixGridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QFontMetrics fm(option.font);
    const QString text = index.data().toString();
    if (index.row() == 0 && index.column() > 0) {
        // Headings wrap on two lines at the blank that makes the column narrowest.
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int widest = fm.horizontalAdvance(text);
        for (int cut = 1; cut < words.size(); ++cut) {
            const int a = fm.horizontalAdvance(words.mid(0, cut).join(QLatin1Char(' ')));
            const int b = fm.horizontalAdvance(words.mid(cut).join(QLatin1Char(' ')));
            widest = std::min(widest, std::max(a, b));
        }
        return QSize(widest + 8, 2 * fm.height() + 4);
    }
    return QSize(fm.horizontalAdvance(text) + 6, fm.height() + 4);
}

// ---------------------------------------------------------------------------

TForm_EdDati::TForm_EdDati(QWidget *parent)
    : QDialog(parent)
    , m_mix(CurrentLoadedMix())
    , m_ui(std::make_unique<Ui::TForm_EdDati>())
{
    // setupUi comes first: every setUp step below looks widgets up by name.
    m_ui->setupUi(this);
    setObjectName(kWindowName);
    FillBackground(this, WindowColour());
    // The tab pages get the window colour as well as the dialog itself.
    m_pages = m_ui->PageControl1;
    for (int i = 0; i < m_pages->count(); ++i)
        FillBackground(m_pages->widget(i), WindowColour());
    // The page set-ups fill m_editUm, m_editMix and m_editPs, which the field rules below insert
    // directly, so they must run before those rules.
    setUpPage1();
    setUpPage2();
    setUpPage4();
    setUpPage5();
    setUpButtons();

    // Coming back to the first page re-enables its buttons and rereads the fields there.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { refreshPageButtons(); });

    // Every edit field turns pink while edited and is handled when left.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->installEventFilter(this);

    // Field rules: format code of the rewrite, what follows it and the
    // largest value a plant can weigh, pour or measure there.
    auto rule = [this](const QString &name, int code, int action, bool onEnter, double limit) {
        if (auto *e = findChild<QLineEdit *>(name))
            m_rules.insert(e, FieldRule{code, action, onEnter, limit});
    };
    // Codes of the installation are looked up when the field is left (-2 … -5).
    rule(QStringLiteral("Edit_TotMc"), -2, 1, true, kLimitVolume);
    // Moistures and mix percentages take the installation's percentage code and recalculate when
    // left or on Enter.
    for (int i = 0; i < 5; ++i) {
        m_rules.insert(m_editUm[i], FieldRule{-5, 1, true, kLimitPercent});
        m_rules.insert(m_editMix[i], FieldRule{-5, 1, true, kLimitPercent});
    }
    // The first seven weight fields take the weights code, the last three the admixture weights
    // code (see fieldCode).
    for (int k = 0; k < 10; ++k)
        m_rules.insert(m_editPs[k], FieldRule{k < 7 ? -3 : -4, 1, true, kLimitWeight});
    // The maximum size recalculates when left but not on Enter.
    rule(QStringLiteral("Edit_Dim"), 10, 1, false, kLimitSize);
    // Hour and minute are only read back when left; their limits 23 and 59 are checked as 0 to
    // limit, not by absolute value (see inputAcceptable).
    rule(QStringLiteral("Edit_Ore"), 0, 0, false, 23);
    rule(QStringLiteral("Edit_Min"), 0, 0, false, 59);
    // Single test readings are only read back when left.
    for (const char *n : {"Edit_6", "Edit_7", "Edit_9", "Edit_10"})
        rule(QLatin1String(n), kFormatTests, 0, false, kLimitTest);
    // These readings take action 2: after leaving, ComputeMixTests works out the derived test
    // captions.
    for (const char *n : {"Edit_8a", "Edit_8s", "Edit_8c", "Edit_11p", "Edit_11v", "Edit_12s1", "Edit_12s2",
                          "Edit_12q1", "Edit_12q2", "Edit_12v1", "Edit_12v2"})
        rule(QLatin1String(n), kFormatTests, 2, false, kLimitTest);

}

// Defaulted here, where the Ui type is complete, as std::unique_ptr needs for its deleter.
TForm_EdDati::~TForm_EdDati() = default;

// ---- page 1 ----------------------------------------------------------------

void TForm_EdDati::setUpPage1()
{
    // toggled fires on both checking and unchecking. readFields must come before
    // refreshVisibility, which decides on m_mix.RadioButton_Pgar, and calculate then works with
    // the other class list.
    connect(m_ui->RadioButton_Pgar, &QRadioButton::toggled, this, [this] {
        if (m_updating)
            return;
        readFields();
        refreshVisibility();
        calculate(false);
    });
    // Items are added before the connection, so filling the list does not reload a table.
    m_ui->ComboBox_325->addItems(CementClassItems());
    // A cement class change matters only when the tables are told apart by cement; then the table
    // of the new selection is loaded.
    connect(m_ui->ComboBox_325, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating && CurrentSsaPartitioning().byCement)
            tableSelectionChanged();
    });
    connect(m_ui->RadioButton_TsAcon, &QRadioButton::toggled, this, [this] {
        if (!m_updating && CurrentSsaPartitioning().byAdmixture)
            tableSelectionChanged();
    });
    // Watched for the double click handled in eventFilter.
    m_ui->Label_Codice->installEventFilter(this);
    // Both class lists recalculate; classChanged itself ignores changes made while m_updating is
    // set.
    connect(m_ui->ComboBox_R15, &QComboBox::currentIndexChanged, this, [this] { classChanged(); });
    connect(m_ui->ComboBox_D150, &QComboBox::currentIndexChanged, this, [this] { classChanged(); });
    m_ui->ComboBox_ClsCons->addItems(ConsistencyClassItems());
    connect(m_ui->ComboBox_ClsCons, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating && CurrentSsaPartitioning().byConsistency)
            tableSelectionChanged();
    });
    connect(m_ui->ComboBox_Dim, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating && CurrentSsaPartitioning().byAggregate)
            tableSelectionChanged();
    });
    m_ui->ComboBox_ClsEspo->addItems(ExposureClassItems());
    m_ui->ComboBox_ClsRes->addItems(ConcreteStrengthClassItems());
    m_ui->ComboBox_ClsClor->addItems(ChlorideClassItems());
    // The leading empty item lets the second and third exposure class stay unstated; readFields
    // then stores an empty text.
    for (QComboBox *c : {m_ui->ComboBox_ClsEspo2, m_ui->ComboBox_ClsEspo3}) {
        c->addItem(QString());
        c->addItems(ExposureClassItems());
    }
    // These panels are enabled with editing and get minimum heights in applyLayoutRules.
    m_panels = {m_ui->Panel1, m_ui->Panel2, m_ui->Panel3};

    // qobject_cast gives null when the group's layout is not a grid; applyLayoutRules does nothing
    // then.
    m_componentsGrid = qobject_cast<QGridLayout *>(m_ui->GroupBox5->layout());
    auto child = [this](const char *pattern, int n) {
        return QString::fromLatin1(pattern).arg(n);
    };
    // Widget names are numbered 1 to 10 for k 0 to 9; only the first five rows have mix percentage
    // and moisture fields.
    for (int k = 0; k < 10; ++k) {
        m_labelHead[k] = findChild<QLabel *>(child("Label_Hd%1", k + 1));
        m_labelCp[k] = findChild<QLabel *>(child("Label_Cp%1", k + 1));
        m_labelPp[k] = findChild<QLabel *>(child("Label_Pp%1", k + 1));
        m_labelEr[k] = findChild<QLabel *>(child("Label_Er%1", k + 1));
        m_editPs[k] = findChild<QLineEdit *>(child("Edit_Ps%1", k + 1));
        if (k < 5) {
            m_editMix[k] = findChild<QLineEdit *>(child("Edit_Mix%1", k + 1));
            m_editUm[k] = findChild<QLineEdit *>(child("Edit_Um%1", k + 1));
        }
    }
}

// ---- page 2 ----------------------------------------------------------------

void TForm_EdDati::setUpPage2()
{
    // The grid is display only: no editing, selection, focus or headers, and the delegate paints
    // its own lines.
    m_grid = m_ui->StringGrid1;
    m_grid->setRowCount(kMixGridRows);
    m_grid->setColumnCount(kMixGridCols);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setShowGrid(false);
    m_grid->setFocusPolicy(Qt::NoFocus);
    // The delegate keeps a reference to m_mix, so error colours follow each recalculation; the
    // grid owns and deletes it.
    m_grid->setItemDelegate(new MixGridDelegate(m_mix, m_grid));
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Every cell gets an item now, so showGrid can set texts through item(r, c) without testing
    // for null.
    for (int r = 0; r < kMixGridRows; ++r)
        for (int c = 0; c < kMixGridCols; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem);
}

// ---- page 4 ----------------------------------------------------------------

void TForm_EdDati::setUpPage4()
{
    m_templateRows = {m_ui->RadioButton1, m_ui->RadioButton2, m_ui->RadioButton3};
    m_templateEdits = {m_ui->Edit1s, m_ui->Edit2s, m_ui->Edit3s};
    const std::array<QPushButton *, 3> browse = {m_ui->BitBtn_Sfoglia1, m_ui->BitBtn_Sfoglia2, m_ui->BitBtn_Sfoglia3};
    const std::array<QPushButton *, 3> modify = {m_ui->BitBtn_ModMod1, m_ui->BitBtn_ModMod2, m_ui->BitBtn_ModMod3};
    // An exclusive group with ids 0 to 2, so exactly one template row stays selected once any is
    // chosen.
    auto *rows = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        rows->addButton(m_templateRows[i], i);
        // An empty answer from the chooser leaves the name as it was.
        connect(browse[i], &QPushButton::clicked, this, [this, i] {
            if (!g_printHooks.chooseTemplate)
                return;
            const QString chosen = g_printHooks.chooseTemplate(m_templateEdits[i]->text());
            if (!chosen.isEmpty())
                m_templateEdits[i]->setText(chosen);
        });
        // The edit is logged after the hook returns, whatever it did.
        connect(modify[i], &QPushButton::clicked, this, [this, i] {
            if (!g_printHooks.editTemplate)
                return;
            g_printHooks.editTemplate(m_templateEdits[i]->text());
            addLog(QStringLiteral("Modifica Modello di Stampa Mix: ") + m_templateEdits[i]->text());
        });
    }
    // The page's preview and print buttons share the handlers of the bottom buttons.
    connect(m_ui->BitBtn_AnteprimaPag, &QPushButton::clicked, this, &TForm_EdDati::BitBtn_AnteprimaClick);
    connect(m_ui->BitBtn_StampaPag, &QPushButton::clicked, this, &TForm_EdDati::BitBtn_StampaClick);
}

// ---- page 5 ----------------------------------------------------------------

void TForm_EdDati::setUpPage5()
{
    // Ticking a test only shows or hides its fields; nothing is recalculated.
    for (QCheckBox *c : {m_ui->CheckBox_6, m_ui->CheckBox_7, m_ui->CheckBox_8, m_ui->CheckBox_9, m_ui->CheckBox_10,
                         m_ui->CheckBox_11, m_ui->CheckBox_12})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (m_updating)
                return;
            readFields();
            refreshVisibility();
        });
    // Reads the typed readings first so the conversion works on them, then shows the converted
    // values.
    connect(m_ui->BitBtn_cmc, &QPushButton::clicked, this, [this] {
        readFields();
        ConvertTestVolume(m_mix);
        showModel();
    });
    connect(m_ui->BitBtn_AzzProve, &QPushButton::clicked, this, &TForm_EdDati::BitBtn_AzzProveClick);
}

void TForm_EdDati::setUpButtons()
{
    connect(m_ui->BitBtn_Sav, &QPushButton::clicked, this, &TForm_EdDati::BitBtn_SavClick);
    // Cancelling goes through the reject override below, which asks before throwing changes away.
    connect(m_ui->BitBtn_Ann, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->BitBtn_Ric, &QPushButton::clicked, this, &TForm_EdDati::BitBtn_RicClick);
    connect(m_ui->BitBtn_Azz, &QPushButton::clicked, this, &TForm_EdDati::BitBtn_AzzClick);
    connect(m_ui->BitBtn_ModMix, &QPushButton::clicked, this, &TForm_EdDati::BitBtn_ModMixClick);
    connect(m_ui->BitBtn_S, &QPushButton::clicked, this, &TForm_EdDati::BitBtn_SClick);
    connect(m_ui->BitBtn_Anteprima, &QPushButton::clicked, this, &TForm_EdDati::BitBtn_AnteprimaClick);
    connect(m_ui->BitBtn_Stampa, &QPushButton::clicked, this, &TForm_EdDati::BitBtn_StampaClick);
}

// ---- model binding -----------------------------------------------------------

void TForm_EdDati::readFields()
{
    // Text fields by name, then the indexed arrays of percentages, moistures and weights, which
    // have their own widget pointers.
    for (const TextBinding &b : kTextFields)
        if (auto *e = findChild<QLineEdit *>(QLatin1String(b.name)))
            m_mix.*(b.member) = e->text();
    for (int i = 0; i < 5; ++i) {
        m_mix.Edit_Mix[size_t(i)] = m_editMix[i]->text();
        m_mix.Edit_Um[size_t(i)] = m_editUm[i]->text();
    }
    for (int k = 0; k < 10; ++k)
        m_mix.Edit_Ps[size_t(k)] = m_editPs[k]->text();
    for (const BoolBinding &b : kBoolFields)
        if (auto *w = findChild<QAbstractButton *>(QLatin1String(b.name)))
            m_mix.*(b.member) = w->isChecked();
    for (const IntBinding &b : kComboFields)
        if (auto *c = findChild<QComboBox *>(QLatin1String(b.name)))
            m_mix.*(b.member) = std::max(0, c->currentIndex());
    // Trimmed, so blanks around a shown class never reach the record.
    for (const TextBinding &b : kComboTextFields)
        if (auto *c = findChild<QComboBox *>(QLatin1String(b.name)))
            m_mix.*(b.member) = c->currentText().trimmed();
    for (const IntBinding &b : kSpinFields)
        if (auto *s = findChild<QSpinBox *>(QLatin1String(b.name)))
            m_mix.*(b.member) = s->value();
    // The stored day number is rewritten only when the picker shows another date, so an untouched
    // picker leaves the stored time fraction exactly as loaded. The revision date picker is shown
    // but never read back here.
    auto *date = findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"));
    if (date->date() != DateOfDayNumber(m_mix.DateTimePicker1))
        m_mix.DateTimePicker1 = DayNumberOfDate(date->date(), m_mix.DateTimePicker1);
}

// The previous m_updating is saved and restored rather than cleared, so nested calls
// (fillClassLists inside, prepare around) leave the flag as the outer caller set it; while it is
// set, the change handlers return at once and no calculation is started by these updates.
void TForm_EdDati::showModel()
{
    const bool was = m_updating;
    m_updating = true;
    // setText is skipped when the text is already right, so an unchanged field keeps its cursor
    // and selection.
    for (const TextBinding &b : kTextFields)
        if (auto *e = findChild<QLineEdit *>(QLatin1String(b.name)))
            if (e->text() != m_mix.*(b.member))
                e->setText(m_mix.*(b.member));
    for (const TextBinding &b : kLabelFields)
        if (auto *l = findChild<QLabel *>(QLatin1String(b.name)))
            l->setText(m_mix.*(b.member));
    for (int i = 0; i < 5; ++i) {
        m_editMix[i]->setText(m_mix.Edit_Mix[size_t(i)]);
        if (m_editUm[i]->text() != m_mix.Edit_Um[size_t(i)])
            m_editUm[i]->setText(m_mix.Edit_Um[size_t(i)]);
    }
    for (int k = 0; k < 10; ++k) {
        if (m_editPs[k]->text() != m_mix.Edit_Ps[size_t(k)])
            m_editPs[k]->setText(m_mix.Edit_Ps[size_t(k)]);
        m_labelCp[k]->setText(m_mix.Label_Cp[size_t(k)]);
        m_labelPp[k]->setText(m_mix.Label_Pp[size_t(k)]);
        m_labelEr[k]->setText(m_mix.Label_Er[size_t(k)]);
        SetTextColour(m_labelEr[k], ErrorQColor(m_mix.errorColour[size_t(k)], Qt::black));
    }
    for (const BoolBinding &b : kBoolFields)
        if (auto *w = findChild<QAbstractButton *>(QLatin1String(b.name)))
            w->setChecked(m_mix.*(b.member));
    // The class lists are refilled before indices are set, since each index is clamped to the
    // list's current count.
    fillClassLists();
    for (const IntBinding &b : kComboFields)
        if (auto *c = findChild<QComboBox *>(QLatin1String(b.name)))
            c->setCurrentIndex(std::clamp(m_mix.*(b.member), 0, std::max(0, c->count() - 1)));
    // An empty stored text matches the leading empty item of the second and third exposure lists.
    for (const TextBinding &b : kComboTextFields)
        if (auto *c = findChild<QComboBox *>(QLatin1String(b.name))) {
            // A stored text the list does not hold (an older list, a typed class) is shown as it is.
            const QString text = m_mix.*(b.member);
            int at = c->findText(text);
            if (at < 0) {
                c->addItem(text);
                at = c->count() - 1;
            }
            c->setCurrentIndex(at);
        }
    for (const IntBinding &b : kSpinFields)
        if (auto *s = findChild<QSpinBox *>(QLatin1String(b.name)))
            s->setValue(m_mix.*(b.member));
    // Both pickers show only the date part of their day number.
    findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(DateOfDayNumber(m_mix.DateTimePicker1));
    findChild<QDateEdit *>(QStringLiteral("DateTimePicker_Rev"))->setDate(DateOfDayNumber(m_mix.DateTimePicker_Rev));

    // The percentage total is green when the calculation found it right, red otherwise.
    auto *total = findChild<QLabel *>(QStringLiteral("Label_Mix03"));
    SetTextColour(total, m_mix.percentTotalOk ? kGreen : kRed);
    auto *caption = findChild<QLabel *>(QStringLiteral("Label1"));
    caption->setVisible(m_mix.Label1Visible);
    SetTextColour(caption, m_mix.Label1Red ? kRed : Qt::black);
    showGrid();
    refreshVisibility();
    m_updating = was;
}

// Fills every cell from m_mix.cell, which takes the column first, then sizes columns and rows
// through the delegate's sizeHint.
void TForm_EdDati::showGrid()
{
    // Fifteen columns fit the window in a slightly smaller type.
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.88);
    m_grid->setFont(small);
    for (int r = 0; r < kMixGridRows; ++r)
        for (int c = 0; c < kMixGridCols; ++c)
            m_grid->item(r, c)->setText(m_mix.cell(c, r));
    m_grid->resizeColumnsToContents();
    m_grid->resizeRowsToContents();
    // The grid is as high as its rows; the page's free space goes below the data.
    int h = 2 * m_grid->frameWidth() + m_grid->horizontalScrollBar()->sizeHint().height();
    for (int r = 0; r < kMixGridRows; ++r)
        h += m_grid->rowHeight(r);
    m_grid->setFixedHeight(h);
    m_grid->viewport()->update();
}

// Strength and dosage items are shown with a leading blank; a list is cleared and refilled only
// when its items differ from that form, so an unchanged list keeps its state. The aggregate list
// is compared and filled without the blank. Each index is then clamped into its list, 0 for an
// empty one.
void TForm_EdDati::fillClassLists()
{
    const bool was = m_updating;
    m_updating = true;
    const SsaTable &t = CurrentSsaTable();
    auto fill = [](QComboBox *c, const QStringList &items, int index) {
        QStringList shown;
        for (const QString &i : items)
            shown << QLatin1Char(' ') + i;
        QStringList current;
        for (int k = 0; k < c->count(); ++k)
            current << c->itemText(k);
        if (current != shown) {
            c->clear();
            c->addItems(shown);
        }
        c->setCurrentIndex(std::clamp(index, 0, std::max(0, c->count() - 1)));
    };
    fill(findChild<QComboBox *>(QStringLiteral("ComboBox_R15")), StrengthClassItems(m_mix, t.customStrength),
         m_mix.ComboBox_R15);
    fill(findChild<QComboBox *>(QStringLiteral("ComboBox_D150")), DosageClassItems(m_mix, t.customDosage),
         m_mix.ComboBox_D150);
    auto *dim = findChild<QComboBox *>(QStringLiteral("ComboBox_Dim"));
    const QStringList labels = CurrentAggregateLabels();
    QStringList current;
    for (int k = 0; k < dim->count(); ++k)
        current << dim->itemText(k);
    if (current != labels) {
        dim->clear();
        dim->addItems(labels);
    }
    dim->setCurrentIndex(std::clamp(m_mix.ComboBox_Dim, 0, std::max(0, dim->count() - 1)));
    m_updating = was;
}

// Strength or dosage classes are shown according to RadioButton_Pgar; each of the ten component
// rows shows or hides all its widgets together as MixRowVisible decides for row k+1.
void TForm_EdDati::refreshVisibility()
{
    const MixNumberCodes codes = CurrentMixNumberCodes();
    const SsaPartitioning p = CurrentSsaPartitioning();
    findChild<QComboBox *>(QStringLiteral("ComboBox_R15"))->setVisible(m_mix.RadioButton_Pgar);
    findChild<QComboBox *>(QStringLiteral("ComboBox_D150"))->setVisible(!m_mix.RadioButton_Pgar);
    for (int k = 0; k < 10; ++k) {
        const bool shown = MixRowVisible(m_mix, k + 1, codes, p);
        for (QWidget *w : {static_cast<QWidget *>(m_labelHead[k]), static_cast<QWidget *>(m_labelCp[k]),
                           static_cast<QWidget *>(m_labelPp[k]), static_cast<QWidget *>(m_editPs[k]),
                           static_cast<QWidget *>(m_labelEr[k])})
            w->setVisible(shown);
        if (k < 5) {
            m_editMix[k]->setVisible(shown);
            m_editUm[k]->setVisible(shown);
        }
    }
    // Each test shows its fields only while ticked.
    struct TestWidgets
    {
        bool LoadedMix::*tick;
        QStringList names;
    };
    const TestWidgets tests[] = {
        {&LoadedMix::CheckBox_6, {QStringLiteral("Edit_6"), QStringLiteral("Label_6u")}},
        {&LoadedMix::CheckBox_7, {QStringLiteral("Edit_7"), QStringLiteral("Label_7u")}},
        {&LoadedMix::CheckBox_8,
         {QStringLiteral("Label_8a"), QStringLiteral("Edit_8a"), QStringLiteral("Label_8s"), QStringLiteral("Edit_8s"),
          QStringLiteral("Label_8c"), QStringLiteral("Edit_8c"), QStringLiteral("Label_8rp")}},
        {&LoadedMix::CheckBox_9, {QStringLiteral("Edit_9"), QStringLiteral("Label_9u")}},
        {&LoadedMix::CheckBox_10, {QStringLiteral("Edit_10"), QStringLiteral("Label_10u")}},
        {&LoadedMix::CheckBox_11,
         {QStringLiteral("Label_11p"), QStringLiteral("Edit_11p"), QStringLiteral("Label_11v"),
          QStringLiteral("Edit_11v"), QStringLiteral("BitBtn_cmc"), QStringLiteral("Label_11d")}},
        {&LoadedMix::CheckBox_12,
         {QStringLiteral("Edit_12s1"), QStringLiteral("Edit_12s2"), QStringLiteral("SpinEdit_12s"),
          QStringLiteral("Label_12r1"), QStringLiteral("Edit_12q1"), QStringLiteral("Edit_12q2"),
          QStringLiteral("SpinEdit_12q"), QStringLiteral("Label_12r2"), QStringLiteral("Edit_12v1"),
          QStringLiteral("Edit_12v2"), QStringLiteral("SpinEdit_12v"), QStringLiteral("Label_12r3"),
          QStringLiteral("Label_12g1"), QStringLiteral("Label_12g2"), QStringLiteral("Label_12g3"),
          QStringLiteral("Label_12m1"), QStringLiteral("Label_12m2"), QStringLiteral("Label_12m3")}},
    };
    // A name the form does not hold is skipped.
    for (const TestWidgets &t : tests)
        for (const QString &n : t.names)
            if (auto *w = findChild<QWidget *>(n))
                w->setVisible(m_mix.*(t.tick));
}

// ---- preparing -------------------------------------------------------------

void TForm_EdDati::addLog(const QString &text)
{
    // Lines gather in m_pending, which prepare empties each time.
    AddActivityLine(m_pending, text);
}

// The user label, an arrow, the date as DateText writes it and the time in 24-hour form.
QString TForm_EdDati::stamp() const
{
    const QDateTime now = QDateTime::currentDateTime();
    return UserLabel() + QStringLiteral(" -> ") + DateText(now.date().day(), now.date().month(), now.date().year())
        + QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss"));
}

// Captions and units come from the shared settings, most padded with a blank on either side; the
// total order unit and the dosage caption are used as they are.
void TForm_EdDati::applyCaptions()
{
    const SharedSettings &s = MixGlobal().shared;
    auto wrap = [](const QString &c) { return QLatin1Char(' ') + c + QLatin1Char(' '); };
    auto title = [this](const char *name, const QString &t) {
        if (auto *g = findChild<QGroupBox *>(QLatin1String(name)))
            g->setTitle(t);
    };
    auto text = [this](const char *name, const QString &t) {
        if (auto *l = findChild<QLabel *>(QLatin1String(name)))
            l->setText(t);
    };
    title("GroupBox_Man", wrap(s.captionGauge));
    text("Label_ManUm", wrap(s.unitGauge));
    title("GroupBox_Seq", wrap(s.captionTripSequence));
    title("GroupBox_Auto", wrap(s.captionTruck));
    text("Label_Cap", wrap(s.captionTruckCapacity));
    title("GroupBox_TImp", wrap(s.captionMixTemperature));
    text("Label_TImpUm", wrap(s.unitMixTemperature));
    title("GroupBox_TAmb", wrap(s.captionAirTemperature));
    text("Label_TAmbUm", wrap(s.unitAirTemperature));
    title("GroupBox_TotForn", wrap(s.captionTotalOrder));
    title("GroupBox_TipoCem", wrap(s.captionCementType));
    title("GroupBox_Classe", wrap(s.captionClass));
    text("Label_TotFornUm", s.unitTotalOrder);
    text("Label_DosR", s.captionDosage);
    title("GroupBox_DdT", QLatin1Char(' ') + s.captionDeliveryNote + QStringLiteral(" di riferimento") + QLatin1Char(' '));
}

// Besides enabling or disabling the panels and group boxes, the reset-tests button is shown only
// while editing.
void TForm_EdDati::setEditingEnabled(bool on)
{
    for (QWidget *w : m_panels)
        w->setEnabled(on);
    for (const char *n : {"GroupBox5", "GroupBox_Man", "GroupBox_Seq", "GroupBox_Auto", "GroupBox_TImp",
                          "GroupBox_TAmb", "GroupBox_TotForn", "GroupBox_Rev", "GroupBox_Cli", "GroupBox_Fresco",
                          "GroupBox_Indurito", "GroupBox_Trasporto"})
        if (auto *w = findChild<QWidget *>(QLatin1String(n)))
            w->setEnabled(on);
    findChild<QWidget *>(QStringLiteral("BitBtn_AzzProve"))->setVisible(on);

    // A load shown for viewing reads as clearly as when it was entered: the
    // controls that cannot be changed keep the normal colours.
    QPalette p = palette();
    const QPalette app = QApplication::palette(this);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base,
                                           QPalette::Button, QPalette::Light, QPalette::Mid, QPalette::Dark})
        p.setColor(QPalette::Disabled, role, on ? app.color(QPalette::Disabled, role) : p.color(QPalette::Active, role));
    setPalette(p);
}

// Sets up the dialog for one record in one mode and returns whether a record file was found.
// m_updating stays set throughout, so list and field changes made here start no handler; it is
// cleared only just before the final calculation.
bool TForm_EdDati::prepare(int mode)
{
    MixGlobalState &g = MixGlobal();
    m_updating = true;
    m_mode = mode;
    m_saved = false;
    m_prepared = false;

    // The first preparation after start-up starts from the defaults.
    if (!m_everPrepared) {
        const SsaSelection sel = MixSelectionOf(m_mix);
        LoadSsaTable(sel.cement, sel.consistency, sel.aggregate, sel.admixture);
        const SsaTable &t = CurrentSsaTable();
        ResetLoadedMix(m_mix, t.revisionNumber, t.revisionDate, SsaStrengthNamesInUse(), SsaDosageNamesInUse(),
                       QDateTime::currentDateTime());
        m_everPrepared = true;
    }

    // 1. grid and record. The reader keeps what a file does not hold, so a
    // stored record is read into a fresh model: nothing of the record shown
    // before may stay behind in it.
    const QString path = RecordFilePath(g.currentNumber, g.currentYear);
    if (FileExists(path)) {
        const SsaTable &t = CurrentSsaTable();
        ResetLoadedMix(m_mix, t.revisionNumber, t.revisionDate, SsaStrengthNamesInUse(), SsaDosageNamesInUse(),
                       QDateTime::currentDateTime());
    }
    PrepareMixGrid(m_mix);
    // Number and year are set after loading, so whatever the file holds for them does not count.
    const bool existed = LoadRecord(path, m_mix);
    m_mix.number = g.currentNumber;
    m_mix.year = g.currentYear;
    // Percentages the user set come from a stored record only.
    if (existed)
        m_userPercent = m_mix.Edit_Mix;

    // 2. table of the record's selection
    const SsaSelection sel = MixSelectionOf(m_mix);
    LoadSsaTable(sel.cement, sel.consistency, sel.aggregate, sel.admixture);

    // 3. captions
    applyCaptions();

    // 4. what may be done in this mode
    const bool editing = mode == MixModeNew || mode == MixModeModify;
    setEditingEnabled(editing);
    findChild<QWidget *>(QStringLiteral("BitBtn_ModMix"))->setVisible(editing && ShellCheckRight(8, false, false));
    findChild<QWidget *>(QStringLiteral("BitBtn_Sav"))->setVisible(mode != MixModeView);
    findChild<QWidget *>(QStringLiteral("BitBtn_Azz"))->setVisible(mode != MixModeView);
    findChild<QWidget *>(QStringLiteral("BitBtn_Ric"))->setVisible(mode == MixModeModify);
    findChild<QPushButton *>(QStringLiteral("BitBtn_Ann"))
        ->setText(mode == MixModeView ? QStringLiteral("Chiudi") : QStringLiteral("Annulla"));
    // Print and preview buttons are enabled only when their hooks are set.
    const bool canPrint = bool(g_printHooks.print);
    const bool canPreview = bool(g_printHooks.preview);
    for (const char *n : {"BitBtn_Stampa", "BitBtn_StampaPag"})
        findChild<QWidget *>(QLatin1String(n))->setEnabled(canPrint);
    for (const char *n : {"BitBtn_Anteprima", "BitBtn_AnteprimaPag"})
        findChild<QWidget *>(QLatin1String(n))->setEnabled(canPreview);
    for (int i = 1; i <= 3; ++i) {
        findChild<QWidget *>(QStringLiteral("BitBtn_Sfoglia%1").arg(i))->setEnabled(bool(g_printHooks.chooseTemplate));
        findChild<QWidget *>(QStringLiteral("BitBtn_ModMod%1").arg(i))->setEnabled(bool(g_printHooks.editTemplate));
    }

    // 5. templates, reference, pending log
    const MixLastUsed &last = LastUsed();
    m_templateEdits[0]->setText(last.template1);
    m_templateEdits[1]->setText(last.template2);
    m_templateEdits[2]->setText(last.template3);
    findChild<QLabel *>(QStringLiteral("Label_NumDdt"))->setText(RecordCaption());
    m_pending.clear();

    // 6. which selections exist
    const SsaPartitioning p = CurrentSsaPartitioning();
    findChild<QWidget *>(QStringLiteral("GroupBox_325"))->setVisible(p.byCement);
    findChild<QWidget *>(QStringLiteral("GroupBox_TsA"))->setVisible(p.byAdmixture);
    findChild<QWidget *>(QStringLiteral("ComboBox_Dim"))->setVisible(p.byAggregate);
    findChild<QWidget *>(QStringLiteral("Edit_Dim"))->setVisible(!p.byAggregate);
    findChild<QLabel *>(QStringLiteral("Label_Dim"))
        ->setText(p.byAggregate ? QStringLiteral("Aggregati") : QStringLiteral("D. max Aggregati"));

    // 7. mode
    if (mode == MixModeNew) {
        const QDateTime now = QDateTime::currentDateTime();
        m_mix.DateTimePicker1 = DayNumberNow();
        m_mix.Edit_Ore = FormatNumber(0, false, now.time().hour());
        m_mix.Edit_Min = FormatNumber(0, false, now.time().minute());
        const SsaTable &t = CurrentSsaTable();
        m_mix.Edit_Rev = t.revisionNumber;
        m_mix.DateTimePicker_Rev = t.revisionDate;
        m_mix.strengthNames = SsaStrengthNamesInUse();
        m_mix.dosageNames = SsaDosageNamesInUse();
        m_mix.Edit_InsDa.clear();
        m_mix.Edit_ModDa.clear();
        m_mix.Edit_MixMod.clear();
        addLog(QStringLiteral("Inizio inserimento Nuovo Mix :") + RecordCaption());
    } else if (mode == MixModeView) {
        addLog(QStringLiteral("Visualizzato il Mix :") + RecordCaption());
    } else {
        addLog(QStringLiteral("Inizio della Modifica del Mix :") + RecordCaption());
    }

    // 8. lists, rows, layout, calculation, caption
    showModel();
    m_prepared = true;
    m_updating = false;
    calculate(false);
    m_pages->setCurrentIndex(0);
    refreshPageButtons();
    updateCaption();
    // A byte image of the record as opened; changedSinceOpened compares against it.
    m_openedRecord = RecordBytes(m_mix);
    return existed;
}

void TForm_EdDati::updateCaption()
{
    setWindowTitle(QStringLiteral("Dati Mix: ") + m_mix.Edit_Cli);
}

// The recalculation, reset and percentage buttons act on the first page only.
void TForm_EdDati::refreshPageButtons()
{
    const bool first = m_pages->currentIndex() == 0;
    for (const char *n : {"BitBtn_ModMix", "BitBtn_Ric", "BitBtn_Azz"})
        findChild<QWidget *>(QLatin1String(n))->setEnabled(first);
    if (first) {
        readFields();
        updateCaption();
    }
}

// ---- calculation and edits -------------------------------------------------

void TForm_EdDati::calculate(bool recalcRequest)
{
    readFields();
    if (hasUserPercent() && UserPercentagesApply(m_mix))
        m_mix.Edit_Mix = m_userPercent;
    CalculateMix(m_mix, CurrentMixCalcContext(), m_prepared, m_mode == MixModeNew, recalcRequest);
    showModel();
}

// Negative codes stand for the installation's number formats: -2 volume, -3 weights, -4 admixture
// weights, -5 percentages; every other code, 0 and kFormatTests included, is used as it is.
int TForm_EdDati::fieldCode(const FieldRule &rule)
{
    const MixNumberCodes codes = CurrentMixNumberCodes();
    switch (rule.code) {
    case -2: return codes.cubic;
    case -3: return codes.weights;
    case -4: return codes.admixWeights;
    case -5: return codes.percentages;
    default: return rule.code;
    }
}

// A field passes when it has no rule, its limit is not positive, it is disabled or hidden, or it
// is blank. Hour and minute must be numbers from 0 to the limit: 24 or -1 as an hour fails. Other
// fields fail only on a number beyond the limit in either sign: -150000 kg fails, while text that
// is no number passes here.
bool TForm_EdDati::inputAcceptable(QLineEdit *field)
{
    const auto it = m_rules.constFind(field);
    if (it == m_rules.constEnd() || it->limit <= 0 || !field->isEnabled() || field->isHidden()
        || IsBlank(field->text()))
        return true;
    const QString text = field->text();
    double v = 0;
    const bool isNumber = ParseNumber(text, fieldCode(*it), v);
    const bool inRange = isNumber && std::fabs(v) <= it->limit;
    const QString name = field->objectName();
    if (name == QLatin1String("Edit_Ore") || name == QLatin1String("Edit_Min")) {
        if (isNumber && v >= 0 && v <= it->limit)
            return true;
        const bool hour = name == QLatin1String("Edit_Ore");
        ShowError(hour ? QStringLiteral("Ora non valida (") : QStringLiteral("Minuti non validi ("),
                  text + QStringLiteral("): da 0 a ") + IntText(int(it->limit)));
    } else if (inRange || !isNumber) {
        // Not a number at all: the rewrite below reports it as ever.
        return true;
    } else {
        ShowError(QStringLiteral("Valore numerico errato (") + text + QLatin1Char(')'));
    }
    // The user corrects it where it was typed.
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->isAncestorOf(field))
            m_pages->setCurrentIndex(i);
    // Later: this may run while the focus is leaving the field.
    QTimer::singleShot(0, field, [field] {
        field->setFocus();
        field->selectAll();
    });
    return false;
}

// Stops at the first failing field, so at most one message shows; fields are visited in the rule
// map's own order.
bool TForm_EdDati::inputsAcceptable()
{
    for (auto it = m_rules.constBegin(); it != m_rules.constEnd(); ++it)
        if (!inputAcceptable(it.key()))
            return false;
    return true;
}

// Ignored while the model is being shown. A value that fails inputAcceptable stops here, leaving
// the record as it was. A code still negative after lookup leaves the text as typed; otherwise it
// is rewritten in the field's format before the rule's action: 1 recalculates, 2 reads fields and
// computes the tests, anything else only reads fields.
void TForm_EdDati::fieldLeft(QLineEdit *field)
{
    const auto it = m_rules.constFind(field);
    if (it == m_rules.constEnd() || m_updating)
        return;
    const FieldRule rule = *it;
    if (!inputAcceptable(field))
        return;
    const int code = fieldCode(rule);
    if (code >= 0) {
        const QString text = ReformatNumber(field->text(), code);
        if (text != field->text())
            field->setText(text);
    }
    if (rule.action == 1) {
        calculate(false);
    } else if (rule.action == 2) {
        readFields();
        ComputeMixTests(m_mix);
        showModel();
    } else {
        readFields();
    }
}

// Loads the table for the new selection, takes its revision number and date and the names in use,
// shows them, then recalculates with the new table.
void TForm_EdDati::tableSelectionChanged()
{
    readFields();
    const SsaSelection sel = MixSelectionOf(m_mix);
    LoadSsaTable(sel.cement, sel.consistency, sel.aggregate, sel.admixture);
    const SsaTable &t = CurrentSsaTable();
    m_mix.Edit_Rev = t.revisionNumber;
    m_mix.DateTimePicker_Rev = t.revisionDate;
    m_mix.strengthNames = SsaStrengthNamesInUse();
    m_mix.dosageNames = SsaDosageNamesInUse();
    showModel();
    calculate(false);
}

// Calculates only for changes the user makes; showModel sets m_updating while it fills lists.
void TForm_EdDati::classChanged()
{
    if (m_updating)
        return;
    // Whether the user percentages apply is decided by the calculation from
    // the class pair they were changed for.
    calculate(false);
}

// Handles the watched edit fields: template names select their row, a field turns pink on focus
// unless read-only, and leaving it or pressing Enter runs fieldLeft.
bool TForm_EdDati::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *field = qobject_cast<QLineEdit *>(watched)) {
        // A click on a template name selects its row.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
            for (int i = 0; i < 3; ++i)
                if (field == m_templateEdits[i])
                    m_templateRows[i]->setChecked(true);
        }
        if (event->type() == QEvent::FocusIn && !field->isReadOnly()) {
            QPalette p = field->palette();
            p.setColor(QPalette::Base, kEditingColour);
            field->setPalette(p);
        } else if (event->type() == QEvent::FocusOut) {
            // An empty palette lets the field fall back to the colours it inherits.
            field->setPalette(QPalette());
            // m_inFieldExit keeps fieldLeft from running again while it runs: its message or focus
            // change can make another field lose focus inside this call.
            if (!m_inFieldExit) {
                m_inFieldExit = true;
                fieldLeft(field);
                m_inFieldExit = false;
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter runs the field handling only for rules marked onEnter; for every field the
                // key is consumed.
                const auto it = m_rules.constFind(field);
                if (it != m_rules.constEnd() && it->onEnter && !m_inFieldExit) {
                    m_inFieldExit = true;
                    fieldLeft(field);
                    m_inFieldExit = false;
                }
                return true; // Enter never closes the window
            }
        }
    } else if (watched->objectName() == QLatin1String("Label_Codice") && event->type() == QEvent::MouseButtonDblClick) {
        Label_CodiceDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only when the table has custom names for the kind of class shown (strength or dosage) and the
// user agrees; the record then takes the table's current names.
void TForm_EdDati::Label_CodiceDblClick()
{
    const SsaTable &t = CurrentSsaTable();
    const bool custom = m_mix.RadioButton_Pgar ? t.customStrength : t.customDosage;
    if (!custom)
        return;
    if (!AskYesNo(QStringLiteral("Inizializzo i Codici")))
        return;
    readFields();
    m_mix.strengthNames = SsaStrengthNamesInUse();
    m_mix.dosageNames = SsaDosageNamesInUse();
    showModel();
}

// ---- buttons ---------------------------------------------------------------

void TForm_EdDati::BitBtn_SavClick()
{
    // The field being edited counts as left.
    if (auto *f = qobject_cast<QLineEdit *>(focusWidget())) {
        m_inFieldExit = true;
        fieldLeft(f);
        m_inFieldExit = false;
    }
    // A value out of bounds never reaches the record.
    if (!inputsAcceptable())
        return;
    // done keeps m_saved only for an accepted close.
    m_saved = true;
    accept();
}

void TForm_EdDati::BitBtn_RicClick()
{
    // true tells CalculateMix this is an explicit recalculation request.
    calculate(true);
    addLog(QStringLiteral("Ricalcola Mix"));
}

void TForm_EdDati::BitBtn_AzzClick()
{
    if (!AskYesNo(QStringLiteral("Confermi l’azzeramento di tutti dati relativi al Mix e alle Prove")))
        return;
    resetAll();
    addLog(QStringLiteral("Azzera Mix"));
}

void TForm_EdDati::BitBtn_AzzProveClick()
{
    if (!AskYesNo(QStringLiteral("Confermi l’azzeramento di tutti dati relativi alle Prove")))
        return;
    resetTests();
}

// The model is reset with the current table's revision and names; the selection it falls back to
// may need another table, which is loaded before the tests and the calculation run again.
void TForm_EdDati::resetAll()
{
    readFields();
    const SsaTable &t = CurrentSsaTable();
    ResetLoadedMix(m_mix, t.revisionNumber, t.revisionDate, SsaStrengthNamesInUse(), SsaDosageNamesInUse(),
                   QDateTime::currentDateTime());
    // Its stamp is emptied, so the percentages the user gave go too: the
    // table's percentages apply again.
    m_mix.mixClassR = -3;
    m_mix.mixClassD = -3;
    // The selection went back to the first entries: their table.
    const SsaSelection sel = MixSelectionOf(m_mix);
    LoadSsaTable(sel.cement, sel.consistency, sel.aggregate, sel.admixture);
    ComputeMixTests(m_mix);
    showModel();
    calculate(false);
}

// Only the test data are reset; the derived test values are recomputed and shown, with no mix
// calculation.
void TForm_EdDati::resetTests()
{
    readFields();
    ResetMixTests(m_mix);
    ComputeMixTests(m_mix);
    showModel();
}

// Either class field other than -3 marks percentages the user set.
bool TForm_EdDati::hasUserPercent() const
{
    return m_mix.mixClassR != -3 || m_mix.mixClassD != -3;
}

void TForm_EdDati::beforeSave()
{
    readFields();
    // The record keeps the user's percentages with their class pair, even
    // while another class is shown.
    if (hasUserPercent() && !UserPercentagesApply(m_mix))
        m_mix.Edit_Mix = m_userPercent;
    // Readings of tests that are not ticked are cleared before saving.
    ClearUntickedTests(m_mix);
    refreshSizeText();
    showModel();
}

void TForm_EdDati::refreshSizeText()
{
    // The record and the templates carry the size as text: taken from the list
    // whenever the tables are told apart by size, whichever page is on screen.
    CopySizeListText(m_mix, CurrentSsaPartitioning().byAggregate, CurrentAggregateLabels());
}

// Opens the percentage editor for the five mix rows with their names, texts, visibility and design
// percentages. Choosing the design values clears the user percentages and their stamp; otherwise
// the current class pair, a stamp and the new percentages are kept, so calculate applies them only
// while that pair is selected.
void TForm_EdDati::BitBtn_ModMixClick()
{
    // Shown by a quiet check; a protected right asks for the password here.
    if (!ShellCheckRight(8, false, true))
        return;
    readFields();
    MixPercentEdit e;
    const MixNumberCodes codes = CurrentMixNumberCodes();
    const SsaPartitioning p = CurrentSsaPartitioning();
    for (int i = 0; i < 5; ++i) {
        e.names[size_t(i)] = m_mix.Label_Cp[size_t(i)];
        e.texts[size_t(i)] = m_mix.Edit_Mix[size_t(i)];
        e.visible[size_t(i)] = MixRowVisible(m_mix, i + 1, codes, p);
        e.design[size_t(i)] = m_mix.calc.ssa.designPercentage[size_t(i)];
    }
    e.percentCode = codes.percentages;
    if (!EditMixPercentages(e, this))
        return;
    for (int i = 0; i < 5; ++i)
        m_mix.Edit_Mix[size_t(i)] = e.texts[size_t(i)];
    if (e.designChosen) {
        m_mix.mixClassR = -3;
        m_mix.mixClassD = -3;
        m_mix.Edit_MixMod.clear();
    } else {
        m_mix.mixClassR = m_mix.ComboBox_R15;
        m_mix.mixClassD = m_mix.ComboBox_D150;
        m_mix.Edit_MixMod = stamp();
        m_userPercent = m_mix.Edit_Mix;
    }
    showModel();
    calculate(false);
    // The percentage total is refreshed after the calculation and shown again.
    RefreshPercentTotal(m_mix, p);
    showModel();
    addLog(QStringLiteral("Modificate le Percentuali del Mix"));
}

// Grows the window to 5/4 of its size from the same corner: 800 × 600 asks for 1000 × 750, which
// PlaceWindowOnScreen fits to the screen.
void TForm_EdDati::BitBtn_SClick()
{
    // Enlarged as far as the screen allows: its buttons stay within reach.
    PlaceWindowOnScreen(this, QRect(geometry().topLeft(), QSize(width() * 5 / 4, height() * 5 / 4)));
}

// Falls back to row 0 when no row is checked.
int TForm_EdDati::selectedTemplateRow() const
{
    for (int i = 0; i < 3; ++i)
        if (m_templateRows[i]->isChecked())
            return i;
    return 0;
}

QString TForm_EdDati::templateName(int row) const
{
    return m_templateEdits[std::clamp(row, 0, 2)]->text();
}

std::array<QString, 3> TForm_EdDati::templateNames() const
{
    return {m_templateEdits[0]->text(), m_templateEdits[1]->text(), m_templateEdits[2]->text()};
}

// Nothing happens without a preview hook or while a field holds a value beyond its limit;
// otherwise the fields and the size text are brought up to date first.
void TForm_EdDati::BitBtn_AnteprimaClick()
{
    if (!g_printHooks.preview)
        return;
    if (!inputsAcceptable())
        return;
    readFields();
    refreshSizeText();
    g_printHooks.preview(*this, templateName(selectedTemplateRow()));
}

void TForm_EdDati::BitBtn_StampaClick()
{
    if (!g_printHooks.print)
        return;
    if (!inputsAcceptable())
        return;
    // Paper and preview show the same values.
    readFields();
    refreshSizeText();
    // The print is logged only when the hook reports that it printed.
    const QString name = templateName(selectedTemplateRow());
    if (g_printHooks.print(*this, name))
        addLog(QStringLiteral("Stampa Mix su modello: ") + name);
}

// ---- placement and layout ----------------------------------------------------

void TForm_EdDati::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QRect r = StoredWindowPlacement(kWindowName);
    PlaceWindowOnScreen(this, QRect(r.topLeft(), size()));
    if (!m_shownOnce && MixGlobal().local.scaleMixWindow) {
        if (const int percent = scalePercent(r.width(), r.height())) {
            QFont font = QApplication::font();
            font.setPointSizeF(font.pointSizeF() * percent / 100.0);
            setFont(font);
            ScaleWidths(this, percent);
            showGrid();
        }
    }
    m_shownOnce = true;
    PlaceWindowOnScreen(this, r);
    m_openedBounds = WindowBounds(this);
    applyLayoutRules();
}

// 0.96 of the smaller ratio to 800 × 600: stored 1200 × 900 gives 1.44, so 144 %; 800 × 600 gives
// 0.96, so 0, meaning no scaling.
int TForm_EdDati::scalePercent(int width, int height)
{
    const double f = 0.96 * std::min(width / 800.0, height / 600.0);
    return f > 1 ? int(f * 100) : 0;
}

void TForm_EdDati::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    applyLayoutRules();
}

// Used only when content scaling is off. Both factors are at least 1, so the minimums never shrink
// below the base sizes. At width 1000 the factor is 1.25: column 0 gets int(137.5) = 137, column 1
// int(162.5) = 162, and columns 2 to 6 get 100 minus the grid's spacing each.
void TForm_EdDati::applyLayoutRules()
{
    if (MixGlobal().local.scaleMixWindow || !m_componentsGrid)
        return;
    const double hs = std::max(1.0, height() / 600.0);
    const double ws = std::max(1.0, width() / 800.0);
    const int heights[3] = {57, 60, 48};
    for (int i = 0; i < 3; ++i)
        m_panels[i]->setMinimumHeight(int(heights[i] * hs));
    // Columns of the components start at 240, 320, 400, 480 and 560 (× width/800).
    const int starts[6] = {0, 240, 320, 400, 480, 560};
    m_componentsGrid->setColumnMinimumWidth(0, int(110 * ws));
    m_componentsGrid->setColumnMinimumWidth(1, int((starts[1] - 110) * ws));
    for (int c = 2; c <= 6; ++c)
        m_componentsGrid->setColumnMinimumWidth(c, int(80 * ws) - m_componentsGrid->horizontalSpacing());
}

// Any difference in the record's byte image counts as a change, including values the user typed
// and then put back differently formatted.
bool TForm_EdDati::changedSinceOpened()
{
    readFields();
    return RecordBytes(m_mix) != m_openedRecord;
}

// Yes saves through the save button, which keeps the window open when a value is beyond its limit;
// No closes without saving; any other answer leaves the window open.
void TForm_EdDati::reject()
{
    // Esc, "Annulla" and the close box: a changed load is not thrown away unasked.
    if (m_mode != MixModeView && changedSinceOpened()) {
        switch (AskSaveChanges()) {
        case AnswerYes:
            BitBtn_SavClick();
            return;
        case AnswerNo:
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}

// Every close other than an accepted one clears m_saved; the placement is saved with the bounds
// kept when the window was shown.
void TForm_EdDati::done(int r)
{
    if (r != QDialog::Accepted)
        m_saved = false;
    SaveWindowPlacement(this, kWindowName, m_openedBounds);
    QDialog::done(r);
}
