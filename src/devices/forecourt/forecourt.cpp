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
};

TBrakForecourt g_brak;
TForecourt *g_current = nullptr;

} // namespace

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
