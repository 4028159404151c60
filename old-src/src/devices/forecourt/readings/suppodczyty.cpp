/*
 * Collects the database side of taking a reading: tanks with their stock, the last report, probe
 * measurements, and hoses with their meter totals. Each method runs its own query on the shared
 * connection and returns copied rows or maps, so no cursor stays open for the caller. The methods
 * open no transaction, so callers that need several steps to hold together must provide one. The
 * table tmptotal is shared state: UsunPobraneLiczniki empties it, and PobraneLiczniki and oqTotals
 * read what has been put there since.
 */
#include "devices/forecourt/readings/suppodczyty.h"

#include "db/sql/sqlquery.h"
#include "devices/forecourt/dmdispstru.h"

namespace vask::forecourt {

// QSqlDatabase is a handle, so the copy kept here uses the caller's connection.
TdmSuppOdczyty::TdmSuppOdczyty(QSqlDatabase db) : m_db(std::move(db)) {}

// Stock is summed per warehouse before the join, so several pozmag rows do not multiply a tank.
// The sum belongs to the warehouse: two tanks on one warehouse would each show the whole amount. A
// warehouse without stock rows gives 0, while a tank without a matching warehouse or product is
// left out by the inner joins.
std::vector<TZbiornikOdczytu> TdmSuppOdczyty::squZbiorniki()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select z.id as zbiornikid, m.id as magazynid, m.nazwa as m_nazwa, m.nr as m_nr, m.symbol as m_symbol, "
        "pt.nazwa as pt_nazwa, coalesce(round(s.ilosc), 0)::bigint as ilosc, coalesce(round(z.stanmax), 0)::bigint as stanmax, "
        "pt.id as poztowid, pt.indtow, pt.kodkresk "
        "from zbiornik z join magazyny m on m.id = z.magazynid join poztow pt on pt.id = z.poztowid "
        "left join (select magazynid, sum(ilosc) as ilosc from pozmag group by magazynid) s on s.magazynid = m.id "
        "where pt.typpoztow = 1 order by z.id"));
    q.run();
    std::vector<TZbiornikOdczytu> out;
    while (q.next()) {
        TZbiornikOdczytu z;
        z.ZbiornikID = qint32(q.integer(QStringLiteral("zbiornikid")));
        z.MagazynID = qint32(q.integer(QStringLiteral("magazynid")));
        z.M_Nazwa = q.text(QStringLiteral("m_nazwa"));
        z.M_Nr = q.text(QStringLiteral("m_nr"));
        z.M_Symbol = q.text(QStringLiteral("m_symbol"));
        z.PT_Nazwa = q.text(QStringLiteral("pt_nazwa"));
        z.Ilosc = q.integer(QStringLiteral("ilosc"));
        z.StanMax = q.integer(QStringLiteral("stanmax"));
        z.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        z.IndTow = q.text(QStringLiteral("indtow"));
        z.KodKresk = q.text(QStringLiteral("kodkresk"));
        out.push_back(std::move(z));
    }
    return out;
}

// Only reports with an end date qualify, and the higher id wins when two end at the same moment.
// Missing reading ids come back as 0, so 0 means that no reading is linked.
std::optional<TOstatniRaportD5> TdmSuppOdczyty::squGetLastD5()
{
    db::SqlQuery q(m_db, QStringLiteral("select id, dataod, datado, coalesce(nagodczytyodid, 0) as nagodczytyodid, "
                                        "coalesce(nagodczytydoid, 0) as nagodczytydoid "
                                        "from naglrapd5 where typrap = 1 and datado is not null "
                                        "order by datado desc, id desc limit 1"));
    q.run();
    if (!q.next())
        return std::nullopt;
    TOstatniRaportD5 r;
    r.ID = qint32(q.integer(QStringLiteral("id")));
    r.DataOd = q.dateTime(QStringLiteral("dataod"));
    r.DataDo = q.dateTime(QStringLiteral("datado"));
    r.NagOdczytyOdID = qint32(q.integer(QStringLiteral("nagodczytyodid")));
    r.NagOdczytyDoID = qint32(q.integer(QStringLiteral("nagodczytydoid")));
    return r;
}

// Book minus actual stock, the opposite sign to the difference column of the dialog: 100000 booked
// and 99500 measured give 500 here. NULL on either side counts as zero.
std::map<qint32, qint64> TdmSuppOdczyty::squStanyDelta(qint32 pOdczytID)
{
    db::SqlQuery q(m_db, QStringLiteral("select zbiornikid, coalesce(stanewidencyjny, 0) - coalesce(stanfaktyczny, 0) as roznica "
                                        "from odczytyzbiorniki where odczytid = :id order by id"));
    q.bind(QStringLiteral(":id"), pOdczytID);
    q.run();
    std::map<qint32, qint64> out;
    while (q.next())
        out.emplace(qint32(q.integer(QStringLiteral("zbiornikid"))), q.integer(QStringLiteral("roznica")));
    return out;
}

// Returns the newest measurement of one tank. PostgreSQL puts NULL first in a descending sort, so
// "nulls last" is needed to keep an undated row from hiding a dated one.
std::optional<TInwentarzZbiornika> TdmSuppOdczyty::oqGetVolZsond(qint32 zbId)
{
    const auto &opis = db::TSondaInventoryDAccess::Desc();
    // The column list and readRow come from the same descriptor, which keeps the select and the
    // record in step.
    db::SqlQuery q(m_db, QStringLiteral("select ") + opis.selectList()
                             + QStringLiteral(" from sondainventory where zbid = :zb order by data desc nulls last limit 1"));
    q.bind(QStringLiteral(":zb"), zbId);
    q.run();
    if (!q.next())
        return std::nullopt;
    db::TRecSondaInventory s;
    opis.readRow(q, s);
    TInwentarzZbiornika r;
    r.SondaNr = s.SondaNr;
    r.MagID = s.MagID;
    r.ZbState = s.ZbState;
    // The volume is copied only when the column holds a value, so a missing volume can be told
    // from a measured zero.
    if (!q.isNull(QStringLiteral("volume")))
        r.Volume = s.Volume;
    r.TCVolume = s.TCVolume;
    r.Ullage = s.Ullage;
    r.Height = s.Height;
    r.Water = s.Water;
    r.Temperature = s.Temperature;
    r.WaterVol = s.WaterVol;
    return r;
}

void TdmSuppOdczyty::osqlInsZbiornikiSonda(const TOdczytZbiornikaSondy &r)
{
    const auto &opis = db::TOdczytyZbiornikiSondyDAccess::Desc();
    db::SqlQuery q(m_db, opis.insertOnlyStatement(QStringLiteral("odczytyzbiornikisondy")));
    // A copy is needed because the key is reset and the argument is const.
    TOdczytZbiornikaSondy wiersz = r;
    wiersz.ID = 0; // the table's next key
    opis.bindRow(q, wiersz);
    // Has to follow bindRow, so that NULL is the last value bound to this placeholder. It is the
    // counterpart of oqSondaInventory, which returns an invalid date for NULL: a measurement
    // without a time is stored without one.
    if (!wiersz.Data.isValid())
        q.bindNull(opis.placeholder(QStringLiteral("Data")), QMetaType(QMetaType::QDateTime));
    q.run();
}

// Gives the meters of the latest reading by date, with undated headers last and the lowest id
// chosen among equal dates. With no headers the subquery yields NULL, no row matches and the map
// is empty.
std::map<TKluczWeza, qint32> TdmSuppOdczyty::oqLastLiczniki()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select l.dystrybutorid, l.wazid, l.licznik from odczytyliczniki l "
        "where l.odczytid = (select id from naglodczyty order by data desc nulls last, id limit 1) "
        "order by l.dystrybutorid, l.wazid"));
    q.run();
    std::map<TKluczWeza, qint32> out;
    while (q.next())
        out.emplace(TKluczWeza(qint32(q.integer(QStringLiteral("dystrybutorid"))), qint32(q.integer(QStringLiteral("wazid")))),
                    qint32(q.integer(QStringLiteral("licznik"))));
    return out;
}

// The left joins keep each polzbdisp row even when its tank, product, VAT rate or pump description
// is missing. Ending the order with p.id makes the sequence repeatable for rows with the same pump
// and hose.
std::vector<TWazOdczytu> TdmSuppOdczyty::squWeze()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.idzb, p.iddisp, p.idwaz, coalesce(p.totalizerilosc, 0) as totalizerilosc, z.poztowid, pt.indtow, "
        "pt.nazwa as poztownazwa, pt.kodkresk, coalesce(pt.cenasprzedazy, 0) as cenajedn, "
        "coalesce(v.wartosc, 0) as vatwartproc, d.userdispid, d.parametry, d.id as dispid "
        "from polzbdisp p left join zbiornik z on z.id = p.idzb left join poztow pt on pt.id = z.poztowid "
        "left join vat v on v.id = pt.vatid left join dispdesc d on d.id = p.iddisp "
        "order by p.iddisp, p.idwaz, p.id"));
    q.run();
    std::vector<TWazOdczytu> out;
    while (q.next()) {
        TWazOdczytu w;
        w.IdZb = qint32(q.integer(QStringLiteral("idzb")));
        w.IdDisp = qint32(q.integer(QStringLiteral("iddisp")));
        w.IdWaz = qint32(q.integer(QStringLiteral("idwaz")));
        w.TotalizerIlosc = qint32(q.integer(QStringLiteral("totalizerilosc")));
        w.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        w.IndTow = q.text(QStringLiteral("indtow"));
        w.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
        w.KodKresk = q.text(QStringLiteral("kodkresk"));
        w.CenaJedn = qint32(q.integer(QStringLiteral("cenajedn")));
        w.VatWartProc = qint16(q.integer(QStringLiteral("vatwartproc")));
        w.DystrNrUzytk = qint32(q.integer(QStringLiteral("userdispid")));
        // The id of the description row is selected to tell a missing description from one with
        // empty parameters. Without a description the flag is false and the parameters are not
        // examined.
        w.AutomatTotal = !q.isNull(QStringLiteral("dispid")) && CzyParametryMajaAutomatTotal(q.text(QStringLiteral("parametry")));
        out.push_back(std::move(w));
    }
    return out;
}

// Clears the whole table, not just one pump, so it must run before a new fetch writes its totals;
// otherwise totals of an earlier fetch would remain among them.
void TdmSuppOdczyty::UsunPobraneLiczniki()
{
    db::SqlQuery q(m_db, QStringLiteral("delete from tmptotal"));
    q.run();
}

std::map<TKluczWeza, qint64> TdmSuppOdczyty::PobraneLiczniki()
{
    db::SqlQuery q(m_db, QStringLiteral("select iddisp, idwaz, totalizerilosc from tmptotal order by id"));
    q.run();
    std::map<TKluczWeza, qint64> out;
    while (q.next())
        out[TKluczWeza(qint32(q.integer(QStringLiteral("iddisp"))), qint32(q.integer(QStringLiteral("idwaz"))))] =
            q.integer(QStringLiteral("totalizerilosc"));
    return out;
}

std::vector<TOdczytZbiornikaSondy> TdmSuppOdczyty::oqSondaInventory()
{
    const auto &opis = db::TSondaInventoryDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select ") + opis.selectList()
                             + QStringLiteral(" from sondainventory order by sondanr, zbid"));
    q.run();
    // Built once, after the query has run, and reused for each row of the result.
    const db::RowReader kolumny(opis, q);
    std::vector<TOdczytZbiornikaSondy> out;
    while (q.next()) {
        db::TRecSondaInventory s;
        opis.read(kolumny, q, s);
        TOdczytZbiornikaSondy r;
        r.SondaNr = s.SondaNr;
        r.ZbID = s.ZbID;
        r.MagID = s.MagID;
        r.ProdID = s.ProdID;
        r.ZbState = s.ZbState;
        // A probe that sent no time keeps none (the family reads NULL as its zero date).
        r.Data = q.isNull(QStringLiteral("data")) ? QDateTime() : s.Data;
        r.Volume = s.Volume;
        r.TCVolume = s.TCVolume;
        r.Ullage = s.Ullage;
        r.Height = s.Height;
        r.Water = s.Water;
        r.Temperature = s.Temperature;
        r.WaterVol = s.WaterVol;
        out.push_back(r);
    }
    return out;
}

namespace {

// Runs and reads a prepared query for both oqTotals and oqWezeBezTot. The two selects must
// therefore return the same column aliases, and a new field has to be added to both. Any values
// have to be bound before the call, since the query is run here.
std::vector<TPobranyLicznik> czytajPobrane(db::SqlQuery &q)
{
    q.run();
    std::vector<TPobranyLicznik> out;
    while (q.next()) {
        TPobranyLicznik r;
        r.IdDisp = qint32(q.integer(QStringLiteral("iddisp")));
        r.IdWaz = qint32(q.integer(QStringLiteral("idwaz")));
        r.IdZb = qint32(q.integer(QStringLiteral("idzb")));
        r.AktTotalizerIlosc = q.integer(QStringLiteral("totalizerilosc"));
        r.PaliwoID = qint32(q.integer(QStringLiteral("poztowid")));
        r.IndTow = q.text(QStringLiteral("indtow"));
        r.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
        r.CenaSprzedazy = qint32(q.integer(QStringLiteral("cenasprzedazy")));
        r.UserDispID = qint32(q.integer(QStringLiteral("userdispid")));
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace

// The totals come from tmptotal, and the inner join drops fetched totals whose pump and hose are
// not in polzbdisp. A hose connected there to two tanks would appear twice with the same total,
// once per tank. A missing product or pump description does not remove the row.
std::vector<TPobranyLicznik> TdmSuppOdczyty::oqTotals()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select t.iddisp, t.idwaz, p.idzb, coalesce(t.totalizerilosc, 0) as totalizerilosc, z.poztowid, "
        "pt.indtow, pt.nazwa as poztownazwa, coalesce(pt.cenasprzedazy, 0) as cenasprzedazy, "
        "coalesce(d.userdispid, 0) as userdispid "
        "from tmptotal t join polzbdisp p on p.iddisp = t.iddisp and p.idwaz = t.idwaz "
        "left join zbiornik z on z.id = p.idzb left join poztow pt on pt.id = z.poztowid "
        "left join dispdesc d on d.id = t.iddisp order by t.iddisp, t.idwaz"));
    return czytajPobrane(q);
}

// Covers hoses whose pump is marked as giving no totals, taking the total stored in polzbdisp
// instead of a fetched one. Spaces and letter case are ignored, so "Total = n" matches, but the
// whole text is compared: with any further parameter in it the pump is not selected. A hose
// without a pump description is left out by the inner join.
std::vector<TPobranyLicznik> TdmSuppOdczyty::oqWezeBezTot()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.iddisp, p.idwaz, p.idzb, coalesce(p.totalizerilosc, 0) as totalizerilosc, z.poztowid, "
        "pt.indtow, pt.nazwa as poztownazwa, coalesce(pt.cenasprzedazy, 0) as cenasprzedazy, "
        "coalesce(d.userdispid, 0) as userdispid "
        "from polzbdisp p join dispdesc d on d.id = p.iddisp "
        "left join zbiornik z on z.id = p.idzb left join poztow pt on pt.id = z.poztowid "
        "where upper(replace(coalesce(d.parametry, ''), ' ', '')) = 'TOTAL=N' order by p.iddisp, p.idwaz"));
    return czytajPobrane(q);
}

} // namespace vask::forecourt
