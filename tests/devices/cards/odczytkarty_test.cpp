// Reading a fleet card by the workstation's reader kind: the simulator's
// input boxes, the HCC950 terminal with a scripted peer on a socat line, the
// smart-card readers on a scripted provider; the limits, the messages, the
// failures.

#include "core/log/stacktrace.h"
#include "core/ui/prompt.h"
#include "devices/cards/cardsfixture.h"
#include "devices/cards/fakescard.h"
#include "devices/cards/odczytkarty.h"

#include <atomic>
#include <thread>

using namespace vask;
using namespace vask::devices;
using vask::test::CardsTest;
using vask::test::FakeSCard;
using vask::test::ManualClock;
using vask::test::SerialPty;

namespace {

class RecordingPrompt : public Prompt
{
public:
    RecordingPrompt() { m_old = setPrompt(this); }
    ~RecordingPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        texts << text;
        return Ok;
    }
    QStringList texts;

private:
    Prompt *m_old = nullptr;
};

class Info : public IOknoInfo
{
public:
    explicit Info(QStringList &shown) : m_shown(shown) {}
    void SetInfo(const QString &info) override { m_shown << info; }

private:
    QStringList &m_shown;
};

// The terminal's side of the line: acknowledges display, beep and light,
// answers a card request and a keypad request as scripted (nothing when empty).
class Hcc950Peer
{
public:
    Hcc950Peer(SerialPty &pty, QByteArray card, QByteArray pin)
        : m_pty(pty), m_card(std::move(card)), m_pin(std::move(pin)), m_thread([this] { run(); })
    {
    }
    ~Hcc950Peer()
    {
        m_stop = true;
        m_thread.join();
    }
    QList<QByteArray> frames() const
    {
        std::lock_guard l(m_lock);
        return m_frames;
    }

private:
    void run()
    {
        QByteArray pending;
        while (!m_stop) {
            pending += m_pty.receive(1, 20);
            const qsizetype end = pending.indexOf('\x03');
            if (end < 0)
                continue;
            const QByteArray f = pending.left(end + 1);
            pending.remove(0, end + 1);
            {
                std::lock_guard l(m_lock);
                m_frames << f;
            }
            const char cmd = f.size() > 1 ? f[1] : 0;
            const auto answer = [](const QByteArray &data) {
                return data.isEmpty() ? data : QByteArray(1, '\x02') + data + QByteArray(1, '\x03');
            };
            QByteArray reply = cmd == '5' ? answer(m_card) : cmd == '3' ? answer(m_pin) : QByteArray(1, '\x06');
            if (!reply.isEmpty())
                m_pty.sendOnly(reply);
        }
    }
    SerialPty &m_pty;
    QByteArray m_card, m_pin;
    mutable std::mutex m_lock;
    QList<QByteArray> m_frames;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class OdczytKartyTest : public CardsTest
{
protected:
    void SetUp() override
    {
        CardsTest::SetUp();
        e.Zegar = &zegar;
        e.OknoInfo = [this] { return std::make_unique<Info>(shown); };
        e.HideWaitingWin = [this] { ++hidden; };
        e.OmniKey = [this] {
            auto r = std::make_unique<TOmniKey>();
            r->ProcWaiting = vask::test::brief;
            omni = r.get();
            return r;
        };
        e.OmniRFID = [] {
            auto r = std::make_unique<TOmniKeyRFIDVelox>();
            r->ProcWaiting = vask::test::brief;
            return r;
        };
    }
    bool read(const QString &kind)
    {
        e.Ustawienia.RodajCzytnikaAutoryzacji = kind;
        start = zegar.monotonicMs();
        return OdczytajKarteFloty(e, card, pin);
    }
    qint64 elapsedMs() const { return zegar.monotonicMs() - start; }
    // The first wait of the reading lasts until the reader used its script.
    void waitForTheScript(FakeSCard &pc)
    {
        zegar.onWait = [&pc, done = false](int) mutable {
            if (!done) {
                EXPECT_TRUE(pc.drained());
            }
            done = true;
        };
    }

    ManualClock zegar; // the reading's polls
    TOdczytKartySrodowisko e;
    TOmniKey *omni = nullptr; // the last marked-card reader made
    QStringList shown;
    int hidden = 0;
    QString card = QStringLiteral("old"), pin;
    qint64 start = 0;
};

TEST_F(OdczytKartyTest, AnyOtherKindReadsAsTheCombinedReaderWhichWantsAReaderListedWithinTwoTries)
{
    for (const char *kind : {"XYZ", "SCR", "OMNI-SCR", ""}) {
        SCOPED_TRACE(kind);
        FakeSCard pc;
        shown.clear();
        hidden = 0;
        EXPECT_FALSE(read(QString::fromLatin1(kind)));
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Proszę czekać ... "), QStringLiteral("Brak czytnika flotowego")}));
        EXPECT_EQ(pc.listings(), 2);
        EXPECT_EQ(elapsedMs(), 500);
        EXPECT_EQ(card, QString());
        EXPECT_EQ(hidden, 1);
    }
}

TEST_F(OdczytKartyTest, TheSimulatorAsksTheNumberThenThePinStartingWithTheNumbersText)
{
    struct Row
    {
        std::optional<QString> number, pinBox;
        bool result;
        QString card, pin;
    };
    const Row rows[] = {
        {QString(), QStringLiteral("1234"), false, QString(), QStringLiteral("1234")},
        {std::nullopt, std::nullopt, false, QString(), QString()},
        {QStringLiteral("7001"), QStringLiteral("9999"), true, QStringLiteral("7001"), QStringLiteral("9999")},
    };
    for (const Row &row : rows) {
        struct Box
        {
            QString caption, prompt, text;
            bool password;
        };
        QList<Box> boxes;
        e.InputBox = [&](const QString &c, const QString &p, const QString &t, bool pw) {
            boxes << Box{c, p, t, pw};
            return boxes.size() == 1 ? row.number : row.pinBox;
        };
        pin.clear();
        EXPECT_EQ(read(QStringLiteral("SYM")), row.result);
        EXPECT_EQ(card, row.card);
        EXPECT_EQ(pin, row.pin);
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Symulator czytnika"));
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("Wpisz numer karty"));
        EXPECT_FALSE(boxes[0].password);
        EXPECT_EQ(boxes[1].prompt, QStringLiteral("Wpisz PIN"));
        EXPECT_EQ(boxes[1].text, row.number.value_or(QString()));
        EXPECT_TRUE(boxes[1].password);
    }
}

TEST_F(OdczytKartyTest, TheKeypadTerminalWantsACardAndAPinOfFourDigits)
{
    devices::SetReadersClock(nullptr); // the reader's thread in real time
    auto pty = line(3);
    e.Ustawienia.NumerPortuRS = 3;
    struct Row
    {
        QByteArray pin;
        bool result;
    };
    const Row rows[] = {{"3123", false}, {"31234", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pin.constData());
        Hcc950Peer peer(*pty, "5700123456", row.pin);
        THCC950Velox *reader = nullptr;
        e.HCC950 = [&](int port) {
            auto r = std::make_unique<THCC950Velox>(port);
            reader = r.get();
            return r;
        };
        // Each poll of the reading waits until the reader has its answer.
        zegar.onWait = [&](int) {
            for (int i = 0; i < 10000 && reader && reader->Cmd() != THCC950Velox::NoCommand; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        shown.clear();
        EXPECT_EQ(read(QStringLiteral("HCC950")), row.result);
        EXPECT_EQ(card, QStringLiteral("700123456"));
        EXPECT_EQ(pin, QString::fromLatin1(row.pin.mid(1)));
        EXPECT_EQ(shown, QStringList{QStringLiteral("Oczekiwanie na wpisanie PINu")});
        const QList<QByteArray> frames = peer.frames();
        EXPECT_TRUE(frames.contains(QByteArray("\x02" "41WPISZ PIN\x03")));
        EXPECT_TRUE(frames.contains(QByteArray("\x02" "314\x03")));
    }
}

TEST_F(OdczytKartyTest, TheKeypadTerminalGivesUpOneSecondAfterTheAllowedTime)
{
    devices::SetReadersClock(nullptr);
    auto pty = line(3);
    Hcc950Peer peer(*pty, QByteArray(), QByteArray());
    e.Ustawienia.NumerPortuRS = 3;
    EXPECT_FALSE(read(QStringLiteral("HCC950")));
    EXPECT_GE(elapsedMs(), 31000);
    EXPECT_LT(elapsedMs(), 31200);
    EXPECT_EQ(card, QString());
    EXPECT_TRUE(shown.isEmpty());
    // A port that does not open.
    mapPort(5, QStringLiteral("/nonexistent/ttyVASK5"));
    e.Ustawienia.NumerPortuRS = 5;
    EXPECT_FALSE(read(QStringLiteral("HCC950")));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Błąd komunikacji z czytnikiem kart flotowych !")});
}

TEST_F(OdczytKartyTest, TheMarkedCardReaderGivesTheNumberOnlyOnceTheCardIsOut)
{
    FakeSCard pc;
    pc.setReaders({QStringLiteral("R")});
    pc.setMemory(QByteArray("veloxb&c7001234567890123"));
    pc.script({0, 0, SCARD_W_REMOVED_CARD});
    waitForTheScript(pc);
    EXPECT_TRUE(read(QStringLiteral("OMNI")));
    EXPECT_EQ(card, QStringLiteral("7001234567890123"));
    EXPECT_EQ(pin, QString()); // no PIN asked
    EXPECT_EQ(pc.keyPositions().count(6), 0);
    EXPECT_EQ(shown,
              QStringList{QStringLiteral("Proszę wsunąć kartę do czytnika i śledzić komunikaty na wyświetlaczu ...")});
    EXPECT_EQ(hidden, 1);
}

TEST_F(OdczytKartyTest, TheMarkedCardReaderStopsAtTheLimitOrAtEscAndReportsAMissingReader)
{
    {
        FakeSCard pc; // a reader that never sees a card
        pc.setReaders({QStringLiteral("R")});
        EXPECT_FALSE(read(QStringLiteral("OMNI")));
        EXPECT_GE(elapsedMs(), 31500);
        EXPECT_LT(elapsedMs(), 31600);
    }
    {
        FakeSCard pc;
        pc.setReaders({QStringLiteral("R")});
        pc.keys({{0, KEY_ESC}});
        // The reader's thread takes Esc and then ends: the polls, on the
        // test's clock, wait for both, or they could all pass in between.
        zegar.onWait = [&pc, this, done = false](int) mutable {
            if (!done) {
                EXPECT_TRUE(pc.drained(0));
                EXPECT_TRUE(omni && omni->wait(10000));
            }
            done = true;
        };
        EXPECT_FALSE(read(QStringLiteral("OMNI")));
        EXPECT_LT(elapsedMs(), 31000);
        zegar.onWait = {};
    }
    FakeSCard pc; // no reader
    RecordingPrompt prompts;
    EXPECT_FALSE(read(QStringLiteral("OMNI")));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Błąd komunikcaji z czytnikiem kart !")});
}

TEST_F(OdczytKartyTest, TheCombinedReaderGivesTheContactCardAndThePinTypedAfterIt)
{
    FakeSCard pc;
    pc.setReaders({QStringLiteral("R")});
    pc.setAnswer(QByteArray::fromHex("00112233445566778899AABBCCDDEEFF9000"));
    pc.script({0, SCARD_W_REMOVED_CARD});
    pc.keys({{0, '1'}, {0, '2'}, {0, '3'}, {0, '4'}});
    waitForTheScript(pc);
    EXPECT_TRUE(read(QStringLiteral("SCR")));
    EXPECT_EQ(card, QStringLiteral("8899AABBCCDDEEFF"));
    EXPECT_EQ(pin, QStringLiteral("1234"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Proszę czekać ... "),
                                  QStringLiteral("Podłączono tylko OMNI-KEY - nie można odczytać karty zbliżeniowej")}));
    EXPECT_TRUE(pc.shownTexts().contains(QStringLiteral("ODCZYTAJ KARTE")));
}

TEST_F(OdczytKartyTest, AFailureInsideIsRaisedAsAReadingErrorAndTheWaitingWindowHidden)
{
    e.HCC950 = [](int) -> std::unique_ptr<THCC950Velox> { throw std::runtime_error("port zajęty"); };
    try {
        read(QStringLiteral("HCC950"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception &ex) {
        EXPECT_EQ(QString::fromUtf8(ex.what()), QStringLiteral("Błąd odczytu port zajęty"));
    }
    EXPECT_EQ(hidden, 1);
}

} // namespace
