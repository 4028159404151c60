/*
 * Frames outgoing lines with a CRC trailer, hands them to the transport and turns the transport's
 * callbacks into bits of one status word. SendLines sets Busy; an answer then goes from
 * TransportData through ProcessReceived to the virtual OnLoadData, while TransportError records a
 * failure and may store the message in the send queue. WaitForStatus polls the same word, so its
 * readers and writers take ForComLock. EndTransaction sends stored rows again through
 * CheckAndSendDataFromSQ. A transport has to be bound with SetTermTrans before anything can be
 * sent.
 */
#include "devices/fiscal/forcom/fcedorvaneterm.h"

#include "core/log/displog.h"
#include "core/log/stacktrace.h"
#include "core/util/clock.h"
#include "core/util/codepages.h"
#include "devices/fiscal/forcom/dmsqueueaccess.h"

#include <QMutexLocker>

#include <stdexcept>

namespace vask::devices {

namespace {

// 7 day files remain (the log keeps MaxFileCount - 2 days).
constexpr int kLogFiles = 9;

// Message types that ZapiszDaneDoSendQueue may store for a later resend. Type 0, which a resend
// from the queue carries, is not among them.
bool queuedType(char type)
{
    return type == '7' || type == '5' || type == '2';
}

} // namespace

// Bitwise, high bit first: each byte enters the top half of the register and is shifted out over
// eight rounds. Empty input gives 0; the ASCII digits "123456789" give 0x31C3.
quint16 Crc16Xmodem(const QByteArray &data)
{
    quint16 crc = 0;
    for (const char c : data) {
        crc ^= quint16(quint8(c)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

TFCEDorvaneTerm::TFCEDorvaneTerm(const Clock &clock, TdmSQueueAccess *queue)
    : m_clock(clock), m_queue(queue ? queue : &TerminalSendQueue())
{
}

TFCEDorvaneTerm::~TFCEDorvaneTerm()
{
    // The transport's callbacks capture this object, so they are removed before it goes. The
    // transport must therefore outlive the client or be unbound first.
    SetTermTrans(nullptr);
}

void TFCEDorvaneTerm::SetTermTrans(TdmEDorvaneTerminalTransport *trans)
{
    // A transport being replaced must not go on calling this client, so its callbacks are emptied
    // before the new one is bound.
    if (m_trans) {
        m_trans->ONLoadData = nullptr;
        m_trans->OnError = nullptr;
        m_trans->OnSaveLog = nullptr;
    }
    m_trans = trans;
    if (!m_trans)
        return;
    m_trans->ONLoadData = [this](const QByteArray &text) { TransportData(text); };
    m_trans->OnError = [this](int code) { TransportError(code); };
    m_trans->OnSaveLog = [this](const QString &line) { SaveLog(line); };
}

int TFCEDorvaneTerm::Status() const
{
    QMutexLocker lock(&ForComLock());
    return m_status;
}

void TFCEDorvaneTerm::SetStatus(int value)
{
    QMutexLocker lock(&ForComLock());
    m_status = value;
}

void TFCEDorvaneTerm::AcceptStatus(int bits)
{
    // Clearing Busy and adding the bits under one lock keeps a polling reader from seeing a state
    // in between. Busy (2) with Loaded (4) gives 4; adding Accepted (256) then gives 260.
    QMutexLocker lock(&ForComLock());
    m_status = (m_status & ~ForComStatus::Busy) | bits;
}

void TFCEDorvaneTerm::WriteLine(const QString &line)
{
    // Encoded here rather than at sending, so the CRC is taken over the very bytes that go out.
    m_linesSend.append(encodeCodePage(line, CodePage::Windows1250));
}

QByteArray TFCEDorvaneTerm::Lines() const
{
    QByteArray all;
    for (const QByteArray &l : m_linesSend)
        all.append(l);
    return all;
}

QByteArray TFCEDorvaneTerm::ReadLineFromReceive(int index) const
{
    return index >= 0 && index < m_linesRec.size() ? m_linesRec.at(index) : QByteArray();
}

QByteArray TFCEDorvaneTerm::GetFieldName(const QByteArray &S)
{
    return S.size() < 2 ? QByteArray() : S.left(2);
}

bool TFCEDorvaneTerm::GetAllFields(const QByteArray &S, QList<QByteArray> &SL)
{
    SL.clear();
    QByteArray line = S;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    QList<QByteArray> parts = line.split('\t');
    // One trailing tab adds no field, but empty fields further in keep their place: "A, tab, tab,
    // B, tab" gives "A", a blank and "B". An empty line gives no fields and the result false.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    for (QByteArray &p : parts)
        SL.append(p.isEmpty() ? QByteArray(" ") : p);
    return !SL.isEmpty();
}

QByteArray TFCEDorvaneTerm::GetStrFromField(const QList<QByteArray> &SL, int index, const QByteArray &DefaultVal)
{
    return index >= 0 && index < SL.size() ? SL.at(index) : DefaultVal;
}

int TFCEDorvaneTerm::GetMsgType(TRodzajTrans rodzaj) const
{
    const QList<QByteArray> &lines = rodzaj == TRodzajTrans::Send ? m_linesSend : m_linesRec;
    if (lines.isEmpty())
        return 0;
    QList<QByteArray> f;
    // An entry of the send list may be a whole block of lines, so it is cut at the first line feed
    // before the fields are split. A first line "FH, tab, 103" gives 103; a missing or non-numeric
    // type gives 0.
    GetAllFields(lines.first().split('\n').first(), f);
    bool ok = false;
    const int type = GetStrFromField(f, 1, QByteArray()).trimmed().toInt(&ok);
    return ok ? type : 0;
}

int TFCEDorvaneTerm::GetCRC(TRodzajTrans rodzaj) const
{
    QByteArray covered;
    if (rodzaj == TRodzajTrans::Send) {
        // Sent entries carry their own line feeds and are covered up to the CA entry.
        for (const QByteArray &l : m_linesSend) {
            if (GetFieldName(l) == "CA")
                break;
            covered.append(l);
        }
    } else {
        // Received lines lost their line feed in the split, so it is put back for the sum. The
        // last line, which holds the CRC itself, is left out.
        for (int i = 0; i + 1 < m_linesRec.size(); ++i)
            covered.append(m_linesRec.at(i)).append('\n');
    }
    return Crc16Xmodem(covered);
}

bool TFCEDorvaneTerm::SendLines(int waitSecs, int maxSends)
{
    if (!m_trans) {
        SetStatus(ForComStatus::NoTransport);
        return false;
    }
    if (!m_linesSend.isEmpty()) {
        // A repeated call on the same lines finds the trailer of the previous one; without its
        // removal the message would end in two CA lines.
        if (GetFieldName(m_linesSend.last()) == "CA")
            m_linesSend.removeLast();
        const int crc = GetCRC(TRodzajTrans::Send);
        // Four upper-case hex digits, zero-filled: a CRC of 0x5F is sent as 005F.
        m_linesSend.append(QByteArrayLiteral("CA\t") + QByteArray::number(crc, 16).toUpper().rightJustified(4, '0') + '\n');
    }
    // Busy has to be set before the data leaves, because TransportData drops an answer that
    // arrives while it is clear.
    SetStatus(ForComStatus::Busy);
    return m_trans->SendData(Lines(), maxSends, SendMsgType, waitSecs);
}

void TFCEDorvaneTerm::TransportData(const QByteArray &text)
{
    if (text.isEmpty() || !(Status() & ForComStatus::Busy))
        return;
    // DataOK is called only for an answer that was taken. A refused one leaves the transport
    // unacknowledged, and an exception from a bad CRC field passes through to the transport.
    if (ProcessReceived(text))
        m_trans->DataOK();
}

bool TFCEDorvaneTerm::ProcessReceived(const QByteArray &text)
{
    m_linesRec.clear();
    QList<QByteArray> lines = text.split('\n');
    // Text ending in a line feed splits into one extra empty piece, which would otherwise stand in
    // the place of the CA line.
    if (text.endsWith('\n'))
        lines.removeLast();
    for (QByteArray &l : lines)
        m_linesRec.append(l.isEmpty() ? QByteArray(" ") : l);
    if (m_linesRec.size() < 2)
        return false;
    const bool framed = (GetFieldName(m_linesRec.first()) == "FH" && GetFieldName(m_linesRec.last()) == "CA")
                        || (text.contains("FH") && text.contains("CA"));
    if (!framed)
        return false;
    QList<QByteArray> ca;
    GetAllFields(m_linesRec.last(), ca);
    const QByteArray crcField = GetStrFromField(ca, 1, QByteArray()).trimmed();
    bool ok = false;
    // An empty field, one of more than four characters or one that is not hex leaves ok false and
    // throws, even when CRC comparison is switched off.
    const uint crc = crcField.size() <= 4 ? crcField.toUInt(&ok, 16) : 0;
    if (!ok)
        throw std::runtime_error("niepoprawne pole CRC");
    bool taken = false;
    // OnLoadData runs only after a matching CRC or with checking switched off, so a client with
    // checking off sees unverified data. Its false result ends in the same log text as a mismatch.
    if (!CzyObliczacCRCOdebranychPaczek || int(crc) == GetCRC(TRodzajTrans::Read))
        taken = OnLoadData();
    if (taken) {
        AcceptStatus(ForComStatus::Accepted);
        SaveLog(QStringLiteral(" CRC OK "));
    } else {
        SaveLog(QStringLiteral(" CRC ERROR "));
    }
    return taken;
}

bool TFCEDorvaneTerm::OnLoadData()
{
    AcceptStatus(ForComStatus::Loaded);
    return true;
}

void TFCEDorvaneTerm::TransportError(int code)
{
    switch (code) {
    case 1: SetStatus(ForComStatus::NoAnswer); break;
    case 2: SetStatus(ForComStatus::NoConnection); break;
    case 3: SetStatus(ForComStatus::SocketError); break;
    default: break;
    }
    // The status is set first because the queue method decides by it. NoAnswer and NoConnection
    // can store the message; SocketError and unknown codes do not.
    ZapiszDaneDoSendQueue();
    if (m_trans)
        m_trans->DataOK();
}

void TFCEDorvaneTerm::ZapiszDaneDoSendQueue()
{
    // Compared as whole values, not as bits: 8 qualifies, but 8 together with 256 (264) does not.
    // A caller who wants the message stored must set one of these states alone.
    const int s = Status();
    if (!m_trans || (s != ForComStatus::NoAnswer && s != ForComStatus::NoConnection && s != ForComStatus::NotRegistered))
        return;
    if (!queuedType(m_trans->SendBuffer.SendMsgType))
        return;
    TdmSQueueAccess &q = queue();
    q.ClearData();
    q.FqType = kForComQueueType;
    q.FqKind = GetQueueKind();
    q.FInfo = m_trans->FileInfo.Name;
    q.FqSendBuffer = m_trans->SendBuffer.Buffer;
    if (!q.AddToQ())
        SaveLog(QStringLiteral(" Blad zapisu do kolejki : ") + q.LastException);
}

int TFCEDorvaneTerm::WaitForStatus(int Maska, bool WAIT)
{
    if (WAIT) {
        const qint64 deadline = m_clock.monotonicMs() + qint64(WaitForStatusSecs) * 1000;
        // Ends at the first bit of the mask or at the deadline and returns the status either way,
        // so the caller must test the bits to tell an answer from a timeout.
        while (!(Status() & Maska) && m_clock.monotonicMs() < deadline)
            m_clock.waitMs(5);
        return Status();
    }
    QMutexLocker lock(&ForComLock());
    // Without waiting, a status with no bit of the mask is reset to 0. That clears Busy too, so an
    // answer arriving afterwards is ignored.
    if (!(m_status & Maska))
        m_status = 0;
    return m_status;
}

bool TFCEDorvaneTerm::ConnectToServ()
{
    if (!m_trans)
        return false;
    m_trans->Connect();
    return m_trans->Connected();
}

bool TFCEDorvaneTerm::SendQueueIsEmpty()
{
    TdmSQueueAccess &q = queue();
    q.FqType = kForComQueueType;
    q.FqKind = GetQueueKind();
    return q.QIsEmpty();
}

QString TFCEDorvaneTerm::GetErrorDesc(int ReceiveStatus)
{
    // The first matching bit decides when several are set: 8 with 32 (40) gives the no-answer
    // text. NotRegistered and a clean status give an empty string.
    if (ReceiveStatus & ForComStatus::NoAnswer)
        return QStringLiteral(" Brak odpowiedzi z serwera !!!");
    if (ReceiveStatus & ForComStatus::NoConnection)
        return QStringLiteral(" Brak połączenia z serwerem !!!");
    if (ReceiveStatus & ForComStatus::SocketError)
        return QStringLiteral(" Nie można nawiazać połączenia z serwerem !!!");
    if (ReceiveStatus & ForComStatus::NoTransport)
        return QStringLiteral(" Błąd operacji !!!");
    return QString();
}

void TFCEDorvaneTerm::SaveLog(const QString &text)
{
    if (!ZapisywacLogi)
        return;
    try {
        // Opened at the first entry, not in the constructor, because GetFileNameLog is virtual and
        // a derived name is not reachable from there.
        if (!m_log) {
            m_log = TVASKlog::New(GetFileNameLog());
            m_log->SetMaxFileCount(kLogFiles);
        }
        m_log->Put(QStringLiteral("Stat.") + QString::number(Status(), 16).toUpper().rightJustified(6, QLatin1Char('0'))
                       + QStringLiteral(" - ") + text,
                   true);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TFCEDorvaneTerm"), QStringLiteral("SaveLog"), &e);
        // A lost log line never stops a payment.
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TFCEDorvaneTerm"), QStringLiteral("SaveLog"), nullptr);
    }
}

void TFCEDorvaneTerm::NewTransactionBon()
{
    ClearLinesSend();
    ClearLinesRead();
    SendMsgType = 0;
    SetStatus(ForComStatus::Idle);
    SaveLog(QStringLiteral(" Nowa tr. "));
}

void TFCEDorvaneTerm::NewTransaction()
{
    NewTransactionBon();
    if (m_trans)
        m_trans->Connect();
}

void TFCEDorvaneTerm::EndTransaction()
{
    SaveLog(QStringLiteral(" Koniec tr. "));
    SaveLog(QString(12, QLatin1Char(' ')));
    if (!m_trans)
        return;
    m_trans->ClearData();
    // After a failed transaction the queue is left alone. ErrorMask leaves out NotRegistered, so
    // that bit by itself does not stop the resend. At most two rows go, without an initial delay.
    if (!(Status() & ForComStatus::ErrorMask))
        CheckAndSendDataFromSQ(2, 0);
    // Needed even though the resend disconnects too, since that method returns early on an empty
    // queue.
    m_trans->Disconnect();
}

// Sends stored rows one at a time until the limit, a failure, an empty queue or a lost connection;
// a limit of 0 means no limit. With a limit of 2, the first delivery is followed by a one-second
// pause and a second row, and the next check ends the loop.
void TFCEDorvaneTerm::CheckAndSendDataFromSQ(int HowMuchDataSend, int DelaySek)
{
    if (!m_trans)
        return;
    try {
        if (SendQueueIsEmpty())
            return;
        if (DelaySek > 0) {
            for (int i = 0; i < DelaySek * 10; ++i)
                m_clock.waitMs(100);
        }
        m_trans->Connect();
        if (!m_trans->Connected())
            return;
        TdmSQueueAccess &q = queue();
        int sent = 0;
        for (;;) {
            q.FqType = kForComQueueType;
            q.FqKind = GetQueueKind();
            if (!q.GetFromQ())
                break;
            // The id is copied because storing another message refills the fields of the same
            // queue object during the wait.
            const int rowId = q.FqID;
            m_trans->FileInfo.Name = q.FInfo;
            m_trans->SendBuffer.Buffer = q.FqSendBuffer;
            m_trans->SendBuffer.SendQueueID = rowId;
            // Type 0 keeps a failed resend from being stored as a second row; the row it came from
            // is still there.
            m_trans->SendBuffer.SendMsgType = 0;
            m_trans->SendBuffer.SendCount = 0;
            m_trans->SendBuffer.MaxSendRepeat = 1;
            m_trans->SendBuffer.RecTimeOutSECS = 15;
            SetStatus(ForComStatus::Busy);
            m_trans->Send();
            const int s = WaitForStatus(ForComStatus::WaitMask, true);
            // Only an accepted answer lets the row go; an ended wait is no delivery.
            if ((s & ForComStatus::ErrorMask) || !(s & ForComStatus::Accepted))
                break;
            // Deleted after acceptance, not before sending: an interruption in between can cause a
            // repeat but not a loss.
            q.DelFromSQ(rowId);
            ++sent;
            if (sent < HowMuchDataSend || HowMuchDataSend == 0)
                m_clock.waitMs(1000);
            if (!((sent < HowMuchDataSend || HowMuchDataSend < 1) && !SendQueueIsEmpty() && m_trans->Connected()))
                break;
        }
    } catch (const std::exception &e) {
        SaveLog(QStringLiteral("CheckAndSendDataFromSQ ") + QString::fromUtf8(e.what()));
    }
    m_trans->Disconnect();
    m_trans->ClearData();
}

} // namespace vask::devices
