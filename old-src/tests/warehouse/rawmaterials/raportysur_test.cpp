// The raw-material and bar stock reports on a small station: which raw
// materials the current stock lists and at what value, per card or per
// purchase price; the composites a raw material goes into; the bar stock
// snapshot by assortment; and each printout through its built-in template,
// read back from the PDF with pdftotext.

#include "warehouse/bar/barstany.h"
#include "warehouse/rawmaterials/stanmagaktsur.h"
#include "warehouse/rawmaterials/surtowz.h"

#include "raportyfixture.h"

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// Runs the stock and composition reports twice over: first as query rows flattened to text, then
// as printouts whose PDF text is searched line by line. One small seeded stock serves the file, so
// the same figures return in both forms, with a decimal point in query text and a decimal comma in
// print. The tests change stock with direct updates between reads, which makes the order of the
// steps part of what they expect. Parameter structs are passed to the printouts by pointer and
// reused with changed fields.
class StanySurowcowTest : public RaportySurTest
{
protected:
    // Joins rows with " | " in query order, so one string comparison covers row order, row count
    // and values. The price is appended after "@" only for the per-price listing.
    static QString tekst(const QList<TStanSurowca> &l, bool zCena)
    {
        QStringList w;
        for (const TStanSurowca &s : l)
            w << QStringList{s.Nazwa, s.IndTow, s.Ilosc.toDecimalString(), s.JMNazwa, s.WartZak.toDecimalString()}.join(' ') +
                     (zCena ? QStringLiteral(" @") + s.CenaZak.toDecimalString() : QString());
        return w.join(QStringLiteral(" | "));
    }
};

TEST_F(StanySurowcowTest, RowsFollowThePricesAndZeroStocksWithValuesPerIssueUnit)
{
    // The flags are independent: zCenami chooses between one row per card and one per purchase
    // price, stanyZerowe adds active cards without stock. Flour shows the first: 20 kg at 1.25 and
    // 10 kg at 1.50 are two rows of 25 and 15, or a single row of 30 kg worth 40.
    const struct
    {
        const char *nazwa;
        bool zCenami, stanyZerowe;
        const char *wiersze;
    } przypadki[] = {
        // 20 kg at 37.50 / 30 kg plus 10 kg at 15.00 / 10 kg.
        {"in stock only", false, false,
         "Mąka SUR-01 30.0000 kg 40.0000 | Sól SUR-03 2.0000 kg 3.0000"},
        // Sugar active without a batch: 0 in the card's unit; yeast inactive: never.
        {"zero stocks", false, true,
         "Cukier SUR-02 0.0000 kg 0.0000 | Mąka SUR-01 30.0000 kg 40.0000 | Sól SUR-03 2.0000 kg 3.0000"},
        {"by price", true, false,
         "Mąka SUR-01 20.0000 kg 25.0000 @1.2500 | Mąka SUR-01 10.0000 kg 15.0000 @1.5000"
         " | Sól SUR-03 2.0000 kg 3.0000 @1.5000"},
        {"by price with zero stocks", true, true,
         "Cukier SUR-02 0.0000 kg 0.0000 @0.0000 | Mąka SUR-01 20.0000 kg 25.0000 @1.2500"
         " | Mąka SUR-01 10.0000 kg 15.0000 @1.5000 | Sól SUR-03 2.0000 kg 3.0000 @1.5000"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TStanMagAktSur dm(db());
        // The query's switch removes zero stocks while the case's flag shows them, hence the
        // negation.
        dm.UsunStanyZerowe = !p.stanyZerowe;
        EXPECT_EQ(tekst(p.zCenami ? dm.StanMagAktCZ() : dm.StanMagAkt(), p.zCenami), QString::fromUtf8(p.wiersze));
    }
    // A batch used up is no stock: an active card then lists only with zero stocks.
    exec(QStringLiteral("update pozmags set ilosc = 0 where poztowid = 10"));
    TStanMagAktSur dm(db());
    dm.UsunStanyZerowe = true;
    EXPECT_EQ(tekst(dm.StanMagAkt(), false), QStringLiteral("Sól SUR-03 2.0000 kg 3.0000"));
    // The same object is asked again, so the switch has to take effect at the next call and not
    // only at construction.
    dm.UsunStanyZerowe = false;
    // Sugar sorts first with its own zero row, so flour is section 1. Its two emptied batches
    // still make one row for the card.
    EXPECT_EQ(tekst(dm.StanMagAkt(), false).section(QStringLiteral(" | "), 1, 1),
              QStringLiteral("Mąka SUR-01 0.0000 kg 0.0000"));
}

TEST_F(StanySurowcowTest, PrintoutsNumberTheRowsAndTotalEveryPriceRow)
{
    // The struct carries the database and the clock, so the date and time printed are those of the
    // test clock, 11 December 2026 at 10:00:00.
    TPTStanMagAktSur p{.ZCenami = false, .StanyZerowe = true, .Sesja = db(), .Zegar = &zegar};
    const QString t = wydruk(kSzablonStanMagAktSur, &p);
    EXPECT_TRUE(t.contains(QStringLiteral("Bar Pod Dębem"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Kutno: 11.12.2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("na dzień 2026.12.11 godz. 10:00:00")));
    EXPECT_EQ(linia(t, QStringLiteral("1 ")), QStringLiteral("1 Cukier SUR-02 0,0000 kg 0,0000"));
    EXPECT_EQ(linia(t, QStringLiteral("2 ")), QStringLiteral("2 Mąka SUR-01 30,0000 kg 40,0000"));
    EXPECT_EQ(linia(t, QStringLiteral("3 ")), QStringLiteral("3 Sól SUR-03 2,0000 kg 3,0000"));
    // The total adds the value column: 0 for sugar, 40 for flour and 3 for salt.
    EXPECT_EQ(linia(t, QStringLiteral("Razem")), QStringLiteral("Razem wartość zakupu: 43,0000"));
    EXPECT_FALSE(t.contains(QStringLiteral("Cena zakupu")));
    sprawdzPDF(t, QStringLiteral("153"));

    p.ZCenami = true;
    // Without zero stocks sugar drops out and the numbering starts at flour, which takes rows 1
    // and 2 for its two prices.
    p.StanyZerowe = false;
    const QString cz = wydruk(kSzablonStanMagAktSurCZ, &p);
    EXPECT_TRUE(cz.contains(QStringLiteral("Cena zakupu")));
    EXPECT_EQ(linia(cz, QStringLiteral("1 ")), QStringLiteral("1 Mąka SUR-01 20,0000 kg 1,2500 25,0000"));
    EXPECT_EQ(linia(cz, QStringLiteral("2 ")), QStringLiteral("2 Mąka SUR-01 10,0000 kg 1,5000 15,0000"));
    EXPECT_EQ(linia(cz, QStringLiteral("3 ")), QStringLiteral("3 Sól SUR-03 2,0000 kg 1,5000 3,0000"));
    // Splitting flour by price must not change the total: 25 + 15 + 3 is again 43.
    EXPECT_EQ(linia(cz, QStringLiteral("Razem")), QStringLiteral("Razem wartość zakupu: 43,0000"));
    sprawdzPDF(cz, QStringLiteral("154"));

    // Nothing in stock: no rows and a total of 0.
    exec(QStringLiteral("update pozmags set ilosc = 0"));
    // The parameters still exclude zero stocks, so emptying every batch removes all rows, while
    // the total line is still printed.
    const QString pusty = wydruk(kSzablonStanMagAktSurCZ, &p);
    EXPECT_TRUE(linia(pusty, QStringLiteral("1 ")).isEmpty()) << pusty.toStdString();
    EXPECT_EQ(linia(pusty, QStringLiteral("Razem")), QStringLiteral("Razem wartość zakupu: 0,0000"));
}

TEST_F(StanySurowcowTest, CompositesOfARawMaterialBySortAndTheirPrintout)
{
    TdmSurTowZ dm(db());
    // Quantity and unit belong to the compared text, so a composite listed with another recipe
    // amount fails as well as one in the wrong place.
    const auto nazwy = [](const QList<TTowarZSurowcem> &l) {
        QStringList w;
        for (const TTowarZSurowcem &t : l)
            w << t.Nazwa + QLatin1Char(' ') + t.Ilosc.toDecimalString() + QLatin1Char(' ') + t.JMS;
        return w.join(QStringLiteral(" | "));
    };
    EXPECT_EQ(nazwy(dm.SurTowZ(10, 0)), QStringLiteral("Chleb wiejski 0.4500 kilogram | Pączek z różą 0.0800 kilogram"));
    EXPECT_EQ(nazwy(dm.SurTowZ(10, 1)), QStringLiteral("Pączek z różą 0.0800 kilogram | Chleb wiejski 0.4500 kilogram"));
    // Item 11, sugar, goes into no composite and gives an empty list.
    EXPECT_EQ(nazwy(dm.SurTowZ(11, 0)), QString());
    // The window's list: active raw materials only, by name or index.
    const auto surowce = [&](int sort) {
        QStringList w;
        for (const TSurowiecListy &s : dm.Surowce(sort, 0, 0))
            w << s.IndTow;
        return w.join(' ');
    };
    // Name order puts sugar, SUR-02, before flour, SUR-01. SUR-03 is absent although the stock
    // report lists 2 kg of it.
    EXPECT_EQ(surowce(0), QStringLiteral("SUR-02 SUR-01"));
    exec(QStringLiteral("update poztow set nazwa = 'Cukier puder', indtow = 'SUR-09' where id = 11"));
    // After the change name order would still start with sugar, now SUR-09, so SUR-01 in front
    // shows that sort 1 goes by index.
    EXPECT_EQ(surowce(1), QStringLiteral("SUR-01 SUR-09"));

    TPTSurTowZ p{.ID = 10, .Sort = 1, .Sesja = db(), .Zegar = &zegar};
    const QString t = wydruk(kSzablonSurTowZ, &p);
    EXPECT_TRUE(t.contains(QStringLiteral("Surowiec: Mąka"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Kutno: 11.12.2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Bar Pod Dębem")));
    EXPECT_EQ(linia(t, QStringLiteral("Pączek")), QStringLiteral("Pączek z różą 0,0800 kilogram"));
    // Sort 1 has to reach the printout too: it puts Pączek before Chleb, the reverse of sort 0.
    EXPECT_LT(t.indexOf(QStringLiteral("Pączek")), t.indexOf(QStringLiteral("Chleb")));
    sprawdzPDF(t, QStringLiteral("157"));
    // Sugar is in no recipe: no row.
    p.ID = 11;
    const QString pusty = wydruk(kSzablonSurTowZ, &p);
    EXPECT_TRUE(pusty.contains(QStringLiteral("SUROWCE W TOWARACH ZŁOŻONYCH")));
    // The unit's name stands in a composite's row, so its absence shows that only the heading was
    // printed.
    EXPECT_FALSE(pusty.contains(QStringLiteral("kilogram"))) << pusty.toStdString();
}

// Covers the bar snapshots, where one stored row carries quantity and price in two units. The
// tests take snapshots through stanBarowy and read them by the id it returns.
class StanyBaroweTest : public RaportySurTest
{
protected:
    // Puts the quantity and price in the JS unit before those in the JZ unit. Both pairs give the
    // same value: coffee is 6 at 20 or 0.5 at 240, 120 either way.
    static QString tekst(const QList<TPozStanyBar> &l)
    {
        QStringList w;
        for (const TPozStanyBar &p : l)
            w << QStringList{p.PozTowNazwa, p.IloscJS.toDecimalString(), p.CenaZJS.toDecimalString(),
                             p.IloscJZ.toDecimalString(), p.CenaZJZ.toDecimalString()}
                     .join(' ');
        return w.join(QStringLiteral(" | "));
    }
};

TEST_F(StanyBaroweTest, AssortmentPicksThePartsOfTheSnapshot)
{
    // This older snapshot is taken before the flour batches change to 5, so the two snapshots
    // differ. Reading the wrong one would show flour at 20 and 10.
    stanBarowy(QDateTime(QDate(2026, 12, 9), QTime(22, 0)));
    exec(QStringLiteral("update pozmags set ilosc = 5 where poztowid = 10"));
    const qint32 id = stanBarowy(QDateTime(QDate(2026, 12, 10), QTime(22, 5)));
    TBarStany dm(db());
    const QList<TNaglStanyBar> nagl = dm.NaglStanyBar();
    ASSERT_EQ(nagl.size(), 2);
    // The newest snapshot comes first in the list.
    EXPECT_EQ(nagl.first().ID, id);

    const QString kawa = QStringLiteral("Kawa ziarnista 6.0000 20.0000 0.5000 240.0000");
    const QString maka = QStringLiteral("Mąka 5.0000 1.2500 0.5000 12.5000 | Mąka 5.0000 1.5000 0.5000 15.0000");
    const QString sol = QStringLiteral("Sól 2.0000 1.5000 2.0000 1.5000");
    const struct
    {
        // These flags exclude a part, so both set leaves nothing and both clear gives goods
        // followed by raw materials.
        bool bezSurowcow, bezTowarow;
        QString wiersze;
    } przypadki[] = {
        {false, false, kawa + QStringLiteral(" | ") + maka + QStringLiteral(" | ") + sol},
        {true, false, kawa},
        {false, true, maka + QStringLiteral(" | ") + sol},
        {true, true, QString()},
    };
    for (const auto &p : przypadki) {
        // Packs the two flags into one number for the failure message: 2 means without raw
        // materials only, 3 without either part.
        SCOPED_TRACE(p.bezSurowcow * 2 + p.bezTowarow);
        dm.BezSurowcow = p.bezSurowcow;
        dm.BezTowarow = p.bezTowarow;
        EXPECT_EQ(tekst(dm.PozStanyBar(id)), p.wiersze);
        QStringList druk;
        for (const TStanBarowy &s : dm.Stany(id))
            druk << s.Nazwa + QLatin1Char(' ') + s.JMS + QLatin1Char(' ') + s.JMZ + QLatin1Char(' ') +
                        s.IloscJS.toDecimalString();
        // Built from the flags instead of a second table. The flour and salt rows are one entry
        // already joined with " | ", and the final join adds the separator after coffee only when
        // both parts are present.
        QStringList oczekiwane;
        if (!p.bezTowarow)
            oczekiwane << QStringLiteral("Kawa ziarnista szt kart 6.0000");
        if (!p.bezSurowcow)
            oczekiwane << QStringLiteral("Mąka kg wor 5.0000 | Mąka kg wor 5.0000 | Sól kg kg 2.0000");
        EXPECT_EQ(druk.join(QStringLiteral(" | ")), oczekiwane.join(QStringLiteral(" | ")));
    }
}

TEST_F(StanyBaroweTest, PrintoutSumsTheRowsAndNamesTheAssortment)
{
    const qint32 id = stanBarowy(QDateTime(QDate(2026, 12, 10), QTime(22, 5)));
    TPTBarStany p{.ID = id, .Surowce = true, .Towary = true, .Sesja = db(), .Zegar = &zegar};
    const QString t = wydruk(kSzablonBarStany, &p);
    EXPECT_TRUE(t.contains(QStringLiteral("Stan z dnia: 2026.12.10 22:05"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Asortyment: Surowce, Towary")));
    EXPECT_EQ(linia(t, QStringLiteral("1 ")),
              QStringLiteral("1 Kawa ziarnista 6,0000 szt 20,0000 120,0000 0,5000 kart 240,0000 120,0000"));
    // Each row multiplies out in both units: 20 kg at 1.25 and 2 wor at 12.50 are both 25.
    EXPECT_EQ(linia(t, QStringLiteral("2 ")),
              QStringLiteral("2 Mąka 20,0000 kg 1,2500 25,0000 2,0000 wor 12,5000 25,0000"));
    EXPECT_EQ(linia(t, QStringLiteral("3 ")),
              QStringLiteral("3 Mąka 10,0000 kg 1,5000 15,0000 1,0000 wor 15,0000 15,0000"));
    EXPECT_EQ(linia(t, QStringLiteral("4 ")), QStringLiteral("4 Sól 2,0000 kg 1,5000 3,0000 2,0000 kg 1,5000 3,0000"));
    // 241: the sum of IloscJS x CenaZJS over the rows.
    EXPECT_EQ(linia(t, QStringLiteral("Razem")), QStringLiteral("Razem: 38,0000 163,0000 5,5000 163,0000"));
    sprawdzPDF(t, QStringLiteral("161"));

    // The totals split by part. Raw materials give 20 + 10 + 2 = 32 and 25 + 15 + 3 = 43, with 2 +
    // 1 + 2 = 5 in the second unit. Adding the goods' 6, 120 and 0.5 gives the full printout's 38,
    // 163 and 5.5. The last case leaves both flags off, and the checks after the loop depend on
    // that.
    const struct
    {
        bool surowce, towary;
        const char *asortyment, *razem;
    } przypadki[] = {
        {true, false, "Asortyment: Surowce", "Razem: 32,0000 43,0000 5,0000 43,0000"},
        {false, true, "Asortyment: Towary", "Razem: 6,0000 120,0000 0,5000 120,0000"},
        {false, false, "Asortyment:", "Razem: 0,0000 0,0000 0,0000 0,0000"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.asortyment);
        p.Surowce = c.surowce;
        p.Towary = c.towary;
        const QString w = wydruk(kSzablonBarStany, &p);
        EXPECT_EQ(linia(w, QStringLiteral("Asortyment")), QString::fromUtf8(c.asortyment));
        EXPECT_EQ(linia(w, QStringLiteral("Razem")), QString::fromUtf8(c.razem));
    }
    // Neither part: no rows, and the date of no row.
    EXPECT_TRUE(linia(wydruk(kSzablonBarStany, &p), QStringLiteral("1 ")).isEmpty());
    // The snapshot still exists here, but the date is taken from the printed rows, so an empty
    // selection prints a dash.
    EXPECT_EQ(linia(wydruk(kSzablonBarStany, &p), QStringLiteral("Stan z dnia")), QStringLiteral("Stan z dnia: -"));
    // No snapshot at all.
    p = {.ID = 0, .Sesja = db(), .Zegar = &zegar};
    exec(QStringLiteral("delete from barnaglstany"));
    EXPECT_EQ(linia(wydruk(kSzablonBarStany, &p), QStringLiteral("Stan z dnia")), QStringLiteral("Stan z dnia: -"));
}

} // namespace
} // namespace vask::warehouse::test
