#pragma once
// The help browser: the manual's topic tree beside the page view.
#include <QDialog>
#include <QRect>
#include <QUrl>

class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

class TFormHelpHtml : public QDialog
{
    Q_OBJECT
public:
    explicit TFormHelpHtml(QWidget *parent = nullptr);

    // Fills the tree from "IndiceHelp.txt" of the manual folder (when it exists).
    void loadTopics();
    // Shows a page of the manual; a missing one is logged and the introduction
    // is shown instead.
    void showPage(const QString &page);
    // The file shown now (empty before the first page).
    QString shownFile() const;

    void BitBtn_IndietroClick();
    void BitBtn_AvantiClick();
    void BitBtn_StampaClick();
    void BitBtn_EsploraClick();
    void Espandi1Click();

    // Placement from "FormHelpHtml.pos", else a size that fits the screen.
    void place();

protected:
    void done(int r) override;

private:
    void topicChosen(QTreeWidgetItem *item);
    void linkClicked(const QUrl &url);
    void display(const QUrl &url);
    void selectTopicOfShownPage();
    void pageShown();

    QTreeWidget *m_tree = nullptr;
    QTextBrowser *m_view = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QPushButton *m_explore = nullptr;
    QString m_manual;
    bool m_syncing = false;
    QTreeWidgetItem *m_justChosen = nullptr;
    QRect m_opened;
};
