/*
 * Drives the fuel receipt from its first fill to the saved document, and checks the positions in
 * memory, the rows written and the messages shown. start() builds a fresh module with a fake view,
 * and dodaj() queues a dialog answer and adds one fill with it. Fills of the same goods share one
 * position. Zatwierdz then checks the header, asks the user, writes header, positions, lots and
 * tank stocks as one unit, and prints afterwards. Settings are written to reg before the start()
 * that is to see them. Stored quantities are in hundredths, so 1000 litres are 100 000.
 */
#include "fuel/dostawapaliwa.h"

#include "core/log/debugut.h"
#include "fakedostawa.h"
#include "sales/fakedystrybutory.h"
#include "sales/pzliczniki.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::fuel {
namespace {

// Tanks 1 and 2 (warehouses 11, 12) hold ON (goods 1), tank 3 (warehouse 13)
// PB (goods 2); goods 3 is a fuel sold in a unit 10 times its purchase unit.
class DostawaPaliwaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so the rest has to be
        // skipped here.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        // Repeated in TearDown, so that numbering settings do not pass from one test to the next.
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        clock.setNow(QDate(2024, 3, 5), QTime(10, 0));
        gen = db::TDokNrGen::CreateSession(db(), &clock);
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Tank 1 starts with 100 so that a stock raised by a delivery differs from one overwritten
        // by it. Tank 4 shares warehouse 11 with tank 1 but holds goods 3.
        exec(QStringLiteral(
            "insert into miary (id, nazwaskr) values (1, 'L'), (2, 'HL');"
            "insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) values (9, 2, 1, 'hl', 10);"
            "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"
            "insert into magazyny (id, nazwa, nr, typ) values (11, 'Zb1', '1', 1), (12, 'Zb2', '2', 1), (13, 'Zb3', '3', 1);"
            "insert into zbiornik (id, magazynid, poztowid, stanakt, stanmax) values "
            "(1, 11, 1, 100, 5000000), (2, 12, 1, 0, 5000000), (3, 13, 2, 0, 5000000), (4, 11, 3, 0, 5000000)"));
        test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .KodKresk = "590", .CenaSprzedazy = 650, .CenaZakupu = C("500"),
                              .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 91, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 2, .Nazwa = "PB", .CenaSprzedazy = 700, .CenaZakupu = C("550"), .JednZakupuID = 1,
                              .JednSprzedID = 1, .VATID = 91, .TypPozTow = 1});
        // Bought in unit 2 and sold in unit 1 through relation 9, whose size is 10: a quantity of
        // 1 bought is 10 sold.
        test::addGoods(db(), {.ID = 3, .Nazwa = "Olej", .CenaSprzedazy = 100, .CenaZakupu = C("40"), .JednZakupuID = 2,
                              .JednSprzedID = 1, .RelJedZJedSpID = 9, .VATID = 91, .TypPozTow = 1});
    }
    // The module goes first because its environment holds bare pointers to the generator, the
    // settings and the manager.
    void TearDown() override
    {
        modul.reset();
        gen.reset();
        reg.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }

    // Returned by value, so a test can replace one hook and build its own module from the copy.
    // The pointers lead to members of the fixture, which must outlive the module.
    TDostawaPaliwaSrodowisko srodowisko()
    {
        TDostawaPaliwaSrodowisko e;
        e.Manager = &manager;
        e.Pool = pool.get();
        e.Sesja = db();
        e.Globalne = reg.get();
        e.Zegar = &clock;
        e.NrGen = gen.get();
        e.Centrala = &centrala;
        e.TerminalID = 4;
        e.UzytkownikID = 77;
        e.Drukuj = [this](quint16 szablon, qint32 id) {
            wydruki << QStringLiteral("%1:%2").arg(szablon).arg(id);
            return 0;
        };
        e.LogSENT = [this](const QString &t) { logSent << t; };
        return e;
    }
    // Each call drops the previous module with its unsaved fills, and widok moves to the new view.
    // Saved rows and settings stay, so later counts in a test include earlier receipts.
    void start(quint8 rodzaj = 0, quint8 rodzajStacji = 0)
    {
        auto w = std::make_unique<FakeWidok>();
        widok = w.get();
        widok->dostawca = dostawca;
        TDostawaPaliwaSrodowisko e = srodowisko();
        e.RodzajStacji = rodzajStacji;
        modul = std::make_unique<TModDostawaPaliwa>(e, std::move(w), rodzaj);
        modul->Uruchom();
    }
    // Mirrors the tanks inserted in SetUp. For example zb(2) gives warehouse 12 with goods 1, and
    // zb(4) gives warehouse 11 with goods 3.
    static TZbiornikDostawy zb(qint32 id)
    {
        TZbiornikDostawy z;
        z.ZbiornikID = id;
        z.MagazynID = id == 4 ? 11 : 10 + id;
        z.PozTowID = id == 3 ? 2 : id == 4 ? 3 : 1;
        return z;
    }
    // litry is in purchase units, so for tank 4 it is not a sale quantity. Without cena the dialog
    // keeps the price it was offered. The two empty amounts say that no probe measured the
    // delivery, which leaves the quantity open for typing.
    void dodaj(qint32 zbiornik, const char *litry, const char *cena = nullptr)
    {
        widok->wpisy.push_back({true, litry, cena, {}});
        modul->DodajNapelnienie(zb(zbiornik), {}, {});
    }
    // Passes the checks of a purchase as it is. The tests spoil or change single fields of it.
    TDaneNaglowka naglowek()
    {
        TDaneNaglowka n;
        n.Rodzaj = RodzajDost::Dostawa;
        n.NrWzDost = QStringLiteral("WZ/1");
        n.NrZap = QStringLiteral("SENT20240131123456");
        n.DataWyst = QDate(2024, 3, 5);
        n.TerminPl = QDate(2024, 3, 19);
        return n;
    }
    // -1 means that the query gave no row, as opposed to a count of 0.
    qint64 liczba(const QString &sql)
    {
        db::SqlQuery q(db(), sql);
        q.run();
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // The marker keeps a missing row from passing for an empty value.
    QString tekst(const QString &sql)
    {
        db::SqlQuery q(db(), sql);
        q.run();
        return q.next() ? q.value(0).toString() : QStringLiteral("<brak>");
    }

    // Comes first so that it is destroyed last: the members below hold its address.
    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<db::TDokNrGen> gen;
    std::unique_ptr<TRegAccess> reg;
    FakeCentrala centrala;
    std::unique_ptr<TModDostawaPaliwa> modul;
    // Owned by the module and valid until the next one is built.
    FakeWidok *widok = nullptr;
    // Handed to the view by start(). 0 stands for a cancelled choice of supplier.
    qint32 dostawca = 7;
    QStringList wydruki, logSent;
};

TEST_F(DostawaPaliwaTest, AFillBuildsItsPositionInHundredthsOfALitre)
{
    start();
    dodaj(1, "1000", "5");
    ASSERT_EQ(modul->Pozycje().size(), 1u);
    const db::TRecPozDokPrzych &p = *modul->Pozycje().front()->Rec;
    // 1000 litres at 5 give 100 000 hundredths and a net value of 1000 × 5 = 5000. The price of 5
    // is stored as 500.
    EXPECT_EQ(p.Ilosc, C("100000"));
    EXPECT_EQ(p.IloscPoK, C("1000"));
    EXPECT_EQ(p.ZakupNetto, C("5000"));
    EXPECT_EQ(p.CenaJed, C("500"));
    EXPECT_EQ(p.VatProcent, 2300);
    EXPECT_EQ(p.EAN, QStringLiteral("590"));
    ASSERT_EQ(modul->Napelnienia().size(), 1u);
    EXPECT_EQ(modul->Napelnienia().front().Rec.Ilosc, C("100000"));
    // The goods' purchase price was the preset.
    EXPECT_EQ(widok->ostatniDialog.Cena, C("500"));
}

TEST_F(DostawaPaliwaTest, TwoTanksOfOneFuelShareOnePositionAtTheFirstPrice)
{
    start();
    dodaj(1, "1000", "5");
    // The price of 9 is passed over because the position already has one: (1000 + 500) × 5 = 7500.
    dodaj(2, "500", "9");
    ASSERT_EQ(modul->Napelnienia().size(), 2u);
    ASSERT_EQ(modul->Pozycje().size(), 1u);
    const db::TRecPozDokPrzych &p = *modul->Pozycje().front()->Rec;
    EXPECT_EQ(p.Ilosc, C("150000"));
    EXPECT_EQ(p.CenaJed, C("500"));
    EXPECT_EQ(p.ZakupNetto, C("7500"));
    // Other goods, so a second position.
    dodaj(3, "10", "6");
    EXPECT_EQ(modul->Pozycje().size(), 2u);
}

TEST_F(DostawaPaliwaTest, TheQuantityAndValueLimits)
{
    struct Case
    {
        qint32 zbiornik;
        const char *litry;
        const char *cena;
        const char *komunikat; // null: accepted
    };
    // Both limits include their last value. 999 999 passes and 999 999.01 does not. 199 999.8 × 5
    // is 999 999 and passes, while at 5.001 it is about 1 000 199. The tiny price of 0.001 keeps
    // the value limit out of the quantity cases.
    const Case cases[] = {
        {1, "999999", "0.001", nullptr},
        {1, "999999.01", "0.001", "Ilość w jednostce sprzedaży nie może być większa niż 999 999 !!!"},
        // 100 000 purchase units are a million sale units.
        {4, "100000", "0.001", "Ilość w jednostce sprzedaży nie może być większa niż 999 999 !!!"},
        {1, "199999.8", "5", nullptr},
        {1, "199999.8", "5.001", "Wartość zakupu nie może być większa niż 999 999,9999 zł!!!"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.litry) + " at " + k.cena);
        // A new module for each case, so that fills do not add up and the first message belongs to
        // this case.
        start();
        dodaj(k.zbiornik, k.litry, k.cena);
        if (k.komunikat) {
            EXPECT_TRUE(modul->Napelnienia().empty());
            EXPECT_EQ(widok->komunikaty.value(0), QStringLiteral("Informacja: ") + k.komunikat);
        } else {
            EXPECT_EQ(modul->Napelnienia().size(), 1u);
            EXPECT_TRUE(widok->komunikaty.isEmpty()) << widok->komunikaty.join('|').toStdString();
        }
    }
}

TEST_F(DostawaPaliwaTest, EditingAFillMovesItsPositionAndZeroRemovesIt)
{
    start();
    dodaj(1, "1000", "5");
    dodaj(2, "500");
    // Fills are edited by their ID, not by their place in the list.
    const qint32 drugi = modul->Napelnienia().back().Rec.ID;
    widok->wpisy.push_back({true, "300", "4", {}});
    // The position is worked out again from both fills, 1000 + 300 litres, and takes the newly
    // entered price as a whole: 1300 × 4 = 5200.
    modul->EdytujNapelnienie(drugi);
    const db::TRecPozDokPrzych &p = *modul->Pozycje().front()->Rec;
    EXPECT_EQ(p.Ilosc, C("130000"));
    EXPECT_EQ(p.CenaJed, C("400"));
    EXPECT_EQ(p.ZakupNetto, C("5200"));
    // Cancel changes nothing.
    widok->wpisy.push_back({false, nullptr, nullptr, {}});
    modul->EdytujNapelnienie(drugi);
    // p still refers to the same record, because editing updates the position in place.
    EXPECT_EQ(p.Ilosc, C("130000"));

    // The first zero takes away one fill and leaves the position with 1000 litres. The second
    // removes the last fill, and the position goes with it.
    widok->wpisy.push_back({true, "0", nullptr, {}});
    modul->EdytujNapelnienie(drugi);
    EXPECT_EQ(modul->Napelnienia().size(), 1u);
    EXPECT_EQ(modul->Pozycje().front()->Rec->Ilosc, C("100000"));
    widok->wpisy.push_back({true, "0", nullptr, {}});
    modul->EdytujNapelnienie(modul->Napelnienia().front().Rec.ID);
    EXPECT_TRUE(modul->Napelnienia().empty());
    EXPECT_TRUE(modul->Pozycje().empty());
}

TEST_F(DostawaPaliwaTest, AFuelInAnotherSaleUnitIsConvertedAndAProbeDeliveryLocksTheQuantity)
{
    start();
    // 2 hl delivered are 20 sale units.
    widok->wpisy.push_back({true, nullptr, "40", {}});
    // The first amount is the volume at 15 °C and the second the volume delivered, both in
    // hundredths. So 19 000 reaches the dialog as 190 recorded litres.
    modul->DodajNapelnienie(zb(4), C("19000"), C("20000"));
    // Marks the quantity as measured. The queued answer above gives none, so the measured 20 000
    // stands.
    EXPECT_TRUE(widok->ostatniDialog.ZSondy);
    EXPECT_EQ(widok->ostatniDialog.Ilosc, C("20000"));
    EXPECT_EQ(widok->ostatniDialog.Dane.IloscEwid, Currency::fromInt(190));
    ASSERT_EQ(modul->Pozycje().size(), 1u);
    EXPECT_EQ(modul->Pozycje().front()->Rec->IloscSprz, C("200000"));
    // The lot is kept in sale units: 20 000 × 10 = 200 000.
    EXPECT_EQ(modul->Napelnienia().front().Rec.Ilosc, C("200000"));
    // A second probe delivery into the same tank is laid on the fill.
    widok->wpisy.push_back({true, nullptr, nullptr, {}});
    modul->DodajNapelnienie(zb(4), {}, C("10000"));
    // 20 000 + 10 000 in purchase units, and ten times that in the fill.
    EXPECT_EQ(modul->Pozycje().front()->Rec->Ilosc, C("30000"));
    EXPECT_EQ(modul->Napelnienia().front().Rec.Ilosc, C("300000"));
}

TEST_F(DostawaPaliwaTest, KindOneAsksForNoSupplierAndOtherStationsKeepKindZero)
{
    start(1);
    EXPECT_EQ(widok->pytanODostawce, 0);
    EXPECT_EQ(modul->RodzajDostawy(), 1);
    // Station kind 3 turns the requested kind 2 into 0, and kind 0 does ask for the supplier.
    start(2, 3);
    EXPECT_EQ(widok->pytanODostawce, 1);
    EXPECT_EQ(modul->RodzajDostawy(), 0);
    dostawca = 0;
    start(2);
    // Kind 2 is kept on an ordinary station and needs a supplier too, so an empty choice cancels
    // the receipt.
    EXPECT_TRUE(modul->Anulowany());
}

TEST_F(DostawaPaliwaTest, TheDocumentChecks)
{
    struct Case
    {
        const char *name;
        std::function<void(TDaneNaglowka &)> zmien;
        const char *komunikat; // null: passes
    };
    const Case cases[] = {
        {"purchase", [](TDaneNaglowka &) {}, nullptr},
        {"no WZ", [](TDaneNaglowka &n) { n.NrWzDost = QStringLiteral("  "); }, "Nie podano numeru WZ dostawcy!"},
        {"SAP ok",
         [](TDaneNaglowka &n) {
             // The last digit is a check digit. The next case differs from this number in that
             // digit alone.
             n.Rodzaj = RodzajDost::SAP;
             n.NrZamSAP = QStringLiteral("12345678907");
             n.NrWzSAP = QStringLiteral("W");
         },
         nullptr},
        {"SAP check digit",
         [](TDaneNaglowka &n) {
             n.Rodzaj = RodzajDost::SAP;
             n.NrZamSAP = QStringLiteral("12345678901");
             n.NrWzSAP = QStringLiteral("W");
         },
         "Podano nieprawidłowy numer zamówienia SAP."},
        {"wholesale base",
         [](TDaneNaglowka &n) {
             n.Rodzaj = RodzajDost::Hurt;
             n.NrWzHurt = QStringLiteral("H1");
         },
         "Nie podano numeru zakładu-bazy!"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        start();
        // Without a fill the check for missing positions would speak up in place of the one under
        // test.
        dodaj(1, "10");
        TDaneNaglowka n = naglowek();
        k.zmien(n);
        EXPECT_EQ(modul->SprawdzDaneDostawy(n), k.komunikat == nullptr);
        // The first message is compared. value(0) gives an empty string when there is none, which
        // is what a passing case expects.
        EXPECT_EQ(widok->komunikaty.value(0), k.komunikat ? QStringLiteral("Ostrzeżenie: ") + k.komunikat : QString());
    }
    start();
    EXPECT_FALSE(modul->SprawdzDaneDostawy(naglowek()));
    EXPECT_EQ(widok->komunikaty.value(0), QStringLiteral("Ostrzeżenie: Nie wprowadzono żadnych pozycji dostawy!"));
    // Stays switched on until the test ends, so the last case also shows that station kind 3 does
    // not insist on a driver.
    reg->WriteBool(QStringLiteral("DostawaPaliwa"), QStringLiteral("CzyWymaganyKierowcaNaPZ"), true);
    start();
    dodaj(1, "10");
    EXPECT_FALSE(modul->SprawdzDaneDostawy(naglowek()));
    EXPECT_EQ(widok->komunikaty.value(0), QStringLiteral("Ostrzeżenie: Nie podano danych kierowcy!"));
    // Station kind 3 skips the purchase checks.
    start(0, 3);
    dodaj(1, "10");
    TDaneNaglowka n = naglowek();
    n.NrWzDost.clear();
    EXPECT_TRUE(modul->SprawdzDaneDostawy(n));
}

TEST_F(DostawaPaliwaTest, TheSaveWritesHeaderPositionLotsStocksInOneGo)
{
    // Gives internal deliveries their own numbering, which the second receipt of this test needs.
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("PZDostWewnOddzielnaNumeracja"), true);
    start();
    // The certificate has 20 characters and is stored cut to its first 16, as the query on
    // pozmagpal shows. The other three values are stored unchanged.
    TDanePaliwa dane{QStringLiteral("AT-12345678901234567"), C("0.845"), C("0.8321"), C("998.5")};
    widok->wpisy.push_back({true, "1000", "5", dane});
    modul->DodajNapelnienie(zb(1), {}, {});
    dodaj(2, "500");
    dodaj(3, "100", "6");
    TDaneNaglowka n = naglowek();
    n.Kierowca = QStringLiteral("Jan Kowalski");
    // The spaces around it are trimmed on the way to the table.
    n.NrZamowienia = QStringLiteral(" Z1 ");
    n.FormaPlID = 3;
    ASSERT_TRUE(modul->Zatwierdz(n));
    const qint32 id = modul->ZapisanyNaglID();
    ASSERT_GT(id, 0);
    // The payment term is stored as a number of days: from 5 to 19 March is 14.
    EXPECT_EQ(tekst(QStringLiteral("select typdok || '/' || standokumentu || '/' || kontrahid || '/' || typtransakcji "
                                   "|| '/' || coalesce(transdesc, '') || '/' || odbiorcadok || '/' || nrzamowienia || '/' "
                                   "|| nrzapotrz || '/' || terminpl || '/' || uzytkownikid || '/' || kierowca "
                                   "|| '/' || formaplid from nagldokprzych where id = %1")
                        .arg(id)),
              QStringLiteral("5/4/7/C//WZ/1/Z1/SENT20240131123456/14/77/Jan Kowalski/3"));
    // Three fills make two positions, because tanks 1 and 2 hold the same goods. The lots counted
    // below stay one per fill.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pozdokprzych where nagldokprzychid = %1").arg(id)), 2);
    EXPECT_EQ(tekst(QStringLiteral("select ilosc || '/' || zakupnetto || '/' || lp from pozdokprzych where "
                                   "nagldokprzychid = %1 and poztowid = 1")
                        .arg(id)),
              QStringLiteral("150000.0000/7500.0000/1"));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pozmag pm join pozdokprzych p on p.id = pm.pozdokprzychid "
                                    "where p.nagldokprzychid = %1")
                         .arg(id)),
              3);
    EXPECT_EQ(tekst(QStringLiteral("select pp.atest || '/' || pp.waga || '/' || pp.gestosc || '/' || pp.iloscewid "
                                   "|| '/' || pm.ilosc || '/' || pm.iloscpoczatkowa from pozmagpal pp join pozmag pm on "
                                   "pm.id = pp.pozmagid where pm.magazynid = 11")),
              QStringLiteral("AT-1234567890123/0.8450/0.8321/998.5000/100000.0000/100000.0000"));
    // A fill without fuel data gets its row here as well.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pozmagpal")), 3);
    // Tank 1 had 100 and received 100 000. Tanks 2 and 3 started empty, and tank 4 is not touched
    // although it shares warehouse 11.
    EXPECT_EQ(tekst(QStringLiteral("select string_agg(stanakt::text, ',' order by id) from zbiornik")),
              QStringLiteral("100100.0000,50000.0000,10000.0000,0.0000"));
    // The stock of the goods covers both tanks: 100 000 + 50 000.
    EXPECT_EQ(tekst(QStringLiteral("select stanaktmagsp || '/' || stanaktglob || '/' || cenazakupu || '/' "
                                   "|| to_char(ostatnizakup, 'YYYY-MM-DD') from poztow where id = 1")),
              QStringLiteral("150000.0000/150000.0000/500.0000/2024-03-05"));
    // No goods lock stays behind; the receipt printed on template 33.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from semafory")), 0);
    EXPECT_EQ(wydruki, QStringList{QStringLiteral("33:%1").arg(id)});

    // An internal delivery with its own numbering.
    start();
    dodaj(1, "10");
    n = naglowek();
    // An internal delivery is marked PW and puts its order number where the SENT code goes for a
    // purchase, so nrzamowienia stays empty.
    n.Wewnetrzna = true;
    n.NrZamowienia = QStringLiteral("Z2");
    ASSERT_TRUE(modul->Zatwierdz(n));
    EXPECT_EQ(tekst(QStringLiteral("select transdesc || '/' || coalesce(nrzamowienia, '') || '/' || nrzapotrz from "
                                   "nagldokprzych where id = %1")
                        .arg(modul->ZapisanyNaglID())),
              QStringLiteral("PW//Z2"));
    EXPECT_EQ(modul->TransDesc(), QStringLiteral("PW"));
}

TEST_F(DostawaPaliwaTest, AFailedSaveLeavesNothingAndKeepsTheWindowsFills)
{
    // The third fill's lot cannot be written.
    exec(QStringLiteral("create function fail_third() returns trigger language plpgsql as $$ begin "
                        "if new.magazynid = 13 then raise exception 'trzecie napełnienie'; end if; return new; end $$;"
                        "create trigger pozmag_fail before insert on pozmag for each row execute function fail_third()"));
    // The first two fills can be written before the third is refused, so the zero counts below
    // need a real rollback.
    start();
    dodaj(1, "1000", "5");
    dodaj(2, "500");
    dodaj(3, "100", "6");
    EXPECT_FALSE(modul->Zatwierdz(naglowek()));
    EXPECT_TRUE(widok->komunikaty.last().startsWith(QStringLiteral("Informacja: Błąd zapisu dokumentu. \r\n")))
        << widok->komunikaty.last().toStdString();
    EXPECT_TRUE(widok->komunikaty.last().contains(QStringLiteral("trzecie napełnienie")));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokprzych")), 0);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pozdokprzych")), 0);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pozmag")), 0);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pozmagpal")), 0);
    // Only the 100 that tank 1 was seeded with, so the stock updates were undone too.
    EXPECT_EQ(tekst(QStringLiteral("select sum(stanakt) from zbiornik")), QStringLiteral("100.0000"));
    // The locks on the goods must go after a failure as well, or other workstations would keep
    // waiting for them.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from semafory")), 0);
    EXPECT_EQ(modul->Napelnienia().size(), 3u);
    EXPECT_EQ(modul->Pozycje().size(), 2u);
    EXPECT_TRUE(wydruki.isEmpty());

    // Mended, the same module saves what is still in the window.
    exec(QStringLiteral("drop trigger pozmag_fail on pozmag"));
    // The receipt is built again from the fills kept in memory. Nothing of the failed attempt may
    // be left to count twice.
    ASSERT_TRUE(modul->Zatwierdz(naglowek()));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pozmag")), 3);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pozdokprzych")), 2);
}

TEST_F(DostawaPaliwaTest, GoodsLockedByAnotherWorkstationWaitForTheUser)
{
    // Goods 1 are locked for terminal 9, while the module under test works as terminal 4.
    ASSERT_TRUE(manager.LockRecord(int(db::TableIds::PozTow.id), 1, 9));
    int informacje = 0;
    // The other workstation lets go after the user's second confirmation.
    class Zwalniajacy : public FakeWidok
    {
    public:
        db::TOraDBManager *m = nullptr;
        int *licznik = nullptr;
        // The base class notes the message first, so it can still be counted afterwards. Other
        // messages do not move the counter, and the second one about locked goods releases them.
        void Informacja(const QString &text, const QString &caption) override
        {
            FakeWidok::Informacja(text, caption);
            if (text.startsWith(QStringLiteral("Jedna lub kilka")) && ++*licznik == 2)
                m->UnlockRecord(int(db::TableIds::PozTow.id), 1, 9);
        }
    };
    auto zw = std::make_unique<Zwalniajacy>();
    zw->m = &manager;
    zw->licznik = &informacje;
    // Taken before the move, after which zw is empty.
    Zwalniajacy *z = zw.get();
    modul = std::make_unique<TModDostawaPaliwa>(srodowisko(), std::move(zw), 0);
    modul->Uruchom();
    // dodaj() queues its answers through widok, and start() was not used here to set it.
    widok = z;
    dodaj(1, "10");
    ASSERT_TRUE(modul->Zatwierdz(naglowek()));
    // The module tries again after each confirmation: two attempts meet the lock and the third
    // succeeds.
    EXPECT_EQ(informacje, 2);
    EXPECT_EQ(z->komunikaty.count(QStringLiteral("Informacja: Jedna lub kilka artykułów jest aktualnie zablokowanych "
                                                 "przez innego użytkownika. Proszę chwilę poczekać i potwierdzić.")),
              2);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokprzych")), 1);
}

TEST_F(DostawaPaliwaTest, NoAtTheQuestionSavesNothing)
{
    start();
    dodaj(1, "10");
    // Answers are taken in the order of the questions. This is the only one, and it refuses the
    // confirmation.
    widok->odpowiedzi = {false};
    EXPECT_FALSE(modul->Zatwierdz(naglowek()));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokprzych")), 0);
    EXPECT_EQ(widok->komunikaty.last(), QStringLiteral("Pytanie? Czy chcesz zatwierdzić wprowadzone dane dostawy?"));
}

TEST_F(DostawaPaliwaTest, ARefusedMomentSavesNothing)
{
    start();
    dodaj(1, "10");
    TDostawaPaliwaSrodowisko e = srodowisko();
    // Rejects any moment it is given, so the save must stop whatever the clock says.
    e.SprawdzCzas = [](const QDateTime &) { return false; };
    auto w = std::make_unique<FakeWidok>();
    widok = w.get();
    modul = std::make_unique<TModDostawaPaliwa>(e, std::move(w), 0);
    modul->Uruchom();
    dodaj(1, "10");
    EXPECT_FALSE(modul->Zatwierdz(naglowek()));
    EXPECT_EQ(widok->komunikaty.last(),
              QStringLiteral("Ostrzeżenie: ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokprzych")), 0);
}

TEST_F(DostawaPaliwaTest, TheSentCodeAtConfirmation)
{
    const QString techniczny = QStringLiteral("SENT00000000000000");
    // Only NrSENT: the technical code is checked like any other and fails on its date.
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("NrSENT"), true);
    start();
    dodaj(1, "10");
    TDaneNaglowka n = naglowek();
    n.NrZap = techniczny;
    // The second argument tells the module which code is the technical one. With NrSENT alone it
    // gets no special treatment, and its zeros are no valid date.
    EXPECT_FALSE(modul->Zatwierdz(n, techniczny));
    EXPECT_EQ(widok->komunikaty.last(),
              QStringLiteral("Sent: Numer SENT nie jest poprawny.\r\nPo znakach SENT/SENTZB powinna znaleźć się data "
                             "w formacie RRRRMMDD"));
    // A rejected code is also written to the SENT log, with the same reason as in the message.
    EXPECT_EQ(logSent, QStringList{QStringLiteral("Walidacja SENT00000000000000 BLAD! Po znakach SENT/SENTZB powinna "
                                                  "znaleźć się data w formacie RRRRMMDD")});
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokprzych")), 0);

    // With NrSentKontrola the technical code asks instead; No saves nothing, Yes saves.
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("NrSentKontrola"), true);
    start();
    dodaj(1, "10");
    // The first answer confirms the delivery, the second is for the technical code.
    widok->odpowiedzi = {true, false};
    EXPECT_FALSE(modul->Zatwierdz(n, techniczny));
    EXPECT_EQ(widok->komunikaty.last(), QStringLiteral("Sent? Czy chcesz zatwierdzić kod SENT techniczny?"));
    // The same module is used again: the refusal has kept its fill.
    widok->odpowiedzi = {true, true};
    EXPECT_TRUE(modul->Zatwierdz(n, techniczny));
    EXPECT_EQ(tekst(QStringLiteral("select nrzapotrz from nagldokprzych")), techniczny);
}

TEST_F(DostawaPaliwaTest, TheHeadOfficeIsOnlyAskedDuringTheChecksAndWrittenAfterTheSave)
{
    reg->WriteBool(QStringLiteral("Redu3"), QStringLiteral("CenaZakupuZdalnie"), true);
    struct Case
    {
        const char *name;
        std::function<void(FakeCentrala &)> ustaw;
        const char *komunikat;
    };
    // Each case spoils one thing in a state that would otherwise pass.
    const Case cases[] = {
        {"offline", [](FakeCentrala &c) { c.polaczenie = false; }, "Brak połączenia z bazą danych w centrali"},
        {"unknown", [](FakeCentrala &c) { c.ilosc.clear(); }, "Brak dokumentu o podanym numerze w centrali"},
        {"used", [](FakeCentrala &c) { c.ilosc[QStringLiteral("WZ/1")] = C("-1"); },
         "Dokument o podanym numerze w centrali był już wykorzystany"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        centrala = FakeCentrala();
        // In the fake office an amount of 0 means a known number that is still free, -1 one
        // already used, and no entry an unknown number.
        centrala.ilosc[QStringLiteral("WZ/1")] = Currency();
        k.ustaw(centrala);
        start();
        dodaj(1, "10");
        EXPECT_FALSE(modul->Zatwierdz(naglowek()));
        EXPECT_EQ(widok->komunikaty.last(), QStringLiteral("Ostrzeżenie: ") + k.komunikat);
    }
    centrala = FakeCentrala();
    centrala.ilosc[QStringLiteral("WZ/1")] = Currency();
    start();
    // Tanks 1 and 3 hold different fuels, and this check allows one fuel to a document.
    dodaj(1, "300");
    dodaj(3, "10");
    EXPECT_FALSE(modul->Zatwierdz(naglowek()));
    EXPECT_EQ(widok->komunikaty.last(), QStringLiteral("Ostrzeżenie: Na jednym dokumencie może być tylko jedno paliwo !"));

    // No at the question: the number stays free.
    start();
    dodaj(1, "300");
    widok->odpowiedzi = {false};
    EXPECT_FALSE(modul->Zatwierdz(naglowek()));
    // Still 0: asking the office during the checks does not reserve the number.
    EXPECT_EQ(centrala.ilosc.value(QStringLiteral("WZ/1")), Currency());
    // Yes: both checks find it free, the litres go after the save.
    widok->odpowiedzi = {true};
    EXPECT_TRUE(modul->Zatwierdz(naglowek()));
    // The office gets whole litres, not the hundredths of the receipt.
    EXPECT_EQ(centrala.ilosc.value(QStringLiteral("WZ/1")), C("300"));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokprzych")), 1);

    // A failed write to the head office keeps the receipt.
    centrala.ilosc[QStringLiteral("WZ/2")] = Currency();
    centrala.zapisBlad = true;
    start();
    dodaj(1, "20");
    TDaneNaglowka n = naglowek();
    n.NrWzDost = QStringLiteral("WZ/2");
    // The receipt is already stored when the office is written to, so a failure there brings a
    // message and the save still counts as done.
    EXPECT_TRUE(modul->Zatwierdz(n));
    EXPECT_EQ(widok->komunikaty.last(), QStringLiteral("Informacja: Błąd zapisu ilości do centrali"));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokprzych")), 2);
}

TEST_F(DostawaPaliwaTest, TheOutsideTankResetIsAwaitedOnTheClock)
{
    reg->WriteBool(QStringLiteral("BO"), QStringLiteral("LotniskoLUMBO"), true);
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujPZ"), false);
    start();
    dodaj(2, "10");
    // The outside system clears the flag at the third step.
    clock.onWait = [this](int n) {
        if (n == 3)
            reg->WriteBool(QStringLiteral("BO"), QStringLiteral("ResetTankLUMBO"), false);
    };
    ASSERT_TRUE(modul->Zatwierdz(naglowek()));
    // From here on nobody clears the flag.
    clock.onWait = nullptr;
    // Names the tank to be reset, here tank 2 of the first receipt.
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("BO"), QStringLiteral("ResetZbLUMBO"), 0), 2);
    EXPECT_EQ(clock.waits(), 3);
    EXPECT_TRUE(wydruki.isEmpty());
    // Nobody answering: 101 steps of 100 ms.
    start();
    dodaj(3, "10");
    ASSERT_TRUE(modul->Zatwierdz(naglowek()));
    // The waits of both saves add up. After 101 without an answer the module stops waiting and the
    // save still succeeds.
    EXPECT_EQ(clock.waits(), 3 + 101);
}

TEST_F(DostawaPaliwaTest, ThePrintTypeChoosesTheTemplate)
{
    // The view's print type picks the receipt template. With -1 nothing is printed, but the
    // receipt is saved.
    const std::pair<int, const char *> cases[] = {{0, "33"}, {1, "34"}, {2, "35"}, {-1, nullptr}};
    for (auto [typ, szablon] : cases) {
        SCOPED_TRACE(typ);
        wydruki.clear();
        start();
        // Set after start(), which has just made a new view.
        widok->typWydruku = typ;
        dodaj(1, "10");
        ASSERT_TRUE(modul->Zatwierdz(naglowek()));
        EXPECT_EQ(wydruki, szablon ? QStringList{QStringLiteral("%1:%2").arg(szablon).arg(modul->ZapisanyNaglID())}
                                   : QStringList{});
    }
}

TEST_F(DostawaPaliwaTest, TheNetValueDialogSetsThePositionsPriceAndValue)
{
    start();
    dodaj(1, "300", "3");
    widok->nowaCena = C("3.333");
    widok->noweNetto = C("999.9");
    ASSERT_TRUE(modul->EdytujWartoscNetto(modul->Pozycje().front()));
    // A price of 3.333 is stored as 333.3, and the value taken from the dialog agrees with it: 300
    // × 3.333 = 999.9.
    EXPECT_EQ(modul->Pozycje().front()->Rec->CenaJed, C("333.3"));
    EXPECT_EQ(modul->Pozycje().front()->Rec->ZakupNetto, C("999.9"));
}

TEST_F(DostawaPaliwaTest, TotalizerReadingsAreTakenAndSavedWithTheReceipt)
{
    // ON needs readings; dispenser 10 (number 1) reports its totalizers.
    exec(QStringLiteral("update poztow set opcje = 256 where id = 1;"
                        "insert into dispdesc (id, userdispid, iloscwezy) values (10, 1, 1);"
                        "insert into polzbdisp (id, idzb, iddisp, idwaz) values (1, 1, 10, 1)"));
    test::FakeDispenserServer server(db(), clock);
    // The module waits on the clock for the dispensers. The server gets its turn inside that wait,
    // since nothing else would answer in a single thread.
    clock.onWait = [&server](int) { server.serve(); };
    forecourt::TAppDisp d;
    d.DispID = 10;
    d.UserDispID = 1;
    d.IloscWezy = 1;
    d.Paliwa = {1};
    server.lista = {d};
    server.liczniki[10] = {1234567};
    sales::TPZLiczniki liczniki(db(), server, clock);
    int dialogi = 0;
    bool zgoda = true;
    // The dialog is set for the class, not for this object, and the function refers to local
    // variables. It is therefore taken away again at the end.
    sales::TPZLiczniki::SetDialog([&](sales::TPZLiczniki &, bool) {
        ++dialogi;
        return zgoda;
    });

    auto w = std::make_unique<FakeWidok>();
    widok = w.get();
    TDostawaPaliwaSrodowisko e = srodowisko();
    e.Liczniki = &liczniki;
    modul = std::make_unique<TModDostawaPaliwa>(e, std::move(w), 0);
    modul->Uruchom();
    dodaj(1, "1000", "5");

    // A dispenser fuelling stops the confirmation.
    server.stany[10] = 2;
    EXPECT_FALSE(modul->Zatwierdz(naglowek()));
    EXPECT_EQ(widok->komunikaty.last(),
              QStringLiteral("Liczniki sumujące są wymagane do zapisu dostawy.: Operacja przerwana.\r\nDystrybutor jest "
                             "w trakcie wydawania paliwa. Poczekaj na zakończenie i spróbuj ponownie."));
    server.stany[10] = 3;
    // The readings dialog cancelled.
    zgoda = false;
    // A cancelled dialog saves nothing and keeps the fill, so the same module can be confirmed
    // again.
    EXPECT_FALSE(modul->Zatwierdz(naglowek()));
    EXPECT_EQ(widok->komunikaty.last(),
              QStringLiteral("Informacja: Nie można zapisać dokumentu dostawy bez odczytu liczników sumujacych."));
    zgoda = true;
    ASSERT_TRUE(modul->Zatwierdz(naglowek())) << widok->komunikaty.join('|').toStdString();
    // One cancelled and one accepted dialog. The attempt during fuelling stopped before it got
    // that far.
    EXPECT_EQ(dialogi, 2);
    // One totalizer was reported, so one row belongs to the receipt.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pz_liczniki where nagldokprzychid = %1")
                         .arg(modul->ZapisanyNaglID())),
              1);
    // The clock outlives the local server that this handler refers to.
    clock.onWait = nullptr;
    sales::TPZLiczniki::SetDialog({});
}

} // namespace
} // namespace vask::fuel
