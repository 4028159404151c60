// The corrections join the program: the correction engine (with its windows)
// fills the invoicing's seam at the start; the header-correction dialogs and
// the reason dialog come on the main session, and the packaging return gets
// its purchase writer and cash-document engine there; "Korekty dokumentów
// rozchodu" opens the correction browser.
#include "corrections/ui/fkorektarozch.h"
#include "corrections/ui/fkornaglowka.h"
#include "corrections/ui/fndrbrowser3.h"

#include "cash/dmkpkwengine.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "corrections/dokprzych.h"
#include "db/storage/managerstorageaccess.h"
#include "goods/ui/fzwrotopakowan.h"

namespace vask::corrections {

namespace {

db::TStorageAccess &pula()
{
    static db::TManagerStorageAccess pool;
    return pool;
}

} // namespace

ModuleRegistration CorrectionsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        ZainstalujKorekteRozch(
            [](const QSqlDatabase &session) { return std::make_shared<TWidokKorektyRozchOkna>(session); });
    };
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        TRegAccess *global = s.global;
        SetWidokKorektNaglowka(std::make_shared<TWidokKorektNaglowkaOkna>(db));
        invoicing::SetKorRozchPrzyczynaFabryka([db] { return std::make_unique<TKorRozchPrzyczynaDialog>(db); });
        goods::RegisterZwrotOpakowanOpeners(
            s.openers,
            [db, global]() -> std::unique_ptr<purchases::TdmDokPrzych> {
                TDokPrzychSrodowisko env;
                env.Pool = &pula();
                env.Globalne = global;
                return std::make_unique<TdmDokPrzychEngine>(db, env);
            },
            [db]() -> std::unique_ptr<cash::TdmKPKW> { return std::make_unique<cash::TdmKPKWEngine>(db); });
        s.openers.Register(QStringLiteral("acKorektyDokRozch"), [db, global](ActionCall &call) {
            OpenWindowOnce(call, [db, global](QWidget *parent) -> QObject * {
                return new TFNDRBrowser3(db, TOpcjeNDRBrowser3::Programu(global), parent);
            });
        });
    };
    m.done = [] {
        invoicing::SetKorektaRozchFabryka({});
        invoicing::SetKorRozchPrzyczynaFabryka({});
        SetWidokKorektNaglowka(nullptr);
    };
    return m;
}

} // namespace vask::corrections
