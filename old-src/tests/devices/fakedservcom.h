#pragma once

// The dispenser server's automation interface as a test drives it: it is
// registered while the fake lives, records which machine each creation was
// for, can refuse creations, report busy for a number of polls, fail its
// calls (DServComError), or raise something else from a command, and answers
// states and on-line values from its maps.

#include "devices/forecourt/dservcom.h"

#include <QStringList>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vask::test {

class FakeDServCom
{
public:
    struct State
    {
        bool createFails = false;
        int busyPolls = 0;     // Busy() answers 1 this many times
        bool down = false;     // every call raises DServComError
        bool throwOther = false; // PutCommand raises a plain runtime error
        std::map<qint32, forecourt::TDServComStan> stany;
        std::map<qint32, qint32> online;
        QStringList created;   // the machine of each creation ("" local)
        std::vector<forecourt::TRecDispCommand> commands;
        int getStates = 0;
        int onlineCalls = 0;
        int busyCalls = 0;
    };

    FakeDServCom()
    {
        auto s = m_state;
        m_old = forecourt::SetDServComFactory([s](const QString &machine) -> std::shared_ptr<forecourt::IDServCom> {
            s->created << machine;
            if (s->createFails)
                throw forecourt::DServComError(QStringLiteral("Serwer niedostępny"), 462);
            return std::make_shared<Com>(s);
        });
    }
    ~FakeDServCom() { forecourt::SetDServComFactory(m_old); }

    State &state() { return *m_state; }

private:
    class Com : public forecourt::IDServCom
    {
    public:
        explicit Com(std::shared_ptr<State> s) : m_s(std::move(s)) {}
        void PutCommand(qint32 CommandID, qint32 DispID, qint32 UserID, qint32 CommandCode, qint32 Param1,
                        qint32 Param2, qint32 Param3, qint32) override
        {
            check();
            if (m_s->throwOther)
                throw std::runtime_error("wywołanie przerwane");
            forecourt::TRecDispCommand c;
            c.ID = CommandID;
            c.DispID = DispID;
            c.UserID = qint16(UserID);
            c.CommandCode = qint16(CommandCode);
            c.Parameters = {Param1, Param2, Param3};
            m_s->commands.push_back(c);
        }
        void GetState(forecourt::TDServComStan &stan) override
        {
            check();
            ++m_s->getStates;
            auto it = m_s->stany.find(stan.DispID);
            if (it == m_s->stany.end()) {
                stan.DispID = 0;
                return;
            }
            stan = it->second;
            stan.DispID = it->first;
        }
        void GetHistTank(qint32 &DispID, qint32 &, qint32 &Hour, qint32 &Minute, qint32 &Second, qint32 &PaliwoID,
                         qint32 &Kwota, qint32 &Ilosc) override
        {
            check();
            (void)DispID;
            Hour = 10;
            Minute = 20;
            Second = 30;
            PaliwoID = 100;
            Kwota = 1234;
            Ilosc = 200;
        }
        void SetPrice(qint32, qint32) override { check(); }
        qint32 Busy() override
        {
            check();
            ++m_s->busyCalls;
            if (m_s->busyPolls > 0) {
                --m_s->busyPolls;
                return 1;
            }
            return 0;
        }
        void GetTotals() override { check(); }
        void CreateTankowanie(qint32, qint32, qint32) override { check(); }
        void GetStateOnLine(qint32 &DispID, qint32 &OnLine, qint32 &ErrorNO) override
        {
            check();
            ++m_s->onlineCalls;
            auto it = m_s->online.find(DispID);
            OnLine = it == m_s->online.end() ? 0 : it->second;
            ErrorNO = 0;
        }

    private:
        void check()
        {
            if (m_s->down)
                throw forecourt::DServComError(QStringLiteral("Połączenie zerwane"), 1726);
        }
        std::shared_ptr<State> m_s;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
    forecourt::DServComFactory m_old;
};

} // namespace vask::test
