/*
 * Runs a scripted TCP peer on its own thread. The worker accepts connections, gathers bytes per
 * socket and cuts them into frames; each whole frame goes to onFrame, which records it and answers
 * according to the current settings. Those settings and the records are shared with the test's
 * thread under one mutex, so a test may change the script between requests. The constructor
 * returns only once listening has been tried and the port is stored.
 */
#include "support/forcomsimulator.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

namespace vask::test {

// A connection's unread bytes, owned by its socket so that they go with it
// however the socket ends.
class SocketBuffer : public QObject
{
public:
    using QObject::QObject;
    QByteArray data;
};

// Lives on the simulator's thread and owns the listening server, so all socket work happens there.
// It has no parent, because an object with one cannot be moved to another thread.
class ForComSimulatorWorker : public QObject
{
public:
    explicit ForComSimulatorWorker(ForComSimulator *sim) : m_sim(sim) {}

    quint16 start()
    {
        // Created here and not in the constructor, because start() already runs on the simulator's
        // thread and the server must belong to it.
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server->nextPendingConnection()) {
                {
                    QMutexLocker lock(&m_sim->m_mutex);
                    ++m_sim->m_connections;
                }
                // The buffer is a child of the socket, so the raw pointer caught below stays valid
                // as long as the socket does.
                QByteArray *buffer = &(new SocketBuffer(s))->data;
                // Deletion is deferred to the event loop, so when onFrame aborts the socket the
                // reading loop below can still use the buffer.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
                    buffer->append(s->readAll());
                    // One read may bring part of a frame or several frames; whole ones are taken
                    // in turn and a remainder waits for the next readyRead.
                    while (buffer->size() >= 16) {
                        quint32 len = 0;
                        // Lowest byte first: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300. The step
                        // through quint8 keeps bytes above 0x7F from being sign-extended.
                        for (int i = 0; i < 4; ++i)
                            len |= quint32(quint8(buffer->at(12 + i))) << (8 * i);
                        if (buffer->size() < 16 + qsizetype(len))
                            break;
                        // The frame is copied out before its bytes are removed, so the buffer
                        // starts at the next frame when onFrame runs.
                        ForComSimulator::Frame f{buffer->left(12), buffer->mid(16, len)};
                        buffer->remove(0, 16 + len);
                        m_sim->onFrame(s, f);
                    }
                });
            }
        });
        return m_server->serverPort();
    }

private:
    ForComSimulator *m_sim;
    QTcpServer *m_server = nullptr;
};

ForComSimulator::ForComSimulator()
{
    auto *worker = new ForComSimulatorWorker(this);
    worker->moveToThread(&m_thread);
    m_worker = worker;
    // The worker is deleted as its thread finishes, on that thread, together with the server it
    // owns.
    QObject::connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    m_thread.start();
    quint16 port = 0;
    // The blocking call keeps the local 'port' alive while the other thread writes it. It needs
    // the thread already started, or it would wait forever.
    QMetaObject::invokeMethod(worker, [worker, &port] { port = worker->start(); }, Qt::BlockingQueuedConnection);
    m_port = port;
}

ForComSimulator::~ForComSimulator()
{
    m_thread.quit();
    m_thread.wait();
}

void ForComSimulator::setResponder(Responder responder)
{
    QMutexLocker lock(&m_mutex);
    m_responder = std::move(responder);
}

void ForComSimulator::setMode(Mode mode)
{
    QMutexLocker lock(&m_mutex);
    m_mode = mode;
}

void ForComSimulator::setSplitAt(int at)
{
    QMutexLocker lock(&m_mutex);
    m_splitAt = at;
}

void ForComSimulator::setTogether(bool together)
{
    QMutexLocker lock(&m_mutex);
    m_together = together;
}

void ForComSimulator::setRawAnswer(const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    m_raw = bytes;
}

QList<ForComSimulator::Frame> ForComSimulator::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

int ForComSimulator::receivedCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_received.size());
}

int ForComSimulator::connections() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

QByteArray ForComSimulator::withCrc(const QByteArray &lines)
{
    // Starts at 0 and works from the highest bit with polynomial 0x1021; for the text "123456789"
    // the result is 31C3.
    quint16 crc = 0;
    for (const char c : lines) {
        crc ^= quint16(quint8(c)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    // Padded to four digits, so a sum of 0x3F goes out as "003F". The CA line itself is not part
    // of the sum.
    return lines + "CA\t" + QByteArray::number(crc, 16).toUpper().rightJustified(4, '0') + '\n';
}

QByteArray ForComSimulator::frame(const QByteArray &name, const QByteArray &text)
{
    // The name always takes 12 bytes: a longer one is cut, a shorter one is filled with the
    // character '0', so "AB" becomes "AB0000000000".
    QByteArray f = name.left(12);
    f.append(12 - f.size(), '0');
    const quint32 len = quint32(text.size());
    for (int i = 0; i < 4; ++i)
        f.append(char((len >> (8 * i)) & 0xFF));
    return f + text;
}

void ForComSimulator::onFrame(QObject *socketObject, const Frame &f)
{
    auto *socket = static_cast<QTcpSocket *>(socketObject);
    Responder responder;
    Mode mode;
    int splitAt;
    bool together;
    QByteArray raw;
    {
        // The settings are copied and the lock released before anything is sent. QMutex is not
        // recursive, so a responder that calls received() or setMode() would otherwise block
        // itself.
        QMutexLocker lock(&m_mutex);
        m_received.append(f);
        responder = m_responder;
        mode = m_mode;
        splitAt = m_splitAt;
        together = m_together;
        raw = m_raw;
    }
    // The frame has been recorded by now, so a test can still see requests that were silenced or
    // cut off.
    if (mode == Mode::Silence)
        return;
    if (mode == Mode::Close) {
        socket->abort();
        return;
    }
    // Raw bytes take the place of the responder, which is not called at all.
    if (!raw.isEmpty()) {
        socket->write(raw);
        socket->flush();
        return;
    }
    const QList<QByteArray> answers = responder ? responder(f.text) : QList<QByteArray>();
    QByteArray all;
    for (const QByteArray &a : answers) {
        const QByteArray fr = frame(f.name, a);
        // Joining takes precedence over splitting. A cut of 0, or one not inside the frame, sends
        // the frame whole.
        if (together) {
            all += fr;
        } else if (splitAt > 0 && splitAt < fr.size()) {
            // With a cut at 5 the client gets 5 bytes, then the rest. Flushing and pausing between
            // the writes makes it likely that they arrive as separate reads.
            socket->write(fr.left(splitAt));
            socket->flush();
            socket->waitForBytesWritten(100);
            QThread::msleep(30);
            socket->write(fr.mid(splitAt));
            socket->flush();
        } else {
            socket->write(fr);
            socket->flush();
        }
    }
    if (!all.isEmpty()) {
        socket->write(all);
        socket->flush();
    }
}

} // namespace vask::test
