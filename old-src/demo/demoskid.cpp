/*
 * Reads the fuel sale lines with the vehicle and odometer of their documents and passes each to
 * the export queue in order of sale time. FillDemoStation calls it after its commit, because the
 * queue would not see uncommitted rows.
 */
#include "demo/demoskid.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"
#include "headoffice/dmskidqueue.h"

namespace vask::demo {

int DemoSKIDQueue(const QSqlDatabase &db)
{
    TRegAccess reg(std::make_shared<FixedSession>(db));
    reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    // The default is false, so a station without this entry counts as switched off and the sales
    // are not even read.
    if (!reg.ReadBool(QStringLiteral("SKID"), QStringLiteral("SKIDOn"), false))
        return 0;
    // What the sales save passes for a fuel sale: the line's goods, litres
    // and unit price (both in hundredths), its time, the document's vehicle
    // and odometer.
    db::SqlQuery q(db, QStringLiteral("select p.poztowid, p.data, p.ilosc, p.cenajedn, coalesce(n.idauto, 0) as autoid, "
                                      "coalesce(n.licznikkm, 0) as licznikkm from poztrsprz p "
                                      "join poztow t on t.id = p.poztowid and t.typpoztow = 1 "
                                      "left join pozdokrozch d on d.poztransakcid = p.id "
                                      "left join nagldokrozch n on n.id = d.nagldokrozchid order by p.data, p.id"));
    // The left joins keep a fuel line that has no issue document; its vehicle and odometer are
    // then 0.
    q.run();
    headoffice::TdmSKIDQueue queue(db);
    int queued = 0;
    while (q.next()) {
        queue.AddToQueue(qint32(q.integer(QStringLiteral("poztowid"))),
                         q.currency(QStringLiteral("ilosc")).hundredthsToValue(),
                         Currency::fromHundredths(q.integer(QStringLiteral("cenajedn"))),
                         q.dateTime(QStringLiteral("data")), qint32(q.integer(QStringLiteral("autoid"))),
                         Currency::fromInt(q.integer(QStringLiteral("licznikkm"))));
        ++queued;
    }
    return queued;
}

} // namespace vask::demo
