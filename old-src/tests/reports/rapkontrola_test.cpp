// The logins report (both ends of the period included, an unknown
// workstation empty, the filters) and the card-additions report (barcodes
// only, the users of every change) with their dialogs.

#include "reports/cash/rapkontrola.h"
#include "reports/cash/ui/frapkontrola.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/vxlquery.h"
#include "podgladraportu.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QDateEdit>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace vask::reports {
// Declared by hand in the namespace of its definition. Inside the unnamed namespace below it would
// be another function and would not link.
ModuleRegistration RapKontrolaModule();
}

namespace {

// Common to both reports: two users, a recorder that takes the previews instead of showing them,
// and a clock fixed on 15 March 2026.
class RapKontrolaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("insert into uzytkownik (id, imie, nazwisko) values (11, 'Anna', 'Żak'), (12, 'Piotr', 'Nowak')");
    }

    // A workstation is known by its settings: the name is the last part of the path, and the
    // terminal number under it is what the log refers to.
    void addWorkstation(const char *name, int terminal)
    {
        TRegAccess ws(std::make_shared<FixedSession>(db()));
        ws.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + name, false);
        ASSERT_TRUE(ws.WriteInteger("Siec", "TerminalID", terminal));
    }

    // The values of one column in the order of the query, joined by " | ". A null value gives an
    // empty text between the separators.
    static std::string kolumna(TVxlQuery *q, const char *nazwa)
    {
        // A query model loads its rows in blocks, and rowCount() counts the loaded ones only.
        // Without this loop a long result would be cut short.
        while (q->canFetchMore())
            q->fetchMore();
        QStringList out;
        const int c = q->fieldIndex(QString::fromLatin1(nazwa));
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->index(r, c).data().toString();
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    // Each entry as text=number, so a check sees the order, the caption and the stored key
    // together.
    static std::string pozycje(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    test::PodgladRaportow podglad;
    test::ManualClock zegar{QDateTime(QDate(2026, 3, 15), QTime(9, 15))};
};

TEST_F(RapKontrolaTest, LoginsOfThePeriodIncludeItsFirstMinute)
{
    addWorkstation("KASA2", 2);
    // Logins 1 and 2 lie on the first second and in the last minute of 1 to 2 March, logins 4 and
    // 5 just outside on either side. Login 3 comes from terminal 7, which has no settings, and
    // login 2 has no proper logout.
    exec("insert into log (id, userid, workstid, logindata, fatallogout) values"
         " (1, 11, 2, '2026-03-01 00:00:00', 0), (2, 12, 2, '2026-03-02 23:59:30', 1),"
         " (3, 11, 7, '2026-03-02 12:00:00', 0), (4, 11, 2, '2026-02-28 23:59:59', 0),"
         " (5, 12, 2, '2026-03-03 00:00:00', 0)");
    auto *d = new TfrmRapLogowan(nullptr, db(), &zegar);
    // Both dates start on the day of the clock.
    EXPECT_EQ(d->deDataOd->date(), QDate(2026, 3, 15));
    EXPECT_EQ(d->deDataDo->date(), QDate(2026, 3, 15));
    EXPECT_EQ(pozycje(d->lcUzytkownik), "Wszyscy=0 | Anna Żak=11 | Piotr Nowak=12");
    EXPECT_EQ(pozycje(d->lcStanowisko), "Wszystkie=0 | KASA2=2");
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/raplogowan.png"));
    d->deDataOd->setDate(QDate(2026, 3, 1));
    d->deDataDo->setDate(QDate(2026, 3, 2));
    // 0 means no filter. The newest login comes first: Piotr at 23:59:30, Anna at 12:00 and Anna
    // at 00:00. The workstation filter 2 drops the login from terminal 7, and both filters
    // together leave one row.
    const struct
    {
        int uzytkownik, stanowisko;
        const char *osoby;
    } cases[] = {{0, 0, "Piotr Nowak | Anna Żak | Anna Żak"}, {11, 0, "Anna Żak | Anna Żak"},
                 {0, 2, "Piotr Nowak | Anna Żak"}, {12, 2, "Piotr Nowak"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.osoby);
        d->lcUzytkownik->setCurrentIndex(d->lcUzytkownik->findData(c.uzytkownik));
        d->lcStanowisko->setCurrentIndex(d->lcStanowisko->findData(c.stanowisko));
        ASSERT_TRUE(d->Drukuj()) << d->Modul()->LastError().toStdString();
        EXPECT_EQ(kolumna(d->Modul()->qRap, "osoba"), c.osoby);
    }
    // Here the later moment is passed before the earlier one, and the three logins still come out.
    ASSERT_TRUE(d->Modul()->DrukujRap(0, 0, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)),
                                      QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
    // The login from the unknown workstation stays in the report with an empty name; it must not
    // be lost through the join.
    EXPECT_EQ(kolumna(d->Modul()->qRap, "stanowisko"), "KASA2 |  | KASA2");
    EXPECT_EQ(kolumna(d->Modul()->qRap, "uwagi"), "Brak wylogowania |  | ");
    ASSERT_FALSE(podglad.podglady.isEmpty());
    EXPECT_EQ(podglad.podglady.last().title.toStdString(), "Raport logowań użytkowników do systemu");
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        report::writePdf(podglad.podglady.last(), qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/raplogowan.pdf"), nullptr);
    // The preview of the last call, as text. Seconds are not printed, so 23:59:30 appears as
    // 23:59.
    const QString t = podglad.teksty(podglad.podglady.size() - 1);
    for (const char *e : {"Data logowania | Osoba | Stanowisko | Uwagi",
                          "2026-03-02 23:59 | Piotr Nowak | KASA2 | Brak wylogowania", "2026-03-01 00:00 | Anna Żak | KASA2",
                          "Strona 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    // Created without a parent, so nothing else deletes it.
    delete d;
}

TEST_F(RapKontrolaTest, CardAdditionsListOnlyBarcodes)
{
    // Table 79 holds the barcodes. Change 3 belongs to another table, and change 4 falls on the
    // first second after the period, though its barcode is listed through change 2.
    exec("insert into kodkreskowy (id, kodkresk) values (1, '2900000000017'), (2, '2900000000024');"
         "insert into datachangelog (id, tableid, recid, operation_date, userid, username) values"
         " (1, 79, 1, '2026-03-01 00:00:00', 11, 'AZAK'), (2, 79, 2, '2026-03-10 23:59:59', 12, 'PNOWAK'),"
         " (3, 12, 1, '2026-03-05 10:00:00', 13, 'KOWAL'), (4, 79, 2, '2026-03-11 00:00:00', 11, 'AZAK')");
    auto *d = new TfrmRapDodaniaKart(nullptr, db(), &zegar);
    // This dialog starts one month before the day of the clock, unlike the logins.
    EXPECT_EQ(d->deDataOd->date(), QDate(2026, 2, 15));
    // Every user that changed any table.
    EXPECT_EQ(pozycje(d->lcUzytkownik), "Wszyscy=0 | AZAK=11 | KOWAL=13 | PNOWAK=12");
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapdodaniakart.png"));
    d->deDataOd->setDate(QDate(2026, 3, 1));
    d->deDataDo->setDate(QDate(2026, 3, 10));
    // User 11 has one row, since the second change is of 11 March. User 13 can be chosen but
    // changed no barcode, so the list stays empty.
    const struct
    {
        int uzytkownik;
        const char *numery;
    } cases[] = {{0, "2900000000017 | 2900000000024"}, {11, "2900000000017"}, {13, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.uzytkownik);
        d->lcUzytkownik->setCurrentIndex(d->lcUzytkownik->findData(c.uzytkownik));
        ASSERT_TRUE(d->Drukuj()) << d->Modul()->LastError().toStdString();
        EXPECT_EQ(kolumna(d->Modul()->qRap, "numer"), c.numery);
    }
    // One preview for each case: a report without rows is shown too.
    ASSERT_EQ(podglad.podglady.size(), 3);
    EXPECT_EQ(podglad.podglady[0].title.toStdString(), "Raport dodań kart przez użytkownika");
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        report::writePdf(podglad.podglady[0], qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapdodaniakart.pdf"), nullptr);
    // The preview of the first case, with both cards. Here the seconds are printed.
    const QString t = podglad.teksty(0);
    for (const char *e : {"Data dodania | Numer Karty | Użytkownik", "2026-03-10 23:59:59 | 2900000000024 | PNOWAK",
                          "Strona 1 z 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    delete d;
}

// The module is installed into a recorder, which shows that both actions are registered without
// opening a window.
TEST_F(RapKontrolaTest, ModuleOpensBothReports)
{
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    RapKontrolaModule().install(s);
    for (const char *a : {"acRaportLogowan", "acRaportDodaniaKartLoj"})
        EXPECT_TRUE(openers.Has(QString::fromLatin1(a))) << a;
}

} // namespace
