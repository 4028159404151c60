/*
 * Supplies the data for a report of sale positions deleted at the tills and shows it in a preview.
 * The constructor prepares three queries on one session without opening them: two lists for
 * choosing a workstation and a user, and the report itself. OpenLists fills the lists, and
 * DrukujRap takes the chosen ids, reruns the report query and passes it to the layout. Both clear
 * the shared error text first and leave the reason there when they return false.
 */
#include "reports/operkontroldm.h"

#include "core/ui/vxlquery.h"

namespace vask {

namespace {

// Workstations by the terminal id under WORKSTATIONS\<name>\SIEC\TERMINALID.
const char *const kWorkstations =
    "select w.name as nazwa, v.datai::integer as id"
    " from rejestr r"
    " join rejestr w on w.parentkeyid = r.id and w.keytype = 'K'"
    " join rejestr s on s.parentkeyid = w.id and s.keytype = 'K' and upper(s.name) = 'SIEC'"
    " join rejestr v on v.parentkeyid = s.id and v.keytype = 'V' and upper(v.name) = 'TERMINALID'"
    " where r.parentkeyid = 0 and r.keytype = 'K' and upper(r.name) = 'WORKSTATIONS'";

// The kol column keeps the entry for all workstations on top, ahead of a terminal that might
// itself have id 0.
QString workstationList()
{
    return QStringLiteral("select id, nazwa from (select 0 as kol, 0 as id, 'Wszystkie' as nazwa"
                          " union all select 1, ws.id, ws.nazwa from (%1) ws) q order by kol, id, nazwa")
        .arg(QLatin1String(kWorkstations));
}

// The list sorts by name, so without kol the entry for all users would land among the names
// beginning with W.
const char *const kUsers =
    "select id, nazwa from (select 0 as kol, 0 as id, 'Wszyscy' as nazwa"
    " union all select 1, id, coalesce(imie, '') || ' ' || coalesce(nazwisko, '') from uzytkownik) q"
    " order by kol, nazwa, id";

// The article: the goods name by the position's goods id, else the name the
// till wrote with the event. Two workstations with one terminal id give one
// name, so no deleted position is listed twice.
QString deletedPositions()
{
    // The left joins keep an event whose user, article or workstation is no longer found. Each
    // filter switches itself off for ids below 1: with user 0 the test 0 < 1 holds for all rows,
    // with user 7 it fails and uzytkownikid must equal 7.
    return QStringLiteral(
               "select k.dataoperacji as data, coalesce(p.nazwa, k.charparam1) as artykul,"
               " k.numparam1 as ilosc, k.numparam2 as cena,"
               " coalesce(u.imie, '') || ' ' || coalesce(u.nazwisko, '') as kasjer, ws.nazwa as stanowisko,"
               " k.kontroloperacjeid as id"
               " from kontroloperacje k"
               " left join uzytkownik u on u.id = k.uzytkownikid"
               " left join poztow p on p.id = k.intparam1"
               " left join (select id, min(nazwa) as nazwa from (%1) w group by id) ws on ws.id = k.posid"
               " where k.kontroltyp = 1 and k.dataoperacji >= :od and k.dataoperacji <= :do"
               " and (:uzytkownik1 < 1 or k.uzytkownikid = :uzytkownik2)"
               " and (:stanowisko1 < 1 or k.posid = :stanowisko2)"
               " order by k.dataoperacji desc, k.kontroloperacjeid desc")
        .arg(QLatin1String(kWorkstations));
}

} // namespace

// The unique_ptr members own the queries; the public pointers merely refer to them and must not be
// deleted by users of the class.
TOperKontrolDM::TOperKontrolDM(const QSqlDatabase &session)
    : m_workstations(std::make_unique<TVxlQuery>()), m_users(std::make_unique<TVxlQuery>()),
      m_rap(std::make_unique<TVxlQuery>())
{
    qGetWorkstation = m_workstations.get();
    qGetUser = m_users.get();
    qRap = m_rap.get();
    for (TVxlQuery *q : {qGetWorkstation, qGetUser, qRap})
        q->setSession(session);
    qGetWorkstation->setSQL(workstationList());
    qGetUser->setSQL(QString::fromLatin1(kUsers));
    qRap->setSQL(deletedPositions());
}

// Defined here because the header only declares TVxlQuery, and unique_ptr needs the complete type
// to destroy it.
TOperKontrolDM::~TOperKontrolDM() = default;

QString TOperKontrolDM::WorkstationsSQL() { return QString::fromLatin1(kWorkstations); }

bool TOperKontrolDM::OpenLists()
{
    m_lastError.clear();
    for (TVxlQuery *q : {qGetWorkstation, qGetUser}) {
        // Closing first makes a repeated call read the lists again. If the workstations fail, the
        // users are not reached.
        q->Close();
        if (!q->Open()) {
            m_lastError = q->lastDbError().message;
            return false;
        }
    }
    return true;
}

void TOperKontrolDM::CloseAll()
{
    for (TVxlQuery *q : {qGetWorkstation, qGetUser, qRap})
        q->Close();
}

// The end comes before the start in the parameters; both are QDateTime, so the compiler will not
// notice a swap.
bool TOperKontrolDM::DrukujRap(int userId, int workstationId, const QDateTime &end, const QDateTime &start)
{
    m_lastError.clear();
    qRap->Close();
    qRap->bindValue(QStringLiteral(":od"), start);
    qRap->bindValue(QStringLiteral(":do"), end);
    // The id is bound twice because the SQL uses a separate name for the on/off test and for the
    // comparison.
    qRap->bindValue(QStringLiteral(":uzytkownik1"), userId);
    qRap->bindValue(QStringLiteral(":uzytkownik2"), userId);
    qRap->bindValue(QStringLiteral(":stanowisko1"), workstationId);
    qRap->bindValue(QStringLiteral(":stanowisko2"), workstationId);
    if (!qRap->Open()) {
        m_lastError = qRap->lastDbError().message;
        return false;
    }
    // A layout that cannot be loaded is reported by an exception, unlike the query and the
    // preview, which return false; it is turned into the same error text here.
    try {
        frRap.LoadFromFile(QStringLiteral("RapUsunPozSprz"));
    } catch (const std::exception &e) {
        m_lastError = QString::fromStdString(e.what());
        return false;
    }
    frRap.SetDataSet(qRap);
    // Without an AM/PM marker, hh in Qt's format counts 00-23, so afternoon times stay
    // unambiguous.
    frRap.SetVariable(QStringLiteral("DATAOD"), start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    frRap.SetVariable(QStringLiteral("DATADO"), end.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    if (!frRap.ShowPreview()) {
        m_lastError = frRap.LastError();
        return false;
    }
    return true;
}

} // namespace vask
