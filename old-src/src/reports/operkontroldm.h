#pragma once

#include "print/report/vxlreport.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {

class TVxlQuery;

// The operator-control data module: the till's control events in
// KONTROLOPERACJE and the report of sale positions deleted at the tills.
class TOperKontrolDM
{
public:
    explicit TOperKontrolDM(const QSqlDatabase &session);
    ~TOperKontrolDM();

    // The lookup lists: ID and NAZWA, the entry 0 first. Workstations: each
    // workstation's Siec\TerminalID with its key's name, by terminal id;
    // users: first name, a blank and surname, by name.
    TVxlQuery *qGetWorkstation;
    TVxlQuery *qGetUser;
    // The deleted positions of the last DrukujRap.
    TVxlQuery *qRap;
    TVxlReport frRap;

    // The lookup source of both lists: key and shown column.
    static QString LookupKeyField() { return QStringLiteral("ID"); }
    static QString LookupDisplayField() { return QStringLiteral("NAZWA"); }

    // The workstations (NAZWA, ID the terminal id) under
    // WORKSTATIONS\<name>\SIEC\TERMINALID, for a query's join.
    static QString WorkstationsSQL();

    bool OpenLists();
    void CloseAll();

    // The sale positions deleted at the tills (events of kind 1) from 'start'
    // to 'end', both included, of the user and the workstation when their ids
    // are 1 or more, newest first, in the preview as "Raport usuniętych
    // pozycji sprzedaży". False with LastError() when the query or the
    // layout fails.
    bool DrukujRap(int userId, int workstationId, const QDateTime &end, const QDateTime &start);

    QString LastError() const { return m_lastError; }

private:
    std::unique_ptr<TVxlQuery> m_workstations;
    std::unique_ptr<TVxlQuery> m_users;
    std::unique_ptr<TVxlQuery> m_rap;
    QString m_lastError;
};

} // namespace vask
