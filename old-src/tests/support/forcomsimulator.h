#pragma once

// A terminal server on loopback, on a thread of its own: it takes the frames
// (12-byte name, 4-byte little-endian length, text) of every connection and
// answers each request as the test scripts it. The answers can go out as
// written, split over two writes, all in one write, not at all, or the
// connection can be closed instead.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QtGlobal>

#include <functional>

class QTcpServer;

namespace vask::test {

class ForComSimulator
{
public:
    enum class Mode { Answer, Silence, Close };

    struct Frame
    {
        QByteArray name;
        QByteArray text;
    };

    ForComSimulator();
    ~ForComSimulator();
    ForComSimulator(const ForComSimulator &) = delete;
    ForComSimulator &operator=(const ForComSimulator &) = delete;

    quint16 port() const { return m_port; }

    // The answers to one request: each a message text, framed by the
    // simulator under the request's name. Runs on the simulator's thread.
    using Responder = std::function<QList<QByteArray>(const QByteArray &request)>;
    void setResponder(Responder responder);
    void setMode(Mode mode);
    // Each answer frame in two writes, the cut after 'at' bytes.
    void setSplitAt(int at);
    // All answer frames of a request in one write.
    void setTogether(bool together);
    // Raw bytes written as they are after a request instead of the answers.
    void setRawAnswer(const QByteArray &bytes);

    QList<Frame> received() const;
    int receivedCount() const;
    int connections() const;

    // The lines with their CA line: "CA\t" + the CRC-16/XMODEM of the lines
    // in upper-case hex + line feed.
    static QByteArray withCrc(const QByteArray &lines);
    static QByteArray frame(const QByteArray &name, const QByteArray &text);

private:
    friend class ForComSimulatorWorker;
    void onFrame(QObject *socket, const Frame &f);

    mutable QMutex m_mutex;
    QThread m_thread;
    QObject *m_worker = nullptr;
    quint16 m_port = 0;
    Responder m_responder;
    Mode m_mode = Mode::Answer;
    int m_splitAt = 0;
    bool m_together = false;
    QByteArray m_raw;
    QList<Frame> m_received;
    int m_connections = 0;
};

} // namespace vask::test
