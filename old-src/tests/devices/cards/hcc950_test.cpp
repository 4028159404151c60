// The HCC950 keypad terminal over a socat line: its frames, the answers and
// the reader's own time-out, the acknowledged commands, the reader thread.

#include "devices/cards/cardcode.h"
#include "devices/cards/cardsfixture.h"
#include "devices/cards/hcc950.h"

#include <condition_variable>
#include <functional>
#include <mutex>

using namespace vask;
using namespace vask::devices;
using vask::test::CardsTest;

namespace {

class Hcc950Test : public CardsTest
{
protected:
    QString log() const { return logText(QStringLiteral("HCC950Reader_2024-03-05.log")); }
};

QByteArray frame(const char *inner)
{
    return QByteArray(1, '\x02') + QByteArray(inner) + QByteArray(1, '\x03');
}

TEST_F(Hcc950Test, EachCommandSendsItsFrameOnA9600_8N1Line)
{
    auto pty = line(3);
    struct Row
    {
        const char *what;
        std::function<void(THCC950Velox &)> send;
        QByteArray expected;
    };
    const Row rows[] = {
        {"SendText line 1", [](THCC950Velox &r) { r.SendText(1, QStringLiteral("WPISZ PIN")); },
         QByteArray::fromHex("023431575049535A2050494E03")},
        {"SendText 20 characters", [](THCC950Velox &r) { r.SendText(2, QStringLiteral("ABCDEFGHIJKLMNOPQRST")); },
         frame("42ABCDEFGHIJKLMNOP")},
        {"SendText empty", [](THCC950Velox &r) { r.SendText(7, QString()); }, frame("42 ")},
        {"Beep", [](THCC950Velox &r) { r.Beep(); }, frame("1")},
        {"Light on", [](THCC950Velox &r) { r.Light(true); }, frame("21")},
        {"Light off", [](THCC950Velox &r) { r.Light(false); }, frame("22")},
        {"GetCard", [](THCC950Velox &r) { r.GetCard(); }, frame("5")},
        {"keypad masked 4", [](THCC950Velox &r) { r.GetKeybText(4, true); }, frame("314")},
        {"keypad plain 0", [](THCC950Velox &r) { r.GetKeybText(0, false); }, frame("321")},
        {"keypad 12", [](THCC950Velox &r) { r.GetKeybText(12, true); }, frame("31C")},
        {"keypad 20", [](THCC950Velox &r) { r.GetKeybText(20, true); }, frame("31F")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        THCC950Velox r(3);
        ASSERT_TRUE(r.Connected());
        row.send(r);
        EXPECT_EQ(pty->receive(int(row.expected.size())).toHex(' '), row.expected.toHex(' '));
    }
    const QString stty = pty->stty();
    EXPECT_TRUE(stty.contains(QStringLiteral("speed 9600 baud"))) << stty.toStdString();
    EXPECT_TRUE(stty.contains(QStringLiteral("cs8")));
    EXPECT_TRUE(stty.contains(QStringLiteral("-cstopb")));
    EXPECT_TRUE(stty.contains(QStringLiteral("-parenb")));
}

} // namespace

namespace {

TEST_F(Hcc950Test, AnAcknowledgedCommandIsTrueAndSilenceIsATimeOut)
{
    auto pty = line(3);
    THCC950Velox r(3);
    ASSERT_TRUE(r.Connected());
    // The answer waits on the line before the command goes.
    ASSERT_TRUE(pty->send(QByteArray(1, '\x06')));
    EXPECT_TRUE(r.Beep());
    EXPECT_FALSE(r.IsTimeout());
    EXPECT_FALSE(r.Beep());
    EXPECT_TRUE(r.IsTimeout());
    EXPECT_EQ(r.Cmd(), THCC950Velox::NoCommand);
    // A port that did not open writes nothing and times out.
    mapPort(6, QStringLiteral("/nonexistent/ttyVASK6"));
    THCC950Velox none(6);
    EXPECT_FALSE(none.Connected());
    EXPECT_FALSE(none.Light(true));
    EXPECT_TRUE(none.IsTimeout());
}

TEST_F(Hcc950Test, AnswersGiveTheTextBetweenTheLeadingBytesAndEtx)
{
    auto pty = line(3);
    THCC950Velox r(3);
    ASSERT_TRUE(r.Connected());
    QStringList cards, texts;
    QList<int> timeouts;
    r.OnReadCard = [&](THCC950Velox *, const QString &c) { cards << c; };
    r.OnReadText = [&](THCC950Velox *, const QString &t) { texts << t; };
    r.OnReadTimeout = [&](THCC950Velox *, int atype) { timeouts << atype; };

    ASSERT_TRUE(pty->send(frame("51234567890")));
    const int n = r.ReadAnswer(0);
    EXPECT_EQ(n, 13);
    r.ParseCardAnswer(n);
    EXPECT_TRUE(r.IsCardRead());
    EXPECT_EQ(r.OdczytZKarty(), QStringLiteral("1234567890"));
    EXPECT_EQ(cards, QStringList{QStringLiteral("1234567890")});
    r.SetKonwertujDane(true);
    EXPECT_EQ(r.OdczytZKarty(), VeloxUniqueEncoded(QStringLiteral("1234567890")));

    ASSERT_TRUE(pty->send(frame("31234")));
    r.ParseTextAnswer(r.ReadAnswer(0));
    EXPECT_TRUE(r.IsTextKeybRead());
    EXPECT_EQ(r.OdczytZKeyb(), QStringLiteral("1234"));
    EXPECT_EQ(texts, QStringList{QStringLiteral("1234")});

    // A lone CAN is the reader's own time-out: no card, the card text emptied.
    r.GetCard();
    r.requestInterruption(); // the test reads the answer itself
    r.wait();
    EXPECT_FALSE(r.IsCardRead());
    ASSERT_TRUE(pty->send(QByteArray(1, '\x18')));
    r.ParseCardAnswer(r.ReadAnswer(0));
    EXPECT_TRUE(r.IsTimeout());
    EXPECT_FALSE(r.IsCardRead());
    EXPECT_EQ(r.OdczytZKarty(), QString()); // converted or not, empty stays empty
    EXPECT_EQ(timeouts, QList<int>{1});
}

TEST_F(Hcc950Test, TheTraceHidesTheDataOfCardAndKeypadAnswers)
{
    auto pty = line(3);
    THCC950Velox r(3);
    ASSERT_TRUE(r.Connected());
    r.GetKeybText(4, true);
    r.requestInterruption();
    r.wait();
    ASSERT_TRUE(pty->send(frame("39876")));
    r.ParseTextAnswer(r.ReadAnswer(0));
    EXPECT_EQ(r.OdczytZKeyb(), QStringLiteral("9876"));
    ASSERT_TRUE(pty->send(QByteArray(1, '\x06')));
    r.SendText(1, QStringLiteral("AB"));
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("TX: 2 33 31 34 3 "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("RX: 02 33 * * * * 03 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("TX: 2 34 31 41 42 3 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("RX: 06 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("39 38 37 36")));
}

TEST_F(Hcc950Test, AFrameOf1024BytesOrMoreIsNotWritten)
{
    auto pty = line(3);
    THCC950Velox r(3);
    ASSERT_TRUE(r.Connected());
    r.Log_ON = false;
    r.SendFrame(QByteArray(1024, 'A'));
    r.SendFrame(QByteArray(1023, 'B'));
    const QByteArray got = pty->receive(1023);
    EXPECT_EQ(got, QByteArray(1023, 'B'));
}

TEST_F(Hcc950Test, TheReaderThreadWaitsForTheCardAndGivesUpWhenItsBudgetIsSpent)
{
    auto pty = line(3);
    std::mutex m;
    std::condition_variable cv;
    QStringList cards;
    QList<int> timeouts;
    {
        // On the manual clock every poll's waits pass at once: 3000 unanswered
        // polls end in the budget's time-out.
        THCC950Velox r(3);
        ASSERT_TRUE(r.Connected());
        r.OnReadTimeout = [&](THCC950Velox *, int atype) {
            std::lock_guard lock(m);
            timeouts << atype;
            cv.notify_all();
        };
        r.GetCard();
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return !timeouts.isEmpty(); }));
        EXPECT_EQ(timeouts, QList<int>{2});
        EXPECT_TRUE(r.IsTimeout());
        EXPECT_FALSE(r.IsCardRead());
        EXPECT_EQ(r.Cmd(), THCC950Velox::NoCommand);
        // About 600 ms a poll: some 30 minutes.
        EXPECT_GE(clock.monotonicMs() - 1'000'000, 3000 * 500);
    }
    devices::SetReadersClock(nullptr); // the answer in real time
    THCC950Velox r(3);
    ASSERT_TRUE(r.Connected());
    r.OnReadCard = [&](THCC950Velox *, const QString &c) {
        std::lock_guard lock(m);
        cards << c;
        cv.notify_all();
    };
    pty->receive(1 << 20, 0); // what the first reader sent
    r.GetCard();
    EXPECT_EQ(pty->receive(3), frame("5"));
    ASSERT_TRUE(pty->sendOnly(frame("5AB12")));
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return !cards.isEmpty(); }));
    EXPECT_EQ(cards, QStringList{QStringLiteral("AB12")});
    EXPECT_TRUE(r.IsCardRead());
    EXPECT_EQ(r.OdczytZKarty(), QStringLiteral("AB12"));
}

} // namespace
