/*
 * Checks the verdict on whether a document may carry a given moment, using a station test
 * database. The connection and the settings accessor given to the function both look at that
 * database, so a test lays out its state with plain inserts or a settings write and then asks. The
 * end of an approved report is a limit whatever the setting says, while the newest document is a
 * limit only when OstatniDokument is on.
 */
#include "db/session/checktime4documents.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

class CheckTime4DocumentsTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the accessor is built on db().
        StationDatabaseTest::SetUp();
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    }

    static QDateTime at(const char *text) { return QDateTime::fromString(QString::fromUtf8(text), Qt::ISODate); }

    std::unique_ptr<TRegAccess> reg;
};

} // namespace

TEST_F(CheckTime4DocumentsTest, JudgesTheMomentAgainstReportsAndDocuments)
{
    // An approved report up to 10:00, an open one up to 20:00 (bit 2 set), an
    // invoice at 12:00.
    exec("insert into naglrapd5 (id, datado, stan) values (1, '2026-03-01 10:00', 1)");
    // Were this report counted, the 13:00 row below would be refused, since 13:00 lies before
    // 20:00.
    exec("insert into naglrapd5 (id, datado, stan) values (2, '2026-03-01 20:00', 2)");
    exec("insert into nagldokrozch (id, data) values (1, '2026-03-01 12:00')");

    struct Row
    {
        const char *name;
        const char *moment;
        bool lastDocument;
        bool expected;
    };
    const Row rows[] = {
        {"before the approved report end", "2026-03-01T09:59:00", true, false},
        {"before the approved report end, setting off", "2026-03-01T09:59:00", false, false},
        // A document at the report's end would belong to the closed report.
        {"at the approved report end, setting off", "2026-03-01T10:00:00", false, false},
        {"a second after the approved report end, setting off", "2026-03-01T10:00:01", false, true},
        {"before the newer invoice, setting on", "2026-03-01T11:00:00", true, false},
        {"before the newer invoice, setting off", "2026-03-01T11:00:00", false, true},
        {"after the invoice, open report ignored", "2026-03-01T13:00:00", true, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Written anew for each row, so no row depends on the setting left by the one before.
        ASSERT_TRUE(reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("OstatniDokument"), r.lastDocument));
        EXPECT_EQ(CheckTime4Documents(at(r.moment), db(), reg.get()), r.expected);
    }
}

TEST_F(CheckTime4DocumentsTest, OstatniDokumentDefaultsOnAndIsNotWritten)
{
    exec("insert into nagldokkasa (id, data) values (1, '2026-03-01 12:00')");
    exec("insert into nagldokprzych (id, data) values (1, '2026-03-02 08:00')");
    // The limit is the newest moment across both tables: 07:00 on 2 March is later than the first
    // document but earlier than the second, so it is refused.
    EXPECT_FALSE(CheckTime4Documents(at("2026-03-02T07:00:00"), db(), reg.get()));
    // A moment equal to the newest document passes, unlike one equal to an approved report's end.
    EXPECT_TRUE(CheckTime4Documents(at("2026-03-02T08:00:00"), db(), reg.get()));
    // Reading the default must not create the value as a side effect.
    EXPECT_FALSE(reg->ValueExists(QStringLiteral("Dokumenty"), QStringLiteral("OstatniDokument")));
}

TEST_F(CheckTime4DocumentsTest, EmptyStationAllowsAnyMoment)
{
    EXPECT_TRUE(CheckTime4Documents(at("2000-01-01T00:00:00"), db(), reg.get()));
}

TEST_F(CheckTime4DocumentsTest, UnreadableTablesRefuseInsteadOfAllowing)
{
    exec("drop table naglrapd5 cascade");
    // With readable, empty tables this moment would pass, as in the test above, so the refusal can
    // only come from the failed read.
    EXPECT_FALSE(CheckTime4Documents(at("2030-01-01T00:00:00"), db(), reg.get()));
}
