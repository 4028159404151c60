/*
 * Answers small questions about payment forms, documents, items and stock by running one-row
 * selects through lookUp. The callers set their result to its "not found" value first, and lookUp
 * runs their reader lambda only when a row came back, so a missing row leaves that value standing.
 * Overloads without a session pass on the main session, or an invalid one when there is no main
 * module, which lookUp refuses with an exception.
 */
#include "db/session/doclookups.h"

#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <optional>

namespace vask::db {

namespace {

QSqlDatabase mainSession()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// The till's receipts: a table the till creates, which a station database
// may not hold yet.
bool isReceiptTable(const QString &sql)
{
    // The match is on the statement's text, so a receipt query must keep "from nagltr" in lower
    // case with a space on both sides for a missing table to count as not found.
    return sql.contains(QLatin1String(" from nagltr "));
}

// Runs a one-row look-up: true with the row read, false when there is no row
// (or no receipt table yet). Any other failure is raised; inside a transaction
// it is kept to a savepoint, so the caller's work can go on.
template <class Read>
bool lookUp(const QSqlDatabase &db, const QString &sql, int id, std::optional<int> kind, Read read)
{
    if (!db.isValid() || !db.isOpen())
        throw db::DbException({QString(), QStringLiteral("brak połączenia z bazą danych")});
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":id"), id);
    if (kind)
        q.bind(QStringLiteral(":typ"), *kind);
    if (!db::execTolerated(db, q)) {
        // Both conditions are needed: a missing formplat or poztow still raises, as does a receipt
        // query that failed for another reason.
        if (isReceiptTable(sql) && q.error().is(db::OraError::TableMissing))
            return false;
        throw db::DbException(q.error());
    }
    if (!q.next())
        return false;
    read(q);
    return true;
}

} // namespace

void FormaPlTypNazwa(const QSqlDatabase &db, int FormaPlID, int &Typ, QString &Nazwa, QString &IndPlat)
{
    Typ = 0;
    Nazwa.clear();
    lookUp(db, QStringLiteral("select typ, nazwa, indplat from formplat where id = :id"), FormaPlID, std::nullopt,
           [&](db::SqlQuery &q) {
               // Clears bit 128 and keeps the rest: a stored 130 gives 2, the same as a stored 2.
               Typ = int(q.integer(QStringLiteral("typ"))) & ~128;
               Nazwa = q.text(QStringLiteral("nazwa"));
               IndPlat = q.text(QStringLiteral("indplat"));
           });
}

void FormaPlTypNazwa(int FormaPlID, int &Typ, QString &Nazwa, QString &IndPlat)
{
    FormaPlTypNazwa(mainSession(), FormaPlID, Typ, Nazwa, IndPlat);
}

void NrDokumentu(const QSqlDatabase &db, int DokID, int TypDok, QString &NrDok)
{
    NrDok.clear();
    if (TypDok == TypDokParagon) {
        lookUp(db, QStringLiteral("select nrparagonu from nagltr where nagltrid = :id limit 1"), DokID, std::nullopt,
               [&](db::SqlQuery &q) {
                   // A row was found here, so an empty number means a receipt that has none yet,
                   // while a DokID without a row leaves NrDok empty.
                   NrDok = q.text(0);
                   if (NrDok.isEmpty())
                       NrDok = QStringLiteral("Niezafiskalowany");
               });
        return;
    }
    lookUp(db, QStringLiteral("select nrdok from nagldokrozch where id = :id and typdok = :typ limit 1"), DokID, TypDok,
           [&](db::SqlQuery &q) { NrDok = q.text(0); });
}

void NrDokumentu(int DokID, int TypDok, QString &NrDok)
{
    NrDokumentu(mainSession(), DokID, TypDok, NrDok);
}

QDateTime DataDokumentu(const QSqlDatabase &db, int DokID, int TypDok)
{
    QDateTime result;
    if (TypDok == TypDokParagon)
        lookUp(db, QStringLiteral("select datafisk from nagltr where nagltrid = :id limit 1"), DokID, std::nullopt,
               [&](db::SqlQuery &q) { result = q.dateTime(0); });
    else
        lookUp(db, QStringLiteral("select data from nagldokrozch where id = :id and typdok = :typ limit 1"), DokID,
               TypDok, [&](db::SqlQuery &q) { result = q.dateTime(0); });
    return result;
}

QDateTime DataDokumentu(int DokID, int TypDok)
{
    return DataDokumentu(mainSession(), DokID, TypDok);
}

bool CzyPaliwo(const QSqlDatabase &db, int PozTowID)
{
    bool fuel = false;
    lookUp(db, QStringLiteral("select typpoztow from poztow where id = :id"), PozTowID, std::nullopt,
           [&](db::SqlQuery &q) { fuel = q.integer(0) == 1; });
    return fuel;
}

bool CzyPaliwo(int PozTowID)
{
    return CzyPaliwo(mainSession(), PozTowID);
}

int TypFormyPl(const QSqlDatabase &db, int FormaPlID)
{
    int typ = 0;
    lookUp(db, QStringLiteral("select typ from formplat where id = :id"), FormaPlID, std::nullopt,
           [&](db::SqlQuery &q) { typ = int(q.integer(0)) & ~128; });
    return typ;
}

int TypFormyPl(int FormaPlID)
{
    return TypFormyPl(mainSession(), FormaPlID);
}

bool CzyFormaPlTyp128(const QSqlDatabase &db, int FormaPlID)
{
    // ID 0 is answered without a query, so it gives false even when no session is open, where
    // another ID would raise.
    if (FormaPlID == 0)
        return false;
    bool set = false;
    lookUp(db, QStringLiteral("select typ from formplat where id = :id"), FormaPlID, std::nullopt,
           [&](db::SqlQuery &q) { set = (q.integer(0) & 128) != 0; });
    return set;
}

bool CzyFormaPlTyp128(int FormaPlID)
{
    return CzyFormaPlTyp128(mainSession(), FormaPlID);
}

bool CzyNIPPoprawny(const QString &)
{
    return true;
}

Currency StanMagGlob(const QSqlDatabase &db, int PozTowID)
{
    Currency stan;
    // The union all keeps equal sums apart: 5 in pozmags and 5 in pozmag give 10, where a plain
    // union would merge the two rows and give 5. An item in neither table yields two null sums,
    // which coalesce turns into 0.
    lookUp(db,
           QStringLiteral("select coalesce(sum(iloscnamag), 0) from ("
                          " select sum(ilosc) as iloscnamag from pozmags where poztowid = :id"
                          " union all"
                          " select sum(ilosc) from pozmag where poztowid = :id) s"),
           PozTowID, std::nullopt, [&](db::SqlQuery &q) { stan = q.currency(0); });
    return stan;
}

Currency StanMagGlob(int PozTowID)
{
    return StanMagGlob(mainSession(), PozTowID);
}

} // namespace vask::db
