#pragma once

// A dispenser server for tests: a request for totalizers is answered with
// TMPTOTAL rows once the clock has moved on by 'opoznienieMs' (served while
// the caller waits: clock.onWait = [&](int) { server.serve(); }), or with
// fewer rows when told.

#include "db/sql/sqlquery.h"
#include "devices/forecourt/forecourt.h"
#include "support/manualclock.h"

#include <QSqlDatabase>

#include <map>
#include <vector>

namespace vask::test {

class FakeDispenserServer : public forecourt::TForecourt
{
public:
    FakeDispenserServer(QSqlDatabase db, const ManualClock &clock) : m_db(std::move(db)), m_clock(clock) {}

    std::vector<forecourt::TDystrybutor> lista;
    std::map<qint32, std::vector<qint64>> liczniki; // per dispenser, nozzle 1.. in hundredths
    std::map<qint32, int> stany;                    // the state a refresh gives
    qint64 opoznienieMs = 0;
    int brakujace = 0; // rows left out of an answer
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
        m_pending.push_back({d.ID, m_clock.monotonicMs() + opoznienieMs});
    }
    void WyslijRozkazyDoDS() override { ++wyslania; }

    // The price changes are not the readings' business.
    bool DServPolacz() override { return true; }
    bool IstniejeListaDystrybutorow() override { return true; }
    void OdswiezWszystkieDystrybutory() override {}
    void UstawCeneWszystkimDystrybutorom(qint32, qint32) override {}
    void WyslijCenyDoKanalow() override {}
    bool WyslijCenyPierwszymKanalem() override { return false; }

    // Writes the answers that are due.
    void serve()
    {
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (m_clock.monotonicMs() < it->due) {
                ++it;
                continue;
            }
            const std::vector<qint64> &v = liczniki[it->disp];
            const int n = std::max(0, int(v.size()) - brakujace);
            for (int w = 0; w < n; ++w) {
                db::SqlQuery q(m_db, QStringLiteral("insert into tmptotal (id, iddisp, idwaz, totalizerilosc) values (0, :d, :w, :t)"));
                q.bind(QStringLiteral(":d"), it->disp).bind(QStringLiteral(":w"), w + 1).bind(QStringLiteral(":t"), v[size_t(w)]);
                q.exec();
            }
            it = m_pending.erase(it);
        }
    }

private:
    bool at(forecourt::TDystrybutor *&d)
    {
        d = m_at < lista.size() ? &lista[m_at] : nullptr;
        return d != nullptr;
    }
    struct Pending
    {
        qint32 disp;
        qint64 due;
    };
    QSqlDatabase m_db;
    const ManualClock &m_clock;
    size_t m_at = 0;
    std::vector<Pending> m_pending;
};

} // namespace vask::test
