#include "devices/forecourt/readings/suppodczyty.h"

#include "db/sql/sqlquery.h"
#include "devices/forecourt/dmdispstru.h"

namespace vask::forecourt {

TdmSuppOdczyty::TdmSuppOdczyty(QSqlDatabase db) : m_db(std::move(db)) {}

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

std::optional<TOstatniRaportD5> TdmSuppOdczyty::squGetLastD5()
{
    db::SqlQuery q(m_db, QStringLiteral("select id, dataod, datado, coalesce(nagodczytyodid, 0), coalesce(nagodczytydoid, 0) "
                                        "from naglrapd5 where typrap = 1 and datado is not null "
                                        "order by datado desc, id desc limit 1"));
    q.run();
    if (!q.next())
        return std::nullopt;
    TOstatniRaportD5 r;
    r.ID = qint32(q.integer(0));
    r.DataOd = q.dateTime(1);
    r.DataDo = q.dateTime(2);
    r.NagOdczytyOdID = qint32(q.integer(3));
    r.NagOdczytyDoID = qint32(q.integer(4));
    return r;
}

std::map<qint32, qint64> TdmSuppOdczyty::squStanyDelta(qint32 pOdczytID)
{
    db::SqlQuery q(m_db, QStringLiteral("select zbiornikid, coalesce(stanewidencyjny, 0) - coalesce(stanfaktyczny, 0) "
                                        "from odczytyzbiorniki where odczytid = :id order by id"));
    q.bind(QStringLiteral(":id"), pOdczytID);
    q.run();
    std::map<qint32, qint64> out;
    while (q.next())
        out.emplace(qint32(q.integer(0)), q.integer(1));
    return out;
}

std::optional<TInwentarzZbiornika> TdmSuppOdczyty::oqGetVolZsond(qint32 zbId)
{
    db::SqlQuery q(m_db, QStringLiteral("select sondanr, magid, zbstate, volume, tcvolume, ullage, height, water, "
                                        "temperature, watervol from sondainventory where zbid = :zb "
                                        "order by data desc nulls last limit 1"));
    q.bind(QStringLiteral(":zb"), zbId);
    q.run();
    if (!q.next())
        return std::nullopt;
    TInwentarzZbiornika r;
    r.SondaNr = qint32(q.integer(0));
    r.MagID = qint32(q.integer(1));
    r.ZbState = qint32(q.integer(2));
    if (!q.isNull(3))
        r.Volume = qint32(q.integer(3));
    r.TCVolume = qint32(q.integer(4));
    r.Ullage = qint32(q.integer(5));
    r.Height = qint32(q.integer(6));
    r.Water = qint32(q.integer(7));
    r.Temperature = qint32(q.integer(8));
    r.WaterVol = qint32(q.integer(9));
    return r;
}

void TdmSuppOdczyty::osqlInsZbiornikiSonda(const TOdczytZbiornikaSondy &r)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "insert into odczytyzbiornikisondy (id, odczytid, sondanr, zbid, magid, prodid, zbstate, data, volume, tcvolume, "
        "ullage, height, water, temperature, watervol) values (0, :odczytid, :sondanr, :zbid, :magid, :prodid, :zbstate, "
        ":data, :volume, :tcvolume, :ullage, :height, :water, :temperature, :watervol)"));
    q.bind(QStringLiteral(":odczytid"), r.OdczytID).bind(QStringLiteral(":sondanr"), r.SondaNr);
    q.bind(QStringLiteral(":zbid"), r.ZbID).bind(QStringLiteral(":magid"), r.MagID);
    q.bind(QStringLiteral(":prodid"), r.ProdID).bind(QStringLiteral(":zbstate"), r.ZbState);
    q.bind(QStringLiteral(":data"), r.Data).bind(QStringLiteral(":volume"), r.Volume);
    q.bind(QStringLiteral(":tcvolume"), r.TCVolume).bind(QStringLiteral(":ullage"), r.Ullage);
    q.bind(QStringLiteral(":height"), r.Height).bind(QStringLiteral(":water"), r.Water);
    q.bind(QStringLiteral(":temperature"), r.Temperature).bind(QStringLiteral(":watervol"), r.WaterVol);
    q.run();
}

std::map<TKluczWeza, qint32> TdmSuppOdczyty::oqLastLiczniki()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select l.dystrybutorid, l.wazid, l.licznik from odczytyliczniki l "
        "where l.odczytid = (select id from naglodczyty order by data desc nulls last, id limit 1) "
        "order by l.dystrybutorid, l.wazid"));
    q.run();
    std::map<TKluczWeza, qint32> out;
    while (q.next())
        out.emplace(TKluczWeza(qint32(q.integer(0)), qint32(q.integer(1))), qint32(q.integer(2)));
    return out;
}

std::vector<TWazOdczytu> TdmSuppOdczyty::squWeze()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.idzb, p.iddisp, p.idwaz, coalesce(p.totalizerilosc, 0), z.poztowid, pt.indtow, pt.nazwa, pt.kodkresk, "
        "coalesce(pt.cenasprzedazy, 0), coalesce(v.wartosc, 0), d.userdispid, d.parametry, d.id "
        "from polzbdisp p left join zbiornik z on z.id = p.idzb left join poztow pt on pt.id = z.poztowid "
        "left join vat v on v.id = pt.vatid left join dispdesc d on d.id = p.iddisp "
        "order by p.iddisp, p.idwaz, p.id"));
    q.run();
    std::vector<TWazOdczytu> out;
    while (q.next()) {
        TWazOdczytu w;
        w.IdZb = qint32(q.integer(0));
        w.IdDisp = qint32(q.integer(1));
        w.IdWaz = qint32(q.integer(2));
        w.TotalizerIlosc = qint32(q.integer(3));
        w.PozTowID = qint32(q.integer(4));
        w.IndTow = q.text(5);
        w.PozTowNazwa = q.text(6);
        w.KodKresk = q.text(7);
        w.CenaJedn = qint32(q.integer(8));
        w.VatWartProc = qint16(q.integer(9));
        w.DystrNrUzytk = qint32(q.integer(10));
        w.AutomatTotal = !q.isNull(12) && CzyParametryMajaAutomatTotal(q.text(11));
        out.push_back(std::move(w));
    }
    return out;
}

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
        out[TKluczWeza(qint32(q.integer(0)), qint32(q.integer(1)))] = q.integer(2);
    return out;
}

std::vector<TOdczytZbiornikaSondy> TdmSuppOdczyty::oqSondaInventory()
{
    db::SqlQuery q(m_db, QStringLiteral("select sondanr, zbid, magid, prodid, zbstate, data, volume, tcvolume, ullage, "
                                        "height, water, temperature, watervol from sondainventory order by sondanr, zbid"));
    q.run();
    std::vector<TOdczytZbiornikaSondy> out;
    while (q.next()) {
        TOdczytZbiornikaSondy r;
        r.SondaNr = qint32(q.integer(0));
        r.ZbID = qint32(q.integer(1));
        r.MagID = qint32(q.integer(2));
        r.ProdID = qint32(q.integer(3));
        r.ZbState = qint32(q.integer(4));
        r.Data = q.dateTime(5);
        r.Volume = qint32(q.integer(6));
        r.TCVolume = qint32(q.integer(7));
        r.Ullage = qint32(q.integer(8));
        r.Height = qint32(q.integer(9));
        r.Water = qint32(q.integer(10));
        r.Temperature = qint32(q.integer(11));
        r.WaterVol = qint32(q.integer(12));
        out.push_back(r);
    }
    return out;
}

namespace {

std::vector<TPobranyLicznik> czytajPobrane(db::SqlQuery &q)
{
    q.run();
    std::vector<TPobranyLicznik> out;
    while (q.next()) {
        TPobranyLicznik r;
        r.IdDisp = qint32(q.integer(0));
        r.IdWaz = qint32(q.integer(1));
        r.IdZb = qint32(q.integer(2));
        r.AktTotalizerIlosc = q.integer(3);
        r.PaliwoID = qint32(q.integer(4));
        r.IndTow = q.text(5);
        r.PozTowNazwa = q.text(6);
        r.CenaSprzedazy = qint32(q.integer(7));
        r.UserDispID = qint32(q.integer(8));
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace

std::vector<TPobranyLicznik> TdmSuppOdczyty::oqTotals()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select t.iddisp, t.idwaz, p.idzb, coalesce(t.totalizerilosc, 0), z.poztowid, pt.indtow, pt.nazwa, "
        "coalesce(pt.cenasprzedazy, 0), coalesce(d.userdispid, 0) "
        "from tmptotal t join polzbdisp p on p.iddisp = t.iddisp and p.idwaz = t.idwaz "
        "left join zbiornik z on z.id = p.idzb left join poztow pt on pt.id = z.poztowid "
        "left join dispdesc d on d.id = t.iddisp order by t.iddisp, t.idwaz"));
    return czytajPobrane(q);
}

std::vector<TPobranyLicznik> TdmSuppOdczyty::oqWezeBezTot()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.iddisp, p.idwaz, p.idzb, coalesce(p.totalizerilosc, 0), z.poztowid, pt.indtow, pt.nazwa, "
        "coalesce(pt.cenasprzedazy, 0), coalesce(d.userdispid, 0) "
        "from polzbdisp p join dispdesc d on d.id = p.iddisp "
        "left join zbiornik z on z.id = p.idzb left join poztow pt on pt.id = z.poztowid "
        "where upper(replace(coalesce(d.parametry, ''), ' ', '')) = 'TOTAL=N' order by p.iddisp, p.idwaz"));
    return czytajPobrane(q);
}

} // namespace vask::forecourt
