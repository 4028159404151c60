/*
 * Checks which sounds go to the sound card or the speaker, with a recorder taking the place of
 * real output. A scoped switch picks the route, then the recorded tones, lengths or wave image are
 * compared. Tests that play signals on threads wait for them all before they read the record.
 */
#include "platform/sound.h"
#include "support/recordingsound.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::platform;

namespace {

// Chooses the route for one scope, true for the card and false for the speaker, and restores the
// earlier setting at its end.
struct SoundCard
{
    explicit SoundCard(bool card) : m_old(SpeakerBeep()) { SetSpeakerBeep(!card); }
    ~SoundCard() { SetSpeakerBeep(m_old); }
    bool m_old;
};

// Joins four bytes, lowest first. quint8 stops a negative char from spreading its sign, and the
// top byte is widened before its shift so that it cannot run into the sign bit of an int.
quint32 le32(const QByteArray &a, int at)
{
    return quint8(a[at]) | quint8(a[at + 1]) << 8 | quint8(a[at + 2]) << 16 | quint32(quint8(a[at + 3])) << 24;
}
quint16 le16(const QByteArray &a, int at) { return quint16(quint8(a[at]) | quint8(a[at + 1]) << 8); }

} // namespace

TEST(Sound, SignalZeroOnTheCardIsOneImageOfTheGivenFormat)
{
    test::RecordingSound rec;
    SoundCard card(true);
    PlaySoundType(0);
    const auto calls = rec.calls();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].Karta);
    const QByteArray a = calls[0].Obraz;
    // 46 bytes of header and 1124 samples of one byte each. The RIFF size leaves out its own first
    // 8 bytes: 1170 - 8 = 1162.
    ASSERT_EQ(a.size(), 1170);
    EXPECT_EQ(a.left(4), "RIFF");
    EXPECT_EQ(le32(a, 4), 1162u);
    EXPECT_EQ(a.mid(8, 8), "WAVEfmt ");
    // The format block has 18 bytes, not the common 16, because it ends with an extra-size field,
    // zero at offset 36. That puts "data" at 38 and the first sample at 46.
    EXPECT_EQ(le32(a, 16), 18u);
    EXPECT_EQ(le16(a, 20), 1);
    EXPECT_EQ(le16(a, 22), 1);
    EXPECT_EQ(le32(a, 24), 22050u);
    EXPECT_EQ(le32(a, 28), 22050u);
    EXPECT_EQ(le16(a, 32), 1);
    EXPECT_EQ(le16(a, 34), 8);
    EXPECT_EQ(le16(a, 36), 0);
    EXPECT_EQ(a.mid(38, 4), "data");
    EXPECT_EQ(le32(a, 42), 1124u);
    // Eight-bit samples swing around 127 with an amplitude of 100. At 1200 Hz and 22050 samples a
    // second, the second sample is 127 + 100 x sin(0.342) = 160.5, cut to 160.
    const int first[] = {127, 160, 190, 212, 224, 226};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(quint8(a[46 + i]), first[i]) << i;
    int lo = 255, hi = 0;
    for (int i = 46; i < a.size(); ++i) {
        lo = std::min(lo, int(quint8(a[i])));
        hi = std::max(hi, int(quint8(a[i])));
    }
    EXPECT_GE(lo, 27);
    EXPECT_LE(hi, 227);

    // A wave reader takes it as it stands.
    QTemporaryDir dir;
    QFile f(dir.filePath("s0.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(a);
    // Closing writes out the buffer, so the reader started next sees the whole file.
    f.close();
    QProcess py;
    py.start("python3", {"-c",
                         "import wave,sys\nw=wave.open(sys.argv[1])\n"
                         "print(w.getnchannels(),w.getframerate(),w.getsampwidth(),w.getnframes(),"
                         "list(w.readframes(6)))",
                         f.fileName()});
    ASSERT_TRUE(py.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              "1 22050 1 1124 [127, 160, 190, 212, 224, 226]")
        << py.readAllStandardError().toStdString();
}

TEST(Sound, EachSignalPlaysItsTonesAndOthersNothing)
{
    test::RecordingSound rec;
    SoundCard card(false);
    // The last two rows stand for the numbers 6 and -1, just past either end of the known signals,
    // which must stay silent.
    const std::vector<std::vector<int>> expected = {
        {1200}, {1000, 600, 800, 1000}, {1000, 800, 1000, 1200}, {900, 1000}, {800, 1000}, {600, 800}, {}, {}};
    for (int n = 0; n < 8; ++n) {
        rec.clear();
        PlaySoundType(n == 7 ? -1 : n);
        EXPECT_EQ(rec.beeps(), expected[size_t(n)]) << n;
    }
    EXPECT_EQ(SoundSignalTones(3)[0].Czas, 100);
    EXPECT_EQ(SoundSignalTones(1)[2].Czas, 90);
}

TEST(Sound, ToneAboveTheCardsLimitPlaysOnlyOnTheSpeaker)
{
    test::RecordingSound rec;
    {
        SoundCard card(true);
        PlayTone(15000, 50);
        // The limit itself is still allowed: 0.6 x 22050 = 13230. The 15000 Hz tone before it is
        // dropped and does not fall back to the speaker.
        PlayTone(13230, 10);
    }
    auto calls = rec.calls();
    ASSERT_EQ(calls.size(), 1u) << "15000 Hz is past 0.6 of the rate, 13230 is not";
    EXPECT_TRUE(calls[0].Karta);
    rec.clear();
    // The same tone without the card is played, with frequency and length unchanged.
    SoundCard speaker(false);
    PlayTone(15000, 50);
    calls = rec.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].Karta);
    EXPECT_EQ(calls[0].Czestotliwosc, 15000);
    EXPECT_EQ(calls[0].Czas, 50);
}

TEST(Sound, SignalsAskedAtOnceSoundOneAfterTheOther)
{
    test::RecordingSound rec(15);
    SoundCard speaker(false);
    SoundSignal(3);
    SoundSignal(5);
    SoundSignal(0);
    // Without this wait the record could be read while signals are still playing.
    platform::WaitForSoundSignals();
    EXPECT_EQ(rec.maxAtOnce(), 1);
    const auto b = rec.beeps();
    // Two tones each from signals 3 and 5, one from signal 0.
    ASSERT_EQ(b.size(), 5u);
    // whole signals, never interleaved
    for (size_t i = 0; i < b.size();) {
        // The first tone tells which signal it is: 900 for 3, 600 for 5, 1200 for 0. The order of
        // the signals is left open; only their wholeness is checked.
        if (b[i] == 900) {
            EXPECT_EQ(b[i + 1], 1000);
            i += 2;
        } else if (b[i] == 600) {
            EXPECT_EQ(b[i + 1], 800);
            i += 2;
        } else {
            EXPECT_EQ(b[i], 1200);
            ++i;
        }
    }
}

// A signal's thread plays it under the signal lock and frees itself; run on
// the calling thread it waits for the signal that is sounding.
TEST(Sound, ASignalThreadPlaysUnderTheLockAndEndsByItself)
{
    test::RecordingSound rec(15);
    SoundCard speaker(false);
    auto thread = std::make_unique<TThSoundBeep>(3);
    EXPECT_EQ(thread->SoundType, 3);
    ASSERT_TRUE(TThSoundBeep::Resume(thread));
    // A successful Resume takes the object out of the pointer, so SoundType had to be read before
    // it.
    EXPECT_EQ(thread, nullptr) << "the thread owns it";
    // Called directly, Execute plays on this thread, in competition with the one just started.
    TThSoundBeep(4).Execute();
    platform::WaitForSoundSignals();
    EXPECT_EQ(rec.maxAtOnce(), 1);
    auto b = rec.beeps();
    ASSERT_EQ(b.size(), 4u);
    // Either signal may take the lock first. If signal 4 did, its two tones are moved behind those
    // of signal 3; mixed tones would still fail the comparison.
    if (b[0] == 800)
        std::rotate(b.begin(), b.begin() + 2, b.end());
    EXPECT_EQ(b, (std::vector<int>{900, 1000, 800, 1000}));
}
