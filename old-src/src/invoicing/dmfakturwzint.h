#pragma once

// Shared by the units of the collective-invoice module only.

#include "invoicing/dmfakturwz.h"

#include "db/records/odaformplat.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

#include <QLoggingCategory>
#include <QVariantMap>

#include <optional>

namespace vask::invoicing {

Q_DECLARE_LOGGING_CATEGORY(lcFakturWZ)

namespace fakturwz {

void run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds);
// The invoice's first payment row (table code 18, lowest ID); none without one.
std::optional<db::TRecFplDok> pierwszaFormaPl(const QSqlDatabase &db, qint32 fakturaID);
QString sqlPoKor(const QString &ndr);
TWZPozWiersz czytajPozWZ(const db::SqlQuery &q);
TWZWiersz czytajWZ(const db::SqlQuery &q);

} // namespace fakturwz

// Which fixed fragment of each query is switched on.
struct TdmFakturWZ::Makra
{
    // quWZ
    bool wzNieFlotowe = false;
    bool wzNieUTADKV = false;
    bool wzGotowka = false;
    bool wzKredyt = false;
    bool wzDostep = false;
    bool wzOrderNumerRej = false;
    // quFakWZ
    bool fakWZOrderNumerRej = false;
    // quKontrahWZPoz
    bool kpNieFlotowe = false;
    bool kpGotowka = false;
    bool kpKredyt = true;
    bool kpDostep = false;
    // oqTypyWZ
    bool tNieUTADKV = false;
    bool tNieWZKredyt = false;
    bool tNieFlotowe = false;
    // quFormPlat
    bool fpNotGotowka = false;

    static QList<qint32> typy(const QSqlDatabase &db, const QString &sql, qint32 kontrahID);
};

} // namespace vask::invoicing
