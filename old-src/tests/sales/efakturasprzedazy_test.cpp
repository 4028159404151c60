// The sales document in memory: totals per VAT symbol, receipts added and
// taken out, delivery notes freed and the information lines stored.

#include "sales/efakturasprzedazy.h"

#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <gtest/gtest.h>

using namespace vask;
using vask::sales::TeFakturaSprzedazy;
using vask::sales::TePozFakturySprzedazy;

namespace {

// Two receipts are stored as transaction lines, with sale positions pointing at them through
// PozTransakcID and at the transaction headers 900 and 901 through NaglTrID. The tests add these
// receipts to an invoice in memory and take them out again, so the expected quantities and values
// all derive from the rows in SetUp.
class EFakturaSprzedazyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Receipts 777 (2 coffees at 5.00, 1 litre of fuel at 6.00, card)
        // and 778 (3 coffees at 5.00 and one at 4.50, cash); line 803 has no
        // sale-document line.
        test::addGoods(db(), {.ID = 10, .Nazwa = "ON", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = "Kawa", .TypPozTow = 2});
        // Leaves forms 1 and 3 as the only payment forms, free of clashes with rows already there.
        exec(QStringLiteral("delete from formplat"));
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Karta", .Typ = 3});
        exec(QStringLiteral("insert into nagltr (nagltrid) values (900), (901)"));
        // Payments belong to the transaction header, with table code 104. The amounts equal the
        // sale positions: 10.00 + 6.00 = 16 and 15.00 + 4.50 = 19.5.
        test::addDocumentPayment(db(), {.DokID = 900, .TableDok = 104, .FormaPlID = 3, .Kwota = test::C("16")});
        test::addDocumentPayment(db(), {.DokID = 901, .TableDok = 104, .FormaPlID = 1, .Kwota = test::C("19.5")});
        const struct
        {
            qint32 id, numer, towar;
            const char *ilosc, *data;
        } linie[] = {{800, 777, 11, "2", "2026-01-03"}, {801, 777, 10, "100", "2026-01-03"},
                     {802, 778, 11, "3", "2026-01-04"}, {803, 778, 11, "9", "2026-01-04"},
                     {804, 778, 11, "1", "2026-01-04"}};
        for (const auto &l : linie)
            test::addTransactionLine(db(), {.ID = l.id, .Numer = l.numer, .PozTowID = l.towar, .Data = test::DT(l.data),
                                            .TypDok = 12, .Ilosc = test::C(l.ilosc)});
        test::addSalesPosition(db(), {.ID = 700, .PozTransakcID = 800, .PozTowID = 11, .PozTowNazwa = "Kawa",
                                      .Ilosc = test::C("2"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 500,
                                      .JedSprzedId = 2, .Lp = 1, .Kwota = 1000, .NaglTrID = 900});
        // Fuel quantities count hundredths of a litre: 100 * 600 / 100 gives the Kwota of 600.
        test::addSalesPosition(db(), {.ID = 701, .PozTransakcID = 801, .PozTowID = 10, .PozTowNazwa = "ON",
                                      .Ilosc = test::C("100"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 600,
                                      .JedSprzedId = 1, .Lp = 2, .Kwota = 600, .NaglTrID = 900});
        test::addSalesPosition(db(), {.ID = 702, .PozTransakcID = 802, .PozTowID = 11, .PozTowNazwa = "Kawa",
                                      .Ilosc = test::C("3"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 500,
                                      .JedSprzedId = 2, .Lp = 1, .Kwota = 1500, .NaglTrID = 901});
        // Same goods as 702 but another price, which keeps the two apart when receipts are merged.
        // The price before discount makes a discount of 0.50 for the totals.
        test::addSalesPosition(db(), {.ID = 703, .PozTransakcID = 804, .PozTowID = 11, .PozTowNazwa = "Kawa",
                                      .Ilosc = test::C("1"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 450,
                                      .JedSprzedId = 2, .Lp = 2, .Kwota = 450, .CenaJednPrzedRabatem = 500,
                                      .NaglTrID = 901});
    }
    TeFakturaSprzedazy nowa()
    {
        TeFakturaSprzedazy f;
        QString blad;
        EXPECT_TRUE(f.Nowy(db(), &blad)) << blad.toStdString();
        return f;
    }
    // Writes the positions as "ID goods quantity value", so that one comparison covers content,
    // number and order of the positions.
    static std::string pozycje(const TeFakturaSprzedazy &f)
    {
        std::string s;
        for (const TePozFakturySprzedazy &p : f.Pozycje())
            s += (s.empty() ? "" : " | ") + std::to_string(p.ID) + " " + std::to_string(p.PozTowID) + " "
                 + p.Ilosc.toDecimalString(0).toStdString() + " " + std::to_string(p.Wartosc);
        return s;
    }
};

} // namespace

TEST_F(EFakturaSprzedazyTest, ReceiptsMergeLikeLinesAndComeOutAgain)
{
    TeFakturaSprzedazy f = nowa();
    EXPECT_TRUE(sales::DodajParagonDoFaktury(f, 777));
    // Positions not stored yet get temporary IDs counting down from -1.
    EXPECT_EQ(pozycje(f), "-1 11 2 1000 | -2 10 100 600");
    EXPECT_TRUE(sales::DodajParagonDoFaktury(f, 778));
    // Three more coffees at 5.00 join the first position; the one at 4.50
    // before discount 5.00 is a new position; line 803 is passed over.
    EXPECT_EQ(pozycje(f), "-1 11 5 2500 | -2 10 100 600 | -3 11 1 450");
    ASSERT_EQ(f.FormyPl().vtFPl().size(), 2);
    const TePozFakturySprzedazy &kopia = f.Pozycje().at(2);
    // A copied position drops its own row ID and the link to the receipt line, so that saving
    // makes a new row, but keeps the header of the receipt it came from.
    EXPECT_EQ(kopia.Wiersz.integer(QStringLiteral("id")), 0);
    EXPECT_EQ(kopia.Wiersz.integer(QStringLiteral("poztransakcid")), 0);
    EXPECT_EQ(kopia.Wiersz.integer(QStringLiteral("nagltrid")), 901);
    EXPECT_EQ(kopia.TypPozTow, 2);

    sales::PrzeliczSumyFaktury(f);
    // 2500 + 600 + 450 = 3550. The discount comes from the one position with a higher price
    // before: (500 - 450) * 1 = 50.
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemwartosc")), 3550);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemrabat")), 50);

    // The merged position keeps what the other receipt brought; the last
    // receipt of a position takes it away.
    EXPECT_TRUE(sales::UsunParagonZFaktury(f, 777));
    EXPECT_EQ(pozycje(f), "-1 11 3 1500 | -3 11 1 450");
    ASSERT_EQ(f.FormyPl().vtFPl().size(), 1);
    EXPECT_EQ(f.FormyPl().vtFPl().at(0).vtFPlID, 1);
    EXPECT_TRUE(sales::UsunParagonZFaktury(f, 778));
    EXPECT_EQ(pozycje(f), "");
    // The removed positions had temporary IDs and no rows, so there is nothing to delete on
    // saving.
    EXPECT_TRUE(f.UsunietePozycje().isEmpty());
    EXPECT_TRUE(f.FormyPl().vtFPl().isEmpty());
    // A receipt that is not on the invoice changes nothing.
    EXPECT_TRUE(sales::UsunParagonZFaktury(f, 777));
    EXPECT_EQ(pozycje(f), "");
}

TEST_F(EFakturaSprzedazyTest, StoredPositionsRemovedByAReceiptAreRememberedForDeletion)
{
    // Position 710 has no link to a receipt line (poztransakcid 0). It can be matched to receipt
    // 777 by what it holds: the same goods, unit and prices.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, data, kontrahid, dodid) values (50, 1, '2026-01-05', 0, 0);"
        "insert into pozdokrozch (id, poztransakcid, nagldokrozchid, poztowid, poztownazwa, lp, ilosc, cenajed, "
        "cenajednprzedrabatem, jedsprzedid, kwota, vatwartproc, vatsymbol) values "
        "(710, 0, 50, 11, 'Kawa', 1, 2, 500, 500, 2, 1000, 2300, 1)"));
    TeFakturaSprzedazy f;
    ASSERT_TRUE(f.Wczytaj(db(), 50));
    // 2 - 2 leaves nothing, so the position goes. As it has a row, its ID is kept for the deletion
    // that a later save must do.
    EXPECT_TRUE(sales::UsunParagonZFaktury(f, 777));
    EXPECT_EQ(pozycje(f), "");
    EXPECT_EQ(f.UsunietePozycje(), QList<qint32>{710});
}

TEST_F(EFakturaSprzedazyTest, TheVatIsWorkedOutOncePerSymbol)
{
    TeFakturaSprzedazy f = nowa();
    sales::PrzeliczSumyFaktury(f);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemwartosc")), 0);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemvat")), 0);
    EXPECT_TRUE(f.StawkiVAT().isEmpty());

    // Three times 0.10 at 23 %: 0.02 each, but 0.06 of 0.30 together. A
    // symbol's rate is that of its first position.
    for (int i = 0; i < 3; ++i) {
        TePozFakturySprzedazy p;
        p.PozTowID = 11;
        p.TypPozTow = 2;
        p.Ilosc = Currency::fromInt(1);
        p.CenaJedn = p.CenaPrzedRabatem = 10;
        p.VATSymbol = 1;
        // The third position has the same symbol but 8 %. Taken at its own rate it would bring the
        // sum down to 5; the expected 6 shows that the rate of the first position is used for the
        // group.
        p.VATWartProc = i == 2 ? 800 : 2300;
        f.AddPoz(p);
    }
    // Symbol 64 gets no rate, so its 20.00 adds to the gross total and not to the VAT. Its
    // discount is (1100 - 1000) * 2 = 200.
    TePozFakturySprzedazy zw;
    zw.PozTowID = 11;
    zw.TypPozTow = 2;
    zw.Ilosc = Currency::fromInt(2);
    zw.CenaJedn = 1000;
    zw.CenaPrzedRabatem = 1100;
    zw.VATSymbol = 64;
    f.AddPoz(zw);
    // Wartosc was not set on these positions; the total of 2030 comes from price times quantity.
    sales::PrzeliczSumyFaktury(f);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemwartosc")), 2030);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemvat")), 6);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemrabat")), 200);
    ASSERT_EQ(f.StawkiVAT().size(), 2);
    EXPECT_EQ(f.StawkiVAT().at(0).VatSymbol, 1);
    EXPECT_EQ(f.StawkiVAT().at(0).VatWartProc, 2300);
    EXPECT_EQ(f.StawkiVAT().at(0).Brutto, 30);
    EXPECT_EQ(f.StawkiVAT().at(1).Brutto, 2000);
    EXPECT_EQ(f.StawkiVAT().at(1).VAT, 0);
}

TEST_F(EFakturaSprzedazyTest, FreeingDeliveryNotesClearsTheirLinkAndDatesTheCustomer)
{
    // Notes 61 and 62 belong to invoice 60. The others each differ in one point: 63 in the
    // customer, 64 in the invoice, 65 in the document type. These three are dated 2026-02-01,
    // earlier than the two that match, so a note taken by mistake would also show in the date of
    // the customer.
    exec(QStringLiteral(
        "insert into kontrahent (id, nazwa, datafaktajent) values (5, 'Firma', '2020-01-01'), (6, 'Inna', null);"
        "insert into nagldokrozch (id, typdok, data, kontrahid, dotyczydokid, standokumentu, dodid) values "
        "(60, 1, '2026-03-01', 5, 0, 0, 0), "
        "(61, 3, '2026-02-10', 5, 60, 8 + 16, 0), (62, 3, '2026-02-03', 5, 60, 8, 0), "
        "(63, 3, '2026-02-01', 6, 60, 8, 0), (64, 3, '2026-02-01', 5, 99, 8, 0), "
        "(65, 29, '2026-02-01', 5, 60, 8, 0)"));
    // A fixed clock makes "today" a date the test can name.
    test::ManualClock clock(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
    TeFakturaSprzedazy f;
    ASSERT_TRUE(f.Wczytaj(db(), 60));
    {
        db::Transaction tr(db());
        sales::ZwolnijWZFaktury(f, clock);
        ASSERT_TRUE(tr.commit());
    }
    // Freeing sets the link to 0 and takes 8 out of the state while the other bits stay: 24
    // becomes 16 and 8 becomes 0.
    EXPECT_EQ(rows("select id, dotyczydokid, standokumentu from nagldokrozch where id > 60 order by id"),
              "61 0 16 | 62 0 0 | 63 60 8 | 64 99 8 | 65 60 8");
    // The earliest date among the freed notes, 02-03 rather than 02-10.
    EXPECT_EQ(rows("select datafaktajent::date from kontrahent where id = 5"), "2026-02-03");

    // Nothing left to free: today.
    sales::ZwolnijWZFaktury(f, clock);
    EXPECT_EQ(rows("select datafaktajent::date from kontrahent where id = 5"), "2026-03-05");

    // A document not stored yet touches nothing.
    TeFakturaSprzedazy n = nowa();
    // Customer 6 is set so that a date written by mistake would have somewhere to go; the null
    // shows that none was.
    n.Naglowek().setValue(QStringLiteral("kontrahid"), 6);
    sales::ZwolnijWZFaktury(n, clock);
    EXPECT_EQ(rows("select datafaktajent from kontrahent where id = 6"), "null");
}

TEST_F(EFakturaSprzedazyTest, InformationLinesGoToTheRowOfTheHeadersId)
{
    exec(QStringLiteral("insert into nagldokrozch (id, typdok, data, kontrahid, dodid) values "
                        "(70, 1, '2026-01-05', 0, 0), (71, 1, '2026-01-05', 0, 0)"));
    TeFakturaSprzedazy f;
    ASSERT_TRUE(f.Wczytaj(db(), 70));
    f.Info1 = QStringLiteral("Zlecenie 12");
    f.ZapiszUwagi();
    // The row is made on the first save, with "." in uwagi and null for the line that was not set.
    EXPECT_EQ(rows("select id, uwagi, uwagi1, uwagi2 from dodnagrozch"), "70 . Zlecenie 12 null");
    f.Info2 = QStringLiteral("Auto zastępcze");
    // A second save changes the same row: the query has no condition and still finds one.
    f.ZapiszUwagi();
    EXPECT_EQ(rows("select id, uwagi1, uwagi2 from dodnagrozch"), "70 Zlecenie 12 Auto zastępcze");

    TeFakturaSprzedazy znow;
    ASSERT_TRUE(znow.Wczytaj(db(), 70));
    EXPECT_EQ(znow.Info1, QStringLiteral("Zlecenie 12"));
    EXPECT_EQ(znow.Info2, QStringLiteral("Auto zastępcze"));

    // Blank lines write nothing; a line too long for its column is refused
    // and leaves the row and the caller's transaction as they were.
    TeFakturaSprzedazy druga;
    ASSERT_TRUE(druga.Wczytaj(db(), 71));
    druga.Info1 = QStringLiteral("   ");
    // Writing nothing counts as success.
    EXPECT_TRUE(druga.ZapiszUwagi());
    EXPECT_EQ(rows("select count(*) from dodnagrozch where id = 71"), "0");
    db::Transaction tr(db());
    znow.Info1 = QString(300, QLatin1Char('x'));
    // The refusal is told to the caller.
    QString blad;
    EXPECT_FALSE(znow.ZapiszUwagi(&blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(znow.BladUwag(), blad);
    // PostgreSQL refuses further statements after one has failed in a transaction. That this
    // update works and is committed shows that the refusal did not reach the transaction of the
    // caller.
    exec(QStringLiteral("update nagldokrozch set nrdok = 'FV 1' where id = 70"));
    ASSERT_TRUE(tr.commit());
    EXPECT_EQ(rows("select uwagi1 from dodnagrozch where id = 70"), "Zlecenie 12");
    EXPECT_EQ(rows("select nrdok from nagldokrozch where id = 70"), "FV 1");
}

// ---- Both table sets: the station's own tables and the dispenser owner's
// (...CPN). Each test runs once per set; rows of the other set with the same
// keys lie beside them and must stay as they are.

namespace {

using db::StorageState::Loaded;
using db::StorageState::Modified;
using db::StorageState::New;

// The parameter picks the table set: 0 for the station, 1 for the owner. SetUp puts the receipts
// in that set alone; tests that need rows in the other set add them through inne() and compare
// them afterwards. SQL is written once with placeholders and filled in by sql().
class EFakturaObuZestawowTest : public test::StationDatabaseTest, public ::testing::WithParamInterface<qint16>
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addGoods(db(), {.ID = 10, .Nazwa = "ON", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = "Kawa", .TypPozTow = 2});
        exec(QStringLiteral("delete from formplat"));
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Karta", .Typ = 3});
        // Receipts 777 (2 coffees at 5.00) and 778 (3 coffees at 5.00, one
        // at 4.50 before discount 5.00) in this set's tables.
        const struct
        {
            // The receipt number also serves as the transaction header ID (NaglTrID), which is why
            // 777 and 778 turn up later as nagltrid.
            qint32 linia, numer;
            const char *ilosc;
            qint32 poz, cena, przed, kwota;
        } linie[] = {{800, 777, "2", 700, 500, 500, 1000},
                     {802, 778, "3", 702, 500, 500, 1500},
                     {804, 778, "1", 703, 450, 500, 450}};
        for (const auto &l : linie) {
            test::addTransactionLine(db(), {.ID = l.linia, .Numer = l.numer, .PozTowID = 11,
                                            .Data = test::DT("2026-01-04"), .TypDok = 12, .Ilosc = test::C(l.ilosc)},
                                     tab().PozTrSprz);
            test::addSalesPosition(db(), {.ID = l.poz, .PozTransakcID = l.linia, .PozTowID = 11, .PozTowNazwa = "Kawa",
                                          .Ilosc = test::C(l.ilosc), .VatWartProc = 2300, .VatSymbol = 1,
                                          .CenaJed = l.cena, .JedSprzedId = 2, .Lp = 1, .Kwota = l.kwota,
                                          .CenaJednPrzedRabatem = l.przed, .NaglTrID = l.numer},
                                   tab().PozDokRozch);
        }
        test::addContractor(db(), {.ID = 5, .Nazwa = "Firma"});
        // Both date columns start from the same day, so a change shows which of the two was
        // written.
        exec(QStringLiteral("update kontrahent set datafaktajent = '2020-01-01', datafaktcpn = '2020-01-01'"));
    }

    qint16 wlasciciel() const { return GetParam(); }
    // This set's tables, and the other set's.
    static test::SalesTables zestaw(qint16 w) { return w == 0 ? test::SalesTables{} : test::SalesTables::owner(); }
    test::SalesTables tab() const { return zestaw(wlasciciel()); }
    test::SalesTables inne() const { return zestaw(qint16(1 - wlasciciel())); }
    // Puts the table names of the given set in place of $NAGL, $POZ and $TR. Values are not
    // escaped here, so the text must be complete SQL.
    QString sql(const char *text, const test::SalesTables &t) const
    {
        return QString::fromUtf8(text)
            .replace(QStringLiteral("$NAGL"), t.NaglDokRozch)
            .replace(QStringLiteral("$POZ"), t.PozDokRozch)
            .replace(QStringLiteral("$TR"), t.PozTrSprz);
    }
    // Reads from the set under test; for the other set the tests call rows(sql(..., inne())).
    std::string w(const char *text) { return rows(sql(text, tab())); }

    // Invoice 50 of customer 5 in this set with the given stored positions
    // (coffees, unit 2, 23 %).
    struct Poz
    {
        qint32 id, lp;
        const char *ilosc;
        qint32 cena, przed, kwota;
    };
    // Stores the header and positions directly, past the class under test, so that a loaded
    // document starts from known rows. The header total is not set here.
    void faktura(std::initializer_list<Poz> pozycje)
    {
        test::addSalesHeader(db(), {.ID = 50, .TypDok = 1, .Data = test::DT("2026-01-05"), .KontrahID = 5},
                             tab().NaglDokRozch);
        for (const Poz &p : pozycje)
            test::addSalesPosition(db(), {.ID = p.id, .NaglDokRozchID = 50, .PozTowID = 11, .PozTowNazwa = "Kawa",
                                          .Ilosc = test::C(p.ilosc), .VatWartProc = 2300, .VatSymbol = 1,
                                          .CenaJed = p.cena, .JedSprzedId = 2, .Lp = qint16(p.lp), .Kwota = p.kwota,
                                          .CenaJednPrzedRabatem = p.przed},
                                   tab().PozDokRozch);
    }
    // Returns a document even when loading fails, because EXPECT does not stop the test; the
    // checks that follow then fail as well.
    TeFakturaSprzedazy wczytaj(qint32 id = 50)
    {
        TeFakturaSprzedazy f;
        QString blad;
        EXPECT_TRUE(f.InitID(db(), wlasciciel(), id, &blad)) << blad.toStdString();
        EXPECT_EQ(f.Wlasciciel(), wlasciciel());
        return f;
    }
    // A failed ASSERT leaves this function but not the calling test, which goes on with its next
    // step.
    void zapisz(TeFakturaSprzedazy &f)
    {
        QString blad;
        ASSERT_TRUE(f.Update(&blad)) << blad.toStdString();
    }
    // Writes "ID Lp quantity value state" for each position. In the state, 1 is Loaded, 2 is
    // Modified and 8 is New, so the strings also tell which rows a save will have to write.
    static std::string pozycje(const TeFakturaSprzedazy &f)
    {
        std::string s;
        for (const TePozFakturySprzedazy &p : f.Pozycje())
            s += (s.empty() ? "" : " | ") + std::to_string(p.ID) + " " + std::to_string(p.Lp) + " "
                 + p.Ilosc.toDecimalString(0).toStdString() + " " + std::to_string(p.Wartosc) + " "
                 + std::to_string(p.State);
        return s;
    }
};

// Names the two runs. GoogleTest needs these names to be unique and made of letters, digits and
// underscores.
std::string nazwaZestawu(const ::testing::TestParamInfo<qint16> &i)
{
    return i.param == 0 ? "Stacja" : "CPN";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Zestawy, EFakturaObuZestawowTest, ::testing::Values(qint16(0), qint16(1)), nazwaZestawu);

TEST_P(EFakturaObuZestawowTest, NumberingTakesStoredPositionsByIdThenNewOnesAsAdded)
{
    // Both rows have Lp 1 and the higher ID is inserted first, so neither Lp nor the order of
    // inserting settles the numbering.
    faktura({{12, 1, "1", 500, 500, 500}, {10, 1, "2", 500, 500, 1000}});
    TeFakturaSprzedazy f = wczytaj();
    // Read in their printed order: Lp, then ID.
    EXPECT_EQ(pozycje(f), "10 1 2 1000 1 | 12 1 1 500 1");
    for (const char *nazwa : {"Pierwsza", "Druga"}) {
        TePozFakturySprzedazy p;
        p.PozTowID = 11;
        p.Nazwa = QString::fromUtf8(nazwa);
        // The same Lp as the stored rows, so that the new positions depend on the numbering to get
        // 3 and 4.
        p.Lp = 1;
        p.Ilosc = Currency::fromInt(1);
        p.CenaJedn = p.CenaPrzedRabatem = p.Wartosc = 100;
        f.AddPoz(p);
    }
    f.NumerujPozycje();
    // 10 keeps its number and stays unwritten; 12 and the new ones follow.
    EXPECT_EQ(pozycje(f), "10 1 2 1000 1 | 12 2 1 500 2 | -1 3 1 100 8 | -2 4 1 100 8");
    zapisz(f);
    EXPECT_EQ(w("select lp, poztownazwa, cenajed, kwota from $POZ where nagldokrozchid = 50 order by lp"),
              "1 Kawa 500 1000 | 2 Kawa 500 500 | 3 Pierwsza 100 100 | 4 Druga 100 100");
    EXPECT_EQ(rows(sql("select count(*) from $POZ where nagldokrozchid = 50", inne())), "0");
    // Saving replaces the temporary IDs by those of the rows and marks the positions as loaded, so
    // another save has no reason to write them again.
    for (const TePozFakturySprzedazy &p : f.Pozycje()) {
        EXPECT_GT(p.ID, 0);
        EXPECT_EQ(p.State, Loaded);
    }
    // Loading afresh gives the same string, so memory and tables agree after the save, states
    // included.
    EXPECT_EQ(pozycje(wczytaj()), pozycje(f));
}

TEST_P(EFakturaObuZestawowTest, AReceiptMergedIntoAStoredPositionSurvivesUpdate)
{
    // Position 710 came from receipt 777 before.
    faktura({{710, 1, "2", 500, 500, 1000}});
    TeFakturaSprzedazy f = wczytaj();
    // 2 + 3 = 5 coffees and 1000 + 1500 = 2500. The merged position turns from Loaded to Modified,
    // which is what makes the save write it.
    EXPECT_TRUE(sales::DodajParagonDoFaktury(f, 778));
    // Three coffees at 5.00 join 710; the one at 4.50 is a position of its own.
    EXPECT_EQ(pozycje(f), "710 1 5 2500 2 | -1 0 1 450 8");
    // The new position still has Lp 0 here and is stored with 2, so Update numbers the positions
    // itself.
    zapisz(f);
    // The merged row keeps its ID and gets no receipt header (0), while the position copied from
    // the receipt carries 778.
    EXPECT_EQ(w("select id = 710, lp, poztowid, ilosc, cenajed, cenajednprzedrabatem, jedsprzedid, kwota, "
                "coalesce(nagltrid, 0) from $POZ where nagldokrozchid = 50 order by lp"),
              "true 1 11 5.0000 500 500 2 2500 0 | false 2 11 1.0000 450 500 2 450 778");
    TeFakturaSprzedazy znow = wczytaj();
    EXPECT_EQ(pozycje(znow), pozycje(f));
    // The receipt's own lines and positions are not touched.
    EXPECT_EQ(w("select id, ilosc, coalesce(nagldokrozchid, 0) from $POZ where id in (700, 702, 703) order by id"),
              "700 2.0000 0 | 702 3.0000 0 | 703 1.0000 0");
}

TEST_P(EFakturaObuZestawowTest, TakingReceiptsOutLeavesTheOthersAndDeletesAnEmptiedPosition)
{
    // 710: the coffees of 777 and 778 at 5.00; 711: the one at 4.50 of 778.
    faktura({{710, 1, "5", 500, 500, 2500}, {711, 2, "1", 450, 500, 450}});
    TeFakturaSprzedazy f = wczytaj();
    // 5 - 2 = 3 coffees at 5.00 remain. Receipt 777 has nothing at 4.50, so 711 keeps state 1 and
    // need not be written.
    EXPECT_TRUE(sales::UsunParagonZFaktury(f, 777));
    EXPECT_EQ(pozycje(f), "710 1 3 1500 2 | 711 2 1 450 1");
    zapisz(f);
    EXPECT_EQ(w("select id, ilosc, kwota from $POZ where nagldokrozchid = 50 order by id"),
              "710 3.0000 1500 | 711 1.0000 450");

    // Receipt 778 takes the last 3 and the single one at 4.50. Both rows still exist at this
    // point; their IDs wait in UsunietePozycje until the save deletes them and empties that list.
    EXPECT_TRUE(sales::UsunParagonZFaktury(f, 778));
    EXPECT_EQ(pozycje(f), "");
    EXPECT_EQ(f.UsunietePozycje(), (QList<qint32>{710, 711}));
    zapisz(f);
    EXPECT_EQ(w("select count(*) from $POZ where nagldokrozchid = 50"), "0");
    EXPECT_TRUE(f.UsunietePozycje().isEmpty());
    // An invoice left without positions keeps its header.
    EXPECT_EQ(w("select count(*) from $NAGL where id = 50"), "1");
}

TEST_P(EFakturaObuZestawowTest, VatIsWorkedOutOncePerRateFromTheGrossSum)
{
    TeFakturaSprzedazy pusta;
    ASSERT_TRUE(pusta.InitNew(db(), wlasciciel()));
    sales::PrzeliczSumyFaktury(pusta);
    EXPECT_EQ(pusta.Naglowek().integer(QStringLiteral("razemwartosc")), 0);
    EXPECT_EQ(pusta.Naglowek().integer(QStringLiteral("razemvat")), 0);
    EXPECT_EQ(pusta.Naglowek().integer(QStringLiteral("razemrabat")), 0);
    EXPECT_TRUE(pusta.StawkiVAT().isEmpty());
    // With no positions there is no group to build, in this summary as in the full recalculation
    // above.
    pusta.ZestawienieVAT();
    EXPECT_TRUE(pusta.StawkiVAT().isEmpty());

    // Four times 25.00 at 23 % and at 8 %: 467 and 185 each, 1870 and 741
    // together. Symbol 4 has 5 % on its first position and 23 % on its
    // second, whose stored value (10.00) lags behind its price (12.00).
    test::addSalesHeader(db(), {.ID = 50, .TypDok = 1, .Data = test::DT("2026-01-05"), .KontrahID = 5,
                                .RazemWartosc = 1},
                         tab().NaglDokRozch);
    const struct
    {
        qint16 symbol, stawka;
        qint32 cena, kwota;
    } wiersze[] = {{1, 2300, 2500, 2500}, {2, 800, 2500, 2500}, {1, 2300, 2500, 2500}, {2, 800, 2500, 2500},
                   {1, 2300, 2500, 2500}, {2, 800, 2500, 2500}, {1, 2300, 2500, 2500}, {2, 800, 2500, 2500},
                   {4, 500, 1000, 1000},  {4, 2300, 1200, 1000}};
    qint16 lp = 0;
    for (const auto &r : wiersze) {
        ++lp;
        // IDs run from 901 to 910, because lp is raised before use. 910 is the row whose stored
        // value differs from its price.
        test::addSalesPosition(db(), {.ID = 900 + lp, .NaglDokRozchID = 50, .PozTowID = 11,
                                      .Ilosc = Currency::fromInt(1), .VatWartProc = r.stawka, .VatSymbol = r.symbol,
                                      .CenaJed = r.cena, .Lp = lp, .Kwota = r.kwota},
                               tab().PozDokRozch);
    }
    // Writes "symbol rate gross VAT" for each group, in the order of the list.
    auto kubelki = [](const TeFakturaSprzedazy &f) {
        std::string s;
        for (const sales::TSumaStawkiVAT &b : f.StawkiVAT())
            s += (s.empty() ? "" : " | ") + std::to_string(b.VatSymbol) + " " + std::to_string(b.VatWartProc) + " "
                 + std::to_string(b.Brutto) + " " + std::to_string(b.VAT);
        return s;
    };
    TeFakturaSprzedazy f = wczytaj();
    // Groups the stored values without recalculating them: symbol 4 has 1000 + 1000 = 2000, and
    // 2000 * 5 / 105 = 95. The header total of 1 is plainly wrong, so it would show if this call
    // wrote it.
    f.ZestawienieVAT();
    EXPECT_EQ(kubelki(f), "1 2300 10000 1870 | 2 800 10000 741 | 4 500 2000 95");
    // The stored values as they were: nothing else changes.
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemwartosc")), 1);
    for (const TePozFakturySprzedazy &p : f.Pozycje())
        EXPECT_EQ(p.State, Loaded) << p.ID;

    // Works the values out from the prices first: 1000 + 1200 = 2200 for symbol 4, and 2200 * 5 /
    // 105 = 105. The header VAT is the sum of the groups: 1870 + 741 + 105 = 2716.
    sales::PrzeliczSumyFaktury(f);
    EXPECT_EQ(kubelki(f), "1 2300 10000 1870 | 2 800 10000 741 | 4 500 2200 105");
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemwartosc")), 22200);
    EXPECT_EQ(f.Naglowek().integer(QStringLiteral("razemvat")), 2716);
    // Recalculating marks just the position whose value changed, 910 from 1000 to 1200.
    for (const TePozFakturySprzedazy &p : f.Pozycje())
        EXPECT_EQ(p.State, p.ID == 910 ? Modified : Loaded) << p.ID;
    zapisz(f);
    EXPECT_EQ(w("select razemwartosc, razemvat from $NAGL where id = 50"), "22200 2716");
    EXPECT_EQ(w("select kwota from $POZ where id = 910"), "1200");
}

TEST_P(EFakturaObuZestawowTest, FreeingDeliveryNotesWorksOnItsOwnSetAndItsOwnDate)
{
    // The same IDs go into both sets, so an update aimed at the wrong table would find matching
    // rows there. Note 64 has the earliest date but points at document 99.
    const char *wz = "insert into $NAGL (id, typdok, data, kontrahid, dotyczydokid, standokumentu, dodid) values "
                     "(60, 1, '2026-03-01', 5, 0, 0, 0), "
                     "(61, 3, '2026-02-10', 5, 60, 8 + 16, 0), (62, 3, '2026-02-03', 5, 60, 8, 0), "
                     "(63, 3, '2026-02-01', 6, 60, 8, 0), (64, 3, '2026-01-01', 5, 99, 8, 0)";
    exec(sql(wz, tab()));
    exec(sql(wz, inne()));
    test::ManualClock clock(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
    TeFakturaSprzedazy f = wczytaj(60);
    {
        db::Transaction tr(db());
        sales::ZwolnijWZFaktury(f, clock);
        ASSERT_TRUE(tr.commit());
    }
    const char *stan = "select id, dotyczydokid, standokumentu from $NAGL where id > 60 order by id";
    EXPECT_EQ(w(stan), "61 0 16 | 62 0 0 | 63 60 8 | 64 99 8");
    // In the other set the state of 61 is still 8 + 16 = 24 and the links to 60 remain.
    EXPECT_EQ(rows(sql(stan, inne())), "61 60 24 | 62 60 8 | 63 60 8 | 64 99 8");
    const char *daty = "select datafaktajent::date, datafaktcpn::date from kontrahent where id = 5";
    // The station set dates datafaktajent and the owner set datafaktcpn; the other column keeps
    // its starting date.
    EXPECT_EQ(rows(daty), wlasciciel() == 0 ? "2026-02-03 2020-01-01" : "2020-01-01 2026-02-03");

    // Nothing left to free: today.
    sales::ZwolnijWZFaktury(f, clock);
    EXPECT_EQ(rows(daty), wlasciciel() == 0 ? "2026-03-05 2020-01-01" : "2020-01-01 2026-03-05");
}

TEST_P(EFakturaObuZestawowTest, DetachingReceiptsClearsTheLinksOfItsSetOnly)
{
    test::addSalesHeader(db(), {.ID = 60, .TypDok = 1, .Data = test::DT("2026-03-01"), .KontrahID = 5},
                         tab().NaglDokRozch);
    const char *linki = "update $TR set dokwtornyid = case when id = 804 then 61 else 60 end";
    exec(sql(linki, tab()));
    exec(sql("insert into $TR (id, numer, typdok, dokwtornyid) values (800, 777, 12, 60)", inne()));
    TeFakturaSprzedazy f = wczytaj(60);
    sales::OdlaczParagonyOdFaktury(f);
    const char *stan = "select id, dokwtornyid from $TR order by id";
    EXPECT_EQ(w(stan), "800 0 | 802 0 | 804 61");
    EXPECT_EQ(rows(sql(stan, inne())), "800 60");
}

TEST_P(EFakturaObuZestawowTest, ANewInvoiceChangesNothing)
{
    // Note 61 is not linked to a document, so its dotyczydokid is 0, the same number as the ID of
    // a document not stored yet. An update that looked for ID 0 would match it and take the 8 out
    // of its state.
    exec(sql("insert into $NAGL (id, typdok, data, kontrahid, dotyczydokid, standokumentu, dodid) values "
             "(61, 3, '2026-02-10', 5, 0, 8, 0)",
             tab()));
    // For the same reason the receipt lines have link 0 and would match as well.
    exec(sql("update $TR set dokwtornyid = 0", tab()));
    TeFakturaSprzedazy n;
    ASSERT_TRUE(n.InitNew(db(), wlasciciel()));
    EXPECT_EQ(n.ID(), 0);
    n.Naglowek().setValue(QStringLiteral("kontrahid"), 5);
    // Takes the notes, the receipt lines and both customer dates as one text, to be compared
    // before and after the calls.
    const auto obraz = [this] {
        return w("select id, dotyczydokid, standokumentu from $NAGL order by id") + " / "
               + w("select id, dokwtornyid from $TR order by id") + " / "
               + rows("select datafaktajent, datafaktcpn from kontrahent");
    };
    const std::string przed = obraz();
    test::ManualClock clock(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
    sales::ZwolnijWZFaktury(n, clock);
    sales::OdlaczParagonyOdFaktury(n);
    EXPECT_EQ(obraz(), przed);
}

TEST_P(EFakturaObuZestawowTest, PositionsComeInTheSharedAndThePrivateModeOnly)
{
    faktura({{710, 1, "2", 500, 500, 1000}});
    // Table code 18 belongs to the station. The owner set uses 44 for such an invoice, so there
    // the same DokID finds no payment.
    test::addDocumentPayment(db(), {.DokID = 50, .TableDok = 18, .FormaPlID = 3, .Kwota = test::C("10"),
                                    .TerminPl = 14});
    const struct
    {
        qint32 tryb;
        const char *pozycje;
    } przypadki[] = {{db::StorageAccessMode::Shared, "710 1 2 1000 1"},
                     {db::StorageAccessMode::Private, "710 1 2 1000 1"},
                     {db::StorageAccessMode::None, ""}};
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.tryb);
        TeFakturaSprzedazy f;
        QString blad;
        // Loading succeeds in the None mode too, but leaves the positions out. The payment list
        // does not depend on the mode, as the checks below expect it in the three cases.
        ASSERT_TRUE(f.InitIDMode(db(), wlasciciel(), 50, c.tryb, &blad)) << blad.toStdString();
        EXPECT_EQ(f.AccessMode(), c.tryb);
        EXPECT_EQ(pozycje(f), c.pozycje);
        // Payment rows under the document's ID are the station's.
        EXPECT_EQ(f.MaFormyPl(), wlasciciel() == 0);
        EXPECT_EQ(f.TerminPlatnosci(), wlasciciel() == 0 ? 14 : 0);
    }
    TeFakturaSprzedazy p;
    ASSERT_TRUE(p.InitIDPrivate(db(), wlasciciel(), 50));
    EXPECT_EQ(p.AccessMode(), db::StorageAccessMode::Private);
    TeFakturaSprzedazy brak;
    QString blad;
    // A missing document is reported by the return value and a message with its ID.
    EXPECT_FALSE(brak.InitID(db(), wlasciciel(), 51, &blad));
    EXPECT_EQ(blad, QStringLiteral("Nie znaleziono dokumentu 51."));
}

TEST_P(EFakturaObuZestawowTest, InsertStoresTheWholeInvoiceInItsSet)
{
    TeFakturaSprzedazy f;
    ASSERT_TRUE(f.InitNew(db(), wlasciciel()));
    sales::TDokRekord &h = f.Naglowek();
    h.setValue(QStringLiteral("typdok"), 1);
    h.setValue(QStringLiteral("nrdok"), QStringLiteral("FV 7/26"));
    h.setValue(QStringLiteral("data"), test::DT("2026-01-05"));
    h.setValue(QStringLiteral("kontrahid"), 5);
    // The two receipts make two positions: 5 coffees at 5.00, joined from both, and 1 at 4.50.
    EXPECT_TRUE(sales::DodajParagonDoFaktury(f, 777));
    EXPECT_TRUE(sales::DodajParagonDoFaktury(f, 778));
    sales::PrzeliczSumyFaktury(f);
    // The payment equals the total of 2950 hundredths. Its VAT is stored beside it as 5.52, since
    // 2950 * 23 / 123 = 552.
    f.FormyPl().AddFormPlat(1, test::C("29.5"), 0);
    f.Info1 = QStringLiteral("Zlecenie 12");
    QString blad;
    // Stores header, positions, payments and information lines in one call. Positions are numbered
    // on the way, as nothing was numbered before.
    ASSERT_TRUE(f.Insert(&blad)) << blad.toStdString();
    const qint32 id = f.ID();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(f.BladUwag().isEmpty());
    const QString ids = QString::number(id);
    EXPECT_EQ(w("select nrdok, razemwartosc, razemvat, kontrahid from $NAGL where id = (select max(id) from $NAGL)"),
              "FV 7/26 2950 552 5");
    EXPECT_EQ(w("select max(id) from $NAGL"), ids.toStdString());
    EXPECT_EQ(rows(sql("select count(*) from $NAGL", inne())), "0");
    // The joined position keeps the header of the first receipt, 777, though it also holds the
    // coffees of 778.
    EXPECT_EQ(rows(sql(QStringLiteral("select lp, ilosc, cenajed, kwota, nagltrid, poztransakcid from $POZ "
                                      "where nagldokrozchid = %1 order by lp")
                           .arg(id)
                           .toUtf8()
                           .constData(),
                       tab())),
              "1 5.0000 500 2500 777 0 | 2 1.0000 450 450 778 0");
    // Payments of both sets share the table fpldok, so this code tells whose document a dokid
    // means.
    const int kod = wlasciciel() == 0 ? 18 : 44;
    EXPECT_EQ(rows(QStringLiteral("select tabledok, formaplid, kwota, kwotavat from fpldok where dokid = %1").arg(id)),
              std::to_string(kod) + " 1 29.5000 5.5200");
    EXPECT_EQ(rows(QStringLiteral("select uwagi, uwagi1 from dodnagrozch where id = %1").arg(id)), ". Zlecenie 12");
    for (const TePozFakturySprzedazy &p : f.Pozycje())
        EXPECT_EQ(p.State, Loaded);

    TeFakturaSprzedazy znow = wczytaj(id);
    EXPECT_EQ(pozycje(znow), pozycje(f));
    EXPECT_EQ(znow.Info1, QStringLiteral("Zlecenie 12"));
}

TEST_P(EFakturaObuZestawowTest, AReceiptsPaymentRowsTakeTheReceiptsTableCode)
{
    // Types 1 and 3 share a code within a set; type 12, the receipt, has one of its own.
    const struct
    {
        qint16 typ;
        int stacja, cpn;
    } przypadki[] = {{1, 18, 44}, {3, 18, 44}, {12, 104, 105}};
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.typ);
        TeFakturaSprzedazy f;
        ASSERT_TRUE(f.InitNew(db(), wlasciciel()));
        f.Naglowek().setValue(QStringLiteral("typdok"), c.typ);
        f.Naglowek().setValue(QStringLiteral("razemwartosc"), 1000);
        f.FormyPl().AddFormPlat(3, test::C("10"), 0);
        QString blad;
        ASSERT_TRUE(f.Insert(&blad)) << blad.toStdString();
        EXPECT_EQ(rows(QStringLiteral("select tabledok, kwota from fpldok where dokid = %1").arg(f.ID())),
                  std::to_string(wlasciciel() == 0 ? c.stacja : c.cpn) + " 10.0000");
        // Clears the payments so that the count after the loop can expect 0.
        exec(QStringLiteral("delete from fpldok"));
    }
    // Without a payment list nothing is written.
    TeFakturaSprzedazy bez;
    ASSERT_TRUE(bez.InitNew(db(), wlasciciel()));
    ASSERT_TRUE(bez.Insert());
    EXPECT_EQ(rows("select count(*) from fpldok"), "0");
}

TEST_P(EFakturaObuZestawowTest, AFailedSaveWritesNothingAndKeepsTheDocumentAsItWas)
{
    // Lp 5 and 6 would become 1 and 2 on a save, so numbering left behind by a failed one would be
    // visible in the position string.
    faktura({{710, 5, "2", 500, 500, 1000}, {711, 6, "1", 450, 500, 450}});
    TeFakturaSprzedazy f = wczytaj();
    // Position 710 grows to 2 + 2 = 4, and deleting index 1 puts 711 on the list for deletion. The
    // failing save thus has an update and a deletion outstanding.
    EXPECT_TRUE(sales::DodajParagonDoFaktury(f, 777));
    f.DeletePoz(1);
    // A number too long for its column fails the header's write.
    f.Naglowek().setValue(QStringLiteral("nrdok"), QString(300, QLatin1Char('9')));
    const std::string przed = pozycje(f);
    const std::string wiersze = w("select id, lp, ilosc from $POZ where nagldokrozchid = 50 order by id");
    db::Transaction tr(db());
    // Work of the caller in the same transaction, done before the failure; it must survive it.
    exec(QStringLiteral("update kontrahent set nazwa = 'Zmieniona' where id = 5"));
    QString blad;
    EXPECT_FALSE(f.Update(&blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(pozycje(f), przed);
    // The deletion is still to be done, so the ID may not be forgotten when the save fails.
    EXPECT_EQ(f.UsunietePozycje(), QList<qint32>{711});
    // The caller's own work goes on.
    ASSERT_TRUE(tr.commit());
    EXPECT_EQ(rows("select nazwa from kontrahent where id = 5"), "Zmieniona");
    EXPECT_EQ(w("select id, lp, ilosc from $POZ where nagldokrozchid = 50 order by id"), wiersze);

    // Mended, the same object saves.
    f.Naglowek().setValue(QStringLiteral("nrdok"), QStringLiteral("FV 1"));
    // The pending changes now go through: 711 is deleted, and 710 is stored with quantity 4 and
    // number 1.
    zapisz(f);
    EXPECT_EQ(w("select id, lp, ilosc from $POZ where nagldokrozchid = 50 order by id"), "710 1 4.0000");

    // A new document that fails keeps its temporary IDs.
    TeFakturaSprzedazy n;
    ASSERT_TRUE(n.InitNew(db(), wlasciciel()));
    EXPECT_TRUE(sales::DodajParagonDoFaktury(n, 777));
    n.Naglowek().setValue(QStringLiteral("nrdok"), QString(300, QLatin1Char('9')));
    EXPECT_FALSE(n.Insert(&blad));
    EXPECT_EQ(n.ID(), 0);
    // ID -1, Lp 0 and state 8 are as they were before the attempt, so a later Insert would still
    // see a new position.
    EXPECT_EQ(pozycje(n), "-1 0 2 1000 8");
    // Just invoice 50 is there; the failed document left no header behind.
    EXPECT_EQ(w("select count(*) from $NAGL"), "1");
}
