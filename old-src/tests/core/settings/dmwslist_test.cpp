/*
 * Runs the workstation list against a settings tree in the test database. Each case starts from
 * three workstations written through TRegAccess under \WORKSTATIONS, which TdmWsList then reads
 * back. The accessor rooted at SERV is passed to the list and also receives the remembered choice,
 * so a test can check that choice without asking the list.
 */
#include "core/settings/dmwslist.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

class TdmWsListTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        session = std::make_shared<FixedSession>(db());
        own = std::make_unique<TRegAccess>(session);
        addWorkstation(QStringLiteral("SERV"), 1, QStringLiteral("Serwer"), QString());
        addWorkstation(QStringLiteral("KASA2"), 2, QString(), QStringLiteral("BFK123"));
        addWorkstation(QStringLiteral("TERM"), 7, QStringLiteral("Terminal"), QString());
        TRegAccess term(session);
        term.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\TERM"), false);
        ASSERT_TRUE(term.WriteBool(QStringLiteral("VIDUVORIKONFIG"), QStringLiteral("Aktywny"), true));
        // Rooted last, when the SERV key already exists. The list saves its current workstation
        // through this accessor, under SERV and not under the workstation chosen.
        own->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\SERV"), false);
    }

    void addWorkstation(const QString &name, int terminal, const QString &opis, const QString &fisk)
    {
        TRegAccess ws(session);
        ws.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + name, false);
        ASSERT_TRUE(ws.WriteInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), terminal));
        // An empty text leaves the value out of the tree instead of storing an empty one. KASA2
        // therefore has no Opis, and its row is expected to show the workstation name instead.
        if (!opis.isEmpty()) {
            ASSERT_TRUE(ws.WriteString(QStringLiteral("Siec"), QStringLiteral("Opis"), opis));
        }
        if (!fisk.isEmpty()) {
            ASSERT_TRUE(ws.WriteString(QStringLiteral("FiskPrinter"), QStringLiteral("NumerDrukFisk"), fisk));
        }
    }

    // Joins the rows in list order, so comparing the result also checks sorting: SERV is added
    // first, yet KASA2 must come out first.
    static QString names(const TdmWsList &list)
    {
        QStringList out;
        for (const TWsListRow &row : list.odsvWs())
            out << row.WsName + QLatin1Char('=') + row.Opis;
        return out.join(QLatin1Char(' '));
    }

    std::shared_ptr<SessionProvider> session;
    std::unique_ptr<TRegAccess> own;
};

} // namespace

TEST_F(TdmWsListTest, ListsWorkstationsByKindWithTheirValues)
{
    TdmWsList list(session, own.get());
    list.ReadWorkSt();
    EXPECT_EQ(names(list), QStringLiteral("KASA2=KASA2 SERV=Serwer TERM=Terminal"));
    // Nothing has been remembered yet, so the first row becomes current. Its ID is the stored
    // TerminalID, here 2.
    EXPECT_EQ(list.CurrWsName(), QStringLiteral("KASA2"));
    EXPECT_EQ(list.CurrWsID(), 2);
    EXPECT_EQ(list.FiskNR(), QStringLiteral("BFK123"));
    EXPECT_EQ(list.GetWsName(7), QStringLiteral("TERM"));
    EXPECT_EQ(list.GetWsName(99), QString());

    list.ReadWorkSt(wslkRozoReraroru);
    // Only TERM had VIDUVORIKONFIG\Aktywny set in SetUp, and it alone passes this filter.
    EXPECT_EQ(names(list), QStringLiteral("TERM=Terminal"));
    // TERM has no NumerDrukFisk; the expected text equals its TerminalID, 7.
    EXPECT_EQ(list.FiskNR(), QStringLiteral("7"));
}

TEST_F(TdmWsListTest, StartsOnTheRememberedWorkstation)
{
    {
        TdmWsList list(session, own.get());
        list.ReadWorkSt();
        // The name is matched without regard to case, and the spelling from the tree, TERM, is
        // what gets saved.
        ASSERT_TRUE(list.SetCurrWsName(QStringLiteral("term")));
        EXPECT_TRUE(list.SaveCurrWsName());
    }
    EXPECT_EQ(own->ReadString(QStringLiteral("WorkStLinDm"), QStringLiteral("CurrWsName"), QString()), QStringLiteral("TERM"));
    // A new list shares no memory with the first, so the name can come only from the settings.
    // ReadCurrWsName already works before the rows are loaded.
    TdmWsList again(session, own.get());
    EXPECT_EQ(again.ReadCurrWsName(), QStringLiteral("TERM"));
    again.ReadWorkSt();
    EXPECT_EQ(again.GetCurrWsName(), QStringLiteral("TERM"));
    EXPECT_EQ(again.CurrWsID(), 7);
    // An unknown name is refused and the current row stays where it was.
    EXPECT_FALSE(again.SetCurrWsName(QStringLiteral("NIEMA")));
    EXPECT_EQ(again.CurrWsName(), QStringLiteral("TERM"));
}

TEST_F(TdmWsListTest, EmptyTreeGivesAnEmptyListAndNothingToSave)
{
    // Leaves just the top-level keys, so the workstations and the key that own is rooted at are
    // gone.
    exec("delete from rejestr where parentkeyid <> 0");
    TdmWsList list(session, own.get());
    list.ReadWorkSt();
    EXPECT_TRUE(list.odsvWs().isEmpty());
    EXPECT_EQ(list.CurrWsName(), QString());
    EXPECT_EQ(list.CurrWsID(), 0);
    EXPECT_FALSE(list.SaveCurrWsName());
}
