#pragma once

// A forecourt that records every call of the price changes, with a link and
// a dispenser list that a test switches on or off; its list holds no
// dispenser objects.

#include "devices/forecourt/forecourt.h"

#include <QString>
#include <QStringList>

namespace vask::test {

class FakeForecourt : public forecourt::TForecourt
{
public:
    bool Polaczenie = true;
    bool Lista = true;
    QStringList Wywolania;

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
        Wywolania << QStringLiteral("Komenda 23");
        return true;
    }
    bool PierwszyDystrybutor(forecourt::TDystrybutor *&d) override
    {
        d = nullptr;
        return false;
    }
    bool NastepnyDystrybutor(forecourt::TDystrybutor *&d) override
    {
        d = nullptr;
        return false;
    }
    void OdswiezStanDystrybutora(forecourt::TDystrybutor &) override {}
    void PobierzLicznikiDystrybutora(forecourt::TDystrybutor &) override {}
    void WyslijRozkazyDoDS() override {}
};

} // namespace vask::test
