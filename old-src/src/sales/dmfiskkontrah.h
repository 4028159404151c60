#pragma once

// The customer's name, address and tax id printed on the current fiscal
// receipt: a job of kind 22 on the fiscal-printer server, followed until it
// ends. Failed server calls raise EFiskServerError; print failures are
// reported by the state flags and OpisBledu.

#include "core/util/clock.h"
#include "print/fiskserver.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::sales {

class TdmFiskKontrah
{
public:
    // The server for an owner mode (true: the dispenser owner's); none when
    // it cannot be found.
    using ServerMaker = std::function<std::unique_ptr<IFiskServer>(bool wlasciciel)>;

    // 'reg': the global settings (the program's when null); 'makeServer':
    // CreateFiskServer when empty.
    explicit TdmFiskKontrah(QSqlDatabase session = QSqlDatabase(), TRegAccess *reg = nullptr,
                            ServerMaker makeServer = {}, const Clock &clock = systemClock());
    ~TdmFiskKontrah();
    TdmFiskKontrah(const TdmFiskKontrah &) = delete;
    TdmFiskKontrah &operator=(const TdmFiskKontrah &) = delete;

    void DrukujKontrahenta(qint32 ID, bool Wlasciciel);
    // Polls the current job once while printing is in progress.
    void SprawdzPostepKontrahenta(bool Wlasciciel);

    // Called between polls instead of a 5 ms sleep.
    void SetWaitProc(std::function<void()> proc) { m_waitProc = std::move(proc); }
    bool CzekajNaZakonczenieWydruku = true;

    bool TrwaWydruk() const { return m_trwa; }
    bool BladWydruku() const { return m_blad; }
    bool Wydrukowany() const { return m_wydrukowany; }
    QString OpisBledu() const { return m_opis; }
    qint32 FiskJobKontrahID() const { return m_job; }
    bool Wlasciciel() const { return m_wlasciciel; }
    void SetOraSession(QSqlDatabase session) { m_db = std::move(session); }

    // The text sent for a customer: name, optional street, post line, NIP.
    static QString TekstKontrahenta(const QString &nazwa, const QString &ulicaNumer, const QString &kodPoczt,
                                    const QString &poczta, const QString &miejscowosc, const QString &nip);

private:
    void release();

    QSqlDatabase m_db;
    TRegAccess *m_reg;
    ServerMaker m_makeServer;
    const Clock &m_clock;
    std::unique_ptr<IFiskServer> m_server;
    bool m_serverOwner = false;
    std::function<void()> m_waitProc;
    qint32 m_job = 0;
    bool m_wlasciciel = false;
    bool m_trwa = false;
    bool m_blad = false;
    bool m_wydrukowany = false;
    QString m_opis;
};

} // namespace vask::sales
