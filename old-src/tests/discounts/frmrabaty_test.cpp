// The discount definitions of a customer: descriptions, the dialog's checks,
// saving into the list's row of a target, and the windows driven through
// their widgets.

#include "discounts/rabaty/frmrabaty.h"
#include "discounts/rabaty/ui/frmrabatyframe.h"
#include "support/testvalues.h"

#include "core/ui/numericedit.h"

#include "../core/ui/scriptedprompt.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::discounts;
using namespace vask::test;
using vask::test::C;

namespace {

TEST(OpisRabatu, DescribesTargetFixedAndVariablePartsInPolishNumbers)
{
    // Polish number formatting puts a no-break space between thousands, so a plain space in the
    // expected text would not match.
    const QString nbsp(QChar(0x00A0));
    struct Row {
        const char *name;
        TRabatDef r;
        QString expected;
    };
    // Leaves both parts switched off; each row below turns on what it needs.
    auto def = [](int typ, qint64 pozTow, const char *nazwa) {
        TRabatDef r;
        r.Typ = typ;
        r.PozTowID = pozTow;
        r.Nazwa = QString::fromUtf8(nazwa);
        return r;
    };
    // Discount values are in hundredths and turnover values are not: 500 reads as 5 % and 50 as
    // 0,5 %, while start 200 and step 50 appear as they stand. Summed parts are joined by "+".
    Row summed{"summed", def(kRabatNaGrupe, 1, "Oleje"), QStringLiteral("Oleje   5 %  +  0,5 % od 200 zł co 50 zł")};
    summed.r.RabatStalyOn = summed.r.RabatZmiennyOn = summed.r.SumowacRabaty = summed.r.RabatProcentowy = true;
    summed.r.RabatWartosc = C("500");
    summed.r.RabatZmiennyWartosc = C("50");
    summed.r.ObrotyStart = C("200");
    summed.r.ObrotyDelta = C("50");
    Row fixed{"fixed", def(kRabatNaPozTow, 2, "ON"), QStringLiteral("ON   12,5 %")};
    fixed.r.RabatStalyOn = fixed.r.RabatProcentowy = true;
    fixed.r.RabatWartosc = C("1250");
    // With no name given, the text for kind 1 comes from the kind itself. Without summing, the
    // parts are joined by "albo", and counting by quantity turns the turnover unit from zł into
    // jm. The step 100.2500 loses its trailing zeros.
    Row either{"alternative by quantity in zł/jm", def(kRabatNaTyp, 1, ""),
               QStringLiteral("Paliwa   0,1 zł/jm  albo  0,05 zł/jm od 1") + nbsp + QStringLiteral("000 jm co 100,25 jm")};
    either.r.RabatStalyOn = either.r.RabatZmiennyOn = either.r.ObrotyIloscOn = true;
    either.r.RabatWartosc = C("10");
    either.r.RabatZmiennyWartosc = C("5");
    either.r.ObrotyStart = C("1000");
    either.r.ObrotyDelta = C("100.2500");
    // Neither part is on, so only the name and the three spaces after it remain.
    Row ppn{"kind 4", def(kRabatNaTyp, 4, ""), QStringLiteral("PPN   ")};
    // A kind without a name leaves out the separating spaces too, so the text starts directly with
    // the variable part.
    Row unknown{"unknown kind, variable only", def(kRabatNaTyp, 3, ""), QStringLiteral("2 % od 0 zł co 10 zł")};
    unknown.r.RabatZmiennyOn = unknown.r.RabatProcentowy = true;
    unknown.r.RabatZmiennyWartosc = C("200");
    unknown.r.ObrotyDelta = C("10");
    for (const Row &row : {summed, fixed, either, ppn, unknown}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OpisRabatu(row.r), row.expected);
    }
}

TEST(TfEditRabat, ChecksOfTheConfirm)
{
    // Collects the captions and texts of the messages so that the checks can be compared without a
    // window.
    ScriptedPrompt prompt;
    TRabatWartosci base;
    base.ItemTyp = kRabatNaGrupe;
    {
        TfEditRabat d;
        d.Ustaw(base);
        // Nothing differs from what was set, so confirming is refused with the caption "Rabaty".
        // The checks further down use "Błąd" instead.
        EXPECT_FALSE(d.Zatwierdz());
        EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Rabaty")});
        EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie wprowadzono zmian do zatwierdzenia !!!")});
    }
    // Set only after the unchanged case, so that the rows below have a target unless they take it
    // away.
    base.ItemID = 1;
    // Fills in a valid fixed value and turnover step, which leaves the variable step and maximum
    // as the only values that can be refused.
    auto zmienny = [](TRabatWartosci &v, const char *step, const char *max) {
        v.RabatStalyWartosc = C("5");
        v.RabatZmiennyON = true;
        v.RabatZmiennyWartosc = C(step);
        v.RabatZmiennyMax = C(max);
        v.ObrotyDelta = C("50");
    };
    struct Row {
        const char *name;
        std::function<void(TRabatWartosci &)> change;
        QStringList texts;
    };
    // Each row lists all messages in the order they appear; an empty list means that confirming
    // succeeds. A row with several texts shows that the checks go on after the first failure.
    const QList<Row> rows = {
        {"group without its group", [](TRabatWartosci &v) { v.ItemID = 0; v.RabatStalyWartosc = C("5"); },
         {QStringLiteral("Nie wybrano grupy towarowej!")}},
        {"item without its item",
         [](TRabatWartosci &v) { v.ItemTyp = kRabatNaPozTow; v.ItemID = 0; v.RabatStalyWartosc = C("5"); },
         {QStringLiteral("Nie wybrano pozycji towarowej!")}},
        {"kind needs no target", [](TRabatWartosci &v) { v.ItemTyp = kRabatNaTyp; v.ItemID = 4; v.RabatStalyWartosc = C("5"); }, {}},
        {"fixed 0", [](TRabatWartosci &v) { v.SumowacRabaty = true; }, {QStringLiteral("Wartość rabatu nie może być równa 0 !")}},
        {"step above maximum", [&](TRabatWartosci &v) { zmienny(v, "2", "1"); },
         {QStringLiteral("Wartość maksymalna rabatu zmiennego nie może być mniejsza od wartości przyrostowej rabatu zmiennego !")}},
        {"step equal to maximum", [&](TRabatWartosci &v) { zmienny(v, "2", "2"); }, {}},
        {"percent maximum 100", [&](TRabatWartosci &v) { zmienny(v, "2", "100"); },
         {QStringLiteral("Wartość maksymalna rabatu zmiennego musi być mniejsza niż 100 % !")}},
        {"percent step 100", [&](TRabatWartosci &v) { zmienny(v, "100", "150"); },
         {QStringLiteral("Wartość przyrostowa rabatu zmiennego musi być mniejsza niż 100 % !"),
          QStringLiteral("Wartość maksymalna rabatu zmiennego musi być mniejsza niż 100 % !")}},
        {"variable without steps, fixed 100 % even when off",
         [](TRabatWartosci &v) {
             // The fixed part is switched off, but its 100 % is still refused, so its value is
             // checked regardless of the switch.
             v.RabatStalyON = false;
             v.RabatStalyWartosc = C("100");
             v.RabatZmiennyON = true;
         },
         {QStringLiteral("Wartość przyrostu obrotów powodująca zmianę rabatu nie może być równa 0 !"),
          QStringLiteral("Wartość przyrostowa rabatu zmiennego nie może być równa 0 !"),
          QStringLiteral("Wartość rabatu stałego musi być mniejsza niż 100 % !")}},
        {"zł/jm allows 100 and more",
         [&](TRabatWartosci &v) {
             // The values that fail as percents pass here because both units are amounts: step
             // 150, maximum 200 and fixed 120.
             zmienny(v, "150", "200");
             v.RabatStalyWartosc = C("120");
             v.RabatStalyProc = v.RabatZmiennyProc = false;
         },
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TfEditRabat d;
        // The values are set first and changed afterwards, because the confirm compares against
        // what was set.
        d.Ustaw(base);
        row.change(d.Wartosci);
        // The prompt is shared by all rows, so messages of the previous one must go before the
        // next confirm.
        prompt.texts.clear();
        prompt.captions.clear();
        EXPECT_EQ(d.Zatwierdz(), row.texts.isEmpty());
        EXPECT_EQ(prompt.texts, row.texts);
        for (const QString &c : std::as_const(prompt.captions))
            EXPECT_EQ(c, QStringLiteral("Błąd"));
    }
}

// Adds two items and two groups to the station database and answers the edit dialog with a
// function, so that saving can be tested without a window.
class RabatyTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure inside the base set-up only returns from that function, so it has to be
        // asked for here before the database is used.
        if (HasFatalFailure())
            return;
        // Both items belong to group 7; group 8 has none and serves as a second target.
        exec(QStringLiteral("insert into poztow (id, typpoztow, grupaid, nazwa) values (10, 1, 7, 'ON'), (11, 2, 7, 'Kawa');"
                            "insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values (7, 1, 'Oleje', 0, 'O'), (8, 1, 'Napoje', 0, 'N')"));
    }

    // The dialog answered by a function over its values; true for OK.
    void odpowiedz(TfrmRabaty &f, std::function<bool(TfEditRabat &)> answer)
    {
        f.edytujRabat = [this, answer = std::move(answer)](TfEditRabat &d) {
            // The copy is taken before the answer runs, so it holds what the dialog was opened
            // with and not what the test typed in.
            last = d;
            return answer(d);
        };
    }

    // The descriptions in list order, which lets one comparison cover both the content and the
    // sorting.
    static QStringList opisy(const TfrmRabaty &f, TfrmRabaty::Lista l)
    {
        QStringList out;
        for (const TRabatDef &r : f.Wiersze(l))
            out << r.RabDesc;
        return out;
    }

    ScriptedPrompt prompt;
    TfEditRabat last;
};

TEST_F(RabatyTest, ListsOfOneCustomerAndTheirDefaults)
{
    // Customer 6 and customer type 101 have rows for the same group 7, so a missing filter on
    // either would show as an extra "Oleje".
    exec(QStringLiteral(
        "insert into rabaty (id, kontrahid, kontrahtyp, typ, poztowid, rabatstalyon, rabatprocentowy, rabatwartosc) values"
        " (0, 5, 1, 3, 7, 1, 1, 500), (0, 5, 1, 3, 8, 1, 1, 100), (0, 5, 101, 3, 7, 1, 1, 900), (0, 6, 1, 3, 7, 1, 1, 700),"
        " (0, 5, 1, 2, 11, 1, 0, 25), (0, 5, 1, 102, 8, 1, 1, 300), (0, 5, 1, 102, 4, 1, 1, 200)"));
    TfrmRabaty f(db());
    f.SetKontrahID(5);
    f.OpenDataSources();
    // "Napoje" was inserted after "Oleje" but comes first, so the list is not in insertion order.
    EXPECT_EQ(opisy(f, TfrmRabaty::Grupy), (QStringList{QStringLiteral("Napoje   1 %"), QStringLiteral("Oleje   5 %")}));
    EXPECT_EQ(opisy(f, TfrmRabaty::PozTow), QStringList{QStringLiteral("Kawa   0,25 zł/jm")});
    EXPECT_EQ(opisy(f, TfrmRabaty::Typy), (QStringList{QStringLiteral("PPN   2 %"), QStringLiteral("Usługi   3 %")}));
    f.SetKontrahTyp(101);
    // Changing the customer type reloads the lists by itself; the data sources are not opened
    // again.
    EXPECT_EQ(opisy(f, TfrmRabaty::Grupy), QStringList{QStringLiteral("Oleje   9 %")});
    EXPECT_TRUE(f.Wiersze(TfrmRabaty::PozTow).isEmpty());

    // The defaults of a new definition; the turnover basis only in the item list.
    f.SetKontrahTyp(1);
    // Each dialog is cancelled: the test reads the opening values from the copy, and the table
    // must stay as it is.
    odpowiedz(f, [](TfEditRabat &) { return false; });
    f.acNowyRabatGrupa();
    TRabatWartosci expected;
    expected.ItemTyp = kRabatNaGrupe;
    // Apart from the kind, a new definition starts with the default values of the structure.
    EXPECT_EQ(last.Wartosci, expected);
    EXPECT_TRUE(last.CanEditItemID && last.CanEditRabatStaly && last.CanEditRabatZmienny);
    EXPECT_FALSE(last.CanEditObrotyIlosc);
    f.acNowyRabatPozTow();
    EXPECT_EQ(last.Wartosci.ItemTyp, kRabatNaPozTow);
    EXPECT_TRUE(last.CanEditObrotyIlosc);
    f.acEditRabatPozTow();
    EXPECT_FALSE(last.CanEditItemID);
    EXPECT_EQ(last.Wartosci.ItemID, 11);
    // The stored 25 is divided by 100 on reading. It is an amount and not a percent, as the row's
    // percent flag is 0.
    EXPECT_EQ(last.Wartosci.RabatStalyWartosc, C("0.25"));
    EXPECT_FALSE(last.Wartosci.RabatStalyProc);
    // Still the seven rows inserted above, after three cancelled dialogs.
    EXPECT_EQ(rows("select count(*) from rabaty"), "7");
}

TEST_F(RabatyTest, SavingWritesTheTargetsRowScaledAndDescribed)
{
    TfrmRabaty f(db());
    f.SetKontrahID(5);
    f.OpenDataSources();
    // 12.5 % on an item, then a new definition for the same item edits that row.
    odpowiedz(f, [](TfEditRabat &d) {
        d.Wartosci.ItemID = 10;
        d.Wartosci.RabatStalyWartosc = C("12.5");
        return true;
    });
    f.acNowyRabatPozTow();
    // 12.5 is stored as 1250, and the switches that were left alone are written as 0.
    EXPECT_EQ(rows("select kontrahid, kontrahtyp, typ, poztowid, rabatstalyon, rabatprocentowy, rabatwartosc, rabatzmiennyon,"
                   " sumowacrabaty, obrotyiloscon, obrotyokres from rabaty"),
              "5 1 2 10 1 1 1250.0000 0 0 0 0");
    EXPECT_EQ(opisy(f, TfrmRabaty::PozTow), QStringList{QStringLiteral("ON   12,5 %")});
    // Kept to prove that the second "new" definition for item 10 updates this row instead of
    // adding another.
    const std::string id = rows("select id from rabaty");
    odpowiedz(f, [](TfEditRabat &d) {
        d.Wartosci.ItemID = 10;
        d.Wartosci.RabatStalyWartosc = C("3");
        d.Wartosci.RabatZmiennyON = true;
        // Times 100 this is 55.5, which is stored as the whole number 56. The maximum 4.5 becomes
        // 450, while the turnover start and step are written without scaling.
        d.Wartosci.RabatZmiennyWartosc = C("0.555");
        d.Wartosci.RabatZmiennyMax = C("4.5");
        d.Wartosci.ObrotyIlosc = true;
        d.Wartosci.ObrotyStart = C("10.1234");
        d.Wartosci.ObrotyDelta = C("5");
        return true;
    });
    f.acNowyRabatPozTow();
    EXPECT_EQ(rows("select id from rabaty"), id);
    EXPECT_EQ(rows("select rabatwartosc, rabatzmiennyon, rabatzmiennywartosc, rabatwartoscmax, obrotyiloscon, obrotystart,"
                   " obrotydelta from rabaty"),
              "300.0000 1 56 450.0000 1 10.1234 5.0000");
    ASSERT_EQ(f.Wiersze(TfrmRabaty::PozTow).size(), 1);

    // Reading back for an edit gives the amounts as entered (the maximum too).
    odpowiedz(f, [](TfEditRabat &) { return false; });
    f.acEditRabatPozTow();
    // The rounding on saving is visible here: 0.555 was entered and 0.56 comes back.
    EXPECT_EQ(last.Wartosci.RabatZmiennyWartosc, C("0.56"));
    EXPECT_EQ(last.Wartosci.RabatZmiennyMax, C("4.5"));
    EXPECT_TRUE(last.Wartosci.ObrotyIlosc);

    // A group row counting turnover by quantity is saved by value.
    exec(QStringLiteral("insert into rabaty (id, kontrahid, kontrahtyp, typ, poztowid, rabatstalyon, rabatprocentowy, rabatwartosc,"
                        " obrotyiloscon) values (0, 5, 1, 3, 7, 1, 1, 500, 1)"));
    // The row was inserted behind the form's back, so the list has to be reloaded before it can be
    // edited.
    f.Odswiez(TfrmRabaty::Grupy);
    odpowiedz(f, [](TfEditRabat &d) {
        // The stored flag is 1, but the dialog for a group gets it as off and locked.
        EXPECT_FALSE(d.Wartosci.ObrotyIlosc);
        EXPECT_FALSE(d.CanEditObrotyIlosc);
        d.Wartosci.RabatStalyWartosc = C("6");
        return true;
    });
    f.acEditRabatGrupa();
    // Saving the edit also writes the cleared flag back to the row.
    EXPECT_EQ(rows("select rabatwartosc, obrotyiloscon from rabaty where typ = 3"), "600.0000 0");

    // Deleting asks first.
    prompt.answer = Prompt::No;
    // Answering No must leave the row alone; the same call after Yes removes it from both the
    // table and the list.
    f.acUsunRabatGrupa();
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Usuń rabat"));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy chcesz usunąć rabat ?"));
    EXPECT_EQ(rows("select count(*) from rabaty where typ = 3"), "1");
    prompt.answer = Prompt::Yes;
    f.acUsunRabatGrupa();
    EXPECT_EQ(rows("select count(*) from rabaty where typ = 3"), "0");
    EXPECT_TRUE(f.Wiersze(TfrmRabaty::Grupy).isEmpty());
}

TEST_F(RabatyTest, WriteErrorIsShownAndMissingTargetRefused)
{
    TfrmRabaty f(db());
    f.SetKontrahID(5);
    f.OpenDataSources();
    // Calls the saving step directly, past the dialog, with no target chosen. It refuses with a
    // message of its own, so it doesn't rely on the dialog's check.
    EXPECT_FALSE(f.ZapiszRabat(TfrmRabaty::Grupy, [] {
        TRabatWartosci w;
        w.RabatStalyWartosc = C("5");
        return w;
    }()));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie wybrano grupy towarowej!")});
    // The trigger makes every insert fail in the database, which gives a write error that the
    // checks before saving can't foresee.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as $$ begin raise exception 'odmowa zapisu'; end $$;"
                        "create trigger odmowa before insert on rabaty for each row execute function odmowa()"));
    odpowiedz(f, [](TfEditRabat &d) {
        d.Wartosci.ItemID = 7;
        d.Wartosci.RabatStalyWartosc = C("5");
        return true;
    });
    f.acNowyRabatGrupa();
    // One message comes from the refused save above and one from the database.
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
    EXPECT_TRUE(prompt.texts.last().contains(QStringLiteral("odmowa zapisu"))) << prompt.texts.last().toStdString();
    // The row that couldn't be written must not stay in the list either.
    EXPECT_TRUE(f.Wiersze(TfrmRabaty::Grupy).isEmpty());
    EXPECT_EQ(rows("select count(*) from rabaty"), "0");
}

TEST_F(RabatyTest, CachedUpdatesWaitForZapisz)
{
    exec(QStringLiteral("insert into rabaty (id, kontrahid, kontrahtyp, typ, poztowid, rabatstalyon, rabatprocentowy, rabatwartosc)"
                        " values (0, 5, 1, 102, 1, 1, 1, 500)"));
    TfrmRabaty f(db());
    f.SetKontrahID(5);
    f.OpenDataSources();
    // From here on, new and deleted rows are held in the form and the table stays untouched.
    f.SetCachedUpdates(true);
    odpowiedz(f, [](TfEditRabat &d) {
        d.Wartosci.ItemID = 8;
        d.Wartosci.RabatStalyWartosc = C("7");
        return true;
    });
    f.acNowyRabatGrupa();
    // The list shows the new row at once, before it is written.
    EXPECT_EQ(opisy(f, TfrmRabaty::Grupy), QStringList{QStringLiteral("Napoje   7 %")});
    prompt.answer = Prompt::Yes;
    f.acUsunRabatTyp();
    // Both changes are pending: the new group row is not in the table yet, and the row of type 102
    // marked for deletion still is.
    EXPECT_EQ(rows("select typ from rabaty"), "102");
    f.SetCachedUpdates(false); // saves what is pending
    // One delete and one insert were written together, with 7 stored as 700.
    EXPECT_EQ(rows("select typ, poztowid, rabatwartosc from rabaty"), "3 8 700.0000");
    EXPECT_EQ(opisy(f, TfrmRabaty::Grupy), QStringList{QStringLiteral("Napoje   7 %")});
}

// --- the windows ---

class RabatyWidgetsTest : public RabatyTest
{
protected:
    // The frame's dialog is the real window, driven by 'drive'.
    void przez(TfrmRabatyFrame &f, std::function<void(TfEditRabatDlg &)> drive)
    {
        // The window is never run modally: the function clicks its widgets directly, and the
        // answer is read from the dialog's result. A function that neither confirms nor cancels
        // therefore counts as not accepted.
        f.Logic().edytujRabat = [this, drive = std::move(drive)](TfEditRabat &d) {
            TfEditRabatDlg dlg(d, db());
            drive(dlg);
            return dlg.result() == QDialog::Accepted;
        };
    }
    // Reads the first column of the model, so it checks what the user sees and not the rows behind
    // it.
    static std::string cells(const QStandardItemModel *m)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(RabatyWidgetsTest, GroupDefinitionThroughTheDialog)
{
    TfrmRabatyFrame f(db());
    EXPECT_EQ(f.gbListy[TfrmRabaty::Grupy]->title(), QStringLiteral("Rabaty na grupy towarowe"));
    EXPECT_EQ(f.gbListy[TfrmRabaty::PozTow]->title(), QStringLiteral("Rabaty na pozycje towarowe"));
    EXPECT_EQ(f.gbListy[TfrmRabaty::Typy]->title(), QStringLiteral("Rabaty na typy pozycji towarowych"));
    f.SetKontrahID(5);
    f.OpenDataSources();
    przez(f, [this](TfEditRabatDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Rabaty"));
        // Groups and items are chosen through an edit field with a button, kinds through a combo
        // box; the one not in use is never created. A failed ASSERT leaves only this function, and
        // the rest of the test goes on.
        ASSERT_NE(d.eCel, nullptr);
        EXPECT_EQ(d.cbTyp, nullptr);
        EXPECT_TRUE(d.eCel->text().isEmpty());
        EXPECT_TRUE(d.cbRabatStaly->isChecked());
        EXPECT_TRUE(d.gbStaly->isEnabled());
        // The fixed part is ticked at the start and the variable one isn't, so the variable and
        // turnover groups are locked.
        EXPECT_FALSE(d.gbZmienny->isEnabled());
        EXPECT_FALSE(d.gbObroty->isEnabled());
        // Unchanged defaults are refused.
        d.bZatwierdz->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(prompt.texts.last(), QStringLiteral("Nie wprowadzono zmian do zatwierdzenia !!!"));
        // Takes the place of the group selection window; returning true means that a group was
        // picked.
        d.wybierzGrupe = [](qint64 &g) { g = 7; return true; };
        d.bCel->click();
        EXPECT_EQ(d.eCel->text(), QStringLiteral("Oleje"));
        d.eStalyWartosc->setAsCurrency(C("5"));
        d.cbRabatZmienny->click();
        EXPECT_TRUE(d.gbZmienny->isEnabled());
        // The units move together.
        d.rbZmiennyZlJM->click();
        // One click on a unit in either part changes both, so percent and zł/jm can't be mixed in
        // one definition.
        EXPECT_TRUE(d.rbStalyZlJM->isChecked());
        d.rbStalyProc->click();
        EXPECT_TRUE(d.rbZmiennyProc->isChecked());
        // A step of 2 above the maximum of 1 is refused, and the same dialog stays usable for the
        // correction that follows.
        d.eZmiennyWartosc->setAsCurrency(C("2"));
        d.eZmiennyMax->setAsCurrency(C("1"));
        d.eObrotyStart->setAsCurrency(C("200"));
        d.eObrotyDelta->setAsCurrency(C("50"));
        d.bZatwierdz->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(prompt.texts.last(),
                  QStringLiteral("Wartość maksymalna rabatu zmiennego nie może być mniejsza od wartości przyrostowej rabatu zmiennego !"));
        d.eZmiennyWartosc->setAsCurrency(C("0.5"));
        d.eZmiennyMax->setAsCurrency(C("10"));
        d.cbSumuj->click();
        d.bZatwierdz->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    f.bNowy[TfrmRabaty::Grupy]->click();
    // The list is refreshed by the save, without reopening the data sources.
    EXPECT_EQ(cells(f.mdListy[TfrmRabaty::Grupy]), "Oleje   5 %  +  0,5 % od 200 zł co 50 zł");
    // Entered as 5, 0.5 and 10, stored as 500, 50 and 1000.
    EXPECT_EQ(rows("select typ, poztowid, rabatwartosc, rabatzmiennywartosc, rabatwartoscmax, sumowacrabaty from rabaty"),
              "3 7 500.0000 50 1000.0000 1");

    // Editing opens with the target locked and the values read back.
    przez(f, [](TfEditRabatDlg &d) {
        EXPECT_FALSE(d.bCel->isEnabled());
        EXPECT_EQ(d.eStalyWartosc->AsCurrency(), C("5"));
        EXPECT_EQ(d.eZmiennyMax->AsCurrency(), C("10"));
        EXPECT_TRUE(d.cbSumuj->isChecked());
        // A click on the ticked box turns the fixed part off, which locks its group.
        d.cbRabatStaly->click();
        EXPECT_FALSE(d.gbStaly->isEnabled());
        d.bZatwierdz->click();
    });
    // The edit works on the current row of the list, so a row is selected first.
    f.grListy[TfrmRabaty::Grupy]->selectRow(0);
    f.bEdytuj[TfrmRabaty::Grupy]->click();
    // Summing is still ticked, but with the fixed part off only the variable part is described.
    EXPECT_EQ(cells(f.mdListy[TfrmRabaty::Grupy]), "Oleje   0,5 % od 200 zł co 50 zł");
}

TEST_F(RabatyWidgetsTest, KindAndItemDefinitionsThroughTheDialog)
{
    TfrmRabatyFrame f(db());
    // The customer and his type are set before the data is opened; both end up in the saved row,
    // as 3 and 101.
    f.SetKontrahTyp(101);
    f.SetKontrahID(3);
    f.OpenDataSources();
    // A double click on an empty list starts a new definition.
    przez(f, [](TfEditRabatDlg &d) {
        ASSERT_NE(d.cbTyp, nullptr);
        EXPECT_EQ(d.eCel, nullptr);
        EXPECT_EQ(d.cbTyp->count(), 4);
        // The position in the combo box is not the stored number: index 2 is "PPN", which is saved
        // as 4.
        d.cbTyp->setCurrentIndex(2);
        d.rbStalyZlJM->click();
        d.eStalyWartosc->setAsCurrency(C("0.15"));
        d.bZatwierdz->click();
    });
    // An empty list has no cell to click, so the signal is sent by hand with an invalid index, and
    // that has to start a new definition instead of an edit.
    emit f.grListy[TfrmRabaty::Typy]->doubleClicked(QModelIndex());
    EXPECT_EQ(cells(f.mdListy[TfrmRabaty::Typy]), "PPN   0,15 zł/jm");
    EXPECT_EQ(rows("select kontrahid, kontrahtyp, typ, poztowid, rabatprocentowy, rabatwartosc from rabaty"), "3 101 102 4 0 15.0000");

    przez(f, [](TfEditRabatDlg &d) {
        d.wybierzPozTow = [](qint64 &p) { p = 11; return true; };
        d.bCel->click();
        EXPECT_EQ(d.eCel->text(), QStringLiteral("Kawa"));
        d.cbRabatZmienny->click();
        // Ticking the variable part also unlocks the turnover group, and for an item the basis can
        // then be switched to quantity.
        EXPECT_TRUE(d.gbObroty->isEnabled());
        d.rbObrotyIlosc->click();
        d.eStalyWartosc->setAsCurrency(C("1"));
        d.eZmiennyWartosc->setAsCurrency(C("1"));
        d.eZmiennyMax->setAsCurrency(C("3"));
        d.eObrotyDelta->setAsCurrency(C("10"));
        d.bZatwierdz->click();
    });
    f.bNowy[TfrmRabaty::PozTow]->click();
    // Turnover is given in jm because it counts by quantity, and "albo" appears because summing
    // was not ticked.
    EXPECT_EQ(cells(f.mdListy[TfrmRabaty::PozTow]), "Kawa   1 %  albo  1 % od 0 jm co 10 jm");
    // Cancel leaves the row as it was.
    przez(f, [](TfEditRabatDlg &d) {
        // The new value is typed before Cancel, so the 100.0000 read below proves that it was
        // dropped.
        d.eStalyWartosc->setAsCurrency(C("9"));
        d.bAnuluj->click();
    });
    f.bEdytuj[TfrmRabaty::PozTow]->click();
    EXPECT_EQ(rows("select rabatwartosc, obrotyiloscon from rabaty where typ = 2"), "100.0000 1");
}

} // namespace
