// Saving an edited service invoice: positions and sale lines written, the
// header totals and payment amounts rewritten, refusals and a failure that
// leaves the document as it was.

#include "sales/edycjafakturyuslugowej.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <memory>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using vask::test::C;
using namespace vask::test;

namespace {

class ZapiszFaktureTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Invoice 30: a wash for 123.00 and oil for 10.00, paid 70.00 in cash
        // and 50.00 by card; the header totals are stale on purpose.
        exec(QStringLiteral("delete from vat; delete from formplat"));
        // Positions carry the symbol and the rate, here in hundredths of a percent; usluga()
        // passes the symbol alone and the save fills in the rate.
        addVatRate(db(), {.ID = 1, .Wartosc = 2300, .Symbol = 1});
        addVatRate(db(), {.ID = 2, .Wartosc = 800, .Symbol = 2});
        addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
        addPaymentForm(db(), {.ID = 3, .Nazwa = "Karta", .Typ = 3});
        addGoods(db(), {.ID = 20, .Nazwa = "Mycie", .KodKresk = "5900000000017", .CenaSprzedazy = 12300, .SWW = "96.02",
                        .JednSprzedID = 2, .TypPozTow = 8});
        addGoods(db(), {.ID = 21, .Nazwa = "Wosk", .KodKresk = "5900000000024", .CenaSprzedazy = 5000,
                        .JednSprzedID = 3, .TypPozTow = 8, .DecNum = 2});
        addGoods(db(), {.ID = 22, .Nazwa = "Olej", .CenaSprzedazy = 1000, .JednSprzedID = 2, .TypPozTow = 2});
        // Position prices are in grosze and payments in zlotys: the positions make 133.00, the
        // payments 120.00. Several tests rely on the missing 13.00 landing on the cash row. New
        // sale lines take their number, till, type and date from this header, and new positions
        // take the 910 from NaglTr.
        addSalesDocument(
            db(), {.Naglowek = {.ID = 30, .TypDok = 1, .NrDok = "FV 3/2026", .Data = DT("2026-12-01 10:00"),
                                .UzytkownikId = 2, .RazemWartosc = 1, .RazemVAT = 1, .RazemRabat = 1,
                                .TypTransakcji = "A", .NrTransakcji = 4000, .KasaID = 1},
                   .Pozycje = {{.ID = 31, .PozTrSprzID = 41, .PozTowID = 20, .PozTowNazwa = "Mycie", .VatWartProc = 2300,
                                .VatSymbol = 1, .CenaJed = 12300, .JedSprzedId = 2, .HalaNr = "H1"},
                               {.ID = 32, .PozTrSprzID = 42, .PozTowID = 22, .PozTowNazwa = "Olej", .VatWartProc = 2300,
                                .VatSymbol = 1, .CenaJed = 1000, .JedSprzedId = 2, .HalaNr = "H1"}},
                   .Platnosci = {{.ID = 51, .FormaPlID = 1, .Kwota = C("70"), .KwotaVAT = C("10")},
                                 {.ID = 52, .FormaPlID = 3, .Kwota = C("50"), .KwotaVAT = C("9.35")}},
                   .NaglTr = SaleTransactionHeader{.NaglTrID = 910}});
    }
    // The invoice is read at this call, so a test has to change the tables or settings first.
    // EXPECT is used because the function returns a value; after a failed load the editor is still
    // returned.
    std::unique_ptr<TEdycjaFakturyUslugowej> edytor()
    {
        auto dm = std::make_unique<TEdycjaFakturyUslugowej>(db(), reg.get(), clock);
        EXPECT_TRUE(dm->Wczytaj(30)) << dm->Blad().toStdString();
        return dm;
    }
    // Prices are given in zlotys and stored in grosze, "50.00" as 5000. Both prices are equal,
    // meaning no discount; a test that sets Rabat has to recalculate CenaPoRabacie itself. Unit,
    // barcode and SWW are not filled in, since the save takes them from the item.
    static TDanePozUslugi usluga(qint32 tow, const char *przed, const char *ilosc, int symbol = 1)
    {
        TDanePozUslugi d;
        d.PozTowID = tow;
        d.PozTowNazwa = tow == 21 ? QStringLiteral("Wosk") : QStringLiteral("Mycie");
        d.VATSymbol = symbol;
        d.Ilosc = C(ilosc);
        d.CenaJedPrzedRabatem = d.CenaPoRabacie = C(przed);
        return d;
    }
    // One string over four tables, for comparing before and after. Apart from the header the
    // queries have no WHERE clause, so a stray row left by a refused save shows up as well.
    // Columns that are not listed here are not compared.
    std::string dokument()
    {
        return rows("select razemwartosc, razemvat, razemrabat from nagldokrozch where id = 30") + " / "
               + rows("select id, poztowid, ilosc, cenajed, kwota, lp from pozdokrozch order by id") + " / "
               + rows("select id, poztowid, ilosc from poztrsprz order by id") + " / "
               + rows("select id, kwota, kwotavat from fpldok order by id");
    }

    // The editor gets this object's address and the clock, so both must outlive every editor made
    // in a test.
    std::unique_ptr<TRegAccess> reg;
    // Later than the invoice's own 2026-12-01, which lets a test tell the document's date from the
    // current one.
    test::ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(12, 0))};
};

} // namespace

TEST_F(ZapiszFaktureTest, WithoutChangesOnlyTheTotalsAndPaymentsAreRewritten)
{
    // Whole rows are compared, so an untouched position or sale line may not change in any column.
    const std::string przed = rows("select * from pozdokrozch order by id") + rows("select * from poztrsprz order by id");
    auto dm = edytor();
    ASSERT_EQ(dm->ZapiszFakture(), TWynikZapisuFaktury::Zapisano) << dm->Blad().toStdString();
    EXPECT_EQ(rows("select * from pozdokrozch order by id") + rows("select * from poztrsprz order by id"), przed);
    // VAT per position: 23.00 + 1.87; cash takes what the card does not cover.
    EXPECT_EQ(rows("select razemwartosc, razemvat, razemrabat, datamod is not null from nagldokrozch where id = 30"),
              "13300 2487 0 true");
    // The card row keeps both its amounts; cash gets 133.00 - 50.00 = 83.00 and, for VAT, 24.87 -
    // 9.35 = 15.52.
    EXPECT_EQ(rows("select id, kwota, kwotavat from fpldok order by id"), "51 83.0000 15.5200 | 52 50.0000 9.3500");
}

TEST_F(ZapiszFaktureTest, ANewServiceLineAddsAPositionAndASaleLine)
{
    auto dm = edytor();
    ASSERT_TRUE(dm->ZapiszNowaPozycje(usluga(21, "50.00", "2")));
    ASSERT_TRUE(dm->ZapiszNowaPozycje(usluga(20, "10.00", "1.5")));
    ASSERT_EQ(dm->ZapiszFakture(), TWynikZapisuFaktury::Zapisano) << dm->Blad().toStdString();
    // The new IDs are not known in advance, so the rows are found by leaving out the two old ones.
    // Lp goes on from the existing positions with 3 and 4, and the amounts are 2 x 5000 and 1.5 x
    // 1000.
    EXPECT_EQ(rows("select poztowid, ilosc, cenajed, kwota, lp, vatwartproc, jedsprzedid, sww, ean, nagltrid, "
                   "uzytkownikid, nagldokrozchid from pozdokrozch where id not in (31, 32) order by lp"),
              "21 2.0000 5000 10000 3 2300 3 null 5900000000024 910 2 30 | "
              "20 1.5000 1000 1500 4 2300 2 96.02 5900000000017 910 2 30");
    // Each position points at its own sale line, which keeps the quantity
    // as it is.
    EXPECT_EQ(rows("select t.poztowid, t.ilosc, t.cenajedn, t.numer, t.typdok, t.halanr, t.typtransakcji, t.kasaid, "
                   "t.data = timestamp '2026-12-01 10:00' from pozdokrozch p join poztrsprz t on t.id = p.poztransakcid "
                   "where p.id not in (31, 32) order by p.lp"),
              "21 2.0000 5000 4000 1 H1 A 1 true | 20 1.5000 1000 4000 1 H1 A 1 true");
    // 18.70 and 2.80 more VAT; the cash row takes the whole increase.
    EXPECT_EQ(rows("select razemwartosc, razemvat from nagldokrozch where id = 30"), "24800 4637");
    // 133.00 + 100.00 + 15.00 = 248.00, less 50.00 on the card, leaves 198.00 in cash.
    EXPECT_EQ(rows("select id, kwota from fpldok order by id"), "51 198.0000 | 52 50.0000");
}

TEST_F(ZapiszFaktureTest, ANegativeHalfGroszIsStoredAwayFromZeroNotByItsFloatingProduct)
{
    // -0.265 x 100 as a floating product lies just above -26.5 and was cut to -26.
    auto dm = edytor();
    TDanePozUslugi d = usluga(20, "10.00", "1");
    // A negative discount raises the price. With the default RabatTyp it is an amount: 10.00 +
    // 0.265 = 10.265, stored as 1027, and the discount of -26.5 grosze as -27. Rounding both away
    // from zero keeps 1000 + 27 = 1027 in step.
    d.Rabat = C("-0.265");
    d.CenaPoRabacie = CenaPoRabacie(d.CenaJedPrzedRabatem, d.Rabat, d.RabatTyp);
    ASSERT_TRUE(dm->ZapiszNowaPozycje(d));
    ASSERT_EQ(dm->ZapiszFakture(), TWynikZapisuFaktury::Zapisano) << dm->Blad().toStdString();
    EXPECT_EQ(rows("select p.cenajed, p.cenajednprzedrabatem, p.rabatproc, p.rabatwartosc, p.kwota, t.rabatwartosc "
                   "from pozdokrozch p join poztrsprz t on t.id = p.poztransakcid where p.id not in (31, 32)"),
              "1027 1000 0 -27 1027 -27");
    EXPECT_EQ(rows("select razemwartosc, razemrabat from nagldokrozch where id = 30"), "14327 -27");
}

TEST_F(ZapiszFaktureTest, ChangedAndDeletedRowsAreWrittenWithTheirSaleLines)
{
    auto dm = edytor();
    dm->SetBiezacy(0);
    TDanePozUslugi d = usluga(21, "140.00", "1", 2);
    d.Rabat = C("10");
    d.RabatTyp = 1;
    d.CenaPoRabacie = CenaPoRabacie(d.CenaJedPrzedRabatem, d.Rabat, d.RabatTyp);
    ASSERT_TRUE(dm->ZapiszEdycjePozycji(d));
    ASSERT_EQ(dm->ZapiszFakture(), TWynikZapisuFaktury::Zapisano) << dm->Blad().toStdString();
    // With RabatTyp 1 the discount is a percentage: rabatproc is 1 and rabatwartosc holds 1000 for
    // 10.00 %, not an amount. 140.00 less 10 % gives 126.00. The item's name, unit and barcode
    // change along with its ID.
    EXPECT_EQ(rows("select poztowid, poztownazwa, jedsprzedid, ean, vatsymbol, vatwartproc, cenajed, "
                   "cenajednprzedrabatem, rabatproc, rabatwartosc, kwota from pozdokrozch where id = 31"),
              "21 Wosk 3 5900000000024 2 800 12600 14000 1 1000 12600");
    // The sale line keeps the price before the discount, 14000, where the position's cenajed holds
    // the 12600 after it.
    EXPECT_EQ(rows("select poztowid, jedsprzedid, vatsymbol, vatwartproc, cenajedn, rabattyp, rabatwartosc, ean "
                   "from poztrsprz where id = 41"),
              "21 3 2 800 14000 1 1000 5900000000024");
    // 126.00 at 8 % and 10.00 at 23 %: 9.33 + 1.87; 14.00 of discount.
    EXPECT_EQ(rows("select razemwartosc, razemvat, razemrabat from nagldokrozch where id = 30"), "13600 1120 1400");

    auto znow = edytor();
    znow->SetBiezacy(0);
    znow->UsunPrzywrocPoz();
    ASSERT_EQ(znow->ZapiszFakture(), TWynikZapisuFaktury::Zapisano) << znow->Blad().toStdString();
    EXPECT_EQ(rows("select id from pozdokrozch order by id"), "32");
    EXPECT_EQ(rows("select id from poztrsprz order by id"), "42");
    EXPECT_EQ(rows("select razemwartosc from nagldokrozch where id = 30"), "1000");
}

TEST_F(ZapiszFaktureTest, PaymentRowsAlwaysSumToTheTotal)
{
    struct Case {
        const char *name;
        const char *formy;   // fpldok rows of the document
        // The rows are expected to add up to 133.00 with 24.87 of VAT. One row absorbs the
        // difference and the others keep their amounts: in the three-row case 133.00 - 50.00 -
        // 30.00 = 53.00 and 24.87 - 9.00 - 5.00 = 10.87. It is the row of form 1 wherever it
        // stands, otherwise the first.
        const char *wynik;
    } cases[] = {
        {"one row takes all", "(51, 30, 18, 3, 0, 1, 1)", "51 133.0000 24.8700"},
        {"cash and card", "(51, 30, 18, 3, 0, 50, 9), (52, 30, 18, 1, 0, 1, 1)", "51 50.0000 9.0000 | 52 83.0000 15.8700"},
        {"three rows, the cash row evens out",
         "(51, 30, 18, 3, 0, 50, 9), (52, 30, 18, 2, 0, 30, 5), (53, 30, 18, 1, 0, 1, 1)",
         "51 50.0000 9.0000 | 52 30.0000 5.0000 | 53 53.0000 10.8700"},
        {"no cash row, the first evens out", "(51, 30, 18, 3, 0, 1, 1), (52, 30, 18, 2, 0, 30, 5)",
         "51 103.0000 19.8700 | 52 30.0000 5.0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The 1, 1 amounts in the cases belong to the row that gets overwritten, so they do not
        // influence the result.
        exec(QStringLiteral("delete from fpldok; insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota, "
                            "kwotavat) values ") + QString::fromUtf8(c.formy));
        auto dm = edytor();
        ASSERT_EQ(dm->ZapiszFakture(), TWynikZapisuFaktury::Zapisano) << dm->Blad().toStdString();
        EXPECT_EQ(rows("select id, kwota, kwotavat from fpldok order by id"), c.wynik);
    }
}

TEST_F(ZapiszFaktureTest, RefusalsWriteNothing)
{
    exec(QStringLiteral("update nagldokrozch set ksef = 5 where id = 30"));
    // A refusal needs both this switch and the document state 5; the two saves further down each
    // take away one of them.
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), true));
    const std::string przed = dokument();
    {
        auto dm = edytor();
        ASSERT_TRUE(dm->ZapiszNowaPozycje(usluga(21, "50.00", "2")));
        // Odmowa is a refusal by rule, with the reason in Blad(); a database error gives a
        // different result.
        EXPECT_EQ(dm->ZapiszFakture(), TWynikZapisuFaktury::Odmowa);
        EXPECT_EQ(dm->Blad(), QStringLiteral("Nie można edytować faktury usługowej, ponieważ dokument został "
                                             "wysłany do systemu KSEF."));
        EXPECT_EQ(dokument(), przed);
    }
    // A state that was not handed over, or KSeF switched off, saves.
    exec(QStringLiteral("update nagldokrozch set ksef = 1 where id = 30"));
    // The temporary editor lives until the end of this statement, long enough for the save.
    EXPECT_EQ(edytor()->ZapiszFakture(), TWynikZapisuFaktury::Zapisano);
    exec(QStringLiteral("update nagldokrozch set ksef = 5 where id = 30"));
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), false));
    EXPECT_EQ(edytor()->ZapiszFakture(), TWynikZapisuFaktury::Zapisano);

    // The two successful saves have corrected the header, so the total is made stale again. A
    // refused save that still rewrote totals would then show in the comparison.
    exec(QStringLiteral("delete from fpldok; update nagldokrozch set razemwartosc = 1 where id = 30"));
    // A new snapshot is needed, as the saves above changed the document since the first one.
    const std::string bezPlatnosci = dokument();
    auto dm = edytor();
    ASSERT_TRUE(dm->ZapiszNowaPozycje(usluga(21, "50.00", "2")));
    EXPECT_EQ(dm->ZapiszFakture(), TWynikZapisuFaktury::Odmowa);
    EXPECT_EQ(dm->Blad(), QStringLiteral("Dokument nie posiada żadnej formy płatności. Zapis faktury nie jest możliwy."));
    EXPECT_EQ(dokument(), bezPlatnosci);
}

TEST_F(ZapiszFaktureTest, AFailingStatementLeavesTheDocumentAsItWas)
{
    // Each table refuses in turn; what was written before is rolled back.
    for (const char *tabela : {"fpldok", "nagldokrozch", "poztrsprz"}) {
        SCOPED_TRACE(tabela);
        const QString t = QString::fromLatin1(tabela);
        // The trigger lets inserts pass, so rows of the new position may already be written when
        // the update is refused, which gives the rollback something to undo.
        exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as "
                            "$$ begin raise exception 'zapis wstrzymany'; end $$;"
                            "create trigger odmowa before update or delete on %1 for each row execute function odmowa()")
                 .arg(t));
        const std::string przed = dokument();
        auto dm = edytor();
        ASSERT_TRUE(dm->ZapiszNowaPozycje(usluga(21, "50.00", "2")));
        // Editing an existing position is what makes the save update poztrsprz; with a new line
        // alone that table would get just an insert and its trigger would not fire.
        dm->SetBiezacy(0);
        ASSERT_TRUE(dm->ZapiszEdycjePozycji(usluga(20, "99.00", "1")));
        EXPECT_EQ(dm->ZapiszFakture(), TWynikZapisuFaktury::Blad);
        // The database's own message has to reach the caller through Blad().
        EXPECT_TRUE(dm->Blad().contains(QStringLiteral("zapis wstrzymany"))) << dm->Blad().toStdString();
        EXPECT_EQ(dokument(), przed);
        // The next pass creates a function of the same name without "or replace", so this one has
        // to go first; the trigger is dropped before the function it depends on.
        exec(QStringLiteral("drop trigger odmowa on %1; drop function odmowa()").arg(t));
    }
}
