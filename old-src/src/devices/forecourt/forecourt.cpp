/*
 * Keeps one pointer to the installed forecourt and falls back to a static empty one, so callers of
 * Forecourt() get a usable reference before the dispenser list is installed and after it is
 * withdrawn. The fallback answers queries with false, an empty text or -1 and does nothing on
 * requests. The rule for automatic totalizers looks at nothing but the parameter text.
 */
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
    bool PierwszyDystrybutor(TAppDisp *&d) override
    {
        d = nullptr;
        return false;
    }
    bool NastepnyDystrybutor(TAppDisp *&d) override
    {
        d = nullptr;
        return false;
    }
    bool OdswiezStanDystrybutora(TAppDisp &) override { return false; }
    void PobierzLicznikiDystrybutora(TAppDisp &) override {}
    void WyslijRozkazyDoDS() override {}
    bool CzyDystrybutorAktywny(qint32) override { return false; }
    QString ParametryWgNumeru(qint32) override { return {}; }
    void PrzelaczNocnyWgNumeru(qint32) override {}
    void PrzelaczDziennyWgNumeru(qint32) override {}
    qint32 DefTrybPracyWgNumeru(qint32) override { return -1; }
    qint32 UseCaseTypeWgNumeru(qint32) override { return -1; }
    void UstawUseCaseWgNumeru(qint32, qint32) override {}
};

TBrakForecourt g_brak;
TForecourt *g_current = nullptr;

} // namespace

bool CzyDystrybutorMaAutomatTotal(const TAppDisp &d)
{
    return CzyParametryMajaAutomatTotal(d.Parametry);
}

bool CzyParametryMajaAutomatTotal(const QString &parametry)
{
    // A plain substring test that ignores case: "total=n" among other parameters gives false, an
    // empty text gives true.
    return !parametry.contains(QLatin1String("Total=N"), Qt::CaseInsensitive);
}

TForecourt &Forecourt()
{
    return g_current ? *g_current : g_brak;
}

TForecourt *SetForecourt(TForecourt *forecourt)
{
    // The answer is never null: with nothing installed it is g_brak, and handing g_brak back
    // stores null, so the earlier state returns.
    TForecourt *old = g_current ? g_current : &g_brak;
    g_current = forecourt == &g_brak ? nullptr : forecourt;
    return old;
}

} // namespace vask::forecourt
