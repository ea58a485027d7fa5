#pragma once
// "Anteprima dati": the text print shown in an editable rich-text area, where
// the user retouches, saves, prints it or looks at its pages.
#include <QDialog>
#include <QRect>

class QAction;
class QLabel;
class QPushButton;
class QMenu;
class QTextEdit;

class TFormAnteprimaSt : public QDialog
{
    Q_OBJECT
public:
    // Why the window closed.
    enum class Outcome { Closed, Parameters };

    explicit TFormAnteprimaSt(QWidget *parent = nullptr);

    // The text as lines in the text font (Courier New) at `fontSize`; not marked as changed.
    void setLines(const QStringList &lines, int fontSize);
    void setStatus(const QString &text, bool red);
    void setPrintAllowed(bool on);
    void setSaveButtonShown(bool on);
    void setParametersShown(bool on);

    QTextEdit *editor() const { return m_edit; }
    // The text area's own menu.
    void fillContextMenu(QMenu &menu);
    Outcome outcome() const { return m_outcome; }

    // Menu and button handlers.
    bool ApriClick();
    bool SalvaClick();
    bool SalvaConNomeClick();
    void StampaClick();
    void ImpostaStampanteClick();
    void VisPagClick();
    void ParametriClick();
    void FontClick();
    void SelezionaECopiaClick();

    // The caption for the current file name.
    void updateCaption();

protected:
    void done(int r) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateEditActions();

    QTextEdit *m_edit = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_parameters = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_delete = nullptr;
    Outcome m_outcome = Outcome::Closed;
    QRect m_opened;
    bool m_placed = false;
};

// The file name of the text preview, kept for the whole run ("SenzaNome" at start).
QString TextPreviewFileName();
void SetTextPreviewFileName(const QString &name);
// Back to "SenzaNome"; for tests.
void ResetTextPreviewState();
// The file the page preview is handed: "Anteprima.rtf" in the program folder.
QString PagePreviewFilePath();
