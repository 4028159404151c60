// The goods import and the sales export, run in a helper process that is
// killed at fixed points: one more whole run must leave the station and the
// head office as a run never broken off does.

#include "db/session/multisessionfixture.h"
#include "headoffice/centralasim.h"
#include "support/builders.h"
#include "support/testvalues.h"

#include <QProcess>

#include <algorithm>
#include <random>
#include <set>

// A namespace of its own: the programs it is built with keep their fixtures
// in vask::statements::test.
namespace vask::statements::exportkill {
namespace test = vask::test;
using test::DT;

// A test fills a pair of databases, has the helper work on them in a process of its own and
// compares their contents as text. The helper is given the profile folder, not the databases, so
// noweBazy has to write the profiles for a pair before uruchom is called.
class ExchangeKillTest : public test::MultiSessionTest
{
protected:
    struct Bazy
    {
        std::unique_ptr<test::TestDatabase> stacja;
        std::unique_ptr<test::TestDatabase> centrala;
    };

    // A fresh pair of databases holding the day's catalogue and sales, named
    // by the profiles the helper reads.
    Bazy noweBazy()
    {
        Bazy b;
        // The station fixtures' own template: built by this fixture's SetUp.
        b.stacja = std::make_unique<test::TestDatabase>(QStringLiteral("vask_station_2128_bare"), [](QSqlDatabase &, QString *error) {
            *error = QStringLiteral("the bare station template is missing");
            return false;
        });
        b.centrala = std::make_unique<test::TestDatabase>(
            QStringLiteral("vask_headoffice_template"),
            [](QSqlDatabase &d, QString *error) { return db::createHeadOfficeSchema(d, error); });
        // The ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and the caller checks isValid again before going on.
        if (!b.stacja->isValid() || !b.centrala->isValid()) {
            ADD_FAILURE() << "no databases";
            return b;
        }
        addStationKey(b.stacja->db());
        addStationKey(b.centrala->db());
        writeProfile(QStringLiteral("Default"), b.stacja->name());
        writeProfile(QStringLiteral("Centrala2"), b.centrala->name());
        wypelnij(b.stacja->db(), b.centrala->db());
        return b;
    }

    static void wypelnij(const QSqlDatabase &st, const QSqlDatabase &ce)
    {
        test::CentralaSim sim(ce);
        sim.katalog();
        sim.dzial(3, QStringLiteral("Sklep"));
        sim.grupa(4, QStringLiteral("Napoje"), 1, 3);
        // The two codes of a product take the ids 1 + 2i and 2 + 2i, so 24 products use 1 to 48
        // without a clash. The codes run from 5901000 to 5901023 and from 5911000 to 5911023.
        for (int i = 0; i < 24; ++i) {
            sim.towar({.PozTowID = 1000 + i, .Nazwa = QStringLiteral("Towar %1").arg(i), .PozTowGrupaID = 4, .PozTowDzialID = 3});
            sim.kodTabeli(1 + 2 * i, 2, 1000 + i, QStringLiteral("590%1").arg(1000 + i));
            sim.kodTabeli(2 + 2 * i, 2, 1000 + i, QStringLiteral("591%1").arg(1000 + i), 1, 6);
        }
        sim.towar({.PozTowID = 1100, .Nazwa = QStringLiteral("Zestaw"), .Typ = 128});
        sim.towar({.PozTowID = 1101, .Nazwa = QStringLiteral("Butelka"), .Opcje = 2048});
        sim.historiaTowaru(1101, 2048);
        // The set 1100 gets three components: 1000 and 1001, which the station is already linked
        // to, and 1101, which it is not.
        sim.skladnik(1, 1100, 1000, QStringLiteral("2"), QStringLiteral("1.50"));
        sim.skladnik(2, 1100, 1001, QStringLiteral("1"), QStringLiteral("0.99"));
        sim.skladnik(3, 1100, 1101, QStringLiteral("1"), QStringLiteral("0.50"));
        sim.kodTabeli(100, 110, 0, QStringLiteral("W20"));
        sim.kodTabeli(101, 111, 1002, QStringLiteral("2100"));
        sim.kodTabeli(102, 112, 1003, QStringLiteral("77"));
        sim.kodTabeli(103, 2, 900, QStringLiteral("5905"), 0);
        sim.gtu(1004, {{3, 1}});
        sim.sezon(1, 1005, 1, 5, 1, 9, 30);

        // The station: goods linked before, a holder of a head-office code, sales of three hours.
        TRegAccess reg(std::make_shared<FixedSession>(st));
        reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        reg.WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 7);
        reg.WriteBool(QStringLiteral("SmartOrders"), QStringLiteral("Enabled"), true);
        // The mark stands at 08:00, before the first sale at 08:15, so all four sales lie after
        // it.
        reg.WriteDateTime(QStringLiteral("DoCentrali"), QStringLiteral("OstatniaMatSprz"), DT("2026-11-03 08:00"));
        const qint32 sprzedawane[] = {test::addGoods(st, {.Nazwa = QStringLiteral("Towar 0"), .CentralaID = 1000}).ID,
                                      test::addGoods(st, {.Nazwa = QStringLiteral("Towar 1"), .CentralaID = 1001}).ID};
        const auto stary = test::addGoods(st, {.Nazwa = QStringLiteral("Stary towar")});
        const auto zapas = test::addGoods(st, {.Nazwa = QStringLiteral("Zapas"), .KodKresk = QStringLiteral("5905")});
        // 5901007 is also the code the head office gives to product 1007 (i = 7), and 5905 is in
        // its table too, so the import meets codes that other goods on the station already hold.
        test::addBarcode(st, {.RecID = stary.ID, .KodKresk = QStringLiteral("5901007")});
        test::addBarcode(st, {.RecID = zapas.ID, .KodKresk = QStringLiteral("5905")});
        const char *const godziny[] = {"2026-11-03 08:15", "2026-11-03 09:20", "2026-11-03 10:10", "2026-11-03 10:50"};
        // The goods alternate: documents 1 and 3 sell Towar 0, documents 2 and 4 sell Towar 1. The
        // hour from 10:00 holds two sales, at 10:10 and 10:50, one of each product.
        for (int i = 0; i < 4; ++i) {
            test::addSalesHeader(st, {.ID = 1 + i, .TypDok = 1, .NrDok = QStringLiteral("FV/%1").arg(i + 1),
                                      .Data = DT(QString::fromLatin1(godziny[i])), .KontrahID = 100});
            test::addSalesPosition(st, {.ID = 1 + i, .NaglDokRozchID = 1 + i, .PozTowID = sprzedawane[i % 2], .Ilosc = test::C("2"),
                                        .VatWartProc = 2300, .Kwota = 1000 + 100 * i});
        }
    }

    // What both databases hold, keys of the station replaced by the head
    // office's or by names, time stamps left out.
    static std::string stan(const Bazy &b)
    {
        const QSqlDatabase st = b.stacja->db();
        std::string s;
        // The rows are sorted so that the order in which they were written, which a broken-off run
        // can change, does not show. Of the three register entries the names are compared, and
        // OstatniaMatSprz by its value as well.
        for (const char *q : {
                 "select centralaid, nazwa, aktywny, coalesce(kodkresk, ''), coalesce(cenasprzedazy, 0), typpoztow,"
                 " coalesce(flg, 0), (select g.centralaid from grupypoztow g where g.id = p.grupaid) from poztow p"
                 " order by p.centralaid, p.nazwa",
                 "select k.tableid, k.kodkresk, coalesce(p.nazwa, '-'), k.ilosc, coalesce(k.centralaid, 0), coalesce(k.dodid, 0)"
                 " from kodkreskowy k left join poztow p on p.id = k.recid order by 1, 2",
                 "select (select p.centralaid from poztow p where p.id = d.poztowid), (select p.centralaid from poztow p"
                 " where p.id = d.komponentid), d.ilosc, d.cenasprz, d.centralaid from defpoztow d order by 5, 1, 2",
                 "select p.centralaid, g.gtu3 from gtu g join poztow p on p.id = g.poztowid order by 1",
                 "select s.global_id, p.centralaid, s.month_from, s.day_to from seasonality_product s"
                 " left join poztow p on p.id = s.product_id order by 1",
                 "select h.kod, (select p.nazwa from poztow p where p.id = h.recid_od),"
                 " (select p.nazwa from poztow p where p.id = h.recid_do) from tmphistzmiankk h order by 1",
                 "select symbol, wartosc, centralaid from vat order by centralaid",
                 "select nazwa, centralaid from dzialypoztow order by centralaid",
                 "select nazwa, centralaid from grupypoztow order by centralaid",
                 "select nazwa, centralaid from miary order by centralaid",
                 "select r.name from rejestr r where r.name in ('OstatniPozTow', 'OstatniSezon', 'OstatniaMatSprz') order by 1",
                 "select r.datad from rejestr r where r.name = 'OstatniaMatSprz'"})
            s += test::rowsOf(st, QString::fromLatin1(q)) + " / ";
        s += test::rowsOf(b.centrala->db(), QStringLiteral("select data, stacjaid, poztowid, ilosc, bruttosprz, nettozak, vatsprz,"
                                                           " vatzak from matrozch order by data, poztowid")) + " / ";
        s += test::rowsOf(b.centrala->db(), QStringLiteral("select stacjaid, dllid, status from synch order by dllid"));
        return s;
    }

    // Runs the helper; 'stop' 0 runs it to its end. Answers the helper's last line.
    std::string uruchom(long stop)
    {
        QProcess p;
        // The error output stays apart so that it cannot mix into the line the loop below waits
        // for.
        p.setProcessChannelMode(QProcess::SeparateChannels);
        // The plain event loop: one delivery of the helper's event per turn.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        // The time is the same for each run, so a run made after a kill works from the same moment
        // as the clean one.
        p.start(QStringLiteral(VASK_EKSPORT_KILL_HELPER),
                {profileDir.path(), QString::number(stop), QStringLiteral("2026-11-03T11:45:00")});
        if (!p.waitForStarted(60000))
            return "not started";
        QByteArray out;
        // Waits for the helper's own answer: its stop or its end.
        while (!out.contains('\n')) {
            // Five minutes without output, or the end of the helper, breaks off the wait, and what
            // was read so far decides the branch below.
            if (!p.waitForReadyRead(300000))
                break;
            out += p.readAllStandardOutput();
        }
        if (out.startsWith("STOP")) {
            // The process is ended at once, with no chance to finish or undo its work. The wait
            // that follows lets it go before the next run starts on the same databases.
            p.kill();
            p.waitForFinished(60000);
        } else {
            p.waitForFinished(300000);
            out += p.readAllStandardOutput();
            out += p.readAllStandardError();
            if (p.exitCode() != 0)
                out += "exit " + QByteArray::number(p.exitCode()) + " " + p.readAllStandardError();
        }
        return out.trimmed().toStdString();
    }
};

TEST_F(ExchangeKillTest, OneMoreRunAfterAKillEndsWhereACleanRunDoes)
{
    std::string wzor;
    std::string koniecCzysty;
    long tury = 0;
    {
        const Bazy b = noweBazy();
        ASSERT_TRUE(b.stacja->isValid() && b.centrala->isValid());
        const std::string koniec = uruchom(0);
        ASSERT_TRUE(koniec.starts_with("DONE ")) << koniec;
        // The number follows the five characters of the prefix: DONE 143 gives 143 turns, the
        // range the kill points are drawn from.
        tury = std::stol(koniec.substr(5));
        koniecCzysty = koniec;
        wzor = stan(b);
    }
    // Twenty different points are drawn from 1 to tury below; with fewer turns than that the
    // drawing loop would never end.
    ASSERT_GE(tury, 20) << koniecCzysty;
    EXPECT_NE(wzor.find("2026-11-03T10:00:00"), std::string::npos) << "the clean run sent the third hour: " << wzor;

    // Twenty points of a fixed schedule among the clean run's turns.
    std::mt19937 gen(20261103);
    // The generator's seed is fixed, so with the same standard library the same number of turns
    // gives the same points.
    std::uniform_int_distribution<long> los(1, tury);
    std::set<long> punkty;
    // The set drops a number drawn twice, so the loop goes on until twenty different points are
    // there.
    while (punkty.size() < 20)
        punkty.insert(los(gen));
    for (const long punkt : punkty) {
        SCOPED_TRACE(punkt);
        // Each point starts from a fresh pair, so what one kill leaves behind cannot affect the
        // next.
        const Bazy b = noweBazy();
        ASSERT_TRUE(b.stacja->isValid() && b.centrala->isValid());
        // The helper must name the very turn it was asked to stop at; a run that had reached its
        // end first would answer DONE, and nothing would have been broken off.
        EXPECT_EQ(uruchom(punkt), "STOP " + std::to_string(punkt));
        // The second run gets the databases just as the kill left them, with nothing filled in
        // again, and has to bring both to the clean run's state.
        const std::string koniec = uruchom(0);
        EXPECT_TRUE(koniec.starts_with("DONE ")) << koniec;
        EXPECT_EQ(stan(b), wzor);
    }
}

} // namespace vask::statements::exportkill
