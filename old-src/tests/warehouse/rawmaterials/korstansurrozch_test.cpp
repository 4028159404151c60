// Raw materials issued through the bar sales engine, the KS- of the stock
// corrections and the MM- to another warehouse: taken off the raw-material
// batches, a shortage rolling the whole document back; the MM- valuation.

#include "warehouse/rawmaterials/korstansur.h"
#include "warehouse/rawmaterials/mmminussur.h"

#include "core/settings/logoper.h"
#include "sales/enginefixture.h"
#include "support/manualclock.h"
#include "warehouse/bar/dmbarmagazyn.h"

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// Two raw materials with one batch each: 4 of sugar at 2.00 and 1 of milk at 3.00. Expected stock
// and values in the tests are worked out from these.
class KorStanSurRozchTest : public vask::test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addGoods(db(), {.ID = 50, .Nazwa = QStringLiteral("Cukier"), .VATID = 21, .TypPozTow = 64});
        vask::test::addGoods(db(), {.ID = 51, .Nazwa = QStringLiteral("Mleko"), .VATID = 21, .TypPozTow = 64});
        partiaSurowca(50, "4", "2");
        partiaSurowca(51, "1", "3");
        log = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        log->SetClock(zegar);
    }
    // A batch of its own receipt line at 'cena' a sale unit.
    void partiaSurowca(qint32 towar, const char *ilosc, const char *cena, const char *data = "2026-12-01")
    {
        exec(QStringLiteral("insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak,"
                            " wartzak, iloscsprz, vatprocent) values (0, 0, %1, %2, %3, %2 * %3, %2, 23)")
                 .arg(towar)
                 .arg(QString::fromLatin1(ilosc), QString::fromLatin1(cena)));
        exec(QStringLiteral("insert into pozmags (pozmagsid, poztowid, pozdokprzychsid, data, ilosc, cenazak)"
                            " values (0, %1, currval('seq_pozdokprzychs'), '%4', %2, %3)")
                 .arg(towar)
                 .arg(QString::fromLatin1(ilosc), QString::fromLatin1(cena), QString::fromLatin1(data)));
    }
    // Settings for a save through the sales engine. Clock and log are lent as pointers and belong
    // to the fixture, and the factory makes the bar stock module when the engine needs one.
    TZapisRozchoduSur zapis()
    {
        return {db(), &zegar, srodowisko(), [] { return std::make_unique<TdmBarMagazynImpl>(); }, log.get()};
    }
    // Unlike a correction that only receives goods, one that issues them needs the engine's
    // environment and the stock module factory too.
    TKorStanSur korekta()
    {
        return TKorStanSur(db(), log.get(), &zegar, srodowisko(),
                           [] { return std::make_unique<TdmBarMagazynImpl>(); });
    }
    // Batches are summed per raw material, so the result does not depend on which batch was used.
    std::string stany() { return rows("select poztowid, sum(ilosc) from pozmags group by poztowid order by 1"); }

    vask::test::ManualClock zegar{QDateTime(QDate(2026, 12, 10), QTime(10, 0))};
    std::unique_ptr<TdmOperLog> log;
};

TEST_F(KorStanSurRozchTest, IssueIsSavedAsKsMinusAndTakenOffTheBatches)
{
    TKorStanSur k = korekta();
    k.DodajRozchod({.PozTowID = 50, .PozTowNazwa = QStringLiteral("Cukier"), .Ilosc = vask::test::C("3"), .JMID = 1});
    ASSERT_TRUE(k.ZapiszRozchody(QStringLiteral(" rozsypany "), {})) << k.Blad().toStdString();

    EXPECT_TRUE(k.vtRozch().isEmpty());
    // 4 less 3 leaves 1 of sugar; milk is untouched.
    EXPECT_EQ(stany(), "50 1.0000 | 51 1.0000");
    EXPECT_EQ(rows("select typdok from nagldokrozch"), "47");
}

TEST_F(KorStanSurRozchTest, ShortageRollsTheWholeDocumentBackAndKeepsTheRows)
{
    TKorStanSur k = korekta();
    // Sugar alone could be issued, but 2 of milk are asked for and 1 is there. The order matters:
    // sugar comes first, so the test shows that what was already taken is given back.
    k.DodajRozchod({.PozTowID = 50, .PozTowNazwa = QStringLiteral("Cukier"), .Ilosc = vask::test::C("3"), .JMID = 1});
    k.DodajRozchod({.PozTowID = 51, .PozTowNazwa = QStringLiteral("Mleko"), .Ilosc = vask::test::C("2"), .JMID = 1});
    EXPECT_FALSE(k.ZapiszRozchody(QString(), {}));

    EXPECT_TRUE(k.BrakSurowcow());
    // Only the missing raw material is named, and BrakSurowcow() tells a shortage apart from other
    // failures.
    EXPECT_EQ(k.Blad(), QStringLiteral("Nie zapisano dok. rozchodu. Brak surowców na magazynie: Mleko "));
    EXPECT_EQ(k.vtRozch().size(), 2);
    EXPECT_EQ(stany(), "50 4.0000 | 51 1.0000");
    // Neither a header nor a link between batches and issue lines remains.
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch), (select count(*) from pozmagsref)"), "0 0");
}

TEST_F(KorStanSurRozchTest, NothingToIssueWritesNothing)
{
    TKorStanSur k = korekta();
    // An empty list is a success, even with a description given.
    EXPECT_TRUE(k.ZapiszRozchody(QStringLiteral("opis"), {}));
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
}

TEST_F(KorStanSurRozchTest, MmMinusValuesFromTheNewestBatchesFirst)
{
    // Butter: the newest 5 at 2.0000, an older 10 at 1.5000, a used-up newer one.
    vask::test::addGoods(db(), {.ID = 52, .Nazwa = QStringLiteral("Masło"), .VATID = 21, .TypPozTow = 64});
    // The batches are added out of date order, so the valuation has to sort them itself.
    partiaSurowca(52, "10", "1.5", "2026-11-01");
    partiaSurowca(52, "5", "2", "2026-11-20");
    partiaSurowca(52, "0", "9", "2026-12-05");
    const struct
    {
        const char *ilosc, *netto, *vat;
    } przypadki[] = {
        {"7", "13.0000", "2.9900"},
        {"5", "10.0000", "2.3000"},
        {"20", "25.0000", "5.7500"}, // beyond the batches: only as far as they go
    };
    for (const auto &p : przypadki) {
        // For 7 it takes 5 x 2.00 and then 2 x 1.50, which is 13.00, with 2.99 of VAT at 23%. For
        // 20 only 15 exist: 10.00 + 15.00 = 25.00. The empty batch at 9.00 adds nothing although
        // it is the newest.
        const TWycenaSur w = WycenaSurowca(db(), 52, vask::test::C(p.ilosc), vask::test::C("23"));
        EXPECT_EQ(w.Netto.toDecimalString(4).toStdString(), p.netto) << p.ilosc;
        EXPECT_EQ(w.VAT.toDecimalString(4).toStdString(), p.vat) << p.ilosc;
        EXPECT_EQ(w.Brutto, w.Netto + w.VAT) << p.ilosc;
    }
}

TEST_F(KorStanSurRozchTest, MmMinusKeepsOneLinePerRawMaterialWithTheLastQuantity)
{
    TMMMinusSur mm(zapis());
    mm.SaveToPoz(50, vask::test::C("1"));
    mm.SaveToPoz(51, vask::test::C("1"));
    // Saving sugar again changes its line in place, so it stays at position 0 ahead of milk.
    mm.SaveToPoz(50, vask::test::C("2"));
    ASSERT_EQ(mm.vtRozch().size(), 2);
    EXPECT_EQ(mm.vtRozch()[0].Ilosc, vask::test::C("2"));
    // Only the id and quantity were passed, so the name and the VAT rate are looked up from the
    // article.
    EXPECT_EQ(mm.vtRozch()[0].PozTowNazwa, QStringLiteral("Cukier"));
    EXPECT_EQ(mm.vtRozch()[0].VATProcent, vask::test::C("23"));
    // 2 x 2.00 + 1 x 3.00.
    EXPECT_EQ(mm.Netto(), vask::test::C("7"));
    // 23% of 7.00.
    EXPECT_EQ(mm.VAT(), vask::test::C("1.61"));
    // The totals follow the remaining lines: 1 x 3.00 of milk.
    mm.UsunPoz(0);
    EXPECT_EQ(mm.Netto(), vask::test::C("3"));
}

TEST_F(KorStanSurRozchTest, MmMinusNeedsLinesAndAReceiverAndStoresIt)
{
    TMMMinusSur mm(zapis());
    // Lines are checked before the receiver, so with both missing the message is about the lines.
    // An empty string means the document may be saved.
    EXPECT_EQ(mm.BladZatwierdzenia(), QStringLiteral("Nie można zatwierdzić dokumentu bez pozycji !"));
    mm.SaveToPoz(50, vask::test::C("3"));
    EXPECT_EQ(mm.BladZatwierdzenia(), QStringLiteral("Nie można zatwierdzić dokumentu bez wybrania kontrahenta !"));
    mm.KontrahentID = 6;
    mm.SetInfo(QStringLiteral("  MAG2 / 17  "));
    EXPECT_EQ(mm.BladZatwierdzenia(), QString());
    ASSERT_TRUE(mm.ZapiszRozch()) << mm.Blad().toStdString();
    // Kind 64 with the chosen receiver, and 3 of the 4 sugar taken off the batches.
    EXPECT_EQ(rows("select typdok, kontrahid from nagldokrozch"), "64 6");
    EXPECT_EQ(stany(), "50 1.0000 | 51 1.0000");
}

TEST_F(KorStanSurRozchTest, MmMinusBeyondTheStockWritesNothing)
{
    TMMMinusSur mm(zapis());
    mm.KontrahentID = 6;
    // A quantity above the 4 in stock can be entered; the shortage comes to light only when the
    // document is saved.
    mm.SaveToPoz(50, vask::test::C("5"));
    EXPECT_FALSE(mm.ZapiszRozch());
    EXPECT_TRUE(mm.BrakSurowcow());
    EXPECT_EQ(mm.Blad(), QStringLiteral("Nie zapisano dok. rozchodu. Brak surowców na magazynie: Cukier "));
    // The stock is as it was before the attempt, and no header is left behind.
    EXPECT_EQ(stany(), "50 4.0000 | 51 1.0000");
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
}

} // namespace
} // namespace vask::warehouse::test
