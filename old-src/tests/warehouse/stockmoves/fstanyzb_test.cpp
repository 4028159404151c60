// "Stany zbiorników": the tanks' quantities, probe texts, levels and alarm
// colour, the batches of a tank, and the probe order at the start.

#include "warehouse/stockmoves/ui/fstanyzb.h"

#include "core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

// A fixed present moment for the clock and the reading ages, so a reading's distance from the
// two-hour limit never depends on when the tests run.
const QDateTime kZbTeraz(QDate(2026, 6, 10), QTime(12, 0));
// Formatted numbers group thousands with a non-breaking space, so expectations either replace it
// or spell it out.
const QString kNbsp = QString(QChar(0x00A0));

// Four fuel tanks (stores 11-14, names sorted A-D) and one inactive (15):
// A with two batches and an old reading, B empty with a switched-off probe,
// C with a fresh reading and its alarm above the book quantity, D alarmed by
// the probe only.
class StanyZbiornikowTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into miary (id, aktywny, nazwa, nazwaskr) values (31, 1, 'Litr', 'l')"));
        // The purchase price is divided by this relation's size: cenajed 512345 is 5123,45 for
        // 1000 litres, so 5,12345 a litre, shown as 5,1235.
        exec(QStringLiteral("insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) values (41, 31, 31, 'x1000', 1000)"));
        vask::test::addGoods(db(), {.ID = 21, .Nazwa = "Benzyna 95", .RelJedZJedSpID = 41, .TypPozTow = 1});
        vask::test::addGoods(db(), {.ID = 22, .Nazwa = "Olej napędowy", .TypPozTow = 1});
        const char *nazwy[] = {"Zb A", "Zb B", "Zb C", "Zb D", "Zb E"};
        for (int i = 0; i < 5; ++i)
            vask::test::addWarehouse(db(), {.ID = 11 + i, .Nazwa = QString::fromLatin1(nazwy[i]), .Typ = 2});
        // Levels in hundredths of a litre.
        exec(QStringLiteral(
            "insert into zbiornik (id, magazynid, aktywny, poztowid, stanmin, stanmax, stanalarm) values "
            "(1, 11, 1, 21, 100000, 3000000, 50000), (2, 12, 1, 22, 100000, 2000000, 0), "
            "(3, 13, 1, 22, 0, 1000000, 900000), (4, 14, 1, 21, 0, null, 300000), (5, 15, 0, 21, 0, 100, 0)"));
        // Tanks 2 and 3 both have an inactive probe row but differ in param4, and tank 4 has no
        // row; only tank 2 is expected to allow a manual update.
        exec(QStringLiteral("insert into sonda (id, aktywny, zbiornikid, sondanr, param4) values (1, 0, 2, 2, 1), "
                            "(2, 1, 1, 1, 1), (3, 0, 3, 3, 0)"));
        exec(QStringLiteral("insert into pozdokprzych (id, cenajed) values (71, 512345)"));
        // The newer batch goes in first, so insertion order can't pass for the expected
        // oldest-first order.
        vask::test::addBatch(db(), {.PozTowId = 21, .PozDokPrzychId = 71, .Ilosc = Currency::fromInt(1000000),
                                    .DataPowstania = QDateTime(QDate(2026, 6, 2), QTime(7, 30)), .MagazynId = 11,
                                    .CenaSprzedazy = 659, .IloscPoczatkowa = Currency::fromInt(2500000)});
        vask::test::addBatch(db(), {.PozTowId = 21, .Ilosc = Currency::fromInt(523456),
                                    .DataPowstania = QDateTime(QDate(2026, 6, 1), QTime(6, 0)), .MagazynId = 11,
                                    .CenaSprzedazy = 649});
        // An empty batch: it adds nothing to A's 10 000,00 + 5 234,56 = 15 234,56 and must not
        // appear in the list of batches.
        vask::test::addBatch(db(), {.PozTowId = 21, .Ilosc = Currency(), .MagazynId = 11});
        vask::test::addBatch(db(), {.PozTowId = 22, .Ilosc = Currency::fromInt(800000), .MagazynId = 13});
        vask::test::addBatch(db(), {.PozTowId = 21, .Ilosc = Currency::fromInt(500000), .MagazynId = 14});
        // 121 minutes old, one past the limit, so A shows " !!! " instead of a volume.
        vask::test::addProbeInventory(db(), {.SondaNr = 1, .ZbID = 1, .Data = kZbTeraz.addSecs(-121 * 60),
                                             .Volume = 1520000, .TCVolume = 1510000});
        // Ten minutes old, so still usable: 1234567 hundredths is 12 345,67 litres, shown rounded
        // as 12 346,00.
        vask::test::addProbeInventory(db(), {.SondaNr = 3, .ZbID = 3, .Data = kZbTeraz.addSecs(-600),
                                             .Volume = 1234567, .TCVolume = 1200049});
        // Volume lies below the alarm level of 300000 while TCVolume and the book's 500000 lie
        // above it, so only a comparison with Volume raises D's alarm.
        vask::test::addProbeInventory(db(), {.SondaNr = 4, .ZbID = 4, .Data = kZbTeraz.addSecs(-60),
                                             .Volume = 250000, .TCVolume = 600000});
    }
    // Builds the module without starting it. The order callback and the clock pointer refer to
    // fixture members, so the module must not outlive the fixture.
    std::unique_ptr<TModStanyZbiornikow> modul(bool sondy, bool zlecOk = true)
    {
        TStanyZbiornikowSrodowisko e;
        e.SondyPodlaczone = [sondy] { return sondy; };
        e.IlosciWgWysokosci = [] { return true; };
        // Records the code of each order and returns the scripted result, so a test sees both what
        // was ordered and how Uruchom takes a refusal.
        e.ZlecOdczyt = [this, zlecOk](int kod) {
            zlecone << kod;
            return zlecOk;
        };
        e.RecznaAktualizacja = [] { return true; };
        e.Zegar = &zegar;
        return std::make_unique<TModStanyZbiornikow>(db(), e);
    }
    vask::test::ManualClock zegar{kZbTeraz};
    vask::test::ScriptedPrompt boxes;
    QList<int> zlecone;
};

TEST_F(StanyZbiornikowTest, EachTankShowsItsQuantitiesProbeTextsLevelAndAlarm)
{
    auto m = modul(true);
    EXPECT_TRUE(m->Uruchom());
    EXPECT_EQ(zlecone, QList<int>{201});
    // The window takes over the module and m is null from here on, so Uruchom has to be called
    // before the move.
    TFormStanyZb w(std::move(m));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stany zbiorników"));
    ASSERT_EQ(w.gZbiorniki->rowCount(), 4);
    struct Wiersz
    {
        const char *zbiornik, *ilosc, *sonda, *ilWgSond, *stanMax, *poziom;
        // The book quantity as a whole percentage of the maximum, cut down: A has 1523456 /
        // 3000000 = 50,78 %, giving 50. An empty tank, or one with no maximum, gives 0, and only
        // then does the cell carry the text "0".
        int wizStan;
        bool alarm;
    };
    // C is alarmed by its book quantity, 8 000 against 9 000, and D by its probe, 2 500 against 3
    // 000. B stands at 0 with a level of 0 and is not alarmed. "tak" goes with a stored reading,
    // not with an active probe row: C's row is inactive and D has none.
    const Wiersz oczekiwane[] = {
        {"Zb A", "15 234,56", "tak", " !!! ", "30 000,00", "", 50, false},
        {"Zb B", "0,00", "", " brak ", "20 000,00", "0", 0, false},
        {"Zb C", "8 000,00", "tak", "12 346,00", "10 000,00", "", 80, true},
        {"Zb D", "5 000,00", "tak", "2 500,00", "", "0", 0, true},
    };
    for (int r = 0; r < 4; ++r) {
        const Wiersz &o = oczekiwane[r];
        SCOPED_TRACE(o.zbiornik);
        const auto tekst = [&](int k) { return w.gZbiorniki->item(r, k)->text().replace(kNbsp, QStringLiteral(" ")); };
        EXPECT_EQ(tekst(TFormStanyZb::kZbiornik), QString::fromUtf8(o.zbiornik));
        EXPECT_EQ(tekst(TFormStanyZb::kIlosc), QString::fromUtf8(o.ilosc));
        EXPECT_EQ(tekst(TFormStanyZb::kSonda), QString::fromUtf8(o.sonda));
        EXPECT_EQ(tekst(TFormStanyZb::kIlWgSond), QString::fromUtf8(o.ilWgSond));
        EXPECT_EQ(tekst(TFormStanyZb::kStanMax), QString::fromUtf8(o.stanMax));
        EXPECT_EQ(tekst(TFormStanyZb::kPoziom), QString::fromUtf8(o.poziom));
        EXPECT_EQ(w.gZbiorniki->item(r, TFormStanyZb::kPoziom)->data(Qt::UserRole).toInt(), o.wizStan);
        EXPECT_EQ(w.gZbiorniki->item(r, TFormStanyZb::kArtykul)->background().color() == QColor(255, 119, 119),
                  o.alarm);
    }
    EXPECT_TRUE(w.gZbiorniki->isColumnHidden(TFormStanyZb::kStanAlarm));
    EXPECT_FALSE(w.gZbiorniki->isColumnHidden(TFormStanyZb::kSonda));

    // The batches of A, oldest first, the purchase price per unit of the relation.
    w.gZbiorniki->setCurrentCell(0, 0);
    ASSERT_EQ(w.gPartie->rowCount(), 2);
    EXPECT_EQ(w.gPartie->item(0, 1)->text(), QStringLiteral("5") + kNbsp + QStringLiteral("234,56"));
    EXPECT_EQ(w.gPartie->item(0, 3)->text(), QStringLiteral("0,0000")); // no receipt line
    EXPECT_EQ(w.gPartie->item(1, 2)->text(), QStringLiteral("6,59"));
    EXPECT_EQ(w.gPartie->item(1, 3)->text(), QStringLiteral("5,1235"));
    EXPECT_EQ(w.gPartie->item(1, 4)->text(), QStringLiteral("2026.06.02 07:30"));
    EXPECT_EQ(w.gPartie->item(1, 5)->text(), QStringLiteral("25") + kNbsp + QStringLiteral("000,00"));

    // Only the tank with a switched-off probe may be updated by hand.
    for (int r = 0; r < 4; ++r) {
        w.gZbiorniki->setCurrentCell(r, 0);
        EXPECT_EQ(w.btnAktualizuj->isEnabled(), r == 1) << r;
    }
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-stockmoves-screens");
    QDir().mkpath(folder);
    w.gZbiorniki->setCurrentCell(0, 0);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/stany_zbiornikow.png")));

    // Accepted, the manual entry re-reads the tanks.
    w.gZbiorniki->setCurrentCell(1, 0);
    QStringList tytuly;
    // Takes the place of showing the dialog, which would wait for a user. Changing stanmax inside
    // it means the new 40 000,00 can reach the grid only through a re-read after the dialog.
    w.PokazDialog = [&](QDialog &d) {
        tytuly << d.windowTitle();
        exec(QStringLiteral("update zbiornik set stanmax = 4000000 where id = 2"));
        return int(QDialog::Accepted);
    };
    w.AktualizujOdczyt();
    EXPECT_EQ(tytuly, QStringList{QStringLiteral("Aktualizacja odczytów z sond pomiarowych")});
    EXPECT_EQ(w.gZbiorniki->item(1, TFormStanyZb::kStanMax)->text(), QStringLiteral("40") + kNbsp + QStringLiteral("000,00"));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(StanyZbiornikowTest, WithoutProbesNothingIsOrderedAndTheirPartsAreHidden)
{
    auto m = modul(false);
    EXPECT_TRUE(m->Uruchom());
    EXPECT_TRUE(zlecone.isEmpty());
    TFormStanyZb w(std::move(m));
    // isHidden reads the widget's own flag; isVisible would be false for every child here, because
    // the window is never shown.
    EXPECT_TRUE(w.gbSondy->isHidden());
    EXPECT_TRUE(w.gZbiorniki->isColumnHidden(TFormStanyZb::kSonda));
    EXPECT_TRUE(w.gZbiorniki->isColumnHidden(TFormStanyZb::kIlWgSond));
    EXPECT_EQ(w.gZbiorniki->columnWidth(TFormStanyZb::kPoziom), 170);
    // D's probe shows less than its alarm, but without probes only the book counts.
    EXPECT_NE(w.gZbiorniki->item(3, 0)->background().color(), QColor(255, 119, 119));
    EXPECT_EQ(w.gZbiorniki->item(2, 0)->background().color(), QColor(255, 119, 119));
}

TEST_F(StanyZbiornikowTest, AFailedProbeOrderIsToldAndTheWindowStillOpens)
{
    auto m = modul(true, false);
    // The refusal gives false and one message, but loading the tanks doesn't depend on it: the
    // window still gets all four.
    EXPECT_FALSE(m->Uruchom());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Nie można pobrać aktualnych odczytów !")});
    TFormStanyZb w(std::move(m));
    EXPECT_EQ(w.Zbiorniki().size(), 4);
}

TEST_F(StanyZbiornikowTest, TheProbeQuantityFollowsTheCountingAndTheTwoHourWindow)
{
    TStanZbiornika z;
    // The record holds litres, unlike the table's hundredths: 1000 is shown as 1 000,00. The two
    // volumes differ so that the text tells which one was picked.
    z.VOLUME = 1000;
    z.TCVOLUME = 990;
    struct Przypadek
    {
        qint64 sekund; // reading's age; negative: ahead of the clock
        bool wgWysokosci;
        const char *tekst;
    };
    // The limit is tested ahead of the clock and behind it: 7200 seconds still counts, 7201
    // doesn't. With wgWysokosci false the text comes from TCVOLUME.
    for (const Przypadek &p : {Przypadek{0, true, "1 000,00"}, Przypadek{7200, false, "990,00"},
                               Przypadek{7201, true, " !!! "}, Przypadek{-7201, true, " !!! "},
                               Przypadek{-7200, true, "1 000,00"}}) {
        SCOPED_TRACE(p.sekund);
        z.DATA = kZbTeraz.addSecs(-p.sekund);
        EXPECT_EQ(TekstIlWgSond(z, p.wgWysokosci, kZbTeraz).replace(kNbsp, QStringLiteral(" ")),
                  QString::fromUtf8(p.tekst));
    }
    // Windows keeps red in the lowest byte: 7829503 is 0x7777FF, so red 255, green 119 and blue
    // 119.
    EXPECT_EQ(KolorZWindows(7829503), QColor(255, 119, 119));
}

} // namespace
} // namespace vask::warehouse
