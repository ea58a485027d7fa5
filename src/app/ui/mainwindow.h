#pragma once
// The main window: tool bar, menus, status bar and the background picture.
// It holds no data; every command opens another window and then refreshes.
#include <QMainWindow>
#include <QRect>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

// Client area: the vertical gradient of the program's panels with the
// background picture centred over it.
class TBackgroundArea : public QWidget
{
    Q_OBJECT
public:
    explicit TBackgroundArea(QWidget *parent = nullptr);
    // Loads "BMP-1.png" (area higher than 544 pixels) or "BMP-3.png" from the
    // program folder when the height changed since the last load; a missing
    // file keeps what was shown. Returns whether a load was attempted.
    bool reloadPicture(bool force = false);
    QString pictureFile() const { return m_file; }
    bool hasPicture() const { return !m_picture.isNull(); }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;

private:
    QPixmap m_picture;
    QString m_file;
    int m_loadedHeight = -1;
};

// Status bar of four panels whose widths follow the text widths.
class TStatusPanels : public QWidget
{
    Q_OBJECT
public:
    explicit TStatusPanels(QWidget *parent = nullptr);
    void setTexts(const QStringList &texts);
    QStringList texts() const;
    QList<int> panelWidths() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void resizeEvent(QResizeEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;

private:
    void relayout();
    QList<QLabel *> m_panels;
};

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // Start-up sequence (runs once, at the first show). Returns false when the
    // program is closing.
    bool startUp();
    // After every command: closes the window when exit was requested or the
    // workstation number is taken elsewhere. Returns true when it closed.
    bool postCommandRefresh();
    void enableCommands(bool enabled);
    void buildStatusBar();
    bool closing() const { return m_closing; }

    // Command handlers (tool-bar buttons and menu items share them).
    void Nuovo1Click();
    void Visualizza1Click();
    void Modifica1Click();
    void Cancella1Click();
    void Riepilogo1Click();
    void DatiSistema1Click();
    void DatiImpresa1Click();
    void MixDesignSSA3251Click();
    void MettiinPausa1Click();
    void AggiornamentiOnline1Click();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    QAction *addCommand(QMenu *menu, const QString &name, const QString &caption);
    void buildMenus();
    void buildToolBar();
    void duplicateWorkstationCheck();
    void updateCaption();
    void updateHelpVisibility();
    void requestClose();
    void runExitSequence();

    TBackgroundArea *m_area = nullptr;
    TStatusPanels *m_status = nullptr;
    bool m_started = false;
    bool m_closing = false;
    bool m_exitDone = false;
    bool m_commandsEnabled = false;
};
