/*
 * Computes a period's cash report, stores it as a row of naglrk and later confirms its number or
 * deletes it. CreateRK gets the amounts from Kwoty and GotowkaPoprzednia, inserts the row and
 * keeps the number, its reservation id and the row id in the object. Zatwierdz and Anuluj work on
 * that kept state, so they have to be called on the same object after CreateRK. Finding, printing
 * and deleting by period use the dates stored in the tables instead.
 */
#include "dailyreport/rk.h"

#include "core/util/clock.h"
#include "dailyreport/rkwydruk.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/storage/doknrgen.h"
#include "print/vorbenk.h"

#include <exception>

namespace vask::dailyreport {

namespace {

QString rkTekst(const char *text)
{
    return QString::fromUtf8(text);
}

// A cash payment form is of Typ 1. A receipt line's form is its own, or,
// where the till did not write it, its transaction's first payment row; a
// document is paid at once in cash when it has a cash row without a term.
const char *const kUtargGot =
    "select coalesce(sum(k), 0) / 100.0 as gotowka from ("
    " select p.kwota as k from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid"
    " join formplat fp on fp.id = coalesce(nullif(s.formapl, 0), (select f.formaplid from fpldok f"
    "   where f.dokid = p.nagltrid and f.tabledok = 104 order by f.id limit 1))"
    " where s.typdok in (12, 31) and s.data > :pDataOd and s.data <= :pDataDo and fp.typ = 1"
    " union all"
    " select -p.kwota from pozdokrozch p join nagldokrozch d on d.id = p.nagldokrozchid"
    " where d.typdok = 17 and d.datasprzedazy > :pDataOd and d.datasprzedazy <= :pDataDo"
    " and exists (select 1 from fpldok f join formplat fp on fp.id = f.formaplid"
    "   where f.dokid = d.id and f.tabledok = 18 and fp.typ = 1)"
    " union all"
    " select coalesce(p.kwota, 0) - coalesce(k.kwota, 0) from pozdokrozch p"
    " join nagldokrozch d on d.id = p.nagldokrozchid left join pozdokrozch k on k.id = p.dodid"
    " where d.typdok in (1, 10) and d.data > :pDataOd and d.data <= :pDataDo and coalesce(d.dotyczytypdok, 0) = 0"
    " and exists (select 1 from fpldok f join formplat fp on fp.id = f.formaplid"
    "   where f.dokid = d.id and f.tabledok = 18 and fp.typ = 1 and coalesce(f.terminpl, 0) = 0)"
    ") u";

// Type 9 counts as money in, type 8 as money out, other types as zero. Amounts are kept in
// hundredths: a 9 of 50000 and an 8 of 20000 give 300.00. A period without documents gives 0, not
// null.
const char *const kObrotGot =
    "select coalesce(sum(case typdok when 9 then coalesce(kwotarazem, 0) when 8 then -coalesce(kwotarazem, 0)"
    " else 0 end), 0) / 100.0 as kpkw from nagldokkasa where data > :pDataOd and data <= :pDataDo";

} // namespace

TRK::TRK(QSqlDatabase db, qint32 uzytkownikID, const Clock *clock)
    : m_db(std::move(db)), m_uzytkownikID(uzytkownikID), m_clock(clock)
{
}

TRK::~TRK() = default;

// The dates are copied unchanged from the header, because RKID4D5ID later finds the row by
// equality with them.
bool TRK::CreateRKzD5(qint32 d5ID, int typRap)
{
    db::SqlQuery q(m_db, rkTekst("select dataod, datado from naglrapd5 where id = :ID"));
    q.bind(rkTekst(":ID"), d5ID);
    q.run();
    if (!q.next())
        return false;
    const QDateTime od = q.dateTime(rkTekst("dataod"));
    const QDateTime dataDo = q.dateTime(rkTekst("datado"));
    if (!od.isValid() || !dataDo.isValid())
        return false;
    // The end comes before the start here; both are QDateTime, so swapped arguments would still
    // compile and select an empty period.
    CreateRK(typRap, dataDo, od);
    return true;
}

// Both sums share the half-open period: a document stamped exactly dataOd is left out, one at
// dataDo is counted. In the takings, type 17 is subtracted, and types 1 and 10 add each position
// less the one its dodid points to, so 80.00 pointing to 100.00 adds -20.00. The payment rows are
// tested with exists, so a document with two cash rows is still counted once.
TKwotyRK TRK::Kwoty(const QDateTime &dataOd, const QDateTime &dataDo) const
{
    TKwotyRK k;
    db::SqlQuery u(m_db, rkTekst(kUtargGot));
    u.bind(rkTekst(":pDataOd"), dataOd);
    u.bind(rkTekst(":pDataDo"), dataDo);
    u.run();
    if (u.next())
        k.Utarg = u.currency(rkTekst("gotowka"));
    db::SqlQuery o(m_db, rkTekst(kObrotGot));
    o.bind(rkTekst(":pDataOd"), dataOd);
    o.bind(rkTekst(":pDataDo"), dataDo);
    o.run();
    if (o.next())
        k.KPKW = o.currency(rkTekst("kpkw"));
    return k;
}

// The latest end date wins, then the highest id among equal ends; rows without an end date sort
// last.
Currency TRK::GotowkaPoprzednia() const
{
    db::SqlQuery q(m_db, rkTekst("select gotowkakoncowa from naglrk where typrap = 1 "
                           "order by datado desc nulls last, id desc limit 1"));
    q.run();
    return q.next() ? q.currency(rkTekst("gotowkakoncowa")) : Currency();
}

// The number is reserved before the insert because the row stores it. With a typRap other than 1
// nothing is reserved, m_nr stays empty and a later Zatwierdz returns at once.
void TRK::CreateRK(int typRap, const QDateTime &dataDo, const QDateTime &dataOd)
{
    m_nr.clear();
    m_nrID = 0;
    m_rapID = 0;
    if (typRap == 1) {
        m_nrGen = db::TDokNrGen::CreateSession(m_db, m_clock);
        m_nrGen->GetDokNr(kRodzajNumeruRK, 0, m_nr, m_nrID, dataDo);
    }
    try {
        const TKwotyRK k = Kwoty(dataOd, dataDo);
        // Read before the insert: afterwards the new row could itself be found as the newest one.
        const Currency pocz = GotowkaPoprzednia();
        db::SqlQuery q(m_db, rkTekst("insert into naglrk (id, dataod, datado, uzytkownikid, stan, typrap, numer, utarg, "
                               "gotowkapocz, gotowkakoncowa) values (0, :pDataOd, :pDataDo, :pUzytkownikID, 0, 1, "
                               ":pNumer, :pUtarg, :pGotowkaPocz, :pGotowkaKoncowa) returning id"));
        q.bind(rkTekst(":pDataOd"), dataOd);
        q.bind(rkTekst(":pDataDo"), dataDo);
        q.bind(rkTekst(":pUzytkownikID"), m_uzytkownikID);
        q.bind(rkTekst(":pNumer"), m_nr);
        q.bind(rkTekst(":pUtarg"), k.Utarg);
        q.bind(rkTekst(":pGotowkaPocz"), pocz);
        // For example, 200.00 at the start, 50.00 KP less 80.00 KW and takings of 1000.00 leave
        // 1170.00.
        q.bind(rkTekst(":pGotowkaKoncowa"), pocz + k.KPKW + k.Utarg);
        q.run();
        if (q.next())
            m_rapID = qint32(q.integer(rkTekst("id")));
    } catch (...) {
        if (m_nrGen)
            m_nrGen->ReleaseCancel(m_nrID);
        // With the id cleared, a later Zatwierdz does nothing.
        m_nrID = 0;
        throw;
    }
}

void TRK::Zatwierdz()
{
    if (!m_nrGen || m_nrID == 0)
        return;
    // A result other than 1 raises before the row is touched; m_nrID is still set then, so Anuluj
    // can give the reservation back.
    if (m_nrGen->ReleaseOK(m_nr, m_nrID) != 1)
        throw db::DbException(db::DbError{QString(), rkTekst("Brak numeru raportu kasowego")});
    // Cleared once confirmed, so a second call ends at the guard above.
    m_nrID = 0;
    db::SqlQuery q(m_db, rkTekst("update naglrk set numer = :pNumer where id = :pID"));
    q.bind(rkTekst(":pNumer"), m_nr);
    q.bind(rkTekst(":pID"), m_rapID);
    q.run();
}

void TRK::Anuluj()
{
    if (m_nrGen)
        m_nrGen->ReleaseCancel(m_nrID);
    m_nrID = 0;
    // UsunRap ignores ids of 0 or less, so cancelling when no row was made deletes nothing.
    UsunRap(m_rapID);
    m_rapID = 0;
}

void TRK::UsunRap(qint32 id)
{
    if (id <= 0)
        return;
    db::SqlQuery q(m_db, rkTekst("delete from naglrk where id = :pID"));
    q.bind(rkTekst(":pID"), id);
    q.run();
}

// The two tables are matched by both dates being equal; where several RKs share the period, the
// highest id is taken.
qint32 TRK::RKID4D5ID(qint32 d5ID) const
{
    db::SqlQuery q(m_db, rkTekst("select r.id from naglrk r join naglrapd5 d on d.dataod = r.dataod and d.datado = r.datado "
                           "where d.id = :ID order by r.id desc limit 1"));
    q.bind(rkTekst(":ID"), d5ID);
    q.run();
    return q.next() ? qint32(q.integer(rkTekst("id"))) : 0;
}

// Returns -1 when there is no template printer; without a printer setup the printer name is passed
// empty.
int TRK::DrukujRKzD5(qint32 d5ID) const
{
    qint32 id = RKID4D5ID(d5ID);
    if (id == 0)
        return 0;
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return -1;
    IPrinterSetup *setup = PrinterSetup();
    // The id goes by address as a single record and TPrintSourceRK::SetParams reads it back as a
    // qint32, so both sides must keep that type.
    return tp->WinPrint(kWydrukRK, &id, 1, setup ? setup->ReportPrinterName() : QString(), rkTekst("RK"));
}

void UsunRKOkresu(const QSqlDatabase &db, const QDateTime &dataOd, const QDateTime &dataDo)
{
    db::SqlQuery q(db, rkTekst("delete from naglrk where dataod = :DOD and datado = :DDo"));
    q.bind(rkTekst(":DOD"), dataOd);
    q.bind(rkTekst(":DDo"), dataDo);
    q.run();
}

} // namespace vask::dailyreport
