#pragma once

// Every row of every table of a database as text, for tests that prove two
// ways of writing leave the same rows.

#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <QStringList>

#include <map>
#include <string>

namespace vask::test {

// Table name -> its rows as DatabaseTest::rows gives them, each table sorted
// by its rows' text; empty tables are left out, and so are the columns named
// "table.column" in 'without'.
inline std::map<std::string, std::string> allRows(const QSqlDatabase &db, const QStringList &without = {})
{
    std::map<std::string, std::string> out;
    db::SqlQuery k(db, QStringLiteral("select c.table_name, string_agg(c.column_name, ',' order by c.ordinal_position)"
                                      " as kolumny from information_schema.columns c"
                                      " join information_schema.tables t on t.table_name = c.table_name"
                                      " and t.table_schema = c.table_schema and t.table_type = 'BASE TABLE'"
                                      " where c.table_schema = 'public' group by c.table_name"));
    k.run();
    while (k.next()) {
        const QString table = k.text(QStringLiteral("table_name"));
        QStringList columns;
        for (const QString &c : k.text(QStringLiteral("kolumny")).split(QLatin1Char(',')))
            if (!without.contains(table + QLatin1Char('.') + c))
                columns << QStringLiteral("x.") + c;
        if (columns.isEmpty())
            continue;
        const std::string rows =
            rowsOf(db, QStringLiteral("select %1 from %2 x order by (%1)::text").arg(columns.join(QStringLiteral(", ")), table));
        if (!rows.empty())
            out[table.toStdString()] = rows;
    }
    return out;
}

// Both snapshots hold the same tables with the same rows; a difference names
// its table.
inline void expectSameRows(const std::map<std::string, std::string> &a, const std::map<std::string, std::string> &b)
{
    for (const auto &[table, rows] : a) {
        const auto other = b.find(table);
        EXPECT_EQ(other == b.end() ? std::string("(none)") : other->second, rows) << table;
    }
    for (const auto &[table, rows] : b)
        EXPECT_TRUE(a.count(table)) << table << ": " << rows;
}

} // namespace vask::test
