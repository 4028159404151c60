#pragma once

#include "admin/useradmin.h"
#include "core/ui/vxleditform.h"

class QCheckBox;
class QLineEdit;

namespace vask {

class RightsTree;

// The group-rights editor: the group's name, whether it is active, and its
// rights as a tree by section. Confirming saves the group (and so its users'
// words); a refused save is told through the prompt and the dialog stays.
class TfEdAktor : public TFVxlEditForm
{
    Q_OBJECT
public:
    TfEdAktor(UserAdmin &admin, const RightsSwitches &switches, QWidget *parent = nullptr);

    void SetGroup(const UserGroup &group);
    UserGroup Group() const { return m_group; }

    QLineEdit *eNazwa = nullptr;
    QCheckBox *cbAktywna = nullptr;
    RightsTree *tvUprawnienia = nullptr;

public slots:
    void accept() override;

private:
    UserAdmin &m_admin;
    RightsSwitches m_switches;
    UserGroup m_group;
};

} // namespace vask
