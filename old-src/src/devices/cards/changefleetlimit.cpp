#include "devices/cards/changefleetlimit.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/devicejson.h"

namespace vask::devices {

const json::Description<TChangeLimitBody> &jsonDescription(const TChangeLimitBody *)
{
    static const json::Description<TChangeLimitBody> d("TChangeLimitBody", {
        VASK_JSON_FIELD(TChangeLimitBody, ContractorId),
        VASK_JSON_FIELD(TChangeLimitBody, Amount),
        VASK_JSON_FIELD(TChangeLimitBody, Description),
        VASK_JSON_FIELD(TChangeLimitBody, StationId),
    });
    return d;
}

QByteArray ChangeLimitJson(const TChangeLimitBody &body)
{
    return json::toJson(body);
}

TChangeFleetLimit::TChangeFleetLimit(const QSqlDatabase &session, TRegAccess *global)
    : m_db(session), m_global(global ? global : GlobalRegAccess())
{
}

void TChangeFleetLimit::Log(const QString &text)
{
    WriteLogMode(QStringLiteral("ChangeLimit.log"), text, 0, 21);
}

void TChangeFleetLimit::ChangeLimit(qint32 CustomerId, Currency Amount, const QString &Description)
{
    if (!m_global || !m_global->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral(" KorektaWzFlota"), false))
        return;
    TChangeLimitBody body;
    body.Amount = Amount;
    body.Description = Description;
    QByteArray tekst;
    try {
        body.StationId = m_global->ReadInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 0);
        db::SqlQuery k(m_db, QStringLiteral("select CentralaID from Kontrahent where ID = :ID"));
        k.bind(QStringLiteral(":ID"), CustomerId);
        k.run();
        body.ContractorId = k.next() ? qint32(k.integer(QStringLiteral("CentralaID"))) : 0;
        tekst = ChangeLimitJson(body);
        db::SqlQuery q(m_db, QStringLiteral("insert into SYNC_QUEUE (ID, TYPE, VALUE, CREATION_DATE) "
                                            "values (0, 3, :VALUE, localtimestamp)"));
        q.bind(QStringLiteral(":VALUE"), QVariant(tekst));
        q.run();
    } catch (const std::exception &e) {
        if (tekst.isEmpty())
            tekst = ChangeLimitJson(body);
        Log(QStringLiteral("[ERROR] ChangeFleetLimit.AddToQueue. aMessage: ") + QString::fromUtf8(e.what())
            + QStringLiteral(" ChangeLimit: ") + QString::fromUtf8(tekst));
        throw;
    }
}

} // namespace vask::devices
