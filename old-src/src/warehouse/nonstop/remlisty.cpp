/*
 * Shows stored states as words and writes an edited file state back to the database. Only the
 * display role is changed, so setData can still read the raw ID, and flags decides which cells
 * setData accepts.
 */
#include "warehouse/nonstop/remlisty.h"

#include "db/sql/sqlquery.h"

namespace vask::warehouse {

TRemLista::TRemLista(Rodzaj rodzaj, QObject *parent) : TVxlQuery(parent), m_rodzaj(rodzaj)
{
}

QVariant TRemLista::data(const QModelIndex &index, int role) const
{
    const QVariant value = TVxlQuery::data(index, role);
    if (role != Qt::DisplayRole || !index.isValid())
        return value;
    if (index.column() == fieldIndex(QStringLiteral("stan"))) {
        // A null state is not 1, so it shows as "Zamknięty" or "Użyty", depending on the kind of
        // list.
        const bool pierwszy = !value.isNull() && value.toInt() == 1;
        if (m_rodzaj == Remanenty)
            return pierwszy ? QStringLiteral("Otwarty") : QStringLiteral("Zamknięty");
        return pierwszy ? QStringLiteral("Nowy") : QStringLiteral("Użyty");
    }
    if (m_rodzaj == Remanenty && index.column() == fieldIndex(QStringLiteral("grupanazwa"))
        && value.toString().isEmpty())
        return QStringLiteral("Wszystkie grupy");
    return value;
}

Qt::ItemFlags TRemLista::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = TVxlQuery::flags(index);
    if (m_rodzaj == PlikiPoczekalni && index.isValid() && index.column() == fieldIndex(QStringLiteral("stan")))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TRemLista::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int kolumnaID = fieldIndex(QStringLiteral("id"));
    if (kolumnaID < 0)
        return false;
    // The ID is taken before the list is reopened, because the row number may mean another file
    // afterwards. The parameter hides the index() method, hence this->.
    const QVariant id = TVxlQuery::data(this->index(index.row(), kolumnaID), Qt::EditRole);
    db::SqlQuery q(Session(), QStringLiteral("update rempliknagl set stan = :STAN where id = :ID"));
    q.bind(QStringLiteral(":STAN"), value.toInt());
    q.bind(QStringLiteral(":ID"), id.toInt());
    if (!q.exec()) {
        m_blad = q.error();
        return false;
    }
    // The update has already run at this point, so false from here means only that the list could
    // not be reopened.
    if (!Open()) {
        m_blad = lastDbError();
        return false;
    }
    Locate(QStringLiteral("id"), id, {});
    return true;
}

} // namespace vask::warehouse
