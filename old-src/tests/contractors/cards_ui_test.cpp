/*
 * Exercises the contractor card dialogs, the holder list window and the RW contractor settings by
 * calling their click and Execute handlers directly, with no user present. Nested dialogs are
 * replaced by callbacks such as PokazDialog and WybierzKontrahenta, while ScriptedPrompt answers
 * the questions and keeps their texts. Each outcome is then checked where it lands: in the
 * widgets, in the database rows, in the global settings or in the recorded printouts. Steps within
 * a test build on one another, because the rows, the settings and the recorded prompts carry over
 * from one step to the next.
 */
#include "support/recordedopeners.h"
#include "contractors/odbiorca.h"
#include "contractors/ui/fkodkresk.h"
#include "contractors/ui/fodbiorca.h"
#include "contractors/ui/fodbiorcy.h"
#include "contractors/ui/konfigkontrahdlarw.h"

#include "core/ui/dblookupcombovelox.h"
#include "core/ui/scriptedprompt.h"
#include "print/report/reporttestsupport.h"
#include "settingsfixture.h"
#include "support/builders.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

class CardsUiTest : public test::ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts would run on a database that was never prepared.
        if (HasFatalFailure())
            return;
        // The three-word name and the full address are what the copy button is later expected to
        // split and transfer.
        test::addContractor(db(), {.ID = 1, .Nazwa = "Jan Maria Kowalski", .Miejscowosc = "Radom", .KodPoczt = "26-600",
                                   .UlicaNumer = "Długa 1", .Poczta = "Radom 1"});
        // This contractor has a one-word name, no address and no car, which gives the empty side
        // of the same checks.
        test::addContractor(db(), {.ID = 2, .Nazwa = "Firma"});
        exec(QStringLiteral("insert into auto (id, nrrej, aktywny, kontrahid) values (5, 'WAW 123', 1, 1)"));
    }
    // A filled dialog of a holder of contractor 1 with car WAW 123.
    void fill(TFOdbiorca &d)
    {
        // Values given through the setters count as the dialog's starting state, not as edits. A
        // test that needs a change must touch a widget afterwards.
        d.SetImie(QStringLiteral("Anna"));
        d.SetNazwisko(QStringLiteral("Nowak"));
        d.SetKodPoczt(QStringLiteral("26-600"));
        d.SetMiasto(QStringLiteral("Radom"));
        d.SetUlica(QStringLiteral("Długa 1"));
        d.SetPoczta(QString());
        d.SetEmail(QString());
        d.SetTelefon(QStringLiteral("600"));
        d.SetDataUrodzenia(QDate(1980, 5, 6));
        d.SetPlec(QStringLiteral("K"));
        d.SetKontrahentID(1);
        d.SetAutoNrRej(QStringLiteral("WAW 123"));
        d.SetKodKreskowy(QStringLiteral("K1"));
    }
    // One recorder serves the whole test, and its texts pile up across the blocks and steps.
    // Checks of the whole list or of its first entry therefore depend on what was asked before.
    test::ScriptedPrompt prompts;
};

// Confirming has three outcomes: an untouched dialog closes as a cancel, a changed one is
// accepted, and an incomplete one reports what is missing and stays open.
TEST_F(CardsUiTest, HolderDialogClosesAsCancelWhenNothingChanged)
{
    {
        TFOdbiorca d(nullptr, db());
        fill(d);
        EXPECT_EQ(d.KontrahentID(), 1);
        d.bZatwierdzClick();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(prompts.texts.isEmpty());
    }
    {
        TFOdbiorca d(nullptr, db());
        fill(d);
        // fill() set the sex to K, so checking the other button is a real difference and the same
        // click now accepts.
        d.rbMezczyzna->setChecked(true);
        EXPECT_EQ(d.Plec(), QStringLiteral("M"));
        d.bZatwierdzClick();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        TFOdbiorca d(nullptr, db());
        fill(d);
        // Two spaces have to count as a missing barcode, so the check can't be a plain test for an
        // empty string.
        d.eKodKresk->setText(QStringLiteral("  "));
        d.cbKontrahent->setKeyValue(QVariant());
        // A new QDialog already has the result 0, which equals Rejected. The -1 is a marker that
        // tells "still open" apart from "closed as cancelled".
        d.setResult(-1);
        d.bZatwierdzClick();
        EXPECT_EQ(d.result(), -1) << "stays open";
        // One click reports both gaps, barcode first. The exact two-element list also shows that
        // the accepted block above asked nothing.
        EXPECT_EQ(prompts.texts, (QStringList{QStringLiteral("Wpisz kod kreskowy dla karty"),
                                              QStringLiteral("Przypisz kartę do kontrahenta")}));
        EXPECT_EQ(prompts.captions.value(0), QStringLiteral("Informacja"));
        EXPECT_EQ(prompts.icons.value(0), Prompt::Critical);
    }
}

TEST_F(CardsUiTest, HolderDialogCopiesTheContractorAndTakesABarcode)
{
    TFOdbiorca d(nullptr, db());
    // An invalid QDate stands for "no birth date" in both directions: a new dialog returns one,
    // and setting one clears a date entered earlier.
    EXPECT_FALSE(d.DataUrodzenia().isValid()) << "no birth date";
    d.SetDataUrodzenia(QDate(1990, 1, 2));
    EXPECT_EQ(d.DataUrodzenia(), QDate(1990, 1, 2));
    d.SetDataUrodzenia(QDate());
    EXPECT_FALSE(d.DataUrodzenia().isValid());
    d.bPrzepiszClick();
    EXPECT_TRUE(d.Nazwisko().isEmpty()) << "no contractor chosen";
    // Stands in for the contractor picker and returns the chosen identifier.
    d.WybierzKontrahenta = [](QWidget *) { return 1; };
    d.bWybKontrahClick();
    ASSERT_EQ(d.KontrahentID(), 1);
    // Choosing a contractor also refills the car list, and contractor 1 owns a single car.
    EXPECT_EQ(d.cbAuto->count(), 1) << "the contractor's cars";
    d.bPrzepiszClick();
    // The name is split at its first space: "Jan Maria Kowalski" gives "Jan" and "Maria Kowalski".
    EXPECT_EQ(d.Imie(), QStringLiteral("Jan"));
    EXPECT_EQ(d.Nazwisko(), QStringLiteral("Maria Kowalski"));
    EXPECT_EQ(d.KodPoczt(), QStringLiteral("26-600"));
    EXPECT_EQ(d.Miasto(), QStringLiteral("Radom"));
    EXPECT_EQ(d.Poczta(), QStringLiteral("Radom 1"));
    EXPECT_EQ(d.Ulica(), QStringLiteral("Długa 1"));

    // Setting the key directly must reload the cars just as the picker does, so the count falls
    // from 1 to 0.
    d.cbKontrahent->setKeyValue(2);
    d.bPrzepiszClick();
    // With no space to split at, the whole name goes to the surname and the first name copied
    // earlier is cleared.
    EXPECT_EQ(d.Imie(), QString());
    EXPECT_EQ(d.Nazwisko(), QStringLiteral("Firma"));
    EXPECT_EQ(d.cbAuto->count(), 0);

    EXPECT_TRUE(d.KodKreskowyOdczytany(QStringLiteral("2900")));
    EXPECT_EQ(d.KodKreskowy(), QStringLiteral("2900"));
    d.SetKodKreskowyTylkoDoOdczytu(true);
    // A read-only barcode still reports the scan as handled, but keeps 2900 instead of taking
    // 3900.
    EXPECT_TRUE(d.KodKreskowyOdczytany(QStringLiteral("3900")));
    EXPECT_EQ(d.KodKreskowy(), QStringLiteral("2900"));
}

TEST_F(CardsUiTest, NewHolderPrintsAtOnceAndAnEditedOneAfterYes)
{
    test::ScriptedReportUi ui;
    TFOdbiorcy w(nullptr, db(), global());
    // Replaces showing the dialog. The window stores whatever the dialog holds when this returns
    // Accepted, so the confirm button's own checks take no part here.
    w.PokazDialog = [this](TFOdbiorca &d) {
        fill(d);
        d.SetKodKreskowy(QStringLiteral("K1"));
        return int(QDialog::Accepted);
    };
    w.acNowyExecute();
    EXPECT_EQ(rows("select nazwisko from odbiorca"), "Nowak");
    ASSERT_EQ(ui.printed.size(), 1);
    EXPECT_TRUE(prompts.texts.isEmpty()) << "printed without asking";

    // The expectations inside run when the window opens the dialog, and prove that it was loaded
    // from the stored row before the surname is changed.
    w.PokazDialog = [](TFOdbiorca &d) {
        EXPECT_EQ(d.KodKreskowy(), QStringLiteral("K1"));
        EXPECT_EQ(d.KontrahentID(), 1);
        EXPECT_EQ(d.AutoNrRej(), QStringLiteral("WAW 123"));
        d.eNazwisko->setText(QStringLiteral("Nowakowska"));
        return int(QDialog::Accepted);
    };
    // The answer applies to the questions that follow, so it must be set before the action runs.
    prompts.answer = Prompt::No;
    w.acEdytujExecute();
    EXPECT_EQ(rows("select nazwisko from odbiorca"), "Nowakowska");
    EXPECT_EQ(ui.printed.size(), 1);
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Czy chcesz wydrukować potwierdzenie wydania karty odbiorcy?"));
    prompts.answer = Prompt::Yes;
    w.acEdytujExecute();
    // The count goes from 1 to 2 only now; the edit answered with No was saved but left it at 1.
    EXPECT_EQ(ui.printed.size(), 2);

    w.acPotwierdzenieExecute();
    // The separate confirmation action ends in a preview, which is recorded apart from the direct
    // printouts.
    EXPECT_EQ(ui.previews.size(), 1);

    // A contractor card read in the window finds its holder.
    EXPECT_TRUE(w.KodKreskowyOdczytany(QStringLiteral("K1")));
    // Reading a card also switches the list to the barcode order.
    EXPECT_EQ(w.cbSortowanie->currentData().toString(), QStringLiteral("KodKresk"));
    // An unknown code returns true as well, so the result means "scan handled" and not "holder
    // found".
    EXPECT_TRUE(w.KodKreskowyOdczytany(QStringLiteral("NIEMA")));

    // Refusing must leave the row in place; only the second run, answered with Yes, deletes it.
    prompts.answer = Prompt::No;
    w.acUsunExecute();
    EXPECT_EQ(rows("select count(*) from odbiorca"), "1");
    prompts.answer = Prompt::Yes;
    w.acUsunExecute();
    EXPECT_EQ(rows("select count(*) from odbiorca"), "0");
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Czy chcesz usunąć wybraną kartę?"));
}

TEST_F(CardsUiTest, RegistrationBoxTakesOnlyListedKeysUpperCased)
{
    // Accepted are backspace, line feed, Enter, Escape, digits, Latin letters and Polish letters
    // such as U+0105 and U+017B. A letter from outside that set, U+00E9, is refused like the
    // punctuation.
    struct Case
    {
        QChar c;
        bool ok;
    } cases[] = {{QChar(8), true},  {QChar(13), true}, {QChar(27), true}, {QChar(10), true}, {QLatin1Char('7'), true},
                 {QLatin1Char('a'), true}, {QLatin1Char('Z'), true}, {QChar(0x0105), true}, {QChar(0x017B), true},
                 {QLatin1Char('-'), false}, {QLatin1Char(' '), false}, {QChar(0x00E9), false}, {QLatin1Char('_'), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.c.unicode()));
        EXPECT_EQ(TFKodKresk::ZnakNrRejDozwolony(c.c), c.ok);
    }
    TFKodKresk d(nullptr, db(), 1);
    EXPECT_EQ(d.cbNrRej->count(), 1);
    for (QChar c : QStringLiteral("waw-1 ż")) {
        // The key code is unknown on purpose, so the filter can judge only the character the event
        // carries.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and straight to the line edit, so the dialog needs neither
        // focus nor to be shown.
        QApplication::sendEvent(d.cbNrRej->lineEdit(), &press);
    }
    // From "waw-1 ż" the dash and the space are dropped and the rest is upper-cased, the Polish
    // letter included.
    EXPECT_EQ(d.cbNrRej->currentText(), QStringLiteral("WAW1Ż"));
    EXPECT_TRUE(d.KodKreskowyOdczytany(QStringLiteral("abc1")));
    EXPECT_EQ(d.eKodKresk->text(), QStringLiteral("ABC1"));

    TfRabat r(nullptr, db());
    r.PokazArtykul(false);
    // isHidden() reads the widget's own flag. isVisible() would be false in any case, because the
    // dialog is never shown.
    EXPECT_TRUE(r.paArtykul->isHidden());
    EXPECT_EQ(r.cbTypRabatu->itemText(1), QStringLiteral("zł/jm"));
}

TEST_F(CardsUiTest, RWContractorsConfiguration)
{
    const QString s = QStringLiteral("Kontrahenci");
    {
        TKonfigKontrahDlaRW d(nullptr, db(), global());
        EXPECT_TRUE(d.eRWKontrah->text().isEmpty());
        EXPECT_TRUE(d.eRWBonKontrah->text().isEmpty());
        EXPECT_TRUE(d.eRWBonKontrah->isHidden()) << "no car wash";
        d.bOKClick();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Konfiguracja zapisana"));
        // The default of -1 can't be mistaken for the expected 0, so this proves that OK wrote the
        // key even with no contractor chosen.
        EXPECT_EQ(global().ReadInteger(s, QStringLiteral("RWKontrahentID"), -1), 0);
        EXPECT_EQ(global().ReadInteger(s, QStringLiteral("RWBONKontrahentID"), -1), 0);
    }
    global().WriteInteger(s, QStringLiteral("RWKontrahentID"), 1);
    global().WriteInteger(s, QStringLiteral("RWBONKontrahentID"), 2);
    {
        TKonfigKontrahDlaRW d(nullptr, db(), global());
        EXPECT_EQ(d.eRWKontrah->text(), QStringLiteral("Jan Maria Kowalski"));
        EXPECT_EQ(d.eRWBonKontrah->text(), QStringLiteral("Firma"));
        // Changed behind the open dialog. OK writes both identifiers from the dialog's own fields,
        // so the 9 is overwritten by the 2 loaded at construction.
        global().WriteInteger(s, QStringLiteral("RWBONKontrahentID"), 9);
        d.WybierzKontrahenta = [](QWidget *) { return 2; };
        d.bbRWWybKClick();
        d.bOKClick();
        EXPECT_EQ(global().ReadInteger(s, QStringLiteral("RWKontrahentID"), -1), 2);
        EXPECT_EQ(global().ReadInteger(s, QStringLiteral("RWBONKontrahentID"), -1), 2) << "the value read at start";
    }
    {
        TKonfigKontrahDlaRW d(nullptr, db(), global());
        prompts.answer = Prompt::Yes;
        d.bbRWKasujKClick();
        // Clearing changes only the dialog's state. As Cancel follows, the stored identifier is
        // still 2 at the end.
        EXPECT_EQ(d.RW_KontrahID, 0);
        EXPECT_TRUE(d.eRWKontrah->text().isEmpty());
        EXPECT_EQ(prompts.texts.last(), QStringLiteral("Usunąć kontrahenta"));
        d.bCancel->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(global().ReadInteger(s, QStringLiteral("RWKontrahentID"), -1), 2);
    }
    global().WriteBool(QStringLiteral("Myjnia"), QStringLiteral("Myjnia"), true);
    // A new dialog is built after the switch is written, and this one shows the second
    // contractor's field.
    TKonfigKontrahDlaRW d(nullptr, db(), global());
    EXPECT_FALSE(d.eRWBonKontrah->isHidden());
}

// Needs no database, because registering the action only records its name with the openers.
TEST(CardsActions, TheHolderListIsAMainWindowAction)
{
    vask::test::RecordedOpeners openers;
    EXPECT_FALSE(openers.Has(QStringLiteral("acKartyOdbiorcy")));
    RegisterKartyOdbiorcowOpeners(openers);
    EXPECT_TRUE(openers.Has(QStringLiteral("acKartyOdbiorcy")));
}

} // namespace
} // namespace vask::contractors
