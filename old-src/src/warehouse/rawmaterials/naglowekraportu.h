#pragma once

// What the raw-material reports' printouts share: the session they read
// (the main one unless the record brings its own), their clock, and the
// header texts of the station's operator and the place and date of issue.

#include "contractors/sellerblocks.h"
#include "core/util/clock.h"
#include "db/session/mainodac.h"

#include <QSqlDatabase>

namespace vask::warehouse {

inline QSqlDatabase SesjaRaportu(const QSqlDatabase &sesja)
{
    if (sesja.isValid())
        return sesja;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

inline const Clock &ZegarRaportu(const Clock *zegar)
{
    return zegar ? *zegar : systemClock();
}

// "Kutno: 19.12.2026".
inline QString MiejsceIDataRaportu(const QDateTime &teraz)
{
    return contractors::MiastoWystawienia() + QStringLiteral(": ") + teraz.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace vask::warehouse
