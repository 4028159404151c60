/*
 * Builds the Polish message for a layout that is not available; a code without a case of its own,
 * such as 9 or 45, gets the general name of the report.
 */
#include "dailyreport/drukrapd5.h"

namespace vask::dailyreport {

QString TekstBrakuWydruku(quint16 szablon)
{
    QString co;
    switch (szablon) {
    case kWydrukD5NaFisk:
        co = QStringLiteral("Wydruk raportu D5 na drukarce fiskalnej");
        break;
    case kWydrukBilRozch:
        co = QStringLiteral("Wydruk bilansu rozchodów");
        break;
    case kWydrukFiskD5:
        co = QStringLiteral("Wydruk części fiskalnej raportu D5");
        break;
    default:
        co = QStringLiteral("Wydruk raportu D5");
        break;
    }
    return co + QStringLiteral(" nie jest dostępny w tej wersji programu.");
}

} // namespace vask::dailyreport
