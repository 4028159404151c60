/*
 * Gives each test a table of six goods and an open query over it, ordered by id. SetUp builds on
 * the database the base class prepares, and the helpers read ids through the model, so a test can
 * compare rows and current position with plain numbers.
 */
#pragma once

#include "core/ui/vxlquery.h"

#include "support/testdatabase.h"

namespace vask::test {

// A small goods table and an open query over it, in a database of the test's own.
class GoodsQueryTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal failure or skip in the base SetUp returns from that call alone, so this one must
        // stop by itself.
        if (HasFatalFailure() || IsSkipped())
            return;
        exec("create table towar (id integer, nazwa varchar(40), kod varchar(20), cena numeric(12,2))");
        exec("insert into towar values "
             "(1, 'Olej silnikowy', '5901234', 45.50), (2, 'Płyn do spryskiwaczy', '5900001', 12.99),"
             "(3, 'Kawa O''Brien', '123-45', 8.00), (4, 'Olej napędowy', '700', 6.49),"
             "(5, 'Hot dog', '5901999', 9.99), (6, '100% sok', '42', 5.00)");
        query = std::make_unique<TVxlQuery>();
        query->setSession(db());
        query->setSQL("select id, nazwa, kod, cena from towar where id > :od order by id");
        // No id is 0 or less, so all six rows pass.
        query->bindValue(":od", 0);
        ASSERT_TRUE(query->Open()) << query->lastDbError().message.toStdString();
    }
    int currentId() const
    {
        // -1 means that no row is current.
        return query->currentRow() < 0 ? -1
                                       : query->data(query->index(query->currentRow(), 0)).toInt();
    }
    QList<int> ids() const
    {
        QList<int> out;
        for (int r = 0; r < query->rowCount(); ++r)
            out << query->data(query->index(r, 0)).toInt();
        return out;
    }

    std::unique_ptr<TVxlQuery> query;
};

} // namespace vask::test
