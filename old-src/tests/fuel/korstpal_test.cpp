/*
 * Tests the rules of tank stock corrections without any window: a scripted view answers for the
 * dialogs and a scripted head office answers the document look-up. The tests either let
 * NowePozycje() ask the view for tanks, targets and prices, or add positions straight to the
 * module. Zatwierdz() then has to refuse with a message, ask its question, or write issue and
 * receipt documents that are read back from the database. The view records what it was asked, so
 * the tests can also prove that a dialog or question did not come. The last test covers the price
 * dialog's arithmetic alone and needs no database.
 */
#include "fuel/korstmagceny.h"
#include "fuel/korstpal.h"

#include "core/log/debugut.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <deque>

namespace vask::fuel {
namespace {

// Reads a decimal amount, in litres or złoty as the test needs. The result is dereferenced
// unchecked, so it is meant for valid literals. Stock and targets are given in hundredths instead,
// as with fromInt(90000) for 900 l.
Currency L(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

// The window and dialogs as a script: the tanks the chooser gives, the
// targets typed, whether the price dialog is confirmed, and the answers.
struct SkryptowanyWidok : IKorStPalWidok
{
    std::deque<qint32> zbiorniki;
    std::deque<qint64> cele; // hundredths of a litre
    bool cenyOK = true;
    bool odpowiedz = true;
    int edycjeStanu = 0;
    QList<TKorStMagCenyArgs> ceny;
    QStringList informacje, pytania;

    qint32 WybierzZbiornik() override
    {
        // An empty queue gives 0, which means no tank chosen and ends the round of new positions.
        if (zbiorniki.empty())
            return 0;
        const qint32 z = zbiorniki.front();
        zbiorniki.pop_front();
        return z;
    }
    qint32 WybierzStanZbiornika(Currency &) override { return 0; }
    bool EdytujStan(const TPozKorStPal &, Currency &MaByc) override
    {
        // Counted even when no target is left, so the number shows how often the module asked and
        // not how often it got an answer.
        ++edycjeStanu;
        // No scripted target stands for a cancelled stock dialog, and MaByc is left as it came.
        if (cele.empty())
            return false;
        MaByc = Currency::fromInt(cele.front());
        cele.pop_front();
        return true;
    }
    bool EdytujCeny(TKorStMagCenyArgs &a) override
    {
        // The arguments are recorded before the answer and not altered, so a confirmed dialog
        // means the offered prices are accepted.
        ceny << a;
        return cenyOK;
    }
    void Informacja(const QString &t, const QString &) override { informacje << t; }
    bool Pytanie(const QString &t) override
    {
        pytania << t;
        return odpowiedz;
    }
    void PokazCzekaj(bool) override {}
    void Odswiez() override {}
};

// The head office as a script: the look-up gives the result set by the test, and each quantity
// written is kept as "number litres" with two decimals.
struct Centrala : ICentralaDokumentow
{
    QStringList zapisy;
    Wynik sprawdzenie = Wolny;
    Wynik SprawdzNrWZ(const QString &) override { return sprawdzenie; }
    Wynik ZapiszIlosc(const QString &nr, Currency litry) override
    {
        zapisy << nr + QLatin1Char(' ') + litry.toDecimalString(2);
        return Wolny;
    }
};

// Tank 1 with stock in batches, tank 2 without any batch yet (a first
// delivery), tank 3 with stock of another fuel.
class KorStPalTest : public test::StationDatabaseTest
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
            "values (10, 'ON', 91, 1, 0, 1, 450, 589), (11, 'PB95', 91, 1, 0, 1, 500, 649);"
            "insert into magazyny (id, nazwa, typ) values (101, 'Zbiornik ON', 1), (102, 'Zbiornik ON 2', 1), "
            "(103, 'Zbiornik PB', 1);"
            "insert into pozmag (id, poztowid, magazynid, ilosc, iloscpoczatkowa, cenasprzedazy, jedsprzedid, "
            "datapowstania) values (500, 10, 101, 100000, 100000, 589, 1, '2026-01-01'), "
            "(501, 11, 103, 100000, 100000, 649, 1, '2026-01-01');"
            "insert into zbiornik (id, magazynid, poztowid, stanakt, pozmagid, aktywny) values "
            "(1, 101, 10, 100000, 500, 1), (2, 102, 10, 0, 0, 1), (3, 103, 11, 100000, 501, 1);"
            // The batches' receipts: the last prices of both fuels.
            "insert into nagldokprzych (id, typdok, data) values (900, 5, '2026-01-01');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, ilosc, iloscsprz) values "
            "(900, 900, 10, 450, 1000, 1000), (901, 900, 11, 500, 1000, 1000);"
            "update pozmag set pozdokprzychid = id + 400;"));
    }
    void TearDown() override
    {
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }
    // The module gets plain pointers to the fixture's clock, manager and centrala and to widok, so
    // it must not outlive the fixture. The view is set after Run().
    std::unique_ptr<TModKorStPal> modul(TKorStPalUstawienia u = {})
    {
        TKorStPalSrodowisko s;
        s.Sesja = db();
        s.Blokady = &manager;
        s.TerminalID = 3;
        s.UzytkownikID = 77;
        s.Zegar = &clock;
        s.KasaID = [] { return 0; };
        s.Drukuj = [](const TWydrukDokumentu &, QString &) { return true; };
        s.Centrala = &centrala;
        s.Ustawienia = u;
        auto m = std::make_unique<TModKorStPal>(std::move(s));
        m->Run();
        m->SetWidok(&widok);
        return m;
    }

    test::ManualClock clock;
    db::TOraDBManager manager;
    std::unique_ptr<ScopedLogState> logState;
    SkryptowanyWidok widok;
    Centrala centrala;
};

TEST_F(KorStPalTest, ZbiornikWybranyDwaRazyJestJedenRaz)
{
    auto m = modul();
    // The second 1 names a tank that already has a position. It is passed over without a stock
    // dialog and the round goes on until 0, so the target 80000 stays unused.
    widok.zbiorniki = {1, 1, 0};
    widok.cele = {90000, 80000};
    m->NowePozycje(false);
    ASSERT_EQ(m->Pozycje().size(), 1);
    EXPECT_EQ(widok.edycjeStanu, 1);
    EXPECT_EQ(m->Pozycje().at(0).Poz.MaByc, Currency::fromInt(90000));
    EXPECT_EQ(m->Pozycje().at(0).Poz.Jest, Currency::fromInt(100000));
    EXPECT_EQ(m->Pozycje().at(0).Poz.Nazwa, "Zbiornik ON");
}

// The position's prices are the fuel's last counting receipt's, per litre
// through the units' relation, never the goods' own.
TEST_F(KorStPalTest, OstatnieCenyZOstatniegoPrzyjecia)
{
    struct Przypadek
    {
        const char *opis;
        const char *sql;
        qint32 zakup, sprzedaz;
    };
    // The cases build on each other, as the rows of one stay for the next. The third therefore
    // still expects the second's prices, although its own document is newer.
    const Przypadek przypadki[] = {
        {"the receipt per litre", "", 450, 589},
        // 4785,00 zł per m3 of 1000 l: 4,785 zł a litre, half up.
        {"a newer receipt per m3", "insert into nagldokprzych (id, typdok, data) values (910, 5, '2026-02-01');"
                                   "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, ilosc, iloscsprz) "
                                   "values (910, 910, 10, 478500, 2, 2000);"
                                   "insert into pozmag (id, poztowid, magazynid, ilosc, iloscpoczatkowa, cenasprzedazy, "
                                   "jedsprzedid, datapowstania, pozdokprzychid) values "
                                   "(510, 10, 101, 0, 200000, 601, 1, '2026-02-01', 910);",
         479, 601},
        {"a newer stock document of another kind", "insert into nagldokprzych (id, typdok, typtransakcji, data) values "
                                                   "(920, 19, 'IW', '2026-03-01');"
                                                   "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, "
                                                   "ilosc, iloscsprz) values (920, 920, 10, 999, 1000, 1000);"
                                                   "insert into pozmag (id, poztowid, magazynid, ilosc, cenasprzedazy, "
                                                   "jedsprzedid, datapowstania, pozdokprzychid) values "
                                                   "(520, 10, 101, 0, 999, 1, '2026-03-01', 920);",
         479, 601},
        {"no receipt at all", "update pozmag set pozdokprzychid = null where poztowid = 10;", 0, 0},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        if (*p.sql)
            exec(QString::fromUtf8(p.sql));
        auto m = modul();
        ASSERT_TRUE(m->DodajPozycje(1, Currency::fromInt(120000)));
        EXPECT_EQ(m->Pozycje().at(0).Poz.CenaZakupu, p.zakup);
        EXPECT_EQ(m->Pozycje().at(0).Poz.CenaSprzedazy, p.sprzedaz);
    }
}

// Which positions ask for prices, and with what.
TEST_F(KorStPalTest, OknoCenTylkoDlaWzrostuIPierwszejDostawy)
{
    auto m = modul();
    // Tank 2 has no batch, so this sets the stock from which its target is counted: 15000 - 20000
    // = -5000 hundredths, which is -50 l.
    exec("update zbiornik set stanakt = 20000 where id = 2");
    widok.zbiorniki = {1, 3, 2, 0};
    // Tank 1 falls by 100 l, tank 3 rises by 100 l, tank 2 (no batch) falls by 50 l.
    widok.cele = {90000, 110000, 15000};
    m->NowePozycje(false);
    // Tank 1 falls and has a batch, so it asks for nothing. The first price dialog belongs to tank
    // 3 and the second to tank 2, which asks despite its fall because it is a first delivery.
    ASSERT_EQ(widok.ceny.size(), 2);
    EXPECT_EQ(widok.ceny.at(0).PozTowID, 11);
    EXPECT_EQ(widok.ceny.at(0).Ilosc, L("100"));
    EXPECT_EQ(widok.ceny.at(0).ZakupNetto, L("500")); // 5,00 zł x 100 l
    EXPECT_TRUE(widok.ceny.at(1).PierwszaDostawa);
    EXPECT_EQ(widok.ceny.at(1).Ilosc, L("-50"));
    // A fall has no purchase value to offer, so the amount is zero whatever the price.
    EXPECT_EQ(widok.ceny.at(1).ZakupNetto, Currency());
    EXPECT_EQ(m->Pozycje().size(), 3);
}

TEST_F(KorStPalTest, AnulowaneCenyIRownyCelNieDodajaPozycji)
{
    auto m = modul();
    widok.cenyOK = false;
    // Tank 3 rises and its price dialog is cancelled; tank 1 gets a target equal to its stock of
    // 100000. Neither may leave a position behind.
    widok.zbiorniki = {3, 1, 0};
    widok.cele = {110000, 100000};
    m->NowePozycje(false);
    EXPECT_TRUE(m->Pozycje().isEmpty());
    widok.cenyOK = true;
    widok.zbiorniki = {1, 0};
    widok.cele = {90000};
    m->NowePozycje(false);
    ASSERT_EQ(m->Pozycje().size(), 1);
    // Editing to the current stock keeps the position as it was.
    widok.cele = {100000};
    m->EdytujPozycje(0);
    EXPECT_EQ(m->Pozycje().at(0).Poz.MaByc, Currency::fromInt(90000));
    // Raising it above the stock asks for the prices.
    widok.cele = {120000};
    m->EdytujPozycje(0);
    EXPECT_EQ(m->Pozycje().at(0).Poz.MaByc, Currency::fromInt(120000));
    // The first price request is the cancelled one for tank 3, the second comes from this edit.
    // The quantity is counted from the stock and not from the earlier target: 1200 - 1000 = 200 l.
    ASSERT_EQ(widok.ceny.size(), 2);
    EXPECT_EQ(widok.ceny.last().Ilosc, L("200"));
}

TEST_F(KorStPalTest, ZatwierdzenieBezPozycji)
{
    auto m = modul();
    EXPECT_FALSE(m->Zatwierdz());
    EXPECT_EQ(widok.informacje, QStringList{"Nie wprowadzono żadnych pozycji korekty!"});
    // The empty list is refused before the user is asked to confirm anything.
    EXPECT_TRUE(widok.pytania.isEmpty());
}

TEST_F(KorStPalTest, ZatwierdzenieZapisujeZeZnakamiRodzaju)
{
    auto m = modul();
    ASSERT_TRUE(m->DodajPozycje(1, Currency::fromInt(90000)));
    m->RodzajKorekty = 2;
    m->NrDecyzji = "  DEC-1  ";
    EXPECT_TRUE(m->Zatwierdz());
    EXPECT_EQ(widok.pytania, QStringList{"Czy chcesz zatwierdzić wprowadzone korekty?"});
    // One fall gives one issue document. Kind 2 puts P in both sign columns, and the decision
    // number is stored without the spaces around it.
    EXPECT_EQ(rows("select nrkartakierowca, kodkoszt, mpk from nagldokrozch"), "P P DEC-1");
    // The positions are dropped after a successful save, so a second Zatwierdz() would not write
    // them again.
    EXPECT_TRUE(m->Pozycje().isEmpty());
}

TEST_F(KorStPalTest, ZeSlownikiemZnakamiSaIiI)
{
    TKorStPalUstawienia u;
    u.KorektaSlownik = true;
    auto m = modul(u);
    // A fall and a rise together make one issue and one receipt, and both documents have to carry
    // the same sign for kind 4.
    ASSERT_TRUE(m->DodajPozycje(1, Currency::fromInt(90000)));
    ASSERT_TRUE(m->DodajPozycje(3, Currency::fromInt(110000)));
    m->RodzajKorekty = 4;
    EXPECT_TRUE(m->Zatwierdz());
    EXPECT_EQ(rows("select nrkartakierowca from nagldokrozch"), "I");
    EXPECT_EQ(rows("select transdesc from nagldokprzych where id <> 900"), "I");
}

TEST_F(KorStPalTest, PustyNumerDecyzjiIOdpowiedzNie)
{
    auto m = modul();
    ASSERT_TRUE(m->DodajPozycje(1, Currency::fromInt(90000)));
    m->NrDecyzji = "   ";
    // A number made of spaces counts as missing and stops the save before the question.
    EXPECT_FALSE(m->Zatwierdz());
    EXPECT_EQ(widok.informacje.last(), "Nie podano numeru decyzji/protokołu na podstawie której wykonano korektę!");
    // One full stop is enough to pass the check. The save now gets as far as the question, and the
    // No leaves the database empty and the position in place for another try.
    m->NrDecyzji = ".";
    widok.odpowiedz = false;
    EXPECT_FALSE(m->Zatwierdz());
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    EXPECT_EQ(m->Pozycje().size(), 1);
}

TEST_F(KorStPalTest, CenaZdalnieDwaWzrostyOdmowionePrzedPytaniem)
{
    TKorStPalUstawienia u;
    u.CenaZakupuZdalnie = true;
    auto m = modul(u);
    // Tank 2 starts from 0, so 10000 is a rise of 100 l of fuel 10, while tank 3 rises by 100 l of
    // fuel 11. Two fuels on one receipt are refused when the purchase price comes from the head
    // office.
    ASSERT_TRUE(m->DodajPozycje(2, Currency::fromInt(10000)));
    ASSERT_TRUE(m->DodajPozycje(3, Currency::fromInt(110000)));
    EXPECT_FALSE(m->Zatwierdz());
    EXPECT_EQ(widok.informacje, QStringList{"Na jednym dokumencie może być tylko jedno paliwo !"});
    EXPECT_TRUE(widok.pytania.isEmpty());
}

// The head office's quantity is written only after the local commit: a No
// leaves it unwritten.
TEST_F(KorStPalTest, CenaZdalnieIloscPoZatwierdzeniu)
{
    TKorStPalUstawienia u;
    u.CenaZakupuZdalnie = true;
    auto m = modul(u);
    ASSERT_TRUE(m->DodajPozycje(3, Currency::fromInt(112345)));
    m->NrDecyzji = "D/9";
    widok.odpowiedz = false;
    EXPECT_FALSE(m->Zatwierdz());
    EXPECT_TRUE(centrala.zapisy.isEmpty());
    widok.odpowiedz = true;
    EXPECT_TRUE(m->Zatwierdz());
    // 112345 - 100000 = 12345 hundredths, sent as 123.45 l under the decision number. The position
    // survived the No, so the second call could save it.
    EXPECT_EQ(centrala.zapisy, QStringList{"D/9 123.45"});
}

// Every refusal of the head office's look-up stops before the question and
// writes nothing there.
TEST_F(KorStPalTest, CenaZdalnieOdmowyCentrali)
{
    const std::pair<ICentralaDokumentow::Wynik, const char *> przypadki[] = {
        {ICentralaDokumentow::BrakPolaczenia, "Brak połączenia z bazą danych w centrali"},
        {ICentralaDokumentow::Brak, "Brak dokumentu o podanym numerze w centrali"},
        {ICentralaDokumentow::Wykorzystany, "Dokument o podanym numerze był już wykorzystany"},
        {ICentralaDokumentow::Blad, "Błąd podczas sprawdzania dokumentu w centrali"},
    };
    TKorStPalUstawienia u;
    u.CenaZakupuZdalnie = true;
    for (const auto &[wynik, tekst] : przypadki) {
        SCOPED_TRACE(tekst);
        // The view belongs to the fixture and keeps its texts between passes, so they are cleared
        // for the exact comparison below. The module is built anew each time.
        widok.informacje.clear();
        widok.pytania.clear();
        centrala.sprawdzenie = wynik;
        auto m = modul(u);
        ASSERT_TRUE(m->DodajPozycje(3, Currency::fromInt(112345)));
        m->NrDecyzji = "D/9";
        EXPECT_FALSE(m->Zatwierdz());
        EXPECT_EQ(widok.informacje, QStringList{QString::fromUtf8(tekst)});
        EXPECT_TRUE(widok.pytania.isEmpty());
    }
    // Checked once after the loop, since neither the head office's list nor the database is
    // cleared between passes; a write in any pass would show.
    EXPECT_TRUE(centrala.zapisy.isEmpty());
    EXPECT_EQ(rows("select count(*) from nagldokprzych where id <> 900"), "0");
}

// The price dialog's rules: price and value follow each other, the value is
// capped.
TEST(KorStMagCenyLogika, CenaIWartosc)
{
    TKorStMagCenyLogika l;
    // The price comes in as hundredths, 450, and is shown as 4,50 zł; the value and quantity are
    // plain amounts.
    l.Otworz(450, L("450"), L("100"));
    EXPECT_EQ(l.Cena(), L("4.5"));
    EXPECT_EQ(l.Wartosc(), L("450"));
    EXPECT_TRUE(l.WpiszCene(L("4.99")));
    // 4,99 x 100 l = 499 zł. The other way, 333,33 / 100 l = 3,3333, which is rounded to 3,33 and
    // leaves as 333 hundredths.
    EXPECT_EQ(l.Wartosc(), L("499"));
    EXPECT_TRUE(l.WpiszWartosc(L("333.33")));
    EXPECT_EQ(l.Cena(), L("3.33"));
    EXPECT_TRUE(l.Zatwierdz());
    EXPECT_EQ(l.CenaWynik(), 333);

    // Over 999999,99: refused, the price set back from the value.
    EXPECT_FALSE(l.WpiszCene(L("10000000")));
    EXPECT_EQ(l.Komunikat(), "Wartość zakupu nie może być większa niż 999999,99 ! ");
    EXPECT_FALSE(l.WpiszWartosc(L("1000000")));
    EXPECT_EQ(l.Komunikat(), "Wartość zakupu nie może być większa niż 999999,99 ! ");

    TKorStMagCenyLogika zero;
    // A zero purchase price is refused when this flag is off, and the refusal carries its own
    // title for the message box.
    zero.ZerowaCenaZakupu = false;
    zero.Otworz(0, Currency(), L("10"));
    EXPECT_FALSE(zero.Zatwierdz());
    EXPECT_EQ(zero.Komunikat(), "Cena zakupu nie może być równa zero ! ");
    EXPECT_EQ(zero.KomunikatTytul(), "Ostrzeżenie");

    // A decrease: value hidden and 0.
    TKorStMagCenyLogika spadek;
    // The value of 12 passed in is dropped, because a negative quantity has no purchase value.
    spadek.Otworz(450, L("12"), L("-50"));
    EXPECT_FALSE(spadek.WartoscWidoczna());
    EXPECT_EQ(spadek.Wartosc(), Currency());

    // The warehouse's form: a sale price required, the price per relation.
    TKorStMagCenyLogika mag;
    mag.WymusWpisanieCenySprz = true;
    // The last argument is the relation: 12000 hundredths for 12 units is 1000 for one, shown as
    // 10,00 zł.
    mag.Otworz(12000, Currency(), L("2"), 12);
    EXPECT_EQ(mag.Cena(), L("10"));
    EXPECT_FALSE(mag.Zatwierdz());
    EXPECT_EQ(mag.Komunikat(), "Cena sprzedaży nie może być równa zero ! ");
    // The sale price was the one thing missing, so the same form now passes and gives 12,50 zł
    // back as 1250 hundredths.
    mag.WpiszCeneSprzedazy(L("12.5"));
    EXPECT_TRUE(mag.Zatwierdz());
    EXPECT_EQ(mag.CenaSprzedazyWynik(), 1250);
}

} // namespace
} // namespace vask::fuel
