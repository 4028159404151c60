#include "invoicing/ui/feditpozkorfv.h"

#include "db/sql/sqlquery.h"
#include "invoicing/fvkorlogic.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::invoicing {

TfEditPozKorFV::TfEditPozKorFV(QWidget *parent, const QSqlDatabase &session) : TfVxlForm(parent), m_db(session)
{
    setWindowTitle(QStringLiteral("Pozycja faktury korygującej"));
    auto *lo = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    auto pole = [this](bool tylkoOdczyt) {
        auto *e = new QLineEdit(this);
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(tylkoOdczyt);
        return e;
    };
    cbNazwa = new QComboBox(this);
    eCenaPrzed = pole(false);
    eCenaPo = pole(true);
    eRabatZl = pole(false);
    eRabatProc = pole(false);
    eWartRabatu = pole(true);
    eVatProc = pole(false);
    cbSymbolVat = new QComboBox(this);
    eIlosc = pole(false);
    eWartosc = pole(true);
    eWartVat = pole(true);
    f->addRow(QStringLiteral("&Nazwa"), cbNazwa);
    f->addRow(QStringLiteral("&Cena bez uwzgl. rabatu"), eCenaPrzed);
    f->addRow(QStringLiteral("Cena po uwzgl. rabatu"), eCenaPo);
    f->addRow(QStringLiteral("&Rabat zł/jm"), eRabatZl);
    f->addRow(QStringLiteral("Ra&bat %"), eRabatProc);
    f->addRow(QStringLiteral("Wartość rabatu"), eWartRabatu);
    f->addRow(QStringLiteral("&VAT %"), eVatProc);
    f->addRow(QStringLiteral("&Symbol VAT"), cbSymbolVat);
    f->addRow(QStringLiteral("&Ilość"), eIlosc);
    f->addRow(QStringLiteral("Wartość"), eWartosc);
    f->addRow(QStringLiteral("Wartość VAT"), eWartVat);
    lo->addLayout(f);
    auto *bb = new QDialogButtonBox(this);
    bZatwierdz = bb->addButton(QStringLiteral("&Zatwierdź"), QDialogButtonBox::AcceptRole);
    bAnuluj = bb->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    connect(bb, &QDialogButtonBox::accepted, this, &TfEditPozKorFV::accept);
    connect(bb, &QDialogButtonBox::rejected, this, &TfEditPozKorFV::reject);
    lo->addWidget(bb);

    wczytajSlowniki();
    connect(cbNazwa, &QComboBox::currentIndexChanged, this, &TfEditPozKorFV::wybranoTowar);
    connect(cbSymbolVat, &QComboBox::currentIndexChanged, this, &TfEditPozKorFV::wybranoSymbol);
    // A discount of one kind clears the other.
    connect(eRabatZl, &QLineEdit::textEdited, this, [this] {
        eRabatProc->clear();
        przelicz();
    });
    connect(eRabatProc, &QLineEdit::textEdited, this, [this] {
        eRabatZl->clear();
        przelicz();
    });
    for (QLineEdit *e : {eCenaPrzed, eVatProc, eIlosc})
        connect(e, &QLineEdit::textEdited, this, [this] { przelicz(); });
}

void TfEditPozKorFV::wczytajSlowniki()
{
    if (!m_db.isValid())
        return;
    db::SqlQuery t(m_db, QStringLiteral("select t.id, t.nazwa, coalesce(t.typpoztow, 0) as typpoztow, "
                                        "coalesce(t.cenasprzedazy, 0) as cena, t.sww, coalesce(v.wartosc, 0) as vatproc, "
                                        "coalesce(v.symbol, 0) as vatsymbol from poztow t "
                                        "left join vat v on v.id = t.vatid where t.aktywny = 1 order by t.nazwa"));
    if (t.exec()) {
        while (t.next())
            m_towary << Towar{qint32(t.integer(QStringLiteral("id"))),
                              t.text(QStringLiteral("nazwa")),
                              t.integer(QStringLiteral("typpoztow")) == 1,
                              qint32(t.integer(QStringLiteral("cena"))),
                              t.text(QStringLiteral("sww")),
                              qint32(t.integer(QStringLiteral("vatproc"))),
                              qint32(t.integer(QStringLiteral("vatsymbol")))};
    }
    db::SqlQuery v(m_db, QStringLiteral("select symbol, wartosc from vat where aktywna = 1 order by symbol"));
    if (v.exec()) {
        while (v.next())
            m_stawki << Stawka{qint32(v.integer(QStringLiteral("symbol"))), qint32(v.integer(QStringLiteral("wartosc")))};
    }
}

void TfEditPozKorFV::SetData(const db::TRecPozDokRozch &poz, bool CanEdit, bool Nowy, bool Paliwo)
{
    m_wypelnianie = true;
    m_poz = poz;
    m_paliwo = Paliwo;
    m_sww = poz.SWW;
    cbNazwa->clear();
    if (Nowy) {
        cbNazwa->addItem(QString(), 0);
        for (const Towar &t : m_towary)
            cbNazwa->addItem(t.Nazwa, t.ID);
    } else {
        cbNazwa->addItem(poz.PozTowNazwa, poz.PozTowID);
    }
    cbNazwa->setEnabled(Nowy && CanEdit);
    cbSymbolVat->clear();
    bool jestSymbol = false;
    for (const Stawka &s : m_stawki) {
        cbSymbolVat->addItem(TFVKorWidok::SymbolVat(s.Symbol), s.Symbol);
        jestSymbol = jestSymbol || s.Symbol == poz.VatSymbol;
    }
    if (!jestSymbol && poz.VatSymbol)
        cbSymbolVat->addItem(TFVKorWidok::SymbolVat(poz.VatSymbol), qint32(poz.VatSymbol));
    cbSymbolVat->setCurrentIndex(cbSymbolVat->findData(qint32(poz.VatSymbol)));
    eCenaPrzed->setText(TFVKorWidok::ZDwomaMiejscami(poz.CenaJednPrzedRabatem));
    eRabatZl->setText(poz.Rabat.Procentowy ? QString() : TFVKorWidok::ZDwomaMiejscami(poz.Rabat.Wartosc));
    eRabatProc->setText(poz.Rabat.Procentowy ? TFVKorWidok::ZDwomaMiejscami(poz.Rabat.Wartosc) : QString());
    eVatProc->setText(TFVKorWidok::ZDwomaMiejscami(poz.VatWartProc));
    eIlosc->setText(TFVKorWidok::Ilosc(poz, Paliwo).remove(QLatin1Char(' ')));
    for (QLineEdit *e : {eCenaPrzed, eRabatZl, eRabatProc, eVatProc, eIlosc})
        e->setReadOnly(!CanEdit);
    cbSymbolVat->setEnabled(CanEdit);
    bZatwierdz->setEnabled(CanEdit);
    m_wypelnianie = false;
    przelicz();
}

void TfEditPozKorFV::wybranoTowar(int index)
{
    if (m_wypelnianie || index <= 0 || index > m_towary.size())
        return;
    const Towar &t = m_towary.at(index - 1);
    m_wypelnianie = true;
    m_poz.PozTowID = t.ID;
    m_poz.PozTowNazwa = t.Nazwa;
    m_paliwo = t.Paliwo;
    m_sww = t.SWW;
    eCenaPrzed->setText(TFVKorWidok::ZDwomaMiejscami(t.Cena));
    eVatProc->setText(TFVKorWidok::ZDwomaMiejscami(t.VatProc));
    cbSymbolVat->setCurrentIndex(cbSymbolVat->findData(t.VatSymbol));
    eIlosc->setText(t.Paliwo ? QStringLiteral("1,00") : QStringLiteral("1"));
    m_wypelnianie = false;
    przelicz();
}

void TfEditPozKorFV::wybranoSymbol(int index)
{
    if (m_wypelnianie || index < 0)
        return;
    const qint32 symbol = cbSymbolVat->itemData(index).toInt();
    for (const Stawka &s : m_stawki)
        if (s.Symbol == symbol)
            eVatProc->setText(TFVKorWidok::ZDwomaMiejscami(s.Wartosc));
    przelicz();
}

TPozKorFVDane TfEditPozKorFV::dane() const
{
    TPozKorFVDane d;
    d.CenaPrzed = WpisanaWartosc(eCenaPrzed->text());
    d.RabatProcentowy = !eRabatProc->text().trimmed().isEmpty();
    d.Rabat = WpisanaWartosc(d.RabatProcentowy ? eRabatProc->text() : eRabatZl->text());
    d.VatProc = WpisanaWartosc(eVatProc->text());
    d.Ilosc = WpisanaIlosc(eIlosc->text());
    d.Paliwo = m_paliwo;
    return d;
}

std::optional<TPozKorFVWynik> TfEditPozKorFV::Wynik() const
{
    return PoliczPozycjeKorekty(dane());
}

qint64 TfEditPozKorFV::CenaPoRabacie() const
{
    return Wynik().value_or(TPozKorFVWynik{}).CenaPoRabacie;
}

qint64 TfEditPozKorFV::WartoscRabatu() const
{
    return Wynik().value_or(TPozKorFVWynik{}).WartoscRabatu;
}

qint64 TfEditPozKorFV::Wartosc() const
{
    return Wynik().value_or(TPozKorFVWynik{}).Wartosc;
}

qint64 TfEditPozKorFV::WartoscVat() const
{
    return Wynik().value_or(TPozKorFVWynik{}).WartoscVat;
}

void TfEditPozKorFV::przelicz()
{
    if (m_wypelnianie)
        return;
    const std::optional<TPozKorFVWynik> w = Wynik();
    // Figures the position cannot hold show nothing rather than a wrapped number.
    eCenaPo->setText(w ? TFVKorWidok::ZDwomaMiejscami(w->CenaPoRabacie) : QString());
    eWartRabatu->setText(w ? TFVKorWidok::ZDwomaMiejscami(w->WartoscRabatu) : QString());
    eWartosc->setText(w ? TFVKorWidok::ZDwomaMiejscami(w->Wartosc) : QString());
    eWartVat->setText(w ? TFVKorWidok::ZDwomaMiejscami(w->WartoscVat) : QString());
}

void TfEditPozKorFV::accept()
{
    przelicz();
    const TPozKorFVDane d = dane();
    const std::optional<TPozKorFVWynik> w = PoliczPozycjeKorekty(d);
    // The editor stays open: storing these figures would cut them to the fields.
    if (!w)
        return;
    m_poz.Ilosc = IloscDoZapisu(d.Ilosc, d.Paliwo);
    m_poz.VatWartProc = qint16(d.VatProc);
    m_poz.VatSymbol = qint16(cbSymbolVat->currentData().toInt());
    m_poz.CenaJed = qint32(w->CenaPoRabacie);
    m_poz.Kwota = qint32(w->Wartosc);
    m_poz.SWW = m_sww.left(15);
    m_poz.CenaJednPrzedRabatem = qint32(d.CenaPrzed);
    m_poz.Rabat = TRabat{d.RabatProcentowy, qint32(d.Rabat)};
    TfVxlForm::accept();
}

bool TfEditPozKorFV::Edytuj(QWidget *parent, const QSqlDatabase &session, db::TRecPozDokRozch &poz, bool CanEdit,
                            bool Nowy, bool Paliwo)
{
    TfEditPozKorFV f(parent, session);
    f.SetData(poz, CanEdit, Nowy, Paliwo);
    if (f.exec() != QDialog::Accepted)
        return false;
    poz = f.Pozycja();
    return true;
}

} // namespace vask::invoicing
