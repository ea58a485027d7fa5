/*
 * Lets the user choose a template. It lists the "Pmp" templates of the working folder, filters
 * them by ticked categories, and previews the selected one drawn with the given load. Two lists
 * run in parallel: the hidden m_read holds the real names and the visible m_visible shows their
 * display names in the same rows, so a visible row is looked up in m_read by its index. The
 * reduced layout shows the list, the filter and the buttons beside a fitted preview. The enlarged
 * layout, kept in a process-wide flag across openings, hides the list, maximises the window and
 * shows the picture at full size with previous and next buttons. ChooseTemplate runs the window
 * modally and returns the chosen name, or the starting name on cancel.
 */
#include "printing/ui/tformleggipdp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/placement.h"
#include "foundation/ui/windowplacement.h"
#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "printing/renderer.h"
#include "printing/ui/tformmodpdp.h"

namespace {

const QString PlacementName = QStringLiteral("TFormLeggiPdp");
const QString OnlyCaption = QStringLiteral(" Visualizza solo i modelli con ... ");
const QString NotCaption = QStringLiteral(" NON visualizzare i modelli con ... ");

bool &enlargedState()
{
    // Shared by every chooser, so the next chooser opens in the layout the last one was left in.
    // ResetTemplateChooserState sets it back to reduced.
    static bool on = false;
    return on;
}

} // namespace

void ResetTemplateChooserState()
{
    enlargedState() = false;
}

TFormLeggiPdp::TFormLeggiPdp(const LoadedMix &mix, QWidget *parent) : QDialog(parent), m_mix(mix)
{
    setObjectName(QStringLiteral("TFormLeggiPdp"));
    setWindowTitle(QStringLiteral(" Elenco Modelli documento"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    FillBackground(this, WindowColour());
    auto *root = new QHBoxLayout(this);

    m_listGroup = new QGroupBox(QStringLiteral(" Modelli "), this);
    m_listGroup->setObjectName(QStringLiteral("GroupBox_Modelli"));
    auto *listLay = new QVBoxLayout(m_listGroup);
    m_visible = new QListWidget(m_listGroup);
    m_visible->setObjectName(QStringLiteral("ListBox_Vis"));
    m_read = new QListWidget(m_listGroup);
    m_read->setObjectName(QStringLiteral("ListBox_Letto"));
    // This list is never shown. Its row i holds the real name behind visible row i, and every
    // lookup by row depends on that order.
    m_read->hide();
    listLay->addWidget(m_visible, 1);
    m_filterGroup = new QGroupBox(OnlyCaption, m_listGroup);
    m_filterGroup->setObjectName(QStringLiteral("GroupBox_Filtro"));
    auto *filterLay = new QVBoxLayout(m_filterGroup);
    m_categories = new QListWidget(m_filterGroup);
    m_categories->setObjectName(QStringLiteral("CheckListBox1"));
    m_not = new QCheckBox(QStringLiteral("Non ..."), m_filterGroup);
    m_not->setObjectName(QStringLiteral("CheckBox_Non"));
    filterLay->addWidget(m_categories, 1);
    filterLay->addWidget(m_not);
    listLay->addWidget(m_filterGroup);
    auto *buttons = new QGridLayout;
    auto *ok = MakeButton(m_listGroup, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    ok->setToolTip(QStringLiteral("Seleziona il documento visualizzato"));
    auto *cancel = MakeButton(m_listGroup, QStringLiteral("BitBtn2"), QStringLiteral("Annulla"));
    auto *edit = MakeButton(m_listGroup, QStringLiteral("Button_Mod"), QStringLiteral("Modifica"));
    edit->setToolTip(QStringLiteral("Consente la modifica del modulo selezionato"));
    auto *del = MakeButton(m_listGroup, QStringLiteral("JvXPButton1"), QStringLiteral("Cancella"));
    del->setToolTip(QStringLiteral("Consente la cancellazione del modulo selezionato"));
    auto *bigger = MakeButton(m_listGroup, QStringLiteral("Button_Ingr"), QStringLiteral("Ingrandisci"));
    bigger->setToolTip(QStringLiteral("Ingrandisce l’Anteprima"));
    buttons->addWidget(ok, 0, 0);
    buttons->addWidget(cancel, 0, 1);
    buttons->addWidget(edit, 1, 0);
    buttons->addWidget(del, 1, 1);
    buttons->addWidget(bigger, 2, 0, 1, 2);
    listLay->addLayout(buttons);
    root->addWidget(m_listGroup, 0);

    auto *right = new QVBoxLayout;
    m_previewGroup = new QGroupBox(QStringLiteral(" Anteprima: "), this);
    m_previewGroup->setObjectName(QStringLiteral("GroupBox_Anteprima"));
    auto *pl = new QVBoxLayout(m_previewGroup);
    m_scroll = new QScrollArea(m_previewGroup);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_image);
    pl->addWidget(m_scroll);
    right->addWidget(m_previewGroup, 1);
    m_nav = new QWidget(this);
    m_nav->setObjectName(QStringLiteral("Panel_Nav"));
    auto *nl = new QHBoxLayout(m_nav);
    m_prev = MakeButton(m_nav, QStringLiteral("Button_Prec"), QStringLiteral("< Precedente"));
    m_prev->setToolTip(QStringLiteral("Visualizza l'anteprima del documento precedente"));
    m_next = MakeButton(m_nav, QStringLiteral("Button_Succ"), QStringLiteral("Successivo >"));
    m_next->setToolTip(QStringLiteral("Visualizza l'anteprima del documento successivo"));
    auto *navOk = MakeButton(m_nav, QStringLiteral("Button_ok"), QStringLiteral("OK"));
    navOk->setToolTip(QStringLiteral("Seleziona il documento visualizzato"));
    auto *smaller = MakeButton(m_nav, QStringLiteral("Button_Rid"), QStringLiteral("Riduci"));
    smaller->setToolTip(QStringLiteral("Riduci Anteprima"));
    nl->addStretch();
    nl->addWidget(m_prev);
    nl->addWidget(m_next);
    nl->addWidget(navOk);
    nl->addWidget(smaller);
    nl->addStretch();
    right->addWidget(m_nav);
    root->addLayout(right, 1);
    m_listGroup->setFixedWidth(260);

    // Moving the current row previews the template at the same row of the hidden list.
    connect(m_visible, &QListWidget::currentRowChanged, this, [this](int row) { previewRow(row); });
    connect(m_visible, &QListWidget::itemDoubleClicked, this, [this] { chooseCurrent(); });
    // itemChanged also fires when a box is ticked, so every tick filters again.
    connect(m_categories, &QListWidget::itemChanged, this, [this] { refilter(); });
    connect(m_not, &QCheckBox::toggled, this, [this](bool on) {
        m_filterGroup->setTitle(on ? NotCaption : OnlyCaption);
        refilter();
    });
    connect(ok, &QPushButton::clicked, this, &TFormLeggiPdp::chooseCurrent);
    connect(navOk, &QPushButton::clicked, this, &TFormLeggiPdp::chooseCurrent);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edit, &QPushButton::clicked, this, &TFormLeggiPdp::ModificaClick);
    connect(del, &QPushButton::clicked, this, &TFormLeggiPdp::CancellaClick);
    connect(bigger, &QPushButton::clicked, this, &TFormLeggiPdp::toggleEnlarged);
    connect(smaller, &QPushButton::clicked, this, &TFormLeggiPdp::toggleEnlarged);
    connect(m_prev, &QPushButton::clicked, this, &TFormLeggiPdp::PrecClick);
    connect(m_next, &QPushButton::clicked, this, &TFormLeggiPdp::SuccClick);
}

void TFormLeggiPdp::start(const QString &current)
{
    const QStringList names = TemplateNamesInFolder(WorkingFolder());
    m_read->clear();
    m_read->addItems(names);
    // Signals are blocked while the boxes are filled, so adding each item does not trigger a
    // refilter.
    m_categories->blockSignals(true);
    m_categories->clear();
    for (const QString &d : CategoriesOffered(names)) {
        auto *it = new QListWidgetItem(d, m_categories);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    m_categories->blockSignals(false);
    // With no category offered, the filter group is hidden.
    m_filterGroup->setVisible(m_categories->count() > 0);
    fillVisible();
    // The starting template is drawn directly. The row is then chosen with signals blocked, so it
    // is not drawn a second time.
    previewName(current);
    m_visible->blockSignals(true);
    for (int i = 0; i < m_read->count(); ++i)
        if (m_read->item(i)->text().compare(BaseNameSafe(current), Qt::CaseInsensitive) == 0)
            m_visible->setCurrentRow(i);
    m_visible->blockSignals(false);
    // The window is not visible yet, so this only swaps the list and the navigation bar;
    // maximising waits for showEvent.
    layoutForState();
    m_filterGroup->setTitle(m_not->isChecked() ? NotCaption : OnlyCaption);
    updateNavigation();
}

QStringList TFormLeggiPdp::shownNames() const
{
    QStringList out;
    for (int i = 0; i < m_visible->count(); ++i)
        out.append(m_visible->item(i)->text());
    return out;
}

QStringList TFormLeggiPdp::fullNames() const
{
    QStringList out;
    for (int i = 0; i < m_read->count(); ++i)
        out.append(m_read->item(i)->text());
    return out;
}

QStringList TFormLeggiPdp::categoriesOffered() const
{
    QStringList out;
    for (int i = 0; i < m_categories->count(); ++i)
        out.append(m_categories->item(i)->text());
    return out;
}

bool TFormLeggiPdp::enlarged() const
{
    return enlargedState();
}

void TFormLeggiPdp::fillVisible()
{
    // Rebuilds the visible list row by row from the hidden one. Clearing it leaves no current row
    // (-1), so updateNavigation disables both previous and next.
    m_visible->blockSignals(true);
    m_visible->clear();
    for (int i = 0; i < m_read->count(); ++i)
        m_visible->addItem(TemplateDisplayName(m_read->item(i)->text()));
    m_visible->blockSignals(false);
    updateNavigation();
}

void TFormLeggiPdp::refilter()
{
    QStringList codes;
    for (int i = 0; i < m_categories->count(); ++i)
        if (m_categories->item(i)->checkState() == Qt::Checked)
            codes.append(CategoryCode(m_categories->item(i)->text()));
    m_read->clear();
    // The folder is read again on each call, so a deleted or newly added file shows up. The
    // offered categories are not rebuilt.
    for (const ChooserTemplateEntry &e : FilterTemplateNames(TemplateNamesInFolder(WorkingFolder()), codes, m_not->isChecked()))
        m_read->addItem(e.name);
    fillVisible();
}

void TFormLeggiPdp::previewName(const QString &name)
{
    // The name is selected even when it cannot be drawn, so OK can still choose it. An empty name
    // updates only the title.
    m_selected = BaseNameSafe(name);
    m_selectedDisplay = TemplateDisplayName(m_selected);
    m_previewGroup->setTitle(QStringLiteral(" Anteprima: ") + m_selectedDisplay + QLatin1Char(' '));
    if (m_selected.isEmpty())
        return;
    // A template that cannot be drawn leaves the previous picture.
    if (PrintDocument(ReplaceExtension(m_selected, QStringLiteral("Pmp")), true, false, false, m_mix, nullptr, 1,
                      !enlargedState())
        && PreviewBitmap())
        m_picture = *PreviewBitmap();
    showPicture();
}

void TFormLeggiPdp::previewRow(int row)
{
    if (row >= 0 && row < m_read->count())
        previewName(m_read->item(row)->text());
    updateNavigation();
}

void TFormLeggiPdp::showPicture()
{
    // A chooser that has not drawn anything yet shows an empty area.
    if (m_picture.isNull()) {
        m_image->clear();
        return;
    }
    if (enlargedState()) {
        // Enlarged: the picture keeps its natural size and the scroll area scrolls over it.
        m_scroll->setWidgetResizable(false);
        m_image->setPixmap(QPixmap::fromImage(m_picture));
        m_image->adjustSize();
    } else {
        // Fitted to the preview area, keeping the sheet's proportions.
        m_scroll->setWidgetResizable(true);
        // A 4-pixel margin with a floor of 16x16 keeps the target size non-empty. For example,
        // with a 600x800 viewport and a 1000x1414 picture, the target is 596x796 and the scaled
        // picture is 563x796.
        const QSize area = m_scroll->viewport()->size() - QSize(4, 4);
        m_image->setPixmap(QPixmap::fromImage(
            m_picture.scaled(area.expandedTo(QSize(16, 16)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void TFormLeggiPdp::layoutForState()
{
    const bool big = enlargedState();
    m_listGroup->setVisible(!big);
    m_nav->setVisible(big);
    // Maximising or restoring applies only to a shown window. Before that, showEvent queues this
    // call.
    if (isVisible()) {
        if (big && !isMaximized())
            showMaximized();
        else if (!big && isMaximized())
            showNormal();
    }
    sizeFilterGroup();
}

void TFormLeggiPdp::sizeFilterGroup()
{
    // For example, 5 categories of 16 pixels and a 20-pixel box give 80+18+20+12=130. With a
    // 500-pixel list group the limit is 247, so the height is 130. With no categories, 50 is
    // raised to 120. The limit is never below 120, which keeps the clamp bounds ordered.
    const int item = std::max(12, m_categories->sizeHintForRow(0));
    const int wanted = m_categories->count() * item + 18 + m_not->sizeHint().height() + 12;
    const int most = std::max(120, m_listGroup->height() / 2 - 3);
    m_filterGroup->setFixedHeight(std::clamp(wanted, 120, most));
}

void TFormLeggiPdp::toggleEnlarged()
{
    enlargedState() = !enlargedState();
    layoutForState();
    // The selected template is drawn again, because the final PrintDocument argument follows the
    // layout state.
    previewName(m_selected);
    updateNavigation();
}

void TFormLeggiPdp::updateNavigation()
{
    const int row = m_visible->currentRow();
    // With no current row (-1), both buttons are disabled.
    m_prev->setEnabled(row > 0);
    m_next->setEnabled(row >= 0 && row + 1 < m_visible->count());
}

void TFormLeggiPdp::PrecClick()
{
    const int row = m_visible->currentRow();
    if (row > 0)
        m_visible->setCurrentRow(row - 1);
}

void TFormLeggiPdp::SuccClick()
{
    const int row = m_visible->currentRow();
    if (row >= 0 && row + 1 < m_visible->count())
        m_visible->setCurrentRow(row + 1);
}

void TFormLeggiPdp::ModificaClick()
{
    if (IsBlank(m_selected))
        return;
    // Once the editor returns, the template is drawn again so the preview shows the changes.
    EditTemplate(m_selected, QStringLiteral("Pmp"), 0, 0, this);
    // The current row is drawn when one exists; otherwise the name selected last is drawn.
    const int row = m_visible->currentRow();
    if (row >= 0)
        previewRow(row);
    else
        previewName(m_selected);
    m_visible->setFocus();
}

void TFormLeggiPdp::CancellaClick()
{
    if (IsBlank(m_selected))
        return;
    // The file is looked up ignoring case. If it is already gone, nothing is asked.
    const QString path = ExistingPathIgnoringCase(BuildFileName(WorkingFolder(), m_selected, QStringLiteral("Pmp")));
    if (!FileExists(path))
        return;
    if (!AskYesNo(QStringLiteral("Confermi cancellazione modello \"") + m_selected + QLatin1Char('"')))
        return;
    // If removal fails, both lists stay as they were.
    if (!QFile::remove(path)) {
        ShowError(QStringLiteral("Cancellazione non riuscita: ") + path);
        return;
    }
    // Reading the folder again drops the deleted name from both lists.
    refilter();
}

void TFormLeggiPdp::chooseCurrent()
{
    // Nothing is selected yet, so the window stays open.
    if (IsBlank(m_selected))
        return;
    accept();
}

void TFormLeggiPdp::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    sizeFilterGroup();
    // The reduced picture is fitted again to the new viewport size.
    showPicture();
}

void TFormLeggiPdp::showEvent(QShowEvent *event)
{
    // Placement happens only on the first show, so hiding and reshowing keeps the user's size.
    if (!m_placed) {
        m_placed = true;
        // Placed as last left when that was stored; else the window's own first size.
        const PlacementRecord stored = ReadPlacementFile(PlacementFilePath(ProgramFolder(), PlacementName));
        // A stored record smaller than 300x150 is ignored; for example, 200x100 falls back to the
        // computed size.
        if (stored.width >= 300 && stored.height >= 150) {
            m_opened = RestoreWindowPlacement(this, PlacementName);
        } else {
            const QScreen *s = screen();
            const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
            const QSize base = sizeHint().expandedTo(QSize(640, 480));
            // For example, with 1920x1040 available and a 640x480 base, h is 936 and w is
            // min(1920, 640+322) = 962. The window is centred at x = left+479, one pixel below the
            // top.
            const int h = avail.height() * 9 / 10;
            const int w = std::min(avail.width(), base.width() + int(0.707 * (h - base.height())));
            setGeometry(avail.left() + std::max(0, (avail.width() - w) / 2), avail.top() + 1, w, h);
            m_opened = WindowBounds(this);
        }
        if (enlargedState())
            QMetaObject::invokeMethod(this, [this] { layoutForState(); }, Qt::QueuedConnection);
    }
    QDialog::showEvent(event);
    // Drawing waits until the show, when the viewport has its real size for fitting.
    showPicture();
}

void TFormLeggiPdp::done(int r)
{
    // Stored only in the reduced state, so the enlarged one never becomes the normal size.
    if (m_placed && !enlargedState())
        SaveWindowPlacement(this, PlacementName, m_opened);
    QDialog::done(r);
}

QString ChooseTemplate(const QString &current, const LoadedMix &mix, QWidget *parent)
{
    TFormLeggiPdp w(mix, parent ? parent : QApplication::activeWindow());
    w.start(current);
    const bool ok = w.exec() == QDialog::Accepted;
    // On cancel the starting name comes back unchanged, even if another template was previewed.
    return ok ? w.selected() : current;
}
