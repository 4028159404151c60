/*
 * Gives a test a serial line without hardware: socat joins two pseudo-terminals, the code under
 * test opens one by its path and the test writes and reads at the other. The constructor starts
 * socat, waits for both links, opens both ends and sends a probe byte across; a step that fails
 * leaves its reason in m_error and ends the set-up there. The device end is also held open here,
 * which lets send() see when bytes have arrived and stty() read the line's settings.
 */
#include "support/serialpty.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace vask::test {

namespace {

constexpr int kWaitMs = 5000;

int openRaw(const QString &path)
{
    // Non-blocking, since the loops below count on EAGAIN when there is nothing to read; O_NOCTTY
    // keeps the terminal from becoming the process's controlling one.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        termios t{};
        tcgetattr(fd, &t);
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
    return fd;
}

} // namespace

SerialPty::SerialPty()
{
    const QString peer = m_dir.path() + QStringLiteral("/peer");
    m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_socat.start(QStringLiteral("socat"),
                  {QStringLiteral("PTY,link=%1,raw,echo=0").arg(device()),
                   QStringLiteral("PTY,link=%1,raw,echo=0").arg(peer)});
    if (!m_socat.waitForStarted(kWaitMs)) {
        m_error = QStringLiteral("socat did not start: ") + m_socat.errorString();
        return;
    }
    QDeadlineTimer deadline(kWaitMs);
    // A started socat has not necessarily made its links yet, so both are looked for every 2 ms
    // until they exist, socat ends or 5 s pass.
    while (!(QFileInfo::exists(device()) && QFileInfo::exists(peer))) {
        if (deadline.hasExpired() || m_socat.state() != QProcess::Running) {
            m_error = QStringLiteral("socat made no pseudo-terminals");
            return;
        }
        QThread::msleep(2);
    }
    m_device = openRaw(device());
    m_peer = openRaw(peer);
    if (m_device < 0 || m_peer < 0) {
        m_error = QStringLiteral("pseudo-terminals do not open: %1").arg(errno);
        return;
    }
    // The line answers when a probe byte crosses it.
    if (!send(QByteArray(1, '\x55'))) {
        m_error = QStringLiteral("the probe byte did not cross the line");
        return;
    }
    // The probe must be taken out again, or it would be the first byte the code under test reads.
    char probe = 0;
    if (::read(m_device, &probe, 1) != 1)
        m_error = QStringLiteral("the probe byte could not be read back");
}

SerialPty::~SerialPty()
{
    if (m_peer >= 0)
        ::close(m_peer);
    if (m_device >= 0)
        ::close(m_device);
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        if (!m_socat.waitForFinished(kWaitMs))
            m_socat.kill();
        m_socat.waitForFinished(kWaitMs);
    }
}

// The bytes that wait unread at the device end, or -1 when it is not open or cannot be asked.
int SerialPty::queued() const
{
    int n = 0;
    if (m_device < 0 || ::ioctl(m_device, FIONREAD, &n) != 0)
        return -1;
    return n;
}

// Writes all of 'data' at the peer end without waiting for it to arrive; a short write goes on
// from where it stopped.
bool SerialPty::sendOnly(const QByteArray &data)
{
    if (m_peer < 0)
        return false;
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_peer, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (n > 0)
            done += n;
    }
    return true;
}

// Returns once the bytes can be read at the device end: with 3 waiting and 2 sent, when 5 are
// queued. This holds while nobody reads the device meanwhile, as a reader would keep the count
// below the mark until the deadline.
bool SerialPty::send(const QByteArray &data)
{
    const int before = std::max(queued(), 0);
    if (!sendOnly(data))
        return false;
    QDeadlineTimer deadline(kWaitMs);
    while (queued() < before + data.size()) {
        if (deadline.hasExpired())
            return false;
        pollfd p{m_device, POLLIN, 0};
        ::poll(&p, 1, 2);
    }
    return true;
}

// Gives up to 'count' bytes, fewer when the time runs out or the read fails. The deadline is
// looked at when a read brought nothing, so even a 'waitMs' of 0 collects what already waits.
QByteArray SerialPty::receive(int count, int waitMs)
{
    QByteArray got;
    if (m_peer < 0)
        return got;
    QDeadlineTimer deadline(waitMs);
    while (got.size() < count) {
        char buf[256];
        // Never asks for more than is still missing, so later bytes stay for the next call: a
        // count of 300 reads at most 256, then the rest.
        const ssize_t n = ::read(m_peer, buf, size_t(std::min<qsizetype>(qsizetype(sizeof buf), count - got.size())));
        if (n > 0) {
            got.append(buf, n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        if (deadline.hasExpired())
            break;
        pollfd p{m_peer, POLLIN, 0};
        ::poll(&p, 1, 2);
    }
    return got;
}

QString SerialPty::stty() const
{
    QProcess p;
    const int fd = m_device;
    // stty reads the line of its standard input: the device end held here.
    p.setChildProcessModifier([fd] { ::dup2(fd, 0); });
    p.start(QStringLiteral("stty"), {QStringLiteral("-a")});
    p.waitForFinished(kWaitMs);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace vask::test
