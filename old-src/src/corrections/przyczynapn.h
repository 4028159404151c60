#pragma once

// The reason of a stock change behind a return or correction: stored as the
// remark (DODNAGLDOKPRZYCH.UWAGI) of the purchase document of kind 19 that
// points at the sales document (DotyczyDokID), linked through its DodID.
// Runs on its session, inside the caller's transaction when one is open;
// database failures raise db::DbException.

#include <QSqlDatabase>
#include <QString>

#include <stdexcept>

namespace vask::corrections {

class EPrzyczynaPN : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TPrzyczynaPN
{
public:
    // On the main session.
    TPrzyczynaPN();
    explicit TPrzyczynaPN(const QSqlDatabase &session);

    // An invalid session raises EPrzyczynaPN "SetSession: Podany wskaźnik na
    // instancję TOraSession nie jest zainicjowany!".
    void SetSession(const QSqlDatabase &aOraSession);
    QSqlDatabase GetSession() const { return m_db; }

    // The remark's ID; 0, writing nothing, for a blank reason or when no such
    // purchase document exists. A second call replaces the remark. The
    // reason is stored as given, blanks and all.
    qint32 ZapiszPrzyczynaDoPN(qint32 aNaglDokRozchID, const QString &aPrzyczyna);

private:
    QSqlDatabase m_db;
};

// ZapiszPrzyczynaDoPN of a module made for the call on the main session.
qint32 ZapiszPrzyczynePN(qint32 aNaglDokRozchID, const QString &aPrzyczyna);

} // namespace vask::corrections
