// Corrections of a delivered raw-material line: 5 sacks of 10 kg of flour at
// 20.00 a sack (2.00 a kg), 12 kg of it gone into a goods receipt of 10
// rolls worth 50.00; a line derived from it; the bar stock table's row of
// its batch. And the lock of old documents.

#include "warehouse/rawmaterials/korektapzsur.h"

#include "dostsurfixture.h"

#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// The prefixes end with a space so that a number can follow directly; kind 5, which is not in the
// family, gives an empty string.
TEST(PrefiksPZSurTest, EachKindHasItsPrefixAndOthersNone)
{
    const std::pair<qint32, const char *> rodzaje[] = {{44, "PZS "}, {46, "KS+ "}, {45, "KRS "}, {63, "MMS+ "}, {5, ""}};
    for (const auto &[typ, prefiks] : rodzaje)
        EXPECT_EQ(PrefiksPZSur(typ), QString::fromLatin1(prefiks)) << typ;
}

// The seeded figures hang together: 5 sacks x 10 kg = 50 kg, less 12 kg consumed, leaves 38 kg or
// 3.8 sacks. Changing one of them means recalculating the others and the expected strings of the
// tests.
class KorektaPZSurTest : public DostSurTest
{
protected:
    void SetUp() override
    {
        DostSurTest::SetUp();
        if (HasFatalFailure())
            return;
        naglowek = dostawa({maka("5", "20")});
        poz = qint32(std::stoi(rows("select pozdokprzychsid from pozdokprzychs")));
        partia = qint32(std::stoi(rows("select pozmagsid from pozmags")));
        exec(QStringLiteral("update nagldokprzychs set nrdok = 'PZS/1/26'"));
        vask::test::addGoods(db(), {.ID = 20, .Nazwa = QStringLiteral("Bułka"), .TypPozTow = 2});
        // cenajed is the unit price in hundredths: 50.00 / 10 rolls = 5.00, stored as 500.
        exec(QStringLiteral("insert into pozdokprzych (id, poztowid, ilosc, zakupnetto, cenajed) values (300, 20, 10, 50, 500)"));
        vask::test::addBatch(db(), {.ID = 400, .PozTowId = 20, .PozDokPrzychId = 300, .Ilosc = Cs("10")});
        exec(QStringLiteral("insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc) values (0, %1, 400, 12)")
                 .arg(partia));
        exec(QStringLiteral("update pozmags set ilosc = 38"));
        // pdpsid points back to the delivered line and makes 900 a line derived from it: 2 sacks
        // at 20.00 are 40.00, with 2.00 of VAT at 5% and 20 kg.
        exec(QStringLiteral("insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak,"
                            " wartzak, vatzak, vatprocent, iloscsprz, pdpsid) values (900, %1, 10, 2, 20, 40, 2, 5, 20, %2)")
                 .arg(naglowek).arg(poz));
        exec(QStringLiteral("insert into barnaglstany (id, data) values (1, '2026-12-10')"));
        // Both rows name the same batch, but the second belongs to another article. Its sevens
        // must survive every correction, which shows that the batch alone does not select a row.
        exec(QStringLiteral("insert into barpozstany (id, naglid, poztowid, pozmagid, iloscjs, cenazjs, iloscjz, cenazjz)"
                            " values (1, 1, 10, %1, 38, 2, 3.8, 20), (2, 1, 20, %1, 7, 7, 7, 7)").arg(partia));
        log = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        log->SetClock(zegar);
    }
    std::string wpisy() { return rows("select kategoria, gdzie, stara_wartosc, nowa_wartosc, opis from operlog order by data"); }

    qint32 naglowek = 0, poz = 0, partia = 0;
    std::unique_ptr<TdmOperLog> log;
};

TEST_F(KorektaPZSurTest, PriceReachesTheBatchDerivedLinesCompositeReceiptsAndBarStock)
{
    TKorektaPZSur k(db(), log.get());
    // The price is given per sack. At 25.00 the line is worth 5 x 25 = 125.00 with 6.25 of VAT.
    ASSERT_TRUE(k.KorygujCene(poz, Cs("25"))) << k.Blad().toStdString();

    EXPECT_EQ(rows(QStringLiteral("select cenazak, wartzak, vatzak from pozdokprzychs where pozdokprzychsid = %1").arg(poz)),
              "25.0000 125.0000 6.2500");
    // The batch is priced per kg: 25.00 / 10 = 2.50.
    EXPECT_EQ(rows("select cenazak from pozmags"), "2.5000");
    // 0.50 more a kg over the 12 kg consumed.
    EXPECT_EQ(rows("select zakupnetto, cenajed from pozdokprzych where id = 300"), "56.0000 560.0000");
    // The derived line takes the new price with its own quantity: 2 x 25 = 50.00, and 5% of that
    // is 2.50.
    EXPECT_EQ(rows("select cenazak, wartzak, vatzak from pozdokprzychs where pozdokprzychsid = 900"), "25.0000 50.0000 2.5000");
    // The bar stock row carries both prices, 2.50 per kg and 25.00 per sack.
    EXPECT_EQ(rows("select poztowid, cenazjs, cenazjz from barpozstany order by id"), "10 2.5000 25.0000 | 20 7.0000 7.0000");
    EXPECT_EQ(wpisy(), "MODYFIKACJA DANYCH DOK. PRZYCHODU SUROWCÓW PZS/1/26 20,00 25,00 Mąka Zmiana ceny zakupu.");
}

TEST_F(KorektaPZSurTest, FailedPriceCorrectionChangesNothingAndIsLogged)
{
    // The seeded batch price of 2 satisfies the constraint, so adding it works, and the correction
    // to 2.50 then fails inside the database.
    exec(QStringLiteral("alter table pozmags add constraint cena_stala check (cenazak = 2)"));
    TKorektaPZSur k(db(), log.get());
    EXPECT_FALSE(k.KorygujCene(poz, Cs("25")));
    EXPECT_TRUE(k.Blad().contains(QStringLiteral("cena_stala"))) << k.Blad().toStdString();
    // The composite receipt and the delivered line keep their old prices even though the failure
    // arose on the batch, so the correction works as one transaction.
    EXPECT_EQ(rows("select zakupnetto from pozdokprzych where id = 300"), "50.0000");
    EXPECT_EQ(rows(QStringLiteral("select cenazak from pozdokprzychs where pozdokprzychsid = %1").arg(poz)), "20.0000");
    // The log writes through the same session as the correction, so its entry must be made outside
    // the transaction that is rolled back, or it would vanish with it.
    EXPECT_EQ(rows("select kategoria from operlog"), "BŁĄD SYSTEMU");
    EXPECT_TRUE(QString::fromStdString(rows("select opis from operlog")).startsWith(QStringLiteral("Mąka Zmiana ceny zakupu. Błąd ")));
}

TEST_F(KorektaPZSurTest, LockedDocumentRefusesBothCorrections)
{
    // 16 is the lock flag within stan. The price correction returns false and leaves its text in
    // Blad(), while the quantity correction returns the text itself.
    exec(QStringLiteral("update nagldokprzychs set stan = 16"));
    TKorektaPZSur k(db(), log.get());
    EXPECT_FALSE(k.KorygujCene(poz, Cs("25")));
    EXPECT_EQ(k.Blad(), QStringLiteral("Nie można edytować ceny zakupu dokumentu przychodu zablokowanego do edycji !!!"));
    EXPECT_EQ(k.KorygujIlosc(poz, Cs("6")), QStringLiteral("Nie można edytować ilości dokumentu zablokowanego do edycji !!!"));
    EXPECT_EQ(rows(QStringLiteral("select cenazak, ilosc from pozdokprzychs where pozdokprzychsid = %1").arg(poz)),
              "20.0000 5.0000");
    // A refusal is not an error of the system, so the log stays empty.
    EXPECT_EQ(wpisy(), "");
}

TEST_F(KorektaPZSurTest, QuantityMayNotGoBelowWhatWasSold)
{
    TKorektaPZSur k(db(), log.get());
    // Sold is counted in kg and the minimum in sacks: 12 / 10 = 1.2.
    EXPECT_EQ(k.Sprzedano(poz), Cs("12"));
    EXPECT_EQ(k.MinimalnaIlosc(poz), Cs("1.2"));
    // 1.1 sacks are 11 kg, less than the 12 kg already used, so the batch stays at 38.
    EXPECT_EQ(k.KorygujIlosc(poz, Cs("1.1")),
              QStringLiteral("Ilość na dokumencie nie może być mniejsza od ilości sprzedanej z tej partii dostawy!"));
    EXPECT_EQ(rows("select ilosc from pozmags"), "38.0000");

    // The limit itself is allowed; an empty string means success. 12 kg received less 12 kg used
    // leaves the batch at exactly 0.
    EXPECT_EQ(k.KorygujIlosc(poz, Cs("1.2")), QString());
    EXPECT_EQ(rows("select ilosc from pozmags"), "0.0000");
    EXPECT_EQ(rows(QStringLiteral("select ilosc, iloscsprz, wartzak, vatzak from pozdokprzychs where pozdokprzychsid = %1")
                       .arg(poz)),
              "1.2000 12.0000 24.0000 1.2000");
    // Stock in the bar table drops to 0 in both units, and the row of the other article is left
    // alone.
    EXPECT_EQ(rows("select iloscjs, iloscjz from barpozstany order by id"), "0.0000 0.0000 | 7.0000 7.0000");
    EXPECT_EQ(wpisy(), "MODYFIKACJA DANYCH DOK. PRZYCHODU SUROWCÓW PZS/1/26 5,00 1,20 Mąka Zmiana ilości zakupu.");
}

TEST_F(KorektaPZSurTest, LockTakesDocumentsFromTheStartOfTheDayNDaysBackAndEarlier)
{
    // Now is 2026-12-10 10:00; with 3 days the boundary is 2026-12-07 00:00.
    exec(QStringLiteral("insert into nagldokprzychs (nagldokprzychsid, datawyst, typdok, stan) values"
                        " (50, '2026-12-07 08:00', 44, 0), (51, '2026-12-06 23:59', 44, 0), (52, '2026-12-07 00:00', 45, 2),"
                        " (53, '2026-12-01', 63, 16)"));
    // Zero days switches the lock off instead of locking everything up to today.
    EXPECT_EQ(ZablokujPZSur(db(), 0, kTerazSur), 0);
    // Two documents are newly locked: 51, a minute before the boundary, and 52, exactly on it. 50
    // is eight hours too late, and 53 was locked already and is not counted.
    EXPECT_EQ(ZablokujPZSur(db(), 3, kTerazSur), 2);
    // The lock is added as a bit, so the earlier state is kept: 2 becomes 18, while 16 stays 16.
    EXPECT_EQ(rows("select nagldokprzychsid, stan from nagldokprzychs where nagldokprzychsid >= 50 order by 1"),
              "50 0 | 51 16 | 52 18 | 53 16");
}

TEST_F(KorektaPZSurTest, StoredLockDateOnlyMovesForward)
{
    TRegAccess reg(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    const QString s = QStringLiteral("Dokumenty"), k = QStringLiteral("ModyfikacjaPZData");
    ZapamietajBlokadePZSur(reg, 0, kTerazSur);
    // The invalid default comes back, so a setting of zero days has stored nothing.
    EXPECT_FALSE(reg.ReadDateTime(s, k, QDateTime()).isValid());
    ZapamietajBlokadePZSur(reg, 3, kTerazSur);
    EXPECT_EQ(reg.ReadDateTime(s, k, QDateTime()), QDateTime(QDate(2026, 12, 7), QTime(0, 0)));
    // A later stored date stays.
    ZapamietajBlokadePZSur(reg, 5, kTerazSur);
    // Five days back would be 2026-12-05, earlier than the stored 2026-12-07. Writing it would
    // open documents that are already closed.
    EXPECT_EQ(reg.ReadDateTime(s, k, QDateTime()), QDateTime(QDate(2026, 12, 7), QTime(0, 0)));
}

} // namespace
} // namespace vask::warehouse::test
