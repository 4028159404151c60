#include "headoffice/newscent.h"

#include "db/sql/sqlquery.h"

#include <algorithm>

namespace vask::headoffice {

bool TNewsCent::Odswiez()
{
    m_rows.clear();
    db::SqlQuery q(m_db, QStringLiteral("select wiadomoscid, datamodyf, status, temat, wiadomosc from wiadomosci "
                                        "order by datamodyf desc, wiadomoscid desc"));
    m_ok = q.exec();
    while (m_ok && q.next())
        m_rows.push_back({qint32(q.integer(QStringLiteral("wiadomoscid"))), q.dateTime(QStringLiteral("datamodyf")),
                          qint32(q.integer(QStringLiteral("status"))), q.text(QStringLiteral("temat")),
                          q.text(QStringLiteral("wiadomosc"))});
    return m_ok;
}

QString TNewsCent::LiniaInformacji() const
{
    if (!m_ok)
        return QStringLiteral("BRAK");
    const auto nowe = std::count_if(m_rows.begin(), m_rows.end(), [](const TWiadomosc &w) { return w.Status == 0; });
    return QStringLiteral("Wiadomości: %1 ; Nieprzeczytanych: %2").arg(m_rows.size()).arg(nowe);
}

bool TNewsCent::OznaczPrzeczytana(qint32 WiadomoscID)
{
    db::SqlQuery q(m_db, QStringLiteral("update wiadomosci set status = 1 where wiadomoscid = :id"));
    q.bind(QStringLiteral(":id"), WiadomoscID);
    if (!q.exec()) {
        m_ok = false;
        return false;
    }
    return Odswiez();
}

} // namespace vask::headoffice
