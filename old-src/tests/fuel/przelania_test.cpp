/*
 * Tests fuel transfer documents from taking over a waiting fuelling, through the window's rules
 * and the save, to the printout and the receipt. The fixture seeds one tank, one hose and three
 * fuellings, and modul() returns a module whose document already names that hose. A fuelling's
 * state goes from 1 to 2 while the module holds it; the save then deletes it, or a release puts it
 * back to 1. Receipts go to a recording callback, except in the two tests that clear it to reach
 * the sales engine.
 */
#include "fuel/dokprzeldruk.h"
#include "fuel/przelania.h"

#include "core/util/codepages.h"
#include "print/vorbenk.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/storage/doknrgen.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

namespace vask::fuel {
namespace {

// Dispenser 7 (number 2 for the user) with hose 1 on tank 1; fuellings 1 and
// 2 waiting, 3 held by another workstation.
class PrzelaniaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // code below would go on to use a database that may not be there.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        clock.setNow(QDate(2026, 3, 5), QTime(10, 0));
        // Quantities are hundredths of a litre: the tank holds 5000.00 l, and fuelling 1 is 12.00
        // l, fuelling 2 is 0.80 l and fuelling 3 is 5.00 l.
        exec(QStringLiteral(
            "insert into poztow (id, nazwa, typpoztow) values (10, 'Olej napędowy', 1);"
            "insert into magazyny (id, nazwa, typ) values (101, 'Zbiornik ON', 1);"
            "insert into zbiornik (id, magazynid, poztowid, stanakt, aktywny) values (1, 101, 10, 500000, 1);"
            "insert into dispdesc (id, userdispid, iloscwezy) values (7, 2, 1);"
            "insert into polzbdisp (id, idzb, iddisp, idwaz, totalizerilosc) values (70, 1, 7, 1, 4000000);"
            "insert into tankowania (id, ilosc, paliwoid, nrdystr, iddystr, zbiornikid, state, wazid, datakoniec) "
            "values (1, 1200, 10, 2, 7, 1, 1, 1, '2026-03-05 09:00'), (2, 80, 10, 2, 7, 1, 1, 1, "
            "'2026-03-05 09:30'), (3, 500, 10, 2, 7, 1, 2, 1, '2026-03-05 09:40')"));
    }
    void TearDown() override
    {
        db::ResetDokNrSettings();
        logState.reset();
    }
    // The module keeps a pointer to clock and a callback that captures this, so it must be gone
    // before the fixture is. Without fiskalizowac the setting that asks for receipts is off.
    std::unique_ptr<TModPrzelania> modul(bool fiskalizowac = false)
    {
        TPrzelaniaSrodowisko s;
        s.Sesja = db();
        s.UzytkownikID = 77;
        s.Zegar = &clock;
        s.FiskalizowacPrzelania = fiskalizowac;
        s.Paragon = [this](const TParagonPrzelania &p) {
            // The three texts go into one arg() call, which fills the places in a single pass, so
            // a percent sign inside a text is not taken for a place.
            paragony << QStringLiteral("%1 %2 %3 %4")
                            .arg(p.PozTowID)
                            .arg(p.Litry.toDecimalString(2), p.BezCeny ? QStringLiteral("bez ceny") : p.Cena.toDecimalString(2), p.NrDok);
        };
        auto m = std::make_unique<TModPrzelania>(std::move(s));
        m->Dok.DystrNrUzytk = 2;
        m->Dok.DystrId = 7;
        m->Dok.LicznikId = 1;
        m->Dok.PozTowId = 10;
        return m;
    }

    // Declared before logState, which is given its address: members are destroyed in reverse
    // order, so the clock goes last.
    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    QStringList paragony;
};

// With no fuelling taken over, the transfer is known from the hose's counter alone: 101250 -
// 100000 = 1250, and the totalizer goes from 4000000 to 4001250. No fuelling is touched, and no
// receipt is issued although receipts are switched on.
TEST_F(PrzelaniaTest, LicznikBezTankowania)
{
    auto m = modul(true);
    m->Dok.StanPoczatkowy = 100000;
    m->Dok.StanKoncowy = 101250;
    EXPECT_TRUE(m->Sprawdz(false, 1250).isEmpty());
    const qint32 id = m->ZapiszDokPrzelania();
    EXPECT_GT(id, 0);
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp"), "4001250");
    // iloscprzelana stays 0 because the amount is in the counter states, and a contractor name
    // left empty is stored as a dot.
    EXPECT_EQ(rows("select typdok, standokumentu, iloscprzelana, poztownazwa, kontrahnazwa, uzytkownikid, "
                   "nrdok <> '' from przesdystr"),
              "20 0 0 Olej napędowy . 77 true");
    EXPECT_EQ(rows("select count(*) from tankowania"), "3");
    EXPECT_TRUE(paragony.isEmpty());
    const QList<TWierszPrzelania> lista = m->Dane().Przeglad();
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista.at(0).Dokument(), "Nie związany z tankowaniem");
    EXPECT_EQ(DataListy(lista.at(0).Data), "2026.03.05 10:00");
}

TEST_F(PrzelaniaTest, PrzejecieDrugiegoZwalniaPierwszeIZapis)
{
    auto m = modul(true);
    EXPECT_EQ(m->PrzejmijTankowanie(1, 1200), TModPrzelania::Przejete);
    EXPECT_EQ(m->PrzejmijTankowanie(2, 80), TModPrzelania::Przejete);
    // Fuelling 1 is waiting again, 2 is now held here, and 3 was in state 2 from the start. A
    // module holds one fuelling at a time.
    EXPECT_EQ(rows("select string_agg(id || ':' || state, ',' order by id) from tankowania"), "1:1,2:2,3:2");
    m->Dok.IloscPrzelana = m->Tankowanie().Ilosc;
    m->Dok.StanPoczatkowy = 100000;
    m->Dok.StanKoncowy = 100080;
    m->ZapiszDokPrzelania();
    EXPECT_EQ(rows("select string_agg(id::text, ',' order by id) from tankowania"), "1,3");
    // The 80 go back into the tank, 500000 + 80. The totalizer checked next stays put, although
    // the counter states entered also differ by 80.
    EXPECT_EQ(rows("select stanakt::bigint from zbiornik"), "500080");
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp"), "4000000");
    ASSERT_EQ(paragony.size(), 1);
    // 0.80 l is under one litre, so the receipt is asked for without a price and the callback
    // writes "bez ceny".
    EXPECT_TRUE(paragony.at(0).startsWith("10 0.80 bez ceny ")) << paragony.at(0).toStdString();
    // 12,00 l: the position priced at 0,01.
    EXPECT_EQ(m->PrzejmijTankowanie(1, 1200), TModPrzelania::Przejete);
    m->Dok.IloscPrzelana = 1200;
    m->ZapiszDokPrzelania();
    ASSERT_EQ(paragony.size(), 2);
    EXPECT_TRUE(paragony.at(1).startsWith("10 12.00 0.01 ")) << paragony.at(1).toStdString();
    const QList<TWierszPrzelania> lista = m->Dane().Przeglad();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.at(0).Dokument(), "Związany z tankowaniem");
}

TEST_F(PrzelaniaTest, TankowanieZajeteLubZmienione)
{
    auto m = modul();
    // State is what refuses this one, as its amount matches. The next two fail on the data:
    // fuelling 1 has 1200 and not 1100, and fuelling 9 does not exist, which also counts as
    // changed. None of the three calls leaves a fuelling held.
    EXPECT_EQ(m->PrzejmijTankowanie(3, 500), TModPrzelania::Zajete);
    EXPECT_EQ(m->PrzejmijTankowanie(1, 1100), TModPrzelania::Zmienione);
    EXPECT_EQ(m->PrzejmijTankowanie(9, 100), TModPrzelania::Zmienione);
    EXPECT_EQ(m->TankowanieID(), 0);
    EXPECT_EQ(rows("select string_agg(id || ':' || state, ',' order by id) from tankowania"), "1:1,2:1,3:2");
    // The list shows only waiting fuellings, newest first.
    const QList<TTankowaniePrzelania> lista = m->Dane().WybTank();
    ASSERT_EQ(lista.size(), 2);
    // Fuelling 2 ended at 09:30 and fuelling 1 at 09:00; fuelling 3 is left out because its state
    // is 2.
    EXPECT_EQ(lista.at(0).ID, 2);
}

TEST_F(PrzelaniaTest, DokumentZZerowaIlosciaZwracaTankowanie)
{
    auto m = modul();
    ASSERT_EQ(m->PrzejmijTankowanie(1, 1200), TModPrzelania::Przejete);
    // An amount of 0 means nothing was transferred, so the save releases the fuelling to state 1
    // instead of deleting it.
    m->Dok.IloscPrzelana = 0;
    m->Dok.StanPoczatkowy = 1;
    m->ZapiszDokPrzelania();
    EXPECT_EQ(rows("select string_agg(id || ':' || state, ',' order by id) from tankowania"), "1:1,2:1,3:2");
}

TEST_F(PrzelaniaTest, RegulyOkna)
{
    auto m = modul();
    // 0 stands for no hose chosen. The first argument of Sprawdz picks the second rule: true asks
    // for the amount transferred, false for the counter states.
    m->Dok.LicznikId = 0;
    EXPECT_EQ(m->Sprawdz(true, 0).join('|').toStdString(),
              "Numer dystrybutora i numer węża muszą być wybrane|Brak ilosci przelanego paliwa !");
    EXPECT_EQ(m->Sprawdz(false, 0).join('|').toStdString(),
              "Numer dystrybutora i numer węża muszą być wybrane|Stany początkowe i końcowe muszą być wpisane !");
}

// Leaving the document lets the held fuelling go.
TEST_F(PrzelaniaTest, ZamkniecieZwalniaTankowanie)
{
    {
        // The inner block destroys the module at its closing brace, and that alone releases the
        // fuelling; the state must be read after it.
        auto m = modul();
        ASSERT_EQ(m->PrzejmijTankowanie(1, 1200), TModPrzelania::Przejete);
        EXPECT_EQ(rows("select state from tankowania where id = 1"), "2");
    }
    EXPECT_EQ(rows("select state from tankowania where id = 1"), "1");
}

// Printout 70 from the built-in template.
TEST_F(PrzelaniaTest, WydrukDokumentu)
{
    QTemporaryDir dir;
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    RegisterWydrukDokPrzel();
    auto m = modul();
    m->Dok.StanPoczatkowy = 100000;
    m->Dok.StanKoncowy = 101250;
    m->Dok.KontrahNazwa = "Serwis Dystrybutorów sp. z o.o.";
    m->Dok.Przyczyna = "legalizacja";
    const qint32 id = m->ZapiszDokPrzelania();
    TDokPrzelParams p{id, db()};
    QString file;
    ASSERT_EQ(TemplatePrinter()->PrintToFile(kSzablonDokPrzel, &p, file, QStringLiteral("brak")), 0)
        << TemplatePrinter()->LastError().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linie;
    // The file is Windows-1250 with CRLF line ends. Blank lines are dropped and runs of spaces
    // shrink to one, so the indexes below count only lines with text and ignore the layout.
    for (const QString &l : decodeCodePage(f.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n")))
        if (!l.simplified().isEmpty())
            linie << l.simplified();
    DonePrintManager();
    ASSERT_GE(linie.size(), 10);
    EXPECT_TRUE(linie.at(0).startsWith("DOKUMENT PRZELANIA NR ")) << linie.at(0).toStdString();
    EXPECT_EQ(linie.at(1).toStdString(), "z dnia: 2026.03.05 10:00");
    EXPECT_EQ(linie.at(2).toStdString(), "Dystrybutor nr: 2 Wąż nr: 1");
    EXPECT_EQ(linie.at(4).toStdString(), "Rodzaj: Nie związany z tankowaniem");
    // Hundredths are printed with a decimal comma: 101250 becomes 1012,50, and the difference of
    // 1250 becomes 12,50.
    EXPECT_EQ(linie.at(6).toStdString(), "Stan końcowy licznika: 1012,50");
    EXPECT_EQ(linie.at(7).toStdString(), "Różnica liczników: 12,50");
    EXPECT_EQ(linie.at(9).toStdString(), "Wykonawca: Serwis Dystrybutorów sp. z o.o.");
}

// The receipt through the sales-document engine on the station's tables:
// kind 7 with the transfer's number, fiscalised, under one litre at the
// stock's price, else at 0,01.
TEST_F(PrzelaniaTest, ParagonPrzezSilnikSprzedazy)
{
    TRegAccess global(std::make_shared<FixedSession>(db()));
    global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    ASSERT_TRUE(global.WriteBool(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("FiskalizowacPrzelania"), true));
    // The shop's warehouse the receipt's position is taken from.
    exec(QStringLiteral("insert into vat (id, wartosc, symbol) values (91, 2300, 1);"
                        "update poztow set vatid = 91, cenasprzedazy = 619, jednsprzedid = 1 where id = 10;"
                        "insert into magazyny (id, nazwa, typ) values (1, 'Sklep', 1);"));
    // The module made here lives only to the end of this statement. s is an object of its own and
    // stays, but the document fields modul() filled are lost and are set again below.
    TPrzelaniaSrodowisko s = modul(true)->Srodowisko();
    // With no callback the module issues the receipt itself through the sales engine.
    s.Paragon = nullptr;
    TModPrzelania m(std::move(s));
    m.Dok.DystrNrUzytk = 2;
    m.Dok.DystrId = 7;
    m.Dok.LicznikId = 1;
    m.Dok.PozTowId = 10;
    // The 0.80 l fuelling goes first, so it is the first document and receipt in the ordered
    // results below.
    for (const auto &[id, ilosc] : {std::pair(2, 80), std::pair(1, 1200)}) {
        ASSERT_EQ(m.PrzejmijTankowanie(id, ilosc), TModPrzelania::Przejete);
        m.Dok.IloscPrzelana = ilosc;
        ASSERT_NO_THROW(m.ZapiszDokPrzelania());
        EXPECT_EQ(m.BladParagonu(), QString());
    }
    // A sales document is matched to its transfer by amount, which works because 80 and 1200
    // differ. 0.80 x 6.19 = 4.952 gives 495, and 12.00 x 0.01 gives 12.
    EXPECT_EQ(rows("select string_agg(h.typdok || ' ' || (h.nrdok = p.nrdok) || ' ' || h.razemwartosc, ',' "
                   "order by h.id) from nagldokrozch h join przesdystr p on p.iloscprzelana = "
                   "(select sum(ilosc) from pozdokrozch where nagldokrozchid = h.id)"),
              "7 true 495,7 true 12");
    // Fuel counted in hundredths of a litre: 0,80 l at 6,19, 12,00 l at 0,01.
    EXPECT_EQ(rows("select string_agg(poztowid || ' ' || ilosc || ' ' || cenajed || ' ' || kwota, ',' order by id) "
                   "from pozdokrozch"),
              "10 80.0000 619 495,10 1200.0000 1 12");
    // To be fiscalised: a receipt number each, the printer's confirmation
    // still to come.
    EXPECT_EQ(rows("select string_agg(coalesce(nrparagonu, '-') || ' ' || fisk, ',' order by nagltrid) from nagltr"),
              "1 0,2 0");
    EXPECT_EQ(rows("select count(*) from tankowania where id in (1, 2)"), "0");
}

// A receipt the engine refuses (no shop warehouse here) leaves the stored
// transfer as it is and says why, without raising.
TEST_F(PrzelaniaTest, NieudanyParagonNieCofaDokumentu)
{
    TRegAccess global(std::make_shared<FixedSession>(db()));
    global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    ASSERT_TRUE(global.WriteBool(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("FiskalizowacPrzelania"), true));
    TPrzelaniaSrodowisko s = modul(true)->Srodowisko();
    s.Paragon = nullptr;
    TModPrzelania m(std::move(s));
    m.Dok.DystrId = 7;
    m.Dok.LicznikId = 1;
    m.Dok.PozTowId = 10;
    ASSERT_EQ(m.PrzejmijTankowanie(2, 80), TModPrzelania::Przejete);
    m.Dok.IloscPrzelana = 80;
    ASSERT_NO_THROW(m.ZapiszDokPrzelania());
    EXPECT_TRUE(m.BladParagonu().startsWith("Dokument przelania został zapisany, ale nie wystawiono paragonu: "))
        << m.BladParagonu().toStdString();
    EXPECT_EQ(rows("select count(*) from przesdystr"), "1");
    EXPECT_EQ(rows("select stanakt::bigint from zbiornik"), "500080");
    // Nothing of the refused receipt remains: no sales document and no receipt header.
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch) + (select count(*) from nagltr)"), "0");
}

} // namespace
} // namespace vask::fuel
