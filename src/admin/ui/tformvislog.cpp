/*
 * A modal viewer shows a log file through LogViewModel in a grid with a number column and a text
 * column. The log can be filtered by up to three search texts combined with And or Or. The text
 * column is refitted to the viewport width after each search or show-all, on the first show, and
 * on each viewport resize caught by the event filter. After loading, the current cell goes to the
 * end of the log, while a search puts it on the first row. The print button hands the visible
 * rows, under a title row, to PrintGrid.
 */
#include "admin/ui/tformvislog.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>

#include "admin/ui/tformpassword.h"
#include "foundation/colours.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "tableprint/ui/tformantstgrf.h"
#include "ui_tformvislog.h"

namespace {
// Room the text column leaves beside the number column.
constexpr int TextColumnMargin = 16;
constexpr int NumberColumnWidth = 60;
} // namespace

TFormVisLog::TFormVisLog(const QString &caption, const QString &path, const QString &search, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormVisLog>())
{
    ui->setupUi(this);
    setModal(true);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    FillBackground(this, WindowColour());
    FillBackground(ui->Panel1, PlainPanelColour());
    // The search fields type in upper case, and Return in any of them runs the search.
    for (QLineEdit *e : {ui->Edit_Cerca1, ui->Edit_Cerca2, ui->Edit_Cerca3}) {
        TypeInUpperCase(e);
        connect(e, &QLineEdit::returnPressed, this, &TFormVisLog::BitBtn_CercaClick);
    }

    m_model.load(path);
    QTableView *grid = ui->StringGrid1;
    grid->setModel(&m_model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setColumnWidth(LogColNumber, NumberColumnWidth);
    // The filter sits on the viewport rather than the view, because the viewport's resize gives
    // the width the text column must fill.
    grid->viewport()->installEventFilter(this);

    connect(ui->BitBtn_Cerca, &QPushButton::clicked, this, &TFormVisLog::BitBtn_CercaClick);
    connect(ui->BitBtn_VisTutti, &QPushButton::clicked, this, &TFormVisLog::BitBtn_VisTuttiClick);
    connect(ui->BitBtn_Stampa, &QPushButton::clicked, this, &TFormVisLog::BitBtn_StampaClick);
    connect(ui->BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::accept);

    // A blank search text runs no search. A given text is searched here, but moveCursorToEnd then
    // moves the current cell from row 0 to the end of the log.
    if (!IsBlank(search)) {
        ui->Edit_Cerca1->setText(TrimUpper(search));
        BitBtn_CercaClick();
    }
    moveCursorToEnd();
    CentreWindowOver(this, parentWidget());
}

TFormVisLog::~TFormVisLog() = default;

void TFormVisLog::BitBtn_CercaClick()
{
    // Or mode applies only when RadioButton_Or is checked; any other state searches with And.
    m_model.search({ui->Edit_Cerca1->text(), ui->Edit_Cerca2->text(), ui->Edit_Cerca3->text()},
                   ui->RadioButton_Or->isChecked() ? LogSearchMode::Or : LogSearchMode::And);
    fitTextColumn();
    ui->StringGrid1->setCurrentIndex(m_model.index(0, LogColText));
}

void TFormVisLog::BitBtn_VisTuttiClick()
{
    m_model.showAll();
    fitTextColumn();
    moveCursorToEnd();
}

void TFormVisLog::BitBtn_StampaClick()
{
    PrintGridRequest request;
    request.grid.rows.append({QStringLiteral("N."), QStringLiteral("Riferimento")});
    for (const LogRow &r : m_model.visibleRows())
        request.grid.rows.append({r.number, r.text});
    request.title = windowTitle();
    request.leftColumns = {LogColText};
    PrintGrid(request, this);
}

void TFormVisLog::moveCursorToEnd()
{
    // The current row comes from LogCursorRow applied to the last filled row. Scrolling to the top
    // and then to that row brings the end of the log into view, and qMax keeps the target row at 0
    // or above when lastFilledRow is negative.
    const QModelIndex at = m_model.index(LogCursorRow(m_model.lastFilledRow()), LogColText);
    ui->StringGrid1->scrollToTop();
    ui->StringGrid1->setCurrentIndex(at);
    ui->StringGrid1->scrollTo(m_model.index(qMax(0, m_model.lastFilledRow()), LogColText));
}

void TFormVisLog::fitTextColumn()
{
    QTableView *grid = ui->StringGrid1;
    // The width is the viewport minus the number column and the margin, never below 60. Example: a
    // 500 px viewport with the 60 px number column gives 500 − 60 − 16 = 424.
    grid->setColumnWidth(LogColText,
                         qMax(60, grid->viewport()->width() - grid->columnWidth(LogColNumber) - TextColumnMargin));
}

void TFormVisLog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The grid has its size only now: scroll so that the end of the log is in view.
    if (!m_shown) {
        m_shown = true;
        fitTextColumn();
        moveCursorToEnd();
    }
}

bool TFormVisLog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->StringGrid1->viewport() && event->type() == QEvent::Resize)
        fitTextColumn();
    // The event is always passed on to the base class, so the resize still reaches the view.
    return QDialog::eventFilter(watched, event);
}

void ShowLog(const QString &caption, const QString &path, const QString &search)
{
    TFormVisLog dlg(caption, path, search, QApplication::activeWindow());
    dlg.exec();
}
