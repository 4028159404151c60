// The detailed statement of sales documents' dialog, opened through the
// menu action as the program does: its controls and first-use state, the
// record each output hands the module, the checks, and the choices kept in
// the user's settings after a printout (never after a refusal).

#include "statements/ui/fszds.h"
#include "statements/ui/rapsprzmodule.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/scriptedprompt.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/ui/txtprnpreview.h"
#include "statements/oknazestawien.h"
#include "statements/zapissilnika.h"
#include "support/builders.h"
#include "support/shots.h"
#include "support/testdatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

using test::GospodarzTestowy;
using test::OtwieraczeTestowe;

// The tests read the stored values under this section directly, so the names and texts the dialog
// writes are checked and not just its own reading of them.
const QString kSekcjaSZDS = QStringLiteral("SZDokSprz");

// Keeps a copy of every record handed over: the dialog's own is gone when
// the output returns.
class SilnikSZDS : public test::ZapisSilnika
{
public:
    // The record is copied before the base call, which may run a test's hook on the same options.
    // The cast holds because the dialog opened here hands over a TPSSZDS.
    int Wypelnij(quint16 id, TTemplateOutput *output, void *opcje) override
    {
        rekordy.push_back(*static_cast<const printouts::TPSSZDS *>(opcje));
        return ZapisSilnika::Wypelnij(id, output, opcje);
    }
    // Printer records join the same list as screen records, so rekordy follows the order of the
    // outputs whatever their kind.
    int WinPrint(quint16 id, void *opcje, int kopie, const QString &drukarka, const QString &tytul,
                 TPrintDataSource *dane) override
    {
        rekordy.push_back(*static_cast<const printouts::TPSSZDS *>(opcje));
        return ZapisSilnika::WinPrint(id, opcje, kopie, drukarka, tytul, dane);
    }
    std::vector<printouts::TPSSZDS> rekordy;
};

// Payment forms 3 "Gotówka" and 70000 "Przelew"; customer 12 "HURT".
class FSZDSTest : public vask::test::StationDatabaseTest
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
        // The user's key is created through the global tree first, because the second tree takes
        // it as its default path right after.
        global->CreateKey(QStringLiteral("\\USERS"), QStringLiteral("JAN"));
        SetGlobalRegAccess(std::move(global));
        auto uzytkownik = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(uzytkownik->SetDefaultPath(QStringLiteral("\\USERS\\JAN"), false));
        // The raw pointer is taken before ownership moves to the global setting. It stays usable
        // until TearDown clears that setting.
        ustawienia = uzytkownik.get();
        SetUserRegAccess(std::move(uzytkownik));
        ASSERT_TRUE(manager.Attach(db()));
        // The global points at a fixture member, so TearDown has to clear it before the member is
        // gone.
        db::DBManager = &manager;
        // One test switches on a station option; this copy lets TearDown undo it for the tests
        // that follow.
        m_stacja = StationVars();
        m_temp = PrintTempDir();
        SetPrintTempDir(katalog.path() + QLatin1Char('/'));
        m_podglad = SetTxtPrnPreviewShower(
            [this](const QString &tytul, const QString &plik, const TTxtPrnOptions &, const QString &) {
                podglady << tytul + QLatin1Char(' ') + plik;
            });
        // Forms already in the test database are removed, so the list holds exactly the two added
        // below.
        exec(QStringLiteral("delete from formplat"));
        vask::test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Gotówka"});
        // The id 70000 does not fit in 16 bits and would be cut to 4464 (70000 - 65536), so a
        // narrow field anywhere between the list, the record and the settings would be noticed.
        vask::test::addPaymentForm(db(), {.ID = 70000, .Nazwa = "Przelew", .Typ = 2});
        vask::test::addContractor(db(), {.ID = 12, .Nazwa = "Hurtownia Zdrój", .NazwaSkr = "HURT"});
    }
    void TearDown() override
    {
        // Leftover dialogs go first, while the settings, the manager and the database they use
        // still exist. The globals are then released before the base class closes the database.
        for (QObject *o : gospodarz.okna)
            delete o;
        SetTxtPrnPreviewShower(m_podglad);
        SetPrintTempDir(m_temp);
        SetStationVars(m_stacja);
        db::DBManager = nullptr;
        manager.Done();
        SetUserRegAccess(nullptr);
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // The dialog as the menu action opens it.
    TFSZDS *otworz()
    {
        OtwieraczeTestowe o;
        // The program's environment but the database of the test and a
        // contractor picker that answers 12.
        TSrodowiskaRapSprz srodowiska;
        // Starts from the program's own environment, which is why SetUp fills the global settings
        // and the station variables: the stored choices and the issuer option reach the dialog
        // through them.
        srodowiska.SZDS = [this] {
            TSrodowiskoSZDS s = SrodowiskoProgramuSZDS();
            s.db = db();
            s.WybierzKontrahenta = [](QWidget *, qint32 *id) {
                *id = 12;
                return true;
            };
            return s;
        };
        ZarejestrujRapSprz(o, srodowiska);
        // Checked before the lookup, because operator[] on a missing key would add an empty opener
        // and the call would fail there.
        if (!o.otwieracze.contains(QStringLiteral("acSzczZestSprz")))
            return nullptr;
        // The statement of kind 43 waits for its template 143.
        EXPECT_FALSE(o.otwieracze.contains(QStringLiteral("acRapSprz")));
        ActionCall call{QStringLiteral("acSzczZestSprz"), 0, gospodarz};
        const auto przed = gospodarz.okna.size();
        o.otwieracze[QStringLiteral("acSzczZestSprz")](call);
        // As one window must have been added, a refused or doubled opening gives null, which the
        // tests assert on.
        if (gospodarz.okna.size() != przed + 1)
            return nullptr;
        return qobject_cast<TFSZDS *>(gospodarz.okna.last());
    }
    // The dialog leaves the host's list before it is deleted, so TearDown does not free it twice.
    void zamknij(TFSZDS *d)
    {
        gospodarz.okna.removeAll(d);
        delete d; // frees the module object too
    }

    QTemporaryDir katalog;
    vask::test::ScriptedPrompt pytania;
    // By default 1 December 6:00 to 31 December 23:59:59; the chooser's own answer ends on the
    // 7th. The uneven start hour shows whether the time is carried along with the date.
    test::OkresTestowy okres{QDate(2010, 12, 1), QTime(6, 0), QDate(2010, 12, 31), QDate(2010, 12, 7), QTime(23, 59, 59)};
    GospodarzTestowy gospodarz;
    SilnikSZDS silnik;
    db::TOraDBManager manager;
    // Not owned: it points into the global user settings.
    TRegAccess *ustawienia = nullptr;
    QStringList podglady;

private:
    QString m_temp;
    TTxtPrnPreviewShower m_podglad;
    TStationVars m_stacja;
};

TEST_F(FSZDSTest, TheMenuActionOpensTheDialogInItsFirstUseState)
{
    TFSZDS *d = otworz();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->Ctrl, nullptr);
    EXPECT_EQ(d->Ctrl->Rodzaj, 52);
    EXPECT_EQ(d->Ctrl->Window(), d);
    EXPECT_TRUE(d->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(d->windowTitle(), "Szczegółowe zestawienie dokumentów rozchodu");
    for (QCheckBox *c : {d->cbFV, d->cbWZ, d->cbRW, d->cbWN})
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    EXPECT_FALSE(d->cbPozDok->isChecked());
    EXPECT_FALSE(d->cbNrRej->isChecked());
    EXPECT_TRUE(d->rbFormPl[0]->isChecked());
    EXPECT_TRUE(d->rbKontrahent[0]->isChecked());
    EXPECT_TRUE(d->rbWystawca[0]->isChecked());
    // The dialog is not shown in this test, so isHidden() is used. It reports a control hidden on
    // purpose, while isVisible() would be false for all of them.
    EXPECT_TRUE(d->lcbFormPl->isHidden());
    EXPECT_TRUE(d->edKontrah->isHidden());
    EXPECT_TRUE(d->rgWystawca->isHidden()); // the station option is off
    EXPECT_EQ(d->lcbFormPl->count(), 2);
    EXPECT_EQ(d->deDataOd->date(), QDate(2010, 12, 1));
    EXPECT_EQ(d->teCzasOd->time(), QTime(6, 0));
    EXPECT_EQ(d->deDataDo->date(), QDate(2010, 12, 31));
    EXPECT_EQ(d->acDrukuj->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(d->bNaEkran->text(), "Wyświetl");
    // Autodata: the chooser's period, nothing when the chooser is left.
    okres.wybrano = false;
    d->acAutodata->trigger();
    EXPECT_EQ(d->deDataDo->date(), QDate(2010, 12, 31));
    okres.wybrano = true;
    d->acAutodata->trigger();
    EXPECT_EQ(d->deDataDo->date(), QDate(2010, 12, 7));
    EXPECT_EQ(d->teCzasDo->time(), QTime(23, 59, 59));

    // The second option of both groups reveals its field, which also puts both fields into the
    // picture.
    d->rbFormPl[1]->click();
    d->rbKontrahent[1]->click();
    EXPECT_FALSE(d->lcbFormPl->isHidden());
    EXPECT_FALSE(d->edKontrah->isHidden());
    d->resize(d->sizeHint());
    const QString dir = ::vask::test::shotFolder(QStringLiteral("i134b"));
    // Saving a picture does not create missing folders, so the folder is made first.
    QDir().mkpath(dir);
    d->grab().save(dir + "/fszds.png");
    zamknij(d);
}

TEST_F(FSZDSTest, AScreenOutputHandsTheChoicesOverAndKeepsThemForTheNextDialog)
{
    TFSZDS *d = otworz();
    ASSERT_NE(d, nullptr);
    d->cbRW->setChecked(false);
    d->cbPozDok->setChecked(true);
    d->cbNrRej->setChecked(true);
    d->rbFormPl[1]->click();
    // Chosen by id and not by row, so the order of the forms in the list does not matter.
    d->lcbFormPl->setCurrentIndex(d->lcbFormPl->findData(70000));
    d->rbKontrahent[1]->click();
    d->acKontrah->trigger();
    EXPECT_EQ(d->edKontrah->text(), "HURT");
    d->deDataOd->setDate(QDate(2010, 12, 2));
    d->teCzasDo->setTime(QTime(22, 0));
    // The dialog has to be locked while the output runs, and this hook is the moment to see it.
    // After the trigger returns the test checks that it is enabled again.
    silnik.przyWypelnieniu = [d](quint16, void *) { EXPECT_FALSE(d->isEnabled()); };
    d->acNaEkran->trigger();
    // One form with positions: a warning, and the printout goes on.
    EXPECT_EQ(pytania.texts, QStringList({"Jeśli wybrałeś wydruk dla jednej formy płatności, pozycje dokumentu nie "
                                          "będą drukowane !"}));
    EXPECT_EQ(pytania.captions, QStringList({"Ostrzeżenie"}));
    ASSERT_EQ(silnik.wypelnienia.size(), 1u);
    EXPECT_EQ(silnik.wypelnienia[0].id, 144);
    EXPECT_EQ(podglady, QStringList({"Podgląd wydruku " + d->Ctrl->PlikPodgladu}));
    ASSERT_EQ(silnik.rekordy.size(), 1u);
    const printouts::TPSSZDS &o = silnik.rekordy[0];
    // Date and time come from separate fields and are joined in the record: the changed 2 December
    // with the default 6:00, and below the default 31 December with the changed 22:00.
    EXPECT_EQ(o.DataOd, QDateTime(QDate(2010, 12, 2), QTime(6, 0)));
    EXPECT_EQ(o.DataDo, QDateTime(QDate(2010, 12, 31), QTime(22, 0)));
    EXPECT_EQ(o.FormaPlID, 70000);
    EXPECT_EQ(o.KontrahID, 12);
    EXPECT_TRUE(o.Pozycje);
    EXPECT_TRUE(o.SortNrRej);
    EXPECT_TRUE(o.Ajent);
    // RW was the one box unticked and document kind 4 is the one missing; the other three boxes
    // account for 1, 3 and 38.
    EXPECT_TRUE(o.TypyDok.test(1) && o.TypyDok.test(3) && o.TypyDok.test(38));
    EXPECT_FALSE(o.TypyDok.test(4));
    EXPECT_TRUE(d->isEnabled());
    // Read straight from the user's settings, where numbers are kept as text. With RW off the
    // document kinds are stored as "7".
    EXPECT_EQ(ustawienia->ReadString(kSekcjaSZDS, "FormPlat", QString()), "70000");
    EXPECT_EQ(ustawienia->ReadString(kSekcjaSZDS, "Kontrah", QString()), "12");
    EXPECT_EQ(ustawienia->ReadString(kSekcjaSZDS, "TypDok", QString()), "7");
    zamknij(d);

    // A new dialog knows nothing of the first one, so whatever matches below came from the
    // settings.
    TFSZDS *e = otworz();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->cbRW->isChecked());
    EXPECT_TRUE(e->cbWN->isChecked());
    EXPECT_TRUE(e->cbPozDok->isChecked());
    EXPECT_TRUE(e->cbNrRej->isChecked());
    EXPECT_TRUE(e->rbFormPl[1]->isChecked());
    EXPECT_EQ(e->lcbFormPl->currentData().toInt(), 70000);
    EXPECT_TRUE(e->rbKontrahent[1]->isChecked());
    EXPECT_EQ(e->aKontrahID, 12);
    EXPECT_EQ(e->edKontrah->text(), "HURT");
    // The customer field is hidden at first use, so its being shown follows from the restored
    // option.
    EXPECT_FALSE(e->edKontrah->isHidden());
    zamknij(e);
}

TEST_F(FSZDSTest, NoDocumentKindRefusesThePrintoutAndKeepsNothing)
{
    TFSZDS *d = otworz();
    ASSERT_NE(d, nullptr);
    for (QCheckBox *c : {d->cbFV, d->cbWZ, d->cbRW, d->cbWN})
        c->setChecked(false);
    // Both outputs must make the same check, so the message is expected twice.
    for (QAction *a : {d->acNaEkran, d->acDrukuj})
        a->trigger();
    EXPECT_EQ(pytania.texts, QStringList({"Musisz wybrać przynajmniej jeden typ dokumentów !",
                                          "Musisz wybrać przynajmniej jeden typ dokumentów !"}));
    EXPECT_EQ(pytania.captions, QStringList({"Błąd", "Błąd"}));
    EXPECT_TRUE(silnik.wypelnienia.empty());
    EXPECT_TRUE(silnik.winPrint.empty());
    // The value does not exist at all, which is stronger than an unchanged one: a refusal writes
    // nothing even at first use.
    EXPECT_FALSE(ustawienia->ValueExists(kSekcjaSZDS, "TypDok"));
    zamknij(d);
}

TEST_F(FSZDSTest, TheOwnersDocumentsOptionOffersTheIssuerAndThePrinterGetsTheRecord)
{
    // The option is set before the dialog opens, which reads it to decide whether the issuer group
    // is offered. TearDown puts the old variables back.
    TStationVars v = StationVars();
    v.OpcjeStacji |= OpcjaDokumentyWlasciciela;
    SetStationVars(v);
    TFSZDS *d = otworz();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->rgWystawca->isHidden());
    EXPECT_EQ(d->rbWystawca[1]->text(), "ZELTO");
    d->rbWystawca[1]->click();
    d->acDrukuj->trigger();
    ASSERT_EQ(silnik.winPrint.size(), 1u);
    EXPECT_EQ(silnik.winPrint[0].id, 51);
    EXPECT_EQ(silnik.winPrint[0].tytul, "RapSprz");
    ASSERT_EQ(silnik.rekordy.size(), 1u);
    // The second issuer option clears Ajent, which the screen test finds set with the first
    // option, and it is stored as "1".
    EXPECT_FALSE(silnik.rekordy[0].Ajent);
    EXPECT_EQ(ustawienia->ReadString(kSekcjaSZDS, "Wystawca", QString()), "1");
    zamknij(d);
}

} // namespace
} // namespace vask::statements
