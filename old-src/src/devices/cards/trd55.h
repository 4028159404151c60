#pragma once

// The TRD-55 Classic Unique contactless reader on a serial port. A card held
// near it arrives as a short burst of bytes; the reader's thread turns each
// burst into upper-case hexadecimal text (two digits a byte), keeps it for
// OdczytZKarty and reports it through OnRead, on the reader's thread.
//
// The main thread opens and closes the port (Open_Com, Close_Com); the reader
// thread polls it every 100 ms (every second while no port is open). More than
// ten failed openings in a row put it in error (IsError) until Close_Com.
// "UniqueReader.log" (14 day files) shows cards by their last 4 digits only.

#include "core/log/displog.h"
#include "core/util/wintimers.h"
#include "devices/cards/com.h"

#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace vask::devices {

class TTRD55Classic : public QThread
{
public:
    using TTRD55OnRead = std::function<void(TTRD55Classic *ASender, const QString &card)>;
    using TReaderWaiting = std::function<void(quint32 msec)>;

    // Opens port ComNr when above 0 and starts the thread (unless 'start' is
    // false: tests drive ReadBurst themselves).
    explicit TTRD55Classic(int ComNr, bool start = true);
    // Ends the thread, closes the port, frees the log.
    ~TTRD55Classic() override;

    // ComNr, or DefComPort when 0 or less; false at once when DefComPort is 0.
    bool Open_Com(int ComNr = 0);
    // Disconnected, out of error, the failure count cleared, the port closed.
    void Close_Com();

    bool IsConnected() const { return m_connected; }
    bool IsError() const { return m_error; }
    int ErrorCount() const { return m_errorCount; }

    // The card text, converted while KonwertujDane is on (an empty text stays
    // empty); writing replaces it (the barcode reader clears it with "").
    QString OdczytZKarty() const;
    void SetOdczytZKarty(const QString &text);
    bool KonwertujDane() const { return m_konwertuj; }
    void SetKonwertujDane(bool on) { m_konwertuj = on; }

    // One burst: bytes until a tick passes without one (nine ticks at most).
    void ReadBurst();
    void ReaderLog(const QString &text);

    // Set before the thread reads: on the reader's thread.
    TTRD55OnRead OnRead;
    // Replaces the waits (a plain sleep on the readers' clock without it).
    TReaderWaiting ProcWaiting;

    bool Log_ON = true;
    quint8 LogDays = 7;
    TCOMParam ComConf;
    int DefComPort = 0;

    // The program's reader, made at the start from the workstation settings;
    // null when none.
    static TTRD55Classic *UniqueReader();
    static void SetUniqueReader(TTRD55Classic *reader);

protected:
    void run() override;

private:
    void waitMs(quint32 ms);
    void closePort();

    std::unique_ptr<TVASKlog> m_log;
    std::mutex m_portLock; // the port against the thread's reads
    PCOM m_port = nullptr;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_error{true};
    std::atomic<int> m_errorCount{0};
    std::atomic<bool> m_konwertuj{false};
    QString m_numerKartyStr; // under the class-wide lock
    std::array<quint8, 1025> m_bufor{};
    EventTimer m_watchDog;
};

} // namespace vask::devices
