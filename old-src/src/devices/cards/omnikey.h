#pragma once

// The PC/SC reader for marked fleet cards: a card whose memory starts with
// the marker "veloxb&c" gives the 16 characters after it; any other card the
// last 16 hexadecimal digits of the storage-card read. Unless only the
// number is wanted, a 4-digit PIN is then typed on the reader's keypad. ESC
// on the keypad without a card cancels (prop_Anuluj) and ends the thread.
//
//   TOmniKey r;  if (r.Init() && r.Connect(0)) { poll prop_CardStat() ... }
//
// The flags are atomic and the texts under one lock of the class.

#include "devices/cards/scard.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>

namespace vask::devices {

class TOmniKey : public QThread, private TSCardSlot
{
public:
    static constexpr char Marker[] = "veloxb&c";

    TOmniKey();
    ~TOmniKey() override;

    // Lists the readers; whether that worked.
    bool Init();
    // Chooses the reader at 'ReaderNum' and starts the thread; false without one.
    bool Connect(int ReaderNum);
    // Asks the thread to end: true when it stopped within a second.
    bool Disconnect();

    // One pass of the thread's loop; false when the thread is to end.
    bool Cycle();

    bool prop_InitStat() const { return InitStat; }
    QStringList prop_ReaderList() const { return ReaderList; }
    bool prop_IsConnected() const { return IsConnected; }
    int prop_CardStat() const { return CardStat; }
    QString prop_NrCard() const;
    QString prop_NrPin() const;
    bool prop_OnlyNumber() const { return OnlyNumber; }
    void set_prop_OnlyNumber(bool on) { OnlyNumber = on; }
    bool prop_InsertCadr() const { return InsertCadr; }
    QString prop_LCDString() const;
    // Padded with blanks or cut to 16 characters.
    void set_prop_LCDString(const QString &text);
    bool prop_Anuluj() const { return Anuluj; }
    void set_prop_Anuluj(bool on) { Anuluj = on; }
    bool prop_UzyjKarty() const { return UzyjKarty; }
    void set_prop_UzyjKarty(bool on) { UzyjKarty = on; }
    bool prop_przerwij() const { return Fprop_przerwij; }
    void set_prop_przerwij(bool on) { Fprop_przerwij = on; }

    // Two digit characters into one packed byte, the first in the high half;
    // a non-digit counts as 0.
    static quint8 DigitsToBCD(QChar high, QChar low);

    // Replaces the waits; a plain sleep on the readers' clock without it.
    std::function<void(quint32 ms)> ProcWaiting;

protected:
    void run() override;

private:
    void waitMs(quint32 ms);
    void showNoCard(const QString &text);
    void showCard(quint32 line, const QString &text);
    bool escWithoutCard();
    // The card's number, or empty when it could not be read.
    QString readNumber();

    QStringList ReaderList;
    QString aReader;
    bool contextReady = false;
    std::atomic<bool> InitStat{false};
    std::atomic<bool> IsConnected{false};
    std::atomic<int> CardStat{-1};
    std::atomic<bool> OnlyNumber{false};
    std::atomic<bool> InsertCadr{false};
    std::atomic<bool> Anuluj{false};
    std::atomic<bool> UzyjKarty{false};
    std::atomic<bool> Fprop_przerwij{false};
    bool m_handled = false; // this insertion was dealt with
    // Under the class's lock.
    QString NrCard;
    QString NrPin;
    QString LCDString = QStringLiteral("   PODAJ PIN:   ");
};

} // namespace vask::devices
