/*
 * Edits one VAT rate in a form that SetStawka fills and GetStawka reads back. Confirming first
 * tries GetStawka on a scratch record and closes the form only if that succeeds. The caller then
 * calls GetStawka again with its own record.
 */
#include "goods/dictionaries/ui/fedycjastawki.h"

#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "goods/dictionaries/stawkivat.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

// Without a global language manager the built-in Polish text is used, so the dialog also works
// before or without translations.
QString editVTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dlgEditV"), QString::fromLatin1(key), def);
    return def;
}

} // namespace

TFEdycjaStawki::TFEdycjaStawki(QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(editVTxt("sdlgEditVCaption", QStringLiteral("Edycja stawek VAT")));
    cbAktywna = new QCheckBox(editVTxt("scbAktywna", QStringLiteral("Aktywna")), this);
    neStawka = new TNumericEdit(this);
    neStawka->setDecimals(2);
    neStawka->setMinValue(0);
    neStawka->setMaxValue(100);
    edKod = new QLineEdit(this);
    edKod->setMaxLength(3);
    lblStawka = new QLabel(editVTxt("sLabelStawka", QStringLiteral("Stawka [%]:")), this);
    lblKod = new QLabel(editVTxt("sLabelKod", QStringLiteral("Kod")), this);
    lblStawka->setBuddy(neStawka);
    lblKod->setBuddy(edKod);
    const TMainTexts t = MainTexts();
    // The ampersand makes the first letter of the translated text the Alt shortcut, so the key
    // changes with the language.
    btnZatwierdz = new QPushButton(QLatin1Char('&') + t.sZatwierdz, this);
    btnAnuluj = new QPushButton(QLatin1Char('&') + t.sAnuluj, this);
    btnZatwierdz->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(QString(), cbAktywna);
    form->addRow(lblStawka, neStawka);
    form->addRow(lblKod, edKod);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    connect(btnZatwierdz, &QPushButton::clicked, this, &TFEdycjaStawki::acZatwierdzExecute);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFEdycjaStawki::SetStawka(const db::TRecVAT &rate)
{
    neStawka->setAsInteger(rate.Wartosc);
    cbAktywna->setChecked(rate.Aktywna);
    edKod->setText(rate.Kod.text());
    // Set on each call in both directions, so loading another rate after NP unlocks the field
    // again.
    neStawka->setEnabled(rate.Symbol != SymbolVAT::NP);
}

// Both checks come before the first write, which keeps the record whole on failure. Symbol is not
// written, so it stays as the caller had it.
bool TFEdycjaStawki::GetStawka(db::TRecVAT &rate) const
{
    if (!neStawka->IsValid())
        return false;
    const qint64 value = neStawka->AsInteger();
    // Tested at 64 bits, before the narrowing: 65536 cast to qint16 would become 0 and pass as a
    // valid rate.
    if (value < 0 || value > MaksWartoscStawki)
        return false;
    rate.Wartosc = qint16(value);
    rate.Aktywna = cbAktywna->isChecked();
    rate.Kod = edKod->text().left(3);
    return true;
}

// The probe is thrown away; only the success of the read matters here. On failure the focus
// returns to the rate, the only field that can be refused.
void TFEdycjaStawki::acZatwierdzExecute()
{
    db::TRecVAT probe;
    if (!GetStawka(probe)) {
        neStawka->ShowWarning(lblStawka->text());
        neStawka->setFocus();
        return;
    }
    accept();
}

} // namespace vask::goods
