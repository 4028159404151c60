// The delivery assistant against a delivery engine that runs in the test as
// the automation host (on the simulated dispenser server and the manual
// clock: the assistant's waits are where the host ticks), with scripted
// boxes; and the archive of runs.
#include "fuel/ui/fdostpalautomat.h"

#include "core/settings/stationvars.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/scriptedprompt.h"
#include "db/sql/sqlquery.h"
#include "devices/odczytyfixture.h"
#include "fuel/odczytylz.h"
#include "fuel/rapdostawy.h"
#include "fuel/ui/brdostawapaliwaautomat.h"
#include "fuel/ui/dostawaautomatmodule.h"
#include "print/vorbenk.h"
#include "support/recordedopeners.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {

using namespace vask::fuel;
using O = TDostPalAuto_Operacja;
using S = TDostPalAuto_Status;

namespace {

// Uses the same folder rule as the window tests in fdostpal_test.cpp, so the pictures of both end
// up together.
QString folderZrzutow()
{
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-fuel-screens");
    QDir().mkpath(folder);
    return folder;
}

// Dispensers that take the night and day steps at once.
class TrybyDystrybutorow : public FakeDispenserServer
{
public:
    using FakeDispenserServer::FakeDispenserServer;
    // The number is the dispenser's UserDispID. Mode 0 is night and 1 is day, set in the list at
    // once with no wait for a device.
    void PrzelaczNocnyWgNumeru(qint32 Nr) override { ustaw(Nr, 0); }
    void PrzelaczDziennyWgNumeru(qint32 Nr) override { ustaw(Nr, 1); }

private:
    void ustaw(qint32 nr, qint32 tryb)
    {
        for (forecourt::TAppDisp &d : lista)
            if (d.UserDispID == nr)
                d.DefTrybPracy = tryb;
    }
};

// The office's engine module with its printouts counted.
class Biuro : public TdmDostPalAutomat
{
public:
    using TdmDostPalAutomat::TdmDostPalAutomat;
    bool Drukuj(bool DoPliku, QString *plik) override
    {
        wydruki << DoPliku;
        return TdmDostPalAutomat::Drukuj(DoPliku, plik);
    }
    QList<bool> wydruki;
};

// Keeps the windows the openers show; one of a key already shown comes to the front.
class Host : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    bool bringToFront(const QString &key) override { return shown.contains(key); }
    void showWindow(QObject *window, const QString &key, bool) override { shown.insert(key, window); }
    QWidget main;
    // A multi-hash, so a second window under one key adds an entry rather than replacing the
    // first; the test counts entries to tell the two cases apart.
    QMultiHash<QString, QObject *> shown;
};

} // namespace

// Two engines share one database: host, with dispensers and readings, does the work, and biuro
// sits behind the assistant's window. They talk through the delivery state, each with its own
// register object (regHost, regBiuro). No thread is involved: when the assistant or a test waits
// on the manual clock, clock.onWait serves the dispensers and lets the host tick, so the host
// moves on inside those waits.
class AsystentDostawyTest : public OdczytyTest
{
protected:
    void SetUp() override
    {
        OdczytyTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        global->WriteString(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("SciezkaDoRaportow"),
                            dir.filePath(QStringLiteral("raporty")) + QLatin1Char('/'));
        // The tank starts with 1000000, that is 10000 litres, the base from which a delivery is
        // later reckoned.
        addProbeInventory(db(), {.SondaNr = 1, .ZbID = 21, .Volume = 1000000, .TCVolume = 1000000});
        tryby = std::make_unique<TrybyDystrybutorow>(db(), clock);
        tryby->lista = server->lista;
        tryby->liczniki = server->liczniki;
        tryby->opoznienieMs = 3000;
        for (forecourt::TAppDisp &d : tryby->lista)
            d.DefTrybPracy = 1;
        // The host ticks whenever its interval has passed on the clock; the
        // engine's own waits inside a tick do not start another.
        clock.onWait = [this](int) {
            // Runs on every wait, also with the host off or inside a tick, so the dispensers go on
            // answering while the host waits for them.
            tryby->serve();
            if (!hostWlaczony || wHoscie || clock.monotonicMs() < nastepnyTik)
                return;
            wHoscie = true;
            const int ms = host->TiRunTimer();
            // Counted from the clock after the tick, which may have moved it: a tick begun at 1000
            // that waits 300 and asks for 500 is followed by the next one at 1800, not 1500.
            nastepnyTik = clock.monotonicMs() + ms;
            wHoscie = false;
        };
        regHost = stanDostawy(QStringLiteral("HOST"));
        regHost->Uruchomiony_w_VaskDostawaPaliwaAutomat = true;
        TOdczytyDostawEnv oenv;
        oenv.clock = &clock;
        oenv.forecourt = tryby.get();
        // Accepts the order for a probe reading without doing one; the values come from the
        // sondainventory rows the tests write.
        oenv.zlecOdczytSond = [](int) { return true; };
        oenv.uzytkownikID = [] { return 7; };
        odczyty = std::make_unique<TdmOdczytyLicznikowZbiornikow>(db(), oenv);
        odczyty->SetStanDostawy(regHost.get());
        TRapDostawyEnv env;
        env.clock = &clock;
        env.forecourt = tryby.get();
        env.odczyty = odczyty.get();
        env.stanowiskaTerminala = [] { return QStringList(); };
        env.regWS = [this] { return global.get(); };
        host = std::make_unique<TdmDostPalAutomat>(db(), regHost.get(), env);

        regBiuro = stanDostawy(QStringLiteral("BIURO"));
        // The office engine gets a clock but no forecourt and no readings, so it can't run a
        // delivery itself; starting and ending depend on the host seeing its requests.
        TRapDostawyEnv benv;
        benv.clock = &clock;
        biuro = std::make_unique<Biuro>(db(), regBiuro.get(), benv);
    }
    void TearDown() override
    {
        // Windows go first, since they use the biuro engine through the Silnik callback. Some
        // tests leave windows open; when no assistant is registered the pointer is null and the
        // delete does nothing.
        delete TFDostPalAutomat::Zarejestrowany();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFDostPalAutomat *>(w) || qobject_cast<TBrDostawaPaliwaAutomat *>(w))
                delete w;
        // Windows that closed themselves wait for a deferred delete, which is sent here by hand
        // before the engines they refer to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        biuro.reset();
        host.reset();
        odczyty.reset();
        DonePrintManager();
        OdczytyTest::TearDown();
    }
    // Each call gives a separate register over the same database, told apart by the computer name;
    // what the host writes through one is read by the tests through the other.
    std::unique_ptr<TdmDostPalAutomatReg> stanDostawy(const QString &komputer)
    {
        TDostPalAutoRegEnv renv;
        renv.settings = std::make_shared<FixedSession>(db());
        renv.global = [this] { return global.get(); };
        renv.clock = &clock;
        renv.komputer = [komputer] { return komputer; };
        return std::make_unique<TdmDostPalAutomatReg>(db(), renv);
    }
    // Opens the assistant with callbacks that record the calls for a PZ, an MM or a preview
    // instead of opening anything. While one assistant is open, PokazAsystentaDostawy returns that
    // same window.
    TFDostPalAutomat *okno()
    {
        TAsystentDostawySrodowisko e;
        e.Zegar = &clock;
        e.Komputer = QStringLiteral("biuro");
        e.Silnik = [this] { return biuro.get(); };
        e.UruchomPZ = [this](TdmDostPalAutomat &dm) { pz << &dm; };
        e.UruchomMM = [this](TdmDostPalAutomat &dm) { mm << &dm; };
        e.Podglad = [this](const QString &plik) { podglady << plik; };
        TFDostPalAutomat *w = PokazAsystentaDostawy(e, nullptr);
        w->show();
        return w;
    }
    // Lets the host work until 'warunek' holds (or 'limitSek' pass).
    bool biegnij(const std::function<bool()> &warunek, int limitSek = 600)
    {
        // The limit is in seconds on the manual clock, not real time. Each 100 ms step goes
        // through clock.onWait, which is where the host works; a condition checked without waiting
        // would stay unchanged.
        const qint64 koniec = clock.monotonicMs() + qint64(limitSek) * 1000;
        while (!warunek() && clock.monotonicMs() < koniec)
            clock.waitMs(100);
        return warunek();
    }
    static int ileAsystentow()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFDostPalAutomat *>(w))
                ++n;
        return n;
    }
    static void zrzut(QWidget &w, const char *nazwa)
    {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folderZrzutow() + QLatin1Char('/') + QLatin1String(nazwa)));
    }

    QTemporaryDir dir;
    std::unique_ptr<TrybyDystrybutorow> tryby;
    std::unique_ptr<TdmDostPalAutomatReg> regHost, regBiuro;
    std::unique_ptr<TdmOdczytyLicznikowZbiornikow> odczyty;
    std::unique_ptr<TdmDostPalAutomat> host;
    std::unique_ptr<Biuro> biuro;
    bool hostWlaczony = true;
    bool wHoscie = false;
    qint64 nastepnyTik = 0;
    QList<TdmDostPalAutomat *> pz, mm;
    QStringList podglady;
};

// The monitor starts at 100 ms and goes to 4000 after its first tick. The interval thus also tells
// a reused window from a new one, which would show 100 again.
TEST_F(AsystentDostawyTest, ASecondOpenBringsTheFirstForward)
{
    TFDostPalAutomat *a = okno();
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Asystent dostawy paliwa"));
    EXPECT_EQ(a->InterwalMonitora(), 100);
    a->TiMonitorTimer();
    EXPECT_EQ(a->InterwalMonitora(), 4000);
    EXPECT_TRUE(a->RozpocznijEnabled());
    EXPECT_FALSE(a->bbZapiszPZ->isEnabled());
    EXPECT_EQ(a->lPodsumowanie->text(),
              QStringLiteral("Podsumowanie dostawy z uwzględnieniem różnic z liczników sumujących"));
    EXPECT_TRUE(a->pnSondy->isHidden());
    EXPECT_EQ(okno(), a);
    EXPECT_EQ(ileAsystentow(), 1);
    EXPECT_EQ(a->InterwalMonitora(), 4000); // the same window, not a new one
    zrzut(*a, "fdostpalautomat_brak.png");
}

// With the host off nothing picks the request up. The assistant waits about 20 seconds on the
// manual clock, warns, and takes back the request, the owner and the status, so the next start
// finds nothing left over.
TEST_F(AsystentDostawyTest, AStartTheEngineDoesNotTakeIsWithdrawn)
{
    hostWlaczony = false;
    TFDostPalAutomat *a = okno();
    ScriptedPrompt p;
    p.answer = Prompt::Yes;
    const qint64 t0 = clock.monotonicMs();
    a->acRozpocznijExecute();
    EXPECT_EQ(p.texts, (QStringList{QStringLiteral("Rozpocząć dostawę paliwa ?"),
                                    QStringLiteral("Dostawa nie została rozpoczęta.")}));
    EXPECT_EQ(p.captions, (QStringList{QStringLiteral("Pytanie"), QStringLiteral("Ostrzeżenie")}));
    EXPECT_EQ(p.icons.last(), Prompt::Critical);
    const qint64 czekal = clock.monotonicMs() - t0;
    EXPECT_GE(czekal, 20000);
    EXPECT_LT(czekal, 21000);
    EXPECT_FALSE(regBiuro->ZadanieRozpoczeciaDost());
    EXPECT_TRUE(regBiuro->WlascicielDostawy().isEmpty());
    EXPECT_EQ(regBiuro->Status(), S::dpasNone);
    EXPECT_TRUE(a->bbDostawa->isEnabled());
    EXPECT_TRUE(a->TekstCzekania().isEmpty());
}

// Follows one delivery through start, pumping, end, report and hand-over to the PZ. The host does
// its steps inside the assistant's own waits and inside biegnij(), so each stage has to be waited
// for before it is checked.
TEST_F(AsystentDostawyTest, ARunStartedEndedAndConfirmedAsAPZ)
{
    TFDostPalAutomat *a = okno();
    ScriptedPrompt p;
    p.answer = Prompt::Yes;
    a->acRozpocznijExecute();
    EXPECT_EQ(p.texts, QStringList{QStringLiteral("Rozpocząć dostawę paliwa ?")});
    EXPECT_EQ(regBiuro->Status(), S::dpasRunning);
    EXPECT_EQ(regBiuro->WlascicielDostawy(), QStringLiteral("BIURO"));
    EXPECT_TRUE(a->DostawaKonczy());
    EXPECT_EQ(a->windowTitle(), QStringLiteral(" Asystent dostawy paliwa  [ Stanowisko: BIURO ]"));

    // A second start is refused before its question.
    a->acRozpocznijExecute();
    EXPECT_EQ(p.texts.last(), QStringLiteral("Dostawa została już rozpoczęta."));

    ASSERT_TRUE(biegnij([this] { return regBiuro->Operacja() == O::dpaCzekamNaZakonczenieDost; }));
    a->TiMonitorTimer();
    EXPECT_TRUE(a->lStan->text().endsWith(QStringLiteral(" ( Można rozpocząć przepompowanie paliwa )")))
        << a->lStan->text().toStdString();
    EXPECT_TRUE(a->ZakonczEnabled());
    EXPECT_FALSE(a->RozpocznijEnabled());
    EXPECT_TRUE(a->bbDostawa->isEnabled());
    EXPECT_EQ(a->lRozpoczecie->text(), regBiuro->DataRozpoczecia().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    EXPECT_EQ(a->lKoniec->text(), QStringLiteral("-"));
    EXPECT_TRUE(a->lPlanowane->text().startsWith(QStringLiteral("Planowane zakończenie o godz:")));
    zrzut(*a, "fdostpalautomat_wtoku.png");

    // Confirming while the run goes on is refused.
    a->ZatwierdzDostawe(0);
    EXPECT_EQ(p.texts.last(), QStringLiteral("Dostawa w toku . Prosze poczekać na zakończenie dostawy."));
    EXPECT_TRUE(pz.isEmpty());

    // The fuel is pumped in, then the end is asked for.
    exec(QStringLiteral("update sondainventory set volume = 3000000, tcvolume = 2980000 where sondanr = 1"));
    a->acZakonczExecute();
    EXPECT_EQ(p.texts.last(), QStringLiteral("Zakończyć dostawę paliwa ?"));
    ASSERT_TRUE(biegnij([this] { return regBiuro->Status() == S::dpasFinishOK && regBiuro->Operacja() == O::dpaNone; }))
        << int(regBiuro->Status()) << " " << regBiuro->Komunikat().toStdString();
    a->TiMonitorTimer();
    EXPECT_TRUE(a->bbZapiszPZ->isEnabled());
    EXPECT_TRUE(a->bbZapiszMM->isEnabled());
    ASSERT_EQ(a->gridRap->rowCount(), 1);
    EXPECT_EQ(a->gridRap->item(0, 0)->text(), QStringLiteral("1"));
    // From the probe volumes: 3000000 - 1000000 = 2000000 hundredths, or 20000,00 litres. The
    // tcvolume values would give 2980000 - 1000000, or 19800,00.
    EXPECT_EQ(a->gridRap->item(0, 5)->text(), QStringLiteral("20000,00"));
    EXPECT_NE(a->lKoniec->text(), QStringLiteral("-"));
    zrzut(*a, "fdostpalautomat_zakonczona.png");

    // "Wyświetl" previews the report.
    a->acWyswietlExecute();
    ASSERT_EQ(podglady.size(), 1);
    EXPECT_TRUE(QFile::exists(podglady[0]));

    QPointer<TFDostPalAutomat> w(a);
    a->ZatwierdzDostawe(0);
    EXPECT_EQ(p.texts.last(), QStringLiteral("Czy Zatwierdzić dostawę ? "));
    ASSERT_EQ(pz.size(), 1);
    EXPECT_EQ(pz[0], biuro.get());
    EXPECT_TRUE(mm.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("raporty/")) + NazwaPlikuRaportuDostawy(regBiuro->DataRozpoczecia())));
    // A deferred delete isn't carried out here without an event loop, so the event is sent by hand
    // before the window is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(TFDostPalAutomat::Zarejestrowany(), nullptr);
    // The run stays for the PZ, which resets it after its save.
    EXPECT_EQ(regBiuro->Status(), S::dpasFinishOK);
}

// Unlike a finished run, a running one is in the host's hands, so the cancel is a request that the
// host has to take before the state is reset. The host does so during the wait inside
// acAnulujExecute().
TEST_F(AsystentDostawyTest, CancellingARunningDeliveryWaitsForTheHost)
{
    TFDostPalAutomat *a = okno();
    ScriptedPrompt p;
    p.answer = Prompt::Yes;
    a->acRozpocznijExecute();
    ASSERT_EQ(regBiuro->Status(), S::dpasRunning);
    // Before step 6 the end is not offered: the button is off.
    if (regBiuro->Operacja() != O::dpaCzekamNaZakonczenieDost) {
        a->MonitorujDostawe();
        EXPECT_FALSE(a->bbDostawa->isEnabled());
    }
    ASSERT_TRUE(biegnij([this] { return regBiuro->Operacja() == O::dpaCzekamNaZakonczenieDost; }));
    QPointer<TFDostPalAutomat> w(a);
    a->acAnulujExecute();
    EXPECT_EQ(p.texts.last(),
              QStringLiteral("( Wszystkie informacje o dostawie zostaną utracone )\r\nCzy anulować dostawę paliwa ?"));
    // The host took the request within the wait, then the state was reset.
    EXPECT_TRUE(logText(QStringLiteral("DostPalAuto")).contains(QStringLiteral("ZadanieAnulowaniaDost = T")));
    // The reset has already cleared the flag, so the log is the place that shows it had been set.
    EXPECT_FALSE(regBiuro->ZadanieAnulowaniaDost());
    EXPECT_EQ(regBiuro->Status(), S::dpasNone);
    EXPECT_TRUE(regBiuro->WlascicielDostawy().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(logText(QStringLiteral("DostPalAuto")).contains(QStringLiteral("-- Reset --")));
}

// Plays the host by setting the state through regBiuro, since no delivery is run here. Covers a
// finished leftover without a report, a run taken by another computer, an empty report, and
// cancelling with and without a run.
TEST_F(AsystentDostawyTest, RefusalsOfTheConfirmationAndTheCancel)
{
    // A finished run without a report is reset when the window opens.
    regBiuro->SetStatus(S::dpasFinishOK);
    regBiuro->SetWlascicielDostawy(QStringLiteral("kasa1"));
    TFDostPalAutomat *a = okno();
    EXPECT_EQ(regBiuro->Status(), S::dpasNone);
    EXPECT_TRUE(regBiuro->WlascicielDostawy().isEmpty());
    // A running one is taken over by the computer that opens it.
    delete a;
    regBiuro->SetStatus(S::dpasRunning);
    // The take-over happens when the window opens, and okno() would have handed back the old one
    // had it not been deleted.
    a = okno();
    EXPECT_EQ(regBiuro->WlascicielDostawy(), QStringLiteral("BIURO"));
    regBiuro->SetStatus(S::dpasFinishOK); // the host finished meanwhile
    ScriptedPrompt p;
    p.answer = Prompt::Yes;

    // Another computer took the run meanwhile.
    regBiuro->SetWlascicielDostawy(QStringLiteral("inny"));
    // Brings the new owner into the window; the stored "inny" is shown in capitals.
    a->MonitorujDostawe();
    EXPECT_EQ(a->windowTitle(),
              QStringLiteral(" UWAGA -Asystent dostawy paliwa został uruchomiony na innym stanowisku: INNY"));
    a->ZatwierdzDostawe(1);
    EXPECT_EQ(p.texts.last(), QStringLiteral("Uwaga. Dostawa może być zakończona na komputerze o nazwie: INNY"));
    EXPECT_EQ(p.captions.last(), QStringLiteral("Ostrzeżenie"));

    // Own run, but an empty report.
    regBiuro->SetWlascicielDostawy(QStringLiteral("biuro"));
    // The owner is given in lower case and still counts as this computer, so the check gets past
    // the owner and stops at the empty report.
    a->ZatwierdzDostawe(1);
    EXPECT_EQ(p.texts.last(), QStringLiteral("Brak danych do zapisu dostawy. !"));
    EXPECT_TRUE(mm.isEmpty());
    EXPECT_EQ(p.texts.size(), 2);
    EXPECT_TRUE(a->MonitorAktywny()); // back on after the action

    // Cancelling the finished run asks, resets and closes.
    QPointer<TFDostPalAutomat> w(a);
    a->acAnulujExecute();
    EXPECT_EQ(p.texts.last(),
              QStringLiteral("( Wszystkie informacje o dostawie zostaną utracone )\r\nCzy anulować dostawę paliwa ?"));
    EXPECT_EQ(regBiuro->Status(), S::dpasNone);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    // With no run the cancel closes at once.
    TFDostPalAutomat *b = okno();
    QPointer<TFDostPalAutomat> wb(b);
    // With no run there is nothing to lose, so the number of boxes must stay the same.
    const qsizetype pytan = p.texts.size();
    b->acAnulujExecute();
    EXPECT_EQ(p.texts.size(), pytan);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(wb.isNull());
}

TEST_F(AsystentDostawyTest, TheArchiveListsRunsAndReprintsOnlyCompleteOnes)
{
    // Run 1 has meter headers 300 and 301 and tank headers 310 and 311 for start and end; the
    // cancelled run 2 has just the start pair, 320 and 330.
    for (const auto &[id, data] : {std::pair{300, "2024-03-01 07:00"}, std::pair{301, "2024-03-01 09:00"},
                                   std::pair{310, "2024-03-01 07:00"}, std::pair{311, "2024-03-01 09:00"},
                                   std::pair{320, "2024-03-02 07:00"}, std::pair{330, "2024-03-02 07:00"}})
        addReadingHeader(db(), {.ID = id, .Data = DT(data)});
    for (const auto &[odczyt, faktyczny, ewidencyjny] :
         {std::tuple{310, 1000000, 1000100}, std::tuple{311, 3000000, 3000100}, std::tuple{330, 900000, 900000}})
        addTankReading(db(), {.OdczytID = odczyt, .ZbiornikID = 21, .ZbiornikNr = "1", .ZbiornikSymbol = "Z1",
                              .StanEwidencyjny = ewidencyjny, .StanFaktyczny = faktyczny, .PozTowID = 501});
    addProbeReading(db(), {.OdczytID = 310, .SondaNr = 1, .ZbID = 21, .Volume = 1000000, .TCVolume = 1000000, .Temperature = 1200});
    addProbeReading(db(), {.OdczytID = 311, .SondaNr = 1, .ZbID = 21, .Volume = 3000000, .TCVolume = 2980000, .Temperature = 1200});
    // Shown in the meter grid as 1100,00 (110000) at a price of 6,59 (659).
    for (const qint32 odczyt : {300, 301, 320})
        addMeterReading(db(), {.PaliwoID = 501, .DystrybutorID = 1, .OdczytID = odczyt, .Licznik = 110000, .WazID = 1,
                               .CenaJedn = 659, .DystrNrUzytk = 2, .PozTowNazwa = "Olej napędowy"});
    // Four runs, one per case: complete, cancelled with 1899-12-30 as its end, status 0, and one
    // from before 2015. The last two must not appear in the list, and the end of the cancelled one
    // must show as a dash.
    exec(QStringLiteral(
        "insert into autodostpal (autodostpalid, datarozpoczecia, datazakonczenia, status, naglodczytylicznikowid_od,"
        " naglodczytyzbiornikowid_od, naglodczytylicznikowid_do, naglodczytyzbiornikowid_do, wlascicieldostawy) values"
        " (1, '2024-03-01 07:00', '2024-03-01 09:00', 2, 300, 310, 301, 311, 'BIURO'),"
        " (2, '2024-03-02 07:00', '1899-12-30 00:00', 4, 320, 330, 0, 0, 'KASA1'),"
        " (3, '2024-03-03 07:00', null, 0, 0, 0, 0, 0, 'KASA1'),"
        " (4, '2014-12-31 07:00', '2014-12-31 09:00', 2, 0, 0, 0, 0, 'STARY')"));
    TRapDostawyEnv env;
    env.clock = &clock;
    // The window gets its own engine over regBiuro with no forecourt, enough for reading archived
    // runs. It is left open and deleted in TearDown.
    auto *w = new TBrDostawaPaliwaAutomat(db(), std::make_unique<TdmDostPalAutomat>(db(), regBiuro.get(), env));
    w->Podglad = [this](const QString &plik) { podglady << plik; };
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(w->gridDostawy->rowCount(), 2); // status 0 and runs before 2015 are left out
    // Joins a row's cells with bars; a missing cell counts as empty, so the columns keep their
    // places.
    auto wiersz = [](QTableWidget *g, int r) {
        QStringList s;
        for (int c = 0; c < g->columnCount(); ++c)
            s << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return s.join(QLatin1Char('|'));
    };
    EXPECT_EQ(wiersz(w->gridDostawy, 0), QStringLiteral("2024-03-02   07:00| - |Anulowany|KASA1"));
    EXPECT_EQ(wiersz(w->gridDostawy, 1), QStringLiteral("2024-03-01   07:00|2024-03-01   09:00|Zakończony.|BIURO"));
    // The newest, cancelled run: only its start readings, and no reprint.
    EXPECT_EQ(w->gridZbiorniki->rowCount(), 1);
    EXPECT_EQ(wiersz(w->gridZbiorniki, 0), QStringLiteral("P|1|Z1|9000,00|9000,00"));
    EXPECT_EQ(w->gridLiczniki->rowCount(), 1);
    zrzut(*w, "brdostawapaliwaautomat.png");
    EXPECT_FALSE(w->acDrukujExecute());
    EXPECT_TRUE(podglady.isEmpty());

    // Moves to the older, complete run; the tank and meter grids refill with its start (P) and end
    // (K) readings.
    w->UstawBiezacy(1);
    EXPECT_EQ(w->gridZbiorniki->rowCount(), 2);
    EXPECT_EQ(wiersz(w->gridZbiorniki, 1), QStringLiteral("K|1|Z1|30000,00|30001,00"));
    EXPECT_EQ(wiersz(w->gridLiczniki, 0), QStringLiteral("P|2|1|Olej napędowy|1100,00|6,59"));
    EXPECT_TRUE(w->acDrukujExecute());
    ASSERT_EQ(podglady.size(), 1);
    EXPECT_TRUE(QFile::exists(podglady[0]));
    ASSERT_EQ(w->Modul().oqRapDostawy().size(), 1u);
    // From the probe readings of 310 and 311: 3000000 - 1000000 = 2000000.
    EXPECT_EQ(w->Modul().oqRapDostawy()[0].OblDostawaZSond, 2000000);

    // Without the dispenser block the meter grid is hidden.
    global->WriteBool(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("BezBlokadyV2"), true);
    // The setting is written before this second window is built, since w was opened without it.
    auto *w2 = new TBrDostawaPaliwaAutomat(db(), std::make_unique<TdmDostPalAutomat>(db(), regBiuro.get(), env));
    w2->show();
    QApplication::processEvents();
    EXPECT_TRUE(w2->gridLiczniki->isHidden());
    EXPECT_EQ(OpisStatusuArchiwum(3), QStringLiteral("Zakończony z błędami"));
    // A status without a text of its own comes back as its number.
    EXPECT_EQ(OpisStatusuArchiwum(9), QStringLiteral("9"));
}

// Runs the registered openers against a recording host, each action twice. The assistant's key
// must be shown once and the list's key twice.
TEST_F(AsystentDostawyTest, TheOpenersShowOneAssistantAndANewListEachTime)
{
    // Set before an opener runs, as the engine module created there takes its state from it.
    SetDostPalAutomatReg(regBiuro.get());
    RecordedOpeners openers;
    TStationVars vars;
    vars.ComputerName = QStringLiteral("biuro");
    ModuleSession session{db(), global.get(), vars, openers};
    ModuleRegistration m = DostawaAutomatModule();
    m.install(session);
    {
        // Scoped so that the host and its main window go before the module is shut down by
        // m.done().
        Host host;
        for (const char *akcja : {"acDostPalAutomat", "acDostPalAutomat", "acDostPalAutomatLista", "acDostPalAutomatLista"}) {
            ASSERT_TRUE(openers.Has(QLatin1String(akcja))) << akcja;
            ActionCall call{QLatin1String(akcja), 0, host};
            openers.Of(QLatin1String(akcja))(call);
        }
        EXPECT_EQ(host.shown.count(QStringLiteral("acDostPalAutomat")), 1);
        EXPECT_EQ(host.shown.count(QStringLiteral("acDostPalAutomatLista")), 2);
        auto *a = qobject_cast<TFDostPalAutomat *>(host.shown.value(QStringLiteral("acDostPalAutomat")));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a, TFDostPalAutomat::Zarejestrowany());
        ASSERT_NE(a->Silnik(), nullptr);
        EXPECT_EQ(a->Silnik(), ModulDostawyAutomat());
        EXPECT_EQ(a->Silnik()->Reg(), regBiuro.get());
        // The engine module stays when the assistant closes.
        TdmDostPalAutomat *dm = a->Silnik();
        // Deleting stands in for closing; the engine belongs to the module, not to the window, and
        // must survive it.
        delete a;
        EXPECT_EQ(ModulDostawyAutomat(), dm);
    }
    m.done();
    // regBiuro dies with the fixture, so the pointer set above is cleared for later tests.
    SetDostPalAutomatReg(nullptr);
}

} // namespace vask::test
