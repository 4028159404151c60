/*
 * Tests setting and clearing one right bit in the stored rights block of each user and each group.
 * A block is 101 words of four bytes, and the fixture stores blocks of several lengths to show
 * that an update also brings them to full size. The tests change rights through TRightsSupport and
 * then read the raw column back, so they see what was written and not what the class reports. A
 * row that cannot be written is reported while the others go on, and a word number outside the
 * block changes nothing.
 */
#include "admin/uprawnieniasupport.h"
#include "support/testdatabase.h"

using namespace vask;

namespace {

class RightsTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        QByteArray full(TRightsSupport::kBytes, '\0');
        // Word 7 starts with bits 0x1 and 0x4 set, so a change to another bit can be seen to leave
        // them alone.
        TRightsSupport::setWord(full, 7, 0x5);
        // A full block, a short one (40 bytes), an empty one and one too long.
        insert("uzytkownik", 1, full);
        // With all bytes equal, each of the ten words reads 0x01010101 whatever the byte order.
        insert("uzytkownik", 2, QByteArray(40, '\x01'));
        insert("uzytkownik", 3, QByteArray());
        insert("aktor", 1, QByteArray(500, '\0'));
        insert("aktor", 2, full);
    }

    void insert(const char *table, int id, const QByteArray &blob)
    {
        // The table name is put into the text because a placeholder can stand only for a value;
        // the id and the block are bound.
        db::SqlQuery q(db(), QStringLiteral("insert into %1 (id, uprawnienia) values (:id, :u)").arg(table));
        q.bind(":id", id).bind(":u", QVariant(blob));
        ASSERT_EXEC(q);
    }

    QMap<int, QByteArray> blocks(const char *table)
    {
        QMap<int, QByteArray> out;
        db::SqlQuery q(db(), QStringLiteral("select id, uprawnienia from %1").arg(table));
        EXPECT_EXEC(q);
        while (q.next())
            out[int(q.integer(0))] = q.value(1).toByteArray();
        return out;
    }

};

} // namespace

TEST_F(RightsTest, SetsAndClearsOneBitInEveryUserAndGroup)
{
    TRightsSupport r(db());
    ASSERT_TRUE(r.AddRightToAllUsers(7, 0x10));
    ASSERT_TRUE(r.AddRightToAllActors(7, 0x10));
    for (const char *table : {"uzytkownik", "aktor"}) {
        SCOPED_TRACE(table);
        for (const QByteArray &b : blocks(table)) {
            ASSERT_EQ(b.size(), TRightsSupport::kBytes);
            EXPECT_TRUE(TRightsSupport::word(b, 7) & 0x10);
        }
    }
    const auto users = blocks("uzytkownik");
    // 0x5 with 0x10 added gives 0x15, so the bits already there are kept.
    EXPECT_EQ(TRightsSupport::word(users[1], 7), 0x15u);
    // The short block keeps its first ten words and is padded with zeros.
    EXPECT_EQ(TRightsSupport::word(users[2], 0), 0x01010101u);
    EXPECT_EQ(TRightsSupport::word(users[2], 9), 0x01010101u);
    EXPECT_EQ(TRightsSupport::word(users[2], 10), 0u);
    // The empty block counts as all zeros, so only the new bit is set.
    EXPECT_EQ(TRightsSupport::word(users[3], 7), 0x10u);

    ASSERT_TRUE(r.RemoveRightFromAllUsers(7, 0x10));
    ASSERT_TRUE(r.RemoveRightFromAllActors(7, 0x10));
    EXPECT_EQ(TRightsSupport::word(blocks("uzytkownik")[1], 7), 0x5u);
    EXPECT_EQ(TRightsSupport::word(blocks("aktor")[2], 7), 0x5u);
    EXPECT_EQ(TRightsSupport::word(blocks("aktor")[1], 7), 0u);
    // Removing bits that are only partly set leaves the word as it is.
    ASSERT_TRUE(r.RemoveRightFromAllUsers(7, 0x6));
    // The mask 0x6 is 0x4 and 0x2, and of these only 0x4 is set in 0x5. Clearing bit by bit would
    // give 0x1 and toggling 0x3; the expected 0x5 means the word changes only if the whole mask is
    // set.
    EXPECT_EQ(TRightsSupport::word(blocks("uzytkownik")[1], 7), 0x5u);
    // The word is the group's: word 100 is the last one.
    ASSERT_TRUE(r.AddRightToAllActors(100, 0x80000000));
    // The highest bit of the last word, so the value has to be handled as unsigned.
    EXPECT_EQ(TRightsSupport::word(blocks("aktor")[2], 100), 0x80000000u);
}

TEST_F(RightsTest, ReportsARowItCouldNotWriteAndGoesOn)
{
    // Refuses updates of user 2 alone, so users 1 and 3 show whether the run went on past the
    // failure.
    exec("create function refuse_user2() returns trigger language plpgsql as $$ begin "
         "if new.id = 2 then raise exception 'row locked'; end if; return new; end $$");
    exec("create trigger refuse_user2 before update on uzytkownik for each row execute function refuse_user2()");
    TRightsSupport r(db());
    // The result is false as soon as one row fails, although the other rows are written.
    EXPECT_FALSE(r.AddRightToAllUsers(3, 0x2));
    ASSERT_EQ(r.Errors().size(), 1);
    EXPECT_TRUE(r.Errors().first().contains(QStringLiteral("id 2")));
    const auto users = blocks("uzytkownik");
    EXPECT_EQ(TRightsSupport::word(users[1], 3), 0x2u);
    EXPECT_EQ(TRightsSupport::word(users[3], 3), 0x2u);
    // Padding and new bit are written together: the refused row still has its 40 bytes.
    EXPECT_EQ(users[2].size(), 40);
}

// A right group beyond the 101 words used to write outside the block.
TEST_F(RightsTest, RightGroupOutsideTheBlockWritesNothing)
{
    TRightsSupport r(db());
    const auto before = blocks("aktor");
    // One below the first word, one past the last (100), and one far beyond.
    for (int group : {-1, 101, 1000}) {
        SCOPED_TRACE(group);
        EXPECT_FALSE(r.AddRightToAllActors(group, 1));
        EXPECT_FALSE(r.RemoveRightFromAllUsers(group, 1));
    }
    EXPECT_EQ(blocks("aktor"), before);
}
