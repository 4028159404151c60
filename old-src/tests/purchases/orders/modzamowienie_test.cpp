/*
 * Runs the order module with a scripted view in place of its windows and checks what it asks,
 * shows and writes. The view appends each recorded call to one string, so a test compares the
 * order of the module's steps as well as their content. Line quantities and yes/no answers come
 * from queues that the test fills before it calls the module. The fixture builds the module in a
 * chosen mode and keeps a plain pointer to the view, which the module owns. The last two tests
 * leave the module aside and check the line editor's logic and the goods list directly.
 */
#include "purchases/orders/modzamowienie.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "sales/zamowienie.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "zamowieniastacja.h"
#include "support/testvalues.h"

#include <QObject>

#include <gtest/gtest.h>

#include <deque>

using vask::test::C;

namespace vask::purchases {
namespace {

// A view that answers from its script and records what it was asked.
class WidokSkryptowy : public IWidokZamowienia
{
public:
    // Returns the address of a member object, which lets a test tell by comparing with Window()
    // whether the browser or the editor was opened.
    QObject *PokazPrzeglad(TModZamowienie &) override
    {
        zapis += "przeglad ";
        return &przeglad;
    }
    void WlaczPrzeglad(bool w) override { zapis += w ? "wlacz " : "wylacz "; }
    void OdswiezPrzeglad() override { zapis += "odswiez "; }
    // Asks the module for its heading while it is still opening the editor, so the trace shows the
    // supplier's name or the word for a demand.
    QObject *PokazEdytor(TModZamowienie &m) override
    {
        zapis += "edytor(" + m.NaglowekEdytora().toStdString() + ") ";
        return &edytor;
    }
    void ZamknijEdytor() override { zapis += "zamknij "; }
    // Leaves no mark in the trace. A test sets 0 to play a user who chose no supplier.
    qint32 WybierzDostawce() override { return dostawca; }
    // Records the codes offered, in their order. An empty optional plays a user who closed the
    // choice without picking one.
    std::optional<QString> WybierzEAN(qint32, const QStringList &kody) override
    {
        zapis += "ean(" + kody.join(QLatin1Char(',')).toStdString() + ") ";
        return wybranyEAN;
    }
    // Each run takes one entry from the front of the queue. A number is typed in and confirmed,
    // while an empty entry or an empty queue cancels. The module may run the editor again after a
    // refused quantity, so a test needs one entry per run: {0, 4} is refused once and then
    // accepted.
    bool EdycjaPozycji(TEdPozZamLogika &e) override
    {
        zapis += "pozycja ";
        if (linie.empty())
            return false;
        const std::optional<Currency> il = linie.front();
        linie.pop_front();
        if (!il)
            return false;
        e.ZmienIlosc(*il);
        return true;
    }
    // The text is trimmed before it is recorded, so blanks around a message don't matter to the
    // tests, but blanks inside it do.
    void Komunikat(const QString &t) override { zapis += "komunikat(" + t.trimmed().toStdString() + ") "; }
    // Answers from the front of the queue, and with Yes once the queue is empty. A test that
    // expects a question to be refused must therefore queue a false.
    bool Pytanie(const QString &t) override
    {
        zapis += "pytanie(" + t.trimmed().toStdString() + ") ";
        const bool tak = odpowiedzi.empty() || odpowiedzi.front();
        if (!odpowiedzi.empty())
            odpowiedzi.pop_front();
        return tak;
    }

    QObject przeglad;
    QObject edytor;
    // Each entry ends with a blank, so expected strings do too. Tests clear it after the setup
    // steps to look at one action alone.
    std::string zapis;
    qint32 dostawca = 5;
    std::optional<QString> wybranyEAN;
    // The quantity each run of the line editor confirms; nothing cancels.
    std::deque<std::optional<Currency>> linie;
    std::deque<bool> odpowiedzi;
};

// Supplier 5; goods 1 "Woda" (one barcode, purchase 2.00), 2 "Sok" (two
// barcodes), 3 "Cukier" (none); each at a maximum of 0, so nothing is
// proposed from the stock.
class ModZamowienieTest : public ZamowieniaStacjaTest
{
protected:
    void SetUp() override
    {
        ZamowieniaStacjaTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("insert into miary (id, nazwaskr) values (2, 'szt')");
        test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia Bałtyk", .NazwaSkr = "HURT", .Rodzaj = 1});
        // Prices are kept in hundredths: 200 is 2.00.
        test::addGoods(db(), {.ID = 1, .Nazwa = "Woda", .KodKresk = "5901234123457", .CenaZakupu = C("200"),
                              .JednZakupuID = 2, .JednSprzedID = 2, .DecNum = 2});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Sok", .KodKresk = "5900000000017", .CenaZakupu = C("350"),
                              .JednZakupuID = 2, .JednSprzedID = 2, .DecNum = 2});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Cukier", .CenaZakupu = C("410"), .JednZakupuID = 2,
                              .JednSprzedID = 2, .DecNum = 2});
        // These rows, not the code on the goods record, give goods 2 its second barcode. Goods 3
        // gets no row and has no code of its own either.
        exec("insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, 1, '5901234123457'),"
             " (2, 2, 2, '5900000000017'), (3, 2, 2, '5900000000024')");
    }
    // The module of a mode with the scripted view, started.
    std::unique_ptr<TModZamowienie, void (*)(TModZamowienie *)> modul(int tryb, quint8 rodzajStacji = 2)
    {
        auto w = std::make_unique<WidokSkryptowy>();
        // Taken before the move below, after which w is empty and the module owns the view.
        widok = w.get();
        TModZamowienieSrodowisko e = srodowisko(rodzajStacji);
        // Stands in for the printer: it notes the order's id and returns 0. It captures the
        // fixture, which outlives the module.
        e.Drukuj = [this](qint32 id) {
            wydruki.push_back(id);
            return 0;
        };
        auto *m = new TModZamowienie(std::move(e), std::move(w), tryb);
        m->Init(true, true);
        return {m, [](TModZamowienie *x) { x->Free(); }};
    }
    // One row per order, oldest id first: contractor, state, and whether a document number longer
    // than one character was given. The number itself is left out, so tests don't depend on the
    // numbering.
    std::string zamowienia()
    {
        return rows("select kontrahentid, stan, nrdok is not null and length(nrdok) > 1 from naglzam order by id");
    }

    WidokSkryptowy *widok = nullptr;
    std::vector<qint32> wydruki;
};

TEST_F(ModZamowienieTest, TheOrderModesOpenTheBrowserAndANewOrderNeedsASupplier)
{
    for (int tryb : {TModZamowienie::Zamowienia, TModZamowienie::PrzegladZapotrzebowania}) {
        auto m = modul(tryb);
        EXPECT_EQ(m->Window(), &widok->przeglad) << tryb;
        widok->dostawca = 0;
        // The attempt without a supplier leaves no order behind and doesn't touch the browser,
        // which is why the trace below has only one "wylacz".
        EXPECT_FALSE(m->NoweZamowienie());
        EXPECT_EQ(m->Zamowienie(), nullptr);
        widok->dostawca = 5;
        ASSERT_TRUE(m->NoweZamowienie());
        EXPECT_EQ(m->Zamowienie()->Rec->KontrahentID, 5);
        // The new order has the confirmed state in memory from the start, though no row exists
        // yet. The check after the loop finds the table empty.
        EXPECT_EQ(m->Zamowienie()->Rec->Stan, sales::StanZamowienia::Zatwierdzone);
        EXPECT_EQ(widok->zapis, "przeglad wylacz edytor(Hurtownia Bałtyk) ");
    }
    EXPECT_EQ(zamowienia(), "");
}

// Confirming: no lines refuse; the question's No keeps the editor; Yes
// confirms (numbered, booked) and gives the browser back. Cancelling
// writes nothing.
TEST_F(ModZamowienieTest, ConfirmingBooksTheOrderAndCancellingWritesNothing)
{
    auto m = modul(TModZamowienie::Zamowienia);
    ASSERT_TRUE(m->NoweZamowienie());
    widok->zapis.clear();
    EXPECT_FALSE(m->ZamknijEdytor(true));
    // An order without lines is turned down with a message, and the question about confirming is
    // not reached.
    EXPECT_EQ(widok->zapis, "komunikat(Brak pozycji na dokumencie  !!!) ");
    widok->linie = {C("6")};
    ASSERT_TRUE(m->DodajTowar(1));
    widok->zapis.clear();
    // One answer for each of the two attempts that follow. The No must keep the order and its
    // line, otherwise the second attempt would have nothing to confirm.
    widok->odpowiedzi = {false, true};
    EXPECT_FALSE(m->ZamknijEdytor(true));
    EXPECT_NE(m->Zamowienie(), nullptr);
    EXPECT_TRUE(m->ZamknijEdytor(true));
    EXPECT_EQ(m->Zamowienie(), nullptr);
    EXPECT_EQ(widok->zapis, "pytanie(Zatwierdzenie zamówienia jest operacja nieodwracalną. Czy zapisać dokument ?) "
                            "pytanie(Zatwierdzenie zamówienia jest operacja nieodwracalną. Czy zapisać dokument ?) "
                            "wlacz odswiez ");
    EXPECT_EQ(zamowienia(), "5 4 true");
    // The net value is 6 pieces at 200 hundredths, so 12.00. The barcode is the single one goods 1
    // has.
    EXPECT_EQ(rows("select poztowid, ilosc, cena, zakupnetto, ean from pozzam"), "1 6.0000 200.0000 12.0000 5901234123457");
    EXPECT_EQ(rows("select ilosczamowiona from poztow where id = 1"), "6.0000");

    ASSERT_TRUE(m->NoweZamowienie());
    widok->linie = {C("2")};
    ASSERT_TRUE(m->DodajTowar(1));
    widok->zapis.clear();
    // The answer queue is empty by now, so the question about giving up gets a Yes.
    EXPECT_TRUE(m->ZamknijEdytor(false));
    EXPECT_EQ(widok->zapis, "pytanie(Czy chcesz zrezygnować z wprowadzonego zamówienia ?) wlacz odswiez ");
    // Only the first order is in the table, so the second one was held in memory alone until it
    // was dropped.
    EXPECT_EQ(zamowienia(), "5 4 true");
}

// The line editor: a quantity of 0 is told and asked again; a cancelled new
// line goes; goods already on the order add nothing.
TEST_F(ModZamowienieTest, AZeroQuantityAsksAgainAndACancelledLineGoes)
{
    auto m = modul(TModZamowienie::Zamowienia);
    ASSERT_TRUE(m->NoweZamowienie());
    widok->zapis.clear();
    widok->linie = {C("0"), C("4")};
    ASSERT_TRUE(m->DodajTowar(1));
    EXPECT_EQ(widok->zapis, "pozycja komunikat(Nie wprowadzono ilości !) pozycja ");
    EXPECT_EQ(m->Zamowienie()->Pozycje().front()->Rec->Ilosc, C("4"));
    // This 3 is not used: the goods are already on the order, so the call returns before the line
    // editor opens. The next assignment replaces the queue.
    widok->linie = {C("3")};
    EXPECT_FALSE(m->DodajTowar(1));
    widok->zapis.clear();
    widok->linie = {C("0"), std::nullopt};
    EXPECT_FALSE(m->DodajTowar(2));
    EXPECT_EQ(widok->zapis, "pozycja komunikat(Nie wprowadzono ilości !) pozycja ");
    // Goods 2 was added for editing and taken off again on cancel, leaving the line of goods 1.
    EXPECT_EQ(m->Zamowienie()->Pozycje().size(), 1u);
    // The module has to be back in its idle state after a cancelled line, not left in the middle
    // of adding one.
    EXPECT_EQ(m->StanModulu(), TModZamowienie::Bezczynny);
}

// Which barcode a line takes from the goods list.
TEST_F(ModZamowienieTest, TheBarcodeOfALineFromTheGoodsList)
{
    struct Case
    {
        quint8 rodzaj;
        bool wymagany;
        qint32 towar;
        std::optional<QString> wybrany;
        bool dodano;
        const char *ean;
        const char *zapis;
    };
    // Goods without a code pass at kind 2 only while no code is required, and at kind 1 they are
    // refused even then. Refusal comes before the line editor, so the trace stays empty. For goods
    // with two codes, kind 2 takes the one on the goods record unasked, while kind 0 offers both
    // and drops the line if none is chosen.
    const std::vector<Case> cases = {
        {2, false, 3, {}, true, "", "pozycja "},
        {2, true, 3, {}, false, "", ""},
        {1, false, 3, {}, false, "", ""},
        {2, true, 1, {}, true, "5901234123457", "pozycja "},
        {2, true, 2, {}, true, "5900000000017", "pozycja "},
        {0, true, 2, QStringLiteral("5900000000024"), true, "5900000000024",
         "ean(5900000000017,5900000000024) pozycja "},
        {0, true, 2, {}, false, "", "ean(5900000000017,5900000000024) "},
    };
    for (const Case &c : cases) {
        // Written before the module is built, so the pass doesn't depend on when the module reads
        // it.
        reg->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("KodKreskWymagany"), c.wymagany);
        auto m = modul(TModZamowienie::Zamowienia, c.rodzaj);
        ASSERT_TRUE(m->NoweZamowienie());
        widok->zapis.clear();
        widok->wybranyEAN = c.wybrany;
        widok->linie = {C("1")};
        EXPECT_EQ(m->DodajTowar(c.towar), c.dodano) << int(c.rodzaj) << " " << c.towar;
        EXPECT_EQ(widok->zapis, c.zapis) << int(c.rodzaj) << " " << c.towar;
        const auto p = m->Zamowienie()->Pozycje();
        // A refused line leaves the order empty, which counts as an empty code here and matches
        // the table.
        EXPECT_EQ(p.empty() ? std::string() : QString(p.front()->Rec->EAN).toStdString(), c.ean) << int(c.rodzaj);
    }
}

// Today's demand opens in the editor; its end question keeps it on No and
// issues it on Yes (issued now, nothing booked). With nothing collected it
// closes unasked.
TEST_F(ModZamowienieTest, TheDemandEndsByIssuingIt)
{
    {
        // The inner block frees this module before the next one opens, and the view is replaced
        // along with it.
        auto pusty = modul(TModZamowienie::Zapotrzebowanie);
        widok->zapis.clear();
        EXPECT_TRUE(pusty->ZamknijEdytor(false));
        EXPECT_EQ(widok->zapis, "");
    }
    auto m = modul(TModZamowienie::Zapotrzebowanie);
    EXPECT_EQ(m->Window(), &widok->edytor);
    EXPECT_EQ(widok->zapis, "edytor(Zapotrzebowanie) ");
    ASSERT_NE(m->Zamowienie(), nullptr);
    // A demand has its row and number as soon as it is opened: contractor 0, state 1. There is one
    // row, although two modules have opened today's demand by now.
    EXPECT_EQ(zamowienia(), "0 1 true");
    widok->linie = {C("7")};
    ASSERT_TRUE(m->DodajTowar(1));
    // The clock moves on between opening and closing, so the 11:40 found below can only have been
    // stamped at the end.
    clock.setNow(QDateTime(QDate(2024, 5, 3), QTime(11, 40)));
    widok->zapis.clear();
    widok->odpowiedzi = {false, true};
    // The two calls pass different arguments and still raise the same question. For a demand it is
    // the answer that decides: No keeps the editor, Yes ends it.
    EXPECT_FALSE(m->ZamknijEdytor(false));
    EXPECT_TRUE(m->ZamknijEdytor(true));
    EXPECT_EQ(widok->zapis, "pytanie(Czy chcesz zakończyć edycje zapotrzebowania ?) "
                            "pytanie(Czy chcesz zakończyć edycje zapotrzebowania ?) ");
    EXPECT_EQ(m->Zamowienie(), nullptr);
    EXPECT_EQ(rows("select stan, datawystawienia from naglzam"), "1 2024-05-03T11:40:00.000");
    EXPECT_EQ(rows("select poztowid, ilosc from pozzam"), "1 7.0000");
    // A demand doesn't raise the quantity on order, unlike a confirmed order, which books its
    // lines.
    EXPECT_EQ(rows("select ilosczamowiona from poztow where id = 1"), "0.0000");
}

// At a station of kind 0 a demand's lines are written as they change.
TEST_F(ModZamowienieTest, AtAStationOfKindZeroTheDemandIsWrittenAtOnce)
{
    auto m = modul(TModZamowienie::Zapotrzebowanie, 0);
    widok->linie = {C("7")};
    ASSERT_TRUE(m->DodajTowar(1));
    // The line is read back while the editor is still open, with no closing call before it.
    EXPECT_EQ(rows("select poztowid, ilosc from pozzam"), "1 7.0000");
    m->UsunPozycje(m->Zamowienie()->Pozycje().front());
    EXPECT_TRUE(m->Zamowienie()->Pozycje().empty());
}

TEST_F(ModZamowienieTest, PrintingAnOrderGoesToTemplateFortyWithItsId)
{
    auto m = modul(TModZamowienie::Zamowienia);
    // An id of 0 returns 0 without reaching the print function, so the list below holds only 12.
    EXPECT_EQ(m->Drukuj(0), 0);
    EXPECT_EQ(m->Drukuj(12), 0);
    EXPECT_EQ(wydruki, std::vector<qint32>{12});
}

// The line editor's logic: the proposal from sales, the days a typed
// quantity gives, the price in whole hundredths and the date moved off a
// weekend.
TEST_F(ModZamowienieTest, TheLineEditorProposesFromSalesAndKeepsItsRules)
{
    const QDate dzis(2024, 5, 3);
    // Three days back, the sale lies inside the period of 30 days and outside the period of 1 day
    // used further down.
    test::addTransactionLine(db(), {.ID = 1, .PozTowID = 1, .Data = QDateTime(dzis.addDays(-3), QTime(12, 0))});
    test::addSalesPosition(db(), {.ID = 1, .PozTransakcID = 1, .PozTowID = 1, .Ilosc = C("60")});
    TEdPozZamLogika e(db(), dzis);
    // 60 sold over 30 days, 10 days of cover: 20, replacing the line's 5.
    e.SetData(1, C("5"), C("200"), QDate(), QString(), 30, C("10"));
    EXPECT_EQ(e.Sprzedaz(), C("60"));
    EXPECT_EQ(e.Ilosc(), C("20"));
    // The editor shows the price in whole units: 200 hundredths are 2.
    EXPECT_EQ(e.CenaZl(), C("2"));
    e.ZmienIlosc(C("30"));
    // 60 in 30 days is 2 a day, so 30 pieces last 15 days. The next step goes the other way: 5
    // days at 2 a day give 10 pieces.
    EXPECT_EQ(e.DniZapasu(), C("15"));
    e.ZmienDniZapasu(C("5"));
    EXPECT_EQ(e.Ilosc(), C("10"));
    EXPECT_EQ(e.OpisOkresu(), QStringLiteral("Sprzedaż z ost. 30 dni"));
    // Nothing sold in the last day: nothing proposed.
    e.ZmienOkres(1);
    EXPECT_EQ(e.Sprzedaz(), Currency());
    EXPECT_EQ(e.Ilosc(), Currency());
    EXPECT_EQ(e.OpisOkresu(), QStringLiteral("Sprzedaż z ist. 1 dnia"));
    // A line of 0 opens with 0 days of cover and so 0.
    e.SetData(1, C("0"), C("200"), QDate(), QString(), 30, C("10"));
    EXPECT_EQ(e.DniZapasu(), Currency());
    EXPECT_EQ(e.Ilosc(), Currency());
    e.ZmienCene(C("12.345"));
    e.ZmienDate(QDate(2024, 5, 4)); // a Saturday, after the earliest (5 May)
    Currency il, cena;
    QDate d;
    e.GetData(il, cena, d);
    // 12.345 is 1234.5 hundredths and is rounded up to 1235.
    EXPECT_EQ(cena, C("1235"));
    // The earliest date is 3 May plus two days, which is Sunday 5 May. The date handed out is
    // moved on to Monday 6 May, while MinData still gives the unmoved 5 May.
    EXPECT_EQ(d, QDate(2024, 5, 6));
    EXPECT_EQ(e.MinData(), QDate(2024, 5, 5));
}

// The editor's goods list: "X" below the minimum, what open and confirmed
// orders hold, the supplier's codes; a demand has no supplier list, and the
// supplier's list wins over the below-minimum filter.
TEST_F(ModZamowienieTest, TheGoodsListAndItsFilters)
{
    // The stock is the sum of the batches: 3 - 1 = 2, below the minimum of 5 set for goods 1.
    // Goods 2 has the same minimum and no batch at all, so it is below as well.
    test::addBatch(db(), {.ID = 40, .PozTowId = 1, .Ilosc = C("3"), .DataPowstania = clock.now(), .MagazynId = 7});
    test::addBatch(db(), {.ID = 41, .PozTowId = 1, .Ilosc = C("-1"), .DataPowstania = clock.now(), .MagazynId = 7});
    // Only the confirmed order and the demand count as on order: 2 + 1.5 = 3.5. The 50 on the
    // closed order and the 70 on the cancelled one are large so that counting either would show at
    // once.
    exec("update poztow set stanmin = 5 where id in (1, 2);"
         "update poztow set grupaid = 9 where id = 3;"
         "insert into pt2dostawcy (poztowid, kontrahid, koddost, maxcenazak) values (2, 5, 'S-17', 0), (3, 6, 'X', 0);"
         "insert into naglzam (id, kontrahentid, stan, nrdok) values (1, 5, 4, 'Z1'), (2, 5, 8, 'Z2'), (3, 0, 1, 'Z3'),"
         " (4, 5, 16, 'Z4');"
         "insert into pozzam (id, zamowienieid, poztowid, ilosc) values (1, 1, 1, 2), (2, 2, 1, 50), (3, 3, 1, 1.5),"
         " (4, 4, 1, 70)");
    struct Case
    {
        TFiltrTowarow filtr;
        const char *lista;
    };
    // The rows come by name, not by id. The supplier's code is filled in only for the supplier
    // asked about, so the 'X' that supplier 6 has for goods 3 does not appear. With supplier 0 and
    // both switches set, "Cukier" stays in the list although it is not below its minimum.
    const std::vector<Case> cases = {
        {{}, "Cukier 0.0000 - ;Sok 0.0000 X ;Woda 3.5000 X ;"},
        {{.DostawcaID = 5}, "Cukier 0.0000 - ;Sok 0.0000 X S-17;Woda 3.5000 X ;"},
        {{.DostawcaID = 5, .TylkoDostawcy = true}, "Sok 0.0000 X S-17;"},
        {{.DostawcaID = 5, .TylkoDostawcy = true, .PonizejMinimum = true}, "Sok 0.0000 X S-17;"},
        {{.DostawcaID = 5, .PonizejMinimum = true}, "Sok 0.0000 X S-17;Woda 3.5000 X ;"},
        {{.DostawcaID = 0, .TylkoDostawcy = true, .PonizejMinimum = true}, "Cukier 0.0000 - ;Sok 0.0000 X ;Woda 3.5000 X ;"},
        {{.GrupaID = 9}, "Cukier 0.0000 - ;"},
    };
    for (const Case &c : cases) {
        std::string s;
        for (const TTowarZamowienia &t : TowaryZamowienia(db(), c.filtr))
            s += t.Nazwa.toStdString() + " " + t.Zamowiono.toDecimalString().toStdString() + " "
                 + (t.PonizejMin ? "X" : "-") + " " + t.KodDost.toStdString() + ";";
        EXPECT_EQ(s, c.lista) << c.filtr.DostawcaID << c.filtr.TylkoDostawcy << c.filtr.PonizejMinimum;
    }
    // The single-goods query has to agree with the quantity shown in the list.
    EXPECT_EQ(IloscZamowiona(db(), 1), C("3.5"));
}

} // namespace
} // namespace vask::purchases
