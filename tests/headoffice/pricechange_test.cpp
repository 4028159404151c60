/*
 * Checks price orders from listing to acceptance, first on TPriceChange alone and then through its
 * browser window. Orders are inserted as header and position rows, and a test reads the catalogue,
 * the markdown documents, the label queue and the order's state to see what acceptance did. A fake
 * forecourt records the calls that would go to the dispensers, so their order and their absence
 * can both be checked. The browser fixture reuses the data of the module fixture and adds recorded
 * prompts and a counter for opened label windows.
 */
#include "core/log/debugut.h"
#include "core/ui/prompt.h"
#include "headoffice/zapisprompt.h"
#include "db/storage/doknrgen.h"
#include "headoffice/pricechange.h"
#include "headoffice/ui/fpricechangebrowser.h"
#include "support/builders.h"
#include "support/fakeforecourt.h"
#include "support/manualclock.h"
#include "support/shots.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::headoffice;

namespace {


// Goods 1 and 2 are ordinary and goods 3 are fuel, marked by TypPozTow 1. Goods 1 and 3 have a
// stock batch and goods 2 have none, which decides whether a price change has stock to mark down.
// Catalogue prices are in hundredths.
class ZleceniaCenyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        test::addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .IndTow = "K1", .CenaSprzedazy = 1000});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Baton", .IndTow = "B1", .CenaSprzedazy = 300});
        test::addGoods(db(), {.ID = 3, .Nazwa = "ON", .IndTow = "P1", .CenaSprzedazy = 600, .TypPozTow = 1});
        test::addBatch(db(), {.ID = 11, .PozTowId = 1, .Ilosc = Currency::fromInt(5), .CenaSprzedazy = 1000});
        test::addBatch(db(), {.ID = 13, .PozTowId = 3, .Ilosc = Currency::fromInt(500), .CenaSprzedazy = 600});
    }
    void TearDown() override
    {
        db::ResetDokNrSettings();
        m_log.reset();
    }

    // An order valid from 'minuty' minutes from the database's now.
    void zlecenie(qint32 id, int minuty, int stan, int typ, const QString &nazwa = QStringLiteral("Zlecenie"))
    {
        // The start is cut to a whole minute before the offset is added, so -1 lies between one
        // and two minutes back and 1 lies at most a minute ahead. One id fills both %1 places,
        // giving external ids such as ext-1.
        exec(QStringLiteral("insert into price_instruction_header (id, external_id, name, valid_from, state, "
                            "instruction_type) values (%1, 'ext-%1', '%2', date_trunc('minute', localtimestamp) + "
                            "interval '%3 minutes', %4, %5)")
                 .arg(id).arg(nazwa).arg(minuty).arg(stan).arg(typ));
    }
    void pozycja(qint32 id, qint32 zlecenie, qint32 towar, const char *cena)
    {
        // The columns name the goods before the order, so the arguments are passed in a different
        // sequence from the parameters. The price goes in as text and stays an exact decimal.
        exec(QStringLiteral("insert into price_instruction_position (id, product_id, price_instruction_header_id, "
                            "sell_price) values (%1, %2, %3, %4)")
                 .arg(id).arg(towar).arg(zlecenie).arg(QString::fromLatin1(cena)));
    }
    // Opens the module as user 7 on workstation 3, the values that later appear on the labels.
    // Without a clock of its own a test gets the fixture's.
    std::unique_ptr<TPriceChange> modul(int stan = StanZleceniaWszystkie, const Clock *zegar = nullptr)
    {
        auto m = std::make_unique<TPriceChange>(db(), 7, 3, zegar ? zegar : &clock);
        const QDate dzis = QDate::currentDate();
        // The window runs from midnight five days ago to the last second of today, so an order ten
        // days old falls outside it.
        m->OpenQueriesForBrowsing(QDateTime(dzis.addDays(-5), QTime(0, 0)), QDateTime(dzis, QTime(23, 59, 59)), stan);
        return m;
    }
    static QStringList nazwy(const TPriceChange &m)
    {
        QStringList n;
        for (const auto &z : m.Naglowki())
            n << z.NAME;
        return n;
    }

    // The clock of the checks agrees with the database's.
    test::ManualClock clock{QDateTime::currentDateTime()};

private:
    std::unique_ptr<ScopedLogState> m_log;
};

TEST_F(ZleceniaCenyTest, TheListShowsAcceptedOrdersAndPendingOnesWhoseTimeHasCome)
{
    zlecenie(1, -10, 0, 1, QStringLiteral("Oczekujące"));
    zlecenie(2, -60 * 24, 1, 2, QStringLiteral("Przyjęte"));
    // Pending, but its start is still ahead, so neither the pending list nor the full one may show
    // it.
    zlecenie(3, 1, 0, 1, QStringLiteral("Za minutę"));
    zlecenie(4, -10, 5, 1, QStringLiteral("Inny stan"));
    zlecenie(5, -60 * 24 * 10, 1, 1, QStringLiteral("Za dawno"));
    const struct
    {
        int stan;
        QStringList lista;
    } przypadki[] = {
        {StanZleceniaOczekujace, {QStringLiteral("Oczekujące")}},
        {StanZleceniaZaakceptowane, {QStringLiteral("Przyjęte")}},
        {StanZleceniaWszystkie, {QStringLiteral("Przyjęte"), QStringLiteral("Oczekujące")}},
    };
    // Opened once for the pending state; the loop then switches the filter on the same object, so
    // each ChangeState must replace the earlier result.
    auto m = modul(StanZleceniaOczekujace);
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.stan);
        m->ChangeState(c.stan);
        EXPECT_EQ(nazwy(*m), c.lista);
    }
    // The last case left the full list loaded, where the older accepted fuel order comes first.
    EXPECT_EQ(OpisStanuZlecenia(m->Naglowki()[0].STATE) + OpisTypuZlecenia(m->Naglowki()[0].INSTRUCTION_TYPE),
              QStringLiteral("ZAAKCEPTOWANEPALIWA"));
    // An unknown code gives a single space and not an empty text, hence two spaces for the pair.
    EXPECT_EQ(OpisStanuZlecenia(7) + OpisTypuZlecenia(0), QStringLiteral("  "));
}

TEST_F(ZleceniaCenyTest, TheChecksBeforeAcceptanceStopAtTheFirstThatFails)
{
    // Taken once, so the clock offsets of all cases count from the same moment.
    const QDateTime od = QDateTime::currentDateTime();
    // The goods order and the fuel order meet the same busy dispenser and open fuelling: type 1
    // passes, while type 2 is refused. Two obstacles hold for that fuel order, yet only the
    // dispenser's message may come back.
    const struct
    {
        const char *nazwa;
        int stan;
        int typ;
        const char *przedpole; // forecourt rows
        // -120 sets the module's clock two hours back, before the start of an order that the
        // database already regards as due.
        int zegarMin;          // the clock's offset from now
        bool wynik;
        QString komunikat;     // "%1": VALID_FROM formatted
    } przypadki[] = {
        {"accepted", 1, 1, "", 0, false,
         QStringLiteral("Można zaakceptować jedynie zlecenie znajdujące się w stanie OCZEKUJĄCE")},
        {"goods order ignores the forecourt", 0, 1,
         "insert into dispstate (dispid, state, wylaczony) values (1, 2, 0); insert into tankowania (id) values (1)", 0,
         true, QString()},
        {"before its time", 0, 1, "", -120, false,
         QStringLiteral("Zlecenie zmiany ceny może być zaakceptowane dopiero po %1")},
        {"fuelling dispenser wins over unsettled fuellings", 0, 2,
         "insert into dispstate (dispid, state, wylaczony) values (1, 2, 0); insert into tankowania (id) values (1)", 0,
         false, QStringLiteral("Paliwo nie może być wydawane przez dystrybutor podczas zmiany ceny.")},
        {"a switched-off dispenser does not count", 0, 2,
         "insert into dispstate (dispid, state, wylaczony) values (1, 2, 1)", 0, true, QString()},
        {"terminal transaction", 0, 2, "insert into tank_tr (trid, typtransakcji, aktywna) values (1, 3, 1)", 0, false,
         QStringLiteral("Nie może być aktywnej transakcji na RozoReraroruu podczas zmiany ceny.")},
        {"unsettled fuellings", 0, 2, "insert into tankowania (id) values (1)", 0, false,
         QStringLiteral("Nie można zmienić ceny jeśli wszystkie tankowania nie są rozliczone")},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Clears the order and all three forecourt tables, so an obstacle from one case cannot
        // decide the next.
        exec(QStringLiteral("delete from price_instruction_header; delete from dispstate; delete from tankowania; "
                            "delete from tank_tr"));
        if (*c.przedpole)
            exec(QString::fromUtf8(c.przedpole));
        zlecenie(1, -1, c.stan, c.typ);
        test::ManualClock zegar(od.addSecs(60 * c.zegarMin));
        auto m = modul(StanZleceniaWszystkie, &zegar);
        ASSERT_EQ(m->Naglowki().size(), 1u);
        // Filled beforehand to prove that the check overwrites the message even when it succeeds.
        QString komunikat = QStringLiteral("stare");
        EXPECT_EQ(m->IsChangePricePossible(komunikat), c.wynik);
        // The time is taken from the loaded header, since the truncated start is known only after
        // the insert.
        EXPECT_EQ(komunikat, c.komunikat.contains(QLatin1String("%1"))
                                 ? c.komunikat.arg(m->Naglowki()[0].VALID_FROM.toString(QStringLiteral("yyyy.MM.dd HH:mm")))
                                 : c.komunikat);
    }
    exec(QStringLiteral("delete from price_instruction_header"));
    // With no order loaded the answer is false and the message is empty, so an empty message alone
    // does not mean that acceptance is possible.
    auto pusty = modul();
    QString komunikat = QStringLiteral("stare");
    EXPECT_FALSE(pusty->IsChangePricePossible(komunikat));
    EXPECT_EQ(komunikat, QString());
}

TEST_F(ZleceniaCenyTest, AcceptanceWritesExactPricesAMarkdownAndTheState)
{
    zlecenie(1, -5, 0, 1);
    pozycja(1, 1, 1, "4.99");  // 4.99 * 100 as a double lies below 499
    pozycja(2, 1, 2, "0.29");
    zlecenie(2, -4, 0, 2);
    pozycja(3, 2, 3, "6.15");
    auto m = modul(StanZleceniaOczekujace);
    ASSERT_EQ(m->Naglowki().size(), 2u);
    // The earlier order is current right after opening, so these are the two goods positions.
    EXPECT_EQ(m->Pozycje().size(), 2u);
    EXPECT_EQ(m->Pozycje()[0].Nazwa, QStringLiteral("Baton")) << "goods-name order";

    EXPECT_TRUE(m->ChangePrice().empty()) << "a goods order sends nothing to the dispensers";
    // The prices arrive as 499 and 29, with nothing lost in the conversion to hundredths. The fuel
    // still costs 600 because its order has not been accepted.
    EXPECT_EQ(rows("select id, cenasprzedazy from poztow order by id"), "1 499 | 2 29 | 3 600");
    // There is one line only: batch 11 of goods 1 goes from 1000 to 499. Goods 2 also became
    // cheaper but have no batch to mark down.
    EXPECT_EQ(rows("select n.typdok, p.pozmagid, p.cenaold, p.cenanew from naglprzec n join pozprzec p "
                   "on p.naglid = n.id"), "3 11 1000 499");
    // The execution time comes from the module's clock, which stands still here, so it can be
    // compared to the second.
    EXPECT_EQ(rows(QStringLiteral("select state, to_char(execution_date, 'YYYY-MM-DD HH24:MI:SS') from "
                                  "price_instruction_header where id = 1")),
              "1 " + clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());

    // The argument is a place in the list counted from zero, not an order ID: 1 selects order 2.
    // The list must therefore still hold both orders after the first was accepted.
    m->UstawBiezacy(1);
    // For fuel the new prices are returned and not sent, which leaves the sending to the caller as
    // a separate step.
    const std::vector<TCenaPaliwa> ceny = m->ChangePrice();
    ASSERT_EQ(ceny.size(), 1u);
    EXPECT_EQ(ceny[0].PozTowID, 3);
    EXPECT_EQ(ceny[0].Cena, 615);

    test::FakeForecourt fc;
    fc.Lista = false;
    TPriceChange::WyslijCenyNaDystrybutory(fc, ceny);
    EXPECT_TRUE(fc.Wywolania.isEmpty()) << "no dispenser list: nothing sent";
    fc.Lista = true;
    TPriceChange::WyslijCenyNaDystrybutory(fc, ceny);
    // The sequence matters as well as the content: the price is set before the prices are sent to
    // the channels, and the refresh and the command follow.
    EXPECT_EQ(fc.Wywolania, QStringList({QStringLiteral("UstawCene 3 615"), QStringLiteral("WyslijCenyDoKanalow"),
                                         QStringLiteral("Odswiez"), QStringLiteral("Komenda 23")}));
}

TEST_F(ZleceniaCenyTest, LabelsReplaceTheQuantityAndDefaultToOne)
{
    // Already accepted, which shows that labels can be prepared for an order after its acceptance.
    zlecenie(1, -5, 1, 1);
    pozycja(1, 1, 1, "9.99");
    pozycja(2, 1, 2, "1.50");
    // Goods 1 have a default of 4 and 9 labels already waiting; the result must be 4, not 13.
    // Goods 2 have no default and get 1.
    exec(QStringLiteral("insert into printlabelsquantitydef (poztowid, quantity) values (1, 4);"
                        "insert into printlabels (id, poztowid, userid, workstationid, quantity) values (0, 1, 1, 1, 9)"));
    auto m = modul();
    m->AddPrintLabelsFromPriceInstruction();
    EXPECT_EQ(rows("select poztowid, quantity from printlabels order by poztowid"), "1 4 | 2 1");
    EXPECT_EQ(rows("select userid, workstationid from printlabels where poztowid = 2"), "7 3");
    // Replaces the single label from above: 6 is the new quantity, not an addition that would give
    // 7.
    m->AddPrintLabels(2, 6);
    EXPECT_EQ(rows("select quantity from printlabels where poztowid = 2"), "6");
    m->DeleteAllPrintLabels();
    EXPECT_EQ(rows("select count(*) from printlabels"), "0");
}

class PrzegladarkaZlecenTest : public ZleceniaCenyTest
{
protected:
    // The window deletes itself when closed, so tests hold it in a QPointer, which turns null
    // instead of dangling. The label callback only counts its calls.
    TFPriceChangeBrowser *okno()
    {
        TFPriceChangeBrowser::Srodowisko env;
        env.forecourt = &fc;
        env.clock = &clock;
        env.OtworzEtykiety = [this] { ++etykiety; };
        auto *w = new TFPriceChangeBrowser(std::make_unique<TPriceChange>(db(), 7, 3, &clock), env, &rodzic);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The state constant is used as the index, so the entries of the box have to stay in the
        // order of those constants.
        w->cbState->setCurrentIndex(StanZleceniaWszystkie);
        return w;
    }
    // Finds the order by the name in column 3. If no row matches, the selection stays as it was.
    void wybierz(TFPriceChangeBrowser *w, const QString &nazwa)
    {
        for (int i = 0; i < w->dbgHeader->rowCount(); ++i)
            if (w->dbgHeader->item(i, 3)->text() == nazwa)
                w->dbgHeader->setCurrentCell(i, 0);
    }

    QWidget rodzic;
    test::FakeForecourt fc;
    int etykiety = 0;
    test::ZapisPromptCentrali pytania;
};

TEST_F(PrzegladarkaZlecenTest, AFailingAcceptanceIsRolledBackAndSendsNothing)
{
    zlecenie(1, -5, 0, 2, QStringLiteral("Paliwa"));
    // A valid position beside the one that cannot be stored: its price must also be undone, which
    // shows that the order is one transaction.
    pozycja(1, 1, 3, "6.15");
    pozycja(2, 1, 1, "99999999.99"); // beyond the catalogue's price column
    QPointer<TFPriceChangeBrowser> w = okno();
    wybierz(w, QStringLiteral("Paliwa"));
    w->Zaakceptuj();
    ASSERT_EQ(pytania.teksty.size(), 1);
    EXPECT_TRUE(pytania.teksty[0].startsWith(QStringLiteral("Komunikat: Nie udało się zmienić ceny! \n\r")))
        << pytania.teksty[0].toStdString();
    // Longer than the fixed text, so some detail of the error must follow it.
    EXPECT_GT(pytania.teksty[0].size(), QStringLiteral("Komunikat: Nie udało się zmienić ceny! \n\r").size());
    EXPECT_EQ(rows("select id, cenasprzedazy from poztow where id in (1, 3) order by id"), "1 1000 | 3 600");
    EXPECT_EQ(rows("select state from price_instruction_header"), "0");
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
    EXPECT_TRUE(fc.Wywolania.isEmpty());
    // A failed acceptance leaves the window open, so the test has to delete it itself.
    EXPECT_TRUE(w);
    delete w;
}

TEST_F(PrzegladarkaZlecenTest, AcceptedFuelGoesToThePumpsAfterTheCommitWithoutAskingForLabels)
{
    zlecenie(1, -5, 0, 2, QStringLiteral("Paliwa"));
    pozycja(1, 1, 3, "6.15");
    QPointer<TFPriceChangeBrowser> w = okno();
    // Filtered to pending orders, so that acceptance must empty the list below.
    w->cbState->setCurrentIndex(StanZleceniaOczekujace);
    // Shown first, as otherwise isHidden() could not tell whether Drukuj closed the window.
    w->show();
    wybierz(w, QStringLiteral("Paliwa"));
    w->Drukuj();
    EXPECT_EQ(etykiety, 0) << "&Drukuj on a fuel order does nothing";
    EXPECT_FALSE(w->isHidden()) << "and keeps the window";
    w->Zaakceptuj();
    EXPECT_TRUE(pytania.teksty.isEmpty()) << pytania.teksty.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 3"), "615");
    // One fuel gives four calls: the price, the sending, the refresh and the command.
    EXPECT_EQ(fc.Wywolania.size(), 4);
    EXPECT_EQ(w->dbgHeader->rowCount(), 0) << "the accepted order leaves the pending list";
    EXPECT_EQ(etykiety, 0);
    delete w;
}

TEST_F(PrzegladarkaZlecenTest, AcceptedGoodsOfferTheLabelsAndOpenTheirWindow)
{
    zlecenie(1, -5, 0, 1, QStringLiteral("Artykuły"));
    pozycja(1, 1, 1, "4.99");
    zlecenie(2, -60, 1, 1, QStringLiteral("Przyjęte"));
    pozycja(2, 2, 2, "1234.50");
    QPointer<TFPriceChangeBrowser> w = okno();
    rodzic.resize(1000, 640);
    w->resize(1000, 640);
    w->show();
    wybierz(w, QStringLiteral("Przyjęte"));
    ASSERT_EQ(w->dbgHeader->rowCount(), 2);
    // A name that is not in the table gives an invalid colour, which matches neither expected one,
    // so a missing row fails the test.
    const auto kolor = [&](const QString &nazwa) {
        for (int i = 0; i < w->dbgHeader->rowCount(); ++i)
            if (w->dbgHeader->item(i, 3)->text() == nazwa)
                return w->dbgHeader->item(i, 0)->foreground().color();
        return QColor();
    };
    EXPECT_EQ(kolor(QStringLiteral("Artykuły")), QColor(Qt::red)) << "pending and past";
    EXPECT_EQ(kolor(QStringLiteral("Przyjęte")), QColor(0x00, 0x80, 0x00));
    w->grab().save(::vask::test::shotFolder(QStringLiteral("i135")) + QStringLiteral("/zlecenia_zmiany_ceny.png"));

    wybierz(w, QStringLiteral("Artykuły"));
    // Set before the call, because the question is asked and answered inside Zaakceptuj.
    pytania.odpowiedz = Prompt::Yes;
    w->Zaakceptuj();
    EXPECT_EQ(pytania.teksty, QStringList({QStringLiteral("Pytanie: Czy przygotować wydruk etykiet?")}));
    // Only the goods of the accepted order get a label, with the quantity 1 used when there is no
    // default.
    EXPECT_EQ(rows("select poztowid, quantity, userid, workstationid from printlabels"), "1 1 7 3");
    EXPECT_EQ(etykiety, 1);
    // Closing only schedules the deletion, and no event loop runs here, so the event is delivered
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << "the browser closes for the label window";
}

} // namespace
