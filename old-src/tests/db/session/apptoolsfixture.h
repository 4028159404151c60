/*
 * SetUp adds the tables below to a copy of the station schema, so tests can insert into them at
 * once. Settings are written through a TRegAccess whose session is the test's own connection,
 * which lets a tool called with db() read them back. The clock starts at a known time, so stored
 * and returned times can be compared exactly.
 */
#pragma once

// The tables of the database tools and a fixture that writes workstations'
// payment-terminal settings; shared by the tools' tests and the tests of the
// step settings that call them.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace vask::test {

// Run in this order: a trigger needs its table to exist. The triggers call vask_fill_key from the
// station schema, which replaces a zero or null key from the sequence and keeps a given one. "If
// not exists" leaves a table already in the schema as it is, even if its columns differ.
inline const char *const kAppToolsTables[] = {
    R"SQL(create table if not exists tankarch (id integer primary key, poztrsprzid integer))SQL",
    R"SQL(create table if not exists paytermtr (id integer primary key, docid integer, tabledok integer, issuedate timestamp,
                        transactiontype integer, workstationid integer, workerid integer, amount numeric(14,4)))SQL",
    R"SQL(create table if not exists fpldok (id integer primary key, dokid integer, tabledok integer, formaplid integer, terminpl integer,
                     kwota numeric(14,4)))SQL",
    R"SQL(create sequence if not exists seq_fploperacje)SQL",
    R"SQL(create table if not exists fploperacje (id integer primary key, tabledok integer, dokid integer, doktype integer,
                          doknumer varchar(40), formaplid integer, formaplnazwa varchar(40), formapltermin integer,
                          formaplkwota numeric(14,4), formaplversion integer, data timestamp, datadok timestamp,
                          uzytkownikid integer, uzytkowniknazwa varchar(100), stanowiskoid integer))SQL",
    R"SQL(create or replace trigger trig_fploperacje_bins before insert on fploperacje for each row execute function vask_fill_key('seq_fploperacje'))SQL",
    R"SQL(create sequence if not exists seq_paytermconfiguration)SQL",
    R"SQL(create table if not exists paytermconfiguration (id integer primary key, active integer, terminalname varchar(100),
                                   useterminalname integer, paymentmethodid integer, workstationid integer,
                                   workerid integer, cancelenabled integer, withoutprint integer))SQL",
    R"SQL(create or replace trigger trig_paytermconfiguration_bins before insert on paytermconfiguration
  for each row execute function vask_fill_key('seq_paytermconfiguration'))SQL",
};

class AppToolsTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the statements need its connection and the schema's key
        // function.
        StationDatabaseTest::SetUp();
        for (const char *s : kAppToolsTables)
            exec(QString::fromUtf8(s));
    }
    std::unique_ptr<TRegAccess> reg(const QString &root)
    {
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        r->SetDefaultPath(root, false);
        return r;
    }
    // For "KASA2" the values go under \WORKSTATIONS\KASA2, the terminal id in "Siec" and the rest
    // in the payment terminal's own section. A failed ASSERT leaves just this helper; the calling
    // test goes on.
    void terminal(const QString &station, int terminalId, const QString &worker, bool enabled)
    {
        auto l = reg(QStringLiteral("\\WORKSTATIONS\\") + station);
        ASSERT_TRUE(l->WriteInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), terminalId));
        const QString p = QStringLiteral("RESTService\\PaymentTerminal");
        ASSERT_TRUE(l->WriteString(p, QStringLiteral("PaymentTerminalWorkerId"), worker));
        ASSERT_TRUE(l->WriteBool(p, QStringLiteral("PaymentTerminalEnabled"), enabled));
        ASSERT_TRUE(l->WriteBool(p, QStringLiteral("PaymentTerminalCancellationEnabled"), true));
        ASSERT_TRUE(l->WriteBool(p, QStringLiteral("PaymentTerminalWithoutPrinter"), false));
    }

    // Must stay above clock, which is initialised from it: members are built in order of
    // declaration.
    const QDateTime t1{QDate(2026, 4, 1), QTime(8, 0)};
    ManualClock clock{t1};
};

} // namespace vask::test
