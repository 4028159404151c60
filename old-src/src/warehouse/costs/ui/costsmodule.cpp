// The cost documents join the program: their register behind its action.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "warehouse/costs/ui/fdokkoszt.h"

namespace vask::warehouse {

ModuleRegistration CostsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        // The handle is copied because the opener may be called after install has returned, when
        // 's' need not exist any more.
        const QSqlDatabase db = s.db;
        s.openers.Register(QStringLiteral("acDokKosztowe"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                try {
                    // The constructor throws EDokKoszt when the database lacks a needed object;
                    // the text is shown and null returned, so no window opens.
                    return new TDokKoszt(db, {}, nullptr, parent);
                } catch (const EDokKoszt &e) {
                    prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), e.text(), Prompt::Ok);
                    return nullptr;
                }
            });
        });
    };
    return m;
}

} // namespace vask::warehouse
