/*
 * Places one probe reading order at a time and reports whether it ended in a fresh, successful
 * reading. SondyOrderEnv supplies the clock, the settings, the dispenser module and the optional
 * notice, so a replacement put there is used by the next call. ZlecOdczytSond holds the mutex for
 * the whole exchange and remembers the last code, which lets it skip a quick repeat.
 */
#include "devices/forecourt/tanks/sondyorder.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "devices/forecourt/dmdispstru.h"

#include <limits>
#include <mutex>

namespace vask::forecourt {

namespace {

const QString kSekcjaZlecenia = QStringLiteral("Server_Dystrybutorow");

// Recursive because a wait may serve window messages: a handler that orders again on the same
// thread would block itself on a plain mutex.
std::recursive_mutex &orderLock()
{
    static std::recursive_mutex m;
    return m;
}

// Touched only under orderLock; -1 means that no code has been ordered yet.
int &ostatniKod()
{
    static int kod = -1;
    return kod;
}

const Clock &orderClock() { return *SondyOrderEnv().clock; }

} // namespace

TSondyOrderEnv &SondyOrderEnv()
{
    static TSondyOrderEnv env = [] {
        TSondyOrderEnv e;
        e.dispStru = &GetDmDispStru;
        e.global = &GlobalRegAccess;
        e.dserv = [] { return CreateUserRegAccess(QStringLiteral("DSERV")); };
        e.bladLog = [](const QString &line) { AppendLogLine(line, QStringLiteral("vask_err.log")); };
        return e;
    }();
    return env;
}

void ResetOstatniKodSond()
{
    std::lock_guard lock(orderLock());
    ostatniKod() = -1;
}

void CzekajSekund(int N, ISondyCzekacz *Czekacz)
{
    if (Czekacz) {
        for (int i = 0; i < N; ++i)
            Czekacz->CzekajSekunde();
        return;
    }
    if (N > 0)
        orderClock().waitMs(quint32(N) * 1000);
}

int SekundOdOstatniegoOdczytu(TRegAccess &dserv)
{
    const QDateTime ostatni = dserv.ReadDateTime(kSekcjaZlecenia, QStringLiteral("OstatniOdczyt"), QDateTime());
    // The largest int fails both age limits used below, 10 s and 60 s, so a missing time is never
    // taken as recent.
    if (!ostatni.isValid())
        return std::numeric_limits<int>::max();
    const qint64 s = qAbs(ostatni.secsTo(orderClock().now()));
    return s > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(s);
}

void KomunikatBrakOdczytow(const QString &text)
{
    prompt().message(PromptParent(), Prompt::Critical, QStringLiteral("UWAGA"),
                     text.isEmpty() ? QStringLiteral("Nie można pobrać aktualnych odczytów !") : text, Prompt::Ok);
}

bool ZlecOdczytSond(int Kod, bool PokazCzekaj, ISondyCzekacz *Czekacz)
{
    TSondyOrderEnv &env = SondyOrderEnv();
    if (PokazCzekaj && env.informacja)
        env.informacja(true);
    // Closes the notice on every way out, exceptions included. It is declared before the lock, so
    // it is destroyed after the mutex is released.
    struct Zamknij
    {
        TSondyOrderEnv &env;
        bool on;
        ~Zamknij()
        {
            if (on && env.informacja)
                env.informacja(false);
        }
    } zamknij{env, PokazCzekaj};
    std::lock_guard lock(orderLock());
    try {
        TRegAccess *global = env.global ? env.global() : nullptr;
        TdmDispStru *disp = env.dispStru ? env.dispStru() : nullptr;
        if ((global && global->ReadBool(QStringLiteral("DSERV"), QStringLiteral("SondyServerON"), false)) || !disp)
            return true;
        std::unique_ptr<TRegAccess> dserv = env.dserv();
        // The same code within 10 s of the last reading counts as done; a different code is
        // ordered even then.
        if (Kod == ostatniKod() && SekundOdOstatniegoOdczytu(*dserv) <= 10)
            return true;
        // The runner idle first; a missing value counts as running here.
        const qint64 idleEnd = orderClock().monotonicMs() + 40000;
        // After about 40 s the order goes out even if the runner still seems busy.
        while (orderClock().monotonicMs() < idleEnd && dserv->ReadBool(kSekcjaZlecenia, QStringLiteral("SondyRunning"), true))
            CzekajSekund(2, Czekacz);
        ostatniKod() = Kod;
        disp->PutCommand(0, 0, 0, Kod, 1, 0, 0, 0, 0);
        // Gives the runner time to raise SondyRunning; the loop below ends at its first check if
        // the flag is false or missing. The 120 s limit starts after this wait.
        CzekajSekund(10, Czekacz);
        const qint64 runEnd = orderClock().monotonicMs() + 120000;
        do
            CzekajSekund(3, Czekacz);
        while (dserv->ReadBool(kSekcjaZlecenia, QStringLiteral("SondyRunning"), false) && orderClock().monotonicMs() < runEnd);
        return dserv->ReadBool(kSekcjaZlecenia, QStringLiteral("SondyOrderOK"), false) && SekundOdOstatniegoOdczytu(*dserv) <= 60;
    } catch (const std::exception &e) {
        if (env.bladLog)
            env.bladLog(QStringLiteral("Sondy: pobieranie stanów ") + QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace vask::forecourt
