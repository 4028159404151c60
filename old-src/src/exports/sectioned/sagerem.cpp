/*
 * Prices fuel lines (goods kind 1) by the head office's figures and leaves other goods to the base
 * sections. The cost methods hand ZbierzPartie a pricing function that it can apply to a batch,
 * while the line methods replace price and value and pass the line on to the base's DodajPozycje.
 * Issues first walk back to the batch's first delivery, since its document number is the key for
 * the price. Centrala has to be set before the first fuel line; without it that line throws.
 */
#include "exports/sectioned/sagerem.h"

#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "fuel/tesselsqlsupport.h"
#include "sales/wartzak.h"

#include <QSet>

#include <stdexcept>

namespace vask::exports::sectioned {

namespace {

fuel::TdmTesselSQLSupport &link(fuel::TdmTesselSQLSupport *c)
{
    // Checked only when a fuel line asks for a price, so sections with no fuel lines work without
    // a link.
    if (!c)
        throw std::runtime_error("Brak połączenia z centralą !");
    return *c;
}

// A fuel batch at the head office's price for its delivery.
TSageDokSp::TWycenaPartii wycenaPaliwa(fuel::TdmTesselSQLSupport *centrala, int typPozTow)
{
    // The empty function means no override: ZbierzPartie gets no head-office price for these
    // goods.
    if (typPozTow != 1)
        return {};
    // The pointer is captured as it is and tested when the function runs, so a missing link shows
    // up at the first batch, not here.
    return [centrala](const sales::TPartiaZak &p, Currency &cena, Currency &wartosc) {
        cena = CenaCentrali(link(centrala), p.NrWZ);
        wartosc = TDokladna(p.IloscJSprz).razy(cena);
    };
}

} // namespace

Currency CenaCentrali(fuel::TdmTesselSQLSupport &centrala, const QString &nrWZ, Currency *wartosc)
{
    Currency w, cena;
    // One call yields both value and price; the value goes only to callers that passed a pointer,
    // which use it when the price is 0.
    centrala.GetKoszt(nrWZ, 0, w, cena);
    if (wartosc)
        *wartosc = w;
    return cena;
}

Currency TSageParZbRem::DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                                         const QString &JM, qint32 PTRID)
{
    return ZbierzPartie(Lp, Towar, VATSymbol, VATProc, JM, PTRID, {}, wycenaPaliwa(Centrala, TypPozTow));
}

Currency TSageParKorZbRem::DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                                            const QString &JM, qint32 PTRID, bool przed, bool po, bool dodajPrzed,
                                            bool dodajPo)
{
    // The four side flags pass through unchanged; only the pricing differs from the base.
    return ZbierzPartie(Lp, Towar, VATSymbol, VATProc, JM, PTRID,
                        {.przed = przed, .po = po, .dodajPrzed = dodajPrzed, .dodajPo = dodajPo},
                        wycenaPaliwa(Centrala, TypPozTow));
}

Currency TSageFVRem::DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                                      const QString &JM, qint32 PTRID)
{
    return ZbierzPartie(Lp, Towar, VATSymbol, VATProc, JM, PTRID, {}, wycenaPaliwa(Centrala, TypPozTow));
}

Currency TSageFVKRem::DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                                       const QString &JM, qint32 PTRID)
{
    // Collects for the before side only: przed is set, po is not, and the two add flags keep their
    // defaults.
    return ZbierzPartie(Lp, Towar, VATSymbol, VATProc, JM, PTRID, {.przed = true, .po = false},
                        wycenaPaliwa(Centrala, TypPozTow));
}

TDokladna TSagePZRem::DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol,
                                   int VATProc, const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart)
{
    // The qualified call goes straight to the base; an unqualified one would dispatch back to this
    // override and recurse without end.
    if (TypPozTow != 1)
        return TSagePZ::DodajPozycje(NrWZ, Towar, TypPozTow, VATSymbol, VATProc, JM, Ilosc, Cena, Wart);
    Currency wartosc;
    Currency p = CenaCentrali(link(Centrala), NrWZ, &wartosc);
    // No real quantity at the head office: its value over the station's own.
    const Currency ilosc = Ilosc.doCurrency();
    // Both raw values carry the same scale, so it cancels out: a value of 1234.50 over a quantity
    // of 250 gives 4.9380. The test for a positive quantity also prevents a division by zero;
    // otherwise the price stays 0.
    if (p == Currency() && ilosc > Currency())
        p = RoundDecRatio(4, wartosc.raw(), ilosc.raw());
    // For fuel the incoming Cena and Wart are dropped, and the value is recomputed so that it
    // matches the new price.
    return TSagePZ::DodajPozycje(NrWZ, Towar, TypPozTow, VATSymbol, VATProc, JM, Ilosc, p, Ilosc.razy(p));
}

TDokladna TSagePNRem::DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol,
                                   int VATProc, const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart)
{
    if (TypPozTow != 1)
        return TSagePN::DodajPozycje(NrWZ, Towar, TypPozTow, VATSymbol, VATProc, JM, Ilosc, Cena, Wart);
    const Currency p = CenaCentrali(link(Centrala), NrWZ);
    // The price is taken as it comes, with no fallback from the value as in TSagePZRem; a price of
    // 0 gives a line worth 0.
    return TSagePN::DodajPozycje(NrWZ, Towar, TypPozTow, VATSymbol, VATProc, JM, Ilosc, p, Ilosc.razy(p));
}

void TSagePZKorRem::Przelicz(const QString &nrWZDostawcy, int typPozTow, TLiniaMg &l)
{
    if (typPozTow != 1)
        return;
    Currency wartosc;
    Currency p = CenaCentrali(link(Centrala), nrWZDostawcy, &wartosc);
    const Currency przed = l.IloscPrzed.doCurrency();
    // The quantity before the correction is the divisor, as the delivery's value belongs to that
    // quantity.
    if (p == Currency() && przed > Currency())
        p = RoundDecRatio(4, wartosc.raw(), przed.raw());
    // One price on both sides leaves only the quantity to change the value: from 1000 to 990 at
    // 5.00 gives 5000 before, 4950 after, a change of -50.
    l.CenaPrzed = l.CenaPo = p;
    l.WartPrzed = l.IloscPrzed.razy(p);
    l.WartPo = l.IloscPo.razy(p);
}

// Both parameters are copies that serve as the cursor of the walk. If position 30 links to 20 and
// 20 has no link, two rows are read and the document number of 20 is returned. A dodID of 0 or
// less returns nrWZ unchanged.
QString PierwszaDostawa(const QSqlDatabase &db, QString nrWZ, qint32 dodID)
{
    QSet<qint32> odwiedzone;
    while (dodID > 0) {
        // Without this test a circular link would keep the loop running forever.
        if (odwiedzone.contains(dodID))
            throw std::runtime_error(
                QStringLiteral("Zapętlone powiązanie pozycji przyjęcia %1 !").arg(dodID).toStdString());
        odwiedzone.insert(dodID);
        // A null link is read as 0, which ends the loop after this row.
        db::SqlQuery oqNDP(db, QStringLiteral("select coalesce(p.dodid, 0) as dodid, n.odbiorcadok as nrwz"
                                              " from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid"
                                              " where p.id = :id"));
        oqNDP.bind(QStringLiteral(":id"), dodID);
        oqNDP.run();
        // A link to a position that does not exist ends the walk with the last number found.
        if (!oqNDP.next())
            break;
        nrWZ = oqNDP.text(QStringLiteral("nrwz"));
        dodID = qint32(oqNDP.integer(QStringLiteral("dodid")));
    }
    return nrWZ;
}

// A fuel line of an issue at the price of its batch's first delivery.
template <class Base>
TDokladna wydanieCentrali(Base &s, fuel::TdmTesselSQLSupport *centrala, const QSqlDatabase &db, qint32 dodID,
                          const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                          const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart)
{
    if (TypPozTow != 1)
        return s.Base::DodajPozycje(NrWZ, Towar, TypPozTow, VATSymbol, VATProc, JM, Ilosc, Cena, Wart);
    // The walk and the price lookup are done for each fuel line, with one query per link.
    const Currency p = CenaCentrali(link(centrala), PierwszaDostawa(db, NrWZ, dodID));
    return s.Base::DodajPozycje(NrWZ, Towar, TypPozTow, VATSymbol, VATProc, JM, Ilosc, p, Ilosc.razy(p));
}

TDokladna TSageRWRem::DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol,
                                   int VATProc, const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart)
{
    // Base is named explicitly because deduction from *this would give TSageRWRem, and the helper
    // would then call this override again. m_dodID has to belong to the line being added, as the
    // walk starts from it.
    return wydanieCentrali<TSageRW>(*this, Centrala, m_env.db, m_dodID, NrWZ, Towar, TypPozTow, VATSymbol, VATProc, JM,
                                   Ilosc, Cena, Wart);
}

TDokladna TSageRWKorRem::DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol,
                                      int VATProc, const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart)
{
    return wydanieCentrali<TSageRWKor>(*this, Centrala, m_env.db, m_dodID, NrWZ, Towar, TypPozTow, VATSymbol, VATProc, JM,
                                   Ilosc, Cena, Wart);
}

TDokladna TSageRNRem::DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol,
                                   int VATProc, const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart)
{
    return wydanieCentrali<TSageRN>(*this, Centrala, m_env.db, m_dodID, NrWZ, Towar, TypPozTow, VATSymbol, VATProc, JM,
                                   Ilosc, Cena, Wart);
}

} // namespace vask::exports::sectioned
