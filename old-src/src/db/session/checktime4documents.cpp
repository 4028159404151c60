#include "db/session/checktime4documents.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"

namespace vask {

namespace {

// The newest moment of 'sql' (one timestamp column, one row); invalid when
// there is none, nullopt when the query failed.
std::optional<QDateTime> newest(const QSqlDatabase &db, const QString &sql)
{
    db::DbError error;
    const auto value = db::SqlQuery::scalar(db, sql, {}, &error);
    if (error.isError()) {
        AppendLogLine(QStringLiteral("CheckTime4Documents: ") + error.message, QStringLiteral("vask_err.log"));
        return std::nullopt;
    }
    return value ? value->toDateTime() : QDateTime();
}

bool before(const QDateTime &moment, const std::optional<QDateTime> &bound)
{
    return bound->isValid() && moment < *bound;
}

} // namespace

bool CheckTime4Documents(const QDateTime &moment, const QSqlDatabase &db, TRegAccess *globalReg)
{
    const auto report = newest(db, QStringLiteral("select max(datado) from naglrapd5 where (coalesce(stan, 0) & 2) = 0"));
    // A report's period includes its end: a document dated there would fall
    // into a report already approved.
    if (!report || (report->isValid() && moment <= *report))
        return false;
    const bool lastDocument =
        !globalReg || globalReg->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("OstatniDokument"), true);
    if (!lastDocument)
        return true;
    const auto document = newest(db, QStringLiteral("select greatest((select max(data) from nagldokrozch), "
                                                    "(select max(data) from nagldokprzych), "
                                                    "(select max(data) from nagldokkasa))"));
    return document && !before(moment, document);
}

bool CheckTime4Documents(const QDateTime &moment)
{
    if (!db::dmMainODAC)
        return false;
    return CheckTime4Documents(moment, db::dmMainODAC->GetSession(), GlobalRegAccess());
}

} // namespace vask
