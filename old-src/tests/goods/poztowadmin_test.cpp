// The goods catalogue browser's logic against a station database: the
// filter clause, the two lists, the moves, the delete checks, the VAT
// column, the columns and their orders, the selection, the GTU change and the
// texts by key.

#include "goods/card/poztowadmin.h"

#include "../core/ui/scriptedprompt.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericeditlogic.h"
#include "goods/card/modulpoztow.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

class PozTowAdminTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        exec(QStringLiteral(
            "insert into poztow (id, aktywny, nazwa, indtow, typpoztow, subtyppoztow, cenasprzedazy, grupaid, dzialid) values "
            "(1, 1, 'Artykul bez stanu', 'A1', 2, null, 500, 10, 1),"
            "(2, 1, 'Artykul ze stanem', 'A2', 2, 0, 700, 11, 1),"
            "(3, 1, 'Gazeta', 'P1', 2, 2, 300, 10, 1),"
            "(4, 1, 'Usluga NP', 'N1', 8, 4, 900, 12, 2),"
            "(5, 1, 'Mycie', 'U1', 8, null, 2000, 12, 2),"
            "(6, 1, 'Zestaw', 'K1', 16, null, 1500, 12, 2),"
            "(7, 1, 'Hot-dog', 'Z1', 128, null, 800, 12, 2),"
            "(8, 0, 'Usuniety', 'D1', 2, null, 100, 10, 1),"
            "(9, 1, 'Olej napedowy', 'F1', 1, null, 650, 13, 3),"
            "(20, 1, 'Bulka', 'S1', 64, null, 50, 12, 2)"));
        addBatch(db(), {.PozTowId = 2, .Ilosc = C("3"), .DataPowstania = DT("2026-01-01 10:00"), .CenaSprzedazy = 720});
        addBatch(db(), {.PozTowId = 2, .Ilosc = C("1"), .DataPowstania = DT("2026-01-01 10:00"), .CenaSprzedazy = 710});
        addBatch(db(), {.PozTowId = 2, .Ilosc = C("5"), .DataPowstania = DT("2025-12-01"), .CenaSprzedazy = 690});
        addBatch(db(), {.PozTowId = 2, .Ilosc = C("2"), .DataPowstania = DT("2026-02-01"), .CenaSprzedazy = 750});
        addBatch(db(), {.PozTowId = 9, .Ilosc = C("123450"), .DataPowstania = DT("2026-01-01"), .CenaSprzedazy = 640});
        // The batch of 2025-12-01 has been sold out: only batches in stock count.
        exec(QStringLiteral("update pozmag set ilosc = 0 where cenasprzedazy = 690"));
    }
    void TearDown() override
    {
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }

    QStringList nazwy(TPozTowAdmin &a)
    {
        EXPECT_TRUE(a.Odswiez());
        QStringList out;
        for (const auto &w : a.Wiersze())
            out << w.Nazwa;
        out.sort();
        return out;
    }

    TRegAccess *globalne()
    {
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        EXPECT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        TRegAccess *g = reg.get();
        SetGlobalRegAccess(std::move(reg));
        return g;
    }
};

} // namespace

TEST(KlauzulaFiltraTest, FixedFragmentsAndBoundIds)
{
    QVariantMap b;
    TFiltrPozTow f;
    EXPECT_EQ(KlauzulaFiltra(f, &b).toStdString(),
              "AND ((PT.TYPPOZTOW IN (0, 2, 1, 4, 8, 64, 128, 16, 32)) OR (PT.TypPozTow = 2 AND PT.SubTypPozTow = 2)"
              " AND NOT (PT.SubTypPozTow = 4)) AND (PT.AKTYWNY<>0)");
    EXPECT_TRUE(b.isEmpty());

    TFiltrPozTow off;
    off.Artykuly = off.Paliwa = off.PPN = off.Uslugi = off.Surowce = off.TowZlozone = off.Komplety = off.OpakZwrotne = false;
    off.Prasa = false;
    off.TowaryNP = true;
    off.StanyZerowe = false;
    off.Premiowane = true;
    off.PozaCentrala = true;
    off.PokazUsuniete = true;
    off.DzialID = 4;
    off.GrupaID = 77;
    EXPECT_EQ(KlauzulaFiltra(off, &b).toStdString(),
              "AND ((PT.TYPPOZTOW IN (0)) AND NOT (PT.SubTypPozTow = 2) OR (PT.TypPozTow IN (2,8) AND PT.SubTypPozTow = 4))"
              " AND (PT.AKTYWNY=0) AND ( coalesce(PT.CentralaID,0) = 0 ) AND (PT.GRUPAID = :grupa)"
              " AND ((coalesce(I.Ilosc,0) > 0) OR (PT.TypPozTow = 128) OR (PT.TypPozTow = 16) OR (PT.TypPozTow = 8))"
              " AND PT.Premiowany = 1");
    EXPECT_EQ(b.value(QStringLiteral(":grupa")).toInt(), 77);
    EXPECT_FALSE(b.contains(QStringLiteral(":dzial")));

    QVariantMap d;
    off.GrupaID = 0;
    EXPECT_TRUE(KlauzulaFiltra(off, &d).contains(QStringLiteral("AND (PT.DZIALID = :dzial)")));
    EXPECT_EQ(d.value(QStringLiteral(":dzial")).toInt(), 4);
}

TEST_F(PozTowAdminTest, FiltersSelectTheRows)
{
    TPozTowAdmin a(db());
    // "Towary NP" off only narrows the press fragment: a checked kind keeps
    // its non-trade items, as the fragments always had it.
    EXPECT_EQ(nazwy(a), (QStringList{"Artykul bez stanu", "Artykul ze stanem", "Bulka", "Gazeta", "Hot-dog", "Mycie",
                                     "Olej napedowy", "Usluga NP", "Zestaw"}));
    EXPECT_EQ(a.NapisUsun(), QStringLiteral("&Usuń"));

    a.Filtr.PokazUsuniete = true;
    EXPECT_EQ(nazwy(a), QStringList{"Usuniety"});
    EXPECT_EQ(a.NapisUsun(), QStringLiteral("P&rzywróć"));
    a.Filtr.PokazUsuniete = false;

    // Every kind box off: only what the press and the non-trade fragments add.
    a.Filtr.Artykuly = a.Filtr.Paliwa = a.Filtr.PPN = a.Filtr.Uslugi = a.Filtr.Surowce = a.Filtr.TowZlozone =
        a.Filtr.Komplety = a.Filtr.OpakZwrotne = false;
    EXPECT_EQ(nazwy(a), QStringList{"Gazeta"});
    a.Filtr.TowaryNP = true;
    EXPECT_EQ(nazwy(a), (QStringList{"Gazeta", "Usluga NP"}));
    EXPECT_EQ(a.ProponowanyTyp(), 4);

    // Without zero stocks: services, sets and composites stay.
    TPozTowAdmin z(db());
    z.Filtr.StanyZerowe = false;
    EXPECT_EQ(nazwy(z), (QStringList{"Artykul ze stanem", "Hot-dog", "Mycie", "Olej napedowy", "Usluga NP", "Zestaw"}));

    // The tree: a group wins over its department.
    TPozTowAdmin t(db());
    t.Filtr.DzialID = 1;
    EXPECT_EQ(nazwy(t), (QStringList{"Artykul bez stanu", "Artykul ze stanem", "Gazeta"}));
    t.Filtr.GrupaID = 11;
    EXPECT_EQ(nazwy(t), QStringList{"Artykul ze stanem"});
}

TEST_F(PozTowAdminTest, PriceStockAndBarcodeRows)
{
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values "
                        "(0, 2, 2, 'K3', 1, 0), (0, 2, 2, 'K1', 1, 0), (0, 2, 2, 'K2', 1, 0), (0, 1, 2, 'KONTRAH', 1, 0)"));
    TPozTowAdmin a(db());
    a.Filtr.GrupaID = 11;
    ASSERT_TRUE(a.Odswiez());
    ASSERT_EQ(a.Wiersze().size(), 1);
    // The oldest batch in stock, the lowest price at that time.
    EXPECT_EQ(a.Wiersze()[0].CS, *Currency::fromDecimalString(QStringLiteral("7.10")));
    EXPECT_EQ(a.Wiersze()[0].Ilosc, Currency::fromInt(6));

    a.Kolejnosc = KolKodKresk;
    ASSERT_TRUE(a.SortByKodKresk());
    ASSERT_TRUE(a.Odswiez());
    ASSERT_EQ(a.Wiersze().size(), 3);
    QStringList kody;
    for (const auto &w : a.Wiersze()) {
        kody << w.KodKresk;
        EXPECT_EQ(w.CS, Currency::fromInt(7)); // the item's own price
    }
    EXPECT_EQ(kody, (QStringList{"K1", "K2", "K3"}));

    // Fuel quantities are kept in hundredths.
    TPozTowAdmin f(db());
    f.Filtr.GrupaID = 13;
    ASSERT_TRUE(f.Odswiez());
    EXPECT_EQ(f.Wiersze()[0].Ilosc, *Currency::fromDecimalString(QStringLiteral("1234.5")));

    // A goods barcode moves to its item; another table's code does not.
    TPozTowAdmin b(db());
    b.SetOnBarCode(QStringLiteral("K2"));
    ASSERT_TRUE(b.BiezacyWiersz());
    EXPECT_EQ(b.BiezacyWiersz()->ID, 2);
    b.Ustaw(5);
    b.SetOnBarCode(QStringLiteral("KONTRAH"));
    EXPECT_EQ(b.BiezacyWiersz()->ID, 5);
}

TEST_F(PozTowAdminTest, DeleteChecks)
{
    TRegAccess *g = globalne();
    TPozTowAdmin a(db());
    TWierszPozTow stan;
    stan.ID = 2;
    stan.Nazwa = QStringLiteral("Artykul ze stanem");
    stan.TypPozTow = 2;
    {
        ScriptedPrompt p;
        EXPECT_FALSE(a.SprawdzUsuniecie(stan));
        ASSERT_EQ(p.texts.size(), 1);
        EXPECT_EQ(p.texts[0], QStringLiteral("\"Artykul ze stanem\" posiada stan magazynowy !!!"));
        EXPECT_EQ(p.captions[0], QStringLiteral("Ostrzeżenie"));
    }
    EXPECT_TRUE(g->ValueExists(QStringLiteral("AdmPozTow"), QStringLiteral("ZablokKasowPTjesliStanMag")));
    EXPECT_TRUE(g->ReadBool(QStringLiteral("AdmPozTow"), QStringLiteral("ZablokKasowPTjesliStanMag"), false));

    g->WriteBool(QStringLiteral("AdmPozTow"), QStringLiteral("ZablokKasowPTjesliStanMag"), false);
    TWierszPozTow paliwo;
    paliwo.ID = 9;
    paliwo.Nazwa = QStringLiteral("Olej napedowy");
    paliwo.TypPozTow = 1;
    {
        ScriptedPrompt p;
        p.answer = Prompt::Yes;
        EXPECT_TRUE(a.SprawdzUsuniecie(paliwo));
        ASSERT_EQ(p.texts.size(), 2);
        EXPECT_EQ(p.texts[0], QStringLiteral("\"Olej napedowy\" posiada stan magazynowy !!! Czy chcesz usunąć tą pozycję ?"));
        EXPECT_EQ(p.texts[1], QStringLiteral("Usunięcie \"Olej napedowy\" może spowodować zatrzymanie pracy dystrybutorów. "
                                             "Czy chcesz usunąć to paliwo ?"));
        p.answer = Prompt::No;
        EXPECT_FALSE(a.SprawdzUsuniecie(paliwo));
    }

    exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc) values (1, 7, 20, 1)"));
    TWierszPozTow surowiec;
    surowiec.ID = 20;
    surowiec.Nazwa = QStringLiteral("Bulka");
    surowiec.TypPozTow = 64;
    ScriptedPrompt p;
    EXPECT_FALSE(a.SprawdzUsuniecie(surowiec));
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.texts[0], QStringLiteral("Surowiec jest składnikiem towaru złożonego. Usunięcie nie jest możliwe !!!"));

    // Through the module: the row leaves the list, shown deleted it restores.
    TUstawieniaPozTow u;
    u.TerminalID = 1;
    TModulPozTow m(db(), u);
    a.ControlObj = &m;
    a.Ustaw(1);
    p.answer = Prompt::Yes;
    a.Usun();
    EXPECT_EQ(rows("select aktywny from poztow where id = 1"), "0");
    a.Filtr.PokazUsuniete = true;
    a.Ustaw(1);
    ASSERT_EQ(a.BiezacyWiersz()->ID, 1);
    a.Usun();
    EXPECT_EQ(rows("select aktywny from poztow where id = 1"), "1");
    EXPECT_FALSE(a.NarzutGrupyDostepny());
}

TEST(TekstVATTest, ItemListShowsRateAndLetterBarcodeListTheSymbol)
{
    struct Case
    {
        qint32 symbol;
        const char *procent;
        bool kody;
        const char *expected;
    } cases[] = {
        {1, "23", false, "23 % A"},
        {2, "8.5", false, "8,5 % B"},
        {4, "5.25", false, "5,25 % C"},
        {8, "0", false, "0 % D"},
        {64, "0", false, "ZW E"},
        {128, "0", false, "0 % NP"},
        {256, "7", false, "7 % G"},
        {3, "7", false, "7 % ?"},
        {1, "23", true, "1"},
        {64, "0", true, "64"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.symbol) + " " + c.procent + (c.kody ? " barcode list" : " item list"));
        EXPECT_EQ(TekstVAT(c.symbol, *Currency::fromDecimalString(QString::fromLatin1(c.procent)), c.kody).toStdString(),
                  c.expected);
    }
}

TEST(KolumnyListyTest, ColumnsByOrderAndTheOrderOfATitle)
{
    struct Case
    {
        int kolejnosc;
        bool cid;
        QList<TKolumnaPozTow> expected;
    } cases[] = {
        {KolNazwa, false, {KlNazwa, KlIndTow, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc, KlID}},
        {KolNazwa, true, {KlNazwa, KlIndTow, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc, KlID, KlCID}},
        {KolIndeks, true, {KlIndTow, KlNazwa, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc}},
        {KolKodKresk, true, {KlKodKresk, KlNazwa, KlIndTow, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc}},
        {KolCena, false, {KlCS, KlZakupNetto, KlMarza, KlNazwa, KlIndTow, KlVAT, KlSWW, KlIlosc}},
        {KolVAT, false, {KlVAT, KlNazwa, KlIndTow, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kolejnosc);
        EXPECT_EQ(KolumnyListy(c.kolejnosc, c.cid), c.expected);
    }
    const std::pair<TKolumnaPozTow, int> tytuly[] = {{KlNazwa, KolNazwa}, {KlIndTow, KolIndeks}, {KlCS, KolCena},
                                                     {KlKodKresk, -1},    {KlVAT, -1},           {KlSWW, -1},
                                                     {KlIlosc, -1},       {KlMarza, -1},         {KlID, -1}};
    for (const auto &[kolumna, kolejnosc] : tytuly) {
        SCOPED_TRACE(int(kolumna));
        EXPECT_EQ(KolejnoscKolumny(kolumna), kolejnosc);
    }
}

TEST_F(PozTowAdminTest, VatColumnDataOfTheItemList)
{
    addVatRate(db(), {.ID = 501});
    addVatRate(db(), {.ID = 502, .Wartosc = 0, .Symbol = 64});
    addVatRate(db(), {.ID = 503, .Wartosc = 850, .Symbol = 2});
    exec(QStringLiteral("update poztow set vatid = 501 where id = 1; update poztow set vatid = 502 where id = 5; "
                        "update poztow set vatid = 503 where id = 6"));
    TPozTowAdmin a(db());
    a.Filtr.GrupaID = 10;
    ASSERT_TRUE(a.Odswiez());
    ASSERT_EQ(a.Wiersze().size(), 2); // "Artykul bez stanu", "Gazeta"
    const TWierszPozTow w = a.Wiersze()[0];
    EXPECT_EQ(TekstVAT(w.VatSymbol, w.VatProcent, false), QStringLiteral("23 % A"));
    a.Filtr.GrupaID = 12;
    a.Kolejnosc = KolVAT;
    ASSERT_TRUE(a.Odswiez());
    QStringList vat;
    for (const TWierszPozTow &x : a.Wiersze())
        if (x.ID == 5 || x.ID == 6)
            vat << TekstVAT(x.VatSymbol, x.VatProcent, false);
    EXPECT_EQ(vat, (QStringList{"8,5 % B", "ZW E"})); // by symbol: 2 before 64
}

TEST_F(PozTowAdminTest, SelectAllAndTheSelectedItems)
{
    TPozTowAdmin a(db());
    a.Filtr.GrupaID = 12; // Usluga NP, Mycie, Zestaw, Hot-dog, Bulka
    ASSERT_TRUE(a.Odswiez());
    ASSERT_EQ(a.Wiersze().size(), 5);
    a.UstawBiezacy(3);
    // Nothing selected: the current row is the selection.
    EXPECT_EQ(a.ZaznaczoneID(), QList<qint32>{a.Wiersze()[3].ID});
    EXPECT_EQ(a.Zaznaczone, QList<int>{3});
    a.Zaznaczone = {0, 2, 2, 9};
    EXPECT_EQ(a.ZaznaczoneID(), (QList<qint32>{a.Wiersze()[0].ID, a.Wiersze()[2].ID}));
    a.ZaznaczWszystko();
    EXPECT_EQ(a.Biezacy(), 0);
    EXPECT_EQ(a.ZaznaczoneID().size(), 5);
    // A refresh drops the selection; an empty list has none.
    a.Filtr.GrupaID = 99;
    ASSERT_TRUE(a.Odswiez());
    a.ZaznaczWszystko();
    EXPECT_EQ(a.Biezacy(), -1);
    EXPECT_TRUE(a.ZaznaczoneID().isEmpty());
}

namespace {

std::array<bool, LiczbaGrupGTU> grupyGTU(std::initializer_list<int> numery)
{
    std::array<bool, LiczbaGrupGTU> out{};
    for (int g : numery)
        out[size_t(g - 1)] = true;
    return out;
}

} // namespace

TEST_F(PozTowAdminTest, GtuChangeSetsOrClearsTheTickedGroupsOnEverySelectedItem)
{
    // Items 1 and 3 have rows with groups 1, 2, 3 and 13; the others none.
    exec(QStringLiteral("insert into gtu (poztowid, gtu1, gtu2, gtu3, gtu13) values (1, 1, 1, 1, 1), (3, 1, 1, 1, 1)"));
    auto gtu = [&](int id) {
        return rows(QStringLiteral("select gtu1, gtu2, gtu3, gtu5, gtu13 from gtu where poztowid = %1").arg(id));
    };
    TPozTowAdmin a(db());
    a.Filtr.DzialID = 1; // Artykul bez stanu (1), Artykul ze stanem (2), Gazeta (3)
    ASSERT_TRUE(a.Odswiez());
    ASSERT_EQ(a.Wiersze().size(), 3);
    int otwarte = 0;
    int wynik = 0;
    std::array<bool, LiczbaGrupGTU> zaznaczone{};
    a.OknoGTU = [&](std::array<bool, LiczbaGrupGTU> *g) {
        ++otwarte;
        *g = zaznaczone;
        return wynik;
    };
    ScriptedPrompt p;

    // The dialog closed with "Zamknij": nothing is written, nothing said.
    a.ZaznaczWszystko();
    zaznaczone = grupyGTU({1, 3});
    EXPECT_FALSE(a.EdytujGTU());
    EXPECT_EQ(otwarte, 1);
    EXPECT_TRUE(p.texts.isEmpty());
    EXPECT_EQ(gtu(2), "");

    // "Usuń grupy" with 1 and 3 ticked on all three rows: 2 and 13 stay.
    wynik = 12;
    EXPECT_TRUE(a.EdytujGTU());
    EXPECT_EQ(gtu(1), "0 1 0 0 1");
    EXPECT_EQ(gtu(3), "0 1 0 0 1");
    EXPECT_EQ(gtu(2), "0 0 0 0 0");
    EXPECT_EQ(p.texts, QStringList{"Gotowe"});
    EXPECT_EQ(p.captions, QStringList{"Informacja"});

    // "Dodaj grupy" with 5 ticked on the current row only.
    a.Zaznaczone.clear();
    a.UstawBiezacy(1);
    wynik = 11;
    zaznaczone = grupyGTU({5});
    EXPECT_TRUE(a.EdytujGTU());
    EXPECT_EQ(gtu(a.Wiersze()[1].ID), "0 0 0 1 0");
    EXPECT_EQ(a.Biezacy(), 1); // back on the row it was on
    EXPECT_EQ(gtu(a.Wiersze()[0].ID), "0 1 0 0 1");

    // An empty list opens no dialog.
    a.Filtr.DzialID = 99;
    ASSERT_TRUE(a.Odswiez());
    EXPECT_FALSE(a.EdytujGTU());
    EXPECT_EQ(otwarte, 3);
}

TEST_F(PozTowAdminTest, GtuChangeOfSeveralItemsFailingPartWayLeavesEveryItemAsItWas)
{
    exec(QStringLiteral("insert into gtu (poztowid, gtu1) values (1, 1), (2, 1), (3, 1)"));
    // The third item's row refuses the change.
    exec(QStringLiteral("create function gtu_odmowa() returns trigger language plpgsql as $$ begin "
                        "if new.poztowid = 3 then raise exception 'odmowa zapisu'; end if; return new; end $$; "
                        "create trigger gtu_odmowa before update on gtu for each row execute function gtu_odmowa()"));
    TPozTowAdmin a(db());
    a.Filtr.DzialID = 1;
    ASSERT_TRUE(a.Odswiez());
    a.ZaznaczWszystko();
    a.OknoGTU = [](std::array<bool, LiczbaGrupGTU> *g) {
        *g = grupyGTU({1});
        return 12;
    };
    ScriptedPrompt p;
    EXPECT_FALSE(a.EdytujGTU());
    EXPECT_EQ(rows("select poztowid, gtu1 from gtu order by poztowid"), "1 1 | 2 1 | 3 1");
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.captions[0], QStringLiteral("Błąd"));
    EXPECT_TRUE(p.texts[0].contains(QStringLiteral("odmowa zapisu")));
}

TEST_F(PozTowAdminTest, TextsByKeyReachTheDeleteChecksAndTheDeleteCaption)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.path() + QStringLiteral("/vask.PL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[dlgPozTowAdmin]\r\nsPozTowAdminStanMag=ma zapas\r\nsPozTowAdminAcPrzywroc=Odzyskaj\r\n"
                              "sPozTowAdminSurowiecWRecepturze=Surowiec w recepturze\r\nsPozTowAdminGotowe=Zrobione\r\n")
                   .toUtf8());
    file.close();
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>(dir.path() + QStringLiteral("/vask"), QStringLiteral("PL")));
    globalne();
    exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc) values (1, 7, 20, 1)"));
    TPozTowAdmin a(db());
    a.Teksty.Wczytaj();
    SetMultiLangGlobal(nullptr);
    TWierszPozTow stan;
    stan.ID = 2;
    stan.Nazwa = QStringLiteral("Artykul ze stanem");
    stan.TypPozTow = 2;
    TWierszPozTow surowiec;
    surowiec.ID = 20;
    surowiec.TypPozTow = 64;
    ScriptedPrompt p;
    EXPECT_FALSE(a.SprawdzUsuniecie(stan));
    EXPECT_FALSE(a.SprawdzUsuniecie(surowiec));
    EXPECT_EQ(p.texts, (QStringList{"\"Artykul ze stanem\" ma zapas", "Surowiec w recepturze"}));
    a.Filtr.PokazUsuniete = true;
    EXPECT_EQ(a.NapisUsun(), QStringLiteral("Odzyskaj"));
    EXPECT_EQ(a.Teksty.AcUsun, QStringLiteral("&Usuń")); // a key not in the file keeps its default
    // Without a texts manager the defaults come back.
    a.Teksty.Wczytaj();
    EXPECT_EQ(a.NapisUsun(), QStringLiteral("P&rzywróć"));
    EXPECT_EQ(a.Teksty.StanMag, QStringLiteral("posiada stan magazynowy !!!"));
}

namespace {

// A list longer than the rows the browse query holds: 300 items (every 25th
// deleted) read ten rows a page, so that at most eight pages are held. Names
// repeat in three cases and with Polish letters (two are a search text in
// another case), some items have a batch in stock (its price is shown), four
// rates (symbols 8 and 64 order by number, not as text) and none, two
// barcodes an item.
class PozTowAdminPagesTest : public StationDatabaseTest
{
protected:
    static constexpr int kStrona = 10;

    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        addVatRate(db(), {.ID = 501});                                   // 23 % A
        addVatRate(db(), {.ID = 502, .Wartosc = 0, .Symbol = 64});       // ZW E
        addVatRate(db(), {.ID = 503, .Wartosc = 850, .Symbol = 2});      // 8,5 % B
        addVatRate(db(), {.ID = 504, .Wartosc = 0, .Symbol = 8});        // 0 % D
        exec(QStringLiteral(
            "insert into poztow (id, aktywny, nazwa, indtow, typpoztow, cenasprzedazy, vatid, grupaid, dzialid) "
            "select i, case when i % 25 = 0 then 0 else 1 end, "
            "(array['Towar ', 'towar ', 'TOWAR ', 'Żółw ', 'zebra ', 'Ąbc '])[1 + i % 6] || lpad((i % 37)::text, 2, '0'), "
            "(i * 7 % 300)::text, 2, 100 + (i * 37) % 900, (array[501, 502, 503, 504, null])[1 + i % 5], 1, 1 "
            "from generate_series(1, 300) i"));
        exec(QStringLiteral("update poztow set cenasprzedazy = 123456 where id = 7; "
                            "update poztow set nazwa = 'towar' where id = 11; update poztow set nazwa = 'ZEBRA' where id = 13"));
        exec(QStringLiteral(
            "insert into pozmag (id, poztowid, ilosc, datapowstania, cenasprzedazy) "
            "select i, i, 1, timestamp '2026-01-01' + i * interval '1 minute', 50 + i % 7 from generate_series(2, 300, 3) i"));
        exec(QStringLiteral(
            "insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) "
            "select i, 2, 1 + i % 300, '59' || lpad((i * 13 % 600)::text, 5, '0'), 1, 0 from generate_series(1, 600) i"));
    }

    // Opens the list in an order, ten rows a page.
    void otworz(TPozTowAdmin &a, int kolejnosc)
    {
        a.Kolejnosc = kolejnosc;
        a.Lista()->setFetchRows(kStrona);
        ASSERT_TRUE(a.Odswiez());
    }

    // Walks the list from its current row to its end, then back to its
    // start: every row's key, forward, and whether the walk back met the same
    // rows. Notes the most rows the query held on the way.
    QStringList przejdz(TPozTowAdmin &a, const std::function<QString(const TWierszPozTow &)> &klucz, bool *wstecz,
                        int *najwiecej)
    {
        QStringList naprzod;
        *najwiecej = 0;
        do {
            naprzod << klucz(*a.BiezacyWiersz());
            *najwiecej = std::max(*najwiecej, a.Lista()->rowCount());
        } while (a.Lista()->MoveBy(1));
        QStringList wstecz_;
        do {
            wstecz_.prepend(klucz(*a.BiezacyWiersz()));
            *najwiecej = std::max(*najwiecej, a.Lista()->rowCount());
        } while (a.Lista()->MoveBy(-1));
        *wstecz = wstecz_ == naprzod;
        return naprzod;
    }

    QStringList lista(const QString &sql)
    {
        const QString r = QString::fromStdString(rows(sql));
        return r.isEmpty() ? QStringList() : r.split(QStringLiteral(" | "));
    }
};

QString id(const TWierszPozTow &w)
{
    return QString::number(w.ID);
}

} // namespace

// Each order is read page by page in the order its statement names, with no
// row lost or repeated at a page's edge (names repeat), forward and back,
// and the query never holds more than eight pages.
TEST_F(PozTowAdminPagesTest, EveryOrderPagesThroughTheWholeListInItsOrder)
{
    // The price shown: the batch in stock, else the item's own.
    const QString cena = QStringLiteral(
        "select p.id from poztow p left join pozmag m on m.poztowid = p.id where p.aktywny <> 0 "
        "order by coalesce(m.cenasprzedazy, p.cenasprzedazy), p.id");
    struct Case
    {
        int kolejnosc;
        QString expected;
        std::function<QString(const TWierszPozTow &)> klucz;
    } cases[] = {
        {KolNazwa, QStringLiteral("select id from poztow where aktywny <> 0 order by nazwa, id"), id},
        {KolIndeks, QStringLiteral("select id from poztow where aktywny <> 0 order by indtow, id"), id},
        {KolCena, cena, id},
        {KolVAT,
         QStringLiteral("select p.id from poztow p left join vat v on v.id = p.vatid where p.aktywny <> 0 "
                        "order by v.symbol, p.nazwa, p.id"),
         id},
        {KolKodKresk,
         QStringLiteral("select kk.kodkresk from kodkreskowy kk join poztow p on p.id = kk.recid "
                        "where kk.tableid = 2 and p.aktywny <> 0 order by kk.kodkresk, kk.id"),
         [](const TWierszPozTow &w) { return w.KodKresk; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kolejnosc);
        TPozTowAdmin a(db());
        otworz(a, c.kolejnosc);
        EXPECT_EQ(a.Lista()->rowCount(), kStrona);
        bool wstecz = false;
        int najwiecej = 0;
        const QStringList klucze = przejdz(a, c.klucz, &wstecz, &najwiecej);
        EXPECT_EQ(klucze, lista(c.expected));
        EXPECT_TRUE(wstecz);
        EXPECT_LE(najwiecej, 8 * kStrona);
    }
}

// The search box far into the list: by name it keeps the names that start
// with the text in any case (but not with another letter, as "Ą" is to
// "a"); in the other orders it moves to the first row that starts with it,
// the price and the VAT as the grid shows them.
TEST_F(PozTowAdminPagesTest, SearchRestrictsByNameAndMovesToTheFirstMatchElsewhere)
{
    const QStringList nazwy = lista(QStringLiteral("select nazwa from poztow where aktywny <> 0 order by nazwa, id"));
    for (const QString &tekst : {QStringLiteral("tow"), QStringLiteral("TOWAR"), QStringLiteral("TOWAR 1"),
                                 QStringLiteral("ż"), QStringLiteral("zebra"), QStringLiteral("ZE"), QStringLiteral("ą"),
                                 QStringLiteral("a"), QStringLiteral("x")}) {
        SCOPED_TRACE(tekst.toStdString());
        QStringList expected;
        for (const QString &n : nazwy)
            if (n.startsWith(tekst, Qt::CaseInsensitive))
                expected << n;
        TPozTowAdmin a(db());
        otworz(a, KolNazwa);
        EXPECT_EQ(a.Szukaj(tekst), !expected.isEmpty());
        QStringList shown;
        if (a.Lista()->rowCount() > 0) {
            bool wstecz = false;
            int najwiecej = 0;
            shown = przejdz(a, [](const TWierszPozTow &w) { return w.Nazwa; }, &wstecz, &najwiecej);
        }
        EXPECT_EQ(shown, expected);
    }

    // The first row of each order whose text, as shown, starts with the text.
    struct Case
    {
        int kolejnosc;
        QString tekst;
        std::function<QString(const TWierszPozTow &)> pole;
    } cases[] = {
        {KolIndeks, QStringLiteral("29"), [](const TWierszPozTow &w) { return w.IndTow; }},
        {KolIndeks, QStringLiteral("zz"), [](const TWierszPozTow &w) { return w.IndTow; }},
        {KolKodKresk, QStringLiteral("59005"), [](const TWierszPozTow &w) { return w.KodKresk; }},
        {KolKodKresk, QStringLiteral("590059"), [](const TWierszPozTow &w) { return w.KodKresk; }},
        {KolKodKresk, QStringLiteral("58"), [](const TWierszPozTow &w) { return w.KodKresk; }},
        {KolCena, QStringLiteral("9,"), [](const TWierszPozTow &w) { return numtext::formatCurrency(w.CS, QStringLiteral(",0.00")); }},
        {KolCena, QStringLiteral("1\u00a0234,5"),
         [](const TWierszPozTow &w) { return numtext::formatCurrency(w.CS, QStringLiteral(",0.00")); }},
        {KolVAT, QStringLiteral("zw"), [](const TWierszPozTow &w) { return TekstVAT(w.VatSymbol, w.VatProcent, false); }},
        {KolVAT, QStringLiteral("8,5 %"), [](const TWierszPozTow &w) { return TekstVAT(w.VatSymbol, w.VatProcent, false); }},
        {KolVAT, QStringLiteral("0 % ?"), [](const TWierszPozTow &w) { return TekstVAT(w.VatSymbol, w.VatProcent, false); }},
        {KolVAT, QStringLiteral("0 % d"), [](const TWierszPozTow &w) { return TekstVAT(w.VatSymbol, w.VatProcent, false); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kolejnosc) + " " + c.tekst.toStdString());
        TPozTowAdmin a(db());
        otworz(a, c.kolejnosc);
        bool wstecz = false;
        int najwiecej = 0;
        const QStringList teksty = przejdz(a, c.pole, &wstecz, &najwiecej);
        const std::function<QString(const TWierszPozTow &)> klucz =
            c.kolejnosc == KolKodKresk ? [](const TWierszPozTow &w) { return w.KodKresk; } : id;
        const QStringList klucze = przejdz(a, klucz, &wstecz, &najwiecej);
        int pierwszy = -1;
        for (int i = 0; i < teksty.size() && pierwszy < 0; ++i)
            if (teksty[i].startsWith(c.tekst, Qt::CaseInsensitive))
                pierwszy = i;
        // From the list's last row, so that the match lies outside the rows held.
        while (a.Lista()->MoveBy(1)) {
        }
        const auto przed = a.BiezacyWiersz();
        EXPECT_EQ(a.Szukaj(c.tekst), pierwszy >= 0);
        const auto po = a.BiezacyWiersz();
        ASSERT_TRUE(po);
        if (pierwszy < 0)
            EXPECT_EQ(klucz(*po), klucz(*przed));
        else
            EXPECT_EQ(klucz(*po), klucze[pierwszy]);
    }
}

// After a save the item is shown where it stands, the query reading only
// the pages around it; a scanned code goes to its item the same way.
TEST_F(PozTowAdminPagesTest, UstawAndACodeMoveFarIntoTheList)
{
    TPozTowAdmin a(db());
    otworz(a, KolNazwa);
    // The last item by name: Żółw.
    const qint32 ostatni = lista(QStringLiteral("select id from poztow where aktywny <> 0 order by nazwa desc, id desc limit 1"))
                               .value(0).toInt();
    a.Ustaw(ostatni);
    ASSERT_TRUE(a.BiezacyWiersz());
    EXPECT_EQ(a.BiezacyWiersz()->ID, ostatni);
    EXPECT_TRUE(a.Lista()->canFetchBefore()); // the first pages were not read
    EXPECT_LE(a.Lista()->rowCount(), 2 * kStrona);

    // In the barcode list the item's first code: the latest of the items' first codes.
    a.Kolejnosc = KolKodKresk;
    a.Lista()->setFetchRows(kStrona);
    const QStringList kod = lista(QStringLiteral(
        "select recid, kod from (select kk.recid, min(kk.kodkresk) as kod from kodkreskowy kk join poztow p on p.id = kk.recid "
        "where kk.tableid = 2 and p.aktywny <> 0 group by kk.recid) x order by kod desc limit 1")).value(0).split(QLatin1Char(' '));
    ASSERT_EQ(kod.size(), 2);
    a.SetOnBarCode(kod[1]);
    ASSERT_TRUE(a.BiezacyWiersz());
    EXPECT_EQ(a.BiezacyWiersz()->ID, kod[0].toInt());
    EXPECT_EQ(a.BiezacyWiersz()->KodKresk, kod[1]);
    EXPECT_TRUE(a.Lista()->canFetchBefore());
}

// "Zaznacz wszystko" selects the whole list: the GTU change reaches the
// items of the rows the query does not hold.
TEST_F(PozTowAdminPagesTest, SelectAllCoversTheRowsNotHeld)
{
    TPozTowAdmin a(db());
    otworz(a, KolNazwa);
    a.Lista()->MoveBy(100); // the window no longer starts at the first row
    a.ZaznaczWszystko();
    EXPECT_EQ(a.Biezacy(), 0);
    EXPECT_FALSE(a.Lista()->canFetchBefore());
    EXPECT_EQ(a.ZaznaczoneID().size(), 288);
    a.OknoGTU = [](std::array<bool, LiczbaGrupGTU> *g) {
        (*g)[0] = true;
        return 11;
    };
    ScriptedPrompt p;
    EXPECT_TRUE(a.EdytujGTU());
    EXPECT_EQ(rows("select count(*) from gtu where gtu1 = 1"), "288");
    // A selection of the view's own ends it.
    a.Zaznaczone = {0, 1};
    a.ZaznaczoneWszystkie = false;
    EXPECT_EQ(a.ZaznaczoneID().size(), 2);
}
