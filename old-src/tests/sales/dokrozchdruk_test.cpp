/*
 * Checks how an outgoing document gets its print kind, whether that kind is moved to the fiscal
 * route, and how many copies come out. The kind numbers RodzajWydrukuDokRozch returns are what the
 * other two functions take as input. Those two depend on the registry settings, and the copy count
 * also on the customer's row, so they run on a database fixture.
 */
#include "sales/dokrozchdruk.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/testdatabase.h"

#include <memory>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

TEST(DokRozchDrukTest, PrintKindByDocumentLettersAndPaper)
{
    struct Row { qint32 typ; const char *tr; qint64 stan; bool waski; bool potw; quint16 rodzaj; };
    // Bit 0x20000 of stan matters for some combinations: type 3 with G on wide paper goes from 5
    // to 158, but potw brings it back to 5, and on narrow paper it stays at 37. Narrow paper
    // mostly has a number of its own, yet type 59 has none there and returns 0.
    const Row rows[] = {
        {1, "G", 0, false, false, 4},   {1, "G", 0, true, false, 36},   {2, "G", 0, true, false, 36},
        {59, "G", 0, false, false, 4},  {59, "G", 0, true, false, 0},   {3, "F", 0x20000, true, false, 77},
        {3, "G", 0, false, false, 5},   {3, "G", 0, true, false, 37},   {3, "G", 0x20000, false, false, 158},
        {3, "G", 0x20000, false, true, 5}, {3, "G", 0x20000, true, false, 37}, {4, "KI", 0, true, false, 73},
        {4, "U", 0, false, false, 73},  {4, "G", 0, false, false, 6},   {4, "G", 0, true, false, 38},
        {38, "", 0, false, false, 136}, {38, "", 0, true, false, 137},  {12, "G", 0, false, false, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.typ) + " " + r.tr + (r.waski ? " waski" : " szeroki"));
        EXPECT_EQ(RodzajWydrukuDokRozch(r.typ, QString::fromUtf8(r.tr), r.stan, r.waski, r.potw), r.rodzaj);
    }
}

class DokRozchDrukDbTest : public test::StationDatabaseTest
{
protected:
    // A failed assertion in the base class leaves just that function, so the check keeps the code
    // below from using a fixture that was not set up.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // A count of -1 means that the customer has none of its own, while 0 is a real count of no
        // copies.
        exec(QStringLiteral("insert into kontrahent (id, nazwa, ilosckopiiwydrukuwz, ilosckopiiwydrukurw) values "
                            "(1, 'Bez', -1, -1), (2, 'Trzy WZ', 3, null), (3, 'Zero RW', -1, 0)"));
    }
    // Clearing the log first lets a test index the lines of the latest call: log[0] to log[4] are
    // its five steps.
    quint16 kopie(qint32 typ, const char *tr, quint16 rodzaj, qint64 stan, qint32 kontrah, quint16 n)
    {
        log.clear();
        return IloscKopiiDokRozch(typ, QString::fromUtf8(tr), rodzaj, stan, kontrah, n, reg.get(), db(),
                                  [this](const QString &line) { log << line; });
    }
    std::unique_ptr<TRegAccess> reg;
    QStringList log;
};

TEST_F(DokRozchDrukDbTest, FiscalRouteFollowsTheDokumentySettings)
{
    EXPECT_EQ(RodzajNaFiskalnejDokRozch(1, 4, reg.get()), 4);
    EXPECT_EQ(RodzajNaFiskalnejDokRozch(3, 158, reg.get()), 158);
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("FVNaFiskalnej"), true));
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("WZNaFiskalnej"), true));
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("RWNaFiskalnej"), true));
    // The kind decides together with the document type: type 3 maps 158, 77 and 5 to three
    // different numbers. Kind 136 of type 38 stays as it is even with the settings on.
    EXPECT_EQ(RodzajNaFiskalnejDokRozch(1, 4, reg.get()), 213);
    EXPECT_EQ(RodzajNaFiskalnejDokRozch(4, 73, reg.get()), 214);
    EXPECT_EQ(RodzajNaFiskalnejDokRozch(3, 158, reg.get()), 215);
    EXPECT_EQ(RodzajNaFiskalnejDokRozch(3, 77, reg.get()), 216);
    EXPECT_EQ(RodzajNaFiskalnejDokRozch(3, 5, reg.get()), 202);
    EXPECT_EQ(RodzajNaFiskalnejDokRozch(38, 136, reg.get()), 136);
    EXPECT_TRUE(CzyRodzajNaFiskalnej(202));
    EXPECT_TRUE(CzyRodzajNaFiskalnej(216));
    EXPECT_FALSE(CzyRodzajNaFiskalnej(158));
}

TEST_F(DokRozchDrukDbTest, CopiesInFiveStepsEachLogged)
{
    // An invoice left at 0 prints once.
    EXPECT_EQ(kopie(1, "G", 4, 0, 0, 0), 1);
    // Each line carries the count as it stands after that step, so the 0 survives four steps and
    // becomes 1 in the last.
    EXPECT_EQ(log, (QStringList{QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.1stLevel[0]"),
                                QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.2ndLevel[0]"),
                                QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.3rdLevel[0]"),
                                QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.4thLevel[0]"),
                                QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.5thLevel[1]")}));
    // A WZ at 0 prints nothing; IloscKopiiWZ applies, then the customer's own count.
    EXPECT_EQ(kopie(3, "G", 5, 0, 1, 0), 0);
    ASSERT_TRUE(reg->WriteInteger(QStringLiteral("Sprzedaz"), QStringLiteral("IloscKopiiWZ"), 2));
    // Customer 1 has -1, so the setting's 2 replaces the 1 passed in; customer 2's own 3 then wins
    // over the setting.
    EXPECT_EQ(kopie(3, "G", 5, 0, 1, 1), 2);
    EXPECT_EQ(kopie(3, "G", 5, 0, 2, 1), 3);
    EXPECT_EQ(log[2], QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.3rdLevel[3]"));
    EXPECT_EQ(kopie(4, "G", 6, 0, 3, 2), 0);   // the customer's 0 for RW counts
    // One copy fewer with 0x20000000: 1 gives nothing for WZ or RW.
    ASSERT_TRUE(reg->WriteInteger(QStringLiteral("Sprzedaz"), QStringLiteral("IloscKopiiWZ"), 1));
    // The setting had to be lowered to 1 first: with 2, one copy fewer would still leave 1.
    EXPECT_EQ(kopie(3, "G", 5, 0x20000000, 1, 1), 0);
    EXPECT_EQ(kopie(4, "G", 6, 0x20000000, 1, 1), 0);
    EXPECT_EQ(kopie(1, "G", 4, 0x20000000, 0, 1), 1);
    // The fiscal route's own counts; a transfer invoice 2 by default.
    ASSERT_TRUE(reg->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("IloscKopiiNaFiskalnejFV"), 3));
    // Kind 213 is on the fiscal route, where the setting gives 3; the letter T keeps its default
    // of 2 despite that setting.
    EXPECT_EQ(kopie(1, "G", 213, 0, 0, 1), 3);
    EXPECT_EQ(kopie(1, "T", 213, 0, 0, 1), 2);
    EXPECT_EQ(kopie(1, "G", 4, 0, 0, 1), 1);   // not on the fiscal route
}

} // namespace
} // namespace vask::sales
