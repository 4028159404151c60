/*
 * The tests put receipts, documents and cash desk entries into a station test database and compare
 * what TRK makes of them with amounts worked out by hand. The fixture's helpers write each sale as
 * linked rows, so that a payment form can be found from an amount. One test asks for the amounts
 * of a single period, clearing the sales before each case; the other builds reports on top of each
 * other, where the closing cash of one is the opening cash of the next. Amounts go in as whole
 * hundredths.
 */
#include "dailyreport/rk.h"

#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace vask::test {

namespace {

using dailyreport::TRK;

const QDateTime kRkOd(QDate(2024, 12, 9), QTime(22, 0));
const QDateTime kRkDo(QDate(2024, 12, 10), QTime(22, 0));
constexpr qint32 kRkGotowka = 1;
constexpr qint32 kRkKarta = 2;

} // namespace

// Amounts of one period over a station with a cash and a card form.
class RaportKasowyTest : public StationDatabaseTest
{
public:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base class only returns from that function, so without this check
        // the forms would be inserted into a database that may not be ready.
        if (HasFatalFailure())
            return;
        addPaymentForm(db(), {.ID = kRkGotowka, .Nazwa = QStringLiteral("Gotówka"), .Typ = 1});
        addPaymentForm(db(), {.ID = kRkKarta, .Nazwa = QStringLiteral("Karta"), .Typ = 4});
    }
    // A receipt line paid through its transaction's payment row.
    void paragon(const QDateTime &data, qint32 kwota, qint32 forma = kRkGotowka, qint16 typDok = 12)
    {
        // The counter is raised first, so each receipt gets a number of its own starting at 1. The
        // position (NaglTrID) and the payment (DokID with TableDok 104) both carry it, and that
        // ties the amount to its payment form.
        const qint32 tr = ++m_nr;
        const auto linia = addTransactionLine(db(), {.Numer = tr, .Data = data, .TypDok = typDok});
        addSalesPosition(db(), {.PozTransakcID = linia.ID, .Kwota = kwota, .NaglTrID = tr});
        addDocumentPayment(db(), {.DokID = tr, .TableDok = 104, .FormaPlID = forma});
    }
    // A document (invoice 1, correction 10, receipt return 17) with one line.
    qint32 dokument(qint16 typDok, const QDateTime &data, qint32 kwota, qint32 forma = kRkGotowka, qint32 termin = 0,
                    qint32 dodID = 0, qint16 dotyczyTypDok = 0, std::optional<QDateTime> sprzedaz = {})
    {
        const auto n = addSalesHeader(db(), {.TypDok = typDok, .Data = data, .DotyczyTypDok = dotyczyTypDok,
                                             .DataSprzedazy = sprzedaz});
        // The header's ID joins position and payment here, the payment with TableDok 18 where a
        // receipt has 104. The position's ID is returned because a correction names the position
        // it corrects through dodID.
        const auto p = addSalesPosition(db(), {.NaglDokRozchID = n.ID, .DodID = dodID, .Kwota = kwota});
        addDocumentPayment(db(), {.DokID = n.ID, .TableDok = 18, .FormaPlID = forma, .TerminPl = termin});
        return p.ID;
    }
    void kasa(qint16 typDok, const QDateTime &data, qint32 kwota)
    {
        addCashHeader(db(), {.NrDok = QStringLiteral("1/2024"), .TypDok = typDok, .Data = data, .KwotaRazem = kwota});
    }
    qint32 m_nr = 0;
};

// What counts as cash takings and as the cash desk's turnover of (DataOd,
// DataDo]: the end belongs to the period, the start to the one before.
TEST_F(RaportKasowyTest, AmountsOfThePeriod)
{
    struct Case
    {
        const char *name;
        // Holding the insertion as a function delays it until the case's turn, after the tables
        // have been emptied.
        std::function<void(RaportKasowyTest &)> wstaw;
        qint64 utarg; // hundredths
        qint64 kpkw;
    };
    const QDateTime w = kRkOd.addSecs(3600);
    const std::vector<Case> cases = {
        {"cash receipt at the end", [&](auto &t) { t.paragon(kRkDo, 1250); }, 1250, 0},
        {"cash receipt at the start", [&](auto &t) { t.paragon(kRkOd, 1250); }, 0, 0},
        {"receipt paid by card", [&](auto &t) { t.paragon(w, 1250, kRkKarta); }, 0, 0},
        {"receipt of kind 31", [&](auto &t) { t.paragon(w, 300, kRkGotowka, 31); }, 300, 0},
        {"cash return by its sale date",
         [&](auto &t) { t.dokument(17, kRkDo.addDays(1), 400, kRkGotowka, 0, 0, 0, w); }, -400, 0},
        {"return sold before the period", [&](auto &t) { t.dokument(17, w, 400, kRkGotowka, 0, 0, 0, kRkOd); }, 0, 0},
        {"cash invoice", [&](auto &t) { t.dokument(1, w, 10000); }, 10000, 0},
        {"invoice with a term", [&](auto &t) { t.dokument(1, w, 10000, kRkGotowka, 14); }, 0, 0},
        {"invoice from a receipt", [&](auto &t) { t.dokument(1, w, 10000, kRkGotowka, 0, 0, 12); }, 0, 0},
        {"correction counts its difference",
         [&](auto &t) {
             // The invoice lies a day before the period and adds nothing itself. The correction
             // states the new amount, so it counts 7000 - 10000 = -3000.
             const qint32 poz = t.dokument(1, kRkOd.addDays(-1), 10000);
             t.dokument(10, w, 7000, kRkGotowka, 0, poz);
         },
         -3000, 0},
        {"KP less KW, the start left out",
         [&](auto &t) {
             // 5000 of kind 9 less 2000 of kind 8 gives 3000. The 900 stands exactly on the start
             // and the 700 is of kind 5, so neither changes the result.
             t.kasa(9, kRkDo, 5000);
             t.kasa(8, w, 2000);
             t.kasa(9, kRkOd, 900);
             t.kasa(5, w, 700);
         },
         0, 3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, and rows left by an earlier case would be added to the
        // amounts of the next.
        exec(QStringLiteral("delete from poztrsprz; delete from pozdokrozch; delete from nagldokrozch; "
                            "delete from fpldok; delete from nagldokkasa"));
        c.wstaw(*this);
        TRK rk(db(), 7);
        const auto k = rk.Kwoty(kRkOd, kRkDo);
        EXPECT_EQ(k.Utarg.toHundredths(), c.utarg);
        EXPECT_EQ(k.KPKW.toHundredths(), c.kpkw);
    }
}

// The first RK starts from no cash; the next one from the cash the previous
// daily RK ended with; negative takings lower it. Each confirms its number of
// kind 33; a cancelled one leaves neither row nor number.
TEST_F(RaportKasowyTest, ChainOfCashReports)
{
    // Report 2 starts at the very moment report 1 ends, which makes them a chain. Report 3 has no
    // start and serves the refusal further down.
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado, typrap) values "
                        "(1, timestamp '2024-12-09 22:00', timestamp '2024-12-10 22:00', 1), "
                        "(2, timestamp '2024-12-10 22:00', timestamp '2024-12-11 22:00', 1), "
                        "(3, null, timestamp '2024-12-12 22:00', 1)"));
    // Both rows stand on the end of report 1 and so belong to it: takings 100.00, less 25.00 paid
    // out, leave 75.00 in cash.
    paragon(kRkDo, 10000);
    kasa(8, kRkDo, 2500);
    TRK pierwszy(db(), 7);
    ASSERT_TRUE(pierwszy.CreateRKzD5(1, 1));
    pierwszy.Zatwierdz();
    EXPECT_EQ(rows(QStringLiteral("select numer, utarg, gotowkapocz, gotowkakoncowa, uzytkownikid, stan, typrap "
                                  "from naglrk where id = %1").arg(pierwszy.RapID())),
              pierwszy.Nr().toStdString() + " 100.00 0.00 75.00 7 0 1");
    EXPECT_FALSE(pierwszy.Nr().isEmpty());
    EXPECT_EQ(pierwszy.RKID4D5ID(1), pierwszy.RapID());
    EXPECT_EQ(pierwszy.RKID4D5ID(2), 0);

    // The return is dated two days after the first report's end but was sold a minute after it, so
    // its sale date puts it into report 2: 75.00 - 30.00 = 45.00.
    dokument(17, kRkDo.addDays(2), 3000, kRkGotowka, 0, 0, 0, kRkDo.addSecs(60));
    TRK drugi(db(), 7);
    ASSERT_TRUE(drugi.CreateRKzD5(2, 1));
    drugi.Zatwierdz();
    EXPECT_EQ(rows(QStringLiteral("select utarg, gotowkapocz, gotowkakoncowa from naglrk where id = %1").arg(drugi.RapID())),
              "-30.00 75.00 45.00");
    EXPECT_NE(drugi.Nr(), pierwszy.Nr());
    // The counter is remembered after two confirmed reports, to show below that a cancelled one
    // leaves it where it was.
    const std::string licznik = rows(QStringLiteral("select dokbasenr from doknrgnr where doktyp = 33 and stan = 0"));

    TRK bez(db(), 7);
    EXPECT_FALSE(bez.CreateRKzD5(3, 1)); // no start
    EXPECT_FALSE(bez.CreateRKzD5(99, 1));
    TRK anulowany(db(), 7);
    // Report 2 already has its cash report, yet another can be started from it; only after Anuluj
    // must the count be back at two.
    ASSERT_TRUE(anulowany.CreateRKzD5(2, 1));
    anulowany.Anuluj();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from naglrk")), "2");
    EXPECT_EQ(rows(QStringLiteral("select dokbasenr from doknrgnr where doktyp = 33 and stan = 0")), licznik);
}

} // namespace vask::test
