/*
 * Implements the shared dialog interface by forwarding each call to the static helpers of
 * TFormDomand and TFormMessaggio, and the beep to QApplication.
 */
#include "foundation/ui/windowdialogbackend.h"

#include <QApplication>

#include "foundation/ui/tformdomand.h"
#include "foundation/ui/tformmessaggio.h"

int WindowDialogBackend::askQuestion(const QString &caption, const QString &text, bool showAll, bool showCancel)
{
    return TFormDomand::askQuestion(caption, text, showAll, showCancel);
}

void WindowDialogBackend::showMessageBox(const QString &caption, const QString &text, MessageIcon icon,
                                         bool requireRead)
{
    TFormDomand::showMessageBox(caption, text, icon, requireRead);
}

void WindowDialogBackend::beep()
{
    QApplication::beep();
}

void WindowDialogBackend::showWait(const QString &text, bool withProgress)
{
    TFormMessaggio::showWait(text, withProgress);
}

void WindowDialogBackend::updateWait(const QString &text, int done, int total)
{
    TFormMessaggio::updateWait(text, done, total);
}

void WindowDialogBackend::closeWait()
{
    TFormMessaggio::closeWait();
}

void InstallWindowDialogs()
{
    // A function-local static, so the pointer handed over stays valid until the program ends; a
    // further call installs the same object again.
    static WindowDialogBackend backend;
    SetDialogBackend(&backend);
}
