#pragma once

// The daily report's (D5) catalogue: fixed statements over the day's
// transactions (TRANSAKCJE), readings, cash documents and report tables,
// each opened by its component name with bound parameters, plus the
// database routines that build, store and delete a report. Every period is
// (pDataOd, pDataDo]: a row dated at the start reading belongs to the report
// before. Type codes with a K suffix (and K2, the correction of K1) count
// negative; "set difference" is EXCEPT of whole rows, "set union" UNION.

#include "db/sql/sqlquery.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace vask::dailyreport {

class TdmZELTOExD5
{
public:
    explicit TdmZELTOExD5(QSqlDatabase db);
    ~TdmZELTOExD5();
    TdmZELTOExD5(const TdmZELTOExD5 &) = delete;
    TdmZELTOExD5 &operator=(const TdmZELTOExD5 &) = delete;

    // Every component's statement moves to 'db' (open ones are closed).
    void SetOraSession(QSqlDatabase db);
    QSqlDatabase Session() const { return m_db; }

    // The names of the catalogue's components, and one's fixed statement
    // (empty for an unknown name). Parameters are named ":pDataOd" etc.
    static QStringList Komponenty();
    static QString Sql(const QString &komponent);
    // The statement's parameter names, without the colon.
    static QStringList Parametry(const QString &komponent);

    // Runs a component with the given values bound by parameter name (a
    // missing one is bound as null); raises db::DbException on an error and
    // std::invalid_argument for an unknown name. The query stays open until
    // CloseAllQuery.
    db::SqlQuery &Otworz(const QString &komponent, const QVariantMap &params = {});

    // CREATED5.CREATERAPD5: the new report's id, 0 when none was made.
    qint32 spCreateD5(qint32 NODCZYTYODID, qint32 NODCZYTYDOID, qint32 NTYPRAP, const QString &VNUMER,
                      qint32 NROWNAJSTAN, qint32 NZERUJNAR, qint32 NZAPISZSTANYKASOWE);
    void spZapiszStany(qint32 VRAPID);
    void spDelD5(qint32 VRAPID);

    // Closes every open component; errors are ignored.
    void CloseAllQuery();

private:
    QSqlDatabase m_db;
    std::vector<std::unique_ptr<db::SqlQuery>> m_open;
};

} // namespace vask::dailyreport
