// The first contractor of a station as a new installation gets it: the card
// offers the station's payment forms and terms, and a customer paying by
// transfer within 14 days is saved without a refusal.

#include "contractors/browsekontrah.h"
#include "contractors/card/ui/combotermplat.h"
#include "contractors/card/ui/fkontrah.h"
#include "contractors/card/ui/kartakontrahokno.h"
#include "contractors/kontrahentvalidation.h"
#include "contractors/veloxflota.h"

#include "cardprompt.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvalues.h"
#include "core/ui/vxlcorrectedit.h"
#include "core/util/uzytkownikdesc.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

// Prepares a freshly installed station with user 1 and workstation 1, and registers okno as the
// contractor card so that a test can fill it in from code. Everything set outside the fixture is
// put back in TearDown().
class NewStationContractorTest : public test::NewStationDatabaseTest
{
protected:
    void SetUp() override
    {
        NewStationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // The default path is set before the object is handed over, as the move leaves reg empty.
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        SetGlobalRegAccess(std::move(reg));
        // Country codes and fleet switches are dropped here and again in TearDown(), so that
        // values read from one test's database are not used with another.
        TKodKraju::Zwolnij();
        WyczyscPrzelacznikiVeloxFlota();
        TRecUzytkownikDesc u;
        u.ID = 1;
        SetUzytkownikDesc(u);
        SetWorkstationNumber(1);
        okno.zegar = &zegar;
        // The previous card is kept so that TearDown() can restore it.
        m_old = SetKartaKontrah(okno);
    }
    void TearDown() override
    {
        SetKartaKontrah(m_old);
        SetWorkstationNumber(0);
        ClearUzytkownikDesc();
        TKodKraju::Zwolnij();
        WyczyscPrzelacznikiVeloxFlota();
        SetGlobalRegAccess(nullptr);
        NewStationDatabaseTest::TearDown();
    }

    // Returns the entries in the order the box shows them, so the tests check sorting as well as
    // content.
    static QStringList pozycje(const QComboBox &c)
    {
        QStringList out;
        for (int i = 0; i < c.count(); ++i)
            out << c.itemText(i);
        return out;
    }

    test::ManualClock zegar{QDateTime(QDate(2026, 12, 17), QTime(9, 0))};
    TKartaKontrahOkno okno;
    TOknoKartyKontrah m_old;
    test::QueuePrompt prompts;
};

} // namespace

TEST_F(NewStationContractorTest, ACustomerPayingByTransferIsSavedWithTheStationsFormsAndTerms)
{
    QStringList formy, terminy;
    // Plays the user at the card. It captures local variables by reference, which works because
    // the card is shown while NowyKontrah() below is still running.
    okno.pokaz = [&](TFKontrah &w) {
        formy = pozycje(*w.cbFormaPl);
        // The terms are filled in explicitly, so that they can be listed here and "14" can be
        // found further down.
        w.cbTerminPl->Wypelnij();
        terminy = pozycje(*w.cbTerminPl);
        w.eNazwa->setText(QStringLiteral("Transport Kowalski sp. z o.o."));
        w.eNIP->setText(QStringLiteral("7251801126"));
        w.eKodPoczt->setText(QStringLiteral("90-001"));
        w.eMiejscowosc->setText(QStringLiteral("Łódź"));
        w.eUlica->setText(QStringLiteral("Piotrkowska 1"));
        w.cbOdbiorca->setChecked(true);
        const int przelew = w.cbFormaPl->findText(QStringLiteral("Przelew"));
        w.cbFormaPl->setCurrentIndex(przelew);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a user's choice, so
        // the signal is sent by hand to run the card's handlers.
        emit w.cbFormaPl->activated(przelew);
        // Chosen after the signal, so that whatever the payment-form handler does comes first.
        w.cbTerminPl->setCurrentIndex(w.cbTerminPl->findText(QStringLiteral("14")));
        w.bZatwierdzClick();
        // The card's result after confirming tells the caller whether it was accepted.
        return w.result();
    };
    // pokaz was assigned after SetUp() had registered okno, so it is registered again. The
    // returned value is not stored in m_old, which must keep the card from before the test.
    SetKartaKontrah(okno);
    TKontrahCtrl ctrl(db(), 1, zegar);
    const qint32 id = ctrl.NowyKontrah(QString(), TFiltrKontrah::Nazwa);
    ASSERT_GT(id, 0) << prompts.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(formy, (QStringList{"Bon", "Czek", "Gotówka", "Karta flotowa", "Karta płatnicza", "Przelew"}));
    // The terms follow their numeric order; sorted as text, 14 would come before 7.
    EXPECT_EQ(terminy, (QStringList{"7", "14", "30"}));
    // The join proves that the saved payment form refers to an existing row. The country PL was
    // never entered here, so it is filled in on the way.
    EXPECT_EQ(rows(QStringLiteral("select k.nazwa, k.nip, k.kodkraju, f.nazwa, k.terminpl from kontrahent k "
                                  "join formplat f on f.id = k.formapl where k.id = %1")
                       .arg(id)),
              "Transport Kowalski sp. z o.o. 7251801126 PL Przelew 14");
    // A valid id alone is not enough: the save must also pass without a single message.
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(QLatin1Char('|')).toStdString();
}

} // namespace vask::contractors
