/*
 * Prints one order by passing its ID as the template's single parameter; without a printer setup
 * the printer name is left empty.
 */
#include "purchases/orders/wydrukzamowienia.h"

#include "print/vorbenk.h"
#include "printouts/zamd.h"

namespace vask::purchases {

int DrukujZamowienie(qint32 zamowienieId)
{
    TTemplatePrinter *p = TemplatePrinter();
    if (!p)
        return -2;
    qint32 id = zamowienieId;
    const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    return p->WinPrint(printouts::WydrukZamD, &id, 1, drukarka, QStringLiteral("Zamówienie"));
}

} // namespace vask::purchases
