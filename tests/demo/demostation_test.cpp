// The demo station: its sales stand in the tables as the till, the terminal
// and the dispenser server leave them, so that the back office's own reads
// find them; the same seed gives the same rows; a database with documents is
// left alone unless told.

#include "demo/demostation.h"

#include "demoinvoice.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include "admin/useradmin.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/uzytkownikdesc.h"
#include "corrections/dokprzych.h"
#include "corrections/korektarozch.h"
#include "corrections/zwrotpar.h"
#include "corrections/zwrotparlisty.h"
#include "dailyreport/raportd5.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"
#include "db/schema/stationschema.h"
#include "core/ui/vxlquery.h"
#include "db/sql/sqlquery.h"
#include "db/storage/doknrgen.h"
#include "fleet/listarej.h"
#include "fleet/pojazdy.h"
#include "headoffice/dmskidqueue.h"
#include "warehouse/costs/rejestrdokkoszt.h"
#include "warehouse/rawmaterials/przegladpzsur.h"
#include "warehouse/rawmaterials/stanmagaktsur.h"
#include "warehouse/bar/barstany.h"
#include "warehouse/stockmoves/modkorstmag.h"
#include "invoicing/fakzpar.h"
#include "invoicing/viewdokrozchdata.h"
#include "loyalty/vxlpkt2.h"
#include "loyalty/vxlpkt2dok.h"
#include "purchases/receiptcorrections/korektacenydialogi.h"
#include "purchases/receiptcorrections/korektacenypz.h"
#include "purchases/receiptcorrections/korektapzdialogi.h"
#include "purchases/receiptcorrections/przegdokprzych.h"
#include "warehouse/transfers/modprzespoztow.h"
#include "purchases/orders/dostawazamowiona.h"
#include "purchases/orders/modzamowienie.h"
#include "reports/cash/przesmk.h"
#include "reports/cash/rapkontrola.h"
#include "sales/dmdokrozch.h"
#include "statements/matpz.h"
#include "statements/raprabatow.h"
#include "statements/rapprem.h"
#include "statements/sprzzak.h"
#include "seams/loyalty/vxlbony.h"
#include "tills/dmwalutaobca.h"
#include "tills/payments/fakeedformyplat.h"
#include "warehouse/stocktaking/dmremanent.h"
#include "warehouse/workorders/brzlecenia.h"
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/dmremdoc.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

using namespace vask;

namespace {

// The station most tests fill (the default options) is filled once a program
// into a template of this program's own; each such test gets a fresh copy, so
// it starts from the same rows and sees none of another test's writes.
struct SharedStation
{
    QString name = QStringLiteral("vask_demo_filled_%1").arg(QCoreApplication::applicationPid());
    bool built = false;
    demo::DemoSummary summary;
};
SharedStation &sharedStation()
{
    static SharedStation s;
    return s;
}

// Drops the program's filled template when its tests are done.
class SharedStationCleanup : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (!sharedStation().built)
            return;
        const QString conn = QStringLiteral("demo_filled_cleanup");
        {
            QSqlDatabase adm = db::openPostgres(conn, test::TestDatabase::serverParams());
            QSqlQuery q(adm);
            const QString name = test::TestDatabase::templateDatabase(sharedStation().name);
            q.exec(QStringLiteral("alter database %1 is_template false").arg(name));
            q.exec(QStringLiteral("drop database if exists %1 with (force)").arg(name));
        }
        db::closeConnection(conn);
    }
};
[[maybe_unused]] ::testing::Environment *const kSharedStationCleanup =
    ::testing::AddGlobalTestEnvironment(new SharedStationCleanup);

class DemoStationTest : public test::NewStationDatabaseTest
{
protected:
    void SetUp() override
    {
        if (!startsFilled()) {
            NewStationDatabaseTest::SetUp();
            return;
        }
        useDatabase(std::make_unique<test::TestDatabase>(sharedStation().name, [this](QSqlDatabase &db, QString *error) {
            if (!db::createStationSchema(db, error))
                return false;
            demo::DemoSummary s;
            if (!demo::FillDemoStation(db, options(), s, *error))
                return false;
            sharedStation().summary = s;
            sharedStation().built = true;
            return true;
        }));
    }
    // A test of the default station starts from a copy of the filled one.
    virtual bool startsFilled() const { return false; }
    // What the fill of the default station summed up.
    demo::DemoSummary filled() const { return sharedStation().summary; }
    demo::DemoOptions options(int days = 3, int perDay = 40, quint32 seed = 63)
    {
        demo::DemoOptions o;
        o.seed = seed;
        o.days = days;
        o.transactionsPerDay = perDay;
        o.lastDay = QDate(2026, 12, 16);
        o.clock = &clock;
        return o;
    }
    demo::DemoSummary fill(const demo::DemoOptions &o) { return fillInto(db(), o); }
    static demo::DemoSummary fillInto(const QSqlDatabase &db, const demo::DemoOptions &o)
    {
        demo::DemoSummary s;
        QString error;
        EXPECT_TRUE(demo::FillDemoStation(db, o, s, error)) << error.toStdString();
        return s;
    }
    static int count(const QSqlDatabase &db, const QString &sql)
    {
        db::SqlQuery q(db, sql);
        EXPECT_TRUE(q.exec()) << q.error().message.toStdString() << " in " << sql.toStdString();
        return q.next() ? int(q.integer(0)) : -1;
    }
    int count(const char *sql) { return count(db(), QString::fromUtf8(sql)); }

    test::ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(12, 0))};
};

class FilledStationTest : public DemoStationTest
{
protected:
    bool startsFilled() const override { return true; }
};

// Every row of the tables a fill writes, as one text per table.
QStringList digest(const QSqlDatabase &db)
{
    QStringList out;
    for (const char *t : {"poztow", "kontrahent", "auto", "zbiornik", "dispdesc", "polzbdisp", "pozmag", "nagltr",
                          "nagldokrozch", "pozdokrozch", "poztrsprz", "poztrpozmag", "fpldok", "tankarch",
                          "tankowania", "tank_tr", "nagldokprzych", "pozdokprzych", "vxlbony", "vxlpkt2karty",
                          "vxlpkt2nagrody", "vxlpktwydanie"}) {
        db::SqlQuery q(db, QStringLiteral("select md5(coalesce(string_agg(x::text, ',' order by x::text), '')) from %1 x")
                               .arg(QString::fromLatin1(t)));
        out << QString::fromLatin1(t) + QLatin1Char(' ') + (q.exec() && q.next() ? q.text(0) : q.error().message);
    }
    return out;
}

// The fill's bound: AddressSanitizer's checks about double the program's own work (32 s
// of processor time where the plain build takes 15).
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kFillBoundMs = 80000;
#else
constexpr qint64 kFillBoundMs = 40000;
#endif

// The processor time in ms of this program and of the server process of its connection, -1
// when the server's is not to be read (the tests' cluster runs on this machine).
qint64 processorMs(const QSqlDatabase &db)
{
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const qint64 own = (self.ru_utime.tv_sec + self.ru_stime.tv_sec) * 1000 +
                       (self.ru_utime.tv_usec + self.ru_stime.tv_usec) / 1000;
    db::SqlQuery q(db, QStringLiteral("select pg_backend_pid() as pid"));
    if (!q.exec() || !q.next())
        return -1;
    QFile f(QStringLiteral("/proc/%1/stat").arg(q.integer(QStringLiteral("pid"))));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // After the command's closing parenthesis the state is the first field, utime the 12th,
    // stime the 13th, in clock ticks.
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return own + (fields.at(11).toLongLong() + fields.at(12).toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

} // namespace

TEST_F(FilledStationTest, SalesStandAsTheTillTheTerminalAndTheDispenserServerWriteThem)
{
    const demo::DemoSummary s = filled();
    EXPECT_EQ(s.from, QDate(2026, 12, 14));
    EXPECT_EQ(s.to, QDate(2026, 12, 16));
    EXPECT_TRUE(s.administratorMade);
    EXPECT_EQ(s.transactions, 3 * 40 - 2);
    EXPECT_EQ(s.receipts + s.deliveryNotes + s.creditNotes, s.transactions);
    EXPECT_GT(s.terminalReceipts, 0);
    EXPECT_GT(s.receiptsWithNip, 0);
    EXPECT_EQ(s.deliveryNotes, 3);
    EXPECT_EQ(s.creditNotes, 3);
    EXPECT_EQ(s.waitingFuellings, 2);

    // One transaction header per sale; a receipt has no document header, its
    // positions point to the header and to their sale lines of kind 12.
    // The stocktaking's shortage issue has its transaction header and lines too.
    EXPECT_EQ(s.stocktakings, 1);
    EXPECT_EQ(count("select count(*) from nagltr"), s.transactions + s.stocktakings);
    // Kind 18 is no sale: the evening count's RN and the return to the supplier.
    EXPECT_EQ(count("select count(*) from poztrsprz where typdok <> 18"), s.lines);
    // The return to the supplier: two goods, a line and a position each.
    EXPECT_EQ(s.supplierReturns, 1);
    EXPECT_EQ(count("select count(*) from poztrsprz where typdok = 18 and typtransakcji in ('CK', 'DK', 'HK')"), 2);
    // The shop supplier's goods listed with codes, one confirmed order booked
    // into the goods' ordered quantities and the last day's open demand.
    EXPECT_EQ(s.supplierOrders, 1);
    EXPECT_GT(count("select count(*) from pt2dostawcy where koddost like 'HB-%'"), 0);
    EXPECT_EQ(count("select count(*) from naglzam where stan = 4 and kontrahentid <> 0"), 1);
    EXPECT_EQ(count("select count(*) from naglzam where stan = 1 and kontrahentid = 0"), 1);
    EXPECT_GT(count("select count(*) from poztow where ilosczamowiona > 0"), 0);
    EXPECT_EQ(count("select count(*) from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid "
                    "where n.typdok = 18 and exists (select 1 from naglkorprzych k where k.nagldokrozchid = n.id)"),
              2);
    EXPECT_EQ(count("select count(*) from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid "
                    "where n.typdok = 29"),
              1 + count("select count(*) from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid "
                        "where n.typdok = 29 and p.lp > 1"));
    EXPECT_EQ(count("select count(*) from pozdokrozch p left join nagldokrozch n on n.id = p.nagldokrozchid "
                    "where coalesce(n.typdok, 0) not in (17, 18, 29)"),
              s.lines);
    // A receipt taken back keeps its lines, as a cancelled receipt (31).
    EXPECT_EQ(count("select count(distinct numer) from poztrsprz where typdok in (12, 31)"), s.receipts);
    EXPECT_EQ(count("select count(*) from pozdokrozch p join poztrsprz t on t.id = p.poztransakcid "
                    "left join nagltr h on h.nagltrid = p.nagltrid "
                    "where t.typdok = 12 and (p.nagldokrozchid <> 0 or h.nagltrid is null or h.fisk <> 1 "
                    "or coalesce(h.nrparagonu, '') = '' or h.datafisk is null or t.dokwtornyid <> 0 "
                    "or t.typtransakcji not in ('G', 'K') or t.formapl is null)"),
              0);
    // Each receipt is paid once, for the sum of its positions; the back
    // office finds a receipt by its fiscal number alone, so none repeats.
    EXPECT_EQ(count("select count(*) from (select p.nagltrid, sum(p.kwota) s from pozdokrozch p "
                    "where p.nagldokrozchid = 0 group by 1) r "
                    "left join fpldok f on f.dokid = r.nagltrid and f.tabledok = 104 "
                    "where f.kwota is distinct from r.s / 100.0"),
              0);
    EXPECT_EQ(count("select count(*) from (select nrparagonu from nagltr where coalesce(nrparagonu, '') <> '' "
                    "group by 1 having count(*) > 1) d"),
              0);

    // A booked fuelling is in the tank archive with its sale line; the last
    // two still wait at the dispenser.
    EXPECT_EQ(count("select count(*) from tankarch"), s.fuellings);
    EXPECT_EQ(count("select count(*) from tankarch a left join poztrsprz t on t.id = a.poztrsprzid "
                    "where t.id is null or t.poztowid <> a.paliwoid or t.ilosc <> a.ilosc * 100 "
                    "or t.cenajedn <> a.cenajedn * 100 or a.datakoniec <> t.data"),
              0);
    EXPECT_EQ(count("select count(*) from tankowania where state = 1 and poztrsprzid = 0 "
                    "and datakoniec > (select max(data) from poztrsprz where typdok = 12) - interval '1 hour'"),
              2);
    EXPECT_EQ(count("select count(*) from tank_tr r join poztrsprz t on t.numer = r.dok_nrtrans "
                    "join tankarch a on a.id = r.tank_tankid and a.poztrsprzid = t.id "
                    "where r.typtransakcji = 2 and r.flgwydruki & 4 = 4"),
              s.terminalReceipts);

    // The fleet's fuellings are delivery notes still to invoice.
    EXPECT_EQ(count("select count(*) from nagldokrozch n join kontrahent k on k.id = n.kontrahid "
                    "where n.typdok = 3 and n.standokumentu & 131072 <> 0 and n.dotyczydokid = 0 "
                    "and k.opcje & 32 <> 0 and n.idauto <> 0 and coalesce(n.nrdok, '') <> '' "
                    "and n.razemwartosc = (select sum(kwota) from pozdokrozch p where p.nagldokrozchid = n.id) "
                    "and exists (select 1 from fpldok f where f.dokid = n.id and f.tabledok = 18)"),
              s.deliveryNotes);
    // The credit customers' are plain WZ, which "Fakturowanie WZ" invoices;
    // the one corrected in price carries the correction's state.
    EXPECT_EQ(count("select count(*) from nagldokrozch n join kontrahent k on k.id = n.kontrahid "
                    "where n.typdok = 3 and coalesce(n.standokumentu, 0) & ~20 = 0 and n.dotyczydokid = 0 "
                    "and k.opcje & 32 = 0 and k.rodzaj = 2 and k.typodbiorcy = 2 and coalesce(n.nrdok, '') <> '' "
                    "and n.razemwartosc = (select sum(kwota) from pozdokrozch p where p.nagldokrozchid = n.id) "
                    "and exists (select 1 from fpldok f where f.dokid = n.id and f.tabledok = 18)"),
              s.creditNotes);
    EXPECT_EQ(count("select count(distinct nrdok) from nagldokrozch where typdok = 3"), s.deliveryNotes + s.creditNotes);

    // The stock went down by what the lines drew; a tank holds its lot.
    EXPECT_EQ(count("select count(*) from pozmag m where m.ilosc <> m.iloscpoczatkowa - "
                    "(select coalesce(sum(d.ilosc), 0) from poztrpozmag d where d.pozmagid = m.id)"),
              0);
    EXPECT_EQ(count("select count(*) from zbiornik z join pozmag m on m.id = z.pozmagid where z.stanakt <> m.ilosc"), 0);
    EXPECT_EQ(count("select count(*) from poztow g where g.typpoztow <> 8 and g.stanaktglob <> "
                    "(select sum(m.ilosc) from pozmag m where m.poztowid = g.id)"),
              0);

    // The next transaction number the program gives follows the demo's.
    auto gen = db::TDokNrGen::CreateSession(db(), &clock);
    qint32 next = 0;
    ASSERT_TRUE(gen->GetNewDokNr(14, 0, next));
    EXPECT_GT(next, count("select max(numer) from poztrsprz"));

    // The first administrator and three cashiers, who sold it all.
    EXPECT_EQ(count("select count(*) from uzytkownik where actorid = 1 and identyfikator = 'admin'"), 1);
    EXPECT_EQ(count("select count(*) from uzytkownik where identyfikator like 'kasjer%'"), 3);
    EXPECT_EQ(s.logins, (QStringList{"admin", "kasjer1", "kasjer2", "kasjer3"}));
    EXPECT_EQ(count("select count(*) from poztrsprz t left join uzytkownik u on u.id = t.uzytkownikid "
                    "where u.identyfikator not like 'kasjer%' or u.id is null"),
              0);
}

// The station a station would have: buyers the buyer choosers list and two
// suppliers, purchase prices below the net sale prices at the program's
// scale, tanks within their maximum, the starter dictionaries reused and
// the seller's data filled in (a station's own left as they are).
TEST_F(FilledStationTest, TheStationHasBuyersSuppliersPricesTanksAndTheSellerAStationWouldHave)
{
    const demo::DemoSummary s = filled();
    EXPECT_EQ(s.suppliers, 2);
    EXPECT_EQ(s.creditCustomers, 3);
    EXPECT_EQ(count("select count(*) from kontrahent where rodzaj = 1"), 2);
    EXPECT_EQ(count("select count(*) from kontrahent where rodzaj = 2"), s.contractors - 2);
    EXPECT_EQ(count("select count(*) from kontrahent where rodzaj = 2 and typodbiorcy = 2 and formapl = "
                    "(select id from formplat where typ = 2 and aktywny = 1 order by id limit 1)"),
              s.fleetCustomers + s.creditCustomers);

    // Net purchase prices in hundredths, as the sale prices: fuel at a few
    // per cent below the net sale price, shop goods at about a quarter.
    EXPECT_EQ(count("select count(*) from poztow g join vat v on v.id = g.vatid where g.typpoztow in (1, 2) and not "
                    "(g.cenazakupu > g.cenasprzedazy * 10000.0 / (10000 + v.wartosc) * case g.typpoztow when 1 "
                    "then 0.9 else 0.7 end and g.cenazakupu < g.cenasprzedazy * 10000.0 / (10000 + v.wartosc) * "
                    "case g.typpoztow when 1 then 0.95 else 0.8 end)"),
              0);
    EXPECT_EQ(count("select cast(cenazakupu as integer) from poztow where nazwa = 'Benzyna Pb95'"), 493);

    // Every tank within its maximum, above its minimum.
    EXPECT_EQ(count("select count(*) from zbiornik where stanakt > stanmax or stanakt < stanmin"), 0);

    // The starter units and VAT rates, not copies beside them.
    for (const char *unit : {"szt.", "l", "usł."})
        EXPECT_EQ(count(db(), QStringLiteral("select count(*) from miary where lower(nazwaskr) = '%1'")
                                  .arg(QString::fromUtf8(unit))),
                  1)
            << unit;
    EXPECT_EQ(count("select count(*) from poztow g join miary m on m.id = g.jednsprzedid where m.nazwa not in "
                    "('sztuka', 'litr', 'usługa')"),
              0);
    EXPECT_EQ(count("select count(*) from (select symbol from vat group by 1 having count(*) > 1) d"), 0);

    // The seller of the station's invoices.
    TRegAccess global(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    EXPECT_TRUE(s.sellerFilled);
    EXPECT_EQ(global.ReadString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QString()),
              QStringLiteral("Stacja Paliw Pod Wawelem Sp. z o.o."));
    EXPECT_EQ(global.ReadString(QStringLiteral("Ajent"), QStringLiteral("NIP"), QString()), QStringLiteral("677-312-45-81"));
    EXPECT_EQ(global.ReadString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QString()), QStringLiteral("Kraków"));
}

// A station whose first administrator has another login, and its own
// seller: the demo's "admin" is added to group 1, the seller stays.
TEST_F(DemoStationTest, AStationWithAnotherAdministratorGetsAdminAndKeepsItsSeller)
{
    UserAdmin first(db(), &clock, [] { return TRecUzytkownikDesc{}; });
    UserAccount boss;
    boss.login = QStringLiteral("szef");
    boss.firstName = QStringLiteral("Jan");
    boss.lastName = QStringLiteral("Szef");
    ASSERT_TRUE(first.createFirstAdministrator(boss, QStringLiteral("tajne1"), QStringLiteral("tajne1")))
        << first.errorText().toStdString();
    TRegAccess global(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    ASSERT_TRUE(global.WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Moja Stacja")));

    const demo::DemoSummary s = fill(options(1, 20));
    EXPECT_TRUE(s.administratorMade);
    EXPECT_EQ(s.logins.value(0), QStringLiteral("admin"));
    EXPECT_EQ(count("select count(*) from uzytkownik where actorid = 1 and aktywny = 1 and identyfikator in "
                    "('admin', 'szef')"),
              2);
    EXPECT_FALSE(s.sellerFilled);
    EXPECT_EQ(global.ReadString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QString()), QStringLiteral("Moja Stacja"));
    EXPECT_EQ(global.ReadString(QStringLiteral("Ajent"), QStringLiteral("NIP"), QString()), QString());

    // A second fill makes no second "admin".
    demo::DemoOptions o = options(1, 20);
    o.evenWithDocuments = true;
    o.lastDay = o.lastDay.addDays(-1);
    EXPECT_FALSE(fill(o).administratorMade);
}

TEST_F(DemoStationTest, TheSameSeedGivesTheSameRowsAnotherSeedOthers)
{
    fill(options(2, 30, 5));
    const QStringList first = digest(db());
    test::TestDatabase same(QStringLiteral("vask_station_2128"),
                            [](QSqlDatabase &d, QString *e) { return db::createStationSchema(d, e); });
    test::TestDatabase other(QStringLiteral("vask_station_2128"),
                             [](QSqlDatabase &d, QString *e) { return db::createStationSchema(d, e); });
    ASSERT_TRUE(same.isValid() && other.isValid()) << same.error().toStdString() << other.error().toStdString();
    fillInto(same.db(), options(2, 30, 5));
    fillInto(other.db(), options(2, 30, 6));
    EXPECT_EQ(digest(same.db()), first);
    const QStringList third = digest(other.db());
    ASSERT_EQ(third.size(), first.size());
    EXPECT_NE(third.at(7), first.at(7)) << "nagltr";
    EXPECT_NE(third.at(10), first.at(10)) << "poztrsprz";
}

// The shared copy holds what a fill of its own would write, and a test's
// writes to its copy reach no other copy.
TEST_F(FilledStationTest, ACopyOfTheFilledStationIsAFillOfItsOwnAndKeepsNoOtherTestsWrites)
{
    const demo::DemoSummary shared = filled();
    test::TestDatabase own(QStringLiteral("vask_station_2128"),
                           [](QSqlDatabase &d, QString *e) { return db::createStationSchema(d, e); });
    ASSERT_TRUE(own.isValid()) << own.error().toStdString();
    const demo::DemoSummary s = fillInto(own.db(), options());
    const QStringList rows = digest(own.db());
    EXPECT_EQ(digest(db()), rows);
    EXPECT_EQ(shared.from, s.from);
    EXPECT_EQ(shared.to, s.to);
    EXPECT_EQ(shared.transactions, s.transactions);
    EXPECT_EQ(shared.lines, s.lines);
    EXPECT_EQ(shared.turnover, s.turnover);
    EXPECT_EQ(shared.logins, s.logins);
    EXPECT_GT(s.transactions, 0);

    exec(QStringLiteral("truncate nagltr, kontrahent cascade"));
    EXPECT_NE(digest(db()), rows);
    test::TestDatabase next(sharedStation().name, {});
    ASSERT_TRUE(next.isValid()) << next.error().toStdString();
    EXPECT_EQ(digest(next.db()), rows);
}

TEST_F(DemoStationTest, ADatabaseWithDocumentsIsLeftAloneUnlessTold)
{
    test::addSaleTransactionHeader(db(), {.NrParagonu = "1"});
    demo::DemoSummary s;
    QString error;
    EXPECT_FALSE(demo::FillDemoStation(db(), options(), s, error));
    EXPECT_TRUE(error.contains(QStringLiteral("NAGLTR 1"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("--mimo-dokumentow"))) << error.toStdString();
    EXPECT_EQ(count("select count(*) from poztow"), 0);
    EXPECT_EQ(count("select count(*) from uzytkownik"), 0);

    // Told, it adds its sales and reuses the dictionaries of a fill before.
    demo::DemoOptions o = options(1, 20);
    o.evenWithDocuments = true;
    const demo::DemoSummary a = fill(o);
    const int goods = count("select count(*) from poztow");
    const int firms = count("select count(*) from kontrahent");
    EXPECT_EQ(goods, a.goods);
    o.lastDay = o.lastDay.addDays(-1);
    const demo::DemoSummary b = fill(o);
    EXPECT_EQ(b.goods, 0);
    EXPECT_EQ(b.contractors, 0);
    EXPECT_FALSE(b.administratorMade);
    EXPECT_EQ(count("select count(*) from poztow"), goods);
    EXPECT_EQ(count("select count(*) from kontrahent"), firms);
    EXPECT_EQ(count("select count(*) from nagltr"),
              1 + a.transactions + b.transactions + a.stocktakings + b.stocktakings);
    // Each sale has a number of its own.
    EXPECT_EQ(count("select count(distinct numer) from poztrsprz where typdok <> 18"), a.transactions + b.transactions);
    EXPECT_EQ(count("select count(distinct numer) from poztrsprz where typdok = 18 and typtransakcji in ('CK', 'DK', 'HK')"),
              a.supplierReturns + b.supplierReturns);
}

// "Faktura z paragonów" lists the demo's receipts and invoices two of them;
// the sales-document browser lists the invoice.
TEST_F(DemoStationTest, TheReceiptsAreInvoicedAndTheBrowserShowsTheInvoice)
{
    const demo::DemoSummary s = fill(options(5, 60));
    invoicing::TFiltrParagonow f;
    f.Od = s.from;
    f.Do = s.to;
    // The receipt taken back is not offered.
    EXPECT_EQ(invoicing::CzytajParagony(db(), f).size(), s.receipts - s.returns);

    test::DemoInvoice inv;
    QString error;
    ASSERT_TRUE(test::InvoiceTwoDemoReceipts(db(), s.from, s.to, clock, inv, error)) << error.toStdString();
    const int invoice = inv.id;
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from nagldokrozch where typdok = 1 and dotyczytypdok = 12 "
                                         "and nip = '%1' and razemwartosc = %2")
                              .arg(inv.nip)
                              .arg((inv.firstValue + inv.secondValue).toHundredths())),
              1);
    EXPECT_EQ(count(db(), QStringLiteral("select count(distinct numer) from poztrsprz where dokwtornyid = %1 and "
                                         "typdok = 12").arg(invoice)),
              2);
    // No longer offered for invoicing.
    EXPECT_EQ(invoicing::CzytajParagony(db(), f).size(), s.receipts - s.returns - 2);

    invoicing::TFiltrNaglowkow b;
    b.Typ = invoicing::ListaTypowDokumentow(false, false, false).at(1); // "Faktury VAT"
    b.Data = true;
    b.DataOd = clock.now().date();
    b.DataDo = clock.now().date();
    const invoicing::TZapytanie z = invoicing::ZapytanieNaglowkow(b);
    db::SqlQuery r(db());
    r.prepare(z.Sql);
    for (auto it = z.Parametry.cbegin(); it != z.Parametry.cend(); ++it)
        r.bind(it.key(), it.value());
    ASSERT_TRUE(r.exec()) << r.error().message.toStdString();
    QList<qint64> shown;
    while (r.next())
        shown << r.integer(QStringLiteral("id"));
    EXPECT_EQ(shown, QList<qint64>{invoice});
}

// The fleet customers' vehicles the demo writes are what the vehicle list and
// the registration-number list show.
TEST_F(DemoStationTest, TheVehicleListsShowTheFleetCustomersVehicles)
{
    const demo::DemoSummary s = fill(options(1, 10));
    ASSERT_EQ(s.fleetCustomers, 5);
    fleet::TdmAuto pojazdy(db(), {});
    pojazdy.Odczytaj();
    EXPECT_EQ(pojazdy.Wiersze().size(), s.vehicles);
    for (const fleet::TAutoWiersz &w : pojazdy.Wiersze())
        EXPECT_FALSE(w.Kontrahent.isEmpty()) << w.NrRej.toStdString();
    fleet::TdmListaRejSamoch lista(db(), {});
    lista.Odczytaj();
    EXPECT_EQ(lista.Wiersze().size(), s.vehicles);
}

// A day of 10,000 transactions, the size of the benchmarks, well within a minute of work: the
// processor time of the test and of its connection's server process, which other work on the
// machine does not stretch as it stretches the wall time (under the sanitizers a loaded
// machine took 40.2 and 43.6 s of wall time).
TEST_F(DemoStationTest, ADayOfTenThousandTransactionsIsWrittenWellWithinAMinute)
{
    QElapsedTimer t;
    t.start();
    const qint64 before = processorMs(db());
    const demo::DemoSummary s = fill(options(1, 10000));
    const qint64 work = processorMs(db()) - before;
    const qint64 all = t.elapsed();
    ASSERT_GE(before, 0) << "no processor time of the server process in /proc";
    EXPECT_EQ(s.transactions, 10000 - 2);
    EXPECT_EQ(count("select count(*) from nagltr"), s.transactions + s.stocktakings);
    EXPECT_LT(work, kFillBoundMs) << "the fill took " << work << " ms of processor time";
    std::printf("  a day of 10,000 transactions: %lld ms of processor time, %lld ms in all, %lld ms for the sales\n",
                (long long)work, (long long)all, (long long)s.milliseconds);
}

// One credit customer's WZ in the middle of the run was corrected in price the
// next morning by the correction engine: kind 29 "WK" with a number of its own,
// 5 % off its first line, the difference owed back on the WZ's payment form,
// the sold lot marked down, the WZ marked corrected.
TEST_F(FilledStationTest, ACreditCustomersWzIsCorrectedInPriceTheNextMorning)
{
    const demo::DemoSummary s = filled();
    ASSERT_EQ(s.corrections, 1);
    const int wz = count("select dotyczydokid from nagldokrozch where typdok = 29");
    const int kor = count("select id from nagldokrozch where typdok = 29");
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from nagldokrozch n join nagldokrozch k on k.id = %1 "
                                         "join kontrahent c on c.id = n.kontrahid "
                                         "where n.id = %2 and n.typdok = 3 and n.typtransakcji = 'W' and c.opcje & 32 = 0 "
                                         "and k.typtransakcji = 'WK' and k.previd = n.id and k.kontrahid = n.kontrahid "
                                         "and k.nrtransakcji = n.nrtransakcji and coalesce(k.nrdok, '') <> '' "
                                         "and k.data = (n.data::date + 1) + time '09:15' and n.standokumentu & 4 <> 0 "
                                         "and n.data::date = date '2026-12-15'")
                              .arg(kor)
                              .arg(wz)),
              1);
    // The first line at 5 % off, the rest as they were; the totals follow.
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from pozdokrozch k join pozdokrozch p on p.id = k.dotyczypozid "
                                         "where k.nagldokrozchid = %1 and p.nagldokrozchid = %2 and k.ilosc = p.ilosc "
                                         "and k.cenajed = case when p.lp = 1 then p.cenajed * 95 / 100 else p.cenajed end")
                              .arg(kor)
                              .arg(wz)),
              count(db(), QStringLiteral("select count(*) from pozdokrozch where nagldokrozchid = %1").arg(wz)));
    EXPECT_EQ(count(db(), QStringLiteral("select razemwartosc from nagldokrozch where id = %1").arg(kor)),
              count(db(), QStringLiteral("select sum(kwota) from pozdokrozch where nagldokrozchid = %1").arg(kor)));
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from fpldok f join fpldok w on w.dokid = %2 and w.tabledok = 18 "
                                         "where f.dokid = %1 and f.tabledok = 18 and f.formaplid = w.formaplid and "
                                         "f.kwota * 100 = (select k.razemwartosc - n.razemwartosc from nagldokrozch k, "
                                         "nagldokrozch n where k.id = %1 and n.id = %2) and f.kwota < 0")
                              .arg(kor)
                              .arg(wz)),
              1);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from pozprzec p join naglprzec n on n.id = p.naglid "
                                         "join pozdokrozch d on d.nagldokrozchid = %1 and d.lp = 1 "
                                         "join poztrpozmag m on m.poztrid = d.poztransakcid and m.pozmagid = p.pozmagid "
                                         "where n.typdok = 1 and p.cenaold = d.cenajed and p.cenanew = d.cenajed * 95 / 100 "
                                         "and p.ilosc = d.ilosc")
                              .arg(wz)),
              1);
}

// A day on the demo station: the back office corrects the price of a credit
// customer's WZ through the correction engine and takes back a cash receipt
// through the receipt return, each in one transaction with its number drawn.
class DemoStationDayTest : public DemoStationTest
{
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        if (HasFatalFailure())
            return;
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    }
    void TearDown() override
    {
        loyalty::UstawStanVxlPkt2({});
        global.reset();
        pool.reset();
        manager.Done();
        db::ResetDokNrSettings();
    }
    QString text(const QString &sql)
    {
        db::SqlQuery q(db(), sql);
        EXPECT_TRUE(q.exec()) << q.error().message.toStdString() << " in " << sql.toStdString();
        return q.next() ? q.text(0) : QStringLiteral("<none>");
    }
    int count(const QString &sql) { return DemoStationTest::count(db(), sql); }
    // The stock movement engine as the office's second workstation runs it.
    warehouse::TKorStMagSrodowisko stockMovesEnvironment()
    {
        warehouse::TKorStMagSrodowisko e;
        e.Sesja = db();
        e.Blokady = &manager;
        e.TerminalID = 2;
        e.UzytkownikID = count(QStringLiteral("select min(id) from uzytkownik"));
        e.Zegar = &clock;
        e.KasaID = [] { return 0; };
        e.Drukuj = [](const fuel::TWydrukDokumentu &, QString &) { return true; };
        e.PNZerowaCenaZakupu = true;
        e.CzasDokumentow = [](const QDateTime &) { return true; };
        return e;
    }
    std::unique_ptr<purchases::TdmDokPrzych> purchaseWriter(qint32 user)
    {
        corrections::TDokPrzychSrodowisko e;
        e.Pool = pool.get();
        e.Globalne = global.get();
        e.Zegar = &clock;
        e.UzytkownikID = user;
        return std::make_unique<corrections::TdmDokPrzychEngine>(db(), e);
    }

    // The points engine on the station's database, as the office's award
    // window has it.
    std::unique_ptr<loyalty::TVxlPkt2dm> pointsEngine(MultiSessionEnvironment env)
    {
        auto dm = std::make_unique<loyalty::TVxlPkt2dm>(std::move(env));
        dm->SetSposobPracy(loyalty::spStacja);
        dm->OraSessionLocal = db();
        dm->CreateRegAccess(true, false);
        return dm;
    }

    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<TRegAccess> global;
};

class FilledStationDayTest : public DemoStationDayTest
{
protected:
    bool startsFilled() const override { return true; }
};

// The person and the reason of a return, as the cashier types them.
class CashierTypes : public corrections::IDaneZwracajacego
{
public:
    bool Pokaz(corrections::TDaneZwracajacego &d, bool, bool) override
    {
        d.Nazwa = QStringLiteral("Jan Kowalski");
        d.Przyczyna = QStringLiteral("Towar uszkodzony");
        return true;
    }
};

TEST_F(FilledStationDayTest, AWzIsCorrectedInPriceAndAReceiptTakenBack)
{
    const demo::DemoSummary s = filled();
    const qint32 cashier = count(QStringLiteral("select id from uzytkownik where identyfikator = 'kasjer1'"));

    // The price of the first line of a credit customer's WZ not corrected yet, 10 % off.
    const int wz = count(QStringLiteral("select min(n.id) from nagldokrozch n join kontrahent k on k.id = n.kontrahid "
                                        "where n.typdok = 3 and k.opcje & 32 = 0 and n.standokumentu & 4 = 0"));
    const QString earlier = text(QStringLiteral("select nrdok from nagldokrozch where typdok = 29"));
    const int markdowns = count(QStringLiteral("select count(*) from naglprzec"));
    {
        corrections::TKorektaRozchSrodowisko env;
        env.Zegar = &clock;
        env.Globalne = global.get();
        env.UzytkownikID = cashier;
        env.Waluta = [] { return std::make_unique<cash::TdmWalutaObcaNull>(); };
        corrections::TdmKorektaRozchEngine k(0, db(), env);
        k.KorygujDok(wz, false);
        ASSERT_FALSE(k.vtPozKorekty.isEmpty());
        k.vtPozKorekty.first().CenaPo = Currency::fromHundredths(k.vtPozKorekty.first().CenaPrzed.toHundredths() * 9 / 10);
        const Currency d = k.ObliczRozniceWartosci();
        ASSERT_LT(d, Currency());
        k.RozdzielKwoteNaFormyPl(d);
        k.ZapiszKorekte(false);
        EXPECT_FALSE(db::inTransaction(db()));
        // What the browser shows: the correction with its own number, the difference owed back.
        EXPECT_EQ(text(QStringLiteral("select typdok || ' ' || typtransakcji || ' ' || (nrdok not in ('', '%1')) || ' ' || "
                                      "data::date from nagldokrozch where dotyczydokid = %2 and typdok = 29")
                           .arg(earlier)
                           .arg(wz)),
                  QStringLiteral("29 WK true 2026-12-17"));
        EXPECT_EQ(text(QStringLiteral("select f.kwota::numeric(14, 2) from fpldok f join nagldokrozch k on k.id = f.dokid "
                                      "where k.dotyczydokid = %1 and k.typdok = 29 and f.tabledok = 18")
                           .arg(wz)),
                  d.toDecimalString(2));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokrozch where typdok = 29")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokrozch where id = %1 and standokumentu & 4 <> 0").arg(wz)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from naglprzec")), markdowns + 1);

    // A cash receipt with shop goods, taken back whole: the till's sale lines
    // become a cancelled receipt, the goods go back on the shelf.
    const QDateTime from(s.from, QTime(0, 0)), to(s.to, QTime(23, 59, 59));
    const int offered = int(corrections::ParagonyDoZwrotu(db(), from, to, false).size());
    const int numer = count(QStringLiteral(
        "select min(t.numer) from poztrsprz t where t.typdok = 12 and t.typtransakcji = 'G' and exists "
        "(select 1 from poztrsprz a join poztow g on g.id = a.poztowid where a.numer = t.numer and g.typpoztow = 2)"));
    ASSERT_GT(numer, 0);
    const int naglTr = count(QStringLiteral("select max(nagltrid) from pozdokrozch p join poztrsprz t on t.id = p.poztransakcid "
                                            "where t.numer = %1").arg(numer));
    const QString total = text(QStringLiteral("select kwota::numeric(14, 2) from fpldok where dokid = %1 and tabledok = 104")
                                   .arg(naglTr));
    const int form = count(QStringLiteral("select formaplid from fpldok where dokid = %1 and tabledok = 104").arg(naglTr));
    const QString stockBefore = text(QStringLiteral(
        "select string_agg(g.id || ':' || (g.stanaktglob + a.ilosc)::numeric(14, 2), ',' order by g.id) from poztrsprz a "
        "join poztow g on g.id = a.poztowid where a.numer = %1 and g.typpoztow = 2").arg(numer));
    const int fuelLines = count(QStringLiteral("select count(*) from poztrsprz a join poztow g on g.id = a.poztowid "
                                               "where a.numer = %1 and g.typpoztow = 1").arg(numer));
    const int archived = count(QStringLiteral("select count(*) from tankarch"));

    cash::test::FakeEdFormyPlatInstalacja payments;
    payments.skrypt.wiersze = QList<cash::TFPlWiersz>{{form, Currency() - Currency::fromDecimalString(total).value(), 0, 1}};
    corrections::TZwrotParSrodowisko env;
    env.Zegar = &clock;
    env.Dialog = std::make_shared<CashierTypes>();
    env.Ustawienia = corrections::TZwrotParUstawienia{};
    env.UzytkownikID = cashier;
    env.KasaID = count(QStringLiteral("select max(kasaid) from poztrsprz where numer = %1").arg(numer));
    env.Waluta = [] { return std::make_unique<cash::TdmWalutaObcaNull>(); };
    env.DokPrzych = [this, cashier] { return purchaseWriter(cashier); };
    env.KorygujPunkty = [](qint32) { return true; };
    corrections::TZwrotParagonu zwrot(db(), env);
    zwrot.SetParagonID(numer);
    ASSERT_TRUE(zwrot.AnulujParagon());
    EXPECT_FALSE(db::inTransaction(db()));
    const qint32 id = zwrot.DokRozchID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(text(QStringLiteral("select typdok || ' ' || typtransakcji || ' ' || nrtransakcji || ' ' || "
                                  "(razemwartosc / 100.0)::numeric(14, 2) || ' ' || (coalesce(nrdok, '') <> '') "
                                  "from nagldokrozch where id = %1").arg(id)),
              QStringLiteral("17 GK %1 %2 true").arg(numer).arg(total));
    EXPECT_EQ(text(QStringLiteral("select kwota::numeric(14, 2) from fpldok where dokid = %1 and tabledok = 18").arg(id)),
              QStringLiteral("-") + total);
    EXPECT_EQ(count(QStringLiteral("select count(*) from poztrsprz where numer = %1 and typdok <> 31").arg(numer)), 0);
    EXPECT_EQ(int(corrections::ParagonyDoZwrotu(db(), from, to, false).size()), offered - 1);
    // The goods back on stock through a kind-19 document, the fuel back off the tank archive.
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokprzych where typdok = 19 and id = %1 and dotyczydokid = %2")
                        .arg(zwrot.DokPrzychID())
                        .arg(id)),
              1);
    EXPECT_EQ(text(QStringLiteral("select string_agg(g.id || ':' || g.stanaktglob::numeric(14, 2), ',' order by g.id) "
                                  "from poztrsprz a join poztow g on g.id = a.poztowid where a.numer = %1 and g.typpoztow = 2")
                       .arg(numer)),
              stockBefore);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tankarch")), archived + fuelLines);
    EXPECT_EQ(text(QStringLiteral("select uwagi from dodnagrozch where id = %1").arg(id)), QStringLiteral("Towar uszkodzony"));
}

// Every box answered Yes, and kept.
class AnswersYes : public Prompt
{
public:
    AnswersYes() { m_old = setPrompt(this); }
    ~AnswersYes() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        texts << text;
        return Yes;
    }
    QStringList texts;

private:
    Prompt *m_old = nullptr;
};

TEST_F(FilledStationDayTest, FuelGoesBackToItsSupplierThroughTheChooserAndTheCorrectionForm)
{
    const demo::DemoSummary s = filled();
    // The demo's own return: two shop goods of the opening delivery.
    ASSERT_EQ(s.supplierReturns, 1);
    EXPECT_EQ(text(QStringLiteral("select r.typtransakcji || ' ' || r.standokumentu || ' ' || (r.mpk = p.nrdok) || ' ' || "
                                  "(select count(*) from pozdokrozch where nagldokrozchid = r.id) || ' ' || k.uwagi "
                                  "from nagldokrozch r join naglkorprzych k on k.nagldokrozchid = r.id "
                                  "join nagldokprzych p on p.id = k.nagldokprzychid where r.typdok = 18")),
              QStringLiteral("CK 16 true 2 Uszkodzone opakowania zbiorcze"));

    // The office returns 150 l of the fuel delivery's first tank lot.
    const qint32 cashier = count(QStringLiteral("select id from uzytkownik where identyfikator = 'kasjer1'"));
    const int pz = count(QStringLiteral("select n.id from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id "
                                        "join poztow t on t.id = p.poztowid where n.typdok = 5 and t.typpoztow = 1 limit 1"));
    const QString before = text(QStringLiteral(
        "select m.id || ' ' || m.ilosc || ' ' || t.stanaktglob from pozmag m join pozdokprzych p on p.id = m.pozdokprzychid "
        "join poztow t on t.id = m.poztowid where p.nagldokprzychid = %1 order by p.lp, m.id limit 1").arg(pz));
    const QStringList b = before.split(QLatin1Char(' '));
    ASSERT_EQ(b.size(), 3);
    AnswersYes boxes;
    std::unique_ptr<purchases::TKorPZIlosc> form;
    purchases::TKorPZ::OknoKorekty() = [&form](purchases::TKorPZ &k) {
        form = std::make_unique<purchases::TKorPZIlosc>(k, k.DokPrzychID());
    };
    {
        purchases::TKorPZSrodowisko env;
        env.Globalne = global.get();
        env.Zegar = &clock;
        env.UzytkownikID = cashier;
        QList<qint32> printed;
        env.Drukuj = [&printed](qint32 id) { printed << id; };
        purchases::TKorPZWybor chooser(std::make_unique<purchases::TKorPZ>(db(), env));
        std::optional<purchases::TPZDoWyboru> row;
        for (const purchases::TPZDoWyboru &r : purchases::PZDoWyboru(db(), std::nullopt))
            if (r.ID == pz)
                row = r;
        ASSERT_TRUE(row);
        ASSERT_TRUE(chooser.Wybierz(*row));
        ASSERT_TRUE(form);
        int fuelRow = -1;
        for (int i = 0; i < form->PozycjePZ().size() && fuelRow < 0; ++i)
            if (form->PozycjePZ().at(i).PMID == b[0].toInt())
                fuelRow = i;
        ASSERT_GE(fuelRow, 0);
        form->Dodaj(fuelRow, [](const QString &, qint32, Currency, Currency, qint32) {
            return std::optional<Currency>(Currency::fromInt(150));
        });
        ASSERT_TRUE(form->Zapisz());
        EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Zapisać Zwrot ?")});
        form.reset();
        EXPECT_FALSE(chooser.Silnik().KorektaWprowadzana());
        EXPECT_EQ(printed, QList<qint32>{chooser.Silnik().OstatniaKorektaID()});
    }
    purchases::TKorPZ::OknoKorekty() = {};
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokrozch n where typdok = 18 "
                                    "and exists (select 1 from naglkorprzych k where k.nagldokrozchid = n.id)")),
              2);
    EXPECT_EQ(text(QStringLiteral("select m.ilosc || ' ' || t.stanaktglob from pozmag m join poztow t on t.id = m.poztowid "
                                  "where m.id = %1").arg(b[0])),
              QStringLiteral("%1 %2")
                  .arg((Currency::fromDecimalString(b[1]).value() - Currency::fromInt(15000)).toDecimalString(4),
                       (Currency::fromDecimalString(b[2]).value() - Currency::fromInt(15000)).toDecimalString(4)));
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokprzych where id = %1 and standokumentu & 512 <> 0").arg(pz)), 1);
}

// The manager counting in the office: yes to every question, every message noted.
class CountingManager : public warehouse::TWidokRemanentu
{
public:
    void Informacja(const QString &t) override { shown << t; }
    void Uwaga(const QString &t) override { shown << t; }
    void Blad(const QString &t) override { shown << t; }
    bool Pytanie(const QString &) override { return true; }
    bool Potwierdz(const QString &) override { return true; }
    bool WybierzGrupe(qint32 &) override { return false; }
    int ZastapDodajPomin(const QString &) override { return 3; }
    void PostepStart(int, const QString &, const QString &) override {}
    void PostepKrok(int) override {}
    void PostepKoniec() override {}
    void PokazWiersz(const QString &) override {}
    QStringList shown;
};

// The last evening of the run closed a stocktaking of the shop goods into its
// shortage issue and surplus receipt; the next morning the office counts
// again, finds one item short and closes that count too.
TEST_F(FilledStationDayTest, AStocktakingIsCountedAndClosedIntoItsDocuments)
{
    const demo::DemoSummary s = filled();
    ASSERT_EQ(s.stocktakings, 1);
    EXPECT_EQ(text(QStringLiteral("select n.typdok || ' ' || n.typtransakcji || ' ' || n.standokumentu || ' ' || r.status "
                                  "from naglrem r join nagldokrozch n on n.id = r.nagldokrozchid")),
              QStringLiteral("18 MN 16 1"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from pozdokrozch p join naglrem r on r.nagldokrozchid = p.nagldokrozchid")), 2);
    // Beside the evening stock correction's PN, which carries its "INW/" number,
    // and the non-stop stocktaking's, which its header names.
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokprzych where typdok = 19 and typtransakcji = 'MP' "
                                   "and transdesc = 'I' and coalesce(odbiorcadok, ' ') not like 'INW/%' "
                                   "and id not in (select przychdokid from remnagl where przychdokid is not null)")),
              1);
    // After the close the stock is what was counted.
    EXPECT_EQ(count(QStringLiteral("select count(*) from pozrem r where r.poztowid > 0 and r.iloscakt <> "
                                   "(select coalesce(sum(m.ilosc), 0) from pozmag m where m.poztowid = r.poztowid)")),
              0);

    const qint32 cashier = count(QStringLiteral("select id from uzytkownik where identyfikator = 'kasjer1'"));
    CountingManager manager;
    warehouse::TRemanentSrodowisko env;
    env.UzytkownikID = [cashier] { return cashier; };
    env.KasaID = [] { return 1; };
    env.Zegar = &clock;
    env.NowyDokRozch = [this] {
        sales::TDokRozchSrodowisko e;
        e.Zegar = &clock;
        e.TerminalID = 1;
        e.SciezkaStanowiska = QStringLiteral("\\WORKSTATIONS\\1");
        return std::make_unique<sales::TdmDokRozch>(db(), e);
    };
    env.NowyDokPrzych = [this, cashier] { return purchaseWriter(cashier); };
    warehouse::TdmRemanent rem(db(), manager, env);
    const qint32 nagl = rem.NowyRemanent(false);
    ASSERT_GT(nagl, 0) << manager.shown.join(QLatin1Char('|')).toStdString();
    warehouse::TWierszRem short_;
    for (const warehouse::TWierszRem &w : rem.Arkusz(nagl, {}))
        if (w.StanEwid >= Currency::fromInt(2) && short_.PozTowID == 0)
            short_ = w;
    ASSERT_GT(short_.PozTowID, 0);
    ASSERT_TRUE(rem.EdycjaPozycji(nagl, short_, short_.StanEwid - Currency::fromInt(1), short_.CenaJed, short_.CenaZak, true));
    ASSERT_TRUE(rem.UstawStanyNiepoliczonym(nagl));
    ASSERT_TRUE(rem.UzgodnijWszystkie(nagl));
    ASSERT_TRUE(rem.ZamknijRemanent(nagl)) << manager.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_EQ(text(QStringLiteral("select string_agg(p.poztowid || ':' || p.ilosc::numeric(14, 2), ',') from pozdokrozch p "
                                  "join naglrem r on r.nagldokrozchid = p.nagldokrozchid where r.naglremid = %1")
                       .arg(nagl)),
              QStringLiteral("%1:1.00").arg(short_.PozTowID));
    EXPECT_EQ(text(QStringLiteral("select coalesce(sum(ilosc), 0)::numeric(14, 2) from pozmag where poztowid = %1")
                       .arg(short_.PozTowID)),
              (short_.StanEwid - Currency::fromInt(1)).toDecimalString(2));
    EXPECT_TRUE(manager.shown.isEmpty()) << manager.shown.join(QLatin1Char('|')).toStdString();
}

// The loyalty cards on the demo station: their points are the points of the
// receipts they were shown at, less the coffee the first card took on the last
// day; the award list offers the coffee, the car wash and the coupon; ten
// złoty of coupon issued for the second card's points takes 120 points off it,
// records the issue and stores the coupon, with no sales document.
TEST_F(FilledStationDayTest, ACouponIsIssuedForACardsPoints)
{
    const demo::DemoSummary s = filled();
    ASSERT_GT(s.pointsReceipts, 0);
    EXPECT_EQ(s.awards, 3);
    EXPECT_EQ(s.awardIssues, 1);
    const loyalty::TVxlPkt2Stan state = loyalty::OdczytajStanVxlPkt2(*global);
    ASSERT_TRUE(state.VeloxPunkty2);
    EXPECT_EQ(state.SposobPracy, loyalty::spStacja);
    EXPECT_TRUE(global->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("VeloxPunkty2WydNagrBezDokRozch"), false));

    MultiSessionEnvironment env;
    env.clock = &clock;
    auto dm = pointsEngine(env);
    const QStringList &cards = demo::DemoLoyaltyCards();
    ASSERT_EQ(cards.size(), 3);
    // One text of a query on one card.
    const auto ofCard = [this](const char *sql, const QString &card) {
        db::SqlQuery q(db(), QString::fromUtf8(sql));
        q.bind(QStringLiteral(":k"), card);
        EXPECT_TRUE(q.exec()) << q.error().message.toStdString() << " in " << sql;
        return q.next() ? q.text(0) : QStringLiteral("<none>");
    };
    const auto earned = [&ofCard](const QString &card) {
        return ofCard("select coalesce(sum(vxlpunkty), 0)::integer from nagltr where loyaltycardnr = :k", card).toInt();
    };
    for (int k = 0; k < cards.size(); ++k) {
        SCOPED_TRACE(cards[k].toStdString());
        EXPECT_GT(earned(cards[k]), 0);
        EXPECT_EQ(dm->Punkty_StanKonta(cards[k]), earned(cards[k]) - (k == 0 ? 90 : 0));
    }
    EXPECT_EQ(ofCard("select string_agg(n.nazwanagrody || ' ' || n.ilosc || ' ' || n.punkty || ' ' || n.odbiorcadok, ',') "
                     "from vxlpktwydanie n where n.nrkarty = :k",
                     cards[0]),
              QStringLiteral("Kawa czarna 250 ml 1 90 Anna Nowak"));
    QStringList offered;
    for (const loyalty::TNagrodaWidok &n : dm->OpenQueryNagrodyView(true, true))
        offered << QStringLiteral("%1 %2 %3").arg(n.Nazwa).arg(n.WARTOSCPKT).arg(n.TypText).trimmed();
    offered.sort();
    EXPECT_EQ(offered.join(QLatin1Char('|')), QStringLiteral("Kawa czarna 250 ml 90|Kupon rabatowy 1 zł 12 Kupon rabatowy|"
                                                             "Myjnia - program podstawowy 250"));

    const QString card = cards[1];
    const qint32 before = dm->Punkty_StanKonta(card);
    ASSERT_GE(before, 120);
    const qint32 coupon = count(QStringLiteral("select id from poztow where nazwa = 'Kupon rabatowy 1 zł'"));
    const int documents = count(QStringLiteral("select count(*) from nagldokrozch"));
    const qint32 cashier = count(QStringLiteral("select id from uzytkownik where identyfikator = 'kasjer1'"));
    loyalty::TVxlPkt2DokSrodowisko sr;
    sr.Sesje = env;
    sr.UtworzSilnik = [this](MultiSessionEnvironment e) { return pointsEngine(std::move(e)); };
    sr.Uzytkownik = [cashier] { return cashier; };
    loyalty::TVxlPkt2Dok issue(std::move(sr));
    issue.WrukujWydanieNagrody = false;
    const QString code = issue.GenerujKodKuponuRabatowego(card);
    EXPECT_EQ(code.size(), 14);
    issue.KuponDoWydania(code, Currency::fromInt(10));
    ASSERT_TRUE(issue.WydanieNagrody(coupon, loyalty::KuponRabatowy, Currency::fromInt(10), 12, 120, card,
                                     QStringLiteral("Piotr Wiśniewski")));
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_FALSE(issue.ZapisanyDokument().has_value());
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokrozch")), documents);
    EXPECT_EQ(dm->Punkty_StanKonta(card), before - 120);
    EXPECT_EQ(ofCard("select operacja || ' ' || punkty || ' ' || nagrodapoztowid from vxlpkt2karty "
                     "where kodkresk = :k and operacja = 4",
                     card),
              QStringLiteral("4 120 %1").arg(coupon));
    EXPECT_EQ(text(QStringLiteral("select nagrodaid || ' ' || ilosc || ' ' || punkty || ' ' || odbiorcadok || ' ' || "
                                  "uzytkownikid from vxlpktwydanie where vxlpktwydanieid = %1")
                       .arg(issue.ZapisanaNagrodaDokID)),
              QStringLiteral("%1 10 12 Piotr Wiśniewski %2").arg(coupon).arg(cashier));
    ASSERT_GT(issue.ZapisanyKuponID, 0);
    EXPECT_EQ(text(QStringLiteral("select kod || ' ' || kwota::numeric(14, 2) || ' ' || dowykorzystania::numeric(14, 2) "
                                  "from kuponyrabatowe where kuponyrabatoweid = %1").arg(issue.ZapisanyKuponID)),
              QStringLiteral("%1 10.00 10.00").arg(code));
}

// The office's fuel vouchers, as the till looks up an active one by code or barcode:
// each valid its days from issue, so on a ten-day run the first has run out.
TEST_F(DemoStationTest, FuelVouchersAreFoundAtTheTillUntilTheyRunOut)
{
    const demo::DemoSummary s = fill(options(10, 10));
    ASSERT_EQ(s.vouchers, 3);
    TRegAccess global(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    EXPECT_EQ(global.ReadString(QStringLiteral("ROZORERARORU\\Bony"), QStringLiteral("NrWlasciciela"), QString()),
              QStringLiteral("1021"));
    loyalty::TdmVxlBonyDB bony(db(), &clock, &global);
    const struct
    {
        const char *issued;
        const char *value;
        loyalty::TSzukajBonStatus status;
    } cases[] = {{"2026-12-07", "20.00", loyalty::sbrNiewazny},
                 {"2026-12-11", "30.00", loyalty::sbrOK},
                 {"2026-12-16", "50.00", loyalty::sbrOK}};
    int previous = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.issued);
        db::SqlQuery q(db(), QStringLiteral("select bonyid, numer, kodbonu, kodkresk, kwota::numeric(14, 2) as kwota, "
                                            "status, wydanyprzezapp from vxlbony where datawydania::date = :d"));
        q.bind(QStringLiteral(":d"), QDate::fromString(QString::fromLatin1(c.issued), Qt::ISODate));
        ASSERT_TRUE(q.exec() && q.next()) << q.error().message.toStdString();
        EXPECT_EQ(q.text(QStringLiteral("kwota")), QString::fromLatin1(c.value));
        EXPECT_EQ(q.integer(QStringLiteral("status")), loyalty::StatusBonu::Aktywny);
        EXPECT_EQ(q.integer(QStringLiteral("wydanyprzezapp")), loyalty::AppBonu::Biuro);
        EXPECT_GT(q.integer(QStringLiteral("numer")), previous);
        previous = int(q.integer(QStringLiteral("numer")));
        EXPECT_EQ(q.text(QStringLiteral("kodbonu")).size(), 16);
        const loyalty::TSzukajBonResult byCode = bony.SzukajBon(loyalty::tkBon, q.text(QStringLiteral("kodbonu")), true);
        EXPECT_EQ(byCode.Status, c.status);
        if (c.status == loyalty::sbrOK) {
            EXPECT_EQ(byCode.BonId, q.integer(QStringLiteral("bonyid")));
        }
        EXPECT_EQ(bony.SzukajBon(loyalty::tkKodKresk, q.text(QStringLiteral("kodkresk")), true).Status, c.status);
    }
}

// A cash receipt of shop goods on the first day was brought back and taken
// back whole through the receipt return: the return with its number, dated as
// its receipt, and the cash paid back, the sale lines cancelled, the goods back on
// the shelf on new lots of a kind-19 document pointing at the return.
TEST_F(FilledStationTest, AShopReceiptOfTheFirstDayIsTakenBack)
{
    const demo::DemoSummary s = filled();
    ASSERT_EQ(s.returns, 1);
    const int ret = count("select id from nagldokrozch where typdok = 17");
    const int numer = count("select nrtransakcji from nagldokrozch where typdok = 17");
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from nagldokrozch z where z.id = %1 and z.typtransakcji = 'GK' "
                                         "and coalesce(z.nrdok, '') <> '' and z.data::date = date '2026-12-14' "
                                         "and z.data = (select max(t.data) from poztrsprz t where t.numer = z.nrtransakcji) "
                                         "and z.razemwartosc = (select sum(p.kwota) from pozdokrozch p "
                                         "join poztrsprz t on t.id = p.poztransakcid where t.numer = z.nrtransakcji)")
                              .arg(ret)),
              1);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from poztrsprz where numer = %1 and typdok <> 31").arg(numer)), 0);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from fpldok f join nagldokrozch z on z.id = f.dokid "
                                         "join formplat p on p.id = f.formaplid where z.id = %1 and f.tabledok = 18 "
                                         "and p.typ = 1 and f.kwota * 100 = -z.razemwartosc").arg(ret)),
              1);
    // Each line's goods back on a lot of its own, of a kind-19 position.
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from poztrsprz t join pozdokprzych p on p.poztowid = t.poztowid "
                                         "and p.ilosc = t.ilosc join nagldokprzych n on n.id = p.nagldokprzychid "
                                         "and n.typdok = 19 and n.dotyczydokid = %1 join pozmag m on m.pozdokprzychid = p.id "
                                         "and m.ilosc = t.ilosc where t.numer = %2").arg(ret).arg(numer)),
              count(db(), QStringLiteral("select count(*) from poztrsprz where numer = %1").arg(numer)));
    db::SqlQuery reason(db(), QStringLiteral("select uwagi from dodnagrozch where id = %1").arg(ret));
    ASSERT_TRUE(reason.exec() && reason.next()) << reason.error().message.toStdString();
    EXPECT_EQ(reason.text(0), QStringLiteral("Towar uszkodzony"));
}

// The office's cost documents of the last day: the electricity invoice
// still to pay under "Do zapłaty", the cleaning paid on the spot under
// "Zapłacone", both numbered in the register of kind 57.
TEST_F(FilledStationDayTest, TheCostDocumentsStandInTheirRegister)
{
    filled();
    warehouse::TRejestrDokKoszt r(db());
    r.Filtr = warehouse::TFiltrDokKoszt::DoZaplaty;
    const QList<warehouse::TWierszDokKoszt> doZaplaty = r.Lista();
    ASSERT_EQ(doZaplaty.size(), 1);
    EXPECT_EQ(doZaplaty.first().KWOTADOZAPLATY, *Currency::fromDecimalString(QStringLiteral("1845")));
    EXPECT_FALSE(doZaplaty.first().NRDOK.isEmpty());
    r.Filtr = warehouse::TFiltrDokKoszt::Zaplacone;
    const QList<warehouse::TWierszDokKoszt> zaplacone = r.Lista();
    ASSERT_EQ(zaplacone.size(), 1);
    EXPECT_EQ(zaplacone.first().WARTBRUTTO, *Currency::fromDecimalString(QStringLiteral("356.7")));
    EXPECT_EQ(r.Pozycje(zaplacone.first().NaglDokKosztID).size(), 2);
    EXPECT_NE(doZaplaty.first().NRDOK, zaplacone.first().NRDOK);
}

// The bar's morning delivery of raw materials: one receipt of the supplier
// in the browser with its two lines, each in its purchase unit and
// converted into the issue unit, and a stock batch per line.
TEST_F(FilledStationDayTest, TheRawMaterialDeliveryStandsInTheBrowser)
{
    filled();
    const QList<warehouse::TNaglPZSurWiersz> lista = warehouse::ListaPZSur(db(), {.TylkoZaOkres = false});
    ASSERT_EQ(lista.size(), 1);
    EXPECT_TRUE(lista.first().NrDokumentu.startsWith(QStringLiteral("PZS "))) << lista.first().NrDokumentu.toStdString();
    EXPECT_FALSE(lista.first().Kontrahent.isEmpty());
    EXPECT_TRUE(lista.first().NrFV.startsWith(QStringLiteral("FV/SUR/")));
    const QList<warehouse::TPozPZSurWiersz> linie = warehouse::PozycjePZSur(db(), lista.first().ID);
    ASSERT_EQ(linie.size(), 2);
    EXPECT_EQ(linie[0].JmZakupu, QStringLiteral("wor"));
    EXPECT_EQ(linie[0].IloscSprz, Currency::fromInt(100));   // 2 bags of 50 rolls
    EXPECT_EQ(linie[1].IloscSprz, Currency::fromInt(36));    // 3 cartons of 12 l
    EXPECT_EQ(count(QStringLiteral("select count(*) from pozmags s join pozdokprzychs p"
                                   " on p.pozdokprzychsid = s.pozdokprzychsid where p.nagldokprzychsid = %1")
                        .arg(lista.first().ID)),
              2);
}

// The raw-material stock report of the evening: the rolls and the milk of
// the morning's delivery in their issue units, each valued at its receipt
// line's price per issue unit (32.50 a bag of 50, 41.88 a carton of 12 l).
TEST_F(FilledStationDayTest, TheRawMaterialStockValuesTheDeliveryPerIssueUnit)
{
    filled();
    warehouse::TStanMagAktSur dm(db());
    dm.UsunStanyZerowe = true;
    const QList<warehouse::TStanSurowca> stan = dm.StanMagAkt();
    ASSERT_EQ(stan.size(), 2);
    const struct
    {
        const char *indeks, *jm, *cena;
    } oczekiwane[] = {{"SUR-BULKA", "szt.", "0.65"}, {"SUR-MLEKO", "l", "3.49"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(oczekiwane[i].indeks);
        EXPECT_EQ(stan[i].IndTow, QString::fromLatin1(oczekiwane[i].indeks));
        EXPECT_EQ(stan[i].JMNazwa.toLower(), QString::fromLatin1(oczekiwane[i].jm));
        EXPECT_GT(stan[i].Ilosc, Currency());
        EXPECT_EQ(stan[i].WartZak, stan[i].Ilosc.multipliedBy(*Currency::fromDecimalString(QString::fromLatin1(oczekiwane[i].cena))));
    }
    // The noon's bar stock snapshot holds both raw materials at those prices.
    warehouse::TBarStany bar(db());
    const QList<warehouse::TNaglStanyBar> stany = bar.NaglStanyBar();
    ASSERT_EQ(stany.size(), 1);
    EXPECT_EQ(stany.first().Data.time(), QTime(12, 0));
    bar.BezTowarow = true;
    QStringList surowce;
    for (const warehouse::TStanBarowy &s : bar.Stany(stany.first().ID))
        surowce << s.Nazwa + QLatin1Char(' ') + s.JMS + QLatin1Char(' ') + s.CenaZJS.toDecimalString(2) + QLatin1Char(' ') + s.JMZ;
    EXPECT_EQ(surowce, (QStringList{QStringLiteral("Bułka do hot-doga szt. 0.65 wor"), QStringLiteral("Mleko UHT 3,2% l 3.49 kart")}));
}

// The workshop's orders of the last day: order 1 for every mechanic with a
// diesel sale booked against it, order 2 for one mechanic only; a further
// issue under order 1 is allowed what is left and recorded with its sale.
TEST_F(FilledStationDayTest, TheWorkOrdersAllowWhatIsLeftAfterTheDieselIssue)
{
    const demo::DemoSummary s = filled();
    const QList<warehouse::TWierszZlecenia> lista = warehouse::ListaZlecen(db(), {});
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].NrZlec, 1);
    EXPECT_EQ(lista[0].Data.date(), s.to);
    const qint32 on = count(QStringLiteral("select id from poztow where nazwa = 'Olej napędowy ON'"));
    const qint32 pb95 = count(QStringLiteral("select id from poztow where nazwa = 'Benzyna Pb95'"));
    const qint32 zielinski = count(QStringLiteral("select id from bokierowca where nrewid = 'M02'"));
    const qint32 wisniewski = count(QStringLiteral("select id from bokierowca where nrewid = 'M01'"));
    warehouse::TdmZlecenie dm(db());
    ASSERT_TRUE(dm.LoadFromDB(lista[0].NaglDokZlecID));
    ASSERT_EQ(dm.Pozycje.size(), 2);
    const Currency wydano = dm.Pozycje[0].PozTowID == on ? dm.Pozycje[0].Wydano : dm.Pozycje[1].Wydano;
    EXPECT_GT(wydano, Currency());
    EXPECT_LT(wydano, Currency::fromInt(300));
    EXPECT_EQ(dm.IleWydac(1, on, wisniewski, s.to), Currency::fromInt(300) - wydano);
    EXPECT_EQ(dm.IleWydac(2, pb95, wisniewski, s.to), -Currency::fromInt(1));
    EXPECT_EQ(dm.IleWydac(2, pb95, zielinski, s.to), Currency::fromInt(50));
    EXPECT_EQ(count(QStringLiteral("select count(*) from pozzlecpozrozch r join pozdokrozch p on p.id = r.pozdokrozchid "
                                   "join nagldokrozch n on n.id = p.nagldokrozchid where r.data = n.data")),
              1);

    // Another diesel sale of the day goes to the van: 20 litres more.
    const qint32 dok = count(QStringLiteral(
        "select min(n.id) from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id join poztow t on t.id = p.poztowid "
        "where t.nazwa = 'Olej napędowy ON' and n.id not in "
        "(select p2.nagldokrozchid from pozdokrozch p2 join pozzlecpozrozch r on r.pozdokrozchid = p2.id)"));
    ASSERT_GT(dok, 0);
    EXPECT_GT(dm.ZapiszWydanie(dok, lista[0].NaglDokZlecID, on, Currency::fromInt(20)), 0);
    EXPECT_EQ(dm.IleWydac(1, on, zielinski, s.to), Currency::fromInt(280) - wydano);
}

// The evening count of the demo station stands booked (two articles short on
// an RN, one over on a PN with its batch), and the office corrects one more
// article the next morning: the stock stays the sum of its batches and no
// record lock is left.
TEST_F(FilledStationDayTest, TheStockCorrectionBooksTheCountAndOneMoreArticle)
{
    filled();
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokrozch where typdok = 18 and typtransakcji = 'MN' "
                                   "and mpk like 'INW/%' and nrkartakierowca = 'I' and standokumentu = 16")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokprzych h join dodnagldokprzych d on d.id = h.dodid "
                                   "where h.typdok = 19 and h.typtransakcji = 'MP' and h.odbiorcadok like 'INW/%' "
                                   "and d.uwagi like 'Spis z natury%'")),
              1);
    const qint32 towar = count(QStringLiteral("select min(id) from poztow where typpoztow = 2 and stanaktglob > 5"));
    ASSERT_GT(towar, 0);
    warehouse::TModKorStMag m(stockMovesEnvironment());
    m.Uruchom();
    m.NrDecyzji = QStringLiteral("PROT/2");
    warehouse::TKorPoz p = m.NowaPozycja(towar, Currency());
    p.Rec.MaByc = p.Rec.Jest - Currency::fromInt(3);
    m.Dodaj(p);
    ASSERT_TRUE(m.ZatwierdzKorekte(4));
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokrozch where mpk = 'PROT/2' and kodkoszt = 'D'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from poztow t where t.typpoztow = 2 and t.stanaktglob <> "
                                   "(select coalesce(sum(b.ilosc), 0) from pozmag b where b.poztowid = t.id) "
                                   "and t.id = %1")
                        .arg(towar)),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from semafory")), 0);
}

// The evening's transfers stand booked: the MM- to the branch warehouse on
// an RN "IW" marked "MI", the MM+ from it on a PN "IP" marked "PL", both
// under the branch with their references; the next MM- of the branch takes
// the reference after the last one and issues no more than the stock.
TEST_F(FilledStationDayTest, TheTransfersGoToTheBranchAndTheNextTakesTheNextReference)
{
    const demo::DemoSummary s = filled();
    ASSERT_EQ(s.transfers, 2);
    const qint32 branch = count(QStringLiteral("select min(id) from oddzialmagazyn where aktywny = 1"));
    ASSERT_GT(branch, 0);
    EXPECT_EQ(text(QStringLiteral("select typtransakcji || ' ' || kodkoszt || ' ' || mpk from nagldokrozch "
                                  "where typdok = 18 and oddzialmagazynid = %1").arg(branch)),
              QStringLiteral("IW MI 1/2026"));
    EXPECT_EQ(text(QStringLiteral("select typtransakcji || ' ' || transdesc || ' ' || odbiorcadok from nagldokprzych "
                                  "where typdok = 19 and oddzialmagazynid = %1").arg(branch)),
              QStringLiteral("IP PL 1/2026"));

    const qint32 article = count(QStringLiteral("select max(id) from poztow where typpoztow = 2 and stanaktglob > 0 "
                                                "and coalesce(wlascicielid, 0) = 0"));
    ASSERT_GT(article, 0);
    warehouse::TModPrzesPozTow m(warehouse::TTrybPrzesuniecia::MMMinus, stockMovesEnvironment());
    m.UruchomPrzesuniecie();
    const std::optional<QString> next = warehouse::ProponujNrReferencyjny(m.OstatniNrReferencyjny(branch));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, QStringLiteral("2/2026"));
    // More than the stock: the whole stock goes.
    ASSERT_TRUE(m.DodajPozycjeMM(article, true, false, std::nullopt, false, Currency::fromInt(100000)));
    ASSERT_TRUE(m.ZatwierdzPrzesuniecie(QString(), false, *next, branch, true, false));
    EXPECT_EQ(count(QStringLiteral("select count(*) from poztow where id = %1 and stanaktglob = 0").arg(article)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from poztow t where t.stanaktglob <> "
                                   "(select coalesce(sum(b.ilosc), 0) from pozmag b where b.poztowid = t.id) "
                                   "and t.id = %1")
                        .arg(article)),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from semafory")), 0);
}

// The tills hand each other cash every day of the run: the float in the
// morning, the second till's and the terminal's cash in the evening. The
// office's browser lists the last month of them newest first, one till's
// when asked, and a transfer the office enters takes the next number.
TEST_F(FilledStationDayTest, CashMovesBetweenTheTillsAndTheOfficeEntersAnother)
{
    const demo::DemoSummary s = filled();
    ASSERT_EQ(s.tillTransfers, 9);
    const reports::TFiltrPrzesMK f = reports::DomyslnyFiltrPrzesMK(s.to);
    const QList<reports::TWierszPrzesMK> lista = reports::ListaPrzesMK(db(), f);
    ASSERT_EQ(lista.size(), 9);
    EXPECT_EQ(lista[0].Data, QDateTime(s.to, QTime(22, 5)));
    EXPECT_EQ(lista[0].KasaZ, QStringLiteral("Terminal samoobsługowy"));
    EXPECT_EQ(lista[0].KasaDo, QStringLiteral("Kasa 1"));
    EXPECT_EQ(lista.back().Data, QDateTime(s.from, QTime(6, 5)));
    EXPECT_EQ(lista.back().Kwota.toDecimalString(2), QStringLiteral("300.00"));
    EXPECT_FALSE(lista[0].Wystawil.isEmpty());
    QStringList numery;
    for (const reports::TWierszPrzesMK &w : lista)
        numery << w.NrDok;
    numery.removeDuplicates();
    EXPECT_EQ(numery.size(), 9);

    const qint32 terminal = count(QStringLiteral("select id from kasa where nazwa = 'Terminal samoobsługowy'"));
    const qint32 kasa1 = count(QStringLiteral("select id from kasa where nazwa = 'Kasa 1'"));
    const qint32 kasa2 = count(QStringLiteral("select id from kasa where nazwa = 'Kasa 2'"));
    reports::TFiltrPrzesMK zTerminala = f;
    zTerminala.KasaIDOd = terminal;
    EXPECT_EQ(reports::ListaPrzesMK(db(), zTerminala).size(), 3);

    // The office sends the second till more change.
    EXPECT_EQ(reports::BladPrzesMK(kasa1, kasa1, Currency::fromInt(100)),
              QStringLiteral("Kasa z której przesuwany i kasa do której przesuwamy muszą być różne!"));
    ASSERT_TRUE(reports::BladPrzesMK(kasa1, kasa2, Currency::fromInt(100)).isEmpty());
    const qint32 user = count(QStringLiteral("select min(id) from uzytkownik"));
    const qint32 id = reports::ZapiszPrzesMK(db(), clock, user, kasa1, kasa2, Currency::fromInt(100));
    const QList<reports::TWierszPrzesMK> potem = reports::ListaPrzesMK(db(), reports::DomyslnyFiltrPrzesMK(clock.now().date()));
    ASSERT_EQ(potem.size(), 10);
    EXPECT_EQ(potem[0].ID, id);
    EXPECT_FALSE(numery.contains(potem[0].NrDok));
    EXPECT_EQ(potem[0].KasaZ, QStringLiteral("Kasa 1"));
    EXPECT_EQ(potem[0].Kwota.toDecimalString(2), QStringLiteral("100.00"));
}

namespace {

// The office closes the day: the report kind daily, the dialog as offered,
// the report window approved.
class ApprovingWindows : public dailyreport::TOknaRapD5
{
public:
    void Informacja(const QString &text) override { messages << text; }
    void Blad(const QString &text) override { messages << text; }
    void Uwaga(const QString &text) override { messages << text; }
    void Powiadomienie(const QString &text) override { messages << text; }
    bool Pytanie(const QString &) override { return true; }
    void Postep(const QString &) override {}
    void UkryjPostep() override {}
    int TypRaportu() override { return 2; }
    bool NowyRaport(dailyreport::TNowyD5Dane &) override { return true; }
    void PokazRaport(qint32 id, int, int) override { shown = id; }
    QStringList messages;
    qint32 shown = 0;
};

} // namespace

// Each day of the run stands closed by an approved daily report, numbered
// from "0000", each starting where the one before ended; the next evening's
// report follows the last one, carries its fuel stock and takes the next
// number at its approval.
TEST_F(FilledStationDayTest, TheDayIsClosedByAnApprovedDailyReport)
{
    const demo::DemoSummary s = filled();
    ASSERT_EQ(s.dailyReports, 3);
    EXPECT_EQ(count("select count(*) from naglrapd5 where typrap = 1 and stan = 0 and uzytkownikid > 0"), 3);
    EXPECT_EQ(text(QStringLiteral("select string_agg(numer, ',' order by datado) from naglrapd5")),
              QStringLiteral("0000,1/0000/26,2/0000/26"));
    EXPECT_EQ(count("select count(*) from naglrapd5 r join naglrapd5 p on p.nagodczytydoid = r.nagodczytyodid"), 2);
    EXPECT_GT(count("select count(*) from pozpald5"), 0);
    // Each daily report has its cash report, numbered, the cash chained from one to the next.
    EXPECT_EQ(count("select count(*) from naglrk r join naglrapd5 d on d.dataod = r.dataod and d.datado = r.datado "
                    "where coalesce(r.numer, '') <> ''"), 3);
    EXPECT_EQ(count("select count(*) from naglrk r join naglrk p on p.datado = r.dataod "
                    "where r.gotowkapocz = p.gotowkakoncowa"), 2);

    global->WriteBool(QStringLiteral("Raporty"), QStringLiteral("D5GdyTankowania"), true);
    clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(22, 0)));
    dailyreport::TcRaportD5Env env;
    env.db = db();
    env.manager = &manager;
    env.clock = &clock;
    env.global = global.get();
    env.uzytkownikID = 1;
    env.prawa36 = 0x3f;
    env.odczytZamykajacy = [this](bool) {
        db::SqlQuery h(db(), QStringLiteral("insert into naglodczyty (id, data) values (0, :d) returning id"));
        h.bind(QStringLiteral(":d"), clock.now());
        h.run();
        h.next();
        const qint32 id = qint32(h.integer(QStringLiteral("id")));
        db::SqlQuery z(db(), QStringLiteral("insert into odczytyzbiorniki (id, odczytid, zbiornikid, ok, poztowid) "
                                            "select 0, :o, zbiornikid, 1, poztowid from odczytyzbiorniki "
                                            "where odczytid = (select max(nagodczytydoid) from naglrapd5)"));
        z.bind(QStringLiteral(":o"), id);
        z.run();
        return id;
    };
    auto okna = std::make_unique<ApprovingWindows>();
    ApprovingWindows &o = *okna;
    dailyreport::TcRaportD5 raport(env, std::move(okna));
    ASSERT_TRUE(raport.Run(1)) << o.messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(raport.PierwszyRaport());
    EXPECT_FALSE(raport.ZerujNarDomyslnie());
    raport.ZakonczRaport(1);
    EXPECT_TRUE(o.messages.isEmpty()) << o.messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(text(QStringLiteral("select numer || ' ' || stan from naglrapd5 where id = %1").arg(o.shown)),
              QStringLiteral("3/0000/26 0"));
    EXPECT_GT(count("select count(*) from pozpald5 n join naglrapd5 r on r.id = n.naglid where r.numer = '3/0000/26'"), 0);
    // The opening stock of each fuel is the previous report's plus that day's receipts less its sales.
    EXPECT_EQ(count("select count(*) from pozpald5 n join naglrapd5 r on r.id = n.naglid "
                    "join naglrapd5 p on p.nagodczytydoid = r.nagodczytyodid "
                    "join pozpald5 pp on pp.naglid = p.id and pp.poztowid = n.poztowid "
                    "where r.numer = '3/0000/26' and n.zapasewidpocz = pp.zapasewidpocz "
                    "  + coalesce((select sum(x.iloscsprz) from pozdokprzych x join nagldokprzych h on h.id = x.nagldokprzychid "
                    "              where x.poztowid = n.poztowid and h.data > p.dataod and h.data <= p.datado), 0) "
                    "  - coalesce((select sum(t.ilosc) from poztrsprz t where t.poztowid = n.poztowid "
                    "              and t.data > p.dataod and t.data <= p.datado), 0)"),
              count("select count(*) from pozpald5 n join naglrapd5 r on r.id = n.naglid where r.numer = '3/0000/26'"));
    EXPECT_EQ(count("select count(*) from naglrk r join naglrapd5 d on d.dataod = r.dataod and d.datado = r.datado "
                    "join naglrk p on p.datado = r.dataod where d.numer = '3/0000/26' and r.gotowkapocz = p.gotowkakoncowa"),
              1);
    EXPECT_EQ(count("select count(*) from semafory"), 0);
}

// The shop counted at the end of the run without stopping sales: the closed
// stocktaking's PN holds its surpluses; the next day the office opens
// another one, counts an item short and approves it into an RN.
TEST_F(FilledStationDayTest, TheShopIsCountedWithoutStoppingSalesAndAnotherStocktakingApproved)
{
    const demo::DemoSummary s = filled();
    ASSERT_EQ(s.nonStopStocktakings, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from remnagl n join nagldokprzych p on p.id = n.przychdokid"
                                   " and p.typdok = 19 and p.typtransakcji = 'MP' and p.transdesc = 'I'"
                                   " where n.stan = 2 and n.grupaid = 0 and n.rozchdokid = 0")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from pozdokprzych p join remnagl n on n.przychdokid = p.nagldokprzychid")),
              count(QStringLiteral("select count(*) from (select poztowid from remstanpoliczony group by poztowid) c")) / 5);
    EXPECT_GT(count(QStringLiteral("select count(*) from remstanpoliczony")), 5);

    const qint32 cashier = count(QStringLiteral("select id from uzytkownik where identyfikator = 'kasjer1'"));
    warehouse::TRem rem(db(), [cashier] { return cashier; }, [] { return 1; });
    rem.StartRemanent(0);
    const qint32 nagl = rem.GetNaglIDOtwartyRemanentByGrupaID(0);
    rem.ZapiszStany(nagl);
    const qint32 towar = count(QStringLiteral("select e.poztowid from (select m.poztowid, sum(r.ilosc) as ilosc"
                                              " from remstanewid r join pozmag m on m.id = r.pozmagid where r.naglid = %1"
                                              " group by m.poztowid) e where e.ilosc >= 2 order by e.poztowid limit 1")
                                   .arg(nagl));
    ASSERT_NE(towar, 0);
    const int stan = count(QStringLiteral("select sum(r.ilosc)::int from remstanewid r join pozmag m on m.id = r.pozmagid"
                                          " where r.naglid = %1 and m.poztowid = %2").arg(nagl).arg(towar));
    rem.AddIloscPoliczonaByPozTowID(towar, 2, QStringLiteral("x"), Currency::fromInt(stan - 1), {}, {},
                                    QStringLiteral("KASA1"), nagl);
    warehouse::TRemDocSrodowisko env;
    env.UzytkownikID = [cashier] { return cashier; };
    env.Zegar = &clock;
    env.NowyDokPrzych = [this, cashier](const QSqlDatabase &) { return purchaseWriter(cashier); };
    warehouse::TRemDoc dokumenty(db(), env);
    ASSERT_NO_THROW(dokumenty.ZatwierdzRemanent(rem, nagl));
    EXPECT_NE(dokumenty.RozchDokID(), 0);
    EXPECT_EQ(dokumenty.PrzychDokID(), 0);
    EXPECT_EQ(count(QStringLiteral("select sum(p.ilosc)::int from pozdokrozch p where p.nagldokrozchid = %1")
                        .arg(dokumenty.RozchDokID())),
              1);
}

namespace {

// The office correcting a fuel delivery's price: 10 grosze a litre more on
// its fuel line, the supplier's correcting invoice typed on the editor.
class OfficeCorrectsFuelPrice : public purchases::IKorektaCenyPZWidok
{
public:
    bool EdytujPozycje(db::TRecPozDokPrzych &poz) override
    {
        purchases::TKorektaPZPozLogika d;
        d.SetData(poz, true);
        d.SetCena(d.Cena() + Currency::fromHundredths(10));
        d.GetData(poz);
        return true;
    }
    void Informacja(const QString &tekst) override { info << tekst; }
    bool Pytanie(const QString &tekst) override
    {
        info << tekst;
        return true;
    }
    bool EdytujKorekte(purchases::TKorektaCenyPZ &k) override
    {
        for (int i = 0; i < k.Pozycje().size(); ++i)
            if (k.Pozycje().at(i).ID == linia)
                k.EdytujPozycje(i);
        k.NrDokZak = QStringLiteral("FKOR/PAL/1");
        return true;
    }
    void PokazDokument(const db::TRecNaglDokPrzych &, const QList<db::TRecPozDokPrzych> &) override {}
    qint32 linia = 0;
    QStringList info;
};

class NoDialogs : public purchases::IPrzegDokPrzychWidok
{
public:
    std::optional<QString> Wprowadz(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<qint32> WybierzDostawce(qint32) override { return {}; }
    bool EdytujCene(qint32, const QString &) override { return false; }
    bool EdytujIlosc(qint32, const QString &) override { return false; }
    std::optional<int> TypDostawy(int) override { return {}; }
    void EdytujDateZakupu(qint32, const QDateTime &) override {}
    void BlokadaModyfikacji() override {}
    void Pokaz(qint32, int, bool) override {}
    void Drukuj(qint32, int, bool) override {}
    bool OtworzURL(const QString &) override { return false; }
};

// The shop supplier's 4 % off the first article of the opening delivery
// stands as a price correction; the next morning the office corrects the
// fuel delivery's price from the list, and the purchase document browser
// shows both corrections with their prices before and after, the delivery
// its booked price. A corrected delivery is no longer cancelled.
TEST_F(FilledStationDayTest, PurchasePricesAreCorrectedAndTheBrowserShowsTheCorrections)
{
    const demo::DemoSummary s = filled();
    ASSERT_EQ(s.priceCorrections, 1);
    const int sklep = count(QStringLiteral("select k.nagldokprzychid from naglkorprzych k"
                                           " where coalesce(k.nagldokrozchid, 0) = 0"));
    EXPECT_EQ(text(QStringLiteral("select k.nrdokzak || ' ' || k.data::date || ' ' || count(p.id) || ' ' ||"
                                  " bool_and(l.cenajed = round(p.cenazakupu * 96)) || ' ' || (n.standokumentu & 512)"
                                  " from naglkorprzych k join pozkorprzych p on p.naglkorprzychid = k.naglkorprzychid"
                                  " join pozdokprzych l on l.id = p.pozdokprzychid join nagldokprzych n"
                                  " on n.id = k.nagldokprzychid where coalesce(k.nagldokrozchid, 0) = 0"
                                  " group by k.nrdokzak, k.data, n.standokumentu")),
              QStringLiteral("FKOR/12/2026 2026-12-16 1 true 512"));

    const qint32 cashier = count(QStringLiteral("select id from uzytkownik where identyfikator = 'kasjer1'"));
    const int pz = count(QStringLiteral("select n.id from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id "
                                        "join poztow t on t.id = p.poztowid where n.typdok = 5 and t.typpoztow = 1 limit 1"));
    OfficeCorrectsFuelPrice office;
    office.linia = count(QStringLiteral("select min(p.id) from pozdokprzych p join poztow t on t.id = p.poztowid"
                                        " where p.nagldokprzychid = %1 and t.typpoztow = 1").arg(pz));
    const QString booked = text(QStringLiteral("select (cenajed / 100)::numeric(14, 4) from pozdokprzych where id = %1")
                                    .arg(office.linia));
    purchases::TKorektaCenyPZSrodowisko env;
    env.Globalne = global.get();
    env.Zegar = &clock;
    env.UzytkownikID = cashier;
    QList<qint32> printed;
    env.Drukuj = [&printed](qint32 id) {
        printed << id;
        return 0;
    };
    {
        purchases::TKorektaCenyPZ k(db(), office, env);
        purchases::KorektaZListy(k, pz, count(QStringLiteral("select standokumentu from nagldokprzych where id = %1").arg(pz)),
                                 db::SqlQuery::scalar(db(), QStringLiteral("select data from nagldokprzych where id = %1")
                                                                .arg(pz))
                                     ->toDateTime(),
                                 global.get(), clock);
        EXPECT_EQ(printed, QList<qint32>{k.OstatniaKorekta()});
        // The shop delivery, corrected, is not cancelled.
        EXPECT_FALSE(k.Anuluj(sklep));
    }
    EXPECT_EQ(office.info, (QStringList{QStringLiteral("Czy na pewno chcesz anulować wybrany dokument PZ? "),
                                        QStringLiteral("Nie można anulować korygowanego lub anulowanego dokumentu przychodu!")}));
    EXPECT_FALSE(db::inTransaction(db()));

    NoDialogs none;
    purchases::TPrzegDokPrzychSrodowisko b;
    b.Globalne = global.get();
    b.Zegar = &clock;
    b.LogOperacji = [](const QString &, const QString &, const QString &, const QString &, const QString &) {};
    purchases::TPrzegDokPrzych browser(db(), none, b);
    browser.UstawListe(purchases::lpKorektyCeny);
    ASSERT_EQ(browser.Dokumenty().size(), 2);
    EXPECT_EQ(browser.Dokumenty().first().NrDokZak, QStringLiteral("FKOR/PAL/1"));
    const QList<purchases::TLiniaPrzychodu> fuel = browser.Linie(0);
    ASSERT_EQ(fuel.size(), 1);
    EXPECT_EQ(fuel.first().CenaZakupu.toDecimalString(4), booked);
    EXPECT_EQ(fuel.first().CenaPo, fuel.first().CenaZakupu + Currency::fromHundredths(10));
    EXPECT_EQ(browser.Dokumenty().last().DokPrzychID, sklep);

    browser.UstawListe(purchases::lpDostawy);
    int wiersz = -1;
    for (int i = 0; i < browser.Dokumenty().size(); ++i)
        if (browser.Dokumenty().at(i).ID == pz)
            wiersz = i;
    ASSERT_GE(wiersz, 0);
    for (const purchases::TLiniaPrzychodu &l : browser.Linie(wiersz)) {
        if (l.ID == office.linia) {
            EXPECT_EQ(l.CenaZakupu.toDecimalString(4), booked);
        }
    }
    EXPECT_EQ(browser.Korekty(wiersz).size(), 1);
}

} // namespace

// The order window's path on the demo station: the manager's editor, as its
// view answers, and the receipt against an order.
class DemoOrderEditor : public purchases::IWidokZamowienia
{
public:
    QObject *PokazPrzeglad(purchases::TModZamowienie &) override { return &browser; }
    void WlaczPrzeglad(bool) override {}
    void OdswiezPrzeglad() override {}
    QObject *PokazEdytor(purchases::TModZamowienie &) override { return &editor; }
    void ZamknijEdytor() override {}
    qint32 WybierzDostawce() override { return supplier; }
    std::optional<QString> WybierzEAN(qint32, const QStringList &kody) override { return kody.value(0); }
    bool EdycjaPozycji(purchases::TEdPozZamLogika &e) override
    {
        e.ZmienIlosc(Currency::fromInt(5));
        return true;
    }
    void Komunikat(const QString &t) override { said << t; }
    bool Pytanie(const QString &t) override
    {
        said << t;
        return true;
    }
    QObject browser;
    QObject editor;
    qint32 supplier = 0;
    QStringList said;
};

class DemoReceiptEditor : public purchases::IWidokDostawy
{
public:
    QObject *PokazFormularz(purchases::TModDostawa &, bool, int) override { return &window; }
    bool EdycjaPozycji(purchases::TEdPozLogika &) override { return false; }
    bool CzyDodac() override { return false; }
    bool WyborCeny(const QStringList &, QString &) override { return false; }
    bool Pytanie(const QString &) override { return true; }
    void Blad(const QString &t) override { errors << t; }
    QObject window;
    QStringList errors;
};

// A new order to the shop supplier is confirmed from its editor and books
// its quantity; the demo's confirmed order is received against, which
// closes it and releases what it booked.
TEST_F(FilledStationDayTest, AnOrderIsConfirmedInItsEditorAndTheConfirmedOneReceived)
{
    filled();
    const qint32 order = count(QStringLiteral("select id from naglzam where stan = 4 and kontrahentid <> 0"));
    const qint32 supplier = count(QStringLiteral("select kontrahentid from naglzam where id = %1").arg(order));
    const qint32 goods = count(QStringLiteral("select min(d.poztowid) from pt2dostawcy d join poztow p on p.id = d.poztowid"
                                              " where d.kontrahid = %1 and coalesce(p.kodkresk, '') <> ''").arg(supplier));
    ASSERT_NE(goods, 0);
    // The card's code in the goods' barcode list, as the office registers it.
    db::SqlQuery code(db(), QStringLiteral("insert into kodkreskowy (tableid, recid, kodkresk, ilosc)"
                                           " select 2, id, kodkresk, 1 from poztow where id = :id"));
    code.bind(QStringLiteral(":id"), goods).run();
    const qint32 user = count(QStringLiteral("select min(id) from uzytkownik"));
    auto numbering = db::TDokNrGen::CreateSession(db(), &clock);
    const QString onOrder = QStringLiteral("select round(ilosczamowiona)::int from poztow where id = %1").arg(goods);
    const int before = count(onOrder);

    purchases::TModZamowienieSrodowisko e;
    e.Zamowienia.Pool = pool.get();
    e.Zamowienia.Sesja = db();
    e.Zamowienia.Zegar = &clock;
    e.Zamowienia.NrGen = numbering.get();
    e.Globalne = global.get();
    auto view = std::make_unique<DemoOrderEditor>();
    DemoOrderEditor *v = view.get();
    v->supplier = supplier;
    OldObjectPtr<purchases::TModZamowienie> orders(
        new purchases::TModZamowienie(std::move(e), std::move(view), purchases::TModZamowienie::Zamowienia));
    orders->Init(true, true);
    ASSERT_EQ(orders->Window(), &v->browser);
    ASSERT_TRUE(orders->NoweZamowienie());
    ASSERT_TRUE(orders->DodajTowar(goods));
    ASSERT_TRUE(orders->ZamknijEdytor(true)) << v->said.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from naglzam where stan = 4 and kontrahentid = %1").arg(supplier)), 2);
    EXPECT_EQ(count(onOrder), before + 5);

    const int ordered = count(QStringLiteral("select round(sum(ilosc))::int from pozzam where zamowienieid = %1 and poztowid = %2")
                                  .arg(order).arg(goods));
    purchases::TDostawaSrodowisko r;
    r.Sesja = db();
    r.Pool = pool.get();
    r.Globalne = global.get();
    r.Zegar = &clock;
    r.UzytkownikID = user;
    purchases::TWyborZamowienia choice;
    choice.Wybierz = [order] { return std::optional<qint32>(order); };
    auto receiptView = std::make_unique<DemoReceiptEditor>();
    DemoReceiptEditor *rv = receiptView.get();
    OldObjectPtr<purchases::TModDostawaZamowiona> receipt(
        new purchases::TModDostawaZamowiona(r, std::move(receiptView), choice));
    receipt->Init(true, true);
    ASSERT_EQ(receipt->Window(), &rv->window);
    ASSERT_FALSE(receipt->Pozycje().empty());
    qint32 id = 0;
    ASSERT_TRUE(receipt->ZapiszDostawe(id)) << rv->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("select stan from naglzam where id = %1").arg(order)), 8);
    EXPECT_EQ(count(QStringLiteral("select kontrahid from nagldokprzych where id = %1").arg(id)), supplier);
    EXPECT_EQ(count(onOrder), before + 5 - ordered);
}

TEST_F(FilledStationTest, ThePurchaseVersusSaleStatementListsTheMonthsDeliveriesAndTheirCorrections)
{
    const demo::DemoSummary s = filled();
    statements::TPSWMatPZ o;
    o.DataOD = QDateTime(s.from.addDays(-1), QTime(0, 0));
    o.DataDO = QDateTime(s.to, QTime(23, 59, 59));
    o.TypPozTow = 1 | 2 | 4 | 32 | 128;
    o.PZ = o.KorektaIlosci = o.PNKor = o.PNInw = o.MM = o.TowaryZlozone = true;
    const auto razem = [&](bool poKorektach) {
        o.KorektaCeny = poKorektach;
        const auto q = statements::TdmWMatPZ(db()).OtworzMatPZ(o);
        Currency zakup;
        QSet<qint64> rodzaje;
        while (q->next()) {
            zakup += q->currency(QStringLiteral("ZakNetto"));
            rodzaje.insert(q->integer(QStringLiteral("TypPozTow")));
        }
        EXPECT_TRUE(rodzaje.contains(1) && rodzaje.contains(2)) << poKorektach;
        return zakup;
    };
    const Currency przed = razem(false);
    EXPECT_GT(przed, Currency());
    // the month's purchase price corrections change the deliveries' value
    EXPECT_NE(razem(true), przed);
}

TEST_F(FilledStationTest, TheDiscountsReportListsTheTillsDiscountsOfTheMonth)
{
    const demo::DemoSummary s = filled();
    statements::TWyboryRapRabatow w;
    w.Od = QDateTime(s.from, QTime(0, 0));
    w.Do = QDateTime(s.to, QTime(23, 59, 59));
    const auto q = statements::TdmRapRabatow(db()).Otworz(statements::ZbierzOpcjeRapRabatow(w));
    QSet<QString> litery;
    int wiersze = 0;
    while (q->next()) {
        ++wiersze;
        litery.insert(statements::LiteraRabatu(q->currency(QStringLiteral("CenaBazowa")),
                                               qint32(q->integer(QStringLiteral("RabatProc"))),
                                               qint32(q->integer(QStringLiteral("KompletID")))));
        if (q->integer(QStringLiteral("RabatProc")) == 1) {
            EXPECT_EQ(q->currency(QStringLiteral("Procent_rabatu")), Currency::fromInt(10));
        }
        EXPECT_GT(q->currency(QStringLiteral("Kwota_rabatu")), Currency());
    }
    EXPECT_GT(wiersze, 3);
    EXPECT_EQ(litery, (QSet<QString>{QStringLiteral("P"), QStringLiteral("W")}));
}

TEST_F(FilledStationTest, TheCashierDiscountReportListsTheDiscountsOnTheCustomersCards)
{
    const demo::DemoSummary s = filled();
    reports::TDmKordel dm(db());
    ASSERT_TRUE(dm.Otworz(0, QDateTime(s.to, QTime(23, 59, 59)), QDateTime(s.from, QTime(0, 0))))
        << dm.LastError().toStdString();
    TVxlQuery *q = dm.qRap;
    while (q->canFetchMore())
        q->fetchMore();
    QSet<QString> kasjerzy, kontrahenci;
    for (int r = 0; r < q->rowCount(); ++r) {
        kasjerzy.insert(q->index(r, q->fieldIndex(QStringLiteral("nazwisko"))).data().toString());
        kontrahenci.insert(q->index(r, q->fieldIndex(QStringLiteral("kontrahent"))).data().toString());
        EXPECT_GT(db::currencyValue(q->index(r, q->fieldIndex(QStringLiteral("rabat"))).data(Qt::EditRole)), Currency());
    }
    EXPECT_GT(q->rowCount(), 3);
    EXPECT_GT(kasjerzy.size(), 1);
    EXPECT_EQ(kontrahenci, QSet<QString>{QStringLiteral("Kordel Logistyka Sp. z o.o.")});
    TRegAccess global(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    EXPECT_TRUE(global.ReadBool(QStringLiteral("Raporty\\Merkon"), QStringLiteral("Kordel"), false));
}

TEST_F(FilledStationTest, ThePremiumGoodsReportCreditsTheCashiersWhoSoldThem)
{
    const demo::DemoSummary s = filled();
    statements::TPSRapPrem o;
    o.DataOd = QDateTime(s.from, QTime(0, 0));
    o.DataDo = QDateTime(s.to, QTime(23, 59, 59));
    const auto q = statements::TRapPrem(db()).OtworzRap(o);
    int wiersze = 0;
    while (q->next()) {
        ++wiersze;
        EXPECT_NE(q->text(QStringLiteral("Nazwisko")), QStringLiteral("Brak polecającego"));
        EXPECT_GT(q->currency(QStringLiteral("Kwota")), Currency());
    }
    EXPECT_GT(wiersze, 0);
    TRegAccess global(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    EXPECT_TRUE(global.ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("Premiowane"), false));
    EXPECT_TRUE(global.ReadBool(QStringLiteral("Raporty"), QStringLiteral("RapMatCeny"), false));
}

TEST_F(FilledStationTest, SalesAndPurchaseByArticleValueTheMonthAtBothPrices)
{
    const demo::DemoSummary s = filled();
    for (bool zakup : {false, true}) {
        statements::TPSSprzZak o;
        o.ODData = QDateTime(s.from, QTime(0, 0));
        o.DoData = QDateTime(s.to, QTime(23, 59, 59));
        for (int d : {1, 3, 4, 12})
            o.DokSet.set(std::size_t(d));
        o.RodzFakt = 3;
        o.Zakup = zakup;
        o.Kryterium = 3;
        const auto q = statements::TdmRapSprzZak(db()).OtworzMat(o, false);
        Currency wartosc;
        int wiersze = 0;
        while (q->next()) {
            ++wiersze;
            wartosc += q->currency(QStringLiteral("Wartosc"));
        }
        EXPECT_GT(wiersze, 3) << zakup;
        EXPECT_GT(wartosc, Currency()) << zakup;
    }
}

// A station with the SKID register on: every fuel sale of the run stands in
// the queue once the fill committed it, and sending the queue writes one file
// per sale whose dispenser and hose are the fuelling's.
TEST_F(DemoStationDayTest, TheFuelSalesGoThroughTheSkidQueue)
{
    QTemporaryDir folder;
    ASSERT_TRUE(global->WriteBool(QStringLiteral("SKID"), QStringLiteral("SKIDOn"), true));
    ASSERT_TRUE(global->WriteString(QStringLiteral("SKID"), QStringLiteral("SKIDFileDir"), folder.filePath(QStringLiteral("skid"))));
    const demo::DemoSummary s = fill(options(2, 30));
    const int fuelSales = count(QStringLiteral("select count(*) from poztrsprz p join poztow t on t.id = p.poztowid "
                                               "and t.typpoztow = 1"));
    ASSERT_GT(fuelSales, 0);
    EXPECT_EQ(s.skidQueued, fuelSales);
    EXPECT_EQ(count(QStringLiteral("select count(*) from skidqueue")), fuelSales);

    headoffice::TdmSKIDQueue queue(db());
    ASSERT_TRUE(queue.SendFromQueue());
    EXPECT_EQ(count(QStringLiteral("select count(*) from skidqueue")), 0);
    const QStringList files = QDir(folder.filePath(QStringLiteral("skid"))).entryList({QStringLiteral("*.TNK")}, QDir::Files);
    ASSERT_EQ(files.size(), fuelSales);
    int withDispenser = 0;
    for (const QString &f : files) {
        QFile file(QDir(folder.filePath(QStringLiteral("skid"))).filePath(f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        ASSERT_EQ(lines.size(), 10) << f.toStdString();
        if (lines[7].trimmed() != "0" && lines[8].trimmed() != "0")
            ++withDispenser;
    }
    // Every fuel sale of the demo is a booked fuelling.
    EXPECT_EQ(withDispenser, fuelSales);
}
