#pragma once

// What the receipt editor asks of a goods item while it confirms.

#include <QSqlDatabase>
#include <QString>

namespace vask::purchases {

class TdmDostNieZamSupport
{
public:
    explicit TdmDostNieZamSupport(const QSqlDatabase &session) : m_db(session) {}

    // The item may not be received into stock (bit 128 of its option value's
    // low byte); a missing item is not blocked.
    bool IsPrzycjecieZablokowane(qint32 pozTowID);
    QString GetPozTowNazwa(qint32 pozTowID);

private:
    QSqlDatabase m_db;
};

} // namespace vask::purchases
