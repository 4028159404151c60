/*
 * Edits one user account and previews the rights of the chosen group. SetUser() keeps the whole
 * account in m_user and fills the widgets; accept() lays the widget values over a copy of it and
 * saves that through UserAdmin. The preview follows the group box and uses the group list read
 * once in the constructor, so later changes to groups do not show in an open dialog.
 */
#include "admin/ui/uzytkownikform.h"

#include "admin/ui/rightstree.h"
#include "admin/ui/sprawdzuprawnienia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vask {

namespace {
QLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}
} // namespace

TfEdUzytkownik::TfEdUzytkownik(UserAdmin &admin, const RightsSwitches &switches, QWidget *parent)
    : TFVxlEditForm(parent), m_admin(admin), m_switches(switches)
{
    setWindowTitle(QStringLiteral("Użytkownik"));
    resize(520, 680);
    auto *layout = new QVBoxLayout(paEdit);
    auto *form = new QFormLayout;
    eIdentyfikator = edit(paEdit, "eIdentyfikator", 100);
    eImie = edit(paEdit, "eImie", 20);
    eNazwisko = edit(paEdit, "eNazwisko", 30);
    cbGrupa = new QComboBox(paEdit);
    cbGrupa->setObjectName(QStringLiteral("cbGrupa"));
    eNrKasjera = edit(paEdit, "eNrKasjera", 20);
    cbKasa = new QComboBox(paEdit);
    cbKasa->setObjectName(QStringLiteral("cbKasa"));
    cbAktywny = new QCheckBox(QStringLiteral("Aktywny"), paEdit);
    cbAktywny->setObjectName(QStringLiteral("cbAktywny"));
    eHaslo = edit(paEdit, "eHaslo", 100);
    eHaslo2 = edit(paEdit, "eHaslo2", 100);
    for (QLineEdit *e : {eHaslo, eHaslo2})
        e->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Identyfikator"), eIdentyfikator);
    form->addRow(QStringLiteral("Imię"), eImie);
    form->addRow(QStringLiteral("Nazwisko"), eNazwisko);
    form->addRow(QStringLiteral("Grupa"), cbGrupa);
    form->addRow(QStringLiteral("Nr kasjera"), eNrKasjera);
    form->addRow(QStringLiteral("Kasa"), cbKasa);
    form->addRow(QString(), cbAktywny);
    form->addRow(QStringLiteral("Nowe hasło"), eHaslo);
    form->addRow(QStringLiteral("Powtórz hasło"), eHaslo2);
    layout->addLayout(form);
    tvUprawnienia = new RightsTree(paEdit);
    tvUprawnienia->setReadOnly(true);
    layout->addWidget(tvUprawnienia, 1);

    m_groups = m_admin.groups();
    // The placeholder carries id 0 and must stay at index 0, the position SetUser() falls back to
    // when the account's group is not in the list. The till box works the same way.
    cbGrupa->addItem(QStringLiteral("(wybierz grupę)"), 0);
    for (const UserGroup &g : std::as_const(m_groups))
        cbGrupa->addItem(g.name, g.id);
    cbKasa->addItem(QStringLiteral("(brak)"), 0);
    for (const auto &till : m_admin.tills())
        cbKasa->addItem(till.second, till.first);
    // Connected after the boxes are filled, since adding the first item already changes the
    // current index and would rebuild the tree needlessly.
    connect(cbGrupa, &QComboBox::currentIndexChanged, this, &TfEdUzytkownik::showGroupRights);
    // Gives the dialog a defined empty state when the caller does not set a user.
    SetUser(UserAccount{});
}

void TfEdUzytkownik::SetUser(const UserAccount &user)
{
    m_user = user;
    eIdentyfikator->setText(user.login);
    eImie->setText(user.firstName);
    eNazwisko->setText(user.lastName);
    eNrKasjera->setText(user.cashierNumber);
    cbAktywny->setChecked(user.active);
    eHaslo->clear();
    eHaslo2->clear();
    const int till = cbKasa->findData(user.tillId);
    // findData() returns -1 for an unknown id, which would leave the box without a selection;
    // index 0 is taken instead. Confirming then saves till 0, not the unknown id.
    cbKasa->setCurrentIndex(till < 0 ? 0 : till);
    const int group = cbGrupa->findData(user.groupId);
    cbGrupa->setCurrentIndex(group < 0 ? 0 : group);
    // Called directly because the signal is not sent when the index stays the same, as for two
    // users of one group in a row.
    showGroupRights();
}

void TfEdUzytkownik::showGroupRights()
{
    const qint32 id = cbGrupa->currentData().toInt();
    // All words start at zero, so the placeholder or an unknown group shows every box unchecked.
    TTabelaUprawnien words{};
    for (const UserGroup &g : std::as_const(m_groups))
        if (g.id == id)
            words = g.rights;
    tvUprawnienia->setRights(words, m_switches);
    tvUprawnienia->setReadOnly(true);
}

void TfEdUzytkownik::accept()
{
    // Copying m_user first carries over the account fields that have no widget here.
    UserAccount u = m_user;
    u.login = eIdentyfikator->text();
    u.firstName = eImie->text().trimmed();
    u.lastName = eNazwisko->text().trimmed();
    u.groupId = cbGrupa->currentData().toInt();
    u.cashierNumber = eNrKasjera->text().trimmed();
    u.tillId = cbKasa->currentData().toInt();
    u.active = cbAktywny->isChecked();
    // The dialog does not compare the two passwords; both go to saveUser(), and a refusal comes
    // back through errorText().
    const bool saved = m_admin.saveUser(u, eHaslo->text(), eHaslo2->text());
    // Emptied after a refusal too, so a second try needs the new password typed again, or it is
    // sent empty.
    eHaslo->clear();
    eHaslo2->clear();
    if (!saved) {
        showAdminError(this, m_admin.errorText());
        return;
    }
    // Updated only after a successful save, so User() keeps returning the former account after a
    // refusal.
    m_user = u;
    TFVxlEditForm::accept();
}

} // namespace vask
