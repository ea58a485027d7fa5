#pragma once
// "Inserisci descrizione lunga": the plain text editor over the note buffer.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFormFtDesc : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFtDesc(QWidget *parent = nullptr);

    // Loads the note buffer into the editor.
    void loadFromBuffer();
    QPlainTextEdit *memo() const { return m_memo; }

    void OkClick();
    void LeggiClick();
    void SalvaClick();
    void updateCounter();

private:
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_counter = nullptr;
    QCheckBox *m_wrap = nullptr;
};

// Edits the note buffer; true when "OK" stored the text back into it.
bool EditNoteBuffer(QWidget *parent = nullptr);
