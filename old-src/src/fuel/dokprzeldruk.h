#pragma once

// Printout 70 "DokPrzel": one transfer document of a dispenser transaction,
// from its PRZESDYSTR row; the template is built in, a station's file of the
// same name replaces it.

#include <QSqlDatabase>
#include <QString>

namespace vask {
class TTemplatePrinter;
}

namespace vask::fuel {

struct TDokPrzelParams
{
    qint32 ID = 0;
    QSqlDatabase Sesja;
};

void RegisterWydrukDokPrzel();
// On 'printer' (the program's when null; nothing without one): 0 when
// printed, else the printer's error number.
int DrukujDokPrzelania(qint32 id, const QSqlDatabase &db, const QString &drukarka, TTemplatePrinter *printer = nullptr);

} // namespace vask::fuel
