#include "db/schema/stationschema.h"
#include "db/upgrade/dataupgrade.h"
#include "db/upgrade/firmykodykrajow.h"
#include "db/upgrade/schemasql.h"
#include "db/upgrade/upgradestep.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vask;
using namespace vask::db;

TEST(SplitSqlScript, SplitsOnSemicolonsOutsideQuotesCommentsAndBodies)
{
    struct Row
    {
        const char *script;
        QStringList expected;
    };
    const Row rows[] = {
        {"create table a (x int); insert into a values (1);",
         {"create table a (x int)", "insert into a values (1)"}},
        {"insert into t values ('a;b');update t set x = 'it''s;'", {"insert into t values ('a;b')", "update t set x = 'it''s;'"}},
        {"-- a comment; still comment\nselect 1;", {"-- a comment; still comment\nselect 1"}},
        {"/* x; y */ select 2", {"/* x; y */ select 2"}},
        {"create function f() returns int language plpgsql as $$ begin return 1; end $$;\nselect f();",
         {"create function f() returns int language plpgsql as $$ begin return 1; end $$", "select f()"}},
        {"do $body$ begin perform 1; end $body$; select \"a;b\" from t",
         {"do $body$ begin perform 1; end $body$", "select \"a;b\" from t"}},
        {" ; ;\n-- only a comment\n", {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.script);
        EXPECT_EQ(SplitSqlScript(QString::fromUtf8(r.script)), r.expected);
    }
}

TEST(ToleratedErrors, ByStepRange)
{
    struct Row
    {
        int toMinor;
        QSet<int> expected;
    };
    const QSet<int> exists{OraError::ColumnExists, OraError::NameInUse};
    const QSet<int> all{OraError::ColumnExists, OraError::NameInUse, OraError::IndexMissing};
    const Row rows[] = {{64, {}}, {71, {}}, {81, {}}, {88, {}}, {89, exists}, {90, {}}, {91, exists},
                        {92, {}}, {98, {}}, {99, all}, {100, all}, {128, all}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.toMinor);
        EXPECT_EQ(ToleratedErrors(r.toMinor), r.expected);
    }
}

TEST(DomyslneKodyKrajow, HasAllEntriesSortedWithOtherLast)
{
    const QStringList entries = DomyslneKodyKrajow().split(QLatin1Char('|'));
    ASSERT_EQ(entries.size(), 188);
    EXPECT_EQ(entries.first(), QStringLiteral("AF;Afganistan"));
    EXPECT_EQ(entries.last(), QStringLiteral("XX:Inne"));
    QSet<QString> codes;
    const QString order = QString::fromUtf8("aąbcćdeęfghijklłmnńoóprsśtuvwxyzźż");
    auto key = [&](const QString &name) {
        QList<int> k;
        for (QChar c : name.toLower())
            k << (order.contains(c) ? static_cast<int>(order.indexOf(c)) : 100 + c.unicode());
        return k;
    };
    QString previous;
    for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
        const QString &e = entries.at(i);
        SCOPED_TRACE(e.toStdString());
        ASSERT_EQ(e.indexOf(QLatin1Char(';')), 2);
        const QString code = e.left(2);
        EXPECT_TRUE(code.at(0).isUpper() && code.at(1).isUpper());
        EXPECT_FALSE(codes.contains(code));
        codes.insert(code);
        const QString name = e.mid(3);
        if (!previous.isEmpty()) {
            EXPECT_LT(key(previous), key(name));
        }
        previous = name;
    }
    EXPECT_TRUE(codes.contains(QStringLiteral("PL")));
    EXPECT_TRUE(codes.contains(QStringLiteral("DE")));
}

TEST(SqlFolderDataUpgrade, ReadsTheVersionFileAndRefusesFilesOthersMayWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SqlFolderDataUpgrade source(dir.path(), ::getuid());
    EXPECT_EQ(source.GetAmountOfCommands(2, 60), 0); // no file: no commands

    QFile f(dir.filePath(QStringLiteral("2_60.sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("update tablesver set minversion = 60;\ninsert into x values ('a;b');\n");
    f.close();
    QFile::setPermissions(f.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SqlFolderDataUpgrade fresh(dir.path(), ::getuid());
    ASSERT_EQ(fresh.GetAmountOfCommands(2, 60), 2);
    EXPECT_EQ(fresh.GetCommandNumber(2, 60, 1), QStringLiteral("insert into x values ('a;b')"));

    QFile::setPermissions(f.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteOther);
    SqlFolderDataUpgrade unsafe(dir.path(), ::getuid());
    EXPECT_THROW(unsafe.GetAmountOfCommands(2, 60), std::runtime_error);

    SqlFolderDataUpgrade otherOwner(dir.path(), ::getuid() + 1);
    QFile::setPermissions(f.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_THROW(otherOwner.GetAmountOfCommands(2, 60), std::runtime_error);
}

// A schema file or statement that the code names but the schema does not
// hold is a fault to see, not an empty script to run.
TEST(StationSchemaStatements, UnknownFileOrHeadFailsLoudly)
{
    const QString file = QStringLiteral("690_seed_rows.sql");
    EXPECT_FALSE(StationSchemaText(file).isEmpty());
    EXPECT_THROW(StationSchemaText(QStringLiteral("699_no_such_file.sql")), SchemaLookupError);
    EXPECT_THROW(StationSchemaStatements(QStringLiteral("699_no_such_file.sql"), {QStringLiteral("insert")}),
                 SchemaLookupError);
    const QString some = StationSchemaStatements(file, {QStringLiteral("insert into")});
    EXPECT_TRUE(some.contains(QStringLiteral("insert into vat"), Qt::CaseInsensitive));
    EXPECT_THROW(StationSchemaStatements(file, {QStringLiteral("insert into"), QStringLiteral("insert  intoo vat")}),
                 SchemaLookupError);
    EXPECT_THROW(StationSchemaStatementsExcept(file, {QStringLiteral("create table no_such_table")}), SchemaLookupError);
}
