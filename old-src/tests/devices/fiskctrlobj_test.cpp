/*
 * Runs the operations of the fiscal module from their menu code down to the tasks that reach a
 * simulated device service. A test scripts the service's answers, calls run() with an operation
 * code and a function that plays the user in each dialog, then compares the submitted commands,
 * the dialog titles and the message boxes. Dialogs and boxes are recorded instead of waiting for a
 * person. These records grow over all run() calls of one test, so a test with several runs checks
 * the sum or clears them between.
 */
#include "workstationsettings.h"

#include "core/settings/logoper.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/deviceapisettings.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/ui/ffiskczas.h"
#include "devices/fiscal/ui/ffiskrapdob.h"
#include "devices/fiscal/ui/ffiskrapokres.h"
#include "devices/fiscal/ui/fiskctrlobj.h"
#include "support/builders.h"
#include "support/deviceapisimulator.h"
#include "support/recordedopeners.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;
using Step = test::DeviceApiSimulator::Step;

namespace {

// Takes the place of the program's message boxes while it lives. Every box is answered with Ok at
// once and kept as "caption: text", which is why the expected texts below begin with "Informacja:
// ".
class AnswerPrompt : public Prompt
{
public:
    // setPrompt hands back the prompt it replaces; the destructor needs it to put the earlier one
    // back.
    AnswerPrompt() { m_old = setPrompt(this); }
    ~AnswerPrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons) override
    {
        texts << caption + QStringLiteral(": ") + text;
        return Prompt::Ok;
    }
    QStringList texts;

private:
    Prompt *m_old = nullptr;
};

// In these scripts status 10 carries a result the module goes on with, and 11 a failure whose
// "message" may end up in the box.
Step step(int status, const QByteArray &result)
{
    return Step{status, result, {}};
}

// Totalizers ("totalizatorX") and rates ("vatX") in one result object, so the
// same script answers both reads of the daily report.
const QByteArray kLiczniki = R"({"commandResult":{"totalizatorA":123,"totalizatorB":108,"totalizatorC":50,)"
                             R"("totalizatorD":40,"totalizatorE":200,"totalizatorF":10,"totalizatorG":7,)"
                             R"("vatA":23,"vatB":8,"vatC":5,"vatD":0,"vatE":5,"vatF":101,"vatG":101}})";

// The fiscal module against the simulated device service on a station with
// its VAT rates; the dialogs answered by the test, the boxes recorded.
class FiskCtrlObjTest : public test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"), sim.url());
        // The same worker id "1" is the key under which the tests call setSteps; with another
        // value here the scripts would not meet the tasks.
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskWorkerId"), QStringLiteral("1"));
        // Wartosc holds hundredths of a percent, so 2300 is 23%. Symbols are powers of two. The
        // inactive 4 is there to show that such a rate is left out.
        test::addVatRate(db(), {.Aktywna = true, .Wartosc = 2300, .Symbol = 1});
        test::addVatRate(db(), {.Aktywna = true, .Wartosc = 800, .Symbol = 2});
        test::addVatRate(db(), {.Aktywna = false, .Wartosc = 500, .Symbol = 4});
        test::addVatRate(db(), {.Aktywna = true, .Wartosc = 0, .Symbol = 16});
        test::addVatRate(db(), {.Aktywna = true, .Wartosc = 0, .Symbol = 64});
        // The operation log is global. It gets a session on the test database so that a test can
        // read the logged rows with plain SQL, and TearDown takes it away again.
        SetOperLog(std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db())));
    }
    void TearDown() override { SetOperLog(nullptr); }

    // Runs the operation; each dialog is recorded by title and answered by
    // 'answer' (accepted when it gives true).
    void run(quint16 kod, std::function<bool(QDialog &)> answer = [](QDialog &) { return true; },
             std::function<std::unique_ptr<TFiskRestManager>()> facade = {})
    {
        // The object lives for this one operation. All its hooks must be set before Init, because
        // Init already opens the dialog and sends the commands.
        TFiskCtrlObj obj(kod, db());
        // An empty 'facade' means the usual one; a test passes its own to make a single call of
        // the facade fail.
        obj.UtworzFasade = facade ? facade : [this] { return makeFacade(); };
        obj.Zegar = &logs.clock;
        obj.NumerDrukFisk = [] { return QStringLiteral("BCD1234567"); };
        obj.Uzytkownik = [this] { return userId; };
        obj.Dialogi().DrukarkaDodatkowa = [this] { return plugged; };
        // Stands in for showing the dialog modally. The answer function gets the finished dialog,
        // may read or change its fields, and its result becomes Accepted or Rejected.
        obj.Dialogi().Pokaz = [&](QDialog &d) {
            dialogs << d.windowTitle();
            return answer(d) ? QDialog::Accepted : QDialog::Rejected;
        };
        obj.Init(true, true);
        EXPECT_TRUE(obj.Tryb());
    }

    std::unique_ptr<TFiskRestManager> makeFacade()
    {
        // The facade finds the simulator through the local settings written in SetUp, and shares
        // the clock with the module and the captured logs.
        return std::make_unique<TFiskRestManager>(db(), FiskRestManagerHost{local.get(), nullptr, nullptr, &logs.clock});
    }

    // The commands of the submitted tasks, in order.
    QList<int> commands() const
    {
        QList<int> out;
        for (const auto &t : sim.tasks())
            out << QJsonDocument::fromJson(t.body).object().value(QStringLiteral("command")).toInt();
        return out;
    }
    QJsonObject data(int task) const
    {
        // value() gives an empty task for an index that is out of range, so a task that was never
        // sent yields an empty object and a failed comparison instead of a crash.
        return QJsonDocument::fromJson(sim.tasks().value(task).body).object().value(QStringLiteral("data")).toObject();
    }
    qint64 count(const char *table)
    {
        // count(*) gives one row even for an empty table, so the result can be dereferenced. The
        // table name goes into the SQL as it is and must be a literal from the test.
        return db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from ") + QLatin1String(table))->toLongLong();
    }

    // Members are destroyed in reverse order: the prompt is put back first, and the clock inside
    // 'logs', which others point to, goes last.
    test::DeviceLogCapture logs;
    test::DeviceApiSimulator sim;
    AnswerPrompt prompts;
    QStringList dialogs;
    // Read through a hook at the time the module asks, so a test can change it between two runs.
    bool plugged = false;
    qint32 userId = 0;
};

TEST_F(FiskCtrlObjTest, DailyReportStoresTheTotalizersBeforePrinting)
{
    // This one step answers all three commands of the report, which is why the script holds
    // totalizers and rates together.
    sim.setSteps(QStringLiteral("1"), {step(10, kLiczniki)});
    run(TFiskCtrlObj::RaportDobowy);

    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Raport dobowy")});
    // 11 reads the totalizers, 9 the rates and 13 prints. Both reads have to come before the
    // printing, as the test's name says.
    EXPECT_EQ(commands(), (QList<int>{11, 9, 13}));
    EXPECT_EQ(prompts.texts, QStringList());
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select fiscdevnr from fiscrep"))->toString(),
              QStringLiteral("BCD1234567"));
    db::SqlQuery q(db(), QStringLiteral("select vatsymbol, value, vatval from fiscreppos order by vatsymbol"));
    q.run();
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3").arg(q.integer(0)).arg(q.currency(1).toDecimalString(2),
                                                                 q.currency(2).toDecimalString(2));
    // The tax is taken out of the gross value with the rate read from the printer: 123 * 23 / 123
    // = 23.00, 108 * 8 / 108 = 8.00 and 200 * 5 / 105 = 9.52. The station's own value for symbol
    // 16 is 0 and plays no part in that 9.52. The inactive symbol 4 gets no row.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 123.00 23.00"), QStringLiteral("2 108.00 8.00"),
                                 QStringLiteral("16 200.00 9.52"), QStringLiteral("64 200.00 0.00")}));
}

// The facade of the program with the totalizer read failing on the printer.
class TotalizersFail : public TFiskRestManager
{
public:
    TotalizersFail(QSqlDatabase db, FiskRestManagerHost host, test::DeviceApiSimulator &sim)
        : TFiskRestManager(std::move(db), host), m_sim(sim)
    {
    }
    // Swaps the script to a failure just for the real read, then puts the good one back. Without
    // the second setSteps the print command that follows would fail too, and the test could not
    // tell the two cases apart.
    bool GetVATTotalizers(TFiskCommandResultGetVatTotalizers &t, TFiskRestTaskStatus &s, QString &e, bool w) override
    {
        m_sim.setSteps(QStringLiteral("1"), {step(11, R"({"message":"Brak odpowiedzi drukarki"})")});
        const bool ok = TFiskRestManager::GetVATTotalizers(t, s, e, w);
        m_sim.setSteps(QStringLiteral("1"), {step(10, kLiczniki)});
        return ok;
    }

private:
    // Refers to the fixture's simulator, which outlives the facade, since that is made for a
    // single run().
    test::DeviceApiSimulator &m_sim;
};

TEST_F(FiskCtrlObjTest, DailyReportWhoseTotalizerReadFailsStillPrintsAndStoresNothing)
{
    sim.setSteps(QStringLiteral("1"), {step(10, kLiczniki)});
    // The answer function is spelled out although it equals the default, because the facade comes
    // after it in the parameter list.
    run(TFiskCtrlObj::RaportDobowy, [](QDialog &) { return true; }, [this] {
        return std::make_unique<TotalizersFail>(db(), FiskRestManagerHost{local.get(), nullptr, nullptr, &logs.clock},
                                                sim);
    });

    // Command 9 is missing: once the totalizers cannot be read, the rates are not asked for and
    // nothing is stored, but the report is still printed.
    EXPECT_EQ(commands(), (QList<int>{11, 13}));
    EXPECT_EQ(count("fiscrep"), 0);
    EXPECT_EQ(prompts.texts, QStringList()) << "the printout itself went well";
}

TEST_F(FiskCtrlObjTest, DailyReportWhoseStoreFailsStillPrintsThenShowsAndLogsTheError)
{
    QByteArray tooLarge = kLiczniki;
    // The JSON stays valid, so both reads succeed and the error comes first from the database,
    // when the report is stored.
    tooLarge.replace(R"("vatB":8)", R"("vatB":123456789)");
    sim.setSteps(QStringLiteral("1"), {step(10, tooLarge)});
    run(TFiskCtrlObj::RaportDobowy);

    EXPECT_EQ(commands(), (QList<int>{11, 9, 13}));
    // The failed store must not leave a report header behind without its positions.
    EXPECT_EQ(count("fiscrep"), 0);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Informacja: Błąd zapisu : "))) << prompts.texts[0].toStdString();
    // The same error goes two ways: to the user in the box above and to the operation log here.
    db::SqlQuery log(db(), QStringLiteral("select kategoria, gdzie, opis from operlog"));
    log.run();
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.text(0), QStringLiteral("BŁĄD SYSTEMU"));
    EXPECT_EQ(log.text(1).toUpper(), QStringLiteral("RAPORT FISK"));
    // 22003 is the SQLSTATE for a numeric value out of range, so this checks that the failure is
    // the one the large rate was meant to cause.
    EXPECT_TRUE(log.text(2).startsWith(QStringLiteral("Błąd zapisu : 22003"))) << log.text(2).toStdString();
}

TEST_F(FiskCtrlObjTest, DailyReportFailureShowsTheLastErrorOnALineOfItsOwn)
{
    sim.setSteps(QStringLiteral("1"), {step(11, R"({"message":"Brak papieru"})")});
    run(TFiskCtrlObj::RaportDobowy);

    // The step fails every command. The failed read of the totalizers stays silent and the report
    // is tried all the same, so the single box below belongs to command 13.
    EXPECT_EQ(commands(), (QList<int>{11, 13}));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Informacja: Błąd wykonania raportu dobowego! :\n")))
        << prompts.texts[0].toStdString();
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("Brak papieru"))) << prompts.texts[0].toStdString();
}

TEST_F(FiskCtrlObjTest, ACancelledDialogSendsNothing)
{
    // The clock change is not in this list because it reads the printer before its dialog opens,
    // so cancelling it still leaves one task.
    for (quint16 kod : {TFiskCtrlObj::RaportDobowy, TFiskCtrlObj::RaportOkresowy, TFiskCtrlObj::RaportZmianowy,
                        TFiskCtrlObj::ZmianaStawekVAT}) {
        SCOPED_TRACE(kod);
        run(kod, [](QDialog &) { return false; });
    }
    EXPECT_EQ(dialogs.size(), 4);
    // No tasks at all means that the daily report does not read its totalizers before the user has
    // confirmed.
    EXPECT_EQ(sim.tasks().size(), 0);
    EXPECT_EQ(prompts.texts, QStringList());
}

TEST_F(FiskCtrlObjTest, TheOwnerGroupShowsOnlyWithTheSecondPrinterPlugged)
{
    for (bool p : {false, true}) {
        SCOPED_TRACE(p);
        plugged = p;
        for (quint16 kod : {TFiskCtrlObj::RaportDobowy, TFiskCtrlObj::RaportOkresowy}) {
            run(kod, [&](QDialog &d) {
                auto *group = d.findChild<QGroupBox *>();
                QGroupBox *owner = nullptr;
                // Looks for the group by its title, as a dialog may hold other groups as well.
                for (auto *g : d.findChildren<QGroupBox *>())
                    if (g->title() == QStringLiteral("Właściciel drukarki"))
                        owner = g;
                EXPECT_TRUE(group && owner);
                // The ASSERT macros need a function that returns void, and this lambda returns
                // bool; so the check above is an EXPECT and the pointer is guarded here.
                if (owner) {
                    // The dialog is never shown in this test, so isVisible() would be false in
                    // both cases. isHidden() tells whether the group itself was hidden.
                    EXPECT_EQ(!owner->isHidden(), p);
                    EXPECT_TRUE(owner->findChildren<QRadioButton *>().value(0)->isChecked());
                }
                // Rejecting keeps the four runs free of commands; the look of the dialog is all
                // that matters here.
                return false;
            });
        }
    }
}

TEST_F(FiskCtrlObjTest, PeriodicReportZbiorczyFromFirstToThirtyFirstOfMaySendsTypeOneAtMidnight)
{
    run(TFiskCtrlObj::RaportOkresowy, [&](QDialog &d) {
        // The cast is unchecked and rests on this operation code opening this dialog class. The
        // other casts of this kind below do the same.
        auto &f = static_cast<TfFiskRapOkres &>(d);
        // Preset to the last 30 days in the module's large font.
        const QDate today = logs.clock.now().date();
        // "Today" comes from the manual clock the module was given, not from the machine, so the
        // preset range can be compared exactly.
        EXPECT_EQ(f.dtDo->date(), today);
        EXPECT_EQ(f.dtOd->date(), today.addDays(-30));
        EXPECT_EQ(f.dtOd->font().pointSize(), 13);
        EXPECT_TRUE(f.rbZbiorczy->isChecked());
        f.SetZakres(QDate(2026, 5, 1), QDate(2026, 5, 31));
        return true;
    });

    ASSERT_EQ(commands(), QList<int>{14});
    const QJsonObject body = data(0);
    // Compared by its beginning, since what follows the milliseconds may depend on the machine's
    // time zone.
    EXPECT_TRUE(body.value(QStringLiteral("dateFrom")).toString().startsWith(QStringLiteral("2026-05-01T00:00:00.000")))
        << body.value(QStringLiteral("dateFrom")).toString().toStdString();
    // The last day is sent as its midnight too, not as the end of the day.
    EXPECT_TRUE(body.value(QStringLiteral("dateTo")).toString().startsWith(QStringLiteral("2026-05-31T00:00:00.000")));
    EXPECT_EQ(body.value(QStringLiteral("reportType")).toInt(), 1);
    EXPECT_EQ(prompts.texts, QStringList());
}

TEST_F(FiskCtrlObjTest, PeriodicReportSzczegolowyIsTypeZeroAndAFailureShowsTheText)
{
    sim.setSteps(QStringLiteral("1"), {step(11, R"({"message":"Zły zakres"})")});
    run(TFiskCtrlObj::RaportOkresowy, [](QDialog &d) {
        // The summary report is preset, so the detailed one has to be chosen; the type then sent
        // is 0 instead of 1.
        static_cast<TfFiskRapOkres &>(d).rbSzczegolowy->setChecked(true);
        return true;
    });
    EXPECT_EQ(data(0).value(QStringLiteral("reportType")).toInt(), 0);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Informacja: Wystąpił błąd podczas przesyłania rozkazu :\n")));
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("Zły zakres")));
}

TEST_F(FiskCtrlObjTest, ShiftReportConfirmsWithTheDailyDialogAndSendsTheCashier)
{
    // Must be set before run(), because the module asks for the user through the hook while the
    // operation runs.
    userId = test::addUser(db(), {.LogName = QStringLiteral("jn"), .Imie = QStringLiteral("Jan"),
                                  .Nazwisko = QStringLiteral("Nowak")})
                 .ID;
    run(TFiskCtrlObj::RaportZmianowy);

    // The shift report has no dialog of its own, so the title seen is the one of the daily report.
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Raport dobowy")});
    ASSERT_EQ(commands(), QList<int>{15});
    EXPECT_EQ(data(0).value(QStringLiteral("shift")).toString(), QStringLiteral("Zmiana"));
    // The cashier is sent as the surname, a space, the first letter of the given name and a comma.
    EXPECT_EQ(data(0).value(QStringLiteral("cashier")).toString(), QStringLiteral("Nowak J,"));
}

TEST_F(FiskCtrlObjTest, ClockChangeKeepsThePrintersDayWithTheChosenTime)
{
    // One step serves both commands: 7 reads the clock and gets this time, 8 sets it and needs no
    // more than the good status.
    sim.setSteps(QStringLiteral("1"),
                 {step(10, R"({"commandResult":{"dateTime":"2026-03-05T14:07:09.000"}})")});
    run(TFiskCtrlObj::ZmianaCzasu, [](QDialog &d) {
        auto &f = static_cast<TfFiskCzas &>(d);
        EXPECT_EQ(f.lAktualny->text(), QStringLiteral("Aktualny czas na drukarce fiskalnej: 14:07"));
        EXPECT_EQ(f.tmCzas->time().toString(QStringLiteral("HH:mm")), QStringLiteral("14:07"));
        EXPECT_EQ(f.tmCzas->font().pointSize(), 14);
        // Hours and minutes are replaced and the day stays the printer's: 14:07:09 on 5 March
        // becomes 08:15:00 on the same day, with the seconds gone.
        f.tmCzas->setTime(QTime(8, 15));
        return true;
    });

    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Zmiana czasu")});
    ASSERT_EQ(commands(), (QList<int>{7, 8}));
    // Local time, in the machine's own offset.
    const QString sent = data(1).value(QStringLiteral("dateTime")).toString();
    EXPECT_TRUE(sent.startsWith(QStringLiteral("2026-03-05T08:15:00.000"))) << sent.toStdString();
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Informacja: Czas na drukarce fiskalnej został zmieniony")});
}

TEST_F(FiskCtrlObjTest, ClockThatCannotBeReadStopsBeforeTheDialog)
{
    sim.setSteps(QStringLiteral("1"), {step(11, R"({"message":"Brak drukarki"})")});
    run(TFiskCtrlObj::ZmianaCzasu);
    EXPECT_EQ(dialogs, QStringList());
    // The read is the sole task. With no time from the printer there is nothing to preset, so
    // neither the dialog nor command 8 follows.
    EXPECT_EQ(commands(), QList<int>{7});
    // A fixed text: the message scripted above does not reach the user here.
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Informacja: Nie można odczytać czasu z drukarki fiskalnej!")});
}

TEST_F(FiskCtrlObjTest, VatRatesAskWithTheirOwnTextAndSendTheStationsRates)
{
    run(TFiskCtrlObj::ZmianaStawekVAT, [](QDialog &d) {
        // The rates use the dialog class of the daily report with another question, so the text
        // tells the two apart where the title does not.
        EXPECT_EQ(static_cast<TfFiskRapDob &>(d).lTekst->text(),
                  QStringLiteral("Czy chcesz przesłać do drukarki fiskalnej stawki podatku VAT zdefiniowane w systemie?"));
        return true;
    });

    ASSERT_EQ(commands(), QList<int>{10});
    // QJsonObject keeps its keys sorted, so the compact text below can be compared as a whole. The
    // stored 2300 and 800 arrive as 23 and 8.
    const QJsonObject r = data(0);
    // 4 inactive, 16 without a letter, 64 exempt, no 8 and 32, the seeded G unused.
    EXPECT_EQ(QJsonDocument(r).toJson(QJsonDocument::Compact),
              QByteArray(R"({"vatA":23,"vatB":8,"vatC":101,"vatD":0,"vatE":100,"vatF":0,"vatG":101})"));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Informacja: Stawki VAT zostały zmienione")});
}

TEST_F(FiskCtrlObjTest, VatRatesRefusedShowTheBoxWithoutTheText)
{
    sim.setSteps(QStringLiteral("1"), {step(11, R"({"message":"Odmowa"})")});
    run(TFiskCtrlObj::ZmianaStawekVAT);
    // Compared in full, with the space at the end; the printer's "Odmowa" must not appear, unlike
    // in the failure of the periodic report.
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Informacja: Wystąpił błąd podczas przesyłania rozkazu ")});
}

TEST_F(FiskCtrlObjTest, TheFiscalMemoryReportIsNotBuiltAndTheSendingsDoNothing)
{
    run(TFiskCtrlObj::RaportPamieciFiskalnej);
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Informacja: Not implemented yet!")});
    // The box of the run before would otherwise still be in the list and break the check for no
    // boxes at the end.
    prompts.texts.clear();
    for (quint16 kod : {TFiskCtrlObj::PrzeslanieBazyTowarow, TFiskCtrlObj::PrzeslaniePaliw,
                        TFiskCtrlObj::PrzeslanieFormPlatnosci}) {
        SCOPED_TRACE(kod);
        run(kod);
    }
    EXPECT_EQ(dialogs, QStringList());
    EXPECT_EQ(sim.tasks().size(), 0);
    EXPECT_EQ(prompts.texts, QStringList());
}

TEST(FiskCtrlOpenersTest, EveryFiscalMenuRowGetsTheModule)
{
    test::RecordedOpeners openers;
    // Registering needs no database, so an invalid connection is enough. The openers are recorded
    // by name and none is run.
    RegisterFiskCtrlOpeners(openers, QSqlDatabase());
    QStringList names = openers.Names();
    // Sorted first, so the test fixes the set of names and not the order of registration.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("acFiskCzas"), QStringLiteral("acFiskPrzeslBazyTow"),
                                  QStringLiteral("acFiskRapDob"), QStringLiteral("acFiskRapOkres"),
                                  QStringLiteral("acFiskRapPamFisk"), QStringLiteral("acFiskRapZmian"),
                                  QStringLiteral("acFiskSetCredits"), QStringLiteral("acFiskSetFuels"),
                                  QStringLiteral("acFiskZmianaVAT")}));
}

} // namespace

namespace {

// Shown, so that the main's check sees every label of the four dialogs.
TEST_F(FiskCtrlObjTest, EveryDialogShowsItsTitleAndButtons)
{
    // With the second printer plugged in, the owner group and its labels are shown as well.
    plugged = true;
    // The clock change opens its dialog after a successful read, so it needs a time to get that
    // far.
    sim.setSteps(QStringLiteral("1"), {step(10, R"({"commandResult":{"dateTime":"2026-03-05T14:07:09.000"}})")});
    QStringList buttons;
    auto show = [&](QDialog &d) {
        // Shown without a modal loop; processEvents lets Qt handle the pending events before the
        // buttons are collected.
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(d.isVisible());
        for (auto *b : d.findChildren<QPushButton *>())
            buttons << b->text();
        return false;
    };
    for (quint16 kod : {TFiskCtrlObj::RaportDobowy, TFiskCtrlObj::RaportOkresowy, TFiskCtrlObj::ZmianaCzasu,
                        TFiskCtrlObj::ZmianaStawekVAT})
        run(kod, show);
    // The last title is the rates dialog, which keeps the title of the daily report.
    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("Raport dobowy"), QStringLiteral("Raport okresowy"),
                                    QStringLiteral("Zmiana czasu"), QStringLiteral("Raport dobowy")}));
    // Four dialogs with one button of each kind. The texts keep the '&' that marks the shortcut
    // letter.
    EXPECT_EQ(buttons.count(QStringLiteral("&Zatwierdź")), 4);
    EXPECT_EQ(buttons.count(QStringLiteral("&Anuluj")), 4);
}

} // namespace
