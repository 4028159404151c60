/*
 * Gathers what the stock reports have in common: header fields, the stock window, movement queries
 * and their read transaction. OknoStanu finds the newest snapshot at or before a moment and Zwiaz
 * binds it, so that a statement can add the later movements to it. UruchomRuch binds and runs a
 * movement query over a period.
 */
#include "reports/stock/bilanswspolne.h"

#include "core/settings/regaccess.h"
#include "tills/ekasa.h"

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
    case 99: return pola.Pole(nr).value_or(QString());
    default: return std::nullopt;
    }
}

TOknoStanu OknoStanu(const QSqlDatabase &db, bool surowce, const QDateTime &t)
{
    TOknoStanu o;
    // Without a snapshot the window opens at 1994-12-31 23:59:59.999, so the strict > in the
    // statements still takes a movement stamped 1995-01-01 00:00.
    o.Od = QDateTime(QDate(1995, 1, 1), QTime(0, 0)).addMSecs(-1);
    db::SqlQuery q(db, surowce ? QStringLiteral("select s.id, s.data from barnaglstany s where s.data <= :Data"
                                                " order by s.data desc, s.id desc limit 1")
                               : QStringLiteral("select s.id, s.data from nagstanmag s where s.data <= :Data"
                                                " order by s.data desc, s.id desc limit 1"));
    q.bind(QStringLiteral(":Data"), t);
    q.run();
    if (q.next()) {
        o.NaglID = qint32(q.integer(QStringLiteral("id")));
        o.Od = q.dateTime(QStringLiteral("data"));
    }
    return o;
}

void TOknoStanu::Zwiaz(db::SqlQuery &q, const QDateTime &t) const
{
    q.bind(QStringLiteral(":Data"), t).bind(QStringLiteral(":Od"), Od);
    // A null :NaglID equals no row, so the snapshot adds nothing and the movements alone make the
    // stock.
    if (NaglID)
        q.bind(QStringLiteral(":NaglID"), *NaglID);
    else
        q.bindNull(QStringLiteral(":NaglID"), QMetaType(QMetaType::Int));
}

void UruchomRuch(db::SqlQuery &q, const TZapytanieRuchu &z, const QDateTime &od, const QDateTime &do_, int typDok)
{
    q.bind(QStringLiteral(":DataOd"), od).bind(QStringLiteral(":DataDo"), do_);
    // The caller's typDok wins over the row's own. With both 0 the name stays unbound, so the text
    // must not hold it.
    if (z.typDok || typDok)
        q.bind(QStringLiteral(":TypDok"), typDok ? typDok : z.typDok);
    if (z.typTrans)
        q.bind(QStringLiteral(":TypTransakcji"), z.typTrans);
    if (z.gotowka)
        q.bind(QStringLiteral(":sdWZGotowka"), cash::sdWZGotowka);
    q.run();
}

void OdczytJednejChwili(const QSqlDatabase &db, std::optional<db::Transaction> &tx)
{
    // An own transaction from an earlier read ends first; otherwise inTransaction would take it
    // for the caller's and keep its old view of the data.
    tx.reset();
    if (db::inTransaction(db))
        return;
    tx.emplace(db::Transaction::begin(db));
    // The isolation level has to be set before the transaction's first query.
    db::SqlQuery(db).run(QStringLiteral("set transaction isolation level repeatable read, read only"));
}

} // namespace vask::reports
