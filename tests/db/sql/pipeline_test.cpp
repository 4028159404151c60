#include "support/roundtrips.h"
#include "support/testdatabase.h"

#include "core/util/currency.h"
#include "db/sql/connection.h"
#include "db/sql/dberror.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace vask;
using vask::test::DatabaseTest;
using vask::test::RoundTrips;

TEST_F(DatabaseTest, PipelineAnswersEachStatementInOrderInOneRoundTrip)
{
    exec("create table t (id integer primary key, name text)");
    db::Pipeline p(db());
    p.add("insert into t values ($1, $2), ($3, $4)", {1, "a", 2, "b"});
    p.add("select name from t where id >= $1 order by id", {1});
    p.add("update t set name = $1 where id = $2", {"c", 2});
    RoundTrips rt(db());
    ASSERT_TRUE(rt.ok());
    ASSERT_TRUE(p.run()) << p.error().message.toStdString();
    EXPECT_EQ(rt.count(), 1);
    ASSERT_EQ(p.results().size(), 3u);
    EXPECT_EQ(p.results()[0].affected, 2);
    ASSERT_EQ(p.results()[1].rows.size(), 2u);
    EXPECT_EQ(p.results()[1].rows[1][0].toString(), QStringLiteral("b"));
    EXPECT_EQ(p.results()[2].affected, 1);
    EXPECT_EQ(rows("select id, name from t order by id"), "1 a | 2 c");
}

// Whole numbers of every width come valued as the Qt driver gives them, the
// extremes and a null included; up to integer typed as it types them too
// (the driver types a bigint that is not negative as unsigned, the pipeline
// every bigint as signed).
TEST_F(DatabaseTest, PipelineIntegersAreTheDriversOwn)
{
    const char *const cases[] = {"0::smallint",           "(-32768)::smallint",   "32767::smallint",
                                 "7::integer",            "(-2147483648)::integer", "2147483647::integer",
                                 "null::integer",         "(-9223372036854775808)::bigint",
                                 "9223372036854775807::bigint", "(-40)::bigint",
                                 "5000000000::bigint",    "null::bigint"};
    for (const char *c : cases) {
        SCOPED_TRACE(c);
        const QString sql = QStringLiteral("select %1 as v").arg(QLatin1String(c));
        db::Pipeline p(db());
        p.add(sql, {});
        ASSERT_TRUE(p.run()) << p.error().message.toStdString();
        ASSERT_EQ(p.results()[0].rows.size(), 1u);
        const QVariant got = p.results()[0].rows[0][0];
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql) && q.next());
        const QVariant want = q.value(0);
        if (!QByteArray(c).endsWith("bigint"))
            EXPECT_EQ(got.typeId(), want.typeId());
        else
            EXPECT_EQ(got.typeId(), QMetaType::LongLong);
        EXPECT_EQ(got.isNull(), want.isNull());
        EXPECT_EQ(got.toLongLong(), want.toLongLong());
    }
}

// Set, run and released in one round trip; the savepoint's statements are
// not among the results, and the work stays with the transaction.
TEST_F(DatabaseTest, PipelineUnderASavepointIsOneRoundTripAndKeepsItsWork)
{
    exec("create table t (id integer primary key)");
    db::Transaction tr(db());
    ASSERT_TRUE(tr.isActive());
    exec("insert into t values (1)");
    db::Pipeline p(db());
    p.add("insert into t values ($1)", {2});
    p.add("select count(*) from t", {});
    RoundTrips rt(db());
    ASSERT_TRUE(p.runUnderSavepoint("krok")) << p.error().message.toStdString();
    EXPECT_EQ(rt.count(), 1);
    ASSERT_EQ(p.results().size(), 2u);
    EXPECT_EQ(p.results()[1].rows.at(0).at(0).toInt(), 2);
    // Released: no savepoint of that name is left to go back to.
    const db::DbError gone = db::execTolerated(db(), "rollback to savepoint krok");
    EXPECT_TRUE(gone.isError());
    EXPECT_TRUE(tr.commit());
    EXPECT_EQ(rows("select id from t order by id"), "1 | 2");
}

// A failed statement takes the statements before it back with the
// savepoint, one round trip more, and the transaction goes on with what came
// before the pipeline.
TEST_F(DatabaseTest, PipelineUnderASavepointThatFailsGoesBackToItAndTheTransactionGoesOn)
{
    exec("create table t (id integer primary key)");
    db::Transaction tr(db());
    exec("insert into t values (1)");
    db::Pipeline p(db());
    p.add("insert into t values ($1)", {2});
    p.add("insert into t values ($1)", {1});
    p.add("insert into t values ($1)", {3});
    RoundTrips rt(db());
    EXPECT_FALSE(p.runUnderSavepoint("krok"));
    EXPECT_EQ(rt.count(), 2);
    EXPECT_TRUE(p.error().is(db::OraError::UniqueViolation)) << p.error().sqlState.toStdString();
    ASSERT_EQ(p.results().size(), 3u);
    EXPECT_TRUE(p.results()[0].ok);
    EXPECT_FALSE(p.results()[1].ok);
    EXPECT_TRUE(p.results()[1].error.isError());
    EXPECT_FALSE(p.results()[2].ok);
    EXPECT_FALSE(p.results()[2].error.isError()); // not run
    EXPECT_TRUE(db::inTransaction(db()));
    exec("insert into t values (4)");
    EXPECT_TRUE(tr.commit());
    EXPECT_EQ(rows("select id from t order by id"), "1 | 4");
}

// A savepoint one pipeline opens and the next releases: the two run in one
// subtransaction, each in one round trip; a failure in either goes back to
// the savepoint, taking back both pipelines' work, and the transaction goes on.
TEST_F(DatabaseTest, PipelineSavepointOpenedByOneAndReleasedByTheNext)
{
    struct Przypadek
    {
        const char *name;
        int first, second; // the keys each pipeline inserts (1 is there already)
        bool firstOk, secondOk;
        const char *left; // the rows after a further insert of 9 and the commit
    };
    const Przypadek cases[] = {
        {"both go through", 2, 3, true, true, "1 | 2 | 3 | 9"},
        {"the second fails", 2, 1, true, false, "1 | 9"},
        {"the first fails", 1, 0, false, false, "1 | 9"},
        {"the second only releases", 2, 0, true, true, "1 | 2 | 9"},
    };
    exec("create table t (id integer primary key)");
    exec("insert into t values (1)");
    for (const Przypadek &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from t where id <> 1");
        db::Transaction tr(db());
        db::Pipeline first(db());
        first.add("insert into t values ($1)", {c.first});
        RoundTrips rt(db());
        EXPECT_EQ(first.runOpeningSavepoint("krok"), c.firstOk);
        if (c.firstOk) {
            EXPECT_EQ(rt.count(), 1);
            db::Pipeline second(db());
            if (c.second > 0)
                second.add("insert into t values ($1)", {c.second});
            EXPECT_EQ(second.runReleasingSavepoint("krok"), c.secondOk);
            EXPECT_EQ(rt.count(), c.secondOk ? 2 : 3);
            if (!c.secondOk) {
                EXPECT_TRUE(second.error().is(db::OraError::UniqueViolation));
            }
        } else {
            EXPECT_EQ(rt.count(), 2);
            EXPECT_TRUE(first.error().is(db::OraError::UniqueViolation));
        }
        // Released either way: no savepoint of that name is left.
        EXPECT_TRUE(db::execTolerated(db(), "rollback to savepoint krok").isError());
        EXPECT_TRUE(db::inTransaction(db()));
        exec("insert into t values (9)");
        EXPECT_TRUE(tr.commit());
        EXPECT_EQ(rows("select id from t order by id"), c.left);
    }
}

TEST_F(DatabaseTest, PipelineSavepointNameMustBeAnIdentifier)
{
    db::Transaction tr(db());
    db::Pipeline p(db());
    p.add("select 1", {});
    EXPECT_THROW(p.runUnderSavepoint("krok; commit"), db::DbException);
    EXPECT_TRUE(db::inTransaction(db()));
}

// Tolerated: outside a transaction the statements run as one of their own
// (a failure takes back the ones before it); inside one a failure leaves the
// caller's transaction usable.
TEST_F(DatabaseTest, ToleratedPipelineOutsideAndInsideATransaction)
{
    exec("create table t (id integer primary key)");
    exec("insert into t values (1)");
    for (bool inTx : {false, true}) {
        SCOPED_TRACE(inTx ? "inside a transaction" : "outside one");
        std::optional<db::Transaction> tr;
        if (inTx)
            tr.emplace(db());
        db::Pipeline p(db());
        p.add("insert into t values ($1)", {inTx ? 20 : 10});
        p.add("insert into t values ($1)", {1});
        RoundTrips rt(db());
        EXPECT_FALSE(p.runTolerated());
        EXPECT_EQ(rt.count(), inTx ? 2 : 1);
        EXPECT_TRUE(p.error().is(db::OraError::UniqueViolation));
        EXPECT_EQ(db::inTransaction(db()), inTx);
        db::Pipeline ok(db());
        ok.add("insert into t values ($1)", {inTx ? 21 : 11});
        EXPECT_TRUE(ok.runTolerated()) << ok.error().message.toStdString();
        if (tr) {
            EXPECT_TRUE(tr->commit());
        }
    }
    EXPECT_EQ(rows("select id from t order by id"), "1 | 11 | 21");
}

// Statements sent early, the rest added after and run: the same results, in
// order, as all of them run at once, a failure included, across sync points.
TEST_F(DatabaseTest, PipelineSentInPartsAnswersAsRunAtOnce)
{
    exec("create table t (id integer primary key, name text)");
    struct Case
    {
        const char *what;
        int statements;     // inserts of ids 1..n, then a count
        int failing;        // the insert of this one repeats id 1 (0: none)
        std::vector<int> sends; // statements added before each send()
    };
    const Case cases[] = {
        {"one send in the middle", 6, 0, {3}},
        {"sent whole, nothing after", 4, 0, {5}},
        {"two sends over several sync points", 150, 0, {10, 90}},
        {"a failure in the part sent", 6, 2, {3}},
        {"a failure after it", 6, 5, {3}},
        {"a failure past a sync point", 150, 120, {70}},
    };
    using Answer = std::vector<std::tuple<bool, int, std::string>>;
    const auto answers = [](const db::Pipeline &p) {
        Answer a;
        for (const db::Pipeline::Result &r : p.results())
            a.emplace_back(r.ok, r.affected, r.rows.empty() ? std::string() : r.rows[0][0].toString().toStdString());
        return a;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto fill = [&](db::Pipeline &p, int from, int to) {
            for (int i = from; i < to && i <= c.statements; ++i) {
                if (i == c.statements)
                    p.add("select count(*) from t", {});
                else
                    p.add("insert into t values ($1, $2)", {i == c.failing ? 1 : i, QString::number(i)});
            }
        };
        Answer whole, inParts;
        bool wholeOk = false, partsOk = false;
        {
            db::Transaction tr(db());
            db::Pipeline p(db());
            fill(p, 1, c.statements + 1);
            wholeOk = p.run();
            whole = answers(p);
            tr.rollback();
        }
        {
            db::Transaction tr(db());
            db::Pipeline p(db());
            int next = 1;
            for (int n : c.sends) {
                fill(p, next, next + n);
                next += n;
                ASSERT_TRUE(p.send()) << p.error().message.toStdString();
            }
            fill(p, next, c.statements + 1);
            partsOk = p.run();
            inParts = answers(p);
            tr.rollback();
        }
        EXPECT_EQ(partsOk, wholeOk);
        ASSERT_EQ(inParts.size(), size_t(c.statements));
        EXPECT_EQ(inParts, whole);
        EXPECT_EQ(std::get<0>(inParts.back()), c.failing == 0);
    }
    EXPECT_EQ(rows("select count(*) from t"), "0");
}

// A pipeline sent and dropped without run() did its work and leaves the
// connection to the next statement.
TEST_F(DatabaseTest, PipelineSentAndDroppedGivesTheConnectionBack)
{
    exec("create table t (id integer primary key)");
    {
        db::Transaction tr(db());
        {
            db::Pipeline p(db());
            p.add("insert into t values ($1)", {1});
            ASSERT_TRUE(p.send());
            p.add("insert into t values ($1)", {2});
        }
        exec("insert into t values (3)");
        EXPECT_TRUE(tr.commit());
    }
    EXPECT_EQ(rows("select id from t order by id"), "1 | 2 | 3");
}

// A timestamp comes as the driver reads it, from the pipeline and from the
// server's text through timestampValue alike: whole seconds, fractions, the
// hour the clocks skip and the one they repeat, 1995, the infinities, null;
// a timestamptz at its instant, in local time.
TEST_F(DatabaseTest, TimestampsReadAsTheDriverReadsThem)
{
    const char *const cases[] = {"2024-03-01 08:00:00", "2024-12-31 23:59:59",    "2024-03-01 08:00:00.25",
                                 "2024-03-01 08:00:00.123456", "2024-03-31 02:30:00", "2024-10-27 02:30:00",
                                 "1995-01-01 00:00:00", "2024-02-29 00:00:00",    "infinity",
                                 "-infinity",           nullptr};
    const QString sql = QStringLiteral("select cast($1 as timestamp) as t, cast($1 as timestamp)::text as tt,"
                                       " cast($1 as timestamptz) as z, cast($1 as timestamptz)::text as zt");
    for (const char *c : cases) {
        SCOPED_TRACE(c ? c : "null");
        const QVariant value = c ? QVariant(QString::fromLatin1(c)) : QVariant();
        QSqlQuery q(db());
        ASSERT_TRUE(q.prepare(QString(sql).replace(QLatin1String("$1"), QLatin1String("?"))));
        for (int i = 0; i < 4; ++i)
            q.addBindValue(value);
        ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        const QDateTime driver = q.value(0).toDateTime();
        db::Pipeline p(db());
        p.add(sql, {value});
        ASSERT_TRUE(p.run()) << p.error().message.toStdString();
        const std::vector<QVariant> &row = p.results()[0].rows.at(0);
        EXPECT_EQ(row[0].typeId(), QMetaType::QDateTime);
        EXPECT_EQ(row[0].isNull(), q.value(0).isNull());
        const QDateTime fromText = db::timestampValue(q.value(1).toString());
        for (const QDateTime &got : {row[0].toDateTime(), fromText}) {
            EXPECT_EQ(got, driver);
            EXPECT_EQ(got.isValid(), driver.isValid());
            EXPECT_EQ(got.timeSpec(), driver.timeSpec());
            EXPECT_EQ(got.toString(Qt::ISODateWithMs), driver.toString(Qt::ISODateWithMs));
        }
        // With its zone: the same instant, shown in local time.
        const QDateTime zoned = db::timestampValue(q.value(3).toString(), true);
        EXPECT_EQ(zoned, row[2].toDateTime());
        EXPECT_EQ(zoned, q.value(2).toDateTime());
        EXPECT_EQ(zoned.isValid(), driver.isValid());
        if (zoned.isValid()) {
            EXPECT_EQ(zoned.timeSpec(), Qt::LocalTime);
            EXPECT_EQ(zoned.toString(Qt::ISODateWithMs), row[2].toDateTime().toString(Qt::ISODateWithMs));
        }
    }
}

// Each element of an array, every step-th value from the first, is what the
// pipeline sends for that value alone: texts the array's text must quote or
// escape, a text "NULL", empty texts and NULLs, numbers at their extremes,
// amounts, flags, dates.
TEST_F(DatabaseTest, PipelineArrayElementsAreTheValuesSentAlone)
{
    const QVariantList values = {QVariant(qint64(std::numeric_limits<qint64>::min())),
                                 QVariant(42),
                                 QVariant(QStringLiteral("a \"q\" \\ b, {c}")),
                                 QVariant(QStringLiteral("NULL")),
                                 QVariant(QString()),
                                 QVariant(QStringLiteral("\\")),
                                 QVariant(),
                                 QVariant(QMetaType::fromType<qint64>()),
                                 QVariant(true),
                                 QVariant(1.25),
                                 QVariant::fromValue(Currency::fromRaw(-123456)),
                                 QVariant(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6, 7))),
                                 QVariant(QDate(2026, 12, 31)),
                                 QVariant(QStringLiteral(" łódź ")),
                                 QVariant(qint64(9223372036854775807LL))};
    struct Case
    {
        qsizetype first, step;
    };
    for (const Case c : {Case{0, 1}, Case{1, 3}, Case{14, 5}}) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << ", step " << c.step);
        db::Pipeline p(db());
        p.add(QStringLiteral("select v from unnest($1::text[]) with ordinality u(v, n) order by n"),
              {db::pipelineArray(values, c.first, c.step)});
        std::vector<QVariant> alone;
        for (qsizetype i = c.first; i < values.size(); i += c.step) {
            p.add(QStringLiteral("select $1::text"), {values[i]});
            alone.push_back(values[i]);
        }
        ASSERT_TRUE(p.run()) << p.error().message.toStdString();
        const auto &r = p.results();
        ASSERT_TRUE(r[0].ok) << r[0].error.message.toStdString();
        ASSERT_EQ(r[0].rows.size(), alone.size());
        for (size_t i = 0; i < alone.size(); ++i) {
            SCOPED_TRACE(alone[i].toString().toStdString());
            ASSERT_TRUE(r[i + 1].ok);
            const QVariant want = r[i + 1].rows[0][0], got = r[0].rows[i][0];
            EXPECT_EQ(got.isNull(), want.isNull());
            EXPECT_EQ(got.toString(), want.toString());
        }
    }
}
