#pragma once
// The login dialog: user name and password, or the administrator.
#include <QDialog>

#include "admin/access.h"

class QCheckBox;
class QLineEdit;

class TFormPassWord : public QDialog
{
    Q_OBJECT
public:
    // The box "Amministratore" starts ticked when the default name is the administrator.
    explicit TFormPassWord(const QString &defaultName, QWidget *parent = nullptr);

    // Name and password trimmed and upper case.
    QString name() const;
    QString password() const;

    void CheckBox_AmmClick();

private:
    QString m_defaultName;
    QCheckBox *m_admin = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_password = nullptr;
};

// Runs the dialog (the program's LoginPrompt).
LoginAnswer RunLoginDialog(const QString &defaultName);

// Makes a field show what is typed in upper case.
void TypeInUpperCase(QLineEdit *edit);
// A password field: what is typed shows as "*".
void MaskWithStars(QLineEdit *edit);
