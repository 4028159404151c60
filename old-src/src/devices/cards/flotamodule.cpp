#include "devices/cards/flotamodule.h"

#include "core/util/uzytkownikdesc.h"
#include "devices/cards/flotaklientfabryka.h"
#include "devices/cards/veloxflota.h"

#include <mutex>

namespace vask::devices {

namespace {

std::mutex g_lock;
std::unique_ptr<TdmVxlFlotaKlientDM> g_klient;

// The cash desk's handle: the client stays with the program.
class TUchwytFlotaKlienta final : public TdmVxlFlotaKlient
{
public:
    explicit TUchwytFlotaKlienta(TdmVxlFlotaKlientDM &k) : m_k(k) {}
    bool PolaczZCentrala(QString &blad) override { return m_k.PolaczZCentrala(blad); }
    bool SprawdzSrodkiKarty(const QString &n, bool &on) override { return m_k.SprawdzSrodkiKarty(n, on); }
    bool SprawdzKarteDokKas(const QString &n, TKartaFlotyDokKas &k) override { return m_k.SprawdzKarteDokKas(n, k); }
    bool Autoryzacja_Start(const QString &n, const QString &p, Currency kw, qint32 &id) override
    {
        return static_cast<TdmVxlFlotaKlient &>(m_k).Autoryzacja_Start(n, p, kw, id);
    }
    std::optional<int> Autoryzacja_Wynik(qint32 id) override { return m_k.Autoryzacja_Wynik(id); }
    void Autoryzacja_ZapiszInfoODokKPKW(const QString &n, qint32 k, const QString &o, qint32 u, Currency kw,
                                        const QString &nr, qint32 t) override
    {
        static_cast<TdmVxlFlotaKlient &>(m_k).Autoryzacja_ZapiszInfoODokKPKW(n, k, o, u, kw, nr, t);
    }

private:
    TdmVxlFlotaKlientDM &m_k;
};

qint32 zalogowany()
{
    return UzytkownikDesc().ID;
}

} // namespace

TdmVxlFlotaKlientDM *ProgramowyFlotaKlient()
{
    if (!CzyVeloxFlotaWlaczona())
        return nullptr;
    std::lock_guard lock(g_lock);
    if (!g_klient) {
        TFlotaKlientSrodowisko env;
        env.uzytkownikID = zalogowany;
        g_klient = std::make_unique<TdmVxlFlotaKlientDM>(std::move(env));
    }
    return g_klient.get();
}

std::unique_ptr<TdmVxlFlotaKlient> UchwytFlotaKlienta()
{
    TdmVxlFlotaKlientDM *k = ProgramowyFlotaKlient();
    return k ? std::make_unique<TUchwytFlotaKlienta>(*k) : nullptr;
}

void ZwolnijProgramowyFlotaKlient()
{
    std::lock_guard lock(g_lock);
    g_klient.reset();
}

ModuleRegistration FlotaKlientModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { SetFlotaKlientFabryka(UchwytFlotaKlienta); };
    m.done = [] {
        SetFlotaKlientFabryka({});
        ZwolnijProgramowyFlotaKlient();
    };
    return m;
}

} // namespace vask::devices
