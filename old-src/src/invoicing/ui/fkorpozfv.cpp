/*
 * Lets the user change the price before discount and the discount of one invoice position, and
 * recalculates the price and value while typing. The calculation lives in m_logika; przelicz()
 * carries the two editable texts into it and its results back to the read-only fields. The OK
 * button's enabled state doubles as the validity flag that accept() relies on.
 * EdytujPozycjeFakturyWZ connects the dialog to the invoice data by passing a write callback,
 * which runs on acceptance.
 */
#include "invoicing/ui/fkorpozfv.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "invoicing/dmfakturwz.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {
// The Polish text at each call is the default handed to the language manager for that key.
QString tekst(TMultiLangManager &ml, const char *key, const QString &def)
{
    return ml.GetConstTxt(QStringLiteral("dlgKorPozFV"), QString::fromLatin1(key), def);
}

QLineEdit *poleTylkoDoOdczytu(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}
} // namespace

TFKorPozFV::TFKorPozFV(QWidget *parent, const TKorPozFVDane &dane, TKorPozFV::TZapis zapis)
    : TfVxlForm(parent), m_logika(dane), m_zapis(std::move(zapis))
{
    TMultiLangManager ml;
    setWindowTitle(tekst(ml, "sKorPozFVCaption", QStringLiteral("Edycja pozycji faktury")));
    auto *lo = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_edNazwa = new QLineEdit(this);
    m_edNazwa->setReadOnly(true);
    m_edIlosc = poleTylkoDoOdczytu(this);
    m_edCenaPrzed = new QLineEdit(this);
    m_edCenaPrzed->setAlignment(Qt::AlignRight);
    m_edVat = poleTylkoDoOdczytu(this);
    m_edCena = poleTylkoDoOdczytu(this);
    m_edWartosc = poleTylkoDoOdczytu(this);
    form->addRow(tekst(ml, "sKorPozFVLabNazwa", QStringLiteral("Nazwa")), m_edNazwa);
    form->addRow(tekst(ml, "sKorPozFVLabIlosc", QStringLiteral("Ilość")), m_edIlosc);
    form->addRow(tekst(ml, "sKorPozFVLabCenaPrzedRabatem", QStringLiteral("Cena przed rabatem")), m_edCenaPrzed);
    form->addRow(tekst(ml, "sKorPozFVLabVAT", QStringLiteral("VAT %")), m_edVat);
    lo->addLayout(form);

    auto *gb = new QGroupBox(tekst(ml, "sKorPozFVGroupBoxRabat", QStringLiteral("Rabat")), this);
    auto *gl = new QHBoxLayout(gb);
    m_edRabat = new QLineEdit(gb);
    m_edRabat->setAlignment(Qt::AlignRight);
    m_labRabatJedn = new QLabel(m_logika.RabatJednostka(), gb);
    gl->addWidget(m_edRabat);
    gl->addWidget(m_labRabatJedn);
    lo->addWidget(gb);

    auto *form2 = new QFormLayout;
    form2->addRow(tekst(ml, "sKorPozFVLabCena", QStringLiteral("Cena")), m_edCena);
    form2->addRow(tekst(ml, "sKorPozFVLabWartosc", QStringLiteral("Wartość")), m_edWartosc);
    lo->addLayout(form2);

    auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_btnOK = bb->button(QDialogButtonBox::Ok);
    connect(bb, &QDialogButtonBox::accepted, this, &TFKorPozFV::accept);
    connect(bb, &QDialogButtonBox::rejected, this, &TFKorPozFV::reject);
    lo->addWidget(bb);

    m_edNazwa->setText(m_logika.Nazwa());
    m_edIlosc->setText(m_logika.IloscTekst());
    m_edVat->setText(TKorPozFV::Tekst(m_logika.VatProc(), 2));
    m_edCenaPrzed->setText(TKorPozFV::Tekst(m_logika.CenaPrzedRabatem(), 4));
    m_edRabat->setText(TKorPozFV::Tekst(m_logika.Rabat(), 2));
    // The first calculation is called by hand, and the signals are connected after the fields are
    // filled. Connected earlier, setting the price would run przelicz() while the discount field
    // is still empty; that reads as 0 and would overwrite the discount in m_logika before it is
    // shown.
    przelicz();
    connect(m_edCenaPrzed, &QLineEdit::textChanged, this, [this] { przelicz(); });
    connect(m_edRabat, &QLineEdit::textChanged, this, [this] { przelicz(); });
}

void TFKorPozFV::przelicz()
{
    const auto cena = TKorPozFV::Czytaj(m_edCenaPrzed->text());
    // A cleared discount field counts as 0, so it does not block OK. The price has no such
    // substitute.
    const auto rabat = TKorPozFV::Czytaj(m_edRabat->text().isEmpty() ? QStringLiteral("0") : m_edRabat->text());
    m_btnOK->setEnabled(cena && rabat);
    // Both texts must parse before m_logika is touched. With one of them unreadable, the logic and
    // the result fields keep the last valid state and OK stays disabled.
    if (!cena || !rabat)
        return;
    m_logika.SetCenaPrzedRabatem(*cena);
    m_logika.SetRabat(*rabat);
    m_edCena->setText(TKorPozFV::Tekst(m_logika.CenaPoRabacie(), 4));
    m_edWartosc->setText(TKorPozFV::Tekst(m_logika.Wartosc(), 4));
}

// Recalculates first, so the write uses the texts as they stand now, and stops with the dialog
// open if they are not valid. The write comes before the base accept(), so an exception from it
// would keep the dialog from closing as accepted.
void TFKorPozFV::accept()
{
    przelicz();
    if (!m_btnOK->isEnabled())
        return;
    m_logika.Zatwierdz(m_zapis);
    TfVxlForm::accept();
}

bool EdytujPozycjeFakturyWZ(QWidget *parent, TdmFakturWZ &dm, qint32 pozID)
{
    // The position has to be made current first: EdytujPozFak, called from the callback below,
    // receives no position ID.
    if (!dm.UstawBiezacaPozFak(pozID))
        return false;
    const TFakPozWiersz *poz = nullptr;
    for (const TFakPozWiersz &p : dm.quFakPoz())
        if (p.ID == pozID)
            poz = &p;
    if (!poz)
        return false;
    const TKorPozFVDane dane = TKorPozFV::ZPozycji(*poz, dm.GeTypPoztow(poz->PozTowID) == 1);
    // The callback holds dm by reference. This is sound because exec() blocks and the dialog is
    // destroyed before this function returns.
    TFKorPozFV f(parent, dane,
                 [&dm](Currency CenaJed, Currency CenaPrzed, const TWalutaFV &waluta, Currency RabatWartosc,
                       Currency RabatProc) { dm.EdytujPozFak(CenaJed, CenaPrzed, waluta, RabatWartosc, RabatProc); });
    return f.exec() == QDialog::Accepted;
}

} // namespace vask::invoicing
