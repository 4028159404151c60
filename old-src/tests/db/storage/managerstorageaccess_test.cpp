/*
 * Checks against a station database that storage objects take their accessors from the session
 * manager through the adapter around it, and give them back when disposed. A shared and a private
 * object live in an inner scope, so the manager's use counts can be read while both exist and
 * again once they are gone.
 */
#include "db/storage/managerstorageaccess.h"

#include "db/records/odausers.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::db {
namespace {

constexpr quint16 kAktorId = 41;

class TAktorObj : public TRecStorage<TRecAktor, TStorageObj>
{
public:
    explicit TAktorObj(TStorageAccess &access) : TRecStorage(access, kAktorId) {}
};

class ManagerStorageAccessTest : public test::StationDatabaseTest
{
};

TEST_F(ManagerStorageAccessTest, ObjectsTakeAndGiveBackTheManagersAccessors)
{
    TOraDBManager manager;
    ASSERT_TRUE(manager.Attach(db()));
    TManagerStorageAccess access(&manager);
    {
        OldObjectPtr<TAktorObj> group(new TAktorObj(access));
        group->InitNew();
        EXPECT_EQ(manager.UseCount(kAktorId), 1);
        group->Rec->Nazwa = "Kasjerzy";
        ASSERT_EQ(group->InsertNew(), DBStatus::Ok) << group->LastError().toStdString();
        EXPECT_GT(group->ID, 0);

        OldObjectPtr<TAktorObj> again(new TAktorObj(access));
        again->InitIDPrivate(group->ID);
        EXPECT_EQ(again->Rec->Nazwa, QStringLiteral("Kasjerzy"));
        EXPECT_EQ(manager.UseCount(kAktorId, true), 1);
        EXPECT_NE(again->Access, group->Access);
    }
    EXPECT_EQ(manager.UseCount(kAktorId), 0);
    EXPECT_EQ(manager.UseCount(kAktorId, true), 0);

    // Without a manager there is no accessor, and the writes say so.
    TManagerStorageAccess none;
    // The global manager is cleared before the object is created through an adapter that was given
    // none, and put back after the last write, so that the rest of the program finds it unchanged.
    TOraDBManager *saved = DBManager;
    DBManager = nullptr;
    OldObjectPtr<TAktorObj> lost(new TAktorObj(none));
    lost->InitNew();
    EXPECT_EQ(lost->Access, nullptr);
    EXPECT_EQ(lost->InsertNew(), DBStatus::NotPossible);
    DBManager = saved;
}

} // namespace
} // namespace vask::db
