#pragma once

#include "core/log/debugut.h"
#include "db/session/odacdbmanager.h"

#include <QString>

#include <exception>

namespace vask::db {

// Reads the record of 'id' through a private accessor of the table, released
// afterwards; through DBManager when 'manager' is null. False when it is not
// there or cannot be read: a failure is written to vask_err.log, so that a
// printout shows the value as absent rather than not printing.
template <class A, class R>
bool readRecord(TableId<A> table, qint32 id, R &rec, TOraDBManager *manager = nullptr)
{
    TOraDBManager *m = manager ? manager : DBManager;
    if (!m || !m->Initialized())
        return false;
    A *access = m->GetPrivateAccess(table);
    if (!access)
        return false;
    bool found = false;
    try {
        rec.ID = id;
        found = access->GetEqual(&rec, 0) == DBStatus::Ok;
    } catch (const std::exception &e) {
        AppendLogLine(QStringLiteral("Dokument: odczyt rekordu %1 - ").arg(id) + QString::fromUtf8(e.what()),
                      QStringLiteral("vask_err.log"));
    }
    m->ReleasePrivateAccessObj(access);
    return found;
}

} // namespace vask::db
