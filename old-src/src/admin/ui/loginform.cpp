/*
 * Collects a login name and a password and hands them to the UserSession, which decides. The
 * session is held by reference and must outlive the dialog; its errorText() supplies the message
 * after a refusal.
 */
#include "admin/ui/loginform.h"

#include "admin/usersession.h"
#include "admin/ui/sprawdzuprawnienia.h"

#include <QFormLayout>
#include <QLineEdit>

namespace vask {

TfLogin::TfLogin(UserSession &session, QWidget *parent) : TFVxlEditForm(parent), m_session(session)
{
    setWindowTitle(QStringLiteral("Logowanie"));
    resize(360, 170);
    auto *form = new QFormLayout(paEdit);
    eIdentyfikator = new QLineEdit(paEdit);
    eIdentyfikator->setObjectName(QStringLiteral("eIdentyfikator"));
    eIdentyfikator->setMaxLength(100);
    eHaslo = new QLineEdit(paEdit);
    eHaslo->setObjectName(QStringLiteral("eHaslo"));
    eHaslo->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Użytkownik"), eIdentyfikator);
    form->addRow(QStringLiteral("Hasło"), eHaslo);
}

void TfLogin::accept()
{
    const bool ok = m_session.login(eIdentyfikator->text(), eHaslo->text());
    // Emptied on success and on refusal alike, before the error box opens; the login name stays,
    // so only the password has to be typed again.
    eHaslo->clear();
    if (!ok) {
        showAdminError(this, m_session.errorText());
        eHaslo->setFocus();
        return;
    }
    TFVxlEditForm::accept();
}

} // namespace vask
