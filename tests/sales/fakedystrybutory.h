#pragma once

// The dispenser server as the sales tests meet it: the forecourt's dispenser
// list over the simulated server, whose totalizer requests are answered with
// TMPTOTAL rows once the clock has moved on by 'opoznienieMs' (served while
// the caller waits: clock.onWait = [&](int) { server.serve(); }), or with
// fewer rows when told.

#include "devices/forecourt/forecourt.h"
#include "support/dservsim/dservsim.h"
#include "support/manualclock.h"

#include <QSqlDatabase>

#include <map>
#include <vector>

namespace vask::test {

class FakeDispenserServer : public dserv::DispenserServerSim, public forecourt::TForecourt
{
public:
    FakeDispenserServer(QSqlDatabase db, const ManualClock &clock) : DispenserServerSim(std::move(db), clock) {}

    std::vector<forecourt::TDystrybutor> lista;
    std::map<qint32, int> stany; // the state a refresh gives
    int zapytania = 0;
    int wyslania = 0;

    bool PierwszyDystrybutor(forecourt::TDystrybutor *&d) override
    {
        m_at = 0;
        return at(d);
    }
    bool NastepnyDystrybutor(forecourt::TDystrybutor *&d) override
    {
        ++m_at;
        return at(d);
    }
    void OdswiezStanDystrybutora(forecourt::TDystrybutor &d) override
    {
        if (auto it = stany.find(d.ID); it != stany.end())
            d.Stan = it->second;
    }
    void PobierzLicznikiDystrybutora(forecourt::TDystrybutor &d) override
    {
        ++zapytania;
        zadajLiczniki(d.ID);
    }
    void WyslijRozkazyDoDS() override { ++wyslania; }

    // The price changes are not the readings' business.
    bool DServPolacz() override { return true; }
    bool IstniejeListaDystrybutorow() override { return true; }
    void OdswiezWszystkieDystrybutory() override {}
    void UstawCeneWszystkimDystrybutorom(qint32, qint32) override {}
    void WyslijCenyDoKanalow() override {}
    bool WyslijCenyPierwszymKanalem() override { return false; }

private:
    bool at(forecourt::TDystrybutor *&d)
    {
        d = m_at < lista.size() ? &lista[m_at] : nullptr;
        return d != nullptr;
    }
    size_t m_at = 0;
};

} // namespace vask::test
