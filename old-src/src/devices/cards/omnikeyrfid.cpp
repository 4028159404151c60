/*
 * Reads a card from either of two devices: a contact card found by polling the PC/SC reader on
 * this object's thread, or a contactless one reported by TTRD55Classic through OnRead. Both paths
 * store cardNumber under the lock and then raise a flag. FisPinProc marks a PIN as due, and Cycle
 * takes it on the PC/SC keypad in a pass that finds no card in the slot. OmniKeyReadersList has to
 * run before Connect, which indexes its list. Disconnect ends the contactless reader and the
 * thread before it releases the context.
 */
#include "devices/cards/omnikeyrfid.h"

#include "devices/cards/cardcode.h"
#include "devices/cards/serialdevice.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <mutex>

namespace vask::devices {

namespace {

// The texts of every reader of this kind.
std::mutex &rfidLock()
{
    static std::mutex m;
    return m;
}

} // namespace

QString SCardAnswerHex(const QByteArray &answer)
{
    QString hex;
    // Stops before the last two bytes, the status: 04 A1 90 00 gives "04A1". The cast to quint8
    // keeps bytes from 0x80 up from turning negative.
    for (qsizetype i = 0; i + 2 < answer.size(); ++i)
        hex += QStringLiteral("%1").arg(quint8(answer[i]), 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

QString SCardNumberFromAnswer(const QByteArray &answer)
{
    // Sixteen digits are the last 8 data bytes; a shorter answer gives all its digits. With 10
    // data bytes the first 4 of 20 digits are dropped.
    return SCardAnswerHex(answer).right(16);
}

TOmniKeyRFIDVelox::TOmniKeyRFIDVelox() = default;

TOmniKeyRFIDVelox::~TOmniKeyRFIDVelox()
{
    // Both threads must be over before the context is released, since the contactless handler also
    // writes to the PC/SC display.
    requestInterruption();
    wait();
    freeUnique();
    if (retEstablishContext == SCARD_S_SUCCESS)
        SCard().SCardReleaseContext(hContext);
}

void TOmniKeyRFIDVelox::waitMs(quint32 ms)
{
    ReadersWait(ms, ProcWaiting, this);
}

void TOmniKeyRFIDVelox::uniqueLog(const QString &text)
{
    if (unique)
        unique->ReaderLog(text);
}

void TOmniKeyRFIDVelox::showNoCard(const QString &text)
{
    SCardShowNoCard(hContext, aReader, text);
}

void TOmniKeyRFIDVelox::showCard(quint32 line, const QString &text)
{
    SCardShowLine(hCard, line, text);
}

QStringList TOmniKeyRFIDVelox::OmniKeyReadersList()
{
    ISCard &pc = SCard();
    // Makes a context only when none is held: the first time, after a failure, or after Disconnect
    // has released it.
    if (retEstablishContext != SCARD_S_SUCCESS)
        retEstablishContext = pc.SCardEstablishContext(SCARD_SCOPE_USER, hContext);
    QStringList names;
    if (retEstablishContext == SCARD_S_SUCCESS && pc.SCardListReaders(hContext, names) == SCARD_S_SUCCESS)
        ReaderList << names;
    return ReaderList;
}

int TOmniKeyRFIDVelox::Connect(int OmniReaderNum, int RFIDCom)
{
    // Marks left by an earlier card are cleared, so they cannot pass for a new reading.
    isUniqueCardReaded = false;
    isOmnikeyCardReaded = false;
    isOmnikeyCardInsert = false;
    dwProtocol = SCARD_PROTOCOL_T0;
    int result = m_connected ? 1 : -1;
    if (!m_connected && OmniReaderNum >= 0 && OmniReaderNum < ReaderList.size()) {
        aReader = ReaderList.at(OmniReaderNum);
        if (!isRunning())
            start();
        m_connected = true;
        result = 1;
    }
    if (!unique || !unique->IsConnected()) {
        waitMs(100);
        // The old object is destroyed first; plain assignment would build the new one on the port
        // while the old one still existed.
        unique.reset();
        unique = std::make_unique<TTRD55Classic>(RFIDCom, false);
        // The handler is set before start, so a card presented at once is not lost.
        unique->OnRead = [this](TTRD55Classic *s, const QString &card) { OnUniqueReaded(s, card); };
        if (unique->IsConnected())
            unique->start();
    }
    // The contactless reader turns 1 into 0 (both work) and -1 into 2 (it alone works).
    if (unique && unique->IsConnected())
        result = result == 1 ? 0 : 2;
    return result;
}

void TOmniKeyRFIDVelox::freeUnique()
{
    // Its thread ends first: its handler reaches this object's reader.
    if (unique) {
        unique->requestInterruption();
        unique->wait();
    }
    unique.reset();
}

bool TOmniKeyRFIDVelox::Disconnect()
{
    freeUnique();
    m_connected = false;
    // The thread first, so it never calls on a released context.
    requestInterruption();
    if (isRunning())
        wait(QDeadlineTimer(1000));
    const bool stopped = !isRunning();
    // A thread that outlived the second may still use the context, so it is kept for a later call
    // or the destructor. The changed status prevents a second release.
    if (stopped && retEstablishContext == SCARD_S_SUCCESS) {
        SCard().SCardReleaseContext(hContext);
        retEstablishContext = SCARD_E_NOT_BOUND;
    }
    return stopped;
}

void TOmniKeyRFIDVelox::OnUniqueReaded(TTRD55Classic *, const QString &card)
{
    uniqueLog(QStringLiteral("OnUniqueRead"));
    // Later cards are ignored until ReadCard takes the held one and clears its flags.
    if (IsCardReaded())
        return; // the card held first counts
    showNoCard(QStringLiteral("ODCZYTANO KARTE "));
    waitMs(1500);
    // With a PIN wanted the display is left alone, as Cycle soon writes the PIN prompt there.
    if (!FisPinInsert)
        showNoCard(DisplayString());
    const QString number = VeloxUniqueEncoded(card);
    {
        std::lock_guard lock(rfidLock());
        cardNumber = number;
    }
    isUniqueCardReaded = true;
    uniqueLog(QStringLiteral("Aplikacja odebrała kod ") + MaskedCode(number));
    isOmnikeyCardReaded = false;
    // The PIN is only requested here; Cycle asks for it on the object's own thread.
    if (FisPinInsert)
        FisPinProc = true;
}

void TOmniKeyRFIDVelox::ReadPin()
{
    {
        std::lock_guard lock(rfidLock());
        FPin.clear();
    }
    showNoCard(QStringLiteral("PODAJ PIN:      "));
    QString pin;
    quint8 key = 0;
    // Ends on ESC, on a failed key call or at pinLength digits; other keys are skipped.
    while (key != KEY_ESC) {
        waitMs(3);
        key = 0;
        const SCardResult r = SCardMaker().SCardGetKeyWithoutCard(hContext, aReader.toLatin1(), 1000, 1,
                                                                   quint32(pin.size()), 1, key);
        if (r != SCARD_S_SUCCESS) {
            waitMs(1);
            break;
        }
        if (key >= '0' && key <= '9')
            pin += QChar(key);
        if (pin.size() >= pinLength)
            break;
    }
    {
        std::lock_guard lock(rfidLock());
        FPin = pin;
    }
    // Set however the entry ended, so the poller is not left waiting after ESC or a failure. FPin
    // may then be short or empty, and its length must be checked by whoever takes it.
    FisPinReaded = true;
}

void TOmniKeyRFIDVelox::ReadContactCard()
{
    const QByteArray cmd("\xFF\xB0\x00\x05\x10", 5);
    showCard(1, QString(16, QLatin1Char(' ')));
    showCard(0, QStringLiteral("ODCZYT KARTY...."));
    QByteArray answer;
    ret = SCard().SCardTransmit(hCard, dwProtocol, cmd, answer, 255);
    // A failed read is tried again while the card stays in.
    if (ret != SCARD_S_SUCCESS || answer.size() <= 2)
        return;
    const QString number = SCardNumberFromAnswer(answer);
    {
        std::lock_guard lock(rfidLock());
        cardNumber = number;
    }
    waitMs(1000);
    showCard(0, QStringLiteral("  WYJMIJ KARTE  "));
    waitMs(1000);
    // Tells Cycle that the card in the slot has been read, so it is not read again until a pass
    // finds the slot empty.
    isOmnikeyCardInsert = true;
    isOmnikeyCardReaded = true;
}

void TOmniKeyRFIDVelox::Cycle()
{
    waitMs(1000);
    hCard = 0;
    ret = SCard().SCardConnect(hContext, aReader, SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0, hCard, pdwActiveProtocol);
    if (SCardNoCard(ret)) {
        // The text is written again only when it changed or a PIN is due, not on each pass.
        if (!isDisplayed || FisPinProc) {
            showNoCard(DisplayString());
            isDisplayed = true;
        }
        // Reached with an empty slot: after a contactless card, or once a contact card has been
        // pulled out.
        if (FisPinProc) {
            ReadPin();
            waitMs(1000);
            showNoCard(DisplayString());
            // One request gives one PIN entry; a further card asks for none until FisPinInsert is
            // set again.
            FisPinInsert = false;
            FisPinProc = false;
        }
        isOmnikeyCardInsert = false;
    } else if (ret == SCARD_W_UNRESPONSIVE_CARD) {
        showNoCard(QStringLiteral("KARTA USZKODZONA"));
        isDisplayed = false;
    } else if (ret == SCARD_S_SUCCESS) {
        // Only marks the PIN as due; the entry waits for a pass without a card.
        if (FisPinInsert)
            FisPinProc = true;
        if (!isOmnikeyCardInsert)
            ReadContactCard();
        isDisplayed = false;
    }
    SCard().SCardDisconnect(hCard, SCARD_RESET_CARD);
}

void TOmniKeyRFIDVelox::run()
{
    while (!isInterruptionRequested())
        Cycle();
}

QString TOmniKeyRFIDVelox::ReadCard()
{
    QString number;
    {
        std::lock_guard lock(rfidLock());
        number = cardNumber;
    }
    // Taking the number frees the place for the next card. cardNumber itself stays, so the flags,
    // not the text, tell whether a card is new.
    isUniqueCardReaded = false;
    isOmnikeyCardReaded = false;
    isDisplayed = false;
    uniqueLog(QStringLiteral("GetReadCard ") + MaskedCode(number));
    return number;
}

QString TOmniKeyRFIDVelox::DisplayString() const
{
    std::lock_guard lock(rfidLock());
    return FDisplayString;
}

void TOmniKeyRFIDVelox::SetDisplayString(const QString &text)
{
    {
        std::lock_guard lock(rfidLock());
        FDisplayString = text;
    }
    // Nothing is written to the reader here: Cycle shows the text at its next pass without a card.
    // The flag drops after the text is stored, so that pass finds the new one.
    isDisplayed = false;
}

QString TOmniKeyRFIDVelox::Pin()
{
    // Taking the PIN clears its flag, so IsPinReaded has to be asked before this call.
    FisPinReaded = false;
    std::lock_guard lock(rfidLock());
    return FPin;
}

bool TOmniKeyRFIDVelox::UniqueReaderEncode() const
{
    return unique && unique->KonwertujDane();
}

} // namespace vask::devices
