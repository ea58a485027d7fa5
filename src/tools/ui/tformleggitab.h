#pragma once
// The table-file picker: the table files of the working folder with a preview.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QTableWidget;

class TFormLeggiTab : public QDialog
{
    Q_OBJECT
public:
    TFormLeggiTab(const QString &title, const QString &currentPath, const QString &extension,
                  QWidget *parent = nullptr);

    // The chosen safe base name, empty when none is selected.
    QString chosenName() const;
    void preview();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_extension;
    QListWidget *m_list = nullptr;
    QCheckBox *m_preview = nullptr;
    QGroupBox *m_frame = nullptr;
    QTableWidget *m_grid = nullptr;
};

struct TableFileChoice
{
    QString path;
    bool ok = false;
};
// Lets the user choose a file "*." + extension of the working folder; the
// path is BuildFileName(working folder, name, extension).
TableFileChoice ChooseTableFile(const QString &title, const QString &currentPath, const QString &extension);
