#pragma once
// The access-control window: users, passwords and rights, the access mode,
// the administrator password and the logs.
#include <QDialog>

#include <memory>

#include "admin/access.h"

namespace Ui {
class TFormDatiPassword;
}

class TFormDatiPassword : public QDialog
{
    Q_OBJECT
public:
    // Edits a copy of `table`; "OK" saves it and brings the switch's copy in
    // "MixSysMulti.dat" in line.
    TFormDatiPassword(const UserTable &table, QWidget *parent = nullptr);
    ~TFormDatiPassword() override;

    // The table as the window holds it now (what "OK" would save).
    UserTable editedTable() const;

    void BitBtn_OkClick();
    void BitBtn_TuttiLiberiClick();
    void BitBtn_TuttiBloccatiClick();
    void BitBtn_CancAccessiClick();

private:
    void fillUsers();
    void userCellChanged(int row, int column);
    void stateCellChanged(int row, int column);
    void pageChanged(int page);
    void enterAccessPage();
    void leaveAccessPage();
    // Checks the password change when ticked; shows the error and returns false.
    bool checkPasswordChange();
    void selectModule(int row);
    void setAllStates(const QString &state);
    void setStateFromRadio();
    void showPasswordFields();

    std::unique_ptr<Ui::TFormDatiPassword> ui;
    UserTable m_table;
    int m_page = 0;
    int m_accessRow = -1; // the user whose states the "Accessi" page shows
    bool m_filling = false;
};

// "Gestione Accessi": the window on the table read last; "OK" saves it.
void EditAccessControl();
