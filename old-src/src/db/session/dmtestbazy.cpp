/*
 * One query settles the answer: select * lets a missing wersja column show up as index -1 in the
 * record instead of a failed statement, and just the first row is compared.
 */
#include "db/session/dmtestbazy.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QSqlRecord>

namespace vask::db {

TTestBazy::TTestBazy(const QSqlDatabase &session) : m_db(session) {}

bool TTestBazy::TestBazy()
{
    SqlQuery oqTablesVer(m_db, QStringLiteral("select * from tablesver"));
    if (!execTolerated(m_db, oqTablesVer))
        return true;
    const int col = oqTablesVer.record().indexOf(QStringLiteral("wersja"));
    if (col < 0)
        return true;
    const QString wersja = oqTablesVer.next() ? oqTablesVer.text(col) : QString();
    return wersja == QLatin1String("Stacja");
}

} // namespace vask::db
