/*
 * Reads the tanks and their stock batches from the database and turns them into the figures, texts
 * and alarm flags that a tank list shows. CzytajStanyZbiornikow fills one record per active tank,
 * and WizStanAkt, TekstSonda, TekstIlWgSond and AlarmZbiornika then work on that record alone,
 * without the database. CzytajPartieZbiornika and TekstCenyZakupu do the same for the batches of
 * one store. TModStanyZbiornikow holds the connection, the clock and the probe settings; its
 * constructor reads the settings, so Uruchom can rely on them.
 */
#include "warehouse/stockmoves/stanyzbiornikow.h"

#include "db/sql/sqlquery.h"
#include "devices/forecourt/tanks/dmsondy.h"
#include "devices/forecourt/tanks/sondyorder.h"
#include "devices/forecourt/tanks/sondyprzelaczniki.h"
#include "sales/obliczenia.h"

namespace vask::warehouse {

namespace {

// Tests for NULL before converting, so that a missing value stays apart from a stored 0.
std::optional<Currency> opcjaCurrency(const db::SqlQuery &q, const QString &kolumna)
{
    if (q.value(kolumna).isNull())
        return std::nullopt;
    return q.currency(kolumna);
}

std::optional<qint64> opcjaLiczba(const db::SqlQuery &q, const QString &kolumna)
{
    if (q.value(kolumna).isNull())
        return std::nullopt;
    return q.integer(kolumna);
}

// Integer division drops the fraction towards zero: 12.75 gives 12 and -12.75 gives -12.
qint64 calkowite(Currency c)
{
    return c.raw() / Currency::kScale;
}

std::optional<qint64> iloscSond(const TStanZbiornika &z, bool wgWysokosci)
{
    return wgWysokosci ? z.VOLUME : z.TCVOLUME;
}

} // namespace

QList<TStanZbiornika> CzytajStanyZbiornikow(const QSqlDatabase &db)
{
    // STANMAX, VOLUME and TCVOLUME are left without coalesce, so NULL reaches the record as
    // "none". The lateral join takes the newest reading of each tank, undated ones last, and "on
    // true" keeps a tank that has no reading. Probe volumes are rounded to whole litres here:
    // 123456 hundredths become 1235. A tank with a NULL aktywny counts as inactive.
    db::SqlQuery q(db, QStringLiteral(
        "select z.magazynid, z.id, m.nazwa zbiornik, t.nazwa paliwa, "
        "round(coalesce(z.stanalarm, 0) / 100.0, 4) stanalarm, round(z.stanmax / 100, 4) stanmax, "
        "round(coalesce(z.stanmin, 0) / 100, 4) stanmin, "
        "round(coalesce((select sum(b.ilosc) from pozmag b where b.magazynid = z.magazynid), 0) / 100, 4) iloscpaliwa, "
        "round(s.volume / 100.0)::bigint volume, round(s.tcvolume / 100.0)::bigint tcvolume, s.data, "
        "exists (select 1 from sonda o where o.zbiornikid = z.id and o.param4 = 1 and o.aktywny = 0) wylaczona "
        "from zbiornik z left join magazyny m on m.id = z.magazynid left join poztow t on t.id = z.poztowid "
        "left join lateral (select i.volume, i.tcvolume, i.data from sondainventory i where i.zbid = z.id "
        "order by i.data desc nulls last limit 1) s on true "
        "where coalesce(z.aktywny, 0) <> 0 order by m.nazwa, z.id"));
    q.run();
    QList<TStanZbiornika> l;
    while (q.next()) {
        TStanZbiornika z;
        z.MAGAZYNID = qint32(q.integer(QStringLiteral("magazynid")));
        z.ID = qint32(q.integer(QStringLiteral("id")));
        z.ZBIORNIK = q.text(QStringLiteral("zbiornik"));
        z.PALIWA = q.text(QStringLiteral("paliwa"));
        z.STANALARM = q.currency(QStringLiteral("stanalarm"));
        z.STANMAX = opcjaCurrency(q, QStringLiteral("stanmax"));
        z.STANMIN = q.currency(QStringLiteral("stanmin"));
        z.ILOSCPALIWA = q.currency(QStringLiteral("iloscpaliwa"));
        z.VOLUME = opcjaLiczba(q, QStringLiteral("volume"));
        z.TCVOLUME = opcjaLiczba(q, QStringLiteral("tcvolume"));
        z.DATA = q.value(QStringLiteral("data")).toDateTime();
        z.SondaWylaczona = q.value(QStringLiteral("wylaczona")).toBool();
        l << z;
    }
    return l;
}

int WizStanAkt(const TStanZbiornika &z)
{
    if (!z.STANMAX || z.ILOSCPALIWA == Currency())
        return 0;
    const qint64 max = calkowite(*z.STANMAX);
    // Both sides are cut to whole litres first, so a maximum below one litre becomes 0 and must
    // not reach the division. Multiplying before dividing keeps the percent: 4999.90 of 20000 is
    // 4999 * 100 / 20000 = 24. The result is not capped at 100.
    return max == 0 ? 0 : int(calkowite(z.ILOSCPALIWA) * 100 / max);
}

QString TekstSonda(const TStanZbiornika &z)
{
    return z.SondaWylaczona ? QString() : QStringLiteral("tak");
}

QString TekstIlWgSond(const TStanZbiornika &z, bool wgWysokosci, const QDateTime &teraz)
{
    if (!z.DATA.isValid())
        return QStringLiteral(" brak ");
    // The absolute difference also catches a reading dated after 'teraz'. Exactly 7200 seconds
    // still shows the quantity, 7201 gives the warning.
    if (qAbs(z.DATA.secsTo(teraz)) > 120 * 60)
        return QStringLiteral(" !!! ");
    const std::optional<qint64> v = iloscSond(z, wgWysokosci);
    // A dated reading may still lack the chosen one of the two volumes.
    if (!v)
        return QStringLiteral(" brak ");
    return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), Currency::fromInt(*v));
}

// Both comparisons are strict, so a quantity equal to the alarm level raises nothing. A missing
// probe volume leaves the decision to the book quantity.
bool AlarmZbiornika(const TStanZbiornika &z, bool sondy, bool wgWysokosci)
{
    if (z.STANALARM > z.ILOSCPALIWA)
        return true;
    const std::optional<qint64> v = iloscSond(z, wgWysokosci);
    return sondy && v && z.STANALARM > Currency::fromInt(*v);
}

QList<TPartiaZbiornika> CzytajPartieZbiornika(const QSqlDatabase &db, qint32 magazynID)
{
    // Left joins keep a batch without a receipt line, with a purchase price of 0. Batches with a
    // negative quantity are listed too; those with a NULL one are not.
    db::SqlQuery q(db, QStringLiteral(
        "select m.nazwa, round(b.ilosc / 100, 4) ilosc, round(coalesce(b.cenasprzedazy, 0) / 100.0, 4) cenasprzedazy, "
        "round(coalesce(p.cenajed, 0) / 100, 4) cenazak, b.datapowstania, "
        "round(coalesce(b.iloscpoczatkowa, 0) / 100, 4) iloscpoczatkowa, "
        "coalesce((select w.wielkosc from poztow t join miaryzal w on w.id = t.reljedzjedspid where t.id = b.poztowid), 0) wielkosc "
        "from pozmag b left join magazyny m on m.id = b.magazynid left join pozdokprzych p on p.id = b.pozdokprzychid "
        "where b.magazynid = :m and b.ilosc <> 0 order by b.datapowstania, b.id"));
    q.bind(QStringLiteral(":m"), magazynID);
    q.run();
    QList<TPartiaZbiornika> l;
    while (q.next()) {
        TPartiaZbiornika p;
        p.NAZWA = q.text(QStringLiteral("nazwa"));
        p.ILOSC = q.currency(QStringLiteral("ilosc"));
        p.CENASPRZEDAZY = q.currency(QStringLiteral("cenasprzedazy"));
        p.CenaZak = q.currency(QStringLiteral("cenazak"));
        p.DATAPOWSTANIA = q.value(QStringLiteral("datapowstania")).toDateTime();
        p.IloscPoczatkowa = q.currency(QStringLiteral("iloscpoczatkowa"));
        p.Wielkosc = qint32(q.integer(QStringLiteral("wielkosc")));
        l << p;
    }
    return l;
}

QString TekstCenyZakupu(const TPartiaZbiornika &p)
{
    // Keeps a missing relation (0) out of the division below. A price of 5.20 with Wielkosc 1000
    // gives 0.0052, hence the four decimals there.
    if (p.Wielkosc < 1)
        return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), p.CenaZak);
    return sales::FormatFloatSep(QStringLiteral(",0.0000"), QLatin1Char(','),
                          p.CenaZak.dividedBy(Currency::fromInt(p.Wielkosc)));
}

// m_zegar is bound from m_srodowisko, so m_srodowisko has to stay declared before it in the class.
// Only a reference is kept: a clock passed in must outlive the module.
TModStanyZbiornikow::TModStanyZbiornikow(QSqlDatabase db, TStanyZbiornikowSrodowisko srodowisko)
    : m_db(std::move(db)), m_srodowisko(std::move(srodowisko)),
      m_zegar(m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock())
{
    // Both settings are read once; a later change shows only in a new module.
    m_sondy = m_srodowisko.SondyPodlaczone ? m_srodowisko.SondyPodlaczone() : forecourt::CzySondyPodlaczone();
    m_wgWysokosci =
        m_srodowisko.IlosciWgWysokosci ? m_srodowisko.IlosciWgWysokosci() : forecourt::CzyIlosciPalWgWysokosci();
}

bool TModStanyZbiornikow::Uruchom()
{
    if (!m_sondy)
        return true;
    const bool ok =
        m_srodowisko.ZlecOdczyt ? m_srodowisko.ZlecOdczyt(201) : forecourt::ZlecOdczytSond(201, true, nullptr);
    // The message also follows a failure reported by a supplied ZlecOdczyt, so that function need
    // not show one.
    if (!ok)
        forecourt::KomunikatBrakOdczytow();
    return ok;
}

// Asked anew at each call, unlike the two settings stored by the constructor.
bool TModStanyZbiornikow::RecznaAktualizacja() const
{
    return m_srodowisko.RecznaAktualizacja ? m_srodowisko.RecznaAktualizacja()
                                           : forecourt::TdmSondy::RecznaAktualizacjaOdczytowZSond();
}

} // namespace vask::warehouse
