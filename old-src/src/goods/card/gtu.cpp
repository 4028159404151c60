/*
 * Loads and stores the group flags of an item as one row of table gtu, keyed by poztowid. The
 * column list, the update's set list and the parameter names all count from 1 to LiczbaGrupGTU,
 * while the GTU array counts from 0, so array index i always belongs to column i + 1. ZapiszGTU
 * replaces the whole set of flags, whereas ZmienGTU reads each item first and writes back the
 * merged result.
 */
#include "goods/card/gtu.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::goods {

namespace {

// Gives "gtu1, gtu2, ..., gtu13". ReadGTU takes its results by position and the insert lists its
// values in this order, so the order must stay ascending.
QString kolumny()
{
    QStringList out;
    for (int i = 1; i <= LiczbaGrupGTU; ++i)
        out << QStringLiteral("gtu%1").arg(i);
    return out.join(QStringLiteral(", "));
}

} // namespace

const QStringList &TekstyGTU()
{
    static const QStringList texts{
        QStringLiteral("GTU_1 Napoje alkoholowe"),
        QStringLiteral("GTU_2 Paliwa"),
        QStringLiteral("GTU_3 Oleje opałowe i smarowe"),
        QStringLiteral("GTU_4 Wyroby tytoniowe"),
        QStringLiteral("GTU_5 Odpady"),
        QStringLiteral("GTU_6 Urządzenia elektroniczne"),
        QStringLiteral("GTU_7 Pojazdy i części samochodowe"),
        QStringLiteral("GTU_8 Metale szlachetne i nieszlachetne"),
        QStringLiteral("GTU_9 Leki, wyroby medyczne"),
        QStringLiteral("GTU_10 Budynki budowle grunty"),
        QStringLiteral("GTU_11 Gazy cieplarniane"),
        QStringLiteral("GTU_12 Usługi niematerialne"),
        QStringLiteral("GTU_13 Usługi transportowe i gospodarki magazynowej"),
    };
    return texts;
}

void TGTU::ReadGTU()
{
    db::SqlQuery q(m_db, QStringLiteral("select ") + kolumny() + QStringLiteral(" from gtu where poztowid = :id"));
    q.bind(QStringLiteral(":id"), PozTowID);
    q.run();
    if (!q.next())
        return;
    for (int i = 0; i < LiczbaGrupGTU; ++i)
        GTU[size_t(i)] = qint32(q.integer(i));
}

void TGTU::WriteGTU()
{
    QStringList sets, params;
    for (int i = 1; i <= LiczbaGrupGTU; ++i) {
        sets << QStringLiteral("gtu%1 = :g%1").arg(i);
        params << QStringLiteral(":g%1").arg(i);
    }
    // Update and insert use the same parameter names, so one lambda serves both: index 0 is bound
    // to :g1, index 12 to :g13.
    auto bindAll = [this](db::SqlQuery &q) {
        q.bind(QStringLiteral(":id"), PozTowID);
        for (int i = 0; i < LiczbaGrupGTU; ++i)
            q.bind(QStringLiteral(":g%1").arg(i + 1), GTU[size_t(i)]);
    };
    db::SqlQuery upd(m_db, QStringLiteral("update gtu set ") + sets.join(QStringLiteral(", "))
                               + QStringLiteral(" where poztowid = :id"));
    bindAll(upd);
    upd.run();
    if (upd.numRowsAffected() > 0)
        return;
    db::SqlQuery ins(m_db, QStringLiteral("insert into gtu (poztowid, ") + kolumny() + QStringLiteral(") values (:id, ")
                               + params.join(QStringLiteral(", ")) + QStringLiteral(")"));
    bindAll(ins);
    ins.run();
}

void ZapiszGTU(QSqlDatabase session, qint32 pozTowId, const std::array<bool, LiczbaGrupGTU> &zaznaczone)
{
    TGTU g(std::move(session));
    g.PozTowID = pozTowId;
    for (int i = 0; i < LiczbaGrupGTU; ++i)
        g.GTU[size_t(i)] = zaznaczone[size_t(i)] ? 1 : 0;
    g.WriteGTU();
}

void ZmienGTU(QSqlDatabase session, const QList<qint32> &pozTowIds, const std::array<bool, LiczbaGrupGTU> &zaznaczone,
              bool dodaj)
{
    for (qint32 id : pozTowIds) {
        // A fresh object for each item starts with all groups at 0, so an item without a row does
        // not inherit the flags of the item before it.
        TGTU g(session);
        g.PozTowID = id;
        g.ReadGTU();
        for (int i = 0; i < LiczbaGrupGTU; ++i)
            if (zaznaczone[size_t(i)])
                g.GTU[size_t(i)] = dodaj ? 1 : 0;
        g.WriteGTU();
    }
}

} // namespace vask::goods
