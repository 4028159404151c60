// The readers' serial ports on socat lines, the waits on a manual clock.

#include "devices/cards/cardsfixture.h"

#include <memory>

using namespace vask;
using namespace vask::devices;
using vask::test::CardsTest;

namespace {

class ComTest : public CardsTest
{
};

TEST_F(ComTest, AMissingPortIsTriedSixTimesWithItsPausesAndComesBackInactive)
{
    mapPort(9, QStringLiteral("/nonexistent/ttyVASK9"));
    const qint64 before = clock.sleptMs();
    const int sleepsBefore = clock.sleeps();
    TCOM port(9, TCOMParam{});
    EXPECT_FALSE(port.Active);
    EXPECT_EQ(port.Handle, TCOM::InvalidHandle);
    // Two passes of three tries, 200 ms between the tries of a pass.
    EXPECT_EQ(clock.sleeps() - sleepsBefore, 4);
    EXPECT_EQ(clock.sleptMs() - before, 800);
    const QString log = logText(QStringLiteral("COMPORT_2024-03-05.log"));
    EXPECT_EQ(log.count(QStringLiteral("/nonexistent/ttyVASK9 INVALID_HANDLE_VALUE  :")), 6) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("error code: 2")), 6);
    EXPECT_TRUE(log.contains(QStringLiteral("COM9 :INIT")));
    EXPECT_FALSE(log.contains(QStringLiteral(" :OK")));
}

TEST_F(ComTest, ASecondOpeningWithin50msWaitsUntil150msAfterTheFirst)
{
    auto a = line(3);
    auto b = line(4);
    TCOM first(3, TCOMParam{});
    ASSERT_TRUE(first.Active);
    clock.advanceMs(20);
    const qint64 before = clock.sleptMs();
    TCOM second(4, TCOMParam{});
    ASSERT_TRUE(second.Active);
    EXPECT_EQ(clock.sleptMs() - before, 130);
    // 50 ms or more after the last opening: no wait.
    clock.advanceMs(50);
    const qint64 later = clock.sleptMs();
    auto c = line(8);
    TCOM third(8, TCOMParam{});
    EXPECT_TRUE(third.Active);
    EXPECT_EQ(clock.sleptMs() - later, 0);
}

TEST_F(ComTest, StopBitsOtherThanTwoApplyAsOneAndGiveTheCharacterTime)
{
    auto pty = line(5);
    struct Row
    {
        quint8 stopBits;
        EParity parity;
        const char *stty; // what the line shows
        double bits;
    };
    const Row rows[] = {
        {0, EParity::ParityNone, "-cstopb", 9},
        {1, EParity::ParityNone, "-cstopb", 9},
        {2, EParity::ParityNone, " cstopb", 10},
        {3, EParity::ParityNone, "-cstopb", 9},
    };
    // A pseudo-terminal refuses parity (EINVAL): that case is a real port's.
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "stop bits " << int(r.stopBits));
        TCOMParam p;
        p.Speed = 9600;
        p.StopBits = r.stopBits;
        p.Parity = r.parity;
        TCOM port(5, p);
        ASSERT_TRUE(port.Active) << logText(QStringLiteral("COMPORT_2024-03-05.log")).toStdString();
        EXPECT_DOUBLE_EQ(port.CharTime, 1000.0 / (9600.0 / r.bits));
        EXPECT_TRUE((QLatin1Char(' ') + pty->stty()).contains(QLatin1String(r.stty))) << pty->stty().toStdString();
    }
}

TEST_F(ComTest, ReadsNeverWaitAndCountWhatArrives)
{
    auto pty = line(6);
    TCOM port(6, TCOMParam{});
    ASSERT_TRUE(port.Active);
    char buf[16];
    quint16 read = 7;
    EXPECT_FALSE(GetDataFromBuffer(&port, sizeof buf, buf, read));
    EXPECT_EQ(read, 0);
    ASSERT_TRUE(pty->send(QByteArray(1000, 'x')));
    // A counter near its limit restarts from what arrived, and takes the
    // queued count with it.
    port.BytesReceived = 2147483000;
    port.BytesQueued = 55;
    int total = 0;
    char big[1000];
    while (GetDataFromBuffer(&port, sizeof big, big, read))
        total += read;
    EXPECT_EQ(total, 1000);
    EXPECT_EQ(port.BytesReceived, 1000);
    EXPECT_EQ(port.BytesQueued, 0);
}

TEST_F(ComTest, CountersRestartBeforePassingTheLimit)
{
    qint32 c = 2147483000, partner = 9;
    AddToCOMCounter(c, 646, &partner);
    EXPECT_EQ(c, 2147483646);
    EXPECT_EQ(partner, 9);
    AddToCOMCounter(c, 1, &partner);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(partner, 0);
}

TEST_F(ComTest, ALineWithoutModemLinesIsLoggedNotRefusedAndTheListClosesAtTheEnd)
{
    auto pty = line(7);
    TCOMParam p;
    p.Modem = {EModem::DTR, EModem::RTS};
    auto *port = new TCOM(7, p);
    EXPECT_TRUE(port->Active);
    AddCOMUser(port, QStringLiteral("A"), 1);
    AddCOMUser(port, QStringLiteral("B"), 4);
    EXPECT_EQ(port->Users, QStringLiteral("A, B"));
    EXPECT_EQ(port->UsageCode, 4);
    EXPECT_EQ(TCOM::ActiveCount(), 1);
    ASSERT_TRUE(PutDataToBuffer(port, 3, "abc"));
    EXPECT_EQ(port->BytesWritten, 3);
    CloseAllPorts();
    EXPECT_EQ(TCOM::ActiveCount(), 0);
    EXPECT_EQ(port->Handle, TCOM::InvalidHandle);
    quint16 read = 0;
    char c;
    EXPECT_FALSE(GetDataFromBuffer(port, 1, &c, read));
    delete port;
    EXPECT_TRUE(logText(QStringLiteral("COMPORT_2024-03-05.log")).contains(QStringLiteral("7 Zamykam")));
}

} // namespace
