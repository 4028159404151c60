// Weight codes and scale numbers, GTU markers and selling seasons of the
// goods import: data that hangs on goods the goods step brought in.
#include "core/util/rounding.h"
#include "headoffice/imppoztowkroki.h"
#include "headoffice/imppoztowlookups.h"

#include <stdexcept>

namespace vask::headoffice {

namespace {

// These are the tableid values shared by the head office's kodkreskowyakt and the station's
// kodkreskowy. Codes of the first kind belong to no goods and are stored with recid 0.
constexpr int kKodyBezTowaru = 110; // RECID 0
constexpr int kKodyWagowe = 111;
constexpr int kNumeryWagi = 112;

// Builds the column list for the twenty markers: the prefix "g." gives g.gtu1, g.gtu2 and so on to
// g.gtu20. Imp_GTU has its own loops up to 20, which must change together with this one.
QString kolumnyGTU(const QString &przedrostek)
{
    QStringList k;
    for (int i = 1; i <= 20; ++i)
        k << przedrostek + QStringLiteral("gtu%1").arg(i);
    return k.join(QStringLiteral(", "));
}

} // namespace

// Copies changed codes of three kinds to the station, matched on the head-office key in
// centralaid: an inactive code deletes its local row, an active one updates or inserts it. It has
// to run after the goods step, because GetPozTowLocalId can only find goods already saved here.
void TKrokiTowarow::Imp_KodyWagowe(TImpPozTowFromCentrala &m)
{
    // One time is read up front and stamped on every row this call writes; without a local
    // connection the zero date takes its place.
    const QDateTime teraz = m.GetConnectedToLocal() ? m.PobierzCzasZCentrali() : ZeroDate();
    // The >= takes in codes stamped exactly with the import-from date, so two runs may read the
    // same code. Null flags become 0, so a code with no aktywny counts as inactive. Sorting by
    // datah applies the oldest change first.
    db::SqlQuery c(m.OraSessionCentrala, QStringLiteral("select kodkreskowyid, recid, kod, coalesce(aktywny, 0) as aktywny,"
                                                        " coalesce(ilosc, 0) as ilosc, coalesce(opcje, 0) as opcje,"
                                                        " coalesce(dodid, 0) as dodid from kodkreskowyakt"
                                                        " where tableid = :t and datah >= :od order by datah, kodkreskowyid"));
    for (const int tabela : {kKodyBezTowaru, kKodyWagowe, kNumeryWagi}) {
        c.bind(QStringLiteral(":t"), tabela).bind(QStringLiteral(":od"), m.ImportujOdDaty()).run();
        while (c.next()) {
            const qint64 klucz = c.integer(QStringLiteral("kodkreskowyid"));
            const qint64 aktywny = c.integer(QStringLiteral("aktywny"));
            qint64 towar = 0;
            // Kind 110 counts as having its goods although towar stays 0, so the look-up and the
            // insert below use recid = 0. For the other kinds recid is a head-office key that must
            // first be translated.
            bool jestTowar = tabela == kKodyBezTowaru;
            if (tabela != kKodyBezTowaru) {
                towar = m.GetPozTowLocalId(c.integer(QStringLiteral("recid")));
                jestTowar = towar != 0;
            }
            // Without a local goods the code is looked for by its head-office key alone.
            db::SqlQuery &lok = sql(m, jestTowar ? QStringLiteral("select id from kodkreskowy where tableid = :t and recid = :r"
                                                                  " and centralaid = :c order by id limit 1")
                                                 : QStringLiteral("select id from kodkreskowy where tableid = :t and centralaid = :c"
                                                                  " order by id limit 1"));
            lok.bind(QStringLiteral(":t"), tabela).bind(QStringLiteral(":c"), klucz);
            if (jestTowar)
                lok.bind(QStringLiteral(":r"), towar);
            lok.run();
            const qint64 lokalny = lok.next() ? lok.integer(QStringLiteral("id")) : 0;
            if (lokalny != 0 && aktywny == 0) {
                db::SqlQuery &del = sql(m, QStringLiteral("delete from kodkreskowy where id = :id"));
                del.bind(QStringLiteral(":id"), lokalny).run();
                continue;
            }
            // Only an exact 1 creates a row, while only 0 deletes one: with aktywny = 2 a known
            // code is still updated, but an unknown one is skipped.
            if (lokalny == 0 && aktywny != 1)
                continue;
            // The update leaves recid and centralaid alone. They are written on insert only, so :r
            // and :c are bound just for that statement and :id just for the update.
            db::SqlQuery &zapis = sql(m, lokalny != 0 ? QStringLiteral("update kodkreskowy set kodkresk = :k, tableid = :t, ilosc = :i,"
                                                                       " opcje = :o, dodid = :d, data = :data where id = :id")
                                                      : QStringLiteral("insert into kodkreskowy (id, tableid, kodkresk, ilosc, dodid,"
                                                                       " recid, centralaid, data, opcje)"
                                                                       " values (0, :t, :k, :i, :d, :r, :c, :data, :o)"));
            zapis.bind(QStringLiteral(":k"), c.text(QStringLiteral("kod")))
                .bind(QStringLiteral(":t"), tabela)
                .bind(QStringLiteral(":i"), CurrRawToInt(c.currency(QStringLiteral("ilosc"))))
                .bind(QStringLiteral(":o"), c.integer(QStringLiteral("opcje")))
                .bind(QStringLiteral(":d"), lokalny != 0 ? c.integer(QStringLiteral("dodid")) : 0)
                .bind(QStringLiteral(":data"), teraz);
            if (lokalny != 0)
                zapis.bind(QStringLiteral(":id"), lokalny);
            else if (jestTowar)
                zapis.bind(QStringLiteral(":c"), klucz).bind(QStringLiteral(":r"), towar);
            else // a scale number of a goods the station lacks is kept without it
                zapis.bind(QStringLiteral(":c"), klucz).bindNull(QStringLiteral(":r"), QMetaType::fromType<qint64>());
            // The two keys in the message tell which write failed: a first value of 0 means an
            // insert, anything else the local row being updated. The exception ends the step, so
            // later codes and kinds are not processed.
            if (!zapis.exec())
                throw std::runtime_error(QStringLiteral("Insert error:\r\noqL_KodKreskEx[ID]: %1\r\noqC_KodKreskExAll[KodKreskowyID]: %2")
                                             .arg(lokalny)
                                             .arg(klucz)
                                             .toStdString()
                                         + " " + zapis.error().message.toStdString());
        }
    }
}

// Copies the markers of changed goods, one row per goods under its local key. A grupa of 0 lifts
// the group limit. An error is added to the error text and raised again, so goodsPhase, which
// records what it catches, adds a second entry for the same failure.
void TKrokiTowarow::Imp_GTU(TImpPozTowFromCentrala &m, qint32 grupa)
{
    try {
        // The goods created by this run take their markers whatever their change date.
        db::SqlQuery c(m.OraSessionCentrala,
                       QStringLiteral("select g.poztowid, %1 from gtu g where (g.datah > :od or g.poztowid = any(cast(:nowe as bigint[])))"
                                      " and (cast(:gr as integer) = 0 or exists (select 1 from poztowakt a where a.poztowid = g.poztowid"
                                      " and a.poztowgrupaid = :gr)) order by g.datah, g.poztowid")
                           .arg(kolumnyGTU(QStringLiteral("g."))));
        // m_noweTowary is compared with g.poztowid, so it must hold head-office keys, not local
        // ones. An empty array matches no row and leaves the decision to the date.
        c.bind(QStringLiteral(":od"), m.ImportujOdDaty()).bindArray(QStringLiteral(":nowe"), m_noweTowary).bind(QStringLiteral(":gr"), grupa);
        c.run();
        QStringList wartosci;
        QStringList zmiany;
        // For i = 3 this adds the placeholder :g3 and the assignment gtu3 = excluded.gtu3.
        for (int i = 1; i <= 20; ++i) {
            wartosci << QStringLiteral(":g%1").arg(i);
            zmiany << QStringLiteral("gtu%1 = excluded.gtu%1").arg(i);
        }
        // The conflict clause needs a unique index on the station's gtu.poztowid. With it, a goods
        // that already has a row takes all twenty new values instead of raising a duplicate error.
        const QString zapisText = QStringLiteral("insert into gtu (poztowid, %1) values (:p, %2) on conflict (poztowid) do update set %3")
                                      .arg(kolumnyGTU(QString()), wartosci.join(QStringLiteral(", ")), zmiany.join(QStringLiteral(", ")));
        while (c.next()) {
            const qint64 towar = m.GetPozTowLocalId(c.integer(QStringLiteral("poztowid")));
            // Goods without a local copy are passed over with no log line and no error, unlike in
            // ImpSEASONALITY.
            if (towar == 0)
                continue;
            db::SqlQuery &zapis = sql(m, zapisText);
            zapis.bind(QStringLiteral(":p"), towar);
            for (int i = 1; i <= 20; ++i)
                zapis.bind(QStringLiteral(":g%1").arg(i), c.integer(QStringLiteral("gtu%1").arg(i)));
            zapis.run();
        }
    } catch (const std::exception &e) {
        m.DodajBlad(QStringLiteral("Imp_GTU ") + TekstWyjatku(e));
        throw;
    }
}

bool TKrokiTowarow::CzyProduktIstnieje(TImpPozTowFromCentrala &m, qint64 key)
{
    return m.GetPozTowLocalId(key) != 0;
}

// Brings over the seasons changed after the season date. Products missing at the station are
// collected and raised as one error after the loop, when the other seasons have been handled. That
// error keeps seasonality() from moving the season date on, so the next run reads the same seasons
// again and can take the skipped ones once their product has arrived.
void TKrokiTowarow::ImpSEASONALITY(TImpPozTowFromCentrala &m)
{
    db::SqlQuery c(m.OraSessionCentrala, QStringLiteral("select id, product_id, coalesce(active, 0) as active, month_from, day_from,"
                                                        " month_to, day_to, version_date, creation_date from seasonality_product"
                                                        " where version_date > :od order by version_date, id"));
    c.bind(QStringLiteral(":od"), m.ImpSeasionality()).run();
    QStringList brakujace;
    while (c.next()) {
        const qint64 produkt = c.integer(QStringLiteral("product_id"));
        // One product without a local copy does not hold back the others.
        if (!CzyProduktIstnieje(m, produkt)) {
            const QString tekst = QStringLiteral("Produkt o globalnym ID = %1 nie istnieje.").arg(produkt);
            m.ImpCentralaLog(tekst);
            brakujace << tekst;
            continue;
        }
        db::SqlQuery &lok = sql(m, QStringLiteral("select id from seasonality_product where global_id = :g order by id limit 1"));
        lok.bind(QStringLiteral(":g"), c.integer(QStringLiteral("id"))).run();
        const qint64 lokalny = lok.next() ? lok.integer(QStringLiteral("id")) : 0;
        const bool aktywny = c.integer(QStringLiteral("active")) != 0;
        if (lokalny != 0 && !aktywny) {
            db::SqlQuery &del = sql(m, QStringLiteral("delete from seasonality_product where id = :id"));
            del.bind(QStringLiteral(":id"), lokalny).run();
            continue;
        }
        if (!aktywny)
            continue;
        db::SqlQuery &zapis =
            sql(m, lokalny != 0 ? QStringLiteral("update seasonality_product set month_from = :mf, day_from = :df, month_to = :mt,"
                                                 " day_to = :dt, version_date = :v where id = :id")
                                : QStringLiteral("insert into seasonality_product (id, global_id, product_id, month_from, day_from,"
                                                 " month_to, day_to, version_date, creation_date)"
                                                 " values (:id, :g, :p, :mf, :df, :mt, :dt, :v, coalesce(cast(:cr as timestamp), localtimestamp))"));
        // Both statements have an :id, so it is bound before the branch; an insert gets 0 there.
        zapis.bind(QStringLiteral(":id"), lokalny)
            .bind(QStringLiteral(":mf"), c.integer(QStringLiteral("month_from")))
            .bind(QStringLiteral(":df"), c.integer(QStringLiteral("day_from")))
            .bind(QStringLiteral(":mt"), c.integer(QStringLiteral("month_to")))
            .bind(QStringLiteral(":dt"), c.integer(QStringLiteral("day_to")))
            .bind(QStringLiteral(":v"), c.value(QStringLiteral("version_date")));
        // The season is stored under the station's own goods key, which the CzyProduktIstnieje
        // check above has shown to exist. A null creation_date falls back to the station
        // database's local time.
        if (lokalny == 0)
            zapis.bind(QStringLiteral(":g"), c.integer(QStringLiteral("id")))
                .bind(QStringLiteral(":p"), m.GetPozTowLocalId(produkt))
                .bind(QStringLiteral(":cr"), c.value(QStringLiteral("creation_date")));
        zapis.run();
    }
    if (!brakujace.isEmpty())
        throw std::runtime_error(brakujace.join(QLatin1Char(' ')).toStdString());
}

} // namespace vask::headoffice
