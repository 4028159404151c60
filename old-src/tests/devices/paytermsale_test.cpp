// A sale's card confirmation stored with the sale through the terminal's
// facade the engine is handed, or its own when none is.

#include "db/sql/transaction.h"
#include "devices/fiscal/payterm/paytermrestmanager.h"
#include "sales/dmdokrozch.h"
#include "../sales/enginefixture.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

using PayTermSaleTest = EngineTest;

// A confirmation handed to the sale is written when the sale is saved, in the same transaction.
// The stored text reads table, worker, workstation: kind 3 gives "18 2 3" and kind 12 "104 2 3",
// with the 2 coming from SetPayTermWorkerID.
TEST_F(PayTermSaleTest, TheSalesCardConfirmationIsStoredUnderItsDocument)
{
    devices::TPaymentConfirmationPrintout potw;
    potw.TransactionType = 1;
    potw.TransactionNumber = QStringLiteral("N5");
    potw.AuthorizationCode = QStringLiteral("AC5");
    potw.Tid = QStringLiteral("T9");
    potw.Amount = C("9.99");

    struct Case
    {
        const char *name;
        int typDok;
        bool none;   // the null manager handed in
        const char *stored;
    } cases[] = {
        {"a delivery note", 3, false, "18 2 3"},
        {"a receipt", 12, false, "104 2 3"},
        {"the null manager", 3, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows of the case before are removed, so the count of zero for the null manager means
        // this sale alone, and id 1 is free for the partia call below.
        exec("delete from paytermtr");
        exec("delete from pozmag where id = 1");
        TDokRozchSrodowisko s = srodowisko();
        if (c.none)
            s.PayTermRestManager = [] { return std::make_unique<devices::TPayTermRestManagerNull>(); };
        partia(1, 10, "5", 999, "2026-01-01");
        TdmDokRozch d(db(), s);
        d.Nowy();
        d.SetTypDok(c.typDok);
        d.SetUzytkownikID(1);
        d.DodajPozSprz(10, 0, 1, C("1"));
        d.DodajFormaPl(4, 0, C("9.99"));
        // Passed by address, so the record is declared outside the loop and lives through the
        // save.
        d.SetPayTermData(&potw);
        d.SetPayTermWorkerID(2);
        db::Transaction tx(db());
        d.Zapisz(false);
        ASSERT_TRUE(tx.commit());
        if (!*c.stored) {
            EXPECT_EQ(rows("select count(*) from paytermtr"), "0");
            continue;
        }
        // A receipt is known by its NaglTrID and a delivery note by its DokID; the stored docid
        // has to be looked up with the matching one.
        const qint32 dok = c.typDok == 12 ? d.NaglTrID() : d.DokID();
        ASSERT_GT(dok, 0);
        EXPECT_EQ(rows(QStringLiteral("select tabledok, workerid, workstationid from paytermtr where docid = %1 "
                                      "and authorizationcode = 'AC5'").arg(dok)),
                  c.stored);
    }
}

} // namespace
