/*
 * Runs the access classes of the AKTOR, UZYTKOWNIK, LOG and SEMAFORY tables against a station
 * database. Rows are often written with plain SQL and read through the access class, or the other
 * way round, so an error made alike in reading and writing cannot hide. The tests cover the binary
 * rights block, flags, empty dates, key columns with their values, and texts of limited length.
 * Access objects come from accessTo, while the fixture keeps the table components they work on.
 */
#include "db/records/odasemafory.h"
#include "db/records/odausers.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace vask::db {
namespace {

// The user, group, login-log and lock tables of a station database.
class UserTablesTest : public test::StationDatabaseTest
{
protected:
    // Opens a table and attaches a new access object to it. Init is only an EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    template <class T>
    OldObjectPtr<T> accessTo(const char *table)
    {
        // The access object gets a plain pointer, so the component is owned by the fixture and
        // outlives the access objects local to a test. The unique_ptr keeps its address fixed when
        // the vector grows.
        tables.push_back(std::make_unique<TOraTable>(db(), QString::fromUtf8(table)));
        OldObjectPtr<T> a(new T());
        EXPECT_TRUE(a->Init(tables.back().get()));
        return a;
    }

    void storeRights(int id, const QByteArray &bytes)
    {
        SqlQuery q(db(), QStringLiteral("insert into aktor (id, nazwa, uprawnienia, aktywny) values (:id, 'g', :u, 1)"));
        q.bind(QStringLiteral(":id"), id);
        // QByteArray() is null and is stored as SQL NULL, while QByteArray("") is an empty block;
        // the two must stay separate cases here.
        if (bytes.isNull())
            q.bindNull(QStringLiteral(":u"), QMetaType::fromType<QByteArray>());
        else
            q.bind(QStringLiteral(":u"), QVariant(bytes));
        ASSERT_EXEC(q);
    }

    std::vector<std::unique_ptr<TOraTable>> tables;
};

QByteArray countingBytes(int n)
{
    QByteArray b(n, '\0');
    // Only the low byte of each four-byte word is set, and it comes first: 40 bytes give words 1
    // to 10. The 500-byte block ends with 125, which still fits a signed char.
    for (int i = 0; i < n; ++i)
        b[i] = char(i % 4 == 0 ? (i / 4 + 1) : 0); // word k holds k + 1
    return b;
}

TEST_F(UserTablesTest, RightsBlockReadsTheFirst404BytesOverZeroWords)
{
    auto aktor = accessTo<TAktorDAccess>("AKTOR");
    struct Row
    {
        const char *name;
        QByteArray bytes;
        int wordsSet;
    };
    // 404 bytes are 101 words of four bytes. A wordsSet of -1 marks the row whose only check is
    // word 0.
    const Row rows[] = {
        {"40 bytes set ten words", countingBytes(40), 10},
        {"500 bytes are cut at 404", countingBytes(500), 101},
        {"an empty block leaves all words 0", QByteArray(""), 0},
        {"a NULL block leaves all words 0", QByteArray(), 0},
        {"two bytes fill the low half of word 0", QByteArray("\x01\x02", 2), -1},
    };
    int id = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        storeRights(++id, row.bytes);
        TRecAktor r;
        // Filled with 77 beforehand, so a word that the read skipped would show up instead of
        // passing as 0. UsersCount is spoiled in the same way.
        r.Uprawnienia.fill(77);
        r.UsersCount = 9;
        r.ID = id;
        ASSERT_EQ(aktor->GetEqual(&r, 0), DBStatus::Ok);
        EXPECT_EQ(r.UsersCount, 0);
        if (row.wordsSet < 0) {
            // Byte 0x01 is the low one and 0x02 the next, so the word is 0x0201 and its upper half
            // is 0.
            EXPECT_EQ(r.Uprawnienia[0], 0x0201);
            continue;
        }
        for (int w = 0; w < RightsWordCount; ++w)
            ASSERT_EQ(r.Uprawnienia[size_t(w)], w < row.wordsSet ? w + 1 : 0) << "word " << w;
    }
}

TEST_F(UserTablesTest, RightsBlockIsWrittenAs404LittleEndianBytes)
{
    auto aktor = accessTo<TAktorDAccess>("AKTOR");
    TRecAktor r;
    r.Nazwa = "Kasjerzy";
    // Four different bytes reveal the byte order: stored low byte first they read 01 02 03 04.
    // Word 100 is the last one, so its -1 must fill the final four bytes.
    r.Uprawnienia[0] = 0x04030201;
    r.Uprawnienia[100] = -1;
    r.Aktywny = true;
    ASSERT_EQ(aktor->Insert(&r), DBStatus::Ok);
    // Insert has put the new row's ID into the record, which is how the row is found again.
    const auto stored = SqlQuery::scalar(db(), QStringLiteral("select uprawnienia from aktor where id = :id"),
                                         {{QStringLiteral(":id"), r.ID}});
    ASSERT_TRUE(stored);
    const QByteArray bytes = stored->toByteArray();
    ASSERT_EQ(bytes.size(), 404);
    EXPECT_EQ(bytes.left(4), QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(bytes.right(4), QByteArray("\xff\xff\xff\xff", 4));
    EXPECT_EQ(SqlQuery::scalar(db(), QStringLiteral("select aktywny from aktor where id = :id"),
                               {{QStringLiteral(":id"), r.ID}})->toInt(), 1);
}

TEST_F(UserTablesTest, BooleansReadExactlyOneOrNotZeroAsTheTableSays)
{
    // The value 2 separates the two rules: a group is active only when the column is exactly 1, a
    // user whenever it is not 0. NULL reads as inactive for a group.
    exec(QStringLiteral("insert into aktor (id, nazwa, aktywny) values (1, 'a', 2), (2, 'b', 1), (3, 'c', null)"));
    exec(QStringLiteral("insert into uzytkownik (id, identyfikator, aktywny) values (1, 'a', 2), (2, 'b', 0)"));
    auto aktor = accessTo<TAktorDAccess>("AKTOR");
    auto users = accessTo<TUzytkownikDAccess>("UZYTKOWNIK");
    const std::pair<int, bool> groups[] = {{1, false}, {2, true}, {3, false}};
    for (auto [id, expected] : groups) {
        SCOPED_TRACE(id);
        TRecAktor r;
        r.ID = id;
        ASSERT_EQ(aktor->GetEqual(&r, 0), DBStatus::Ok);
        EXPECT_EQ(r.Aktywny, expected);
    }
    const std::pair<int, bool> people[] = {{1, true}, {2, false}};
    for (auto [id, expected] : people) {
        SCOPED_TRACE(id);
        TRecUzytkownik u;
        u.ID = id;
        ASSERT_EQ(users->GetEqual(&u, 0), DBStatus::Ok);
        EXPECT_EQ(u.Aktywny, expected);
    }
}

TEST_F(UserTablesTest, UnknownKeyNumbersRaiseTheTablesMessageAndKeepTheKeyValues)
{
    auto aktor = accessTo<TAktorDAccess>("AKTOR");
    auto users = accessTo<TUzytkownikDAccess>("UZYTKOWNIK");
    auto log = accessTo<TLogDAccess>("LOG");
    auto locks = accessTo<TSemaforyDAccess>("SEMAFORY");
    struct Row
    {
        TOracleDAccess *access;
        int key;
        const char *message;
    };
    const Row rows[] = {
        {aktor.get(), 3, "Klucz 3 nie zdefiniowany dla tabeli Aktor"},
        {aktor.get(), 2, "Klucz 2 nie zdefiniowany dla tabeli Aktor"},
        {users.get(), 1, "Klucz 1 nie zdefiniowany dla tabeli Uzytkownik"},
        {log.get(), 2, "Klucz 2 nie zdefiniowany dla tabeli Log"},
        {locks.get(), 1, "Klucz 1 nie zdefiniowany dla tabeli Semafory"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.message);
        // Set beforehand so that the check after the exception proves SetKey changed nothing
        // before it threw.
        row.access->KeyFields = QStringLiteral("ID");
        try {
            row.access->SetKey(row.key);
            ADD_FAILURE() << "no exception";
        } catch (const AccessError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(row.message));
        }
        EXPECT_EQ(row.access->KeyFields, QStringLiteral("ID"));
        row.access->KeyValues = {QVariant(42)};
        TRecAktor any;
        TRecUzytkownik anyUser;
        TRecLog anyLog;
        TRecSemafory anyLock;
        // SetKeyValues takes an untyped pointer, so the record has to be chosen to match the
        // access class by hand.
        const void *rec = row.access == aktor.get() ? static_cast<const void *>(&any)
            : row.access == users.get()             ? static_cast<const void *>(&anyUser)
            : row.access == log.get()               ? static_cast<const void *>(&anyLog)
                                                    : static_cast<const void *>(&anyLock);
        // Unlike SetKey, this call does not throw for an unknown key; it leaves the earlier
        // values, here 42, in place.
        row.access->SetKeyValues(rec, row.key);
        EXPECT_EQ(row.access->KeyValues, QVariantList{QVariant(42)});
    }
}

TEST_F(UserTablesTest, KeyValuesFollowTheColumnListInOrderAndWidth)
{
    auto log = accessTo<TLogDAccess>("LOG");
    auto locks = accessTo<TSemaforyDAccess>("SEMAFORY");

    TRecSemafory lock;
    lock.TableId = 7;
    lock.RekordID = 1234;
    locks->SetKey(5);
    EXPECT_EQ(locks->KeyFields, QStringLiteral("TableID;RekordID"));
    locks->SetKeyValues(&lock, 5);
    ASSERT_EQ(locks->KeyValues.size(), 2);
    EXPECT_EQ(locks->KeyValues[0].toInt(), 7);
    EXPECT_EQ(locks->KeyValues[1].toInt(), 1234);

    TRecLog entry;
    // 65535 does not fit a signed 16-bit number; passed through one it would come out as -1.
    entry.WorkstID = 65535;
    log->SetKeyValues(&entry, 6);
    ASSERT_EQ(log->KeyValues.size(), 1);
    EXPECT_EQ(log->KeyValues[0].toLongLong(), 65535);

    entry.LogInData = TData{5, 3, 2024};
    entry.LogInCzas = TCzas{50, 7, 30, 14};
    log->SetKeyValues(&entry, 4);
    // Kept as a copy, because the next call replaces KeyValues. Keys 4 and 7 must agree in values
    // and in columns.
    const QVariantList four = log->KeyValues;
    log->SetKeyValues(&entry, 7);
    EXPECT_EQ(log->KeyValues, four);
    log->SetKey(4);
    const QString fourColumns = log->KeyFields;
    log->SetKey(7);
    EXPECT_EQ(log->KeyFields, fourColumns);
    // Date and time travel as one value, and the 50 hundredths become 500 milliseconds.
    EXPECT_EQ(four.value(0).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 7, 500)));
}

TEST_F(UserTablesTest, DatesAndTimesGoThroughOneColumnAndEmptyDatesAsTheZeroDate)
{
    auto log = accessTo<TLogDAccess>("LOG");
    TRecLog entry;
    entry.UserID = 3;
    entry.LogInData = TData{5, 3, 2024};
    entry.LogInCzas = TCzas{50, 7, 30, 14};
    entry.WorkstID = 65535;
    ASSERT_EQ(log->Insert(&entry), DBStatus::Ok);
    // Read with SQL, so the stored form is checked without the record reader. The logout date was
    // never set and is stored as 30 December 1899 at midnight, not as NULL.
    EXPECT_EQ(SqlQuery::scalar(db(), QStringLiteral("select to_char(logindata, 'YYYY-MM-DD HH24:MI:SS.MS') || ' ' || "
                                                     "to_char(logoutdata, 'YYYY-MM-DD HH24:MI') || ' ' || workstid from log"))
                  ->toString(),
              QStringLiteral("2024-03-05 14:30:07.500 1899-12-30 00:00 65535"));
    // Insert hands back the row as stored, so the empty date has turned into the zero date in the
    // caller's record too.
    EXPECT_EQ(entry.LogOutData, (TData{30, 12, 1899}));
    EXPECT_EQ(entry.WorkstID, 65535);

    TRecLog found;
    found.LogInData = TData{5, 3, 2024};
    found.LogInCzas = TCzas{50, 7, 30, 14};
    ASSERT_EQ(log->GetEqual(&found, 7), DBStatus::Ok);
    EXPECT_EQ(found.ID, entry.ID);
    found.WorkstID = 65535;
    ASSERT_EQ(log->GetEqual(&found, 6), DBStatus::Ok);
    EXPECT_EQ(found.ID, entry.ID);

    exec(QStringLiteral("insert into uzytkownik (id) values (50)"));
    auto users = accessTo<TUzytkownikDAccess>("UZYTKOWNIK");
    TRecUzytkownik u;
    u.ID = 50;
    // Values left over from earlier use must not survive: NULL columns overwrite them with an
    // empty text and 0.
    u.LogName = "keep";
    u.KasaID = 8;
    ASSERT_EQ(users->GetEqual(&u, 0), DBStatus::Ok);
    EXPECT_EQ(u.DataDef, (TData{30, 12, 1899})) << "a NULL date reads as 30 December 1899";
    EXPECT_TRUE(u.LogName.isEmpty());
    EXPECT_EQ(u.KasaID, 0);
}

TEST_F(UserTablesTest, UserRecordRoundTripsEveryColumn)
{
    auto users = accessTo<TUzytkownikDAccess>("UZYTKOWNIK");
    TRecUzytkownik u;
    u.Aktywny = true;
    u.LogName = "jkowalski";
    u.Imie = "Jan";
    // Polish letters check that the text survives the way to the database and back.
    u.Nazwisko = "Kowalski-Żółć";
    u.ActorID = 4;
    u.DataDef = TData{1, 2, 2020};
    u.DataHasla = TData{29, 2, 2024};
    u.Haslo = "$hash$";
    u.Miejscowosc = "Łódź";
    u.KodPoczt = "90-001";
    u.UlicaNumer = "Piotrkowska 1";
    u.Telefon = "123";
    u.Pesel = "80010112345";
    u.NIP = "111-222-33-44";
    u.Uprawnienia[5] = 31;
    u.NrKasjera = QStringLiteral("K7");
    u.KontoGotowka = "100";
    u.KontoKredyt = "200";
    u.KasaID = 2;
    ASSERT_EQ(users->Insert(&u), DBStatus::Ok);
    TRecUzytkownik back;
    // Key 2 searches by login name, so the record needs no ID.
    back.LogName = "jkowalski";
    ASSERT_EQ(users->GetEqual(&back, 2), DBStatus::Ok);
    EXPECT_EQ(back.ID, u.ID);
    EXPECT_EQ(back.Nazwisko, QStringLiteral("Kowalski-Żółć"));
    EXPECT_EQ(back.Miejscowosc, QStringLiteral("Łódź"));
    EXPECT_EQ(back.UlicaNumer, QStringLiteral("Piotrkowska 1"));
    EXPECT_EQ(back.DataHasla, (TData{29, 2, 2024}));
    // Never set above, so it comes back as the zero date.
    EXPECT_EQ(back.DataUsun, (TData{30, 12, 1899}));
    EXPECT_EQ(back.Uprawnienia, u.Uprawnienia);
    EXPECT_EQ(back.NrKasjera, QStringLiteral("K7"));
    EXPECT_EQ(back.KasaID, 2);
    EXPECT_TRUE(back.Aktywny);
}

TEST_F(UserTablesTest, OneByteTextsKeepTheCodePagesCharactersOnly)
{
    EXPECT_EQ(FitOneByteText(QStringLiteral("Zażółć gęślą"), 20), QStringLiteral("Zażółć gęślą"));
    // A character outside the code page becomes a question mark, one for one, so the length does
    // not change.
    EXPECT_EQ(FitOneByteText(QStringLiteral("a☃b"), 20), QStringLiteral("a?b"));
    EXPECT_EQ(FitOneByteText(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    // The field type cuts on assignment, without a call to FitOneByteText.
    TText<3> t = "abcdef";
    EXPECT_EQ(t.size(), 3);
}

} // namespace
} // namespace vask::db
