// The read-only document view's contents of a stored receipt: the caption
// by document and station kind, the header, the totals and every column of
// a fuel line (hundredths of a litre) and of a line bought in cartons.

#include "purchases/receipts/dokprzychwidok.h"

#include "core/util/oldobject.h"
#include "receiptsfixture.h"
#include "sales/edostawa.h"
#include "support/builders.h"

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

// Seeds one stored receipt, number 1, with a fuel line and a line bought in cartons, and turns it
// into the view's data through dane(). The header and fuel tests compare that data with texts
// worked out from the seeded numbers, so a change to a seeded value has to be followed through the
// expected strings.
class DokPrzychWidokTest : public ReceiptsDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up provides db() and pool. A fatal failure there does not stop this
        // function by itself, hence the check before seeding.
        ReceiptsDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia Mazur"});
        vask::test::addGoods(db(), {.ID = 2, .Nazwa = "Olej napędowy", .TypPozTow = 1});
        vask::test::addGoods(db(), {.ID = 4, .Nazwa = "Płyn do spryskiwaczy", .TypPozTow = 2});
        // cenajed and cenasprzed are in grosze while zakupnetto is in złoty: 2 cartons at 3000
        // give 60. ilosc counts purchase units and iloscsprz sale units, so the carton line holds
        // 2 and 24. For fuel both are hundredths of a litre, 100000 being 1000 l.
        exec(QStringLiteral(
            "insert into miary (id, nazwaskr) values (1, 'l'), (3, 'kart');"
            "insert into nagldokprzych (id, typdok, nrdok, data, kontrahid, typtransakcji, odbiorcadok) values"
            " (1, 5, 'PZ/12/2026', '2026-03-06 10:15:30', 5, 'D', 'WZ/77/2026');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, ilosc, iloscsprz, cenajed, zakupnetto,"
            " vatprocent, cenasprzed, jedsprzid, jedzakupuid) values"
            " (1, 1, 2, 1, 100000, 100000, 450, 4500, 2300, 650, 1, 1),"
            " (2, 1, 4, 2, 2, 24, 3000, 60, 800, 399, 2, 3)"));
    }

    // Loads receipt 1 afresh on each call, so a test may change the row with exec() and call
    // again. The receipt object is gone when this returns, so the tests rely on the result
    // standing on its own.
    TDaneDokPrzych dane(int rodzajStacji = 2)
    {
        OldObjectPtr<sales::TeDostawa> d(new sales::TeDostawa(*pool));
        d->InitID(1);
        return DaneDokPrzych(*d, db(), rodzajStacji);
    }
};

TEST_F(DokPrzychWidokTest, EveryColumnOfAFuelLineAndOfALineBoughtInCartons)
{
    const TDaneDokPrzych d = dane();
    ASSERT_EQ(d.Pozycje.size(), 2u);
    const QString nbsp(QChar(0x00A0));
    // 1000 l bought at 4.50 and sold at 6.50: the litres are shown, not
    // their hundredths, and so is the gross sale value.
    const QStringList paliwo{QStringLiteral("Olej napędowy"), QStringLiteral("1") + nbsp + QStringLiteral("000,00"),
                             QStringLiteral("4,500"), QStringLiteral("l"), QStringLiteral("23,00"),
                             QStringLiteral("4") + nbsp + QStringLiteral("500,0000"),
                             QStringLiteral("6") + nbsp + QStringLiteral("500,00")};
    // Two cartons at 30.00, 24 pieces sold at 3.99.
    const QStringList kartony{QStringLiteral("Płyn do spryskiwaczy"), QStringLiteral("2,00"), QStringLiteral("30,000"),
                              QStringLiteral("kart"), QStringLiteral("8,00"), QStringLiteral("60,0000"),
                              QStringLiteral("95,76")};
    // Both expected lists must follow the kdp column order and hold kdpLiczba entries, since they
    // are read by the same index.
    for (int k = 0; k < kdpLiczba; ++k) {
        SCOPED_TRACE(NaglowekKolumnyDokPrzych(k).toStdString());
        EXPECT_EQ(d.Pozycje[0].Kolumny[k], paliwo[k]);
        EXPECT_EQ(d.Pozycje[1].Kolumny[k], kartony[k]);
    }
}

TEST_F(DokPrzychWidokTest, TheHeaderAndTheTotals)
{
    const TDaneDokPrzych d = dane();
    EXPECT_EQ(d.Dostawca, QStringLiteral("Hurtownia Mazur"));
    EXPECT_EQ(d.NrDok, QStringLiteral("PZ/12/2026"));
    EXPECT_EQ(d.DataZakupu, QDateTime(QDate(2026, 3, 6), QTime(10, 15, 30)));
    EXPECT_EQ(d.Dotyczy, QStringLiteral("WZ/77/2026"));
    const QString nbsp(QChar(0x00A0));
    // 4500 for the fuel plus 60 for the cartons.
    EXPECT_EQ(d.RazemNetto, QStringLiteral("4") + nbsp + QStringLiteral("560,0000"));
    // 1035.00 + 4.80, held in grosze and shown in złoty.
    EXPECT_EQ(d.RazemVAT, QStringLiteral("1") + nbsp + QStringLiteral("039,80"));
    EXPECT_TRUE(d.RazemRabat.isEmpty());
}

TEST_F(DokPrzychWidokTest, TheCaptionNamesTheKindAndAtStationKindZeroTheTransaction)
{
    struct Przypadek
    {
        int typDok;
        int rodzajStacji;
        const char *tytul;
    };
    // Type 5 appears with station kinds 2 and 0, which shows that the suffix comes from the
    // station kind and not from the type. The D is the seeded typtransakcji.
    for (const Przypadek &p : {Przypadek{5, 2, "Przychód zewnętrzny"}, Przypadek{5, 0, "Przychód zewnętrzny - D"},
                               Przypadek{19, 1, "Przychód"}, Przypadek{22, 0, "Korekta dok. przychodu - D"}}) {
        SCOPED_TRACE(p.tytul);
        exec(QStringLiteral("update nagldokprzych set typdok = %1 where id = 1").arg(p.typDok));
        EXPECT_EQ(dane(p.rodzajStacji).Tytul, QString::fromUtf8(p.tytul));
    }
}

TEST_F(DokPrzychWidokTest, ALineNotYetStoredShowsItsOwnNameAndKind)
{
    // A receipt built in memory with no stored row, so name and kind can come only from the
    // position itself.
    OldObjectPtr<sales::TeDostawa> d(new sales::TeDostawa(*pool));
    d->InitNew();
    auto *p = new sales::TePozDostawy(*pool);
    p->InitNew();
    p->Rec->PozTowID = 99; // not in the catalogue
    p->NazwaPozTow = QStringLiteral("Benzyna 95");
    // Kind 1 makes the quantity hundredths of a litre: 25050 is shown as 250,50, and at 6.00 a
    // litre the sale value is 1503,00.
    p->TypPozTow = 1;
    p->Rec->Ilosc = Currency::fromInt(25050);
    p->Rec->IloscSprz = Currency::fromInt(25050);
    p->Rec->CenaSprzed = 600;
    ASSERT_TRUE(d->DodajPoz(p));
    const TDaneDokPrzych t = DaneDokPrzych(*d, db(), 2);
    ASSERT_EQ(t.Pozycje.size(), 1u);
    EXPECT_EQ(t.Pozycje[0].Kolumny[kdpNazwa], QStringLiteral("Benzyna 95"));
    EXPECT_EQ(t.Pozycje[0].Kolumny[kdpIlosc], QStringLiteral("250,50"));
    EXPECT_EQ(t.Pozycje[0].Kolumny[kdpWartSprzBrutto], QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("503,00"));
    // No supplier was set on the new receipt, and its name stays empty instead of failing.
    EXPECT_TRUE(t.Dostawca.isEmpty());
}

} // namespace
} // namespace vask::purchases
