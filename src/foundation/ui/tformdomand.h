#pragma once
// The program's own modal message and question dialog: one icon, the message,
// the "Messaggio letto" check box and up to four buttons.
#include <QDialog>

#include "foundation/messages.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The dialog result the buttons set before closing ("&Si" 1, "&No" 2,
// "&Tutti" 3, "&Annulla" 0). It is 0 before each dialog is shown, so closing
// the window with its close box gives 0.
int DomandResult();
void SetDomandResult(int result);

class TFormDomand : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ButtonWidth = 81;
    static constexpr int IconSize = 48;
    // Button places in Panel1n, left to right.
    static constexpr int PlaceSi = 28;
    static constexpr int PlaceNo = 124;
    static constexpr int PlaceTutti = 220;
    static constexpr int PlaceAnnulla = 316;

    explicit TFormDomand(QWidget *parent = nullptr);

    // Sets the form up for a question (question icon, "&Si" and "&No" always,
    // "&Tutti" and "&Annulla" on request) or for a notice with one "&Ok" button.
    void prepareQuestion(const QString &caption, const QString &text, bool showAll, bool showCancel);
    void prepareMessage(const QString &caption, const QString &text, MessageIcon icon, bool requireRead);

    // Shows a question modally and returns the dialog result.
    static int askQuestion(const QString &caption, const QString &text, bool showAll, bool showCancel);
    // Shows a notice modally; returns when it closes.
    static void showMessageBox(const QString &caption, const QString &text, MessageIcon icon, bool requireRead);

    // The icon shown (one of the four).
    MessageIcon visibleIcon() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setCaptionAndText(const QString &caption, const QString &text);
    void showOnlyIcon(MessageIcon icon);
    void updateOkEnabled();
    void layoutControls();
    void fitHeight();
    void answer(int result);

    QLabel *m_label = nullptr;
    QLabel *m_icons[4] = {};
    QCheckBox *m_check = nullptr;
    QFrame *m_panel = nullptr;
    QPushButton *m_si = nullptr, *m_no = nullptr, *m_tutti = nullptr, *m_annulla = nullptr;
    bool m_isNotice = false;
};

// A 48×48 picture for each kind of message.
QPixmap MessageIconPixmap(MessageIcon icon);
