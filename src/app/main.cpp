// Program entry: the desktop program on a program folder.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "admin/ui/accesswindows.h"
#include "admin/ui/multiuserwiring.h"
#include "admin/ui/settingswindows.h"
#include "app/programfolder.h"
#include "app/shellservices.h"
#include "app/ui/help/helpwindows.h"
#include "app/translations.h"
#include "app/ui/mainwindow.h"
#include "app/ui/screenshots.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/ui/windowdialogbackend.h"
#include "mix/ui/eddati.h"
#include "mix/ui/riepil.h"
#include "printing/ui/mixprinting.h"
#include "tools/ui/toolservices.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarzandiro"));
    // Qt's own dialogs (files, printing, colours) speak Italian like the rest.
    InstallQtItalianTranslations();
    InstallWindowDialogs();
    // "Anteprima" and "Stampa" of the entry window print through the templates.
    InstallMixEntryPrinting();
    // Users, rights and logins; the log viewer.
    InstallAccessControl();
    // Record occupation, presence check and "Sblocca Archivi" of multi-user installations.
    InstallMultiUser();
    // "Dati Sistema" and "Dati Impresa".
    InstallSettingsWindows();
    // The calculator of the "Utilità" menu.
    InstallToolWindows();
    Tools().showHelp = [](const QString &page) { ShowHelp(page); };
    // Help, information documents and the version window.
    InstallHelpWindows();
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("quarzandiro"));
    // "Riepilogo" and "Mix Design SSA".
    InstallYearlySummary();

    QCommandLineParser parser;
    QCommandLineOption folder(QStringLiteral("program-folder"), QStringLiteral("Cartella del programma"),
                              QStringLiteral("DIR"));
    QCommandLineOption screenshots(QStringLiteral("screenshot"), QStringLiteral("Immagini delle finestre"),
                                   QStringLiteral("DIR"));
    screenshots.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(folder);
    parser.addOption(screenshots);
    parser.addHelpOption();
    parser.process(app);

    // The program folder: the option, else the folder of the program file
    // (for an installed program, the user's folder filled from the shipped data).
    const QString screenshotDir =
        parser.isSet(screenshots) ? QFileInfo(parser.value(screenshots)).absoluteFilePath() : QString();
    QString folderError;
    const QString programFolder = SetUpProgramFolder(parser.isSet(folder) ? parser.value(folder) : QString(),
                                                     QCoreApplication::applicationDirPath(), &folderError);
    QDir::setCurrent(programFolder);
    if (!folderError.isEmpty())
        ShowError(QStringLiteral("Impossibile copiare i dati del programma: "), folderError);
    const QDate built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    SetProgramFileDate(DateText(built.day(), built.month(), built.year()));

    // Windows that live for the whole run, in order.
    TForm1 mainWindow;
    TForm_EdDati entryWindow(&mainWindow);
    SetMixEntryWindow(&entryWindow);

    mainWindow.show();
    if (!screenshotDir.isEmpty()) {
        QTimer::singleShot(500, &mainWindow, [&mainWindow, dir = screenshotDir] {
            const int rc = TakeScreenshots(mainWindow, dir);
            mainWindow.close();
            QApplication::exit(rc);
        });
    }
    const int rc = app.exec();
    SetMixEntryWindow(nullptr);
    return rc;
}
