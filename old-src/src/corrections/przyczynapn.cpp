/*
 * Copies the reason of a correction into the remark of the purchase document that refers to it.
 * ZapiszPrzyczynaDoPN finds that document, then updates its remark row or adds one and links it.
 * The session is either the program's main one or one passed in, and only the passed one is
 * checked for validity.
 */
#include "corrections/przyczynapn.h"

#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"

namespace vask::corrections {

namespace {

QSqlDatabase sesjaGlowna()
{
    // Without a main module this yields an invalid session, which the default constructor accepts
    // without throwing.
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

} // namespace

TPrzyczynaPN::TPrzyczynaPN() : m_db(sesjaGlowna())
{
}

TPrzyczynaPN::TPrzyczynaPN(const QSqlDatabase &session)
{
    SetSession(session);
}

void TPrzyczynaPN::SetSession(const QSqlDatabase &aOraSession)
{
    if (!aOraSession.isValid())
        throw EPrzyczynaPN(
            QStringLiteral("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!").toStdString());
    m_db = aOraSession;
}

qint32 TPrzyczynaPN::ZapiszPrzyczynaDoPN(qint32 aNaglDokRozchID, const QString &aPrzyczyna)
{
    // A blank reason writes nothing, so a remark stored earlier is not erased. The result 0 means
    // that no remark was written.
    if (aPrzyczyna.trimmed().isEmpty())
        return 0;
    db::SqlQuery n(m_db, QStringLiteral("select NDP.ID, NDP.DodID from NaglDokPrzych NDP "
                                        "where NDP.TypDok = 19 and NDP.DotyczyDokId = :NDRID order by NDP.ID"));
    n.bind(QStringLiteral(":NDRID"), aNaglDokRozchID);
    n.run();
    // If several documents refer to the correction, only the one with the lowest ID is used.
    if (!n.next())
        return 0;
    const qint32 id = qint32(n.integer(QStringLiteral("ID")));
    const qint32 dodId = qint32(n.integer(QStringLiteral("DodID")));
    if (dodId > 0) {
        db::SqlQuery u(m_db, QStringLiteral("UPDATE DODNAGLDOKPRZYCH SET UWAGI = :UWAGI WHERE ID = :ID"));
        u.bind(QStringLiteral(":UWAGI"), aPrzyczyna).bind(QStringLiteral(":ID"), dodId);
        u.run();
        return dodId;
    }
    db::SqlQuery i(m_db, QStringLiteral("insert into DodNaglDokPrzych (ID, Uwagi) values (0, :UWAGI) returning ID"));
    i.bind(QStringLiteral(":UWAGI"), aPrzyczyna);
    i.run();
    i.next();
    // The key comes from the returned row, not from the 0 sent in.
    const qint32 nowy = qint32(i.integer(QStringLiteral("ID")));
    // Without this link the next call would find no remark row and add another.
    db::SqlQuery h(m_db, QStringLiteral("update NaglDokPrzych set DodID = :DodID where ID = :ID"));
    h.bind(QStringLiteral(":DodID"), nowy).bind(QStringLiteral(":ID"), id);
    h.run();
    return nowy;
}

qint32 ZapiszPrzyczynePN(qint32 aNaglDokRozchID, const QString &aPrzyczyna)
{
    TPrzyczynaPN m;
    return m.ZapiszPrzyczynaDoPN(aNaglDokRozchID, aPrzyczyna);
}

} // namespace vask::corrections
