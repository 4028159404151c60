#pragma once

// The route-card bridge: the outside route-card system's library (a .so in
// place of "FuelEI.dll"), its settings window, the card check, the sending
// of fuellings and the queue table DPK_QUEUE of fuellings to be sent later.
//
// The library is loaded only from the absolute path the machine settings
// give (key "\Software\Velox\DPK", value "Biblioteka"), of a regular file
// owned by root (by 'wlasciciel') that neither its group nor others may
// write, in a folder of the same kind; never by a bare name. A missing or
// refused library or entry point makes the calls answer 0 or do nothing,
// with a line in "DPKErr.log". Every database or library error is logged
// there as "ProcName:<operation> <message>" and not passed on.
//
// Texts go to the library in code page 1250, null-terminated in zero-filled
// buffers of 101 bytes: at most 100 bytes arrive.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <sys/types.h>

namespace vask::fleet {

class TDPKAPI
{
public:
    static constexpr int kBufor = 101;
    static constexpr int kOdstepWysylki = 120000;   // ms

    explicit TDPKAPI(QSqlDatabase session);
    ~TDPKAPI();
    TDPKAPI(const TDPKAPI &) = delete;
    TDPKAPI &operator=(const TDPKAPI &) = delete;

    // Where the library lies: the machine settings' value when empty.
    QString SciezkaBiblioteki;
    // The owner the library file and its folder must have (root).
    uid_t Wlasciciel = 0;
    // The log line's writer; "DPKErr.log" by default.
    std::function<void(const QString &)> Log;

    void LoadDPKAPILibrary();
    void FreeDPKAPILibrary();
    bool Zaladowana() const { return m_handle != nullptr; }

    void ShowSettings();
    qint16 IsCardExisted(const QString &Card, const QString &Driver, const QString &Car);
    // Ilosc in litres; Data gives "DD:MM:YYYY" and "HH:NN".
    qint16 AddFuel(const QString &Materia, const QString &Card, const QString &Driver, const QString &Car, double Ilosc,
                   qint32 Counter, const QString &DocNo, const QDateTime &Data);

    bool IsQueueTableExisted();
    void AddToQueue(qint64 DokID, const QString &Materia, const QString &Card, const QString &Driver, const QString &Car,
                    double Ilosc, qint32 Counter, const QString &DocNo, const QDateTime &Date);
    // The queue in one transaction: each row sent is deleted; the first
    // refusal stops the run, and the rows left wait.
    void SendFromQueue();
    void DeleteFromQueue(qint64 ID);
    // A disabled send timer whose handler does nothing yet.
    void AddSendFromQueueOnTimer();
    QTimer *TimerWysylki() const { return m_timer.get(); }

private:
    void *symbol(const char *name);
    void log(const QString &tekst);
    QString sciezka() const;

    QSqlDatabase m_db;
    void *m_handle = nullptr;
    std::unique_ptr<QTimer> m_timer;
};

// The program-wide bridge, null unless someone created one.
TDPKAPI *DPKAPI();
void SetDPKAPI(TDPKAPI *bridge);

// The action "Konfiguracja DPK": nothing while BO\DPK is off; otherwise
// the program-wide bridge's or a bridge of its own's settings window.
void KonfiguracjaDPK(QSqlDatabase session, bool wlaczone);

} // namespace vask::fleet
