/*
 * Drives the ERP web-service module with a station database underneath and a bridge simulator in
 * place of the ERP. Tests put rows and settings in first, create the module, start an export, a
 * payment change or a timer tick, then compare the simulator's recorded calls, the database rows
 * and the log lines. Settings have to be written before the module is created, because most of
 * them are read in its constructor, while the bridge address is read at each call. The map table
 * import and the customer's state bits carry progress from one run to the next. Time comes from a
 * manual clock, so timer and date checks are exact to the millisecond.
 */
#include "headoffice/erp/dmveritumwssupp.h"

#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "erpfixture.h"
#include "net/httpclient.h"
#include "db/sql/transaction.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "support/builders.h"
#include "support/testvalues.h"
#include "tills/payments/dmpaymentchange.h"

#include <gtest/gtest.h>

namespace vask::headoffice::erp {
// Only a declaration: the last test calls it to get the module's startup and done steps. Its
// namespace and signature must match the definition, or the test program does not link.
ModuleRegistration VeritumWSModule();
}

namespace vask::test {
namespace {

using headoffice::EVeritumWS;
using headoffice::erp::EVeritumWebServiceBusy;
using headoffice::erp::EVeritumWebServiceException;
using headoffice::erp::TdmVeritumWSSupp;
using headoffice::erp::TVeritumWSSrodowisko;
using W = VeritumSimulator::Wynik;

// Plain TEST without a fixture: these converters are static and need neither a database nor a
// module.
TEST(VeritumWSCodes, DocumentNumbersDatesAndCodesAsTheErpTakesThem)
{
    // The number is what stands before the first slash, and it has to be numeric as a whole:
    // "125/2024/K" gives 125, "A125/2024" gives 0. A sign is kept, and an empty first part gives
    // 0.
    const struct
    {
        const char *nr;
        qint32 want;
    } numbers[] = {{"125/2024/K", 125}, {"A125/2024", 0}, {"77", 77}, {"15/2024", 15}, {"", 0}, {"/2024", 0}, {"-3/1", -3}};
    for (const auto &c : numbers)
        EXPECT_EQ(TdmVeritumWSSupp::Kon1NrDok(QString::fromUtf8(c.nr)), c.want) << c.nr;
    // The id is not dug out of a text: one leading letter turns "K42" into 0 instead of 42.
    EXPECT_EQ(TdmVeritumWSSupp::Kon1KontrahID(QStringLiteral("42")), 42);
    EXPECT_EQ(TdmVeritumWSSupp::Kon1KontrahID(QStringLiteral("K42")), 0);

    // The 59 seconds are there to show that they are cut and not rounded: 22:00:59 comes out as
    // 22:00. An invalid date gives an empty text, not a formatted zero date.
    const QDateTime wieczor(QDate(2024, 5, 31), QTime(22, 0, 59));
    EXPECT_EQ(TdmVeritumWSSupp::Kon1Data(wieczor), QStringLiteral("31.05.2024"));
    EXPECT_EQ(TdmVeritumWSSupp::Kon1DataCzas(wieczor), QStringLiteral("31.05.2024 22:00"));
    EXPECT_EQ(TdmVeritumWSSupp::Kon1Data(QDateTime()), QString());
    EXPECT_EQ(TdmVeritumWSSupp::Kon1DataCzas(QDateTime()), QString());

    // The last two rows, 31 and 0, are kinds without a symbol; they must give an empty text rather
    // than a neighbour's symbol.
    const struct
    {
        qint32 kind;
        const char *symbol;
    } kinds[] = {{1, "FV"},  {3, "WZ"},  {4, "RW"},  {5, "PZ"},  {10, "KV"}, {12, "PA"}, {17, "PK"}, {18, "RN"},
                 {19, "PN"}, {22, "ZK"}, {29, "WK"}, {30, "RK"}, {38, "WI"}, {39, "IK"}, {31, ""},   {0, ""}};
    for (const auto &c : kinds)
        EXPECT_EQ(TdmVeritumWSSupp::Kon1TypDok(c.kind), QString::fromUtf8(c.symbol)) << c.kind;
    // Types 1, 2 and 4 have a letter, the other values tried give an empty text. The payment form
    // of type 8 in VeritumPaymentChangeTest relies on this.
    const struct
    {
        qint32 typ;
        const char *letter;
    } forms[] = {{1, "G"}, {2, "P"}, {4, "K"}, {8, ""}, {0, ""}, {64, ""}};
    for (const auto &c : forms)
        EXPECT_EQ(TdmVeritumWSSupp::Kon1TypPl(c.typ), QString::fromUtf8(c.letter)) << c.typ;
}

// Common ground for the module's tests: it writes the settings the constructor reads, builds
// modules on the fixture's own objects, and turns table contents into one text, with columns
// parted by a space, rows by " | " and a missing value shown as null.
class VeritumWSTest : public ErpFixture
{
protected:
    void SetUp() override
    {
        ErpFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the
        // lines below would go on and use reg while it may still be null.
        if (HasFatalFailure())
            return;
        // Written here, ahead of any module() call, since a module keeps the values it found when
        // it was created.
        ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("LogoBezNIP"), QStringLiteral("DETAL")));
        ASSERT_TRUE(reg->WriteInteger(QStringLiteral("Kontur1"), QStringLiteral("WebServRejNrStacji"), 7));
    }

    TVeritumWSSrodowisko env(net::IHttpClient *http = nullptr)
    {
        // The environment holds plain pointers into the fixture, so a module must not outlive the
        // test. With http left null the calls still arrive at the simulator; a test passes its own
        // client only to step in during a call.
        TVeritumWSSrodowisko e;
        e.db = db();
        e.reg = reg.get();
        e.clock = &clock;
        e.http = http;
        return e;
    }
    std::unique_ptr<TdmVeritumWSSupp> module(net::IHttpClient *http = nullptr)
    {
        return std::make_unique<TdmVeritumWSSupp>(env(http));
    }
    // A customer marked with the bits given.
    void customer(qint32 id, const char *nazwaSkr, qint32 stan, const char *nip = "", const char *logo = "")
    {
        // The id becomes part of the full name, so customer 1 is "Pełna nazwa 1" and a request can
        // be matched to its row.
        addContractor(db(), {.ID = id, .Nazwa = QStringLiteral("Pełna nazwa %1").arg(id), .NazwaSkr = QString::fromUtf8(nazwaSkr),
                             .Logo = QString::fromUtf8(logo), .NIP = QString::fromUtf8(nip), .Miejscowosc = "Kutno",
                             .KodPoczt = "99-300", .UlicaNumer = "Leśna 1"});
        // The state bits are set by a separate update after the insert. In these tests 4 marks a
        // customer to be sent and 8 one that was sent; 16 is an unrelated bit that has to survive.
        exec(QStringLiteral("update kontrahent set stanwprowadzenia = %1 where id = %2").arg(stan).arg(id));
    }
    std::string customers() { return rows("select id, logo, stanwprowadzenia from kontrahent order by id"); }
    std::string imports()
    {
        // Sorted by outside kind and then own id, so the expected texts do not depend on the order
        // of insertion.
        return rows("select idsourceobcy, idtypobcy, idrecobcy, idtypwlasny, idrecwlasny, status from import "
                    "order by idtypobcy, idrecwlasny");
    }
    QDateTime lastCustomerRun()
    {
        // A null date means that no run has been recorded yet.
        return reg->ReadDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServRejKontrtahDataOstEmisji"), QDateTime());
    }
};

TEST_F(VeritumWSTest, TheSettingsAreReadOnceAtCreation)
{
    // Has to come before module(): written later, it would not reach the instance tested here.
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Kontur1"), QStringLiteral("ParagonyDoFakturFiskalnych"), true));
    auto ws = module();
    EXPECT_EQ(ws->StacjaNr(), 7);
    EXPECT_EQ(ws->LogoBezNIP(), QStringLiteral("DETAL"));
    EXPECT_TRUE(ws->ParagonyDoFakturFiskalnych());
    // Without WebServRejDataOd: the first of the clock's month.
    EXPECT_EQ(ws->DataOd(), QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
    // Creating the module does not start its timer; the 20000 ms are only the delay prepared for
    // the first cycle.
    EXPECT_FALSE(ws->TimerActive());
    EXPECT_EQ(ws->TimerInterval(), 20000);

    // Both settings are changed under a living module. It keeps DETAL, while a module created
    // afterwards reads the new start date, with its 12:00 kept and not cut to midnight.
    ASSERT_TRUE(reg->WriteDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServRejDataOd"),
                                   QDateTime(QDate(2024, 4, 15), QTime(12, 0))));
    ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("LogoBezNIP"), QStringLiteral("INNY")));
    EXPECT_EQ(ws->LogoBezNIP(), QStringLiteral("DETAL"));
    EXPECT_EQ(module()->DataOd(), QDateTime(QDate(2024, 4, 15), QTime(12, 0)));
}

TEST_F(VeritumWSTest, ACustomerIsNamedByItsLogoOnlyWithATenOrElevenDigitNip)
{
    // Only digits count: "526-025-02-74" and "PL5260250274" both shrink to the ten digits
    // 5260250274. Nine, twelve or no digits fail, while eleven pass.
    const struct
    {
        const char *nip;
        bool byLogo;
    } cases[] = {
        {"526-025-02-74", true}, {"PL5260250274", true}, {"85010112345", true},
        {"526025027", false},    {"526025027412", false}, {"", false},
    };
    auto ws = module();
    qint32 id = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nip);
        // The id is raised before use, so the cases get customers 11 to 16 with Logos L11 to L16.
        // That is why the log is searched for L11 below.
        const QString logo = QStringLiteral("L%1").arg(++id);
        customer(id, "Klient", 8, c.nip, logo.toUtf8().constData());
        // The two lookups fall back differently: a buyer without a good number becomes the
        // collective LogoBezNIP symbol, a payer becomes an empty text.
        EXPECT_EQ(ws->SymbolKontrahenta(logo), c.byLogo ? logo : QStringLiteral("DETAL"));
        EXPECT_EQ(ws->SymbolPlatnika(logo), c.byLogo ? logo : QString());
    }
    // A Logo nobody holds.
    EXPECT_EQ(ws->SymbolKontrahenta(QStringLiteral("NIKT")), QStringLiteral("DETAL"));
    // The check leaves its verdict in the sales log: T or F, the number as stored, then the digits
    // it was judged by.
    const QStringList log = logLines("WSRejSprz.log");
    EXPECT_TRUE(log.contains(QStringLiteral("GetNIPFromLogo :L11  |0,0,0,0"))) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SimpleNIPPESELVer T:526-025-02-74tmp:5260250274  |0,0,0,0")));
    EXPECT_TRUE(log.contains(QStringLiteral("SimpleNIPPESELVer F:526025027412tmp:526025027412  |0,0,0,0")));
}

TEST_F(VeritumWSTest, TheMapKeepsEachItemUnderItsOutsideAndOwnKind)
{
    auto ws = module();
    // Sales: a return by its own id (kind 2), an invoice from one receipt by
    // its own id (kind 4), from two receipts and a receipt by the ERP's id.
    ws->ZapiszNrObcySprz(901, 11, 17, 12, 1, 0);
    // The last argument counts the receipts behind the invoice. One receipt files it under outside
    // kind 4 with its own id 12, and 902 is not stored; two receipts, as for 13 below, file it
    // under kind 1 with the ERP's id 903.
    ws->ZapiszNrObcySprz(902, 12, 1, 12, 1, 1);
    ws->ZapiszNrObcySprz(903, 13, 1, 12, 0, 2);
    ws->ZapiszNrObcySprz(904, 14, 12, 0, 1, 0);
    ws->ZapiszNrObcySprz(905, 15, 39, 0, 1, 0);
    // Stock: a receipt return (17) lies among the receipt-side documents.
    ws->ZapiszNrObcyMag(906, 16, 17, 0);
    // An ordinary stock document goes under own kind 18, where the receipt return above went under
    // 15.
    ws->ZapiszNrObcyMag(907, 17, 3, 0);
    // Fuellings: a second record of the same document adds no row.
    ws->ZapiszNrObcyTank(18, 18, 1);
    ws->ZapiszNrObcyTank(18, 18, 1);
    // Read each row as source, outside kind, outside id, own kind, own id, status. So "3 1 904 104
    // 14 1" is receipt 14, own kind 104, known to the ERP as 904.
    EXPECT_EQ(imports(), "3 1 903 18 13 0 | 3 1 904 104 14 1 | 3 1 905 18 15 1 | 3 2 11 18 11 1 | 3 3 906 15 16 0 | "
                         "3 3 907 18 17 0 | 3 4 12 18 12 1 | 3 5 18 18 18 1");
    // The document kind picks the own kind to search under, so the same id 16 is found as a return
    // (17) but gives 0 as kind 3. Zero means not found.
    EXPECT_EQ(ws->ZnajdzIDObcyMag(16, 17), 906);
    EXPECT_EQ(ws->ZnajdzIDObcyMag(17, 3), 907);
    EXPECT_EQ(ws->ZnajdzIDObcyMag(16, 3), 0);
    // Another outside system's row is not this module's.
    exec(QStringLiteral("insert into import values (2, 1, 903, 18, 13, 0)"));
    // Both rows share outside kind 1 and id 903 and differ in the source column, so the update has
    // to filter on source 3 as well. The row of source 2 keeps its status 0.
    ws->UstawStatusObcy(903, 1, 1);
    EXPECT_EQ(rows("select idsourceobcy, status from import where idrecobcy = 903 order by 1"), "2 0 | 3 1");
}

TEST_F(VeritumWSTest, SentCustomersTakeTheErpSymbolAndTheSentBit)
{
    // State 4 | 16 is 20: marked for sending, plus the bit that must stay. The name is 30
    // characters long so that the cut to 20 shows.
    customer(1, "Krótka nazwa o trzydziestu zn.", 4 | 16, "526-025-02-74");
    customer(2, "Drugi", 4);
    customer(3, "Bez znacznika", 16);
    customer(4, "Pusty symbol", 4);
    // The answers are used up in call order. Customer 3 is not marked and makes no call, so the
    // third answer, the empty symbol, falls to customer 4.
    sim.skrypt(QStringLiteral("DodajKontrahenta"),
               {W::wynik(QStringLiteral("VER1")), W::wynik(QStringLiteral("VER2")), W::wynik(QString())});
    auto ws = module();
    ws->ExpRejKontrah();
    // The empty symbol keeps the customer to be sent.
    EXPECT_EQ(customers(), "1 VER1 24 | 2 VER2 8 | 3 null 16 | 4 null 4");
    const QList<VeritumSimulator::Wywolanie> calls = sim.wywolania(QStringLiteral("DodajKontrahenta"));
    ASSERT_EQ(calls.size(), 3);
    // Cut to 20 characters, not bytes: the "ó" counts as one.
    EXPECT_EQ(calls[0][QStringLiteral("Kontrahent.NazwaSkrocona")], QStringLiteral("Krótka nazwa o trzyd"));
    EXPECT_EQ(calls[0][QStringLiteral("Kontrahent.NazwaPelna")], QStringLiteral("Pełna nazwa 1"));
    EXPECT_EQ(calls[0].typy.value(QStringLiteral("Kontrahent")), QStringLiteral("urn:ComplexData:TKontrahent"));
    // The sequence of the elements is checked apart from their values, with the enclosing
    // Kontrahent first.
    EXPECT_EQ(calls[0].kolejnosc,
              (QStringList{"Kontrahent", "Kontrahent.IdKontrahenta", "Kontrahent.NazwaSkrocona", "Kontrahent.NazwaPelna",
                           "Kontrahent.NIP", "Kontrahent.KodPocztowy", "Kontrahent.Miasto", "Kontrahent.Ulica"}));
    // One line for each customer sent, with the shortened name and the tax number still in its
    // stored spelling. The customer who got an empty symbol is logged too, with nothing after the
    // label.
    EXPECT_EQ(logLines("WSRejKontrah.log"),
              (QStringList{"1;Krótka nazwa o trzyd;Pełna nazwa 1;526-025-02-74;99-300;Kutno;Leśna 1;LOGOVERITUM: VER1  |0,0,0,0",
                           "2;Drugi;Pełna nazwa 2;;99-300;Kutno;Leśna 1;LOGOVERITUM: VER2  |0,0,0,0",
                           "4;Pusty symbol;Pełna nazwa 4;;99-300;Kutno;Leśna 1;LOGOVERITUM:   |0,0,0,0"}));
    // An empty symbol does not count as a failure of the run, so the date moves on.
    EXPECT_EQ(lastCustomerRun(), clock.now());

    SCOPED_TRACE("one customer: only when it is marked; a run that finds none leaves the date");
    // The clock moves a day ahead so that a date left alone can be told from one written again
    // with the same value.
    clock.setNow(QDate(2024, 6, 4), QTime(8, 0));
    sim.wyczysc();
    ws->ExpKontrah(3);
    EXPECT_TRUE(sim.wywolania().isEmpty());
    EXPECT_EQ(lastCustomerRun(), QDateTime(QDate(2024, 6, 3), QTime(9, 30)));
    sim.skrypt(QStringLiteral("DodajKontrahenta"), {W::wynik(QStringLiteral("VER4"))});
    // Customer 4 still carries bit 4 from the empty answer, so naming it now sends it again, and
    // this time its state goes from 4 to 8.
    ws->ExpKontrah(4);
    EXPECT_EQ(customers(), "1 VER1 24 | 2 VER2 8 | 3 null 16 | 4 VER4 8");
    EXPECT_EQ(lastCustomerRun(), clock.now());
}

TEST_F(VeritumWSTest, AFailingCustomerEndsTheRunTheOnesBeforeItStaySent)
{
    customer(1, "Pierwszy", 4 | 16);
    customer(2, "Drugi", 4);
    customer(3, "Trzeci", 4);
    const QDateTime before(QDate(2024, 1, 2), QTime(3, 4));
    // A known older date is stored first; otherwise "not written" could not be told from "never
    // set".
    ASSERT_TRUE(reg->WriteDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServRejKontrtahDataOstEmisji"), before));
    const struct
    {
        const char *name;
        W second;
        const char *message;
    } cases[] = {
        {"fault", W::fault(QStringLiteral("Kontrahent już istnieje")), "Kontrahent już istnieje"},
        {"bare 500", W::blad500(), "HTTP 500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts all three customers back to their starting state, 20 for the first and 4 for the
        // others, because the previous case left customer 1 as sent.
        exec(QStringLiteral("update kontrahent set logo = null, stanwprowadzenia = case id when 1 then 20 else 4 end"));
        // The log grows from case to case, and the count of two lines below holds only when it
        // starts empty.
        QFile::remove(QDir(GetLogFolder()).filePath(QStringLiteral("WSRejKontrah.log")));
        // The third answer is there to expose a run that goes on: customer 3 would then get VER3.
        sim.skrypt(QStringLiteral("DodajKontrahenta"), {W::wynik(QStringLiteral("VER1")), c.second, W::wynik(QStringLiteral("VER3"))});
        auto ws = module();
        // The export keeps its error to itself. A caller learns of it from the log, while the busy
        // flag is released and the last-run date stays as it was.
        EXPECT_NO_THROW(ws->ExpRejKontrah());
        EXPECT_FALSE(ws->BusyKontrah());
        EXPECT_EQ(customers(), "1 VER1 24 | 2 null 4 | 3 null 4");
        const QStringList log = logLines("WSRejKontrah.log");
        ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("1;Pierwszy;")));
        // The failure line starts with an empty customer field, where a customer's own line starts
        // with the id.
        EXPECT_TRUE(log[1].startsWith(QStringLiteral(";EksportRejKontrah :")));
        EXPECT_TRUE(log[1].contains(QString::fromUtf8(c.message))) << log[1].toStdString();
        EXPECT_EQ(lastCustomerRun(), before);
    }
}

TEST_F(VeritumWSTest, ASymbolThatCannotBeStoredIsLoggedWithTheSymbolAndTheRunGoesOn)
{
    customer(1, "Pierwszy", 4);
    customer(2, "Drugi", 4);
    // Longer than the customer's Logo column takes.
    const QString tooLong = QStringLiteral("VERITUM-SYMBOL-0000000001");
    sim.skrypt(QStringLiteral("DodajKontrahenta"), {W::wynik(tooLong), W::wynik(QStringLiteral("VER2"))});
    module()->ExpRejKontrah();
    // Customer 1 keeps its mark and no symbol, so it stays due for sending. Unlike an ERP failure,
    // a failed store does not stop the run: customer 2 is still sent.
    EXPECT_EQ(customers(), "1 null 4 | 2 VER2 8");
    const QStringList log = logLines("WSRejKontrah.log");
    // Three lines in order: customer 1 as sent, the note naming the symbol that could not be
    // stored, then customer 2.
    ASSERT_EQ(log.size(), 3) << log.join('\n').toStdString();
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("Nie zapisano symbolu %1 kontrahenta 1").arg(tooLong))) << log[1].toStdString();
    EXPECT_EQ(lastCustomerRun(), clock.now());
}

TEST_F(VeritumWSTest, ASecondCustomerExportWhileOneWaitsIsRefused)
{
    customer(1, "Pierwszy", 4);
    sim.skrypt(QStringLiteral("DodajKontrahenta"), {W::wynik(QStringLiteral("VER1"))});
    // Declared before the module, so it is destroyed after it; the module holds only a pointer to
    // the client.
    ReentrantHttp http;
    auto ws = module(&http);
    QString refusal;
    // Runs inside the first export's request. The refusal has to be caught here, or it would
    // unwind through the client into the waiting export and be taken for that export's failure.
    http.again = [&] {
        try {
            ws->ExpKontrah(0);
        } catch (const EVeritumWebServiceBusy &e) {
            refusal = QString::fromUtf8(e.what());
        }
    };
    ws->ExpRejKontrah();
    EXPECT_EQ(refusal, QStringLiteral("Eksport kontrahentów zablokowany"));
    EXPECT_EQ(customers(), "1 VER1 8");
    // One request in all, so the refused start was turned away before it reached the bridge.
    EXPECT_EQ(sim.wywolania().size(), 1);
    // The refusal is not logged; the flag is off again.
    EXPECT_EQ(logLines("WSRejKontrah.log").size(), 1);
    EXPECT_FALSE(ws->BusyKontrah());
    // Customer 1 is sent by now, so there is nothing to do; the call only has to get through
    // without a refusal.
    ws->ExpRejKontrah();
}

TEST_F(VeritumWSTest, AChangedBridgeAddressIsUsedAtTheNextCall)
{
    customer(1, "Pierwszy", 4);
    customer(2, "Drugi", 4);
    VeritumSimulator other;
    // The empty symbol leaves customer 1 unsent, so the final rows tell which simulator answered
    // which customer.
    sim.skrypt(QStringLiteral("DodajKontrahenta"), {W::wynik(QString())});
    other.skrypt(QStringLiteral("DodajKontrahenta"), {W::wynik(QStringLiteral("B"))});
    auto ws = module();
    ws->ExpKontrah(1);
    // The same module stays in use across the change, so the address cannot be one of the settings
    // kept from its creation.
    ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("WebServIP"), other.webServIP()));
    ws->ExpKontrah(2);
    EXPECT_EQ(sim.wywolania().size(), 1);
    EXPECT_EQ(other.wywolania().size(), 1);
    EXPECT_EQ(customers(), "1 null 4 | 2 B 8");
}

// Adds the payment forms and a filled map table. A payment change can use only a row of outside
// kind 1 with a non-zero ERP id, so rows 120 (kind 4) and 130 (ERP id 0) are there to be refused.
class VeritumPaymentChangeTest : public VeritumWSTest
{
protected:
    void SetUp() override
    {
        VeritumWSTest::SetUp();
        if (HasFatalFailure())
            return;
        addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
        addPaymentForm(db(), {.ID = 4, .Nazwa = "Czek", .Typ = 8});
        // Sent: invoice 100 (ERP 900), correction 110 (ERP 910), receipt
        // transaction 301 (ERP 930); invoice 120 made from one receipt.
        exec(QStringLiteral("insert into import values (3, 1, 900, 18, 100, 1), (3, 1, 910, 18, 110, 1), "
                            "(3, 1, 930, 104, 301, 1), (3, 4, 120, 18, 120, 1), (3, 1, 0, 18, 130, 0)"));
    }
};

TEST_F(VeritumPaymentChangeTest, ADocumentTheErpHoldsGetsTwoCallsAndALogLine)
{
    // The form decides the letter of the first call, a non-zero card number the K of the second.
    // Kinds 1 and 10 are looked up under own kind 18, kind 12 under 104. A form without a letter
    // is still sent, with an empty text.
    const struct
    {
        const char *name;
        qint32 dok, typ, termin, karta, forma;
        qint32 erpId;
        const char *first, *second;
    } cases[] = {
        {"invoice to credit with a card part", 100, 1, 14, 3, 2, 900, "P", "K"},
        {"correction by its own kind", 110, 10, 0, 0, 1, 910, "G", ""},
        {"receipt by its transaction", 301, 12, 0, 0, 1, 930, "G", ""},
        {"a form without a letter", 100, 1, 0, 0, 4, 900, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Calls and log are cleared for each case, because both are compared in full below.
        sim.wyczysc();
        QFile::remove(QDir(GetLogFolder()).filePath(QStringLiteral("WSRejSprz.log")));
        module()->ZmianaFormyPl(c.dok, c.typ, c.termin, c.karta, c.forma);
        const QList<VeritumSimulator::Wywolanie> calls = sim.wywolania(QStringLiteral("AktualizujFormePlatnosci"));
        ASSERT_EQ(calls.size(), 2);
        const QString id = QString::number(c.erpId);
        // The whole field map is compared, so an additional field fails as well. The old payment
        // form goes out empty, and the days of credit travel only with the first call; the second
        // carries 0.
        EXPECT_EQ(calls[0].pola, (QMap<QString, QString>{{"IdSprzedaz", id}, {"NumerSposobuPlatnosci", "1"},
                                                          {"SposobPlatnosciStary", ""}, {"SposobPlatnosciNowy", c.first},
                                                          {"IloscDni", QString::number(c.termin)}}));
        EXPECT_EQ(calls[1].pola, (QMap<QString, QString>{{"IdSprzedaz", id}, {"NumerSposobuPlatnosci", "2"},
                                                          {"SposobPlatnosciStary", ""}, {"SposobPlatnosciNowy", c.second},
                                                          {"IloscDni", "0"}}));
        // Each arg() fills the lowest marker left, so the order of the calls matters, and the
        // two-text form fills %3 and %4 together. The first case gives
        // "-ZmianaFormyPl:1;DokID:100;FormaPl1:P;FormaPl2K;TerminPl:14;IDObcy900  |100,1,900,0".
        EXPECT_EQ(logLines("WSRejSprz.log"),
                  QStringList{QStringLiteral("-ZmianaFormyPl:%1;DokID:%2;FormaPl1:%3;FormaPl2%4;TerminPl:%5;IDObcy%6  |%2,%1,%6,0")
                                  .arg(c.typ)
                                  .arg(c.dok)
                                  .arg(QString::fromUtf8(c.first), QString::fromUtf8(c.second))
                                  .arg(c.termin)
                                  .arg(c.erpId)});
    }
}

TEST_F(VeritumPaymentChangeTest, ADocumentTheErpDoesNotHoldIsRefusedWithoutACall)
{
    // Invoice 120 has a map row, but its outside id is the invoice's own id and not one given by
    // the ERP. Id 100 with kind 12 is searched among the receipts, where no such row exists.
    const struct
    {
        const char *name;
        qint32 dok, typ;
    } cases[] = {
        {"never sent", 101, 1},
        {"an invoice from one receipt", 120, 1},
        {"a row without the ERP's id", 130, 1},
        {"an invoice's id given as a receipt", 100, 12},
        {"a kind the export never maps", 100, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            module()->ZmianaFormyPl(c.dok, c.typ, 0, 0, 1);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "taken";
        } catch (const EVeritumWebServiceException &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Dokument nie został wcześniej przesłany do systemu Veritum"));
        }
    }
    EXPECT_TRUE(sim.wywolania().isEmpty());
    EXPECT_TRUE(logLines("WSRejSprz.log").isEmpty());
}

TEST_F(VeritumPaymentChangeTest, AFailedCallIsLoggedAndRaisedTheSecondIsNotSent)
{
    // The two failures get different log labels: a fault answered by the bridge is logged with its
    // text and the document's ids, while a plain HTTP 500 goes under the general label.
    const struct
    {
        const char *name;
        W first;
        const char *label;
    } cases[] = {
        {"fault", W::fault(QStringLiteral("Dokument zablokowany")), "RemotableEksportRejSprz :Dokument zablokowany  |100,1,900,0"},
        {"bare 500", W::blad500(), "EksportRejSprz :"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sim.wyczysc();
        QFile::remove(QDir(GetLogFolder()).filePath(QStringLiteral("WSRejSprz.log")));
        sim.skrypt(QStringLiteral("AktualizujFormePlatnosci"), {c.first, W::wynik(QString())});
        // Unlike the customer export, this method passes the error on after logging it. The
        // payment change needs that to undo its own work.
        EXPECT_THROW(module()->ZmianaFormyPl(100, 1, 14, 0, 2), EVeritumWS);
        EXPECT_EQ(sim.wywolania().size(), 1);
        const QStringList log = logLines("WSRejSprz.log");
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].startsWith(QString::fromUtf8(c.label))) << log[0].toStdString();
    }
}

// No form or document of these needs the fiscal printer.
class FiskBezDrukarki : public devices::TFiskRestManager
{
public:
    bool NeedToBeFiscalizedPaymentForm(qint32, qint32, qint32) override { return false; }
    bool NeedToBeFiscalizedDoc(qint32, qint32, qint32) override { return false; }
    bool IsFiscalized(int, int, int &NaglTrID) override
    {
        // An output argument; 0 tells the caller that there is no sale transaction.
        NaglTrID = 0;
        return false;
    }
};

// The cash desk's payment change with the module behind its ERP notice:
// invoice 100 of 100.00 paid in cash, sent to the ERP as 900.
TEST_F(VeritumPaymentChangeTest, AFaultInTheFirstCallRollsThePaymentChangeBack)
{
    addSalesHeader(db(), {.ID = 100, .TypDok = 1, .NrDok = "FV/1", .Data = DT("2024-06-03 09:00"), .StanDokumentu = 48,
                          .TypTransakcji = "G", .NrTransakcji = 500, .KasaID = 3});
    // Payment row 101 says 100.00 in cash, with 18.70 of VAT: 100 × 23 / 123, rounded. This is the
    // row the change has to replace or leave alone.
    exec(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota, kwotavat) values "
                        "(101, 100, 18, 1, 0, 100, 18.70)"));
    // Declared before the host, since the host's erp callback refers to it.
    auto ws = module();
    cash::TPaymentChangeHost host;
    host.WebServOn = true;
    host.RaportyKasowe = false;
    host.fisk = [] { return std::make_unique<FiskBezDrukarki>(); };
    host.erp = [&](qint32 DokID, qint32 TypDok, qint32 TerminPl, qint32 NaKarteID, qint32 FormaPlID) {
        ws->ZmianaFormyPl(DokID, TypDok, TerminPl, NaKarteID, FormaPlID);
    };
    // A new object for each attempt, so no state of the refused change leaks into the second. The
    // error text is copied into the pair before the object goes.
    auto zmien = [&] {
        cash::TdmPaymentChange pc(db(), host);
        const bool ok = pc.ChangePayment(100, 1, 0, 48, 2, 14, 0, Currency::fromHundredths(10000),
                                         Currency::fromHundredths(1870), Currency(), 1);
        return std::pair{ok, pc.LastError()};
    };
    const auto fpl = [&] { return rows("select formaplid, terminpl, kwota from fpldok where dokid = 100 and tabledok = 18"); };

    sim.skrypt(QStringLiteral("AktualizujFormePlatnosci"), {W::fault(QStringLiteral("Faktura rozliczona w ERP")), W::wynik(QString())});
    const auto [refused, why] = zmien();
    EXPECT_FALSE(refused);
    EXPECT_TRUE(why.contains(QStringLiteral("Faktura rozliczona w ERP"))) << why.toStdString();
    // The row still shows cash and no credit days: the ERP's refusal undid the change in the
    // database too.
    EXPECT_EQ(fpl(), "1 0 100.0000");
    EXPECT_EQ(sim.wywolania().size(), 1);

    sim.skrypt(QStringLiteral("AktualizujFormePlatnosci"), {W::wynik(QString())});
    sim.wyczysc();
    // The same change again, now accepted: the refusal left nothing behind that would block a
    // retry.
    const auto [taken, none] = zmien();
    EXPECT_TRUE(taken) << none.toStdString();
    EXPECT_EQ(fpl(), "2 14 100.0000");
    const QList<VeritumSimulator::Wywolanie> calls = sim.wywolania();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0][QStringLiteral("SposobPlatnosciNowy")], QStringLiteral("P"));
    EXPECT_EQ(calls[0][QStringLiteral("IloscDni")], QStringLiteral("14"));
}

TEST_F(VeritumWSTest, TheCycleRunsItsStepsInOrderAndAlwaysRestartsWithTheIntervalReadThen)
{
    customer(1, "Pierwszy", 4);
    sim.skrypt(QStringLiteral("DodajKontrahenta"), {W::wynik(QStringLiteral("VER1"))});
    auto ws = module();
    QStringList steps;
    // Throws after noting its name, standing in for a sales export that is already busy.
    ws->KrokSprzedazy = [&] {
        steps << QStringLiteral("sprzedaż");
        throw EVeritumWebServiceException("Eksport dokumentów zablokowany");
    };
    ws->KrokSprzedazyFiskalnej = [&] { steps << QStringLiteral("sprzedaż fiskalna"); };
    ws->KrokTankowan = [&] { steps << QStringLiteral("tankowania"); };
    ws->StartTimer();
    // One millisecond short of the 20000 that StartTimer set, so this Poll must do nothing.
    clock.advanceMs(19999);
    ws->Poll();
    EXPECT_TRUE(sim.wywolania().isEmpty());

    // The new interval does not move the tick already waiting, which still falls due at 20000 ms.
    // It is read when the timer restarts at the end of that cycle.
    ASSERT_TRUE(reg->WriteInteger(QStringLiteral("Kontur1"), QStringLiteral("Interval"), 5000));
    clock.advanceMs(1);
    ws->Poll();
    // The customers go first, so their export is done although the sales step fails after it.
    EXPECT_EQ(sim.wywolania().size(), 1);
    EXPECT_EQ(customers(), "1 VER1 8");
    // The failing step ends the cycle unlogged; the fuellings wait for the next.
    EXPECT_EQ(steps, QStringList{QStringLiteral("sprzedaż")});
    EXPECT_EQ(ws->OstatniBladCyklu(), QStringLiteral("Eksport dokumentów zablokowany"));
    EXPECT_TRUE(ws->TimerActive());
    EXPECT_EQ(ws->TimerInterval(), 5000);

    ws->KrokSprzedazy = [&] { steps << QStringLiteral("sprzedaż"); };
    // Counted from the restart: 4999 ms is again one short, so the list still holds only the
    // failed step.
    clock.advanceMs(4999);
    ws->Poll();
    EXPECT_EQ(steps.size(), 1);
    // With the setting gone the restart takes 70000 ms, which differs from the 20000 of the first
    // start.
    ASSERT_TRUE(reg->DelValue(QStringLiteral("Kontur1"), QStringLiteral("Interval")));
    clock.advanceMs(1);
    ws->Poll();
    // One entry from the failed cycle, two from the good one. The fiscal step is absent because
    // this station has that variant switched off, and a good cycle clears the stored error.
    EXPECT_EQ(steps, (QStringList{"sprzedaż", "sprzedaż", "tankowania"}));
    EXPECT_EQ(ws->OstatniBladCyklu(), QString());
    EXPECT_EQ(ws->TimerInterval(), 70000);
}

TEST_F(VeritumWSTest, NoCycleRunsInsideATransactionOnTheSession)
{
    customer(1, "Pierwszy", 4);
    auto ws = module();
    {
        // Lives only in this block: its end at the closing brace is what lets the second tick do
        // its work.
        db::Transaction tx = db::Transaction::begin(db());
        ws->tRejSprzTimer();
        EXPECT_TRUE(sim.wywolania().isEmpty());
        EXPECT_FALSE(ws->OstatniBladCyklu().isEmpty());
        // The tick restarts the timer even when it declines to work, so a long transaction delays
        // the exports but does not end them.
        EXPECT_TRUE(ws->TimerActive());
    }
    ws->tRejSprzTimer();
    EXPECT_EQ(sim.wywolania().size(), 1);
}

TEST_F(VeritumWSTest, TheFiscalVariantTakesTheFiscalSalesStep)
{
    // The choice between the two sales steps follows this setting, so it has to be stored before
    // the module is created.
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Kontur1"), QStringLiteral("ParagonyDoFakturFiskalnych"), true));
    auto ws = module();
    QStringList steps;
    ws->KrokSprzedazy = [&] { steps << QStringLiteral("sprzedaż"); };
    ws->KrokSprzedazyFiskalnej = [&] { steps << QStringLiteral("sprzedaż fiskalna"); };
    ws->tRejSprzTimer();
    EXPECT_EQ(steps, QStringList{QStringLiteral("sprzedaż fiskalna")});
}

// The program's module: none until the start's step runs (which the start
// calls only with WebServOn on), then the one the payment change reaches.
TEST_F(VeritumWSTest, TheProgramsModuleExistsOnlyOnceTheStartMadeIt)
{
    // The start's step works on the global settings, so they are opened on the same test database
    // and path, where the fixture already stored the bridge address.
    SetGlobalRegAccess(std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db())));
    ASSERT_TRUE(GlobalRegAccess()->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    const ModuleRegistration m = headoffice::erp::VeritumWSModule();
    StartupHooks hooks;
    // Only registers the step; the module itself appears when InitKon1WS is run.
    m.startup(hooks);
    ASSERT_TRUE(hooks.InitKon1WS);
    EXPECT_EQ(headoffice::erp::VeritumWSSupp(), nullptr);
    try {
        // The seam can be had at any time. Without a module behind it the call is refused with the
        // fixed text instead of being dropped in silence.
        headoffice::CreateVeritumWSSupport(QSqlDatabase())->ZmianaFormyPl(1, 1, 0, 0, 1);
        ADD_FAILURE() << "no refusal";
    } catch (const EVeritumWS &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), headoffice::BrakVeritumWSTekst());
    }

    EXPECT_TRUE(hooks.InitKon1WS());
    TdmVeritumWSSupp *ws = headoffice::erp::VeritumWSSupp();
    ASSERT_NE(ws, nullptr);
    EXPECT_TRUE(ws->TimerActive());
    EXPECT_EQ(ws->TimerInterval(), 20000);
    // The seam hands out the module itself: its customer export answers,
    // on the program's main session (none in this test), into its log.
    headoffice::CreateVeritumWSSupport(QSqlDatabase())->ExpRejKontrah();
    const QStringList log = logLines("WSRejKontrah.log");
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral(";EksportRejKontrah :")));

    // Takes the module away, after which the seam refuses again as it did before the start.
    m.done();
    EXPECT_EQ(headoffice::erp::VeritumWSSupp(), nullptr);
    EXPECT_THROW(headoffice::CreateVeritumWSSupport(QSqlDatabase())->ExpRejKontrah(), EVeritumWS);
    // The global settings hold a session on this test's database, so they must not stay behind for
    // the next test.
    SetGlobalRegAccess(nullptr);
}

} // namespace
} // namespace vask::test
