/*
 * A modal window that shows a text file in a plain-text editor, which can be editable, printable
 * and unwrapped. The file is read once, in the constructor. When reading fails, the single line
 * shown is kept as a placeholder, so pressing OK with only that line closes the window without
 * writing. OK rewrites the whole file from the editor's lines and leaves the window open if the
 * write fails. Stampa sends the same lines to PrintTextLines.
 */
#include "admin/ui/tformagg.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/logview.h"
#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "platform/filewrite.h"

TFormAgg::TFormAgg(const QString &caption, const QString &path, bool editable, bool noWrap, bool keepFont,
                   bool printable, QWidget *parent)
    : QDialog(parent)
    , m_path(path)
{
    setObjectName(QStringLiteral("FormAgg"));
    setWindowTitle(caption);
    setModal(true);
    FillBackground(this, WindowColour());

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(!editable);
    if (noWrap)
        m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (!keepFont) {
        // Unless keepFont is set, a 10-point fixed-pitch font is used; the style hint lets another
        // monospace font stand in.
        QFont fixed(QStringLiteral("Courier New"));
        fixed.setStyleHint(QFont::Monospace);
        fixed.setPointSize(10);
        m_memo->setFont(fixed);
    }
    bool read = false;
    const QStringList shown = TextFileLinesForEditing(path, caption, &read);
    // When the file was not read, the first line shown is the placeholder, remembered so that OK
    // can tell it apart from real content.
    if (!read)
        m_placeholder = shown.first();
    m_memo->setPlainText(shown.join(QLatin1Char('\n')));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    FillBackground(panel, PlainPanelColour());
    auto *buttons = new QHBoxLayout(panel);
    auto *ok = MakeButton(panel, QStringLiteral("BitBtn_Ok"), QStringLiteral("OK"));
    auto *print = MakeButton(panel, QStringLiteral("BitBtn_Stampa"), QStringLiteral("Stampa"));
    auto *close = MakeButton(panel, QStringLiteral("BitBtn_Chiudi"), QStringLiteral("Chiudi"));
    ok->setVisible(editable);
    print->setVisible(printable);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_memo);
    lay->addWidget(panel);

    connect(ok, &QPushButton::clicked, this, &TFormAgg::BitBtn_OkClick);
    connect(print, &QPushButton::clicked, this, &TFormAgg::BitBtn_StampaClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    resize(820, 560);
    CentreWindowOver(this, parentWidget());
    // The cursor starts at the end, so the last lines of a long file are in view.
    m_memo->moveCursor(QTextCursor::End);
}

QStringList TFormAgg::lines() const
{
    // Lines are split on newlines only; an empty editor gives a list with one empty line, not an
    // empty list.
    return m_memo->toPlainText().split(QLatin1Char('\n'));
}

void TFormAgg::BitBtn_OkClick()
{
    // The placeholder of a file that could not be read is no content of it.
    if (!m_placeholder.isEmpty() && lines() == QStringList(m_placeholder)) {
        accept();
        return;
    }
    const WriteResult r = WriteFileWhole(m_path, EditedTextFileBytes(lines()));
    if (!r.ok) {
        // The edits stay on screen: nothing is lost by a failed save.
        ShowError(QStringLiteral("Nella scrittura del file: ") + m_path);
        return;
    }
    accept();
}

void TFormAgg::BitBtn_StampaClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing uses the editor's font face at the configured print size, not the size on screen.
    PrintTextLines(&printer, lines(), m_memo->font(), MixGlobal().local.printFontSize);
}

void PrintTextLines(QPagedPaintDevice *device, const QStringList &lines, QFont font, int pointSize)
{
    // Sizes below 4 points are raised to 4.
    font.setPointSize(qMax(4, pointSize));
    QPainter p(device);
    if (!p.isActive())
        return;
    p.setFont(font);
    const QFontMetrics fm(font, device);
    // The line height is at least 1, so y grows on every line.
    const int lineHeight = qMax(1, fm.lineSpacing());
    const int pageHeight = device->height();
    int y = 0;
    for (const QString &line : lines) {
        // A new page starts when the next line would cross the bottom, but not for the first line
        // of a page, so a line taller than the page still prints. With a 100-unit page and 30-unit
        // lines, lines go at 0, 30 and 60, then 90 + 30 > 100 starts page two.
        if (y + lineHeight > pageHeight && y > 0) {
            device->newPage();
            y = 0;
        }
        // drawText places text on its baseline, so the ascent is added to the top of the line.
        p.drawText(0, y + fm.ascent(), line);
        y += lineHeight;
    }
}

void EditTextFile(const QString &caption, const QString &path, bool editable, bool noWrap, bool keepFont,
                  bool printable)
{
    TFormAgg dlg(caption, path, editable, noWrap, keepFont, printable, QApplication::activeWindow());
    dlg.exec();
}
