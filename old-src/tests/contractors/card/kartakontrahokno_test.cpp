/*
 * Follows a contractor card from PokazKarteKontrah to the rows in the database. A callback, pokaz,
 * plays the user: it receives the prepared window, types, presses buttons and returns the dialog
 * result, and PokazKarteKontrah then saves, shows the card again or gives up. The window is
 * installed globally through SetKartaKontrah, so the fixture puts the previous one back after the
 * test. The workstation number, the user and the clock are fixed, because their values end up in
 * the stored rows.
 */
#include "contractors/card/ui/fkontrah.h"
#include "contractors/card/ui/kartakontrahokno.h"

#include "cardprompt.h"
#include "core/settings/stationvalues.h"
#include "core/util/uzytkownikdesc.h"
#include "../settingsfixture.h"
#include "support/builders.h"
#include "support/manualclock.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

class KartaKontrahOknoTest : public test::ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        TRecUzytkownikDesc u;
        u.ID = 3;
        SetUzytkownikDesc(u);
        SetWorkstationNumber(4);
        // The window reads the time from the fixture's clock, which makes the stored modification
        // time predictable.
        okno.zegar = &zegar;
        okno.RodzajStacji = 2;
        // This is the one place that keeps the returned previous window. Later calls ignore the
        // result, so TearDown restores what was there before the test.
        m_old = SetKartaKontrah(okno);
    }
    void TearDown() override
    {
        // The installed callback captures locals of the test body by reference, and those are gone
        // by now, so it must not stay installed.
        SetKartaKontrah(m_old);
        SetWorkstationNumber(0);
        ClearUzytkownikDesc();
        ContractorSettingsTest::TearDown();
    }
    // Installs the window with 'pokaz' as the user.
    void uzytkownik(std::function<int(TFKontrah &)> pokaz)
    {
        okno.pokaz = std::move(pokaz);
        // A change to okno is followed by installing it again, here and where the kind of station
        // changes. Keep the two steps together.
        SetKartaKontrah(okno);
    }
    // Starting values of a new card, keyed by column name. The NIP passes the Polish checksum: its
    // weighted sum is 138, and 138 mod 11 is 6, the last digit.
    static QVariantMap poczatkowe()
    {
        return {{QStringLiteral("Ocena"), 5},       {QStringLiteral("FormaPl"), 1},  {QStringLiteral("Stan"), 1},
                {QStringLiteral("TypOdbiorcy"), 1}, {QStringLiteral("TypDostawcy"), 1}, {QStringLiteral("rodzaj"), 2},
                {QStringLiteral("Firma"), 1},       {QStringLiteral("KodKraju"), QStringLiteral("PL")},
                {QStringLiteral("Logo"), QStringLiteral("17")}, {QStringLiteral("Aktywny"), 1},
                {QStringLiteral("NIP"), QStringLiteral("7251801126")}};
    }
    test::ManualClock zegar{QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30))};
    TKartaKontrahOkno okno;
    TOknoKartyKontrah m_old;
    test::QueuePrompt prompts;
};

TEST_F(KartaKontrahOknoTest, AnAcceptedNewCardInsertsTheContractorAndItsCardsWaitUnderTheWorkstation)
{
    int pokazano = 0;
    uzytkownik([&](TFKontrah &w) {
        ++pokazano;
        EXPECT_EQ(w.eLogo->text(), QStringLiteral("17"));
        EXPECT_TRUE(w.eNazwa->isEnabled());
        // A card read while the contractor has no ID yet.
        w.kody().dialogKodu = [](QString &, QString &) { return true; };
        w.kody().NowyKodKresk(QStringLiteral("K100"), QString());
        w.eNazwa->setText(QStringLiteral("Nowa Firma Spółka z ograniczoną odpowiedzialnością i wspólnicy"));
        w.bZatwierdzClick();
        // The dialog result goes back as if the window had been run and closed.
        return w.result();
    });
    // Starts at 0 for a new contractor and receives the new ID after a successful save.
    qint32 id = 0;
    ASSERT_TRUE(PokazKarteKontrah(db(), id, TTrybKartyKontrah::Nowy, poczatkowe()))
        << prompts.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pokazano, 1);
    ASSERT_GT(id, 0);
    // The short name was never typed: it is taken from the name and cut to 40 characters, so it
    // ends in "odpowied". The user ID 3 and the modification time come from the fixture.
    EXPECT_EQ(rows(QStringLiteral("select nazwa, nazwaskr, logo, ocena, rodzaj, aktywny, uzytkownikid, ostatniamodyfik, data "
                                  "from kontrahent")),
              QStringLiteral("Nowa Firma Spółka z ograniczoną odpowiedzialnością i wspólnicy Nowa Firma Spółka z "
                             "ograniczoną odpowied 17 5 2 1 3 2026-03-02T10:20:30.000 2080-01-01T00:00:00.000")
                  .toStdString());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from kontrahent where id = %1").arg(id)), "1");
    // Cards of a contractor without an ID are kept under the negated workstation number, -4 for
    // station 4. The row is still there after the contractor has been inserted.
    EXPECT_EQ(rows(QStringLiteral("select recid, kodkresk from kodkreskowy")), "-4 K100");
}

TEST_F(KartaKontrahOknoTest, ACancelledOrViewedCardWritesNothing)
{
    uzytkownik([](TFKontrah &w) {
        w.eNazwa->setText(QStringLiteral("Firma"));
        // Goes through the real Cancel button rather than calling reject().
        w.bAnuluj->click();
        return w.result();
    });
    qint32 id = 0;
    EXPECT_FALSE(PokazKarteKontrah(db(), id, TTrybKartyKontrah::Nowy, poczatkowe()));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from kontrahent")), "0");

    // Read-only: even an accepted window saves nothing.
    exec(QStringLiteral("insert into kontrahent (id, nazwa, nip, rodzaj, firma, kodkraju, stan, typodbiorcy, formapl, aktywny) "
                        "values (8, 'Stara', '1234563218', 2, 1, 'PL', 1, 1, 1, 1)"));
    uzytkownik([](TFKontrah &w) {
        EXPECT_FALSE(w.eNazwa->isEnabled());
        // Closes the window as accepted without the OK button, so the mode alone has to prevent
        // the save.
        w.accept();
        return w.result();
    });
    id = 8;
    EXPECT_FALSE(PokazKarteKontrah(db(), id, TTrybKartyKontrah::Podglad));
    EXPECT_EQ(id, 8);
    // The null modification time shows that the row was not even rewritten with the same name.
    EXPECT_EQ(rows(QStringLiteral("select nazwa, ostatniamodyfik from kontrahent")), "Stara null");
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(KartaKontrahOknoTest, AnEditRefusedOverADuplicateLogoReturnsToTheCardAndSavesWhenConfirmed)
{
    // Contractor 7 already holds logo 12, which the callback types into contractor 8 in place of
    // 30.
    exec(QStringLiteral("insert into kontrahent (id, nazwa, nip, logo, rodzaj, firma, kodkraju, stan, typodbiorcy, formapl, aktywny) "
                        "values (7, 'Inna', '5270103391', '12', 2, 1, 'PL', 1, 1, 1, 1), "
                        "(8, 'Stara', '1234563218', '30', 2, 1, 'PL', 1, 1, 1, 1)"));
    int pokazano = 0;
    uzytkownik([&](TFKontrah &w) {
        // Types on the first showing only. On the second the name must still be there, which
        // proves that the card was not reloaded from the database.
        if (++pokazano == 1) {
            w.eLogo->setText(QStringLiteral("12"));
            w.eNazwa->setText(QStringLiteral("Nowa"));
        }
        EXPECT_EQ(w.eNazwa->text(), QStringLiteral("Nowa")) << "the typed data stays";
        w.bZatwierdzClick();
        return w.result();
    });
    // No refuses the first save and brings the card back; Yes confirms the second. The same
    // question is therefore recorded twice.
    prompts.answers = {Prompt::No, Prompt::Yes};
    qint32 id = 8;
    EXPECT_TRUE(PokazKarteKontrah(db(), id, TTrybKartyKontrah::Edycja));
    EXPECT_EQ(id, 8);
    EXPECT_EQ(pokazano, 2);
    EXPECT_EQ(prompts.texts,
              QStringList(2, QStringLiteral("Podane LOGO w danych odbiorcy nie jest unikalne! Czy mimo to chcesz zapisać "
                                            "dane odbiorcy?")));
    EXPECT_EQ(rows(QStringLiteral("select nazwa, nazwaskr, logo, uzytkownikid from kontrahent where id = 8")),
              "Nowa Nowa 12 3");
    EXPECT_EQ(rows(QStringLiteral("select count(*) from kontrahent")), "2");

    // At a station of kind 1 a duplicate credit customer is asked about; No
    // returns to the card, and its Cancel leaves the row as it was.
    pokazano = 0;
    uzytkownik([&](TFKontrah &w) {
        ++pokazano;
        if (pokazano == 1)
            w.eNazwa->setText(QStringLiteral("Zmiana"));
        if (pokazano == 2) {
            w.bAnuluj->click();
            return w.result();
        }
        w.bZatwierdzClick();
        return w.result();
    });
    // Forgets the questions of the first half, so that the count of two below covers this round
    // alone.
    prompts.clear();
    okno.RodzajStacji = 1;
    SetKartaKontrah(okno);
    // Gives both contractors the same NIP, postal code and credit type, which together make the
    // duplicate that is asked about. They still share logo 12, so the logo question comes first.
    exec(QStringLiteral("update kontrahent set nip = '5270103391', kodpoczt = '00-001', typodbiorcy = 2 where id in (7, 8)"));
    // The logo question is confirmed, the credit customer's refused.
    prompts.answers = {Prompt::Yes, Prompt::No};
    EXPECT_FALSE(PokazKarteKontrah(db(), id, TTrybKartyKontrah::Edycja));
    EXPECT_EQ(pokazano, 2) << prompts.texts.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Podany NIP i kod pocztowy powinny być unikalne dla kontrahentów "
                                                   "kredytowanych! Czy mimo to chcesz zapisać dane odbiorcy?"))
        << prompts.texts.join(QLatin1Char('|')).toStdString();
    // "Zmiana" was typed but never stored, so the name saved in the first half remains.
    EXPECT_EQ(rows(QStringLiteral("select nazwa from kontrahent where id = 8")), "Nowa");
}

} // namespace
} // namespace vask::contractors
