#pragma once

// The fuel vouchers VXLBONY: one row per voucher with its code, value,
// state and the marks of who issued it and who took it.

#include "core/util/currency.h"
#include "db/records/recordfamily.h"

#include <QDateTime>
#include <QString>

namespace vask::db {

struct TRecVxlBony
{
    qint32 BONYID = 0;
    qint32 NUMER = 0;
    QString KODBONU{};
    QString KODKRESK{};
    Currency KWOTA{};
    Currency KWOTA_UZYTA{};
    qint32 STATUS = 0;
    QDateTime DATAWYDANIA{};
    QDateTime DATAWAZNYDO{};
    QDateTime DATAUZYCIA{};
    qint32 WYDANYPRZEZAPP = 0;
    qint32 WYDANYPRZEZTAGID = 0;
    qint32 WYDANYPRZEZSTANOWISKOID = 0;
    qint32 WYDANYPRZEZUSERID = 0;
    qint32 UZYTYWAPP = 0;
    qint32 UZYTYWTAGID = 0;
    qint32 UZYTYWSTANOWISKOID = 0;
    qint32 UZYTYUSERID = 0;
    qint32 UZYTYDLANUMERTRANS = 0;
};

const TableDesc<TRecVxlBony> &VxlBonyDesc();

} // namespace vask::db
