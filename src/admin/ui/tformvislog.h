#pragma once
// The log viewer: a log file's lines numbered in a grid, searched by up to
// three texts with "and" or "or".
#include <QDialog>

#include <memory>

#include "admin/logview.h"

namespace Ui {
class TFormVisLog;
}

class TFormVisLog : public QDialog
{
    Q_OBJECT
public:
    // `caption` empty gives "Visualizza Log". With an initial search text, it
    // goes trimmed and upper case into the first search field and the search runs.
    TFormVisLog(const QString &caption, const QString &path, const QString &search = QString(),
                QWidget *parent = nullptr);
    ~TFormVisLog() override;

    LogViewModel &model() { return m_model; }

    void BitBtn_CercaClick();
    void BitBtn_VisTuttiClick();
    // The rows shown, titles first, through the grid print under the caption.
    void BitBtn_StampaClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitTextColumn();
    void moveCursorToEnd();

    std::unique_ptr<Ui::TFormVisLog> ui;
    LogViewModel m_model;
    bool m_shown = false;
};

// Opens the viewer on a file (modal).
void ShowLog(const QString &caption, const QString &path, const QString &search = QString());
