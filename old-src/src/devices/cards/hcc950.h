#pragma once

// The HCC950 fleet-card terminal on a serial port (9600 8N1, DTR raised): a
// card reader with a two-line display, a keypad, a beeper and a light. Every
// command is a frame STX, command character, data, ETX. Beep, Light and
// SendText wait for the reader's acknowledgement on the caller's thread;
// GetCard and GetKeybText start the reader thread, which waits for the answer
// and reports it through the flags and the events (on the reader's thread).
//
//   THCC950Velox r(3);                 // port opened, thread not started
//   r.GetCard();                       // then poll IsCardRead / IsTimeout
//
// An unanswered card or keypad request is given up after 3000 polls (about
// 30 minutes); callers apply their own shorter limit. All readers of this
// kind share one lock over the port and the buffer, and one over the texts;
// the flags are atomic.
// "HCC950Reader_.log" traces the frames with the data of card and keypad
// answers written as '*'.

#include "devices/cards/com.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <functional>

namespace vask::devices {

class THCC950Velox : public QThread
{
public:
    using THCC950VeloxWaiting = std::function<void(quint32 msec)>;
    using THCC950VeloxOnReadCard = std::function<void(THCC950Velox *ASender, const QString &card)>;
    using THCC950VeloxOnReadText = std::function<void(THCC950Velox *ASender, const QString &text)>;
    // atype 1: the reader's own time-out; 2: the poll budget ran out.
    using THCC950VeloxOnReadTimeout = std::function<void(THCC950Velox *ASender, int atype)>;

    static constexpr int PollBudget = 3000;
    static constexpr quint8 NoCommand = 255;
    static constexpr int BufferSize = 1025;

    // Opens port ComNr; the thread starts with the first GetCard or GetKeybText.
    explicit THCC950Velox(int ComNr);
    // Closes the port, then ends the thread.
    ~THCC950Velox() override;

    bool Beep();
    bool Light(bool aON);
    // Line 1, or 2 for any other line; at most 16 characters, "" as one space.
    bool SendText(int aLine, const QString &aText);
    // Count limited to 1..15, sent as one hexadecimal digit.
    void GetKeybText(int aTextCount, bool isPassword);
    void GetCard();

    // ComNr, or DefComPort when 0 or less.
    bool Open_Com(int ComNr = 0);
    void Close_Com();

    // One wait for an answer: W ms, then bytes until they stop; the count.
    int ReadAnswer(quint32 W);
    // The n bytes of the buffer as the answer to a card or keypad request.
    void ParseCardAnswer(int n);
    void ParseTextAnswer(int n);
    // Frames of BufferSize - 1 bytes or more are not written.
    void SendFrame(const QByteArray &frame);

    bool Connected() const { return IsConnected; }
    bool KonwertujDane() const { return FKonwertujDane; }
    void SetKonwertujDane(bool on) { FKonwertujDane = on; }
    QString OdczytZKarty() const;
    QString OdczytZKeyb() const;
    bool IsCardRead() const;
    bool IsTextKeybRead() const;
    bool IsTimeout() const;
    quint8 Cmd() const;

    THCC950VeloxOnReadCard OnReadCard;
    THCC950VeloxOnReadText OnReadText;
    THCC950VeloxOnReadTimeout OnReadTimeout;
    // Replaces the waits; a plain sleep on the readers' clock without it.
    THCC950VeloxWaiting FProcWaiting;

    bool Log_ON = true;
    quint8 LogDays = 7;
    TCOMParam ComConf;
    int DefComPort = 0;

protected:
    void run() override;

private:
    bool command(quint8 cmd, const QByteArray &data, bool waitAnswer);
    void startReader();
    void waitMs(quint32 ms);
    void ReaderLog(const QString &text);
    QString answerText(int n) const;
    void parseAnswer(int n, bool card);
    void timedOut(int atype);

    std::atomic<bool> IsConnected{false};
    QString KartaStr;   // under the texts' lock
    QString TextString; // under the texts' lock
    std::array<quint8, BufferSize> BuforTXRX{};
    bool FKonwertujDane = false;
    // Flags without the port's lock, so a caller polling them is never held
    // up by the reader thread's wait for an answer.
    std::atomic<quint8> FCmd{NoCommand};
    std::atomic<bool> FTimeout{false};
    std::atomic<bool> FIsCardRead{false};
    std::atomic<bool> FIsTextKeybRead{false};
    PCOM Reader_ComPort = nullptr;
    int m_budget = PollBudget;
};

} // namespace vask::devices
