/*
 * Saves correction reasons through one TDocCorrDict and reads the tables back with plain SQL: two
 * saves inside a rolled-back transaction, then two more without one.
 */
#include "sales/doccorrdict.h"

#include "db/sql/transaction.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

using DocCorrDictTest = test::StationDatabaseTest;

// One row per call, in the table of the document's direction, inside the
// caller's transaction.
TEST_F(DocCorrDictTest, WierszeKategoriiDokumentow)
{
    TDocCorrDict d(db());
    {
        db::Transaction tx(db());
        EXPECT_GT(d.SaveNewDocOutCorrDict(5, 18, "UB", "Ubytki", 3), 0);
        EXPECT_GT(d.SaveNewDocInCorrDict(6, 19, "NA", "Nadwyżki", 4), 0);
        tx.rollback();
    }
    // A zero sum proves that both saves joined the caller's transaction, since a save that
    // committed by itself would have survived the rollback.
    EXPECT_EQ(rows("select (select count(*) from doc_out_corr_dict) + (select count(*) from doc_in_corr_dict)"), "0");
    const qint32 a = d.SaveNewDocOutCorrDict(5, 18, "UB", "Ubytki", 3);
    // The missing code has to reach the column as SQL null, which coalesce then shows as '-'.
    const qint32 b = d.SaveNewDocOutCorrDict(7, 1, QString(), "Inne", 9);
    EXPECT_NE(a, b);
    EXPECT_EQ(rows("select doc_id, doc_type, doc_dict_id, dict_name, coalesce(dict_code, '-') from doc_out_corr_dict "
                   "order by id"),
              "5 18 3 Ubytki UB | 7 1 9 Inne -");
    EXPECT_EQ(rows("select count(*) from doc_in_corr_dict"), "0");
}

} // namespace
} // namespace vask::sales
