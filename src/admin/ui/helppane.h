#pragma once
// The help pane at the bottom of the settings windows: it shows the help page
// of the control under the mouse (the "helpNumber" property of the control or
// of the nearest parent that has one), of a page when it is shown, and of any
// tooltip of the application that links a page with "§" + number. A double
// click enlarges the pane, another one brings it back.
#include <QObject>
#include <QString>

class QTabWidget;
class QTextEdit;
class QWidget;

class THelpPane : public QObject
{
    Q_OBJECT

public:
    // `window` and every control in it are watched; `pages` (optional) loads
    // the page's help when it is shown.
    THelpPane(QWidget *window, QTextEdit *pane, const QString &helpName, QTabWidget *pages = nullptr);
    ~THelpPane() override;

    // Loads page `number` when its file exists (the pane keeps its text otherwise).
    void showPage(int number);
    int shownPage() const { return m_shown; }
    bool enlarged() const { return m_enlarged; }
    void toggleEnlarged();

    // The first line of a page + " §" + number, for the tooltips that link it.
    QString linkTooltip(int number) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QTextEdit *m_pane;
    QString m_name;
    int m_shown = -1;
    int m_normalHeight = 0;
    bool m_enlarged = false;
};

// The help number a control carries (its own, else its parents'), or -1.
int HelpNumberOf(const QWidget *w);
