/*
 * Checks the look-ups that turn an ID into a payment form's type and name, or into a document's
 * number and date. The kind of document picks the table: 12 reads receipts from nagltr, while 1
 * and 2 read the sales headers. A missing row is an ordinary answer, given as type 0, an empty
 * number or an invalid date, whereas a query that cannot run raises DbException. Callers rely on
 * both outcomes leaving their transaction usable.
 */
#include "db/session/doclookups.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::db {
namespace {

class SalesDocsTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the inserts would run on a database that is not ready.
        if (HasFatalFailure())
            return;
        test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Karta", .Typ = 130, .IndPlat = "K1"});
        test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Gotówka", .Typ = 1});
        test::addSalesHeader(db(), {.ID = 20, .TypDok = 1, .NrDok = "FV/1/2024",
                                    .Data = test::DT("2024-03-05 10:15:00")});
        test::addSalesHeader(db(), {.ID = 21, .TypDok = 2, .NrDok = "WZ/7/2024",
                                    .Data = test::DT("2024-03-06 00:00:00")});
    }

    // Receipts as the till keeps them.
    void createReceipts()
    {
        // The table may already be there, hence "if not exists". Row 8 has neither number nor
        // date, to stand for a receipt that exists but was not fiscalised.
        exec(QStringLiteral("create table if not exists nagltr (nagltrid integer, nrparagonu varchar(20), datafisk timestamp)"));
        exec(QStringLiteral("insert into nagltr (nagltrid, nrparagonu, datafisk) values "
                            "(7, 'P-0007', '2024-03-05 12:00:01'), (8, null, null)"));
    }
};

TEST_F(SalesDocsTest, PaymentFormByID)
{
    struct Row
    {
        int id;
        int typ;
        const char *nazwa;
        const char *indPlat;
    };
    // Form 3 is stored with type 130, which is 128 + 2, so 2 comes back.
    const Row rows[] = {
        {3, 2, "Karta", "K1"},          // bit 128 cleared
        {4, 1, "Gotówka", ""},
        {99, 0, "", "unchanged"},        // no row: IndPlat left as it was
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        // The starting values show which outputs are written: for the missing ID 99 the type and
        // name are reset, but IndPlat is not touched.
        int typ = -1;
        QString nazwa = QStringLiteral("old"), ind = QStringLiteral("unchanged");
        FormaPlTypNazwa(db(), row.id, typ, nazwa, ind);
        EXPECT_EQ(typ, row.typ);
        EXPECT_EQ(nazwa, QString::fromUtf8(row.nazwa));
        EXPECT_EQ(ind, QString::fromUtf8(row.indPlat));
    }
}

TEST_F(SalesDocsTest, NumberAndDateOfSalesDocumentsAndReceipts)
{
    createReceipts();
    struct Row
    {
        int id;
        int typ;
        const char *nr;
        QDateTime date;
    };
    // Receipt 8 exists without a number and gets a fixed text, while 9 has no row and gives an
    // empty number; the date is invalid for both.
    const Row rows[] = {
        {20, 1, "FV/1/2024", QDateTime(QDate(2024, 3, 5), QTime(10, 15))},
        {21, 2, "WZ/7/2024", QDateTime(QDate(2024, 3, 6), QTime(0, 0))},
        {20, 2, "", QDateTime()}, // the ID with another kind
        {7, 12, "P-0007", QDateTime(QDate(2024, 3, 5), QTime(12, 0, 1))},
        {8, 12, "Niezafiskalowany", QDateTime()},
        {9, 12, "", QDateTime()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + "/" + std::to_string(row.typ));
        QString nr = QStringLiteral("old");
        NrDokumentu(db(), row.id, row.typ, nr);
        EXPECT_EQ(nr, QString::fromUtf8(row.nr));
        EXPECT_EQ(DataDokumentu(db(), row.id, row.typ), row.date);
    }
}

TEST_F(SalesDocsTest, ReceiptLookUpWithoutReceiptTableIsNotFoundAndKeepsTheTransaction)
{
    exec(QStringLiteral("drop table if exists nagltr cascade"));
    // PostgreSQL refuses further statements in a transaction once one has failed, so the look-up
    // must not let the missing table spoil it.
    db::Transaction tx(db());
    ASSERT_TRUE(tx.isActive());
    QString nr = QStringLiteral("old");
    NrDokumentu(db(), 7, TypDokParagon, nr);
    EXPECT_TRUE(nr.isEmpty());
    EXPECT_FALSE(DataDokumentu(db(), 7, TypDokParagon).isValid());
    // The caller's transaction still works.
    NrDokumentu(db(), 20, 1, nr);
    EXPECT_EQ(nr, QStringLiteral("FV/1/2024"));
    EXPECT_TRUE(tx.commit());
}

// "Not found" and "could not look" are told apart: a failed query raises,
// inside a transaction without spoiling it, and so does a look-up without a
// session.
TEST_F(SalesDocsTest, FailedLookUpRaisesAndIsNotTakenForNotFound)
{
    // Renaming columns makes the queries fail while the tables still exist, unlike the missing
    // receipt table above, which counts as not found.
    exec(QStringLiteral("alter table formplat rename column nazwa to nazwa_stara"));
    exec(QStringLiteral("alter table nagldokrozch rename column nrdok to nrdok_stary"));
    db::Transaction tx(db());
    ASSERT_TRUE(tx.isActive());
    int typ = 5;
    QString nazwa = QStringLiteral("x"), ind, nr;
    EXPECT_THROW(FormaPlTypNazwa(db(), 3, typ, nazwa, ind), db::DbException);
    EXPECT_THROW(NrDokumentu(db(), 20, 1, nr), db::DbException);
    // The same look-up of a row that is not there is an answer.
    exec(QStringLiteral("alter table formplat rename column nazwa_stara to nazwa"));
    // The rename just before ran in the same transaction, after two failed look-ups, so it too
    // shows that they left it usable.
    EXPECT_NO_THROW(FormaPlTypNazwa(db(), 99, typ, nazwa, ind));
    EXPECT_EQ(typ, 0);
    EXPECT_TRUE(tx.commit());

    // The overloads without a connection use the main session, and none is set up here.
    EXPECT_THROW(FormaPlTypNazwa(3, typ, nazwa, ind), db::DbException) << "no main session";
    EXPECT_THROW(DataDokumentu(20, 1), db::DbException);
}

} // namespace
} // namespace vask::db
