#pragma once

// The queries of the fuel stock corrections and their save, on one session.
// Quantities are hundredths of a litre, as Currency.

#include "core/util/currency.h"
#include "db/records/odapozmag.h"
#include "db/sql/dberror.h"
#include "db/sql/statementcache.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>

namespace vask::fuel {

class TdmKorekty
{
public:
    explicit TdmKorekty(const QSqlDatabase &session);

    QSqlDatabase Session() const { return m_db; }

    // The batches with stock of the fuel in the warehouse, oldest first:
    // the issue takes them in this order.
    QList<db::TRecPozMag> GetPozMag(qint32 PozTowID, qint32 MagazynID);
    // The size of the goods' unit relation, 0 when it has none.
    qint32 GetWielkoscMiaryzal(qint32 PozTowID);
    // Row locks of every batch with stock of the goods, without waiting:
    // no error, or the server's (55P03 busy, 40P01 deadlock, ...). Inside the
    // caller's transaction, a failure rolls back to the statement's savepoint.
    db::DbError PozTowForUpdate(const QList<qint32> &PozTowIDs);
    // Fuellings not settled yet of the fuel over the tanks of the warehouse.
    Currency SumaPaliwaWTankowaniach(qint32 PaliwoID, qint32 MagazynID);

    // The re-booking of stock between articles (the warehouse's): a barcode
    // moved to another article, and whether any of the articles has stock.
    void UpdateKodKresk(qint32 KodKreskID, qint32 PozTowID);
    bool CheckPozTow(const QList<qint32> &PozTowIDs);
    // Whether rows of both articles exist with one goods group / one sale unit.
    bool TaSamaGrupa(qint32 ZrodloID, qint32 CelID);
    bool TaSamaJednostka(qint32 ZrodloID, qint32 CelID);
    // Whether every batch with stock of the article is priced as the article;
    // 'cena' the first such batch's price in hundredths (0 without batches).
    bool CenaZgodna(qint32 PozTowID, qint32 &cena);

    db::StatementCache &Zapytania() { return m_zapytania; }

private:
    QSqlDatabase m_db;
    db::StatementCache m_zapytania;
};

} // namespace vask::fuel
