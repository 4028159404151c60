/*
 * Adds invoice IDs to the e-mail queue and takes them out again. GetFakturaID remembers the row it
 * took in LastQueueID, and DelFakturaElement deletes that row once the request is done with.
 */
#include "invoicing/sendemailqueue.h"

namespace vask::invoicing {

TSendEmailQueue::TSendEmailQueue(const QSqlDatabase &session) : dm(session) {}

void TSendEmailQueue::AddFaktura(const QString &AppName, int NaglDokRozchID, const QString &NaEmail)
{
    const QString id = QString::number(NaglDokRozchID);
    dm.FqType = QueueType;
    dm.FqKind = QueueKind;
    dm.SetQStat(0);
    dm.FqApp = AppName;
    dm.FInfo = id;
    dm.FqAnswerParam = id;
    dm.FqKomputer = QStringLiteral(" ");
    dm.SetQCount(1);
    dm.FqSendBuffer = NaEmail.toUtf8();
    dm.FqSendBuffer = id.toLatin1();
    dm.FQSeq = 0;
    if (!dm.AddToQ())
        throw db::DbException(dm.LastError());
}

int TSendEmailQueue::GetFakturaID()
{
    dm.FqType = QueueType;
    dm.FqKind = QueueKind;
    // Cleared first, because GetFromQ returns false both for an empty queue and for a failure;
    // only a text left here afterwards means failure.
    dm.LastException.clear();
    if (!dm.GetFromQ()) {
        if (!dm.LastException.isEmpty())
            throw db::DbException(dm.LastError());
        return 0;
    }
    const int rowId = dm.FqID;
    const int count = dm.FQCount;
    dm.UpdateQCount(rowId);
    bool ok = false;
    int result = dm.FInfo.trimmed().toInt(&ok);
    if (!ok)
        result = -1;
    // A count of 30 keeps the row, 31 deletes it. The ID is still returned that time, but nothing
    // is remembered for DelFakturaElement.
    if (result == -1 || count > 30) {
        dm.DelFromSQ(rowId);
        LastQueueID = 0;
    } else {
        LastQueueID = rowId;
    }
    return result;
}

void TSendEmailQueue::DelFakturaElement()
{
    if (LastQueueID > 0) {
        dm.DelFromSQ(LastQueueID);
        LastQueueID = 0;
    }
}

bool TSendEmailQueue::IsEmpty()
{
    dm.FqType = QueueType;
    dm.FqKind = QueueKind;
    return dm.QIsEmpty();
}

void TSendEmailQueue::SetSession(const QSqlDatabase &Value)
{
    // The module's own reader queries would move here; the queue access keeps its session.
    (void)Value;
}

} // namespace vask::invoicing
