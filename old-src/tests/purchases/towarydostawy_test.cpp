// The receipt editor's goods list and what a delivery from a file fills in.

#include "purchases/receipts/elekdostawa.h"
#include "purchases/receipts/towarydostawy.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

// Goods 1 in group 7 of department 3, received twice (the later receipt
// has two positions of it), sold from two batches; goods 2 blocked from
// receipts (option bit 128), 3 inactive, 4 a service, 5 in group 8 with
// supplier 9's code.
class TowaryDostawyTest : public test::StationDatabaseTest
{
protected:
    // Seeds the records that the three tests below share. Several rows are decoys which the goods
    // list has to pass over, so a changed or added row can shift the counts and prices that the
    // tests expect.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // An ASSERT failing in the base SetUp returns from that function alone, so without this
        // check the inserts below would still run after a failed start.
        if (HasFatalFailure())
            return;
        // Rates are held in hundredths of a percent: 2300 comes back as "23 %". The second rate
        // has value 0, and with symbol 64 it must read "ZW".
        test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        test::addVatRate(db(), {.ID = 95, .Wartosc = 0, .Symbol = 64});
        test::addGoods(db(), {.ID = 1, .Nazwa = "Baton", .IndTow = "B-2", .CenaSprzedazy = 250, .VATID = 91,
                              .DzialId = 3, .GrupaId = 7});
        // Two option bits are set, so a filter that compared the whole value with 128 would let
        // these goods through.
        test::addGoods(db(), {.ID = 2, .Nazwa = "Zapalniczka", .VATID = 91, .Opcje = 128 + 1024});
        test::addGoods(db(), {.ID = 3, .Aktywny = false, .Nazwa = "Stary", .VATID = 91});
        test::addGoods(db(), {.ID = 4, .Nazwa = "Myjnia", .VATID = 91, .TypPozTow = 8});
        test::addGoods(db(), {.ID = 5, .Nazwa = "Autoatlas", .IndTow = "A-9", .CenaSprzedazy = 3000, .VATID = 95,
                              .DzialId = 3, .GrupaId = 8});
        // Document 12 has the latest date but is of type 19, so its price of 500 must not win over
        // document 11. The third bar code has the same recid under another tableid, which is why
        // two codes are expected and not three.
        exec(QStringLiteral(
            "insert into nagldokprzych (id, typdok, nrdok, data) values (10, 5, 'PZ/10', '2024-03-01'),"
            " (11, 5, 'PZ/11', '2024-03-04'), (12, 19, 'PN/1', '2024-03-05');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, cenajed) values (10, 10, 1, 5, 90),"
            " (11, 11, 1, 5, 110), (12, 11, 1, 2, 120), (13, 12, 1, 1, 500);"
            "insert into pt2dostawcy (id, poztowid, kontrahid, koddost) values (1, 5, 9, 'ATL-01');"
            "insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, 1, '590'), (2, 2, 1, '591'),"
            " (3, 1, 1, '592')"));
        test::addBatch(db(), {.ID = 1, .PozTowId = 1, .Ilosc = C("3"),
                              .DataPowstania = QDateTime(QDate(2024, 3, 1), QTime(8, 0)), .CenaSprzedazy = 240});
        test::addBatch(db(), {.ID = 2, .PozTowId = 1, .Ilosc = C("4"),
                              .DataPowstania = QDateTime(QDate(2024, 3, 4), QTime(8, 0)), .CenaSprzedazy = 260});
        // The newest batch is empty: it adds nothing to the stock of 3 + 4 = 7, and its price of
        // 999 must lose to the 260 of batch 2.
        test::addBatch(db(), {.ID = 3, .PozTowId = 1, .Ilosc = C("0"),
                              .DataPowstania = QDateTime(QDate(2024, 3, 5), QTime(8, 0)), .CenaSprzedazy = 999});
    }

    // Names in list order with repeats kept, so one comparison checks the filter, the sorting and
    // the doubled positions together.
    QStringList nazwy(const TFiltrTowarowDostawy &f)
    {
        QStringList n;
        for (const TTowarDostawy &t : TowaryDostawy(db(), f))
            n << t.Nazwa;
        return n;
    }
};

TEST_F(TowaryDostawyTest, OnlyGoodsAReceiptMayTakeEachPositionOfTheLatestReceiptOnce)
{
    const auto lista = TowaryDostawy(db(), {});
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].Nazwa, QStringLiteral("Autoatlas"));
    // No receipt holds these goods, so the position is 0. They have no batch either, and the price
    // falls back to the 3000 of the goods record, which is 30.
    EXPECT_EQ(lista[0].PozDokPrzychID, 0);
    EXPECT_EQ(lista[0].CenaSprz, C("30"));
    EXPECT_EQ(StawkaTowaru(lista[0].VatWart, lista[0].VatSymbol), QStringLiteral("ZW"));
    // Both positions of the latest receipt (not the PN), the newest batch on stock.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(lista[i].Nazwa, QStringLiteral("Baton"));
        EXPECT_EQ(lista[i].StanAkt, C("7"));
        // Batch 2 gives 260, so 2.6 is expected and not the 2.5 of the goods record.
        EXPECT_EQ(lista[i].CenaSprz, C("2.6"));
        EXPECT_EQ(lista[i].IleKodow, 2);
        EXPECT_EQ(StawkaTowaru(lista[i].VatWart, lista[i].VatSymbol), QStringLiteral("23 %"));
    }
    // Positions 11 and 12 both belong to receipt 11 and come in the order of their prices here,
    // 110 and 120, read as 1.1 and 1.2.
    EXPECT_EQ(lista[1].PozDokPrzychID, 11);
    EXPECT_EQ(lista[1].CenaZak, C("1.1"));
    EXPECT_EQ(lista[2].CenaZak, C("1.2"));
}

TEST_F(TowaryDostawyTest, TheTreeTheSuppliersCodesAndTheOrder)
{
    struct Przypadek
    {
        TFiltrTowarowDostawy filtr;
        QStringList nazwy;
    };
    const Przypadek przypadki[] = {
        {{.DzialID = 3}, {"Autoatlas", "Baton", "Baton"}},
        {{.DzialID = 3, .GrupaID = 8}, {"Autoatlas"}},   // the group wins
        {{.GrupaID = 7}, {"Baton", "Baton"}},
        {{.KontrahID = 9, .TylkoDostawcy = true}, {"Autoatlas"}},
        {{.KontrahID = 9}, {"Autoatlas", "Baton", "Baton"}},
        {{.WgIndeksu = true}, {"Autoatlas", "Baton", "Baton"}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwy.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(nazwy(p.filtr), p.nazwy);
    }
    const auto kod = TowaryDostawy(db(), {.KontrahID = 9, .TylkoDostawcy = true});
    ASSERT_EQ(kod.size(), 1u);
    EXPECT_EQ(kod.front().KodDost, QStringLiteral("ATL-01"));
    // Until now the order by name and by index agreed, as A-9 precedes B-2. With C-1 the two
    // orders differ, so the check below proves that the index is what sorts.
    exec(QStringLiteral("update poztow set indtow = 'C-1' where id = 5"));
    EXPECT_EQ(nazwy({.WgIndeksu = true}), (QStringList{"Baton", "Baton", "Autoatlas"}));
}

TEST_F(TowaryDostawyTest, AFileDeliveryFillsTheNumberDatesPaymentFormAndSupplierByTaxID)
{
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa) values (1, 1, 'Gotówka'), (2, 1, 'Przelew'),"
                        " (3, 0, 'Karta')"));
    // The tax ID is stored with prefix and dashes, while the file gives bare digits, so a match
    // needs both sides normalized. Contractor 10 has a matching number too, but its kind is 2 and
    // it must not be taken.
    test::addContractor(db(), {.ID = 9, .Nazwa = "Hurtownia", .NIP = "PL 521-301-72-28", .Rodzaj = 1});
    test::addContractor(db(), {.ID = 10, .Nazwa = "Odbiorca", .NIP = "8880001122", .Rodzaj = 2});
    struct Przypadek
    {
        const char *opis;
        TWynikElekDostawy wynik;
        TPolaDostawy oczekiwane;
    };
    // The fields before the file is applied. An empty number, a 1999 date or a missing date must
    // leave them as they are, while a payment form that isn't found among the active ones becomes
    // 1.
    const TPolaDostawy przed{QStringLiteral("WZ/1"), QDate(2024, 3, 5), QDate(2024, 3, 19), 0, 0};
    const Przypadek przypadki[] = {
        {"all given", {true, 0, "FV 7/2024", QDate(2024, 3, 4), QDate(2024, 3, 18), "przelew", "5213017228"},
         {"FV 7/2024", QDate(2024, 3, 4), QDate(2024, 3, 18), 2, 9}},
        {"old dates and unknown names", {true, 0, "", QDate(1999, 12, 31), QDate(), "Weksel", "521 301 72 29"},
         {"WZ/1", QDate(2024, 3, 5), QDate(2024, 3, 19), 1, 0}},
        {"a customer's tax ID and an inactive form", {true, 0, "", {}, {}, "Karta", "888-000-11-22"},
         {"WZ/1", QDate(2024, 3, 5), QDate(2024, 3, 19), 1, 0}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // A fresh copy for each case, since the call changes the fields in place and one row's
        // values would leak into the next.
        TPolaDostawy pola = przed;
        ZastosujElekDostawe(db(), p.wynik, pola);
        EXPECT_EQ(pola.NrDokZak, p.oczekiwane.NrDokZak);
        EXPECT_EQ(pola.DataWyst, p.oczekiwane.DataWyst);
        EXPECT_EQ(pola.TerminPl, p.oczekiwane.TerminPl);
        EXPECT_EQ(pola.FormaPlID, p.oczekiwane.FormaPlID);
        EXPECT_EQ(pola.KontrahID, p.oczekiwane.KontrahID);
    }
    // Separators go, and so does a leading prefix of two or three letters, while the single letter
    // of "V 1" stays. Text without plain letters or digits gives "0" and not an empty string.
    EXPECT_EQ(NormalizujNIP(QStringLiteral("pl 521-301.72/28")), QStringLiteral("5213017228"));
    EXPECT_EQ(NormalizujNIP(QStringLiteral("ATU 12345678")), QStringLiteral("12345678"));
    EXPECT_EQ(NormalizujNIP(QStringLiteral("V 1")), QStringLiteral("V1"));
    EXPECT_EQ(NormalizujNIP(QStringLiteral("żóź ąę śń")), QStringLiteral("0"));
}

} // namespace
} // namespace vask::purchases
