// The hourly sales export against a station database and a head-office
// database of the test's own.

#include "statements/cmatsprz.h"

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "db/session/multisessionfixture.h"
#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/recordedopeners.h"
#include "support/testvalues.h"

#include <functional>
#include <optional>

namespace vask::statements {
// Declared by hand so that the menu test can install the module; the signature must match the
// definition.
ModuleRegistration ExpMatSprzModule();
}

using namespace vask;
using namespace vask::statements;
using test::DT;

// The export with the station's clock of the test's choosing.
class EksportNaCzas : public TdmCMatSprz
{
public:
    // Must be set before an export runs; eksport() does so. An unset value would leave the export
    // without a valid time to reckon from.
    QDateTime teraz;

protected:
    QDateTime Teraz() override { return teraz; }
};

// Seeds the station database with invoices around hour boundaries and reads back what the export
// wrote to the head office's matrozch and synch tables.
class SalesExportTest : public test::MultiSessionTest
{
protected:
    void SetUp() override
    {
        MultiSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        // This number appears as stacjaid in the exported rows.
        ustawienia()->WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 7);
        // Goods 1 is sent under its head-office number 500; goods 2 has none and is sent as 0.
        test::addGoods(db(), {.ID = 1, .Nazwa = QStringLiteral("Kawa"), .CentralaID = 500});
        test::addGoods(db(), {.ID = 2, .Nazwa = QStringLiteral("Lokalny")});
        // Invoices of 15 December: 08:10, the last fraction of 08:59:59, 09:00 sharp, 10:05.
        faktura(1, "2026-12-15 08:10", 1, 1000);
        faktura(2, "2026-12-15 08:59:59.6", 1, 500);
        faktura(3, "2026-12-15 09:00", 2, 700);
        faktura(4, "2026-12-15 10:05", 1, 300);
        faktura(5, "2026-12-02 13:30", 1, 200);
    }

    // One id serves the header and its single position. The amount is in hundredths and the rate
    // in hundredths of a percent, so 1000 with 2300 is 10.00 including 23% VAT.
    void faktura(qint32 id, const char *kiedy, qint32 towar, qint32 kwota)
    {
        test::addSalesHeader(db(), {.ID = id, .TypDok = 1, .NrDok = QStringLiteral("FV/%1").arg(id),
                                    .Data = DT(QString::fromLatin1(kiedy)), .KontrahID = 100});
        test::addSalesPosition(db(), {.ID = id, .NaglDokRozchID = id, .PozTowID = towar, .Ilosc = test::C("1"),
                                      .VatWartProc = 2300, .Kwota = kwota});
    }
    std::unique_ptr<TRegAccess> ustawienia()
    {
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // The same default path is set on every accessor, so the mark is written and read in one
        // place.
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        return reg;
    }
    // Removes the old mark first, so passing nullopt leaves the station with no mark at all.
    void ustawZnacznik(const std::optional<QDateTime> &z)
    {
        exec(QStringLiteral("delete from rejestr where name = 'OstatniaMatSprz'"));
        if (z)
            ustawienia()->WriteDateTime(QStringLiteral("DoCentrali"), QStringLiteral("OstatniaMatSprz"), *z);
    }
    // Shows day and time without the month, which is enough here because the marks compared all
    // fall in December 2026.
    QString znacznik()
    {
        return ustawienia()->ReadDateTime(QStringLiteral("DoCentrali"), QStringLiteral("OstatniaMatSprz"), QDateTime())
            .toString(QStringLiteral("dd hh:mm"));
    }
    std::unique_ptr<EksportNaCzas> eksport(const char *teraz)
    {
        auto e = std::make_unique<EksportNaCzas>();
        e->teraz = DT(QString::fromLatin1(teraz));
        return e;
    }
    void naCentrali(const QString &sql)
    {
        db::SqlQuery q(headOffice->db());
        // ASSERT_TRUE leaves just this helper; the calling test goes on after a failed statement.
        ASSERT_TRUE(q.exec(sql)) << q.error().message.toStdString();
    }
    std::string centrala(const char *sql) { return test::rowsOf(headOffice->db(), QString::fromUtf8(sql)); }
    std::string wiersze()
    {
        // The fixed order lets tests compare the rows as one string, with station 8 after station
        // 7.
        return centrala("select to_char(data, 'DD HH24:MI'), stacjaid, poztowid, ilosc, bruttosprz, vatsprz from matrozch"
                        " order by stacjaid, data, poztowid");
    }
};

TEST_F(SalesExportTest, TheMarkChoosesTheWholeHoursSentAndMovesWithThem)
{
    // Hour 08 sums invoices 1 and 2: quantity 2 and 10.00 + 5.00 = 15.00, of which 15.00 * 23 /
    // 123 = 2.80 is VAT. The invoice of 08:59:59.6 still belongs to this hour, and the one of
    // 09:00 sharp to the next.
    const std::string h08 = "15 08:00 7 500 2.0000 15.0000 2.8000";
    const std::string h09 = "15 09:00 7 0 1.0000 7.0000 1.3100";
    const std::string d02 = "02 13:00 7 500 1.0000 2.0000 0.3700";
    struct Case
    {
        const char *name;
        std::optional<QDateTime> mark;
        const char *now;
        std::string rows;
        const char *markAfter;
    };
    // The end is now less 30 minutes, rounded down to the hour. At 10:40 that is 10:10, so hours
    // 08 and 09 go out and the mark becomes 10:00; at 10:29 it is 09:59, so hour 08 alone goes.
    // Without a mark the invoice of 2 December is sent as well, and hours without sales give no
    // rows.
    const std::vector<Case> cases{
        {"an hour's end 30 minutes before now is the last", DT("2026-12-15 08:00"), "2026-12-15 10:40", h08 + " | " + h09,
         "15 10:00"},
        {"an hour ending later than 30 minutes before now waits", DT("2026-12-15 08:00"), "2026-12-15 10:29", h08, "15 09:00"},
        {"no mark starts on the first of the month", std::nullopt, "2026-12-15 09:40", d02 + " | " + h08, "15 09:00"},
        {"a mark within an hour starts at the hour", DT("2026-12-15 08:40"), "2026-12-15 09:40", h08, "15 09:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        naCentrali(QStringLiteral("delete from matrozch"));
        // A stale row of hour 08 that the export replaces.
        naCentrali(QStringLiteral("insert into matrozch (data, stacjaid, poztowid, ilosc) values ('2026-12-15 08:00', 7, 500, 99)"));
        ustawZnacznik(c.mark);
        auto e = eksport(c.now);
        e->ExpDefault();
        EXPECT_EQ(wiersze(), c.rows);
        EXPECT_EQ(znacznik(), QString::fromLatin1(c.markAfter));
        // The synch table is not emptied between cases, so a single row here shows that each run
        // replaces its status instead of adding one.
        EXPECT_EQ(centrala("select dllid, status, coalesce(info, '') from synch"), "5 0 ");
    }
}

TEST_F(SalesExportTest, AnHourSentAgainReplacesItsRowsAndAnotherStationsStay)
{
    naCentrali(QStringLiteral("insert into matrozch (data, stacjaid, poztowid, ilosc) values ('2026-12-15 08:00', 8, 500, 4)"));
    auto e = eksport("2026-12-15 12:00");
    // The end is rounded down to 10:00, so the invoice of 10:05 is not sent.
    e->ExpData(DT("2026-12-15 08:00"), DT("2026-12-15 10:40"));
    const std::string raz = wiersze();
    // The start of 08:20 is rounded down to 08:00; otherwise the hour would be rebuilt without the
    // invoice of 08:10.
    e->ExpData(DT("2026-12-15 08:20"), DT("2026-12-15 10:40"));
    EXPECT_EQ(wiersze(), raz);
    EXPECT_EQ(raz, "15 08:00 7 500 2.0000 15.0000 2.8000 | 15 09:00 7 0 1.0000 7.0000 1.3100 | 15 08:00 8 500 4.0000 0.0000 0.0000");
}

TEST_F(SalesExportTest, ARefusedRowRollsItsHourBackAndKeepsTheMark)
{
    // The head office takes no goods without its number.
    naCentrali(QStringLiteral("alter table matrozch add constraint matrozch_znany check (poztowid <> 0)"));
    ustawZnacznik(DT("2026-12-15 08:00"));
    // At 11:40 hours 08, 09 and 10 are due. Hour 08 is kept with its mark at 09:00, hour 09 is
    // refused, and hour 10 is not sent, so the next run can start again from the refused hour.
    auto e = eksport("2026-12-15 11:40");
    EXPECT_THROW(e->ExpDefault(), std::exception);
    EXPECT_EQ(wiersze(), "15 08:00 7 500 2.0000 15.0000 2.8000") << "the hour before the refusal stays sent";
    EXPECT_EQ(znacznik(), QStringLiteral("15 09:00"));
    // The unfinished status is still there after the failed hour is rolled back.
    EXPECT_EQ(centrala("select dllid, status, info from synch"), "5 1 Synchronizacja nie zakończona");
}

TEST_F(SalesExportTest, AStationsLoginWritesOnlyItsOwnRows)
{
    // PostgreSQL roles belong to the whole server, not to one database, so the role may remain
    // from an earlier run; the block ignores that error. Row 7 of stacja_login ties the role to
    // station 7.
    naCentrali(QStringLiteral(
        "do $$ begin create role vask_test_stacja7 nologin in role vask_stacja;"
        " exception when duplicate_object then null; end $$;"
        " insert into stacja_login (login, stacjaid) values ('vask_test_stacja7', 7);"
        " insert into matrozch (data, stacjaid, poztowid, ilosc) values ('2026-12-15 08:00', 7, 500, 1), ('2026-12-15 08:00', 8, 500, 2)"));
    struct Case
    {
        const char *name;
        const char *sql;
        bool allowed;
    };
    const std::vector<Case> cases{
        {"delete own", "delete from matrozch where stacjaid = 7", true},
        {"insert own", "insert into matrozch (data, stacjaid, poztowid) values ('2026-12-15 09:00', 7, 1)", true},
        {"insert for another", "insert into matrozch (data, stacjaid, poztowid) values ('2026-12-15 09:00', 8, 1)", false},
        {"synch of another", "insert into synch (stacjaid, dllid, status) values (8, 5, 0)", false},
        {"synch own", "insert into synch (stacjaid, dllid, status) values (7, 5, 0)", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::SqlQuery q(headOffice->db());
        // The role holds for the session, so it is set for each case and reset before the
        // expectations and the final query.
        ASSERT_TRUE(q.exec(QStringLiteral("set role vask_test_stacja7")));
        const bool ok = q.exec(QString::fromLatin1(c.sql));
        // The message must be copied now, because the delete that follows uses the same query
        // object and replaces its error.
        const QString blad = q.error().message;
        // Another station's rows are not even seen: deleting them deletes nothing.
        const bool cudzeUsuniete = q.exec(QStringLiteral("delete from matrozch where stacjaid = 8")) && q.numRowsAffected() > 0;
        q.exec(QStringLiteral("reset role"));
        EXPECT_EQ(ok, c.allowed) << blad.toStdString();
        EXPECT_FALSE(cudzeUsuniete);
    }
    EXPECT_EQ(centrala("select stacjaid, ilosc from matrozch where stacjaid = 8"), "8 2.0000");
}

namespace {

// Answers every question with one fixed button and keeps the texts shown. It installs itself when
// constructed and restores the earlier prompt when destroyed, so nested prompts must end in
// reverse order.
class EksportPrompt : public Prompt
{
public:
    explicit EksportPrompt(StandardButton a) : odpowiedz(a) { m_old = setPrompt(this); }
    ~EksportPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        teksty << text;
        return odpowiedz;
    }
    StandardButton odpowiedz;
    QStringList teksty;

private:
    Prompt *m_old = nullptr;
};

// Gives the action a host without windows, since the export needs none.
class EksportHost : public ActionHost
{
public:
    QWidget *mainWindow() override { return nullptr; }
    bool bringToFront(const QString &) override { return false; }
    void showWindow(QObject *, const QString &, bool) override {}
};

} // namespace

TEST_F(SalesExportTest, TheMenuActionAsksAndExportsOnYes)
{
    // The last hour before now, at the station's clock.
    const QDateTime teraz = db::SqlQuery::scalar(db(), QStringLiteral("select localtimestamp"))->toDateTime();
    const QDateTime godzina(teraz.date(), QTime(teraz.time().hour(), 0));
    // Two hours back guarantees a whole hour that is ready. At 14:10 the mark is 12:00 and the end
    // 13:00, so the invoice of 12:01 is sent; at 14:45 the end is 14:00 and it is sent too.
    ustawZnacznik(godzina.addSecs(-2 * 3600));
    // The temporary strings live until the call returns, so the pointer passed on is valid
    // throughout faktura.
    faktura(6, godzina.addSecs(-2 * 3600 + 60).toString(QStringLiteral("yyyy-MM-dd hh:mm")).toLatin1().constData(), 1, 100);
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    ExpMatSprzModule().install(s);
    // Stops the test if the action was not registered, since the opener is called below.
    ASSERT_TRUE(openers.Has(QStringLiteral("acExpMat")));
    EksportHost host;
    ActionCall call{QStringLiteral("acExpMat"), 0, host};
    {
        // The block ends this prompt before the next one is made, so the second saves the original
        // prompt and not a destroyed one.
        EksportPrompt nie(Prompt::No);
        openers.Of(QStringLiteral("acExpMat"))(call);
        EXPECT_EQ(nie.teksty, QStringList{QStringLiteral("Czy chcesz wyeksportować sprzedaż ?")});
        EXPECT_EQ(centrala("select count(*) from matrozch"), "0");
    }
    EksportPrompt tak(Prompt::Yes);
    openers.Of(QStringLiteral("acExpMat"))(call);
    // After a Yes the question is followed by a notice of success, which goes through the same
    // prompt.
    EXPECT_EQ(tak.teksty, (QStringList{QStringLiteral("Czy chcesz wyeksportować sprzedaż ?"), QStringLiteral("Wyeksportowano sprzedaż")}));
    // The amount of 100 hundredths arrives as 1.0000, under station 7 and head-office number 500.
    EXPECT_EQ(centrala("select stacjaid, poztowid, bruttosprz from matrozch"), "7 500 1.0000");
}
