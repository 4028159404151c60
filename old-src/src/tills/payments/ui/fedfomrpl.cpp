/*
 * Builds the editor of one payment form and moves a record between memory and the widgets. SetData
 * spreads the fields and the TYPPAR bits over the boxes, and GetData gathers them into the record
 * passed to it. The kind goes through an exclusive button group whose ids are the TYP values
 * themselves, so no table from button to kind is needed. The buttons only accept or reject;
 * storing the record is left to the caller.
 */
#include "tills/payments/ui/fedfomrpl.h"

#include "tills/payments/formyplat.h"
#include "core/settings/multilangman.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

QString edFormTxt(const char *key, const QString &def)
{
    return TekstFormyPlat("dlgEDformPl", key, def);
}

} // namespace

// The order must match typKeys and typDefs in the constructor, which are read with the same index.
// Kradziez (16) has no place here, so a form of that kind shows no button checked.
const int TFEdfomrPl::Typy[6] = {TypFormyPlat::Gotowka, TypFormyPlat::Kredyt, TypFormyPlat::Karta,
                                 TypFormyPlat::Czek,    TypFormyPlat::Flota,  TypFormyPlat::Bon};

TFEdfomrPl::TFEdfomrPl(QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(edFormTxt("sdlgEDformPlCaption", QStringLiteral("Edycja formy płatności")));

    cbAktywny = new QCheckBox(edFormTxt("scbAktywny", QStringLiteral("A&ktywna")), this);
    lbNazwa = new QLabel(edFormTxt("slbNazwa", QStringLiteral("&Nazwa")), this);
    edNazwa = new QLineEdit(this);
    // The limit is the Capacity of the record's own field, so it follows the record if the field's
    // size changes; the three code fields below do the same.
    edNazwa->setMaxLength(db::TRecFormPlat{}.Nazwa.Capacity);
    lbNazwa->setBuddy(edNazwa);

    rbTyp = new QGroupBox(edFormTxt("srbTyp", QStringLiteral("Typ płatności")), this);
    grTyp = new QButtonGroup(this);
    const char *typKeys[6] = {"srbTypGotowka", "srbTypKredyt", "srbTypKarta", "srbTypCzek", "srbTypFlota", "srbTypBon"};
    const QString typDefs[6] = {QStringLiteral("Gotówka"), QStringLiteral("Kredyt"), QStringLiteral("Karta"),
                                QStringLiteral("Czek"),    QStringLiteral("Flota"),  QStringLiteral("Bon")};
    auto *typLayout = new QGridLayout(rbTyp);
    for (int i = 0; i < 6; ++i) {
        rbTypy[i] = new QRadioButton(edFormTxt(typKeys[i], typDefs[i]), rbTyp);
        // The TYP value serves as the button's id: the Flota button has id 32, and checkedId()
        // gives the kind directly.
        grTyp->addButton(rbTypy[i], Typy[i]);
        // Fills three rows column by column: index 4 (Flota) goes to row 1, column 1.
        typLayout->addWidget(rbTypy[i], i % 3, i / 3);
    }

    gbTypPar = new QGroupBox(edFormTxt("sgbTypPar", QStringLiteral("Dokumenty")), this);
    cbPar = new QCheckBox(edFormTxt("scbPar", QStringLiteral("&Paragony")), gbTypPar);
    cbFakt = new QCheckBox(edFormTxt("scbFakt", QStringLiteral("&Faktury ")), gbTypPar);
    cbWaluta = new QCheckBox(edFormTxt("scbWaluta", QStringLiteral("&Obca Waluta")), gbTypPar);
    // Stays out of the layout below. A form with TYPPAR 131 (128 + 2 + 1) shows only the two
    // document boxes checked and still comes back as 131.
    cbWaluta->hide();
    cbTylkoTerminal = new QCheckBox(QStringLiteral("Tylko w RozoReraroruu"), gbTypPar);
    cbTylkoTerminal->setToolTip(
        edFormTxt("scbMoznaUzycTylkoWRozoreraroruu", QStringLiteral("Można użyć tylko w RozoReraroruu")));
    auto *parLayout = new QVBoxLayout(gbTypPar);
    parLayout->addWidget(cbPar);
    parLayout->addWidget(cbFakt);
    parLayout->addWidget(cbTylkoTerminal);
    cbFiskalizowac = new QCheckBox(edFormTxt("scbFiskalizowac", QStringLiteral("Czy fi&skalizować")), this);
    cbFiskalizowac->hide();

    lbKodOperatora = new QLabel(edFormTxt("slbKodOperatora", QStringLiteral("Kod operato&ra")), this);
    edOperator = new QLineEdit(this);
    edOperator->setMaxLength(db::TRecFormPlat{}.Operator.Capacity);
    lbKodOperatora->setBuddy(edOperator);
    lbKodPlatn = new QLabel(edFormTxt("slbKodPlatn", QStringLiteral("Kod płatności")), this);
    edKodPlat = new QLineEdit(this);
    edKodPlat->setMaxLength(db::TRecFormPlat{}.KodPlat.Capacity);
    lbKodPlatn->setBuddy(edKodPlat);
    lbIndeks = new QLabel(edFormTxt("slbIndeks", QStringLiteral("&Indeks płatności")), this);
    edIndPlat = new QLineEdit(this);
    edIndPlat->setMaxLength(db::TRecFormPlat{}.IndPlat.Capacity);
    lbIndeks->setBuddy(edIndPlat);

    const TMainTexts t = MainTexts();
    btnZatwierdz = new QPushButton(QLatin1Char('&') + t.sZatwierdz, this);
    btnAnuluj = new QPushButton(QLatin1Char('&') + t.sAnuluj, this);
    btnZatwierdz->setDefault(true);

    auto *top = new QGridLayout;
    top->addWidget(lbNazwa, 0, 0);
    top->addWidget(edNazwa, 0, 1);
    top->addWidget(cbAktywny, 0, 2);
    auto *groups = new QHBoxLayout;
    groups->addWidget(rbTyp);
    groups->addWidget(gbTypPar);
    auto *codes = new QGridLayout;
    codes->addWidget(lbKodOperatora, 0, 0);
    codes->addWidget(edOperator, 0, 1);
    codes->addWidget(lbKodPlatn, 1, 0);
    codes->addWidget(edKodPlat, 1, 1);
    codes->addWidget(lbIndeks, 2, 0);
    codes->addWidget(edIndPlat, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(groups);
    main->addLayout(codes);
    main->addLayout(buttons);

    connect(btnZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Checks the button whose id equals the kind. A kind without a button unchecks all six, and
// checkedId() is then -1, which GetData relies on.
void TFEdfomrPl::wybierzTyp(int typ)
{
    // An exclusive group keeps one button checked: none is chosen by
    // lifting the rule for a moment.
    grTyp->setExclusive(false);
    for (QRadioButton *b : rbTypy)
        b->setChecked(grTyp->id(b) == typ);
    // Must be on again before the user clicks, or several kinds could stay checked at once.
    grTyp->setExclusive(true);
}

void TFEdfomrPl::SetData(const db::TRecFormPlat &forma)
{
    cbAktywny->setChecked(forma.Aktywny);
    edNazwa->setText(forma.Nazwa.text());
    edOperator->setText(forma.Operator.text());
    edKodPlat->setText(forma.KodPlat.text());
    edIndPlat->setText(forma.IndPlat.text());
    wybierzTyp(forma.Typ);
    cbPar->setChecked(forma.TypPar & TypParFormyPlat::Paragony);
    cbFakt->setChecked(forma.TypPar & TypParFormyPlat::Faktury);
    cbWaluta->setChecked(forma.TypPar & TypParFormyPlat::ObcaWaluta);
    cbTylkoTerminal->setChecked(forma.TypPar & TypParFormyPlat::TylkoTerminal);
    cbFiskalizowac->setChecked(forma.Fiskalizowac);
}

void TFEdfomrPl::GetData(db::TRecFormPlat &forma) const
{
    forma.Aktywny = cbAktywny->isChecked();
    forma.Nazwa = edNazwa->text();
    forma.Operator = edOperator->text();
    forma.KodPlat = edKodPlat->text();
    forma.IndPlat = edIndPlat->text();
    // With no button checked the record keeps the Typ it came with, so the caller should pass the
    // record it gave to SetData and not a blank one.
    if (grTyp->checkedId() != -1)
        forma.Typ = qint16(grTyp->checkedId());
    // Rebuilt from zero out of the four boxes. Each adds a different bit, so the sum equals a
    // bitwise or: Paragony with TylkoTerminal gives 1 + 256 = 257. The largest sum, 387, fits in
    // qint16.
    int typPar = 0;
    if (cbPar->isChecked())
        typPar += TypParFormyPlat::Paragony;
    if (cbFakt->isChecked())
        typPar += TypParFormyPlat::Faktury;
    if (cbWaluta->isChecked())
        typPar += TypParFormyPlat::ObcaWaluta;
    if (cbTylkoTerminal->isChecked())
        typPar += TypParFormyPlat::TylkoTerminal;
    forma.TypPar = qint16(typPar);
    forma.Fiskalizowac = cbFiskalizowac->isChecked();
}

} // namespace vask::cash
