#include "demo/demodiscounts.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"

#include <stdexcept>

namespace vask::demo {

int TillDiscounts(const QSqlDatabase &db)
{
    // Lines of receipts nobody invoiced, so that every document made of them
    // stays as it was; the price paid stays, the price before is higher.
    db::SqlQuery q(db, QStringLiteral(
        "update pozdokrozch p set"
        " rabatproc = case when p.id % 3 = 0 then 0 else 1 end,"
        " rabatwartosc = case when p.id % 3 = 0 then cast(:kwota as integer) else cast(:procent as integer) end,"
        " cenajednprzedrabatem = case when p.id % 3 = 0 then p.cenajed + cast(:kwota as integer)"
        "  else round(p.cenajed * 10000.0 / (10000 - cast(:procent as integer))) end,"
        " rabatreczny = case when p.id % 2 = 0 then 1 else 0 end, cenabazowa = 0"
        " from poztrsprz t, poztow g"
        " where t.id = p.poztransakcid and g.id = p.poztowid and g.typpoztow = 2 and t.typdok = 12"
        " and coalesce(t.dokwtornyid, 0) = 0 and coalesce(p.nagldokrozchid, 0) = 0 and p.cenajed > 0"
        " and p.id % 10 = 0"));
    q.bind(QStringLiteral(":kwota"), 50).bind(QStringLiteral(":procent"), 1000);
    q.run();
    return q.numRowsAffected();
}

int TillPremiums(const QSqlDatabase &db)
{
    db::SqlQuery q(db, QStringLiteral(
        "update pozdokrozch p set premiowany = 1, uzytkownikid = 0 from poztrsprz t, poztow g"
        " where t.id = p.poztransakcid and g.id = p.poztowid and g.typpoztow = 2 and t.typdok = 12"
        " and p.id % :co = 1"));
    q.bind(QStringLiteral(":co"), 7);
    q.run();
    return q.numRowsAffected();
}

void OfferedReports(const QSqlDatabase &db)
{
    TRegAccess global(std::make_shared<FixedSession>(db));
    if (!global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false)
        || !global.WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("Premiowane"), true)
        || !global.WriteBool(QStringLiteral("Raporty"), QStringLiteral("RapMatCeny"), true))
        throw std::runtime_error("Nie zapisano ustawień raportów");
}

int KordelCards(const QSqlDatabase &db, int &contractors)
{
    const QString nip = QStringLiteral("6772031481");
    db::SqlQuery f(db, QStringLiteral("select id from kontrahent where nip = :nip order by id limit 1"));
    f.bind(QStringLiteral(":nip"), nip);
    f.run();
    qint32 kordel = f.next() ? qint32(f.integer(QStringLiteral("id"))) : 0;
    if (kordel == 0) {
        db::SqlQuery w(db, QStringLiteral(
            "insert into kontrahent (id, aktywny, nazwa, nazwaskr, nip, miejscowosc, kodpoczt, ulicanumer, poczta,"
            " kodkraju, firma, rodzaj, typodbiorcy) values (0, 1, :nazwa, :skrot, :nip, :miasto, :kod, :ulica, :miasto2,"
            " 'PL', 1, 2, 1) returning id"));
        w.bind(QStringLiteral(":nazwa"), QStringLiteral("Kordel Logistyka Sp. z o.o."))
            .bind(QStringLiteral(":skrot"), QStringLiteral("Kordel"))
            .bind(QStringLiteral(":nip"), nip)
            .bind(QStringLiteral(":miasto"), QStringLiteral("Kraków"))
            .bind(QStringLiteral(":kod"), QStringLiteral("31-864"))
            .bind(QStringLiteral(":ulica"), QStringLiteral("Christo Botewa 12"))
            .bind(QStringLiteral(":miasto2"), QStringLiteral("Kraków"));
        w.run();
        w.next();
        kordel = qint32(w.integer(QStringLiteral("id")));
        ++contractors;
    }
    // Receipts of nobody in particular that carry a discount: the drivers
    // showed the firm's cards (five of them).
    db::SqlQuery q(db, QStringLiteral(
        "update nagltr n set kontrahid = :kordel, kontrahcard = :prefiks || lpad(cast(n.nagltrid % 5 + 1 as text), 8, '0')"
        " where coalesce(n.kontrahid, 0) = 0 and coalesce(n.nip, '') = '' and coalesce(n.kontrahcard, '') = ''"
        " and n.nagltrid % 2 = 0"
        " and exists (select 1 from pozdokrozch p where p.nagltrid = n.nagltrid and coalesce(p.rabatwartosc, 0) <> 0)"));
    q.bind(QStringLiteral(":kordel"), kordel).bind(QStringLiteral(":prefiks"), QStringLiteral("KRDL"));
    q.run();
    TRegAccess global(std::make_shared<FixedSession>(db));
    if (!global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false)
        || !global.WriteBool(QStringLiteral("Raporty\\Merkon"), QStringLiteral("Kordel"), true))
        throw std::runtime_error("Nie zapisano ustawienia raportu aktywności kasjerów");
    return q.numRowsAffected();
}

} // namespace vask::demo
