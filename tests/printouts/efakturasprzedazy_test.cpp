// The sales document in memory: totals per VAT symbol, receipts added and
// taken out, delivery notes freed and the information lines stored.

#include "printouts/efakturasprzedazy.h"

#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <gtest/gtest.h>

using namespace vask;
using vask::printouts::TeFakturaSprzedazy;
using vask::printouts::TPozFaktury;

namespace {

// Fixture with two stored receipts that the tests add to an in-memory invoice and take out again.
// SetUp writes the database rows, nowa() gives a fresh invoice on that database and pozycje()
// turns its positions into one comparable string. Prices and amounts are in hundredths, so 500 is
// 5.00.
class EFakturaSprzedazyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts below would run against a database that is not ready.
        if (HasFatalFailure())
            return;
        // Receipts 777 (2 coffees at 5.00, 1 litre of fuel at 6.00, card)
        // and 778 (3 coffees at 5.00 and one at 4.50, cash); line 803 has no
        // sale-document line.
        test::addGoods(db(), {.ID = 10, .Nazwa = "ON", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = "Kawa", .TypPozTow = 2});
        // Leaves the two forms added below as the only ones, so their ids 1 and 3 cannot clash
        // with rows already in the table.
        exec(QStringLiteral("delete from formplat"));
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Karta", .Typ = 3});
        exec(QStringLiteral("insert into nagltr (nagltrid) values (900), (901)"));
        // The payments equal the receipts' totals: 2 x 5.00 + 6.00 = 16 by card, and below 3 x
        // 5.00 + 4.50 = 19.5 in cash.
        test::addDocumentPayment(db(), {.DokID = 900, .TableDok = 104, .FormaPlID = 3, .Kwota = test::C("16")});
        test::addDocumentPayment(db(), {.DokID = 901, .TableDok = 104, .FormaPlID = 1, .Kwota = test::C("19.5")});
        const struct
        {
            qint32 id, numer, towar;
            const char *ilosc, *data;
        } linie[] = {{800, 777, 11, "2", "2026-01-03"}, {801, 777, 10, "100", "2026-01-03"},
                     {802, 778, 11, "3", "2026-01-04"}, {803, 778, 11, "9", "2026-01-04"},
                     {804, 778, 11, "1", "2026-01-04"}};
        for (const auto &l : linie)
            test::addTransactionLine(db(), {.ID = l.id, .Numer = l.numer, .PozTowID = l.towar, .Data = test::DT(l.data),
                                            .TypDok = 12, .Ilosc = test::C(l.ilosc)});
        test::addSalesPosition(db(), {.ID = 700, .PozTransakcID = 800, .PozTowID = 11, .PozTowNazwa = "Kawa",
                                      .Ilosc = test::C("2"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 500,
                                      .JedSprzedId = 2, .Lp = 1, .Kwota = 1000, .NaglTrID = 900});
        // The fuel quantity is kept in hundredths of a litre: 100 at 600 gives an amount of 600,
        // not 60000.
        test::addSalesPosition(db(), {.ID = 701, .PozTransakcID = 801, .PozTowID = 10, .PozTowNazwa = "ON",
                                      .Ilosc = test::C("100"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 600,
                                      .JedSprzedId = 1, .Lp = 2, .Kwota = 600, .NaglTrID = 900});
        test::addSalesPosition(db(), {.ID = 702, .PozTransakcID = 802, .PozTowID = 11, .PozTowNazwa = "Kawa",
                                      .Ilosc = test::C("3"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 500,
                                      .JedSprzedId = 2, .Lp = 1, .Kwota = 1500, .NaglTrID = 901});
        // Same goods as position 702 but sold at 450 instead of 500. This one piece is the source
        // of the 50 discount expected in the totals.
        test::addSalesPosition(db(), {.ID = 703, .PozTransakcID = 804, .PozTowID = 11, .PozTowNazwa = "Kawa",
                                      .Ilosc = test::C("1"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 450,
                                      .JedSprzedId = 2, .Lp = 2, .Kwota = 450, .CenaJednPrzedRabatem = 500,
                                      .NaglTrID = 901});
    }
    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value; after
    // a failed Nowy the test goes on with the invoice as it is.
    TeFakturaSprzedazy nowa()
    {
        TeFakturaSprzedazy f;
        QString blad;
        EXPECT_TRUE(f.Nowy(db(), &blad)) << blad.toStdString();
        return f;
    }
    // Writes each position as id, goods id, quantity and value, joined by " | "; an invoice
    // without positions gives an empty string. The list's order counts in the comparison.
    static std::string pozycje(const TeFakturaSprzedazy &f)
    {
        std::string s;
        for (const TPozFaktury &p : f.Pozycje())
            s += (s.empty() ? "" : " | ") + std::to_string(p.ID) + " " + std::to_string(p.PozTowID) + " "
                 + p.Ilosc.toDecimalString(0).toStdString() + " " + std::to_string(p.Wartosc);
        return s;
    }
};

} // namespace

TEST_F(EFakturaSprzedazyTest, ReceiptsMergeLikeLinesAndComeOutAgain)
{
    TeFakturaSprzedazy f = nowa();
    EXPECT_TRUE(printouts::DodajParagonDoFaktury(f, 777));
    // Positions not stored yet get negative ids counting down from -1.
    EXPECT_EQ(pozycje(f), "-1 11 2 1000 | -2 10 100 600");
    EXPECT_TRUE(printouts::DodajParagonDoFaktury(f, 778));
    // Three more coffees at 5.00 join the first position; the one at 4.50
    // before discount 5.00 is a new position; line 803 is passed over.
    EXPECT_EQ(pozycje(f), "-1 11 5 2500 | -2 10 100 600 | -3 11 1 450");
    // One payment form for each receipt: card from 777, cash from 778.
    ASSERT_EQ(f.FormyPl().vtFPl().size(), 2);
    const TPozFaktury &kopia = f.Pozycje().at(2);
    EXPECT_EQ(kopia.Wiersz.integer(QStringLiteral("id")), 0);
    EXPECT_EQ(kopia.Wiersz.integer(QStringLiteral("poztransakcid")), 0);
    EXPECT_EQ(kopia.Wiersz.integer(QStringLiteral("nagltrid")), 901);
    EXPECT_EQ(kopia.TypPozTow, 2);

    printouts::PrzeliczSumyFaktury(f);
    // 2500 + 600 + 450 = 3550. Only the third position has a discount: one piece at 500 - 450 =
    // 50.
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemwartosc")), 3550);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemrabat")), 50);

    // The merged position keeps what the other receipt brought; the last
    // receipt of a position takes it away.
    EXPECT_TRUE(printouts::UsunParagonZFaktury(f, 777));
    // Two of the five coffees go, 2500 - 1000 = 1500, and the fuel, which only 777 brought,
    // disappears. The remaining ids are not renumbered.
    EXPECT_EQ(pozycje(f), "-1 11 3 1500 | -3 11 1 450");
    ASSERT_EQ(f.FormyPl().vtFPl().size(), 1);
    EXPECT_EQ(f.FormyPl().vtFPl().at(0).vtFPlID, 1);
    EXPECT_TRUE(printouts::UsunParagonZFaktury(f, 778));
    EXPECT_EQ(pozycje(f), "");
    // Positions with negative ids were never in the database, so there is nothing to remember for
    // deletion.
    EXPECT_TRUE(f.UsunietePozycje().isEmpty());
    EXPECT_TRUE(f.FormyPl().vtFPl().isEmpty());
    // A receipt that is not on the invoice changes nothing.
    EXPECT_TRUE(printouts::UsunParagonZFaktury(f, 777));
    EXPECT_EQ(pozycje(f), "");
}

TEST_F(EFakturaSprzedazyTest, StoredPositionsRemovedByAReceiptAreRememberedForDeletion)
{
    // Position 710 has poztransakcid 0, so it does not point at a transaction line. It has the
    // goods, price and quantity of receipt 777's coffee, which brings it down to nothing; the
    // receipt's fuel has no counterpart here and does not make the removal fail.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, data, kontrahid, dodid) values (50, 1, '2026-01-05', 0, 0);"
        "insert into pozdokrozch (id, poztransakcid, nagldokrozchid, poztowid, poztownazwa, lp, ilosc, cenajed, "
        "cenajednprzedrabatem, jedsprzedid, kwota, vatwartproc, vatsymbol) values "
        "(710, 0, 50, 11, 'Kawa', 1, 2, 500, 500, 2, 1000, 2300, 1)"));
    TeFakturaSprzedazy f;
    ASSERT_TRUE(f.Wczytaj(db(), 50));
    EXPECT_TRUE(printouts::UsunParagonZFaktury(f, 777));
    EXPECT_EQ(pozycje(f), "");
    // Unlike a new position, 710 has a row in the database, so its id has to outlive its removal
    // from the list.
    EXPECT_EQ(f.UsunietePozycje(), QList<qint32>{710});
}

TEST_F(EFakturaSprzedazyTest, TheVatIsWorkedOutOncePerSymbol)
{
    TeFakturaSprzedazy f = nowa();
    printouts::PrzeliczSumyFaktury(f);
    // Without positions the sums are written as zeros and no rate entry appears.
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemwartosc")), 0);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemvat")), 0);
    EXPECT_TRUE(f.StawkiVAT().isEmpty());

    // Three times 0.10 at 23 %: 0.02 each, but 0.06 of 0.30 together. A
    // symbol's rate is that of its first position.
    for (int i = 0; i < 3; ++i) {
        TPozFaktury p;
        p.PozTowID = 11;
        p.TypPozTow = 2;
        p.Ilosc = Currency::fromInt(1);
        p.CenaJedn = p.CenaPrzedRabatem = 10;
        p.VATSymbol = 1;
        // The last position has the same symbol but another rate. Worked out per position the tax
        // would be 2 + 2 + 1 = 5; once for the symbol it is 30 x 2300 / 12300 = 5.6, rounded to
        // the 6 expected below.
        p.VATWartProc = i == 2 ? 800 : 2300;
        f.AddPoz(p);
    }
    TPozFaktury zw;
    zw.PozTowID = 11;
    zw.TypPozTow = 2;
    zw.Ilosc = Currency::fromInt(2);
    zw.CenaJedn = 1000;
    zw.CenaPrzedRabatem = 1100;
    zw.VATSymbol = 64;
    f.AddPoz(zw);
    printouts::PrzeliczSumyFaktury(f);
    // 3 x 10 + 2 x 1000 = 2030. The discount is taken per piece, 2 x (1100 - 1000) = 200.
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemwartosc")), 2030);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemvat")), 6);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemrabat")), 200);
    ASSERT_EQ(f.StawkiVAT().size(), 2);
    EXPECT_EQ(f.StawkiVAT().at(0).VatSymbol, 1);
    EXPECT_EQ(f.StawkiVAT().at(0).VatWartProc, 2300);
    EXPECT_EQ(f.StawkiVAT().at(0).Brutto, 30);
    EXPECT_EQ(f.StawkiVAT().at(1).Brutto, 2000);
    EXPECT_EQ(f.StawkiVAT().at(1).VAT, 0);
}

TEST_F(EFakturaSprzedazyTest, FreeingDeliveryNotesClearsTheirLinkAndDatesTheCustomer)
{
    // Only 61 and 62 fit document 60. The others differ in one thing each: 63 in the customer, 64
    // in the document referred to, 65 in the type.
    exec(QStringLiteral(
        "insert into kontrahent (id, nazwa, datafaktajent) values (5, 'Firma', '2020-01-01'), (6, 'Inna', null);"
        "insert into nagldokrozch (id, typdok, data, kontrahid, dotyczydokid, standokumentu, dodid) values "
        "(60, 1, '2026-03-01', 5, 0, 0, 0), "
        "(61, 3, '2026-02-10', 5, 60, 8 + 16, 0), (62, 3, '2026-02-03', 5, 60, 8, 0), "
        "(63, 3, '2026-02-01', 6, 60, 8, 0), (64, 3, '2026-02-01', 5, 99, 8, 0), "
        "(65, 29, '2026-02-01', 5, 60, 8, 0)"));
    test::ManualClock clock(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
    TeFakturaSprzedazy f;
    ASSERT_TRUE(f.Wczytaj(db(), 60));
    {
        db::Transaction tr(db());
        printouts::ZwolnijWZFaktury(f, clock);
        ASSERT_TRUE(tr.commit());
    }
    // Freeing clears the value 8 from the state and keeps the rest: 24 becomes 16 and 8 becomes 0.
    EXPECT_EQ(rows("select id, dotyczydokid, standokumentu from nagldokrozch where id > 60 order by id"),
              "61 0 16 | 62 0 0 | 63 60 8 | 64 99 8 | 65 60 8");
    // The earlier of the two freed notes' dates, 10 and 3 February, replaces the date stored
    // before.
    EXPECT_EQ(rows("select datafaktajent::date from kontrahent where id = 5"), "2026-02-03");

    // Nothing left to free: today.
    printouts::ZwolnijWZFaktury(f, clock);
    EXPECT_EQ(rows("select datafaktajent::date from kontrahent where id = 5"), "2026-03-05");

    // A document not stored yet touches nothing.
    TeFakturaSprzedazy n = nowa();
    // Customer 6 has a null date, so any write made for the unsaved document would be visible.
    n.Naglowek().setValue(QStringLiteral("kontrahid"), 6);
    printouts::ZwolnijWZFaktury(n, clock);
    EXPECT_EQ(rows("select datafaktajent from kontrahent where id = 6"), "null");
}

TEST_F(EFakturaSprzedazyTest, InformationLinesGoToTheRowOfTheHeadersId)
{
    exec(QStringLiteral("insert into nagldokrozch (id, typdok, data, kontrahid, dodid) values "
                        "(70, 1, '2026-01-05', 0, 0), (71, 1, '2026-01-05', 0, 0)"));
    TeFakturaSprzedazy f;
    ASSERT_TRUE(f.Wczytaj(db(), 70));
    f.Info1 = QStringLiteral("Zlecenie 12");
    f.ZapiszUwagi();
    // The new row takes the header's id, 70, and gets a single dot in uwagi; the second line,
    // still blank, is stored as null.
    EXPECT_EQ(rows("select id, uwagi, uwagi1, uwagi2 from dodnagrozch"), "70 . Zlecenie 12 null");
    f.Info2 = QStringLiteral("Auto zastępcze");
    f.ZapiszUwagi();
    // The second save changes the same row: the query has no condition and would list a duplicate.
    EXPECT_EQ(rows("select id, uwagi1, uwagi2 from dodnagrozch"), "70 Zlecenie 12 Auto zastępcze");

    TeFakturaSprzedazy znow;
    ASSERT_TRUE(znow.Wczytaj(db(), 70));
    EXPECT_EQ(znow.Info1, QStringLiteral("Zlecenie 12"));
    EXPECT_EQ(znow.Info2, QStringLiteral("Auto zastępcze"));

    // Blank lines write nothing; a line too long for its column is refused
    // and leaves the row and the caller's transaction as they were.
    TeFakturaSprzedazy druga;
    ASSERT_TRUE(druga.Wczytaj(db(), 71));
    // Spaces alone count as blank, so no row is made for document 71.
    druga.Info1 = QStringLiteral("   ");
    druga.ZapiszUwagi();
    EXPECT_EQ(rows("select count(*) from dodnagrozch where id = 71"), "0");
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back, at least to a savepoint. The update after the refused save succeeds only if
    // ZapiszUwagi confines its failure and leaves this transaction usable.
    db::Transaction tr(db());
    znow.Info1 = QString(300, QLatin1Char('x'));
    znow.ZapiszUwagi();
    exec(QStringLiteral("update nagldokrozch set nrdok = 'FV 1' where id = 70"));
    ASSERT_TRUE(tr.commit());
    EXPECT_EQ(rows("select uwagi1 from dodnagrozch where id = 70"), "Zlecenie 12");
    EXPECT_EQ(rows("select nrdok from nagldokrozch where id = 70"), "FV 1");
}
