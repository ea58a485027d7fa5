/*
 * A modal login dialog asks for a user name and a password, both typed in upper case, with the
 * password masked. Ticking "Amministratore" sets the name to AdministratorName() and locks the
 * field. The constructor builds the widgets and wires the buttons and Return keys, then fills the
 * name from the default and chooses which field gets focus. RunLoginDialog runs the dialog over
 * the active window and copies the name and password into a LoginAnswer only when the dialog is
 * accepted.
 */
#include "admin/ui/tformpassword.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/colours.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"

// Reacts to textEdited only, which setText does not emit, so the setText below does not re-enter
// this handler. The early return skips text that is already upper case. The cursor position is
// saved and restored because setText moves the cursor to the end. Example: typing "a" after "AB"
// gives "ABA" with the cursor kept at 3.
void TypeInUpperCase(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int pos = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(pos);
    });
}

void MaskWithStars(QLineEdit *edit)
{
    // Password echo hides the characters typed, and the style sheet picks the mask character shown
    // in their place.
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

TFormPassWord::TFormPassWord(const QString &defaultName, QWidget *parent)
    : QDialog(parent)
    , m_defaultName(defaultName)
{
    setObjectName(QStringLiteral("FormPassWord"));
    setWindowTitle(QStringLiteral("Controllo"));
    setModal(true);
    FillBackground(this, WindowColour());

    auto *text = new QLabel(QStringLiteral("Inserire nome utente e password"), this);
    text->setObjectName(QStringLiteral("Label1"));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    m_admin = new QCheckBox(QStringLiteral("Amministratore"), this);
    m_admin->setObjectName(QStringLiteral("CheckBox_Amm"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit_Utente"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Edit_Password"));
    MaskWithStars(m_password);
    TypeInUpperCase(m_name);
    TypeInUpperCase(m_password);

    auto *form = new QFormLayout;
    auto *nameLabel = new QLabel(QStringLiteral("Nome Utente"), this);
    nameLabel->setObjectName(QStringLiteral("Label2"));
    auto *passwordLabel = new QLabel(QStringLiteral("Password"), this);
    passwordLabel->setObjectName(QStringLiteral("Label3"));
    form->addRow(nameLabel, m_name);
    form->addRow(passwordLabel, m_password);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    FillBackground(panel, PlainPanelColour());
    auto *buttons = new QHBoxLayout(panel);
    auto *ok = MakeButton(panel, QStringLiteral("BitBtn_Ok"), QStringLiteral("OK"));
    auto *cancel = MakeButton(panel, QStringLiteral("BitBtn_Annulla"), QStringLiteral("Annulla"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(text);
    lay->addWidget(m_admin);
    lay->addLayout(form);
    lay->addStretch();
    lay->addWidget(panel);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Return in the password field accepts the dialog at once, while Return in the name field only
    // moves focus on to the password.
    connect(m_password, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(m_name, &QLineEdit::returnPressed, this, [this] { m_password->setFocus(); });
    // Connected to clicked rather than toggled, so only user clicks run the handler and the
    // setChecked call below does not.
    connect(m_admin, &QCheckBox::clicked, this, &TFormPassWord::CheckBox_AmmClick);

    m_name->setText(defaultName);
    // A default name equal to the administrator's starts with the box ticked and the name field
    // locked.
    if (defaultName == AdministratorName()) {
        m_admin->setChecked(true);
        m_name->setEnabled(false);
    }
    // Focus goes to the name only when that field is editable and empty. Example: an empty default
    // focuses the name, while an administrator default or any filled name focuses the password.
    if (m_name->isEnabled() && m_name->text().isEmpty())
        m_name->setFocus();
    else
        m_password->setFocus();
    resize(340, sizeHint().height());
}

// When ticked, the name is forced to the administrator and locked. When unticked, the field gets
// the default name back, except that an administrator default gives an empty field, so the
// administrator name is not left in an editable box.
void TFormPassWord::CheckBox_AmmClick()
{
    if (m_admin->isChecked()) {
        m_name->setText(AdministratorName());
        m_name->setEnabled(false);
        m_password->setFocus();
    } else {
        m_name->setText(m_defaultName == AdministratorName() ? QString() : m_defaultName);
        m_name->setEnabled(true);
        m_name->setFocus();
    }
}

QString TFormPassWord::name() const
{
    return TrimUpper(m_name->text());
}

QString TFormPassWord::password() const
{
    return TrimUpper(m_password->text());
}

LoginAnswer RunLoginDialog(const QString &defaultName)
{
    TFormPassWord dlg(defaultName, QApplication::activeWindow());
    LoginAnswer a;
    // Name and password are read only after acceptance; on cancel they stay as LoginAnswer
    // constructs them.
    a.ok = dlg.exec() == QDialog::Accepted;
    if (a.ok) {
        a.name = dlg.name();
        a.password = dlg.password();
    }
    return a;
}
