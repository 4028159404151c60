// The daily report joins the program: its four actions start the controller
// in their mode on the main session for the logged-in user; the report
// window (or the browser) keeps it until it closes. The closing reading is
// taken automatically, or in the readings window for a user who may edit it.
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/controlobj.h"
#include "core/ui/moduleregistration.h"
#include "core/util/uzytkownikdesc.h"
#include "dailyreport/ui/drukszablony.h"
#include "dailyreport/ui/oknard5ui.h"
#include "db/session/mainodac.h"
#include "db/session/odacdbmanager.h"
#include "devices/forecourt/readings/mododczyty.h"
#include "fuel/odczytylz.h"

#include <QApplication>

namespace vask::dailyreport {

namespace {

// The closing reading taken automatically: the meters, then the tanks into
// the same reading set.
qint32 odczytAutomatyczny(QSqlDatabase db, qint32 uzytkownik)
{
    fuel::TOdczytyDostawEnv env;
    env.uzytkownikID = [uzytkownik] { return uzytkownik; };
    fuel::TdmOdczytyLicznikowZbiornikow o(db, env);
    o.SetOnProcessMessages([](int ms) {
        QApplication::processEvents(QEventLoop::AllEvents, std::max(ms, 0));
    });
    if (o.OdczytLicznikow() != fuel::TRezultatOdczytu::osOK)
        return 0;
    const qint32 id = o.NaglOdczytyLicznikowID();
    o.OdczytZbiornikow(id);
    return id;
}

// The closing reading in the readings window, for a user who may edit it:
// saved only when the window is confirmed, 0 otherwise.
qint32 odczytEdytowany(QSqlDatabase db, qint32 uzytkownik)
{
    forecourt::TOdczytyEnv env;
    env.uzytkownikID = [uzytkownik] { return uzytkownik; };
    forecourt::TModOdczyty m(db, env);
    m.Run();
    const qint32 id = forecourt::ZapiszNowyOdczyt(m);
    m.Close();
    return id;
}

class TModRapD5 : public TControlObj
{
public:
    explicit TModRapD5(int tryb) : m_tryb(tryb) {}

    void Uruchom() override
    {
        const TRecUzytkownikDesc u = UzytkownikDesc();
        TcRaportD5Env env;
        env.db = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
        env.manager = db::DBManager;
        env.uzytkownikID = u.ID;
        env.prawa36 = quint32(u.Uprawnienia[36]);
        env.druk = &m_druk;
        env.odczytZamykajacy = [db = env.db, id = u.ID](bool edycja) {
            return edycja ? odczytEdytowany(db, id) : odczytAutomatyczny(db, id);
        };
        auto okna = std::make_unique<TOknaRapD5Qt>(QApplication::activeWindow());
        TOknaRapD5Qt *o = okna.get();
        m_ctrl = std::make_unique<TcRaportD5>(std::move(env), std::move(okna));
        o->SetKontroler(m_ctrl.get());
        o->SetPokaz([this](QWidget *w) { BindWindow(w, true); });
        m_ctrl->Run(m_tryb);
    }

private:
    int m_tryb;
    TDrukRapD5Szablony m_druk;
    std::unique_ptr<TcRaportD5> m_ctrl;
};

} // namespace

ModuleRegistration D5UIModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        for (const auto &[akcja, tryb] : {std::pair{"acNowyRaport", 1}, std::pair{"acPrzegladRaportow", 2},
                                          std::pair{"acRaportZbiorczy", 4}, std::pair{"acUsunOstatni", 8}})
            s.openers.RegisterModule(QString::fromLatin1(akcja), [t = tryb](int) -> TControlObj * { return new TModRapD5(t); });
    };
    return m;
}

} // namespace vask::dailyreport
