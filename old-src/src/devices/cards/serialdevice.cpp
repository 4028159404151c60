#include "devices/cards/serialdevice.h"

#include <algorithm>

#include "platform/machinesettings.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace vask::devices {

namespace {

speed_t speedOf(qint32 baud)
{
    switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
    }
}

tcflag_t sizeOf(int bits)
{
    switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

std::atomic<const Clock *> g_clock{nullptr};

} // namespace

const Clock &ReadersClock()
{
    const Clock *c = g_clock.load();
    return c ? *c : systemClock();
}

void SetReadersClock(const Clock *clock)
{
    g_clock = clock;
}

void ReadersWait(quint32 ms, const std::function<void(quint32)> &hook, const QThread *thread)
{
    if (hook) {
        hook(ms);
        return;
    }
    // In slices, so the end of the thread is not held up by a long wait.
    const Clock &clock = ReadersClock();
    while (ms > 0 && !(thread && thread->isInterruptionRequested())) {
        const quint32 step = std::min<quint32>(ms, 20);
        clock.sleepMs(step);
        ms -= step;
    }
}

QString ComDevicePath(int n)
{
    return platform::MachineSettings().readString(QStringLiteral("\\Software\\Velox\\ComPorts"),
                                                  QStringLiteral("COM%1").arg(n),
                                                  QStringLiteral("/dev/ttyS%1").arg(n - 1));
}

int OpenSerialDevice(const QString &path, int *error)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    if (!isatty(fd)) {
        *error = ENOTTY;
        ::close(fd);
        return -1;
    }
    // Another program's open would take bytes from under the reader.
    ::ioctl(fd, TIOCEXCL);
    *error = 0;
    return fd;
}

void CloseSerialDevice(int fd)
{
    if (fd < 0)
        return;
    // The flag belongs to the line, not to this handle.
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

bool ApplySerialLine(int fd, const SerialLine &line, int *error)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0) {
        *error = errno;
        return false;
    }
    const speed_t speed = speedOf(line.baud);
    if (speed == B0) {
        *error = EINVAL;
        return false;
    }
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    t.c_cflag |= sizeOf(line.dataBits);
    if (line.stopBits == 2)
        t.c_cflag |= CSTOPB;
    switch (line.parity) {
    case SerialParity::None: break;
    case SerialParity::Even: t.c_cflag |= PARENB; break;
    case SerialParity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case SerialParity::Mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SerialParity::Space: t.c_cflag |= PARENB | CMSPAR; break;
    }
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        *error = errno;
        return false;
    }
    *error = 0;
    return true;
}

bool SetSerialModemLines(int fd, bool dtr, bool rts, int *error)
{
    int bits = TIOCM_DTR;
    bool ok = ::ioctl(fd, dtr ? TIOCMBIS : TIOCMBIC, &bits) == 0;
    if (!ok)
        *error = errno;
    bits = TIOCM_RTS;
    if (::ioctl(fd, rts ? TIOCMBIS : TIOCMBIC, &bits) != 0 && ok) {
        *error = errno;
        ok = false;
    }
    if (ok)
        *error = 0;
    return ok;
}

int ReadSerialAvailable(int fd, char *buffer, int max, int *error)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size_t(max));
        if (n >= 0) {
            *error = 0;
            return int(n);
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            *error = 0;
            return 0;
        }
        *error = errno;
        return -1;
    }
}

bool WriteSerial(int fd, const char *data, int count, int *error)
{
    int done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, data + done, size_t(count - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                // The output queue is full: wait for it to drain.
                tcdrain(fd);
                continue;
            }
            *error = errno;
            return false;
        }
        done += int(n);
    }
    *error = 0;
    return true;
}

} // namespace vask::devices
