#pragma once

// The persistent send queue SENDQUEUE: elements of a type and kind that this
// program adds and outside senders take, oldest first. Database failures
// raise db::DbException.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace vask::devices {

class TdmSQueueAccess
{
public:
    // Bound to the session; the program's main session when it is not valid.
    explicit TdmSQueueAccess(const QSqlDatabase &session = QSqlDatabase());

    // The element read or to be added.
    int FqType = 0;
    int FqKind = 0;
    int FQSeq = 0;
    QString FInfo;
    QByteArray FqSendBuffer;
    QString FqAnswerParam;
    int FqID = 0;
    QString FqApp;
    QString FqKomputer;
    int FQStat = 0;
    int FQCount = 0;

    void SetQStat(int value) { FQStat = value; }
    void SetQCount(int value) { FQCount = value; }

    // Appends the element (Info cut to 140, AnswerParam to 35, App to 50,
    // Komputer to 140 characters; CREDATE now; SENDBUFFER "." when empty);
    // FqID is the new row's key.
    void AddToQ();
    // Reads the oldest row of the element's type and kind (by CREDATE, ID)
    // into the fields; false when there is none.
    bool GetFromQ();
    // Adds 1 to the row's QCOUNT.
    void UpdateQCount(int qID);
    void DelFromSQ(int qID);
    // No row of the element's type and kind.
    bool QIsEmpty();

    QSqlDatabase Session() const;
    void SetSession(const QSqlDatabase &session) { m_db = session; }

private:
    QSqlDatabase m_db;
};

} // namespace vask::devices
