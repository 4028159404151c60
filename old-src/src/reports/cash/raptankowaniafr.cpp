/*
 * Previews two lists of fuellings: the deleted ones, found by their texts in the operation log,
 * and those whose statuszewn has the bit of value 2 set, with their document numbers. Each class
 * binds the period to its query, opens it and passes it to pokaz, which loads a layout and shows
 * it. A failed open, layout load or preview returns false and leaves its message in m_lastError.
 * TdmBufferReport also holds the cashier list.
 */
#include "reports/cash/raptankowaniafr.h"

#include "core/ui/vxlquery.h"
#include "db/sql/sqlquery.h"

namespace vask::reports {

namespace {

// The log's deletions of fuellings, both texts bound.
#define USUN_TANK_WARUNEK "(position(:opis1 in coalesce(opis, '')) > 0 or position(:opis2 in coalesce(opis, '')) > 0)"

// Either text anywhere in opis selects the row; both date bounds are inclusive.
const char *const kUsunieteTankowania =
    "select data, uzytkownik, opis from operlog where " USUN_TANK_WARUNEK " and data >= :od and data <= :do"
    " order by data";
// Counts over the whole log without the period, so it can exceed the rows of the list.
const char *const kLiczbaUsunietych = "select count(*) as liczba from operlog where " USUN_TANK_WARUNEK;

// A receipt has no issue document: its number is the sale's.
const char *const kBuforowane =
    "select pt.data as data,"
    " case when d.id is null then 'Paragon numer: ' || coalesce(pt.numer::text, '')"
    "  when d.typdok = 1 then 'FV - ' || coalesce(d.nrdok, '')"
    "  when d.typdok = 3 then 'WZ - ' || coalesce(d.nrdok, '')"
    "  when d.typdok = 4 then 'RW - ' || coalesce(d.nrdok, '')"
    "  else coalesce(d.nrdok, '') end as numer,"
    " coalesce(u.identyfikator, 'Brak') as kasjer, left(coalesce(p.nazwa, ''), 18) as nazwa,"
    " t.ilosc as ilosc, round(coalesce(pd.kwota, 0) / 100.0, 2) as kwota"
    " from tankarch t"
    " join poztrsprz pt on pt.id = t.poztrsprzid"
    " join pozdokrozch pd on pd.poztransakcid = pt.id"
    " left join nagldokrozch d on d.id = pd.nagldokrozchid"
    " left join uzytkownik u on u.id = t.uzytkownikid"
    " left join poztow p on p.id = t.paliwoid"
    " where vxl_bit_and(coalesce(t.statuszewn, 0), 2) = 2 and pt.data >= :od and pt.data <= :do"
    " and (:kasjer1 = 0 or t.uzytkownikid = :kasjer2)"
    " order by pt.data, t.id";

// The column kol keeps "Wszyscy" first whatever the names are; its id 0 makes the :kasjer1 = 0
// test pass for every row.
const char *const kKasjerzy =
    "select id, identyfikator from (select 0 as kol, 0 as id, 'Wszyscy' as identyfikator"
    " union all select 1, id, coalesce(identyfikator, '') from uzytkownik where aktywny = 1) q"
    " order by kol, identyfikator, id";

void bindOpis(TVxlQuery *q)
{
    q->bindValue(QStringLiteral(":opis1"), QString::fromUtf8(kOpisUsunieciaTankowania));
    q->bindValue(QStringLiteral(":opis2"), QString::fromUtf8(kOpisUsunieciaTankowania2));
}

// The query must be open already. A layout that cannot be loaded arrives as an exception, turned
// here into text, while a preview error comes from LastError. On success blad is left untouched.
bool pokaz(TVxlReport &fr, TVxlQuery *q, const char *uklad, QString &blad)
{
    try {
        fr.LoadFromFile(QString::fromLatin1(uklad));
    } catch (const std::exception &e) {
        blad = QString::fromStdString(e.what());
        return false;
    }
    fr.SetDataSet(q);
    if (!fr.ShowPreview()) {
        blad = fr.LastError();
        return false;
    }
    return true;
}

} // namespace

// qRap is a plain pointer to the query that m_rap owns, so it must not be deleted.
TRapUsunieTankDM::TRapUsunieTankDM(const QSqlDatabase &session) : m_rap(std::make_unique<TVxlQuery>()), m_db(session)
{
    qRap = m_rap.get();
    qRap->setSession(session);
    qRap->setSQL(QString::fromUtf8(kUsunieteTankowania));
}

TRapUsunieTankDM::~TRapUsunieTankDM() = default;

// The end of the period comes before its start; both are QDateTime, so swapped arguments would
// compile unnoticed.
bool TRapUsunieTankDM::PrintRap(const QDateTime &DataDo, const QDateTime &DataOd)
{
    m_lastError.clear();
    qRap->Close();
    bindOpis(qRap);
    qRap->bindValue(QStringLiteral(":od"), DataOd);
    qRap->bindValue(QStringLiteral(":do"), DataDo);
    if (!qRap->Open()) {
        m_lastError = qRap->lastDbError().message;
        return false;
    }
    return pokaz(frRap, qRap, "RapUsunieTank", m_lastError);
}

// nullopt means that the query failed, with the reason in m_lastError; a log with no match gives
// 0.
std::optional<qint64> TRapUsunieTankDM::Liczba()
{
    db::SqlQuery q(m_db, QString::fromUtf8(kLiczbaUsunietych));
    q.bind(QStringLiteral(":opis1"), QString::fromUtf8(kOpisUsunieciaTankowania))
        .bind(QStringLiteral(":opis2"), QString::fromUtf8(kOpisUsunieciaTankowania2));
    if (!q.exec() || !q.next()) {
        m_lastError = q.error().message;
        return std::nullopt;
    }
    return q.integer(QStringLiteral("liczba"));
}

TdmBufferReport::TdmBufferReport(const QSqlDatabase &session)
    : m_rap(std::make_unique<TVxlQuery>()), m_kasjerzy(std::make_unique<TVxlQuery>())
{
    qRap = m_rap.get();
    qKasjerzy = m_kasjerzy.get();
    for (TVxlQuery *q : {qRap, qKasjerzy})
        q->setSession(session);
    qRap->setSQL(QString::fromLatin1(kBuforowane));
    qKasjerzy->setSQL(QString::fromLatin1(kKasjerzy));
}

TdmBufferReport::~TdmBufferReport() = default;

// Closes first, so a repeated call reads the cashiers afresh.
bool TdmBufferReport::OpenLists()
{
    qKasjerzy->Close();
    if (!qKasjerzy->Open()) {
        m_lastError = qKasjerzy->lastDbError().message;
        return false;
    }
    return true;
}

bool TdmBufferReport::PrintRep(int ID, const QDateTime &DataDo, const QDateTime &DataOd)
{
    m_lastError.clear();
    qRap->Close();
    qRap->bindValue(QStringLiteral(":od"), DataOd);
    qRap->bindValue(QStringLiteral(":do"), DataDo);
    // The one id fills both placeholders: 0 passes the first test for all cashiers, and another id
    // must equal uzytkownikid.
    qRap->bindValue(QStringLiteral(":kasjer1"), ID);
    qRap->bindValue(QStringLiteral(":kasjer2"), ID);
    if (!qRap->Open()) {
        m_lastError = qRap->lastDbError().message;
        return false;
    }
    return pokaz(frRap, qRap, "RapBuforTank", m_lastError);
}

} // namespace vask::reports
