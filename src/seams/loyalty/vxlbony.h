#pragma once

// The fuel vouchers (VXLBONY) as other modules see them: a voucher's status
// read and changed. The voucher module fills it; the database form below
// works on the caller's session and joins its transaction.

#include <QSqlDatabase>
#include <QtGlobal>

namespace vask::loyalty {

namespace StatusBonu {
inline constexpr qint32 Brak = -2;       // no such voucher, or it could not be read
inline constexpr qint32 Anulowany = -1;
inline constexpr qint32 Zablokowany = 0;
inline constexpr qint32 Aktywny = 1;
inline constexpr qint32 Uzyty = 2;
} // namespace StatusBonu

class TdmVxlBony
{
public:
    virtual ~TdmVxlBony() = default;
    virtual qint32 GetStatusBonu(qint32 BonID) = 0;
    // False when the voucher is not there; database errors raise.
    virtual bool ZmienStatusBonu(qint32 BonID, qint32 Status) = 0;
};

// Over the table on 'session'. A change is written inside the caller's open
// transaction and never commits it, so a rolled-back document leaves the
// voucher as it was.
class TdmVxlBonyDB : public TdmVxlBony
{
public:
    explicit TdmVxlBonyDB(QSqlDatabase session) : m_db(std::move(session)) {}
    qint32 GetStatusBonu(qint32 BonID) override;
    bool ZmienStatusBonu(qint32 BonID, qint32 Status) override;

private:
    QSqlDatabase m_db;
};

} // namespace vask::loyalty
