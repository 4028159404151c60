// The positions of the sales-document engine: goods at the price of stock or
// at a given price, fuellings, product sets, and the discounts.

#include "sales/dmdokrozch.h"

#include "core/util/msgtags.h"
#include "core/util/rounding.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "goods/card/sets/komplety.h"
#include "goods/poztowslownik.h"

namespace vask::sales {

namespace {

namespace Typ = goods::TypPozTow;

// Compared with VATSymbol, which comes from vat.symbol, and not with VATID or the rate in
// VATWartProc.
constexpr qint32 kVatNiePodlega = 128;
// A bit of poztow.opcje, so it is tested with a mask. The save tests the same bit, written there
// as 4096 in SQL and 0x1000 in C++, to mark the header; a change here must reach those places too.
constexpr qint32 kOpcjaDowolnyVat = 0x1000;
// Under this type an addition without a price takes the goods' own price and skips the warehouse
// and stock checks, and the save tells the position function to leave stock alone. The quantity
// must still be above zero.
constexpr qint32 kDokZmianaLicznika = 7;
constexpr qint32 kDokRozchodNadzwyczajny = 18;
constexpr qint32 kDokNotaObciazeniowa = 38;

// pozycjeZapisane raises the same text when the save itself finds too little stock, so a change of
// wording belongs in both places.
const QString kMagPusty =
    QStringLiteral("Stan magazynu dla <PozTowNazwa /> \r\njest zbyt niski aby zdjąć z niego wskazaną ilość!");

// Builds the exception and leaves the throw to the caller. The code drcMagPusty is also the one
// the save uses, so a caller can treat a shortage alike at either moment.
EDokRozch magPusty(const QString &nazwa)
{
    return EDokRozch::CreateFmt(kMagPusty, {MsgTagParam(QStringLiteral("<PozTowNazwa />"), nazwa)}, drcMagPusty);
}

EDokRozch zlaIlosc()
{
    return EDokRozch(QStringLiteral("Ilość dla danej pozycji jest nieprawidłowa!"), drcZlaIlosc);
}

EDokRozch zlyMagazyn(qint32 id)
{
    return EDokRozch::CreateFmt(QStringLiteral("Podany MagazynID=<ID /> nie został odnaleziony!"),
                                {MsgTagParam(QStringLiteral("<ID />"), id)}, drcInny);
}

// The stock-check mark of an addition, given back also after an error.
class ZnacznikStanow
{
public:
    // Marks nest: an addition without a price raises the counter from 0 to 1, the priced addition
    // inside it from 1 to 2, and each takes back its own step. Stock is checked in the priced
    // overload only while the counter is 0.
    explicit ZnacznikStanow(int &licznik) : m_licznik(licznik) { ++m_licznik; }
    // Runs during unwinding as well. Without it one refused addition would leave the counter above
    // 0, and later priced additions would skip their stock checks.
    ~ZnacznikStanow() { --m_licznik; }
    // A copy would lower the counter a second time for a single raise.
    ZnacznikStanow(const ZnacznikStanow &) = delete;
    ZnacznikStanow &operator=(const ZnacznikStanow &) = delete;

private:
    int &m_licznik;
};

// The stock of an item as a quantity: fuel is stocked in hundredths of a litre.
Currency stanWJednostkach(const TOdczytTowaru &o, bool paliwo)
{
    // Goods quantities on a document are in whole units, so a fuel stock of 12345 has to become
    // 123.45 before it is compared. dodajPozycje converts the other way when it writes fuel.
    return paliwo ? o.Stan.hundredthsToValue() : o.Stan;
}

} // namespace

namespace {

// The columns of a goods item as an addition reads it, for one item or many.
const QString kOdczytTowaru = QStringLiteral(
    "select t.id, t.nazwa, t.typpoztow, t.opcje, t.vatid, t.sww, t.kodkresk, t.cenasprzedazy, t.pozmagid, "
    "v.symbol as vatsymbol, v.wartosc as vatwartosc, "
    "exists (select 1 from magazyny m where m.id = :m1) as magazyn, "
    "(select coalesce(sum(s.ilosc), 0) from pozmag s where s.poztowid = t.id and s.magazynid = :m2) as stan, "
    "b.id as biezaca, b.ilosc as biezacailosc, b.cenasprzedazy as biezacacena "
    "from poztow t left join vat v on v.id = t.vatid "
    "left join pozmag b on b.id = t.pozmagid and t.pozmagid > 0 ");

// The read's columns found by name once per result: a read of many goods
// then does not look each name up again on every row.
struct KolumnyTowaru
{
    // The names must match the columns and aliases of kOdczytTowaru. A column added to that read
    // needs its index here and its line in odczytTowaru.
    explicit KolumnyTowaru(const db::SqlQuery &q)
    {
        auto k = [&q](const char *nazwa) { return q.columnIndex(QLatin1String(nazwa)); };
        id = k("id");
        nazwa = k("nazwa");
        typpoztow = k("typpoztow");
        opcje = k("opcje");
        vatid = k("vatid");
        sww = k("sww");
        kodkresk = k("kodkresk");
        cenasprzedazy = k("cenasprzedazy");
        pozmagid = k("pozmagid");
        vatsymbol = k("vatsymbol");
        vatwartosc = k("vatwartosc");
        magazyn = k("magazyn");
        stan = k("stan");
        biezaca = k("biezaca");
        biezacailosc = k("biezacailosc");
        biezacacena = k("biezacacena");
    }
    int id, nazwa, typpoztow, opcje, vatid, sww, kodkresk, cenasprzedazy, pozmagid, vatsymbol, vatwartosc, magazyn,
        stan, biezaca, biezacailosc, biezacacena;
};

// Reads the row the query stands on and does not move it, so the caller must have had a true
// next(), and k must come from the same select. Prices are stored as whole hundredths: 1999 is
// read as 19.99.
TOdczytTowaru odczytTowaru(const db::SqlQuery &q, const KolumnyTowaru &k, qint32 MagazynID)
{
    TOdczytTowaru o;
    TTowarDokRozch &t = o.Towar;
    t.ID = qint32(q.integer(k.id));
    t.Nazwa = q.text(k.nazwa);
    t.TypPozTow = qint32(q.integer(k.typpoztow));
    t.Opcje = qint32(q.integer(k.opcje));
    t.VATID = qint32(q.integer(k.vatid));
    t.SWW = q.text(k.sww);
    t.KodKresk = q.text(k.kodkresk);
    t.CenaSprzedazy = Currency::fromHundredths(q.integer(k.cenasprzedazy));
    t.PozMagID = qint32(q.integer(k.pozmagid));
    t.VATSymbol = qint32(q.integer(k.vatsymbol));
    t.VATWartProc = Currency::fromHundredths(q.integer(k.vatwartosc));
    // Not a column of the result but the value bound to :m1 and :m2. It is kept because the stock
    // below holds for this warehouse alone, and czytajTowar compares it before it reuses a read.
    o.MagazynID = MagazynID;
    // An unknown warehouse does not lose the row, it only gives false here. The additions decide
    // whether that matters, since a service needs no warehouse.
    o.MagazynIstnieje = q.value(k.magazyn).toBool();
    // The sum over the item's lots in the warehouse, 0 when there are none, still in the stored
    // unit; stanWJednostkach converts it for fuel.
    o.Stan = q.currency(k.stan);
    // The left join gives a null id when the item points to no lot or to one that is gone. The
    // quantity and price below mean something only when this is true.
    o.JestBiezaca = !q.isNull(k.biezaca);
    o.BiezacaIlosc = q.currency(k.biezacailosc);
    o.BiezacaCena = Currency::fromHundredths(q.integer(k.biezacacena));
    return o;
}

} // namespace

// Looks first at the read kept for the running addition, then at the goods read by WczytajTowary,
// and last asks the database. It returns a copy, so a caller's values hold while nested additions
// of a set's components replace the kept read.
TOdczytTowaru TdmDokRozch::czytajTowar(qint32 PozTowID, qint32 MagazynID)
{
    // Serves the nested calls: an addition split over three prices calls the priced overload three
    // times, and each call finds its goods here without a query.
    if (m_odczyt && m_odczyt->Towar.ID == PozTowID && m_odczyt->MagazynID == MagazynID)
        return *m_odczyt;
    std::optional<TOdczytTowaru> o;
    // The map is keyed by goods alone, so the warehouse has to be compared too; a read made for
    // another one falls through to the query.
    if (const auto w = m_wczytane.constFind(PozTowID); w != m_wczytane.constEnd() && w->MagazynID == MagazynID) {
        o = *w;
    } else {
        db::SqlQuery &q = m_zapytania.query(m_db, kOdczytTowaru + QStringLiteral("where t.id = :id"));
        q.bind(QStringLiteral(":id"), PozTowID).bind(QStringLiteral(":m1"), MagazynID).bind(QStringLiteral(":m2"), MagazynID);
        q.run();
        // The other tables are left-joined, so no row means that the goods ID itself is unknown.
        if (!q.next())
            throw EDokRozch::CreateFmt(QStringLiteral("Podany PozTowID=<ID /> jest nieprawidlowy"),
                                       {MsgTagParam(QStringLiteral("<ID />"), PozTowID)}, drcInny);
        o = odczytTowaru(q, KolumnyTowaru(q), MagazynID);
    }
    // Outside an addition nothing is kept: the next read asks again.
    if (m_glebokoscDodawania > 0)
        m_odczyt = o;
    return *o;
}

// Reads many goods for one warehouse in one query. An ID that does not exist is left out here and
// refused later by czytajTowar; a second read of the same goods replaces the first. Additions
// served from the map see the stock as it was at this call, and Zapisz empties the map before it
// changes stock.
void TdmDokRozch::WczytajTowary(const QList<qint32> &PozTowIDs, qint32 MagazynID)
{
    db::SqlQuery q(m_db, kOdczytTowaru + QStringLiteral("where t.id = any(:ids::integer[])"));
    q.bindArray(QStringLiteral(":ids"), PozTowIDs).bind(QStringLiteral(":m1"), MagazynID).bind(QStringLiteral(":m2"), MagazynID);
    q.run();
    const KolumnyTowaru k(q);
    while (q.next()) {
        const TOdczytTowaru o = odczytTowaru(q, k, MagazynID);
        m_wczytane.insert(o.Towar.ID, o);
    }
}

QList<TdmDokRozch::GrupaCen> TdmDokRozch::grupyCen(qint32 PozTowID, qint32 MagazynID)
{
    // The numbers in the order clause stand for pierwsza and cena, so a column put in before them
    // would change the order. A lot without a price counts as priced 0.
    db::SqlQuery &g = m_zapytania.query(m_db, QStringLiteral(
        "select coalesce(cenasprzedazy, 0) as cena, sum(ilosc) as ilosc, "
        "min(datapowstania) as pierwsza from pozmag "
        "where poztowid = :t and magazynid = :m and ilosc > 0 "
        "group by coalesce(cenasprzedazy, 0) order by 3, 1"));
    g.bind(QStringLiteral(":t"), PozTowID).bind(QStringLiteral(":m"), MagazynID);
    g.run();
    QList<GrupaCen> grupy;
    while (g.next())
        grupy << GrupaCen{Currency::fromHundredths(g.integer(QStringLiteral("cena"))), g.currency(QStringLiteral("ilosc"))};
    return grupy;
}

// Puts a row into memory without any check; the checks belong to the callers, and the database
// sees the row only in Zapisz.
qint32 TdmDokRozch::dodajWiersz(const TTowarDokRozch &towar, qint32 MagazynID, Currency Ilosc, Currency Cena,
                                const QString &EAN, const QString &HalaNR, qint32 Premiowany, qint32 PolecajacyID,
                                Currency CenaBazowa, qint32 RabatReczny, qint32 KompletID, Currency CenaDystr,
                                qint32 PozSprzID, Currency Odchylenie, qint32 OdchylenieProc, const QString &Prize,
                                const QString &Award, qint32 AwardPrizeProductGlobalId)
{
    TPozSprz p;
    // Numbers the row within this document, and znajdzPoz searches by it. It is neither PozSprzID,
    // which the caller gives, nor PozTrSprzID, which the save fills in.
    p.ID = ++FPozSprzIDGen;
    p.PozTowID = towar.ID;
    p.MagazynID = MagazynID;
    p.Ilosc = Ilosc;
    p.Cena = Cena;
    // Discounts are counted from this price and change only Cena, and the save takes the
    // difference of the two as the discount given.
    p.CenaBezRabatu = Cena;
    p.VATID = towar.VATID;
    p.VATSymbol = towar.VATSymbol;
    p.VATWartProc = towar.VATWartProc;
    // Texts that are too long are cut without an error, here and in the fields below.
    p.EAN = EAN.left(20);
    p.HalaNr = HalaNR.left(60);
    // The person passed as PolecajacyID is kept under this name, and dodajPozycje sends it on as
    // polecajacy. The document's own user is FUzytkownikID.
    p.UzytkownikID = PolecajacyID;
    p.Premiowany = Premiowany;
    p.CenaBazowa = CenaBazowa;
    p.RabatReczny = RabatReczny;
    p.KompletID = KompletID;
    p.CenaDystr = CenaDystr;
    p.PKWiU = towar.SWW.left(50);
    p.TypPozTow = towar.TypPozTow;
    p.PozSprzID = PozSprzID;
    p.Odchylenie = Odchylenie;
    p.OdchylenieProc = OdchylenieProc;
    p.Prize = Prize.left(100);
    p.Award = Award.left(100);
    p.AwardPrizeProductGlobalId = AwardPrizeProductGlobalId;
    m_poz << p;
    // An index into m_poz, not a row ID: the new row becomes the current one.
    m_biezaca = int(m_poz.size()) - 1;
    return p.ID;
}

// Takes the price as given. The other ways of adding goods, fuellings included, end here, so the
// VAT rules below meet them all, while the stock checks run only for a direct call.
qint32 TdmDokRozch::DodajPozSprz(qint32 PozTowID, qint32 AwardPrizeProductGlobalId, qint32 MagazynID, Currency Ilosc,
                                 Currency Cena, const QString &EAN, const QString &HalaNR, qint32 Premiowany,
                                 qint32 PolecajacyID, Currency CenaBazowa, qint32 RabatReczny, qint32 KompletID,
                                 Currency CenaDystr, qint32 PozSprzID, Currency Odchylenie, qint32 OdchylenieProc,
                                 const QString &Prize, const QString &Award)
{
    ZakresDodawania zakres(*this);
    const TOdczytTowaru odczyt = czytajTowar(PozTowID, MagazynID);
    const TTowarDokRozch &towar = odczyt.Towar;
    // The switch lifts both VAT rules and nothing else; quantity, warehouse and stock are still
    // checked.
    if (!DokRozchPrzelaczniki().Myjnia) {
        // Goods not subject to VAT pass if they are packaging, carry the option bit, or stand on
        // one of the two document types named here.
        if (towar.TypPozTow != Typ::Opakowanie && (towar.Opcje & kOpcjaDowolnyVat) == 0
            && towar.VATSymbol == kVatNiePodlega && FTypDok != kDokRozchodNadzwyczajny
            && FTypDok != kDokNotaObciazeniowa)
            throw EDokRozch(QStringLiteral("Dokument nie będący notą obciążeniową nie może zawierać \r\n"
                                           "towaru nie podlegającego VAT."),
                            drcInny);
        // The reverse rule for a debit note. Packaging and the option bit give no exemption from
        // it.
        if (FTypDok == kDokNotaObciazeniowa && towar.VATSymbol != kVatNiePodlega)
            throw EDokRozch(QStringLiteral("Dokument noty obciążeniowej może zawierać tylko towary nie podlegające VAT"),
                            drcInny);
    }
    // Above 0 the caller has raised the mark and answers for these checks itself.
    if (StanySprawdzone == 0) {
        if (Ilosc <= Currency())
            throw zlaIlosc();
        if (towar.TypPozTow != Typ::Usluga && FTypDok != kDokZmianaLicznika && FTypDok != 128
            && !odczyt.MagazynIstnieje)
            throw zlyMagazyn(MagazynID);
        // A stock equal to the quantity is enough. Composed goods skip this comparison, though the
        // check above still wants their warehouse to exist.
        if (towar.TypPozTow != Typ::Usluga && towar.TypPozTow != Typ::TowarZlozony && FTypDok != kDokZmianaLicznika
            && stanWJednostkach(odczyt, towar.TypPozTow == Typ::Paliwo) < Ilosc)
            throw magPusty(towar.Nazwa);
    }
    ZnacznikStanow znacznik(StanySprawdzone);
    return dodajWiersz(towar, MagazynID, Ilosc, Cena, EAN, HalaNR, Premiowany, PolecajacyID, CenaBazowa, RabatReczny,
                       KompletID, CenaDystr, PozSprzID, Odchylenie, OdchylenieProc, Prize, Award,
                       AwardPrizeProductGlobalId);
}

// Finds the price itself, by the kind of goods. One call may add several rows, for a set or for
// stock held at several prices, and the ID returned is that of the last one.
qint32 TdmDokRozch::DodajPozSprz(qint32 PozTowID, qint32 AwardPrizeProductGlobalId, qint32 MagazynID, Currency Ilosc,
                                 const QString &EAN, const QString &HalaNR, qint32 Premiowany, qint32 PolecajacyID,
                                 Currency CenaBazowa, qint32 RabatReczny, qint32 KompletID, Currency CenaDystr,
                                 qint32 PozSprzID, Currency Odchylenie, qint32 OdchylenieProc, const QString &Prize,
                                 const QString &Award)
{
    ZakresDodawania zakres(*this);
    // Raised before any nested call, so the priced overload leaves out its own stock checks; this
    // method makes them first, against the whole quantity and not against each part.
    ZnacznikStanow znacznik(StanySprawdzone);
    if (Ilosc <= Currency())
        throw zlaIlosc();
    const TOdczytTowaru odczyt = czytajTowar(PozTowID, MagazynID);
    const TTowarDokRozch &towar = odczyt.Towar;
    const qint32 typ = towar.TypPozTow;
    if (typ != Typ::Usluga && typ != Typ::Komplet && typ != Typ::TowarZlozony && !odczyt.MagazynIstnieje)
        throw zlyMagazyn(MagazynID);

    // Only quantity, price and EAN differ between the rows of one call. The discount, set and
    // award data are the same on each row of a split.
    auto dodaj = [&](Currency ilosc, Currency cena, const QString &ean) {
        return DodajPozSprz(PozTowID, AwardPrizeProductGlobalId, MagazynID, ilosc, cena, ean, HalaNR, Premiowany,
                            PolecajacyID, CenaBazowa, RabatReczny, KompletID, CenaDystr, PozSprzID, Odchylenie,
                            OdchylenieProc, Prize, Award);
    };

    // Stands before the branches by kind, so on this document even a set is one row, at its own
    // price.
    if (FTypDok == kDokZmianaLicznika)
        return dodaj(Ilosc, towar.CenaSprzedazy, EAN);
    // Fuel is priced from the goods record and never split by lots. Its stock is compared here
    // because the nested call no longer does it.
    if (typ == Typ::Paliwo) {
        if (stanWJednostkach(odczyt, true) < Ilosc)
            throw magPusty(towar.Nazwa);
        return dodaj(Ilosc, towar.CenaSprzedazy, EAN);
    }
    if (typ == Typ::Usluga || typ == Typ::TowarZlozony)
        return dodaj(Ilosc, towar.CenaSprzedazy, EAN);
    if (typ == Typ::Komplet) {
        qint32 ostatni = 0;
        goods::TdataModuleKomplety komplety(m_db, m_srodowisko.TerminalID);
        for (const goods::TKomponentKompletu &k : komplety.Komplety(PozTowID)) {
            // Other kinds of component give no row. A set inside a set is among them, so the calls
            // go one level deep. If no component is left, the result is 0.
            if (k.typPozTow != Typ::Artykul && k.typPozTow != Typ::PPN && k.typPozTow != Typ::Usluga)
                continue;
            // A forced price goes to the priced overload, while the other components come back
            // through this method and get their price by their own kind.
            if (k.WymusCene)
                ostatni = DodajPozSprz(k.KomponentID, 0, MagazynID, k.Ilosc, k.CenaSprz, k.KodKresk, HalaNR,
                                       Premiowany, PolecajacyID, CenaBazowa, RabatReczny, KompletID, CenaDystr,
                                       PozSprzID, Odchylenie, OdchylenieProc, Prize, Award);
            else
                ostatni = DodajPozSprz(k.KomponentID, 0, MagazynID, k.Ilosc, k.KodKresk, HalaNR, Premiowany,
                                       PolecajacyID, CenaBazowa, RabatReczny, KompletID, CenaDystr, PozSprzID,
                                       Odchylenie, OdchylenieProc, Prize, Award);
        }
        return ostatni;
    }

    // The price of stock: the current batch when it covers the quantity,
    // else the batches' prices in turn, the current batch's price first.
    const bool jestBiezaca = odczyt.JestBiezaca;
    const Currency cenaBiezaca = odczyt.BiezacaCena;
    // One row is enough, and neither the sum of stock nor the price groups are needed. A batch of
    // exactly the quantity counts as covering it.
    if (jestBiezaca && odczyt.BiezacaIlosc >= Ilosc)
        return dodaj(Ilosc, cenaBiezaca, EAN);
    // Compared before the first row is added, so a quantity above the known stock leaves the
    // document as it was.
    if (stanWJednostkach(odczyt, false) < Ilosc)
        throw magPusty(towar.Nazwa);
    const QList<GrupaCen> grupy = grupyCen(PozTowID, MagazynID);

    // What is still to be priced. For 10 pieces with the current price 5.00 and groups of 4 at
    // 4.50, 3 at 5.00 and 6 at 5.50, the rows are 3 at 5.00, 4 at 4.50 and 3 at 5.50, and this
    // goes 10, 7, 3, 0.
    Currency reszta = Ilosc;
    qint32 ostatni = 0;
    auto wez = [&](const GrupaCen &gr) {
        const Currency ile = std::min(gr.ilosc, reszta);
        // Keeps out empty rows, which nothing further down would refuse while the mark is raised.
        if (ile <= Currency())
            return;
        ostatni = dodaj(ile, gr.cena, EAN);
        reszta -= ile;
    };
    // Prices are unique among the groups, so one group at most is taken here. If none has the
    // current price, the loop below takes the whole quantity.
    if (jestBiezaca) {
        for (const GrupaCen &gr : grupy)
            if (gr.cena == cenaBiezaca)
                wez(gr);
    }
    for (const GrupaCen &gr : grupy) {
        if (reszta <= Currency())
            break;
        // The group at the current price was used above; taken again, its stock would count twice.
        if (!(jestBiezaca && gr.cena == cenaBiezaca))
            wez(gr);
    }
    // The stock and the groups come from separate reads, the first perhaps from WczytajTowary, so
    // the groups can still fall short after the check above has passed.
    if (reszta > Currency())
        throw magPusty(towar.Nazwa);
    return ostatni;
}

// Turns a recorded fuelling into a row: goods, price, dispenser and hose come from its record, and
// the warehouse from its tank.
qint32 TdmDokRozch::DodajTankowanie(qint32 TankID, Currency IloscEdit, qint32 Premiowany, qint32 PolecajacyID,
                                    Currency CenaBazowa, qint32 RabatReczny, qint32 KompletID, Currency CenaDystr,
                                    qint32 PozSprzID, Currency Odchylenie, qint32 OdchylenieProc, const QString &Prize,
                                    const QString &Award)
{
    ZakresDodawania zakres(*this);
    db::SqlQuery &q = m_zapytania.query(m_db, QStringLiteral(
        "select t.paliwoid, t.ilosc, t.cenajedn, t.nrdystr, t.wazid, z.magazynid "
        "from tankowania t left join zbiornik z on z.id = t.zbiornikid where t.id = :id"));
    q.bind(QStringLiteral(":id"), TankID);
    q.run();
    if (!q.next())
        throw EDokRozch::CreateFmt(QStringLiteral("Tankowanie o ID <ID /> nie istnieje"),
                                   {MsgTagParam(QStringLiteral("<ID />"), TankID)}, drcInny);
    const qint32 paliwo = qint32(q.integer(QStringLiteral("paliwoid")));
    // Zero stands for the recorded quantity, stored in hundredths: 4525 gives 45.25. Any other
    // value replaces it and is already in litres.
    const Currency ilosc =
        IloscEdit == Currency() ? Currency::fromHundredths(q.integer(QStringLiteral("ilosc"))) : IloscEdit;
    const Currency cena = Currency::fromHundredths(q.integer(QStringLiteral("cenajedn")));
    const qint32 nrDystr = qint32(q.integer(QStringLiteral("nrdystr")));
    const qint32 waz = qint32(q.integer(QStringLiteral("wazid")));
    const qint32 magazyn = qint32(q.integer(QStringLiteral("magazynid")));

    const TOdczytTowaru odczyt = czytajTowar(paliwo, magazyn);
    const TTowarDokRozch &towar = odczyt.Towar;
    // Checked here because the mark raised below switches the check off in DodajPozSprz.
    if (stanWJednostkach(odczyt, true) < ilosc)
        throw magPusty(towar.Nazwa);
    qint32 id = 0;
    {
        ZnacznikStanow znacznik(StanySprawdzone);
        id = DodajPozSprz(paliwo, paliwo, magazyn, ilosc, cena, towar.KodKresk, QString(), Premiowany, PolecajacyID,
                          CenaBazowa, RabatReczny, KompletID, CenaDystr, PozSprzID, Odchylenie, OdchylenieProc, Prize,
                          Award);
    }
    // The row is found again by its ID, because dodajWiersz has no parameters for the fuelling's
    // own fields.
    const int i = znajdzPoz(id);
    if (i < 0)
        throw EDokRozch(QStringLiteral("Brak tankowania"), drcInny);
    // GetPozTrSprzID4TankID finds the row by this value later.
    m_poz[i].TankID = TankID;
    m_poz[i].NrDystr = nrDystr;
    m_poz[i].NrWaz = waz;
    return id;
}

// Takes the row's ID within the document and gives its index in m_poz, or -1; callers must test
// for that before they index the list.
int TdmDokRozch::znajdzPoz(qint32 PozID) const
{
    for (int i = 0; i < m_poz.size(); ++i)
        if (m_poz[i].ID == PozID)
            return i;
    return -1;
}

// The ID it returns is filled in by pozycjeZapisane, so it tells something only after the
// positions have been written. With LockOnPoz the current row stays where it was; otherwise it
// moves to the row found.
qint32 TdmDokRozch::GetPozTrSprzID4Poz(qint32 PozID, bool LockOnPoz)
{
    const int i = znajdzPoz(PozID);
    if (i < 0)
        throw EDokRozch(QStringLiteral("GetPozTrSprzID4Poz:Nie odnaleziono wskazanej pozycji!"), drcBrakPoz);
    if (!LockOnPoz)
        m_biezaca = i;
    return m_poz[i].PozTrSprzID;
}

// Stops at the first row with this fuelling and, like the search by position, throws drcBrakPoz
// when there is none.
qint32 TdmDokRozch::GetPozTrSprzID4TankID(qint32 TankID, bool LockOnPoz)
{
    for (int i = 0; i < m_poz.size(); ++i) {
        if (m_poz[i].TankID == TankID) {
            if (!LockOnPoz)
                m_biezaca = i;
            return m_poz[i].PozTrSprzID;
        }
    }
    throw EDokRozch(QStringLiteral("GetPozTrSprzID4TankID:Nie odnaleziono wskazanej pozycji!"), drcBrakPoz);
}

// Counts from CenaBezRabatu, so a new discount replaces the earlier one and never adds to it. The
// index must be valid. The kind and size of the discount are stored for the save even when the
// price stays as it was.
void TdmDokRozch::UstawRabatPozycji(int index, bool RabatProc, Currency RabatWar)
{
    TPozSprz &p = m_poz[index];
    p.RabatWar = RabatWar;
    // For 19.99 and 10 percent the discount of 1.999 is rounded to 2.00 first, and the price
    // becomes 17.99. The product is taken in 128 bits, so it cannot overflow before the division.
    if (RabatProc) {
        p.RabatProc = 1;
        // RoundDec(2, price x percent / 100), in grosze: both in ten-thousandths.
        const Currency rabat = Currency::fromHundredths(RoundHalfUpRatio(
            __int128(p.CenaBezRabatu.raw()) * RabatWar.raw(), __int128(Currency::kScale) * Currency::kScale));
        const Currency cena = RoundCurrDec(2, p.CenaBezRabatu - rabat);
        // A result of zero or less is not used: Cena keeps the value it had.
        if (cena > Currency())
            p.Cena = cena;
    } else {
        // An amount comes off the unit price, not off the value of the row: 5.49 less 0.50 gives
        // 4.99 for each unit.
        p.RabatProc = 0;
        const Currency cena = RoundCurrDec(2, p.CenaBezRabatu - RabatWar);
        if (cena > Currency())
            p.Cena = cena;
    }
}

void TdmDokRozch::DodajRabat4Poz(qint32 PozID, bool RabatProc, Currency RabatWar, bool LockOnPoz)
{
    const int i = znajdzPoz(PozID);
    if (i < 0)
        throw EDokRozch(QStringLiteral("DodajRabat4Poz: Nie odnaleziono wskazanej pozycji!"), drcInny);
    UstawRabatPozycji(i, RabatProc, RabatWar);
    if (!LockOnPoz)
        m_biezaca = i;
}

// Reaches every row of the goods, as a split addition leaves several. No match is no error here,
// unlike in DodajRabat4Poz, and DodajRabaty4Kontrah relies on that.
void TdmDokRozch::DodajRabat4PozTow(qint32 PozTowID, bool RabatProc, Currency RabatWar, bool LockOnPoz)
{
    for (int i = 0; i < m_poz.size(); ++i) {
        if (m_poz[i].PozTowID != PozTowID)
            continue;
        UstawRabatPozycji(i, RabatProc, RabatWar);
        if (!LockOnPoz)
            m_biezaca = i;
    }
}

// Gives discounts to the rows present at the call; rows added later get none from it. The order is
// kind of goods, then group, then single item, and as each discount replaces the last, the most
// specific one stays.
void TdmDokRozch::DodajRabaty4Kontrah(qint32 aKontrahID)
{
    db::SqlQuery &k = m_zapytania.query(m_db, QStringLiteral("select rabatma, rabatpaliwowartosc, rabatpaliwotyp, rabatuslugawartosc, "
                                        "rabatuslugatyp, rabatartykulwartosc, rabatartykultyp "
                                        "from kontrahent where id = :id"));
    k.bind(QStringLiteral(":id"), aKontrahID);
    k.run();
    // A customer who is not found has no discounts by kind, but the two queries below still run.
    if (k.next()) {
        // A mask of the kinds that have a discount: a value of 10 is 8 and 2, so articles and fuel
        // get theirs and services do not.
        const qint64 rabatMa = k.integer(QStringLiteral("rabatma"));
        // The customer's discount of one kind of goods: its columns' stem.
        auto naRodzaj = [&](qint32 typ, const char *rodzaj) {
            // The stem completes the column names: "paliwo" gives rabatpaliwowartosc and
            // rabatpaliwotyp. Both must be in the select above.
            const QString r = QLatin1String(rodzaj);
            const qint64 wartosc = k.integer(QStringLiteral("rabat%1wartosc").arg(r));
            // The value is in hundredths either way: 500 is 5 percent when the type is 1, and 5.00
            // off the unit price for any other type.
            const bool procent = k.integer(QStringLiteral("rabat%1typ").arg(r)) == 1;
            for (int i = 0; i < m_poz.size(); ++i)
                if (m_poz[i].TypPozTow == typ)
                    UstawRabatPozycji(i, procent, Currency::fromHundredths(wartosc));
        };
        if (rabatMa & 2)
            naRodzaj(Typ::Paliwo, "paliwo");
        if (rabatMa & 0x10)
            naRodzaj(Typ::Usluga, "usluga");
        if (rabatMa & 8) {
            // Both kinds share the article columns; there is no separate discount for this one.
            naRodzaj(Typ::PPN, "artykul");
            naRodzaj(Typ::Artykul, "artykul");
        }
    }

    // A group's discount, then a goods item's: the later one wins.
    db::SqlQuery &g = m_zapytania.query(m_db, QStringLiteral("select t.id as poztowid, r.rabatprocentowy, r.rabatwartosc "
                                        "from rabaty r join poztow t on t.grupaid = r.poztowid "
                                        "where r.typ = 3 and r.kontrahid = :id order by r.id, t.id"));
    g.bind(QStringLiteral(":id"), aKontrahID);
    g.run();
    // The rows come in the order of r.id, so where two entries reach the same goods the one with
    // the higher ID stays. Goods that are not on the document are passed over.
    while (g.next())
        DodajRabat4PozTow(qint32(g.integer(QStringLiteral("poztowid"))), g.integer(QStringLiteral("rabatprocentowy")) == 1,
                          g.currency(QStringLiteral("rabatwartosc")).hundredthsToValue(), true);

    // Here r.poztowid is the goods item itself, while in the query above it is matched with a
    // group.
    db::SqlQuery &t = m_zapytania.query(m_db, QStringLiteral("select r.poztowid, r.rabatprocentowy, r.rabatwartosc "
                                        "from rabaty r where r.typ = 2 and r.kontrahid = :id order by r.id"));
    t.bind(QStringLiteral(":id"), aKontrahID);
    t.run();
    while (t.next())
        DodajRabat4PozTow(qint32(t.integer(QStringLiteral("poztowid"))), t.integer(QStringLiteral("rabatprocentowy")) == 1,
                          t.currency(QStringLiteral("rabatwartosc")).hundredthsToValue(), true);
}

} // namespace vask::sales
