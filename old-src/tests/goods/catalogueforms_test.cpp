// The goods catalogue's windows and dialogs, with the prompt scripted and the
// nested name dialogs answered by the test.

#include "goods/dictionaries/cenabazowa.h"
#include "goods/dictionaries/ui/fbrcechy.h"
#include "goods/dictionaries/ui/fdzialy.h"
#include "goods/dictionaries/ui/ftyppoztow.h"
#include "goods/dictionaries/ui/futapoztow.h"

#include "../core/ui/scriptedprompt.h"
#include "core/ui/numericedit.h"
#include "core/ui/vxlcorrectedit.h"
#include "db/session/odacdbmanager.h"
#include "support/testdatabase.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Drives the catalogue windows and dialogs against a station database without opening a modal
// window. Tests seed tables through exec(), then call action methods or click buttons, and read
// the result from widgets, the scripted prompt and the tables. Where a window would ask for a
// name, the test puts a callback from odpowiedz() into PytajONazwe before it runs the action. The
// prompt records texts, captions and icons in order and replies with its answer field, so that
// field has to be set before an action that asks for confirmation.
class CatalogueFormsTest : public StationDatabaseTest
{
protected:
    // The name dialogs answer with 'answer' (nullopt: cancelled).
    static std::function<bool(QString *)> odpowiedz(std::optional<QString> answer)
    {
        // The answer is captured by value, so the callback stays usable after odpowiedz() has
        // returned. A cancelled dialog leaves the caller's string untouched.
        return [answer](QString *nazwa) {
            if (!answer)
                return false;
            *nazwa = *answer;
            return true;
        };
    }
    static QString cell(const QStandardItemModel *m, int row, int column)
    {
        // A row or column outside the model gives an invalid index and so an empty string, not a
        // crash. Row counts therefore need their own check where it matters that a row exists.
        return m->index(row, column).data().toString();
    }

    ScriptedPrompt prompt;
};

} // namespace

TEST_F(CatalogueFormsTest, FeatureWindowRefusesACaseOnlyDuplicateAndShowsErrorsUnderBlad)
{
    // The only feature is seeded as deleted. It stays out of the active list but still blocks its
    // name, so the duplicate check must cover deleted rows and compare "KOLOR" with "Kolor"
    // without regard to case.
    exec(QStringLiteral("insert into cecha (cechaid, aktywny, nazwa, typ) values (0, 0, 'Kolor', 1)"));
    TFBrCechy w(db());
    w.SetEdytuj(true);
    w.SetWybierz(true);
    EXPECT_EQ(w.model->rowCount(), 0); // no type yet
    w.SetTypCechy(1);
    EXPECT_EQ(w.model->rowCount(), 0); // the deleted one is not among the active
    // The window is never shown, so isVisible() would be false for its buttons whatever their
    // state. isHidden() reports what was set on the button itself.
    EXPECT_FALSE(w.bUsun->isHidden());
    EXPECT_TRUE(w.bPrzywroc->isHidden());
    EXPECT_EQ(w.bZamknij->text(), QStringLiteral("Anuluj"));

    w.PytajONazwe = odpowiedz(QStringLiteral("KOLOR"));
    w.acDodajExecute();
    // This has to be fatal: first() on an empty list is undefined behaviour.
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts.first(), QStringLiteral("Cecha o takiej nazwie istnieje !"));
    EXPECT_EQ(prompt.captions.first(), QString());
    EXPECT_EQ(prompt.icons.first(), Prompt::Warning);
    EXPECT_EQ(rows("select count(*) from cecha"), "1");

    // Shown deleted: a new feature is created deleted, and can be restored.
    w.rbUsuniete->setChecked(true);
    EXPECT_TRUE(w.bUsun->isHidden());
    EXPECT_FALSE(w.bPrzywroc->isHidden());
    w.PytajONazwe = odpowiedz(QStringLiteral("Rozmiar"));
    w.acDodajExecute();
    EXPECT_EQ(rows("select aktywny from cecha where nazwa = 'Rozmiar'"), "0");
    // The new feature is the current row after the add. The restore below depends on that, because
    // acPrzywrocExecute() takes no id.
    EXPECT_EQ(w.CechaNazwa(), QStringLiteral("Rozmiar"));
    prompt.answer = Prompt::Yes;
    w.acPrzywrocExecute();
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy na pewno chcesz uaktywnić cechę ?"));
    EXPECT_EQ(rows("select aktywny from cecha where nazwa = 'Rozmiar'"), "1");

    // A failed save is told under "Błąd".
    exec(QStringLiteral("alter table cecha rename column nazwa to nazwa_x"));
    // With the column renamed, a statement that uses nazwa fails in the database. Only the texts
    // are cleared; captions and icons still hold entries from the earlier steps, so the checks
    // read the last one.
    prompt.texts.clear();
    w.PytajONazwe = odpowiedz(QStringLiteral("Smak"));
    w.acDodajExecute();
    ASSERT_FALSE(prompt.captions.isEmpty());
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
    EXPECT_EQ(prompt.icons.last(), Prompt::Critical);
}

// The typed text is trimmed and then compared with the name given to SetNazwa(). Three spaces
// become an empty name equal to the empty start, " Kolor " equals "Kolor", and only " Barwa "
// differs and closes the dialog.
TEST_F(CatalogueFormsTest, NameDialogsStayOpenWhileTheNameIsUnchanged)
{
    TFEdCechy dlg;
    dlg.SetNazwa(QString());
    dlg.eNazwa->setText(QStringLiteral("   "));
    dlg.bZatwierdz->click();
    // A dialog that was never closed has the result Rejected, and a refused click leaves it so.
    // The refusals must come before the accepted click, since nothing here resets the result
    // afterwards.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    dlg.SetNazwa(QStringLiteral("Kolor"));
    dlg.eNazwa->setText(QStringLiteral(" Kolor "));
    dlg.bZatwierdz->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    dlg.eNazwa->setText(QStringLiteral(" Barwa "));
    dlg.bZatwierdz->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Nazwa(), QStringLiteral("Barwa"));
    EXPECT_EQ(TFEdSlownik().eNazwa->maxLength(), 60);
    // A refused name is not explained to the user: the dialog just stays open.
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(CatalogueFormsTest, ADeletedDictionaryEntryStaysListedAsUsunietyWithPrzywroc)
{
    exec(QStringLiteral("insert into cecha (cechaid, aktywny, nazwa, typ) values (5, 1, 'Kolor', 1);"
                        "insert into slownik (slownikid, nazwa, cechaid) values (0, 'zielony', 5)"));
    TFBrSlownik w(db());
    w.SetCechaID(5);
    w.SetEdytuj(true);
    // The feature was fixed by SetCechaID(), and this call locks the combo box so that the user
    // cannot move to another one.
    w.SetWybierzCecha(false);
    EXPECT_FALSE(w.cbCecha->isEnabled());
    ASSERT_EQ(w.model->rowCount(), 1);
    EXPECT_EQ(cell(w.model, 0, 0), QStringLiteral("Aktywny"));
    EXPECT_FALSE(w.bUsun->isHidden());
    EXPECT_TRUE(w.bPrzywroc->isHidden());

    // Deleting changes the state of the entry and keeps its row, so the count stays 1 and the two
    // buttons swap places.
    w.acUsunExecute();
    ASSERT_EQ(w.model->rowCount(), 1);
    EXPECT_EQ(cell(w.model, 0, 0), QStringLiteral("Usunięty"));
    EXPECT_TRUE(w.bUsun->isHidden());
    EXPECT_FALSE(w.bPrzywroc->isHidden());

    w.PytajONazwe = odpowiedz(QStringLiteral("Zielony"));
    w.acNowyExecute();
    // The whole list of prompts is compared, so this also shows that the delete above asked for no
    // confirmation. "Zielony" is refused although the stored "zielony" differs in case and is
    // already deleted.
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Słownik o takiej nazwie istnieje")});
    w.PytajONazwe = odpowiedz(QStringLiteral("Czerwony"));
    w.acNowyExecute();
    EXPECT_EQ(w.Nazwa(), QStringLiteral("Czerwony"));
    EXPECT_EQ(w.model->rowCount(), 2);
}

// Four spaces count as no number and keep the dialog open. Spaces around a real number are
// dropped, so " 12/A " is returned as "12/A".
TEST_F(CatalogueFormsTest, TheDecisionNumberIsRequiredAndTrimmed)
{
    TFNrDecyzjiProt dlg;
    EXPECT_EQ(dlg.eNrDecyzji->maxLength(), 20);
    dlg.eNrDecyzji->setText(QStringLiteral("    "));
    dlg.bZatwierdz->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    dlg.eNrDecyzji->setText(QStringLiteral(" 12/A "));
    dlg.bZatwierdz->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetData(), QStringLiteral("12/A"));
}

TEST_F(CatalogueFormsTest, DepartmentChooserRefusesDuplicatesAndADepartmentInUse)
{
    exec(QStringLiteral("insert into dzialypoztow (id, aktywny, nazwa) values (3, 1, 'Napoje');"
                        "insert into dzialypoztow (id, aktywny, nazwa) values (4, 1, 'Prasa');"
                        "insert into grupypoztow (id, aktywny, nazwa, dzialid) values (1, 1, 'Soki', 3)"));
    TfDzialy w(db());
    w.SetCanEdit(false);
    EXPECT_FALSE(w.bNowy->isEnabled());
    EXPECT_FALSE(w.bEdycja->isEnabled());
    EXPECT_FALSE(w.bUsun->isEnabled());
    w.SetCanEdit(true);

    w.PytajONazwe = odpowiedz(QStringLiteral("Prasa"));
    w.acNowyExecute();
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Dział o takiej nazwie już istnieje"));
    // The selection must succeed before going on, because the edit and the delete below both act
    // on the current department.
    ASSERT_TRUE(w.UstawDzial(3));
    w.acEdycjaExecute();
    // The edit gives the same message as the add did, so the count of 2 is what proves that
    // renaming "Napoje" to "Prasa" was refused as well.
    EXPECT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Dział o takiej nazwie już istnieje"));
    EXPECT_EQ(rows("select nazwa from dzialypoztow order by id"), "Napoje | Prasa");
    EXPECT_EQ(w.DzialID(), 3);

    // Answering Yes is not enough: group "Soki" has dzialid 3, so the department is not empty and
    // both rows remain.
    prompt.answer = Prompt::Yes;
    w.acUsunExecute();
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Działy pozycji towarowych"));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Działu nie można usunąć ponieważ nie jest pusty!"));
    EXPECT_EQ(rows("select count(*) from dzialypoztow"), "2");
    // The navigator: last, first, refresh that keeps the row.
    ASSERT_EQ(w.nawigator.size(), 5);
    EXPECT_EQ(w.nawigator.at(4)->toolTip(), QStringLiteral("Odśwież dane"));
    // Button 3 goes to the last row, 0 to the first, 2 to the next and 4 reloads. The ids
    // therefore run 4, 3, 4, and the reload must stay on 4 instead of jumping back to the first
    // row.
    w.nawigator.at(3)->click();
    EXPECT_EQ(w.DzialID(), 4);
    w.nawigator.at(0)->click();
    EXPECT_EQ(w.DzialID(), 3);
    w.nawigator.at(2)->click();
    w.nawigator.at(4)->click();
    EXPECT_EQ(w.DzialID(), 4);
    // The current row is now "Prasa", which no group refers to, and the prompt still answers Yes,
    // so this delete goes through.
    w.acUsunExecute();
    EXPECT_EQ(rows("select nazwa from dzialypoztow"), "Napoje");
}

TEST_F(CatalogueFormsTest, CancellingTheOwnerGroupChooserGivesZero)
{
    exec(QStringLiteral("insert into grupypoztowww (id, aktywny, nazwa, dzialid) values (8, 1, 'Orlen', 0)"));
    // The manager is declared outside the inner block so that it outlives the window using it. The
    // window is destroyed at the end of the block, before Done() is called.
    db::TOraDBManager manager;
    ASSERT_TRUE(manager.Attach(db()));
    {
        TfGrupyWW w(manager, db());
        qint32 grupa = 8;
        w.Przygotuj(true, grupa);
        EXPECT_EQ(w.GrupaID(), 8);
        // Wynik() turns the dialog result into the caller's group: a rejected dialog overwrites
        // the 8 with 0, an accepted one gives the current group.
        w.Wynik(QDialog::Rejected, grupa);
        EXPECT_EQ(grupa, 0);
        grupa = 8;
        w.Wynik(QDialog::Accepted, grupa);
        EXPECT_EQ(grupa, 8);

        // A name of 35 characters is cut to 30 and saved without a message. The new group is
        // active and gets dzialid 0.
        w.PytajONazwe = odpowiedz(QString(35, QLatin1Char('g')));
        w.acNowyExecute();
        EXPECT_EQ(rows("select length(nazwa), aktywny, dzialid from grupypoztowww where id <> 8"), "30 1 0");
        EXPECT_TRUE(prompt.texts.isEmpty());
    }
    manager.Done();
}

TEST_F(CatalogueFormsTest, FleetProductDialogNeedsANameAndAChange)
{
    exec(QStringLiteral("insert into uta_grpoztow (uta_grpoztowid, aktywny, description, code, flotatyp) "
                        "values (4, 1, 'Paliwa', 'P1', 2)"));
    TFEditUTAPozTow dlg(db());
    // The fleet type sets both the title and the length of the new code: 6 characters for DKV,
    // against 5 in the dialog below, where no type is set.
    dlg.SetFlotaType(FlotaTyp::DKV);
    EXPECT_EQ(dlg.eNowyKod->maxLength(), 6);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Klasyfikacja pozycji towarowych wg DKV"));
    dlg.bZatwierdz->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Nazwa musi być podana !"));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));

    TUTAPozTowWiersz row;
    row.Description = QStringLiteral("Diesel");
    row.CodeNew = QStringLiteral("123456");
    row.MaxQuan = 100;
    row.GrupaID = 4;
    // Wypelnij() fills the fields and also sets the state that later changes are measured against.
    // The group text is looked up by GrupaID 4: description "Paliwa", three spaces, code "P1".
    dlg.Wypelnij(row);
    EXPECT_EQ(dlg.eGrupa->text(), QStringLiteral("Paliwa   P1"));
    dlg.bZatwierdz->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Nie dokonano żadnych zmian !"));

    // Clearing the group empties its text and sets GrupaID to 0. That alone counts as a change, so
    // the same click that was refused before is now accepted, and MaxQuan keeps its 100.
    dlg.bCzyscGrupeClick();
    EXPECT_EQ(dlg.eGrupa->text(), QString());
    dlg.bZatwierdz->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Dane().GrupaID, 0);
    EXPECT_EQ(dlg.Dane().MaxQuan, 100);

    TFEditUTAPozTow uta(db());
    EXPECT_EQ(uta.eNowyKod->maxLength(), 5);
    TFEditUTAGrPozTow gr;
    gr.SetFlotaTyp(FlotaTyp::UTA);
    EXPECT_EQ(gr.windowTitle(), QStringLiteral("Grupa wg UTA"));
    gr.SetNazwa(QStringLiteral("Paliwa"));
    gr.SetKod(QStringLiteral("P1"));
    // Values given through SetNazwa() and SetKod() are the starting state, not a change, so
    // confirming them is refused.
    gr.bZatwierdz->click();
    EXPECT_NE(gr.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Nie dokonano żadnych zmian !"));
}

TEST_F(CatalogueFormsTest, FleetProductListSortsByGroupCodeAndKeepsAProductInUse)
{
    // Product 3 has another flotatyp and must stay out of the UTA list. Product 2 has a group and
    // is used by an item in poztow; product 1 has neither.
    exec(QStringLiteral(
        "insert into uta_grpoztow (uta_grpoztowid, aktywny, description, code, flotatyp) values (4, 1, 'Paliwa', 'P1', 1);"
        "insert into uta_poztow (uta_poztowid, aktywny, description, codenew, uta_grpoztowid, flotatyp) "
        "values (1, 1, 'AdBlue', '1', 0, 1);"
        "insert into uta_poztow (uta_poztowid, aktywny, description, codenew, uta_grpoztowid, flotatyp) "
        "values (2, 1, 'Benzyna', '2', 4, 1);"
        "insert into uta_poztow (uta_poztowid, aktywny, description, codenew, uta_grpoztowid, flotatyp) "
        "values (3, 1, 'Myjnia', '3', 0, 2);"
        "insert into poztow (id, nazwa, dkv_poztowid) values (10, 'ON', 2)"));
    TFUTAPozTow w(db(), FlotaTyp::UTA);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Klasyfikacja pozycji towarowych wg UTA"));
    ASSERT_EQ(w.model->rowCount(), 2);
    EXPECT_EQ(cell(w.model, 0, 0), QStringLiteral("AdBlue"));
    // The sort order also rearranges the columns: the group code moves to column 0 and the name to
    // column 1. "AdBlue", first by name, drops below "P1" because it has no group.
    w.SetPorzadek(TUTASort::KodGrupy);
    EXPECT_EQ(w.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kod grupy"));
    EXPECT_EQ(w.model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nazwa"));
    EXPECT_EQ(cell(w.model, 0, 0), QStringLiteral("P1"));
    EXPECT_EQ(cell(w.model, 1, 1), QStringLiteral("AdBlue"));

    w.SetUTA_PozTowID(2);
    prompt.answer = Prompt::Yes;
    w.acUsunExecute();
    // The item points to product 2 through dkv_poztowid, and that blocks the delete even though
    // the window was opened for UTA.
    EXPECT_EQ(prompt.texts.last(),
              QStringLiteral("Nie można usunąć pozycji towarowej wg UTA, DKV, ponieważ są do niej przypisane inne "
                             "pozycje towarowe !!!"));
    EXPECT_EQ(rows("select count(*) from uta_poztow"), "3");
    w.SetUTA_PozTowID(1);
    w.acUsunExecute();
    EXPECT_EQ(rows("select uta_poztowid from uta_poztow order by 1"), "2 | 3");
}

TEST_F(CatalogueFormsTest, KindDialogBasePriceAndBarcodeEntry)
{
    TfTypPozTow piec(TypyDoWyboru(false, false));
    EXPECT_EQ(piec.grupa->buttons().size(), 5);
    TfTypPozTow osiem(TypyDoWyboru(true, true));
    ASSERT_EQ(osiem.grupa->buttons().size(), 8);
    EXPECT_EQ(osiem.grupa->button(5)->text(), QStringLiteral("Opakowanie zwrotne"));
    // Position and kind are different numbers: position 7 gives kind 128, which is 2 to the 7th
    // power.
    osiem.SetPozycja(7);
    EXPECT_EQ(osiem.Typ(), 128);

    exec(QStringLiteral("insert into poztow (id, nazwa, obrot) values (7, 'Kawa', 12345)"));
    {
        TFCenaBazowa dlg(db());
        dlg.SetPozTowID(7);
        // The column obrot holds the base price in thousandths: 12345 is shown as 12,345, and a
        // new price of 5 is stored as 5000.
        EXPECT_EQ(dlg.eCena->text(), QStringLiteral("12,345"));
        dlg.eCena->setAsCurrency(Currency::fromInt(5));
        prompt.answer = Prompt::No;
        dlg.bOK->click();
        EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy zmienić cenę bazową w pozycji towarowej Kawa ?"));
        // Answering No still closes the dialog as accepted; only the update is skipped. A caller
        // cannot tell from the result whether the price was changed.
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(rows("select obrot from poztow where id = 7"), "12345");
    }
    {
        TFCenaBazowa dlg(db());
        dlg.SetPozTowID(7);
        dlg.eCena->setAsCurrency(Currency::fromInt(5));
        prompt.answer = Prompt::Yes;
        dlg.bOK->click();
        EXPECT_EQ(rows("select obrot from poztow where id = 7"), "5000");
    }

    // The barcode dialog: quantity 0 comes back as 1; a wrong check digit is
    // accepted with valid false; cancel keeps the arguments.
    QString kod;
    qint32 ilosc = 0;
    bool valid = false;
    // Builds a replacement for running the dialog: it types the code into the field and returns
    // the result code at once. The text is captured by value because the inner lambda outlives the
    // call.
    auto confirm = [](const QString &typed) {
        return [typed](TfPozTowKodKresk &d) {
            d.eKod->setText(typed);
            return int(QDialog::Accepted);
        };
    };
    EXPECT_TRUE(PodajKodKreskowy(kod, ilosc, valid, nullptr, confirm(QStringLiteral("5901234123457"))));
    EXPECT_EQ(kod, QStringLiteral("5901234123457"));
    EXPECT_EQ(ilosc, 1);
    EXPECT_TRUE(valid);
    // In 5901234123457 the digits weighted 1 and 3 add up to 17 + 3 * 22 = 83, so the check digit
    // is 7. The final 8 here is wrong, yet the code is still accepted.
    EXPECT_TRUE(PodajKodKreskowy(kod, ilosc, valid, nullptr, confirm(QStringLiteral("5901234123458"))));
    EXPECT_FALSE(valid);
    kod = QStringLiteral("123");
    ilosc = -2;
    EXPECT_FALSE(PodajKodKreskowy(kod, ilosc, valid, nullptr, [](TfPozTowKodKresk &d) {
        d.eKod->setText(QStringLiteral("999"));
        return int(QDialog::Rejected);
    }));
    // Cancelling drops the typed "999" and keeps "123". The quantity of -2 nevertheless comes back
    // as 1, and valid, which was false after the previous call, comes back true.
    EXPECT_EQ(kod, QStringLiteral("123"));
    EXPECT_EQ(ilosc, 1);
    EXPECT_TRUE(valid);
}
