/*
 * Checks the list of head-office price changes and its window against a test database. Rows go
 * into PROMOCJECENY with start and end times relative to the database's localtimestamp, and the
 * effects are read back through SQL, through the list, or from the window's table. A manual clock
 * moves the window's refresh timer without moving the database's time. The window fixture extends
 * the list fixture with a parent widget and a recorder of prompts. The last test needs no database
 * and checks only which openers the module registers.
 */
#include "core/log/debugut.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "headoffice/zapisprompt.h"
#include "db/storage/doknrgen.h"
#include "headoffice/cenyzcent.h"
#include "headoffice/ui/frmcenyzcent.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/shots.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <optional>

using namespace vask;
using namespace vask::headoffice;

namespace {


// One change of PROMOCJECENY; times in minutes from the database's now.
struct Promocja
{
    qint32 ID = 0;
    qint32 PozTowID = 1;
    int Typ = 2;
    int Status = 0;
    // Negative means already begun, so a default row has started, waits with status 0 and has no
    // end.
    int OdMin = -10;
    std::optional<int> DoMin{};     // none: no end
    bool Do1899 = false;            // the old "no end" date
    // Kept as text and pasted into the SQL as a numeric literal, so the price never passes through
    // a double.
    const char *Cena = "12.34";
    int Priorytet = 0;
    // A null pointer becomes SQL null, which is a different case from the texts "0" and "Nie".
    const char *Zazn = nullptr;
};

// Gives each test three goods, one group and one department that price changes can point at. Goods
// prices are in hundredths, while PROMOCJECENY holds them as decimals: 11.11 there ends up as 1111
// in the catalogue.
class CenyZCentraliTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts below would run with no usable database.
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        // Reset here and again in TearDown, so that number settings touched by one test do not
        // reach the next.
        db::ResetDokNrSettings();
        test::addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .CenaSprzedazy = 1000, .DzialId = 9, .GrupaId = 5});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Herbata", .CenaSprzedazy = 500});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Ciastka maślane z czekoladą", .CenaSprzedazy = 700});
        // The ids match the GrupaId and DzialId of goods 1. They also differ from all goods ids,
        // so a name found in the wrong table would show up.
        exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa) values (5, 1, 'Napoje');"
                            "insert into dzialypoztow (id, aktywny, nazwa) values (9, 1, 'Spożywczy')"));
    }
    void TearDown() override
    {
        db::ResetDokNrSettings();
        m_log.reset();
    }

    void promocja(const Promocja &p)
    {
        // Do1899 wins if both end fields are set; with neither, the end is SQL null.
        const QString koniec = p.Do1899 ? QStringLiteral("timestamp '1899-12-30'")
                               : p.DoMin ? QStringLiteral("localtimestamp + interval '%1 minutes'").arg(*p.DoMin)
                                         : QStringLiteral("null");
        // %7 appears twice, so one price fills both cena and cenapo. OdMin carries its own sign:
        // -10 gives interval '-10 minutes', a start in the past.
        exec(QStringLiteral("insert into promocjeceny (id, poztowid, typpoztow, status, dataod, datado, cena, cenapo, "
                            "typcena, priorytet, zazn, opis) values (%1, %2, %3, %4, localtimestamp + interval '%5 "
                            "minutes', %6, %7, %7, 0, %8, %9, 'Promocja')")
                 .arg(p.ID).arg(p.PozTowID).arg(p.Typ).arg(p.Status).arg(p.OdMin).arg(koniec)
                 .arg(QString::fromLatin1(p.Cena)).arg(p.Priorytet)
                 .arg(p.Zazn ? QStringLiteral("'%1'").arg(QString::fromLatin1(p.Zazn)) : QStringLiteral("null")));
    }
    // Renders the list in its own order as "id:name:mark" joined by spaces, for example
    // "1:Kawa:Tak", so one comparison covers content, order and marks.
    static QString opis(const TCenyZCentrali &l)
    {
        QStringList w;
        for (const auto &z : l.Lista())
            w << QStringLiteral("%1:%2:%3").arg(z.ID).arg(z.NAZWA, TekstZazn(z.Zazn));
        return w.join(QLatin1Char(' '));
    }

    // Agrees with the database's clock; moved by the tests for the timer only.
    test::ManualClock clock{QDateTime::currentDateTime()};

private:
    std::unique_ptr<ScopedLogState> m_log;
};

TEST_F(CenyZCentraliTest, OnlyTheChangesThatNeedActionNowAreListed)
{
    // A waiting row counts once its start has passed and until its end. An applied row is the
    // reverse: with an end 60 minutes ahead there is nothing to do yet, but once the end has
    // passed, or if there is none, it is listed. Goods 77 do not exist, so that row has no name to
    // show.
    const struct
    {
        const char *nazwa;
        Promocja p;
        bool listed;
    } przypadki[] = {
        {"waiting, end ahead", {.ID = 1, .DoMin = 60}, true},
        {"waiting, end passed", {.ID = 1, .DoMin = -5}, false},
        {"waiting, no end", {.ID = 1}, true},
        {"waiting, end before 1900", {.ID = 1, .Do1899 = true}, true},
        {"waiting, not started", {.ID = 1, .OdMin = 10}, false},
        {"applied, no end", {.ID = 1, .Status = 1}, true},
        {"applied, end before 1900", {.ID = 1, .Status = 1, .Do1899 = true}, true},
        {"applied, end ahead", {.ID = 1, .Status = 1, .DoMin = 60}, false},
        {"applied, end passed", {.ID = 1, .Status = 1, .DoMin = -5}, true},
        {"waiting for cancellation", {.ID = 1, .Status = 3, .DoMin = 60}, true},
        {"final price set", {.ID = 1, .Status = 2}, false},
        {"a group", {.ID = 1, .PozTowID = 5, .Typ = 3}, true},
        {"a department", {.ID = 1, .PozTowID = 9, .Typ = 4}, true},
        {"another kind", {.ID = 1, .Typ = 5}, false},
        {"a target without a name", {.ID = 1, .PozTowID = 77}, false},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Each case has the table to itself, so the list size can only be 0 or 1.
        exec(QStringLiteral("delete from promocjeceny"));
        promocja(c.p);
        TCenyZCentrali l(db(), false, &clock);
        l.Odswiez();
        EXPECT_EQ(l.Lista().size(), c.listed ? 1u : 0u);
    }
    exec(QStringLiteral("delete from promocjeceny"));
    promocja({.ID = 1, .PozTowID = 5, .Typ = 3});
    // Started 20 minutes ago against 10 for the group, so it must come first although it was
    // inserted second and has the higher id.
    promocja({.ID = 2, .PozTowID = 9, .Typ = 4, .OdMin = -20});
    TCenyZCentrali l(db(), false, &clock);
    l.Odswiez();
    EXPECT_EQ(opis(l), QStringLiteral("2:Spożywczy:Nie 1:Napoje:Nie")) << "sorted by start";
    EXPECT_EQ(TekstTypuPozycji(l.Lista()[0].TYPPOZTOW) + TekstTypuPozycji(l.Lista()[1].TYPPOZTOW),
              QStringLiteral("DziałGrupa"));
}

TEST_F(CenyZCentraliTest, OneCandidatePerTargetAndNoneBelowARunningPriority)
{
    // Two waiting changes for the same goods: the one that started later, id 2, is the candidate.
    promocja({.ID = 1, .PozTowID = 1, .OdMin = -20});
    promocja({.ID = 2, .PozTowID = 1, .OdMin = -10});
    // The running change has priority 5, so the newer one with priority 1 is held back and id 3
    // itself stays the candidate.
    promocja({.ID = 3, .PozTowID = 2, .Status = 1, .OdMin = -30, .DoMin = 60, .Priorytet = 5});
    promocja({.ID = 4, .PozTowID = 2, .OdMin = -5, .Priorytet = 1});
    // With equal priorities the newer change is not held back, so id 6 replaces id 5.
    promocja({.ID = 5, .PozTowID = 3, .Status = 1, .OdMin = -30, .DoMin = 60, .Priorytet = 1});
    promocja({.ID = 6, .PozTowID = 3, .OdMin = -5, .Priorytet = 1});
    TCenyZCentrali l(db(), false, &clock);
    QStringList k;
    for (const auto &z : l.Kandydaci())
        k << QString::number(z.ID);
    // The result is not ordered by start: ids 2, 3 and 6 began 10, 30 and 5 minutes ago.
    EXPECT_EQ(k, QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6")}));
}

TEST_F(CenyZCentraliTest, TheMarkIsReadAsTheOwnerWritesItAndWrittenAsOneOrZero)
{
    const struct
    {
        const char *zazn;
        bool marked;
    } przypadki[] = {{"1", true}, {"Tak", true}, {"0", false}, {"Nie", false}, {nullptr, false}};
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.zazn ? c.zazn : "null");
        exec(QStringLiteral("delete from promocjeceny"));
        promocja({.ID = 1, .Zazn = c.zazn});
        TCenyZCentrali l(db(), false, &clock);
        l.Odswiez();
        ASSERT_EQ(l.Lista().size(), 1u);
        EXPECT_EQ(l.Lista()[0].Zazn, c.marked);
        // Saving without touching a mark still normalises the column: "Tak" becomes 1, and "Nie"
        // and null become 0.
        l.ZapiszZaznaczenia();
        EXPECT_EQ(rows("select zazn from promocjeceny"), c.marked ? "1" : "0");
    }
    // The lowest byte is red: 0x3539E5 splits into blue 35, green 39 and red E5, which Qt names
    // #e53935.
    EXPECT_EQ(KolorBGR(0x3539E5).name(), QStringLiteral("#e53935"));
    EXPECT_EQ(KolorBGR(0x63B428).name(), QStringLiteral("#28b463"));
}

class OknoCenTest : public CenyZCentraliTest
{
protected:
    // The caller owns the result through a unique_ptr although it has a parent. Deleting a child
    // detaches it from its parent, so it is not deleted twice as long as the pointer dies before
    // the fixture.
    TfrmCenyZCent *okno(bool autoPaliwa = false)
    {
        auto *w = new TfrmCenyZCent(std::make_unique<TCenyZCentrali>(db(), autoPaliwa, &clock), autoPaliwa, &rodzic,
                                    &clock);
        w->show();
        return w;
    }
    QWidget rodzic;
    test::ZapisPromptCentrali pytania;
};

TEST_F(OknoCenTest, MarksSurviveTheRefreshesAndAreApplied)
{
    promocja({.ID = 1, .PozTowID = 1, .Cena = "11.11"});
    promocja({.ID = 2, .PozTowID = 2, .OdMin = -5, .Cena = "5.55"});
    std::unique_ptr<TfrmCenyZCent> w(okno());
    // The warning appears on opening; the count is checked again at the end to show that applying
    // marks asks nothing more.
    ASSERT_EQ(pytania.teksty.size(), 1);
    EXPECT_TRUE(pytania.teksty[0].startsWith(QStringLiteral("UWAGA!! - Ceny z centrali: W OPCJI TEJ WIDOCZNE")));
    EXPECT_TRUE(w->TimerAktywny());
    ASSERT_EQ(w->dbgCeny->rowCount(), 2);
    w->PrzelaczWiersz(0);
    EXPECT_EQ(w->dbgCeny->item(0, 1)->background().color().name(), QStringLiteral("#e53935"));
    EXPECT_EQ(w->dbgCeny->item(0, 1)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(w->dbgCeny->item(1, 1)->background().color().name(), QStringLiteral("#b4b4b4"));

    // Inserted behind the window's back, so only a refresh can bring it into the table.
    promocja({.ID = 3, .PozTowID = 3, .OdMin = -1, .Cena = "7.77"});
    clock.advanceMs(4999);
    w->OnTimer();
    EXPECT_EQ(w->dbgCeny->rowCount(), 2) << "not before 5000 ms";
    // The first step already passes the limit; the further rounds show that the mark on row 1
    // outlives repeated reloads.
    for (int i = 0; i < 3; ++i) {
        clock.advanceMs(5000);
        w->OnTimer();
    }
    ASSERT_EQ(w->dbgCeny->rowCount(), 3);
    EXPECT_EQ(opis(w->Lista()), QStringLiteral("1:Kawa:Tak 2:Herbata:Nie 3:Ciastka maślane z czekoladą:Nie"));
    w->grab().save(::vask::test::shotFolder(QStringLiteral("i135")) + QStringLiteral("/ceny_z_centrali.png"));

    w->AktualizujZaznaczone();
    EXPECT_EQ(rows("select id, cenasprzedazy from poztow order by id"), "1 1111 | 2 500 | 3 700");
    // A price change without an end is final at once, and the tidying removes it.
    EXPECT_EQ(rows("select id, status, zazn from promocjeceny order by id"), "2 0 0 | 3 0 0");
    EXPECT_EQ(opis(w->Lista()), QStringLiteral("2:Herbata:Nie 3:Ciastka maślane z czekoladą:Nie"));
    EXPECT_TRUE(w->TimerAktywny());
    EXPECT_EQ(pytania.teksty.size(), 1);
}

TEST_F(OknoCenTest, AFailingRowIsShownAndTheRowsBeforeStayApplied)
{
    promocja({.ID = 1, .PozTowID = 1, .OdMin = -20, .Cena = "11.11", .Zazn = "1"});
    // 50000000 is 5,000,000,000 in hundredths, beyond a signed 32-bit integer. It stands in the
    // middle to show what happens to the rows on both sides.
    promocja({.ID = 2, .PozTowID = 2, .OdMin = -10, .Cena = "50000000", .Zazn = "1"});
    promocja({.ID = 3, .PozTowID = 3, .OdMin = -5, .Cena = "7.77", .Zazn = "1"});
    std::unique_ptr<TfrmCenyZCent> w(okno(true));
    EXPECT_TRUE(pytania.teksty.isEmpty()) << "no warning with the automatic fuel price change";
    w->AktualizujZaznaczone();
    ASSERT_EQ(pytania.teksty.size(), 1);
    EXPECT_TRUE(pytania.teksty[0].startsWith(QStringLiteral("Komunikat: Nie udało się zmienić ceny pozycji: Herbata (ID 2)\n\r")))
        << pytania.teksty[0].toStdString();
    // Rows are applied one at a time in order of start: the first keeps its new price, the second
    // fails, and the third is not tried.
    EXPECT_EQ(rows("select id, cenasprzedazy from poztow order by id"), "1 1111 | 2 500 | 3 700");
    // Row 1 is final with status 2 but still in the table, as the tidying of a successful run has
    // not happened. The other two keep their marks for another attempt.
    EXPECT_EQ(rows("select id, status, zazn from promocjeceny order by id"), "1 2 0 | 2 0 1 | 3 0 1");
    EXPECT_EQ(opis(w->Lista()), QStringLiteral("2:Herbata:Tak 3:Ciastka maślane z czekoladą:Tak"));
}

TEST_F(OknoCenTest, SelectAllAndClosingKeepTheMarksForTheNextOpening)
{
    promocja({.ID = 1, .PozTowID = 1});
    promocja({.ID = 2, .PozTowID = 2, .OdMin = -5});
    {
        std::unique_ptr<TfrmCenyZCent> w(okno(true));
        // One button does both jobs, and its caption names what the next click will do.
        w->ZaznaczWszystkoKlik();
        EXPECT_EQ(w->btZaznacz->text(), QStringLiteral("Odznacz wszystko"));
        EXPECT_EQ(opis(w->Lista()), QStringLiteral("1:Kawa:Tak 2:Herbata:Tak"));
        w->ZaznaczWszystkoKlik();
        EXPECT_EQ(w->btZaznacz->text(), QStringLiteral("Zaznacz wszystko"));
        EXPECT_EQ(opis(w->Lista()), QStringLiteral("1:Kawa:Nie 2:Herbata:Nie"));
        // Only the second row is marked, so the saved values must differ from row to row.
        w->PrzelaczWiersz(1);
        w->btZamknij->click();
        EXPECT_FALSE(w->TimerAktywny());
    }
    EXPECT_EQ(rows("select id, zazn from promocjeceny order by id"), "1 0 | 2 1");
    // The first window is gone by now, so these marks can only come from the database.
    std::unique_ptr<TfrmCenyZCent> w(okno(true));
    EXPECT_EQ(opis(w->Lista()), QStringLiteral("1:Kawa:Nie 2:Herbata:Tak"));
    EXPECT_GE(w->minimumWidth(), 800);
    EXPECT_LE(w->maximumHeight(), 800);
}

} // namespace

namespace vask::headoffice {
// Declared in the named namespace on purpose: inside the unnamed one it would be a different
// function, local to this file.
ModuleRegistration HeadOfficeDataModule();
}

namespace {

TEST(HeadOfficeDataModuleTest, RegistersTheOpenersOfBothActions)
{
    test::RecordedOpeners openers;
    // The session carries a default QSqlDatabase with no connection, so installing must register
    // the openers without running a query.
    ModuleSession s{QSqlDatabase(), nullptr, {}, openers};
    ModuleRegistration m = HeadOfficeDataModule();
    ASSERT_TRUE(m.install);
    m.install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acZleceniaZmianyCeny")));
    EXPECT_TRUE(openers.Has(QStringLiteral("acCenyZCentrali")));
}

} // namespace
