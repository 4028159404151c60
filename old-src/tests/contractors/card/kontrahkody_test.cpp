/*
 * Exercises the card-number list of one contractor against a seeded PostgreSQL database and checks
 * the table rows, prompts and change log it leaves behind. open() builds the list for contractor 7
 * and puts a lambda in place of the number dialog; it notes what the dialog was offered and hands
 * back a canned answer. A test sets that answer, calls an editing, deleting or reader method, then
 * reads the tables through rows(). The user and workstation are set outside the fixture's own
 * members, so TearDown has to clear them again.
 */
#include "contractors/card/kontrahkody.h"

#include "cardprompt.h"
#include "core/util/uzytkownikdesc.h"
#include "core/settings/stationvalues.h"
#include "../settingsfixture.h"

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

class KontrahKodyTest : public test::ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        // A fatal assertion in the base SetUp() returns only from that function, so without this
        // check the inserts below would run on a database that is not ready.
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into kontrahent (id, nazwa) values (7, 'Ten'), (8, 'Inny')"));
        // Both cars belong to contractor 8. Car 50 is active and can be taken over; car 51 is
        // inactive, which is why its number later leads to a new car.
        exec(QStringLiteral("insert into auto (id, nrrej, aktywny, kontrahid) values (50, 'WAW 123', 1, 8), (51, 'KR 1', 0, 8)"));
        // dodid links a card to a car, with 0 for none. Cards 100 and 101 share car 50, so both
        // are affected when it changes owner. Row 102 has another tableid: its number counts as
        // taken but has no contractor behind it.
        exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, dodid) values "
                            "(100, 1, 8, 'STARA1', 50), (101, 1, 8, 'STARA2', 50), (102, 2, 3, '5900000000001', 0), "
                            "(103, 1, 7, 'K7', 0)"));
        // Explicit ids do not advance a sequence. After setval the next nextval gives 201 for a
        // card and 61 for a car, clear of the seeded rows.
        exec(QStringLiteral("select setval('seq_kodkreskowy', 200), setval('seq_auto', 60)"));
        TRecUzytkownikDesc u;
        u.ID = 3;
        u.Identyfikator = QStringLiteral("anna");
        SetUzytkownikDesc(u);
        SetWorkstationNumber(4);
    }
    void TearDown() override
    {
        // The list was built on the base fixture's db() and global(), so it is destroyed before
        // the base class tears them down.
        kody.reset();
        ClearUzytkownikDesc();
        SetWorkstationNumber(0);
        ContractorSettingsTest::TearDown();
    }
    TKontrahKody &open()
    {
        kody = std::make_unique<TKontrahKody>(db(), global());
        // answer is read when the dialog is called, so a test can change it between calls. The
        // offered values are recorded first, which means a cancelled dialog shows up in asked too.
        kody->dialogKodu = [this](QString &kod, QString &nr) {
            asked << kod + QLatin1Char('|') + nr;
            // The flag has to be up while the dialog runs, because KodOdczytany() uses it to route
            // a reader number to the dialog.
            EXPECT_TRUE(kody->DlgKodKreskActiv);
            if (!answer)
                return false;
            kod = answer->first;
            nr = answer->second;
            return true;
        };
        kody->Otworz(7);
        return *kody;
    }
    std::unique_ptr<TKontrahKody> kody;
    // Empty means the user cancels the dialog; otherwise it holds the card number and the car
    // registration to return.
    std::optional<QPair<QString, QString>> answer;
    QStringList asked;
    test::QueuePrompt prompts;
};

TEST_F(KontrahKodyTest, ANewCardTakesAnotherContractorsCarAndLogsItsOwnId)
{
    TKontrahKody &k = open();
    // Spaces and lower case are deliberate: the number must be stored as NOWA1 and the
    // registration must still find car WAW 123.
    answer = qMakePair(QStringLiteral("  nowa1 "), QStringLiteral(" waw 123"));
    k.NowyKodKresk(QStringLiteral("x"), QString());
    EXPECT_EQ(asked, QStringList{"x|"});
    EXPECT_FALSE(k.DlgKodKreskActiv);
    // Taking car 50 from contractor 8 also removes cards 100 and 101 that were tied to it. Card
    // 103 has no car and stays.
    EXPECT_EQ(rows("select id, kodkresk, recid, dodid from kodkreskowy where tableid = 1 order by id"),
              "103 K7 7 0 | 201 NOWA1 7 50");
    EXPECT_EQ(rows("select kontrahid from auto where id = 50"), "7");
    // Another card inserted later does not change what was logged.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (500, 1, 8, 'OBCA')"));
    // recid must remain 201, the id of the inserted card, although row 500 is now the highest.
    // User 3 and station 4 come from SetUp().
    EXPECT_EQ(rows("select tableid, recid, operation_type, userid, username, stationid from datachangelog"),
              "79 201 1 3 anna 4");
    ASSERT_EQ(k.Wiersze().size(), 2);
    EXPECT_EQ(k.Wiersze().at(k.Biezacy()).NrRej, QStringLiteral("WAW 123"));

    // A number any row holds is refused.
    for (const char *taken : {"5900000000001", "OBCA", "k7"}) {
        // The three numbers cover a row with another tableid, a card of another contractor, and
        // the contractor's own K7 typed in lower case.
        SCOPED_TRACE(taken);
        prompts.clear();
        answer = qMakePair(QString::fromUtf8(taken), QString());
        k.NowyKodKresk(QString(), QString());
        EXPECT_EQ(prompts.texts, QStringList{"Wprowadzony kod kreskowy już istnieje w systemie!"});
    }
    // Four seeded rows, less 100 and 101, plus 201 and 500: the refused attempts added nothing.
    EXPECT_EQ(rows("select count(*) from kodkreskowy"), "4");
}

TEST_F(KontrahKodyTest, ANewCarIsMadeForAnUnknownNumberAndEditingKeepsTheCard)
{
    TKontrahKody &k = open();
    // Keeping its own number K7 must not count as a duplicate. The registration matches only the
    // inactive car 51, so a new active car is made for contractor 7 and stored in upper case.
    answer = qMakePair(QStringLiteral("K7"), QStringLiteral("kr 1"));
    k.EdytujKodKresk(QString(), QString());
    EXPECT_EQ(asked, QStringList{"K7|"});
    EXPECT_EQ(rows("select nrrej, kontrahid, aktywny from auto where id > 51"), "KR 1 7 1");
    EXPECT_EQ(rows("select kodkresk from kodkreskowy where id = 103"), "K7");
    // Linking a car while the card number stays the same writes no change-log entry.
    EXPECT_EQ(rows("select count(*) from datachangelog"), "0");
    EXPECT_EQ(rows("select d.nrrej from kodkreskowy k join auto d on d.id = k.dodid where k.id = 103"), "KR 1");
    answer = qMakePair(QStringLiteral("STARA2"), QString());
    k.EdytujKodKresk(QString(), QString());
    EXPECT_EQ(prompts.texts, QStringList{"Wprowadzony kod kreskowy już istnieje w systemie!"});
    answer.reset();
    k.EdytujKodKresk(QString(), QString());
    EXPECT_EQ(rows("select kodkresk from kodkreskowy where id = 103"), "K7");
}

TEST_F(KontrahKodyTest, CardOwnerByNumber)
{
    TKontrahKody &k = open();
    EXPECT_EQ(k.GetKontrahID(QStringLiteral("STARA1")), 8);
    // The number exists, but under another tableid, so the result is -1 just as for an unknown
    // number.
    EXPECT_EQ(k.GetKontrahID(QStringLiteral("5900000000001")), -1);
    EXPECT_EQ(k.GetKontrahID(QStringLiteral("nic")), -1);
}

TEST_F(KontrahKodyTest, ReaderNumbersJumpToTheListAddOrPassToTheDialog)
{
    TKontrahKody &k = open();
    answer = qMakePair(QStringLiteral("NOWA"), QString());
    // A number already on the list brings up a message and does not open the dialog.
    EXPECT_EQ(k.KodOdczytany(QStringLiteral("K7")), TKontrahKody::Odczyt::NaLiscie);
    EXPECT_EQ(prompts.captions, QStringList{"Błąd"});
    EXPECT_TRUE(asked.isEmpty());
    // An unknown number goes through the same dialog as a manual entry, with the read number
    // filled in.
    EXPECT_EQ(k.KodOdczytany(QStringLiteral("NOWA")), TKontrahKody::Odczyt::Dodany);
    EXPECT_EQ(asked, QStringList{"NOWA|"});
    EXPECT_EQ(k.Wiersze().size(), 2);
    // Set by hand to imitate an open dialog. It is lowered again before CanEdit is switched off,
    // so the last result depends on CanEdit alone.
    k.DlgKodKreskActiv = true;
    EXPECT_EQ(k.KodOdczytany(QStringLiteral("INNA")), TKontrahKody::Odczyt::DoDialogu);
    k.DlgKodKreskActiv = false;
    k.CanEdit = false;
    EXPECT_EQ(k.KodOdczytany(QStringLiteral("INNA")), TKontrahKody::Odczyt::Pominiety);
    EXPECT_EQ(rows("select count(*) from kodkreskowy where kodkresk = 'INNA'"), "0");
}

TEST_F(KontrahKodyTest, DeletingACardWithPointsWarnsAndAFailureIsShown)
{
    // Written before open(), so that the rows loaded there carry the points of the card.
    global().WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("VeloxPunkty"), true);
    exec(QStringLiteral("insert into vxlpktkarta (vxlpktkartaid, nrkarty, kontrahid, punkty) values (1, 'K7', 7, 12.5)"));
    TKontrahKody &k = open();
    ASSERT_EQ(k.Wiersze().size(), 1);
    EXPECT_EQ(k.Wiersze().at(0).Punkty, Currency::fromDecimalString(QStringLiteral("12.5")).value());
    // The warning about points is accepted and the actual question refused; the card must survive
    // that.
    prompts.answers = {Prompt::Ok, Prompt::No};
    k.Usun();
    EXPECT_EQ(prompts.texts, QStringList({"UWAGA !!!\n Usunięcie karty spowoduje utratę naliczonych punktów ?", "Czy usunać ?"}));
    EXPECT_EQ(rows("select count(*) from kodkreskowy where id = 103"), "1");

    // The trigger makes the server reject the card's deletion, which is the way to see what
    // happens to the points when the second half of the work fails.
    exec(QStringLiteral("create function nie_usuwaj() returns trigger language plpgsql as $$ begin "
                        "raise exception 'karta zablokowana'; end $$"));
    exec(QStringLiteral("create trigger t_nie_usuwaj before delete on kodkreskowy for each row execute function nie_usuwaj()"));
    prompts.clear();
    k.Usun();
    // The warning, the question and then the error, whose text includes the server's message.
    ASSERT_EQ(prompts.captions.size(), 3);
    EXPECT_TRUE(prompts.texts.at(2).contains(QStringLiteral("karta zablokowana")));
    // Points and card go together or not at all: the failed card deletion must leave the points
    // row in place.
    EXPECT_EQ(rows("select count(*) from vxlpktkarta"), "1");
    EXPECT_EQ(rows("select count(*) from kodkreskowy where id = 103"), "1");

    exec(QStringLiteral("drop trigger t_nie_usuwaj on kodkreskowy"));
    prompts.clear();
    k.Usun();
    EXPECT_EQ(rows("select count(*) from vxlpktkarta"), "0");
    EXPECT_TRUE(k.Wiersze().isEmpty());
}

} // namespace
} // namespace vask::contractors
