/*
 * Runs the daily report controller against a test database and checks the steps it carries out
 * after a report is approved. The exports are replaced by lambdas that add a line to one shared
 * list, so a test reads from that list which exports ran, with what range and in what order. A
 * fake set of windows answers the controller's questions and gathers the boxes it shows, while a
 * manual clock and a counted wait stand in for real time. Results are also read from the
 * zadaniapod5 rows and the ready.eve file. The first report behaves differently from later ones,
 * so several tests make one before the report they examine.
 */
#include "dailyreport/krokipod5.h"
#include "dailyreport/raportd5.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "print/fiskserver.h"
#include "support/manualclock.h"
#include "support/tempenv.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {

namespace {

using namespace dailyreport;

// Windows without a screen: the four kinds of message box go into one list in the order shown, so
// a test can check the text of a box but not its kind.
struct KrokiOkna : TOknaRapD5
{
    void Informacja(const QString &t) override { teksty << t; }
    void Blad(const QString &t) override { teksty << t; }
    void Uwaga(const QString &t) override { teksty << t; }
    void Powiadomienie(const QString &t) override { teksty << t; }
    // Each question is answered no, which is what makes Run(8) below return false without deleting
    // anything.
    bool Pytanie(const QString &) override { return false; }
    void Postep(const QString &) override {}
    void UkryjPostep() override {}
    int TypRaportu() override { return 2; }
    // Accepts the new report with the backup and the SAP export ticked, so a missing "kopia" or
    // "SAP" entry comes from the controller's own decision and not from the form.
    bool NowyRaport(TNowyD5Dane &d) override
    {
        d.Kopia = true;
        d.EksportSAP = true;
        return true;
    }
    void PokazRaport(qint32, int, int) override {}
    QStringList teksty;
};

// A station whose previous daily report ended 2024-05-31 22:00:05, and fakes
// of every export that note their calls.
class KrokiPoD5Test : public StationDatabaseTest
{
protected:
    // An ASSERT that fails in the base class only leaves the base class's SetUp, so the failure
    // has to be looked for here before the database is used.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Reading 1 closes the previous report; its time is the start of the range that the first
        // report's Tessel export is expected to get.
        exec(QStringLiteral("insert into naglodczyty (id, data) values (1, timestamp '2024-05-31 22:00:05');"
                            "insert into poztow (id, nazwa, typpoztow) values (10, 'ON', 1);"
                            "insert into odczytyzbiorniki (id, odczytid, poztowid) values (1, 1, 10);"));
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        config = TConfigFile::Init(QStringLiteral("\\GLOBAL"), false, std::make_shared<FixedSession>(db()));
        config->WriteStr(QStringLiteral("SAP"), QStringLiteral("SAPEventDir"), katalog.path());
        // A reference to the table of exports that the controller itself calls, so assigning a
        // member here replaces the export for the program code as well.
        TEksportyPoD5 &e = EksportyPoD5();
        e.TransakcjeSAP = [this](bool eksport, bool, bool wymuszony, const QDateTime &od, const QDateTime &do_) {
            wywolania << QStringLiteral("SAP %1 %2 %3 %4").arg(eksport).arg(wymuszony).arg(od.toString(kF), do_.toString(kF));
        };
        e.StanySAP = [this](qint32) { wywolania << QStringLiteral("stany"); return 0; };
        // The code returned is the export's result: 0 is success, while 5 makes the step fail and
        // show a box ending in that number.
        e.PlikD5 = [this](qint32) { wywolania << QStringLiteral("D5"); return bladD5; };
        e.EksportCDN = [this](const QString &nr, const QDateTime &, const QDateTime &) { wywolania << QStringLiteral("CDN ") + nr; };
        e.FormExp = [this](const QDateTime &, const QDateTime &) { wywolania << QStringLiteral("PIRUM"); };
        // Notes only the start of the range and the file name, and hands back the end of the range
        // it was given.
        e.Tessel = [this](const QDateTime &od, const QDateTime &do_, const QString &, const QString &plik) {
            wywolania << QStringLiteral("Tessel %1 ").arg(od.toString(kF)) + plik;
            return do_;
        };
        e.Kopia = [this] { wywolania << QStringLiteral("kopia"); };
    }
    void TearDown() override
    {
        // The lambdas hold this fixture's pointer, so the table is emptied before the fixture goes
        // away. The config works on a session of the test database and is released before the base
        // class closes it.
        EksportyPoD5() = {};
        config.reset();
        StationDatabaseTest::TearDown();
    }
    // The controller's environment on this station, as user 7 with every right.
    TcRaportD5Env srodowisko()
    {
        // The environment takes plain pointers to the fixture's clock, registry and config, so it
        // may be used only while the fixture lives.
        TcRaportD5Env env;
        env.db = db();
        env.clock = &clock;
        env.global = global.get();
        env.config = config.get();
        env.uzytkownikID = 7;
        env.prawa36 = 0xff;
        return env;
    }
    // One report made and approved at 'teraz'; the boxes it showed.
    QStringList raport(const QDateTime &teraz)
    {
        // The clock is set first because the closing reading below is stamped with its time.
        // Successive calls in a test pass later and later times, so the readings follow each other
        // as on a real station.
        clock.setNow(teraz);
        TcRaportD5Env env = srodowisko();
        env.fiskServer = fisk;
        // Waiting only adds up the milliseconds asked for, so the 120 s limit of the fiscal task
        // is reached at once and its length can be checked exactly.
        env.czekaj = [this](int ms) { czekano += ms; };
        // Stands in for the reading that closes the day: a header and one tank row under the next
        // id. As odczyt starts at 1, the row from SetUp, the first report closes with reading 2.
        env.odczytZamykajacy = [this](bool) {
            const qint32 id = ++odczyt;
            exec(QStringLiteral("insert into naglodczyty (id, data) values (%1, timestamp '%2');"
                                "insert into odczytyzbiorniki (id, odczytid, poztowid) values (%1, %1, 10);")
                     .arg(id)
                     .arg(clock.now().toString(kF)));
            return id;
        };
        auto okna = std::make_unique<KrokiOkna>();
        // The controller takes over the windows, so a reference is kept to read the boxes
        // afterwards; it is valid as long as k exists. The EXPECT below is needed because gtest's
        // ASSERT cannot be used in a function that returns a value.
        KrokiOkna &o = *okna;
        TcRaportD5 k(env, std::move(okna));
        EXPECT_TRUE(k.Run(1));
        k.ZakonczRaport(1);
        return o.teksty;
    }
    // The content of the event file, or "none" if it cannot be opened, so that a missing file and
    // an empty one compare differently.
    QString ready() const
    {
        QFile f(katalog.filePath(QStringLiteral("ready.eve")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("none");
    }

    // Used both for the timestamps in SQL and for the times in the notes, so the expected strings
    // in the tests depend on it.
    const QString kF = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    ManualClock clock;
    std::unique_ptr<TRegAccess> global;
    OldObjectPtr<TConfigFile> config;
    QTemporaryDir katalog;
    QStringList wywolania;
    int bladD5 = 0;
    // Id of the last reading in the database.
    qint32 odczyt = 1;
    // Makes the server for the next report; it stays empty except in the test of the fiscal
    // printer.
    std::function<std::unique_ptr<IFiskServer>()> fisk;
    qint64 czekano = 0;
};

// The report task of a fiscal printer that answers the task's states in turn
// (the last one repeats).
struct RaportFiskalny
{
    // The id handed out for the task; 0 means that the server refused it.
    qint32 zadanie = 1;
    QList<qint32> stany;
    qint32 kod = 0;
    QString tekst;
    int pytania = 0;
    bool zwolnione = false;
    // Called at the first poll, before the state is returned, so a test can look at the database
    // at that very moment.
    std::function<void()> przyPierwszym;
};

// The controller receives the server as a unique_ptr and owns it, so the script and the counters
// live outside in a RaportFiskalny that the test can still read after the report. The receipt
// methods are stubs that report failure or nothing; only the report task is played out.
class FakeFiskServer : public IFiskServer
{
public:
    FakeFiskServer(RaportFiskalny &r, QStringList &wywolania) : m_r(r), m_w(wywolania) {}
    qint32 OpenJob(qint32, const TFiskCustomer *) override { return 0; }
    void SetJobText(qint32, const QString &) override {}
    void AddReceiptLine(qint32, const TFiskReceiptLine &) override {}
    void CloseReceipt(qint32, const Currency &) override {}
    qint32 JobState(qint32) override { return FiskStanBlad; }
    qint32 JobResult(qint32) override { return -1; }
    QString JobError(qint32) override { return {}; }
    void ReleaseJob(qint32) override {}
    qint32 CardConfirmation(qint32, const TFiskCardConfirmation &) override { return -1; }
    QString ErrorText(qint32) override { return {}; }
    qint32 StartReportTask() override
    {
        m_w << QStringLiteral("fisk");
        return m_r.zadanie;
    }
    qint32 ReportTaskState(qint32) override
    {
        // The counter goes up before the lookup, so poll 1 reads entry 0. The index stops at the
        // last entry: {1, 1, done} ends at poll 3, while {1} answers 1 for as long as it is asked.
        if (m_r.pytania++ == 0 && m_r.przyPierwszym)
            m_r.przyPierwszym();
        return m_r.stany.value(std::min<qsizetype>(m_r.pytania - 1, m_r.stany.size() - 1));
    }
    qint32 ReportTaskErrorCode(qint32) override { return m_r.kod; }
    QString ReportTaskErrorText(qint32) override { return m_r.tekst; }
    void ReleaseReportTask(qint32) override { m_r.zwolnione = true; }

private:
    RaportFiskalny &m_r;
    QStringList &m_w;
};

} // namespace

// The first report: none of the fuel company's files, no backup; the
// sectioned export from the previous report's end, named by the branch code.
// Later ones: the SAP files (the stock file on a month's last day only), the
// .D5 file with its event file, the backup; a failed .D5 file leaves no event
// file and stops nothing after it.
TEST_F(KrokiPoD5Test, StepsAfterApprovalReachTheirExports)
{
    global->WriteBool(QStringLiteral("Redu3"), QStringLiteral("AutoExportOn"), true);
    // The code 0042 opens the name of the sectioned export's file, followed by the start of its
    // range.
    global->WriteString(QStringLiteral("Redu3\\Oddzial"), QStringLiteral("Kod"), QStringLiteral("0042"));
    global->WriteBool(QStringLiteral("TERVIK"), QStringLiteral("Wlaczony"), true);
    EXPECT_EQ(raport(QDateTime(QDate(2024, 5, 31), QTime(23, 0))), QStringList());
    EXPECT_EQ(wywolania, (QStringList{QStringLiteral("CDN 0000"),
                                      QStringLiteral("Tessel 2024-05-31 22:00:05 0042_2024-05-31_22-00-05.txt")}));
    EXPECT_EQ(ready(), QStringLiteral("none"));
    // The time kept for the next export is the moment of this report, written with dots in the
    // shape that DataEksportuRedu3 accepts.
    EXPECT_EQ(global->ReadString(QStringLiteral("Redu3"), QStringLiteral("AutoDataExportu"), QString()),
              QStringLiteral("2024.05.31 23:00:00"));

    struct Case
    {
        QDateTime teraz;
        int bladD5;
        bool stany;
        const char *ready;
        int bledy; // boxes shown
    };
    // The dates carry the rule for the stock file: 29 June is not the last day of its month, 30
    // June is, and 1 July is not. The cases run in order on one database, each report following on
    // from the one before.
    const Case cases[] = {
        {QDateTime(QDate(2024, 6, 29), QTime(22, 0)), 0, false, "Transmisja\r\n", 0},
        {QDateTime(QDate(2024, 6, 30), QTime(22, 0)), 0, true, "Transmisja\r\n", 0},
        {QDateTime(QDate(2024, 7, 1), QTime(22, 0)), 5, false, "none", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.teraz.toString(kF).toStdString());
        // Notes and event file of the case before are removed, or they would pass for results of
        // this one.
        wywolania.clear();
        QFile::remove(katalog.filePath(QStringLiteral("ready.eve")));
        bladD5 = c.bladD5;
        const QStringList teksty = raport(c.teraz);
        EXPECT_EQ(teksty.size(), c.bledy) << teksty.join(QStringLiteral("|")).toStdString();
        if (c.bledy) {
            EXPECT_EQ(teksty.value(0), QStringLiteral("Wyjątek podczas tworzenia pliku eksportu D5 5"));
        }
        // The note starts with the export flag and the forced flag, so this asks for exactly one
        // SAP export that was requested and not forced. filter() matches part of an entry, whereas
        // contains() below compares whole entries.
        EXPECT_EQ(wywolania.filter(QStringLiteral("SAP 1 0 ")).size(), 1) << wywolania.join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(wywolania.contains(QStringLiteral("stany")), c.stany);
        EXPECT_TRUE(wywolania.contains(QStringLiteral("D5")));
        EXPECT_TRUE(wywolania.contains(QStringLiteral("kopia")));
        EXPECT_EQ(wywolania.filter(QStringLiteral("Tessel ")).size(), 1) << "after a failed .D5 too";
        EXPECT_EQ(ready(), QString::fromLatin1(c.ready));
    }
    // Over all four reports the only step not in state 1 (done) is step 7 in state 2 (failed),
    // left by the .D5 file of 1 July.
    EXPECT_EQ(rows("select krok, stan from zadaniapod5 where stan <> 1 order by id"), "7 2");
}

// The event folder as the Windows programs store it lands under this
// machine's installation root.
TEST_F(KrokiPoD5Test, TheEventFileGoesToTheMappedWindowsFolder)
{
    ScopedInstallation instalacja;
    // The target folder is made beforehand under the installation root; C:\VASK in the setting
    // below is the part replaced by that root.
    ASSERT_TRUE(QDir(instalacja.root()).mkpath(QStringLiteral("SAP/EVE")));
    config->WriteStr(QStringLiteral("SAP"), QStringLiteral("SAPEventDir"), QStringLiteral("C:\\VASK\\SAP\\EVE"));
    // The first report writes no event file, so a second one is needed to get it.
    raport(QDateTime(QDate(2024, 5, 31), QTime(23, 0)));
    raport(QDateTime(QDate(2024, 6, 29), QTime(22, 0)));
    QFile f(instalacja.root() + QStringLiteral("/SAP/EVE/ready.eve"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << QDir(instalacja.root() + QStringLiteral("/SAP/EVE")).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(f.readAll(), QByteArray("Transmisja\r\n"));
    // On systems where a backslash is an ordinary character, an unmapped path would create a file
    // in the current folder with the whole Windows path as its name; the leading wildcard would
    // find it.
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("*ready.eve")}).isEmpty());
}

// Steps left waiting by a run that ended are finished by the next one that
// takes the lock, even one that then does nothing else; an export that is not
// part of the program marks its step failed without a box.
TEST_F(KrokiPoD5Test, WaitingStepsFinishedByTheNextRun)
{
    // Two steps wait in state 0 and one is already done. Step 8 carries its report number and
    // range in the arguments, so it can be finished without the run that created it.
    exec(QStringLiteral("insert into zadaniapod5 (rapid, krok, stan, argumenty) values "
                        "(9, 8, 0, '{\"numer\":\"3/0000/24\",\"od\":\"2024-05-30 22:00:00\",\"do\":\"2024-05-31 22:00:00\"}'), "
                        "(9, 15, 0, '{}'), (9, 12, 1, '{}')"));
    // An empty function is how an export that the program does not have is represented.
    EksportyPoD5().Kopia = nullptr;
    TcRaportD5Env env;
    env.db = db();
    env.clock = &clock;
    env.global = global.get();
    env.uzytkownikID = 7;
    env.prawa36 = 0xff;
    auto okna = std::make_unique<KrokiOkna>();
    KrokiOkna &o = *okna;
    TcRaportD5 k(env, std::move(okna));
    EXPECT_FALSE(k.Run(8)); // answered no: nothing deleted
    EXPECT_EQ(wywolania, QStringList{QStringLiteral("CDN 3/0000/24")});
    EXPECT_TRUE(o.teksty.isEmpty()) << o.teksty.join(QStringLiteral("|")).toStdString();
    // Step 8 is done and step 15 failed with its reason, both with a time of execution. Step 12
    // was done before and still has no time, which shows that it was not run again.
    EXPECT_EQ(rows("select krok, stan, coalesce(blad, '-'), czaswykonania is not null from zadaniapod5 order by id"),
              "8 1 - true | 15 2 Eksport niedostępny w tej wersji programu true | 12 1 - false");
}

// With Siec\StacjaKonf\Litwa an approved report starts the fiscal printer's
// report task after the exports before the printout and before those after
// it; the step counts done once the server took the task (a second run would
// print a second report), its error shown; a task that never ends is given
// up after 120 s; no server or a refused task fails the step.
TEST_F(KrokiPoD5Test, FiscalPrinterReportTask)
{
    global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Litwa"), true);
    global->WriteBool(QStringLiteral("TERVIK"), QStringLiteral("Wlaczony"), true);
    global->WriteBool(QStringLiteral("Redu3"), QStringLiteral("AutoExportOn"), true);
    struct Case
    {
        const char *nazwa;
        bool serwer;
        qint32 zadanie;
        QList<qint32> stany;
        qint32 kod;
        const char *tekst;
        const char *okno;     // the box shown, "" none
        const char *wiersz;   // the step's row: state and note
        int pytania;
        qint64 czekano;
    };
    // The waits are 1000 ms once there is a server, 20 ms between polls and 3000 ms after a task
    // that was taken. Three polls have two gaps, giving 1000 + 40 + 3000 = 4040. A task that never
    // ends uses 120000 / 20 = 6000 gaps and so 6001 polls. A refused task costs only the first
    // 1000, and without a server nothing is waited for and the reason is found in the row alone,
    // with no box.
    const Case cases[] = {
        {"done", true, 5, {1, 1, FiskStanZakonczony}, 0, "", "", "1 -", 3, 1000 + 2 * 20 + 3000},
        {"failed", true, 5, {1, FiskStanBlad}, 7, "Brak papieru", "Brak papieru", "1 Brak papieru", 2, 1000 + 20 + 3000},
        {"never ends", true, 5, {1}, 0, "", "Drukarka fiskalna nie zakończyła raportu w ciągu 120 s",
         "1 Drukarka fiskalna nie zakończyła raportu w ciągu 120 s", 6001, 1000 + 120000 + 3000},
        {"refused", true, 0, {}, 0, "", "Serwer drukarki fiskalnej nie przyjął raportu",
         "2 Serwer drukarki fiskalnej nie przyjął raportu", 0, 1000},
        {"no server", false, 0, {}, 0, "", "", "2 Brak serwera drukarki fiskalnej", 0, 0},
    };
    QDate dzien(2024, 6, 10);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        RaportFiskalny r;
        r.zadanie = c.zadanie;
        r.stany = c.stany;
        r.kod = c.kod;
        r.tekst = QString::fromUtf8(c.tekst);
        std::string stanPrzyPierwszym;
        // Reads the newest step 10 row while the task is still being polled, to prove that the
        // step was stored as done before the outcome was known.
        r.przyPierwszym = [&] { stanPrzyPierwszym = rows("select stan from zadaniapod5 where krok = 10 order by id desc limit 1"); };
        // The lambda refers to this turn's r and c, so it is set anew in each turn before raport()
        // uses it.
        fisk = [&]() -> std::unique_ptr<IFiskServer> {
            return c.serwer ? std::make_unique<FakeFiskServer>(r, wywolania) : nullptr;
        };
        wywolania.clear();
        czekano = 0;
        // Each case gets a day of its own, from 11 to 15 June, because the reports pile up in one
        // database.
        dzien = dzien.addDays(1);
        const QStringList teksty = raport(QDateTime(dzien, QTime(22, 0)));
        const QString okno = QString::fromUtf8(c.okno);
        EXPECT_EQ(teksty, okno.isEmpty() ? QStringList() : QStringList{okno});
        // Rows of earlier cases remain, so the newest one is taken; nullif makes an empty note and
        // a missing one both read "-".
        EXPECT_EQ(rows("select stan || ' ' || coalesce(nullif(blad, ''), '-') from zadaniapod5 where krok = 10 "
                       "order by id desc limit 1"),
                  c.wiersz);
        EXPECT_EQ(r.pytania, c.pytania);
        EXPECT_EQ(czekano, c.czekano);
        // A task that was taken must be released however it ended, also when it was given up; a
        // refused one has nothing to release.
        EXPECT_EQ(r.zwolnione, c.zadanie != 0);
        if (c.pytania > 0) {
            EXPECT_EQ(stanPrzyPierwszym, "1") << "done before the first poll";
        }
        // Position of the first note that begins with the given text, or -1 if there is none.
        auto gdzie = [this](const char *poczatek) {
            for (qsizetype i = 0; i < wywolania.size(); ++i)
                if (wywolania[i].startsWith(QLatin1String(poczatek)))
                    return int(i);
            return -1;
        };
        const int cdn = gdzie("CDN "), f = gdzie("fisk"), tessel = gdzie("Tessel ");
        // The fake notes "fisk" before it answers, so a refused task counts as an attempt too.
        EXPECT_EQ(f >= 0, c.serwer);
        if (c.serwer) {
            EXPECT_LT(cdn, f) << wywolania.join(QStringLiteral("|")).toStdString();
            EXPECT_LT(f, tessel) << wywolania.join(QStringLiteral("|")).toStdString();
        }
    }
}

// A summary printed at an agency station ("approve and print") leaves its
// .D5 file and event file before it is discarded; printed only, at another
// station, or without the export nothing is written.
TEST_F(KrokiPoD5Test, SummaryPrintedAtAnAgencyStationLeavesItsD5File)
{
    // Two ordinary reports give the summary a range to cover; their lowest and highest ids are its
    // ends.
    raport(QDateTime(QDate(2024, 6, 1), QTime(22, 0)));
    raport(QDateTime(QDate(2024, 6, 2), QTime(22, 0)));
    const qint32 pierwszy = qint32(std::stoi(rows("select min(id) from naglrapd5")));
    const qint32 ostatni = qint32(std::stoi(rows("select max(id) from naglrapd5")));
    struct Case
    {
        const char *nazwa;
        int akcja;
        int rodzajStacji;
        bool eksport;
        bool plik;
    };
    // Action 2 approves and prints, 4 only prints; station kind 0 is the agency station. Only the
    // first case meets all three conditions, and each of the others breaks exactly one of them.
    const Case cases[] = {
        {"approve and print", 2, 0, true, true},
        {"print only", 4, 0, true, false},
        {"not an agency station", 2, 1, true, false},
        {"no export", 2, 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        wywolania.clear();
        QFile::remove(katalog.filePath(QStringLiteral("ready.eve")));
        // Nothing puts the export back within the loop, so this case has to stay the last one.
        if (!c.eksport)
            EksportyPoD5().PlikD5 = nullptr;
        // The controller asks its windows for the summary, and this window answers by calling back
        // into the controller with the range, as the dialog would after the user's choice.
        struct Okna : KrokiOkna
        {
            bool RaportZbiorczy() override { return ctrl->GenerujZbiorczy(od, do_); }
            TcRaportD5 *ctrl = nullptr;
            qint32 od = 0, do_ = 0;
        };
        TcRaportD5Env env = srodowisko();
        env.rodzajStacji = c.rodzajStacji;
        auto okna = std::make_unique<Okna>();
        Okna &o = *okna;
        TcRaportD5 k(env, std::move(okna));
        // The controller needs the windows to be constructed and the windows need the controller,
        // so the pointer is filled in afterwards. It must be set before Run(4), which leads to
        // RaportZbiorczy.
        o.ctrl = &k;
        o.od = pierwszy;
        o.do_ = ostatni;
        ASSERT_TRUE(k.Run(4));
        k.ZakonczRaport(c.akcja);
        EXPECT_EQ(wywolania.contains(QStringLiteral("D5")), c.plik) << wywolania.join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(ready(), c.plik ? QStringLiteral("Transmisja\r\n") : QStringLiteral("none"));
        EXPECT_EQ(rows("select count(*) from naglrapd5 where typrap = 2"), "0") << "discarded whatever the action";
    }
}

// Only a dotted year-month-day with a time is read. An empty text, dashes, a day-first date
// without time and month 13 each give an invalid QDateTime, not a guessed one.
TEST(DataEksportuRedu3Test, FixedShapeOnly)
{
    EXPECT_EQ(DataEksportuRedu3(QStringLiteral("2024.05.31 22:00:05")), QDateTime(QDate(2024, 5, 31), QTime(22, 0, 5)));
    for (const char *zla : {"", "2024-05-31 22:00:05", "31.05.2024", "2024.13.01 00:00:00"})
        EXPECT_FALSE(DataEksportuRedu3(QString::fromLatin1(zla)).isValid()) << zla;
}

} // namespace vask::test
