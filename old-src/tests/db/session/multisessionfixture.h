#pragma once

#include "core/profiles/profilsupport.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/schema/headoffice/headofficeschema.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {

// A station database (the fixture's own) and a head-office database, with a
// profile folder of the test's own: "Default" names the station database,
// "Centrala2" the head office, "Centrala" and "Centrala1" databases that do
// not exist. Both databases hold the workstation key of "SERV" unless a test
// removes it.
class MultiSessionTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        headOffice = std::make_unique<TestDatabase>(
            QStringLiteral("vask_headoffice_template"),
            [](QSqlDatabase &db, QString *error) { return db::createHeadOfficeSchema(db, error); });
        ASSERT_TRUE(headOffice->isValid()) << headOffice->error().toStdString();

        TProfileList::Options options;
        options.appDir = profileDir.path() + QLatin1Char('/');
        options.useProcessArguments = false;
        SetProfileListGlobal(std::make_unique<TProfileList>(options));
        writeProfile(QStringLiteral("Default"), database().name());
        writeProfile(QStringLiteral("Centrala"), database().name() + QStringLiteral("_brak1"));
        writeProfile(QStringLiteral("Centrala1"), database().name() + QStringLiteral("_brak2"));
        writeProfile(QStringLiteral("Centrala2"), headOffice->name());
        addStationKey(db());
        addStationKey(headOffice->db());
    }

    void TearDown() override { SetProfileListGlobal(nullptr); }

    void writeProfile(const QString &name, const QString &database, const QString &password = QStringLiteral("haslo"))
    {
        const db::ConnectionParams server = TestDatabase::serverParams();
        ASSERT_TRUE(ProfileListGlobal()->WriteProfileNET(name, QStringLiteral("SERV"), server.user, password, database,
                                                         server.host, QString::number(server.port), true))
            << ProfileListGlobal()->ErrorMsg().toStdString();
    }

    static void addStationKey(const QSqlDatabase &db)
    {
        TRegAccess reg(std::make_shared<FixedSession>(db));
        ASSERT_TRUE(reg.CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
    }

    QTemporaryDir profileDir;
    std::unique_ptr<TestDatabase> headOffice;
};

} // namespace vask::test
