// The award issue: without a document and on an internal issue, the fuel
// award, all-or-nothing on failure, coupon codes and rows, and the issue
// record's printout.

#include "core/log/debugut.h"
#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "core/util/uzytkownikdesc.h"
#include "db/schema/schemahistory.h"
#include "db/schema/stationschema.h"
#include "db/session/odacdbmanager.h"
#include "awardfixture.h"
#include "loyalty/vxlpkt2dok.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::loyalty;

namespace {

// Expected codes and log texts below are built from the end of this number (12345 and 2345), so
// they change with it.
const QString K = QStringLiteral("7001000012345");

// The parsed value is dereferenced unchecked, so the text has to be a valid decimal number.
Currency C2(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

// Ten mugs (10) on the shelf, a car wash service (12), a coupon award (13)
// and diesel (11), 6.12 in the shop; the card K holds 1000 points.
class AwardIssueTest : public test::AwardStationTest
{
protected:
    void SetUp() override
    {
        AwardStationTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        test::addGoods(db(), {.ID = 10, .Nazwa = "Kubek", .CenaSprzedazy = 1500, .VATID = 21, .TypPozTow = 2});
        test::addGoods(db(), {.ID = 11, .Nazwa = "ON", .CenaSprzedazy = 600, .VATID = 21, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 12, .Nazwa = "Mycie", .CenaSprzedazy = 2000, .VATID = 21, .TypPozTow = 8});
        test::addGoods(db(), {.ID = 13, .Nazwa = "Kupon 1 zł", .CenaSprzedazy = 100, .VATID = 21, .TypPozTow = 8});
        test::addBatch(db(), {.ID = 50, .PozTowId = 10, .Ilosc = test::C("10"), .DataPowstania = test::DT("2026-01-01"),
                              .MagazynId = 2, .CenaSprzedazy = 1500});
        // The price of 612 differs from the 600 on the goods row on purpose: the fuel test can
        // then tell which of the two reached the archive.
        test::addBatch(db(), {.ID = 52, .PozTowId = 11, .Ilosc = test::C("500000"),
                              .DataPowstania = test::DT("2026-02-01"), .MagazynId = 1, .CenaSprzedazy = 612});
        auto dm = silnik(spStacja);
        // The points come in through a real operation, so the card has both a batch and a state
        // row before any award is issued.
        ASSERT_TRUE(dm->Punkty_Operacja(op2Dodaj, K, 1000, 1000, 0, 0, QStringLiteral("Dodanie"), 0, 0));
    }

    // Builds the module under test as a station would have it. It keeps a pointer to the fixture's
    // clock, so times and waits are set by the test and the module must not outlive the fixture.
    std::unique_ptr<TVxlPkt2Dok> modul()
    {
        TVxlPkt2DokSrodowisko s;
        s.Sesje.clock = &clock;
        // The module calls this when it needs a points engine and passes in the session
        // environment, so the engine is set to station mode before it connects.
        s.UtworzSilnik = [](MultiSessionEnvironment env) {
            auto dm = std::make_unique<TVxlPkt2dm>(std::move(env));
            dm->SetSposobPracy(spStacja);
            dm->PolaczDoDB();
            return dm;
        };
        s.ZapTrBO.Silnik.SciezkaStanowiska = QStringLiteral("\\WORKSTATIONS\\SERV");
        s.ZapTrBO.Silnik.TerminalID = 3;
        auto m = std::make_unique<TVxlPkt2Dok>(std::move(s));
        // The issue would otherwise go on to print its record.
        m->WrukujWydanieNagrody = false;
        return m;
    }
    // Makes every insert into 'tabela' fail.
    void zepsuj(const char *tabela)
    {
        // The function has a fixed name and is created without "or replace", so a test that calls
        // this more than once has to drop the trigger and the function first.
        exec(QStringLiteral("create function zepsuj() returns trigger language plpgsql as $$ begin"
                            " raise exception 'wstrzykniety blad'; end $$;"
                            " create trigger zepsuj before insert on %1 for each row execute function zepsuj()")
                 .arg(QString::fromLatin1(tabela)));
    }
    // Operation 4 is the spend made by an award issue, so the opening 1000 points and the state
    // row stay out of the result.
    std::string ksiega() { return rows("select operacja, punkty, typdok from vxlpkt2karty where operacja = 4 order by 1"); }
    std::string rekordy() { return rows("select nagrodaid, ilosc, punkty, nrkarty, odbiorcadok from vxlpktwydanie"); }
};

// The coupon type alone is enough to skip the document, whatever the setting says.
TEST_F(AwardIssueTest, ACouponGoesWithoutADocumentEvenWithTheSettingOff)
{
    ustaw("Sprzedaz", "VeloxPunkty2WydNagrBezDokRozch", false);
    auto m = modul();
    // After the quantity come the points for one unit and the total: 20 units at 10 make 200. The
    // ledger takes the total and the issue record takes the points per unit.
    ASSERT_TRUE(m->WydanieNagrody(13, KuponRabatowy, Currency::fromInt(20), 10, 200, K, QStringLiteral("Jan")));
    // Without a document the id is still 1, so it marks success here and is not the key of a
    // document.
    EXPECT_EQ(m->ZapisanyDokID, 1);
    EXPECT_GT(m->ZapisanaNagrodaDokID, 0);
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    EXPECT_EQ(ksiega(), "4 200 0");
    EXPECT_EQ(rekordy(), "13 20 10 7001000012345 Jan");
    EXPECT_EQ(m->APkt2().Punkty_StanKonta(K), 800);
}

// Three units at 50 points become three ledger rows of 50 and not one of 150, while the issue
// record stays a single row with quantity 3.
TEST_F(AwardIssueTest, WithTervikEachUnitIsItsOwnLedgerRow)
{
    stan(spStacja, true);
    ustaw("Sprzedaz", "VeloxPunkty2WydNagrBezDokRozch", true);
    auto m = modul();
    ASSERT_TRUE(m->WydanieNagrody(12, wnSzt, Currency::fromInt(3), 50, 150, K, QString()));
    EXPECT_EQ(ksiega(), "4 50 0 | 4 50 0 | 4 50 0");
    // An empty receiver is written as a dot.
    EXPECT_EQ(rekordy(), "12 3 50 7001000012345 .");
}

// Without a document a half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. On a
// document the fraction is cut off and 3.5 gives 3. The 2.5 cases come out the same both ways, so
// only 3.5 tells the two rules apart.
TEST_F(AwardIssueTest, TheRecordedQuantityIsRoundedWithoutADocumentAndTruncatedOnOne)
{
    struct Row
    {
        bool bezDokumentu;
        const char *ilosc;
        const char *zapisana;
    };
    for (const Row &r : {Row{true, "2.5", "2"}, Row{true, "3.5", "4"}, Row{false, "2.5", "2"},
                         Row{false, "3.5", "3"}}) {
        SCOPED_TRACE(testing::Message() << r.bezDokumentu << " " << r.ilosc);
        // Each case reads the whole table, so the record of the previous one has to go.
        exec(QStringLiteral("delete from vxlpktwydanie"));
        ustaw("Sprzedaz", "VeloxPunkty2WydNagrBezDokRozch", r.bezDokumentu);
        auto m = modul();
        ASSERT_TRUE(m->WydanieNagrody(10, wnSzt, C2(r.ilosc), 10, 10, K, QStringLiteral("Jan")));
        EXPECT_EQ(rows("select ilosc from vxlpktwydanie"), r.zapisana);
    }
}

// Follows one award through all it leaves behind: the document and its position, the points and
// card on the transaction header, the ledger row and the stock. The RozneTypyRW setting changes
// only the transaction type, Z or ZN.
TEST_F(AwardIssueTest, OnAnInternalIssueTheDocumentCarriesTheAwardAndItsPoints)
{
    struct Row
    {
        bool rozneTypyRW;
        const char *rodzaj;
    };
    test::addContractor(db(), {.ID = 40, .Nazwa = "Nagrody", .NIP = "1234563218", .KodKraju = "PL"});
    for (const Row &r : {Row{false, "4 Z"}, Row{true, "4 ZN"}}) {
        SCOPED_TRACE(r.rozneTypyRW);
        ustaw("Dokumenty", "RozneTypyRW", r.rozneTypyRW);
        auto m = modul();
        m->APkt2().SetDefaultKontrahIDForRW(40);
        // The blanks around the receiver's name are there to show that it is stored trimmed.
        ASSERT_TRUE(m->WydanieNagrody(10, wnSzt, Currency::fromInt(2), 100, 200, K, QStringLiteral("  Jan Nowak ")));
        const qint32 id = m->ZapisanyDokID;
        ASSERT_EQ(rows(QStringLiteral("select count(*) from nagldokrozch where id = %1").arg(id)), "1");
        EXPECT_EQ(rows(QStringLiteral("select typdok, typtransakcji from nagldokrozch where id = %1").arg(id)),
                  r.rodzaj);
        // Bit 4096 of the document state marks an award issue.
        EXPECT_EQ(rows(QStringLiteral("select standokumentu & 4096, kontrahid, odbiorcadok from nagldokrozch"
                                      " where id = %1").arg(id)),
                  "4096 40 Jan Nowak");
        EXPECT_EQ(rows(QStringLiteral("select p.poztowid, p.ilosc from pozdokrozch p where p.nagldokrozchid = %1")
                           .arg(id)),
                  "10 2.0000");
        EXPECT_EQ(rows(QStringLiteral("select distinct t.vxlpunkty::integer, t.loyaltycardnr from nagltr t"
                                      " join pozdokrozch p on p.nagltrid = t.nagltrid where p.nagldokrozchid = %1")
                           .arg(id)),
                  "200 7001000012345");
        // The second pass also finds the ledger row of the first, so only the newest one is
        // compared. It has to carry the type and number of the document just made.
        EXPECT_EQ(rows(QStringLiteral("select k.typdok, k.nrdok = n.nrdok, k.punkty from vxlpkt2karty k, nagldokrozch n"
                                      " where k.operacja = 4 and n.id = %1 order by k.vxlpkt2kartyid desc limit 1")
                           .arg(id)),
                  "4 true 200");
    }
    // Both passes took two mugs each from the ten: 10 - 2 * 2 = 6.
    EXPECT_EQ(rows("select sum(ilosc) from pozmag where poztowid = 10"), "6.0000");
}

// The fuelling leaves the open list and is archived under the same id. The document is an internal
// issue with the award bit, as for goods from the shelf.
TEST_F(AwardIssueTest, AFuelAwardBooksTheFuellingAndRecordsOneUnit)
{
    auto m = modul();
    ASSERT_TRUE(m->WydanieNagrodyTank(70, 7, 1, 11, Currency::fromInt(30), 10, 300, K, QStringLiteral("Jan")));
    EXPECT_EQ(rows(QStringLiteral("select typdok, standokumentu & 4096 from nagldokrozch where id = %1")
                       .arg(m->ZapisanyDokID)),
              "4 4096");
    // Thirty litres count as one award, so the record has quantity 1 although the ledger takes the
    // full 300 points.
    EXPECT_EQ(rows("select ilosc, punkty from vxlpktwydanie"), "1 10");
    EXPECT_EQ(rows("select count(*) from tankowania where id = 70"), "0");
    // The archive takes the price of the oldest batch in the shop, not the tank's.
    EXPECT_EQ(rows("select id, paliwoid, ilosc, cenajedn from tankarch"), "70 11 30.0000 6.1200");
    EXPECT_EQ(rows("select stanakt::integer from zbiornik where id = 1"), "97000");
    EXPECT_EQ(m->APkt2().Punkty_StanKonta(K), 700);
}

// Breaks the points row and the issue record in turn, each with and without a document. Whatever
// was written before the failing insert has to be gone, stock included, and the caller gets an
// EBODokRozch naming the step that failed.
TEST_F(AwardIssueTest, AFailureOfAnyStepLeavesNothingOfTheIssue)
{
    struct Row
    {
        const char *tabela;
        bool bezDokumentu;
        const char *komunikat;
    };
    for (const Row &r : {Row{"vxlpkt2karty", true, "Błąd zapisu dekrementacji punktów"},
                         Row{"vxlpkt2karty", false, "Błąd zapisu dekrementacji punktów"},
                         Row{"vxlpktwydanie", true, "Błąd zapisu dokumentu wydania nagrody"},
                         Row{"vxlpktwydanie", false, "Błąd zapisu dokumentu wydania nagrody"}}) {
        SCOPED_TRACE(testing::Message() << r.tabela << " " << r.bezDokumentu);
        // Both triggers use the same function, so they have to be dropped before it. The trigger
        // of the previous case would otherwise also break the wrong step.
        exec(QStringLiteral("drop trigger if exists zepsuj on vxlpkt2karty; drop trigger if exists zepsuj on"
                            " vxlpktwydanie; drop function if exists zepsuj()"));
        zepsuj(r.tabela);
        ustaw("Sprzedaz", "VeloxPunkty2WydNagrBezDokRozch", r.bezDokumentu);
        auto m = modul();
        try {
            m->WydanieNagrody(10, wnSzt, Currency::fromInt(1), 100, 100, K, QStringLiteral("Jan"));
            // Reached only when the issue did not throw; without it such a case could pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const EBODokRozch &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.komunikat));
        }
        // The id goes back to 0 as well, so a caller cannot take the undone document for a stored
        // one.
        EXPECT_EQ(m->ZapisanyDokID, 0);
        EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
        EXPECT_EQ(rows("select count(*) from vxlpktwydanie"), "0");
        EXPECT_EQ(ksiega(), "");
        EXPECT_EQ(m->APkt2().Punkty_StanKonta(K), 1000);
        EXPECT_EQ(rows("select sum(ilosc) from pozmag where poztowid = 10"), "10.0000");
    }
    EXPECT_TRUE(logi("BOZapDok").contains(QStringLiteral("EBODokRozch - Błąd zapisu dokumentu wydania nagrody")));
}

// The number is looked up on the card's state row. Without an embossed number the record keeps the
// one passed in.
TEST_F(AwardIssueTest, TheRecordNamesTheEmbossedNumberWhenTheCardHasOne)
{
    auto m = modul();
    EXPECT_GT(m->ZapiszDokWydaniaNagrody(QStringLiteral("Jan"), K, 10, 1, QStringLiteral("Kubek"), 10), 0);
    exec(QStringLiteral("update vxlpkt2karty set kod_emb = 'EMB-42' where operacja = 7"));
    EXPECT_GT(m->ZapiszDokWydaniaNagrody(QStringLiteral("Jan"), K, 10, 1, QStringLiteral("Kubek"), 10), 0);
    EXPECT_EQ(rows("select nrkarty from vxlpktwydanie order by vxlpktwydanieid"), "7001000012345 | EMB-42");
    // Each record gets a number of its own, and the date comes from the test clock and not from
    // the database server.
    EXPECT_EQ(rows("select count(distinct nrdok), to_char(min(datawyd), 'YYYY-MM-DD HH24:MI') from vxlpktwydanie"), "2 2026-05-04 13:00");
}

// A code has 14 characters and ends in the last six digits of the Unix time, here 899600. The
// prefix is 999 when none is set and is cut to three characters, so ABCD gives ABC. Card 77 is
// padded with zeros to 00077. With the shorter AB the part before the time reads AB012345, and the
// length stays 14.
TEST_F(AwardIssueTest, ACouponCodeIsThePrefixTheCardsEndAndTheTime)
{
    struct Row
    {
        const char *prefiks; // null: not set
        const char *karta;
        const char *kod;
    };
    // 2026-05-04 13:00:00 read as UTC is 1777899600.
    for (const Row &r : {Row{nullptr, "7001000012345", "99912345899600"}, Row{"AB", "7001000012345", "AB012345899600"},
                         Row{"ABCD", "77", "ABC00077899600"}}) {
        SCOPED_TRACE(r.kod);
        TRegAccess reg(std::make_shared<FixedSession>(db()));
        reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        // A written prefix stays in the database for the cases after it, so the case without one
        // has to come first.
        if (r.prefiks)
            reg.WriteString(QStringLiteral("Rabaty"), QStringLiteral("KuponyRabatowePrefix"), QString::fromLatin1(r.prefiks));
        auto m = modul();
        EXPECT_EQ(m->GenerujKodKuponuRabatowego(QString::fromLatin1(r.karta)), QString::fromLatin1(r.kod));
    }
}

// Attempts are 100 ms apart and the code changes only with the second, so a new code appears only
// once the clock passes into the next second.
TEST_F(AwardIssueTest, ATakenCodeIsBuiltAgainAndSixTakenCodesAreRefused)
{
    auto m = modul();
    exec(QStringLiteral("insert into kuponyrabatowe (kod, datadodania, kwota, dowykorzystania) values"
                        " ('99912345899600', now(), 5, 5)"));
    // From .700 the second moves on at the fourth code.
    clock.setNow(QDateTime(QDate(2026, 5, 4), QTime(13, 0, 0, 700)));
    // The attempts at .700, .800 and .900 give the taken code. The fourth falls into the next
    // second and ends in 601, after three waits or 300 ms.
    EXPECT_EQ(m->GenerujKodKuponuRabatowego(K), QStringLiteral("99912345899601"));
    EXPECT_EQ(clock.waitedMs(), 300);
    // From .000 all six codes fall within the same second.
    clock.setNow(QDateTime(QDate(2026, 5, 4), QTime(13, 0, 0, 0)));
    EXPECT_THROW(m->GenerujKodKuponuRabatowego(K), EBODokRozch);
    // The clock adds up all waits: 300 ms from before plus five waits between six attempts, 500
    // ms. There is no wait after the last refusal.
    EXPECT_EQ(clock.waitedMs(), 800);
}

// A new coupon can be used up to its full amount, so kwota and dowykorzystania start out equal.
// The two last arguments are stored as recid and tableid.
TEST_F(AwardIssueTest, ACouponRowIsStoredOnceAndATakenCodeLeavesTheTransactionUsable)
{
    auto m = modul();
    const qint32 id = m->GenerujKuponRabatowy(QStringLiteral("99912345899600"), C2("20"), 5, 18);
    EXPECT_GT(id, 0);
    EXPECT_EQ(rows(QStringLiteral("select kod, kwota, dowykorzystania, recid, tableid,"
                                  " to_char(datadodania, 'YYYY-MM-DD HH24:MI') from kuponyrabatowe"
                                  " where kuponyrabatoweid = %1").arg(id)),
              "99912345899600 20.00 20.00 5 18 2026-05-04 13:00");
    // A failed insert puts a PostgreSQL transaction into a state where every further statement is
    // refused. The count and the commit below work only if the method limits the error to its own
    // insert.
    db::Transaction tx = db::Transaction::begin(db());
    EXPECT_THROW(m->GenerujKuponRabatowy(QStringLiteral("99912345899600"), C2("7"), 0, 0), EBODokRozch);
    EXPECT_EQ(rows("select count(*) from kuponyrabatowe"), "1");
    EXPECT_TRUE(tx.commit());
    const QString log = logi("BOZapDok");
    // Ten of the 14 characters are masked, and the full code must not appear anywhere in the log.
    EXPECT_TRUE(log.contains(QStringLiteral("**********9600"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("99912345899600")));
}

// KuponDoWydania only hands over the coupon, and the next issue stores it together with the points
// and the record. If the code has been taken by then, the issue fails as a whole and the coupon
// already there keeps its own amount.
TEST_F(AwardIssueTest, ACouponIsStoredWithTheIssueAndACodeTakenMeanwhileRollsItAllBack)
{
    struct Row
    {
        bool zajety; // another workstation stored the code after it was drawn
        // 1000 - 200 - 10 = 790 after the two successful issues, or the full 1000 when the issue
        // was rolled back.
        qint32 stanKarty;
        const char *kupony;
    };
    const QString kod = QStringLiteral("99912345899600");
    for (const Row &r : {Row{false, 790, "99912345899600 20.00 20.00"}, Row{true, 1000, "99912345899600 5.00 5.00"}}) {
        SCOPED_TRACE(r.zajety);
        // Only the award spends are deleted, so the opening 1000 points remain and the balance
        // starts from 1000 in both cases.
        exec(QStringLiteral("delete from kuponyrabatowe; delete from vxlpktwydanie; delete from vxlpkt2karty"
                            " where operacja = 4"));
        auto m = modul();
        m->KuponDoWydania(kod, C2("20"));
        if (r.zajety) {
            // Stored directly and not through an issue, this row plays the other workstation. Its
            // amount of 5 tells it apart from the requested 20.
            ASSERT_GT(m->GenerujKuponRabatowy(kod, C2("5"), 0, 0), 0);
            try {
                m->WydanieNagrody(13, KuponRabatowy, Currency::fromInt(20), 10, 200, K, QStringLiteral("Jan"));
                ADD_FAILURE() << "no error";
            } catch (const EBODokRozch &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Kupon rabatowy o tym kodzie już istnieje."));
            }
            EXPECT_EQ(m->ZapisanyKuponID, 0);
            EXPECT_EQ(rows("select count(*) from vxlpktwydanie"), "0");
            EXPECT_EQ(ksiega(), "");
        } else {
            ASSERT_TRUE(m->WydanieNagrody(13, KuponRabatowy, Currency::fromInt(20), 10, 200, K, QStringLiteral("Jan")));
            EXPECT_EQ(rows(QStringLiteral("select count(*) from kuponyrabatowe where kuponyrabatoweid = %1")
                               .arg(m->ZapisanyKuponID)),
                      "1");
            // The request is used up: the next issue stores no coupon.
            ASSERT_TRUE(m->WydanieNagrody(13, KuponRabatowy, Currency::fromInt(1), 10, 10, K, QStringLiteral("Jan")));
            EXPECT_EQ(m->ZapisanyKuponID, 0);
        }
        EXPECT_EQ(rows("select kod, kwota, dowykorzystania from kuponyrabatowe"), r.kupony);
        EXPECT_EQ(m->APkt2().Punkty_StanKonta(K), r.stanKarty);
    }
}

// ZapisanyDokID is 1 both for an issue without a document and for a real document with key 1. Only
// ZapisanyDokument tells them apart, because it is empty when there is no document.
TEST_F(AwardIssueTest, AnIssueWithoutADocumentIsNotTakenForTheFirstDocument)
{
    struct Row
    {
        bool bezDokumentu;
        std::optional<qint32> dokument;
    };
    // Restarting the sequence gives the first real document key 1, the one value where the two
    // cases could be confused.
    exec(QStringLiteral("alter sequence seq_nagldokrozch restart with 1"));
    for (const Row &r : {Row{true, std::nullopt}, Row{false, 1}}) {
        SCOPED_TRACE(r.bezDokumentu);
        ustaw("Sprzedaz", "VeloxPunkty2WydNagrBezDokRozch", r.bezDokumentu);
        auto m = modul();
        ASSERT_TRUE(m->WydanieNagrody(10, wnSzt, Currency::fromInt(1), 100, 100, K, QStringLiteral("Jan")));
        EXPECT_EQ(m->ZapisanyDokID, 1);
        EXPECT_EQ(m->ZapisanyDokument(), r.dokument);
    }
    EXPECT_EQ(rows("select id from nagldokrozch"), "1");
}

// A plain unique index on the code could not be built over three coupons with code A. The upgrade
// has to keep all of them and still refuse any further coupon with a code already held.
TEST_F(AwardIssueTest, AStationHoldingCouponsOfOneCodeKeepsThemAndGetsTheUniqueCodes)
{
    struct Row
    {
        const char *kupony; // (key, code) of the coupons the station holds
        const char *kody;
    };
    for (const Row &r : {Row{"(1, 'A')", "1 A"},
                         Row{"(1, 'A'), (2, 'A'), (3, 'B'), (4, 'A')", "1 A | 2 A | 3 B | 4 A"}}) {
        SCOPED_TRACE(r.kupony);
        // The index has to go before the insert, which would otherwise be refused for its repeated
        // codes. Removing the history entry makes the file due again.
        exec(QStringLiteral("drop index uq_kuponyrabatowe_kod; delete from kuponyrabatowe;"
                            " delete from historiaschematu where nazwapliku = '870_award_coupon_codes.sql';"
                            " insert into kuponyrabatowe (kuponyrabatoweid, kod, datadodania, kwota)"
                            " select k, kod, now(), 5 from (values %1) v (k, kod)")
                 .arg(QString::fromLatin1(r.kupony)));
        const auto wynik = db::applyPendingSchemaFiles(db(), db::loadSchemaFiles(db::stationSchemaFiles()));
        ASSERT_TRUE(wynik.ok) << wynik.error.toStdString();
        EXPECT_EQ(wynik.applied, QStringList{QStringLiteral("870_award_coupon_codes.sql")});
        EXPECT_EQ(rows("select kuponyrabatoweid, kod from kuponyrabatowe order by 1"), r.kody);
        auto m = modul();
        // A is refused whether the station holds one coupon of that code or three. C is stored
        // once and refused the second time, so the rule also covers codes added after the upgrade.
        EXPECT_THROW(m->GenerujKuponRabatowy(QStringLiteral("A"), C2("1"), 0, 0), EBODokRozch);
        EXPECT_GT(m->GenerujKuponRabatowy(QStringLiteral("C"), C2("1"), 0, 0), 0);
        EXPECT_THROW(m->GenerujKuponRabatowy(QStringLiteral("C"), C2("1"), 0, 0), EBODokRozch);
    }
}

// Nine of the card's 13 characters are masked. The second check makes sure that no other entry of
// the same log writes the number in full.
TEST_F(AwardIssueTest, TheIssueLogShowsOnlyTheCardsLastFourCharacters)
{
    auto m = modul();
    ASSERT_TRUE(m->WydanieNagrody(13, KuponRabatowy, Currency::fromInt(1), 10, 10, K, QStringLiteral("Jan")));
    const QString log = logi("BOZapDok");
    EXPECT_TRUE(log.contains(QStringLiteral("*********2345")));
    EXPECT_FALSE(log.contains(K));
}

// The printout of template 127 against its golden file, a record cancelled
// and one not.
class AwardPrintoutTest : public AwardIssueTest
{
protected:
    // Sets up the process-wide state that printing reads: global settings, the database manager,
    // the template and temporary paths. TearDown has to clear it again, since it would outlast
    // this fixture.
    void SetUp() override
    {
        AwardIssueTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Pod Lasem"));
        reg->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Kraków"));
        // The global settings take ownership here, so reg is empty from this point on.
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        // A plain pointer to a member of this fixture, which is why TearDown sets it back to null.
        db::DBManager = &manager;
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        RejestrujWydrukWydaniaNagrody();
        test::addUser(db(), {.ID = 8, .Imie = "Anna", .Nazwisko = "Kowalska"});
        // The two records differ in number, time and standokwyd; the value 1 marks number 6 as
        // cancelled.
        exec(QStringLiteral("insert into vxlpktwydanie (vxlpktwydanieid, nrdok, standokwyd, datawyd, kontrahid, nrkarty,"
                            " uzytkownikid, nagrodaid, nazwanagrody, odbiorcadok, ilosc, punkty) values"
                            " (5, 'WN/7/2026', 0, '2026-05-03 10:15', 0, 'EMB-42', 8, 10, 'Kubek', 'Jan Nowak', 3, 150),"
                            " (6, 'WN/8/2026', 1, '2026-05-03 11:00', 0, 'EMB-42', 8, 10, 'Kubek', 'Jan Nowak', 3, 150)"));
    }
    void TearDown() override
    {
        // The test framework runs this even after a failed SetUp. Everything that refers to the
        // session is released before the base class takes the database down.
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        AwardIssueTest::TearDown();
    }
    QString drukuj(qint32 id)
    {
        TWydrukWydaniaNagrody rec{id, db(), &clock};
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        // A file left by an earlier call could otherwise be read as the result of a print that
        // failed.
        QFile::remove(file);
        EXPECT_EQ(printer.PrintToFile(kWydrukWydaniaNagrody, &rec, file, QString()), 0);
        QFile f(file);
        // The printout is in Windows-1250 while the golden file is UTF-8, so both are decoded
        // before they are compared. A file that cannot be opened gives an empty text.
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }
    static QString golden(const char *name)
    {
        QFile f(QStringLiteral(VASK_LOYALTY_GOLDEN "/") + QString::fromLatin1(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    db::TOraDBManager manager;
    QTemporaryDir dir;
    TTemplateFactory factory;
    // Holds the address of factory, so it has to be declared after it: members are built in this
    // order and destroyed in reverse.
    TTemplatePrinter printer{&factory};
};

TEST_F(AwardPrintoutTest, TheRecordPrintsAsItsGoldenFileAndACancelledOneWithoutItsPosition)
{
    const QString wazny = drukuj(5);
    EXPECT_EQ(wazny.toStdString(), golden("DokwydNagrody.txt").toStdString());
    // Two empty texts would pass the comparison above, but not this check.
    EXPECT_TRUE(wazny.contains(QStringLiteral("Wydanie nagrody Nr WN/7/2026")));
    const QString anulowany = drukuj(6);
    // The cancelled record still prints its headings. Missing are the goods line and its total, 3
    // * 150 = 450.
    EXPECT_TRUE(anulowany.contains(QStringLiteral("Razem pkt")));
    EXPECT_FALSE(anulowany.contains(QStringLiteral("Kubek")));
    EXPECT_FALSE(anulowany.contains(QStringLiteral("450")));
}

TEST_F(AwardPrintoutTest, ThePdfOfThePrintoutKeepsEveryColumnWhole)
{
    // Called for the out.PRT file it leaves behind, which is the input of the conversion below.
    drukuj(5);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(PDFNoWindow(dir.filePath(QStringLiteral("out.PRT")), pdf));
    QProcess p;
    // With -layout the tool keeps the columns where they stand on the page, so a cut or shifted
    // column breaks the match. The trailing dash sends the text to standard output, and pdftotext
    // has to be installed where the test runs.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *linia : {"Nagroda                                Ilość    Punkty   Razem pkt",
                              "Kubek                                      3       150         450",
                              "Wydanie nagrody Nr WN/7/2026", "Wydał: Anna Kowalska", "Odebrał: Jan Nowak",
                              "Nr karty: EMB-42"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(linia))) << linia << "\n" << text.toStdString();
}

} // namespace
