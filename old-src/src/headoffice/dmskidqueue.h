#pragma once

// The export queue of fuel sales for the outside fuelling register (SKID):
// the sales save queues each fuel sale in SKIDQUEUE; sending writes one file
// per sale (layout 1) or a line of a collective file (layout 2) into the
// shared folder, a copy into the local one, and removes the row. The module
// works on a session of its own.
//
// One workstation sends at a time: the walk holds an advisory lock of the
// queue and a second one fails at once. Per row the file is written under a
// temporary name and renamed, then the counter and the row's delete commit
// together, so a crash in between rewrites the same file under the same
// name.

#include "core/util/clock.h"
#include "seams/headoffice/dmskid.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask {
class TRegAccess;
}

namespace vask::headoffice {

class ESKID : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TSKIDSrodowisko
{
    const Clock *zegar = nullptr;
    // The operations log's entry (category, place, old value, new value,
    // description); empty: the program's log.
    std::function<void(const QString &, const QString &, const QString &, const QString &, const QString &)>
        dziennikOperacji;
};

class TdmSKIDQueue : public TdmSKID
{
public:
    // Connects its own session with the parameters of 'session' (the main
    // session's when the program has one).
    explicit TdmSKIDQueue(const QSqlDatabase &session, TSKIDSrodowisko srodowisko = {});
    ~TdmSKIDQueue() override;
    TdmSKIDQueue(const TdmSKIDQueue &) = delete;
    TdmSKIDQueue &operator=(const TdmSKIDQueue &) = delete;

    // Quantity, price and odometer as values (litres, złoty, km). A failed
    // insert goes to the operations log; nothing is raised.
    void AddToQueue(qint32 PozTowID, Currency Ilosc, Currency CenaJedn, const QDateTime &Data, qint32 AutoID,
                    Currency Licznik) override;
    // Every queued row, oldest first; raises ESKID at the first failure (it
    // and the later rows stay queued) and when another workstation sends.
    bool SendFromQueue();
    // Writes one sale's files and moves the counter on; raises ESKID or the
    // database's error.
    void ZapiszTankowanie(qint32 PozTowID, Currency Ilosc, Currency CenaJedn, const QDateTime &Data, qint32 AutoID,
                          Currency Licznik);
    // Queues the fuel lines of the sale transaction and sends the queue.
    void ZapiszDokument(qint32 NrTr);

    QSqlDatabase SKIDSession() const { return m_session; }
    TRegAccess &GReg() { return *m_reg; }

    // The nine lines of a sale's file (before the code-page change).
    struct Tankowanie
    {
        QString Kod;
        Currency Ilosc;
        Currency Cena;
        QDateTime Data;
        QString NrInw;
        Currency Licznik;
        qint32 NrDystr = 0;
        qint32 WazID = 0;
    };
    static QByteArray LinieV1(const Tankowanie &t);
    static QByteArray LiniaV2(const Tankowanie &t);
    // (counter + 1) modulo 100000000, 0 giving 1.
    static qint32 NastepnyLicznik(qint32 licznik);

private:
    Tankowanie czytajTankowanie(qint32 PozTowID, Currency Ilosc, Currency CenaJedn, const QDateTime &Data,
                                qint32 AutoID, Currency Licznik);
    void wpisDziennika(const QString &stara, const QString &opis);
    void nowyReg();

    QSqlDatabase m_session;
    TSKIDSrodowisko m_env;
    std::unique_ptr<TRegAccess> m_reg;
    bool m_writeErrorLog = true;
};

// The maker that CreateSKID uses once the exchange installed it.
void InstallSKIDFabryka();

} // namespace vask::headoffice
