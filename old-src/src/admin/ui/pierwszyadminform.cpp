/*
 * Asks for the first administrator's data and has UserAdmin create the account.
 * EnsureFirstAdministrator() is the entry: it opens the dialog only when UserAdmin reports the
 * need, and asks UserAdmin again afterwards. The dialog itself stays open until the creation
 * succeeds or the user cancels.
 */
#include "admin/ui/pierwszyadminform.h"

#include "admin/useradmin.h"
#include "admin/ui/sprawdzuprawnienia.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vask {

TfPierwszyAdministrator::TfPierwszyAdministrator(UserAdmin &admin, QWidget *parent)
    : TFVxlEditForm(parent), m_admin(admin)
{
    setWindowTitle(QStringLiteral("Pierwszy administrator"));
    resize(420, 280);
    auto *form = new QFormLayout(paEdit);
    auto *info = new QLabel(QStringLiteral("W bazie nie ma żadnego aktywnego użytkownika. "
                                           "Podaj dane administratora systemu."),
                            paEdit);
    info->setWordWrap(true);
    form->addRow(info);
    // The order of the calls below fixes both the order of the rows and, by Qt's default, the tab
    // order.
    auto add = [&](const char *name, const QString &label, int maxLength) {
        auto *e = new QLineEdit(paEdit);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        form->addRow(label, e);
        return e;
    };
    eIdentyfikator = add("eIdentyfikator", QStringLiteral("Identyfikator"), 100);
    eImie = add("eImie", QStringLiteral("Imię"), 20);
    eNazwisko = add("eNazwisko", QStringLiteral("Nazwisko"), 30);
    eHaslo = add("eHaslo", QStringLiteral("Hasło"), 100);
    eHaslo2 = add("eHaslo2", QStringLiteral("Powtórz hasło"), 100);
    for (QLineEdit *e : {eHaslo, eHaslo2})
        e->setEchoMode(QLineEdit::Password);
}

void TfPierwszyAdministrator::showEvent(QShowEvent *event)
{
    TFVxlEditForm::showEvent(event);
    // Set after the base handler, so this request for focus comes last.
    eIdentyfikator->setFocus(Qt::OtherFocusReason);
}

void TfPierwszyAdministrator::accept()
{
    // The names lose their outer spaces, but the login is passed exactly as typed. Fields without
    // a widget keep the defaults of UserAccount.
    UserAccount u;
    u.login = eIdentyfikator->text();
    u.firstName = eImie->text().trimmed();
    u.lastName = eNazwisko->text().trimmed();
    const bool ok = m_admin.createFirstAdministrator(u, eHaslo->text(), eHaslo2->text());
    // Both passwords are emptied whatever the result, so a refused attempt needs them typed again.
    eHaslo->clear();
    eHaslo2->clear();
    if (!ok) {
        showAdminError(this, m_admin.errorText());
        return;
    }
    TFVxlEditForm::accept();
}

bool EnsureFirstAdministrator(UserAdmin &admin, QWidget *parent)
{
    if (!admin.needsFirstAdministrator())
        return true;
    TfPierwszyAdministrator dialog(admin, parent);
    dialog.exec();
    // The answer comes from a new query, not from the dialog's result: cancelling gives false as
    // long as an administrator is still needed.
    return !admin.needsFirstAdministrator();
}

} // namespace vask
