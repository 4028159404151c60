/*
 * Drives the order list window against a station test database, with scripted answers in place of
 * a user. Each test starts from the four orders that SetUp stores before it builds the window, and
 * no test asks for a load, so the first rows are those read while the window opens. The tests then
 * act through the window's widgets and methods and check both the grid and the tables. Prompts go
 * to a scripted prompt that records text and default button, and the file choice goes to a
 * replaceable function.
 */
#include "purchases/orders/ui/fwybzam.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

// Orders: 1 confirmed (3 of goods 1 booked, 8 on order), 2 closed, 3 a
// demand, 4 cancelled.
class FWybZamTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that method, so without this check
        // the code below would run without a usable database.
        if (HasFatalFailure())
            return;
        clock.setNow(QDate(2024, 5, 3), QTime(10, 15));
        logState = std::make_unique<ScopedLogState>(&clock);
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia", .NazwaSkr = "HURT", .Rodzaj = 1});
        // The 8 on order includes the 3 of order 1, so cancelling that order must leave 5.
        test::addGoods(db(), {.ID = 1, .Nazwa = "Woda", .KodKresk = "5901234123457", .JednZakupuID = 1,
                              .JednSprzedID = 1, .IloscZamowiona = C("8")});
        exec("insert into miary (id, nazwaskr) values (1, 'SZT');"
             "insert into naglzam (id, kontrahentid, stan, datawystawienia, datarealizacji, wartosczam, nrdok) values"
             " (1, 5, 4, '2024-05-03 09:00', null, 600, 'ZAM/5/2024'), (2, 5, 8, '2024-05-02 10:00', '2024-05-03', 0, 'ZAM/4/2024'),"
             " (3, 0, 1, '2024-05-01 10:00', null, 0, 'ZAM/3/2024'), (4, 5, 16, '2024-04-30 10:00', null, 0, 'ZAM/2/2024');"
             "insert into pozzam (id, zamowienieid, poztowid, lp, ilosc, cena, jedzakid) values (1, 1, 1, 1, 3, 200, 1)");
        env.Pool = pool.get();
        env.Sesja = db();
        env.Zegar = &clock;
        okno = std::make_unique<TFWybZam>(env, reg.get());
        // The unique_ptr owns the window. If closing also deleted it, the reset in TearDown would
        // delete it a second time.
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    void TearDown() override
    {
        // The window goes first because it was given the pool, the session, the clock and the
        // registry. The pool goes before the manager it points to is shut down.
        okno.reset();
        reg.reset();
        pool.reset();
        manager.Done();
        logState.reset();
    }
    // Joins one column from top to bottom, ending each cell with "|", so an empty cell still
    // shows: "|Z||" is three rows with a mark only in the second. Each cell needs an item, since
    // the pointer is used unchecked.
    std::string kolumna(int c)
    {
        std::string s;
        for (int r = 0; r < okno->grNaglowki->rowCount(); ++r)
            s += okno->grNaglowki->item(r, c)->text().toStdString() + "|";
        return s;
    }

    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<TRegAccess> reg;
    TSrodowiskoZamowien env;
    std::unique_ptr<TFWybZam> okno;
};

TEST_F(FWybZamTest, CancelledAreListedOnlyWhenAskedForAndAClosedOrderIsNotCancelled)
{
    EXPECT_EQ(kolumna(0), "ZAM/5/2024|ZAM/4/2024|ZAM/3/2024|");
    EXPECT_EQ(kolumna(3), "|Z||");
    // The demand has contractor 0, and its row shows "Region" in place of a contractor's short
    // name.
    EXPECT_EQ(kolumna(5), "HURT|HURT|Region|");
    okno->cbAnulowane->setChecked(true);
    EXPECT_EQ(kolumna(3), "|Z||A|");

    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    // Row 1 is ZAM/4/2024, the closed order. It is turned down before any question, so the
    // prepared Yes is not used.
    okno->grNaglowki->setCurrentCell(1, 0);
    okno->Anuluj();
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(rows("select stan from naglzam where id = 2"), "8");
}

TEST_F(FWybZamTest, CancellingAsksWithNoPreselectedAndReleasesTheQuantities)
{
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::No;
    ASSERT_EQ(okno->ZamowienieID(), 1);
    EXPECT_EQ(okno->grPozycje->item(0, 0)->text(), QStringLiteral("Woda"));
    EXPECT_EQ(okno->grPozycje->item(0, 1)->text(), QStringLiteral("3,00"));
    okno->Anuluj();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Anulować Zamówienie nr ZAM/5/2024 ?")});
    EXPECT_EQ(prompt.defaults.value(0), Prompt::No);
    EXPECT_EQ(rows("select stan from naglzam where id = 1"), "4");
    prompt.answer = Prompt::Yes;
    okno->Anuluj();
    EXPECT_EQ(rows("select stan from naglzam where id = 1"), "16");
    // 8 on order less the 3 of the cancelled order gives 5.
    EXPECT_EQ(rows("select ilosczamowiona from poztow"), "5.0000");
    // The box for cancelled orders is unchecked here, so the order leaves the list as soon as it
    // is cancelled.
    EXPECT_EQ(kolumna(0), "ZAM/4/2024|ZAM/3/2024|");
}

TEST_F(FWybZamTest, TheExportProposesTheOrdersFileNameAndWritesItsLines)
{
    QTemporaryDir dir;
    QString nazwa;
    // The lambda holds references to locals of this test, so it may only be called while the test
    // body runs.
    okno->WybierzPlik = [&](const QString &, const QString &n) -> std::optional<QString> {
        nazwa = n;
        return dir.filePath(QStringLiteral("z.csv"));
    };
    test::ScriptedPrompt prompt;
    okno->Eksportuj();
    // The slashes of ZAM/5/2024 become dashes, as a slash in a file name would be read as a
    // directory separator.
    EXPECT_TRUE(nazwa.startsWith(QStringLiteral("Zamowienie_Nr_ZAM-5-2024_z Dnia_2024-05-03"))) << nazwa.toStdString();
    EXPECT_TRUE(prompt.texts.isEmpty());
    QFile f(dir.filePath(QStringLiteral("z.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("5901234123457"));
}

} // namespace
} // namespace vask::purchases
