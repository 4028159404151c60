#pragma once

#include <QSqlDatabase>

namespace vask::db {

// Tells a station database from one made for the head office by TablesVer.Wersja.
class TTestBazy
{
public:
    explicit TTestBazy(const QSqlDatabase &session);

    // True when Wersja is exactly "Stacja" (case matters), and also when the
    // table or the column is missing; false for any other value, an empty or
    // null one, or a table without rows.
    bool TestBazy();

private:
    QSqlDatabase m_db;
};

} // namespace vask::db
