/*
 * Keeps the SQL of the receipt and correction printouts in one map from name to text, assembled
 * from shared fragments, and runs an entry by its name. Otworz finds the text through Sql, binds
 * :pID, executes the statement and hands the result to the caller. The VAT arithmetic stands
 * apart: no query row is moved into vtStawkiVAT or vt1 here, so the caller fills their source
 * columns and then calls ObliczPola. Otworz takes whichever session the object holds at that
 * moment, so a session has to be set first.
 */
#include "sales/dmpz.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

#include <map>
#include <stdexcept>

namespace vask::sales {

namespace {

// The earliest correction of receipt position p: its price and value.
const char *const kPierwszaKorekta =
    " left join lateral (select pk.cenazakupu, pk.zakupnetto from pozkorprzych pk"
    " join naglkorprzych nk on nk.naglkorprzychid = pk.naglkorprzychid"
    " where pk.pozdokprzychid = p.id order by nk.data, nk.naglkorprzychid limit 1) k1 on true";

// Relies on the aliases p, t, ms and mz of kPozZrodla and on k1 of kPierwszaKorekta, so it works
// only in a statement that has both. With typpoztow 1 an ilosc of 12345 comes out as 123.45. The
// correction's price is used as it stands while cenajed is divided by 100: the two columns have
// different scales. Each coalesce decides for its own column, so a correction without a price can
// still supply its value.
const char *const kPozKolumny =
    "t.nazwa as poztownazwa, t.decnum, t.indtow, t.sww,"
    " case when t.typpoztow = 1 then p.ilosc / 100.0 else p.ilosc end as ilosczak,"
    " case when t.typpoztow = 1 then p.iloscsprz / 100.0 else p.iloscsprz end as iloscsprz,"
    " coalesce(k1.cenazakupu, p.cenajed / 100.0) as cenazak, p.cenasprzed / 100.0 as cenasprz,"
    " p.vatsymbol, p.vatprocent, ms.nazwaskr as jmsprz, mz.nazwaskr as jmzak, t.typpoztow,"
    " coalesce(k1.zakupnetto, p.zakupnetto) as zakupnetto";

// Left joins keep a position whose article or unit is missing, with nulls in those columns.
// Without an article row the typpoztow tests fall to their else branch and the quantity stays
// undivided. Fragments appended to this one must begin with a space.
const char *const kPozZrodla =
    " from pozdokprzych p"
    " left join poztow t on t.id = p.poztowid"
    " left join miary ms on ms.id = p.jedsprzid"
    " left join miary mz on mz.id = p.jedzakupuid";

// The map is filled once, on first use, and is read-only afterwards, so the returned reference
// stays valid for the callers below.
const std::map<QString, QString> &zapytania()
{
    static const std::map<QString, QString> q = [] {
        std::map<QString, QString> m;
        // An empty typtransakcji is turned into null first, so empty and null both end as 'D'. The
        // payment date is the supplier document's date plus terminpl days: 10 March and 14 give 24
        // March, and a null term counts as 0 days. Each part of oddzialmagazyn brings its own
        // trailing space, so a missing part leaves no double gap.
        m[QStringLiteral("squNaglPZ")] = QStringLiteral(
            "select n.id, n.nrdok, n.typdok, n.data, n.transdesc as nazwabazy, n.transdesc,"
            " n.odbiorcadok as nrwzdostawcy, n.nrzamsap, n.standokumentu,"
            " coalesce(nullif(n.typtransakcji, ''), 'D') as typtransakcji, n.uzytkownikid, n.nrzamowienia,"
            " n.nrzapotrz, n.kierowca, k.nazwa as kontrahnazwa, k.kodpoczt, k.miejscowosc, k.ulicanumer, k.nip,"
            " n.kontrahid, d.uwagi, n.datawystdokzak,"
            " n.datawystdokzak + coalesce(n.terminpl, 0) * interval '1 day' as dataplatnosci, n.formaplid,"
            " coalesce(o.nazwaskr || ' ', '') || coalesce(o.symbol || ' ', '') || coalesce(o.kod || ' ', '') as oddzialmagazyn,"
            " (select c.dict_name from doc_in_corr_dict c where c.doc_id = n.id order by c.id limit 1) as korektanazwa"
            " from nagldokprzych n"
            " left join kontrahent k on k.id = n.kontrahid"
            " left join dodnagldokprzych d on d.id = n.id"
            " left join oddzialmagazyn o on o.id = n.oddzialmagazynid"
            " where n.id = :pID");
        // The order of the pieces matters: the k1 subquery refers to p.id and must follow the from
        // clause, and the condition comes after both. Positions with an equal lp are ordered by
        // id, which keeps the printout's order stable.
        m[QStringLiteral("squPozPZ")] = QStringLiteral("select p.id, ") + QLatin1String(kPozKolumny)
                                        + QLatin1String(kPozZrodla) + QLatin1String(kPierwszaKorekta)
                                        + QStringLiteral(" where p.nagldokprzychid = :pID order by p.lp, p.id");
        // One row per stock batch; the inner join on pozmag drops positions that have no batch.
        // The batch's purchase quantity and value are shares of the position: with ilosc 10,
        // iloscsprz 120, value 300 and a batch of 60 they are 60 * 10 / 120 = 5 and 300 * 60 / 120
        // = 150. A zero iloscsprz gives null instead of a division error.
        m[QStringLiteral("squPozPZMag")] = QStringLiteral(
            "select p.id, t.nazwa as poztownazwa, t.decnum, t.indtow, t.sww,"
            " round(case when t.typpoztow = 1 then pm.iloscpoczatkowa / 100.0"
            "  else pm.iloscpoczatkowa * p.ilosc / nullif(p.iloscsprz, 0) end, 4) as ilosczak,"
            " case when t.typpoztow = 1 then pm.iloscpoczatkowa / 100.0 else pm.iloscpoczatkowa end as iloscsprz,"
            " coalesce(k1.cenazakupu, p.cenajed / 100.0) as cenazak, p.cenasprzed / 100.0 as cenasprz,"
            " p.vatsymbol, p.vatprocent, ms.nazwaskr as jmsprz, mz.nazwaskr as jmzak, t.typpoztow,"
            " mg.nazwa as magazyn, p.iloscewid, p.waga, p.gestosc, p.atest,"
            " round(coalesce(k1.zakupnetto, p.zakupnetto) * pm.iloscpoczatkowa / nullif(p.iloscsprz, 0), 4) as zakupnetto")
                                           + QLatin1String(kPozZrodla)
                                           + QStringLiteral(" join pozmag pm on pm.pozdokprzychid = p.id"
                                                            " left join magazyny mg on mg.id = pm.magazynid")
                                           + QLatin1String(kPierwszaKorekta)
                                           + QStringLiteral(" where p.nagldokprzychid = :pID order by p.lp, p.id, pm.id");
        // Here vatprocent is in hundredths of a percent, while TStawkaVATPZ holds whole percent,
        // so it needs converting on the way. At 2300 a net of 100.00 bears 100 * 2300 / 10000 =
        // 23.00, and a gross of 123.00 contains 123 * 2300 / 12300 = 23.00. Tax is rounded for
        // each position before summing, so a total can differ slightly from tax worked out on the
        // summed amounts.
        m[QStringLiteral("squStawkiVAT")] = QStringLiteral(
            "select x.vatsymbol, x.vatprocent, sum(x.netto) as wartnettozak,"
            " sum(round(x.netto * x.vatprocent / 10000.0, 2)) as wartvatzak,"
            " sum(x.brutto) as wartbruttosprz,"
            " sum(round(x.brutto * x.vatprocent / (10000.0 + x.vatprocent), 2)) as wartvatsprz"
            " from (select p.vatsymbol, coalesce(p.vatprocent, 0) as vatprocent,"
            "  coalesce(k1.zakupnetto, p.zakupnetto, 0) as netto,"
            "  round(case when t.typpoztow = 1 then p.iloscsprz / 100.0 else p.ilosc end"
            "   * coalesce(p.cenasprzed, 0) / 100.0, 2) as brutto")
                                            + QLatin1String(kPozZrodla) + QLatin1String(kPierwszaKorekta)
                                            + QStringLiteral(" where p.nagldokprzychid = :pID) x"
                                                             " group by x.vatsymbol, x.vatprocent"
                                                             " order by x.vatsymbol, x.vatprocent");
        // The transaction type comes from the correction's lowest-numbered line that leads to an
        // issue document; lines without one are passed over by the inner joins. If that line's
        // document has an empty type the result is 'D', even when a later line has one. A
        // correction whose receipt is gone gives no row.
        m[QStringLiteral("squNaglPZKorIlosc")] = QStringLiteral(
            "select nk.naglkorprzychid as id, nk.numer as nrpzkor, nk.data as datawystpzkor, n.nrdok as nrpz, n.data as datawystpz,"
            " n.transdesc as nazwabazy, n.odbiorcadok as nrwzdostawcy, n.nrzamsap,"
            " coalesce((select nullif(r.typtransakcji, '') from pozkorprzych pk"
            "   join pozdokrozch pr on pr.id = pk.pozdokrozchid join nagldokrozch r on r.id = pr.nagldokrozchid"
            "   where pk.naglkorprzychid = nk.naglkorprzychid order by pk.id limit 1), 'D') as typtransakcji,"
            " nk.uzytkownikid, k.nazwa as kontrahnazwa, k.kodpoczt, k.miejscowosc, k.ulicanumer, k.nip,"
            " n.kontrahid, nk.uwagi as przyczyna"
            " from naglkorprzych nk"
            " join nagldokprzych n on n.id = nk.nagldokprzychid"
            " left join kontrahent k on k.id = n.kontrahid"
            " where nk.naglkorprzychid = :pID");
        // The price after correction is recomputed from value and quantity: for a fuel 500.00 *
        // 100 / 10000 = 5.000. With a zero or null quantity the recorded price is taken, which
        // also avoids dividing by zero. Quantity corrections are after minus before, so 10000
        // lowered to 9500 shows as -5.00; the sale quantity scales this by iloscsprz / ilosc.
        m[QStringLiteral("squPozPZKor")] = QStringLiteral(
            "select pk.id, p.id as pdpid, t.nazwa as poztownazwa, p.vatsymbol, p.vatprocent,"
            " case when t.typpoztow = 1 then p.ilosc / 100.0 else p.ilosc end as pdpilosczak,"
            " case when t.typpoztow = 1 then p.iloscsprz / 100.0 else p.iloscsprz end as pdpiloscsprz,"
            // A fuel's quantities are held in hundredths of a litre.
            " case when coalesce(pk.iloscprzedk, 0) = 0 then pk.cenazakupu"
            "  else round(pk.zakupnetto * case when t.typpoztow = 1 then 100 else 1 end / pk.iloscprzedk, 3) end as pkpcenazak,"
            " case when coalesce(p.iloscpok, 0) = 0 then p.cenajed / 100.0"
            "  else p.zakupnetto * case when t.typpoztow = 1 then 100 else 1 end / p.iloscpok end as pdpcenazak,"
            " p.cenasprzed / 100.0 as pdpcenasprz,"
            " round((pk.iloscpok - pk.iloscprzedk) / case when t.typpoztow = 1 then 100.0 else 1 end,"
            "  case when t.typpoztow = 1 then 2 else coalesce(t.decnum, 0) end) as ilosczakkor,"
            " round((pk.iloscpok - pk.iloscprzedk) * p.iloscsprz / nullif(p.ilosc, 0)"
            "  / case when t.typpoztow = 1 then 100.0 else 1 end, 4) as iloscsprzkor,"
            " case when t.typpoztow = 1 then pk.iloscprzedk / 100.0 else pk.iloscprzedk end as ilosczakprzed,"
            " p.zakupnetto as pdpzakupnetto, pk.zakupnetto as pkpzakupnetto, t.typpoztow, t.decnum,"
            " t.sww, ms.nazwaskr as jedsprz, mz.nazwaskr as jedzak"
            " from pozkorprzych pk"
            " join pozdokprzych p on p.id = pk.pozdokprzychid"
            " left join poztow t on t.id = p.poztowid"
            " left join miary ms on ms.id = p.jedsprzid"
            " left join miary mz on mz.id = p.jedzakupuid"
            " where pk.naglkorprzychid = :pID order by p.vatsymbol, pk.id");
        // Sums the changes made by earlier corrections of the same receipt, as before minus after,
        // the opposite sign to ilosczakkor: 100 to 90 and then 90 to 95 give 10 - 5 = 5. Comparing
        // date and id together puts corrections of one day in a definite order. A position with no
        // earlier correction still gets a row, with 0.
        m[QStringLiteral("squiloscPrzedKor")] = QStringLiteral(
            "select pk.pozdokprzychid,"
            " round(coalesce(sum((e.iloscprzedk - e.iloscpok) / case when t.typpoztow = 1 then 100.0 else 1 end), 0), 2)"
            "  as iloscprzedkor"
            " from pozkorprzych pk"
            " join naglkorprzych nk on nk.naglkorprzychid = pk.naglkorprzychid"
            " left join poztow t on t.id = pk.poztowid"
            " left join lateral (select pe.iloscprzedk, pe.iloscpok from pozkorprzych pe"
            "  join naglkorprzych ne on ne.naglkorprzychid = pe.naglkorprzychid"
            "  where pe.pozdokprzychid = pk.pozdokprzychid and ne.nagldokprzychid = nk.nagldokprzychid"
            "  and (ne.data, ne.naglkorprzychid) < (nk.data, nk.naglkorprzychid)) e on true"
            " where pk.naglkorprzychid = :pID group by pk.pozdokprzychid order by pk.pozdokprzychid");
        // Lists the corrections later than this one, oldest first within a position, so a
        // position's last row carries its newest price. A position not corrected again has no row.
        // The price follows the same zero-quantity rule as pkpcenazak in squPozPZKor, and the two
        // should change together.
        m[QStringLiteral("squCenaPoKor")] = QStringLiteral(
            "select pk.pozdokprzychid, nl.data,"
            " case when coalesce(pl.iloscprzedk, 0) = 0 then pl.cenazakupu"
            "  else round(pl.zakupnetto * case when t.typpoztow = 1 then 100 else 1 end / pl.iloscprzedk, 3) end"
            "  as cenazakupu, pl.zakupnetto"
            " from pozkorprzych pk"
            " join naglkorprzych nk on nk.naglkorprzychid = pk.naglkorprzychid"
            " join pozkorprzych pl on pl.pozdokprzychid = pk.pozdokprzychid"
            " left join pozdokprzych p on p.id = pk.pozdokprzychid"
            " left join poztow t on t.id = p.poztowid"
            " join naglkorprzych nl on nl.naglkorprzychid = pl.naglkorprzychid"
            " where pk.naglkorprzychid = :pID and (nl.data, nl.naglkorprzychid) > (nk.data, nk.naglkorprzychid)"
            " order by pk.pozdokprzychid, nl.data, nl.naglkorprzychid");
        // Oldest first, so the last row is the direct predecessor; the receipt's first correction
        // gets no rows.
        m[QStringLiteral("squPrevNrDokKor")] = QStringLiteral(
            "select ne.numer as nrdok from naglkorprzych nk"
            " join naglkorprzych ne on ne.nagldokprzychid = nk.nagldokprzychid"
            " where nk.naglkorprzychid = :pID and (ne.data, ne.naglkorprzychid) < (nk.data, nk.naglkorprzychid)"
            " order by ne.data, ne.naglkorprzychid");
        // The article is found through the present link of dispenser and hose to a tank, so
        // relinking a hose changes the name shown for old readings. A reading without a link is
        // kept, with a null name.
        m[QStringLiteral("oqPZLiczniki")] = QStringLiteral(
            "select t.nazwaskr, l.dystrybutornr, l.wazid, l.licznik, l.stan"
            " from pz_liczniki l"
            " left join polzbdisp pz on pz.iddisp = l.dystrybutorid and pz.idwaz = l.wazid"
            " left join zbiornik z on z.id = pz.idzb"
            " left join poztow t on t.id = z.poztowid"
            " where l.nagldokprzychid = :pID order by t.nazwaskr, l.dystrybutornr, l.wazid");
        return m;
    }();
    return q;
}

} // namespace

void ObliczPolaStawkiVAT(TStawkaVATPZ &r)
{
    // The gross sums come first because BruttoKor is their difference: 100.00 + 23.00 before and
    // 80.00 + 18.40 after give 98.40 - 123.00 = -24.60.
    r.BruttoPrzed = r.NettoPrzed + r.VATPrzed;
    r.BruttoPo = r.NettoPo + r.VATPo;
    r.BruttoKor = r.BruttoPo - r.BruttoPrzed;
    r.NettoKor = r.NettoPo - r.NettoPrzed;
    r.VATKor = r.VATPo - r.VATPrzed;
    // Must be set before the last sprz call below, which splits it.
    r.BruttoPoSprz = r.BruttoPrzedSprz + r.BruttoKorSprz;
    const Currency stawka = Currency::fromInt(r.VATProcent);
    // Net is what remains after the rounded tax, so net and VAT add up to the gross exactly:
    // 123.00 at 23 percent splits into 23.00 and 100.00.
    const auto sprz = [&](Currency brutto, Currency &vat, Currency &netto) {
        vat = brutto.percentIncluded(stawka, 2);
        netto = brutto - vat;
    };
    sprz(r.BruttoPrzedSprz, r.VATPrzedSprz, r.NettoPrzedSprz);
    sprz(r.BruttoKorSprz, r.VATKorSprz, r.NettoKorSprz);
    // Split from its own gross, not added up from the two rows above, so the VAT can differ by a
    // hundredth: 0.03 and 0.03 at 23 percent give 0.01 each, but 0.06 also gives 0.01.
    sprz(r.BruttoPoSprz, r.VATPoSprz, r.NettoPoSprz);
}

TdmPZData::TdmPZData(const QSqlDatabase &db) : m_db(db) {}

void TdmPZData::SetSession(const QSqlDatabase &S)
{
    if (S.isValid())
        m_db = S;
}

// The names come in the map's key order, not in the order they were added.
QStringList TdmPZData::Zapytania()
{
    QStringList names;
    for (const auto &[name, sql] : zapytania())
        names << name;
    return names;
}

// An unknown name gives a null string instead of an error. Otworz takes empty text as its sign of
// an unknown name, so no entry may have an empty statement.
QString TdmPZData::Sql(const QString &nazwa)
{
    const auto it = zapytania().find(nazwa);
    return it == zapytania().end() ? QString() : it->second;
}

// The name is checked before the database is touched. Nothing checks what kind of id pID is: a
// receipt id given to a correction query selects whichever correction has that number, or no rows.
// The caller owns the returned query.
std::unique_ptr<db::SqlQuery> TdmPZData::Otworz(const QString &nazwa, qint32 pID)
{
    const QString sql = Sql(nazwa);
    if (sql.isEmpty())
        throw std::invalid_argument(("unknown query " + nazwa).toStdString());
    auto q = std::make_unique<db::SqlQuery>(m_db, sql);
    q->bind(QStringLiteral(":pID"), pID);
    q->run();
    return q;
}

// Works in place and only from source columns, so it can be repeated, and has to be after any of
// them changes.
void TdmPZData::ObliczPola()
{
    for (TStawkaVATPZ &r : vtStawkiVAT)
        ObliczPolaStawkiVAT(r);
    for (TStawkaVATPZ &r : vt1)
        ObliczPolaStawkiVAT(r);
}

} // namespace vask::sales
