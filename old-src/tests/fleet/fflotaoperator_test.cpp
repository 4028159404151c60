// The fleet operator windows offscreen: the list's toggling button, a new
// operator through the editor, a refused restore, a failed save shown, an
// unchanged edit, and the fleet configuration's switches.

#include "fleet/ui/fflotaoperator.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/moduleregistration.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"

#include "flotatest.h"
#include "zdjecie.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::fleet {
// Kept out of the unnamed namespace so that it refers to the module's own function.
ModuleRegistration FleetModule();

namespace {

using test::zdjecie;

class FlotaOperatorWindowTest : public test::FleetTest
{
protected:
    // An active operator, a removed one and a customer with no operator. The rows are dated
    // January and the clock stands in March, so a write that stamps the change shows in the date.
    void SetUp() override
    {
        FleetTest::SetUp();
        e100 = customer(QStringLiteral("E100 Polska"));
        dkv = customer(QStringLiteral("DKV Euro Service"));
        wolny = customer(QStringLiteral("Flota Wolna"));
        // Of the three customers this one alone gets rodzaj 2 and a tax number. The editor accepts
        // it and turns down dkv, which keeps the values customer() gave it.
        exec(QStringLiteral("update kontrahent set rodzaj = 2, nip = '5260250274' where id = %1").arg(wolny));
        exec(QStringLiteral("insert into flota_operator (id, aktywny, kontrahentid, operatorkey, datah) values "
                            "(1, 1, %1, 'E100', '2026-01-01'), (2, 0, %2, 'DKV', '2026-01-01')")
                 .arg(e100)
                 .arg(dkv));
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    }
    qint32 e100 = 0, dkv = 0, wolny = 0;
    std::unique_ptr<TRegAccess> reg;
    vask::test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 30))};
};

TEST_F(FlotaOperatorWindowTest, TheModuleRegistersBothActions)
{
    vask::test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    FleetModule().install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acOperatorFloty")));
    EXPECT_TRUE(openers.Has(QStringLiteral("acKonfFloty")));
}

TEST_F(FlotaOperatorWindowTest, NewOperatorRefusedRestoreAndTheTogglingButton)
{
    auto *w = new TFFlotaOperatorAdmin(db(), reg.get(), &clock);
    ASSERT_EQ(w->grid->rowCount(), 2);
    // The removed DKV row stands before E100 although its id is higher, so the tests below address
    // rows by their place in the list, not by id.
    EXPECT_EQ(w->grid->item(0, 0)->text(), QStringLiteral("USUNIĘTY"));
    // The caption follows the current row: the window opens on the removed one and offers to
    // restore it, and moving to an active row turns the same button into a removal.
    EXPECT_EQ(w->bUsun->text(), QStringLiteral("&Przywróć"));
    w->grid->setCurrentCell(1, 0);
    EXPECT_EQ(w->bUsun->text(), QStringLiteral("&Usuń"));
    zdjecie(*w, "operatorzy_floty.png");

    // A new operator: the customer chosen through "...", shown by its short name.
    w->PokazEdytor = [this](TFFlotaOperatorEdit &e) {
        // Four codes come from the default settings. The E100 of the active row is among them
        // already and is not offered twice.
        EXPECT_EQ(e.cbKod->count(), 4);
        // Stands in for the customer chooser. The editor checks the customer after the choice, so
        // an id handed back here can still be refused, which leaves KontrahentId() at 0.
        e.WybierzKontrahenta = [this](QWidget *) { return std::optional<qint32>(dkv); };
        e.bKontrahent->click();   // not a recipient: not taken
        EXPECT_EQ(e.KontrahentId(), 0);
        e.WybierzKontrahenta = [this](QWidget *) { return std::optional<qint32>(wolny); };
        e.bKontrahent->click();
        EXPECT_EQ(e.eKontrahent->text(), QStringLiteral("Flota Wolna"));
        e.cbKod->setCurrentIndex(e.cbKod->findText(QStringLiteral("EUROWAG")));
        zdjecie(e, "operator_floty_edycja.png");
        e.bZatwierdz->click();
        // The window saves or drops the edit by this result, so the callback has to return what
        // the confirm button set and not a fixed value.
        return e.result();
    };
    w->Nowy();
    ASSERT_EQ(w->grid->rowCount(), 3);
    EXPECT_EQ(w->grid->item(2, 1)->text(), QStringLiteral("EUROWAG"));

    // DKV's customer taken meanwhile: restoring it is refused, the row stays removed.
    exec(QStringLiteral("update flota_operator set kontrahentid = %1 where operatorkey = 'EUROWAG'").arg(dkv));
    w->Odswiez();
    w->grid->setCurrentCell(0, 0);
    w->UsunPrzywroc();
    ASSERT_FALSE(prompt.texts.isEmpty());
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
    // Restoring repeats the uniqueness check, since the customer may have been given away while
    // the row was removed.
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Kontrahent jest przypisany do innego operatora flotowego!"));
    EXPECT_EQ(w->grid->item(0, 0)->text(), QStringLiteral("USUNIĘTY"));
    EXPECT_EQ(w->bUsun->text(), QStringLiteral("&Przywróć"));
    delete w;
}

TEST_F(FlotaOperatorWindowTest, AnUnchangedEditSavesNothingAndAFailedSaveIsShown)
{
    auto *w = new TFFlotaOperatorAdmin(db(), reg.get(), &clock);
    w->grid->setCurrentCell(1, 0);
    // Confirms without touching anything. The editor compares with what it was opened with and
    // closes as cancelled, so nothing is written.
    w->PokazEdytor = [](TFFlotaOperatorEdit &e) {
        EXPECT_EQ(e.FlotaCode(), QStringLiteral("E100"));
        EXPECT_TRUE(e.eKontrahent->text().endsWith(QStringLiteral(" | E100 Polska")));
        e.bZatwierdz->click();
        return e.result();
    };
    w->Edytuj();
    // Still the January date: a save would have stamped the clock's 5 March.
    EXPECT_EQ(w->Dane().Wiersze()[1].DataH, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    EXPECT_TRUE(prompt.texts.isEmpty());

    // The editor without a code for the customer stays open with its message.
    TFFlotaOperatorEdit e(db(), {QStringLiteral("E100")});
    e.SetKontrahentId(wolny);
    // Takes away the customer set on the line before, which is why the message is about the
    // customer.
    e.bCzysc->click();
    e.bZatwierdz->click();
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Nie wybrano kontrahenta!"));

    // A write the database refuses is shown under "Błąd"; the list stays as it was.
    exec(QStringLiteral("create function vask_test_refuse() returns trigger language plpgsql as "
                        "$$ begin raise exception 'zapis zablokowany'; end $$;"
                        "create trigger vask_test_refuse before update on flota_operator for each row "
                        "execute function vask_test_refuse()"));
    w->PokazEdytor = [this](TFFlotaOperatorEdit &ed) {
        // The customer has to differ from the row's own. An unchanged edit would close as
        // cancelled and not reach the trigger.
        ed.WybierzKontrahenta = [this](QWidget *) { return std::optional<qint32>(wolny); };
        ed.bKontrahent->click();
        ed.bZatwierdz->click();
        return ed.result();
    };
    w->Edytuj();
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
    // Looked for inside the message, as the database driver puts words of its own around the text
    // raised.
    EXPECT_TRUE(prompt.texts.last().contains(QStringLiteral("zapis zablokowany"))) << prompt.texts.last().toStdString();
    EXPECT_EQ(w->grid->item(1, 2)->text(), QStringLiteral("E100 Polska"));
    delete w;
}

TEST_F(FlotaOperatorWindowTest, TheConfigurationWritesOnlyOnConfirm)
{
    ASSERT_TRUE(reg->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("KASA1")));
    auto stacja = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(stacja->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\KASA1"), false));
    // One switch is stored and the other left out, so the window has to show a stored value as
    // well as the default, which is off.
    stacja->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("KeyAutoryzRecznaBEZSprKoduAuroryz"), true);
    auto *k = new TfrmVxlFlotaKonf(stacja.get());
    EXPECT_FALSE(k->cbBezCzytnika->isChecked());
    EXPECT_TRUE(k->cbBezKodu->isChecked());
    zdjecie(*k, "konfiguracja_floty.png");
    k->cbBezCzytnika->setChecked(true);
    k->bAnuluj->click();
    // Ticking the box alone writes nothing; the value is still absent and the default comes back.
    EXPECT_FALSE(stacja->ReadBool(QStringLiteral("VeloxFlota"), QStringLiteral("AutoryzBEZczytnika"), false));
    // A new window reads the settings again, so the tick dropped by the cancel has to be made once
    // more before confirming.
    k = new TfrmVxlFlotaKonf(stacja.get());
    k->cbBezCzytnika->setChecked(true);
    k->bZatwierdz->click();
    EXPECT_TRUE(stacja->ReadBool(QStringLiteral("VeloxFlota"), QStringLiteral("AutoryzBEZczytnika"), false));
}

} // namespace
} // namespace vask::fleet
