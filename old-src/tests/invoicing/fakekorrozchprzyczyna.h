#pragma once

// A correction-reason dialog for tests: Edytuj puts the scripted text and
// answers as scripted; Pokaz records the key it was asked to show.

#include "invoicing/korrozchprzyczyna.h"

#include <QList>

namespace vask::test {

struct FakeKorRozchPrzyczynaStan
{
    QString Tekst;
    bool Zatwierdz = true;
    QList<qint32> Pokazane;
    QList<QString> Edytowane;
};

class FakeKorRozchPrzyczyna : public invoicing::TfKorRozchPrzyczyna
{
public:
    explicit FakeKorRozchPrzyczyna(FakeKorRozchPrzyczynaStan &stan) : m_stan(stan) {}

    bool Edytuj(QWidget *, QString &Przyczyna) override
    {
        m_stan.Edytowane << Przyczyna;
        if (m_stan.Zatwierdz)
            Przyczyna = m_stan.Tekst;
        return m_stan.Zatwierdz;
    }
    void Pokaz(QWidget *, qint32 DodID) override { m_stan.Pokazane << DodID; }

private:
    FakeKorRozchPrzyczynaStan &m_stan;
};

} // namespace vask::test
