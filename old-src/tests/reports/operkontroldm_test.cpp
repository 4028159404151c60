/*
 * Runs the report of deleted positions against a test database and checks three results: the
 * lookup lists, the rows left in the query and the texts of the prepared report. The fixture
 * writes workstations, users, goods and control events before a test builds its own TOperKontrolDM
 * on the same database. DrukujRap fills qRap and also sends the report to the installed ReportUi,
 * here a recorder held by the fixture, so one call gives a test both the rows and the preview.
 */
#include "reports/operkontroldm.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/vxlquery.h"
#include "print/report/reportui.h"
#include "print/report/vxlreport.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

// Records the previews instead of showing them.
class PreviewRecorder : public report::ReportUi
{
public:
    // setReportUi hands back the handler it replaces; the destructor puts that one back, so
    // recorders have to be destroyed in the reverse order of their creation.
    PreviewRecorder() { m_old = report::setReportUi(this); }
    ~PreviewRecorder() override { report::setReportUi(m_old); }
    QString saveFileName(const QString &, const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    void preview(const report::PreparedReport &r) override { previews << r; }
    bool print(const report::PreparedReport &, bool) override { return false; }
    void information(const QString &, const QString &) override {}

    QList<report::PreparedReport> previews;

private:
    report::ReportUi *m_old = nullptr;
};

// Two cashiers at two tills, deletions on two days, and events of other kinds.
class OperKontrolTest : public test::StationDatabaseTest
{
protected:
    // Of the seven events only 1, 2, 3 and 7 belong in the report for 1 March. Events 4 and 5 lie
    // one second outside that day, and event 6 is of kind 2. Event 3 has goods 0 and so relies on
    // the name the till wrote; event 7 comes from till 5, which no workstation has.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // addWorkstation writes through this session, so it has to exist before the first call.
        session = std::make_shared<FixedSession>(db());
        addWorkstation("KASA2", 2);
        addWorkstation("SERV", 1);
        addWorkstation("BIURO", 9);
        exec("insert into uzytkownik (id, imie, nazwisko) values (11, 'Anna', 'Żak'), (12, 'Piotr', 'Nowak')");
        test::addGoods(db(), {.ID = 501, .Nazwa = "Kawa ziarnista"});
        test::addGoods(db(), {.ID = 502, .Nazwa = "Hot-dog"});
        // id, date, user, till, kind, goods, quantity, price, name the till wrote
        exec("insert into kontroloperacje (kontroloperacjeid, dataoperacji, uzytkownikid, posid, kontroltyp,"
             " intparam1, numparam1, numparam2, charparam1) values"
             " (1, '2026-03-01 00:00:00', 11, 1, 1, 501, 1, 29.99, null),"
             " (2, '2026-03-01 12:30:00', 12, 2, 1, 502, 2, 7.5, null),"
             " (3, '2026-03-01 23:59:59', 11, 2, 1, 0, 1.5, 6.24, 'ON Diesel'),"
             " (4, '2026-03-02 00:00:00', 11, 1, 1, 501, 1, 29.99, null),"
             " (5, '2026-02-28 23:59:59', 12, 1, 1, 501, 1, 29.99, null),"
             " (6, '2026-03-01 10:00:00', 11, 1, 2, 501, 1, 29.99, null),"
             " (7, '2026-03-01 11:00:00', 11, 5, 1, 502, 3, 7.5, null)");
    }

    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper; the
    // caller carries on.
    void addWorkstation(const char *name, int terminal)
    {
        TRegAccess ws(session);
        ws.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + name, false);
        ASSERT_TRUE(ws.WriteInteger("Siec", "TerminalID", terminal));
    }

    static QStringList list(TVxlQuery *q)
    {
        QStringList out;
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->data(q->index(r, 0)).toString() + "=" + q->data(q->index(r, 1)).toString();
        return out;
    }

    // Finds the column by name, so the tests don't depend on where the report's query puts it.
    static QStringList ids(TVxlQuery *q)
    {
        QStringList out;
        const int col = q->fieldIndex("id");
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->data(q->index(r, col)).toString();
        return out;
    }

    std::shared_ptr<SessionProvider> session;
    PreviewRecorder ui;
    const QDateTime dayStart{QDate(2026, 3, 1), QTime(0, 0, 0)};
    const QDateTime dayEnd{QDate(2026, 3, 1), QTime(23, 59, 59)};
};

} // namespace

// The workstations were added as 2, 1, 9, so the expected 1, 2, 9 shows ordering by terminal
// number, not by insertion or name.
TEST_F(OperKontrolTest, ListsStartWithTheEntryForAll)
{
    TOperKontrolDM dm(db());
    ASSERT_TRUE(dm.OpenLists()) << dm.LastError().toStdString();
    EXPECT_EQ(list(dm.qGetUser), QStringList({"0=Wszyscy", "11=Anna Żak", "12=Piotr Nowak"}));
    EXPECT_EQ(list(dm.qGetWorkstation), QStringList({"0=Wszystkie", "1=SERV", "2=KASA2", "9=BIURO"}));
    EXPECT_EQ(dm.qGetUser->fieldIndex(TOperKontrolDM::LookupKeyField()), 0);
    EXPECT_EQ(dm.qGetUser->fieldIndex(TOperKontrolDM::LookupDisplayField()), 1);
}

TEST_F(OperKontrolTest, DeletedPositionsFilteredByUserAndWorkstationNewestFirst)
{
    // Event 3 is the latest, then 2, 7 and 1. Cashier 12 at till 1 has only event 5, from the day
    // before, hence the empty result.
    const struct
    {
        const char *name;
        int user;
        int workstation;
        const char *ids;
    } cases[] = {
        {"everybody everywhere", 0, 0, "3 2 7 1"},
        {"one cashier", 11, 0, "3 7 1"},
        {"one till", 0, 2, "3 2"},
        {"cashier at a till", 11, 1, "1"},
        {"nobody there", 12, 1, ""},
        {"ids below 1 mean all", -1, -5, "3 2 7 1"},
    };
    TOperKontrolDM dm(db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The end of the period goes before its start. Both are QDateTime, so swapping them would
        // still compile.
        ASSERT_TRUE(dm.DrukujRap(c.user, c.workstation, dayEnd, dayStart)) << dm.LastError().toStdString();
        EXPECT_EQ(ids(dm.qRap).join(' ').toStdString(), c.ids);
    }
    // The case without rows is previewed too: six calls, six previews.
    EXPECT_EQ(ui.previews.size(), std::size(cases));
}

TEST_F(OperKontrolTest, WorkstationsSharingATerminalIdListEachPositionOnce)
{
    // Two workstations now have terminal 2. Joining events to workstations row by row would give
    // "3 3 2 2".
    addWorkstation("KASA2B", 2);
    TOperKontrolDM dm(db());
    ASSERT_TRUE(dm.DrukujRap(0, 2, dayEnd, dayStart)) << dm.LastError().toStdString();
    EXPECT_EQ(ids(dm.qRap).join(' ').toStdString(), "3 2");
}

TEST_F(OperKontrolTest, ReportShowsDateArticleQuantityPriceCashierAndWorkstation)
{
    TOperKontrolDM dm(db());
    ASSERT_TRUE(dm.DrukujRap(0, 0, dayEnd, dayStart)) << dm.LastError().toStdString();
    ASSERT_EQ(ui.previews.size(), 1);
    const report::PreparedReport &r = ui.previews[0];
    EXPECT_EQ(r.title.toStdString(), "Raport usuniętych pozycji sprzedaży");
    QStringList texts = r.texts();
    for (QString &t : texts)
        t.replace(QChar(0x00A0), ' ');
    // One joined string lets a single check cover the values, their order and their adjacency. For
    // till 5 the next row's date follows the cashier directly, without an empty text between them.
    const QString all = texts.join(" | ");
    // Newest first; the article from the goods, else as the till wrote it; a
    // till that is not in the settings has no name.
    EXPECT_TRUE(all.contains("2026-03-01 23:59:59 | ON Diesel | 1,500 | 6,24 | Anna Żak | KASA2 | "
                             "2026-03-01 12:30:00 | Hot-dog | 2,000 | 7,50 | Piotr Nowak | KASA2 | "
                             "2026-03-01 11:00:00 | Hot-dog | 3,000 | 7,50 | Anna Żak | "
                             "2026-03-01 00:00:00 | Kawa ziarnista | 1,000 | 29,99 | Anna Żak | SERV"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("Liczba usuniętych pozycji: 4"));
    EXPECT_TRUE(all.contains("Strona 1 z 1"));
}
