#include "invoicing/ui/fakturwzokna.h"

#include "contractors/ui/fwybkontrah.h"
#include "invoicing/ui/invoiceksefprintout.h"
#include "print/printers.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/parfak.h"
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
    // Each template reads the record its printout takes: 188 its receipts'
    // record, the short-record templates (the delivery-note list) the
    // document and its table set, the rest the issue-document parameters.
    // The invoices of this module are the station's.
    if (szablon == sales::WydrukParFak) {
        sales::TParametryParFak paragony{dokID, m_session, nullptr};
        return tp->WinPrint(szablon, &paragony, kopie, drukarkaSprzedazy(), tytul);
    }
    if (sales::CzyWzorzecKrotki(szablon)) {
        sales::TDokRozchShortRec krotki{dokID, 0};
        return tp->WinPrint(szablon, &krotki, kopie, drukarkaSprzedazy(), tytul);
    }
    sales::TPTDRozchParams parametry;
    parametry.DokID = dokID;
    return tp->WinPrint(szablon, &parametry, kopie, drukarkaSprzedazy(), tytul);
}

QString TFakturWZDrukarka::PowodBledu() const
{
    const TTemplatePrinter *tp = TemplatePrinter();
    return tp ? tp->LastError() : QString();
}

bool TFakturWZDrukarka::DrukujKsef(qint32 dokID, QString &blad)
{
    TInvoiceKsefPrintout wydruk(m_session);
    return wydruk.PrintInvoice(dokID, drukarkaSprzedazy(), blad);
}

} // namespace vask::invoicing
