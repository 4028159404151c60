// The customers' cards.
#include "cash/receivables/ui/wybkontrahcash.h"
#include "contractors/ui/fodbiorcy.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"

namespace vask::contractors {

ModuleRegistration CardsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterKartyOdbiorcowOpeners(s.openers);
        // The picker of the receivables and payables windows.
        cash::SetWybierzKontrahentaCash([](QWidget *parent, const QSqlDatabase &db, int rodzKontr)
                                            -> std::optional<qint32> {
            TFWybKontrah w(parent, db);
            w.SetRodzKontr(rodzKontr, 0, false);
            if (w.exec() != QDialog::Accepted)
                return std::nullopt;
            return w.KontrahID();
        });
    };
    return m;
}

} // namespace vask::contractors
