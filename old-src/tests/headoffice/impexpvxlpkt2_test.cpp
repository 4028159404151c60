/*
 * Checks the exchange of loyalty points between a station and the head office: awards, point rules
 * and account states come in, while point operations go out and are deleted at the station once
 * the head office has them. Each test fills both databases, runs a pass and compares the tables as
 * text. The fixture connects the module to both databases and collects the reports of each pass.
 * Triggers in either database refuse chosen rows, to show that one bad row doesn't hold up the
 * others.
 */
#include "core/log/debugut.h"
#include "headoffice/impexpvxlpkt2.h"
#include "headoffice/raportwykonania.h"
#include "loyalty/pointsfixture.h"

#include <QDir>
#include <QFile>

using namespace vask;
using namespace vask::loyalty;
using namespace vask::headoffice;

namespace {

// The card that most rows use; rows that must fail carry ZLY instead, which the triggers look for.
const QString K = QStringLiteral("7001000000001");

class ExchangeTest : public test::PointsTest
{
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        stan(spStacjaPolaczonaZCentrala);
        // The callback is shared by the process and writes into this fixture. A report reads as
        // name, result and then the details if there are any, such as "ImportVxlPkt OK".
        UstawRaportWykonania([this](const QString &m, const QString &b, const QString &z) {
            raporty << m + QStringLiteral(" ") + z + (b.isEmpty() ? QString() : QStringLiteral(" ") + b);
        });
    }
    void TearDown() override
    {
        // Taken out before the fixture goes away, as the callback holds a pointer to it.
        UstawRaportWykonania({});
        PointsTest::TearDown();
    }
    // Both switches must be set before PolaczDoDB(), which opens the connections they ask for.
    // Tests use this module directly when they need its sessions, counters or settings.
    std::unique_ptr<TVxlPkt2dmImpExp> modul()
    {
        auto dm = silnik<TVxlPkt2dmImpExp>(spCentrala);
        dm->PolaczDoLocalDB = true;
        dm->PolaczDoCentralaDB = true;
        dm->PolaczDoDB();
        return dm;
    }
    std::string centrala(const char *sql) { return rowsOf(headOffice->db(), QString::fromUtf8(sql)); }
    void centralaExec(const QString &sql) { db::SqlQuery(headOffice->db()).run(sql); }
    // Writes a station row whose document, station and card are fixed. Two calls with the same
    // operation, points and time therefore give rows that the export must take for one.
    db::TRecVxlPkt2Karty operacja(qint32 op, const QDateTime &kiedy, qint32 punkty = 10)
    {
        return wiersz(db(), {.DATAOP = kiedy, .DATAOPSTACJA = kiedy, .OPERACJA = op, .NADANEPUNKTY = punkty,
                             .PUNKTY = punkty, .KODKRESK = K, .NRDOK = QStringLiteral("PAR 1"), .STACJAID = 3});
    }
    // What the export logged of the rows of 'dzien' ("yyyy-MM-dd"): each
    // line up to the card number.
    QStringList logWierszy(const QString &dzien)
    {
        // Collects over all matching log files, because the tests don't rely on the exact file
        // name.
        QStringList out;
        for (const QString &f : QDir(GetLogFolder()).entryList({QStringLiteral("VxlPkt2_*")}, QDir::Files)) {
            QFile file(GetLogFolder() + f);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The first section() drops what stands before the first " | ", and the second cuts at
            // the first " ; ", leaving for example "Dodaje : 2026-05-04 10:00:00".
            for (const QString &l : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n")))
                if (l.contains(QStringLiteral("ImpExp Pkt")) && l.contains(dzien))
                    out << l.section(QStringLiteral(" | "), 1).section(QStringLiteral(" ; "), 0, 0);
        }
        return out;
    }
    QStringList raporty;
};

} // namespace

TEST_F(ExchangeTest, EitherSwitchOffTouchesNothing)
{
    // Something waits in each direction, an operation to send and an award to fetch, so an
    // exchange that ran by mistake would show.
    operacja(1, clock.now());
    centralaExec(QStringLiteral("insert into poztowakt values (100, 'Kubek', 1, 0);"
                                " insert into vxlpkt2nagrody values (0, 1, 100, 50, localtimestamp, 0, 1, 'N')"));
    test::addGoods(db(), {.ID = 40, .CentralaID = 100});
    // One switch is off in each pair while the other stays on, so neither may be enough alone.
    for (const auto &[centAdmin, punkty2] : {std::pair{false, true}, std::pair{true, false}}) {
        TVxlPkt2Stan s = StanVxlPkt2();
        s.CentAdmin = centAdmin;
        s.VeloxPunkty2 = punkty2;
        UstawStanVxlPkt2(s);
        ImportVxlPkt2KonfNagrodZCentrali();
        ExportVxlPkt2DoCentrali();
    }
    EXPECT_EQ(rows("select count(*) from vxlpkt2karty"), "1");
    EXPECT_EQ(rows("select count(*) from vxlpkt2nagrody"), "0");
    EXPECT_EQ(centrala("select count(*) from vxlpkt2karty"), "0");
    EXPECT_TRUE(raporty.isEmpty());
}

TEST_F(ExchangeTest, AwardImportAddsOnlyActiveAwardsOfLocalGoodsAndCutsTheName)
{
    // The station's column is made narrower than the incoming name of 50 characters, which would
    // not fit uncut.
    exec("alter table vxlpkt2nagrody alter column nazwanagrody type varchar(40)");
    const QString dluga = QString(50, QLatin1Char('N'));
    // Four cases: 100 is active and sold here, so it is added; 101 has no local goods; 102 is
    // inactive and unknown here, so it is skipped; 103 is inactive but already present, so it is
    // updated.
    centralaExec(QStringLiteral("insert into poztowakt values (100, '%1', 1, 0), (101, 'Brak', 1, 0),"
                                " (102, 'Nowa nieaktywna', 1, 0), (103, 'Stara', 1, 0);"
                                " insert into vxlpkt2nagrody values (0, 1, 100, 50, localtimestamp, 0, 1, 'A'),"
                                " (0, 1, 101, 60, localtimestamp, 0, 1, 'B'), (0, 0, 102, 70, localtimestamp, 0, 1, 'C'),"
                                " (0, 0, 103, 80, localtimestamp, 1, 5, 'D')")
                     .arg(dluga));
    test::addGoods(db(), {.ID = 40, .CentralaID = 100});
    test::addGoods(db(), {.ID = 42, .CentralaID = 102});
    test::addGoods(db(), {.ID = 43, .CentralaID = 103});
    // Starts active with 1 point. The import must switch it off and set 80 points, not leave it
    // out for being inactive.
    exec("insert into vxlpkt2nagrody (vxlpkt2nagrodyid, aktywna, nagrodapoztowid, wartoscpkt) values (0, 1, 43, 1)");
    ImportVxlPkt2KonfNagrodZCentrali();
    // Awards are stored under local goods ids, 100 becoming 40 and 103 becoming 43. The long name
    // ends up with 35 characters.
    EXPECT_EQ(rows("select nagrodapoztowid, aktywna, wartoscpkt::integer, kodnagrody, length(nazwanagrody)"
                   " from vxlpkt2nagrody order by 1"),
              "40 1 50 A 35 | 43 0 80 D 5");
    EXPECT_EQ(raporty, QStringList{QStringLiteral("ImportVxlPkt OK")});
}

// The award is dated two days ahead. A watermark taken from it would make later passes skip every
// change of the next two days.
TEST_F(ExchangeTest, AwardWatermarkNeverPassesTheHeadOfficeClock)
{
    centralaExec(QStringLiteral("insert into poztowakt values (100, 'Kubek', 1, 0);"
                                " insert into vxlpkt2nagrody values (0, 1, 100, 50, localtimestamp + interval '2 days',"
                                " 0, 1, 'A')"));
    test::addGoods(db(), {.ID = 40, .CentralaID = 100});
    auto dm = modul();
    dm->ImportVxlPktKonfNagrody();
    const QDateTime znak = dm->RegLocal.Glob->ReadDateTime(QStringLiteral("VxlPkt2WersjeAktualizacji"),
                                                           QStringLiteral("NagrodyData"), QDateTime());
    EXPECT_LE(znak, dm->PobierzCzasZCentrali());
    // Rules out a watermark that was never written or stayed far in the past.
    EXPECT_GT(znak, QDateTime::currentDateTime().addSecs(-3600));
}

TEST_F(ExchangeTest, RulesImportSkipsEqualDatesAndDeletesRulesGoneAtTheHeadOffice)
{
    const QString h = QStringLiteral("2026-05-01 10:00:00");
    // Ids are translated by table: in rule 1 the goods 100 are local 40, in rule 2 the group 7 is
    // local 12, found by name, and rule 3 keeps its id. For the names to match, case, spaces and
    // punctuation must be ignored.
    centralaExec(QStringLiteral("insert into poztowgrupa values (7, ' Napoje -.,\"zimne ');"
                                " insert into vxlpkt values (1, 1, 2, 100, 5, 0, null, null, '%1'),"
                                " (2, 1, 3, 7, 2, 0, null, null, '%1'), (3, 1, 102, 1, 3, 0, null, null, '%1')")
                     .arg(h));
    test::addGoods(db(), {.ID = 40, .CentralaID = 100});
    exec("insert into grupypoztow (id, nazwa) values (12, 'NAPOJEZIMNE')");
    // Rule 1 has the same date as at the head office but 9 points instead of 5, and the 9 must
    // survive. Rule 9 exists only here and must go.
    exec(QStringLiteral("insert into vxlpkt (vxlpktid, tableid, recid, punkty, datah) values (1, 2, 40, 9, '%1'),"
                        " (9, 2, 1, 1, '%1')")
             .arg(h));
    ImportVxlPkt2KonfNagrodZCentrali();
    EXPECT_EQ(rows("select vxlpktid, tableid, recid, punkty::integer from vxlpkt order by 1"),
              "1 2 40 9 | 2 3 12 2 | 3 102 1 3");
}

TEST_F(ExchangeTest, OpenLocalTransactionStopsTheExportWithoutAReport)
{
    operacja(1, clock.now());
    auto dm = modul();
    // Begun on the module's own session, so the export finds a transaction it did not open and
    // must not commit.
    db::SqlQuery(dm->OraSessionLocal).run(QStringLiteral("begin"));
    EXPECT_FALSE(dm->ExportVxlPkt());
    db::SqlQuery(dm->OraSessionLocal).run(QStringLiteral("rollback"));
    EXPECT_EQ(centrala("select count(*) from vxlpkt2karty"), "0");
    EXPECT_EQ(rows("select count(*) from vxlpkt2karty"), "1");
    EXPECT_TRUE(raporty.isEmpty());
}

TEST_F(ExchangeTest, ExportMovesRowsSkipsDuplicatesKeepsStateRowsAndFailingRows)
{
    // The two times are twelve hours apart and would look the same on a 12-hour clock, losing the
    // later row as a duplicate.
    const QDateTime pierwsza(QDate(2026, 5, 4), QTime(1, 0, 0));
    const QDateTime trzynasta(QDate(2026, 5, 4), QTime(13, 0, 0));
    test::addGoods(db(), {.ID = 40, .CentralaID = 100});
    operacja(1, pierwsza);
    operacja(1, trzynasta);
    // Matches the head office's row only after local goods 40 are translated to 100, and with the
    // document number absent.
    wiersz(db(), {.DATAOP = pierwsza, .DATAOPSTACJA = pierwsza, .OPERACJA = 4, .NADANEPUNKTY = 5, .PUNKTY = 5,
                  .KODKRESK = K, .STACJAID = 3, .NAGRODAPOZTOWID = 40});
    wiersz(db(), {.OPERACJA = 7, .PUNKTY = 15, .KODKRESK = K});
    wiersz(db(), {.OPERACJA = 1, .NADANEPUNKTY = 1, .PUNKTY = 1, .KODKRESK = QStringLiteral("ZLY")});
    // The 01:00 earning and the award spend reached the head office before.
    centralaExec(QStringLiteral("insert into vxlpkt2karty (vxlpkt2kartyid, dataopstacja, operacja, nadanepunkty, punkty,"
                                " kodkresk, nrdok, stacjaid, nagrodapoztowid) values"
                                " (0, '2026-05-04 01:00:00', 1, 10, 10, '7001000000001', 'PAR 1', 3, 0),"
                                " (0, '2026-05-04 01:00:00', 4, 5, 5, '7001000000001', null, 3, 100);"
                                " create function odmow() returns trigger language plpgsql as $$ begin"
                                " if new.kodkresk = 'ZLY' then raise exception 'odmowa'; end if; return new; end $$;"
                                " create trigger odmow before insert on vxlpkt2karty for each row execute function odmow()"));
    auto dm = modul();
    // True although the ZLY row was refused; a single failing row doesn't make the pass a failure.
    EXPECT_TRUE(dm->ExportVxlPkt());
    // The two rows that were there before keep status 0. Only the 13:00 row was inserted by the
    // export, which gives it 4096.
    EXPECT_EQ(centrala("select to_char(dataopstacja, 'HH24:MI'), operacja, flgstatus, nagrodapoztowid from vxlpkt2karty"
                       " order by vxlpkt2kartyid"),
              "01:00 1 0 0 | 01:00 4 0 100 | 13:00 1 4096 0");
    // The duplicates are deleted here as well, since the head office has them. The refused row
    // waits for another pass, and the state row, operation 7, is never sent.
    EXPECT_EQ(rows("select operacja, kodkresk from vxlpkt2karty order by 1, 2"), "1 ZLY | 7 7001000000001");
    EXPECT_EQ(raporty, QStringList{QStringLiteral("ExportVxlPkt OK")});
}

// A page goes to the head office as a whole: what it does must be what the
// rows one by one would do.
TEST_F(ExchangeTest, TwoEqualRowsOfOnePageArriveOnceAsTheyWouldOneByOne)
{
    const QDateTime kiedy(QDate(2026, 5, 4), QTime(10, 0, 0));
    operacja(1, kiedy);
    // Times are compared to the second, so 10:00:00.400 equals 10:00:00 and this row counts as a
    // duplicate within its own page.
    operacja(1, kiedy.addMSecs(400)); // the same second
    operacja(1, kiedy.addSecs(1));
    ScopedLogState log(&clock);
    // Logs of earlier runs could hold lines for the same day and would be counted too.
    for (const QString &f : QDir(GetLogFolder()).entryList({QStringLiteral("VxlPkt2_*")}, QDir::Files))
        QFile::remove(GetLogFolder() + f);
    auto dm = modul();
    EXPECT_TRUE(dm->ExportVxlPkt());
    EXPECT_EQ(logWierszy(QStringLiteral("2026-05-04")),
              (QStringList{QStringLiteral("Dodaje : 2026-05-04 10:00:00"),
                           QStringLiteral("Rekord juz istnieje ! ! ! : 2026-05-04 10:00:00"),
                           QStringLiteral("Dodaje : 2026-05-04 10:00:01")}));
    EXPECT_EQ(centrala("select to_char(dataopstacja, 'HH24:MI:SS'), count(*) from vxlpkt2karty group by 1 order by 1"),
              "10:00:00 1 | 10:00:01 1");
    EXPECT_EQ(rows("select count(*) from vxlpkt2karty"), "0");
}

TEST_F(ExchangeTest, AFailingRowOfALaterPageKeepsOnlyItselfBack)
{
    const QDateTime poczatek(QDate(2026, 5, 4), QTime(0, 0));
    // One row per second, so every row is distinct. Number 1005 fails; it falls at 1005 s = 16 min
    // 45 s, the time expected below.
    for (int i = 1; i <= 1010; ++i)
        wiersz(db(), {.DATAOP = poczatek.addSecs(i), .OPERACJA = 1, .NADANEPUNKTY = 1, .PUNKTY = 1,
                      .KODKRESK = i == 1005 ? QStringLiteral("ZLY") : K, .STACJAID = 3});
    centralaExec(QStringLiteral("create function odmow() returns trigger language plpgsql as $$ begin"
                                " if new.kodkresk = 'ZLY' then raise exception 'odmowa'; end if; return new; end $$;"
                                " create trigger odmow before insert on vxlpkt2karty for each row execute function odmow()"));
    auto dm = modul();
    EXPECT_TRUE(dm->ExportVxlPkt());
    // Equal counts show that the rows around the failing one arrived and that none of them was
    // sent twice.
    EXPECT_EQ(centrala("select count(*), count(distinct dataopstacja) from vxlpkt2karty"), "1009 1009");
    EXPECT_EQ(rows("select kodkresk, to_char(dataopstacja, 'HH24:MI:SS') from vxlpkt2karty"), "ZLY 00:16:45");
    // Counts the rows that went through, without the refused one.
    EXPECT_EQ(dm->pmCount, 1009);
}

// The head office committed, the station did not: the rows stay at the
// station and the next pass finds them at the head office, not inserting
// them twice.
TEST_F(ExchangeTest, RowsTheStationFailedToDeleteAreFoundAtTheHeadOfficeAndNotSentTwice)
{
    operacja(1, QDateTime(QDate(2026, 5, 4), QTime(10, 0, 0)));
    // Its 20 points tell this row from the other two in the check below.
    const auto zatrzymany = operacja(1, QDateTime(QDate(2026, 5, 4), QTime(11, 0, 0)), 20);
    operacja(1, QDateTime(QDate(2026, 5, 4), QTime(12, 0, 0)));
    // A deferred trigger fires at commit, so the delete itself succeeds and the station fails only
    // at the very end, after the head office has its rows.
    exec(QStringLiteral("create function zatrzymaj() returns trigger language plpgsql as $$ begin"
                        " if old.vxlpkt2kartyid = %1 then raise exception 'zatrzymany'; end if; return old; end $$;"
                        " create constraint trigger zatrzymaj after delete on vxlpkt2karty deferrable initially deferred"
                        " for each row execute function zatrzymaj()")
             .arg(zatrzymany.VXLPKT2KARTYID));
    auto dm = modul();
    EXPECT_TRUE(dm->ExportVxlPkt());
    // The held row has arrived too; what failed was its removal at the station.
    EXPECT_EQ(centrala("select to_char(dataopstacja, 'HH24'), count(*) from vxlpkt2karty group by 1 order by 1"),
              "10 1 | 11 1 | 12 1");
    EXPECT_EQ(rows("select punkty from vxlpkt2karty"), "20");
    exec("drop trigger zatrzymaj on vxlpkt2karty");
    // The second pass finds the row at the head office and only deletes it here: the count stays
    // at 3 and the station ends empty.
    EXPECT_TRUE(dm->ExportVxlPkt());
    EXPECT_EQ(centrala("select count(*) from vxlpkt2karty"), "3");
    EXPECT_EQ(rows("select count(*) from vxlpkt2karty"), "0");
}

TEST_F(ExchangeTest, AccountStatesComeInAndTheWatermarkStaysBehindTheStationClock)
{
    // The first two rows are account states, one of them dated a day ahead; the third is an
    // ordinary operation and must not come in.
    centralaExec(QStringLiteral("insert into vxlpkt2karty (vxlpkt2kartyid, dataop, operacja, punkty, kodkresk, kodkresk2,"
                                " flgstatus) values (0, localtimestamp - interval '1 minute', 7, 120, '7001000000001', 'D2', 8),"
                                " (0, localtimestamp + interval '1 day', 7, 30, '7001000000002', null, 0),"
                                " (0, localtimestamp, 1, 30, '7001000000002', null, 0)"));
    // An older state of the same card, 5 points, which the incoming 120 must replace and not join.
    wiersz(db(), {.OPERACJA = 7, .PUNKTY = 5, .KODKRESK = K});
    auto dm = modul();
    dm->ImportVxlPktStanKonta();
    EXPECT_EQ(rows("select kodkresk, kodkresk2, punkty, flgstatus from vxlpkt2karty order by 1"),
              "7001000000001 D2 120 8 | 7001000000002 null 30 0");
    const QDateTime znak = dm->RegLocal.Glob->ReadDateTime(QStringLiteral("VxlPkt2WersjeAktualizacji"),
                                                           QStringLiteral("VxlPkt2Data"), QDateTime());
    // The state dated tomorrow must not pull the watermark along, or states changed before then
    // would be missed.
    EXPECT_LE(znak, dm->GetLocalDateTime());
}
