/*
 * Checks how a fuel density table gets from a dBase file into gestoscpaliw and how a tank's
 * correction factor is then looked up by temperature. The input files are made with shapelib in a
 * temporary folder, and one test damages such a file's bytes and hands them straight to the
 * reader. The database tests import through TGestoscPaliwaDM, or through the settings read at
 * start, and compare the table's rows as text. Those that expect a failure put rows in first, so
 * that a lost or half-done import shows.
 */
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/tanks/gestoscpaliw.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <shapefil.h>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

// The pointers are borrowed and read only while writeDbf runs; the tests pass string literals.
struct DbfRow
{
    int gest;
    const char *temp;
    const char *wsp;
};

// A dBase III file with the density table's three fields.
QString writeDbf(const QString &path, const std::vector<DbfRow> &rows)
{
    DBFHandle h = DBFCreate(path.toLocal8Bit().constData());
    EXPECT_NE(h, nullptr);
    // The order of these three calls fixes the field indexes 0, 1 and 2 used by the writes below.
    DBFAddField(h, "GEST15C", FTInteger, 5, 0);
    DBFAddField(h, "TEMP", FTDouble, 9, 2);
    DBFAddField(h, "WSP_K", FTDouble, 9, 5);
    for (int i = 0; i < int(rows.size()); ++i) {
        DBFWriteIntegerAttribute(h, i, 0, rows[size_t(i)].gest);
        // The texts as they stand, so a test can write what is no number.
        DBFWriteAttributeDirectly(h, i, 1, const_cast<char *>(rows[size_t(i)].temp));
        DBFWriteAttributeDirectly(h, i, 2, const_cast<char *>(rows[size_t(i)].wsp));
    }
    // Closing writes out the header and the last record, so the file is complete only after this
    // and must not be read earlier.
    DBFClose(h);
    return path;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

class GestoscPaliwTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // An odd and an even density on tanks 1 and 2, so the lookup can be tried on both against
        // one table.
        exec(QStringLiteral("insert into zbiornik (id, magazynid, aktywny, gestosc) values (1, 10, 1, 835), (2, 11, 1, 836)"));
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Removes the folder and the files in it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(GestoscPaliwTest, ImportReplacesTheRowsAndTheFactorIsLookedUpWithinATolerance)
{
    // The row at 700 has to be gone after the import, which replaces the table's rows and does not
    // add to them.
    exec(QStringLiteral("insert into gestoscpaliw values (0, 700, 10, 1.5)"));
    const QString file = writeDbf(path("astm.dbf"), {{836, "15.00", "1.00000"}, {836, "15.50", "0.99876"},
                                                     {836, "-5.00", "1.01234"}});
    TGestoscPaliwaDM dm(db());
    ASSERT_TRUE(dm.ImportGestTable(file)) << dm.LastError().toStdString();
    // Sorted by the row's id, so this also holds that rows are stored in the file's order.
    EXPECT_EQ(rows("select gestosc15c, temperatura, wspolczynnikkor from gestoscpaliw order by gestpaliwid"),
              "836 15.00000 1.00000 | 836 15.50000 0.99876 | 836 -5.00000 1.01234");

    // The tolerance counts in both directions: 15.38 is 0.12 from 15.50 and takes 0.99876, rounded
    // to 0.9988, while 15.13 is 0.13 from 15.00 and 0.37 from 15.50 and takes no row. Without a
    // row or a tank the factor is 1.0000.
    struct Case
    {
        int tank;
        const char *temperature;
        const char *factor;
        const char *why;
    } cases[] = {
        {1, "15.50", "0.9988", "an odd density 835 is looked up as 836; five decimals rounded to four"},
        {2, "15.12", "1.0000", "0.12 above the row at 15.00 still finds it"},
        {2, "15.38", "0.9988", "0.12 below the row at 15.50"},
        {2, "15.13", "1.0000", "beyond 0.12 of 15.00 and of 15.50: none"},
        {2, "-4.90", "1.0123", "below zero"},
        {3, "15.00", "1.0000", "no such tank"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(dm.GetWspKor(c.tank, *Currency::fromDecimalString(QString::fromLatin1(c.temperature))).toDecimalString(4),
                  QString::fromLatin1(c.factor));
    }
}

TEST_F(GestoscPaliwTest, AFileThatCannotBeTakenKeepsTheOldRows)
{
    exec(QStringLiteral("insert into gestoscpaliw values (0, 836, 15, 1), (0, 838, 15, 1)"));
    const QString empty = writeDbf(path("empty.dbf"), {});
    const QString bad = writeDbf(path("bad.dbf"), {{836, "15.00", "1.00000"}, {838, "x", "1.0"}});
    // The text has eight characters and fits the file's field of nine, so it reaches the import
    // whole and is too large only for the database column.
    const QString huge = writeDbf(path("huge.dbf"), {{836, "123456.0", "1.0"}});
    QFile cut(path("cut.dbf"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytesOf(writeDbf(path("whole.dbf"), {{836, "15.00", "1.0"}, {836, "16.00", "1.0"}})).left(100));
    cut.close();
    QFile big(path("big.dbf"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte above the limit, the smallest size that counts as too big.
    big.resize(kMaxDensityFileBytes + 1);
    big.close();

    struct Case
    {
        QString file;
        const char *why;
    } cases[] = {
        {path("missing.dbf"), "a missing file"},
        {empty, "a table without rows"},
        {bad, "a row whose temperature is no number"},
        {huge, "a number the column cannot hold"},
        {cut.fileName(), "a file cut inside its records"},
        {big.fileName(), "a file above 16 MiB"},
    };
    TGestoscPaliwaDM dm(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(dm.ImportGestTable(c.file));
        EXPECT_FALSE(dm.LastError().isEmpty());
        // Both old rows must still be there after each refusal, as the cases run one after another
        // on the same table.
        EXPECT_EQ(rows("select gestosc15c from gestoscpaliw order by gestosc15c"), "836 | 838");
    }
}

TEST_F(GestoscPaliwTest, AFailingWriteRollsBackWithTheImportMessage)
{
    exec(QStringLiteral("insert into gestoscpaliw values (0, 836, 15, 1)"));
    // A constraint the file breaks on its second row.
    exec(QStringLiteral("alter table gestoscpaliw add constraint gest_small check (gestosc15c < 900)"));
    // 840 passes the check and 950 breaks it, so the failure comes when the old row has been
    // replaced and one new row may be in; the rollback has to undo both.
    const QString file = writeDbf(path("astm.dbf"), {{840, "15.00", "1.0"}, {950, "15.00", "1.0"}});
    TGestoscPaliwaDM dm(db());
    EXPECT_FALSE(dm.ImportGestTable(file));
    EXPECT_TRUE(dm.LastError().startsWith(QStringLiteral("Import: "))) << dm.LastError().toStdString();
    EXPECT_EQ(rows("select gestosc15c from gestoscpaliw"), "836");
}

TEST(ReadDensityDbfTest, RefusesWhatIsNoDensityTable)
{
    QTemporaryDir dir;
    // The lambda is called on the spot, so the file is written once and the cases below work on
    // copies of its bytes.
    const QByteArray good = [&] {
        const QString p = dir.filePath(QStringLiteral("g.dbf"));
        writeDbf(p, {{836, "15.00", "1.0"}});
        return bytesOf(p);
    }();
    // The undamaged bytes must be accepted, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(ReadDensityDbf(good).has_value());
    QByteArray longHeader = good;
    // The length is stored low byte first, so ff 7f reads as 32767.
    longHeader[8] = char(0xff); // the header's length beyond the file
    longHeader[9] = char(0x7f);
    QByteArray manyRecords = good;
    // The lowest byte of the record count: the file says 255 records and holds one.
    manyRecords[4] = char(0xff); // more records than the file holds
    // 31 bytes is one short of the fixed 32-byte start of a dBase header.
    const QByteArray cases[] = {QByteArray(), QByteArray("abc"), good.left(31), longHeader, manyRecords};
    for (const QByteArray &c : cases)
        EXPECT_FALSE(ReadDensityDbf(c).has_value()) << c.size();
}

} // namespace

namespace {

// Adds nothing of its own; it gives these tests their own suite name with the same tanks and
// folder.
class DensityAtStartTest : public GestoscPaliwTest
{
};

TEST_F(DensityAtStartTest, TheSettingAsksForOneImportAndAFailureIsTriedAgain)
{
    test::ScriptedPrompt prompts;
    TRegAccess global(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(global.SetDefaultPath(QStringLiteral("\\GLOBAL"), true));
    ImportDensityTablesAtStart(global, db());
    // The default passed in is the opposite of what is expected, so only a stored value can pass;
    // the later checks of this setting do the same.
    EXPECT_FALSE(global.ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("ImportGestoscPaliwTab"), true));
    EXPECT_EQ(global.ReadString(QStringLiteral("Sprzedaz"), QStringLiteral("GestoscPaliwPlik"), QString()),
              QStringLiteral("C:/ASTM54B.DBF"));
    EXPECT_TRUE(prompts.texts.isEmpty());

    exec(QStringLiteral("insert into gestoscpaliw values (0, 700, 15, 1)"));
    global.WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("ImportGestoscPaliwTab"), true);
    global.WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("GestoscPaliwPlik"), writeDbf(path("e.dbf"), {}));
    ImportDensityTablesAtStart(global, db());
    // A table without rows fails the import, so the request stays on for the next start, the old
    // row stays and no message is shown.
    EXPECT_TRUE(global.ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("ImportGestoscPaliwTab"), false));
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_EQ(rows("select gestosc15c from gestoscpaliw"), "700");

    global.WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("GestoscPaliwPlik"),
                       writeDbf(path("g.dbf"), {{836, "15.00", "1.0"}}));
    // The same request with a good file: the setting goes off, one message appears and 836 takes
    // the place of 700.
    ImportDensityTablesAtStart(global, db());
    EXPECT_FALSE(global.ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("ImportGestoscPaliwTab"), true));
    EXPECT_EQ(prompts.texts, QStringList{"Zaimportowano tabelę gęstości paliw poprawnie."});
    EXPECT_EQ(rows("select gestosc15c from gestoscpaliw"), "836");
}

} // namespace
