#pragma once

// The persistent send queue SENDQUEUE: elements of a type and kind that this
// program adds and outside senders take, oldest first. AddToQ, GetFromQ and
// UpdateDateInElem catch their failures, keep the text in LastException and
// answer false; the other operations raise db::DbException.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QList>

#include "db/sql/dberror.h"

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
    bool AddToQ();
    // Reads the oldest row of the element's type and kind (by CREDATE, ID)
    // into the fields; false when there is none.
    bool GetFromQ();
    // The rows of the type and kind whose QSTAT is aStat or empty, newest
    // first; the current one is the first. Their count.
    int Findelem(int aType, int aKind, int aStat);
    // Moves to the next found row; false past the end.
    bool FindNext();
    // CREDATE of the current found row becomes now; false when nothing was
    // found or the end was passed.
    bool UpdateDateInElem();
    // Zeroes the element; FqApp and FqID stay.
    void ClearData();

    // The text of the last caught failure, and its error.
    QString LastException;
    const db::DbError &LastError() const { return m_lastError; }
    // Adds 1 to the row's QCOUNT.
    void UpdateQCount(int qID);
    void DelFromSQ(int qID);
    // No row of the element's type and kind.
    bool QIsEmpty();

    QSqlDatabase Session() const;
    void SetSession(const QSqlDatabase &session) { m_db = session; }

private:
    void keep(const db::DbError &e);

    QSqlDatabase m_db;
    db::DbError m_lastError;
    QList<int> m_found;
    int m_foundPos = 0;
};

// The one queue the terminal-server clients share, on the main session.
TdmSQueueAccess &TerminalSendQueue();

} // namespace vask::devices
