/*
 * Ties the process-wide settings accessors and texts to one object's lifetime, and runs scheduler
 * rounds from the ticks of a Qt timer.
 */
#include "app/simplecomponents.h"

#include "app/basiccomponents.h"
#include "core/schedule/schedulerthread.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"

namespace vask::app {

TSimpleComponents::TSimpleComponents(const QString &stationName, bool withTexts)
{
    // A blank station name becomes "SERV". A failure does not raise: it shows only in Ok() and
    // Message().
    m_ok = InitSettingsAccessors(stationName.trimmed().isEmpty() ? QStringLiteral("SERV") : stationName, &m_message);
    if (withTexts) {
        SetMultiLangGlobal(std::make_unique<TMultiLangManager>());
        m_texts = true;
    }
}

TSimpleComponents::~TSimpleComponents()
{
    // The texts are cleared only by an object that installed them, ahead of the accessors set up
    // before them.
    if (m_texts)
        SetMultiLangGlobal(nullptr);
    FreeGlobalRegs();
}

TSchedTreadTimer::TSchedTreadTimer(const Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_serialTimer(clock)
{
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

void TSchedTreadTimer::Start(int intervalMs)
{
    m_timer.start(intervalMs);
}

void TSchedTreadTimer::Stop()
{
    m_timer.stop();
}

void TSchedTreadTimer::OnTimer()
{
    ScheduleRound(m_clock, m_serialTimer);
}

} // namespace vask::app
