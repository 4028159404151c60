/*
 * Checks tills end to end: finding and saving them, adding up their cash flows, closing a period
 * with a stored report, printing it, and following the cashier through login and logout. The
 * fixture hands the code its surroundings in 'env': a clock that stands still, the settings, the
 * logged-in user and a print function that only records its parameters. Questions to the user go
 * to a ScriptedPrompt where a test makes one. Results are mostly read back from the tables with
 * rows(), which puts blanks between columns and " | " between rows.
 */
#include "tills/ekasa.h"
#include "tills/kasy.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/transaction.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

#include <deque>

using namespace vask;
using namespace vask::test;

namespace {

// Answers from a queue and remembers what was asked; a question nobody
// scripted fails the test.
class ScriptedPrompt : public Prompt
{
public:
    // setPrompt() gives back the prompt it replaces, and the destructor puts that one in place
    // again, so the scripted one is in force just for its own scope.
    ScriptedPrompt() { m_old = setPrompt(this); }
    ~ScriptedPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text,
                           StandardButtons) override
    {
        captions << caption;
        texts << text;
        // The method has to return a button, so the failure is recorded without ending the test,
        // and No lets the code under test take its declining path.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected prompt: " << text.toStdString();
            return No;
        }
        const StandardButton a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList captions, texts;
    std::deque<StandardButton> answers;

private:
    Prompt *m_old = nullptr;
};

class TeKasaTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Two views of the settings over the same session: 'global' starts at \GLOBAL and 'local'
        // at this workstation's key, which has to be created before it becomes a default path.
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV"));
        local = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(local->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\SERV"), false));
        // The tills are inserted with ids of their own, which does not move the sequence. setval()
        // moves it past them, so the next till the code adds gets 3 and does not collide with 1 or
        // 2.
        exec(QStringLiteral("insert into kasa (id, nazwa, kwota) values (1, 'Kasa 1', 0), (2, 'Sejf', 0); "
                            "select setval('seq_kasa', 2)"));
        exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'Gotówka', 1), "
                            "(2, 1, 'Karta', 4)"));
        env.clock = &clock;
        env.global = global.get();
        // Both functions read the fixture's fields when they are called, so a test can change
        // 'loggedIn' or 'printResult' at any time after SetUp().
        env.zalogowanyUzytkownik = [this] { return loggedIn; };
        env.drukujTekst = [this](const cash::TRapKasowyParams &p) {
            printed.append(p);
            return printResult;
        };
    }

    void TearDown() override
    {
        // The tills made by InitKasa() belong to the program, not to the test, and were given the
        // test's session; they go before the base takes down the database.
        cash::DoneKasa();
        StationDatabaseTest::TearDown();
    }

    // A failed lookup is reported but the object is returned all the same, so callers can use the
    // pointer without a check.
    std::unique_ptr<cash::TeKasa> kasa(qint32 id)
    {
        auto k = std::make_unique<cash::TeKasa>(db(), env);
        EXPECT_TRUE(k->PobierzWgID(id));
        return k;
    }

    // A sales document of 'typ' paid 'kwota' złoty in cash at till 1.
    void dokument(int id, int typ, int dotyczy, qint64 stan, const char *kwota, const char *data = "2024-03-05 10:00",
                  int forma = 1, const char *nr = "D/1")
    {
        // 'dotyczy' is the type of the document this one refers to, 0 for none, and 'stan' its
        // state bits; the cash flow rules below depend on both. Header, position and payment share
        // the id.
        addSalesHeader(db(), {.ID = id, .TypDok = qint16(typ), .NrDok = QLatin1String(nr), .Data = DT(QLatin1String(data)),
                              .DotyczyTypDok = qint16(dotyczy), .StanDokumentu = qint32(stan), .KasaID = 1});
        addSalesPosition(db(), {.ID = id, .NaglDokRozchID = id, .PozTowID = 20, .Ilosc = C("1")});
        addDocumentPayment(db(), {.ID = id, .DokID = id, .FormaPlID = forma, .Kwota = C(kwota)});
    }

    Currency przeplywy()
    {
        // The window is March 2024, wide enough for the default document date and closed before
        // the April document of the cases.
        return cash::TeKasa::PrzeplywyGotowki(db(), 1, QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                              QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    }

    // The odd seconds make the report's limits recognisable: 14:07:09 here becomes 14:07:10 and
    // 14:07:11 in the stored period.
    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    std::unique_ptr<TRegAccess> global;
    std::unique_ptr<TRegAccess> local;
    cash::TeKasaSrodowisko env;
    // Used when RunRaport() is given user 0; any other number passed there takes its place.
    qint32 loggedIn = 7;
    int printResult = 0;
    QList<cash::TRapKasowyParams> printed;
};

} // namespace

TEST_F(TeKasaTest, CashFlowsCountEachKindOfMovementByItsRule)
{
    struct Case
    {
        const char *what;
        std::function<void()> fixture;
        const char *expected;
    };
    // Fixtures are functions so that each runs only after the tables were emptied; most of them
    // reuse id 10. The WZ cases show that cash is counted once: with the bit 0x1000000 the WZ
    // counts and its invoice or correction does not, without it the WZ is left out and the invoice
    // counts.
    const std::vector<Case> cases = {
        {"a cash invoice", [this] { dokument(10, 1, 0, 0, "12.34"); }, "12.3400"},
        {"a card payment", [this] { dokument(10, 1, 0, 0, "12.34", "2024-03-05 10:00", 2); }, "0.0000"},
        {"an invoice for a receipt", [this] { dokument(10, 1, 12, 0, "5"); }, "0.0000"},
        {"a document without a number", [this] { dokument(10, 1, 0, 0, "5", "2024-03-05 10:00", 1, ""); },
         "0.0000"},
        {"a document outside the period", [this] { dokument(10, 1, 0, 0, "5", "2024-04-01 10:00"); },
         "0.0000"},
        {"a WZ paid in cash", [this] { dokument(10, 3, 0, 0x1000000, "20"); }, "20.0000"},
        {"a WZ on credit", [this] { dokument(10, 3, 0, 0, "20"); }, "0.0000"},
        {"a WZ correction paid in cash", [this] { dokument(10, 29, 0, 0x1000000, "-4"); }, "-4.0000"},
        {"an invoice for a credit WZ", [this] { dokument(10, 1, 3, 0, "30"); }, "30.0000"},
        {"an invoice for a cash WZ", [this] { dokument(10, 1, 3, 0x1000000, "30"); }, "0.0000"},
        {"a correction for a cash WZ", [this] { dokument(10, 10, 3, 0x1000000, "-3"); }, "0.0000"},
        {"a KP and a KW",
         [this] {
             addCashHeader(db(), {.ID = 1, .TypDok = 9, .Data = DT("2024-03-05 09:00"), .KasaID = 1});
             addCashHeader(db(), {.ID = 2, .TypDok = 8, .Data = DT("2024-03-05 09:30"), .KasaID = 1});
             // Position amounts are in hundredths, and KW is taken off: 50.00 + 0.25 - 12.00 =
             // 38.25.
             for (const CashPosition &p : {CashPosition{1, 1, {}, 5000}, CashPosition{2, 1, {}, 25}, CashPosition{3, 2, {}, 1200}})
                 addCashPosition(db(), p);
         },
         "38.2500"},
        {"an odd StanDok",
         [this] {
             addCashHeader(db(), {.ID = 1, .TypDok = 9, .Data = DT("2024-03-05 09:00"), .StanDok = 1, .KasaID = 1});
             // State 9 is 8 + 1, so it shows that the lowest bit decides and not equality with 1.
             // If that KW were counted, the result would be -1.00.
             addCashHeader(db(), {.ID = 2, .TypDok = 8, .Data = DT("2024-03-05 09:30"), .StanDok = 9, .KasaID = 1});
             addCashPosition(db(), {.ID = 1, .NaglDokID = 1, .Kwota = 5000});
             addCashPosition(db(), {.ID = 2, .NaglDokID = 2, .Kwota = 100});
         },
         "0.0000"},
        {"a cash document of another till",
         [this] {
             addCashHeader(db(), {.ID = 1, .TypDok = 9, .Data = DT("2024-03-05 09:00"), .KasaID = 2});
             addCashPosition(db(), {.ID = 1, .NaglDokID = 1, .Kwota = 5000});
         },
         "0.0000"},
        {"transfers in and out",
         [this] {
             // Till 1 receives 100.50 and gives 40, which leaves 60.50; the direction depends on
             // which of the two columns names the till.
             exec(QStringLiteral("insert into przesmk (id, data, nrdok, kasaidod, kasaiddo, kwota) values "
                                   "(1, '2024-03-05 11:00', 'MK/1', 2, 1, 100.50), "
                                   "(2, '2024-03-05 12:00', 'MK/2', 1, 2, 40)"));
         },
         "60.5000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties what the case before left, payments and positions ahead of their headers, so
        // that no row is left pointing at a deleted one.
        exec(QStringLiteral("delete from fpldok; delete from pozdokrozch; delete from nagldokrozch; "
                            "delete from pozdokkasa; delete from nagldokkasa; delete from przesmk"));
        c.fixture();
        EXPECT_EQ(przeplywy().toDecimalString(4).toStdString(), c.expected);
    }
}

TEST_F(TeKasaTest, FindsTillsByIdAndByNameWithoutBlanksButWithLetterCase)
{
    cash::TeKasa k(db(), env);
    EXPECT_FALSE(k.PobierzWgID(99));
    EXPECT_EQ(k.GetID(), 0);
    EXPECT_TRUE(k.PobierzWgID(2));
    EXPECT_EQ(k.Nazwa(), QStringLiteral("Sejf"));

    cash::TeKasa n(db(), env);
    // Blanks are ignored wherever they stand: " Ka sa1 " and "Kasa 1" both come down to "Kasa1".
    EXPECT_TRUE(n.PobierzWgNazwy(QStringLiteral(" Ka sa1 ")));
    EXPECT_EQ(n.GetID(), 1);
    cash::TeKasa c(db(), env);
    // Letter case counts in this lookup, while Zapisz() does find a till whose name differs only
    // in case. After the miss the id is still 0.
    EXPECT_FALSE(c.PobierzWgNazwy(QStringLiteral("KASA 1")));
    EXPECT_EQ(c.GetID(), 0);

    // The name is kept trimmed.
    c.SetNazwa(QStringLiteral("  Nowa  "));
    EXPECT_EQ(c.Nazwa(), QStringLiteral("Nowa"));
}

TEST_F(TeKasaTest, KeepOpenReadsTheTillsOnceUntilTurnedOff)
{
    cash::TeKasa k(db(), env);
    // Turning it on reads the tills at once, before any lookup: the till inserted right after is
    // not found until the setting is turned off.
    k.SetKeepOpen(true);
    exec(QStringLiteral("insert into kasa (id, nazwa, kwota) values (3, 'Trzecia', 0)"));
    EXPECT_FALSE(k.PobierzWgID(3));
    k.SetKeepOpen(false);
    EXPECT_TRUE(k.PobierzWgID(3));
}

TEST_F(TeKasaTest, SavingFindsTheTillByIdOrNameAndNeverTouchesAnotherTill)
{
    // By id: renamed.
    auto k = kasa(1);
    k->SetNazwa(QStringLiteral("Kasa główna"));
    EXPECT_TRUE(k->Zapisz());
    EXPECT_EQ(rows("select id, nazwa from kasa order by id"), "1 Kasa główna | 2 Sejf");

    // An id no till has: nothing changes.
    cash::TeKasa obca(db(), env);
    // A non-zero id alone decides. The name given here belongs to till 2, but it is not tried as a
    // second way, so that till stays as it is.
    obca.SetID(55);
    obca.SetNazwa(QStringLiteral("Sejf"));
    EXPECT_FALSE(obca.Zapisz());
    EXPECT_EQ(obca.GetID(), 55);
    EXPECT_EQ(rows("select id, nazwa from kasa order by id"), "1 Kasa główna | 2 Sejf");

    // Id 0: the till of that name in another letter case is edited.
    cash::TeKasa wgNazwy(db(), env);
    wgNazwy.SetNazwa(QStringLiteral("SEJF"));
    EXPECT_TRUE(wgNazwy.Zapisz());
    EXPECT_EQ(wgNazwy.GetID(), 2);
    EXPECT_EQ(rows("select id, nazwa from kasa order by id"), "1 Kasa główna | 2 SEJF");

    // Id 0 and a new name: a new till with its id read back.
    cash::TeKasa nowa(db(), env);
    nowa.SetNazwa(QStringLiteral("Stacja 2"));
    EXPECT_TRUE(nowa.Zapisz());
    // The two first tills hold ids 1 and 2 and the sequence stands behind them, so a larger id
    // proves a new row whose number came back into the object.
    EXPECT_GT(nowa.GetID(), 2);
    EXPECT_EQ(rows(QStringLiteral("select nazwa, kwota from kasa where id = %1").arg(nowa.GetID())), "Stacja 2 0");

    // A till without a name is one till too.
    cash::TeKasa bez(db(), env);
    // The first save inserts a till with an empty name and the second finds that one, hence the
    // equal ids; an empty name does not make a new till each time.
    EXPECT_TRUE(bez.Zapisz());
    cash::TeKasa bez2(db(), env);
    EXPECT_TRUE(bez2.Zapisz());
    EXPECT_EQ(bez2.GetID(), bez.GetID());
}

TEST_F(TeKasaTest, FirstReportCoversAnEmptyPeriodAndTheNextStartsWhereItEnded)
{
    dokument(10, 1, 0, 0, "12.34", "2024-03-05 10:00");
    // The batches at 4.30 add up to 10 + 5 = 15 in one row, the used-up one at 4.40 still gives a
    // row of 0, and the fourth belongs to till 2 and must not appear.
    exec(QStringLiteral("insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid) values "
                        "(1, '2024-03-01', 1, 4.30, 10, 10, 1), (2, '2024-03-02', 1, 4.30, 5, 5, 1), "
                        "(3, '2024-03-02', 1, 4.40, 5, 0, 1), (4, '2024-03-02', 2, 4.00, 7, 7, 2)"));
    auto k = kasa(1);
    ASSERT_TRUE(k->RunRaport(false, false, 0));
    // The period ends one second after the clock and, for a first report, starts one second after
    // that end. It is therefore empty, and the invoice of 10:00 the same day adds nothing to the
    // cash.
    EXPECT_EQ(rows("select to_char(dataod, 'YYYY-MM-DD HH24:MI:SS'), to_char(datado, 'YYYY-MM-DD HH24:MI:SS'), "
                   "gotowka, uzytkownikid, kasaid, stan, nrdok <> '' from naglrapkas"),
              "2024-03-05 14:07:11 2024-03-05 14:07:10 0.00 7 1 0 true");
    // The report's number comes from the numbering of kind 37.
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 37"), "1");
    // One row per currency and rate of the till, an empty batch's too.
    EXPECT_EQ(rows("select walutaid, kurs, ilosc from pozrapkaswal p join naglrapkas n using (naglrapkasid) "
                   "order by walutaid, kurs"),
              "1 4.3 15.0000 | 1 4.4 0.0000");

    // The next one starts at that DataDo and counts what came since.
    clock.setNow(QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
    dokument(11, 1, 0, 0, "20", "2024-03-05 18:00", 1, "D/2");
    // The second report adds the 20 of the evening to the stored 0.00; the 12.34 lies before its
    // start and stays out of this one too. It is booked on user 3, who was passed in, not on the
    // logged-in 7.
    ASSERT_TRUE(k->RunRaport(false, false, 3));
    EXPECT_EQ(rows("select to_char(dataod, 'YYYY-MM-DD HH24:MI:SS'), to_char(datado, 'YYYY-MM-DD HH24:MI:SS'), "
                   "gotowka, uzytkownikid from naglrapkas order by naglrapkasid"),
              "2024-03-05 14:07:11 2024-03-05 14:07:10 0.00 7 | "
              "2024-03-05 14:07:10 2024-03-06 08:00:01 20.00 3");
    EXPECT_EQ(rows("select count(distinct nrdok) from naglrapkas"), "2");
}

// A report needs a user, passed in or logged in, and a till that was found. Without either it is
// refused before any question, which the empty list of texts proves.
TEST_F(TeKasaTest, ReportIsRefusedWithoutUserOrTillAndWhenTheQuestionIsDeclined)
{
    ScriptedPrompt p;
    loggedIn = 0;
    auto k = kasa(1);
    EXPECT_FALSE(k->RunRaport(true, true, 0));
    cash::TeKasa bezKasy(db(), env);
    EXPECT_FALSE(bezKasy.RunRaport(true, true, 5));
    EXPECT_TRUE(p.texts.isEmpty());

    p.answers = {Prompt::No};
    // The two flags together turn on the question and the printout; with both false the other
    // tests need no scripted answers. Declining leaves neither a stored row nor a print.
    EXPECT_FALSE(k->RunRaport(true, true, 5));
    EXPECT_EQ(p.texts, QStringList{QStringLiteral("Czy wykonać raport kasowy dla kasy Kasa 1?")});
    EXPECT_EQ(p.captions, QStringList{QString()});
    EXPECT_EQ(rows("select count(*) from naglrapkas"), "0");
    EXPECT_TRUE(printed.isEmpty());

    p.answers = {Prompt::Yes};
    EXPECT_TRUE(k->RunRaport(true, true, 5));
    ASSERT_EQ(printed.size(), 1);
    // The id handed to the printer must be that of the header just written, not 0 and not the
    // user's number.
    EXPECT_EQ(rows(QStringLiteral("select naglrapkasid = %1 from naglrapkas").arg(printed[0].ID)), "true");
}

TEST_F(TeKasaTest, ReportJoinsTheCallersTransaction)
{
    auto k = kasa(1);
    {
        auto tx = db::Transaction::begin(db());
        // Inside an open transaction the report must not commit by itself: it is still open
        // afterwards, and the caller's rollback takes the header away again.
        ASSERT_TRUE(k->RunRaport(false, false, 0));
        EXPECT_TRUE(db::inTransaction(db()));
        tx.rollback();
    }
    EXPECT_EQ(rows("select count(*) from naglrapkas"), "0");
    {
        auto tx = db::Transaction::begin(db());
        ASSERT_TRUE(k->RunRaport(false, false, 0));
        tx.commitOrThrow();
    }
    EXPECT_EQ(rows("select count(*) from naglrapkas"), "1");
}

TEST_F(TeKasaTest, AFailedHeaderRollsBackAndRaisesAndAFailedCurrencyRowIsLeftOut)
{
    auto k = kasa(1);
    exec(QStringLiteral("insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid) values "
                        "(1, '2024-03-01', 1, 4.30, 10, 10, 1), (2, '2024-03-01', 2, 4.00, 3, 3, 1)"));
    // Makes the row for currency 2 fail. In PostgreSQL a failed statement spoils its whole
    // transaction, so the header and the row for currency 1 survive only if the failing insert is
    // set apart from them.
    exec(QStringLiteral("alter table pozrapkaswal add constraint bez_dwojki check (walutaid <> 2)"));
    ASSERT_TRUE(k->RunRaport(false, false, 0));
    EXPECT_EQ(rows("select walutaid from pozrapkaswal"), "1");

    // "not valid" skips the check of rows already there, without which the report stored above
    // would make this statement fail. New rows are checked all the same, so the next header is
    // refused.
    exec(QStringLiteral("alter table naglrapkas add constraint bez_raportow check (kasaid <> 1) not valid"));
    EXPECT_THROW(k->RunRaport(false, false, 0), std::exception);
    EXPECT_EQ(rows("select count(*) from naglrapkas"), "1");
    // The exception must not leave a transaction open on the session, since whatever uses it next
    // would join that one unawares.
    EXPECT_FALSE(db::inTransaction(db()));
}

TEST_F(TeKasaTest, CashSinceTheLastReportAndOfTheLastThousandDays)
{
    auto k = kasa(1);
    dokument(10, 1, 0, 0, "100", "2024-02-01 10:00");
    dokument(11, 1, 0, 0, "7", "2024-03-04 10:00", 1, "D/2");
    // Without a report: from the first cash payment.
    EXPECT_EQ(k->getGotowkaOdOstRaportu().toDecimalString(2).toStdString(), "107.00");
    exec(QStringLiteral("insert into naglrapkas (naglrapkasid, kasaid, dataod, datado, gotowka) values "
                        "(1, 1, '2024-01-01', '2024-03-01', 50)"));
    // The report's stored 50 plus the 7 that came after its end. GetGotowka() pays no heed to the
    // report and adds up the payments themselves, 100 + 7.
    EXPECT_EQ(k->getGotowkaOdOstRaportu().toDecimalString(2).toStdString(), "57.00");
    EXPECT_EQ(k->GetGotowka().toDecimalString(2).toStdString(), "107.00");
    // A thousand days before this date is 2024-02-05, so the payment of February 1 falls out and
    // the one of March 4 remains.
    clock.setNow(QDateTime(QDate(2026, 11, 1), QTime(0, 0)));
    EXPECT_EQ(k->GetGotowka().toDecimalString(2).toStdString(), "7.00");
}

TEST_F(TeKasaTest, PrintingGoesByTheSettings)
{
    ScriptedPrompt p;
    auto k = kasa(1);
    EXPECT_FALSE(k->DrukujRaport(0));
    EXPECT_TRUE(printed.isEmpty());

    EXPECT_TRUE(k->DrukujRaport(4));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].ID, 4);
    EXPECT_FALSE(printed[0].KPDet || printed[0].DokDet || printed[0].MKPlusDet || printed[0].TylkoGotowka);

    // One setting switches all six detail flags together; the restriction to cash stays off either
    // way.
    global->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasoweSzczegoly"), true);
    EXPECT_TRUE(k->DrukujRaport(4));
    ASSERT_EQ(printed.size(), 2);
    const cash::TRapKasowyParams &d = printed[1];
    EXPECT_TRUE(d.KPDet && d.KWDet && d.DokDet && d.ParDet && d.MKMinusDet && d.MKPlusDet);
    EXPECT_FALSE(d.TylkoGotowka);

    // A result other than 0 is shown to the user with its number and makes the call fail. The
    // parameters are recorded even so, which is why three prints are counted at the end.
    printResult = 1;
    p.answers = {Prompt::Ok};
    EXPECT_FALSE(k->DrukujRaport(4));
    EXPECT_EQ(p.texts, QStringList{QStringLiteral("Podczas wydruku wystąpił błąd o kodzie 1")});
    EXPECT_EQ(p.captions, QStringList{QStringLiteral("Błąd")});

    // The page report, when a module offers it, takes over.
    printResult = 0;
    global->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasoweFastReport"), true);
    QList<qint32> strony;
    // With the setting on and a hook present the hook gets the report's id and the text print is
    // not called, so 'printed' stays at three.
    cash::RaportKasowyStronaHook() = [&](const QSqlDatabase &, qint32 id) { strony << id; };
    EXPECT_TRUE(k->DrukujRaport(4));
    // Whatever the hook throws must reach the caller unchanged; no message box and no fall back to
    // the text print.
    cash::RaportKasowyStronaHook() = [](const QSqlDatabase &, qint32) { throw std::runtime_error("brak wzorca"); };
    EXPECT_THROW(k->DrukujRaport(5), std::runtime_error);
    // The hook belongs to the whole program, so it is cleared before the test ends and later tests
    // print as text again.
    cash::RaportKasowyStronaHook() = {};
    EXPECT_EQ(strony, QList<qint32>{4});
    EXPECT_EQ(printed.size(), 3);
}

TEST_F(TeKasaTest, StartMakesTheWorkstationsTillAndTheSafesAndLoginFollowsTheCashier)
{
    local->WriteString(QStringLiteral("Siec"), QStringLiteral("NazwaKasy"), QStringLiteral("Stanowisko 3"));
    global->WriteString(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Sejf"), QStringLiteral("Sejf"));
    // No till is called "Stanowisko 3" yet, so starting adds one; the safe's name matches till 2,
    // which is taken as it is. That makes three tills, and a second start must leave it at three.
    ASSERT_TRUE(cash::InitKasa(db(), *global, *local, env));
    ASSERT_NE(cash::eKasaInstance(), nullptr);
    EXPECT_EQ(rows(QStringLiteral("select nazwa from kasa where id = %1").arg(cash::eKasaGetID())), "Stanowisko 3");
    // The current till and the workstation's must be two objects, not two pointers to one, even
    // though both stand for the same row at this point.
    EXPECT_NE(cash::eKasaInstance(), cash::KasyProgramu().stanowisko.get());
    ASSERT_NE(cash::eKasaSejfInstance(), nullptr);
    EXPECT_EQ(cash::eKasaSejfInstance()->GetID(), 2);

    // Started again: the till is found, not made twice.
    ASSERT_TRUE(cash::InitKasa(db(), *global, *local, env));
    EXPECT_EQ(rows("select count(*) from kasa"), "3");

    TRecUzytkownikDesc u;
    u.ID = 5;
    u.KasaID = 1;
    cash::UstawKaseKasjera(db(), *local, u, env);
    EXPECT_EQ(cash::eKasaGetID(), 1);
    cash::ZwolnijKaseKasjera();
    EXPECT_EQ(cash::eKasaInstance(), nullptr);

    // A till the user lacks: the workstation's by name.
    u.KasaID = 77;
    cash::UstawKaseKasjera(db(), *local, u, env);
    EXPECT_EQ(cash::eKasaInstance()->Nazwa(), QStringLiteral("Stanowisko 3"));
}

// The table does hold a till named Sejf, but the setting that names the safe is not written here,
// and the setting alone decides.
TEST_F(TeKasaTest, WithoutASafeThereIsNoSafesTill)
{
    ASSERT_TRUE(cash::InitKasa(db(), *global, *local, env));
    EXPECT_EQ(cash::eKasaSejfInstance(), nullptr);
}

TEST_F(TeKasaTest, LogoutAsksForTheReportOfTheCurrentTillAndPrintsIt)
{
    ScriptedPrompt p;
    ASSERT_TRUE(cash::InitKasa(db(), *global, *local, env));
    // Turns the current till into till 1 in place, without saving, so the question names a till
    // whose row is known.
    cash::eKasaInstance()->SetNazwa(QStringLiteral("Kasa 1"));
    cash::eKasaInstance()->SetID(1);
    TRecUzytkownikDesc u;
    u.ID = 9;
    p.answers = {Prompt::Yes};
    cash::RaportKasowyPrzyWylogowaniu(u);
    EXPECT_EQ(p.texts, QStringList{QStringLiteral("Czy wykonać raport kasowy dla kasy Kasa 1?")});
    // The report is booked on the user passed at logout, 9, and not on the logged-in 7 that the
    // environment would give.
    EXPECT_EQ(rows("select kasaid, uzytkownikid from naglrapkas"), "1 9");
    EXPECT_EQ(printed.size(), 1);

    // Without a current till nothing is asked.
    cash::ZwolnijKaseKasjera();
    cash::RaportKasowyPrzyWylogowaniu(u);
    EXPECT_EQ(p.texts.size(), 1);
}

TEST_F(TeKasaTest, ThePrintoutGoesToTheTemplatePrinterAndItsCodeIsShown)
{
    exec(QStringLiteral("insert into naglrapkas (naglrapkasid, kasaid, dataod, datado, gotowka, nrdok) values "
                        "(4, 1, '2024-03-01 00:00', '2024-03-05 00:00', 0, 'RK/4')"));
    env.drukujTekst = {};
    ScriptedPrompt p;
    // Without the template printer the code is -2.
    p.answers = {Prompt::Ok};
    // kasa() is called after the print function was emptied, so the new object gets the changed
    // environment and goes to the template printer, whose manager is not running yet.
    EXPECT_FALSE(kasa(1)->DrukujRaport(4));
    EXPECT_EQ(p.texts, QStringList{QStringLiteral("Podczas wydruku wystąpił błąd o kodzie -2")});

    struct Drukarka : IPrintFactory
    {
        bool Print(const QString &, const QString &fileName, bool, int copies, const QString &title) override
        {
            // The print file is read during the call, so the test does not depend on how long it
            // is kept. Latin-1 is enough, as the texts looked for are plain ASCII.
            QFile f(fileName);
            if (f.open(QIODevice::ReadOnly))
                wydruki << QStringLiteral("[%1 %2]\n").arg(copies).arg(title) + QString::fromLatin1(f.readAll());
            return true;
        }
        QStringList wydruki;
    } drukarka;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    IPrintFactory *poprzednia = PrintFactory();
    SetPrintFactory(&drukarka);
    EXPECT_TRUE(kasa(1)->DrukujRaport(4));
    // The factory is set for the whole program while 'drukarka' lives on this test's stack, so the
    // former one must be back before the test returns.
    SetPrintFactory(poprzednia);
    DonePrintManager();
    // Still the one message from the first attempt: a print that succeeds shows nothing.
    EXPECT_EQ(p.texts.size(), 1);
    ASSERT_EQ(drukarka.wydruki.size(), 1);
    EXPECT_TRUE(drukarka.wydruki[0].startsWith(QStringLiteral("[1 RapKasowy]"))) << drukarka.wydruki[0].toStdString();
    EXPECT_TRUE(drukarka.wydruki[0].contains(QStringLiteral("RAPORT KASOWY NR RK/4"))) << drukarka.wydruki[0].toStdString();
}
