/*
 * Edits one customer price as a fixed price or as a deviation, with a sign and a unit, from the
 * base or the pump price. The caller loads a record with Wczytaj, runs the dialog and, after
 * acceptance, takes the values back with Pobierz. The radio buttons hold the price type, and
 * UpdateView fits the label, the visible boxes and the decimals to it. Choosing an item goes
 * through the replaceable wybierzTowar and ends in SetPozTowID, which may also overwrite the
 * amount.
 */
#include "contractors/card/ui/fceny.h"

#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "db/sql/sqlquery.h"
#include "goods/pickers/ui/fwybpoztow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::contractors {

TFCeny::TFCeny(QWidget *parent, const QSqlDatabase &session) : TfVxlForm(parent), m_session(session)
{
    setWindowTitle(QStringLiteral("Stała cena"));
    const TMainTexts mt = MainTexts();
    auto *lay = new QVBoxLayout(this);
    auto *towar = new QHBoxLayout;
    auto *lNazwa = new QLabel(QStringLiteral("&Nazwa towaru"), this);
    towar->addWidget(lNazwa);
    eNazwa = new QLineEdit(this);
    eNazwa->setReadOnly(true);
    eNazwa->setEnabled(false);
    towar->addWidget(eNazwa, 1);
    bWybierz = new QPushButton(QStringLiteral("..."), this);
    towar->addWidget(bWybierz);
    // The name box is never enabled: the mnemonic goes to the chooser.
    lNazwa->setBuddy(bWybierz);
    lay->addLayout(towar);

    auto *grupa = new QGroupBox(this);
    auto *gl = new QVBoxLayout(grupa);
    rbStala = new QRadioButton(QStringLiteral("Stała Cena"), grupa);
    rbBazowa = new QRadioButton(QStringLiteral("Odchylenie od ceny bazowej netto"), grupa);
    rbDystr = new QRadioButton(QStringLiteral("Odchylenie od ceny na dytrybutorze brutto"), grupa);
    gl->addWidget(rbStala);
    gl->addWidget(rbBazowa);
    gl->addWidget(rbDystr);
    lay->addWidget(grupa);

    lCena = new QLabel(this);
    lay->addWidget(lCena);
    auto *kwota = new QHBoxLayout;
    cbZnak = new QComboBox(this);
    // The order matters: Znak and SetZnak treat index 1 as plus and index 0 as minus.
    cbZnak->addItems({QStringLiteral("--"), QStringLiteral("+")});
    eCena = new TNumericEdit(this);
    // The amount itself has no sign; a deviation of -0.20 is entered as 0.20 with "--" in the sign
    // box.
    eCena->setMinValue(0);
    eCena->setMaxValue(100000);
    cbProcent = new QComboBox(this);
    // UpdateView relies on index 1 being the percentage.
    cbProcent->addItems({mt.sZlJM, mt.sProc});
    kwota->addWidget(cbZnak);
    kwota->addWidget(eCena, 1);
    kwota->addWidget(cbProcent);
    lay->addLayout(kwota);

    auto *przyciski = new QHBoxLayout;
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    przyciski->addStretch();
    przyciski->addWidget(bZatwierdz);
    przyciski->addWidget(bAnuluj);
    lay->addLayout(przyciski);

    cbZnak->setCurrentIndex(0);
    cbProcent->setCurrentIndex(0);
    rbStala->setChecked(true);
    // The signals are connected further down, so the first view has to be set by hand.
    UpdateView();

    // A change of type toggles two buttons, one off and one on; reacting to the one switched on
    // gives a single update.
    for (QRadioButton *rb : {rbStala, rbBazowa, rbDystr})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) { if (on) UpdateView(); });
    connect(cbProcent, &QComboBox::currentIndexChanged, this, [this] { UpdateView(); });
    connect(bWybierz, &QPushButton::clicked, this, [this] { wybierz(); });
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    wybierzTowar = [this](qint32 &id) {
        goods::TfWybPozTow picker(m_session, this);
        picker.SetPaliwaVisible(true);
        picker.SetUslugiVisible(true);
        picker.SetArtykulyVisible(false);
        picker.SetPPNVisible(false);
        picker.SetAllowPozTowStanGlobZero(true);
        picker.SetPozTowID(id);
        // A cancelled picker leaves the caller's ID as it was.
        if (picker.exec() != QDialog::Accepted)
            return false;
        id = picker.GetPozTowID();
        return true;
    };
}

void TFCeny::wybierz()
{
    // The picker works on a copy, so m_pozTowId changes only through SetPozTowID, once the item
    // has been found.
    qint32 id = m_pozTowId;
    if (wybierzTowar && wybierzTowar(id))
        SetPozTowID(id);
}

void TFCeny::SetPozTowID(qint32 id)
{
    db::SqlQuery q(m_session, QStringLiteral("SELECT Nazwa, CenaSprzedazy Cena FROM PozTow WHERE ID = :pID"));
    q.bind(QStringLiteral(":pID"), id);
    if (!q.exec() || !q.next())
        return;
    m_pozTowId = id;
    eNazwa->setText(q.text(QStringLiteral("nazwa")));
    // The query gives the price as a whole number of hundredths, so 659 becomes 6.59. A deviation
    // keeps its amount, because the sales price would be meaningless there.
    if (TypRabatu() == kTypStalaCena)
        eCena->setAsCurrency(Currency::fromHundredths(q.integer(QStringLiteral("cena"))));
}

void TFCeny::SetTypRabatu(int typ)
{
    if (typ == kTypStalaCena)
        rbStala->setChecked(true);
    else if (typ == kTypOdchylenieBazowa)
        rbBazowa->setChecked(true);
    else if (typ == kTypOdchylenieDystr)
        rbDystr->setChecked(true);
    // Needed when the button was already checked, as no toggled signal comes then.
    UpdateView();
}

int TFCeny::TypRabatu() const
{
    if (rbStala->isChecked())
        return kTypStalaCena;
    if (rbBazowa->isChecked())
        return kTypOdchylenieBazowa;
    if (rbDystr->isChecked())
        return kTypOdchylenieDystr;
    return 0;
}

void TFCeny::SetCena(Currency c) { eCena->setAsCurrency(c); }
Currency TFCeny::Cena() const { return eCena->AsCurrency(); }
void TFCeny::SetZnak(int znak) { cbZnak->setCurrentIndex(znak == 1 ? 1 : 0); }
int TFCeny::Znak() const { return cbZnak->currentIndex() == 1 ? 1 : 0; }

void TFCeny::SetProcent(int index)
{
    cbProcent->setCurrentIndex(index);
    UpdateView();
}

int TFCeny::Procent() const { return cbProcent->currentIndex(); }

void TFCeny::UpdateView()
{
    // The amount is read before the decimals change and written back at the end, so the box shows
    // the same value in its new format.
    const Currency c = eCena->AsCurrency();
    if (rbStala->isChecked()) {
        lCena->setText(QStringLiteral("Stała cena brutto"));
        cbZnak->setVisible(false);
        cbProcent->setVisible(false);
        eCena->setDecimals(2);
    } else if (rbBazowa->isChecked()) {
        lCena->setText(QStringLiteral("Odchylenie od ceny bazowej netto"));
        cbZnak->setVisible(true);
        cbProcent->setVisible(true);
        // A deviation in money from the net base price takes three decimals, a percentage two.
        eCena->setDecimals(cbProcent->currentIndex() == 1 ? 2 : 3);
    } else if (rbDystr->isChecked()) {
        lCena->setText(QStringLiteral("Odchylenie od ceny na dystrybutorze brutto"));
        cbZnak->setVisible(true);
        cbProcent->setVisible(true);
        eCena->setDecimals(2);
    }
    eCena->setAsCurrency(c);
}

// The order matters. Type and unit come first because they decide the decimals. The item comes
// before the amount because, for a fixed price, SetPozTowID puts in the sales price: with 6.59 in
// the item and 6.20 in the record, the box ends at 6.20.
void TFCeny::Wczytaj(const TCenaDane &d)
{
    SetTypRabatu(d.TypRabatu);
    SetProcent(d.Procent);
    SetZnak(d.Znak);
    if (d.PozTowID != 0)
        SetPozTowID(d.PozTowID);
    SetCena(d.Cena);
    bWybierz->setEnabled(d.PozTowZmienny);
}

// Writes five fields and leaves the rest of the record, such as PozTowZmienny, to the caller.
void TFCeny::Pobierz(TCenaDane &d) const
{
    d.PozTowID = m_pozTowId;
    d.TypRabatu = TypRabatu();
    d.Cena = Cena();
    d.Znak = Znak();
    d.Procent = Procent();
}

} // namespace vask::contractors
