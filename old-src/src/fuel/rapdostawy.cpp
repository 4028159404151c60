/*
 * Works out how much fuel a delivery brought into each tank and prints the result. The delivery is
 * the growth between two tank readings plus what was sold in between, with the sales taken from
 * one of three sources. TdmDostPalAutomat runs the queries into row lists, using either pinned
 * parameters or those of its registry object. For printing, TZrodloDostawy reopens both lists,
 * walks them with two cursors and asks PoleWydruku() for the text of a field. The print has to be
 * registered with RegisterWydrukDostawy() before ZapiszDostDoPliku() or Drukuj() can use it.
 */
#include "fuel/rapdostawy.h"

#include "contractors/sellerblocks.h"
#include "core/log/debugut.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "fuel/dostpalautoreg.h"
#include "platform/installpaths.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <QDir>

#include <mutex>

namespace vask::fuel {

namespace {

// The tank part, common to the variants: the two tank readings that agree on
// tank, number and fuel, with their probe rows and the headers' dates.
const char *const kZbiorniki =
    "with zb as ("
    " select zo.zbiornikid, coalesce(zo.zbiorniknr, '') as zbiorniknr, coalesce(m.nazwa, '') as zb_nazwa,"
    " coalesce(m.symbol, '') as zb_symbol, zo.poztowid as paliwoid, no.data as dataod, nd.data as datado,"
    " coalesce(so.temperature, 0)::numeric as t_od, coalesce(sd.temperature, 0)::numeric as t_do,"
    " coalesce(so.tcvolume, 0)::numeric as tc_od, coalesce(sd.tcvolume, 0)::numeric as tc_do,"
    " coalesce(so.volume, 0)::numeric as v_od, coalesce(sd.volume, 0)::numeric as v_do"
    " from odczytyzbiorniki zo"
    " join odczytyzbiorniki zd on zd.odczytid = :OdczytZbDO and zd.zbiornikid = zo.zbiornikid"
    "  and coalesce(zd.zbiorniknr, '') = coalesce(zo.zbiorniknr, '') and zd.poztowid = zo.poztowid"
    " join odczytyzbiornikisondy so on so.odczytid = zo.odczytid and so.zbid = zo.zbiornikid"
    " join odczytyzbiornikisondy sd on sd.odczytid = zd.odczytid and sd.zbid = zd.zbiornikid"
    " join naglodczyty no on no.id = zo.odczytid join naglodczyty nd on nd.id = zd.odczytid"
    " left join zbiornik z on z.id = zo.zbiornikid left join magazyny m on m.id = z.magazynid"
    " where zo.odczytid = :OdczytZbOD), ";

// Sold in between, per tank and fuel: three sources.
const char *const kSprzLiczniki =
    "sprz as (select p.idzb as zbiornikid, k.paliwoid, sum(k.licznik - o.licznik)::numeric as wydane"
    " from odczytyliczniki o join odczytyliczniki k on k.odczytid = :OdczytDO and k.dystrybutorid = o.dystrybutorid"
    "  and k.wazid = o.wazid and k.paliwoid = o.paliwoid"
    " join polzbdisp p on p.iddisp = o.dystrybutorid and p.idwaz = o.wazid"
    " where o.odczytid = :OdczytOD group by p.idzb, k.paliwoid) ";

// Sales from finished fuellings, archived and still waiting, that ended between the two readings.
// Archive quantities are multiplied by 100 to match the hundredths of TANKOWANIA: 25,50 l becomes
// 2550. The plain union then merges rows equal in tank, fuel, quantity and end time, so a fuelling
// present in both tables counts once. Using "union all" here would count it twice.
const char *const kSprzTankArch =
    "gr as (select min(dataod) as od, max(datado) as dd from zb), "
    "tank as (select distinct a.zbiornikid, a.paliwoid, (a.ilosc * 100)::numeric as ilosc, a.datakoniec"
    "  from tankarch a, gr where a.datakoniec between gr.od and gr.dd"
    " union select distinct t.zbiornikid, t.paliwoid, t.ilosc::numeric, t.datakoniec"
    "  from tankowania t, gr where t.datakoniec between gr.od and gr.dd), "
    "sprz as (select zbiornikid, paliwoid, sum(ilosc) as wydane from tank group by zbiornikid, paliwoid) ";

// As above, but the end of a waiting fuelling is shifted by 10 seconds, both for the time window
// and for the merging. Dispenser snapshots are added: those marked as the beginning count
// negative, the others positive, so 1200 at the beginning and 3000 later add 1800. Fuellings and
// snapshots are joined with "union all", because equal quantities from the two sources are
// separate sales and must both count.
const char *const kSprzMigawki =
    "gr as (select min(dataod) as od, max(datado) as dd from zb), "
    "tank as (select distinct a.zbiornikid, a.paliwoid, (a.ilosc * 100)::numeric as ilosc, a.datakoniec"
    "  from tankarch a, gr where a.datakoniec between gr.od and gr.dd"
    " union select distinct t.zbiornikid, t.paliwoid, t.ilosc::numeric, t.datakoniec + interval '10 seconds'"
    "  from tankowania t, gr where t.datakoniec + interval '10 seconds' between gr.od and gr.dd), "
    "mig as (select p.idzb as zbiornikid, s.poztowid as paliwoid,"
    "  sum(case when s.poczatek = 1 then -s.ilosc else s.ilosc end)::numeric as ilosc"
    "  from autodostpaldispstate s join polzbdisp p on p.iddisp = s.dispid and p.idwaz = s.wazid, gr"
    "  where s.autodostpalid = :AUTODOSTPALID and s.state = 2 and s.data between gr.od and gr.dd"
    "  group by p.idzb, s.poztowid), "
    "sprz as (select zbiornikid, paliwoid, sum(ilosc) as wydane from"
    " (select zbiornikid, paliwoid, ilosc from tank union all select zbiornikid, paliwoid, ilosc from mig) x"
    " group by zbiornikid, paliwoid) ";

// The output: hundredths of the shown values; only the output is rounded,
// the purchase units to hundredths of the quotient (half away from zero).
const char *const kWynik =
    "select r.*,"
    " round(r.wydane * r.wsp) as wydane15,"
    " r.wydane + r.wzrost as calk,"
    " round((r.wydane + r.wzrost) / r.dzielnik) as calkzak,"
    " round(r.wzrost15 + r.wydane * r.wsp) as calk15,"
    " round((r.wzrost15 + r.wydane * r.wsp) / r.dzielnik) as calk15zak"
    " from (select zb.*, coalesce(s.wydane, 0) as wydane, zb.v_do - zb.v_od as wzrost, zb.tc_do - zb.tc_od as wzrost15,"
    "  case when zb.v_do - zb.v_od = 0 then 1::numeric"
    "   else (zb.tc_do - zb.tc_od) / (zb.v_do - zb.v_od) end as wsp,"
    "  coalesce(ds.dost, 0) as dostwgsondy, coalesce(nullif(mz.wielkosc, 0), 1)::numeric as dzielnik"
    "  from zb left join sprz s on s.zbiornikid = zb.zbiornikid and s.paliwoid = zb.paliwoid"
    "  left join lateral (select sum(d.endvolume - d.startvolume)::numeric as dost from sondadelivery d"
    "   where d.zbid = zb.zbiornikid and d.startdata between zb.dataod and zb.datado"
    "   and d.enddata between zb.dataod and zb.datado) ds on true"
    "  left join poztow pt on pt.id = zb.paliwoid"
    "  left join lateral (select m.wielkosc from miaryzal m where m.jedsprzedid = pt.jednsprzedid"
    "   and m.jedzakid = pt.jednzakupuid order by m.id limit 1) mz on true) r"
    " where abs(r.wydane + r.wzrost) > :OdJakiejWartosciJestDost * 100"
    " order by r.zbiorniknr, r.zbiornikid";

// Joins three fragments into one statement, so each sales fragment has to define "sprz" with the
// columns zbiornikid, paliwoid and wydane. For example, a volume going from 500000 to 1480000 with
// 20000 sold gives a delivery of 1000000. If the compensated volume grew by 970200, the factor is
// 970200 / 980000 = 0,99, the sales count as 19800 and the compensated delivery is 990000. Without
// growth the factor is 1, which avoids a division by zero.
QString wariantSql(TWariantRaportuDostawy w)
{
    const char *sprz = w == TWariantRaportuDostawy::BezBlokDystrV2 ? kSprzMigawki
                       : w == TWariantRaportuDostawy::TankArch     ? kSprzTankArch
                                                                   : kSprzLiczniki;
    return QString::fromLatin1(kZbiorniki) + QString::fromLatin1(sprz) + QString::fromLatin1(kWynik);
}

// ",0.00": thousands parted by a blank, a decimal comma.
QString liczba(qint64 setne, int miejsc = 2)
{
    // The sign is split off first, since -5 / 100 is 0 and the minus would be lost: -5 has to give
    // "-0,05". Blanks are inserted from the right, so 1234567 becomes "12 345,67".
    const bool minus = setne < 0;
    const quint64 a = quint64(minus ? -setne : setne);
    QString calk = QString::number(a / 100);
    for (qsizetype i = calk.size() - 3; i > 0; i -= 3)
        calk.insert(i, QLatin1Char(' '));
    QString ulamek = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    if (miejsc == 1)
        ulamek = QString::number((a % 100 + 5) / 10 % 10); // shown with one decimal
    QString s = (minus ? QStringLiteral("-") : QString()) + calk;
    return miejsc > 0 ? s + QLatin1Char(',') + ulamek.left(miejsc) : s;
}

QString data(const QDateTime &d)
{
    // An invalid date, such as one read from an empty column, prints as blank.
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd HH:mm")) : QString();
}

// Feeds the print template from the module's two lists. m_r points into the report rows and m_d
// into the probe deliveries; they advance independently, and a cursor at the end of its list means
// that there is no current row.
class TZrodloDostawy : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        // The record arrives as void *, so the cast checks nothing: the caller must pass a pointer
        // to TdmDostPalAutomat, as the print calls further down do with "this".
        m_dm = static_cast<TdmDostPalAutomat *>(record);
        return m_dm != nullptr;
    }
    void Open() override
    {
        // Both lists are queried again for each print and the cursors return to the start, so the
        // same module can be printed repeatedly.
        m_dm->ReOpenRapDostawy();
        m_dm->OpenDostZsond();
        m_r = m_d = 0;
    }
    void GetField(TFieldToken &token) override
    {
        const auto &rap = m_dm->oqRapDostawy();
        const auto &zs = m_dm->oqDostZsond();
        try {
            // Past the end of a list a null row is passed, which PoleWydruku() turns into blank
            // text. A field that throws is logged and left blank, so one bad value does not stop
            // the whole print.
            token.SetString(m_dm->PoleWydruku(token.Number(), m_r < rap.size() ? &rap[m_r] : nullptr,
                                              m_d < zs.size() ? &zs[m_d] : nullptr));
        } catch (const std::exception &e) {
            LogBleduDostawy(QStringLiteral("Pole wydruku dostawy %1").arg(token.Number()), &e);
            token.SetString(QString());
        } catch (...) {
            LogBleduDostawy(QStringLiteral("Pole wydruku dostawy %1").arg(token.Number()), nullptr);
            token.SetString(QString());
        }
    }
    // Blocks 100 and 120 are left out when their list has no current row, so an empty list prints
    // no empty line. Other blocks are not skipped.
    bool SkipBlock(const TBlockToken &token) override
    {
        if (IsBlock(token, 100))
            return m_r >= m_dm->oqRapDostawy().size();
        if (IsBlock(token, 120))
            return m_d >= m_dm->oqDostZsond().size();
        return false;
    }
    // The cursor moves first and the result tells whether the list is used up: with two rows the
    // first call returns false and the second true. Block 100 steps through the report rows and
    // block 110 through the probe deliveries. Other blocks have no records of their own and end
    // after one pass.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 100))
            return ++m_r >= m_dm->oqRapDostawy().size();
        if (IsBlock(token, 110))
            return ++m_d >= m_dm->oqDostZsond().size();
        return true;
    }

private:
    TdmDostPalAutomat *m_dm = nullptr;
    size_t m_r = 0, m_d = 0;
};

// The source has to be made before the tokens, because they take a pointer to it. The three
// objects are handed out as raw pointers and nothing here deletes them.
quint16 DostawaTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    s = new TZrodloDostawy(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("DostPaliwaAutomat.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(
        s, PTFileOrBuiltIn(QStringLiteral("DostPaliwaAutomat.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// The time is written with underscores because a colon is not allowed in Windows file names. It
// goes down to the minute, so two deliveries started within the same minute share a name. An
// invalid start leaves the time part blank.
QString NazwaPlikuRaportuDostawy(const QDateTime &start)
{
    return QStringLiteral("Dostawa_") + start.toString(QStringLiteral("yyyy_MM_dd__HH_mm")) + QStringLiteral(".txt");
}

// May be called from several places or threads: the once flag lets a single registration through.
void RegisterWydrukDostawy()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kWydrukDostawyAutomat, DostawaTemp); });
}


const Clock &TdmDostPalAutomat::clock() const
{
    return m_env.clock ? *m_env.clock : systemClock();
}

// The order matters: when both switches are set, the variant with dispenser snapshots wins over
// the archive. The totalizers are used when neither is set.
TWariantRaportuDostawy TdmDostPalAutomat::Wariant()
{
    if (m_reg->BezBlokadyV2())
        return TWariantRaportuDostawy::BezBlokDystrV2;
    if (m_reg->DostawaLiczonaWgTankArch())
        return TWariantRaportuDostawy::TankArch;
    return TWariantRaportuDostawy::Liczniki;
}

// From here on ReOpenRapDostawy() and OpenDostZsond() use these parameters instead of the
// registry. This matters for printing, which reopens both lists and would otherwise show the
// current delivery.
void TdmDostPalAutomat::PrzypnijRaport(const TParametryRaportu &p)
{
    m_przypiety = p;
}

void TdmDostPalAutomat::ReOpenRapDostawy()
{
    if (m_przypiety) {
        OtworzRaport(*m_przypiety);
        return;
    }
    TParametryRaportu p;
    // Without pinned parameters the report is that of the current delivery. The two tank readings
    // bound the growth, the two totalizer readings serve the totalizer variant, and the delivery
    // ID serves the snapshots.
    p.Wariant = Wariant();
    p.OdczytZbOD = m_reg->NaglOdczytyZbiornikowID_OD();
    p.OdczytZbDO = m_reg->NaglOdczytyZbiornikowID_DO();
    p.OdczytOD = m_reg->NaglOdczytyLicznikowID_OD();
    p.OdczytDO = m_reg->NaglOdczytyLicznikowID_DO();
    p.AutoDostPalID = m_reg->AktualnaDostawaID();
    p.MinimalnaIlosc = m_reg->MinimalnaIloscDostawy();
    OtworzRaport(p);
}

// Runs the variant's statement and fills m_rap. The list is cleared first, so a query that throws
// leaves it empty rather than with the rows of an earlier delivery.
void TdmDostPalAutomat::OtworzRaport(const TParametryRaportu &p)
{
    m_rap.clear();
    const TWariantRaportuDostawy w = p.Wariant;
    db::SqlQuery q(m_db, wariantSql(w));
    q.bind(QStringLiteral(":OdczytZbOD"), p.OdczytZbOD);
    q.bind(QStringLiteral(":OdczytZbDO"), p.OdczytZbDO);
    // Placeholders are bound only for the variant whose SQL contains them. A placeholder added to
    // a fragment needs its bind here under the same condition.
    if (w == TWariantRaportuDostawy::BezBlokDystrV2)
        q.bind(QStringLiteral(":AUTODOSTPALID"), p.AutoDostPalID);
    if (w == TWariantRaportuDostawy::Liczniki) {
        q.bind(QStringLiteral(":OdczytOD"), p.OdczytOD);
        q.bind(QStringLiteral(":OdczytDO"), p.OdczytDO);
    }
    // The statement multiplies this minimum by 100, so it is given in litres: with 200, a tank is
    // listed above 20000 hundredths, and exactly 20000 is not enough. The absolute value is
    // compared, so a loss of that size is listed too.
    q.bind(QStringLiteral(":OdJakiejWartosciJestDost"), double(p.MinimalnaIlosc));
    q.run();
    while (q.next()) {
        TRapDostawyWiersz r;
        // Reads a numeric column through its text and cuts the fraction toward zero, so 1234.9
        // becomes 1234. The calculated columns that need rounding are already rounded in SQL. An
        // empty column gives 0.
        auto n = [&](const char *c) { return qint64(q.value(QString::fromLatin1(c)).toString().toDouble()); };
        r.DataOd = q.dateTime(QStringLiteral("dataod"));
        r.DataDo = q.dateTime(QStringLiteral("datado"));
        r.ZbiornikID = qint32(q.integer(QStringLiteral("zbiornikid")));
        r.PaliwoID = qint32(q.integer(QStringLiteral("paliwoid")));
        r.ZbiornikNr = q.text(QStringLiteral("zbiorniknr"));
        r.ZbNazwa = q.text(QStringLiteral("zb_nazwa"));
        r.ZbSymbol = q.text(QStringLiteral("zb_symbol"));
        r.DostWgSondy = n("dostwgsondy");
        r.WydanePaliwo = n("wydane");
        r.OblDostawaZSond = n("wzrost");
        r.OblDostawaZSond15St = n("wzrost15");
        r.WydanePaliwo15St = n("wydane15");
        r.DostawaCalkowitaWJSprz = n("calk");
        r.DostawaCalkowitaWJZak = n("calkzak");
        r.DostawaCalokowita15StWJSprz = n("calk15");
        r.DostawaCalkowita15StWJZak = n("calk15zak");
        r.TemperaturaOd = n("t_od");
        r.TemperaturaDo = n("t_do");
        r.TCVolumeOd = n("tc_od");
        r.TCVolumeDo = n("tc_do");
        r.VolumeOd = n("v_od");
        r.VolumeDo = n("v_do");
        // The factor stays text, because cutting it to an integer as the others are would turn
        // 0,99 into 0.
        r.Wsp = q.text(QStringLiteral("wsp"));
        m_rap.push_back(std::move(r));
    }
}

// Pinned readings take precedence, and the argument then has no effect. Otherwise false passes 0
// as the closing reading, which leaves the list open at its end, for a delivery that is still
// going on.
void TdmDostPalAutomat::OpenDostZsond(bool doOdczytuKoncowego)
{
    if (m_przypiety) {
        OtworzDostZsond(m_przypiety->OdczytZbOD, m_przypiety->OdczytZbDO);
        return;
    }
    OtworzDostZsond(m_reg->NaglOdczytyZbiornikowID_OD(), doOdczytuKoncowego ? m_reg->NaglOdczytyZbiornikowID_DO() : 0);
}

void TdmDostPalAutomat::OtworzDostZsond(qint32 zbOd, qint32 zbDo)
{
    const bool doOdczytuKoncowego = zbDo != 0;
    m_zSond.clear();
    // The two switches are fixed fragments of the statement.
    const QString naglDo = doOdczytuKoncowego ? QStringLiteral(" join naglodczyty nd on nd.id = :ODCZYTZbDO") : QString();
    const QString andNaglDo = doOdczytuKoncowego ? QStringLiteral(" and d.enddata <= nd.data") : QString();
    // The opening reading is joined for its date, so an unknown opening ID gives no rows.
    // Deliveries may begin up to two minutes before that reading. Rows equal in tank, volumes and
    // temperatures are merged into one that runs from the earliest start to the latest end, so a
    // delivery recorded repeatedly with the same figures is listed once.
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.zbid, coalesce(m.nr, '') as zb_nr, coalesce(m.nazwa, '') as nazwa, coalesce(m.symbol, '') as symbol,"
        " coalesce(d.endvolume, 0) - coalesce(d.startvolume, 0) as dost,"
        " coalesce(d.endtcvolume, 0) - coalesce(d.starttcvolume, 0) as dost15,"
        " min(d.startdata) as startdata, max(d.enddata) as enddata, coalesce(d.startvolume, 0) as sv,"
        " coalesce(d.endvolume, 0) as ev, coalesce(d.starttcvolume, 0) as stc, coalesce(d.endtcvolume, 0) as etc,"
        " coalesce(d.starttemp, 0) as st, coalesce(d.endtemp, 0) as et"
        " from sondadelivery d left join zbiornik z on z.id = d.zbid left join magazyny m on m.id = z.magazynid"
        " join naglodczyty no on no.id = :ODCZYTZbOD")
                             + naglDo + QStringLiteral(" where d.startdata >= no.data - interval '2 minutes'")
                             + andNaglDo + QStringLiteral(
        " group by d.zbid, m.nr, m.nazwa, m.symbol, d.startvolume, d.endvolume, d.starttcvolume, d.endtcvolume,"
        " d.starttemp, d.endtemp order by m.nr, d.zbid, min(d.startdata)"));
    q.bind(QStringLiteral(":ODCZYTZbOD"), zbOd);
    // Bound under the same condition that put the placeholder into the statement.
    if (doOdczytuKoncowego)
        q.bind(QStringLiteral(":ODCZYTZbDO"), zbDo);
    q.run();
    while (q.next()) {
        TDostawaZSond d;
        // The columns are read by position, so a change to the select list has to be repeated
        // here.
        d.ZbID = qint32(q.integer(0));
        d.ZbNr = q.text(1);
        d.Nazwa = q.text(2);
        d.Symbol = q.text(3);
        d.DostWgSondy = q.integer(4);
        d.DostWgSondy15St = q.integer(5);
        d.StartData = q.dateTime(6);
        d.EndData = q.dateTime(7);
        d.StartVolume = q.integer(8);
        d.EndVolume = q.integer(9);
        d.StartTCVolume = q.integer(10);
        d.EndTCVolume = q.integer(11);
        d.StartTemp = q.integer(12);
        d.EndTemp = q.integer(13);
        m_zSond.push_back(std::move(d));
    }
}

// Lists the tanks with their stock and capacity; type 0 means that the fuel type is not filtered.
// Without a filter, a tank with no product is listed too, with product ID 0 and blank names.
void TdmDostPalAutomat::OpenZbior(qint32 typPal)
{
    m_zbior.clear();
    const QString andTypPal = typPal != 0 ? QStringLiteral(" and pt.typpoztow = :typ") : QString();
    // The batches are summed per warehouse before the join. Joined directly, they would repeat the
    // tank for each of its batches. A warehouse without batches shows a stock of 0.
    db::SqlQuery q(m_db, QStringLiteral(
        "select z.id, m.id, coalesce(m.nazwa, ''), coalesce(pt.nazwa, ''), coalesce(round(s.ilosc), 0)::bigint,"
        " coalesce(round(z.stanmax), 0)::bigint, coalesce(pt.id, 0), coalesce(pt.indtow, '')"
        " from zbiornik z join magazyny m on m.id = z.magazynid left join poztow pt on pt.id = z.poztowid"
        " left join (select magazynid, sum(ilosc) as ilosc from pozmag group by magazynid) s on s.magazynid = m.id"
        " where m.typ = 1") + andTypPal + QStringLiteral(" order by m.nazwa, z.id"));
    if (typPal != 0)
        q.bind(QStringLiteral(":typ"), typPal);
    q.run();
    while (q.next()) {
        TZbiornikRaportuDostawy z;
        z.ZbiornikID = qint32(q.integer(0));
        z.MagazynID = qint32(q.integer(1));
        z.M_Nazwa = q.text(2);
        z.PT_Nazwa = q.text(3);
        z.Ilosc = q.integer(4);
        z.StanMax = q.integer(5);
        z.PozTowID = qint32(q.integer(6));
        z.IndTow = q.text(7);
        m_zbior.push_back(std::move(z));
    }
}

void TdmDostPalAutomat::CloseQuery()
{
    m_rap.clear();
    m_zbior.clear();
}

void TdmDostPalAutomat::Reset()
{
    // Unlike the report queries, this may be called without a registry object and then does
    // nothing.
    if (m_reg)
        m_reg->Reset();
}

bool TdmDostPalAutomat::CzySaNierozliczoneTankowania()
{
    return m_reg->CzySaNiesprzedaneTankowania();
}

// Maps a template's field number to its text. Numbers without a case give blank text, so a
// template may name a field that does not exist here. Row values are held in hundredths,
// temperatures included, so 1550 prints as "15,50".
QString TdmDostPalAutomat::PoleWydruku(int pole, const TRapDostawyWiersz *r, const TDostawaZSond *d) const
{
    switch (pole) {
    // The heading fields need no row and therefore come before the null checks. The environment's
    // functions replace the station data and place when they are set.
    case 10: return m_env.daneStacji ? m_env.daneStacji() : contractors::DaneCPN();
    case 13:
        return (m_env.miejsceWystawienia ? m_env.miejsceWystawienia() : contractors::MiastoWystawienia())
               + QStringLiteral(" ") + clock().now().toString(QStringLiteral("yyyy.MM.dd"));
    default: break;
    }
    // This range reads the report row, dates included. A null row means an empty or used-up list
    // and gives blank text.
    if (pole >= 30 && pole <= 200) {
        if (!r)
            return QString();
        switch (pole) {
        case 30: return data(r->DataOd);
        case 31: return data(r->DataDo);
        case 100: return r->ZbNazwa;
        case 110: return liczba(r->TemperaturaOd);
        case 120: return liczba(r->TemperaturaDo);
        case 130: return liczba(r->TCVolumeOd);
        case 140: return liczba(r->WydanePaliwo15St);
        case 150: return liczba(r->TCVolumeDo);
        case 160: return liczba(r->DostawaCalokowita15StWJSprz);
        case 170: return liczba(r->VolumeOd);
        case 180: return liczba(r->WydanePaliwo);
        case 190: return liczba(r->VolumeDo);
        case 200: return liczba(r->DostawaCalkowitaWJSprz);
        default: return QString();
        }
    }
    // This range reads the probe delivery in the same way, so a report row alone is not enough to
    // fill it.
    if (pole >= 300 && pole <= 400) {
        if (!d)
            return QString();
        switch (pole) {
        case 300: return d->Nazwa;
        case 310: return liczba(d->StartTCVolume);
        case 320: return liczba(d->EndTCVolume);
        case 330: return liczba(d->DostWgSondy15St);
        case 340: return liczba(d->StartVolume);
        case 350: return liczba(d->EndVolume);
        case 360: return liczba(d->DostWgSondy);
        case 370: return data(d->StartData);
        case 380: return data(d->EndData);
        case 390: return liczba(d->StartTemp);
        case 400: return liczba(d->EndTemp);
        default: return QString();
        }
    }
    return QString();
}

// Returns the path of the written report, or a null string after logging and warning. Exceptions
// end here, because a report that cannot be written must not stop the delivery.
QString TdmDostPalAutomat::ZapiszDostDoPliku()
{
    // Declared outside the try block so that the warning can name the file. It is still blank when
    // the failure came before the name was built.
    QString nazwa;
    try {
        const QString folder = m_reg->ReadPrintPath();
        QString mapped = platform::mapWindowsPath(folder);
        // The file name is appended directly, so the folder has to end with a slash.
        if (!mapped.endsWith(QLatin1Char('/')))
            mapped += QLatin1Char('/');
        QDir().mkpath(mapped);
        nazwa = mapped + NazwaPlikuRaportuDostawy(m_reg->DataRozpoczecia());
        TTemplatePrinter *p = TemplatePrinter();
        // PrintToFile() gets a copy because it may change the name, and the warning should show
        // the intended one. Success takes both a result of 0 and a file that really exists.
        // Without a printer object the code falls through to the warning.
        QString plik = nazwa;
        if (p && p->PrintToFile(kWydrukDostawyAutomat, this, plik, QString()) == 0 && QFile::exists(plik))
            return plik;
    } catch (const std::exception &e) {
        LogBleduDostawy(QStringLiteral("Zapis raportu dostawy"), &e);
    } catch (...) {
        LogBleduDostawy(QStringLiteral("Zapis raportu dostawy"), nullptr);
    }
    // The delivery goes on; the operator learns the report is missing.
    const QString tekst = QStringLiteral("Nie zapisano raportu dostawy do pliku ") + nazwa;
    LogDostPalAuto(tekst);
    if (m_env.ostrzezenie)
        m_env.ostrzezenie(tekst);
    return QString();
}

bool TdmDostPalAutomat::Drukuj(bool DoPliku, QString *plik)
{
    // Set before the attempt, so a print that fails also counts as printed.
    BylDrukowanyRaport = true;
    TTemplatePrinter *p = TemplatePrinter();
    if (!p)
        return false;
    try {
        if (DoPliku) {
            QString nazwa;
            const bool ok = p->PrintToFile(kWydrukDostawyAutomat, this, nazwa, QString()) == 0;
            // The name is handed back whether or not the print succeeded, so the caller has to
            // look at the result first.
            if (plik)
                *plik = nazwa;
            return ok;
        }
        const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
        return p->WinPrint(kWydrukDostawyAutomat, this, 1, drukarka, QStringLiteral("DostawaPaliwaAutomat")) == 0;
    } catch (...) {
        // An exception is reported as false, the same as a print that returned an error, and the
        // caller cannot tell them apart.
        return false;
    }
}

} // namespace vask::fuel
