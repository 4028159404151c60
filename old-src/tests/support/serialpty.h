#pragma once

// A serial line for the readers' tests: socat joins two pseudo-terminals,
// device() for the program to open as its port and the peer end the test
// writes to as the simulated scanner or card reader. The constructor waits
// until both ends exist and a probe byte has crossed, never for a fixed time.
// The helper keeps the device end open itself (without reading it), so the
// program may close and reopen its port without socat seeing the line end.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vask::test {

class SerialPty
{
public:
    SerialPty();
    ~SerialPty();
    SerialPty(const SerialPty &) = delete;
    SerialPty &operator=(const SerialPty &) = delete;

    // Empty when the line is up; else why not (for GTEST_SKIP or a failure).
    QString error() const { return m_error; }
    QString device() const { return m_dir.path() + QStringLiteral("/dev"); }

    // Writes to the peer end and waits (up to 5 s) until 'data' waits in
    // the device end's input queue, so a read there finds all of it.
    bool send(const QByteArray &data);
    // Writes without waiting: a reader thread may take the bytes at once.
    bool sendOnly(const QByteArray &data);
    // What the program wrote, read at the peer end: waits (up to 'waitMs')
    // until 'count' bytes came, and answers what came by then.
    QByteArray receive(int count, int waitMs = 5000);
    // Bytes waiting at the device end, not yet read by the program.
    int queued() const;
    // "stty -a" of the device end.
    QString stty() const;

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    int m_peer = -1;
    int m_device = -1;
    QString m_error;
};

} // namespace vask::test
