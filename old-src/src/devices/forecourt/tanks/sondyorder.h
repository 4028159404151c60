#pragma once

// The office's side of the probe handshake: a probe command put for
// dispenser 0, then the runner's values under the user DSERV followed until
// the reading is done. Every wait goes through the clock (window messages
// served) or the caller's waiter.

#include "core/util/clock.h"

#include <QString>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::forecourt {

class TdmDispStru;

// A waiter of the caller's (the automatic delivery's): one second a call.
class ISondyCzekacz
{
public:
    virtual ~ISondyCzekacz() = default;
    virtual void CzekajSekunde() = 0;
};

// Where the ordering end finds what it uses; tests put their own in place.
struct TSondyOrderEnv
{
    const Clock *clock = &systemClock();
    // The dispenser data module; none: nothing is ordered.
    std::function<TdmDispStru *()> dispStru;
    // The global settings (SondyServerON of section DSERV).
    std::function<TRegAccess *()> global;
    // A new accessor rooted at \USERS\DSERV.
    std::function<std::unique_ptr<TRegAccess>()> dserv;
    // Shows (true) and closes (false) "Odczyt danych w toku, proszę czekać ...".
    std::function<void(bool)> informacja;
    // Where a failure's line goes ("vask_err.log" by default).
    std::function<void(const QString &)> bladLog;
};
TSondyOrderEnv &SondyOrderEnv();
// The last ordered code goes back to -1 (a new process, a test).
void ResetOstatniKodSond();

// Orders command 201 or 202 and waits for its outcome: true when the runner
// reports success at most 60 s before the end. Never raises.
bool ZlecOdczytSond(int Kod, bool PokazCzekaj, ISondyCzekacz *Czekacz);
void CzekajSekund(int N, ISondyCzekacz *Czekacz);
// Whole seconds since OstatniOdczyt; a reading never made is stale (the
// largest number).
int SekundOdOstatniegoOdczytu(TRegAccess &dserv);
// "UWAGA" with the text, or "Nie można pobrać aktualnych odczytów !".
void KomunikatBrakOdczytow(const QString &text = QString());

} // namespace vask::forecourt
