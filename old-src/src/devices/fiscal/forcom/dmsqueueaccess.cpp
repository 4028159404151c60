#include "devices/fiscal/forcom/dmsqueueaccess.h"

#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"

namespace vask::devices {

namespace {

[[noreturn]] void raise(const db::DbError &e)
{
    throw db::DbException(e);
}

} // namespace

TdmSQueueAccess::TdmSQueueAccess(const QSqlDatabase &session) : m_db(session) {}

QSqlDatabase TdmSQueueAccess::Session() const
{
    if (m_db.isValid())
        return m_db;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

void TdmSQueueAccess::keep(const db::DbError &e)
{
    m_lastError = e;
    LastException = e.message;
}

bool TdmSQueueAccess::AddToQ()
{
    if (FqSendBuffer.isEmpty())
        FqSendBuffer = QByteArrayLiteral(".");
    db::SqlQuery q(Session());
    q.prepare(QStringLiteral(
        "insert into sendqueue (id, qtype, qkind, qseq, credate, info, sendbuffer, answerparam, app, komputer, "
        "qcount, qstat) values (0, :qtype, :qkind, :qseq, localtimestamp, :info, :buffer, :answer, :app, :komputer, "
        ":qcount, :qstat) returning id"));
    q.bind(QStringLiteral(":qtype"), FqType);
    q.bind(QStringLiteral(":qkind"), FqKind);
    q.bind(QStringLiteral(":qseq"), FQSeq);
    q.bind(QStringLiteral(":info"), FInfo.left(140));
    q.bind(QStringLiteral(":buffer"), QVariant(FqSendBuffer));
    q.bind(QStringLiteral(":answer"), FqAnswerParam.left(35));
    q.bind(QStringLiteral(":app"), FqApp.left(50));
    q.bind(QStringLiteral(":komputer"), FqKomputer.left(140));
    q.bind(QStringLiteral(":qcount"), FQCount);
    q.bind(QStringLiteral(":qstat"), FQStat);
    if (!q.exec() || !q.next()) {
        keep(q.error());
        return false;
    }
    FqID = q.value(0).toInt();
    return true;
}

bool TdmSQueueAccess::GetFromQ()
{
    db::SqlQuery q(Session());
    q.prepare(QStringLiteral(
        "select id, qtype, qkind, qseq, info, sendbuffer, answerparam, app, komputer, qcount, qstat from sendqueue "
        "where qtype = :qtype and qkind = :qkind order by credate, id limit 1"));
    q.bind(QStringLiteral(":qtype"), FqType);
    q.bind(QStringLiteral(":qkind"), FqKind);
    if (!q.exec()) {
        keep(q.error());
        return false;
    }
    if (!q.next())
        return false;
    FqID = q.value(0).toInt();
    FqType = q.value(1).toInt();
    FqKind = q.value(2).toInt();
    FQSeq = q.value(3).toInt();
    FInfo = q.text(4);
    FqSendBuffer = q.value(5).toByteArray();
    FqAnswerParam = q.text(6);
    FqApp = q.text(7);
    FqKomputer = q.text(8);
    FQCount = q.value(9).toInt();
    FQStat = q.value(10).toInt();
    return true;
}

void TdmSQueueAccess::UpdateQCount(int qID)
{
    db::SqlQuery q(Session());
    q.prepare(QStringLiteral("update sendqueue set qcount = coalesce(qcount, 0) + 1 where id = :id"));
    q.bind(QStringLiteral(":id"), qID);
    if (!q.exec())
        raise(q.error());
}

void TdmSQueueAccess::DelFromSQ(int qID)
{
    db::SqlQuery q(Session());
    q.prepare(QStringLiteral("delete from sendqueue where id = :id"));
    q.bind(QStringLiteral(":id"), qID);
    if (!q.exec())
        raise(q.error());
}

bool TdmSQueueAccess::QIsEmpty()
{
    db::SqlQuery q(Session());
    q.prepare(QStringLiteral("select count(*) from sendqueue where qtype = :qtype and qkind = :qkind"));
    q.bind(QStringLiteral(":qtype"), FqType);
    q.bind(QStringLiteral(":qkind"), FqKind);
    if (!q.exec() || !q.next())
        raise(q.error());
    return q.value(0).toLongLong() == 0;
}

int TdmSQueueAccess::Findelem(int aType, int aKind, int aStat)
{
    m_found.clear();
    m_foundPos = 0;
    db::SqlQuery q(Session());
    q.prepare(QStringLiteral("select id from sendqueue where qtype = :qtype and qkind = :qkind "
                             "and (qstat = :qstat or qstat is null) order by credate desc, id desc"));
    q.bind(QStringLiteral(":qtype"), aType);
    q.bind(QStringLiteral(":qkind"), aKind);
    q.bind(QStringLiteral(":qstat"), aStat);
    if (!q.exec())
        raise(q.error());
    while (q.next())
        m_found.append(q.value(0).toInt());
    return int(m_found.size());
}

bool TdmSQueueAccess::FindNext()
{
    if (m_foundPos < m_found.size())
        ++m_foundPos;
    return m_foundPos < m_found.size();
}

bool TdmSQueueAccess::UpdateDateInElem()
{
    if (m_foundPos >= m_found.size())
        return false;
    db::SqlQuery q(Session());
    q.prepare(QStringLiteral("update sendqueue set credate = localtimestamp where id = :id"));
    q.bind(QStringLiteral(":id"), m_found.at(m_foundPos));
    if (!q.exec()) {
        keep(q.error());
        return false;
    }
    return true;
}

void TdmSQueueAccess::ClearData()
{
    FqType = 0;
    FqKind = 0;
    FQSeq = 0;
    FQStat = 0;
    FQCount = 0;
    FInfo.clear();
    FqSendBuffer.clear();
    FqAnswerParam.clear();
    FqKomputer.clear();
}

TdmSQueueAccess &TerminalSendQueue()
{
    static TdmSQueueAccess queue;
    return queue;
}

} // namespace vask::devices
