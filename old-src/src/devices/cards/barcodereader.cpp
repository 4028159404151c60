/*
 * Collects codes from three sources and hands each finished one to TBarCodeDispatcher: keys caught
 * by an event filter on the application, bytes polled from a serial port, and cards fetched from
 * TTRD55Classic. Keyboard and serial text each run through a two-state machine, waiting for a
 * prefix and then a suffix, with their own buffer and time-out. DoTimerReadFromComPort does one
 * round of polling, driven by a window timer or, after RunInTask, by a pool thread, and works only
 * while m_readerActive is set.
 */
#include "devices/cards/barcodereader.h"

#include "devices/cards/bcodereasubject.h"
#include "devices/cards/cardcode.h"
#include "devices/cards/serialdevice.h"
#include "devices/cards/trd55.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstring>

namespace vask::devices {

namespace {

TBarCodeReader *g_global = nullptr;
constexpr int kMaxCode = 255;
constexpr int kResetLength = 250;
constexpr int kChunk = 64;

QString upperAZ(QString s)
{
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return s;
}

QString programPath()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

// Where the suffix ends the collected text: its position and length, or -1. A
// suffix of several digits other than "255" names one character by its code;
// searching its digits as well would cut codes that contain them.
int findSuffix(const QString &text, const QString &suffix, int *length)
{
    bool numeric = false;
    // A single digit is taken literally, because only longer texts are converted: "5" looks for
    // the digit 5, "13" for the carriage return, "300" for those three digits.
    const int code = suffix.size() > 1 ? suffix.toInt(&numeric) : 0;
    if (numeric && code != 255 && code > 0 && code < 256) {
        *length = 1;
        return text.indexOf(QChar(code));
    }
    *length = int(suffix.size());
    return text.indexOf(suffix);
}

} // namespace

TBarCodeReader *TBarCodeReader::GlobalBarCodeReader()
{
    return g_global;
}

// The timer runs from the start, but its ticks do nothing until DoActivate or RunInTask sets
// m_readerActive. Without a QGuiApplication there is no key filter and no activation signal, so
// activation is left to the caller.
TBarCodeReader::TBarCodeReader(QObject *owner) : QObject(owner)
{
    if (!g_global)
        g_global = this;
    TickTimerStart(m_kbdTO, 1, ReadersClock());
    TickTimerStart(m_comTO, 1, ReadersClock());
    m_timer = new QTimer(this);
    m_timer->setInterval(250);
    connect(m_timer, &QTimer::timeout, this, [this] { DoTimerReadFromComPort(); });
    m_timer->start();
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        app->installEventFilter(this);
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            if (s == Qt::ApplicationActive)
                DoActivate();
            else
                DoDeactivate();
        });
    }
}

TBarCodeReader::~TBarCodeReader()
{
    m_readerActive = false;
    {
        // The pool task works on this object's members, so its stop is requested and waited for,
        // up to 4 s, before the port and the members go. Without a task the condition holds at
        // once and nothing is waited for.
        std::unique_lock lock(m_taskLock);
        m_taskStop = true;
        m_taskEvent.notify_all();
        m_taskEnded.wait_for(lock, std::chrono::milliseconds(4000), [this] { return !m_taskRunning; });
    }
    if (g_global == this)
        g_global = nullptr;
    CloseCOMPort();
}

void TBarCodeReader::SetBarCodeReaderNumber(int n)
{
    m_number = n;
    if (n > 0 && !m_log) {
        m_log = TVASKlog::New(QStringLiteral("CzytnikKodowKreskowych%1.log").arg(n));
        m_log->SetMaxFileCount(14);
    }
}

void TBarCodeReader::SetKBDPrefix(int code)
{
    // Typed text is upper-cased before the comparison, so a lower-case prefix could never match:
    // 'a' (97) is stored as 'A' (65).
    if (code >= 'a' && code <= 'z')
        code -= 32;
    m_kbdPrefix = QChar(code);
}

void TBarCodeReader::SetKBDSuffix(const QString &suffix)
{
    m_kbdSuffix = suffix.isEmpty() ? QStringLiteral("\r") : suffix.toUpper();
}

void TBarCodeReader::SetCOMActive(bool on)
{
    m_comActive = on;
    if (!on) {
        CloseCOMPort();
        return;
    }
    if (!COMPortOpen() && (m_appActive || m_exclusive))
        OpenCOMPort();
}

void TBarCodeReader::SetCOMPrefix(const QString &prefix)
{
    m_comPrefix = upperAZ(prefix);
}

void TBarCodeReader::SetCOMSuffix(const QString &suffix)
{
    m_comSuffix = suffix.isEmpty() ? QStringLiteral("\r") : upperAZ(suffix);
}

void TBarCodeReader::SetCOMPortNumber(int n)
{
    m_portNo = n;
    SetCOMActive(false);
}

void TBarCodeReader::SetCOMBaudRate(int baud)
{
    m_baudRate = baud;
    SetCOMActive(false);
}

void TBarCodeReader::SetCOMWordSize(int bits)
{
    m_wordSize = bits;
    SetCOMActive(false);
}

void TBarCodeReader::SetCOMStopBits(TBarCodeStopBits s)
{
    m_stopBits = s;
    SetCOMActive(false);
}

void TBarCodeReader::SetCOMParity(TBarCodeParity p)
{
    m_parity = p;
    SetCOMActive(false);
}

void TBarCodeReader::SetCOMExclusive(bool on)
{
    m_exclusive = on;
    DoActivate();
}

void TBarCodeReader::Suspend()
{
    // Only the outermost call saves the switches; an inner one would save the already cleared
    // values. With the keyboard on, two Suspend calls and one Restore leave level 1 and the
    // keyboard off, and the second Restore turns it on.
    if (m_suspendLevel++ == 0) {
        m_savedKBD = m_kbdActive;
        m_savedCOM = m_comActive;
        SetKBDActive(false);
        SetCOMActive(false);
    }
}

void TBarCodeReader::Restore()
{
    if (m_suspendLevel == 0)
        return;
    if (--m_suspendLevel == 0) {
        SetKBDActive(m_savedKBD);
        SetCOMActive(m_savedCOM);
    }
}

void TBarCodeReader::log(const QString &text)
{
    if (m_log)
        m_log->Put(text, true);
}

void TBarCodeReader::startTimer(int ms)
{
    // The pool task waits on the interval itself; the window timer is the
    // main thread's.
    m_interval = ms;
    // QTimer may be started only on its own thread, and a timer stopped by RunInTask must stay
    // stopped, or two pollers would run.
    if (!m_taskRunning && QThread::currentThread() == thread() && m_timer->isActive())
        m_timer->start(ms);
}

void TBarCodeReader::DoActivate()
{
    log(QStringLiteral("Aktywacja"));
    m_readerActive = true;
    m_appActive = true;
    startTimer(800);
}

void TBarCodeReader::DoDeactivate()
{
    log(QStringLiteral("Deaktywacja"));
    m_readerActive = false;
    startTimer(2000);
    TTRD55Classic *trd = TTRD55Classic::UniqueReader();
    if (trd)
        trd->ReaderLog(QStringLiteral("DoDeactivate ") + programPath());
    m_appActive = false;
    if (!m_exclusive) {
        CloseCOMPort();
        if (trd)
            trd->Close_Com();
    }
}

bool TBarCodeReader::eventFilter(QObject *watched, QEvent *event)
{
    if (OnMessageEv && OnMessageEv(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress || !m_kbdActive)
        return QObject::eventFilter(watched, event);
    return handleKey(watched, event);
}

// Returns true to swallow the key and false to let the window have it. With the prefix '|' and a
// carriage return as suffix, the keys | 5 9 0 Enter run like this: | clears the text and starts
// the wait for the suffix, 5, 9 and 0 collect as "590", and Enter is found at position 3, so "590"
// is dispatched. All five keys are swallowed.
bool TBarCodeReader::handleKey(QObject *watched, QEvent *event)
{
    // A key the focus widget ignores goes on to its parents, and a window
    // hands it to its focus widget: each key is taken once, where it lands.
    if (!watched->isWidgetType())
        return false;
    QObject *target = QGuiApplication::focusObject();
    if (target ? watched != target : !static_cast<QWidget *>(watched)->isWindow())
        return false;

    auto *key = static_cast<QKeyEvent *>(event);
    m_kbdBarCode += upperAZ(key->text().left(2));
    m_kbdBarCode.truncate(kMaxCode);
    if (m_kbdBarCode.size() > kResetLength) {
        m_kbdBarCode.clear();
        m_kbdState = TBarCodeReaderState::bcsWaitForPrefix;
    }
    const Clock &clock = ReadersClock();
    if (m_kbdState == TBarCodeReaderState::bcsWaitForPrefix) {
        if (!m_kbdBarCode.contains(m_kbdPrefix))
            return false;
        m_kbdBarCode.clear();
        m_kbdState = TBarCodeReaderState::bcsWaitForSuffix;
        TickTimerStartSecs(m_kbdTO, 2, clock);
        return true;
    }
    if (!m_kbdBarCode.isEmpty() && m_kbdBarCode.startsWith(m_kbdPrefix)) {
        // The prefix typed twice: the window gets it.
        m_kbdBarCode.clear();
        m_kbdState = TBarCodeReaderState::bcsWaitForPrefix;
        return false;
    }
    int length = 0;
    const int at = findSuffix(m_kbdBarCode, m_kbdSuffix, &length);
    if (at >= 0) {
        const QString code = m_kbdBarCode.left(at);
        // Reset before dispatching: on this thread the handlers run inside the call, and one that
        // opens a dialog lets further keys arrive here.
        m_kbdBarCode.clear();
        m_kbdState = TBarCodeReaderState::bcsWaitForPrefix;
        log(QStringLiteral("KBD: ") + MaskedCode(code));
        dispatch(code);
        return true;
    }
    // No timer fires for this: the 2 s count from the prefix and are looked at only when a key
    // arrives without completing the code. That late key is swallowed too, and the next ones reach
    // the window.
    if (TickTimerExpired(m_kbdTO, clock)) {
        m_kbdBarCode.clear();
        m_kbdState = TBarCodeReaderState::bcsWaitForPrefix;
    }
    return true;
}

void TBarCodeReader::dispatch(const QString &code)
{
    // Window handlers touch widgets: they run on the main thread whoever read.
    if (QThread::currentThread() == thread()) {
        TBarCodeDispatcher::DispatchBarCodeText(code, m_number);
        return;
    }
    QMetaObject::invokeMethod(
        this, [code, n = m_number] { TBarCodeDispatcher::DispatchBarCodeText(code, n); }, Qt::QueuedConnection);
}

void TBarCodeReader::DoTimerReadFromComPort()
{
    std::lock_guard lock(m_routineLock);
    // Longer waits hold for one tick. The usual interval is set back before the work, so that a
    // failure below can lengthen it again: after a failed open of the serial port the next try
    // comes 5 s later, not 250 ms.
    if (m_interval != 250)
        startTimer(250);
    if (!m_readerActive)
        return;
    handOverCard();
    if (m_comActive && m_appActive)
        readComPort();
}

void TBarCodeReader::handOverCard()
{
    TTRD55Classic *trd = TTRD55Classic::UniqueReader();
    if (!trd || !m_appActive)
        return;
    // A reader in error is not opened again here, which keeps a broken one from being tried at
    // every tick.
    if (!trd->IsConnected() && !trd->IsError()) {
        trd->ReaderLog(QStringLiteral("DoTimer ") + programPath());
        if (!trd->Open_Com(0))
            startTimer(500);
        if (trd->IsError())
            trd->ReaderLog(QStringLiteral("ERROR !!!"));
    }
    if (!trd->IsConnected())
        return;
    // A buffer of its own: a serial code half read stays whole.
    const QString card = trd->OdczytZKarty().left(kMaxCode);
    // Emptied at once, or the next tick would dispatch the same card again.
    trd->SetOdczytZKarty(QString());
    if (card.isEmpty())
        return;
    log(QStringLiteral("TRD55: ") + MaskedCode(card));
    dispatch(card);
}

bool TBarCodeReader::OpenCOMPort()
{
    const QString name = QStringLiteral("COM%1").arg(m_portNo);
    const QString path = ComDevicePath(m_portNo);
    log(QStringLiteral("COM PORT RS - ") + name);
    int error = 0;
    const int fd = OpenSerialDevice(path, &error);
    if (fd < 0) {
        log(QStringLiteral("COM PORT RS - BŁĄD !!! ") + name);
        m_lastComError = QStringLiteral("Nie można otworzyć portu %1 (%2): %3")
                             .arg(name, path, QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    m_hCOM = fd;
    log(QStringLiteral("COM PORT RS - OK"));
    SerialLine line;
    line.baud = m_baudRate;
    line.dataBits = m_wordSize;
    line.stopBits = m_stopBits == TBarCodeStopBits::OneStopBit ? 1 : 2;
    switch (m_parity) {
    case TBarCodeParity::NoParity: line.parity = SerialParity::None; break;
    case TBarCodeParity::OddParity: line.parity = SerialParity::Odd; break;
    case TBarCodeParity::EvenParity: line.parity = SerialParity::Even; break;
    case TBarCodeParity::MarkParity: line.parity = SerialParity::Mark; break;
    case TBarCodeParity::SpaceParity: line.parity = SerialParity::Space; break;
    }
    if (!ApplySerialLine(fd, line, &error)) {
        m_lastComError = QStringLiteral("Port %1 nie przyjął ustawień %2 %3 bitów: %4")
                             .arg(name)
                             .arg(m_baudRate)
                             .arg(m_wordSize)
                             .arg(QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    m_lastComError.clear();
    return true;
}

void TBarCodeReader::CloseCOMPort()
{
    // The setters and the pool task may both close the port. The exchange gives the descriptor to
    // one of them and -1 to the other, so it is closed once.
    const int fd = m_hCOM.exchange(-1);
    if (fd < 0)
        return;
    log(QStringLiteral("COM PORT RS ZAMYKAM %1").arg(m_portNo));
    CloseSerialDevice(fd);
}

void TBarCodeReader::readComPort()
{
    if (!COMPortOpen() && !OpenCOMPort()) {
        startTimer(5000);
        return;
    }
    const Clock &clock = ReadersClock();
    char buffer[kChunk];
    for (;;) {
        int error = 0;
        const int n = ReadSerialAvailable(m_hCOM, buffer, kChunk, &error);
        if (n < 0) {
            // The device went away: opened again on a later tick.
            CloseCOMPort();
            return;
        }
        if (n == 0)
            break;
        // Restarted by every chunk, so unlike the keyboard's this time-out measures silence; the
        // chunk that starts a code gets 4 s instead of 2.
        TickTimerStartSecs(m_comTO, 2, clock);
        m_comBarCode += upperAZ(QString::fromLatin1(buffer, n));
        // Noise before a prefix must not fill the text for good.
        if (m_comBarCode.size() > kMaxCode)
            m_comBarCode = m_comBarCode.right(kMaxCode);
        if (m_comState == TBarCodeReaderState::bcsWaitForPrefix) {
            if (m_comPrefix.isEmpty()) {
                m_comState = TBarCodeReaderState::bcsWaitForSuffix;
                TickTimerStartSecs(m_comTO, 4, clock);
            } else {
                const int at = m_comBarCode.indexOf(m_comPrefix);
                if (at >= 0) {
                    // Drops the prefix and the noise before it: with the prefix "AB", "X9AB59" has
                    // it at 2, loses 4 characters and leaves "59".
                    m_comBarCode.remove(0, at + m_comPrefix.size());
                    m_comState = TBarCodeReaderState::bcsWaitForSuffix;
                    TickTimerStartSecs(m_comTO, 4, clock);
                }
            }
        }
        // Not an else branch: one chunk may hold prefix, code and suffix together.
        if (m_comState == TBarCodeReaderState::bcsWaitForSuffix) {
            int length = 0;
            const int at = findSuffix(m_comBarCode, m_comSuffix, &length);
            if (at >= 0) {
                const QString code = m_comBarCode.left(at);
                // What was read past the suffix goes as well: "590\r\n" in one chunk gives "590"
                // and the line feed is dropped.
                m_comBarCode.clear();
                m_comState = TBarCodeReaderState::bcsWaitForPrefix;
                log(QStringLiteral("COM: ") + MaskedCode(code));
                dispatch(code);
            }
        }
    }
    // Only a started code times out. Text without a prefix stays, so a prefix split between two
    // reads is still found.
    if (m_comState == TBarCodeReaderState::bcsWaitForSuffix && TickTimerExpired(m_comTO, clock)) {
        m_comBarCode.clear();
        m_comState = TBarCodeReaderState::bcsWaitForPrefix;
    }
}

// A second call first asks the earlier task to end and waits up to 2 s for it. Call it on the
// reader's own thread, because it stops the QTimer.
void TBarCodeReader::RunInTask()
{
    log(QStringLiteral("Uruchamiam proces: %1").arg(m_number));
    {
        std::unique_lock lock(m_taskLock);
        if (m_taskRunning) {
            m_taskStop = true;
            m_taskEvent.notify_all();
            m_taskEnded.wait_for(lock, std::chrono::milliseconds(2000), [this] { return !m_taskRunning; });
        }
        m_taskStop = false;
        m_taskRunning = true;
    }
    m_timer->stop();
    m_readerActive = true;
    QThreadPool::globalInstance()->start([this] {
        for (;;) {
            {
                // The wait doubles as the tick: a time-out means poll, a stop request ends it
                // early. m_interval is read anew each round, so a change takes effect from the
                // next wait.
                std::unique_lock lock(m_taskLock);
                if (m_taskEvent.wait_for(lock, std::chrono::milliseconds(m_interval.load()),
                                         [this] { return m_taskStop; }))
                    break;
            }
            if (!m_readerActive)
                break;
            // An exception must not leave a pool thread, as that would end the program; it is
            // logged and ends the task.
            try {
                DoTimerReadFromComPort();
            } catch (const std::exception &e) {
                log(QStringLiteral("Proces: ") + QString::fromUtf8(e.what()));
                break;
            }
        }
        std::lock_guard lock(m_taskLock);
        m_taskRunning = false;
        m_taskEnded.notify_all();
    });
}

} // namespace vask::devices
