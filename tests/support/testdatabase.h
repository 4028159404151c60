#pragma once

#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace vask::test {

// A database of its own for one test, on the run's throwaway cluster: created
// on construction (an empty database, or a copy of a template), dropped with
// the object. Cloning a template is cheap, so every test starts clean.
class TestDatabase
{
public:
    // Builds the template database 'templateName' once per cluster by running
    // 'build' on a fresh database (under an advisory lock, so concurrent test
    // programs wait for the first), then marks it a template.
    using Builder = std::function<bool(QSqlDatabase &db, QString *error)>;

    TestDatabase();
    TestDatabase(const QString &templateName, const Builder &build);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool isValid() const { return m_db.isOpen(); }
    QString error() const { return m_error; }
    QString name() const { return m_name; }

    // The test's own open connection.
    QSqlDatabase db() const { return m_db; }
    // The parameters to open more connections to the same database.
    db::ConnectionParams params() const;
    // Opens one more connection (for example for another thread); closed with the object.
    QSqlDatabase openConnection(const QString &connectionName);

    // The cluster: socket folder from $VASK_TEST_PGHOST, user postgres.
    static db::ConnectionParams serverParams(const QString &database = QStringLiteral("postgres"));
    static bool clusterAvailable();
    // The database a template named 'templateName' is kept in: the name with a
    // digest of the program's schema files.
    static QString templateDatabase(const QString &templateName);

private:
    void create(const QString &givenName, const Builder &build);

    QString m_name;
    QString m_connection;
    QStringList m_extraConnections;
    QSqlDatabase m_db;
    QString m_error;
};

// The rows of a query on 'session' as text, as DatabaseTest::rows gives them.
std::string rowsOf(const QSqlDatabase &session, const QString &sql);

// A test fixture with a fresh empty database in db().
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void useDatabase(std::unique_ptr<TestDatabase> database);
    QSqlDatabase db() const { return m_database->db(); }
    TestDatabase &database() { return *m_database; }

    // Runs each statement and fails the test at the first that fails.
    void exec(const QString &sql);
    // The rows of a query as text: columns joined by blanks, rows by " | ",
    // NULL as "null"; "error: <message>" when the query fails.
    std::string rows(const QString &sql);
    std::string rows(const char *sql) { return rows(QString::fromUtf8(sql)); }

private:
    std::unique_ptr<TestDatabase> m_database;
};

// A test fixture with a fresh station database at version 2.128 in db(),
// copied from a template built once per test run. Its dictionaries and
// warehouses are empty (the rate G aside): a test adds the rates, units,
// payment forms, groups and warehouses it reads.
class StationDatabaseTest : public DatabaseTest
{
protected:
    void SetUp() override;
};

// A station database as a new installation gets it, starter dictionaries
// included.
class NewStationDatabaseTest : public DatabaseTest
{
protected:
    void SetUp() override;
};

// The structure of a database of the cluster as pg_dump prints it, without
// the lines that differ from one dump to the next; "pg_dump failed: ..." when
// it cannot be had.
std::string schemaDump(const QString &database);

// Prints the database error of a failed query in an assertion.
#define ASSERT_EXEC(query) ASSERT_TRUE((query).exec()) << (query).error().sqlState.toStdString() << " " << (query).error().message.toStdString()
#define EXPECT_EXEC(query) EXPECT_TRUE((query).exec()) << (query).error().sqlState.toStdString() << " " << (query).error().message.toStdString()

} // namespace vask::test
