// The contactless reader over a socat line: bursts into card texts, the
// conversion, the failure count, the reader's own thread.

#include "devices/cards/cardcode.h"
#include "devices/cards/cardsfixture.h"
#include "devices/cards/trd55.h"

#include <QThread>

#include <condition_variable>
#include <mutex>

using namespace vask;
using namespace vask::devices;
using vask::test::CardsTest;

namespace {

class Trd55Test : public CardsTest
{
};

TEST(CardCode, EveryDigitHasItsBitsReversedAndOtherCharactersStay)
{
    EXPECT_EQ(VeloxUniqueEncoded(QStringLiteral("0123456789ABCDEF")), QStringLiteral("084C2A6E195D3B7F"));
    EXPECT_EQ(VeloxUniqueEncoded(QStringLiteral("1a-Z")), QStringLiteral("85-Z"));
    EXPECT_EQ(VeloxUniqueEncoded(QString()), QString());
    const QString card = QStringLiteral("04A1B2C3");
    EXPECT_EQ(VeloxUniqueEncoded(VeloxUniqueEncoded(card)), card);
    EXPECT_EQ(MaskedCode(QStringLiteral("5901234123457")), QStringLiteral("*********3457"));
    EXPECT_EQ(MaskedCode(QStringLiteral("123")), QStringLiteral("123"));
}

TEST_F(Trd55Test, ABurstBecomesUpperCaseHexAndTheLineIs2400_8N1)
{
    auto pty = line(2);
    TTRD55Classic r(2, false);
    ASSERT_TRUE(r.IsConnected());
    const QString stty = pty->stty();
    EXPECT_TRUE(stty.contains(QStringLiteral("speed 2400 baud"))) << stty.toStdString();
    EXPECT_TRUE(stty.contains(QStringLiteral("cs8")));
    EXPECT_TRUE(stty.contains(QStringLiteral("-cstopb")));
    EXPECT_TRUE(stty.contains(QStringLiteral("-parenb")));

    QStringList heard;
    r.OnRead = [&](TTRD55Classic *, const QString &card) { heard << card; };
    ASSERT_TRUE(pty->send(QByteArray("\x04\xA1\xfe\x3c", 4)));
    r.ReadBurst();
    EXPECT_EQ(r.OdczytZKarty(), QStringLiteral("04A1FE3C"));
    EXPECT_EQ(heard, QStringList{QStringLiteral("04A1FE3C")});
    r.SetKonwertujDane(true);
    EXPECT_EQ(r.OdczytZKarty(), VeloxUniqueEncoded(QStringLiteral("04A1FE3C")));
    r.SetOdczytZKarty(QString());
    EXPECT_EQ(r.OdczytZKarty(), QString());
    // The log shows the card by its last digits only.
    const QString log = logText(QStringLiteral("UniqueReader_2024-03-05.log"));
    EXPECT_TRUE(log.contains(QStringLiteral(" Numer karty HEX : ****FE3C"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("04A1")));
}

TEST_F(Trd55Test, BytesMoreThanATickApartMakeTwoCardTexts)
{
    auto pty = line(2);
    TTRD55Classic r(2, false);
    ASSERT_TRUE(r.IsConnected());
    QStringList heard;
    r.OnRead = [&](TTRD55Classic *, const QString &card) { heard << card; };
    // A byte that comes while the burst waits (10 ms in) joins it; one that
    // comes only after the burst gave up (over two ticks without a byte)
    // starts the next card text.
    struct Row
    {
        int atMs;
        QStringList expected;
    };
    const Row rows[] = {{10, {QStringLiteral("0102")}}, {150, {QStringLiteral("01"), QStringLiteral("02")}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.atMs);
        heard.clear();
        bool sent = false;
        const qint64 start = clock.monotonicMs();
        r.ProcWaiting = [&](quint32 ms) {
            clock.sleepMs(ms);
            if (!sent && clock.monotonicMs() - start >= row.atMs) {
                sent = true;
                EXPECT_TRUE(pty->send(QByteArray(1, '\x02')));
            }
        };
        ASSERT_TRUE(pty->send(QByteArray(1, '\x01')));
        r.ReadBurst();
        if (!sent) {
            clock.advanceMs(row.atMs - (clock.monotonicMs() - start));
            sent = true;
            ASSERT_TRUE(pty->send(QByteArray(1, '\x02')));
        }
        r.ReadBurst();
        EXPECT_EQ(heard, row.expected);
    }
}

TEST_F(Trd55Test, ElevenFailedOpeningsSetTheErrorAndASuccessClearsTheCount)
{
    mapPort(4, QStringLiteral("/nonexistent/ttyVASK4"));
    TTRD55Classic r(4, false); // the first failure
    for (int i = 2; i <= 10; ++i)
        r.Open_Com(0);
    EXPECT_EQ(r.ErrorCount(), 10);
    EXPECT_FALSE(r.IsError());
    r.Open_Com(0);
    EXPECT_TRUE(r.IsError());
    auto pty = line(4);
    EXPECT_TRUE(r.Open_Com(0));
    EXPECT_EQ(r.ErrorCount(), 0);
    EXPECT_FALSE(r.IsError());
    EXPECT_TRUE(logText(QStringLiteral("UniqueReader_2024-03-05.log")).contains(QStringLiteral("Port COM4 :  błąd !")));
    r.Close_Com();
    EXPECT_FALSE(r.IsConnected());
    // Without a port number nothing opens.
    TTRD55Classic none(0, false);
    EXPECT_FALSE(none.Open_Com(0));
    EXPECT_TRUE(none.IsError());
}

TEST_F(Trd55Test, TheReaderThreadReportsOnItsOwnThread)
{
    devices::SetReadersClock(nullptr); // the thread polls in real time
    auto pty = line(2);
    std::mutex m;
    std::condition_variable cv;
    QString card;
    QThread *on = nullptr;
    TTRD55Classic r(2, false);
    r.OnRead = [&](TTRD55Classic *, const QString &c) {
        std::lock_guard lock(m);
        card = c;
        on = QThread::currentThread();
        cv.notify_all();
    };
    r.start();
    ASSERT_TRUE(pty->sendOnly(QByteArray(1, '\x0a')));
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return !card.isEmpty(); }));
    EXPECT_EQ(card, QStringLiteral("0A"));
    EXPECT_EQ(on, &r);
}

} // namespace
