#include "dailyreport/raportd5.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {

namespace {

using dailyreport::TcRaportD5;
using dailyreport::TcRaportD5Env;
using dailyreport::TNowyD5Dane;
using dailyreport::TOknaRapD5;

// Answers as scripted and keeps what it was told.
struct Odpowiedzi
{
    int typ = 2;
    bool nowy = true;
    std::optional<bool> zeruj; // what the user sets in the new-report dialog
    bool tak = true;
    QStringList komunikaty;
    QStringList pytania;
    qint32 pokazany = 0;
    std::optional<bool> zerujDomyslnie;
    std::function<bool()> zbiorczy;
    int stopNie = 0;   // No answers to the stop box before its Yes
    int stopy = 0;     // stop boxes shown
};

class FakeOkna : public TOknaRapD5
{
public:
    explicit FakeOkna(Odpowiedzi &o) : m_o(o) {}
    void Informacja(const QString &text) override { m_o.komunikaty << text; }
    void Blad(const QString &text) override { m_o.komunikaty << QStringLiteral("Błąd: ") + text; }
    void Uwaga(const QString &text) override { m_o.komunikaty << text; }
    void Powiadomienie(const QString &text) override { m_o.komunikaty << text; }
    bool Pytanie(const QString &text) override
    {
        m_o.pytania << text;
        return m_o.tak;
    }
    bool Stop(const QString &) override { return ++m_o.stopy > m_o.stopNie; }
    void Postep(const QString &) override {}
    void UkryjPostep() override {}
    int TypRaportu() override { return m_o.typ; }
    bool NowyRaport(TNowyD5Dane &dane) override
    {
        m_o.zerujDomyslnie = dane.ZerujNar;
        if (m_o.zeruj)
            dane.ZerujNar = *m_o.zeruj;
        return m_o.nowy;
    }
    void PokazRaport(qint32 rapID, int, int) override { m_o.pokazany = rapID; }
    bool RaportZbiorczy() override { return m_o.zbiorczy && m_o.zbiorczy(); }

private:
    Odpowiedzi &m_o;
};

const QString kOtwarcie = QStringLiteral("2024-12-09 22:00:00");

// One reading set, the opening one of the first report; each closing
// reading the controller asks for is a new set a day later.
class RaportD5Test : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into naglodczyty (id, data) values (1, timestamp '%1');"
                            "insert into poztow (id, nazwa, typpoztow) values (10, 'ON', 1);"
                            "insert into odczytyzbiorniki (id, odczytid, poztowid) values (1, 1, 10);")
                 .arg(kOtwarcie));
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        clock.setNow(QDateTime(QDate(2024, 12, 10), QTime(22, 0, 5)));
    }

    TcRaportD5Env env(int uzytkownik = 7)
    {
        TcRaportD5Env e;
        e.db = db();
        e.clock = &clock;
        e.global = global.get();
        e.uzytkownikID = uzytkownik;
        e.prawa36 = 0xff;
        e.odczytZamykajacy = [this](bool) { return noweOdczyty(); };
        return e;
    }
    qint32 noweOdczyty()
    {
        const qint32 id = ++ostatniOdczyt;
        exec(QStringLiteral("insert into naglodczyty (id, data) values (%1, timestamp '%2');"
                            "insert into odczytyzbiorniki (id, odczytid, poztowid) values (%1, %1, 10);")
                 .arg(id)
                 .arg(clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        return id;
    }
    std::unique_ptr<TcRaportD5> kontroler(Odpowiedzi &o, int uzytkownik = 7)
    {
        return std::make_unique<TcRaportD5>(env(uzytkownik), std::make_unique<FakeOkna>(o));
    }
    std::string licznik() { return rows("select coalesce(max(dokbasenr), 0) from doknrgnr where doktyp = 25"); }
    std::string rows(const std::string &sql) { return StationDatabaseTest::rows(QString::fromStdString(sql)); }
    using StationDatabaseTest::rows;
    std::string blokady() { return rows("select count(*) from semafory where tableid = 53"); }

    ManualClock clock;
    std::unique_ptr<TRegAccess> global;
    qint32 ostatniOdczyt = 1;
};

} // namespace

// Each mode refuses before anything is written: without a reading set at all,
// while another workstation holds the report lock (browsing takes none), with
// a fuelling left for a daily report (a temporary one is never held up).
TEST_F(RaportD5Test, RefusalsBeforeAReport)
{
    const QString bezOdczytow = QStringLiteral("Przed wykonaniem raportu D5 musisz wykonać pierwsze odczyty !!!");
    const QString zajety = QStringLiteral("Raport jest wykonywany aktualnie na innym stanowisku!");
    const QString tankowania = QStringLiteral("Przed wykonaniem raportu D5 musisz rozliczyć wszystkie tankowania !!!");
    struct Case
    {
        const char *name;
        const char *sql;
        int tryb;
        int typ;
        QString komunikat; // empty: none, and a report made
    };
    const std::vector<Case> cases = {
        {"no reading, new", "delete from odczytyzbiorniki; delete from naglodczyty", 1, 2, bezOdczytow},
        {"no reading, browse", "delete from odczytyzbiorniki; delete from naglodczyty", 2, 2, bezOdczytow},
        {"no reading, summary", "delete from odczytyzbiorniki; delete from naglodczyty", 4, 2, bezOdczytow},
        {"no reading, delete", "delete from odczytyzbiorniki; delete from naglodczyty", 8, 2, bezOdczytow},
        {"locked, new", "insert into semafory (id, tableid, rekordid, userid) values (0, 53, 0, 99)", 1, 2, zajety},
        {"locked, summary", "insert into semafory (id, tableid, rekordid, userid) values (0, 53, 0, 99)", 4, 2, zajety},
        {"locked, delete", "insert into semafory (id, tableid, rekordid, userid) values (0, 53, 0, 99)", 8, 2, zajety},
        {"fuelling left, daily", "insert into tankowania (id, ilosc, iloscedit, state) values (1, 500, 0, 1)", 1, 2,
         tankowania},
        {"fuelling left, temporary", "insert into tankowania (id, ilosc, iloscedit, state) values (1, 500, 0, 1)", 1, 0,
         QString()},
        {"empty fuelling cleaned away", "insert into tankowania (id, ilosc, iloscedit, state) values (1, 0, 0, 1)", 1, 2,
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from tankowania; delete from semafory; delete from nagstanmag; delete from pozpald5; "
                            "delete from pozd5wal; delete from naglrapd5; delete from odczytyzbiorniki; "
                            "delete from naglodczyty; insert into naglodczyty (id, data) values (1, timestamp '%1'); "
                            "insert into odczytyzbiorniki (id, odczytid, poztowid) values (1, 1, 10);")
                 .arg(kOtwarcie));
        exec(QString::fromUtf8(c.sql));
        Odpowiedzi o;
        o.typ = c.typ;
        auto k = kontroler(o);
        const bool czeka = k->Run(c.tryb);
        if (c.komunikat.isEmpty()) {
            EXPECT_TRUE(czeka);
            EXPECT_TRUE(o.komunikaty.isEmpty()) << o.komunikaty.join(QStringLiteral("|")).toStdString();
            EXPECT_GT(o.pokazany, 0);
            k->ZakonczRaport(3);
        } else {
            EXPECT_FALSE(czeka);
            EXPECT_EQ(o.komunikaty, QStringList{c.komunikat});
            EXPECT_EQ(rows("select count(*) from naglrapd5"), "0");
        }
        EXPECT_EQ(rows("select count(*) from semafory where userid = 7"), "0");
    }
}

// Zeroing the running totals is offered when the month differs, a year
// apart included, and always for the first report.
TEST_F(RaportD5Test, ZeroingOfferedInAnotherMonth)
{
    struct Case
    {
        const char *poprzedni; // end of the previous daily report; null: none
        bool zeruj;
    };
    const Case cases[] = {{"2023-12-20 22:00", true}, {"2024-11-30 22:00", true}, {"2024-12-01 22:00", false},
                          {nullptr, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.poprzedni ? c.poprzedni : "none");
        exec(QStringLiteral("delete from naglrapd5"));
        if (c.poprzedni)
            exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, stan) "
                                "values (50, timestamp '%1', timestamp '%1', 1, 1, 1, 0)")
                     .arg(QString::fromLatin1(c.poprzedni)));
        Odpowiedzi o;
        o.nowy = false;
        auto k = kontroler(o);
        EXPECT_FALSE(k->Run(1));
        EXPECT_EQ(o.zerujDomyslnie, std::optional<bool>(c.zeruj));
        EXPECT_EQ(k->PierwszyRaport(), c.poprzedni == nullptr);
    }
}

// The first report: numbered "0000" without using a number, marked for the
// fuel company's files, the meter totals stored; the second takes the next
// number of the counter. Neither leaves the lock.
TEST_F(RaportD5Test, ApprovalNumbersRecordsAndFreesTheLock)
{
    exec(QStringLiteral("insert into odczytyliczniki (id, odczytid, dystrybutorid, wazid, licznik) values (1, 2, 3, 4, 123456);"
                        "insert into polzbdisp (id, iddisp, idwaz, totalizerilosc) values (1, 3, 4, 0), (2, 3, 5, 9)"));
    const std::string przed = licznik();
    Odpowiedzi o;
    auto k = kontroler(o);
    ASSERT_TRUE(k->Run(1)) << o.komunikaty.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(rows("select stan from naglrapd5"), "2");
    EXPECT_EQ(blokady(), "1");
    k->ZakonczRaport(1);
    EXPECT_EQ(rows("select numer, stan, uzytkownikid, typrap, nagodczytyodid, nagodczytydoid from naglrapd5"),
              "0000 0 7 1 1 2");
    EXPECT_EQ(rows("select typ, nr, dataod, datado from sapexport"),
              "128 0 2024-12-09T22:00:00.000 2024-12-10T22:00:05.000");
    EXPECT_EQ(rows("select id, totalizerilosc from polzbdisp order by id"), "1 123456 | 2 9");
    EXPECT_EQ(licznik(), przed);
    EXPECT_EQ(blokady(), "0");

    clock.setNow(QDateTime(QDate(2024, 12, 11), QTime(22, 0, 0)));
    Odpowiedzi o2;
    auto k2 = kontroler(o2);
    ASSERT_TRUE(k2->Run(1));
    k2->ZakonczRaport(2);
    EXPECT_NE(k2->Numer(), QStringLiteral("0000"));
    EXPECT_EQ(rows("select numer, stan, nagodczytyodid from naglrapd5 where id = " + std::to_string(k2->RapID())),
              k2->Numer().toStdString() + " 0 2");
    EXPECT_NE(licznik(), przed);
    EXPECT_EQ(rows("select count(*) from sapexport"), "1");
    EXPECT_EQ(blokady(), "0");
}

// Not approved (cancelled, printed only) or failing anywhere: nothing of the
// report stays, the counter stands, the lock is free.
TEST_F(RaportD5Test, AnythingButApprovalLeavesNoTrace)
{
    // A daily report before, so that the new one takes a real number.
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, stan, numer) "
                        "values (50, timestamp '2024-12-08 22:00', timestamp '%1', 1, 1, 1, 0, '5')")
             .arg(kOtwarcie));
    struct Case
    {
        const char *name;
        const char *sabotaz; // made to fail; null: nothing
        int akcja;
        bool wygenerowany;
        const char *komunikat;
    };
    const Case cases[] = {
        {"cancel", nullptr, 3, true, nullptr},
        {"print only", nullptr, 4, true, nullptr},
        {"approval fails at the meters",
         "create or replace function zly() returns trigger language plpgsql as $$ begin raise exception 'awaria'; end $$;"
         "create trigger zly before update on polzbdisp for each statement execute function zly()",
         1, true, nullptr},
        // Last: the failing snapshot stays in place.
        {"generation fails", "create or replace function zapiszstany(vrapid numeric) returns void language plpgsql as "
                             "$$ begin raise exception 'brak miejsca'; end $$",
         1, false, "Podczas generowania raportu wystąpił błąd"},
    };
    exec(QStringLiteral("insert into odczytyliczniki (id, odczytid, dystrybutorid, wazid, licznik) values (1, 2, 3, 4, 5);"
                        "insert into polzbdisp (id, iddisp, idwaz, totalizerilosc) values (1, 3, 4, 0)"));
    const std::string przed = licznik();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sabotaz)
            exec(QString::fromUtf8(c.sabotaz));
        Odpowiedzi o;
        auto k = kontroler(o);
        EXPECT_EQ(k->Run(1), c.wygenerowany);
        if (c.wygenerowany)
            k->ZakonczRaport(c.akcja);
        if (c.komunikat) {
            EXPECT_EQ(o.komunikaty, QStringList{QString::fromUtf8(c.komunikat)});
        }
        EXPECT_EQ(rows("select id from naglrapd5"), "50");
        EXPECT_EQ(rows("select count(*) from pozpald5"), "0");
        EXPECT_EQ(rows("select count(*) from nagstanmag"), "0");
        EXPECT_EQ(rows("select totalizerilosc from polzbdisp"), "0");
        EXPECT_EQ(licznik(), przed);
        EXPECT_EQ(blokady(), "0");
    }
}

// A run that died after the generation left an unapproved report, and one a
// summary: the next run that takes the lock removes both with their rows and
// makes its own report on the last approved one.
TEST_F(RaportD5Test, LeftoversOfADeadRunAreDiscarded)
{
    Odpowiedzi o;
    auto k = kontroler(o);
    ASSERT_TRUE(k->Run(1));
    const qint32 porzucony = k->RapID();
    k.reset(); // gone without closing the report window
    exec(QStringLiteral("delete from semafory")); // as the program's start does for its user
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, stan) "
                        "values (90, timestamp '2024-12-01', timestamp '2024-12-02', 2, 1, 1, 0)"));
    ASSERT_EQ(rows("select count(*) from nagstanmag where rapid = " + std::to_string(porzucony)), "1");

    Odpowiedzi o2;
    auto k2 = kontroler(o2);
    ASSERT_TRUE(k2->Run(1));
    EXPECT_EQ(rows("select count(*) from naglrapd5 where id in (90, " + std::to_string(porzucony) + ")"), "0");
    EXPECT_EQ(rows("select count(*) from nagstanmag where rapid = " + std::to_string(porzucony)), "0");
    EXPECT_EQ(rows("select count(*) from pozpald5 where naglid = " + std::to_string(porzucony)), "0");
    EXPECT_TRUE(k2->PierwszyRaport());
    // The first report starts at the newest reading, the dead run's closing one.
    EXPECT_EQ(rows("select nagodczytyodid from naglrapd5"), "2");
    k2->ZakonczRaport(1);
    EXPECT_EQ(rows("select numer, stan from naglrapd5"), "0000 0");
}

} // namespace vask::test

namespace vask::test {

// The newest report goes within an hour of its end, to the millisecond, with
// its rows and every stock snapshot; the counter gives back a used number
// only; a failure changes nothing.
TEST_F(RaportD5Test, DeletingTheLastReport)
{
    const QString usuniety = QStringLiteral("Raport został usunięty.");
    const QString zaPozno = QStringLiteral("Upłynął zbyt długi okres czasu od ostatniego raportu! ");
    const QString bledy = QStringLiteral("Przy usuwaniu raportu wystąpiły błędy ! ");
    struct Case
    {
        const char *name;
        qint64 poMs;       // after the report's end
        const char *numer;
        bool tak;          // the answers to the questions
        const char *sabotaz;
        QString komunikat; // empty: none
        bool usuniety;
        int licznik;       // the counter afterwards, from 8
    };
    const std::vector<Case> cases = {
        {"an hour after", 3600000, "8", true, nullptr, usuniety, true, 7},
        {"1 ms later", 3600001, "8", true, nullptr, zaPozno, false, 8},
        {"the first report", 1000, "0000", true, nullptr, usuniety, true, 8},
        {"answered no", 1000, "8", false, nullptr, QString(), false, 8},
        {"a statement fails", 1000, "8", true,
         "create function zly() returns trigger language plpgsql as $$ begin raise exception 'awaria'; end $$;"
         "create trigger zly before delete on naglrapd5 for each statement execute function zly()",
         bledy, false, 8},
    };
    const QDateTime koniec(QDate(2024, 12, 10), QTime(22, 0, 0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from stany; delete from nagstanmag; delete from pozpald5; delete from naglrapd5; "
                            "delete from doknrgnr where doktyp = 25;"
                            "insert into doknrgnr (id, dokbasenr, doktyp, doksubtyp, stan, rok) values (0, 8, 25, 0, 0, 2024);"
                            "insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, stan, numer) "
                            "values (60, timestamp '2024-12-09 22:00', timestamp '2024-12-10 22:00', 1, 1, 1, 0, '%1');"
                            "insert into pozpald5 (id, naglid) values (0, 60);"
                            "insert into nagstanmag (id, data, typrap, rapid) values (0, timestamp '2024-12-10 22:00', 1, 60), "
                            "(0, timestamp '2024-12-10 22:00', 1, 60);"
                            "insert into stany (stanyid, naglid) select 0, id from nagstanmag")
                 .arg(QString::fromLatin1(c.numer)));
        if (c.sabotaz)
            exec(QString::fromUtf8(c.sabotaz));
        clock.setNow(koniec.addMSecs(c.poMs));
        Odpowiedzi o;
        o.tak = c.tak;
        auto k = kontroler(o);
        EXPECT_FALSE(k->Run(8));
        EXPECT_EQ(o.komunikaty, c.komunikat.isEmpty() ? QStringList() : QStringList{c.komunikat});
        const std::string zostalo = c.usuniety ? "0" : "1";
        EXPECT_EQ(rows("select count(*) from naglrapd5"), zostalo);
        EXPECT_EQ(rows("select count(*) from pozpald5"), zostalo);
        EXPECT_EQ(rows("select count(*) from stany"), c.usuniety ? "0" : "2");
        EXPECT_EQ(rows("select dokbasenr from doknrgnr where doktyp = 25"), std::to_string(c.licznik));
        EXPECT_EQ(blokady(), "0");
        exec(QStringLiteral("drop trigger if exists zly on naglrapd5"));
    }
}

} // namespace vask::test

namespace vask::test {

// A summary spans the first report's opening reading to the last one's
// closing reading, is shown, and goes when its window closes, whatever the
// action; nothing of it is left for the next report.
TEST_F(RaportD5Test, SummaryIsShownAndAlwaysDiscarded)
{
    qint32 ids[2] = {0, 0};
    for (qint32 &id : ids) {
        Odpowiedzi o;
        auto k = kontroler(o);
        ASSERT_TRUE(k->Run(1));
        id = k->RapID();
        k->ZakonczRaport(1);
        clock.setNow(clock.now().addDays(1));
    }
    for (const int akcja : {1, 2, 4}) {
        SCOPED_TRACE(akcja);
        Odpowiedzi o;
        auto k = kontroler(o);
        o.zbiorczy = [&] { return k->GenerujZbiorczy(ids[1], ids[0]); };
        ASSERT_TRUE(k->Run(4)) << o.komunikaty.join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(rows("select typrap, coalesce(numer, '-'), nagodczytyodid, nagodczytydoid from naglrapd5 where id = "
                       + std::to_string(o.pokazany)),
                  "2 - 1 3");
        EXPECT_EQ(rows("select count(*) from nagstanmag where rapid = " + std::to_string(o.pokazany)), "0");
        k->ZakonczRaport(akcja);
        EXPECT_EQ(rows("select count(*) from naglrapd5"), "2");
        EXPECT_EQ(blokady(), "0");
    }
}

} // namespace vask::test

namespace vask::test {

// The approving workstation dies at each statement of its approval and just
// before its commit (its session ends on the server): the report stays
// unapproved, the counter, the meters, the SAP mark and the cash report as
// before. The next run, once the program's start has cleared the dead user's
// locks, discards the report and makes and approves its own.
TEST_F(RaportD5Test, ApprovalDyingAnywhereLeavesTheReportAsBefore)
{
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, stan, numer) "
                        "values (50, timestamp '2024-12-08 22:00', timestamp '%1', 1, 1, 1, 0, '5');"
                        "insert into odczytyliczniki (id, odczytid, dystrybutorid, wazid, licznik) "
                        "select g, g, 3, 4, 1000 + g from generate_series(2, 20) g;"
                        "insert into polzbdisp (id, iddisp, idwaz, totalizerilosc) values (1, 3, 4, 0);"
                        "create function zabij() returns trigger language plpgsql as "
                        "$$ begin perform pg_terminate_backend(pg_backend_pid()); return null; end $$;")
             .arg(kOtwarcie));
    // With the cash report on, its statements are boundaries too.
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("RaportKasowyZD5"), true);
    const char *const granice[] = {
        "create trigger zabij after update on doknrgnr for each statement execute function zabij()",
        "create trigger zabij after insert on naglrk for each statement execute function zabij()",
        "create trigger zabij after update on naglrk for each statement execute function zabij()",
        "create trigger zabij after update on naglrapd5 for each row "
        "when (old.uzytkownikid is distinct from new.uzytkownikid) "
        "execute function zabij()",
        "create trigger zabij after update on naglrapd5 for each row when (old.stan <> new.stan) "
        "execute function zabij()",
        "create trigger zabij after update on polzbdisp for each statement execute function zabij()",
        "create constraint trigger zabij after update on naglrapd5 deferrable initially deferred for each row "
        "execute function zabij()",
    };
    const std::string licznikPrzed = licznik();
    int n = 0;
    for (const char *granica : granice) {
        SCOPED_TRACE(granica);
        const QString nazwa = QStringLiteral("zatwierdzajacy%1").arg(++n);
        qint32 rap = 0;
        {
            db::DbError blad;
            QSqlDatabase sesja = db::openPostgres(nazwa, database().params(), &blad);
            ASSERT_TRUE(sesja.isOpen()) << blad.message.toStdString();
            Odpowiedzi o;
            TcRaportD5Env e = env();
            e.db = sesja;
            TcRaportD5 k(e, std::make_unique<FakeOkna>(o));
            ASSERT_TRUE(k.Run(1));
            rap = k.RapID();
            exec(QString::fromLatin1(granica));
            k.ZakonczRaport(1);
        }
        db::closeConnection(nazwa);
        const QString tabela = QString::fromLatin1(granica).section(QStringLiteral(" on "), 1).section(QLatin1Char(' '), 0, 0);
        exec(QStringLiteral("drop trigger zabij on %1").arg(tabela));
        EXPECT_EQ(rows("select stan, uzytkownikid from naglrapd5 where id = " + std::to_string(rap)), "2 0");
        EXPECT_EQ(licznik(), licznikPrzed);
        EXPECT_EQ(rows("select totalizerilosc from polzbdisp"), "0");
        EXPECT_EQ(rows("select count(*) from sapexport"), "0");
        EXPECT_EQ(rows("select count(*) from naglrk"), "0");
        EXPECT_EQ(rows("select coalesce(max(dokbasenr), 0) from doknrgnr where doktyp = 33"), "0");
        exec(QStringLiteral("delete from semafory where userid = 7")); // the program's start for this user

        Odpowiedzi o;
        auto k = kontroler(o);
        ASSERT_TRUE(k->Run(1));
        EXPECT_EQ(rows("select count(*) from naglrapd5 where id = " + std::to_string(rap)), "0");
        k->ZakonczRaport(3);
        EXPECT_EQ(rows("select count(*) from naglrapd5"), "1");
        EXPECT_EQ(blokady(), "0");
    }
    Odpowiedzi o;
    auto k = kontroler(o);
    ASSERT_TRUE(k->Run(1));
    k->ZakonczRaport(1);
    EXPECT_EQ(rows("select stan from naglrapd5 where id = " + std::to_string(k->RapID())), "0");
    EXPECT_NE(licznik(), licznikPrzed);
    EXPECT_EQ(rows("select count(*) from naglrk where numer <> ''"), "1");
}

} // namespace vask::test

namespace vask::test {

// While one controller of this program holds the lock with a report waiting
// for approval, a second one (another action) is refused and leaves that
// report alone.
TEST_F(RaportD5Test, OneLockHolderPerProgram)
{
    Odpowiedzi o;
    auto k = kontroler(o);
    ASSERT_TRUE(k->Run(1));
    Odpowiedzi o2;
    auto drugi = kontroler(o2);
    EXPECT_FALSE(drugi->Run(8));
    EXPECT_EQ(o2.komunikaty, QStringList{QStringLiteral("Raport jest wykonywany aktualnie na innym stanowisku!")});
    EXPECT_TRUE(o2.pytania.isEmpty());
    EXPECT_EQ(rows("select count(*) from naglrapd5 where id = " + std::to_string(k->RapID())), "1");
    drugi.reset();
    k->ZakonczRaport(1);
    EXPECT_EQ(rows("select stan from naglrapd5 where id = " + std::to_string(k->RapID())), "0");
    Odpowiedzi o3;
    auto trzeci = kontroler(o3);
    o3.tak = false;
    EXPECT_FALSE(trzeci->Run(8));
    EXPECT_EQ(o3.pytania.size(), 1) << "the lock is free again";
}

} // namespace vask::test

namespace vask::test {

// With cash reports switched on, an approved daily report gets its RK over
// the same period with its own number; a temporary one none; an RK that
// cannot be written leaves the approval standing, takes no number and shows
// why; deleting the report takes the RK of its period only.
TEST_F(RaportD5Test, CashReportOfAnApprovedDailyReport)
{
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("RaportKasowyZD5"), true);
    auto licznikRK = [this] { return rows("select coalesce(max(dokbasenr), 0) from doknrgnr where doktyp = 33"); };
    struct Case
    {
        const char *name;
        int typ;               // 2 daily, 0 temporary
        const char *sabotaz;
        const char *rk;        // the RK rows afterwards
        bool numer;            // a number of kind 33 taken
        bool blad;
    };
    const std::vector<Case> cases = {
        {"temporary", 0, nullptr, "0", false, false},
        {"the insert fails", 2,
         "create function zly() returns trigger language plpgsql as $$ begin raise exception 'awaria RK'; end $$;"
         "create trigger zly before insert on naglrk for each row execute function zly()",
         "0", false, true},
        {"daily", 2, nullptr, "1", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sabotaz)
            exec(QString::fromUtf8(c.sabotaz));
        const std::string przed = licznikRK();
        // A KP at the report's end, which its period holds.
        exec(QStringLiteral("insert into nagldokkasa (id, typdok, data, kwotarazem) values (0, 9, timestamp '%1', 4000)")
                 .arg(clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        Odpowiedzi o;
        o.typ = c.typ;
        auto k = kontroler(o);
        ASSERT_TRUE(k->Run(1)) << o.komunikaty.join(QStringLiteral("|")).toStdString();
        k->ZakonczRaport(1);
        const std::string id = std::to_string(k->RapID());
        EXPECT_EQ(rows("select stan from naglrapd5 where id = " + id), "0");
        EXPECT_EQ(rows("select count(*) from naglrk"), c.rk);
        EXPECT_EQ(licznikRK() != przed, c.numer);
        EXPECT_EQ(o.komunikaty.join(QStringLiteral("|")).contains(QStringLiteral("awaria RK")), c.blad)
            << o.komunikaty.join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(blokady(), "0");
        exec(QStringLiteral("drop trigger if exists zly on naglrk; drop function if exists zly()"));
        if (c.typ == 0)
            continue;
        if (c.rk[0] == '1') {
            EXPECT_EQ(rows("select r.utarg, r.gotowkapocz, r.gotowkakoncowa from naglrk r join naglrapd5 d "
                           "on d.dataod = r.dataod and d.datado = r.datado where d.id = " + id),
                      "0.00 0.00 40.00");
            EXPECT_EQ(rows("select r.numer <> '' from naglrk r"), "true");
            break;
        }
        // The next report's day.
        clock.setNow(clock.now().addDays(1));
    }

    // Deleting the newest report takes the RK of exactly its period.
    exec(QStringLiteral("insert into naglrk (id, dataod, datado, typrap) values (0, timestamp '2024-11-01', timestamp '2024-11-02', 1)"));
    clock.setNow(clock.now().addSecs(60));
    Odpowiedzi o;
    auto k = kontroler(o);
    EXPECT_FALSE(k->Run(8));
    EXPECT_EQ(o.komunikaty, QStringList{QStringLiteral("Raport został usunięty.")});
    EXPECT_EQ(rows("select datado from naglrk"), "2024-11-02T00:00:00.000");
}

} // namespace vask::test

namespace vask::test {

// The closing reading is editable for a user with bit 32 of section 36; a
// reading window left without saving ends the module with no report and the
// lock free.
TEST_F(RaportD5Test, ClosingReadingEditableByRight)
{
    struct Case
    {
        const char *name;
        quint32 prawa;
        bool zapisany;     // the reading was saved
        bool edycja;       // expected
        const char *raporty;
    };
    const std::vector<Case> cases = {
        {"automatic", 0x1f, true, false, "1"},
        {"editable, saved", 0x3f, true, true, "1"},
        {"editable, cancelled", 0x21, false, true, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from naglrapd5"));
        Odpowiedzi o;
        TcRaportD5Env e = env();
        e.prawa36 = c.prawa;
        std::optional<bool> edycja;
        e.odczytZamykajacy = [&](bool ed) {
            edycja = ed;
            return c.zapisany ? noweOdczyty() : 0;
        };
        TcRaportD5 k(e, std::make_unique<FakeOkna>(o));
        EXPECT_EQ(k.Run(1), c.zapisany);
        EXPECT_EQ(edycja, std::optional<bool>(c.edycja));
        EXPECT_EQ(rows("select count(*) from naglrapd5"), c.raporty);
        if (c.zapisany)
            k.ZakonczRaport(3);
        EXPECT_EQ(blokady(), "0");
    }
}

} // namespace vask::test

namespace vask::test {

// Unfiscalised receipts of a daily report's period stop it until the user
// answers Yes, however often No; a fiscalised one, one at the period's start
// or a temporary report asks nothing.
TEST_F(RaportD5Test, UnfiscalisedReceiptsAskUntilYes)
{
    struct Case
    {
        const char *name;
        int typ;
        const char *data;
        int fisk;
        int stopy;
    };
    const std::vector<Case> cases = {
        {"unfiscalised", 2, "2024-12-10 22:00:05", 0, 3},
        {"fiscalised", 2, "2024-12-10 12:00", 1, 0},
        {"at the start", 2, "2024-12-09 22:00", 0, 0},
        {"temporary", 0, "2024-12-10 12:00", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from naglrapd5; delete from pozdokrozch; delete from poztrsprz; delete from nagltr;"
                            "insert into nagltr (nagltrid, nrparagonu, fisk) values (5, 'P/5', %2);"
                            "insert into poztrsprz (id, typdok, data) values (6, 12, timestamp '%1');"
                            "insert into pozdokrozch (id, poztransakcid, nagltrid) values (7, 6, 5)")
                 .arg(QString::fromLatin1(c.data))
                 .arg(c.fisk));
        Odpowiedzi o;
        o.typ = c.typ;
        o.stopNie = 2;
        auto k = kontroler(o);
        EXPECT_TRUE(k->Run(1));
        EXPECT_EQ(o.stopy, c.stopy);
        k->ZakonczRaport(3);
    }
}

} // namespace vask::test

namespace vask::test {

namespace {

using dailyreport::TDrukRapD5;
using dailyreport::TRekordWydrukuD5;

// The layouts it holds, each filled as its number; every call noted.
class FakeDruk : public TDrukRapD5
{
public:
    bool Dostepny(quint16 szablon) const override { return dostepne.contains(szablon); }
    int DoPliku(quint16 szablon, const TRekordWydrukuD5 &r, const QString &plik, const QString &drukarka,
                QString &) override
    {
        wywolania << QStringLiteral("plik %1 %2 %3").arg(szablon).arg(r.rapID == rap ? QStringLiteral("rap") : QString::number(r.rapID), drukarka);
        QFile f(plik);
        if (!f.open(QIODevice::WriteOnly))
            return -1;
        f.write(QByteArray::number(szablon) + "\r\n");
        return 0;
    }
    int Drukuj(quint16 szablon, const TRekordWydrukuD5 &r, const QString &drukarka, const QString &tytul) override
    {
        wywolania << QStringLiteral("druk %1 %2 %3 %4").arg(szablon).arg(r.rapID == rap ? QStringLiteral("rap") : QString::number(r.rapID), drukarka, tytul);
        return kod;
    }
    QSet<quint16> dostepne;
    QStringList wywolania;
    qint32 rap = 0;
    int kod = 0;
};

// Keeps the files it was given: their text, printer and title.
class FakePrintFactory : public IPrintFactory
{
public:
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies, const QString &title) override
    {
        QFile f(fileName);
        f.open(QIODevice::ReadOnly);
        wydruki << QStringLiteral("%1 %2 %3 %4 %5").arg(printerName, QString::fromLatin1(f.readAll()).trimmed()).arg(erase).arg(copies).arg(title);
        if (erase)
            f.remove();
        return true;
    }
    QStringList wydruki;
};

class DrukD5Test : public RaportD5Test
{
protected:
    void SetUp() override
    {
        RaportD5Test::SetUp();
        if (HasFatalFailure())
            return;
        staryTemp = PrintTempDir();
        SetPrintTempDir(temp.path());
        SetPrintFactory(&fabryka);
    }
    void TearDown() override
    {
        SetPrintFactory(nullptr);
        SetPrintTempDir(staryTemp);
        RaportD5Test::TearDown();
    }
    void ustaw(const char *sekcja, const char *nazwa, bool on)
    {
        global->WriteBool(QString::fromLatin1(sekcja), QString::fromLatin1(nazwa), on);
    }
    QStringList plikiTymczasowe() const { return QDir(temp.path()).entryList(QDir::Files); }

    QTemporaryDir temp;
    QString staryTemp;
    FakeDruk druk;
    FakePrintFactory fabryka;
};

} // namespace

// The report is filled into the run's print file in the layout of its kind
// (45 temporary, 133 for the fiscal printer), with the balance of outgoings
// and the fiscal part appended, each followed by a form feed; printing sends that
// file to the fiscal printer or prints the layouts again on the report
// printer. A layout the program lacks is said, not printed. Nothing of the
// print files stays.
TEST_F(DrukD5Test, ThePrintFileAndThePrintOfANewReport)
{
    struct Case
    {
        const char *name;
        int typ;    // the kind dialog's answer
        int akcja;
        bool naFisk, bilRozch, fiskD5;
        QSet<quint16> dostepne;
        QStringList wywolania;
        const char *plik;  // the view's file, "" none
        QStringList wydruki;
        QStringList komunikaty;
    };
    const QString brakBil = QStringLiteral("Wydruk bilansu rozchodów nie jest dostępny w tej wersji programu.");
    const QString brakFisk = QStringLiteral("Wydruk części fiskalnej raportu D5 nie jest dostępny w tej wersji programu.");
    const QString brak133 = QStringLiteral("Wydruk raportu D5 na drukarce fiskalnej nie jest dostępny w tej wersji programu.");
    const Case cases[] = {
        {"daily, approve and print", 2, 2, false, false, false, {9}, {"plik 9 rap ", "druk 9 rap  RapD5"}, "9", {}, {}},
        {"with its parts", 2, 2, false, true, true, {9, 166, 176},
         {"plik 9 rap ", "plik 166 rap ", "plik 176 rap ", "druk 9 rap  RapD5", "druk 166 rap  BilRozch", "druk 176 rap  FiskD5"},
         "9\r\n166\r\n\f\r\n176", {}, {}},
        {"parts not in the program", 2, 2, false, true, true, {9}, {"plik 9 rap ", "druk 9 rap  RapD5"}, "9", {},
         {brakBil, brakFisk, brakBil, brakFisk}},
        {"fiscal printer", 2, 2, true, false, false, {9, 133}, {"plik 133 rap FISK0"}, "133", {"FISK0 133 1 1 RapD5"}, {}},
        {"fiscal layout not in the program", 2, 2, true, false, false, {9}, {}, "", {}, {brak133}},
        {"approved without print", 2, 1, false, false, false, {9}, {"plik 9 rap "}, "9", {}, {}},
        {"temporary, printed only", 0, 4, false, false, false, {9, 45}, {"plik 45 rap ", "druk 9 rap  RapD5"}, "45", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from zadaniapod5; delete from nagstanmag; delete from pozpald5; delete from naglrapd5"));
        ustaw("Raporty", "RapNaFisk", c.naFisk);
        ustaw("Raporty", "RapBilRozchDoD5", c.bilRozch);
        ustaw("Raporty", "RapFiskD5", c.fiskD5);
        druk.dostepne = c.dostepne;
        druk.wywolania.clear();
        fabryka.wydruki.clear();
        Odpowiedzi o;
        o.typ = c.typ;
        TcRaportD5Env e = env();
        e.druk = &druk;
        QString widok;
        struct Okna : FakeOkna
        {
            Okna(Odpowiedzi &o, TcRaportD5 *&k, QString &w) : FakeOkna(o), ctrl(k), widok(w) {}
            void PokazRaport(qint32 rapID, int t, int m) override
            {
                FakeOkna::PokazRaport(rapID, t, m);
                QFile f(ctrl->PlikWydruku());
                if (!ctrl->PlikWydruku().isEmpty() && f.open(QIODevice::ReadOnly))
                    widok = QString::fromLatin1(f.readAll()).trimmed();
            }
            TcRaportD5 *&ctrl;
            QString &widok;
        };
        TcRaportD5 *wsk = nullptr;
        TcRaportD5 k(e, std::make_unique<Okna>(o, wsk, widok));
        wsk = &k;
        druk.rap = 0;
        ASSERT_TRUE(k.Run(1)) << o.komunikaty.join(QStringLiteral("|")).toStdString();
        druk.rap = k.RapID();
        // The calls noted before the id was known were the first fill's.
        for (QString &w : druk.wywolania)
            w.replace(QStringLiteral(" %1 ").arg(k.RapID()), QStringLiteral(" rap "));
        EXPECT_EQ(widok, QString::fromLatin1(c.plik));
        if (!*c.plik) {
            EXPECT_EQ(k.BladWydruku(), brak133);
        }
        k.ZakonczRaport(c.akcja);
        EXPECT_EQ(druk.wywolania, c.wywolania);
        EXPECT_EQ(fabryka.wydruki, c.wydruki);
        EXPECT_EQ(o.komunikaty, c.komunikaty);
        EXPECT_EQ(plikiTymczasowe(), QStringList());
        EXPECT_EQ(rows("select count(*) from naglrapd5 where vxl_bit_and(stan, 2) = 0"), c.akcja <= 2 ? "1" : "0");
    }
}

// From the browser: the report on the report printer (133 on the fiscal
// printer), an engine's error said with its code, then the balance of
// outgoings and the fiscal part as set; "Dok fisk D5" the fiscal part alone;
// a browser's report window printed on closing prints its own report.
TEST_F(DrukD5Test, PrintingFromTheBrowser)
{
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, stan, numer) "
                        "values (50, timestamp '2024-12-08 22:00', timestamp '%1', 1, 1, 1, 0, '5'),"
                        "(51, timestamp '%1', timestamp '2024-12-10 22:00', 1, 1, 1, 0, '6')")
             .arg(kOtwarcie));
    struct Case
    {
        const char *name;
        bool naFisk, bilRozch, fiskD5;
        int kod;
        QSet<quint16> dostepne;
        QStringList wywolania;
        QStringList komunikaty;
    };
    const Case cases[] = {
        {"plain", false, false, false, 0, {9}, {"druk 9 50  D5"}, {}},
        {"engine error", false, false, false, 3, {9}, {"druk 9 50  D5"}, {"Błąd wydruku dokumentu numer 3"}},
        {"fiscal printer with parts", true, true, true, 0, {133, 166, 176},
         {"druk 133 50 FISK0 D5", "druk 166 50  BilRozch", "druk 176 50  FiskD5"}, {}},
        {"parts not in the program", false, true, false, 0, {9}, {"druk 9 50  D5"},
         {"Wydruk bilansu rozchodów nie jest dostępny w tej wersji programu."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ustaw("Raporty", "RapNaFisk", c.naFisk);
        ustaw("Raporty", "RapBilRozchDoD5", c.bilRozch);
        ustaw("Raporty", "RapFiskD5", c.fiskD5);
        druk.dostepne = c.dostepne;
        druk.kod = c.kod;
        druk.wywolania.clear();
        Odpowiedzi o;
        TcRaportD5Env e = env();
        e.druk = &druk;
        TcRaportD5 k(e, std::make_unique<FakeOkna>(o));
        ASSERT_TRUE(k.Run(2));
        EXPECT_EQ(k.RapFiskD5(), c.fiskD5);
        k.DrukujRaport(50);
        EXPECT_EQ(druk.wywolania, c.wywolania);
        EXPECT_EQ(o.komunikaty, c.komunikaty);
    }
    druk.kod = 0;
    druk.dostepne = {9};
    Odpowiedzi o;
    TcRaportD5Env e = env();
    e.druk = &druk;
    TcRaportD5 k(e, std::make_unique<FakeOkna>(o));
    ASSERT_TRUE(k.Run(2));
    druk.wywolania.clear();
    k.DrukujFiskD5(51);
    EXPECT_EQ(o.komunikaty, QStringList{QStringLiteral("Wydruk części fiskalnej raportu D5 nie jest dostępny w tej wersji programu.")});
    druk.dostepne = {9, 176};
    k.DrukujFiskD5(51);
    k.PokazRaport(51);
    k.PokazRaport(50);
    k.ZakonczPrzeglad(51, 4);
    k.ZakonczPrzeglad(50, 3);
    EXPECT_EQ(druk.wywolania, (QStringList{QStringLiteral("druk 176 51  FiskD5"), QStringLiteral("plik 9 51 "),
                                           QStringLiteral("plik 9 50 "), QStringLiteral("druk 9 51  RapD5")}));
    EXPECT_EQ(plikiTymczasowe(), QStringList());
    EXPECT_EQ(rows("select count(*) from naglrapd5"), "2") << "browsing changes no report";
}

} // namespace vask::test
