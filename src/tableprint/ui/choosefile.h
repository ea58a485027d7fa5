#pragma once
// The program's own file chooser "Gestione configurazioni": lists, stores,
// selects and deletes the small files of one kind in one folder.
#include <QDialog>
#include <QList>
#include <QString>

#include "tableprint/filechooser.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFormScNfil : public QDialog
{
    Q_OBJECT
public:
    explicit TFormScNfil(QWidget *parent = nullptr);

    void setup(const ChooseFileRequest &request);
    // The full path chosen or named (valid after acceptance).
    QString chosenPath() const { return m_path; }
    // The names listed now.
    QStringList shownNames() const;

    void refreshList();
    void ConfermaClick();
    void CancellaClick();
    void EsploraClick();
    void changeTextSize(int delta);

private:
    void updateButtons();
    void applyTextSize();
    QString selectedName() const;

    ChooseFileRequest m_request;
    QList<ChooserEntry> m_all;
    QList<ChooserEntry> m_shown;
    QString m_path;

    QListWidget *m_list = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_chosen = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_delete = nullptr;
    QCheckBox *m_confirm = nullptr;
    QPushButton *m_explore = nullptr;
    QPushButton *m_plus = nullptr;
    QPushButton *m_minus = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Shows the chooser; true with the full path of the chosen or named file.
bool ChooseFile(const ChooseFileRequest &request, QString &path, QWidget *parent = nullptr);
