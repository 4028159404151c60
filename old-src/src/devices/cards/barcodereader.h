#pragma once

// The program's barcode reader: a scanner typing into the keyboard (framed by
// a prefix character and a suffix), a scanner on a serial port (framed the
// same way), and the contactless card reader, whose cards are handed on as
// scanned codes. Every complete code goes to TBarCodeDispatcher on the main
// thread, with the reader's number.
//
// Line settings written while the port is open close it (COMActive false):
// a caller sets COMActive last. The serial port is polled every 250 ms (or
// from a pool thread after RunInTask) and given up while another program has
// the focus, unless COMExclusive. Waits and time-outs run on ReadersClock().

#include "core/log/displog.h"
#include "core/util/wintimers.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QTimer;

namespace vask::devices {

enum class TBarCodeReaderState { bcsWaitForPrefix, bcsWaitForSuffix };
enum class TBarCodeStopBits : quint8 { OneStopBit, One5StopBits, TwoStopBits };
enum class TBarCodeParity : quint8 { NoParity, OddParity, EvenParity, MarkParity, SpaceParity };
enum class TBarCodeErrorAction { bceaFail, bceaAbort, bceaIgnore };

class TBarCodeReader : public QObject
{
    Q_OBJECT
public:
    using TBarCodeErrorEvent = std::function<void(QObject *Sender, const std::exception &E, TBarCodeErrorAction &)>;

    // Watches the application's keys and state; the first reader made is
    // GlobalBarCodeReader.
    explicit TBarCodeReader(QObject *owner = nullptr);
    ~TBarCodeReader() override;

    static TBarCodeReader *GlobalBarCodeReader();

    int BarCodeReaderNumber() const { return m_number; }
    // Above 0 also opens the reader's log "CzytnikKodowKreskowych<n>.log".
    void SetBarCodeReaderNumber(int n);

    bool KBDActive() const { return m_kbdActive; }
    void SetKBDActive(bool on) { m_kbdActive = on; }
    int KBDPrefix() const { return m_kbdPrefix.unicode(); }
    // A character code; a to z are kept upper-case.
    void SetKBDPrefix(int code);
    QString KBDSuffix() const { return m_kbdSuffix; }
    // Upper-cased; empty means carriage return. A text of digits other than
    // "255" names a character by its code ("13": carriage return).
    void SetKBDSuffix(const QString &suffix);

    bool COMActive() const { return m_comActive; }
    // True opens the port (now, when the application is active or the reader
    // exclusive); false closes it.
    void SetCOMActive(bool on);
    QString COMPrefix() const { return m_comPrefix; }
    // Letters upper-cased; empty: no prefix, the code runs up to the suffix.
    void SetCOMPrefix(const QString &prefix);
    QString COMSuffix() const { return m_comSuffix; }
    void SetCOMSuffix(const QString &suffix); // empty means carriage return
    int COMPortNumber() const { return m_portNo; }
    int COMBaudRate() const { return m_baudRate; }
    int COMWordSize() const { return m_wordSize; }
    TBarCodeStopBits COMStopBits() const { return m_stopBits; }
    TBarCodeParity COMParity() const { return m_parity; }
    // Each stores, then closes the port (COMActive false).
    void SetCOMPortNumber(int n);
    void SetCOMBaudRate(int baud);
    void SetCOMWordSize(int bits);
    void SetCOMStopBits(TBarCodeStopBits s);
    void SetCOMParity(TBarCodeParity p);
    bool COMExclusive() const { return m_exclusive; }
    // Stores, then activates as when the application comes to the front.
    void SetCOMExclusive(bool on);

    TBarCodeErrorEvent OnError; // kept for the configuration window; never raised here
    // Called before the reader's own handling of each application event; true
    // swallows the event.
    std::function<bool(QObject *, QEvent *)> OnMessageEv;

    // The first call saves both switches and turns both sources off; Restore
    // at the matching depth turns them back.
    void Suspend();
    void Restore();
    int SuspendLevel() const { return m_suspendLevel; }

    // Polls from a pool thread instead of the window timer, until the reader
    // is destroyed; codes are still dispatched on the main thread.
    void RunInTask();

    // The timer's routine: the contactless hand-over, then the serial port.
    void DoTimerReadFromComPort();
    // The application came to the front (or COMExclusive was written) or
    // went to the back.
    void DoActivate();
    void DoDeactivate();

    bool BarCodeReaderActive() const { return m_readerActive; }
    bool AppActive() const { return m_appActive; }
    bool COMPortOpen() const { return m_hCOM >= 0; }
    int COMHandle() const { return m_hCOM; }
    TBarCodeReaderState KBDState() const { return m_kbdState; }
    TBarCodeReaderState COMState() const { return m_comState; }
    QTimer *Timer() const { return m_timer; }
    // Why the port did not open at the last try (empty after success).
    QString LastCOMError() const { return m_lastComError; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(QObject *watched, QEvent *event);
    bool OpenCOMPort();
    void CloseCOMPort();
    void readComPort();
    void handOverCard();
    void dispatch(const QString &code);
    void log(const QString &text);
    void startTimer(int ms);

    int m_number = 0;
    std::unique_ptr<TVASKlog> m_log;

    bool m_kbdActive = false;
    TBarCodeReaderState m_kbdState = TBarCodeReaderState::bcsWaitForPrefix;
    QChar m_kbdPrefix{124};
    QString m_kbdSuffix = QStringLiteral("\r");
    QString m_kbdBarCode;

    bool m_comActive = false;
    std::atomic<bool> m_appActive{true};
    bool m_exclusive = false;
    std::atomic<int> m_hCOM{-1};
    TBarCodeReaderState m_comState = TBarCodeReaderState::bcsWaitForPrefix;
    QString m_comPrefix;
    QString m_comSuffix = QStringLiteral("\r");
    QString m_comBarCode;
    int m_portNo = 1;
    int m_baudRate = 9600;
    int m_wordSize = 8;
    TBarCodeStopBits m_stopBits = TBarCodeStopBits::OneStopBit;
    TBarCodeParity m_parity = TBarCodeParity::NoParity;
    QString m_lastComError;

    int m_suspendLevel = 0;
    bool m_savedKBD = false;
    bool m_savedCOM = false;

    EventTimer m_kbdTO;
    EventTimer m_comTO;
    std::atomic<bool> m_readerActive{false};
    QTimer *m_timer = nullptr;
    std::atomic<int> m_interval{250};
    std::mutex m_routineLock; // the timer routine against the pool task

    // The pool task and its stop event.
    std::mutex m_taskLock;
    std::condition_variable m_taskEvent;
    bool m_taskStop = false;
    std::atomic<bool> m_taskRunning{false};
    std::condition_variable m_taskEnded;
};

} // namespace vask::devices
