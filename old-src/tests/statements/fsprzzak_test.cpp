// The options dialog of sales and purchase by article: the 54 stored digits
// and what a short or damaged text reads, the dialog's lists and views per
// criterion, the check that refuses and saves nothing, the record handed to
// the print flow and the setting saved also by a failing printout, the
// opener of the menu action, and a picture of the window.

#include "statements/ui/fsprzzak.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/scriptedprompt.h"
#include "core/ui/vxlquery.h"
#include "statements/oknazestawien.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

// Works on the text alone, without a database or a dialog. The values are chosen so that a shifted
// or swapped field would change the string.
TEST(SprzZakUstawienia, TheValueKeepsEveryFieldAndABadOneReadsZero)
{
    TWyborySprzZak w;
    w.Dokumenty = 1 | 4 | 32;
    w.FVPar = 1;
    w.Kontrahent = 1;
    w.KontrahentID = 70000;
    w.PozTow = 9;
    w.Typy = 2 | 8;
    w.PozTowID = 0xABCDEF12u;
    w.DzialID = 3;
    w.GrupaID = 4;
    w.GrupaWlID = 5;
    w.Zakup = 1;
    const QString tekst = ZakodujSprzZak(w);
    // Fixed-width hexadecimal fields in order. Documents 1, 4 and 32 add up to 37, written 0025,
    // then come two single digits. Customer 70000 is 00011170, the criterion 09 and the kinds
    // 000A. Four IDs of eight digits follow, and 01 for Zakup closes the text.
    EXPECT_EQ(tekst, "0025110001117009000AABCDEF12000000030000000400000005" "01");
    EXPECT_EQ(tekst.size(), 54);
    EXPECT_EQ(OdczytajSprzZak(tekst), w);
    EXPECT_EQ(OdczytajSprzZak(QString()), TWyborySprzZak{});
    // short: what is missing reads 0; a damaged field reads 0, the others stay
    TWyborySprzZak krotki = OdczytajSprzZak(tekst.left(16));
    EXPECT_EQ(krotki.PozTow, 9u);
    EXPECT_EQ(krotki.Typy, 0u);
    EXPECT_EQ(krotki.GrupaWlID, 0u);
    QString zly = tekst;
    // G is no hexadecimal digit, and index 8 lies in the customer's field, which takes up 6 to 13.
    // The widths are fixed, so the fields after it keep their places.
    zly[8] = QLatin1Char('G');
    const TWyborySprzZak z = OdczytajSprzZak(zly);
    EXPECT_EQ(z.KontrahentID, 0u);
    EXPECT_EQ(z.Dokumenty, w.Dokumenty);
    EXPECT_EQ(z.GrupaWlID, 5u);
}

TEST(SprzZakUstawienia, TheChoicesMakeTheRecord)
{
    TWyborySprzZak w;
    w.Dokumenty = 2 | 8 | 16;
    w.FVPar = 1;
    w.Kontrahent = 0;
    w.KontrahentID = 7;
    w.PozTow = 7;
    w.GrupaWlID = 21;
    w.GrupaID = 11;
    w.Zakup = 0;
    // Stored choices are button positions, not the values of the record: Zakup 0 turns into true,
    // and FVPar 1 into RodzFakt 2 with Pierwotne false. Criterion 7 takes its datum from
    // GrupaWlID, hence 21 and not the 11 of GrupaID.
    const TPSSprzZak o = ZbierzOpcjeSprzZak(w, {}, {});
    EXPECT_TRUE(o.DokSet.test(1) && o.DokSet.test(4) && o.DokSet.test(12));
    EXPECT_FALSE(o.DokSet.test(3) || o.DokSet.test(18));
    EXPECT_EQ(o.RodzFakt, 2);
    EXPECT_FALSE(o.Pierwotne);
    EXPECT_EQ(o.KryteriumData, 21);
    EXPECT_EQ(o.KontrahentID, 0) << "all customers chosen";
    EXPECT_TRUE(o.Zakup && o.Ajent);
    w.PozTow = 2;
    // The check returns its message as text and shows nothing itself, so it can be tested without
    // a dialog.
    EXPECT_EQ(SprawdzWyborySprzZak(w),
              "Nie możesz jednocześnie mieć zaznaczonych paragonów i kryterium wszystkie wg nr rejestracyjnych");
}

// Gives the dialog a user's settings to read and save, and small dictionaries for its lists. The
// selectable lists have two active rows, so index 1 is a real choice that differs from the default
// first row.
class FSprzZakTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto u = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // The key is created before it becomes the default path, so the setting is kept under this
        // user.
        ASSERT_TRUE(u->CreateKey(QStringLiteral("\\USERS"), QStringLiteral("anna")));
        ASSERT_TRUE(u->SetDefaultPath(QStringLiteral("\\USERS\\anna"), false));
        SetUserRegAccess(std::move(u));
        exec(QStringLiteral("insert into dzialypoztow (id, aktywny, nazwa) values (1, 1, 'Sklep'), (2, 1, 'Paliwa')"));
        // Group 12 is inactive and must not appear in the list, which is why the dialog test
        // expects two groups.
        exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa, dzialid) values (10, 1, 'Napoje', 1),"
                            " (11, 1, 'Paliwa', 2), (12, 0, 'Stara', 1)"));
        exec(QStringLiteral("insert into grupypoztowww (id, aktywny, nazwa) values (20, 1, 'Sklep WW'), (21, 1, 'Stacja WW')"));
        vask::test::addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .TypPozTow = 2});
        vask::test::addGoods(db(), {.ID = 2, .Nazwa = "ON", .TypPozTow = 1});
        vask::test::addContractor(db(), {.ID = 100, .Nazwa = "Hurtownia Zdrój", .NazwaSkr = "Zdrój"});
    }

    void TearDown() override
    {
        // The settings object holds a session on the test's database, so it is released before the
        // base class takes that down.
        SetUserRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }

    QString zapisane()
    {
        // Reads the stored text directly, past the dialog, so the tests see what was saved. A
        // missing value reads empty.
        return UserRegAccess()->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("SprzZakCeny"), {});
    }

    vask::test::ScriptedPrompt pytania;
};

TEST_F(FSprzZakTest, TheDialogShowsTheListOfTheCriterionAndRefusesReceiptsByRegistration)
{
    TfSprzZak f(db());
    EXPECT_EQ(f.windowTitle(), "Zestawienie sprzedaży w cenach zakupu lub sprzedaży");
    EXPECT_TRUE(f.cbParagony->isChecked());
    EXPECT_FALSE(f.cbFVPoj->isChecked());
    // isVisible is false for the children of a window that is not shown, so without this call the
    // checks for hidden controls would prove nothing and those for visible ones would fail.
    f.show();
    EXPECT_FALSE(f.lcbWybrany->isVisible());
    EXPECT_FALSE(f.gbTypPozTow->isVisible());
    EXPECT_FALSE(f.edKontrah->isVisible());
    f.rbPozTow[6]->setChecked(true);
    EXPECT_TRUE(f.lcbWybrany->isVisible());
    EXPECT_EQ(f.lWybrany->text(), "W&ybrana grupa ajenta");
    EXPECT_EQ(f.lcbWybrany->count(), 2) << "active groups only";
    // Picks the second group, then moves to a criterion that has no list and back, to show that
    // the row survives the change.
    f.lcbWybrany->setCurrentIndex(1);
    f.rbPozTow[8]->setChecked(true);
    EXPECT_TRUE(f.gbTypPozTow->isVisible());
    EXPECT_FALSE(f.lcbWybrany->isVisible());
    f.rbKontrahent[1]->setChecked(true);
    EXPECT_TRUE(f.edKontrah->isVisible() && f.bKontrahent->isVisible());
    f.rbPozTow[6]->setChecked(true);
    EXPECT_EQ(f.lcbWybrany->currentText(), "Paliwa") << "the list kept its row";
    const QString dir = qEnvironmentVariable("VASK_SHOTS", QDir::tempPath());
    QDir().mkpath(dir);
    f.grab().save(dir + "/fsprzzak.png");

    // Receipts are ticked by default, so this criterion alone is enough to be refused.
    f.rbPozTow[2]->setChecked(true);
    void *zrodlo = nullptr;
    quint16 id = 0;
    // On refusal the method warns and returns false before it saves, so the setting read below is
    // still empty.
    EXPECT_FALSE(f.GetPrnSource(zrodlo, id));
    EXPECT_EQ(pytania.texts,
              QStringList{"Nie możesz jednocześnie mieć zaznaczonych paragonów i kryterium wszystkie wg nr rejestracyjnych"});
    EXPECT_EQ(pytania.captions, QStringList{"Ostrzeżenie"});
    EXPECT_EQ(pytania.icons, QList<Prompt::Icon>{Prompt::Warning});
    EXPECT_TRUE(zapisane().isEmpty());
}

TEST_F(FSprzZakTest, EveryPrintoutSavesTheChoicesWhichTheNextDialogRestores)
{
    {
        TfSprzZak f(db());
        f.cbFVPoj->setChecked(true);
        f.cbRW->setChecked(true);
        f.rbFVPar[1]->setChecked(true);
        f.rbZakup[1]->setChecked(true);
        f.cbUsluga->setChecked(false);
        // every list's row is kept, whatever the criterion
        f.rbPozTow[5]->setChecked(true);
        f.lcbWybrany->setCurrentIndex(1); // Sklep
        f.rbPozTow[7]->setChecked(true);
        f.lcbWybrany->setCurrentIndex(1); // Stacja WW
        f.rbPozTow[9]->setChecked(true);
        f.lcbWybrany->setCurrentIndex(1); // ON
        // The customer picker is replaced by one that returns 100 at once, so the click opens no
        // window the test would have to answer.
        f.WybierzKontrahenta = [](QWidget *, qint32) { return 100; };
        f.rbKontrahent[1]->setChecked(true);
        f.bKontrahent->click();
        EXPECT_EQ(f.edKontrah->text(), "Zdrój");
        f.deDataOd->setDate(QDate(2026, 12, 1));
        f.teCzasOd->setTime(QTime(6, 30));
        void *zrodlo = nullptr;
        quint16 id = 0;
        ASSERT_TRUE(f.GetPrnSource(zrodlo, id));
        EXPECT_EQ(id, WydrukSprzZak);
        const TPSSprzZak &o = *static_cast<TPSSprzZak *>(zrodlo);
        EXPECT_EQ(o.Kryterium, 9);
        // The datum is the ID of the row chosen under criterion 9, here ON with 2. The rows chosen
        // under 5 and 7 do not enter the record.
        EXPECT_EQ(o.KryteriumData, 2);
        EXPECT_EQ(o.KontrahentID, 100);
        EXPECT_FALSE(o.Zakup);
        EXPECT_FALSE(o.Pierwotne);
        EXPECT_EQ(o.PozTowTypSet, 7);
        EXPECT_EQ(o.ODData, QDateTime(QDate(2026, 12, 1), QTime(6, 30)));
        // all customers again: the customer stays stored, the record has none
        f.rbKontrahent[0]->setChecked(true);
        // The call fills the record and saves the setting anew, so the pointer is read again after
        // it.
        ASSERT_TRUE(f.GetPrnSource(zrodlo, id));
        EXPECT_EQ(static_cast<TPSSprzZak *>(zrodlo)->KontrahentID, 0);
        const TWyborySprzZak w = OdczytajSprzZak(zapisane());
        EXPECT_EQ(w.KontrahentID, 100u);
        EXPECT_EQ(w.DzialID, 1u);
        EXPECT_EQ(w.GrupaWlID, 21u);
        EXPECT_EQ(w.PozTowID, 2u);
        EXPECT_EQ(w.GrupaID, 10u) << "the first row of a list never chosen";
        // a printout that fails (no print layer here) still saved
        UserRegAccess()->WriteString(QStringLiteral("Ustawienia"), QStringLiteral("SprzZakCeny"), QString());
        f.btnNaEkran->click();
        EXPECT_FALSE(zapisane().isEmpty());
    }
    TfSprzZak g(db());
    EXPECT_TRUE(g.cbFVPoj->isChecked() && g.cbRW->isChecked() && g.cbParagony->isChecked());
    EXPECT_FALSE(g.cbWZ->isChecked());
    EXPECT_TRUE(g.rbFVPar[1]->isChecked());
    EXPECT_TRUE(g.rbZakup[1]->isChecked());
    EXPECT_TRUE(g.rbPozTow[9]->isChecked());
    EXPECT_FALSE(g.cbUsluga->isChecked());
    EXPECT_TRUE(g.cbPaliwo->isChecked());
    EXPECT_EQ(g.lcbWybrany->currentText(), "ON");
    // The name comes from the stored ID 100, although the last choice saved was all customers.
    EXPECT_EQ(g.edKontrah->text(), "Zdrój");
    // Building the dialog from the setting and collecting its choices again gives the same record,
    // so opening it changes nothing.
    EXPECT_EQ(g.Wybory(), OdczytajSprzZak(zapisane()));
}

TEST_F(FSprzZakTest, TheMenuActionOpensTheDialogOnce)
{
    test::OtwieraczeTestowe o;
    // The database is given at registration and not at the call, so the opener builds the dialog
    // on the session passed here.
    ZarejestrujSprzZak(o, db());
    ASSERT_TRUE(o.otwieracze.contains(QStringLiteral("acSprzZak")));
    test::GospodarzTestowy gospodarz;
    ActionCall call{QStringLiteral("acSprzZak"), 0, gospodarz};
    o.otwieracze[QStringLiteral("acSprzZak")](call);
    ASSERT_EQ(gospodarz.okna.size(), 1);
    EXPECT_NE(qobject_cast<TfSprzZak *>(gospodarz.okna.first()), nullptr);
    // The test host collects the windows without freeing them, so the test deletes the dialog
    // itself while the database is still open.
    delete gospodarz.okna.first();
}

} // namespace
} // namespace vask::statements
