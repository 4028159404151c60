#include "db/session/apptools.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/doclookups.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"

namespace vask::db {

namespace {

const char *const kPayTermPath = "RESTService\\PaymentTerminal";

SqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {})
{
    SqlQuery q(db, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec())
        throw EAppDBToolsError(q.error());
    return q;
}

int firstInt(const QSqlDatabase &db, const QString &sql, const QString &column, const QVariantMap &binds)
{
    SqlQuery q = run(db, sql, binds);
    return q.next() ? static_cast<int>(q.integer(column)) : 0;
}

const Clock &clockOr(const Clock *clock)
{
    return clock ? *clock : systemClock();
}

} // namespace

EAppDBToolsError::EAppDBToolsError(const DbError &e)
    : std::runtime_error(e.message.toStdString()), m_error(e)
{
}

int VirtualTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant VirtualTable::value(int row, const QString &field) const
{
    const int i = fieldIndex(field);
    if (row < 0 || row >= rows.size() || i < 0 || i >= rows.at(row).size())
        return {};
    return rows.at(row).at(i);
}

QSqlDatabase TAppDBTools::session(const QSqlDatabase &given)
{
    if (given.isValid())
        return given;
    if (dmMainODAC)
        return dmMainODAC->GetSession();
    return given;
}

int TAppDBTools::GetDBVersion(QSqlDatabase OraSession)
{
    SqlQuery q = run(session(OraSession), QStringLiteral("SELECT majversion, minversion FROM tablesver"));
    if (!q.next())
        return 0;
    return static_cast<int>(q.integer(0) * 1000 + q.integer(1));
}

bool TAppDBTools::CzyIstniejeKolumna(const QString &Tabela, const QString &Kolumna, QSqlDatabase OraSession,
                                     DbError *error)
{
    SqlQuery q(session(OraSession),
               QStringLiteral("SELECT upper(column_name) AS column_name FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND upper(table_name) = upper(:table_name) "
                              "AND upper(column_name) = upper(:column_name)"));
    q.bind(QStringLiteral(":table_name"), Tabela);
    q.bind(QStringLiteral(":column_name"), Kolumna);
    if (!q.exec()) {
        if (error) {
            *error = q.error();
            return false;
        }
        throw EAppDBToolsError(q.error());
    }
    return q.next();
}

int TAppDBTools::GetTypPozTow(int PozTowID, QSqlDatabase OraSession)
{
    return firstInt(session(OraSession), QStringLiteral("SELECT typpoztow FROM poztow WHERE id = :id"),
                    QStringLiteral("typpoztow"), {{QStringLiteral(":id"), PozTowID}});
}

int TAppDBTools::FindTankInArch(int PozTransakcID, QSqlDatabase OraSession)
{
    return firstInt(session(OraSession), QStringLiteral("SELECT id FROM tankarch WHERE poztrsprzid = :p ORDER BY id LIMIT 1"),
                    QStringLiteral("id"), {{QStringLiteral(":p"), PozTransakcID}});
}

int TAppDBTools::GetPozTrSprzFromTank(int TankID, QSqlDatabase OraSession)
{
    return firstInt(session(OraSession), QStringLiteral("SELECT poztrsprzid FROM tankowania WHERE id = :id"),
                    QStringLiteral("poztrsprzid"), {{QStringLiteral(":id"), TankID}});
}

bool TAppDBTools::SavePozTrSprzInTank(int TankID, int PozTransakcID, QSqlDatabase OraSession)
{
    SqlQuery q = run(session(OraSession), QStringLiteral("UPDATE tankowania SET poztrsprzid = :p WHERE id = :id"),
                     {{QStringLiteral(":p"), PozTransakcID}, {QStringLiteral(":id"), TankID}});
    return q.numRowsAffected() > 0;
}

void TAppDBTools::GetInfoFromPayTermTr(int aDocID, int aTableDok, int &WorkstationID, int &WorkerID,
                                       int &TransactionType, Currency &Amount, QSqlDatabase OraSession)
{
    WorkstationID = 0;
    WorkerID = 0;
    TransactionType = 0;
    Amount = Currency();
    SqlQuery q = run(session(OraSession),
                     QStringLiteral("SELECT transactiontype, workstationid, workerid, amount FROM paytermtr "
                                    "WHERE docid = :doc AND tabledok = :tab ORDER BY issuedate DESC LIMIT 1"),
                     {{QStringLiteral(":doc"), aDocID}, {QStringLiteral(":tab"), aTableDok}});
    if (!q.next())
        return;
    TransactionType = static_cast<int>(q.integer(0));
    WorkstationID = static_cast<int>(q.integer(1));
    WorkerID = static_cast<int>(q.integer(2));
    Amount = q.currency(3);
}

void TAppDBTools::GetFormaPlatnosciFromType(int aFormType, int &FPID, QString &FPName, QSqlDatabase OraSession)
{
    FPID = 0;
    FPName.clear();
    SqlQuery q = run(session(OraSession),
                     QStringLiteral("SELECT id, nazwa FROM formplat WHERE typ = :typ ORDER BY id LIMIT 1"),
                     {{QStringLiteral(":typ"), aFormType}});
    if (q.next()) {
        FPID = static_cast<int>(q.integer(0));
        FPName = q.text(1);
    }
}

void TAppDBTools::GetDataFromTableToVirtual(SqlQuery &aSourceTable, VirtualTable &aDestTable)
{
    const QSqlRecord rec = aSourceTable.record();
    if (aDestTable.fields.isEmpty()) {
        for (int i = 0; i < rec.count(); ++i)
            aDestTable.fields << rec.fieldName(i);
        aDestTable.rows.clear();
    }
    while (aSourceTable.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count() && i < aDestTable.fields.size(); ++i)
            row << aSourceTable.value(i);
        aDestTable.rows << row;
    }
}

void TAppDBTools::GetFormaPlatnosciFromDok(int DokID, int DokTyp, int DokVersion, VirtualTable &vtDane,
                                           QSqlDatabase OraSession)
{
    const int tableDok = (DokTyp == 12 || DokTyp == 31) ? 104 : 18;
    SqlQuery q = run(session(OraSession),
                     QStringLiteral("SELECT * FROM fpldok WHERE dokid = :dok AND tabledok = :tab ORDER BY id"),
                     {{QStringLiteral(":dok"), DokID}, {QStringLiteral(":tab"), tableDok}});
    const QSqlRecord rec = q.record();
    if (vtDane.fields.isEmpty()) {
        for (int i = 0; i < rec.count(); ++i)
            vtDane.fields << rec.fieldName(i);
        vtDane.fields << (rec.count() > 0 ? rec.fieldName(0) : QString()) + QStringLiteral("Version");
        vtDane.rows.clear();
    }
    const int copied = static_cast<int>(vtDane.fields.size()) - 1;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < copied; ++i)
            row << (i < rec.count() ? q.value(i) : QVariant());
        row << DokVersion;
        vtDane.rows << row;
    }
}

void TAppDBTools::SaveFormaPlatnosciHistoryFromDok(int DokID, int DokTyp, const VirtualTable &vtDane,
                                                   const FplHistoryLookups &lookups, QSqlDatabase OraSession)
{
    const QSqlDatabase db = session(OraSession);
    const QDateTime now = clockOr(lookups.clock).now();
    if (vtDane.rows.isEmpty())
        return;

    QString nr;
    if (lookups.documentNumber)
        nr = lookups.documentNumber(DokID, DokTyp);
    else
        db::NrDokumentu(db, DokID, DokTyp, nr);
    const QDateTime dataDok =
        lookups.documentDate ? lookups.documentDate(DokID, DokTyp) : db::DataDokumentu(db, DokID, DokTyp);
    const qint32 userId = lookups.userId ? lookups.userId() : UzytkownikDesc().ID;
    QString userName;
    {
        SqlQuery q = run(db, QStringLiteral("SELECT nazwisko, imie FROM uzytkownik WHERE id = :id"),
                         {{QStringLiteral(":id"), userId}});
        if (q.next())
            userName = (q.text(0) + QLatin1Char(' ') + q.text(1)).trimmed();
    }

    for (int r = 0; r < vtDane.rows.size(); ++r) {
        const int fpId = vtDane.value(r, QStringLiteral("formaplid")).toInt();
        QString fpName;
        if (lookups.paymentFormName) {
            fpName = lookups.paymentFormName(fpId);
        } else {
            int typ = 0;
            QString indPlat;
            db::FormaPlTypNazwa(db, fpId, typ, fpName, indPlat);
        }
        const QVariant kwota = vtDane.value(r, QStringLiteral("kwota"));
        SqlQuery ins(db, QStringLiteral(
            "INSERT INTO fploperacje (id, tabledok, dokid, doktype, doknumer, formaplid, formaplnazwa, formapltermin, "
            "formaplkwota, formaplversion, data, datadok, uzytkownikid, uzytkowniknazwa, stanowiskoid) "
            "VALUES (0, 115, :dokid, :doktype, :doknumer, :formaplid, :formaplnazwa, :formapltermin, "
            "CAST(:formaplkwota AS numeric), :formaplversion, :data, :datadok, :uzytkownikid, :uzytkowniknazwa, "
            ":stanowiskoid) RETURNING id"));
        ins.bind(QStringLiteral(":dokid"), DokID);
        ins.bind(QStringLiteral(":doktype"), DokTyp);
        ins.bind(QStringLiteral(":doknumer"), nr);
        ins.bind(QStringLiteral(":formaplid"), fpId);
        ins.bind(QStringLiteral(":formaplnazwa"), fpName);
        ins.bind(QStringLiteral(":formapltermin"), vtDane.value(r, QStringLiteral("terminpl")));
        ins.bind(QStringLiteral(":formaplkwota"), kwota.isNull() ? QString() : kwota.toString());
        ins.bind(QStringLiteral(":formaplversion"), vtDane.rows.at(r).isEmpty() ? QVariant() : vtDane.rows.at(r).last());
        ins.bind(QStringLiteral(":data"), now);
        ins.bind(QStringLiteral(":datadok"), dataDok);
        ins.bind(QStringLiteral(":uzytkownikid"), userId);
        ins.bind(QStringLiteral(":uzytkowniknazwa"), userName);
        ins.bind(QStringLiteral(":stanowiskoid"), lookups.workstation);
        if (!ins.exec())
            throw EAppDBToolsError(ins.error());
    }
}

QString TAppDBTools::GetPaymentTerminalsForWorkstations()
{
    // Paths below each workstation, in capitals, joined by "/".
    return QStringLiteral(
        "WITH RECURSIVE tree (id, keytype, workst, path, datatype, datai, datas, datal) AS ("
        " SELECT r.id, r.keytype, upper(r.name), ''::text, r.datatype, r.datai, r.datas, r.datal"
        "   FROM rejestr r"
        "  WHERE r.parentkeyid IN (SELECT w.id FROM rejestr w"
        "                           WHERE w.parentkeyid = 0 AND w.keytype = 'K' AND upper(w.name) = 'WORKSTATIONS')"
        "    AND r.keytype = 'K'"
        " UNION ALL"
        " SELECT c.id, c.keytype, t.workst, t.path || '/' || upper(c.name), c.datatype, c.datai, c.datas, c.datal"
        "   FROM rejestr c JOIN tree t ON c.parentkeyid = t.id AND t.keytype = 'K')"
        " SELECT w.workst AS workstname, w.datai AS workstid, k.datas AS paytermworkerid,"
        "        c.datal AS paytermcancelenabled, p.datal AS paytermwithoutprint, e.datal AS paytermenabled"
        "   FROM (SELECT workst, datai FROM tree WHERE keytype = 'V' AND datatype = 'I'"
        "           AND path = '/SIEC/TERMINALID') w"
        "   JOIN (SELECT workst, datas FROM tree WHERE keytype = 'V' AND datatype = 'S'"
        "           AND path = '/RESTSERVICE/PAYMENTTERMINAL/PAYMENTTERMINALWORKERID') k ON k.workst = w.workst"
        "   LEFT JOIN (SELECT workst, datal FROM tree WHERE keytype = 'V' AND datatype = 'L'"
        "           AND path = '/RESTSERVICE/PAYMENTTERMINAL/PAYMENTTERMINALCANCELLATIONENABLED') c ON c.workst = w.workst"
        "   LEFT JOIN (SELECT workst, datal FROM tree WHERE keytype = 'V' AND datatype = 'L'"
        "           AND path = '/RESTSERVICE/PAYMENTTERMINAL/PAYMENTTERMINALWITHOUTPRINTER') p ON p.workst = w.workst"
        "   LEFT JOIN (SELECT workst, datal FROM tree WHERE keytype = 'V' AND datatype = 'L'"
        "           AND path = '/RESTSERVICE/PAYMENTTERMINAL/PAYMENTTERMINALENABLED') e ON e.workst = w.workst"
        "  WHERE e.datal = 1"
        "  ORDER BY w.workst");
}

QDateTime TAppDBTools::MigratePaymentTerminalsRegistrySettings(QSqlDatabase OraSession, const Clock *clock)
{
    const QSqlDatabase db = session(OraSession);
    const QDateTime t = clockOr(clock).now();
    try {
        struct Row
        {
            QString name;
            QVariant workstId, workerId, cancel, withoutPrint, enabled;
        };
        QList<Row> rows;
        {
            SqlQuery q = run(db, GetPaymentTerminalsForWorkstations());
            while (q.next())
                rows << Row{q.text(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
        }
        if (rows.isEmpty())
            return t;
        int fpId = 0;
        QString fpName;
        GetFormaPlatnosciFromType(4, fpId, fpName, db);
        run(db, QStringLiteral("DELETE FROM paytermconfiguration"));
        for (const Row &r : rows) {
            if (r.name.compare(QStringLiteral("DSERV"), Qt::CaseInsensitive) == 0)
                continue;
            bool okWorker = false;
            const int worker = r.workerId.toString().trimmed().toInt(&okWorker);
            if (!okWorker)
                return {};
            run(db, QStringLiteral(
                    "INSERT INTO paytermconfiguration (id, active, terminalname, useterminalname, paymentmethodid, "
                    "workstationid, workerid, cancelenabled, withoutprint) VALUES (0, :active, :name, 1, :fp, "
                    ":ws, :worker, :cancel, :wp) RETURNING id"),
                {{QStringLiteral(":active"), r.enabled.toInt()},
                 {QStringLiteral(":name"), (fpName + QLatin1Char(' ') + r.name)},
                 {QStringLiteral(":fp"), fpId},
                 {QStringLiteral(":ws"), r.workstId.toInt()},
                 {QStringLiteral(":worker"), worker},
                 {QStringLiteral(":cancel"), r.cancel.toInt()},
                 {QStringLiteral(":wp"), r.withoutPrint.toInt()}});
        }
        return t;
    } catch (const std::exception &) {
        return {};
    }
}

QDateTime TAppDBTools::DeletePaymentTerminalsRegistrySettings(QSqlDatabase OraSession, const Clock *clock)
{
    const QSqlDatabase db = session(OraSession);
    auto provider = std::make_shared<FixedSession>(db);
    TRegAccess global(provider);
    global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    QDateTime last;
    for (const QString &ws : global.GetWorkstationNames()) {
        TRegAccess local(provider);
        local.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + ws, false);
        for (const char *v : {"PaymentTerminalEnabled", "PaymentTerminalCancellationEnabled",
                              "PaymentTerminalWithoutPrinter", "PaymentTerminalWorkerId"})
            local.DelValue(QString::fromLatin1(kPayTermPath), QString::fromLatin1(v));
        last = clockOr(clock).now();
    }
    return last;
}

void TAppDBTools::ReplacePaymentMethodsWithTerminals(SqlQuery &query, bool OnlyPayTerminals, int WorkstationID,
                                                     int ShowOnlyPaymentMethods)
{
    // One text for every filter: the switches are bound, 0 meaning "no filter".
    static const QString sql = QStringLiteral(
        "WITH SW AS (SELECT CAST(:onlyterminals AS integer) AS ONLYTERMINALS, "
        "CAST(:workstationid AS integer) AS WORKSTATION, CAST(:paymentmethodid AS integer) AS PAYMENTMETHOD)\n"
        "SELECT PM.* FROM (\n"
        "SELECT FP.ID, FP.AKTYWNY, FP.NAZWA, FP.TYP, FP.TYPPAR, FP.OPERATOR, FP.KODPLAT, "
        "FP.FISKALIZOWAC, FP.INDPLAT, FP.CENTRALAID, FP.DATA, 0 AS ACTIVE, 0 AS CONFIGID, "
        "0 AS PAYMENTMETHODID, 0 AS WORKSTATIONID, 0 AS WORKERID, 0 AS CANCELENABLED, "
        "0 AS WITHOUTPRINT, 0 AS USETERMINALNAME, ''::varchar AS TERMINALNAME, "
        "''::varchar AS PAYMENTMETHODNAME\n"
        "  FROM FORMPLAT FP WHERE FP.AKTYWNY = 1 AND FP.TYP <> 4\n"
        "UNION\n"
        "SELECT FP.ID, PTC.ACTIVE AS AKTYWNY, CASE WHEN PTC.USETERMINALNAME = 1 THEN "
        "PTC.TERMINALNAME ELSE FP.NAZWA END AS NAZWA, FP.TYP, FP.TYPPAR, FP.OPERATOR, "
        "FP.KODPLAT, FP.FISKALIZOWAC, FP.INDPLAT, FP.CENTRALAID, FP.DATA, PTC.ACTIVE, "
        "PTC.ID AS CONFIGID, PTC.PAYMENTMETHODID, PTC.WORKSTATIONID, PTC.WORKERID, "
        "PTC.CANCELENABLED, PTC.WITHOUTPRINT, PTC.USETERMINALNAME, "
        "PTC.TERMINALNAME::varchar, FP.NAZWA::varchar AS PAYMENTMETHODNAME\n"
        "  FROM PAYTERMCONFIGURATION PTC LEFT JOIN FORMPLAT FP ON FP.ID = PTC.PAYMENTMETHODID\n"
        " WHERE PTC.ACTIVE = 1 AND FP.TYP = 4\n"
        ") PM CROSS JOIN SW\n"
        " WHERE (SW.ONLYTERMINALS = 0 OR PM.TYP = 4)\n"
        "   AND (SW.WORKSTATION = 0 OR PM.WORKSTATIONID = 0 OR PM.WORKSTATIONID = SW.WORKSTATION)\n"
        "   AND (SW.PAYMENTMETHOD = 0 OR PM.ID = SW.PAYMENTMETHOD)\n"
        " ORDER BY PM.NAZWA ASC, PM.TYP ASC");
    query.prepare(sql);
    query.bind(QStringLiteral(":onlyterminals"), OnlyPayTerminals ? 1 : 0);
    query.bind(QStringLiteral(":workstationid"), WorkstationID);
    query.bind(QStringLiteral(":paymentmethodid"), ShowOnlyPaymentMethods);
}

} // namespace vask::db
