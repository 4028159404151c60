#pragma once

// Short tone sequences, the sound signals 0 to 5 of the dispenser tiles. A
// signal plays on a thread of its own, one signal at a time. A tone goes to
// the PC speaker (the pcspkr input device's tone event) or, when the
// workstation uses the sound card, as an 8-bit mono 22 050 Hz wave image
// played through ALSA.

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace vask::platform {

struct Tone
{
    int Czestotliwosc = 0; // Hz
    int Czas = 0;          // ms
};

// Where the tones go. Both calls return when the sound has finished and
// answer false when nothing could be played.
class SoundBackend
{
public:
    virtual ~SoundBackend() = default;
    virtual bool Beep(int czestotliwosc, int czasMs) = 0;
    virtual bool PlayWave(const QByteArray &image) = 0;
};

// The machine's: the speaker device when it is writable, else the card;
// waves through ALSA's default device.
SoundBackend &systemSoundBackend();
// Installs another backend (not owned; null restores the machine's) and
// answers the previous one.
SoundBackend *SetSoundBackend(SoundBackend *backend);

inline constexpr int WaveAmplitude = 100;
inline constexpr int WaveSampleRate = 22050;

// True: tones to the speaker (the default); false: to the sound card.
bool SpeakerBeep();
void SetSpeakerBeep(bool speaker);

// The tones of signal n; empty for any other number.
std::vector<Tone> SoundSignalTones(int n);
// The RIFF/WAVE image of one tone; empty above 0.6 of the sample rate.
QByteArray WaveToneImage(int czestotliwosc, int czasMs, int amplitude);

// One signal on a thread of its own: it plays under the process-wide signal
// lock, so that signals never overlap, and frees itself when it ends.
class TThSoundBeep
{
public:
    explicit TThSoundBeep(int soundType) : SoundType(soundType) {}

    const int SoundType; // the signal to play

    // Starts the thread, which then owns the object ('thread' is left empty);
    // false, the object still the caller's, when no thread could be started.
    static bool Resume(std::unique_ptr<TThSoundBeep> &thread);
    // The thread's work; called directly, it plays on the calling thread.
    void Execute();
};

// Starts signal n on a thread of its own (a TThSoundBeep) and returns at
// once; without a thread it plays here.
void SoundSignal(int n);
// Plays signal n on the calling thread, then SpeakerOff.
void PlaySoundType(int n);
void PlayTone(int czestotliwosc, int czasMs);
void PlayWaveTone(int czestotliwosc, int czasMs, int amplitude);
// Nothing to do: a user program has no port access, and the tone event
// ends its own tone.
void SpeakerOff();

// Waits until every signal started by SoundSignal has finished (the end of
// the program, tests).
void WaitForSoundSignals();

} // namespace vask::platform
