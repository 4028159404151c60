// Deleting the newest document of a kind: the question and the refusals, a
// corrected document going with its corrections newest first in one
// transaction, the numbers given back, and a failure taking nothing.

#include "corrections/usunostatni.h"

#include "core/ui/scriptedprompt.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// Day d of March 2026 at a fixed hour, so a higher d means a newer document, and the year agrees
// with the "/26" numbers and the 2026 counters.
QDateTime dzien(int d)
{
    return QDateTime(QDate(2026, 3, d), QTime(10, 0));
}

// Invoice 1 "1/0000/26" of a service with two corrections "1/0000/26" and
// "2/0000/26"; the kinds' counters at those numbers, last year's row beside.
class UsunOstatniTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The numbering settings live outside the fixture, so they are reset before any document
        // of this test is numbered.
        db::ResetDokNrSettings();
        prompt.answer = Prompt::Yes;
        test::addGoods(db(), {.ID = 1, .Nazwa = "Mycie", .TypPozTow = 8});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej", .TypPozTow = 2});
        // The last argument of the two corrections points them at invoice 1, and their later dates
        // make 6 the newest and 5 the one before it.
        dokument(1, 1, "1/0000/26", dzien(1), 4);
        dokument(5, 10, "1/0000/26", dzien(2), 0, 1);
        dokument(6, 10, "2/0000/26", dzien(3), 0, 1);
        exec(QStringLiteral("delete from doknrgnr;"
                            "insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, rok, stan) values "
                            "(1, 1, 0, 1, 2026, 0), (2, 10, 0, 2, 2026, 0), (3, 10, 0, 40, 2025, 1), (4, 3, 0, 5, 2026, 0);"
                            "insert into dodnagrozch (id, uwagi) values (5, 'Powód'), (77, 'inny');"
                            "insert into ksefnagldokrozch (id, nagldokrozchid, issueruuid) values (1, 6, 'u');"
                            "insert into poztrsprz (id, numer, poztowid) values (501, 1, 1), (502, 2, 1);"
                            "insert into nagltr (nagltrid) values (9)"));
        exec(QStringLiteral("update pozdokrozch set poztransakcid = 501, nagltrid = 9 where id = 11"));
    }

    // Writes a header with one position and one payment. The position id is derived from the
    // header's, 1 giving 11 and 5 giving 51, so ids stay distinct and the tests can address a line
    // directly.
    void dokument(qint32 id, qint16 typ, const char *nr, QDateTime data, qint32 stan = 0, qint32 dotyczy = 0)
    {
        test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = nr, .Data = data, .DotyczyDokID = dotyczy,
                                    .StanDokumentu = stan});
        test::addSalesPosition(db(), {.ID = id * 10 + 1, .NaglDokRozchID = id, .PozTowID = 1, .Ilosc = C("1")});
        test::addDocumentPayment(db(), {.DokID = id, .FormaPlID = 1, .Kwota = C("10")});
    }
    // A one-row picture of the tables a deletion touches, compared before and after. Where it
    // matters which rows survive it lists ids, elsewhere it counts; string_agg over no rows gives
    // null, hence the "null" for an emptied header table.
    std::string zostalo()
    {
        return rows("select (select string_agg(id::text, ',' order by id) from nagldokrozch), "
                    "(select count(*) from pozdokrozch), (select count(*) from fpldok), "
                    "(select string_agg(id::text, ',' order by id) from dodnagrozch), "
                    "(select count(*) from ksefnagldokrozch), (select count(*) from poztrsprz), "
                    "(select count(*) from nagltr)");
    }
    std::string liczniki() { return rows("select id, dokbasenr from doknrgnr order by id"); }

    test::ScriptedPrompt prompt;
};

TEST_F(UsunOstatniTest, ACorrectedDocumentGoesWithItsCorrectionsNewestFirst)
{
    // The argument of Usun is the document kind, not an id.
    TUsunOstatniDokRozch u(db());
    EXPECT_TRUE(u.Usun(1));
    ASSERT_EQ(prompt.texts.size(), 3);
    EXPECT_EQ(prompt.texts.at(0), QStringLiteral("Czy chcesz usunąć dokument FV 1/0000/26 ?"));
    EXPECT_TRUE(prompt.texts.at(1).startsWith(QStringLiteral("Dokument, który chcesz usunąć został skorygowany !")));
    EXPECT_EQ(prompt.texts.at(2), QStringLiteral("Usunięto dokument !"));
    EXPECT_EQ(prompt.defaults.at(0), Prompt::No);
    EXPECT_EQ(zostalo(), "null 0 0 77 0 1 0");
    // Each kind's current counter back by one a number; last year's row stays.
    EXPECT_EQ(liczniki(), "1 0 | 2 0 | 3 40 | 4 5");
}

TEST_F(UsunOstatniTest, AFailureHalfwayTakesNothing)
{
    // The trigger refuses only document 1. As the corrections are deleted before it, they are
    // already gone inside the transaction when the exception comes, so the unchanged picture below
    // proves a rollback and not just an early stop.
    exec(QStringLiteral(
        "create function test_odmowa() returns trigger language plpgsql as $$ begin "
        "if old.id = 1 then raise exception 'nie'; end if; return old; end $$;"
        "create trigger test_odmowa before delete on nagldokrozch for each row execute function test_odmowa()"));
    const std::string przed = zostalo();
    TUsunOstatniDokRozch u(db());
    EXPECT_FALSE(u.Usun(1));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Usunięcie ostatniego dokumentu nie powiodło się !!!"));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
    EXPECT_EQ(zostalo(), przed);
    EXPECT_EQ(liczniki(), "1 1 | 2 2 | 3 40 | 4 5");
}

TEST_F(UsunOstatniTest, Refusals)
{
    // Each change breaks one condition on the otherwise deletable fixture. In the state case, 4 +
    // 8192 keeps the fixture's 4 and adds one bit. Goods 2 are of type 2, where the service is of
    // type 8. Document 7 corrects nothing here, but its date of 4 March is past correction 6 of 3
    // March, so the invoice's corrections are no longer the last of kind 10.
    struct Case
    {
        const char *name;
        const char *zmiana;
        QString tekst;
    } cases[] = {
        {"an invoice from delivery notes", "update nagldokrozch set dotyczytypdok = 3 where id = 1",
         QStringLiteral("Nie można usunąć faktury z WZ !")},
        {"an invoice from receipts", "update nagldokrozch set dotyczytypdok = 12 where id = 1",
         QStringLiteral("Nie można usunąć faktury z paragonów !")},
        {"sent to the head office", "update nagldokrozch set standokumentu = 4 + 8192 where id = 1",
         QStringLiteral("Nie można usunąć dokumentu, który został już przesłany do centrali !")},
        {"fiscalised", "update nagltr set nrparagonu = '12' where nagltrid = 9",
         QStringLiteral("Nie można usunąć zafiskalizowanego dokumentu !")},
        {"goods beside services", "update pozdokrozch set poztowid = 2 where id = 11",
         QStringLiteral("Nie można usunąć dokumentu, ponieważ na pozycjach występują nie tylko usługi !")},
        {"a later document of a correction's kind",
         "insert into nagldokrozch (id, typdok, nrdok, data, standokumentu) values (7, 10, '9/0000/26', "
         "'2026-03-04 10:00', 0)",
         QStringLiteral("Nie można usunąć dokumentu, ponieważ wystawione do niego korekty nie są ostatnimi korektami !")},
        {"a correction sent to KSeF", "update nagldokrozch set ksef = 2 where id = 5",
         QStringLiteral("Nie można usunąć dokumentu, który został wysłany do systemu KSEF.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The change lives in a transaction that is rolled back at the end of the case, so each
        // case starts from the plain fixture.
        exec(QStringLiteral("begin"));
        exec(QString::fromLatin1(c.zmiana));
        const std::string przed = zostalo();
        // The checks read the last text and caption, so leftovers of the preceding case must not
        // stay in the lists.
        prompt.texts.clear();
        prompt.captions.clear();
        TUsunOstatniDokRozch u(db());
        EXPECT_FALSE(u.Usun(1));
        EXPECT_EQ(prompt.texts.last(), c.tekst);
        // A refusal has an empty caption, unlike a failed deletion, which is titled "Błąd".
        EXPECT_EQ(prompt.captions.last(), QString());
        EXPECT_EQ(zostalo(), przed);
        exec(QStringLiteral("rollback"));
    }
}

TEST_F(UsunOstatniTest, NothingToDeleteOrNoAnswer)
{
    TUsunOstatniDokRozch u(db());
    // The fixture holds only kinds 1 and 10, so for 4 and 38 the method returns false before
    // asking anything.
    EXPECT_FALSE(u.Usun(4));
    EXPECT_FALSE(u.Usun(38));
    EXPECT_TRUE(prompt.texts.isEmpty());
    prompt.answer = Prompt::No;
    EXPECT_FALSE(u.Usun(1));
    EXPECT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(liczniki(), "1 1 | 2 2 | 3 40 | 4 5");
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "3");
}

TEST_F(UsunOstatniTest, AnInternalIssueGivesItsNumberToTheCounterOfItsLetter)
{
    // Both counters stand at 3 and differ only in doksubtyp, so the result shows which one was
    // picked: for a "ZN" document row 11 falls to 2 and row 10 keeps its 3.
    exec(QStringLiteral("insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, rok, stan) values "
                        "(10, 4, 0, 3, 2026, 0), (11, 4, 1, 3, 2026, 0)"));
    test::addSalesHeader(db(), {.ID = 20, .TypDok = 4, .NrDok = "3/0000/26", .Data = dzien(5), .TypTransakcji = "ZN"});
    TUsunOstatniDokRozch u(db());
    EXPECT_TRUE(u.Usun(4));
    EXPECT_EQ(rows("select id, dokbasenr from doknrgnr where doktyp = 4 order by id"), "10 3 | 11 2");
}

} // namespace
} // namespace vask::corrections
