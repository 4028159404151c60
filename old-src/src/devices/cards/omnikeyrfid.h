#pragma once

// The combined fleet-card reader: a PC/SC reader with a display and keypad
// for contact cards and the PIN, and the TRD-55 contactless reader on a
// serial port. Either card may be presented; the PIN is then typed on the
// PC/SC reader's keypad after the card is taken out. The dispatch polls the
// flags (IsCardReaded, IsPinReaded) from the main thread.
//
//   TOmniKeyRFIDVelox r;                        // suspended
//   r.OmniKeyReadersList();
//   switch (r.Connect(0, port)) { ... }         // -1, 0 both, 1 PC/SC only, 2 contactless only
//   r.SetIsPinInsert(true); ... r.ReadCard(); r.Pin(); r.Disconnect();
//
// The flags are atomic and the texts under one lock of the class: the reader
// thread, the contactless reader's thread and the caller all touch them.

#include "devices/cards/scard.h"
#include "devices/cards/trd55.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace vask::devices {

class TOmniKeyRFIDVelox : public QThread, private TSCardSlot
{
public:
    // The thread starts with Connect.
    TOmniKeyRFIDVelox();
    ~TOmniKeyRFIDVelox() override;

    // Establishes a context and appends the readers' names to ReaderList;
    // errors leave it as it was.
    QStringList OmniKeyReadersList();
    int Connect(int OmniReaderNum, int RFIDCom);
    // Frees the contactless reader, releases the context, ends the thread:
    // true when it stopped within a second.
    bool Disconnect();
    // The contactless reader's handler (on its thread).
    void OnUniqueReaded(TTRD55Classic *ASender, const QString &card);

    // One pass of the thread's loop (the tests drive it).
    void Cycle();
    void ReadPin();
    void ReadContactCard();

    // The card number; reading clears both card flags.
    QString ReadCard();
    bool IsCardReaded() const { return isUniqueCardReaded || isOmnikeyCardReaded; }
    QString DisplayString() const;
    void SetDisplayString(const QString &text);
    bool IsPinInsert() const { return FisPinInsert; }
    void SetIsPinInsert(bool on) { FisPinInsert = on; }
    bool IsPinReaded() const { return FisPinReaded; }
    // Reading clears IsPinReaded.
    QString Pin();
    bool OnlyPin() const { return FisPinProc; }
    void SetOnlyPin(bool on) { FisPinProc = on; }
    bool UniqueReaderEncode() const;
    bool IsConnected() const { return m_connected; }
    QStringList ReaderList;
    int pinLength = 4;

    // Replaces the waits; a plain sleep on the readers' clock without it.
    std::function<void(quint32 ms)> ProcWaiting;
    SCardResult retEstablishContext = SCARD_E_NOT_BOUND;

protected:
    void run() override;

private:
    void waitMs(quint32 ms);
    void showNoCard(const QString &text);
    void showCard(quint32 line, const QString &text);
    void uniqueLog(const QString &text);
    void freeUnique();

    QString aReader;
    std::unique_ptr<TTRD55Classic> unique;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> isUniqueCardReaded{false};
    std::atomic<bool> isOmnikeyCardReaded{false};
    std::atomic<bool> isOmnikeyCardInsert{false};
    std::atomic<bool> FisPinReaded{false};
    std::atomic<bool> isDisplayed{false};
    std::atomic<bool> FisPinInsert{false};
    std::atomic<bool> FisPinProc{false};
    // Under the class's lock.
    QString cardNumber;
    QString FDisplayString = QStringLiteral("VELOX ver.: 0.01");
    QString FPin;
};

// Two status bytes end an answer; the bytes before them as upper-case
// hexadecimal digits, and the card number as the last 16 of them.
QString SCardAnswerHex(const QByteArray &answer);
QString SCardNumberFromAnswer(const QByteArray &answer);

} // namespace vask::devices
