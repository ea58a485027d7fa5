/*
 * Shows the text print as rich text the user can edit in a dialog with a menu bar, a context menu
 * and a row of buttons, then saves it as RTF, prints it or passes it to the page preview. The
 * preview's file name is one process-wide value behind the accessor functions below, so every
 * instance shares it, and "Salva" turns into "Salva con nome" while it still holds the unnamed
 * value. Every close through done() asks about unsaved changes, stores the window placement and
 * clears the text. "Parametri" closes with Accepted and sets outcome() to Parameters, which tells
 * the caller what to do next.
 */
#include "tableprint/ui/tformanteprimast.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "foundation/ui/windowplacement.h"
#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "tableprint/pagedtext.h"
#include "tableprint/rtf.h"
#include "tableprint/textprint.h"
#include "tableprint/ui/dialoghooks.h"
#include "tableprint/ui/tformanteprimast3.h"
#include "tableprint/ui/textprinter.h"

namespace {

const QString UnnamedFile = QStringLiteral("SenzaNome");
const QString PlacementName = QStringLiteral("TFormAnteprimaSt");
const QString RichTextFilter =
    QStringLiteral("File RTF (*.rtf);;File di testo (*.txt);;Tutti i file (*)");

// A function-local static holds the name for the whole run and is set up on first use; the three
// functions below are the only code that reads or writes it.
QString &fileName()
{
    static QString name = UnnamedFile;
    return name;
}

} // namespace

QString TextPreviewFileName()
{
    return fileName();
}

void SetTextPreviewFileName(const QString &name)
{
    fileName() = name;
}

void ResetTextPreviewState()
{
    fileName() = UnnamedFile;
}

// The page preview reads this fixed file, and VisPagClick overwrites it on each use.
QString PagePreviewFilePath()
{
    return InProgramFolder(QStringLiteral("Anteprima.rtf"));
}

TFormAnteprimaSt::TFormAnteprimaSt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAnteprimaSt"));
    FillBackground(this, WindowColour());
    resize(900, 650);

    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    // Builds a named action and sets a shortcut only when one is given (an empty QKeySequence
    // means none). The dialog is the connection context, so the connection ends when the dialog is
    // destroyed. The action is returned so that the caller can keep the ones it enables and
    // disables later.
    auto addAction = [this](QMenu *menu, const char *name, const QString &text, const QKeySequence &key,
                            auto handler) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu *file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    addAction(file, "Apri1", QStringLiteral("Apri"), QKeySequence(), [this] { ApriClick(); });
    addAction(file, "Salva1", QStringLiteral("Salva"), QKeySequence(), [this] { SalvaClick(); });
    addAction(file, "Salvaconnome1", QStringLiteral("Salva con nome"), QKeySequence(), [this] { SalvaConNomeClick(); });
    file->addSeparator();
    // Kept so that setPrintAllowed can disable the menu entry together with the button.
    m_printAction = addAction(file, "Stampa1", QStringLiteral("Stampa"), QKeySequence(), [this] { StampaClick(); });
    addAction(file, "Impostastampante1", QStringLiteral("Imposta stampante"), QKeySequence(),
              [this] { ImpostaStampanteClick(); });
    file->addSeparator();
    addAction(file, "Esci1", QStringLiteral("Esci"), QKeySequence(), [this] { reject(); });

    QMenu *edit = menuBar->addMenu(QStringLiteral("Modifica"));
    edit->setObjectName(QStringLiteral("Modifica1"));
    m_cut = addAction(edit, "Taglia1", QStringLiteral("Taglia"), QKeySequence(Qt::CTRL | Qt::Key_X),
                      [this] { m_edit->cut(); });
    m_copy = addAction(edit, "Copia1", QStringLiteral("Copia"), QKeySequence(Qt::CTRL | Qt::Key_C),
                       [this] { m_edit->copy(); });
    m_paste = addAction(edit, "Incolla1", QStringLiteral("Incolla"), QKeySequence(Qt::CTRL | Qt::Key_V),
                        [this] { m_edit->paste(); });
    // Removes the selection without putting it on the clipboard, which is where it differs from
    // "Taglia".
    m_delete = addAction(edit, "Cancella1", QStringLiteral("Cancella"), QKeySequence(Qt::CTRL | Qt::Key_D),
                         [this] { m_edit->textCursor().removeSelectedText(); });
    edit->addSeparator();
    addAction(edit, "Selezionaecopia1", QStringLiteral("Seleziona e copia"), QKeySequence(Qt::Key_F5),
              [this] { SelezionaECopiaClick(); });
    addAction(edit, "Selezionatutto1", QStringLiteral("Seleziona tutto"), QKeySequence(Qt::CTRL | Qt::Key_A),
              [this] { m_edit->selectAll(); });
    // The clipboard can change while the window is in the background and no signal is connected
    // for that, so the enabled states are worked out again each time the menu opens.
    connect(edit, &QMenu::aboutToShow, this, [this] { updateEditActions(); });

    QMenu *chars = menuBar->addMenu(QStringLiteral("&Caratteri"));
    chars->setObjectName(QStringLiteral("Caratteri1"));
    addAction(chars, "Font1", QStringLiteral("Font..."), QKeySequence(), [this] { FontClick(); });
    QMenu *util = menuBar->addMenu(QStringLiteral("Utilità"));
    util->setObjectName(QStringLiteral("Utilita1"));
    addAction(util, "Parametri1", QStringLiteral("Parametri"), QKeySequence(), [this] { ParametriClick(); });

    m_edit = new QTextEdit(this);
    m_edit->setObjectName(QStringLiteral("RichEdit1"));
    m_edit->setLineWrapMode(QTextEdit::NoWrap);
    m_edit->setAcceptRichText(true);
    // A custom menu takes the place of the QTextEdit default, so right-click offers only the
    // selection commands that fillContextMenu adds.
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_edit, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        fillContextMenu(menu);
        menu.exec(m_edit->viewport()->mapToGlobal(pos));
    });
    connect(m_edit, &QTextEdit::selectionChanged, this, [this] { updateEditActions(); });

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label1"));

    m_print = MakeButton(this, QStringLiteral("BitBtn_Stampa"), QStringLiteral("Stampa"));
    m_print->setToolTip(QStringLiteral("Consente la stampa dei dati."));
    m_save = MakeButton(this, QStringLiteral("BitBtn_Salva"), QStringLiteral("Salva"));
    m_parameters = MakeButton(this, QStringLiteral("BitBtn_Parametri"), QStringLiteral("Parametri"));
    m_parameters->setToolTip(QStringLiteral("Per modificare i parametri relativi ai dati da stampare"));
    auto *pages = MakeButton(this, QStringLiteral("BitBtn_VisPag"), QStringLiteral("Vis. Pag."));
    pages->setToolTip(QStringLiteral("Visualizza l'anteprima delle pagine di stampa"));
    auto *exit = MakeButton(this, QStringLiteral("BitBtn_Esci"), QStringLiteral("Esci"));
    connect(m_print, &QPushButton::clicked, this, [this] { StampaClick(); });
    // Closes only when the save succeeds. A cancelled name prompt or a failed write leaves the
    // window open. After a successful save the document is no longer modified, so done() does not
    // ask again.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (SalvaClick())
            accept();
    });
    connect(m_parameters, &QPushButton::clicked, this, [this] { ParametriClick(); });
    connect(pages, &QPushButton::clicked, this, [this] { VisPagClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { reject(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    buttons->addWidget(m_parameters);
    buttons->addWidget(pages);
    buttons->addWidget(exit);
    auto *main = new QVBoxLayout(this);
    main->setMenuBar(menuBar);
    main->addWidget(m_edit, 1);
    main->addLayout(buttons);
    // Sets the caption and the action states before any text arrives, so the selection commands
    // start disabled.
    updateCaption();
    updateEditActions();
}

void TFormAnteprimaSt::showEvent(QShowEvent *event)
{
    // Placement is restored once, on the first show. The returned rectangle is kept for
    // SaveWindowPlacement, and m_placed stops done() from saving a placement for a window that was
    // never shown.
    if (!m_placed) {
        m_opened = RestoreWindowPlacement(this, PlacementName);
        m_placed = true;
    }
    QDialog::showEvent(event);
}

void TFormAnteprimaSt::setLines(const QStringList &lines, int fontSize)
{
    QFont font(TextPrintFontName());
    font.setStyleHint(QFont::TypeWriter);
    // A size below 1 point becomes 1.
    font.setPointSize(std::max(1, fontSize));
    m_edit->document()->setDefaultFont(font);
    m_edit->setCurrentFont(font);
    m_edit->setPlainText(lines.join(u'\n'));
    // Loading the lines is not an edit, so closing right away gives no save prompt.
    m_edit->document()->setModified(false);
}

void TFormAnteprimaSt::setStatus(const QString &text, bool red)
{
    m_status->setText(text);
    QPalette p = m_status->palette();
    p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QColor(Qt::blue));
    m_status->setPalette(p);
}

void TFormAnteprimaSt::setPrintAllowed(bool on)
{
    m_print->setEnabled(on);
    m_printAction->setEnabled(on);
}

void TFormAnteprimaSt::setSaveButtonShown(bool on)
{
    m_save->setVisible(on);
}

void TFormAnteprimaSt::setParametersShown(bool on)
{
    m_parameters->setVisible(on);
}

void TFormAnteprimaSt::updateCaption()
{
    setWindowTitle(QStringLiteral("Anteprima dati - ") + TextPreviewFileName());
}

void TFormAnteprimaSt::fillContextMenu(QMenu &menu)
{
    // The commands that act on the selection; "Incolla" stays in "Modifica".
    updateEditActions();
    menu.addAction(m_cut);
    menu.addAction(m_copy);
    menu.addAction(m_delete);
}

void TFormAnteprimaSt::updateEditActions()
{
    // Cut, copy and delete need a selection, and paste needs text on the clipboard; mimeData() may
    // be null.
    const bool selected = m_edit->textCursor().hasSelection();
    m_cut->setEnabled(selected);
    m_copy->setEnabled(selected);
    m_delete->setEnabled(selected);
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    m_paste->setEnabled(mime && mime->hasText());
}

bool TFormAnteprimaSt::ApriClick()
{
    const QString chosen = PickOpenFile(this, QStringLiteral("Apri"), WorkingFolder(), RichTextFilter);
    if (chosen.isEmpty())
        return false;
    // The name and the caption change before the read, so after a failed read a later "Salva"
    // still writes to the chosen name.
    SetTextPreviewFileName(chosen);
    updateCaption();
    const QString path = DefaultExtension(chosen, QStringLiteral("rtf"));
    QString error;
    if (!LoadTextDocumentFile(path, *m_edit->document(), error)) {
        ShowError(QStringLiteral("Impossibile leggere il file ") + path, QStringLiteral(" (") + error + u')');
        return false;
    }
    // A freshly opened file counts as unchanged and shows from its start.
    m_edit->moveCursor(QTextCursor::Start);
    m_edit->document()->setModified(false);
    return true;
}

bool TFormAnteprimaSt::SalvaClick()
{
    // "Salva con nome" sets a real name and then calls back here, so the recursion ends after one
    // round. A cancelled name prompt returns false.
    if (TextPreviewFileName() == UnnamedFile)
        return SalvaConNomeClick();
    const QString path = DefaultExtension(TextPreviewFileName(), QStringLiteral("rtf"));
    const WriteResult w = SaveRtfFile(path, *m_edit->document());
    if (!w.ok) {
        ShowError(QStringLiteral("Impossibile salvare il file ") + path, QStringLiteral(" (") + w.error + u')');
        return false;
    }
    m_edit->document()->setModified(false);
    return true;
}

bool TFormAnteprimaSt::SalvaConNomeClick()
{
    // Offers only the file-name part, and nothing while the preview is unnamed.
    const QString proposed = TextPreviewFileName() == UnnamedFile ? QString() : FileNameOf(TextPreviewFileName());
    const QString chosen =
        PickSaveFile(this, QStringLiteral("Salva con nome"), WorkingFolder(), proposed, RichTextFilter, QStringLiteral("rtf"));
    if (chosen.isEmpty())
        return false;
    SetTextPreviewFileName(chosen);
    updateCaption();
    return SalvaClick();
}

void TFormAnteprimaSt::StampaClick()
{
    // Stops calls that come in while printing is not allowed, such as a shortcut or a direct call.
    if (!m_print->isEnabled())
        return;
    QPrinter &printer = TextPrintPrinter();
    printer.setDocName(TextPreviewFileName());
    PagedText pages;
    // This first layout gives the print dialog its page count for the range choice.
    LayoutOnTextPrinter(pages, *m_edit->document());
    if (!AskTextPrintDialog(this, pages.pageCount()))
        return;
    // The dialog may have changed the paper or the margins.
    LayoutOnTextPrinter(pages, *m_edit->document());
    // PrintPagedText prints only the page range the user picked in the dialog.
    if (!PrintPagedText(pages, printer))
        ShowError(QStringLiteral("Durante la stampa"));
}

void TFormAnteprimaSt::ImpostaStampanteClick()
{
    if (RunTextPrinterSetup(this))
        TextPrintParameters().landscape = TextPrintPrinter().pageLayout().orientation() == QPageLayout::Landscape;
}

void TFormAnteprimaSt::VisPagClick()
{
    const QString path = PagePreviewFilePath();
    // The page preview works from a file, so the current text is written to the fixed path first,
    // including any unsaved edits. The modified flag is not cleared here, so the save prompt on
    // close still applies.
    const WriteResult w = SaveRtfFile(path, *m_edit->document());
    if (!w.ok) {
        ShowError(QStringLiteral("Impossibile salvare il file ") + path, QStringLiteral(" (") + w.error + u')');
        return;
    }
    ShowPagePreview(path, this);
}

void TFormAnteprimaSt::ParametriClick()
{
    // Closing through done() keeps the unsaved-changes prompt. If the user cancels that prompt,
    // done() sets the outcome back to Closed.
    m_outcome = Outcome::Parameters;
    done(QDialog::Accepted);
}

void TFormAnteprimaSt::FontClick()
{
    QFont font = m_edit->currentFont();
    if (!PickFont(this, font))
        return;
    // setCurrentFont applies to the selection, or to the text typed next when nothing is selected,
    // and not to the whole document.
    m_edit->setCurrentFont(font);
}

void TFormAnteprimaSt::SelezionaECopiaClick()
{
    m_edit->selectAll();
    m_edit->copy();
}

void TFormAnteprimaSt::done(int r)
{
    // With "Annulla", or with "Sì" followed by a failed save, the window stays open and the
    // outcome goes back to Closed. With "No" the edits are dropped.
    if (m_edit->document()->isModified()) {
        const int answer = AskQuestion(QString(), QStringLiteral("Salvare le modifiche %1?").arg(TextPreviewFileName()),
                                       false, true);
        if (answer == AnswerCancel || (answer == AnswerYes && !SalvaClick())) {
            m_outcome = Outcome::Closed;
            return;
        }
    }
    // Placement is stored only when showEvent restored it first.
    if (m_placed)
        SaveWindowPlacement(this, PlacementName, m_opened);
    // The text is cleared and the flag reset, so a dialog that is reused starts empty and does not
    // ask again.
    m_edit->clear();
    m_edit->document()->setModified(false);
    QDialog::done(r);
}
