/*
 * Keeps the lists of goods each supplier delivers, held in pt2dostawcy as pairs of goods and
 * supplier with the supplier's code and a maximum purchase price. The list is read by Pozycje,
 * edited one pair at a time, or filled in bulk from past deliveries by PrzypiszZDostaw, whose
 * month count MiesiaceWstecz can parse from text. Nothing is cached, so each call works on the
 * current rows, and no method here opens a transaction.
 */
#include "purchases/orders/towarydostawcow.h"

#include "db/sql/sqlquery.h"

namespace vask::purchases {

namespace {

// The statements write :k out themselves, so this name must stay the same as theirs.
const QString kParam = QStringLiteral(":k");

} // namespace

std::vector<TDostawcaListy> TTowaryDostawcow::Dostawcy(qint32 grupaId) const
{
    // A null rodzaj counts as 0 and fails the test of the lowest bit; 1 and 3 pass, 2 does not.
    // With a group of 0 or less, contractors without a group are included, while those with a
    // negative one stay out.
    db::SqlQuery q(m_db, QStringLiteral(
                             "select id, nazwa, nip, logo, miejscowosc from kontrahent "
                             "where coalesce(aktywny, 0) <> 0 and vxl_bit_and(coalesce(rodzaj, 0), 1) <> 0"
                             " and (case when :g > 0 then gk_id = :g else coalesce(gk_id, 0) >= 0 end) "
                             "order by nazwa, id"));
    q.bind(QStringLiteral(":g"), grupaId);
    q.run();
    std::vector<TDostawcaListy> lista;
    while (q.next()) {
        TDostawcaListy d;
        d.ID = q.value(QStringLiteral("id")).toInt();
        d.Nazwa = q.text(QStringLiteral("nazwa")).trimmed();
        d.NIP = q.text(QStringLiteral("nip")).trimmed();
        d.Logo = q.text(QStringLiteral("logo")).trimmed();
        d.Miejscowosc = q.text(QStringLiteral("miejscowosc")).trimmed();
        lista.push_back(std::move(d));
    }
    return lista;
}

std::vector<TPozycjaDostawcy> TTowaryDostawcow::Pozycje(qint32 kontrahId, qint32 dzialId) const
{
    // The left join keeps goods that have no purchase unit. A department of 0 or less means all
    // departments.
    db::SqlQuery q(m_db, QStringLiteral(
                             "select p.id, p.nazwa, p.indtow, m.nazwaskr as jedzak, d.koddost, d.maxcenazak "
                             "from pt2dostawcy d join poztow p on p.id = d.poztowid "
                             "left join miary m on m.id = p.jednzakupuid "
                             "where d.kontrahid = :k and (:dz <= 0 or p.dzialid = :dz) order by p.nazwa, p.id"));
    q.bind(kParam, kontrahId).bind(QStringLiteral(":dz"), dzialId);
    q.run();
    std::vector<TPozycjaDostawcy> lista;
    while (q.next()) {
        TPozycjaDostawcy p;
        p.PozTowID = q.value(QStringLiteral("id")).toInt();
        p.Nazwa = q.text(QStringLiteral("nazwa")).trimmed();
        p.Indeks = q.text(QStringLiteral("indtow")).trimmed();
        p.JedZak = q.text(QStringLiteral("jedzak")).trimmed();
        p.KodDost = q.text(QStringLiteral("koddost")).trimmed();
        p.MaxCenaZak = q.currency(QStringLiteral("maxcenazak"));
        lista.push_back(std::move(p));
    }
    return lista;
}

WynikDodania TTowaryDostawcow::Dodaj(qint32 kontrahId, qint32 pozTowId, const QString &kod, Currency maxCena)
{
    if (pozTowId <= 0)
        return WynikDodania::BrakTowaru;
    // The pair is looked up first so that a repeated add reports JuzNaLiscie and leaves the
    // existing code and price as they are; changing them is the work of Zmien.
    db::SqlQuery jest(m_db, QStringLiteral("select count(*) as ile from pt2dostawcy where kontrahid = :k and poztowid = :p"));
    jest.bind(kParam, kontrahId).bind(QStringLiteral(":p"), pozTowId);
    jest.run();
    if (jest.next() && jest.integer(QStringLiteral("ile")) > 0)
        return WynikDodania::JuzNaLiscie;
    db::SqlQuery q(m_db, QStringLiteral("insert into pt2dostawcy (poztowid, kontrahid, koddost, maxcenazak) "
                                        "values (:p, :k, :kod, :cena)"));
    q.bind(kParam, kontrahId).bind(QStringLiteral(":p"), pozTowId);
    q.bind(QStringLiteral(":kod"), kod.trimmed()).bind(QStringLiteral(":cena"), maxCena);
    q.run();
    return WynikDodania::Dodano;
}

void TTowaryDostawcow::Zmien(qint32 kontrahId, qint32 pozTowId, const QString &kod, Currency maxCena)
{
    // A pair not on the list matches no row, so nothing is changed or inserted, and the caller is
    // not told.
    db::SqlQuery q(m_db, QStringLiteral("update pt2dostawcy set koddost = :kod, maxcenazak = :cena "
                                        "where kontrahid = :k and poztowid = :p"));
    q.bind(kParam, kontrahId).bind(QStringLiteral(":p"), pozTowId);
    q.bind(QStringLiteral(":kod"), kod.trimmed()).bind(QStringLiteral(":cena"), maxCena);
    q.run();
}

void TTowaryDostawcow::Usun(qint32 kontrahId, qint32 pozTowId)
{
    db::SqlQuery q(m_db, QStringLiteral("delete from pt2dostawcy where kontrahid = :k and poztowid = :p"));
    q.bind(kParam, kontrahId).bind(QStringLiteral(":p"), pozTowId);
    q.run();
}

void TTowaryDostawcow::UsunWszystkie(qint32 kontrahId)
{
    db::SqlQuery q(m_db, QStringLiteral("delete from pt2dostawcy where kontrahid = :k"));
    q.bind(kParam, kontrahId);
    q.run();
}

int TTowaryDostawcow::PrzypiszZDostaw(qint32 kontrahId, int miesiecy, const QDateTime &teraz)
{
    // Without a positive number of months nothing is inserted and the count is 0.
    if (miesiecy <= 0)
        return 0;
    // Goods already on any supplier's list are skipped, not just those on this one's. Distinct
    // reduces goods delivered several times to one row, since not exists does not see rows the
    // same statement is adding. The cast gives the parameter a type, which it lacks in a select
    // list. New rows start with an empty code and a price of 0.
    db::SqlQuery q(m_db, QStringLiteral(
                             "insert into pt2dostawcy (poztowid, kontrahid, koddost, maxcenazak) "
                             "select distinct p.poztowid, cast(:k as integer), '', 0 from pozdokprzych p "
                             "join nagldokprzych n on n.id = p.nagldokprzychid "
                             "where n.typdok = 5 and n.kontrahid = :k and n.data > :od"
                             " and not exists (select 1 from pt2dostawcy d where d.poztowid = p.poztowid)"));
    // The limit keeps the time of day and is itself excluded. addMonths falls back to the last day
    // of a shorter month: 31 May less 3 months is 28 or 29 February.
    q.bind(kParam, kontrahId).bind(QStringLiteral(":od"), teraz.addMonths(-miesiecy));
    q.run();
    return q.numRowsAffected();
}

std::optional<int> MiesiaceWstecz(const QString &tekst)
{
    // " 6 " gives 6, while an empty text, "1.5", "0" and "-3" give nothing, so a returned value
    // always passes the check in PrzypiszZDostaw.
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

} // namespace vask::purchases
