#include "support/testdatabase.h"

#include "db/schema/tablestatistics.h"

using namespace vask;
using vask::test::DatabaseTest;

namespace {

class StaleEstimatesTest : public DatabaseTest
{
protected:
    // The statistics of this connection's writes, visible to the next statement.
    void flushStatistics() { exec("select pg_stat_force_next_flush()"); }
    QStringList analyse(const QStringList &tables)
    {
        db::DbError error;
        const QStringList analysed = db::analyzeStaleEstimates(db(), tables, &error);
        EXPECT_FALSE(error.isError()) << error.message.toStdString();
        return analysed;
    }
};

} // namespace

// A table analysed while empty and then filled (a new station after its first
// day) is analysed again; one whose estimate is near its rows is left alone.
TEST_F(StaleEstimatesTest, AnalysesOnlyTablesFarFromTheirEstimate)
{
    exec("create table rosnaca (id integer primary key)");
    exec("create table nowa (id integer primary key)");
    exec("create table stala (id integer primary key)");
    exec("insert into stala select generate_series(1, 3000)");
    // Counted before the analyse, so that the count it sets is not added to later.
    flushStatistics();
    exec("analyze rosnaca");
    exec("analyze stala");
    exec("insert into rosnaca select generate_series(1, 5000)");
    exec("insert into nowa select generate_series(1, 5000)");
    exec("insert into stala select generate_series(3001, 3500)");
    flushStatistics();
    const QStringList tables{"rosnaca", "nowa", "stala", "brak"};
    EXPECT_EQ(analyse(tables), (QStringList{"nowa", "rosnaca"}));
    EXPECT_EQ(rows("select cast(reltuples as bigint) from pg_class where relname = 'rosnaca'"), "5000");
    EXPECT_TRUE(analyse(tables).isEmpty());
}
