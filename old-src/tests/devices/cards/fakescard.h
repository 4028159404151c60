#pragma once

// A scripted smart-card provider: the PC/SC calls and the reader maker's
// display and keypad behind the binding's interfaces. Each connection takes
// the next scripted result (then 'slot' for good); keys come from a queue and
// a read with none left fails. Safe for the reader threads.

#include "devices/cards/scard.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vask::test {

class FakeSCard : public devices::ISCard, public devices::ISCardMaker
{
public:
    using R = devices::SCardResult;
    struct Key
    {
        R result;
        quint8 key;
    };
    struct Shown
    {
        bool withCard;
        quint32 line;
        QString text;
        bool operator==(const Shown &) const = default;
    };

    // Bound while it lives; the one bound before comes back after it.
    FakeSCard() : m_before(&devices::SCard()), m_makerBefore(&devices::SCardMaker())
    {
        devices::SetSCardBinding(this, this);
    }
    ~FakeSCard() override { devices::SetSCardBinding(m_before, m_makerBefore); }

    // --- the script
    void setReaders(const QStringList &r)
    {
        std::lock_guard l(m);
        readers = r;
    }
    void script(std::initializer_list<R> results)
    {
        std::lock_guard l(m);
        connects.insert(connects.end(), results);
    }
    void setSlot(R r)
    {
        std::lock_guard l(m);
        slot = r;
    }
    void keys(std::initializer_list<Key> k)
    {
        std::lock_guard l(m);
        keyQueue.insert(keyQueue.end(), k);
    }
    void setAnswer(const QByteArray &a)
    {
        std::lock_guard l(m);
        answer = a;
    }
    void setMemory(const QByteArray &mem)
    {
        std::lock_guard l(m);
        memory = mem;
    }
    QList<Shown> shown() const
    {
        std::lock_guard l(m);
        return displays;
    }
    QStringList shownTexts() const
    {
        QStringList t;
        for (const Shown &s : shown())
            t << s.text;
        return t;
    }
    QList<quint32> keyPositions() const
    {
        std::lock_guard l(m);
        return positions;
    }
    int listings() const
    {
        std::lock_guard l(m);
        return listCount;
    }
    int transmits() const
    {
        std::lock_guard l(m);
        return transmitCount;
    }
    // Waits (real time, 10 s at most) until the connection script and the
    // keys are used up; true when they were.
    bool drained(int extraConnects = 1)
    {
        std::unique_lock l(m);
        const int want = connectCount + int(connects.size()) + extraConnects;
        return cv.wait_for(l, std::chrono::seconds(10),
                           [&] { return connects.empty() && keyQueue.empty() && connectCount >= want; });
    }

    // --- PC/SC
    R SCardEstablishContext(quint32, devices::SCardContext &context) override
    {
        context = 77;
        return establish;
    }
    R SCardReleaseContext(devices::SCardContext) override
    {
        std::lock_guard l(m);
        ++releases;
        return 0;
    }
    R SCardListReaders(devices::SCardContext, QStringList &r) override
    {
        std::lock_guard l(m);
        ++listCount;
        if (readers.isEmpty())
            return devices::SCARD_E_NO_READERS_AVAILABLE;
        r = readers;
        return 0;
    }
    R SCardConnect(devices::SCardContext, const QString &reader, quint32, quint32, devices::SCardHandle &card,
                   quint32 &active) override
    {
        std::lock_guard l(m);
        ++connectCount;
        lastReader = reader;
        R r = slot;
        if (!connects.empty()) {
            r = connects.front();
            connects.pop_front();
        }
        card = r == 0 ? 5 : 0;
        active = devices::SCARD_PROTOCOL_T0;
        cv.notify_all();
        return r;
    }
    R SCardDisconnect(devices::SCardHandle, quint32) override { return 0; }
    R SCardTransmit(devices::SCardHandle, quint32, const QByteArray &send, QByteArray &recv, int) override
    {
        std::lock_guard l(m);
        ++transmitCount;
        lastCommand = send;
        recv = answer;
        return answer.isEmpty() ? devices::SCARD_F_INTERNAL_ERROR : 0;
    }

    // --- the maker's calls
    bool Bound() const override { return true; }
    R SCardWriteDisplay(devices::SCardHandle, quint32, quint32, quint32 line, const QByteArray &text,
                        quint32) override
    {
        std::lock_guard l(m);
        displays << Shown{true, line, QString::fromLatin1(text)};
        return 0;
    }
    R SCardWriteDisplayNoCard(devices::SCardContext, const QByteArray &, quint32, quint32, const QByteArray &text,
                              quint32) override
    {
        std::lock_guard l(m);
        displays << Shown{false, 0, QString::fromLatin1(text)};
        return 0;
    }
    R SCardGetKey(devices::SCardHandle, quint32, quint32, quint32 position, quint32, quint8 &key) override
    {
        return nextKey(position, key);
    }
    R SCardGetKeyWithoutCard(devices::SCardContext, const QByteArray &, quint32, quint32, quint32 position,
                             quint32, quint8 &key) override
    {
        return nextKey(position, key);
    }
    R SCard2WBPReadData(devices::SCardHandle, quint32 length, QByteArray &data, quint32) override
    {
        std::lock_guard l(m);
        data = memory.left(qsizetype(length));
        return memory.isEmpty() ? devices::SCARD_F_INTERNAL_ERROR : 0;
    }
    R SCard2WBPWriteData(devices::SCardHandle, quint32, const QByteArray &, quint32) override { return 0; }
    R SCard2WBPPresentPIN(devices::SCardHandle, const QByteArray &) override { return 0; }
    R SCard2WBPChangePIN(devices::SCardHandle, const QByteArray &, const QByteArray &) override { return 0; }

    R establish = 0;
    int releases = 0;
    QString lastReader;
    QByteArray lastCommand;

private:
    R nextKey(quint32 position, quint8 &key)
    {
        std::lock_guard l(m);
        positions << position;
        cv.notify_all();
        if (keyQueue.empty()) {
            key = 0;
            return devices::SCARD_F_INTERNAL_ERROR;
        }
        const Key k = keyQueue.front();
        keyQueue.pop_front();
        key = k.key;
        return k.result;
    }

    devices::ISCard *m_before;
    devices::ISCardMaker *m_makerBefore;
    mutable std::mutex m;
    std::condition_variable cv;
    QStringList readers;
    std::deque<R> connects;
    R slot = devices::SCARD_W_REMOVED_CARD;
    std::deque<Key> keyQueue;
    QByteArray answer;
    QByteArray memory;
    QList<Shown> displays;
    QList<quint32> positions;
    int listCount = 0;
    int connectCount = 0;
    int transmitCount = 0;
};

// The readers' waits without time: a thread that waits yields a moment.
inline void brief(quint32)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace vask::test
