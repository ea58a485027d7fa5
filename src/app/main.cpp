// Program entry: the desktop program on a program folder.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "app/shellservices.h"
#include "app/translations.h"
#include "app/ui/mainwindow.h"
#include "app/ui/screenshots.h"
#include "foundation/dates.h"
#include "foundation/paths.h"
#include "foundation/ui/windowdialogbackend.h"
#include "mix/ui/eddati.h"
#include "printing/ui/mixprinting.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarzandiro"));
    // Qt's own dialogs (files, printing, colours) speak Italian like the rest.
    InstallQtItalianTranslations();
    InstallWindowDialogs();
    // "Anteprima" and "Stampa" of the entry window print through the templates.
    InstallMixEntryPrinting();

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

    // The program folder: the option, else the folder of the program file.
    const QString screenshotDir =
        parser.isSet(screenshots) ? QFileInfo(parser.value(screenshots)).absoluteFilePath() : QString();
    QString programFolder = parser.isSet(folder) ? parser.value(folder) : QCoreApplication::applicationDirPath();
    programFolder = QDir(programFolder).absolutePath();
    QDir().mkpath(programFolder);
    SetProgramFolder(programFolder);
    QDir::setCurrent(programFolder);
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
