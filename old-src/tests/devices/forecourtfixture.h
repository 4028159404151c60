/*
 * Puts process-wide state in place around the base class's database: the log scope, the main
 * settings session, the station variables and the owner setting. SetUp fills them in that order,
 * so the session is already set when setOwnerMode writes its setting, and TearDown takes the first
 * three back. Tests derived from it add rows with addDispenser and read what was logged with
 * logText.
 */
#pragma once

// A station database with dispensers, the workstation number 3, the settings
// on the test's session, the logs read back from a clean log folder and a
// manual clock.

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvars.h"
#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vask::test {

class ForecourtTest : public StationDatabaseTest
{
protected:
    static constexpr qint32 kTerminal = 3;

    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on without a database.
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        for (const QString &f : QDir(GetLogFolder()).entryList({QStringLiteral("DservKomendy*"), QStringLiteral("vask_err*")}, QDir::Files))
            QFile::remove(GetLogFolder() + f);
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        TStationVars sv;
        sv.TerminalID = kTerminal;
        SetStationVars(sv);
        setOwnerMode(true);
    }
    void TearDown() override
    {
        SetStationVars({});
        SetMainSettingsSession(nullptr);
        m_log.reset();
    }

    void setOwnerMode(bool on)
    {
        auto reg = CreateLocalReg(QStringLiteral("DSERV"));
        ASSERT_TRUE(reg);
        // The setting is written first and loaded after it; a failed ASSERT_TRUE above returns
        // from here before either.
        reg->WriteBool(QStringLiteral("Server_Dystrybutorow"), QStringLiteral("TrybWlascicielDystrybutora"), on);
        LoadTrybWlascicielDystrybutora();
    }

    // A dispenser with 'hoses' hoses; hose n carries product 'product' + n - 1
    // at 500 + n hundredths.
    void addDispenser(qint32 id, qint32 userId, int hoses, qint32 product = 100, const QString &parametry = QString())
    {
        // Prices are written for three hoses whatever the count, products only up to it: two hoses
        // from product 100 give 100, 101 and 0.
        db::SqlQuery q(db(), QStringLiteral("insert into dispdesc (id, userdispid, portid, kanalid, typ, iloscwezy, imp2litr, "
                                            "usecasetype, paliwo1, paliwo2, paliwo3, cena1, cena2, cena3, parametry) values "
                                            "(:id, :u, 1, 2, 4, :n, 100, 0, :p1, :p2, :p3, 501, 502, 503, :par)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":u"), userId).bind(QStringLiteral(":n"), hoses);
        q.bind(QStringLiteral(":p1"), product).bind(QStringLiteral(":p2"), hoses >= 2 ? product + 1 : 0);
        q.bind(QStringLiteral(":p3"), hoses >= 3 ? product + 2 : 0).bind(QStringLiteral(":par"), parametry);
        ASSERT_EXEC(q);
    }

    // The text of the log files of that name (day files included).
    QString logText(const QString &prefix) const
    {
        QString text;
        // Sorted by name, so the order of the joined texts is fixed; no matching file gives an
        // empty text.
        for (const QString &f : QDir(GetLogFolder()).entryList({prefix + QStringLiteral("*")}, QDir::Files, QDir::Name)) {
            QFile file(GetLogFolder() + f);
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }

    ManualClock clock;

private:
    // Declared after the clock it points to, so it is destroyed first.
    std::unique_ptr<ScopedLogState> m_log;
};

} // namespace vask::test
