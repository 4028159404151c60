// The bar's sales document: catalogue prices, sets, zero prices, saving
// without stock batches, consumption on the premises and lock conflicts.

#include "sales/drbar.h"

#include "core/log/debugut.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "enginefixture.h"
#include "support/manualclock.h"
#include "support/testvalues.h"

#include <QFile>

#include <atomic>
#include <functional>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

// Renders the positions in the document's order as goods number, quantity and unit price, for
// instance "10 2.00 @ 2.50 | 15 3.00 @ 3.00". A document without positions gives an empty string.
std::string pozycje(const TdmDokRozch &d)
{
    std::string out;
    for (const TPozSprz &p : d.vtPozSprz()) {
        if (!out.empty())
            out += " | ";
        out += QStringLiteral("%1 %2 @ %3").arg(p.PozTowID).arg(p.Ilosc.toDecimalString(2), p.Cena.toDecimalString(2))
                   .toStdString();
    }
    return out;
}

// Turns a refusal into its code and message, and a call that goes through into "none". Just
// EDokRozch is caught, so a database error leaves the helper and fails the test instead of passing
// for a refusal.
std::string odmowa(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EDokRozch &e) {
        return std::to_string(e.Code()) + " " + e.message().toStdString();
    }
    return "none";
}

QString infoLog()
{
    QFile f(GetLogFolder() + QStringLiteral("vask_Info.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Adds the bar's goods to the engine fixture and gives the tests documents that run on the manual
// clock. A document receives a pointer to that clock, so it must not outlive the fixture; the
// tests hold theirs as locals.
class DRBarTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        // 30 an article at 0.00, 31 packaging (kind 4), 40 a set.
        addGoods(db(), {.ID = 30, .Nazwa = "Woda z kranu", .VATID = 21, .TypPozTow = 2});
        addGoods(db(), {.ID = 31, .Nazwa = "Kubek", .CenaSprzedazy = 150, .VATID = 21, .TypPozTow = 4});
        addGoods(db(), {.ID = 40, .Nazwa = "Zestaw śniadaniowy", .CenaSprzedazy = 1500, .VATID = 21, .TypPozTow = 16});
        // Coffee never sold yet (the builder writes the zero date): a receipt
        // must leave its date of the last sale alone.
        exec(QStringLiteral("update poztow set ostatniasprzedaz = null where id = 10"));
    }
    // The clock goes into a copy of the environment before the document is built from it. Nowy()
    // comes before the setters because it starts a fresh document, clearing for instance the
    // positions and the consumption flag.
    std::unique_ptr<TdmDRBar> dokument(int typ)
    {
        TDokRozchSrodowisko s = srodowisko();
        s.Zegar = &zegar;
        auto d = std::make_unique<TdmDRBar>(db(), s);
        d->Nowy();
        d->SetTypDok(typ);
        d->SetDataSprz(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        d->SetUzytkownikID(1);
        return d;
    }
    // Zapisz() runs in a transaction opened and committed here; if it throws, commit() is not
    // reached. A failed assertion leaves just this helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void zapisz(TdmDokRozch &d)
    {
        db::Transaction tx(d.GetSession());
        ASSERT_TRUE(tx.isActive());
        d.Zapisz(false);
        ASSERT_TRUE(tx.commit());
    }
    // Waits take no time but are counted; onSleep plays the other workstation.
    ManualClock zegar{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
};

} // namespace

TEST_F(DRBarTest, PositionsTakeTheCataloguePriceByKindWithoutStockChecks)
{
    // The current batch's price differs from the catalogue and the shelf has no stock.
    partia(1, 10, "1", 899, "2026-01-01");
    exec(QStringLiteral("update poztow set pozmagid = 1 where id = 10"));
    // The field added tells a silent skip from a real position: fuel on a receipt is neither
    // refused nor added, and the call returns 0.
    struct Row
    {
        const char *name;
        int typDok;
        int tow;
        int magazyn;
        const char *ilosc;
        const char *positions;
        const char *refusal;
        bool added;
    };
    // The fuel rows show the order of the checks: in warehouse 1 fuel is skipped silently, in
    // warehouse 99 it is refused, so the warehouse is looked up before the skip. A service passes
    // even with warehouse 99, and kind 7 accepts fuel. The article costs 9.99 although its batch
    // says 8.99.
    const Row rows[] = {
        {"article from the catalogue, more than in stock", 12, 10, 1, "5", "10 5.00 @ 9.99", "none", true},
        {"article in an empty warehouse", 3, 10, 2, "1", "10 1.00 @ 9.99", "none", true},
        {"packaging", 12, 31, 1, "2", "31 2.00 @ 1.50", "none", true},
        {"service, no warehouse needed", 12, 12, 99, "1", "12 1.00 @ 20.00", "none", true},
        {"fuel adds nothing", 12, 11, 1, "10", "", "none", false},
        {"fuel on a totalizer shift", 7, 11, 1, "10", "11 10.00 @ 6.00", "none", true},
        {"unknown warehouse", 12, 10, 99, "1", "", "6 Podany MagazynID=99 nie został odnaleziony!", false},
        {"fuel in an unknown warehouse", 12, 11, 99, "1", "", "6 Podany MagazynID=99 nie został odnaleziony!", false},
        {"unknown goods", 12, 999, 1, "1", "", "6 Podany PozTowID=999 jest nieprawidlowy", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        auto d = dokument(r.typDok);
        qint32 id = -1;
        EXPECT_EQ(odmowa([&] { id = d->DodajPozSprz(r.tow, 0, r.magazyn, C(r.ilosc), QStringLiteral("590"),
                                                   QString(), 0, 0, Currency(), 0, 0, Currency(), 7, C("1"), 2,
                                                   QStringLiteral("N1"), QStringLiteral("A1")); }),
                  r.refusal);
        EXPECT_EQ(pozycje(*d), r.positions);
        // After a refusal id was not assigned, so there is nothing to compare. last() needs a
        // non-empty list and is reached just for rows that add a position.
        if (std::string(r.refusal) == "none") {
            EXPECT_EQ(id, r.added ? d->vtPozSprz().last().ID : 0);
        }
    }
}

TEST_F(DRBarTest, ServicesLeaveOutTheSalePositionLinkAndArticlesNeverKeepTheAward)
{
    auto d = dokument(12);
    // The service and the first article get identical extra arguments, so the differences checked
    // below come from the kind of goods. The third call uses the overload with an explicit price.
    d->DodajPozSprz(12, 0, 1, C("1"), QString(), QString(), 0, 0, Currency(), 0, 0, Currency(), 7, C("1"), 2,
                    QStringLiteral("N1"), QStringLiteral("A1"));
    d->DodajPozSprz(10, 0, 1, C("1"), QString(), QString(), 0, 0, Currency(), 0, 0, Currency(), 7, C("1"), 2,
                    QStringLiteral("N1"), QStringLiteral("A1"));
    d->DodajPozSprz(15, 0, 1, C("1"), C("2.00"), QString(), QString(), 0, 0, Currency(), 0, 0, Currency(), 8,
                    Currency(), 0, QString(), QStringLiteral("A2"));
    ASSERT_EQ(d->vtPozSprz().size(), 3);
    const TPozSprz &usluga = d->vtPozSprz()[0];
    // The link 7 and the prize N1 are dropped for the service and kept for the article, while the
    // award comes out empty on all three positions.
    EXPECT_EQ(usluga.PozSprzID, 0);
    EXPECT_EQ(usluga.Odchylenie, Currency());
    EXPECT_TRUE(usluga.Prize.isEmpty());
    const TPozSprz &artykul = d->vtPozSprz()[1];
    EXPECT_EQ(artykul.PozSprzID, 7);
    EXPECT_EQ(artykul.OdchylenieProc, 2);
    EXPECT_EQ(artykul.Prize, QStringLiteral("N1"));
    for (const TPozSprz &p : d->vtPozSprz())
        EXPECT_TRUE(p.Award.isEmpty()) << p.PozTowID;
    // A given price keeps no check of quantity either.
    EXPECT_EQ(odmowa([&] { d->DodajPozSprz(10, 0, 1, C("0"), C("1.00")); }), "none");
}

TEST_F(DRBarTest, AZeroCataloguePriceIsRefusedUnlessAllowed)
{
    auto d = dokument(12);
    EXPECT_EQ(odmowa([&] { d->DodajPozSprz(30, 0, 1, C("1")); }), "6 Zerowa cena sprzedaży");
    EXPECT_TRUE(d->vtPozSprz().isEmpty());
    d->SetCenaZerowaOK(true);
    EXPECT_GT(d->DodajPozSprz(30, 0, 1, C("1")), 0);
    EXPECT_EQ(pozycje(*d), "30 1.00 @ 0.00");
    // A service at 0 is no article: never refused.
    exec(QStringLiteral("update poztow set cenasprzedazy = 0 where id = 12"));
    // The allowance is withdrawn again, otherwise the free service could pass because of it and
    // prove nothing.
    d->SetCenaZerowaOK(false);
    EXPECT_EQ(odmowa([&] { d->DodajPozSprz(12, 0, 1, C("1")); }), "none");
}

// The set itself leaves no position; its rows in defpoztow do. Their quantities are taken as they
// stand: the 4 asked for does not multiply the 2 and 3. The forced 2.50 replaces the coffee's
// 9.99, and the cake keeps its catalogue 3.00 because its price is not forced.
TEST_F(DRBarTest, ASetAddsItsComponentsEachAtItsOwnOrForcedPrice)
{
    // Forced coffee at 2.50, a plain cake at its catalogue price, fuel skipped.
    exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene) values "
                        "(1, 40, 10, 2, 2.50, '1'), (2, 40, 15, 3, 0, '0'), (3, 40, 11, 5, 0, '0')"));
    exec(QStringLiteral("update poztow set kodkresk = '777' where id = 15"));
    auto d = dokument(12);
    const qint32 ostatni = d->DodajPozSprz(40, 0, 1, C("4"), QString(), QString(), 0, 0, Currency(), 0, 40);
    EXPECT_EQ(pozycje(*d), "10 2.00 @ 2.50 | 15 3.00 @ 3.00");
    EXPECT_EQ(ostatni, d->vtPozSprz().last().ID);
    // The call passed no barcode, so the component shows the one from its own goods row.
    EXPECT_EQ(d->vtPozSprz()[1].EAN, QStringLiteral("777"));
    EXPECT_EQ(d->vtPozSprz()[1].KompletID, 40);
    // A component at a zero price stops the set like any article.
    exec(QStringLiteral("update defpoztow set komponentid = 30 where id = 2"));
    EXPECT_EQ(odmowa([&] { d->DodajPozSprz(40, 0, 1, C("1")); }), "6 Zerowa cena sprzedaży");
}

// Follows a receipt through the tables it touches. With no document header, the transaction
// header's id ties positions and payments together, and the stock tables must look as they did
// before the save.
TEST_F(DRBarTest, AReceiptHasNoHeaderItsPaymentsGoToItsTransactionHeaderAndNoBatchIsDrawn)
{
    partia(1, 10, "5", 899, "2026-01-01");
    // A batch and a current stock are set up so that an unwanted draw would show in the checks at
    // the end.
    exec(QStringLiteral("update poztow set stanaktglob = 5, pozmagid = 1 where id = 10"));
    auto d = dokument(12);
    d->DodajPozSprz(10, 0, 1, C("2"));
    d->DodajPozSprz(12, 0, 1, C("1"));
    d->DodajFormaPl(1, 0, C("39.98"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));

    ASSERT_GT(d->NaglTrID(), 0);
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    // Prices and amounts here are whole grosze: 2 pieces at 999 give 1998. The 0 in the first
    // column stands where a document header's id would be.
    EXPECT_EQ(rows("select nagldokrozchid, nagltrid, lp, ilosc, cenajed, kwota, cenajednprzedrabatem, poztownazwa "
                   "from pozdokrozch order by lp"),
              QStringLiteral("0 %1 1 2.0000 999 1998 999 Kawa | 0 %1 2 1.0000 2000 2000 2000 Mycie")
                  .arg(d->NaglTrID()).toStdString());
    // The value of tabledok goes with the header that dokid refers to: 104 for the transaction
    // header here, 18 for the document header in the delivery note test. The amount is in złoty
    // with four decimals, unlike the grosze of the positions.
    EXPECT_EQ(rows("select tabledok, dokid, formaplid, kwota from fpldok"),
              QStringLiteral("104 %1 1 39.9800").arg(d->NaglTrID()).toStdString());
    // The VAT rate is kept in hundredths of a percent, so 2300 is 23 %. A pozmagid of 0 means that
    // no batch is attached.
    EXPECT_EQ(rows("select numer, typdok, pozmagid, ilosc, cenajedn, vatwartproc from poztrsprz order by id"),
              QStringLiteral("%1 12 0 2.0000 999 2300 | %1 12 0 1.0000 2000 2300").arg(d->NrTrans()).toStdString());
    EXPECT_EQ(rows("select p.poztransakcid = s.id from pozdokrozch p join poztrsprz s on s.poztowid = p.poztowid "
                   "order by p.lp"), "true | true");
    // Stock stays as it was: no draw, no batch change, no goods' stock change.
    EXPECT_EQ(rows("select count(*) from poztrpozmag"), "0");
    EXPECT_EQ(rows("select ilosc from pozmag where id = 1"), "5.0000");
    EXPECT_EQ(rows("select stanaktglob, pozmagid, ostatniasprzedaz is null from poztow where id = 10"), "5.0000 1 true");
    // Saving also writes the new row's id back into the position in memory.
    EXPECT_EQ(QString::number(d->vtPozSprz().at(0).PozDokRozchID).toStdString(),
              rows("select id from pozdokrozch where lp = 1"));
}

TEST_F(DRBarTest, ADeliveryNoteGetsItsHeaderWithTotalsAndItsPaymentsUnderIt)
{
    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(10, 0, 1, C("2"));
    d->DodajPozSprz(15, 0, 1, C("1"));
    // Lowers the cake's unit price from 3.00 to 2.50, so the total to pay is 19.98 + 2.50 = 22.48.
    d->DodajRabat4PozTow(15, false, C("0.50"));
    d->DodajFormaPl(1, 0, C("22.48"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));

    // Prices include VAT, and each rate is rounded by itself before adding: 19.98 × 23 / 123 is
    // 3.736 and 2.50 × 8 / 108 is 0.185, giving 3.74 + 0.19 = 3.93. Rounding the sum instead would
    // give 3.92.
    ASSERT_GT(d->DokID(), 0);
    // 19.98 at 23 % and 2.50 at 8 %: VAT 3.74 + 0.19.
    EXPECT_EQ(rows("select typdok, kontrahid, razemwartosc, razemvat, razemrabat, nrtransakcji = (select max(numer) "
                   "from poztrsprz), nrdok is not null from nagldokrozch"),
              "3 5 2248 393 50 true true");
    EXPECT_EQ(rows("select count(*) from pozdokrozch where nagldokrozchid = (select id from nagldokrozch)"), "2");
    EXPECT_EQ(rows("select cenajed, cenajednprzedrabatem, rabatwartosc, kwota from pozdokrozch where poztowid = 15"),
              "250 300 50 250");
    EXPECT_EQ(rows("select tabledok, dokid = (select id from nagldokrozch), kwota from fpldok"), "18 true 22.4800");
    EXPECT_EQ(rows("select barkonsumpcja from nagltr"), "0");
}

TEST_F(DRBarTest, AConsumedSaleMarksItsTransactionHeaderAndANewDocumentClearsTheFlag)
{
    auto d = dokument(12);
    d->SetDokNaKonsumpcje(true);
    d->DodajPozSprz(10, 0, 1, C("1"));
    d->DodajFormaPl(1, 0, C("9.99"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));
    EXPECT_EQ(rows(QStringLiteral("select barkonsumpcja from nagltr where nagltrid = %1").arg(d->NaglTrID())), "1");
    // The object can be used for the next sale, so the flag and the positions must not carry over.
    d->Nowy();
    EXPECT_FALSE(d->DokNaKonsumpcje());
    EXPECT_TRUE(d->vtPozSprz().isEmpty());
}

TEST_F(DRBarTest, ForbiddenKindsAreRefusedBeforeAnythingIsWritten)
{
    for (int typ : {-48, -19, -2}) {
        SCOPED_TRACE(typ);
        auto d = dokument(typ);
        // No transaction is opened around this call, because the kind is refused before the first
        // write.
        EXPECT_EQ(odmowa([&] { d->Zapisz(false); }),
                  "1 Podany typ dokumentu " + std::to_string(typ) + " jest nieprawidłowy!");
    }
    EXPECT_EQ(rows("select (select count(*) from nagltr) + (select count(*) from nagldokrozch)"), "0");
}

TEST_F(DRBarTest, AHeldBatchIsRetriedHalfASecondApartUntilItIsReleased)
{
    partia(1, 10, "5", 999, "2026-01-01");
    // A second connection is needed, since a lock held by the document's own session would not
    // stop it.
    QSqlDatabase inna = database().openConnection(QStringLiteral("blokada"));
    ASSERT_TRUE(inna.transaction());
    // The row lock lasts until the transaction on inna ends, so the batch stays busy for the save
    // below.
    db::SqlQuery lock(inna, QStringLiteral("select id from pozmag where id = 1 for update"));
    ASSERT_EXEC(lock);
    // The batch is released during the third wait, so the following try gets through: three waits
    // of 500 ms make the 1500 checked below.
    zegar.onSleep = [&](int n) {
        if (n == 3)
            inna.commit();
    };
    auto d = dokument(3);
    d->DodajPozSprz(10, 0, 1, C("1"));
    d->DodajFormaPl(1, 0, C("9.99"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));
    EXPECT_EQ(zegar.sleeps(), 3);
    EXPECT_EQ(zegar.sleptMs(), 1500);
    // Each retry went back to the savepoint: one of everything.
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch), (select count(*) from nagltr), "
                   "(select count(*) from poztrsprz), (select count(*) from pozdokrozch), (select count(*) from fpldok)"),
              "1 1 1 1 1");
    EXPECT_EQ(rows("select ilosc from pozmag where id = 1"), "5.0000");
    EXPECT_TRUE(infoLog().contains(QStringLiteral("TdmDokRozch.Zapisz - kod54 ilosc3"))) << infoLog().right(500).toStdString();
}

TEST_F(DRBarTest, AHeldBatchGivesUpAfterFiftyRetriesWithTheWholeTransactionRolledBack)
{
    partia(1, 10, "5", 999, "2026-01-01");
    QSqlDatabase inna = database().openConnection(QStringLiteral("blokada"));
    ASSERT_TRUE(inna.transaction());
    db::SqlQuery lock(inna, QStringLiteral("select id from pozmag where id = 1 for update"));
    ASSERT_EXEC(lock);

    auto d = dokument(3);
    d->DodajPozSprz(10, 0, 1, C("1"));
    d->DodajFormaPl(1, 0, C("9.99"));
    // The transaction is opened by hand, not through zapisz(), since this save is expected to
    // throw.
    db::Transaction tx(db());
    try {
        d->Zapisz(false);
        FAIL() << "saved over a held batch";
    } catch (const db::DbException &e) {
        EXPECT_TRUE(e.error().is(db::OraError::ResourceBusy)) << e.what();
    }
    // Fifty retries mean fifty waits; the log must reach ilosc50 and have no entry for a 51st.
    EXPECT_EQ(zegar.sleeps(), 50);
    const QString log = infoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("ilosc50"))) << log.right(500).toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("ilosc51")));
    EXPECT_TRUE(log.contains(QStringLiteral("  kod54"))) << log.right(500).toStdString();
    // tx is still in scope here, so it was the failing save that ended the transaction and not the
    // destructor.
    EXPECT_FALSE(db::inTransaction(db()));
    inna.rollback();
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch) + (select count(*) from nagltr) + "
                   "(select count(*) from poztrsprz)"), "0");
}

TEST_F(DRBarTest, WithoutTheLockSettingAHeldBatchDoesNotStopTheSave)
{
    ResetDokRozchPrzelaczniki();
    reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("LockPozMagForUpdate"), false);
    partia(1, 10, "5", 999, "2026-01-01");
    QSqlDatabase inna = database().openConnection(QStringLiteral("blokada"));
    ASSERT_TRUE(inna.transaction());
    db::SqlQuery lock(inna, QStringLiteral("select id from pozmag where id = 1 for update"));
    ASSERT_EXEC(lock);
    auto d = dokument(12);
    d->DodajPozSprz(10, 0, 1, C("1"));
    d->DodajFormaPl(1, 0, C("9.99"));
    // The other connection still holds the row while this save commits, and no wait is counted, so
    // the save went through without waiting for the lock.
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));
    inna.rollback();
    EXPECT_EQ(zegar.sleeps(), 0);
    EXPECT_EQ(rows("select count(*) from pozdokrozch"), "1");
}
