// The head-office exchange's ERP client behind the cash desk's notice of a
// changed payment form.
#include "cash/payments/dmpaymentchange.h"
#include "core/ui/moduleregistration.h"
#include "headoffice/veritumwssupport.h"

namespace vask::invoicing {

ModuleRegistration ErpFormyPlModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) {
        cash::SetZmianaFormyPlERP(
            [](qint32 DokID, qint32 TypDok, qint32 TerminPl, qint32 NaKarteID, qint32 FormaPlID) {
                headoffice::CreateVeritumWSSupport(QSqlDatabase())
                    ->ZmianaFormyPl(DokID, TypDok, TerminPl, NaKarteID, FormaPlID);
            });
    };
    m.done = [] { cash::SetZmianaFormyPlERP({}); };
    return m;
}

} // namespace vask::invoicing
