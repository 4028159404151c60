#pragma once

// E-mail requests of sales documents in the send queue (type 21, kind 22).
// This program only adds them; the taking side serves the program that builds
// and sends the e-mails. Database failures raise db::DbException.

#include "devices/fiscal/forcom/dmsqueueaccess.h"

#include <QSqlDatabase>
#include <QString>

namespace vask::invoicing {

class TSendEmailQueue
{
public:
    static constexpr int QueueType = 21;
    static constexpr int QueueKind = 22;

    explicit TSendEmailQueue(const QSqlDatabase &session = QSqlDatabase());

    // The stored row carries the document ID, not the address.
    void AddFaktura(const QString &AppName, int NaglDokRozchID, const QString &NaEmail);
    // The document ID of the oldest request, 0 when none, -1 when its INFO is
    // no number. A request taken more than 30 times before, or one that is no
    // number, is deleted on this take.
    int GetFakturaID();
    // Deletes the request taken last, if it is still remembered.
    void DelFakturaElement();
    bool IsEmpty();
    // An invalid session is ignored; the queue access keeps its own.
    void SetSession(const QSqlDatabase &Value);

    int LastQueueID = 0;

private:
    devices::TdmSQueueAccess dm;
};

} // namespace vask::invoicing
