// The receipt module's position operations and editor, with a scripted view:
// adding a goods item twice, the prices the editor proposes and checks, the
// re-price choice, the scanner, and what the save leaves behind.

#include "purchases/receipts/edpoz.h"
#include "purchases/receipts/moddostawa.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/dberror.h"
#include "db/storage/doknrgen.h"
#include "devices/cards/bcodereasubject.h"
#include "receiptsfixture.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

// The view as a test drives it: the editor runs a script over the editor's
// logic and then its OK; every box is recorded.
class WidokTestowy : public IWidokDostawy
{
public:
    // Tests switch this off to stand for a form that is not in front; the scanner test relies on
    // it to have codes dropped.
    bool Aktywny() const override { return aktywny; }
    void Informacja(const QString &t) override { informacje << t; }
    bool Pytanie(const QString &t) override
    {
        pytania << t;
        return tak;
    }
    void Blad(const QString &t) override { bledy << t; }
    // Runs one whole editor session without a window: record what the editor proposes, let the
    // script type, then cancel or press OK. The return value stands for the dialog's result, so
    // false means the position must not be taken over.
    bool EdycjaPozycji(TEdPozLogika &e) override
    {
        ++edycje;
        // Copied before the script runs, so the ostatnia... fields hold what the module proposed
        // on opening and not what the test typed afterwards.
        ostatniaNazwa = e.Nazwa;
        ostatniaIlosc = e.Ilosc;
        ostatniaCenaSprz = e.CenaSprz;
        if (skrypt)
            skrypt(e);
        // Cancelling skips Zatwierdz, so no check runs and no warning or question is recorded.
        // Expectations placed inside the script have still been evaluated by then.
        if (!ok)
            return false;
        // The three callbacks are the editor's ways to speak: a titled warning, a yes/no question
        // answered by tak, and the complaint about the quantity. Warnings are stored as "title:
        // text", and the quantity one as a fixed word, so a test can compare them all in one list.
        const bool zatwierdzona = e.Zatwierdz({[this](const QString &tytul, const QString &t) { ostrzezenia << tytul + QStringLiteral(": ") + t; },
                            [this](const QString &t) {
                                pytania << t;
                                return tak;
                            },
                            [this] { ostrzezenia << QStringLiteral("Ilość zakupu"); }});
        // Read after Zatwierdz because the checks decide it. After a cancelled session the field
        // keeps its earlier value.
        fokusCena = e.FokusCena;
        return zatwierdzona;
    }
    bool CzyDodac() override
    {
        ++czyDodac;
        return dodac;
    }
    bool WyborCeny(const QStringList &ceny, QString &wybrana) override
    {
        // The offered list is recorded even when the choice is then cancelled, so a test can check
        // the prices and their order in both cases.
        listyCen << ceny;
        // An index outside the list counts as Cancel and leaves wybrana untouched. With the
        // default of -1, a test that expects a choice has to set wybor first.
        if (wybor < 0 || wybor >= ceny.size())
            return false;
        wybrana = ceny.at(wybor);
        return true;
    }

    std::function<void(TEdPozLogika &)> skrypt;
    // The defaults describe a willing operator: OK in the editor, Yes to questions, add to an
    // existing position, form in front. A test changes just the answer it is about.
    bool ok = true, tak = true, dodac = true, aktywny = true, fokusCena = false;
    int wybor = -1, edycje = 0, czyDodac = 0;
    QString ostatniaNazwa;
    Currency ostatniaIlosc, ostatniaCenaSprz;
    QStringList informacje, pytania, bledy, ostrzezenia;
    QList<QStringList> listyCen;
};

// Goods 1 "Baton" (23 %, sells at 2.50, last bought at 1.00 net), goods 2
// "Gazeta" (press, 8 %, never received), goods 3 with a wholesaler's index;
// barcodes 590001 (goods 1, packs of 6).
class ModDostawaTest : public ReceiptsEditorTest
{
protected:
    void SetUp() override
    {
        ReceiptsEditorTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a database that may not be there.
        if (HasFatalFailure())
            return;
        uzytkownik = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(uzytkownik->SetDefaultPath(QStringLiteral("\\USERS\\jan"), false));
        // Rates are kept in hundredths of a percent, so 2300 is 23 %. The goods below refer to the
        // rates by the ids 91 and 92.
        test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        test::addVatRate(db(), {.ID = 92, .Wartosc = 800, .Symbol = 2});
        exec(QStringLiteral("update vat set aktywna = 1;"
                            "insert into miary (id, nazwa, nazwaskr) values (2, 'sztuka', 'szt')"));
        // Sale prices are whole hundredths, 250 for 2.50, and the markup 3000 is 30 %. The
        // expected prices in the tests are worked out from these two and the VAT rate.
        test::addGoods(db(), {.ID = 1, .Nazwa = "Baton", .IndTow = "A-1", .CenaSprzedazy = 250, .JednZakupuID = 2,
                              .JednSprzedID = 2, .Marza = 3000, .VATID = 91});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Gazeta", .IndTow = "P-2", .CenaSprzedazy = 400, .JednZakupuID = 2,
                              .JednSprzedID = 2, .VATID = 92, .SubTypPozTow = 2});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Kawa hurt", .IndTow = "D35-000000", .CenaSprzedazy = 900,
                              .JednZakupuID = 2, .JednSprzedID = 2, .VATID = 91});
        // Gives goods 1 the history the proposals are built on: 30 days to expiry, a barcode
        // counting as 6 units, and an earlier receipt of 10 units at a unit price of 100, that is
        // 1.00 net.
        exec(QStringLiteral("update poztow set iloscdniwaznosci = 30 where id = 1;"
                            "insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc) values (1, 2, 1, '590001', 6);"
                            "insert into nagldokprzych (id, typdok, nrdok, data) values (10, 5, 'PZ/10', '2024-03-01');"
                            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, "
                            "zakupnetto, vatprocent) values (10, 10, 1, 10, 10, 100, 10, 2300)"));
        test::addBatch(db(), {.ID = 10, .PozTowId = 1, .PozDokPrzychId = 10,
                              .DataPowstania = QDateTime(QDate(2024, 3, 1), QTime(8, 0)), .CenaSprzedazy = 250});
    }
    // The module goes first because it was handed raw pointers to uzytkownik and to the base
    // fixture's objects. Tests that close the module themselves reset modul, so Done is not called
    // on it again here.
    void TearDown() override
    {
        if (modul) {
            modul->Done();
            modul.reset();
        }
        uzytkownik.reset();
        ReceiptsEditorTest::TearDown();
    }

    // The module of the given receipt kind at a station of the given kind,
    // opened as the menu action opens it.
    void otworz(qint32 rodzaj = 0, quint8 rodzajStacji = 2, devices::TBCodeReaSubject *czytnik = nullptr)
    {
        TDostawaSrodowisko env;
        env.Sesja = db();
        env.Pool = pool.get();
        env.Globalne = reg.get();
        env.Uzytkownika = uzytkownik.get();
        env.Zegar = &clock;
        env.UzytkownikID = 7;
        env.RodzajStacji = rodzajStacji;
        env.DrukujPZ = [this](qint32 id) { wydruki << id; };
        env.NowyDokPrzych = nowyDokPrzych;
        env.Czytnik = czytnik;
        auto w = std::make_unique<WidokTestowy>();
        // The module takes ownership of the view, so this raw pointer is fetched before the move.
        // It dangles once modul is reset or replaced, and results must be read before that.
        widok = w.get();
        modul = std::make_unique<TModDostawa>(std::move(env), std::move(w), rodzaj);
        modul->Uruchom();
    }
    std::vector<TePozDostawyPZ *> pozycje() { return modul->Pozycje(); }

    std::unique_ptr<TRegAccess> uzytkownik;
    std::unique_ptr<TModDostawa> modul;
    WidokTestowy *widok = nullptr;
    QList<qint32> wydruki;
    std::function<std::unique_ptr<TdmDokPrzych>()> nowyDokPrzych;
};

TEST_F(ModDostawaTest, TheSameGoodsTwiceAddsToItsPositionAtEqualPricesAndMakesASecondOneForAnotherSalePrice)
{
    otworz();
    ASSERT_TRUE(modul->DodajPozycje(1, QStringLiteral("590001"), C("2")));
    ASSERT_EQ(pozycje().size(), 1u);
    // The goods have no position yet, so there is nothing to add to and the add-or-edit question
    // is not put.
    EXPECT_EQ(widok->czyDodac, 0);
    EXPECT_EQ(widok->ostatniaNazwa, QStringLiteral("Baton"));
    const auto &r = *pozycje().front()->Rec;
    EXPECT_EQ(r.Ilosc, C("2"));
    EXPECT_EQ(r.CenaJed, C("100"));     // the last receipt's 1.00
    EXPECT_EQ(r.CenaSprzed, 250);       // mode 2: the goods' price
    EXPECT_EQ(r.ZakupNetto, C("2"));

    // "Dodaj / utwórz nową" with nothing changed: one more unit.
    ASSERT_TRUE(modul->DodajPozycje(1, QStringLiteral("590001"), C("1")));
    EXPECT_EQ(widok->czyDodac, 1);
    // The editor proposes the newly added unit and not the running total of 2; the sum to 3 is
    // made after OK, once the prices turn out equal.
    EXPECT_EQ(widok->ostatniaIlosc, C("1"));
    ASSERT_EQ(pozycje().size(), 1u);
    EXPECT_EQ(pozycje().front()->Rec->Ilosc, C("3"));
    EXPECT_EQ(pozycje().front()->Rec->ZakupNetto, C("3"));

    // Another sale price: a second position of the same goods.
    widok->skrypt = [](TEdPozLogika &e) {
        e.ZmienIlosc(C("4"));
        e.ZmienCeneSprz(C("2.80"));
    };
    ASSERT_TRUE(modul->DodajPozycje(1, QStringLiteral("590001"), C("1")));
    const auto p = pozycje();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->Rec->Ilosc, C("3"));
    // The first position keeps its 3 units at 2.50. A merge here would have lost one of the two
    // sale prices.
    EXPECT_EQ(p[0]->Rec->CenaSprzed, 250);
    EXPECT_EQ(p[1]->Rec->Ilosc, C("4"));
    EXPECT_EQ(p[1]->Rec->CenaSprzed, 280);
    EXPECT_EQ(p[1]->Rec->CenaJed, C("100"));
    EXPECT_EQ(p[1]->Rec->ZakupNetto, C("4"));
    EXPECT_EQ(p[1]->Rec->EAN.text(), QStringLiteral("590001"));
    EXPECT_FALSE(p[1]->Przecena);

    // "Edytuj pozycje": the newest position of the goods opens with its own quantity.
    widok->dodac = false;
    widok->skrypt = [](TEdPozLogika &e) { e.ZmienIlosc(C("5")); };
    ASSERT_TRUE(modul->DodajPozycje(1, QStringLiteral("590001"), C("1")));
    // The quantity 1 passed in is ignored when an existing position is edited. The editor opens
    // with 4, and the typed 5 replaces it; adding would have given 9.
    EXPECT_EQ(widok->ostatniaIlosc, C("4"));
    EXPECT_EQ(pozycje()[1]->Rec->Ilosc, C("5"));
    EXPECT_EQ(pozycje().size(), 2u);
}

TEST_F(ModDostawaTest, ACancelledEditorOrAMissingRequiredBarcodeAddsNothing)
{
    otworz(0, 0); // kind 0 stations always require the barcode
    EXPECT_FALSE(modul->DodajPozycje(1, QString(), C("1")));
    // The missing barcode is caught before the editor opens, unlike the cancel below, which does
    // open it once.
    EXPECT_EQ(widok->edycje, 0);
    widok->ok = false;
    EXPECT_FALSE(modul->DodajPozycje(1, QStringLiteral("590001"), C("1")));
    EXPECT_EQ(widok->edycje, 1);
    EXPECT_TRUE(pozycje().empty());
    // A cancelled editor must bring the module back to the ready state, otherwise it could not
    // take the next goods.
    EXPECT_EQ(modul->StanModulu(), TModDostawa::Gotowy);
}

TEST_F(ModDostawaTest, RefusedGoodsAreShownAsInformationAndLeaveTheReceiptUnchanged)
{
    struct Przypadek
    {
        qint32 rodzaj;
        qint32 towar;
        const char *tekst;
    };
    // The first two rows are mirror images: goods 3, with its D35 index, is refused in kind 0, and
    // the ordinary goods 1 is refused in kind 2.
    const Przypadek przypadki[] = {
        {0, 3, "Wybrany artykuł może zostać przyjęty tylko w ramach przesunięcia z hurtu!"},
        {2, 1, "Wybrany artykuł nie może zostać przyjęty w ramach przesunięcia z hurtu!"},
        {0, 99, nullptr}, // a missing goods item adds nothing, silently
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.towar);
        // Each case gets its own view, so the recorded boxes belong to that case alone.
        otworz(p.rodzaj, 0);
        EXPECT_FALSE(modul->DodajPozycje(p.towar, QStringLiteral("590001"), C("1")));
        EXPECT_EQ(widok->informacje, p.tekst ? QStringList{QString::fromUtf8(p.tekst)} : QStringList());
        EXPECT_EQ(widok->edycje, 0);
        EXPECT_TRUE(pozycje().empty());
        modul->Done();
    }
    // Done has already been called in the loop; dropping the module here keeps TearDown from
    // calling it a second time.
    modul.reset();
}

TEST_F(ModDostawaTest, TheEditorShowsMarginAndFollowsThePurchasePriceInEveryPriceMode)
{
    otworz();
    struct Przypadek
    {
        qint32 tryb;
        const char *cenaSprzPoZmianie; // after the purchase price became 2.00
    };
    // Mode 0: 2.00 + 23 % = 2.46, times the last 2.50 / 1.23; mode 1: 2.46
    // plus the goods' 30 %; mode 2: the goods' price.
    const Przypadek przypadki[] = {{AktualnyNarzut, "5"}, {StalyNarzut, "3.2"}, {AktualnaCena, "2.5"}};
    // Worked out for a purchase price of 2.00: mode 0 gives 2.46 x 2.50 / 1.23 = 5.00, mode 1
    // gives 2.46 x 1.30 = 3.198, rounded to 3.20, and mode 2 stays at 2.50.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.tryb);
        modul->UstawTrybCeny(p.tryb);
        widok->skrypt = [&p](TEdPozLogika &e) {
            e.ZmienCene(C("2"));
            EXPECT_EQ(e.CenaSprz, C(p.cenaSprzPoZmianie));
            EXPECT_EQ(e.Wartosc, C("2"));
        };
        // Cancelling leaves no position behind, so every mode starts from a new one instead of
        // meeting the add-or-edit question.
        widok->ok = false;
        modul->DodajPozycje(1, QStringLiteral("590001"), C("1"));
    }
    // Price 10.00 at 23 % is 12.30 gross; selling at 15.00 marks it up 21.95 %.
    widok->skrypt = [](TEdPozLogika &e) {
        e.ZmienCene(C("10"));
        e.ZmienCeneSprz(C("15"));
        // 15.00 / 12.30 = 1.219512. The markup is taken over the gross purchase price, so both
        // sides of the division include VAT.
        EXPECT_EQ(e.Narzut, C("21.9512"));
        EXPECT_FALSE(e.CenaZakupuWiekszaNizSprzed);
        // One hundredth below the 12.30 gross is enough to raise the flag, although 12.29 is well
        // above the net price of 10.00.
        e.ZmienCeneSprz(C("12.29"));
        EXPECT_TRUE(e.CenaZakupuWiekszaNizSprzed);
        // Typing the value sets the price per unit, the value stays.
        e.ZmienIlosc(C("3"));
        e.ZmienWartosc(C("10"));
        // 10 / 3 is rounded to 3.33, and 3 x 3.33 is just 9.99. The typed value must therefore not
        // be recalculated from the price.
        EXPECT_EQ(e.Cena, C("3.33"));
        EXPECT_EQ(e.Wartosc, C("10"));
    };
    modul->DodajPozycje(1, QStringLiteral("590001"), C("1"));
}

TEST_F(ModDostawaTest, ModeOneProposesTheSalePriceWhenTheEditorOpens)
{
    otworz();
    modul->UstawTrybCeny(StalyNarzut);
    widok->ok = false;
    modul->DodajPozycje(1, QStringLiteral("590001"), C("1"));
    // 1.00 + 23 % + 30 %
    EXPECT_EQ(widok->ostatniaCenaSprz, C("1.6"));
}

TEST_F(ModDostawaTest, TheEditorsChecksKeepItOpenInTheirOrder)
{
    struct Przypadek
    {
        const char *opis;
        const char *ustawienie; // Dokumenty\<name> set false or true
        bool wartosc;
        const char *cena, *cenaSprz, *ilosc;
        bool odpowiedz;
        const char *ostrzezenie; // empty: none
        bool pytanie;
        bool zatwierdzona;
    };
    // The first setting chooses between a flat refusal (true) and a question (false) when 12.30
    // gross stands against a sale price of 5. The two "Zerowa" settings allow a zero price when
    // true.
    const Przypadek przypadki[] = {
        {"purchase above sale, refused", "PZSprCenaSprzWiekszaOdZakupu", true, "10", "5", "1", true,
         "Ostrzeżenie: Wartość zakupu jest większa niż wartość sprzedaży !\r\nSprawdź ceny zakupu i sprzedaży !", false,
         false},
        {"purchase above sale, No", "PZSprCenaSprzWiekszaOdZakupu", false, "10", "5", "1", false, "", true, false},
        {"purchase above sale, Yes", "PZSprCenaSprzWiekszaOdZakupu", false, "10", "5", "1", true, "", true, true},
        {"no quantity", "PZCenaZakZerowa", true, "1", "5", "0", true, "Ilość zakupu", false, false},
        {"zero purchase price", "PZCenaZakZerowa", false, "0", "5", "1", true,
         "Ostrzeżenie: Cena zakupu nie może być zerowa !!!", false, false},
        {"zero sale price", "PZCenaSprzZerowa", false, "0", "0", "1", true,
         "Ostrzeżenie: Cena sprzedaży nie może być zerowa !!!", false, false},
        {"zero prices allowed", "PZCenaSprzZerowa", true, "0", "0", "1", true, "", false, true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Written before the module is opened, so the setting is in place whenever the module
        // reads it.
        reg->WriteBool(QStringLiteral("Dokumenty"), QLatin1String(p.ustawienie), p.wartosc);
        otworz();
        widok->tak = p.odpowiedz;
        widok->skrypt = [&p](TEdPozLogika &e) {
            e.ZmienIlosc(C(p.ilosc));
            e.ZmienCene(C(p.cena));
            // The sale price is typed last because changing the purchase price recalculates it in
            // price modes 0 and 1.
            e.ZmienCeneSprz(C(p.cenaSprz));
        };
        const bool dodana = modul->DodajPozycje(1, QStringLiteral("590001"), C("1"));
        EXPECT_EQ(dodana, p.zatwierdzona);
        EXPECT_EQ(widok->ostrzezenia.join(QLatin1Char('|')), QString::fromUtf8(p.ostrzezenie));
        EXPECT_EQ(widok->pytania.size(), p.pytanie ? 1 : 0);
        // Refusing the question puts the purchase price in front.
        EXPECT_EQ(widok->fokusCena, p.pytanie && !p.odpowiedz);
        modul->Done();
        modul.reset();
        // Leaves the opposite value behind, and later rows build on it. After "zero purchase
        // price" a zero purchase price is allowed, which lets the last two rows, with both prices
        // at 0, get as far as the sale price. Reordering the rows can change their results.
        reg->WriteBool(QStringLiteral("Dokumenty"), QLatin1String(p.ustawienie), !p.wartosc);
    }
}

TEST_F(ModDostawaTest, ReRepricingTheOnlyPositionNeedsNoChoiceAndAnotherPriceAsksWhichOne)
{
    otworz();
    widok->skrypt = [](TEdPozLogika &e) { e.Przecena = true; };
    ASSERT_TRUE(modul->DodajPozycje(1, QStringLiteral("590001"), C("1")));
    // With a single position there is one price for the goods, so the flag is set without asking.
    EXPECT_TRUE(widok->listyCen.isEmpty());
    EXPECT_TRUE(pozycje().front()->Przecena);
    EXPECT_TRUE(modul->AutoPrzecena()); // the next new position starts re-priced

    // A second price: the list holds the old and the new one; choosing the
    // new re-prices only the new position.
    widok->wybor = 1;
    widok->skrypt = [](TEdPozLogika &e) {
        e.Przecena = true;
        e.ZmienCeneSprz(C("2.90"));
    };
    ASSERT_TRUE(modul->DodajPozycje(1, QStringLiteral("590001"), C("1")));
    ASSERT_EQ(widok->listyCen.size(), 1);
    EXPECT_EQ(widok->listyCen.front(), (QStringList{QStringLiteral("2,50"), QStringLiteral("2,90")}));
    auto p = pozycje();
    ASSERT_EQ(p.size(), 2u);
    // The flag sits on one position per goods here: giving it to the new price takes it from the
    // old one.
    EXPECT_FALSE(p[0]->Przecena);
    EXPECT_TRUE(p[1]->Przecena);

    // Editing the first one and choosing its price moves the flag back.
    widok->wybor = 1;
    widok->skrypt = [](TEdPozLogika &e) { e.Przecena = true; };
    modul->EdytujPozycje(p[0], false, Currency(), Currency());
    // The price of the position being edited comes last in the list, so the order is now reversed
    // and index 1 again means the edited position.
    EXPECT_EQ(widok->listyCen.last(), (QStringList{QStringLiteral("2,90"), QStringLiteral("2,50")}));
    EXPECT_TRUE(p[0]->Przecena);
    EXPECT_FALSE(p[1]->Przecena);

    // A cancelled choice leaves the flags as they were.
    widok->wybor = -1;
    // The script from above still ticks the re-price box for p[1], so this shows that cancelling
    // the choice also drops that tick.
    modul->EdytujPozycje(p[1], false, Currency(), Currency());
    EXPECT_TRUE(p[0]->Przecena);
    EXPECT_FALSE(p[1]->Przecena);
}

TEST_F(ModDostawaTest, ForcedRepricingAndTheDatesOfExpiryAndPressReturn)
{
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("AutoPrzecenaMag"), true);
    otworz();
    TEdPozLogika *widziany = nullptr;
    QString grupa, etykieta, tytul;
    QDate data;
    bool bezterminowo = false;
    widok->skrypt = [&](TEdPozLogika &e) {
        // Kept to prove that the script ran and its two expectations were evaluated. The editor's
        // logic object may be gone afterwards, so the pointer is compared with null and not
        // followed.
        widziany = &e;
        grupa = e.GrupaDaty;
        etykieta = e.EtykietaDaty;
        tytul = e.Tytul;
        data = e.Data;
        bezterminowo = e.Bezterminowo;
        EXPECT_TRUE(e.Przecena);
        EXPECT_TRUE(e.PrzecenaZablokowana);
    };
    ASSERT_TRUE(modul->DodajPozycje(1, QStringLiteral("590001"), C("1")));
    EXPECT_NE(widziany, nullptr);
    EXPECT_EQ(grupa, QStringLiteral("Termin ważn&ości"));
    EXPECT_EQ(etykieta, QStringLiteral("Data ważności"));
    // Counting back 30 days gives 5 March 2024 as the starting day.
    EXPECT_EQ(data, QDate(2024, 4, 4)); // 30 days of the goods
    EXPECT_FALSE(bezterminowo);
    EXPECT_TRUE(pozycje().front()->Przecena);
    EXPECT_EQ(pozycje().front()->DataWaznosci, QDateTime(QDate(2024, 4, 4), QTime(0, 0)));

    widok->skrypt = [&](TEdPozLogika &e) {
        grupa = e.GrupaDaty;
        etykieta = e.EtykietaDaty;
        tytul = e.Tytul;
        data = e.Data;
        bezterminowo = e.Bezterminowo;
    };
    // This code is not in the barcode table. Goods chosen directly by id are accepted with it all
    // the same, whereas a scanned code has to be known.
    ASSERT_TRUE(modul->DodajPozycje(2, QStringLiteral("977"), C("1")));
    EXPECT_EQ(grupa, QStringLiteral("Termin zwrotu pra&sy"));
    EXPECT_EQ(etykieta, QStringLiteral("Data zwrotu"));
    EXPECT_EQ(tytul, QStringLiteral("Edycja pozycji PZ -Prasa"));
    EXPECT_TRUE(bezterminowo);
    const TePozDostawyPZ *gazeta = pozycje().back();
    // The two fields together tell "no limit was chosen" from "no date was set yet": an invalid
    // date alone could mean either.
    EXPECT_TRUE(gazeta->DataUstawiona);
    EXPECT_FALSE(gazeta->DataWaznosci.isValid());
    // Opened again, "Bezterminowo" is remembered.
    modul->EdytujPozycje(const_cast<TePozDostawyPZ *>(gazeta), false, Currency(), Currency());
    EXPECT_TRUE(bezterminowo);
}

TEST_F(ModDostawaTest, TheScannerAddsByItsCodesQuantityOnlyWhenReadyAndInFront)
{
    otworz();
    widok->aktywny = false;
    modul->DodajPozKodKresk(QStringLiteral("590001"));
    EXPECT_EQ(widok->edycje, 0);
    widok->aktywny = true;
    modul->DodajPozKodKresk(QString());
    // An unknown code is dropped as quietly as an empty one, without opening the editor.
    modul->DodajPozKodKresk(QStringLiteral("000"));
    EXPECT_EQ(widok->edycje, 0);
    // While the editor is open a code is ignored.
    widok->skrypt = [this](TEdPozLogika &) { modul->DodajPozKodKresk(QStringLiteral("590001")); };
    modul->DodajPozKodKresk(QStringLiteral("590001"));
    EXPECT_EQ(widok->edycje, 1);
    ASSERT_EQ(pozycje().size(), 1u);
    // The scanner passes no quantity, so the 6 comes from the barcode's own record.
    EXPECT_EQ(pozycje().front()->Rec->Ilosc, C("6"));
}

TEST_F(ModDostawaTest, TheWorkstationsReaderReachesTheModuleUntilItIsDone)
{
    OldObjectPtr<devices::TBCodeReaSubject> czytnik(new devices::TBCodeReaSubject(new devices::TBarCodeReaderDrv));
    otworz(0, 2, czytnik.get());
    EXPECT_EQ(czytnik->ObserverCount(), 1);
    // The position is expected on the very next line, so the reader hands the code on within this
    // call.
    czytnik->SetCode(QStringLiteral("590001"));
    ASSERT_EQ(pozycje().size(), 1u);
    EXPECT_EQ(pozycje().front()->Rec->Ilosc, C("6"));
    // The reader is local to the test and is destroyed before TearDown runs, so the module has to
    // be closed here while the reader still exists.
    modul->Done();
    modul.reset();
    EXPECT_EQ(czytnik->ObserverCount(), 0);
}

// A booking module that always fails as the database does.
class OdmowaDokPrzych : public TdmDokPrzych
{
public:
    // Throws at the start of the booking, so none of a receipt is written. The remaining overrides
    // are empty and serve to make the class complete.
    void Nowy() override
    {
        db::DbError e;
        e.message = QStringLiteral("ORA-00060 zakleszczenie");
        throw db::DbException(e);
    }
    void Otworz(qint32) override {}
    void SetKorekta(qint32, const QString &, const QString &) override {}
    void NadajNumer() override {}
    void UstawNaglowek(qint32, qint32, qint32, qint32, qint32, const QString &, const QString &, const QString &,
                       const QString &, qint32, const QDateTime &, Currency, qint32, const QDateTime &,
                       const QDateTime &, const QDateTime &, const QString &) override
    {
    }
    void DodajPozDost(qint32, qint32, qint32, qint32, qint32, Currency, Currency, Currency, Currency, const QString &,
                      qint32, Currency, const QDateTime &) override
    {
    }
    void PrzyjmijDostawe() override {}
    db::TRecNaglDokPrzych GetNaglowek() const override { return {}; }
    QList<db::TRecPozDokPrzych> GetPozycje() const override { return {}; }
    void CloseQuery() override {}
};

TEST_F(ModDostawaTest, AFailedSaveShowsTheLastErrorKeepsThePositionsAndStillWritesTheRepricingDefault)
{
    // Set ahead of otworz, which copies it into the module's environment. It builds a new failing
    // object on each call.
    nowyDokPrzych = [] { return std::make_unique<OdmowaDokPrzych>(); };
    otworz();
    widok->skrypt = [](TEdPozLogika &e) { e.Przecena = true; };
    ASSERT_TRUE(modul->DodajPozycje(1, QStringLiteral("590001"), C("1")));
    modul->Dostawa().Rec->KontrahID = 5;
    modul->UstawNaglowek(QStringLiteral("C"), {}, QStringLiteral("WZ/1"), {}, {});
    qint32 id = -1;
    EXPECT_FALSE(modul->ZapiszDostawe(id));
    // Starting from -1 shows that the failed save itself sets the id to 0.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(modul->Proby(), 4);
    // There is one sleep per attempt, the last one included. The manual clock counts them, so the
    // test does not really wait.
    EXPECT_EQ(clock.sleeps(), 4);
    // Four failed attempts produce one box, not four.
    ASSERT_EQ(widok->bledy.size(), 1);
    EXPECT_TRUE(widok->bledy.front().contains(QStringLiteral("zakleszczenie")));
    EXPECT_EQ(pozycje().size(), 1u);
    EXPECT_TRUE(wydruki.isEmpty());
    // The fallback is false, so a true result can come just from a value that was stored, even
    // though the receipt was not.
    EXPECT_TRUE(uzytkownik->ReadBool(QStringLiteral("Dostawa"), QStringLiteral("AutoPrzecena"), false));
}

TEST_F(ModDostawaTest, ASavedReceiptIsPrintedUnlessTheSettingSaysNo)
{
    test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia"});
    for (const bool drukuj : {true, false}) {
        SCOPED_TRACE(drukuj);
        reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujPZ"), drukuj);
        // The list of printouts belongs to the fixture and outlives the module, unlike the view,
        // so it is emptied for each pass.
        wydruki.clear();
        otworz();
        ASSERT_TRUE(modul->DodajPozycje(1, QStringLiteral("590001"), C("1")));
        modul->Dostawa().Rec->KontrahID = 5;
        modul->UstawNaglowek(QStringLiteral("C"), {}, QStringLiteral("WZ/1"), {}, {});
        qint32 id = 0;
        ASSERT_TRUE(modul->ZapiszDostawe(id));
        EXPECT_GT(id, 0);
        // The print callback must receive the id of the receipt just saved, once.
        EXPECT_EQ(wydruki, drukuj ? QList<qint32>{id} : QList<qint32>());
        EXPECT_TRUE(widok->bledy.isEmpty());
        modul->Done();
        modul.reset();
    }
}

TEST_F(ModDostawaTest, ADocumentDiscountLowersEveryPositionsValue)
{
    otworz();
    ASSERT_TRUE(modul->DodajPozycje(1, QStringLiteral("590001"), C("10")));
    modul->Rabat(true, C("10"));
    // 10 units at 1.00 make 10.00, and 10 % off leaves 9.00.
    EXPECT_EQ(pozycje().front()->Rec->ZakupNetto, C("9"));
    EXPECT_EQ(pozycje().front()->Rec->CenaSprzed, 250); // mode 2 keeps the sale price

    // By the goods' fixed markup the sale price follows the lower purchase
    // price: 0.90 + 23 % + the goods' 30 %.
    modul->UstawTrybCeny(StalyNarzut);
    // Goods 2 was added without a markup. 3000 is 30 %, the factor 1.30 in the expected price
    // below.
    exec(QStringLiteral("update poztow set marza = 3000 where id = 2"));
    // Creates the position without the editor, so the quantity, price and value that the discount
    // works on are filled in by hand and must agree with each other: 10 x 1.00 = 10.00.
    TePozDostawyPZ *gazeta = modul->NowaPozycja(2, QStringLiteral("977"), 92);
    ASSERT_NE(gazeta, nullptr);
    gazeta->Rec->Ilosc = C("10");
    gazeta->Rec->IloscSprz = C("10");
    gazeta->Rec->CenaJed = C("100");
    gazeta->Rec->ZakupNetto = C("10");
    modul->Rabat(true, C("10"));
    EXPECT_EQ(gazeta->Rec->CenaJed, C("90"));
    // 0.90 x 1.08 = 0.972, and x 1.30 = 1.2636, kept as 126 hundredths.
    EXPECT_EQ(gazeta->Rec->CenaSprzed, 126); // 0.90 x 1.08 x 1.30
}

} // namespace
} // namespace vask::purchases
