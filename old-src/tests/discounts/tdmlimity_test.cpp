/*
 * Checks against a PostgreSQL database how much of an item a buyer may still take and how a
 * purchase lowers what is left. A test writes limit rows and past sales with plain SQL, calls
 * TdmLimity, and compares the quantity and value it returns or the amounts then left in limity.
 * For limits by day, week and month, the dates of the sales and the day the module takes as today
 * have to agree, so both are set from one value. One test adds a second connection in its own
 * thread to make two decrements meet on the same row.
 */
#include "discountfixture.h"

#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "discounts/limits/tdmlimity.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace vask::discounts::limits {
namespace {

using vask::discounts::test::C;

// Item 10: a fuel of group 7 at 6.00 zl; item 20: an article of group 8 at 2.00 zl;
// item 30: an article of group 8 priced 0. Contractor 1, car 7, driver 9.
class LimityTest : public vask::discounts::test::DiscountTest
{
protected:
    void SetUp() override
    {
        DiscountTest::SetUp();
        // Prices are stored in hundredths, so 600 is 6.00 zl, while the module's results and the
        // amounts in limity are whole zlotys with decimals.
        item(10, 1, 7, 0, {.CenaSprzedazy = 600});
        item(20, 2, 8, 0, {.CenaSprzedazy = 200});
        item(30, 4, 8, 0, {.CenaSprzedazy = 0});
        m = std::make_unique<TdmLimity>(db());
    }
    // A sale document of kind 3 to contractor 1 with one position.
    void sale(const QString &when, int pozTow, int ilosc, int kwota, QString buyer = QStringLiteral("kontrahid = 1"))
    {
        ++m_doc;
        // The buyer is filled in by the update that follows, because 'buyer' is a list of SQL
        // assignments. It may set other columns too: "typdok = 2, kontrahid = 1" also turns the
        // document into kind 2.
        exec(QStringLiteral("insert into nagldokrozch (id, typdok, data, kontrahid) values (%1, 3, %2, null)").arg(m_doc).arg(when));
        exec(QStringLiteral("update nagldokrozch set %1 where id = %2").arg(buyer).arg(m_doc));
        // One number serves as the id of both the document and its position, which works as long
        // as a document has a single position.
        exec(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, kwota) values (%1, %1, %2, %3, %4)")
                 .arg(m_doc).arg(pozTow).arg(ilosc).arg(kwota));
    }
    std::unique_ptr<TdmLimity> m;
    // Goes on counting through all cases of a test, so ids stay unique even though the rows are
    // deleted in between.
    int m_doc = 0;
};

// One question to the module with the rows that have to exist first. Entries of 'sql' are run in
// order, either as plain SQL or as a call of sale() written as text.
struct CheckCase
{
    const char *name;
    std::vector<const char *> sql; // {today} stands for the date documents are placed from
    // Without a value the module uses its own date and the documents are placed by the server's
    // current_date.
    std::optional<QDate> today;
    int pozTow, kontrah, autoId, kierowca, setting;
    const char *ilosc; // nullptr: the largest money value
    // nullptr stands for the largest money value here too.
    const char *wartosc;
};

TEST_F(LimityTest, CheckFollowsSourcesRowsAndPeriods)
{
    // Expected results are the smallest rest among the limits, converted at 6.00 zl. With 250
    // bought today, 3000, 1000 and 300 leave 2750, 750 and 50, and the single-purchase limit is
    // 200, so 50 zl or 8.3333 remain. In the week of the 9th the sale of the 7th is left out: 1000
    // - 100 = 900 zl, or 150 litres. For the car, 600 zl would allow 100 litres, but its own pool
    // holds 20, so 20 litres or 120 zl.
    const CheckCase cases[] = {
        {"contractor alone without rows", {}, {}, 10, 1, 0, 0, 0, nullptr, nullptr},
        {"contractor and car without rows", {}, {}, 10, 1, 7, 0, 0, "0", nullptr},
        {"contractor and car without rows, setting 50", {}, {}, 10, 1, 7, 0, 50, "50", "0"},
        {"contractor, car and driver without rows", {}, {}, 10, 1, 7, 9, 0, "0", nullptr},
        {"only a group limit of another group",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, kontrahid, grupapoztowid)"
          " values ('O', 'W', 300, 300, 300, 300, 1, 8)"},
         {}, 10, 1, 0, 0, 0, "0", "0"},
        {"renewable value limit with 250 bought today",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, kontrahid, poztowid)"
          " values ('O', 'W', 3000, 1000, 300, 200, 1, 10)",
          "sale {today} + time '00:01', 10, 4166, 25000"},
         {}, 10, 1, 0, 0, 0, "8.3333", "50"},
        {"renewable row with an empty weekly amount",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_dzienny, limit_jednorazowy, kontrahid, typpoztow)"
          " values ('O', 'W', 3000, 300, 200, 1, 1)"},
         {}, 10, 1, 0, 0, 0, "0", "0"},
        {"on the 9th the week counts from the 8th",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, kontrahid, poztowid)"
          " values ('O', 'W', 10000, 1000, 10000, 10000, 1, 10)",
          "sale timestamp '2026-03-07 10:00', 10, 0, 20000", "sale timestamp '2026-03-08 10:00', 10, 0, 10000"},
         QDate(2026, 3, 9), 10, 1, 0, 0, 0, "150", "900"},
        {"on the 7th the week counts from the 1st",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, kontrahid, poztowid)"
          " values ('O', 'W', 10000, 1000, 10000, 10000, 1, 10)",
          "sale timestamp '2026-02-28 10:00', 10, 0, 50000", "sale timestamp '2026-03-01 10:00', 10, 0, 10000"},
         QDate(2026, 3, 7), 10, 1, 0, 0, 0, "150", "900"},
        {"one-off rest below zero",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pocz, limit_jedn_pozostaly, kontrahid, poztowid)"
          " values ('J', 'W', 100, -10, 1, 10)"},
         {}, 10, 1, 0, 0, 0, "0", "0"},
        {"fuel quantity in hundredths of a litre",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, kontrahid, poztowid)"
          " values ('O', 'I', 100, 100, 100, 100, 1, 10)",
          "sale {today} + time '00:01', 10, 2500, 15000"},
         {}, 10, 1, 0, 0, 0, "75", "450"},
        {"all-goods value limit counts every position",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, kontrahid)"
          " values ('O', 'W', 100, 100, 100, 100, 1)",
          "sale {today} + time '00:01', 20, 1, 3000"},
         {}, 10, 1, 0, 0, 0, "11.6667", "70"},
        {"all-goods quantity limit is not applied, so the item is outside every limit",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, kontrahid)"
          " values ('O', 'I', 100, 100, 100, 100, 1)"},
         {}, 10, 1, 0, 0, 0, "0", "0"},
        {"the tightest source wins: car pool under the contractor's",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pozostaly, kontrahid, typpoztow) values ('J', 'W', 600, 1, 1)",
          "insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pozostaly, autoid, poztowid) values ('J', 'I', 20, 7, 10)"},
         {}, 10, 1, 7, 0, 0, "20", "120"},
        {"documents of kind 2 and of another buyer do not count",
         {"insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, kontrahid, poztowid)"
          " values ('O', 'W', 600, 600, 600, 600, 1, 10)",
          "sale {today} + time '00:01', 10, 0, 10000, kontrahid = 2",
          "sale {today} + time '00:01', 10, 0, 10000, typdok = 2, kontrahid = 1"},
         {}, 10, 1, 0, 0, 0, "100", "600"},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Positions are deleted before the documents they belong to.
        exec(QStringLiteral("delete from limity; delete from pozdokrozch; delete from nagldokrozch"));
        // Written for each case, zeros included, so the 50 of one case does not reach the next.
        reg->WriteInteger(QStringLiteral("BO"), QStringLiteral("LimitJesliBrakLimituKK"), c.setting);
        const QString today = c.today ? QStringLiteral("date '%1'").arg(c.today->toString(Qt::ISODate))
                                      : QStringLiteral("current_date");
        for (const char *s : c.sql) {
            QString sql = QString::fromUtf8(s).replace(QStringLiteral("{today}"), today);
            // Such an entry is split at ", " into date, item, quantity and value. Whatever follows
            // is joined again as the buyer, because that part may contain commas itself; the date
            // expression must not.
            if (sql.startsWith(QStringLiteral("sale "))) {
                const QStringList a = sql.mid(5).split(QStringLiteral(", "));
                sale(a[0], a[1].toInt(), a[2].toInt(), a[3].toInt(), a.size() > 4 ? a.mid(4).join(QStringLiteral(", ")) : QStringLiteral("kontrahid = 1"));
            } else {
                exec(sql);
            }
        }
        // An empty function takes back a day set by an earlier case. The date is captured by
        // value, so the function does not depend on the case table.
        m->SetToday(c.today ? std::function<QDate()>([d = *c.today] { return d; }) : std::function<QDate()>());
        Currency ilosc, wartosc;
        m->GetLimit4PozTow(c.pozTow, c.kontrah, c.autoId, c.kierowca, ilosc, wartosc, 0, 0, Currency());
        EXPECT_EQ(ilosc, c.ilosc ? C(c.ilosc) : kBrakLimitu) << ilosc.toDecimalString(4).toStdString();
        EXPECT_EQ(wartosc, c.wartosc ? C(c.wartosc) : kBrakLimitu) << wartosc.toDecimalString(4).toStdString();
        // The two single-value calls have to agree with the joint one, so each case checks all
        // three.
        EXPECT_EQ(m->GetLimitIlosc4PozTow(c.pozTow, c.kontrah, c.autoId, c.kierowca, 0, 0, Currency()), ilosc);
        EXPECT_EQ(m->GetLimitWartosc4PozTow(c.pozTow, c.kontrah, c.autoId, c.kierowca, 0, 0, Currency()), wartosc);
    }
}

TEST_F(LimityTest, GoodsGivenByCallerAndErrors)
{
    // Item 0: the caller's kind, group and price stand; kind 4 is an article.
    exec(QStringLiteral("insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pozostaly, kontrahid, typpoztow) values ('J', 'W', 50, 1, 2)"));
    Currency ilosc, wartosc;
    // No item is looked up for id 0. Kind 4 falls under the row for kind 2, and at the given price
    // of 2.5 the 50 zl left make 50 / 2.5 = 20 pieces.
    m->GetLimit4PozTow(0, 1, 0, 0, ilosc, wartosc, 4, 0, C("2.5"));
    EXPECT_EQ(wartosc, C("50"));
    EXPECT_EQ(ilosc, C("20"));

    // Turns the outcome into text: the message of an ELimity, or "no error" if the call returns.
    // Another kind of exception passes through and fails the test.
    auto message = [&](int pozTow, int kontrah) -> std::string {
        try {
            m->GetLimit4PozTow(pozTow, kontrah, 0, 0, ilosc, wartosc, 0, 0, Currency());
        } catch (const ELimity &e) {
            return e.Message().toStdString();
        }
        return "no error";
    };
    // The texts are compared letter by letter, so a change of wording in the module has to be made
    // here too.
    EXPECT_EQ(message(10, 0), "Podano nieprawidłowy identyfiaktor kontrahenta");
    EXPECT_EQ(message(999, 1), "Nie odnaleziono wskazanej pozycji towarowej");
    // Lowering by a quantity needs the item to exist. With both amounts zero the same unknown item
    // is accepted, as the end of the next test shows.
    EXPECT_THROW(m->DecLimit4PozTow(999, 1, 0, 0, C("1"), Currency(), 0, 0, Currency()), ELimity);
}

TEST_F(LimityTest, DecrementLowersCoveringOneOffPools)
{
    exec(QStringLiteral(
        "insert into limity (id, typ_jedn_odn, typ_il_war, limit_jedn_pozostaly, kontrahid, autoid, typpoztow, grupapoztowid, poztowid) values"
        " (1, 'J', 'W', 100, 1, null, 0, 0, 30),"  // value pool of the item
        " (2, 'J', 'I', 100, 1, null, 0, 8, 0),"   // quantity pool of its group
        " (3, 'J', 'W', 100, 1, null, 0, 7, 0),"   // another group
        " (4, 'O', 'W', 100, null, 7, 0, 0, 0),"   // renewable: untouched
        " (5, 'J', 'W', 100, null, 7, 2, 0, 0),"   // car's pool of articles
        " (6, 'J', 'W', 100, 2, null, 0, 0, 0)")); // another contractor
    // Value only at price 0: no quantity is derived.
    m->DecLimit4PozTow(30, 1, 7, 0, Currency(), C("40"), 0, 0, Currency());
    // The 40 zl come off the value pools that cover item 30: row 1 by item and row 5 by car, where
    // kind 4 counts as an article, each 100 - 40 = 60. Row 2 counts pieces and stays, as a price
    // of 0 gives none.
    EXPECT_EQ(rows("select id, limit_jedn_pozostaly from limity order by id"),
              "1 60.0000 | 2 100.0000 | 3 100.0000 | 4 100.0000 | 5 60.0000 | 6 100.0000");
    // Quantity only: the value comes from the price.
    m->DecLimit4PozTow(20, 1, 0, 0, C("5"), Currency(), 0, 0, Currency());
    // Row 2 covers item 20 through group 8 and goes from 100 to 95 pieces. Row 5 stays at 60
    // because this call names no car.
    EXPECT_EQ(rows("select id, limit_jedn_pozostaly from limity order by id"),
              "1 60.0000 | 2 95.0000 | 3 100.0000 | 4 100.0000 | 5 60.0000 | 6 100.0000");
    // Nothing to lower.
    m->DecLimit4PozTow(999, 1, 0, 0, Currency(), Currency(), 0, 0, Currency());
}

TEST_F(LimityTest, ConcurrentDecrementsOfOnePoolLoseNothing)
{
    exec(QStringLiteral("insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pozostaly, kontrahid) values ('J', 'W', 100, 1)"));
    // Keeps the first decrement uncommitted and its row locked, so that the second session has to
    // wait for it.
    db::Transaction tx(db());
    m->DecLimit4PozTow(20, 1, 0, 0, C("5"), C("10"), 0, 0, Currency());

    // An exception leaving the thread's function would end the whole program, so the thread
    // records the failure here and the test checks it after join().
    std::atomic<bool> failed = false;
    const db::ConnectionParams params = database().params();
    std::thread other([&] {
        {
            // Qt allows a connection to be used only in the thread that created it, so the second
            // one is opened here. The inner block destroys the module and this handle before the
            // connection is closed by name.
            QSqlDatabase second = db::openPostgres(QStringLiteral("limity_second"), params);
            TdmLimity other(second);
            try {
                other.DecLimit4PozTow(20, 1, 0, 0, C("1"), C("15"), 0, 0, Currency());
            } catch (const std::exception &) {
                failed = true;
            }
        }
        db::closeConnection(QStringLiteral("limity_second"));
    });
    // Commit only once the second session waits for the row.
    for (;;) {
        // Counts sessions of this database that wait for a lock. Without this check the commit
        // might come first, and the two decrements would not overlap.
        const auto waiting = db::SqlQuery::scalar(db(), QStringLiteral(
            "select count(*) from pg_stat_activity where wait_event_type = 'Lock' and datname = current_database()"));
        if (waiting && waiting->toInt() > 0)
            break;
        // Inside a transaction PostgreSQL keeps the activity data it read first. Without clearing
        // it the loop would see the same count again and might not end.
        db::SqlQuery::scalar(db(), QStringLiteral("select pg_stat_clear_snapshot()"));
        QThread::msleep(5);
    }
    ASSERT_TRUE(tx.commit());
    // Both the flag and the row are final only once the thread has finished.
    other.join();
    EXPECT_FALSE(failed);
    // 100 - 10 - 15 = 75. If the second session had worked from the amount before the commit, 85
    // would be left.
    EXPECT_EQ(rows("select limit_jedn_pozostaly from limity"), "75.0000");
}

TEST_F(LimityTest, PredefinedScopeText)
{
    exec(QStringLiteral("insert into grupypoztow (id, nazwa) values (8, 'Napoje')"));
    // The arguments are kind, group and item, and the first that is not 0 decides: here the kind,
    // though group and item are given as well.
    EXPECT_EQ(m->ZakresPredef(1, 8, 10), QStringLiteral("wszystkie paliwa"));
    EXPECT_EQ(m->ZakresPredef(8, 0, 0), QStringLiteral("wszystkie usługi"));
    EXPECT_EQ(m->ZakresPredef(2, 0, 0), QStringLiteral("wszystkie artykuły"));
    // With kind 0 the group comes before the item. Three zeros give the text for everything, and
    // an unknown id gives a word and no error.
    EXPECT_EQ(m->ZakresPredef(0, 8, 10), QStringLiteral("gr. Napoje"));
    EXPECT_EQ(m->ZakresPredef(0, 99, 0), QStringLiteral("gr. nieznana"));
    EXPECT_EQ(m->ZakresPredef(0, 0, 0), QStringLiteral("wszystko"));
    EXPECT_EQ(m->ZakresPredef(0, 0, 20), QStringLiteral("ar. towar 20"));
    EXPECT_EQ(m->ZakresPredef(0, 0, 99), QStringLiteral("ar. nieznany"));
    // The lookups stay open until closed.
    exec(QStringLiteral("update poztow set nazwa = 'nowa' where id = 20"));
    // The old name is expected on purpose: the lookup still holds the rows it read before the
    // update.
    EXPECT_EQ(m->ZakresPredef(0, 0, 20), QStringLiteral("ar. towar 20"));
    // After closing, the next call reads the goods again and finds the new name.
    m->ClosePTNazwa();
    EXPECT_EQ(m->ZakresPredef(0, 0, 20), QStringLiteral("ar. nowa"));
}

TEST(DmLimity, OneSharedModule)
{
    TdmLimity &a = GetDmLimity();
    // Addresses are compared, since equal contents would not prove that the second call returned
    // the same object.
    EXPECT_EQ(&a, &GetDmLimity());
    // Releases the shared module, so the reference 'a' must not be used after this line.
    DataModuleDestroy();
}

} // namespace
} // namespace vask::discounts::limits
