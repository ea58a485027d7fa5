// Program entry: the desktop program on a program folder.
#include <QApplication>
#include <QCommandLineParser>

#include "app/ui/mainwindow.h"
#include "foundation/ui/windowdialogbackend.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarzandiro"));
    InstallWindowDialogs();

    QCommandLineParser parser;
    QCommandLineOption folder(QStringLiteral("program-folder"), QStringLiteral("Cartella del programma"),
                              QStringLiteral("DIR"));
    parser.addOption(folder);
    parser.addHelpOption();
    parser.process(app);

    TForm1 w;
    w.show();
    return app.exec();
}
