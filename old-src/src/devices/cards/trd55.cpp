/*
 * Serves a serial card reader on its own thread: run polls the port, and ReadBurst gathers the
 * bytes into a hex text, stores it and passes it to OnRead. The port pointer is shared with the
 * thread that opens and closes it, so m_portLock guards it, while the card text has a lock common
 * to all readers and the status flags are atomic. A closed or failed port does not end the thread,
 * which idles until Open_Com brings a new one.
 */
#include "devices/cards/trd55.h"

#include "devices/cards/cardcode.h"
#include "devices/cards/serialdevice.h"

#include <algorithm>

namespace vask::devices {

namespace {

// The card texts of every reader of this kind.
std::mutex &classLock()
{
    static std::mutex m;
    return m;
}

// Does not own the reader; a registered reader takes itself out in its destructor.
std::atomic<TTRD55Classic *> g_uniqueReader{nullptr};

constexpr int kMaxFailures = 10;

} // namespace

TTRD55Classic *TTRD55Classic::UniqueReader()
{
    return g_uniqueReader;
}

void TTRD55Classic::SetUniqueReader(TTRD55Classic *reader)
{
    g_uniqueReader = reader;
}

TTRD55Classic::TTRD55Classic(int ComNr, bool start)
{
    // The log comes first because Open_Com below already writes to it.
    m_log = TVASKlog::New(QStringLiteral("UniqueReader.log"));
    m_log->SetMaxFileCount(14);
    ComConf = ReaderComParam(2400);
    // Open_Com refuses while this is 0, so it is set before the call and also remembers the port
    // for later openings without a number.
    DefComPort = ComNr;
    TickTimerStartSecs(m_watchDog, 10, ReadersClock());
    if (ComNr > 0)
        Open_Com(ComNr);
    if (start)
        QThread::start();
}

TTRD55Classic::~TTRD55Classic()
{
    if (g_uniqueReader == this)
        g_uniqueReader = nullptr;
    // The thread must have ended before the port and the members go, since run uses them to the
    // last. If it was never started, wait returns at once.
    requestInterruption();
    wait();
    closePort();
}

void TTRD55Classic::closePort()
{
    std::lock_guard lock(m_portLock);
    delete m_port;
    m_port = nullptr;
}

bool TTRD55Classic::Open_Com(int ComNr)
{
    if (DefComPort == 0)
        return false;
    const int nr = ComNr > 0 ? ComNr : DefComPort;
    closePort();
    m_connected = false;
    try {
        auto *port = new TCOM(quint8(nr), ComConf);
        AddCOMUser(port, QStringLiteral("TRD-55 Classic Unique"), 4);
        if (port->Active) {
            {
                // The thread sees the port only from here on, when it is registered and known to
                // be active.
                std::lock_guard lock(m_portLock);
                m_port = port;
            }
            m_connected = true;
            ReaderLog(QStringLiteral("Port COM%1 :  ok").arg(nr));
            m_errorCount = 0;
        } else {
            delete port;
            ++m_errorCount;
            ReaderLog(QStringLiteral("Port COM%1 :  błąd !").arg(nr));
        }
    } catch (const std::exception &e) {
        ReaderLog(QStringLiteral("OpenCom %1 ").arg(nr) + QString::fromUtf8(e.what()));
        closePort();
        m_connected = false;
    }
    // The tenth failure in a row still gives false (10 > 10); the eleventh sets the error. A
    // successful opening starts the count again.
    m_error = !m_connected && m_errorCount > kMaxFailures;
    return m_connected;
}

void TTRD55Classic::Close_Com()
{
    m_connected = false;
    m_error = false;
    m_errorCount = 0;
    closePort();
}

QString TTRD55Classic::OdczytZKarty() const
{
    std::lock_guard lock(classLock());
    // The raw text is what is stored and conversion happens on reading, so switching KonwertujDane
    // also affects a card already read.
    if (m_konwertuj && !m_numerKartyStr.isEmpty())
        return VeloxUniqueEncoded(m_numerKartyStr);
    return m_numerKartyStr;
}

void TTRD55Classic::SetOdczytZKarty(const QString &text)
{
    std::lock_guard lock(classLock());
    m_numerKartyStr = text;
}

void TTRD55Classic::ReaderLog(const QString &text)
{
    if (Log_ON)
        m_log->Put(text, true);
}

void TTRD55Classic::waitMs(quint32 ms)
{
    ReadersWait(ms, ProcWaiting, this);
}

void TTRD55Classic::ReadBurst()
{
    const Clock &clock = ReadersClock();
    EventTimer interByte, overall;
    // The first gap may last 2 ticks; after each byte the timer restarts with 1.
    TickTimerStart(interByte, 2, clock);
    TickTimerStart(overall, 9, clock);
    int pos = 0;
    int collected = 0;
    bool failed = false;
    for (;;) {
        for (;;) {
            if (isInterruptionRequested())
                break;
            quint8 b = 0;
            quint16 n = 0;
            {
                // Held for one byte at a time, so the port can be closed between bytes; that is
                // why the pointer is tested again on each pass.
                std::lock_guard lock(m_portLock);
                if (!m_port || !m_port->Active || !GetDataFromBuffer(m_port, 1, &b, n))
                    break;
            }
            m_bufor[std::size_t(pos)] = b;
            // After index 1024 the position returns to 0, so an overlong burst overwrites the
            // oldest bytes instead of running past the array.
            pos = pos >= int(m_bufor.size()) - 1 ? 0 : pos + 1;
            ++collected;
            waitMs(1);
            TickTimerStart(interByte, 1, clock);
        }
        {
            std::lock_guard lock(m_portLock);
            // Only a port that is present but inactive drops the burst. If it was closed
            // meanwhile, the bytes gathered so far are still reported.
            failed = m_port && !m_port->Active;
        }
        if (failed) {
            // The device went away in the middle of the burst.
            ReaderLog(QStringLiteral("ReadData ") + QStringLiteral("błąd odczytu portu"));
            return;
        }
        // With no byte yet there is nothing to wait for; run calls again on its next pass.
        if (collected == 0 || isInterruptionRequested())
            break;
        if (TickTimerExpired(interByte, clock) || TickTimerExpired(overall, clock))
            break;
        waitMs(1);
    }
    if (collected == 0)
        return;
    const int count = std::min(collected, int(m_bufor.size()));
    QString text;
    text.reserve(count * 2);
    // The zero fill keeps two digits a byte: 10 becomes "0A", not "A".
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1").arg(m_bufor[std::size_t(i)], 2, 16, QLatin1Char('0')).toUpper();
    // Stored before OnRead, with the lock released again, so the handler can call OdczytZKarty and
    // gets this card.
    SetOdczytZKarty(text);
    ReaderLog(QStringLiteral(" Numer karty HEX : ") + MaskedCode(text) + QStringLiteral("  (")
              + MaskedCode(VeloxUniqueEncoded(text)) + QStringLiteral(")"));
    if (OnRead) {
        ReaderLog(QStringLiteral("Do aplikacji ..."));
        // The handler gets the raw hex text whatever KonwertujDane says. Its exceptions end here;
        // run catches only std::exception, and another type leaving the thread would end the
        // program.
        try {
            OnRead(this, text);
        } catch (const std::exception &e) {
            ReaderLog(QStringLiteral("FTRD55OnRead ") + QString::fromUtf8(e.what()));
        } catch (...) {
            ReaderLog(QStringLiteral("FTRD55OnRead ") + QStringLiteral("nieznany wyjątek"));
        }
    }
}

void TTRD55Classic::run()
{
    const Clock &clock = ReadersClock();
    while (!isInterruptionRequested()) {
        try {
            bool active = false;
            {
                // Only the state is sampled under the lock; the waits below run without it, so
                // opening or closing the port is not held up.
                std::lock_guard lock(m_portLock);
                active = m_port && m_port->Active;
            }
            if (active) {
                waitMs(100);
                ReadBurst();
            } else {
                waitMs(1000);
            }
            if (TickTimerExpired(m_watchDog, clock)) {
                // The first sign of life comes about 10 seconds after construction, the later ones
                // 600 seconds apart.
                TickTimerStartSecs(m_watchDog, 600, clock);
                ReaderLog(QStringLiteral("pracuje..."));
            }
        } catch (const std::exception &e) {
            // The thread must outlive a bad burst: logged, then on.
            ReaderLog(QStringLiteral("Execute ") + QString::fromUtf8(e.what()));
        }
    }
}

} // namespace vask::devices
