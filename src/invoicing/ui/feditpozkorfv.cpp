#include "invoicing/ui/feditpozkorfv.h"

#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "invoicing/fvkorlogic.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {
QString tekstSetnych(qint64 setne)
{
    return TFVKorWidok::Grosze(setne);
}

qint64 zaokr(long double x)
{
    return RoundHalfUp(x);
}
} // namespace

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
    db::SqlQuery t(m_db, QStringLiteral("select t.id, t.nazwa, coalesce(t.typpoztow, 0), coalesce(t.cenasprzedazy, 0), "
                                        "t.sww, coalesce(v.wartosc, 0), coalesce(v.symbol, 0) from poztow t "
                                        "left join vat v on v.id = t.vatid where t.aktywny = 1 order by t.nazwa"));
    if (t.exec()) {
        while (t.next())
            m_towary << Towar{qint32(t.integer(0)), t.text(1), t.integer(2) == 1, qint32(t.integer(3)), t.text(4),
                              qint32(t.integer(5)), qint32(t.integer(6))};
    }
    db::SqlQuery v(m_db, QStringLiteral("select symbol, wartosc from vat where aktywna = 1 order by symbol"));
    if (v.exec()) {
        while (v.next())
            m_stawki << Stawka{qint32(v.integer(0)), qint32(v.integer(1))};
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
    eCenaPrzed->setText(tekstSetnych(poz.CenaJednPrzedRabatem));
    eRabatZl->setText(poz.Rabat.Procentowy ? QString() : tekstSetnych(poz.Rabat.Wartosc));
    eRabatProc->setText(poz.Rabat.Procentowy ? tekstSetnych(poz.Rabat.Wartosc) : QString());
    eVatProc->setText(tekstSetnych(poz.VatWartProc));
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
    eCenaPrzed->setText(tekstSetnych(t.Cena));
    eVatProc->setText(tekstSetnych(t.VatProc));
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
            eVatProc->setText(tekstSetnych(s.Wartosc));
    przelicz();
}

qint64 TfEditPozKorFV::setne(const QLineEdit *e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto c = Currency::fromDecimalString(t.isEmpty() ? QStringLiteral("0") : t);
    return c ? zaokr(c->toExtended() * 100.0L) : 0;
}

Currency TfEditPozKorFV::ilosc() const
{
    QString t = eIlosc->text().trimmed();
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::fromDecimalString(t.isEmpty() ? QStringLiteral("0") : t).value_or(Currency());
}

qint64 TfEditPozKorFV::CenaPoRabacie() const
{
    const qint64 cena = setne(eCenaPrzed);
    if (!eRabatProc->text().trimmed().isEmpty())
        return cena - zaokr(static_cast<long double>(cena) * setne(eRabatProc) / 10000.0L);
    return cena - setne(eRabatZl);
}

qint64 TfEditPozKorFV::WartoscRabatu() const
{
    const long double q = ilosc().toExtended();
    if (!eRabatProc->text().trimmed().isEmpty())
        return zaokr(static_cast<long double>(setne(eCenaPrzed)) * q * setne(eRabatProc) / 10000.0L);
    return zaokr(static_cast<long double>(setne(eRabatZl)) * q);
}

qint64 TfEditPozKorFV::Wartosc() const
{
    return zaokr(static_cast<long double>(CenaPoRabacie()) * ilosc().toExtended());
}

qint64 TfEditPozKorFV::WartoscVat() const
{
    const long double stawka = setne(eVatProc);
    return zaokr(static_cast<long double>(Wartosc()) * stawka / (10000.0L + stawka));
}

void TfEditPozKorFV::przelicz()
{
    if (m_wypelnianie)
        return;
    eCenaPo->setText(tekstSetnych(CenaPoRabacie()));
    eWartRabatu->setText(tekstSetnych(WartoscRabatu()));
    eWartosc->setText(tekstSetnych(Wartosc()));
    eWartVat->setText(tekstSetnych(WartoscVat()));
}

void TfEditPozKorFV::accept()
{
    przelicz();
    m_poz.Ilosc = m_paliwo ? ilosc().multipliedBy(Currency::fromInt(100), 0) : ilosc();
    m_poz.VatWartProc = qint16(setne(eVatProc));
    m_poz.VatSymbol = qint16(cbSymbolVat->currentData().toInt());
    m_poz.CenaJed = qint32(CenaPoRabacie());
    m_poz.Kwota = qint32(Wartosc());
    m_poz.SWW = m_sww.left(15);
    m_poz.CenaJednPrzedRabatem = qint32(setne(eCenaPrzed));
    const bool proc = !eRabatProc->text().trimmed().isEmpty();
    m_poz.Rabat = TRabat{proc, qint32(proc ? setne(eRabatProc) : setne(eRabatZl))};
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
