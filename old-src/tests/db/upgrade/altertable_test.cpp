/*
 * Runs the alteration pass on station databases in different starting states and checks the
 * columns, settings and user rights it leaves behind. The pass keeps the number of the last
 * finished alteration in the settings, so the tests steer it by writing that counter or by making
 * one alteration fail. Each pass gets a fixed time, which shows whether and when the completion
 * date was written. The last test compares a whole dump before and after, to prove that a new
 * database needs no change.
 */
#include "db/upgrade/dm_000_altertable.h"

#include "admin/uprawnieniasupport.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"
#include "db/upgrade/firmykodykrajow.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;

namespace {

class AlterTableTest : public StationDatabaseTest
{
protected:
    std::unique_ptr<TRegAccess> reg(const QString &root)
    {
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        r->SetDefaultPath(root, false);
        return r;
    }
    // The default of -1 tells a missing counter from a stored one.
    int counter() { return reg(QStringLiteral("\\VELOX"))->ReadInteger(QString(), QStringLiteral("AlterDBVer"), -1); }
    // Names have to be given in lower case, because PostgreSQL folds unquoted names that way and
    // the comparison is exact. A failing query also counts as no column.
    bool hasColumn(const char *table, const char *column)
    {
        SqlQuery q(db(), QStringLiteral("select 1 from information_schema.columns where table_name = :t and column_name = :c"));
        q.bind(QStringLiteral(":t"), QString::fromLatin1(table));
        q.bind(QStringLiteral(":c"), QString::fromLatin1(column));
        return q.exec() && q.next();
    }
    // Makes a new upgrade object for each call, so a second pass has to learn from the database
    // what the first one did. The error text is copied out before that object goes.
    bool pass(const QDateTime &when, QString *error = nullptr)
    {
        TupgAlterTable alter;
        alter.SetDBSession(db());
        const test::ManualClock clock(when);
        alter.SetClock(clock);
        const bool ok = alter.AlterTables();
        if (error)
            *error = alter.ErrorMessage();
        return ok;
    }
    // The table name is put into the text because SQL cannot bind names. A failed query, a missing
    // row and a null column all give an empty array, which callers tell from real rights by its
    // size.
    QByteArray rights(const QString &table, int id)
    {
        SqlQuery q(db(), QStringLiteral("select uprawnienia from %1 where id = :id").arg(table));
        q.bind(QStringLiteral(":id"), id);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0).toByteArray();
    }

    // Two different times, so that the stored date tells which pass wrote it.
    const QDateTime first{QDate(2026, 3, 5), QTime(10, 0)};
    const QDateTime second{QDate(2026, 3, 6), QTime(11, 0)};
};

} // namespace

TEST_F(AlterTableTest, FreshDatabaseGetsAllAlterationsAndASecondPassNone)
{
    QString error;
    ASSERT_TRUE(pass(first, &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(counter(), TupgAlterTable::kMaxVersion);
    EXPECT_EQ(reg(QStringLiteral("\\VELOX"))->ReadDateTime(QString(), QStringLiteral("AlterDBVerData"), {}), first);

    EXPECT_TRUE(hasColumn("kodkreskowy", "kod_emb"));
    EXPECT_TRUE(hasColumn("aktor", "poziomuprawnien"));
    EXPECT_TRUE(hasColumn("dodkontrah", "aplikacja"));
    EXPECT_TRUE(hasColumn("zbiornik", "blokujdostawe"));
    EXPECT_TRUE(hasColumn("nagldokrozch", "stanobcy"));
    EXPECT_EQ(SqlQuery::scalar(db(), QStringLiteral("select count(*) from pg_proc where proname in "
                                                    "('dodajkuponrabatowy', 'barpozzam_insertszt')"))
                  ->toInt(),
              2);

    auto global = reg(QStringLiteral("\\GLOBAL"));
    const QString list = global->ReadString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow"), QString());
    // The built-in list separates its entries with bars and the stored one with line breaks.
    // Counting the parts and looking for leftover bars catches a replacement that was left out or
    // done halfway.
    EXPECT_EQ(list.split(QStringLiteral("\r\n")).size(), 188);
    EXPECT_FALSE(list.contains(QLatin1Char('|')));
    EXPECT_EQ(list, QString(DomyslneKodyKrajow()).replace(QLatin1Char('|'), QStringLiteral("\r\n")));
    EXPECT_EQ(global->ReadInteger(QStringLiteral("VeloxWebService\\DServ"), QStringLiteral("DServListenerPort"), 0), 9002);
    EXPECT_TRUE(global->ReadBool(QStringLiteral("KSEF"), QStringLiteral("VeloxKSEFHubEnabled"), false));
    EXPECT_EQ(global->ReadDateTime(QStringLiteral("KSEF"), QStringLiteral("ExportStartDate"), {}),
              QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    EXPECT_EQ(global->ReadString(QStringLiteral("AutoAktualizacja"), QStringLiteral("AutoUpdatePath"), QString()),
              QStringLiteral("C:\\Vask\\ap"));
    // The counter lives under its own root, not under GLOBAL.
    EXPECT_EQ(global->ReadInteger(QString(), QStringLiteral("AlterDBVer"), -1), -1);

    // A value written "always" by alteration 34 is left alone once the pass is done.
    ASSERT_TRUE(global->WriteString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow"), QStringLiteral("PL;Polska")));
    ASSERT_TRUE(pass(second, &error)) << error.toStdString();
    EXPECT_EQ(global->ReadString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow"), QString()),
              QStringLiteral("PL;Polska"));
    // The date still shows the first pass: a pass that finds the counter at its end writes no
    // date.
    EXPECT_EQ(reg(QStringLiteral("\\VELOX"))->ReadDateTime(QString(), QStringLiteral("AlterDBVerData"), {}), first);
}

TEST_F(AlterTableTest, MissingValuesOnlyAreWrittenAndAlwaysValuesOverwritten)
{
    auto global = reg(QStringLiteral("\\GLOBAL"));
    // The planted values differ from what the pass would write, so the outcome shows the rule
    // used. The port 7000 stays because a value exists, the card setting is forced from true to
    // false, and the EU list is deleted.
    ASSERT_TRUE(global->WriteInteger(QStringLiteral("VeloxWebService\\DServ"), QStringLiteral("DServListenerPort"), 7000));
    ASSERT_TRUE(global->WriteBool(QStringLiteral("WendrakLoyalty"), QStringLiteral("LoyaltyCardForm"), true));
    ASSERT_TRUE(global->WriteString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajowUE"), QStringLiteral("DE")));
    ASSERT_TRUE(pass(first));
    EXPECT_EQ(global->ReadInteger(QStringLiteral("VeloxWebService\\DServ"), QStringLiteral("DServListenerPort"), 0), 7000);
    EXPECT_FALSE(global->ReadBool(QStringLiteral("WendrakLoyalty"), QStringLiteral("LoyaltyCardForm"), true));
    EXPECT_FALSE(global->ValueExists(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajowUE")));
}

TEST_F(AlterTableTest, FailureKeepsTheEarlierAlterationsCountedAndNamesTheFailedOne)
{
    // Writing the country list fails while this trigger is there (on a
    // database whose schema did not bring it).
    ASSERT_TRUE(reg(QStringLiteral("\\GLOBAL"))->DelValue(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow")));
    // The trigger refuses this one name only. Other settings, the pass's counter among them, can
    // still be written, so the alterations before the failing one are recorded.
    exec(QStringLiteral("create function refuse_list() returns trigger language plpgsql as $$ begin "
                        "if new.name = 'KodyKrajow' then raise exception 'zapis odrzucony'; end if; return new; end $$"));
    exec(QStringLiteral("create trigger refuse_list before insert or update on rejestr for each row "
                        "execute function refuse_list()"));
    QString error;
    EXPECT_FALSE(pass(first, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Wersja:0 Maks.Wer:61 Zmiana:34 Opis:"))) << error.toStdString();
    // Alteration 34 failed, so the counter stands at 33, the last one that finished. The next pass
    // goes on with 34 and reaches 61 without repeating the earlier ones.
    EXPECT_EQ(counter(), 33);
    EXPECT_TRUE(hasColumn("kodkreskowy", "kod_emb"));

    exec(QStringLiteral("drop trigger refuse_list on rejestr"));
    EXPECT_TRUE(pass(second, &error)) << error.toStdString();
    EXPECT_EQ(counter(), 61);
    EXPECT_EQ(reg(QStringLiteral("\\VELOX"))->ReadDateTime(QString(), QStringLiteral("AlterDBVerData"), {}), second);
}

TEST_F(AlterTableTest, CounterAtTheEndChangesNothing)
{
    // A new database has the list from its schema: without it, the pass
    // would write it again if it ran alteration 34.
    ASSERT_TRUE(reg(QStringLiteral("\\GLOBAL"))->DelValue(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow")));
    // 70 lies above the highest alteration, 61. The pass must accept such a counter as finished
    // and not lower it to its own maximum.
    ASSERT_TRUE(reg(QStringLiteral("\\VELOX"))->WriteInteger(QString(), QStringLiteral("AlterDBVer"), 70));
    ASSERT_TRUE(pass(first));
    EXPECT_EQ(counter(), 70);
    // The default given is an invalid date, so an invalid result means that no date was stored.
    EXPECT_FALSE(reg(QStringLiteral("\\VELOX"))->ReadDateTime(QString(), QStringLiteral("AlterDBVerData"), {}).isValid());
    EXPECT_FALSE(reg(QStringLiteral("\\GLOBAL"))->ValueExists(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow")));
}

TEST_F(AlterTableTest, RabatyWithBothNamesKeepsBoth)
{
    // The schema already has rabatnazwa, so the table now has both columns. A rename would clash
    // with the existing one, and dropping either would lose its data.
    exec(QStringLiteral("alter table rabaty add nazwa varchar(200)"));
    ASSERT_TRUE(pass(first));
    EXPECT_TRUE(hasColumn("rabaty", "nazwa"));
    EXPECT_TRUE(hasColumn("rabaty", "rabatnazwa"));
}

TEST_F(AlterTableTest, RabatyWithTheOldNameOnlyIsRenamedWhenTheNewOneCouldNotBeAdded)
{
    exec(QStringLiteral("alter table rabaty drop column rabatnazwa"));
    exec(QStringLiteral("alter table rabaty add nazwa varchar(200)"));
    // With the counter at 11 the pass starts at alteration 12, so nothing numbered lower runs and
    // the table has just the old name when the rest begins.
    ASSERT_TRUE(reg(QStringLiteral("\\VELOX"))->WriteInteger(QString(), QStringLiteral("AlterDBVer"), 11));
    ASSERT_TRUE(pass(first));
    EXPECT_FALSE(hasColumn("rabaty", "nazwa"));
    EXPECT_TRUE(hasColumn("rabaty", "rabatnazwa"));
}

TEST_F(AlterTableTest, RightsReachEveryUserAndGroup)
{
    const QByteArray empty(TRightsSupport::kBytes, '\0');
    QByteArray full = empty;
    // Word 12 starts with two bits. The pass has to clear 0x400 and leave 0x1, so 0x401 becomes
    // 0x1; clearing the whole word would fail the check for ID 2.
    TRightsSupport::setWord(full, 12, 0x400 | 0x1);
    for (const char *table : {"uzytkownik", "aktor"}) {
        for (int id : {1, 2, 3}) {
            SqlQuery q(db(), QStringLiteral("insert into %1 (id, uprawnienia) values (:id, :u)").arg(QLatin1String(table)));
            q.bind(QStringLiteral(":id"), id);
            // The three rows cover the possible starting points: ID 1 has all bits zero, ID 2 has
            // every byte zero but those of word 12, and ID 3 has no rights value at all.
            if (id == 3)
                q.bindNull(QStringLiteral(":u"), QMetaType(QMetaType::QByteArray));
            else
                q.bind(QStringLiteral(":u"), QVariant(id == 1 ? empty : full));
            ASSERT_EXEC(q);
        }
    }
    ASSERT_TRUE(pass(first));
    for (const QString &table : {QStringLiteral("uzytkownik"), QStringLiteral("aktor")}) {
        for (int id : {1, 2, 3}) {
            SCOPED_TRACE((table + QString::number(id)).toStdString());
            const QByteArray r = rights(table, id);
            // For ID 3 this shows that the pass made a full-size value out of null. It is a fatal
            // check because the words read below need that length.
            ASSERT_EQ(r.size(), TRightsSupport::kBytes);
            EXPECT_EQ(TRightsSupport::word(r, 27) & 0x2000, 0x2000u);
            EXPECT_EQ(TRightsSupport::word(r, 38) & 0x20, 0x20u);
            EXPECT_EQ(TRightsSupport::word(r, 0) & 0x10000000, 0x10000000u);
            EXPECT_EQ(TRightsSupport::word(r, 12), id == 2 ? 0x1u : 0x0u);
        }
    }
}

namespace {

// Every settings entry with its path from the root, kind, type and value.
const char *const kSettingsTree = R"SQL(
with recursive t (id, path) as (
  select id, name::text from rejestr where parentkeyid = 0
  union all
  select r.id, t.path || '\' || r.name from rejestr r join t on r.parentkeyid = t.id
)
select t.path, r.keytype, coalesce(r.datatype, '-'), coalesce(r.datai, 0), coalesce(r.dataf, 0),
       coalesce(to_char(r.datad, 'YYYY-MM-DD HH24:MI:SS'), '-'), coalesce(r.datal, 0), coalesce(r.datas, '-'),
       coalesce(encode(r.datab, 'hex'), '-'), coalesce(r.komentarz, '-'), r.securitylevel
  from t join rejestr r on r.id = t.id
 where upper(t.path) not in ('VELOX\ALTERDBVER', 'VELOX\ALTERDBVERDATA')
 order by t.path, r.keytype
)SQL";

} // namespace

// The start's pass finds everything it makes in a new database already: the
// structure and the settings are those of a database after its first start,
// but for the pass's own counter.
TEST_F(AlterTableTest, ANewDatabaseIsOneAfterItsFirstStart)
{
    // Both dumps are taken before the pass, as there would be nothing to compare with afterwards.
    const std::string structure = schemaDump(database().name());
    const std::string settings = rows(kSettingsTree);
    // A failing query comes back as text beginning with an error mark. Without this check the same
    // error before and after would compare equal and the test would pass.
    ASSERT_EQ(settings.find("error:"), std::string::npos) << settings;
    // Looks for one known table and, below, one known setting, so that two empty or cut-off dumps
    // cannot pass as equal.
    EXPECT_NE(structure.find("CREATE TABLE public.journalentryfp"), std::string::npos);
    EXPECT_NE(settings.find("GLOBAL\\KSEF\\KSEFUrl V S"), std::string::npos);

    QString error;
    ASSERT_TRUE(pass(first, &error)) << error.toStdString();
    EXPECT_EQ(counter(), TupgAlterTable::kMaxVersion);
    EXPECT_EQ(schemaDump(database().name()), structure);
    EXPECT_EQ(rows(kSettingsTree), settings);
}
