#include "platform/sound.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <QtEndian>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <system_error>
#include <thread>

namespace vask::platform {

namespace {

// The speaker's tone device of the pcspkr driver; udev names it by path.
constexpr const char *SpeakerDevice = "/dev/input/by-path/platform-pcspkr-event-spkr";

bool writeTone(int fd, int hz)
{
    input_event ev{};
    ev.type = EV_SND;
    ev.code = SND_TONE;
    ev.value = hz;
    return ::write(fd, &ev, sizeof ev) == ssize_t(sizeof ev);
}

class MachineSound : public SoundBackend
{
public:
    bool Beep(int czestotliwosc, int czasMs) override
    {
        const int fd = ::open(SpeakerDevice, O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            // No speaker for this user: the card plays what it can.
            const QByteArray image = WaveToneImage(czestotliwosc, czasMs, WaveAmplitude);
            return !image.isEmpty() && PlayWave(image);
        }
        bool ok = writeTone(fd, czestotliwosc);
        std::this_thread::sleep_for(std::chrono::milliseconds(czasMs));
        ok = writeTone(fd, 0) && ok;
        ::close(fd);
        return ok;
    }

    bool PlayWave(const QByteArray &image) override
    {
        constexpr int header = 46;
        if (image.size() <= header)
            return false;
        snd_pcm_t *pcm = nullptr;
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
            return false;
        bool ok = snd_pcm_set_params(pcm, SND_PCM_FORMAT_U8, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                     WaveSampleRate, 1, 100000)
                  >= 0;
        const auto *data = reinterpret_cast<const unsigned char *>(image.constData()) + header;
        snd_pcm_uframes_t left = snd_pcm_uframes_t(image.size() - header);
        while (ok && left > 0) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm, data, left);
            if (n < 0)
                n = snd_pcm_recover(pcm, int(n), 1);
            if (n < 0) {
                ok = false;
                break;
            }
            data += n;
            left -= snd_pcm_uframes_t(n);
        }
        if (ok)
            snd_pcm_drain(pcm); // synchronous: back when the sound has finished
        snd_pcm_close(pcm);
        return ok;
    }
};

std::atomic<SoundBackend *> g_backend{nullptr};
std::atomic<bool> g_speaker{true};
std::mutex g_signalLock; // held for the whole of one signal

std::mutex g_runningLock;
std::condition_variable g_runningDone;
int g_running = 0;

SoundBackend &backend()
{
    SoundBackend *b = g_backend.load();
    return b ? *b : systemSoundBackend();
}

void putLe32(QByteArray &a, int at, quint32 v) { qToLittleEndian(v, a.data() + at); }
void putLe16(QByteArray &a, int at, quint16 v) { qToLittleEndian(v, a.data() + at); }

} // namespace

SoundBackend &systemSoundBackend()
{
    static MachineSound machine;
    return machine;
}

SoundBackend *SetSoundBackend(SoundBackend *b) { return g_backend.exchange(b); }

bool SpeakerBeep() { return g_speaker.load(); }
void SetSpeakerBeep(bool speaker) { g_speaker.store(speaker); }

std::vector<Tone> SoundSignalTones(int n)
{
    switch (n) {
    case 0: return {{1200, 50}};
    case 1: return {{1000, 90}, {600, 90}, {800, 90}, {1000, 90}};
    case 2: return {{1000, 90}, {800, 90}, {1000, 90}, {1200, 90}};
    case 3: return {{900, 100}, {1000, 100}};
    case 4: return {{800, 50}, {1000, 50}};
    case 5: return {{600, 50}, {800, 50}};
    default: return {};
    }
}

QByteArray WaveToneImage(int czestotliwosc, int czasMs, int amplitude)
{
    if (czestotliwosc > 0.6 * WaveSampleRate || czasMs < 0)
        return {};
    const int s = int(qint64(czasMs + 1) * WaveSampleRate / 1000);
    QByteArray a(46 + s, '\0');
    a.replace(0, 4, "RIFF");
    putLe32(a, 4, quint32(s + 38));
    a.replace(8, 8, "WAVEfmt ");
    putLe32(a, 16, 18);
    putLe16(a, 20, 1);                     // PCM
    putLe16(a, 22, 1);                     // channels
    putLe32(a, 24, WaveSampleRate);        // samples a second
    putLe32(a, 28, WaveSampleRate);        // bytes a second
    putLe16(a, 32, 1);                     // block alignment
    putLe16(a, 34, 8);                     // bits a sample
    putLe16(a, 36, 0);                     // extra format bytes
    a.replace(38, 4, "data");
    putLe32(a, 42, quint32(s));
    const double w = 2 * std::numbers::pi * czestotliwosc / WaveSampleRate;
    for (int i = 0; i < s; ++i)
        a[46 + i] = char(quint8(127 + int(std::trunc(std::sin(i * w) * amplitude))));
    return a;
}

void PlayWaveTone(int czestotliwosc, int czasMs, int amplitude)
{
    try {
        const QByteArray image = WaveToneImage(czestotliwosc, czasMs, amplitude);
        if (!image.isEmpty())
            backend().PlayWave(image);
    } catch (const std::exception &e) {
        // a signal that cannot sound is no error, only worth a warning
        qWarning("Sygnał dźwiękowy: %s", e.what());
    } catch (...) {
        qWarning("Sygnał dźwiękowy: nieznany błąd");
    }
}

void PlayTone(int czestotliwosc, int czasMs)
{
    if (SpeakerBeep())
        backend().Beep(czestotliwosc, czasMs);
    else
        PlayWaveTone(czestotliwosc, czasMs, WaveAmplitude);
}

void SpeakerOff() {}

void PlaySoundType(int n)
{
    try {
        for (const Tone &t : SoundSignalTones(n))
            PlayTone(t.Czestotliwosc, t.Czas);
    } catch (const std::exception &e) {
        qWarning("Sygnał dźwiękowy %d: %s", n, e.what());
    } catch (...) {
        qWarning("Sygnał dźwiękowy %d: nieznany błąd", n);
    }
    SpeakerOff();
}

bool TThSoundBeep::Resume(std::unique_ptr<TThSoundBeep> &thread)
{
    {
        std::lock_guard l(g_runningLock);
        ++g_running;
    }
    auto done = [] {
        std::lock_guard l(g_runningLock);
        if (--g_running == 0)
            g_runningDone.notify_all();
    };
    TThSoundBeep *t = thread.get();
    try {
        std::thread([t, done] {
            t->Execute();
            delete t;
            done();
        }).detach();
    } catch (const std::system_error &) {
        done();
        return false;
    }
    thread.release();
    return true;
}

void TThSoundBeep::Execute()
{
    // A signal that cannot sound is no error: PlaySoundType keeps its
    // failures and silences the speaker whatever happens.
    std::lock_guard l(g_signalLock);
    PlaySoundType(SoundType);
}

void SoundSignal(int n)
{
    auto thread = std::make_unique<TThSoundBeep>(n);
    if (!TThSoundBeep::Resume(thread))
        PlaySoundType(n); // no thread: played here, without the lock
}

void WaitForSoundSignals()
{
    std::unique_lock l(g_runningLock);
    g_runningDone.wait(l, [] { return g_running == 0; });
}

} // namespace vask::platform
