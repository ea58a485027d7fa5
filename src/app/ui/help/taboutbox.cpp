/*
 * Builds the version dialog entirely in its constructor: centred plain-text labels for the program
 * icon, the product name and version, the description and the program file's date, above a
 * gradient panel whose single close button accepts the dialog. Nothing is kept after construction,
 * so the texts are those of the moment the dialog is built.
 */
#include "app/ui/help/taboutbox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shellservices.h"
#include "app/ui/help/documentviewer.h"
#include "foundation/colours.h"
#include "foundation/ui/windowsetup.h"

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Versione"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FillBackground(this, WindowColour());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *body = new QWidget(this);
    auto *text = new QVBoxLayout(body);
    text->setContentsMargins(28, 22, 28, 22);
    text->setSpacing(10);
    auto *icon = new QLabel(body);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // The icon label is filled and added to the layout only when the application has a window
    // icon; without one the name label heads the body.
    const QIcon appIcon = QApplication::windowIcon();
    if (!appIcon.isNull())
        icon->setPixmap(appIcon.pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    auto *product = new QLabel(ProductName() + QLatin1Char(' ') + ProductVersion(), body);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont big = product->font();
    // The name is drawn eight points above the label's default size, e.g. 9 becomes 17, and bold.
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    product->setFont(big);
    auto *description = new QLabel(ProductDescription(), body);
    description->setObjectName(QStringLiteral("Comments"));
    auto *date = new QLabel(QStringLiteral("Aggiornata al ") + ProgramFileDate(), body);
    date->setObjectName(QStringLiteral("Version"));
    for (QLabel *l : {product, description, date}) {
        l->setAlignment(Qt::AlignCenter);
        // Plain text, so a product name or description containing "<" is shown as written and not
        // read as rich text.
        l->setTextFormat(Qt::PlainText);
    }
    if (!appIcon.isNull())
        text->addWidget(icon);
    text->addWidget(product);
    text->addWidget(description);
    text->addWidget(date);
    layout->addWidget(body, 1);

    auto *panel = new TGradientPanel(this);
    auto *buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(8, 6, 8, 6);
    auto *close = MakeButton(panel, QStringLiteral("OKButton"), QStringLiteral("Chiudi"));
    close->setDefault(true);
    // Stretches on both sides centre the single button in the panel.
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addStretch(1);
    layout->addWidget(panel);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(340);
}
