/*
 * Pins the exact text that datasets become when they are dumped, and the log files that take sales
 * entries. A TMemDataSet is filled by hand or from a query and passed to the dump functions, which
 * differ in layout but mask the same secret fields. The output string is replaced, and a field
 * that cannot be read ends the dump with its message instead of an exception. The log tests read
 * back the files written under the fixture's clock.
 */
#include "db/session/datasetdumps.h"

#include "../../core/log/logtestsupport.h"
#include "core/log/stacktrace.h"
#include "core/settings/sharedvalues.h"
#include "core/util/appglobals.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vask::db {
namespace {

// Gives each state the same single record, so the expected texts differ only in the state marker.
TMemDataSet twoFields(TDumpDataSet::State state)
{
    TMemDataSet ds(QStringLiteral("qryTest"), {QStringLiteral("A"), QStringLiteral("B")});
    ds.AppendRow({1, QStringLiteral("x")});
    ds.SetState(state);
    return ds;
}

TEST(DataSetDumps, QueryDumpShowsNameStateAndFields)
{
    struct Row
    {
        TDumpDataSet::State state;
        const char *expected;
    };
    const Row rows[] = {
        {TDumpDataSet::dsBrowse, "qryTest A=1 |B=x |"},
        {TDumpDataSet::dsEdit, "qryTest  EDIT: A=1 |B=x |"},
        {TDumpDataSet::dsInsert, "qryTest  INSERT: A=1 |B=x |"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expected);
        // Starts non-empty to show that the dump replaces the text and does not append to it.
        QString text = QStringLiteral("old");
        OraQueryToString(twoFields(row.state), text);
        EXPECT_EQ(text, QString::fromUtf8(row.expected));
    }
}

// A field that cannot be read leaves its message in the text.
class BrokenDataSet : public TMemDataSet
{
public:
    BrokenDataSet() : TMemDataSet(QStringLiteral("qryZly"), {QStringLiteral("A"), QStringLiteral("B")}) { AppendRow({1, 2}); }
    QVariant FieldValue(int field) const override
    {
        // Fields count from 0, so this is B. A has been read by then, which lets the test see that
        // the part already dumped is kept.
        if (field == 1)
            throw std::runtime_error(": pole B nieczytelne");
        return TMemDataSet::FieldValue(field);
    }
};

TEST(DataSetDumps, UnreadableFieldAddsTheMessageInsteadOfRaising)
{
    BrokenDataSet ds;
    QString text;
    OraQueryToString(ds, text);
    // The function's name and the exception's message are joined with nothing between them; the
    // colon comes from the message itself.
    EXPECT_EQ(text, QStringLiteral("qryZly A=1 | OraQueryToString: pole B nieczytelne"));
    MemDSToString(ds, true, text);
    EXPECT_EQ(text, QStringLiteral("qryZly:\r\nA=\"1\"| MemDSToString: pole B nieczytelne"));
}

TEST(DataSetDumps, CommaTextQuotesItemsWithBlanksCommasOrQuotes)
{
    TMemDataSet ds(QStringLiteral("ds"));
    ds.AddField(QStringLiteral("Nazwa"));
    ds.AddField(QStringLiteral("Kod"));
    ds.AddField(QStringLiteral("Ilosc"), true);
    ds.AddField(QStringLiteral("Cena"), true);
    ds.AddField(QStringLiteral("Uwagi"));
    // The raw value counts ten-thousandths, so 56712 is 5.6712, shown with a decimal comma; 2.0
    // comes out as plain 2.
    ds.AppendRow({QStringLiteral("Olej napędowy"), QStringLiteral("ON"), 2.0, QVariant::fromValue(Currency::fromRaw(56712)),
                  QStringLiteral("a\"b")});
    // Quotes enclose the whole name=value item, not just the value. Cena needs them only because
    // of its decimal comma, and the quote inside a"b is doubled.
    EXPECT_EQ(DataSetToCommaText(ds), QStringLiteral("\"Nazwa=Olej napędowy\",Kod=ON,Ilosc=2,\"Cena=5,6712\",\"Uwagi=a\"\"b\""));
}

TEST(DataSetDumps, MemoryDatasetDumpAllOrCurrentRecordAndPositionKept)
{
    TMemDataSet empty(QStringLiteral("memPuste"), {QStringLiteral("A")});
    QString text;
    MemDSToString(empty, false, text);
    // With no records the text ends at the colon, without a line break.
    EXPECT_EQ(text, QStringLiteral("memPuste:"));

    TMemDataSet ds(QStringLiteral("mem"), {QStringLiteral("A"), QStringLiteral("B")});
    ds.AppendRow({1, QStringLiteral("x")});
    ds.AppendRow({2, QVariant()});
    // Records count from 0, so this is the second one. The full dump walks through both and has to
    // come back here.
    ds.SetRecNo(1);
    MemDSToString(ds, false, text);
    // A null value looks the same as an empty string: B="".
    EXPECT_EQ(text, QStringLiteral("mem:\r\nA=\"1\"|B=\"x\"\r\nA=\"2\"|B=\"\""));
    EXPECT_EQ(ds.RecNo(), 1);
    // With true only the current record is dumped, here the second.
    MemDSToString(ds, true, text);
    EXPECT_EQ(text, QStringLiteral("mem:\r\nA=\"2\"|B=\"\""));
}

TEST(DataSetDumps, RemoveNulCharsListsAndRepairsOnlyFieldsWithNul)
{
    // The NUL sits in the middle, so a repair that merely cut the text there would give "ab" and
    // fail; "abc" is expected.
    const QString withNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("c");
    TMemDataSet clean(QStringLiteral("ds"), {QStringLiteral("A")});
    clean.AppendRow({QStringLiteral("abc")});
    QString text = QStringLiteral("old");
    RemoveNulChars(clean, text); // browse state: nothing to repair, so nothing raises
    // The old text is cleared even when there is nothing to list.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(clean.FieldValue(0), QStringLiteral("abc"));

    TMemDataSet ds(QStringLiteral("ds"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ds.AppendRow({withNul, 5, withNul});
    // The repair writes to the fields, which needs an editable state; the browsing dataset below
    // raises for the same content.
    ds.SetState(TDumpDataSet::dsEdit);
    RemoveNulChars(ds, text);
    // The list shows the values as they were before the repair, NUL included, and passes over the
    // number in B.
    EXPECT_EQ(text, QStringLiteral("A=\"") + withNul + QStringLiteral("\"|C=\"") + withNul + QStringLiteral("\""));
    EXPECT_EQ(ds.FieldValue(0), QStringLiteral("abc"));
    EXPECT_EQ(ds.FieldValue(2), QStringLiteral("abc"));

    TMemDataSet browsing(QStringLiteral("ds"), {QStringLiteral("A")});
    browsing.AppendRow({withNul});
    EXPECT_THROW(RemoveNulChars(browsing, text), std::runtime_error);
}

TEST(DataSetDumps, SecretFieldsAreMaskedInEveryDump)
{
    struct Row
    {
        const char *name;
        bool secret;
    };
    // Opinia contains the letters "pin" and must stay readable while KodPIN is masked, so a plain
    // search that ignores case would be too wide. HasloKasjera and NrKasjera show that the Kasjera
    // part does not decide.
    const Row rows[] = {
        {"Haslo", true}, {"HasloKasjera", true}, {"PIN", true}, {"KodPIN", true}, {"ApiKey", true},
        {"API_KEY", true}, {"UserPassword", true}, {"Nazwa", false}, {"Opinia", false}, {"NrKasjera", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromUtf8(row.name);
        EXPECT_EQ(IsSecretFieldName(name), row.secret);
        TMemDataSet ds(QStringLiteral("q"), {name});
        ds.AppendRow({QStringLiteral("1234")});
        QString text;
        OraQueryToString(ds, text);
        EXPECT_EQ(text.contains(QStringLiteral("1234")), !row.secret) << text.toStdString();
        MemDSToString(ds, false, text);
        EXPECT_EQ(text.contains(QStringLiteral("1234")), !row.secret) << text.toStdString();
        EXPECT_EQ(DataSetToCommaText(ds).contains(QStringLiteral("1234")), !row.secret);
    }
    QString text;
    OraSQLToString(QStringLiteral("sqlLogin"), {{QStringLiteral("Login"), QStringLiteral("jan")}, {QStringLiteral("Haslo"), QStringLiteral("tajne")}},
                   text);
    // Parameters are masked by their names too, so the login stays visible beside the hidden
    // password.
    EXPECT_EQ(text, QStringLiteral("sqlLogin: Login=jan |Haslo=***** |"));
}

class QueryDumpTest : public test::DatabaseTest
{
};

TEST_F(QueryDumpTest, DumpOfSmallQuery)
{
    SqlQuery q(db(), QStringLiteral("select 1 as a, 'x'::text as b, 2.5::float8 as c, 'tajne'::text as haslo, "
                                    "null::text as d"));
    ASSERT_EXEC(q);
    // Field names come from the query's columns, so this also covers a secret name in lower case.
    const TMemDataSet ds = TMemDataSet::FromQuery(QStringLiteral("qrySprz"), q);
    QString text;
    OraQueryToString(ds, text);
    EXPECT_EQ(text, QStringLiteral("qrySprz a=1 |b=x |c=2,5 |haslo=***** |d= |"));
}

class SprzTransactionLogTest : public test::LogTest
{
protected:
    void TearDown() override
    {
        // The first test has already freed the log by this point, so a second call has to be
        // harmless.
        FreeSprzTransactionLog();
        LogTest::TearDown();
    }
};

TEST_F(SprzTransactionLogTest, FirstEntryIsPrecededByTheStartedLine)
{
    // A global that other tests may read. It is put back before the assertions, because a failed
    // ASSERT leaves the function at once.
    const quint8 kind = RodzajAplikacji;
    RodzajAplikacji = 2;
    LogSprzTransaction(QStringLiteral("Paragon 1"));
    // Moves the second entry's stamp from 042 to 052 milliseconds, so the two can be told apart.
    clock.advanceMs(10);
    LogSprzTransaction(QStringLiteral("Paragon 2"));
    FreeSprzTransactionLog();
    RodzajAplikacji = kind;

    ASSERT_TRUE(files().contains(QStringLiteral("SprzTransaction_2024-03-05.log"))) << files().join(',').toStdString();
    const QString body = QString::fromUtf8(read(folder() + QStringLiteral("SprzTransaction_2024-03-05.log")));
    const QString started = QStringLiteral("14:07:09:042 Started @ ") + ProductName(true, 2) + QLatin1Char(' ')
        + ExeVersionText() + QStringLiteral("\r\n");
    const qsizetype s = body.indexOf(started);
    const qsizetype p1 = body.indexOf(QStringLiteral("14:07:09:042 Paragon 1\r\n"));
    const qsizetype p2 = body.indexOf(QStringLiteral("14:07:09:052 Paragon 2\r\n"));
    EXPECT_GE(s, 0) << body.toStdString();
    // indexOf gives -1 for a missing line, so these comparisons check presence as well as order.
    EXPECT_GT(p1, s);
    EXPECT_GT(p2, p1);
    EXPECT_EQ(body.count(QStringLiteral("Started @ ")), 1);
}

TEST_F(SprzTransactionLogTest, ExceptionRecordsGoToTheSalesTraceFiles)
{
    // Comes before either record is written: one goes through the general LogException, the other
    // through the sales function, and both are expected in the same file.
    InitDataSetDumps();
    const std::runtime_error e("zły paragon");
    TStackTrace::LogException(nullptr, QStringLiteral("TdmDokRozch"), QStringLiteral("Zapisz"), &e);
    LogDokRozchException(nullptr, QStringLiteral("TdmDokRozch"), QStringLiteral("Drukuj"), &e);
    // The whole list is compared, so an additional trace file from the general route would fail
    // the test.
    EXPECT_EQ(files(), QStringList{QStringLiteral("SprzTransactionTrace_2024_03_05.log")});
    const QString body = QString::fromUtf8(read(folder() + QStringLiteral("SprzTransactionTrace_2024_03_05.log")));
    EXPECT_TRUE(body.contains(QStringLiteral("Zapisz")));
    EXPECT_TRUE(body.contains(QStringLiteral("Drukuj")));
}

} // namespace
} // namespace vask::db
