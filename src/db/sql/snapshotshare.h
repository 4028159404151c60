#pragma once

// A second connection reading exactly what an open transaction reads, so that
// two long reads of one consistent picture can run at once, each on its own
// connection (and, since Qt's connections belong to the thread that opens
// them, each on its own thread).
//
//   auto share = db::exportSnapshot(m_db);          // on the reading thread
//   std::thread worker([&] {
//       db::SnapshotConnection second(*share);       // opened on the worker
//       if (second.isOpen()) ... statements on second.db() ...
//   });                                             // closed as it goes

#include "db/sql/connection.h"
#include "db/sql/dberror.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask::db {

// What a second connection needs: the first's login and session zone, and
// the id of the snapshot it reads.
struct SnapshotShare
{
    ConnectionParams params;
    QString snapshot;
};

// Exports the snapshot of db's open transaction in one round trip. Only a
// repeatable-read (or serializable) transaction keeps one snapshot, and only
// one that has written nothing reads nothing the second could not see: any
// other state answers none, unexported, with 'error' filled and the
// transaction untouched. Not inside a savepoint (the server refuses to export
// from one, aborting the transaction).
std::optional<SnapshotShare> exportSnapshot(const QSqlDatabase &db, DbError *error = nullptr);

// A connection of its own under a name of its own, inside a read-only
// repeatable-read transaction on the exported snapshot. Opened on the calling
// thread and used only there; rolled back, closed and unregistered as it goes.
// When it cannot be opened or cannot take the snapshot (the exporting
// transaction has ended, no connection slot is left) it is closed at once and
// error() tells why.
class SnapshotConnection
{
public:
    explicit SnapshotConnection(const SnapshotShare &share);
    ~SnapshotConnection();
    SnapshotConnection(const SnapshotConnection &) = delete;
    SnapshotConnection &operator=(const SnapshotConnection &) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    QSqlDatabase db() const { return m_db; }
    QString connectionName() const { return m_name; }
    const DbError &error() const { return m_error; }

private:
    void close();

    QString m_name;
    QSqlDatabase m_db;
    DbError m_error;
};

} // namespace vask::db
