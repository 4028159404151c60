/*
 * Runs two previewed reports, one over the login log and one over the data change log. Both
 * classes work alike: the constructor gives every query the session and its SQL, OpenLists opens
 * the choice lists, and the print method binds the period and filters, opens qRap and hands it to
 * the layout. The helpers otworz and pokaz turn failures into false plus a message, which ends up
 * in m_lastError; each public run clears that text first.
 */
#include "reports/cash/rapkontrola.h"

#include "core/ui/vxlquery.h"
#include "reports/operkontroldm.h"

namespace vask::reports {

namespace {

// The helper column kol keeps the entry "Wszyscy" with id 0 on top, whatever the names below it
// sort like. Id 0 is also the value that switches the user filter off in the report statement.
const char *const kUzytkownicy =
    "select id, nazwa from (select 0 as kol, 0 as id, 'Wszyscy' as nazwa"
    " union all select 1, id, coalesce(imie, '') || ' ' || coalesce(nazwisko, '') from uzytkownik) q"
    " order by kol, nazwa, id";

QString stanowiska()
{
    return QStringLiteral("select id, nazwa from (select 0 as kol, 0 as id, 'Wszystkie' as nazwa"
                          " union all select 1, ws.id, ws.nazwa from (%1) ws) q order by kol, id, nazwa")
        .arg(TOperKontrolDM::WorkstationsSQL());
}

// The start is included: a login at midnight of the first day is listed.
// Two workstations with one terminal id give one name, so no login is
// listed twice.
QString logowania()
{
    // Both ends are compared after cutting the login to its minute: with :do at 10:15 a login at
    // 10:15:40 counts as 10:15 and is listed. As l.id is among the selected columns, distinct does
    // not merge two logins of one user in the same minute. The left joins keep logins whose user
    // or workstation is unknown, with an empty name.
    return QStringLiteral(
               "select distinct date_trunc('minute', l.logindata) as logowanie,"
               " coalesce(u.imie, '') || ' ' || coalesce(u.nazwisko, '') as osoba,"
               " coalesce(ws.nazwa, '') as stanowisko, l.workstid as stanowiskoid,"
               " case when coalesce(l.fatallogout, 0) = 1 then 'Brak wylogowania' else '' end as uwagi, l.id"
               " from log l"
               " left join uzytkownik u on u.id = l.userid"
               " left join (select id, min(nazwa) as nazwa from (%1) w group by id) ws on ws.id = l.workstid"
               " where date_trunc('minute', l.logindata) >= :od and date_trunc('minute', l.logindata) <= :do"
               " and (:uzytkownik1 < 1 or l.userid = :uzytkownik2)"
               " and (:stanowisko1 < 1 or l.workstid = :stanowisko2)"
               " order by logowanie desc, l.id desc")
        .arg(TOperKontrolDM::WorkstationsSQL());
}

// distinct works on id and name together, so a user logged under two names has two entries with
// the same id, and either one selects all of that user's changes.
const char *const kUzytkownicyZmian =
    "select id, nazwa from (select 0 as kol, 0 as id, 'Wszyscy' as nazwa"
    " union all select distinct 1, userid, coalesce(username, '') from datachangelog) q"
    " order by kol, nazwa, id";

// The times are compared in full here, unlike the logins: with :do at 10:15:00 a change at
// 10:15:40 is left out. The inner join drops log entries whose barcode row no longer exists.
const char *const kDodaneKarty =
    "select d.operation_date as data, k.kodkresk as numer, coalesce(d.username, '') as uzytkownik"
    " from datachangelog d join kodkreskowy k on k.id = d.recid"
    " where d.tableid = :tabela and d.operation_date >= :od and d.operation_date <= :do"
    " and (:id1 < 1 or d.userid = :id2)"
    " order by d.operation_date, d.id";

bool otworz(TVxlQuery *q, QString &blad)
{
    // The same query object serves every run, so it may still be open from the previous one.
    q->Close();
    if (q->Open())
        return true;
    blad = q->lastDbError().message;
    return false;
}

bool pokaz(TVxlReport &fr, TVxlQuery *q, const char *uklad, QString &blad)
{
    // Loading the layout reports failure by an exception, the preview by its return value; both
    // become false with a text, so the callers need one way of checking.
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

TRapLogowanDM::TRapLogowanDM(const QSqlDatabase &session)
    : m_uzytkownicy(std::make_unique<TVxlQuery>()), m_stanowiska(std::make_unique<TVxlQuery>()),
      m_rap(std::make_unique<TVxlQuery>())
{
    // The public pointers do not own the queries; the unique_ptr members do, so these pointers are
    // valid just as long as this object lives and must not be deleted.
    qUzytkownicy = m_uzytkownicy.get();
    qStanowiska = m_stanowiska.get();
    qRap = m_rap.get();
    for (TVxlQuery *q : {qUzytkownicy, qStanowiska, qRap})
        q->setSession(session);
    qUzytkownicy->setSQL(QString::fromLatin1(kUzytkownicy));
    qStanowiska->setSQL(stanowiska());
    qRap->setSQL(logowania());
}

// Defined here and not in the header, where TVxlQuery is only declared: unique_ptr needs the
// complete type to delete it.
TRapLogowanDM::~TRapLogowanDM() = default;

bool TRapLogowanDM::OpenLists()
{
    m_lastError.clear();
    return otworz(qUzytkownicy, m_lastError) && otworz(qStanowiska, m_lastError);
}

// The end of the period comes before its start in the parameter list. Both are QDateTime, so a
// swapped call compiles and finds no logins unless the two are equal.
bool TRapLogowanDM::DrukujRap(int uzytkownikid, int posid, const QDateTime &dataDo, const QDateTime &dataOd)
{
    m_lastError.clear();
    qRap->bindValue(QStringLiteral(":od"), dataOd);
    qRap->bindValue(QStringLiteral(":do"), dataDo);
    // The statement names each id twice, once to test whether the filter is on and once to
    // compare, so both names must get the same value.
    qRap->bindValue(QStringLiteral(":uzytkownik1"), uzytkownikid);
    qRap->bindValue(QStringLiteral(":uzytkownik2"), uzytkownikid);
    qRap->bindValue(QStringLiteral(":stanowisko1"), posid);
    qRap->bindValue(QStringLiteral(":stanowisko2"), posid);
    frRap.SetVariable(QStringLiteral("DataWydruku"),
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // The && stops at the first failure, so no preview opens over a query that failed and the
    // message of that query is kept.
    return otworz(qRap, m_lastError) && pokaz(frRap, qRap, "RapLogowan", m_lastError);
}

TRapDodaniaKartDM::TRapDodaniaKartDM(const QSqlDatabase &session)
    : m_uzytkownicy(std::make_unique<TVxlQuery>()), m_rap(std::make_unique<TVxlQuery>())
{
    qUzytkownicy = m_uzytkownicy.get();
    qRap = m_rap.get();
    for (TVxlQuery *q : {qUzytkownicy, qRap})
        q->setSession(session);
    qUzytkownicy->setSQL(QString::fromLatin1(kUzytkownicyZmian));
    qRap->setSQL(QString::fromLatin1(kDodaneKarty));
}

TRapDodaniaKartDM::~TRapDodaniaKartDM() = default;

bool TRapDodaniaKartDM::OpenLists()
{
    m_lastError.clear();
    return otworz(qUzytkownicy, m_lastError);
}

// As in DrukujRap, the end of the period is passed before its start.
bool TRapDodaniaKartDM::PrintRap(int id, const QDateTime &dataDo, const QDateTime &dataOd)
{
    m_lastError.clear();
    qRap->bindValue(QStringLiteral(":tabela"), kTabelaKodowKreskowych);
    qRap->bindValue(QStringLiteral(":od"), dataOd);
    qRap->bindValue(QStringLiteral(":do"), dataDo);
    qRap->bindValue(QStringLiteral(":id1"), id);
    qRap->bindValue(QStringLiteral(":id2"), id);
    return otworz(qRap, m_lastError) && pokaz(frRap, qRap, "RapDodaniaKart", m_lastError);
}

} // namespace vask::reports
