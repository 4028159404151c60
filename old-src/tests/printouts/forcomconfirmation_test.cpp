/*
 * Checks how the confirmation of a card payment gets from the terminal's answer to paper. Pure
 * functions first give the field texts and the blocks to leave out. Then Drukuj takes one of two
 * ways by the printer name in DrukInfo: a named printer gets a filled template, an empty name
 * sends a job to the fiscal server and polls it until it ends. The last tests cover the server
 * that turns such jobs into calls of the fiscal facade, and its daily report task. Recording
 * doubles stand in for printer, server and facade, and a manual clock lets the waits be measured.
 */
#include "printouts/forcom/aservprint.h"
#include "printouts/forcom/devicefiskserver.h"
#include "printouts/forcom/potwzapkartaplatps.h"

#include "tills/eprzesmk.h"
#include "core/ui/scriptedprompt.h"
#include "core/util/codepages.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/forcom/dmsqueueaccess.h"
#include "devices/fiscal/forcom/fcaservterm.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"
#include "devices/workstationsettings.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "support/deviceapisimulator.h"
#include "support/manualclock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {
namespace {

using devices::TPSPotwZapKartaPlat;
using devices::TPTPotwSprzed_InfoTyp;

TEST(PotwZapKartaPlatTest, FieldTexts)
{
    TPSPotwZapKartaPlat r;
    r.kpMiesWaznosci = QStringLiteral("07");
    r.kpRokWaznosci = QStringLiteral("26");
    // Amounts are built from hundredths: 123450 prints as 1 234,50 PLN, with a no-break space
    // between the thousands.
    r.Kwota = Currency::fromHundredths(123450);
    r.NrTransWsys = 12345;
    r.kpKodAutoryzacji = QStringLiteral("AB12");
    r.QZX_AuthCodeSource = QStringLiteral("1");
    // The day is passed in, so the fallback for a missing authorisation time does not depend on
    // when the test runs.
    const QDate today(2026, 12, 18);
    const QString agent = QStringLiteral("Stacja Sp. z o.o.@ul. Polna 1");
    struct Case
    {
        int field;
        QString text;
    } cases[] = {
        {61, QStringLiteral("07/26")},
        {13, QStringLiteral("20261218")},   // no authorisation time: today
        {80, QStringLiteral("1\u00A0234,50 PLN")},   // the thousands blank of every amount
        {10, agent},                        // no operator line: the station's
        {30, QStringLiteral("12\u00A0345")},
        {15, QString()},                    // no sequence number
        {70, QStringLiteral("(1) AB12")},
        {1000, QString()},
        {999, QString()},
    };
    // The record still lacks the authorisation time, the operator line and the sequence number, so
    // this pass covers the fallbacks. The checks below fill them in and ask for the same fields
    // again.
    for (const Case &c : cases)
        EXPECT_EQ(PotwZapKartaPlatField(r, c.field, today, agent), c.text) << c.field;
    r.DataAutoryzacji = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    r.Ajent = QStringLiteral("Ajent");
    // Above a thousand on purpose, to show that the sequence number is grouped like the amount:
    // 1001 prints as 1 001.
    r.NrKolejnyWydruku = 1001;
    EXPECT_EQ(PotwZapKartaPlatField(r, 13, today, agent), QStringLiteral("2024.03.05 14:07"));
    EXPECT_EQ(PotwZapKartaPlatField(r, 10, today, agent), QStringLiteral("Ajent"));
    EXPECT_EQ(PotwZapKartaPlatField(r, 15, today, agent), QStringLiteral("1\u00A0001"));
    // A valid date that lies too early counts as no authorisation time, so field 13 falls back to
    // the day passed in, without a time.
    r.DataAutoryzacji = QDateTime(QDate(1999, 12, 31), QTime(23, 0));
    EXPECT_EQ(PotwZapKartaPlatField(r, 13, today, agent), QStringLiteral("20261218"));
}

TEST(PotwZapKartaPlatTest, BlocksLeftOut)
{
    TPSPotwZapKartaPlat r;
    struct Case
    {
        int block;
        // True means the block is left out. With an empty record nearly every block is, and 2100
        // is the one numbered like the others that stays. 50 belongs to no condition and prints.
        bool skipped;
    } plain[] = {{0, true},    {100, true},  {200, true},  {300, true},  {400, true},  {500, true},
                 {600, true},  {700, true},  {800, true},  {900, true},  {1000, true}, {1100, true},
                 {2100, false}, {2200, true}, {2300, true}, {2400, true}, {2500, true}, {2600, true}, {50, false}};
    for (const Case &c : plain)
        EXPECT_EQ(PotwZapKartaPlatSkipBlock(r, c.block), c.skipped) << c.block;
    // Three values are set together. Blocks 100, 400 and 600 now print, while 2100, which the
    // empty record printed, drops out.
    r.kpPinBylWymagany = true;
    r.InfoNapis = TPTPotwSprzed_InfoTyp::ptpsit_Odmowa;
    r.NrTransWsys = 1;
    EXPECT_FALSE(PotwZapKartaPlatSkipBlock(r, 100));
    EXPECT_FALSE(PotwZapKartaPlatSkipBlock(r, 400));
    EXPECT_TRUE(PotwZapKartaPlatSkipBlock(r, 2100));
    EXPECT_FALSE(PotwZapKartaPlatSkipBlock(r, 600));
    // Block 1100 needs a code that reads as a number above zero: 123456 prints it, while 0, -5,
    // letters and an empty code leave it out.
    for (const auto &[code, skipped] : std::initializer_list<std::pair<const char *, bool>>{
             {"123456", false}, {"0", true}, {"AB12", true}, {"", true}, {"-5", true}}) {
        r.kpKodAutoryzacji = QString::fromLatin1(code);
        EXPECT_EQ(PotwZapKartaPlatSkipBlock(r, 1100), skipped) << code;
    }
}

// A print factory that keeps what it was given.
class RecordingFactory : public IPrintFactory
{
public:
    // Installs itself as the program-wide print factory for its lifetime and puts the former one
    // back at the end. Keep it a local object of the test, made before the first print.
    RecordingFactory() { m_old = PrintFactory(); SetPrintFactory(this); }
    ~RecordingFactory() override { SetPrintFactory(m_old); }
    // Reads the file before honouring the erase flag, since afterwards the text would be gone.
    // Each call adds one entry to every list, so the same index means the same print.
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies, const QString &title) override
    {
        QFile f(fileName);
        // An unreadable file adds an empty text instead of nothing, which keeps the lists in step.
        // Print files are in Windows-1250, so they are decoded before Polish letters are compared.
        texts << (f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString());
        // Closed before the removal, because Windows does not remove a file that is still open.
        f.close();
        if (erase)
            QFile::remove(fileName);
        printers << printerName;
        // The parameter hides the member of the same name, hence the explicit this.
        this->copies << copies;
        titles << title;
        return true;
    }
    QStringList texts, printers, titles;
    QList<int> copies;

private:
    IPrintFactory *m_old = nullptr;
};

// Holds a terminal with a completed payment of 12,50 by card ****1234. Each test sets DrukInfo
// itself, and with it the way the confirmation takes.
class AServPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Template and temporary paths both lead to the test's own directory, so no layout of a
        // real station is picked up and the files vanish with it.
        SetPTPath(dir.path() + QLatin1Char('/'));
        SetPrintTempDir(dir.path() + QLatin1Char('/'));
        term.ZapisywacLogi = false;
        // The transaction number comes from the request, while the values below come from the
        // terminal's answer. The confirmation joins the two.
        term.TransREQ.NrTrans = 12;
        auto &a = term.TransANS;
        a.Kwota = Currency::fromHundredths(1250);
        a.NazwaKarty = QStringLiteral("VISA");
        a.NrKarty = QStringLiteral("****1234");
        a.MiesWaznosci = QStringLiteral("07");
        a.RokWaznosci = QStringLiteral("26");
        a.TerminalID = QStringLiteral("T1");
        a.MerchantID = QStringLiteral("M1");
        a.KodAutoryzacji = QStringLiteral("654321");
    }

    // The order of the members matters: the terminal holds the clock and the queue, and the
    // printer holds the factory, so those they use are declared earlier and destroyed later.
    QTemporaryDir dir;
    vask::test::ManualClock clock;
    devices::TdmSQueueAccess queue;
    devices::TFCAServTerm term{clock, &queue};
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    // Records each question and message instead of showing it. An empty list of texts means that
    // the user was not disturbed.
    vask::test::ScriptedPrompt prompt;
};

TEST_F(AServPrintTest, ANamedPrinterPrintsTemplate106WithTheCopies)
{
    RecordingFactory out;
    // The function gives no fiscal server, so a confirmation that took the fiscal way by mistake
    // would fail with a message.
    TAServConfirmationPrinting p({.MakeFiskServer = [] { return std::unique_ptr<IFiskServer>(); },
                                  .Printer = [this] { return &printer; },
                                  .clock = &clock});
    cash::TekstyWydrukow().DaneAjenta = [] { return QStringLiteral("STACJA PALIW NR 1@ul. Polna 1"); };
    // Printer name and number of copies. The name being filled is what selects the template print.
    term.DrukInfo = {QStringLiteral("DrukarkaPotw"), 2};
    ASSERT_TRUE(p.Drukuj(term, false));
    ASSERT_TRUE(p.Drukuj(term, true));
    cash::TekstyWydrukow().DaneAjenta = nullptr;
    // Here a storno keeps the configured two copies; the fiscal way prints just one.
    EXPECT_EQ(out.copies, QList<int>({2, 2})) << "storno or not";
    EXPECT_EQ(out.printers, QStringList({QStringLiteral("DrukarkaPotw"), QStringLiteral("DrukarkaPotw")}));
    EXPECT_EQ(out.titles.value(0), QStringLiteral("Potwierdzenie zapłaty karta płatnicza"));
    const QString text = out.texts.value(0);
    // The parentheses before 654321 are empty because the terminal's answer here fills no source
    // for the authorisation code.
    for (const char *part : {"POTWIERDZENIE ZAPŁATY KARTĄ PŁATNICZĄ", "STACJA PALIW NR 1", "ul. Polna 1", "****1234",
                             "07/26", "12,50 PLN", "() 654321", "Transakcja nr:                     12"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("PIN"))) << "no PIN was required";
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(AServPrintTest, TheOtherKindsTemplatesFillFromTheBuiltInFiles)
{
    RegisterPotwZapKartaPlatTemplates();
    TPSPotwZapKartaPlat r;
    r.kpNrKarty = QStringLiteral("5555");
    // A refusal prints ODMOWA in place of SPRZEDAŻ, which is why the latter must be absent below.
    r.InfoNapis = TPTPotwSprzed_InfoTyp::ptpsit_Odmowa;
    r.QZX_RachunekDlaKlienta = true;
    // Fills both templates straight through the printer, without Drukuj. The two layouts differ,
    // but they must show the same facts.
    for (const quint16 id : {devices::WydrukQZXPotwZapKartaPlat, devices::WydrukQZXPotwZapKartaPlatF}) {
        QString file = dir.filePath(QStringLiteral("q.PRT"));
        ASSERT_EQ(printer.PrintToFile(id, &r, file, QString()), 0) << id;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = decodeCodePage(f.readAll(), CodePage::Windows1250);
        EXPECT_TRUE(text.contains(QStringLiteral("ODMOWA"))) << id;
        EXPECT_TRUE(text.contains(QStringLiteral("KOPIA DLA KLIENTA"))) << id;
        EXPECT_FALSE(text.contains(QStringLiteral("SPRZEDAŻ"))) << id;
        EXPECT_TRUE(text.contains(QStringLiteral("5555"))) << id;
    }
}

// A fiscal-printer server that answers as the test says.
class ScriptedFiskServer : public IFiskServer
{
public:
    // Job numbers run from 1, so a job is never mistaken for 0, the answer for a refused one.
    qint32 OpenJob(qint32 kind, const TFiskCustomer *) override
    {
        kinds << kind;
        return ++opened;
    }
    void SetJobText(qint32, const QString &) override {}
    void AddReceiptLine(qint32, const TFiskReceiptLine &) override {}
    void CloseReceipt(qint32, const Currency &) override {}
    // With pollsToEnd at 3 the first two polls answer 1, still running, and the third reports the
    // end.
    qint32 JobState(qint32) override { return ++polls < pollsToEnd ? 1 : FiskStanZakonczony; }
    // Takes the next scripted result, or 0 for success once the script is used up. This lets a
    // test make one job fail and the next one pass.
    qint32 JobResult(qint32) override { return results.isEmpty() ? 0 : results.takeFirst(); }
    QString JobError(qint32) override { return {}; }
    void ReleaseJob(qint32 job) override { released << job; }
    qint32 CardConfirmation(qint32 job, const TFiskCardConfirmation &c) override
    {
        sent << c;
        // Each confirmation starts the count of polls anew, so a repeated job also has to be
        // waited for.
        polls = 0;
        // A value other than 0 refuses the confirmation at once, before there is anything to poll.
        return accept.isEmpty() ? 0 : accept.takeFirst();
    }
    QString ErrorText(qint32 value) override { return QStringLiteral("Brak papieru (%1)").arg(value); }
    qint32 StartReportTask() override { return 0; }
    qint32 ReportTaskState(qint32) override { return 0; }
    qint32 ReportTaskErrorCode(qint32) override { return 0; }
    QString ReportTaskErrorText(qint32) override { return {}; }
    void ReleaseReportTask(qint32) override {}

    QList<qint32> kinds, released, accept, results;
    QList<TFiskCardConfirmation> sent;
    int opened = 0, polls = 0, pollsToEnd = 3;
};

TEST_F(AServPrintTest, TheFiscalPathSendsTheCardWithBlanksForTheMaskAndPollsTheJob)
{
    // The unique_ptr made in the lambda owns the server, and the plain pointer is kept to read
    // what arrived. This holds as long as the lambda runs once and p keeps the server over several
    // calls of Drukuj. A second run would give the same object two owners.
    auto *srv = new ScriptedFiskServer;
    TAServConfirmationPrinting p({.MakeFiskServer = [srv] { return std::unique_ptr<IFiskServer>(srv); },
                                  .Printer = [this] { return &printer; },
                                  .clock = &clock});
    // The empty printer name selects the fiscal way.
    term.DrukInfo = {QString(), 3};
    term.TransANS.PINBylWymagany = true;
    const qint64 start = clock.monotonicMs();
    ASSERT_TRUE(p.Drukuj(term, false));
    ASSERT_EQ(srv->sent.size(), 1);
    const TFiskCardConfirmation &c = srv->sent.first();
    // Each asterisk of the mask becomes a blank, so ****1234 keeps its length of eight.
    EXPECT_EQ(c.NrKarty, QStringLiteral("    1234"));
    // The blanks are written back to the terminal's answer, so code that runs after the print sees
    // the changed number too.
    EXPECT_EQ(term.TransANS.NrKarty, QStringLiteral("    1234"));
    // The card name gets the PIN remark appended because the answer says that a PIN was required.
    EXPECT_EQ(c.TekstKarty, QStringLiteral("VISA PIN OK"));
    EXPECT_EQ(c.NrTransakcji, 12);
    EXPECT_EQ(c.RokWaznosci, 26);
    EXPECT_EQ(c.MiesiacWaznosci, 7);
    EXPECT_EQ(c.Kopie, 3);
    EXPECT_FALSE(c.Storno);
    EXPECT_EQ(srv->kinds, QList<qint32>({FiskJobPotwierdzenieKarty}));
    EXPECT_EQ(srv->released, QList<qint32>({1}));
    // At least 1100 ms must pass on the manual clock. The two steps of 250 match the two polls
    // that find the job still running.
    EXPECT_GE(clock.monotonicMs() - start, 100 + 500 + 2 * 250);

    // A storno: one copy, the flag; result 4 also counts as printed.
    srv->results = {4};
    ASSERT_TRUE(p.Drukuj(term, true));
    EXPECT_TRUE(srv->sent.last().Storno);
    // DrukInfo still asks for three copies; the storno overrides that.
    EXPECT_EQ(srv->sent.last().Kopie, 1);
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(AServPrintTest, AFiscalErrorAsksWhetherToPrintAgain)
{
    auto *srv = new ScriptedFiskServer;
    TAServConfirmationPrinting p({.MakeFiskServer = [srv] { return std::unique_ptr<IFiskServer>(srv); },
                                  .Printer = [this] { return &printer; },
                                  .clock = &clock});
    term.DrukInfo = {QString(), 1};
    {
        SCOPED_TRACE("refused at once, then printed on Yes");
        // One refusal only: the list is empty after it, so the repeated confirmation is accepted.
        srv->accept = {7};
        prompt.answer = Prompt::Yes;
        EXPECT_TRUE(p.Drukuj(term, false));
        ASSERT_EQ(prompt.texts.size(), 1);
        // The number in the text is that of the job, 1, and not the refusal code 7: the error text
        // is asked for by job.
        EXPECT_EQ(prompt.texts.first(),
                  QStringLiteral("Podczas wydruku potwierdzenia wystąpił błąd : Brak papieru (1)\nPowtórzyć wydruk ?"));
        EXPECT_EQ(prompt.captions.first(), QStringLiteral("Wydruk potwierdzenia"));
        EXPECT_EQ(prompt.icons.first(), Prompt::Critical);
        EXPECT_EQ(srv->sent.size(), 2);
        // The refused job is released as well, and the repetition opens a new one instead of using
        // job 1 again.
        EXPECT_EQ(srv->released, QList<qint32>({1, 2}));
    }
    {
        SCOPED_TRACE("failed job, No");
        // This time the confirmation is accepted and the job ends, but with a result that does not
        // count as printed.
        srv->results = {2};
        prompt.answer = Prompt::No;
        EXPECT_FALSE(p.Drukuj(term, false));
        // The counts include the first block, since server and prompt are shared: one more
        // question and one more released job.
        EXPECT_EQ(prompt.texts.size(), 2);
        EXPECT_EQ(srv->released.size(), 3);
    }
}

TEST_F(AServPrintTest, WithoutAFiscalServerTheUserIsTold)
{
    // The missing server shows only when the fiscal way is needed, so building the object is no
    // error.
    TAServConfirmationPrinting p({.MakeFiskServer = [] { return std::unique_ptr<IFiskServer>(); },
                                  .Printer = [this] { return &printer; },
                                  .clock = &clock});
    term.DrukInfo = {QString(), 1};
    EXPECT_FALSE(p.Drukuj(term, false));
    EXPECT_EQ(prompt.texts, QStringList({QStringLiteral("Nie można zainicjować drukarki fiskalnej !!!! ")}));
    EXPECT_EQ(prompt.captions, QStringList({QStringLiteral("Wydruk potwierdzenia")}));
}

// The fiscal facade with its printing recorded and answered as the test says.
class RecordingFacade : public devices::TFiskRestManager
{
public:
    using TFiskRestManager::TFiskRestManager;
    // Both kinds of printout go through answer(), so the list keeps their order. A sale and a
    // cancellation are told apart by the TransactionType in the data.
    bool PrintOutCreditCardPaymentConfirmation(const devices::TPaymentConfirmationPrintout &d,
                                               devices::TFiskRestTaskStatus &s, QString &e, bool) override
    {
        return answer(d, s, e);
    }
    bool PrintOutPaymentCancellationConfirmation(const devices::TPaymentConfirmationPrintout &d,
                                                 devices::TFiskRestTaskStatus &s, QString &e, bool) override
    {
        return answer(d, s, e);
    }
    bool answer(const devices::TPaymentConfirmationPrintout &d, devices::TFiskRestTaskStatus &s, QString &e)
    {
        printed << d;
        // Status, message and return value change together, so a failure looks the same whichever
        // of them the caller reads.
        s = fail ? devices::TFiskRestTaskStatus::WrongDataForWorkerCommand : devices::TFiskRestTaskStatus::FinishSuccessful;
        e = fail ? QStringLiteral("Drukarka zajęta") : QString();
        return !fail;
    }
    QList<devices::TPaymentConfirmationPrintout> printed;
    bool fail = false;
};

class DeviceFiskServerTest : public vask::test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The address leads to the simulator and the worker number is 1, the same number under
        // which the report test scripts its steps. Both are written before the facade is built.
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"), sim.url());
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskWorkerId"), QStringLiteral("1"));
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        facade = std::make_unique<RecordingFacade>(db(), devices::FiskRestManagerHost{local.get(), global.get(), nullptr, &clock});
    }

    // The facade is declared last and so destroyed first, while the clock and the settings it was
    // given still exist.
    vask::test::DeviceApiSimulator sim;
    vask::test::ManualClock clock;
    std::unique_ptr<TRegAccess> global;
    std::unique_ptr<RecordingFacade> facade;
};

TEST_F(DeviceFiskServerTest, CardConfirmationsPrintThroughTheFacadeOtherJobsAreRefused)
{
    TDeviceFiskServer srv(facade.get());
    // A receipt is not a job this server takes, and 0 says so.
    EXPECT_EQ(srv.OpenJob(FiskJobParagon, nullptr), 0);
    const qint32 job = srv.OpenJob(FiskJobPotwierdzenieKarty, nullptr);
    ASSERT_NE(job, 0);
    TFiskCardConfirmation c;
    c.NrKasjera = 12;
    c.NrTransakcji = 77;
    c.NrKarty = QStringLiteral("    1234");
    c.TekstKarty = QStringLiteral("VISA PIN OK");
    c.KodAutoryzacji = QStringLiteral("654321");
    c.TerminalID = QStringLiteral("T1");
    c.Kwota = Currency::fromHundredths(1250);
    c.Kopie = 2;
    EXPECT_EQ(srv.CardConfirmation(job, c), 0);
    // No wait is needed: the first question already finds the job ended, with both copies handed
    // to the facade.
    EXPECT_EQ(srv.JobState(job), FiskStanZakonczony);
    EXPECT_EQ(srv.JobResult(job), 0);
    ASSERT_EQ(facade->printed.size(), 2) << "one task a copy";
    const devices::TPaymentConfirmationPrintout &d = facade->printed.first();
    EXPECT_EQ(d.MaskedCardNumber, QStringLiteral("    1234"));
    EXPECT_EQ(d.CardName, QStringLiteral("VISA PIN OK"));
    // The numbers of the confirmation become texts in the data for the facade.
    EXPECT_EQ(d.TransactionNumber, QStringLiteral("77"));
    EXPECT_EQ(d.Cashier, QStringLiteral("12"));
    EXPECT_EQ(d.Tid, QStringLiteral("T1"));
    EXPECT_EQ(d.Amount, Currency::fromHundredths(1250));
    EXPECT_EQ(d.TransactionType, 1);
    srv.ReleaseJob(job);

    facade->fail = true;
    const qint32 bad = srv.OpenJob(FiskJobPotwierdzenieKarty, nullptr);
    c.Storno = true;
    // The call still returns 0 because the job was known and taken. The failed print shows in the
    // job's state, result and error text.
    EXPECT_EQ(srv.CardConfirmation(bad, c), 0);
    EXPECT_EQ(srv.JobState(bad), FiskStanBlad);
    const qint32 result = srv.JobResult(bad);
    EXPECT_NE(result, 0);
    EXPECT_NE(result, 4) << "4 would read as printed";
    EXPECT_EQ(srv.ErrorText(bad), QStringLiteral("Drukarka zajęta"));
    EXPECT_EQ(facade->printed.last().TransactionType, 2);
    // Kopie is still 2, so two good copies and a single failed one make three.
    EXPECT_EQ(facade->printed.size(), 3) << "no copy after a failed one";
    EXPECT_EQ(srv.CardConfirmation(9999, c), -1) << "an unknown job";
}

// The daily-report task goes to the device service as the printer's daily
// report (command 13) and is followed by its state: running while the task
// runs, then finished or failed with the service's status and message; a
// submission the service refuses gives no task.
TEST_F(DeviceFiskServerTest, TheReportTaskIsThePrintersDailyReportFollowedByItsState)
{
    using Step = vask::test::DeviceApiSimulator::Step;
    struct Case
    {
        const char *name;
        int finalStatus;
        qint32 state, errorCode;
        const char *error;
    } cases[] = {
        {"finished", 10, FiskStanZakonczony, 0, ""},
        {"paper out", 11, FiskStanBlad, 11, "Brak papieru"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The worker reports 9 twice and then the final status. Both cases end with the same
        // message, so it is the status that decides whether there is an error.
        sim.setSteps(QStringLiteral("1"), {Step{9, "null", {}}, Step{9, "null", {}},
                                           Step{c.finalStatus, R"({"message":"Brak papieru"})", {}}});
        TDeviceFiskServer srv(facade.get());
        const qint32 task = srv.StartReportTask();
        ASSERT_NE(task, 0);
        EXPECT_TRUE(sim.tasks().last().body.startsWith(R"({"command":13,)")) << sim.tasks().last().body.toStdString();
        EXPECT_EQ(srv.ReportTaskState(task), 1) << "still running";
        EXPECT_EQ(srv.ReportTaskState(task), c.state);
        // Once the end is known it is kept, so asking again costs no request.
        EXPECT_EQ(srv.ReportTaskState(task), c.state) << "an ended task is not asked again";
        // The start and the first two questions together use up the three steps; the third
        // question adds no poll.
        EXPECT_EQ(sim.tasks().last().polls, 3);
        EXPECT_EQ(srv.ReportTaskErrorCode(task), c.errorCode);
        EXPECT_EQ(srv.ReportTaskErrorText(task).contains(QLatin1String(c.error)), true)
            << srv.ReportTaskErrorText(task).toStdString();
        srv.ReleaseReportTask(task);
        // A released number is unknown from then on and reads as failed, so a caller that goes on
        // polling it does not wait for ever.
        EXPECT_EQ(srv.ReportTaskState(task), FiskStanBlad) << "released";
    }
    // The refusal happens while the task is submitted, so the caller gets 0 and has nothing to
    // poll or release.
    sim.failSubmissions(QStringLiteral("1"), vask::test::DeviceApiSimulator::Reply::json(503, "{\"message\":\"zajęty\"}"));
    EXPECT_EQ(TDeviceFiskServer(facade.get()).StartReportTask(), 0);
    EXPECT_EQ(TDeviceFiskServer(nullptr).StartReportTask(), 0) << "no facade installed";
}

} // namespace
} // namespace vask::printouts
