/*
 * Reads the receipt editor's goods list with one SQL statement and turns each row into a
 * TTowarDostawy. The filters are bound parameters that stand in the text at all times, with 0
 * switching one off, so only the order clause varies. VAT, last receipt and stock analysis are
 * left joined, so an item lacking them is still listed. A database error is not caught here but
 * left to the caller.
 */
#include "purchases/receipts/towarydostawy.h"

#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"

namespace vask::purchases {

namespace {

// A goods item with several positions on its latest receipt is listed once
// for each of them.
const QString kTowary = QStringLiteral(
    "select p.id, p.nazwa, p.indtow, p.jednsprzedid, v.wartosc as vatwart, v.symbol as vatsymbol, p.stanmin, p.stanmax, p.kodkresk,"
    " coalesce((select sum(m.ilosc) from pozmag m where m.poztowid = p.id), 0)"
    "  + coalesce((select sum(s.ilosc) from pozmags s where s.poztowid = p.id), 0) as stanakt,"
    " (select count(*) from kodkreskowy k where k.tableid = 2 and k.recid = p.id) as ilekodow,"
    " z.cenajed, z.pozdokprzychid,"
    " coalesce((select m.cenasprzedazy from pozmag m where m.poztowid = p.id and m.ilosc > 0"
    "  order by m.datapowstania desc, m.id desc limit 1), p.cenasprzedazy) as cenasprz,"
    " d.koddost, a.stanmax as oczekiwane, a.stanzam as sugerowana, a.iloscsprz as okresowa, a.datah as dataanalizy "
    "from poztow p left join vat v on v.id = p.vatid "
    "left join lateral (select pd.cenajed, pd.id as pozdokprzychid from pozdokprzych pd"
    "  join nagldokprzych n on n.id = pd.nagldokprzychid where pd.poztowid = p.id and n.typdok = 5"
    "  and n.data = (select max(n2.data) from nagldokprzych n2 join pozdokprzych pd2 on pd2.nagldokprzychid = n2.id"
    "   where pd2.poztowid = p.id and n2.typdok = 5)) z on true "
    "left join pt2dostawcy d on d.poztowid = p.id and d.kontrahid = :kontrah and :tylko = 1 "
    "left join lateral (select x.stanmax, x.stanzam, x.iloscsprz, x.datah from analitykapoztow x"
    "  where x.poztowid = p.id and x.rodzaj = 1 order by x.datah desc, x.id desc limit 1) a on true "
    "where coalesce(p.aktywny, 0) <> 0 and p.typpoztow in (2, 4, 32) and (coalesce(p.opcje, 0) & 128) = 0"
    " and (case when :grupa <> 0 then p.grupaid = :grupa when :dzial <> 0 then p.dzialid = :dzial else true end)"
    " and (:tylko = 0 or d.id is not null) ");

} // namespace

QString StawkaTowaru(qint16 wartosc, qint16 symbol)
{
    // The symbol wins over the rate: with 64 the value in wartosc is not looked at.
    if (symbol == 64)
        return QStringLiteral("ZW");
    // The rate comes in hundredths of a percent, so 2300 becomes 23.00 and is shown as "23 %".
    return numtext::formatCurrency(Currency::fromHundredths(wartosc), QStringLiteral("0")) + QStringLiteral(" %");
}

std::vector<TTowarDostawy> TowaryDostawy(const QSqlDatabase &db, const TFiltrTowarowDostawy &f)
{
    // The query text ends in a space so that the order clause can follow directly. The item ID and
    // the receipt position break ties, which keeps several rows of one item together and in a
    // steady order.
    db::SqlQuery q(db, kTowary + (f.WgIndeksu ? QStringLiteral("order by p.indtow, p.id, z.pozdokprzychid")
                                              : QStringLiteral("order by p.nazwa, p.id, z.pozdokprzychid")));
    // The supplier counts only together with :tylko = 1. With 0 the join on supplier codes matches
    // nothing, so koddost stays empty and no item is dropped for lacking a code.
    q.bind(QStringLiteral(":kontrah"), f.KontrahID).bind(QStringLiteral(":tylko"), f.TylkoDostawcy ? 1 : 0);
    // A nonzero group is tested first and the department is then ignored; with both at 0 the whole
    // range is listed.
    q.bind(QStringLiteral(":grupa"), f.GrupaID).bind(QStringLiteral(":dzial"), f.DzialID);
    q.run();
    std::vector<TTowarDostawy> lista;
    while (q.next()) {
        TTowarDostawy t;
        t.ID = q.value(QStringLiteral("id")).toInt();
        t.Nazwa = q.text(QStringLiteral("nazwa")).trimmed();
        t.Indeks = q.text(QStringLiteral("indtow")).trimmed();
        t.VatWart = qint16(q.value(QStringLiteral("vatwart")).toInt());
        t.VatSymbol = qint16(q.value(QStringLiteral("vatsymbol")).toInt());
        t.StanAkt = q.currency(QStringLiteral("stanakt"));
        t.StanMin = q.currency(QStringLiteral("stanmin"));
        t.StanMax = q.currency(QStringLiteral("stanmax"));
        t.KodKresk = q.text(QStringLiteral("kodkresk")).trimmed();
        t.JednSprzedID = q.value(QStringLiteral("jednsprzedid")).toInt();
        t.IleKodow = q.value(QStringLiteral("ilekodow")).toInt();
        // The column holds hundredths, so 1250 is turned into 12.50 here.
        t.CenaZak = q.currency(QStringLiteral("cenajed")).hundredthsToValue();
        // Without a receipt the column is null and becomes 0. The editor takes 0 as "no last
        // receipt" and leaves the purchase price cell blank.
        t.PozDokPrzychID = q.value(QStringLiteral("pozdokprzychid")).toInt();
        t.CenaSprz = Currency::fromHundredths(q.value(QStringLiteral("cenasprz")).toLongLong());
        t.KodDost = q.text(QStringLiteral("koddost")).trimmed();
        t.Oczekiwane = q.currency(QStringLiteral("oczekiwane"));
        t.Sugerowana = q.currency(QStringLiteral("sugerowana"));
        t.Okresowa = q.currency(QStringLiteral("okresowa"));
        // A null date gives an invalid QDateTime, which the editor shows as an empty cell.
        t.DataAnalizy = q.value(QStringLiteral("dataanalizy")).toDateTime();
        lista.push_back(std::move(t));
    }
    return lista;
}

} // namespace vask::purchases
