#pragma once

// The serial devices of the machine, as the card and barcode readers open
// them: a port "COMn" is whatever device the machine settings name for it
// (key "\Software\Velox\ComPorts", value "COMn"), /dev/ttyS<n-1> by default.
// A device is opened for reading and writing, not inheriting, and made raw
// with reads that return at once with whatever has arrived.

#include "core/util/clock.h"

#include <QString>
#include <QThread>
#include <QtGlobal>

#include <functional>

namespace vask::devices {

// The clock of the readers' waits and tick timers: the system's until a test
// puts its own in place (and takes it back with null).
const Clock &ReadersClock();
void SetReadersClock(const Clock *clock);

// A reader thread's wait: 'hook' when set, else 'ms' on the readers' clock in
// slices, ending early once 'thread' is asked to stop.
void ReadersWait(quint32 ms, const std::function<void(quint32)> &hook, const QThread *thread);

enum class SerialParity : quint8 { None, Even, Odd, Mark, Space };

struct SerialLine
{
    qint32 baud = 9600;
    int dataBits = 8;   // 5 to 8
    int stopBits = 1;   // 2 gives two, anything else one
    SerialParity parity = SerialParity::None;
};

// The device path of port 'n'.
QString ComDevicePath(int n);

// The file descriptor, or -1 with the system's error number in *error.
int OpenSerialDevice(const QString &path, int *error);
void CloseSerialDevice(int fd);
// Applies the line; false with the error number when the device refuses.
bool ApplySerialLine(int fd, const SerialLine &line, int *error);
// Raises or drops DTR and RTS; false (error number given) where the device
// has no modem lines, as a pseudo-terminal.
bool SetSerialModemLines(int fd, bool dtr, bool rts, int *error);
// What has arrived, up to 'max' bytes, without waiting: the count read, 0
// when nothing waits, -1 on a device error (error number given).
int ReadSerialAvailable(int fd, char *buffer, int max, int *error);
// Writes all 'count' bytes; false with the error number.
bool WriteSerial(int fd, const char *data, int count, int *error);

} // namespace vask::devices
