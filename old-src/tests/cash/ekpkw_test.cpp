/*
 * Runs one save and reload scenario of a cash document against a station test database, once for
 * each owner value. The fixture puts a storage pool on a manager attached to the test connection,
 * and the documents work through that pool. The document is built and totalled in memory,
 * inserted, checked with plain SQL and then loaded by its new ID into a second object, so nothing
 * is compared with leftovers in the first one.
 */
#include "cash/ekpkw.h"

#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::cash {
namespace {

class EKPKWTest : public test::StationDatabaseTest, public ::testing::WithParamInterface<qint32>
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before db() is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
    }
    void TearDown() override
    {
        // The pool was built on a pointer to the manager, so it goes before the manager is closed.
        pool.reset();
        manager.Done();
        StationDatabaseTest::TearDown();
    }
    QString tabela(const char *stacja) const
    {
        return QString::fromLatin1(stacja) + (GetParam() == WlascicielCPN ? QStringLiteral("cpn") : QString());
    }

    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
};

// Each owner writes and reads its own pair of tables; the positions take
// temporary ids -1, -2 and the header's id when saved.
TEST_P(EKPKWTest, SavesAndReloadsTheDocumentInTheOwnersTables)
{
    OldObjectPtr<TeKPKW> d(new TeKPKW(*pool, GetParam()));
    d->InitNew();
    EXPECT_EQ(d->Wlasciciel(), GetParam());
    d->Rec->TypDok = 9;
    d->Rec->NrDok = QStringLiteral("KP/1");
    d->Rec->KasaID = 1;
    for (qint32 kwota : {1250, 300}) {
        TePozKPKW *p = d->NowaPoz();
        p->Rec->Nazwa = QStringLiteral("Wpłata");
        p->Rec->Kwota = kwota;
        ASSERT_TRUE(d->DodajPoz(p));
    }
    auto poz = d->Pozycje();
    ASSERT_EQ(poz.size(), 2u);
    EXPECT_EQ(poz[0]->ID, -2); // the latest first in id order
    EXPECT_EQ(poz[1]->ID, -1);
    // Amounts are whole hundredths: 1250 + 300 = 1550, which SumaPozycji later returns as the
    // Currency 15.50.
    d->PrzeliczKwoteRazem();
    EXPECT_EQ(d->Rec->KwotaRazem, 1550);
    ASSERT_EQ(d->Insert(), db::DBStatus::Ok) << d->LastError().toStdString();
    ASSERT_GT(d->ID, 0);

    EXPECT_EQ(rows(QStringLiteral("select kwota from %1 where nagldokid = %2 order by kwota")
                       .arg(tabela("pozdokkasa"))
                       .arg(d->ID)),
              "300 | 1250");
    // The other owner's table must stay empty, or the insert has ignored the owner.
    const char *inny = GetParam() == WlascicielCPN ? "pozdokkasa" : "pozdokkasacpn";
    EXPECT_EQ(rows(QStringLiteral("select count(*) from %1").arg(QLatin1String(inny))), "0");

    OldObjectPtr<TeKPKW> r(new TeKPKW(*pool, GetParam()));
    r->InitID(d->ID);
    EXPECT_EQ(r->Rec->NrDok.text(), QStringLiteral("KP/1"));
    ASSERT_EQ(r->Pozycje().size(), 2u);
    EXPECT_EQ(r->SumaPozycji(), Currency::fromHundredths(1550));
    for (TePozKPKW *p : r->Pozycje())
        EXPECT_EQ(p->Rec->NaglDokID, d->ID);
}

INSTANTIATE_TEST_SUITE_P(Owners, EKPKWTest, ::testing::Values(WlascicielStacja, WlascicielCPN));

} // namespace
} // namespace vask::cash
