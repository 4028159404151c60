#include "support/testdatabase.h"

#include "db/sql/dberror.h"
#include "db/sql/roundtrips.h"
#include "db/sql/rowstream.h"
#include "db/sql/textresult.h"
#include "db/sql/typeoids.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QDateTime>
#include <QSqlQuery>

#include <optional>
#include <string>

using namespace vask;
using vask::test::DatabaseTest;

namespace {

std::string tekst(const db::RowStream &s, int column)
{
    return s.isNull(column) ? std::string("NULL") : std::string(s.text(column));
}

int otwarteKursory(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select count(*) from pg_cursors")) && q.next() ? q.value(0).toInt() : -1;
}

} // namespace

// Bound values of several kinds and nulls come back as the server's text,
// over more rows than a batch, both ways of fetching; the names and types
// are the statement's, and the stream ends outside any transaction with no
// cursor left.
TEST_F(DatabaseTest, RowStreamGivesBoundValuesAsTextAcrossBatches)
{
    const QVariantList params{3, QStringLiteral("zażółć;\"x\""), QDateTime(QDate(2025, 3, 30), QTime(8, 15, 0)), QVariant(),
                              QStringLiteral("")};
    const QString sql = QStringLiteral(
        "select i, $2::text as t, $3::timestamp + (i * interval '1 day') as d, $4::integer as n, $5::text as e,"
        " (i * $1::integer)::numeric / 4 as q from generate_series(1, 10) i order by i");
    for (const auto readAhead : {db::RowStream::Fetched, db::RowStream::Ahead}) {
        SCOPED_TRACE(readAhead == db::RowStream::Ahead ? "ahead" : "fetched");
        db::RowStream s(db(), sql, params, 3, readAhead);
        ASSERT_EQ(s.columnCount(), 6);
        EXPECT_EQ(s.columnName(2), QByteArray("d"));
        EXPECT_EQ(s.columnType(0), 23u);
        EXPECT_EQ(s.columnType(2), 1114u);
        EXPECT_EQ(s.columnType(5), 1700u);
        int i = 0;
        while (s.next()) {
            ++i;
            SCOPED_TRACE(i);
            EXPECT_EQ(tekst(s, 0), std::to_string(i));
            EXPECT_EQ(QString::fromUtf8(s.text(1)), QStringLiteral("zażółć;\"x\""));
            EXPECT_EQ(tekst(s, 2), QDateTime(QDate(2025, 3, 30).addDays(i), QTime(8, 15, 0))
                                       .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                       .toStdString());
            EXPECT_EQ(tekst(s, 3), "NULL");
            EXPECT_EQ(tekst(s, 4), "NULL") << "an empty text binds as null, as everywhere";
            EXPECT_EQ(s.value(0), QVariant(i)) << "typed as the driver types it";
        }
        EXPECT_EQ(i, 10);
        EXPECT_FALSE(s.isOpen());
        EXPECT_FALSE(s.next());
        EXPECT_TRUE(s.isNull(0)) << "past the end nothing is read";
        EXPECT_FALSE(db::inTransaction(db()));
        EXPECT_EQ(otwarteKursory(db()), 0);
    }
}

// However a stream ends (its last row, an early stop, its destruction half
// way, a failure half way or at the start), with or without reading ahead,
// in a transaction of its own or of the caller's: the rows before a failure
// are read and the failure raises (never passes for the end); no cursor is
// left; the caller's transaction is still open, usable and keeps its work;
// without one, none is left open; the connection answers.
TEST_F(DatabaseTest, RowStreamLeavesTheConnectionAsItFoundItOnEveryPath)
{
    exec("create table t (id integer primary key)");
    enum Koniec { Ostatni, Zamkniety, Porzucony, BladWPolowie, BladNaStarcie };
    const QString zwykle = QStringLiteral("select i from generate_series(1, 10) i");
    // Row 7 (in the third batch of three) divides by zero.
    const QString bledne = QStringLiteral("select 10 / (7 - i) from generate_series(1, 10) i");
    for (const Koniec koniec : {Ostatni, Zamkniety, Porzucony, BladWPolowie, BladNaStarcie})
        for (const bool wlasna : {true, false})
            for (const auto readAhead : {db::RowStream::Fetched, db::RowStream::Ahead}) {
                SCOPED_TRACE(testing::Message() << "end " << koniec << (wlasna ? ", own transaction" : ", caller's")
                                                << (readAhead == db::RowStream::Ahead ? ", ahead" : ""));
                std::optional<db::Transaction> tx;
                if (!wlasna) {
                    tx.emplace(db::Transaction::begin(db()));
                    exec("insert into t values (1)");
                }
                int wiersze = 0;
                bool blad = false;
                try {
                    db::RowStream s(db(), koniec == BladWPolowie ? bledne
                                              : koniec == BladNaStarcie ? QStringLiteral("select nie_ma from t")
                                                                        : zwykle,
                                    {}, 3, readAhead);
                    while (s.next()) {
                        ++wiersze;
                        if (wiersze == 5 && koniec == Zamkniety)
                            s.close();
                        if (wiersze == 5 && koniec == Porzucony)
                            break;
                    }
                } catch (const db::DbException &) {
                    blad = true;
                }
                EXPECT_EQ(blad, koniec == BladWPolowie || koniec == BladNaStarcie);
                EXPECT_EQ(wiersze, koniec == Ostatni ? 10 : koniec == BladWPolowie ? 6 : koniec == BladNaStarcie ? 0 : 5);
                EXPECT_EQ(otwarteKursory(db()), 0);
                EXPECT_EQ(db::inTransaction(db()), !wlasna);
                if (tx) {
                    exec("insert into t values (2)");
                    EXPECT_TRUE(tx->commit()) << tx->error().message.toStdString();
                    EXPECT_EQ(rows("select id from t order by id"), "1 | 2");
                    exec("delete from t");
                }
                EXPECT_EQ(rows("select 1"), "1");
            }
}

// A write run on the connection between two fetches (inside the stream's
// transaction) is kept however the stream stops: at its end, closed early,
// or destroyed half way.
TEST_F(DatabaseTest, RowStreamKeepsWhatRanBetweenItsFetches)
{
    exec("create table t (id integer primary key)");
    for (const int koniec : {0, 1, 2}) {
        SCOPED_TRACE(koniec);
        {
            db::RowStream s(db(), QStringLiteral("select i from generate_series(1, 9) i"), {}, 2);
            for (int wiersze = 0; s.next();) {
                if (++wiersze == 1)
                    exec(QStringLiteral("insert into t values (%1)").arg(koniec));
                if (wiersze == 3 && koniec == 1)
                    s.close();
                if (wiersze == 3 && koniec == 2)
                    break;
            }
        }
        EXPECT_FALSE(db::inTransaction(db()));
    }
    EXPECT_EQ(rows("select id from t order by id"), "0 | 1 | 2");
}

// Reading ahead, another statement on the connection during the walk takes
// the batch asked for: the stream raises instead of ending early, and the
// connection goes on with what that statement wrote kept. Fetching each
// batch when needed, the same statement costs no row.
TEST_F(DatabaseTest, RowStreamTellsRowsTakenByAnotherStatementFromTheEnd)
{
    exec("create table t (id integer primary key)");
    for (const auto readAhead : {db::RowStream::Fetched, db::RowStream::Ahead}) {
        SCOPED_TRACE(readAhead == db::RowStream::Ahead ? "ahead" : "fetched");
        int wiersze = 0;
        bool blad = false;
        try {
            db::RowStream s(db(), QStringLiteral("select i from generate_series(1, 9) i"), {}, 2, readAhead);
            while (s.next())
                if (++wiersze == 1)
                    exec(QStringLiteral("insert into t values (%1)").arg(int(readAhead)));
        } catch (const db::DbException &) {
            blad = true;
        }
        EXPECT_EQ(blad, readAhead == db::RowStream::Ahead);
        EXPECT_EQ(wiersze, readAhead == db::RowStream::Ahead ? 2 : 9);
        EXPECT_FALSE(db::inTransaction(db()));
        EXPECT_EQ(otwarteKursory(db()), 0);
        EXPECT_EQ(rows("select 2"), "2");
    }
    EXPECT_EQ(rows("select id from t order by id"), "0 | 1");
}

// Named placeholders become numbered ones, a name used twice one number;
// casts, quoted texts and names, and names not bound stay as they are.
TEST(NumberedPlaceholders, NamesBecomeNumbersOutsideQuotesAndCasts)
{
    const QVariantMap binds{{QStringLiteral(":od"), 1}, {QStringLiteral(":do"), 2}, {QStringLiteral(":od_x"), 3}};
    const struct
    {
        const char *sql, *expected;
        QVariantList params;
    } cases[] = {
        {"select :od, :do", "select $1, $2", {1, 2}},
        {"where a between :do and :od or b = :do", "where a between $1 and $2 or b = $1", {2, 1}},
        {"select x::text, :od::date, y::do", "select x::text, $1::date, y::do", {1}},
        {"select ':od', \":do\", :od", "select ':od', \":do\", $1", {1}},
        {"select :od_x, :odx, :o", "select $1, :odx, :o", {3}},
        {"select 1", "select 1", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        QVariantList params{99};
        EXPECT_EQ(db::numberedPlaceholders(QString::fromUtf8(c.sql), binds, params), QString::fromUtf8(c.expected));
        EXPECT_EQ(params, c.params);
    }
}

// A text result: bound values (a NULL, a text to quote, an empty text sent
// as NULL) come back as the server's texts, found by name whatever the case;
// the statement is prepared once a server session (the second run one round
// trip), runs inside the open transaction, and a failure raises with the
// server's message, leaving the rows of the transaction to its rollback.
TEST_F(DatabaseTest, TextResultKeepsTheServersTextsOfOneStatement)
{
    exec(QStringLiteral("create table tr (id integer, nazwa varchar(20), kwota numeric(14,4))"));
    const QString sql = QStringLiteral("select i Numer, $1::text Tekst, $2::integer Pusta, $3::text Zadna, "
                                       "(i * 0.25)::numeric(10, 2) Kwota, (i * 10000000000)::bigint Duza "
                                       "from generate_series(1, 3) i order by i");
    const QVariantList params{QStringLiteral("a \"b\" ł"), QVariant(), QString()};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        db::RoundTripCounter rt(db());
        const db::TextResult r(db(), sql, params);
        if (run == 2) {
            EXPECT_EQ(rt.roundTrips(), 1);
        }
        ASSERT_EQ(r.rowCount(), 3);
        ASSERT_EQ(r.columnCount(), 6);
        EXPECT_EQ(r.column(u"NUMER"), 0);
        EXPECT_EQ(r.column(u"duza"), 5);
        EXPECT_EQ(r.column(u"brak"), -1);
        EXPECT_EQ(r.columnType(4), db::typeoid::kNumeric);
        EXPECT_EQ(r.text(1, 0), "2");
        EXPECT_EQ(QString::fromUtf8(r.text(0, 1).data(), qsizetype(r.text(0, 1).size())), QStringLiteral("a \"b\" ł"));
        EXPECT_TRUE(r.isNull(0, 2));
        EXPECT_TRUE(r.isNull(0, 3));
        EXPECT_EQ(r.integer(0, 2), 0);
        EXPECT_EQ(r.text(2, 4), "0.75");
        EXPECT_EQ(r.value(2, 4).toString(), QStringLiteral("0.75"));
        EXPECT_EQ(r.integer(2, 5), 30000000000LL);
        EXPECT_THROW(r.integer(0, 1), db::DbException);
        EXPECT_THROW(r.integer(0, 4), db::DbException);
        // Past the rows: nothing, as a NULL.
        EXPECT_TRUE(r.isNull(3, 0));
        EXPECT_EQ(r.text(3, 0), "");
    }
    {
        db::Transaction tx = db::Transaction::begin(db());
        const db::TextResult w(db(), QStringLiteral("insert into tr select i, 'n' || i, i from generate_series(1, 4) i"));
        EXPECT_EQ(w.affected(), 4);
        EXPECT_EQ(w.rowCount(), 0);
        const db::TextResult r(db(), QStringLiteral("select count(*) from tr"));
        EXPECT_EQ(r.text(0, 0), "4");
        try {
            const db::TextResult zly(db(), QStringLiteral("select nie_ma from tr"));
            ADD_FAILURE() << "no error";
        } catch (const db::DbException &e) {
            EXPECT_NE(e.error().message.indexOf(QStringLiteral("nie_ma")), -1) << e.error().message.toStdString();
        }
        tx.rollback();
    }
    EXPECT_EQ(rows("select count(*) from tr"), "0");
}
