/*
 * Builds the window that edits one currency and carries a TWaluta into its fields and back.
 * UstawWalute() fills the fields, Waluta() lays them over a given record, and the confirming
 * button closes the window only after Sprawdz() has passed. The key and the waiting rate are not
 * held here, so the caller must hand the record in again when reading the result.
 */
#include "tills/currencies/ui/feditwaluty.h"

#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vask::cash {

TfEditWaluty::TfEditWaluty(QWidget *parent, const TWalutyTeksty &teksty) : TFVxlEditForm(parent), m_teksty(teksty)
{
    setObjectName(QStringLiteral("dEditWaluty"));
    setWindowTitle(m_teksty.EdCaption);
    auto *form = new QFormLayout(paEdit);
    // The label is made the field's buddy, so a mnemonic in its text moves the focus there.
    auto wiersz = [this, form](const QString &etykieta, QWidget *pole) {
        auto *l = new QLabel(etykieta, paEdit);
        l->setBuddy(pole);
        form->addRow(l, pole);
    };
    eNazwa = new QLineEdit(paEdit);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    eNazwa->setMaxLength(20);
    eSkrot = new QLineEdit(paEdit);
    eSkrot->setObjectName(QStringLiteral("eSkrot"));
    eSkrot->setMaxLength(10);
    eKursSprzed = new TNumericEdit(paEdit);
    eKursSprzed->setObjectName(QStringLiteral("eKursSprzed"));
    eKursSprzed->setDecimals(4);
    eKursZak = new TNumericEdit(paEdit);
    eKursZak->setObjectName(QStringLiteral("eKursZak"));
    eKursZak->setDecimals(4);
    cbAktywny = new QCheckBox(m_teksty.EdAktywny, paEdit);
    cbAktywny->setObjectName(QStringLiteral("cbAktywny"));
    cbAktywny->setChecked(true);
    wiersz(m_teksty.EdNazwa, eNazwa);
    wiersz(m_teksty.EdSkrot, eSkrot);
    wiersz(m_teksty.EdKursSprzed, eKursSprzed);
    wiersz(m_teksty.EdKursZak, eKursZak);
    form->addRow(QString(), cbAktywny);
    bOK->setText(QStringLiteral("&Zatwierdź"));
    bCancel->setText(QStringLiteral("&Anuluj"));
    // The button's direct connection to accept() has to go first; left in place, it would close
    // the window whatever Sprawdz() answers.
    disconnect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bOK, &QPushButton::clicked, this, [this] {
        if (Sprawdz())
            accept();
    });
    resize(360, 220);
}

QString TfEditWaluty::Nazwa() const
{
    return eNazwa->text().trimmed();
}

void TfEditWaluty::SetNazwa(const QString &value)
{
    eNazwa->setText(value);
}

QString TfEditWaluty::Skrot() const
{
    return eSkrot->text().trimmed();
}

void TfEditWaluty::SetSkrot(const QString &value)
{
    eSkrot->setText(value);
}

// The incoming rate is the purchase rate on the form, and the outgoing one (KursRozch) the sale
// rate; swapping the fields would swap the two rates in the database.
Currency TfEditWaluty::KursPrzych() const
{
    return eKursZak->AsCurrency();
}

void TfEditWaluty::SetKursPrzych(Currency value)
{
    eKursZak->setAsCurrency(value);
}

Currency TfEditWaluty::KursRozch() const
{
    return eKursSprzed->AsCurrency();
}

void TfEditWaluty::SetKursRozch(Currency value)
{
    eKursSprzed->setAsCurrency(value);
}

bool TfEditWaluty::Aktywny() const
{
    return cbAktywny->isChecked();
}

void TfEditWaluty::SetAktywny(bool value)
{
    cbAktywny->setChecked(value);
}

// Works on its own copy of 'w', so the caller's record stays unchanged for comparison. Without an
// argument the key is 0, as for a new currency.
TWaluta TfEditWaluty::Waluta(TWaluta w) const
{
    w.Nazwa = Nazwa();
    w.Skrot = Skrot();
    w.KursPrzych = KursPrzych();
    w.KursRozch = KursRozch();
    w.Aktywny = Aktywny();
    return w;
}

void TfEditWaluty::UstawWalute(const TWaluta &w)
{
    SetNazwa(w.Nazwa);
    SetSkrot(w.Skrot);
    SetKursPrzych(w.KursPrzych);
    SetKursRozch(w.KursRozch);
    SetAktywny(w.Aktywny);
}

// Tests the trimmed values, so a name of three spaces counts as empty. A rate of 0 is refused
// because it stands for a rate not filled in.
bool TfEditWaluty::Sprawdz()
{
    if (!Nazwa().isEmpty() && !Skrot().isEmpty() && KursPrzych() != Currency() && KursRozch() != Currency())
        return true;
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), m_teksty.EdPolaMuszaBycWypelnione, Prompt::Ok);
    return false;
}

} // namespace vask::cash
