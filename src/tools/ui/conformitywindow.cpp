/*
 * A modal window that checks strength conformity for a year at a chosen test age. Calculating
 * stores one YearConformity in m_result. Everything else reads from that stored result: the class
 * table, the failing-loads table, the count labels, the chart, printing and export. The class
 * table's current row decides which class the chart shows. The constructor calculates once, so the
 * window opens already filled.
 */
#include "tools/ui/conformitywindow.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

#include "foundation/colours.h"
#include "foundation/ui/tablefit.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "tableprint/ui/textprintflow.h"
#include "tools/ui/toolservices.h"
#include "tools/ui/tformexptot.h"
#include "ui_conformitywindow.h"

namespace {

// Passed to PrintGridInChosenMode as this window's callerNumber.
constexpr int ConformityPrintCaller = 41;

// Turns a day count from 30 Dec 1899 into chart milliseconds at midday of that day. For example, 1
// gives 31 Dec 1899 at 12:00.
qint64 chartTime(double dayNumber)
{
    const QDate d = QDate(1899, 12, 30).addDays(qint64(dayNumber));
    return QDateTime(d, QTime(12, 0)).toMSecsSinceEpoch();
}

// Row 0 of the grid becomes the headings and grid row r becomes table row r − 1. Columns listed in
// leftColumns are left-aligned and all others right-aligned.
void fillTable(QTableWidget *t, const TextGrid &g, const QSet<int> &leftColumns)
{
    t->clear();
    t->setColumnCount(g.columnCount());
    // A grid with no rows gives zero table rows instead of −1.
    t->setRowCount(std::max(0, g.rowCount() - 1));
    // Two-line headings keep the columns narrow enough to sit beside the chart.
    QStringList heads = g.rowCount() > 0 ? g.rows[0] : QStringList();
    for (QString &h : heads)
        h.replace(QLatin1Char(' '), QLatin1Char('\n'));
    t->setHorizontalHeaderLabels(heads);
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < g.columnCount(); ++c) {
            auto *item = new QTableWidgetItem(g.cell(r, c));
            item->setTextAlignment((leftColumns.contains(c) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            t->setItem(r - 1, c, item);
        }
    t->resizeColumnsToContents();
}

} // namespace

TFormConformita::TFormConformita(int year, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormConformita>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormConformita"));
    FillBackground(this, WindowColour());
    ShadeButtonPanel(ui->Panel_tool);
    ShadeButtonPanel(ui->Panel_bar);
    for (QTableWidget *t : {ui->StringGrid1, ui->StringGrid2}) {
        QPalette pal = t->palette();
        pal.setColor(QPalette::AlternateBase, GridOddRowColour());
        t->setPalette(pal);
        t->verticalHeader()->setVisible(false);
        t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    }
    // A year of zero or less opens on the current year.
    ui->SpinEdit_Anno->setValue(year > 0 ? year : MixGlobal().currentYear);

    m_chartView = new QChartView(new QChart(), ui->Panel_Grafico);
    m_chartView->setObjectName(QStringLiteral("ChartView1"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->chart()->setBackgroundRoundness(0);
    ui->vl_chart->addWidget(m_chartView);
    m_chartView->chart()->legend()->setAlignment(Qt::AlignBottom);
    ui->Splitter1->setStretchFactor(0, 2);
    ui->Splitter1->setStretchFactor(1, 1);
    ui->Splitter1->setSizes({690, 340});
    QFont legendFont = m_chartView->chart()->legend()->font();
    legendFont.setPointSizeF(legendFont.pointSizeF() * 0.85);
    m_chartView->chart()->legend()->setFont(legendFont);
    // Wide enough for the table and the chart side by side, within small screens.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        // Keeps a margin inside the available area. On a 1024×768 area the window is 1008×640.
        resize(std::min(1060, free.width() - 16), std::min(640, free.height() - 40));
    }
    CentreWindowOver(this, parent);

    connect(ui->BitBtn_Calcola, &QPushButton::clicked, this, &TFormConformita::BitBtn_CalcolaClick);
    connect(ui->BitBtn_Stampa, &QPushButton::clicked, this, &TFormConformita::BitBtn_StampaClick);
    connect(ui->BitBtn_Esporta, &QPushButton::clicked, this, &TFormConformita::BitBtn_EsportaClick);
    connect(ui->BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
    // The chart follows the current row of the class table and ignores the other signal arguments.
    connect(ui->StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { showClassInChart(row); });
    // Fills the tables and the chart before the window is first shown.
    BitBtn_CalcolaClick();
}

TFormConformita::~TFormConformita() = default;

QChart *TFormConformita::chart() const
{
    return m_chartView->chart();
}

void TFormConformita::BitBtn_CalcolaClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is held only for the assessment; filling the tables runs after it is
    // restored.
    m_result = AssessYearConformity(ui->SpinEdit_Anno->value(), ui->SpinEdit_Eta->value());
    QApplication::restoreOverrideCursor();
    fillTables();
}

void TFormConformita::fillTables()
{
    // The class table drives the chart.
    fillTable(ui->StringGrid1, ConformityClassGrid(m_result), {ConfColClass, ConfColStage, ConfColVerdict});
    fillTable(ui->StringGrid2, ConformityFailingGrid(m_result), {0, 1, 4});
    // Row r of the class table is read as class r of m_result. The class grid must therefore give
    // one heading row and then one row per class, in the same order.
    for (int r = 0; r < ui->StringGrid1->rowCount(); ++r) {
        const ConformityVerdict v = m_result.classes[r].verdict;
        if (v == ConformityVerdict::NotConforming)
            ui->StringGrid1->item(r, ConfColVerdict)->setForeground(QColor(200, 0, 0));
        else if (v == ConformityVerdict::Conforming)
            ui->StringGrid1->item(r, ConfColVerdict)->setForeground(QColor(0, 128, 0));
    }
    QString read = QStringLiteral("Mix letti: ") + QString::number(m_result.records);
    if (m_result.unreadable > 0)
        read += QStringLiteral(" (non leggibili: ") + QString::number(m_result.unreadable) + QStringLiteral(")");
    ui->Label_Letti->setText(read);
    // The table has no heading row, so its row count equals the number of failing loads.
    ui->Label_NonConformi->setText(QStringLiteral("Carichi non conformi: ") +
                                   QString::number(ui->StringGrid2->rowCount()));
    const bool any = !m_result.classes.isEmpty();
    ui->BitBtn_Stampa->setEnabled(any);
    ui->BitBtn_Esporta->setEnabled(any);
    // The first class that can be judged, else the first.
    int first = 0;
    for (int i = 0; i < m_result.classes.size(); ++i)
        if (m_result.classes[i].hasFck) {
            first = i;
            break;
        }
    // Moving the current cell triggers showClassInChart through currentCellChanged. The explicit
    // call below still redraws when the cell does not change, and clears the chart (index −1) when
    // there are no classes.
    if (any)
        ui->StringGrid1->setCurrentCell(first, 0);
    showClassInChart(any ? first : -1);
}

void TFormConformita::showClassInChart(int index)
{
    QChart *c = m_chartView->chart();
    // The series and axes are rebuilt on every call, so nothing from the previous class is left
    // behind.
    c->removeAllSeries();
    for (QAbstractAxis *a : c->axes())
        c->removeAxis(a);
    if (index < 0 || index >= m_result.classes.size()) {
        c->setTitle(QStringLiteral("Nessun risultato a ") + QString::number(m_result.age) + QStringLiteral(" giorni"));
        return;
    }
    const ClassConformity &k = m_result.classes[index];
    c->setTitle(k.code + QStringLiteral(": resistenze a ") + QString::number(m_result.age) + QStringLiteral(" gg, N/mmq"));

    // The line joins every result in date order. The two scatter series split the same points into
    // ordinary and failing loads. The line and the ordinary points share the name "Risultati";
    // only one of their legend entries is shown, see below.
    auto *line = new QLineSeries();
    line->setName(QStringLiteral("Risultati"));
    auto *points = new QScatterSeries();
    points->setName(QStringLiteral("Risultati"));
    points->setMarkerSize(7);
    auto *failing = new QScatterSeries();
    failing->setName(QStringLiteral("Non conf."));
    failing->setMarkerSize(10);
    failing->setColor(QColor(200, 0, 0));
    // Failing points are matched to results by load number.
    QSet<QString> failingNumbers;
    for (const FailingLoad &f : k.failing)
        failingNumbers.insert(f.result.number);
    // The range starts from k.minimum, so the vertical axis covers it even when there are no
    // results.
    double lo = k.minimum, hi = k.minimum;
    for (const StrengthResult &r : k.results) {
        const qint64 t = chartTime(r.date);
        line->append(double(t), r.value);
        (failingNumbers.contains(r.number) ? failing : points)->append(double(t), r.value);
        lo = std::min(lo, r.value);
        hi = std::max(hi, r.value);
    }
    c->addSeries(line);
    c->addSeries(points);
    c->addSeries(failing);

    // The whole year along the time axis, so the lines span it.
    const int year = m_result.year;
    // From 00:00 on 1 January to 23:59 on 31 December. The limit lines run across this whole span
    // and the time axis uses the same range.
    const qint64 t0 = QDateTime(QDate(year, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
    const qint64 t1 = QDateTime(QDate(year, 12, 31), QTime(23, 59)).toMSecsSinceEpoch();
    QList<QLineSeries *> limits;
    if (k.hasFck) {
        const struct
        {
            QString name;
            double value;
            QColor colour;
        } lines[] = {{QStringLiteral("fck"), k.fck, QColor(200, 0, 0)},
                     {QStringLiteral("fck + 4"), k.fck + kConformityMargin, QColor(220, 140, 0)}};
        for (const auto &l : lines) {
            auto *s = new QLineSeries();
            s->setName(l.name);
            s->append(double(t0), l.value);
            s->append(double(t1), l.value);
            QPen pen(l.colour);
            pen.setWidth(2);
            pen.setStyle(Qt::DashLine);
            s->setPen(pen);
            c->addSeries(s);
            limits.append(s);
            lo = std::min(lo, l.value);
            hi = std::max(hi, l.value);
        }
    }
    auto *x = new QDateTimeAxis();
    x->setFormat(QStringLiteral("dd/MM"));
    x->setRange(QDateTime::fromMSecsSinceEpoch(t0), QDateTime::fromMSecsSinceEpoch(t1));
    x->setTickCount(5);
    QFont small = x->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    x->setLabelsFont(small);
    auto *y = new QValueAxis();
    // Pads the value range by 3 beyond its rounded ends before rounding to nice steps. For
    // example, lo 24.6 and hi 41.2 give 21 to 45.
    y->setRange(std::floor(lo) - 3, std::ceil(hi) + 3);
    y->applyNiceNumbers();
    y->setLabelsFont(small);
    y->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    // Attaching has to come after both axes have been added to the chart.
    for (QAbstractSeries *s : c->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // One legend entry for the results (line and points share it).
    const auto markers = c->legend()->markers(line);
    for (QLegendMarker *m : markers)
        m->setVisible(false);
    // With no failing loads, the "Non conf." entry is hidden.
    if (failing->count() == 0)
        for (QLegendMarker *m : c->legend()->markers(failing))
            m->setVisible(false);
}

TextGrid TFormConformita::printGrid() const
{
    TextGrid g = ConformityClassGrid(m_result);
    const TextGrid failing = ConformityFailingGrid(m_result);
    // A failing grid with only its heading row adds nothing. Otherwise an empty row, a one-cell
    // title row and every failing row, heading included, are appended.
    if (failing.rowCount() > 1) {
        g.rows.append(QStringList());
        g.rows.append({QStringLiteral("Carichi non conformi")});
        for (const QStringList &row : failing.rows)
            g.rows.append(row);
    }
    // Pads every row, including the short ones added above, to the class table's column count.
    g.resize(g.rowCount(), ConfColCount_);
    return g;
}

void TFormConformita::BitBtn_StampaClick()
{
    ChosenModeRequest req;
    req.grid = printGrid();
    req.callerNumber = ConformityPrintCaller;
    req.title = QStringLiteral("Conformità resistenze ") + QString::number(m_result.year) + QStringLiteral(" - prove a ") +
                QString::number(m_result.age) + QStringLiteral(" giorni");
    // Starts from the last mask chosen and stores the one returned, so the next print in this
    // window reopens with it.
    req.mask = m_printMask;
    req.leftColumns = {ConfColClass, ConfColStage, ConfColVerdict};
    // The whole grid counts as table, down to its last row.
    req.lastRow = req.grid.rowCount() - 1;
    req.lastTableRow = req.lastRow;
    m_printMask = PrintGridInChosenMode(req, this);
}

void TFormConformita::BitBtn_EsportaClick()
{
    // Only the class table is exported, without the failing loads.
    ExportGrid(ConformityClassGrid(m_result),
               QStringLiteral("Conformità resistenze ") + QString::number(m_result.year), this);
}

// The window lives on the stack, so it is destroyed when exec() returns.
void OpenConformityWindow(int year, QWidget *parent)
{
    TFormConformita w(year, parent);
    w.exec();
}
