#pragma once

// Shared by the units of the collective-invoice module only.

#include "invoicing/dmfakturwz.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

#include <QVariantMap>

namespace vask::invoicing {

namespace fakturwz {

void run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds);
Currency grosze(qint64 v);
QVariant doKolumny(Currency c);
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
