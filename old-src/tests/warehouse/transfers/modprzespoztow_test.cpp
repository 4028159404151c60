// Transfers between stations: the moved quantity per position, the issue
// capped at the stock, repeated articles, the price dialog of MM+, the
// document data per mode and the proposed reference.

#include "warehouse/transfers/modprzespoztow.h"

#include "../stockmoves/stockmovesfixture.h"
#include "globalsettings.h"
#include "core/ui/scriptedprompt.h"
#include "purchases/edelivery/dmelekdost.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

using test::Q;
using T = TTrybPrzesuniecia;

struct SkryptPozUI : IPrzesPozTowUI
{
    std::deque<Currency> ilosci;
    QList<TPrzesPozTowDane> widziane;
    bool EdytujPozycje(TPrzesPozTowDane &d) override
    {
        widziane << d;
        if (ilosci.empty())
            return false;
        d.Ilosc = ilosci.front();
        ilosci.pop_front();
        return true;
    }
};

class PrzesPozTowTest : public test::StockMovesTest
{
protected:
    std::unique_ptr<TModPrzesPozTow> modul(T tryb)
    {
        auto m = std::make_unique<TModPrzesPozTow>(tryb, srodowisko());
        m->UruchomPrzesuniecie();
        m->SetUI(&ui);
        m->SetPozUI(&pozUI);
        return m;
    }
    SkryptPozUI pozUI;
};

TEST(NrReferencyjny, TheNextNumberKeepsTheFurtherParts)
{
    const struct
    {
        const char *ostatni;
        const char *nastepny; // null: none proposed
    } cases[] = {
        {"15/2024", "16/2024"}, {"7", "8"}, {"", nullptr}, {"abc/5", "1/5"}, {"3/A/2024", "4/A/2024"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.ostatni);
        const auto p = ProponujNrReferencyjny(QString::fromLatin1(k.ostatni));
        ASSERT_EQ(p.has_value(), k.nastepny != nullptr);
        if (p) {
            EXPECT_EQ(*p, QString::fromLatin1(k.nastepny));
        }
    }
}

TEST_F(PrzesPozTowTest, TheMovedQuantitySetsTheTargetAndAnIssueStopsAtTheStock)
{
    // Article 1 holds 10 on stock.
    const struct
    {
        T tryb;
        const char *ilosc;
        bool dodana;
        const char *maByc;
    } cases[] = {
        {T::WydanieNaStacje, "4", true, "6"}, {T::MMMinus, "15", true, "0"},  {T::MMMinus, "10", true, "0"},
        {T::PrzyjecieZeStacji, "3", true, "13"}, {T::MMPlus, "0", false, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.tryb) << " " << k.ilosc);
        auto m = modul(k.tryb);
        ui.artykuly = {1};
        pozUI.ilosci = {Q(k.ilosc)};
        pozUI.widziane.clear();
        EXPECT_EQ(m->DodajPozycjeMM(0, false, false, std::nullopt, false, std::nullopt), k.dodana);
        ASSERT_EQ(pozUI.widziane.size(), 1);
        EXPECT_EQ(pozUI.widziane[0].Jest, Q("10"));
        EXPECT_EQ(pozUI.widziane[0].Ilosc, Currency());
        // 2,50 gross, 23 %.
        EXPECT_EQ(pozUI.widziane[0].CenaBrutto, Q("2.5"));
        EXPECT_EQ(pozUI.widziane[0].VATProcent, Q("23"));
        ASSERT_EQ(m->Pozycje().Count(), k.dodana ? 1 : 0);
        if (k.dodana) {
            EXPECT_EQ(m->Pozycje().At(0).Rec.MaByc, Q(k.maByc));
            EXPECT_TRUE(m->Pozycje().At(0).Rec.UstawCeny);
        }
    }
}

TEST_F(PrzesPozTowTest, AnArticleTwiceMakesTwoPositionsThatCannotBeDeleted)
{
    auto m = modul(T::WydanieNaStacje);
    ui.artykuly = {1, 1, 2};
    pozUI.ilosci = {Q("1"), Q("2"), Q("1")};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m->DodajPozycjeMM(0, false, false, std::nullopt, false, std::nullopt));
    ASSERT_EQ(m->Pozycje().Count(), 3);
    EXPECT_EQ(m->Pozycje().At(0).Rec.Lp, 1);
    EXPECT_EQ(m->Pozycje().At(1).Rec.Lp, 2);
    EXPECT_FALSE(m->UsunPozycjeMM(1));
    EXPECT_EQ(m->Pozycje().Count(), 3);
    ASSERT_EQ(ui.komunikaty.size(), 1);
    EXPECT_EQ(ui.komunikaty[0], QStringLiteral("Informacja: Dla artykułu, który występuje w kilku pozycjach usuwanie "
                                               "jest niedostępne. Wyzeruj artykuł poprzez edycję ilości."));
    EXPECT_TRUE(m->UsunPozycjeMM(2));
    EXPECT_EQ(m->Pozycje().Count(), 2);
    // Set to nothing by editing instead: the issue moves no goods.
    pozUI.ilosci = {Currency()};
    m->EdytujPozycjeMM(0, false, false);
    EXPECT_EQ(m->Pozycje().At(0).Rec.MaByc, m->Pozycje().At(0).Rec.Jest);
}

TEST_F(PrzesPozTowTest, FromAFileTheGivenPriceAndQuantityNoDialogs)
{
    auto m = modul(T::PrzyjecieZeStacji);
    EXPECT_TRUE(m->DodajPozycjeMM(1, true, false, Q("2.5"), false, Q("3")));
    // A zero quantity from a file moves nothing and is left out.
    EXPECT_FALSE(m->DodajPozycjeMM(2, true, false, Q("1"), false, Currency()));
    ASSERT_EQ(m->Pozycje().Count(), 1);
    const TKorPoz &p = m->Pozycje().At(0);
    EXPECT_EQ(p.Rec.CenaZakPN, 250);
    EXPECT_EQ(p.Rec.MaByc, Q("13"));
    EXPECT_EQ(p.ZakupNetto, Q("7.5"));
    EXPECT_TRUE(pozUI.widziane.isEmpty());
    // Read from a file, an edit keeps the purchase value and asks no price.
    pozUI.ilosci = {Q("6")};
    m->EdytujPozycjeMM(0, false, true);
    EXPECT_EQ(m->Pozycje().At(0).Rec.MaByc, Q("16"));
    EXPECT_EQ(m->Pozycje().At(0).ZakupNetto, Q("7.5"));
}

TEST_F(PrzesPozTowTest, AnEditedReceiptScalesItsValueAndAsksThePriceAgain)
{
    auto m = modul(T::PrzyjecieZeStacji);
    ui.artykuly = {1};
    pozUI.ilosci = {Q("4")};
    ASSERT_TRUE(m->DodajPozycjeMM(0, false, false, Q("1.5"), false, std::nullopt));
    EXPECT_EQ(m->Pozycje().At(0).ZakupNetto, Q("6"));
    EXPECT_EQ(pozUI.widziane[0].CenaZakupu, Q("1.5"));
    pozUI.ilosci = {Q("6")};
    bool zapytano = false;
    ui.ceny = {[&](TKorStMagCenyDane &d) {
        zapytano = true;
        EXPECT_EQ(d.Ilosc, Q("6"));
        EXPECT_EQ(d.ZakupNetto, Q("9"));
        return false;
    }};
    m->EdytujPozycjeMM(0, false, false);
    EXPECT_TRUE(zapytano);
    // The cancelled price dialog keeps the edited position.
    EXPECT_EQ(m->Pozycje().At(0).Rec.MaByc, Q("16"));
    EXPECT_EQ(m->Pozycje().At(0).ZakupNetto, Q("9"));
}

TEST_F(PrzesPozTowTest, MMPlusMayRequireASalePriceAndItsCancelDropsThePosition)
{
    const struct
    {
        T tryb;
        bool wymaga;
        bool anuluj;
        bool wymuszona;
    } cases[] = {
        {T::MMPlus, true, false, true},
        {T::MMPlus, false, false, false},
        {T::PrzyjecieZeStacji, true, false, false},
        {T::MMPlus, true, true, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.tryb) << k.wymaga << k.anuluj);
        auto m = modul(k.tryb);
        m->MMplusWymagaCenySprzed = k.wymaga;
        bool wymuszona = false;
        Currency ilosc;
        ui.ceny = {[&](TKorStMagCenyDane &d) {
            wymuszona = d.WymusCeneSprzedazy;
            ilosc = d.Ilosc;
            d.CenaSprzPN = 399;
            return !k.anuluj;
        }};
        EXPECT_EQ(m->DodajPozycjeMM(1, true, false, Q("1"), true, Q("2")), !k.anuluj);
        EXPECT_EQ(wymuszona, k.wymuszona);
        EXPECT_EQ(ilosc, Q("2"));
        if (!k.anuluj) {
            EXPECT_EQ(m->Pozycje().At(0).Rec.CenaSprzPN, 399);
        }
    }
}

TEST_F(PrzesPozTowTest, TheDocumentDataFollowTheMode)
{
    const struct
    {
        T tryb;
        const char *rozch;
        const char *przych;
    } cases[] = {
        {T::WydanieNaStacje, "", ""}, {T::PrzyjecieZeStacji, "", ""}, {T::MMPlus, "", "PL"}, {T::MMMinus, "MI", ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(int(k.tryb));
        auto m = modul(k.tryb);
        EXPECT_EQ(m->TypTransakcjiRozch, QStringLiteral("IW"));
        EXPECT_EQ(m->TypTransakcjiPrzych, QStringLiteral("IP"));
        m->UstawDaneDokumentu(QStringLiteral("  16/2024 z magazynu głównego nr 1  "), -1);
        EXPECT_EQ(m->NrDecyzji, QStringLiteral("16/2024 z magazynu g"));
        EXPECT_EQ(m->RodzajRozch, QLatin1String(k.rozch));
        EXPECT_EQ(m->RodzajPrzych, QLatin1String(k.przych));
        EXPECT_EQ(m->OddzialMagazynID, 0);
        m->UstawDaneDokumentu(QStringLiteral("1"), 4);
        EXPECT_EQ(m->OddzialMagazynID, 4);
    }
}

TEST_F(PrzesPozTowTest, AWrittenFileReadsBackIntoTheSamePositions)
{
    // The export's layout lives in the global settings.
    test::GlobalneUstawienia globalne(db());
    vask::test::ScriptedPrompt prompt;
    auto wydanie = modul(T::WydanieNaStacje);
    ASSERT_TRUE(wydanie->DodajPozycjeMM(1, true, false, Q("1.25"), false, Q("4")));
    ASSERT_TRUE(wydanie->DodajPozycjeMM(2, true, false, Q("20"), false, Q("1.5")));
    const QStringList linie = wydanie->LiniePliku(false, QStringLiteral(";"), QStringLiteral("12"));
    ASSERT_EQ(linie.size(), 2);
    EXPECT_EQ(linie[0].split(QLatin1Char(';')).mid(0, 6).join(QLatin1Char('|')),
              QStringLiteral("Woda 0,5||4,0000|5901234123457|1,25|23"));
    EXPECT_EQ(linie[0].split(QLatin1Char(';')).value(10), QStringLiteral("12"));

    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("mm.csv"));
    bool bezKodow = true;
    QString blad;
    ASSERT_TRUE(wydanie->ZapiszPlikPrzesuniecia(plik, false, &bezKodow, &blad)) << blad.toStdString();
    EXPECT_FALSE(bezKodow);

    auto przyjecie = modul(T::PrzyjecieZeStacji);
    ASSERT_TRUE(przyjecie->OdczytajPlikPrzesuniecia(plik));
    EXPECT_TRUE(przyjecie->OdczytZPliku());
    ASSERT_EQ(przyjecie->Pozycje().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TKorPoz &w = wydanie->Pozycje().At(i);
        const TKorPoz &p = przyjecie->Pozycje().At(i);
        EXPECT_EQ(p.Rec.PozTowID, w.Rec.PozTowID);
        EXPECT_EQ(p.Rec.MaByc - p.Rec.Jest, w.Rec.Jest - w.Rec.MaByc);
        EXPECT_EQ(p.Rec.CenaZakPN, w.Rec.CenaZakPN);
    }
    // A file without rows keeps the list.
    const QString pusty = dir.filePath(QStringLiteral("pusty.csv"));
    ASSERT_TRUE(purchases::TElekDostEksport::ZapiszPlikEksportu(pusty, {}, nullptr));
    EXPECT_FALSE(przyjecie->OdczytajPlikPrzesuniecia(pusty));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Format nieobsługiwany")});
    EXPECT_EQ(przyjecie->Pozycje().Count(), 2);
}

TEST_F(PrzesPozTowTest, TheCollectorsRowsAreAppended)
{
    auto m = modul(T::MMMinus);
    ASSERT_TRUE(m->DodajPozycjeMM(2, true, false, std::nullopt, false, Q("1")));
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("download.txt"));
    ASSERT_TRUE(purchases::TElekDostEksport::ZapiszPlikEksportu(
        plik, {QStringLiteral("Woda,5901234123457,3,0"), QStringLiteral("Baton,5900000000039,2,0")}, nullptr));
    EXPECT_TRUE(m->DodajZKolektora(plik));
    // Article 3 has no stock: its issue moves nothing and is left out.
    ASSERT_EQ(m->Pozycje().Count(), 2);
    EXPECT_EQ(m->Pozycje().At(0).Rec.PozTowID, 2);
    EXPECT_EQ(m->Pozycje().At(1).Rec.PozTowID, 1);
    EXPECT_EQ(m->Pozycje().At(1).Rec.MaByc, Q("7"));
}

TEST_F(PrzesPozTowTest, TheLastReferenceOfTheBranch)
{
    vask::test::addSalesHeader(db(), {.ID = 501, .TypDok = 18});
    vask::test::addSalesHeader(db(), {.ID = 502, .TypDok = 18});
    vask::test::addSalesHeader(db(), {.ID = 503, .TypDok = 1});
    exec("update nagldokrozch set mpk = '15/2024', oddzialmagazynid = 3 where id = 501;"
         "update nagldokrozch set mpk = '9/2024', oddzialmagazynid = 4 where id = 502;"
         "update nagldokrozch set mpk = '99', oddzialmagazynid = 3 where id = 503");
    auto m = modul(T::MMMinus);
    EXPECT_EQ(m->OstatniNrReferencyjny(3), QStringLiteral("15/2024"));
    EXPECT_EQ(m->OstatniNrReferencyjny(0), QStringLiteral("9/2024"));
    EXPECT_EQ(modul(T::MMPlus)->OstatniNrReferencyjny(3), QString());
}

TEST_F(PrzesPozTowTest, TheConfirmationRefusesInItsOrder)
{
    const struct
    {
        const char *name;
        bool czas, pozycja, zerowaCena, stacjaWymagana, odpowiedz, wymagaOddzialu;
        const char *komunikat;
    } cases[] = {
        {"bad clock first", false, false, false, true, true, true,
         "Informacja: ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"},
        {"zero purchase price", true, true, true, true, true, true, "Informacja: Cena zakupu nie może być zerowa!"},
        {"no positions", true, false, false, true, true, true, "Ostrzeżenie: Nie wprowadzono żadnych danych"},
        {"no target station", true, true, false, true, true, true, "Ostrzeżenie: Nie wprowadzono numeru stacji"},
        {"answered no", true, true, false, false, false, true, "Pytanie? Czy chcesz zatwierdzić operację?"},
        {"no branch", true, true, false, false, true, true, "Ostrzeżenie: Nie wybrano Oddziału / Magazynu"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        TKorStMagSrodowisko s = srodowisko();
        s.CzasDokumentow = [&](const QDateTime &) { return k.czas; };
        s.PNZerowaCenaZakupu = !k.zerowaCena;
        TModPrzesPozTow m(T::MMPlus, s);
        m.UruchomPrzesuniecie();
        m.SetUI(&ui);
        ui.komunikaty.clear();
        ui.odpowiedz = k.odpowiedz;
        if (k.pozycja) {
            EXPECT_TRUE(m.DodajPozycjeMM(3, true, false, Currency(), false, Q("1")));
        }
        EXPECT_FALSE(m.ZatwierdzPrzesuniecie(QString(), k.stacjaWymagana, QStringLiteral("1"), 0, k.wymagaOddzialu,
                                             false));
        EXPECT_EQ(ui.komunikaty.value(ui.komunikaty.size() - 1), QString::fromUtf8(k.komunikat));
        EXPECT_EQ(rows("select count(*) from nagldokprzych"), "0");
    }
}

TEST_F(PrzesPozTowTest, AnMMMinusWritesAnRNAndAnMMPlusAPNThatPricesTheArticle)
{
    auto minus = modul(T::MMMinus);
    ui.odpowiedz = true;
    ASSERT_TRUE(minus->DodajPozycjeMM(1, true, false, std::nullopt, false, Q("4")));
    ASSERT_TRUE(minus->ZatwierdzPrzesuniecie(QString(), false, QStringLiteral(" 16/2024 "), 0, false, false));
    EXPECT_EQ(rows("select typdok, typtransakcji, mpk, nrkartakierowca, kodkoszt from nagldokrozch"),
              "18 IW 16/2024 MI MI");

    auto plus = modul(T::MMPlus);
    ui.ceny = {[](TKorStMagCenyDane &d) {
        d.CenaSprzPN = 275;
        return true;
    }};
    ASSERT_TRUE(plus->DodajPozycjeMM(1, true, false, Q("1.2"), true, Q("5")));
    ASSERT_TRUE(plus->ZatwierdzPrzesuniecie(QString(), false, QStringLiteral("8/2024"), 0, false, false));
    EXPECT_EQ(rows("select typdok, typtransakcji, transdesc, odbiorcadok from nagldokprzych"), "19 IP PL 8/2024");
    // The receipt's price and new batch go back to the article.
    EXPECT_EQ(rows("select cenasprzedazy, pozmagid <> 9011 from poztow where id = 1"), "275 true");
}

// The receipts of a transfer take their PN number from subtype 1 of the
// numbering, apart from the stock correction's PN (subtype 0).
TEST_F(PrzesPozTowTest, AReceiptIsNumberedInSubtypeOne)
{
    const auto podtypyPN = [this] {
        return rows("select string_agg(distinct doksubtyp::text, ',') from doknrgnr where doktyp = 19");
    };
    for (const T tryb : {T::PrzyjecieZeStacji, T::MMPlus}) {
        SCOPED_TRACE(int(tryb));
        exec("delete from doknrgnr");
        db::ResetDokNrSettings();
        auto m = modul(tryb);
        ui.odpowiedz = true;
        ASSERT_TRUE(m->DodajPozycjeMM(1, true, false, Q("1"), false, Q("2")));
        ASSERT_TRUE(m->ZatwierdzPrzesuniecie(QString(), false, QStringLiteral("1"), 0, false, false));
        EXPECT_EQ(podtypyPN(), "1");
    }
    exec("delete from doknrgnr");
    db::ResetDokNrSettings();
    TModKorStMag korekta(srodowisko());
    korekta.Uruchom();
    korekta.SetUI(&ui);
    TKorPoz p = korekta.NowaPozycja(1, Currency());
    p.Rec.MaByc = p.Rec.Jest + Q("1");
    korekta.Dodaj(p);
    ASSERT_TRUE(korekta.Zatwierdz());
    EXPECT_EQ(podtypyPN(), "0");
}

// A scanned code: an article's adds a position through the chooser and the
// position dialog; an unknown one is refused with its message.
TEST_F(PrzesPozTowTest, AScannedCodeAddsItsArticle)
{
    auto m = modul(T::WydanieNaStacje);
    ui.artykuly = {2};
    pozUI.ilosci = {Q("1")};
    EXPECT_FALSE(m->OdczytanoKodMM(QStringLiteral("5909999999999")));
    EXPECT_EQ(ui.komunikaty,
              QStringList{QStringLiteral("Informacja: Odczytany kod kreskowy nie jest przypisany do żadnego artykułu!")});
    EXPECT_TRUE(m->Pozycje().IsEmpty());
    EXPECT_TRUE(m->OdczytanoKodMM(QStringLiteral("5900000000022")));
    ASSERT_EQ(m->Pozycje().Count(), 1);
    EXPECT_EQ(m->Pozycje().At(0).Rec.PozTowID, 2);
    // The scan's position has its prices fixed.
    ASSERT_EQ(pozUI.widziane.size(), 1);
    EXPECT_FALSE(pozUI.widziane[0].EdycjaCen);
    EXPECT_EQ(m->StanMM(), 1);
}

} // namespace
} // namespace vask::warehouse