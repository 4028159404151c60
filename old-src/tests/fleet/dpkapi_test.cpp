// The route-card bridge against a stand-in library built beside the tests,
// on a throwaway database: loading only from a trusted absolute path, the
// card check, texts cut to 100 bytes, the queue's key, sending the queue
// with a refusal and with rows locked elsewhere, and the settings action.

#include "fleet/dpkapi.h"

#include "db/sql/sqlquery.h"

#include "flotatest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vask::fleet {
namespace {

// The stand-in's controls, from the same loaded copy the bridge uses.
struct Stub
{
    explicit Stub(void *h) : handle(h) {}
    template <class F>
    F f(const char *name) const
    {
        // F has to match the C function's real signature, because dlsym gives only an address and
        // nothing checks the cast.
        return reinterpret_cast<F>(::dlsym(handle, name));
    }
    void reset(std::vector<int16_t> wyniki = {}) const
    {
        f<void (*)(const int16_t *, int)>("DpkStubReset")(wyniki.data(), int(wyniki.size()));
    }
    int ustawienia() const { return f<int (*)()>("DpkStubUstawienia")(); }
    int karty() const { return f<int (*)()>("DpkStubKarty")(); }
    std::string karta(int i) const { return f<const char *(*)(int)>("DpkStubKarta")(i); }
    std::string data() const { return f<const char *(*)()>("DpkStubData")(); }
    std::string czas() const { return f<const char *(*)()>("DpkStubCzas")(); }
    void *handle;
};

class DPKTest : public test::FleetTest
{
protected:
    void SetUp() override
    {
        FleetTest::SetUp();
        // Made after the base SetUp, because the bridge needs the open database.
        dpk.emplace(db());
        dpk->SciezkaBiblioteki = QStringLiteral(VASK_DPK_STUB);
        // The library must belong to this user; the running user is the expected owner of a file
        // built beside the tests.
        dpk->Wlasciciel = ::geteuid();
        dpk->Log = [this](const QString &t) { log << t; };
        // Opening a file that is already loaded gives the same copy, so counters raised through
        // the bridge can be read through this handle.
        handle = ::dlopen(VASK_DPK_STUB, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        stub.emplace(handle);
        stub->reset();
    }
    void TearDown() override
    {
        // The bridge goes first, while both the library and the database are still there; only
        // then are the handle and the base fixture released.
        dpk.reset();
        if (handle)
            ::dlclose(handle);
        FleetTest::TearDown();
    }
    int kolejka() { return db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from dpk_queue"))->toInt(); }
    std::optional<TDPKAPI> dpk;
    void *handle = nullptr;
    std::optional<Stub> stub;
    QStringList log;
};

TEST_F(DPKTest, TheLibraryLoadsOnlyFromATrustedAbsolutePath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A copy in a temporary folder, so its permissions can be changed without touching the built
    // library.
    const QString kopia = dir.filePath(QStringLiteral("libFuelEI.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VASK_DPK_STUB), kopia));
    // Empty permissions mean that the file's mode is left alone. The last row gives the group
    // write access, which is enough for a refusal even though the path is absolute and the owner
    // is right.
    const struct
    {
        const char *why;
        QString sciezka;
        QFile::Permissions prawa;
    } odmowy[] = {
        {"a bare name", QStringLiteral("libFuelEI.so"), {}},
        {"a folder, not a file", dir.path(), {}},
        {"a missing file", dir.filePath(QStringLiteral("brak.so")), {}},
        {"written by others", kopia, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup},
    };
    for (const auto &c : odmowy) {
        SCOPED_TRACE(c.why);
        log.clear();
        if (c.prawa)
            QFile::setPermissions(kopia, c.prawa);
        TDPKAPI d(db());
        d.SciezkaBiblioteki = c.sciezka;
        d.Wlasciciel = ::geteuid();
        d.Log = [this](const QString &t) { log << t; };
        d.LoadDPKAPILibrary();
        EXPECT_FALSE(d.Zaladowana());
        // Each refusal writes exactly one line, and the log is cleared at the start of each round
        // to keep that count exact.
        ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("ProcName:LoadDPKAPILibrary "))) << log[0].toStdString();
        // Nothing to call: 0, nothing sent.
        EXPECT_EQ(d.IsCardExisted(QStringLiteral("ZNANA"), {}, {}), 0);
        EXPECT_EQ(d.AddFuel({}, {}, {}, {}, 1, 0, {}, QDateTime::currentDateTime()), 0);
    }
    // Another owner than the one required.
    TDPKAPI d(db());
    d.SciezkaBiblioteki = QStringLiteral(VASK_DPK_STUB);
    // The path is the one that loads in the other tests, so the owner is the only reason left to
    // refuse it.
    d.Wlasciciel = ::geteuid() + 1;
    d.Log = [this](const QString &t) { log << t; };
    d.LoadDPKAPILibrary();
    EXPECT_FALSE(d.Zaladowana());
    EXPECT_EQ(stub->karty(), 0);
}

TEST_F(DPKTest, CardCheckAndFuellingReachTheLibraryWithTextsCutTo100Bytes)
{
    dpk->LoadDPKAPILibrary();
    ASSERT_TRUE(dpk->Zaladowana()) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
    // Answer 1 is a known card and logs nothing. Any other answer is passed on to the caller and
    // logged with the expected and received values, as the 2 below shows.
    EXPECT_EQ(dpk->IsCardExisted(QStringLiteral("ZNANA"), QStringLiteral("K1"), QStringLiteral("A1")), 1);
    EXPECT_EQ(dpk->IsCardExisted(QStringLiteral("INNA"), QStringLiteral("K1"), QStringLiteral("A1")), 2);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], QStringLiteral("ProcName:IsCardExisted Result <> 1 2"));

    // Each of these letters takes one byte in code page 1250 but two in UTF-8, so the check for
    // 100 bytes of 0xAF shows that the text is converted first and cut afterwards.
    const QString dluga(120, u'Ż');
    EXPECT_EQ(dpk->AddFuel(QStringLiteral("ON"), dluga, {}, {}, 45.23, 1200, QStringLiteral("WZ/1"),
                           QDateTime(QDate(2026, 3, 5), QTime(7, 4))), 1);
    ASSERT_EQ(stub->karty(), 3);
    EXPECT_EQ(stub->karta(2), std::string(100, '\xAF'));   // Ż in code page 1250
    EXPECT_EQ(stub->data(), "05:03:2026");
    EXPECT_EQ(stub->czas(), "07:04");

    dpk->ShowSettings();
    EXPECT_EQ(stub->ustawienia(), 1);
    // This only prepares the timer at 120000 ms, two minutes; it is not running after the call.
    dpk->AddSendFromQueueOnTimer();
    ASSERT_NE(dpk->TimerWysylki(), nullptr);
    EXPECT_EQ(dpk->TimerWysylki()->interval(), 120000);
    EXPECT_FALSE(dpk->TimerWysylki()->isActive());
}

TEST_F(DPKTest, TheQueuesKeyCatchesUpWithRowsInsertedOtherwise)
{
    EXPECT_TRUE(dpk->IsQueueTableExisted());
    // The sequence would give 11 next, a free number, yet the highest key is 50. The added row
    // must get 51, so new rows still sort after the old ones.
    exec(QStringLiteral("insert into dpk_queue (dpk_queue_id) values (50); select setval('seq_dpk_queue', 10)"));
    dpk->AddToQueue(7, QStringLiteral("ON"), QStringLiteral("KD1"), QStringLiteral("K"), QStringLiteral("A"), 12.5, 100,
                    QStringLiteral("WZ/7"), QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
    EXPECT_EQ(rows("select dpk_queue_id, nrpoztow, nrroutecard, ilosc, dokid from dpk_queue where dokid = 7"),
              "51 ON KD1 12.5000 7");
    dpk->DeleteFromQueue(51);
    EXPECT_EQ(kolejka(), 1);
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
}

TEST_F(DPKTest, SendingStopsAtTheFirstRefusalAndLockedRowsSendNothing)
{
    dpk->LoadDPKAPILibrary();
    // Cards KD1 to KD3 enter the queue in this order, and sending follows it.
    for (int i = 1; i <= 3; ++i)
        dpk->AddToQueue(i, QStringLiteral("ON"), QStringLiteral("KD%1").arg(i), {}, {}, i, 0, QStringLiteral("WZ/%1").arg(i),
                        QDateTime(QDate(2026, 3, 5), QTime(8, i)));
    // The first row is accepted and the second refused: KD1 leaves the queue, KD2 stays and KD3 is
    // never tried, which gives two calls.
    stub->reset({1, 0});
    dpk->SendFromQueue();
    EXPECT_EQ(stub->karty(), 2);
    EXPECT_EQ(log, QStringList{QStringLiteral("ProcName:SendFromQueue.Blad AddFuelEx 0")});
    EXPECT_EQ(rows("select nrroutecard from dpk_queue order by dpk_queue_id"), "KD2 | KD3");

    // Rows locked by another program: nothing is sent, one line is logged.
    log.clear();
    stub->reset();
    QSqlDatabase inna = database().openConnection(QStringLiteral("dpk_inna"));
    {
        db::SqlQuery(inna).run(QStringLiteral("begin"));
        // The locks last until the rollback below. That rollback runs on this same thread, so
        // SendFromQueue has to give up on locked rows; waiting for them would hang the test.
        db::SqlQuery(inna).run(QStringLiteral("select * from dpk_queue for update"));
        dpk->SendFromQueue();
        db::SqlQuery(inna).run(QStringLiteral("rollback"));
    }
    EXPECT_EQ(stub->karty(), 0);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("ProcName:SendFromQueue "))) << log[0].toStdString();
    EXPECT_EQ(kolejka(), 2);

    stub->reset();
    dpk->SendFromQueue();
    EXPECT_EQ(kolejka(), 0);
}

TEST_F(DPKTest, TheSettingsActionDoesNothingWhileSwitchedOff)
{
    // Called before any bridge is set, to show that the switched-off action does not need one.
    KonfiguracjaDPK(db(), false);
    SetDPKAPI(&*dpk);
    dpk->LoadDPKAPILibrary();
    // The bridge is now set and loaded, so the switch alone keeps the settings window from
    // opening.
    KonfiguracjaDPK(db(), false);
    EXPECT_EQ(stub->ustawienia(), 0);
    KonfiguracjaDPK(db(), true);
    EXPECT_EQ(stub->ustawienia(), 1);
    // The global pointer refers to the fixture's own bridge and must be cleared before TearDown
    // destroys it.
    SetDPKAPI(nullptr);
}

} // namespace
} // namespace vask::fleet
