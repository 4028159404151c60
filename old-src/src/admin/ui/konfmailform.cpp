/*
 * Edits the mail settings, with the password handled apart from the other fields. The constructor
 * loads the sender and the recipients but puts nothing in the password field; accept() passes the
 * typed password to WriteMailSettings() beside the MailSettings struct. The dialog closes only
 * after a successful write, and PokazKonfMail() turns that into its result.
 */
#include "admin/ui/konfmailform.h"

#include "admin/stationsettings.h"
#include "admin/ui/sprawdzuprawnienia.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vask {

TdlgKonfMail::TdlgKonfMail(TRegAccess &global, QWidget *parent) : TFVxlEditForm(parent), m_global(global)
{
    setWindowTitle(QStringLiteral("Konfiguracja komunikatów mailowych"));
    resize(520, 200);
    auto *form = new QFormLayout(paEdit);
    eMailNadawcy = new QLineEdit(paEdit);
    eMailNadawcy->setObjectName(QStringLiteral("eMailNadawcy"));
    eHasloNadawcy = new QLineEdit(paEdit);
    eHasloNadawcy->setObjectName(QStringLiteral("eHasloNadawcy"));
    eHasloNadawcy->setEchoMode(QLineEdit::Password);
    eMailOdbiorcy = new QLineEdit(paEdit);
    eMailOdbiorcy->setObjectName(QStringLiteral("eMailOdbiorcy"));
    form->addRow(QStringLiteral("Adres nadawcy"), eMailNadawcy);
    form->addRow(QStringLiteral("Hasło nadawcy"), eHasloNadawcy);
    auto *hint = new QLabel(QStringLiteral("Puste pole hasła pozostawia hasło zapisane wcześniej."), paEdit);
    hint->setWordWrap(true);
    form->addRow(QString(), hint);
    form->addRow(QStringLiteral("Adresy odbiorców (oddzielone ;)"), eMailOdbiorcy);

    const MailSettings s = ReadMailSettings(m_global);
    eMailNadawcy->setText(s.sender);
    eMailOdbiorcy->setText(s.recipients);
}

void TdlgKonfMail::accept()
{
    MailSettings s;
    s.sender = eMailNadawcy->text();
    s.recipients = eMailOdbiorcy->text();
    QString error;
    // The password goes as an argument of its own, even when it is empty, so the writing function
    // can tell "keep the old one" from a new password.
    const bool saved = WriteMailSettings(m_global, s, eHasloNadawcy->text(), &error);
    if (!saved) {
        showAdminError(this, error);
        return;
    }
    // Cleared only after a successful save; after an error the typed password stays for another
    // try.
    eHasloNadawcy->clear();
    TFVxlEditForm::accept();
}

bool PokazKonfMail(QWidget *parent, TRegAccess &global)
{
    if (!SprawdzAdministratora(parent))
        return false;
    TdlgKonfMail dialog(global, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vask
