// Raw-material stock corrections: the preset price of a receipt, the rows
// kept one per raw material, and the KS+ save with its failure.

#include "warehouse/rawmaterials/korstansur.h"

#include "dostsurfixture.h"

#include "core/settings/logoper.h"
#include "core/settings/sessionprovider.h"

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// Covers the receipt side of the corrections, without the bar sales engine. The log shares the
// test session and the fixture's clock.
class KorStanSurTest : public DostSurTest
{
protected:
    void SetUp() override
    {
        DostSurTest::SetUp();
        if (HasFatalFailure())
            return;
        log = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        log->SetClock(zegar);
    }
    // Raw material 11, bought and issued in the same unit 1, with VAT at 23%.
    static TDaneSurowca cukier()
    {
        return {.PozTowID = 11, .Nazwa = QStringLiteral("Cukier"), .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 1,
                .VATSymbol = 1, .VATProcent = Cs("23")};
    }
    // The result of an edit where purchase and issue unit are the same; the value is given by the
    // caller and not calculated from the price.
    static TEdycjaPrzychoduSur kg(const char *cena, const char *wart)
    {
        return {.JMZID = 1, .JMZNazwa = QStringLiteral("kg"), .CenaZakNetto = Cs(cena), .WartZakNetto = Cs(wart),
                .JMSID = 1};
    }
    std::unique_ptr<TdmOperLog> log;
};

TEST_F(KorStanSurTest, ReceiptPresetIsTheNewestLinesPricePerIssueUnit)
{
    // 3 sacks (30 kg) at 12.5 a sack: 1.25 a kg.
    dostawa({maka("3", "12.5")});
    // The last argument, 2, is only the fallback unit. The flour was received before, so the unit
    // comes from that line.
    EXPECT_EQ(PresetPrzychoduSur(db(), 10, 2).JMSID, 1);
    EXPECT_EQ(PresetPrzychoduSur(db(), 10, 2).CenaZakNetto, Cs("1.25"));

    // A newer line without an issue quantity gives its own price.
    zegar.setNow(kTerazSur.addSecs(60));
    dostawa({maka("1", "15")});
    // With an issue quantity of 0 there is nothing to divide the value by, so the line's own price
    // of 15 is taken.
    exec(QStringLiteral("update pozdokprzychs set iloscsprz = 0 where cenazak = 15"));
    EXPECT_EQ(PresetPrzychoduSur(db(), 10, 2).CenaZakNetto, Cs("15"));

    // Never received: the card's unit and no price.
    const TPresetPrzychoduSur brak = PresetPrzychoduSur(db(), 11, 7);
    EXPECT_EQ(brak.JMSID, 7);
    EXPECT_FALSE(brak.CenaZakNetto.has_value());
}

TEST_F(KorStanSurTest, EachListKeepsOneRowPerRawMaterial)
{
    TKorStanSur k(db(), log.get(), &zegar);
    // The second entry replaces the first, giving 2 and not 5, and a quantity of 0 adds no row for
    // flour.
    k.DodajRozchod({.PozTowID = 11, .PozTowNazwa = QStringLiteral("Cukier"), .Ilosc = Cs("3"), .JMID = 1});
    k.DodajRozchod({.PozTowID = 11, .PozTowNazwa = QStringLiteral("Cukier"), .Ilosc = Cs("2"), .JMID = 1});
    k.DodajRozchod({.PozTowID = 10, .PozTowNazwa = QStringLiteral("Mąka"), .Ilosc = Cs("0"), .JMID = 1});
    ASSERT_EQ(k.vtRozch().size(), 1);
    EXPECT_EQ(k.vtRozch()[0].Ilosc, Cs("2"));

    // The same sugar is received first in kg and then in sacks of 10. The row takes the quantity,
    // unit, price and value of the second edit, and 2 sacks x 10 give 20 issue units.
    k.DodajPrzychod(cukier(), Cs("3"), kg("0.5", "1.5"));
    TEdycjaPrzychoduSur worek = kg("20", "40");
    worek.JMZID = 2;
    worek.JMZNazwa = QStringLiteral("wor");
    worek.Wsp = Cs("10");
    worek.JMSID = 9;
    k.DodajPrzychod(cukier(), Cs("2"), worek);
    ASSERT_EQ(k.vtPrzych().size(), 1);
    const TPrzychodSur &p = k.vtPrzych()[0];
    EXPECT_EQ(p.Ilosc, Cs("2"));
    EXPECT_EQ(p.IloscSprz, Cs("20"));
    EXPECT_EQ(p.JMID, 2);
    EXPECT_EQ(p.CJZNetto, Cs("20"));
    EXPECT_EQ(p.WartZak, Cs("40"));
    // The issue unit of the first edit stays with the row.
    EXPECT_EQ(p.JMSID, 1);
    // The lookups return the position in the list, so 0 is a hit and only -1 means absent; a test
    // for truth would misread both.
    EXPECT_EQ(k.RozchodSurowca(11), 0);
    EXPECT_EQ(k.PrzychodSurowca(10), -1);
}

TEST_F(KorStanSurTest, AddingARawMaterialWithAnIssueRowEditsThatRow)
{
    TKorStanSur k(db(), log.get(), &zegar);
    k.DodajPrzychod(cukier(), Cs("1"), kg("0.5", "0.5"));
    // With only a receipt row the receipt is edited. Once an issue row exists as well it takes
    // precedence, and a raw material in neither list is new.
    EXPECT_EQ(k.CoDodac(11), TDodanieSur::EdycjaPrzychodu);
    k.DodajRozchod({.PozTowID = 11, .PozTowNazwa = QStringLiteral("Cukier"), .Ilosc = Cs("1"), .JMID = 1});
    EXPECT_EQ(k.CoDodac(11), TDodanieSur::EdycjaRozchodu);
    EXPECT_EQ(k.CoDodac(10), TDodanieSur::Nowy);
}

TEST_F(KorStanSurTest, ReceiptOfTheMissingQuantityIsSavedAsKsPlus)
{
    // An ordinary delivery of 5 at 0.50 provides the starting stock and the preset price.
    dostawa({{.PozTowID = 11, .PozTowNazwa = QStringLiteral("Cukier"), .Ilosc = Cs("5"), .CenaJed = Cs("0.5"),
              .VATProcent = Cs("23"), .VATSymbol = 1, .WartZakupu = Cs("2.5"), .VATID = 1, .JMZakID = 1,
              .JMSID = 1, .IloscSprz = Cs("5")}});
    const Currency jest = StanSurowca(db(), 11);
    ASSERT_EQ(jest, Cs("5"));
    const TPresetPrzychoduSur preset = PresetPrzychoduSur(db(), 11, 1);
    ASSERT_EQ(preset.CenaZakNetto, Cs("0.5"));

    TKorStanSur k(db(), log.get(), &zegar);
    // "Ma być" 8.
    k.DodajPrzychod(cukier(), Cs("8") - jest, kg("0.5", "1.5"));
    // Stock should be 8 and is 5, so a receipt of 3 is saved. The description is stored without
    // its outer spaces, and the chosen reason by its name.
    ASSERT_TRUE(k.ZapiszPrzychody(QStringLiteral("  spis z natury  "), {3, QStringLiteral("Spis"), QStringLiteral("SP")}))
        << k.Blad().toStdString();

    // A successful save empties the list, so saving again cannot book the same receipt twice.
    EXPECT_TRUE(k.vtPrzych().isEmpty());
    EXPECT_EQ(StanSurowca(db(), 11), Cs("8"));
    // 3 x 0.50 = 1.50, and 23% of that is 0.3450. The condition on kind 46 leaves out the delivery
    // made at the start.
    EXPECT_EQ(rows("select n.typdok, n.kontrahentid, n.stan, p.ilosc, p.cenazak, p.wartzak, p.vatzak, p.iloscsprz,"
                   " d.uwagi, c.doc_type, c.dict_name from nagldokprzychs n join pozdokprzychs p"
                   " on p.nagldokprzychsid = n.nagldokprzychsid join dodnagldokprzychs d on d.id = n.nagldokprzychsid"
                   " join doc_surowce_in_corr_dict c on c.doc_id = n.nagldokprzychsid where n.typdok = 46"),
              "46 0 0 3.0000 0.5000 1.5000 0.3450 3.0000 spis z natury 46 Spis");
}

TEST_F(KorStanSurTest, FailedReceiptSaveRollsBackLogsAndKeepsTheRows)
{
    TKorStanSur k(db(), log.get(), &zegar);
    // Nothing to save counts as success and creates no empty header.
    EXPECT_TRUE(k.ZapiszPrzychody(QString(), {}));
    EXPECT_EQ(rows("select count(*) from nagldokprzychs"), "0");

    // More than the quantity column holds.
    k.DodajPrzychod(cukier(), Cs("100000000000"), kg("1", "1"));
    EXPECT_FALSE(k.ZapiszPrzychody(QStringLiteral("opis"), {}));

    EXPECT_TRUE(k.Blad().startsWith(QStringLiteral("Podczas zapisu dokumentu przychodu wystąpił błąd : ")))
        << k.Blad().toStdString();
    // The rows stay after a failure, so the user can correct the quantity and save again.
    EXPECT_EQ(k.vtPrzych().size(), 1);
    // Header, batch and description are all gone, so no part of the document outlives the failed
    // line.
    EXPECT_EQ(rows("select (select count(*) from nagldokprzychs), (select count(*) from pozmags),"
                   " (select count(*) from dodnagldokprzychs)"),
              "0 0 0");
    EXPECT_EQ(rows("select kategoria, gdzie like 'DOK. PRZYCHODU SUROWCÓW %' from operlog"), "BŁĄD SYSTEMU true");
}

} // namespace
} // namespace vask::warehouse::test
