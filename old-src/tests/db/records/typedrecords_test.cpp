// Records go to accessors of their own type only, and are copied as objects:
// by assignment, never as bytes.

#include "db/records/odausers.h"
#include "db/records/odavat.h"
#include "db/records/vxldbaccess.h"

#include <QString>

#include <gtest/gtest.h>

namespace vask::db {
namespace {

// A record with a text: copied as bytes its text would be shared without
// being counted.
struct TextRec
{
    qint32 ID = 0;
    qint32 Key = 0; // key 0 of the base comparison
    QString Name;
};

class TextList : public TSortedPtrCollection
{
public:
    TextList() : TSortedPtrCollection(10, 10) {}
    int Compare(void *a, void *b) const override
    {
        const int x = static_cast<TextRec *>(a)->Key, y = static_cast<TextRec *>(b)->Key;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    void DisposeItem(void *item) override { delete static_cast<TextRec *>(item); }
};

using TextCollection = TRecordCollection<TextRec>;

TextRec textRec(int key, const QString &name)
{
    TextRec r;
    r.Key = key;
    r.Name = name;
    return r;
}

OldObjectPtr<TextCollection> newTextCollection()
{
    OldObjectPtr<TextCollection> c(new TextCollection(new TextList(), true));
    if (!c->Build())
        c.reset();
    return c;
}

TEST(RecordCopies, CollectionCopiesRecordsWithTextsByAssignment)
{
    auto c = newTextCollection();
    ASSERT_TRUE(c);
    TextRec a = textRec(1, QString(40, u'a'));
    ASSERT_EQ(c->Insert(&a), DBStatus::Ok);
    // Changed in place, the caller's text must not change the element.
    a.Name[0] = u'X';
    TextRec changed = textRec(1, QStringLiteral("zmieniony"));
    ASSERT_EQ(c->Update(&changed), DBStatus::Ok);
    changed.Name.clear();

    TextRec read;
    ASSERT_EQ(c->GetFirst(&read, 0), DBStatus::Ok);
    EXPECT_EQ(read.Name, QStringLiteral("zmieniony"));
    TextRec probe = textRec(1, QString());
    ASSERT_EQ(c->GetEqual(&probe, 0), DBStatus::Ok);
    EXPECT_EQ(probe.Name, QStringLiteral("zmieniony"));
    probe.Name[0] = u'Z';
    ASSERT_EQ(c->GetFirst(&read, 0), DBStatus::Ok);
    EXPECT_EQ(read.Name, QStringLiteral("zmieniony"));
}

TEST(RecordCopies, NewRecordsOfATypedAccessorAreObjectsOfItsType)
{
    TAktorDAccess access;
    void *buffer = nullptr;
    ASSERT_TRUE(access.AllocRecord(buffer));
    auto *rec = static_cast<TRecAktor *>(buffer);
    EXPECT_EQ(rec->ID, 0);
    EXPECT_TRUE(rec->Nazwa.isEmpty());
    rec->Nazwa = QStringLiteral("Kierownicy stacji");
    access.FreeRecord(buffer);
    EXPECT_EQ(buffer, nullptr);
}

// What a typed record pointer of another type gets from an accessor held as
// a plain TVxlDBAccess: refused before anything is done; a build with
// assertions stops there.
struct WrongRecordCase
{
    const char *name;
    std::function<qint16(TVxlDBAccess &, TRecAktor &)> call;
};

std::vector<WrongRecordCase> wrongRecordCases()
{
    return {
        {"GetEqual", [](TVxlDBAccess &a, TRecAktor &r) { return a.GetEqual(&r, 0); }},
        {"GetFirst", [](TVxlDBAccess &a, TRecAktor &r) { return a.GetFirst(&r, 0); }},
        {"GetNext", [](TVxlDBAccess &a, TRecAktor &r) { return a.GetNext(&r, 0); }},
        {"FreeAccess", [](TVxlDBAccess &a, TRecAktor &r) { return a.FreeAccess(DBOp::GetGreaterOrEqual, &r, 0); }},
        {"Insert", [](TVxlDBAccess &a, TRecAktor &r) { return a.Insert(&r); }},
        {"Update", [](TVxlDBAccess &a, TRecAktor &r) { return a.Update(&r); }},
        {"Delete", [](TVxlDBAccess &a, TRecAktor &r) { return a.Delete(&r); }},
    };
}

TEST(RecordTypesDeathTest, ARecordOfAnotherTypeIsRefusedWhenTheProgramRuns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An accessor of VAT rates with no table: a record that got through the
    // check would reach the missing table and crash, not answer a status.
    TVATDAccess vat;
    auto texts = newTextCollection();
    ASSERT_TRUE(texts);
    const std::pair<const char *, TVxlDBAccess *> accessors[] = {{"VAT rates", &vat}, {"texts", texts.get()}};
    for (const auto &[accessorName, access] : accessors) {
        for (const WrongRecordCase &c : wrongRecordCases()) {
            SCOPED_TRACE(std::string(c.name) + " on " + accessorName);
            TRecAktor wrong;
            wrong.ID = 5;
            wrong.Nazwa = QStringLiteral("obcy");
#ifdef NDEBUG
            EXPECT_EQ(c.call(*access, wrong), DBStatus::WrongRecord);
            EXPECT_EQ(access->Status, DBStatus::WrongRecord);
            EXPECT_EQ(wrong.ID, 5);
            EXPECT_EQ(wrong.Nazwa, QStringLiteral("obcy"));
#else
            EXPECT_DEATH(c.call(*access, wrong), "record of another type");
#endif
        }
    }
    // The own record type passes the check.
    TextRec own = textRec(3, QStringLiteral("swój"));
    TVxlDBAccess *base = texts.get();
    EXPECT_EQ(base->Insert(&own), DBStatus::Ok);
    EXPECT_EQ(base->GetFirst(&own, 0), DBStatus::Ok);
}

// The statements a description makes name its own columns and take the
// table name only as a plain identifier: the name is written into the text.
TEST(RowMapper, StatementsNameTheDescribedColumnsAndRefuseATableNameThatIsNoIdentifier)
{
    const auto &desc = TVATDAccess::Desc();
    EXPECT_EQ(desc.selectList(), QStringLiteral("ID, Aktywna, Wartosc, Symbol, Kod"));
    EXPECT_EQ(desc.insertStatement(QStringLiteral("vat")),
              QStringLiteral("insert into vat (ID, Aktywna, Wartosc, Symbol, Kod) values (:id, :aktywna, :wartosc, "
                             ":symbol, :kod) returning ID, Aktywna, Wartosc, Symbol, Kod"));
    EXPECT_EQ(desc.insertOnlyStatement(QStringLiteral("vat")),
              QStringLiteral("insert into vat (ID, Aktywna, Wartosc, Symbol, Kod) values (:id, :aktywna, :wartosc, "
                             ":symbol, :kod)"));
    EXPECT_EQ(desc.updateStatement(QStringLiteral("VAT")),
              QStringLiteral("update VAT set Aktywna = :aktywna, Wartosc = :wartosc, Symbol = :symbol, Kod = :kod "
                             "where ID = :id"));
    // A field mapped to no column is in no statement.
    EXPECT_EQ(TAktorDAccess::Desc().selectList(), QStringLiteral("ID, Nazwa, Uprawnienia, Aktywny"));

    for (const char *bad : {"vat; drop table vat", "\"vat\"", "", "1vat", "vat v", "public.vat"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(desc.insertStatement(QString::fromUtf8(bad)), AccessError);
        EXPECT_THROW(desc.insertOnlyStatement(QString::fromUtf8(bad)), AccessError);
        EXPECT_THROW(desc.updateStatement(QString::fromUtf8(bad)), AccessError);
    }
}

} // namespace
} // namespace vask::db
