#pragma once
// Picker of the delivery note (year and number) a record command works on.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TForm_LegNum : public QDialog
{
    Q_OBJECT
public:
    // `title` empty gives "Mix Caricato".
    TForm_LegNum(const QString &title, bool showNumber, bool proposeNext, QWidget *parent = nullptr);

    int year() const;
    QString number() const;

    void BitBtn_PrecClick();
    void BitBtn_SuccClick();
    void BitBtn_ElencoClick();

private:
    void propose();
    void stepNumber(int delta);

    QSpinBox *m_year = nullptr;
    QLineEdit *m_number = nullptr;
    bool m_showNumber;
    bool m_proposeNext;
};

// Runs the picker; on confirmation the current year and number take its
// values, otherwise the current year is restored. Returns whether confirmed.
bool PickDeliveryNote(const QString &title, bool showNumber, bool proposeNext);
