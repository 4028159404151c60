#include "devices/forecourt/forecourt.h"

namespace vask::forecourt {

namespace {

// No dispenser server link and no dispenser list.
class TBrakForecourt : public TForecourt
{
public:
    bool DServPolacz() override { return false; }
    bool IstniejeListaDystrybutorow() override { return false; }
    void OdswiezWszystkieDystrybutory() override {}
    void UstawCeneWszystkimDystrybutorom(qint32, qint32) override {}
    void WyslijCenyDoKanalow() override {}
    bool WyslijCenyPierwszymKanalem() override { return false; }
    bool PierwszyDystrybutor(TDystrybutor *&d) override
    {
        d = nullptr;
        return false;
    }
    bool NastepnyDystrybutor(TDystrybutor *&d) override
    {
        d = nullptr;
        return false;
    }
    void OdswiezStanDystrybutora(TDystrybutor &) override {}
    void PobierzLicznikiDystrybutora(TDystrybutor &) override {}
    void WyslijRozkazyDoDS() override {}
};

TBrakForecourt g_brak;
TForecourt *g_current = nullptr;

} // namespace

bool CzyDystrybutorMaAutomatTotal(const TDystrybutor &d)
{
    return CzyParametryMajaAutomatTotal(d.Parametry);
}

bool CzyParametryMajaAutomatTotal(const QString &parametry)
{
    return !parametry.contains(QLatin1String("Total=N"), Qt::CaseInsensitive);
}

TForecourt &Forecourt()
{
    return g_current ? *g_current : g_brak;
}

TForecourt *SetForecourt(TForecourt *forecourt)
{
    TForecourt *old = g_current ? g_current : &g_brak;
    g_current = forecourt == &g_brak ? nullptr : forecourt;
    return old;
}

} // namespace vask::forecourt
