/*
 * Holds the working values of one correction row while it is edited, and changes or removes rows
 * in the list of positions. The editor keeps a private copy of the row; its fields are filled from
 * that copy by wczytaj, both at construction and after an item is chosen with UstawTowar. Sprawdz
 * judges the fields, and Zatwierdzony then returns a new row with the accepted values. The caller
 * has to call Sprawdz first, because Zatwierdzony does no checking, and has to store the returned
 * row itself.
 */
#include "corrections/korrozchokna.h"

#include "db/sql/sqlquery.h"

namespace vask::corrections {

namespace {

const Currency kStoEd = Currency::fromInt(100);
const Currency kMinCena = Currency::fromRaw(100);              // 0.01
const Currency kMaxCena = Currency::fromInt(99999999);

// Both bounds are inclusive. An empty value fails, so a field whose text is no number is rejected
// by the same test as one out of range.
bool wZakresie(const std::optional<Currency> &v, Currency min, Currency max)
{
    return v && *v >= min && *v <= max;
}

} // namespace

bool CzyWprowadzonoKorekte(const QList<TPozKorekty> &pozycje)
{
    for (const TPozKorekty &p : pozycje)
        if (p.IloscPrzed != p.IloscPo || p.CenaPrzed != p.CenaPo || p.VATPrzed != p.VATPo
            || p.RabatProcPrzed != p.RabatProcPo || p.RabatWarPrzed != p.RabatWarPo)
            return true;
    return false;
}

void UsunPozycjeKorekty(QList<TPozKorekty> &pozycje, int wiersz)
{
    if (wiersz < 0 || wiersz >= pozycje.size())
        return;
    // ID 0 marks a row with no stored counterpart, so it can leave the list. A stored row has to
    // stay with quantity 0, so that the difference between before and after is still there to be
    // seen.
    if (pozycje.at(wiersz).ID != 0)
        pozycje[wiersz].IloscPo = Currency();
    else
        pozycje.removeAt(wiersz);
}

TKorRozchEdPozLogika::TKorRozchEdPozLogika(TKorRozchEdPozMode mode, TKorRozchTypes editTypes,
                                           const TPozKorekty &wiersz)
    : m_mode(mode), m_typy(editTypes), m_wiersz(wiersz)
{
    wczytaj();
}

void TKorRozchEdPozLogika::wczytaj()
{
    Ilosc = m_wiersz.IloscPo;
    CenaPrzedRabatem = m_wiersz.CenaPo;
    VAT = m_wiersz.VATPo;
    RabatProcentowy = m_wiersz.RabatProcPo == Currency::fromInt(1);
    Rabat = m_wiersz.RabatWarPo;
}

int TKorRozchEdPozLogika::MiejscaIlosci() const
{
    return m_wiersz.TypPozTow == 1 ? 2 : m_wiersz.DecNum;
}

std::optional<Currency> TKorRozchEdPozLogika::CenaPoRabacie() const
{
    if (!CenaPrzedRabatem || !Rabat)
        return std::nullopt;
    // With a price of 5.00 and a discount of 10, the percent branch gives 5.00 * 90 / 100 = 4.50,
    // and the amount branch gives 5.00 - 10 = -5.00, which Sprawdz refuses.
    if (RabatProcentowy)
        return CenaPrzedRabatem->mulDiv(kStoEd - *Rabat, kStoEd, 4);
    return *CenaPrzedRabatem - *Rabat;
}

std::optional<Currency> TKorRozchEdPozLogika::Wartosc() const
{
    const std::optional<Currency> cena = CenaPoRabacie();
    if (!cena || !Ilosc)
        return std::nullopt;
    return cena->multipliedBy(*Ilosc, 4);
}

QString TKorRozchEdPozLogika::Sprawdz() const
{
    if (!wZakresie(Ilosc, Currency(), m_wiersz.MaxIlosc))
        return QStringLiteral("Nieprawidłowa ilość");
    // The price after the discount is tested too, so a missing discount or one of 100 percent is
    // answered here with the price message, before the discount's own check is reached.
    if (!wZakresie(CenaPrzedRabatem, kMinCena, kMaxCena) || !wZakresie(CenaPoRabacie(), kMinCena, kMaxCena))
        return QStringLiteral("Nieprawidłowa Cena");
    if (!wZakresie(VAT, Currency(), kStoEd))
        return QStringLiteral("Nieprawidłowy VAT");
    if (!wZakresie(Rabat, Currency(), RabatProcentowy ? kStoEd : kMaxCena))
        return QStringLiteral("Nieprawidłowy Rabat");
    return {};
}

TPozKorekty TKorRozchEdPozLogika::Zatwierdzony() const
{
    TPozKorekty w = m_wiersz;
    if (m_mode == krepmView)
        return w;
    // A field without a number keeps the row's former value.
    w.IloscPo = Ilosc.value_or(w.IloscPo);
    w.CenaPo = CenaPrzedRabatem.value_or(w.CenaPo);
    w.VATPo = VAT.value_or(w.VATPo);
    w.RabatProcPo = Currency::fromInt(RabatProcentowy ? 1 : 0);
    w.RabatWarPo = Rabat.value_or(w.RabatWarPo);
    return w;
}

bool TKorRozchEdPozLogika::UstawTowar(const QSqlDatabase &db, qint32 pozTowId, const QString &ean)
{
    db::SqlQuery q(db, QStringLiteral("select PT.Nazwa, PT.TypPozTow, PT.CenaSprzedazy, PT.JednSprzedID, "
                                      "PT.StanAktGlob, V.Wartosc VAT, M.NazwaSkr MiaraNazwa "
                                      "from PozTow PT, VAT V, Miary M "
                                      "where PT.ID = :ID and V.ID = PT.VATID and M.ID = PT.JednSprzedID"));
    q.bind(QStringLiteral(":ID"), pozTowId);
    q.run();
    if (!q.next())
        return false;
    TPozKorekty &w = m_wiersz;
    w.PozTowID = pozTowId;
    w.PozTowNazwa = q.text(QStringLiteral("Nazwa"));
    w.TypPozTow = qint32(q.integer(QStringLiteral("TypPozTow")));
    w.EAN = ean;
    // Before and after start equal, so a newly chosen item counts as unchanged until a field is
    // edited.
    w.IloscPrzed = w.IloscPo = Currency();
    w.CenaPrzed = w.CenaPo = Currency::fromHundredths(q.integer(QStringLiteral("CenaSprzedazy")));
    w.VATPrzed = w.VATPo = Currency::fromHundredths(q.integer(QStringLiteral("VAT")));
    w.MagazynID = 1;
    w.RabatProcPrzed = w.RabatProcPo = Currency();
    w.RabatWarPrzed = w.RabatWarPo = Currency();
    w.MiaraNazwa = q.text(QStringLiteral("MiaraNazwa"));
    w.JedMiaryID = qint32(q.integer(QStringLiteral("JednSprzedID")));
    const Currency stan = q.currency(QStringLiteral("StanAktGlob"));
    // For type 1 the stock is divided by 100 to get the upper limit of the quantity: 12345 gives
    // 123.45.
    w.MaxIlosc = w.TypPozTow == 1 ? stan.dividedBy(kStoEd) : stan;
    // The public fields still hold the previous item's figures and have to be reloaded from the
    // new row.
    wczytaj();
    return true;
}

} // namespace vask::corrections
