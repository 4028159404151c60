/*
 * Reads a document's KSeF status and gives the document an issuer UUID that then stays.
 * GenerateAndSaveKsefUUID looks for the companion row with readRow, inserts it when missing or
 * fills its empty UUID, and in both cases lets the database decide which workstation was first.
 * The statements run on the session from GetSession, which is looked up anew in each method.
 */
#include "sales/dmksef.h"

#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "core/util/documentkey.h"

namespace vask::sales {

namespace {

[[noreturn]] void raise(const db::DbError &e)
{
    throw db::DbException(e);
}

} // namespace

TDataModuleKsef::TDataModuleKsef(const QSqlDatabase &aOraSession) : m_db(aOraSession) {}

QSqlDatabase TDataModuleKsef::GetSession() const
{
    if (m_db.isValid())
        return m_db;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

void TDataModuleKsef::SetSession(const QSqlDatabase &aOraSession)
{
    if (!aOraSession.isValid())
        throw EDataModuleKsef("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!");
    m_db = aOraSession;
}

int TDataModuleKsef::CheckKsefStatus(int aID)
{
    const QSqlDatabase db = GetSession();
    db::SqlQuery q(db, QStringLiteral("SELECT KSEF FROM NAGLDOKROZCH WHERE ID=:ID"));
    q.bind(QStringLiteral(":ID"), aID);
    if (!db::execTolerated(db, q))
        raise(q.error());
    return q.next() ? int(q.integer(0)) : 0;
}

// False means that there is no row, and then id and uuid keep their old values; a database failure
// raises instead.
bool TDataModuleKsef::readRow(int naglDokRozchID, qint32 &id, QString &uuid)
{
    const QSqlDatabase db = GetSession();
    db::SqlQuery q(db, QStringLiteral("select ID, ISSUERUUID from KsefNaglDokRozch where NaglDokRozchID = "
                                      ":NaglDokRozchID order by ID"));
    q.bind(QStringLiteral(":NaglDokRozchID"), naglDokRozchID);
    if (!db::execTolerated(db, q))
        raise(q.error());
    if (!q.next())
        return false;
    id = qint32(q.integer(QStringLiteral("id")));
    uuid = q.text(QStringLiteral("issueruuid"));
    return true;
}

QString TDataModuleKsef::GenerateAndSaveKsefUUID(int NaglDokRozchID)
{
    const QSqlDatabase db = GetSession();
    qint32 id = 0;
    QString uuid;
    if (!readRow(NaglDokRozchID, id, uuid)) {
        const QString fresh = TDocumentKeyDecoder::GenerateUUID();
        db::SqlQuery ins(db, QStringLiteral("insert into KsefNaglDokRozch (ID, NAGLDOKROZCHID, ISSUERUUID) values "
                                            "(0, :NAGLDOKROZCHID, :ISSUERUUID) returning ID, NAGLDOKROZCHID, ISSUERUUID, "
                                            "NRKSEF, DATANADANIAKSEF, DATAWYSLANIAKSEF, DATAODBIORUKSEF"));
        ins.bind(QStringLiteral(":NAGLDOKROZCHID"), NaglDokRozchID).bind(QStringLiteral(":ISSUERUUID"), fresh);
        // Only a unique violation is forgiven, and only if the other row can then be read; its
        // values land in id and uuid and go through the same test as a row found at once.
        if (db::execTolerated(db, ins))
            return fresh;
        // Another workstation made the row a moment ago: its UUID stands.
        if (!ins.error().is(db::OraError::UniqueViolation) || !readRow(NaglDokRozchID, id, uuid))
            raise(ins.error());
    }
    if (!uuid.isEmpty())
        return uuid;
    const QString fresh = TDocumentKeyDecoder::GenerateUUID();
    // The condition repeats the test for an empty UUID inside the update. If two workstations both
    // read an empty UUID, the first update changes one row and the second none, so the first UUID
    // is not overwritten.
    db::SqlQuery up(db, QStringLiteral("update KsefNaglDokRozch set ISSUERUUID = :ISSUERUUID where ID = :ID "
                                       "and coalesce(ISSUERUUID, '') = ''"));
    up.bind(QStringLiteral(":ISSUERUUID"), fresh).bind(QStringLiteral(":ID"), id);
    if (!up.exec())
        raise(up.error());
    if (up.numRowsAffected() == 1)
        return fresh;
    // Given by another workstation meanwhile.
    readRow(NaglDokRozchID, id, uuid);
    // Returning the fresh value here would hand out a UUID that the database does not hold.
    return uuid;
}

} // namespace vask::sales
