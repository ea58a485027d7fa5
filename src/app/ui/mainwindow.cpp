#include "app/ui/mainwindow.h"

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quarzandiro 1 - Gestione Miscele di Calcestruzzo"));
    resize(1024, 700);
}
