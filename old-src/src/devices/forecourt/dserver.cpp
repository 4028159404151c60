#include "devices/forecourt/dserver.h"

#include "core/settings/stationvars.h"
#include "devices/forecourt/dmdispdevi.h"
#include "devices/forecourt/dservcom.h"

namespace vask::forecourt {

namespace {
std::unique_ptr<TDServer> g_link;
}

TDServer::TDServer(bool Remote, bool RunOnServer, const Clock &clock)
    : m_states(std::make_unique<TStatesList>(Remote, RunOnServer, clock)),
      m_queue(std::make_unique<TCommandsQueue>(clock))
{
    if (!RunOnServer || Remote) {
        m_forwarder = std::make_unique<TCQFromSprztoDServ>(clock);
        m_forwarder->SetQueueCommand(m_queue.get());
        SetCurrentForwarder(m_forwarder.get());
    }
    CreateDmDispDevi();
}

TDServer::~TDServer()
{
    if (m_forwarder) {
        m_forwarder->SetTimerEnabled(false);
        if (CurrentForwarder() == m_forwarder.get())
            SetCurrentForwarder(nullptr);
        m_forwarder.reset();
    }
    DServRozlacz();
}

std::unique_ptr<TDispState> TDServer::GetState(qint32 DispID)
{
    try {
        return m_states->GetState(DispID);
    } catch (...) {
        return nullptr;
    }
}

bool TDServer::queue(qint32 DispID, qint32 Code, qint32 P1, qint32 P2, qint32 P3, qint32 UserID)
{
    TRecDispCommand c;
    c.DispID = DispID;
    c.CommandCode = qint16(Code);
    c.UserID = qint16(UserID);
    c.Parameters.Param1 = P1;
    c.Parameters.Param2 = P2;
    c.Parameters.Param3 = P3;
    m_queue->SetCommand(c);
    return true;
}

bool TDServer::Zablokuj(qint32 DispID) { return queue(DispID, 1); }
bool TDServer::Odblokuj(qint32 DispID) { return queue(DispID, 2); }
bool TDServer::Programuj(qint32 DispID) { return queue(DispID, 3); }
bool TDServer::ProgramujAlt(qint32 DispID) { return queue(DispID, 113); }
bool TDServer::ProgramujLitry(qint32 DispID, qint32 PozTowID, qint32 Ilosc, qint32 WazID)
{
    return queue(DispID, 4, Ilosc, PozTowID, WazID);
}
bool TDServer::ProgramujLitryAlt(qint32 DispID, qint32 PozTowID, qint32 Ilosc, qint32 WazID)
{
    return queue(DispID, 114, Ilosc, PozTowID, WazID);
}
bool TDServer::ProgramujKwota(qint32 DispID, qint32 PozTowID, qint32 Kwota, qint32 WazID)
{
    return queue(DispID, 5, Kwota, PozTowID, WazID);
}
bool TDServer::ProgramujKwotaAlt(qint32 DispID, qint32 PozTowID, qint32 Kwota, qint32 WazID)
{
    return queue(DispID, 115, Kwota, PozTowID, WazID);
}
bool TDServer::Komenda11(qint32 DispID) { return queue(DispID, 11); }
bool TDServer::Komenda12(qint32 DispID) { return queue(DispID, 12); }
bool TDServer::Komenda7(qint32 DispID) { return queue(DispID, 7); }
bool TDServer::ZmianaCeny(qint32 DispID, qint32 PozTowID)
{
    if (PozTowID == 0)
        return WyslijCeny(DispID);
    return queue(DispID, 6, 0, PozTowID);
}
bool TDServer::WyslijCeny(qint32 DispID) { return queue(DispID, 18); }
bool TDServer::Wlacz(qint32 DispID) { return queue(DispID, 15); }
bool TDServer::Wylacz(qint32 DispID) { return queue(DispID, 14); }
bool TDServer::Nocny(qint32 DispID) { return queue(DispID, 16); }
bool TDServer::Dzienny(qint32 DispID) { return queue(DispID, 17); }
bool TDServer::PobierzLiczniki(qint32 DispID) { return queue(DispID, 10); }
bool TDServer::Komenda200(qint32 DispID, qint32 Value)
{
    if (DispID != 0 && Value != 0)
        queue(DispID, 200, Value);
    return true;
}
bool TDServer::UstawUseCase(qint32 DispID, qint32 Value)
{
    if (DispID != 0)
        queue(DispID, 19, Value);
    return true;
}
bool TDServer::PrzejmijDystrybutor(qint32 DispID, qint32 OwnerID)
{
    if (CzyTrybWlascicielDystrybutora() && DispID != 0)
        queue(DispID, 21, OwnerID, 0, 0, OwnerID);
    return true;
}
bool TDServer::OddajDystrybutor(qint32 DispID, qint32 OwnerID)
{
    if (DispID != 0)
        queue(DispID, 22, OwnerID, 0, 0, OwnerID);
    return true;
}
bool TDServer::WyslijKomende23(qint32 DispID) { return queue(DispID, 23); }

TDServer *ProgramDServer()
{
    return g_link.get();
}

void SetProgramDServer(std::unique_ptr<TDServer> link)
{
    g_link = std::move(link);
}

} // namespace vask::forecourt
