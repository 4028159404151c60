// Price changes of fuels, articles and services: the goods record, the
// batches and the markdown document under the goods record's lock, the
// dispensers and the price files.

#include "goods/prices/zmcenart.h"
#include "goods/prices/zmcenpal.h"
#include "goods/prices/zmcenusl.h"
#include "support/testvalues.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/dberror.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/fakeforecourt.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using vask::test::C;

namespace {

// The age limit for terminal sales is counted back from this time, so the start times in the
// terminal sale test are chosen around it.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0));

// Returns the file's bytes unchanged, so line ends and the code page can be checked. A file that
// cannot be opened gives a marker text and not an empty array, which keeps a missing file apart
// from an empty one.
QByteArray plik(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak>");
}

// Runs the price change modules against a test database, a fake forecourt that records its calls
// by name, and callbacks that stand in for the question and message boxes. Tests steer it through
// odpowiedz, poKomunikacie and ust, then compare the recorded texts and calls with the rows in the
// database.
class ZmianaCenTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        TRecUzytkownikDesc u;
        u.ID = 4;
        SetUzytkownikDesc(u);
        ASSERT_TRUE(manager.Attach(db()));
        exec(QStringLiteral(
            "insert into vat (id, aktywna, wartosc, symbol) values (11, 1, 2300, 1)"));
        using test::addGoods, test::addBatch, test::DT;
        // Fuel 1 has two batches in stock at different prices and an empty one, so a change to
        // 5.49 must touch 201 and 203 and leave 202 alone. Fuel 3 is inactive and must stay out of
        // the price files.
        addGoods(db(), {.ID = 1, .Nazwa = "ON", .CenaSprzedazy = 600, .VATID = 11, .TypPozTow = 1, .CenaSprzedazyEuro = 140});
        addGoods(db(), {.ID = 2, .Nazwa = "Benzyna ś", .CenaSprzedazy = 650, .VATID = 11, .TypPozTow = 1,
                        .CenaSprzedazyEuro = 150});
        addGoods(db(), {.ID = 3, .Aktywny = false, .Nazwa = "LPG stary", .CenaSprzedazy = 300, .VATID = 11, .TypPozTow = 1});
        addGoods(db(), {.ID = 4, .Nazwa = "Kawa", .CenaSprzedazy = 1000, .VATID = 11, .TypPozTow = 2});
        addBatch(db(), {.ID = 201, .PozTowId = 1, .Ilosc = C("12345"), .DataPowstania = DT("2026-01-01"),
                        .CenaSprzedazy = 600, .JedSprzedId = 9, .CenaSprzedazyeuro = 140});
        addBatch(db(), {.ID = 202, .PozTowId = 1, .Ilosc = C("0"), .DataPowstania = DT("2026-01-02"),
                        .CenaSprzedazy = 590, .JedSprzedId = 9, .CenaSprzedazyeuro = 130});
        addBatch(db(), {.ID = 203, .PozTowId = 1, .Ilosc = C("500"), .DataPowstania = DT("2026-01-03"),
                        .CenaSprzedazy = 610, .JedSprzedId = 9, .CenaSprzedazyeuro = 140});
        addBatch(db(), {.ID = 204, .PozTowId = 2, .Ilosc = C("100"), .DataPowstania = DT("2026-01-01"),
                        .CenaSprzedazy = 650, .JedSprzedId = 9, .CenaSprzedazyeuro = 150});
        // Of these four only the euro may produce a rate file: the dollar is inactive, the third
        // short name contains a path that leads out of the folder, and the fourth is blank.
        exec(QStringLiteral(
            "insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch, aktywny) values "
            "(1, 'Euro', 'EUR', 4.321, 4.5, 1), (2, 'Dolar', 'USD', 3.9, 4.1, 0), (3, 'Zly', '../x', 1, 1, 1),"
            "(4, 'Pusty', '  ', 1, 1, 1)"));
        // Records the question and gives the answer set by the test, so the wording and the number
        // of questions can both be checked.
        k.Pytaj = [this](const QString &caption, const QString &text) {
            pytania << caption + QStringLiteral(": ") + text;
            return odpowiedz;
        };
        k.Pokaz = [this](const QString &caption, const QString &text) {
            komunikaty << caption + QStringLiteral(": ") + text;
            // Runs while the code under test is still inside its message call. A test uses this to
            // change the database at the moment a user would be reading the message.
            if (poKomunikacie)
                poKomunikacie();
        };
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        db::ResetDokNrSettings();
        m_log.reset();
    }

    // Lists the goods record as pt and each batch of fuel 1 as pm with its id, every row with its
    // price and euro price. The rows are sorted as text, so the batches come before the goods
    // record.
    std::string paliwo1()
    {
        return rows("select 'pt', cenasprzedazy, cenasprzedazyeuro from poztow where id = 1 union all "
                    "select 'pm' || id, cenasprzedazy, cenasprzedazyeuro from pozmag where poztowid = 1 order by 1");
    }

    test::ManualClock clock{kNow};
    db::TOraDBManager manager;
    test::FakeForecourt fc;
    TKomunikatyCen k;
    bool odpowiedz = true;
    QStringList pytania, komunikaty;
    std::function<void()> poKomunikacie;
    // Tests change these settings before they build a module, and build a new one when a setting
    // changes halfway.
    TUstawieniaZmCenPal ust = [] {
        TUstawieniaZmCenPal u;
        u.TerminalID = 7;
        return u;
    }();

private:
    std::unique_ptr<ScopedLogState> m_log;
};

// --- fuels ---------------------------------------------------------------------

TEST_F(ZmianaCenTest, FuelRunChecksTheLinkOnlyWhenCommandsGoThroughIt)
{
    // The link matters only when dispensers are controlled, the alternative sending is off, and
    // commands do not go through the database. The first row is that case without a link, and
    // every other row changes one of the conditions.
    struct Row
    {
        const char *name;
        bool sterowanie, alt, polaczenieDB, link, opens;
    };
    const Row cases[] = {
        {"no link, commands through it", true, false, false, false, false},
        {"link made", true, false, false, true, true},
        {"alternative sending", true, true, false, false, true},
        {"commands through the database", true, false, true, false, true},
        {"dispensers not controlled", false, false, false, false, true},
    };
    for (const Row &r : cases) {
        SCOPED_TRACE(r.name);
        komunikaty.clear();
        fc.Polaczenie = r.link;
        ust.SterowanieDystrybutorow = r.sterowanie;
        ust.AltZmianaCenPaliw = r.alt;
        ust.PolaczenieDB = r.polaczenieDB;
        TModulZmianyCenPaliw m(db(), ust, k, &fc, &manager, &clock);
        EXPECT_EQ(m.Run(), r.opens);
        // A refused start must say why, with exactly one warning. An allowed one must stay silent.
        if (r.opens)
            EXPECT_TRUE(komunikaty.isEmpty());
        else
            EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Ostrzeżenie: ") + TekstBrakPolaczenia()});
    }
}

TEST_F(ZmianaCenTest, FuelChangeEverywhereOneDocumentHosesAfterCommitAndPushOnClose)
{
    TModulZmianyCenPaliw m(db(), ust, k, &fc, &manager, &clock);
    TdmZmCenPal dm(db(), &clock);
    TZmCenPalDialog dlg(m, dm);
    int czekano = 0;
    // Adds up the requested waiting time and does not sleep. This keeps the test fast and lets it
    // check the total at the end.
    dlg.Czekaj = [&](int ms) { czekano += ms; };
    ASSERT_TRUE(m.Run());
    // Drops the calls made up to this point, so the list below holds what the price change alone
    // caused.
    fc.Wywolania.clear();
    // Multi-currency off: the euro edit is not used and euro prices stay.
    EXPECT_EQ(dlg.UstawCene(1, C("5.49"), C("9.99")), TZmCenPalDialog::Zmieniona);
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Pytanie: Czy jesteś pewien, że chesz zmienić cenę paliwa?")});
    // The empty batch 202 keeps 590, and the euro prices stay at 140 and 130 although 9.99 was
    // entered.
    EXPECT_EQ(paliwo1(), "pm201 549 140 | pm202 590 130 | pm203 549 140 | pt 549 140");
    EXPECT_EQ(rows("select typdok, count(*) from naglprzec group by typdok"), "3 1");
    EXPECT_EQ(rows("select pozmagid, cenaold, cenanew from pozprzec order by pozmagid"), "201 600 549 | 203 610 549");
    // No row left means the lock on the goods record was given back.
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
    EXPECT_EQ(fc.Wywolania.join(QLatin1Char(',')), QStringLiteral("Odswiez,Odswiez,UstawCene 1 549"));
    fc.Wywolania.clear();
    dlg.Zamknij();
    // The hoses get their price at the change itself, while the sending to the channels and the
    // command wait until the dialog closes. The order of the calls is part of the check.
    EXPECT_EQ(fc.Wywolania.join(QLatin1Char(',')),
              QStringLiteral("WyslijCenyDoKanalow,Odswiez,Komenda 23,Odswiez"));
    EXPECT_EQ(czekano, 1000);

    // The same price again: nothing to record, no number taken.
    const std::string numery = rows("select count(*) from doknrgnr where doktyp = 27");
    // A new module starts without a document id, so the 0 below comes from this call. The call
    // still returns true, because an unchanged price is no error.
    TModulZmianyCenPaliw m2(db(), ust, k, &fc, &manager, &clock);
    EXPECT_TRUE(m2.ZmienCenePaliwa(1, 549, 0));
    EXPECT_EQ(m2.PrzecenaID(), 0);
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 27"), numery);
}

TEST_F(ZmianaCenTest, FuelEuroPricesAndTheHosesEuroPrice)
{
    ust.WielowalutowoscON = true;
    // Two settings work together here: the first makes the euro edit count, the second sends the
    // hoses the euro price. This is why the forecourt gets 127 and not 549.
    ust.DystrCenaEuro = true;
    TModulZmianyCenPaliw m(db(), ust, k, &fc, &manager, &clock);
    TdmZmCenPal dm(db(), &clock);
    TZmCenPalDialog dlg(m, dm);
    EXPECT_EQ(dlg.UstawCene(1, C("5.49"), C("1.27")), TZmCenPalDialog::Zmieniona);
    EXPECT_EQ(paliwo1(), "pm201 549 127 | pm202 590 130 | pm203 549 127 | pt 549 127");
    EXPECT_TRUE(fc.Wywolania.contains(QStringLiteral("UstawCene 1 127")));
    // An euro price of 0 keeps the old euro prices.
    EXPECT_EQ(dlg.UstawCene(1, C("5.59"), C("0")), TZmCenPalDialog::Zmieniona);
    EXPECT_EQ(paliwo1(), "pm201 559 127 | pm202 590 130 | pm203 559 127 | pt 559 127");
    // The rate is the euro's kursprzych of 4.321, not its kursrozch of 4.5. The suggestion follows
    // from it: 5.49 / 4.321 = 1.2705, shown as 1,27.
    EXPECT_EQ(dm.KursEuro(), C("4.321"));
    EXPECT_EQ(TdmZmCenPal::SugerowanaCena(549, dm.KursEuro()), QStringLiteral("Suger.: 1,27"));
    // A rate of zero gives an empty text, since there is nothing to divide by.
    EXPECT_EQ(TdmZmCenPal::SugerowanaCena(549, Currency()), QString());
}

TEST_F(ZmianaCenTest, FuelAnswerNoChangesNothingAndSendsNothing)
{
    odpowiedz = false;
    TModulZmianyCenPaliw m(db(), ust, k, &fc, &manager, &clock);
    TdmZmCenPal dm(db(), &clock);
    TZmCenPalDialog dlg(m, dm);
    dlg.Czekaj = [](int) {};
    EXPECT_EQ(dlg.UstawCene(1, C("5.49"), Currency()), TZmCenPalDialog::Odmowa);
    // This is true even after a refusal, so it cannot be read as proof that a price was written.
    // The checks after closing show that nothing is sent out in this case.
    EXPECT_TRUE(dlg.CenaZostalaZmieniona());
    EXPECT_EQ(paliwo1(), "pm201 600 140 | pm202 590 130 | pm203 610 140 | pt 600 140");
    fc.Wywolania.clear();
    dlg.Zamknij();
    EXPECT_FALSE(fc.Wywolania.contains(QStringLiteral("WyslijCenyDoKanalow")));
    EXPECT_FALSE(fc.Wywolania.contains(QStringLiteral("Komenda 23")));
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
}

// A plugged-in cash kiosk is told of new prices when they went out, and only
// then.
TEST_F(ZmianaCenTest, FuelCloseTellsAPluggedKioskOfNewPrices)
{
    // The settings are reached through this session, so it must be set before the two registries
    // are created. It applies beyond this test and is taken back at the end, before the database
    // goes away.
    SetMainSettingsSession(std::make_shared<FixedSession>(db()));
    auto global = CreateGlobalReg();
    auto dserv = CreateLocalReg(QStringLiteral("DSERV"));
    ASSERT_TRUE(global && dserv);
    const QString key = QStringLiteral("Skarvo\\Zuveraza");
    const QString value = QStringLiteral("AvailableNewPrices");
    struct Row
    {
        const char *name;
        bool plugged, answer, told;
    };
    const Row cases[] = {
        {"kiosk not plugged in", false, true, false},
        {"change refused", true, false, false},
        {"change made", true, true, true},
    };
    for (const Row &r : cases) {
        SCOPED_TRACE(r.name);
        // Removes the notice left by the row before, or a kiosk told once would look told in the
        // later rows.
        global->DelValue(key, value);
        dserv->WriteBool(QStringLiteral("Mirowan"), QStringLiteral("Plugged"), r.plugged);
        odpowiedz = r.answer;
        TModulZmianyCenPaliw m(db(), ust, k, &fc, &manager, &clock);
        TdmZmCenPal dm(db(), &clock);
        TZmCenPalDialog dlg(m, dm);
        dlg.Czekaj = [](int) {};
        ASSERT_TRUE(m.Run());
        // The first row already moved this fuel to 6.61, so the last row enters a price that is in
        // force. The kiosk is still told, as the notice follows the confirmed change and not a
        // difference in price.
        dlg.UstawCene(2, C("6.61"), Currency());
        EXPECT_FALSE(global->ValueExists(key, value)) << "not before the prices go out";
        dlg.Zamknij();
        EXPECT_EQ(global->ReadBool(key, value, false), r.told);
    }
    SetMainSettingsSession(nullptr);
}

TEST_F(ZmianaCenTest, FuelPricesThe32BitHundredthsCannotHoldAreRefused)
{
    const struct
    {
        // An empty zapis means the price is refused. Half a grosz rounds up, so 5.495 gives 550
        // and 0.005 gives 1, while 0.0049 gives 0.
        const char *cena;
        std::optional<qint32> zapis;
    } ceny[] = {
        {"21474836.47", 2147483647}, {"21474836.4749", std::nullopt}, {"5.495", 550}, {"0.005", 1}, {"0.0049", 0},
        {"0", 0},                    {"21474836.475", std::nullopt}, {"21474836.48", std::nullopt},
        {"-0.01", std::nullopt},     {"-0.005", std::nullopt},
    };
    for (const auto &c : ceny) {
        SCOPED_TRACE(c.cena);
        // The limit is checked before rounding: 21474836.4749 would round down to the largest
        // storable value, but is refused because it lies above 21474836.47. In the same way -0.005
        // is refused as negative.
        EXPECT_EQ(CenaDoZapisu(C(c.cena)), c.zapis);
    }
    ust.WielowalutowoscON = true;
    TModulZmianyCenPaliw m(db(), ust, k, &fc, &manager, &clock);
    TdmZmCenPal dm(db(), &clock);
    TZmCenPalDialog dlg(m, dm);
    EXPECT_EQ(dlg.UstawCene(1, C("21474836.48"), Currency()), TZmCenPalDialog::PozaZakresem);
    // With multi-currency on, the euro price has to fit as well, even when the main price is fine.
    EXPECT_EQ(dlg.UstawCene(1, C("5"), C("99999999")), TZmCenPalDialog::PozaZakresem);
    // The range is checked before the question, so the user is not asked to confirm a price that
    // cannot be stored.
    EXPECT_TRUE(pytania.isEmpty());
    EXPECT_FALSE(dlg.CenaZostalaZmieniona());
    EXPECT_EQ(paliwo1(), "pm201 600 140 | pm202 590 130 | pm203 610 140 | pt 600 140");
}

TEST_F(ZmianaCenTest, FuelUnsettledFuellingsAndTheTerminalsSale)
{
    // This setting is on for both checks of this test, the unsettled fuellings and the running
    // terminal sale.
    ust.RozoReraroru = true;
    exec(QStringLiteral(
        "insert into tankowania (id, paliwoid, cenajedn, state) values (1, 1, 549, 2), (2, 1, 549, 2), (3, 2, 0, 2);"
        "insert into sprz_pozycje (id, tankid) values (1, 2)"));
    TModulZmianyCenPaliw m(db(), ust, k, &fc, &manager, &clock);
    TdmZmCenPal dm(db(), &clock);
    TZmCenPalDialog dlg(m, dm);
    // Fuelling 1 and 3 have no sales position and go; 2 is sold and blocks.
    EXPECT_EQ(dlg.UstawCene(1, C("5.49"), Currency()), TZmCenPalDialog::Tankowania);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Informacja: Najpierw musisz rozliczyć zatankowane paliwo")});
    // The unsold fuellings stay deleted although the price change itself was stopped by fuelling
    // 2.
    EXPECT_EQ(rows("select id from tankowania order by id"), "2");
    EXPECT_EQ(paliwo1(), "pm201 600 140 | pm202 590 130 | pm203 610 140 | pt 600 140");

    // A terminal sale: one started 121 minutes ago is dead, one 119 minutes ago blocks.
    exec(QStringLiteral("delete from tankowania;"
                        "insert into tank_tr (trid, stan, typtransakcji, data_start, aktywna) values "
                        "(1, 5, 2, '2026-03-05 07:59', 1), (2, 800, 2, '2026-03-05 09:59', 1),"
                        "(3, 5, 1, '2026-03-05 09:59', 1), (4, 5, 3, '2026-03-05 09:59', 0)"));
    komunikaty.clear();
    // Each of the four rows misses one condition: the first is too old at 121 minutes, the second
    // has state 800, the third is of type 1, and the fourth is not active. None of them may hold
    // up a change.
    EXPECT_FALSE(dm.SprzedazNaRozoReraroru());
    dlg.OstrzezenieNaOtwarcie();
    EXPECT_TRUE(komunikaty.isEmpty());
    exec(QStringLiteral("insert into tank_tr (trid, stan, typtransakcji, data_start, aktywna) values "
                        "(5, 5, 3, '2026-03-05 08:01', 1)"));
    dlg.OstrzezenieNaOtwarcie();
    EXPECT_EQ(dlg.UstawCene(1, C("5.49"), Currency()), TZmCenPalDialog::SprzedazTerminala);
    EXPECT_EQ(komunikaty.last(), QStringLiteral("Informacja: ") + TekstCzekajNaRozoReraroru());
    // One message from opening the dialog and one from the attempted change.
    EXPECT_EQ(komunikaty.size(), 2);
    // The allowing setting lets the change through.
    ust.NierozliczoneTankZezwalaj = true;
    // Sale 5 is still active, so the change goes through because of the setting and not because
    // the sale has ended.
    TModulZmianyCenPaliw m2(db(), ust, k, &fc, &manager, &clock);
    TZmCenPalDialog dlg2(m2, dm);
    EXPECT_EQ(dlg2.UstawCene(1, C("5.49"), Currency()), TZmCenPalDialog::Zmieniona);
}

TEST_F(ZmianaCenTest, FuelWaitsForAnotherWorkstationsLock)
{
    // A lock held by user 99 on the goods record of fuel 1.
    exec(QStringLiteral("insert into semafory (id, tableid, rekordid, userid) values (1, 2, 1, 99)"));
    // The other workstation lets go while the message is shown, so the next attempt gets the lock.
    // That is why exactly one message is expected.
    poKomunikacie = [this] { exec(QStringLiteral("delete from semafory where userid = 99")); };
    TModulZmianyCenPaliw m(db(), ust, k, &fc, &manager, &clock);
    EXPECT_TRUE(m.ZmienCenePaliwa(1, 549, 0));
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Informacja: ") + TekstArtykulZablokowany()});
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "549");
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

TEST_F(ZmianaCenTest, FuelAFailedBatchWriteRollsBackTheGoodsRecordAndTouchesNoHose)
{
    // Makes every batch update fail inside the database, which is a way to break the change
    // halfway through without touching the code under test.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as "
                        "$$ begin raise exception 'odmowa'; end $$;"
                        "create trigger odmowa before update on pozmag for each row execute function odmowa()"));
    TModulZmianyCenPaliw m(db(), ust, k, &fc, &manager, &clock);
    fc.Wywolania.clear();
    EXPECT_THROW(m.ZmienCenePaliwa(1, 549, 0), db::DbException);
    // The goods record is back at 600 too, so it is written in the same transaction as the
    // batches.
    EXPECT_EQ(paliwo1(), "pm201 600 140 | pm202 590 130 | pm203 610 140 | pt 600 140");
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
    // The lock has to be released on the way out of the exception as well, or the item would stay
    // blocked for everybody.
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
    // The module does not count the failed attempt as a change, and the hose keeps its old price
    // because it is set after the commit.
    EXPECT_FALSE(m.ZmianaCen());
    EXPECT_FALSE(fc.Wywolania.contains(QStringLiteral("UstawCene 1 549")));
}

TEST_F(ZmianaCenTest, FuelPriceAndRateFiles)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Without a trailing separator the files still go into the folder.
    ust.CenyPaliwDoPliku = true;
    // The folder does not exist yet and the path has no separator at its end. The change must
    // create the folder and put the files inside it.
    ust.CenyPaliwDoPlikuPath = tmp.path() + QStringLiteral("/ceny");
    exec(QStringLiteral("update poztow set cenasprzedazy = 549 where id = 1"));
    TModulZmianyCenPaliw m(db(), ust, k, &fc, &manager, &clock);
    TdmZmCenPal dm(db(), &clock);
    TZmCenPalDialog dlg(m, dm);
    // Closing writes the files from the database, here without any price change through the
    // dialog.
    dlg.Zamknij();
    const QString folder = tmp.path() + QStringLiteral("/ceny/");
    // The fuels are in order of name, Benzyna before ON, with a decimal comma and CRLF line ends.
    // The inactive LPG and the article are not in the list.
    EXPECT_EQ(plik(folder + QStringLiteral("ceny.txt")), QByteArray("6,50\r\n5,49\r\n"));
    EXPECT_EQ(plik(folder + QStringLiteral("ceny_ext.txt")),
              QByteArray("Benzyna \x9c 6,50\r\nON 5,49\r\n"));
    // The rate is written with four decimals, so 4.321 becomes 4,3210.
    EXPECT_EQ(plik(folder + QStringLiteral("kurs_eur.txt")), QByteArray("4,3210\r\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).join(QLatin1Char(' ')),
              QStringLiteral("ceny.txt ceny_ext.txt kurs_eur.txt"));
    EXPECT_FALSE(QFile::exists(tmp.path() + QStringLiteral("/x.txt")));
    // This is the name that would result from joining the path and the file name without a
    // separator.
    EXPECT_FALSE(QFile::exists(tmp.path() + QStringLiteral("/cenyceny.txt")));
    // A path that already ends in a separator is returned as it is, without a second one.
    EXPECT_EQ(TdmZmCenPal::FolderPlikow(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
}

// --- articles ------------------------------------------------------------------

class ZmianaCenArtTest : public ZmianaCenTest
{
protected:
    // Adds articles and services to the fuels. Item 4 points to batch 302 as its current one
    // although 301 is older, item 6 has its price locked by option 1024, items 5 and 9 are
    // inactive, and a carton (8) holds ten pieces (7). Of the bar codes, one belongs to the
    // article and one to a fuel.
    void SetUp() override
    {
        ZmianaCenTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral(
            "insert into miary (id, nazwa, nazwaskr) values (7, 'sztuka', 'szt'), (8, 'karton', 'kart');"
            "insert into miaryzal (id, jedzakid, jedsprzedid, wielkosc) values (1, 8, 7, 10);"
            "insert into magazyny (id, nazwa) values (1, 'Sklep');"
            "update poztow set indtow = 'Z1', jednsprzedid = 7, pozmagid = 302 where id = 4;"
            "insert into poztow (id, aktywny, nazwa, indtow, typpoztow, cenasprzedazy, vatid, opcje, jednsprzedid) values "
            "(5, 0, 'Cukier', 'A9', 4, 400, 11, 0, 7), (6, 1, 'Zablokowany', 'B1', 2, 500, 11, 1024, 7),"
            "(7, 1, 'Mycie', 'U1', 8, 2000, 11, 0, 7), (8, 1, 'Zestaw', 'U2', 128, 3000, 11, 0, 7),"
            "(9, 0, 'Stara usluga', 'U3', 8, 100, 11, 0, 7), (10, 1, 'Ciastko', 'C1', 32, 250, 11, 0, 7);"
            "insert into pozdokprzych (id, poztowid, cenajed, jedzakupuid) values (401, 4, 6000, 8);"
            "insert into pozmag (id, poztowid, pozdokprzychid, ilosc, cenasprzedazy, jedsprzedid, magazynid, "
            "datapowstania) values (301, 4, 401, 2, 950, 7, 1, '2026-01-01 08:30'), "
            "(302, 4, null, 3, 1100, 7, 1, '2026-01-02'), (303, 4, null, 0, 800, 7, 1, '2025-12-01'),"
            "(304, 6, null, 1, 500, 7, 1, '2026-01-01');"
            "insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, 4, '590123'), (2, 2, 1, '590999')"));
    }
    // The same layout as paliwo1, for article 4 and without the euro prices.
    std::string kawa()
    {
        return rows("select 'pt', cenasprzedazy from poztow where id = 4 union all "
                    "select 'pm' || id, cenasprzedazy from pozmag where poztowid = 4 order by 1");
    }
};

TEST_F(ZmianaCenArtTest, ListsAndBatchColumns)
{
    TModulZmianyCenArt m(db(), 7, k, &manager, &clock);
    auto nazwy = [](const std::vector<TArtykulWiersz> &l) {
        QStringList out;
        for (const auto &w : l)
            out << QStringLiteral("%1 %2 %3").arg(w.Nazwa, w.JednSprzed).arg(w.CenaSprz);
        return out.join(QStringLiteral(", ")).toStdString();
    };
    // Active only, priced as the oldest batch with stock (not the empty 303).
    EXPECT_EQ(nazwy(m.Artykuly()), "Ciastko szt 250, Kawa szt 950, Zablokowany szt 500");
    // The lists by name and by index also hold the inactive Cukier and show the price of the goods
    // record, so coffee is at 1000 here.
    EXPECT_EQ(nazwy(m.Artykuly(TModulZmianyCenArt::WgNazwy)),
              "Ciastko szt 250, Cukier szt 400, Kawa szt 1000, Zablokowany szt 500");
    // The order follows the index: A9, B1, C1, Z1.
    EXPECT_EQ(nazwy(m.Artykuly(TModulZmianyCenArt::WgIndeksu)),
              "Cukier szt 400, Zablokowany szt 500, Ciastko szt 250, Kawa szt 1000");

    const auto partie = m.Partie(4);
    // Batch 303 has no stock and is left out. The oldest of the others comes first.
    ASSERT_EQ(partie.size(), 2u);
    const TPartiaWiersz &p = partie[0];
    EXPECT_EQ(p.ID, 301);
    EXPECT_EQ(p.DataPowstaniaTekst(), QStringLiteral("26-01-01 08:30"));
    EXPECT_EQ(p.Magazyn, QStringLiteral("Sklep"));
    // 9.50 / 1.23 = 7.72 net; purchase 60.00 per carton of 10 = 6.00: 28.67 %.
    EXPECT_EQ(p.CenaNetto, C("7.72"));
    EXPECT_EQ(p.CenaZakupu, C("60"));
    EXPECT_EQ(p.Wielkosc, 10);
    // The net price is rounded to 7.72 before the markup is taken: 7.72 / 6.00 gives 28.67 %. The
    // unrounded 9.50 / 1.23 would give 28.73 %.
    EXPECT_EQ(p.NarzutNettoTekst(), QStringLiteral("28,67 %"));
    EXPECT_EQ(p.TerminTekst(), QStringLiteral("-"));
    // No purchase line: no markup.
    EXPECT_EQ(partie[1].NarzutNettoTekst(), QStringLiteral("0,00 %"));
}

TEST_F(ZmianaCenArtTest, AllBatchesOneDocumentAndNoNumberForAnUnchangedPrice)
{
    TModulZmianyCenArt m(db(), 7, k, &manager, &clock);
    EXPECT_TRUE(m.ZmienCeneWszystkichPozMag(4, 1200));
    // Both batches in stock and the goods record move to 1200, while the empty 303 keeps 800.
    EXPECT_EQ(kawa(), "pm301 1200 | pm302 1200 | pm303 800 | pt 1200");
    EXPECT_NE(m.PrzecenaID(), 0);
    EXPECT_EQ(rows("select pozmagid, cenaold, cenanew from pozprzec order by pozmagid"), "301 950 1200 | 302 1100 1200");
    EXPECT_EQ(rows("select typdok from naglprzec"), "3");
    const std::string numery = rows("select count(*) from doknrgnr where doktyp = 27");
    EXPECT_TRUE(m.ZmienCeneWszystkichPozMag(4, 1200));
    // The same module made a document a moment ago. Its id must be cleared when the next call
    // finds nothing to change.
    EXPECT_EQ(m.PrzecenaID(), 0);
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 27"), numery);
    // An item without batches: the goods record only.
    EXPECT_TRUE(m.ZmienCeneWszystkichPozMag(10, 275));
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 10"), "275");
    EXPECT_EQ(rows("select count(*) from naglprzec"), "1");
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
    // A locked price changes nothing.
    EXPECT_FALSE(m.ZmienCeneWszystkichPozMag(6, 999));
    EXPECT_FALSE(m.ZmienCenePozMag(6, 304, 999));
    EXPECT_EQ(rows("select cenasprzedazy from pozmag where id = 304 union all select cenasprzedazy from poztow "
                   "where id = 6"), "500 | 500");
}

TEST_F(ZmianaCenArtTest, OneBatchChangesTheGoodsRecordOnlyWhenItIsTheCurrentOne)
{
    TModulZmianyCenArt m(db(), 7, k, &manager, &clock);
    EXPECT_TRUE(m.ZmienCenePozMag(4, 301, 990));
    // Item 4 names 302 as its current batch, so a new price for 301 leaves the goods record at
    // 1000.
    EXPECT_EQ(kawa(), "pm301 990 | pm302 1100 | pm303 800 | pt 1000");
    EXPECT_EQ(rows("select pozmagid, cenaold, cenanew, ilosc from pozprzec"), "301 950 990 2.0000");
    EXPECT_TRUE(m.ZmienCenePozMag(4, 302, 1150));
    // Now the current batch has changed and the goods record follows it to 1150.
    EXPECT_EQ(kawa(), "pm301 990 | pm302 1150 | pm303 800 | pt 1150");
    // A batch of another item is refused.
    EXPECT_FALSE(m.ZmienCenePozMag(4, 304, 1));
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

TEST_F(ZmianaCenArtTest, ABatchFailureLeavesTheGoodsRecordAndGivesTheLockBack)
{
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as "
                        "$$ begin raise exception 'odmowa'; end $$;"
                        "create trigger odmowa before update on pozmag for each row execute function odmowa()"));
    TModulZmianyCenArt m(db(), 7, k, &manager, &clock);
    EXPECT_THROW(m.ZmienCeneWszystkichPozMag(4, 1200), db::DbException);
    // The goods record keeps 1000, so its new price does not survive a failure on the batches.
    EXPECT_EQ(kawa(), "pm301 950 | pm302 1100 | pm303 800 | pt 1000");
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
    // After the exception the lock is gone as well, and the item can be changed again.
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

TEST_F(ZmianaCenArtTest, ExpiryAndBarcodes)
{
    TModulZmianyCenArt m(db(), 7, k, &manager, &clock);
    m.ZmienTermin(301, false, QDate(2026, 6, 30));
    EXPECT_EQ(m.Partie(4)[0].TerminTekst(), QStringLiteral("26-06-30"));
    // True stands for no expiry, and the date passed with it is ignored. The column then holds
    // 1899-12-30, which the batch list reads as no date and shows as a dash.
    m.ZmienTermin(301, true, QDate(2026, 6, 30));
    EXPECT_EQ(rows("select datawaznosci from pozmag where id = 301"), "1899-12-30T00:00:00.000");
    EXPECT_TRUE(m.Partie(4)[0].Bezterminowo());
    EXPECT_EQ(m.Partie(4)[0].TerminTekst(), QStringLiteral("-"));

    EXPECT_EQ(m.SetOnKodKresk(QStringLiteral("590123")), 4);
    EXPECT_EQ(m.SetOnKodKresk(QStringLiteral("590999")), 0); // a fuel's code: the list stays, no message
    EXPECT_TRUE(komunikaty.isEmpty());
    // An unknown code also gives 0, but with a message. The return value alone does not tell it
    // apart from the fuel's code above.
    EXPECT_EQ(m.SetOnKodKresk(QStringLiteral("000")), 0);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral(
                              "Informacja: Odczytany kod kreskowy nie jest przypisany do żadnego artykułu!")});
}

// --- services ------------------------------------------------------------------

TEST_F(ZmianaCenArtTest, ServicesListAnswersAndRange)
{
    TModulZmianyCenUslug m(db(), 7, k, &manager);
    QStringList nazwy;
    for (const auto &w : m.Uslugi())
        nazwy << w.Nazwa;
    // The inactive service 9 is not listed, and neither are the articles and fuels.
    EXPECT_EQ(nazwy.join(QLatin1Char(',')), QStringLiteral("Mycie,Zestaw"));
    EXPECT_EQ(TModulZmianyCenUslug::Tytul(true), QStringLiteral("Zmiana cen usług i towarów złożonych"));
    EXPECT_EQ(TModulZmianyCenUslug::EtykietaListy(false), QStringLiteral("&Usługi"));

    odpowiedz = false; // No and Cancel answer alike
    EXPECT_EQ(m.ZmianaCeny(8, C("35.5")), TModulZmianyCenUslug::Odmowa);
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Pytanie: Czy jesteś pewien, że chcesz zmienić cenę ?")});
    // A price out of range is refused before the question, which is why the number of questions
    // stays at 1.
    EXPECT_EQ(m.ZmianaCeny(8, C("21474836.48")), TModulZmianyCenUslug::PozaZakresem);
    EXPECT_EQ(m.ZmianaCeny(8, C("99999999")), TModulZmianyCenUslug::PozaZakresem);
    EXPECT_EQ(pytania.size(), 1);
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 8"), "3000");
    odpowiedz = true;
    // Half a grosz rounds up here too: 35.505 is stored as 3551.
    EXPECT_EQ(m.ZmianaCeny(8, C("35.505")), TModulZmianyCenUslug::Zmieniona);
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 8"), "3551");
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
    // Sets the same option that locks article 6, now on a service, which is then refused with its
    // own result.
    exec(QStringLiteral("update poztow set opcje = 1024 where id = 7"));
    EXPECT_EQ(m.ZmianaCeny(7, C("1")), TModulZmianyCenUslug::Zablokowana);
}

} // namespace
