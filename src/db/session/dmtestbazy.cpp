#include "db/session/dmtestbazy.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QSqlRecord>

#include <memory>

namespace vask::db {

TTestBazy::TTestBazy(const QSqlDatabase &session) : m_db(session) {}

bool TTestBazy::TestBazy()
{
    std::unique_ptr<Savepoint> guard;
    if (inTransaction(m_db))
        guard = std::make_unique<Savepoint>(m_db);
    SqlQuery oqTablesVer(m_db, QStringLiteral("select * from tablesver"));
    if (!oqTablesVer.exec())
        return true;
    const int col = oqTablesVer.record().indexOf(QStringLiteral("wersja"));
    if (col < 0)
        return true;
    const QString wersja = oqTablesVer.next() ? oqTablesVer.text(col) : QString();
    if (guard)
        guard->release();
    return wersja == QLatin1String("Stacja");
}

} // namespace vask::db
