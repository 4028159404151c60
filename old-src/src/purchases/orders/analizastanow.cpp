/*
 * Works out how much of each article to order from its recent sales and its stock, saves the
 * figures and writes an HTML report with export lines. Analizuj runs one statement for all chosen
 * articles, turns each row into figures with figuryWiersza, saves them through zapiszWiersze and
 * then sorts the same list into report groups with GrupaArtykulu. Figury uses the same statement
 * and conversion for a single article and saves nothing. The time taken in the constructor sets
 * both sales windows and the stamps of the saved rows, so they agree however long the work takes.
 */
#include "purchases/orders/analizastanow.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "invoicing/elekdost.h"

namespace vask::purchases {

namespace {

const QString kSekcjaAnalizy = QStringLiteral("Komunikaty\\InteligentneDostawy");
const QString kLogAnalizy = QStringLiteral("mailZamowienia.log");

// Writes the default first when the value is missing, so that after one read the setting exists in
// the store and can be changed there. A value already present is not overwritten.
bool ustawBool(TRegAccess &g, const char *nazwa, bool domyslna)
{
    const QString n = QString::fromLatin1(nazwa);
    if (!g.ValueExists(kSekcjaAnalizy, n))
        g.WriteBool(kSekcjaAnalizy, n, domyslna);
    return g.ReadBool(kSekcjaAnalizy, n, domyslna);
}

int ustawInt(TRegAccess &g, const char *nazwa, int domyslna)
{
    const QString n = QString::fromLatin1(nazwa);
    if (!g.ValueExists(kSekcjaAnalizy, n))
        g.WriteInteger(kSekcjaAnalizy, n, domyslna);
    return g.ReadInteger(kSekcjaAnalizy, n, domyslna);
}

// A semicolon is the default separator of the export lines, so one inside a name could be read as
// a column break: "Sok; 1 l" becomes "Sok, 1 l".
QString bezSrednika(const QString &t)
{
    return t.trimmed().replace(QLatin1Char(';'), QLatin1Char(','));
}

// A quantity as few digits as it needs.
QString ilosc(Currency c)
{
    QString t = numtext::formatCurrency(c, QStringLiteral("0.0000"));
    // The loop ends as soon as the separator is gone, so zeros before it stay: 12.5000 gives 12.5,
    // while 100.0000 loses four zeros and the separator and stops at 100.
    while (t.contains(numtext::kDecimalSeparator) && (t.endsWith(QLatin1Char('0')) || t.endsWith(numtext::kDecimalSeparator)))
        t.chop(1);
    return t;
}

// The quotient of num and den, rounded to two decimals. Only the ratio counts, so two raw Currency
// values can be passed as they are, their common scale cancelling out. The 128-bit arguments leave
// room to multiply a raw amount by 100 first.
Currency round2(__int128 num, __int128 den)
{
    return RoundDecRatio(2, num, den);
}

// Picked by the number of the GrupaAnalizy value, like Html, Liczba and the running numbers in
// Analizuj, so the order here must follow that enum, with Zamawiane at 0. The texts are ready HTML
// and go into the report unescaped.
const char *const kNaglowkiGrup[4] = {
    "Artykuły zostały pogrupowane wg grup asortymentowych<br />Dodatkowo w załączniku znajduje się plik csv, który "
    "można otworzyć w dowolnym arkuszu kalkulacyjnym",
    "<font size=\"5\"><i><b>Artykuły niewymagające uzupełnienia</b></i></font><br />Artykuły niewymagające "
    "uzupełnienia ze względu na odpowiednią ilość na stanie magazynowym.<br /><br />",
    "<font size=\"5\"><i><b>Artykuły zalegające</b></i></font><br />Artykuły niesprzedawalne, które tylko zalegają na "
    "magazynie.<br /><br />",
    "<font size=\"5\"><i><b>Artykuły niepotrzebne</b></i></font><br />Artykuły niesprzedawalne oraz nie występujące na "
    "magazynie.<br /><br />",
};

// Starts a table and leaves it open for the rows made by wiersz. Both must get the same zGrupa, or
// the header and the rows differ in their number of cells.
QString naglowekTabeli(bool zGrupa)
{
    QString h = QStringLiteral("<table border=\"0\" cellspacing=\"2\" cellpadding=\"0\"><TBODY><tr class=\"tblheader\">"
                               "<th>Lp.</th><th>Nazwa towaru</th>");
    if (zGrupa)
        h += QStringLiteral("<th>Grupa</th>");
    h += QStringLiteral("<th>Ilość zamawiana</th><th>Ilość oczekiwana</th><th>Stan minimalny</th><th>Stan magazynowy</th>"
                        "<th>Kod</th><th>VAT</th><th>Cena netto</th><th>Dostawca</th></tr>");
    return h;
}

QString wiersz(const TFiguryArtykulu &f, int lp, bool zGrupa)
{
    auto td = [](const char *wyr, const QString &t) {
        return QStringLiteral("<td align=\"%1\">").arg(QString::fromLatin1(wyr)) + t + QStringLiteral("</td>");
    };
    QString r = lp % 2 ? QStringLiteral("<tr class=\"tbleven\">") : QStringLiteral("<tr class=\"tblodd\">");
    r += td("left", QString::number(lp)) + td("left", f.Nazwa.toHtmlEscaped());
    if (zGrupa)
        r += td("center", f.Grupa.toHtmlEscaped());
    r += td("center", ilosc(f.IloscBrakujaca)) + td("center", ilosc(f.IloscMax)) + td("center", ilosc(f.IloscMin))
         + td("center", ilosc(f.StanMag)) + td("center", QString::number(f.Vat)) + td("right", f.Kod.toHtmlEscaped())
         + td("right", numtext::formatCurrency(f.CenaZakupuNetto, QStringLiteral("0.00")))
         + td("left", f.Dostawca.toHtmlEscaped()) + QStringLiteral("</tr>");
    return r;
}

} // namespace

// The first test that holds decides, so their order matters. A shortage comes before everything;
// without one, a minimum or maximum other than 0 means enough is in stock. Example with windows of
// 21 and 28 days: 5 sold 25 days ago, nothing since and no stock give a minimum of 0 and a maximum
// of 5, so nothing is missing and the result is BrakKoniecznosci. An inactive article with no
// figures and no stock falls out of the report.
GrupaAnalizy GrupaArtykulu(const TFiguryArtykulu &f)
{
    if (f.IloscBrakujaca > Currency())
        return GrupaAnalizy::Zamawiane;
    if (f.IloscMax != Currency() || f.IloscMin != Currency())
        return GrupaAnalizy::BrakKoniecznosci;
    if (f.StanMag > Currency())
        return GrupaAnalizy::Zalegajace;
    return f.Aktywny ? GrupaAnalizy::Niepotrzebne : GrupaAnalizy::Zadna;
}

// Margin in percent of the net purchase price, or 0 without such a price, as there is nothing to
// divide by. With VAT of 23 the factor is 1.23, so a gross price of 12.30 is 10.00 net; against a
// purchase price of 8.00 that leaves 2.00, a margin of 25.00. The net price is rounded before the
// margin is taken.
Currency MarzaArtykulu(Currency cenaZakupuNetto, Currency cenaSprzedazyBrutto, qint32 vat)
{
    if (cenaZakupuNetto <= Currency())
        return Currency();
    const Currency czynnik = round2(100 + vat, 100);
    const Currency netto = round2(cenaSprzedazyBrutto.raw(), czynnik.raw());
    return round2(__int128((netto - cenaZakupuNetto).raw()) * 100, cenaZakupuNetto.raw());
}

TUstawieniaAnalizy CzytajUstawieniaAnalizy(TRegAccess &global)
{
    if (!global.KeyExists(kSekcjaAnalizy))
        global.CreateKey(QStringLiteral("Komunikaty"), QStringLiteral("InteligentneDostawy"));
    // These five values are only created when missing; they are not part of the returned settings.
    ustawBool(global, "FuncZamawiane", true);
    ustawBool(global, "FuncBrakKoniecznosci", false);
    ustawBool(global, "FuncZalegajace", false);
    ustawBool(global, "FuncNiepotrzebna", false);
    ustawBool(global, "Enabled", false);
    TUstawieniaAnalizy u;
    u.UzyjWymuszoneStanyMinMax = ustawBool(global, "UzyjWymuszoneStanyMinMax", false);
    // Both windows count days back from the start of the analysis. DzienMax has to be the longer
    // one: the statement reads only the sales of that window and takes the DzienMin sum from among
    // them.
    u.DzienMin = ustawInt(global, "DzienMin", 21);
    u.DzienMax = ustawInt(global, "DzienMax", 28);
    u.GrupowaniePoGrupach = ustawBool(global, "GrupowaniePoGrupach", true);
    u.StacjaID = global.ReadInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 0);
    u.Separator = global.ReadString(QStringLiteral("Zamowienia\\eksport"), QStringLiteral("ExSeparator"), QStringLiteral(";"));
    return u;
}

TAnalizaStanow::TAnalizaStanow(const QSqlDatabase &db, TUstawieniaAnalizy ustawienia, const Clock *zegar)
    : m_db(db), m_ust(std::move(ustawienia)), m_start((zegar ? *zegar : systemClock()).now())
{
}

TAnalizaStanow::~TAnalizaStanow() = default;

namespace {

// The figures of every article the condition picks, in one statement: both
// windows' sales (till lines of kinds 1, 3 and 12) summed per article in one
// pass over the long window's lines, the stock per article, the latest batch
// of each with its receipt and supplier. No statement per article.
QString sqlFigur(const QString &warunek, const QString &porzadek)
{
    // The condition and the order are pasted in as SQL, so they must be fixed text with the values
    // left to parameters, and porzadek brings its own leading space. Each caller has to bind
    // :odMin and :odMax. The joined subqueries give at most one row per article, so they multiply
    // neither rows nor sums. The bar code is the article's own, else its latest one in
    // kodkreskowy, else '0'. Batch prices are stored in hundredths, hence the division by 100.0.
    return QStringLiteral(
        "select p.id, coalesce(p.grupaid, 0) as grupaid, p.nazwa, coalesce(g.nazwa, '') as grupa, m.nazwaskr as jednostka,"
        " p.indtow, p.sww, coalesce(p.centralaid, 0) as centralaid, coalesce(p.aktywny, 0) as aktywny,"
        " coalesce(p.stanmin, 0) as stanmin, coalesce(p.stanmax, 0) as stanmax, coalesce(v.wartosc, 0) as vat,"
        " coalesce(nullif(trim(p.kodkresk), ''), (select k.kodkresk from kodkreskowy k where k.tableid = 2 and"
        " k.recid = p.id order by k.data desc nulls last, k.id desc limit 1), '0') as kod,"
        " coalesce(s.sprzmin, 0) as sprzmin, coalesce(s.sprzmax, 0) as sprzmax, coalesce(st.stanmag, 0) as stanmag,"
        " o.cenazak, o.cenasprz, o.dostawca "
        "from poztow p left join grupypoztow g on g.id = p.grupaid left join miary m on m.id = p.jednzakupuid"
        " left join vat v on v.id = p.vatid"
        " left join (select r.poztowid, sum(r.ilosc) filter (where t.data >= :odMin) as sprzmin, sum(r.ilosc) as sprzmax"
        "  from pozdokrozch r join poztrsprz t on t.id = r.poztransakcid"
        "  where t.typdok in (1, 3, 12) and t.data >= :odMax group by r.poztowid) s on s.poztowid = p.id"
        " left join (select b.poztowid, sum(b.ilosc) as stanmag from pozmag b group by b.poztowid) st"
        "  on st.poztowid = p.id"
        " left join (select distinct on (b.poztowid) b.poztowid, coalesce(d.cenajed, 0) / 100.0 as cenazak,"
        "  coalesce(b.cenasprzedazy, 0) / 100.0 as cenasprz, k.nazwa as dostawca from pozmag b"
        "  left join pozdokprzych d on d.id = b.pozdokprzychid left join nagldokprzych n on n.id = d.nagldokprzychid"
        "  left join kontrahent k on k.id = n.kontrahid and n.kontrahid <> 0"
        "  order by b.poztowid, b.datapowstania desc nulls last, b.id desc) o on o.poztowid = p.id "
        "where ") + warunek + porzadek;
}

} // namespace

TFiguryArtykulu TAnalizaStanow::figuryWiersza(const db::SqlQuery &q) const
{
    TFiguryArtykulu f;
    f.PozTowID = qint32(q.integer(QStringLiteral("id")));
    f.GrupaID = qint32(q.integer(QStringLiteral("grupaid")));
    f.Nazwa = bezSrednika(q.text(QStringLiteral("nazwa")));
    f.Grupa = q.text(QStringLiteral("grupa")).trimmed();
    f.Jednostka = bezSrednika(q.text(QStringLiteral("jednostka")));
    if (f.Jednostka.isEmpty())
        f.Jednostka = QStringLiteral("Szt");
    f.IndTowaru = bezSrednika(q.text(QStringLiteral("indtow")));
    f.Kod = q.text(QStringLiteral("kod")).trimmed();
    f.SWW = q.text(QStringLiteral("sww")).trimmed();
    f.CentralaID = qint32(q.integer(QStringLiteral("centralaid")));
    f.Aktywny = q.integer(QStringLiteral("aktywny")) != 0;
    // The rate is stored in hundredths of a percent and rounded to a whole one: 2300 becomes 23.
    f.Vat = qint32(RoundDecRatio(0, q.integer(QStringLiteral("vat")), 100).raw() / Currency::kScale);
    f.IloscSprzMin = q.currency(QStringLiteral("sprzmin"));
    f.IloscSprzMax = q.currency(QStringLiteral("sprzmax"));
    f.StanMag = q.currency(QStringLiteral("stanmag"));
    f.CenaZakupuNetto = q.currency(QStringLiteral("cenazak"));
    f.CenaSprzedazyBrutto = q.currency(QStringLiteral("cenasprz"));
    f.Dostawca = q.text(QStringLiteral("dostawca")).trimmed();
    const Currency stanMin = q.currency(QStringLiteral("stanmin"));
    const Currency stanMax = q.currency(QStringLiteral("stanmax"));
    f.IloscMin = f.IloscSprzMin;
    f.IloscMax = f.IloscSprzMax;
    // A forced minimum can only raise the sales figure and a forced maximum can only lower it; 0
    // means not set. With 10 sold in the short window, 14 in the long one, and forced values of 12
    // and 13, the figures become 12 and 13.
    if (m_ust.UzyjWymuszoneStanyMinMax && stanMin > Currency())
        f.IloscMin = std::max(stanMin, f.IloscSprzMin);
    if (m_ust.UzyjWymuszoneStanyMinMax && stanMax > Currency())
        f.IloscMax = std::min(stanMax, f.IloscSprzMax);
    // A window without a sale asks for nothing.
    if (f.IloscSprzMin == Currency())
        f.IloscMin = Currency();
    if (f.IloscSprzMax == Currency())
        f.IloscMax = Currency();
    // The order fills the stock up to the higher figure, but only once it has dropped below the
    // minimum. With 12 and 13 as figures, a stock of 4 asks for 9 and a stock of 12 for nothing.
    // The higher one is taken because a forced maximum can lie below the minimum: minimum 10,
    // maximum 5 and stock 4 give 6. A forced minimum without sales in the short window has been
    // set back to 0 by now.
    f.IloscBrakujaca = f.StanMag < f.IloscMin ? std::max(f.IloscMax, f.IloscMin) - f.StanMag : Currency();
    f.Marza = MarzaArtykulu(f.CenaZakupuNetto, f.CenaSprzedazyBrutto, f.Vat);
    return f;
}

// Takes an article of whatever kind, without the typpoztow condition of Analizuj. An id that finds
// no row gives a default TFiguryArtykulu.
TFiguryArtykulu TAnalizaStanow::Figury(qint32 pozTowId) const
{
    db::SqlQuery q(m_db, sqlFigur(QStringLiteral("p.id = :id"), QString()));
    q.bind(QStringLiteral(":odMin"), m_start.addDays(-m_ust.DzienMin))
        .bind(QStringLiteral(":odMax"), m_start.addDays(-m_ust.DzienMax))
        .bind(QStringLiteral(":id"), pozTowId);
    q.run();
    return q.next() ? figuryWiersza(q) : TFiguryArtykulu{};
}

void TAnalizaStanow::zapiszWiersze(const std::vector<TFiguryArtykulu> &wiersze, TWynikAnalizy &w)
{
    if (wiersze.empty())
        return;
    // These become the columns of unnest, where the same index in each list belongs to one
    // article. The loop must therefore add one entry to all eleven; unnest would fill a shorter
    // list with nulls.
    QList<qint32> id, grupa, vat;
    QList<Currency> smax, smin, sakt, szam, sprz, czak, csprz, marza;
    for (const TFiguryArtykulu &f : wiersze) {
        id << f.PozTowID;
        grupa << f.GrupaID;
        vat << f.Vat;
        smax << f.IloscMax;
        smin << f.IloscMin;
        sakt << f.StanMag;
        szam << f.IloscBrakujaca;
        sprz << f.IloscSprzMax;
        czak << f.CenaZakupuNetto;
        csprz << f.CenaSprzedazyBrutto;
        marza << f.Marza;
    }
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        // The keys drawn here, the sequence first moved past the table's
        // highest once for the set: the key trigger would look the highest
        // up again for every row.
        db::SqlQuery(m_db, QStringLiteral(
            "select setval('seq_analitykapoztow', t.m) from (select max(id) as m from analitykapoztow) t"
            " where t.m >= (select last_value from seq_analitykapoztow)")).run();
        // Every article's row in one statement: updated where the article
        // has its row, inserted otherwise.
        db::SqlQuery q(m_db, QStringLiteral(
            "with d as (select * from unnest(:poztowid::integer[], :grupaid::integer[], :stanmax::numeric[],"
            " :stanmin::numeric[], :stanakt::numeric[], :stanzam::numeric[], :iloscsprz::numeric[], :cenazak::numeric[],"
            " :cenasprz::numeric[], :vat::integer[], :marza::numeric[]) as d(poztowid, grupaid, stanmax, stanmin, stanakt,"
            " stanzam, iloscsprz, cenazak, cenasprz, vat, marza)),"
            " z as (update analitykapoztow a set grupaid = d.grupaid, stanmax = d.stanmax, stanmin = d.stanmin,"
            " stanakt = d.stanakt, stanzam = d.stanzam, iloscsprz = d.iloscsprz, datah = :datah,"
            " datastart = :datastart, dataend = :dataend, cenazakupnetto = d.cenazak,"
            " cenasprzbrutto = d.cenasprz, vatprocent = d.vat, marza = d.marza"
            " from d where a.rodzaj = 1 and a.poztowid = d.poztowid returning a.poztowid) "
            "insert into analitykapoztow (id, rodzaj, poztowid, grupaid, stanmax, stanmin, stanakt, stanzam, iloscsprz,"
            " datah, datastart, dataend, cenazakupnetto, cenasprzbrutto, vatprocent, marza)"
            " select nextval('seq_analitykapoztow'), 1, d.poztowid, d.grupaid, d.stanmax, d.stanmin, d.stanakt, d.stanzam, d.iloscsprz, :datah,"
            " :datastart, :dataend, d.cenazak, d.cenasprz, d.vat, d.marza from d"
            " where not exists (select 1 from z where z.poztowid = d.poztowid)"));
        q.bindArray(QStringLiteral(":poztowid"), id)
            .bindArray(QStringLiteral(":grupaid"), grupa)
            .bindArray(QStringLiteral(":stanmax"), smax)
            .bindArray(QStringLiteral(":stanmin"), smin)
            .bindArray(QStringLiteral(":stanakt"), sakt)
            .bindArray(QStringLiteral(":stanzam"), szam)
            .bindArray(QStringLiteral(":iloscsprz"), sprz)
            .bindArray(QStringLiteral(":cenazak"), czak)
            .bindArray(QStringLiteral(":cenasprz"), csprz)
            .bindArray(QStringLiteral(":vat"), vat)
            .bindArray(QStringLiteral(":marza"), marza)
            .bind(QStringLiteral(":datah"), m_start)
            .bind(QStringLiteral(":datastart"), m_start.addDays(-m_ust.DzienMin))
            .bind(QStringLiteral(":dataend"), m_start.addDays(-m_ust.DzienMax));
        q.run();
        tx.commitOrThrow();
        // Counted only after the commit, so a set that failed adds nothing and its rows are not
        // counted twice by the pass below.
        w.Zapisane += int(wiersze.size());
        return;
    } catch (const std::exception &e) {
        // Rolled back whole: each row on its own, so that only the rows that
        // cannot be written are lost (and logged).
        AppendLogLine(QStringLiteral("std::exception - oqAnalitykaPozTow.Zbiorczo - ") + QString::fromUtf8(e.what()),
                      kLogAnalizy);
    }
    for (const TFiguryArtykulu &f : wiersze)
        zapiszWiersz(f, w);
}

// Used when the whole set could not be saved: each article gets its own transaction, so an error
// costs only its row. Unlike the set statement, the insert names no id and leaves the key to the
// table's trigger.
void TAnalizaStanow::zapiszWiersz(const TFiguryArtykulu &f, TWynikAnalizy &w)
{
    const char *etap = " - oqAnalitykaPozTow.Edit - ";
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        // The statement in m_zmien is kept between calls, so every parameter is bound again for
        // each article; one left out could carry the previous article's value.
        auto wiaz = [&](db::SqlQuery &q) {
            q.bind(QStringLiteral(":poztowid"), f.PozTowID)
                .bind(QStringLiteral(":grupaid"), f.GrupaID)
                .bind(QStringLiteral(":stanmax"), f.IloscMax)
                .bind(QStringLiteral(":stanmin"), f.IloscMin)
                .bind(QStringLiteral(":stanakt"), f.StanMag)
                .bind(QStringLiteral(":stanzam"), f.IloscBrakujaca)
                .bind(QStringLiteral(":iloscsprz"), f.IloscSprzMax)
                .bind(QStringLiteral(":datah"), m_start)
                .bind(QStringLiteral(":datastart"), m_start.addDays(-m_ust.DzienMin))
                .bind(QStringLiteral(":dataend"), m_start.addDays(-m_ust.DzienMax))
                .bind(QStringLiteral(":cenazak"), f.CenaZakupuNetto)
                .bind(QStringLiteral(":cenasprz"), f.CenaSprzedazyBrutto)
                .bind(QStringLiteral(":vat"), f.Vat)
                .bind(QStringLiteral(":marza"), f.Marza);
        };
        // Updated when the article has its row, inserted otherwise: one
        // statement.
        if (!m_zmien)
            m_zmien = std::make_unique<db::SqlQuery>(m_db, QStringLiteral(
                "with z as (update analitykapoztow set grupaid = :grupaid, stanmax = :stanmax, stanmin = :stanmin,"
                " stanakt = :stanakt, stanzam = :stanzam, iloscsprz = :iloscsprz, datah = :datah,"
                " datastart = :datastart, dataend = :dataend, cenazakupnetto = :cenazak,"
                " cenasprzbrutto = :cenasprz, vatprocent = :vat, marza = :marza"
                " where rodzaj = 1 and poztowid = :poztowid returning id) "
                "insert into analitykapoztow (rodzaj, poztowid, grupaid, stanmax, stanmin, stanakt, stanzam, iloscsprz,"
                " datah, datastart, dataend, cenazakupnetto, cenasprzbrutto, vatprocent, marza)"
                " select 1, :poztowid, :grupaid, :stanmax, :stanmin, :stanakt, :stanzam, :iloscsprz, :datah, :datastart,"
                " :dataend, :cenazak, :cenasprz, :vat, :marza where not exists (select 1 from z)"));
        db::SqlQuery &u = *m_zmien;
        wiaz(u);
        u.run();
        tx.commitOrThrow();
        ++w.Zapisane;
    } catch (const std::exception &e) {
        // One article's row is lost; the analysis goes on.
        AppendLogLine(QStringLiteral("std::exception") + QString::fromLatin1(etap) + QString::fromUtf8(e.what()),
                      kLogAnalizy);
    }
}

TWynikAnalizy TAnalizaStanow::Analizuj(bool tylkoZeStanem)
{
    QString warunek = QStringLiteral("p.typpoztow in (2, 4)");
    if (tylkoZeStanem)
        warunek += QStringLiteral(" and exists (select 1 from pozmag b join pozdokprzych d on d.id = b.pozdokprzychid"
                                  " where b.poztowid = p.id and b.ilosc > 0)");
    // The loop below opens a new table whenever the group changes, so sorting by group keeps the
    // articles of a group together. Those without a group come first.
    db::SqlQuery q(m_db, sqlFigur(warunek, m_ust.GrupowaniePoGrupach
                                               ? QStringLiteral(" order by g.nazwa nulls first, p.nazwa, p.id")
                                               : QStringLiteral(" order by p.nazwa, p.id")));
    q.bind(QStringLiteral(":odMin"), m_start.addDays(-m_ust.DzienMin))
        .bind(QStringLiteral(":odMax"), m_start.addDays(-m_ust.DzienMax));
    q.run();
    std::vector<TFiguryArtykulu> artykuly;
    while (q.next())
        artykuly.push_back(figuryWiersza(q));

    TWynikAnalizy w;
    int lp[4] = {0, 0, 0, 0};
    QString grupaZam;
    bool pierwszyZam = true;
    std::vector<TFiguryArtykulu> doZapisu;
    for (const TFiguryArtykulu &f : artykuly) {
        // An article with all six figures at zero gets no row in analitykapoztow, but it still
        // goes through the report loop, where it counts as Niepotrzebne if active.
        const bool nic = f.IloscMax == Currency() && f.IloscMin == Currency() && f.StanMag == Currency()
                         && f.IloscBrakujaca == Currency() && f.IloscSprzMax == Currency()
                         && f.CenaZakupuNetto == Currency();
        if (!nic)
            doZapisu.push_back(f);
    }
    zapiszWiersze(doZapisu, w);
    for (const TFiguryArtykulu &f : artykuly) {
        const GrupaAnalizy g = GrupaArtykulu(f);
        if (g == GrupaAnalizy::Zadna)
            continue;
        const int n = int(g);
        QString &html = w.Html[n];
        if (g == GrupaAnalizy::Zamawiane) {
            if (pierwszyZam)
                html += QString::fromUtf8(kNaglowkiGrup[0]);
            // The flag is needed besides the comparison: articles without a group come first and
            // have an empty Grupa, equal to the initial grupaZam, so their rows would otherwise
            // have no table.
            if (pierwszyZam || f.Grupa != grupaZam) {
                // A running number above 0 means that the previous group's table is still open.
                // The numbers restart with each group, while Liczba counts across all of them.
                if (lp[0] > 0)
                    html += QStringLiteral("</tbody></table>");
                lp[0] = 0;
                html += QStringLiteral("<br /><br /><font color=\"black\" size=\"4\"><B><I>") + f.Grupa.toHtmlEscaped()
                        + QStringLiteral("</I></B><BR></font>") + naglowekTabeli(false);
            }
            pierwszyZam = false;
            grupaZam = f.Grupa;
            html += wiersz(f, ++lp[0], false);
            // Matters for Kod, since the name and the unit had their semicolons turned into commas
            // in figuryWiersza. Only articles to be ordered get an export line.
            auto spacja = [](QString t) { return t.replace(QLatin1Char(';'), QLatin1Char(' ')); };
            TElekDostEksport::Zamowienie_PrzygotujPozycje(w.LinieEksportu, spacja(f.Nazwa), spacja(f.Kod),
                                                          spacja(f.Jednostka), f.IloscBrakujaca, f.CenaZakupuNetto,
                                                          Currency(), f.SWW, Currency::fromInt(f.Vat), f.IndTowaru,
                                                          m_ust.StacjaID, f.CentralaID, m_ust.Separator);
        } else {
            // The heading and the table start with the first article, so a group without articles
            // leaves its Html empty.
            if (lp[n] == 0)
                html += QString::fromUtf8(kNaglowkiGrup[n]) + naglowekTabeli(true);
            html += wiersz(f, ++lp[n], true);
        }
        ++w.Liczba[n];
    }
    return w;
}

} // namespace vask::purchases
