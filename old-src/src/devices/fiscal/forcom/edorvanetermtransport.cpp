/*
 * Sends one message at a time to the terminal server and watches for its answer. SendData fills
 * SendBuffer and Send delivers it, in File mode as a file in the request folder, otherwise as a
 * frame on the socket. Send then starts the one-second wait timer, whose tick looks for an answer
 * file and resends or reports an error once the deadline passes. Socket data goes through
 * socketRead and TakeFrames. Both ways meet in RunONLoadData, and the client ends the wait by
 * calling DataOK. SendBuffer, FileInfo.Name and WaitForAnswer are shared by all these steps, so
 * the work mode has to be set before the first send.
 */
#include "devices/fiscal/forcom/edorvanetermtransport.h"

#include "core/log/stacktrace.h"
#include "core/settings/stationvars.h"
#include "core/util/clock.h"
#include "core/util/codepages.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <unistd.h>

#include <exception>

namespace vask::devices {

namespace {

// Old copies are deleted when writeCopy next runs, so without new messages they stay longer than
// this.
constexpr int kCopyDays = 7;

// For log lines only: the bytes sent and handed to the client stay as they are.
QString text(const QByteArray &bytes)
{
    return decodeCodePage(bytes, CodePage::Windows1250);
}

// The closing slash lets callers append a file name directly.
QString folder(const QString &name)
{
    return QDir(platform::installRoot()).filePath(name) + QLatin1Char('/');
}

} // namespace

// Recursive because socketRead holds the lock while the client's callback runs, and a callback
// that sends a message takes it again in Send.
QRecursiveMutex &ForComLock()
{
    static QRecursiveMutex lock;
    return lock;
}

// Both timers are created stopped: Send starts the wait timer and socketDisconnected starts the
// reconnect timer.
TdmEDorvaneTerminalTransport::TdmEDorvaneTerminalTransport(const Clock &clock, int workstation, QObject *parent)
    : QObject(parent), m_clock(clock), m_workstation(workstation)
{
    FileInfo.ReqestPatch = folder(QStringLiteral("REQ"));
    FileInfo.ANSPatch = folder(QStringLiteral("ANS"));
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &TdmEDorvaneTerminalTransport::socketRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &TdmEDorvaneTerminalTransport::socketError);
    connect(m_socket, &QTcpSocket::disconnected, this, &TdmEDorvaneTerminalTransport::socketDisconnected);
    connect(m_socket, &QTcpSocket::connected, this, [this] { log(QStringLiteral("TCPIP - połączony ... ")); });
    connect(m_socket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
        if (s == QAbstractSocket::ConnectingState)
            log(QStringLiteral("TCPIP -  w trakcie łaczenia  ... "));
    });
    m_timerWait = new QTimer(this);
    m_timerWait->setInterval(1000);
    connect(m_timerWait, &QTimer::timeout, this, &TdmEDorvaneTerminalTransport::TimerWaitTick);
    m_timerReconect = new QTimer(this);
    // A starting value only: socketDisconnected sets the interval from TCPIPInfo before it starts
    // this timer.
    m_timerReconect->setInterval(5000);
    connect(m_timerReconect, &QTimer::timeout, this, &TdmEDorvaneTerminalTransport::TimerReconectTick);
}

TdmEDorvaneTerminalTransport::~TdmEDorvaneTerminalTransport()
{
    // The signals are cut first, because abort can emit disconnected and its handler would log and
    // start a timer on an object being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

void TdmEDorvaneTerminalTransport::log(const QString &line)
{
    if (!OnSaveLog)
        return;
    // The callback is the client's code. Its exceptions end here, so that Send and the socket
    // handlers go on as if the line had been written.
    try {
        OnSaveLog(line);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmEDorvaneTerminalTransport"), QStringLiteral("log"), &e);
        // A log line is never worth a failed message.
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmEDorvaneTerminalTransport"), QStringLiteral("log"), nullptr);
    }
}

// The codes used here are 1 for no answer after the last permitted send, 2 for no connection when
// sending and 3 for a socket error.
void TdmEDorvaneTerminalTransport::raiseError(int code)
{
    if (OnError)
        OnError(code);
}

QString TdmEDorvaneTerminalTransport::MakeMessageName() const
{
    // Local wall time counted as if it were UTC, as the server names its files.
    const QDateTime now = m_clock.now();
    // Relabels the local date and time as UTC without shifting them, so the count follows the wall
    // clock. Local 00:00:10 on the first day of 1970 gives 10, whatever the time zone.
    const QDateTime local(now.date(), now.time(), Qt::UTC);
    qint64 secs = local.toSecsSinceEpoch();
    // Rounds to the nearest second: 10.6 s counts as 11.
    if (now.time().msec() >= 500)
        ++secs;
    const int ws = m_workstation >= 0 ? m_workstation : int(StationVars().TerminalID);
    // With 10 seconds and workstation 5 the name is "0000000A.005": 8 + 1 + 3 = 12 characters,
    // just what the frame's name field holds.
    return QStringLiteral("%1.%2").arg(QString::number(secs, 16).toUpper(), 8, QLatin1Char('0')).arg(ws, 3, 10, QLatin1Char('0'));
}

QByteArray TdmEDorvaneTerminalTransport::BuildFrame(const QString &name, const QByteArray &text)
{
    // Cutting to 12 first keeps the padding count in the next step from going negative.
    QByteArray frame = name.toLatin1().left(12);
    frame.append(12 - frame.size(), '\0');
    const quint32 len = quint32(text.size());
    // Lowest byte first, whatever the machine's byte order: a text of 300 bytes (0x12C) gives 2C
    // 01 00 00.
    for (int i = 0; i < 4; ++i)
        frame.append(char((len >> (8 * i)) & 0xFF));
    frame.append(text);
    return frame;
}

// Works on the caller's buffer, so a frame split over several reads is completed later. With 31
// bytes holding a frame of 16 + 5, one frame is handed over and 10 bytes stay.
void TdmEDorvaneTerminalTransport::TakeFrames(
    QByteArray &buffer, const std::function<void(const QByteArray &name, const QByteArray &text)> &frame)
{
    while (buffer.size() >= kFrameHeader) {
        quint32 len = 0;
        // The quint8 cast keeps bytes from 0x80 up from being sign-extended, which would set the
        // higher bits of the length.
        for (int i = 0; i < 4; ++i)
            len |= quint32(quint8(buffer.at(12 + i))) << (8 * i);
        if (len < 1 || len > quint32(kMaxFrameText)) {
            // No way to find the next frame's start in what follows.
            buffer.clear();
            return;
        }
        // The text has not fully arrived: the header stays in the buffer and is read again next
        // time.
        if (buffer.size() < kFrameHeader + qsizetype(len))
            return;
        const QByteArray name = buffer.left(12);
        const QByteArray body = buffer.mid(kFrameHeader, len);
        // The frame leaves the buffer before the callback runs. The callback may clear the same
        // buffer, for example through a disconnect, and the loop then sees the new size; name and
        // body are copies and stay valid.
        buffer.remove(0, kFrameHeader + len);
        frame(name, body);
    }
}

QString TdmEDorvaneTerminalTransport::CopyFolder() const
{
    return folder(QStringLiteral("kopiaPivora"));
}

// A copy is an extra: when the name is refused or the folder or file can't be made, it is skipped
// without a message and the send goes on.
void TdmEDorvaneTerminalTransport::writeCopy(const QString &name, const QByteArray &body)
{
    if (!platform::isSafeRelativeName(name))
        return;
    const QString dir = CopyFolder();
    if (!QDir().mkpath(dir))
        return;
    // Set on each call, so a folder that already existed with wider rights is narrowed too.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDateTime limit = QDateTime::currentDateTime().addDays(-kCopyDays);
    const QFileInfoList old = QDir(dir).entryInfoList(QDir::Files);
    for (const QFileInfo &fi : old) {
        if (fi.lastModified() < limit)
            QFile::remove(fi.absoluteFilePath());
    }
    QFile f(dir + name);
    // Truncate makes a resend under the same name replace its copy.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        f.write(body);
    }
}

// Starts a new message: SendQueueID 0 makes Send choose a fresh name, and SendCount 0 gives it the
// full number of sends.
bool TdmEDorvaneTerminalTransport::SendData(const QByteArray &Buffer, int MaxSendRepeat, char SendMsgType,
                                            int RecTimeOutSECS)
{
    SendBuffer.Buffer = Buffer;
    SendBuffer.MaxSendRepeat = MaxSendRepeat;
    SendBuffer.SendMsgType = SendMsgType;
    SendBuffer.RecTimeOutSECS = RecTimeOutSECS;
    SendBuffer.SendQueueID = 0;
    SendBuffer.SendCount = 0;
    return Send();
}

// Used for the first send, for the timer's resends and for queued messages. True means that the
// message was passed on and the wait has started, not that an answer came.
bool TdmEDorvaneTerminalTransport::Send()
{
    try {
        // A message from the queue keeps the name already in FileInfo.Name. A new message gets a
        // new name at each resend too, so in File mode the answer is then looked for under the new
        // name.
        if (SendBuffer.SendQueueID == 0)
            FileInfo.Name = MakeMessageName();
        const QString &name = FileInfo.Name;
        const QString shown = name + QStringLiteral(" (") + QString::number(SendBuffer.Buffer.size())
                              + QStringLiteral(") ") + text(SendBuffer.Buffer) + QStringLiteral(" ] ");
        writeCopy(name, SendBuffer.Buffer);
        if (m_workMode == TEDorvaneWorkMode::File) {
            // ClearData empties the folder paths, so a File mode send fails here until Connect has
            // set them again.
            if (FileInfo.ReqestPatch.isEmpty() || !platform::isSafeRelativeName(name))
                return false;
            QDir().mkpath(FileInfo.ReqestPatch);
            const QString path = FileInfo.ReqestPatch + name;
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(SendBuffer.Buffer) != SendBuffer.Buffer.size()) {
                log(QStringLiteral("Send ") + f.errorString());
                return false;
            }
            f.close();
            log(QStringLiteral("Zapis pliku ") + path + QStringLiteral(" \n [ ") + text(SendBuffer.Buffer) + QStringLiteral(" ] "));
        } else {
            const QByteArray frame = BuildFrame(name, SendBuffer.Buffer);
            // A failed connection ends the wait and is not counted in SendCount, so the timer
            // makes no further attempt for this message.
            if (!ConnectTCPIP()) {
                raiseError(2);
                stopWait();
                log(QStringLiteral("NIE Wysłano [ ") + shown);
                return false;
            }
            {
                // Held for the write and the flush only, not for the waiting inside ConnectTCPIP.
                QMutexLocker lock(&ForComLock());
                qint64 taken = m_socket->write(frame);
                if (taken < 0) {
                    log(QStringLiteral(" blad wysylania ... ") + m_socket->errorString());
                } else if (taken < frame.size()) {
                    m_clock.sleepMs(50);
                    taken = m_socket->write(frame);
                    if (taken < frame.size())
                        log(QStringLiteral(" blad wysylania ... "));
                }
                m_socket->flush();
            }
            m_clock.sleepMs(5);
        }
        log(QStringLiteral("Wysłano [ ") + shown);
        WaitForAnswer = true;
        // Monotonic time, so setting the system clock does not move the deadline. The factor is
        // widened first: 180 s becomes 180000 ms in 64 bits.
        SendBuffer.RecTimeOutMs = m_clock.monotonicMs() + qint64(SendBuffer.RecTimeOutSECS) * 1000;
        // Counts the first send as 1, which TimerWaitTick compares with MaxSendRepeat.
        ++SendBuffer.SendCount;
        startWait();
        return true;
    } catch (const std::exception &e) {
        log(QStringLiteral("Send ") + QString::fromUtf8(e.what()));
        return false;
    }
}

void TdmEDorvaneTerminalTransport::Connect()
{
    if (m_workMode == TEDorvaneWorkMode::File)
        ConnectFILE();
    else if (m_workMode == TEDorvaneWorkMode::TCP)
        ConnectTCPIP();
    // Says that a connection is wanted, even if the attempt just failed. TimerReconectTick acts on
    // it; Connected tells the real state.
    ConnectionISON = true;
}

void TdmEDorvaneTerminalTransport::Disconnect()
{
    // Cleared before the socket closes: socketDisconnected starts the reconnect timer again, and
    // its tick must then find that no connection is wanted.
    ConnectionISON = false;
    m_timerReconect->stop();
    if (m_workMode == TEDorvaneWorkMode::TCP)
        m_socket->disconnectFromHost();
}

// Nothing is opened in File mode; this restores the folder paths that ClearData emptied.
bool TdmEDorvaneTerminalTransport::ConnectFILE()
{
    FileInfo.ReqestPatch = folder(QStringLiteral("REQ"));
    FileInfo.ANSPatch = folder(QStringLiteral("ANS"));
    return true;
}

bool TdmEDorvaneTerminalTransport::ConnectTCPIP()
{
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        return true;
    QHostAddress address;
    // Accepts a numeric address only; a host name is refused without a lookup.
    if (!address.setAddress(TCPIPInfo.IP)) {
        log(QStringLiteral("Send ") + QStringLiteral("Niepoprawny adres: ") + TCPIPInfo.IP);
        return false;
    }
    // An attempt already under way, such as one begun by TimerReconectTick, is waited for instead
    // of being started twice.
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        // The rest of a frame from an earlier connection would be taken for the start of the new
        // stream.
        m_received.clear();
        m_socket->connectToHost(address, TCPIPInfo.Port);
    }
    m_clock.waitMs(50);
    // With AutoConnectAfterSECS 3 the wait lasts up to 7 seconds. Events are served meanwhile, so
    // callbacks can run before this returns.
    const qint64 deadline = m_clock.monotonicMs() + qint64(TCPIPInfo.AutoConnectAfterSECS + 4) * 1000;
    // A refused connection returns the socket to unconnected: no use waiting on.
    while (m_socket->state() != QAbstractSocket::ConnectedState
           && m_socket->state() != QAbstractSocket::UnconnectedState && m_clock.monotonicMs() < deadline)
        m_clock.waitMs(50);
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        // Drops an attempt still pending, so that the next call starts from an unconnected socket.
        m_socket->abort();
        return false;
    }
    return true;
}

bool TdmEDorvaneTerminalTransport::Connected() const
{
    if (m_workMode == TEDorvaneWorkMode::File)
        return true;
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

// The client calls this from ONLoadData to accept an answer. Without it RunONLoadData restarts the
// wait and the message is resent or reported at the deadline.
void TdmEDorvaneTerminalTransport::DataOK()
{
    if (m_workMode == TEDorvaneWorkMode::File && !FileInfo.Name.isEmpty()
        && platform::isSafeRelativeName(FileInfo.Name))
        QFile::remove(FileInfo.ANSPatch + FileInfo.Name);
    WaitForAnswer = false;
    stopWait();
    m_timerReconect->stop();
}

// The address, the work mode and WaitForAnswer stay. The folder paths go, so File mode needs
// Connect before the next send.
void TdmEDorvaneTerminalTransport::ClearData()
{
    SendBuffer = TEDorvaneSendBuffer();
    RecBuffer = TEDorvaneRecBuffer();
    FileInfo = TEDorvaneFileInfo();
    stopWait();
}

void TdmEDorvaneTerminalTransport::startWait()
{
    m_timerWait->start();
}

void TdmEDorvaneTerminalTransport::stopWait()
{
    m_timerWait->stop();
}

bool TdmEDorvaneTerminalTransport::WaitTimerActive() const
{
    return m_timerWait->isActive();
}

bool TdmEDorvaneTerminalTransport::ReconnectTimerActive() const
{
    return m_timerReconect->isActive();
}

void TdmEDorvaneTerminalTransport::TimerWaitTick()
{
    // A direct call, or a tick arriving after the wait ended, does nothing.
    if (!m_timerWait->isActive())
        return;
    if (m_workMode == TEDorvaneWorkMode::File && !FileInfo.Name.isEmpty()
        && platform::isSafeRelativeName(FileInfo.Name)) {
        const QString path = FileInfo.ANSPatch + FileInfo.Name;
        const QFileInfo fi(path);
        // Another user's file in the answer folder is no answer of our server.
        if (fi.isFile() && fi.ownerId() == uint(::getuid())) {
            QFile f(path);
            QByteArray answer;
            // Reads at most 16384 bytes. If the file can't be opened, the client gets an empty
            // answer.
            if (f.open(QIODevice::ReadOnly))
                answer = f.read(kMaxFrameText);
            f.close();
            log(QStringLiteral("Odczyt pliku ") + path + QStringLiteral(" \n[ ") + text(answer) + QStringLiteral(" ]"));
            RunONLoadData(answer);
            // A refused answer goes, so that the server may write it anew;
            // the deadline still runs.
            if (WaitForAnswer)
                QFile::remove(path);
        }
    }
    // The timer is checked again because the callback may have accepted the answer. If it sent
    // another message instead, the deadline is already the new one.
    if (WaitForAnswer && m_timerWait->isActive() && m_clock.monotonicMs() >= SendBuffer.RecTimeOutMs) {
        stopWait();
        // An answer file left under this name is removed before the resend.
        if (m_workMode == TEDorvaneWorkMode::File && platform::isSafeRelativeName(FileInfo.Name)) {
            const QString path = FileInfo.ANSPatch + FileInfo.Name;
            if (QFile::remove(path))
                log(QStringLiteral(" Skasowalem plik ") + path);
        }
        // With MaxSendRepeat 2 the first timeout finds SendCount 1 and resends; the second finds 2
        // and reports error 1.
        if (SendBuffer.SendCount < SendBuffer.MaxSendRepeat)
            Send();
        else
            raiseError(1);
        log(QStringLiteral("Brak odpowiedzi  w czasie ") + QString::number(SendBuffer.RecTimeOutSECS) + QStringLiteral(" sec "));
    }
}

void TdmEDorvaneTerminalTransport::TimerReconectTick()
{
    if (ConnectionISON && m_workMode == TEDorvaneWorkMode::TCP
        && m_socket->state() == QAbstractSocket::UnconnectedState) {
        QHostAddress address;
        if (address.setAddress(TCPIPInfo.IP))
            m_socket->connectToHost(address, TCPIPInfo.Port);
    }
    // One attempt for each start of the timer. If it fails, the next Send opens the connection
    // through ConnectTCPIP.
    m_timerReconect->stop();
}

// The timer rests while the client works, so events served inside the callback can't run
// TimerWaitTick on the same answer. It resumes only if it was running and DataOK has not cleared
// WaitForAnswer.
void TdmEDorvaneTerminalTransport::RunONLoadData(const QByteArray &data)
{
    const bool wasActive = m_timerWait->isActive();
    stopWait();
    try {
        if (ONLoadData)
            ONLoadData(data);
    } catch (const std::exception &e) {
        log(QStringLiteral("RunONLoadData") + QString::fromUtf8(e.what()));
    }
    if (WaitForAnswer && wasActive)
        startWait();
}

void TdmEDorvaneTerminalTransport::socketRead()
{
    QMutexLocker lock(&ForComLock());
    try {
        while (m_socket->bytesAvailable() > 0) {
            // The largest frame, 16 + 16384 bytes, needs at least five such reads, with its start
            // kept in m_received between them.
            const QByteArray chunk = m_socket->read(kReadChunk);
            if (chunk.isEmpty())
                break;
            m_received.append(chunk);
            TakeFrames(m_received, [this](const QByteArray &name, const QByteArray &body) {
                // Each frame overwrites the last one. The name is stored but not compared with the
                // request's; matching is left to the client.
                RecBuffer.FileName = name;
                RecBuffer.Buffer = body;
                log(QStringLiteral("Odebrano ... [ ") + FileInfo.Name + QStringLiteral(" (") + QString::number(body.size())
                    + QStringLiteral(") ") + text(body) + QStringLiteral(" ] "));
                RunONLoadData(body);
            });
            // Never more than one frame's worth kept: TakeFrames leaves less.
        }
    } catch (const std::exception &e) {
        log(QStringLiteral("TCPIP - SocketRead except : ") + QString::fromUtf8(e.what()));
    }
}

// Ends the exchange: with the wait timer stopped, the message is not resent from here. The socket
// is closed before the callback runs, so the client may react by sending again.
void TdmEDorvaneTerminalTransport::socketError()
{
    try {
        const int code = int(m_socket->error());
        log(QStringLiteral("TCPIP - błąd : ") + QString::number(code) + QStringLiteral(" !!! "));
        m_socket->abort();
        m_received.clear();
        raiseError(3);
        stopWait();
    } catch (const std::exception &e) {
        log(QStringLiteral("ClientSocketError ") + QString::fromUtf8(e.what()));
    }
}

void TdmEDorvaneTerminalTransport::socketDisconnected()
{
    log(QStringLiteral("TCPIP - rozłączony !!! "));
    // The rest of a broken-off frame can't be continued on another connection.
    m_received.clear();
    // 3 seconds gives 4000 ms; the added second keeps a delay even when the setting is 0.
    m_timerReconect->setInterval(TCPIPInfo.AutoConnectAfterSECS * 1000 + 1000);
    m_timerReconect->start();
}

} // namespace vask::devices
