/*
 * Builds a window in code that lists the table files with a given extension in the working folder
 * and previews the selected one's values and comments. The constructor selects the entry matching
 * the current path's base name, or the first entry, and wires the list, the preview box and the
 * buttons. Each change calls preview, which rereads the file into a two-column grid. OK and
 * double-click accept only while an entry is current. ChooseTableFile runs the window modally and
 * turns the accepted name back into a full path with the same folder and extension.
 */
#include "tools/ui/tformleggitab.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/colours.h"
#include "foundation/paths.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "tools/ui/toolservices.h"
#include "tools/valuetable.h"

TFormLeggiTab::TFormLeggiTab(const QString &title, const QString &currentPath, const QString &extension,
                             QWidget *parent)
    : QDialog(parent)
    , m_extension(extension)
{
    setObjectName(QStringLiteral("FormLeggiTab"));
    setWindowTitle(title.isEmpty() ? QStringLiteral(" Elenco Tabelle") : title);
    FillBackground(this, WindowColour());

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->addItems(ListTableFiles(WorkingFolder(), extension));
    const QString current = BaseNameSafe(currentPath);
    // MatchFixedString compares the whole text, ignoring case.
    const auto same = m_list->findItems(current, Qt::MatchFixedString);
    // With no match, row 0 is selected. On an empty list that row does not exist, so nothing
    // becomes current.
    m_list->setCurrentRow(same.isEmpty() ? 0 : m_list->row(same.first()));

    m_preview = new QCheckBox(QStringLiteral("Visualizza Anteprima"), this);
    m_preview->setObjectName(QStringLiteral("CheckBox1"));
    // Preview starts ticked, so the frame is shown and filled from the start.
    m_preview->setChecked(true);

    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("GroupBox1"));
    m_grid = new QTableWidget(0, 2, m_frame);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Valore"), QStringLiteral("Commento")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    // Each row is one text line plus 6 pixels high.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    auto *frameLay = new QVBoxLayout(m_frame);
    frameLay->addWidget(m_grid);

    auto *left = new QVBoxLayout;
    left->addWidget(m_list);
    left->addWidget(m_preview);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(m_frame, 2);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    ShadeButtonPanel(panel);
    auto *buttons = new QHBoxLayout(panel);
    auto *ok = MakeButton(panel, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    auto *cancel = MakeButton(panel, QStringLiteral("BitBtn2"), QStringLiteral("Annulla"));
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(body);
    lay->addWidget(panel);
    resize(760, 420);

    // Every selection change rereads the file from disk; nothing is cached.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { preview(); });
    // Both ways of accepting need a current item, so the window never accepts with an empty name;
    // otherwise the click does nothing.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (!chosenName().isEmpty())
            accept();
    });
    connect(m_preview, &QCheckBox::toggled, this, [this] { preview(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!chosenName().isEmpty())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the grid once before the window is shown. showEvent fills it again once the grid has
    // its real width.
    preview();
}

void TFormLeggiTab::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    preview(); // the columns are sized on the grid's real width
}

QString TFormLeggiTab::chosenName() const
{
    const QListWidgetItem *it = m_list->currentItem();
    // Null when the list is empty or no row is current, which gives the empty name that blocks
    // accept and preview.
    return it ? it->text() : QString();
}

void TFormLeggiTab::preview()
{
    // The frame follows the tick box even when nothing is selected. The grid keeps its last
    // contents while hidden or with no selection.
    m_frame->setVisible(m_preview->isChecked());
    const QString name = chosenName();
    if (!m_preview->isChecked() || name.isEmpty())
        return;
    ValueRows rows;
    QString error;
    // The read error is not checked. Whatever rows come back are shown, with no message.
    ReadValueTable(BuildFileName(WorkingFolder(), name, m_extension), rows, error);
    // Setting the row count first drops rows left over from a longer preview; the items set below
    // replace the rest.
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(rows[r].value));
        m_grid->setItem(r, 1, new QTableWidgetItem(rows[r].comment));
    }
    m_grid->resizeColumnToContents(0);
    // The value column fits its text but never takes more than half the viewport. With a 600-pixel
    // viewport and values needing 400, it gets 300, and the stretched comment column takes the
    // rest.
    m_grid->setColumnWidth(0, qMin(m_grid->columnWidth(0), m_grid->viewport()->width() / 2));
    m_frame->setTitle(QStringLiteral(" Anteprima: ") + name + QStringLiteral(" "));
}

TableFileChoice ChooseTableFile(const QString &title, const QString &currentPath, const QString &extension)
{
    TFormLeggiTab w(title, currentPath, extension, QApplication::activeWindow());
    CentreWindowOver(&w, QApplication::activeWindow());
    TableFileChoice c;
    // Only an accept with a name fills the result; otherwise c keeps its defaults.
    if (w.exec() == QDialog::Accepted && !w.chosenName().isEmpty()) {
        c.ok = true;
        // The path is rebuilt from the working folder, not from currentPath, so it always points
        // into the folder the list was read from.
        c.path = BuildFileName(WorkingFolder(), w.chosenName(), extension);
    }
    return c;
}
