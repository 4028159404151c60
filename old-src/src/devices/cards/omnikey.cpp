/*
 * Runs a PC/SC card reader on a thread of its own. Init obtains the context and the reader names,
 * Connect picks a name and starts the thread, and run repeats Cycle until it returns false. A pass
 * tries to connect to the card and acts on the result: it prompts, reads the number, takes a PIN
 * or notes the removal. The caller polls the atomic flags and copies the texts under the lock.
 * CardStat goes from -1 to 1 once and is not set back, so one object delivers one card.
 */
#include "devices/cards/omnikey.h"

#include "devices/cards/omnikeyrfid.h"
#include "devices/cards/serialdevice.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <mutex>

namespace vask::devices {

namespace {

// The texts of every reader of this kind.
std::mutex &omniLock()
{
    static std::mutex m;
    return m;
}

// Short text is filled with blanks and long text is cut: "PIN" gets 13 blanks, and 20 characters
// lose the last 4.
QString pad16(const QString &text)
{
    return text.leftJustified(16, QLatin1Char(' '), true);
}

const QString kVelox = QStringLiteral("   VELOX  B&C   ");

} // namespace

TOmniKey::TOmniKey() = default;

TOmniKey::~TOmniKey()
{
    // The thread uses hContext and the members, so it has to end before the context is released
    // and the object goes away. This wait has no limit.
    requestInterruption();
    wait();
    if (contextReady)
        SCard().SCardReleaseContext(hContext);
}

void TOmniKey::waitMs(quint32 ms)
{
    ReadersWait(ms, ProcWaiting, this);
}

void TOmniKey::showNoCard(const QString &text)
{
    SCardShowNoCard(hContext, aReader, text);
}

void TOmniKey::showCard(quint32 line, const QString &text)
{
    SCardShowLine(hCard, line, text);
}

bool TOmniKey::escWithoutCard()
{
    quint8 key = 0;
    const SCardResult r = SCardMaker().SCardGetKeyWithoutCard(hContext, aReader.toLatin1(), 10, 2, 1, 1, key);
    // A failed call counts as no ESC, so the loop simply goes on.
    return r == SCARD_S_SUCCESS && key == KEY_ESC;
}

bool TOmniKey::Init()
{
    Fprop_przerwij = false;
    ISCard &pc = SCard();
    // The context is made once and kept for later calls, until the destructor releases it. A
    // failed listing leaves the earlier ReaderList in place.
    if (!contextReady)
        contextReady = pc.SCardEstablishContext(SCARD_SCOPE_USER, hContext) == SCARD_S_SUCCESS;
    QStringList names;
    const bool ok = contextReady && pc.SCardListReaders(hContext, names) == SCARD_S_SUCCESS;
    if (ok)
        ReaderList = names;
    InitStat = ok;
    return ok;
}

bool TOmniKey::Connect(int ReaderNum)
{
    if (ReaderNum < 0 || ReaderNum >= ReaderList.size())
        return false;
    // The name is set before the thread starts, because Cycle uses it from its first pass.
    aReader = ReaderList.at(ReaderNum);
    if (!isRunning())
        start();
    IsConnected = true;
    return true;
}

bool TOmniKey::Disconnect()
{
    requestInterruption();
    if (isRunning())
        wait(QDeadlineTimer(1000));
    return !isRunning();
}

QString TOmniKey::readNumber()
{
    QByteArray memory;
    // sizeof(Marker) counts the closing null, so 9 - 1 = 8 characters are skipped and the next 16
    // taken; 8 + 16 is the 24 passed to the read.
    if (SCardMaker().SCard2WBPReadData(hCard, 24, memory, 0) == SCARD_S_SUCCESS && memory.startsWith(Marker)) {
        // One character a byte.
        return QString::fromLatin1(memory.mid(qsizetype(sizeof(Marker) - 1), 16));
    }
    // The length is given because the third byte is zero: without it the array would end after two
    // bytes.
    const QByteArray cmd("\xFF\xB0\x00\x05\x10", 5);
    QByteArray answer;
    ret = SCard().SCardTransmit(hCard, dwProtocol, cmd, answer, 255);
    // The last two bytes of an answer are its status, so two or fewer carry no data.
    if (ret != SCARD_S_SUCCESS || answer.size() <= 2)
        return {};
    return SCardNumberFromAnswer(answer);
}

bool TOmniKey::Cycle()
{
    waitMs(300);
    hCard = 0;
    ret = SCard().SCardConnect(hContext, aReader, SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0, hCard, pdwActiveProtocol);
    bool goOn = true;
    if (SCardNoCard(ret)) {
        // Forgetting the handled card lets the next insertion be read; the cleared InsertCadr
        // tells the poller that the card is out.
        m_handled = false;
        InsertCadr = false;
        showNoCard(UzyjKarty ? QStringLiteral("   WSUN KARTE   ") : kVelox);
        if (escWithoutCard()) {
            UzyjKarty = false;
            Anuluj = true;
            goOn = false;
        }
    }
    if (goOn && Fprop_przerwij) {
        showNoCard(kVelox);
        goOn = false;
    } else if (goOn && ret == SCARD_W_UNRESPONSIVE_CARD) {
        m_handled = false;
        InsertCadr = false;
        showNoCard(QStringLiteral("KARTA USZKODZONA"));
        if (escWithoutCard()) {
            showNoCard(kVelox);
            Anuluj = true;
            goOn = false;
        }
    } else if (goOn && ret == SCARD_S_SUCCESS) {
        // A card left in the slot connects again on later passes; m_handled keeps it from being
        // dealt with twice.
        if (!m_handled) {
            m_handled = true;
            InsertCadr = true;
            if (CardStat == -1) {
                const QString number = readNumber();
                if (number.isEmpty()) {
                    m_handled = false; // tried again while the card stays in
                } else if (OnlyNumber) {
                    {
                        // The number is stored before CardStat becomes 1, so a poller that sees 1
                        // finds it there.
                        std::lock_guard lock(omniLock());
                        NrCard = number;
                    }
                    showCard(0, QStringLiteral("  ODCZYTUJE...  "));
                    waitMs(2000);
                    showCard(0, QStringLiteral("  WYJMIJ KARTE  "));
                    showCard(1, QString());
                    UzyjKarty = false;
                    CardStat = 1;
                } else {
                    showCard(0, prop_LCDString());
                    showCard(1, QStringLiteral("     (    )     "));
                    QString pin;
                    // Only digits count. ESC or a failed key call ends the entry early, and what
                    // was typed is kept: 1, 2, ESC stores "12" and still sets CardStat to 1. The
                    // argument 6 + pin.size() runs from 6 to 9, the places of the four blanks
                    // between the parentheses when counted from 0.
                    while (pin.size() < 4) {
                        waitMs(3);
                        quint8 key = 0;
                        if (SCardMaker().SCardGetKey(hCard, 1000, 1, quint32(6 + pin.size()), 1, key)
                                != SCARD_S_SUCCESS
                            || key == KEY_ESC)
                            break;
                        if (key >= '0' && key <= '9')
                            pin += QChar(key);
                    }
                    {
                        std::lock_guard lock(omniLock());
                        NrPin = pin;
                        NrCard = number;
                    }
                    CardStat = 1;
                    showCard(0, QStringLiteral("  WYJMIJ KARTE  "));
                    UzyjKarty = false;
                }
            }
        }
    } else if (goOn && !SCardNoCard(ret)) {
        m_handled = false;
        InsertCadr = false;
    }
    // No branch above returns early, so a connection made in this pass is closed here before the
    // next one.
    SCard().SCardDisconnect(hCard, SCARD_RESET_CARD);
    return goOn && !isInterruptionRequested();
}

void TOmniKey::run()
{
    while (Cycle()) {
    }
}

QString TOmniKey::prop_NrCard() const
{
    std::lock_guard lock(omniLock());
    return NrCard;
}

QString TOmniKey::prop_NrPin() const
{
    std::lock_guard lock(omniLock());
    return NrPin;
}

QString TOmniKey::prop_LCDString() const
{
    std::lock_guard lock(omniLock());
    return LCDString;
}

void TOmniKey::set_prop_LCDString(const QString &text)
{
    std::lock_guard lock(omniLock());
    LCDString = pad16(text);
}

quint8 TOmniKey::DigitsToBCD(QChar high, QChar low)
{
    // '4' and '7' give 0x47; 'A' and '7' give 0x07.
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0; };
    return quint8((digit(high) << 4) | digit(low));
}

} // namespace vask::devices
