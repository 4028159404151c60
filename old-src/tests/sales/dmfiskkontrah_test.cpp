/*
 * Checks how a customer's data is printed as a job on a fiscal print server, with a fake server in
 * place of a real one. The fixture stores the settings and two customers, and make() builds the
 * module with a factory that hands out the fake. DrukujKontrahenta then creates the job and,
 * unless told not to wait, polls it to its end, after which the tests read the module's flags and
 * the job kept by the fake. The replies in states, result and error are copied when the factory
 * runs, so they must be set before printing. The server pointer is valid only while the module
 * that owns the fake lives; after that the call log is in lastCalls.
 */
#include "sales/dmfiskkontrah.h"

#include "../print/fakefiskserver.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <memory>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

// Leaves its call log behind when the module frees it.
struct LoggedFiskServer : test::FakeFiskServer
{
    // The list is not owned and must outlive this object, because the destructor writes to it.
    // Each freed server overwrites the log of the one before.
    explicit LoggedFiskServer(QStringList *log) : log(log) {}
    ~LoggedFiskServer() override { *log = calls; }
    QStringList *log;
};

class FiskKontrahTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // code below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        ASSERT_TRUE(reg->WriteBool(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("KontrahentNaParagonie"), true));
        // Customer 1 has a street and customer 2 has none, which covers both layouts of the
        // address line.
        test::addContractor(db(), {.ID = 1, .Nazwa = "Transport Nowak", .NIP = "5260250274", .Miejscowosc = "Warszawa",
                                   .KodPoczt = "00-950", .UlicaNumer = "Polna 3", .Poczta = "Warszawa"});
        test::addContractor(db(), {.ID = 2, .Nazwa = "Jan Kos", .NIP = "6770065406", .Miejscowosc = "Kraków",
                                   .KodPoczt = "30-001", .Poczta = "Kraków"});
    }
    // The factory notes each request in owners even when it returns no server, so an empty owners
    // proves that the module never asked for one.
    std::unique_ptr<TdmFiskKontrah> make(bool withServer = true)
    {
        return std::make_unique<TdmFiskKontrah>(db(), reg.get(), [this, withServer](bool owner) -> std::unique_ptr<IFiskServer> {
            owners.push_back(owner);
            if (!withServer)
                return nullptr;
            auto s = std::make_unique<LoggedFiskServer>(&lastCalls);
            s->nextStates = states;
            s->nextResult = result;
            s->nextError = error;
            // Taken before ownership moves to the module; a second module makes this point to its
            // own server.
            server = s.get();
            return s;
        }, clock);
    }

    std::unique_ptr<TRegAccess> reg;
    // Starts at a fixed time. The module's sleeps show up as steps of this clock.
    test::ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0))};
    std::vector<bool> owners;
    test::FakeFiskServer *server = nullptr;
    QStringList lastCalls;
    // By default a job reports two running states and then the final one.
    std::vector<qint32> states{1, 2, FiskStanZakonczony};
    qint32 result = 0;
    QString error;
};

TEST_F(FiskKontrahTest, SwitchedOffFinishesAtOnceWithoutError)
{
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("KontrahentNaParagonie"), false));
    auto m = make();
    m->DrukujKontrahenta(1, false);
    EXPECT_TRUE(m->Wydrukowany());
    EXPECT_FALSE(m->BladWydruku());
    EXPECT_FALSE(m->TrwaWydruk());
    EXPECT_TRUE(owners.empty());

    // The customer setting goes back on, so that only the station's printer switch can stop the
    // job here.
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("KontrahentNaParagonie"), true));
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("DrukarkiFiskON"), false));
    m->DrukujKontrahenta(1, false);
    EXPECT_TRUE(m->Wydrukowany());
    EXPECT_TRUE(owners.empty());
}

TEST_F(FiskKontrahTest, TextOfTheCustomerIsSentAsAReceiptJobAndFollowedToItsEnd)
{
    auto m = make();
    int waits = 0;
    // Called once for each poll that finds the job still running.
    m->SetWaitProc([&] { ++waits; });
    m->DrukujKontrahenta(2, true);
    EXPECT_EQ(owners, std::vector<bool>{true});
    EXPECT_EQ(m->Wlasciciel(), true);
    ASSERT_EQ(server->jobs.size(), 1u);
    const test::FakeFiskServer::Job &job = server->jobs.begin()->second;
    EXPECT_EQ(job.kind, FiskJobParagon);
    // No street: three lines, no break after the NIP.
    EXPECT_EQ(job.text, QStringLiteral("Jan Kos\r\n30-001 Kraków Kraków\r\n6770065406"));
    EXPECT_TRUE(job.released);
    EXPECT_EQ(waits, 2); // states 1 and 2 ran on
    EXPECT_TRUE(m->Wydrukowany());
    EXPECT_FALSE(m->BladWydruku());
    EXPECT_FALSE(m->TrwaWydruk());
    // The ID goes back to 0 once the job is released, so it cannot be released twice.
    EXPECT_EQ(m->FiskJobKontrahID(), 0);

    // With a street, the second line starts with it; without WaitProc the
    // module sleeps on its clock.
    auto n = make();
    const qint64 before = clock.monotonicMs();
    n->DrukujKontrahenta(1, false);
    EXPECT_EQ(server->jobs.begin()->second.text,
              QStringLiteral("Transport Nowak\r\nPolna 3 00-950 Warszawa Warszawa\r\n5260250274"));
    // The two running states cost 10 ms in all on the clock.
    EXPECT_EQ(clock.monotonicMs() - before, 10);
}

TEST_F(FiskKontrahTest, FailuresSetTheFlagsAndReleaseTheJob)
{
    // A final state still counts as a failure when the result is not 0, as with 5 here. State 7
    // gets the general message, and the text from the server is not used.
    struct Row { const char *name; std::vector<qint32> states; qint32 result; const char *opis; };
    const Row rows[] = {
        {"state 4", {FiskStanBlad}, 0, "papier się skończył"},
        {"done with an error code", {FiskStanZakonczony}, 5, "papier się skończył"},
        {"state 7", {7}, 0, "Błąd serwera wydruków fiskalnych."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        states = row.states;
        result = row.result;
        error = QStringLiteral("papier się skończył");
        auto m = make();
        m->DrukujKontrahenta(1, false);
        EXPECT_TRUE(m->BladWydruku());
        // Wydrukowany means that the attempt is over, not that it succeeded; callers have to read
        // BladWydruku as well.
        EXPECT_TRUE(m->Wydrukowany());
        EXPECT_FALSE(m->TrwaWydruk());
        EXPECT_EQ(m->OpisBledu(), QString::fromUtf8(row.opis));
        EXPECT_EQ(m->FiskJobKontrahID(), 0);
        EXPECT_TRUE(server->jobs.begin()->second.released);
        EXPECT_EQ(server->calls.filter(QStringLiteral("ReleaseJob")).size(), 1);
        // Frees the server too, so from here on only lastCalls may be read, not the server
        // pointer.
        m.reset(); // nothing more to release
        EXPECT_EQ(lastCalls.filter(QStringLiteral("ReleaseJob")).size(), 1);
    }
}

TEST_F(FiskKontrahTest, WithoutAServerTheErrorIsReported)
{
    auto m = make(false);
    m->DrukujKontrahenta(1, false);
    EXPECT_TRUE(m->BladWydruku());
    EXPECT_TRUE(m->Wydrukowany());
    // A factory that returns null ends the attempt with this text, not with an exception.
    EXPECT_EQ(m->OpisBledu(), QStringLiteral("Nie można znaleźć serwera wydruków fiskalnych."));
}

TEST_F(FiskKontrahTest, AJobStillHeldIsReleasedWhenTheModuleGoes)
{
    states = {1};
    auto m = make();
    // Without waiting, DrukujKontrahenta returns while the job is still in state 1 and the module
    // goes on holding its ID.
    m->CzekajNaZakonczenieWydruku = false;
    m->DrukujKontrahenta(1, false);
    EXPECT_TRUE(m->TrwaWydruk());
    EXPECT_NE(m->FiskJobKontrahID(), 0);
    // A single poll that finds the job running must neither release it nor clear the flag.
    m->SprawdzPostepKontrahenta(false);
    EXPECT_TRUE(m->TrwaWydruk());
    EXPECT_FALSE(server->jobs.begin()->second.released);
    // Read before the reset, since the module and its ID are gone afterwards.
    const QString job = QString::number(m->FiskJobKontrahID());
    m.reset();
    EXPECT_EQ(lastCalls.filter(QStringLiteral("ReleaseJob")), QStringList{QStringLiteral("ReleaseJob ") + job});
}

} // namespace
} // namespace vask::sales
