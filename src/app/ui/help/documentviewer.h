#pragma once
// The read-only document windows: the information window TFormVisMes and the
// document viewer TFormVisMan share the viewer, "Stampa", "Zoom -", "Zoom +"
// and "Chiudi".
#include <QDialog>
#include <QRect>
#include <QTextDocument>

#include <memory>

class QPushButton;
class QTextEdit;

// A panel shaded from the window colour down to the panel colour.
class TGradientPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TGradientPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

class TDocumentWindow : public QDialog
{
    Q_OBJECT
public:
    // Zoom in percent: starts at 100, moves by 20, never below 40.
    static constexpr int kZoomStep = 20;
    static constexpr int kZoomMin = 40;
    static constexpr int kZoomMax = 500;

    // Loads the file; false (window left empty) when it cannot be read.
    bool loadFile(const QString &path);
    void setPrintAllowed(bool allowed);
    int zoom() const { return m_zoom; }
    QTextDocument *document() const { return m_base.get(); }

    void BitBtn_ZoomMenoClick();
    void BitBtn_ZoomPiuClick();
    void BitBtn_StampaClick();

    // Placement from the window's ".pos" file, else a size that fits the
    // screen, centred over the main window.
    void place();

protected:
    TDocumentWindow(const QString &name, const QString &caption, QWidget *parent);
    void done(int r) override;

private:
    void applyZoom();

    QString m_name;
    QTextEdit *m_view = nullptr;
    QPushButton *m_print = nullptr;
    std::unique_ptr<QTextDocument> m_base;
    int m_zoom = 100;
    bool m_printAllowed = true;
    QRect m_opened;
};

class TFormVisMes : public TDocumentWindow
{
    Q_OBJECT
public:
    // Caption "Informazioni" unless a title is given.
    explicit TFormVisMes(const QString &title = QString(), QWidget *parent = nullptr);
};

class TFormVisMan : public TDocumentWindow
{
    Q_OBJECT
public:
    // Caption "Manuale programma" unless a title is given.
    explicit TFormVisMan(const QString &title = QString(), QWidget *parent = nullptr);
};
