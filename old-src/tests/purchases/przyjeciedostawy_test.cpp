/*
 * Exercises the rules of TPrzyjecieDostawy: which goods a delivery may take in, what sale price is
 * proposed, and what counts as the last receipt. The helpers towar() and zakup() lay down goods
 * and receipt history, and przyjecie() makes the object for a given station and delivery kind. The
 * checks then go through tables of cases. Refusals come back as a text, empty when the goods are
 * accepted, and proposed prices as whole hundredths.
 */
#include "purchases/receipts/przyjeciedostawy.h"

#include "receiptsfixture.h"
#include "support/builders.h"

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

// VAT 21 is 23 %, goods 1 an article at 23 % selling for 19.99.
class PrzyjecieDostawyTest : public ReceiptsDatabaseTest
{
protected:
    void SetUp() override
    {
        ReceiptsDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addVatRate(db(), {.ID = 21, .Wartosc = 2300, .Symbol = 1});
    }
    void towar(const vask::test::Goods &g) { vask::test::addGoods(db(), g); }
    // The goods' last receipt: one purchase unit holding iloscSprz sale units
    // at cenaJed hundredths, its batch selling at cenaSprzedazy hundredths.
    void zakup(int id, int towId, int cenaJed, int iloscSprz, int cenaSprzedazy)
    {
        // One id serves as header, line and batch ID, and as the document number, so each call
        // within a test needs its own.
        exec(QStringLiteral("insert into nagldokprzych (id, typdok, nrdok, data) values (%1, 5, 'PZ/%1', '2024-03-01')")
                 .arg(id));
        // The unit price is written in hundredths but the net in whole currency units: cenaJed
        // 1000 goes in as 1000 and 10.00.
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, "
                            "zakupnetto, vatprocent) values (%1, %1, %2, 1, %3, %4, %5, 2300)")
                 .arg(id)
                 .arg(towId)
                 .arg(iloscSprz)
                 .arg(cenaJed)
                 .arg(cenaJed / 100.0, 0, 'f', 2));
        // Ties the batch to the line just written; the last sale price is read from it.
        vask::test::addBatch(db(), {.ID = id, .PozTowId = towId, .PozDokPrzychId = id,
                              .DataPowstania = QDateTime(QDate(2024, 3, 1), QTime(8, 0)), .CenaSprzedazy = cenaSprzedazy});
    }
    TPrzyjecieDostawy przyjecie(quint8 rodzajStacji = 2, qint32 rodzajDostawy = 0)
    {
        return TPrzyjecieDostawy(*pool, db(), rodzajStacji, rodzajDostawy);
    }
};

// The reserved indexes begin between D30-999999 and D31-000001 and end between D39-999999 and
// D40-000000. Inside that span delivery kind 2 is required, outside it is refused, and neither
// rule holds at station kinds 1 and 2.
TEST_F(PrzyjecieDostawyTest, TheWholesalersIndexesComeOnlyByTransferAtAStationOfKindZero)
{
    const QString tylkoHurt = QStringLiteral("Wybrany artykuł może zostać przyjęty tylko w ramach przesunięcia z hurtu!");
    const QString nieZHurtu = QStringLiteral("Wybrany artykuł nie może zostać przyjęty w ramach przesunięcia z hurtu!");
    struct Przypadek
    {
        const char *indeks;
        quint8 rodzajStacji;
        qint32 rodzajDostawy;
        QString odmowa;
    };
    // The first five cases walk the edges of the span by transfer, the next four try other
    // deliveries at the same station, and the last two show other stations letting everything
    // through.
    const Przypadek przypadki[] = {
        {"D31-000001", 0, 2, {}},
        {"D39-999999", 0, 2, {}},
        {"D30-999999", 0, 2, nieZHurtu},
        {"D40-000000", 0, 2, nieZHurtu},
        {"d35-000000", 0, 2, nieZHurtu}, // ordinal: lower case sorts above
        {"D35-000000", 0, 0, tylkoHurt},
        {"D35-000000", 0, 1, tylkoHurt},
        {"D31-000001", 0, 0, tylkoHurt},
        {"D30-999999", 0, 0, {}},
        {"D35-000000", 1, 0, {}},
        {"D30-999999", 2, 2, {}},
    };
    int id = 0;
    for (const auto &p : przypadki) {
        // A goods item of its own for each case, so that no two cases share an index or an ID.
        towar({.ID = ++id, .IndTow = QString::fromLatin1(p.indeks), .VATID = 21, .TypPozTow = 2});
        SCOPED_TRACE(QStringLiteral("%1 stacja %2 dostawa %3").arg(QString::fromLatin1(p.indeks)).arg(p.rodzajStacji)
                         .arg(p.rodzajDostawy).toStdString());
        EXPECT_EQ(przyjecie(p.rodzajStacji, p.rodzajDostawy).OdmowaPrzyjecia(id), p.odmowa);
    }
}

TEST_F(PrzyjecieDostawyTest, MissingInactiveAndWrongKindsAreRefusedBeforeTheIndexIsLookedAt)
{
    // Goods 1 and 2 carry an index that station kind 0 accepts by transfer, so their refusals can
    // only come from the kind and the active flag.
    towar({.ID = 1, .IndTow = QStringLiteral("D35-000000"), .TypPozTow = 8});
    towar({.ID = 2, .Aktywny = false, .IndTow = QStringLiteral("D35-000000"), .TypPozTow = 2});
    towar({.ID = 3, .TypPozTow = 1});
    towar({.ID = 4, .TypPozTow = 4});
    towar({.ID = 5, .TypPozTow = 32});
    auto p = przyjecie(0, 2);
    EXPECT_EQ(p.OdmowaPrzyjecia(99), QStringLiteral("Nie znaleziono pozycji towarowej!"));
    EXPECT_EQ(p.OdmowaPrzyjecia(1), QStringLiteral("Niewłaściwy rodzaj pozycji towarowej!"));
    EXPECT_EQ(p.OdmowaPrzyjecia(3), QStringLiteral("Niewłaściwy rodzaj pozycji towarowej!"));
    EXPECT_EQ(p.OdmowaPrzyjecia(2), QStringLiteral("Wybrany artykuł jest nieaktywny (został usunięty)!"));
    // Kinds 4 and 32 have no index here and a transfer at station kind 0 would refuse them for
    // that; station kind 1 leaves the kind check alone to decide.
    auto inna = przyjecie(1, 0);
    EXPECT_EQ(inna.OdmowaPrzyjecia(4), QString());
    EXPECT_EQ(inna.OdmowaPrzyjecia(5), QString());
}

TEST_F(PrzyjecieDostawyTest, TheProposedSalePriceFollowsThePriceMode)
{
    // 1: last receipt 10.00 net, batch at 15.00 (CZJS 12.30).
    towar({.ID = 1, .CenaSprzedazy = 1999, .VATID = 21});
    // Gross 12.30 sold at 15.00 is the ratio to keep: a new price of 20.00 net is 24.60 gross, and
    // 24.60 x 15.00 / 12.30 = 30.00.
    zakup(10, 1, 1000, 1, 1500);
    // 2: a carton of 12, markup 30 %.
    exec(QStringLiteral("insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) values (9, 2, 1, 'karton', 12)"));
    towar({.ID = 2, .CenaSprzedazy = 450, .RelJedZJedSpID = 9, .Marza = 3000, .VATID = 21});
    // 3: last receipt a carton of 10 at 10.00, each sold for 2.00 (CZJS 1.23).
    towar({.ID = 3, .CenaSprzedazy = 777, .VATID = 21});
    // With 10 sale units in the purchase unit, a new price of 20.00 is 2.00 net and 2.46 gross
    // each; 2.46 x 2.00 / 1.23 = 4.00.
    zakup(30, 3, 1000, 10, 200);
    // 4: never received; 5: its VAT row is missing.
    towar({.ID = 4, .CenaSprzedazy = 555, .Marza = 3000, .VATID = 21});
    towar({.ID = 5, .CenaSprzedazy = 888, .Marza = 3000, .VATID = 77});

    struct Przypadek
    {
        qint64 cenaZak;
        qint32 towar;
        qint32 tryb;
        qint64 sprzedaz;
    };
    // Goods 4 has a markup of 30 %, yet AktualnyNarzut proposes 1230: that mode takes its ratio
    // from the last receipt and never falls back on the goods' own markup. An unknown goods item
    // gives 0, as does a missing VAT row in both markup modes.
    const Przypadek przypadki[] = {
        {1000, 1, AktualnyNarzut, 1500},
        {2000, 1, AktualnyNarzut, 3000},  // the ratio of the last prices is kept
        {1000, 3, AktualnyNarzut, 200},   // per sale unit of the last receipt
        {2000, 3, AktualnyNarzut, 400},
        {2400, 2, StalyNarzut, 320},      // 2.00 x 1.23 x 1.30 = 3.198
        {1000, 1, StalyNarzut, 1230},     // no unit link, no markup
        {1000, 1, AktualnaCena, 1999},
        {0, 4, AktualnyNarzut, 0},
        {1000, 4, AktualnyNarzut, 1230},  // no last receipt: the gross alone
        {1000, 4, AktualnaCena, 555},
        {1000, 5, AktualnyNarzut, 0},
        {1000, 5, StalyNarzut, 0},
        {1000, 5, AktualnaCena, 888},     // the goods' price needs no VAT row
        {1000, 99, AktualnaCena, 0},
    };
    // One object answers all the cases, so nothing it keeps about one goods item may leak into the
    // next.
    auto p = przyjecie();
    for (const auto &c : przypadki) {
        SCOPED_TRACE(testing::Message() << "towar " << c.towar << " tryb " << c.tryb << " cena " << c.cenaZak);
        EXPECT_EQ(p.ObliczCeneSprzedazy(c.cenaZak, c.towar, c.tryb), c.sprzedaz);
    }
}

TEST_F(PrzyjecieDostawyTest, EachStepKeepsFourDecimalsAndTheResultRoundsHalfUp)
{
    // 0.01 net at 23 % gives 0.0123, with a markup of 33.33 % 0.0164 (0.016399...);
    // 1.64 hundredths round to 2.
    towar({.ID = 1, .Marza = 3333, .VATID = 21});
    // The goods item has no unit link, so the purchase price already stands for one sale unit and
    // only tax and markup act on it.
    auto p = przyjecie();
    EXPECT_EQ(p.ObliczCeneSprzedazy(1, 1, StalyNarzut), 2);
    // 0.05 at 23 % is 0.0615 and 0.0615 x 1.3333 = 0.0820 (0.08199...): 8 hundredths.
    EXPECT_EQ(p.ObliczCeneSprzedazy(5, 1, StalyNarzut), 8);
}

TEST_F(PrzyjecieDostawyTest, TheLastReceiptOfAGoodsItemNeverReceivedHasTheDefaults)
{
    towar({.ID = 1, .VATID = 21});
    zakup(10, 1, 1000, 10, 200);
    auto p = przyjecie();
    // Goods 2 has no row at all. The default of 1 sale unit per purchase unit keeps a price per
    // piece equal to the purchase price, where 0 could not be divided by.
    const TOstatniZakup brak = p.OstatniZakup(2);
    EXPECT_EQ(brak.CZ, Currency());
    EXPECT_EQ(brak.JSJZ, Currency::fromInt(1));
    // The stored 1000 and 200 hundredths come back as 10 and 2 whole currency units; JSJZ is the
    // 10 sale units over 1 purchase unit.
    const TOstatniZakup z = p.OstatniZakup(1);
    EXPECT_EQ(z.CZ, Currency::fromInt(10));
    EXPECT_EQ(z.JSJZ, Currency::fromInt(10));
    EXPECT_EQ(z.CS, Currency::fromInt(2));
}

} // namespace
} // namespace vask::purchases
