#pragma once

// The queued dispenser-server link: its operations put a command into the
// queue and return at once (true); the forwarder sends the queue, and states
// come from the state cache. The dispenser objects call it through the
// virtual operations; a test replaces one by overriding it.

#include "core/util/clock.h"
#include "devices/forecourt/dservqueue.h"

#include <memory>

namespace vask::forecourt {

class TDServer
{
public:
    // Without RunOnServer, or when Remote, a forwarder bound to the queue is
    // made and recorded as the program's.
    TDServer(bool Remote, bool RunOnServer, const Clock &clock = systemClock());
    virtual ~TDServer();
    TDServer(const TDServer &) = delete;
    TDServer &operator=(const TDServer &) = delete;

    // 1: a new state, owned by the caller; null when there is none.
    virtual std::unique_ptr<TDispState> GetState(qint32 DispID);
    virtual bool Zablokuj(qint32 DispID);                  // 2: code 1
    virtual bool Odblokuj(qint32 DispID);                  // 3: code 2
    virtual bool Programuj(qint32 DispID);                 // 4: code 3
    virtual bool ProgramujAlt(qint32 DispID);              // 5: code 113
    virtual bool ProgramujLitry(qint32 DispID, qint32 PozTowID, qint32 Ilosc, qint32 WazID);    // 6: code 4
    virtual bool ProgramujLitryAlt(qint32 DispID, qint32 PozTowID, qint32 Ilosc, qint32 WazID); // 7: code 114
    virtual bool ProgramujKwota(qint32 DispID, qint32 PozTowID, qint32 Kwota, qint32 WazID);    // 8: code 5
    virtual bool ProgramujKwotaAlt(qint32 DispID, qint32 PozTowID, qint32 Kwota, qint32 WazID); // 9: code 115
    virtual bool Komenda11(qint32 DispID);                 // 10
    virtual bool Komenda12(qint32 DispID);                 // 11
    virtual bool Komenda7(qint32 DispID);                  // 12
    // 13: code 6 for the fuel; fuel 0 re-sends every price (slot 14).
    virtual bool ZmianaCeny(qint32 DispID, qint32 PozTowID);
    virtual bool WyslijCeny(qint32 DispID);                // 14: code 18
    virtual bool Wlacz(qint32 DispID);                     // 15: code 15
    virtual bool Wylacz(qint32 DispID);                    // 16: code 14
    virtual bool Nocny(qint32 DispID);                     // 17: code 16
    virtual bool Dzienny(qint32 DispID);                   // 18: code 17
    virtual bool PobierzLiczniki(qint32 DispID);           // 19: code 10
    virtual bool Komenda200(qint32 DispID, qint32 Value);  // 20: only both non-zero
    virtual bool UstawUseCase(qint32 DispID, qint32 Value); // 21: code 19, dispenser non-zero
    // 22: code 21 in dispenser-owner mode; 23: code 22.
    virtual bool PrzejmijDystrybutor(qint32 DispID, qint32 OwnerID);
    virtual bool OddajDystrybutor(qint32 DispID, qint32 OwnerID);
    // Code 23 after a fuel price change.
    bool WyslijKomende23(qint32 DispID);

    TStatesList &States() { return *m_states; }
    TCommandsQueue &Queue() { return *m_queue; }
    TCQFromSprztoDServ *Forwarder() { return m_forwarder.get(); }

protected:
    bool queue(qint32 DispID, qint32 Code, qint32 P1 = 0, qint32 P2 = 0, qint32 P3 = 0, qint32 UserID = 0);

private:
    std::unique_ptr<TStatesList> m_states;
    std::unique_ptr<TCommandsQueue> m_queue;
    std::unique_ptr<TCQFromSprztoDServ> m_forwarder;
};

// The program's link, made by the start (InitProxyDServer); null without one.
TDServer *ProgramDServer();
void SetProgramDServer(std::unique_ptr<TDServer> link);

} // namespace vask::forecourt
