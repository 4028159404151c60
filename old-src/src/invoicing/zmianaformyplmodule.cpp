// The payment-form change as the program runs it: the dialog installed with
// the documents' titles, and the head-office exchange's ERP client behind the
// cash desk's notice of a changed payment form.
#include "tills/payments/dmpaymentchange.h"
#include "tills/payments/ui/fedformyplat.h"
#include "core/ui/moduleregistration.h"
#include "seams/headoffice/veritumwssupport.h"
#include "sales/doctexts.h"

namespace vask::invoicing {

ModuleRegistration ZmianaFormyPlModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) {
        cash::TEdFormyPlatHost host;
        host.TytulDokumentu = [](quint16 kind, const QDateTime &date) { return sales::TytulDokumentu(kind, date); };
        cash::InstallEdFormyPlat(host);
        cash::SetZmianaFormyPlERP(
            [](qint32 DokID, qint32 TypDok, qint32 TerminPl, qint32 NaKarteID, qint32 FormaPlID) {
                headoffice::CreateVeritumWSSupport(QSqlDatabase())
                    ->ZmianaFormyPl(DokID, TypDok, TerminPl, NaKarteID, FormaPlID);
            });
    };
    m.done = [] {
        cash::SetEdFormyPlatFabryka({});
        cash::SetZmianaFormyPlERP({});
    };
    return m;
}

} // namespace vask::invoicing
