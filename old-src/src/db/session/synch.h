#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {

// The synchronisation records of the head office (table SYNCH): the outcome of
// each exchange module's last run at a station.
class TSynch
{
public:
    explicit TSynch(QSqlDatabase session = {});

    // Binds the statements to 'session' (normally the head-office session).
    void SetSession(const QSqlDatabase &session) { m_session = session; }

    // Replaces the row of (StacjaID, DLLID) by the new one, in one transaction
    // (a savepoint of the caller's when one is open). A failure never reaches
    // the caller: nothing is changed, it is logged to "Synch.log", and the
    // answer is false.
    bool DodajSynchRec(int StacjaID, int DLLID, int Status, const QString &Info, const QDateTime &DataWyk);

private:
    QSqlDatabase m_session;
};

} // namespace vask
