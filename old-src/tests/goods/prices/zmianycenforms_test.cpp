// The price change windows: the lists, the locked price, "Ustaw cenę" and the
// push on closing, the service window's range warning.

#include "goods/prices/ui/fzmcenart.h"
#include "goods/prices/ui/fzmcenpal.h"
#include "goods/prices/ui/fzmcenusl.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "support/fakeforecourt.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;

namespace {

// Stands in for the user while a window runs: it takes over as the prompt for its own lifetime,
// records what would be shown and answers at once. The tests create it before opening a window, so
// messages raised during construction are caught too.
class AnswerPrompt : public Prompt
{
public:
    // setPrompt hands back the prompt it replaces, and the destructor puts that one back. Objects
    // of this class must therefore end in the reverse order of their creation.
    AnswerPrompt() { m_old = setPrompt(this); }
    ~AnswerPrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons) override
    {
        texts << caption + QStringLiteral(": ") + text;
        // The offered buttons are not looked at: a confirmation goes ahead, and a plain message is
        // simply closed.
        return Prompt::Yes;
    }
    QStringList texts;

private:
    Prompt *m_old = nullptr;
};

class ZmianaCenFormsTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the seeding below would run against a station that was not set up.
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        // Reset here and again in TearDown, so document number settings do not carry over from one
        // test to the next.
        db::ResetDokNrSettings();
        TRecUzytkownikDesc u;
        u.ID = 4;
        SetUzytkownikDesc(u);
        ASSERT_TRUE(manager.Attach(db()));
        // Prices are in hundredths, so 600 is 6.00. The windows pick their rows by typpoztow: two
        // fuels (1), one service (8) and one article (2). LPG's option 1024 is what locks its
        // price, and only ON has a batch in pozmag.
        exec(QStringLiteral(
            "insert into poztow (id, aktywny, nazwa, typpoztow, cenasprzedazy, opcje) values "
            "(1, 1, 'ON', 1, 600, 0), (2, 1, 'LPG', 1, 300, 1024), (3, 1, 'Mycie', 8, 2000, 0), (4, 1, 'Kawa', 2, 1000, 0);"
            "insert into pozmag (id, poztowid, ilosc, cenasprzedazy, datapowstania) values (201, 1, 100, 600, '2026-01-01')"));
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        db::ResetDokNrSettings();
        m_log.reset();
    }
    test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    db::TOraDBManager manager;
    test::FakeForecourt fc;

private:
    std::unique_ptr<ScopedLogState> m_log;
};

TEST_F(ZmianaCenFormsTest, FuelWindowSetsThePriceAndPushesOnClose)
{
    AnswerPrompt p;
    TUstawieniaZmCenPal ust;
    ust.TerminalID = 7;
    auto modul = std::make_unique<TModulZmianyCenPaliw>(db(), ust, KomunikatyPrzezPrompt(nullptr), &fc, &manager, &clock);
    auto *w = new TFZmCenPal(std::move(modul), db());
    // The window's wait is replaced by an empty function, so the test does not sleep.
    w->Logika().Czekaj = [](int) {};
    ASSERT_EQ(w->dbgPaliwa->rowCount(), 2);
    // LPG is listed first although its id is the higher one, which makes ON row 1 in the steps
    // below.
    EXPECT_EQ(w->dbgPaliwa->item(0, 0)->text(), QStringLiteral("LPG"));
    // The locked price: the action is disabled.
    EXPECT_FALSE(w->bZmienCene->isEnabled());
    // Moving the current cell is enough to re-evaluate the action; ON has no lock, so the button
    // comes alive.
    w->dbgPaliwa->setCurrentCell(1, 0);
    EXPECT_TRUE(w->bZmienCene->isEnabled());
    w->edCena->setAsCurrency(*Currency::fromDecimalString(QStringLiteral("5.49")));
    w->acZmianaCenyExecute();
    // The first value is the item, the second its batch, so the new price must reach both. "union
    // all" matters: a plain union would fold the two equal prices into one row.
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1 union all select cenasprzedazy from pozmag"),
              "549 | 549");
    EXPECT_EQ(w->dbgPaliwa->item(1, 1)->text(), QStringLiteral("5,49"));
    // Emptied after the price change, so the call found below can only come from closing the
    // window.
    fc.Wywolania.clear();
    w->close();
    EXPECT_TRUE(fc.Wywolania.contains(QStringLiteral("Komenda 23")));
}

TEST_F(ZmianaCenFormsTest, ServiceAndArticleWindows)
{
    AnswerPrompt p;
    auto *u = new TfZmCenUsl(std::make_unique<TModulZmianyCenUslug>(db(), 7, KomunikatyPrzezPrompt(nullptr), &manager),
                             false);
    EXPECT_EQ(u->windowTitle(), QStringLiteral("Zmiana cen usług"));
    ASSERT_EQ(u->dbgPozTow->rowCount(), 1);
    // In hundredths this is 2147483648, one more than a signed 32-bit price can hold (2147483647).
    // The window must refuse it with one message and leave 2000 stored.
    u->edCena->setAsCurrency(*Currency::fromDecimalString(QStringLiteral("21474836.48")));
    u->acZmianaCenyExecute();
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 3"), "2000");
    EXPECT_EQ(p.texts.size(), 1);
    u->edCena->setAsCurrency(*Currency::fromDecimalString(QStringLiteral("25")));
    u->acZmianaCenyExecute();
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 3"), "2500");
    u->close();

    auto *a = new TFZmCenArt(std::make_unique<TModulZmianyCenArt>(db(), 7, KomunikatyPrzezPrompt(nullptr), &manager, &clock));
    ASSERT_EQ(a->dbgPozTow->rowCount(), 1);
    // Kawa has no row in pozmag, so this empty batch list is a genuine one.
    EXPECT_EQ(a->dbgPozMag->rowCount(), 0);
    a->edCena->setAsCurrency(*Currency::fromDecimalString(QStringLiteral("11")));
    a->acCenaPozTowExecute();
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 4"), "1100");
    a->close();
}

TEST_F(ZmianaCenFormsTest, ArticleWindowShowsAFailedBatchListInsteadOfAnEmptyOne)
{
    AnswerPrompt p;
    // The batch list reads the unit relations; the article list does not.
    exec(QStringLiteral("drop table miaryzal"));
    auto *a = new TFZmCenArt(std::make_unique<TModulZmianyCenArt>(db(), 7, KomunikatyPrzezPrompt(nullptr), &manager, &clock));
    ASSERT_EQ(a->dbgPozTow->rowCount(), 1);
    // The list is empty after a failed read as well, so the row count alone cannot tell an error
    // from an article without batches; the message makes the difference.
    EXPECT_EQ(a->dbgPozMag->rowCount(), 0);
    // Fatal on purpose, because first() below needs a non-empty list.
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_TRUE(p.texts.first().startsWith(QStringLiteral("Błąd: "))) << p.texts.first().toStdString();
    EXPECT_TRUE(p.texts.first().contains(QStringLiteral("miaryzal"))) << p.texts.first().toStdString();
    a->close();
}

// The alternative sending is read through the forecourt's own switch.
TEST_F(ZmianaCenFormsTest, SettingsTakeTheAlternativeSendingFromTheDispenserServersWorkstation)
{
    // The settings are read through this shared session, which wraps the test's own database. It
    // is cleared at the end so that no later test reaches a database that is gone.
    SetMainSettingsSession(std::make_shared<FixedSession>(db()));
    // With nothing stored yet the switch reads as false.
    EXPECT_FALSE(WczytajUstawieniaZmCenPal({}).AltZmianaCenPaliw);
    auto dserv = CreateLocalReg(QStringLiteral("DSERV"));
    ASSERT_TRUE(dserv);
    dserv->WriteBool(QStringLiteral("Mirowan"), QStringLiteral("AltZmianaCenPaliw"), true);
    // The same call now sees true, and false again after the next write, so the value is read
    // afresh and not kept from the first call.
    EXPECT_TRUE(WczytajUstawieniaZmCenPal({}).AltZmianaCenPaliw);
    dserv->WriteBool(QStringLiteral("Mirowan"), QStringLiteral("AltZmianaCenPaliw"), false);
    EXPECT_FALSE(WczytajUstawieniaZmCenPal({}).AltZmianaCenPaliw);
    SetMainSettingsSession(nullptr);
}

} // namespace
