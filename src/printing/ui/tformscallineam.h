#pragma once
// "Scelta Allineamento": the alignment picker of the template editor
// (default, left, centred, right, and the +100 flag that prints the caption).
#include <QDialog>

class QButtonGroup;
class QCheckBox;

class TFormScAllineam : public QDialog
{
    Q_OBJECT
public:
    explicit TFormScAllineam(QWidget *parent = nullptr);
    void setCode(int code, bool offerCaption);
    int code() const;

private:
    QButtonGroup *m_choices = nullptr;
    QCheckBox *m_caption = nullptr;
};

// True with the chosen code after "OK"; "Annulla" leaves `code` unchanged.
bool PickAlignment(int &code, bool offerCaption, QWidget *parent = nullptr);
