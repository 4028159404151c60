#pragma once

#include "core/util/currency.h"
#include "db/sql/dberror.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>

namespace vask {
class Clock;
}

namespace vask::db {

class SqlQuery;

// A database failure of one of the tools' statements.
class EAppDBToolsError : public std::runtime_error
{
public:
    explicit EAppDBToolsError(const DbError &e);
    const DbError &error() const { return m_error; }

private:
    DbError m_error;
};

// An in-memory table of rows by field position.
struct VirtualTable
{
    QStringList fields;
    QList<QVariantList> rows;

    int fieldIndex(const QString &name) const;
    QVariant value(int row, const QString &field) const;
};

// What the payment-form history needs to know of a document and of the
// running program.
struct FplHistoryLookups
{
    std::function<QString(int dokId, int dokTyp)> documentNumber;   // none: the look-up NrDokumentu
    std::function<QDateTime(int dokId, int dokTyp)> documentDate;   // none: the look-up DataDokumentu
    std::function<QString(int formaPlId)> paymentFormName;          // none: the look-up FormaPlTypNazwa
    std::function<qint32()> userId;                                  // none: the logged-in user
    qint32 workstation = 0;                                          // this workstation's terminal number
    const Clock *clock = nullptr;                                    // none: the system's clock
};

// Small database jobs of the upgrade steps and of a few modules. Every
// function takes the session to use; an invalid one means the main session.
// Statements that write are committed at once unless the caller holds a
// transaction, whose part they then are. Look-ups answer 0 or empty when no row
// matches; their database errors raise EAppDBToolsError.
class TAppDBTools
{
public:
    // The schema version as MajVersion * 1000 + MinVersion (2.128 is 2128, and
    // 2.10 and 2.100 stay apart); 0 when TablesVer has no row.
    static int GetDBVersion(QSqlDatabase OraSession = {});
    // The column exists in the schema; names compared without regard to case.
    // With 'error' given, a database error is reported there instead of raised.
    static bool CzyIstniejeKolumna(const QString &Tabela, const QString &Kolumna, QSqlDatabase OraSession = {},
                                   DbError *error = nullptr);
    static int GetTypPozTow(int PozTowID, QSqlDatabase OraSession = {});
    static int FindTankInArch(int PozTransakcID, QSqlDatabase OraSession = {});
    static int GetPozTrSprzFromTank(int TankID, QSqlDatabase OraSession = {});
    // True when the fuelling row was updated.
    static bool SavePozTrSprzInTank(int TankID, int PozTransakcID, QSqlDatabase OraSession = {});
    static void GetInfoFromPayTermTr(int aDocID, int aTableDok, int &WorkstationID, int &WorkerID,
                                     int &TransactionType, Currency &Amount, QSqlDatabase OraSession = {});
    static void GetFormaPlatnosciFromType(int aFormType, int &FPID, QString &FPName, QSqlDatabase OraSession = {});

    // Appends the payment forms of a document (table code 104 for receipts,
    // types 12 and 31, else 18) to vtDane, each row with one more field
    // "<first field>Version" holding DokVersion. An empty vtDane gets the fields.
    static void GetFormaPlatnosciFromDok(int DokID, int DokTyp, int DokVersion, VirtualTable &vtDane,
                                         QSqlDatabase OraSession = {});
    // One FPLOPERACJE row per row of vtDane, all with the same time.
    static void SaveFormaPlatnosciHistoryFromDok(int DokID, int DokTyp, const VirtualTable &vtDane,
                                                 const FplHistoryLookups &lookups = {},
                                                 QSqlDatabase OraSession = {});
    // Copies every row of the run query into aDestTable (fields made when it has none).
    static void GetDataFromTableToVirtual(SqlQuery &aSourceTable, VirtualTable &aDestTable);

    // The query of one row per workstation whose payment terminal is switched
    // on (columns workstname, workstid, paytermworkerid, paytermcancelenabled,
    // paytermwithoutprint, paytermenabled), read from the settings tree.
    static QString GetPaymentTerminalsForWorkstations();
    // Replaces PAYTERMCONFIGURATION by the terminals switched on in the
    // workstations' settings ("DSERV" skipped); the time of the migration, or
    // an invalid time after a failure. Nothing to move: the table stays and the
    // time is answered.
    static QDateTime MigratePaymentTerminalsRegistrySettings(QSqlDatabase OraSession = {},
                                                             const Clock *clock = nullptr);
    // Deletes the four old terminal values of every workstation; the time of
    // the last deletion, invalid when there was no workstation.
    static QDateTime DeletePaymentTerminalsRegistrySettings(QSqlDatabase OraSession = {},
                                                            const Clock *clock = nullptr);
    // Prepares 'query' (not run) over the active payment forms with the card
    // form replaced by the active terminal configurations: only card forms
    // with OnlyPayTerminals, the terminals of WorkstationID and of every
    // workstation (0: all), the one form ShowOnlyPaymentMethods (0: all);
    // ordered by NAZWA, then TYP. One fixed text, the filters bound.
    static void ReplacePaymentMethodsWithTerminals(SqlQuery &query, bool OnlyPayTerminals, int WorkstationID,
                                                   int ShowOnlyPaymentMethods);

    static QSqlDatabase session(const QSqlDatabase &given);
};

} // namespace vask::db
