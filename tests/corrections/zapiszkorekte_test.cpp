// The correction writer: kinds and letters, positions in hundredths, the
// stock return and markdowns, fuel given back, payments, excise numbers,
// bar orders, delivery notes behind an invoice, the fleet limit change and
// the one transaction around all of it.

#include "corrections/korektarozch.h"

#include "core/ui/scriptedprompt.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvars.h"
#include "corrections/dokprzych.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "support/allrows.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/roundtrips.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "tills/dmwalutaobca.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// Goods 1 an article at 5.00, 2 fuel at 6.00 a litre, 3 a service; VAT 91
// is 23 %. Sale line 501 of goods 1 drew 6 units from batch 61 and 4 from
// batch 62 (purchase positions 71 and 72, 2.00 and 3.00 a unit).
class ZapiszKorekteTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        clock.setNow(QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        stacja = StationVars();
        TStationVars v = stacja;
        v.SterowanieDystrybutorow = true;
        v.TerminalID = 4;
        SetStationVars(v);
        // The rows a test gives keep below the keys the writer draws.
        exec(QStringLiteral("select setval('seq_nagldokrozch', 100); select setval('seq_pozdokrozch', 1000); "
                            "select setval('seq_pozdokprzych', 1000); select setval('seq_pozmag', 1000)"));
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'szt'), (2, 'L');"
                            "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"));
        test::addGoods(db(), {.ID = 1, .Nazwa = "Olej", .CenaSprzedazy = 500, .JednSprzedID = 1, .VATID = 91,
                              .TypPozTow = 2});
        test::addGoods(db(), {.ID = 2, .Nazwa = "ON", .CenaSprzedazy = 600, .JednSprzedID = 2, .VATID = 91,
                              .TypPozTow = 1});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Mycie", .CenaSprzedazy = 2000, .JednSprzedID = 1, .VATID = 91,
                              .TypPozTow = 8});
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
        exec(QStringLiteral("insert into pozdokprzych (id, naglDokPrzychID, poztowid, zakupnetto, iloscpoksprz, "
                            "dodid, cenasprzed, jedsprzid) values (71, 0, 1, 12, 6, 0, 500, 1), "
                            "(72, 0, 1, 12, 4, 0, 500, 1)"));
        test::addBatch(db(), {.ID = 61, .PozTowId = 1, .PozDokPrzychId = 71, .Ilosc = C("0"), .MagazynId = 1,
                              .CenaSprzedazy = 500, .JedSprzedId = 1});
        test::addBatch(db(), {.ID = 62, .PozTowId = 1, .PozDokPrzychId = 72, .Ilosc = C("0"), .MagazynId = 1,
                              .CenaSprzedazy = 500, .JedSprzedId = 1});
    }
    void TearDown() override
    {
        SetStationVars(stacja);
        reg.reset();
        pool.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }

    void dokument(qint32 id, qint16 typ, const char *litera, qint32 stan = 0, qint16 dotyczyTyp = 0)
    {
        test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = "WZ/1", .Data = QDateTime(QDate(2024, 5, 1), QTime(8, 0)),
                                    .KontrahID = 3, .KontrahNazwa = "Firma", .DotyczyTypDok = dotyczyTyp,
                                    .ResztaDoZaplaty = 0, .StanDokumentu = stan, .RazemWartosc = 5000,
                                    .TypTransakcji = litera, .NrTransakcji = 900 + id});
    }
    // A position of goods 'towar' as stored (hundredths of a litre for fuel).
    void pozycja(qint32 id, qint32 dok, qint32 towar, const char *ilosc, qint32 cena, qint32 linia = 0)
    {
        test::addSalesPosition(db(), {.ID = id, .PozTransakcID = linia, .NaglDokRozchID = dok, .PozTowID = towar,
                                      .PozTowNazwa = towar == 2 ? "ON" : "Olej", .Ilosc = C(ilosc),
                                      .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = cena,
                                      .JedSprzedId = towar == 2 ? 2 : 1, .Lp = qint16(id % 10)});
    }
    // Sale line 501 of position 'poz' drew 6 from batch 61 and 4 from 62.
    void dwiePartie()
    {
        exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, 61, 501, 6), "
                            "(2, 62, 501, 4)"));
    }

    std::unique_ptr<TdmKorektaRozchEngine> silnik(qint32 dok)
    {
        TKorektaRozchSrodowisko env;
        env.Zegar = &clock;
        env.Waluta = [] { return std::make_unique<cash::TdmWalutaObcaNull>(); };
        env.Globalne = reg.get();
        env.UzytkownikID = 7;
        env.DokPrzych = [this](const QSqlDatabase &s) -> std::unique_ptr<purchases::TdmDokPrzych> {
            TDokPrzychSrodowisko e;
            e.Pool = pool.get();
            e.Globalne = reg.get();
            e.Zegar = &clock;
            e.UzytkownikID = 7;
            return std::make_unique<TdmDokPrzychEngine>(s, e);
        };
        env.PunktyDoZera = [this](qint32 nr) { punkty << nr; };
        env.LimitFloty = limit;
        env.DrukarkaDokumentow = QStringLiteral("SALE");
        auto k = std::make_unique<TdmKorektaRozchEngine>(0, db(), env);
        k->KorygujDok(dok, false);
        return k;
    }
    TPozKorekty &wiersz(TdmKorektaRozchEngine &k, qint32 pozID)
    {
        for (TPozKorekty &w : k.vtPozKorekty)
            if (w.DotyczyPozID == pozID)
                return w;
        ADD_FAILURE() << "no row " << pozID;
        return k.vtPozKorekty.first();
    }
    std::string korekta(const QString &kolumny)
    {
        return rows(QStringLiteral("select ") + kolumny + QStringLiteral(" from nagldokrozch where dotyczydokid = 1 "
                                                                         "and typdok in (10, 29, 30, 39, 65)"));
    }
    void ustaw(const QString &sciezka, const QString &nazwa, bool v) { ASSERT_TRUE(reg->WriteBool(sciezka, nazwa, v)); }

    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<TRegAccess> reg;
    TStationVars stacja;
    QList<qint32> punkty;
    std::function<void(const QSqlDatabase &, qint32, Currency, const QString &)> limit;
};

TEST_F(ZapiszKorekteTest, KindAndLetterOfTheCorrection)
{
    struct Case
    {
        const char *name;
        qint16 typ;
        qint16 dotyczyTyp;
        const char *litera;
        const char *wynik; // kind | letter, or the refusal
    } cases[] = {
        {"invoice K1", 1, 0, "K1", "10 K2"},
        {"delivery note BP", 3, 0, "BP", "29 ZK"},
        {"internal issue Z", 4, 0, "Z", "30 ZK"},
        {"invoice from receipts keeps its letter", 1, 12, "K1", "10 K1"},
        {"debit note outside the table", 38, 0, "Q", "39 Q"},
        {"invoice outside the table", 1, 0, "Q", "dmDokKor.Naglowek: Nieznany typ transakcji Q."},
        {"a receipt", 12, 0, "K", "dmDokKor.Naglowek, Zapisz korekte: Niewłaściwy typ dokumentu 12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from nagldokrozch; delete from pozdokrozch; delete from fpldok"));
        dokument(1, c.typ, c.litera, 0, c.dotyczyTyp);
        pozycja(11, 1, 1, "2", 500);
        auto k = silnik(1);
        wiersz(*k, 11).CenaPo = C("4.5");
        try {
            k->ZapiszKorekte(false);
            EXPECT_EQ(korekta(QStringLiteral("typdok, typtransakcji")), c.wynik);
        } catch (const EKorektaRozch &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.wynik));
            EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
        }
        EXPECT_FALSE(db::inTransaction(db()));
    }
}

TEST_F(ZapiszKorekteTest, HeaderFromTheLatestStatePayerFromTheFirstDocument)
{
    dokument(1, 1, "K");
    exec(QStringLiteral("update nagldokrozch set platniknazwa = 'Pierwszy', standokumentu = 4 where id = 1"));
    pozycja(11, 1, 1, "2", 500);
    test::addSalesHeader(db(), {.ID = 2, .TypDok = 10, .Data = QDateTime(QDate(2024, 5, 2), QTime(8, 0)),
                                .KontrahNazwa = "Po korekcie", .DotyczyDokID = 1, .RazemWartosc = 900,
                                .TypTransakcji = "KK"});
    exec(QStringLiteral("update nagldokrozch set platniknazwa = 'Drugi' where id = 2"));
    test::addSalesPosition(db(), {.ID = 21, .NaglDokRozchID = 2, .PozTowID = 1, .PozTowNazwa = "Olej", .Ilosc = C("2"),
                                  .VatWartProc = 2300, .CenaJed = 450, .JedSprzedId = 1, .Lp = 1, .DotyczyPozID = 11});
    auto k = silnik(1);
    k->OdbiorcaDok = QStringLiteral("Jan Nowak");
    wiersz(*k, 11).CenaPo = C("4");
    k->ZapiszKorekte(false);
    EXPECT_EQ(rows("select kontrahnazwa, platniknazwa, previd, odbiorcadok, typtransakcji, uzytkownikid, "
                   "razemwartosc, data from nagldokrozch where id = (select max(id) from nagldokrozch)"),
              "Po korekcie Pierwszy 2 Jan Nowak KK 7 800 2024-05-06T09:30:00.000");
    EXPECT_EQ(rows("select lp, dodid, dotyczypozid, cenajed, cenajednprzedrabatem, kwota, ilosc from pozdokrozch "
                   "where nagldokrozchid = (select max(id) from nagldokrozch)"),
              "1 21 11 400 400 800 2.0000");
}

TEST_F(ZapiszKorekteTest, FuelPositionInHundredthsAndItsReturn)
{
    struct Case
    {
        const char *name;
        bool archiwum;
        bool sterowanie;
        const char *po;
        const char *tankarch;    // the new archive row
        const char *tankowania;  // the open fuelling
        const char *licznik;     // the hose total
    } cases[] = {
        {"with dispenser control", true, true, "45.5", "-4.5000 6.0000 7 4 0", "450 450 600 1", "10000"},
        {"without dispenser control", true, false, "45.5", "-4.5000 6.0000 7 4 0", "", "9550"},
        {"no archived fuelling", false, true, "45.5", "", "", "10000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from nagldokrozch; delete from pozdokrozch; delete from tankarch; "
                            "delete from tankowania; delete from polzbdisp; delete from poztrpozmag; delete from nagldokprzych; "
                            "delete from pozdokprzych where id > 100"));
        TStationVars v = StationVars();
        v.SterowanieDystrybutorow = c.sterowanie;
        SetStationVars(v);
        dokument(1, 3, "W");
        pozycja(11, 1, 2, "5000", 600, 501);
        exec(QStringLiteral("insert into polzbdisp (id, iddisp, idwaz, totalizerilosc) values (1, 3, 2, 10000)"));
        exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, 61, 501, 5000)"));
        if (c.archiwum)
            exec(QStringLiteral("insert into tankarch (id, ilosc, paliwoid, nrdystr, iddystr, wazid, zbiornikid, "
                                "cenajedn, reczne, poztrsprzid) values (500, 50, 2, 1, 3, 2, 5, 6, 0, 501)"));
        auto k = silnik(1);
        wiersz(*k, 11).IloscPo = C(c.po);
        k->ZapiszKorekte(false);
        EXPECT_EQ(rows("select ilosc, cenajedn, uzytkownikid, workstationid, poztrsprzid from tankarch where id <> 500"),
                  c.tankarch);
        EXPECT_EQ(rows("select ilosc, iloscedit, cenajedn, state from tankowania"), c.tankowania);
        EXPECT_EQ(rows("select totalizerilosc from polzbdisp"), c.licznik);
        // The stock goes back in litres either way.
        EXPECT_EQ(rows("select p.ilosc from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid "
                       "where n.typdok = 19"),
                  "450.0000");
    }
}

TEST_F(ZapiszKorekteTest, FuelQuantityAndValueInHundredths)
{
    dokument(1, 3, "W");
    pozycja(11, 1, 2, "4000", 600);
    auto k = silnik(1);
    wiersz(*k, 11).IloscPo = C("30");
    k->ZapiszKorekte(false);
    EXPECT_EQ(rows("select ilosc, kwota, cenajed from pozdokrozch where nagldokrozchid <> 1"), "3000.0000 18000 600");
    EXPECT_EQ(korekta(QStringLiteral("vxl_bit_and(standokumentu, 2048)")), "2048");
}

TEST_F(ZapiszKorekteTest, StockReturnOverTheBatchLinks)
{
    struct Case
    {
        const char *name;
        qint32 towar;
        const char *ilosc, *po;
        const char *zwrot; // batch | quantity of the return's positions
    } cases[] = {
        {"10 from 6 and 4 cut to 3", 1, "10", "3", "61 6.0000 | 62 1.0000"},
        {"cut by less than the first batch", 1, "10", "8", "61 2.0000"},
        {"a quantity raised", 1, "10", "12", ""},
        {"a service", 3, "10", "3", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from nagldokrozch; delete from pozdokrozch; delete from poztrpozmag; "
                            "delete from pozdokprzych where id > 100; delete from nagldokprzych; "
                            "delete from pozmag where id > 62"));
        dokument(1, 3, "W");
        pozycja(11, 1, c.towar, c.ilosc, 500, 501);
        dwiePartie();
        auto k = silnik(1);
        wiersz(*k, 11).IloscPo = C(c.po);
        k->ZapiszKorekte(false);
        EXPECT_EQ(rows("select m.id, p.ilosc from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid "
                       "join pozmag m on m.pozdokprzychid = p.dodid or m.id = 0 where n.typdok = 19 order by m.id"),
                  c.zwrot);
        EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 29"), "1");
    }
}

TEST_F(ZapiszKorekteTest, PriceCorrectionMarksDownTheSoldBatchesAndReturnsNothing)
{
    dokument(1, 3, "W");
    pozycja(11, 1, 1, "3", 500, 501);
    exec(QStringLiteral("insert into poztrsprz (id, numer, poztowid, ilosc) values (501, 901, 1, 3);"
                        "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, 61, 501, 3)"));
    auto k = silnik(1);
    wiersz(*k, 11).CenaPo = C("4.5");
    k->ZapiszKorekte(false);
    EXPECT_EQ(korekta(QStringLiteral("vxl_bit_and(standokumentu, 2048)")), "0");
    EXPECT_EQ(rows("select count(*) from nagldokprzych"), "0");
    EXPECT_EQ(rows("select n.typdok, p.pozmagid, p.cenaold, p.cenanew, p.ilosc from pozprzec p "
                   "join naglprzec n on n.id = p.naglid"),
              "1 61 500 450 3.0000");
}

TEST_F(ZapiszKorekteTest, BarStationReturnsStockOnlyWhileTheLatestStateDrewOnBatches)
{
    ustaw(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Bar"), true);
    dokument(1, 3, "W");
    pozycja(11, 1, 1, "10", 500, 501);
    exec(QStringLiteral("insert into poztrsprz (id, numer, poztowid, ilosc) values (501, 901, 1, 10)"));
    dwiePartie();
    auto k = silnik(1);
    wiersz(*k, 11).IloscPo = C("8");
    k->ZapiszKorekte(false);
    EXPECT_EQ(rows("select count(*) from pozdokprzych where id > 100"), "1");
    exec(QStringLiteral("update nagldokrozch set standokumentu = 4 where id = 1"));
    clock.setNow(QDateTime(QDate(2024, 5, 7), QTime(9, 30)));
    auto druga = silnik(1);
    wiersz(*druga, 11).IloscPo = C("5");
    druga->ZapiszKorekte(false);
    EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 29"), "2");
    EXPECT_EQ(rows("select count(*) from pozdokprzych where id > 100"), "1");
}

TEST_F(ZapiszKorekteTest, BarOrdersReopenOnlyWhenEverythingIsTakenBack)
{
    struct Case
    {
        const char *name;
        const char *po;
        const char *cena;
        const char *status;
    } cases[] = {
        {"a price correction", "2", "4", "3 901"},
        {"every quantity back", "0", "5", "0 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from nagldokrozch; delete from pozdokrozch; delete from barzam"));
        exec(QStringLiteral("insert into barzam (zamid, status, nrtranssprz, edycjastid) values (1, 3, 901, 2)"));
        dokument(1, 3, "W");
        pozycja(11, 1, 3, "2", 500);
        auto k = silnik(1);
        wiersz(*k, 11).IloscPo = C(c.po);
        wiersz(*k, 11).CenaPo = C(c.cena);
        k->ZapiszKorekte(false);
        EXPECT_EQ(rows("select status, nrtranssprz from barzam"), c.status);
    }
}

TEST_F(ZapiszKorekteTest, CreditOfTheDifferenceSettlesWhatIsLeftToPay)
{
    dokument(1, 1, "K");
    exec(QStringLiteral("update nagldokrozch set resztadozaplaty = 5000 where id = 1"));
    pozycja(11, 1, 1, "10", 500);
    auto k = silnik(1);
    wiersz(*k, 11).IloscPo = C("0");
    k->vtFormaPl = {TFormaPlKorekty{2, C("-80"), 14, 2, {}}};
    k->boolKorektaDoZera = true;
    k->ZapiszKorekte(false);
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu from nagldokrozch where id = 1"), "0 20");
    EXPECT_EQ(rows("select formaplid, kwota, terminpl from fpldok where dokid <> 1"), "2 -50.0000 14");
    EXPECT_EQ(punkty, QList<qint32>{901});
}

TEST_F(ZapiszKorekteTest, ExciseNumbersFromTheDocumentOnAreGivenBack)
{
    struct Case
    {
        const char *name;
        qint32 licznik;
        const char *po;
    } cases[] = {
        {"three documents", 10, "7"},
        {"never below 0", 2, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from nagldokrozch; delete from pozdokrozch; delete from doknrgnr where doktyp = 42"));
        dokument(1, 3, "W");
        pozycja(11, 1, 3, "2", 500);
        test::addSalesHeader(db(), {.ID = 5, .TypDok = 3, .Data = QDateTime(QDate(2024, 4, 30), QTime(8, 0))});
        test::addSalesHeader(db(), {.ID = 6, .TypDok = 3, .Data = QDateTime(QDate(2024, 5, 2), QTime(8, 0))});
        test::addSalesHeader(db(), {.ID = 7, .TypDok = 3, .Data = QDateTime(QDate(2024, 5, 3), QTime(8, 0))});
        exec(QStringLiteral("update nagldokrozch set akcyza = 1"));
        exec(QStringLiteral("insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, rok, stan) values "
                            "(4201, 42, 0, %1, 2024, 0)")
                 .arg(c.licznik));
        auto k = silnik(1);
        wiersz(*k, 11).CenaPo = C("4");
        k->ZapiszKorekte(false);
        EXPECT_EQ(rows("select id, akcyza from nagldokrozch where id in (1, 5, 6, 7) order by id"),
                  "1 0.0000 | 5 1.0000 | 6 0.0000 | 7 0.0000");
        EXPECT_EQ(rows("select dokbasenr from doknrgnr where doktyp = 42"), c.po);
    }
}

TEST_F(ZapiszKorekteTest, TerminalServerNumberWhenPlugged)
{
    ustaw(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), true);
    TStationVars v = StationVars();
    v.NumerDrukFisk = QStringLiteral("3");
    SetStationVars(v);
    dokument(1, 3, "W");
    pozycja(11, 1, 3, "2", 500);
    dokument(2, 1, "K", 0, 12);
    pozycja(21, 2, 3, "2", 500);
    for (qint32 dok : {1, 2}) {
        auto k = silnik(dok);
        wiersz(*k, dok * 10 + 1).CenaPo = C("4");
        k->ZapiszKorekte(false);
    }
    EXPECT_EQ(rows("select n.typdok, o.nrobcy from nrobcy o join nagldokrozch n on n.id = o.recid where o.tableid = 18"),
              "29 1");
}

TEST_F(ZapiszKorekteTest, InvoiceFromDeliveryNotesCorrectsTheNoteOfTheChangedPosition)
{
    dokument(1, 1, "K", 0, 3);
    pozycja(11, 1, 1, "2", 500);
    pozycja(12, 1, 1, "1", 500);
    dokument(2, 3, "W", 8);
    pozycja(21, 2, 1, "2", 500);
    dokument(3, 3, "W", 8);
    pozycja(31, 3, 1, "1", 500);
    exec(QStringLiteral("update nagldokrozch set dotyczydokid = 1 where id in (2, 3);"
                        "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
                        "(1, 11, 9, 9, 21), (2, 12, 9, 9, 31)"));
    auto k = silnik(1);
    wiersz(*k, 11).CenaPo = C("4.5");
    k->ZapiszKorekte(false);
    EXPECT_EQ(rows("select dotyczydokid, data from nagldokrozch where typdok = 29"), "2 2024-05-06T09:30:00.000");
    EXPECT_EQ(rows("select p.dotyczypozid, p.cenajed from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid "
                   "where n.typdok = 29"),
              "21 450");
    EXPECT_EQ(rows("select id, dotyczydokid from nagldokrozch where id in (2, 3) order by id"), "2 1 | 3 1");

    // To zero the notes are released instead.
    exec(QStringLiteral("update nagldokrozch set standokumentu = 12 where id = 1"));
    auto zero = silnik(1);
    for (TPozKorekty &w : zero->vtPozKorekty)
        w.IloscPo = Currency();
    zero->ZapiszKorekte(false);
    EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 29"), "1");
    EXPECT_EQ(rows("select id, dotyczydokid, standokumentu from nagldokrozch where id in (2, 3) order by id"),
              "2 0 20 | 3 0 0");
}

// A correction written as sets leaves the rows of the one-by-one writer,
// keys included: each case written both ways on two fresh stations, every
// table compared. An invoice of four notes: note 2 with a batch-marked
// article and fuel with a new discount, note 3 with something left to pay
// and an unchanged service, note 4 corrected before (its latest state is
// that correction), note 5 unchanged. A note taking back an article sold
// from two batches at a new price, fuel at the dispenser and a service. An
// invoice of two notes, the second with a payment form the difference goes to.
TEST_F(ZapiszKorekteTest, CorrectionsWrittenAsSetsLeaveTheRowsOfOneByOne)
{
    struct Case
    {
        const char *name;
        std::function<void()> dane;
        std::function<void(TdmKorektaRozchEngine &)> zmiany;
        const char *tabela, *zawiera; // a row the case must have written
        int notyZbiorczo;             // notes written as a set, each dozens of round trips fewer
    };
    const Case cases[] = {
        {"an invoice of notes",
         [this] {
             test::addBatch(db(), {.ID = 63, .PozTowId = 2, .Ilosc = C("0"), .MagazynId = 1, .CenaSprzedazy = 600,
                                   .JedSprzedId = 2});
             dokument(1, 1, "K", 0, 3);
             const qint32 fv[] = {11, 13, 12, 15, 14, 16};
             for (qint32 poz : fv)
                 pozycja(poz, 1, poz == 13 ? 2 : poz == 15 ? 3 : 1, poz == 13 ? "1500" : "1",
                         poz == 15 ? 2000 : poz == 13 ? 600 : 500);
             for (qint32 n : {2, 3, 4, 5})
                 dokument(n, 3, "W", n == 4 ? 12 : 8);
             pozycja(21, 2, 1, "1", 500, 501);
             pozycja(22, 2, 2, "1500", 600, 502);
             pozycja(31, 3, 1, "1", 500);
             pozycja(32, 3, 3, "1", 2000);
             pozycja(41, 4, 1, "1", 500, 503);
             pozycja(51, 5, 1, "1", 500);
             test::addSalesHeader(db(), {.ID = 40, .TypDok = 29, .NrDok = "WK/1",
                                         .Data = QDateTime(QDate(2024, 5, 2), QTime(8, 0)), .KontrahID = 3,
                                         .DotyczyDokID = 4, .StanDokumentu = 0, .RazemWartosc = 480,
                                         .TypTransakcji = "WK"});
             test::addSalesPosition(db(), {.ID = 401, .NaglDokRozchID = 40, .PozTowID = 1, .PozTowNazwa = "Olej",
                                           .Ilosc = C("1"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 480,
                                           .JedSprzedId = 1, .Lp = 1, .DotyczyPozID = 41});
             exec(QStringLiteral("update nagldokrozch set dotyczydokid = 1 where id in (2, 3, 4, 5);"
                                 "update nagldokrozch set resztadozaplaty = 300 where id = 3;"
                                 "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
                                 "(1, 11, 9, 9, 21), (2, 13, 9, 9, 22), (3, 12, 9, 9, 31), (4, 15, 9, 9, 32), "
                                 "(5, 14, 9, 9, 41), (6, 16, 9, 9, 51);"
                                 "insert into poztrsprz (id, numer, poztowid, ilosc) values (501, 901, 1, 1), "
                                 "(502, 901, 2, 1500), (503, 902, 1, 1);"
                                 "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, 61, 501, 6), "
                                 "(2, 62, 501, 4), (3, 63, 502, 1500), (4, 61, 503, 1);"
                                 "insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, rok, stan, rodzaj) values "
                                 "(0, 27, 0, 7, 2024, 0, 0)"));
         },
         [this](TdmKorektaRozchEngine &k) {
             wiersz(k, 11).CenaPo = C("4.5");
             wiersz(k, 12).CenaPo = C("4");
             wiersz(k, 13).RabatWarPo = C("0.1");
             wiersz(k, 14).CenaPo = C("4.2");
         },
         "pozprzec", "480 420", 3},
        {"a note with stock and fuel given back",
         [this] {
             dokument(1, 3, "W");
             pozycja(11, 1, 1, "10", 500, 501);
             pozycja(12, 1, 2, "5000", 600, 502);
             pozycja(13, 1, 3, "2", 2000);
             dwiePartie();
             exec(QStringLiteral("insert into poztrsprz (id, numer, poztowid, ilosc) values (501, 901, 1, 10), "
                                 "(502, 901, 2, 5000);"
                                 "insert into tankarch (id, ilosc, paliwoid, nrdystr, iddystr, wazid, zbiornikid, "
                                 "cenajedn, reczne, poztrsprzid) values (500, 50, 2, 1, 3, 2, 5, 6, 0, 502)"));
         },
         [this](TdmKorektaRozchEngine &k) {
             wiersz(k, 11).IloscPo = C("3");
             wiersz(k, 11).CenaPo = C("4.5");
             wiersz(k, 12).IloscPo = C("45.5");
             wiersz(k, 13).CenaPo = C("18");
         },
         "pozdokprzych", "6.0000", 0},
        {"an invoice of notes, one with its payment forms",
         [this] {
             dokument(1, 1, "K", 0, 3);
             pozycja(11, 1, 1, "1", 500);
             pozycja(12, 1, 1, "1", 500);
             dokument(2, 3, "W");
             dokument(3, 3, "W");
             pozycja(21, 2, 1, "1", 500);
             pozycja(31, 3, 1, "1", 500);
             exec(QStringLiteral("update nagldokrozch set dotyczydokid = 1 where id in (2, 3);"
                                 "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
                                 "(1, 11, 9, 9, 21), (2, 12, 9, 9, 31);"
                                 "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values "
                                 "(100, 3, 18, 2, 5, 14)"));
         },
         [this](TdmKorektaRozchEngine &k) {
             wiersz(k, 11).CenaPo = C("4.5");
             wiersz(k, 12).CenaPo = C("4");
         },
         "fpldok", " 103 18 2 -46.0000", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> stany[2];
        int rundy[2] = {};
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            // A fresh station each time.
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
            c.dane();
            auto s = silnik(1);
            s->ZapisZbiorczy = k == 1;
            c.zmiany(*s);
            {
                test::RoundTrips rt(db());
                s->ZapiszKorekte(false);
                rundy[k] = rt.count();
            }
            stany[k] = test::allRows(db());
        }
        test::expectSameRows(stany[0], stany[1]);
        EXPECT_NE(stany[1][c.tabela].find(c.zawiera), std::string::npos) << stany[1][c.tabela];
        // As a set really, not one by one again.
        EXPECT_LT(rundy[1] + c.notyZbiorczo * 20, rundy[0]) << rundy[0] << " " << rundy[1];
    }
}

// A correction's number and counter row are those the numbering gives a
// document of its kind in the same state: the kind's first use, a counter
// going on, a counter of an earlier year, a correction dated in one.
TEST_F(ZapiszKorekteTest, CorrectionNumberAsTheNumberingGivesIt)
{
    // The workstation's year is the engine's clock's, not the system's.
    const int rok = 2031;
    struct Case
    {
        const char *name;
        int licznikRok; // the kind's counter row of that year, 0 for none
        int dataRok;    // the correction's date
    } cases[] = {
        {"first use of the kind", 0, rok},
        {"a counter going on", rok, rok},
        {"a counter of an earlier year", rok - 1, rok},
        {"dated in an earlier year", rok, rok - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        clock.setNow(QDateTime(QDate(rok, 3, 2), QTime(9, 30)));
        dokument(1, 1, "K");
        pozycja(11, 1, 1, "2", 500);
        pozycja(12, 1, 1, "1", 500);
        if (c.licznikRok)
            exec(QStringLiteral("insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, rok, stan, rodzaj) "
                                "values (0, 10, 0, 7, %1, 0, 0)")
                     .arg(c.licznikRok));
        auto k = silnik(1);
        k->DataKor = QDateTime(QDate(c.dataRok, 6, 1), QTime(10, 0));
        wiersz(*k, 11).CenaPo = C("4.5");
        const QString liczniki = QStringLiteral("select doktyp, doksubtyp, dokbasenr, rok, stan, rodzaj from doknrgnr "
                                                "where doktyp = 10 order by id");
        QString nr;
        std::string stanLicznikow;
        {
            db::Transaction tx = db::Transaction::begin(db());
            db::TDokNrGen::CreateSession(db(), &clock)->GetDokNrOK(10, 0, nr, k->DataKor);
            stanLicznikow = rows(liczniki);
            tx.rollback();
        }
        ASSERT_FALSE(nr.trimmed().isEmpty());
        k->ZapiszKorekte(false);
        EXPECT_EQ(korekta(QStringLiteral("nrdok")), nr.toStdString());
        EXPECT_EQ(rows(liczniki), stanLicznikow);
    }
}

// Engines are made for every correction: the writer's statements are
// prepared on the connection once, not again by the next engine while the
// first one lives, and a failed write leaves the next one a working set.
TEST_F(ZapiszKorekteTest, AnotherEngineOnTheConnectionPreparesTheWritersStatementsOnce)
{
    const QString przygotowane =
        QStringLiteral("select count(*) filter (where statement like '%, Akcyza from nagldokrozch where ID = $1 for update'), "
                       "count(*) filter (where statement like '%update nagldokrozch set StanDokumentu = $1, "
                       "ResztaDoZaplaty = $2 where ID = $3') from pg_prepared_statements");
    for (qint32 n : {1, 2, 3}) {
        dokument(n, 3, "W");
        pozycja(n * 10 + 1, n, 1, "2", 500);
    }
    auto pierwszy = silnik(1);
    wiersz(*pierwszy, 11).CenaPo = C("4.5");
    pierwszy->ZapiszKorekte(false);
    EXPECT_EQ(rows(przygotowane), "1 1");
    auto drugi = silnik(2);
    wiersz(*drugi, 21).CenaPo = C("4");
    drugi->ZapiszKorekte(false);
    EXPECT_EQ(rows(przygotowane), "1 1");

    exec(QStringLiteral("create function test_blad() returns trigger language plpgsql as "
                        "$$ begin raise exception 'wymuszony błąd'; end $$;"
                        "create trigger test_blad after insert on pozdokrozch for each row execute function test_blad()"));
    auto nieudany = silnik(3);
    wiersz(*nieudany, 31).CenaPo = C("4");
    EXPECT_THROW(nieudany->ZapiszKorekte(false), std::exception);
    exec(QStringLiteral("drop trigger test_blad on pozdokrozch"));
    auto trzeci = silnik(3);
    wiersz(*trzeci, 31).CenaPo = C("3.5");
    trzeci->ZapiszKorekte(false);
    EXPECT_EQ(rows("select string_agg(dotyczydokid::text, ',' order by dotyczydokid) from nagldokrozch where typdok = 29"),
              "1,2,3");
}

// A position's line in "KorDokRozch.log" holds the goods name as it is, also
// one with the marks of a text's placeholders in it, in both ways of writing.
TEST_F(ZapiszKorekteTest, PositionLogLineHoldsTheGoodsNameAsItIs)
{
    const QString plik = GetLogFolder() + QStringLiteral("KorDokRozch.log");
    for (const QString &nazwa : {QStringLiteral("Olej"), QStringLiteral("Olej %5 W"), QStringLiteral("100% %1%2")}) {
        for (const bool zbiorczo : {false, true}) {
            SCOPED_TRACE(nazwa.toStdString() + (zbiorczo ? " as a set" : " one by one"));
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
            dokument(1, 3, "W");
            pozycja(11, 1, 1, "2", 500);
            pozycja(12, 1, 1, "1", 500);
            db::SqlQuery u(db(), QStringLiteral("update pozdokrozch set poztownazwa = :n where id = 11"));
            u.bind(QStringLiteral(":n"), nazwa);
            ASSERT_EXEC(u);
            auto k = silnik(1);
            k->ZapisZbiorczy = zbiorczo;
            wiersz(*k, 11).CenaPo = C("4");
            QFile::remove(plik);
            db::Transaction tx = db::Transaction::begin(db());
            k->ZapiszKorekte(false);
            tx.commitOrThrow();
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString log = QString::fromUtf8(f.readAll());
            const QString wiersz11 = QStringLiteral(" NagldokrozchID:%1 ").arg(k->IDKor) + nazwa
                                     + QStringLiteral(" ilosc:2 PozTow:1 DotyczyPozID:11");
            EXPECT_TRUE(log.contains(wiersz11)) << log.toStdString();
        }
    }
}

TEST_F(ZapiszKorekteTest, InvoiceFromReceiptsReleasesTheReceipts)
{
    dokument(1, 1, "K", 0, 12);
    pozycja(11, 1, 1, "2", 500);
    exec(QStringLiteral("insert into poztrsprz (id, numer, poztowid, ilosc, typdok, dokwtornyid) values "
                        "(601, 5, 1, 2, 12, 1)"));
    auto k = silnik(1);
    wiersz(*k, 11).IloscPo = C("0");
    k->ZapiszKorekte(false);
    EXPECT_EQ(rows("select dokwtornyid from poztrsprz where id = 601"), "0");
    EXPECT_EQ(rows("select count(*) from nagldokprzych"), "0");
}

TEST_F(ZapiszKorekteTest, FleetNoteQueuesItsLimitChange)
{
    ustaw(QStringLiteral("Dokumenty"), QStringLiteral(" KorektaWzFlota"), true);
    ASSERT_TRUE(reg->WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 12));
    test::addContractor(db(), {.ID = 3});
    exec(QStringLiteral("update kontrahent set centralaid = 333 where id = 3"));
    dokument(1, 3, "W", 0x20000);
    exec(QStringLiteral("update nagldokrozch set nrdok = 'WZ/\"7' where id = 1"));
    pozycja(11, 1, 3, "2", 500);
    auto k = silnik(1);
    wiersz(*k, 11).CenaPo = C("4");
    k->ZapiszKorekte(false);
    const QString nr = QString::fromStdString(korekta(QStringLiteral("nrdok")));
    EXPECT_EQ(QString::fromStdString(rows("select type, convert_from(value, 'UTF8') from sync_queue")),
              QStringLiteral("3 {\"contractorId\":333,\"amount\":-2,\"description\":\"Korekta WZK nr %1 z dnia "
                             "2024.05.06 dot. WZ WZ/\\\"7\",\"stationId\":12}")
                  .arg(nr));
}

TEST_F(ZapiszKorekteTest, JoinsTheCallersTransactionAndAFailureLeavesNoRow)
{
    dokument(1, 3, "W", 0x20000);
    pozycja(11, 1, 1, "10", 500, 501);
    dwiePartie();
    exec(QStringLiteral("insert into barzam (zamid, status, nrtranssprz, edycjastid) values (1, 3, 901, 2)"));
    {
        // The caller's transaction: nothing is committed by the writer.
        auto k = silnik(1);
        wiersz(*k, 11).IloscPo = C("0");
        db::Transaction tx = db::Transaction::begin(db());
        k->ZapiszKorekte(false);
        EXPECT_TRUE(db::inTransaction(db()));
        tx.rollback();
    }
    // A failure of the last write rolls everything back.
    limit = [](const QSqlDatabase &, qint32, Currency, const QString &) {
        throw std::runtime_error("kolejka niedostępna");
    };
    auto k = silnik(1);
    wiersz(*k, 11).IloscPo = C("0");
    EXPECT_THROW(k->ZapiszKorekte(false), std::runtime_error);
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch), (select count(*) from pozdokrozch), "
                   "(select count(*) from nagldokprzych), (select status from barzam), "
                   "(select standokumentu from nagldokrozch where id = 1)"),
              "1 1 0 3 131072");
}

// A fleet note whose correction writes to every table: a fuel row cut (fuel
// given back, stock returned), an article re-priced (markdown), a payment of
// the difference, a foreign number and the queued limit change. A failure
// at any of those writes leaves none of them behind.
TEST_F(ZapiszKorekteTest, AFailureAtAnyWriteLeavesNoRowBehind)
{
    ustaw(QStringLiteral("Dokumenty"), QStringLiteral(" KorektaWzFlota"), true);
    ustaw(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), true);
    dokument(1, 3, "W", 0x20000);
    pozycja(11, 1, 2, "5000", 600, 501);
    pozycja(12, 1, 1, "3", 500, 502);
    exec(QStringLiteral("insert into poztrsprz (id, numer, poztowid, ilosc) values (502, 901, 1, 3);"
                        "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, 61, 501, 5000), "
                        "(2, 62, 502, 3);"
                        "insert into tankarch (id, ilosc, paliwoid, nrdystr, iddystr, wazid, zbiornikid, cenajedn, "
                        "reczne, poztrsprzid) values (500, 50, 2, 1, 3, 2, 5, 6, 0, 501)"));
    const char *tabele[] = {"nagldokrozch", "pozdokrozch", "tankarch", "tankowania", "pozdokprzych",
                            "pozprzec", "fpldok", "nrobcy", "sync_queue"};
    const QString liczby = QStringLiteral(
        "select (select count(*) from nagldokrozch), (select count(*) from pozdokrozch), "
        "(select count(*) from tankarch), (select count(*) from tankowania), (select count(*) from pozdokprzych), "
        "(select count(*) from pozprzec), (select count(*) from fpldok), (select count(*) from nrobcy), "
        "(select count(*) from sync_queue), (select standokumentu from nagldokrozch where id = 1)");
    const std::string przed = rows(liczby);
    exec(QStringLiteral("create function test_blad() returns trigger language plpgsql as "
                        "$$ begin raise exception 'wymuszony błąd'; end $$"));
    for (const char *tabela : tabele) {
        SCOPED_TRACE(tabela);
        exec(QStringLiteral("create trigger test_blad after insert on %1 for each row execute function test_blad()")
                 .arg(QLatin1String(tabela)));
        auto k = silnik(1);
        wiersz(*k, 11).IloscPo = C("45.5");
        wiersz(*k, 12).CenaPo = C("4.5");
        k->vtFormaPl = {TFormaPlKorekty{1, C("-28.50"), 0, 1, {}}};
        EXPECT_THROW(k->ZapiszKorekte(false), std::exception);
        EXPECT_FALSE(db::inTransaction(db()));
        EXPECT_EQ(rows(liczby), przed);
        exec(QStringLiteral("drop trigger test_blad on %1").arg(QLatin1String(tabela)));
    }
    // Without a fault the same correction writes all of them.
    auto k = silnik(1);
    wiersz(*k, 11).IloscPo = C("45.5");
    wiersz(*k, 12).CenaPo = C("4.5");
    k->vtFormaPl = {TFormaPlKorekty{1, C("-28.50"), 0, 1, {}}};
    k->ZapiszKorekte(false);
    EXPECT_EQ(rows(liczby), "2 4 2 1 3 1 1 1 1 131092");
}

// The correction templates as fakes: one line of the template's number and
// the record it got; a result code set makes the print fail.
int &kodWydruku()
{
    static int kod = 0;
    return kod;
}

class ZrodloKorekty : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    void Open() override
    {
        if (kodWydruku() != 0)
            Printer()->SetResultCode(quint16(kodWydruku()));
    }
    bool SetParams(void *record) override
    {
        const auto *r = static_cast<sales::TPTDRozchParams *>(record);
        m_tekst = QStringLiteral("T%1 ID%2 W%3").arg(TemplateID()).arg(r->DokID).arg(r->Wlasciciel);
        return true;
    }
    void GetField(TFieldToken &token) override { token.SetString(m_tekst); }

private:
    QString m_tekst;
};

class NagrywanyDruk : public IPrintFactory
{
public:
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies,
               const QString &title) override
    {
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly))
            druki << QStringLiteral("%1 %2 %3 %4")
                         .arg(printerName, title)
                         .arg(copies)
                         .arg(QString::fromLatin1(f.readAll()).trimmed());
        f.close();
        if (erase)
            QFile::remove(fileName);
        return true;
    }
    QStringList druki;
};

TEST_F(ZapiszKorekteTest, PrintsTheCorrectionInTheTemplateOfItsKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &[nazwa, tresc] : {std::pair{"DOC.IMA", "{1}\r\n"}, std::pair{"DOC.TOK", "F 1\r\n"}}) {
        QFile f(dir.filePath(QLatin1String(nazwa)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
    }
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    for (quint16 id : {42, 138})
        RegisterPrintTemp(id, [](quint16 tid, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                                 TTemplateTokens *&tokens) {
            s = new ZrodloKorekty(tid, c.Printer);
            LoadTemplateFiles(QStringLiteral("DOC.IMA"), QStringLiteral("DOC.TOK"), s, image, tokens);
            return quint16(0);
        });
    NagrywanyDruk druk;
    SetPrintFactory(&druk);
    test::ScriptedPrompt prompt;
    struct Case
    {
        const char *name;
        qint16 typ;
        const char *litera;
        int kod;
        const char *druk;
        const char *komunikat;
    } cases[] = {
        {"a delivery note", 3, "W", 0, "SALE 2 1 T42 ID%1 W0", ""},
        {"a debit note", 38, "Q", 0, "SALE 2 1 T138 ID%1 W0", ""},
        {"a failed print", 3, "W", 5, "", "Błąd wydruku dokumentu numer 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from nagldokrozch; delete from pozdokrozch"));
        druk.druki.clear();
        prompt.texts.clear();
        kodWydruku() = c.kod;
        dokument(1, c.typ, c.litera);
        pozycja(11, 1, 3, "2", 500);
        auto k = silnik(1);
        wiersz(*k, 11).CenaPo = C("4");
        k->ZapiszKorekte(true);
        const QString wydruk = QString::fromLatin1(c.druk).arg(k->IDKor);
        EXPECT_EQ(druk.druki.join(QLatin1Char('|')), wydruk);
        EXPECT_EQ(prompt.texts.isEmpty() ? QString() : prompt.texts.first().section(QLatin1Char('\n'), 0, 0),
                  QString::fromUtf8(c.komunikat));
    }
    kodWydruku() = 0;
    SetPrintFactory(nullptr);
    DonePrintManager();
}

} // namespace
} // namespace vask::corrections
