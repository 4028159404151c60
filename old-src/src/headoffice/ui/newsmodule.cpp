// The head office's messages window and, after the first login, the one run
// of the news mirror.
#include "admin/loginhandlers.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "db/session/mainodac.h"
#include "headoffice/dmconnectftp.h"
#include "headoffice/ui/frmnewscent.h"

namespace vask::headoffice {

ModuleRegistration NewsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acWiadomosciZCentrali"), [](ActionCall &call) {
            OpenWindowOnce(call, [](QWidget *parent) -> QObject * {
                const QSqlDatabase db = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
                auto *w = new TfrmNewsCent(std::make_unique<TNewsCent>(db), parent);
                w->setWindowState(Qt::WindowMaximized);
                return w;
            });
        });
        loginHandlers().setAfterLogin(LoginHandlers::NewsFromHeadOffice, [](const TRecUzytkownikDesc &) {
            // The settings are read here, on the main thread; the mirror's
            // thread gets them whole.
            if (TRegAccess *global = GlobalRegAccess())
                startNews(CzytajUstawieniaNews(*global));
        });
    };
    m.done = [] {
        loginHandlers().setAfterLogin(LoginHandlers::NewsFromHeadOffice, {});
        StopNews();
    };
    return m;
}

} // namespace vask::headoffice
