/*
 * Checks the rules applied when a contractor is saved: name and NIP, uniqueness of credit
 * customers, logo numbers and the export date. Contractors under test are built in memory through
 * a storage access laid over the test session, then compared with rows that plain SQL put into the
 * same database. Which rules apply depends on the station kind set on the object and on switches
 * in the global settings, so each test sets these before calling a check. Logo numbering also
 * writes its last number back to the settings, which makes the order of calls matter.
 */
#include "contractors/ekontrahent.h"
#include "contractors/logopirum.h"

#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"
#include "settingsfixture.h"
#include "support/builders.h"

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

class EKontrahentTest : public test::ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        // If attaching fails, SetUp stops here and access stays null, so the test body doesn't
        // run.
        ASSERT_TRUE(manager.Attach(db()));
        access = std::make_unique<db::TManagerStorageAccess>(&manager);
    }
    void TearDown() override
    {
        // Released before the base class tears down, while the manager and the session under it
        // still exist.
        access.reset();
        ContractorSettingsTest::TearDown();
    }
    // A new contractor (not stored) with the given data.
    OldObjectPtr<TeKontrahent> nowy(const QString &nazwa, const QString &nip, int rodzaj, int typ,
                                    const QString &kod = QString(), const QString &regon = QString())
    {
        // Dereferences access, so this helper works only after a complete SetUp.
        OldObjectPtr<TeKontrahent> k(new TeKontrahent(*access));
        // InitNew comes first and the test's values are written afterwards, so that they are the
        // ones the checks see.
        k->InitNew();
        k->Rec->Nazwa = nazwa;
        k->Rec->NIP = nip;
        k->Rec->Rodzaj = qint16(rodzaj);
        k->Rec->TypOdbiorcy = qint16(typ);
        k->Rec->KodPoczt = kod;
        k->Rec->REGON = regon;
        return k;
    }
    // Declared before access, which holds a pointer to it. Members are destroyed in reverse order,
    // so the pointer never outlives the manager.
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> access;
};

// An untouched input mask, in either grouping, counts as no NIP at all. A name made only of spaces
// is as invalid as an empty one.
TEST_F(EKontrahentTest, NameAndNipRules)
{
    struct Case
    {
        const char *name;
        const char *nazwa;
        const char *nip;
        bool ok;
        const char *msg;
    } cases[] = {
        {"untouched mask", "Firma", "xxx-xxx-xx-xx", true, ""},
        {"second mask", "Firma", "xxx-xx-xx-xxx", true, ""},
        {"no NIP", "Firma", "", true, ""},
        {"blank name", "   ", "", false, "Nieprawidłowa nazwa odbiorcy!"},
        {"empty name", "", "xxx-xxx-xx-xx", false, "Nieprawidłowa nazwa odbiorcy!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto k = nowy(QString::fromUtf8(c.nazwa), QString::fromUtf8(c.nip), 2, 2);
        k->RodzajStacji = 2;
        // The old text proves that the check also resets the message when the data is right, and
        // doesn't merely fill it on an error.
        QString msg = QStringLiteral("stale");
        EXPECT_EQ(k->SprawdzDane(msg), c.ok);
        EXPECT_EQ(msg, QString::fromUtf8(c.msg));
    }
}

// The same data can pass or fail depending on the station kind and the customer type, and the
// stored contractor 7 supplies the clash.
TEST_F(EKontrahentTest, CreditCustomerRulesDependOnTheStationKind)
{
    // Another contractor, of another kind, with the same NIP, an empty REGON
    // and the same postal code.
    test::addContractor(db(), {.ID = 7, .Nazwa = "Inny", .NIP = "5270103391", .KodPoczt = "00-001", .Rodzaj = 1,
                               .TypOdbiorcy = 1});
    const QString unikalny = QStringLiteral("Odbiorca Kredytowany musi posiadać unikalny NIP lub Regon !!!");
    const QString brak = QStringLiteral("Odbiorca Kredytowany lub Terminowy  musi posiadać NIP i kod pocztowy!!!");
    // At kind 2 type 2 is refused when NIP and REGON both match, an empty REGON matching an empty
    // one. A different REGON is enough to pass, and type 4 isn't held to the rule. At kind 0 the
    // NIP and the postal code are required even of type 1, and the pair must be new: 00-001
    // clashes with contractor 7, while 00-002 passes.
    struct Case
    {
        const char *name;
        int station;
        int typ;
        const char *nip;
        const char *kod;
        const char *regon;
        bool ok;
        QString msg;
    } cases[] = {
        {"kind 2, credit, same NIP and empty REGON", 2, 2, "5270103391", "", "", false, unikalny},
        {"kind 2, term customer passes", 2, 4, "5270103391", "", "", true, {}},
        {"kind 2, credit with another REGON", 2, 2, "5270103391", "", "123456785", true, {}},
        {"kind 0, nothing, individual", 0, 1, "", "", "", false, brak},
        {"kind 0, nothing, credit", 0, 2, "", "", "", false, brak},
        {"kind 0, credit, same NIP and code", 0, 2, "5270103391", "00-001", "", false,
         QStringLiteral("W systemie istnieje Odbiorca Kredytowany lub Terminowy posiadający wpisany NIP i kod pocztowy!!!")},
        {"kind 0, credit, another code", 0, 4, "5270103391", "00-002", "", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto k = nowy(QStringLiteral("Firma"), QString::fromUtf8(c.nip), 2, c.typ, QString::fromUtf8(c.kod),
                      QString::fromUtf8(c.regon));
        // Set after the object is built, because the check picks its rule from this field.
        k->RodzajStacji = quint8(c.station);
        QString msg;
        EXPECT_EQ(k->SprawdzKredytowanego(msg), c.ok);
        EXPECT_EQ(msg, c.msg);
    }

    // At kind 1 the save check lets a duplicate credit customer pass; the
    // question is the browser's.
    auto k = nowy(QStringLiteral("Firma"), QStringLiteral("5270103391"), 2, 2, QStringLiteral("00-001"));
    // The NIP and the postal code both equal those of contractor 7, so the record is a true
    // duplicate at this kind too.
    k->RodzajStacji = 1;
    QString msg;
    EXPECT_TRUE(k->SprawdzDane(msg));
    EXPECT_TRUE(msg.isEmpty());
    // Nothing but the station kind changes, and the same record is now refused.
    k->RodzajStacji = 0;
    EXPECT_FALSE(k->SprawdzDane(msg));
}

TEST_F(EKontrahentTest, UniquenessCountsMatchEmptyOnlyWithEmpty)
{
    // One REGON is null and one is an empty string, because both must count as empty. The last row
    // has the opposite gap, a REGON without a NIP.
    exec(QStringLiteral("insert into kontrahent (id, nazwa, nip, regon, rodzaj, typodbiorcy) values "
                        "(1, 'A', '111', null, 2, 2), (2, 'B', '222', '', 1, 1), (3, 'C', null, 'R', 2, 2)"));
    TdmEKontrah dm(db());
    // The identifier 0 belongs to no stored row, so nothing is left out of the comparison.
    EXPECT_FALSE(dm.IsUnique(0, QStringLiteral("111"), QString(), true));
    EXPECT_TRUE(dm.IsUnique(1, QStringLiteral("111"), QString(), true)) << "the contractor itself";
    // A shared NIP alone is no clash: row 1 has no REGON, and the X given here doesn't match that.
    EXPECT_TRUE(dm.IsUnique(0, QStringLiteral("111"), QStringLiteral("X"), true));
    EXPECT_FALSE(dm.IsUnique(0, QStringLiteral("222"), QString(), true));
    EXPECT_TRUE(dm.IsUnique(0, QStringLiteral("222"), QString(), false)) << "not a credit customer";
    // Even with the flag off, a shared REGON is refused when both NIPs are empty, as row 3 shows.
    EXPECT_FALSE(dm.IsUnique(0, QString(), QStringLiteral("R"), false));
    // The quote must arrive as plain data. Read as SQL, the condition would match every row and
    // the answer would turn false.
    EXPECT_TRUE(dm.IsUnique(0, QStringLiteral("' or 1=1 --"), QString(), true));
    // This variant compares the postal code in place of the REGON. The rows have none, so 00-001
    // differs from them and an empty code matches.
    EXPECT_TRUE(dm.IsUniqueZELTO(0, QStringLiteral("111"), QStringLiteral("00-001"), true));
    EXPECT_FALSE(dm.IsUniqueZELTO(0, QStringLiteral("111"), QString(), true));
}

TEST_F(EKontrahentTest, LogoIsComparedExactlyAndGeneratedOnlyWhenSwitchedOn)
{
    exec(QStringLiteral("insert into kontrahent (id, nazwa, logo) values (1, 'A', '12')"));
    auto k = nowy(QStringLiteral("B"), QString(), 2, 1);
    EXPECT_FALSE(k->CzyLogoUnikalne(QStringLiteral("12"), 2));
    // A trailing space makes a different logo, as nothing is trimmed in this comparison.
    EXPECT_TRUE(k->CzyLogoUnikalne(QStringLiteral("12 "), 2));
    // The second argument matters: the logo refused with 2 is accepted with 1.
    EXPECT_TRUE(k->CzyLogoUnikalne(QStringLiteral("12"), 1));
    // An empty logo is no clash, so contractors may go without one.
    EXPECT_TRUE(k->CzyLogoUnikalne(QString(), 2));

    global().WriteBool(QStringLiteral("Kontrahenci"), QStringLiteral("GenerujLogo"), false);
    QString logo = QStringLiteral("stale");
    // With the switch off the call still clears the caller's text, so an old value can't pass for
    // a new number.
    k->NadajLogo(logo);
    EXPECT_TRUE(logo.isEmpty());
    // No counter may appear either, or a number would be used up while numbering is off.
    EXPECT_FALSE(global().ValueExists(QStringLiteral("Kontrahenci"), QStringLiteral("LastLogo")));

    global().WriteBool(QStringLiteral("Kontrahenci"), QStringLiteral("GenerujLogo"), true);
    k->NadajLogo(logo);
    // No last number is stored yet, but logo 12 is taken, so the next one is 13, and it is
    // remembered for the following call.
    EXPECT_EQ(logo, QStringLiteral("13"));
    EXPECT_EQ(global().ReadInteger(QStringLiteral("Kontrahenci"), QStringLiteral("LastLogo"), 0), 13);
}

TEST_F(EKontrahentTest, SavesStampTheExportDate)
{
    auto k = nowy(QStringLiteral("Firma"), QString(), 2, 1);
    // This date must not reach the table: an insert replaces it with a fixed one far in the
    // future.
    k->Rec->Data = QDateTime(QDate(2020, 5, 5), QTime(10, 0));
    ASSERT_EQ(k->InsertNew(), db::DBStatus::Ok) << k->LastError().toStdString();
    // The identifier is assigned by the insert, so it can be read only after that has succeeded.
    const qint32 id = k->ID;
    EXPECT_EQ(rows(QStringLiteral("select data from kontrahent where id = %1").arg(id)), "2080-01-01T00:00:00.000");

    // Switch off: the update keeps Data as the record holds it.
    k->Rec->Data = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7));
    ASSERT_EQ(k->Update(), db::DBStatus::Ok) << k->LastError().toStdString();
    EXPECT_EQ(rows(QStringLiteral("select data from kontrahent where id = %1").arg(id)), "2021-03-04T05:06:07.000");

    global().WriteBool(QStringLiteral("DoCentrali"), QStringLiteral("Kontrahenci"), true);
    global().WriteDateTime(QStringLiteral("DoCentrali"), QStringLiteral("ExpOstatniKontrah"),
                           QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    ASSERT_EQ(k->Update(), db::DBStatus::Ok) << k->LastError().toStdString();
    // With the switch on, the record's own date gives way to the last export time plus one second:
    // 03:04:05 becomes 03:04:06, strictly later than that export.
    EXPECT_EQ(rows(QStringLiteral("select data from kontrahent where id = %1").arg(id)), "2026-01-02T03:04:06.000");
}

// --- the customer-specific logo numbering ---------------------------------

class PirumLogoTest : public test::ContractorSettingsTest
{
protected:
    // Turns the range numbering on with 100 to 200 as limits. Tests change these settings later,
    // even after the numbering object exists.
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        set(QStringLiteral("TypLogo"), QStringLiteral("pirum"));
        set(QStringLiteral("LogoOd"), QStringLiteral("100"));
        set(QStringLiteral("LogoDo"), QStringLiteral("200"));
    }
    // Limits are written as text like the type, so a test can also leave one empty.
    void set(const QString &ident, const QString &value)
    {
        global().WriteString(QStringLiteral("Kontrahenci"), ident, value);
    }
};

TEST_F(PirumLogoTest, CheckTellsRangeNumberAndHolder)
{
    // One logo has a trailing space and one isn't a number; the results below depend on both.
    exec(QStringLiteral("insert into kontrahent (id, nazwa, logo) values (1, 'A', '150 '), (2, 'B', 'abc')"));
    TdmPirumLogo dm(db(), global());
    // The results are 0 for accepted, 1 for out of range, 2 for not a number and 3 for held by
    // another contractor. The holder is looked up first, so the taken "abc" gives 3 and the free
    // "xyz" gives 2. Spaces around a logo are ignored, both limits belong to the range, and a
    // contractor may keep his own 150.
    struct Case
    {
        const char *logo;
        qint32 kontrahId;
        int wynik;
    } cases[] = {
        {"99", 5, 1}, {"201", 5, 1}, {"abc", 5, 3}, {"xyz", 5, 2}, {" 150", 5, 3}, {"150", 1, 0},
        {"160", 5, 0}, {"100", 5, 0}, {"200", 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.logo);
        EXPECT_EQ(dm.SprawdzLogoPirum(QString::fromUtf8(c.logo), c.kontrahId), c.wynik);
    }
    set(QStringLiteral("TypLogo"), QStringLiteral("ZWYKLE"));
    // Any other numbering type turns the check off, so 99 passes although it lies below the range.
    EXPECT_EQ(dm.SprawdzLogoPirum(QStringLiteral("99"), 5), 0);
    set(QStringLiteral("TypLogo"), QStringLiteral("PIRUM"));
    set(QStringLiteral("LogoDo"), QString());
    // Without an upper limit there is no range to check, and even a logo held by contractor 2 is
    // accepted.
    EXPECT_EQ(dm.SprawdzLogoPirum(QStringLiteral("abc"), 5), 0);
}

TEST_F(PirumLogoTest, NextLogoWrapsAndIsRemembered)
{
    set(QStringLiteral("LogoOd"), QStringLiteral("100"));
    set(QStringLiteral("LogoDo"), QStringLiteral("103"));
    exec(QStringLiteral("insert into kontrahent (id, nazwa, logo) values (1, 'A', '102'), (2, 'B', '103'), (3, 'C', '100')"));
    // This counter has its own key, apart from the LastLogo of the ordinary numbering.
    global().WriteInteger(QStringLiteral("Kontrahenci"), QStringLiteral("PIRUMLastLogo"), 102);
    TdmPirumLogo dm(db(), global());
    QString logo;
    dm.NadajLogoPirum(9, logo);
    // The search starts after 102: 103 is taken, it wraps to 100, which is taken too, and stops at
    // the free 101.
    EXPECT_EQ(logo, QStringLiteral("101"));
    EXPECT_EQ(global().ReadInteger(QStringLiteral("Kontrahenci"), QStringLiteral("PIRUMLastLogo"), 0), 101);

    // The contractor's own logo counts as free for him.
    global().WriteInteger(QStringLiteral("Kontrahenci"), QStringLiteral("PIRUMLastLogo"), 500);
    dm.NadajLogoPirum(3, logo);
    EXPECT_EQ(logo, QStringLiteral("100")) << "outside the range starts at LogoOd";

    exec(QStringLiteral("insert into kontrahent (id, nazwa, logo) values (4, 'D', '101')"));
    dm.NadajLogoPirum(9, logo);
    // Logos 100 to 103 are now all held by others, so the search ends after one round with an
    // empty text.
    EXPECT_TRUE(logo.isEmpty()) << "a full range";
    // The failed search leaves the counter at the 100 given out before it.
    EXPECT_EQ(global().ReadInteger(QStringLiteral("Kontrahenci"), QStringLiteral("PIRUMLastLogo"), 0), 100);

    set(QStringLiteral("TypLogo"), QString());
    // With no contractors left every number is free, so the empty result can come only from the
    // numbering being off.
    exec(QStringLiteral("delete from kontrahent"));
    dm.NadajLogoPirum(9, logo);
    EXPECT_TRUE(logo.isEmpty()) << "numbering off";
}

} // namespace
} // namespace vask::contractors
