/*
 * Drives two currency report dialogs and the actions that open them against a test database,
 * checking what they hand over for printing rather than the printout. A seeded set of users feeds
 * the user choice of the second dialog. Both dialogs follow one path: the fixture fills in the
 * period, GetPrnSource copies the widgets into PrnSource and reports a print id, and the test
 * compares the two. The last test runs the installed actions with a host that keeps windows by key
 * instead of showing them.
 */
#include "cash/receivables/ui/dlgwalrozk.h"
#include "cash/receivables/ui/drapdokwal.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/moduleregistration.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::cash {
// Declared here by hand, so namespace and signature must match the definition the linker finds.
ModuleRegistration ReceivablesModule();
}

namespace vask::test {
namespace {

// Keeps the windows the openers show; one of a key already shown comes to the front.
class Host : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    bool bringToFront(const QString &key) override { return shown.contains(key); }
    void showWindow(QObject *window, const QString &key, bool) override { shown.insert(key, window); }
    QWidget main;
    QHash<QString, QObject *> shown;
};

// GetPrnSource is the dialogs' own; the tests call it as the print actions do.
class RozK : public cash::TdRapRozK
{
public:
    using cash::TdRapRozK::TdRapRozK;
    using cash::TdRapRozK::GetPrnSource;
};

// The using lines inherit the constructors and lift GetPrnSource to public; no behaviour is
// overridden.
class DokWal : public cash::TdRapDokWaluta
{
public:
    using cash::TdRapDokWaluta::TdRapDokWaluta;
    using cash::TdRapDokWaluta::GetPrnSource;
};

class WalutyDialogiTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // An ASSERT in the base SetUp leaves just that function, so without this check the insert
        // would run on a database that may not be ready.
        if (HasFatalFailure())
            return;
        // Nowak goes in before Adamczyk, so the expected list shows sorting by name and not by
        // insertion or id.
        exec(QStringLiteral("insert into uzytkownik (id, aktywny, imie, nazwisko) values "
                            "(4, 1, 'Anna', 'Nowak'), (5, 0, 'Jan', 'Kos'), (6, 1, 'Ewa', 'Adamczyk')"));
    }

    // A template lets both dialogs share this: it needs just the four editors by name, no common
    // base. The two times differ, so a lost or swapped time shows in the comparison.
    template <class Dialog>
    static void okres(Dialog &d)
    {
        d.deDataOd->setDate(QDate(2024, 3, 1));
        d.teCzasOd->setTime(QTime(6, 30));
        d.deDataDo->setDate(QDate(2024, 3, 31));
        d.teCzasDo->setTime(QTime(22, 15));
    }

    static void zdjecie(QWidget &w, const char *name)
    {
        w.show();
        // Lets pending show and layout events run, so that grab() sees the laid-out window.
        QApplication::processEvents();
        // For a look at them: VASK_SCREENSHOT_DIR, else the temporary folder.
        QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
        if (folder.isEmpty())
            folder = QDir::tempPath() + QStringLiteral("/vask-cash-screens");
        QDir().mkpath(folder);
        EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
    }
};

TEST_F(WalutyDialogiTest, TheDifferencesDialogAsksForPrintoutOneHundredTenOverItsPeriod)
{
    RozK d(db());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Raport różnic kursowych"));
    okres(d);
    void *source = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(source, id));
    EXPECT_EQ(id, 110);
    // The source points into the dialog itself, so it must not be used after d is gone.
    ASSERT_EQ(source, &d.PrnSource);
    EXPECT_EQ(d.PrnSource.DataOd, QDateTime(QDate(2024, 3, 1), QTime(6, 30)));
    EXPECT_EQ(d.PrnSource.DataDo, QDateTime(QDate(2024, 3, 31), QTime(22, 15)));
    zdjecie(d, "drapwalrozk.png");
}

TEST_F(WalutyDialogiTest, TheDocumentsDialogOffersAllUsersOrOneActiveUserAndTheShortReport)
{
    DokWal d(db());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Zestawienie dokumentów zapłaconych walutą obcą"));
    EXPECT_EQ(d.gbUzytkownik->title(), QStringLiteral("Użytkownik"));
    QStringList lista;
    for (int i = 0; i < d.cbUzytkownik->count(); ++i)
        lista << d.cbUzytkownik->itemText(i);
    // Inactive users are not offered; surname, two blanks, first name.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Wszyscy użytkownicy"), QStringLiteral("Adamczyk  Ewa"),
                                  QStringLiteral("Nowak  Anna")}));
    EXPECT_EQ(d.cbUzytkownik->currentText(), QStringLiteral("Wszyscy użytkownicy"));
    EXPECT_TRUE(d.rbNormalny->isChecked());

    okres(d);
    void *source = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(source, id));
    EXPECT_EQ(id, 112);
    // The entry for all users comes through as cashier 0.
    EXPECT_EQ(d.PrnSource.KasjerID, 0);
    EXPECT_EQ(d.PrnSource.DataOd, QDateTime(QDate(2024, 3, 1), QTime(6, 30)));
    EXPECT_EQ(d.PrnSource.DataDo, QDateTime(QDate(2024, 3, 31), QTime(22, 15)));
    zdjecie(d, "drapdokwal.png");

    // Chooses by user id, not by row: 4 is Nowak, third in the list. The period stays as set
    // above.
    ASSERT_TRUE(d.cbUzytkownik->setKeyValue(4));
    d.rbSkrocony->setChecked(true);
    ASSERT_TRUE(d.GetPrnSource(source, id));
    EXPECT_EQ(id, 146);
    EXPECT_EQ(d.PrnSource.KasjerID, 4);
}

TEST_F(WalutyDialogiTest, TheModuleOpensEachDialogBehindItsActionOnce)
{
    RecordedOpeners openers;
    ModuleSession session{db(), nullptr, {}, openers};
    cash::ReceivablesModule().install(session);
    Host host;
    // The second acWalRapDokWal meets a key already in shown, for which bringToFront answers true.
    for (const char *action : {"acWalRapRoznKurs", "acWalRapDokWal", "acWalRapDokWal"}) {
        ASSERT_TRUE(openers.Has(QLatin1String(action))) << action;
        ActionCall call{QLatin1String(action), 0, host};
        openers.Of(QLatin1String(action))(call);
    }
    ASSERT_EQ(host.shown.size(), 2);
    EXPECT_NE(qobject_cast<cash::TdRapRozK *>(host.shown.value(QStringLiteral("acWalRapRoznKurs"))), nullptr);
    EXPECT_NE(qobject_cast<cash::TdRapDokWaluta *>(host.shown.value(QStringLiteral("acWalRapDokWal"))), nullptr);
}

} // namespace
} // namespace vask::test
