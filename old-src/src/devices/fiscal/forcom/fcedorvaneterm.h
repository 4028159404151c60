#pragma once

// The base client of the terminal server: messages as lines of tab-separated
// fields between an FH line and a CA line with the CRC-16/XMODEM of the
// lines before it; received messages checked line by line; the status word;
// undelivered messages kept in the shared send queue and sent again after a
// later clean transaction. The card-payment and loyalty clients derive from it.

#include "devices/fiscal/forcom/edorvanetermtransport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace vask {
class Clock;
class TVASKlog;
} // namespace vask

namespace vask::devices {

class TdmSQueueAccess;

// The status bits.
namespace ForComStatus {
inline constexpr int Idle = 1;
inline constexpr int Busy = 2;
inline constexpr int Loaded = 4;
inline constexpr int NoAnswer = 8;
inline constexpr int NoTransport = 16;
inline constexpr int NoConnection = 32;
inline constexpr int SocketError = 64;
inline constexpr int NotRegistered = 128;
inline constexpr int Accepted = 256;
inline constexpr int ErrorMask = 0x78;
inline constexpr int WaitMask = 0x178;
} // namespace ForComStatus

inline constexpr int kForComQueueType = 1;

// CRC-16/XMODEM: polynomial 0x1021, start 0, no reflection, no final XOR.
quint16 Crc16Xmodem(const QByteArray &data);

enum class TRodzajTrans { Send, Read };

class TFCEDorvaneTerm
{
public:
    // 'queue' none: the shared TerminalSendQueue().
    explicit TFCEDorvaneTerm(const Clock &clock, TdmSQueueAccess *queue = nullptr);
    virtual ~TFCEDorvaneTerm();
    TFCEDorvaneTerm(const TFCEDorvaneTerm &) = delete;
    TFCEDorvaneTerm &operator=(const TFCEDorvaneTerm &) = delete;

    virtual int GetQueueKind() const { return 0; }
    virtual QString GetFileNameLog() const { return QStringLiteral("Terminal_Forcom.log"); }
    virtual bool SendLines(int waitSecs, int maxSends);
    virtual void NewTransaction();
    virtual void NewTransactionBon();
    virtual void EndTransaction();
    // The client's answer check; the base adds 4 and clears bit 2.
    virtual bool OnLoadData();
    virtual void CheckAndSendDataFromSQ(int HowMuchDataSend, int DelaySek);

    void ClearLinesSend() { m_linesSend.clear(); }
    void ClearLinesRead() { m_linesRec.clear(); }
    // Appends a line (with its own line feed) or a block of lines.
    void WriteLine(const QByteArray &line) { m_linesSend.append(line); }
    void WriteLine(const QString &line);
    QByteArray Lines() const;
    const QList<QByteArray> &LinesSend() const { return m_linesSend; }
    const QList<QByteArray> &LinesRec() const { return m_linesRec; }
    // The received line, empty when there is none.
    QByteArray ReadLineFromReceive(int index) const;

    static QByteArray GetFieldName(const QByteArray &S);
    // The fields at tabs; an empty field becomes a blank, an empty last field
    // is dropped.
    static bool GetAllFields(const QByteArray &S, QList<QByteArray> &SL);
    static QByteArray GetStrFromField(const QList<QByteArray> &SL, int index, const QByteArray &DefaultVal);
    int GetMsgType(TRodzajTrans rodzaj) const;
    int GetCRC(TRodzajTrans rodzaj) const;

    // The received message checked; true when the client took it.
    bool ProcessReceived(const QByteArray &text);
    int WaitForStatus(int Maska, bool WAIT);
    bool ConnectToServ();
    bool SendQueueIsEmpty();
    static QString GetErrorDesc(int ReceiveStatus);
    void SaveLog(const QString &text);
    void ZapiszDaneDoSendQueue();

    int Status() const;
    void SetStatus(int value);
    // Adds 'bits' and clears the busy bit, in one step under the lock.
    void AcceptStatus(int bits);
    bool IsBusy() const { return (Status() & ForComStatus::Busy) != 0; }
    bool Connected() const { return m_trans && m_trans->Connected(); }

    // Binds the transport's three callbacks to this client.
    void SetTermTrans(TdmEDorvaneTerminalTransport *trans);
    TdmEDorvaneTerminalTransport *TermTrans() const { return m_trans; }

    char SendMsgType = 0;
    bool CzyObliczacCRCOdebranychPaczek = true;
    bool ZapisywacLogi = true;

    // The longest wait of WaitForStatus; the waits' step.
    int WaitForStatusSecs = 120;

protected:
    const Clock &clock() const { return m_clock; }
    TdmSQueueAccess &queue() const { return *m_queue; }
    void TransportData(const QByteArray &text);
    void TransportError(int code);

private:
    const Clock &m_clock;
    TdmSQueueAccess *m_queue;
    TdmEDorvaneTerminalTransport *m_trans = nullptr;
    int m_status = ForComStatus::Idle;
    QList<QByteArray> m_linesSend;
    QList<QByteArray> m_linesRec;
    std::unique_ptr<TVASKlog> m_log;
};

} // namespace vask::devices
