#include "invoicing/ui/fakturwzokna.h"

#include "contractors/ui/fwybkontrah.h"
#include "invoicing/ui/invoiceksefprintout.h"
#include "print/printers.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/ui/fselwz.h"

namespace vask::invoicing {

namespace {

QString drukarkaSprzedazy()
{
    TVaskPrinters *p = VaskPrinters();
    return p ? p->SalePrinterName() : QString();
}

} // namespace

qint32 TFakturWZOkna::WybierzKontrahenta()
{
    contractors::TFWybKontrah picker(m_parent, m_session);
    picker.SetKontrahenciDoFakturowania(true);
    if (picker.exec() != QDialog::Accepted)
        return 0;
    return picker.KontrahID();
}

int TFakturWZOkna::WybierzTypWZ()
{
    sales::TFSelWZ dlg(m_parent);
    if (dlg.exec() != QDialog::Accepted)
        return -1;
    return dlg.Wybor();
}

int TFakturWZDrukarka::DrukujSzablon(quint16 szablon, qint32 dokID, int kopie, const QString &tytul)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return -1;
    if (sales::CzyWzorzecPTDRozch(szablon)) {
        sales::TPTDRozchParams parametry;
        parametry.DokID = dokID;
        return tp->WinPrint(szablon, &parametry, kopie, drukarkaSprzedazy(), tytul);
    }
    qint32 rekord = dokID;
    return tp->WinPrint(szablon, &rekord, kopie, drukarkaSprzedazy(), tytul);
}

bool TFakturWZDrukarka::DrukujKsef(qint32 dokID, QString &blad)
{
    TInvoiceKsefPrintout wydruk(m_session);
    return wydruk.PrintInvoice(dokID, drukarkaSprzedazy(), blad);
}

} // namespace vask::invoicing
