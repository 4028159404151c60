#include "devices/cards/hcc950.h"

#include "core/log/debugut.h"
#include "core/util/wintimers.h"
#include "devices/cards/cardcode.h"
#include "devices/cards/serialdevice.h"

#include <algorithm>
#include <mutex>

namespace vask::devices {

namespace {

constexpr quint8 STX = 0x02;
constexpr quint8 ETX = 0x03;
constexpr quint8 CAN = 0x18;

// The port and the buffer of every reader of this kind; recursive, as the
// reader thread holds it while it waits for an answer.
std::recursive_mutex &hccLock()
{
    static std::recursive_mutex m;
    return m;
}

// The card and keypad texts of every reader of this kind.
std::mutex &hccTextLock()
{
    static std::mutex m;
    return m;
}

} // namespace

THCC950Velox::THCC950Velox(int ComNr)
{
    ComConf = ReaderComParam(9600);
    DefComPort = ComNr;
    Open_Com(ComNr);
}

THCC950Velox::~THCC950Velox()
{
    Close_Com();
    requestInterruption();
    wait();
}

bool THCC950Velox::Open_Com(int ComNr)
{
    IsConnected = false;
    Close_Com();
    const int nr = ComNr > 0 ? ComNr : DefComPort;
    try {
        std::lock_guard lock(hccLock());
        auto *port = new TCOM(quint8(std::clamp(nr, 0, 255)), ComConf);
        AddCOMUser(port, QStringLiteral("HCC950Velox Unique"), 4);
        if (!port->Active) {
            delete port;
            return false;
        }
        Reader_ComPort = port;
        IsConnected = true;
    } catch (const std::exception &e) {
        ReaderLog(QStringLiteral("Open_Com ") + QString::fromUtf8(e.what()));
        Close_Com();
        return false;
    }
    return true;
}

void THCC950Velox::Close_Com()
{
    std::lock_guard lock(hccLock());
    delete Reader_ComPort;
    Reader_ComPort = nullptr;
    IsConnected = false;
}

void THCC950Velox::ReaderLog(const QString &text)
{
    if (!Log_ON)
        return;
    std::lock_guard lock(hccLock());
    WriteLogMode(QStringLiteral("HCC950Reader_.log"), text, 0, LogDays);
}

void THCC950Velox::waitMs(quint32 ms)
{
    ReadersWait(ms, FProcWaiting, this);
}

void THCC950Velox::SendFrame(const QByteArray &frame)
{
    std::lock_guard lock(hccLock());
    if (Log_ON) {
        QString line = QStringLiteral("TX: ");
        for (char c : frame)
            line += QString::number(quint8(c), 16).toUpper() + QLatin1Char(' ');
        ReaderLog(line);
    }
    if (frame.size() >= BufferSize - 1)
        return;
    std::copy(frame.begin(), frame.end(), BuforTXRX.begin());
    if (Reader_ComPort)
        PutDataToBuffer(Reader_ComPort, quint16(frame.size()), BuforTXRX.data());
}

int THCC950Velox::ReadAnswer(quint32 W)
{
    waitMs(W);
    const Clock &clock = ReadersClock();
    EventTimer interByte, overall;
    TickTimerStart(interByte, 2, clock);
    TickTimerStartSecs(overall, 1, clock);
    int pos = 0;
    int collected = 0;
    for (;;) {
        bool got = false;
        {
            std::lock_guard lock(hccLock());
            try {
                for (;;) {
                    quint8 b = 0;
                    quint16 n = 0;
                    if (!Reader_ComPort || !GetDataFromBuffer(Reader_ComPort, 1, &b, n) || n == 0)
                        break;
                    BuforTXRX[std::size_t(pos)] = b;
                    pos = pos >= BufferSize - 1 ? 0 : pos + 1;
                    ++collected;
                    got = true;
                    TickTimerStart(interByte, 1, clock);
                }
            } catch (const std::exception &e) {
                ReaderLog(QStringLiteral("ReadAnswer ") + QString::fromUtf8(e.what()));
                collected = 0;
                break;
            }
        }
        if (got)
            waitMs(1);
        if (collected == 0 || isInterruptionRequested())
            break;
        if (TickTimerExpired(interByte, clock) || TickTimerExpired(overall, clock))
            break;
        if (!got)
            waitMs(1);
    }
    if (collected > 0 && Log_ON) {
        // The data of card and keypad answers (a card number, a PIN) is not logged.
        const bool secret = FCmd == '5' || FCmd == '3';
        const int n = std::min(collected, BufferSize);
        QString line = QStringLiteral("RX: ");
        for (int i = 0; i < n; ++i) {
            if (secret && n > 1 && i >= 2 && i <= n - 2)
                line += QStringLiteral("* ");
            else
                line += QStringLiteral("%1 ").arg(BuforTXRX[std::size_t(i)], 2, 16, QLatin1Char('0')).toUpper();
        }
        ReaderLog(line);
    }
    return std::min(collected, BufferSize);
}

QString THCC950Velox::answerText(int n) const
{
    QString text;
    for (int i = 2; i <= n - 2; ++i)
        text += QChar(BuforTXRX[std::size_t(i)]);
    return text;
}

void THCC950Velox::parseAnswer(int n, bool card)
{
    {
        std::lock_guard lock(hccTextLock());
        (card ? KartaStr : TextString).clear();
    }
    if (n == 1 && BuforTXRX[0] == CAN) {
        timedOut(1);
        return;
    }
    const QString text = answerText(n);
    {
        std::lock_guard lock(hccTextLock());
        (card ? KartaStr : TextString) = text;
    }
    (card ? FIsCardRead : FIsTextKeybRead) = true;
    try {
        if (card && OnReadCard)
            OnReadCard(this, text);
        else if (!card && OnReadText)
            OnReadText(this, text);
    } catch (...) {
        // The handler's fault is the caller's; the reader goes on.
        ReaderLog(QStringLiteral("OnRead: wyjątek"));
    }
}

void THCC950Velox::timedOut(int atype)
{
    FTimeout = true;
    if (!OnReadTimeout)
        return;
    try {
        OnReadTimeout(this, atype);
    } catch (...) {
        // The handler's fault is the caller's; the reader goes on.
        ReaderLog(QStringLiteral("OnReadTimeout: wyjątek"));
    }
}

void THCC950Velox::ParseCardAnswer(int n)
{
    parseAnswer(n, true);
}

void THCC950Velox::ParseTextAnswer(int n)
{
    parseAnswer(n, false);
}

bool THCC950Velox::command(quint8 cmd, const QByteArray &data, bool waitAnswer)
{
    std::lock_guard lock(hccLock());
    FTimeout = false;
    FCmd = cmd;
    QByteArray frame;
    frame.append(char(STX)).append(char(cmd)).append(data).append(char(ETX));
    SendFrame(frame);
    if (!waitAnswer)
        return true;
    const bool answered = ReadAnswer(500) > 0;
    FCmd = NoCommand;
    if (!answered)
        FTimeout = true;
    return answered;
}

bool THCC950Velox::Beep()
{
    return command('1', {}, true);
}

bool THCC950Velox::Light(bool aON)
{
    return command('2', QByteArray(1, aON ? '1' : '2'), true);
}

bool THCC950Velox::SendText(int aLine, const QString &aText)
{
    QByteArray data(1, aLine == 1 ? '1' : '2');
    const QString text = aText.isEmpty() ? QStringLiteral(" ") : aText.left(16);
    for (QChar c : text)
        data.append(char(c.unicode() & 0xFF));
    return command('4', data, true);
}

void THCC950Velox::GetKeybText(int aTextCount, bool isPassword)
{
    const int count = std::clamp(aTextCount, 1, 15);
    QByteArray data(1, isPassword ? '1' : '2');
    data.append(QByteArray::number(count, 16).toUpper());
    {
        std::lock_guard lock(hccLock());
        FIsTextKeybRead = false;
        command('3', data, false);
    }
    startReader();
}

void THCC950Velox::GetCard()
{
    {
        std::lock_guard lock(hccLock());
        FIsCardRead = false;
        command('5', {}, false);
    }
    startReader();
}

void THCC950Velox::startReader()
{
    if (!isRunning())
        start();
}

void THCC950Velox::run()
{
    while (!isInterruptionRequested()) {
        {
            std::lock_guard lock(hccLock());
            if (FCmd == '5' || FCmd == '3') {
                const quint8 cmd = FCmd;
                const int n = ReadAnswer(500);
                if (n > 0) {
                    if (cmd == '5')
                        ParseCardAnswer(n);
                    else
                        ParseTextAnswer(n);
                    FCmd = NoCommand;
                    m_budget = PollBudget;
                } else if (--m_budget <= 0) {
                    FCmd = NoCommand;
                    m_budget = PollBudget;
                    timedOut(2);
                }
            }
        }
        waitMs(100);
    }
}

QString THCC950Velox::OdczytZKarty() const
{
    std::lock_guard lock(hccTextLock());
    if (FKonwertujDane && !KartaStr.isEmpty())
        return VeloxUniqueEncoded(KartaStr);
    return KartaStr;
}

QString THCC950Velox::OdczytZKeyb() const
{
    std::lock_guard lock(hccTextLock());
    return TextString;
}

bool THCC950Velox::IsCardRead() const
{
    return FIsCardRead;
}

bool THCC950Velox::IsTextKeybRead() const
{
    return FIsTextKeybRead;
}

bool THCC950Velox::IsTimeout() const
{
    return FTimeout;
}

quint8 THCC950Velox::Cmd() const
{
    return FCmd;
}

} // namespace vask::devices
