#pragma once

// The serial ports of the card readers: one way to open a port by its number,
// set its line, read what has arrived without waiting, write and close. Every
// open port is listed process-wide, so CloseAllPorts closes what is left at the
// program's end; every step goes to the day log "COMPORT_.log".
//
//   TCOMParam p;  p.Speed = 2400;  p.Modem = {EModem::DTR};
//   auto *port = new TCOM(3, p);          // "COM3": its device, see serialdevice.h
//   if (!port->Active) { delete port; ... }
//
// The main thread opens and closes; a reader's thread reads and writes. The
// list and the byte counters share one lock.

#include <QString>
#include <QtGlobal>

#include <set>

namespace vask::devices {

enum class EParity : quint8 { ParityNone, ParityEven, ParityOdd, Parity1, Parity0 };
enum class EModem : quint8 { DTR, RTS };
using SModem = std::set<EModem>;

struct TCOMParam
{
    qint32 Speed = 9600;
    quint8 WordBits = 8;
    quint8 StopBits = 1;   // 2 gives two stop bits, any other value one
    EParity Parity = EParity::ParityNone;
    SModem Modem;          // lines raised; the others are dropped
    // Carried for the callers, not applied to the port.
    quint16 InBufferSize = 0;
    quint16 OutBufferSize = 0;
    quint16 FrameDelayTime = 0;
    quint16 CharGapTime = 0;
};

class TCOM
{
public:
    static constexpr int InvalidHandle = -1;
    // A counter that would pass this is reset first.
    static constexpr qint32 CounterLimit = 2147483646;

    // Opens "COM<PortNumber>": the spacing of openings, two passes of three
    // tries 200 ms apart, the line. The object is always made: test Active.
    TCOM(quint8 PortNumber, const TCOMParam &Param);
    // Closes the port and takes it off the list.
    virtual ~TCOM();
    TCOM(const TCOM &) = delete;
    TCOM &operator=(const TCOM &) = delete;

    int ListIndex = -1;
    qint32 BytesReceived = 0;
    qint32 BytesQueued = 0;
    qint32 BytesWritten = 0;
    int Handle = InvalidHandle;
    quint8 PortNumber = 0;
    QString EventName;
    bool Active = false;
    double CharTime = 0; // milliseconds a character takes at the line's speed
    qint32 LastWriteLength = 0;
    QString Users;
    quint8 UsageCode = 0;
    QString DevicePath;

    // The list of open ports (tests).
    static int ActiveCount();
};
using PCOM = TCOM *;

// The card readers' line at 'speed': 8N1 with DTR raised, input buffer 2048,
// output buffer 1025, frame delay and character gap 1000.
TCOMParam ReaderComParam(qint32 speed);

// True when it FAILED: an invalid handle or a line the device refuses. Modem
// lines a device does not have (a pseudo-terminal) are logged, not a failure.
bool SetCOMParam(PCOM Port, const TCOMParam &Param);
void SetModemLines(PCOM Port, const SModem &Modem);
// Never waits: true when at least one byte was read.
bool GetDataFromBuffer(PCOM Port, quint16 Count, void *Buffer, quint16 &Read);
bool PutDataToBuffer(PCOM Port, quint16 Count, const void *Buffer);
void AddCOMUser(PCOM Port, const QString &Name, quint8 UsageCode);
// Closes every port still listed (the program's end).
void CloseAllPorts();

// Adds 'n' to a counter under the ports' lock; a counter that would pass
// CounterLimit is reset first, and 'partner' (when given) with it.
void AddToCOMCounter(qint32 &counter, qint32 n, qint32 *partner = nullptr);

} // namespace vask::devices
