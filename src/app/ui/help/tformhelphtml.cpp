/*
 * Runs the help browser: a splitter with a topic tree built from the manual's index beside a text
 * browser showing the manual's HTML pages, under a bar for history, printing, opening in the
 * system browser and closing. Pages reach the view only through display(), which skips a repeat of
 * the current source, writes a not-found text when the file is missing, and after a change enables
 * the explore button and selects the matching topic. Tree selection and page display feed each
 * other, so m_syncing keeps a selection made by the code from loading the page again, and
 * m_justChosen keeps the click that follows a current-item change from asking for the same page
 * twice. place() records the placement that done() stores when the window closes.
 */
#include "app/ui/help/tformhelphtml.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/helpindex.h"
#include "app/ui/help/documentviewer.h"
#include "app/ui/help/helpwindows.h"
#include "foundation/ui/windowplacement.h"
#include "foundation/colours.h"
#include "foundation/paths.h"
#include "foundation/ui/windowsetup.h"

namespace {

// Item data roles: kPageRole holds the topic's page as the index writes it, kNumberRole its
// number; only kPageRole is read back in this file.
constexpr int kPageRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 720;
// Starting width of the tree pane; the view gets the rest of the default width, 1000 - 280 = 720.
constexpr int kTreeWidth = 280;
const QString kPlacementName = QStringLiteral("FormHelpHtml");

// Only .html and .htm count as manual pages, in any case ("PAGE.HTM" matches); another existing
// file reached by a link goes to the system browser.
bool isPageFile(const QString &path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    return ext == QLatin1String("html") || ext == QLatin1String("htm");
}

} // namespace

TFormHelpHtml::TFormHelpHtml(QWidget *parent)
    : QDialog(parent)
    , m_manual(HelpManualFolder())
{
    setObjectName(QStringLiteral("FormHelpHtml"));
    setWindowTitle(QStringLiteral("Help"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    FillBackground(this, WindowColour());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *panel = new TGradientPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(8, 6, 8, 6);
    m_back = MakeButton(panel, QStringLiteral("BitBtn_Indietro"), QStringLiteral("Indietro"));
    m_forward = MakeButton(panel, QStringLiteral("BitBtn_Avanti"), QStringLiteral("Avanti"));
    auto *print = MakeButton(panel, QStringLiteral("BitBtn_Stampa"), QStringLiteral("Stampa"));
    m_explore = MakeButton(panel, QStringLiteral("BitBtn_Esplora"), QStringLiteral("Esplora"));
    auto *close = MakeButton(panel, QStringLiteral("BitBtn_Chiudi"), QStringLiteral("Chiudi"));
    m_back->setToolTip(QStringLiteral("Pagina precedente"));
    m_forward->setToolTip(QStringLiteral("Pagina seguente"));
    m_explore->setToolTip(QStringLiteral("Apre la pagina nel browser del sistema"));
    for (QPushButton *b : {m_back, m_forward, print, m_explore})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addWidget(panel);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->header()->hide();
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *expand = new QAction(QStringLiteral("Espandi"), m_tree);
    expand->setObjectName(QStringLiteral("Espandi1"));
    m_tree->addAction(expand);
    m_view = new QTextBrowser(split);
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    // The browser does not follow links by itself: anchorClicked goes to linkClicked, which
    // resolves manual pages and sends outside targets away.
    m_view->setOpenLinks(false);
    split->addWidget(m_tree);
    split->addWidget(m_view);
    split->setStretchFactor(1, 1);
    split->setSizes({kTreeWidth, kDefaultWidth - kTreeWidth});
    layout->addWidget(split, 1);

    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    m_explore->setEnabled(false);

    connect(m_back, &QPushButton::clicked, this, &TFormHelpHtml::BitBtn_IndietroClick);
    connect(m_forward, &QPushButton::clicked, this, &TFormHelpHtml::BitBtn_AvantiClick);
    connect(print, &QPushButton::clicked, this, &TFormHelpHtml::BitBtn_StampaClick);
    connect(m_explore, &QPushButton::clicked, this, &TFormHelpHtml::BitBtn_EsploraClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(expand, &QAction::triggered, this, &TFormHelpHtml::Espandi1Click);
    // The history buttons follow the view's own history availability instead of being set by hand.
    connect(m_view, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_view, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    connect(m_view, &QTextBrowser::anchorClicked, this, &TFormHelpHtml::linkClicked);
    // The history moves on "Indietro" and "Avanti" as well as on a new page.
    connect(m_view, &QTextBrowser::historyChanged, this, &TFormHelpHtml::pageShown);
    // pageShown can run more than once for one page (this signal and display() both reach it); it
    // only sets the button and the selection, so a repeat changes nothing.
    connect(m_view, &QTextBrowser::sourceChanged, this, &TFormHelpHtml::pageShown);
    // A click first makes the topic current, then reports the click: the
    // page is asked for once.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // A selection made by selectTopicOfShownPage: its page is already shown.
        if (m_syncing)
            return;
        // Remembered so the itemClicked that follows for this same item is swallowed.
        m_justChosen = item;
        topicChosen(item);
    });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // A second click on the current item finds m_justChosen already cleared and asks for the
        // page again, which display() skips when it is the one shown.
        if (item == m_justChosen) {
            m_justChosen = nullptr;
            return;
        }
        topicChosen(item);
    });
}

void TFormHelpHtml::loadTopics()
{
    // The old items are about to be deleted, so the pointer kept for click matching must not
    // outlive them.
    m_justChosen = nullptr;
    m_tree->clear();
    QList<QTreeWidgetItem *> parents;
    for (const HelpTopic &t : ReadHelpIndex(m_manual)) {
        // Levels are depths: each item goes under the last item kept one level up. E.g. levels
        // 0,1,1,0 give A with children B and C, then D at the top; a level deeper than the stack
        // (0 then 2) just hangs under the last item.
        while (parents.size() > t.level)
            parents.removeLast();
        auto *item = parents.isEmpty() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents.last());
        item->setText(0, t.title);
        item->setData(0, kPageRole, t.page);
        item->setData(0, kNumberRole, t.number);
        parents.append(item);
    }
}

QString TFormHelpHtml::shownFile() const
{
    // Empty for any source that is not a local file, including the empty URL before the first
    // page.
    return m_view->source().isLocalFile() ? m_view->source().toLocalFile() : QString();
}

void TFormHelpHtml::showPage(const QString &page)
{
    // ResolveHelpPage maps the page name to a file of the manual folder; display() handles a
    // result that does not exist.
    display(QUrl::fromLocalFile(ResolveHelpPage(m_manual, page)));
}

void TFormHelpHtml::topicChosen(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString page = item->data(0, kPageRole).toString();
    // Topics without a page only select in the tree; the shown page stays.
    if (HelpPageIsBlank(page))
        return;
    showPage(page);
}

void TFormHelpHtml::linkClicked(const QUrl &url)
{
    // A link starts a new navigation, so a pending marker from the tree no longer applies.
    m_justChosen = nullptr;
    // Relative links resolve against the page shown, e.g. "../x.html" from a page in a subfolder.
    const QUrl target = m_view->source().resolved(url);
    if (!target.isLocalFile()) {
        OpenInSystemBrowser(target.toString());
        return;
    }
    const QString path = target.toLocalFile();
    // Existing files that are not pages go out to the system browser; a missing path, page or not,
    // falls through to ResolveHelpPage.
    if (QFileInfo(path).isFile() && !isPageFile(path)) {
        OpenInSystemBrowser(path); // a picture or a document the page links to
        return;
    }
    bool missing = false;
    // The link is made relative to the manual folder so ResolveHelpPage gets the same form of page
    // the index gives; it sets missing when the linked page is not found.
    const QString file = ResolveHelpPage(m_manual, QDir(m_manual).relativeFilePath(path), &missing);
    QUrl shown = QUrl::fromLocalFile(file);
    // The link's anchor is kept only for the page it points to; a page shown in place of a missing
    // one opens at its top.
    if (!missing)
        shown.setFragment(target.fragment());
    display(shown);
}

void TFormHelpHtml::display(const QUrl &url)
{
    // Equal URLs, fragment included, are not reloaded; a link to another anchor of the same page
    // differs and is shown.
    if (url == m_view->source())
        return;
    // The file is checked before setSource, so a manual that is absent gives a message in the view
    // instead of an empty page.
    if (!QFileInfo(url.toLocalFile()).isFile()) {
        // Not even the introduction: a manual that was not installed.
        m_view->setPlainText(QStringLiteral("Manuale non trovato: ") + QDir::toNativeSeparators(m_manual));
        return;
    }
    // Read as HTML whatever the file's extension.
    m_view->setSource(url, QTextDocument::HtmlResource);
    pageShown();
}

void TFormHelpHtml::pageShown()
{
    m_explore->setEnabled(!shownFile().isEmpty());
    selectTopicOfShownPage();
}

void TFormHelpHtml::selectTopicOfShownPage()
{
    // Both sides go through cleanPath, so "a/./b.html" and "a/b.html" compare equal; the first
    // matching topic in tree order is taken.
    const QString shown = QDir::cleanPath(shownFile());
    QTreeWidgetItem *match = nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it && !match; ++it) {
        const QString page = (*it)->data(0, kPageRole).toString();
        if (!HelpPageIsBlank(page)
            && QDir::cleanPath(QDir(m_manual).absoluteFilePath(NormaliseHelpPage(page))) == shown)
            match = *it;
    }
    // No matching topic leaves the selection as it is; reselecting the current item would only
    // scroll.
    if (!match || match == m_tree->currentItem())
        return;
    // Keeps the currentItemChanged handler from loading again the page this selection was made
    // for.
    m_syncing = true;
    m_tree->setCurrentItem(match);
    m_tree->scrollToItem(match);
    m_syncing = false;
}

void TFormHelpHtml::BitBtn_IndietroClick()
{
    // A history step is a new navigation, so the tree's click marker is dropped.
    m_justChosen = nullptr;
    m_view->backward();
}

void TFormHelpHtml::BitBtn_AvantiClick()
{
    m_justChosen = nullptr;
    m_view->forward();
}

void TFormHelpHtml::BitBtn_StampaClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // The print job is named after the page's HTML title, else the window's title.
    printer.setDocName(m_view->documentTitle().isEmpty() ? windowTitle() : m_view->documentTitle());
    // The system dialog, or the test hook, decides; the printer prints with the settings it
    // leaves.
    if (AskHelpPrinter(printer, this))
        m_view->print(&printer);
}

void TFormHelpHtml::BitBtn_EsploraClick()
{
    if (!shownFile().isEmpty())
        OpenInSystemBrowser(shownFile());
}

void TFormHelpHtml::Espandi1Click()
{
    m_tree->expandAll();
}

void TFormHelpHtml::place()
{
    // Until place() runs m_opened is the default invalid rectangle, and done() stores nothing.
    m_opened = PlaceHelpWindow(this, kPlacementName, QSize(kDefaultWidth, kDefaultHeight));
}

void TFormHelpHtml::done(int r)
{
    if (m_opened.isValid())
        SaveWindowPlacement(this, kPlacementName, m_opened);
    // The placement is saved before the base class ends the dialog, for accept and reject alike.
    QDialog::done(r);
}
