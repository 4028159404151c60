#include "db/schema/tablestatistics.h"

#include "db/sql/sqlquery.h"

#include <QSqlDriver>

#include <cstdlib>

namespace vask::db {

namespace {

// Fewer rows than this either way are no reason to analyse.
constexpr qint64 kSlack = 1000;

bool stale(qint64 estimate, qint64 live)
{
    // Never analysed: the planner guesses from the table's size.
    if (estimate < 0)
        return live > 0;
    return std::llabs(live - estimate) > kSlack && (live > 2 * estimate || live < estimate / 2);
}

} // namespace

QStringList hotTables()
{
    return {QStringLiteral("nagldokrozch"), QStringLiteral("pozdokrozch"), QStringLiteral("pozmag"),
            QStringLiteral("poztow"),       QStringLiteral("fpldok"),      QStringLiteral("transakcje"),
            QStringLiteral("nagltr"),       QStringLiteral("poztrsprz"),   QStringLiteral("kontrahent")};
}

QStringList analyzeStaleEstimates(const QSqlDatabase &db, const QStringList &tables, DbError *error)
{
    QStringList analysed;
    SqlQuery q(db, QStringLiteral("select c.relname, cast(c.reltuples as bigint) as estimate, s.n_live_tup as live from pg_class c "
                                  "join pg_stat_user_tables s on s.relid = c.oid "
                                  "where c.relname = any(cast(:names as text[])) order by c.relname"));
    q.bindArray(QStringLiteral(":names"), tables);
    if (!q.exec()) {
        if (error)
            *error = q.error();
        return analysed;
    }
    QStringList due;
    while (q.next())
        if (stale(q.integer(QStringLiteral("estimate")), q.integer(QStringLiteral("live"))))
            due << q.text(QStringLiteral("relname"));
    for (const QString &table : std::as_const(due)) {
        // The name is one of the catalogue's, never a value from outside.
        SqlQuery a(db);
        if (!a.exec(QStringLiteral("analyze ") + db.driver()->escapeIdentifier(table, QSqlDriver::TableName))) {
            if (error)
                *error = a.error();
            return analysed;
        }
        analysed << table;
    }
    return analysed;
}

} // namespace vask::db
