/*
 * Each print function packs the key of one document into a small local record and passes its
 * address to the shared template printer with a count of 1. The template id and the record type
 * form a pair, so neither can be changed alone.
 */
#include "corrections/ui/zwrotpardruk.h"

#include "goods/card/dmedpoztow.h"
#include "print/printers.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "tills/walutadok/dmgetwaluta4dok.h"

namespace vask::corrections {

namespace {

QString drukarkaRaportow()
{
    // Without a printer setup the name is empty, and the callers still pass it on to WinPrint.
    return PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
}

} // namespace

int DrukujZwrotParagonu(qint32 DokID)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return 0;
    sales::TDokRozchShortRec rec{DokID, 0};
    return tp->WinPrint(kWydrukZwrotuParagonu, &rec, 1, drukarkaRaportow(), QStringLiteral("Zwrot"));
}

int DrukujParagon(qint32 NrTrans, qint32 Wlasciciel)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return 0;
    goods::TParamWydrukuDok rec{NrTrans, Wlasciciel, 0};
    return tp->WinPrint(kWydrukParagonu, &rec, 1, drukarkaRaportow(), QStringLiteral("Par"));
}

int DrukujPotwWalutParagonu(const QSqlDatabase &db, qint32 Numer)
{
    TTemplatePrinter *tp = TemplatePrinter();
    // The printer is tested first, so the payment query runs only when there is something to print
    // with.
    if (!tp || !cash::ZaplaconoWaluta4Dok(Numer, 104, db))
        return 0;
    // The record the currency side's template reads, on the main session.
    cash::TPotwZaplWalutRec rec{Numer, 104};
    TVaskPrinters *p = VaskPrinters();
    return tp->WinPrint(cash::WydrukPotwZaplWalut, &rec, 1, p ? p->SalePrinterName() : QString(),
                        QStringLiteral("PotwPrzyjWalut"));
}

} // namespace vask::corrections
