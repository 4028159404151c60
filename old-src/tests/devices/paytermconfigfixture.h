/*
 * Extends the station database with what the terminal tests share. SetUp creates the assignment
 * table with its key sequence and trigger, and adds payment forms; a test then adds assignments
 * and numbered workstations through the two helpers. An assignment points at a workstation by the
 * number stored in the settings tree, so the two helpers must be given matching numbers.
 */
#pragma once

// A station with card payment forms, terminal assignments and workstations
// in the settings tree, for the terminal choice and its configuration window.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace vask::test {

class PayTermConfigTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // The table, sequence and trigger statements can be run again on a database that already
        // has them.
        exec(QStringLiteral(
            "create table if not exists paytermconfiguration (id integer not null primary key, active integer default 1,"
            " terminalname varchar(50), useterminalname integer default 0, paymentmethodid integer not null,"
            " workstationid integer not null, workerid integer not null, cancelenabled integer default 1,"
            " withoutprint integer default 0)"));
        exec(QStringLiteral("create sequence if not exists seq_paytermconfiguration"));
        // Rows the window adds get their key from the sequence, while the ids the tests insert
        // themselves are kept.
        exec(QStringLiteral("create or replace trigger trig_paytermconfiguration_bins before insert on paytermconfiguration"
                            " for each row execute function vask_fill_key('seq_paytermconfiguration')"));
        // Three forms have typ 4, the card type, and one of them, 6, is inactive, so that a form
        // missing from the choice can be tested. Form 1 is cash.
        exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'Gotówka', 1),"
                            " (4, 1, 'Karta', 4), (5, 1, 'Bon karta', 4), (6, 0, 'Karta stara', 4)"));
    }

    // One assignment: id, active, name, use-name, form, workstation, worker.
    void assignment(int id, int active, const char *name, int useName, int form, int workstation, int worker)
    {
        // The last two flags are fixed at 1 and 0; a test that needs others updates the row
        // afterwards.
        db::SqlQuery q(db(), QStringLiteral("insert into paytermconfiguration (id, active, terminalname, useterminalname,"
                                            " paymentmethodid, workstationid, workerid, cancelenabled, withoutprint)"
                                            " values (:id, :a, :n, :u, :f, :w, :k, 1, 0)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":a"), active).bind(QStringLiteral(":n"), name);
        q.bind(QStringLiteral(":u"), useName).bind(QStringLiteral(":f"), form).bind(QStringLiteral(":w"), workstation);
        q.bind(QStringLiteral(":k"), worker);
        ASSERT_EXEC(q);
    }

    // A workstation key with its number under the section 'siec' as written.
    void workstation(const QString &name, const QString &siec, int number)
    {
        TRegAccess r(std::make_shared<FixedSession>(db()));
        r.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + name, false);
        // A failed ASSERT leaves this helper, not the test that called it, which would run on
        // without the number.
        ASSERT_TRUE(r.WriteInteger(siec, QStringLiteral("TerminalID"), number));
    }
};

} // namespace vask::test
