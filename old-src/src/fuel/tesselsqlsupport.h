#pragma once

// The head office's exchange table of purchase documents ("DWD") in its SQL
// Server database, reached through Qt's ODBC driver (FreeTDS). The station
// looks a document up by its number, writes back the quantity it received
// and reads the document's accounting value.
//
// Settings (global, section "Redu3\MSSQL"): TableName, a plain identifier
// (letters, digits, underscore, dots between parts), and ConnectString, the
// ODBC connection string kept enciphered by Szyfr. A refused name or a
// connection that cannot be opened leaves the module unconnected. Every
// error goes to "TRIVOLErr.Log" as a line beginning with "ProcName:", with
// any password of the connection string cut out.

#include "core/util/currency.h"
#include "fuel/dostawapaliwa.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::fuel {

// Letters, digits and underscores, with dots between the parts.
bool CzyPoprawnaNazwaTabeli(const QString &nazwa);
// The text with the values of PWD= and Password= replaced by "***".
QString BezHasla(const QString &text);

class TdmTesselSQLSupport : public ICentralaDokumentow
{
public:
    // 'log': where the error lines go (TRIVOLErr.Log when empty).
    explicit TdmTesselSQLSupport(TRegAccess *globalne, std::function<void(const QString &)> log = {});
    ~TdmTesselSQLSupport() override;

    bool Polaczony();
    // -1 not connected, -2 an error (logged), 0 looked up.
    int DocExists(const QString &NrWZ, bool &Exists, bool &Busy);
    // Ilosc in litres. -1 not connected, -2 an error (logged), 0 written.
    int ZapiszIlosc(const QString &NrWZ, qint32 PozTow, Currency Ilosc);
    // Raises std::runtime_error without a connection, without the document or
    // without its accounting value; other database errors as db::DbException.
    int GetKoszt(const QString &NrWZ, qint32 PozTow, Currency &Wartosc, Currency &CenaJS);

    Wynik SprawdzNrWZ(const QString &nr) override;
    Wynik ZapiszIlosc(const QString &nr, Currency litry) override;

    const QString &TableName() const { return m_tabela; }

private:
    void blad(const QString &text);

    std::function<void(const QString &)> m_log;
    QString m_tabela;
    QString m_polaczenie;
    QSqlDatabase m_db;
};

// The program's one head-office support, opened at the first document that
// needs it (CenaZakupuZdalnie on); null while the setting is off.
ICentralaDokumentow *CentralaProgramu(TRegAccess *globalne);

} // namespace vask::fuel
