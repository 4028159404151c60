#include "admin/ui/aktorform.h"

#include "admin/ui/rightstree.h"
#include "admin/ui/sprawdzuprawnienia.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vask {

TfEdAktor::TfEdAktor(UserAdmin &admin, const RightsSwitches &switches, QWidget *parent)
    : TFVxlEditForm(parent), m_admin(admin), m_switches(switches)
{
    setWindowTitle(QStringLiteral("Grupa użytkowników"));
    resize(520, 600);
    auto *layout = new QVBoxLayout(paEdit);
    auto *form = new QFormLayout;
    eNazwa = new QLineEdit(paEdit);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    eNazwa->setMaxLength(20);
    cbAktywna = new QCheckBox(QStringLiteral("Aktywna"), paEdit);
    cbAktywna->setObjectName(QStringLiteral("cbAktywna"));
    form->addRow(QStringLiteral("Nazwa"), eNazwa);
    form->addRow(QString(), cbAktywna);
    layout->addLayout(form);
    tvUprawnienia = new RightsTree(paEdit);
    layout->addWidget(tvUprawnienia, 1);
    SetGroup(UserGroup{});
}

void TfEdAktor::SetGroup(const UserGroup &group)
{
    m_group = group;
    eNazwa->setText(group.name);
    cbAktywna->setChecked(group.active);
    tvUprawnienia->setRights(group.rights, m_switches);
}

void TfEdAktor::accept()
{
    UserGroup g = m_group;
    g.name = eNazwa->text();
    g.active = cbAktywna->isChecked();
    g.rights = tvUprawnienia->rights();
    if (!m_admin.saveGroup(g)) {
        showAdminError(this, m_admin.errorText());
        return;
    }
    m_group = g;
    TFVxlEditForm::accept();
}

} // namespace vask
