// The classic stocktaking joins the program: "Inwentaryzacja" opens its one
// window on the main session, with the purchase writer for the surpluses;
// "Eksport towarów do kolektora danych" the goods export to the reader.
#include "warehouse/stocktaking/ui/fformrem.h"
#include "warehouse/stocktaking/ui/fmkomzczyt.h"

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "corrections/dokprzych.h"
#include "db/storage/managerstorageaccess.h"
#include "warehouse/stocktaking/remprint.h"

namespace vask::warehouse {

namespace {

db::TStorageAccess &pula()
{
    static db::TManagerStorageAccess pool;
    return pool;
}

} // namespace

ModuleRegistration StocktakingModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterRemanentPrint();
        const QSqlDatabase db = s.db;
        TRegAccess *global = s.global;
        s.openers.Register(QStringLiteral("acRemanentCzyt"), [db, global](ActionCall &call) {
            OpenWindowOnce(call, [db, global](QWidget *parent) -> QObject * {
                TRemanentSrodowisko env;
                env.NowyDokPrzych = [db, global]() -> std::unique_ptr<purchases::TdmDokPrzych> {
                    corrections::TDokPrzychSrodowisko e;
                    e.Pool = &pula();
                    e.Globalne = global;
                    return std::make_unique<corrections::TdmDokPrzychEngine>(db, e);
                };
                return new TFormRem(db, env, parent, global);
            });
        });
        s.openers.Register(QStringLiteral("acBazaDoCzytnika"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TFmKomZCzyt(db, nullptr, parent); });
        });
    };
    return m;
}

} // namespace vask::warehouse
