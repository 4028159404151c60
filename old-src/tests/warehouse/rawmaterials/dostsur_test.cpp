// The raw-material delivery engine: the lines in memory, the rows one save
// writes, and a save that fails halfway.

#include "warehouse/rawmaterials/dostsur.h"

#include "dostsurfixture.h"

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// The VAT is value * rate / 100, rounded to 2 decimals with a tie going up: 37.5 * 23 / 100 =
// 8.625 becomes 8.63.
TEST(VatZakupuTest, RoundsToGroszeOnceFromTheExactProduct)
{
    const struct
    {
        const char *wart, *stawka, *vat;
    } przypadki[] = {
        {"37.5", "23", "8.63"},      // 8.625 exactly
        {"0.9999", "23", "0.23"},    // 0.229977
        {"10.0217", "5", "0.50"},    // 0.501085
        {"2.1739", "23", "0.50"},    // 0.499997, no double rounding through 0.5000
        {"100", "0", "0.00"},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(VatZakupu(Cs(p.wart), Cs(p.stawka)), Cs(p.vat)) << p.wart << " at " << p.stawka;
}

// The arguments are the payment date, the issue date and today. The term counts days from the
// issue date, but only if payment is not already past: yesterday gives 0 although it lies 4 days
// after issue, while today still counts and gives 5.
TEST(TerminPlatnosciTest, PastPaymentDateGivesNoTerm)
{
    const QDate dzis(2026, 12, 10);
    EXPECT_EQ(TerminPlatnosci(dzis.addDays(-1), dzis.addDays(-5), dzis), 0);
    EXPECT_EQ(TerminPlatnosci(dzis, dzis.addDays(-5), dzis), 5);
    EXPECT_EQ(TerminPlatnosci(dzis.addDays(14), dzis, dzis), 14);
}

TEST(DostSurPozycjeTest, RemovingALineRenumbersTheOthers)
{
    // An invalid database and no clock are enough here, because adding and removing lines works in
    // memory only.
    TDostSur d(QSqlDatabase(), nullptr);
    for (int i = 0; i < 4; ++i)
        d.DodajPozycje({.PozTowID = 100 + i});
    // The argument is an index from 0 while LP counts from 1, so this removes goods 101, the line
    // with LP 2.
    d.UsunPozycje(1);
    ASSERT_EQ(d.Pozycje().size(), 3);
    const qint32 towary[] = {100, 102, 103};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.Pozycje()[i].LP, i + 1);
        EXPECT_EQ(d.Pozycje()[i].PozTowID, towary[i]);
    }
    // An index past the end is ignored and leaves the lines as they are.
    d.UsunPozycje(7);
    EXPECT_EQ(d.Pozycje().size(), 3);
}

TEST(DostSurSumaTest, VatIsTheSumOfEachLinesRoundedVat)
{
    // 0.125 + 0.125 at 4 decimals would round to 0.25 as a whole; per line it is 0.13 + 0.13.
    const QList<TPozDostSur> p{{.VATProcent = Cs("5"), .WartZakupu = Cs("2.5")},
                               {.VATProcent = Cs("5"), .WartZakupu = Cs("2.5")}};
    const TSumaDostSur s = SumaDostSur(p);
    EXPECT_EQ(s.Netto, Cs("5"));
    EXPECT_EQ(s.VAT, Cs("0.26"));
    // Gross is the net plus the VAT already rounded per line, so the three sums agree with each
    // other.
    EXPECT_EQ(s.Brutto, Cs("5.26"));
}

// The two lines cover both unit cases: flour is bought in sacks and stocked in kilograms, sugar is
// bought and stocked in the same unit. Each line must give one receipt row in the purchase unit
// and one batch in the sale unit.
TEST_F(DostSurTest, SaveWritesOneHeaderAndALineWithItsBatchPerLine)
{
    TDostSur d(db(), &zegar);
    d.KontrahentID = 5;
    d.NrFVZak = QStringLiteral("FV/7/2026");
    d.FVFormaPlID = 3;
    d.FVTerminPl = 14;
    d.FVDataWyst = QDateTime(QDate(2026, 12, 8), QTime());
    d.FVDataWplywu = QDateTime(QDate(2026, 12, 9), QTime());
    d.DodajPozycje(maka("3", "12.5"));
    // Value and sale quantity are given ready-made: 3 * 0.3333 = 0.9999, and with equal units the
    // sale quantity is the quantity itself.
    TPozDostSur cukier{.PozTowID = 11, .PozTowNazwa = QStringLiteral("Cukier"), .Ilosc = Cs("3"),
                       .CenaJed = Cs("0.3333"), .VATProcent = Cs("23"), .VATSymbol = 1, .WartZakupu = Cs("0.9999"),
                       .VATID = 1, .JMZakID = 1, .JMSID = 1, .IloscSprz = Cs("3")};
    d.DodajPozycje(cukier);

    ASSERT_TRUE(d.ZatwierdzonoPozycje()) << d.BladZapisu().toStdString();

    // The key and the document number are filled in by the save, and callers read them from the
    // engine afterwards.
    EXPECT_GT(d.NaglDokPrzychSID(), 0);
    EXPECT_FALSE(d.NrDok().isEmpty());
    EXPECT_EQ(rows("select count(*), min(typdok), min(stan), min(kontrahentid), min(nrfv), min(formaplid),"
                   " min(terminpl), min(datawystdokzak)::date, min(datawplywudokzak)::date from nagldokprzychs"),
              "1 44 0 5 FV/7/2026 3 14 2026-12-08 2026-12-09");
    EXPECT_EQ(rows(QStringLiteral("select nrdok from nagldokprzychs where nagldokprzychsid = %1")
                       .arg(d.NaglDokPrzychSID())),
              d.NrDok().toStdString());
    // For flour the VAT is 37.5 * 5 / 100 = 1.875, stored as 1.88, and 3 sacks of 10 kg give a
    // sale quantity of 30.
    EXPECT_EQ(rows("select poztowid, ilosc, cenazak, wartzak, jmzak, vatzak, vatid, vatsymbol, vatprocent, iloscsprz,"
                   " jmsid, pdpsid, pdrid from pozdokprzychs order by pozdokprzychsid"),
              "10 3.0000 12.5000 37.5000 2 1.8800 2 2 5.0000 30.0000 1 0 0"
              " | 11 3.0000 0.3333 0.9999 1 0.2300 1 1 23.0000 3.0000 1 0 0");
    // A batch is kept per sale unit: 37.5 for 30 kg is 1.25 a kilogram. For sugar the quantity and
    // price stay as on the line.
    EXPECT_EQ(rows("select s.poztowid, s.ilosc, s.cenazak from pozmags s join pozdokprzychs p"
                   " on p.pozdokprzychsid = s.pozdokprzychsid order by s.pozmagsid"),
              "10 30.0000 1.2500 | 11 3.0000 0.3333");
    // One moment for the header and every batch.
    EXPECT_EQ(rows("select count(distinct s.data), bool_and(s.data = n.datawyst) from pozmags s, nagldokprzychs n"), "1 true");
    // After a save of several lines the engine holds the key of the last one.
    EXPECT_EQ(rows(QStringLiteral("select max(pozdokprzychsid) = %1 from pozdokprzychs").arg(d.PozDokPrzychSID())), "true");
    // A successful save writes nothing to the log, which SetUp has removed beforehand.
    EXPECT_EQ(log(), QString());
}

// The first line is valid and the second is not, so the failure comes when part of the document
// has already been written. Everything must then be rolled back together, while the lines stay in
// memory for another try.
TEST_F(DostSurTest, FailureAtTheSecondLineLeavesNothingAndKeepsTheLines)
{
    TDostSur d(db(), &zegar);
    d.KontrahentID = 5;
    d.DodajPozycje(maka("3", "12.5"));
    // More than the quantity column holds: the second line's insert fails.
    d.DodajPozycje(maka("100000000000", "1"));

    EXPECT_FALSE(d.ZatwierdzonoPozycje());

    // Both keys stay 0 after a failed save, so no caller can pick up the key of a row that was
    // rolled back.
    EXPECT_EQ(d.NaglDokPrzychSID(), 0);
    EXPECT_EQ(d.PozDokPrzychSID(), 0);
    EXPECT_EQ(rows("select (select count(*) from nagldokprzychs), (select count(*) from pozdokprzychs),"
                   " (select count(*) from pozmags)"),
              "0 0 0");
    EXPECT_TRUE(d.BladZapisu().startsWith(QStringLiteral("Błąd zapisu dostawy/MM+ surowców.")));
    // Longer than the fixed sentence, so some detail of the error follows it.
    EXPECT_GT(d.BladZapisu().size(), QStringLiteral("Błąd zapisu dostawy/MM+ surowców.").size());
    EXPECT_TRUE(log().contains(QStringLiteral("Zapis dostawy/MM+ surowców "))) << log().toStdString();
    EXPECT_EQ(d.Pozycje().size(), 2);

    // The number was given back: the counter stands where it stood.
    EXPECT_EQ(rows("select coalesce(max(dokbasenr), 0) from doknrgnr where doktyp = 44 and stan = 0"), "0");
    // The same object is saved again once the bad line is gone. It gets number 1, so the failed
    // attempt leaves no gap in the numbering.
    d.UsunPozycje(1);
    ASSERT_TRUE(d.ZatwierdzonoPozycje()) << d.BladZapisu().toStdString();
    EXPECT_EQ(rows("select coalesce(max(dokbasenr), 0) from doknrgnr where doktyp = 44 and stan = 0"), "1");
}

} // namespace
} // namespace vask::warehouse::test
