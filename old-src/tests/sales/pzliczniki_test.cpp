/*
 * Checks the readings of dispenser totalizers that go with a fuel delivery, from choosing the
 * nozzles to storing and reloading the values. The calls build on each other: Przygotuj creates
 * the rows, Pobierz or UstawTotal fills them, SetNaglDokPrzychID names the delivery, and Zapisz
 * writes them. Dispensers are played by a fake server that is driven from the wait hook of a
 * manual clock, so timeouts of many seconds pass without real waiting. What the module logs is
 * checked through the log files themselves.
 */
#include "sales/pzliczniki.h"

#include "core/log/debugut.h"
#include "core/util/uzytkownikdesc.h"
#include "fakedystrybutory.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::sales {
namespace {

// Fuel 1 "ON" needs readings, fuel 2 "PB" does not. Dispenser 10 (number 1)
// reports its totalizers and has ON on nozzles 1 and 2, PB on 3; dispenser
// 20 (number 2) is read by hand and has ON on nozzle 1.
class PZLicznikiTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        clock.setNow(QDate(2024, 3, 5), QTime(10, 0));
        logState = std::make_unique<ScopedLogState>(&clock);
        // log() reads all files with this prefix, so those of earlier tests have to go first.
        for (const QString &f : QDir(GetLogFolder()).entryList({QStringLiteral("DostawaPaliwaLiczniki*")}, QDir::Files))
            QFile::remove(GetLogFolder() + f);
        // The Opcje value is what separates the two fuels: ON has it and gets readings, PB has
        // none and is passed over.
        test::addGoods(db(), {.ID = 1, .Nazwa = "Olej napędowy", .TypPozTow = 1, .NazwaSkr = "ON", .Opcje = 256 + 4});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Benzyna", .TypPozTow = 1, .NazwaSkr = "PB"});
        // A nozzle is found from the fuel through its tank: zbiornik gives the tank of a fuel,
        // polzbdisp the dispenser and nozzle on that tank. Document 500 is the delivery that the
        // saved readings refer to.
        exec(QStringLiteral(
            "insert into zbiornik (id, poztowid) values (1, 1), (2, 2);"
            "insert into dispdesc (id, userdispid, iloscwezy) values (10, 1, 3), (20, 2, 1);"
            "insert into polzbdisp (id, idzb, iddisp, idwaz) values (1, 1, 10, 1), (2, 1, 10, 2), (3, 2, 10, 3), (4, 1, 20, 1);"
            "insert into nagldokprzych (id, typdok) values (500, 5)"));
        server = std::make_unique<test::FakeDispenserServer>(db(), clock);
        // The fake answers while the module waits on the clock.
        clock.onWait = [this](int) { server->serve(); };
        forecourt::TAppDisp d10;
        d10.DispID = 10;
        d10.UserDispID = 1;
        d10.IloscWezy = 3;
        // The list is by nozzle, starting with nozzle 1: two with fuel 1, then one with fuel 2, in
        // step with the polzbdisp rows above.
        d10.Paliwa = {1, 1, 2};
        forecourt::TAppDisp d20;
        d20.DispID = 20;
        d20.UserDispID = 2;
        d20.IloscWezy = 1;
        d20.Paliwa = {1};
        // Total=N sets this dispenser apart from the first one, which has no parameters. Its
        // readings are entered by hand.
        d20.Parametry = QStringLiteral("Port=3;Total=N");
        server->lista = {d10, d20};
        // Totalizers are in hundredths, so 1234567 is 12345.67. The 0 on nozzle 2 is deliberate:
        // it is the case of a reading that cannot be used.
        server->liczniki[10] = {1234567, 0, 777};
        liczniki = std::make_unique<TPZLiczniki>(db(), *server, clock);
    }
    // The module goes first because it was built on the server and the clock. The hook is cleared
    // because it captures this fixture, and the log state was given the clock's address.
    void TearDown() override
    {
        liczniki.reset();
        clock.onWait = nullptr;
        ClearUzytkownikDesc();
        logState.reset();
    }
    // Joins the text of all matching log files, so a test need not know the exact file name.
    QString log()
    {
        QString all;
        for (const QString &f : QDir(GetLogFolder()).entryList({QStringLiteral("DostawaPaliwaLiczniki*")}, QDir::Files)) {
            QFile file(GetLogFolder() + f);
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    }
    // Logs in a user with or without the right to edit readings. TearDown clears the user again,
    // as it is global.
    void uprawnienie(bool on)
    {
        TRecUzytkownikDesc u;
        u.ID = 3;
        u.Uprawnienia[38] = on ? 16 : 0;
        SetUzytkownikDesc(u);
    }

    // Members are destroyed in reverse order, so the clock outlives the objects that were given a
    // reference or pointer to it.
    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<test::FakeDispenserServer> server;
    std::unique_ptr<TPZLiczniki> liczniki;
};

TEST_F(PZLicznikiTest, AFuelWithoutTheReadingOptionPreparesNothing)
{
    // Przygotuj returns false when there is nothing to read, which covers an empty list as well as
    // a fuel that needs no readings.
    EXPECT_FALSE(liczniki->Przygotuj({2}));
    EXPECT_FALSE(liczniki->Wymagane);
    EXPECT_TRUE(liczniki->Odczyty().empty());
    EXPECT_FALSE(liczniki->Przygotuj({}));
}

TEST_F(PZLicznikiTest, EveryNozzleOfTheFuelGetsARowAutomaticOrByHand)
{
    // Fuel 1 is given twice but gets one set of rows, and the log names it once. Fuel 2 is logged
    // with it yet adds no row, which leaves two nozzles on dispenser 10 and one on dispenser 20.
    ASSERT_TRUE(liczniki->Przygotuj({1, 2, 1}));
    const auto &rows = liczniki->Odczyty();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].IDDisp, 10);
    EXPECT_EQ(rows[0].IDWaz, 1);
    EXPECT_EQ(rows[1].IDWaz, 2);
    EXPECT_EQ(rows[2].NrDisp, 2);
    EXPECT_EQ(rows[0].Opis, QStringLiteral("Olej napędowy"));
    EXPECT_EQ(StatusLicznikaTekst(rows[0].Status), QStringLiteral("automatyczny"));
    EXPECT_EQ(StatusLicznikaTekst(rows[2].Status), QStringLiteral("ręczny"));
    // A status without a name is shown as its number.
    EXPECT_EQ(StatusLicznikaTekst(7), QStringLiteral("7"));
    EXPECT_TRUE(log().contains(QStringLiteral("Dostawa dla PoztowID: 1,2")));

    // One dispenser in state 2 is enough for a yes, and state 0 is not refuelling.
    server->stany[10] = 2;
    EXPECT_TRUE(liczniki->CzyJakisDystrybutorTankuje());
    server->stany[10] = 0;
    EXPECT_FALSE(liczniki->CzyJakisDystrybutorTankuje());
}

TEST_F(PZLicznikiTest, TheAutomaticReadingTakesTheTotalizersAndAZeroOneTurnsManual)
{
    ASSERT_TRUE(liczniki->Przygotuj({1}));
    // A row already in tmptotal for the same nozzle must not be taken for the answer: the total
    // expected is 12345.67, not 5.
    exec(QStringLiteral("insert into tmptotal (id, iddisp, idwaz, totalizerilosc) values (0, 10, 1, 5)"));
    ASSERT_TRUE(liczniki->Pobierz());
    EXPECT_TRUE(liczniki->LicznikiZostalyJuzPobrane);
    EXPECT_EQ(server->zapytania, 1); // only the dispenser that reports by itself
    const auto &rows = liczniki->Odczyty();
    EXPECT_EQ(rows[0].Total, C("12345.67"));
    // On screen the thousands are grouped with a non-breaking space and the decimals follow a
    // comma, while the log has a plain 12345.67.
    EXPECT_EQ(LicznikTekst(rows[0].Total), QStringLiteral("12") + QChar(0x00A0) + QStringLiteral("345,67"));
    EXPECT_EQ(rows[0].Status, 1);
    // Nozzle 2 was automatic after Przygotuj. Its totalizer came back as 0, so the status changes
    // to 2 and the value has to be typed in.
    EXPECT_EQ(rows[1].Status, 2);
    EXPECT_EQ(clock.waitedMs(), 1000); // 500 ms for each of the two dispensers, then the rows were there
    EXPECT_TRUE(log().contains(QStringLiteral("DYSTRYBUTORID:10 WAZID:1 Olej napędowy Licznik:12345.67")));
}

TEST_F(PZLicznikiTest, ADispenserThatDoesNotAnswerWithinTwentySecondsFailsTheReading)
{
    struct Case
    {
        const char *name;
        qint64 delayMs;
        int missing;
        bool expected;
    };
    // The limit is on the complete answer. A reply that lacks one nozzle fails just like one that
    // comes too late, even though it arrives at once.
    const Case cases[] = {
        {"answers after 19 s", 19000, 0, true},
        {"answers with a nozzle short", 0, 1, false},
        {"answers after 25 s", 25000, 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        server->opoznienieMs = k.delayMs;
        server->brakujace = k.missing;
        // The first case fills the rows and sets the flag. Each later case prepares anew and must
        // end with a zero total and the flag off, so nothing of the earlier success may remain.
        ASSERT_TRUE(liczniki->Przygotuj({1}));
        const qint64 start = clock.monotonicMs();
        EXPECT_EQ(liczniki->Pobierz(), k.expected);
        EXPECT_EQ(liczniki->LicznikiZostalyJuzPobrane, k.expected);
        // The time is taken from the manual clock. Twenty seconds is the limit, and one more is
        // allowed for the waits around it.
        EXPECT_LE(clock.monotonicMs() - start, 21000);
        if (!k.expected) {
            EXPECT_EQ(liczniki->Odczyty()[0].Total, Currency());
        }
    }
    EXPECT_TRUE(log().contains(QStringLiteral("DYSTRYBUTORID:10  Czas oczekiwania na licznik minał !!!")));
}

TEST_F(PZLicznikiTest, TheCheckNamesZeroReadingsAndEditingNeedsTheRight)
{
    ASSERT_TRUE(liczniki->Przygotuj({1}));
    // Nothing has been read yet, so two automatic rows and the manual one are all 0 and both
    // messages appear, each once, not once per row.
    EXPECT_EQ(liczniki->WeryfikacjaOK(), QStringLiteral("Liczniki pobierane automatycznie maja wartość zerową!\n"
                                                        "Uzupełnij liczniki \"ręczne\"!\n"));
    liczniki->UstawTotal(0, C("1"));
    liczniki->UstawTotal(1, C("0.4")); // rounds to 0
    liczniki->UstawTotal(2, C("5"));
    // The 1 on row 0 and the 5 on row 2 pass, so the message that remains is due to row 1 alone.
    EXPECT_EQ(liczniki->WeryfikacjaOK(), QStringLiteral("Liczniki pobierane automatycznie maja wartość zerową!\n"));
    liczniki->UstawTotal(1, C("2"));
    EXPECT_EQ(liczniki->WeryfikacjaOK(), QString());

    QString msg;
    uprawnienie(false);
    EXPECT_FALSE(liczniki->MoznaEdytowac(0, &msg));
    EXPECT_EQ(msg, QStringLiteral("Brak uprawnienia do edycji automatycznego licznika sumującego."));
    // A manual row is open to anyone until the switch below extends the need for the right to all
    // rows. The message then no longer speaks of an automatic reading.
    EXPECT_TRUE(liczniki->MoznaEdytowac(2, &msg)); // a manual one
    liczniki->EdycjaWszystkichLicznikowWymagaUprawnienia = true;
    EXPECT_FALSE(liczniki->MoznaEdytowac(2, &msg));
    EXPECT_EQ(msg, QStringLiteral("Brak uprawnienia do edycji licznika sumującego."));
    uprawnienie(true);
    EXPECT_TRUE(liczniki->MoznaEdytowac(0, &msg));
    EXPECT_TRUE(liczniki->MoznaEdytowac(2, &msg));
}

TEST_F(PZLicznikiTest, SavingWritesNewRowsOnceAndThenOnlyWhatChanged)
{
    // The check for the document comes even with no rows prepared, so readings cannot be stored
    // without the delivery they belong to.
    try {
        liczniki->Zapisz();
        FAIL() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("TPZLiczniki.Zapisz - NaglDokPrzychID = 0!"));
    }
    ASSERT_TRUE(liczniki->Przygotuj({1}));
    ASSERT_TRUE(liczniki->Pobierz());
    // Nozzle 2 answered 0 and dispenser 20 was not asked, so both need a value before saving.
    liczniki->UstawTotal(1, C("10.5"));
    liczniki->UstawTotal(2, C("99"));
    liczniki->SetNaglDokPrzychID(500);
    ASSERT_TRUE(liczniki->Zapisz());
    const std::string saved =
        rows("select dystrybutorid, dystrybutornr, wazid, licznik, stan from pz_liczniki order by dystrybutorid, wazid");
    EXPECT_EQ(saved, "10 1 1 12345.6700 1 | 10 1 2 10.5000 2 | 20 2 1 99.0000 2");
    // With the clock a minute on, a row written again would get a version_date later than its
    // creation_date. The count of 0 shows that an unchanged save leaves the rows alone.
    clock.advanceMs(60000);
    ASSERT_TRUE(liczniki->Zapisz());
    EXPECT_EQ(rows("select count(*) from pz_liczniki where version_date > creation_date"), "0");
    EXPECT_EQ(rows("select count(*) from pz_liczniki"), "3");

    liczniki->UstawTotal(2, C("100"));
    ASSERT_TRUE(liczniki->Zapisz());
    // One total changed, so one row carries a newer version_date. The old and new values go to the
    // log.
    EXPECT_EQ(rows("select dystrybutorid from pz_liczniki where version_date > creation_date"), "20");
    EXPECT_TRUE(log().contains(QStringLiteral("Edycja było:99.00 jest:100.00")));

    // Loaded again for editing, for the printout; a nozzle gone is skipped.
    TPZLiczniki inne(db(), *server, clock);
    // A second object starts with no rows and gets them from the table by the document number.
    inne.SetNaglDokPrzychID(500);
    ASSERT_TRUE(inne.Wczytaj());
    EXPECT_EQ(inne.Odczyty().size(), 3u);
    EXPECT_TRUE(inne.EdycjaZapisanych());
    exec(QStringLiteral("delete from polzbdisp where iddisp = 20"));
    // Wczytaj matches the saved rows with the nozzles that exist now, so dispenser 20 drops out.
    // OpenPZLiczniki below still returns three, because the printout shows what was saved.
    ASSERT_TRUE(inne.Wczytaj());
    EXPECT_EQ(inne.Odczyty().size(), 2u);
    EXPECT_EQ(inne.Odczyty()[1].Total, C("10.5"));
    const auto druk = inne.OpenPZLiczniki();
    ASSERT_EQ(druk.size(), 3u);
    EXPECT_EQ(druk[0].NazwaSkr, QStringLiteral("ON"));

    // The loaded object still holds the row for nozzle 2. Saving must fail when that row has
    // vanished from the table, even though no total was changed here.
    exec(QStringLiteral("delete from pz_liczniki where wazid = 2"));
    EXPECT_THROW(inne.Zapisz(), std::runtime_error);
    // Without a document number there is nothing to load, and that is an error, not an empty list.
    TPZLiczniki brak(db(), *server, clock);
    EXPECT_THROW(brak.Wczytaj(), std::runtime_error);
}

} // namespace
} // namespace vask::sales
