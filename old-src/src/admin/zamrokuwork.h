#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>

namespace vask {

// The year-end clean-up of stocktakings. Lines go in chunks, each chunk in a
// transaction of its own and oldest first, so a run that stops or fails
// leaves whole chunks removed and nothing half done; running it again with
// the same cut-off finishes the work.
//
// Steps (Removed() counts rows per step):
//   1  REMSTANEWID and REMSTANPOLICZONY rows of headers whose DATADO lies
//      before the cut-off, by DATADO and the row's ID;
//   2  every REMNAGL row left with neither kind of line, whatever its dates;
//   3  REMPLIKPOZ lines of files whose DATA lies before the cut-off, by the
//      file's DATA and the line's ID;
//   4  every REMPLIKNAGL row left without lines.
// A header or file without a date is never "before the cut-off".
class TdmZamRokuWork
{
public:
    // Called after every committed chunk with the step (1..4) and the rows the
    // step removed so far; answering false stops the run there.
    using TProgress = std::function<bool(int step, qint64 removed)>;

    // 'db' must not be inside a transaction: every chunk commits on its own.
    explicit TdmZamRokuWork(QSqlDatabase db);

    void SetOnProgress(TProgress progress) { m_progress = std::move(progress); }

    // Steps 1 and 2. 'chunk' is the number of rows a transaction removes (at
    // least 1). False when refused, failed or stopped (ErrorText says which).
    bool UsunRemanenty(const QDateTime &cutoff, int chunk);
    // Steps 3 and 4, as above.
    bool UsunPlikiRemanentow(const QDateTime &cutoff, int chunk);

    // Rows removed by the step (1..4) since this object was made.
    qint64 Removed(int step) const;
    bool Stopped() const { return m_stopped; }
    QString ErrorText() const { return m_error; }

private:
    bool check(const QDateTime &cutoff, int chunk);
    // Repeats the chunk statement until it removes fewer rows than a chunk.
    bool removeInChunks(int step, const QString &sql, const QDateTime &cutoff, int chunk);
    bool removeOrphans(int step, const QString &sql);
    // One statement in its own transaction, its rows added to the step's count
    // and reported; false on a failure or a stop.
    bool removeOnce(int step, const QString &sql, const QVariantMap &binds, int *removed);
    bool fail(const QString &text);

    QSqlDatabase m_db;
    TProgress m_progress;
    std::array<qint64, 4> m_removed{};
    bool m_stopped = false;
    QString m_error;
};

} // namespace vask
