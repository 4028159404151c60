/*
 * Deletes old stocktaking lines in limited chunks, then the headers and files left without lines.
 * Each public method is a chain of && that begins with check() and ends at the first failure or
 * stop. All deletes go through removeOnce(), which commits, counts and reports one statement at a
 * time.
 */
#include "admin/zamrokuwork.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask {

namespace {

// The ids of one chunk are picked by the order of the clean-up; the outer
// delete takes them by primary key.
const QString kStanEwidChunk = QStringLiteral(
    "delete from remstanewid where id in ("
    "select e.id from remstanewid e join remnagl n on n.id = e.naglid "
    "where n.datado < :cutoff order by n.datado, e.id limit :chunk)");
// PostgreSQL's delete has no limit of its own, so the inner select picks at most :chunk ids.
const QString kStanPoliczonyChunk = QStringLiteral(
    "delete from remstanpoliczony where id in ("
    "select p.id from remstanpoliczony p join remnagl n on n.id = p.naglid "
    "where n.datado < :cutoff order by n.datado, p.id limit :chunk)");
// Has no cut-off, so it also takes headers that never had a line.
const QString kEmptyHeaders = QStringLiteral(
    "delete from remnagl n where not exists (select 1 from remstanewid e where e.naglid = n.id) "
    "and not exists (select 1 from remstanpoliczony p where p.naglid = n.id)");
const QString kFileLinesChunk = QStringLiteral(
    "delete from remplikpoz where id in ("
    "select l.id from remplikpoz l join rempliknagl f on f.id = l.naglid "
    "where f.data < :cutoff order by f.data, l.id limit :chunk)");
const QString kEmptyFiles = QStringLiteral(
    "delete from rempliknagl f where not exists (select 1 from remplikpoz l where l.naglid = f.id)");

} // namespace

TdmZamRokuWork::TdmZamRokuWork(QSqlDatabase db) : m_db(std::move(db)) {}

qint64 TdmZamRokuWork::Removed(int step) const
{
    return step >= 1 && step <= 4 ? m_removed[size_t(step - 1)] : 0;
}

bool TdmZamRokuWork::fail(const QString &text)
{
    m_error = text;
    return false;
}

// Clears the error and the stop flag of the previous run, but not the counts, which go on adding
// up.
bool TdmZamRokuWork::check(const QDateTime &cutoff, int chunk)
{
    m_error.clear();
    m_stopped = false;
    if (!cutoff.isValid())
        return fail(QStringLiteral("Podaj datę graniczną"));
    // A chunk of 0 would never end: each pass removes 0 rows, and 0 is not less than 0.
    if (chunk < 1)
        return fail(QStringLiteral("Wielkość porcji musi być większa od zera"));
    // Inside a caller's transaction the chunks would be savepoints, and a
    // failure would take back every chunk before it.
    if (db::inTransaction(m_db))
        return fail(QStringLiteral("Zamknięcie roku nie może działać w otwartej transakcji"));
    return true;
}

bool TdmZamRokuWork::removeOnce(int step, const QString &sql, const QVariantMap &binds, int *removed)
{
    db::Transaction transaction(m_db);
    if (!transaction.isActive())
        return fail(transaction.error().message);
    db::SqlQuery q(m_db, sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec())
        return fail(q.error().message);
    *removed = q.numRowsAffected();
    if (!transaction.commit())
        return fail(transaction.error().message);
    // Counted only after the commit, so rows of a failed transaction are left out. A stop asked
    // for by the callback comes later still and does not bring the chunk back.
    m_removed[size_t(step - 1)] += *removed;
    if (m_progress && !m_progress(step, m_removed[size_t(step - 1)])) {
        m_stopped = true;
        return fail(QStringLiteral("Przerwano"));
    }
    return true;
}

bool TdmZamRokuWork::removeInChunks(int step, const QString &sql, const QDateTime &cutoff, int chunk)
{
    const QVariantMap binds{{QStringLiteral(":cutoff"), cutoff}, {QStringLiteral(":chunk"), chunk}};
    for (;;) {
        int removed = 0;
        if (!removeOnce(step, sql, binds, &removed))
            return false;
        // With chunks of 1000, 2500 rows take passes of 1000, 1000 and 500; exactly 2000 rows take
        // a third pass that removes none.
        if (removed < chunk)
            return true;
    }
}

// A single transaction whatever the number of rows; the chunk size does not apply.
bool TdmZamRokuWork::removeOrphans(int step, const QString &sql)
{
    int removed = 0;
    return removeOnce(step, sql, {}, &removed);
}

bool TdmZamRokuWork::UsunRemanenty(const QDateTime &cutoff, int chunk)
{
    // Both line tables count as step 1 and must be finished before the headers, which are deleted
    // only when neither table refers to them.
    return check(cutoff, chunk) && removeInChunks(1, kStanEwidChunk, cutoff, chunk)
        && removeInChunks(1, kStanPoliczonyChunk, cutoff, chunk) && removeOrphans(2, kEmptyHeaders);
}

bool TdmZamRokuWork::UsunPlikiRemanentow(const QDateTime &cutoff, int chunk)
{
    return check(cutoff, chunk) && removeInChunks(3, kFileLinesChunk, cutoff, chunk)
        && removeOrphans(4, kEmptyFiles);
}

} // namespace vask
