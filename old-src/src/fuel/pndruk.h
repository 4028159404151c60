#pragma once

// Printout 185 "PN": the receipt document of the fuel stock corrections and
// transfers, from its NAGLDOKPRZYCH row and lines; the template is built
// in, a station's file of the same name replaces it.

#include <QSqlDatabase>

namespace vask::fuel {

struct TWydrukPNParams
{
    qint32 ID = 0;
    QSqlDatabase Sesja;
};

void RegisterWydrukPN();

} // namespace vask::fuel
