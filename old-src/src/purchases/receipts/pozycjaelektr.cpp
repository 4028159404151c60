/*
 * Builds receipt positions from a goods item and, for electronic deliveries, fills and adds them
 * without an editor. DodajPozElektr checks the item, takes prices from the last purchase unless
 * the delivery gives its own, and passes the finished position to the receipt.
 */
#include "purchases/receipts/pozycjaelektr.h"

#include "core/util/rounding.h"

namespace vask::purchases {

// The caller owns the result until a receipt accepts it, and must otherwise release it with Free.
TePozDostawyPZ *PozycjaTowaru(db::TStorageAccess &pool, const db::TRecPozTow &towar, const db::TRecVAT &vat,
                              const QString &ean, qint32 trybCeny, bool przecena)
{
    auto *p = new TePozDostawyPZ(pool);
    p->InitNew();
    auto &r = *p->Rec;
    r.PozTowID = towar.ID;
    r.EAN = ean.left(20);
    r.JedZakupuID = towar.JednZakupuID;
    r.JedSprzID = towar.JednSprzedID;
    r.VatID = vat.ID;
    r.VatProcent = vat.Wartosc;
    r.VatSymbol = vat.Symbol;
    p->NazwaPozTow = towar.Nazwa.text();
    p->TypPozTow = towar.TypPozTow;
    p->SubTypPozTow = towar.SubTypPozTow;
    // Hundredths of a per cent are ten-thousandths of the fraction.
    p->Marza = Currency::fromRaw(towar.Marza);
    p->TrybCenySprzedazy = trybCeny;
    p->Przecena = przecena;
    p->StalaCena = (towar.Opcje & 1024) != 0;
    return p;
}

qint64 CenaJedZOstatniegoZakupu(const TOstatniZakup &z, bool maRelacje, Currency wielkosc)
{
    // The last price per purchase unit of this goods' own unit link.
    Currency cena = z.CZ;
    // JSJZ of 1 changes nothing and 0 cannot divide. CZ 24.00 with JSJZ 12 gives 2.00; a unit link
    // of 6 makes it 12.00, returned as 1200.
    if (z.JSJZ != Currency::fromInt(1) && z.JSJZ != Currency())
        cena = cena.dividedBy(z.JSJZ);
    if (maRelacje)
        cena = cena.multipliedBy(wielkosc);
    return ZaokrInt(cena.multipliedBy(Currency::fromInt(100)));
}

bool DodajPozElektr(TPrzyjecieDostawy &przyjecie, sales::TeDostawa &dostawa, const TDaneElektr &d,
                    bool kodWymagany, qint32 trybCeny, bool autoPrzecena, QString &odmowa)
{
    odmowa.clear();
    if (kodWymagany && d.EAN.isEmpty())
        return false;
    odmowa = przyjecie.OdmowaPrzyjecia(d.PozTowID);
    if (!odmowa.isEmpty())
        return false;
    const auto towar = przyjecie.Towar(d.PozTowID);
    const auto vat = towar ? przyjecie.StawkaVAT(towar->VATID) : std::nullopt;
    // An unknown goods item also ends here, so towar can be dereferenced below.
    if (!vat)
        return false;
    const Currency sto = Currency::fromInt(100);
    const TOstatniZakup z = przyjecie.OstatniZakup(d.PozTowID);
    const bool maRelacje = towar->RelJedZJedSpID != 0;
    const Currency wielkosc = Currency::fromInt(przyjecie.WielkoscJednostki(*towar));

    Currency ilosc = d.IloscSZT > Currency() ? d.IloscSZT : Currency::fromInt(1);
    // Currency keeps four decimals, hence the upper bound. A quantity of 0.3 with DecNum 0 becomes
    // 0 and is refused at the end.
    ilosc = RoundCurrDec(qint8(qBound(0, towar->DecNum, 4)), ilosc);
    qint64 cenaJed = CenaJedZOstatniegoZakupu(z, maRelacje, wielkosc);
    // A price of 12.345 becomes 1235 hundredths.
    if (d.CenaZakN > Currency())
        cenaJed = RoundHalfUp(d.CenaZakN.multipliedBy(sto).toExtended());
    qint64 cenaSprzed = przyjecie.ObliczCeneSprzedazy(ZaokrInt(z.CZ.multipliedBy(sto)), d.PozTowID, trybCeny);
    if (d.CenaSprzB > Currency())
        cenaSprzed = RoundHalfUp(d.CenaSprzB.multipliedBy(sto).toExtended());

    TePozDostawyPZ *p = PozycjaTowaru(dostawa.Pool(), *towar, *vat, d.EAN, trybCeny, autoPrzecena);
    auto &r = *p->Rec;
    r.Ilosc = ilosc;
    // Three purchase units of 6 make 18 sale units.
    r.IloscSprz = maRelacje ? ilosc.multipliedBy(wielkosc) : ilosc;
    r.CenaJed = Currency::fromInt(cenaJed);
    r.CenaSprzed = qint32(cenaSprzed);
    r.ZakupNetto = Currency::fromInt(cenaJed).dividedBy(sto).multipliedBy(ilosc);
    // A refused position was never taken over by the receipt, so it is freed here.
    if (!(r.Ilosc > Currency()) || !dostawa.DodajPoz(p)) {
        p->Free();
        return false;
    }
    return true;
}

} // namespace vask::purchases
