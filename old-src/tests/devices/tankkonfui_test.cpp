// The terminal management window's logic: the refusals of a save, which
// leave the store and the dispensers untouched, the dispenser steps over a
// simulated dispenser list on an injected clock, the successful save and the
// cash collection with its warning.

#include "../core/log/logtestsupport.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "devices/forecourt/tankkonf.h"
#include "devices/forecourt/terminal/tankkonfcache.h"
#include "devices/forecourt/terminal/tankkonfui.h"
#include "devices/forecourt/terminal/ui/ftankkonfui.h"
#include "core/settings/dmwslist.h"
#include "platform/machinesettings.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

// Decodes the literal as UTF-8, so expected texts with Polish letters compare correctly with what
// the logic shows.
QString KonfTxt(const char *text)
{
    return QString::fromUtf8(text);
}

// Answers from a list (then No), recording every box.
class KolejkaOdpowiedzi : public Prompt
{
public:
    // Installs itself for as long as it lives and puts the previous prompt back in the destructor,
    // so no box waits for a user during a test.
    KolejkaOdpowiedzi() { m_old = setPrompt(this); }
    ~KolejkaOdpowiedzi() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        texts << text;
        // Answers are taken from the front, one per box. Once the list is empty every further box
        // gets No, so a test must queue a Yes for each question it wants confirmed.
        return odpowiedzi.isEmpty() ? No : odpowiedzi.takeFirst();
    }
    // Notes the default button, then hands over to message(), which records the text once. Boxes
    // shown without a default add nothing to defaults, so its indexes need not match those of
    // texts.
    StandardButton messageWithDefault(PromptParent p, Icon i, const QString &c, const QString &t, StandardButtons b,
                                      StandardButton d) override
    {
        defaults << d;
        return message(p, i, c, t, b);
    }
    QList<StandardButton> odpowiedzi;
    QStringList texts;
    QList<StandardButton> defaults;

private:
    Prompt *m_old = nullptr;
};

// The dispensers by number: who is fuelling, their use case and parameters;
// every call recorded with the clock's time.
class DystrybutorySym : public TDystrybutoryTerminala
{
public:
    explicit DystrybutorySym(const test::ManualClock &clock) : m_clock(clock) {}
    bool Istnieje() override { return istnieje; }
    void OdswiezWszystkie() override { ++odswiezenia; }
    void PrzelaczNocny(qint32 nr) override { log << QStringLiteral("noc %1").arg(nr); }
    void PrzelaczDzienny(qint32 nr) override { log << QStringLiteral("dzien %1").arg(nr); }
    // A number that was never set gives -1, which cannot be mistaken for use case 0.
    int UseCase(qint32 nr) override { return useCase.value(nr, -1); }
    // Stores the value as well as logging it, so a second pass of the logic sees what the first
    // one set.
    void UstawUseCase(qint32 nr, int uc) override
    {
        log << QStringLiteral("uc %1=%2").arg(nr).arg(uc);
        useCase[nr] = uc;
    }
    int DefTrybPracy(qint32) override { return 0; }
    bool CzyAktywny(qint32 nr) override
    {
        // A dispenser stops once its time has come on the clock.
        return aktywneDo.contains(nr) && m_clock.monotonicMs() < aktywneDo.value(nr);
    }
    QString Parametry(qint32 nr) override { return parametry.value(nr); }

    bool istnieje = true;
    int odswiezenia = 0;
    QStringList log;
    QMap<qint32, int> useCase;
    QMap<qint32, qint64> aktywneDo;
    QMap<qint32, QString> parametry;

private:
    // Only a reference, so the clock must outlive this object; the fixture declares clock before
    // sym for that reason.
    const test::ManualClock &m_clock;
};

// Sets up terminal TERM1, with number 7 and dispensers 3, 5 and 8, switched on in the
// terminal-only mode with card and cash allowed. Tests change the controls in logic->k, call the
// logic, then compare the store, the dispenser log and the boxes. SetUp replaces process-wide
// state (session, cache clock, dispenser list), which TearDown must put back before the members
// die.
class TankKonfUITest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(platform::MachineSettings().writeString(test::kLogKey, "Log", tmp.path() + KonfTxt("/log/")));
        logState = std::make_unique<ScopedLogState>(&clock);
        session = std::make_shared<FixedSession>(db());
        SetMainSettingsSession(session);
        TRegAccess glob(session);
        ASSERT_TRUE(glob.SetDefaultPath(KonfTxt("\\GLOBAL"), false));
        ASSERT_TRUE(glob.CreateKey(KonfTxt("\\WORKSTATIONS"), KonfTxt("TERM1")));
        // The cache is shared by the whole process. It gets the test's clock and is emptied, so
        // values kept by an earlier test cannot be read here.
        TankKonfCache().SetClock(clock);
        TankKonfCache().Clear();
        konf = std::make_unique<TTankKonf>(KonfTxt("TERM1"), session, clock);
        konf->SetDystr_ZmianaUseCase(true);
        // Positions 1 to 3 hold dispenser numbers 3, 5 and 8; the simulation is keyed by the
        // number, not by the position.
        konf->Dystr_Zapisz(1, 3);
        konf->Dystr_Zapisz(2, 5);
        konf->Dystr_Zapisz(3, 8);
        konf->SetMoznaSprzedNaKarte(true);
        konf->SetMoznaSprzedNaGotowke(true);
        konf->SetJestWlaczony(true);
        konf->SetTrybDystrybTylkoTT(true);
        // Cleared after the other setters, so a true read later comes from the save under test and
        // not from this preparation.
        konf->SetKonfIsChanged(false);
        for (qint32 nr : {3, 5, 8})
            sym.useCase[nr] = 0;
        old = SetDystrybutoryTerminala(&sym);
        logic = std::make_unique<TTankKonfUILogic>(konf.get(), 7, db(), clock);
        // Reads the member at each call, so a test can still change aktualnyTryb after SetUp.
        logic->AktualnyTrybPracy = [this] { return aktualnyTryb; };
        logic->WczytajKonfiguracje();
    }
    void TearDown() override
    {
        // sym is a member of the fixture, so the global pointer to it must be replaced before the
        // fixture is destroyed.
        SetDystrybutoryTerminala(old);
        ZwolnijTankKonf();
        SetStanowiskoRozoReraroru(KonfTxt("SERV"));
        // logic was given a bare pointer to konf, so it goes first.
        logic.reset();
        konf.reset();
        TankKonfCache().Clear();
        // The cache outlives the test's clock and must not keep using it.
        TankKonfCache().SetClock(systemClock());
        SetMainSettingsSession(nullptr);
        logState.reset();
        StationDatabaseTest::TearDown();
    }
    // Adds a collection record with the given time, using the same operacja 7, tanktrid 0 and
    // money_walutaid 7 that the collection test reads back after a real run.
    void pobranieZ(const QString &data)
    {
        exec(QStringLiteral("insert into tank_moneyarch (moneyarchid, data, tanktrid, operacja, money_typ, money_wartosc, "
                            "money_walutaid) values (0, '%1', 0, 7, 0, 0, 7)").arg(data));
    }
    // What a refused save must leave as it was.
    std::string stan()
    {
        // Without this the comparison could be answered from the cache and miss a value that was
        // written to the store.
        TankKonfCache().Clear();
        return QStringLiteral("on=%1 karta=%2 gotowka=%3 tt=%4 zmiana=%5")
            .arg(konf->Czytaj(TU::JestWlaczony).toBool())
            .arg(konf->MoznaSprzedNaKarte())
            .arg(konf->MoznaSprzedNaGotowke())
            .arg(konf->trybDystrybTylkoTT())
            .arg(konf->KonfIsChanged())
            .toStdString();
    }

    QTemporaryDir tmp;
    // The fixed start time, noon on 2026-03-20, is what the expected report texts are built on.
    test::ManualClock clock{QDateTime(QDate(2026, 3, 20), QTime(12, 0))};
    std::unique_ptr<ScopedLogState> logState;
    std::shared_ptr<SessionProvider> session;
    std::unique_ptr<TTankKonf> konf;
    DystrybutorySym sym{clock};
    TDystrybutoryTerminala *old = nullptr;
    std::unique_ptr<TTankKonfUILogic> logic;
    int aktualnyTryb = 0;
    KolejkaOdpowiedzi prompt;
};

TEST_F(TankKonfUITest, ReadsTheControlsFromTheStore)
{
    EXPECT_TRUE(logic->k.JestON);
    EXPECT_EQ(logic->k.UseCase, 1);
    EXPECT_TRUE(logic->k.UseCaseWidoczny);
    EXPECT_EQ(logic->k.UseCaseTytul, KonfTxt("Tryb pracy"));
    EXPECT_TRUE(logic->k.Karta);
    EXPECT_EQ(logic->NumeryDystrybutorow(), (QList<qint32>{3, 5, 8}));
    // Only PokazTrybPracy runs after the change, which shows that it alone updates the visibility
    // and the title, without reloading the configuration.
    konf->SetDystr_ZmianaUseCase(false);
    logic->PokazTrybPracy();
    EXPECT_FALSE(logic->k.UseCaseWidoczny);
    EXPECT_EQ(logic->k.UseCaseTytul, KonfTxt("Tryb pracy - wyłaczona. "));
}

TEST_F(TankKonfUITest, CashiersModeWhileTheTerminalStaysOnIsRefused)
{
    const std::string przed = stan();
    logic->k.UseCase = 0;
    // A second, harmless change: if the save wrote anything before refusing, karta would differ in
    // stan().
    logic->k.Karta = false;
    EXPECT_FALSE(logic->ZapiszKonfiguracje());
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].contains(KonfTxt("Odznacz opcje \"Sprzedaż na Rozoreraroruu jest włączona\"")));
    // The refusal also puts the control back to the stored mode 1.
    EXPECT_EQ(logic->k.UseCase, 1);
    EXPECT_EQ(stan(), przed);
    EXPECT_TRUE(sym.log.isEmpty());
}

TEST_F(TankKonfUITest, SwitchingOffWithActiveSalesNeedsTheEmergencyBoxAndTwoYes)
{
    konf->SetAktywnaTRSprzedazy(true);
    const std::string przed = stan();
    logic->k.UseCase = 2;
    logic->k.JestON = false;
    // First attempt, without the emergency box: it is refused with the request to wait, and no
    // question is asked.
    EXPECT_FALSE(logic->ZapiszKonfiguracje());
    EXPECT_TRUE(prompt.texts.last().contains(KonfTxt("Poczekaj na zakończenie transakcji.")));
    EXPECT_EQ(stan(), przed);

    logic->k.WylaczAwaryjnie = true;
    prompt.odpowiedzi = {Prompt::Yes, Prompt::No};
    EXPECT_FALSE(logic->ZapiszKonfiguracje());
    EXPECT_EQ(stan(), przed);
    // Exactly two entries, both No: the two questions of the second attempt. The first refusal
    // came without a default button.
    EXPECT_EQ(prompt.defaults, (QList<Prompt::StandardButton>{Prompt::No, Prompt::No}));

    // With both questions confirmed the same controls are saved, although the sale is still marked
    // active.
    prompt.odpowiedzi = {Prompt::Yes, Prompt::Yes};
    EXPECT_TRUE(logic->ZapiszKonfiguracje());
    TankKonfCache().Clear();
    EXPECT_FALSE(konf->Czytaj(TU::JestWlaczony).toBool());
    EXPECT_TRUE(konf->KonfIsChanged());
}

// Dispensers 3 and 5 still fuelling after the 2 000 ms wait: the last found
// first, and nothing written or switched.
TEST_F(TankKonfUITest, BusyDispensersRefuseTheSaveBeforeAnythingIsWritten)
{
    const qint64 teraz = clock.monotonicMs();
    // All three are busy at the start, and each busy one costs its own 2 000 ms wait. Dispenser 3
    // is looked at again at 2 000 and 5 at 4 000, both still before 10 000, so they are reported;
    // 8 is looked at again at 6 000, past its 5 000, and is left out. That makes the 6 000 ms
    // checked below.
    sym.aktywneDo = {{3, teraz + 10000}, {5, teraz + 10000}, {8, teraz + 5000}};
    const std::string przed = stan();
    logic->k.Karta = false;
    logic->k.UseCase = 2;
    EXPECT_FALSE(logic->ZapiszKonfiguracje());
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], KonfTxt("UWAGA. Dystrybutor nr 5, tankuje lub jest uwolniony.\r\n\r\nZablokuj dystrybutor.\r\n"
                                 "UWAGA. Dystrybutor nr 3, tankuje lub jest uwolniony.\r\n\r\nZablokuj dystrybutor.\r\n"));
    EXPECT_EQ(clock.waitedMs(), 6000);
    EXPECT_EQ(stan(), przed);
    EXPECT_TRUE(sym.log.isEmpty());
}

// "TylkoBO=T" (any letter case) gets use case 1 in every mode, and is
// skipped when it has it.
TEST_F(TankKonfUITest, BackOfficeOnlyDispenserKeepsUseCaseOne)
{
    sym.parametry[5] = KonfTxt("Kanal=1;tylkoBo=t");
    for (int tryb : {0, 1, 2}) {
        sym.log.clear();
        // Dispenser 5 starts at 0 in each round, so reaching 1 must be the work of the call and
        // not a leftover of the previous mode.
        sym.useCase = {{3, 0}, {5, 0}, {8, 1}};
        logic->k.UseCase = tryb;
        logic->k.JestON = tryb != 0;
        logic->UstawTrybPracyDystrybutorow();
        EXPECT_EQ(sym.useCase.value(5), 1) << tryb;
        EXPECT_EQ(sym.useCase.value(3), tryb == 1 ? 1 : 0) << tryb;
        // The second call starts with dispenser 5 already at 1, so the log now shows whether it is
        // set again or skipped.
        sym.log.clear();
        logic->UstawTrybPracyDystrybutorow();
        // In the terminal's own mode every dispenser is set to 1 anyway.
        EXPECT_EQ(sym.log.contains(KonfTxt("uc 5=1")), tryb == 1) << tryb << sym.log.join(KonfTxt(",")).toStdString();
    }
}

// A save in the cashiers-and-terminal mode: night mode for the dispensers of
// use case 0, the modes written, day mode when the dispensers worked by day.
TEST_F(TankKonfUITest, SuccessfulSaveMarksTheChangeAndSaysSo)
{
    // Mode 1 reported as current is what brings the return to day mode at the end of the expected
    // log.
    aktualnyTryb = 1;
    logic->k.UseCase = 2;
    logic->k.Gotowka = false;
    // One Yes is enough: it confirms the question, and the closing message takes the fallback
    // answer, which does not matter there.
    prompt.odpowiedzi = {Prompt::Yes};
    logic->k.WylaczAwaryjnie = true;
    logic->Zapisz();
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.texts[0], KonfTxt("Zapisać zmany ?"));
    EXPECT_EQ(prompt.defaults.value(0), Prompt::No);
    EXPECT_EQ(prompt.texts[1], KonfTxt("Zmany zostały zapisane."));
    EXPECT_FALSE(logic->k.WylaczAwaryjnie);
    TankKonfCache().Clear();
    EXPECT_TRUE(konf->KonfIsChanged());
    EXPECT_TRUE(konf->trybDystrybNaSprzedaz());
    EXPECT_FALSE(konf->trybDystrybTylkoTT());
    EXPECT_FALSE(konf->MoznaSprzedNaGotowke());
    // The order matters: every dispenser goes to night mode before the first use case is set, and
    // day mode returns only after the last one.
    EXPECT_EQ(sym.log, (QStringList{KonfTxt("noc 3"), KonfTxt("noc 5"), KonfTxt("noc 8"), KonfTxt("uc 3=0"), KonfTxt("uc 5=0"), KonfTxt("uc 8=0"),
                                    KonfTxt("dzien 3"), KonfTxt("dzien 5"), KonfTxt("dzien 8")}));
    // 3 x 400, 1 200, 800 x 4, 500 x 4, 5 000
    EXPECT_EQ(clock.waitedMs(), 1200 + 1200 + 3200 + 2000 + 5000);
}

TEST_F(TankKonfUITest, CashCollectionAsksWithTheWarningAfterAnotherReport)
{
    // A payment of 50 in a transaction of terminal 7, with no collection recorded yet, so the
    // first question comes without the warning.
    exec(KonfTxt("insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji) values (1, 7, '2026-03-01', 2);"
           "insert into tank_moneyarch (moneyarchid, data, tanktrid, operacja, money_typ, money_wartosc, money_walutaid) "
           "values (0, '2026-03-01 10:00', 1, 5, 2, 50, 0)"));
    prompt.odpowiedzi = {Prompt::Yes, Prompt::Ok};
    logic->WykonajRaportPobrania();
    EXPECT_EQ(prompt.texts, (QStringList{KonfTxt("Wykonać raport pobrania gotówki ?"), KonfTxt("Raport Wykonano")}));
    EXPECT_EQ(rows("select operacja, tanktrid, money_walutaid from tank_moneyarch where operacja = 7"), "7 0 7");
    EXPECT_EQ(logic->k.LaStMon, KonfTxt("Data ostatniego raportu : 2026-03-20 12:00"));

    // An hour passes without a new payment, so the second question carries the warning and the new
    // report is dated 13:00 instead of 12:00.
    clock.advanceMs(3600 * 1000);
    prompt.texts.clear();
    prompt.odpowiedzi = {Prompt::Yes, Prompt::Ok};
    logic->WykonajRaportPobrania();
    ASSERT_FALSE(prompt.texts.isEmpty());
    EXPECT_EQ(prompt.texts[0], KonfTxt("Uwaga. Od ostatniego raportu nie było żadnej wpłaty do rozoReraroru`a .\r\n"
                                 "Wykonać raport pobrania gotówki ?"));
    EXPECT_EQ(logic->k.LaStMon, KonfTxt("Data ostatniego raportu : 2026-03-20 13:00"));
    // No: nothing is written.
    prompt.odpowiedzi = {Prompt::No};
    logic->WykonajRaportPobrania();
    // Still the two rows from the confirmed runs; the declined one added none.
    EXPECT_EQ(rows("select count(*) from tank_moneyarch where operacja = 7"), "2");
}

TEST_F(TankKonfUITest, ReconciliationRequestAndItsWatch)
{
    prompt.odpowiedzi = {Prompt::No};
    EXPECT_FALSE(logic->UstawZadanieUzgSalda(true));
    EXPECT_FALSE(logic->k.UzgSaldZadanie);
    prompt.odpowiedzi = {Prompt::Yes};
    EXPECT_TRUE(logic->UstawZadanieUzgSalda(true));
    EXPECT_TRUE(konf->Eftpos_ZadanieUzgSalda());
    // While the request still stands the watch reports that nothing is finished.
    EXPECT_FALSE(logic->SprawdzUzgSalda());
    // The terminal did the report.
    konf->SetEftpos_DataOstRaportu(QDateTime(QDate(2026, 3, 20), QTime(12, 5)));
    // Clearing the request is what the watch takes as completion; the text then shows the report's
    // day without its time, 12:05.
    konf->SetEftpos_ZadanieUzgSalda(false);
    EXPECT_TRUE(logic->SprawdzUzgSalda());
    EXPECT_EQ(logic->k.LastSTUzgSald, KonfTxt("Wykonano. Data ostatniego raportu : 2026-03-20"));
}


// The window on the chosen terminal: its controls from the store, a refused
// save through the button, the collection through its button.
TEST_F(TankKonfUITest, ManagementWindow)
{
    TRegAccess ws(session);
    ws.SetDefaultPath(KonfTxt("\\WORKSTATIONS\\TERM1"), false);
    ASSERT_TRUE(ws.WriteInteger(KonfTxt("Siec"), KonfTxt("TerminalID"), 7));
    ASSERT_TRUE(ws.WriteBool(KonfTxt("VIDUVORIKONFIG"), KonfTxt("Aktywny"), true));
    // Handed to the workstation list by pointer, so it is declared before the window and outlives
    // it.
    TRegAccess own(session);
    own.SetDefaultPath(KonfTxt("\\WORKSTATIONS\\SERV"), false);
    // Inserted before the window is built, because the label is expected to show this date as soon
    // as the window opens.
    pobranieZ(KonfTxt("2026-03-19 08:30"));

    TFTankKonfUI okno(db(), std::make_unique<TdmWsList>(session, &own), clock);
    okno.show();
    // Lets the events posted by show() run before the controls are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(okno.dbcStanowisko->currentText(), KonfTxt("TERM1"));
    EXPECT_TRUE(okno.pcStrony->isEnabled());
    EXPECT_TRUE(okno.cbJestON->isChecked());
    EXPECT_TRUE(okno.rgUseCase->button(1)->isChecked());
    EXPECT_TRUE(okno.cbKarta->isChecked());
    EXPECT_FALSE(okno.pcStrony->isTabVisible(2));
    EXPECT_EQ(okno.LaStMon->text(), KonfTxt("Data ostatniego raportu : 2026-03-19 08:30"));
    // The pictures are for viewing only; the result of save() is not checked, so a failed write
    // does not fail the test.
    okno.grab().save(KonfTxt("/tmp/terminal_zarzadzanie.png"));
    okno.pcStrony->setCurrentIndex(1);
    okno.grab().save(KonfTxt("/tmp/terminal_zarzadzanie_parametry.png"));
    okno.pcStrony->setCurrentIndex(3);
    okno.grab().save(KonfTxt("/tmp/terminal_zarzadzanie_raport.png"));

    const std::string przed = stan();
    // Picks the cashiers' mode while cbJestON stays checked, the same combination the logic
    // refuses when called directly.
    okno.rgUseCase->button(0)->setChecked(true);
    okno.cbWylaczAwaryjnie->setChecked(true);
    prompt.odpowiedzi = {Prompt::Yes};
    okno.bbZapisz->click();
    // The confirmation question, then the refusal: the button goes through the asking save, unlike
    // the direct calls to ZapiszKonfiguracje.
    EXPECT_EQ(prompt.texts.size(), 2);
    EXPECT_TRUE(prompt.texts.last().contains(KonfTxt("Odznacz opcje")));
    EXPECT_TRUE(okno.rgUseCase->button(1)->isChecked());
    // The emergency box is cleared even when the save was refused, so it has to be ticked again
    // for the next attempt.
    EXPECT_FALSE(okno.cbWylaczAwaryjnie->isChecked());
    EXPECT_EQ(stan(), przed);

    prompt.odpowiedzi = {Prompt::Yes, Prompt::Ok};
    okno.btnRaportGotowki->click();
    // The clock has not moved since SetUp, so the label changes from the inserted 2026-03-19 08:30
    // to the starting noon.
    EXPECT_EQ(okno.LaStMon->text(), KonfTxt("Data ostatniego raportu : 2026-03-20 12:00"));
}

} // namespace
} // namespace vask::forecourt
