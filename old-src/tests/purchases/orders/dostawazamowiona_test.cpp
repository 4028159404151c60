#include "purchases/orders/dostawazamowiona.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <map>

using vask::test::C;

namespace vask::purchases {
namespace {

// Supplier 5; goods 1 (current batch selling at 4.20) and 2 (no batch), 8 and
// 3 of them on order; order 1 confirmed with 5 and 3 of them; orders 2-4 in
// the other states.
class DostawaZamowionaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        logState = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        exec("insert into miary (id, nazwaskr) values (2, 'szt')");
        test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia", .NazwaSkr = "HURT", .Rodzaj = 1});
        test::addGoods(db(), {.ID = 1, .Nazwa = "Woda", .CenaSprzedazy = 300, .JednZakupuID = 2, .JednSprzedID = 2,
                              .VATID = 91, .IloscZamowiona = C("8")});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Sok", .CenaSprzedazy = 500, .JednZakupuID = 2, .JednSprzedID = 2,
                              .VATID = 91, .IloscZamowiona = C("3")});
        test::addBatch(db(), {.ID = 40, .PozTowId = 1, .Ilosc = C("1"), .DataPowstania = clock.now().addDays(-3),
                              .MagazynId = 7, .CenaSprzedazy = 420});
        exec("update poztow set pozmagid = 40 where id = 1;"
             "insert into naglzam (id, kontrahentid, stan, datawystawienia, wartosczam, nrdok) values"
             " (1, 5, 4, '2024-03-01 10:00', 1300, 'ZAM-1-2024'), (2, 5, 8, '2024-03-02 10:00', 0, 'ZAM-2-2024'),"
             " (3, 5, 16, '2024-03-03 10:00', 0, 'ZAM-3-2024'), (4, 5, 1, '2024-03-04 10:00', 0, 'ZAM-4-2024'),"
             " (5, 0, 4, '2024-02-28 10:00', 0, 'ZAM-5-2024');"
             "insert into pozzam (id, zamowienieid, poztowid, lp, ilosc, cena, jedzakid) values"
             " (1, 1, 1, 1, 5, 200, 2), (2, 1, 2, 2, 3, 100, 2)");
    }
    void TearDown() override
    {
        reg.reset();
        pool.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }
    TZapisDostawySrodowisko srodowisko()
    {
        TZapisDostawySrodowisko env;
        env.Sesja = db();
        env.Pool = pool.get();
        env.Globalne = reg.get();
        env.Zegar = &clock;
        env.UzytkownikID = 77;
        return env;
    }
    OldObjectPtr<sales::TeZamowienie> zamowienie()
    {
        OldObjectPtr<sales::TeZamowienie> z(new sales::TeZamowienie(*pool));
        z->Zegar = &clock;
        z->InitID(1);
        return z;
    }
    bool zapisz(sales::TeZamowienie &z, qint32 &id)
    {
        auto d = DostawaZZamowienia(db(), z);
        TNaglowekDostawy n;
        n.KontrahID = z.Rec->KontrahentID;
        return ZapiszDostaweZamowienia(srodowisko(), z, *d, n, id);
    }
    std::string stan() { return rows("select n.stan, p.id, p.ilosczamowiona from naglzam n, poztow p where n.id = 1 order by p.id"); }

    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<TRegAccess> reg;
};

TEST_F(DostawaZamowionaTest, OnlyConfirmedOrdersAreOffered)
{
    std::string s;
    for (const TWierszZamowienia &w : ZamowieniaDoPrzyjecia(db()))
        s += w.NrDok.toStdString() + "/" + w.Dostawca.toStdString() + " ";
    EXPECT_EQ(s, "ZAM-1-2024/HURT ZAM-5-2024/Region ");
}

TEST_F(DostawaZamowionaTest, TheReceiptTakesTheCurrentBatchPriceWhereThereIsOne)
{
    EXPECT_EQ(GetCurrCenaSprz(db(), 1), std::optional<qint32>(420));
    EXPECT_EQ(GetCurrCenaSprz(db(), 2), std::nullopt);
    auto z = zamowienie();
    auto d = DostawaZZamowienia(db(), *z);
    std::map<qint32, qint32> ceny;
    for (sales::TePozDostawy *p : d->Pozycje())
        ceny[p->Rec->PozTowID] = p->Rec->CenaSprzed;
    EXPECT_EQ(ceny, (std::map<qint32, qint32>{{1, 420}, {2, 500}}));
}

TEST_F(DostawaZamowionaTest, ASavedReceiptClosesTheOrderAndReleasesItsQuantities)
{
    auto z = zamowienie();
    qint32 id = 0;
    ASSERT_TRUE(zapisz(*z, id));
    EXPECT_NE(id, 0);
    EXPECT_EQ(stan(), "8 1 3.0000 | 8 2 0.0000");
    EXPECT_EQ(rows("select count(*) from nagldokprzych where typdok = 5 and kontrahid = 5"), "1");
    for (const TWierszZamowienia &w : WierszeZamowien(db(), false)) {
        if (w.ID == 1) {
            EXPECT_EQ(w.StanTekst, QStringLiteral("Z"));
        }
    }
}

// The order's close fails inside the receipt's transaction: the receipt is
// not saved either, and the order stays confirmed with its quantities.
TEST_F(DostawaZamowionaTest, AFailedSaveLeavesTheOrderConfirmed)
{
    exec("create function test_odmowa() returns trigger language plpgsql as"
         " $$ begin raise exception 'odmowa zapisu' using errcode = '40001'; end $$;"
         "create trigger test_odmowa before update on naglzam for each row execute function test_odmowa()");
    auto z = zamowienie();
    qint32 id = 0;
    EXPECT_FALSE(zapisz(*z, id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(stan(), "4 1 8.0000 | 4 2 3.0000");
    EXPECT_EQ(rows("select count(*) from nagldokprzych"), "0");
    EXPECT_EQ(rows("select count(*) from pozmag"), "1");
}

// The receipt editor's view, recording how it was opened.
class WidokDostawyZam : public IWidokDostawy
{
public:
    QObject *PokazFormularz(TModDostawa &, bool odswiez, int tag) override
    {
        zapis += "edytor(" + std::to_string(odswiez) + "," + std::to_string(tag) + ") ";
        return &okno;
    }
    bool EdycjaPozycji(TEdPozLogika &) override { return false; }
    bool CzyDodac() override { return false; }
    bool WyborCeny(const QStringList &, QString &) override { return false; }
    bool Pytanie(const QString &) override { return true; }
    void Blad(const QString &t) override { zapis += "blad(" + t.toStdString() + ") "; }
    QObject okno;
    std::string zapis;
};

// "Dostawa zamówiona": without a chosen order nothing opens; with one the
// information shows while it is read, the editor opens refreshed with tag
// 0 on the order's lines, and its save closes the order.
TEST_F(DostawaZamowionaTest, TheModuleOpensTheEditorOnTheChosenOrderAndItsSaveClosesIt)
{
    for (const std::optional<qint32> wybor : {std::optional<qint32>(), std::optional<qint32>(1)}) {
        std::string zapis;
        TWyborZamowienia w;
        w.Wybierz = [&] {
            zapis += "wybor ";
            return wybor;
        };
        w.Pokaz = [&](const QString &t) { zapis += "info(" + t.toStdString() + ") "; };
        w.Zamknij = [&] { zapis += "koniec "; };
        TDostawaSrodowisko e;
        e.Sesja = db();
        e.Pool = pool.get();
        e.Globalne = reg.get();
        e.Zegar = &clock;
        e.UzytkownikID = 77;
        auto widok = std::make_unique<WidokDostawyZam>();
        WidokDostawyZam *v = widok.get();
        OldObjectPtr<TModDostawaZamowiona> m(new TModDostawaZamowiona(e, std::move(widok), w));
        m->Init(true, true);
        if (!wybor) {
            EXPECT_EQ(zapis, "wybor ");
            EXPECT_EQ(m->Window(), nullptr);
            EXPECT_EQ(v->zapis, "");
            continue;
        }
        EXPECT_EQ(zapis, "wybor info(Prosze czekać. Odczyt danych zamówienia w toku ...) koniec ");
        EXPECT_EQ(v->zapis, "edytor(1,0) ");
        EXPECT_EQ(m->Window(), &v->okno);
        std::map<qint32, std::string> pozycje;
        for (TePozDostawyPZ *p : m->Pozycje())
            pozycje[p->Rec->PozTowID] = std::to_string(p->Rec->CenaSprzed);
        EXPECT_EQ(pozycje, (std::map<qint32, std::string>{{1, "420"}, {2, "500"}}));
        qint32 id = 0;
        ASSERT_TRUE(m->ZapiszDostawe(id)) << v->zapis;
        EXPECT_EQ(stan(), "8 1 3.0000 | 8 2 0.0000");
    }
}

} // namespace
} // namespace vask::purchases
