#include "devices/cards/com.h"

#include "core/log/debugut.h"
#include "devices/cards/serialdevice.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace vask::devices {

namespace {

const QString kLog = QStringLiteral("COMPORT_.log");
constexpr qint64 kMinOpenGapMs = 50;
constexpr int kOpenPasses = 2;
constexpr int kTriesPerPass = 3;
constexpr quint32 kTryPauseMs = 200;

std::mutex &portsLock()
{
    static std::mutex m;
    return m;
}

std::vector<TCOM *> &activeList()
{
    static std::vector<TCOM *> list;
    return list;
}

// Monotonic milliseconds of the last opening; none before the first (or after
// the clock was replaced, whose counts are not comparable).
std::optional<qint64> g_lastOpenMs;
const Clock *g_lastOpenClock = nullptr;

QString errorText(int error)
{
    return QStringLiteral("error code: %1").arg(error);
}

void LogCOM(const QString &name, bool validHandle, const QString &text, int error)
{
    if (validHandle) {
        WriteLogDays(kLog, name + QStringLiteral(" :") + text, 7);
        return;
    }
    WriteLogDays(kLog, name + QStringLiteral(" INVALID_HANDLE_VALUE") + QStringLiteral("  :") + text, 7);
    WriteLogDays(kLog, errorText(error), 14);
}

void LogCOMException(const QString &operation, const QString &message, const QString &context, int error)
{
    WriteLogDays(kLog, operation + QStringLiteral(" Exception ") + message + QStringLiteral("  :") + context, 14);
    WriteLogDays(kLog, errorText(error), 14);
}

void WaitBetweenOpens()
{
    const Clock &clock = ReadersClock();
    if (g_lastOpenClock != &clock)
        g_lastOpenMs.reset();
    if (g_lastOpenMs) {
        const qint64 elapsed = clock.monotonicMs() - *g_lastOpenMs;
        if (elapsed >= 0 && elapsed < kMinOpenGapMs)
            clock.sleepMs(quint32(kMinOpenGapMs + 100 - elapsed));
    }
    g_lastOpenMs = clock.monotonicMs();
    g_lastOpenClock = &clock;
}

void addLocked(qint32 &counter, qint32 n, qint32 *partner)
{
    if (qint64(counter) + n > TCOM::CounterLimit) {
        counter = 0;
        if (partner)
            *partner = 0;
    }
    counter += n;
}

void closeHandle(TCOM *port)
{
    CloseSerialDevice(port->Handle);
    port->Handle = TCOM::InvalidHandle;
    port->Active = false;
}

} // namespace

TCOM::TCOM(quint8 portNumber, const TCOMParam &param)
{
    WaitBetweenOpens();
    Active = true;
    PortNumber = portNumber;
    EventName = QStringLiteral("EventCOM%1").arg(portNumber);
    const QString name = QStringLiteral("COM%1").arg(portNumber);
    LogCOM(name, true, QStringLiteral("\n"), 0);
    LogCOM(name, true, QStringLiteral("INIT"), 0);
    DevicePath = ComDevicePath(portNumber);

    // Two passes of three tries; the other name forms of a port have no
    // meaning here, so each try is the mapped device again.
    const Clock &clock = ReadersClock();
    static const char *markers[kTriesPerPass] = {"0", "2", "4"};
    for (int pass = 0; pass < kOpenPasses && Handle == InvalidHandle; ++pass) {
        for (int t = 0; t < kTriesPerPass && Handle == InvalidHandle; ++t) {
            if (t > 0)
                clock.sleepMs(kTryPauseMs);
            int error = 0;
            Handle = OpenSerialDevice(DevicePath, &error);
            LogCOM(DevicePath, Handle != InvalidHandle, QString::fromLatin1(markers[t]), error);
        }
    }
    if (Handle == InvalidHandle) {
        Active = false;
    } else if (SetCOMParam(this, param)) {
        LogCOM(QString(), true, QStringLiteral("SetCOMParam"), 0);
        closeHandle(this);
    }
    LastWriteLength = 0;
    {
        std::lock_guard lock(portsLock());
        ListIndex = int(activeList().size());
        activeList().push_back(this);
    }
    if (Active)
        LogCOM(QString(), true, QStringLiteral("OK"), 0);
}

TCOM::~TCOM()
{
    WriteLogDays(kLog, QStringLiteral("%1 Zamykam").arg(PortNumber), 14);
    {
        std::lock_guard lock(portsLock());
        auto &list = activeList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == this) {
                list.erase(list.begin() + std::ptrdiff_t(i));
                break;
            }
        }
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->ListIndex = int(i);
    }
    if (Handle != InvalidHandle)
        closeHandle(this);
}

int TCOM::ActiveCount()
{
    std::lock_guard lock(portsLock());
    return int(activeList().size());
}

bool SetCOMParam(PCOM port, const TCOMParam &param)
{
    if (!port || port->Handle == TCOM::InvalidHandle)
        return true;
    SerialLine line;
    line.baud = param.Speed;
    line.dataBits = param.WordBits;
    line.stopBits = param.StopBits == 2 ? 2 : 1;
    switch (param.Parity) {
    case EParity::ParityNone: line.parity = SerialParity::None; break;
    case EParity::ParityEven: line.parity = SerialParity::Even; break;
    case EParity::ParityOdd: line.parity = SerialParity::Odd; break;
    case EParity::Parity1: line.parity = SerialParity::Mark; break;
    case EParity::Parity0: line.parity = SerialParity::Space; break;
    }
    int error = 0;
    if (param.Speed <= 0 || !ApplySerialLine(port->Handle, line, &error)) {
        LogCOM(port->DevicePath, true, QStringLiteral("SetCommState ") + errorText(error), error);
        return true;
    }
    const int bits = line.dataBits + line.stopBits + (line.parity == SerialParity::None ? 0 : 1);
    port->CharTime = 1000.0 / (double(param.Speed) / bits);
    SetModemLines(port, param.Modem);
    return false;
}

void SetModemLines(PCOM port, const SModem &modem)
{
    if (!port || port->Handle == TCOM::InvalidHandle)
        return;
    int error = 0;
    if (!SetSerialModemLines(port->Handle, modem.count(EModem::DTR) > 0, modem.count(EModem::RTS) > 0, &error))
        LogCOM(port->DevicePath, true, QStringLiteral("SetModemLines ") + errorText(error), error);
}

bool GetDataFromBuffer(PCOM port, quint16 count, void *buffer, quint16 &read)
{
    read = 0;
    if (!port || port->Handle == TCOM::InvalidHandle || count == 0)
        return false;
    int error = 0;
    const int n = ReadSerialAvailable(port->Handle, static_cast<char *>(buffer), count, &error);
    if (n < 0) {
        // A device gone (unplugged) stays closed until its owner opens it again.
        LogCOMException(QStringLiteral("GetDataFromBuffer"), QString::fromLocal8Bit(std::strerror(error)),
                        port->DevicePath, error);
        closeHandle(port);
        return false;
    }
    read = quint16(n);
    AddToCOMCounter(port->BytesReceived, n, &port->BytesQueued);
    return n > 0;
}

bool PutDataToBuffer(PCOM port, quint16 count, const void *buffer)
{
    if (!port)
        return false;
    port->LastWriteLength = count;
    AddToCOMCounter(port->BytesQueued, count, &port->BytesReceived);
    if (port->Handle == TCOM::InvalidHandle)
        return false;
    int error = 0;
    if (!WriteSerial(port->Handle, static_cast<const char *>(buffer), count, &error)) {
        if (error == EIO || error == ENXIO || error == EBADF) {
            LogCOMException(QStringLiteral("PutDataToBuffer"), QString::fromLocal8Bit(std::strerror(error)),
                            port->DevicePath, error);
            closeHandle(port);
        } else {
            LogCOM(QStringLiteral("PutDataToBuffer - GetLastError"), true, QString::number(error), error);
        }
        return false;
    }
    AddToCOMCounter(port->BytesWritten, count);
    return true;
}

void AddCOMUser(PCOM port, const QString &name, quint8 usageCode)
{
    if (!port)
        return;
    if (!port->Users.isEmpty())
        port->Users += QStringLiteral(", ");
    port->Users += name;
    port->UsageCode = usageCode;
}

void CloseAllPorts()
{
    std::lock_guard lock(portsLock());
    auto &list = activeList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        TCOM *port = *it;
        if (port->Handle != TCOM::InvalidHandle && port->Handle != 0)
            closeHandle(port);
        port->ListIndex = -1;
    }
    list.clear();
}

void AddToCOMCounter(qint32 &counter, qint32 n, qint32 *partner)
{
    std::lock_guard lock(portsLock());
    addLocked(counter, n, partner);
}

TCOMParam ReaderComParam(qint32 speed)
{
    TCOMParam p;
    p.Speed = speed;
    p.WordBits = 8;
    p.StopBits = 1;
    p.Parity = EParity::ParityNone;
    p.Modem = {EModem::DTR};
    p.InBufferSize = 2048;
    p.OutBufferSize = 1025;
    p.FrameDelayTime = 1000;
    p.CharGapTime = 1000;
    return p;
}

} // namespace vask::devices
