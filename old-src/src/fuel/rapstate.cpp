/*
 * Turns the passing of the clock over three fixed moments into operator boxes. Each tick compares
 * the time kept from the previous tick with the present one, so a moment counts when it lies
 * between the two, not when a tick hits it exactly. The clock and the station kind come from the
 * environment when it supplies them, otherwise from the system clock and the station settings.
 */
#include "fuel/rapstate.h"

#include "core/settings/stationvars.h"

namespace vask::fuel {

namespace {

// The reminders' moments, compared in whole milliseconds of the day so that
// a tick at exactly 23:30:00 already counts.
const QTime k2330(23, 30);
const QTime k2345(23, 45);
const QTime k2355(23, 55);

// True only on the tick that crosses the moment: 23:29:40 to 23:30:40 crosses 23:30, while
// 23:30:40 to 23:31:40 does not. After midnight the new time is the smaller one, so nothing fires.
bool osiagnieto(const QTime &przed, const QTime &teraz, const QTime &prog)
{
    return przed < prog && teraz >= prog;
}

} // namespace

QString TekstPrzypomnienia2330()
{
    return QStringLiteral("Pamiętaj, że przed północą należy wykonać raport dobowy!");
}

QString TekstPrzypomnienia2345()
{
    return QStringLiteral("Pamiętaj, że przed północą należy wykonać raport dobowy. Masz tylko 15 minut czasu!");
}

QString TekstPrzypomnienia2355()
{
    return QStringLiteral("Jeśli w ciągu 5 minut nie wykonasz raportu dobowego to zostanie zablokowane działanie "
                          "programu i konieczna będzie interwencja serwisu!");
}

QString TekstBrakRaportuZaPoprzedniDzien()
{
    return QStringLiteral("Operacja została zablokowana ponieważ nie wykonano raportu dobowego D5 za poprzedni dzień!");
}

QString TekstRaportDzisiajWykonany()
{
    return QStringLiteral("Operacja została zablokowana ponieważ wykonano już w dniu dzisiejszym raport dobowy D5!");
}

TdmRapState::TdmRapState(QObject *owner, TRapStateEnv env) : QObject(owner), m_env(std::move(env))
{
    // Starting from the present time keeps a program started at 23:40 from announcing 23:30.
    m_lastTime = teraz();
    m_timer.setInterval(Interwal);
    connect(&m_timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    if (rodzaj() == 0)
        m_timer.start();
}

TdmRapState::~TdmRapState() = default;

quint8 TdmRapState::rodzaj() const
{
    return m_env.rodzajStacji ? m_env.rodzajStacji() : StationVars().Rodzaj;
}

QTime TdmRapState::teraz() const
{
    return (m_env.clock ? *m_env.clock : systemClock()).now().time();
}

TRapState TdmRapState::RapState()
{
    m_rapState = rsOK;
    return m_rapState;
}

void TdmRapState::ShowMessage() const
{
    ShowMessage(m_rapState, m_env.parent);
}

void TdmRapState::ShowMessage(TRapState stan, PromptParent parent)
{
    switch (stan) {
    case rsNoRapForPrevDay:
        prompt().message(parent, Prompt::Critical, QStringLiteral("BŁĄD"), TekstBrakRaportuZaPoprzedniDzien(), Prompt::Ok);
        break;
    case rsRapForCurrDayExist:
        prompt().message(parent, Prompt::Critical, QStringLiteral("BŁĄD"), TekstRaportDzisiajWykonany(), Prompt::Ok);
        break;
    case rsOK:
        break;
    }
}

void TdmRapState::TimerTimer()
{
    if (m_wTrakcie || rodzaj() != 0)
        return;
    m_wTrakcie = true;
    // Remembered so that a direct call made while the timer is stopped does not start it.
    const bool wznow = m_timer.isActive();
    m_timer.stop();
    const QTime now = teraz();
    if (osiagnieto(m_lastTime, now, k2330))
        prompt().message(m_env.parent, Prompt::Information, QStringLiteral("Informacja"), TekstPrzypomnienia2330(), Prompt::Ok);
    else if (osiagnieto(m_lastTime, now, k2345))
        prompt().message(m_env.parent, Prompt::Warning, QStringLiteral("Ostrzeżenie"), TekstPrzypomnienia2345(), Prompt::Ok);
    else if (osiagnieto(m_lastTime, now, k2355))
        prompt().message(m_env.parent, Prompt::Warning, QStringLiteral("Ostrzeżenie"), TekstPrzypomnienia2355(), Prompt::Ok);
    // Stores the time read before the box opened. If the 23:30 box stays open until 23:46, the
    // next tick still finds 23:45 crossed.
    m_lastTime = now;
    m_wTrakcie = false;
    if (wznow)
        m_timer.start();
}

} // namespace vask::fuel
