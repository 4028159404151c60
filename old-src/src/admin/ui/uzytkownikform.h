#pragma once

#include "admin/useradmin.h"
#include "core/ui/vxleditform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vask {

class RightsTree;

// The user editor: login name, names, group, cashier number, till, active and
// a new password twice. The rights are shown read only: they are the
// group's. Confirming saves the user; a refused save is told through the
// prompt and the dialog stays.
class TfEdUzytkownik : public TFVxlEditForm
{
    Q_OBJECT
public:
    TfEdUzytkownik(UserAdmin &admin, const RightsSwitches &switches, QWidget *parent = nullptr);

    void SetUser(const UserAccount &user);
    UserAccount User() const { return m_user; }

    QLineEdit *eIdentyfikator = nullptr;
    QLineEdit *eImie = nullptr;
    QLineEdit *eNazwisko = nullptr;
    QComboBox *cbGrupa = nullptr;
    QLineEdit *eNrKasjera = nullptr;
    QComboBox *cbKasa = nullptr;
    QCheckBox *cbAktywny = nullptr;
    QLineEdit *eHaslo = nullptr;
    QLineEdit *eHaslo2 = nullptr;
    RightsTree *tvUprawnienia = nullptr;

public slots:
    void accept() override;

private:
    void showGroupRights();

    UserAdmin &m_admin;
    RightsSwitches m_switches;
    UserAccount m_user;
    QList<UserGroup> m_groups;
};

} // namespace vask
