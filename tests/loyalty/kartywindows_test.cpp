/*
 * Works the loyalty card windows as a user would: the card review, the card editor, the window for
 * topping up and transferring points, and the customer choice. Each test starts with two cards
 * holding 30 and 5 points, presses buttons or feeds in scanned codes, and compares the message
 * boxes and widgets with the account rows in vxlpkt2karty. KolejnePrompt answers the boxes, and
 * callbacks such as UruchomEdytor and WyborKlienta take the place of modal dialogs.
 */
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/scriptedprompt.h"
#include "loyalty/pointsfixture.h"
#include "loyalty/ui/fkartypkt2.h"
#include "support/builders.h"
#include "support/recordedopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

namespace vask::loyalty {
ModuleRegistration KartyModule();

namespace {

const QString A = QStringLiteral("7001000000001");
const QString B = QStringLiteral("7001000000002");

// Answers in turn, then the last one for every further box.
class KolejnePrompt : public test::ScriptedPrompt
{
public:
    // The base call comes first because it records text, caption and default button; its answer is
    // dropped in favour of the queue. With Yes and No queued, a third box gets the fixed answer.
    Prompt::StandardButton message(PromptParent p, Prompt::Icon icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons b) override
    {
        test::ScriptedPrompt::message(p, icon, caption, text, b);
        if (!kolejne.isEmpty())
            return kolejne.takeFirst();
        return answer;
    }
    QList<Prompt::StandardButton> kolejne;
};

// Sets up the points engine, the two cards and the helpers that build windows owned by the test.
class KartyOknaTest : public test::PointsTest
{
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        if (HasFatalFailure())
            return;
        auto dm = silnik(spStacja);
        // Both cards get their points through the engine, so the history holds an operation behind
        // each balance; the recount test depends on that.
        dm->Punkty_Operacja(op2Dodaj, A, 30, 30, 0, 0, QStringLiteral("P1"), 0, 0);
        dm->Punkty_Operacja(op2Dodaj, B, 5, 5, 0, 0, QStringLiteral("P2"), 0, 0);
    }
    std::unique_ptr<TFVxlPkt2Przeglad> przeglad(bool centAdmin = false)
    {
        // Blocking dates the card by the database's clock: the review reads the real one.
        auto w = std::make_unique<TFVxlPkt2Przeglad>(db(), centAdmin, [this] { return silnik(spStacja); }, nullptr);
        // The unique_ptr owns the window; with delete-on-close left on, closing it would lead to a
        // second delete.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }
    std::unique_ptr<TDodaniePrzeniesieniePunktow> doladowanie()
    {
        auto w = std::make_unique<TDodaniePrzeniesieniePunktow>(silnik(spStacja));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // All rights are granted by default, and a test on missing rights sets them again itself.
        w->SetRigths(true, true, true);
        return w;
    }
    // Rows with operacja 7 carry the balance of a card, the other rows its movements. Each group
    // reads number, points, flags, so "7001000000001 30 8" is a blocked card with 30 points.
    std::string stany() { return rows("select kodkresk, punkty, flgstatus from vxlpkt2karty where operacja = 7 order by kodkresk"); }
    // The ASSERT inside ends just this helper, not the calling test.
    void zdjecie(QWidget &w, const char *nazwa)
    {
        w.show();
        QApplication::processEvents();
        ASSERT_TRUE(zdjecia.isValid());
        EXPECT_TRUE(w.grab().save(zdjecia.filePath(QLatin1String(nazwa))));
    }
    QTemporaryDir zdjecia; // the windows' pictures, a folder of the test's own

    KolejnePrompt prompt;
};

TEST_F(KartyOknaTest, BlockingAsksTwiceAndNoTheSecondTimeChangesNothing)
{
    auto w = przeglad();
    ASSERT_EQ(w->grid->rowCount(), 2);
    EXPECT_EQ(w->grid->item(0, 0)->text(), A) << "most points first";
    // Yes to the first question and No to the second must leave the flags as they were; both boxes
    // also have No as the default button.
    prompt.kolejne = {Prompt::Yes, Prompt::No};
    w->btnBlok->click();
    EXPECT_EQ(prompt.texts, (QStringList{QStringLiteral("Zablokować kartę ?"), QStringLiteral("Zablokować kartę ???")}));
    EXPECT_EQ(prompt.defaults, (QList<Prompt::StandardButton>{Prompt::No, Prompt::No}));
    EXPECT_EQ(stany(), "7001000000001 30 0 | 7001000000002 5 0");
    prompt.kolejne = {Prompt::Yes, Prompt::Yes};
    w->btnBlok->click();
    // Blocking sets the flag 8 and leaves the 30 points in place.
    EXPECT_EQ(stany(), "7001000000001 30 8 | 7001000000002 5 0");
    EXPECT_EQ(w->grid->rowCount(), 1) << "only active cards by default";
    // Switches the filter to blocked cards, since the card has just left the default list and has
    // to be selected again to be unblocked.
    w->rbKarty[2]->setChecked(true);
    ASSERT_EQ(w->grid->rowCount(), 1);
    EXPECT_EQ(w->grid->item(0, 4)->text(), QStringLiteral("Blok"));
    // Clears the earlier questions so that the comparison sees the unblocking ones alone.
    prompt.texts.clear();
    prompt.kolejne = {Prompt::Yes, Prompt::Yes};
    w->btnBlok->click();
    EXPECT_EQ(prompt.texts, (QStringList{QStringLiteral("Odblokować kartę ?"), QStringLiteral("Odblokować kartę ???")}));
    EXPECT_EQ(stany(), "7001000000001 30 0 | 7001000000002 5 0");
}

TEST_F(KartyOknaTest, HeadOfficeKeepsTheCardsOutOfTheStationsHands)
{
    for (const bool centAdmin : {false, true}) {
        auto w = przeglad(centAdmin);
        // For the head office the recount, add and edit buttons are hidden, while blocking stays
        // available to both. isVisibleTo answers without the window being shown.
        for (QPushButton *p : {w->btnSumuj, w->btnDodaj, w->btnEdytuj})
            EXPECT_EQ(p->isVisibleTo(w.get()), !centAdmin) << p->text().toStdString();
        EXPECT_TRUE(w->btnBlok->isVisibleTo(w.get()));
    }
}

TEST_F(KartyOknaTest, HistoryAndTheRecount)
{
    auto w = przeglad();
    // Column 5 of the grid carries the number by which the window selects its current card.
    w->UstawBiezaca(w->grid->item(0, 5)->text().toInt());
    ASSERT_EQ(w->gridHistoria->rowCount(), 1);
    EXPECT_EQ(w->gridHistoria->item(0, 2)->text(), QStringLiteral(" +"));
    EXPECT_EQ(w->gridHistoria->item(0, 4)->text(), QStringLiteral("P1"));
    // Spoils both balances behind the window's back. The recount must rebuild 30 and 5 from the
    // recorded operations, not from the stored 99.
    exec(QStringLiteral("update vxlpkt2karty set punkty = 99 where operacja = 7"));
    prompt.answer = Prompt::Yes;
    w->btnSumuj->click();
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Koniec"));
    EXPECT_EQ(stany(), "7001000000001 30 0 | 7001000000002 5 0");
    // Another list type rebuilds the grid with its own columns, so cell numbers used above no
    // longer apply from here on.
    w->cbLista->setCurrentIndex(int(TListaKart::Naliczenia));
    ASSERT_EQ(w->grid->columnCount(), 4);
    EXPECT_EQ(w->grid->item(0, 2)->text(), QStringLiteral("1"));
    zdjecie(*w, "przeglad_kart.png");
}

// A new card's number is checked however it came: typed or scanned.
TEST_F(KartyOknaTest, NewCardWithATakenNumberIsRefused)
{
    auto w = przeglad();
    QStringList wyniki;
    // Runs in place of the modal editor. A typed number that is taken is refused on confirming:
    // the result stays 0 and the field is emptied, which gives "0 " with nothing after the space.
    // A scanned one is refused at once, before any confirmation. The third number is free and gets
    // saved.
    w->UruchomEdytor = [&](TVxlPktEditKarta &d) {
        d.edKod->setText(A);
        d.Zatwierdz();
        wyniki << QString::number(d.result()) + QLatin1Char(' ') + d.edKod->text();
        d.KodZeSkanera(B);
        wyniki << d.edKod->text();
        d.edKod->setText(QStringLiteral("7001000000003"));
        d.chkRabat->setChecked(true);
        d.Zatwierdz();
        zdjecie(d, "edycja_karty.png");
        return d.result();
    };
    w->btnDodaj->click();
    EXPECT_EQ(wyniki, (QStringList{QStringLiteral("0 "), QString()}));
    EXPECT_EQ(prompt.texts, (QStringList{QStringLiteral("Karta jest już w bazie."), QStringLiteral("Karta jest już w bazie.")}));
    EXPECT_EQ(prompt.captions.first(), QStringLiteral("Nie można dodać karty ponownie"));
    // The new card starts with 0 points, and the ticked discount box shows up as 32 in its flags.
    EXPECT_EQ(stany(), "7001000000001 30 0 | 7001000000002 5 0 | 7001000000003 0 32");
    ASSERT_NE(w->Biezaca(), nullptr);
    EXPECT_EQ(w->Biezaca()->NrKarty, QStringLiteral("7001000000003")) << "positioned on the saved card";
}

TEST_F(KartyOknaTest, BlockedCardReadForATopUp)
{
    // Blocks the card directly in the database, before the window reads it.
    ZmienBlokadeKarty(db(), A, true);
    auto w = doladowanie();
    w->edKarta->setText(A);
    w->btnOdczytaj->click();
    EXPECT_EQ(w->edKarta->text(), QStringLiteral("[Karta zablokowana]"));
    EXPECT_EQ(w->lblKlient->text(), QStringLiteral("[Karta zablokowana]"));
    EXPECT_EQ(w->lblPunkty->text(), QStringLiteral("0"));
    // The card field now holds a notice and not a number, so the top-up must stop without a box
    // and without adding the 10 points.
    w->edDodaj->setValue(10);
    w->btnWykonaj->click();
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(stany(), "7001000000001 30 8 | 7001000000002 5 0");
}

TEST_F(KartyOknaTest, TransferAndItsFailure)
{
    auto w = doladowanie();
    w->cbOperacja->setCurrentIndex(int(TOperacjaPunktow::Przeniesienie));
    EXPECT_TRUE(w->strPrzeniesienie->isVisibleTo(w.get()));
    EXPECT_FALSE(w->strDoladowanie->isVisibleTo(w.get()));
    const auto wczytaj = [&] {
        w->edKarta->setText(A);
        w->btnOdczytaj->click();
        w->edCel->setText(B);
        w->btnOdczytajCel->click();
    };
    // The trigger makes the insert of an operacja 3 row fail in the middle of the transfer. Both
    // balances must then be as before; taking points from one card without adding them to the
    // other would lose them.
    exec(QStringLiteral("create function zepsuj() returns trigger language plpgsql as $$ begin"
                        " if new.operacja = 3 then raise exception 'wstrzykniety blad'; end if; return new; end $$;"
                        " create trigger zepsuj before insert on vxlpkt2karty for each row execute function zepsuj()"));
    prompt.answer = Prompt::Yes;
    wczytaj();
    w->btnWykonaj->click();
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Punkty nie zostały przeniesione"));
    EXPECT_EQ(stany(), "7001000000001 30 0 | 7001000000002 5 0");
    exec(QStringLiteral("drop trigger zepsuj on vxlpkt2karty"));
    // The same click again, without reading the cards a second time: a failed transfer has to keep
    // both cards loaded. Now 30 + 5 gives 35 on the target and 0 on the source.
    w->btnWykonaj->click();
    EXPECT_EQ(prompt.texts.last(),
              QStringLiteral("Nr karty : 7001000000002\n\nIlość zgromadzonych punktów po operacji przeniesienia : 35"));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Odczytano kartę"));
    EXPECT_EQ(stany(), "7001000000001 0 0 | 7001000000002 35 0");
    EXPECT_TRUE(w->edKarta->text().isEmpty()) << "cleared for the next one";
    zdjecie(*w, "doladowanie_punktow.png");
}

TEST_F(KartyOknaTest, ScannedCodesGoWhereTheUserIs)
{
    auto p = przeglad();
    bool wEdytorze = false;
    QString wSzukaj;
    // The code arrives while the editor is open, and the search text is noted at that moment,
    // before the editor closes.
    p->UruchomEdytor = [&](TVxlPktEditKarta &d) {
        p->KodZeSkanera(QStringLiteral("7001000000003"));
        wEdytorze = d.edKod->text() == QStringLiteral("7001000000003");
        wSzukaj = p->edSzukaj->text();
        return int(QDialog::Rejected);
    };
    p->KodZeSkanera(QStringLiteral("7001000000002"));
    EXPECT_EQ(p->edSzukaj->text(), B);
    ASSERT_NE(p->Biezaca(), nullptr);
    EXPECT_EQ(p->Biezaca()->NrKarty, B);
    p->btnDodaj->click();
    EXPECT_TRUE(wEdytorze) << "the open editor takes the code";
    EXPECT_EQ(wSzukaj, B) << "not the search";

    auto w = doladowanie();
    w->cbOperacja->setCurrentIndex(int(TOperacjaPunktow::Przeniesienie));
    // The window is not shown, so neither card field has the focus. A transfer has two of them and
    // cannot tell which is meant, so the code is ignored; a top-up has one and takes the code
    // regardless.
    w->KodZeSkanera(A);
    EXPECT_TRUE(w->Karta().Numer.isEmpty()) << "no field of the transfer has the focus";
    w->cbOperacja->setCurrentIndex(int(TOperacjaPunktow::Doladowanie));
    w->KodZeSkanera(A);
    EXPECT_EQ(w->Karta().Numer, A);
}

TEST_F(KartyOknaTest, PagesFollowTheRights)
{
    auto w = doladowanie();
    // Takes away the right to the top-up page, after which the card and the 10 points entered
    // below must have no effect.
    w->SetRigths(false, true, false);
    EXPECT_FALSE(w->strDoladowanie->isVisibleTo(w.get()));
    w->edKarta->setText(A);
    w->btnOdczytaj->click();
    w->edDodaj->setValue(10);
    // Reading a card raises a box of its own, so the list is emptied before the click under test.
    prompt.texts.clear();
    w->btnWykonaj->click();
    EXPECT_TRUE(prompt.texts.isEmpty()) << "no right: nothing happens";
    EXPECT_EQ(stany(), "7001000000001 30 0 | 7001000000002 5 0");
}

TEST_F(KartyOknaTest, CustomerChoiceFindsCardsThroughTheirOwners)
{
    vask::test::addContractor(db(), {.ID = 5, .Nazwa = "Zenon Adamski", .NIP = "PL 123-456-32-18"});
    vask::test::addContractor(db(), {.ID = 6, .Nazwa = "Anna Zych"});
    vask::test::addCode(db(), {.TableID = 1, .RecID = 5, .KodKresk = B});
    vask::test::addCode(db(), {.TableID = 1, .RecID = 6, .KodKresk = A});
    // A second code of customer 6 with no points account behind it, which is why the list has two
    // rows and not three.
    vask::test::addCode(db(), {.TableID = 1, .RecID = 6, .KodKresk = QStringLiteral("7001000000009")});
    TFWybKontrahPkt2 d(db());
    ASSERT_EQ(d.grid->rowCount(), 2) << "a card without an account state is not listed";
    EXPECT_EQ(d.KonKresk(), A) << "by card number first";
    d.Uporzadkuj(0);
    EXPECT_EQ(d.grid->item(0, 0)->text(), QStringLiteral("Anna Zych"));
    d.Uporzadkuj(2);
    // The tax number is stored as PL 123-456-32-18, so the search has to look past the prefix and
    // the different separators.
    d.Szukaj(QStringLiteral("123 456"));
    EXPECT_EQ(d.KontrahID(), 5);
    EXPECT_EQ(d.KonKresk(), B);
    // Choosing by customer must land on the card with an account, not on the same customer's
    // second code.
    d.SetKontrahID(6);
    EXPECT_EQ(d.KonKresk(), A);
    zdjecie(d, "wybor_kontrahenta.png");

    // Through the choice the top-up window reads that card.
    auto w = doladowanie();
    // Returns the number the choice dialog would have given, without opening it.
    w->WyborKlienta = [](QWidget *) { return B; };
    prompt.texts.clear();
    w->btnKlient->click();
    EXPECT_EQ(w->Karta().Numer, B);
    EXPECT_EQ(w->lblKlient->text(), QStringLiteral("Zenon Adamski\n\n"));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nr karty : 7001000000002\n\nIlość zgromadzonych punktów : 5")});
}

TEST_F(KartyOknaTest, ModuleRegistersBothActions)
{
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    // Installing the module registers the openers; neither is called here, so no window is built.
    KartyModule().install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acListaKart")));
    EXPECT_TRUE(openers.Has(QStringLiteral("acPrzeniesieniePunktow")));
}

} // namespace
} // namespace vask::loyalty
