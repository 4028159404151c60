// The receipt return: the return document, the goods and fuel back, the
// payments paid back with their VAT, and what stays unwritten when a dialog
// is left, the terminal fails or the write fails.

#include "corrections/zwrotpar.h"

#include "core/log/debugut.h"
#include "core/ui/scriptedprompt.h"
#include "corrections/dokprzych.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "tills/payments/fakeedformyplat.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// The three known letters get a K appended. Anything else falls back to "GK", including an empty
// text and "KK", so letters that already stand for a return are not extended a second time.
TEST(ZwrotParagonuRachunki, TransactionLetters)
{
    const struct
    {
        const char *in, *out;
    } cases[] = {{"K", "KK"}, {"O", "OK"}, {"G", "GK"}, {"", "GK"}, {"KK", "GK"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(LiteryZwrotu(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
    }
}

// Each form gets the VAT in proportion to its amount, rounded to 2 decimals, and one chosen form
// takes the remainder so that the parts add up to the VAT of the return.
TEST(ZwrotParagonuRachunki, VatOverThePaymentForms)
{
    // Leaves KwotaVAT at its default, since that is the field the tested function fills in.
    auto forma = [](qint32 typ, const char *kwota) {
        TFormaPlZwrotu f;
        f.TypFP = typ;
        f.Kwota = C(kwota);
        return f;
    };
    // W is the value of the return and V its VAT. In the first case the card gets 33.33 / 100 *
    // 18.70 = 6.2327, so -6.23, and cash the remaining -12.47. In the second each share is 0.33,
    // together 0.99, and the missing 0.01 goes to the second entry, the first cash one. A single
    // form of -55 would have a share of about -10.29, yet it receives the whole -18.70 because the
    // remainder is its own.
    struct Case
    {
        const char *name;
        QList<TFormaPlZwrotu> formy;
        const char *W, *V;
        QStringList vat;
    } cases[] = {
        {"card and cash: shares to 2 decimals, the rest on cash",
         {forma(4, "-33.33"), forma(1, "-66.67")}, "-100", "-18.70", {"-6.23", "-12.47"}},
        {"the rest on the first cash form, not the first form",
         {forma(4, "-10"), forma(1, "-10"), forma(1, "-10")}, "-30", "-1.00", {"-0.33", "-0.34", "-0.33"}},
        {"no cash form: the rest on the first", {forma(4, "-10"), forma(4, "-10"), forma(4, "-10")}, "-30", "-1.00",
         {"-0.34", "-0.33", "-0.33"}},
        {"one form carries all the VAT", {forma(4, "-55")}, "-100", "-18.70", {"-18.70"}},
        {"a return worth 0 divides by nothing", {forma(4, "0"), forma(1, "0")}, "0", "0", {"0.00", "0.00"}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is changed in place, which is why the loop takes its cases by non-const
        // reference.
        RozdzielVATZwrotu(c.formy, C(c.W), C(c.V));
        QStringList vat;
        for (const TFormaPlZwrotu &f : c.formy)
            vat << f.KwotaVAT.toDecimalString(2);
        EXPECT_EQ(vat, c.vat);
    }
}

// Scripted answers of the person-and-reason dialog, one per showing.
class SkryptDanych : public IDaneZwracajacego
{
public:
    // An exhausted list and a stored nullopt both count as leaving the dialog. An empty string is
    // different: the dialog is confirmed, but with no reason given.
    bool Pokaz(TDaneZwracajacego &dane, bool staly, bool) override
    {
        // Recorded before the answer is looked at, so a cancelled showing is counted too.
        pokazane << (staly ? QStringLiteral("staly:") : QStringLiteral("nowy:")) + dane.Nazwa;
        if (odpowiedzi.isEmpty())
            return false;
        const std::optional<QString> p = odpowiedzi.takeFirst();
        if (!p)
            return false;
        dane.Przyczyna = *p;
        // With staly set the person is fixed, so the name passed in is left as it was.
        if (!staly)
            dane.Nazwa = QStringLiteral("Jan Nowak");
        dane.Odbiorca = QStringLiteral("Jan");
        // Zero leaves the category fields untouched, as if no category had been chosen.
        if (kategoria) {
            dane.KorektaId = kategoria;
            dane.KorektaNazwa = QStringLiteral("Reklamacja");
            dane.KorektaKod = QStringLiteral("R");
        }
        return true;
    }
    qint32 kategoria = 0;
    // Holds one answer by default, so a second showing in the same test is a cancel unless the
    // test refills the list.
    QList<std::optional<QString>> odpowiedzi{QStringLiteral("Reklamacja")};
    QStringList pokazane;
};

// Records what would be stored about a terminal refund. It writes to a list owned by the fixture,
// because the object itself is created by a factory and handed over; the list has to outlive it.
class PayTermZapisy : public devices::TPayTermRestManagerNull
{
public:
    explicit PayTermZapisy(QStringList &log) : m_log(log) {}
    void SavePayTermTr(qint32 DokID, qint32 TableDok, const devices::TPaymentConfirmationPrintout &c, qint32 ws,
                       qint32 worker) override
    {
        m_log << QStringLiteral("%1 %2 %3 %4 %5").arg(DokID).arg(TableDok).arg(c.TransactionNumber).arg(ws).arg(worker);
    }

private:
    QStringList &m_log;
};

// Stands in for the bar stock and plays a raw material shortage: the goods passed to the
// constructor are the ones reported missing, and an empty list means that everything was in stock.
class BarMagazynSkrypt : public warehouse::TdmBarMagazyn
{
public:
    explicit BarMagazynSkrypt(QList<qint32> braki) : m_braki(std::move(braki)) {}
    void SetSession(const QSqlDatabase &) override {}
    qint32 ZdejmijZMagazynuNrTr(qint32) override { return 0; }
    qint32 ZdejmijZMagazynuNDRID(qint32) override { return 0; }
    // A non-zero result signals the shortage; which goods are short is then read from
    // vtBrakiPozTow.
    qint32 ZdejmijZMagazynuZwrotParID(qint32) override { return m_braki.isEmpty() ? 0 : 1; }
    QList<qint32> vtBrakiPozTow() const override { return m_braki; }
    bool RozchodNeeded(const QDateTime &) override { return false; }
    bool ZapiszBarStany() override { return false; }
    void ZdejmijZMagazynuApp(const QDateTime &) override {}

private:
    QList<qint32> m_braki;
};

// Receipt 500 (header 900, 5 March 2024, "K"): goods 2 an article drawn
// from batch 80 of purchase position 70, goods 1 fuel from batch 81 of 71
// with its archived fuelling on hose 3 of dispenser 2, tank 6; goods 4 a
// service. Paid by card (4) and cash (1).
class ZwrotParagonuTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        // The assertion ends SetUp here on failure, before the pool is built over a manager that
        // has no database.
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        // Set to noon of the receipt's day, two and a half hours after the sale.
        clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
        exec(QStringLiteral("insert into vat (id, wartosc, symbol) values (91, 2300, 1);"
                            "insert into miary (id, nazwaskr) values (1, 'L'), (2, 'szt');"));
        test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 91, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej", .JednZakupuID = 2, .JednSprzedID = 2, .VATID = 91, .TypPozTow = 2});
        test::addGoods(db(), {.ID = 4, .Nazwa = "Mycie", .VATID = 91, .TypPozTow = 8});
        // These prices equal those of batches 80 and 81 below, so a return needs no price
        // alignment unless a test changes a price.
        exec(QStringLiteral("update poztow set cenasprzedazy = 2000 where id = 2; "
                            "update poztow set cenasprzedazy = 650 where id = 1"));
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Karta", .Typ = 4});
        // Of the three orders only the first both belongs to receipt 500 and has status 3. The
        // second has the status but another receipt, the third the receipt but status 1, so they
        // show that both conditions are applied.
        exec(QStringLiteral(
            "insert into nagldokprzych (id, nrdok, typdok) values (60, 'PZ/1', 5);"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto, iloscpok, "
            "iloscpoksprz, jedsprzid, cenasprzed) values "
            "(70, 60, 2, 10, 10, 1000, 100, 10, 10, 2, 2000), (71, 60, 1, 1000, 1000, 500, 5000, 1000, 1000, 1, 650);"
            "insert into zbiornik (id, magazynid, poztowid, stanakt) values (6, 1, 1, 100000);"
            "insert into polzbdisp (id, idzb, iddisp, idwaz, totalizerilosc) values (1, 6, 2, 3, 500000);"
            "insert into barzam (zamid, status, nrtranssprz) values (1, 3, 500), (2, 3, 501), (3, 1, 500);"));
        // Batches 80 and 81 link the sold goods to purchase positions 70 and 71, which is the path
        // a return follows to find the delivery the goods came from.
        test::addBatch(db(), {.ID = 80, .PozTowId = 2, .PozDokPrzychId = 70, .Ilosc = C("8"), .MagazynId = 1,
                              .CenaSprzedazy = 2000, .JedSprzedId = 2});
        test::addBatch(db(), {.ID = 81, .PozTowId = 1, .PozDokPrzychId = 71, .Ilosc = C("90000"), .MagazynId = 1,
                              .CenaSprzedazy = 650, .JedSprzedId = 1});
        test::addSaleTransactionHeader(db(), {.NaglTrID = 900, .NrParagonu = "17", .Data = dataParagonu()});
    }
    // The order matters: the pool holds a pointer to the manager and has to go before the manager
    // is shut down.
    void TearDown() override
    {
        pool.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }

    static QDateTime dataParagonu() { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); }

    // One sale line and its position; Ilosc as stored.
    void linia(qint32 id, qint32 towar, const char *ilosc, qint32 cena, qint32 kwota, qint16 lp,
               qint32 partia = 0, const char *pobrane = nullptr, const char *typTr = "K")
    {
        // Quantities are given as stored: oil in whole pieces, fuel in hundredths of a litre, so
        // "1000" is 10.00 l. Goods 1 use unit 1 and the others unit 2.
        test::addTransactionLine(db(), {.ID = id, .Numer = 500, .PozTowID = towar, .Data = dataParagonu(), .TypDok = 12,
                                        .VatWartProc = 2300, .VatSymbol = 1, .UzytkownikID = 3,
                                        .JedSprzedID = towar == 1 ? 1 : 2, .Ilosc = C(ilosc), .CenaJedn = cena,
                                        .TypTransakcji = QString::fromLatin1(typTr)});
        test::addSalesPosition(db(), {.ID = id + 1000, .PozTransakcID = id, .PozTowID = towar,
                                      .PozTowNazwa = QStringLiteral("T%1").arg(towar), .Ilosc = C(ilosc),
                                      .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = cena,
                                      .JedSprzedId = towar == 1 ? 1 : 2, .Lp = lp, .Kwota = kwota,
                                      .EAN = QStringLiteral("590"), .NaglTrID = 900});
        // With partia at 0 the line has no link to a batch, meaning no known delivery. A non-zero
        // partia needs pobrane as well, since it is put into the SQL as the quantity drawn.
        if (partia)
            exec(QStringLiteral("insert into poztrpozmag (pozmagid, poztrid, ilosc) values (%1, %2, %3)")
                     .arg(partia)
                     .arg(id)
                     .arg(QString::fromLatin1(pobrane)));
    }
    // Payments of the receipt hang on header 900 under table 104, while those of a return are
    // looked up under table 18, so the two do not mix in the checks.
    void platnosc(qint32 forma, const char *kwota)
    {
        test::addDocumentPayment(db(), {.DokID = 900, .TableDok = 104, .FormaPlID = forma, .Kwota = C(kwota)});
    }
    // Here litres are real litres and the price is 6.5, unlike the sale line, which holds the same
    // fuelling as 1000 at 650.
    void archiwum(qint32 linia, const char *litry)
    {
        exec(QStringLiteral("insert into tankarch (id, ilosc, iloscedit, paliwoid, nrdystr, iddystr, wazid, zbiornikid, "
                            "cenajedn, reczne, poztrsprzid) values (%1, %2, %2, 1, 2, 2, 3, 6, 6.5, 0, %3)")
                 .arg(linia + 5000)
                 .arg(QString::fromLatin1(litry))
                 .arg(linia));
    }
    // Receipt of 2 x oil at 20.00 and 10.00 l of fuel at 6.50: 105.00.
    void paragonMieszany()
    {
        // The amounts agree with each other: 2 * 2000 = 4000 and 10.00 l * 650 = 6500, together
        // 10500, which the card's 35 and the cash 70 cover.
        linia(501, 2, "2", 2000, 4000, 1, 80, "2");
        linia(502, 1, "1000", 650, 6500, 2, 81, "1000");
        archiwum(502, "10");
        platnosc(4, "35");
        platnosc(1, "70");
    }

    // Builds the engine with a scripted dialog, bar stock and terminal store, but with the real
    // purchase-document engine, so the stock side of a return can be checked in the tables.
    // Several factories capture the fixture, so the engine must not outlive the test.
    std::unique_ptr<TZwrotParagonu> silnik(TZwrotParUstawienia u = {}, QList<qint32> braki = {})
    {
        TZwrotParSrodowisko env;
        env.Zegar = &clock;
        env.Dialog = dialog;
        env.Ustawienia = u;
        env.UzytkownikID = 77;
        env.KasaID = 2;
        env.Waluta = [] { return std::make_unique<cash::TdmWalutaObcaNull>(); };
        env.DokPrzych = [this]() -> std::unique_ptr<purchases::TdmDokPrzych> {
            TDokPrzychSrodowisko e;
            e.Pool = pool.get();
            e.Zegar = &clock;
            e.UzytkownikID = 77;
            return std::make_unique<TdmDokPrzychEngine>(db(), e);
        };
        // The list is captured by value because the factory can be called after silnik has
        // returned and its parameter is gone.
        env.BarMagazyn = [braki]() -> std::unique_ptr<warehouse::TdmBarMagazyn> {
            return std::make_unique<BarMagazynSkrypt>(braki);
        };
        env.PayTermRestManager = [this]() -> std::unique_ptr<devices::TPayTermRestManager> {
            return std::make_unique<PayTermZapisy>(terminal);
        };
        env.KorygujPunkty = [this](qint32 nr) {
            punkty << nr;
            return true;
        };
        auto s = std::make_unique<TZwrotParagonu>(db(), env);
        // The engine is given the transaction number 500 that the sale lines carry, not the id 900
        // of the header.
        s->SetParagonID(500);
        return s;
    }

    // A refund of 35.00 made on the terminal.
    static devices::TPaymentConfirmationPrintout potwierdzenieTerminala()
    {
        devices::TPaymentConfirmationPrintout p;
        p.Amount = C("35");
        p.TransactionNumber = QStringLiteral("T123");
        p.AuthorizationCode = QStringLiteral("A9");
        return p;
    }
    // Yields -1 when the query has no row, so a missing row is not mistaken for a count or
    // quantity of 0.
    qint64 liczba(const QString &sql)
    {
        db::SqlQuery q(db(), sql);
        q.run();
        return q.next() ? q.integer(0) : -1;
    }
    // The marker for no row makes a failed comparison show that the record was missing, not that
    // its text was empty.
    QString tekst(const QString &sql)
    {
        db::SqlQuery q(db(), sql);
        q.run();
        return q.next() ? q.text(0) : QStringLiteral("<brak>");
    }
    // Nothing of a return in the database.
    void niczegoNieZapisano()
    {
        // Looks for each trace a return leaves: its header, the stock document, the added sale
        // lines, the payments, the reversed fuelling and the reopened order. The one tankarch row
        // allowed is the receipt's own, so the helper needs a receipt with exactly one archived
        // fuelling.
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokrozch")), 0);
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokprzych where typdok = 19")), 0);
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from poztrsprz where typdok <> 12")), 0);
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from fpldok where tabledok = 18")), 0);
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from tankarch")), 1);
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from barzam where status = 0")), 0);
    }

    // Declared first and therefore destroyed last, since the log state and the engines keep
    // pointers to it.
    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    // Shared with the engine's environment, so a test can still change the answers and read the
    // showings through its own pointer.
    std::shared_ptr<SkryptDanych> dialog = std::make_shared<SkryptDanych>();
    test::ScriptedPrompt prompt;
    cash::test::FakeEdFormyPlatInstalacja platnosci;
    QStringList terminal;
    QList<qint32> punkty;
};

TEST_F(ZwrotParagonuTest, WritesTheReturnDocumentAndMarksTheReceipt)
{
    paragonMieszany();
    platnosci.skrypt.wiersze = QList<cash::TFPlWiersz>{{4, C("-35"), 0, 4}, {1, C("-70"), 0, 1}};
    auto s = silnik();
    ASSERT_TRUE(s->AnulujParagon());
    const qint32 id = s->DokRozchID();
    ASSERT_GT(id, 0);
    // The letters "KK" come from the receipt's "K". Both dotyczydokid and nrtransakcji hold the
    // receipt's number, and the value stays positive at 10500; the minus sign appears only on the
    // payments.
    EXPECT_EQ(tekst(QStringLiteral("select typdok || ' ' || typtransakcji || ' ' || dotyczydokid || ' ' || nrtransakcji "
                                   "|| ' ' || razemwartosc || ' ' || kasaid || ' ' || uzytkownikid || ' ' || "
                                   "coalesce(odbiorcadok, '') from nagldokrozch where id = %1").arg(id)),
              QStringLiteral("17 KK 500 500 10500 2 77 Jan"));
    // The dodid of each returned position is the id of the sold position, 1501 and 1502, and the
    // positions carry no sale line of their own.
    EXPECT_EQ(tekst(QStringLiteral("select string_agg(poztowid || ':' || ilosc::int || ':' || dodid || ':' || "
                                   "coalesce(poztransakcid, 0), ',' order by lp) from pozdokrozch where nagldokrozchid = %1")
                        .arg(id)),
              QStringLiteral("2:2:1501:0,1:1000:1502:0"));
    // The return adds its own lines of kind 31 under the receipt's number, beside the two sold
    // ones of kind 12.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from poztrsprz where numer = 500 and typdok = 31")), 2);
    EXPECT_EQ(tekst(QStringLiteral("select uwagi from dodnagrozch where id = %1").arg(id)), QStringLiteral("Reklamacja"));
    // The card part's VAT to 2 decimals, the rest on cash; the returned amounts negative.
    const qint64 vat = liczba(QStringLiteral("select razemvat from nagldokrozch where id = %1").arg(id));
    // The expected parts are computed from the VAT stored on the return, which is positive there.
    // With a VAT of 19.63, for instance, the card part is -35 * 19.63 / 105 = -6.54 and cash gets
    // -19.63 + 6.54 = -13.09.
    EXPECT_EQ(tekst(QStringLiteral("select string_agg(formaplid || ':' || kwota::numeric(14,2) || ':' || "
                                   "kwotavat::numeric(14,2), ',' order by formaplid desc) from fpldok "
                                   "where tabledok = 18 and dokid = %1").arg(id)),
              QStringLiteral("4:-35.00:%1,1:-70.00:%2")
                  .arg(C("-35").mulDiv(Currency::fromHundredths(vat), C("105"), 2).toDecimalString(2),
                       (Currency() - Currency::fromHundredths(vat) - C("-35").mulDiv(Currency::fromHundredths(vat),
                                                                                       C("105"), 2)).toDecimalString(2)));
    // The goods back on stock through a kind-19 document pointing at the return, with the reason.
    const qint32 pn = s->DokPrzychID();
    ASSERT_GT(pn, 0);
    EXPECT_EQ(liczba(QStringLiteral("select dotyczydokid from nagldokprzych where typdok = 19 and id = %1").arg(pn)), id);
    // The dodid here is the original purchase position, 70 for the oil and 71 for the fuel,
    // reached through the batches the sale drew from.
    EXPECT_EQ(tekst(QStringLiteral("select string_agg(poztowid || ':' || ilosc::int || ':' || dodid, ',' order by dodid) "
                                   "from pozdokprzych where nagldokprzychid = %1").arg(pn)),
              QStringLiteral("2:2:70,1:1000:71"));
    EXPECT_EQ(tekst(QStringLiteral("select d.uwagi from nagldokprzych n join dodnagldokprzych d on d.id = n.dodid "
                                   "where n.id = %1").arg(pn)),
              QStringLiteral("Reklamacja"));
    // The points are corrected once, by receipt number.
    EXPECT_EQ(punkty, QList<qint32>{500});
    EXPECT_EQ(tekst(QStringLiteral("select string_agg(zamid || ':' || status, ',' order by zamid) from barzam")),
              QStringLiteral("1:0,2:3,3:1"));
    // The payment window is opened once, for the return's kind 17 and with the whole amount
    // already negative.
    EXPECT_EQ(platnosci.puts.size(), 1);
    EXPECT_EQ(platnosci.puts.at(0).TypDok, 17);
    EXPECT_EQ(platnosci.puts.at(0).Minus, -1);
    EXPECT_EQ(platnosci.puts.at(0).TrybPracy, 2);
    EXPECT_EQ(platnosci.puts.at(0).Kwota, C("-105"));
}

TEST_F(ZwrotParagonuTest, FuelGoesBackToTheFuellingsOrTheTank)
{
    // The sale line's 1000 hundredths are what moves the meters: the totalizer goes from 500000 to
    // 499000 and the tank from 100000 to 101000. With dispenser control both stay put, and a
    // fuelling waiting for sale appears instead.
    struct Case
    {
        const char *name;
        bool sterowanie;
        qint64 tankowania, totalizer, stan;
    } cases[] = {
        {"with dispenser control: offered again for sale", true, 1, 500000, 100000},
        {"without: the totalizer down, the tank back up", false, 0, 499000, 101000},
    };
    linia(502, 1, "1000", 650, 6500, 1, 81, "1000");
    archiwum(502, "10.004");
    platnosc(1, "65");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each run uses up one answer, so the list is filled again for every case.
        dialog->odpowiedzi = {QStringLiteral("Reklamacja")};
        // The rollback at the end of the case restores the meters and the archive, so both
        // settings are tried on the same receipt.
        exec(QStringLiteral("begin"));
        TZwrotParUstawienia u;
        u.SterowanieDystrybutorow = c.sterowanie;
        u.TerminalID = 4;
        auto s = silnik(u);
        ASSERT_TRUE(s->AnulujParagon());
        // The reversal is a new archive row with a negative quantity, not a change of the old one.
        // It keeps the third decimal of 10.004, is tied to no sale line, and carries the user and
        // the terminal of the return.
        EXPECT_EQ(tekst(QStringLiteral("select ilosc::numeric(14,3) || ' ' || iloscedit::numeric(14,3) || ' ' || "
                                       "cenajedn::numeric(14,2) || ' ' || poztrsprzid || ' ' || uzytkownikid || ' ' || "
                                       "workstationid from tankarch where ilosc < 0")),
                  QStringLiteral("-10.004 -10.004 6.50 0 77 4"));
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from tankowania")), c.tankowania);
        if (c.tankowania) {
            // The waiting fuelling is stored in hundredths again, so 10.004 l becomes 1000 and 6.5
            // becomes 650, while the hose and the dispenser are taken from the archived row.
            EXPECT_EQ(tekst(QStringLiteral("select ilosc || ' ' || iloscedit || ' ' || state || ' ' || cenajedn || ' ' || "
                                           "wazid || ' ' || iddystr from tankowania")),
                      QStringLiteral("1000 1000 1 650 3 2"));
        }
        EXPECT_EQ(liczba(QStringLiteral("select totalizerilosc from polzbdisp where id = 1")), c.totalizer);
        EXPECT_EQ(liczba(QStringLiteral("select stanakt::bigint from zbiornik where id = 6")), c.stan);
        // The stock document takes the fuel back under both settings; only the handling of the
        // tank and the dispenser differs.
        EXPECT_EQ(liczba(QStringLiteral("select sum(p.ilosc)::bigint from pozdokprzych p join nagldokprzych n on "
                                        "n.id = p.nagldokprzychid where n.typdok = 19 and p.poztowid = 1")),
                  1000);
        exec(QStringLiteral("rollback"));
    }
}

TEST_F(ZwrotParagonuTest, NoPurchaseDocumentWithoutStockToPutBack)
{
    struct Case
    {
        const char *name;
        bool bar;
        bool uslugaTylko;
        bool bezDostawy;
    } cases[] = {
        {"a bar receipt with one line not taken off stock", true, false, false},
        {"services only", false, true, false},
        {"goods sold from stock that no delivery brought", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog->odpowiedzi = {QStringLiteral("Reklamacja")};
        exec(QStringLiteral("begin"));
        if (c.uslugaTylko) {
            linia(503, 4, "1", 1500, 1500, 1);
        } else if (c.bezDostawy) {
            linia(504, 2, "1", 2000, 2000, 2);
        } else {
            linia(501, 2, "2", 2000, 4000, 1, 80, "2");
            linia(504, 2, "1", 2000, 2000, 2);
        }
        platnosc(1, "20");
        TZwrotParUstawienia u;
        u.Bar = c.bar;
        auto s = silnik(u);
        // Outside the bar the receipt counts as taken off stock even when no line has a batch.
        // There the missing purchase document follows from having no position to put back, not
        // from this flag.
        EXPECT_EQ(s->JestZdjetyZMagazynu(), !c.bar);
        ASSERT_TRUE(s->AnulujParagon());
        EXPECT_GT(s->DokRozchID(), 0);
        EXPECT_EQ(s->DokPrzychID(), 0);
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokprzych where typdok = 19")), 0);
        // Without new batches there is nothing to align, so no repricing document appears either.
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from naglprzec")), 0);
        exec(QStringLiteral("rollback"));
    }
}

TEST_F(ZwrotParagonuTest, ABatchPricedOffTheCurrentPriceIsAligned)
{
    paragonMieszany();
    // Batch 80 was seeded at 2000, so the returned oil would come back at a price other than the
    // current 2200. The fuel's 650 still matches, which leaves one repricing document.
    exec(QStringLiteral("update poztow set cenasprzedazy = 2200 where id = 2"));
    auto s = silnik();
    ASSERT_TRUE(s->AnulujParagon());
    // Only the oil's new batch differs from its goods' price.
    EXPECT_EQ(tekst(QStringLiteral("select string_agg(p.poztowid || ':' || p.cenasprzedazy, ',' order by p.poztowid) "
                                   "from pozmag p join pozdokprzych d on d.id = p.pozdokprzychid "
                                   "where d.nagldokprzychid = %1").arg(s->DokPrzychID())),
              QStringLiteral("1:650,2:2200"));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from naglprzec where typdok = 1")), 1);
}

TEST_F(ZwrotParagonuTest, TheTerminalServerNumberAndTheCategoryGoWithTheReturn)
{
    paragonMieszany();
    exec(QStringLiteral("insert into corr_dict (id, active, name, code) values (3, 1, 'Reklamacja', 'R')"));
    // The dialog has to return an id that exists in the dictionary, here row 3 inserted just
    // above.
    dialog->kategoria = 3;
    TZwrotParUstawienia u;
    u.ForComPlugged = true;
    u.KorektySlowniki = true;
    u.NrDrukarkiFisk = QStringLiteral("4");
    auto s = silnik(u);
    ASSERT_TRUE(s->AnulujParagon());
    // A row whose number is null or empty is not counted, so the check needs an actual number
    // stored for the return.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from nrobcy where tableid = 18 and recid = %1 and "
                                    "coalesce(nrobcy, '') <> ''").arg(s->DokRozchID())),
              1);
    // The category is attached to the purchase document, not to the return document itself.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from doc_in_corr_dict where doc_id = %1").arg(s->DokPrzychID())), 1);
}

TEST_F(ZwrotParagonuTest, AnEmptyReasonAsksAgainAndCancelWritesNothing)
{
    paragonMieszany();
    test::addContractor(db(), {.ID = 9, .Nazwa = "Firma X"});
    // A contractor on the receipt's header makes the person fixed, which the dialog shows as
    // "staly".
    exec(QStringLiteral("update nagltr set kontrahid = 9 where nagltrid = 900"));
    // The first answer confirms the dialog without a reason and brings the message and a second
    // showing; the second answer leaves it.
    dialog->odpowiedzi = {QString(), std::nullopt};
    auto s = silnik();
    EXPECT_EQ(s->KontrahentID(), 9);
    EXPECT_FALSE(s->AnulujParagon());
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Należy podać przyczynę anulowania paragonu")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Przyczyna")});
    EXPECT_EQ(dialog->pokazane, (QStringList{QStringLiteral("staly:Firma X"), QStringLiteral("staly:Firma X")}));
    // The payment window is not even created, because the person and the reason are settled before
    // the payments.
    EXPECT_EQ(platnosci.utworzone, 0);
    niczegoNieZapisano();
}

TEST_F(ZwrotParagonuTest, ATerminalFailureWritesNothing)
{
    paragonMieszany();
    // The card part is sent to the terminal, and the script makes the terminal report a failure.
    platnosci.skrypt.wyslijNaTerminal = true;
    platnosci.skrypt.kwotaNaKarte = C("-35");
    platnosci.skrypt.terminalOK = false;
    auto s = silnik();
    EXPECT_FALSE(s->AnulujParagon());
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Błąd terminala")});
    // No confirmation reaches the terminal store, and the failure ends in false with a message,
    // not in an exception.
    EXPECT_TRUE(terminal.isEmpty());
    niczegoNieZapisano();
}

TEST_F(ZwrotParagonuTest, ATerminalRefundIsStoredWithTheReturn)
{
    paragonMieszany();
    platnosci.skrypt.wyslijNaTerminal = true;
    platnosci.skrypt.kwotaNaKarte = C("-35");
    platnosci.skrypt.potwierdzenie = potwierdzenieTerminala();
    TZwrotParUstawienia u;
    u.TerminalID = 4;
    auto s = silnik(u);
    ASSERT_TRUE(s->AnulujParagon());
    // The refund is stored under the id of the new return and table 18, so the return has to be
    // written first; the 4 is the terminal id from the settings.
    EXPECT_EQ(terminal, QStringList{QStringLiteral("%1 18 T123 4 7").arg(s->DokRozchID())});
}

TEST_F(ZwrotParagonuTest, ARawMaterialShortageRollsBackAndNamesTheRefund)
{
    struct Case
    {
        const char *name;
        bool refundacja;
    } cases[] = {{"without a terminal refund", false}, {"after a terminal refund", true}};
    paragonMieszany();
    TZwrotParUstawienia u;
    // The fixture's bar stock reports goods 2 as missing, and the error then names them by the
    // goods' name, "Olej".
    u.Surowce = u.ZdejmijZMagazynuTowarZlozony = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog->odpowiedzi = {QStringLiteral("Reklamacja")};
        // The case without a refund expects no message at all, so texts of an earlier case must be
        // removed.
        prompt.texts.clear();
        platnosci.skrypt.wyslijNaTerminal = c.refundacja;
        platnosci.skrypt.kwotaNaKarte = C("-35");
        platnosci.skrypt.potwierdzenie = potwierdzenieTerminala();
        auto s = silnik(u, {2});
        try {
            // Unlike a cancel or a terminal failure, this error leaves the method as an exception,
            // so reaching the next line is itself a failure.
            s->AnulujParagon();
            ADD_FAILURE() << "no error";
        } catch (const EZwrotParagonu &e) {
            // The id inside the message is not predictable, so only the parts before and after it
            // are compared.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Zapis zwrotu paragonu NDRID ")));
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral(". Błąd surowców na magazynie Olej"))) << e.Message().toStdString();
        }
        // The document id is back at 0 after the rollback, so the engine does not point at a
        // return that is not in the database.
        EXPECT_EQ(s->DokRozchID(), 0);
        niczegoNieZapisano();
        // A refund made on the terminal is not undone by the database rollback, so the user is
        // told its amount, transaction number and authorization code.
        if (c.refundacja) {
            ASSERT_EQ(prompt.texts.size(), 1);
            EXPECT_TRUE(prompt.texts.at(0).contains(
                QStringLiteral("Na terminalu wykonano zwrot na kwotę 35,00 (transakcja T123, kod autoryzacji A9).")))
                << prompt.texts.at(0).toStdString();
        } else {
            EXPECT_TRUE(prompt.texts.isEmpty());
        }
    }
}

} // namespace
} // namespace vask::corrections
