#pragma once
// The non-modal "Attendere ..." window shown during long operations, with an
// optional progress bar. One instance is created on first use and kept.
#include <QDialog>
#include <QProgressBar>

class QLabel;

// Progress bar drawn as a gradient ending in the program's dark blue.
class TGradientProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit TGradientProgressBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class TFormMessaggio : public QDialog
{
    Q_OBJECT
public:
    static constexpr int FormWidth = 477;
    static constexpr int FormHeight = 98;
    static constexpr int BarHeight = 22;

    // The one instance, created on first use.
    static TFormMessaggio *instance();
    // Whether the window is currently shown (process-wide).
    static bool isShown();

    // The wait routines of the message helpers.
    static void showWait(const QString &text, bool withProgress);
    static void updateWait(const QString &text, int done, int total);
    static void closeWait();

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    QProgressBar *progressBar() const { return m_bar; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    explicit TFormMessaggio(QWidget *parent = nullptr);

    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    TGradientProgressBar *m_bar = nullptr;
};
