// The statement of sales documents' dialog, opened through its menu action:
// the first-use state, the record handed to the module, the refusals, the
// kept choices (whole ids above 16 bits), the contractor scope and the
// correction categories when the dictionary is in use.

#include "statements/ui/fzzdr.h"
#include "statements/ui/rapsprzmodule.h"

#include "core/ui/moduleregistration.h"
#include "core/util/codepages.h"
#include "statements/prnzzds.h"
#include "statements/zzdsfpl.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/actionopeners.h"
#include "core/ui/vxlquery.h"
#include "core/ui/dbcheckedcombobox.h"
#include "core/ui/scriptedprompt.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "print/ui/txtprnpreview.h"
#include "statements/oknazestawien.h"
#include "statements/zapissilnika.h"
#include "support/builders.h"
#include "support/shots.h"
#include "support/testdatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::statements {
// Declared outside the unnamed namespace on purpose: inside it this would name a different
// function, local to the test, and the call in the last test would not link.
ModuleRegistration RapSprzUIModule();
namespace {

using test::GospodarzTestowy;
using test::OtwieraczeTestowe;

// Keeps a copy of every record handed over.
class SilnikZZDR : public test::ZapisSilnika
{
public:
    // The screen printout arrives here. The options come as an untyped pointer, so the cast holds
    // only while the caller passes a TPSZZDS; the copy stays readable after the dialog is gone.
    int Wypelnij(quint16 id, TTemplateOutput *output, void *opcje) override
    {
        rekordy.push_back(*static_cast<const TPSZZDS *>(opcje));
        return ZapisSilnika::Wypelnij(id, output, opcje);
    }
    // The printer route. Both routes append to the same list, so a record's index follows the
    // order of printouts whichever way they went.
    int WinPrint(quint16 id, void *opcje, int kopie, const QString &drukarka, const QString &tytul,
                 TPrintDataSource *dane) override
    {
        rekordy.push_back(*static_cast<const TPSZZDS *>(opcje));
        return ZapisSilnika::WinPrint(id, opcje, kopie, drukarka, tytul, dane);
    }
    std::vector<TPSZZDS> rekordy;
};

// Payment forms 3 and 70000, users 5 and 70001, customer 12 "HURT", group 4
// "Hurtownie", correction categories 3 "Braki" and 7 "Ubytki".
class FZZDRTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        auto global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The user's key is created through the global scope first, so that it exists when the
        // user scope takes it as its default path below.
        global->CreateKey(QStringLiteral("\\USERS"), QStringLiteral("JAN"));
        SetGlobalRegAccess(std::move(global));
        auto uzytkownik = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(uzytkownik->SetDefaultPath(QStringLiteral("\\USERS\\JAN"), false));
        // A plain pointer taken before ownership moves on; it is valid until TearDown replaces the
        // user scope.
        ustawienia = uzytkownik.get();
        SetUserRegAccess(std::move(uzytkownik));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        // The previous directory is remembered here and put back in TearDown, as the setting is
        // global to the program.
        m_temp = PrintTempDir();
        SetPrintTempDir(katalog.path() + QLatin1Char('/'));
        // Setting a shower returns the previous one, kept for TearDown. The replacement captures
        // this fixture, so it must not stay installed after the test.
        m_podglad = SetTxtPrnPreviewShower(
            [this](const QString &tytul, const QString &plik, const TTxtPrnOptions &, const QString &) {
                // Title and file path are joined by a space; the last test gets the path back by
                // cutting at the last space.
                podglady << tytul + QLatin1Char(' ') + plik;
            });
        // The table is emptied so that the two forms added below are the ones on offer.
        exec(QStringLiteral("delete from formplat"));
        vask::test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Gotówka"});
        // 70000 needs more than 16 bits: cut down to 16 it would become 4464, so a lost upper half
        // shows up in the tests. User 70001 does the same job.
        vask::test::addPaymentForm(db(), {.ID = 70000, .Nazwa = "Przelew", .Typ = 2});
        exec(QStringLiteral("delete from uzytkownik"));
        exec(QStringLiteral("insert into uzytkownik (id, nazwisko, imie, aktywny) values (5, 'Kos', 'Jan', 1), "
                            "(70001, 'Nowak', 'Anna', 1)"));
        vask::test::addContractor(db(), {.ID = 12, .Nazwa = "Hurtownia Zdrój", .NazwaSkr = "HURT"});
        exec(QStringLiteral("insert into grupykontrah (gk_id, gk_nazwa) values (4, 'Hurtownie')"));
        exec(QStringLiteral("delete from corr_dict"));
        exec(QStringLiteral("insert into corr_dict (id, name, code, active) values (3, 'Braki', 'B', 1), "
                            "(7, 'Ubytki', 'U', 1), (9, 'Stare', 'S', 0)"));
    }
    void TearDown() override
    {
        // Windows left over by a test that stopped early are deleted while the settings, the
        // manager and the database are still in place.
        for (QObject *o : gospodarz.okna)
            delete o;
        SetTxtPrnPreviewShower(m_podglad);
        SetPrintTempDir(m_temp);
        // The global pointer is cleared before the manager shuts down, so it never points at a
        // finished one.
        db::DBManager = nullptr;
        manager.Done();
        SetUserRegAccess(nullptr);
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // Opens the dialog the way the menu does, through the registered action. Returns null when the
    // action is not registered, when the host did not gain exactly one window, or when that window
    // is of another type, so callers assert the result first.
    TFZZDR *otworz(bool korekty = false)
    {
        OtwieraczeTestowe o;
        TSrodowiskaRapSprz srodowiska;
        srodowiska.ZZDR = [this, korekty] {
            // Starts from the program's own environment and replaces the database, the dictionary
            // switch and the two pickers, which would otherwise wait for a user.
            TSrodowiskoZZDR s = SrodowiskoProgramuZZDR();
            s.db = db();
            s.KorektySlowniki = korekty;
            // A picker writes the chosen id through the pointer and returns true for an accepted
            // choice: contractor 12 here, group 4 below.
            s.WybierzKontrahenta = [](QWidget *, qint32 *id) {
                *id = 12;
                return true;
            };
            s.WybierzGrupe = [](QWidget *, qint32 *id) {
                *id = 4;
                return true;
            };
            return s;
        };
        ZarejestrujRapSprzRozchody(o, srodowiska);
        if (!o.otwieracze.contains(QStringLiteral("acRapSprz")))
            return nullptr;
        ActionCall call{QStringLiteral("acRapSprz"), 0, gospodarz};
        // Counted before the call, because a test may open a second dialog on the same host.
        const auto przed = gospodarz.okna.size();
        o.otwieracze[QStringLiteral("acRapSprz")](call);
        if (gospodarz.okna.size() != przed + 1)
            return nullptr;
        return qobject_cast<TFZZDR *>(gospodarz.okna.last());
    }
    void zamknij(TFZZDR *d)
    {
        // Taken off the host's list before deletion, or TearDown would delete it a second time.
        gospodarz.okna.removeAll(d);
        delete d;
    }
    // Finds a kind's position by its key, so the tests do not depend on the order of the table. An
    // unknown key gives 0, the same as the first kind, so keys must be spelled exactly as in the
    // table.
    static int indeks(const char *klucz)
    {
        for (int i = 0; i < kRodzajowZZDR; ++i)
            if (qstrcmp(RodzajeZZDR()[size_t(i)].Klucz, klucz) == 0)
                return i;
        return 0;
    }

    QTemporaryDir katalog;
    vask::test::ScriptedPrompt pytania;
    // The period's first date and time come back in the record as aOdData, 2010-12-01 06:00.
    test::OkresTestowy okres{QDate(2010, 12, 1), QTime(6, 0), QDate(2010, 12, 31), QDate(2010, 12, 7), QTime(23, 59, 59)};
    GospodarzTestowy gospodarz;
    SilnikZZDR silnik;
    db::TOraDBManager manager;
    // Not owned; the user scope set in SetUp owns it.
    TRegAccess *ustawienia = nullptr;
    QStringList podglady;

private:
    QString m_temp;
    TTxtPrnPreviewShower m_podglad;
};

TEST_F(FZZDRTest, FirstUseTicksOnlyTheReceiptsAndPrintsForEveryone)
{
    TFZZDR *d = otworz();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->Ctrl, nullptr);
    EXPECT_EQ(d->Ctrl->Rodzaj, 43);
    EXPECT_TRUE(d->testAttribute(Qt::WA_DeleteOnClose));
    for (int i = 0; i < kRodzajowZZDR; ++i) {
        // Compares each box with its own caption, so the loop proves both that the receipts are
        // ticked and that the other kinds are not.
        EXPECT_EQ(d->cbRodzaj[i]->isChecked(), d->cbRodzaj[i]->text() == "19.Paragony (bez 20,21,22)") << i;
        EXPECT_FALSE(d->cbSzczegolowo[i]->isChecked());
        EXPECT_EQ(d->cbSzczegolowo[i]->text(), "Szczegółowo");
    }
    EXPECT_TRUE(d->rbKontrahent[0]->isChecked());
    // isHidden() reads the widget's own state, so the check does not depend on the dialog being on
    // screen.
    EXPECT_TRUE(d->edKontrah->isHidden());
    EXPECT_TRUE(d->lcbFormaPL->isHidden());
    EXPECT_TRUE(d->lcbUzytkownik->isHidden());
    EXPECT_TRUE(d->lcbCorrDict->isHidden());
    EXPECT_TRUE(d->rgWystawca->isHidden());
    d->acNaEkran->trigger();
    ASSERT_EQ(silnik.rekordy.size(), 1u);
    EXPECT_EQ(silnik.wypelnienia[0].id, 66);
    const TPSZZDS &o = silnik.rekordy[0];
    EXPECT_TRUE(o.aPar);
    EXPECT_FALSE(o.aParS);
    EXPECT_EQ(o.aOdData, QDateTime(QDate(2010, 12, 1), QTime(6, 0)));
    // An id of 0 in the record means no restriction: any contractor, and likewise any payment form
    // and user below.
    EXPECT_EQ(o.aKontrahID, 0);
    EXPECT_EQ(o.aFormaPlID, 0);
    EXPECT_EQ(o.aUzytkownikID, 0);
    EXPECT_EQ(podglady.size(), 1);
    zamknij(d);
}

TEST_F(FZZDRTest, ThePrintoutKeepsTheChoicesWithWholeIdsAndForgetsTheContractor)
{
    TFZZDR *d = otworz();
    ASSERT_NE(d, nullptr);
    d->cbRodzaj[indeks("scbWZGotowka")]->setChecked(true);
    d->cbSzczegolowo[indeks("scbWZGotowka")]->setChecked(true);
    d->cbSzczegolowo[indeks("scbRW")]->setChecked(true); // a detail alone
    d->cbPaliwo->setChecked(true);
    // click() also emits clicked(), as a user's press would, whereas setChecked() emits just
    // toggled().
    d->rbFormaPl[1]->click();
    d->lcbFormaPL->setCurrentIndex(d->lcbFormaPL->findData(70000));
    d->rbUzytkownicy[1]->click();
    d->lcbUzytkownik->setCurrentIndex(d->lcbUzytkownik->findData(70001));
    d->rbKontrahent[1]->click();
    d->acKontrah->trigger();
    EXPECT_EQ(d->edKontrah->text(), "HURT");
    d->acDrukuj->trigger();
    ASSERT_EQ(silnik.rekordy.size(), 1u);
    EXPECT_EQ(silnik.winPrint[0].id, 143);
    EXPECT_EQ(silnik.winPrint[0].tytul, "SpWal");
    const TPSZZDS &o = silnik.rekordy[0];
    EXPECT_TRUE(o.aWZGotowka && o.aWZGotowkaS);
    // The detail box was ticked without its kind, so neither flag is set in the record, though the
    // tick itself is kept for the next opening.
    EXPECT_FALSE(o.aRW || o.aRWS);
    EXPECT_EQ(o.aFormaPlID, 70000);
    EXPECT_EQ(o.aUzytkownikID, 70001);
    EXPECT_EQ(o.aKontrahID, 12);
    EXPECT_TRUE(o.aPaliwo);
    EXPECT_EQ(ustawienia->ReadString("Ustawienia", "ZZDSDok", QString()).size(), 108);
    zamknij(d);

    // The first dialog is already deleted, so whatever this one shows was read back from the
    // settings.
    TFZZDR *e = otworz();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->cbRodzaj[indeks("scbWZGotowka")]->isChecked());
    EXPECT_TRUE(e->cbSzczegolowo[indeks("scbRW")]->isChecked());
    EXPECT_TRUE(e->cbPaliwo->isChecked());
    EXPECT_TRUE(e->rbFormaPl[1]->isChecked());
    EXPECT_EQ(e->lcbFormaPL->currentData().toInt(), 70000);
    EXPECT_TRUE(e->rbUzytkownicy[1]->isChecked());
    EXPECT_EQ(e->lcbUzytkownik->currentData().toInt(), 70001);
    // The scope is kept, the contractor is not: a printout covers all.
    EXPECT_TRUE(e->rbKontrahent[1]->isChecked());
    EXPECT_EQ(e->edKontrah->text(), QString());
    e->acNaEkran->trigger();
    ASSERT_EQ(silnik.rekordy.size(), 2u);
    // The scope of one contractor without a contractor chosen gives 0, not the 12 of the first
    // printout.
    EXPECT_EQ(silnik.rekordy[1].aKontrahID, 0);
    zamknij(e);
}

TEST_F(FZZDRTest, TheRefusalsWriteNothing)
{
    const struct
    {
        const char *name;
        bool rodzaj;
        bool formaZKosztem;
        // The full list of prompts is compared, so a second message after the first refusal would
        // fail the case.
        QStringList teksty;
    } cases[] = {
        {"no kind", false, false, {"Musisz wybrać przynajmniej jeden typ dokumentów !"}},
        {"one form with the cost", true, true,
         {"Nie możesz wybrać jednej formy płatności i kosztu sprzedaży jednocześnie"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one prompt recorder, so the first case's message is removed before the
        // second.
        pytania.texts.clear();
        TFZZDR *d = otworz();
        ASSERT_NE(d, nullptr);
        // Receipts are ticked on first use; unticking them leaves no kind, while the second case
        // needs the tick to get past that check.
        d->cbRodzaj[indeks("scbPar")]->setChecked(c.rodzaj);
        if (c.formaZKosztem) {
            d->rbFormaPl[1]->click();
            d->cbKoszt->setChecked(true);
        }
        d->acNaEkran->trigger();
        EXPECT_EQ(pytania.texts, c.teksty);
        EXPECT_TRUE(silnik.wypelnienia.empty());
        // The refusal comes before saving, so the value must not exist even with empty contents.
        EXPECT_FALSE(ustawienia->ValueExists("Ustawienia", "ZZDS"));
        zamknij(d);
    }
}

TEST_F(FZZDRTest, TheGroupScopeKeepsItsGroupBetweenGroupItemsOnly)
{
    TFZZDR *d = otworz();
    ASSERT_NE(d, nullptr);
    d->rbKontrahent[2]->click();
    d->acKontrah->trigger();
    EXPECT_EQ(d->edKontrah->text(), "Hurtownie");
    // Items 2 and 3 both work on a group, the latter excluding it, so the group picked under item
    // 2 carries over.
    d->rbKontrahent[3]->click();
    EXPECT_EQ(d->KontrahGrupaID, 4);
    EXPECT_EQ(d->edKontrah->text(), "Hurtownie");
    d->acNaEkran->trigger();
    ASSERT_EQ(silnik.rekordy.size(), 1u);
    EXPECT_EQ(silnik.rekordy[0].aKontrahGrupaID, 4);
    EXPECT_TRUE(silnik.rekordy[0].aKontrahGrupaWykluczenie);
    // Item 1 wants a contractor, so the group id and its name are both cleared.
    d->rbKontrahent[1]->click();
    EXPECT_EQ(d->KontrahGrupaID, 0);
    EXPECT_EQ(d->edKontrah->text(), QString());
    zamknij(d);
}

TEST_F(FZZDRTest, TheCorrectionCategoriesShowWithTheDictionaryInUse)
{
    TFZZDR *d = otworz(true);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->lcbCorrDict->isHidden());
    EXPECT_FALSE(d->lKorekty->isHidden());
    ASSERT_EQ(d->lcbCorrDict->count(), 2); // the inactive one left out
    d->lcbCorrDict->setChecked(0, true);
    d->lcbCorrDict->setChecked(1, true);
    // One payment form and a group scope are chosen so that the picture includes the fields these
    // choices bring up.
    d->rbFormaPl[1]->click();
    d->rbKontrahent[2]->click();
    d->resize(d->sizeHint());
    const QString dir = ::vask::test::shotFolder(QStringLiteral("i134b"));
    // Saving a picture does not create missing directories.
    QDir().mkpath(dir);
    d->grab().save(dir + "/fzzdr.png");
    d->acNaEkran->trigger();
    ASSERT_EQ(silnik.rekordy.size(), 1u);
    // The ticked ids are joined by a comma without a space, in list order: "Braki" is 3, "Ubytki"
    // is 7.
    EXPECT_EQ(silnik.rekordy[0].aKorektyID, "3,7");
    zamknij(d);
}

TEST_F(FZZDRTest, TheModuleInstallsBothOpenersAndAPaymentFormPrintsTheStatementByForm)
{
    OtwieraczeTestowe zainstalowane;
    ModuleSession sesja{db(), nullptr, {}, zainstalowane};
    RapSprzUIModule().install(sesja);
    EXPECT_TRUE(zainstalowane.otwieracze.contains(QStringLiteral("acRapSprz")));
    EXPECT_TRUE(zainstalowane.otwieracze.contains(QStringLiteral("acSzczZestSprz")));

    // The program's own print engine, not the recording one, put back
    // however the test ends.
    struct SilnikProgramu
    {
        // Removing the recording engine returns its pointer, which the destructor installs again;
        // as a local object it does so even when an ASSERT leaves the test early, and before
        // TearDown runs.
        TSilnikZestawien *zapis = UstawSilnikZestawien(nullptr);
        QString szablony = PTPath();
        ~SilnikProgramu()
        {
            UstawSilnikZestawien(zapis);
            UstawSrodowiskoZZDS(QSqlDatabase(), nullptr);
            DonePrintManager();
            SetPTPath(szablony);
        }
    } silnikProgramu;
    // The print manager, the statement's database and its printouts are set up before the dialog
    // is opened, since this time a real file is produced.
    ASSERT_TRUE(InitPrintManager(katalog.path(), katalog.path() + QLatin1Char('/')));
    UstawSrodowiskoZZDS(db(), nullptr);
    ZarejestrujWydrukiZZDS();
    TFZZDR *d = otworz();
    ASSERT_NE(d, nullptr);
    d->rbFormaPl[1]->click();
    d->lcbFormaPL->setCurrentIndex(d->lcbFormaPL->findData(70000));
    d->acNaEkran->trigger();
    // On failure the collected prompts are printed, which tells a refused printout from one that
    // produced no preview.
    ASSERT_EQ(podglady.size(), 1) << pytania.texts.join(QLatin1Char('|')).toStdString();
    // Takes the text after the last space as the file path, which works as long as the temporary
    // directory has no space in its name.
    QFile f(podglady[0].section(QLatin1Char(' '), -1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << podglady[0].toStdString();
    // The file is in Windows-1250, so it is decoded before the Polish letters are compared.
    const QString tekst = decodeCodePage(f.readAll(), CodePage::Windows1250);
    EXPECT_TRUE(tekst.contains(QStringLiteral("WG FORMY PŁATNOŚCI"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Forma płatności:  Przelew"))) << tekst.toStdString();
    // No kind was ticked in this test; the receipts section comes from the first-use default.
    EXPECT_TRUE(tekst.contains(QStringLiteral("SEKCJA: Paragony"))) << tekst.toStdString();
    zamknij(d);
}

} // namespace
} // namespace vask::statements
