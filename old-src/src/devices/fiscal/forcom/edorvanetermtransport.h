#pragma once

// The transport of the terminal-server clients: one message at a time to the
// terminal server over TCP (a frame of the 12-byte message name, the length
// as 4 bytes little-endian and the text) or through the REQ and ANS folders
// under the installation root; the answer awaited, the message resent when
// none comes, and data, errors and log lines handed to the client through
// its three callbacks. The peer has no authentication (another firm's
// server): whatever arrives is only data for the client to check.
//
// Main thread only; the waits serve this thread's events through the clock.

#include <QByteArray>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QtGlobal>

#include <functional>

class QTcpSocket;
class QTimer;

namespace vask {
class Clock;
}

namespace vask::devices {

// The lock of the terminal-server clients: their status words and the
// socket's read handler. Re-entrant on one thread.
QRecursiveMutex &ForComLock();

enum class TEDorvaneWorkMode { None, File, TCP };

struct TEDorvaneSendBuffer
{
    QByteArray Buffer;
    char SendMsgType = 0;   // the request type; 0 for a resend from the queue
    int SendQueueID = 0;    // the queue row it came from, 0 for a new message
    int SendCount = 0;
    int MaxSendRepeat = 1;  // all sends, the first one included
    int RecTimeOutSECS = 0;
    qint64 RecTimeOutMs = 0; // the answer deadline on the clock's monotonic count
};

struct TEDorvaneRecBuffer
{
    QByteArray Buffer;
    QByteArray FileName;
};

struct TEDorvaneFileInfo
{
    QString ReqestPatch;
    QString ANSPatch;
    QString Name;
};

struct TEDorvaneTCPIPInfo
{
    QString IP;
    quint16 Port = 0;
    int AutoConnectAfterSECS = 3;
};

class TdmEDorvaneTerminalTransport : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxFrameText = 0x4000;
    static constexpr int kFrameHeader = 16;
    static constexpr int kReadChunk = 4096;

    // 'workstation' is the number in the message names; below 0: the
    // station's TerminalID.
    explicit TdmEDorvaneTerminalTransport(const Clock &clock, int workstation = -1, QObject *parent = nullptr);
    ~TdmEDorvaneTerminalTransport() override;

    bool SendData(const QByteArray &Buffer, int MaxSendRepeat, char SendMsgType, int RecTimeOutSECS);
    bool Send();
    void Connect();
    void Disconnect();
    bool ConnectTCPIP();
    bool ConnectFILE();
    // The answer was taken: the wait ends and both timers stop.
    void DataOK();
    void ClearData();

    bool Connected() const;
    TEDorvaneWorkMode WorkMode() const { return m_workMode; }
    void SetWorkMode(TEDorvaneWorkMode mode) { m_workMode = mode; }

    // The wait timer's step (1000 ms), public for the waits of the tests.
    void TimerWaitTick();
    bool WaitTimerActive() const;
    bool ReconnectTimerActive() const;
    void TimerReconectTick();

    // The message name of the moment: local seconds since 1970 as at least
    // 8 upper-case hex digits, ".", the workstation with at least 3 digits.
    QString MakeMessageName() const;
    // The frame of a message: its name's first 12 bytes (zero-padded), the
    // length and the text.
    static QByteArray BuildFrame(const QString &name, const QByteArray &text);
    // Takes the whole frames from the front of 'buffer', handing each frame's
    // name and text to 'frame'. A length outside 1 to 16384 drops the buffer;
    // what is left (a frame's start) stays for the next read.
    static void TakeFrames(QByteArray &buffer,
                           const std::function<void(const QByteArray &name, const QByteArray &text)> &frame);

    TEDorvaneSendBuffer SendBuffer;
    TEDorvaneRecBuffer RecBuffer;
    TEDorvaneFileInfo FileInfo;
    TEDorvaneTCPIPInfo TCPIPInfo;
    bool WaitForAnswer = false;
    bool ConnectionISON = false;

    std::function<void(const QByteArray &text)> ONLoadData;
    std::function<void(int code)> OnError;
    std::function<void(const QString &line)> OnSaveLog;

    // The copies folder (0700), its copies kept 7 days.
    QString CopyFolder() const;

private:
    void log(const QString &line);
    void raiseError(int code);
    void RunONLoadData(const QByteArray &text);
    void writeCopy(const QString &name, const QByteArray &text);
    void socketRead();
    void socketError();
    void socketDisconnected();
    void startWait();
    void stopWait();

    const Clock &m_clock;
    int m_workstation;
    TEDorvaneWorkMode m_workMode = TEDorvaneWorkMode::None;
    QTcpSocket *m_socket = nullptr;
    QTimer *m_timerWait = nullptr;
    QTimer *m_timerReconect = nullptr;
    QByteArray m_received;
};

} // namespace vask::devices
