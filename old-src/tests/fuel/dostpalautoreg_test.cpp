/*
 * Exercises the automatic-delivery settings and run state against a real database, through the
 * store class and the free functions that consult a registered store. Stores built in one test
 * share the fixture's database and global accessor, so a value written through one can be checked
 * through another or by SQL. Configuration is seeded through the global accessor, while run state
 * goes through the store's own setters. Within a test the order of steps matters, because later
 * expectations rest on values left by earlier ones.
 */
#include "fuel/dostpalautoreg.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourtfixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vask::test {

using namespace vask::fuel;

class DostPalAutoRegTest : public ForecourtTest
{
protected:
    void SetUp() override
    {
        ForecourtTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Old logs go first because a later test counts marks in them. The folder and file name
        // are joined without a separator, so the folder path must end with one.
        for (const QString &f : QDir(GetLogFolder()).entryList({QStringLiteral("DostPalAuto*")}, QDir::Files))
            QFile::remove(GetLogFolder() + f);
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    }
    // Each call builds a separate store over the same database. The environment keeps a pointer to
    // the fixture's clock and a lambda that captures the fixture, so a store must not outlive the
    // test.
    std::unique_ptr<TdmDostPalAutomatReg> store(bool host = false, QString komputer = QStringLiteral("kasa1"))
    {
        TDostPalAutoRegEnv env;
        env.settings = std::make_shared<FixedSession>(db());
        env.global = [this] { return global.get(); };
        env.clock = &clock;
        // Captured by value because the store may ask for the name after this function has
        // returned and its parameter is gone.
        env.komputer = [komputer] { return komputer; };
        auto s = std::make_unique<TdmDostPalAutomatReg>(db(), env);
        s->Uruchomiony_w_VaskDostawaPaliwaAutomat = host;
        return s;
    }
    // A missing result becomes an empty QVariant and reads as 0, the same as a stored zero.
    qint64 scalar(const QString &sql) { return db::SqlQuery::scalar(db(), sql).value_or(QVariant()).toLongLong(); }

    std::unique_ptr<TRegAccess> global;
};

TEST_F(DostPalAutoRegTest, ConfigurationDefaultsAndBounds)
{
    auto s = store();
    struct Case
    {
        std::optional<qint32> stored;
        qint32 read;
    };
    // The missing case must come first, since nothing deletes the value afterwards. A stored 3 is
    // raised to the minimum of 10, while 10 and 30 pass unchanged. The last case leaves 30 stored
    // for the check after WriteDefRegValues.
    for (const Case c : {Case{std::nullopt, 60}, Case{3, 10}, Case{10, 10}, Case{30, 30}}) {
        if (c.stored)
            global->WriteInteger(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("IleMinBezZwrostuStanu"), *c.stored);
        EXPECT_EQ(s->IleMinBezZwrostuStanu(), c.read);
    }
    // The probe period: missing, 5 is written and used; 0 is kept (monitoring off).
    EXPECT_EQ(s->evCoIleSprDostawyMin(), 5);
    // Shows that the read above stored its default and did not merely return it.
    EXPECT_TRUE(s->Reg().ValueExists(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("CoIleSprDostawyMin")));
    s->Reg().WriteInteger(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("CoIleSprDostawyMin"), 0);
    EXPECT_EQ(s->evCoIleSprDostawyMin(), 0);
    // The run state lives under the shared pseudo-user, seen by another store.
    EXPECT_EQ(s->Reg().pDefaultPath(), QStringLiteral("\\USERS\\DostawaPaliwaDane"));

    EXPECT_EQ(s->ReadPrintPath(), QStringLiteral("c:\\vask\\RaportyDostaw\\"));
    EXPECT_EQ(global->ReadString(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("SciezkaDoRaportow"), QString()),
              QStringLiteral("c:\\vask\\RaportyDostaw\\"));
    EXPECT_TRUE(s->MoznaEdytowacIlosciDostawy());
    EXPECT_FALSE(s->DostawaLiczonaWgTankArch());
    EXPECT_TRUE(global->ValueExists(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("DostObliczanaWgTankArch")));
    s->WriteDefRegValues();
    EXPECT_EQ(global->ReadInteger(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("ZamkniecieDostawyPoCzasieMin"), 0), 720);
    EXPECT_EQ(s->IleMinBezZwrostuStanu(), 30); // stored 30 earlier: not overwritten
    EXPECT_FALSE(s->DostawaPaliwaAutomat_ON());

    // Without a global accessor.
    TDostPalAutoRegEnv env;
    env.settings = std::make_shared<FixedSession>(db());
    env.global = [] { return nullptr; };
    // With a null accessor the edit permission is refused, although the same question answered
    // true above by default.
    TdmDostPalAutomatReg bez(db(), env);
    EXPECT_FALSE(bez.DostawaPaliwaAutomat_ON());
    EXPECT_FALSE(bez.MoznaEdytowacIlosciDostawy());
    EXPECT_FALSE(bez.MoznaKasowcPozDostawy());
}

TEST_F(DostPalAutoRegTest, ValuesRoundTripAndTheRetryCounterAdds)
{
    // Two stores, so that what b reads has to come from the shared state and not from a's memory.
    auto a = store();
    auto b = store();
    EXPECT_EQ(a->NaglOdczytyLicznikowID_OD(), -1);
    EXPECT_EQ(a->Status(), TDostPalAuto_Status::dpasNone);
    a->SetStatus(TDostPalAuto_Status::dpasRunning);
    a->SetNextOperacja(TDostPalAuto_Operacja::dpaCzekaNaSprzedazTankowan_Begin);
    a->SetWlascicielDostawy(QStringLiteral("Kasa2"));
    a->SetOstStanZB(3, 123456);
    EXPECT_EQ(b->Status(), TDostPalAuto_Status::dpasRunning);
    EXPECT_EQ(b->NextOperacja(), TDostPalAuto_Operacja::dpaCzekaNaSprzedazTankowan_Begin);
    EXPECT_EQ(b->WlascicielDostawy(), QStringLiteral("KASA2"));
    EXPECT_EQ(b->GetOstStabZB(3), 123456);
    EXPECT_EQ(b->GetOstStabZB(4), 0);
    // A nonzero argument is added to the counter and zero clears it: 0 + 1 + 2 gives 3, then 0
    // gives 0.
    a->SetIleByloPowtorzenOdczytow(1);
    a->SetIleByloPowtorzenOdczytow(2);
    EXPECT_EQ(b->IleByloPowtorzenOdczytow(), 3);
    a->SetIleByloPowtorzenOdczytow(0);
    EXPECT_EQ(b->IleByloPowtorzenOdczytow(), 0);
    EXPECT_EQ(b->OstZmianaStanowZB(), clock.now()); // missing: now

    // Another computer may not start while a run exists or it owns one.
    EXPECT_FALSE(store(false, QStringLiteral("kasa2"))->CzyMoznaRozpoczacNowaDostawe());
    // The owner is still KASA2 here. With the status cleared, kasa2 may start although its name is
    // given in lower case, and kasa1 is refused because the owner is another computer.
    a->SetStatus(TDostPalAuto_Status::dpasNone);
    EXPECT_TRUE(store(false, QStringLiteral("kasa2"))->CzyMoznaRozpoczacNowaDostawe());
    EXPECT_FALSE(store(false, QStringLiteral("kasa1"))->CzyMoznaRozpoczacNowaDostawe());

    EXPECT_EQ(OpisStatusu(TDostPalAuto_Status::dpasNone), QStringLiteral("-"));
    EXPECT_EQ(OpisStatusu(TDostPalAuto_Status::dpasFinishFail), QStringLiteral("Dostawa zakończona z błędami."));
    EXPECT_EQ(OpisOperacji(TDostPalAuto_Operacja::dpaCzekaNaSprzedazTankowan_End),
              QStringLiteral("Czeka na rozliczenie tankowań"));
    EXPECT_EQ(OpisOperacji(TDostPalAuto_Operacja::dpaTrybNocny_End), QStringLiteral("Zmiana na tryb nocny"));
}

TEST_F(DostPalAutoRegTest, TheRunRecordIsKeptOnlyByTheHost)
{
    auto office = store(false);
    // With the host flag off, NewRec creates no row and leaves the current id at 0.
    office->NewRec();
    office->SetStatus(TDostPalAuto_Status::dpasRunning);
    EXPECT_EQ(office->AktualnaDostawaID(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from autodostpal")), 0);

    auto host = store(true);
    // Set before the row exists, yet the row must hold KASA1 below, so the owner has to be carried
    // over from the run state.
    host->SetWlascicielDostawy(QStringLiteral("kasa1"));
    host->NewRec();
    const qint32 id = host->AktualnaDostawaID();
    // Fatal, because the queries below look the row up by this id.
    ASSERT_GT(id, 0);
    host->SetDataRozpoczecia(QDateTime(QDate(2024, 3, 5), QTime(7, 9)));
    host->SetStatus(TDostPalAuto_Status::dpasRunning);
    host->SetNaglOdczytyZbiornikowID_OD(77);
    db::SqlQuery q(db(), QStringLiteral("select status, naglodczytyzbiornikowid_od, datarozpoczecia, wlascicieldostawy "
                                        "from autodostpal where autodostpalid = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 1);
    EXPECT_EQ(q.integer(1), 77);
    EXPECT_EQ(q.dateTime(2), QDateTime(QDate(2024, 3, 5), QTime(7, 9)));
    EXPECT_EQ(q.text(3), QStringLiteral("KASA1"));

    // A dispenser snapshot of the run.
    exec(QStringLiteral("insert into dispstate (dispid, state, wazid, poztowid, ilosc, kwota) values "
                        "(1, 2, 3, 501, 1500, 990), (2, 1, 0, 0, 0, 0)"));
    // The true argument marks the rows as poczatek = 1. Both dispensers are summed: 1500 + 0 =
    // 1500.
    host->ZapiszMigawkeStanyDystr(true);
    EXPECT_EQ(scalar(QStringLiteral("select sum(ilosc) from autodostpaldispstate where poczatek = 1 and autodostpalid = %1").arg(id)),
              1500);

    // Reset with a current run marks it cancelled and clears the state.
    host->SetZadanieZakonczeniaDost(true);
    host->Reset();
    EXPECT_EQ(scalar(QStringLiteral("select status from autodostpal where autodostpalid = %1").arg(id)), 4);
    EXPECT_EQ(host->AktualnaDostawaID(), 0);
    EXPECT_EQ(host->Status(), TDostPalAuto_Status::dpasNone);
    EXPECT_EQ(host->NaglOdczytyZbiornikowID_OD(), 0);
    EXPECT_FALSE(host->ZadanieZakonczeniaDost());
    EXPECT_TRUE(host->WlascicielDostawy().isEmpty());
    // Accepts either an invalid date or one no later than the year 1900 as "not set".
    EXPECT_FALSE(host->DataRozpoczecia().isValid() && host->DataRozpoczecia().date().year() > 1900);
    EXPECT_EQ(logText(QStringLiteral("DostPalAuto")).count(QStringLiteral(" -- Reset --")), 2);
}

TEST_F(DostPalAutoRegTest, EntryRoutinesAnswerFalseOnFailure)
{
    auto s = store();
    // The free functions work on this registered raw pointer, so the store must stay alive until
    // another one, or null, is registered.
    SetDostPalAutomatReg(s.get());
    EXPECT_FALSE(CzyTrwaDostawaPaliwaAutomat());
    s->SetStatus(TDostPalAuto_Status::dpasFinishOK); // finished, not yet reset: still shown
    EXPECT_TRUE(CzyTrwaDostawaPaliwaAutomat());
    global->WriteBool(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("DostawaWlaczona"), true);
    EXPECT_TRUE(CzyDostawaPaliwaAutomatON());
    // The status bar asks only when the main form found the delivery switched on.
    EXPECT_FALSE(DostawaWTokuNaPasku());
    // The startup check sees the delivery switched on and enables the status bar query, which
    // answered false just before with the same stored values.
    SprawdzDostaweAutomatPrzyStarcie();
    EXPECT_TRUE(DostawaWTokuNaPasku());

    // A broken connection.
    QSqlDatabase broken = QSqlDatabase::cloneDatabase(db(), QStringLiteral("dostpal-broken"));
    {
        TDostPalAutoRegEnv env;
        env.settings = std::make_shared<FixedSession>(broken);
        env.global = [] { return nullptr; };
        TdmDostPalAutomatReg b(broken, env);
        SetDostPalAutomatReg(&b);
        EXPECT_FALSE(CzyTrwaDostawaPaliwaAutomat());
        EXPECT_FALSE(CzyDostawaPaliwaAutomatON());
        EXPECT_FALSE(DostawaWTokuNaPasku());
        // No result to compare: the call must simply return, as an escaping exception would fail
        // the test.
        SprawdzDostaweAutomatPrzyStarcie();
        // Unregistered before b is destroyed, so no dangling pointer stays behind.
        SetDostPalAutomatReg(nullptr);
    }
    // Qt expects no live handle when a connection is removed, so this last local one is emptied
    // first.
    broken = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("dostpal-broken"));
}

} // namespace vask::test
