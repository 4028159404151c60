// The logins report (both ends of the period included, an unknown
// workstation empty, the filters), the card-additions report (barcodes
// only, the users of every change) and the cashier discount report (the
// customer's cards only, discounted positions only, the cashier's filter,
// the card prefix taken as plain text) with their dialogs.

#include "reports/cash/rapkontrola.h"
#include "reports/cash/ui/frapkontrola.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/vxlquery.h"
#include "podgladraportu.h"
#include "support/manualclock.h"
#include "support/builders.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QDateEdit>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace vask::reports {
// This must stay in vask::reports and outside the unnamed namespace below. Inside it, the name
// would declare a different function, local to this source.
ModuleRegistration RapKontrolaModule();
}

namespace {

// Fixture for the control reports: it adds two users, records the previews and stops the clock at
// 15 March 2026, so that the dialogs' default dates can be checked exactly.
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

    // Registers a workstation by writing its terminal number under a settings path that ends in
    // its name. A login's workstid is matched to that number, and the report shows the name.
    void addWorkstation(const char *name, int terminal)
    {
        TRegAccess ws(std::make_shared<FixedSession>(db()));
        ws.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + name, false);
        ASSERT_TRUE(ws.WriteInteger("Siec", "TerminalID", terminal));
    }

    // Joins one column of the result in row order. The model loads rows in batches and rowCount
    // counts just those loaded, so everything is fetched first. No rows and a single empty value
    // both give an empty string.
    static std::string kolumna(TVxlQuery *q, const char *nazwa)
    {
        while (q->canFetchMore())
            q->fetchMore();
        QStringList out;
        const int c = q->fieldIndex(QString::fromLatin1(nazwa));
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->index(r, c).data().toString();
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    // Lists each entry as caption=data, so a test checks the key behind a choice as well as the
    // text the user sees.
    static std::string pozycje(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    test::PodgladRaportow podglad;
    // The dialogs get a pointer to this clock, so it has to outlive them.
    test::ManualClock zegar{QDateTime(QDate(2026, 3, 15), QTime(9, 15))};
};

TEST_F(RapKontrolaTest, LoginsOfThePeriodIncludeItsFirstMinute)
{
    // Only terminal 2 is registered. Login 3 below comes from terminal 7 and therefore has no
    // workstation name to show.
    addWorkstation("KASA2", 2);
    // Logins 1 and 2 lie at the edges of 1 to 2 March: the first second and the last minute. Login
    // 4 is one second too early and login 5 falls on the midnight just after the end.
    exec("insert into log (id, userid, workstid, logindata, fatallogout) values"
         " (1, 11, 2, '2026-03-01 00:00:00', 0), (2, 12, 2, '2026-03-02 23:59:30', 1),"
         " (3, 11, 7, '2026-03-02 12:00:00', 0), (4, 11, 2, '2026-02-28 23:59:59', 0),"
         " (5, 12, 2, '2026-03-03 00:00:00', 0)");
    auto *d = new TfrmRapLogowan(nullptr, db(), &zegar);
    // This dialog starts with the clock's day at both ends, unlike the other two, whose period
    // starts a month earlier.
    EXPECT_EQ(d->deDataOd->date(), QDate(2026, 3, 15));
    EXPECT_EQ(d->deDataDo->date(), QDate(2026, 3, 15));
    EXPECT_EQ(pozycje(d->lcUzytkownik), "Wszyscy=0 | Anna Żak=11 | Piotr Nowak=12");
    // Terminal 7 occurs in the log but is not offered, since the choices hold registered
    // workstations.
    EXPECT_EQ(pozycje(d->lcStanowisko), "Wszystkie=0 | KASA2=2");
    // Pictures and PDFs are written only when VASK_SHOTS_DIR is set; no expectation depends on
    // them.
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/raplogowan.png"));
    d->deDataOd->setDate(QDate(2026, 3, 1));
    // The end date has to cover its whole day, or the login at 23:59:30 would drop out.
    d->deDataDo->setDate(QDate(2026, 3, 2));
    const struct
    {
        int uzytkownik, stanowisko;
        // Names are expected newest login first. Station 2 alone loses the login from terminal 7,
        // so Anna Żak appears once instead of twice.
        const char *osoby;
    } cases[] = {{0, 0, "Piotr Nowak | Anna Żak | Anna Żak"}, {11, 0, "Anna Żak | Anna Żak"},
                 {0, 2, "Piotr Nowak | Anna Żak"}, {12, 2, "Piotr Nowak"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.osoby);
        // The entry is found by its key and not by its position, so the cases do not depend on the
        // order of the list.
        d->lcUzytkownik->setCurrentIndex(d->lcUzytkownik->findData(c.uzytkownik));
        d->lcStanowisko->setCurrentIndex(d->lcStanowisko->findData(c.stanowisko));
        ASSERT_TRUE(d->Drukuj()) << d->Modul()->LastError().toStdString();
        EXPECT_EQ(kolumna(d->Modul()->qRap, "osoba"), c.osoby);
    }
    // The module takes the end of the period before its start. Zero for the user and for the
    // workstation means no filter, so this gives the same three logins as the first case.
    ASSERT_TRUE(d->Modul()->DrukujRap(0, 0, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)),
                                      QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
    // The login from terminal 7 stays in the report with an empty name, which leaves two spaces
    // between the bars.
    EXPECT_EQ(kolumna(d->Modul()->qRap, "stanowisko"), "KASA2 |  | KASA2");
    // Only login 2 has fatallogout set, so it alone carries the remark. The other two are empty,
    // hence the trailing separator.
    EXPECT_EQ(kolumna(d->Modul()->qRap, "uwagi"), "Brak wylogowania |  | ");
    ASSERT_FALSE(podglad.podglady.isEmpty());
    EXPECT_EQ(podglad.podglady.last().title.toStdString(), "Raport logowań użytkowników do systemu");
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        report::writePdf(podglad.podglady.last(), qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/raplogowan.pdf"), nullptr);
    // Each print adds a preview, so the last one belongs to the unfiltered DrukujRap call above.
    const QString t = podglad.teksty(podglad.podglady.size() - 1);
    // The printed time is cut to minutes: the login at 23:59:30 reads 23:59.
    for (const char *e : {"Data logowania | Osoba | Stanowisko | Uwagi",
                          "2026-03-02 23:59 | Piotr Nowak | KASA2 | Brak wylogowania", "2026-03-01 00:00 | Anna Żak | KASA2",
                          "Strona 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    // The dialog was created without a parent, so the test has to delete it itself.
    delete d;
}

TEST_F(RapKontrolaTest, CardAdditionsListOnlyBarcodes)
{
    // Change 3 points at record 1, as change 1 does, but has another tableid, so matching on recid
    // alone would wrongly list it. Change 4 repeats barcode 2 at the midnight after the period and
    // would show up as a second line.
    exec("insert into kodkreskowy (id, kodkresk) values (1, '2900000000017'), (2, '2900000000024');"
         "insert into datachangelog (id, tableid, recid, operation_date, userid, username) values"
         " (1, 79, 1, '2026-03-01 00:00:00', 11, 'AZAK'), (2, 79, 2, '2026-03-10 23:59:59', 12, 'PNOWAK'),"
         " (3, 12, 1, '2026-03-05 10:00:00', 13, 'KOWAL'), (4, 79, 2, '2026-03-11 00:00:00', 11, 'AZAK')");
    auto *d = new TfrmRapDodaniaKart(nullptr, db(), &zegar);
    // The start defaults to one month before the clock's day, 15 March giving 15 February.
    EXPECT_EQ(d->deDataOd->date(), QDate(2026, 2, 15));
    // Every user that changed any table.
    EXPECT_EQ(pozycje(d->lcUzytkownik), "Wszyscy=0 | AZAK=11 | KOWAL=13 | PNOWAK=12");
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapdodaniakart.png"));
    d->deDataOd->setDate(QDate(2026, 3, 1));
    d->deDataDo->setDate(QDate(2026, 3, 10));
    const struct
    {
        int uzytkownik;
        // Cards come oldest change first. User 13 can be chosen, yet his only change has the other
        // tableid, so his list is empty.
        const char *numery;
    } cases[] = {{0, "2900000000017 | 2900000000024"}, {11, "2900000000017"}, {13, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.uzytkownik);
        d->lcUzytkownik->setCurrentIndex(d->lcUzytkownik->findData(c.uzytkownik));
        ASSERT_TRUE(d->Drukuj()) << d->Modul()->LastError().toStdString();
        EXPECT_EQ(kolumna(d->Modul()->qRap, "numer"), c.numery);
    }
    // One preview for each case: a report without rows is still shown and still counts as success.
    ASSERT_EQ(podglad.podglady.size(), 3);
    EXPECT_EQ(podglad.podglady[0].title.toStdString(), "Raport dodań kart przez użytkownika");
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        report::writePdf(podglad.podglady[0], qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapdodaniakart.pdf"), nullptr);
    // Preview 0 is the unfiltered case, the one that holds both cards. Here the time is printed
    // with its seconds.
    const QString t = podglad.teksty(0);
    for (const char *e : {"Data dodania | Numer Karty | Użytkownik", "2026-03-10 23:59:59 | 2900000000024 | PNOWAK",
                          "Strona 1 z 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    delete d;
}

// Two cashiers' discounts on the customer's cards, the period's both ends,
// and what must stay out: another card prefix, the prefix inside a card
// number, a position without a discount, the day before and the day after.
class KordelTest : public RapKontrolaTest
{
protected:
    void SetUp() override
    {
        // The parent's set-up runs first, so users 11 and 12 are present too, although the cashier
        // list in the test below does not offer them.
        RapKontrolaTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addUser(db(), {.ID = 21, .LogName = QStringLiteral("azielinska"), .Imie = QStringLiteral("Agata"),
                             .Nazwisko = QStringLiteral("Zielińska")});
        test::addUser(db(), {.ID = 22, .LogName = QStringLiteral("bmalek"), .Imie = QStringLiteral("Bartosz"),
                             .Nazwisko = QStringLiteral("Małek")});
        // An inactive user, who must stay out of the dialog's list but can still be asked for
        // through the module.
        test::addUser(db(), {.ID = 23, .Aktywny = false, .LogName = QStringLiteral("cstary"),
                             .Imie = QStringLiteral("Czesław"), .Nazwisko = QStringLiteral("Stary")});
        test::addContractor(db(), {.ID = 5, .Nazwa = QStringLiteral("Kordel Logistyka Sp. z o.o.")});
        test::addGoods(db(), {.ID = 1, .Nazwa = QStringLiteral("ON Efecta Diesel Plus"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 2, .Nazwa = QStringLiteral("Kawa duża")});
        struct
        {
            int id;
            const char *karta, *kiedy;
            // Prices and amount discounts are in hundredths: 609 less 20 is 589, or 5,89. When
            // procent is set, rabat is in hundredths of a percent, so 1000 is 10 %.
            int kasjer, towar, ilosc, przed, rabat;
            bool procent;
        } const pozycje[] = {
            {1, "KRDL0001", "2026-03-01 00:00:00", 21, 1, 4000, 609, 20, false}, // the start's first second
            {2, "KRDL0002", "2026-03-02 23:59:59", 22, 2, 2, 900, 50, false},    // the end's last second
            {3, "KRDL0002", "2026-03-02 23:59:59", 22, 1, 1000, 609, 0, false},  // no discount
            {4, "KRDL0001", "2026-02-28 23:59:59", 21, 1, 3000, 609, 20, false},
            {5, "KRDL0001", "2026-03-03 00:00:00", 22, 2, 1, 900, 50, false},
            {6, "LOJ00001", "2026-03-02 10:00:00", 21, 2, 1, 900, 50, false},
            {7, "XKRDL001", "2026-03-02 11:00:00", 22, 2, 1, 900, 50, false},
            {8, "KRDL0003", "2026-03-02 12:00:00", 21, 2, 1, 900, 1000, true},   // 10 %
        };
        for (const auto &p : pozycje) {
            const QDateTime kiedy = QDateTime::fromString(QString::fromLatin1(p.kiedy), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            // Position 3 gets no header because it is a second position on receipt 102. It shares
            // that receipt's card and time, so only its zero discount can keep it out.
            if (p.id != 3)
                test::addSaleTransactionHeader(db(), {.NaglTrID = p.id, .NrParagonu = QString::number(100 + p.id),
                                                      .Data = kiedy, .DataFisk = kiedy, .KontrahID = 5,
                                                      .KontrahCard = QString::fromLatin1(p.karta)});
            // The cashier is stored on this till line and not on the header or the sales position,
            // so the report has to reach it through PozTransakcID.
            test::addTransactionLine(db(), {.ID = 10 + p.id, .Numer = 100 + p.id, .PozTowID = p.towar, .Data = kiedy,
                                            .UzytkownikID = p.kasjer, .Ilosc = Currency::fromInt(p.ilosc)});
            // The unit price is stored after the discount. For position 8 that is 900 * (10000 -
            // 1000) / 10000 = 810; multiplying before dividing keeps the integer result exact.
            test::addSalesPosition(db(), {.ID = 20 + p.id, .PozTransakcID = 10 + p.id, .PozTowID = p.towar,
                                          .PozTowNazwa = p.towar == 1 ? QStringLiteral("ON Efecta Diesel Plus")
                                                                      : QStringLiteral("Kawa duża"),
                                          .Ilosc = Currency::fromInt(p.ilosc),
                                          .CenaJed = p.procent ? p.przed * (10000 - p.rabat) / 10000 : p.przed - p.rabat,
                                          .Rabat = {p.procent, p.rabat}, .CenaJednPrzedRabatem = p.przed,
                                          .NaglTrID = p.id == 3 ? 2 : p.id});
        }
    }
};

TEST_F(KordelTest, DiscountsOfTheCustomersCardsByCashier)
{
    auto *d = new TMainKordel(nullptr, db(), &zegar);
    EXPECT_EQ(d->windowTitle().toStdString(), "Raport aktywności ");
    EXPECT_EQ(d->deDataOd->date(), QDate(2026, 2, 15));
    EXPECT_EQ(d->deDataDo->date(), QDate(2026, 3, 15));
    // Active users only, by surname.
    EXPECT_EQ(pozycje(d->lcUzytkownik), "Wszyscy=0 | Małek=22 | Zielińska=21");
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapkordel.png"));
    d->deDataOd->setDate(QDate(2026, 3, 1));
    d->deDataDo->setDate(QDate(2026, 3, 2));
    const struct
    {
        int kasjer;
        // Rows come oldest first, by the sale's time. The goods name is cut to 20 characters, so
        // "ON Efecta Diesel Plus" loses its last letter.
        const char *nazwiska, *nazwy;
    } cases[] = {{0, "Zielińska | Zielińska | Małek", "ON Efecta Diesel Plu | Kawa duża | Kawa duża"},
                 {21, "Zielińska | Zielińska", "ON Efecta Diesel Plu | Kawa duża"},
                 {22, "Małek", "Kawa duża"},
                 {23, "", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kasjer);
        d->lcUzytkownik->setCurrentIndex(d->lcUzytkownik->findData(c.kasjer));
        // User 23 is not in the list, so findData gives -1 and nothing is selected. The module is
        // then called directly with the same period, end first, to check that a cashier without
        // sales gives no rows.
        if (d->lcUzytkownik->currentIndex() < 0)
            ASSERT_TRUE(d->Modul()->PrintRap(c.kasjer, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)),
                                             QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
        else
            ASSERT_TRUE(d->Drukuj()) << d->Modul()->LastError().toStdString();
        EXPECT_EQ(kolumna(d->Modul()->qRap, "nazwisko"), c.nazwiska);
        EXPECT_EQ(kolumna(d->Modul()->qRap, "nazwa"), c.nazwy);
    }
    // The last case left the box without a selection; entry 0 brings back all cashiers for the
    // checks that follow.
    d->lcUzytkownik->setCurrentIndex(0);
    ASSERT_TRUE(d->Drukuj()) << d->Modul()->LastError().toStdString();
    // Receipt 102 appears once although it has two positions, because position 3 has no discount.
    EXPECT_EQ(kolumna(d->Modul()->qRap, "nrparagonu"), "101 | 108 | 102");
    EXPECT_EQ(kolumna(d->Modul()->qRap, "kontrahent"), "Kordel Logistyka Sp. z o.o. | Kordel Logistyka Sp. z o.o. | Kordel Logistyka Sp. z o.o.");
    ASSERT_FALSE(podglad.podglady.isEmpty());
    EXPECT_EQ(podglad.podglady.last().title.toStdString(), "Raport aktywności kasjerów - KORDEL");
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        report::writePdf(podglad.podglady.last(), qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapkordel.pdf"), nullptr);
    // Fuel in litres from hundredths, the unit price after the discount, a
    // percent discount as the unit's amount.
    const QString t = podglad.teksty(podglad.podglady.size() - 1);
    // Traced from the data: 4000 prints as 40,00 and a quantity of 2 as 2,00. The 10 % on 900
    // prints as 0,90 off, leaving 8,10.
    for (const char *e : {"Imie | Nazwisko | Data | Nazwa produktu | Kontrahent | Ilość | Rabat | Cena",
                          "Agata | Zielińska | 2026-03-01 | ON Efecta Diesel Plu | Kordel Logistyka Sp. z o.o. | 40,00 | 0,20 | 5,89",
                          "Bartosz | Małek | 2026-03-02 | Kawa duża | Kordel Logistyka Sp. z o.o. | 2,00 | 0,50 | 8,50",
                          "Agata | Zielińska | 2026-03-02 | Kawa duża | Kordel Logistyka Sp. z o.o. | 1,00 | 0,90 | 8,10",
                          "Strona 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    delete d;
}

TEST_F(KordelTest, PositionWithoutItsTillLineHasNoCashier)
{
    exec("delete from poztrsprz where id = 12");
    TDmKordel dm(db());
    ASSERT_TRUE(dm.PrintRap(0, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)), QDateTime(QDate(2026, 3, 1), QTime(0, 0))))
        << dm.LastError().toStdString();
    // The sale keeps its row. Its first name is a single space, not an empty string, which makes
    // three spaces between the bars.
    EXPECT_EQ(kolumna(dm.qRap, "imie"), "Agata |   | Agata");
    // Only the first row is compared: 609 read back from the query as 6.09, with a point where the
    // printout has a comma.
    EXPECT_EQ(kolumna(dm.qRap, "cenaprzedrabatem").substr(0, 4), "6.09");
    // Position 2 was the only sale of cashier 22 that qualified in this period, and without its
    // till line the filter cannot match it.
    ASSERT_TRUE(dm.PrintRap(22, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)), QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
    EXPECT_EQ(kolumna(dm.qRap, "nazwa"), "");
}

// The card prefix is a bound value compared as text: neither quotes nor the
// pattern characters of LIKE reach the statement.
TEST_F(KordelTest, CardPrefixIsPlainText)
{
    TDmKordel dm(db());
    // The period is wide enough for all eight positions, so an empty result can come only from the
    // prefix.
    const QDateTime od(QDate(2026, 2, 1), QTime(0, 0)), koniec(QDate(2026, 3, 31), QTime(23, 59, 59));
    // As LIKE patterns, "%", "KRDL%" and "_RDL" would each match the customer's cards, so empty
    // results show they are compared literally. The lower-case "krdl" shows that case matters.
    for (const char *prefiks : {"KRDL' or '1'='1", "%", "KRDL%", "_RDL", "'; drop table nagltr; --", "krdl"}) {
        SCOPED_TRACE(prefiks);
        // The prefix is read at each print, so one module object can serve all the values in turn.
        dm.PrefiksKarty = QString::fromLatin1(prefiks);
        ASSERT_TRUE(dm.PrintRap(0, koniec, od)) << dm.LastError().toStdString();
        EXPECT_EQ(kolumna(dm.qRap, "nrparagonu"), "");
    }
    dm.PrefiksKarty = QString::fromLatin1(kPrefiksKartKordel);
    ASSERT_TRUE(dm.PrintRap(0, koniec, od)) << dm.LastError().toStdString();
    // The same object and period now give five receipts, including 104 and 105 from outside the
    // earlier tests' period. Still absent are the position without a discount, the LOJ card and
    // XKRDL001, where the prefix is not at the start.
    EXPECT_EQ(kolumna(dm.qRap, "nrparagonu"), "104 | 101 | 108 | 102 | 105");
}

TEST_F(RapKontrolaTest, ModuleOpensTheThreeReports)
{
    // Installing the module registers an opener under each action name. Only the registration is
    // checked; no dialog is opened.
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    RapKontrolaModule().install(s);
    for (const char *a : {"acRaportLogowan", "acRaportDodaniaKartLoj", "acKordelRaport"})
        EXPECT_TRUE(openers.Has(QString::fromLatin1(a))) << a;
}

} // namespace
