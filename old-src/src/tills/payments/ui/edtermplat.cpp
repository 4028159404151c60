/*
 * Builds the small dialog that edits one payment term: SetNowy picks the caption, SetData fills
 * the field and GetData reads it back, while the two buttons only end the dialog as accepted or
 * rejected.
 */
#include "tills/payments/ui/edtermplat.h"

#include "tills/payments/formyplat.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

QString edTermTxt(const char *key, const QString &def)
{
    return TekstFormyPlat("scdlgTermPlatEdycja", key, def);
}

} // namespace

TedTermPlat::TedTermPlat(QWidget *parent) : TfVxlForm(parent)
{
    lbTermin = new QLabel(edTermTxt("slbTermin", QStringLiteral("Termin :")), this);
    neTermin = new TNumericEdit(this);
    // No decimals can be entered, since a term is a whole number of days and GetData returns an
    // int.
    neTermin->setDecimals(0);
    lbTermin->setBuddy(neTermin);
    const TMainTexts t = MainTexts();
    btnZatwierdz = new QPushButton(QLatin1Char('&') + t.sZatwierdz, this);
    btnAnuluj = new QPushButton(QLatin1Char('&') + t.sAnuluj, this);
    btnZatwierdz->setDefault(true);

    auto *row = new QHBoxLayout;
    row->addWidget(lbTermin);
    row->addWidget(neTermin);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addLayout(buttons);

    connect(btnZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the window the edit caption from the start, so it has a title even if SetNowy is not
    // called; a new entry needs SetNowy(true) before the dialog is shown.
    SetNowy(false);
}

void TedTermPlat::SetNowy(bool nowy)
{
    setWindowTitle(nowy ? edTermTxt("sdlgTermPlatNowyCaption", QStringLiteral("Nowy termin płatności"))
                        : edTermTxt("sdlgTermPlatEdycjaCaption", QStringLiteral("Edycja terminu płatności")));
}

void TedTermPlat::SetData(int termin)
{
    neTermin->setAsInteger(termin);
}

int TedTermPlat::GetData() const
{
    return int(neTermin->AsInteger());
}

} // namespace vask::cash
