/*
 * Supplies the heading fields of the turnover reports and starts the read-only transaction their
 * fill reads in.
 */
#include "reports/stock/bilanswspolne.h"

#include "core/settings/regaccess.h"

namespace vask::reports {

std::optional<QString> PoleNaglowkaBilansu(int nr, const QDateTime &od, const QDateTime &do_, PolaWspolne &pola,
                                           const std::function<QString()> &symbolStacji)
{
    switch (nr) {
    case 5: {
        if (symbolStacji)
            return symbolStacji().toUpper();
        TRegAccess *g = GlobalRegAccess();
        return g ? g->ReadString(QStringLiteral("KELBRA"), QStringLiteral("SymbolStacji"), QString()).toUpper() : QString();
    }
    case 10: return od.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    case 20: return do_.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    case 11:
    case 13:
    // A common field without a value prints empty; none would say that the number is no heading
    // field.
    case 99: return pola.Pole(nr).value_or(QString());
    default: return std::nullopt;
    }
}

void OdczytJednejChwili(const QSqlDatabase &db, std::optional<db::Transaction> &tx)
{
    // A transaction kept from an earlier fill ends first, or the check below would find it open.
    tx.reset();
    if (db::inTransaction(db))
        return;
    tx.emplace(db::Transaction::begin(db));
    // PostgreSQL takes the isolation level only before the transaction's first query.
    db::SqlQuery(db).run(QStringLiteral("set transaction isolation level repeatable read, read only"));
}

} // namespace vask::reports
