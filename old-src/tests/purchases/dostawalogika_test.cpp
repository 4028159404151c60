/*
 * Checks the sums and rules applied to a receipt's positions before it is confirmed: the margin
 * text, the totals, the ordered refusals and the flag that blocks receiving an article. The
 * fixture keeps one unsaved receipt, and poz() adds positions to it in the units the logic
 * expects. SumujDostawe turns the positions into totals, which SprawdzZatwierdzenie then takes
 * together with the settings and callbacks, so the totals have to be computed from the same
 * positions first.
 */
#include "purchases/receipts/dostawalogika.h"

#include "receiptsfixture.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

class DostawaLogikaTest : public ReceiptsDatabaseTest
{
protected:
    void SetUp() override
    {
        ReceiptsDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        dostawa.reset(new sales::TeDostawa(*pool));
        dostawa->InitNew();
    }
    void TearDown() override
    {
        // The receipt was built on *pool, so it is released before the base class takes the
        // database down.
        dostawa.reset();
        ReceiptsDatabaseTest::TearDown();
    }

    // cenaJed hundredths per purchase unit, cenaSprzed hundredths per sale unit.
    sales::TePozDostawy *poz(qint32 towId, const char *ilosc, qint32 cenaJed, qint32 cenaSprzed,
                             const char *iloscSprz = nullptr, qint16 vat = 2300)
    {
        auto *p = new sales::TePozDostawy(*pool);
        p->InitNew();
        p->Rec->PozTowID = towId;
        p->Rec->Ilosc = C(ilosc);
        p->Rec->IloscSprz = C(iloscSprz ? iloscSprz : ilosc);
        p->Rec->CenaJed = Currency::fromInt(cenaJed);
        // The price is in grosze and the net value in złoty, hence the division: 2400 for 2
        // cartons gives 48.
        p->Rec->ZakupNetto = Currency::fromInt(cenaJed).dividedBy(Currency::fromInt(100)).multipliedBy(C(ilosc));
        p->Rec->CenaSprzed = cenaSprzed;
        p->Rec->VatProcent = vat;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(dostawa->DodajPoz(p));
        return p;
    }

    OldObjectPtr<sales::TeDostawa> dostawa;
};

TEST_F(DostawaLogikaTest, TheMarginCellIsTheShareOfTheSalePriceAboveTheGrossPurchase)
{
    // Net 10.00 is 12.30 gross at 23 %, and (15.00 - 12.30) / 15.00 is 18 %.
    EXPECT_EQ(MarzaPozycji(*poz(1, "1", 1000, 1500)), QStringLiteral("18 %"));
    // With no sale price there is nothing to divide by, so the cell shows a question mark.
    EXPECT_EQ(MarzaPozycji(*poz(2, "1", 1000, 0)), QStringLiteral("?"));
    // A carton of 12 bought at 24.00: 2.46 gross a piece, sold at 3.20.
    EXPECT_EQ(MarzaPozycji(*poz(3, "1", 2400, 320, "12")), QStringLiteral("23 %"));
    // Sold below the purchase price.
    EXPECT_EQ(MarzaPozycji(*poz(4, "1", 1000, 1000)), QStringLiteral("-23 %"));
}

TEST_F(DostawaLogikaTest, TheTotalsFillTheFourPanels)
{
    poz(1, "1", 1000, 1500);
    // An empty function is passed for the unit lookup, and the totals must still come out.
    const TSumyDostawy s = SumujDostawe(dostawa->Pozycje(), {});
    const QStringList panele = s.Panele();
    ASSERT_EQ(panele.size(), 4);
    EXPECT_EQ(panele[0], QStringLiteral("Wart zakupu netto: 10,0000 zł"));
    EXPECT_EQ(panele[1], QStringLiteral("Wart zakupu VAT: 2,3000"));
    EXPECT_EQ(panele[2], QStringLiteral("Wart zakupu brutto: 12,30 zł"));
    EXPECT_EQ(panele[3], QStringLiteral("Wart sprz brutto: 15,00 zł"));
    EXPECT_FALSE(s.ZakupWiekszyNizSprz());
    EXPECT_FALSE(s.ZakupWiekszyJedn);
}

TEST_F(DostawaLogikaTest, TheSaleValueCountsSaleUnitsOfTheUnitLinkAndOnePositionBelowItsCostIsFound)
{
    // Two cartons of 12 at 24.00 selling 3.20 a piece: 76.80 against 59.04 gross.
    poz(1, "2", 2400, 320, "24");
    // One piece bought at 10.00, sold at 5.00: alone it is below its cost,
    // while the whole receipt is not.
    poz(2, "1", 1000, 500);
    // Net is 48 + 10 and gross 59.04 + 12.30. The sale side is 76.80 + 5.00, so 81.80 covers 71.34
    // for the receipt as a whole, while the second position alone costs 12.30 against 5.00.
    const TSumyDostawy s = SumujDostawe(dostawa->Pozycje(), [](qint32 id) { return id == 1 ? 12 : 1; });
    EXPECT_EQ(s.Netto, C("58"));
    EXPECT_EQ(s.Brutto, C("71.34"));
    EXPECT_EQ(s.SprzedazZaokr, C("81.80"));
    EXPECT_EQ(s.BruttoWgJednostek, C("71.34"));
    EXPECT_FALSE(s.ZakupWiekszyNizSprz());
    EXPECT_TRUE(s.ZakupWiekszyJedn);
}

TEST_F(DostawaLogikaTest, TheConfirmationRefusesInItsOrder)
{
    const QString ostrz = QStringLiteral("Ostrzeżenie");
    // tania costs 12.30 gross against a sale at 5.00, and its article 7 is the one the callback
    // may block. Together with dobra it still tips the receipt: 24.60 against 20.00.
    auto *tania = poz(7, "1", 1000, 500);
    auto *zerowa = poz(8, "1", 0, 500);
    auto *dobra = poz(9, "1", 1000, 1500);

    struct Przypadek
    {
        const char *opis;
        qint32 kontrah;
        std::vector<sales::TePozDostawy *> pozycje;
        bool zablokowany;
        bool sprCenaSprz;
        bool cenaZakZerowa;
        QString nrDok;
        QString tytul;
        QString tekst;
    };
    // Most cases break more than one rule at once, and the expected text shows which is checked
    // first: supplier, blocked article, purchase above sale, zero price, and the supplier's
    // document number after the check for positions. Moving a check changes these results.
    const Przypadek przypadki[] = {
        {"bez dostawcy", 0, {tania}, true, true, false, {}, ostrz, QStringLiteral("Brak wybranego dostawcy")},
        {"zablokowany", 5, {dobra, tania}, true, true, false, {}, QStringLiteral("Uwaga"),
         QStringLiteral("Mleko jest towarem bez możliwości przyjęcia na magazyn !")},
        {"zakup ponad sprzedaż", 5, {dobra, tania}, false, true, false, {}, QStringLiteral("Uwaga"),
         QStringLiteral("Wartość zakupu jest większa niż wartość sprzedaży ! ")},
        {"cena zerowa", 5, {dobra, zerowa}, false, true, false, {}, ostrz,
         QStringLiteral("Wszystkie pozycje muszą mieć wpisaną cenę zakupu ! ")},
        {"cena zerowa dozwolona", 5, {dobra, zerowa}, false, true, true, QStringLiteral("WZ/1"), {}, {}},
        {"bez pozycji", 5, {}, false, true, false, {}, ostrz, QStringLiteral("Nie wprowadzono żadnych pozycji dostawy!")},
        {"same spacje", 5, {dobra}, false, true, false, QStringLiteral("   "), ostrz,
         QStringLiteral("Nie podano numeru WZ dostawcy!")},
        {"zatwierdzona", 5, {dobra}, false, true, false, QStringLiteral(" WZ/1 "), {}, {}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        TDaneZatwierdzenia d;
        d.KontrahID = p.kontrah;
        d.Pozycje = p.pozycje;
        d.Sumy = SumujDostawe(p.pozycje, {});
        d.NrDokZak = p.nrDok;
        d.PZSprCenaSprzWiekszaOdZakupu = p.sprCenaSprz;
        d.PZCenaZakZerowa = p.cenaZakZerowa;
        const bool zablokowany = p.zablokowany;
        d.Zablokowany = [zablokowany](qint32 id) { return zablokowany && id == 7; };
        d.Nazwa = [](qint32) { return QStringLiteral("Mleko"); };
        int pytania = 0;
        // The callback would answer yes, so a question asked by mistake would let the document
        // through; the counter catches that. With sprCenaSprz set in all the cases, a purchase
        // above the sale is refused outright.
        const TWynikZatwierdzenia w = SprawdzZatwierdzenie(d, [&](const QString &) { return ++pytania, true; });
        EXPECT_EQ(w.Zatwierdzone, p.tekst.isEmpty());
        EXPECT_EQ(w.Tytul, p.tytul);
        EXPECT_EQ(w.Tekst, p.tekst);
        EXPECT_EQ(pytania, 0);
    }
}

TEST_F(DostawaLogikaTest, WithoutTheStrictSettingAPurchaseAboveTheSaleIsAskedAbout)
{
    auto *tania = poz(7, "1", 1000, 500);
    // The strict setting and the two article callbacks are left as constructed; the check must
    // work without them.
    TDaneZatwierdzenia d;
    d.KontrahID = 5;
    d.Pozycje = {tania};
    d.Sumy = SumujDostawe(d.Pozycje, {});
    d.NrDokZak = QStringLiteral("WZ/1");
    QString pytanie;
    // Answering no leaves the document unconfirmed with an empty Tekst, which tells a refusal by
    // the user from one by the rules that needs a message.
    const TWynikZatwierdzenia nie = SprawdzZatwierdzenie(d, [&](const QString &t) { return pytanie = t, false; });
    EXPECT_FALSE(nie.Zatwierdzone);
    EXPECT_TRUE(nie.Tekst.isEmpty());
    EXPECT_EQ(pytanie, QStringLiteral("Wartość zakupu jest większa niż wartość sprzedaży !\r\n"
                                      "Czy mimo to chcesz zatwierdzić dokument?"));
    EXPECT_TRUE(SprawdzZatwierdzenie(d, [](const QString &) { return true; }).Zatwierdzone);
}

TEST_F(DostawaLogikaTest, OnlyBit128OfTheLowByteBlocksTheReceipt)
{
    EXPECT_TRUE(IsPrzyjecieZablokowane(128));
    // 1153 has a low byte of 129, which contains 128. 383 has a low byte of 127, and 32768 sets
    // the top bit of the second byte only, so neither blocks.
    EXPECT_TRUE(IsPrzyjecieZablokowane(1024 + 128 + 1));
    EXPECT_FALSE(IsPrzyjecieZablokowane(256 + 127));
    EXPECT_FALSE(IsPrzyjecieZablokowane(32768));
}

} // namespace
} // namespace vask::purchases
