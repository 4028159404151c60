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
        query->bindValue(":od", 0);
        ASSERT_TRUE(query->Open()) << query->lastDbError().message.toStdString();
    }
    int currentId() const
    {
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

// A table of documents larger than several pages, and a query over it that
// reads 50 rows a page. Dates repeat (three documents a minute, in an order of
// their own), carry microseconds and are missing on every 13th document, so a
// continuation must get ties, precision and NULLs right.
class DocumentsQueryTest : public DatabaseTest
{
protected:
    static constexpr int kRows = 2000;
    static constexpr int kPage = 50;

    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        exec("create table dok (id integer primary key, nr varchar(20), data timestamp, kwota numeric(12,2))");
        exec("insert into dok select i, 'D/' || lpad(i::text, 5, '0'), "
             "case when i % 13 = 0 then null else timestamp '2026-01-01' + ((i * 7919) % 700) * interval '1 minute' "
             "+ interval '0.123456 second' end, i * 1.5 from generate_series(1, 2000) i");
        query = std::make_unique<TVxlQuery>();
        query->setSession(db());
        query->setSQL("select id, nr, data, kwota from dok where id > :od");
        query->bindValue(":od", 0);
        query->setFetchRows(kPage);
    }
    // The ids of the plain statement, in its order.
    QList<int> plainIds(const QString &orderBy)
    {
        QList<int> out;
        db::SqlQuery q(db(), "select id from dok order by " + orderBy);
        EXPECT_TRUE(q.exec()) << q.error().message.toStdString();
        while (q.next())
            out << int(q.integer(0));
        return out;
    }
    int idAt(int row) const { return query->data(query->index(row, 0)).toInt(); }
    int currentId() const { return query->currentRow() < 0 ? -1 : idAt(query->currentRow()); }

    std::unique_ptr<TVxlQuery> query;
};

} // namespace vask::test
