/*
 * Edits the shared note buffer as plain text in a window built in code. EditNoteBuffer loads the
 * buffer's lines, and only OK writes the edited text back and accepts. A counter under the editor
 * is refreshed on every change, and a checkbox switches line wrapping. Leggi replaces the text
 * from a text file and Salva writes it to one, in the ANSI encoding, through the program's file
 * helpers.
 */
#include "tableprint/ui/tformftdesc.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "mix/paramfile.h"
#include "platform/filewrite.h"
#include "tableprint/notebuffer.h"
#include "tableprint/textfile.h"
#include "tableprint/ui/dialoghooks.h"

namespace {
const QString TextFilter = QStringLiteral("File di testo (*.txt);;Tutti i file (*)");
}

TFormFtDesc::TFormFtDesc(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormFtDesc"));
    setWindowTitle(QStringLiteral("Inserisci descrizione lunga"));
    FillBackground(this, WindowColour());
    setMinimumWidth(354);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    // Wrapping starts off and then follows the Daccapo checkbox.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("Label1"));
    m_wrap = new QCheckBox(QStringLiteral("Daccapo"), this);
    m_wrap->setObjectName(QStringLiteral("CheckBox_Daccapo"));
    QPushButton *ok = MakeButton(this, QStringLiteral("BitBtn_Ok"), QStringLiteral("OK"));
    QPushButton *cancel = MakeButton(this, QStringLiteral("BitBtn_Annulla"), QStringLiteral("Annulla"));
    QPushButton *read = MakeButton(this, QStringLiteral("BitBtn_Leggi"), QStringLiteral("Leggi"));
    QPushButton *save = MakeButton(this, QStringLiteral("BitBtn_Salva"), QStringLiteral("Salva"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(read);
    buttons->addWidget(save);
    buttons->addWidget(m_wrap);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_memo, 1);
    lay->addWidget(m_counter);
    lay->addLayout(buttons);
    resize(560, 400);

    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { updateCounter(); });
    connect(m_wrap, &QCheckBox::toggled, this, [this](bool on) {
        m_memo->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(read, &QPushButton::clicked, this, [this] { LeggiClick(); });
    connect(save, &QPushButton::clicked, this, [this] { SalvaClick(); });
    updateCounter();
}

void TFormFtDesc::loadFromBuffer()
{
    m_memo->setPlainText(Notes().lines().join(QLatin1Char('\n')));
}

void TFormFtDesc::updateCounter()
{
    const QString text = m_memo->toPlainText();
    // Lines are the newline count plus one, and characters leave newlines out: "ab", a newline,
    // then "cd" gives 2 lines and 4 characters; empty text gives 0 lines.
    const int lines = text.isEmpty() ? 0 : int(text.count(QLatin1Char('\n'))) + 1;
    const int chars = int(text.size()) - int(text.count(QLatin1Char('\n')));
    m_counter->setText(QStringLiteral("Linee ") + IntText(lines) + QStringLiteral("   car. ") +
                       IntText(chars));
}

void TFormFtDesc::OkClick()
{
    const QString text = m_memo->toPlainText();
    // Empty text clears the buffer instead of leaving one empty line.
    Notes().setLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
    accept();
}

void TFormFtDesc::LeggiClick()
{
    const QString path = PickOpenFile(this, QStringLiteral("Leggi"), WorkingFolder(), TextFilter);
    // An empty path ends the read with the editor unchanged.
    if (path.isEmpty())
        return;
    QStringList lines;
    // A read failure reports the path and leaves the editor as it was.
    if (!ReadAnsiTextLines(path, lines)) {
        ShowError(QStringLiteral("Nella lettura del file: "), path);
        return;
    }
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormFtDesc::SalvaClick()
{
    const QString path =
        PickSaveFile(this, QStringLiteral("Salva"), WorkingFolder(), QString(), TextFilter, QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    QByteArray bytes;
    // Every line, the last one included, ends with CR LF, so an empty editor writes a single line
    // break.
    for (const QString &l : m_memo->toPlainText().split(QLatin1Char('\n'))) {
        bytes += EncodeAnsi(l);
        bytes += "\r\n";
    }
    const WriteResult r = WriteFileWhole(path, bytes);
    if (!r.ok)
        ShowError(QStringLiteral("Nella scrittura del file: "), path);
}

bool EditNoteBuffer(QWidget *parent)
{
    TFormFtDesc form(parent);
    form.loadFromBuffer();
    // True only when the window closed through OK, after the buffer was written.
    return form.exec() == QDialog::Accepted;
}
