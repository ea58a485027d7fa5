#pragma once
// The desktop program's dialog backend: questions and notices in TFormDomand,
// the wait notice in TFormMessaggio, the system beep.
#include "foundation/messages.h"

class WindowDialogBackend : public DialogBackend
{
public:
    int askQuestion(const QString &caption, const QString &text, bool showAll, bool showCancel) override;
    void showMessageBox(const QString &caption, const QString &text, MessageIcon icon, bool requireRead) override;
    void beep() override;
    void showWait(const QString &text, bool withProgress) override;
    void updateWait(const QString &text, int done, int total) override;
    void closeWait() override;
};

// Installs one WindowDialogBackend for the rest of the run.
void InstallWindowDialogs();
