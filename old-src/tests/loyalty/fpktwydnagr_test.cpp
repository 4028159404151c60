// The first generation's list of award issues and its issue dialog.

#include "loyalty/fpktprzegwydnagr.h"

#include "awardwindowstest.h"
#include "devices/cards/bcodereasubject.h"
#include "core/util/uzytkownikdesc.h"
#include "loyalty/fvxlpktlistanagrod.h"
#include "loyalty/fvxlpktwybnrkarty.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::loyalty;

namespace {

// Customer 40 holds card K1 of 250 points; the award "Czapka" costs 100.
// One issue of March 5 belongs to a customer that no longer exists.
class IssueListV1Test : public test::PointsTest
{
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        if (HasFatalFailure())
            return;
        TRecUzytkownikDesc u;
        u.ID = 8;
        SetUzytkownikDesc(u);
        test::addContractor(db(), {.ID = 40, .Nazwa = "Jan Nowak", .NIP = "1234563218", .KodKraju = "PL"});
        test::addCode(db(), {.TableID = 1, .RecID = 40, .KodKresk = QStringLiteral("K1")});
        // The sequence is set to 2 because the two issues are inserted with fixed ids. The next
        // issue gets id 3, which the writing test relies on when it selects ids above 2.
        exec(QStringLiteral(
            "insert into vxlpktkarta (vxlpktkartaid, nrkarty, kontrahid, punkty) values (1, 'K1', 40, 250);"
            "insert into vxlpktnagroda (vxlpktnagrodaid, nagrodaakt, nazwanagrody, punkty) values (1, 1, 'Czapka', 100);"
            "insert into vxlpktwydanie (vxlpktwydanieid, nrdok, standokwyd, datawyd, kontrahid, nrkarty, uzytkownikid,"
            " nagrodaid, nazwanagrody, odbiorcadok, ilosc, punkty) values"
            " (1, 'WN/1', 0, '2026-05-02 10:00', 40, 'K1', 8, 1, 'Czapka', 'Jan', 1, 100),"
            " (2, 'WN/2', 0, '2026-05-03 10:00', 99, 'K9', 8, 1, 'Czapka', 'Ewa', 1, 100);"
            "select setval('seq_vxlpktwydanie', 2)"));
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        PointsTest::TearDown();
    }
    // Replaces the award window's modal run: confirms the row it opens with, which is the only
    // award "Czapka", and returns the dialog result as the real run would.
    std::function<int(TFVxlWybListaNag &)> wybierzCzapke()
    {
        return [](TFVxlWybListaNag &w) {
            w.Wybierz();
            return w.result();
        };
    }
    test::QueuedPrompt prompt;
};

TEST_F(IssueListV1Test, TwoHundredFiftyPointsPayForOneOrTwoAwardsOfAHundred)
{
    TFPktWydEdit e(db());
    e.PokazWybor = wybierzCzapke();
    e.KodZCzytnika(QStringLiteral("K1"));
    EXPECT_EQ(e.KontrahID, 40);
    EXPECT_EQ(e.NrKarty(), QStringLiteral("K1"));
    EXPECT_EQ(e.ePunkty->text(), QStringLiteral("250"));
    e.WybierzNagrode();
    EXPECT_EQ(e.eIlosc->minimum(), 1);
    // The limit is the whole number of awards the card can pay for: 250 / 100 gives 2, and 50
    // points remain.
    EXPECT_EQ(e.eIlosc->maximum(), 2);
    e.eIlosc->setValue(2);
    EXPECT_EQ(e.eCalkowita->text(), QStringLiteral("200"));
    EXPECT_EQ(e.ePozostalo->text(), QStringLiteral("50"));
    EXPECT_TRUE(test::zdjecie(e, "wydanie_nagrody_v1.png"));
}

TEST_F(IssueListV1Test, TheCardChoiceListsTheCustomersCardsWithPointsByNumber)
{
    // K3 has no points left, K8 is another customer's card.
    test::addContractor(db(), {.ID = 41, .Nazwa = "Ewa Kos", .NIP = "1234563218", .KodKraju = "PL"});
    // K3 goes in before K2 so that the expected order K1, K2 proves sorting by number and not by
    // insertion.
    for (const char *k : {"K3", "K2"})
        test::addCode(db(), {.TableID = 1, .RecID = 40, .KodKresk = QString::fromLatin1(k)});
    test::addCode(db(), {.TableID = 1, .RecID = 41, .KodKresk = QStringLiteral("K8")});
    exec(QStringLiteral("insert into vxlpktkarta (vxlpktkartaid, nrkarty, kontrahid, punkty) values"
                        " (2, 'K3', 40, 0), (3, 'K2', 40, 30), (4, 'K8', 41, 500)"));
    TFPKtWybNrKarte w(db(), 40);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wybór Karty"));
    ASSERT_EQ(w.grid->rowCount(), 2);
    EXPECT_EQ(w.grid->item(0, 0)->text(), QStringLiteral("K1"));
    EXPECT_EQ(w.grid->item(0, 1)->text(), QStringLiteral("250"));
    EXPECT_EQ(w.grid->item(1, 0)->text(), QStringLiteral("K2"));
    // A card that is not in the list cannot be set, and the false return tells the caller so.
    EXPECT_FALSE(w.UstawKarte(QStringLiteral("K3")));
    EXPECT_TRUE(w.UstawKarte(QStringLiteral("K2")));
    EXPECT_TRUE(test::zdjecie(w, "wybor_karty.png"));

    struct Row
    {
        const char *skan;
        const char *wybor; // the card chosen in the window afterwards, "" to cancel it
        const char *karta;
        const char *punkty;
    };
    // Scan and later choice are combined. Cancelling keeps the scanned K1, and choosing K2
    // replaces card and points together. K3 has no points, so the scan finds customer 40 but takes
    // no card, and the choice can still supply K1.
    for (const Row &r : {Row{"K1", "", "K1", "250"}, Row{"K1", "K2", "K2", "30"}, Row{"K3", "", "", "0"},
                         Row{"K3", "K1", "K1", "250"}}) {
        SCOPED_TRACE(testing::Message() << r.skan << " " << r.wybor);
        TFPktWydEdit e(db());
        e.PokazWyborKarty = [&r](TFPKtWybNrKarte &k) {
            // Returning 0 without touching the window is the same as a rejected dialog.
            if (!*r.wybor)
                return 0;
            k.UstawKarte(QString::fromLatin1(r.wybor));
            k.Zatwierdz();
            return k.result();
        };
        e.KodZCzytnika(QString::fromLatin1(r.skan));
        // Checked before the button is clicked: the customer is known from the scan alone, even
        // for the empty card K3.
        EXPECT_EQ(e.KontrahID, 40);
        e.bKarta->click();
        EXPECT_EQ(e.NrKarty(), QString::fromLatin1(r.karta));
        EXPECT_EQ(e.eKarta->text(), QString::fromLatin1(r.karta));
        EXPECT_EQ(e.ePunkty->text(), QString::fromLatin1(r.punkty));
    }
}

TEST_F(IssueListV1Test, TheCardChoiceIsNotConfirmedWithoutACard)
{
    // Customer 99 has an issue on record but no card, so the list is empty and confirming must not
    // close the window as accepted.
    TFPKtWybNrKarte w(db(), 99);
    EXPECT_EQ(w.grid->rowCount(), 0);
    w.Zatwierdz();
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(IssueListV1Test, WithoutAReceiverTheDataAreMissing)
{
    TFPktWydEdit e(db());
    e.PokazWybor = wybierzCzapke();
    e.KodZCzytnika(QStringLiteral("K1"));
    e.WybierzNagrode();
    e.bOK->click();
    // Comparing the whole list also proves that the question about issuing the document was not
    // asked. The dialog stays open with result 0.
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Brak wymaganych danych do wystawienia dokumentu.")});
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Informacja"));
    EXPECT_EQ(e.result(), 0);
}

TEST_F(IssueListV1Test, AnIssueFromTheListIsWrittenAndBecomesCurrent)
{
    TFPktWydNagr l(db(), nullptr, nullptr, &clock);
    ASSERT_EQ(l.grid->rowCount(), 1) << "the record of a missing customer is not listed";
    EXPECT_TRUE(test::zdjecie(l, "lista_wydanych_nagrod.png"));
    // Runs in place of the modal dialog and plays the whole entry, so WydanieNagrody gets its
    // result as from a user.
    l.PokazWydanie = [this](TFPktWydEdit &e) {
        e.PokazWybor = wybierzCzapke();
        e.KodZCzytnika(QStringLiteral("K1"));
        e.WybierzNagrode();
        e.eIlosc->setValue(2);
        // The spaces around the name are there to show that it is stored trimmed, as "Jan".
        e.eOdbiorca->setText(QStringLiteral("  Jan  "));
        // The queue answers prompts in order, so Yes is put in just before the click that asks the
        // question.
        prompt.answers = {Prompt::Yes};
        e.bOK->click();
        return e.result();
    };
    l.WydanieNagrody();
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Wystawić dokument wydania nagrody ? "));
    // The points column holds the price of one award, 100, although two are issued. The card pays
    // for both: 250 - 200 = 50.
    EXPECT_EQ(rows("select ilosc, punkty, odbiorcadok, nrkarty from vxlpktwydanie where vxlpktwydanieid > 2"),
              "2 100 Jan K1");
    EXPECT_EQ(rows("select punkty::integer from vxlpktkarta"), "50");
    ASSERT_EQ(l.grid->rowCount(), 2);
    // The rows and the grid share their index, so the current grid row leads to the record just
    // written.
    EXPECT_EQ(l.Wiersze()[l.grid->currentRow()].Ilosc, 2);
}

TEST_F(IssueListV1Test, CancellingAsksWithNoPreselectedAndMarksTheRecord)
{
    TFPktWydNagr l(db(), nullptr, nullptr, &clock);
    // A refused question must leave the record untouched, with standokwyd still 0.
    prompt.answers = {Prompt::No};
    l.AnulujDokument();
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Aulować dokument wydania nagrody ?"));
    EXPECT_EQ(rows("select standokwyd from vxlpktwydanie where vxlpktwydanieid = 1"), "0");
    prompt.answers = {Prompt::Yes};
    l.AnulujDokument();
    EXPECT_EQ(rows("select standokwyd from vxlpktwydanie where vxlpktwydanieid = 1"), "1");
    EXPECT_EQ(l.grid->item(0, 0)->text(), QStringLiteral("A"));
    // A cancelled record is not cancelled again.
    l.AnulujDokument();
    // An empty queue would answer Ok, so the unchanged count of two is what shows that no third
    // question came up.
    EXPECT_EQ(prompt.texts.size(), 2);
}

TEST_F(IssueListV1Test, ACardFromTheReaderOpensTheIssueDialogWithIt)
{
    TFPktWydNagr l(db(), nullptr, nullptr, &clock);
    QString karta;
    // By the time the dialog would be shown it already holds the card, so the number is read here.
    // The 0 then cancels the issue.
    l.PokazWydanie = [&](TFPktWydEdit &e) {
        karta = e.NrKarty();
        return 0;
    };
    // The list is never shown in this test, so the check for an active window is replaced; the
    // code is then passed on to the list.
    l.Skaner().CzyAktywny = [] { return true; };
    EXPECT_TRUE(l.Skaner().Przekaz(nullptr, QStringLiteral("K1")));
    EXPECT_EQ(karta, QStringLiteral("K1"));
}

TEST_F(IssueListV1Test, TheActionsFollowTheRights)
{
    // The last two arguments are the rights to issue and to cancel.
    TFPktWydNagr l(db(), nullptr, nullptr, &clock, true, false);
    // isHidden is asked instead of isVisible because the window itself is not shown, and isVisible
    // would be false for both buttons.
    EXPECT_FALSE(l.bWydanie->isHidden());
    EXPECT_TRUE(l.bAnuluj->isHidden());
}

} // namespace
