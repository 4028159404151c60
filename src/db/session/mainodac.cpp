#include "db/session/mainodac.h"

#include "core/log/debugut.h"
#include "db/schema/schemahistory.h"
#include "db/schema/stationschema.h"
#include "db/schema/tablestatistics.h"
#include "db/session/localdatabase.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "core/log/stacktrace.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QTextStream>
#include <QThread>

#include <libpq-fe.h>

#include <algorithm>
#include <memory>

namespace vask::db {

TdmMainODAC *dmMainODAC = nullptr;
TdmMainODAC *MainODACInstance = nullptr;
std::function<void(const QString &)> OnMainODACError;

MainODACVariables &MainODACVars()
{
    static MainODACVariables vars;
    return vars;
}

namespace {

constexpr int kRequiredVersion = kSchemaMajor * 1000 + kSchemaMinor;
constexpr qint64 kConnectDeadlineMs = 300 * 1000;
constexpr int kTickMs = 55;

class StderrMessages : public SessionMessages
{
public:
    void showError(const QString &caption, const QString &text) override
    {
        QTextStream(stderr) << caption << ": " << text << Qt::endl;
    }
    bool askYesNo(const QString &caption, const QString &text) override
    {
        QTextStream(stderr) << caption << ": " << text << " -> Nie" << Qt::endl;
        return false;
    }
};

bool transactionAborted(const QSqlDatabase &db)
{
    PGconn *conn = pgConnection(db);
    return conn && PQtransactionStatus(conn) == PQTRANS_INERROR;
}

// What the server said, for a message: its first line, without the severity
// ("ERROR:  ") and the SQLSTATE line the driver adds.
QString serverWords(const DbError &e)
{
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s*"));
    return e.message.section(QLatin1Char('\n'), 0, 0).trimmed().remove(severity);
}

} // namespace

void LogMainODAC(int code, const QString &text)
{
    try {
        QString path = QStringLiteral("MainODAC.Log");
        MakeLogFilePath(path);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd  HH:mm  "))
            + QStringLiteral("Błąd : ") + QString::number(code) + QStringLiteral(" - ") + text
            + QStringLiteral("\r\n");
        f.write(line.toUtf8());
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("LogMainODAC"), QStringLiteral("Zapis MainODAC.Log"), nullptr);
    }
}

TdmMainODAC::TdmMainODAC(const MainODACVariables &vars, MainODACEnvironment env)
    : m_vars(vars), m_env(std::move(env))
{
    dmMainDatabaseCreate();
}

TdmMainODAC::~TdmMainODAC()
{
    if (MainODACInstance == this)
        MainODACInstance = nullptr;
    const QString name = m_db.connectionName();
    m_db = QSqlDatabase();
    if (!name.isEmpty())
        closeConnection(name);
    if (dmMainODAC == this)
        dmMainODAC = nullptr;
}

qint64 TdmMainODAC::now()
{
    return (m_env.clock ? *m_env.clock : systemClock()).monotonicMs();
}

void TdmMainODAC::sleep(int ms)
{
    (m_env.clock ? *m_env.clock : systemClock()).sleepMs(quint32(ms));
}

SessionMessages &TdmMainODAC::messages()
{
    static StderrMessages console;
    return m_env.messages ? *m_env.messages : console;
}

void TdmMainODAC::ShowErrorMessage(const QString &text)
{
    if (OnMainODACError)
        OnMainODACError(text);
    else
        messages().showError(QStringLiteral("Error"), text);
}

void TdmMainODAC::dmMainDatabaseCreate()
{
    try {
        ConnectToDataBase();
    } catch (const std::exception &e) {
        LogMainODAC(-1, QStringLiteral("TdmMainODAC.dmMainDatabaseCreate ") + QString::fromUtf8(e.what()));
    }
}

ConnectionParams profileServerParams(bool netOn, const QString &server, const QString &port,
                                     const LocalServerAddress &local)
{
    ConnectionParams params;
    if (netOn) {
        params.host = server;
        bool ok = false;
        params.port = port.toInt(&ok);
        if (!ok)
            params.port = 5432;
        return params;
    }
    LocalServerAddress where = local;
    if (where.socketDir.isEmpty()) {
        const LocalClusterLayout layout = LocalDatabase::defaultLayout();
        where = {layout.socketDir, layout.port};
    }
    params.host = where.socketDir;
    params.port = where.port;
    return params;
}

void TdmMainODAC::ConnectToDataBase()
{
    if (MainODACInstance) {
        dmMainODAC = MainODACInstance;
        throw EMainODAC(QStringLiteral(
            "Próba ponownego zainicjowania obiektu dmMainODAC. Prawdopodobnie dodałeś go do projektu i jest on "
            "tworzony automatycznie przez projekt, a powinien być inicjowany tylko poprzez DBManagera!"));
    }
    m_params = profileServerParams(m_vars.MainDBNetON, m_vars.MainDBSerwer, m_vars.MainDBPort, m_env.localServer);
    m_params.database = m_vars.MainDBName;
    m_params.user = m_vars.MainDBUserName;
    m_params.password = m_vars.MainDBPassword;

    qint64 deadline = now() + kConnectDeadlineMs;
    m_errorCount = 0;
    for (;;) {
        DbError err;
        m_db = QSqlDatabase(); // the connection is replaced: hold no handle on it
        m_db = openPostgres(m_env.connectionName, m_params, &err);
        bool stop = false;
        if (!m_db.isOpen()) {
            const int code = err.oracleCode();
            const QString msg = err.message;
            ++m_errorCount;
            LogMainODAC(code, msg);
            sleep(5000);
            if (m_vars.ConnectErrorHandling) {
                switch (code) {
                case OraError::UniqueViolation:
                case OraError::StartingUp:
                case OraError::NotAvailable:
                case OraError::ListenerUnknownService:
                case OraError::ListenerBlocked:
                    if (m_errorCount == 15)
                        m_env.startLocalDatabase ? m_env.startLocalDatabase(*this) : StartOracleInstance(*this);
                    break;
                case OraError::NoListener:
                    if (m_errorCount <= 10)
                        sleep(100);
                    else
                        ShowErrorMessage(msg + QStringLiteral(" Nr błędu: ") + QString::number(code));
                    break;
                default: {
                    QString t = msg + QStringLiteral(" Nr błędu: ") + QString::number(code);
                    if (code == OraError::WrongPassword) {
                        t += QStringLiteral("\n\rBłędna nazwa użytkownika lub hasło.");
                        if (m_errorCount >= 4) {
                            deadline = now() + kTickMs;
                            ShowErrorMessage(t);
                            m_errorCount = 99;
                            stop = true;
                        }
                    } else if (code == OraError::UnknownService) {
                        t += QStringLiteral("\n\rBłędny alias lub nazwa bazy.");
                    } else if (code == OraError::ConnectTimedOut) {
                        t += QStringLiteral("\n\rNp. brak dostepu do servera bazy, lub sieć odłączona.");
                    } else if (code == OraError::ListenerNoHandler || code == OraError::ListenerAddressInUse) {
                        t.clear();
                    }
                    if (!stop) {
                        if (m_errorCount == 6 && !t.isEmpty())
                            ShowErrorMessage(t);
                        if (m_errorCount == 30)
                            m_env.startLocalDatabase ? m_env.startLocalDatabase(*this) : StartOracleInstance(*this);
                    }
                    break;
                }
                }
            }
            if (m_vars.ConnectOnce)
                return;
        }
        if (stop || m_db.isOpen() || now() >= deadline) {
            MainODACInstance = this;
            return;
        }
    }
}

QStringList TdmMainODAC::requiredTables()
{
    return QStringLiteral(
               "AKTOR AUTO BANK BODZIAL BOEVENTS BOKIEROWCA BOMARKA BOPALIWOAUTO CARDTRANS DISPDESC DODKONTRAH "
               "DODNAGLDOKPRZYCH DODNAGROZCH DOKNRGNR DYSTRD5 DZIALYPOZTOW FORMPLAT FPLD5 GRUPYPOZTOW GRUPYPOZTOWWW "
               "KASA KASADOKD5 KODKRESKOWY KONTRAHENT KONTRAHPOZTOW LOG MAGAZYNY MIARY MIARYZAL NAGLA1 NAGLDOKKASA "
               "NAGLDOKKASACPN NAGLDOKPRZYCH NAGLDOKROZCH NAGLDOKROZCHCPN NAGLDOKZAKUPU NAGLMM NAGLODCZYTY "
               "NAGLPRZEC NAGLRAPD5 NAGLZAM NAGSTANMAG ODCZYTYLICZNIKI ODCZYTYZBIORNIKI PLATNOSCI POLZBDISP "
               "POZDOKKASA POZDOKKASACPN POZDOKPRZYCH POZDOKPRZYCHPOZDOKZAK POZDOKRAPD5 POZDOKROZCH POZDOKROZCHCPN "
               "POZDOKZAKUPU POZMAG POZMM POZPALD5 POZPRZEC POZTOW POZTRPOZMAG POZTRPOZMAGCPN POZTRSPRZ "
               "POZTRSPRZCPN POZZAM PRZELWAL PRZESDYSTR RABATY SEMAFORY SPGRD5 SPPALD5 STANY TABLITR TANKARCH "
               "TANKOWANIA TERMPLAT TMPMATPZ TMPMATSPRZ UZYTKOWNIK VAT WZD5 ZBIORNIK OkresFakt NaglGrupyFakt "
               "PozGrupyFakt GrupyFaktKontrah ListaZRT ListaAso PersKKI ProdKKI GrProdKKI grupflot Trans4KKI "
               "tmpTotal TablesVer PunktyKKI OperLog BankKKI OpisTransO NaglKorPrzych PozKorPrzych SAPExport")
        .split(QLatin1Char(' '));
}

QStringList TdmMainODAC::requiredProcedures()
{
    return {QStringLiteral("DELD5"), QStringLiteral("FILLWZD5"), QStringLiteral("ZAPISZSTANY")};
}

bool TdmMainODAC::CheckStructures()
{
    if (!m_vars.CheckStructuresOn)
        return true;
    return CheckObjects(QStringLiteral("TABLE"), requiredTables().join(QLatin1Char('\n')))
        && CheckObjects(QStringLiteral("PROCEDURE"), requiredProcedures().join(QLatin1Char('\n')));
}

bool TdmMainODAC::CheckObjects(const QString &objectType, const QString &objectNames)
{
    QStringList missing;
    for (const QString &n : objectNames.toUpper().split(QLatin1Char('\n'))) {
        const QString t = QString(n).remove(QLatin1Char('\r'));
        if (!t.isEmpty())
            missing << t;
    }
    std::sort(missing.begin(), missing.end());
    // The user's objects: those of the schema the session works in.
    const QString type = objectType.toUpper();
    QString sql;
    if (type == QLatin1String("TABLE"))
        sql = QStringLiteral("select upper(c.relname) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                             "where n.nspname = current_schema() and c.relkind in ('r', 'p')");
    else if (type == QLatin1String("PROCEDURE"))
        sql = QStringLiteral("select upper(p.proname) from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                             "where n.nspname = current_schema() and p.prokind in ('f', 'p')");
    else if (type == QLatin1String("SEQUENCE") || type == QLatin1String("VIEW") || type == QLatin1String("INDEX"))
        sql = QStringLiteral("select upper(c.relname) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                             "where n.nspname = current_schema() and c.relkind = '%1'")
                  .arg(type == QLatin1String("SEQUENCE") ? QLatin1Char('S')
                                                          : type == QLatin1String("VIEW") ? QLatin1Char('v')
                                                                                          : QLatin1Char('i'));
    if (!sql.isEmpty()) {
        SqlQuery q(m_db, sql);
        if (execTolerated(m_db, q))
            while (q.next())
                missing.removeAll(q.text(0));
    }
    if (missing.isEmpty())
        return true;
    messages().showError(QStringLiteral("Error"),
                         QStringLiteral("Wśród obiektów typu %1 nie odnaleziono następujących obiektów: %2. Program "
                                        "nie może zostać uruchomiony.")
                             .arg(objectType, missing.join(QLatin1Char(','))));
    return false;
}

bool TdmMainODAC::TableExists(const QString &tableName)
{
    SqlQuery q(m_db, QStringLiteral("select 1 from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                    "where n.nspname = current_schema() and c.relkind in ('r', 'p') "
                                    "and upper(c.relname) = :name"));
    q.bind(QStringLiteral(":name"), tableName.trimmed().toUpper());
    return q.exec() && q.next();
}

bool TdmMainODAC::readVersion(int *major, int *minor, DbError *error)
{
    *major = 2;
    *minor = 0;
    SqlQuery q(m_db, QStringLiteral("select majversion, minversion from tablesver"));
    if (!execTolerated(m_db, q)) {
        *error = q.error();
        return false;
    }
    // No row reads as 2.0.
    if (q.next()) {
        // Both are read as 16-bit unsigned values.
        *major = int(quint16(q.integer(0)));
        *minor = int(quint16(q.integer(1)));
    }
    return true;
}

bool TdmMainODAC::CheckVersion()
{
    if (!m_vars.CheckVersionOn)
        return true;
    int major = 0, minor = 0;
    DbError readError;
    // A version that cannot be read is no older version: no upgrade is offered
    // on it, the failure itself is what the user must see.
    if (!readVersion(&major, &minor, &readError)) {
        messages().showError(QStringLiteral("Błąd aplikacji"),
                             QStringLiteral("Nie można odczytać wersji struktur danych z tabeli TablesVer "
                                            "(użytkownik %1, baza %2): %3 [SQLSTATE %4]")
                                 .arg(m_params.user, m_params.database, serverWords(readError),
                                      readError.sqlState.isEmpty() ? QStringLiteral("brak") : readError.sqlState));
        return false;
    }
    const int v = major * 1000 + minor;
    bool ok = v == kRequiredVersion;
    if (v > kRequiredVersion) {
        messages().showError(QStringLiteral("Błąd aplikacji"),
                             QStringLiteral("Uruchomiona wersja aplikacji (%1.%2) jest niewłaściwa dla struktur "
                                            "danych. Wymagana jest wersja %3.%4")
                                 .arg(kSchemaMajor)
                                 .arg(kSchemaMinor)
                                 .arg(major)
                                 .arg(minor));
    } else if (v < kRequiredVersion && m_vars.UpgradeAllowed) {
        if (messages().askYesNo(QStringLiteral("Aktualizacja oprogramowania"),
                                QStringLiteral("Vask wymaga aktualizacji do wersji (%1.%2) - wykonać  ?")
                                    .arg(kSchemaMajor)
                                    .arg(kSchemaMinor))) {
            UpgradeStructures(major, minor, kSchemaMinor, kSchemaMajor);
            ok = readVersion(&major, &minor, &readError) && major * 1000 + minor == kRequiredVersion;
        }
    } else if (v < kRequiredVersion) {
        messages().showError(QStringLiteral("Aktualizacja oprogramowania"),
                             QStringLiteral("W celu aktualizacji oprogramowania do wersji (%1.%2), uruchom program "
                                            "biurowy !")
                                 .arg(kSchemaMajor)
                                 .arg(kSchemaMinor));
    }
    // The program never runs on a schema it does not match, so the files and
    // the alteration pass only run on one that does.
    if (ok)
        ok = CompleteSchema();
    if (ok && m_env.alterTables)
        m_env.alterTables(*this);
    return ok;
}

bool TdmMainODAC::CompleteSchema()
{
    SchemaPassResult pass;
    try {
        pass = applyPendingSchemaFiles(m_db, loadSchemaFiles(stationSchemaFiles()));
    } catch (const SchemaLookupError &e) {
        pass.ok = false;
        pass.error = QString::fromUtf8(e.what());
    }
    if (m_env.schemaFileApplied)
        for (const QString &file : std::as_const(pass.applied))
            m_env.schemaFileApplied(file);
    if (!pass.ok) {
        LogMainODAC(0, pass.error);
        messages().showError(QStringLiteral("Aktualizacja struktur danych"), pass.error);
        return false;
    }
    // Plans made from estimates of tables that have grown since they were
    // last analysed would read them whole; a failure here only costs speed.
    DbError statsError;
    const QStringList analysed = analyzeStaleEstimates(m_db, hotTables(), &statsError);
    if (!analysed.isEmpty())
        LogMainODAC(0, QStringLiteral("analyze ") + analysed.join(QStringLiteral(", ")));
    if (statsError.isError())
        LogMainODAC(0, QStringLiteral("analyze ") + statsError.message);
    return true;
}

void TdmMainODAC::UpgradeStructures(int major, int minor, int toMinor, int toMajor)
{
    if (m_env.upgradeStructures)
        m_env.upgradeStructures(*this, major, minor, toMinor, toMajor);
}

bool TdmMainODAC::Ping()
{
    if (!m_db.isOpen())
        return false;
    // A transaction aborted by an error rejects every statement, yet the server answered.
    if (transactionAborted(m_db))
        return true;
    SqlQuery q(m_db);
    return q.exec(QStringLiteral("select 1"));
}

bool TdmMainODAC::CheckConnection()
{
    if (Ping())
        return true;
    DbError err;
    m_db = QSqlDatabase();
    m_db = openPostgres(m_env.connectionName, m_params, &err);
    if (!m_db.isOpen())
        LogMainODAC(0, QStringLiteral("CheckConnection ") + err.message);
    return m_db.isOpen();
}

void TdmMainODAC::Disconnect()
{
    if (m_db.isOpen())
        m_db.close();
}

bool TdmMainODAC::Commit()
{
    return commitWholeTransaction(m_db);
}

bool TdmMainODAC::Rollback()
{
    return rollbackWholeTransaction(m_db);
}

bool TdmMainODAC::StartTransaction()
{
    // The open transaction is someone else's unfinished work: ending it here
    // would commit half of their document (or undo it behind their back).
    if (inTransaction(m_db)) {
        LogMainODAC(0, QStringLiteral("StartTransaction: transakcja jest już otwarta, nowa nie została rozpoczęta"));
        return false;
    }
    return beginTransaction(m_db);
}

bool TdmMainODAC::Savepoint(const QString &name)
{
    return setSavepoint(m_db, name);
}

bool TdmMainODAC::RollbackToSavepoint(const QString &name)
{
    return rollbackToSavepoint(m_db, name);
}

void TdmMainODAC::GetConnectParams(QSqlDatabase &other) const
{
    if (other.isOpen())
        other.close();
    other.setHostName(m_params.host);
    other.setPort(m_params.port);
    other.setDatabaseName(m_params.database);
    other.setUserName(m_params.user);
    other.setPassword(m_params.password);
    other.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(m_params.connectTimeoutSecs));
}

bool IsMainSessionConnected()
{
    return dmMainODAC && dmMainODAC->Connected();
}

bool ReconnectSession(QSqlDatabase &session)
{
    if (!session.isValid())
        return false;
    if (!dmMainODAC) {
        LogMainODAC(0, QStringLiteral("Connect Owner:") + session.connectionName()
                           + QStringLiteral(" Msg :brak głównej sesji"));
        return false;
    }
    session.close();
    dmMainODAC->GetConnectParams(session);
    DbError failed;
    if (!session.open())
        failed = DbError::fromQSqlError(session.lastError());
    else
        failed = applySessionSettings(session, dmMainODAC->GetConnectParams());
    if (failed.isError()) {
        session.close();
        const QString owner = session.connectionName().isEmpty() ? QStringLiteral("nil") : session.connectionName();
        LogMainODAC(0, QStringLiteral("Connect Owner:") + owner + QStringLiteral(" Msg :") + failed.message);
        return false;
    }
    return session.isOpen();
}

} // namespace vask::db
