/*
 * Stands in for the forecourt interface with plain public data: a test fills the fields, runs the
 * code under test and then reads the recorded calls and counters. The sending and switching calls
 * only append a text to 'Wywolania', in call order, so a test can compare the whole sequence.
 * Walking the dispensers goes through one shared cursor, which the first-dispenser call resets and
 * the next-dispenser call advances. Lookups by number search 'lista' by UserDispID, while
 * refreshed states are keyed by DispID.
 */
#pragma once

// The forecourt as its users' tests meet it: records the price changes'
// calls, with a link and a dispenser list that a test switches on or off, and
// the dispenser objects a test puts in 'lista' (a refresh gives the state of
// 'stany' when one is set). A subclass answers the totalizer requests.

#include "devices/forecourt/forecourt.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace vask::test {

class FakeForecourt : public forecourt::TForecourt
{
public:
    bool Polaczenie = true;
    bool Lista = true;
    QStringList Wywolania;
    std::vector<forecourt::TAppDisp> lista;
    std::map<qint32, int> stany; // DispID -> the state a refresh gives
    int zapytania = 0;           // totalizer requests
    int wyslania = 0;            // WyslijRozkazyDoDS

    bool DServPolacz() override
    {
        Wywolania << QStringLiteral("DServPolacz");
        return Polaczenie;
    }
    bool IstniejeListaDystrybutorow() override { return Lista; }
    void OdswiezWszystkieDystrybutory() override { Wywolania << QStringLiteral("Odswiez"); }
    void UstawCeneWszystkimDystrybutorom(qint32 PozTowID, qint32 Cena) override
    {
        Wywolania << QStringLiteral("UstawCene %1 %2").arg(PozTowID).arg(Cena);
    }
    void WyslijCenyDoKanalow() override { Wywolania << QStringLiteral("WyslijCenyDoKanalow"); }
    bool WyslijCenyPierwszymKanalem() override
    {
        // Recorded as the command's text rather than the method's name, so expectations must look
        // for "Komenda 23".
        Wywolania << QStringLiteral("Komenda 23");
        return true;
    }
    bool PierwszyDystrybutor(forecourt::TAppDisp *&d) override
    {
        // Restarts the one cursor, so two walks cannot be nested.
        m_at = 0;
        return at(d);
    }
    bool NastepnyDystrybutor(forecourt::TAppDisp *&d) override
    {
        ++m_at;
        return at(d);
    }
    bool OdswiezStanDystrybutora(forecourt::TAppDisp &d) override
    {
        // A dispenser without an entry in 'stany' keeps its State, and the refresh still reports
        // success.
        if (auto it = stany.find(d.DispID); it != stany.end())
            d.State = it->second;
        return true;
    }
    void PobierzLicznikiDystrybutora(forecourt::TAppDisp &d) override
    {
        // Only counts and records; no totalizer values arrive unless a subclass overrides this.
        ++zapytania;
        Wywolania << QStringLiteral("Liczniki %1").arg(d.DispID);
    }
    void WyslijRozkazyDoDS() override { ++wyslania; }

    bool CzyDystrybutorAktywny(qint32 Nr) override
    {
        const forecourt::TAppDisp *d = first(Nr);
        // States 1 and 2 count as active; an unknown number gives false.
        return d && (d->State == 1 || d->State == 2);
    }
    QString ParametryWgNumeru(qint32 Nr) override
    {
        const forecourt::TAppDisp *d = first(Nr);
        return d ? d->Parametry : QString();
    }
    void PrzelaczNocnyWgNumeru(qint32 Nr) override { Wywolania << QStringLiteral("Nocny %1").arg(Nr); }
    void PrzelaczDziennyWgNumeru(qint32 Nr) override { Wywolania << QStringLiteral("Dzienny %1").arg(Nr); }
    qint32 DefTrybPracyWgNumeru(qint32 Nr) override
    {
        // Gives -1 for an unknown number. With duplicates the last match wins, unlike first(): two
        // entries numbered 3 with modes 1 and 2 give 2.
        qint32 v = -1;
        for (const auto &d : lista)
            if (d.UserDispID == Nr)
                v = d.DefTrybPracy;
        return v;
    }
    qint32 UseCaseTypeWgNumeru(qint32 Nr) override
    {
        qint32 v = -1;
        for (const auto &d : lista)
            if (d.UserDispID == Nr)
                v = d.UseCaseType;
        return v;
    }
    void UstawUseCaseWgNumeru(qint32 Nr, qint32 Value) override
    {
        // Changes every entry with this number; an unknown number changes nothing.
        for (auto &d : lista)
            if (d.UserDispID == Nr)
                d.UseCaseType = Value;
    }

private:
    const forecourt::TAppDisp *first(qint32 Nr) const
    {
        for (const auto &d : lista)
            if (d.UserDispID == Nr)
                return &d;
        return nullptr;
    }
    bool at(forecourt::TAppDisp *&d)
    {
        // The pointer leads into 'lista' itself, so the caller's changes stay there, and growing
        // the vector during a walk would leave it dangling. Past the end it is null and the walk
        // ends.
        d = m_at < lista.size() ? &lista[m_at] : nullptr;
        return d != nullptr;
    }
    size_t m_at = 0;
};

} // namespace vask::test
