// The purchase register's dialog: the stored 14-character value and what a
// bad one leaves, the views of each kind, the checks that stop a printout
// with nothing saved, the record and template handed to the print engine,
// the options restored with the supplier's NIP and short name, the opener
// of the menu action, and a picture of the window.

#include "statements/ui/fwzzpz.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/dbcheckedcombobox.h"
#include "core/ui/scriptedprompt.h"
#include "core/ui/vxlquery.h"
#include "statements/oknazestawien.h"
#include "support/builders.h"
#include "support/shots.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

// The value is six one-character choices followed by the supplier id as eight hex digits: kind,
// quantity, price, KorektyPZ, OkresCzasu, Wszyscy. Here 0, 1, 1, 0, 0, 0 and 70000 = 0x00011170
// join into 01100000011170.
TEST(ZZPZUstawienia, TheValueKeepsEveryChoiceAndABadOneChangesNothing)
{
    TWyboryZZPZ w;
    w.Rodzaj = 0;
    w.KorIlosc = w.KorCena = true;
    w.Wszyscy = false;
    w.DostawcaID = 70000;
    EXPECT_EQ(ZakodujZZPZ(w), QStringLiteral("01100000011170"));
    TWyboryZZPZ r;
    ASSERT_TRUE(OdczytajZZPZ(QStringLiteral("01100000011170"), r));
    EXPECT_EQ(r.Rodzaj, 0);
    EXPECT_TRUE(r.KorIlosc && r.KorCena && !r.Wszyscy);
    EXPECT_EQ(r.DostawcaID, 70000u);
    w.Rodzaj = 5;
    w.KorektyPZ = 2;
    w.OkresCzasu = 1;
    // An id with its top bit set would turn negative in a signed 32-bit number, so this shows that
    // the id is read and written as unsigned.
    w.DostawcaID = 0xABCDEF12u;
    // r still holds the first value, so the second reading has to overwrite each field for the
    // re-encoded text to match.
    ASSERT_TRUE(OdczytajZZPZ(ZakodujZZPZ(w), r));
    EXPECT_EQ(ZakodujZZPZ(r), QStringLiteral("511210ABCDEF12"));
    // One character short, one too many, G among the hex digits, Z in place of the Wszyscy flag,
    // and nothing at all.
    for (const char *zla : {"0110000001117", "011000000111700", "0110000001117G", "01100Z00011170", ""}) {
        TWyboryZZPZ n;
        EXPECT_FALSE(OdczytajZZPZ(QString::fromLatin1(zla), n)) << zla;
        // Comparing the encoded forms checks the stored fields together, so a reading that fails
        // halfway may not leave earlier fields changed.
        EXPECT_EQ(ZakodujZZPZ(n), ZakodujZZPZ(TWyboryZZPZ{})) << zla;
    }
}

class FWZZPZTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so the failure has to be
        // looked for here before db() is used.
        if (HasFatalFailure())
            return;
        auto g = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(g->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // With this setting on, the PN kinds show the correction categories; a later test turns it
        // off.
        ASSERT_TRUE(g->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), true));
        SetGlobalRegAccess(std::move(g));
        auto u = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // The key is created before it becomes the default path, and the options are then read and
        // written under it.
        ASSERT_TRUE(u->CreateKey(QStringLiteral("\\USERS"), QStringLiteral("anna")));
        ASSERT_TRUE(u->SetDefaultPath(QStringLiteral("\\USERS\\anna"), false));
        SetUserRegAccess(std::move(u));
        // The id does not fit 16 bits, and the NIP and short name together form the text expected
        // in the supplier field.
        vask::test::addContractor(db(), {.ID = 70000, .Nazwa = "Hurtownia Zdrój sp. z o.o.", .NazwaSkr = "Zdrój",
                                         .NIP = "5260250274"});
        // Category 3 is inactive. Of the active ones "Uszkodzenie" comes before "Zwrot klienta",
        // so list position 0 is id 2, not id 1.
        exec(QStringLiteral("insert into corr_dict (id, active, name, code) values "
                            "(1, 1, 'Zwrot klienta', 'ZK'), (2, 1, 'Uszkodzenie', 'US'), (3, 0, 'Stara', 'ST')"));
    }

    void TearDown() override
    {
        // Both scopes were built on db(), so they are dropped before the base class tears down.
        SetUserRegAccess(nullptr);
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }

    // The default is an empty string, so an empty result means that no options were saved.
    QString zapisane() { return UserRegAccess()->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("ZZPZ"), {}); }
    void ustawOkres(TfWZZPZ &f, const char *od, const char *do_)
    {
        f.deDataOd->setDate(QDate::fromString(QString::fromLatin1(od), Qt::ISODate));
        f.teCzasOd->setTime(QTime(0, 0));
        f.deDataDo->setDate(QDate::fromString(QString::fromLatin1(do_), Qt::ISODate));
        f.teCzasDo->setTime(QTime(23, 59));
    }
};

TEST_F(FWZZPZTest, ChecksStopThePrintoutWithNothingSaved)
{
    vask::test::ScriptedPrompt pytania;
    TfWZZPZ f(db());
    void *zrodlo = nullptr;
    quint16 id = 0;
    ustawOkres(f, "2026-12-31", "2026-12-01");
    EXPECT_FALSE(f.GetPrnSource(zrodlo, id));
    ustawOkres(f, "2026-12-01", "2026-12-31");
    // Neither quantity nor price corrections are ticked, so with the period now valid the second
    // check is the one that refuses.
    f.rbPZK->setChecked(true);
    EXPECT_FALSE(f.GetPrnSource(zrodlo, id));
    EXPECT_EQ(pytania.texts, QStringList({"Wprowadziłeś błędny okres czasu.", "Nie wybrałeś rodzaju korekt PZ."}));
    EXPECT_EQ(pytania.captions, QStringList({"Błąd", "Błąd"}));
    // Both refusals come before the options are written; saving ahead of the checks would leave a
    // value here.
    EXPECT_TRUE(zapisane().isEmpty());
}

TEST_F(FWZZPZTest, EachKindShowsItsOptionsAndPrintsItsTemplate)
{
    TfWZZPZ f(db());
    ustawOkres(f, "2026-12-01", "2026-12-31");
    f.lcbCorrDict->setChecked(0, true); // "Uszkodzenie" sorts first
    const struct
    {
        // A pointer to member lets one table name the buttons before any particular dialog is
        // involved.
        QRadioButton *TfWZZPZ::*rb;
        quint8 dok;
        quint16 szablon;
        bool korektyPZ, okres, kategorie;
        const char *id;
    } tabela[] = {
        {&TfWZZPZ::rbPZ, 1, 104, true, false, false, ""},
        {&TfWZZPZ::rbPZK, 2, 105, false, true, false, ""},
        {&TfWZZPZ::rbPNKDR, 3, 104, false, false, true, "2"},
        {&TfWZZPZ::rbPNKM, 4, 104, false, false, true, "2"},
        {&TfWZZPZ::rbMM, 5, 105, false, false, false, ""},
        {&TfWZZPZ::rbTowaryZlozone, 6, 199, false, false, false, ""},
    };
    // Without a correction kind the PZK row would be refused. The tick also survives while the box
    // is disabled, which is why KorektyCeny is expected true for each row.
    f.cbKorCena->setChecked(true);
    // isVisible() is false for a child of a window that is not shown, so the checks below need
    // this call first.
    f.show();
    for (const auto &w : tabela) {
        (f.*w.rb)->setChecked(true);
        SCOPED_TRACE(int(w.dok));
        EXPECT_EQ(f.rbKorektyPZ->isVisible(), w.korektyPZ);
        // For composite goods the visibility of this group depends on the kind chosen before, so
        // it is checked separately after the loop.
        if (w.dok != 6) {
            EXPECT_EQ(f.rgOkresCzasu->isVisible(), w.okres);
        }
        EXPECT_EQ(f.cbKorCena->isEnabled(), w.dok == 2);
        EXPECT_EQ(f.gbCorrDict->isVisible(), w.kategorie);
        void *zrodlo = nullptr;
        quint16 id = 0;
        ASSERT_TRUE(f.GetPrnSource(zrodlo, id));
        const auto &o = *static_cast<const TPWSZZPZ *>(zrodlo);
        EXPECT_EQ(id, w.szablon);
        EXPECT_EQ(o.Dok, w.dok);
        // The category stays ticked through the whole loop, yet its id reaches the record just for
        // the two kinds that show the category list.
        EXPECT_EQ(o.KorektyId.toStdString(), w.id);
        EXPECT_EQ(o.DataOd, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
        EXPECT_EQ(o.DataDo, QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
        EXPECT_TRUE(o.KorektyCeny);
        EXPECT_EQ(o.KontrahID, 0);
    }
    // Composite goods keep the period basis of the corrections before them.
    f.rbPZK->setChecked(true);
    f.rbTowaryZlozone->setChecked(true);
    EXPECT_TRUE(f.rgOkresCzasu->isVisible());
}

TEST_F(FWZZPZTest, SettingsSwitchCategoriesAndCompositeGoodsAndAMissingUserScopeKeepsNothing)
{
    GlobalRegAccess()->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), false);
    GlobalRegAccess()->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Surowce"), true);
    // With no user scope there is nowhere to save the options, and the printout must still go
    // ahead.
    SetUserRegAccess(nullptr);
    TfWZZPZ f(db());
    f.show();
    EXPECT_TRUE(f.rbTowaryZlozone->isVisible());
    f.rbPNKM->setChecked(true);
    // The same kind shows the categories when the dictionary is on; with it off the list stays
    // empty as well, so no id can reach the record.
    EXPECT_FALSE(f.gbCorrDict->isVisible());
    EXPECT_EQ(f.lcbCorrDict->count(), 0);
    void *zrodlo = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(f.GetPrnSource(zrodlo, id));
    EXPECT_TRUE(static_cast<const TPWSZZPZ *>(zrodlo)->KorektyId.isEmpty());
    EXPECT_EQ(UserRegAccess(), nullptr);
}

TEST_F(FWZZPZTest, TheOptionsComeBackWithTheSupplier)
{
    {
        TfWZZPZ f(db());
        ustawOkres(f, "2026-12-01", "2026-12-31");
        // Stands in for the supplier picker: it receives the current id, 0 as none is chosen yet,
        // and returns the new one.
        f.WybierzDostawce = [](QWidget *, qint32 biezacy) {
            EXPECT_EQ(biezacy, 0);
            return 70000;
        };
        f.rbPZK->setChecked(true);
        f.cbKorIlosc->setChecked(true);
        f.cbKorCena->setChecked(true);
        f.rbWybranyDostawca->setChecked(true);
        f.acKontrah->trigger();
        EXPECT_EQ(f.eKontrah->text(), QStringLiteral("5260250274 Zdrój"));
        void *zrodlo = nullptr;
        quint16 id = 0;
        ASSERT_TRUE(f.GetPrnSource(zrodlo, id));
        EXPECT_EQ(static_cast<const TPWSZZPZ *>(zrodlo)->KontrahID, 70000);
        // The period basis saved as 0 in the fifth character corresponds to OkresPZK being true in
        // the record.
        EXPECT_TRUE(static_cast<const TPWSZZPZ *>(zrodlo)->OkresPZK);
    }
    // The first character is the saved kind, 0 for PZK, which differs from the Dok number 2 that
    // the record carries for the same button.
    EXPECT_EQ(zapisane(), QStringLiteral("01100000011170"));
    TfWZZPZ f(db());
    EXPECT_TRUE(f.rbPZK->isChecked());
    EXPECT_TRUE(f.cbKorIlosc->isChecked() && f.cbKorCena->isChecked());
    EXPECT_TRUE(f.rbWybranyDostawca->isChecked());
    EXPECT_EQ(f.DostawcaID(), 70000);
    // The saved value holds just the id, so the NIP and short name have to be looked up again in
    // the database.
    EXPECT_EQ(f.eKontrah->text(), QStringLiteral("5260250274 Zdrój"));

    // A shorter value or one with a letter past F leaves the defaults.
    for (const char *zla : {"0110000001117", "0110000001117X"}) {
        UserRegAccess()->WriteString(QStringLiteral("Ustawienia"), QStringLiteral("ZZPZ"), QString::fromLatin1(zla));
        TfWZZPZ g(db());
        EXPECT_TRUE(g.rbPZ->isChecked()) << zla;
        EXPECT_TRUE(g.rbWszyscyDostawcy->isChecked()) << zla;
        EXPECT_EQ(g.DostawcaID(), 0) << zla;
    }
}

TEST_F(FWZZPZTest, TheMenuActionOpensTheDialogOnceAndItsPicture)
{
    test::OtwieraczeTestowe otwieracze;
    ZarejestrujRejPZ(otwieracze, db());
    ASSERT_TRUE(otwieracze.otwieracze.contains(QStringLiteral("acZbPZ")));
    test::GospodarzTestowy gospodarz;
    // The host travels inside the call, and the opened dialog is then found in its list of
    // windows.
    ActionCall call{QStringLiteral("acZbPZ"), 0, gospodarz};
    otwieracze.otwieracze[QStringLiteral("acZbPZ")](call);
    ASSERT_EQ(gospodarz.okna.size(), 1);
    auto *f = qobject_cast<TfWZZPZ *>(gospodarz.okna.first());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Zbiorcze zestawienie PZ PZK PN MM+"));
    f->rbPNKDR->setChecked(true);
    f->rbWybranyDostawca->setChecked(true);
    // Sets the supplier directly, without going through the picker.
    f->UstawDostawce(70000);
    f->show();
    f->adjustSize();
    const QString katalog = ::vask::test::shotFolder(QStringLiteral("i137"));
    f->grab().save(katalog + QStringLiteral("/fwzzpz.png"));
    // The test deletes the window itself, after the picture has been taken.
    delete f;
}

} // namespace
} // namespace vask::statements
