// The dispenser configuration's windows offscreen: the dialog's values and
// summary, the actions by rights bits, deletion with its question, the tank
// choice and the totalizer dialog, the first reading's hook, the export on
// closing, and pictures of the windows.

#include "core/log/debugut.h"
#include "core/ui/scriptedprompt.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/konfig/ui/konfigdystrokna.h"
#include "core/util/uzytkownikdesc.h"
#include "support/builders.h"
#include "support/recordedopeners.h"
#include "support/tempenv.h"
#include "workstationsettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

QString konfigScreens()
{
    // An unset variable reads as an empty string, so unset and empty both fall back to the
    // temporary folder.
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-konfigdystr-screens");
    // mkpath also succeeds when the folder exists. A failure here shows up later, when zdjecie
    // cannot save its picture.
    QDir().mkpath(folder);
    return folder;
}

// Shows the widget, runs one round of events so that layout and painting are done, then grabs it
// into a file. The widget stays shown afterwards.
void zdjecie(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(konfigScreens() + QLatin1Char('/') + QLatin1String(name)));
}

// Gives each test two tanks, one with diesel and one without fuel, and a configuration with no
// dispensers yet. k holds the raw pointer of global, so global is declared first and outlives it.
class KonfigOknaTest : public test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the
        // lines below would run without a usable database.
        if (HasFatalFailure())
            return;
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), true));
        // The null third argument leaves out the DSERV registry; the test of the remote file
        // builds its own configuration with one.
        k = std::make_unique<TKonfigDystr>(db(), global.get(), nullptr);
        on = test::addGoods(db(), {.Nazwa = "Olej napędowy", .CenaSprzedazy = 629, .TypPozTow = 1}).ID;
        // The warehouse ids 40 and 50 differ from the tank ids 41 and 51, so code that mixes up
        // the two keys picks a wrong row and shows itself.
        exec("insert into magazyny (id, nazwa, nr, symbol, typ) values (40, 'Zbiornik ON', 'Z1', 'Z', 1), "
             "(50, 'Zbiornik PB', 'Z2', 'Z', 1)");
        exec(QStringLiteral("insert into zbiornik (id, magazynid, aktywny, poztowid) values (41, 40, 1, %1), (51, 50, 1, 0)").arg(on));
    }
    // A query without a value gives an invalid QVariant, which converts to 0.
    qint64 count(const QString &sql) { return db::SqlQuery::scalar(db(), sql).value_or(QVariant()).toLongLong(); }

    std::unique_ptr<TRegAccess> global;
    std::unique_ptr<TKonfigDystr> k;
    test::ScriptedPrompt prompts;
    qint32 on = 0;
};

TEST_F(KonfigOknaTest, TheDialogShowsAndReturnsTheRecord)
{
    db::TRecDispDesc r;
    r.UserDispID = 4;
    r.IloscWezy = 0;
    r.Typ = 26;
    r.KanalID = 3;
    // Set in the record and not touched in the dialog below; it has to come back from Wynik()
    // unchanged.
    r.FuelType[1] = 2;
    r.Parametry = "czyt=1";
    TFEditdisp d(r);
    EXPECT_EQ(d.edWeze->value(), 1) << "a stored 0 shows as 1";
    EXPECT_EQ(d.grTyp->checkedId(), 26);
    EXPECT_EQ(d.edImp->value(), 100);
    d.edWeze->setValue(2);
    // The spaces at both ends are there to be trimmed: Wynik() gives "czyt=2".
    d.edParametry->setText(QStringLiteral("  czyt=2  "));
    // The button ids of the group are the stored type numbers, so 101 picks the button and is also
    // the Typ that Wynik() returns.
    d.grTyp->button(101)->setChecked(true);
    const db::TRecDispDesc w = d.Wynik();
    EXPECT_EQ(w.IloscWezy, 2);
    EXPECT_EQ(w.Typ, 101);
    EXPECT_EQ(w.Parametry.text(), QStringLiteral("czyt=2"));
    EXPECT_EQ(w.FuelType[1], 2);
    EXPECT_TRUE(d.Podsumowanie().startsWith(QStringLiteral("ZAPIS\nNr: 4\nTYP:")));
    // The summary follows the widgets, not the record passed in: the hoses are the 2 just entered,
    // while the channel is still the record's 3.
    EXPECT_TRUE(d.Podsumowanie().contains(QStringLiteral("Węże: 2\nKanal: 3\n")));
    EXPECT_TRUE(d.Podsumowanie().endsWith(QStringLiteral("P8: 0\n\n")));
    zdjecie(d, "edycja-dystrybutora.png");
    TFDispMemoHelp h;
    zdjecie(h, "parametry.png");
}

TEST_F(KonfigOknaTest, ActionsByRightsAndTheirEffects)
{
    // Bit 0x2 enables editing and 0x4 connecting a tank; the last argument shows the station lock
    // button.
    TFDispWaz w(*k, 0x2 | 0x4, true);
    w.resize(900, 620);
    int dialogs = 0;
    // Stands in for showing a dialog: it fills the widgets as a user would and returns the result
    // code. The dialog's class selects the input, and an unexpected dialog is rejected.
    w.Pokaz = [&](QDialog &d) {
        ++dialogs;
        if (auto *e = qobject_cast<TFEditdisp *>(&d)) {
            e->edWeze->setValue(2);
            return int(QDialog::Accepted);
        }
        if (auto *z = qobject_cast<TFWybZB *>(&d)) {
            z->grid->selectRow(0);
            return int(QDialog::Accepted);
        }
        if (auto *l = qobject_cast<TfEdycjaLicz *>(&d)) {
            // The space is skipped and the third decimal rounded half up: 1 234,565 becomes 123457
            // hundredths, shown as 1234,57.
            l->edStan->setText(QStringLiteral("1 234,565"));
            l->edPojemnosc->setText(QStringLiteral("99999,99"));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    w.btnNowy->click();
    ASSERT_EQ(w.gridDystr->rowCount(), 1);
    EXPECT_EQ(w.gridDystr->item(0, 0)->text(), QStringLiteral("1"));
    // The new dispenser has two hoses because the hook set 2 in the editor.
    ASSERT_EQ(w.gridWeze->rowCount(), 2);
    w.btnNowyNastepny->click();
    ASSERT_EQ(w.gridDystr->rowCount(), 2);
    EXPECT_EQ(w.gridDystr->item(1, 3)->text(), QStringLiteral("2")) << "the next channel";
    // The added dispenser becomes the current row, so the tank, the totalizer and the deletion
    // below all concern number 2.
    EXPECT_EQ(w.gridDystr->currentRow(), 1);

    // The tank on the current hose: its fuel and price reach the dispenser.
    w.gridWeze->setCurrentCell(1, 0);
    w.btnPodlacz->click();
    EXPECT_EQ(w.gridWeze->item(1, 1)->text(), QStringLiteral("Zbiornik ON"));
    EXPECT_EQ(w.gridWeze->item(1, 2)->text(), QStringLiteral("Olej napędowy"));
    // Kept now, because after the deletion the current row is another dispenser and the id is
    // still needed to look for leftover hoses.
    const qint32 id = w.BiezacyDystrybutor();
    // Hose row 1 is index 1 of Ceny, counted from zero, and 629 is the price of the goods added in
    // SetUp.
    EXPECT_EQ(k->Dystrybutor(id)->Ceny[1], 629);

    w.gridWeze->setCurrentCell(0, 0);
    w.btnLicznik->click();
    EXPECT_EQ(w.gridWeze->item(0, 3)->text(), QStringLiteral("1234,57"));
    EXPECT_EQ(k->Waz(w.BiezacyWaz())->TotalizerIlosc, 123457);
    zdjecie(w, "konfiguracja-dystrybutorow.png");

    // Delete: the question with No preselected; No keeps it, Yes empties both tables.
    prompts.answer = Prompt::No;
    w.btnUsun->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Czy Usunąć Dystrybutor Nr. :2"));
    EXPECT_EQ(prompts.captions.last(), QStringLiteral("UWAGA"));
    EXPECT_EQ(prompts.defaults.last(), Prompt::No);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dispdesc")), 2);
    prompts.answer = Prompt::Yes;
    w.btnUsun->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from dispdesc")), 1);
    // The hose rows have to go together with their dispenser, or they would point to an id that no
    // longer exists.
    EXPECT_EQ(count(QStringLiteral("select count(*) from polzbdisp where iddisp = %1").arg(id)), 0);
    EXPECT_EQ(w.gridDystr->rowCount(), 1);

    // The station lock asks, with No preselected, and switches the caption.
    EXPECT_TRUE(w.btnBlokada->isVisibleTo(&w));
    // The answer is still Yes from the deletion, so the lock goes through.
    w.btnBlokada->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Czy chcesz zablokować pracę stacji?"));
    EXPECT_EQ(prompts.defaults.last(), Prompt::No);
    EXPECT_EQ(w.btnBlokada->text(), QStringLiteral("Odblokuj pracę stacji"));
    EXPECT_TRUE(k->BlokadaStacji());
    w.cbTotal->click();
    // The tick reaches the configuration at once, with no saving step in between.
    EXPECT_TRUE(k->PobieranieTotal());

    int odczyty = 0;
    w.PierwszyOdczyt = [&] { ++odczyty; };
    w.btnOdczyt->click();
    EXPECT_EQ(odczyty, 1);
}

// Tries the two bits apart and together: 0x2 governs five buttons, 0x4 the tank button alone,
// while the first reading and the totalizer tick stay enabled with no bits at all.
TEST_F(KonfigOknaTest, WithoutTheBitsTheActionsAreOff)
{
    struct Case
    {
        quint32 prawa;
        bool edycja, podlacz;
    };
    for (const Case &c : {Case{0, false, false}, Case{0x2, true, false}, Case{0x4, false, true}, Case{0x6, true, true}}) {
        TFDispWaz w(*k, c.prawa, false);
        for (QPushButton *b : {w.btnNowy, w.btnNowyNastepny, w.btnEdycja, w.btnUsun, w.btnLicznik})
            EXPECT_EQ(b->isEnabled(), c.edycja) << c.prawa << " " << b->text().toStdString();
        EXPECT_EQ(w.btnPodlacz->isEnabled(), c.podlacz) << c.prawa;
        EXPECT_TRUE(w.btnOdczyt->isEnabled());
        EXPECT_TRUE(w.cbTotal->isEnabled());
        // isVisibleTo tells whether the button would show if the window did. isVisible would be
        // false here in any case, since the window is never shown.
        EXPECT_FALSE(w.btnBlokada->isVisibleTo(&w)) << "without OpcjaBlokadyStacji";
    }
}

TEST_F(KonfigOknaTest, TheTankChoiceAndTheTotalizerDialog)
{
    TFWybZB z(k->Zbiorniki(), 51);
    EXPECT_EQ(z.grid->rowCount(), 2);
    // The second constructor argument is a tank id, not the id of its warehouse 50.
    EXPECT_EQ(z.Wybrany(), 51) << "opens on the hose's tank";
    zdjecie(z, "wybor-zbiornika.png");
    TfEdycjaLicz l(3, QStringLiteral("Zbiornik ON"), 2, 9999999, 123457);
    // The stored value is in hundredths: 123457 shows as 1234,57, without a gap for the thousands.
    EXPECT_EQ(l.edStan->text(), QStringLiteral("1234,57"));
    l.edStan->setText(QStringLiteral("abc"));
    EXPECT_FALSE(l.Stan());
    zdjecie(l, "licznik-sumujacy.png");
}

TEST_F(KonfigOknaTest, ClosingWritesTheRemoteFileAndNeverStaysOpen)
{
    test::ScopedInstallation inst;
    exec("insert into rejestr (id, parentkeyid, keytype, name, datatype) "
         "select 0, id, 'K', 'DSERV', 'N' from rejestr where name = 'WORKSTATIONS'");
    TRegAccess dserv(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(dserv.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\DSERV"), true));
    // A second configuration, because the fixture's has no DSERV registry to take the export
    // folder from.
    TKonfigDystr kd(db(), global.get(), &dserv);
    // The callback fills the new record in place of a dialog, and true accepts it.
    kd.NowyDystrybutor([](db::TRecDispDesc &r) {
        r.Typ = 41;
        r.IloscWezy = 1;
        return true;
    });
    {
        // Created with new because WA_DeleteOnClose deletes the window; an object on the stack
        // would be destroyed twice.
        auto *w = new TFDispWaz(kd, 0x6, false);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        EXPECT_TRUE(w->close());
    }
    EXPECT_TRUE(QFile::exists(inst.root() + QStringLiteral("/ZdalnyDystr/out/dystrKonf.csv")));
    dserv.WriteString(QStringLiteral("ZdalnyDystr"), QStringLiteral("Path"), QStringLiteral("/root/x"));
    TFDispWaz w2(kd, 0x6, false);
    w2.show();
    EXPECT_TRUE(w2.close()) << "a refused folder does not keep it open";
}

TEST_F(KonfigOknaTest, TheModuleOpensTheWindowWithTheUsersRights)
{
    test::RecordedOpeners openers;
    RegisterKonfigDystrOpeners(openers);
    EXPECT_EQ(openers.Names(), QStringList{QStringLiteral("acDystrybutory")});

    // Written before Init, since the window is given its lock option when it is built.
    global->WriteBool(QStringLiteral("BO"), QStringLiteral("OpcjaBlokadyStacji"), true);
    TRecUzytkownikDesc u;
    u.ID = 5;
    // Element 35 carries this window's rights. With 0x4 but not 0x2 the tank button is on and
    // editing is off.
    u.Uprawnienia[35] = 0x1 | 0x4;
    SetUzytkownikDesc(u);
    auto mod = std::make_unique<TKonfigDystrObj>(db(), global.get(), nullptr);
    mod->Init(true, true);
    ASSERT_NE(mod->Okno(), nullptr);
    TFDispWaz *w = mod->Okno();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Konfiguracja Dystryburorów"));
    EXPECT_FALSE(w->btnEdycja->isEnabled());
    EXPECT_TRUE(w->btnPodlacz->isEnabled());
    EXPECT_TRUE(w->btnBlokada->isVisibleTo(w));
    EXPECT_EQ(w->btnBlokada->text(), QStringLiteral("Zablokuj pracę stacji"));
    // The current user is shared by the whole process, so it is cleared before other tests run.
    ClearUzytkownikDesc();
    w->close();
    // Closing only posts the deletion. No event loop runs here, so the deferred deletes are sent
    // by hand, and w must not be used after this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mod->Okno(), nullptr) << "deleted on closing";
}

} // namespace
} // namespace vask::forecourt
