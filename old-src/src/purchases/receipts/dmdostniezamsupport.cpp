/*
 * Answers two questions about a goods item by its id, each with its own query on the shared
 * connection.
 */
#include "purchases/receipts/dmdostniezamsupport.h"

#include "db/sql/sqlquery.h"
#include "purchases/receipts/dostawalogika.h"

namespace vask::purchases {

bool TdmDostNieZamSupport::IsPrzycjecieZablokowane(qint32 pozTowID)
{
    db::SqlQuery q(m_db, QStringLiteral("select opcje from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), pozTowID);
    q.run();
    // Without a row the value is not read and the answer is false.
    return q.next() && IsPrzyjecieZablokowane(q.value(QStringLiteral("opcje")).toInt());
}

QString TdmDostNieZamSupport::GetPozTowNazwa(qint32 pozTowID)
{
    db::SqlQuery q(m_db, QStringLiteral("select nazwa from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), pozTowID);
    q.run();
    // An unknown id gives an empty name.
    return q.next() ? q.text(QStringLiteral("nazwa")).trimmed() : QString();
}

} // namespace vask::purchases
