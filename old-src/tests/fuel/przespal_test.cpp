/*
 * Tests the fuel movement module for issues, receipts and both MM kinds, and its variant for
 * automatic deliveries. A scripted view answers the module's dialogs from queues and records what
 * it was asked, so a test queues its answers, calls the module, then checks the view and the
 * tables. The usual path is Start, adding positions, then ZatwierdzPrzesuniecie; a refusal at the
 * start or at the approval is reported through the view's Informacja.
 */
#include "fuel/przespal.h"

#include "core/log/debugut.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "sales/pzliczniki.h"
#include "support/fakeforecourt.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <deque>

namespace vask::fuel {
namespace {

// The result is dereferenced unchecked, so the text must be a valid decimal number.
Currency L(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

// Answers are taken from the front of a queue, and an empty queue acts as a cancelled dialog: 0
// for the tank, false for the amount. Questions are always answered yes.
struct WidokPrzesuniecia : IPrzesPalWidok
{
    std::deque<qint32> zbiorniki;
    std::deque<qint64> ilosci; // moved hundredths of a litre
    QList<TKorStMagCenyArgs> ceny;
    QList<Currency> jest;
    QStringList informacje, pytania;
    bool cenyOK = true;

    qint32 WybierzZbiornik() override
    {
        if (zbiorniki.empty())
            return 0;
        const qint32 z = zbiorniki.front();
        zbiorniki.pop_front();
        return z;
    }
    qint32 WybierzStanZbiornika(Currency &) override { return 0; }
    bool EdytujStan(const TPozKorStPal &, Currency &) override { return false; }
    bool EdytujIlosc(const TPozKorStPal &, Currency j, Currency &ilosc) override
    {
        // Noted before the queue is looked at, so a cancelled dialog also leaves the current stock
        // here.
        jest << j;
        if (ilosci.empty())
            return false;
        ilosc = Currency::fromInt(ilosci.front());
        ilosci.pop_front();
        return true;
    }
    bool EdytujCeny(TKorStMagCenyArgs &a) override
    {
        ceny << a;
        return cenyOK;
    }
    void Informacja(const QString &t, const QString &) override { informacje << t; }
    bool Pytanie(const QString &t) override
    {
        pytania << t;
        return true;
    }
    void PokazCzekaj(bool) override {}
    void Odswiez() override {}
};

struct Raport : IRaportDostawyAutomatycznej
{
    bool w15 = true;
    QStringList wywolania;
    bool Otworz() override
    {
        wywolania << "Otworz";
        return true;
    }
    // Tank 1 with two volumes of the same delivery; IloscNa15st decides which one counts, and with
    // w15 set it is the second.
    QList<Zbiornik> Zbiorniki() override { return {{1, L("1000.004"), L("990.126")}}; }
    bool IloscNa15st() override { return w15; }
    void Zamknij() override { wywolania << "Zamknij"; }
    bool Wydrukowany() override { return false; }
    void Drukuj() override { wywolania << "Drukuj"; }
    void Resetuj() override { wywolania << "Resetuj"; }
};

class PrzesPalTest : public test::StationDatabaseTest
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
        clock.setNow(QDate(2026, 3, 5), QTime(10, 0));
        exec(QStringLiteral(
            "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"
            "insert into poztow (id, nazwa, vatid, typpoztow, wlascicielid, jednsprzedid, cenazakupu, cenasprzedazy) "
            "values (10, 'ON', 91, 1, 0, 1, 450, 589);"
            "insert into magazyny (id, nazwa, typ) values (101, 'Zbiornik ON', 1);"
            "insert into pozmag (id, poztowid, magazynid, ilosc, iloscpoczatkowa, cenasprzedazy, jedsprzedid, "
            "datapowstania) values (500, 10, 101, 100000, 100000, 589, 1, '2026-01-01');"
            "insert into zbiornik (id, magazynid, poztowid, stanakt, pozmagid, aktywny) values (1, 101, 10, 0, 500, 1);"
            "insert into nagldokprzych (id, typdok, data) values (900, 5, '2026-01-01');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, ilosc, iloscsprz) values "
            "(900, 900, 10, 450, 1000, 1000);"
            "update pozmag set pozdokprzychid = 900;"
            "insert into oddzialmagazyn (id, aktywny, nazwaskr, symbol, kod) values (4, 1, 'Baza', 'B', '01')"));
    }
    void TearDown() override
    {
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }
    TKorStPalSrodowisko srodowisko()
    {
        TKorStPalSrodowisko s;
        s.Sesja = db();
        s.Blokady = &manager;
        s.TerminalID = 3;
        s.UzytkownikID = 77;
        s.Zegar = &clock;
        s.KasaID = [] { return 0; };
        s.Drukuj = [this](const TWydrukDokumentu &d, QString &) {
            wydruki << QString::number(d.Szablon);
            return true;
        };
        s.Ustawienia = TKorStPalUstawienia{};
        return s;
    }
    // Gives nullptr when Start refuses. The view has to be set first, because Start already
    // reports its reason through it.
    std::unique_ptr<TModPrzesPal> modul(quint8 rodzaj, TModPrzesPal::TLicznikiFactory liczniki = {})
    {
        auto m = std::make_unique<TModPrzesPal>(rodzaj, srodowisko(), std::move(liczniki));
        m->SetWidokPrzesuniecia(&widok);
        if (!m->Start())
            return nullptr;
        return m;
    }

    // The clock comes first because logState gets its address and must be destroyed before it.
    test::ManualClock clock;
    db::TOraDBManager manager;
    std::unique_ptr<ScopedLogState> logState;
    WidokPrzesuniecia widok;
    QStringList wydruki;
};

TEST_F(PrzesPalTest, TankowaniaWstrzymujaRodzajeOdZeraDoDwoch)
{
    exec("insert into tankowania (id, ilosc, paliwoid, zbiornikid, state) values (1, 300, 10, 1, 1)");
    // A fuelling not yet settled blocks these three kinds, while MM+ below starts with the same
    // fuelling present and asks for totalizers instead.
    for (quint8 r : {przWydanie, przPrzyjecie, przMMMinus}) {
        widok.informacje.clear();
        EXPECT_EQ(modul(r), nullptr) << int(r);
        EXPECT_EQ(widok.informacje, QStringList{"Znaleziono nie rozliczone tankowania! Wykonanie operacji "
                                                "przesunięcia paliwa nie jest możliwe!"});
    }
    auto mm = modul(przMMPlus);
    ASSERT_NE(mm, nullptr);
    EXPECT_TRUE(mm->WymaganeLiczniki());
}

TEST_F(PrzesPalTest, WydanieCalegoStanuOprozniaZbiornik)
{
    auto m = modul(przWydanie);
    widok.zbiorniki = {1};
    widok.ilosci = {150000};
    m->NowaPozycja();
    ASSERT_EQ(m->Pozycje().size(), 1);
    // The stock shown is 100000 from pozmag, not the 0 in the tank's stanakt.
    EXPECT_EQ(widok.jest.value(0), Currency::fromInt(100000));
    // 150000 was asked for but only 100000 is there, so the issue stops at an empty tank and not
    // at -50000.
    EXPECT_EQ(m->Pozycje().at(0).Poz.MaByc, Currency());
    EXPECT_TRUE(widok.ceny.isEmpty());
    m->NrDecyzji = "REF/1";
    m->Uwagi = "na stacje";
    ASSERT_TRUE(m->ZatwierdzPrzesuniecie("1234", true, false, true));
    EXPECT_EQ(widok.pytania, QStringList{"Czy checesz zatwierdzić operację?"});
    // NrDecyzji ends up in mpk, and the station number goes into the remarks, after the text typed
    // there.
    EXPECT_EQ(rows("select typtransakcji, coalesce(nrkartakierowca, '-'), oddzialmagazynid, mpk from nagldokrozch"),
              "IW - 0 REF/1");
    EXPECT_EQ(rows("select uwagi from dodnagrozch"), "na stacje Nr stacji docelowej: 1234");
    EXPECT_EQ(rows("select doksubtyp from doknrgnr where doktyp = 18"), "1");
    EXPECT_EQ(rows("select ilosc::bigint from pozmag"), "0");
}

TEST_F(PrzesPalTest, BrakNumeruStacjiIPozycji)
{
    auto m = modul(przWydanie);
    // The checks run in order: first that there are positions, then that the station number is not
    // blank. Both refusals come before the confirmation question, so pytania stays empty.
    EXPECT_FALSE(m->ZatwierdzPrzesuniecie("1234", true, false, true));
    EXPECT_EQ(widok.informacje.last(), "Nie wprowadzono żadnych danych");
    ASSERT_TRUE(m->DodajPozycjeIlosc(1, Currency::fromInt(1000), false));
    EXPECT_FALSE(m->ZatwierdzPrzesuniecie("  ", true, false, true));
    EXPECT_EQ(widok.informacje.last(), "Nie wprowadzono numeru stacji");
    EXPECT_TRUE(widok.pytania.isEmpty());
}

TEST_F(PrzesPalTest, PrzyjecieMMPlusZCenamiIPolowaIlosci)
{
    exec("delete from tankowania");
    auto m = modul(przPrzyjecie);
    widok.zbiorniki = {1};
    widok.ilosci = {10000}; // 100 l
    m->NowaPozycja();
    ASSERT_EQ(widok.ceny.size(), 1);
    EXPECT_EQ(widok.ceny.at(0).ZakupNetto, L("450")); // 100 l x 4,50 zł
    EXPECT_EQ(widok.ceny.at(0).Ilosc, L("100"));
    widok.ilosci = {5000};
    m->EdytujPozycjePrzesuniecia(0);
    ASSERT_EQ(widok.ceny.size(), 2);
    EXPECT_EQ(widok.ceny.at(1).ZakupNetto, L("225"));
    // Editing replaces the amount and does not add to it: 100000 + 5000, not 100000 + 15000.
    EXPECT_EQ(m->Pozycje().at(0).Poz.MaByc, Currency::fromInt(105000));
    Currency zakup;
    qint64 sprzedaz = 0;
    m->Sumy(zakup, sprzedaz);
    EXPECT_EQ(zakup, L("225"));
    // 50 l at 5.89 is 294.50, held as 29450, while the purchase sum is a Currency in whole units:
    // 50 x 4.50 = 225.
    EXPECT_EQ(sprzedaz, 29450);
    // Editing to 0 removes the position.
    widok.ilosci = {0};
    m->EdytujPozycjePrzesuniecia(0);
    EXPECT_TRUE(m->Pozycje().isEmpty());
}

TEST_F(PrzesPalTest, MMMinusZapisujeZnakiIMagazyn)
{
    auto m = modul(przMMMinus);
    ASSERT_TRUE(m->DodajPozycjeIlosc(1, Currency::fromInt(20000), false));
    m->OddzialMagazynID = 4;
    ASSERT_TRUE(m->ZatwierdzPrzesuniecie(QString(), false, true, true));
    // The warehouse is the row with ID 4 that SetUp adds. No station number is given here, so the
    // remarks, also left empty, stay null.
    EXPECT_EQ(rows("select nrkartakierowca, kodkoszt, oddzialmagazynid from nagldokrozch"), "MI MI 4");
    EXPECT_EQ(rows("select uwagi is null from dodnagrozch"), "true");
}

TEST_F(PrzesPalTest, MMBezWybranegoMagazynu)
{
    auto m = modul(przMMMinus);
    ASSERT_TRUE(m->DodajPozycjeIlosc(1, Currency::fromInt(20000), false));
    // OddzialMagazynID was never set, and unlike the station number above, this is what an MM- is
    // refused for.
    EXPECT_FALSE(m->ZatwierdzPrzesuniecie(QString(), false, true, true));
    EXPECT_EQ(widok.informacje.last(), "Nie wybrano Oddziału / Magazynu");
}

// The automatic delivery's MM+: a position per tank of the report, at 15 °C
// when the setting says so; the save prints the report and resets it.
TEST_F(PrzesPalTest, AutomatycznaDostawaMMPlus)
{
    Raport raport;
    // The module works on the report through this pointer, so raport is declared first and
    // outlives it.
    TModPrzesPalAutomat m(&raport, srodowisko());
    m.SetWidokPrzesuniecia(&widok);
    ASSERT_TRUE(m.StartAutomat());
    ASSERT_EQ(m.Pozycje().size(), 1);
    // 990.126 l is 99012.6 hundredths, rounded to 99013 and added to the stock of 100000. The
    // other volume, 1000.004 l, would have given 100000.
    EXPECT_EQ(m.Pozycje().at(0).Poz.MaByc, Currency::fromInt(100000 + 99013));
    EXPECT_EQ(widok.ceny.size(), 1);
    EXPECT_EQ(m.TypTransakcjiPrzychodu, "IP");
    m.UstawNaglowek("MM/5", "MI", "PL", 0);
    const TWynikZapisu w = m.ZapiszAutomat();
    EXPECT_GT(w.PNID, 0);
    // The order is the point: the report is closed before it is printed, and reset only after
    // printing.
    EXPECT_EQ(raport.wywolania.join(' ').toStdString(), "Otworz Zamknij Drukuj Resetuj");
    // Document 900 is the purchase seeded in SetUp, so leaving it out shows just the new receipt.
    EXPECT_EQ(rows("select transdesc, typtransakcji, odbiorcadok from nagldokprzych where id <> 900"), "PL IP MM/5");
    // The receipt's prices become the fuel's.
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 10"), "589");
    EXPECT_EQ(wydruki.join(',').toStdString(), "185");
}

// MM+ asks the totalizer module before the save: without one it refuses,
// with one whose fuels need no hose reading it saves.
TEST_F(PrzesPalTest, MMPlusLicznikiPrzedZapisem)
{
    auto bez = modul(przMMPlus);
    ASSERT_TRUE(bez->DodajPozycjeIlosc(1, Currency::fromInt(20000), false));
    // modul() got no factory here, so the module has no way to read totalizers, and the count
    // below shows that nothing was saved.
    EXPECT_FALSE(bez->ZatwierdzPrzesuniecie(QString(), false, false, false));
    EXPECT_EQ(widok.informacje.last(), "Nie można pobrać liczników sumujących.");
    EXPECT_EQ(rows("select count(*) from nagldokprzych where id <> 900"), "0");

    // The factory captures forecourt by reference, so it has to be declared before the module that
    // calls it.
    test::FakeForecourt forecourt;
    auto m = modul(przMMPlus, [&] { return std::make_unique<sales::TPZLiczniki>(db(), forecourt, clock); });
    ASSERT_TRUE(m->DodajPozycjeIlosc(1, Currency::fromInt(20000), false));
    EXPECT_TRUE(m->ZatwierdzPrzesuniecie(QString(), false, false, false));
    EXPECT_EQ(rows("select transdesc, typtransakcji from nagldokprzych where id <> 900"), "PL IP");
}

} // namespace
} // namespace vask::fuel
