/*
 * Runs TNalez against a real station database and checks the rows it leaves behind, not only its
 * return codes. The fixture seeds contractors, invoices and payment terms, and each test gets a
 * TNalez from nalez(), whose environment points back at the fixture's session, pool, clock and
 * rights. Payments built by wplata() go in through RozliczKontr, which spreads an amount over a
 * contractor's invoices, or RozliczDok, which pays one. The tests then read nagldokrozch,
 * platnosci, nagldokkasa and pozdokkasa back as text, with amounts there in hundredths, so 150
 * paid shows as 15000.
 */
#include "cash/receivables/mt940.h"
#include "cash/receivables/nalez.h"

#include "db/session/odacdbmanager.h"
#include "db/sql/transaction.h"
#include "db/storage/managerstorageaccess.h"
#include "support/manualclock.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::cash {
namespace {

// Dereferences the parse result without a check, so the text must be a valid decimal with a point,
// such as "350.01".
Currency C(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

// Contractor 5 owes 300.00: FV/1 of 100.00 (oldest, due in 30 days) and
// FV/2 of 200.00 (due in 7); FV/3 was sold to 6 but corrected to 5's name;
// FV/4 of 6 has two payment rows.
class NalezTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so the failure has to be
        // asked for here before db() is used.
        if (HasFatalFailure())
            return;
        // The pool takes a pointer to the manager, so the manager is attached first.
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        zegar.setNow(QDate(2024, 3, 10), QTime(12, 30));
        prawa = 0x7;
        // The due date is the invoice date plus terminpl days: FV/1 falls due on 31.03, FV/2 on
        // 09.03 and FV/3 on 17.03. Document 4 has two rows, 14 and 3 days, giving 18.03 and 07.03,
        // which would double its amount in a plain join.
        exec(QStringLiteral(
            "insert into kontrahent (id, aktywny, nazwa, nazwaskr, nip, logo, miejscowosc, regon, kodpoczt, ulicanumer) "
            "values (5, 1, 'Alfa sp. z o.o.', 'ALFA', '1234563218', 'AL', 'Kraków', '123', '30-001', 'Długa 1'), "
            "       (6, 1, 'Beta', 'BETA', '999', 'BE', 'Gdańsk', '', '', ''); "
            "insert into fpldok (id, dokid, tabledok, terminpl) values "
            "  (1, 1, 18, 30), (2, 2, 18, 7), (3, 3, 18, 14), (4, 4, 18, 14), (5, 4, 18, 3)"));
        // FK/3 corrects FV/3 and belongs to contractor 5 now.
        for (const vask::test::SalesHeader &h :
             {vask::test::SalesHeader{.ID = 1, .TypDok = 1, .NrDok = "FV/1", .Data = vask::test::DT("2024-03-01"),
                                      .KontrahID = 5, .ResztaDoZaplaty = 10000, .StanDokumentu = 32, .RazemWartosc = 10000},
              vask::test::SalesHeader{.ID = 2, .TypDok = 1, .NrDok = "FV/2", .Data = vask::test::DT("2024-03-02"),
                                      .KontrahID = 5, .ResztaDoZaplaty = 20000, .RazemWartosc = 20000},
              vask::test::SalesHeader{.ID = 3, .TypDok = 1, .NrDok = "FV/3", .Data = vask::test::DT("2024-03-03"),
                                      .KontrahID = 6, .ResztaDoZaplaty = 5000, .RazemWartosc = 5000},
              vask::test::SalesHeader{.ID = 30, .TypDok = 10, .NrDok = "FK/3", .Data = vask::test::DT("2024-03-04"),
                                      .KontrahID = 5, .DotyczyDokID = 3, .RazemWartosc = 6000, .PrevID = 3},
              vask::test::SalesHeader{.ID = 4, .TypDok = 1, .NrDok = "FV/4", .Data = vask::test::DT("2024-03-04"),
                                      .KontrahID = 6, .ResztaDoZaplaty = 7000, .RazemWartosc = 7000}})
            vask::test::addSalesHeader(db(), h);
    }
    void TearDown() override
    {
        // The pool goes before the manager it points to is shut down, and the base class closes
        // the database part last.
        pool.reset();
        manager.Done();
        StationDatabaseTest::TearDown();
    }

    // The result holds pointers into the fixture, so it must not outlive the test that made it.
    TNalez nalez()
    {
        TNalez::Srodowisko env;
        env.Sesja = db();
        env.Pula = pool.get();
        env.Zegar = &zegar;
        // Reads prawa at the moment of the call, not when nalez() ran. A test can therefore change
        // the rights on an existing TNalez.
        env.Uzytkownik = [this] {
            TRecUzytkownikDesc u;
            u.ID = 3;
            u.Uprawnienia[30] = qint32(prawa);
            return u;
        };
        env.BiezacaKasa = [] { return 2; };
        return TNalez(env);
    }

    // The recipient is padded with blanks on purpose: the two settlement paths store it
    // differently, and the tests tell them apart by it.
    TNalezWplata wplata(const char *kwota, bool kp = false)
    {
        TNalezWplata w;
        w.Kwota = C(kwota);
        w.Data = QDate(2024, 3, 10);
        w.KP = kp;
        w.Odbiorca = QStringLiteral("  Jan Kowalski  ");
        return w;
    }

    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    test::ManualClock zegar;
    // Rights mask handed out as Uprawnienia[30]; SetUp sets the three lowest bits.
    quint32 prawa = 0;
};

// Contractor 5 owes 100 + 200 + 50 = 350, the last part being FV/3, whose own header still names
// contractor 6. The date shown is the earliest among the open invoices, here that of FV/2.
TEST_F(NalezTest, ListsCountEachInvoiceOnceUnderItsOwner)
{
    TNalez n = nalez();
    const QList<TNalezKontrahent> k = n.Kontrahenci(TNalezSortKontr::NazwaSkr);
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(k[0].NazwaSkr, QStringLiteral("ALFA"));
    EXPECT_EQ(k[0].DoZaplaty, C("350")); // FV/3 through its correction
    EXPECT_EQ(k[0].Termin, QDate(2024, 3, 9));
    EXPECT_EQ(k[1].DoZaplaty, C("70")); // two payment rows, counted once
    EXPECT_EQ(k[1].Termin, QDate(2024, 3, 7)); // the earliest
    EXPECT_EQ(n.Kontrahenci(TNalezSortKontr::DoZaplaty)[0].ID, 5);
    EXPECT_EQ(n.Kontrahenci(TNalezSortKontr::NIP)[0].ID, 5);

    QList<TNalezDok> d = n.Dokumenty(5, TNalezSortDok::Data);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].NrDok, QStringLiteral("FV/1"));
    EXPECT_EQ(d[2].NrDok, QStringLiteral("FV/3"));
    EXPECT_EQ(d[2].Wartosc, C("60")); // 50.00 and the correction's 10.00
    // By due date the order starts with FV/2 (09.03), although FV/1 is the older invoice.
    d = n.Dokumenty(5, TNalezSortDok::Termin);
    EXPECT_EQ(d[0].NrDok, QStringLiteral("FV/2"));
    EXPECT_EQ(n.Dokumenty(6, TNalezSortDok::Data).size(), 1);
}

// 150 covers FV/1 in full (100) and leaves 50 for FV/2, which drops from 200 to 150. That makes
// two payment rows but a single KP with two positions adding up to 15000.
TEST_F(NalezTest, ContractorPaymentGoesOverTheInvoicesInListOrderWithOneKP)
{
    exec(QStringLiteral("delete from nagldokrozch where id in (3, 30)"));
    TNalez n = nalez();
    ASSERT_EQ(n.RozliczKontr(5, TNalezSortDok::Data, wplata("150", true)), TNalez::Wynik::Zapisano)
        << n.LastError().toStdString();
    // FV/1 started with state 32 and ends with 16. FV/2 is paid in part, yet its state stays 0 on
    // this path, unlike in RozliczDok.
    EXPECT_EQ(rows("select id, resztadozaplaty, standokumentu from nagldokrozch where id in (1, 2) order by id"),
              "1 0 16 | 2 15000 0");
    EXPECT_EQ(rows("select nagldokrozchid, wartosc, coalesce(opis, ''), data::date, uzytkownikid from platnosci order by id"),
              "1 10000  2024-03-10 3 | 2 5000  2024-03-10 3");
    // The recipient is stored trimmed here, and the time 12:30 comes from the manual clock, as the
    // payment itself carries just a date.
    EXPECT_EQ(rows("select typdok, kontrahid, kontrahnazwa, nip, kwotarazem, odbiorcadok, rodzajtransakcji, kasaid, "
                   "uzytkownikid, to_char(data, 'YYYY-MM-DD HH24:MI') from nagldokkasa"),
              "9 5 Alfa sp. z o.o. 1234563218 15000 Jan Kowalski X 2 3 2024-03-10 12:30");
    // Joins on the invoice and compares the ids, so "true" shows that a position points at the
    // payment row of its own invoice.
    EXPECT_EQ(rows("select p.nazwa, p.kwota, p.dotyczydokid, p.dotyczytypdokid, p.platnoscid = pl.id "
                   "from pozdokkasa p join platnosci pl on pl.nagldokrozchid = p.dotyczydokid order by p.kwota desc"),
              "Zapłata za FV Nr FV/1 10000 1 1 true | Zapłata za FV Nr FV/2 5000 2 1 true");
    EXPECT_NE(rows("select coalesce(nrdok, '') from nagldokkasa"), "");
}

// FV/2 is due first and takes the whole 150, leaving 50 open, while FV/1 keeps its 100. With KP
// off, no cash document is written.
TEST_F(NalezTest, SortedByPaymentDateTheEarliestIsPaidFirst)
{
    TNalez n = nalez();
    ASSERT_EQ(n.RozliczKontr(5, TNalezSortDok::Termin, wplata("150")), TNalez::Wynik::Zapisano);
    EXPECT_EQ(rows("select id, resztadozaplaty from nagldokrozch where id in (1, 2) order by id"), "1 10000 | 2 5000");
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
}

TEST_F(NalezTest, OneInvoicePaidInPartGetsBit400AndAKPOfOnePosition)
{
    TNalez n = nalez();
    TNalezWplata w = wplata("50", true);
    w.Opis = QStringLiteral("  przelew  ");
    ASSERT_EQ(n.RozliczDok(2, w), TNalez::Wynik::Zapisano) << n.LastError().toStdString();
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu from nagldokrozch where id = 2"), "15000 1024");
    EXPECT_EQ(rows("select opis from platnosci"), "przelew");
    // The payment row has the description trimmed, while the KP position keeps its blanks.
    EXPECT_EQ(rows("select count(*), min(nazwa), sum(kwota) from pozdokkasa"), "1   przelew   5000");
    EXPECT_EQ(rows("select odbiorcadok from nagldokkasa"), "  Jan Kowalski  "); // untrimmed here

    // The rest paid: 0x10 set, 0x20, 0x200 and 0x400 cleared.
    ASSERT_EQ(n.RozliczDok(2, wplata("150")), TNalez::Wynik::Zapisano);
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu from nagldokrozch where id = 2"), "0 16");
    // The balance is 0 by now, so the answer is Nic and not ZaDuzo, though 1 is more than what is
    // due.
    EXPECT_EQ(n.RozliczDok(2, wplata("1")), TNalez::Wynik::Nic); // no longer open
}

// The limit is the contractor's whole debt, 350 with the corrected FV/3, or the single invoice's
// balance. One grosz above it is refused.
TEST_F(NalezTest, AmountsAboveTheDueOrNotAboveZeroWriteNothing)
{
    TNalez n = nalez();
    EXPECT_EQ(n.RozliczKontr(5, TNalezSortDok::Data, wplata("350.01", true)), TNalez::Wynik::ZaDuzo);
    EXPECT_EQ(n.LastError(), QStringLiteral("Kwota zapłaty przewyższa kwotę należności. Podaj niższą kwotę."));
    EXPECT_EQ(n.RozliczKontr(5, TNalezSortDok::Data, wplata("0", true)), TNalez::Wynik::Nic);
    EXPECT_EQ(n.RozliczDok(1, wplata("100.01")), TNalez::Wynik::ZaDuzo);
    EXPECT_EQ(rows("select count(*) from platnosci"), "0");
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    // 100 + 200 + 50 + 70 = 420.00, the seeded balances untouched.
    EXPECT_EQ(rows("select sum(resztadozaplaty) from nagldokrozch where typdok = 1"), "42000");
}

// A payment without a KP needs PrawoBezKP and a card payment needs PrawoKarta. Both are refused
// when missing, even though the TNalez was created while the rights were full.
TEST_F(NalezTest, RightsAreCheckedAgainWhenThePaymentIsSaved)
{
    TNalez n = nalez();
    prawa = 0x1 | PrawoKarta;
    EXPECT_FALSE(n.MozeBezKP());
    EXPECT_EQ(n.RozliczDok(1, wplata("10")), TNalez::Wynik::Blad);
    prawa = 0x1 | PrawoBezKP;
    TNalezWplata karta = wplata("10", true);
    karta.Karta = true;
    EXPECT_EQ(n.RozliczDok(1, karta), TNalez::Wynik::Blad);
    EXPECT_EQ(rows("select count(*) from platnosci"), "0");
    prawa = 0x7;
    ASSERT_EQ(n.RozliczDok(1, karta), TNalez::Wynik::Zapisano) << n.LastError().toStdString();
    EXPECT_EQ(rows("select rodzajtransakcji from nagldokkasa"), "Z");
}

// Sorted by date, the payment reaches FV/1 first and then the locked FV/2. The unchanged balance
// of FV/1 at the end shows that a failure halfway leaves no partial settlement.
TEST_F(NalezTest, InvoiceHeldElsewhereFailsAtOnceAndNothingIsKept)
{
    TNalez n = nalez();
    QSqlDatabase other = database().openConnection(QStringLiteral("inny"));
    // The row lock lasts as long as this transaction, so it has to stay open during the call
    // below. Test and lock share one thread: a call that waited for the row would never return.
    db::Transaction t = db::Transaction::begin(other);
    db::SqlQuery lock(other, QStringLiteral("select id from nagldokrozch where id = 2 for update"));
    ASSERT_EXEC(lock);
    EXPECT_EQ(n.RozliczKontr(5, TNalezSortDok::Data, wplata("150", true)), TNalez::Wynik::Blad);
    EXPECT_EQ(n.LastError(), TekstZablokowany());
    t.rollback();
    EXPECT_EQ(rows("select count(*) from platnosci"), "0");
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    EXPECT_EQ(rows("select resztadozaplaty from nagldokrozch where id = 1"), "10000");
}

} // namespace
} // namespace vask::cash
