/*
 * Drives TFCPivoraTerm in three ways: with no transport, to read back the lines it builds; through
 * ProcessReceived, to hand it an answer directly; and over the harness's transport, where a
 * responder picks the simulator's answer from the request's FH line. Over the transport,
 * NewTransaction begins a message, further calls fill and send it, and WaitForStatus serves events
 * until an answer is taken or the wait ends. The voucher counter and the queue of unsent messages
 * are read back from the database. The last fixture checks the process-wide terminal, the registry
 * defaults and the promotion vocabulary instead.
 */
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "devices/fiscal/forcom/dmsqueueaccess.h"
#include "devices/fiscal/forcom/fcpivoraterm.h"
#include "devices/fiscal/forcom/promoxml.h"

#include "forcomharness.h"
#include "workstationsettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>

#include <memory>

namespace vask::devices {
namespace {

using test::ForComHarness;
using vask::test::ForComSimulator;

// QList::value gives an empty item past the end, so a missing line fails its comparison instead of
// stopping the run.
std::string line(const TFCEDorvaneTerm &term, int index)
{
    return term.LinesSend().value(index).toStdString();
}

// Minute 7 and second 9 have one digit each, so the expected 140709 also shows the padding with
// zeros.
const QDateTime kParagon(QDate(2024, 3, 5), QTime(14, 7, 9));
const QDateTime kZmiana(QDate(2024, 3, 5), QTime(6, 0));

// The messages' lines, built without a transport: no CA line then.
TEST(PivoraTermTest, TheCardInformationWritesItsAmountsWithAPointWhateverTheLocale)
{
    // A default-constructed QLocale is the current default. It is kept to be put back at the end,
    // because the default is shared by the whole process and would reach the tests that run later.
    const QLocale before;
    // Polish writes a decimal comma: an amount formatted through the default locale would come out
    // as 1234,56 and fail the DH line below.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    vask::test::ManualClock clock;
    TdmSQueueAccess queue;
    TFCPivoraTerm term(clock, &queue);
    term.ZapisywacLogi = false;
    EXPECT_FALSE(term.CzyObliczacCRCOdebranychPaczek);
    EXPECT_EQ(term.GetQueueKind(), 1);
    EXPECT_EQ(term.GetFileNameLog(), QStringLiteral("Terminal_Pivora.log"));
    // Neither text fits its field as given: the DH line carries 001ABC cut to 001, and 12 filled
    // up to 0012.
    term.Stanowisko = {QStringLiteral("001ABC"), QStringLiteral("12")};
    // The header alone makes three lines, FH, DH and KH. Its 123456 hundredths are written as
    // 1234.56, with no thousands separator.
    ASSERT_TRUE(term.Pivora_KINF_Header(12, Currency::fromHundredths(123456), kParagon, kZmiana,
                                        QStringLiteral("7001234567890")));
    // The decimals depend on the field, not on the value: 1.2345 goes out with eight of them, as
    // 1.23450000.
    ASSERT_TRUE(term.Pivora_KINF_PozTow(*Currency::fromDecimalString(QStringLiteral("1.2345")), QStringLiteral("A"),
                                        QStringLiteral("TOW\t1")));
    // The 12 leaves only its first character, 1, in the PH line. Of the two amounts, 3.50 keeps
    // two decimals and 1.5 gets three, as 1.500.
    ASSERT_TRUE(term.Pivora_KINF_Premia(QStringLiteral("P1"), 12, QStringLiteral("5"), QStringLiteral("2"),
                                        Currency::fromHundredths(350), QStringLiteral("1"),
                                        *Currency::fromDecimalString(QStringLiteral("1.5")), QStringLiteral("B7")));
    EXPECT_FALSE(term.Pivora_KINF_RUN()) << "no transport";
    EXPECT_EQ(term.Status(), ForComStatus::NoTransport);
    // The failed run leaves the built lines in place, which is what lets them be read here: three
    // from the header, one item and one bonus.
    ASSERT_EQ(term.LinesSend().size(), 5);
    EXPECT_EQ(line(term, 0), "FH\t5\n");
    EXPECT_EQ(line(term, 1), "DH\t001\t0012\t12\t20240305\t140709\t1\t1234.56\t0\t20240305\n");
    EXPECT_EQ(line(term, 2), "KH\t7001234567890\n");
    // A tab of a passed-through text would start a field of its own.
    EXPECT_EQ(line(term, 3), "JH\t1.23450000\tA\tTOW 1\n");
    EXPECT_EQ(line(term, 4), "PH\tP1\t1\t5\t2\t3.50\t1\t1.500\tB7\n");
    QLocale::setDefault(before);
}

// Joins every log file whose name begins with Terminal_Pivora, so text is found whichever of them
// it went to. A file that does not open is left out, and with no files the result is empty.
// Callers compare counts from before and after, since the folder may already hold text.
QString pivoraLog()
{
    QString text;
    for (const QFileInfo &fi : QDir(GetLogFolder()).entryInfoList({QStringLiteral("Terminal_Pivora*.log")}, QDir::Files)) {
        QFile f(fi.filePath());
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(f.readAll());
    }
    return text;
}

TEST(PivoraTermTest, AWrongCrcIsTakenAndOnlyLogged)
{
    vask::test::ManualClock clock;
    TdmSQueueAccess queue;
    const QString mark = QStringLiteral(" CRC niezgodne");
    // Taken before the terminal exists, so that marks left by earlier runs are not counted as this
    // test's.
    const qsizetype before = pivoraLog().count(mark);
    {
        // ZapisywacLogi is left alone here, unlike in the other tests, because the log is what
        // this one reads. The block ends the terminal's life before the file is read again.
        TFCPivoraTerm term(clock, &queue);
        // Nothing was sent, so the state of a terminal waiting for its answer is set by hand; the
        // first answer's final status is replaced by it again before the second.
        term.SetStatus(ForComStatus::Busy);
        EXPECT_TRUE(term.ProcessReceived(ForComSimulator::withCrc("FH\t103\n")));
        EXPECT_EQ(term.Status(), kPivoraStatusAnswer | ForComStatus::Accepted);
        term.SetStatus(ForComStatus::Busy);
        // The CA line is written by hand instead of by withCrc and does not match the text. The
        // status still ends exactly as for the matching answer, and only the log tells the two
        // apart.
        EXPECT_TRUE(term.ProcessReceived("FH\t103\nCA\t1234\n"));
        EXPECT_EQ(term.Status(), kPivoraStatusAnswer | ForComStatus::Accepted);
    }
    EXPECT_EQ(pivoraLog().count(mark), before + 1) << "only the wrong one";
}

// The terminal gets plain pointers to the queue, the settings and, after connect(), the transport.
// It is therefore made last and destroyed first.
class PivoraSettingsTest : public vask::test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        // The base comes first: db() and the local settings used below are ready only after it.
        WorkstationSettingsTest::SetUp();
        queue = std::make_unique<TdmSQueueAccess>(db());
        term = std::make_unique<TFCPivoraTerm>(h.clock, queue.get());
        term->ZapisywacLogi = false;
        term->Ustawienia = local.get();
        term->Stanowisko = {QStringLiteral("001"), QStringLiteral("12")};
    }
    void TearDown() override
    {
        // Dropped before the base's TearDown, while the settings it points to still exist.
        term.reset();
        WorkstationSettingsTest::TearDown();
    }
    // One row for each queued message, in the order of queueing. The 'escape' form leaves tabs and
    // line ends of plain ASCII text as they are, so a stored buffer can be compared directly with
    // Lines().
    std::string queued() { return rows("select qtype, qkind, info, encode(sendbuffer, 'escape') from sendqueue order by id"); }
    // Kept out of SetUp so that a test calling ProcessReceived directly runs with no transport at
    // all.
    void connect() { term->SetTermTrans(&h.transport); }

    // Builds and sends one whole voucher message. Only the result of the run is returned; what the
    // calls before it built is checked on the lines the simulator received.
    bool voucher()
    {
        term->NewTransaction();
        term->PivoraBon_INF_Header(12, Currency::fromHundredths(5000), kParagon, kZmiana);
        term->PivoraBon_INF_Bon(Currency::fromHundredths(1000), QDate(2024, 3, 5), QDate(2024, 4, 5));
        // The percent signs show that the name is treated as data and not as a format: the TH line
        // must carry KAWA%s%d unchanged. The empty Currency goes out as 0.000, the quantity 2 as
        // 2.000 and 1099 hundredths as 10.99.
        term->PivoraBon_INF_PozTow(QStringLiteral("P1"), 3, QStringLiteral("5"), QStringLiteral("2"),
                                   Currency::fromHundredths(100), QStringLiteral("1"), Currency(),
                                   QStringLiteral("B7"), QStringLiteral("KAWA%s%d"), Currency::fromInt(2),
                                   Currency::fromHundredths(1099));
        return term->PivoraBon_INF_RUN();
    }

    // Declared first and so destroyed last: the clock and the transport outlive the queue and the
    // terminal that use them.
    ForComHarness h;
    std::unique_ptr<TdmSQueueAccess> queue;
    std::unique_ptr<TFCPivoraTerm> term;
};

TEST_F(PivoraSettingsTest, TheVoucherCarriesTheCurrentNumberAndTheCancellationNineteenCharacters)
{
    // Stored before the voucher is built, because no call passes the number: the BH line takes it
    // from this setting.
    local->WriteString(QStringLiteral("FORCOM\\Pivora"), QStringLiteral("keyAktualnyNumerBonu"), QStringLiteral("B-000123"));
    QList<QByteArray> requests;
    // Chooses the answer by the FH line, 2 for the voucher and 3 for the cancellation. An empty
    // list means that the simulator stays silent.
    h.sim.setResponder([&requests](const QByteArray &req) -> QList<QByteArray> {
        requests.append(req);
        if (req.startsWith("FH\t2\n"))
            return {ForComSimulator::withCrc("FH\t102\nLB\t0\t17\n")};
        if (req.startsWith("FH\t3\n"))
            return {"FH\t103\nCA\tFFFF\n"}; // a wrong CRC: taken all the same, only logged
        return {};
    });
    connect();
    ASSERT_TRUE(voucher());
    EXPECT_EQ(term->WaitForStatus(kPivoraStatusAnswer, true), kPivoraStatusAnswer | ForComStatus::Accepted);
    ASSERT_EQ(requests.size(), 1);
    const QList<QByteArray> lines = requests[0].split('\n');
    // Six lines, FH, DH, BH, PH, TH and CA, and the empty piece that split leaves after the last
    // line end.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "FH\t2");
    EXPECT_EQ(lines[1], "DH\t001\t0012\t12\t20240305\t140709\t1\t50.00\t0\t20240305");
    EXPECT_EQ(lines[2], "BH\tB-000123\t10.00\t20240305\t20240405");
    EXPECT_EQ(lines[3], "PH\tP1\t3\t5\t2\t1.00\t1\t0.000\tB7");
    EXPECT_EQ(lines[4], "TH\tKAWA%s%d\t2.000\t10.99");
    EXPECT_TRUE(lines[5].startsWith("CA\t"));
    // The answer's LB line holds 0 and 17: with 0 in the first field the 17 is not taken over as a
    // new counter.
    EXPECT_FALSE(term->ResultBon.ZmianaLicznika);
    EXPECT_EQ(stored("FORCOM\\Pivora", "keyAktualnyNumerLicznikaBonu"), QStringLiteral("<none>"))
        << "no change, nothing stored";

    term->NewTransaction();
    // Of these twenty-five characters the first nineteen go out, 1234567890123456789.
    ASSERT_TRUE(term->PivoraBon_Anuluj_INF(QStringLiteral("1234567890123456789012345")));
    EXPECT_EQ(term->WaitForStatus(kPivoraStatusAnswer, true), kPivoraStatusAnswer | ForComStatus::Accepted);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[1].startsWith("FH\t3\nEH\t1234567890123456789\nCA\t")) << requests[1].toStdString();

    // No server: the voucher waits in the queue, the cancellation is lost.
    h.transport.TCPIPInfo.Port = 1;
    // A changed port matters only when connecting, so the open connection is dropped too;
    // otherwise the next message would still reach the simulator.
    h.transport.Disconnect();
    EXPECT_FALSE(voucher());
    EXPECT_EQ(term->Status(), ForComStatus::NoConnection);
    term->NewTransaction();
    EXPECT_FALSE(term->PivoraBon_Anuluj_INF(QStringLiteral("1234")));
    // Both failed sends have run by now, yet there is a single row, and its BH line shows that it
    // is the voucher's.
    EXPECT_EQ(rows("select qtype, qkind, position('BH\tB-000123\t' in encode(sendbuffer, 'escape')) > 0 from sendqueue"),
              "1 1 true");
}

TEST_F(PivoraSettingsTest, TheVoucherCounterIsStoredBelow1000AndAnUnreadableFieldIsNotTaken)
{
    // The cases share one terminal and one stored counter, so their order matters: the 17 stored
    // by the third is what the four after it must leave alone. 999 is stored as it is, while 1000
    // starts again at 0. An answer with 0 in the first field, or with no LB line, is taken without
    // storing anything.
    const struct
    {
        const char *answer;
        bool taken;
        const char *stored;
    } cases[] = {
        {"FH\t102\nLB\t1\t999\n", true, "999"},
        {"FH\t102\nLB\t1\t1000\n", true, "0"},
        {"FH\t102\nLB\t1\t17\n", true, "17"},
        {"FH\t102\nLB\t0\t55\n", true, "17"},
        {"FH\t102\nLB\t1\tdużo\n", false, "17"},
        {"FH\t102\n", true, "17"},
        {"FH\t104\nLB\t1\t5\n", false, "17"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The case before may have left a final status, so each one begins again as a terminal
        // waiting for an answer.
        term->SetStatus(ForComStatus::Busy);
        EXPECT_EQ(term->ProcessReceived(ForComSimulator::withCrc(c.answer)), c.taken);
        // Only the answer bit is tested, which leaves open what else the status of a refused
        // answer holds.
        EXPECT_EQ((term->Status() & kPivoraStatusAnswer) != 0, c.taken);
        EXPECT_EQ(stored("FORCOM\\Pivora", "keyAktualnyNumerLicznikaBonu"), QLatin1String(c.stored));
    }
}

TEST_F(PivoraSettingsTest, ACardTransactionNotRegisteredIsQueuedAndStillTaken)
{
    // The simulator answers on its own thread, perhaps still to a repeated
    // request while the test sets the next answer, or after the test's body
    // has ended: the line is shared under a lock, and the responder holds it.
    struct Line
    {
        QMutex lock;
        // The last field is the registration flag: 0 leaves StatusWyslaniaOK false, and the later
        // rounds send 1.
        QByteArray third = "SK\t125.50\t3.25\t0\n";
    };
    // The responder captures a copy of this pointer, so the line stays alive for as long as the
    // simulator can still call it.
    const auto shared = std::make_shared<Line>();
    const auto answer = [shared](const QByteArray &text) {
        const QMutexLocker locked(&shared->lock);
        shared->third = text;
    };
    h.sim.setResponder([shared](const QByteArray &req) -> QList<QByteArray> {
        if (!req.startsWith("FH\t5\n"))
            return {};
        const QMutexLocker locked(&shared->lock);
        // The card number has twenty-four digits, of which the result keeps the first twenty:
        // 70012345678901234567.
        return {ForComSimulator::withCrc("FH\t105\nNK\t700123456789012345678901\n" + shared->third)};
    });
    connect();
    const auto send = [this] {
        term->NewTransaction();
        term->Pivora_KINF_Header(12, Currency::fromHundredths(5000), kParagon, kZmiana, QStringLiteral("7001"));
        term->Pivora_KINF_PozTow(Currency::fromHundredths(5000), QStringLiteral("A"), QStringLiteral("T1"));
        return term->Pivora_KINF_RUN();
    };
    ASSERT_TRUE(send());
    EXPECT_EQ(term->WaitForStatus(kPivoraStatusAnswer, true), kPivoraStatusAnswer | ForComStatus::Accepted);
    EXPECT_EQ(term->ResultTrans.NrKartyKlienta, QStringLiteral("70012345678901234567"));
    EXPECT_EQ(term->ResultTrans.StanKonta, Currency::fromHundredths(12550));
    EXPECT_EQ(term->ResultTrans.PrzyznanaPremia, Currency::fromHundredths(325));
    EXPECT_FALSE(term->ResultTrans.StatusWyslaniaOK);
    // The answer was accepted, but its flag was 0, so the whole message is queued under the
    // transport's FileInfo.Name. It is compared with Lines() before EndTransaction is called.
    EXPECT_EQ(queued(), QStringLiteral("1 1 %1 %2").arg(h.transport.FileInfo.Name, QString::fromLatin1(term->Lines())).toStdString());
    term->EndTransaction();

    // Emptied so that the next check sees only what the second round queues, which must be
    // nothing.
    exec(QStringLiteral("delete from sendqueue"));
    answer("SK\t125.50\t3.25\t1\n");
    ASSERT_TRUE(send());
    EXPECT_EQ(term->WaitForStatus(kPivoraStatusAnswer, true), kPivoraStatusAnswer | ForComStatus::Accepted);
    EXPECT_TRUE(term->ResultTrans.StatusWyslaniaOK);
    EXPECT_EQ(queued(), "");

    // A balance that does not convert: not taken, the wait runs to its end.
    answer("SK\t125,50\t3.25\t1\n");
    // Each wait now costs another 1000 ms of the manual clock, so the time-out is reached quickly.
    // The earlier rounds ran without this extra step because their answers had to arrive first.
    h.stepMs = 1000;
    ASSERT_TRUE(send());
    // WaitMask is added because this wait has to end on NoAnswer, a status without the answer bit.
    EXPECT_EQ(term->WaitForStatus(ForComStatus::WaitMask | kPivoraStatusAnswer, true), ForComStatus::NoAnswer);
    // The rounds before left 125.50 here, so an empty amount shows that the result was reset and
    // that nothing of the refused answer was kept.
    EXPECT_EQ(term->ResultTrans.StanKonta, Currency());
    EXPECT_EQ(rows("select qkind from sendqueue"), "1");
}

// The terminal, the registry access and the vocabulary belong to the whole process, so TearDown
// puts all three back for the tests that follow.
class InitPivoraTermTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), true));
        // Ownership passes to the global holder; reg() reaches the object from there and is valid
        // only until TearDown clears it.
        SetGlobalRegAccess(std::move(reg));
    }
    void TearDown() override
    {
        // The terminal goes first, while the registry access and the database are still there.
        DonePivoraTerm();
        SetExtendedPromoVocabulary(false);
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    TRegAccess &reg() { return *GlobalRegAccess(); }
};

TEST_F(InitPivoraTermTest, TheDefaultsAreWrittenAndAMissingWaitReadsAsFive)
{
    const QString s = QStringLiteral("FORCOM\\Pivora");
    // False because the run has only just written Plugged as false; with it off, no terminal is
    // made.
    EXPECT_FALSE(InitPivoraTerm());
    EXPECT_EQ(PivoraTerm(), nullptr);
    // In these four reads the fallback differs from the expected value, so only a value really
    // stored can pass.
    EXPECT_FALSE(reg().ReadBool(s, QStringLiteral("Plugged"), true));
    EXPECT_EQ(reg().ReadString(s, QStringLiteral("IP"), QString()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(reg().ReadInteger(s, QStringLiteral("Port"), 0), 1010);
    EXPECT_EQ(reg().ReadInteger(s, QStringLiteral("AutoConnectAfterSECS"), 0), 3);

    reg().WriteBool(s, QStringLiteral("Plugged"), true);
    reg().WriteInteger(s, QStringLiteral("Port"), 2021);
    // Deleted in the table itself, from under the Pivora key. The check that follows makes sure
    // that the registry access no longer sees the value either.
    exec(QStringLiteral("delete from rejestr where name = 'AutoConnectAfterSECS' and parentkeyid in "
                        "(select id from rejestr where name = 'Pivora')"));
    ASSERT_FALSE(reg().ValueExists(s, QStringLiteral("AutoConnectAfterSECS")));
    ASSERT_TRUE(InitPivoraTerm());
    TFCPivoraTerm *term = PivoraTerm();
    ASSERT_NE(term, nullptr);
    ASSERT_NE(term->TermTrans(), nullptr);
    EXPECT_EQ(term->TermTrans()->TCPIPInfo.Port, 2021);
    // 5 and not 3: the second run did not write the missing default back but used its own fallback
    // for reading.
    EXPECT_EQ(term->TermTrans()->TCPIPInfo.AutoConnectAfterSECS, 5);
    EXPECT_EQ(term->TermTrans()->WorkMode(), TEDorvaneWorkMode::TCP);
    // A repeated call keeps the existing object, so pointers obtained earlier remain valid.
    EXPECT_TRUE(InitPivoraTerm());
    EXPECT_EQ(PivoraTerm(), term);
}

TEST_F(InitPivoraTermTest, TheTransferDefaultsAreWrittenOnceAndImpMegaPromoSwitchesTheVocabulary)
{
    const QString s = QStringLiteral("FORCOM\\Transfer");
    // Set before the first run to show that only missing values are written: it must still be 60
    // afterwards.
    reg().WriteString(s, QStringLiteral("OutputInterval"), QStringLiteral("60"));
    ASSERT_TRUE(InitForComTransferKonfig());
    // The key is looked up by its whole path from GLOBAL, so a key of the same name elsewhere
    // cannot be counted.
    EXPECT_EQ(rows("select count(*) from rejestr where parentkeyid = (select id from rejestr where name = 'Transfer' "
                   "and parentkeyid = (select id from rejestr where name = 'FORCOM' and parentkeyid = "
                   "(select id from rejestr where name = 'GLOBAL')))"),
              "15");
    EXPECT_EQ(reg().ReadString(s, QStringLiteral("OutputInterval"), QString()), QStringLiteral("60")) << "kept";
    EXPECT_EQ(reg().ReadString(s, QStringLiteral("OutputDateTime"), QString()), QStringLiteral("2005.04.01 00:00:00"));
    EXPECT_EQ(reg().ReadInteger(s, QStringLiteral("InputTransferNumber"), -1), 0);
    EXPECT_TRUE(reg().ValueExists(s, QStringLiteral("SourceGUID")));
    EXPECT_FALSE(reg().ReadBool(s, QStringLiteral("ImpMegaPromo"), true));
    EXPECT_EQ(PromoVocabulary().Promo, QStringLiteral("loyaltypromo"));

    // The flag is picked up by the run that follows, which swaps the shared names: loyaltypromo
    // becomes LoyaltyPromo.
    reg().WriteBool(s, QStringLiteral("ImpMegaPromo"), true);
    ASSERT_TRUE(InitForComTransferKonfig());
    EXPECT_EQ(PromoVocabulary().Promo, QStringLiteral("LoyaltyPromo"));
    EXPECT_EQ(PromoVocabulary().ProductItems, QStringLiteral("Items/ProductItem"));
}

} // namespace
} // namespace vask::devices
