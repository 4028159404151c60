#pragma once

// A sound backend that records what would sound: the speaker's tones and the
// card's wave images, each with whether another call was sounding at the
// same moment. Installs itself for its lifetime.

#include "platform/sound.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace vask::test {

class RecordingSound : public platform::SoundBackend
{
public:
    struct Call
    {
        bool Karta = false; // a wave image on the card
        int Czestotliwosc = 0;
        int Czas = 0;
        QByteArray Obraz;
    };

    // Each call lasts this long, so that overlapping signals would show.
    explicit RecordingSound(int msPerCall = 0)
        : m_ms(msPerCall), m_previous(platform::SetSoundBackend(this))
    {
    }
    ~RecordingSound() override
    {
        platform::WaitForSoundSignals();
        platform::SetSoundBackend(m_previous);
    }

    bool Beep(int czestotliwosc, int czasMs) override
    {
        return record({false, czestotliwosc, czasMs, {}});
    }
    bool PlayWave(const QByteArray &image) override { return record({true, 0, 0, image}); }

    std::vector<Call> calls() const
    {
        std::lock_guard l(m_mutex);
        return m_calls;
    }
    // The speaker's frequencies in order.
    std::vector<int> beeps() const
    {
        std::vector<int> r;
        for (const Call &c : calls())
            if (!c.Karta)
                r.push_back(c.Czestotliwosc);
        return r;
    }
    int maxAtOnce() const { return m_maxAtOnce.load(); }
    void clear()
    {
        std::lock_guard l(m_mutex);
        m_calls.clear();
    }

private:
    bool record(Call c)
    {
        const int now = ++m_atOnce;
        int seen = m_maxAtOnce.load();
        while (now > seen && !m_maxAtOnce.compare_exchange_weak(seen, now)) {
        }
        {
            std::lock_guard l(m_mutex);
            m_calls.push_back(std::move(c));
        }
        if (m_ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_ms));
        --m_atOnce;
        return true;
    }

    int m_ms;
    platform::SoundBackend *m_previous;
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    std::atomic<int> m_atOnce{0};
    std::atomic<int> m_maxAtOnce{0};
};

} // namespace vask::test
