#pragma once

// The confirmation of a finished automatic delivery: the goods receipt built
// from the delivery report (one fill per tank of the report, no position
// dialogs while filling), and the report as the automatic MM+ reads it.

#include "fuel/dostawapaliwa.h"
#include "fuel/przespal.h"

namespace vask::fuel {

class TdmDostPalAutomat;
struct TRapDostawyWiersz;

// The PZ of an automatic delivery: slots 1, 4 and 5 of the plain module.
// 'silnik' may be null (no engine module: a plain receipt).
class TModDostawaPaliwaAutomat : public TModDostawaPaliwa
{
public:
    TModDostawaPaliwaAutomat(TDostawaPaliwaSrodowisko env, std::unique_ptr<IWidokDostawyPaliwa> widok,
                             TdmDostPalAutomat *silnik);

    void Uruchom() override { UruchomZAutomatu(); }
    bool EdytujPozycje(TDanePozycjiDialogu &d) override { return EdytujPozycjeZAutomatu(d); }
    bool ZapiszDostawePaliwa(int arg = 0) override { return ZapiszDostaweZAutomatu(arg); }

    void UruchomZAutomatu();
    bool EdytujPozycjeZAutomatu(TDanePozycjiDialogu &d);
    bool ZapiszDostaweZAutomatu(int arg = 0);

    bool Wypelnianie() const { return m_wypelnianie; }

private:
    TdmDostPalAutomat *m_silnik;
    bool m_wypelnianie = false;
    bool m_w15st = false;
    const TRapDostawyWiersz *m_wiersz = nullptr;
};

// The delivery report as TModPrzesPalAutomat reads it.
class TRaportDostawyAutomatycznej : public IRaportDostawyAutomatycznej
{
public:
    explicit TRaportDostawyAutomatycznej(TdmDostPalAutomat *silnik) : m_silnik(silnik) {}
    bool Otworz() override;
    QList<Zbiornik> Zbiorniki() override;
    bool IloscNa15st() override;
    void Zamknij() override;
    bool Wydrukowany() override;
    void Drukuj() override;
    void Resetuj() override;

private:
    TdmDostPalAutomat *m_silnik;
};

namespace detail {
struct TRaportDostawyPosiadacz
{
    explicit TRaportDostawyPosiadacz(TdmDostPalAutomat *silnik) : Raport(silnik) {}
    TRaportDostawyAutomatycznej Raport;
};
} // namespace detail

// The automatic MM+ with its own view of the engine's report (made before
// the module that reads it).
class TModPrzesPalZDostawy : private detail::TRaportDostawyPosiadacz, public TModPrzesPalAutomat
{
public:
    TModPrzesPalZDostawy(TdmDostPalAutomat *silnik, TKorStPalSrodowisko srodowisko = {},
                         TLicznikiFactory liczniki = {})
        : detail::TRaportDostawyPosiadacz(silnik), TModPrzesPalAutomat(&Raport, std::move(srodowisko), std::move(liczniki))
    {
    }
};

} // namespace vask::fuel
