// Qt's own dialogs speak Italian once the translations are installed.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/translations.h"

TEST(QtTranslations, StandardButtonsAndFileDialogsAreItalian)
{
    ASSERT_TRUE(InstallQtItalianTranslations()) << "qtbase_it.qm missing: run scripts/setup";
    EXPECT_TRUE(InstallQtItalianTranslations()); // a second call changes nothing
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Cerca in:"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Stampa"));
}
