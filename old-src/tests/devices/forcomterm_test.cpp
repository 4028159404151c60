/*
 * Tests the line-based payment client from the bare protocol up to its database queue. The first
 * tests build and parse tab-separated lines closed by a CA line with a CRC. The server fixture
 * then runs whole transactions: request FH 6 is answered by 106, which fills TransANS, and reply
 * FH 7 is confirmed by 107 or, if undelivered, stored in sendqueue and resent by EndTransaction
 * after a later transaction without error. Status bits carry the outcome, so several tests set the
 * status by hand before a step. The last tests cover creation from registry settings, the choice
 * of what is queued, and the log format.
 */
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "devices/fiscal/forcom/dmsqueueaccess.h"
#include "devices/fiscal/forcom/fcaservterm.h"
#include "devices/fiscal/forcom/fcedorvaneterm.h"

#include "forcomharness.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace vask::devices {
namespace {

using test::ForComHarness;
using vask::test::ForComSimulator;

// Shows split fields as one string, so that a blank field stands out. The result is unambiguous as
// long as no field holds a '|' itself.
QByteArray fields(const QList<QByteArray> &f)
{
    return f.join('|');
}

TEST(ForComLineProtocolTest, CrcIsXmodemAndTheCaLineIsMadeOnce)
{
    // 0x31C3 is the well-known check value of CRC-16/XMODEM for these nine digits. The register
    // starts at 0, which is why empty input gives 0.
    EXPECT_EQ(Crc16Xmodem("123456789"), 0x31C3);
    EXPECT_EQ(Crc16Xmodem(QByteArray()), 0);

    vask::test::ManualClock clock;
    TdmSQueueAccess queue;
    TFCEDorvaneTerm term(clock, &queue);
    term.ZapisywacLogi = false;
    term.WriteLine(QByteArray("FH\t6\n"));
    EXPECT_EQ(term.GetCRC(TRodzajTrans::Send), 0xA75A);
    // No transport: nothing goes, status 16.
    EXPECT_FALSE(term.SendLines(15, 1));
    EXPECT_EQ(term.Status(), ForComStatus::NoTransport);
    EXPECT_EQ(TFCEDorvaneTerm::GetErrorDesc(term.Status()), QStringLiteral(" Błąd operacji !!!"));

    ForComHarness h;
    term.SetTermTrans(&h.transport);
    h.sim.setMode(ForComSimulator::Mode::Silence);
    ASSERT_TRUE(term.SendLines(15, 1));
    EXPECT_EQ(term.Lines(), QByteArray("FH\t6\nCA\tA75A\n"));
    EXPECT_EQ(term.Lines(), ForComSimulator::withCrc("FH\t6\n"));
    // The lines still end with the CA line of the first send. It has to be left out of the new sum
    // and then replaced; otherwise the CRC would change and a third line would appear.
    ASSERT_TRUE(term.SendLines(15, 1));
    EXPECT_EQ(term.LinesSend().size(), 2) << "the CA line replaced, not added";
    EXPECT_EQ(term.Lines(), QByteArray("FH\t6\nCA\tA75A\n"));
    EXPECT_EQ(term.Status(), ForComStatus::Busy);
    EXPECT_EQ(term.GetMsgType(TRodzajTrans::Send), 6);
    // h was created after term and is destroyed before it, so the client has to let go of
    // h.transport here or it would be left pointing to a dead object.
    term.SetTermTrans(nullptr);
}

TEST(ForComLineProtocolTest, FieldsSplitAtTabsWithBlanksForEmptyOnes)
{
    QList<QByteArray> f;
    // The empty field between two tabs comes back as one blank, while the tab right before the
    // newline opens no further field: four fields, not five.
    EXPECT_TRUE(TFCEDorvaneTerm::GetAllFields("RA\t123\t\t1\t\n", f));
    EXPECT_EQ(fields(f), QByteArray("RA|123| |1"));
    EXPECT_EQ(TFCEDorvaneTerm::GetStrFromField(f, 7, "dflt"), QByteArray("dflt"));
    EXPECT_EQ(TFCEDorvaneTerm::GetFieldName("F"), QByteArray());
    EXPECT_EQ(TFCEDorvaneTerm::GetFieldName("FH\t6"), QByteArray("FH"));
}

// A client that takes every message its checks let through.
class TakingTerm : public TFCEDorvaneTerm
{
public:
    using TFCEDorvaneTerm::TFCEDorvaneTerm;
    bool OnLoadData() override
    {
        ++loads;
        return TFCEDorvaneTerm::OnLoadData();
    }
    int loads = 0;
};

TEST(ForComLineProtocolTest, ReceivedMessagesAreCheckedByTheirCrc)
{
    vask::test::ManualClock clock;
    TdmSQueueAccess queue;
    TakingTerm term(clock, &queue);
    term.ZapisywacLogi = false;
    const QByteArray good = ForComSimulator::withCrc("FH\t106\nIA\t77\t12.50\n");
    QByteArray lower = good;
    lower.replace(lower.size() - 5, 4, lower.mid(lower.size() - 5, 4).toLower());
    // The text ends with four hex digits and a newline. If those digits held no letters,
    // lower-casing would change nothing and the case would prove nothing.
    ASSERT_NE(lower, good);
    struct Case
    {
        const char *what;
        QByteArray text;
        bool taken;
    } cases[] = {
        {"as sent", good, true},
        {"lower-case CRC", lower, true},
        // The empty line is checked as a blank, so its CRC differs.
        {"an empty line between", ForComSimulator::withCrc("FH\t106\n\nIA\t77\n"), false},
        {"one line", "FH\t106\n", false},
        {"not framed", "XX\t1\nYY\t2\n", false},
        {"a changed byte", QByteArray(good).replace("12.50", "12.51"), false},
    };
    for (const Case &c : cases) {
        // A refused text must leave the status alone, so each case starts from Busy: a refusal
        // still shows Busy, an accepted text Loaded with Accepted.
        term.SetStatus(ForComStatus::Busy);
        EXPECT_EQ(term.ProcessReceived(c.text), c.taken) << c.what;
        EXPECT_EQ(term.Status(), c.taken ? ForComStatus::Loaded | ForComStatus::Accepted : ForComStatus::Busy) << c.what;
    }
    // A CA line without a CRC, or one that is no hex number, is an error.
    EXPECT_THROW(term.ProcessReceived("FH\t106\nCA\n"), std::runtime_error);
    EXPECT_THROW(term.ProcessReceived("FH\t106\nCA\tZZZZ\n"), std::runtime_error);
    // 1A75A is a proper hex number, but 0x1A75A is 108378 and does not fit sixteen bits; it throws
    // like the unreadable ones.
    EXPECT_THROW(term.ProcessReceived("FH\t106\nCA\t1A75A\n"), std::runtime_error);
    // With the check off the client decides alone.
    term.CzyObliczacCRCOdebranychPaczek = false;
    EXPECT_TRUE(term.ProcessReceived("FH\t106\nCA\t0000\n"));
}

TEST(ForComLineProtocolTest, WaitForStatusWithoutWaitZeroesAnUnmatchedStatus)
{
    vask::test::ManualClock clock;
    TdmSQueueAccess queue;
    TFCEDorvaneTerm term(clock, &queue);
    term.ZapisywacLogi = false;
    EXPECT_EQ(term.Status(), ForComStatus::Idle);
    // Idle has no bit in WaitMask. The call then not only returns 0 but also overwrites the stored
    // status, so a caller that polls without waiting loses Idle.
    EXPECT_EQ(term.WaitForStatus(ForComStatus::WaitMask, false), 0);
    EXPECT_EQ(term.Status(), 0);
    term.SetStatus(ForComStatus::NoAnswer);
    EXPECT_EQ(term.WaitForStatus(ForComStatus::WaitMask, false), ForComStatus::NoAnswer);
    // With the wait: 120 s on the clock, then the status as it stands.
    term.SetStatus(ForComStatus::Busy);
    const qint64 start = clock.monotonicMs();
    EXPECT_EQ(term.WaitForStatus(ForComStatus::WaitMask, true), ForComStatus::Busy);
    // The two minutes pass on the manual clock. Running out of time here is no error of its own:
    // the status remains Busy.
    EXPECT_GE(clock.monotonicMs() - start, 120000);

    // When several error bits are set, one text wins: 8 | 32 yields the text for 8, no answer, and
    // not the one for 32, no connection. A status without an error bit, such as 256 | 4, gives an
    // empty text.
    struct Case
    {
        int status;
        QString text;
    } cases[] = {{8, QStringLiteral(" Brak odpowiedzi z serwera !!!")},
                 {8 | 32, QStringLiteral(" Brak odpowiedzi z serwera !!!")},
                 {32, QStringLiteral(" Brak połączenia z serwerem !!!")},
                 {64, QStringLiteral(" Nie można nawiazać połączenia z serwerem !!!")},
                 {16, QStringLiteral(" Błąd operacji !!!")},
                 {256 | 4, QString()}};
    for (const Case &c : cases)
        EXPECT_EQ(TFCEDorvaneTerm::GetErrorDesc(c.status), c.text) << c.status;
}

TEST(AServTermTest, RequestAndReplyLines)
{
    vask::test::ManualClock clock;
    TdmSQueueAccess queue;
    TFCAServTerm term(clock, &queue);
    term.ZapisywacLogi = false;
    term.Stanowisko = {QStringLiteral("001ABC"), QStringLiteral("12")};
    // No transport: the lines are built all the same, without their CA line.
    EXPECT_FALSE(term.ATerm_REQEST(77, 12, Currency::fromHundredths(1250), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
                                   QDateTime(QDate(2024, 3, 5), QTime(6, 0))));
    ASSERT_EQ(term.LinesSend().size(), 3);
    EXPECT_EQ(term.Status(), ForComStatus::NoTransport);
    QList<QByteArray> f;
    EXPECT_EQ(term.LinesSend().at(0), QByteArray("FH\t6\n"));
    TFCEDorvaneTerm::GetAllFields(term.LinesSend().at(1), f);
    EXPECT_EQ(fields(f), QByteArray("IA|77|12.50"));
    TFCEDorvaneTerm::GetAllFields(term.LinesSend().at(2), f);
    // The 001ABC of Stanowisko is cut to 001, 12 appears once padded to 0012 and once bare,
    // 14:07:09 becomes 140709, and 1250 hundredths are written as 12.50.
    EXPECT_EQ(fields(f), QByteArray("DH|001|0012|12|20240305|140709|1|12.50|0|20240305"));

    term.TransANS.AuthID = QStringLiteral("123");
    struct Case
    {
        TAServStatusKoncowy reason;
        const char *line;
    } cases[] = {{TAServStatusKoncowy::Sprzedano, "JA|123|1|0"},
                 {TAServStatusKoncowy::PodpisNiezgodny, "JA|123|0|1"},
                 {TAServStatusKoncowy::Rezygnacja, "JA|123|0|3"},
                 {TAServStatusKoncowy::InnyBlad, "JA|123|0|999"}};
    // A sale gives the pair 1 and 0; the other reasons here give 0 and a code, such as 3 for
    // Rezygnacja. The size of 2 in each round shows that ATerm_REPLY starts a new list of lines
    // instead of appending.
    for (const Case &c : cases) {
        term.ATerm_REPLY(c.reason);
        ASSERT_EQ(term.LinesSend().size(), 2);
        EXPECT_EQ(term.LinesSend().at(0), QByteArray("FH\t7\n"));
        TFCEDorvaneTerm::GetAllFields(term.LinesSend().at(1), f);
        EXPECT_EQ(fields(f), QByteArray(c.line));
    }
}

// Builds a complete answer 106 with a valid CA line. The parameter second is just the tag of line
// two, so XA can replace IA, while ra is a whole line including its newline. The default 77 is the
// transaction number the tests request with; another number is refused.
QByteArray answer106(const QByteArray &second, const QByteArray &ra, qint32 trans = 77)
{
    return ForComSimulator::withCrc("FH\t106\n" + second + "\t" + QByteArray::number(trans) + "\t12.50\n" + ra
                                    + "DA\tVISA ELECTRON PLATINUM X\t****1234\t07\t26\t12345678\t123456789012345\t1\t"
                                      "AB12CD\n");
}

TEST(AServTermTest, TheAnswerIsTakenOnlyWhenWellFormedAndForThisTransaction)
{
    vask::test::ManualClock clock;
    TdmSQueueAccess queue;
    TFCAServTerm term(clock, &queue);
    term.ZapisywacLogi = false;
    term.TransREQ.AServTransForCom = 77;
    struct Case
    {
        const char *what;
        QByteArray text;
        bool taken;
    } cases[] = {
        {"RA 123 1 OK", answer106("IA", "RA\t123\t1\tOK\n"), true},
        {"second line not IA", answer106("XA", "RA\t123\t1\tOK\n"), false},
        {"another transaction", answer106("IA", "RA\t123\t1\tOK\n", 78), false},
        {"amount no number", QByteArray(answer106("IA", "RA\t1\t1\tOK\n")).replace("12.50", "1e3"), false},
        {"answer 105", ForComSimulator::withCrc("FH\t105\nIA\t77\n"), false},
    };
    for (const Case &c : cases) {
        term.TransANS = TAServTransANS();
        term.SetStatus(ForComStatus::Busy);
        // The CRC must still match after the replacement.
        QByteArray text = c.text;
        // Cuts off the old CA line and signs the rest again. Without this the text with 1e3 would
        // already fail at its CRC, and the amount check would not be reached.
        text = ForComSimulator::withCrc(text.left(text.lastIndexOf("CA\t")));
        EXPECT_EQ(term.ProcessReceived(text), c.taken) << c.what;
        EXPECT_EQ((term.Status() & kAServStatus106) != 0, c.taken) << c.what;
    }
    term.SetStatus(ForComStatus::Busy);
    ASSERT_TRUE(term.ProcessReceived(answer106("IA", "RA\t123\t1\tOK\n")));
    EXPECT_EQ(term.TransANS.MsgType, 106);
    EXPECT_EQ(term.TransANS.AuthID, QStringLiteral("123"));
    EXPECT_TRUE(term.TransANS.AuthPozytywna);
    EXPECT_EQ(term.TransANS.Komunikat, QStringLiteral("OK"));
    EXPECT_EQ(term.TransANS.Kwota, Currency::fromHundredths(1250));
    EXPECT_EQ(term.TransANS.NazwaKarty, QStringLiteral("VISA ELECTRON PLATIN")) << "cut to 20";
    EXPECT_EQ(term.TransANS.NrKarty, QStringLiteral("****1234"));
    EXPECT_EQ(term.TransANS.MiesWaznosci, QStringLiteral("07"));
    EXPECT_EQ(term.TransANS.RokWaznosci, QStringLiteral("26"));
    EXPECT_EQ(term.TransANS.TerminalID, QStringLiteral("12345678"));
    EXPECT_EQ(term.TransANS.MerchantID, QStringLiteral("123456789012345"));
    EXPECT_TRUE(term.TransANS.PINBylWymagany);
    EXPECT_EQ(term.TransANS.KodAutoryzacji, QStringLiteral("AB12CD"));
    // Loaded is not set here, unlike with the base client above: after an accepted answer the
    // payment client shows Accepted plus the bit for the message type.
    EXPECT_EQ(term.Status(), ForComStatus::Accepted | kAServStatus106);
}

// The card-payment client on the simulated server and the station database's queue.
class AServTermServerTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        queue = std::make_unique<TdmSQueueAccess>(db());
        term = std::make_unique<TFCAServTerm>(h.clock, queue.get());
        term->ZapisywacLogi = false;
        term->SetTermTrans(&h.transport);
        term->Stanowisko = {QStringLiteral("001"), QStringLiteral("12")};
        // Plays the server's side by message type: 106 for a request, 107 for a reply, and no
        // frame for anything else. Tests that need other behaviour replace the responder or change
        // the mode.
        h.sim.setResponder([](const QByteArray &req) -> QList<QByteArray> {
            if (req.startsWith("FH\t6\n"))
                return {answer106("IA", "RA\t123\t1\tOK\n")};
            if (req.startsWith("FH\t7\n"))
                return {ForComSimulator::withCrc("FH\t107\n")};
            return {};
        });
    }
    void TearDown() override
    {
        // The client goes first, while the queue, the transport and the database it works with are
        // still there.
        term.reset();
        StationDatabaseTest::TearDown();
    }

    // Begins a transaction and sends the request without waiting for the answer; callers follow
    // with WaitForStatus. The number 77 has to match the default of answer106.
    bool request()
    {
        term->NewTransaction();
        return term->ATerm_REQEST(77, 12, Currency::fromHundredths(1250), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
                                  QDateTime(QDate(2024, 3, 5), QTime(6, 0)));
    }
    // Returns the queue's rows by id, or an empty string for none. The escape encoding leaves tabs
    // and newlines as they are, so a stored message can be compared with Lines() directly.
    std::string queued() { return rows("select qtype, qkind, info, encode(sendbuffer, 'escape') from sendqueue order by id"); }

    ForComHarness h;
    std::unique_ptr<TdmSQueueAccess> queue;
    std::unique_ptr<TFCAServTerm> term;
};

TEST_F(AServTermServerTest, APaymentIsAuthorisedAndTheReplyAnswered)
{
    ASSERT_TRUE(request());
    const int s = term->WaitForStatus(ForComStatus::WaitMask, true);
    EXPECT_EQ(s, ForComStatus::Accepted | kAServStatus106);
    EXPECT_EQ(term->TransANS.AuthID, QStringLiteral("123"));
    ASSERT_TRUE(term->ATerm_REPLY(TAServStatusKoncowy::Sprzedano));
    EXPECT_EQ(term->WaitForStatus(ForComStatus::WaitMask, true), ForComStatus::Accepted | kAServStatus107);
    term->EndTransaction();
    EXPECT_EQ(queued(), "");
    ASSERT_EQ(h.sim.receivedCount(), 2);
    EXPECT_TRUE(h.sim.received().at(1).text.startsWith("FH\t7\nJA\t123\t1\t0\n"));
}

TEST_F(AServTermServerTest, AnUndeliveredReplyIsQueuedOnceAndResentAfterTheNextCleanTransaction)
{
    ASSERT_TRUE(request());
    ASSERT_EQ(term->WaitForStatus(ForComStatus::WaitMask, true) & kAServStatus106, kAServStatus106);
    h.sim.setMode(ForComSimulator::Mode::Silence);
    h.stepMs = 500;
    ASSERT_TRUE(term->ATerm_REPLY(TAServStatusKoncowy::Sprzedano));
    EXPECT_EQ(term->WaitForStatus(ForComStatus::WaitMask, true), ForComStatus::NoAnswer);
    EXPECT_EQ(TFCEDorvaneTerm::GetErrorDesc(term->Status()), QStringLiteral(" Brak odpowiedzi z serwera !!!"));
    // Three messages: the request, and the reply sent twice, since it is repeated once before the
    // client gives up with NoAnswer.
    ASSERT_TRUE(h.serveUntil([&] { return h.sim.receivedCount() == 3; }));
    const QString name = h.transport.FileInfo.Name;
    const QByteArray reply = term->Lines();
    EXPECT_EQ(queued(), QStringLiteral("1 2 %1 %2").arg(name, QString::fromLatin1(reply)).toStdString());
    term->EndTransaction();   // an error: nothing resent
    EXPECT_EQ(h.sim.receivedCount(), 3);

    h.sim.setMode(ForComSimulator::Mode::Answer);
    h.stepMs = 0;
    // Message names are made from the clock's seconds, so the clock must move on for the new
    // request to get a different name. Otherwise the name check on the resent message would prove
    // nothing.
    h.clock.advanceMs(5000);
    ASSERT_TRUE(request());
    ASSERT_EQ(term->WaitForStatus(ForComStatus::WaitMask, true) & kAServStatus106, kAServStatus106);
    EXPECT_NE(h.transport.FileInfo.Name, name);
    term->EndTransaction();
    ASSERT_EQ(h.sim.receivedCount(), 5);
    const ForComSimulator::Frame resent = h.sim.received().at(4);
    EXPECT_EQ(QString::fromLatin1(resent.name), name) << "resent under its old name";
    EXPECT_EQ(resent.text, reply);
    EXPECT_EQ(queued(), "") << "deleted once answered";
}

TEST_F(AServTermServerTest, AQueuedReplyStaysWhenTheResendIsNotAnswered)
{
    // Puts a reply into the queue directly, with the type 1 and kind 2 that the client itself
    // stores, so no reply has to fail first.
    exec(QStringLiteral("insert into sendqueue (id, qtype, qkind, info, sendbuffer, credate) values "
                        "(5, 1, 2, '65A1C3F0.001', 'FH\t7\nJA\t1\t1\t0\nCA\t0000\n', localtimestamp)"));
    h.sim.setResponder([](const QByteArray &req) -> QList<QByteArray> {
        if (req.startsWith("FH\t6\n"))
            return {answer106("IA", "RA\t123\t1\tOK\n")};
        return {ForComSimulator::withCrc("FH\t999\n")};   // an answer the client does not take
    });
    h.stepMs = 10;
    ASSERT_TRUE(request());
    ASSERT_EQ(term->WaitForStatus(ForComStatus::WaitMask, true) & kAServStatus106, kAServStatus106);
    term->EndTransaction();
    EXPECT_TRUE(h.serveUntil([&] { return h.sim.receivedCount() == 2; }));
    EXPECT_EQ(rows("select id from sendqueue"), "5");

    // A wait that ends before the resend's own deadline is no delivery either.
    ASSERT_TRUE(request());
    ASSERT_EQ(term->WaitForStatus(ForComStatus::WaitMask, true) & kAServStatus106, kAServStatus106);
    h.sim.setMode(ForComSimulator::Mode::Silence);
    // Five seconds end the wait inside EndTransaction while the resend is still open. The status
    // is then Busy rather than an error, and Busy must not count as delivered, or the row would be
    // deleted.
    term->WaitForStatusSecs = 5;
    term->EndTransaction();
    EXPECT_TRUE(h.serveUntil([&] { return h.sim.receivedCount() == 4; }));
    EXPECT_EQ(term->Status(), ForComStatus::Busy);
    EXPECT_EQ(rows("select id from sendqueue"), "5");
}

TEST_F(AServTermServerTest, NoConnectionQueuesTheReplyButASocketErrorOrARequestNever)
{
    {
        SCOPED_TRACE("request without an answer: 8, not queued");
        h.sim.setMode(ForComSimulator::Mode::Silence);
        h.stepMs = 2000;
        ASSERT_TRUE(request());
        // One wait gives up after 120 s; the request's own wait is 180 s.
        EXPECT_EQ(term->WaitForStatus(ForComStatus::WaitMask, true), ForComStatus::Busy);
        // After the first 120 s, 60 of the request's 180 s are left, so the second wait reaches
        // the real deadline and sees NoAnswer.
        EXPECT_EQ(term->WaitForStatus(ForComStatus::WaitMask, true), ForComStatus::NoAnswer);
        // NoAnswer would queue a reply, but a request is not kept for a later resend.
        EXPECT_EQ(queued(), "");
        term->EndTransaction();
    }
    {
        SCOPED_TRACE("the server closes: 64, not queued");
        h.sim.setMode(ForComSimulator::Mode::Close);
        h.stepMs = 0;
        term->NewTransaction();
        term->TransANS.AuthID = QStringLiteral("123");
        ASSERT_TRUE(term->ATerm_REPLY(TAServStatusKoncowy::Sprzedano));
        EXPECT_EQ(term->WaitForStatus(ForComStatus::WaitMask, true), ForComStatus::SocketError);
        EXPECT_EQ(queued(), "");
        term->EndTransaction();
    }
    {
        SCOPED_TRACE("no server: 32, queued");
        h.transport.TCPIPInfo.Port = 1;
        term->NewTransaction();
        term->TransANS.AuthID = QStringLiteral("123");
        // The reply is queued within the failed call itself: ATerm_REPLY returns false and the row
        // is already there, without a WaitForStatus in between.
        EXPECT_FALSE(term->ATerm_REPLY(TAServStatusKoncowy::Sprzedano));
        EXPECT_EQ(term->Status(), ForComStatus::NoConnection);
        EXPECT_EQ(rows("select qtype, qkind from sendqueue"), "1 2");
        term->EndTransaction();
    }
}

} // namespace
} // namespace vask::devices

namespace vask::devices {
namespace {

class InitAServTermTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), true));
        SetGlobalRegAccess(std::move(reg));
    }
    void TearDown() override
    {
        // Taken down in reverse order: the client, then the registry, then the database under it.
        // The client is global and would otherwise live on into the next test.
        DoneAServTerm();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    TRegAccess &reg() { return *GlobalRegAccess(); }
};

TEST_F(InitAServTermTest, TheDefaultsAreWrittenAndTheClientMadeOnlyWhenPlugged)
{
    const QString s = QStringLiteral("FORCOM\\AServTerm");
    EXPECT_FALSE(InitAServTerm());
    EXPECT_EQ(AServTerm(), nullptr);
    // The fallbacks passed to these reads differ from the expected values, such as true against
    // false or 0 against 1010. A match therefore proves that InitAServTerm stored its defaults
    // even though it returned false.
    EXPECT_FALSE(reg().ReadBool(s, QStringLiteral("Plugged"), true));
    EXPECT_EQ(reg().ReadString(s, QStringLiteral("IP"), QString()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(reg().ReadInteger(s, QStringLiteral("Port"), 0), 1010);
    EXPECT_EQ(reg().ReadInteger(s, QStringLiteral("AutoConnectAfterSECS"), 0), 3);
    EXPECT_TRUE(reg().ValueExists(s, QStringLiteral("NazwaDrukarkiPotwierdzen")));
    EXPECT_EQ(reg().ReadInteger(s, QStringLiteral("IloscKopii"), 0), 1);

    reg().WriteBool(s, QStringLiteral("Plugged"), true);
    reg().WriteString(s, QStringLiteral("IP"), QStringLiteral("10.0.0.5"));
    reg().WriteInteger(s, QStringLiteral("Port"), 2020);
    reg().WriteString(s, QStringLiteral("NazwaDrukarkiPotwierdzen"), QStringLiteral("Druk1"));
    reg().WriteInteger(s, QStringLiteral("IloscKopii"), 2);
    ASSERT_TRUE(InitAServTerm());
    TFCAServTerm *term = AServTerm();
    ASSERT_NE(term, nullptr);
    ASSERT_NE(term->TermTrans(), nullptr);
    EXPECT_EQ(term->TermTrans()->TCPIPInfo.IP, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(term->TermTrans()->TCPIPInfo.Port, 2020);
    // Not changed above, so this is the default of 3 that the first call wrote and the second read
    // back.
    EXPECT_EQ(term->TermTrans()->TCPIPInfo.AutoConnectAfterSECS, 3);
    EXPECT_EQ(term->TermTrans()->WorkMode(), TEDorvaneWorkMode::TCP);
    EXPECT_EQ(term->DrukInfo.NazwaDrukarki, QStringLiteral("Druk1"));
    EXPECT_EQ(term->DrukInfo.IloscKopii, 2);
    EXPECT_EQ(term->GetQueueKind(), 2);
    EXPECT_EQ(term->GetFileNameLog(), QStringLiteral("Terminal_AServ.log"));
    EXPECT_TRUE(InitAServTerm()) << "once made, it stays";
    EXPECT_EQ(AServTerm(), term);
}

} // namespace
} // namespace vask::devices

namespace vask::devices {
namespace {

using ForComQueueStoreTest = vask::test::StationDatabaseTest;

// Sets message type and status by hand and calls the queueing step directly, without sending.
// Status 8, 32 or 128 counts as undelivered for types 2, 5 and 7 in these cases; 64 does not, and
// neither does 8 once 256 is set too. Types 3, 6 and 0 are not stored even with 8.
TEST_F(ForComQueueStoreTest, OnlyUndeliveredMessagesOfTheStoredTypesAreQueued)
{
    vask::test::ManualClock clock;
    TdmSQueueAccess queue(db());
    TFCAServTerm term(clock, &queue);
    term.ZapisywacLogi = false;
    TdmEDorvaneTerminalTransport trans(clock, 1);
    term.SetTermTrans(&trans);
    struct Case
    {
        char type;
        int status;
        bool stored;
    } cases[] = {{'7', 8, true},   {'7', 32, true},  {'7', 128, true}, {'5', 8, true},   {'2', 32, true},
                 {'7', 64, false}, {'7', 8 | 256, false}, {'3', 8, false}, {'6', 8, false}, {'6', 32, false},
                 {0, 8, false}};
    int n = 0;
    for (const Case &c : cases) {
        trans.SendBuffer.SendMsgType = c.type;
        trans.SendBuffer.Buffer = "FH\t" + QByteArray::number(++n) + "\n";
        trans.FileInfo.Name = QStringLiteral("NAME%1").arg(n);
        term.SetStatus(c.status);
        term.ZapiszDaneDoSendQueue();
        EXPECT_EQ(rows(QStringLiteral("select count(*) from sendqueue where info = 'NAME%1' and qtype = 1 and qkind = 2")
                           .arg(n)),
                  c.stored ? "1" : "0")
            << (c.type ? c.type : '0') << " " << c.status;
    }
    // trans was created after term and is destroyed first, so the client has to be detached from
    // it here.
    term.SetTermTrans(nullptr);
}

} // namespace
} // namespace vask::devices

namespace vask::devices {
namespace {

// The status is printed as six hex digits, so 0x1102 becomes 001102. A new transaction logs
// itself, with status 1. Lines saved while ZapisywacLogi is false must not reach the file.
TEST(ForComLogTest, TheClientsLogCarriesTheStatusBeforeEachLine)
{
    vask::test::ManualClock clock;
    TdmSQueueAccess queue;
    {
        TFCAServTerm term(clock, &queue);
        term.NewTransactionBon();
        term.SetStatus(0x1102);
        term.SaveLog(QStringLiteral("linia"));
        term.ZapisywacLogi = false;
        term.SaveLog(QStringLiteral("nie ta"));
    }
    QString text;
    for (const QFileInfo &fi : QDir(GetLogFolder()).entryInfoList({QStringLiteral("Terminal_AServ*.log")}, QDir::Files)) {
        QFile f(fi.filePath());
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Stat.000001 -  Nowa tr. "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Stat.001102 - linia"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("nie ta")));
}

} // namespace
} // namespace vask::devices
