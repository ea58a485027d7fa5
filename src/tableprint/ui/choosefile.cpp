/*
 * A modal dialog for picking a file from a list or naming one to store, with search, delete and
 * the system file dialog. setup copies the request, sets the captions and what is visible, and
 * fills the list. refreshList rebuilds the entries from ChooserEntries and filters them by the
 * search text into m_shown, whose rows match the list rows. updateButtons shows Ok and Cancella
 * from the selection or the typed name. Ok, the system dialog or a double-click set m_path and
 * accept, and ChooseFile runs the dialog and returns that path.
 */
#include "tableprint/ui/choosefile.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "tableprint/ui/dialoghooks.h"

namespace {
// The search field appears once the list is longer than this.
constexpr int SearchFromEntries = 5;

// "Text files|*.txt|All|*.*" to the Qt form "Text files (*.txt);;All (*.*)".
QString QtFilter(const QString &filter)
{
    // Descriptions and patterns alternate, and a trailing description without its pattern is
    // dropped. For extension cfg the default "File  |*.cfg" becomes "File (*.cfg)", because the
    // description is trimmed.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << TrimText(parts[i]) + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}
} // namespace

TFormScNfil::TFormScNfil(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormScNfil"));
    FillBackground(this, WindowColour());
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_nameLabel = new QLabel(QStringLiteral(" Nome "), this);
    m_nameLabel->setObjectName(QStringLiteral("Label_Nome"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit_Nome"));
    m_chosen = new QLabel(this);
    m_chosen->setObjectName(QStringLiteral("Label1"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Edit_Cerca"));
    m_search->setPlaceholderText(QStringLiteral("Cerca ..."));
    m_ok = MakeButton(this, QStringLiteral("BitBtn_Ok"), QStringLiteral("Seleziona"));
    m_delete = MakeButton(this, QStringLiteral("BitBtn_Cancella"), QStringLiteral("Cancella"));
    m_confirm = new QCheckBox(QStringLiteral("Conferma"), this);
    m_confirm->setObjectName(QStringLiteral("CheckBox_Conferma"));
    m_confirm->setToolTip(QStringLiteral("Indica se chiedere conferma ad ogni cancellazione"));
    m_confirm->setChecked(true);
    m_explore = MakeButton(this, QStringLiteral("BitBtn_Esplora"), QStringLiteral("Sfoglia ..."));
    m_explore->setToolTip(QStringLiteral("Sceglie il file con la finestra di sistema per aprire e salvare i file"));
    m_plus = MakeButton(this, QStringLiteral("BitBtn_Piu"), QStringLiteral("+"));
    m_plus->setToolTip(QStringLiteral("Ingrandisce le scritte"));
    m_minus = MakeButton(this, QStringLiteral("BitBtn_Meno"), QStringLiteral("-"));
    m_minus->setToolTip(QStringLiteral("Riduce le scritte"));
    m_cancel = MakeButton(this, QStringLiteral("BitBtn_Annulla"), QStringLiteral("Annulla"));
    for (QPushButton *b : {m_plus, m_minus})
        b->setFixedWidth(32);

    auto *top = new QHBoxLayout;
    top->addWidget(m_nameLabel);
    top->addWidget(m_name, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(m_ok);
    right->addWidget(m_delete);
    right->addWidget(m_confirm);
    right->addWidget(m_explore);
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(m_minus);
    sizes->addWidget(m_plus);
    sizes->addStretch();
    right->addLayout(sizes);
    right->addStretch();
    right->addWidget(m_cancel);
    auto *mid = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(m_search);
    left->addWidget(m_list, 1);
    left->addWidget(m_chosen);
    mid->addLayout(left, 1);
    mid->addLayout(right);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(mid, 1);
    resize(440, 400);

    // Each keystroke in the search field rebuilds the list from ChooserEntries again.
    connect(m_search, &QLineEdit::textChanged, this, [this] { refreshList(); });
    connect(m_name, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    // Picking an entry copies its trimmed name into the name field and the label, so in store mode
    // it proposes storing under that name.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_shown.size()) {
            const QString n = TrimText(m_shown[row].shown);
            m_name->setText(n);
            m_chosen->setText(n);
        }
        updateButtons();
    });
    // Acts only while Ok is shown, the same condition the button needs.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_ok->isVisible())
            ConfermaClick();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { ConfermaClick(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { CancellaClick(); });
    connect(m_explore, &QPushButton::clicked, this, [this] { EsploraClick(); });
    connect(m_plus, &QPushButton::clicked, this, [this] { changeTextSize(1); });
    connect(m_minus, &QPushButton::clicked, this, [this] { changeTextSize(-1); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormScNfil::setup(const ChooseFileRequest &request)
{
    m_request = request;
    // Store mode never offers the system dialog, whatever the request asks.
    if (m_request.storeMode)
        m_request.explorerAllowed = false;
    setWindowTitle(IsBlank(request.caption) ? QStringLiteral("Gestione configurazioni") : request.caption);
    m_ok->setText(NotBlank(request.actionCaption) ? request.actionCaption
                                                   : (request.storeMode ? QStringLiteral("Memorizza")
                                                                        : QStringLiteral("Seleziona")));
    m_nameLabel->setVisible(request.storeMode);
    m_name->setVisible(request.storeMode);
    m_name->setText(request.defaultName);
    m_explore->setVisible(m_request.explorerAllowed);
    m_confirm->setVisible(request.deleteAllowed);
    applyTextSize();
    refreshList();
    // In select mode a single entry is selected at once. Otherwise the entry matching the cleaned
    // default name is selected, the last one if several match.
    if (request.storeMode) {
        m_name->setFocus();
    } else {
        m_list->setFocus();
        if (m_shown.size() == 1)
            m_list->setCurrentRow(0);
        else
            for (int i = 0; i < m_shown.size(); ++i)
                if (TrimText(m_shown[i].shown) == ChooserCleanName(request.defaultName))
                    m_list->setCurrentRow(i);
    }
    updateButtons();
}

void TFormScNfil::refreshList()
{
    // The row index is kept, not the name, so after filtering or a delete the selection lands on
    // the same position, clamped to the last row.
    const int keep = m_list->currentRow();
    m_all = ChooserEntries(m_request);
    m_shown = FilterChooserEntries(m_all, m_search->text());
    {
        // Blocking signals keeps the row-change handler from running for intermediate changes
        // while the list is rebuilt.
        const QSignalBlocker block(m_list);
        m_list->clear();
        // Only the first entry is checked: when it begins with a blank, every item is
        // right-aligned.
        const bool digits = !m_shown.isEmpty() && m_shown.first().shown.startsWith(QLatin1Char(' '));
        for (const ChooserEntry &e : m_shown) {
            auto *item = new QListWidgetItem(e.shown, m_list);
            if (digits)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // m_all counts the entries before filtering. A non-empty search keeps the field shown, so it
    // can still be cleared.
    m_search->setVisible(m_all.size() > SearchFromEntries || !m_search->text().isEmpty());
    if (keep >= 0 && !m_shown.isEmpty())
        m_list->setCurrentRow(std::min<int>(keep, int(m_shown.size()) - 1));
    updateButtons();
}

QStringList TFormScNfil::shownNames() const
{
    QStringList out;
    for (const ChooserEntry &e : m_shown)
        out << e.shown;
    return out;
}

QString TFormScNfil::selectedName() const
{
    const int row = m_list->currentRow();
    return (row >= 0 && row < m_shown.size()) ? TrimText(m_shown[row].shown) : QString();
}

void TFormScNfil::updateButtons()
{
    const bool selected = m_list->currentRow() >= 0 && m_list->currentRow() < m_shown.size();
    // Store mode needs a non-blank name, and select mode needs a selected row.
    m_ok->setVisible(m_request.storeMode ? NotBlank(m_name->text()) : selected);
    m_delete->setVisible(m_request.deleteAllowed && selected);
}

void TFormScNfil::ConfermaClick()
{
    if (m_request.storeMode) {
        // A name that ChooserCleanName reduces to nothing is refused as well, with no message.
        if (IsBlank(m_name->text()) || ChooserCleanName(m_name->text()).isEmpty())
            return;
        // The path comes from ChooserPathFor with the typed name, not the cleaned one.
        m_path = ChooserPathFor(m_request, m_name->text());
    } else {
        const int row = m_list->currentRow();
        if (row < 0 || row >= m_shown.size())
            return;
        m_path = m_shown[row].path;
    }
    accept();
}

void TFormScNfil::CancellaClick()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_shown.size())
        return;
    const QString name = TrimText(m_shown[row].shown);
    if (m_confirm->isChecked() &&
        !AskYesNo(QStringLiteral("Confermi cancellazione ") + QLatin1Char('"') + name + QLatin1Char('"')))
        return;
    // The listed file itself: the shown name is cleaned and may differ in case.
    QFile::remove(m_shown[row].path);
    refreshList();
    // After a delete the selection moves to the entry that took the deleted one's place, or to the
    // new last one.
    if (!m_shown.isEmpty())
        m_list->setCurrentRow(std::min<int>(row, int(m_shown.size()) - 1));
}

void TFormScNfil::EsploraClick()
{
    const QString filter =
        QtFilter(NotBlank(m_request.filter) ? m_request.filter : QStringLiteral("File  |*.") + m_request.extension);
    const QString folder = ChooserFolder(m_request);
    QString path;
    if (m_request.storeMode) {
        path = PickSaveFile(this, windowTitle(), folder, m_request.defaultName, filter, m_request.extension);
        if (!path.isEmpty())
            path = ReplaceExtension(path, m_request.extension);
    } else {
        path = PickOpenFile(this, windowTitle(), folder, filter);
    }
    if (path.isEmpty())
        return;
    m_path = path;
    accept();
}

void TFormScNfil::changeTextSize(int delta)
{
    // The size is clamped to 6..32 points, and applyTextSize reads it back through
    // ChooserTextSize.
    SetChooserTextSize(std::clamp(ChooserTextSize() + delta, 6, 32));
    applyTextSize();
}

void TFormScNfil::applyTextSize()
{
    // Only the list, the name field, the search field and the label take the size; the buttons
    // keep the dialog font.
    QFont f = font();
    f.setPointSize(ChooserTextSize());
    m_list->setFont(f);
    m_name->setFont(f);
    m_search->setFont(f);
    m_chosen->setFont(f);
}

bool ChooseFile(const ChooseFileRequest &request, QString &path, QWidget *parent)
{
    TFormScNfil form(parent);
    form.setup(request);
    // On cancel the caller's path is left untouched.
    if (form.exec() != QDialog::Accepted)
        return false;
    path = form.chosenPath();
    return true;
}
