#pragma once

// Two control reports of the report engine: the users' logins into the
// system from the login log, and the cards added for customers as the data
// change log records their barcodes.

#include "print/report/vxlreport.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {
class TVxlQuery;
}

namespace vask::reports {

// The table id of the barcodes (KODKRESKOWY) in the data change log.
inline constexpr int kTabelaKodowKreskowych = 79;

class TRapLogowanDM
{
public:
    explicit TRapLogowanDM(const QSqlDatabase &session);
    ~TRapLogowanDM();

    // ID and NAZWA, the entry 0 first: users by first name and surname,
    // workstations by terminal id.
    TVxlQuery *qUzytkownicy;
    TVxlQuery *qStanowiska;
    TVxlQuery *qRap;
    TVxlReport frRap;

    bool OpenLists();
    // The logins, cut to the minute, from 'dataOd' to 'dataDo' (both
    // included), of the user and the workstation when their ids are 1 or
    // more, newest first, in the preview "Raport logowań użytkowników do
    // systemu". False with LastError().
    bool DrukujRap(int uzytkownikid, int posid, const QDateTime &dataDo, const QDateTime &dataOd);
    QString LastError() const { return m_lastError; }

private:
    std::unique_ptr<TVxlQuery> m_uzytkownicy, m_stanowiska, m_rap;
    QString m_lastError;
};

class TRapDodaniaKartDM
{
public:
    explicit TRapDodaniaKartDM(const QSqlDatabase &session);
    ~TRapDodaniaKartDM();

    // ID and NAZWA: "Wszyscy" (0), then every user the change log names.
    TVxlQuery *qUzytkownicy;
    TVxlQuery *qRap;
    TVxlReport frRap;

    bool OpenLists();
    // The barcodes added from 'dataOd' to 'dataDo' (both included), by the
    // user 'id' unless 0, in the preview "Raport dodań kart przez
    // użytkownika". False with LastError().
    bool PrintRap(int id, const QDateTime &dataDo, const QDateTime &dataOd);
    QString LastError() const { return m_lastError; }

private:
    std::unique_ptr<TVxlQuery> m_uzytkownicy, m_rap;
    QString m_lastError;
};

} // namespace vask::reports
